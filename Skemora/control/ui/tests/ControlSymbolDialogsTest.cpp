// The symbol pickers on the built starter database: "Select Symbol" (3119) with its filters,
// its selection and the module's ChooseSymbol, and the plain "Select Symbol" (3057).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/PartsDatabase.h"
#include "PartsDbFixture.h"
#include "skemora/SymbolSelectionDialogs.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::OneColour;
using platform::testing::WhenShown;
using Names = std::vector<std::string>;

// Runs the two symbol pickers on a private copy of the starter database, so that a test can change
// or delete rows without touching the original. Expected names are read by SQL straight from that
// copy and compared with the dialogs' lists, and widgets are found by numeric object names.
// Previews are judged by their grabbed pixels, one colour meaning that nothing is drawn. SetUp
// starts the application before a dialog is made, and TearDown closes the database before it ends
// the application.
class ControlSymbolDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    dir_ = platform::testing::TempDir();
    // Set before InitInstance, so that settings looked up through this variable come from the
    // test's directory and not the user's.
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    parts_ = dir_ + "/parts.mdb";
    std::filesystem::copy_file(ZX_STARTER_DATABASE, parts_,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(App().InitInstance(dir_));
    ASSERT_TRUE(App().SetDatabase(parts_));
    Messages().Clear();
  }
  void TearDown() override {
    CPartsDatabase::Current().CloseDatabase();
    App().ExitInstance();
  }

  // The symbol names of the table in record order.
  Names StoredNames() const {
    // Record order is what the dialogs are expected to list in; without ORDER BY, SQL promises no
    // order at all.
    std::istringstream rows(
        partsdbtest::SqlRows(parts_, "SELECT [symbol name] FROM Symbols ORDER BY rowid;"));
    Names names;
    for (std::string line; std::getline(rows, line);)
      if (!line.empty()) names.push_back(line);
    return names;
  }
  static Names Listed(const QListWidget* list) {
    Names out;
    for (int row = 0; row < list->count(); ++row)
      out.push_back(list->item(row)->text().toStdString());
    return out;
  }
  static void Filter(CSymbolSelectDlg& d, const char* name, const char* keyword) {
    // Both fields are written each time, so a filter from the case before cannot linger when the
    // button is pressed.
    d.findChild<QLineEdit*>("2311")->setText(name);
    d.findChild<QLineEdit*>("2196")->setText(keyword);
    QTest::mouseClick(d.findChild<QPushButton*>("2341"), Qt::LeftButton);
  }
  static void Pick(QListWidget* list, const char* name) {
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    list->setCurrentItem(found.front());
  }
  static int Pins(const CSymbolTemplate& t) { return t.GetPinCount(); }

  std::string dir_, parts_;
};

TEST_F(ControlSymbolDialogsTest, TheFiltersListTheMatchingSymbolsInRecordOrder) {
  const Names all = StoredNames();
  // More names than the five of the longest filtered case, so an unfiltered list cannot pass for a
  // filtered one.
  ASSERT_GT(all.size(), 10u);
  struct Case {
    const char* name;
    const char* keyword;
    Names listed;
  };
  // N is expected to give five names that begin with it, in record order and not sorted, so NPN
  // comes before NMOS. The apostrophes in the last two cases would end an SQL string early if they
  // went into a query as they are; these filters must give an empty list and, by the check after
  // the loop, no message.
  const Case cases[] = {
      {"", "", all},          {"", "Unspecified", all},
      {"OP", "", {"OPAMP5"}}, {"N", "", {"NPN", "NMOS", "NJF", "NAND2", "NOR2"}},
      {"O'Brien", "", {}},    {"", "it's", {}},
  };
  CSymbolSelectDlg d("");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "|" + c.keyword);
    Filter(d, c.name, c.keyword);
    EXPECT_EQ(Listed(d.SymbolList()), c.listed);
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ControlSymbolDialogsTest, TheSelectionPreviewsItsSymbolAndEndsWithItsTemplate) {
  {
    // A name no item begins with leaves the first item selected.
    CSymbolSelectDlg d("ZZZ");
    EXPECT_EQ(d.SymbolList()->currentRow(), 0);
    EXPECT_EQ(d.m_selected, StoredNames().front());
  }
  partsdbtest::SqlRows(parts_,
                       "UPDATE Symbols SET Description = 'op amp, five pins' WHERE "
                       "[symbol name] = 'OPAMP5';");
  CSymbolSelectDlg d("opamp");
  // The lower-case text opamp finds OPAMP5, so case does not count and the beginning of a name is
  // enough.
  EXPECT_EQ(d.m_selected, "OPAMP5");
  ASSERT_NE(d.Template(), nullptr);
  EXPECT_EQ(Pins(*d.Template()), 5);
  EXPECT_EQ(d.findChild<QPlainTextEdit*>("2232")->toPlainText(), "op amp, five pins");
  d.resize(600, 400);
  d.show();
  QApplication::processEvents();
  EXPECT_FALSE(OneColour(d.Preview()->grab().toImage()));
  if (const char* out = std::getenv("ZX_SCREEN_DIR"))
    d.grab().save(QString("%1/select-symbol-3119.png").arg(out));

  // A symbol deleted from the table meanwhile: an empty preview and description.
  partsdbtest::SqlRows(parts_, "DELETE FROM Symbols WHERE [symbol name] = 'NPN';");
  // The list was filled before the DELETE, so it still offers NPN; picking it asks for a row that
  // is gone.
  Pick(d.SymbolList(), "NPN");
  EXPECT_EQ(d.Template(), nullptr);
  EXPECT_TRUE(d.findChild<QPlainTextEdit*>("2232")->toPlainText().isEmpty());
  QApplication::processEvents();
  EXPECT_TRUE(OneColour(d.Preview()->grab().toImage()));

  // A double click ends the dialog as Select does.
  Pick(d.SymbolList(), "RES");
  const QListWidgetItem* res = d.SymbolList()->currentItem();
  QTest::mouseClick(d.SymbolList()->viewport(), Qt::LeftButton, {},
                    d.SymbolList()->visualItemRect(res).center());
  QTest::mouseDClick(d.SymbolList()->viewport(), Qt::LeftButton, {},
                     d.SymbolList()->visualItemRect(res).center());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.m_selected, "RES");
  ASSERT_NE(d.Template(), nullptr);
  EXPECT_EQ(Pins(*d.Template()), 2);
}

TEST_F(ControlSymbolDialogsTest, ChooseSymbolGivesTheNameAndACopyOfItsTemplate) {
  // Registered before ChooseSymbol, which returns only once the dialog has ended, here through the
  // button named 1.
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Select Symbol");
    d.findChild<QPushButton*>("1")->click();
  });
  // The name goes in as the starting text and comes out as the chosen symbol: OP becomes OPAMP5.
  std::string name = "OP";
  std::unique_ptr<CSymbolTemplate> chosen;
  ASSERT_TRUE(App().ChooseSymbol(name, chosen));
  EXPECT_EQ(name, "OPAMP5");
  ASSERT_NE(chosen, nullptr);
  // The copy outlives the dialog.
  EXPECT_EQ(chosen->GetPinCount(), 5);
  EXPECT_EQ(chosen->GetName(), "OPAMP5");

  WhenShown([](QDialog& d) { d.findChild<QPushButton*>("2")->click(); });
  std::string kept = "RES";
  std::unique_ptr<CSymbolTemplate> none;
  // On Cancel, the button named 2, the call gives false and leaves both the name and the template
  // as they were passed.
  EXPECT_FALSE(App().ChooseSymbol(kept, none));
  EXPECT_EQ(kept, "RES");
  EXPECT_EQ(none, nullptr);
}

TEST_F(ControlSymbolDialogsTest, ThePlainChoiceStartsFromTheCallersSymbolAndKeepsTheLastSelection) {
  {
    CSymbolChoiceDlg d(nullptr);
    d.resize(500, 400);
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.SymbolList()->count(), static_cast<int>(StoredNames().size()));
    // With no symbol passed in, the preview stays blank until one is picked.
    EXPECT_TRUE(OneColour(d.Preview()->grab().toImage()));
    Pick(d.SymbolList(), "OPAMP5");
    QApplication::processEvents();
    EXPECT_FALSE(OneColour(d.Preview()->grab().toImage()));
    if (const char* out = std::getenv("ZX_SCREEN_DIR"))
      d.grab().save(QString("%1/select-symbol-3057.png").arg(out));
  }
  CSymbolTemplate res;
  ASSERT_TRUE(res.Restore(std::string("RES")));
  // The dialog is handed a symbol built from the stored RES template, and its list must start on
  // that name.
  CSymbolChoiceDlg d(std::make_unique<CSymbol>(res));
  EXPECT_EQ(d.SymbolList()->currentItem()->text(), "RES");
  d.resize(500, 400);
  d.show();
  QApplication::processEvents();
  EXPECT_FALSE(OneColour(d.Preview()->grab().toImage()));
  Pick(d.SymbolList(), "CAP");
  ASSERT_NE(d.Symbol(), nullptr);
  EXPECT_EQ(d.Symbol()->GetTitle(), "CAP");
  const QListWidgetItem* cap = d.SymbolList()->currentItem();
  QTest::mouseClick(d.SymbolList()->viewport(), Qt::LeftButton, {},
                    d.SymbolList()->visualItemRect(cap).center());
  QTest::mouseDClick(d.SymbolList()->viewport(), Qt::LeftButton, {},
                     d.SymbolList()->visualItemRect(cap).center());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Ownership passes to the test, and the symbol is the CAP picked last, not the RES the dialog
  // was given.
  std::unique_ptr<CSymbol> taken = d.TakeSymbol();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->GetTitle(), "CAP");
}

}  // namespace
}  // namespace skemora
