/*
 * Builds a complete ControlSettings from a profile, falling back to a built-in default wherever
 * the profile gives nothing usable. Two tables pair profile keys with members, so
 * LoadControlSettings can fill the plain integers and the colours in two loops. It then normalises
 * a few of the values just read and reads separately the three settings whose type or default does
 * not fit the tables. Nothing is kept between calls and the profile is only read, so a second load
 * depends on the profile alone.
 */
#include "skemora/ControlSettings.h"

#include <array>
#include <charconv>

#include "platform/Settings.h"
#include "platform/Text.h"

namespace skemora {

namespace {

// Source of the fallbacks for the table-driven settings and showPinVertex. The title box scale and
// the zoom factor take theirs from profile_keys instead.
constexpr ControlSettings kDefaults{};

// Ties a profile key to the int member it fills. The member pointer accepts int members only, so a
// setting of another type needs its own read in LoadControlSettings.
struct IntKey {
  ProfileKey key;
  int ControlSettings::*member;
};

// The size must match the number of rows. A row too many fails to compile, but a size too large
// leaves value-initialised rows at the end, whose null member pointer the loading loop would then
// dereference.
constexpr std::array<IntKey, 36> kIntKeys{{
    {profile_keys::kUseXForNoModelPins, &ControlSettings::useXForNoModelPins},
    {profile_keys::kZeroPowerMidpoint, &ControlSettings::zeroPowerMidpoint},
    {profile_keys::kZeroPowerMinimum, &ControlSettings::zeroPowerMinimum},
    {profile_keys::kZeroVoltageMidpoint, &ControlSettings::zeroVoltageMidpoint},
    {profile_keys::kZeroVoltageMinimum, &ControlSettings::zeroVoltageMinimum},
    {profile_keys::kZeroCurrentMinimum, &ControlSettings::zeroCurrentMinimum},
    {profile_keys::kLogVoltageNodeSize, &ControlSettings::logVoltageNodeSize},
    {profile_keys::kLogVoltageNodeColor, &ControlSettings::logVoltageNodeColor},
    {profile_keys::kLogBranchCurrentSize, &ControlSettings::logBranchCurrentSize},
    {profile_keys::kLogBranchCurrentColor, &ControlSettings::logBranchCurrentColor},
    {profile_keys::kTiePartNamesToDevices, &ControlSettings::tiePartNamesToDevices},
    {profile_keys::kShowAllPartsInMenu, &ControlSettings::showAllPartsInMenu},
    {profile_keys::kPrintTopMargin, &ControlSettings::printTopMargin},
    {profile_keys::kPrintLeftMargin, &ControlSettings::printLeftMargin},
    {profile_keys::kPrintBottomMargin, &ControlSettings::printBottomMargin},
    {profile_keys::kPrintRightMargin, &ControlSettings::printRightMargin},
    {profile_keys::kPrintoutResolution, &ControlSettings::printoutResolution},
    {profile_keys::kSnapToGrid, &ControlSettings::snapToGrid},
    {profile_keys::kGravityPixels, &ControlSettings::gravityPixels},
    {profile_keys::kGridSpacing, &ControlSettings::gridSpacing},
    {profile_keys::kShowGrid, &ControlSettings::showGrid},
    {profile_keys::kShowBorder, &ControlSettings::showBorder},
    {profile_keys::kShowTitleBox, &ControlSettings::showTitleBox},
    {profile_keys::kShowPageBoundaries, &ControlSettings::showPageBoundaries},
    {profile_keys::kTitleBoxPosition, &ControlSettings::titleBoxPosition},
    {profile_keys::kShowDeviceNames, &ControlSettings::showDeviceNames},
    {profile_keys::kShowTitles, &ControlSettings::showTitles},
    {profile_keys::kShowPartText, &ControlSettings::showPartText},
    {profile_keys::kShowPartValues, &ControlSettings::showPartValues},
    {profile_keys::kShowPinNames, &ControlSettings::showPinNames},
    {profile_keys::kShowPadNames, &ControlSettings::showPadNames},
    {profile_keys::kUseWireColoring, &ControlSettings::useWireColoring},
    {profile_keys::kUseHL, &ControlSettings::useHL},
    {profile_keys::kSymbolClass, &ControlSettings::symbolClass},
    {profile_keys::kPointSize, &ControlSettings::pointSize},
    {profile_keys::kKeepVerticesWithPins, &ControlSettings::keepVerticesWithPins},
}};

// Same idea for packed colours. Here the key is only a stem, to which ReadColour adds the suffix
// of each channel.
struct ColourKey {
  ProfileKey key;
  std::uint32_t ControlSettings::*member;
};

constexpr std::array<ColourKey, 9> kColourKeys{{
    {profile_keys::kVertexColor, &ControlSettings::vertexColor},
    {profile_keys::kSegmentColor, &ControlSettings::segmentColor},
    {profile_keys::kHighLogicColor, &ControlSettings::highLogicColor},
    {profile_keys::kLowLogicColor, &ControlSettings::lowLogicColor},
    {profile_keys::kFreeTextColor, &ControlSettings::freeTextColor},
    {profile_keys::kRefnameColor, &ControlSettings::refnameColor},
    {profile_keys::kValueColor, &ControlSettings::valueColor},
    {profile_keys::kPartStaticColor, &ControlSettings::partStaticColor},
    {profile_keys::kDevTitleColor, &ControlSettings::devTitleColor},
}};

// A colour is three byte keys, name_R, name_G and name_B.
std::uint32_t ReadColour(const platform::Settings& profile, const ColourKey& k) {
  // Owned copy of the stem, since each channel appends its suffix to it to form the full key.
  const std::string name(k.key.key);
  const std::uint32_t fallback = kDefaults.*k.member;
  // Each channel falls back on its own: a profile holding only the _G key keeps the default red
  // and blue. The mask keeps a value from spilling into the next channel, so 256 becomes 0 and -1
  // becomes 255.
  const auto byte = [&](const char* suffix, int shift) {
    const long long v = profile.GetInt(k.key.section, name + suffix, (fallback >> shift) & 0xFF);
    return (static_cast<std::uint32_t>(v) & 0xFF) << shift;
  };
  // Red sits in the lowest byte. For example, R 255, G 128 and B 0 give 0x0080FF.
  return byte("_R", 0) | byte("_G", 8) | byte("_B", 16);
}

// Reads a real number stored as text. The parse does not depend on the locale: the decimal sign is
// a point, and parsing stops at the first character that does not fit, so "1.5x" gives 1.5 and
// "1,5" gives 1.
double ReadRealText(const platform::Settings& profile, const char* section, const char* key,
                    std::string_view fallback) {
  const std::string text = profile.GetString(section, key, fallback);
  const std::string_view t = platform::Trim(text);
  double value = 0.0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
  // Empty text, text that does not start with a number, and a number out of range for double all
  // end here. A failed parse leaves value at 0.0, which is also the result if the fallback cannot
  // be parsed.
  if (result.ec != std::errc())
    std::from_chars(fallback.data(), fallback.data() + fallback.size(), value);
  return value;
}

}  // namespace

ControlSettings LoadControlSettings(const platform::Settings& profile) {
  ControlSettings s;
  for (const IntKey& k : kIntKeys)
    s.*k.member = static_cast<int>(profile.GetInt(k.key.section, k.key.key, kDefaults.*k.member));
  for (const ColourKey& k : kColourKeys) s.*k.member = ReadColour(profile, k);
  // Must follow the table loop, which stores the raw numbers. Only the low byte decides here, so 2
  // becomes 1 while 256 becomes 0; useWireColoring below tests the whole number, so there 256
  // becomes 1.
  s.snapToGrid = s.snapToGrid & 0xFF ? 1 : 0;
  s.useWireColoring = s.useWireColoring ? 1 : 0;
  s.useXForNoModelPins = s.useXForNoModelPins & 0xFF ? 1 : 0;
  // Catches a zero written in the profile, which the default passed to GetInt does not replace.
  // Other values, negative ones included, stay as read.
  if (s.gridSpacing == 0) s.gridSpacing = 96;
  const ProfileKey& pinVertex = profile_keys::kShowPinVertex;
  s.showPinVertex = static_cast<std::int16_t>(
      profile.GetInt(pinVertex.section, pinVertex.key, kDefaults.showPinVertex));
  const ProfileKey& scale = profile_keys::kTitleBoxScale;
  // The profile holds a whole percentage and the member a factor, so 150 becomes 1.5.
  s.titleBoxScale = static_cast<double>(profile.GetInt(scale.section, scale.key,
                                                       profile_keys::kTitleBoxScalePercent)) /
                    100.0;
  const ProfileKey& zoom = profile_keys::kZoomFactor;
  s.zoomFactor = ReadRealText(profile, zoom.section, zoom.key, profile_keys::kZoomFactorText);
  return s;
}

}  // namespace skemora
