// The small model dialogs driven with QTest offscreen: the new model kinds, the options with the
// settings they only carry, the PLD and ROM texts with their Enter keys, and the table-only
// two-port dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "kettrin/SmallModelDialogs.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/DeviceDialogWidgets.h"

namespace kettrin {
namespace {

using dialog_test::Lines;
using dialog_test::Press;
using platform::testing::WhenShown;

// The tests set the public fields of a dialog, run it with a script and read the fields after
// exec. The script is registered first, since exec blocks until the dialog ends.
class SmallModelDialogs : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
};

// The visible buttons of a dialog (check boxes and radios), by text.
std::vector<std::string> VisibleButtons(QWidget& d) {
  std::vector<std::string> texts;
  // A widget counts as visible only while its window is shown, so this is of use inside a script
  // only. The texts come in the order in which findChildren walks the children, and the expected
  // lists depend on that order.
  for (QAbstractButton* button : d.findChildren<QAbstractButton*>())
    if (button->isVisible() && (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button)))
      texts.push_back(button->text().toStdString());
  return texts;
}

QRadioButton* Radio(QWidget& d, int id) { return d.findChild<QRadioButton*>(ControlName(id)); }

void ClickRadio(QWidget& d, int id) {
  QRadioButton* radio = Radio(d, id);
  ASSERT_NE(radio, nullptr) << id;
  // The click goes near the left edge, where the round mark is. A radio button may be laid out
  // wider than its text, and its centre can then lie outside the part that reacts.
  QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

TEST_F(SmallModelDialogs, TheNewModelKindsAreListedInOrderAndADoubleClickChooses) {
  CNewSimModelTypeDlg dialog;
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CNewSimModelTypeDlg&>(d);
    EXPECT_EQ(d.windowTitle(), "New Simulation Model Type");
    EXPECT_EQ(Lines(*dlg.KindList()),
              (std::vector<std::string>{"Spice or XSpice model", "Spice or XSpice subcircuit",
                                        "Spice or XSpice parameterized subcircuit", "Digital", "Bus"}));
    // Nothing is preselected, so a kind is returned only if the user picked one.
    EXPECT_TRUE(dlg.KindList()->selectedItems().isEmpty());
    QListWidget& list = *dlg.KindList();
    // The rectangle of an item is given in the coordinates of the viewport, so the clicks are sent
    // there and not to the list itself.
    const QPoint bus = list.visualItemRect(list.item(4)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, bus);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, bus);
    // Rejecting here lets exec return, so a double click without effect fails the assertion below
    // instead of blocking the test.
    if (d.isVisible()) d.reject();  // the double click did not end it
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.kindText, "Bus");
}

TEST_F(SmallModelDialogs, OkWithNoKindSelectedGivesAnEmptyText) {
  CNewSimModelTypeDlg dialog;
  // A text set beforehand neither selects its line nor survives OK: with no line selected the
  // field is overwritten with an empty text.
  dialog.kindText = "Digital";
  WhenShown([](QDialog& d) { Press(d, 1); });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.kindText, "");
}

TEST_F(SmallModelDialogs, TheOptionsShowThreeControlsAndCarryTheHiddenSettings) {
  CDeviceEditorOptionsDlg dialog;
  dialog.showNotes = 1;
  // 2 belongs to neither radio button, so both stay clear. OK must then hand the value back
  // instead of replacing it with 0 or 1.
  dialog.partSelectStyle = 2;
  // The fields from here on have no visible control. They travel through the dialog, and OK has to
  // leave them exactly as they were set.
  dialog.convertNewSubcircuits = 1;
  dialog.convertSubcircuitFormat = 1;
  dialog.mainDataPath = "/data/main";
  dialog.categoriesFile = "/data/cats.txt";
  dialog.simModelsPath = "/data/models";
  dialog.partsPath = "/data/parts";
  dialog.symbolsPath = "/data/symbols";
  dialog.processModelsPath = "/data/process";
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Device Editor Options");
    EXPECT_EQ(VisibleButtons(d),
              (std::vector<std::string>{"Show Notes and Warnings during activities.",
                                        "Select Part using Tree", "Select Part using List"}));
    EXPECT_TRUE(d.findChild<QCheckBox*>(ControlName(CDeviceEditorOptionsDlg::kShowNotes))->isChecked());
    EXPECT_FALSE(Radio(d, CDeviceEditorOptionsDlg::kSelectByTree)->isChecked());
    EXPECT_FALSE(Radio(d, CDeviceEditorOptionsDlg::kSelectByList)->isChecked());
    Press(d, 1);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.showNotes, 1);
  EXPECT_EQ(dialog.partSelectStyle, 2);
  EXPECT_EQ(dialog.convertNewSubcircuits, 1);
  EXPECT_EQ(dialog.convertSubcircuitFormat, 1);
  EXPECT_EQ(dialog.mainDataPath, "/data/main");
  EXPECT_EQ(dialog.categoriesFile, "/data/cats.txt");
  EXPECT_EQ(dialog.simModelsPath, "/data/models");
  EXPECT_EQ(dialog.partsPath, "/data/parts");
  EXPECT_EQ(dialog.symbolsPath, "/data/symbols");
  EXPECT_EQ(dialog.processModelsPath, "/data/process");
}

TEST_F(SmallModelDialogs, ChoosingPartsByListAndClearingTheNotesComeBack) {
  CDeviceEditorOptionsDlg dialog;
  dialog.showNotes = 1;
  dialog.partSelectStyle = 0;
  WhenShown([](QDialog& d) {
    EXPECT_TRUE(Radio(d, CDeviceEditorOptionsDlg::kSelectByTree)->isChecked());
    // Checking this button clears the other one, and the style goes from 0 for the tree to 1 for
    // the list.
    ClickRadio(d, CDeviceEditorOptionsDlg::kSelectByList);
    dialog_test::SetCheck(d, CDeviceEditorOptionsDlg::kShowNotes, false);
    Press(d, 1);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.partSelectStyle, 1);
  EXPECT_EQ(dialog.showNotes, 0);
}

TEST_F(SmallModelDialogs, ThePldFormatChecksItsButtonAndAnUnknownOneStays) {
  struct Case {
    std::int16_t format;
    int checked;  // control id, 0 none
    std::int16_t after;
  };
  // Formats 0, 1 and 2 each check one button and come back unchanged. For 3 and -1 no button is
  // checked, and OK keeps the number, so an unknown format is not lost by opening the dialog.
  for (const Case& c : std::vector<Case>{{0, CEditPLDPropsDlg::kCustomTable, 0},
                                         {1, CEditPLDPropsDlg::kEspressoTable, 1},
                                         {2, CEditPLDPropsDlg::kEquations, 2},
                                         {3, 0, 3},
                                         {-1, 0, -1}}) {
    SCOPED_TRACE(c.format);
    CEditPLDPropsDlg dialog;
    dialog.format = c.format;
    dialog.text = "abc";
    WhenShown([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Edit PLD properties");
      for (int id : {CEditPLDPropsDlg::kCustomTable, CEditPLDPropsDlg::kEspressoTable,
                     CEditPLDPropsDlg::kEquations})
        EXPECT_EQ(Radio(d, id)->isChecked(), id == c.checked) << id;
      Press(d, 1);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.format, c.after);
    EXPECT_EQ(dialog.text, "abc");
  }
}

TEST_F(SmallModelDialogs, ThePldTextTakesCtrlEnterAsALineBreakAndEnterAsOk) {
  CEditPLDPropsDlg dialog;
  // The stored text breaks lines with \r\n, while the edit control works with \n alone. The dialog
  // converts on the way in and again on the way out.
  dialog.text = "a\r\nb";
  dialog.format = 0;
  WhenShown([](QDialog& d) {
    auto* edit = d.findChild<QPlainTextEdit*>(ControlName(CModelTextDlg::kText));
    EXPECT_EQ(edit->toPlainText(), "a\nb");
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    // Ctrl+Enter has to be used for a new line because plain Enter is taken as OK.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(edit, "c");
    ClickRadio(d, CEditPLDPropsDlg::kEquations);
    // The click on the radio button may have taken the focus, so it is put back before Enter is
    // pressed in the text.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  // The control held "a\nb\nc", and both breaks are stored as \r\n, the loaded one and the typed
  // one alike.
  EXPECT_EQ(dialog.text, "a\r\nb\r\nc");
  EXPECT_EQ(dialog.format, 2);
}

TEST_F(SmallModelDialogs, CancelLeavesThePldAndRomTexts) {
  CEditPLDPropsDlg pld;
  pld.text = "table";
  pld.format = 1;
  WhenShown([](QDialog& d) {
    // The text and the format are both changed before Cancel, to show that neither is written back
    // ahead of OK.
    dialog_test::TypeInto(d, CModelTextDlg::kText, "changed");
    ClickRadio(d, CEditPLDPropsDlg::kCustomTable);
    Press(d, 2);
  });
  ASSERT_EQ(pld.exec(), QDialog::Rejected);
  EXPECT_EQ(pld.text, "table");
  EXPECT_EQ(pld.format, 1);

  CEditROMTextDlg rom;
  rom.text = "00 01";
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit ROM text");
    dialog_test::TypeInto(d, CModelTextDlg::kText, "FF");
    Press(d, 2);
  });
  ASSERT_EQ(rom.exec(), QDialog::Rejected);
  EXPECT_EQ(rom.text, "00 01");
}

TEST_F(SmallModelDialogs, TheRomTextEndsWithOkOnEnter) {
  CEditROMTextDlg rom;
  rom.text = "00";
  WhenShown([](QDialog& d) {
    auto* edit = d.findChild<QPlainTextEdit*>(ControlName(CModelTextDlg::kText));
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    // This is the Enter key of the number pad. With Ctrl it breaks the line just as Return does.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::ControlModifier);
    QTest::keyClicks(edit, "01");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  ASSERT_EQ(rom.exec(), QDialog::Accepted);
  // The ROM text keeps a plain \n, unlike the PLD text, which is stored with \r\n.
  EXPECT_EQ(rom.text, "00\n01");
}

TEST_F(SmallModelDialogs, TheTwoPortTableFormShowsTheTableAloneAndTakesEnter) {
  std::string text = "# GHz S RI R 50\n1 0.5 0";
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<skemora::CTwoPortDataDlg&>(d);
    EXPECT_EQ(d.windowTitle(), "Two-port data");
    // In this form the name, unit, resistance and format controls still exist but are hidden. The
    // options line that starts with "#" is simply part of the table text.
    EXPECT_FALSE(dlg.NameEdit()->isVisible());
    EXPECT_FALSE(dlg.UnitBox()->isVisible());
    EXPECT_FALSE(dlg.ResistanceEdit()->isVisible());
    for (int f = 0; f < 3; ++f) EXPECT_FALSE(dlg.FormatButton(f)->isVisible());
    auto* header = d.findChild<QLabel*>("columnHeader");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), "Frequency    S11         S12         S21         S22");
    QPlainTextEdit* table = dlg.TableEdit();
    table->setFocus();
    table->moveCursor(QTextCursor::End);
    // Plain Enter adds a line here, the opposite of the PLD and ROM dialogs. The check that the
    // dialog is still visible guards this difference.
    QTest::keyClick(table, Qt::Key_Return);
    QTest::keyClicks(table, "2 0.4 0");
    EXPECT_TRUE(d.isVisible());
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  // The function runs the dialog itself and writes to its argument only after OK, when it returns
  // true.
  ASSERT_TRUE(EditTwoPortTable(text));
  EXPECT_EQ(text, "# GHz S RI R 50\n1 0.5 0\n2 0.4 0");

  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<skemora::CTwoPortDataDlg&>(d);
    dlg.TableEdit()->setPlainText("9 9 9");
    dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  // The second run starts from the text stored by the first. After Cancel the function returns
  // false, and "9 9 9" must not reach the argument.
  EXPECT_FALSE(EditTwoPortTable(text));
  EXPECT_EQ(text, "# GHz S RI R 50\n1 0.5 0\n2 0.4 0");
}

TEST_F(SmallModelDialogs, TheTwoPortTableFormLeavesTheHiddenSettings) {
  skemora::TwoPortEdit edit;
  edit.refName = "N1";
  edit.unitIndex = 1;
  edit.format = 2;
  edit.resistance = "75";
  edit.tableText = "1 2 3";
  // The dialog is never shown here. Apply is called directly to see which fields it writes in this
  // form.
  skemora::CTwoPortDataDlg dialog(edit, nullptr, skemora::CTwoPortDataDlg::Form::kTableOnly);
  dialog.TableEdit()->setPlainText("4 5 6");
  // Even a hidden control that was changed must not count: Apply copies the table alone, so the
  // name stays "N1".
  dialog.NameEdit()->setText("N9");
  dialog.Apply(edit);
  EXPECT_EQ(edit.tableText, "4 5 6");
  EXPECT_EQ(edit.refName, "N1");
  EXPECT_EQ(edit.unitIndex, 1);
  EXPECT_EQ(edit.format, 2);
  EXPECT_EQ(edit.resistance, "75");
}

}  // namespace
}  // namespace kettrin
