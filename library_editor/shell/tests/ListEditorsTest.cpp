// The application's list editors of manufacturers and digital libraries on the started
// program's parts database, their Edit List dialogs driven with QTest offscreen.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ListEditorDialogs.h"
#include "kettrin/MainFrame.h"
#include "platform/Database.h"

namespace kettrin_test {
namespace {

namespace db = platform::db;
using platform::testing::Messages;
using Names = std::vector<std::string>;

// Drives the list editors with mouse and key events and compares the tables, the application's
// name lists and the combo box afterwards. A handler for a dialog is registered before the click
// or call that opens it, because a modal dialog holds up its caller until it is closed; the Add,
// Rename and Edit Library dialogs are nested inside the list dialog in the same way. Controls and
// menu items are found by their numeric id, which is their Qt object name. The fixture replaces
// the starter's rows with a few of known ids, so a kept row can be told from a new one.
void PressListButton(QWidget& dialog, int id) {
  QPushButton* button = dialog.findChild<QPushButton*>(QString::number(id));
  ASSERT_NE(button, nullptr) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the first line whose whole text matches. List items are not widgets, so the click goes to
// the viewport at the centre of the item's rectangle; the line must therefore be scrolled into
// view. A missing line is a failure that does not stop the caller.
void ClickListLine(QListWidget& list, const std::string& line) {
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->text().toStdString() == line) {
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                        list.visualItemRect(list.item(row)).center());
      return;
    }
  ADD_FAILURE() << "no line " << line;
}

// Types the texts into the edits of the dialog of that title once it is up, then OK.
void TypeIntoWhenUp(const QString& title, std::vector<std::pair<int, QString>> texts) {
  // The texts are captured by value because the handler runs after this function has returned.
  platform::testing::WhenModalUp(title, [texts](QWidget& dialog) {
    for (const auto& [id, text] : texts) {
      QLineEdit* edit = dialog.findChild<QLineEdit*>(QString::number(id));
      ASSERT_NE(edit, nullptr) << id;
      // Clears the edit first, so the typed text replaces the old one instead of joining it. Edits
      // not named in texts keep what the dialog put there.
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Delete);
      QTest::keyClicks(edit, text);
    }
    PressListButton(dialog, 1);
  });
}

class ListEditorsTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    // The ids have gaps and known maxima, 5 for manufacturers and 8 for libraries, so the tests
    // can expect a new row to lie above them.
    Db().ExecuteDefinition(
        "DELETE FROM Manufacturer; INSERT INTO Manufacturer (id, Manufacturer) VALUES "
        "(2, 'Acme'), (5, 'Zeta');"
        "DELETE FROM [Digital Libraries]; INSERT INTO [Digital Libraries] (ID, Name, Type) VALUES "
        "(3, 'Std', 'lib'), (4, 'Gates', 'x'), (8, 'Mem', 'y');");
    Messages().Clear();
  }
  // Dereferences without a check, so it may be called only while a database is open.
  db::Database& Db() { return *kettrin::KettrinContext::Get().GetDatabase(); }
  // name -> id of the table's rows.
  std::map<std::string, std::int64_t> Rows(const std::string& table, const char* name,
                                           const char* id) {
    db::Recordset rs(&Db());
    rs.Open(std::nullopt, table);
    std::map<std::string, std::int64_t> rows;
    // Rows of the same name collapse into one entry holding the last id read; an empty table gives
    // an empty map.
    for (; !rs.IsEOF(); rs.MoveNext()) rows[rs.GetText(name)] = rs.GetLong(id);
    return rows;
  }
  std::map<std::string, std::int64_t> Manufacturers() {
    return Rows("Manufacturer", "Manufacturer", "id");
  }
  std::map<std::string, std::int64_t> Libraries() {
    return Rows("Digital Libraries", "Name", "ID");
  }
  // Runs Edit Digital Libraries from the Edit menu's item, the dialog driven by act.
  void EditLibrariesFromTheMenu(std::function<void(kettrin::CEditDigitalLibrariesDlg&)> act) {
    QAction* item = app->Frame()->findChild<QAction*>("32863");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    platform::testing::WhenShown([act](QDialog& dialog) {
      auto* editor = dynamic_cast<kettrin::CEditDigitalLibrariesDlg*>(&dialog);
      ASSERT_NE(editor, nullptr);
      act(*editor);
    });
    item->trigger();
  }
};

QStringList ComboEntries(const QComboBox& box) {
  QStringList entries;
  for (int i = 0; i < box.count(); ++i) entries << box.itemText(i);
  return entries;
}

TEST_F(ListEditorsTest, ManufacturersAddedRenamedAndDeletedInOneRun) {
  QComboBox box;
  box.addItems({"Acme", "Zeta"});
  box.setCurrentIndex(0);
  platform::testing::WhenShown([](QDialog& dialog) {
    auto& edit = dynamic_cast<kettrin::CEditListDlg&>(dialog);
    TypeIntoWhenUp("Add", {{kettrin::CAddNameDlg::kNameEdit, "Beta"}});
    PressListButton(edit, kettrin::EditListControls::kAddButton);
    ClickListLine(*edit.List(), "Acme");
    TypeIntoWhenUp("Rename", {{kettrin::CRenameDlg::kNewNameEdit, "Acme Corp"}});
    PressListButton(edit, kettrin::EditListControls::kRenameButton);
    // The form has no Delete of its own: its record of deletions is given here.
    edit.names.erase(std::find(edit.names.begin(), edit.names.end(), "Zeta"));
    edit.deletedNames = {"Zeta", "Ghost"};
    PressListButton(edit, kettrin::EditListControls::kOkButton);
  });
  // The result is the text selected before the run, although that manufacturer is now called Acme
  // Corp.
  EXPECT_EQ(app->EditManufacturers(&box), "Acme");
  // Acme Corp still has id 2, so a rename changes the row in place. Beta's id is taken from the
  // table itself here, and only the next line tests it.
  EXPECT_EQ(Manufacturers(), (std::map<std::string, std::int64_t>{
                                 {"Acme Corp", 2}, {"Beta", Manufacturers()["Beta"]}}));
  EXPECT_GT(Manufacturers()["Beta"], 5);
  EXPECT_EQ(Messages().Texts(), Names{"Couldn't delete manufacturer Ghost.  Not found in database"});
  EXPECT_EQ(ComboEntries(box), (QStringList{"Acme Corp", "Beta"}));
  EXPECT_EQ(box.currentText(), "Acme Corp") << "the text selected before, found by its prefix";
  EXPECT_EQ(app->manufacturerNames, (Names{"Acme Corp", "Beta"}));
  EXPECT_EQ(Db().TransactionDepth(), 0);
}

TEST_F(ListEditorsTest, CancelledEditorsChangeNothing) {
  QComboBox box;
  box.addItems({"Acme", "Zeta"});
  box.setCurrentIndex(1);
  platform::testing::WhenShown([](QDialog& dialog) {
    TypeIntoWhenUp("Add", {{kettrin::CAddNameDlg::kNameEdit, "Beta"}});
    PressListButton(dialog, kettrin::EditListControls::kAddButton);
    PressListButton(dialog, kettrin::EditListControls::kCloseButton);
  });
  // Beta was confirmed in the Add dialog, but closing the list dialog without OK discards it and
  // returns an empty text.
  EXPECT_EQ(app->EditManufacturers(&box), "");
  EXPECT_EQ(Manufacturers(), (std::map<std::string, std::int64_t>{{"Acme", 2}, {"Zeta", 5}}));
  EXPECT_EQ(ComboEntries(box), (QStringList{"Acme", "Zeta"}));
  EXPECT_EQ(box.currentIndex(), 1);

  const auto before = Libraries();
  EditLibrariesFromTheMenu([](kettrin::CEditDigitalLibrariesDlg& dialog) {
    TypeIntoWhenUp("Edit Library", {{kettrin::CEditLibraryDlg::kNameEdit, "New"}});
    PressListButton(dialog, kettrin::EditListControls::kAddButton);
    PressListButton(dialog, kettrin::EditListControls::kCloseButton);
  });
  EXPECT_EQ(Libraries(), before);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ListEditorsTest, DigitalLibrariesKeepTheirIDs) {
  const auto before = Libraries();
  ASSERT_EQ(before, (std::map<std::string, std::int64_t>{{"Gates", 4}, {"Mem", 8}, {"Std", 3}}));
  EditLibrariesFromTheMenu(
      [](kettrin::CEditDigitalLibrariesDlg& dialog) { PressListButton(dialog, kettrin::EditListControls::kOkButton); });
  EXPECT_EQ(Libraries(), before) << "confirmed without changes";

  EditLibrariesFromTheMenu([](kettrin::CEditDigitalLibrariesDlg& dialog) {
    ClickListLine(*dialog.List(), "Gates");
    // Unlike a manufacturer, a library with a new name does not keep its row: Gates with id 4 goes
    // and Logic gets an id above 8.
    TypeIntoWhenUp("Edit Library", {{kettrin::CEditLibraryDlg::kNameEdit, "Logic"},
                                {kettrin::CEditLibraryDlg::kTypeEdit, "z"}});
    PressListButton(dialog, kettrin::EditListControls::kRenameButton);
    ClickListLine(*dialog.List(), "Std");
    // Only the type is typed, so the name stays Std and row 3 is kept with its type changed to
    // lib2.
    TypeIntoWhenUp("Edit Library", {{kettrin::CEditLibraryDlg::kTypeEdit, "lib2"}});
    PressListButton(dialog, kettrin::EditListControls::kRenameButton);
    PressListButton(dialog, kettrin::EditListControls::kOkButton);
  });
  const auto after = Libraries();
  EXPECT_EQ(after.size(), 3u);
  EXPECT_EQ(after.count("Gates"), 0u);
  EXPECT_EQ(after.at("Std"), 3);
  EXPECT_EQ(after.at("Mem"), 8);
  EXPECT_GT(after.at("Logic"), 8) << "the renamed library is a new row";
  // Rows returns ids only, so the type is read with a recordset of its own, filtered to ID 3
  // before it is opened.
  db::Recordset rs(&Db());
  rs.m_filter = db::Condition::Eq("ID", db::Value(std::int64_t{3}));
  rs.Open(std::nullopt, "Digital Libraries");
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.GetText("Type"), "lib2") << "a kept name takes the entry's type";
  // Logic stands last, not in the place Gates had between Std and Mem.
  EXPECT_EQ(app->digitalLibraryNames, (Names{"Std", "Mem", "Logic"}));
}

}  // namespace
}  // namespace kettrin_test

namespace kettrin_test {
namespace {

TEST_F(ListEditorsTest, TheEditMenuRunsTheManufacturerEditorOnceADatabaseIsOpen) {
  QAction* item = app->Frame()->findChild<QAction*>("32813");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  platform::testing::WhenShown([](QDialog& dialog) {
    ASSERT_NE(dynamic_cast<kettrin::CEditListDlg*>(&dialog), nullptr);
    TypeIntoWhenUp("Add", {{kettrin::CAddNameDlg::kNameEdit, "Beta"}});
    PressListButton(dialog, kettrin::EditListControls::kAddButton);
    PressListButton(dialog, kettrin::EditListControls::kOkButton);
  });
  item->trigger();
  EXPECT_EQ(Manufacturers().count("Beta"), 1u);
  EXPECT_EQ(app->manufacturerNames, (Names{"Acme", "Zeta", "Beta"}));

  // Without a database the four commands must answer with the message alone. No dialog handler is
  // registered for this loop, and the log is cleared for each command so that one message is
  // counted at a time.
  app->SetDatabase(nullptr);
  for (const char* id : {"32787", "32789", "32813", "32863"}) {
    Messages().Clear();
    app->Frame()->findChild<QAction*>(id)->trigger();
    EXPECT_EQ(Messages().Texts(), Names{"Open the database first"}) << id;
  }
}

}  // namespace
}  // namespace kettrin_test
