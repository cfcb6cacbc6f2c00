/*
 * Tells whether a font face is available, trying installed families, then substitutes, then the
 * font matcher.
 */
#include "common/fonts/FaceMatching.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>

namespace common {

bool FaceAvailable(const std::string& face) {
  const QString family = QString::fromStdString(face).trimmed();
  if (family.isEmpty()) return false;
  if (QFontDatabase::hasFamily(family)) return true;
  for (const QString& substitute : QFont::substitutes(family))
    if (QFontDatabase::hasFamily(substitute)) return true;
  const QString matched = QFontInfo(QFont(family)).family();
  // A made-up name draws the fallback family, so a match equal to it means the face was not found.
  const QString fallback = QFontInfo(QFont(QStringLiteral("zx unknown face 0f3c"))).family();
  return !matched.isEmpty() && matched != fallback;
}

}  // namespace common
