// The Select Package dialog on a parts file of written rows, driven as a user drives it.
#include "skemora/CSelectPackageDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "PartsDbFixture.h"
#include "PartsUiSupport.h"
#include "skemora/PartsDatabase.h"

namespace skemora {
namespace {

using partsuitest::App;

// Drives the modal package dialog from inside its own event loop: a test queues a zero-delay
// callback and enters exec(), which then runs the callback that reads the list and sends clicks or
// keys. What the callback saw is kept in the fixture, so the assertions can run after the dialog
// has closed. Rows have to be inserted before the first dialog of a test fills its list, because
// rows added later do not show up in the next one.
std::vector<std::string> Items(const QListWidget* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

class SelectPackageTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    App();
    ConnectedPartsDbTest::SetUp();
    pdb->SetPcbProgram("default");
  }

  void AddPackages() {
    Sql("INSERT INTO PackageNew (id, Name, SymbolID, Description, nPins, SymbolName) VALUES "
        "(1, 'TO92', 1, '', 3, ''), (2, 'DIP14', 1, '', 14, ''), (3, 'SO8', 1, '', 8, '');");
  }

  // Runs the dialog; while it is open, clicks the row of the name (none for an empty name)
  // and OK. Returns what the dialog answered and leaves what it listed in shown.
  bool Run(CSelectPackageDlg& dlg, const std::string& pick) {
    // Queued before exec(), which blocks until the dialog closes. A failing ASSERT in here returns
    // from the callback, not from Run.
    QTimer::singleShot(0, [&] {
      QWidget* open = QApplication::activeModalWidget();
      ASSERT_EQ(open, static_cast<QWidget*>(&dlg));
      shown = Items(dlg.PackageList());
      label = dlg.LanguageLabel()->text().toStdString();
      const auto items =
          dlg.PackageList()->findItems(QString::fromStdString(pick), Qt::MatchExactly);
      if (!pick.empty() && !items.isEmpty()) {
        QListWidget* list = dlg.PackageList();
        // visualItemRect answers in viewport coordinates, so the click goes to the viewport and
        // not to the list widget.
        const QRect row = list->visualItemRect(items.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
      }
      QTest::keyClick(&dlg, Qt::Key_Return);  // the default button
    });
    return dlg.exec() == QDialog::Accepted;
  }

  std::vector<std::string> shown;
  std::string label;
};

TEST_F(SelectPackageTest, ThePackagesOfTheDatabaseSortedAndTheOneClicked) {
  AddPackages();
  CSelectPackageDlg dlg;
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Select Package");
  dlg.language = "default";
  ASSERT_TRUE(Run(dlg, "SO8"));
  EXPECT_EQ(shown, (std::vector<std::string>{"DIP14", "SO8", "TO92"}));
  EXPECT_EQ(label, "default");
  EXPECT_EQ(dlg.packageName, "SO8");
}

TEST_F(SelectPackageTest, AnEmptyDatabaseListsNothingAndGivesNoName) {
  CSelectPackageDlg dlg;
  ASSERT_TRUE(Run(dlg, ""));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(dlg.packageName, "");
}

TEST_F(SelectPackageTest, TheListIsBuiltOnceAndCancelGivesNothing) {
  AddPackages();
  {
    CSelectPackageDlg first;
    ASSERT_TRUE(Run(first, "TO92"));
  }
  // AAA sorts before DIP14, so a list read again from the database would begin with it.
  Sql("INSERT INTO PackageNew (id, Name, SymbolID, Description, nPins, SymbolName) VALUES "
      "(4, 'AAA', 1, '', 2, '');");
  CSelectPackageDlg second;
  QTimer::singleShot(0, [&] {
    shown = Items(second.PackageList());
    // Selects DIP14 first, so the empty packageName comes from the cancel and not from a missing
    // selection.
    second.PackageList()->setCurrentRow(0);
    QTest::keyClick(&second, Qt::Key_Escape);
  });
  EXPECT_EQ(second.exec(), QDialog::Rejected);
  EXPECT_EQ(shown, (std::vector<std::string>{"DIP14", "SO8", "TO92"}));
  EXPECT_EQ(second.packageName, "");
}

}  // namespace
}  // namespace skemora
