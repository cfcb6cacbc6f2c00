#pragma once
// What the tests panel's and the sweep set-up form's sources share: designed sizes scaled by
// the main window's display scale, and UTF-8 texts as Qt's.
#include <QString>
#include <cmath>
#include <string_view>

#include "zantrax/projects/AppServices.h"

namespace zantrax::testspanel {

// A designed width or height times the display scale, rounded.
inline int Scaled(double size) { return static_cast<int>(std::lround(size * g_displayScale)); }

inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zantrax::testspanel
