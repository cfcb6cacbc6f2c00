// The parameterised subcircuit definition sheet, its Parameters page, and its run from the
// subcircuit definition selection dialog on a starter copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "ProcessModelFixture.h"
#include "kettrin/ModelTypeSelectDialogs.h"
#include "kettrin/ParamSubTypeSheet.h"
#include "kettrin/SubcktTextPage.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"

namespace {

using kettrin::CParamEditPage;
using kettrin::CParamSubTypeSheet;
using platform::testing::Messages;
using Texts = std::vector<std::string>;

// Works through the definition sheet twice over: alone, on definitions built in memory, and as a
// modal window opened from the selection dialog, with the results read back from the database. The
// in-memory tests cover how the Parameters page moves values between its fields and its parameters
// list, which happens on Accept, on a change of row and on OK. The database tests register a
// handler with WhenShown before they click Edit, because that click returns after the sheet has
// closed. Messages are collected in one shared log, so a test clears it before it expects a new
// exact text.
Texts Lines(const QListWidget& list) {
  Texts out;
  for (int row = 0; row < list.count(); ++row) out.push_back(list.item(row)->text().toStdString());
  return out;
}

// The event is delivered before this returns, so a caller can check the result of the button's
// handler on the next line.
void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Types through key events, as a user would, after emptying the field. An empty text sends no keys
// and so just leaves the field empty.
void Retype(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// The type is a bit code as the sheet stores it, for example 4 for "Real" and 2 for "Integer".
// Members not set here keep their defaults.
std::unique_ptr<skemora::CParmDefn> Param(const char* name, const char* description, std::int32_t type) {
  auto d = std::make_unique<skemora::CParmDefn>();
  d->name = name;
  d->description = description;
  d->type = type;
  return d;
}

class ParamSubSheetTest : public kettrin_test::ProcessModelTest {
 protected:
  // A sheet in mode 1 on a definition of the parameters, shown on its Parameters page.
  std::unique_ptr<CParamSubTypeSheet> Open(std::vector<std::unique_ptr<skemora::CParmDefn>> params) {
    // This local ends with the function while the returned sheet is used further, so the tests
    // rely on the sheet not going back to the pointer after Open returns.
    skemora::CParamSubModelType definition;
    definition.name = "AMP";
    definition.modelID = 12;
    definition.params = std::move(params);
    auto sheet = std::make_unique<CParamSubTypeSheet>(1, "Edit ParamSub Model", nullptr, &definition);
    sheet->show();
    sheet->Tabs()->setCurrentIndex(1);
    return sheet;
  }
};

TEST_F(ParamSubSheetTest, ANewSheetIsEmptyAndRefusesOkWithoutAName) {
  CParamSubTypeSheet sheet(2, "New Parameterized Subcircuit Model Type", nullptr, nullptr);
  sheet.show();
  ASSERT_EQ(sheet.Tabs()->count(), 3);
  EXPECT_EQ(sheet.Tabs()->tabText(0).toStdString(), "Descriptive");
  EXPECT_EQ(sheet.Tabs()->tabText(1).toStdString(), "Parameters");
  EXPECT_EQ(sheet.Tabs()->tabText(2).toStdString(), "Subcircuit Text");
  EXPECT_TRUE(sheet.DescriptivePage()->NameEdit()->text().isEmpty());
  EXPECT_TRUE(sheet.DescriptivePage()->DescriptionEdit()->text().isEmpty());
  EXPECT_EQ(sheet.ParametersPage()->List()->count(), 0);
  EXPECT_TRUE(sheet.TextPage()->TextEdit()->toPlainText().isEmpty());
  EXPECT_EQ(sheet.TextPage()->Hint()->text().toStdString(),
            "Use brackets around parameter names.  E.g., if gain is a parameter, then use {gain} within the "
            "subcircuit.");
  Click(sheet.OkButton());
  EXPECT_EQ(Messages().Texts(), Texts{"name is empty.  can't save"});
  EXPECT_TRUE(sheet.isVisible());
  // Rejected is also the result a QDialog starts with, so together with isVisible() this says that
  // the sheet was not accepted, not that it was closed.
  EXPECT_EQ(sheet.result(), QDialog::Rejected);

  Messages().Clear();
  // Mode 1 needs a definition to edit. With null the constructor reports it, the sheet has no
  // definition and OnApply refuses, without the sheet being shown at all.
  CParamSubTypeSheet none(1, "Edit ParamSub Model", nullptr, nullptr);
  EXPECT_EQ(Messages().Texts(), Texts{"Can't edit a NULL model"});
  EXPECT_EQ(none.Definition(), nullptr);
  EXPECT_FALSE(none.OnApply());
}

TEST_F(ParamSubSheetTest, AcceptOnAnEmptyPageAndNewParameterMakeParameters) {
  auto sheet = Open({});
  CParamEditPage& page = *sheet->ParametersPage();
  Retype(page.NameEdit(), "gain");
  Retype(page.DescriptionEdit(), "the gain");
  // Entry 1 of the box is "Integer", which is why the stored type below is 2 and not the 4 of a
  // fresh parameter.
  page.DataTypeBox()->setCurrentIndex(1);
  // With no parameter in the list there is nothing to overwrite, so Accept makes one from the
  // fields.
  Click(page.Button(CParamEditPage::kAccept));
  ASSERT_EQ(page.parameters.size(), 1u);
  EXPECT_EQ(page.parameters[0]->name, "gain");
  EXPECT_EQ(page.parameters[0]->type, 2);
  EXPECT_EQ(Lines(*page.List()), Texts{"gain\tthe gain"});
  Click(page.Button(CParamEditPage::kNewParameter));
  Click(page.Button(CParamEditPage::kNewParameter));
  // A line is name, tab, description, so an empty description still leaves the tab. Two parameters
  // may both be called "NewParam": New Parameter does not make the name unique.
  EXPECT_EQ(Lines(*page.List()), (Texts{"gain\tthe gain", "NewParam\t", "NewParam\t"}));
  ASSERT_EQ(page.parameters.size(), 3u);
  EXPECT_EQ(page.parameters[2]->defValue, "0");
  EXPECT_EQ(page.parameters[2]->type, 4);
  // The newest parameter becomes the current one and its values fill the fields, ready to be typed
  // over.
  EXPECT_EQ(page.current, 2);
  EXPECT_EQ(page.NameEdit()->text().toStdString(), "NewParam");
}

TEST_F(ParamSubSheetTest, EveryDataTypeRoundTripsAndTheUseBoxesAddTheirBits) {
  // Each entry of the box stands for one bit. The order in the box does not follow the bit values,
  // so an index cannot be turned into a code by shifting.
  struct Case {
    const char* text;
    std::int32_t bit;
  } cases[] = {{"Real", 4},           {"Integer", 2},
               {"Flag (Boolean)", 1}, {"String", 32},
               {"File-Based Table", 8}, {"Single Column Table", 16},
               {"Dual Column Table", 128}, {"Instance", 64}};
  std::vector<std::unique_ptr<skemora::CParmDefn>> params;
  // A second parameter is needed because leaving a row is what stores the fields in the loop
  // below.
  params.push_back(Param("p", "", 4));
  params.push_back(Param("q", "", 2));
  auto sheet = Open(std::move(params));
  CParamEditPage& page = *sheet->ParametersPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    page.List()->setCurrentRow(0);
    page.DataTypeBox()->setCurrentText(c.text);
    // Leaving row 0 writes its fields into parameters[0], and coming back fills the fields from
    // it. For "String" that means 32 is stored and "String" is shown again, so both directions of
    // the mapping are checked.
    page.List()->setCurrentRow(1);
    EXPECT_EQ(page.parameters[0]->type, c.bit);
    page.List()->setCurrentRow(0);
    EXPECT_EQ(page.DataTypeBox()->currentText().toStdString(), c.text);
  }
  page.List()->setCurrentRow(0);
  page.DataTypeBox()->setCurrentText("Real");
  page.InputBox()->setChecked(true);
  page.OutputBox()->setChecked(true);
  Click(page.Button(CParamEditPage::kAccept));
  // The use bits are added to the data type bit: 4 + 8192 + 4096 = 12292. The same choice is also
  // kept in the separate isInput and isOutput members.
  EXPECT_EQ(page.parameters[0]->type, 4 | 0x2000 | 0x1000);
  EXPECT_EQ(page.parameters[0]->isInput, 1);
  EXPECT_EQ(page.parameters[0]->isOutput, 1);
  // Another bit of a stored code is not kept.
  page.parameters[1]->type = 2 | 0x4000;
  // The type was changed behind the page, so row 1 is chosen afresh from row 0 before Accept. The
  // code is put together from the page's own choices, so 0x4002 ends as 2.
  page.List()->setCurrentRow(0);
  page.List()->setCurrentRow(1);
  Click(page.Button(CParamEditPage::kAccept));
  EXPECT_EQ(page.parameters[1]->type, 2);
}

TEST_F(ParamSubSheetTest, NameChecksKeepTheEditedLineAndAcceptWraps) {
  std::vector<std::unique_ptr<skemora::CParmDefn>> params;
  params.push_back(Param("a", "first", 4));
  params.push_back(Param("b", "second", 4));
  auto sheet = Open(std::move(params));
  CParamEditPage& page = *sheet->ParametersPage();
  // The dot makes the name invalid. Accept reports it, leaves parameters[0] as "a" and does not
  // move on.
  Retype(page.NameEdit(), "a.b");
  Click(page.Button(CParamEditPage::kAccept));
  EXPECT_EQ(Messages().Texts(), Texts{"Parameter name can't include period.  Please rename it."});
  EXPECT_EQ(page.List()->currentRow(), 0);
  EXPECT_EQ(page.parameters[0]->name, "a");
  Messages().Clear();
  // A change of row stores the fields too, so it runs the same check, though with a slightly
  // different wording. By then the list has already moved, so both its row and the page's current
  // have to be back at 0 for the typed text to stay with its parameter.
  page.List()->setCurrentRow(1);
  EXPECT_EQ(Messages().Texts(), Texts{"Parameter name can't include period character.  Please rename it."});
  EXPECT_EQ(page.List()->currentRow(), 0);
  EXPECT_EQ(page.current, 0);
  Messages().Clear();
  // The empty name has a message of its own and holds the row in the same way.
  Retype(page.NameEdit(), "");
  page.List()->setCurrentRow(1);
  EXPECT_EQ(Messages().Texts(), Texts{"Can't accept a parameter with an empty name"});
  EXPECT_EQ(page.List()->currentRow(), 0);
  // A valid name lets the same move through, which shows that the refusals above left the page
  // usable.
  Retype(page.NameEdit(), "a");
  page.List()->setCurrentRow(1);
  EXPECT_EQ(page.current, 1);
  Click(page.Button(CParamEditPage::kAccept));
  // Accept goes on to the next parameter, and from the last one, row 1 of two, it starts again at
  // row 0.
  EXPECT_EQ(page.current, 0);
  EXPECT_EQ(page.List()->currentRow(), 0);
  EXPECT_EQ(page.NameEdit()->text().toStdString(), "a");
}

TEST_F(ParamSubSheetTest, OkTakesTheShownParameterAndDeletingTheOnlyOneEmptiesTheList) {
  std::vector<std::unique_ptr<skemora::CParmDefn>> params;
  params.push_back(Param("a", "first", 4));
  auto sheet = Open(std::move(params));
  CParamEditPage& page = *sheet->ParametersPage();
  // Accept is not clicked here, so the description reaches the parameter through OK alone.
  Retype(page.DescriptionEdit(), "typed only");
  Click(sheet->OkButton());
  EXPECT_EQ(sheet->result(), QDialog::Accepted);
  // The page belongs to the sheet, which the unique_ptr keeps alive after it has closed, so the
  // reference can still be read.
  EXPECT_EQ(page.parameters[0]->description, "typed only");

  auto again = Open({});
  CParamEditPage& other = *again->ParametersPage();
  Click(other.Button(CParamEditPage::kNewParameter));
  // The invalid name makes OK refuse as well: the sheet stays open on the Parameters tab, where
  // the name can be corrected.
  Retype(other.NameEdit(), "x.y");
  Click(again->OkButton());
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(again->Tabs()->currentIndex(), 1);
  // The fields still hold "x.y", yet Delete goes through, so a bad name does not block removing
  // its parameter. With none left, current is -1.
  Click(other.Button(CParamEditPage::kDeleteParameter));
  EXPECT_EQ(other.List()->count(), 0);
  EXPECT_TRUE(other.parameters.empty());
  EXPECT_EQ(other.current, -1);
}

class ParamSubEditTest : public kettrin_test::ProcessModelTest {};

TEST_F(ParamSubEditTest, EditStoresTheDefinitionUnderItsOwnId) {
  // The definition starts without parameter rows although its text uses {r}. The test adds them in
  // the sheet.
  ASSERT_EQ(Db(R"(INSERT INTO "Param Sub Defn" (id, name, description, modelText) VALUES (90, 'aaamp', 'old', 'R1 a b {r}');)"),
            "");
  kettrin::CSelectParamSubDefnDlg dlg(*app, "", 1);
  dlg.show();
  // The row was inserted after the editor had started, and it is previewed without a reload or a
  // selection made by the test.
  ASSERT_EQ(dlg.PreviewName()->text().toStdString(), "aaamp");
  bool seen = false;
  // Registered first because the click on Edit does not return until the sheet is closed. The
  // handler fills the sheet and ends it with OK. A failed ASSERT leaves just the lambda, so seen
  // is checked outside to show that the handler got past the cast.
  platform::testing::WhenShown([&](QDialog& shown) {
    auto* sheet = dynamic_cast<CParamSubTypeSheet*>(&shown);
    ASSERT_NE(sheet, nullptr);
    seen = true;
    EXPECT_EQ(sheet->windowTitle().toStdString(), "Edit ParamSub Model");
    Retype(sheet->DescriptivePage()->DescriptionEdit(), "new words");
    sheet->Tabs()->setCurrentIndex(2);
    QPlainTextEdit* text = sheet->TextPage()->TextEdit();
    text->selectAll();
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClicks(text, "R1 a b {r}");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "R2 b c {r2}");
    sheet->Tabs()->setCurrentIndex(1);
    CParamEditPage& page = *sheet->ParametersPage();
    // Each round makes a parameter, replaces the "NewParam" it starts with and stores it with
    // Accept. The names are those in braces in the text typed above.
    for (const char* name : {"r", "r2"}) {
      Click(page.Button(CParamEditPage::kNewParameter));
      Retype(page.NameEdit(), name);
      Click(page.Button(CParamEditPage::kAccept));
    }
    Click(sheet->OkButton());
  });
  Click(dlg.Button(kettrin::CModelTypeSelectDlg::kEdit));
  EXPECT_TRUE(seen);
  // The name is stored in upper case, "aaamp" as "AAAMP", while the id stays 90, so the row is
  // replaced and not added again.
  EXPECT_EQ(Db(R"(SELECT id, name, description FROM "Param Sub Defn" WHERE id = 90;)"), "90|AAAMP|new words\n");
  // Compared as hex so that the line break shows byte by byte: one line feed between the two lines
  // and nothing after the last.
  EXPECT_EQ(Db(R"(SELECT hex(modelText) FROM "Param Sub Defn" WHERE id = 90;)"),
            Db("SELECT hex('R1 a b {r}' || char(10) || 'R2 b c {r2}');"));
  EXPECT_EQ(Db(R"(SELECT Name FROM ParamDefn WHERE "Model ID" = 90 AND "Model Type" = 'ParamSub' ORDER BY arrayIndex, ID;)"),
            "r\nr2\n");
  // The types held in memory must follow the database, so the edited definition is found there
  // under its upper-case name.
  EXPECT_NE(kettrin::KettrinContext::Get().modelTypes.FindParamSubByName("AAAMP"), nullptr);
}

TEST_F(ParamSubEditTest, TheStarterDefinitionsAreListedAndAnEditedDescriptionIsStored) {
  kettrin::CSelectParamSubDefnDlg dlg(*app, "", 1);
  dlg.show();
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Select ParamSub Model To Edit");
  const auto found = dlg.List()->findItems("resistor_real", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  dlg.List()->setCurrentItem(found.front());
  EXPECT_EQ(dlg.PreviewDescription()->toPlainText().toStdString(),
            "Resistor with lead inductance and body capacitance");
  // Parameters and text are read before the edit, as the comparison after it needs their old
  // state. The text is taken as hex so that line ends count too.
  const std::string params = Db(R"(SELECT Name, Type FROM ParamDefn WHERE "Model Type" = 'ParamSub' AND "Model ID" = 1 ORDER BY arrayIndex;)");
  const std::string text = Db(R"(SELECT hex(modelText) FROM "Param Sub Defn" WHERE id = 1;)");
  platform::testing::WhenShown([&](QDialog& shown) {
    // The reference form of dynamic_cast throws if another kind of dialog is shown, so the sheet
    // needs no null check.
    auto& sheet = dynamic_cast<CParamSubTypeSheet&>(shown);
    Retype(sheet.DescriptivePage()->DescriptionEdit(), "Resistor, edited");
    Click(sheet.OkButton());
  });
  Click(dlg.Button(kettrin::CModelTypeSelectDlg::kEdit));
  EXPECT_EQ(Db(R"(SELECT id, name, description FROM "Param Sub Defn" WHERE id = 1;)"), "1|RESISTOR_REAL|Resistor, edited\n");
  // The untouched text and parameters are stored as they were.
  EXPECT_EQ(Db(R"(SELECT hex(modelText) FROM "Param Sub Defn" WHERE id = 1;)"), text);
  EXPECT_EQ(Db(R"(SELECT Name, Type FROM ParamDefn WHERE "Model Type" = 'ParamSub' AND "Model ID" = 1 ORDER BY arrayIndex;)"), params);
  // The schematic control's own restore reads the new description.
  skemora::CParamSubModelType restored;
  // The name was stored as RESISTOR_REAL, and asking for it in lower case still finds the row, so
  // this lookup does not depend on case.
  ASSERT_EQ(restored.RestoreDB(std::string_view("resistor_real")), 1);
  EXPECT_EQ(restored.description, "Resistor, edited");
}

TEST_F(ParamSubEditTest, DeleteRefusesADefinitionInUseAndOtherwiseDeletesItsOwnRows) {
  // The quote in o'neill, doubled for SQL, checks that the dialog's own statements cope with it.
  // Both parameter rows carry model ID 91 and differ in "Model Type", so a delete by ID alone
  // would take the Process row too.
  ASSERT_EQ(Db(R"(INSERT INTO "Param Sub Defn" (id, name, description) VALUES (91, 'o''neill', 'quoted');
INSERT INTO ParamDefn ("Model ID", "Model Type", Name, Type, arrayIndex) VALUES
  (91, 'ParamSub', 'G', 4, 0), (91, 'Process', 'KEEP', 4, 0);)"),
            "");
  // Brings the new definition into the types held in memory. Without it the final check that
  // FindParamSubByName returns null could pass without anything having been removed.
  app->LoadParamSubModelTypes();
  kettrin::CSelectParamSubDefnDlg dlg(*app, "", 3);
  dlg.show();
  auto remove = [&](const char* name) {
    const auto found = dlg.List()->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    dlg.List()->setCurrentItem(found.front());
    Click(dlg.Button(kettrin::CModelTypeSelectDlg::kDelete));
  };
  // The dump is the whole database as text, so an equal dump later shows that a refused or
  // declined delete wrote nothing.
  const std::string before = Db(".dump");
  // Simulation models refer to this definition, so it is refused outright, without the question
  // whether to delete.
  remove("resistor_real");
  EXPECT_EQ(Messages().Texts(), Texts{"Can't delete parameterized subcircuit model definition resistor_real.  "
                                      "Referenced by simulation models."});
  EXPECT_EQ(Db(".dump"), before);
  Messages().Clear();
  // The answer is queued before the click because the question is asked and answered inside it.
  Messages().Script({platform::Answer::No});
  remove("o'neill");
  EXPECT_EQ(Db(".dump"), before);
  Messages().Clear();
  Messages().Script({platform::Answer::Yes});
  remove("o'neill");
  EXPECT_EQ(Messages().Texts(), Texts{"Delete parameterized subcircuit model definition.  Are you sure?"});
  EXPECT_EQ(Db(R"(SELECT count(*) FROM "Param Sub Defn" WHERE id = 91;)"), "0\n");
  // The ParamSub row 'G' went with its definition, and the Process row with the same model ID
  // stayed.
  EXPECT_EQ(Db(R"(SELECT "Model Type", Name FROM ParamDefn WHERE "Model ID" = 91;)"), "Process|KEEP\n");
  EXPECT_EQ(kettrin::KettrinContext::Get().modelTypes.FindParamSubByName("o'neill"), nullptr);
  Messages().Clear();
  // The definition is already gone, so deleting by its ID reports an error naming that ID.
  dlg.DeleteByID(91);
  EXPECT_EQ(Messages().Texts(), Texts{"Error in Deleting parameterized subcircuit model definition with ID=91"});
}

}  // namespace
