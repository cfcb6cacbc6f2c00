// The process model type and parameterised subcircuit definition selection dialogs and the
// process model type dialog, in the library editor started on a starter copy with the
// fixture's own types.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "ProcessModelFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelTypeSelectDialogs.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModelType.h"

namespace {

using kettrin::CEditProcessModelTypeDlg;
using kettrin::CModelTypeSelectDlg;
using kettrin::CSelectParamSubDefnDlg;
using kettrin::CSelectProcessModelTypeDlg;
using platform::testing::Messages;
using Texts = std::vector<std::string>;

// Returns the texts in the order of the rows, so a comparison covers the sorting as well as the
// content.
Texts Listed(const QListWidget& list) {
  Texts out;
  for (int row = 0; row < list.count(); ++row) out.push_back(list.item(row)->text().toStdString());
  return out;
}

// A type lives both in the database and in the list held in memory by the context. Dump reads the
// first and Registered the second, and a change through a dialog has to reach both.
class ModelTypeSelectTest : public kettrin_test::ProcessModelTest {
 protected:
  // A text dump of the whole database: if two dumps are equal, nothing was written in between, in
  // whatever table.
  std::string Dump() { return Db(".dump"); }
  bool Registered(const std::string& name) { return kettrin::KettrinContext::Get().modelTypes.HasName(name); }
};

TEST_F(ModelTypeSelectTest, TitleAndButtonsFollowTheModeAndNothingButCloseEndsIt) {
  // The mode decides which buttons are visible, and both kinds of dialog must agree on it. Modes 0
  // and 9 offer the same pair, and 5 leaves Close alone.
  struct Case {
    int mode;
    Texts shown;
  } cases[] = {{0, {"Edit...", "Select"}}, {1, {"Edit..."}}, {3, {"Delete"}},
               {6, {"Delete", "Edit...", "New..."}}, {9, {"Edit...", "Select"}}, {5, {}}};
  for (const Case& c : cases) {
    CSelectProcessModelTypeDlg process(*app, "", c.mode);
    CSelectParamSubDefnDlg sub(*app, "", c.mode);
    // The casts bring the two dialogs to their common base, as the loop needs elements of one
    // type.
    for (CModelTypeSelectDlg* dlg : {static_cast<CModelTypeSelectDlg*>(&process), static_cast<CModelTypeSelectDlg*>(&sub)}) {
      SCOPED_TRACE(std::to_string(c.mode) + " " + dlg->windowTitle().toStdString());
      dlg->show();
      Texts shown;
      for (int id : {CModelTypeSelectDlg::kDelete, CModelTypeSelectDlg::kEdit, CModelTypeSelectDlg::kNew,
                     CModelTypeSelectDlg::kSelect})
        if (dlg->Button(id)->isVisible()) shown.push_back(dlg->Button(id)->text().toStdString());
      // The buttons are collected by id, so the texts are sorted to match the alphabetical lists
      // in the table.
      std::sort(shown.begin(), shown.end());
      EXPECT_EQ(shown, c.shown);
      EXPECT_TRUE(dlg->Button(CModelTypeSelectDlg::kClose)->isVisible());
    }
    EXPECT_EQ(process.windowTitle().toStdString(),
              c.mode == 1 ? "Select Process Model Type To Edit" : "Select Process Model Type");
    EXPECT_EQ(sub.windowTitle().toStdString(), c.mode == 1 ? "Select ParamSub Model To Edit" : "Select ParamSub Model");
  }

  const std::string before = Dump();
  CSelectProcessModelTypeDlg dlg(*app, "", 1);
  dlg.show();
  QApplication::setActiveWindow(&dlg);
  // Enter is pressed both in the list and on the dialog itself, since a default button could react
  // to either.
  QTest::keyClick(dlg.List(), Qt::Key_Return);
  QTest::keyClick(&dlg, Qt::Key_Enter);
  EXPECT_TRUE(dlg.isVisible());
  CSelectProcessModelTypeDlg six(*app, "", 6);
  six.show();
  // New and Select must leave their dialogs open and the database as it was. The dump further down
  // covers both clicks and the Enter keys before them.
  QTest::mouseClick(six.Button(CModelTypeSelectDlg::kNew), Qt::LeftButton);
  CSelectProcessModelTypeDlg zero(*app, "", 0);
  zero.show();
  QTest::mouseClick(zero.Button(CModelTypeSelectDlg::kSelect), Qt::LeftButton);
  EXPECT_TRUE(six.isVisible());
  EXPECT_TRUE(zero.isVisible());
  EXPECT_EQ(Dump(), before);
  QTest::mouseClick(zero.Button(CModelTypeSelectDlg::kClose), Qt::LeftButton);
  // Close is the way out, and it gives Rejected even in a mode that has a Select button.
  EXPECT_EQ(zero.result(), QDialog::Rejected);
  EXPECT_FALSE(zero.isVisible());
}

TEST_F(ModelTypeSelectTest, OpensOnTheFirstEntryPreviewedWhateverNameItWasGiven) {
  // The rows are changed before the dialog is made, because it reads the table when it is
  // constructed. Db returns an empty text when the statements ran without output.
  ASSERT_EQ(Db(R"(DELETE FROM "Spice model defn" WHERE id IN (5, 6);
INSERT INTO "Spice model defn" (id, name, modelID, description) VALUES (9, 'NPNX', 41, 'extra npn');
UPDATE "Spice model defn" SET description = 'bipolar junction' WHERE id = 3;)"),
            "");
  CSelectProcessModelTypeDlg dlg(*app, "NPNX", 0);
  EXPECT_EQ(Listed(*dlg.List()), (Texts{"BJT", "DIODE", "NPNX"}));
  EXPECT_EQ(dlg.List()->currentRow(), 0);
  EXPECT_EQ(dlg.PreviewName()->text().toStdString(), "BJT");
  EXPECT_EQ(dlg.PreviewDescription()->toPlainText().toStdString(), "bipolar junction");
  // The entry under preview is also held as an object, and that object has to match the selected
  // line.
  ASSERT_NE(dlg.Held(), nullptr);
  EXPECT_EQ(dlg.Held()->name, "BJT");
  dlg.List()->setCurrentRow(2);
  EXPECT_EQ(dlg.PreviewName()->text().toStdString(), "NPNX");
  EXPECT_EQ(dlg.PreviewDescription()->toPlainText().toStdString(), "extra npn");
}

TEST_F(ModelTypeSelectTest, AnEmptyTableGivesAnEmptyListAndPreviewAndEditDoesNothing) {
  ASSERT_EQ(Db(R"(DELETE FROM "Param Sub Defn";)"), "");
  CSelectParamSubDefnDlg dlg(*app, "anything", 1);
  int edits = 0;
  // The hook stands in for the editor and counts its calls. With no entry there is nothing to hand
  // it, so the count must stay 0.
  dlg.editDefinition = [&](skemora::CParamSubModelType&, QWidget*) {
    ++edits;
    return true;
  };
  EXPECT_EQ(dlg.List()->count(), 0);
  EXPECT_TRUE(dlg.PreviewName()->text().isEmpty());
  EXPECT_TRUE(dlg.PreviewDescription()->toPlainText().isEmpty());
  dlg.show();
  QTest::mouseClick(dlg.Button(CModelTypeSelectDlg::kEdit), Qt::LeftButton);
  EXPECT_EQ(edits, 0);
}

class ProcessTypeDeleteTest : public ModelTypeSelectTest {
 protected:
  void SetUp() override {
    ModelTypeSelectTest::SetUp();
    // The quote in the name would break a statement built without escaping. The three definitions
    // share the Model ID 20 but not the Model Type, so a deletion by id alone would also take
    // KEEP.
    ASSERT_EQ(Db(R"(INSERT INTO "Spice model defn" (id, name, modelID, description, identifiers, level, "Parent Model Name")
  VALUES (20, 'O''BRIEN', 40, 'quoted', 'X', 0, 'X');
INSERT INTO ParamDefn ("Model ID", "Model Type", Name, Type, arrayIndex) VALUES
  (20, 'Process', 'P1', 4, 0), (20, 'Process', 'P2', 4, 1), (20, 'ParamSub', 'KEEP', 4, 0);)"),
              "");
    // The rows were inserted behind the back of the running editor, so its list in memory has to
    // be loaded again before the type is known there.
    app->LoadProcessModelTypes();
    ASSERT_TRUE(Registered("O'BRIEN"));
  }
  // Selects the line by its exact text and clicks Delete. The answer to a question has to be
  // scripted before the call, since the question comes up during the click.
  void DeleteNamed(CSelectProcessModelTypeDlg& dlg, const std::string& name) {
    const auto found = dlg.List()->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    dlg.List()->setCurrentItem(found.front());
    QTest::mouseClick(dlg.Button(CModelTypeSelectDlg::kDelete), Qt::LeftButton);
  }
};

TEST_F(ProcessTypeDeleteTest, YesDeletesTheTypeAndItsOwnDefinitionsOnly) {
  CSelectProcessModelTypeDlg dlg(*app, "", 3);
  dlg.show();
  Messages().Script({platform::Answer::Yes});
  DeleteNamed(dlg, "O'BRIEN");
  EXPECT_EQ(Messages().Texts(), Texts{"Delete process model type.  Are you sure?"});
  EXPECT_EQ(Db(R"(SELECT count(*) FROM "Spice model defn" WHERE id = 20;)"), "0\n");
  // The two 'Process' definitions are gone with the type, while the 'ParamSub' one with the same
  // id stays.
  EXPECT_EQ(Db(R"(SELECT "Model Type", Name FROM ParamDefn WHERE "Model ID" = 20;)"), "ParamSub|KEEP\n");
  EXPECT_EQ(dlg.List()->findItems("O'BRIEN", Qt::MatchExactly).size(), 0);
  EXPECT_EQ(dlg.List()->currentRow(), 0);
  EXPECT_FALSE(Registered("O'BRIEN"));
}

TEST_F(ProcessTypeDeleteTest, NoAndATypeInUseAndAVanishedRowDeleteNothing) {
  CSelectProcessModelTypeDlg dlg(*app, "", 3);
  dlg.show();
  const std::string before = Dump();
  Messages().Script({platform::Answer::No});
  DeleteNamed(dlg, "O'BRIEN");
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(Registered("O'BRIEN"));

  // A process model now refers to type 3, which is BJT. This itself changes the database, so a new
  // dump is taken to compare with.
  ASSERT_EQ(Db("UPDATE SpiceModel SET ModelTypeID = 3 WHERE id = 1;"), "");
  const std::string inUse = Dump();
  Messages().Clear();
  DeleteNamed(dlg, "BJT");
  // The refusal is the only message: the dialog checks for use before it asks, so no answer needs
  // to be scripted.
  EXPECT_EQ(Messages().Texts(), Texts{"Can't delete process model type BJT.  Referenced by process models."});
  EXPECT_EQ(Dump(), inUse);

  Messages().Clear();
  // The id goes straight to the deletion, past the list. The failure is reported with the id and
  // leaves the database unchanged.
  dlg.DeleteByID(7);
  EXPECT_EQ(Messages().Texts(), Texts{"Error in Deleting process model with ID=7"});
  EXPECT_EQ(Dump(), inUse);
}

class ProcessTypeEditTest : public ModelTypeSelectTest {
 protected:
  void SetUp() override {
    ModelTypeSelectTest::SetUp();
    // Gives BJT known identifiers, level and description, so the fields of the type dialog can be
    // compared with fixed texts.
    ASSERT_EQ(Db(R"(UPDATE "Spice model defn" SET identifiers = 'NPN;PNP', level = 3, description = 'bipolar' WHERE id = 3;)"), "");
  }
  // The dialog on BJT, run by the script.
  void EditBJT(const std::function<int(CEditProcessModelTypeDlg&)>& script) {
    // The dialog is kept in the fixture, so a test can look at its list and preview after the edit
    // has finished.
    dlg = std::make_unique<CSelectProcessModelTypeDlg>(*app, "", 1);
    dlg->show();
    ASSERT_EQ(dlg->PreviewName()->text().toStdString(), "BJT");
    // The hook replaces the modal run of the type dialog: it receives the dialog and returns its
    // result. It must be set before the click on Edit, which calls it.
    dlg->runTypeDialog = script;
    QTest::mouseClick(dlg->Button(CModelTypeSelectDlg::kEdit), Qt::LeftButton);
  }
  // The text is typed key by key, so the length limits of the field apply as they do for a user.
  static void Retype(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  static int Ok(CEditProcessModelTypeDlg& d) {
    QTest::mouseClick(d.findChild<QPushButton*>("c1"), Qt::LeftButton);
    return d.result();
  }
  std::unique_ptr<CSelectProcessModelTypeDlg> dlg;
};

TEST_F(ProcessTypeEditTest, TheTypeDialogShowsTheTypeAndOkStoresItUpperCased) {
  EditBJT([](CEditProcessModelTypeDlg& d) {
    d.show();
    EXPECT_EQ(d.windowTitle().toStdString(), "Edit Process Model Type");
    EXPECT_EQ(d.Edit(CEditProcessModelTypeDlg::kName)->text().toStdString(), "BJT");
    EXPECT_EQ(d.Edit(CEditProcessModelTypeDlg::kDescription)->text().toStdString(), "bipolar");
    EXPECT_EQ(d.Edit(CEditProcessModelTypeDlg::kLevel)->text().toStdString(), "3");
    EXPECT_EQ(d.Edit(CEditProcessModelTypeDlg::kParentIdentifier)->text().toStdString(), "Q");
    EXPECT_EQ(d.Edit(CEditProcessModelTypeDlg::kIdentifiers)->text().toStdString(), "NPN;PNP");
    Retype(d.Edit(CEditProcessModelTypeDlg::kName), "newtype");
    // The semicolon at the end must not produce a third, empty identifier, as the restored type
    // shows.
    Retype(d.Edit(CEditProcessModelTypeDlg::kIdentifiers), "M1;M2;");
    return Ok(d);
  });
  // The id is still 3, so the row was updated in place and other rows that refer to it remain
  // valid.
  EXPECT_EQ(Db(R"(SELECT count(*) FROM "Spice model defn" WHERE name = 'NEWTYPE' AND id = 3;)"), "1\n");
  EXPECT_EQ(Db(R"(SELECT count(*) FROM "Spice model defn" WHERE name = 'BJT';)"), "0\n");
  skemora::CPrimitiveModelType stored;
  ASSERT_EQ(stored.RestoreByName("NEWTYPE"), 1);
  EXPECT_EQ(stored.identifiers, (Texts{"M1", "M2"}));
  // The list filled again previews its first entry.
  EXPECT_EQ(dlg->PreviewName()->text().toStdString(), "DIODE");
  EXPECT_TRUE(Registered("NEWTYPE"));
  EXPECT_EQ(dlg->List()->findItems("NEWTYPE", Qt::MatchExactly).size(), 1);
  // The type's parameter definitions went along.
  EXPECT_EQ(Db(R"(SELECT count(*) FROM ParamDefn WHERE "Model ID" = 3 AND "Model Type" = 'Process';)"), "5\n");
}

// A semicolon ends a piece, and only an empty rest after the last one is dropped. So "M1;M2;"
// gives two pieces, "M1;;M2" three with an empty one in the middle, and ";" a single empty piece.
// Blanks are kept.
TEST(ModelIdentifierSplitTest, SemicolonsSeparateAndEmptyPiecesStay) {
  struct Case {
    const char* text;
    Texts out;
  } cases[] = {{"", {}}, {"M1", {"M1"}}, {"M1;M2;", {"M1", "M2"}}, {"M1;;M2", {"M1", "", "M2"}},
               {" a ; b", {" a ", " b"}}, {";", {""}}};
  for (const Case& c : cases) EXPECT_EQ(kettrin::SplitModelIdentifiers(c.text), c.out) << c.text;
}

TEST_F(ProcessTypeEditTest, ALongParentIdentifierIsRefusedAndTheFieldsAreLimited) {
  skemora::CPrimitiveModelType type;
  type.name = "BJT";
  type.parentModelName = "Q";
  CEditProcessModelTypeDlg d(1, &type);
  d.show();
  // Three characters fit in the field but break the rule of two, so the check on OK has to catch
  // them and keep the dialog open.
  Retype(d.Edit(CEditProcessModelTypeDlg::kParentIdentifier), "ABC");
  QTest::mouseClick(d.findChild<QPushButton*>("c1"), Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), Texts{"Parent model type can't be more than two characters long."});
  EXPECT_TRUE(d.isVisible());
  Retype(d.Edit(CEditProcessModelTypeDlg::kParentIdentifier), "ABCDEF");
  // The field itself cuts off after five characters, so the sixth key has no effect. This limit is
  // wider than the rule applied on OK.
  EXPECT_EQ(d.Edit(CEditProcessModelTypeDlg::kParentIdentifier)->text().toStdString(), "ABCDE");
  EXPECT_EQ(d.Edit(CEditProcessModelTypeDlg::kName)->maxLength(), 50);
  EXPECT_EQ(d.Edit(CEditProcessModelTypeDlg::kIdentifiers)->maxLength(), 50);
  Retype(d.Edit(CEditProcessModelTypeDlg::kParentIdentifier), "QX");
  QTest::mouseClick(d.findChild<QPushButton*>("c1"), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.parentIdentifier, "QX");
}

TEST_F(ProcessTypeEditTest, EditModelParametersReplacesTheDefinitionsOnOkOnly) {
  skemora::CPrimitiveModelType type;
  for (const char* n : {"A", "B", "C"}) {
    // The type owns its definitions through pointers, while the hook edits a plain vector of
    // values. The dialog therefore converts the list in both directions.
    type.definitions.push_back(std::make_unique<skemora::CParmDefn>());
    type.definitions.back()->name = n;
  }
  CEditProcessModelTypeDlg d(1, &type);
  auto names = [&d] {
    Texts out;
    for (const auto& p : d.Type().definitions) out.push_back(p->name);
    return out;
  };
  // The hook changes its list and then reports a cancel. The list must be a copy, or the reversal
  // would show in the type despite the false result.
  d.editParameters = [](std::vector<skemora::CParmDefn>& list, QWidget*) {
    std::reverse(list.begin(), list.end());
    list.pop_back();
    return false;
  };
  d.OnEditParameters();
  EXPECT_EQ(names(), (Texts{"A", "B", "C"}));
  d.editParameters = [](std::vector<skemora::CParmDefn>& list, QWidget*) {
    std::reverse(list.begin(), list.end());
    list.pop_back();
    return true;
  };
  d.OnEditParameters();
  // The same change is now confirmed: A, B, C reversed is C, B, A, and dropping the last leaves C,
  // B. Both the new order and the removal have to arrive.
  EXPECT_EQ(names(), (Texts{"C", "B"}));
}

}  // namespace
