// The common properties of the behaviour blocks: exact texts, the value array over the device
// descriptor, and texts read back by the program's own project text reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "zantrax/behaviors/DeviceRecords.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/behaviors/behavior.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/ModelRecords.h"

namespace zxtest {
namespace {

using zantrax::CBehavior;
using zantrax::CBehPin;

// What the project text reader builds of a primitive behaviour block around the text; null
// when it builds none.
std::unique_ptr<zantrax::BehaviorRecord> ReadBack(const std::string& common) {
  zantrax::CParseTree tree;
  tree.ReadText("(PrimitiveBehavior " + common + ")\n");
  zantrax::CParseElement* head = tree.Head();
  if (!head || tree.IsMalformed()) return nullptr;
  zantrax::CElementInList* built = head->Build(nullptr);
  auto* record = dynamic_cast<zantrax::BehaviorRecord*>(built);
  if (!record) {
    // Something other than a behaviour record, or nothing, was built. It is dropped together with
    // the element that built it, so this way out leaves nothing behind.
    zantrax::CParseElement::DropBuilt(head, built);
    return nullptr;
  }
  return std::unique_ptr<zantrax::BehaviorRecord>(record);
}

// The pin gets no number and stays active as constructed; tests that need an inactive pin clear
// the flag themselves.
CBehPin* NewPin(const char* name, const char* alias, int ordinal) {
  auto* pin = new CBehPin(name, -1, 0, ordinal);
  pin->m_alias = alias;
  return pin;
}

TEST(BehaviorText, TheCommonPropertiesOfAResistorExactly) {
  CBehavior b;
  b.m_deviceType = 4;
  b.m_title = "r";
  CBehPin* pin = NewPin("R+", "R+", 0);
  pin->m_class = 1;
  b.PutPin(0, pin);
  b.m_modelAvailable = true;
  // The text is compared as a whole, so the runs of two and three blanks and the missing blank
  // after DeviceType are part of what is fixed here. A flag appears only when true: modelAvailable
  // was set above, and PasswordProtected is true in a new behaviour.
  EXPECT_EQ(b.WriteCommonText(),
            "(prop DeviceType \"RESISTOR\")(prop title \"r\") (prop refname \"\") (prop refroot "
            "\"\")   (prop originalTitle \"\")  (prop category \"\") (prop description \"\") "
            "(prop manufacturer \"\") (modelpin(prop name \"R+\") (prop ordinal 0) (prop "
            "symbolPin \"R+\") (prop active 1)(prop bitNumber -1) (prop pinclass 1) (prop "
            "direction 3))\n (prop modelAvailable true) (prop PasswordProtected true)");
}

TEST(BehaviorText, OptionalPropertiesComeInTheirPlaceAndOrder) {
  CBehavior b;
  b.m_deviceType = 0;  // a code without a keyword
  b.m_pathName = "/lib/op.lib";
  // The modelName property is taken from the attached process model, QMOD here; the behaviour's
  // own model name is left empty.
  zantrax::CPrimitiveModel model;
  model.m_name = "QMOD";
  b.m_processModel = &model;
  CBehPin* pin = NewPin("A", "B", 2);
  // An inactive pin is written without the active property and not with a 0, so a reader has to
  // take its absence as inactive.
  pin->m_active = 0;
  pin->m_group = 1;
  pin->m_beginPair = pin->m_endPair = true;
  pin->m_bitNumber = 3;
  pin->m_class = 2;
  pin->m_direction = 0;
  // Positions 0 and 1 stay empty and write nothing; the pin at 2 is the only modelpin in the text.
  b.PutPin(2, pin);
  b.m_useFaults = b.m_modelAvailable = b.m_modelRequired = true;
  b.m_passwordProtected = false;
  b.m_shortNames = {"two words", "x"};
  EXPECT_EQ(b.WriteCommonText(),
            "(prop DeviceType \"\")(prop title \"\") (prop refname \"\") (prop refroot \"\")   "
            "(prop originalTitle \"\")  (prop category \"\") (prop description \"\") (prop "
            "manufacturer \"\") (prop pathName \"/lib/op.lib\") (prop modelName \"QMOD\") "
            "(modelpin(prop name \"A\") (prop ordinal 2) (prop symbolPin \"B\") (prop isInGroup "
            "1) (prop isBeginPair 1) (prop isEndPair 1)(prop bitNumber 3) (prop pinclass 2) "
            "(prop direction 0))\n (prop useFaults true) (prop modelAvailable true) (prop "
            "ModelRequired true) (prop short two words) (prop short x)");
  // The model is a local that is destroyed before the behaviour, so the pointer must not remain.
  b.m_processModel = nullptr;
}

constexpr common::DeviceParam kGapParams[] = {
    {"first", 1, common::kParamSet | common::kParamReal, {}, {}},
    {"reported", 2, common::kParamAsk | common::kParamReal, {}, {}},
    {"alias", 3, common::kParamSet | common::kParamRedundant | common::kParamReal, {}, {}},
    {"third", 4, common::kParamSet | common::kParamReal, {}, {}},
};
// Only the first and the last entry can hold a value, since the reported one and the redundant
// alias are passed over. Value 0 therefore goes under "first" and value 1 under "third".
constexpr common::DeviceRecord kGapRecord{"Gap", "settable entries apart", {}, kGapParams};

TEST(BehaviorText, ValuesAreWrittenUnderTheKeywordsOfTheSettableEntries) {
  CBehavior b;
  b.m_deviceDescriptor = &kGapRecord;
  b.m_values.push_back(std::make_unique<zantrax::CValue>("1k", zantrax::kTypeReal, 1));
  b.m_values.push_back(std::make_unique<zantrax::CValue>("2k", zantrax::kTypeReal, 4));
  b.m_values.push_back(std::make_unique<zantrax::CValue>("3k", zantrax::kTypeReal, 5));
  // Writing overwrites this index with the value's position, so WriteCommonText changes the values
  // it writes.
  b.m_values[1]->m_arrayIndex = 7;
  const std::string text = b.WriteCommonText();
  EXPECT_EQ(b.m_values[0]->m_arrayIndex, 0);
  EXPECT_EQ(b.m_values[1]->m_arrayIndex, 1) << "numbered by its position";
  // The expected text is put together after the writing call because it contains the array indexes
  // which that call has just set. Built earlier, it would still have the 7.
  const std::string expected = "(valuearray (prop \"first\" " + b.m_values[0]->WriteParseTree() +
                               ")(prop \"third\" " + b.m_values[1]->WriteParseTree() + "))";
  // A shorter text would make the subtraction below wrap around, and substr would throw in place
  // of giving a readable failure.
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected)
      << "the second value under the keyword of the second settable entry; the third has none";
  EXPECT_NE(text.find("(prop arrayIndex 1)"), std::string::npos);

  b.m_deviceDescriptor = nullptr;
  EXPECT_EQ(b.WriteCommonText().find("valuearray"), std::string::npos) << "no descriptor";
  b.m_deviceDescriptor = &kGapRecord;
  b.m_values.clear();
  EXPECT_EQ(b.WriteCommonText().find("valuearray"), std::string::npos) << "no values";
}

TEST(BehaviorText, QuotedTextsAreEscapedAndReadBackUnchanged) {
  CBehavior b;
  b.m_deviceType = 6;
  b.m_title = "say \"hi\"";
  b.m_refName = "D1";
  b.m_refRoot = "D";
  b.m_originalTitle = "a\\b";
  b.m_category = "Diodes";
  // Written without escaping, a backslash at the end would take the closing quote with it and
  // spoil all the properties that follow.
  b.m_description = "ends in \\";
  b.m_manufacturer = "M \"&\" Co";
  b.m_modelAvailable = b.m_modelRequired = true;
  CBehPin* anode = NewPin("A\"1", "+", 0);
  anode->m_class = 1;
  b.PutPin(0, anode);
  CBehPin* cathode = NewPin("K", "-", 1);
  // This pin is written without an active property, so the way back has to turn the missing
  // property into 0, which is checked on the pins of the second behaviour.
  cathode->m_active = 0;
  cathode->m_direction = 1;
  cathode->m_bitNumber = 2;
  b.PutPin(1, cathode);
  const std::string text = b.WriteCommonText();

  const std::unique_ptr<zantrax::BehaviorRecord> r = ReadBack(text);
  ASSERT_NE(r, nullptr) << text;
  EXPECT_EQ(r->m_deviceType, 6);
  EXPECT_EQ(r->m_title, b.m_title);
  EXPECT_EQ(r->m_refName, "D1");
  EXPECT_EQ(r->m_refRoot, "D");
  EXPECT_EQ(r->m_originalTitle, b.m_originalTitle);
  EXPECT_EQ(r->m_category, "Diodes");
  EXPECT_EQ(r->m_description, b.m_description);
  EXPECT_EQ(r->m_manufacturer, b.m_manufacturer);
  EXPECT_TRUE(r->m_modelAvailable && r->m_modelRequired && r->m_passwordProtected);
  EXPECT_FALSE(r->m_useFaults);

  // The pins read back become model pins again, and the same behaviour writes the same text.
  CBehavior again;
  // The device type comes back as a code although the text holds a keyword, so the round trip also
  // covers the look-up in both directions.
  again.m_deviceType = static_cast<std::uint8_t>(r->m_deviceType);
  again.m_title = r->m_title;
  again.m_refName = r->m_refName;
  again.m_refRoot = r->m_refRoot;
  again.m_originalTitle = r->m_originalTitle;
  again.m_category = r->m_category;
  again.m_description = r->m_description;
  again.m_manufacturer = r->m_manufacturer;
  again.m_modelAvailable = r->m_modelAvailable;
  again.m_modelRequired = r->m_modelRequired;
  again.TakePinRecords(r->m_pins);
  ASSERT_EQ(again.GetPinCount(), 2);
  EXPECT_EQ(again.m_pins[0]->m_name, "A\"1");
  EXPECT_EQ(again.m_pins[1]->m_active, 0);
  // Comparing the second text with the first covers what is not checked field by field, such as
  // the class, direction and bit number of the pins. The protection flag needs no copying because
  // a new behaviour already has it set.
  EXPECT_EQ(again.WriteCommonText(), text);
}

TEST(BehaviorText, ANewBehaviourSaysItIsProtectedAndWritesEmptyTexts) {
  CBehavior b;
  const std::string text = b.WriteCommonText();
  // With a start position of 0, rfind can match only at the very beginning, so this tests how the
  // text starts without searching the rest.
  EXPECT_EQ(text.rfind("(prop DeviceType \"\")(prop title \"\") (prop refname \"\")", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - std::string(" (prop PasswordProtected true)").size()),
            " (prop PasswordProtected true)");
  EXPECT_EQ(text.find("modelpin"), std::string::npos);
}

}  // namespace
}  // namespace zxtest
