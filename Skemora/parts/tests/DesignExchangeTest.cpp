// The design exchange texts and part operations: key-value texts, the imported pin map, the
// value line, the device text split, the text helpers of the pin map queries and the script
// quoting, and the package offered for a part (through the parts library's seam).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PartTestSupport.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPartPackage.h"
#include "skemora/DesignExchangeText.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Keys come back in lower case, in text order and with repeats, while the map holds one value per
// key and the last one wins. An apostrophe comments out the rest of its line. So the two lines
// give the keys r1, r2, r1, and the c of the second line replaces "a b".
TEST(DesignExchangeTextTest, KeyValueTexts) {
  std::vector<std::string> keys;
  std::map<std::string, std::string> values;
  ParseAttributeText(R"(  R1 "a b" r2 b ' a comment
 R1 c)",
                     keys, values);
  EXPECT_EQ(keys, (std::vector<std::string>{"r1", "r2", "r1"}));
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"r1", "c"}, {"r2", "b"}}));

  // Both containers are emptied by hand, so this result does not depend on what the parser does
  // with entries already in them.
  keys.clear();
  values.clear();
  ParseAttributeText(R"(R1 "a b" r2 b)", keys, values);
  EXPECT_EQ(keys, (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(values["r1"], "a b");

  std::vector<std::string> first, second;
  // Pin pairs keep their letter case, unlike the keys above, and here a semicolon starts the
  // comment. A quoted word may hold a space, and one whose closing quote is missing runs to the
  // end of the text.
  ParsePinPairs(R"(A1 OUT ; note
 Pin2 "IN X" k "open)",
                first, second);
  EXPECT_EQ(first, (std::vector<std::string>{"A1", "Pin2", "k"}));
  EXPECT_EQ(second, (std::vector<std::string>{"OUT", "IN X", "open"}));
}

TEST(DesignExchangeTextTest, SmallTextOperations) {
  // A count of zero or below gives an empty text, not an error.
  EXPECT_EQ(RepeatText("ab", 3), "ababab");
  EXPECT_EQ(RepeatText("ab", 0), "");
  EXPECT_EQ(RepeatText("ab", -2), "");
  // Blanks and quotes go from the ends only: a lone quote leaves nothing, and the one inside
  // DIL'14 stays.
  EXPECT_EQ(StripQuotes(" 'DIL14' "), "DIL14");
  EXPECT_EQ(StripQuotes("'"), "");
  EXPECT_EQ(StripQuotes(""), "");
  EXPECT_EQ(StripQuotes("DIL'14"), "DIL'14");

  struct Split {
    const char* text;
    std::optional<DeviceTextParts> parts;
  };
  // The library is the field after the first separator, in upper case with .LBR added; the group
  // is the field after the next one. So x:rcl:R-US gives RCL.LBR and R-US, x;ref has no group, and
  // a text without separators gives no result.
  const Split splits[] = {{"x:rcl:R-US", DeviceTextParts{"RCL.LBR", "R-US"}},
                          {"x;ref", DeviceTextParts{"REF.LBR", std::nullopt}},
                          {"Eagle:74xx:A", DeviceTextParts{"74XX.LBR", "A"}},
                          {"plain", std::nullopt}};
  for (const Split& s : splits) {
    const std::optional<DeviceTextParts> got = SplitEagleDeviceText(s.text);
    ASSERT_EQ(got.has_value(), s.parts.has_value()) << s.text;
    if (!got) continue;
    EXPECT_EQ(got->library, s.parts->library) << s.text;
    EXPECT_EQ(got->group, s.parts->group) << s.text;
  }

  // ScriptWord quotes a text only where a character such as a semicolon, a quote or a line break
  // calls for it, and doubles an inner apostrophe. ScriptQuoted below quotes a plain word too.
  const std::pair<const char*, const char*> words[] = {
      {"1k", "1k"},       {"1k;DELETE", "'1k;DELETE'"},   {"U'1", "'U''1'"},
      {"a\"b", "'a\"b'"}, {"two\nlines", "'two\nlines'"}, {"", ""}};
  for (const auto& [text, written] : words) EXPECT_EQ(ScriptWord(text), written) << text;
  EXPECT_EQ(ScriptQuoted("R1"), "'R1'");
  EXPECT_EQ(ScriptQuoted("it's"), "'it''s'");
}

class DesignExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().Clear();
    testing::AddSymbol(doc, "SYM", {"a", "b", "c"});
  }
  void TearDown() override { Messages().Clear(); }
  CCktDoc doc;
};

TEST_F(DesignExchangeTest, TheImportedPinMapGivesPartPinsTheirModelPins) {
  struct Case {
    const char* map;
    int pin;  // the part pin that changes, -1 none
    int modelIndex;
    const char* modelName;
  };
  // Model pins a, b, c, OUT (index 3); part pins a, b, c.
  const Case cases[] = {{" 3 OUT ", 2, 3, "OUT"},
                        {"b out", 1, 3, "out"},
                        {"3 NOWHERE", -1, 0, ""},
                        {"4 OUT", -1, 0, ""},
                        {"0 OUT", -1, 0, ""}};
  for (const Case& c : cases) {
    CCktDoc d;
    testing::AddSymbol(d, "SYM", {"a", "b", "c"});
    CBehavior* behavior = testing::DeviceBehavior("DIODE");
    CPart* part =
        testing::PlaceNamedPart(d, new CPart(&d), "U1", "SYM", {0, 0}, behavior, {"a", "b", "c"});
    // OUT joins the model after the part is placed, so it has a model index but no part pin of its
    // own.
    parttest::AddModelPin(*behavior, "OUT", "OUT");
    std::vector<std::pair<int, std::string>> before;
    for (int i = 0; i < 3; ++i) {
      const CMiniPartPin* pin = part->GetPartPins().GetElement(i);
      before.emplace_back(pin->m_modelPinIndex, pin->m_modelPinName);
    }
    part->m_cadstarPinMap = c.map;
    part->ApplyModelPinMap();
    // The stored map is trimmed even when it matches nothing.
    EXPECT_EQ(part->m_cadstarPinMap, std::string(platform::Trim(c.map)));
    for (int i = 0; i < 3; ++i) {
      const CMiniPartPin* pin = part->GetPartPins().GetElement(i);
      // The left word is a part pin's one-based number or its name, so 3 reaches index 2 and b
      // index 1. The model pin is matched without regard to case, yet its name is kept as the map
      // spells it, hence out. With -1 all three pins must equal their earlier state.
      if (i == c.pin) {
        EXPECT_EQ(pin->m_modelPinIndex, c.modelIndex) << c.map;
        EXPECT_EQ(pin->m_modelPinName, c.modelName) << c.map;
      } else {
        EXPECT_EQ(std::make_pair(pin->m_modelPinIndex, pin->m_modelPinName), before[i])
            << c.map << " pin " << i;
      }
    }
  }
}

TEST_F(DesignExchangeTest, TheValueLineOfResistorsCapacitorsAndInductors) {
  struct Case {
    const char* type;
    const char* parameter;
    const char* name;
    const char* value;
    std::string line;
  };
  // A blank in the part name becomes an underscore, and a value with a semicolon is quoted so that
  // it cannot end the line early. Without a given value there is no line.
  const Case cases[] = {
      {"CAPACITOR", "capacitance", "C4", "10n", "Value Dummy_C4 10n;\n"},
      {"RESISTOR", "resistance", "R 7", "1k;DELETE", "Value Dummy_R_7 '1k;DELETE';\n"},
      {"INDUCTOR", "inductance", "L1", "", ""},
      {"DIODE", "", "D1", "", ""},
  };
  for (const Case& c : cases) {
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), c.name, "SYM", {0, 0},
                                          testing::DeviceBehavior(c.type), {"a", "b"});
    if (*c.value) part->SetParamValue(c.parameter, c.value);
    EXPECT_EQ(part->GetValueLine(), c.line) << c.name;
  }
}

TEST_F(DesignExchangeTest, APackageOfTheSameNameOrPinCountIsNotOffered) {
  int asked = 0;
  // The stub counts lookups and gives DIL16 16 pins and other names 14, against the 14 of the
  // part's own package.
  Parts().eaglePackage = [&](const std::string& name) -> CElementInList* {
    ++asked;
    auto* package = new CPackage;
    package->m_name = name;
    package->m_nPins = name == "DIL16" ? 16 : 14;
    return package;
  };
  auto* instance = new CPartPackage;
  instance->SetTitle("U1");
  auto* own = new CPackage;
  own->m_name = "DIP14";
  own->m_nPins = 14;
  instance->SetFootprint(own);
  doc.AddDevice(instance);
  CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), "U1", "SYM", {0, 0},
                                        testing::DeviceBehavior("DIODE"), {"a"});
  part->m_parttitle = "7400";
  part->m_packagename = "DIP14";
  instance->AddPart(*part, -1);

  // The name equals DIP14 apart from case, so the library is not even asked.
  part->AskEaglePackage("dip14");
  EXPECT_EQ(asked, 0);
  // DIL16 is looked up, but its 16 pins do not fit the 14 in use, so it is dropped without a
  // question.
  part->AskEaglePackage("DIL16");
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(instance->GetPackage(), own);

  // DIL14 has another name and the same pin count, so the user is asked once. Yes replaces the
  // instance's package and the part's package name together.
  Messages().Script({platform::Answer::Yes});
  part->AskEaglePackage("DIL14");
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_NE(instance->GetPackage(), own);
  EXPECT_EQ(instance->GetPackage()->GetName(), "DIL14");
  EXPECT_EQ(part->m_packagename, "DIL14");

  // A part without instance asks nothing.
  CPart* loose = testing::PlaceNamedPart(doc, new CPart(&doc), "U2", "SYM", {0, 0},
                                         testing::DeviceBehavior("DIODE"), {"a"});
  loose->AskEaglePackage("DIL14");
  EXPECT_EQ(asked, 2);
  // The stub refers to the local asked, so it must be gone before this test returns.
  Parts().eaglePackage = nullptr;
}

}  // namespace
}  // namespace skemora
