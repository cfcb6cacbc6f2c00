// The parts panel's pages over a real parts database file: the lists each page builds, the
// filter texts beside the conditions that ran, the category combo boxes, the clicks on list
// entries and the grid's colours, driven with QTest as a user drives them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "PanelFixture.h"

namespace zxtest {
namespace {

// The detail and preview operations of the palette's library, recorded.
class RecordingPreview final : public PartPreview {
 public:
  // The log is held by reference: the panel owns this object, while the text list belongs to the
  // fixture, which can read and clear it at any point of a test.
  explicit RecordingPreview(std::vector<std::string>& log) : m_log(log) {}
  void ShowDetails(PartsPage page) override {
    // The page is logged as its enum number, so the Function page appears as "details 2".
    m_log.push_back("details " + std::to_string(static_cast<int>(page)));
  }
  void PrepareDocument() override { m_log.push_back("document"); }
  void SetPreviewButtons() override { m_log.push_back("buttons"); }
  void HidePreview() override { m_log.push_back("hide"); }
  void PreviewClick() override { m_log.push_back("preview"); }
  void RefreshClick() override { m_log.push_back("refresh"); }
  void PreviewForgotten() override { m_log.push_back("forgotten"); }
  void AddPartClick() override { m_log.push_back("add"); }
  void RemovePartClick() override { m_log.push_back("remove"); }
  void PaletteClick() override { m_log.push_back("palette"); }
  void PaletteDblClick() override { m_log.push_back("palette twice"); }

 private:
  std::vector<std::string>& m_log;
};

class PartLists : public PanelWorld {
 protected:
  void SetUp() override {
    PanelWorld::SetUp();
    // Set before a test calls Show, so the panel gets the recorder in place of the real palette
    // and these tests need no symbol editor.
    PartsPanelContext::Get().makePreview = [this](TFormSelectParts2&) {
      return std::make_unique<RecordingPreview>(previewLog);
    };
  }
  static void Tick(QCheckBox* box, bool checked) {
    // A click toggles the box, so it is sent only when the state differs. The assertion then
    // catches a box that did not react.
    if (box->isChecked() != checked) QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(box->isChecked(), checked);
  }
  static void OpenPage(TFormSelectParts2& p, PartsPage page) {
    // The enum value doubles as the index of the page's tab button, and the assertion confirms
    // that the click really changed the page.
    QTest::mouseClick(p.m_pageTabs[static_cast<std::size_t>(page)], Qt::LeftButton);
    ASSERT_EQ(p.ActivePage(), page);
  }
  // The combo box's entry chosen from the keyboard, as a user steps through it.
  static void Choose(QComboBox* combo, const QString& path) {
    const int wanted = combo->findText(path);
    ASSERT_GE(wanted, 0) << path.toStdString();
    // The key press below needs the combo box to have the focus.
    combo->setFocus();
    // One step down onto the entry: one change.
    combo->setCurrentIndex(wanted - 1);
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), path);
  }
  std::vector<std::string> previewLog;
};

TEST_F(PartLists, FirstShowOpensTheFunctionPageWithBothBoxesClearAndTheNamePageOnZero) {
  // The box mirrors this application-wide flag, so the flag is set before the panel is made.
  PartsPanelContext::Get().spiceModelsOnly = false;
  TFormSelectParts2& p = Show();
  EXPECT_EQ(p.ActivePage(), PartsPage::Function);
  EXPECT_TRUE(p.TabSheetFn->isVisible());
  EXPECT_FALSE(p.LMDCheckBoxModelFilter->isChecked());
  EXPECT_FALSE(p.LMDCheckBoxFootprintFilter->isChecked());
  // The preview's document is named before the reload and its buttons set after it.
  ASSERT_GE(previewLog.size(), 2u);
  EXPECT_EQ(previewLog[0], "document");
  EXPECT_EQ(previewLog[1], "buttons");

  OpenPage(p, PartsPage::Name);
  // Fatal on null, because the next line reads the entry.
  ASSERT_NE(p.ListBoxName->currentItem(), nullptr);
  EXPECT_EQ(p.ListBoxName->currentItem()->text(), " 0 ");
  // One character is a half-open range: from '0' up to but not including '1', the next character.
  // None of the seven parts begins with 0, so the list is empty.
  EXPECT_EQ(p.FilterText(), "[Device Name] >= '0' and [Device Name] < '1'");
  EXPECT_TRUE(Entries(p.LMDListBoxPartsName).empty());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartLists, FirstCharactersAreNineColumnsOfFourFilledColumnByColumnAndAllShow) {
  TFormSelectParts2& p = Show();
  OpenPage(p, PartsPage::Name);
  QListWidget* list = p.ListBoxName;
  ASSERT_EQ(list->count(), 36);
  const auto rect = [list](int i) { return list->visualItemRect(list->item(i)); };
  for (int i = 0; i < 36; ++i) {
    SCOPED_TRACE(list->item(i)->text().toStdString());
    // i / 4 * 4 is the first entry of i's column and i % 4 the entry of the first column in the
    // same row. For i = 7 these are 4 and 3.
    EXPECT_EQ(rect(i).x(), rect(i / 4 * 4).x());
    EXPECT_EQ(rect(i).y(), rect(i % 4).y());
    // The first four entries have no column to their left to compare with.
    if (i >= 4) {
      EXPECT_GT(rect(i).x(), rect(i - 4).x());
    }
    // Whole inside the list: no entry is cut off by the panel's width.
    EXPECT_TRUE(list->viewport()->rect().contains(rect(i)));
  }
  // Works for texts known to be in the list, since front() needs at least one match.
  const auto at = [list](const char* text) {
    return list->visualItemRect(list->findItems(text, Qt::MatchExactly).front());
  };
  EXPECT_EQ(at(" 8 ").y(), at(" 0 ").y());
  EXPECT_EQ(at(" 8 ").x(), at(" Z ").x());
  EXPECT_GT(at(" Z ").y(), at(" 8 ").y());
  EXPECT_EQ(at(" Z ").y(), at(" R ").y());
}

TEST_F(PartLists, NamePageFiltersByFirstCharacterAndTheTwoBoxes) {
  // One step of a sequence on the same panel: the entry to choose, the state of the two boxes, and
  // the filter text and list expected then. spice asks for a model (modelID > -1) and pcb for a
  // package. Under " A " with both, alpha2 falls out for want of a package and Amp for its modelID
  // of -1, leaving Alpha.
  struct Case {
    const char* entry;  // null: no entry chosen
    bool spice, pcb;
    std::string text;
    std::vector<std::string> list;
  } cases[] = {
      {" A ",
       true,
       true,
       "[Device Name] >= 'A' and [Device Name] < 'B' AND (Package <> NULL) AND (modelID > -1)",
       {"Alpha"}},
      {" A ",
       false,
       false,
       "[Device Name] >= 'A' and [Device Name] < 'B'",
       {"Alpha", "alpha2", "* Amp *"}},
      {" 9 ", false, false, "[Device Name] >= '9' and [Device Name] < ':'", {"9V"}},
      // Ordered by NameIndex, whose case-free order puts "_" before the letters.
      {" Z ", false, false, "[Device Name] >= 'Z'", {"_x", "Zeta"}},
      {nullptr, true, false, "(modelID > -1)", {"9V", "_x", "Alpha", "alpha2", "Beta", "Zeta"}},
      {nullptr, false, true, "(Package <> NULL)", {"Alpha", "* Amp *"}},
  };
  // One panel serves all cases, so each starts from the choice and boxes the case before it left.
  TFormSelectParts2& p = Show();
  OpenPage(p, PartsPage::Name);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.entry) {
      // A plain click replaces the earlier choice.
      ClickEntry(p.ListBoxName, c.entry);
    } else if (QListWidgetItem* item = p.ListBoxName->currentItem(); item && item->isSelected()) {
      // A control click takes the choice away again.
      QTest::mouseClick(p.ListBoxName->viewport(), Qt::LeftButton, Qt::ControlModifier,
                        p.ListBoxName->visualItemRect(item).center());
    }
    // The boxes are set after the entry, and the expectations are read when all three settings are
    // in place.
    Tick(p.LMDCheckBoxModelFilter, c.spice);
    Tick(p.LMDCheckBoxFootprintFilter, c.pcb);
    EXPECT_EQ(p.FilterText(), c.text);
    EXPECT_EQ(Entries(p.LMDListBoxPartsName), c.list);
  }
  // The boxes are the application's flags, which the device chooser reads.
  EXPECT_FALSE(PartsPanelContext::Get().spiceModelsOnly);
  // These are the values of the last case, pcb without spice.
  EXPECT_TRUE(PartsPanelContext::Get().pcbFootprintsOnly);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartLists, ManufacturerPageListsNamedManufacturersAndFiltersByTheExactOne) {
  TFormSelectParts2& p = Show();
  OpenPage(p, PartsPage::Manufacturer);
  // The blank name is left out.
  EXPECT_EQ(Entries(p.ListBoxMfr), (std::vector<std::string>{"Amp", "Amphenol"}));
  // The first show chooses the first; "Amp" is not taken for "Amphenol".
  EXPECT_EQ(p.FilterText(), "ManufacturerID = '12'");
  // Amp the part has no model and is listed with marks; Beta is made by the same manufacturer, ID
  // 12.
  EXPECT_EQ(Entries(p.LMDListBoxPartsMfr), (std::vector<std::string>{"* Amp *", "Beta"}));
  // Amp's modelID is -1, so the extra condition leaves Beta.
  Tick(p.LMDCheckBoxModelFilter, true);
  EXPECT_EQ(p.FilterText(), "ManufacturerID = '12' AND (modelID > -1)");
  EXPECT_EQ(Entries(p.LMDListBoxPartsMfr), (std::vector<std::string>{"Beta"}));
  ClickEntry(p.ListBoxMfr, "Amphenol");
  EXPECT_EQ(p.FilterText(), "ManufacturerID = '13' AND (modelID > -1)");
  // The box stays ticked across the change of manufacturer, and Zeta with model 4 passes it.
  EXPECT_EQ(Entries(p.LMDListBoxPartsMfr), (std::vector<std::string>{"Zeta"}));
  Tick(p.LMDCheckBoxModelFilter, false);
  EXPECT_EQ(p.FilterText(), "ManufacturerID = '13'");
  // The manufacturer table's current row follows the chosen entry, not just the filter text.
  EXPECT_EQ(module->ADOTableManufacturer.GetText("Manufacturer"), "Amphenol");

  // A database that names no manufacturer says so instead of showing an empty box.
  {
    // The recordset lives in its own block so that it is gone before the module and the panel read
    // the table again.
    platform::db::Recordset rows(&file->db);
    rows.Open(platform::db::OpenType::Dynaset, "Manufacturer");
    while (!rows.IsEOF()) {
      // The row is deleted while it is current, and MoveNext then steps off it to the next one.
      rows.Delete();
      rows.MoveNext();
    }
  }
  // The module is set up again before the panel reloads, as the panel builds its lists from the
  // module's tables.
  module->DataModuleCreate();
  p.ReloadFromDatabase();
  EXPECT_TRUE(p.ListBoxMfr->isHidden());
  const QList<QLabel*> labels = p.TabSheetMfr->findChildren<QLabel*>();
  // Fatal, because front() below needs a label to be there.
  ASSERT_EQ(labels.size(), 1);
  EXPECT_TRUE(labels.front()->isVisible());
  EXPECT_EQ(labels.front()->text(), "The parts database names no manufacturers.");
}

TEST_F(PartLists, FunctionPageShowsTheGridUnfilteredAndTheListUnderACategoryOrABox) {
  TFormSelectParts2& p = Show();
  std::vector<std::string> paths;
  for (int i = 0; i < p.CmbBxDbFilter->count(); ++i)
    paths.push_back(p.CmbBxDbFilter->itemText(i).toStdString());
  const std::vector<std::string> expected = {"Analog", "Analog:Passive", "Analog:Passive:Capacitor",
                                             "Analog:Passive:Resistor", "Digital"};
  // Five paths for six categories: the root is neither an entry nor a part of any path.
  EXPECT_EQ(paths, expected);
  EXPECT_EQ(p.CmbBxDbFilter2->count(), 5);
  EXPECT_EQ(p.CmbBxDbFilter->currentIndex(), -1);

  EXPECT_EQ(p.FilterText(), "");
  EXPECT_TRUE(p.DBGrid3->isVisible());
  EXPECT_FALSE(p.LMDListBoxPartsCat->isVisible());
  // All seven parts, including _x, which has category 0 and so belongs to no entry of the combo
  // box.
  EXPECT_EQ(p.DBGrid3->model()->rowCount(), 7);

  Tick(p.LMDCheckBoxModelFilter, true);
  EXPECT_EQ(p.FilterText(), "(modelID > -1)");
  // The grid and the list take turns: any condition brings up the list, and without one the grid
  // is back.
  EXPECT_FALSE(p.DBGrid3->isVisible());
  EXPECT_TRUE(p.LMDListBoxPartsCat->isVisible());
  // Amp is the part missing here, because its modelID is -1.
  EXPECT_EQ(Entries(p.LMDListBoxPartsCat),
            (std::vector<std::string>{"9V", "_x", "Alpha", "alpha2", "Beta", "Zeta"}));

  Tick(p.LMDCheckBoxModelFilter, false);
  Choose(p.CmbBxDbFilter, "Analog:Passive");
  EXPECT_EQ(p.FilterText(), CategoryFilter(tree.FindByID(kPassive), {}).text);
  // A category takes in those below it: Amp is in Passive itself, Alpha in Resistor and alpha2 in
  // Capacitor.
  EXPECT_EQ(Entries(p.LMDListBoxPartsCat),
            (std::vector<std::string>{"Alpha", "alpha2", "* Amp *"}));
  Choose(p.CmbBxDbFilter, "Analog:Passive:Resistor");
  EXPECT_EQ(Entries(p.LMDListBoxPartsCat), (std::vector<std::string>{"Alpha"}));

  // Showing the page again chooses no category.
  OpenPage(p, PartsPage::Name);
  OpenPage(p, PartsPage::Function);
  EXPECT_EQ(p.CmbBxDbFilter->currentIndex(), -1);
  EXPECT_TRUE(p.DBGrid3->isVisible());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartLists, ASetFilterEntryChoosesItsCategoryAndListsTheSameParts) {
  TFormSelectParts2& p = Show();
  QTest::mouseClick(p.LMDSpeedButtonPassive, Qt::LeftButton);
  ASSERT_NE(p.PopupMenuPassiveParts, nullptr);
  // An open popup menu takes the mouse and keyboard input in Qt, so it is closed and its action
  // triggered directly.
  p.PopupMenuPassiveParts->hide();
  auto* search = p.PopupMenuPassiveParts->findChild<QAction*>("SearchPassive");
  ASSERT_NE(search, nullptr);
  // The action carries its category ID as data, here 3, and that is what links the menu entry to
  // the combo box.
  EXPECT_EQ(search->data().toInt(), kPassive);
  search->trigger();
  EXPECT_EQ(p.CmbBxDbFilter->currentText(), "Analog:Passive");
  EXPECT_EQ(Entries(p.LMDListBoxPartsCat),
            (std::vector<std::string>{"Alpha", "alpha2", "* Amp *"}));

  // Without an active project the entry does nothing.
  workspace->SetActiveProject(nullptr, false);
  // The database is still open, so the missing project is the one reason for the choice to stay.
  p.PerformFilterUsingCategoryID(kResistor);
  EXPECT_EQ(p.CmbBxDbFilter->currentText(), "Analog:Passive");
}

TEST_F(PartLists, WithTheDatabaseClosedACategoryChangeAsksForItAndChangesNothing) {
  TFormSelectParts2& p = Show();
  Choose(p.CmbBxDbFilter, "Analog:Passive");
  // Kept to compare with after the refusal; the entries come from the list widget, so they can be
  // read with the database closed.
  const std::vector<std::string> before = Entries(p.LMDListBoxPartsCat);
  file->db.Close();
  Messages().Clear();
  // Choose itself asserts that the combo box shows the new path, so the box moves to Digital while
  // the list keeps the parts of Passive.
  Choose(p.CmbBxDbFilter, "Digital");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, kOpenDatabaseFirst);
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(Entries(p.LMDListBoxPartsCat), before);
  Messages().Clear();
  // The route used by the menu entries gives the same message as the combo box.
  p.PerformFilterUsingCategoryID(kDigital);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, kOpenDatabaseFirst);
}

TEST_F(PartLists, ADatabaseErrorIsShownWithTheCursorBack) {
  TFormSelectParts2& p = Show();
  file->db.ExecuteDefinition("DROP TABLE Manufacturer");
  // The module is set up again without the table. What it reports in doing so is dropped by the
  // Clear below, so the error checked later comes from opening the page.
  module->DataModuleCreate();
  Messages().Clear();
  OpenPage(p, PartsPage::Manufacturer);
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_NE(Messages().Last().text.find("Manufacturer"), std::string::npos)
      << Messages().Last().text;
  // Null means that no override cursor is left on Qt's stack; one left after the error would keep
  // showing over the whole application.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The other pages go on working.
  OpenPage(p, PartsPage::Name);
  ClickEntry(p.ListBoxName, " B ");
  EXPECT_EQ(Entries(p.LMDListBoxPartsName), (std::vector<std::string>{"Beta"}));
}

TEST(StripNoModelMarks, RemovesTheMarksOfAMarkedEntryOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"* R1 *", "R1"}, {"*ab*", "*ab*"}, {"R1", "R1"}, {"* R1", "* R1"}, {"**x**", "x"}};
  // Two characters go from each end: "* R1 *" leaves R1 and "**x**" leaves x. "* R1" is marked at
  // the front alone and stays whole, and so does "*ab*".
  for (const auto& [entry, name] : cases) EXPECT_EQ(StripNoModelMarks(entry), name) << entry;
}

TEST_F(PartLists, AListClickLocatesThePartWithTheFilterOffAndShowsItsDetails) {
  TFormSelectParts2& p = Show();
  Choose(p.CmbBxDbFilter, "Analog:Passive");
  // Forgets what showing the panel and choosing the category logged.
  previewLog.clear();
  ClickEntry(p.LMDListBoxPartsCat, "* Amp *");
  TADOTable& table = module->ADOTableParts3;
  // The category's condition is taken off for the lookup, so the table can stand on any part,
  // while the list widget keeps the entries it was filled with.
  EXPECT_TRUE(table.m_filter.IsEmpty());
  EXPECT_EQ(table.GetText("Device Name"), "Amp");
  EXPECT_EQ(previewLog, (std::vector<std::string>{"details 2"}));
  // The list keeps its entries while the table holds every part again.
  EXPECT_EQ(Entries(p.LMDListBoxPartsCat).size(), 3u);
  EXPECT_EQ(table.GetRecordCount(), 7);

  // A name no row has any more: a warning, and the row stays.
  {
    platform::db::Recordset parts(&file->db);
    // The filter is set before Open, so the first row, and the one Delete removes, is Alpha.
    parts.m_filter = platform::db::Condition::Eq("Device Name", "Alpha");
    parts.Open(platform::db::OpenType::Dynaset, "Parts");
    parts.Delete();
  }
  previewLog.clear();
  ClickEntry(p.LMDListBoxPartsCat, "Alpha");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, kPartNotFound);
  EXPECT_EQ(Messages().Last().caption, "Warning");
  // The failed lookup leaves the table on the part clicked before, not at the end or on the first
  // row.
  EXPECT_EQ(table.GetText("Device Name"), "Amp");
  // The log was cleared before this click, so the details are shown again even though the part was
  // not found.
  EXPECT_EQ(previewLog, (std::vector<std::string>{"details 2"}));
}

TEST_F(PartLists, TheGridDrawsPartsWithoutAModelInRed) {
  TFormSelectParts2& p = Show();
  ASSERT_TRUE(p.DBGrid3->isVisible());
  const QAbstractItemModel* model = p.DBGrid3->model();
  int nameColumn = -1;
  for (int c = 0; c < model->columnCount(); ++c)
    if (model->headerData(c, Qt::Horizontal).toString() == "Device Name") nameColumn = c;
  // Fatal, since every later check needs the column; -1 would mean that no header matched.
  ASSERT_GE(nameColumn, 0);
  // The narrow grid shows the name only.
  for (int c = 0; c < model->columnCount(); ++c)
    EXPECT_EQ(p.DBGrid3->isColumnHidden(c), c != nameColumn);
  int reds = 0;
  for (int row = 0; row < model->rowCount(); ++row) {
    const std::string name = model->index(row, nameColumn).data().toString().toStdString();
    const bool amp = name == "Amp";
    reds += amp;
    // Amp has modelID -1 and is red whether or not its row is selected. The second argument is the
    // selection, which turns the other rows' text from black to white.
    EXPECT_EQ(p.DBGrid3DrawColumnCell(row, false), amp ? QColor(Qt::red) : QColor(Qt::black))
        << name;
    EXPECT_EQ(p.DBGrid3DrawColumnCell(row, true), amp ? QColor(Qt::red) : QColor(Qt::white))
        << name;
  }
  // Makes sure that Amp was really among the rows; without it the loop would pass with no red at
  // all.
  EXPECT_EQ(reds, 1);
}

TEST_F(PartLists, ADoubleClickPlacesTheEntrysPartAndPlacePartTheChosenOrLastListed) {
  TFormSelectParts2& p = Show();
  OpenPage(p, PartsPage::Name);
  ClickEntry(p.ListBoxName, " A ");
  // Drops the calls made while the panel was being shown.
  Calls();
  ClickEntry(p.LMDListBoxPartsName, "* Amp *", true);
  // The click before the double click places nothing, so the part is placed once, and by its name
  // without the marks.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SelectCircuit(S)", "ChoosePartByName(Amp)"}));
  QTest::mouseClick(p.LMDSpeedButton1, Qt::LeftButton);
  // The entry is still chosen after the double click, so Place Part sends the same two calls.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SelectCircuit(S)", "ChoosePartByName(Amp)"}));

  // Right after a rebuild nothing is chosen: Place Part places the part the page's table
  // stands on, the last one listed.
  ClickEntry(p.ListBoxName, " B ");
  EXPECT_EQ(Entries(p.LMDListBoxPartsName), (std::vector<std::string>{"Beta"}));
  QTest::mouseClick(p.LMDSpeedButton1, Qt::LeftButton);
  // Beta was not clicked; it is the one part under B and therefore also the last one listed.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SelectCircuit(S)", "ChoosePartByName(Beta)"}));
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace zxtest
