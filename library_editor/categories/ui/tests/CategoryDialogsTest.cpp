// "Select Category" with the library editor's editing and "Category Entry", driven with QTest
// offscreen on a parts database made by the schema code: root, A with B with C, and D; a part
// in C, a model and a symbol in D. What the dialogs write is read back with the sqlite3 tool.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "../../../shell/tests/KettrinAppFixture.h"
#include "common/PartsSchema.h"
#include "kettrin/CategoryDialogs.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "platform/Database.h"

namespace kettrin_test {
namespace {

namespace db = platform::db;
using kettrin::CCategoryEntryDlg;
using platform::testing::Messages;
using platform::testing::WhenModalUp;
using skemora::CSelectCategoryDlg;
using Lines = std::vector<std::string>;

// The line marks come from these rows: A and B are open branches, while C and D have no children,
// so the closed flag they carry does not show. P1 sits in C, and M1 and S1 both sit in D. fullPath
// is left unset, so a path read later was written by the code under test.
constexpr const char* kRows =
    "INSERT INTO categories (id, name, bCategory, bOpen) VALUES (1, 'root', 1, 1), (2, 'A', 1, 1), "
    "(3, 'B', 1, 1), (4, 'C', 1, 0), (5, 'D', 1, 0);"
    "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 2, 0), (2, 3, 0), "
    "(3, 4, 0), (1, 5, 1);"
    "INSERT INTO Parts ([Device Name], CategoryID) VALUES ('P1', 4);"
    "INSERT INTO SimModels (Name, CategoryID) VALUES ('M1', 5);"
    "INSERT INTO Symbols ([symbol name], CategoryID) VALUES ('S1', 5);";

Lines ListLines(const QListWidget& list) {
  Lines lines;
  // The text is the item's own, tabs and mark included, not what a delegate paints.
  for (int row = 0; row < list.count(); ++row) lines.push_back(list.item(row)->text().toStdString());
  return lines;
}

int RowOf(const QListWidget& list, const std::string& line) {
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->text().toStdString() == line) return row;
  return -1;
}

void ClickLine(QListWidget& list, const std::string& line) {
  const int row = RowOf(list, line);
  // A fatal assertion leaves only this helper, so the calling test goes on after a missing line.
  ASSERT_GE(row, 0) << line;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// As a pointer does it: a click, then the second press that makes it double.
void DoubleClickLine(QListWidget& list, const std::string& line) {
  const int row = RowOf(list, line);
  ASSERT_GE(row, 0) << line;
  // The point is taken once, before the first click, so both clicks land on the same place even if
  // the first one changes the lines.
  const QPoint at = list.visualItemRect(list.item(row)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
}

QPushButton* Button(QWidget& dialog, int id) {
  return dialog.findChild<QPushButton*>(QString::number(id));
}

void Retype(QLineEdit* edit, const QString& text) {
  // Keys are sent instead of calling setText so that the field sees a user's edit, with textEdited
  // emitted.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// What a user does in "Category Entry" once it is up.
using EntryAct = std::function<void(CCategoryEntryDlg&)>;
void WhenEntryUp(EntryAct act) {
  // Must be armed before the press that opens the dialog, since that press returns only once the
  // dialog is closed. act therefore has to end with OK or Cancel, and may fill locals of the test
  // that are read after the press.
  WhenModalUp("Category Entry", [act](QWidget& w) {
    auto* entry = dynamic_cast<CCategoryEntryDlg*>(&w);
    ASSERT_NE(entry, nullptr);
    act(*entry);
  });
}
// In this form object name 1 is OK and 2 is Cancel.
void ClickOk(CCategoryEntryDlg& entry) { QTest::mouseClick(Button(entry, 1), Qt::LeftButton); }

class CategoryDialogsTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    file = root / "small.mdb";
    {
      // The inner scope destroys the Database object before the sqlite3 tool opens the same file.
      db::Database made;
      common::CreatePartsDatabase(made, file.string());
    }
    ASSERT_EQ(Sqlite(file, kRows), "");
  }
  // Opens the file as the application's database, after the changes a case makes to it.
  void Open(const std::string& sql = {}) {
    // Runs before the application opens the file, so a trigger or a moved row is in place when the
    // dialog first reads.
    if (!sql.empty()) {
      ASSERT_EQ(Sqlite(file, sql), "");
    }
    Make();
    auto database = std::make_unique<db::Database>();
    common::OpenPartsDatabase(*database, file.string());
    kettrin::KettrinContext::Get().AttachDatabase(std::move(database));
    editing = std::make_unique<kettrin::LibraryCategoryEditing>(kettrin::CategoryLookupsOf(*app));
  }
  // The dialog shown, as the editor opens it.
  CSelectCategoryDlg& Show() {
    // A second Show replaces the dialog, so a reference from the first must not be used after it.
    dialog = std::make_unique<CSelectCategoryDlg>(*editing, "root");
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return *dialog;
  }
  QListWidget& List() { return *dialog->List(); }
  void Press(int id) { QTest::mouseClick(Button(*dialog, id), Qt::LeftButton); }
  std::string Rows(const std::string& query) { return Sqlite(file, query); }
  // The whole file content: comparing it shows that nothing was written, even where no query
  // looks.
  std::string Bytes() { return ReadWhole(file); }

  fs::path file;
  // Declared before dialog and so destroyed after it, since the dialog is built on this object.
  std::unique_ptr<kettrin::LibraryCategoryEditing> editing;
  std::unique_ptr<CSelectCategoryDlg> dialog;
};

TEST_F(CategoryDialogsTest, OpeningListsTheTreeWithNothingSelectedAndReplacesTheSharedTree) {
  Open();
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  context.categoryTree = std::make_unique<common::CCategoryTree>();
  const common::CCategoryTree* before = context.categoryTree.get();
  CSelectCategoryDlg& d = Show();
  EXPECT_EQ(d.windowTitle(), "Select Category");
  EXPECT_EQ(List().objectName(), "1055");
  // A line is one tab for each level, then a mark, then the name: - for an open branch, + for a
  // closed one, a space for a category without children. D is stored closed, yet shows a space
  // since it has no children.
  EXPECT_EQ(ListLines(List()), (Lines{"-root", "\t-A", "\t\t-B", "\t\t\t C", "\t D"}));
  EXPECT_TRUE(List().selectedItems().isEmpty());
  ASSERT_NE(context.categoryTree.get(), nullptr);
  EXPECT_NE(context.categoryTree.get(), before);
  EXPECT_NE(context.categoryTree->FindByName("C"), nullptr);
  const struct {
    int id;
    const char* text;
  } buttons[] = {{1054, "Add"}, {1058, "Edit"}, {4, "Delete"}, {3, "Select"}, {2, "Close"}};
  for (const auto& b : buttons) {
    ASSERT_NE(Button(d, b.id), nullptr) << b.id;
    EXPECT_EQ(Button(d, b.id)->text(), b.text);
  }
  EXPECT_TRUE(Button(d, 3)->isDefault());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CategoryDialogsTest, SelectEndsWithTheLinesIDAndTheWholeLine) {
  Open();
  Show();
  ClickLine(List(), "\t\t\t C");
  Press(CSelectCategoryDlg::kEditorSelectButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
  // 4 is C's id in kRows; Selection keeps the tabs and the mark.
  EXPECT_EQ(dialog->SelectedID(), 4);
  EXPECT_EQ(dialog->Selection(), "\t\t\t C");

  // Enter on a selected line does the same.
  Show();
  ClickLine(List(), "\t D");
  QTest::keyClick(&List(), Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->SelectedID(), 5);
  EXPECT_EQ(dialog->Selection(), "\t D");

  // Without a selected line Select does nothing; Close ends the dialog rejected.
  Show();
  Press(CSelectCategoryDlg::kEditorSelectButton);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->SelectedID(), -1);
  Press(CSelectCategoryDlg::kEditorCloseButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(CategoryDialogsTest, ADoubleClickOnABranchClosesAndOpensItAndStoresItsFlag) {
  Open();
  Show();
  DoubleClickLine(List(), "\t-A");
  EXPECT_EQ(ListLines(List()), (Lines{"-root", "\t+A", "\t D"}));
  EXPECT_EQ(Rows("SELECT bOpen FROM categories WHERE name = 'A';"), "0\n");
  // The mark is part of the text, so the line must now be looked up as +A.
  DoubleClickLine(List(), "\t+A");
  EXPECT_EQ(ListLines(List()), (Lines{"-root", "\t-A", "\t\t-B", "\t\t\t C", "\t D"}));
  EXPECT_EQ(Rows("SELECT bOpen FROM categories WHERE name = 'A';"), "1\n");
  EXPECT_EQ(List().currentRow(), 1);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CategoryDialogsTest, ADoubleClickOnALeafOpensItsEntryAndCancelWritesNothing) {
  Open();
  Show();
  // Taken after Show, so anything written while opening does not count.
  const std::string before = Bytes();
  std::string name, parent;
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    name = entry.NameEdit()->text().toStdString();
    parent = entry.ParentEdit()->text().toStdString();
    QTest::mouseClick(Button(entry, 2), Qt::LeftButton);
  });
  // D has no children, so the double click opens its entry where a branch would toggle.
  DoubleClickLine(List(), "\t D");
  EXPECT_EQ(name, "D");
  EXPECT_EQ(parent, "root");
  EXPECT_EQ(Bytes(), before);
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CategoryDialogsTest, AddLinksTheNewCategoryUnderTheChosenParent) {
  Open();
  Show();
  std::string parentShown, nameShown;
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    QTest::keyClicks(entry.NameEdit(), "E");
    ClickLine(*entry.ParentList(), "\t-A");
    parentShown = entry.ParentEdit()->text().toStdString();
    nameShown = entry.NameEdit()->text().toStdString();
    ClickOk(entry);
  });
  Press(CSelectCategoryDlg::kEditorAddButton);
  EXPECT_EQ(parentShown, "A");
  EXPECT_EQ(nameShown, "E");
  // The root is left out of paths: E under A is A:E, not root:A:E.
  EXPECT_EQ(Rows("SELECT bCategory, bOpen, fullPath FROM categories WHERE name = 'E';"), "1|0|A:E\n");
  EXPECT_EQ(Rows("SELECT p.name FROM [category parents] l JOIN categories c ON c.id = l.childID "
                 "JOIN categories p ON p.id = l.parentID WHERE c.name = 'E';"),
            "A\n");
  // E is linked last under A, so it comes after B's whole subtree.
  EXPECT_EQ(ListLines(List()), (Lines{"-root", "\t-A", "\t\t-B", "\t\t\t C", "\t\t E", "\t D"}));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CategoryDialogsTest, TheEntryFieldsHoldFiftyCharactersAndABlankNameAddsNothing) {
  Open();
  Show();
  const QString sixty(60, 'x');
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    // Both fields stop at fifty of the sixty characters typed, which is the 50 the query returns.
    // A path directly under the root is the name alone, hence the final 1.
    QTest::keyClicks(entry.NameEdit(), sixty);
    QTest::keyClicks(entry.ParentEdit(), sixty);
    ClickOk(entry);
  });
  Press(CSelectCategoryDlg::kEditorAddButton);
  // A parent that names no row: under the root.
  EXPECT_EQ(Rows("SELECT length(c.name), p.name, c.fullPath = c.name FROM categories c JOIN "
                 "[category parents] l ON l.childID = c.id JOIN categories p ON p.id = l.parentID "
                 "WHERE c.name LIKE 'xxx%';"),
            "50|root|1\n");

  const std::string before = Bytes();
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    QTest::keyClicks(entry.NameEdit(), "   ");
    ClickOk(entry);
  });
  Press(CSelectCategoryDlg::kEditorAddButton);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(CategoryDialogsTest, ANameWithAQuoteIsAddedEditedAndDeletedLikeAnyName) {
  Open();
  Show();
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    // The apostrophe would end an SQL string literal if it were pasted in as it is; the queries
    // here double it.
    QTest::keyClicks(entry.NameEdit(), "Bob's parts");
    ClickLine(*entry.ParentList(), "\t D");
    ClickOk(entry);
  });
  Press(CSelectCategoryDlg::kEditorAddButton);
  EXPECT_EQ(Rows("SELECT fullPath FROM categories WHERE name = 'Bob''s parts';"), "D:Bob's parts\n");
  // D was closed: its new child shows once it is opened.
  DoubleClickLine(List(), "\t+D");
  ASSERT_NE(RowOf(List(), "\t\t Bob's parts"), -1) << ::testing::PrintToString(ListLines(List()));

  // Armed ahead of ClickLine as well: the single click only selects, and the entry opens at the
  // Edit press.
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    Retype(entry.NameEdit(), "Bob's best");
    ClickOk(entry);
  });
  ClickLine(List(), "\t\t Bob's parts");
  Press(CSelectCategoryDlg::kEditorEditButton);
  EXPECT_EQ(Rows("SELECT c.fullPath, p.name FROM categories c JOIN [category parents] l ON "
                 "l.childID = c.id JOIN categories p ON p.id = l.parentID WHERE c.name = 'Bob''s best';"),
            "D:Bob's best|D\n");

  ClickLine(List(), "\t\t Bob's best");
  Press(CSelectCategoryDlg::kEditorDeleteButton);
  EXPECT_EQ(Rows("SELECT count(*) FROM categories WHERE name LIKE 'Bob%';"), "0\n");
  EXPECT_EQ(RowOf(List(), "\t\t Bob's best"), -1);
  EXPECT_TRUE(Messages().messages.empty()) << ::testing::PrintToString(Messages().Texts());
}

TEST_F(CategoryDialogsTest, AnAddThatFailsAtItsLinkShowsTheErrorAndLeavesTheFileAsItWas) {
  // The trigger refuses each new link, so an add can't complete. The checks below demand that the
  // category row is gone too, with the file byte for byte as before.
  Open("CREATE TRIGGER no_links BEFORE INSERT ON [category parents] "
       "BEGIN SELECT RAISE(ABORT, 'links refused'); END;");
  Show();
  const std::string before = Bytes();
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    QTest::keyClicks(entry.NameEdit(), "E");
    ClickLine(*entry.ParentList(), "\t-A");
    ClickOk(entry);
  });
  Press(CSelectCategoryDlg::kEditorAddButton);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_NE(Messages().Last().text.find("links refused"), std::string::npos) << Messages().Last().text;
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Rows("SELECT count(*) FROM categories WHERE name = 'E';"), "0\n");
  EXPECT_EQ(ListLines(List()), (Lines{"-root", "\t-A", "\t\t-B", "\t\t\t C", "\t D"}));
}

TEST_F(CategoryDialogsTest, EditRenamesAndMovesACategoryAndWritesThePathsBelowIt) {
  Open();
  Show();
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    EXPECT_EQ(entry.NameEdit()->text(), "B");
    EXPECT_EQ(entry.ParentEdit()->text(), "A");
    ClickLine(*entry.ParentList(), "-root");
    Retype(entry.NameEdit(), "B2");
    ClickOk(entry);
  });
  ClickLine(List(), "\t\t-B");
  Press(CSelectCategoryDlg::kEditorEditButton);
  // C was not edited, but its path starts with its parent's, so it has to be written as B2:C. The
  // moved category is also stored closed, though B was open.
  EXPECT_EQ(Rows("SELECT name, bOpen, fullPath FROM categories WHERE id IN (3, 4) ORDER BY id;"),
            "B2|0|B2\nC|0|B2:C\n");
  EXPECT_EQ(Rows("SELECT parentID FROM [category parents] WHERE childID = 3;"), "1\n");
  // The moved category's link is the root's last.
  EXPECT_EQ(ListLines(List()), (Lines{"-root", "\t A", "\t D", "\t+B2"}));

  // A name alone keeps the parent.
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    Retype(entry.NameEdit(), "Dee");
    ClickOk(entry);
  });
  ClickLine(List(), "\t D");
  Press(CSelectCategoryDlg::kEditorEditButton);
  EXPECT_EQ(Rows("SELECT c.name, c.fullPath, p.name FROM categories c JOIN [category parents] l "
                 "ON l.childID = c.id JOIN categories p ON p.id = l.parentID WHERE c.id = 5;"),
            "Dee|Dee|root\n");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CategoryDialogsTest, AParentTypedWithoutChoosingIsFoundByItsName) {
  Open();
  Show();
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    // Typed only, with no line picked, so the parent must be resolved by name: B is id 3, giving
    // A:B:D.
    Retype(entry.ParentEdit(), "B");
    ClickOk(entry);
  });
  ClickLine(List(), "\t D");
  Press(CSelectCategoryDlg::kEditorEditButton);
  EXPECT_EQ(Rows("SELECT l.parentID, c.fullPath FROM [category parents] l JOIN categories c ON "
                 "c.id = l.childID WHERE l.childID = 5;"),
            "3|A:B:D\n");
  EXPECT_EQ(ListLines(List()), (Lines{"-root", "\t-A", "\t\t-B", "\t\t\t C", "\t\t\t D"}));
}

TEST_F(CategoryDialogsTest, TheEntrysListOpensAndClosesABranchOnADoubleClick) {
  Open();
  Show();
  Lines closed, opened;
  std::string parentShown;
  WhenEntryUp([&](CCategoryEntryDlg& entry) {
    EXPECT_EQ(entry.windowTitle(), "Category Entry");
    EXPECT_EQ(entry.ParentList()->objectName(), "1073");
    // The first click of the pair also picks A as the parent, which is why parentShown is A
    // although nothing was typed.
    DoubleClickLine(*entry.ParentList(), "\t-A");
    closed = ListLines(*entry.ParentList());
    parentShown = entry.ParentEdit()->text().toStdString();
    DoubleClickLine(*entry.ParentList(), "\t+A");
    opened = ListLines(*entry.ParentList());
    QTest::mouseClick(Button(entry, 2), Qt::LeftButton);
  });
  Press(CSelectCategoryDlg::kEditorAddButton);
  EXPECT_EQ(closed, (Lines{"-root", "\t+A", "\t D"}));
  EXPECT_EQ(opened, (Lines{"-root", "\t-A", "\t\t-B", "\t\t\t C", "\t D"}));
  EXPECT_EQ(parentShown, "A");
  EXPECT_EQ(Rows("SELECT bOpen FROM categories WHERE name = 'A';"), "1\n");
  EXPECT_EQ(Rows("SELECT count(*) FROM categories;"), "5\n");
}

TEST_F(CategoryDialogsTest, EditRefusesToMoveACategoryUnderItsOwnSubtree) {
  Open();
  Show();
  const std::string before = Bytes();
  // C lies below A, and A is the category itself; either move would tie the branch into a loop cut
  // off from the root.
  for (const char* under : {"\t\t\t C", "\t-A"}) {
    // under is captured by reference, which holds because the act runs during the Press below, in
    // the same round.
    WhenEntryUp([&](CCategoryEntryDlg& entry) {
      ClickLine(*entry.ParentList(), under);
      ClickOk(entry);
    });
    ClickLine(List(), "\t-A");
    Press(CSelectCategoryDlg::kEditorEditButton);
    ASSERT_EQ(Messages().messages.size(), 1u) << under;
    EXPECT_EQ(Messages().Last().text, "Can't move a category under itself or one of its children.");
    Messages().Clear();
    EXPECT_EQ(Bytes(), before) << under;
  }
}

TEST_F(CategoryDialogsTest, DeleteIsRefusedWhileTheCategoryIsUsedOrHasChildren) {
  // Use is checked over the whole subtree and reported before children: A is refused for P1, which
  // sits two levels down in C. Within D, models are named before symbols, so S1 appears only once
  // M1 has moved to the root. B reports its child only after P1 is moved away.
  const struct {
    const char* setup;
    const char* line;
    const char* message;
  } cases[] = {
      {"", "\t-A", "Can't delete Category (A).  Used by parts (e.g. P1)."},
      {"", "\t D", "Can't delete Category (D).  Used by models (e.g. M1)."},
      {"UPDATE SimModels SET CategoryID = 1;", "\t D", "Can't delete Category (D).  Used by symbols (e.g. S1)."},
      {"UPDATE Parts SET CategoryID = 1;", "\t\t-B", "Can't delete.  This category has children."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // gtest has already called SetUp once; calling it again gives each case a fresh file, so the
    // setup SQL of one case doesn't reach the next.
    SetUp();
    Open(c.setup);
    Show();
    const std::string before = Bytes();
    ClickLine(List(), c.line);
    Press(CSelectCategoryDlg::kEditorDeleteButton);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Bytes(), before);
    Messages().Clear();
    // Taken down from the top: the dialog uses editing, editing was made from app's lookups, and
    // the database is detached last.
    dialog.reset();
    editing.reset();
    app.reset();
    kettrin::KettrinContext::Get().AttachDatabase(nullptr);
  }
}

TEST_F(CategoryDialogsTest, DeleteRemovesAnUnusedLeafWithItsLinks) {
  // P1 is moved off C first, as a used category can't be deleted.
  Open("UPDATE Parts SET CategoryID = 1;");
  Show();
  ClickLine(List(), "\t\t\t C");
  Press(CSelectCategoryDlg::kEditorDeleteButton);
  EXPECT_EQ(Rows("SELECT count(*) FROM categories WHERE id = 4;"), "0\n");
  EXPECT_EQ(Rows("SELECT count(*) FROM [category parents] WHERE childID = 4;"), "0\n");
  // With C gone B has no children, so its mark turns from - to a space.
  EXPECT_EQ(ListLines(List()), (Lines{"-root", "\t-A", "\t\t B", "\t D"}));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CategoryDialogsTest, WithoutASelectedLineTheButtonsDoNothing) {
  Open();
  Show();
  const std::string before = Bytes();
  // No entry act is armed, so the Edit press must not open a modal form, which nothing here would
  // close.
  for (int id : {CSelectCategoryDlg::kEditorEditButton, CSelectCategoryDlg::kEditorDeleteButton})
    Press(id);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Bytes(), before);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(CategoryLines, ALinePathTakesTheLinesAboveOfLowerLevel) {
  // QListWidget needs an application object, and this test has no fixture to make one.
  platform::testing::WidgetApp();
  QListWidget list;
  for (const char* line : {"-root", "\t-A", "\t\t-B", "\t\t\t C", "\t\t E", "\t-D", "\t\t+F"})
    list.addItem(line);
  const struct {
    int row;
    const char* path;
  } cases[] = {{0, "root"}, {1, "A"}, {2, "A:B"}, {3, "A:B:C"}, {4, "A:E"}, {6, "D:F"}};
  // Going upward, a path takes a line only when its level is lower than the last one taken. For
  // row 4, E at level 2, C and B are passed over and A at level 1 is taken, giving A:E. The root
  // is named only in its own path.
  for (const auto& c : cases) EXPECT_EQ(kettrin::CategoryLinePath(list, c.row), c.path) << c.row;
  EXPECT_EQ(kettrin::CategoryLineLevel("\t\t+F"), 2);
  EXPECT_EQ(kettrin::CategoryLineName("\t\t+F"), "F");
  // Only the tabs and the one mark are removed; the space inside the name stays.
  EXPECT_EQ(kettrin::CategoryLineName("\t Bob's parts"), "Bob's parts");
}

}  // namespace
}  // namespace kettrin_test
