// The parameterised subcircuit model sheet in the library editor started on a starter copy with
// two definitions of the test's own ("attn", "filt"), driven with QTest offscreen: a new sheet,
// the definition chosen and changed, Apply and OK without a name, Set Model Pins, an edited
// model of an unlisted definition, and OK with the caller's store read back with sqlite3.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ParamSubSheet.h"
#include "kettrin/SimModelSelectDialog.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"

namespace {

using kettrin::CParamSubGeneralPage;
using kettrin::CParamSubSheet;
using platform::testing::Messages;
using platform::testing::WhenShown;
using Texts = std::vector<std::string>;

// Copies the rows in display order, so one comparison covers their number, order and text.
// Parameter rows read keyword, description and value with tabs between, as in "ra\tseries
// resistance\t2k".
Texts Lines(const QListWidget& list) {
  Texts out;
  for (int row = 0; row < list.count(); ++row) out.push_back(list.item(row)->text().toStdString());
  return out;
}

// Most tests build a CParamSubSheet directly, fill it through the static helpers and look at
// WorkingModel(), the model the sheet edits. OK accepts the sheet but leaves writing the model to
// the caller, so the tests that read the database back call StoreDBGuarded themselves, except
// where the select dialog is the caller.
class ParamSubModelSheetTest : public kettrin_test::KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::KettrinContext::Get().showNotes = false;
    // Two definitions: "attn" with one input, "filt" with two; 0x2004 a settable real.
    ASSERT_EQ(Db(R"(INSERT INTO "Param Sub Defn" (id, name, description, modelText) VALUES
                   (80, 'attn', 'attenuator', '.subckt attn in out' || char(13,10) || 'R1 in out {ra}' || char(13,10) || '.ends' || char(13,10)),
                   (81, 'filt', 'filter', '.subckt filt a b c' || char(13,10) || 'R1 a b {rf}' || char(13,10) || 'C1 b c {cf}' || char(13,10) || '.ends' || char(13,10));
                 INSERT INTO ParamDefn ("Model ID", "default value", Description, "Model Type", Name, units, Type, arrayIndex, isInput) VALUES
                   (80, '1k', 'series resistance', 'ParamSub', 'ra', 'Ohm', 8196, 0, 1),
                   (81, '10k', 'filter resistance', 'ParamSub', 'rf', 'Ohm', 8196, 0, 1),
                   (81, '1n', 'filter capacitance', 'ParamSub', 'cf', 'F', 8196, 1, 1);)"),
              "");
    Messages().Clear();
  }
  // A widget gets keyboard focus only while its window is active, so the helpers that type need
  // this wait to have succeeded.
  void Show(CParamSubSheet& sheet) {
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  }
  // Dereferences the cast unchecked, so the kModelType control has to exist and be a combo box.
  static QComboBox& TypeBox(CParamSubSheet& sheet) {
    return *qobject_cast<QComboBox*>(sheet.General()->Control(CParamSubGeneralPage::kModelType));
  }
  // The entry chosen from the list as a user does.
  static void Choose(CParamSubSheet& sheet, const QString& text) {
    QComboBox& box = TypeBox(sheet);
    const int at = box.findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    box.setCurrentIndex(at);
    // Emitted by hand because setCurrentIndex leaves activated out. For the entry already selected
    // it emits no currentIndexChanged either, so this line is what lets a test choose the same
    // type a second time.
    emit box.activated(at);
  }
  // Takes a line edit or an editable combo box, such as the category; a combo box that is not
  // editable has no lineEdit(). The old text is selected first, so the new text replaces it. For
  // other widgets, and for null, nothing is typed.
  static void Type(QWidget* edit, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
      line->setFocus();
      line->selectAll();
      QTest::keyClicks(line, text);
    } else if (auto* box = qobject_cast<QComboBox*>(edit)) {
      box->setFocus();
      box->lineEdit()->selectAll();
      QTest::keyClicks(box->lineEdit(), text);
    }
  }
  static QListWidget& ParamList(CParamSubSheet& sheet) {
    return *sheet.Parameters()->findChild<QListWidget*>("1000");
  }
  // The value of the selected parameter typed and accepted on the Parameters page.
  static void EnterValue(CParamSubSheet& sheet, const QString& text) {
    // Leaves the Parameters page in front, so a test that needs the General page afterwards has to
    // switch back. The value goes to the row selected at the time: on a fresh sheet that is the
    // first parameter, and for another one the caller selects the row first.
    sheet.Tabs()->setCurrentIndex(1);
    auto* edit = sheet.Parameters()->findChild<QLineEdit*>("1012");
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Typing alone does not finish the entry; the button with the object name "1" accepts it.
    QTest::mouseClick(sheet.Parameters()->findChild<QPushButton*>("1"), Qt::LeftButton);
  }
  std::string Db(const std::string& sql) { return kettrin_test::Sqlite(database, sql); }
  // Joins the reported messages for the failure text, so a refused Apply, OK or store shows its
  // reason in the test output.
  static std::string Shown() {
    std::string all;
    for (const std::string& text : Messages().Texts()) all += text + "\n";
    return all;
  }
};

TEST_F(ParamSubModelSheetTest, ANewSheetIsEmptyWithNoTypeAndChoosingOneFillsTheParameters) {
  // The last argument is the model to edit, null here because a new sheet starts without one.
  CParamSubSheet sheet(*app, CParamSubSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  ASSERT_EQ(sheet.Tabs()->count(), 2);
  EXPECT_EQ(sheet.Tabs()->tabText(0), "General");
  EXPECT_EQ(sheet.Tabs()->tabText(1), "Parameters");
  EXPECT_EQ(qobject_cast<QLineEdit*>(sheet.General()->Control(CParamSubGeneralPage::kName))->text(), "");
  // Index -1 is Qt's value for no entry chosen, so the list is filled but no definition is
  // preselected.
  EXPECT_EQ(TypeBox(sheet).currentIndex(), -1);
  EXPECT_GE(TypeBox(sheet).findText("attn"), 0);
  EXPECT_GE(TypeBox(sheet).findText("filt"), 0);
  QWidget* check = sheet.General()->Control(CParamSubGeneralPage::kCheckModels);
  ASSERT_NE(check, nullptr);
  // isVisible is false for every child of a hidden window, so this check means something only
  // because Show came first.
  EXPECT_FALSE(check->isVisible());
  EXPECT_FALSE(check->isEnabled());
  EXPECT_FALSE(sheet.ApplyButton()->isEnabled());

  Choose(sheet, "attn");
  ASSERT_NE(sheet.WorkingModel(), nullptr);
  ASSERT_NE(sheet.WorkingModel()->GetDefinition(), nullptr);
  EXPECT_EQ(sheet.WorkingModel()->GetDefinition()->name, "attn");
  // The same 57 ends up in the "Internal Type" column once a model of this kind is stored.
  EXPECT_EQ(sheet.WorkingModel()->deviceType, 57);
  // The definition's default "1k" is not shown as a value; an x marks that none has been given.
  EXPECT_EQ(Lines(ParamList(sheet)), Texts{"ra\tseries resistance\tx"});
  EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
  EXPECT_TRUE(sheet.General()->Modified());
}

TEST_F(ParamSubModelSheetTest, TheSameTypeChangesNothingAndAnotherDiscardsTheValues) {
  CParamSubSheet sheet(*app, CParamSubSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  Type(sheet.General()->Control(CParamSubGeneralPage::kName), "zatt");
  Choose(sheet, "attn");
  EnterValue(sheet, "2k");
  EXPECT_EQ(Lines(ParamList(sheet)), Texts{"ra\tseries resistance\t2k"});
  sheet.Tabs()->setCurrentIndex(0);
  // Applying first turns the button off and clears the modified state, so whatever the next
  // choices switch on is due to them.
  QTest::mouseClick(sheet.ApplyButton(), Qt::LeftButton);
  ASSERT_TRUE(Messages().messages.empty()) << Shown();
  ASSERT_FALSE(sheet.ApplyButton()->isEnabled());
  // Kept as a pointer to show that choosing the same type does not even replace the working model,
  // and so keeps its 2k.
  const skemora::CParamSubBehavior* before = sheet.WorkingModel();

  Choose(sheet, "attn");
  EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
  EXPECT_FALSE(sheet.General()->Modified());
  EXPECT_EQ(sheet.WorkingModel(), before);
  EXPECT_EQ(sheet.WorkingModel()->GetParamText("ra"), "2k");

  Choose(sheet, "filt");
  ASSERT_NE(sheet.WorkingModel(), nullptr);
  EXPECT_EQ(sheet.WorkingModel()->GetDefinition()->name, "filt");
  // With the new definition the old parameter is gone, and its 2k with it. The three pins are the
  // nodes a, b and c of ".subckt filt a b c".
  EXPECT_EQ(sheet.WorkingModel()->FindParamDefn("ra"), nullptr);
  EXPECT_EQ(sheet.WorkingModel()->GetPinCount(), 3);
  EXPECT_EQ(sheet.Parameters()->EditMode(), kettrin::CParamSubParamEditPage::kNewMode);
  sheet.Tabs()->setCurrentIndex(1);
  EXPECT_EQ(Lines(ParamList(sheet)),
            (Texts{"rf\tfilter resistance\tx", "cf\tfilter capacitance\tx"}));
  EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
}

TEST_F(ParamSubModelSheetTest, ApplyTakesWhatTheGeneralPageShows) {
  CParamSubSheet sheet(*app, CParamSubSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  Choose(sheet, "attn");
  // The name and keywords are typed after the type was chosen, so they reach the model only if
  // Apply reads the page's fields when it is clicked.
  Type(sheet.General()->Control(CParamSubGeneralPage::kName), "zap2");
  Type(sheet.General()->Control(CParamSubGeneralPage::kKeywords), "kw");
  ASSERT_TRUE(sheet.ApplyButton()->isEnabled());
  QTest::mouseClick(sheet.ApplyButton(), Qt::LeftButton);
  EXPECT_TRUE(Messages().messages.empty()) << Shown();
  // The name field ends up in the model's title member.
  EXPECT_EQ(sheet.WorkingModel()->title, "zap2");
  EXPECT_EQ(sheet.WorkingModel()->keywords, "kw");
  EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
}

TEST_F(ParamSubModelSheetTest, ApplyAndOkRefuseAnEmptyNameAndAModelOfNoType) {
  CParamSubSheet sheet(*app, CParamSubSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  // Any edit enables Apply, so the keyword makes the button clickable while the name is still
  // empty.
  Type(sheet.General()->Control(CParamSubGeneralPage::kKeywords), "k");
  ASSERT_TRUE(sheet.ApplyButton()->isEnabled());
  QTest::mouseClick(sheet.ApplyButton(), Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), Texts{"name is empty.  can't save"});
  // The refusal comes before anything is copied: the page shows "k" while the working model still
  // has no keywords.
  EXPECT_EQ(sheet.WorkingModel()->keywords, "");
  Messages().Clear();
  sheet.OnOK();
  EXPECT_EQ(Messages().Texts(), Texts{"name is empty.  can't save"});
  EXPECT_TRUE(sheet.isVisible());
  Messages().Clear();
  // A named model of no definition would be stored as nothing.
  Type(sheet.General()->Control(CParamSubGeneralPage::kName), "znone");
  // With a name present the check of the type is reached. The name is tested first, which is why
  // the two refusals above did not mention the type.
  sheet.OnOK();
  EXPECT_EQ(Messages().Texts(), Texts{"Choose a model type before saving the model."});
  EXPECT_TRUE(sheet.isVisible());
  // Rejected is also the result of a dialog nobody has closed, so together with isVisible it shows
  // that OK did not accept the sheet.
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
}

TEST_F(ParamSubModelSheetTest, SetModelPinsAlwaysOpensTheActiveFlagDialog) {
  CParamSubSheet sheet(*app, CParamSubSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  Choose(sheet, "filt");
  Texts titles;
  // The handler is set before the click because a modal dialog keeps the click from returning
  // until it is closed. Accepting it untouched has to leave the pins as they were.
  WhenShown([&titles](QDialog& dialog) {
    titles.push_back(dialog.windowTitle().toStdString());
    dialog.accept();
  });
  QTest::mouseClick(static_cast<QPushButton*>(sheet.General()->Control(CParamSubGeneralPage::kSetModelPins)),
                    Qt::LeftButton);
  EXPECT_EQ(titles, Texts{"Set the active flag for simulation model pins"});
  EXPECT_EQ(sheet.WorkingModel()->GetPinCount(), 3);
}

TEST_F(ParamSubModelSheetTest, SelectSimulationModelEditsAParameterisedModelInThisSheet) {
  kettrin::InstallModelEditorCommands(*app);
  {
    // The inner block destroys this sheet before the select dialog opens, so the model edited
    // later can come only from the database.
    CParamSubSheet sheet(*app, CParamSubSheet::kNew, "Edit Model", nullptr, 0, nullptr);
    Show(sheet);
    Type(sheet.General()->Control(CParamSubGeneralPage::kName), "zsel");
    Choose(sheet, "attn");
    sheet.OnOK();
    ASSERT_EQ(sheet.result(), QDialog::Accepted) << Shown();
    // Mode 2 is used where the model has no row yet; the test that stores an edited model passes
    // 1.
    std::int16_t mode = 2;
    ASSERT_TRUE(sheet.WorkingModel()->StoreDBGuarded(mode)) << Shown();
  }
  kettrin::CSelectSimModelDlg dialog(*app, -1, 1);
  dialog.show();
  dialog.NameFilter()->setText("zsel");
  QTest::mouseClick(dialog.ApplyFilterButton(), Qt::LeftButton);
  const auto found = dialog.ModelList()->findItems("zsel", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  dialog.ModelList()->setCurrentItem(found.front());
  std::string type;
  WhenShown([&type](QDialog& opened) {
    auto* sheet = dynamic_cast<CParamSubSheet*>(&opened);
    ASSERT_NE(sheet, nullptr);
    // Read inside the handler, because the sheet is no longer there once the click on Edit
    // returns.
    type = TypeBox(*sheet).currentText().toStdString();
    EnterValue(*sheet, "5k");
    QTest::mouseClick(sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(dialog.EditButton(), Qt::LeftButton);
  EXPECT_EQ(type, "attn");
  // Still one row: the select dialog stored the edit into the existing model, without a store call
  // from the test.
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = 'zsel';"), "1\n");
  EXPECT_EQ(Db("SELECT stringVal FROM ParamValues2 WHERE modelClass = 10 AND arrayIndex = 0 AND ownerID = "
               "(SELECT gutsID FROM SimModels WHERE Name = 'zsel');"),
            "5k\n");
}

TEST_F(ParamSubModelSheetTest, CreateSymbolNeedsANameAndStoresABoxOfTheDefinitionsPins) {
  CParamSubSheet sheet(*app, CParamSubSheet::kNew, "Edit Model", nullptr, 0, nullptr);
  Show(sheet);
  Choose(sheet, "filt");
  auto* create = static_cast<QPushButton*>(sheet.General()->Control(CParamSubGeneralPage::kCreateSymbol));
  // The first click has no name to give the symbol, so it has to end in the message without
  // opening the pin dialog.
  QTest::mouseClick(create, Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), Texts{"You must name the model before creating a symbol for it."});
  Messages().Clear();
  Type(sheet.General()->Control(CParamSubGeneralPage::kName), "zfbox");
  Texts titles;
  WhenShown([&titles](QDialog& dialog) {
    titles.push_back(dialog.windowTitle().toStdString());
    dialog.accept();
  });
  // The button writes the symbol itself: the sheet is never accepted here, and the symbol takes
  // the model's name.
  QTest::mouseClick(create, Qt::LeftButton);
  EXPECT_EQ(titles, Texts{"Specify Pin Names for Symbol Creation"});
  EXPECT_TRUE(Messages().messages.empty()) << Shown();
  // One symbol pin for each node of the definition's ".subckt" line.
  EXPECT_EQ(Db("SELECT count(*) FROM Sym_Pins WHERE symbolID = "
               "(SELECT id FROM Symbols WHERE \"symbol name\" = 'zfbox');"),
            "3\n");
}

TEST_F(ParamSubModelSheetTest, AnEditedModelOfAnUnlistedTypeShowsNoSelection) {
  // Declared before the sheet, so it is destroyed after it and the pointer passed in stays valid
  // for the sheet's whole life.
  skemora::CParamSubBehavior model;
  auto* definition = new skemora::CParamSubModelType;
  definition->name = "gone";
  model.SetDefinition(definition);
  model.title = "zgone";
  CParamSubSheet sheet(*app, CParamSubSheet::kEdit, "Edit Model", nullptr, 0, &model);
  Show(sheet);
  EXPECT_EQ(qobject_cast<QLineEdit*>(sheet.General()->Control(CParamSubGeneralPage::kName))->text(), "zgone");
  // No definition row is called "gone", so there is no entry to select, yet the sheet still opens
  // and shows the model's name.
  EXPECT_EQ(TypeBox(sheet).currentIndex(), -1);
  // The sheet edits an object of its own, so the caller's model is not the one its fields change.
  EXPECT_NE(sheet.WorkingModel(), &model);
}

TEST_F(ParamSubModelSheetTest, EditingNoModelIsRefusedWithoutOpening) {
  CParamSubSheet sheet(*app, CParamSubSheet::kEdit, "Edit Model", nullptr, 0, nullptr);
  // No handler is set for a dialog, so exec has to return by itself; a sheet that opened would
  // wait for input.
  EXPECT_EQ(sheet.exec(), QDialog::Rejected);
  EXPECT_EQ(Messages().Texts(), Texts{"Can't edit a NULL model"});
}

TEST_F(ParamSubModelSheetTest, OkAndTheCallersStoreWriteTheModelWithItsValuesAndAnEditUpdatesThem) {
  {
    CParamSubSheet sheet(*app, CParamSubSheet::kNew, "Edit Model", nullptr, 0, nullptr);
    Show(sheet);
    Type(sheet.General()->Control(CParamSubGeneralPage::kName), "zfilt");
    Type(sheet.General()->Control(CParamSubGeneralPage::kCategory), "Imported");
    Choose(sheet, "filt");
    // No row is selected beforehand, so 22k goes to the first parameter, rf, at arrayIndex 0.
    EnterValue(sheet, "22k");
    QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_EQ(sheet.result(), QDialog::Accepted) << Shown();
    // The caller owns the object LibraryCopy returns, hence the unique_ptr. The copy is what gets
    // stored, not the sheet's working model.
    std::unique_ptr<skemora::CBehavior> copy(kettrin::LibraryCopy(*sheet.WorkingModel()));
    std::int16_t mode = 2;
    ASSERT_TRUE(copy->StoreDBGuarded(mode)) << Shown();
  }
  EXPECT_EQ(Db("SELECT \"Internal Type\" FROM SimModels WHERE Name = 'zfilt';"), "57\n");
  // The category typed by hand was added and the model filed under it.
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels s JOIN categories c ON s.CategoryID = c.id "
               "WHERE s.Name = 'zfilt' AND c.name = 'Imported';"),
            "1\n");
  // Checks the link in both directions: parentID leads from the parameter record to the model, and
  // gutsID from the model back to the record.
  EXPECT_EQ(Db("SELECT p.\"Model Type\" FROM ParamSubModels p JOIN SimModels s ON p.parentID = s.id "
               "AND s.gutsID = p.id WHERE s.Name = 'zfilt';"),
            "filt\n");
  // Kept in a variable because it is run twice, after the first store and after the edit, to
  // compare the same rows.
  const std::string values =
      "SELECT arrayIndex || '|' || stringVal || '|' || bGiven FROM ParamValues2 WHERE modelClass = 10 AND "
      "ownerID = (SELECT gutsID FROM SimModels WHERE Name = 'zfilt') ORDER BY arrayIndex;";
  // Only given values are stored; the other takes its default.
  EXPECT_EQ(Db(values), "0|22k|1\n");
  EXPECT_EQ(Db("SELECT count(*) FROM Pins WHERE parentID = (SELECT id FROM SimModels WHERE Name = 'zfilt');"),
            "3\n");

  // The stored model edited: its values come back and the store updates the same rows.
  std::unique_ptr<skemora::CBehavior> stored(app->RestoreSimModelByName("zfilt", true));
  ASSERT_NE(stored, nullptr);
  CParamSubSheet sheet(*app, CParamSubSheet::kEdit, "Edit Model", nullptr, 0, stored.get());
  Show(sheet);
  EXPECT_EQ(TypeBox(sheet).currentText(), "filt");
  sheet.Tabs()->setCurrentIndex(1);
  // rf returns with its stored 22k, while cf, which has no row, is listed as not given.
  EXPECT_EQ(Lines(ParamList(sheet)),
            (Texts{"rf\tfilter resistance\t22k", "cf\tfilter capacitance\tx"}));
  // Row 1 is cf. Without this selection the value would go to whichever row was current.
  ParamList(sheet).setCurrentRow(1);
  EnterValue(sheet, "2n");
  QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  ASSERT_EQ(sheet.result(), QDialog::Accepted) << Shown();
  std::unique_ptr<skemora::CBehavior> copy(kettrin::LibraryCopy(*sheet.WorkingModel()));
  // Mode 1 updates the model already stored, so the count below stays at one while the values grow
  // from "0|22k|1" to that row plus "1|2n|1".
  std::int16_t mode = 1;
  ASSERT_TRUE(copy->StoreDBGuarded(mode)) << Shown();
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = 'zfilt';"), "1\n");
  EXPECT_EQ(Db(values), "0|22k|1\n1|2n|1\n");
}

TEST_F(ParamSubModelSheetTest, AnEmptyCategoryAddsNoCategoryRowAndFilesTheModelUnderNone) {
  const std::string categories = "SELECT count(*) FROM categories;";
  // Taken before the sheet is used, to be compared after the store.
  const std::string before = Db(categories);
  {
    CParamSubSheet sheet(*app, CParamSubSheet::kNew, "Edit Model", nullptr, 0, nullptr);
    Show(sheet);
    Type(sheet.General()->Control(CParamSubGeneralPage::kName), "zbare");
    Choose(sheet, "attn");
    auto* category = qobject_cast<QComboBox*>(sheet.General()->Control(CParamSubGeneralPage::kCategory));
    // Makes sure the sheet offers no category of its own, or the test would not be about an empty
    // one.
    ASSERT_EQ(category->currentText(), "");
    QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_EQ(sheet.result(), QDialog::Accepted) << Shown();
    // -1 stands for no category, both in the model after OK and in the CategoryID column after the
    // store.
    EXPECT_EQ(sheet.WorkingModel()->categoryID, -1);
    std::unique_ptr<skemora::CBehavior> copy(kettrin::LibraryCopy(*sheet.WorkingModel()));
    std::int16_t mode = 2;
    ASSERT_TRUE(copy->StoreDBGuarded(mode)) << Shown();
  }
  EXPECT_EQ(Db(categories), before);
  // The unchanged count alone would not tell whether a nameless category was there already, so
  // this looks for one directly.
  EXPECT_EQ(Db("SELECT count(*) FROM categories WHERE name = '' OR name IS NULL;"), "0\n");
  EXPECT_EQ(Db("SELECT CategoryID FROM SimModels WHERE Name = 'zbare';"), "-1\n");
}

}  // namespace
