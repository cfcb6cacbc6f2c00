// The model chooser over a real parts database file: its width, the keyword that waits for
// another change, the manufacturer written as a quoted number, the models listed, a list entry
// gone from the table, and ChooseModelInCategory's answer on OK and on Cancel.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "ChooserFixture.h"
#include "zantrax/partspanel/SelectModel1.h"

namespace zxtest {
namespace {

// Fixture for the chooser over the parts database that ChooserWorld sets up. Open makes a dialog,
// sets its inputs and shows it without blocking, so a test can type and click and then read the
// filter text, list and labels. The OK and Cancel test goes through ChooseModelInCategory instead,
// which runs its own modal dialog.
class ModelChooser : public ChooserWorld {
 protected:
  // The dialog is destroyed before the base teardown, so it does not outlive the database it
  // reads.
  void TearDown() override {
    dialog.reset();
    ChooserWorld::TearDown();
  }
  TSelectModelDialog& Open(int categoryId, bool applyFilter) {
    dialog = std::make_unique<TSelectModelDialog>();
    // Both inputs are set before show, because the dialog does its first filtering as it is shown.
    dialog->m_categoryId = categoryId;
    dialog->m_applyFilterOnShow = applyFilter;
    dialog->show();
    QApplication::processEvents();
    return *dialog;
  }
  std::unique_ptr<TSelectModelDialog> dialog;
};

TEST_F(ModelChooser, ItIsMadeAtItsWidthTimesTheScale) {
  // The scale is set before the dialog is made, since its width is settled without a show: 521 *
  // 2.0 = 1042.
  zantrax::g_displayScale = 2.0;
  TSelectModelDialog made;
  EXPECT_EQ(made.width(), 1042);
  EXPECT_EQ(made.windowTitle(), "Select Model");
}

TEST_F(ModelChooser, AKeywordWaitsForTheNextChangeThenFiltersWithTheQuotedManufacturer) {
  TSelectModelDialog& d = Open(kRoot, true);
  EXPECT_EQ(Entries(d.LMDListBoxModels), std::vector<std::string>{});
  EXPECT_EQ(d.Label2->text(), "All 4 Available Models");
  Type(d.EditKeyWord, "amp");
  // The keyword alone leaves the list.
  EXPECT_EQ(d.FilterText(), "");
  EXPECT_EQ(d.Label2->text(), "All 4 Available Models");
  d.CmbBxManufacturer->setCurrentIndex(d.CmbBxManufacturer->findText("Amp"));
  EXPECT_EQ(d.FilterText(), "(Description LIKE '%amp%' AND ManufacturerID = '6')");
  // Q2N3906, a "pnp amplifier", matches the keyword as well, so it is the manufacturer that leaves
  // one model.
  EXPECT_EQ(Entries(d.LMDListBoxModels), std::vector<std::string>{"Q2N2222"});
  EXPECT_EQ(d.Label2->text(), "&List of 1 Available Models");
  // A manufacturer the table lacks filters on -1.
  d.CmbBxManufacturer->setCurrentIndex(d.CmbBxManufacturer->findText("Zilog"));
  EXPECT_EQ(d.FilterText(), "(Description LIKE '%amp%' AND ManufacturerID = '-1')");
  EXPECT_EQ(d.Label2->text(), "&List of 0 Available Models");
}

TEST_F(ModelChooser, OpenedOnACategoryItListsItsModelsAndTheNameNarrowsThem) {
  TSelectModelDialog& d = Open(kTransistors, true);
  EXPECT_EQ(d.CmbBxCat1->currentText(), "Analog");
  EXPECT_EQ(d.CmbBxCat2->currentText(), "Transistors");
  EXPECT_EQ(d.FilterText(), "CategoryID = 7");
  EXPECT_EQ(Entries(d.LMDListBoxModels),
            (std::vector<std::string>{"  BC547 ", "Q2N2222", "Q2N3906"}));
  EXPECT_EQ(d.Label2->text(), "&List of 3 Available Models");
  Type(d.EditNameFilter, "Q2N");
  // The name is joined to the category condition with AND, so of the three transistors BC547 drops
  // out.
  EXPECT_EQ(d.FilterText(), "(((CategoryID = 7) AND (Name LIKE '%Q2N%')))");
  EXPECT_EQ(Entries(d.LMDListBoxModels), (std::vector<std::string>{"Q2N2222", "Q2N3906"}));
  ClickEntry(d.LMDListBoxModels, "Q2N3906");
  EXPECT_EQ(d.DBText1->text(), "pnp amplifier");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ModelChooser, AListEntryTheTableLacksWarnsModelNotFound) {
  TSelectModelDialog& d = Open(kTransistors, true);
  ClickEntry(d.LMDListBoxModels, "Q2N2222");
  EXPECT_EQ(d.DBText1->text(), "npn amplifier");
  // Another user of the database removed it meanwhile.
  file->db.ExecuteDefinition("DELETE FROM SimModels WHERE Name = 'Q2N3906'");
  // The list was filled before the row was deleted, so the entry can still be clicked and its
  // lookup is what fails.
  ClickEntry(d.LMDListBoxModels, "Q2N3906");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Model not found"});
  EXPECT_EQ(Messages().messages[0].caption, "Warning");
}

TEST_F(ModelChooser, ChooseModelInCategoryAnswersTheTrimmedNameOnOkAndNothingOnCancel) {
  int category = -2;
  const auto pick = [&](const char* entry, bool ok) {
    // entry and ok are captured by value because pick's parameters are gone once it returns;
    // category is shared by reference with the test body.
    return [&category, entry, ok](TSelectModelDialog& d) {
      category = d.m_categoryId;
      ClickEntry(d.LMDListBoxModels, entry);
      QTest::mouseClick(ok ? d.LMDButton1 : d.LMDButtonCancel, Qt::LeftButton);
    };
  };
  std::string chosen = "unset";
  // ChooseModelInCategory blocks until its dialog closes, so the clicks have to come from a
  // callback run meanwhile.
  ASSERT_TRUE(WhileModal<TSelectModelDialog>(
      pick("  BC547 ", true), [&] { chosen = zantrax::ChooseModelInCategory(kTransistors); }));
  EXPECT_EQ(category, kTransistors);
  EXPECT_EQ(chosen, "BC547");
  EXPECT_EQ(zantrax::SelectModelDialog(), nullptr);
  ASSERT_TRUE(WhileModal<TSelectModelDialog>(
      pick("Q2N2222", false), [&] { chosen = zantrax::ChooseModelInCategory(kTransistors); }));
  // chosen still held "BC547" from the OK run, so the empty text is Cancel's own answer.
  EXPECT_EQ(chosen, "");
  // Without an open database nothing is shown.
  file->db.Close();
  EXPECT_FALSE(WhileModal<TSelectModelDialog>([](TSelectModelDialog&) {},
                                              [&] { chosen = zantrax::ChooseModelInCategory(7); }));
  EXPECT_EQ(chosen, "");
}

}  // namespace
}  // namespace zxtest
