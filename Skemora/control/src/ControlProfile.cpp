/*
 * Loads and saves the module's settings through one table, whose rows name a section, a key, a
 * type, a default and the member that holds the value. Loading runs each row through ReadRow, then
 * repairs fonts and grid spacing and finds the simulation data folder in a file of its own. Saving
 * turns the rows marked as saved into assignments and hands them over in one call. Font faces are
 * saved from the made display fonts, not from the settings, so InitDisplayFonts must run after
 * faces change and before a save. The last functions convert the settings into the forms that
 * documents use.
 */
#include "skemora/ControlProfile.h"

#include <cstdlib>
#include <vector>

#include "platform/NumberText.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace skemora {

namespace {

using S = ModuleSettings;
using T = SettingType;

// Short names for the two sections, to keep the table's rows on one line.
constexpr const char* G = kGeneralSection;
constexpr const char* V = kDisplaySection;

// Each of these helpers ties a type tag to the matching kind of member pointer. ReadRow and
// WriteRow pick the pointer out with std::get according to the tag, which throws if the two
// disagree, so rows written out by hand must keep them in step.
constexpr SettingRow I(const char* section, const char* key, long long fallback, int S::*m) {
  return {section, key, T::Int, fallback, nullptr, m};
}
// Differs from a plain integer row in reading: any non-zero number in the profile becomes 1.
constexpr SettingRow F(const char* section, const char* key, long long fallback, int S::*m) {
  return {section, key, T::Flag, fallback, nullptr, m};
}
constexpr SettingRow I16(const char* section, const char* key, long long fallback,
                         std::int16_t S::*m) {
  return {section, key, T::Int16, fallback, nullptr, m};
}
// The numeric default is a filler here. A null text default has a meaning of its own in ReadRow,
// so rows made by this helper should pass a real string, even an empty one.
constexpr SettingRow Tx(const char* section, const char* key, const char* fallback,
                        std::string S::*m) {
  return {section, key, T::Text, 0, fallback, m};
}
// Faces belong to the display section. The two arguments before the font, saved and no separate
// write key, are spelled out just to reach it; the font picks the entry of the settings' fonts
// whose face is saved.
constexpr SettingRow Fc(const char* key, const char* fallback, std::string S::*m, FontKind font) {
  return {V, key, T::Face, 0, fallback, m, true, nullptr, font};
}
// The default is packed with red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr SettingRow C(const char* section, const char* key, long long fallback,
                       std::uint32_t S::*m) {
  return {section, key, T::Colour, fallback, nullptr, m};
}
// The default is given in hundredths, as it stands in the profile: 850 is read as 8.5.
constexpr SettingRow H(const char* key, long long fallback, double S::*m) {
  return {G, key, T::Hundredths, fallback, nullptr, m};
}
// The rows of the settings a circuit document copies: its keys, defaults from its members.
constexpr ControlSettings kDocDefaults{};
using K = ProfileKey;
using D = ControlSettings;
// In these overloads the default comes from a default-constructed ControlSettings at compile time,
// so a new document and an empty profile agree. A pointer to a ControlSettings member converts to
// one of ModuleSettings because the latter derives from it.
constexpr SettingRow I(K k, int D::*m) { return I(k.section, k.key, kDocDefaults.*m, m); }
constexpr SettingRow F(K k, int D::*m) { return F(k.section, k.key, kDocDefaults.*m, m); }
constexpr SettingRow I16(K k, std::int16_t D::*m) {
  return I16(k.section, k.key, kDocDefaults.*m, m);
}
constexpr SettingRow C(K k, std::uint32_t D::*m) { return C(k.section, k.key, kDocDefaults.*m, m); }

// Such a row is still read from the profile at each load; SaveModuleSettings passes over it, so a
// change made while running is not kept.
constexpr SettingRow NotSaved(SettingRow row) {
  row.saved = false;
  return row;
}

// In the order they are read.
constexpr SettingRow kRows[] = {
    Tx(G, "Current Standard", "Conventional", &S::currentStandard),
    // The default is the module's folder followed by "parts.mdb", given at load time.
    {kDatabaseSection, "fileName", T::Text, 0, nullptr, &S::databasePath},
    F(profile_keys::kUseXForNoModelPins, &S::useXForNoModelPins),
    I(profile_keys::kZeroPowerMidpoint, &S::zeroPowerMidpoint),
    I(profile_keys::kZeroPowerMinimum, &S::zeroPowerMinimum),
    I(profile_keys::kZeroVoltageMidpoint, &S::zeroVoltageMidpoint),
    I(profile_keys::kZeroVoltageMinimum, &S::zeroVoltageMinimum),
    I(profile_keys::kZeroCurrentMinimum, &S::zeroCurrentMinimum),
    I(profile_keys::kLogVoltageNodeSize, &S::logVoltageNodeSize),
    I(profile_keys::kLogVoltageNodeColor, &S::logVoltageNodeColor),
    I(profile_keys::kLogBranchCurrentSize, &S::logBranchCurrentSize),
    I(profile_keys::kLogBranchCurrentColor, &S::logBranchCurrentColor),
    I(profile_keys::kTiePartNamesToDevices, &S::tiePartNamesToDevices),
    I(profile_keys::kShowAllPartsInMenu, &S::showAllPartsInMenu),
    H("PrinterPageWidth in Inches/100", 850, &S::paperWidthInches),
    H("PrinterPageHeight in Inches/100", 1100, &S::paperHeightInches),
    I(G, "printerPixPerInch.x", 600, &S::printerPixPerInchX),
    I(G, "printerPixPerInch.y", 600, &S::printerPixPerInchY),
    I16(G, "Printable Page Width", 4600, &S::printablePageWidth),
    I16(G, "Printable Page Height", 6100, &S::printablePageHeight),
    I(G, "m_noPrintRectInch.left", 250, &S::noPrintLeft),
    I(G, "m_noPrintRectInch.top", 250, &S::noPrintTop),
    I(G, "m_noPrintRectInch.bottom", 250, &S::noPrintBottom),
    I(G, "m_noPrintRectInch.right", 250, &S::noPrintRight),
    I(G, "Autosave Period", 600000, &S::autosavePeriod),
    I(G, "Use Autosave", 1, &S::useAutosave),
    Tx(G, "Default PCB", "Default", &S::defaultPcb),
    Tx(G, "Default Directory", "", &S::defaultDirectory),
    I16(G, "Show Active Project Only", 0, &S::showActiveProjectOnly),
    I16(profile_keys::kShowPinVertex, &S::showPinVertex),
    I(profile_keys::kPrintTopMargin, &S::printTopMargin),
    I(profile_keys::kPrintLeftMargin, &S::printLeftMargin),
    I(profile_keys::kPrintBottomMargin, &S::printBottomMargin),
    I(profile_keys::kPrintRightMargin, &S::printRightMargin),
    I(profile_keys::kPrintoutResolution, &S::printoutResolution),
    I(G, "PixelsPerTraceInterval", 50, &S::pixelsPerTraceInterval),
    I(G, "Use Hexadecimal", 1, &S::useHexadecimal),
    I(G, "Use HL", 1, &S::useHLText),
    {profile_keys::kTitleBoxScale.section, profile_keys::kTitleBoxScale.key, T::Hundredths,
     profile_keys::kTitleBoxScalePercent, nullptr, &S::titleBoxScale},
    F(profile_keys::kSnapToGrid, &S::snapToGrid),
    I(profile_keys::kGravityPixels, &S::gravityPixels),
    {profile_keys::kGridSpacing.section, profile_keys::kGridSpacing.key, T::Int,
     kDocDefaults.gridSpacing, nullptr, &S::gridSpacing, true, "GridSpacing"},
    {profile_keys::kZoomFactor.section, profile_keys::kZoomFactor.key, T::Zoom, 0,
     profile_keys::kZoomFactorText, &S::zoomFactor},
    F(G, "Use Perp Lines", 1, &S::usePerpLines),
    F(G, "UseFamilyNames", 1, &S::useFamilyNames),
    F(G, "ReplaceResults", 1, &S::replaceResults),
    Tx(G, "UpdatePeriod", "2000", &S::updatePeriod),
    I16(G, "SimSpeed", 1, &S::simSpeed),
    {G, "UseOLE", T::Byte, 1, nullptr, &S::useOle},
    I(profile_keys::kShowGrid, &S::showGrid),
    I(profile_keys::kShowBorder, &S::showBorder),
    I(profile_keys::kShowTitleBox, &S::showTitleBox),
    I(profile_keys::kShowPageBoundaries, &S::showPageBoundaries),
    I(profile_keys::kTitleBoxPosition, &S::titleBoxPosition),
    I(G, "Show Node Numbers", 0, &S::showNodeNumbers),
    I(G, "Show Node Voltages", 0, &S::showNodeVoltages),
    I(G, "Show Node Voltage Text", 0, &S::showNodeVoltageText),
    I(G, "ShowBranchCurrents", 0, &S::showBranchCurrents),
    I(G, "ShowBranchCurrentText", 0, &S::showBranchCurrentText),
    I(G, "Show Power", 0, &S::showPower),
    I(G, "Show Power Text", 0, &S::showPowerText),
    F(G, "Invert NodeName", 0, &S::invertNodeName),
    F(G, "Invert NodeVoltage", 1, &S::invertNodeVoltage),
    F(G, "Invert BranchCurrent", 1, &S::invertBranchCurrent),
    F(G, "Invert Power", 1, &S::invertPower),
    I(profile_keys::kKeepVerticesWithPins, &S::keepVerticesWithPins),
    I(G, "Draw Ellipses While Moving", 1, &S::drawEllipsesWhileMoving),
    I(profile_keys::kShowDeviceNames, &S::showDeviceNames),
    I(profile_keys::kShowTitles, &S::showTitles),
    I(profile_keys::kShowPartText, &S::showPartText),
    I(profile_keys::kShowPartValues, &S::showPartValues),
    I(profile_keys::kShowPinNames, &S::showPinNames),
    I(profile_keys::kShowPadNames, &S::showPadNames),
    I(G, "Table Tab", 1440, &S::tableTab),
    I(G, "Table Page Width", 10080, &S::tablePageWidth),
    C(profile_keys::kVertexColor, &S::vertexColor),
    C(profile_keys::kSegmentColor, &S::segmentColor),
    C(profile_keys::kHighLogicColor, &S::highLogicColor),
    C(profile_keys::kLowLogicColor, &S::lowLogicColor),
    F(profile_keys::kUseWireColoring, &S::useWireColoring),
    I(profile_keys::kUseHL, &S::useHL),
    I(profile_keys::kSymbolClass, &S::symbolClass),
    F(V, "UniqueModels", 0, &S::uniqueModels),
    I16(G, "MRU list size", 10, &S::mruListSize),
    I(G, "USE_CACHE", 0, &S::useCache),
    Tx(G, "FILTER_TITLE", "", &S::filterTitle),
    Tx(G, "FILTER_CAT", "", &S::filterCategory),
    Tx(G, "FILTER_MFR", "", &S::filterManufacturer),
    Tx(G, "FILTER_KEYWORD", "", &S::filterKeyword),
    Fc("FONT", "Arial", &S::font, FontKind::Standard),
    I(profile_keys::kPointSize, &S::pointSize),
    C(V, "TABLE COLOR", 0, &S::tableColor),
    Fc("TABLE FONT", "Courier New", &S::tableFont, FontKind::Table),
    I16(V, "TABLE POINT SIZE", 100, &S::tablePointSize),
    C(V, "NODE NAME COLOR", 0x0000FF, &S::nodeNameColor),
    Fc("NODE NAME FONT", "Arial", &S::nodeNameFont, FontKind::NodeName),
    I(V, "NODE NAME POINT SIZE", 90, &S::nodeNamePointSize),
    C(V, "NODE VOLTAGE COLOR", 0, &S::nodeVoltageColor),
    Fc("NODE VOLTAGE FONT", "Arial", &S::nodeVoltageFont, FontKind::NodeVoltage),
    I(V, "NODE VOLTAGE POINT SIZE", 90, &S::nodeVoltagePointSize),
    C(V, "BRANCH CURRENT COLOR", 0, &S::branchCurrentColor),
    Fc("BRANCH CURRENT FONT", "Arial", &S::branchCurrentFont, FontKind::BranchCurrent),
    I(V, "BRANCH CURRENT POINT SIZE", 90, &S::branchCurrentPointSize),
    C(V, "POWER COLOR", 0, &S::powerColor),
    Fc("POWER FONT", "Arial", &S::powerFont, FontKind::Power),
    I(V, "POWER POINT SIZE", 90, &S::powerPointSize),
    C(profile_keys::kFreeTextColor, &S::freeTextColor),
    Fc("FREETEXT FONT", "Arial", &S::freeTextFont, FontKind::FreeText),
    I16(V, "FREETEXT POINT SIZE", 120, &S::freeTextPointSize),
    C(profile_keys::kRefnameColor, &S::refnameColor),
    Fc("REFNAME FONT", "Arial", &S::refNameFont, FontKind::RefName),
    I16(V, "REFNAME POINT SIZE", 100, &S::refNamePointSize),
    C(profile_keys::kValueColor, &S::valueColor),
    Fc("VALUE FONT", "Arial", &S::valueFont, FontKind::Value),
    I16(V, "VALUE POINT SIZE", 90, &S::valuePointSize),
    C(profile_keys::kPartStaticColor, &S::partStaticColor),
    Fc("PART STATIC FONT", "Arial", &S::partStaticFont, FontKind::PartStatic),
    I16(V, "PART STATIC POINT SIZE", 80, &S::partStaticPointSize),
    C(profile_keys::kDevTitleColor, &S::devTitleColor),
    Fc("DEVTITLE FONT", "Arial", &S::devTitleFont, FontKind::DevTitle),
    I16(V, "DEVTITLE POINT SIZE", 100, &S::devTitlePointSize),
    C(V, "TITLE BOX COLOR", 0, &S::titleBoxColor),
    Fc("TITLE BOX FONT", "Arial", &S::titleBoxFont, FontKind::TitleBox),
    I16(V, "TITLE BOX POINT SIZE", 100, &S::titleBoxPointSize),
    Tx(G, "Man_File", "spiceDat.dat", &S::manufacturerFile),
    Tx(G, "Data Path", "c:\\temp", &S::dataPath),
    Tx(G, "Parts Path", "parts", &S::partsPath),
    Tx(G, "Symbol Path", "symbols", &S::symbolPath),
    Tx(G, "Process Path", "processes", &S::processPath),
    Tx(G, "Model Path", "models", &S::modelPath),
    NotSaved(I(V, "Table NumDigits", 3, &S::tableNumDigits)),
    NotSaved(I(V, "Graph ShowMarks", 1, &S::graphShowMarks)),
    I(V, "Graph Sel Thickness", 3, &S::graphSelThickness),
    NotSaved(I(V, "Graph ShowBorder", 1, &S::graphShowBorder)),
    NotSaved(I(V, "ShowSpice", 0, &S::showSpice)),
    NotSaved(F(V, "Probe Deep", 0, &S::probeDeep)),
    NotSaved(F(V, "Probe Wide", 0, &S::probeWide)),
    F(V, "Generate Currents", 0, &S::generateCurrents),
    Fc("GRAPH FONT", "Arial", &S::graphFont, FontKind::Graph),
    I(V, "GRAPH POINT SIZE", 90, &S::graphPointSize),
    Fc("GRAPH TITLE FONT", "Arial", &S::graphTitleFont, FontKind::GraphTitle),
    I(V, "GRAPH TITLE POINT SIZE", 140, &S::graphTitlePointSize),
    Fc("GRAPH LEGEND FONT", "Arial", &S::graphLegendFont, FontKind::GraphLegend),
    I(V, "GRAPH LEGEND POINT SIZE", 90, &S::graphLegendPointSize),
    Fc("GRAPH AXIS FONT", "Arial", &S::graphAxisFont, FontKind::GraphAxis),
    I(V, "GRAPH AXIS POINT SIZE", 100, &S::graphAxisPointSize),
    Fc("GRAPH AXIS TITLE FONT", "Arial", &S::graphAxisTitleFont, FontKind::GraphAxisTitle),
    I(V, "GRAPH AXIS TITLE POINT SIZE", 100, &S::graphAxisTitlePointSize),
    C(V, "GRAPH TITLE FONT COLOR", 0x00FF00, &S::graphTitleFontColor),
    C(V, "GRAPH LEGEND FONT COLOR", 0xFF0000, &S::graphLegendFontColor),
    C(V, "GRAPH AXIS FONT COLOR", 0x0000FF, &S::graphAxisFontColor),
    C(V, "GRAPH AXIS TITLE FONT COLOR", 0x0000FF, &S::graphAxisTitleFontColor),
    C(V, "GRAPH FREE FONT COLOR", 0, &S::graphFreeFontColor),
    Fc("DIGITAL TITLE FONT", "Arial", &S::digitalTitleFont, FontKind::DigitalTitle),
    I16(V, "DIGITAL TITLE POINT SIZE", 120, &S::digitalTitlePointSize),
    Fc("DIGITAL SIGNAL FONT", "Arial", &S::digitalSignalFont, FontKind::DigitalSignal),
    I16(V, "DIGITAL SIGNAL POINT SIZE", 90, &S::digitalSignalPointSize),
    Fc("DIGITAL VALUE FONT", "Arial", &S::digitalValueFont, FontKind::DigitalValue),
    I16(V, "DIGITAL VALUE POINT SIZE", 80, &S::digitalValuePointSize),
    C(V, "DIGITAL TITLE COLOR", 0x00FF00, &S::digitalTitleColor),
    C(V, "DIGITAL SIGNAL COLOR", 0xFF0000, &S::digitalSignalColor),
    C(V, "DIGITAL VALUE COLOR", 0xFF0000, &S::digitalValueColor),
};

// The face and size of each display font kind, in FontKind order.
struct FontSource {
  std::string S::*face;
  // A function rather than a member pointer, because some sizes are int and others 16-bit.
  int (*size)(const S&);
};
// Entries are found by position, with the FontKind value as the index. An entry out of place would
// make WriteRow save one font's face under another font's key, and a missing one would leave null
// pointers at the end.
constexpr FontSource kFontSources[kFontKindCount] = {
    {&S::font, [](const S& s) { return s.pointSize; }},
    {&S::nodeNameFont, [](const S& s) { return s.nodeNamePointSize; }},
    {&S::nodeVoltageFont, [](const S& s) { return s.nodeVoltagePointSize; }},
    {&S::powerFont, [](const S& s) { return s.powerPointSize; }},
    {&S::titleBoxFont, [](const S& s) { return int{s.titleBoxPointSize}; }},
    {&S::branchCurrentFont, [](const S& s) { return s.branchCurrentPointSize; }},
    {&S::freeTextFont, [](const S& s) { return int{s.freeTextPointSize}; }},
    {&S::refNameFont, [](const S& s) { return int{s.refNamePointSize}; }},
    {&S::devTitleFont, [](const S& s) { return int{s.devTitlePointSize}; }},
    {&S::valueFont, [](const S& s) { return int{s.valuePointSize}; }},
    {&S::partStaticFont, [](const S& s) { return int{s.partStaticPointSize}; }},
    {&S::graphFont, [](const S& s) { return s.graphPointSize; }},
    {&S::graphLegendFont, [](const S& s) { return s.graphLegendPointSize; }},
    {&S::graphTitleFont, [](const S& s) { return s.graphTitlePointSize; }},
    {&S::graphAxisFont, [](const S& s) { return s.graphAxisPointSize; }},
    {&S::graphAxisTitleFont, [](const S& s) { return s.graphAxisTitlePointSize; }},
    {&S::digitalValueFont, [](const S& s) { return int{s.digitalValuePointSize}; }},
    {&S::digitalSignalFont, [](const S& s) { return int{s.digitalSignalPointSize}; }},
    {&S::digitalTitleFont, [](const S& s) { return int{s.digitalTitlePointSize}; }},
    {&S::tableFont, [](const S& s) { return int{s.tablePointSize}; }},
};

// Fills one member from the profile, or from the row's default when the key is absent. The row's
// type decides which kind of member is written and how the stored value is converted.
void ReadRow(const SettingRow& row, const platform::Settings& profile,
             const std::string& defaultDatabasePath, S& s) {
  switch (row.type) {
    case T::Int:
      s.*std::get<int S::*>(row.member) =
          static_cast<int>(profile.GetInt(row.section, row.key, row.intDefault));
      break;
    // Anything but 0 counts as set, so a stored -1 also reads 1.
    case T::Flag:
      s.*std::get<int S::*>(row.member) =
          profile.GetInt(row.section, row.key, row.intDefault) != 0 ? 1 : 0;
      break;
    // A number outside 16 bits wraps instead of being clamped: 70000 reads as 4464.
    case T::Int16:
      s.*std::get<std::int16_t S::*>(row.member) =
          static_cast<std::int16_t>(profile.GetInt(row.section, row.key, row.intDefault));
      break;
    // Just the low eight bits are kept, so 257 reads as 1.
    case T::Byte:
      s.*std::get<std::uint8_t S::*>(row.member) =
          static_cast<std::uint8_t>(profile.GetInt(row.section, row.key, row.intDefault) & 0xFF);
      break;
    // A null text default stands for the database path worked out by the caller. The database file
    // row is the one that relies on it, since that path is not known at compile time.
    case T::Text:
    case T::Face:
      s.*std::get<std::string S::*>(row.member) = profile.GetString(
          row.section, row.key, row.textDefault ? row.textDefault : defaultDatabasePath);
      break;
    // Not one key but three, one for each colour byte; GetProfileColor puts them together.
    case T::Colour:
      s.*std::get<std::uint32_t S::*>(row.member) = GetProfileColor(
          profile, row.section, row.key, static_cast<std::uint32_t>(row.intDefault));
      break;
    // The profile holds an integer: 1100 reads as 11.0.
    case T::Hundredths:
      s.*std::get<double S::*>(row.member) =
          static_cast<double>(profile.GetInt(row.section, row.key, row.intDefault)) / 100.0;
      break;
    case T::Zoom:
      // Converted as atof does: a text that is no number reads 0.
      s.*std::get<double S::*>(row.member) =
          platform::ParseDouble(profile.GetString(row.section, row.key, row.textDefault));
      break;
  }
}

using Assignments = std::vector<platform::Settings::Assignment>;

// Queues an assignment without touching the profile; the caller writes the whole batch later.
void Put(Assignments& out, std::string_view section, const std::string& key, std::string value) {
  out.push_back({std::string(section), key, std::move(value)});
}

// The counterpart of GetProfileColor, and the two must agree on suffixes and byte order. For
// example, 0xFF0000 gives 0 under "_R", 0 under "_G" and 255 under "_B".
void PutColour(Assignments& out, std::string_view section, const std::string& key,
               std::uint32_t colour) {
  Put(out, section, key + "_R", std::to_string(colour & 0xFF));
  Put(out, section, key + "_G", std::to_string((colour >> 8) & 0xFF));
  Put(out, section, key + "_B", std::to_string((colour >> 16) & 0xFF));
}

// The reverse of ReadRow: it turns one member into text and queues it, a colour taking three
// entries. It does not look at the row's saved mark; SaveModuleSettings checks that first.
void WriteRow(const SettingRow& row, const S& s, Assignments& out) {
  // The grid spacing row names a separate key for writing; a row without one goes back under the
  // key it was read from.
  const std::string key = row.writeKey ? row.writeKey : row.key;
  switch (row.type) {
    case T::Int:
    case T::Flag:
      Put(out, row.section, key, std::to_string(s.*std::get<int S::*>(row.member)));
      break;
    case T::Int16:
      Put(out, row.section, key, std::to_string(s.*std::get<std::int16_t S::*>(row.member)));
      break;
    case T::Byte:
      Put(out, row.section, key, std::to_string(s.*std::get<std::uint8_t S::*>(row.member)));
      break;
    case T::Text:
      Put(out, row.section, key, s.*std::get<std::string S::*>(row.member));
      break;
    case T::Face:
      // The face comes from the display font, not from the string member. Until InitDisplayFonts
      // has run there is no such font, and the key is left out of the batch instead of being
      // written empty.
      if (s.displayFontsCreated)
        Put(out, row.section, key, s.fonts[static_cast<std::size_t>(row.font)].face);
      break;
    case T::Colour:
      PutColour(out, row.section, key, s.*std::get<std::uint32_t S::*>(row.member));
      break;
    // A page width of 8.5 goes out as 850, which ReadRow divides by 100 again.
    case T::Hundredths:
      // Truncated toward zero, as the profile has always held them.
      Put(out, row.section, key,
          std::to_string(static_cast<long long>(s.*std::get<double S::*>(row.member) * 100.0)));
      break;
    // Kept as decimal text with eight places, so 1.5 is written as "1.50000000".
    case T::Zoom:
      Put(out, row.section, key, platform::FormatC("%.8f", s.*std::get<double S::*>(row.member)));
      break;
  }
}

// Replaces font values that are present in the profile but unusable. Absent keys need no help
// here, as ReadRow has already given them their rows' defaults.
void CorrectFonts(S& s) {
  // Sizes are in tenths of a point, so a 0 becomes 12 points here and 10 points for the title box
  // below.
  for (std::int16_t* size : {&s.freeTextPointSize, &s.refNamePointSize, &s.valuePointSize,
                             &s.partStaticPointSize, &s.devTitlePointSize})
    if (*size == 0) *size = 120;
  if (s.titleBoxPointSize == 0) s.titleBoxPointSize = 100;
  for (std::string* face : {&s.freeTextFont, &s.refNameFont, &s.valueFont, &s.partStaticFont,
                            &s.devTitleFont, &s.titleBoxFont})
    if (face->empty()) *face = "Arial";
  // The graph sizes have a range, not just a zero test: 2 to 1000 is kept, while 1 and 1001 both
  // become 100.
  for (int* size : {&s.graphPointSize, &s.graphTitlePointSize, &s.graphLegendPointSize,
                    &s.graphAxisPointSize, &s.graphAxisTitlePointSize})
    if (*size <= 1 || *size > 1000) *size = 100;
}

}  // namespace

// The span views a constant array with static storage, so it stays valid for as long as the
// library is loaded.
std::span<const SettingRow> SettingsTable() { return kRows; }

// Compares without regard to case and ignores the section, returning the first match in table
// order or null. It looks at the key used for reading, and a colour is found by its base name,
// without "_R", "_G" or "_B".
const SettingRow* FindSetting(std::string_view key) {
  for (const SettingRow& row : kRows)
    if (platform::IEquals(row.key, key)) return &row;
  return nullptr;
}

// Each byte falls back separately. With a fallback of 0x0000FF and just "_G" stored as 128, the
// result is 0x0080FF.
std::uint32_t GetProfileColor(const platform::Settings& profile, std::string_view section,
                              std::string_view key, std::uint32_t fallback) {
  const std::string name(key);
  const auto byte = [&](const char* suffix, int shift) {
    const long long v = profile.GetInt(section, name + suffix, (fallback >> shift) & 0xFF);
    // The mask keeps an odd value from spilling into the neighbouring byte: 256 becomes 0 and -1
    // becomes 255.
    return (static_cast<std::uint32_t>(v) & 0xFF) << shift;
  };
  return byte("_R", 0) | byte("_G", 8) | byte("_B", 16);
}

// Splits the colour just as the table's colour rows do, so GetProfileColor reads it back, and sets
// its three keys in a single call.
void WriteProfileColor(platform::Settings& profile, std::string_view section, std::string_view key,
                       std::uint32_t colour) {
  Assignments values;
  PutColour(values, section, std::string(key), colour);
  profile.SetStrings(values);
}

// Takes TMPDIR, or /tmp when that is unset or empty, and tidies it into a folder name without a
// closing slash: "/var/tmp/" gives "/var/tmp".
std::string DefaultSimDataFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp && *tmp ? std::string(tmp) : std::string("/tmp");
  // The cut comes first, so a blank or slash that it leaves at the end is still removed by the
  // steps below.
  if (folder.size() > 255) folder.resize(255);
  folder = std::string(platform::TrimRight(folder));
  // The length test keeps the root folder "/" from turning into an empty name.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The main profile is just read, but the simulation data file may also be written. The display
// fonts are not made here; InitDisplayFonts does that from the faces and sizes this returns.
ModuleSettings LoadModuleSettings(const platform::Settings& profile,
                                  platform::Settings& simDataFile,
                                  const std::string& defaultDatabasePath) {
  S s;
  for (const SettingRow& row : kRows) ReadRow(row, profile, defaultDatabasePath, s);
  // Has to follow the rows, which would otherwise overwrite the repaired values.
  CorrectFonts(s);
  // An absent key has already received its default, so this catches a 0 that was really stored.
  if (s.gridSpacing == 0) s.gridSpacing = 96;
  // No row of the table covers this member, so it starts at 1 on every load whatever was in use
  // before.
  s.simulationMode = 1;

  std::string simData = simDataFile.GetString(kGeneralSection, kSimDataKey, "");
  // Cut to 255 before trimming, so that blanks exposed at the new end go too.
  if (simData.size() > 255) simData.resize(255);
  simData = std::string(platform::Trim(simData));
  // A missing, empty or blank entry is replaced by the temporary folder and written back at once,
  // so the next load finds the same folder even if TMPDIR has changed.
  if (simData.empty()) {
    simData = DefaultSimDataFolder();
    simDataFile.SetString(kGeneralSection, kSimDataKey, simData);
  }
  s.simData = simData;
  return s;
}

// Writes the table's saved rows and nothing else: the simulation data folder has no row and is
// left to its own file. Font faces are included once the display fonts have been made.
void SaveModuleSettings(const ModuleSettings& settings, platform::Settings& profile) {
  // One save of the whole table: a few hundred keys, each otherwise a file write of its own.
  Assignments values;
  for (const SettingRow& row : kRows)
    if (row.saved) WriteRow(row, settings, values);
  profile.SetStrings(values);
}

// The fonts are copies of the current faces and sizes and do not follow later edits, so this must
// be called again after a change, as StoreOptionSettings does.
void InitDisplayFonts(ModuleSettings& settings) {
  for (std::size_t i = 0; i < kFontKindCount; ++i)
    settings.fonts[i] = FontRecord{settings.*kFontSources[i].face, kFontSources[i].size(settings)};
  // From here on WriteRow includes the face rows, so it is set after the array has been filled.
  settings.displayFontsCreated = true;
}

// Returns a copy of the base part, so the result does not follow later changes to the module's
// settings.
ControlSettings ToControlSettings(const ModuleSettings& s) {
  return static_cast<const ControlSettings&>(s);
}

common::LogFont PartTextFont(const std::string& face, int tenthsOfAPoint) {
  common::LogFont font;
  // Whole points, the rest dropped: 90 gives -9, and so does 95. As in a Windows LOGFONT, a
  // negative height asks for a character height, not a cell height.
  font.height = -(tenthsOfAPoint / 10);
  // Normal weight on the LOGFONT scale.
  font.weight = 400;
  font.SetFaceName(face);
  return font;
}

// Works on a copy of the recorded font, so the record keeps its own height and weight.
common::LogFont DocumentTextFont(const common::DocumentFont& record) {
  common::LogFont font = record.font;
  // A recorded size wins over the height inside the font: 120 gives -12. With a size of 0 or less
  // the font's own height stands.
  if (record.pointSize > 0) font.height = -(record.pointSize / 10);
  // A weight of 0 leaves the choice to the font system, so it is pinned to normal.
  if (font.weight == 0) font.weight = 400;
  return font;
}

common::DocumentFonts ToDocumentFonts(const ModuleSettings& s) {
  // Stores the size beside the font made from it, because the height alone has lost the tenths: 95
  // and 90 both give -9.
  const auto kept = [](const std::string& face, int size) {
    return common::DocumentFont{PartTextFont(face, size), size};
  };
  common::DocumentFonts f;
  f.refName = kept(s.refNameFont, s.refNamePointSize);
  f.devTitle = kept(s.devTitleFont, s.devTitlePointSize);
  f.value = kept(s.valueFont, s.valuePointSize);
  f.partStatic = kept(s.partStaticFont, s.partStaticPointSize);
  f.freeText = kept(s.freeTextFont, s.freeTextPointSize);
  f.nodeName = kept(s.nodeNameFont, s.nodeNamePointSize);
  // For these last three the document receives a size alone; their faces stay in the module's
  // settings.
  f.nodeVoltagePointSize = s.nodeVoltagePointSize;
  f.branchCurrentPointSize = s.branchCurrentPointSize;
  f.powerPointSize = s.powerPointSize;
  return f;
}

}  // namespace skemora
