/*
 * Carries the options between the module's settings and the record that is edited, in both
 * directions. Tables pair each record entry with a pointer to the settings member behind it, so
 * the same rows drive loading and storing. Storing also takes the record as it was before editing,
 * because a few settings are written only when their option changed. It remakes the display fonts
 * once the new faces and sizes are in place.
 */
#include "skemora/ControlOptions.h"

#include <cstdio>

namespace skemora {

namespace {

using S = ModuleSettings;

// The member pointer takes int settings alone. ShowPinVertex is kept in 16 bits and so cannot have
// a row here.
struct SettingFlag {
  OptionsFlag flag;
  int S::*setting;
};

// ShowPinVertex and ShowNodeNames have rules of their own.
constexpr SettingFlag kSettingFlags[] = {
    {OptionsFlag::ShowTitles, &S::showTitles},
    {OptionsFlag::ShowDevTitles, &S::showDeviceNames},
    {OptionsFlag::ShowPartValues, &S::showPartValues},
    {OptionsFlag::ShowPartText, &S::showPartText},
    {OptionsFlag::ShowPinNames, &S::showPinNames},
    {OptionsFlag::ShowPadNames, &S::showPadNames},
    {OptionsFlag::UseXForNoModelPins, &S::useXForNoModelPins},
    {OptionsFlag::DrawEllipses, &S::drawEllipsesWhileMoving},
    {OptionsFlag::ColorWires, &S::useWireColoring},
    {OptionsFlag::ShowGrid, &S::showGrid},
    {OptionsFlag::ShowBorder, &S::showBorder},
    {OptionsFlag::ShowPageBoundaries, &S::showPageBoundaries},
    {OptionsFlag::ShowTitleBox, &S::showTitleBox},
    {OptionsFlag::InvertNodeName, &S::invertNodeName},
    {OptionsFlag::InvertNodeVoltage, &S::invertNodeVoltage},
    {OptionsFlag::InvertBranchCurrent, &S::invertBranchCurrent},
    {OptionsFlag::InvertPower, &S::invertPower},
};

// Colours pass through as whole 32-bit values in both directions, with no conversion.
struct SettingColour {
  OptionsColour colour;
  std::uint32_t S::*setting;
};

constexpr SettingColour kSettingColours[] = {
    {OptionsColour::Segment, &S::segmentColor},
    {OptionsColour::Vertex, &S::vertexColor},
    {OptionsColour::LogicHigh, &S::highLogicColor},
    {OptionsColour::LogicLow, &S::lowLogicColor},
    {OptionsColour::LogicUnknown, &S::undefinedLogicColor},
    {OptionsColour::LogicConflict, &S::otherLogicColor},
};

// A font button's face, size and colour settings.
template <class Size>
struct SettingFont {
  OptionsFontKind kind;
  std::string S::*face;
  // Part fonts keep their size in 16 bits and label fonts in an int, hence the template parameter
  // and the two tables below.
  Size S::*size;
  std::uint32_t S::*colour;
};

constexpr SettingFont<std::int16_t> kPartFonts[] = {
    {OptionsFontKind::RefName, &S::refNameFont, &S::refNamePointSize, &S::refnameColor},
    {OptionsFontKind::DevTitle, &S::devTitleFont, &S::devTitlePointSize, &S::devTitleColor},
    {OptionsFontKind::Value, &S::valueFont, &S::valuePointSize, &S::valueColor},
    {OptionsFontKind::PartStatic, &S::partStaticFont, &S::partStaticPointSize, &S::partStaticColor},
    {OptionsFontKind::FreeText, &S::freeTextFont, &S::freeTextPointSize, &S::freeTextColor},
};

constexpr SettingFont<int> kLabelFonts[] = {
    {OptionsFontKind::NodeName, &S::nodeNameFont, &S::nodeNamePointSize, &S::nodeNameColor},
    {OptionsFontKind::NodeVoltage, &S::nodeVoltageFont, &S::nodeVoltagePointSize,
     &S::nodeVoltageColor},
    {OptionsFontKind::BranchCurrent, &S::branchCurrentFont, &S::branchCurrentPointSize,
     &S::branchCurrentColor},
    {OptionsFontKind::Power, &S::powerFont, &S::powerPointSize, &S::powerColor},
};

template <class Size>
void LoadFont(const S& s, const SettingFont<Size>& f, OptionsRecord& r) {
  OptionsFont& font = r.Font(f.kind);
  font.font = PartTextFont(s.*f.face, s.*f.size);
  font.color = s.*f.colour;
  // The value -1 marks the size as not chosen. StoreFont then leaves the size setting alone, so a
  // size such as 95 is not rounded by a visit to the options.
  font.pointSize = -1;
}

template <class Size>
void StoreFont(S& s, const SettingFont<Size>& f, const OptionsRecord& r) {
  const OptionsFont& font = r.Font(f.kind);
  // Face and colour are stored every time, but the size only when a real one has replaced the -1
  // set by LoadFont.
  if (font.pointSize != -1) s.*f.size = static_cast<Size>(font.pointSize);
  s.*f.face = font.font.faceName;
  s.*f.colour = font.color;
}

std::string Formatted(const char* format, double value) {
  // Longer results are cut to 31 characters, since snprintf always keeps room for the terminator.
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Many of these settings are read from the profile as plain integers, so a stored -1 or 2 has to
// become 1 before it serves as a check state.
int Bit(int value) { return value ? 1 : 0; }

}  // namespace

void LoadOptionSettings(const S& s, OptionsRecord& r) {
  for (const SettingFlag& f : kSettingFlags) r.Flag(f.flag) = Bit(s.*f.setting);
  r.Flag(OptionsFlag::ShowPinVertex) = Bit(s.showPinVertex);
  // A setting of 2 shows as 1 here. Storing compares with the earlier record, so the 2 survives
  // unless the option itself was changed.
  r.Flag(OptionsFlag::ShowNodeNames) = Bit(s.showNodeNumbers);
  for (const auto& f : kPartFonts) LoadFont(s, f, r);
  for (const auto& f : kLabelFonts) LoadFont(s, f, r);
  for (const SettingColour& c : kSettingColours) r.Colour(c.colour) = s.*c.setting;

  r.uniqueModels = Bit(s.uniqueModels);
  r.snapToGrid = Bit(s.snapToGrid);
  r.perpendicularWires = Bit(s.usePerpLines);
  r.keepVerticesWithPins = Bit(s.keepVerticesWithPins);
  r.recentFileCount = s.mruListSize;
  r.gravityPixels = s.gravityPixels;
  // A spacing of 0 is treated as 96, the same substitute that LoadModuleSettings applies.
  r.gridResolution = GridResolutionOfPitch(s.gridSpacing == 0 ? 96 : s.gridSpacing);
  r.pcbLanguage = s.defaultPcb;
  r.logicLevels = s.useHL;
  r.symbolStandard = s.symbolClass;
  // The sense is reversed: a non-zero setting gives choice 0, and zero gives choice 1.
  r.projectWindows = s.showActiveProjectOnly != 0 ? 0 : 1;
  r.currentConvention = CurrentConventionIndex(s.currentStandard);
  // Whole minutes, the rest dropped: 600000 gives 10, and 90000 gives 1.
  r.autosaveMinutes = s.autosavePeriod / 60000;
  r.useAutosave = s.useAutosave;

  // The order is top, left, bottom, right; StoreOptionSettings reads the same positions back.
  r.pageMargins = {MarginText(s.printTopMargin), MarginText(s.printLeftMargin),
                   MarginText(s.printBottomMargin), MarginText(s.printRightMargin)};
  // Kept in thousandths, so 250 becomes "0.250". These texts, the page size and the resolutions
  // are not read back when the options are stored.
  r.noPrintMargins = {
      Formatted("%.3f", s.noPrintTop * 0.001), Formatted("%.3f", s.noPrintLeft * 0.001),
      Formatted("%.3f", s.noPrintBottom * 0.001), Formatted("%.3f", s.noPrintRight * 0.001)};
  r.pageWidth = Formatted("%.2f", s.paperWidthInches);
  r.pageHeight = Formatted("%.2f", s.paperHeightInches);
  r.resolutionX = std::to_string(s.printerPixPerInchX);
  r.resolutionY = std::to_string(s.printerPixPerInchY);
  r.printScale = s.printoutResolution;
}

void StoreOptionSettings(S& s, const OptionsRecord& r, const OptionsRecord& before) {
  // Written only on a change, so a non-zero setting other than 1 is not normalized by merely
  // accepting the options.
  if (r.projectWindows != before.projectWindows)
    s.showActiveProjectOnly = static_cast<std::int16_t>(r.projectWindows == 0 ? 1 : 0);
  s.currentStandard = CurrentConventionText(r.currentConvention);
  s.defaultPcb = r.pcbLanguage;

  s.useAutosave = r.useAutosave;
  s.mruListSize = static_cast<std::int16_t>(r.recentFileCount);
  s.keepVerticesWithPins = Bit(r.keepVerticesWithPins);
  s.autosavePeriod = r.autosaveMinutes * 60000;
  s.usePerpLines = Bit(r.perpendicularWires);
  s.uniqueModels = Bit(r.uniqueModels);
  s.snapToGrid = Bit(r.snapToGrid);
  s.gravityPixels = r.gravityPixels;
  // A resolution that yields no positive pitch leaves the old spacing, so the setting cannot
  // become 0 or negative here.
  if (const int pitch = GridPitchOfResolution(r.gridResolution); pitch > 0) s.gridSpacing = pitch;
  s.useHL = r.logicLevels;
  s.symbolClass = r.symbolStandard;

  for (const SettingFlag& f : kSettingFlags) s.*f.setting = Bit(r.Flag(f.flag));
  s.showPinVertex = static_cast<std::int16_t>(Bit(r.Flag(OptionsFlag::ShowPinVertex)));
  for (const auto& f : kPartFonts) StoreFont(s, f, r);
  for (const auto& f : kLabelFonts) StoreFont(s, f, r);
  // The display fonts are made again from the faces and sizes chosen; the faces reach the
  // profile through them.
  InitDisplayFonts(s);
  for (const SettingColour& c : kSettingColours) s.*c.setting = r.Colour(c.colour);
  if (r.Flag(OptionsFlag::ShowNodeNames) != before.Flag(OptionsFlag::ShowNodeNames))
    s.showNodeNumbers = r.Flag(OptionsFlag::ShowNodeNames);

  // The texts are parsed by position and must keep the order used when loading.
  s.printTopMargin = MarginHundredths(r.pageMargins[0]);
  s.printLeftMargin = MarginHundredths(r.pageMargins[1]);
  s.printBottomMargin = MarginHundredths(r.pageMargins[2]);
  s.printRightMargin = MarginHundredths(r.pageMargins[3]);
  s.printoutResolution = r.printScale;
}

}  // namespace skemora
