// A pasted part's models made its own in the document it joined: the process model of a
// primitive part cloned into the target, a subcircuit-text behaviour cloned for the part.
#include <gtest/gtest.h>

#include <string>

#include "PartTestSupport.h"
#include "skemora/CPrimitiveModel.h"

namespace skemora {
namespace {

using namespace parttest;

// A behaviour of a fixed device type (6 a diode, primitive; 35 a subcircuit text).
class TypedBehavior : public TestBehavior {
 public:
  explicit TypedBehavior(int type) : type_(type) {}
  CElementInList* Clone() const override { return new TypedBehavior(*this); }
  int GetDeviceType() const override { return type_; }

 private:
  int type_;
};

class PartModelsOwnTest : public ::testing::Test {
 protected:
  CPart& Part(CCktDoc& doc, const std::string& name, CBehavior* behavior) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    part->AddToList(doc.parts);
    part->Retain();
    part->SetBehavior(behavior);
    return *part;
  }

  CCktDoc source;
  CCktDoc target;
};

TEST_F(PartModelsOwnTest, APastedPrimitiveGetsAClonedProcessModelInTheTargetNamedForThePart) {
  auto* taken = new CPrimitiveModel();
  taken->SetTitle("DX");
  taken->AddToList(target.m_processModels);
  taken->Retain();

  auto* diode = new TypedBehavior(6);
  auto* pasted = new CPrimitiveModel();
  pasted->SetTitle("DX");
  pasted->SetDocument(&source);
  pasted->Retain();  // the clipboard's hold, so the pasted model outlives the exchange
  diode->SetProcessModel(pasted);
  CPart& d1 = Part(target, "D1", diode);
  diode->SetDocument(&source);

  d1.MakeModelsOwn(&target);

  EXPECT_EQ(d1.GetBehavior(), diode);
  EXPECT_EQ(diode->GetDocument(), &target);
  CPrimitiveModel* own = diode->GetProcessModel();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, pasted);
  EXPECT_EQ(own->GetDocument(), &target);
  EXPECT_EQ(own->GetRefCount(), 1);
  EXPECT_EQ(own->GetTitle(), "DX_D1");
  EXPECT_EQ(pasted->GetRefCount(), 1);
  EXPECT_EQ(pasted->GetTitle(), "DX");
  pasted->Release();
}

TEST_F(PartModelsOwnTest, AFreeModelNameIsKept) {
  auto* diode = new TypedBehavior(6);
  auto* pasted = new CPrimitiveModel();
  pasted->SetTitle("DY");
  diode->SetProcessModel(pasted);
  CPart& d2 = Part(target, "D2", diode);
  d2.MakeModelsOwn(&target);
  ASSERT_NE(diode->GetProcessModel(), nullptr);
  EXPECT_EQ(diode->GetProcessModel()->GetTitle(), "DY");
  EXPECT_EQ(diode->GetProcessModel()->GetDocument(), &target);
}

TEST_F(PartModelsOwnTest, ASubcircuitTextBehaviourIsClonedForThePartAndTheOldOneLetGo) {
  auto* shared = new TypedBehavior(35);
  shared->Retain();  // a second holder, as the part it was copied from
  CPart& x1 = Part(target, "X1", shared);
  ASSERT_EQ(shared->GetRefCount(), 2);

  x1.MakeModelsOwn(&target);

  CBehavior* own = x1.GetBehavior();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->GetRefCount(), 1);
  EXPECT_EQ(own->GetPart(), &x1);
  EXPECT_EQ(own->GetDocument(), &target);
  EXPECT_EQ(own->refname, "X1");
  EXPECT_EQ(shared->GetRefCount(), 1);
  EXPECT_EQ(shared->GetPart(), nullptr);
  shared->Release();
}

TEST_F(PartModelsOwnTest, APartWithoutBehaviourIsLeftAlone) {
  auto* part = new CPart(&target);
  part->Retain();
  part->MakeModelsOwn(&target);
  EXPECT_EQ(part->GetBehavior(), nullptr);
  part->Release();
}

}  // namespace
}  // namespace skemora
