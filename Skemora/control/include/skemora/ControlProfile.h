#pragma once
// The schematic control's user settings as the module holds them, the table of their profile
// keys, and their reading from and writing to the profile.
//
// The profile is an INI file of the settings layer with the sections "Zantrax4" (general),
// "VARNHOLT" (fonts, colours, display) and "Datasource DAO 2001" (the database path); a
// second file, "Zantrax4.ini", keeps "SimData" in its section "Zantrax4". A key missing
// from the profile takes its default; profile writes report no failure.
//
// Reading applies these corrections:
//   paper width and height and "Title Box Scale" are hundredths in the profile, held as
//   inches and as a factor (850 reads 8.5);  a grid spacing of 0 reads 96;  "Zoom Factor"
//   is a text held as a real;  the point size 0 of free text, reference names, values, part
//   static text and device titles reads 120, of the title box 100;  an empty face of those
//   six reads "Arial";  a graph font size of 1 or less, or above 1000, reads 100.
// Writing: rows marked not saved are skipped, hundredths are written truncated, "Zoom
// Factor" with "%.8f", grid spacing under "GridSpacing", flags as 0 or 1, 16-bit members
// sign-extended, the 8-bit one as 0..255, colours as three byte keys. Face names are written
// only once the display fonts were made in this run (from the fonts made), so the faces a
// profile holds survive a run that showed no view.
//
//   "SimData" empty: $TMPDIR, else "/tmp", trimmed at the right and without a trailing "/"
//   ("/x/tmp/" gives "/x/tmp"), written back to "Zantrax4.ini"; a non-empty one is kept as
//   it stands and not written.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "skemora/ControlSettings.h"
#include "common/fonts/FontChoice.h"

namespace platform {
class Settings;
}

namespace skemora {

inline constexpr const char* kDatabaseSection = "Datasource DAO 2001";
inline constexpr const char* kAutosaveSection = "Autosave";
// The file and section of "SimData".
inline constexpr const char* kSimDataFile = "Zantrax4.ini";
inline constexpr const char* kSimDataKey = "SimData";

// The text kinds the display fonts are made for, in the order they are made.
enum class FontKind : std::uint8_t {
  Standard,
  NodeName,
  NodeVoltage,
  Power,
  TitleBox,
  BranchCurrent,
  FreeText,
  RefName,
  DevTitle,
  Value,
  PartStatic,
  Graph,
  GraphLegend,
  GraphTitle,
  GraphAxis,
  GraphAxisTitle,
  DigitalValue,
  DigitalSignal,
  DigitalTitle,
  Table,
  Count
};
inline constexpr std::size_t kFontKindCount = static_cast<std::size_t>(FontKind::Count);

// What a display font was made from: face and size in tenths of a point. An empty face is
// the system's default face.
struct FontRecord {
  std::string face;
  int pointSize = 0;
  friend bool operator==(const FontRecord&, const FontRecord&) = default;
};

// Every setting of the control, at its default. Colours are 0x00BBGGRR. The settings a circuit
// document copies are the base, read by both from the same keys.
struct ModuleSettings : ControlSettings {
  std::string currentStandard = "Conventional";
  std::string databasePath;
  // Milliseconds.
  int autosavePeriod = 600000;
  int useAutosave = 1;
  std::string defaultPcb = "Default";
  std::string defaultDirectory;
  std::int16_t showActiveProjectOnly = 0;
  int pixelsPerTraceInterval = 50;
  int useHexadecimal = 1;
  int useHLText = 1;  // "Use HL"
  int usePerpLines = 1;
  int useFamilyNames = 1;
  int replaceResults = 1;
  std::string updatePeriod = "2000";
  std::int16_t simSpeed = 1;
  // Read and written back as it stands; nothing else consults it.
  std::uint8_t useOle = 1;
  int showNodeNumbers = 0;
  int showNodeVoltages = 0;
  int showNodeVoltageText = 0;
  int showBranchCurrents = 0;
  int showBranchCurrentText = 0;
  int showPower = 0;
  int showPowerText = 0;
  int invertNodeName = 0;
  int invertNodeVoltage = 1;
  int invertBranchCurrent = 1;
  int invertPower = 1;
  int drawEllipsesWhileMoving = 1;
  int tableTab = 1440;
  int tablePageWidth = 10080;
  int uniqueModels = 0;
  std::int16_t mruListSize = 10;
  int useCache = 0;
  std::string filterTitle;
  std::string filterCategory;
  std::string filterManufacturer;
  std::string filterKeyword;
  std::string font = "Arial";
  std::uint32_t tableColor = 0;
  std::string tableFont = "Courier New";
  std::int16_t tablePointSize = 100;
  std::uint32_t nodeNameColor = 0x0000FF;
  std::string nodeNameFont = "Arial";
  int nodeNamePointSize = 90;
  std::uint32_t nodeVoltageColor = 0;
  std::string nodeVoltageFont = "Arial";
  int nodeVoltagePointSize = 90;
  std::uint32_t branchCurrentColor = 0;
  std::string branchCurrentFont = "Arial";
  int branchCurrentPointSize = 90;
  std::uint32_t powerColor = 0;
  std::string powerFont = "Arial";
  int powerPointSize = 90;
  std::string freeTextFont = "Arial";
  std::int16_t freeTextPointSize = 120;
  std::string refNameFont = "Arial";
  std::int16_t refNamePointSize = 100;
  std::string valueFont = "Arial";
  std::int16_t valuePointSize = 90;
  std::string partStaticFont = "Arial";
  std::int16_t partStaticPointSize = 80;
  std::string devTitleFont = "Arial";
  std::int16_t devTitlePointSize = 100;
  std::uint32_t titleBoxColor = 0;
  std::string titleBoxFont = "Arial";
  std::int16_t titleBoxPointSize = 100;
  std::string manufacturerFile = "spiceDat.dat";
  std::string dataPath = "c:\\temp";
  std::string partsPath = "parts";
  std::string symbolPath = "symbols";
  std::string processPath = "processes";
  std::string modelPath = "models";
  int tableNumDigits = 3;
  int graphShowMarks = 1;
  int graphSelThickness = 3;
  int graphShowBorder = 1;
  int showSpice = 0;
  int probeDeep = 0;
  int probeWide = 0;
  int generateCurrents = 0;
  std::string graphFont = "Arial";
  int graphPointSize = 90;
  std::string graphTitleFont = "Arial";
  int graphTitlePointSize = 140;
  std::string graphLegendFont = "Arial";
  int graphLegendPointSize = 90;
  std::string graphAxisFont = "Arial";
  int graphAxisPointSize = 100;
  std::string graphAxisTitleFont = "Arial";
  int graphAxisTitlePointSize = 100;
  std::uint32_t graphTitleFontColor = 0x00FF00;
  std::uint32_t graphLegendFontColor = 0xFF0000;
  std::uint32_t graphAxisFontColor = 0x0000FF;
  std::uint32_t graphAxisTitleFontColor = 0x0000FF;
  std::uint32_t graphFreeFontColor = 0;
  std::string digitalTitleFont = "Arial";
  std::int16_t digitalTitlePointSize = 120;
  std::string digitalSignalFont = "Arial";
  std::int16_t digitalSignalPointSize = 90;
  std::string digitalValueFont = "Arial";
  std::int16_t digitalValuePointSize = 80;
  std::uint32_t digitalTitleColor = 0x00FF00;
  std::uint32_t digitalSignalColor = 0xFF0000;
  std::uint32_t digitalValueColor = 0xFF0000;

  // Derived at start-up, outside the table.
  std::string simData;
  // Set to 1 after the table is read; no operation of the control changes it.
  int simulationMode = 1;

  // The display fonts made by InitDisplayFonts, by FontKind, and whether they were made.
  std::array<FontRecord, kFontKindCount> fonts{};
  bool displayFontsCreated = false;
};

// How a row is held and written.
enum class SettingType : std::uint8_t {
  Int,         // decimal integer
  Flag,        // integer, nonzero held as 1
  Int16,       // cut to 16 bits
  Byte,        // the low byte
  Text,        // unchanged
  Face,        // a font's face name (written only once the fonts were made)
  Colour,      // key_R, key_G, key_B
  Hundredths,  // the profile's hundredths held as a real (value / 100)
  Zoom,        // a text held as a real, written "%.8f"
};

using SettingMember = std::variant<int ModuleSettings::*, std::int16_t ModuleSettings::*,
                                   std::uint8_t ModuleSettings::*, double ModuleSettings::*,
                                   std::uint32_t ModuleSettings::*, std::string ModuleSettings::*>;

// One profile key, in the order LoadSettings reads them.
struct SettingRow {
  const char* section;
  const char* key;
  SettingType type;
  // Integers, colours and hundredths; texts use textDefault.
  long long intDefault;
  const char* textDefault;
  SettingMember member;
  bool saved = true;
  // The key SaveSettings writes under, when it differs from the read one.
  const char* writeKey = nullptr;
  // Face rows: the display font whose face is written.
  FontKind font = FontKind::Count;
};

std::span<const SettingRow> SettingsTable();
const SettingRow* FindSetting(std::string_view key);

// A colour: key+"_R", key+"_G", key+"_B", each defaulting to that byte of the default and cut to
// its low byte.
std::uint32_t GetProfileColor(const platform::Settings& profile, std::string_view section,
                              std::string_view key, std::uint32_t fallback);
void WriteProfileColor(platform::Settings& profile, std::string_view section, std::string_view key,
                       std::uint32_t colour);

// Every row from the profile with the corrections above, then SimData from simDataFile; the
// database path defaults to defaultDatabasePath.
ModuleSettings LoadModuleSettings(const platform::Settings& profile,
                                  platform::Settings& simDataFile,
                                  const std::string& defaultDatabasePath);
void SaveModuleSettings(const ModuleSettings& settings, platform::Settings& profile);

// The folder SimData takes when the stored one is empty.
std::string DefaultSimDataFolder();

// Records the display fonts of every kind from the face and size settings, and marks them made.
void InitDisplayFonts(ModuleSettings& settings);

// The settings a circuit document copies at each reset.
ControlSettings ToControlSettings(const ModuleSettings& settings);

// A part-text font of the face and size (tenths of a point): character height in points,
// normal weight; the part drawing scales it to the document.
common::LogFont PartTextFont(const std::string& face, int tenthsOfAPoint);
// The fonts a circuit document takes at each reset.
common::DocumentFonts ToDocumentFonts(const ModuleSettings& settings);
// A document's font record as its part texts draw with it: the record's font (face, weight,
// width, style) with the character height of its point size when it has one.
common::LogFont DocumentTextFont(const common::DocumentFont& record);

}  // namespace skemora
