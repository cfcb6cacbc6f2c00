/*
 * Turns logical fonts into Qt fonts and gives FontChoice its deep copy. MakeQFontWithWidth builds
 * on MakeQFont and then measures the result to find the stretch.
 */
#include "common/fonts/FontChoice.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace common {

void LogFont::SetFaceName(std::string_view name) {
  faceName = std::string(name.substr(0, kMaxFaceName));
}

QFont MakeQFont(const LogFont& font) {
  QFont q;
  if (!font.faceName.empty()) q.setFamily(QString::fromStdString(font.faceName));
  const int size = std::abs(font.height);
  // Qt takes only positive pixel sizes, so height 0 keeps the default; -12 and 12 both give 12
  // pixels.
  if (size > 0) q.setPixelSize(size);
  if (font.weight > 0)
    q.setWeight(static_cast<QFont::Weight>(font.weight > 1000 ? 1000 : font.weight));
  q.setItalic(font.italic != 0);
  q.setUnderline(font.underline != 0);
  q.setStrikeOut(font.strikeOut != 0);
  return q;
}

QFont MakeQFontWithWidth(const LogFont& font) {
  QFont q = MakeQFont(font);
  const int wanted = std::abs(font.width);
  if (wanted == 0 || !qGuiApp) return q;
  const int natural = QFontMetrics(q).averageCharWidth();
  if (natural <= 0) return q;
  // A percentage of the natural width: wanted 6 over natural 8 gives 75. The clamp keeps to Qt's
  // range of 1 to 4000, as a stretch of 0 means any.
  q.setStretch(static_cast<int>(std::clamp(std::lround(100.0 * wanted / natural), 1L, 4000L)));
  return q;
}

FontChoice::FontChoice(const FontChoice& other)
    : structSize(other.structSize),
      logFont(other.logFont ? std::make_unique<LogFont>(*other.logFont) : nullptr),
      pointSize(other.pointSize),
      flags(other.flags),
      color(other.color),
      customData(other.customData),
      templateName(other.templateName),
      style(other.style),
      fontType(other.fontType),
      minSize(other.minSize),
      maxSize(other.maxSize) {}

FontChoice& FontChoice::operator=(const FontChoice& other) {
  if (this != &other) {
    // Copying first means a failed allocation leaves this object unchanged.
    FontChoice copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void FontChoice::Reset() { *this = FontChoice(); }

}  // namespace common
