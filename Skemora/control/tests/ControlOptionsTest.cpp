// The control's side of the Options command: its settings shown in the record and stored back,
// then written to a real profile file and read from it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/ControlOptions.h"

namespace {

using namespace skemora;
using platform::Settings;

// Holds no loaded settings between steps: Load and Ok each open the profile again, so a value
// passes from one step to the next only through the file, as it would between two runs.
class ControlOptionsTest : public ::testing::Test {
 protected:
  Settings Profile() const { return Settings(dir_ + "/skemora_test.ini"); }
  // The fonts are made here because a save writes face names only after InitDisplayFonts has run;
  // without it the font checks below would find no stored face.
  ModuleSettings Load() {
    Settings profile = Profile();
    Settings sim(dir_ + "/Zantrax4.ini");
    ModuleSettings s = LoadModuleSettings(profile, sim, "/opt/zx/parts.mdb");
    InitDisplayFonts(s);
    return s;
  }
  // Loads the record, lets the edit change it, stores it and writes the profile.
  ModuleSettings Ok(ModuleSettings s, const std::function<void(OptionsRecord&)>& edit) {
    OptionsRecord record;
    LoadOptionSettings(s, record);
    // StoreOptionSettings takes the record both as it was shown and as it was left, so the copy
    // must be made before the edit runs. This is how an untouched field can keep a stored value
    // the dialog cannot express.
    const OptionsRecord before = record;
    edit(record);
    StoreOptionSettings(s, record, before);
    Settings profile = Profile();
    SaveModuleSettings(s, profile);
    return s;
  }
  // A missing key reads as -999, which no check here expects, so a key that was never written
  // cannot pass for a stored 0.
  long long Stored(const char* section, const char* key) const {
    return Profile().GetInt(section, key, -999);
  }

  std::string dir_ = platform::testing::TempDir();
};

TEST_F(ControlOptionsTest, EachDisplayCheckReachesItsProfileKey) {
  struct Case {
    OptionsFlag flag;
    const char* section;
    const char* key;
    // The value the record shows while the profile has no such key.
    int fallback;
  };
  const Case cases[] = {
      {OptionsFlag::ShowTitles, "Zantrax4", "Show Titles", 1},
      {OptionsFlag::ShowDevTitles, "Zantrax4", "Show Device Names", 0},
      {OptionsFlag::ShowPartValues, "Zantrax4", "Show Part Values", 1},
      {OptionsFlag::ShowPartText, "Zantrax4", "Show Part Text", 1},
      {OptionsFlag::ShowPinNames, "Zantrax4", "Show Pin Names", 0},
      {OptionsFlag::ShowPadNames, "Zantrax4", "Show Pad Names", 0},
      {OptionsFlag::ShowPinVertex, "Zantrax4", "Show Pin Vertex", 1},
      {OptionsFlag::UseXForNoModelPins, "Zantrax4", "m_use_x_for_noModelPins", 1},
      {OptionsFlag::DrawEllipses, "Zantrax4", "Draw Ellipses While Moving", 1},
      {OptionsFlag::ColorWires, "VARNHOLT", "UseWireColoring", 1},
      {OptionsFlag::ShowGrid, "Zantrax4", "Show Grid", 1},
      {OptionsFlag::ShowBorder, "Zantrax4", "Show Border", 1},
      {OptionsFlag::ShowPageBoundaries, "Zantrax4", "Show Page Boundaries", 1},
      {OptionsFlag::ShowTitleBox, "Zantrax4", "Show Title Box", 1},
      {OptionsFlag::ShowNodeNames, "Zantrax4", "Show Node Numbers", 0},
      {OptionsFlag::InvertNodeName, "Zantrax4", "Invert NodeName", 0},
      {OptionsFlag::InvertNodeVoltage, "Zantrax4", "Invert NodeVoltage", 1},
      {OptionsFlag::InvertBranchCurrent, "Zantrax4", "Invert BranchCurrent", 1},
      {OptionsFlag::InvertPower, "Zantrax4", "Invert Power", 1},
  };
  // A flag added to OptionsFlag without a row here fails at this line. Only the count is compared,
  // so a row entered twice would hide a missing one.
  ASSERT_EQ(std::size(cases), kOptionsFlagCount);
  for (const Case& c : cases) {
    // The save in the previous round wrote the other settings too, so the file is removed to test
    // the default of an absent key. On the first round there may be no file, which remove accepts.
    std::filesystem::remove(Profile().path());
    OptionsRecord shown;
    LoadOptionSettings(Load(), shown);
    EXPECT_EQ(shown.Flag(c.flag), c.fallback) << c.key;
    // One minus the flag swaps 0 and 1, so the stored value must differ from the default and
    // cannot be mistaken for it.
    Ok(Load(), [&](OptionsRecord& r) { r.Flag(c.flag) = 1 - r.Flag(c.flag); });
    EXPECT_EQ(Stored(c.section, c.key), 1 - c.fallback) << c.key;
    // Read back, the record shows the new value.
    LoadOptionSettings(Load(), shown);
    EXPECT_EQ(shown.Flag(c.flag), 1 - c.fallback) << c.key;
  }
}

TEST_F(ControlOptionsTest, ThePrintPageShowsTheDriversValuesAndStoresItsOwn) {
  OptionsRecord r;
  LoadOptionSettings(Load(), r);
  // The unprintable margins show three decimals and are kept in thousandths of an inch: the stored
  // 250 checked below is shown as 0.250.
  EXPECT_EQ(r.noPrintMargins, (std::array<std::string, 4>{"0.250", "0.250", "0.250", "0.250"}));
  EXPECT_EQ(r.pageWidth, "8.50");
  EXPECT_EQ(r.pageHeight, "11.00");
  EXPECT_EQ(r.resolutionX, "600");
  EXPECT_EQ(r.pageMargins[0], "0.50");
  EXPECT_EQ(r.printScale, 100);

  Ok(Load(), [](OptionsRecord& e) {
    // The order is top, left, bottom, right, stored in hundredths of an inch. 0.755 becomes 75, so
    // further digits are cut and not rounded; 0.29 must still give 29, although 0.29 * 100 in
    // double arithmetic falls just below it. Text that is no number gives 0.
    e.pageMargins = {"0.755", "0.29", "abc", "1.5"};
    e.printScale = 1000;
    // This field is for show only: the edit to 9 must leave the stored top value at 250.
    e.noPrintMargins[0] = "9";
  });
  EXPECT_EQ(Stored("Zantrax4", "Print Top Margin"), 75);
  EXPECT_EQ(Stored("Zantrax4", "Print Left Margin"), 29);
  EXPECT_EQ(Stored("Zantrax4", "Print Bottom Margin"), 0);
  EXPECT_EQ(Stored("Zantrax4", "Print Right Margin"), 150);
  // The print scale is what goes under this key; the resolution shown in resolutionX is a
  // different value.
  EXPECT_EQ(Stored("Zantrax4", "Printout Resolution"), 1000);
  EXPECT_EQ(Stored("Zantrax4", "m_noPrintRectInch.top"), 250);
  LoadOptionSettings(Load(), r);
  EXPECT_EQ(r.pageMargins[0], "0.75");
}

TEST_F(ControlOptionsTest, TheGeneralPagesConversions) {
  Profile().SetString("Zantrax4", "Current Standard", "electron");
  Profile().SetInt("Zantrax4", "Show Active Project Only", 5);
  Profile().SetInt("Zantrax4", "Autosave Period", 90000);
  // The record shows grid spacing as a divisor of 96: 96 / 48 = 2 here, and the 3 entered later is
  // stored as 96 / 3 = 32.
  Profile().SetInt("Zantrax4", "GridSpacing", 48);
  OptionsRecord r;
  LoadOptionSettings(Load(), r);
  EXPECT_EQ(r.currentConvention, 1);
  // projectWindows is the inverse of the stored setting, and any nonzero value counts as set, so 5
  // is shown as 0.
  EXPECT_EQ(r.projectWindows, 0);
  // The period is stored in milliseconds and shown in whole minutes: 90000 / 60000 gives 1, which
  // an OK writes back as 60000.
  EXPECT_EQ(r.autosaveMinutes, 1);
  EXPECT_EQ(r.gridResolution, "2");
  EXPECT_EQ(r.pcbLanguage, "Default");

  // Unchanged: the project-window setting keeps its odd value; the convention is respelled and
  // the period cut to whole minutes.
  Ok(Load(), [](OptionsRecord&) {});
  EXPECT_EQ(Stored("Zantrax4", "Show Active Project Only"), 5);
  EXPECT_EQ(Profile().GetString("Zantrax4", "Current Standard", ""), "Electron");
  EXPECT_EQ(Stored("Zantrax4", "Autosave Period"), 60000);

  Ok(Load(), [](OptionsRecord& e) {
    e.projectWindows = 1;
    e.currentConvention = 0;
    e.gridResolution = "3";
    e.gravityPixels = 7;
    e.uniqueModels = 1;
    e.perpendicularWires = 0;
  });
  EXPECT_EQ(Stored("Zantrax4", "Show Active Project Only"), 0);
  EXPECT_EQ(Profile().GetString("Zantrax4", "Current Standard", ""), "Conventional");
  EXPECT_EQ(Stored("Zantrax4", "GridSpacing"), 32);
  EXPECT_EQ(Stored("Zantrax4", "Gravity Pixels"), 7);
  EXPECT_EQ(Stored("VARNHOLT", "UniqueModels"), 1);
  EXPECT_EQ(Stored("Zantrax4", "Use Perp Lines"), 0);
  // A real change from 1 to 0 stores a plain 1; the earlier 5 survived only because the field had
  // not been changed.
  Ok(Load(), [](OptionsRecord& e) { e.projectWindows = 0; });
  EXPECT_EQ(Stored("Zantrax4", "Show Active Project Only"), 1);
}

TEST_F(ControlOptionsTest, FontSizesAreStoredOnlyWhenChosenAndFacesAndColoursAlways) {
  Profile().SetInt("VARNHOLT", "VALUE POINT SIZE", 110);
  Profile().SetInt("VARNHOLT", "NODE VOLTAGE POINT SIZE", 70);
  // An OK with no edits must keep both stored sizes, while the face and colour of the value font
  // are written even though the profile had neither.
  Ok(Load(), [](OptionsRecord&) {});
  EXPECT_EQ(Stored("VARNHOLT", "VALUE POINT SIZE"), 110);
  EXPECT_EQ(Stored("VARNHOLT", "NODE VOLTAGE POINT SIZE"), 70);
  EXPECT_EQ(Stored("VARNHOLT", "REFNAME POINT SIZE"), 100);
  EXPECT_EQ(Profile().GetString("VARNHOLT", "VALUE FONT", ""), "Arial");
  EXPECT_EQ(Stored("VARNHOLT", "VALUE COLOR_G"), 0x80);

  const ModuleSettings after = Ok(Load(), [](OptionsRecord& e) {
    OptionsFont& value = e.Font(OptionsFontKind::Value);
    value.pointSize = 140;
    value.font.SetFaceName("Times");
    // Colours hold red in the low byte, so 0x0000FF is pure red and is stored as R = 0xFF with G
    // and B at 0.
    value.color = 0x0000FF;
    e.Font(OptionsFontKind::Power).pointSize = 120;
    e.Colour(OptionsColour::Segment) = 0x0000FF;
    e.Colour(OptionsColour::LogicUnknown) = 0x010203;
    e.Colour(OptionsColour::LogicConflict) = 0x040506;
  });
  EXPECT_EQ(Stored("VARNHOLT", "VALUE POINT SIZE"), 140);
  EXPECT_EQ(Profile().GetString("VARNHOLT", "VALUE FONT", ""), "Times");
  EXPECT_EQ(Stored("VARNHOLT", "VALUE COLOR_R"), 0xFF);
  EXPECT_EQ(Stored("VARNHOLT", "POWER POINT SIZE"), 120);
  // The segment colour goes to the general section, unlike the font colours, which share a section
  // with the point sizes.
  EXPECT_EQ(Stored("Zantrax4", "SEGMENT_R"), 0xFF);
  EXPECT_EQ(Stored("Zantrax4", "SEGMENT_B"), 0);
  // The logic unknown and conflict colours are the control's, not the profile's.
  EXPECT_EQ(after.undefinedLogicColor, 0x010203u);
  // Checked on the settings Ok returned, because the profile holds no copy of this colour to read
  // back.
  EXPECT_EQ(after.otherLogicColor, 0x040506u);
  // Read again, they are back at their defaults.
  EXPECT_EQ(Load().undefinedLogicColor, ModuleSettings().undefinedLogicColor);
  EXPECT_EQ(Load().otherLogicColor, ModuleSettings().otherLogicColor);
}

}  // namespace
