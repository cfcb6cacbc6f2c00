// "Select Process Model" in its library editor modes and the several-choice dialogs, in the
// library editor started on a starter copy with the tests' types and models: the captions and
// buttons by mode, the double click, the filters typed and entered, the saved title filter,
// Edit, New, Duplicate and Delete with their rows read back by the sqlite3 tool.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ProcessModelFixture.h"
#include "kettrin/MultiSelectDialogs.h"
#include "kettrin/ProcessModelSheet.h"
#include "skemora/ProcessModelDialogs.h"

namespace {

using kettrin_test::ReadWhole;
using platform::testing::Messages;
using platform::testing::WhenShown;
using skemora::CTechModelSelectDlg;
using skemora::ProcessSelectMode;
using Texts = std::vector<std::string>;

// Runs the selection dialog in each of its modes against the fixture's seven models, and the
// several-choice dialogs against their tables. A test opens the dialog, narrows the list through
// the filter fields, selects a model and presses a button. It then compares three things: the list
// shown, the messages logged and the rows in the database. Sheets opened by Edit or New are modal,
// so their handler is registered with WhenShown before the click that opens them. Questions are
// answered the same way, by a scripted reply queued beforehand.
Texts Entries(const QListWidget& list) {
  Texts out;
  for (int row = 0; row < list.count(); ++row) out.push_back(list.item(row)->text().toStdString());
  return out;
}

// A plain click comes first, as with a real mouse, so the row is already selected when the double
// click arrives.
void DoubleClick(QListWidget& list, int row) {
  const QPoint at = list.visualItemRect(list.item(row)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

class ProcessModelSelectTest : public kettrin_test::ProcessModelTest {
 protected:
  std::unique_ptr<CTechModelSelectDlg> Open(ProcessSelectMode mode) {
    auto dlg = std::make_unique<CTechModelSelectDlg>(kettrin::ProcessModelLibraryOf(*app), mode);
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    // The filter fields take focus and key events, which needs an active window. This is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    return dlg;
  }
  // Typed into a filter field and entered.
  void Filter(CTechModelSelectDlg& dlg, QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    // Return in the field goes to the dialog's default button, which is Apply Filter, so the
    // filter is applied and the dialog stays open. An empty text applies an empty filter.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
  }
  // The name must be in the list exactly once, so a test has to filter or seed accordingly. A
  // failed ASSERT ends just this helper, not the test that called it.
  void Select(CTechModelSelectDlg& dlg, const QString& name) {
    const auto found = dlg.ModelList()->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QTest::mouseClick(dlg.ModelList()->viewport(), Qt::LeftButton, {},
                      dlg.ModelList()->visualItemRect(found.front()).center());
    ASSERT_EQ(dlg.SelectedName(), name.toStdString());
  }
  int Rows(const std::string& name) {
    // The name is put between quotes as it is, so it must not contain a quote itself. The tool
    // prints the count with a line end, at which stoi stops.
    return std::stoi(Db("SELECT COUNT(*) FROM SpiceModel WHERE modelName = '" + name + "';"));
  }
};

TEST_F(ProcessModelSelectTest, EachModeHasItsCaptionButtonsAndDoubleClick) {
  // The captions are listed in alphabetical order because the captions found are sorted before
  // they are compared.
  struct Case {
    ProcessSelectMode mode;
    const char* caption;
    Texts buttons;
  } cases[] = {
      {ProcessSelectMode::kPick, "Select Process Model", {"Edit...", "Select"}},
      {ProcessSelectMode::kPickToEdit, "Select Process Model To Edit", {"Edit..."}},
      {ProcessSelectMode::kDelete, "Select Process Model", {"Delete"}},
      {ProcessSelectMode::kDuplicate, "Select Process Model", {"Duplicate"}},
      {ProcessSelectMode::kManage, "Select Process Model", {"Delete", "Edit...", "New..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto dlg = Open(c.mode);
    EXPECT_EQ(dlg->windowTitle().toStdString(), c.caption);
    Texts shown;
    // The mode decides which buttons are visible, so hidden ones are skipped. Apply Filter and
    // Close are in each of these modes and are left out here and checked separately below.
    for (QPushButton* b : dlg->findChildren<QPushButton*>())
      if (b->isVisible() && b != dlg->ApplyFilterButton() && b != dlg->CancelButton())
        shown.push_back(b->text().toStdString());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.buttons);
    EXPECT_EQ(dlg->CancelButton()->text(), "Close");
    EXPECT_TRUE(dlg->ApplyFilterButton()->isDefault());
  }

  // 0: a double click ends with OK, the model named as selected loaded.
  {
    CTechModelSelectDlg dlg(kettrin::ProcessModelLibraryOf(*app), ProcessSelectMode::kPick);
    // Registered before exec(), which blocks until the double click inside the handler has ended
    // the dialog.
    WhenShown([&](QDialog&) { DoubleClick(*dlg.ModelList(), 2); });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    ASSERT_NE(dlg.LoadedModel(), nullptr);
    EXPECT_EQ(dlg.LoadedModel()->name, dlg.SelectedName());
    EXPECT_EQ(dlg.SelectedName(), Entries(*dlg.ModelList())[2]);
  }
  // 1 and 6: the sheet, the dialog staying open.
  for (ProcessSelectMode mode : {ProcessSelectMode::kPickToEdit, ProcessSelectMode::kManage}) {
    auto dlg = Open(mode);
    std::string sheetTitle;
    // The handler records the title and then rejects the sheet. Without that the double click
    // below would not return.
    WhenShown([&](QDialog& sheet) {
      sheetTitle = sheet.windowTitle().toStdString();
      EXPECT_NE(dynamic_cast<kettrin::CTechModelSheet*>(&sheet), nullptr);
      sheet.reject();
    });
    DoubleClick(*dlg->ModelList(), 0);
    EXPECT_EQ(sheetTitle, "Edit Process Model");
    EXPECT_TRUE(dlg->isVisible());
  }
  // 3: Delete; 4: nothing.
  {
    auto dlg = Open(ProcessSelectMode::kDelete);
    // npn1 is the model that the fixture's PrimSimModels row uses, so the double click shows
    // itself by the refusal and removes nothing.
    Select(*dlg, "npn1");
    Messages().Clear();
    DoubleClick(*dlg->ModelList(), dlg->ModelList()->currentRow());
    EXPECT_EQ(Messages().Texts(), Texts{"Can't delete process model npn1.  Referenced by simulation models."});
  }
  auto dlg = Open(ProcessSelectMode::kDuplicate);
  const Texts before = Entries(*dlg->ModelList());
  Messages().Clear();
  // In this mode a double click does nothing, although a Duplicate button is there: no message, no
  // new entry and no closing.
  DoubleClick(*dlg->ModelList(), 0);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Entries(*dlg->ModelList()), before);
  EXPECT_TRUE(dlg->isVisible());
}

TEST_F(ProcessModelSelectTest, TypedFiltersMatchEveryCharacterAsTypedAndLoadTheFirstEntry) {
  auto dlg = Open(ProcessSelectMode::kManage);
  // The order ignores case, so "ABC1" stands between "a_b" and "abx" and not ahead of the
  // lower-case names.
  const Texts all{"a*1", "a_b", "ABC1", "abx", "cab", "nmos1", "npn1"};
  EXPECT_EQ(Entries(*dlg->ModelList()), all);
  // The name filter matches from the start, so "ab" leaves out "cab", while the keyword may stand
  // anywhere in the description. A typed * or _ stands for itself: "a*" finds just "a*1" and "a_"
  // just "a_b". Case is ignored, and "unspecified" counts as no filter.
  struct Case {
    const char* name;
    const char* keyword;
    Texts rows;
  } cases[] = {
      {"ab", "", {"ABC1", "abx"}},
      {"a*", "", {"a*1"}},
      {"a_", "", {"a_b"}},
      {"", "o'neill", {"nmos1"}},
      {"", "BIPOLAR", {"ABC1", "abx", "cab"}},
      {"Unspecified", "unspecified", all},
      {"", "", all},
      {"zz", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "|" + c.keyword);
    // The keyword of the case before is still in its field at this point, so the list is compared
    // after the second entry, when both fields hold this case's values.
    Filter(*dlg, dlg->NameFilter(), c.name);
    Filter(*dlg, dlg->KeywordFilter(), c.keyword);
    EXPECT_EQ(Entries(*dlg->ModelList()), c.rows);
    // With an empty list there is no first entry to select or load, so the name is empty and the
    // remaining checks do not apply.
    if (c.rows.empty()) {
      EXPECT_EQ(dlg->SelectedName(), "");
      continue;
    }
    EXPECT_EQ(dlg->ModelList()->currentRow(), 0);
    EXPECT_EQ(dlg->SelectedName(), c.rows.front());
    ASSERT_NE(dlg->LoadedModel(), nullptr);
    EXPECT_EQ(dlg->LoadedModel()->name, c.rows.front());
    EXPECT_EQ(dlg->PreviewDescription()->toPlainText().toStdString(), dlg->LoadedModel()->description);
    EXPECT_TRUE(dlg->PreviewContent()->toPlainText().startsWith(".model " + QString::fromStdString(c.rows.front())))
        << dlg->PreviewContent()->toPlainText().toStdString();
  }
  dlg->NameFilter()->setText("");
  // The fields are set without applying them. BuildFilter reads them directly, and two empty
  // fields give an empty description.
  EXPECT_EQ(dlg->BuildFilter().Describe(), "");
  dlg->NameFilter()->setText("ab");
  dlg->KeywordFilter()->setText("o'n");
  // The written form shows the two kinds of match: the name has a star at its end, the keyword one
  // on each side. The quote in o'n is doubled as SQL needs it.
  EXPECT_EQ(dlg->BuildFilter().Describe(),
            "((modelName LIKE 'ab*') AND (Description LIKE '*o''n*'))");
}

class SavedTitleFilterTest : public ProcessModelSelectTest {
 protected:
  // The filter has to be in the profile before the editor starts, which is why it is written here
  // and not in the test.
  void BeforeStart() override {
    ASSERT_TRUE(Profile().SetString(kettrin_test::kFiles, "FILTER_TITLE", "np"));
  }
};

TEST_F(SavedTitleFilterTest, TheSavedTitleFilterOpensTheListOnItsModelsAndStaysAsItWas) {
  // Read after the start, so that anything the editor writes while starting does not count as a
  // change made by the dialog.
  const std::string settings = ReadWhole(env.profilePath);
  {
    // The dialog is asked for "nmos1", but the saved filter "np" leaves that out of the list. The
    // first entry it does show, npn1, is selected and loaded instead.
    CTechModelSelectDlg dlg(kettrin::ProcessModelLibraryOf(*app), ProcessSelectMode::kPick, "nmos1");
    dlg.show();
    EXPECT_EQ(dlg.NameFilter()->text(), "np");
    EXPECT_EQ(Entries(*dlg.ModelList()), Texts{"npn1"});
    EXPECT_EQ(dlg.SelectedName(), "npn1");
    ASSERT_NE(dlg.LoadedModel(), nullptr);
    EXPECT_EQ(dlg.LoadedModel()->name, "npn1");
    EXPECT_EQ(dlg.ModelList()->currentRow(), 0);
    // Applies another filter and then leaves the block, which destroys the dialog. The settings
    // are read after that, so a filter saved on applying or on closing would show as a difference.
    Filter(dlg, dlg.NameFilter(), "a");
  }
  EXPECT_EQ(ReadWhole(env.profilePath), settings);
}

TEST_F(ProcessModelSelectTest, EditStoresOverTheRowAndNewAddsOneTheListShowsLater) {
  auto dlg = Open(ProcessSelectMode::kManage);
  Filter(*dlg, dlg->NameFilter(), "a");
  Select(*dlg, "abx");
  WhenShown([&](QDialog& d) {
    // The cast is unchecked and relies on this dialog opening a process model sheet for Edit,
    // which the test of the modes confirms.
    auto& sheet = static_cast<kettrin::CTechModelSheet&>(d);
    sheet.General()->DescriptionEdit()->setPlainText("edited bipolar");
    QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(dlg->EditButton(), Qt::LeftButton);
  // The id is still 3, so the edit changed the row in place and did not add another.
  EXPECT_EQ(Db("SELECT id, Description FROM SpiceModel WHERE modelName = 'abx';"), "3|edited bipolar\n");
  EXPECT_EQ(Rows("abx"), 1);
  // The list is still narrowed to "a" after the edit, but the selection is back on its first entry
  // and no longer on "abx".
  EXPECT_EQ(Entries(*dlg->ModelList()), (Texts{"a*1", "a_b", "ABC1", "abx"}));
  EXPECT_EQ(dlg->SelectedName(), "a*1");

  WhenShown([&](QDialog& d) {
    auto& sheet = static_cast<kettrin::CTechModelSheet&>(d);
    sheet.General()->NameEdit()->setText("qnew");
    QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(dlg->NewButton(), Qt::LeftButton);
  EXPECT_EQ(Rows("qnew"), 1);
  // Just the name was typed, so these are the classes a new model starts with. They match those of
  // the fixture's BJT models.
  EXPECT_EQ(Db("SELECT modelClassID, deviceClassID FROM SpiceModel WHERE modelName = 'qnew';"), "3|26\n");
  // After New the list shows the models without the filter, though the field still holds "a", and
  // without qnew. Applying the filter again gives the "a" entries, and filtering by "q" finds the
  // new model.
  EXPECT_EQ(Entries(*dlg->ModelList()), (Texts{"a*1", "a_b", "ABC1", "abx", "cab", "nmos1", "npn1"}));
  dlg->ApplyFilterButton()->click();
  EXPECT_EQ(Entries(*dlg->ModelList()), (Texts{"a*1", "a_b", "ABC1", "abx"}));
  Filter(*dlg, dlg->NameFilter(), "q");
  EXPECT_EQ(Entries(*dlg->ModelList()), Texts{"qnew"});
  // The text after << is evaluated on failure alone, when there is at least one message, so
  // front() is not called on an empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ProcessModelSelectTest, DuplicateStoresACopyOnceAndDeleteRefusesAModelInUse) {
  auto dlg = Open(ProcessSelectMode::kDuplicate);
  Filter(*dlg, dlg->NameFilter(), "np");
  Select(*dlg, "npn1");
  QTest::mouseClick(dlg->DuplicateButton(), Qt::LeftButton);
  EXPECT_EQ(Rows("npn1_copy"), 1);
  // The copy is in the list straight away, without the filter being applied again.
  EXPECT_EQ(Entries(*dlg->ModelList()), (Texts{"npn1", "npn1_copy"}));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // Selects the original again so that the second copy would get the same name, npn1_copy. The
  // name is not counted up: the save is refused and there is still one such row.
  Select(*dlg, "npn1");
  QTest::mouseClick(dlg->DuplicateButton(), Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(),
            Texts{"Process model npn1_copy with requested new name already exists.  Can't continue with save"});
  EXPECT_EQ(Rows("npn1_copy"), 1);

  auto del = Open(ProcessSelectMode::kDelete);
  const Texts before = Entries(*del->ModelList());
  Select(*del, "npn1");
  Messages().Clear();
  QTest::mouseClick(del->DeleteButton(), Qt::LeftButton);
  // A model in use is refused at once, so the log holds this text and no question.
  EXPECT_EQ(Messages().Texts(), Texts{"Can't delete process model npn1.  Referenced by simulation models."});
  EXPECT_EQ(Entries(*del->ModelList()), before);
  EXPECT_EQ(Rows("npn1"), 1);

  Select(*del, "abx");
  Messages().Clear();
  // Queued before the click, since the question comes up and is answered while the click is
  // handled.
  Messages().Script({platform::Answer::Yes});
  QTest::mouseClick(del->DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), Texts{"Delete process model.  Are you sure?"});
  EXPECT_EQ(Rows("abx"), 0);
  const Texts list = Entries(*del->ModelList());
  EXPECT_EQ(std::count(list.begin(), list.end(), "abx"), 0);
  // Exactly one entry has gone, so the delete took abx and left the others listed.
  EXPECT_EQ(list.size(), before.size() - 1);
}

TEST_F(ProcessModelSelectTest, TheSeveralChoiceDialogsListTheirTableSortedAndReturnTheSelection) {
  // Goes into the database after the editor has started but before the dialogs below are built, so
  // their lists can contain the new names. The trailing blanks test trimming, and 'cab  ' also
  // makes a second "cab".
  Db("INSERT INTO SpiceModel (modelName, deviceClassID, modelClassID) VALUES ('cab  ', 26, 3);"
     "INSERT INTO [Param Sub Defn] (name) VALUES ('zeta  '), ('Alpha');");
  kettrin::CProcessModelMultiSelectDlg models(*app);
  kettrin::CProcessModelTypeMultiSelectDlg types(*app);
  kettrin::CParamSubModelTypeMultiSelectDlg subs(*app);
  struct Case {
    kettrin::CNameMultiSelectDlg* dlg;
    const char* caption;
    const char* label;
    const char* listName;
    Texts listed;
  } cases[] = {
      {&models, "Select Process Models", "Technology Model Bin", "c1130",
       {"a*1", "a_b", "ABC1", "abx", "cab", "cab", "nmos1", "npn1"}},
      {&types, "Select Process Model Types", "Technology Model Type Bin", "c1241",
       {"BJT", "DIODE", "Mos1", "Mos2"}},
      {&subs, "Select Parameterized Subcircuit Model Types", "Parameterized Subcircuit Model Type Bin",
       "c1241", {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.dlg->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(c.dlg->Label()->text().toStdString(), c.label);
    EXPECT_EQ(c.dlg->List()->objectName().toStdString(), c.listName);
    const Texts listed = Entries(*c.dlg->List());
    // An empty expectation means the names are not compared one by one. It is used for the
    // subcircuits, whose starter entries are not spelled out here; their order is still checked.
    if (!c.listed.empty()) {
      EXPECT_EQ(listed, c.listed);
    }
    // The comparison is a strict "less", so equal neighbours such as the two "cab" entries count
    // as sorted.
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(), [](const std::string& a, const std::string& b) {
      return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    }));
  }
  const Texts subNames = Entries(*subs.List());
  // Found without its trailing blanks, so the subcircuit names are trimmed as well.
  EXPECT_EQ(std::count(subNames.begin(), subNames.end(), "zeta"), 1);
  ASSERT_FALSE(subNames.empty());
  EXPECT_EQ(subNames.front(), "Alpha");

  // Nothing selected: OK and nothing back.
  types.OnOK();
  EXPECT_EQ(types.result(), QDialog::Accepted);
  EXPECT_TRUE(types.Result().empty());
  // Both "cab" rows, the trailing blanks gone, and npn1, in list order.
  QListWidget* list = models.List();
  // Rows are selected out of order, 7 before 4 and 5, so that the result "cab", "cab", "npn1" can
  // come from the list order and not from the order of selection.
  for (int row : {7, 4, 5}) list->item(row)->setSelected(true);
  QTest::mouseClick(models.SelectButton(), Qt::LeftButton);
  EXPECT_EQ(models.result(), QDialog::Accepted);
  EXPECT_EQ(models.Result(), (Texts{"cab", "cab", "npn1"}));
}

}  // namespace
