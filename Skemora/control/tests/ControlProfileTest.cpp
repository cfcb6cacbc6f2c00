/*
 * Checks how the module settings are read from a profile, corrected, and written back. Most tests
 * put raw values into a temporary ini file, load them through LoadModuleSettings and compare the
 * fields, then save and look at the file again. The settings table drives the round trip, so a new
 * row is tested without a new case. Two rules run through the tests: face names are saved only
 * after InitDisplayFonts, and the simulation data folder lives in a second file that a load may
 * write to.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/ControlProfile.h"

namespace {

using namespace skemora;
using platform::Settings;

// Profile and SimData file of one test, with TMPDIR set for its life.
class ControlProfileTest : public ::testing::Test {
 protected:
  // The trailing slash in the test value is deliberate: the default folder must come out without
  // it.
  void SetUp() override {
    dir_ = platform::testing::TempDir();
    // hadTmp_ records whether the variable existed at all, since an empty value and an unset one
    // must be restored differently.
    if (const char* old = std::getenv("TMPDIR")) oldTmp_ = old, hadTmp_ = true;
    setenv("TMPDIR", "/x/tmp/", 1);
  }
  void TearDown() override {
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  Settings Profile() const { return Settings(dir_ + "/skemora_test.ini"); }
  Settings SimFile() const { return Settings(dir_ + "/Zantrax4.ini"); }
  // Unlike a full start-up, this makes no display fonts, so a test that expects face names to be
  // saved calls InitDisplayFonts itself.
  ModuleSettings Load() {
    Settings profile = Profile();
    Settings sim = SimFile();
    return LoadModuleSettings(profile, sim, "/opt/zx/parts.mdb");
  }
  // Gives the raw text of the file, for checks on the exact spelling of keys and numbers that a
  // read through Settings would hide.
  std::string ProfileText() const {
    std::string text;
    platform::ReadWholeFile(Profile().path(), text);
    return text;
  }

  std::string dir_;
  std::string oldTmp_;
  bool hadTmp_ = false;
};

TEST_F(ControlProfileTest, AnEmptyProfileGivesTheDefaults) {
  const ModuleSettings s = Load();
  EXPECT_DOUBLE_EQ(s.zoomFactor, 0.125);
  EXPECT_EQ(s.gridSpacing, 96);
  EXPECT_EQ(s.gravityPixels, 5);
  EXPECT_EQ(s.autosavePeriod, 600000);
  EXPECT_EQ(s.refnameColor, 0x000080u);
  EXPECT_DOUBLE_EQ(s.paperWidthInches, 8.5);
  EXPECT_DOUBLE_EQ(s.paperHeightInches, 11.0);
  EXPECT_DOUBLE_EQ(s.titleBoxScale, 1.0);
  // With no stored path, the default database handed to LoadModuleSettings is used.
  EXPECT_EQ(s.databasePath, "/opt/zx/parts.mdb");
  EXPECT_EQ(s.currentStandard, "Conventional");
  EXPECT_EQ(s.tableFont, "Courier New");
  EXPECT_EQ(s.dataPath, "c:\\temp");
  EXPECT_EQ(s.graphTitlePointSize, 140);
  EXPECT_EQ(s.digitalValueColor, 0xFF0000u);
  EXPECT_EQ(s.useOle, 1);
  EXPECT_EQ(s.simulationMode, 1);
  EXPECT_FALSE(s.displayFontsCreated);
}

TEST_F(ControlProfileTest, StoredValuesAreCorrectedAsTheyAreRead) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
  };
  const Case cases[] = {
      {kGeneralSection, "Gridspacing", "0"},
      {kDisplaySection, "GRAPH POINT SIZE", "0"},
      {kDisplaySection, "GRAPH TITLE POINT SIZE", "1"},
      {kDisplaySection, "GRAPH LEGEND POINT SIZE", "1001"},
      {kDisplaySection, "GRAPH AXIS POINT SIZE", "1000"},
      {kDisplaySection, "GRAPH AXIS TITLE POINT SIZE", "2"},
      {kDisplaySection, "FREETEXT POINT SIZE", "0"},
      {kDisplaySection, "REFNAME POINT SIZE", "0"},
      {kDisplaySection, "TITLE BOX POINT SIZE", "0"},
      {kDisplaySection, "DEVTITLE FONT", ""},
      {kDisplaySection, "TITLE BOX FONT", ""},
      {kDisplaySection, "NODE NAME FONT", ""},
      {kGeneralSection, "PrinterPageWidth in Inches/100", "850"},
      {kGeneralSection, "Title Box Scale", "150"},
      {kGeneralSection, "Zoom Factor", "0.5"},
      {kGeneralSection, "Snap to grid", "7"},
      {kGeneralSection, "Printable Page Width", "70000"},
      {kGeneralSection, "UseOLE", "258"},
  };
  Settings profile = Profile();
  for (const Case& c : cases) profile.SetString(c.section, c.key, c.stored);
  const ModuleSettings s = Load();
  EXPECT_EQ(s.gridSpacing, 96);
  // Graph sizes from 2 to 1000 are kept and others become 100: 0, 1 and 1001 are replaced, while 2
  // and 1000 stand. The replacement is not always the default, as the graph title starts at 140
  // when its key is absent.
  EXPECT_EQ(s.graphPointSize, 100);
  EXPECT_EQ(s.graphTitlePointSize, 100);
  EXPECT_EQ(s.graphLegendPointSize, 100);
  EXPECT_EQ(s.graphAxisPointSize, 1000);
  EXPECT_EQ(s.graphAxisTitlePointSize, 2);
  EXPECT_EQ(s.freeTextPointSize, 120);
  EXPECT_EQ(s.refNamePointSize, 120);
  EXPECT_EQ(s.titleBoxPointSize, 100);
  EXPECT_EQ(s.devTitleFont, "Arial");
  EXPECT_EQ(s.titleBoxFont, "Arial");
  // The node name face is the exception among these three: an empty name is kept and not replaced
  // by Arial.
  EXPECT_EQ(s.nodeNameFont, "");
  EXPECT_DOUBLE_EQ(s.paperWidthInches, 8.5);
  EXPECT_DOUBLE_EQ(s.titleBoxScale, 1.5);
  EXPECT_DOUBLE_EQ(s.zoomFactor, 0.5);
  EXPECT_EQ(s.snapToGrid, 1);
  // The value is cut to 16 bits: 70000 - 65536 = 4464, which is also what the save writes.
  EXPECT_EQ(s.printablePageWidth, static_cast<std::int16_t>(70000));
  // Only the low byte is kept: 258 - 256 = 2.
  EXPECT_EQ(s.useOle, 2);

  SaveModuleSettings(s, profile);
  Settings back = Profile();
  // Paper width and title box scale are divided by 100 on reading and multiplied again on writing,
  // so 850 must return as 850 after being held as 8.5.
  EXPECT_EQ(back.GetString(kGeneralSection, "PrinterPageWidth in Inches/100"), "850");
  EXPECT_EQ(back.GetString(kGeneralSection, "Title Box Scale"), "150");
  EXPECT_EQ(back.GetString(kGeneralSection, "Printable Page Width"), "4464");
  EXPECT_EQ(back.GetString(kGeneralSection, "UseOLE"), "2");
}

TEST_F(ControlProfileTest, AColourMissingAByteTakesThatByteOfItsDefault) {
  Settings profile = Profile();
  profile.SetInt(kDisplaySection, "REFNAME COLOR_R", 0x11);
  profile.SetInt(kDisplaySection, "REFNAME COLOR_B", 0x33);
  profile.SetInt(kDisplaySection, "DEVTITLE COLOR_G", 0x1FF);  // only the low byte counts
  const ModuleSettings s = Load();
  // Blue is the high byte and red the low one. Red 0x11 and blue 0x33 are stored, and the missing
  // green comes from the default 0x000080, where it is 0.
  EXPECT_EQ(s.refnameColor, 0x330011u);
  EXPECT_EQ(s.devTitleColor, 0x80FF00u);
  EXPECT_EQ(GetProfileColor(profile, kDisplaySection, "NO SUCH COLOR", 0x123456), 0x123456u);
  WriteProfileColor(profile, kDisplaySection, "X", 0x0A0B0C);
  EXPECT_EQ(profile.GetInt(kDisplaySection, "X_R"), 0x0C);
  EXPECT_EQ(profile.GetInt(kDisplaySection, "X_G"), 0x0B);
  EXPECT_EQ(profile.GetInt(kDisplaySection, "X_B"), 0x0A);
}

TEST_F(ControlProfileTest, AnEmptySimDataIsTakenFromTheTemporaryFolderAndWrittenBack) {
  const ModuleSettings s = Load();
  EXPECT_EQ(s.simData, "/x/tmp");
  // Loading alone writes the folder found to the second file; no save has been called.
  EXPECT_EQ(SimFile().GetString(kGeneralSection, kSimDataKey), "/x/tmp");

  unsetenv("TMPDIR");
  EXPECT_EQ(DefaultSimDataFolder(), "/tmp");
  setenv("TMPDIR", "/", 1);
  // The root folder keeps its slash, since removing it would leave an empty path.
  EXPECT_EQ(DefaultSimDataFolder(), "/");
}

TEST_F(ControlProfileTest, AStoredSimDataStaysAsItIsAndIsNotWritten) {
  Settings sim = SimFile();
  sim.SetString(kGeneralSection, kSimDataKey, "  /data/sim/  ");
  std::string before;
  ASSERT_TRUE(platform::ReadWholeFile(sim.path(), before));
  const ModuleSettings s = Load();
  // The blanks around the stored path are dropped but its trailing slash stays, unlike in the
  // folder taken from TMPDIR.
  EXPECT_EQ(s.simData, "/data/sim/");
  std::string after;
  ASSERT_TRUE(platform::ReadWholeFile(sim.path(), after));
  // Comparing the whole text also catches a rewrite that would store the same path in another
  // form.
  EXPECT_EQ(after, before);
}

// A value of each row's type that differs from its default.
void Change(const SettingRow& row, ModuleSettings& s, int n) {
  // Each row holds a pointer to a member of its own type, so the visitor is compiled once per type
  // and picks its branch by that type.
  std::visit(
      [&](auto member) {
        using V = std::remove_reference_t<decltype(s.*member)>;
        // The values are chosen to survive saving unaltered. Zoom moves in steps of 1/256 =
        // 0.00390625, which fits its eight decimals exactly. Colours multiply 0x010203 by at most
        // 80, so the largest byte is 3 * 80 = 240 and nothing carries over. Other integers run
        // from 2 to 101, inside the range accepted for graph sizes.
        if constexpr (std::is_same_v<V, std::string>)
          s.*member = "value " + std::to_string(n);
        else if constexpr (std::is_same_v<V, double>)
          s.*member = row.type == SettingType::Zoom ? 0.25 + n / 256.0 : 3.0 + n;
        else if constexpr (std::is_same_v<V, std::uint32_t>)
          s.*member = 0x010203u * static_cast<std::uint32_t>(n % 80 + 1);
        else if (row.type == SettingType::Flag)
          s.*member = s.*member ? 0 : 1;
        else
          s.*member = static_cast<V>(n % 100 + 2);
      },
      row.member);
}

// Doubles are compared exactly too, which works because Change picks values that their written
// form can hold in full.
bool SameValue(const SettingRow& row, const ModuleSettings& a, const ModuleSettings& b) {
  return std::visit([&](auto member) { return a.*member == b.*member; }, row.member);
}

TEST_F(ControlProfileTest, EverySavedSettingReadsBackEqual) {
  ModuleSettings s = Load();
  int n = 0;
  // The running number gives neighbouring rows different values, so two number or text rows
  // sharing a key by mistake are likely to show up.
  for (const SettingRow& row : SettingsTable()) Change(row, s, ++n);
  // Must come after the changes and before the save: the font records take the changed faces, and
  // without them the face names would not be written.
  InitDisplayFonts(s);
  Settings profile = Profile();
  SaveModuleSettings(s, profile);

  const ModuleSettings back = Load();
  const ModuleSettings defaults;
  for (const SettingRow& row : SettingsTable()) {
    // Rows that are not saved were changed as well, so finding the default again proves that the
    // save left them out.
    if (row.saved)
      EXPECT_TRUE(SameValue(row, s, back)) << row.key;
    else
      EXPECT_TRUE(SameValue(row, defaults, back)) << row.key << " is not saved";
  }
}

TEST_F(ControlProfileTest, TheWrittenFormsOfZoomGridAndTheChosenNames) {
  ModuleSettings s = Load();
  Settings profile = Profile();
  SaveModuleSettings(s, profile);
  const std::string text = ProfileText();
  EXPECT_NE(text.find("Zoom Factor=0.12500000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("GridSpacing=96\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Default PCB=Default\n"), std::string::npos);
  EXPECT_NE(text.find("Use Hexadecimal=1\n"), std::string::npos);
  EXPECT_NE(text.find("TITLE BOX COLOR_R=0\n"), std::string::npos);
  EXPECT_NE(text.find("UseOLE=1\n"), std::string::npos);
  // The search is for plain substrings, so "Use Hex=" needs its equals sign; without it the
  // written "Use Hexadecimal" would match.
  for (const char* absent : {"SpicePath", "RUN_BATCH", "Use Hex=", "TITLE BOX TEXT", "PWD",
                             "Table NumDigits", "ShowSpice", "Probe Deep"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST_F(ControlProfileTest, FaceNamesAreWrittenOnlyOnceTheFontsWereMade) {
  Settings profile = Profile();
  profile.SetString(kDisplaySection, "FONT", "Times");
  profile.SetString(kDisplaySection, "NODE NAME FONT", "");
  ModuleSettings s = Load();
  // The fonts are not made yet, so this name stays in memory and the stored Times must survive the
  // save.
  s.font = "Helvetica";  // not made into a font in this run
  SaveModuleSettings(s, profile);
  EXPECT_EQ(Profile().GetString(kDisplaySection, "FONT"), "Times");

  InitDisplayFonts(s);
  EXPECT_EQ(s.fonts[static_cast<std::size_t>(FontKind::Standard)], (FontRecord{"Helvetica", 100}));
  EXPECT_EQ(s.fonts[static_cast<std::size_t>(FontKind::NodeName)], (FontRecord{"", 90}));
  EXPECT_EQ(s.fonts[static_cast<std::size_t>(FontKind::Table)], (FontRecord{"Courier New", 100}));
  SaveModuleSettings(s, profile);
  EXPECT_EQ(Profile().GetString(kDisplaySection, "FONT"), "Helvetica");
  // The fallback text tells an empty stored name from a key that is no longer there.
  EXPECT_EQ(Profile().GetString(kDisplaySection, "NODE NAME FONT", "missing"), "");
}

// A key may appear in two sections; only the pair of section and key must be unique.
TEST_F(ControlProfileTest, TheTableHoldsEveryKeyOnce) {
  const auto rows = SettingsTable();
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      EXPECT_FALSE(std::string(rows[i].key) == rows[j].key &&
                   std::string(rows[i].section) == rows[j].section)
          << rows[i].key;
  ASSERT_NE(FindSetting("gridspacing"), nullptr);
  // The look-up ignores case, and a row can be written under another spelling than the one it is
  // read by: "Gridspacing" is read, "GridSpacing" is written.
  EXPECT_STREQ(FindSetting("gridspacing")->writeKey, "GridSpacing");
  EXPECT_EQ(FindSetting("Zoom Factor")->type, SettingType::Zoom);
  EXPECT_STREQ(SettingsTable().front().key, "Current Standard");
  EXPECT_STREQ(SettingsTable().back().key, "DIGITAL VALUE COLOR");
}

// The values set here differ from the module defaults, such as 48 against 96 for the grid, so a
// field that was not copied would show.
TEST_F(ControlProfileTest, TheDocumentSettingsFollowTheModule) {
  ModuleSettings s;
  s.gridSpacing = 48;
  s.zoomFactor = 0.25;
  s.refnameColor = 0x123456;
  s.showPinVertex = 0;
  const ControlSettings c = ToControlSettings(s);
  EXPECT_EQ(c.gridSpacing, 48);
  EXPECT_DOUBLE_EQ(c.zoomFactor, 0.25);
  EXPECT_EQ(c.refnameColor, 0x123456u);
  EXPECT_EQ(c.showPinVertex, 0);
}

}  // namespace
