// "Select Simulation Model" in the library editor started on a starter copy: the modes, the
// filter as bound conditions, the long names, and Edit, New Model, Delete and Duplicate with
// the rows read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "../DialogTestSupport.h"
#include "SimModelFixture.h"
#include "kettrin/DigitalValueDialogs.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/SimModelSelectDialog.h"
#include "kettrin/SmallModelDialogs.h"
#include "platform/Settings.h"
#include "platform/WidgetTestSupport.h"

namespace {

using kettrin::CSelectSimModelDlg;
using kettrin::dialog_test::TypeInto;
using platform::testing::Messages;
using platform::testing::WhenShown;
using Names = std::vector<std::string>;

// Every named model as listed: the first 49 characters, trailing blanks dropped, by name.
const char* kListedWhere =
    "SELECT rtrim(substr(Name, 1, 49)) FROM SimModels WHERE Name <> '' %s ORDER BY Name COLLATE NOCASE;";

// Expected lists and row counts come from SQL run with the sqlite3 tool, not from the dialog, so
// each comparison sets what the dialog shows against what is stored. The static helpers drive the
// dialog through its widgets.
class SimModelSelectTest : public sim_model_test::SimModelFixture {
 protected:
  // The condition starts with AND, because it is put behind the WHERE clause of kListedWhere; an
  // empty one lists every named model. It is an argument and not part of the format, so a % inside
  // it, as in LIKE 'LM%', is copied as it stands. The finished statement has to fit in 512 bytes.
  Names Listed(const std::string& condition = {}) {
    char sql[512];
    std::snprintf(sql, sizeof sql, kListedWhere, condition.c_str());
    return Lines(sql);
  }
  // A hidden button is reported as a failure here. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  static void Click(QPushButton* button) {
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // The text must be the entry as listed, so at most 49 characters, and exactly one entry may
  // carry it.
  static void SelectEntry(CSelectSimModelDlg& dialog, const QString& text) {
    const auto found = dialog.ModelList()->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    dialog.ModelList()->setCurrentItem(found.front());
  }
  // Only the name field is set; the other filter fields keep what they hold. The button is needed
  // because text in a field does not change the list by itself.
  static void Filter(CSelectSimModelDlg& dialog, const std::string& name) {
    dialog.NameFilter()->setText(QString::fromStdString(name));
    QTest::mouseClick(dialog.ApplyFilterButton(), Qt::LeftButton);
  }
  // The single click comes first, as with a real mouse: the item view accepts a double click on an
  // item only if that item was the last one pressed.
  static void DoubleClick(QListWidget& list, int row) {
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
  }
  static std::string Selected(const CSelectSimModelDlg& dialog) { return dialog.SelectedName(); }
};

TEST_F(SimModelSelectTest, EachModeHasItsCaptionAndButtons) {
  struct Case {
    int mode;
    const char* caption;
    Names shown;
  };
  // The captions in each case follow the order in which the loop below visits the buttons: Select,
  // Edit, Delete, New Model, Duplicate. Mode 2 offers none of them, leaving only Apply Filter and
  // Close.
  const Case cases[] = {
      {0, "Select Model", {"Select", "Edit..."}},
      {1, "Select Model to Edit", {"Edit...", "Duplicate"}},
      {3, "Select Model", {"Delete"}},
      {4, "Select Model", {"Duplicate"}},
      {6, "Select Model", {"Edit...", "Delete", "New Model...", "Duplicate"}},
      {2, "Select Model", {}},
  };
  for (const Case& c : cases) {
    CSelectSimModelDlg dialog(*app, -1, c.mode);
    // isVisible() is true only when the parent is shown as well, so without this call every button
    // would count as hidden.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle().toStdString(), c.caption) << c.mode;
    Names shown;
    for (QPushButton* b : {dialog.SelectButton(), dialog.EditButton(), dialog.DeleteButton(),
                           dialog.NewModelButton(), dialog.CloneButton()})
      if (b->isVisible()) shown.push_back(b->text().toStdString());
    EXPECT_EQ(shown, c.shown) << c.mode;
    EXPECT_TRUE(dialog.ApplyFilterButton()->isVisible());
    EXPECT_EQ(dialog.CancelButton()->text(), "Close");
    EXPECT_TRUE(dialog.CancelButton()->isVisible());
  }
}

TEST_F(SimModelSelectTest, ADoubleClickSelectsInModeZeroAndDoesNothingInModeFour) {
  CSelectSimModelDlg pick(*app, -1, 0);
  std::string clicked;
  // The handler is registered before exec(), which does not return until the dialog is closed. The
  // double click in it is what ends exec() with Accepted.
  WhenShown([&](QDialog&) {
    QListWidget& list = *pick.ModelList();
    ASSERT_GT(list.count(), 3);
    clicked = list.item(3)->text().toStdString();
    DoubleClick(list, 3);
  });
  EXPECT_EQ(pick.exec(), QDialog::Accepted);
  // The selected name and the restored model can still be read after the dialog has closed.
  EXPECT_EQ(Selected(pick), clicked);
  ASSERT_NE(pick.CurrentModel(), nullptr);
  EXPECT_EQ(pick.CurrentModel()->title, clicked);

  const std::string rows = Db("SELECT count(*) FROM SimModels;");
  CSelectSimModelDlg copyOnly(*app, -1, 4);
  bool open = false;
  WhenShown([&](QDialog& d) {
    DoubleClick(*copyOnly.ModelList(), 0);
    // This is read before reject(), which hides the dialog in any case; it shows that the double
    // click left the dialog open.
    open = d.isVisible();
    d.reject();
  });
  EXPECT_EQ(copyOnly.exec(), QDialog::Rejected);
  EXPECT_TRUE(open);
  // An unchanged row count shows that the double click did not make a duplicate, although
  // Duplicate is the action this mode offers.
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels;"), rows);
}

TEST_F(SimModelSelectTest, TheFilterListsTheModelsItsFieldsDescribe) {
  // A keyword in Keywords only is not found; a quote in a name needs nothing of the user.
  Db("UPDATE SimModels SET Keywords = 'opamp' WHERE Name = 'Fuse';");
  // The copy gives the "O'B" case a name with a quote in it. In the SQL of that case the quote is
  // doubled; in the filter field it is typed once.
  AddCopy("LM741CN", "O'Brien amp");
  // The first four members are typed into the filter fields, and where is the SQL condition that
  // should pick the same models.
  struct Case {
    const char* name;
    const char* category;
    const char* manufacturer;
    const char* keyword;
    std::string where;
  };
  // A name matches from its start, and * stands for any run of characters, as in "LS*Nand".
  // "unspecified", in either case, and the category "root" set no condition. An unknown category
  // or manufacturer lists nothing. Fields combine: "1N" in the diode category leaves 1N4007 and
  // 1N4148, and the keyword "switching" keeps only the second.
  const Case cases[] = {
      {"", "", "", "", ""},
      {"LM", "", "", "", "AND Name LIKE 'LM%'"},
      {"unspecified", "root", "", "", ""},
      {"UNSPECIFIED", "Unspecified", "", "Unspecified", ""},
      {"", "", "", "op", "AND Description LIKE '%op%'"},
      {"", "", "Nobody", "", "AND 0"},
      {"", "Analog:Active:Diodes", "", "", "AND CategoryID = 6"},
      {"", "Analog:No Such", "", "", "AND 0"},
      {"1N", "Analog:Active:Diodes", "", "switching", "AND Name = '1N4148'"},
      {"LS*Nand", "", "", "", "AND Name = 'LS 00/4 2-input Nand'"},
      {"O'B", "", "", "", "AND Name = 'O''Brien amp'"},
  };
  // One dialog serves all the cases, so each pass sets all four fields; a field left out would
  // keep the filter of the case before.
  CSelectSimModelDlg dialog(*app, -1, 0);
  dialog.show();
  for (const Case& c : cases) {
    dialog.NameFilter()->setText(c.name);
    dialog.CategoryBox()->setEditText(c.category);
    dialog.ManufacturerBox()->setEditText(c.manufacturer);
    dialog.KeywordFilter()->setText(c.keyword);
    QTest::mouseClick(dialog.ApplyFilterButton(), Qt::LeftButton);
    const Names expected = Listed(c.where);
    EXPECT_EQ(Entries(*dialog.ModelList()), expected) << c.name << "|" << c.category << "|" << c.keyword;
    // The first entry is selected and previewed.
    if (!expected.empty()) {
      EXPECT_EQ(dialog.ModelList()->currentRow(), 0);
      ASSERT_NE(dialog.CurrentModel(), nullptr);
      EXPECT_EQ(dialog.CurrentModel()->title, expected.front());
      EXPECT_EQ(dialog.DescriptionText()->text().toStdString(), dialog.CurrentModel()->description);
    } else {
      // With an empty list no model of the previous case may remain: the model, its ID and its
      // description are all cleared.
      EXPECT_EQ(dialog.CurrentModel(), nullptr);
      EXPECT_EQ(dialog.ModelID(), -1);
      EXPECT_TRUE(dialog.DescriptionText()->text().isEmpty());
    }
  }
  // This guards the "op" case above. If no description contained the word, both lists would be
  // empty and the comparison would prove nothing.
  EXPECT_FALSE(Listed("AND Description LIKE '%op%'").empty());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SimModelSelectTest, ATypedFilterChangesTheListOnlyWhenApplied) {
  CSelectSimModelDlg dialog(*app, -1, 0);
  dialog.show();
  const Names all = Entries(*dialog.ModelList());
  // The unfiltered list must be complete first, or the unchanged list after typing would say
  // little.
  ASSERT_EQ(all, Listed());
  dialog.NameFilter()->setFocus();
  // Real key events make the field emit textEdited, which setText does not, so a list that
  // followed the typing would be noticed here.
  QTest::keyClicks(dialog.NameFilter(), "LM");
  EXPECT_EQ(Entries(*dialog.ModelList()), all);
  // Enter in a field is Apply Filter, the default button.
  QTest::keyClick(dialog.NameFilter(), Qt::Key_Return);
  EXPECT_EQ(Entries(*dialog.ModelList()), (Names{"LM741CN"}));
}

TEST_F(SimModelSelectTest, TheSavedFiltersStartTheFieldsAndTheGivenModelIsSelected) {
  // The running editor is closed before its profile is written, and Start() then brings up a new
  // one that finds the filters in place.
  app.reset();
  platform::Settings profile = Profile();
  profile.SetString(kettrin_test::kFiles, "FILTER_TITLE", "1N");
  profile.SetString(kettrin_test::kFiles, "FILTER_CAT", "Analog:Active:Diodes");
  Start();
  // The tool's answer ends in a newline; stoll stops at the first character that is not a digit.
  const std::int64_t id = std::stoll(Db("SELECT id FROM SimModels WHERE Name = '1N4148';"));
  CSelectSimModelDlg dialog(*app, id, 0);
  EXPECT_EQ(dialog.NameFilter()->text(), "1N");
  EXPECT_EQ(dialog.CategoryBox()->currentText(), "Analog:Active:Diodes");
  // The dialog is never shown in this test, so the list and the selection are already there after
  // construction. The given model is the second of the two, which tells it apart from the first
  // entry selected by default.
  EXPECT_EQ(Entries(*dialog.ModelList()), (Names{"1N4007", "1N4148"}));
  EXPECT_EQ(Selected(dialog), "1N4148");
  EXPECT_EQ(dialog.ModelID(), id);
}

TEST_F(SimModelSelectTest, ALongNameIsListedByFortyNineCharactersAndStillFound) {
  const std::string longName = "Operational amplifier macro-model with a very long name 60";
  ASSERT_EQ(longName.size(), 58u);
  // 58 characters and these two make 60, which is 11 more than the list shows.
  const std::string name = longName + "xy";
  AddCopy("1N4148", name, "long-named diode");
  ASSERT_EQ(Db("SELECT length(Name) FROM SimModels WHERE Name LIKE 'Operational%';"), "60\n");
  CSelectSimModelDlg dialog(*app, -1, 1);
  dialog.show();
  Filter(dialog, "Operational");
  ASSERT_EQ(Entries(*dialog.ModelList()), (Names{name.substr(0, 49)}));
  ASSERT_NE(dialog.CurrentModel(), nullptr);
  // The entry holds 49 characters, but the model behind it carries all 60. A lookup by the entry's
  // text as an exact name would find no row.
  EXPECT_EQ(dialog.CurrentModel()->title, name);
  EXPECT_EQ(dialog.DescriptionText()->text(), "long-named diode");
  std::unique_ptr<skemora::CBehavior> stored(app->RestoreSimModelByName(name, true));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(dialog.ModelText()->toPlainText().toStdString(), stored->GetModelText(0));
  // Duplicate finds it too, and selects the copy by its whole name.
  Click(dialog.CloneButton());
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = '" + name + "_copy';"), "1\n");
  ASSERT_NE(dialog.CurrentModel(), nullptr);
  // The original and its copy share their first 49 characters and so look alike in the list. Only
  // the title of the restored model tells which one is selected.
  EXPECT_EQ(dialog.CurrentModel()->title, name + "_copy");
}

TEST_F(SimModelSelectTest, DuplicateStoresACopyAndASecondCopyIsRefused) {
  AddCopy("Resistor", "R1", "one ohm");
  CSelectSimModelDlg dialog(*app, -1, 4);
  dialog.show();
  Filter(dialog, "R1");
  SelectEntry(dialog, "R1");
  Click(dialog.CloneButton());
  // The tool separates columns with a bar and ends the row with a newline.
  EXPECT_EQ(Db("SELECT Description, [Internal Type] FROM SimModels WHERE Name = 'R1_copy';"), "one ohm|4\n");
  // The pins belong to a model through parentID, so the copy needs rows of its own, as many as R1
  // has.
  EXPECT_EQ(Db("SELECT count(*) FROM Pins WHERE parentID = (SELECT id FROM SimModels WHERE Name = 'R1_copy');"),
            Db("SELECT count(*) FROM Pins WHERE parentID = (SELECT id FROM SimModels WHERE Name = 'R1');"));
  // The copy has its own values, so that editing one leaves the other.
  EXPECT_EQ(Db("SELECT count(DISTINCT gutsID) FROM SimModels WHERE Name IN ('R1', 'R1_copy');"), "2\n");
  EXPECT_EQ(Selected(dialog), "R1_copy");
  ASSERT_NE(dialog.CurrentModel(), nullptr);
  EXPECT_EQ(dialog.CurrentModel()->title, "R1_copy");
  EXPECT_TRUE(Messages().messages.empty());

  // The first Duplicate moved the selection to R1_copy, so R1 has to be selected again to ask for
  // the same new name a second time.
  SelectEntry(dialog, "R1");
  Click(dialog.CloneButton());
  EXPECT_EQ(Messages().messages.size(), 1u);
  // The pattern counts R1 and R1_copy. The refused attempt gives one message and adds no row, and
  // the selection still ends on the existing copy.
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name LIKE 'R1%';"), "2\n");
  EXPECT_EQ(Selected(dialog), "R1_copy");
}

TEST_F(SimModelSelectTest, ADigitalModelIsDuplicatedUnderTheNewName) {
  CSelectSimModelDlg dialog(*app, -1, 4);
  dialog.show();
  Filter(dialog, "LS 74");
  SelectEntry(dialog, "LS 74 DFF");
  Click(dialog.CloneButton());
  // gtest evaluates the streamed text only when the expectation fails, so front() is not called on
  // an empty list of messages.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(Db("SELECT [digital Class] FROM SimModels WHERE Name = 'LS 74 DFF_copy';"), "24\n");
  // The pins of a digital model are found by modelName and not by parentID. The copy's pins must
  // therefore be stored under the new name, or this count would be 0.
  EXPECT_EQ(Db("SELECT count(*) FROM DigitalModelPins WHERE modelName = 'LS 74 DFF_copy';"),
            Db("SELECT count(*) FROM DigitalModelPins WHERE modelName = 'LS 74 DFF';"));
  EXPECT_EQ(Selected(dialog), "LS 74 DFF_copy");
}

TEST_F(SimModelSelectTest, DeleteAsksAndTheRowGoes) {
  AddCopy("Resistor", "R1");
  CSelectSimModelDlg dialog(*app, -1, 3);
  dialog.show();
  Filter(dialog, "R");
  const std::size_t before = Entries(*dialog.ModelList()).size();
  SelectEntry(dialog, "R1");
  // The answer has to be scripted before the click, because the question is asked and answered
  // within it. No leaves the row in place.
  Messages().Script({platform::Answer::No});
  Click(dialog.DeleteButton());
  EXPECT_EQ(Messages().Texts(), (Names{"Delete model (R1).  Are you sure?"}));
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = 'R1';"), "1\n");

  // Clearing drops the first question, so the front() below is the one asked by the double click.
  Messages().Clear();
  SelectEntry(dialog, "R1");
  Messages().Script({platform::Answer::Yes});
  // A double click deletes in this mode.
  const auto found = dialog.ModelList()->findItems("R1", Qt::MatchExactly);
  DoubleClick(*dialog.ModelList(), dialog.ModelList()->row(found.front()));
  EXPECT_EQ(Messages().Texts().front(), "Delete model (R1).  Are you sure?");
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = 'R1';"), "0\n");
  // The filter "R" still applies after the refill, so the list is shorter by exactly the deleted
  // model.
  EXPECT_EQ(Entries(*dialog.ModelList()).size(), before - 1);
  EXPECT_EQ(dialog.ModelList()->currentRow(), 0);
}

TEST_F(SimModelSelectTest, EditOpensTheModelSheetStoresItsModelAndRefillsTheList) {
  CSelectSimModelDlg dialog(*app, -1, 1);
  dialog.show();
  Filter(dialog, "L");
  SelectEntry(dialog, "LM741CN");
  std::string caption;
  WhenShown([&](QDialog& d) {
    caption = d.windowTitle().toStdString();
    auto* sheet = dynamic_cast<kettrin::CEditModelSheet*>(&d);
    // OnOK and General belong to the sheet, so the dialog that appeared is first checked to be
    // one.
    ASSERT_NE(sheet, nullptr);
    TypeInto(*sheet->General(), kettrin::CModelDescPage::kDescription, "edited op-amp");
    sheet->OnOK();
  });
  // A double click is Edit in this mode.
  const auto found = dialog.ModelList()->findItems("LM741CN", Qt::MatchExactly);
  DoubleClick(*dialog.ModelList(), dialog.ModelList()->row(found.front()));
  EXPECT_EQ(caption, "Edit Model");
  // A count of 1 shows that the edit was written over the existing row and not stored as a second
  // one.
  EXPECT_EQ(Db("SELECT count(*), Description FROM SimModels WHERE Name = 'LM741CN';"), "1|edited op-amp\n");
  EXPECT_EQ(dialog.ModelList()->currentRow(), 0);
  // The refill selects the first entry the filter "L" leaves, not the model that was edited. That
  // is why LM741CN is selected again before the Cancel part.
  EXPECT_EQ(Selected(dialog), Listed("AND Name LIKE 'L%'").front());

  // Cancel stores nothing and refills too.
  SelectEntry(dialog, "LM741CN");
  WhenShown([](QDialog& d) { d.reject(); });
  Click(dialog.EditButton());
  EXPECT_EQ(Db("SELECT Description FROM SimModels WHERE Name = 'LM741CN';"), "edited op-amp\n");
  EXPECT_EQ(dialog.ModelList()->currentRow(), 0);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SimModelSelectTest, ABusModelIsMadeByNewModelAndEditedInItsDialog) {
  CSelectSimModelDlg dialog(*app, -1, 6);
  dialog.show();
  using B = kettrin::BusModelControls;
  std::vector<std::string> titles;
  WhenShown([&](QDialog& d) {
    titles.push_back(d.windowTitle().toStdString());
    auto& kinds = static_cast<kettrin::CNewSimModelTypeDlg&>(d);
    const auto found = kinds.KindList()->findItems("Bus", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    kinds.KindList()->setCurrentItem(found.front());
    // The inner handler is registered while the kind dialog is open and before its OnOK, since the
    // bus dialog appears within that call. The titles are therefore collected in the order the
    // dialogs open.
    WhenShown([&](QDialog& bus) {
      titles.push_back(bus.windowTitle().toStdString());
      TypeInto(bus, B::kBusName, "bus4");
      TypeInto(bus, B::kDepth, "4");
      kettrin::dialog_test::Press(bus, B::kOk);
    });
    kinds.OnOK();
  });
  Click(dialog.NewModelButton());
  EXPECT_EQ(titles, (Names{"New Simulation Model Type", "Edit Bus Model"}));
  // A bus of depth 4 is stored with 8 pins, two for each line.
  EXPECT_EQ(Db("SELECT count(*) FROM Pins WHERE parentID = (SELECT id FROM SimModels WHERE Name = 'bus4');"),
            "8\n");

  Filter(dialog, "bus4");
  ASSERT_EQ(Entries(*dialog.ModelList()), (Names{"bus4"}));
  titles.clear();
  WhenShown([&](QDialog& bus) {
    titles.push_back(bus.windowTitle().toStdString());
    TypeInto(bus, B::kDepth, "2");
    kettrin::dialog_test::Press(bus, B::kOk);
  });
  // In mode 6 a double click opens the model for editing. The kind is not asked again, so only one
  // title is collected.
  DoubleClick(*dialog.ModelList(), 0);
  EXPECT_EQ(titles, (Names{"Edit Bus Model"}));
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = 'bus4';"), "1\n");
  // Depth 2 gives 4 pins. The 8 earlier ones are replaced, since keeping them would make 12, and
  // the model stays a single row.
  EXPECT_EQ(Db("SELECT count(*) FROM Pins WHERE parentID = (SELECT id FROM SimModels WHERE Name = 'bus4');"),
            "4\n");
}

TEST_F(SimModelSelectTest, NewModelWithoutADatabaseIsRefused) {
  CSelectSimModelDlg dialog(*app, -1, 6);
  dialog.show();
  // The current database is taken away only after the dialog has been opened, so it is New Model
  // that meets the missing one.
  kettrin::KettrinContext::Get().SetCurrentDatabase(nullptr);
  WhenShown([](QDialog& d) {
    auto& kinds = static_cast<kettrin::CNewSimModelTypeDlg&>(d);
    kinds.KindList()->setCurrentRow(0);
    kinds.OnOK();
  });
  Click(dialog.NewModelButton());
  // The whole list of messages is compared, so the refusal must be reported exactly once.
  EXPECT_EQ(Messages().Texts(), (Names{"Open the database first"}));
}

TEST_F(SimModelSelectTest, TheCommandListOpensTheDialogToBrowse) {
  // This call precedes the double click on the command list, which is expected to open the
  // selection dialog.
  kettrin::InstallSimModelDialogs(*app);
  QListWidget* list = app->Frame()->CommandList();
  ASSERT_EQ(list->item(1)->text(), "Simulation Models");
  std::string title;
  Names shown;
  std::size_t entries = 0;
  WhenShown([&](QDialog& d) {
    auto* dialog = dynamic_cast<CSelectSimModelDlg*>(&d);
    ASSERT_NE(dialog, nullptr);
    title = d.windowTitle().toStdString();
    for (QPushButton* b : {dialog->EditButton(), dialog->DeleteButton(), dialog->NewModelButton(),
                           dialog->CloneButton()})
      if (b->isVisible()) shown.push_back(b->text().toStdString());
    // Everything is read inside the handler, because the dialog is closed by the click on Close
    // that follows.
    entries = Entries(*dialog->ModelList()).size();
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
  });
  DoubleClick(*list, 1);
  EXPECT_EQ(title, "Select Model");
  EXPECT_EQ(shown, (Names{"Edit...", "Delete", "New Model...", "Duplicate"}));
  // With no filter set, browsing lists as many entries as there are named models in the database.
  EXPECT_EQ(entries, Listed().size());
}

}  // namespace
