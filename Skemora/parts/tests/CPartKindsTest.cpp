// What a part answers about its device kind, through its behaviour or without one.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Archive.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/PartPackageBase.h"
#include "skemora/TTextField.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

// The part's kind tests in one row, for comparing whole answers.
std::vector<bool> KindAnswers(const CPart& p) {
  // The answers stand in a fixed order and number 31, ten rows of three and IsXPort. Vectors of
  // different length never compare equal, so an answer added here must also raise the 31 in the
  // test below.
  return {p.IsDigital(),      p.IsDigitalInterface(), p.IsAnalogCodeModel(),
          p.IsAnalog(),       p.IsSevenSegment(),     p.IsClock(),
          p.IsOutputPort(),   p.IsInputPort(),        p.IsPLD(),
          p.IsPort(),         p.IsSubcircuit(),       p.IsBus(),
          p.IsDigitalProbe(), p.IsNetworkAnalyzer(),  p.IsWattMeter(),
          p.IsSource(),       p.IsResistor(),         p.IsCapacitor(),
          p.IsInductor(),     p.IsVoltageSource(),    p.IsCurrentSource(),
          p.IsGround(),       p.IsMarker(),           p.IsNetNameMarker(),
          p.IsProbe(),        p.IsAmmeter(),          p.IsVoltmeter(),
          p.IsMeter(),        p.IsDigitalSource(),    p.UsesCodeModels(),
          p.IsXPort()};
}

// Without a behaviour the numeric answers are -1, the pointers are null and the setters leave no
// trace, so callers may ask before a behaviour is set.
TEST(PartKinds, APartWithoutBehaviourIsNoKindOfDevice) {
  CCktDoc doc;
  CPart part(&doc);
  EXPECT_EQ(KindAnswers(part), std::vector<bool>(31, false));
  EXPECT_EQ(part.GetDeviceType(), -1);
  EXPECT_EQ(part.UpdateModelClass(), -1);
  EXPECT_EQ(part.GetParamValue("R"), nullptr);
  part.SetDeviceType(4);  // nothing to set
  EXPECT_EQ(part.GetDeviceType(), -1);
  part.SetParamValue("R", "1k");  // nothing to set either
  EXPECT_EQ(part.GetInstancePackage(), nullptr);
  EXPECT_EQ(part.SetInstanceFootprint(&part), nullptr);
  // Indexed by m_nCircuitMode. Such a part is left out of both simulating modes and counts only in
  // mode 2.
  const bool inactive[] = {true, true, false};  // digital, analog, schematic only
  for (int mode = 0; mode < 3; ++mode) {
    doc.m_nCircuitMode = mode;
    EXPECT_EQ(part.IsInactiveInMode(), inactive[mode]) << mode;
  }
}

TEST(PartKinds, InactivityFollowsTheCircuitMode) {
  struct Case {
    bool digital, port;
    bool inactive[3];
  };
  const Case cases[] = {
      {false, false, {true, false, false}},  // a resistor: only in a digital circuit
      {true, false, {false, true, false}},   // a gate: not in an analog circuit
  };
  for (const Case& c : cases) {
    CCktDoc doc;
    CPart part(&doc);
    auto* b = new TestBehavior;
    // The two flags are opposites, so each row makes one kind of part and the mode alone changes
    // within the inner loop.
    b->resistor = !c.digital;
    b->digital = c.digital;
    part.SetBehavior(b);
    for (int mode = 0; mode < 3; ++mode) {
      doc.m_nCircuitMode = mode;
      EXPECT_EQ(part.IsInactiveInMode(), c.inactive[mode]) << c.digital << " mode " << mode;
    }
  }
}

// A port model whose pins drive or read the circuit as told.
class PortBehavior : public TestBehavior {
 public:
  // Goes through the copy constructor, so a copy keeps this type and its three flags and gives the
  // same port answers.
  CElementInList* Clone() const override { return new PortBehavior(*this); }
  bool IsPortModel() const override { return port; }
  bool DrivesPort() const override { return drives; }
  bool ReadsPort() const override { return reads; }
  bool port = true, drives = false, reads = false;
};

// The names are seen from the circuit: a port that drives it is an input port, one that reads it
// an output port. Both answers also need a port model, so the last row yields neither although
// both flags are set.
TEST(PartKinds, PortsDriveOrReadTheCircuit) {
  struct Case {
    bool port, drives, reads;
    bool input, output;
  };
  const Case cases[] = {
      {true, true, false, true, false},
      {true, false, true, false, true},
      {true, true, true, true, true},     // a bidirectional pin
      {false, true, true, false, false},  // no port model
  };
  for (const Case& c : cases) {
    CCktDoc doc;
    CPart part(&doc);
    auto* b = new PortBehavior;
    b->port = c.port;
    b->drives = c.drives;
    b->reads = c.reads;
    // Set for all rows, so that the check in mode 1 differs only by the port model: the first
    // three rows stay active there and the last is treated as a gate.
    b->digital = true;
    part.SetBehavior(b);
    EXPECT_EQ(part.IsInputPort(), c.input);
    EXPECT_EQ(part.IsOutputPort(), c.output);
    EXPECT_FALSE(part.IsAnalog());
    // A digital port is not inactive in an analog circuit; a gate is.
    doc.m_nCircuitMode = 1;
    EXPECT_EQ(part.IsInactiveInMode(), !c.port);
  }
}

// Types 2 and 9 are the independent voltage and current source. IsSource must agree with the two
// narrower answers: it is true for exactly the rows where one of them is.
TEST(PartKinds, IndependentSourcesAreSourcesControlledOnesAreNot) {
  struct Case {
    int deviceType;
    bool source, voltage, current;
  };
  const Case cases[] = {{2, true, true, false},
                        {9, true, false, true},
                        {18, false, false, false},
                        {17, false, false, false},
                        {4, false, false, false}};
  for (const Case& c : cases) {
    CCktDoc doc;
    CPart part(&doc);
    CBehavior* b = CreateBehaviorByType(c.deviceType, "X1");
    // An ASSERT leaves the whole test, so a type the factory can't make is never handed to the
    // part, and the rows after it aren't tried.
    ASSERT_NE(b, nullptr) << c.deviceType;
    part.SetBehavior(b);
    EXPECT_EQ(part.IsSource(), c.source) << c.deviceType;
    EXPECT_EQ(part.IsVoltageSource(), c.voltage) << c.deviceType;
    EXPECT_EQ(part.IsCurrentSource(), c.current) << c.deviceType;
    EXPECT_EQ(part.IsResistor(), c.deviceType == 4);
    EXPECT_EQ(part.GetDeviceType(), c.deviceType);
  }
}

// UpdateModelClass works the class out from the present device type, returns it and also stores it
// in the behaviour. Here type 4 gives 0, and after the change to type 28 the next call gives 3.
TEST(PartKinds, TheModelClassFollowsTheDeviceType) {
  CCktDoc doc;
  CPart part(&doc);
  part.SetBehavior(CreateBehaviorByType(4, "R1"));
  EXPECT_EQ(part.UpdateModelClass(), 0);
  part.SetDeviceType(28);
  EXPECT_EQ(part.UpdateModelClass(), 3);
  EXPECT_EQ(part.GetBehavior()->modelClass, 3);
}

// Each choice has two entries in the part: m_show holds the value and m_given tells whether it
// counts. While m_given is 0 the document's setting decides.
TEST(PartKinds, DisplayChoicesFallBackOnTheDocument) {
  CCktDoc doc;
  CPart part(&doc);
  doc.showPartValues = 1;
  doc.showTitles = 0;
  doc.showDevTitles = 1;
  part.m_show[kShowValues] = 0;  // cleared but not given
  EXPECT_TRUE(part.ShowsValues());
  EXPECT_FALSE(part.ShowsRefName());
  EXPECT_TRUE(part.ShowsDevTitle());
  // The same cleared m_show entry now wins over the document's 1, so the answer turns from true to
  // false.
  part.m_given[kShowValues] = 1;
  EXPECT_FALSE(part.ShowsValues());
  part.m_given[kShowRefname] = 1;
  part.m_show[kShowRefname] = 1;
  EXPECT_TRUE(part.ShowsRefName());
  // With neither an own choice nor a document to ask, the answer is false.
  CPart alone;
  EXPECT_FALSE(alone.ShowsValues());
}

TEST(PartKinds, APackageSetOnceIsKept) {
  CPart part;
  auto* first = new CElementInList;
  auto* second = new CElementInList;
  // The part is expected to turn this one down, so the test holds its own reference and gives it
  // back at the end.
  second->Retain();
  EXPECT_EQ(part.SetPackageIfNone(first), first);
  EXPECT_EQ(part.SetPackageIfNone(second), first);
  // A single reference remains on the kept package, so the refused second call added none.
  EXPECT_EQ(first->GetRefCount(), 1);
  second->Release();
}

// Titles are compared without regard to case, so "Opamp" matches both and the lower place in the
// list decides.
TEST(PartKinds, TheEarlierOfTwoSharedNamesakesIsFound) {
  CCktDoc doc;
  CBehavior* a = CreateBehaviorByType(35, "X1");
  CBehavior* b = CreateBehaviorByType(35, "X2");
  a->SetTitle("OPAMP");
  b->SetTitle("opamp");
  for (CBehavior* x : {a, b}) {
    doc.m_sharedBehaviors.Add(x);
    x->Retain();
  }
  CBehavior* found = nullptr;
  EXPECT_TRUE(doc.FindSharedBehavior("Opamp", found));
  EXPECT_EQ(found, a);
  // The variable still holds the earlier result here, so the null after it shows that a failed
  // search clears its output.
  EXPECT_FALSE(doc.FindSharedBehavior("other", found));
  EXPECT_EQ(found, nullptr);
}

// Process models follow the same two rules as shared behaviours: case is ignored with the first
// match winning, and a miss writes null over the old result.
TEST(PartKinds, TheEarlierOfTwoProcessModelNamesakesIsFound) {
  CCktDoc doc;
  auto* a = new CPrimitiveModel;
  auto* b = new CPrimitiveModel;
  a->SetTitle("QN");
  b->SetTitle("qn");
  for (CPrimitiveModel* m : {a, b}) {
    doc.m_processModels.Add(m);
    m->Retain();
  }
  CPrimitiveModel* found = nullptr;
  EXPECT_TRUE(doc.LookUpProcessModel("Qn", found));
  EXPECT_EQ(found, a);
  EXPECT_FALSE(doc.LookUpProcessModel("QP", found));
  EXPECT_EQ(found, nullptr);
}

TEST(PartKinds, ADigitalPartsModelPinsLeaveTheDigitalPins) {
  CCktDoc doc;
  // Belongs to no part, so it must stay in the document's list in both rounds.
  CBehPin other("X", "X", 1);
  for (bool digital : {false, true}) {
    CPart part(&doc);
    auto* b = new TestBehavior;
    b->digital = digital;
    CBehPin* a = AddModelPin(*b, "A", "1");
    part.SetBehavior(b);
    // Refilled each round, as the digital round removes an entry: two pins become one there, while
    // the analog part leaves both.
    doc.m_digitalPins = {&other, a};
    part.RemoveFromDigitalLists();
    EXPECT_EQ(doc.m_digitalPins.size(), digital ? 1u : 2u);
    EXPECT_EQ(doc.m_digitalPins[0], &other);
  }
}

// The search looks at the names in brackets within a text, so "R=[resistance]" counts despite the
// text before it. "[refname]" comes first but is passed over, and the field after the match isn't
// returned. A part without a behaviour has no parameters and finds nothing.
TEST(PartKinds, TheParameterFieldNamesAParameterOfThePart) {
  CCktDoc doc;
  CPart part(&doc);
  CBehavior* resistor = CreateBehaviorByType(4, "R1");
  static_cast<CPrimitiveBehavior*>(resistor)->RebuildValues();
  part.SetBehavior(resistor);
  CSymbol symbol;
  symbol.InsertGraphicObject(-1, new TTextField(0, 0, 10, 10, "[refname]"));
  auto* value = new TTextField(0, 20, 10, 30, "R=[resistance]");
  symbol.InsertGraphicObject(-1, value);
  symbol.InsertGraphicObject(-1, new TTextField(0, 40, 10, 50, "[temp]"));
  EXPECT_EQ(part.FindParameterTextField(symbol), value);
  CPart bare(&doc);
  EXPECT_EQ(bare.FindParameterTextField(symbol), nullptr);
}

// A package instance that keeps its footprint and writes a marker word as its record.
class FootprintInstance final : public CPartPackageBase {
 public:
  std::string GetTitle() const override { return "U1"; }
  int GetGroupCount(std::string_view) const override { return 1; }
  CElementInList* GetFootprint() const override { return footprint; }
  // Keeps the bare pointer and takes no reference, so the package has to outlive its use here.
  void SetFootprint(CElementInList* package) override { footprint = package; }
  void Serialize(platform::Archive& ar) override {
    if (ar.IsStoring()) ar.WriteWord(0xBEEF);
  }
  CElementInList* footprint = nullptr;
};

TEST(PartKinds, ThePackageInstanceHoldsTheFootprint) {
  CPart part;
  FootprintInstance instance;
  CElementInList package;
  part.m_partPackage = &instance;
  EXPECT_EQ(part.GetInstancePackage(), nullptr);
  // The return value is the instance that took the footprint, not the footprint. Without an
  // instance it is null, as the first test of the group shows.
  EXPECT_EQ(part.SetInstanceFootprint(&package), &instance);
  EXPECT_EQ(part.GetInstancePackage(), &package);
  platform::Archive out;
  part.SerializePackage(out);
  // The word is written low byte first, so 0xBEEF becomes EF BE.
  EXPECT_EQ(out.Bytes(), std::string("\xEF\xBE", 2));
  // Besides setting up the empty case, this unhooks the instance before the test ends: locals are
  // destroyed in reverse order, so the instance goes before the part.
  part.m_partPackage = nullptr;
  platform::Archive none;
  part.SerializePackage(none);
  EXPECT_TRUE(none.Bytes().empty());
}

}  // namespace
}  // namespace skemora
