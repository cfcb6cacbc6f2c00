// Placed parts in package instances: the pins the instance refreshes from its parts, the pads
// its parts' nets reach, symbol pins matched through package pins, pad names in pin labels,
// and the part's own package queries.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "PartImageSupport.h"
#include "PartTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPartPackage.h"
#include "skemora/CValue.h"
#include "skemora/CWire.h"
#include "skemora/PartsDatabase.h"

namespace skemora {
namespace {

using namespace parttest;

// The pad number goes in twice: as text to the constructor, which is the pad name, and as the
// integer m_padNumber. PackagePin("Y.B", "Y.B", "B", 6) therefore has pad name "6" and pad number
// 6.
std::unique_ptr<CPackagePin> PackagePin(const std::string& name, const std::string& partPin,
                                        const std::string& group, std::int16_t pad) {
  auto pin = std::make_unique<CPackagePin>(name, std::to_string(pad));
  pin->m_partPinName = partPin;
  pin->m_group = group;
  pin->m_padNumber = pad;
  return pin;
}

// Hands a new pin over to the part and returns the pointer so that a test can go on changing or
// checking it; the tests never delete it. The model pin name equals the pin name, which is how a
// pin added here pairs up with a model pin of the same name from AddModelPin.
CMiniPartPin* PartPin(CPart& part, const std::string& name, const std::string& symbolPin,
                      bool shared = false) {
  auto* pin = new CMiniPartPin;
  pin->m_name = name;
  pin->m_symbolPinName = symbolPin;
  pin->m_modelPinName = name;
  pin->m_bitNumber = 0;
  pin->m_isShared = shared ? 1 : 0;
  part.AddPartPin(pin);
  return pin;
}

// A 7400-like instance: gates A and B on DIP14 with pads 3 (Y of A), 6 (Y of B) and 14 (VCC,
// shared); parts are added by the tests.
class PackagePartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    instance = new CPartPackage;
    // This reference is the fixture's own and is given back by the Release in TearDown.
    instance->Retain();
    instance->SetTitle("U1");
    instance->m_deviceTitle = "7400";
    // The group lists run in parallel: the single group "7400" starts at slot 0 and has 4 slots,
    // so m_slotsInUse needs four entries. Tests use the order of the pins added below as indexes:
    // 0 is Y of A, 1 is Y of B, 2 is VCC.
    instance->m_groupTitles = {"7400"};
    instance->m_groupStarts = {0};
    instance->m_groupCounts = {4};
    instance->m_slotsInUse = {0, 0, 0, 0};
    instance->AddPackagePin(PackagePin("Y", "Y", "A", 3));
    instance->AddPackagePin(PackagePin("Y.B", "Y.B", "B", 6));
    instance->AddPackagePin(PackagePin("VCC", "VCC", "COM", 14));
  }
  // Parts leave the instance before its reference is released, since an added part points back to
  // the instance and would otherwise outlive it: the parts are destroyed with the fixture, after
  // TearDown.
  void TearDown() override {
    for (auto& part : parts) instance->RemovePart(*part);
    instance->Release();
  }

  // Title and section count are set before AddPart, so the part already carries the group's title
  // when it joins. The slot decides the section: 0 is A, 1 is B. The returned reference stays
  // valid when more gates are added, because the vector holds pointers.
  CPart& Gate(const std::string& refName, int slot) {
    parts.push_back(std::make_unique<CPart>(&doc));
    CPart& part = *parts.back();
    part.SetRefName(refName);
    part.m_parttitle = "7400";
    part.m_partsPerPkg = 4;
    instance->AddPart(part, slot);
    return part;
  }

  // Declared before the parts, which are built with its address, so that it is destroyed after
  // them.
  CCktDoc doc;
  CPartPackage* instance = nullptr;
  std::vector<std::unique_ptr<CPart>> parts;
};

TEST_F(PackagePartsTest, ASharedPinRefreshesAsCommonAndTheOthersKeepTheirSection) {
  CPart& b = Gate("U1B", 1);
  PartPin(b, "VCC", "VCC", true);
  CMiniPartPin* y = PartPin(b, "Y", "Y");
  y->m_type = "OUT";
  // Pad 14 is refreshed from the shared pin of U1B but stays in group COM instead of moving to B.
  // Pad 6 keeps group B, while its part pin name changes from "Y.B" to the part's "Y" and its type
  // becomes "OUT".
  instance->RefreshPinsFromParts();
  const std::vector<CPackagePin*> pins = instance->GetPackagePins();
  EXPECT_EQ(pins[2]->m_group, "COM");
  EXPECT_EQ(pins[2]->m_partName, "U1B");
  EXPECT_EQ(pins[1]->m_group, "B");
  EXPECT_EQ(pins[1]->m_partPinName, "Y");
  EXPECT_EQ(pins[1]->m_pinType, "OUT");
  EXPECT_EQ(pins[0]->m_partName, "");  // section A has no part
}

TEST_F(PackagePartsTest, APadReachedByTwoNetsFailsTheCheck) {
  struct Case {
    const char* vccOfA;
    const char* vccOfB;
    bool wireB;
    bool ok;
  };
  // Both gates share VCC on pad 14. "VCC" and "vcc" count as one net, "VCC" and "N5" as two, and
  // in the last case B's VCC pin has no wire, so "N5" never reaches the pad.
  for (const Case& c : {Case{"VCC", "vcc", true, true}, Case{"VCC", "N5", true, false},
                        Case{"VCC", "N5", false, true}}) {
    SCOPED_TRACE(std::string(c.vccOfA) + " " + c.vccOfB);
    CWire wireA, wireB, outA, outB;
    wireA.SetName(c.vccOfA, false);
    wireB.SetName(c.vccOfB, false);
    // The outputs have different nets in each case but lie on pads 3 and 6, so they must not be
    // taken for a conflict.
    outA.SetName("N1", false);
    outB.SetName("N2", false);
    // Gate B is listed first: the check goes by each part's own section.
    CPart& b = Gate("U1B", 1);
    CPart& a = Gate("U1A", 0);
    for (auto [part, vcc, out, wired] :
         {std::tuple{&a, &wireA, &outA, true}, std::tuple{&b, &wireB, &outB, c.wireB}}) {
      // The model pins carry the same names as the part pins added below, which links a wire to a
      // part pin and from there to a pad.
      auto* behavior = new TestBehavior;
      CBehPin* power = AddModelPin(*behavior, "VCC", "");
      CBehPin* y = AddModelPin(*behavior, "Y", "");
      part->SetBehavior(behavior);
      PartPin(*part, "VCC", "VCC", true);
      PartPin(*part, "Y", "Y");
      if (wired) power->SetWire(vcc);
      y->SetWire(out);
    }
    EXPECT_EQ(instance->CheckPadNets(), c.ok);
    // The parts must go before the wires of this case leave scope, and slots 0 and 1 must be free
    // again for the next case.
    for (auto& part : parts) instance->RemovePart(*part);
    parts.clear();
  }
  // With no parts placed, no net reaches a pad and the check passes.
  EXPECT_TRUE(instance->CheckPadNets());
}

TEST_F(PackagePartsTest, SymbolPinsAreMatchedThroughTheSectionsPackagePins) {
  AddTableSymbol(doc, MakeSymbol("GATE", {"A", "B", "Y"}));
  // The package pin for 1A in section B names no symbol pin by its part pin name; its own
  // name is symbol pin A.
  instance->AddPackagePin(PackagePin("A", "1A", "B", 4));
  instance->AddPackagePin(PackagePin("Q", "B", "B", 5));
  CPart& b = Gate("U1B", 1);
  b.m_symbolname = "GATE";
  b.SetBehavior(new TestBehavior);
  // The symbol pin name "old" occurs on no package pin, so the name "1A" has to lead to pad 4.
  CMiniPartPin* in = PartPin(b, "1A", "old");
  // A stale ID: the rematch has to reset it to -1 when it gives the pin a new symbol pin name.
  in->m_symbolPinID = 7;
  // Here "2A" occurs on no package pin, and the symbol pin name "B" leads to the one on pad 5,
  // whose own name "Q" is no pin of the symbol.
  CMiniPartPin* other = PartPin(b, "2A", "B");
  // Neither name occurs in the package, so the pin must come through unchanged.
  CMiniPartPin* unmatched = PartPin(b, "9", "none");
  b.RematchSymbolPins();
  EXPECT_EQ(in->m_symbolPinName, "A");
  EXPECT_EQ(in->m_symbolPinID, -1);
  EXPECT_EQ(other->m_symbolPinName, "B");  // by its package pin's part pin name
  EXPECT_EQ(unmatched->m_symbolPinName, "none");

  // Without an instance nothing changes.
  CPart lone(&doc);
  lone.m_symbolname = "GATE";
  lone.SetBehavior(new TestBehavior);
  CMiniPartPin* kept = PartPin(lone, "1A", "old");
  lone.RematchSymbolPins();
  EXPECT_EQ(kept->m_symbolPinName, "old");
}

class PadLabelsTest : public PackagePartsTest {
 protected:
  // The application object has to exist before text is painted, and the base SetUp must run before
  // the footprint is set on its instance.
  void SetUp() override {
    EnsureGuiApplication();
    PackagePartsTest::SetUp();
    auto* dip = new CPackage;
    dip->m_name = "DIP14";
    auto alias = std::make_shared<CPackageAlias>();
    alias->m_alias = "D14";
    alias->m_pcbLanguage = "WD";
    // Position n holds the name of pad n + 1: pad 1 is "A1", pad 2 has no name of its own, pad 3
    // is "C3".
    alias->m_remapPins = {"A1", "", "C3"};
    dip->AddAlias(alias);
    instance->SetFootprint(dip);
    // The PCB program belongs to the shared database object, so the old value is kept and put back
    // in TearDown; otherwise "WD" would carry over into later tests.
    program = CPartsDatabase::Current().GetPcbProgram();
    CPartsDatabase::Current().SetPcbProgram("WD");
  }
  void TearDown() override {
    CPartsDatabase::Current().SetPcbProgram(program);
    PackagePartsTest::TearDown();
  }

  QImage Labels(CPart& part, bool pinNames, bool padNames) {
    CSymbol symbol;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(part.LoadSymbol(symbol));
    QImage image = BlankImage();
    QPainter painter(&image);
    // Moves the origin inward so that labels to the left of or above the symbol still fall on the
    // image.
    painter.translate(100, 100);
    symbol.DrawWithPinLabels(part, &painter, 0, 0, 32.0, 4, 4, pinNames, padNames);
    return image;
  }

  std::string program;
};

TEST_F(PadLabelsTest, PinAndPadNamesUnderTheControlsPcbLanguage) {
  AddTableSymbol(doc, MakeSymbol("GATE", {"A"}));
  // The path to the label: pin 1A of section A, package pin on pad 3, third entry of the "WD"
  // alias, "C3".
  instance->AddPackagePin(PackagePin("1A", "A", "A", 3));
  CPart& a = Gate("U1A", 0);
  a.m_symbolname = "GATE";
  CMiniPartPin* pin = PartPin(a, "1A", "A");
  const QImage both = Labels(a, true, true);
  const QImage padOnly = Labels(a, false, true);
  // The expected picture is drawn by renaming the pin to the whole label and switching pad names
  // off, so the test needs no stored image.
  pin->m_name = "1A;C3";
  const QImage byHand = Labels(a, true, false);
  EXPECT_EQ(both, byHand);
  pin->m_name = "C3";
  EXPECT_EQ(padOnly, Labels(a, true, false));
  // Guards the comparisons above, which would also hold if nothing had been drawn at all.
  EXPECT_NE(InkBounds(both), InkBounds(BlankImage()));
}

TEST_F(PadLabelsTest, WithoutAPackagePinThereIsNoPadName) {
  AddTableSymbol(doc, MakeSymbol("GATE", {"K"}));
  CPart& a = Gate("U1A", 0);
  a.m_symbolname = "GATE";
  PartPin(a, "1K", "K");
  // No package pin leads from 1K to a pad, so asking for pad names adds nothing. The next check
  // shows that the pin name itself is still drawn.
  EXPECT_EQ(Labels(a, false, true), Labels(a, false, false));
  EXPECT_NE(Labels(a, true, true), Labels(a, false, false));
}

// Both conditions are needed: a shared pin in a one-section package answers false, as does a
// four-section package without a shared pin.
TEST(PartPackageQueriesTest, SharedPinsCountOnlyInAMultiSectionPackage) {
  struct Case {
    int partsPerPackage;
    bool shared;
    bool answer;
  };
  for (const Case& c : {Case{4, true, true}, Case{4, false, false}, Case{1, true, false}}) {
    CPart part;
    part.m_partsPerPkg = c.partsPerPackage;
    PartPin(part, "A", "A");
    PartPin(part, "VCC", "VCC", c.shared);
    EXPECT_EQ(part.HasSharedPinsInMultiSectionPackage(), c.answer) << c.partsPerPackage;
  }
}

// The conditions are met one after the other on the same part, so each empty result comes from the
// one thing still lacking at that point.
TEST(PartPackageQueriesTest, PcbValueTextNeedsAnInstanceWithAPackageAndAValueParameter) {
  CCktDoc doc;
  CPart part(&doc);
  CBehavior* r = CreateBehaviorByType(4, "R1");
  r->values.push_back(new CValue(kTypeReal, 0));
  part.SetBehavior(r);
  part.SetParamValue("resistance", "4k7");
  part.m_valueParamName = "resistance";
  EXPECT_EQ(part.GetPcbValueText(), "");  // no instance
  auto* instance = new CPartPackage;
  instance->Retain();
  part.m_parttitle = "R";
  instance->AddPart(part, -1);
  EXPECT_EQ(part.GetPcbValueText(), "");  // no package
  auto* package = new CPackage;
  package->m_name = "0805";
  instance->SetFootprint(package);
  EXPECT_EQ(part.GetPcbValueText(), "4k7");
  // A parameter name that the part doesn't have gives empty text; it doesn't fall back to the
  // behaviour's value, as an empty name does.
  part.m_valueParamName = "none";
  EXPECT_EQ(part.GetPcbValueText(), "");
  // Without a name of its own the behaviour's value name counts: a resistor's resistance.
  part.m_valueParamName.clear();
  EXPECT_EQ(part.GetPcbValueText(), "4k7");
  instance->RemovePart(part);
  instance->Release();
}

TEST(PartPackageQueriesTest, TheInstanceValueIsWhatItsLastPartShowsElseThePackagesText) {
  CCktDoc doc;
  CPart resistor(&doc);
  CBehavior* r = CreateBehaviorByType(4, "R1");
  r->values.push_back(new CValue(kTypeReal, 0));
  resistor.SetBehavior(r);
  resistor.SetParamValue("resistance", "1k");
  CPart bare(&doc);  // no behaviour: shows no value
  auto* package = new CPackage;
  package->m_name = "RES400";
  package->m_valueText = "4.7u";
  package->Retain();
  struct Case {
    CPart* last;
    std::string resistance;
    std::string value;
  };
  // "1.5k" is set after the part has joined, so the value must be read at the time of the call and
  // not stored by AddPart. The bare part has no value to show, which leaves the package's "4.7u".
  const Case cases[] = {{&resistor, "1k", "1k"}, {&resistor, "1.5k", "1.5k"}, {&bare, "", "4.7u"}};
  for (const Case& c : cases) {
    // The package outlives each of these instances because the test holds a reference of its own
    // until the end.
    auto* instance = new CPartPackage;
    instance->Retain();
    instance->SetFootprint(package);
    c.last->m_parttitle = "R";
    instance->AddPart(*c.last, -1);
    if (!c.resistance.empty()) resistor.SetParamValue("resistance", c.resistance);
    EXPECT_EQ(instance->GetPcbValueText(), c.value) << c.resistance;
    // A copy of the package carries the value text along.
    EXPECT_EQ(CPackage(*package).m_valueText, "4.7u");
    // The resistor is used in two cases, so it must leave this instance before it joins the next.
    instance->RemovePart(*c.last);
    instance->Release();
  }
  CPartPackage empty;
  EXPECT_EQ(empty.GetPcbValueText(), "");
  package->Release();
}

}  // namespace
}  // namespace skemora
