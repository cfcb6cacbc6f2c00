// What a part answers about its device kind, through its behaviour or without one.
#include <gtest/gtest.h>

#include <memory>

#include "skemora/BehaviorFactory.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

// The part's kind tests in one row, for comparing whole answers.
std::vector<bool> KindAnswers(const CPart& p) {
  return {p.IsDigital(),
          p.IsDigitalInterface(),
          p.IsAnalogCodeModel(),
          p.IsAnalog(),
          p.IsSevenSegment(),
          p.IsPort(),
          p.IsSubcircuit(),
          p.IsBus(),
          p.IsDigitalProbe(),
          p.IsNetworkAnalyzer(),
          p.IsWattMeter(),
          p.IsSource(),
          p.IsResistor(),
          p.IsCapacitor(),
          p.IsInductor(),
          p.IsVoltageSource(),
          p.IsCurrentSource(),
          p.IsGround(),
          p.IsMarker(),
          p.IsNetNameMarker(),
          p.IsProbe(),
          p.IsAmmeter(),
          p.IsVoltmeter(),
          p.IsMeter(),
          p.IsDigitalSource(),
          p.UsesCodeModels(),
          p.IsXPort()};
}

TEST(PartKinds, APartWithoutBehaviourIsNoKindOfDevice) {
  CCktDoc doc;
  CPart part(&doc);
  EXPECT_EQ(KindAnswers(part), std::vector<bool>(27, false));
  EXPECT_EQ(part.GetDeviceType(), -1);
  EXPECT_EQ(part.UpdateModelClass(), -1);
  EXPECT_EQ(part.GetParamValue("R"), nullptr);
  part.SetDeviceType(4);  // nothing to set
  EXPECT_EQ(part.GetDeviceType(), -1);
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
    b->resistor = !c.digital;
    b->digital = c.digital;
    part.SetBehavior(b);
    for (int mode = 0; mode < 3; ++mode) {
      doc.m_nCircuitMode = mode;
      EXPECT_EQ(part.IsInactiveInMode(), c.inactive[mode]) << c.digital << " mode " << mode;
    }
  }
}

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
    ASSERT_NE(b, nullptr) << c.deviceType;
    part.SetBehavior(b);
    EXPECT_EQ(part.IsSource(), c.source) << c.deviceType;
    EXPECT_EQ(part.IsVoltageSource(), c.voltage) << c.deviceType;
    EXPECT_EQ(part.IsCurrentSource(), c.current) << c.deviceType;
    EXPECT_EQ(part.IsResistor(), c.deviceType == 4);
    EXPECT_EQ(part.GetDeviceType(), c.deviceType);
  }
}

TEST(PartKinds, TheModelClassFollowsTheDeviceType) {
  CCktDoc doc;
  CPart part(&doc);
  part.SetBehavior(CreateBehaviorByType(4, "R1"));
  EXPECT_EQ(part.UpdateModelClass(), 0);
  part.SetDeviceType(28);
  EXPECT_EQ(part.UpdateModelClass(), 3);
  EXPECT_EQ(part.GetBehavior()->modelClass, 3);
}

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
  part.m_given[kShowValues] = 1;
  EXPECT_FALSE(part.ShowsValues());
  part.m_given[kShowRefname] = 1;
  part.m_show[kShowRefname] = 1;
  EXPECT_TRUE(part.ShowsRefName());
  CPart alone;
  EXPECT_FALSE(alone.ShowsValues());
}

TEST(PartKinds, APackageSetOnceIsKept) {
  CPart part;
  auto* first = new CElementInList;
  auto* second = new CElementInList;
  second->Retain();
  EXPECT_EQ(part.SetPackageIfNone(first), first);
  EXPECT_EQ(part.SetPackageIfNone(second), first);
  EXPECT_EQ(first->GetRefCount(), 1);
  second->Release();
}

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
  EXPECT_FALSE(doc.FindSharedBehavior("other", found));
  EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace skemora
