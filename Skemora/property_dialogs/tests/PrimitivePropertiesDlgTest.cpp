// "Simulation Model Properties" driven as a user would over two diodes D1 and D2 that share
// the model D1N4148, run by the generic editor of the primitive behaviour.
#include "skemora/PrimitivePropertiesDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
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
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "PrimitivePartSupport.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Making one puts its document into the global context and destroying it sets that back to null,
// so two of them must not be alive at once. The tests compare d1, d2 and model by pointer to see
// who still shares what.
class PrimitiveSharedDiodes {
 public:
  PrimitiveSharedDiodes() {
    // The model reader finds its types in the current document.
    Context().currentDocument = &doc;
    doc.m_pControl = &events;
    auto* type = new CPrimitiveModelType;
    type->name = "D";
    type->identifiers = {"d"};
    type->modelClass = 3;
    // AddProcessParams numbers the rows from 1, so is has id 1, n 2 and bv 3.
    primitivetest::AddProcessParams(*type, {{"is"}, {"n"}, {"bv"}});
    doc.AddModelType(type);
    model = new CPrimitiveModel;
    model->SetDocument(&doc);
    model->SetTitle("D1N4148");
    model->SetModelType(type);
    // Builds the values from the type's definitions, so the type comes first; IsOf below finds
    // nothing until this has run.
    model->RebuildValues();
    model->deviceType = 6;
    // 1e-14 is the starting value that the text and table tests expect to see replaced.
    IsOf(model)->SetText("1e-14");
    IsOf(model)->SetGiven(true);
    CCktDoc::AddToSharedList(doc.m_processModels, model);
    d1 = Add("D1");
    d2 = Add("D2");
  }

  ~PrimitiveSharedDiodes() { Context().currentDocument = nullptr; }

  // Finds the value in two steps, from the name "is" to its id and from the id to the value. The
  // answer is null if the type has no such parameter. Being static, it also works on a copy of the
  // model or on the one d2 holds.
  static CValue* IsOf(CPrimitiveModel* m) {
    const CParmDefn* definition = m->FindParmDefn("is");
    return definition ? m->FindValueByParamID(definition->paramID) : nullptr;
  }

  CDiodeBehavior* Add(const std::string& name) {
    return primitivetest::AddModelPart<CDiodeBehavior>(doc, 6, name, {"a", "k"}, model);
  }

  // The generic editor of D1 with the real dialog, acting as told once it shows.
  void Edit(std::function<void(CPrimitivePropertiesDlg&)> act) {
    // The action is captured by value and must close the dialog, since the call below returns
    // after that. The cast relies on the fixture's simModel hook opening this class of dialog.
    WhenShown([act](QDialog& d) { act(static_cast<CPrimitivePropertiesDlg&>(d)); });
    // The qualified name switches off virtual dispatch, so the generic editor runs even where
    // CDiodeBehavior has one of its own.
    d1->CPrimitiveBehavior::EditProperties(&doc, d1->part, nullptr);
  }

  // Comes before the document that points to it, and so is destroyed after it.
  testing::RecordingControlEvents events;
  CCktDoc doc;
  CPrimitiveModel* model = nullptr;
  CDiodeBehavior* d1 = nullptr;
  CDiodeBehavior* d2 = nullptr;
};

void PressPrimitive(QDialog& d, QDialogButtonBox::StandardButton which) {
  d.findChild<QDialogButtonBox*>()->button(which)->click();
}

class PrimitivePropertiesDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    Messages().Clear();
    // Lets the generic editor open the real dialog, without a parent window.
    dialogs.simModel = [](SimModelEdit& e) { return RunPrimitivePropertiesDialog(e, nullptr); };
  }
  testing::ScriptedPrimitiveDialogs dialogs;
};

TEST_F(PrimitivePropertiesDlgTest, OpensWithTitleModelLineZeroAndItsTabStops) {
  PrimitiveSharedDiodes c;
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    EXPECT_EQ(dlg.windowTitle(), "Simulation Model Properties");
    EXPECT_EQ(dlg.TitleEdit()->text(), "D1");
    EXPECT_EQ(dlg.ModelNameEdit()->text(), "D1N4148");
    EXPECT_FALSE(dlg.ExternalModelCheck()->isChecked());
    EXPECT_GT(dlg.Editor()->List()->count(), 2);
    EXPECT_EQ(dlg.Editor()->List()->currentRow(), 0);
    // The list's highlighted row and the row loaded in the editor are separate things, and both
    // start at 0.
    EXPECT_EQ(dlg.Editor()->CurrentRow(), 0);
    const int average = dlg.Editor()->List()->fontMetrics().averageCharWidth();
    // The stops are 65 and 187 quarters of the average character width: with a width of 8 they
    // fall at 130 and 374 pixels. The division comes last, so nothing is rounded before the
    // product is complete.
    EXPECT_EQ(dlg.Editor()->TabStopPixels(),
              (std::vector<int>{65 * average / 4, 187 * average / 4}));
    PressPrimitive(dlg, QDialogButtonBox::Cancel);
  });
  // With namedModel set, the dialog shows the behaviour's modelname and ticks the external box,
  // although D1 still points at the D1N4148 model.
  c.d1->namedModel = 1;
  c.d1->modelname = "DEXT";
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    EXPECT_TRUE(dlg.ExternalModelCheck()->isChecked());
    EXPECT_EQ(dlg.ModelNameEdit()->text(), "DEXT");
    PressPrimitive(dlg, QDialogButtonBox::Cancel);
  });
}

TEST_F(PrimitivePropertiesDlgTest, ReturnMovesDownWithoutLoadingAndAcceptOnTheLastLineGoesToZero) {
  PrimitiveSharedDiodes c;
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    ParamListEditor* editor = dlg.Editor();
    QListWidget* list = editor->List();
    const QString shown = dlg.findChild<QLabel*>("paramName")->text();
    editor->ValueEdit()->setFocus();
    // Return must neither press a default button nor load the next line: the highlight moves to
    // row 1 while the editor stays on row 0.
    QTest::keyClick(editor->ValueEdit(), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(editor->CurrentRow(), 0) << "nothing loaded";
    EXPECT_EQ(dlg.findChild<QLabel*>("paramName")->text(), shown);
    list->setCurrentRow(list->count() - 1);
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_EQ(list->currentRow(), list->count() - 1) << "no wrap";

    // The last line: a value typed and accepted, then line 0.
    const int last = list->count() - 1;
    list->setCurrentRow(0);
    list->setCurrentRow(last);
    // GTEST_SKIP returns from this callback alone, so the dialog has to be closed first or the
    // editor would go on waiting.
    if (!editor->ValueEdit()->isVisible()) {
      PressPrimitive(dlg, QDialogButtonBox::Cancel);
      GTEST_SKIP() << "the last line is a flag";
    }
    editor->ValueEdit()->selectAll();
    QTest::keyClicks(editor->ValueEdit(), "7");
    editor->AcceptButton()->click();
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(editor->CurrentRow(), 0);
    EXPECT_TRUE(list->item(last)->text().endsWith("\t7")) << list->item(last)->text().toStdString();
    PressPrimitive(dlg, QDialogButtonBox::Ok);
  });
}

TEST_F(PrimitivePropertiesDlgTest, TypingTheTextOfAFlagNotGivenTicksGiven) {
  PrimitiveSharedDiodes c;
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    ParamListEditor* editor = dlg.Editor();
    int flagRow = -1;
    // Loads one row after another until the flag box appears. The loop ends as soon as flagRow is
    // set, so the flag is still the loaded row for the typing below.
    for (int row = 0; row < editor->List()->count() && flagRow < 0; ++row) {
      editor->List()->setCurrentRow(row);
      if (editor->FlagBox()->isVisible()) flagRow = row;
    }
    ASSERT_GE(flagRow, 0) << "the diode's off flag";
    ASSERT_FALSE(editor->GivenCheck()->isChecked());
    // The text goes into the combo box's edit line, so Given must be ticked by typing and not just
    // by picking an entry.
    editor->FlagBox()->lineEdit()->selectAll();
    QTest::keyClicks(editor->FlagBox()->lineEdit(), "T");
    EXPECT_TRUE(editor->GivenCheck()->isChecked());
    EXPECT_TRUE(editor->CurrentValue()->IsGiven());
    PressPrimitive(dlg, QDialogButtonBox::Ok);
  });
  // The typed "T" counts as true and ends up as the word "off" on D1's device line.
  EXPECT_NE(c.d1->WriteDeviceParams(0, false, false).find("off"), std::string::npos)
      << c.d1->WriteDeviceParams(0, false, false);
}

TEST_F(PrimitivePropertiesDlgTest, TheModelButtonsRefuseWhatTheyCannotDo) {
  PrimitiveSharedDiodes c;
  // With no model on D1 both edit buttons refuse with the same message, one for each click.
  c.d1->SetProcessModel(nullptr);
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    EXPECT_EQ(dlg.ModelNameEdit()->text(), "");
    dlg.EditTextButton()->click();
    dlg.EditTableButton()->click();
    PressPrimitive(dlg, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{kSelectProcessFirst, kSelectProcessFirst}));
  Messages().Clear();
  // Select Process depends on this flag of the behaviour and refuses when it is 0.
  c.d1->modelAvailable = 0;
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    dlg.SelectProcessButton()->click();
    PressPrimitive(dlg, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Models not allowed for this type of device"});
}

TEST_F(PrimitivePropertiesDlgTest, EditAsTextChangesTheSharedModelForBothPartsAndCancelKeepsIt) {
  PrimitiveSharedDiodes c;
  testing::ScriptedModelDialogs texts;
  // The first text is a complete model line; the second breaks off after "IS=" and cannot be read.
  texts.texts = {std::string(".model D1N4148 D(IS=2.5e-9)"), std::string(".model D1N4148 D(IS=")};
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    dlg.EditTextButton()->click();
    // Cancel does not take the change back, as Edit as Text has already written it into the shared
    // model.
    PressPrimitive(dlg, QDialogButtonBox::Cancel);
  });
  ASSERT_EQ(texts.asked.size(), 1u);
  // An entry in asked starts with "603:" and goes on with the text offered for editing; rfind from
  // position 0 tests for that beginning.
  EXPECT_EQ(texts.asked[0].rfind("603:.model D1N4148", 0), 0u) << texts.asked[0];
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // The model is changed in place, so both parts still hold the same object and D2 sees the new
  // value too.
  EXPECT_EQ(c.d1->GetProcessModel(), c.model);
  EXPECT_EQ(c.d2->GetProcessModel(), c.model);
  const std::string changed = PrimitiveSharedDiodes::IsOf(c.model)->GetText();
  EXPECT_NE(changed, "1e-14");
  // Compared as a number, since the text kept for the value need not be spelled like the one
  // typed.
  EXPECT_DOUBLE_EQ(PrimitiveSharedDiodes::IsOf(c.model)->GetDouble(), 2.5e-9);

  // A text that does not read leaves the model as it was.
  Messages().Clear();
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    dlg.EditTextButton()->click();
    PressPrimitive(dlg, QDialogButtonBox::Ok);
  });
  EXPECT_EQ(PrimitiveSharedDiodes::IsOf(c.model)->GetText(), changed);
  EXPECT_EQ(c.d1->GetProcessModel(), c.model);
}

TEST_F(PrimitivePropertiesDlgTest, EditFromTableTakesTheEditedCopyIntoTheSharedModel) {
  PrimitiveSharedDiodes c;
  dialogs.editModelTable = [](const CPrimitiveModel& model, int deviceType) {
    EXPECT_EQ(deviceType, 6);
    // The table works on a copy, and the edited copy is what it returns. The checks below show the
    // value arriving in the original object, even though the dialog is cancelled.
    auto copy = std::make_unique<CPrimitiveModel>(model);
    PrimitiveSharedDiodes::IsOf(copy.get())->SetText("3n");
    return copy;
  };
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    dlg.EditTableButton()->click();
    PressPrimitive(dlg, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(PrimitiveSharedDiodes::IsOf(c.model)->GetText(), "3n");
  EXPECT_EQ(PrimitiveSharedDiodes::IsOf(c.d2->GetProcessModel())->GetText(), "3n");
}

TEST_F(PrimitivePropertiesDlgTest, ClearProcessLeavesNoModel) {
  PrimitiveSharedDiodes c;
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    dlg.ClearProcessButton()->click();
    EXPECT_EQ(dlg.ModelNameEdit()->text(), "");
    PressPrimitive(dlg, QDialogButtonBox::Ok);
  });
  EXPECT_EQ(c.d1->GetProcessModel(), nullptr);
  // Clearing detaches D1 alone; the model stays with D2.
  EXPECT_EQ(c.d2->GetProcessModel(), c.model);
}

TEST_F(PrimitivePropertiesDlgTest, MakeUniqueWithTwoUsersAddsANamedCopyAtOnce) {
  PrimitiveSharedDiodes c;
  testing::ScriptedModelDialogs names;
  // One user: nothing asked.
  c.d2->SetProcessModel(nullptr);
  c.Edit([](CPrimitivePropertiesDlg& dlg) {
    dlg.MakeUniqueButton()->click();
    PressPrimitive(dlg, QDialogButtonBox::Cancel);
  });
  EXPECT_TRUE(names.asked.empty());
  // Gives the model its second user back, without which Make Unique would again ask nothing.
  c.d2->SetProcessModel(c.model);

  c.model->SetTitle("D1N4148_WITH_A_VERY_LONG_NAME_INDEED");
  names.names = {std::string("DOWN")};
  const int models = c.doc.m_processModels.GetSize();
  c.Edit([&c, models](CPrimitivePropertiesDlg& dlg) {
    dlg.MakeUniqueButton()->click();
    EXPECT_EQ(dlg.ModelNameEdit()->text(), "DOWN");
    // The copy is already in the document's list while the dialog is open, before OK is pressed.
    EXPECT_EQ(c.doc.m_processModels.GetSize(), models + 1) << "added at once";
    PressPrimitive(dlg, QDialogButtonBox::Ok);
  });
  // The name offered is the old title cut from 36 characters to 28, after the prefix "609:". The
  // cut affects the offer alone; the model itself keeps its long title.
  EXPECT_EQ(names.asked, std::vector<std::string>{"609:D1N4148_WITH_A_VERY_LONG_NAM"});
  ASSERT_NE(c.d1->GetProcessModel(), nullptr);
  EXPECT_EQ(c.d1->GetProcessModel()->GetTitle(), "DOWN");
  EXPECT_NE(c.d1->GetProcessModel(), c.model);
  EXPECT_EQ(c.d2->GetProcessModel(), c.model);
  EXPECT_EQ(c.model->GetTitle(), "D1N4148_WITH_A_VERY_LONG_NAME_INDEED");
}

}  // namespace
}  // namespace skemora
