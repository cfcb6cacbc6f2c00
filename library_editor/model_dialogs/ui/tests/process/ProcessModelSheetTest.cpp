// The process model sheet in the library editor started on a starter copy with the tests'
// types and models, driven with QTest offscreen: a new model's type and defaults, the type box
// of an edited model and the type change, the card edited as text, Apply's manufacturer, Cancel,
// and the Process Model page's lines, values and Accept.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "ProcessModelFixture.h"
#include "kettrin/LibraryValues.h"
#include "kettrin/ProcessModelSheet.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CValue.h"
#include "skemora/ParamListEditor.h"

namespace {

using kettrin::CTechModelSheet;
using kettrin_test::Items;
using kettrin_test::k46;
using kettrin_test::k47;
using platform::testing::Messages;
using skemora::CPrimitiveModel;
using Texts = std::vector<std::string>;

std::string LineOf(const QListWidget& list, int row) {
  return row < list.count() ? list.item(row)->text().toStdString() : "<none>";
}

std::string Label(QWidget& page, const char* name) {
  auto* label = page.findChild<QLabel*>(name);
  return label ? label->text().toStdString() : "<none>";
}

class ProcessModelSheetTest : public kettrin_test::ProcessModelTest {
 protected:
  // The tests rely on real focus changes and key events, so the window has to be active before
  // anything is typed. The ASSERT needs a void function and ends only this helper, not the calling
  // test.
  void Show(CTechModelSheet& sheet) {
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  }
  // The page shown as a user shows it: a click on its tab.
  void ShowPage(CTechModelSheet& sheet, int index) {
    QTabBar* bar = sheet.Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(sheet.Tabs()->currentIndex(), index);
  }
  // The reference belongs to the sheet's parameter page and must not be used after the sheet is
  // gone.
  skemora::ParamListEditor& Editor(CTechModelSheet& sheet) { return *sheet.Parameters()->Editor(); }
};

TEST_F(ProcessModelSheetTest, ANewModelStartsAsBipolarWithItsDefaultsAndTypingMarksNothing) {
  CTechModelSheet sheet(*app, "Edit Process Model", nullptr, 0);
  Show(sheet);
  const CPrimitiveModel* model = sheet.WorkingModel();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->GetModelType(), nullptr);
  EXPECT_EQ(model->GetModelType()->name, "BJT");
  ASSERT_EQ(model->GetValueCount(), 5);
  // Position 0 is the saturation current and position 1 the forward beta, so "100" here is the
  // default that a later test replaces with bf=50.
  EXPECT_EQ(model->GetValue(0)->GetText(), "1e-16");
  EXPECT_EQ(model->GetValue(1)->GetText(), "100");
  EXPECT_EQ(Items(*sheet.General()->TypeBox()), (Texts{"BJT", "DIODE", "MOS1", "MOS2"}));
  EXPECT_EQ(sheet.General()->TypeBox()->currentText(), "BJT");
  sheet.General()->NameEdit()->setFocus();
  QTest::keyClicks(sheet.General()->NameEdit(), "q1");
  QTest::keyClicks(sheet.General()->ManufacturerBox()->lineEdit(), "Acme");
  // Typing a name and a manufacturer leaves both the page's modified flag and Apply off; an
  // accepted type change, in the next test, turns both on.
  EXPECT_FALSE(sheet.General()->IsModified());
  EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
  ShowPage(sheet, 1);
  EXPECT_EQ(Editor(sheet).List()->count(), 5);
  EXPECT_EQ(Editor(sheet).CurrentRow(), 0);
  // The streamed front() is evaluated only when the expectation fails, that is when at least one
  // message exists, so an empty list is never read.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ProcessModelSheetTest, AnEditedModelMovesOnlyWithinItsFamilyAndOnlyAfterYes) {
  auto nmos = Restored("nmos1");
  CTechModelSheet sheet(*app, "Edit Process Model", nullptr, 0, *nmos);
  Show(sheet);
  QComboBox* box = sheet.General()->TypeBox();
  EXPECT_EQ(Items(*box), (Texts{"MOS1", "MOS2"}));
  EXPECT_EQ(box->currentText(), "MOS1");
  // Set before the type change so that the end of the test can show the text surviving the switch
  // to a new model.
  sheet.General()->ManufacturerBox()->setEditText("Fab");
  // Kept to prove by identity that No leaves the very same model in place. After Yes the pointer
  // is no longer used, because the sheet may have replaced the object.
  const CPrimitiveModel* before = sheet.WorkingModel();
  const int values = before->GetValueCount();

  // The answer has to be scripted before the key press, since the question comes up while the key
  // is being handled.
  Messages().Script({platform::Answer::No});
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
  // The box stays on MOS2 even though the answer was No, while the model below is still Mos1. This
  // mismatch is what makes the next focus loss ask again.
  ASSERT_EQ(box->currentText(), "MOS2");
  EXPECT_EQ(Messages().Texts(), Texts{kettrin::kModelClassChangeQuestion});
  EXPECT_EQ(Messages().messages.front().buttons, platform::Buttons::YesNo);
  EXPECT_EQ(sheet.WorkingModel(), before);
  EXPECT_EQ(before->GetValueCount(), values);
  // The type's own name is "Mos1" while the box lists it as "MOS1", so the two texts can't be
  // compared directly.
  EXPECT_EQ(before->GetModelType()->name, "Mos1");
  EXPECT_FALSE(sheet.ApplyButton()->isEnabled());

  // The same question at the next focus loss; Yes makes a MOS2 model.
  Messages().Clear();
  Messages().Script({platform::Answer::Yes});
  // Moving the focus to the name field takes it from the type box, which got it before the Down
  // key; that loss alone raises the question.
  sheet.General()->NameEdit()->setFocus();
  EXPECT_EQ(Messages().Texts(), Texts{kettrin::kModelClassChangeQuestion});
  const CPrimitiveModel* after = sheet.WorkingModel();
  ASSERT_NE(after, nullptr);
  ASSERT_NE(after->GetModelType(), nullptr);
  EXPECT_EQ(after->GetModelType()->name, "Mos2");
  EXPECT_EQ(after->deviceType, 27);
  EXPECT_TRUE(sheet.General()->IsModified());
  EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
  // Name, description and manufacturer carry over to the new type; the parameter values do not and
  // start again from the defaults.
  EXPECT_EQ(sheet.General()->NameEdit()->text(), "nmos1");
  EXPECT_EQ(sheet.General()->DescriptionEdit()->toPlainText(), "o'neill fast");
  EXPECT_EQ(sheet.General()->ManufacturerBox()->currentText(), "Fab");

  ShowPage(sheet, 1);
  skemora::ParamListEditor& editor = Editor(sheet);
  EXPECT_EQ(editor.CurrentRow(), 0);
  // Asserted rather than expected, because the loop below uses the list's last row as an index
  // into the model's values.
  ASSERT_EQ(editor.List()->count(), after->GetValueCount());
  for (int row : {0, editor.List()->count() - 1})
    EXPECT_EQ(LineOf(*editor.List(), row),
              kettrin::BuildProcessParameterLine(row, *after, *after->GetModelType()));
  // Defaults: the first value is the type's default, not the old model's.
  EXPECT_EQ(after->GetValue(0)->GetText(),
            after->GetModelType()->GetDefinition(after->GetModelType()->SettableDefinitionPosition(0))->defValue);
  // The caller's model is as it was.
  EXPECT_EQ(nmos->GetModelType()->name, "Mos1");
}

TEST_F(ProcessModelSheetTest, EditAsTextNamesAnEmptyModelAndKeepsTheModelWhenTheTextIsRefused) {
  CTechModelSheet sheet(*app, "Edit Process Model", nullptr, 0);
  Show(sheet);
  std::vector<std::string> shown;
  std::optional<std::string> answer;
  // Stands in for the text dialog: it records each text offered and returns whatever answer holds
  // at the time of the click. An empty optional means that no edited text comes back.
  sheet.editText = [&](const std::string& text, QWidget*) {
    shown.push_back(text);
    return answer;
  };
  QTest::mouseClick(sheet.General()->EditAsTextButton(), Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), Texts{kettrin::kEmptyModelNameMessage});
  ASSERT_EQ(shown.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a "starts with" test on the
  // card.
  EXPECT_EQ(shown[0].rfind(".model newModel", 0), 0u) << shown[0];
  EXPECT_EQ(sheet.General()->NameEdit()->text(), "newModel");

  const CPrimitiveModel* before = sheet.WorkingModel();
  answer = ".model q7 nosuchtype bf=50";
  QTest::mouseClick(sheet.General()->EditAsTextButton(), Qt::LeftButton);
  // An unknown type name is refused as a whole: the same object stays, and neither q7 nor bf=50
  // reaches it.
  EXPECT_EQ(sheet.WorkingModel(), before);
  EXPECT_EQ(sheet.WorkingModel()->name, "newModel");
  EXPECT_EQ(sheet.WorkingModel()->GetModelType()->name, "BJT");

  answer = ".model q7 npn bf=50";
  QTest::mouseClick(sheet.General()->EditAsTextButton(), Qt::LeftButton);
  ASSERT_NE(sheet.WorkingModel(), nullptr);
  EXPECT_EQ(sheet.WorkingModel()->name, "q7");
  // The card's type word is npn, and bf=50 lands at position 1, over the default of 100.
  EXPECT_EQ(sheet.WorkingModel()->GetValue(1)->GetText(), "50");
  EXPECT_EQ(sheet.General()->NameEdit()->text(), "q7");
  // The page shown again takes the replaced model.
  ShowPage(sheet, 1);
  EXPECT_EQ(LineOf(*Editor(sheet).List(), 1), "BF\tIdeal forward beta\t50");
}

TEST_F(ProcessModelSheetTest, ApplyFindsOrAddsTheManufacturerAndCancelLeavesTheCallersModel) {
  // All four sheets below are built from this one model. Each must therefore start without a
  // manufacturer, whatever the sheet before it applied.
  auto npn = Restored("npn1");
  const std::string count = "SELECT COUNT(*) FROM Manufacturer WHERE Manufacturer = 'NewCo';";
  // The test proves an insertion, so the name must be absent at first. Query results end in a
  // newline, hence "0\n" and the newline added to the ID further down.
  ASSERT_EQ(Db(count), "0\n");
  const std::string all = Db("SELECT COUNT(*) FROM Manufacturer;");
  {
    // A model of no manufacturer shows none, and OK adds none.
    CTechModelSheet sheet(*app, "Edit Process Model", nullptr, 0, *npn);
    Show(sheet);
    EXPECT_EQ(sheet.General()->ManufacturerBox()->currentText(), "");
    QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.WorkingModel()->manufacturerID, -1);
    EXPECT_EQ(Db("SELECT COUNT(*) FROM Manufacturer;"), all);
  }
  {
    CTechModelSheet sheet(*app, "Edit Process Model", nullptr, 0, *npn);
    Show(sheet);
    sheet.General()->ManufacturerBox()->setEditText("NewCo");
    QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(Db(count), "1\n");
    const std::string id = Db("SELECT id FROM Manufacturer WHERE Manufacturer = 'NewCo';");
    // The model must carry the ID of the row that Apply just added, not only its name.
    EXPECT_EQ(std::to_string(sheet.WorkingModel()->manufacturerID) + "\n", id);
    EXPECT_EQ(sheet.WorkingModel()->manufacturer, "NewCo");
    EXPECT_EQ(sheet.WorkingModel()->databaseID, 1);
  }
  {
    CTechModelSheet sheet(*app, "Edit Process Model", nullptr, 0, *npn);
    Show(sheet);
    sheet.General()->ManufacturerBox()->setEditText("");
    // Applying an empty manufacturer gives -1 and leaves the NewCo row from the previous sheet in
    // the table.
    ASSERT_TRUE(sheet.OnApplyNow());
    EXPECT_EQ(sheet.WorkingModel()->manufacturerID, -1);
    EXPECT_EQ(Db(count), "1\n");
  }
  CTechModelSheet sheet(*app, "Edit Process Model", nullptr, 0, *npn);
  Show(sheet);
  sheet.General()->NameEdit()->setFocus();
  QTest::keyClicks(sheet.General()->NameEdit(), "changed");
  ShowPage(sheet, 1);
  Editor(sheet).ValueEdit()->setFocus();
  QTest::keyClicks(Editor(sheet).ValueEdit(), "9");
  // Committing first puts the typed value into the sheet's own model, so Cancel is tested against
  // a change already taken and not just against pending text.
  Editor(sheet).Commit();
  QTest::mouseClick(sheet.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
  EXPECT_EQ(npn->name, "npn1");
  EXPECT_EQ(npn->GetValue(0)->GetText(), "1e-16");
  EXPECT_EQ(npn->GetValue(1)->GetText(), "250");
  EXPECT_EQ(npn->manufacturerID, -1);
}

TEST_F(ProcessModelSheetTest, TheParameterPageShowsCutDescriptionsMissingValuesAndActualValues) {
  auto npn = Restored("npn1");
  kettrin::SetText(*npn->GetValue(0), "1k");
  npn->GetValue(4)->SetText("t");
  npn->GetValue(4)->SetGiven(true);
  // Empties the slot without removing it: the model still counts five values, and the list shows
  // this row with "?" as its value.
  npn->values[3].reset();
  // The sheet opens on page index 1, the parameter page, so no tab click is needed here.
  CTechModelSheet sheet(*app, "Edit Process Model", nullptr, 1, *npn);
  Show(sheet);
  skemora::ParamListEditor& editor = Editor(sheet);
  QListWidget& list = *editor.List();
  ASSERT_EQ(list.count(), 5);
  EXPECT_EQ(LineOf(list, 1), "BF\tIdeal forward beta\t250");
  // The longer description is cut to 44 characters plus "...", 47 in all, while k46 in the next
  // row is shown whole. The closing "x" marks a value that is not given.
  EXPECT_EQ(LineOf(list, 2), "VAF\t" + std::string(k47).substr(0, 44) + "...\tx");
  EXPECT_EQ(LineOf(list, 3), "VAR\t" + std::string(k46) + "\t?");
  EXPECT_EQ(editor.TabStopPixels().size(), 2u);

  // IS: the number as the library editor writes it.
  EXPECT_EQ(editor.CurrentRow(), 0);
  // The edit field keeps the text as stored, "1k", and the label beside it shows the written form,
  // "1K".
  EXPECT_EQ(editor.ValueEdit()->text(), "1k");
  EXPECT_EQ(editor.ActualLabel()->text(), "1K");
  // Given cleared and the field left: the line ends in "x".
  QTest::mouseClick(editor.GivenCheck(), Qt::LeftButton, {}, QPoint(4, editor.GivenCheck()->height() / 2));
  EXPECT_FALSE(editor.GivenCheck()->isChecked());
  editor.ValueEdit()->setFocus();
  // Tab leaves the value field, and the row's line is checked only after that.
  QTest::keyClick(editor.ValueEdit(), Qt::Key_Tab);
  EXPECT_EQ(LineOf(list, 0), "IS\tSaturation current\tx");
  EXPECT_FALSE(sheet.WorkingModel()->GetValue(0)->IsGiven());
  // The first keystroke into a value that is not given gives it.
  list.setCurrentRow(1);
  // Going to row 1 and back loads row 0 into the fields again, now as a value that is not given.
  list.setCurrentRow(0);
  editor.ValueEdit()->setFocus();
  // End drops any selection, so the "0" is added to the text instead of replacing it.
  QTest::keyClick(editor.ValueEdit(), Qt::Key_End);
  QTest::keyClicks(editor.ValueEdit(), "0");
  EXPECT_TRUE(editor.GivenCheck()->isChecked());

  // A line without a value: the fields keep the line before.
  list.setCurrentRow(1);
  // Row 1 is chosen first so that the fields hold known contents. Row 3 has no value to load, so
  // BF and 250 stay visible.
  list.setCurrentRow(3);
  EXPECT_EQ(Label(*sheet.Parameters(), "paramName"), "BF");
  EXPECT_EQ(editor.ValueEdit()->text(), "250");

  // The flag: "T" when selected, "False" once chosen.
  list.setCurrentRow(4);
  EXPECT_EQ(editor.ActualLabel()->text(), "T");
  QComboBox* flag = editor.FlagBox();
  ASSERT_TRUE(flag->isVisible());
  const int at = flag->findText("False");
  ASSERT_GE(at, 0);
  flag->setCurrentIndex(at);
  // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the test
  // emits it itself.
  emit flag->activated(at);
  EXPECT_EQ(editor.ActualLabel()->text(), "False");

  // Accept on the last line commits it once and wraps to line 0.
  QSignalSpy committed(&editor, &skemora::ParamListEditor::Committed);
  // With five rows, accepting on row 4 has no next row and goes back to row 0. The editor's
  // current row and the list's selection must both follow.
  sheet.Parameters()->OnOK();
  EXPECT_EQ(committed.count(), 1);
  EXPECT_EQ(editor.CurrentRow(), 0);
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(LineOf(list, 4), "LEVELX\tLevel flag\tFalse");
  EXPECT_EQ(sheet.WorkingModel()->GetValue(4)->GetText(), "False");
}

}  // namespace
