#pragma once
// The control settings a circuit document copies at each reset, as the module holds them, their
// profile keys (sections "Zantrax4" and "VARNHOLT"), which the control's own profile table reads
// too, and their reading from the profile. The control's full settings extend these.
#include <cstdint>
#include <string>

namespace platform {
class Settings;
}

namespace skemora {

inline constexpr const char* kGeneralSection = "Zantrax4";
inline constexpr const char* kDisplaySection = "VARNHOLT";

// A profile key: its section and name. The control's profile table reads these same keys
// into the same members.
struct ProfileKey {
  const char* section;
  const char* key;
};

namespace profile_keys {
inline constexpr ProfileKey kUseXForNoModelPins{kGeneralSection, "m_use_x_for_noModelPins"};
inline constexpr ProfileKey kZeroPowerMidpoint{kGeneralSection, "m_bZeroPowerMidpoint"};
inline constexpr ProfileKey kZeroPowerMinimum{kGeneralSection, "m_bZeroPowerMinimum"};
inline constexpr ProfileKey kZeroVoltageMidpoint{kGeneralSection, "m_bZeroVoltageMidpoint"};
inline constexpr ProfileKey kZeroVoltageMinimum{kGeneralSection, "m_bZeroVoltageMinimum"};
inline constexpr ProfileKey kZeroCurrentMinimum{kGeneralSection, "m_bZeroCurrentMinimum"};
inline constexpr ProfileKey kLogVoltageNodeSize{kGeneralSection, "m_useLogForVoltageNodeSize"};
inline constexpr ProfileKey kLogVoltageNodeColor{kGeneralSection, "m_useLogForVoltageNodeColor"};
inline constexpr ProfileKey kLogBranchCurrentSize{kGeneralSection, "m_useLogForBranchCurrentSize"};
inline constexpr ProfileKey kLogBranchCurrentColor{kGeneralSection,
                                                   "m_useLogForBranchCurrentColor"};
inline constexpr ProfileKey kTiePartNamesToDevices{kGeneralSection, "Tie PartNames To Devices"};
inline constexpr ProfileKey kShowAllPartsInMenu{kGeneralSection, "Show All Parts In Menu"};
inline constexpr ProfileKey kPrintTopMargin{kGeneralSection, "Print Top Margin"};
inline constexpr ProfileKey kPrintLeftMargin{kGeneralSection, "Print Left Margin"};
inline constexpr ProfileKey kPrintBottomMargin{kGeneralSection, "Print Bottom Margin"};
inline constexpr ProfileKey kPrintRightMargin{kGeneralSection, "Print Right Margin"};
inline constexpr ProfileKey kPrintoutResolution{kGeneralSection, "Printout Resolution"};
inline constexpr ProfileKey kSnapToGrid{kGeneralSection, "Snap to grid"};
inline constexpr ProfileKey kGravityPixels{kGeneralSection, "Gravity Pixels"};
inline constexpr ProfileKey kGridSpacing{kGeneralSection, "Gridspacing"};
inline constexpr ProfileKey kShowGrid{kGeneralSection, "Show Grid"};
inline constexpr ProfileKey kShowBorder{kGeneralSection, "Show Border"};
inline constexpr ProfileKey kShowTitleBox{kGeneralSection, "Show Title Box"};
inline constexpr ProfileKey kShowPageBoundaries{kGeneralSection, "Show Page Boundaries"};
inline constexpr ProfileKey kTitleBoxPosition{kGeneralSection, "Position of Title Box"};
inline constexpr ProfileKey kShowDeviceNames{kGeneralSection, "Show Device Names"};
inline constexpr ProfileKey kShowTitles{kGeneralSection, "Show Titles"};
inline constexpr ProfileKey kShowPartText{kGeneralSection, "Show Part Text"};
inline constexpr ProfileKey kShowPartValues{kGeneralSection, "Show Part Values"};
inline constexpr ProfileKey kShowPinNames{kGeneralSection, "Show Pin Names"};
inline constexpr ProfileKey kShowPadNames{kGeneralSection, "Show Pad Names"};
inline constexpr ProfileKey kUseWireColoring{kDisplaySection, "UseWireColoring"};
inline constexpr ProfileKey kUseHL{kGeneralSection, "USE_HL"};
inline constexpr ProfileKey kSymbolClass{kGeneralSection, "SYMBOL_CLASS"};
inline constexpr ProfileKey kPointSize{kDisplaySection, "POINT SIZE"};
inline constexpr ProfileKey kVertexColor{kGeneralSection, "VERTEX"};
inline constexpr ProfileKey kSegmentColor{kGeneralSection, "SEGMENT"};
inline constexpr ProfileKey kHighLogicColor{kGeneralSection, "HIGH_LOGIC_WIRE"};
inline constexpr ProfileKey kLowLogicColor{kGeneralSection, "LOW_LOGIC_WIRE"};
inline constexpr ProfileKey kFreeTextColor{kDisplaySection, "FREETEXT COLOR"};
inline constexpr ProfileKey kRefnameColor{kDisplaySection, "REFNAME COLOR"};
inline constexpr ProfileKey kValueColor{kDisplaySection, "VALUE COLOR"};
inline constexpr ProfileKey kPartStaticColor{kDisplaySection, "PART STATIC COLOR"};
inline constexpr ProfileKey kDevTitleColor{kDisplaySection, "DEVTITLE COLOR"};
inline constexpr ProfileKey kShowPinVertex{kGeneralSection, "Show Pin Vertex"};
inline constexpr ProfileKey kKeepVerticesWithPins{kGeneralSection, "Keep Vertices WithPins"};
inline constexpr ProfileKey kTitleBoxScale{kGeneralSection, "Title Box Scale"};
inline constexpr ProfileKey kZoomFactor{kGeneralSection, "Zoom Factor"};
// Held as a real; the profile keeps a text.
inline constexpr const char* kZoomFactorText = "0.12500";
// Held as a factor; the profile keeps percent.
inline constexpr int kTitleBoxScalePercent = 100;
}  // namespace profile_keys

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
  // A part whose symbol is scaled takes the vertices at its pins along instead of new ones.
  int keepVerticesWithPins = 0;
  // Hundredths of an inch; print scale in percent.
  int printTopMargin = 50;
  int printLeftMargin = 50;
  int printBottomMargin = 50;
  int printRightMargin = 50;
  int printoutResolution = 100;
  // The page set-up the module keeps for printing and the page grid (printing reads and writes
  // them in the module's settings): the paper in inches, printer pixels per inch, the printable
  // page (scroll units on the screen, logical units after a print) and the unprintable margins
  // in thousandths of an inch.
  double paperWidthInches = 8.5;
  double paperHeightInches = 11.0;
  int printerPixPerInchX = 600;
  int printerPixPerInchY = 600;
  std::int16_t printablePageWidth = 4600;
  std::int16_t printablePageHeight = 6100;
  int noPrintLeft = 250;
  int noPrintTop = 250;
  int noPrintBottom = 250;
  int noPrintRight = 250;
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

// Every key above from the profile, each missing or unreadable one at its default (the
// member's initial value).
ControlSettings LoadControlSettings(const platform::Settings& profile);

}  // namespace skemora
