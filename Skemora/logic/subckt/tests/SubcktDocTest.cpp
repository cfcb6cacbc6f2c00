// The probing document on its own: its owner binding and the wire a wire number of its drawing
// shows, through the owner model's wire array and its two replacement maps.
#include <gtest/gtest.h>

#include <string>

#include "platform/TestSupport.h"
#include "skemora/CSubcktDoc.h"
#include "skemora/CWire.h"
#include "skemora/LogicModels.h"
#include "skemora/TSubCkt.h"
#include "skemora/TSubcktModel.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Ports A and Y round two inverters: N1 and N3 touch the ports, N2 only the gates.
const std::string kChain =
    "(subckt CHAIN\r\n(Interface\r\n(port A)\r\n(port Y)\r\n)\r\n"
    "(instance U1 (cellRef (string Inverter 7404)))\r\n"
    "(instance U2 (cellRef (string Inverter 7404)))\r\n"
    "(net N1 (joined (portRef A) (portRef In (instanceRef U1))))\r\n"
    "(net N2 (joined (portRef Y (instanceRef U1)) (portRef In (instanceRef U2))))\r\n"
    "(net N3 (joined (portRef Y (instanceRef U2)) (portRef Y)))\r\n"
    ")\r\n";

class SubcktDoc : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLogicModels();
    RegisterSubcircuitClasses();
    Messages().Clear();
    part = new TSubCkt;
    part->Retain();
    model = new TSubcktModel;
    part->SetBehavior(model);
    model->AttachToPart(part);
    model->SetText(kChain);
    model->ParseText(false);
    ASSERT_EQ(model->WireCount(), 3);
    ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
  void TearDown() override { part->Release(); }

  TSubCkt* part = nullptr;
  TSubcktModel* model = nullptr;
};

TEST_F(SubcktDoc, BindingProbesThePartAndClosingFreesIt) {
  {
    CSubcktDoc doc;
    EXPECT_TRUE(doc.isSubcircuit);
    EXPECT_TRUE(doc.WiresBelongToParent());
    doc.Bind(part);
    EXPECT_TRUE(part->IsProbingWindowOpen());
    EXPECT_EQ(part->probingDocument, &doc);
    EXPECT_EQ(doc.OwnerModel(), model);
  }
  EXPECT_FALSE(part->IsProbingWindowOpen());
  EXPECT_EQ(part->probingDocument, nullptr);
}

TEST_F(SubcktDoc, AWireNumberShowsTheModelsWireElseTheWireTheJoinRecorded) {
  CWire merged, pinMerged;
  CWire* n2 = model->Wire(1);
  // Number 5: an inner net the join merged into an outer one; 6: a pin's wire replaced; 0's
  // wire loses its pins to the join and is replaced too.
  model->interfaceWireReplacements[5] = &merged;
  model->pinWireReplacements[6] = &pinMerged;
  model->interfaceWireReplacements[0] = &merged;
  CWire* n1 = model->Wire(0);
  const std::vector<CBehPin*> onN1 = n1->GetModelPins();
  for (CBehPin* pin : onN1) n1->DropModelPin(pin);

  CSubcktDoc doc;
  EXPECT_EQ(doc.WireShownAt(1), nullptr) << "no owner";
  doc.Bind(part);
  struct Case {
    int number;
    const CWire* shown;
  };
  for (const Case& c : {Case{1, n2}, Case{0, &merged}, Case{5, &merged}, Case{6, &pinMerged},
                        Case{7, nullptr}, Case{-1, nullptr}})
    EXPECT_EQ(doc.WireShownAt(c.number), c.shown) << c.number;
  for (CBehPin* pin : onN1) n1->AddModelPinRef(pin);

  // A level set on the inner wire is the level the document shows for its number.
  n2->logicState = 1;
  EXPECT_EQ(doc.WireShownAt(1)->logicState, 1);
  n2->logicState = 0;
  EXPECT_EQ(doc.WireShownAt(1)->logicState, 0);
}

TEST_F(SubcktDoc, ARunStepIsRefusedAndStopsTheRun) {
  CSubcktDoc doc;
  doc.Bind(part);
  doc.m_logicRunSpeed = 2;
  doc.AdvanceTime();
  EXPECT_TRUE(Messages().Contains(kCantControlFromSubcircuit));
  EXPECT_EQ(doc.m_logicRunSpeed, 0);
}

TEST_F(SubcktDoc, WithoutAFileNothingOpens) {
  model->pathName.clear();
  EXPECT_EQ(OpenForProbing(*part), nullptr);
  EXPECT_TRUE(Messages().Contains(kNoProbingFile));
  EXPECT_FALSE(part->IsProbingWindowOpen());
  Messages().Clear();
  model->pathName = "/nowhere/latch.ckt";
  EXPECT_EQ(OpenForProbing(*part), nullptr);
  EXPECT_TRUE(Messages().Contains("can't open /nowhere/latch.ckt"));
  EXPECT_FALSE(part->IsProbingWindowOpen());
}

}  // namespace
}  // namespace skemora
