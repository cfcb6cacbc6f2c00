// "Edit user-defined parameters" driven as a user would: new, accepted, refused, retyped and
// deleted parameters, and what the dialog hands back.
#include "skemora/UserParamsDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/ParamListEditor.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WidgetApp;

// Parameters "gain" (Number 3) and "label" (String "abc").
UserParamsEdit Two() {
  // values[i] belongs to defs[i], so both vectors grow together in one loop. Definitions and
  // values are made new on each call, and one test's dialog starts clear of another's edits.
  UserParamsEdit edit;
  const struct {
    const char* name;
    const char* description;
    std::int32_t type;
    const char* value;
  } rows[] = {{"gain", "The amplifier's gain", 4 | kParmSet, "3"},
              {"label", "A name", 0x20 | kParmSet, "abc"}};
  for (const auto& r : rows) {
    auto def = std::make_shared<CParmDefn>();
    def->name = r.name;
    def->description = r.description;
    def->type = r.type;
    edit.defs.push_back(def);
    auto value = std::make_shared<CValue>();
    // Bit 4 marks a number: "gain" has type 4 | kParmSet, so "3" is parsed as a real, while 0x20
    // has bit 4 clear and "abc" is stored as a string. This relies on kParmSet not containing bit
    // 4.
    if (r.type & 4)
      value->SetRealFromText(r.value);
    else
      value->SetString(r.value);
    edit.values.push_back(value);
  }
  return edit;
}

// Reads the list as displayed, top to bottom, with the tabs between name, description and value
// left in the text.
std::vector<std::string> Lines(const CUserParamsDlg& dlg) {
  std::vector<std::string> lines;
  for (int i = 0; i < dlg.List()->count(); ++i)
    lines.push_back(dlg.List()->item(i)->text().toStdString());
  return lines;
}

// Selecting everything first makes the first key replace the old text. An empty text sends no keys
// and would leave the old contents in place, so a case with an empty name has to call clear()
// instead.
void Retype(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

class UserParamsDialogTest : public ::testing::Test {
 protected:
  // The application must exist before a test builds a widget, and messages recorded by an earlier
  // test would otherwise turn up in this one's comparisons.
  void SetUp() override {
    WidgetApp();
    Messages().Clear();
  }
};

// New rows go to the end and become current: two clicks on a list of two leave row 3 selected.
// Equal names are not refused, so both parameters come back as "NewParam".
TEST_F(UserParamsDialogTest, OpensOnLineZeroAndNewParameterTwiceKeepsBoth) {
  CUserParamsDlg dlg(Two());
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), "Edit user-defined parameters");
  EXPECT_EQ(Lines(dlg), (std::vector<std::string>{"gain\tThe amplifier's gain\t3",
                                                   "label\tA name\tabc"}));
  EXPECT_EQ(dlg.List()->currentRow(), 0);
  // The description column starts at the list's one tab stop, 65 dialog units in.
  const QImage drawn = dlg.List()->viewport()->grab().toImage();
  const int stop = TabStopPixels(*dlg.List(), {65})[0];
  // Looks for a dark pixel (grey below 128) in the columns from `from` up to but not including
  // `to`. Row 1 is measured because row 0 is the current one, whose highlight could itself count
  // as ink.
  const auto inkIn = [&](int from, int to) {
    const QRect line = dlg.List()->visualItemRect(dlg.List()->item(1));
    for (int x = from; x < to; ++x)
      for (int y = line.top(); y <= line.bottom(); ++y)
        if (qGray(drawn.pixel(x, y)) < 128) return true;
    return false;
  };
  EXPECT_TRUE(inkIn(stop, stop + 12)) << "the description at the stop";
  // Holds only while the name "label" is narrow enough to end at least 12 pixels before the stop.
  EXPECT_FALSE(inkIn(stop - 12, stop)) << "nothing just before it";
  EXPECT_EQ(dlg.NameEdit()->text(), "gain");
  EXPECT_EQ(dlg.DescriptionEdit()->toPlainText(), "The amplifier's gain");
  EXPECT_EQ(dlg.DataTypeBox()->currentText(), "Number");
  EXPECT_EQ(dlg.ValueEdit()->text(), "3");
  EXPECT_TRUE(dlg.ValueEdit()->isVisible());
  EXPECT_FALSE(dlg.FlagBox()->isVisible());

  QTest::mouseClick(dlg.NewButton(), Qt::LeftButton);
  QTest::mouseClick(dlg.NewButton(), Qt::LeftButton);
  ASSERT_EQ(dlg.List()->count(), 4);
  EXPECT_EQ(dlg.List()->currentRow(), 3);
  EXPECT_EQ(dlg.NameEdit()->text(), "NewParam");
  QTest::mouseClick(dlg.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  const UserParamsEdit& out = dlg.Params();
  ASSERT_EQ(out.defs.size(), 4u);
  EXPECT_EQ(out.defs[2]->name, "NewParam");
  EXPECT_EQ(out.defs[3]->name, "NewParam");
  EXPECT_EQ(out.defs[3]->defValue, "0");
  // Each set once committed: the first by the second New Parameter, the second by OK.
  EXPECT_EQ(out.defs[2]->type, 4 | kParmSet);
  EXPECT_EQ(out.defs[3]->type, 4 | kParmSet);
}

// What was typed into the shown parameter is kept when New Parameter loads the new one; a name
// that leaving the line would refuse keeps the new one from being added.
TEST_F(UserParamsDialogTest, NewParameterKeepsWhatWasTypedIntoTheShownOne) {
  CUserParamsDlg dlg(Two());
  dlg.show();
  Retype(dlg.ValueEdit(), "5");
  QTest::mouseClick(dlg.NewButton(), Qt::LeftButton);
  // Adding a parameter commits the shown one first, so the 5 reaches both the list line and the
  // stored value although Accept was never clicked.
  EXPECT_EQ(dlg.List()->item(0)->text(), "gain\tThe amplifier's gain\t5");
  EXPECT_EQ(dlg.Params().values[0]->GetText(), "5");
  ASSERT_EQ(dlg.List()->count(), 3);

  Retype(dlg.NameEdit(), "a.b");
  QTest::mouseClick(dlg.NewButton(), Qt::LeftButton);
  // New Parameter goes through the same check as changing lines, hence this text and not
  // kPeriodOnAccept.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPeriodOnLeaving});
  EXPECT_EQ(dlg.List()->count(), 3);
  EXPECT_EQ(dlg.NameEdit()->text(), "a.b");
}

// A commit takes all fields or none: the value 9 is valid by itself, but the refused name keeps it
// out of the list and out of the result. OK makes the same check as Accept, yet closes the dialog
// as accepted with the last committed state.
TEST_F(UserParamsDialogTest, ANameWithAPeriodIsRefusedByAcceptAndKeptAsItWasOnOk) {
  CUserParamsDlg dlg(Two());
  dlg.show();
  Retype(dlg.NameEdit(), "gain.x");
  Retype(dlg.ValueEdit(), "9");
  QTest::mouseClick(dlg.AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPeriodOnAccept});
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.NameEdit()->text(), "gain.x") << "the fields as typed";
  EXPECT_EQ(dlg.List()->currentRow(), 0);
  EXPECT_EQ(dlg.List()->item(0)->text(), "gain\tThe amplifier's gain\t3");

  // Without this the text from the Accept click would still be recorded, and the comparison after
  // OK would see two messages.
  Messages().Clear();
  QTest::mouseClick(dlg.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPeriodOnAccept});
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Params().defs[0]->name, "gain");
  EXPECT_EQ(dlg.Params().values[0]->GetText(), "3");
}

TEST_F(UserParamsDialogTest, LeavingALineRefusesAnEmptyNameOrAPeriodAndStaysOnIt) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {{"", kEmptyParamName}, {"a.b", kPeriodOnLeaving}};
  // Each case builds its own dialog, so the refused text of one is not still in the fields of the
  // next.
  for (const auto& c : cases) {
    Messages().Clear();
    CUserParamsDlg dlg(Two());
    dlg.show();
    // For the empty case the keyClicks below types nothing, so clearing is what makes the name
    // empty.
    dlg.NameEdit()->clear();
    QTest::keyClicks(dlg.NameEdit(), c.name);
    // The row change is what triggers the check. On refusal the dialog puts the selection back, so
    // row 0 is current again by the time this call returns.
    dlg.List()->setCurrentRow(1);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(dlg.List()->currentRow(), 0) << c.name;
    EXPECT_EQ(dlg.NameEdit()->text(), c.name);
    EXPECT_EQ(dlg.Params().defs[0]->name, "gain");
    EXPECT_EQ(dlg.Params().defs[1]->name, "label") << "nothing committed into the next line";
  }
  // A good name is committed on leaving and the next line loaded.
  CUserParamsDlg dlg(Two());
  dlg.show();
  // The trailing spaces are typed on purpose: the committed name is "gain2", so they are trimmed
  // on the way into the list.
  Retype(dlg.NameEdit(), "gain2  ");
  dlg.List()->setCurrentRow(1);
  EXPECT_EQ(dlg.List()->item(0)->text(), "gain2\tThe amplifier's gain\t3");
  EXPECT_EQ(dlg.NameEdit()->text(), "label");
  EXPECT_EQ(dlg.DataTypeBox()->currentText(), "String");
}

// Changing the type swaps the value line for the flag box and replaces the type bits, from 0x20 |
// kParmSet to 1 | kParmSet. Accept then moves on one line, wrapping from row 1 of two to row 0.
TEST_F(UserParamsDialogTest, AFlagTypedFalseIsStoredFalseAndAcceptOnTheLastLineGoesToLineZero) {
  CUserParamsDlg dlg(Two());
  dlg.show();
  dlg.List()->setCurrentRow(1);
  // findText gives -1 for a label that is not in the box, which would deselect the type, so the
  // labels here must match the dialog's exactly.
  dlg.DataTypeBox()->setCurrentIndex(dlg.DataTypeBox()->findText("Flag (Boolean)"));
  EXPECT_TRUE(dlg.FlagBox()->isVisible());
  EXPECT_FALSE(dlg.ValueEdit()->isVisible());
  dlg.FlagBox()->setCurrentIndex(dlg.FlagBox()->findText("False"));
  QTest::mouseClick(dlg.AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(dlg.List()->currentRow(), 0);
  EXPECT_EQ(dlg.NameEdit()->text(), "gain");
  const UserParamsEdit& out = dlg.Params();
  EXPECT_EQ(out.defs[1]->type, 1 | kParmSet);
  // Only the low byte is compared, as GetType may carry further bits above it.
  EXPECT_EQ(out.values[1]->GetType() & 0xFF, kTypeFlag);
  // A False that was chosen differs from a value not given: IsGiven is true while GetFlag is
  // false.
  EXPECT_TRUE(out.values[1]->IsGiven());
  EXPECT_FALSE(out.values[1]->GetFlag());
  EXPECT_EQ(dlg.List()->item(1)->text(), "label\tA name\tFalse");
}

// Deleting row 1 of two moves the selection to row 0 and loads its fields. Deleting the only line
// leaves no row to load, so the fields go on showing "gain" and "3" although the definitions and
// values are both empty.
TEST_F(UserParamsDialogTest, DeletingTheLastLineSelectsTheNewLastAndTheOnlyLineLeavesTheFields) {
  CUserParamsDlg dlg(Two());
  dlg.show();
  dlg.List()->setCurrentRow(1);
  QTest::mouseClick(dlg.DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(Lines(dlg), std::vector<std::string>{"gain\tThe amplifier's gain\t3"});
  EXPECT_EQ(dlg.List()->currentRow(), 0);
  EXPECT_EQ(dlg.NameEdit()->text(), "gain");
  QTest::mouseClick(dlg.DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(dlg.List()->count(), 0);
  EXPECT_EQ(dlg.NameEdit()->text(), "gain");
  EXPECT_EQ(dlg.ValueEdit()->text(), "3");
  EXPECT_TRUE(dlg.Params().defs.empty());
  EXPECT_TRUE(dlg.Params().values.empty());
  QTest::mouseClick(dlg.DeleteButton(), Qt::LeftButton);  // nothing left to delete
  EXPECT_EQ(dlg.List()->count(), 0);
  // Covers all three clicks: no deletion asks for confirmation, and the one on an empty list
  // raises no error message.
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
