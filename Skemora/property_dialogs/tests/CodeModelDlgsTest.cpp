// The code-model dialogs driven as a user would: the model properties of a code-model part and
// of a lossy line, each on a model two parts share, and "Edit Input Vector" of a digital source.
#include "skemora/CodeModelDlgs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ModelDialogTestSupport.h"
#include "platform/EditTextFieldDlg.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsContext.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using modeltest::Activate;
using modeltest::TextFieldAndNames;
using platform::Answer;
using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// One parameter of the code model's type. Its place in the vector is also its row in the dialog's
// list and its index in the model's values.
struct Definition {
  const char* name;
  std::int32_t type;
  const char* value;  // "" leaves it not given
};

// Two parts of the device type on one shared model of the code model's type.
class SharedCodeModel {
 public:
  // Builds a document with a one-pin symbol, a model type made from the definitions, a model "CM1"
  // of that type, and the parts A1 and A2 that both point to it. The sharing is what the tests
  // rely on: a change made through one part is seen by the other.
  SharedCodeModel(int deviceType, const std::string& typeName,
                  const std::vector<Definition>& definitions) {
    WidgetApp();
    Messages().Clear();
    doc.m_pControl = &events;
    CSymbol symbol;
    symbol.SetTitle("CM");
    symbol.InsertGraphicObject(-1, new CPin("X"));
    AddTableSymbol(doc, symbol);
    auto* type = new CPrimitiveModelType;
    type->name = typeName;
    int id = 1;
    for (const Definition& d : definitions) {
      auto definition = std::make_unique<CParmDefn>();
      definition->name = d.name;
      definition->type = d.type;
      definition->description = std::string("The ") + d.name;
      definition->isInput = 1;
      definition->paramID = id++;
      // Taken before the push, so the size is the new definition's own position: the first gets
      // index 0 but paramID 1.
      definition->arrayIndex = static_cast<std::int16_t>(type->definitions.size());
      type->definitions.push_back(std::move(definition));
    }
    doc.AddModelType(type);
    model = new CPrimitiveModel;
    model->SetTitle("CM1");
    model->SetModelType(type);
    // Needs the model type set first, since the values follow its definitions; the loop below then
    // fills them by position.
    model->RebuildValues();
    int k = 0;
    for (const Definition& d : definitions) model->GetValue(k++)->SetText(d.value);
    CCktDoc::AddToSharedList(doc.m_processModels, model);
    first = Add(deviceType, "A1");
    second = Add(deviceType, "A2");
  }

  // Makes one part with a behavior of the device type, ties the two to each other and attaches the
  // shared model. Pointer and modelname are set together so that both name the same model.
  CPrimitiveBehavior* Add(int deviceType, const std::string& name) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    part->m_symbolname = "CM";
    auto* b = dynamic_cast<CPrimitiveBehavior*>(CreateBehaviorByType(deviceType, name));
    EXPECT_NE(b, nullptr) << deviceType;
    b->refname = name;
    b->RebuildValues();
    part->SetBehavior(b);
    b->part = part;
    b->SetProcessModel(model);
    b->modelname = model->GetTitle();
    CCktDoc::AddToSharedList(doc.parts, part);
    return b;
  }

  // Gathers what the dialog works on for tests that construct it directly. With no caption the
  // dialog falls back to its own title.
  CodeModelEdit EditOf(CPrimitiveBehavior* b, const std::string& caption = "") {
    CodeModelEdit edit;
    edit.doc = &doc;
    edit.behavior = b;
    edit.part = b->part;
    edit.partTitle = b->PartRefName();
    edit.caption = caption;
    return edit;
  }

  TextFieldAndNames dialogs;
  // Declared before doc, which points to it, so the document is destroyed while its receiver still
  // exists.
  testing::RecordingControlEvents events;
  CCktDoc doc;
  // Not deleted here: the model and the parts were put into the document's lists.
  CPrimitiveModel* model = nullptr;
  CPrimitiveBehavior* first = nullptr;
  CPrimitiveBehavior* second = nullptr;
};

constexpr std::int32_t kSetReal = kParmSet | kParmAsk | kParmReal;
constexpr std::int32_t kSetTable = kParmSet | kTypeParseTree;

// The tests go by row: 1 is a number not given, 3 is the table, and the others are given numbers.
const std::vector<Definition> kGainTable = {{"in_offset", kSetReal, "0"},
                                            {"gain", kSetReal, ""},
                                            {"out_offset", kSetReal, "0"},
                                            {"table", kSetTable, "0 0"},
                                            {"limit", kSetReal, "5"}};

// Device types passed to CreateBehaviorByType; they decide which behavior the two parts get.
constexpr int kLossyLine = 37;
constexpr int kCodeModel = 56;

TEST(XSpiceModelDlg, TheCaptionIsTheCallersOrModelProperties) {
  SharedCodeModel line(kLossyLine, "ltra", kGainTable);
  CXSpiceModelDlg lossy(line.EditOf(line.first, kLossyLineCaption));
  EXPECT_EQ(lossy.windowTitle(), "Lossy Transmission Line Properties");
  SharedCodeModel code(kCodeModel, "gain", kGainTable);
  CXSpiceModelDlg dlg(code.EditOf(code.first));
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), "Model properties");
  // The label shows because two parts use the model.
  EXPECT_TRUE(dlg.SharedLabel()->isVisibleTo(&dlg));
  EXPECT_EQ(dlg.ModelTitleLabel()->text(), "CM1");
  EXPECT_EQ(dlg.Editor()->List()->count(), 5);
  // The tolerance has its own field in this dialog, so no button for it may appear.
  for (QPushButton* button : dlg.findChildren<QPushButton*>())
    EXPECT_NE(button->text(), "Set Tolerance...");
  // The button exists in the dialog but must stay hidden for a code model.
  EXPECT_FALSE(dlg.findChild<QPushButton*>("selectModel")->isVisibleTo(&dlg));
}

TEST(XSpiceModelDlg, ToleranceAndDistributionAreStoredOnTheParameterShown) {
  SharedCodeModel c(kCodeModel, "gain", kGainTable);
  CXSpiceModelDlg dlg(c.EditOf(c.first));
  // Values are stored when a field loses the focus, and focus changes need an active window.
  ASSERT_TRUE(Activate(dlg));
  ParamListEditor* editor = dlg.Editor();
  editor->List()->setCurrentRow(1);  // "gain", not given
  ASSERT_FALSE(c.model->GetValue(1)->IsGiven());
  dlg.ToleranceEdit()->setFocus();
  QTest::keyClicks(dlg.ToleranceEdit(), "5%");
  // Tab leaves the field, and the checks below find the tolerance in the model without OK being
  // pressed.
  QTest::keyClick(dlg.ToleranceEdit(), Qt::Key_Tab);
  EXPECT_EQ(c.model->GetValue(1)->GetTolerance(), "5%");
  // A tolerance alone makes a value count as given, even though no number was entered.
  EXPECT_TRUE(c.model->GetValue(1)->IsGiven());
  EXPECT_EQ(c.model->GetValue(0)->GetTolerance(), "");

  // Gaussian chosen, then the focus leaves the box.
  dlg.DistributionBox()->setFocus();
  const int gaussian = dlg.DistributionBox()->findText("Gaussian");
  dlg.DistributionBox()->setCurrentIndex(gaussian);
  // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
  // sent by hand.
  emit dlg.DistributionBox()->activated(gaussian);
  dlg.PartTitleEdit()->setFocus();
  EXPECT_EQ(c.model->GetValue(1)->GetDistribution(), "Gaussian");
  EXPECT_EQ(c.model->GetValue(1)->GetTolerance(), "5%");

  // Shown again from another row.
  editor->List()->setCurrentRow(0);
  EXPECT_EQ(dlg.ToleranceEdit()->text(), "");
  editor->List()->setCurrentRow(1);
  EXPECT_EQ(dlg.ToleranceEdit()->text(), "5%");
  EXPECT_EQ(dlg.DistributionBox()->currentText(), "Gaussian");
}

TEST(XSpiceModelDlg, EditTableStoresTheTextAsTypedAndGoesBackToLineZero) {
  SharedCodeModel c(kCodeModel, "gain", kGainTable);
  CXSpiceModelDlg dlg(c.EditOf(c.first));
  dlg.show();
  ParamListEditor* editor = dlg.Editor();
  editor->List()->setCurrentRow(3);
  // A table parameter swaps the value field for the button and shows its text in a label.
  EXPECT_TRUE(editor->EditTableButton()->isVisibleTo(&dlg));
  EXPECT_FALSE(editor->ValueEdit()->isVisibleTo(&dlg));
  EXPECT_EQ(editor->ActualLabel()->text(), "0 0");
  // Prepared before the click, because the click runs the text field as a modal dialog and returns
  // only after it has closed.
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Text Field");
    auto& field = static_cast<platform::CEditTextFieldDlg&>(d);
    EXPECT_EQ(field.Text(), "0 0");
    field.Editor()->setPlainText("1 2\n3 4");
    field.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  editor->EditTableButton()->click();
  // The line break stays as typed, with no carriage return added.
  EXPECT_EQ(c.model->GetValue(3)->GetText(), "1 2\n3 4");
  EXPECT_TRUE(c.model->GetValue(3)->IsGiven());
  EXPECT_EQ(editor->List()->currentRow(), 0);
  EXPECT_EQ(dlg.findChild<QLabel*>("paramName")->text(), "in_offset");
  // Row 0 is a plain number, so the value field is back.
  EXPECT_TRUE(editor->ValueEdit()->isVisibleTo(&dlg));

  // Cancel of the text field changes nothing.
  editor->List()->setCurrentRow(3);
  WhenShown([](QDialog& d) { d.reject(); });
  // Called directly instead of through the button, to see that Cancel is reported as false.
  EXPECT_FALSE(editor->EditTable());
  EXPECT_EQ(c.model->GetValue(3)->GetText(), "1 2\n3 4");
}

// The code model's edit operation with the form: Cancel restores the table for both parts.
TEST(XSpiceModelDlg, CancelAfterEditTableRestoresTheSharedModel) {
  SharedCodeModel c(kCodeModel, "gain", kGainTable);
  testing::ScriptedDeviceDialogs forms;
  // Puts the real dialog behind the behavior's edit operation, so that EditProperties runs the
  // whole course from opening to undoing.
  forms.codeModel = [](CodeModelEdit& edit) { return RunXSpiceModelDialog(edit, nullptr); };
  CPrimitiveModel* const model = c.model;
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CXSpiceModelDlg&>(d);
    dlg.Editor()->List()->setCurrentRow(3);
    // The handler for the inner dialog is set up inside the outer one's, just before the click
    // that opens it.
    WhenShown([](QDialog& field) {
      static_cast<platform::CEditTextFieldDlg&>(field).Editor()->setPlainText("9 9");
      field.accept();
    });
    dlg.Editor()->EditTableButton()->click();
    // The table edit was already confirmed in its own dialog, so this Cancel has to take back a
    // change that was accepted.
    dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  c.first->EditProperties(&c.doc, c.first->part, nullptr);
  // Both parts must still point to the same model object, so the old contents have to come back in
  // it and not in a copy attached to one part.
  EXPECT_EQ(c.first->GetProcessModel(), model);
  EXPECT_EQ(c.second->GetProcessModel(), model);
  EXPECT_EQ(model->GetValue(3)->GetText(), "0 0");
  EXPECT_TRUE(c.events.sourceChanges.empty());
}

TEST(XSpiceModelDlg, ALossyLinesMakeUniqueAttachesACloneAndTellsOfTheChangeLast) {
  SharedCodeModel c(kLossyLine, "ltra", kGainTable);
  testing::ScriptedDeviceDialogs forms;
  forms.codeModel = [](CodeModelEdit& edit) { return RunXSpiceModelDialog(edit, nullptr); };
  // A hook shared by the whole program; it is cleared again after the edit so that later tests do
  // not run with it.
  Behaviors().makeModelUnique = [](CPrimitiveBehavior& b) { return b.MakeModelUnique(); };
  // The answer to the question for the new model's name. The list being empty at the end shows
  // that the question was asked.
  c.dialogs.names = {std::string("CM2")};
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Lossy Transmission Line Properties");
    auto& dlg = static_cast<CXSpiceModelDlg&>(d);
    dlg.PartTitleEdit()->setText("T5");
    // Answers the confirmation that the button brings up.
    Messages().Script({Answer::Yes});
    dlg.MakeUniqueButton()->click();
  });
  c.first->EditProperties(&c.doc, c.first->part, nullptr);
  Behaviors().makeModelUnique = nullptr;
  ASSERT_NE(c.first->GetProcessModel(), c.model);
  EXPECT_EQ(c.first->GetProcessModel()->GetTitle(), "CM2");
  // Only the edited part moves to the clone; the other part stays on the old model, which also
  // keeps its title.
  EXPECT_EQ(c.second->GetProcessModel(), c.model);
  EXPECT_EQ(c.model->GetTitle(), "CM1");
  // Recorded as the old name, ">" and the new name.
  EXPECT_EQ(c.events.newPartNames, std::vector<std::string>{"A1>T5"});
  // The change is reported under the new name. Reported before the renaming, it would read "A1".
  EXPECT_EQ(c.events.sourceChanges, std::vector<std::string>{"T5"});
  EXPECT_TRUE(c.dialogs.names.empty());
  EXPECT_TRUE(c.doc.IsModified());
}

// A digital source of four bits on the first part, its model shared with a second.
class DigitalSourceDialog : public ::testing::Test {
 protected:
  // The model has a single string parameter, not given at first, and the dialog writes the
  // expanded table into it.
  DigitalSourceDialog()
      : c(kCodeModel, "d_source", {{"input_file", kParmSet | kTypeString, ""}}),
        source(dynamic_cast<CXSpiceBehavior*>(c.first)) {}

  // Runs the source's editor with the form; act drives it.
  void Edit(std::function<void(CEditInputVectorDlg&)> act) {
    WhenShown([act](QDialog& d) { act(static_cast<CEditInputVectorDlg&>(d)); });
    source->EditProperties(&c.doc, source->part, nullptr);
  }

  static void Ok(CEditInputVectorDlg& dlg) {
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
  }

  // Must stay before source, which is initialized from it; members are built in the order of
  // declaration.
  SharedCodeModel c;
  CXSpiceBehavior* source;
  testing::ScriptedDeviceDialogs forms;
};

TEST_F(DigitalSourceDialog, OkExpandsTheTableIntoTheModelsFirstValue) {
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->IsDigitalSource());
  forms.inputVector = [](InputVectorEdit& edit) { return RunInputVectorDialog(edit, nullptr); };
  bool closed = false;
  Edit([&](CEditInputVectorDlg& dlg) {
    EXPECT_EQ(dlg.windowTitle(), "Edit Input Vector");
    EXPECT_TRUE(dlg.SharedLabel()->isVisible());
    EXPECT_EQ(dlg.SharedLabel()->text(), "*SHARED*");
    // The text and the single bit are what a source starts with, before anything has been entered.
    EXPECT_EQ(dlg.VectorEdit()->toPlainText(), "* time value");
    EXPECT_EQ(dlg.BitsEdit()->text(), "1");
    dlg.VectorEdit()->setPlainText("0 5");
    dlg.BitsEdit()->setText("4");
    Ok(dlg);
    // Read inside the handler, while the dialog still exists.
    closed = !dlg.isVisible();
  });
  EXPECT_TRUE(closed);
  // Value 5 in four bits is 0101, written highest bit first after the time 0: "0 1 0 1 0" is the
  // time followed by 0, 1, 0, 1.
  EXPECT_EQ(c.model->GetValue(0)->GetText(), "0 1 0 1 0 \r\n");
  EXPECT_TRUE(c.model->GetValue(0)->IsGiven());
  // The source keeps the table as typed, and only the model gets the expanded form, so the next
  // edit can start from the user's own text.
  EXPECT_EQ(source->vectorText, "0 5");
  EXPECT_EQ(source->bitCount, 4);
  // The number of pins follows the number of bits, here from 1 to 4.
  EXPECT_EQ(source->pins.GetSize(), 4);
  EXPECT_EQ(c.events.sourceChanges, std::vector<std::string>{"A1"});

  // An empty table expands to nothing and closes.
  Edit([&](CEditInputVectorDlg& dlg) {
    dlg.VectorEdit()->clear();
    Ok(dlg);
    closed = !dlg.isVisible();
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(c.model->GetValue(0)->GetText(), "");
}

TEST_F(DigitalSourceDialog, FaultyLinesAndBitsKeepTheDialogOpen) {
  forms.inputVector = [](InputVectorEdit& edit) { return RunInputVectorDialog(edit, nullptr); };
  const struct {
    const char* table;
    const char* bits;
    std::vector<std::string> messages;
  } cases[] = {{"10", "1", {"Error in line: 10"}},
               {"10 5 7\n20 1", "1", {"Error in line: 10 5 7"}},
               {"0 1", "four", {kBitsNotANumber}}};
  for (const auto& r : cases) {
    Messages().Clear();
    bool open = false;
    bool bitsFocused = false;
    Edit([&](CEditInputVectorDlg& dlg) {
      // hasFocus below is true only in an active window.
      ASSERT_TRUE(Activate(dlg));
      dlg.VectorEdit()->setPlainText(r.table);
      dlg.BitsEdit()->setText(r.bits);
      Ok(dlg);
      open = dlg.isVisible();
      bitsFocused = dlg.BitsEdit()->hasFocus();
      // A refused OK leaves the dialog open, so Cancel is needed to let EditProperties return.
      dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_TRUE(open) << r.table;
    EXPECT_EQ(Messages().Texts(), r.messages) << r.table;
    // The focus goes to the bits field only when the bit count is at fault, not for an error in
    // the table.
    EXPECT_EQ(bitsFocused, std::string(r.bits) == "four") << r.table;
  }
  // No refused entry may have reached the source.
  EXPECT_EQ(source->vectorText, "* time value");
  EXPECT_EQ(source->bitCount, 1);
}

TEST_F(DigitalSourceDialog, LoadFromFileReplacesTheTableAndCancelChangesNothing) {
  forms.inputVector = [](InputVectorEdit& edit) { return RunInputVectorDialog(edit, nullptr); };
  const std::string path = platform::testing::TempDir() + "/vectors.txt";
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // dialog reads it.
  std::ofstream(path) << "0 1\n5 0\n";
  std::string loaded, kept;
  Edit([&](CEditInputVectorDlg& dlg) {
    dlg.VectorEdit()->setPlainText("1 1");
    // The first file dialog is cancelled, and the table typed before it must survive.
    WhenShown([](QDialog& d) { d.reject(); });
    dlg.LoadFileButton()->click();
    kept = dlg.VectorEdit()->toPlainText().toStdString();
    WhenShown([&](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(path));
      d.accept();
    });
    dlg.LoadFileButton()->click();
    loaded = dlg.VectorEdit()->toPlainText().toStdString();
    // Changed along with the loaded table, so that Cancel has both to discard.
    dlg.BitsEdit()->setText("3");
    dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_EQ(kept, "1 1");
  EXPECT_EQ(loaded, "0 1\n5 0\n");
  // Cancel: nothing changed, the source change still told once.
  EXPECT_EQ(source->vectorText, "* time value");
  EXPECT_EQ(source->bitCount, 1);
  EXPECT_EQ(c.model->GetValue(0)->GetText(), "");
  EXPECT_FALSE(c.doc.IsModified());
  EXPECT_EQ(c.events.sourceChanges, std::vector<std::string>{"A1"});
}

}  // namespace
}  // namespace skemora
