// The partner part map and edit dialogs in the program as its start-up makes it, on a copy of
// the starter parts database with [Eagle Pin Map] rows of both partners: the Exchange menu's
// item clicked, the dialogs driven with QTest, the rows read back with the sqlite3 tool.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "kettrin/PartnerMapDialogs.h"
#include "kettrin/SelectDeviceDialogs.h"

namespace kettrin_test {
namespace {

using kettrin::CEaglePartMapDlg;
using kettrin::CEditPartnerMapDlg;
using platform::testing::Messages;
using Rows = std::vector<std::string>;

// Gives the rows in the order shown. The two names of a row are separated by a tab, so a pair with
// both names empty reads "\t".
Rows ListRows(const QListWidget& list) {
  Rows rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdString());
  return rows;
}

// Selects by a real click, so the dialog reacts as it does for a user. The row is scrolled into
// view first, because the click position is taken from its rectangle within the viewport. Exactly
// one match is required, so a duplicated row fails here instead of being picked at random.
void SelectRow(QListWidget& list, const std::string& text) {
  const QList<QListWidgetItem*> found = list.findItems(QString::fromStdString(text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  list.scrollToItem(found.front());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
  ASSERT_EQ(list.currentItem(), found.front());
}

// Controls are found by the object name "c" plus their number, so id 1300 means "c1300". The
// result is null when there is no such edit.
QLineEdit* EditOf(QDialog& dialog, int id) { return dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(id)); }
QPushButton* ButtonOf(QDialog& dialog, int id) {
  return dialog.findChild<QPushButton*>(QStringLiteral("c%1").arg(id));
}

void Type(QDialog& dialog, int id, const std::string& text) {
  QLineEdit* edit = EditOf(dialog, id);
  ASSERT_NE(edit, nullptr) << id;
  edit->clear();
  QTest::keyClicks(edit, QString::fromStdString(text));
}

// Each test starts from the same five map rows. Dialogs are modal, so a handler is armed with
// WhenDialogUp before the click or exec that opens one; it drives the dialog and must end it,
// after which the test checks the rows in the database.
class PartnerMapDialogsTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    kettrin::InstallPartnerMapCommands(*app);
    // The starter's own rows are deleted so the lists can be compared in full. The rows cover an
    // empty partner name (E1 to P1), a later eagle row for the same part (E1 to P9), and one pair
    // of names held by both partners (E2 to P2).
    Db("DELETE FROM [Eagle Pin Map];"
       "INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], [qv pin name], "
       "partner_name, partner_package) VALUES "
       "('E1', '', 'P1', '', '', 'PK1'), ('E2', '', 'P2', '', 'eagle', 'PK2'), ('E3', '', 'P3', '', 'cadstar', ''), "
       "('E1', '', 'P9', '', 'eagle', ''), ('E2', '', 'P2', '', 'cadstar', 'C14');");
  }
  void TearDown() override {
    kettrin::UnregisterCommand(kettrin::kCommandEditEaglePartMaps);
    SymbolWindowTest::TearDown();
  }
  std::string Db(const std::string& sql) { return Sqlite(database, sql); }
  // quote() prints an empty text as '' and NULL as NULL, so the two cannot be confused. Sorting by
  // partner puts cadstar ahead of eagle whatever the order of writing. The names are pasted into
  // the SQL as they are, so they must not contain a quote.
  std::string PairRows(const std::string& eagle, const std::string& qv) {
    return Db("SELECT quote([eagle pin name]), quote([qv pin name]), partner_name, quote(partner_package) FROM "
              "[Eagle Pin Map] WHERE [eagle part name] = '" + eagle + "' AND [qv part name] = '" + qv +
              "' ORDER BY partner_name, [eagle pin name];");
  }
  // The edit dialog opened on a pair of the partner and driven by act, which ends it.
  void Edit(const std::string& partner, const std::string& partnerPart, const std::string& databasePart,
            std::function<void(CEditPartnerMapDlg&)> act, const std::string& package = "") {
    // The fields are set before exec, so the dialog opens already knowing its pair. The package
    // defaults to empty, and a test that saves and wants to keep one has to pass it.
    CEditPartnerMapDlg dialog(*app, app->MainWindow());
    dialog.m_partnerName = partner;
    dialog.m_partnerPartName = partnerPart;
    dialog.m_databasePartName = databasePart;
    dialog.m_partnerPackageName = package;
    WhenDialogUp([&](QDialog&) { act(dialog); });
    dialog.exec();
  }
};

TEST_F(PartnerMapDialogsTest, TheMenuCommandListsTheEaglePairsAndTheCadstarFormItsOwn) {
  Rows rows;
  std::string caption, header;
  WhenDialogUp([&](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    header = dialog.findChild<QLabel*>("c1394")->text().toStdString();
    rows = ListRows(*dialog.findChild<QListWidget*>("c1300"));
    ButtonTexted(dialog, "Close")->click();
  });
  Click("Exchange", kettrin::kCommandEditEaglePartMaps);
  EXPECT_EQ(caption, "Eagle to Zantrax Part Map");
  EXPECT_EQ(header, "Eagle part name / Zantrax part name");
  // E1 has two candidate rows, and the later one, to P9, is the one listed.
  EXPECT_EQ(rows, (Rows{"E1\tP9", "E2\tP2"}));

  // The menu item opens the eagle form, so the other one is built directly, with its partner set
  // before exec.
  CEaglePartMapDlg cadstar(*app, app->MainWindow());
  cadstar.m_partnerName = "cadstar";
  WhenDialogUp([&](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    header = dialog.findChild<QLabel*>("c1394")->text().toStdString();
    rows = ListRows(*cadstar.List());
    dialog.reject();
  });
  cadstar.exec();
  EXPECT_EQ(caption, "Cadstar to Zantrax Part Map");
  EXPECT_EQ(header, "Cadstar part name / Zantrax part name");
  // E1 is missing here: its row with an empty partner name is not taken as a cadstar row.
  EXPECT_EQ(rows, (Rows{"E2\tP2", "E3\tP3"}));
}

TEST_F(PartnerMapDialogsTest, SavingAnEaglePairLeavesOneRowAndTheCadstarRowOfTheSameNames) {
  // Opened from the list: the selected pair with its package.
  Rows pinRows;
  std::string package;
  WhenDialogUp([&](QDialog& list) {
    SelectRow(*list.findChild<QListWidget*>("c1300"), "E2\tP2");
    // Armed inside the first handler, because the click on "Edit Part-map..." does not return
    // until the edit dialog is closed. Only then does the list get its own Close.
    WhenDialogUp([&](QDialog& edit) {
      EXPECT_EQ(edit.windowTitle(), "Edit Partner to Zantrax Map");
      pinRows = ListRows(*edit.findChild<QListWidget*>("c1000"));
      package = EditOf(edit, CEditPartnerMapDlg::kPartnerPackageEdit)->text().toStdString();
      EXPECT_TRUE(EditOf(edit, CEditPartnerMapDlg::kPartnerPartEdit)->isReadOnly());
      PressOk(edit);
    });
    ButtonTexted(list, "Edit Part-map...")->click();
    ButtonTexted(list, "Close")->click();
  });
  Click("Exchange", kettrin::kCommandEditEaglePartMaps);
  EXPECT_EQ(pinRows, Rows{"\t"});
  EXPECT_EQ(package, "PK2");
  // Saving wrote the eagle row back with its package and left the cadstar row with the same two
  // names and its C14 untouched.
  EXPECT_EQ(PairRows("E2", "P2"), "''|''|cadstar|'C14'\n''|''|eagle|'PK2'\n");

  // Reopened it shows the one empty pin row; saving again still leaves one row.
  Edit("eagle", "E2", "P2", [&](CEditPartnerMapDlg& dialog) {
    // Saving a second time has to replace the row; if it only added one, the query below would
    // show two eagle rows.
    pinRows = ListRows(*dialog.PinList());
    PressOk(dialog);
  }, "PK2");
  EXPECT_EQ(pinRows, Rows{"\t"});
  EXPECT_EQ(PairRows("E2", "P2"), "''|''|cadstar|'C14'\n''|''|eagle|'PK2'\n");
}

TEST_F(PartnerMapDialogsTest, PinPairsAreAddedAcceptedDeletedAndMovedWithTheDatabasePart) {
  Rows afterAdds, afterAccept, afterDelete;
  std::string editsAfterAccept;
  Edit("eagle", "E2", "P2", [&](CEditPartnerMapDlg& dialog) {
    QPushButton* addNew = ButtonOf(dialog, CEditPartnerMapDlg::kAddNewButton);
    // Partner pin 1 is added twice, first to A and then to B. The second pair replaces the first,
    // so the list holds "1\tB" and not both.
    for (const char* zantrax : {"A", "B"}) {
      Type(dialog, CEditPartnerMapDlg::kPartnerPinEdit, "1");
      Type(dialog, CEditPartnerMapDlg::kDatabasePinEdit, zantrax);
      addNew->click();
    }
    Type(dialog, CEditPartnerMapDlg::kPartnerPinEdit, "2");
    Type(dialog, CEditPartnerMapDlg::kDatabasePinEdit, "C");
    addNew->click();
    afterAdds = ListRows(*dialog.PinList());
    // Accept with "1\tB" selected: the typed pair takes its place.
    SelectRow(*dialog.PinList(), "1\tB");
    Type(dialog, CEditPartnerMapDlg::kPartnerPinEdit, "3");
    Type(dialog, CEditPartnerMapDlg::kDatabasePinEdit, "D");
    ButtonOf(dialog, CEditPartnerMapDlg::kAcceptButton)->click();
    afterAccept = ListRows(*dialog.PinList());
    // After Accept the edits hold "1/B", the pair that was just replaced: the selected row and the
    // typed text have changed places.
    editsAfterAccept = EditOf(dialog, CEditPartnerMapDlg::kPartnerPinEdit)->text().toStdString() + "/" +
                       EditOf(dialog, CEditPartnerMapDlg::kDatabasePinEdit)->text().toStdString();
    SelectRow(*dialog.PinList(), "2\tC");
    ButtonOf(dialog, CEditPartnerMapDlg::kDeleteRowButton)->click();
    afterDelete = ListRows(*dialog.PinList());
    // Changing the database part before OK moves the saved map: the eagle row of E2 to P2
    // disappears and E2 to P7 takes over the remaining pin pair.
    Type(dialog, CEditPartnerMapDlg::kDatabasePartEdit, "P7");
    PressOk(dialog);
  }, "PK2");
  EXPECT_EQ(afterAdds, (Rows{"1\tB", "2\tC"}));
  EXPECT_EQ(afterAccept, (Rows{"2\tC", "3\tD"}));
  EXPECT_EQ(editsAfterAccept, "1/B");
  EXPECT_EQ(afterDelete, Rows{"3\tD"});
  EXPECT_EQ(PairRows("E2", "P2"), "''|''|cadstar|'C14'\n");
  EXPECT_EQ(PairRows("E2", "P7"), "'3'|'D'|eagle|'PK2'\n");

  // Cancel writes nothing.
  Edit("eagle", "E2", "P7", [&](CEditPartnerMapDlg& dialog) {
    SelectRow(*dialog.PinList(), "3\tD");
    ButtonOf(dialog, CEditPartnerMapDlg::kDeleteRowButton)->click();
    ButtonTexted(dialog, "Cancel")->click();
  });
  EXPECT_EQ(PairRows("E2", "P7"), "'3'|'D'|eagle|'PK2'\n");
}

TEST_F(PartnerMapDialogsTest, ANewPairWithAQuoteInItsNameSavesAndReopens) {
  Rows shown;
  WhenDialogUp([&](QDialog& list) {
    WhenDialogUp([&](QDialog& edit) {
      // A new pair lets the partner part be typed, while the test above finds the same edit
      // read-only for an existing pair.
      EXPECT_FALSE(EditOf(edit, CEditPartnerMapDlg::kPartnerPartEdit)->isReadOnly());
      Type(edit, CEditPartnerMapDlg::kPartnerPartEdit, "E'5");
      Type(edit, CEditPartnerMapDlg::kDatabasePartEdit, "O'Neil");
      PressOk(edit);
    });
    ButtonTexted(list, "Add Part-map...")->click();
    shown = ListRows(*list.findChild<QListWidget*>("c1300"));
    ButtonTexted(list, "Close")->click();
  });
  Click("Exchange", kettrin::kCommandEditEaglePartMaps);
  // "E'5" is listed first because the apostrophe sorts before the digit 1.
  EXPECT_EQ(shown, (Rows{"E'5\tO'Neil", "E1\tP9", "E2\tP2"}));
  EXPECT_EQ(Db("SELECT quote([eagle pin name]), partner_name FROM [Eagle Pin Map] WHERE [qv part name] = 'O''Neil';"),
            "''|eagle\n");
  // Opening by the same names checks the reading side too: a quote that broke the lookup would
  // leave the list without its one empty pin row.
  Edit("eagle", "E'5", "O'Neil", [&](CEditPartnerMapDlg& dialog) {
    shown = ListRows(*dialog.PinList());
    dialog.reject();
  });
  EXPECT_EQ(shown, Rows{"\t"});
}

TEST_F(PartnerMapDialogsTest, DeletePartMapAsksFirstAndDeletesOnlyThisPartnersRows) {
  Rows afterNo, afterYes, afterSecond;
  WhenDialogUp([&](QDialog& list) {
    auto* rows = list.findChild<QListWidget*>("c1300");
    SelectRow(*rows, "E1\tP9");
    // The answer is queued before the click, since the question is asked and answered within it.
    // The row is selected again for each attempt.
    Messages().Script({platform::Answer::No});
    ButtonTexted(list, "Delete Part-map")->click();
    afterNo = ListRows(*rows);
    SelectRow(*rows, "E1\tP9");
    Messages().Script({platform::Answer::Yes});
    ButtonTexted(list, "Delete Part-map")->click();
    afterYes = ListRows(*rows);
    SelectRow(*rows, "E2\tP2");
    Messages().Script({platform::Answer::Yes});
    ButtonTexted(list, "Delete Part-map")->click();
    afterSecond = ListRows(*rows);
    ButtonTexted(list, "Close")->click();
  });
  Click("Exchange", kettrin::kCommandEditEaglePartMaps);
  EXPECT_EQ(Messages().Texts(), (Rows{"Delete the map of E1 to P9?", "Delete the map of E1 to P9?",
                                      "Delete the map of E2 to P2?"}));
  EXPECT_EQ(afterNo, (Rows{"E1\tP9", "E2\tP2"}));
  // The older row of E1 shows once the later one is gone.
  EXPECT_EQ(afterYes, (Rows{"E1\tP1", "E2\tP2"}));
  EXPECT_EQ(afterSecond, Rows{"E1\tP1"});
  EXPECT_EQ(PairRows("E1", "P9"), "");
  // The row of E1 to P1 has an empty partner name and survives the deletion of E1 to P9, since
  // only the selected pair is removed.
  EXPECT_EQ(PairRows("E1", "P1"), "''|''||'PK1'\n");
  EXPECT_EQ(PairRows("E2", "P2"), "''|''|cadstar|'C14'\n");
  // Five rows less the two deleted leave E1 to P1, E3 to P3 and the cadstar row of E2.
  EXPECT_EQ(Db("SELECT count(*) FROM [Eagle Pin Map];"), "3\n");
}

TEST_F(PartnerMapDialogsTest, SelectZxPartTakesTheChosenDevicesNameAndPackage) {
  std::string name, package;
  Edit("eagle", "E2", "P2", [&](CEditPartnerMapDlg& dialog) {
    WhenDialogUp([&](QDialog& chooser) {
      auto* select = dynamic_cast<kettrin::CSelectDeviceDlg*>(&chooser);
      ASSERT_NE(select, nullptr);
      QTreeWidget* tree = select->Tree();
      QTreeWidgetItem* group = nullptr;
      for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == "R") group = tree->topLevelItem(i);
      ASSERT_NE(group, nullptr);
      tree->setCurrentItem(group);
      // The plus key opens the group, and its children are searched only after that.
      QTest::keyClick(tree, Qt::Key_Plus);
      QTreeWidgetItem* resistor = nullptr;
      for (int i = 0; i < group->childCount(); ++i)
        if (group->child(i)->text(0) == "Resistor") resistor = group->child(i);
      ASSERT_NE(resistor, nullptr);
      tree->setCurrentItem(resistor);
      PressOk(chooser);
    });
    ButtonOf(dialog, CEditPartnerMapDlg::kSelectPartButton)->click();
    name = EditOf(dialog, CEditPartnerMapDlg::kDatabasePartEdit)->text().toStdString();
    package = dialog.findChild<QLabel*>("c1302")->text().toStdString();
    PressOk(dialog);
  });
  EXPECT_EQ(name, "Resistor");
  // The label shows the package of the chosen device.
  EXPECT_EQ(package, "AXIAL-0.4");
  // The partner package is stored empty, because Edit was opened without one. The device's own
  // AXIAL-0.4 is shown in the dialog but does not go into that column.
  EXPECT_EQ(PairRows("E2", "Resistor"), "''|''|eagle|''\n");
  EXPECT_EQ(PairRows("E2", "P2"), "''|''|cadstar|'C14'\n");
}

}  // namespace
}  // namespace kettrin_test
