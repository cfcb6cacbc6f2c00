#include "zantrax/core/CoreContext.h"

#include <clocale>
#include <cstdlib>

#include "platform/Contexts.h"

namespace zantrax {

const std::array<ColorRef, 16>& DefaultPlotColors() {
  // Yellow, red, money green, fuchsia, gray, aqua, green, maroon, navy, purple, lime, sky
  // blue, teal, olive, silver, white.
  static constexpr std::array<ColorRef, 16> colors = {
      65535,   255,     12639424, 16711935, 8421504, 16776960, 32768,    128,
      8388608, 8388736, 65280,    15780518, 8421376, 32896,    12632256, 16777215};
  return colors;
}

CoreContext& CoreContext::Get() {
  static CoreContext context = [] {
    CoreContext c;
    c.Reset();
    return c;
  }();
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

void CoreContext::Reset() {
  tempFolder.clear();
  helpFile.clear();
  plotColors = DefaultPlotColors();
  random = [] { return std::rand(); };
  partsNames = nullptr;
  inputDataFile = nullptr;
  decimalSeparator = 0;
  activeDocument = nullptr;
  showMessages = true;
  problemLog.clear();
  errorLines.clear();
  errorText.clear();
}

char UserDecimalSeparator() {
  char sep = CoreContext::Get().decimalSeparator;
  if (sep != 0) return sep;
  const std::lconv* lc = std::localeconv();
  if (lc && lc->decimal_point && lc->decimal_point[0] != '\0') return lc->decimal_point[0];
  return '.';
}

}  // namespace zantrax
