#include "skemora/ControlSettings.h"

#include <array>
#include <charconv>

#include "platform/Settings.h"
#include "platform/Text.h"

namespace skemora {

namespace {

constexpr const char* kGeneral = "Zantrax4";
constexpr const char* kDisplay = "VARNHOLT";

struct IntKey {
  const char* section;
  const char* key;
  int fallback;
  int ControlSettings::*member;
};

constexpr std::array<IntKey, 35> kIntKeys{{
    {kGeneral, "m_use_x_for_noModelPins", 1, &ControlSettings::useXForNoModelPins},
    {kGeneral, "m_bZeroPowerMidpoint", 1, &ControlSettings::zeroPowerMidpoint},
    {kGeneral, "m_bZeroPowerMinimum", 0, &ControlSettings::zeroPowerMinimum},
    {kGeneral, "m_bZeroVoltageMidpoint", 1, &ControlSettings::zeroVoltageMidpoint},
    {kGeneral, "m_bZeroVoltageMinimum", 0, &ControlSettings::zeroVoltageMinimum},
    {kGeneral, "m_bZeroCurrentMinimum", 1, &ControlSettings::zeroCurrentMinimum},
    {kGeneral, "m_useLogForVoltageNodeSize", 0, &ControlSettings::logVoltageNodeSize},
    {kGeneral, "m_useLogForVoltageNodeColor", 0, &ControlSettings::logVoltageNodeColor},
    {kGeneral, "m_useLogForBranchCurrentSize", 0, &ControlSettings::logBranchCurrentSize},
    {kGeneral, "m_useLogForBranchCurrentColor", 0, &ControlSettings::logBranchCurrentColor},
    {kGeneral, "Tie PartNames To Devices", 1, &ControlSettings::tiePartNamesToDevices},
    {kGeneral, "Show All Parts In Menu", 1, &ControlSettings::showAllPartsInMenu},
    {kGeneral, "Print Top Margin", 50, &ControlSettings::printTopMargin},
    {kGeneral, "Print Left Margin", 50, &ControlSettings::printLeftMargin},
    {kGeneral, "Print Bottom Margin", 50, &ControlSettings::printBottomMargin},
    {kGeneral, "Print Right Margin", 50, &ControlSettings::printRightMargin},
    {kGeneral, "Printout Resolution", 100, &ControlSettings::printoutResolution},
    {kGeneral, "Snap to grid", 1, &ControlSettings::snapToGrid},
    {kGeneral, "Gravity Pixels", 5, &ControlSettings::gravityPixels},
    {kGeneral, "Gridspacing", 96, &ControlSettings::gridSpacing},
    {kGeneral, "Show Grid", 1, &ControlSettings::showGrid},
    {kGeneral, "Show Border", 1, &ControlSettings::showBorder},
    {kGeneral, "Show Title Box", 1, &ControlSettings::showTitleBox},
    {kGeneral, "Show Page Boundaries", 1, &ControlSettings::showPageBoundaries},
    {kGeneral, "Position of Title Box", 0, &ControlSettings::titleBoxPosition},
    {kGeneral, "Show Device Names", 0, &ControlSettings::showDeviceNames},
    {kGeneral, "Show Titles", 1, &ControlSettings::showTitles},
    {kGeneral, "Show Part Text", 1, &ControlSettings::showPartText},
    {kGeneral, "Show Part Values", 1, &ControlSettings::showPartValues},
    {kGeneral, "Show Pin Names", 0, &ControlSettings::showPinNames},
    {kGeneral, "Show Pad Names", 0, &ControlSettings::showPadNames},
    {kDisplay, "UseWireColoring", 1, &ControlSettings::useWireColoring},
    {kGeneral, "USE_HL", 0, &ControlSettings::useHL},
    {kGeneral, "SYMBOL_CLASS", 0, &ControlSettings::symbolClass},
    {kDisplay, "POINT SIZE", 100, &ControlSettings::pointSize},
}};

struct ColourKey {
  const char* section;
  const char* key;
  std::uint32_t fallback;
  std::uint32_t ControlSettings::*member;
};

constexpr std::array<ColourKey, 9> kColourKeys{{
    {kGeneral, "VERTEX", 0x00FF00, &ControlSettings::vertexColor},
    {kGeneral, "SEGMENT", 0xFF0000, &ControlSettings::segmentColor},
    {kGeneral, "HIGH_LOGIC_WIRE", 0x0000FF, &ControlSettings::highLogicColor},
    {kGeneral, "LOW_LOGIC_WIRE", 0xFF0000, &ControlSettings::lowLogicColor},
    {kDisplay, "FREETEXT COLOR", 0, &ControlSettings::freeTextColor},
    {kDisplay, "REFNAME COLOR", 0x000080, &ControlSettings::refnameColor},
    {kDisplay, "VALUE COLOR", 0x008000, &ControlSettings::valueColor},
    {kDisplay, "PART STATIC COLOR", 0, &ControlSettings::partStaticColor},
    {kDisplay, "DEVTITLE COLOR", 0x800000, &ControlSettings::devTitleColor},
}};

// A colour is three byte keys, name_R, name_G and name_B.
std::uint32_t ReadColour(const platform::Settings& profile, const ColourKey& k) {
  const std::string name(k.key);
  const auto byte = [&](const char* suffix, int shift) {
    const long long v = profile.GetInt(k.section, name + suffix, (k.fallback >> shift) & 0xFF);
    return (static_cast<std::uint32_t>(v) & 0xFF) << shift;
  };
  return byte("_R", 0) | byte("_G", 8) | byte("_B", 16);
}

double ReadRealText(const platform::Settings& profile, const char* section, const char* key,
                    std::string_view fallback) {
  const std::string text = profile.GetString(section, key, fallback);
  const std::string_view t = platform::Trim(text);
  double value = 0.0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
  if (result.ec != std::errc()) std::from_chars(fallback.data(), fallback.data() + fallback.size(), value);
  return value;
}

}  // namespace

ControlSettings LoadControlSettings(const platform::Settings& profile) {
  ControlSettings s;
  for (const IntKey& k : kIntKeys) s.*k.member = static_cast<int>(profile.GetInt(k.section, k.key, k.fallback));
  for (const ColourKey& k : kColourKeys) s.*k.member = ReadColour(profile, k);
  s.snapToGrid = s.snapToGrid & 0xFF ? 1 : 0;
  s.useWireColoring = s.useWireColoring ? 1 : 0;
  s.useXForNoModelPins = s.useXForNoModelPins & 0xFF ? 1 : 0;
  if (s.gridSpacing == 0) s.gridSpacing = 96;
  s.showPinVertex = static_cast<std::int16_t>(profile.GetInt(kGeneral, "Show Pin Vertex", 1));
  s.titleBoxScale = static_cast<double>(profile.GetInt(kGeneral, "Title Box Scale", 100)) / 100.0;
  s.zoomFactor = ReadRealText(profile, kGeneral, "Zoom Factor", "0.12500");
  return s;
}

}  // namespace skemora
