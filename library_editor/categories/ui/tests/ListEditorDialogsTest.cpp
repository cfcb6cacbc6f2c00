// "Edit List" with "Add" and "Rename", and the digital library editor with "Edit Library",
// driven with QTest offscreen: what the list shows and what the dialogs record for their caller.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "kettrin/ListEditorDialogs.h"
#include "platform/Archive.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/ClassRegistry.h"

namespace kettrin {
namespace {

using platform::testing::WhenModalUp;
using Names = std::vector<std::string>;

// Gives the lines from top to bottom, so comparing the result checks the order as well as the
// contents.
Names Shown(const QListWidget& list) {
  Names lines;
  for (int row = 0; row < list.count(); ++row) lines.push_back(list.item(row)->text().toStdString());
  return lines;
}

// The dialogs name each control after its numeric id, so id 1037 is found as the object named
// "1037". The result is null when there is no such button.
QPushButton* Button(QWidget& dialog, int id) {
  return dialog.findChild<QPushButton*>(QString::number(id));
}
void Press(QWidget& dialog, int id) { QTest::mouseClick(Button(dialog, id), Qt::LeftButton); }
QLineEdit* Edit(QWidget& dialog, int id) { return dialog.findChild<QLineEdit*>(QString::number(id)); }

// Matches with letter case, so "ACME" and "Acme" can be picked apart even where the dialog treats
// them as equal. A missing line fails the test but does not stop it.
void ClickLine(QListWidget& list, const std::string& line) {
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->text().toStdString() == line) {
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
      return;
    }
  ADD_FAILURE() << "no line " << line;
}

// Types the texts into the edits of the entry dialog of that title once it is up, then OK.
void WhenUpType(const QString& title, std::vector<std::pair<int, QString>> texts) {
  WhenModalUp(title, [texts](QWidget& dialog) {
    for (const auto& [id, text] : texts) {
      QLineEdit* edit = Edit(dialog, id);
      ASSERT_NE(edit, nullptr) << id;
      // The edit may come up already filled, so its text is selected and deleted before typing.
      // Edits not listed in the texts keep what the dialog put there.
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Delete);
      QTest::keyClicks(edit, text);
    }
    Press(dialog, 1);
  });
}

class ListEditors : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
  template <typename Dialog>
  void ShowUp(Dialog& dialog) {
    // The window has to be exposed before mouse events are sent to positions inside it.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
};

TEST_F(ListEditors, AddShowsTheNameSortedAndRecordsIt) {
  CEditListDlg d;
  d.names = {"C", "A"};
  ShowUp(d);
  EXPECT_EQ(d.windowTitle(), "Edit List");
  for (const auto& [id, text] : std::vector<std::pair<int, QString>>{
           {1, "OK"}, {2, "Close"}, {1037, "Rename..."}, {1054, "Add..."}})
    EXPECT_EQ(Button(d, id)->text(), text);
  // Only the list is sorted; names keeps the caller's order, and an added name goes to its end, as
  // the {"C", "A", "B"} below shows.
  EXPECT_EQ(Shown(*d.List()), (Names{"A", "C"}));
  std::string title, label;
  WhenModalUp("Add", [&](QWidget& add) {
    title = add.windowTitle().toStdString();
    QTest::keyClicks(Edit(add, CAddNameDlg::kNameEdit), "B");
    Press(add, 1);
  });
  Press(d, EditListControls::kAddButton);
  EXPECT_EQ(title, "Add");
  EXPECT_EQ(Shown(*d.List()), (Names{"A", "B", "C"}));
  EXPECT_EQ(d.names, (Names{"C", "A", "B"}));
  EXPECT_EQ(d.addedNames, Names{"B"});

  // An empty name is recorded and not shown; a long one is kept whole.
  WhenUpType("Add", {});
  Press(d, EditListControls::kAddButton);
  const QString long_(80, 'n');
  WhenUpType("Add", {{CAddNameDlg::kNameEdit, long_}});
  Press(d, EditListControls::kAddButton);
  EXPECT_EQ(d.addedNames, (Names{"B", "", long_.toStdString()}));
  // The four lines are A, B, C and the long name; the blank name is in addedNames but has no line.
  EXPECT_EQ(Shown(*d.List()).size(), 4u);

  // Cancel adds nothing.
  WhenModalUp("Add", [](QWidget& add) { Press(add, 2); });
  Press(d, EditListControls::kAddButton);
  EXPECT_EQ(d.addedNames.size(), 3u);
  Press(d, EditListControls::kOkButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The list is clicked on "ACME", but the search through names ignores case and starts at the
// front, so it stops at "Acme". The pair records that stored spelling, not the one clicked, and
// the second entry stays as it was.
TEST_F(ListEditors, RenameReplacesTheFirstNameEqualWithoutCaseAndRecordsThePair) {
  CEditListDlg d;
  d.names = {"Acme", "ACME"};
  ShowUp(d);
  std::string oldShown;
  bool oldReadOnly = false;
  WhenModalUp("Rename", [&](QWidget& rename) {
    oldShown = Edit(rename, CRenameDlg::kOldNameEdit)->text().toStdString();
    oldReadOnly = Edit(rename, CRenameDlg::kOldNameEdit)->isReadOnly();
    // Typing into the old name must have no effect, since the edit is read-only; the recorded old
    // name below confirms it.
    QTest::keyClicks(Edit(rename, CRenameDlg::kOldNameEdit), "typed");
    QTest::keyClicks(Edit(rename, CRenameDlg::kNewNameEdit), "Zed");
    Press(rename, 1);
  });
  ClickLine(*d.List(), "ACME");
  Press(d, EditListControls::kRenameButton);
  EXPECT_EQ(oldShown, "ACME");
  EXPECT_TRUE(oldReadOnly);
  EXPECT_EQ(d.oldNames, Names{"Acme"});
  EXPECT_EQ(d.newNames, Names{"Zed"});
  EXPECT_EQ(d.names, (Names{"Zed", "ACME"}));
  EXPECT_EQ(Shown(*d.List()), (Names{"ACME", "Zed"}));
  EXPECT_TRUE(d.addedNames.empty());
  EXPECT_TRUE(d.deletedNames.empty());
}

// Renames are recorded step by step and not merged into one pair from X to Z. A caller has to
// apply the pairs in order, because the second old name, Y, exists only after the first pair has
// been applied.
TEST_F(ListEditors, ANameRenamedTwiceGivesTwoPairsAndCloseKeepsThem) {
  CEditListDlg d;
  d.names = {"X"};
  ShowUp(d);
  WhenUpType("Rename", {{CRenameDlg::kNewNameEdit, "Y"}});
  ClickLine(*d.List(), "X");
  Press(d, EditListControls::kRenameButton);
  WhenUpType("Rename", {{CRenameDlg::kNewNameEdit, "Z"}});
  ClickLine(*d.List(), "Y");
  Press(d, EditListControls::kRenameButton);
  EXPECT_EQ(d.oldNames, (Names{"X", "Y"}));
  EXPECT_EQ(d.newNames, (Names{"Y", "Z"}));
  // The new name holds at most 50 characters.
  WhenUpType("Rename", {{CRenameDlg::kNewNameEdit, QString(60, 'w')}});
  ClickLine(*d.List(), "Z");
  Press(d, EditListControls::kRenameButton);
  // Sixty characters are typed and the edit keeps the first 50.
  EXPECT_EQ(d.names, Names{std::string(50, 'w')});
  Press(d, EditListControls::kCloseButton);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  // Close ends the dialog as rejected, yet the three recorded pairs are still there for the caller
  // to read.
  EXPECT_EQ(d.oldNames, (Names{"X", "Y", "Z"}));
}

// Both dialogs are held to the same rule. They are shown without being modal, so an active modal
// widget could only be an entry dialog opened by the button.
TEST_F(ListEditors, RenameWithoutASelectedLineOpensNoDialog) {
  for (bool libraries : {false, true}) {
    std::unique_ptr<QDialog> d;
    if (libraries) {
      auto* l = new CEditDigitalLibrariesDlg;
      l->libraries = {{"TTL_A", "TTL"}};
      d.reset(l);
    } else {
      auto* l = new CEditListDlg;
      l->names = {"A"};
      d.reset(l);
    }
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    Press(*d, EditListControls::kRenameButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << libraries;
    EXPECT_TRUE(d->isVisible());
  }
}

TEST_F(ListEditors, DigitalLibrariesAddAndRenameTheirObjects) {
  CEditDigitalLibrariesDlg d;
  d.libraries = {{"TTL_A", "TTL"}, {"cmos1", "CMOS"}};
  ShowUp(d);
  EXPECT_EQ(d.windowTitle(), "Edit List");
  // The order ignores case: by character code "TTL_A" would come before "cmos1".
  EXPECT_EQ(Shown(*d.List()), (Names{"cmos1", "TTL_A"}));
  WhenUpType("Edit Library", {{CEditLibraryDlg::kNameEdit, "LS"}, {CEditLibraryDlg::kTypeEdit, "TTL"}});
  Press(d, EditListControls::kAddButton);
  EXPECT_EQ(Shown(*d.List()), (Names{"cmos1", "LS", "TTL_A"}));
  ASSERT_EQ(d.libraries.size(), 3u);
  // The new library is appended to the vector, although its line is sorted between the other two.
  EXPECT_EQ(d.libraries[2], skemora::CDigitalLibrary("LS", "TTL"));

  std::string name, type;
  std::vector<std::string> labels;
  WhenModalUp("Edit Library", [&](QWidget& edit) {
    name = Edit(edit, CEditLibraryDlg::kNameEdit)->text().toStdString();
    type = Edit(edit, CEditLibraryDlg::kTypeEdit)->text().toStdString();
    for (QLabel* label : edit.findChildren<QLabel*>()) labels.push_back(label->text().toStdString());
    // Select all makes the typed "HC" replace "cmos1". The type edit is left alone, so the renamed
    // library must still be CMOS.
    QTest::keyClick(Edit(edit, CEditLibraryDlg::kNameEdit), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Edit(edit, CEditLibraryDlg::kNameEdit), "HC");
    Press(edit, 1);
  });
  ClickLine(*d.List(), "cmos1");
  Press(d, EditListControls::kRenameButton);
  EXPECT_EQ(name, "cmos1");
  EXPECT_EQ(type, "CMOS");
  EXPECT_EQ(labels, (std::vector<std::string>{"Digital Library Name", "Digital Library Type (TTL or CMOS)"}));
  // The edited library keeps its place at index 1; only the lines of the list are sorted again.
  EXPECT_EQ(d.libraries, (std::vector<skemora::CDigitalLibrary>{{"TTL_A", "TTL"}, {"HC", "CMOS"}, {"LS", "TTL"}}));
  EXPECT_EQ(Shown(*d.List()), (Names{"HC", "LS", "TTL_A"}));
}

TEST_F(ListEditors, RenameEditsTheFirstLibraryOfANameWithoutCase) {
  CEditDigitalLibrariesDlg d;
  d.libraries = {{"lib", "TTL"}, {"LIB", "CMOS"}};
  ShowUp(d);
  // Only the name is typed, so the type stays as the dialog filled it in. The result keeps TTL,
  // the type of "lib", although the line clicked was "LIB".
  WhenUpType("Edit Library", {{CEditLibraryDlg::kNameEdit, "first"}});
  ClickLine(*d.List(), "LIB");
  Press(d, EditListControls::kRenameButton);
  EXPECT_EQ(d.libraries, (std::vector<skemora::CDigitalLibrary>{{"first", "TTL"}, {"LIB", "CMOS"}}));
  // Cancel changes nothing.
  WhenModalUp("Edit Library", [](QWidget& edit) { Press(edit, 2); });
  // The first entry is now called "first", so this time the search reaches index 1.
  ClickLine(*d.List(), "LIB");
  Press(d, EditListControls::kRenameButton);
  EXPECT_EQ(d.libraries[1], skemora::CDigitalLibrary("LIB", "CMOS"));
}

// The reader gets the class registry because it has to create the object from the class named in
// the bytes. ReadObject hands over a new object, which the unique_ptr then owns.
TEST(DigitalLibraryArchive, ALibraryWrittenAndReadBackKeepsNameAndTypeWithSchema3) {
  skemora::CDigitalLibrary library("HC", "CMOS");
  platform::Archive out;
  out.WriteObject(&library);
  platform::Archive in(out.Bytes(), &skemora::ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> read(in.ReadObject(&skemora::CDigitalLibrary::StaticClass()));
  auto* back = dynamic_cast<skemora::CDigitalLibrary*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, library);
  EXPECT_EQ(skemora::CDigitalLibrary::StaticClass().schema, 3);
  // The class record names it with its schema.
  const std::string bytes = out.Bytes();
  // The length of 4 is given explicitly because the text contains a zero byte, at which a plain
  // literal would end. The schema 3 is stored low byte first.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFF\x03\x00", 4));
  EXPECT_NE(bytes.find("CDigitalLibrary"), std::string::npos);
}

}  // namespace
}  // namespace kettrin
