/*
 * Holds the state shared across the module and derives font heights, resolution and face
 * availability.
 */
#include "glyfedx/Module.h"

#include <QPaintDevice>
#include <QPainter>

#include "common/fonts/FaceMatching.h"
#include "platform/Contexts.h"

namespace glyfedx {

ModuleState& Module() {
  static ModuleState state;
  // A static initializer runs once, so repeated calls register one reset; it assigns fresh state
  // in place, keeping references valid.
  static const bool registered = platform::AddContextReset([] { state = ModuleState(); });
  (void)registered;
  return state;
}

common::LogFont PointFontRecord(const std::string& face, int tenthsOfPoint, int dpi) {
  common::LogFont font;
  // The device height of the size, rounded as the platform's point fonts are.
  const long long scaled = static_cast<long long>(tenthsOfPoint) * dpi;
  // Half of 720 is added for rounding: 100 tenths at 96 dpi give 9960 / 720, hence -13.
  font.height = -static_cast<std::int32_t>((scaled + (scaled >= 0 ? 360 : -360)) / 720);
  font.SetFaceName(face);
  return font;
}

int DeviceDpi(const QPainter* dc) {
  const QPaintDevice* device = dc ? dc->device() : nullptr;
  return device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
}

bool FaceKnown(const std::string& face) {
  if (face.empty()) return true;
  // A supplied face list replaces the system lookup.
  if (const auto& known = Module().knownFaces) return known->count(face) > 0;
  return common::FaceAvailable(face);
}

}  // namespace glyfedx
