#pragma once
// Whether a font face named in settings or circuits can be drawn on this machine.
#include <string>

namespace common {

// True when Qt can make fonts of the face: its font database has the family, Qt's substitution
// table names a family it has, or the font matching stands a metric-compatible family in for
// it (a sans face for Arial) instead of the fallback face every unknown name gets.
bool FaceAvailable(const std::string& face);

}  // namespace common
