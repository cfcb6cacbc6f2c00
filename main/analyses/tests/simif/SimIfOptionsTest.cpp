/*
 * Checks the simulator option table and the two texts made from the option values: the .OPTIONS
 * line for the engine and the (OPTIONS block for saving. Each value has a given mark, and a value
 * without it appears in neither text. A new interface starts with initial texts, some of them
 * given; ReadOptionSettings puts the stored settings or defaults in their place, and
 * ClearOptionsGiven takes the marks away. Tests that need a known start therefore call one of
 * these first.
 */
#include <gtest/gtest.h>

#include "SimIfTestSupport.h"
#include "common/SimulatorOptions.h"
#include "platform/Settings.h"

namespace zantrax {
namespace {

using testing::HeldSimIF;

// Must be the section ReadOptionSettings reads; under another name the stored values would go
// unseen.
constexpr std::string_view kOptionsSection =
    "Software\\Tarnwick Software\\Zantrax5\\Settings\\Sim Options";

// The order of the settable options is fixed here because positions in it serve as indices. An
// option inserted in the middle would move the ones after it.
TEST(SimulatorOptionTable, SeventyEightEntriesOfWhichFortyNineAreSettableInTheirOrder) {
  const common::OptionDescriptor& table = common::SimulatorOptions();
  EXPECT_EQ(table.name, "options");
  EXPECT_EQ(table.description, "Task option selection");
  ASSERT_EQ(table.paramCount, 78);
  const auto settable = common::SettableOptions();
  ASSERT_EQ(settable.size(), 49u);
  EXPECT_EQ(settable[0]->keyword, "noopiter");
  EXPECT_EQ(settable[14]->keyword, "itl6");
  EXPECT_EQ(settable[15]->keyword, "srcsteps");
  // An id does not single out an option: srcsteps stands at 15 with id 36, yet FindOptionIndex(36)
  // gives 14, the place of itl6. Only the keyword tells the two apart.
  EXPECT_EQ(settable[15]->id, 36);
  EXPECT_EQ(settable[38]->keyword, "qv_daOutLow");
  EXPECT_EQ(settable[48]->keyword, "smooth_domain");
  EXPECT_EQ(settable[10]->typeFlags, 0x23004);
  EXPECT_EQ(common::SettableOptionDefaults()[37]->defaultText, "1e12");
  // The engine's statistics stand in the table but get no value.
  EXPECT_EQ(common::FindSettableOption("totiter"), -1);
  EXPECT_EQ(table.Defs()[40].keyword, "totiter");
}

TEST(SimulatorOptions, ANewProjectWithNothingStoredGivesTheThreeRegistryDefaults) {
  HeldSimIF simIF;
  simIF->ReadOptionSettings();
  // The space before the line end is part of the text, and the deck tests compare it too.
  EXPECT_EQ(simIF->GetOptionsLine(), ".OPTIONS  itl1 = 100  itl4 = 400  rshunt = 1T \r\n");
  EXPECT_EQ(simIF->GetDeckOptionsLine(), ".OPTIONS  itl1 = 100  itl4 = 400  rshunt = 1T \r\n");
  EXPECT_EQ(simIF->EngineOutputs().generateWideData, 1);
  EXPECT_EQ(simIF->EngineOutputs().generateDeepData, 0);
  EXPECT_EQ(simIF->EngineOutputs().generateCurrents, 0);
}

// A new line begins after four options. The deck form drops only the line end between the two
// parts, so the plus sign stays in the middle of the joined line.
TEST(SimulatorOptions, TheInitialTextsWriteFourOptionsThenAContinuationLine) {
  HeldSimIF simIF;
  EXPECT_EQ(simIF->GetOptionsLine(),
            ".OPTIONS  gmin = 1E-12  reltol = 1E-3  itl1 = 500  itl4 = 500 \r\n"
            "+  method = trap Max_slope = 1T  smooth_domain = 1f \r\n");
  // In a deck the continuation is joined and the line keeps its end.
  EXPECT_EQ(simIF->GetDeckOptionsLine(),
            ".OPTIONS  gmin = 1E-12  reltol = 1E-3  itl1 = 500  itl4 = 500 +  method = trap "
            "Max_slope = 1T  "
            "smooth_domain = 1f \r\n");
}

// qv_daOutLow is given but not written to the line. It still falls on the fifth place, where a
// line is opened, so a lone "+" is left and Max_slope opens the next one.
TEST(SimulatorOptions, ASkippedOptionAtTheFifthPlaceOpensALineOfItsOwn) {
  HeldSimIF simIF;
  simIF->ClearOptionsGiven();
  for (auto [k, t] : {std::pair{"gmin", "1p"},
                      {"reltol", "1m"},
                      {"abstol", "1p"},
                      {"vntol", "1u"},
                      {"qv_daOutLow", "0"},
                      {"Max_slope", "1T"}})
    ASSERT_TRUE(simIF->SetOption(k, t));
  EXPECT_EQ(
      simIF->GetOptionsLine(),
      ".OPTIONS  gmin = 1p  reltol = 1m  abstol = 1p  vntol = 1u \r\n+ \r\n+  Max_slope = 1T \r\n");
}

// gmin is given in the initial texts, so each of these texts has to take the mark away, not just
// fail to set it. A new interface for each text restores that start.
TEST(SimulatorOptions, NotGivenTextsLeaveTheOptionOut) {
  for (const char* text : {"x", "unspecified", "", "X", "UNSPECIFIED"}) {
    HeldSimIF simIF;
    ASSERT_TRUE(simIF->SetOption("gmin", text));
    EXPECT_FALSE(simIF->FindOption("gmin")->m_given) << text;
    EXPECT_EQ(simIF->GetOptionsLine().find("gmin"), std::string::npos) << text;
    EXPECT_EQ(simIF->GetOptionsText().find("gmin"), std::string::npos) << text;
  }
}

TEST(SimulatorOptions, KeywordsMatchInAnyCaseAndUnknownOnesChangeNothing) {
  HeldSimIF simIF;
  ASSERT_TRUE(simIF->SetOption("ABSTOL", "2p"));
  EXPECT_TRUE(simIF->FindOption("abstol")->m_given);
  EXPECT_DOUBLE_EQ(simIF->FindOption("AbsTol")->GetDouble(), 2e-12);
  EXPECT_EQ(CSimIF::GetOptionDefaultText("VNTOL"), "1uV");
  // The text taken before the refused calls is compared afterwards, which shows that a failed
  // SetOption leaves the saved options as they were.
  const CString before = simIF->GetOptionsText();
  EXPECT_FALSE(simIF->SetOption("nosuch", "1"));
  // The keyword is in the table, but it is no settable option, so it is refused just like an
  // unknown one.
  EXPECT_FALSE(simIF->SetOption("totiter", "1"));
  EXPECT_EQ(simIF->FindOption("nosuch"), nullptr);
  EXPECT_EQ(CSimIF::GetOptionDefaultText("totiter"), "");
  EXPECT_EQ(simIF->GetOptionsText(), before);
  EXPECT_EQ(simIF->FindOptionIndex(36), 14);
  EXPECT_EQ(simIF->FindOptionIndex(999), -1);
}

// Only the first letter decides, in either case, so "no" and "0" both mean true. An empty text
// gives a true flag here, whereas for a number such as gmin it means not given.
TEST(SimulatorOptions, FlagOptionsAreFalseOnlyForTextsBeginningWithF) {
  const struct {
    const char* text;
    bool value;
  } cases[] = {{"", true},   {"false", false}, {"F", false},
               {"no", true}, {"true", true},   {"0", true}};
  for (const auto& c : cases) {
    HeldSimIF simIF;
    ASSERT_TRUE(simIF->SetOption("noopiter", c.text));
    const CValue* v = simIF->FindOption("noopiter");
    EXPECT_TRUE(v->m_given) << c.text;
    EXPECT_EQ(v->GetFlag(), c.value) << c.text;
  }
}

// The block has to keep the false flag, or reading it back would lose the choice. The engine line
// leaves it out, and writes a true flag as "= true" whatever text was set, here "yes".
TEST(SimulatorOptions, AGivenFalseFlagStaysInTheBlockAndStaysOffTheLine) {
  HeldSimIF simIF;
  simIF->ClearOptionsGiven();
  simIF->SetOption("noopiter", "false");
  simIF->SetOption("oldlimit", "yes");
  EXPECT_EQ(simIF->GetOptionsLine(), ".OPTIONS  oldlimit = true\r\n");
  const CString block = simIF->GetOptionsText();
  EXPECT_EQ(block.rfind("(OPTIONS (prop \"noopiter\" ", 0), 0u) << block;
  EXPECT_NE(block.find("(prop \"oldlimit\" "), std::string::npos);
  EXPECT_EQ(block.substr(block.size() - 3), ")\r\n");
}

// These values go to the schematic controls instead, through calls such as SetDAoutHigh before a
// run.
TEST(SimulatorOptions, ConverterOptionsAreStoredButNeverSentToTheEngine) {
  HeldSimIF simIF;
  const CString block = simIF->GetOptionsText();
  const CString line = simIF->GetOptionsLine();
  for (const char* keyword : {"qv_daOutLow", "qv_daOutHigh", "qv_daOutX", "qv_adInLow",
                              "qv_adInHigh", "qv_daTLH", "qv_daTHL", "qv_adTLH", "qv_adTHL"}) {
    EXPECT_NE(block.find("\"" + std::string(keyword) + "\""), std::string::npos) << keyword;
    EXPECT_EQ(line.find(keyword), std::string::npos) << keyword;
  }
  EXPECT_EQ(line.find("qv_"), std::string::npos);
}

TEST(SimulatorOptions, NoOptionGivenGivesOneLineEndInBothPlaces) {
  HeldSimIF simIF;
  simIF->ClearOptionsGiven();
  EXPECT_EQ(simIF->GetOptionsText(), "\r\n");
  EXPECT_EQ(simIF->GetOptionsLine(), "\r\n");
  // A deck then carries no options line at all.
  EXPECT_EQ(simIF->GetDeckOptionsLine(), "");
}

// Stored values must be in place before ReadOptionSettings is called. srcsteps and itl6 get
// different numbers, 7 and 9, so a mix-up between these two neighbours would show.
TEST(SimulatorOptions, StoredValuesReachTheOptionOfTheirKeyword) {
  platform::Settings registry = platform::Settings::Registry();
  ASSERT_TRUE(registry.SetString(kOptionsSection, "srcsteps", "7"));
  ASSERT_TRUE(registry.SetString(kOptionsSection, "itl6", "9"));
  ASSERT_TRUE(registry.SetString(kOptionsSection, "reltol", "1e-4"));
  ASSERT_TRUE(registry.SetBool(kOptionsSection, "Generate All Currents", true));
  HeldSimIF simIF;
  simIF->ReadOptionSettings();
  EXPECT_EQ(simIF->FindOption("srcsteps")->GetInteger(), 7);
  EXPECT_TRUE(simIF->FindOption("srcsteps")->m_given);
  EXPECT_EQ(simIF->FindOption("itl6")->GetInteger(), 9);
  EXPECT_TRUE(simIF->FindOption("itl6")->m_given);
  EXPECT_DOUBLE_EQ(simIF->FindOption("reltol")->GetDouble(), 1e-4);
  EXPECT_EQ(simIF->EngineOutputs().generateCurrents, 1);
  EXPECT_TRUE(simIF->GetGenerateCurrents());
  // Takes the stored values away again, as the test for a new project relies on nothing being
  // stored.
  registry.RemoveSection(kOptionsSection);
}

}  // namespace
}  // namespace zantrax

namespace zantrax {
namespace {

// The value is written into the existing option object, so pointers to it stay good. Its two
// indices tie it to its place and must survive, although the value handed in brings its own.
TEST(SimulatorOptions, ADistributionFindsAndSetsItsOptionByKeywordKeepingTheOptionsIndices) {
  testing::HeldSimIF simIF;
  TParameterDistribution d;
  d.paramName = "TEMP";
  CValue* temp = simIF->FindOptionForDistribution(d);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp, simIF->FindOption("temp"));
  const int paramIndex = temp->m_paramIndex;
  const std::int16_t arrayIndex = temp->m_arrayIndex;

  CValue fifty("50", kTypeReal, 7);
  // An index of its own on the incoming value lets the checks below notice if the whole object
  // were copied over the option.
  fifty.m_arrayIndex = 3;
  simIF->SetOptionFromDistribution(d, fifty);
  EXPECT_EQ(simIF->FindOption("temp"), temp) << "the option stays in its place";
  EXPECT_DOUBLE_EQ(temp->GetDouble(), 50.0);
  EXPECT_TRUE(temp->m_given);
  EXPECT_EQ(temp->m_paramIndex, paramIndex);
  EXPECT_EQ(temp->m_arrayIndex, arrayIndex);

  d.paramName = "acct";  // stands in the table, but no value is kept for it
  EXPECT_EQ(simIF->FindOptionForDistribution(d), nullptr);
  // With no option to set, the call has nothing to change; the test only needs it to return
  // normally.
  simIF->SetOptionFromDistribution(d, fifty);
}

}  // namespace
}  // namespace zantrax
