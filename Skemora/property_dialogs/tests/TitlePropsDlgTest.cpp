// "Title Properties" on the real form: the row edit, Accept, the selection, OK and Cancel, a
// name that cannot be found again, and the font sample after a choice in the real chooser.
#include "skemora/CTitlePropsDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/WidgetTestSupport.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using TitleDlg = CTitlePropsDlg;

// Controls are found by their bare number as object name, without a prefix for their kind.
template <class W>
W* TitleControl(QWidget& dialog, int id) {
  return dialog.findChild<W*>(QString::number(id));
}

// Each row holds a name, a text and a number. The box is on and pages is 0, so a later change of
// either can be seen.
TitleProperties ThreeRows() {
  TitleProperties p;
  p.rows = {{"title", "Filter", 0}, {"author", "Ann", 1}, {"date", "May", 2}};
  p.showTitleBox = 1;
  p.pages = 0;
  return p;
}

class TitlePropsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
  // This replaces the whole text but does not store it. Storing happens on Accept, on a change of
  // row or on OK.
  static void Type(TitleDlg& d, const QString& text) {
    TitleControl<QPlainTextEdit>(d, TitleDlg::kRowValue)->setPlainText(text);
  }
  static void Click(TitleDlg& d, int id) { TitleControl<QPushButton>(d, id)->click(); }
  // Changing the current item in code sends the same signal as a user's selection, so the dialog's
  // own handling runs.
  static void SelectRow(TitleDlg& d, int row) {
    auto* list = TitleControl<QTreeWidget>(d, TitleDlg::kParamList);
    list->setCurrentItem(list->topLevelItem(row));
  }
  static std::vector<std::string> Texts(const TitleProperties& p) {
    std::vector<std::string> out;
    for (const TitleRow& row : p.rows) out.push_back(row.text);
    return out;
  }
};

TEST_F(TitlePropsDlgTest, OpeningShowsRowZeroAndAcceptStepsThroughTheRows) {
  TitleDlg d(ThreeRows());
  EXPECT_EQ(d.RowValue(), "Filter");
  EXPECT_EQ(d.CurrentRow(), 0);
  auto* list = TitleControl<QTreeWidget>(d, TitleDlg::kParamList);
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(1)->text(0), "author");
  EXPECT_EQ(list->topLevelItem(1)->text(1), "Ann");
  // The item's user data is the name and the text joined by a tab.
  EXPECT_EQ(list->topLevelItem(1)->data(0, Qt::UserRole).toString(), "author\tAnn");

  Type(d, "Amplifier");
  Click(d, TitleDlg::kAccept);
  EXPECT_EQ(d.Properties().rows[0].text, "Amplifier");
  EXPECT_EQ(d.RowValue(), "Ann");
  EXPECT_EQ(list->topLevelItem(0)->text(1), "Amplifier");
  // Accept without an edit keeps Ann as it is and still moves on to the next row.
  Click(d, TitleDlg::kAccept);
  EXPECT_EQ(d.RowValue(), "May");
  Type(d, "June");
  Click(d, TitleDlg::kAccept);
  EXPECT_EQ(d.Properties().rows[2].text, "June");
  EXPECT_EQ(d.RowValue(), "Amplifier") << "after the last row comes row 0";
}

// No Accept is clicked here. The edit belongs to the row shown before, so it has to be stored
// before the text of row 2 replaces it.
TEST_F(TitlePropsDlgTest, SelectingAnotherRowStoresTheEditIntoTheRowShownBefore) {
  TitleDlg d(ThreeRows());
  Type(d, "Amplifier");
  SelectRow(d, 2);
  EXPECT_EQ(d.Properties().rows[0].text, "Amplifier");
  EXPECT_EQ(d.RowValue(), "May");
  EXPECT_EQ(d.CurrentRow(), 2);
}

// Bo is typed but not accepted, so OK itself must store the row on show. The last page choice is
// stored as 2.
TEST_F(TitlePropsDlgTest, OkStoresTheShownRowAndTheChoicesCancelGivesNothing) {
  TitleProperties p = ThreeRows();
  TitleDlg d(p);
  SelectRow(d, 1);
  Type(d, "Bo");
  TitleControl<QCheckBox>(d, TitleDlg::kShowTitleBox)->setChecked(false);
  TitleControl<QRadioButton>(d, TitleDlg::kLastPage)->setChecked(true);
  d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Texts(d.Properties()), (std::vector<std::string>{"Filter", "Bo", "May"}));
  EXPECT_EQ(d.Properties().showTitleBox, 0);
  EXPECT_EQ(d.Properties().pages, 2);

  // Accept changes the open dialog's own properties before Cancel. The caller's p must still hold
  // Filter, which shows that the dialog works on a copy.
  WhenShown([](QDialog& dialog) {
    // Casting to a reference throws if another kind of dialog opens, so the steps below cannot run
    // on the wrong form.
    auto& shown = dynamic_cast<TitleDlg&>(dialog);
    Type(shown, "Gone");
    Click(shown, TitleDlg::kAccept);
    shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_FALSE(RunTitlePropertiesDialog(p));
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"Filter", "Ann", "May"}));
}

// With a tab inside the name, the first tab of the joined user data no longer marks its end. The
// row is not found and the edit keeps Filter from row zero.
TEST_F(TitlePropsDlgTest, ARowWhoseNameHoldsATabLeavesThePreviousTextInTheEdit) {
  TitleProperties p = ThreeRows();
  p.rows[1].name = "sheet\tno";
  TitleDlg d(p);
  SelectRow(d, 1);
  EXPECT_EQ(d.RowValue(), "Filter");
}

TEST_F(TitlePropsDlgTest, AFontChosenWithTheButtonRepaintsTheSample) {
  TitleDlg d(ThreeRows());
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  // The picture is taken once the window is exposed, so the two grabs differ by the font and not
  // by the first painting.
  const QImage before = d.Sample()->grab().toImage();
  // The chooser is a dialog that contains the QFontDialog and has a button box of its own, found
  // by the name buttons.
  WhenShown([](QDialog& chooser) {
    chooser.findChild<QFontDialog*>()->setCurrentFont(QFont("DejaVu Sans", 20));
    chooser.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
  });
  Click(d, TitleDlg::kFontButton);
  // Pending paint events are handled before the second picture is taken.
  QApplication::processEvents();
  EXPECT_NE(d.Sample()->grab().toImage(), before);
  // A size of 20 points is stored as a negative height, -20, and as 200 tenths of a point.
  EXPECT_EQ(d.Properties().font.height, -20);
  EXPECT_EQ(d.Properties().pointSize, 200);
}

}  // namespace
}  // namespace skemora
