#pragma once
// The control settings a circuit document copies at each reset, as the module holds them,
// and their reading from the control's profile (sections "Zantrax4" and "VARNHOLT").
#include <cstdint>
#include <string>

namespace platform {
class Settings;
}

namespace skemora {

struct ControlSettings {
  int useXForNoModelPins = 1;
  int zeroPowerMidpoint = 1;
  int zeroPowerMinimum = 0;
  int zeroVoltageMidpoint = 1;
  int zeroVoltageMinimum = 0;
  int zeroCurrentMinimum = 1;
  int logVoltageNodeSize = 0;
  int logVoltageNodeColor = 0;
  int logBranchCurrentSize = 0;
  int logBranchCurrentColor = 0;
  int tiePartNamesToDevices = 1;
  int showAllPartsInMenu = 1;
  std::int16_t showPinVertex = 1;
  int printTopMargin = 50;
  int printLeftMargin = 50;
  int printBottomMargin = 50;
  int printRightMargin = 50;
  int printoutResolution = 100;
  // Held as a factor (the profile keeps percent).
  double titleBoxScale = 1.0;
  int snapToGrid = 1;
  int gravityPixels = 5;
  int gridSpacing = 96;
  double zoomFactor = 0.125;
  int showGrid = 1;
  int showBorder = 1;
  int showTitleBox = 1;
  int showPageBoundaries = 1;
  int titleBoxPosition = 0;
  int showDeviceNames = 0;
  int showTitles = 1;
  int showPartText = 1;
  int showPartValues = 1;
  int showPinNames = 0;
  int showPadNames = 0;
  // Colours, 0x00BBGGRR.
  std::uint32_t vertexColor = 0x00FF00;
  std::uint32_t segmentColor = 0xFF0000;
  std::uint32_t highLogicColor = 0x0000FF;
  std::uint32_t lowLogicColor = 0xFF0000;
  int useWireColoring = 1;
  int useHL = 0;
  int symbolClass = 0;
  int pointSize = 100;
  std::uint32_t freeTextColor = 0;
  std::uint32_t refnameColor = 0x000080;
  std::uint32_t valueColor = 0x008000;
  std::uint32_t partStaticColor = 0;
  std::uint32_t devTitleColor = 0x800000;
  // Module values without a profile key.
  std::uint32_t undefinedLogicColor = 0x7D7D7D;
  std::uint32_t otherLogicColor = 0x00FF00;
};

// Every key above from the profile, each missing or unreadable one at its default.
ControlSettings LoadControlSettings(const platform::Settings& profile);

}  // namespace skemora
