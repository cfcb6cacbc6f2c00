// The switch dialog's model buttons over a model two switches share: "Set Tolerance..." beside
// a model value opens the Monte Carlo tolerance dialog on that value alone, and Make Model
// Unique gives the edited switch a model of its own.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/PrimitiveDialogWidgets.h"
#include "skemora/SwitchDialogs.h"
#include "skemora/ToleranceDialog.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Clicks the real Ok button, so the dialog closes through its own button handling. It serves the
// switch dialog and the tolerance dialog alike; either must hold a QDialogButtonBox with an Ok
// button.
void ClickSwitchOk(QDialog& d) {
  d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// Builds one document in which S1 and S2 point at the same CPrimitiveModel, "sw1", so a test can
// tell an edit of the shared model from one that touches a single switch.
class SharedSwitches : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    Messages().Clear();
    Behaviors().primitiveDialogs = &qt;
    Behaviors().makeModelUnique = [](CPrimitiveBehavior& b) { return b.MakeModelUnique(); };
    doc.m_pControl = &events;
    auto* type = new CPrimitiveModelType;
    type->name = "SW";
    // The ids run on in list order: ron 102, roff 103, vt 104, vh 105. The tests look values up by
    // these numbers, so reordering the names changes what they check.
    int id = 102;
    for (const char* def : {"ron", "roff", "vt", "vh"}) {
      auto d = std::make_unique<CParmDefn>();
      d->name = def;
      d->type = kParmSet | kParmAsk | kParmReal;
      d->paramID = id++;
      type->definitions.push_back(std::move(d));
    }
    doc.AddModelType(type);
    model = new CPrimitiveModel;
    model->SetTitle("sw1");
    model->SetModelType(type);
    model->RebuildValues();
    CCktDoc::AddToSharedList(doc.m_processModels, model);
    s1 = Add("S1");
    s2 = Add("S2");
  }
  // The context outlives the fixture while qt is a member of it, so the pointer must be cleared
  // before qt is destroyed.
  void TearDown() override {
    Behaviors().primitiveDialogs = nullptr;
    Behaviors().makeModelUnique = nullptr;
  }
  CSwitchBehavior* Add(const std::string& name) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    auto* b = dynamic_cast<CSwitchBehavior*>(CreateBehaviorByType(33, name));
    b->refname = name;
    b->RebuildValues();
    auto* pins = new CIntPins;
    for (const char* net : {"a", "b", "c", "d"}) {
      auto* pin = new CIntPin;
      pin->nodeName = net;
      pin->Retain();
      pins->First().Add(pin);
    }
    part->SetPinLists(pins, nullptr);
    part->SetBehavior(b);
    b->part = part;
    b->SetProcessModel(model);
    CCktDoc::AddToSharedList(doc.parts, part);
    return b;
  }

  // Declared before doc, and so destroyed after it: doc.m_pControl points at events for the whole
  // life of the document.
  QtPrimitiveDialogs qt;
  testing::RecordingControlEvents events;
  CCktDoc doc;
  CPrimitiveModel* model = nullptr;
  CSwitchBehavior* s1 = nullptr;
  CSwitchBehavior* s2 = nullptr;
};

TEST_F(SharedSwitches, SetToleranceBesideOffResistanceChangesOnlyThatValue) {
  // Registered before EditProperties, which returns only once the dialog has been closed; the
  // callback does the clicking meanwhile.
  WhenShown([](QDialog& d) {
    // The button names count from 0, so setTolerance1 belongs to the second definition, roff, with
    // id 103.
    auto* button = d.findChild<QPushButton*>("setTolerance1");
    ASSERT_NE(button, nullptr);
    // The inner callback has to be in place before button->click() opens the tolerance dialog.
    WhenShown([&d](QDialog& t) {
      EXPECT_EQ(t.windowTitle(), "Tolerance Settings for Monte Carlo");
      auto& tolerance = static_cast<CMCToleranceDlg&>(t);
      tolerance.ToleranceEdit()->setText("10");
      ClickSwitchOk(t);
      // Ok on the outer dialog waits for the event loop, so the tolerance dialog's handling can
      // finish first. Capturing d by reference holds because that dialog is still open then.
      QTimer::singleShot(0, [&d] { ClickSwitchOk(d); });
    });
    button->click();
  });
  s1->EditProperties(&doc, s1->part, nullptr);
  // The text "10" typed without a unit reads back as "10%".
  EXPECT_EQ(model->FindValueByParamID(103)->GetTolerance(), "10%");
  for (int id : {102, 104, 105})
    EXPECT_EQ(model->FindValueByParamID(id)->GetTolerance(), "") << id;
}

TEST_F(SharedSwitches, MakeModelUniqueGivesTheSwitchAModelOfItsOwn) {
  testing::ScriptedModelDialogs names;
  // Supplies the title for the new model, which the test expects on S1 afterwards.
  names.names = {std::string("sw2")};
  // Two switches use the model: the question, answered Yes, closes the dialog with OK.
  Messages().Script({Answer::Yes});
  WhenShown([](QDialog& d) { static_cast<CSwitchDlg&>(d).MakeUniqueButton()->click(); });
  const int models = doc.m_processModels.GetSize();
  s1->EditProperties(&doc, s1->part, nullptr);
  ASSERT_NE(s1->GetProcessModel(), nullptr);
  EXPECT_EQ(s1->GetProcessModel()->GetTitle(), "sw2");
  // Compares pointers: S2 must keep the very same model object, not an equal copy.
  EXPECT_EQ(s2->GetProcessModel(), model);
  EXPECT_EQ(model->GetTitle(), "sw1");
  EXPECT_EQ(doc.m_processModels.GetSize(), models + 1);
}

}  // namespace
}  // namespace skemora
