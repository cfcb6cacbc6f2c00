/*
 * Drives the property dialogs of primitive parts, switches, sources, meters and model selection
 * through their real Qt widgets and checks what they write back. Circuit builds a document with
 * parts, pins and wires, and its recorder logs what the document tells its host. A test first
 * queues a callback with WhenShown, then opens the dialog through the behaviour; the callback
 * reads and edits the widgets and closes the dialog, after which the behaviour, its deck text and
 * the recorder are checked. The callback has to be queued before the opening call. Two tests
 * construct their dialog directly instead and work on it without opening it. The fixture installs
 * the Qt dialogs in the shared Behaviors(); the meter test stands outside it and sets up and
 * clears its own.
 */
#include "skemora/PrimitiveDialogWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/BuiltInModelTypes.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CWire.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/MeterDialogWidgets.h"
#include "skemora/PassiveDialogs.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/ProcessModelDialogs.h"
#include "skemora/PrimitivePropertiesDlg.h"
#include "skemora/SwitchDialogs.h"
#include "skemora/ToleranceDialog.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Takes the first button box found among the dialog's descendants, at any depth. The dialog must
// have one with an OK button, since neither lookup is checked for null.
void ClickOk(QDialog& d) {
  d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// The texts come in index order, so comparing them with a list checks the order of the entries as
// well as their presence.
QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// A document of parts with pins on the nets named.
class Circuit {
 public:
  Circuit() { doc.m_pControl = &events; }
  // Creates the behaviour for the type code, gives it and its part the same name, adds one pin per
  // net in the order given, and puts the part in the document. With no nets named it is a two-pin
  // part between "a" and "b".
  template <class T = CPrimitiveBehavior>
  T& Add(int code, const std::string& name, std::initializer_list<const char*> nets = {"a", "b"}) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    CBehavior* b = CreateBehaviorByType(code, name);
    b->refname = name;
    b->title = name;
    // Tests set parameters through FindParamValue straight after Add, so the values are built
    // here. A behaviour that is not a primitive one skips this step.
    if (auto* p = dynamic_cast<CPrimitiveBehavior*>(b)) p->RebuildValues();
    auto* pins = new CIntPins;
    for (const char* net : nets) {
      auto* pin = new CIntPin;
      pin->nodeName = net;
      pin->Retain();
      pins->First().Add(pin);
    }
    part->SetPinLists(pins, nullptr);
    part->SetBehavior(b);
    CCktDoc::AddToSharedList(doc.parts, part);
    // A cast to a reference throws std::bad_cast on a mismatch, so a T that does not fit the code
    // ends the test here instead of giving a wrong object.
    return dynamic_cast<T&>(*b);
  }
  // The wire is joined to no pin. It exists for its name, which the node boxes of the voltage
  // controlled dialog offer; the nets of the parts' pins do not show up there.
  void AddWire(const std::string& name) {
    auto* wire = new CWire(&doc);
    wire->SetPlainName(name);
    CCktDoc::AddToSharedList(doc.wires, wire);
  }
  // Declared before doc and so destroyed after it: doc holds a pointer to this recorder for its
  // whole life.
  testing::RecordingControlEvents events;
  CCktDoc doc;
};

class PrimitiveDialogWidgetsTest : public ::testing::Test {
 protected:
  // Qt needs its application object before a widget is made, hence WidgetApp first. The pointer
  // set next refers to this fixture's own member, so it is set anew for every test.
  void SetUp() override {
    WidgetApp();
    Behaviors().primitiveDialogs = &qt;
  }
  QtPrimitiveDialogs qt;
};

// The parts are added out of order and mixed with kinds that cannot control the source. R1, VM1
// and I1 must be missing from the box, and AM1, AM2, V1 must come in name order although AM2 was
// added first.
TEST_F(PrimitiveDialogWidgetsTest, TheCurrentControlledDialogOffersTheAmmetersAndVoltageSources) {
  Circuit c;
  c.Add<CAmmeterBehavior>(8, "AM2");
  c.Add(4, "R1");
  c.Add(2, "V1");
  c.Add<CVoltmeterBehavior>(7, "VM1");
  c.Add(9, "I1");
  c.Add<CAmmeterBehavior>(8, "AM1");
  auto& h = c.Add<CCCVSBehavior>(20, "H1");
  h.FindParamValue(1)->SetText("2");
  // Set before the dialog opens, so that the box must preselect AM2, its second entry, and not
  // simply show the first.
  h.controller = "AM2";
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    auto& dlg = static_cast<CCurrentControlledSourceDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Current Controlled Voltage Source Properties");
    EXPECT_EQ(Items(dlg.ControllerBox()), (QStringList{"AM1", "AM2", "V1"}));
    EXPECT_EQ(dlg.ControllerBox()->currentText(), "AM2");
    EXPECT_EQ(dlg.GainEdit()->text(), "2");
    EXPECT_EQ(dlg.NameEdit()->maxLength(), 20);
    EXPECT_EQ(dlg.GainEdit()->maxLength(), 20);
    bool hint = false;
    for (QLabel* label : dlg.findChildren<QLabel*>())
      hint |= label->text() == "Title must start with H ";
    EXPECT_TRUE(hint);
    dlg.ControllerBox()->setCurrentText("V1");
    dlg.GainEdit()->setText("10");
    ClickOk(d);
  });
  h.EditProperties(&c.doc, h.part, nullptr);
  EXPECT_TRUE(shown);
  EXPECT_EQ(h.controller, "V1");
  EXPECT_EQ(h.GetParamSpiceText(1), "10");
  // The controlling part comes first and the gain after it, which is how both edits reach the deck
  // line.
  EXPECT_EQ(h.WriteDeviceParams(0, false, false), "V1 10");
  // Cancel changes nothing.
  WhenShown([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  h.EditProperties(&c.doc, h.part, nullptr);
  EXPECT_EQ(h.controller, "V1");
  // The one entry comes from the OK above. A cancelled edit must not report a second change to the
  // host.
  EXPECT_EQ(c.events.sourceChanges.size(), 1u);
}

// The device and the node pair exclude each other, and the dialog picks its mode from whichever is
// stored. The first opening goes from nodes to a device, the second from the device back to nodes.
TEST_F(PrimitiveDialogWidgetsTest, TheVoltageControlledDialogsListsAndModes) {
  Circuit c;
  c.Add<CGroundBehavior>(3, "GND", {"0"});
  c.Add(4, "R1");
  c.Add(26, "Q1", {"c", "b", "e"});
  c.Add<CVoltmeterBehavior>(7, "VM1");
  auto& g = c.Add<CVCCSBehavior>(17, "G1", {"o", "0", "p", "q"});
  // "X1:4" is there to be left out: the node boxes must list "1" and "out" alone.
  for (const char* net : {"1", "X1:4", "out"}) c.AddWire(net);
  g.posNode = "1";
  g.negNode = "out";
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CVoltageControlledSourceDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Voltage Controlled Current Source Properties");
    // Of the parts in the document just the two with two pins are offered. GND has one pin, Q1
    // three and G1 itself four.
    EXPECT_EQ(Items(dlg.DeviceBox()), (QStringList{"R1", "VM1"}));
    EXPECT_EQ(Items(dlg.PosNodeBox()), (QStringList{"1", "out"}));
    EXPECT_EQ(Items(dlg.NegNodeBox()), (QStringList{"1", "out"}));
    EXPECT_TRUE(dlg.VoltageModeButton()->isChecked());
    EXPECT_TRUE(dlg.PosNodeBox()->isEnabled());
    EXPECT_FALSE(dlg.DeviceBox()->isEnabled());
    EXPECT_FALSE(dlg.MoveTitleButton()->isVisible());
    EXPECT_FALSE(dlg.MoveTitleButton()->isEnabled());
    QTest::mouseClick(dlg.DeviceModeButton(), Qt::LeftButton);
    EXPECT_TRUE(dlg.DeviceBox()->isEnabled());
    EXPECT_FALSE(dlg.PosNodeBox()->isEnabled());
    EXPECT_FALSE(dlg.NegNodeBox()->isEnabled());
    dlg.DeviceBox()->setCurrentText("R1");
    ClickOk(d);
  });
  g.EditProperties(&c.doc, g.part, nullptr);
  EXPECT_EQ(g.controller, "R1");
  // OK in device mode empties both nodes; otherwise the source would keep two controls at once.
  EXPECT_EQ(g.posNode, "");
  EXPECT_EQ(g.negNode, "");
  EXPECT_TRUE(c.doc.IsModified());

  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CVoltageControlledSourceDlg&>(d);
    EXPECT_TRUE(dlg.DeviceModeButton()->isChecked());
    EXPECT_FALSE(dlg.PosNodeBox()->isEnabled());
    dlg.VoltageModeButton()->click();
    EXPECT_TRUE(dlg.PosNodeBox()->isEnabled());
    EXPECT_FALSE(dlg.DeviceBox()->isEnabled());
    // The nodes are the reverse of those the test began with, so values left over from the first
    // opening or a swapped pair would show up in the checks below.
    dlg.PosNodeBox()->setCurrentText("out");
    dlg.NegNodeBox()->setCurrentText("1");
    ClickOk(d);
  });
  g.EditProperties(&c.doc, g.part, nullptr);
  EXPECT_EQ(g.controller, "");
  EXPECT_EQ(g.posNode, "out");
  EXPECT_EQ(g.negNode, "1");
}

// One OK has to write to two places: the state goes to the switch itself, the model values to the
// process model it refers to.
TEST_F(PrimitiveDialogWidgetsTest, TheSwitchDialogSetsStateModeAndModelValues) {
  Circuit c;
  auto* type = new CPrimitiveModelType;
  type->name = "SW";
  // The ids run on from 102 in the order of the names: ron 102, roff 103, vt 104, vh 105. The
  // dialog's model edits count from 0, so edit 0 is ron (102) and edit 2 is vt (104), the two ids
  // checked at the end.
  int id = 102;
  for (const char* def : {"ron", "roff", "vt", "vh"}) {
    auto d = std::make_unique<CParmDefn>();
    d->name = def;
    d->type = kParmSet | kParmAsk | kParmReal;
    d->paramID = id++;
    type->definitions.push_back(std::move(d));
  }
  auto* model = new CPrimitiveModel;
  model->SetTitle("sw1");
  model->SetModelType(type);
  // Follows SetModelType, so that the values are built with the four definitions in place and can
  // be found by id later.
  model->RebuildValues();
  CCktDoc::AddToSharedList(c.doc.m_processModels, model);
  auto& s = c.Add<CSwitchBehavior>(33, "S1");
  s.SetProcessModel(model);
  // Parameters 5 and 6 hold the positive and negative controlling node. With them filled in, the
  // dialog opens in the across-nodes mode and shows "3" as the positive one.
  s.FindParamValue(5)->SetText("3");
  s.FindParamValue(6)->SetText("0");
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CSwitchDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Switch Properties");
    EXPECT_TRUE(dlg.StateButton(InitialState::Unknown)->isChecked());
    EXPECT_TRUE(dlg.ModeButton(SwitchEdit::kAcrossNodes)->isChecked());
    EXPECT_EQ(dlg.PosNodeBox()->currentText(), "3");
    dlg.StateButton(InitialState::On)->click();
    dlg.ModelValueEdit(0)->setText("0.5");
    dlg.ModelValueEdit(2)->setText("2.5");
    ClickOk(d);
  });
  s.EditProperties(&c.doc, s.part, nullptr);
  EXPECT_EQ(model->FindValueByParamID(102)->GetText(), "0.5");
  EXPECT_EQ(model->FindValueByParamID(104)->GetText(), "2.5");
  EXPECT_EQ(s.WriteDeviceParams(0, false, false), " 3 0 sw1 on ");
}

TEST_F(PrimitiveDialogWidgetsTest, ASetToleranceInTheResistorDialogMakesItsModel) {
  InstallBuiltInModelTypes();
  Circuit c;
  c.doc.ResetContents();
  // The constructor of Circuit set this before ResetContents ran; it is set again so that the
  // recorder is attached for the edit whatever the reset did.
  c.doc.m_pControl = &c.events;
  auto& r = c.Add<CResistorBehavior>(4, "R1");
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CPassiveDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Resistor Properties");
    EXPECT_EQ(dlg.InitialConditionEdit(), nullptr);
    dlg.ValueEdit()->setText("4.7k");
    // The second callback is queued from inside the first, before the button that opens the
    // tolerance dialog is pressed, because that click brings up the nested dialog.
    WhenShown([&](QDialog& t) {
      auto& tolerance = static_cast<CMCToleranceDlg&>(t);
      EXPECT_EQ(tolerance.windowTitle(), "Tolerance Settings for Monte Carlo");
      // An empty tolerance is offered as a percentage.
      EXPECT_EQ(tolerance.PercentBox()->currentText(), "%");
      tolerance.ToleranceEdit()->setText("5");
      ClickOk(t);
      // The resistor dialog's OK is left to the event loop. Pressed right here it would close the
      // outer dialog while the tolerance dialog is still in its callback and its result not yet
      // taken over.
      QTimer::singleShot(0, [&] { ClickOk(d); });
    });
    dlg.ToleranceButton()->click();
  });
  r.EditProperties(&c.doc, r.part, nullptr);
  // The part had been given no model; setting a tolerance creates one titled "Res_" plus the
  // part's name. The typed "5" and the unit "%" are stored joined as "5%", while the resistance
  // stays with the part.
  ASSERT_NE(r.processModel, nullptr);
  EXPECT_EQ(r.processModel->GetTitle(), "Res_R1");
  EXPECT_EQ(r.processModel->FindValueByParamID(108)->GetTolerance(), "5%");
  EXPECT_EQ(r.GetValueText(), "4.7k");
}

// The shared resistor dialog's Rename Model asks the name in the naming dialog and renames the
// model at once, as an undo command of the document; the label shows the new title.
TEST_F(PrimitiveDialogWidgetsTest, RenameModelInTheSharedResistorDialogRenamesTheModel) {
  InstallBuiltInModelTypes();
  Circuit c;
  c.doc.ResetContents();
  auto* model = new CPrimitiveModel;
  model->SetTitle("rshared");
  CCktDoc::AddToSharedList(c.doc.m_processModels, model);
  SharedResistorEdit edit;
  edit.modelName = "rshared";
  edit.processModel = model;
  edit.document = &c.doc;
  // Handed to nothing: constructing it is what makes it answer the name question, so it has to
  // exist before the button is clicked. It replies "rfast" and logs the question in asked.
  testing::ScriptedModelDialogs names;
  names.names = {std::string("rfast")};
  CResistorModelDlg dlg(edit);
  ASSERT_NE(dlg.RenameModelButton(), nullptr);
  EXPECT_EQ(dlg.RenameModelButton()->text(), "Rename Model");
  dlg.RenameModelButton()->click();
  EXPECT_EQ(names.asked, (std::vector<std::string>{"609:rshared"}));
  EXPECT_EQ(model->GetTitle(), "rfast");
  EXPECT_EQ(dlg.ModelNameEdit()->text(), "rfast");
  EXPECT_EQ(c.doc.m_undoStack.size(), 1u);
}

TEST_F(PrimitiveDialogWidgetsTest, TheArbitrarySourceDialogShowsTheModelTitleReadOnly) {
  Circuit c;
  auto& b = c.Add<CASRCBehavior>(39, "B1");
  b.equation = "v = 1";
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<ArbitrarySourceDlg&>(d);
    EXPECT_EQ(dlg.EquationEdit()->toPlainText(), "v = 1");
    EXPECT_TRUE(dlg.ModelTitleEdit()->isReadOnly());
    // The label is reached through the form layout, which must be the first item of the dialog's
    // layout. Putting another item before it breaks these unchecked casts.
    EXPECT_EQ(static_cast<QLabel*>(
                  static_cast<QFormLayout*>(dlg.layout()->itemAt(0)->layout())
                      ->labelForField(dlg.ModelTitleEdit()))
                  ->text(),
              "Model Title");
    EXPECT_EQ(dlg.NameHint()->text(), "Name must start with 'B'");
    EXPECT_TRUE(dlg.NameHint()->isVisible());
    dlg.EquationEdit()->setPlainText("i = 2 * v(1)");
    ClickOk(d);
  });
  b.EditProperties(&c.doc, b.part, nullptr);
  EXPECT_EQ(b.equation, "i = 2 * v(1)");
}

TEST_F(PrimitiveDialogWidgetsTest, TheEquationBoxWrapsKeepsOneLineAndReturnPressesOk) {
  Circuit c;
  auto& b = c.Add<CASRCBehavior>(39, "B1");
  b.equation = "v = 1";
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<ArbitrarySourceDlg&>(d);
    QPlainTextEdit* box = dlg.EquationEdit();
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    box->setFocus();
    // With the old equation selected the paste replaces it. Without this the pasted text would be
    // added to "v = 1".
    box->selectAll();
    auto* paste = new QMimeData;
    paste->setText("v = 1\n+ 2");
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(paste);
    box->paste();
    EXPECT_EQ(box->toPlainText(), "v = 1 + 2");
    // No button is clicked in this test: Return itself has to close the dialog with OK, where a
    // plain text box would insert a line break.
    QTest::keyClick(box, Qt::Key_Return);
  });
  b.EditProperties(&c.doc, b.part, nullptr);
  EXPECT_EQ(b.equation, "v = 1 + 2");
}

// The row in the list and the parameter's id are different numbers: the area is row 3 here but is
// read back below as parameter 1.
TEST_F(PrimitiveDialogWidgetsTest, TheGenericEditorChangesTheWorkingCopyRowByRow) {
  Circuit c;
  auto& q = c.Add(26, "Q1", {"c", "b", "e"});
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CPrimitivePropertiesDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Simulation Model Properties");
    ASSERT_EQ(dlg.Editor()->List()->count(), 5);
    EXPECT_TRUE(dlg.SyntaxLabel()->text().startsWith("Q1 collector "));
    dlg.Editor()->List()->setCurrentRow(3);  // area
    // Not given: an empty text; typing gives it.
    EXPECT_EQ(dlg.Editor()->ValueEdit()->text(), "");
    EXPECT_FALSE(dlg.Editor()->GivenCheck()->isChecked());
    // Sent as key presses, as a user would type, since it is typing that must tick the Given box.
    QTest::keyClicks(dlg.Editor()->ValueEdit(), "3");
    EXPECT_TRUE(dlg.Editor()->GivenCheck()->isChecked());
    dlg.TitleEdit()->setText("Q9");
    ClickOk(d);
  });
  // The transistor's own editor is its device dialog; the generic one still serves it here.
  q.CPrimitiveBehavior::EditProperties(&c.doc, q.part, nullptr);
  EXPECT_EQ(q.GetParamSpiceText(1), "3");
  EXPECT_EQ(q.part->GetRefName(), "Q9");
  EXPECT_EQ(c.events.newPartNames, (std::vector<std::string>{"Q1>Q9"}));
}

TEST_F(PrimitiveDialogWidgetsTest, SelectProcessModelListsTheModelsOfTheDeviceType) {
  Circuit c;
  for (const char* name : {"d1n4148", "q2n", "d1n914"}) {
    auto* model = new CPrimitiveModel;
    model->SetTitle(name);
    // Names starting with "d" get type 6, the code of D1 below, and "q2n" gets 26. The dialog must
    // therefore list two of the three models.
    model->deviceType = name[0] == 'd' ? 6 : 26;
    CCktDoc::AddToSharedList(c.doc.m_processModels, model);
  }
  auto& d = c.Add(6, "D1");
  // Index 2 in the document is d1n914. With q2n filtered out the same model sits at row 1 of the
  // dialog's list, so a row mistaken for a document index would choose q2n.
  CPrimitiveModel* chosen = static_cast<CPrimitiveModel*>(c.doc.m_processModels.GetAt(2));
  // Counted before the dialog opens, so the check at the end shows exactly what the selection
  // added.
  const int held = chosen->GetRefCount();
  WhenShown([&](QDialog& box) {
    auto& dlg = static_cast<CTechModelSelectDlg&>(box);
    dlg.LocalButton()->click();
    ASSERT_EQ(dlg.ModelList()->count(), 2);
    EXPECT_EQ(dlg.ModelList()->item(1)->text(), "d1n914");
    dlg.ModelList()->setCurrentRow(1);
    dlg.SelectButton()->click();
  });
  d.SelectProcessModel();
  ASSERT_EQ(d.processModel, chosen);
  // The document's and the behaviour's references; the dialog's and the hand-over's are gone.
  EXPECT_EQ(chosen->GetRefCount(), held + 1);
}

TEST_F(PrimitiveDialogWidgetsTest, TheDigitalProbeDialogStartsEmpty) {
  WidgetApp();
  CDigitalProbePropertiesDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "Digital Probe Properties");
  EXPECT_EQ(dlg.TitleEdit()->text(), "");
  EXPECT_FALSE(dlg.PortCheck()->isChecked());
  EXPECT_EQ(dlg.PortCheck()->text(), "Use as Subcircuit Port");
}

TEST(MeterDialogWidgets, TheMeterEditorShowsTheReadingAndRenamesOnOkOnly) {
  WidgetApp();
  CCktDoc doc;
  testing::RecordingControlEvents events;
  doc.m_pControl = &events;
  CPart part;
  part.SetDocument(&doc);
  part.SetRefName("VM1");
  CVoltmeterBehavior meter;
  // The behaviour is not attached to the part; EditProperties gets the part as an argument, and
  // the title shown comes from there.
  meter.SetReading(1500);
  QtMeterDialogs dialogs;
  Behaviors().meterDialogs = &dialogs;

  WhenShown([](QDialog& box) {
    auto& dlg = static_cast<CMeterPropertiesDlg&>(box);
    EXPECT_EQ(dlg.windowTitle(), "Meter  Properties");
    EXPECT_EQ(dlg.TitleEdit()->text(), "VM1");
    EXPECT_EQ(dlg.ValueEdit()->text().toStdString(), FormatEngineering(1500, true));
    EXPECT_TRUE(dlg.ValueEdit()->isReadOnly());
    dlg.TitleEdit()->setText("VOUT");
    // The title was already changed when Cancel is pressed, so both the part's name and the host's
    // log must show that the edit was dropped.
    dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  meter.EditProperties(&doc, &part, nullptr);
  EXPECT_EQ(part.GetRefName(), "VM1");
  EXPECT_TRUE(events.newPartNames.empty());

  // The title takes 30 characters typed, not a 31st.
  WhenShown([](QDialog& box) {
    QLineEdit* title = static_cast<CMeterPropertiesDlg&>(box).TitleEdit();
    title->clear();
    QTest::keyClicks(title, QString(30, 'A') + "B");
    EXPECT_EQ(title->text(), QString(30, 'A'));
    title->setText("VOUT");
    ClickOk(box);
  });
  meter.EditProperties(&doc, &part, nullptr);
  EXPECT_EQ(part.GetRefName(), "VOUT");
  // One entry, old name then new, though the dialog was opened twice with VOUT entered both times.
  EXPECT_EQ(events.newPartNames, std::vector<std::string>{"VM1>VOUT"});
  EXPECT_TRUE(doc.IsModified());
  // The dialogs object is local to this test while Behaviors() outlives it, so the pointer is
  // taken back.
  Behaviors().meterDialogs = nullptr;
  // Unlike in Circuit, the recorder is declared after the document and is destroyed first, so the
  // document must let go of it before the test ends.
  doc.m_pControl = nullptr;
}

}  // namespace
}  // namespace skemora
