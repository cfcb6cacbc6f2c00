// "Model properties" of a parameterised subcircuit driven as a user would: a definition with a
// hidden "a", a real "r" and a parse-tree "tbl", on behaviours titled "OPAMP1" and "opamp1".
#include "skemora/ParamSubModelDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <string>
#include <vector>

#include "ModelDialogTestSupport.h"
#include "platform/EditTextFieldDlg.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPart.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace skemora {
namespace {

using modeltest::Activate;
using modeltest::TextFieldAndNames;
using paramsubtest::MakeBehavior;
using paramsubtest::MakeDefinition;
using platform::Answer;
using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Stored with CR LF line ends. The text editor shows plain LF, and a test below follows the
// conversion both ways.
constexpr const char* kText = ".subckt OPAMP1 1 2\r\nR1 1 2 {r}\r\n.ends\r\n";

// Two behaviours stand on one definition, and their titles differ only in case. With second false
// there is a single user and b2 stays null, which is the case of a model that is not shared.
struct SharedSub {
  explicit SharedSub(bool second = true) {
    WidgetApp();
    Messages().Clear();
    doc.m_pControl = &events;
    testing::AddSymbol(doc, "SUB", {"1", "2"});
    // The order fixes the positions in each behaviour's values: a is 0, r is 1 and tbl is 2. Since
    // a is hidden, the dialog's list runs one behind: row 0 is values[1] and row 1 is values[2].
    definition = MakeDefinition("opamp1", kText,
                                {{"a", "1", kTypeReal, false, "Hidden"},
                                 {"r", "1k", kTypeReal, true, "Resistance"},
                                 {"tbl", "", kTypeParseTree, true, "Table of points"}});
    b1 = Add("OPAMP1", "X1");
    if (second) b2 = Add("opamp1", "X2");
  }

  CParamSubBehavior* Add(const std::string& title, const std::string& partName) {
    CParamSubBehavior* b = MakeBehavior(definition, title);
    b->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, b);
    // The part's place and its last argument both depend on how many parts exist: X1 lands at x =
    // 0 with "1" and "2", X2 at x = 200 with an empty list.
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), partName, "SUB",
                                          {200 * static_cast<int>(parts.size()), 0}, b,
                                          parts.empty() ? std::vector<std::string>{"1", "2"}
                                                        : std::vector<std::string>{});
    // Added only after the placing, because the size and the emptiness test above must not count
    // the new part.
    parts.push_back(part);
    return b;
  }

  ParamSubEdit EditOf(CParamSubBehavior* b) const {
    ParamSubEdit edit;
    edit.behavior = b;
    // The method is const but the edit wants a document it can change, hence the cast. The
    // document itself is not a const object.
    edit.document = const_cast<CCktDoc*>(&doc);
    edit.part = b->part;
    // The title is taken from the first part whichever behaviour is passed, so it fits b1, the one
    // the tests edit.
    edit.partTitle = parts.front()->GetRefName();
    return edit;
  }

  // First member on purpose of order: its constructor installs the scripted dialogs before the
  // document is filled, and its destructor puts the previous ones back after doc and events are
  // gone.
  TextFieldAndNames dialogs;
  testing::RecordingControlEvents events;
  CCktDoc doc;
  CParamSubModelType* definition = nullptr;
  CParamSubBehavior* b1 = nullptr;
  CParamSubBehavior* b2 = nullptr;
  std::vector<CPart*> parts;
};

TEST(ParamSubModelDlg, OpensOnTheShownDefinitionsWithTheSharedMark) {
  SharedSub s;
  CParamSubModelDlg dlg(s.EditOf(s.b1));
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), "Model properties");
  EXPECT_TRUE(dlg.SharedLabel()->isVisibleTo(&dlg));
  EXPECT_EQ(dlg.SharedLabel()->text(), "*SHARED MODEL*");
  EXPECT_EQ(dlg.ModelNameEdit()->text(), "OPAMP1");
  EXPECT_TRUE(dlg.ModelNameEdit()->isReadOnly());
  EXPECT_EQ(dlg.PartTitleEdit()->text(), "X1");
  QListWidget* list = dlg.Editor()->List();
  // Three parameters are defined but two are listed; the hidden a has no row.
  ASSERT_EQ(list->count(), 2);
  // The last column reads "x" while no value is given, even though r has the default "1k". Once a
  // value is entered, the column shows it.
  EXPECT_EQ(list->item(0)->text(), "r\tResistance\tx");
  EXPECT_EQ(list->item(1)->text(), "tbl\tTable of points\tx");
  EXPECT_EQ(dlg.findChild<QLabel*>("paramName")->text(), "r");
  EXPECT_FALSE(dlg.findChild<QPushButton*>("selectModel")->isVisibleTo(&dlg));

  // Built while s is still alive. The two fixtures end in reverse order, so the dialogs installed
  // by s are in force again after this one.
  SharedSub alone(false);
  CParamSubModelDlg one(alone.EditOf(alone.b1));
  one.show();
  EXPECT_FALSE(one.SharedLabel()->isVisibleTo(&one));
}

TEST(ParamSubModelDlg, ValuesLandOnTheShownDefinitionsPositions) {
  SharedSub s;
  CParamSubModelDlg dlg(s.EditOf(s.b1));
  // The edit below is taken when the focus leaves the field, and focus events come only to an
  // active window.
  ASSERT_TRUE(Activate(dlg));
  ParamListEditor* editor = dlg.Editor();
  editor->ValueEdit()->setFocus();
  editor->ValueEdit()->selectAll();
  QTest::keyClicks(editor->ValueEdit(), "2k");
  // Moving the focus is the commit: nothing else is pressed, and the next line already finds "2k".
  dlg.PartTitleEdit()->setFocus();
  // List row 0 writes to position 1. The hidden a at position 0 keeps its "1", as checked below.
  EXPECT_EQ(s.b1->values[1]->GetText(), "2k");
  EXPECT_TRUE(s.b1->values[1]->IsGiven());
  EXPECT_EQ(s.b1->values[0]->GetText(), "1");
  EXPECT_EQ(editor->List()->item(0)->text(), "r\tResistance\t2k");

  // The table row: its own buttons in place of the value controls.
  editor->List()->setCurrentRow(1);
  EXPECT_EQ(dlg.findChild<QLabel*>("paramName")->text(), "tbl");
  EXPECT_TRUE(editor->EditTableButton()->isVisibleTo(&dlg));
  EXPECT_TRUE(editor->LoadFileButton()->isVisibleTo(&dlg));
  for (QWidget* hidden : std::vector<QWidget*>{editor->ValueEdit(), editor->FlagBox(),
                                               editor->GivenCheck(), editor->AcceptButton()})
    EXPECT_FALSE(hidden->isVisibleTo(&dlg)) << hidden->objectName().toStdString();
  EXPECT_EQ(editor->ActualLabel()->text(), "x");

  // Load From File... on row 1 fills tbl's value.
  const std::string path = platform::testing::TempDir() + "/tbl.txt";
  std::ofstream(path) << "0 1\n5 0\n";
  WhenShown([&](QDialog& d) {
    EXPECT_EQ(d.objectName(), "loadFromFile");
    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(path));
    d.accept();
  });
  editor->LoadFileButton()->click();
  // The file was written with LF line ends and the loaded value has CR LF after each line.
  EXPECT_EQ(s.b1->values[2]->GetText(), "0 1\r\n5 0\r\n");
  EXPECT_TRUE(s.b1->values[2]->IsGiven());
  EXPECT_EQ(s.b1->values[1]->GetText(), "2k");
  EXPECT_EQ(editor->ActualLabel()->text(), "0 1\r\n5 0\r\n");
  // A comparison of pointers: after loading, the editor still stands on tbl's own value object.
  EXPECT_EQ(editor->CurrentValue(), s.b1->values[2]);

  // Edit Table edits the table's text as typed and goes back to line 0.
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Text Field");
    auto& field = static_cast<platform::CEditTextFieldDlg&>(d);
    field.Editor()->setPlainText("1 2\n3 4");
    d.accept();
  });
  editor->EditTableButton()->click();
  // Text typed in the form keeps its LF as entered, unlike text loaded from a file.
  EXPECT_EQ(s.b1->values[2]->GetText(), "1 2\n3 4");
  EXPECT_EQ(editor->List()->currentRow(), 0);
}

TEST(ParamSubModelDlg, RenameRefusesEmptyAndTakenNamesAndKeepsTheOldOne) {
  SharedSub s;
  CParamSubBehavior* other = MakeBehavior(MakeDefinition("o", kText, {}), "OTHER");
  CCktDoc::AddToSharedList(s.doc.m_sharedBehaviors, other);
  // One answer for each of the three clicks: an empty name, one that clashes with "OTHER" although
  // its case differs, and a free one. A further request would throw.
  s.dialogs.names = {std::string(""), std::string("other"), std::string("OPAMP2")};
  CParamSubModelDlg dlg(s.EditOf(s.b1));
  dlg.RenameModelButton()->click();
  EXPECT_EQ(dlg.ModelNameEdit()->text(), "OPAMP1");
  // The field, modelname and title must agree after a refusal, so all three are checked.
  EXPECT_EQ(s.b1->modelname, "OPAMP1");
  EXPECT_EQ(s.b1->title, "OPAMP1");
  dlg.RenameModelButton()->click();
  EXPECT_EQ(s.b1->modelname, "OPAMP1");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "Invalid Model Name",
                "That name is already in use.  You must enter an unused name."}));
  dlg.RenameModelButton()->click();
  EXPECT_EQ(dlg.ModelNameEdit()->text(), "OPAMP2");
  EXPECT_EQ(s.b1->title, "OPAMP2");
  EXPECT_EQ(s.b1->modelname, "OPAMP2");
}

TEST(ParamSubModelDlg, MakeUniqueAsksUnlessTheModelIsUniqueAlready) {
  {
    SharedSub alone(false);
    CParamSubModelDlg dlg(alone.EditOf(alone.b1));
    dlg.MakeUniqueButton()->click();
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"This model is already unique."});
    // The result is still 0: the message does not close the dialog or accept it.
    EXPECT_EQ(dlg.result(), 0);

    // Without a definition the question comes at once.
    Messages().Clear();
    // With no definition the same button no longer reports a unique model but goes straight to the
    // question, and the list is empty.
    alone.b1->SetDefinition(nullptr);
    CParamSubModelDlg bare(alone.EditOf(alone.b1));
    bare.show();
    EXPECT_EQ(bare.Editor()->List()->count(), 0);
    Messages().Script({Answer::Yes});
    bare.MakeUniqueButton()->click();
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{
                  "This dialog must close itself before it can make the model unique.  OK?"});
    EXPECT_EQ(bare.result(), QDialog::Accepted);
    ParamSubEdit edit;
    // Yes only closes the dialog with the wish noted. Apply hands it over in the edit, and making
    // the copy is left to whoever ran the dialog.
    bare.Apply(edit);
    EXPECT_TRUE(edit.makeUnique);
  }
}

// Through the behaviour's edit operation with the form installed.
TEST(ParamSubModelDlg, TheSubcircuitTextAndCommittedValuesStayAfterCancel) {
  SharedSub s;
  testing::ScriptedMacroModelDialogs forms;
  forms.editParamSub = [](ParamSubEdit& edit) { return RunParamSubModelDialog(edit, nullptr); };
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CParamSubModelDlg&>(d);
    ParamListEditor* editor = dlg.Editor();
    editor->ValueEdit()->setFocus();
    editor->ValueEdit()->selectAll();
    QTest::keyClicks(editor->ValueEdit(), "4k7");
    // Commit writes straight into the behaviour's value, which is why "4k7" outlives the Cancel
    // below. The title in the next line is only text in a field until OK.
    editor->Commit();
    dlg.PartTitleEdit()->setText("X9");
    // Queued before the button is clicked, because the subcircuit text opens in a dialog of its
    // own above this one.
    WhenShown([](QDialog& field) {
      auto& text = static_cast<platform::CEditTextFieldDlg&>(field);
      EXPECT_EQ(text.Text(), ".subckt OPAMP1 1 2\nR1 1 2 {r}\n.ends\n");
      text.Editor()->setPlainText(".subckt OPAMP1 1 2\nR1 1 2 {r*2}\n.ends\n");
      field.accept();
    });
    dlg.ViewSubcircuitButton()->click();
    dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  s.b1->EditProperties(&s.doc, s.parts[0], nullptr);
  // The LF text from the form is stored with CR LF again. Cancel on the outer dialog does not take
  // it back, since the inner form had already been accepted.
  EXPECT_EQ(s.definition->subText, ".subckt OPAMP1 1 2\r\nR1 1 2 {r*2}\r\n.ends\r\n");
  // X2's behaviour stands on the same definition, so the edited text is its text too.
  EXPECT_EQ(s.b2->GetDefinition()->subText, s.definition->subText);
  EXPECT_EQ(s.b1->values[1]->GetText(), "4k7");
  EXPECT_EQ(s.parts[0]->GetRefName(), "X1");
  EXPECT_TRUE(s.events.newPartNames.empty());

  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CParamSubModelDlg&>(d);
    dlg.PartTitleEdit()->setText("X5");
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  s.b1->EditProperties(&s.doc, s.parts[0], nullptr);
  EXPECT_EQ(s.parts[0]->GetRefName(), "X5");
  // One rename is reported in the whole test, written as old name, ">", new name. The cancelled
  // "X9" left no trace, so the old name is still X1.
  EXPECT_EQ(s.events.newPartNames, std::vector<std::string>{"X1>X5"});
}

}  // namespace
}  // namespace skemora
