#include "glyfedx/Module.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPaintDevice>
#include <QPainter>

#include "platform/Contexts.h"

namespace glyfedx {

ModuleState& Module() {
  static ModuleState state;
  static const bool registered = platform::AddContextReset([] { state = ModuleState(); });
  (void)registered;
  return state;
}

common::LogFont PointFontRecord(const std::string& face, int tenthsOfPoint, int dpi) {
  common::LogFont font;
  // The device height of the size, rounded as the platform's point fonts are.
  const long long scaled = static_cast<long long>(tenthsOfPoint) * dpi;
  font.height = -static_cast<std::int32_t>((scaled + (scaled >= 0 ? 360 : -360)) / 720);
  font.SetFaceName(face);
  return font;
}

int DeviceDpi(const QPainter* dc) {
  const QPaintDevice* device = dc ? dc->device() : nullptr;
  return device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
}

bool FaceKnown(const std::string& face) {
  const QString family = QString::fromStdString(face);
  if (family.isEmpty()) return true;
  if (const auto& known = Module().knownFaces) return known->count(face) > 0;
  if (QFontDatabase::hasFamily(family)) return true;
  // Without the family itself, the matching may stand a metric-compatible one in for it (a
  // sans face for Arial); a face it knows nothing of gets the fallback every unknown name gets.
  const QString matched = QFontInfo(QFont(family)).family();
  const QString fallback = QFontInfo(QFont(QStringLiteral("zx unknown face 0f3c"))).family();
  return matched != fallback;
}

}  // namespace glyfedx
