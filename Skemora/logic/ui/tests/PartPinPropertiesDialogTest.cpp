// "Edit Pin Properties" of a digital part's pin under offscreen Qt: the document's walks from
// a wire and from a vertex with the form installed as the control installs it, and the form
// itself on a NAND gate's output.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CIntPin.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelPinDialogs.h"
#include "skemora/PartPinEditing.h"
#include "skemora/PartPinPropertiesDialog.h"
#include "skemora/TModelPin.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;

// A NAND gate U1 ("7400") with Y (pin 2) joined to R1's first pin, R1 placed first; and a
// second gate U2 whose input A is on U1's input wire.
class PartPinWalks : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    RegisterLogicModels();
    // The current document is shared state outside the fixture. It is saved here and put back in
    // TearDown(), because doc dies with the fixture.
    current_ = Context().currentDocument;
    Context().currentDocument = &doc;
    previous_ = SetPartPinDialog([](PartPinEdit& edit) { return RunPartPinDialog(edit); });
    testing::AddSymbol(doc, "RES", {"1", "2"});
    r1 = testing::PlaceNamedPart(doc, new CPart(&doc), "R1", "RES", {0, 960},
                                 testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    r1->AttachPinVertices(&doc);
    u1 = Nand("U1", {0, 0});
    // The numbers are pin indexes: 0 is R1's first pin and 2 is the gate's Y. The wire list is
    // generated only after the pins are joined.
    testing::JoinPins(doc, r1, 0, u1, 2);
    doc.GenWireList(0, 1, 0);
    gate = dynamic_cast<CDigitalModel*>(u1->GetBehavior());
    // A failed assertion in SetUp() makes the test body be skipped, while TearDown() still runs
    // and restores the shared state.
    ASSERT_NE(gate, nullptr);
    y = gate->GetLogicPin(2);
    ASSERT_NE(y, nullptr);
    ASSERT_EQ(y->name, "Y");
    // Different texts for rise and fall, so that a form that swaps the two is caught.
    y->delays.riseMax.SetText("15n");
    y->delays.fallMax.SetText("16n");
    doc.SetModifiedFlag(false);
  }
  void TearDown() override {
    SetPartPinDialog(previous_);
    Context().currentDocument = current_;
  }

  // Builds the symbol from the model's own pin names, in the model's order, so that the pins of
  // the symbol and of the model match one to one. The same model then becomes the part's behavior.
  CPart* Nand(const std::string& name, CPoint at) {
    CDigitalModel* model = CreateDigitalModel(58);
    model->title = "7400";
    std::vector<std::string> pins;
    for (int i = 0; i < model->GetModelPinCount(); ++i) pins.push_back(model->GetModelPin(i)->name);
    testing::AddSymbol(doc, "NAND", pins);
    CPart* part = testing::PlaceNamedPartOnModelPins(doc, new CPart(&doc), name, "NAND", at, model);
    part->AttachPinVertices(&doc);
    return part;
  }
  // Asks the pin each time instead of keeping a pointer to the wire.
  CWire* WireOfY() const { return y->GetWire(); }

  CCktDoc doc;
  CPart* r1 = nullptr;
  CPart* u1 = nullptr;
  CDigitalModel* gate = nullptr;
  TModelPin* y = nullptr;
  CCktDoc* current_ = nullptr;
  PartPinDialog previous_;
};

TEST_F(PartPinWalks, AWireWhoseFirstPartIsAnalogOpensNothing) {
  CWire* wire = WireOfY();
  ASSERT_NE(wire, nullptr);
  ASSERT_FALSE(wire->GetIntPins().empty());
  // Makes sure of the case under test: the wire's first pin belongs to the resistor, although the
  // gate's output is on the same wire.
  ASSERT_EQ(wire->GetIntPins().front()->GetPart(), r1);
  int asked = 0;
  // Takes the place of the real form with a counter, so a call by mistake would be counted and not
  // leave a modal dialog waiting. TearDown() restores the earlier handler.
  SetPartPinDialog([&](PartPinEdit&) {
    ++asked;
    return true;
  });
  EXPECT_FALSE(doc.EditWirePinProperties(wire));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(doc.IsModified());
}

class GateOutputWire : public PartPinWalks {
 protected:
  void SetUp() override {
    PartPinWalks::SetUp();
    // A wire on U1's output alone: R1 taken off it.
    CWire* wire = WireOfY();
    ASSERT_NE(wire, nullptr);
    // Collected first and removed in a second loop, because RemoveIntPin() changes the list that
    // the first loop walks.
    std::vector<CIntPin*> others;
    for (CIntPin* pin : wire->GetIntPins())
      if (pin->GetPart() != u1) others.push_back(pin);
    for (CIntPin* pin : others) wire->RemoveIntPin(pin);
  }
};

TEST_F(GateOutputWire, OpensTheFormOnTheOutputAndOkStoresTheCustomDelays) {
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    auto* form = dynamic_cast<CPartPinPropertiesDlg*>(&d);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Edit Pin Properties");
    EXPECT_EQ(form->PinName()->text(), "Y");
    EXPECT_EQ(form->PinType()->text(), "Output");
    // Choice 2 shows the maximum delays, here the 15n and 16n from SetUp(). Choice 3 takes the
    // custom ones from the two edits.
    QTest::mouseClick(form->KindButton(2), Qt::LeftButton);
    EXPECT_EQ(form->ActualTplh()->text(), "15n");
    EXPECT_EQ(form->ActualTphl()->text(), "16n");
    QTest::mouseClick(form->KindButton(3), Qt::LeftButton);
    form->TplhEdit()->setText("3n");
    form->TphlEdit()->setText("4n");
    form->WireValueEdit()->setText("1, r");
    form->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(doc.EditWirePinProperties(WireOfY()));
  ASSERT_TRUE(shown);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(y->delays.selection, 3);
  // The custom delays are kept in fields of their own and, with choice 3, also become the pin's
  // delays in effect.
  EXPECT_EQ(y->customRiseTime.GetText(), "3n");
  EXPECT_EQ(y->customFallTime.GetText(), "4n");
  EXPECT_EQ(y->delays.riseTime.GetText(), "3n");
  EXPECT_EQ(y->delays.fallTime.GetText(), "4n");
  EXPECT_EQ(y->initialValue.GetText(), "1, r");

  // An empty wire value means the default.
  WhenShown([&](QDialog& d) {
    auto* form = dynamic_cast<CPartPinPropertiesDlg*>(&d);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->WireValueEdit()->text(), "1, r");
    // The form opens on the stored choice 3, so the actual delay is the custom 3n and not the 15n
    // maximum.
    EXPECT_EQ(form->ActualTplh()->text(), "3n");
    form->WireValueEdit()->clear();
    form->accept();
  });
  EXPECT_TRUE(doc.EditWirePinProperties(WireOfY()));
  EXPECT_FALSE(y->initialValue.valid);
}

TEST_F(GateOutputWire, CancelChangesNothingAndStillCountsAsShown) {
  doc.SetModifiedFlag(false);
  const int before = y->delays.selection;
  WhenShown([&](QDialog& d) {
    // Makes a change first, so that Cancel has something to drop. The reference cast throws if
    // another dialog is shown.
    QTest::mouseClick(dynamic_cast<CPartPinPropertiesDlg&>(d).KindButton(0), Qt::LeftButton);
    d.reject();
  });
  // For a wire, true means that the form was opened, even if it was cancelled. The vertex walk
  // answers differently.
  EXPECT_TRUE(doc.EditWirePinProperties(WireOfY()));
  EXPECT_EQ(y->delays.selection, before);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(GateOutputWire, TheUnderlyingModelPinFormChangesTheType) {
  WhenShown([&](QDialog& d) {
    auto* form = dynamic_cast<CPartPinPropertiesDlg*>(&d);
    ASSERT_NE(form, nullptr);
    // Armed inside the outer form's action and before the click, which blocks until the inner form
    // closes.
    WhenShown([&](QDialog& inner) {
      auto* pin = dynamic_cast<CEditModelPinDlg*>(&inner);
      ASSERT_NE(pin, nullptr);
      EXPECT_EQ(pin->PinName()->text(), "Y");
      EXPECT_EQ(pin->PinType()->currentText(), "Output");
      // The six edits run rise minimum, typical, maximum, then fall in the same order, so 2 is
      // riseMax and 5 is fallMax.
      EXPECT_EQ(pin->DelayEdit(2)->text(), "15n");
      EXPECT_EQ(pin->DelayEdit(5)->text(), "16n");
      pin->PinType()->setCurrentText("Bidirectional");
      pin->accept();
    });
    QTest::mouseClick(form->UnderlyingPinButton(), Qt::LeftButton);
    // The outer form has to take the new type over as soon as the inner one closes, before its own
    // OK.
    EXPECT_EQ(form->PinType()->text(), "Bidirectional");
    form->accept();
  });
  EXPECT_TRUE(doc.EditWirePinProperties(WireOfY()));
  EXPECT_EQ(y->direction, 2);
}

TEST_F(GateOutputWire, TheVertexWalkAnswersTrueOnlyOnOk) {
  CVertex* vertex = nullptr;
  // A slot may hold no vertex; the cast then gives null and the slot is passed over.
  for (CElementInList* e : doc.vertices.Slots()) {
    auto* v = dynamic_cast<CVertex*>(e);
    if (!v) continue;
    // Looks for the vertex that joins the gate's pin index 2, its output Y.
    for (const CPinConnection& c : v->GetConnections())
      if (doc.GetPart(c.partIndex) == u1 && c.pinIndex == 2) vertex = v;
  }
  ASSERT_NE(vertex, nullptr);
  WhenShown([](QDialog& d) { d.reject(); });
  EXPECT_FALSE(doc.EditVertexPinProperties(vertex));
  WhenShown([](QDialog& d) { d.accept(); });
  EXPECT_TRUE(doc.EditVertexPinProperties(vertex));
}

}  // namespace
}  // namespace skemora
