// The passive part and switch dialogs driven as a user would, alone and through the editors of
// their behaviours over a document of real parts.
#include "skemora/PassiveDialogs.h"
#include "skemora/SwitchDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/BuiltInModelTypes.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/ModelButtons.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/ToleranceDialog.h"
#include "skemora/ValueQuestions.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Looks for a label with exactly this text whose visibility matches. isVisibleTo asks whether the
// label would show once w does, so w itself need not be on screen. A label with the right text but
// the other visibility is passed over and the search goes on.
bool HasLabel(const QWidget& w, const char* text, bool visible = true) {
  for (const QLabel* label : w.findChildren<QLabel*>())
    if (label->text() == text && label->isVisibleTo(&w) == visible) return true;
  return false;
}

std::vector<std::string> Items(const QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// Presses the real OK button rather than calling accept(), so whatever the dialog checks or asks
// on OK takes place. The dialog must have a button box with an OK button.
void ClickOk(QDialog& d) {
  d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

class PassiveSwitchDialogsTest : public ::testing::Test {
 protected:
  // The message recorder is shared between tests, so it is cleared here to keep one test's texts
  // out of the next one's comparison.
  void SetUp() override {
    WidgetApp();
    Messages().Clear();
  }
};

TEST_F(PassiveSwitchDialogsTest, ThePassiveDialogsShowTheirLabelsAndHints) {
  // All three dialogs get the same edit, model title included, so the resistor hides the title
  // because of its kind and not because the text is empty.
  PassiveEdit edit;
  edit.valueText = "1u";
  edit.modelTitle = "Cap_C1";
  const struct {
    const char* caption;
    std::vector<const char*> labels;
    bool modelTitleShown;
    bool hasIc;
  } cases[] = {
      {"Capacitor Properties",
       {"Capacitance (Farads)", "Initial Voltage (volts)", "Model Title", "Part Reference Name",
        "Name must start with 'C'"},
       true, true},
      {"Inductor Properties",
       {"Inductance (Henries)", "e.g. 10u", "Initial Current (Amps)", "e.g., 1.5 mA",
        "Model Title", "Part Reference Name"},
       true, true},
      {"Resistor Properties",
       {"Resistance (Ohms)", "e.g. 4.7K", "Part Reference Name", "Name must start with 'R'"},
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    std::unique_ptr<CPassiveDlg> dlg;
    // The caption is made a std::string so that == compares characters and not pointers.
    if (std::string(c.caption) == "Capacitor Properties")
      dlg = std::make_unique<CCapacitorDlg>(edit);
    else if (std::string(c.caption) == "Inductor Properties")
      dlg = std::make_unique<CInductorDlg>(edit);
    else
      dlg = std::make_unique<CResistorDlg>(edit);
    // isVisible() is false for a child until its window is shown, so the checks on the title field
    // need this call first.
    dlg->show();
    EXPECT_EQ(dlg->windowTitle(), c.caption);
    for (const char* label : c.labels) EXPECT_TRUE(HasLabel(*dlg, label)) << label;
    EXPECT_TRUE(dlg->ModelTitleEdit()->isReadOnly());
    EXPECT_EQ(dlg->ModelTitleEdit()->isVisible(), c.modelTitleShown);
    EXPECT_EQ(HasLabel(*dlg, "Model Title"), c.modelTitleShown);
    EXPECT_EQ(dlg->ModelTitleEdit()->isEnabled(), c.modelTitleShown);
    // The resistor treats its two missing fields differently: the model title field exists but is
    // hidden and disabled, while the initial condition field is null. Code that works on a
    // CPassiveDlg has to test the latter before using it.
    EXPECT_EQ(dlg->InitialConditionEdit() != nullptr, c.hasIc);
    EXPECT_EQ(dlg->ValueEdit()->text(), "1u");
  }
}

TEST_F(PassiveSwitchDialogsTest, AFaradTypedAsFAsksTheFemtoQuestionAndNoKeepsItOpen) {
  // The question comes up for "1F", where the F would be read as femto: No leaves the dialog open
  // and Yes closes it. "10p" closes it with nothing asked.
  const struct {
    const char* typed;
    std::vector<Answer> answers;
    bool asks;
    bool closes;
  } cases[] = {{"1F", {Answer::No}, true, false},
               {"1F", {Answer::Yes}, true, true},
               {"10p", {}, false, true}};
  for (const auto& c : cases) {
    Messages().Clear();
    for (Answer a : c.answers) Messages().Script({a});
    PassiveEdit edit;
    edit.templateId = 3125;
    edit.valueText = "1u";
    CCapacitorDlg dlg(edit);
    dlg.show();
    // Selecting the old text makes the typing replace "1u" instead of adding to it.
    dlg.ValueEdit()->selectAll();
    QTest::keyClicks(dlg.ValueEdit(), c.typed);
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(Messages().Texts(), c.asks ? std::vector<std::string>{kFemtoQuestion}
                                         : std::vector<std::string>{})
        << c.typed;
    EXPECT_EQ(dlg.isVisible(), !c.closes) << c.typed;
    // Whatever the answer, the field keeps the text as it was typed; the question does not rewrite
    // "1F".
    EXPECT_EQ(dlg.ValueEdit()->text(), c.typed);
  }
}

// Resistors and switches over real parts of one document: R1 and R2 on the shared model
// "rshared"; S1 and S2 on "sw1"; besides them a capacitor, a three-pin part, a voltage source
// and an ammeter.
class Circuit {
 public:
  Circuit() {
    // The built-in types are installed first because the lookup of the alias "r" below relies on
    // them; its result is used without a null check.
    InstallBuiltInModelTypes();
    doc.ResetContents();
    doc.m_pControl = &events;
    auto* rtype = static_cast<CPrimitiveModelType*>(doc.FindModelTypeByAlias("r", 0));
    resistorModel = new CPrimitiveModel;
    resistorModel->SetTitle("rshared");
    resistorModel->SetModelType(rtype);
    // The values are made from the type's definitions, so the type must be set before this call.
    // The tolerance test later looks up the value with id 108 in this model.
    resistorModel->RebuildValues();
    CCktDoc::AddToSharedList(doc.m_processModels, resistorModel);

    auto* type = new CPrimitiveModelType;
    type->name = "SW";
    // The ids follow the order of the names: ron is 102, roff 103, vt 104 and vh 105. Reordering
    // the list would renumber the parameters.
    int id = 102;
    for (const char* def : {"ron", "roff", "vt", "vh"}) {
      auto d = std::make_unique<CParmDefn>();
      d->name = def;
      d->type = kParmSet | kParmAsk | kParmReal;
      d->paramID = id++;
      type->definitions.push_back(std::move(d));
    }
    doc.AddModelType(type);
    switchModel = new CPrimitiveModel;
    switchModel->SetTitle("sw1");
    switchModel->SetModelType(type);
    switchModel->RebuildValues();
    CCktDoc::AddToSharedList(doc.m_processModels, switchModel);
  }

  // Makes a behaviour from its type code, puts it on a new part and, if a model is given, ties it
  // to that model by pointer and by name. The code must be one whose behaviour is a B, or the cast
  // gives null. A null model leaves the behaviour without a process model.
  template <class B>
  B* Add(int code, const std::string& name, int pins, CPrimitiveModel* model) {
    auto* b = dynamic_cast<B*>(CreateBehaviorByType(code, name));
    EXPECT_NE(b, nullptr) << name;
    b->refname = name;
    b->RebuildValues();
    Place(b, name, pins);
    if (model) {
      b->SetProcessModel(model);
      b->modelname = model->GetTitle();
    }
    return b;
  }

  // Links the part and the behaviour both ways, as the editors need to get from either one to the
  // other. Nodes are named from n0 up, so a two-pin part lies on n0 and n1 and shares them with
  // the other parts. Sources and ammeters, which need no model here, are placed by calling this
  // directly.
  CPart* Place(CBehavior* b, const std::string& name, int pins) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    auto* list = new CIntPins;
    for (int n = 0; n < pins; ++n) {
      auto* pin = new CIntPin;
      pin->nodeName = "n" + std::to_string(n);
      pin->Retain();
      list->First().Add(pin);
    }
    part->SetPinLists(list, nullptr);
    part->SetBehavior(b);
    b->part = part;
    CCktDoc::AddToSharedList(doc.parts, part);
    return part;
  }

  // Declared before the document, whose m_pControl points here; members are destroyed in reverse
  // order, so the events are still there while the document goes away.
  testing::RecordingControlEvents events;
  CCktDoc doc;
  // These point at the models in the document's list, so a test can tell by comparing pointers
  // whether a part still uses the shared model or has one of its own.
  CPrimitiveModel* resistorModel = nullptr;
  CPrimitiveModel* switchModel = nullptr;
};

// Routes the behaviours' editors to the real Qt dialogs, with no parent window. A test then calls
// EditProperties and covers the whole way from the editor through the dialog and back into the
// part.
class WithQtDialogs : public PassiveSwitchDialogsTest {
 protected:
  void SetUp() override {
    PassiveSwitchDialogsTest::SetUp();
    dialogs.sharedResistor = [](SharedResistorEdit& e) { return RunResistorModelDialog(e, nullptr); };
    dialogs.voltageSwitch = [](SwitchEdit& e) { return RunSwitchDialog(e, nullptr); };
    dialogs.currentSwitch = [](CurrentSwitchEdit& e) { return RunCurrentSwitchDialog(e, nullptr); };
    Behaviors().makeModelUnique = [](CPrimitiveBehavior& b) { return b.MakeModelUnique(); };
  }
  // The hook sits in a context that outlives the fixture, so it is taken out again after each
  // test.
  void TearDown() override { Behaviors().makeModelUnique = nullptr; }
  testing::ScriptedPrimitiveDialogs dialogs;
};

TEST_F(WithQtDialogs, TheSharedResistorShowsSharedOnlyForTwoUsers) {
  Circuit c;
  auto* r1 = c.Add<CResistorBehavior>(4, "Rtemperature1", 2, c.resistorModel);
  // The callback below casts to CResistorModelDlg without a check, so the test stops here if the
  // resistor is not in its full-model form.
  ASSERT_EQ(r1->fullModel, 1);
  for (const int users : {1, 2}) {
    // The second pass adds a user to the same circuit, so the same r1 and model go from one user
    // to two.
    if (users == 2) c.Add<CResistorBehavior>(4, "Rtemperature2", 2, c.resistorModel);
    bool shown = false;
    // The callback is registered before EditProperties, which returns after the dialog has closed.
    // It therefore has to close the dialog itself, here with Cancel.
    WhenShown([&](QDialog& d) {
      auto& dlg = static_cast<CResistorModelDlg&>(d);
      shown = dlg.SharedLabel()->isVisible();
      EXPECT_EQ(dlg.SharedLabel()->text(), "**MODEL IS SHARED**");
      EXPECT_EQ(dlg.ModelNameEdit()->text(), "rshared");
      EXPECT_TRUE(dlg.ModelNameEdit()->isReadOnly());
      dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    r1->EditProperties(&c.doc, r1->part, nullptr);
    EXPECT_EQ(shown, users == 2) << users;
  }
}

TEST_F(WithQtDialogs, RenameModelRefusesTakenAndEmptyNames) {
  Circuit c;
  SharedResistorEdit edit;
  edit.processModel = c.resistorModel;
  edit.modelName = "rshared";
  edit.document = &c.doc;
  testing::ScriptedModelDialogs names;
  // "SW1" is refused because of the switch model "sw1": the comparison ignores case and spans
  // models of other types. The empty name gets a message of its own, and "rfast" is accepted.
  names.names = {std::string("SW1"), std::string(""), std::string("rfast")};
  CResistorModelDlg dlg(edit);
  dlg.RenameModelButton()->click();
  dlg.RenameModelButton()->click();
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "That name is already in use.  You must enter an unused name.",
                "Invalid Model Name"}));
  // After both refusals the model and the field still carry the old name.
  EXPECT_EQ(c.resistorModel->GetTitle(), "rshared");
  EXPECT_EQ(dlg.ModelNameEdit()->text(), "rshared");
  dlg.RenameModelButton()->click();
  // The new title is in the model while the dialog is still open; neither OK nor Apply is needed
  // for it.
  EXPECT_EQ(c.resistorModel->GetTitle(), "rfast");
  EXPECT_EQ(dlg.ModelNameEdit()->text(), "rfast");
}

TEST_F(WithQtDialogs, SetToleranceInTheSharedResistorEditsOnlyTheModelsResCopy) {
  Circuit c;
  SharedResistorEdit edit;
  edit.processModel = c.resistorModel;
  edit.resistanceText = "1k";
  edit.resistance.SetText("1k");
  // The edit takes a copy of the model's value 108, and the dialog's tolerance is later handed
  // back through this field.
  edit.multiplier = *c.resistorModel->FindValueByParamID(108);
  CResistorModelDlg dlg(edit);
  dlg.show();
  // The tolerance dialog runs inside the click on its button, so its answer is prepared
  // beforehand.
  WhenShown([](QDialog& t) {
    ASSERT_EQ(t.windowTitle(), "Tolerance Settings for Monte Carlo");
    static_cast<CMCToleranceDlg&>(t).ToleranceEdit()->setText("7");
    ClickOk(t);
  });
  dlg.ToleranceButton()->click();
  // The tolerance is typed as "7" and kept as "7%".
  EXPECT_EQ(dlg.ModelToleranceCopy().GetTolerance(), "7%");
  EXPECT_EQ(c.resistorModel->FindValueByParamID(108)->GetTolerance(), "") << "only the copy";
  ClickOk(dlg);
  SharedResistorEdit out = edit;
  dlg.Apply(out);
  // Apply puts the tolerance on the multiplier and leaves the resistance without one, although
  // "1k" was set there.
  EXPECT_EQ(out.multiplier.GetTolerance(), "7%");
  EXPECT_EQ(out.resistance.GetTolerance(), "");
}

// Make Model Unique and Select Model ask, close with OK and hand back their flag; the
// resistor's editor then gives the part a model of its own or runs the model choice.
TEST_F(WithQtDialogs, TheSharedResistorsModelButtonsAskAndTheEditorActsOnThem) {
  Circuit c;
  auto* r1 = c.Add<CResistorBehavior>(4, "Rtemperature1", 2, c.resistorModel);
  auto* r2 = c.Add<CResistorBehavior>(4, "Rtemperature2", 2, c.resistorModel);
  testing::ScriptedModelDialogs names;
  names.names = {std::string("rown")};

  // One answer for each click: No leaves the dialog open for a second try, and Yes closes it so
  // that the editor can go on.
  Messages().Script({Answer::No, Answer::Yes});
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CResistorModelDlg&>(d);
    dlg.MakeUniqueButton()->click();
    EXPECT_TRUE(dlg.isVisible()) << "No keeps it open";
    dlg.MakeUniqueButton()->click();
  });
  r1->EditProperties(&c.doc, r1->part, nullptr);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{kCloseToMakeUnique, kCloseToMakeUnique}));
  ASSERT_NE(r1->GetProcessModel(), nullptr);
  // The dialog just reports the request; the new model, named from the script, is made by the
  // editor after the dialog has closed. r2 stays on the old one.
  EXPECT_EQ(r1->GetProcessModel()->GetTitle(), "rown");
  EXPECT_EQ(r2->GetProcessModel(), c.resistorModel);

  // Select Model: the question, then the editor's model choice, here cancelled.
  Messages().Clear();
  Messages().Script({Answer::Yes});
  int selects = 0;
  // Stands in for the model choice and counts its calls. The empty optional means cancelled, which
  // is not the same as an optional holding a null model.
  dialogs.selectModel = [&](int, const std::string&, CCktDoc*) {
    ++selects;
    return std::optional<CPrimitiveModel*>();
  };
  WhenShown([](QDialog& d) { static_cast<CResistorModelDlg&>(d).SelectModelButton()->click(); });
  r2->EditProperties(&c.doc, r2->part, nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kCloseToSelectModel});
  EXPECT_EQ(selects, 1);

  // One user left on "rshared": Make Model Unique refuses.
  Messages().Clear();
  // r1 moved to "rown" above, so r2 is now the sole user of "rshared". The refusal leaves the
  // dialog open, and Cancel has to end it.
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CResistorModelDlg&>(d);
    dlg.MakeUniqueButton()->click();
    EXPECT_TRUE(dlg.isVisible());
    dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  r2->EditProperties(&c.doc, r2->part, nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kAlreadyUnique});
}

TEST_F(WithQtDialogs, TheVoltageSwitchOffersOnlyTheOtherTwoPinParts) {
  Circuit c;
  auto* s1 = c.Add<CSwitchBehavior>(33, "S1", 4, c.switchModel);
  // Starts with a dummy entry so that an empty list afterwards proves the callback ran and found
  // nothing to offer.
  std::vector<std::string> offered{"x"};
  const auto open = [&] {
    WhenShown([&](QDialog& d) {
      offered = Items(static_cast<CSwitchDlg&>(d).ControlPartBox());
      d.reject();
    });
    s1->EditProperties(&c.doc, s1->part, nullptr);
  };
  open();
  EXPECT_TRUE(offered.empty());
  c.Add<CResistorBehavior>(4, "R1", 2, nullptr);
  c.Add<CBJTBehavior>(26, "Q1", 3, nullptr);
  c.Add<CSwitchBehavior>(33, "S2", 4, c.switchModel);
  c.Add<CCapacitorBehavior>(5, "C1", 2, nullptr);
  open();
  // Q1 has three pins and S2 four, so both are left out, as is S1 itself. R1 and C1 come in the
  // order they were added.
  EXPECT_EQ(offered, (std::vector<std::string>{"R1", "C1"}));
}

TEST_F(PassiveSwitchDialogsTest, TheSwitchsModeEnablesThePartOrTheNodeLists) {
  // In mode 0 a part controls the switch and in mode 1 a pair of nodes. With -1 the node lists are
  // enabled as in mode 1, yet Mode() still hands back -1.
  const struct {
    int mode;
    bool partEnabled;
  } cases[] = {{0, true}, {1, false}, {-1, false}};
  for (const auto& c : cases) {
    SwitchEdit edit;
    edit.mode = c.mode;
    edit.parts = {"R1"};
    edit.nodes = {"in", "out"};
    CSwitchDlg dlg(edit);
    dlg.show();
    EXPECT_EQ(dlg.ControlPartBox()->isEnabled(), c.partEnabled) << c.mode;
    EXPECT_EQ(dlg.PosNodeBox()->isEnabled(), !c.partEnabled) << c.mode;
    EXPECT_EQ(dlg.RefNodeBox()->isEnabled(), !c.partEnabled) << c.mode;
    EXPECT_EQ(dlg.Mode(), c.mode);
    EXPECT_EQ(Items(dlg.PosNodeBox()), (std::vector<std::string>{"in", "out"}));
    // One case is enough for the clicks: from mode 0 to 1 and back, with the lists changing over
    // both times.
    if (c.mode == 0) {
      // On the button's indicator: a radio button takes clicks on its indicator and text only.
      const auto onIndicator = [](QWidget* w) { return QPoint(6, w->height() / 2); };
      QTest::mouseClick(dlg.ModeButton(1), Qt::LeftButton, {}, onIndicator(dlg.ModeButton(1)));
      EXPECT_TRUE(dlg.ModeButton(1)->isChecked());
      EXPECT_FALSE(dlg.ControlPartBox()->isEnabled());
      EXPECT_TRUE(dlg.PosNodeBox()->isEnabled());
      EXPECT_TRUE(dlg.RefNodeBox()->isEnabled());
      QTest::mouseClick(dlg.ModeButton(0), Qt::LeftButton, {}, onIndicator(dlg.ModeButton(0)));
      EXPECT_TRUE(dlg.ControlPartBox()->isEnabled());
      EXPECT_FALSE(dlg.PosNodeBox()->isEnabled());
    }
  }
}

TEST_F(WithQtDialogs, TheVoltageSwitchShowsSharedForTwoUsersAndHasNoSelectModel) {
  Circuit c;
  auto* s1 = c.Add<CSwitchBehavior>(33, "S1", 4, c.switchModel);
  for (const int users : {1, 2}) {
    if (users == 2) c.Add<CSwitchBehavior>(33, "S2", 4, c.switchModel);
    bool shown = false;
    WhenShown([&](QDialog& d) {
      auto& dlg = static_cast<CSwitchDlg&>(d);
      shown = dlg.SharedLabel()->isVisible();
      EXPECT_EQ(dlg.SharedLabel()->text(), "**SHARED**");
      EXPECT_EQ(dlg.ModelNameLabel()->text(), "sw1");
      // Goes through all the push buttons, because the shared resistor's dialog does have a Select
      // Model button and this one must not.
      for (const QPushButton* b : d.findChildren<QPushButton*>())
        EXPECT_NE(b->text(), "Select Model");
      // HasLabel compares whole texts, so these strings must match the dialog letter for letter,
      // the spelling "Threshhold" included.
      for (const char* label : {"Threshhold Voltage (V)", "Hysteresis Voltage (V)",
                                "On Resistance (Ohms)", "Off Resistance (Ohms)"})
        EXPECT_TRUE(HasLabel(d, label)) << label;
      d.reject();
    });
    s1->EditProperties(&c.doc, s1->part, nullptr);
    EXPECT_EQ(shown, users == 2) << users;
  }
}

// Each "Set Tolerance..." sits on the row of its own value and edits that value alone.
TEST_F(PassiveSwitchDialogsTest, EachSwitchToleranceButtonSitsBesideItsValue) {
  SwitchEdit edit;
  edit.model.present = true;
  CSwitchDlg dlg(edit);
  dlg.show();
  const char* labels[4] = {"On Resistance (Ohms)", "Off Resistance (Ohms)",
                           "Threshhold Voltage (V)", "Hysteresis Voltage (V)"};
  // One index ties together the label, the tolerance button and the entry in model.values: 0 on, 1
  // off, 2 threshold, 3 hysteresis.
  for (int i = 0; i < 4; ++i) {
    QLabel* label = nullptr;
    for (QLabel* l : dlg.findChildren<QLabel*>())
      if (l->text() == labels[i]) label = l;
    ASSERT_NE(label, nullptr) << labels[i];
    // Label and button are both mapped to dialog coordinates so that they can be compared whatever
    // their parents. The label's middle must fall within the button's height: a button with top 40
    // and height 24 spans 40 to 63.
    const int y = label->mapTo(&dlg, label->rect().center()).y();
    const QRect button(dlg.ToleranceButton(i)->mapTo(&dlg, QPoint(0, 0)),
                       dlg.ToleranceButton(i)->size());
    EXPECT_TRUE(y >= button.top() && y <= button.bottom()) << labels[i];
  }
  WhenShown([](QDialog& t) {
    static_cast<CMCToleranceDlg&>(t).ToleranceEdit()->setText("3");
    ClickOk(t);
  });
  dlg.ToleranceButton(1)->click();
  // Applied to a fresh edit, so a tolerance found in it came from the dialog. Just index 1, the
  // off resistance, may have one.
  SwitchEdit out;
  dlg.Apply(out);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(out.model.values[i].GetTolerance(), i == 1 ? "3%" : "") << labels[i];
}

TEST_F(WithQtDialogs, TheCurrentSwitchOffersTheVoltageSourcesAndAmmeters) {
  Circuit c;
  auto* w1 = c.Add<CCSwitchBehavior>(34, "W1", 4, c.switchModel);
  c.Add<CResistorBehavior>(4, "R1", 2, nullptr);
  // The sources and the ammeter are the parts whose current can control the switch; R1 has two
  // pins as well but must not be offered.
  c.Place(new CVSourceBehavior, "V1", 2);
  c.Place(new CAmmeterBehavior, "AM1", 2);
  c.Place(new CVSourceBehavior, "V2", 2);
  std::vector<std::string> offered;
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CCurrentSwitchDlg&>(d);
    EXPECT_EQ(d.windowTitle(), "Current Controlled Switch Properties");
    offered = Items(dlg.ControlSourceBox());
    for (const char* label : {"Closed Resistance (Ohms)", "Open Resistance (Ohms)",
                              "Threshhold Current (Amps)", "Hysteresis Current (Amps)",
                              "Controlling Ammeter or Voltage Source"})
      EXPECT_TRUE(HasLabel(d, label)) << label;
    dlg.ControlSourceBox()->setCurrentText("V2");
    dlg.StateButton(InitialState::Off)->click();
    ClickOk(d);
  });
  w1->EditProperties(&c.doc, w1->part, nullptr);
  // Sorted because the test is about which parts are offered and not about their order.
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<std::string>{"AM1", "V1", "V2"}));
  EXPECT_EQ(w1->GetParamSpiceText(1), "V2");
  const std::string line = w1->WriteDeviceParams(0, false, false);
  // The last nine characters are a space, "sw1", a space, "off" and a space, so the model name
  // comes before the initial state picked in the dialog.
  EXPECT_EQ(line.substr(line.size() - 9), " sw1 off ") << line;
}

}  // namespace
}  // namespace skemora
