// "Select Simulation Model" and the application's chooser over a real parts file: SimModels
// rows with manufacturers, a category tree and model pins, restored by the behaviours' own
// restore.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "ModelDialogsFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/DocumentContext.h"
#include "skemora/SimModelDialogs.h"
#include "skemora/TemplateRestore.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;

// Drives the simulation model dialog and ChooseSimulationModel against seven database rows,
// checking which rows are listed, which one is previewed and what the caller gets back. The
// fixture fills the tables and loads the category tree before a test builds its dialog. Some tests
// work the dialog's widgets directly; those that go through the chooser register a WhenShown
// callback first, because the dialog appears inside that call. The name constant has 50
// characters, one more than a list entry shows, so a cut entry can be told from the stored name.
const std::string kLong(50, 'X');

// The tests share these rows, and their expected ids, names and lists come straight from them. A
// new or changed row therefore also changes the expectations of the filter cases.
class SelectSimModel : public testing::ModelDialogsTest {
 protected:
  void SetUp() override {
    ModelDialogsTest::SetUp();
    TemplateRestores().restoreBehaviorDB = RestoreBehaviorByID;
    // The tree is root with Analog and Digital below it, then Op-amps and Resistors under Analog,
    // and Precision under Op-amps. Parent links are rows of their own, with position giving the
    // order among siblings, so a new category needs a row in both tables.
    Sql("INSERT INTO Manufacturer (id, Manufacturer) VALUES (1, 'Acme'), (2, 'Other');"
        "INSERT INTO categories (id, name, fullPath, bCategory, bOpen) VALUES (1, 'root', '', 1, "
        "0), (2, 'Analog', 'Analog', 1, 0), (3, 'Op-amps', 'Analog:Op-amps', 1, 0), (4, "
        "'Precision', 'Analog:Op-amps:Precision', 1, 0), (5, 'Resistors', 'Analog:Resistors', 1, "
        "0), (6, 'Digital', 'Digital', 1, 0);"
        "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 2, 0), (2, 3, "
        "0), (3, 4, 0), (2, 5, 1), (1, 6, 1);");
    struct Row {
      int id;
      std::string name;
      int type, manufacturer, category;
      const char* description;
    };
    // Manufacturer -1 stands for none. The doubled apostrophes are SQL escapes, as the values are
    // pasted into a quoted literal: row 6 is stored as it's.
    const Row rows[] = {{1, "LM324", 35, 1, 3, "quad op-amp, low noise"},
                        {2, "LM358", 35, 2, 4, "dual op-amp"},
                        {3, "R2K", 4, -1, 5, "resistor"},
                        {4, "DIGI", 54, -1, 6, "a digital model"},
                        {5, "GATE", 1, -1, 6, "a gate"},
                        {6, "it''s", 35, -1, 3, "it''s a model"},
                        {7, kLong, 35, -1, 3, "long name"}};
    for (const Row& r : rows) {
      Sql("INSERT INTO SimModels (id, Name, [Internal Type], ManufacturerID, CategoryID, "
          "Description) VALUES (" +
          std::to_string(r.id) + ", '" + r.name + "', " + std::to_string(r.type) + ", " +
          std::to_string(r.manufacturer) + ", " + std::to_string(r.category) + ", '" +
          r.description + "');");
      // Rows of type 35 get a subcircuit text under their own id, which the preview shows; the
      // other types are there to be listed.
      if (r.type == 35) {
        // Row 6 takes a plain name here because r.name still holds the doubled apostrophe of the
        // SQL literal.
        const std::string name = r.id == 6 ? "its" : r.name;
        Sql("INSERT INTO SubCktText (id, parentID, modelText, modelName) VALUES (" +
            std::to_string(r.id) + ", " + std::to_string(r.id) + ", '.SUBCKT " + name +
            " a b' || char(13, 10) || 'R1 a b 1k' || char(13, 10) || '.ENDS', '" + name + "');");
      }
    }
    // A stored pin name joins the pin's name and its symbol pin with a semicolon, so 'A;anode' is
    // pin A drawn at anode. Only models 1 and 2 have pins, with different names, which is what the
    // pin matching test relies on.
    Sql("INSERT INTO Pins (id, name, num, ord, parentID, active) VALUES (100, 'A;anode', -1, 0, "
        "1, 1), (101, 'K;cathode', -1, 1, 1, 1), (102, 'IN;IN', -1, 0, 2, 1), (103, 'OUT;OUT', "
        "-1, 1, 2, 1);");
    CPartsDatabase::Current().LoadCategoryTree();
  }
};

// Sorted, so that a comparison checks which rows are listed and not their order.
std::vector<std::string> Entries(const QListWidget* list) {
  std::vector<std::string> out;
  for (int k = 0; k < list->count(); ++k) out.push_back(list->item(k)->text().toStdString());
  std::sort(out.begin(), out.end());
  return out;
}

// Each case builds a new dialog under its circuit mode, fills all four filters and applies them
// with one click. An empty filter restricts nothing.
TEST_F(SelectSimModel, TheFiltersListTheRowsTheyMatch) {
  const std::string cut = kLong.substr(0, 49);
  // What an analog circuit lists when nothing is filtered: every row but DIGI. GATE is also in the
  // digital list, so the two modes overlap.
  const std::vector<std::string> analog = {"GATE", "LM324", "LM358", "R2K", cut, "it's"};
  struct Case {
    int mode;  // the circuit's: 0 digital, 1 analog
    const char* manufacturer;
    const char* name;
    const char* category;
    const char* keyword;
    std::vector<std::string> rows;
  };
  // A category takes in its subcategories: Op-amps, by name or by full path, also lists LM358,
  // which is filed under Precision. The name "Unspecified" filters nothing. A star is an ordinary
  // character, so "LM*" finds no row although "LM" finds two, and an apostrophe in the name or
  // keyword has to match like any other letter.
  const Case cases[] = {
      {1, "", "", "", "", analog},
      {0, "", "", "", "", {"DIGI", "GATE"}},
      {1, "Acme", "", "", "", {"LM324"}},
      {1, "Nobody", "", "", "", {}},
      {1, "", "LM", "", "", {"LM324", "LM358"}},
      {1, "", "Unspecified", "", "", analog},
      {1, "", "", "Op-amps", "", {"LM324", "LM358", cut, "it's"}},
      {1, "", "", "Analog:Op-amps", "", {"LM324", "LM358", cut, "it's"}},
      {1, "", "", "root", "", analog},
      {1, "", "", "", "low noise", {"LM324"}},
      {1, "", "it's", "", "it's", {"it's"}},
      {1, "", "LM*", "", "", {}},
      {1, "", "", "", "low*noise", {}},
  };
  for (const Case& c : cases) {
    DocContext().simulationMode = c.mode;
    CSelectSimModelDlg dlg(-1, 0);
    // Set as edit text, since "Nobody" is no manufacturer in the table and could not be picked as
    // an entry.
    dlg.ManufacturerBox()->setEditText(c.manufacturer);
    dlg.NameFilter()->setText(c.name);
    dlg.CategoryBox()->setEditText(c.category);
    dlg.KeywordFilter()->setText(c.keyword);
    dlg.ApplyFilterButton()->click();
    std::vector<std::string> want = c.rows;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Entries(dlg.ModelList()), want)
        << c.mode << "|" << c.manufacturer << "|" << c.name << "|" << c.category << "|"
        << c.keyword;
  }
  // No filter, not even one that finds nothing, may raise a message. The front() call is evaluated
  // only when the check fails, so an empty list is no problem.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// The entry shows 49 of the 50 characters, so its text no longer equals the stored name. The id 7
// proves that the model is found by its record.
TEST_F(SelectSimModel, ALongNameIsListedShortPreviewedAndChosenByItsRecord) {
  CSelectSimModelDlg dlg(7, 0);
  QListWidgetItem* item = dlg.ModelList()->currentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), kLong.substr(0, 49));
  EXPECT_EQ(dlg.ModelID(), 7);
  ASSERT_NE(dlg.Previewed(), nullptr);
  EXPECT_EQ(dlg.DescriptionText()->text(), "long name");
  EXPECT_TRUE(dlg.ModelText()->toPlainText().contains("R1 a b 1k"));

  std::string name = kLong;
  CBehavior* chosen = nullptr;
  WhenShown([](QDialog& d) { static_cast<CSelectSimModelDlg&>(d).SelectButton()->click(); });
  ASSERT_TRUE(ChooseSimulationModel(name, "", chosen, 0));
  // The caller gets the name as listed, cut to 49 characters, while dbID still identifies the full
  // record.
  EXPECT_EQ(name, kLong.substr(0, 49));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->dbID, 7);
  // The chooser hands the behaviour over, so the caller has to release it.
  chosen->Release();
}

TEST_F(SelectSimModel, ThePreselectedRowIsSelectedAndPreviewed) {
  CSelectSimModelDlg dlg(2, 0);
  ASSERT_NE(dlg.ModelList()->currentItem(), nullptr);
  EXPECT_EQ(dlg.ModelList()->currentItem()->text(), "LM358");
  EXPECT_EQ(dlg.ModelID(), 2);
  EXPECT_EQ(dlg.DescriptionText()->text(), "dual op-amp");
}

TEST_F(SelectSimModel, TheModeGivesTheCaptionAndTheButtons) {
  struct Case {
    int mode;
    const char* caption;
    std::vector<const char*> shown;
  };
  // The strings in the last column are the object names of the buttons, so renaming a button in
  // the dialog breaks these cases. Mode 2 shows none of the five, and the clone button is hidden
  // in every mode listed.
  const Case cases[] = {{1, "Select Model to Edit", {"edit"}},
                        {0, "Select Model", {"edit", "select"}},
                        {3, "Select Model", {"delete"}},
                        {6, "Select Model", {"delete", "edit", "newModel"}},
                        {2, "Select Model", {}}};
  for (const Case& c : cases) {
    CSelectSimModelDlg dlg(-1, c.mode);
    // Shown first, because isVisible() is false for any child of a hidden dialog.
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), c.caption);
    for (QPushButton* b : {dlg.SelectButton(), dlg.EditButton(), dlg.DeleteButton(),
                           dlg.NewModelButton(), dlg.CloneButton()}) {
      const bool shown = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* n) {
                           return b->objectName() == n;
                         }) != c.shown.end();
      EXPECT_EQ(b->isVisible(), shown) << c.mode << " " << b->objectName().toStdString();
    }
    // These three stay disabled even in mode 6, which shows them all.
    for (QPushButton* b : {dlg.EditButton(), dlg.DeleteButton(), dlg.NewModelButton()})
      EXPECT_FALSE(b->isEnabled());
  }
  // Select to edit: a double click closes nothing.
  CSelectSimModelDlg edit(-1, 1);
  edit.show();
  QListWidget* list = edit.ModelList();
  ASSERT_GT(list->count(), 0);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  EXPECT_TRUE(edit.isVisible());
  // Still 0, the result a dialog starts with: the double click has not accepted it.
  EXPECT_EQ(edit.result(), 0);
}

// The part's pins A and K are the names stored for LM324. LM358 has IN and OUT and the other rows
// have no pins, so one entry remains.
TEST_F(SelectSimModel, PinMatchingListsOnlyModelsWhosePinsMatchThePart) {
  CBehavior part;
  for (const char* name : {"A", "K"}) {
    auto* pin = new CBehPin(name);
    part.pins.Add(pin);
  }
  CSelectSimModelDlg dlg(-1, 0);
  dlg.SetPinMatching(&part);
  EXPECT_EQ(Entries(dlg.ModelList()), std::vector<std::string>{"LM324"});
}

TEST_F(SelectSimModel, AModelThatCannotBeRestoredPreviewsEmpty) {
  CSelectSimModelDlg dlg(2, 0);
  ASSERT_EQ(dlg.ModelID(), 2);
  // Deleted after the dialog has filled its list: the entry LM324 is still there to select, but
  // its record is gone.
  Sql("DELETE FROM SimModels WHERE id = 1;");
  for (int k = 0; k < dlg.ModelList()->count(); ++k)
    if (dlg.ModelList()->item(k)->text() == "LM324") dlg.ModelList()->setCurrentRow(k);
  // Drops whatever selecting the entry reported; this test looks only at the state of the dialog.
  Messages().Clear();
  EXPECT_EQ(dlg.ModelID(), -1);
  EXPECT_EQ(dlg.Previewed(), nullptr);
  EXPECT_EQ(dlg.DescriptionText()->text(), "");
  EXPECT_EQ(dlg.ModelText()->toPlainText(), "");
}

TEST_F(SelectSimModel, TheChooserPreselectsByBehaviourOrNameAndHandsOverACopy) {
  CBehavior held;
  held.dbID = 5;
  // A behaviour's dbID goes before the name: 5 is returned although R2K is row 3. Without a
  // behaviour the name decides, and an unknown or empty one gives -1.
  EXPECT_EQ(PreselectedModelID("R2K", &held), 5);
  EXPECT_EQ(PreselectedModelID("R2K", nullptr), 3);
  EXPECT_EQ(PreselectedModelID("nothing", nullptr), -1);
  EXPECT_EQ(PreselectedModelID("", nullptr), -1);

  std::string name = "LM358";
  CBehavior* behavior = nullptr;
  const CBehavior* previewed = nullptr;
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<CSelectSimModelDlg&>(d);
    EXPECT_EQ(dlg.ModelList()->currentItem()->text(), "LM358");
    for (int k = 0; k < dlg.ModelList()->count(); ++k)
      if (dlg.ModelList()->item(k)->text() == "LM324") dlg.ModelList()->setCurrentRow(k);
    // Kept only to compare addresses after the dialog has closed; it must not be dereferenced
    // then.
    previewed = dlg.Previewed();
    dlg.SelectButton()->click();
  });
  ASSERT_TRUE(ChooseSimulationModel(name, "", behavior, 0));
  EXPECT_EQ(name, "LM324");
  ASSERT_NE(behavior, nullptr);
  EXPECT_NE(behavior, previewed);
  EXPECT_EQ(behavior->dbID, 1);
  behavior->Release();

  // Cancelling returns false and leaves both the name and the behaviour pointer as they were.
  WhenShown([](QDialog& d) { static_cast<CSelectSimModelDlg&>(d).CancelButton()->click(); });
  std::string kept = "LM358";
  CBehavior* none = nullptr;
  EXPECT_FALSE(ChooseSimulationModel(kept, "", none, 0));
  EXPECT_EQ(kept, "LM358");
  EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace skemora
