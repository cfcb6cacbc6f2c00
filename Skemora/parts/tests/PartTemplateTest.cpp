// Part templates: whole copies, look-ups, sections, the model choice of the document's mode,
// the pin-name check, the part class each behaviour gets, the parts built from a template and
// the Eagle pin labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "PartTestSupport.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/ClassRegistry.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CDigitalModel.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/InstrumentParts.h"
#include "skemora/PartPackageBase.h"
#include "skemora/PartsContext.h"
#include "skemora/PartClasses.h"
#include "skemora/PortParts.h"
#include "skemora/TLine.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

using parttest::AddModelPin;
using parttest::TestBehavior;
using platform::testing::Messages;

// Exercises part templates from their construction to the parts, packages and stored bytes made
// from them. Small builders make a symbol with named pins, a pin record and an analog or digital
// behaviour, and the tests put these together into templates. Many checks compare addresses and
// reference counts, because a template holds references to its behaviours and package, while
// copies and the parts created from it get clones. The tests that create parts also depend on the
// document's circuit mode, which decides whether a template's model is accepted, swapped for its
// alternate or refused.
std::unique_ptr<CSymbolTemplate> SymbolWithPins(const std::string& name,
                                                const std::vector<std::string>& pins) {
  auto symbol = std::make_unique<CSymbolTemplate>(name);
  // The line gives even a symbol without pins something to draw. It does not count as a pin, so
  // GetPin(0) is still the first name in the list.
  symbol->AddGraphic(-1, new TLine(0, 0, 40, 0));
  int x = 0;
  for (const std::string& p : pins) {
    auto* pin = new CPin(p);
    pin->SetLocation(x, 10);
    x += 20;
    symbol->AddGraphic(-1, pin);
  }
  return symbol;
}

// The symbol pin's name is also used as the record's own name. Records are active unless the
// caller passes 0, which matters to CheckPinNames.
CPartPin* AddPartPin(CPartTemplate& t, const std::string& group, const std::string& modelPin,
                     const std::string& symbolPin, std::int16_t active = 1) {
  auto* pin = new CPartPin;
  pin->m_group = group;
  pin->m_modelPinName = modelPin;
  pin->m_symbolPinName = symbolPin;
  pin->m_name = symbolPin;
  pin->m_active = active;
  pin->Retain();
  // Add returns the position in the list, and the pin keeps it as its own list index.
  pin->SetListIndex(t.partPins.Add(pin));
  return pin;
}

// The new behaviour has no holder yet. The template it is given to takes the first reference, so
// its count is 1 after SetBehavior.
TestBehavior* Behavior(bool digital) {
  auto* b = new TestBehavior;
  b->digital = digital;
  return b;
}

// The text fields all have different values, so two of them swapped in Clone would fail here.
TEST(PartTemplateCopy, EveryFieldSymbolAndBothBehavioursAreCopied) {
  CPartTemplate t(SymbolWithPins("OPAMP", {"IN", "OUT"}), nullptr);
  t.deviceName = "LM741CN";
  t.value = "741";
  t.packageName = "DIP8";
  t.description = "an amplifier";
  t.refRoot = "U";
  t.familyName = "Amps";
  t.nameIndex = "7";
  t.analogToDigital = {{"IN", "D_IN"}};
  t.digitalToAnalog = {{"D_IN", "IN"}};
  t.partsPerPackage = 2;
  t.partID = 33;
  t.SetBehavior(Behavior(false));
  t.SetAltBehavior(Behavior(true));
  AddPartPin(t, "A", "IN", "IN");
  t.subParts.push_back(std::make_unique<CPartTemplate>());
  t.subParts[0]->deviceName = "second";

  // Clone returns a base pointer to a new object, and the unique_ptr takes ownership of it.
  std::unique_ptr<CPartTemplate> copy(static_cast<CPartTemplate*>(t.Clone()));
  EXPECT_EQ(copy->deviceName, "LM741CN");
  EXPECT_EQ(copy->value, "741");
  EXPECT_EQ(copy->packageName, "DIP8");
  EXPECT_EQ(copy->description, "an amplifier");
  EXPECT_EQ(copy->refRoot, "U");
  EXPECT_EQ(copy->familyName, "Amps");
  EXPECT_EQ(copy->nameIndex, "7");
  EXPECT_EQ(copy->analogToDigital, t.analogToDigital);
  EXPECT_EQ(copy->digitalToAnalog, t.digitalToAnalog);
  EXPECT_EQ(copy->partsPerPackage, 2);
  EXPECT_EQ(copy->GetID(), 33);
  ASSERT_TRUE(copy->GetSymbol());
  // The addresses must differ, as a shared symbol would let an edit of the copy change the source.
  // The copied symbol must also name the copy as its owner and not the template it was cloned
  // from.
  EXPECT_NE(copy->GetSymbol(), t.GetSymbol());
  EXPECT_EQ(copy->GetSymbol()->owner, copy.get());
  for (const auto& g : copy->GetSymbol()->Objects()) EXPECT_EQ(g->GetSymbolName(), "OPAMP");
  ASSERT_TRUE(copy->GetBehavior() && copy->GetAltBehavior());
  EXPECT_NE(copy->GetBehavior(), t.GetBehavior());
  EXPECT_TRUE(copy->GetAltBehavior()->IsDigital());
  ASSERT_EQ(copy->partPins.GetSize(), 1);
  EXPECT_NE(copy->partPins.GetAt(0), t.partPins.GetAt(0));
  EXPECT_EQ(copy->partPins.GetAt(0)->m_modelPinName, "IN");
  ASSERT_EQ(copy->subParts.size(), 1u);
  EXPECT_EQ(copy->subParts[0]->deviceName, "second");
}

TEST(PartTemplateLookups, DeviceNamesCompareWithoutCaseAndANullListFindsNothing) {
  CPartTemplate a, b;
  a.deviceName = "2N2222";
  b.deviceName = "LM741CN";
  b.partID = 8;
  std::vector<CPartTemplate*> list{&a, &b};
  CPartTemplate* found = nullptr;
  EXPECT_TRUE(FindPartTemplate("lm741cn", &list, found));
  EXPECT_EQ(found, &b);
  // A prefix is not a match. The out pointer still holds &b from the search before, so this also
  // shows that a failed search sets it to null.
  EXPECT_FALSE(FindPartTemplate("lm741", &list, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_FALSE(FindPartTemplate("LM741CN", nullptr, found));
  EXPECT_TRUE(FindPartTemplateByID(&list, 8, found));
  EXPECT_EQ(found, &b);
  EXPECT_FALSE(FindPartTemplateByID(nullptr, 8, found));
}

TEST(PartTemplateSections, EachTemplateCoversItsPartsPerPackage) {
  CPartTemplate t;
  t.partsPerPackage = 1;
  // The sections are counted through in order: the template itself covers A, the first sub-part
  // with 2 covers B and C, and the second with 1 covers D. That makes four in all, so E is past
  // the end.
  for (int count : {2, 1}) {
    t.subParts.push_back(std::make_unique<CPartTemplate>());
    t.subParts.back()->partsPerPackage = count;
  }
  EXPECT_EQ(t.FindSubPart("A"), &t);
  EXPECT_EQ(t.FindSubPart("B"), t.subParts[0].get());
  EXPECT_EQ(t.FindSubPart("C"), t.subParts[0].get());
  EXPECT_EQ(t.FindSubPart("D"), t.subParts[1].get());
  EXPECT_EQ(t.FindSubPart("E"), nullptr);
  EXPECT_EQ(t.FindSubPart(""), nullptr);
  // Neither an empty name nor COM is a section letter, so FindSubPart gives null for both. The pin
  // searches in the next test treat the common group differently.
  EXPECT_EQ(t.FindSubPart("COM"), nullptr);

  CPartTemplate single;
  // Without sub-parts a template covers section A alone, and partsPerPackage reads 1 though the
  // test never set it.
  EXPECT_EQ(single.FindSubPart("B"), nullptr);
  EXPECT_EQ(single.partsPerPackage, 1);
  EXPECT_EQ(single.FindSubPart("A"), &single);
}

TEST(PartTemplateSections, ModelAndSymbolPinsOfASection) {
  CPartTemplate t(SymbolWithPins("G", {"Y"}), nullptr);
  t.partsPerPackage = 1;
  auto* own = Behavior(false);
  // Both sections use model pin id 4 and symbol pin id 21 on purpose. Only the section name can
  // then decide which pin is found, and the address shows which one it was.
  AddModelPin(*own, "y", "Y")->id = 4;
  t.SetBehavior(own);
  static_cast<CPin*>(t.GetSymbol()->GetPin(0))->SetDatabaseID(21);
  auto sub = std::make_unique<CPartTemplate>(SymbolWithPins("G2", {"Z"}), nullptr);
  auto* other = Behavior(false);
  AddModelPin(*other, "z", "Z")->id = 4;
  sub->SetBehavior(other);
  static_cast<CPin*>(sub->GetSymbol()->GetPin(0))->SetDatabaseID(21);
  // The plain pointer is taken before the unique_ptr is moved into subParts, since sub is null
  // afterwards.
  CPartTemplate* second = sub.get();
  t.subParts.push_back(std::move(sub));

  EXPECT_EQ(t.FindModelPinInSubPart(4, "B"), other->pins.GetAt(0));
  EXPECT_EQ(t.FindModelPinInSubPart(4, "common"), own->pins.GetAt(0));
  // An unknown section falls back to the template's own model pins. The symbol pin search does not
  // do this: for Q it returns null, and only the common group leads to the template's own symbol.
  EXPECT_EQ(t.FindModelPinInSubPart(4, "Q"), own->pins.GetAt(0));
  EXPECT_EQ(t.FindModelPinInSubPart(-1, "A"), nullptr);
  EXPECT_EQ(t.FindSymbolPinInSubPart(21, "B"), second->GetSymbol()->GetPin(0));
  EXPECT_EQ(t.FindSymbolPinInSubPart(21, "COM"), t.GetSymbol()->GetPin(0));
  EXPECT_EQ(t.FindSymbolPinInSubPart(21, "Q"), nullptr);
  EXPECT_EQ(t.FindSymbolPinInSubPart(-1, "A"), nullptr);
}

// The pin in the message is the symbol pin name, X, and not the model pin name, which is a small x
// in these tests.
constexpr const char* kMismatchX =
    "Simulation Pin named 'X' does not match any symbol pin.Simulation model pin names must "
    "match symbol pin names for the part to be functional.";

TEST(PartTemplatePinCheck, ActivePinsMustNameASymbolPinOfTheirSection) {
  {
    CPartTemplate t(SymbolWithPins("S", {"A1", "VCC"}), nullptr);
    t.SetBehavior(Behavior(false));
    // The record says a1 and the symbol A1, so names are matched without regard to case.
    AddPartPin(t, "A", "a1", "a1");
    AddPartPin(t, "COM", "vcc", "vcc");
    // The 0 makes this record inactive. It names no pin of the symbol, yet the check still returns
    // 1; the same name in an active record below makes it fail.
    AddPartPin(t, "A", "n", "X", 0);
    EXPECT_EQ(t.CheckPinNames(), 1);
    EXPECT_TRUE(Messages().messages.empty());
    AddPartPin(t, "A", "x", "X");
    EXPECT_EQ(t.CheckPinNames(), 0);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kMismatchX});
  }
  Messages().Clear();
  {
    // "COM" is checked against section A's symbol, which lacks the pin.
    CPartTemplate t(SymbolWithPins("S", {"A1"}), nullptr);
    t.partsPerPackage = 1;
    // The second section's symbol does have an X. The check still fails, so a common pin is not
    // looked up in the later sections.
    t.subParts.push_back(std::make_unique<CPartTemplate>(SymbolWithPins("S2", {"X"}), nullptr));
    t.SetBehavior(Behavior(false));
    AddPartPin(t, "COM", "x", "X");
    EXPECT_EQ(t.CheckPinNames(), 0);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kMismatchX});
  }
  Messages().Clear();
  {
    CPartTemplate t(SymbolWithPins("S", {}), nullptr);
    auto* ground = Behavior(false);
    // Device type 1 is exempt: the symbol has no pins at all, yet an active record for X passes
    // without a message.
    ground->deviceType = 1;
    t.SetBehavior(ground);
    AddPartPin(t, "A", "x", "X");
    EXPECT_EQ(t.CheckPinNames(), 1);
    // A template with a behaviour but no symbol fails with a message of its own. It is the only
    // message since the last Clear, so the check above was silent.
    CPartTemplate none;
    none.SetBehavior(Behavior(false));
    EXPECT_EQ(none.CheckPinNames(), 0);
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{
                  "Inconsistency between symbol and simulation model.  Try another combination"});
  }
}

// The clock port part as the logic parts' registration makes it.
CPart* MakeClock(const CPartTemplate* source, CCktDoc* doc) {
  // Serves both ways of making a part: from a template, or with a null source from the document
  // alone.
  return source ? new TClock(*source, doc) : new TClock(doc);
}

// Makes the fixture's document the current one and registers MakeClock under the class name
// TClock. The registration is shared by the whole program, so the constructor that was there
// before is kept and put back in TearDown; without that, later tests would go on using MakeClock.
class PartCreationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Context().currentDocument = &doc;
    before = SetPartConstructor("TClock", MakeClock);
  }
  void TearDown() override { SetPartConstructor("TClock", before); }
  CCktDoc doc;
  PartConstructor before = nullptr;
};

TEST_F(PartCreationTest, ThePartClassFollowsTheBehaviourAndMatchesTheReadersChoice) {
  auto* clock = new CDigitalModel;
  // These two values together are what leads to TClock. The other two behaviours are told apart by
  // their device types, 79 and 65.
  clock->modelClass = 4;
  clock->classID = 7;
  CBehavior* watt = CreateBehaviorByType(79, "");
  CBehavior* analyzer = CreateBehaviorByType(65, "");
  struct Case {
    CBehavior* behavior;
    const std::type_info& made;
  } cases[] = {{clock, typeid(TClock)},
               {watt, typeid(CWattMeter)},
               {analyzer, typeid(CNetworkAnalyzer)},
               {nullptr, typeid(CPart)}};
  // In mode 2 all the behaviours below are accepted, and the last check shows that no message was
  // given. Modes 0 and 1, used in the next tests, refuse a model of the wrong kind.
  doc.m_nCircuitMode = 2;
  for (const Case& c : cases) {
    CPartTemplate t(SymbolWithPins("S", {}), &doc);
    t.SetBehavior(c.behavior);
    std::unique_ptr<CPart> part = t.CreatePart(&doc);
    ASSERT_TRUE(part);
    // typeid on the object gives its exact class, so a base or derived class of the expected one
    // would fail.
    EXPECT_EQ(typeid(*part), c.made);
    // CreatePart and NewPartForBehavior are separate ways to a part and must agree on the class
    // for the same behaviour.
    EXPECT_EQ(typeid(*NewPartForBehavior(c.behavior, &doc)), c.made);
    if (c.behavior) {
      // The part has a clone, so the template's behaviour can serve for further parts.
      EXPECT_NE(part->GetBehavior(), c.behavior);
    }
  }
  EXPECT_STREQ(PartClassNameFor(nullptr), "CPart");
  EXPECT_TRUE(Messages().messages.empty());
}

// A part whose only model is of the other mode is refused by the message that says so: no
// part is made, so none is placed that its circuit could not simulate.
TEST_F(PartCreationTest, APartWithoutAModelOfTheCircuitsModeIsRefusedAfterOneMessage) {
  // Mode 0 is a digital circuit and mode 1 an analog one. Each case gives the template only a
  // model of the other kind and no alternate to swap in.
  const struct {
    int mode;
    bool digital;
    const char* said;
  } cases[] = {{0, false,
                "This is part doesn't have a digital model.  The circuit is currently in "
                "digital mode."},
               {1, true,
                "This is part doesn't have an analog model.  The circuit is currently in "
                "analog mode."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Messages().Clear();
    doc.m_nCircuitMode = c.mode;
    CPartTemplate t(SymbolWithPins("S", {}), &doc);
    t.SetBehavior(Behavior(c.digital));
    EXPECT_EQ(t.CreatePart(&doc), nullptr);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.said});
    ASSERT_TRUE(t.GetBehavior());
    EXPECT_EQ(t.GetBehavior()->IsDigital(), c.digital) << "the template keeps its model";
  }
}

// CreatePart changes the template itself: its two behaviours change places and the model pin names
// of its records are translated.
TEST_F(PartCreationTest, AnAnalogPartWithADigitalAlternateBecomesDigitalWithMappedPinNames) {
  doc.m_nCircuitMode = 0;
  CPartTemplate t(SymbolWithPins("S", {"P1", "P2"}), &doc);
  t.SetBehavior(Behavior(false));
  t.SetAltBehavior(Behavior(true));
  // One map is used in each direction, so both need the entry. a1 becomes d1 in the digital
  // circuit and a1 again in the analog one, while a2 has no entry and keeps its name.
  t.analogToDigital = {{"a1", "d1"}};
  t.digitalToAnalog = {{"d1", "a1"}};
  AddPartPin(t, "A", "a1", "P1");
  AddPartPin(t, "A", "a2", "P2");
  std::unique_ptr<CPart> part = t.CreatePart(&doc);
  EXPECT_TRUE(Messages().messages.empty());
  ASSERT_TRUE(part->GetBehavior());
  EXPECT_TRUE(part->GetBehavior()->IsDigital());
  EXPECT_TRUE(t.GetBehavior()->IsDigital());
  EXPECT_EQ(t.partPins.GetAt(0)->m_modelPinName, "d1");
  EXPECT_EQ(t.partPins.GetAt(1)->m_modelPinName, "a2");
  // And back in an analog circuit.
  doc.m_nCircuitMode = 1;
  // The part is dropped at once, because only the change to the template is checked here.
  t.CreatePart(&doc);
  EXPECT_FALSE(t.GetBehavior()->IsDigital());
  EXPECT_EQ(t.partPins.GetAt(0)->m_modelPinName, "a1");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartCreationTest, AResistorWithoutARootTakesTheDefaultRootAndALongRootIsCut) {
  doc.m_nCircuitMode = 1;
  CPrimitiveBehaviorTemplate resistor;
  resistor.name = "RES";
  resistor.SetDeviceTypeCode(4);
  resistor.SetDeviceType(4);
  resistor.InitParamValues();
  CBehavior* behavior = resistor.CreateBehavior();
  behavior->Retain();  // the test's, as both templates below take one
  {
    CPartTemplate t(SymbolWithPins("RES", {"1", "2"}), &doc);
    t.deviceName = "Resistor";
    t.category = "Passive";
    t.categoryID = 3;
    t.description = "a resistor";
    t.manufacturer = "Acme";
    t.familyName = "R";
    t.partID = 12;
    // 0 is not the default, so finding it on the part proves that it was copied.
    t.isDevice = 0;
    t.SetBehavior(behavior);
    AddPartPin(t, "A", "1", "1");
    AddPartPin(t, "A", "2", "2");
    CPart part(t, &doc);
    // The template's refRoot was left empty, so this R comes from the default. It is also the
    // part's name and the name its behaviour carries.
    EXPECT_EQ(part.m_refroot, "R");
    EXPECT_EQ(part.GetRefName(), "R");
    EXPECT_EQ(part.GetBehavior()->refname, "R");
    EXPECT_NE(part.GetBehavior(), behavior);
    EXPECT_EQ(part.GetBehavior()->GetPart(), &part);
    // The clone is held by the part alone; the original keeps the references of the test and the
    // template.
    EXPECT_EQ(part.GetBehavior()->GetRefCount(), 1);
    EXPECT_EQ(part.m_isDevice, 0);
    // The device name fills three fields of the part: this one and the two below.
    EXPECT_EQ(part.m_devtitle, "Resistor");
    EXPECT_EQ(part.m_parttitle, "Resistor");
    EXPECT_EQ(part.m_libraryPartName, "Resistor");
    EXPECT_EQ(part.m_category, "Passive");
    EXPECT_EQ(part.m_categoryID, 3);
    EXPECT_EQ(part.m_description, "a resistor");
    EXPECT_EQ(part.m_manufacturer, "Acme");
    EXPECT_EQ(part.m_familyname, "R");
    EXPECT_EQ(part.m_partID, 12);
    EXPECT_EQ(part.m_symbolname, "RES");
    EXPECT_EQ(part.GetPartPins().GetSize(), 2);
    // The part keeps no pointer to the template it was built from.
    EXPECT_EQ(part.m_template, nullptr);
    EXPECT_EQ(part.bodyBox, part.GetDrawBounds());
    EXPECT_EQ(part.outline, part.GetDrawBounds());
  }
  {
    CPartTemplate t(SymbolWithPins("RES", {"1", "2"}), &doc);
    // This root has 16 letters. The part's name is cut to the first 13 and an underscore, 14
    // characters in all, while m_refroot keeps the full text. The root of 15 letters further down
    // is used whole, so the cut starts at 16.
    t.refRoot = "ABCDEFGHIJKLMNOP";
    t.SetBehavior(behavior);
    CPart part(t, &doc);
    EXPECT_EQ(part.GetRefName(), "ABCDEFGHIJKLM_");
    EXPECT_EQ(part.m_refroot, "ABCDEFGHIJKLMNOP");
    t.refRoot = "ABCDEFGHIJKLMNO";
    CPart fifteen(t, &doc);
    EXPECT_EQ(fifteen.GetRefName(), "ABCDEFGHIJKLMNO");
  }
  behavior->Release();
}

TEST_F(PartCreationTest, AClashingSymbolTitleGivesThePartTheTitleTheTableChose) {
  CPartTemplate first(SymbolWithPins("BOX", {"1"}), &doc);
  // Building the part puts its symbol into the document's table under BOX. The second template has
  // the same title but one more pin, so its symbol cannot share that entry.
  CPart placed(first, &doc);
  EXPECT_EQ(placed.m_symbolname, "BOX");
  CPartTemplate second(SymbolWithPins("BOX", {"1", "2"}), &doc);
  CPart clash(second, &doc);
  EXPECT_NE(clash.m_symbolname, "BOX");
  // A search with rfind from position 0 can match only at the start, so this says that the new
  // title begins with BOX.
  EXPECT_EQ(clash.m_symbolname.rfind("BOX", 0), 0u);
  EXPECT_EQ(placed.m_symbolname, "BOX");
  // The title must be in the table before the next line uses at(), which throws for a missing key.
  // The two pins found there show that the entry is the second symbol and not the first.
  ASSERT_TRUE(doc.m_symbols.count(clash.m_symbolname));
  EXPECT_EQ(static_cast<CSymbol&>(*doc.m_symbols.at(clash.m_symbolname)).GetPinCount(), 2);
}

TEST_F(PartCreationTest, APartOfASymbolAndABehaviour) {
  CSymbol symbol = parttest::MakeSymbol("AMP", {"IN", "OUT"});
  AddTableSymbol(doc, symbol);
  auto* behavior = Behavior(false);
  AddModelPin(*behavior, "IN", "IN");
  AddModelPin(*behavior, "OUT", "OUT");
  // This reference belongs to the test. Unlike a part built from a template, this one takes the
  // given behaviour itself and not a clone, so the count is 2 while the part lives and 1 after its
  // scope ends. Without the test's hold the behaviour would be gone by then.
  behavior->Retain();
  {
    CPart part(symbol, behavior, &doc);
    EXPECT_EQ(part.GetBehavior(), behavior);
    EXPECT_EQ(behavior->GetRefCount(), 2);
    EXPECT_EQ(behavior->GetPart(), &part);
    EXPECT_EQ(part.m_symbolname, "AMP");
    // A part made without a template has no place in a package: its slot is -1 and its parts per
    // package 0.
    EXPECT_EQ(part.m_slot, -1);
    EXPECT_EQ(part.m_partsPerPkg, 0);
    EXPECT_EQ(part.bodyBox, part.GetDrawBounds());
    EXPECT_EQ(part.GetIntPins()->First().GetSize(), 2);
  }
  EXPECT_EQ(behavior->GetRefCount(), 1);
  behavior->Release();
}

TEST(PartTemplateEagle, ALabelLeftOfItsPinMovesOnce) {
  auto symbol = SymbolWithPins("E", {"D0"});
  static_cast<CPin*>(symbol->GetPin(0))->SetLocation(50, 10);
  // Both labels read as the pin's name when case is ignored, and both lie left of the pin at x =
  // 50. Only the first one added is moved.
  auto* left = new TTextField(10, 0, 30, 8, "d0");
  symbol->AddGraphic(-1, left);
  auto* second = new TTextField(0, 0, 20, 8, "D0");
  symbol->AddGraphic(-1, second);
  CPartTemplate t(std::move(symbol), nullptr);
  AddPartPin(t, "A", "d0", "D0");
  t.description = "from an Eagle library";
  t.AdjustEaglePinLabels();
  EXPECT_EQ(left->GetBox(), (CRect{10, 0, 30, 8})) << "no package name";
  t.packageName = "SO8";
  t.description = "from an eagle library";
  t.AdjustEaglePinLabels();
  EXPECT_EQ(left->GetBox(), (CRect{10, 0, 30, 8})) << "the word is case-sensitive";
  t.description = "from an Eagle library";
  t.AdjustEaglePinLabels();
  // The box moved by -10 in x and +4 in y and is still 20 wide and 8 high. The two earlier calls
  // left it alone, so a package name and the exact word in the description are both needed.
  EXPECT_EQ(left->GetBox(), (CRect{0, 4, 20, 12}));
  EXPECT_EQ(second->GetBox(), (CRect{0, 0, 20, 8}));
}

// A PCB package of a template; its clones count themselves.
class TestFootprint final : public CElementInList {
 public:
  bool IsPackage() const override { return true; }
  CElementInList* Clone() const override {
    auto* copy = new TestFootprint(*this);
    // Counts one up from the object cloned, so a value of 1 on the template's copy means that the
    // package was cloned exactly once.
    copy->generation = generation + 1;
    return copy;
  }
  int generation = 0;
};

// A package instance made by the package seam, naming the template it came from.
class TestInstance final : public CPartPackageBase {
 public:
  explicit TestInstance(std::string device) : device_(std::move(device)) {}
  std::string GetTitle() const override { return "U?"; }
  int GetGroupCount(std::string_view) const override { return 1; }
  CElementInList* GetFootprint() const override { return nullptr; }
  void SetFootprint(CElementInList*) override {}
  std::string GetDeviceTitle() const override { return device_; }

 private:
  std::string device_;
};

TEST_F(PartCreationTest, ThePackageIsCopiedNamedOnThePartAndMadeThroughTheSeam) {
  CPartTemplate t(SymbolWithPins("U", {"1"}), &doc);
  t.deviceName = "74HC00";
  t.packageName = "DIP14";
  t.partsPerPackage = 4;
  {
    CPart unpackaged(t, &doc);
    EXPECT_EQ(unpackaged.m_packagename, "") << "a package name without a package";
    EXPECT_EQ(unpackaged.m_partsPerPkg, 4);
  }
  EXPECT_EQ(t.CreatePartPackage(&doc), nullptr);

  auto* footprint = new TestFootprint;
  t.SetPackage(footprint);
  // SetPackage takes a reference, and nobody else holds the footprint.
  EXPECT_EQ(footprint->GetRefCount(), 1);
  CPart part(t, &doc);
  // The same package name was ignored for the part above; it is passed on now that the template
  // has a package.
  EXPECT_EQ(part.m_packagename, "DIP14");

  std::unique_ptr<CPartTemplate> copy(static_cast<CPartTemplate*>(t.Clone()));
  auto* copied = dynamic_cast<TestFootprint*>(copy->GetPackage());
  ASSERT_TRUE(copied);
  EXPECT_NE(copied, footprint);
  EXPECT_EQ(copied->generation, 1);
  // The clone starts with a count of its own, held by the copy, and the original's count is
  // unchanged.
  EXPECT_EQ(copied->GetRefCount(), 1);
  EXPECT_EQ(footprint->GetRefCount(), 1);

  // Without the package library nothing is made; with it, the seam gets the template and
  // the document.
  EXPECT_EQ(t.CreatePartPackage(&doc), nullptr);
  const CPartTemplate* asked = nullptr;
  CCktDoc* askedDoc = nullptr;
  // The lambda notes its arguments, so the checks can see that the copy and not t was passed on,
  // along with the caller's document.
  Parts().partPackageMaker = [&](const CPartTemplate& source, CCktDoc* d) -> CPartPackageBase* {
    asked = &source;
    askedDoc = d;
    return new TestInstance(source.deviceName);
  };
  std::unique_ptr<CPartPackageBase> instance(copy->CreatePartPackage(&doc));
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->GetDeviceTitle(), "74HC00");
  EXPECT_EQ(asked, copy.get());
  EXPECT_EQ(askedDoc, &doc);
  // The maker is installed by now, but a template without a package still makes no instance.
  CPartTemplate bare;
  EXPECT_EQ(bare.CreatePartPackage(&doc), nullptr);
}

TEST(PartTemplateReset, ResetEmptiesThePackageAndBehaviourSlotsAndTheSymbolRectFollowsTheSymbol) {
  CPartTemplate t(SymbolWithPins("R", {"1", "2"}), nullptr);
  EXPECT_EQ(t.GetSymbolRect(), t.GetSymbol()->GetBounds());
  EXPECT_NE(t.GetSymbolRect(), CRect{});
  // A template without a symbol gives an empty rectangle.
  EXPECT_EQ(CPartTemplate().GetSymbolRect(), CRect{});

  auto* footprint = new TestFootprint;
  TestBehavior* behavior = Behavior(false);
  TestBehavior* alternate = Behavior(true);
  t.SetPackage(footprint);
  t.SetBehavior(behavior);
  t.SetAltBehavior(alternate);
  t.partsPerPackage = 2;
  t.spareText = "x";
  t.isDevice = 0;
  t.Reset();
  EXPECT_EQ(t.GetPackage(), nullptr);
  EXPECT_EQ(t.GetBehavior(), nullptr);
  EXPECT_EQ(t.GetAltBehavior(), nullptr);
  // Reset sets the parts per package to 0 and not 1, but isDevice to 1 and not 0.
  EXPECT_EQ(t.partsPerPackage, 0);
  EXPECT_EQ(t.spareText, "");
  EXPECT_EQ(t.isDevice, 1);
  ASSERT_TRUE(t.GetSymbol()) << "the symbol stays";
  // The slots were emptied, not released: their references are the caller's now.
  EXPECT_EQ(behavior->GetRefCount(), 1);
  EXPECT_EQ(alternate->GetRefCount(), 1);
  EXPECT_EQ(footprint->GetRefCount(), 1);
  // The test now holds the last references, so it must release all three objects or they would
  // leak.
  behavior->Release();
  alternate->Release();
  footprint->Release();
}

TEST(PartPinRecords, CopyFromTemplatePinTakesEveryFieldButThePart) {
  CPartPin record;
  record.m_name = "n";
  record.m_group = "B";
  record.m_type = "PWR+";
  record.m_modelPinName = "m";
  record.m_symbolPinName = "s";
  record.m_direction = 1;
  record.m_function = 2;
  record.m_length = 30;
  record.m_active = 1;
  record.m_bitNumber = 3;
  record.m_legacyNumber1 = 4;
  record.m_legacyNumber2 = 5;
  record.m_legacyText = "t";
  record.m_symbolPinID = 6;
  record.m_modelPinIndex = 7;
  CPart owner;
  CPartPin pin;
  // The owner is set before the copy, while the record has none, so a copy that included m_part
  // would lose it.
  pin.m_part = &owner;
  pin.CopyFromTemplatePin(record);
  // The text of the pin is compared with that of a plain copy of the record given the same owner,
  // which checks all the fields WriteText writes in one go. The four fields at the end are checked
  // directly, whatever the text holds.
  EXPECT_EQ(pin.WriteText(), [&] {
    CPartPin expected(record);
    expected.m_part = &owner;
    return expected.WriteText();
  }());
  EXPECT_EQ(pin.m_part, &owner);
  EXPECT_EQ(pin.m_length, 30);
  EXPECT_EQ(pin.m_function, 2);
  EXPECT_EQ(pin.m_legacyText, "t");
  EXPECT_EQ(pin.m_symbolPinID, 6);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// Serialize works in both directions, and the archive decides which: one made without input is
// written to, one made from bytes is read.
std::string Bytes(platform::ArchiveObject& object) {
  platform::Archive out;
  object.Serialize(out);
  return out.Bytes();
}

std::unique_ptr<CPartTemplate> StoredTemplate() {
  auto t = std::make_unique<CPartTemplate>();
  t->deviceName = "LM741CN";
  t->category = "Amplifiers";
  t->description = "an op-amp";
  t->manufacturer = "Acme";
  t->keywords = "amp";
  t->binaryText1 = "b1";
  t->binaryText2 = "b2";
  t->symbolName = "OPAMP";
  t->modelName = "opa";
  t->value = "741";
  AddPartPin(*t, "A", "in", "IN");
  AddPartPin(*t, "COM", "vcc", "VCC");
  return t;
}

TEST(PartTemplateArchive, ReadsBackWhatItWroteAndGatesByVersion) {
  auto t = StoredTemplate();
  const std::string bytes = Bytes(*t);
  CPartTemplate back;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  back.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  // Writing the read template again must give the same bytes. This covers stored fields that are
  // not compared one by one below.
  EXPECT_EQ(Bytes(back), bytes);
  EXPECT_EQ(back.deviceName, "LM741CN");
  EXPECT_EQ(back.value, "741");
  EXPECT_EQ(back.symbolName, "OPAMP");
  ASSERT_EQ(back.partPins.GetSize(), 2);
  EXPECT_EQ(back.partPins.GetAt(1)->m_modelPinName, "vcc");

  struct Gate {
    // Says which fields survive at each file version. Version 4 has none of the three groups, 5
    // adds the symbol and model names, 119 adds the pins, and the value is still absent at 119.
    // The device name is read back at each of them.
    int version;
    bool names, pins, value;
  } gates[] = {{4, false, false, false}, {5, true, false, false}, {119, true, true, false}};
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.version);
    // Must be set before Bytes is called, as the same version steers both writing and reading. If
    // the two sides skipped different fields, bytes would be left over or the read would fail.
    Context().fileVersionWritten = g.version;
    CPartTemplate old;
    platform::Archive oldIn(Bytes(*t), &ClassRegistry::Instance());
    old.Serialize(oldIn);
    EXPECT_EQ(oldIn.BytesLeft(), 0u);
    EXPECT_EQ(old.deviceName, "LM741CN");
    EXPECT_EQ(old.symbolName.empty(), !g.names);
    EXPECT_EQ(old.modelName.empty(), !g.names);
    EXPECT_EQ(old.partPins.GetSize(), g.pins ? 2 : 0);
    EXPECT_EQ(old.value.empty(), !g.value);
  }
}

TEST(PartTemplateArchive, EveryTruncationRaisesTheReadError) {
  auto t = StoredTemplate();
  const std::string bytes = Bytes(*t);
  // Runs from empty input to one byte short of the whole, so each shorter length must throw and
  // none may pass as a complete template.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    // A new template for each length, so nothing left by a read that broke off can affect the
    // next.
    CPartTemplate back;
    platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(back.Serialize(in), platform::ArchiveError) << n;
  }
}

}  // namespace
}  // namespace skemora
