#include "zantrax/core/CoreContext.h"

#include <clocale>
#include <cstdlib>

#include "platform/Contexts.h"

namespace zantrax {

const std::array<ColorRef, 16>& DefaultPlotColors() {
  static const std::array<ColorRef, 16> colors = {
      Rgb(255, 0, 0),   Rgb(0, 0, 255),   Rgb(0, 160, 0),   Rgb(255, 0, 255),
      Rgb(0, 160, 160), Rgb(160, 96, 0),  Rgb(128, 0, 128), Rgb(255, 128, 0),
      Rgb(0, 0, 128),   Rgb(128, 128, 0), Rgb(0, 128, 255), Rgb(192, 0, 96),
      Rgb(96, 96, 96),  Rgb(0, 96, 0),    Rgb(160, 0, 0),   Rgb(64, 0, 192)};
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
  plotColors = DefaultPlotColors();
  random = [] { return std::rand(); };
  partsNames = nullptr;
  inputDataFile = nullptr;
  decimalSeparator = 0;
  activeDocument = nullptr;
  showMessages = true;
  problemLog.clear();
}

char UserDecimalSeparator() {
  char sep = CoreContext::Get().decimalSeparator;
  if (sep != 0) return sep;
  const std::lconv* lc = std::localeconv();
  if (lc && lc->decimal_point && lc->decimal_point[0] != '\0') return lc->decimal_point[0];
  return '.';
}

}  // namespace zantrax
