// The diode and RC-line dialogs driven as a user would, over diodes whose process model two
// parts share, and the diode's editor that runs them.
#include "skemora/DeviceModelDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "PrimitivePartSupport.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using Field = DeviceModelEdit::Field;
using platform::Answer;
using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Tests the device-model dialogs at two levels over a small document in which diodes D1 and D2 use
// one process model. Some tests build CDeviceModelDlg from a DeviceModelEdit and work its
// parameter list, name and model buttons directly; results that concern the caller come back
// through Apply. Others call EditProperties on a behaviour, with a scripted hook that runs the
// real dialog or stands in for it. There the user's actions are queued with WhenShown before the
// call, since the call returns after the dialog has closed. Changes to the shared model are
// checked through both parts.
struct ModelDefinition {
  const char* name;
  std::int32_t type;
  const char* description;
  const char* value;  // "" leaves it not given
};

// Two diodes D1 and D2 on the model "D1N4148": "is", "n", a flag "fg" and "bv", in that order.
class SharedDiodes {
 public:
  SharedDiodes() {
    // The recorder is attached before anything is added, so the document has its control from the
    // start.
    doc.m_pControl = &events;
    auto* type = new CPrimitiveModelType;
    type->name = "Diode";
    type->parentModelName = "d";
    type->identifiers = {"d"};
    const ModelDefinition definitions[] = {
        {"is", kParmSet | kParmAsk | kParmReal, "Saturation current", "1e-14"},
        {"n", kParmSet | kParmAsk | kParmReal, "Emission Coefficient", ""},
        {"fg", kParmSet | kParmFlag, "A flag of the model", ""},
        {"bv", kParmSet | kParmAsk | kParmReal, "Reverse breakdown voltage", "100"}};
    // The type gets its parameters before the model calls RebuildValues, because the values are
    // then fetched by position, one for each definition.
    primitivetest::AddProcessParams(*type, definitions);
    doc.AddModelType(type);
    model = new CPrimitiveModel;
    model->SetTitle("D1N4148");
    model->SetModelType(type);
    model->RebuildValues();
    int k = 0;
    // k follows the order of the definitions, so value 0 is "is", 1 is "n", 2 is "fg" and 3 is
    // "bv". The tests use the same numbers as list rows.
    for (const ModelDefinition& d : definitions) model->GetValue(k++)->SetText(d.value);
    CCktDoc::AddToSharedList(doc.m_processModels, model);
    d1 = Add("D1");
    d2 = Add("D2");
  }

  // Adds a diode part with pins a and b on the shared model. The title is set when a behaviour
  // comes back; a null result is passed on to the caller.
  CDiodeBehavior* Add(const std::string& name) {
    auto* b = primitivetest::AddModelPart<CDiodeBehavior>(doc, 6, name, {"a", "b"}, model);
    if (b) b->title = name;
    return b;
  }

  // Fills an edit the way a dialog needs it. The names are read at the time of the call, so an
  // edit made after a rename carries the new name. The default template id is the diode's; another
  // dialog needs its own.
  DeviceModelEdit EditOf(CPrimitiveBehavior* b, int templateId = 3133) {
    DeviceModelEdit edit;
    edit.templateId = templateId;
    edit.behavior = b;
    edit.document = &doc;
    edit.part = b->part;
    edit.partTitle = b->PartRefName();
    edit.modelName = model->GetTitle();
    return edit;
  }

  // Declared before the document, which points to it through m_pControl. Members are destroyed in
  // reverse order, so the recorder is still there while the document goes.
  testing::RecordingControlEvents events;
  CCktDoc doc;
  CPrimitiveModel* model = nullptr;
  CDiodeBehavior* d1 = nullptr;
  CDiodeBehavior* d2 = nullptr;
};

class DeviceModelDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    Messages().Clear();
  }
};

TEST_F(DeviceModelDialogTest, OpensOnTheSharedModelWithLineZeroLoaded) {
  SharedDiodes c;
  CDeviceModelDlg dlg(c.EditOf(c.d1));
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), "Diode Simulation Properties");
  // The label is up because D1 and D2 both use the model. With D2 taken off it below, a newly
  // built dialog leaves the label hidden.
  EXPECT_TRUE(dlg.SharedLabel()->isVisibleTo(&dlg));
  EXPECT_EQ(dlg.SharedLabel()->text(), "*MODEL IS BEING SHARED*");
  EXPECT_EQ(dlg.ModelNameLabel()->text(), "D1N4148");
  EXPECT_EQ(dlg.PartTitleEdit()->text(), "D1");
  QListWidget* list = dlg.Editor()->List();
  ASSERT_EQ(list->count(), 4);
  // A row is keyword, description and value, parted by tabs. A value that is not given shows as
  // "x", as in the row for "n".
  EXPECT_EQ(list->item(0)->text(), "is\tSaturation current\t1e-14");
  EXPECT_EQ(list->item(1)->text(), "n\tEmission Coefficient\tx");
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(dlg.Editor()->ValueEdit()->text(), "1e-14");
  EXPECT_EQ(dlg.findChild<QLabel*>("paramName")->text(), "is");
  EXPECT_TRUE(dlg.Editor()->GivenCheck()->isChecked());

  // One user: no shared label.
  c.d2->SetProcessModel(nullptr);
  CDeviceModelDlg alone(c.EditOf(c.d1));
  alone.show();
  EXPECT_FALSE(alone.SharedLabel()->isVisibleTo(&alone));
}

TEST_F(DeviceModelDialogTest, TypingGivesAValueAndClearingGivenKeepsTheTextNotGiven) {
  SharedDiodes c;
  CDeviceModelDlg dlg(c.EditOf(c.d1));
  dlg.show();
  ParamListEditor* editor = dlg.Editor();
  editor->List()->setCurrentRow(1);  // "n", not given
  ASSERT_FALSE(editor->GivenCheck()->isChecked());
  editor->ValueEdit()->setFocus();
  editor->ValueEdit()->selectAll();
  // Sent as key presses because Qt emits textEdited for typing but not for setText(). The
  // selection made just before lets the 2 replace the old text instead of being added to it.
  QTest::keyClicks(editor->ValueEdit(), "2");
  EXPECT_TRUE(editor->GivenCheck()->isChecked());
  // The model's value counts as given while the user is still typing; Commit then brings the list
  // row up to date.
  EXPECT_TRUE(c.model->GetValue(1)->IsGiven());
  editor->Commit();
  EXPECT_EQ(editor->List()->item(1)->text(), "n\tEmission Coefficient\t2");

  // "Given" cleared, then the focus moves on: the text is kept, the value not given.
  editor->GivenCheck()->click();
  EXPECT_FALSE(c.model->GetValue(1)->IsGiven());
  // The box still holds "2", so this key makes the text "25". Typing also ticks "Given" again,
  // which is why the next line has to click it a second time to leave it clear.
  QTest::keyClicks(editor->ValueEdit(), "5");
  editor->GivenCheck()->click();
  EXPECT_FALSE(editor->GivenCheck()->isChecked());
  editor->Commit();
  // The text and the given state are kept apart: "25" stays in the model although the row shows
  // "x".
  EXPECT_EQ(c.model->GetValue(1)->GetText(), "25");
  EXPECT_FALSE(c.model->GetValue(1)->IsGiven());
  EXPECT_EQ(editor->List()->item(1)->text(), "n\tEmission Coefficient\tx");

  // The actual value in its read form.
  editor->List()->setCurrentRow(3);
  editor->ValueEdit()->selectAll();
  QTest::keyClicks(editor->ValueEdit(), "4.7k");
  // The read form has no decimal point: 4.7 becomes 47E-1 and the scale letter follows in upper
  // case, giving "47E-1K". The stored text stays "4.7k" as typed.
  EXPECT_EQ(editor->ActualLabel()->text(), "47E-1K");

  // Accept Value on the last line goes back to the first.
  editor->AcceptButton()->click();
  EXPECT_EQ(editor->List()->currentRow(), 0);
  EXPECT_EQ(c.model->GetValue(3)->GetText(), "4.7k");
}

TEST_F(DeviceModelDialogTest, AFlagParameterShowsItsStateAndTakesTrue) {
  SharedDiodes c;
  CDeviceModelDlg dlg(c.EditOf(c.d1));
  dlg.show();
  ParamListEditor* editor = dlg.Editor();
  editor->List()->setCurrentRow(2);
  // A flag has no text to type, so the combo box takes the place of the value box on this row.
  EXPECT_TRUE(editor->FlagBox()->isVisibleTo(&dlg));
  EXPECT_FALSE(editor->ValueEdit()->isVisibleTo(&dlg));
  EXPECT_EQ(editor->ActualLabel()->text(), "x");
  const int yes = editor->FlagBox()->findText("True");
  editor->FlagBox()->setCurrentIndex(yes);
  // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the test emits it
  // after setting the index.
  emit editor->FlagBox()->activated(yes);
  EXPECT_TRUE(editor->GivenCheck()->isChecked());
  // The choice ticks "Given" at once, but the label keeps its old "x" until the row is loaded
  // again.
  EXPECT_EQ(editor->ActualLabel()->text(), "x");
  editor->Commit();
  EXPECT_TRUE(c.model->GetValue(2)->IsGiven());
  EXPECT_TRUE(c.model->GetValue(2)->GetFlag());

  // Shown again: given and true loads as "T".
  editor->List()->setCurrentRow(0);
  // Leaving the row and coming back forces that load; setting the current row to itself would
  // change nothing.
  editor->List()->setCurrentRow(2);
  EXPECT_EQ(editor->ActualLabel()->text(), "T");
  QTest::keyClicks(editor->FlagBox()->lineEdit(), "t");
  // While the user types, the label spells the state out: the key t reads as "True", where loading
  // the same state gave "T".
  EXPECT_EQ(editor->ActualLabel()->text(), "True");
}

// A diode on a model of the built-in diode type: clicking a row of the list shows the engine's
// words for it in full, its unit and its default; the line cuts a long description.
TEST_F(DeviceModelDialogTest, AClickedRowOfTheBuiltInDiodeTypeShowsItsDescription) {
  CCktDoc doc;
  auto* type = new CPrimitiveModelType;
  type->SetFromSpiceClass("D");
  doc.AddModelType(type);
  auto* model = new CPrimitiveModel;
  model->SetTitle("DMOD");
  model->SetModelType(type);
  model->RebuildValues();
  CCktDoc::AddToSharedList(doc.m_processModels, model);
  auto* d1 = primitivetest::AddModelPart<CDiodeBehavior>(doc, 6, "D1", {"a", "b"}, model);
  ASSERT_NE(d1, nullptr);
  DeviceModelEdit edit;
  edit.templateId = 3133;
  edit.behavior = d1;
  edit.document = &doc;
  edit.part = d1->part;
  edit.partTitle = "D1";
  edit.modelName = "DMOD";
  CDeviceModelDlg dlg(edit);
  dlg.show();
  // The clicks and the screen grab below need a window that is laid out and on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  QListWidget* list = dlg.Editor()->List();
  // Finds a row by the whole of its first column, so "n" does not match a longer keyword that
  // starts with n. Returns -1 when there is none, which the callers check before using the row.
  auto rowOf = [list](const QString& keyword) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().section('\t', 0, 0) == keyword) return i;
    return -1;
  };
  auto click = [list](int row) {
    // Scrolled first, because visualItemRect() gives viewport coordinates and a row out of view
    // could not be hit there. The click goes to the viewport, since that is the widget that takes
    // mouse events in a Qt list.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  };
  auto shown = [&dlg](const char* name) {
    auto* label = dlg.findChild<QLabel*>(name);
    // A missing label yields a readable text, so a comparison fails with a clear message instead
    // of a null pointer.
    return label ? label->text().toStdString() : std::string("(no label)");
  };

  const int n = rowOf("n");
  ASSERT_GE(n, 0);
  click(n);
  EXPECT_EQ(list->currentRow(), n);
  EXPECT_EQ(shown("paramName"), "n");
  EXPECT_EQ(shown("description"), "Emission Coefficient");
  EXPECT_EQ(shown("units"), "");
  // The default is shown beside the list and does not count as a value: the row for "n" still ends
  // in "x".
  EXPECT_EQ(shown("defaultValue"), "1");
  EXPECT_EQ(list->item(n)->text().toStdString(), "n\tEmission Coefficient\tx");

  const int ibv = rowOf("ibv");
  ASSERT_GE(ibv, 0);
  click(ibv);
  EXPECT_EQ(shown("description"), "Current at reverse breakdown voltage");
  EXPECT_EQ(shown("units"), "A");
  // The list line keeps the first 25 characters and adds three dots, 28 in all, while the
  // description label has the full 36.
  EXPECT_EQ(list->item(ibv)->text().toStdString(), "ibv\tCurrent at reverse breakd...\tx");
  for (int i = 0; i < list->count(); ++i)
    EXPECT_NE(list->item(i)->text().section('\t', 1, 1), "") << list->item(i)->text().toStdString();

  // The columns start at the list's tab stops, 75 and 200 dialog units in: a short description
  // pushes no value out of its column.
  const int tt = rowOf("tt");
  ASSERT_GE(tt, 0);
  list->scrollToItem(list->item(tt));
  // Grabbed after the scroll, so that the picture and the row's rectangle, read next, refer to the
  // same position. The last row clicked was "ibv", so "tt" is drawn without the colours of a
  // selection.
  const QImage drawn = list->viewport()->grab().toImage();
  const QRect line = list->visualItemRect(list->item(tt));
  // Looks for a dark pixel, grey below 128, in a band of the row. Both ends are shifted by the
  // row's left edge plus 3 pixels, and the right end is not included.
  const auto inkIn = [&](int from, int to) {
    for (int x = from + line.left() + 3; x < to + line.left() + 3; ++x)
      for (int y = line.top(); y <= line.bottom(); ++y)
        if (qGray(drawn.pixel(x, y)) < 128) return true;
    return false;
  };
  // The stops come back in pixels, in the order asked for: stops[0] for 75 units and stops[1] for
  // 200. Text in the 12 pixels after a stop shows that its column starts there; none in the 12
  // before the second shows that the description ends in time.
  const std::vector<int> stops = TabStopPixels(*list, {75, 200});
  EXPECT_TRUE(inkIn(stops[0], stops[0] + 12)) << "the description at its stop";
  EXPECT_FALSE(inkIn(stops[1] - 12, stops[1])) << "nothing just before the value";
  EXPECT_TRUE(inkIn(stops[1], stops[1] + 12)) << "the value at its stop";
}

TEST_F(DeviceModelDialogTest, RenameModelRefusesTakenAndEmptyNamesAndRenamesForBothParts) {
  SharedDiodes c;
  auto* other = new CPrimitiveModel;
  other->SetTitle("DFAST");
  CCktDoc::AddToSharedList(c.doc.m_processModels, other);
  testing::ScriptedModelDialogs names;
  // The three names answer the three clicks in turn. "dfast" is refused because names are compared
  // without regard to case and DFAST exists, the empty name is refused as invalid, and "DSLOW" is
  // free. The object must stay alive while the buttons are clicked.
  names.names = {std::string("dfast"), std::string(""), std::string("DSLOW")};
  CDeviceModelDlg dlg(c.EditOf(c.d1));
  dlg.RenameModelButton()->click();
  dlg.RenameModelButton()->click();
  EXPECT_EQ(c.model->GetTitle(), "D1N4148");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "That name is already in use.  You must enter an unused name.",
                "Invalid Model Name"}));
  dlg.RenameModelButton()->click();
  EXPECT_EQ(dlg.ModelNameLabel()->text(), "DSLOW");
  // D2 sees the new name because the rename changes the one model that both parts use.
  EXPECT_EQ(c.d2->GetProcessModel()->GetTitle(), "DSLOW");
}

TEST_F(DeviceModelDialogTest, MakeUniqueAndSelectModelAskBeforeClosing) {
  SharedDiodes c;
  {
    // Taking D2 off leaves D1 as the sole user, so the button reports that and asks nothing. D2 is
    // put back at the end of the block because the cases below need a shared model.
    c.d2->SetProcessModel(nullptr);
    CDeviceModelDlg alone(c.EditOf(c.d1));
    alone.MakeUniqueButton()->click();
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"This model is already unique."});
    EXPECT_EQ(alone.result(), 0);
    c.d2->SetProcessModel(c.model);
  }
  Messages().Clear();
  CDeviceModelDlg dlg(c.EditOf(c.d1));
  dlg.show();
  // Answering No has to leave the dialog open, so that the same dialog can be asked again with
  // Yes.
  Messages().Script({Answer::No});
  dlg.MakeUniqueButton()->click();
  EXPECT_TRUE(dlg.isVisible());
  Messages().Script({Answer::Yes});
  dlg.MakeUniqueButton()->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  DeviceModelEdit edit = c.EditOf(c.d1);
  // The dialog does not make the model unique itself. It closes with OK and Apply records the wish
  // in the edit, for the caller to act on once the dialog is gone.
  dlg.Apply(edit);
  EXPECT_TRUE(edit.makeUnique);
  EXPECT_FALSE(edit.selectModel);
  EXPECT_EQ(Messages().Texts().back(),
            "This dialog must close itself before it can make the model unique.  OK?");

  CDeviceModelDlg select(c.EditOf(c.d1));
  select.show();
  EXPECT_EQ(select.SelectModelButton()->text(), "Select Process");
  Messages().Script({Answer::Yes});
  select.SelectModelButton()->click();
  EXPECT_EQ(Messages().Texts().back(),
            "This dialog must close itself before it allows you to select a new model.  OK?");
  select.Apply(edit);
  // The edit is the one from the first dialog and still holds its makeUnique, so selectModel is
  // the flag to look at here.
  EXPECT_TRUE(edit.selectModel);
}

// The behaviour's MakeModelUnique, as the control installs it.
TEST_F(DeviceModelDialogTest, MakeModelUniqueRefusesEachBadNameAndClonesForAFreeOne) {
  SharedDiodes c;
  auto* other = new CPrimitiveModel;
  other->SetTitle("DFAST");
  CCktDoc::AddToSharedList(c.doc.m_processModels, other);
  testing::ScriptedModelDialogs names;
  // One name is used up by each call. "d1n4148" is the model's own name in another case, "dfast"
  // belongs to the other model, the empty name is invalid and "D1N4148A" is free.
  names.names = {std::string("d1n4148"), std::string("dfast"), std::string(""),
                 std::string("D1N4148A")};
  const struct {
    const char* message;
  } refusals[] = {{"Model is still the same."}, {"Model name already in use."},
                  {"Invalid Model Name"}};
  for (const auto& r : refusals) {
    Messages().Clear();
    EXPECT_EQ(c.d1->MakeModelUnique(), nullptr) << r.message;
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{r.message});
    // A refusal must leave the shared model's name as it was, so this is checked after each of the
    // three.
    EXPECT_EQ(c.model->GetTitle(), "D1N4148");
  }
  const int models = c.doc.m_processModels.GetSize();
  CPrimitiveModel* clone = c.d1->MakeModelUnique();
  ASSERT_NE(clone, nullptr);
  // The call returns the clone and the test attaches it to D1 here. D2 stays on the old model, and
  // the document ends with one model more than before.
  c.d1->SetProcessModel(clone);
  EXPECT_EQ(c.d1->GetProcessModel()->GetTitle(), "D1N4148A");
  EXPECT_EQ(c.d2->GetProcessModel(), c.model);
  EXPECT_EQ(c.model->GetTitle(), "D1N4148");
  EXPECT_EQ(c.doc.m_processModels.GetSize(), models + 1);
}

// The editor of the diode with the real dialog: instance values, renames and Cancel.
TEST_F(DeviceModelDialogTest, TheDiodeEditorStoresInstanceValuesAndCancelRestoresTheModel) {
  SharedDiodes c;
  testing::ScriptedPrimitiveDialogs dialogs;
  // Routes the behaviour's request for a dialog to the real one. The object holding the hook must
  // outlive the EditProperties calls below.
  dialogs.deviceModel = [](DeviceModelEdit& edit) { return RunDeviceModelDialog(edit, nullptr); };

  // Cancel after a model parameter was changed: both parts see the old value.
  WhenShown([](QDialog& d) {
    auto* dlg = static_cast<CDeviceModelDlg*>(&d);
    dlg->Editor()->ValueEdit()->selectAll();
    QTest::keyClicks(dlg->Editor()->ValueEdit(), "3e-9");
    // Commit puts "3e-9" into the model that both diodes share, so Cancel has a real change to
    // undo, not just a text in a box.
    dlg->Editor()->Commit();
    dlg->Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  c.d1->EditProperties(&c.doc, c.d1->part, nullptr);
  EXPECT_EQ(c.model->GetValue(0)->GetText(), "1e-14");
  EXPECT_EQ(c.d2->GetProcessModel()->GetValue(0)->GetText(), "1e-14");
  // A cancelled edit must leave no trace: the document is not marked as modified and no source
  // change is reported.
  EXPECT_FALSE(c.doc.IsModified());
  EXPECT_TRUE(c.events.sourceChanges.empty());

  // Area "2", Off ticked, D1 renamed D7.
  WhenShown([](QDialog& d) {
    auto* dlg = static_cast<CDeviceModelDlg*>(&d);
    EXPECT_EQ(dlg->FieldEdit(Field::kArea)->text(), "");
    EXPECT_FALSE(dlg->OffCheck()->isChecked());
    QTest::keyClicks(dlg->FieldEdit(Field::kArea), "2");
    dlg->OffCheck()->click();
    dlg->PartTitleEdit()->setText("D7");
    dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  c.d1->EditProperties(&c.doc, c.d1->part, nullptr);
  // Parameter 1 holds the area and parameter 3 the Off flag. These numbers are the instance's own
  // and have nothing to do with the rows of the model's list.
  ASSERT_NE(c.d1->FindParamValue(1), nullptr);
  EXPECT_TRUE(c.d1->FindParamValue(1)->IsGiven());
  EXPECT_EQ(c.d1->FindParamValue(1)->GetText(), "2");
  EXPECT_TRUE(c.d1->FindParamValue(3)->IsGiven());
  EXPECT_TRUE(c.d1->FindParamValue(3)->GetFlag());
  // The recorder notes a rename as old name, ">" and new name. The source change that follows is
  // reported once, under the new name.
  EXPECT_EQ(c.events.newPartNames, std::vector<std::string>{"D1>D7"});
  EXPECT_EQ(c.events.sourceChanges, std::vector<std::string>{"D7"});
  EXPECT_TRUE(c.doc.IsModified());

  // "x" or nothing leaves the area not given.
  for (const char* typed : {"x", ""}) {
    WhenShown([typed](QDialog& d) {
      auto* dlg = static_cast<CDeviceModelDlg*>(&d);
      dlg->FieldEdit(Field::kArea)->setText(typed);
      dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    c.d1->EditProperties(&c.doc, c.d1->part, nullptr);
    EXPECT_FALSE(c.d1->FindParamValue(1)->IsGiven()) << typed;
  }
}

// The RC line's number of lumps has a "Given" box of its own.
TEST_F(DeviceModelDialogTest, TheRcLineKeepsLumpsNotGivenWhileItsBoxIsClear) {
  SharedDiodes c;
  auto* line = dynamic_cast<CURCBehavior*>(CreateBehaviorByType(40, "U1"));
  ASSERT_NE(line, nullptr) << "the RC line's device type";
  line->RebuildValues();
  // The smart pointer takes over the behaviour, as no document or part holds it here.
  std::unique_ptr<CBehavior> owner(line);
  testing::ScriptedPrimitiveDialogs dialogs;
  dialogs.deviceModel = [](DeviceModelEdit& edit) { return RunDeviceModelDialog(edit, nullptr); };
  WhenShown([](QDialog& d) {
    auto* dlg = static_cast<CDeviceModelDlg*>(&d);
    EXPECT_EQ(d.windowTitle(), "Uniform Distributed RC Lines (lossy) Simulation Properties");
    EXPECT_EQ(dlg->FieldEdit(Field::kLumps)->text(), "X");
    EXPECT_FALSE(dlg->LumpsGivenCheck()->isChecked());
    EXPECT_EQ(dlg->OffCheck(), nullptr);
    // Unlike typing in the parameter list, setting this text does not tick the box. OK then stores
    // "5" but leaves the value not given.
    dlg->FieldEdit(Field::kLumps)->setText("5");
    dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  // The editor has to work with no document, part or parent window.
  line->EditProperties(nullptr, nullptr, nullptr);
  ASSERT_NE(line->FindParamValue(2), nullptr);
  EXPECT_EQ(line->FindParamValue(2)->GetText(), "5");
  EXPECT_FALSE(line->FindParamValue(2)->IsGiven());
}

// The MESFET's dialog has no Off box (its device sets no off flag) and no temperature.
TEST_F(DeviceModelDialogTest, TheMesfetDialogShowsNoOffBoxAndKeepsTheOffValue) {
  auto* mes = dynamic_cast<CMESFETBehavior*>(CreateBehaviorByType(32, "Z1"));
  ASSERT_NE(mes, nullptr);
  std::unique_ptr<CBehavior> owner(mes);
  mes->RebuildValues();
  testing::ScriptedPrimitiveDialogs dialogs;
  dialogs.deviceModel = [](DeviceModelEdit& edit) { return RunDeviceModelDialog(edit, nullptr); };
  WhenShown([](QDialog& d) {
    auto* dlg = static_cast<CDeviceModelDlg*>(&d);
    EXPECT_EQ(d.windowTitle(), "MESFET Simulation Properties");
    EXPECT_EQ(dlg->OffCheck(), nullptr);
    // Searching by object name as well proves that the box was not made at all, rather than made
    // and hidden.
    EXPECT_EQ(d.findChild<QCheckBox*>("off"), nullptr);
    EXPECT_EQ(dlg->FieldEdit(Field::kTemperature), nullptr);
    // The area has no "Given" box here, so a number in the field is enough to make the value
    // given.
    dlg->FieldEdit(Field::kArea)->setText("3");
    dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  mes->EditProperties(nullptr, nullptr, nullptr);
  ASSERT_NE(mes->FindParamValue(1), nullptr);
  EXPECT_EQ(mes->FindParamValue(1)->GetText(), "3");
  EXPECT_TRUE(mes->FindParamValue(1)->IsGiven());
}

// The same editor over a transistor's own parameters.
TEST_F(DeviceModelDialogTest, TheEditorEditsAPrimitiveBehavioursOwnRows) {
  std::unique_ptr<CBehavior> owner(CreateBehaviorByType(26, "Q1"));
  auto* q = dynamic_cast<CPrimitiveBehavior*>(owner.get());
  ASSERT_NE(q, nullptr);
  q->RebuildValues();
  // The adapter lets the list editor work on the behaviour's own parameters instead of a model's.
  // The editor keeps using the rows and the rows the behaviour, so they are declared in the order
  // owner, rows, editor and destroyed the other way round.
  PrimitiveBehaviorRows rows(q);
  ParamListEditor editor(&rows);
  editor.show();
  int area = -1;
  for (int row = 0; row < editor.List()->count(); ++row)
    if (editor.List()->item(row)->text().startsWith("area\t")) area = row;
  ASSERT_GE(area, 0);
  editor.List()->setCurrentRow(area);
  EXPECT_EQ(editor.findChild<QLabel*>("paramName")->text(), "area");
  EXPECT_FALSE(editor.GivenCheck()->isChecked());
  editor.ValueEdit()->selectAll();
  QTest::keyClicks(editor.ValueEdit(), "4.7k");
  EXPECT_TRUE(editor.GivenCheck()->isChecked());
  EXPECT_EQ(editor.ActualLabel()->text(), "47E-1K");
  editor.AcceptValue();
  // The parameter is asked for by its number, 1, not by the row found above. It returns the text
  // as typed, "4.7k", and not the read form from the label.
  EXPECT_EQ(q->GetParamSpiceText(1), "4.7k");
  EXPECT_TRUE(editor.List()->item(area)->text().endsWith("\t4.7k"));
}

// A one-section transistor's package instance bears the part's name, unless another instance
// of the document already bears it.
TEST_F(DeviceModelDialogTest, ABjtsOneSectionPackageFollowsItsNameUnlessTheNameIsTaken) {
  SharedDiodes c;
  auto* part = new CPart(&c.doc);
  part->SetRefName("Q1");
  auto* q = dynamic_cast<CBJTBehavior*>(CreateBehaviorByType(26, "Q1"));
  ASSERT_NE(q, nullptr);
  q->refname = "Q1";
  q->RebuildValues();
  part->SetBehavior(q);
  q->part = part;
  CCktDoc::AddToSharedList(c.doc.parts, part);
  auto* own = new CPartPackage(*part, &c.doc);
  // The package has to have fewer than two sections for its name to follow the part's, so this is
  // checked before the cases run.
  ASSERT_LT(own->GetGroupCount(""), 2);
  part->m_partPackage = own;
  CCktDoc::AddToSharedList(c.doc.partPackages, own);
  auto* other = new CPartPackage;
  other->SetTitle("Q5");
  CCktDoc::AddToSharedList(c.doc.partPackages, other);

  testing::ScriptedPrimitiveDialogs dialogs;
  std::string name;
  // Stands in for the dialog: it puts the new name in the edit and returns true, as OK would. It
  // holds name by reference, so the loop can change the answer between calls.
  dialogs.deviceModel = [&name](DeviceModelEdit& edit) {
    EXPECT_EQ(edit.templateId, 3134);
    edit.partTitle = name;
    return true;
  };
  const struct {
    const char* name;
    const char* packageTitle;
    // The part itself is renamed in both cases; this tells whether its package was refused the
    // name. "Q5" belongs to the other package, so the part becomes Q5 while its package stays Q1.
    // "Q8" is free, and the package follows although its title no longer matched the part's.
    bool refused;
  } cases[] = {{"Q5", "Q1", true}, {"Q8", "Q8", false}};
  for (const auto& r : cases) {
    Messages().Clear();
    name = r.name;
    q->EditProperties(&c.doc, part, nullptr);
    EXPECT_EQ(part->GetRefName(), r.name);
    EXPECT_EQ(own->GetTitle(), r.packageTitle) << r.name;
    EXPECT_EQ(other->GetTitle(), "Q5");
    EXPECT_EQ(Messages().Texts(),
              r.refused ? std::vector<std::string>{"Device instance name (not to be confused "
                                                   "with the part instance name) is already in "
                                                   "use.  It will not be changed from its "
                                                   "previous value."}
                        : std::vector<std::string>{})
        << r.name;
  }
  // The part was never a member of the instance's slots: it lets go of it before both go.
  part->m_partPackage = nullptr;
}

}  // namespace
}  // namespace skemora
