/*
 * Drives the filter dialog on a test database holding two manufacturers and two categories. Some
 * tests call OnInitDialog() and accept() directly and need no event loop; the last one runs the
 * modal dialog and operates it from a timer. Controls are found there by object name, which is the
 * control id as text.
 */
#include "skemora/CInitialFiltersDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "PartsDbFixture.h"
#include "common/PartsSchema.h"
#include "platform/TestSupport.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"

namespace {

using namespace skemora;
namespace db = platform::db;

// One application serves all tests, created on the first call. QApplication keeps references to
// argc and argv, so these are static as well and live as long as it does.
QApplication& App() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

class InitialFiltersTest : public partsdbtest::PartsDbTest {
 protected:
  void SetUp() override {
    // Qt needs the application object before the first widget is constructed.
    App();
    PartsDbTest::SetUp();
    Connect();
    std::int64_t id = 0;
    // Both pairs are added in reverse alphabetical order, so a sorted list in the dialog cannot be
    // mere insertion order.
    for (const char* m : {"Zeta", "Acme"}) GetOrAddManufacturerID(m, id);
    for (const char* c : {"Sources", "Amplifiers"}) GetOrAddCategoryID(c, id);
  }
};

std::vector<std::string> Items(QComboBox* c) {
  std::vector<std::string> out;
  for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
  return out;
}

TEST_F(InitialFiltersTest, OpensWithTheNamesOfTheDatabaseAndTheGivenTexts) {
  CInitialFiltersDlg dlg;
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Filters");
  dlg.filters = {"LM*", "Amplifiers", "opamp", "Acme"};
  dlg.OnInitDialog();
  EXPECT_EQ(Items(dlg.ManufacturerCombo()), (std::vector<std::string>{"Acme", "Zeta"}));
  EXPECT_EQ(Items(dlg.CategoryCombo()), (std::vector<std::string>{"Amplifiers", "Sources"}));
  EXPECT_EQ(dlg.PartNameEdit()->text().toStdString(), "LM*");
  EXPECT_EQ(dlg.CategoryCombo()->currentText().toStdString(), "Amplifiers");
  EXPECT_EQ(dlg.KeywordEdit()->objectName().toStdString(), "2196");
  // The dialog has to leave the connection's shared set closed after reading the names.
  EXPECT_FALSE(pdb->GetManufacturerSet()->IsOpen());
}

// Each combo box shows the first name its filter begins, ignoring case; a filter that begins
// no name, or an empty one, stays as it is.
TEST_F(InitialFiltersTest, EachComboShowsTheFirstNameItsFilterBeginsElseTheFilter) {
  // The name must begin with the filter, not the other way round: "Acmex" does not select "Acme"
  // and stays as typed. The last row makes sure that an empty filter does not pick the first name.
  const struct {
    const char* category;
    const char* manufacturer;
    const char* shownCategory;
    const char* shownManufacturer;
  } cases[] = {{"amp", "ZE", "Amplifiers", "Zeta"},
               {"Sources", "a", "Sources", "Acme"},
               {"qq", "Acmex", "qq", "Acmex"},
               {"", "", "", ""}};
  for (const auto& c : cases) {
    CInitialFiltersDlg dlg;
    dlg.filters = {"", c.category, "", c.manufacturer};
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.CategoryCombo()->currentText().toStdString(), c.shownCategory) << c.category;
    EXPECT_EQ(dlg.ManufacturerCombo()->currentText().toStdString(), c.shownManufacturer) << c.manufacturer;
    // Called without exec(), this still copies the controls into filters, so the completed names
    // are what the caller would receive.
    dlg.accept();
    EXPECT_EQ(dlg.filters.category, c.shownCategory);
    EXPECT_EQ(dlg.filters.manufacturer, c.shownManufacturer);
  }
}

TEST_F(InitialFiltersTest, OkKeepsTheEditedValuesCancelKeepsTheOldOnes) {
  InitialFilters f{"a", "", "k", ""};
  // exec() blocks in its own event loop, so the user's actions are queued beforehand and run once
  // the dialog is up.
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->findChild<QLineEdit*>("2128")->setText("TL0*");
    dlg->findChild<QComboBox*>("2198")->setEditText("Zeta");
    dlg->accept();
  });
  EXPECT_TRUE(RunSetInitialFilter(f));
  EXPECT_EQ(f.partName, "TL0*");
  EXPECT_EQ(f.manufacturer, "Zeta");
  // The keyword was never edited, so it must survive the trip through its control unchanged.
  EXPECT_EQ(f.keyword, "k");

  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->findChild<QLineEdit*>("2128")->setText("changed");
    dlg->reject();
  });
  EXPECT_FALSE(RunSetInitialFilter(f));
  // Still the value accepted in the first run; the rejected edit reached only the dialog's copy.
  EXPECT_EQ(f.partName, "TL0*");
}

}  // namespace
