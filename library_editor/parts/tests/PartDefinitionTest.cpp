// The part definition in memory: pin type names, sections, group matches and look-ups, the
// duplicate and its shared references, common pins, pin types, names and prefixes, validation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartDefinitionFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "platform/TestSupport.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPackage.h"

namespace {

using namespace partdeftest;
using skemora::CPartTemplate;
using platform::testing::Messages;

TEST(PinTypeNames, CodesAndDisplayNamesWithoutCase) {
  struct Case {
    const char* code;
    const char* name;
  };
  // Codes are matched without case, and an unknown one such as "XYZ" reads as Passive.
  for (const Case& c : {Case{"pwr+", "Power (+)"}, Case{"RES", "Passive"}, Case{"XYZ", "Passive"},
                        Case{"GND", "Ground"}, Case{"tri", "Tri-State Output"}})
    EXPECT_EQ(skemora::PinTypeDisplayName(c.code), c.name) << c.code;
  // The way back is not an exact inverse: "RES" displays as Passive, but Passive gives "PAS".
  // Unknown names also give "PAS".
  for (const Case& c : {Case{"PWR+", "power (+)"}, Case{"PAS", "Passive"}, Case{"PAS", "Foo"},
                        Case{"OC", "Open Collector Output"}, Case{"VDD", "vdd"}})
    EXPECT_EQ(skemora::PinTypeCode(c.name), c.code) << c.name;
}

// Builds a main part that owns one sub part, each with its own number of sections.
std::unique_ptr<CPartTemplate> WithSubPart(int sections, int subSections) {
  auto part = std::make_unique<CPartTemplate>();
  part->partsPerPackage = sections;
  auto sub = std::make_unique<CPartTemplate>();
  sub->partsPerPackage = subSections;
  part->subParts.push_back(std::move(sub));
  return part;
}

TEST(PartSections, GroupsFindTheirPartInLetterOrder) {
  auto four = WithSubPart(4, 2);
  CPartTemplate* sub = four->subParts[0].get();
  for (const char* g : {"com", "A", "D"}) EXPECT_EQ(four->FindSection(g), four.get()) << g;
  // The main part's four sections take A to D and the sub part's two take E and F. "G" lies past
  // the sixth section and still gets the last part rather than null.
  for (const char* g : {"E", "F", "G"}) EXPECT_EQ(four->FindSection(g), sub) << g;
  EXPECT_EQ(four->CountSections(), 6);

  CPartTemplate alone;
  alone.partsPerPackage = 3;
  // With no sub parts the part answers for any letter, even "Z" on a part of three sections.
  EXPECT_EQ(alone.FindSection("Z"), &alone);

  // Beyond 26 sections the letters run "AA" ... "AD": "B" comes before them, not after.
  auto thirty = WithSubPart(30, 2);
  // A plain text comparison would put "B" after "AD" and send it to the sub part. Letters have to
  // be turned into positions: "B" is 2, "AD" is 26 + 4 = 30 and still in the main part, "AE" is 31
  // and the first of the sub part.
  EXPECT_EQ(thirty->FindSection("B"), thirty.get());
  EXPECT_EQ(thirty->FindSection("AD"), thirty.get());
  EXPECT_EQ(thirty->FindSection("AE"), thirty->subParts[0].get());
  EXPECT_EQ(thirty->CountSections(), 32);
}

TEST(PartPinLookups, GroupsServeAsTheyShould) {
  CPartTemplate part;
  AddPartPin(part, "IN", "");
  AddPartPin(part, "VCC", "COM");
  // A pin with an empty group counts as one of group A and of no other letter tried here. A "COM"
  // pin is likewise counted for A but not for B, so it is not counted once per section.
  EXPECT_EQ(part.CountPartPins("IN", "A", 0), 1);
  EXPECT_EQ(part.CountPartPins("IN", "B", 0), 0);
  EXPECT_EQ(part.CountPartPins("VCC", "A", 0), 1);
  EXPECT_EQ(part.CountPartPins("VCC", "B", 0), 0);
  EXPECT_EQ(part.CountPartPins("VCC", "A", 1), 0);
  EXPECT_TRUE(CPartTemplate::ServesGroup("", "a", false));
  // ServesGroup with false refuses the "COM" pin for A, although CountPartPins with 0 counts it;
  // the two arguments must not be taken for the same switch.
  EXPECT_FALSE(CPartTemplate::ServesGroup("COM", "A", false));
  EXPECT_EQ(part.FindNthPartPin("VCC", "A", 0, 0)->GetListIndex(), 1);
  // Matches are numbered from zero, so 1 asks for a second "VCC" and gives null.
  EXPECT_EQ(part.FindNthPartPin("VCC", "A", 0, 1), nullptr);
}

TEST(PartPinLookups, ModelPinsBySecondNameFirstAndNeverByAnEmptyName) {
  CPartTemplate part;
  // "IN" is the second name of the first pin and the first name of the next, so the look-up has
  // two candidates and must prefer the second name. The last pin's empty second name is there to
  // show that an empty search text does not match it.
  part.SetBehavior(ModelWithPins({{"1", "IN"}, {"IN", "X"}, {"2", ""}}));
  skemora::CBehPin* first = part.GetBehavior()->GetModelPin(0);
  EXPECT_EQ(part.FindModelPin("IN"), first);
  EXPECT_EQ(part.FindModelPin("X"), part.GetBehavior()->GetModelPin(1));
  EXPECT_EQ(part.FindModelPin("in"), nullptr);
  EXPECT_EQ(part.FindModelPin(""), nullptr);
  // ModelWithPins gives ids from 101 upwards, so 102 is the pin at index 1.
  EXPECT_EQ(part.FindModelPinByID(102, "A"), part.GetBehavior()->GetModelPin(1));
}

TEST(PartPinLookups, PartPinsByModelNameFallBackOnTheModelPinsSecondName) {
  CPartTemplate part;
  part.SetBehavior(ModelWithPins({{"n1", "IN"}}));
  AddPartPin(part, "IN", "A", "", "N1");
  skemora::CPartPin* second = AddPartPin(part, "OUT", "B", "", "out");
  // No part pin carries the model name "in". The model pin with the second name "IN" is called
  // "n1", and that leads to the part pin whose model name is "N1"; case is ignored at both steps.
  EXPECT_EQ(part.FindPartPinByModelName("in"), part.partPins.GetAt(0));
  EXPECT_EQ(part.FindPartPinByModelName("out"), second);
  EXPECT_EQ(part.FindPartPinByModelName("nope"), nullptr);
  EXPECT_EQ(part.FindPartPinForModelName("out", "B"), second);
  // The pin found above sits in group B, so the same name asked for in group A gives null.
  EXPECT_EQ(part.FindPartPinForModelName("out", "A"), nullptr);
}

TEST(PartCopies, DuplicateSharesSymbolAndModelAndLeavesThePackage) {
  auto source = std::make_unique<CPartTemplate>();
  source->deviceName = "LM741CN";
  source->SetID(17);
  source->nameIndex = "LM 741";
  source->partFilePath = "/parts/L/LM741CN";
  source->altModelName = "LM741 digital";
  source->SetSymbol(SymbolWithPins({"IN+", "IN-", "OUT"}));
  source->SetBehavior(ModelWithPins({{"1", "IN+"}}));
  source->SetPackage(new skemora::CPackage());
  AddPartPin(*source, "IN+", "A");
  // An empty slot in the middle of the list. Copies must keep it, since dropping it would move
  // "OUT" from index 2 to 1.
  source->partPins.Add(nullptr);
  AddPartPin(*source, "OUT", "A");
  skemora::CSymbolTemplate* symbol = source->GetSymbol();
  skemora::CBehavior* model = source->GetBehavior();
  // The source holds the one reference to each object, the base for the counts after duplication.
  EXPECT_EQ(symbol->GetRefCount(), 1);
  EXPECT_EQ(model->GetRefCount(), 1);

  std::unique_ptr<CPartTemplate> copy(source->Duplicate());
  EXPECT_EQ(copy->deviceName, "LM741CN_copy");
  // The duplicate gets a new name but keeps the id, so the id alone does not tell the two parts
  // apart.
  EXPECT_EQ(copy->GetID(), 17);
  EXPECT_EQ(copy->GetSymbol(), symbol);
  EXPECT_EQ(copy->GetBehavior(), model);
  EXPECT_EQ(symbol->GetRefCount(), 2);
  EXPECT_EQ(model->GetRefCount(), 2);
  EXPECT_EQ(copy->GetPackage(), nullptr);
  ASSERT_EQ(copy->partPins.GetSize(), 3);
  EXPECT_EQ(copy->partPins.GetAt(1), nullptr);
  EXPECT_EQ(copy->partPins.GetAt(2)->m_symbolPinName, "OUT");
  // Each copied pin must point back to the copy. A pointer to the source would dangle once the
  // source is destroyed.
  EXPECT_EQ(copy->partPins.GetAt(2)->m_template, copy.get());
  EXPECT_TRUE(copy->nameIndex.empty());
  EXPECT_TRUE(copy->partFilePath.empty());
  EXPECT_TRUE(copy->altModelName.empty());

  std::unique_ptr<CPartTemplate> library(source->CopyForLibrary());
  // The library copy gets a symbol of its own, where Duplicate shares the source's.
  EXPECT_NE(library->GetSymbol(), symbol);
  EXPECT_EQ(library->partPins.GetAt(1), nullptr);
  EXPECT_TRUE(library->nameIndex.empty());
  EXPECT_TRUE(library->altModelName.empty());

  // Each holder lets its reference go once: the duplicate's go leaves the source's.
  copy.reset();
  // Too few releases would leave 2 here; one too many would destroy objects the source still uses.
  EXPECT_EQ(symbol->GetRefCount(), 1);
  EXPECT_EQ(model->GetRefCount(), 1);
  EXPECT_EQ(source->GetSymbol()->GetName(), "SYM");
}

TEST(PartCopies, DestroyingAPartReleasesItsSharedObjectsOnce) {
  skemora::CBehavior* model = ModelWithPins({{"1", "1"}});
  // Keeps the model alive past the part's destruction, so that its count can still be read after
  // the inner block.
  model->Retain();  // the test's own reference
  auto* package = new skemora::CPackage();
  package->Retain();
  {
    CPartTemplate part;
    part.SetBehavior(model);
    part.SetPackage(package);
    EXPECT_EQ(model->GetRefCount(), 2);
    EXPECT_EQ(package->GetRefCount(), 2);
  }
  EXPECT_EQ(model->GetRefCount(), 1);
  EXPECT_EQ(package->GetRefCount(), 1);
  model->Release();
  package->Release();
}

TEST(PartPinQueries, SamePinsGoByPositionAndExactNames) {
  // The second part has the same pins in the same order, the third has them reversed and the
  // fourth differs in the case of one name. Only the first of these counts as the same.
  CPartTemplate a, b, c, d;
  for (const char* n : {"IN", "OUT"}) AddPartPin(a, n, "A"), AddPartPin(b, n, "A");
  for (const char* n : {"OUT", "IN"}) AddPartPin(c, n, "A");
  for (const char* n : {"in", "OUT"}) AddPartPin(d, n, "A");
  EXPECT_TRUE(a.HasSamePins(b));
  EXPECT_FALSE(a.HasSamePins(c));
  EXPECT_FALSE(a.HasSamePins(d));
}

TEST(PartPinQueries, SameDevicePinsGoByNamesInAnyOrder) {
  struct Case {
    std::vector<const char*> mine, theirs;
    bool same;
  };
  // The pair {A, A} against {A, B} is the subtle one: the counts are equal and each name on the
  // left occurs on the right, so a one-way search would call them the same. A matched pin must be
  // used up or the search made both ways.
  const Case cases[] = {
      {{"A", "B", "C"}, {"C", "B", "A"}, true},
      {{"A", "B"}, {"A", "B", "C"}, false},
      {{"A", "B", "C"}, {"A", "B"}, false},
      {{"A", "B", "C"}, {"A", "B", "D"}, false},
      {{"a"}, {"A"}, false},
      {{"A", "A"}, {"A", "B"}, false},
      {{"A", "B"}, {"B", "A"}, true},
      {{}, {}, true},
  };
  for (const Case& c : cases) {
    CPartTemplate mine, theirs;
    for (const char* n : c.mine) AddPartPin(mine, n, "A");
    for (const char* n : c.theirs) AddPartPin(theirs, n, "A");
    EXPECT_EQ(mine.HasSameDevicePins(theirs), c.same)
        << c.mine.size() << " pins against " << c.theirs.size();
  }
  // An emptied slot (a duplicate the restore removed) is no device pin.
  CPartTemplate holed, plain;
  AddPartPin(holed, "A", "A");
  holed.partPins.Add(nullptr);
  AddPartPin(plain, "A", "A");
  // Asked in both directions, since the empty slot may be on either side; comparing raw list sizes
  // would give 2 against 1.
  EXPECT_TRUE(holed.HasSameDevicePins(plain));
  EXPECT_TRUE(plain.HasSameDevicePins(holed));
}

TEST(PartPinQueries, CommonPinsOnlyOnPartsOfSeveralSections) {
  CPartTemplate two;
  two.partsPerPackage = 2;
  AddPartPin(two, "VCC", "Common");
  AddPartPin(two, "GND", "com", "7");
  AddPartPin(two, "", "COM", "14");
  AddPartPin(two, "IN", "A");
  // Counting also rewrites the spellings "Common" and "com" to "Com", so the count must come
  // before the group checks that follow.
  EXPECT_EQ(two.CountCommonPins(), 3);
  EXPECT_EQ(two.partPins.GetAt(0)->m_group, "Com");
  EXPECT_EQ(two.partPins.GetAt(1)->m_group, "Com");
  EXPECT_TRUE(two.HasCommonPin());
  // A hidden pad is a common pin with a pad but no symbol pin name, here pad 14. "GND" has a pad
  // too, but its name keeps it out.
  EXPECT_EQ(two.CountHiddenPads(), 1);
  EXPECT_TRUE(two.HasHiddenCommonPad());

  CPartTemplate one;
  one.partsPerPackage = 1;
  AddPartPin(one, "VCC", "Common");
  EXPECT_EQ(one.CountCommonPins(), 0);
  EXPECT_FALSE(one.HasCommonPin());
  // On a part with one section the count returns zero without touching the group, so "Common"
  // keeps its spelling.
  EXPECT_EQ(one.partPins.GetAt(0)->m_group, "Common");
}

TEST(PartPinTypes, AnalogByNameDigitalByDirection) {
  CPartTemplate analog;
  for (const char* n : {"v+", "-VS", "gnd", "OUT"}) AddPartPin(analog, n, "A");
  // This pin already has a type, which must survive; the four before it have none and get theirs
  // from their names.
  AddPartPin(analog, "IN", "A")->m_type = "IN";
  analog.SetBehavior(ModelWithPins({}));
  kettrin::AssignPinTypes(analog, false);
  std::string types;
  for (const skemora::CPartPin* pin : PinsOf(analog)) types += pin->m_type + " ";
  EXPECT_EQ(types, "PWR+ PWR- GND PAS IN ");

  CPartTemplate digital;
  // Direction 0 becomes IN, 2 becomes IO and 1 becomes OUT, unless the tri-state or open collector
  // flag set below makes it TRI or OC.
  auto* model = ModelWithPins<skemora::CDigitalModel>(
      {{"a", "a", 1, 0}, {"b", "b", 1, 2}, {"t", "t", 1, 1}, {"o", "o", 1, 1}, {"y", "y", 1, 1}}, 4);
  model->GetModelPin(2)->isTriState = 1;
  model->GetModelPin(3)->isOpenCollector = 1;
  digital.SetBehavior(model);
  // The model has no pin "zz", so the type falls back on the pin's own name and becomes VCC. "X"
  // has neither a model pin nor a telling name and ends with an empty type, hence the two spaces
  // closing the expected text.
  AddPartPin(digital, "VCC", "A", "", "zz");
  for (const char* n : {"a", "b", "t", "o", "y"}) AddPartPin(digital, n, "A", "", n);
  AddPartPin(digital, "X", "A", "", "nomodelpin");
  kettrin::AssignPinTypes(digital, true);
  types.clear();
  for (const skemora::CPartPin* pin : PinsOf(digital)) types += pin->m_type + " ";
  EXPECT_EQ(types, "VCC IN IO TRI OC OUT  ");
  // The rebuild flag made the template pins of group A.
  EXPECT_EQ(digital.templatePins.GetSize(), 7);
}

TEST(PartPinNames, RepeatedNamesTakeTheirGroup) {
  CPartTemplate part;
  AddPartPin(part, "VCC", "A");
  AddPartPin(part, "VCC", "B");
  AddPartPin(part, "GND", "Common");
  AddPartPin(part, "", "A", "3");
  AddPartPin(part, "", "B", "4");
  kettrin::NormalizePinNames(part);
  std::string names;
  for (const skemora::CPartPin* pin : PinsOf(part)) names += pin->m_name + "|" + pin->m_group + " ";
  // "VCC" occurs in two groups, so each takes its group as a suffix; "GND" occurs once and keeps
  // its name. The empty names repeat as well but stay empty, as a bare ".A" would name nothing.
  // The group "Common" is also brought to "COM".
  EXPECT_EQ(names, "VCC.A|A VCC.B|B GND|COM |A |B ");
}

TEST(PartPrefixes, EmptyPrefixesByModelKindAndDeviceType) {
  struct Case {
    int kind;
    int deviceType;
    int portCode;
    bool model;
    const char* stored;
    const char* expected;
  };
  // Kind 0 goes by device type and kind 4 by port code, while kinds 9 and 14 leave the prefix
  // empty. A single space is a result of its own and differs from empty. No model gives "U", and a
  // prefix already stored, as in the last case, is kept.
  const Case cases[] = {
      {0, 4, 0, true, "", "R"},    {0, 3, 0, true, "", " "},    {0, 26, 0, true, "", "Q"},
      {0, 80, 0, true, "", "N"},   {0, 82, 0, true, "", "D"},   {0, 84, 0, true, "", " "},
      {2, 35, 0, true, "", "X"},   {4, 0, 15, true, "", "In"},  {4, 0, 105, true, "", "Bi"},
      {4, 0, 0, true, "", "U"},    {7, 36, 0, true, "", "U"},   {11, 0, 0, true, "", "Bus"},
      {9, 0, 0, true, "", ""},     {14, 0, 0, true, "", ""},    {0, 0, 0, false, "", "U"},
      {0, 4, 0, true, "Q", "Q"},
  };
  for (const Case& c : cases) {
    CPartTemplate part;
    part.refRoot = c.stored;
    part.SetPortCode(static_cast<std::uint8_t>(c.portCode));
    if (c.model) part.SetBehavior(ModelWithPins({}, c.kind, c.deviceType));
    kettrin::SetDefaultPrefix(part);
    EXPECT_EQ(part.refRoot, c.expected) << c.kind << " " << c.deviceType;
  }
}

class PartValidation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The context is shared and one test below turns notes on, so the flag is reset before each
    // test.
    kettrin::KettrinContext::Get().showNotes = false;
    kettrin::KettrinContext::Get().g_errorText.Empty();
    Messages().Clear();
  }
  static std::string ErrorText() { return kettrin::KettrinContext::Get().g_errorText.GetText(); }
};

TEST_F(PartValidation, SymbolModelAndPins) {
  const std::string mismatch =
      "Device: X.  Part Pin with Symbol Pin named 'in' does not match any symbol pin.Simulation "
      "model pin names must match symbol pin names for the part to be functional.\r\n";
  struct Case {
    const char* what;
    bool symbol;
    int modelKind;  // -1 none
    bool answer;
    std::string text;
  };
  // The same pins are used throughout, so the answer depends on symbol and model kind alone. Kind
  // 11 passes without a word where kind 0 fails, and a missing symbol is the one thing told even
  // though the pins mismatch too.
  const Case cases[] = {
      {"no symbol", false, 0, false,
       "The varnholt will not be able to place a part with no symbol.\r\n"},
      {"no model", true, -1, true,
       "There is no model specified.  This is OK if the part is completely defined by the "
       "symbol.\r\n"},
      {"bus", true, 11, true, ""},
      {"mismatch", true, 0, false, mismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kettrin::KettrinContext::Get().g_errorText.Empty();
    CPartTemplate part;
    part.deviceName = "X";
    if (c.symbol) part.SetSymbol(SymbolWithPins({"IN", "OUT"}));
    if (c.modelKind >= 0) part.SetBehavior(ModelWithPins({{"in", "in"}, {"OUT", "OUT"}}, c.modelKind));
    AddTemplatePin(part, "nosuch", "in", false, 0);  // inactive: never told
    AddTemplatePin(part, "in", "out");
    // The model has no pin "nosuch", yet the expected text has no line for it; the one line is for
    // the pin "in" above.
    AddTemplatePin(part, "OUT", "nosuch");
    // The text and the answer are separate results: a missing model writes a line and still
    // passes, so a caller must not take a non-empty text for failure.
    EXPECT_EQ(kettrin::Validate(part), c.answer);
    EXPECT_EQ(ErrorText(), c.text);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartValidation, MatchingPinsPassAndNotesShowABoxWhileOn) {
  CPartTemplate part;
  part.deviceName = "X";
  part.SetSymbol(SymbolWithPins({"IN", "OUT"}));
  part.SetBehavior(ModelWithPins({{"in", "in"}, {"OUT", "OUT"}}));
  // Matches the symbol pin "IN" and the model pin "in", so names are compared without case here.
  AddTemplatePin(part, "in", "in");
  AddTemplatePin(part, "nosuch", "in", false, 0);
  EXPECT_TRUE(kettrin::Validate(part));
  EXPECT_EQ(ErrorText(), "");

  CPartTemplate bare;
  kettrin::KettrinContext::Get().showNotes = true;
  EXPECT_FALSE(kettrin::Validate(bare));
  // The part also lacks a model, but the missing symbol gives the one box, and its text comes
  // without the line end that the collected error text carries.
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "The varnholt will not be able to place a part with no symbol.");
}

}  // namespace
