// The parts panel's palette and preview over a real parts database file, with a scripted
// schematic control answering symbol texts and a scripted symbol editor receiving them: entries
// added and removed and handed to the application, the part a palette click locates, the double
// click, the preview's widths, fields and symbol, and the preview's flag around list rebuilds
// and the device chooser.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "ChooserFixture.h"
#include "zantrax/partspanel/PartPalette.h"

namespace zxtest {
namespace {

using platform::automation::Variant;

// Fixture for the palette and preview. It hangs the real TPartPalette on the panel and replaces
// the application's two callbacks, palette text and side tab width, with recorders. A preview then
// runs from the panel through the scripted schematic control, which answers with a symbol's text,
// to the symbol editor, whose calls SymbolCalls returns. The recorders let a test check both what
// the panel shows and what it reports to the application.
class PalettePreview : public ChooserWorld {
 protected:
  void SetUp() override {
    // The base set-up comes first because Control(), used below, needs the schematic control made
    // there.
    ChooserWorld::SetUp();
    PartsPanelContext& context = PartsPanelContext::Get();
    context.makePreview = [](TFormSelectParts2& p) -> std::unique_ptr<PartPreview> {
      return std::make_unique<TPartPalette>(p);
    };
    // The text arrives as a view, so it is copied into a string that can be read after the call.
    context.setPaletteText = [this](std::string_view text) { paletteTexts.emplace_back(text); };
    context.setSideTabWidth = [this](int pixels) { sideTabWidths.push_back(pixels); };
    for (const auto& row : common::skemora_dispatch::MethodTable())
      if (row.name == "GetEdifTextForSymbolFromID") symbolMethod = row.id;
    // Each symbol's text names its ID; symbol 14 (Q1's) is 25,000 characters long.
    Control().Answer(symbolMethod, [this](const platform::automation::Args& a) {
      // The route flag is noted while the request is running; after the request it is down again,
      // so a later look could not show that it was ever up.
      routedDuringRequest.push_back(paletteRoute);
      const int id = a.I4(0);
      // 25,000 characters is more than two pieces of 10,000, so Q1's text has to be sent in three;
      // the short texts of the other symbols fit in one.
      return Variant(id == 14 ? std::string(25000, 'q') : "(symbol " + std::to_string(id) + ")");
    });
  }
  // The page's enum value is the index of its tab button. The helper returns void because a fatal
  // gtest assertion needs a void function.
  static void OpenPage(TFormSelectParts2& p, PartsPage page) {
    QTest::mouseClick(p.m_pageTabs[static_cast<std::size_t>(page)], Qt::LeftButton);
    ASSERT_EQ(p.ActivePage(), page);
  }
  // The category chosen in the combo box as a user steps onto it.
  static void Choose(QComboBox* combo, const QString& path) {
    const int wanted = combo->findText(path);
    ASSERT_GE(wanted, 0) << path.toStdString();
    combo->setFocus();
    // The index is put one before the wanted entry so that the key press makes the last step. For
    // entry 0 this is -1, no choice, and Down then lands on 0.
    combo->setCurrentIndex(wanted - 1);
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), path);
  }
  // The Function page listing the category's parts.
  TFormSelectParts2& ShowCategory(const QString& path) {
    TFormSelectParts2& p = Show();
    Choose(p.CmbBxDbFilter, path);
    return p;
  }
  static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Reading the calls also forgets them, so a test calls this once to drop earlier traffic and
  // again to see what one action caused.
  std::vector<std::string> SymbolCalls() { return EditorCalls(*SymbolEditor()); }

  platform::automation::DispId symbolMethod = 0;
  std::vector<std::string> paletteTexts;
  std::vector<int> sideTabWidths;
  std::vector<bool> routedDuringRequest;
};

TEST_F(PalettePreview, APartAddedTwiceOrInAnotherCaseLeavesOneEntryInTheApplicationsPalette) {
  TFormSelectParts2& p = Show();
  // Loading entries this way is not reported back: paletteTexts below holds three texts for the
  // three presses of Add and none for this call.
  p.SetPaletteEntries("q1\n");
  OpenPage(p, PartsPage::Palette);
  Choose(p.CmbBxDbFilter2, "Analog:Transistors");
  ASSERT_EQ(Entries(p.LMDListBoxPartSource), (std::vector<std::string>{"Q0", "Q1"}));
  // The palette has an entry but none is chosen, so Remove has nothing to act on.
  EXPECT_FALSE(p.LMDSpeedButtonRemovePart->isEnabled());

  ClickEntry(p.LMDListBoxPartSource, "Q1");
  Press(p.LMDSpeedButtonAddPart);
  // "Q1" equals the existing "q1" when case is ignored, and the spelling already in the palette
  // stays.
  EXPECT_EQ(Entries(p.ListBoxPartPalette), std::vector<std::string>{"q1"});
  ClickEntry(p.LMDListBoxPartSource, "Q0");
  Press(p.LMDSpeedButtonAddPart);
  Press(p.LMDSpeedButtonAddPart);
  EXPECT_EQ(Entries(p.ListBoxPartPalette), (std::vector<std::string>{"Q0", "q1"}));
  // The added entry becomes the current one, which is also what enables Remove.
  EXPECT_EQ(p.ListBoxPartPalette->currentItem()->text(), "Q0");
  EXPECT_TRUE(p.LMDSpeedButtonRemovePart->isEnabled());
  // Even an Add that changes nothing hands the whole palette over again, one name to a line, hence
  // the repeated last text.
  EXPECT_EQ(paletteTexts, (std::vector<std::string>{"q1\n", "Q0\nq1\n", "Q0\nq1\n"}));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PalettePreview, RemovingTheOnlyEntryLeavesAnEmptyPaletteAndRemoveDisabled) {
  TFormSelectParts2& p = Show();
  p.SetPaletteEntries("Q1\nLamp\n");
  OpenPage(p, PartsPage::Palette);
  // The entries were given as Q1, Lamp but are listed in alphabetical order, so Q1 is row 1 and
  // Lamp row 0.
  ASSERT_EQ(Entries(p.ListBoxPartPalette), (std::vector<std::string>{"Lamp", "Q1"}));
  ClickEntry(p.ListBoxPartPalette, "Q1");
  ASSERT_TRUE(p.LMDSpeedButtonRemovePart->isEnabled());
  Press(p.LMDSpeedButtonRemovePart);
  EXPECT_EQ(Entries(p.ListBoxPartPalette), std::vector<std::string>{"Lamp"});
  // After row 1 is removed the choice moves to the remaining row 0, so Remove can be pressed again
  // without another click.
  EXPECT_EQ(p.ListBoxPartPalette->currentRow(), 0);
  EXPECT_TRUE(p.LMDSpeedButtonRemovePart->isEnabled());
  Press(p.LMDSpeedButtonRemovePart);
  EXPECT_TRUE(Entries(p.ListBoxPartPalette).empty());
  EXPECT_FALSE(p.LMDSpeedButtonRemovePart->isEnabled());
  // An emptied palette is handed over as an empty text, not left unreported; otherwise the
  // application would keep "Lamp".
  EXPECT_EQ(paletteTexts, (std::vector<std::string>{"Lamp\n", ""}));
}

TEST_F(PalettePreview, APaletteClickLocatesTheExactNameBeforeALongerOne) {
  // R10 comes first in the table.
  Device("R10", kResistor, 8, nullptr, 0, "ten ohms", 20);
  Device("R1", kResistor, 9, nullptr, 0, "one ohm", 21);
  TFormSelectParts2& p = Show();
  // The second entry carries the marks of a part without a model; they are not part of the device
  // name and must come off before the lookup.
  p.SetPaletteEntries("R1\n* R10 *\n");
  OpenPage(p, PartsPage::Palette);
  // A user of the general view left a filter on it.
  module->ADOTableParts.m_filter = platform::db::Condition::Eq("Device Name", "Q1");
  // Opened with this filter the table holds neither R1 nor R10, so the click below can succeed
  // only if the lookup is not bound by it.
  module->ADOTableParts.Open();
  ClickEntry(p.ListBoxPartPalette, "R1");
  // R10 stands first and also begins with "R1", so a lookup by prefix would stop on the wrong row.
  EXPECT_EQ(module->ADOTableParts.GetText("Device Name"), "R1");
  EXPECT_EQ(p.ListBoxPartPalette->toolTip(), "one ohm");
  ClickEntry(p.ListBoxPartPalette, "* R10 *");
  EXPECT_EQ(module->ADOTableParts.GetText("Device Name"), "R10");
  // The preview opened on the selected entry shows it.
  Press(p.LMDSpeedButtonPreview);
  EXPECT_EQ(p.EditName->text(), "R10");
  EXPECT_EQ(p.EditDescription->toPlainText(), "ten ohms");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PalettePreview, ADoubleClickPlacesByNameExceptDuringAnEngineSession) {
  TFormSelectParts2& p = Show();
  p.SetPaletteEntries("* Grab *\n");
  OpenPage(p, PartsPage::Palette);
  // Drops the calls made while the panel was being shown.
  Calls();
  app->liveProject = project;
  app->simulating = true;
  // The last argument makes it a click followed by a double click. One refusal is expected from
  // the pair, so the single click must not add its own.
  ClickEntry(p.ListBoxPartPalette, "* Grab *", true);
  ASSERT_EQ(Messages().Texts(), std::vector<std::string>{kAddRefusal});
  EXPECT_EQ(Messages().messages[0].caption, "Alert");
  Messages().Clear();
  // The search is for the start of the name, so any placing call beginning with "ChoosePart" would
  // be caught, not just the one by name.
  for (const std::string& call : Calls()) EXPECT_EQ(call.find("ChoosePart"), std::string::npos);
  app->liveProject = nullptr;
  app->simulating = false;
  ClickEntry(p.ListBoxPartPalette, "* Grab *", true);
  const std::vector<std::string> calls = Calls();
  // The call is looked for among the others, since this test does not fix what else the control is
  // asked.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ChoosePartByName(Grab)"), calls.end());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PalettePreview, PreviewAndHideSetThePanelAndTheSideTabAreaAtTheLayoutScale) {
  zantrax::g_displayScale = 2.0;
  TFormSelectParts2& p = ShowCategory("Analog:Transistors");
  // Showing the panel names and activates the editor's document but sends no symbol yet.
  EXPECT_EQ(SymbolCalls(), (std::vector<std::string>{"SetDocTitle(FormSelectParts)",
                                                     "SetActiveDoc(FormSelectParts)"}));
  EXPECT_TRUE(p.LMDSpeedButtonPreview->isVisible());
  EXPECT_FALSE(p.LMDSpeedButtonHidePreview->isVisible());
  // An entry has to be chosen first: Preview pressed right after the list was rebuilt leaves the
  // preview closed.
  ClickEntry(p.LMDListBoxPartsCat, "Q1");
  Press(p.LMDSpeedButtonPreview);
  EXPECT_TRUE(p.m_previewShown);
  // At scale 1 the side tab area is 370 wide with the preview and 175 without. At 2.0 that gives
  // 740 here and 350 after Hide, while the panel itself goes from 710 to 350.
  EXPECT_EQ(p.width(), 710);
  EXPECT_EQ(sideTabWidths, std::vector<int>{740});
  EXPECT_TRUE(p.PanelPreview->isVisible());
  EXPECT_FALSE(p.LMDSpeedButtonPreview->isVisible());
  EXPECT_TRUE(p.LMDSpeedButtonHidePreview->isVisible());
  EXPECT_EQ(p.EditName->text(), "Q1");
  EXPECT_EQ(p.EditCategory->text(), "Root:Analog:Transistors");
  EXPECT_EQ(p.EditPackage->text(), "TO92");
  EXPECT_EQ(p.EditManufacturer->text(), "Amp");
  EXPECT_EQ(p.EditDescription->toPlainText(), "small amplifier");
  // Q1's symbol of 25,000 characters in three pieces, only the last flagged.
  EXPECT_EQ(SymbolCalls(),
            (std::vector<std::string>{"AppendEdifText(10000, 0)", "AppendEdifText(10000, 0)",
                                      "AppendEdifText(5000, 1)", "FitInView()",
                                      "SetReadOnly(1)"}));
  // One entry means the symbol was requested once, although its text went to the editor in three
  // pieces.
  EXPECT_EQ(routedDuringRequest, std::vector<bool>{true});
  EXPECT_FALSE(paletteRoute);
  EXPECT_EQ(PartsPanelContext::Get().previewedPart, "Q1");
  // The text is kept whole: 10,000 + 10,000 + 5,000.
  EXPECT_EQ(PartsPanelContext::Get().lastSymbolText.size(), 25000u);

  Press(p.LMDSpeedButtonHidePreview);
  EXPECT_FALSE(p.m_previewShown);
  EXPECT_EQ(p.width(), 350);
  EXPECT_EQ(sideTabWidths, (std::vector<int>{740, 350}));
  EXPECT_FALSE(p.PanelPreview->isVisible());
  EXPECT_TRUE(p.LMDSpeedButtonPreview->isVisible());
  EXPECT_FALSE(p.LMDSpeedButtonHidePreview->isVisible());
}

TEST_F(PalettePreview, AListClickShowsTheCategoryInLowerCaseAndPreviewInItsOwnCase) {
  TFormSelectParts2& p = ShowCategory("Analog:Passive:Resistor");
  // The apostrophe in the name matters, as it would end a quoted text in a filter if it were put
  // in as it is.
  ClickEntry(p.LMDListBoxPartsCat, "o'brien");
  Press(p.LMDSpeedButtonPreview);
  ASSERT_TRUE(p.m_previewShown);
  EXPECT_EQ(p.EditCategory->text(), "Root:Analog:Passive:Resistor");
  // Forgets the calls of the first preview, so the list below belongs to the click on 100xload.
  SymbolCalls();
  ClickEntry(p.LMDListBoxPartsCat, "100xload");
  EXPECT_EQ(p.EditCategory->text(), "root:analog:passive:resistor");
  EXPECT_EQ(p.EditName->text(), "100xload");
  EXPECT_EQ(p.EditDescription->toPlainText(), "load bank");
  // A text below the piece size goes over in one call, which is then also the last and carries the
  // 1.
  EXPECT_EQ(SymbolCalls(), (std::vector<std::string>{"AppendEdifText((symbol 13), 1)",
                                                     "FitInView()", "SetReadOnly(1)"}));
  // Refresh shows the same part anew, as the Preview button does.
  Press(p.LMDButtonRefresh);
  EXPECT_TRUE(p.m_previewShown);
  EXPECT_EQ(p.EditCategory->text(), "Root:Analog:Passive:Resistor");
  EXPECT_EQ(p.EditName->text(), "100xload");
}

TEST_F(PalettePreview, AListClickWhileThePreviewIsHiddenChangesOnlyTheSourceGridsThreeFields) {
  TFormSelectParts2& p = Show();
  OpenPage(p, PartsPage::Palette);
  Choose(p.CmbBxDbFilter2, "Analog:Transistors");
  // Empties the record so that the later check for no calls speaks about the click alone.
  SymbolCalls();
  ClickEntry(p.LMDListBoxPartSource, "Q1");
  EXPECT_EQ(p.EditName->text(), "Q1");
  EXPECT_EQ(p.EditPackage->text(), "TO92");
  EXPECT_EQ(p.EditDescription->toPlainText(), "small amplifier");
  // Category stays empty because it is not among the three fields the click fills; it gets its
  // text once the preview is opened.
  EXPECT_EQ(p.EditCategory->text(), "");
  EXPECT_TRUE(SymbolCalls().empty());
  EXPECT_FALSE(p.PanelPreview->isVisible());
  // Opening the preview then shows the clicked part.
  Press(p.LMDSpeedButtonPreview);
  EXPECT_EQ(p.EditCategory->text(), "Root:Analog:Transistors");
  EXPECT_EQ(p.EditName->text(), "Q1");
  // The Function page's list click changes nothing while the preview is hidden.
  Press(p.LMDSpeedButtonHidePreview);
  OpenPage(p, PartsPage::Function);
  Choose(p.CmbBxDbFilter, "Analog:Passive:Resistor");
  ClickEntry(p.LMDListBoxPartsCat, "o'brien");
  // The name is still that of the part previewed before, not o'brien.
  EXPECT_EQ(p.EditName->text(), "Q1");
}

TEST_F(PalettePreview, PreviewRightAfterAListRebuildChangesNothingAndTheNextPressOpensIt) {
  TFormSelectParts2& p = ShowCategory("Analog:Transistors");
  // The width is remembered rather than written as a number, since the test is about it staying
  // the same.
  const int width = p.width();
  Press(p.LMDSpeedButtonPreview);
  EXPECT_FALSE(p.m_previewShown);
  EXPECT_EQ(p.width(), width);
  EXPECT_TRUE(sideTabWidths.empty());
  EXPECT_TRUE(p.LMDSpeedButtonPreview->isVisible());
  EXPECT_FALSE(p.PanelPreview->isVisible());
  ClickEntry(p.LMDListBoxPartsCat, "Q1");
  Press(p.LMDSpeedButtonPreview);
  EXPECT_TRUE(p.m_previewShown);
  // A single entry shows that the first press reported no width at all.
  EXPECT_EQ(sideTabWidths, std::vector<int>{370});
  EXPECT_TRUE(Messages().messages.empty());
}

// The chooser as the panel drives it: what it saw when it was shown.
class WatchingChooser final : public zantrax::DeviceChooser {
 public:
  // The chooser has to exist before the panel does, so it holds a reference to the test's pointer
  // and sees the panel once that pointer is set.
  explicit WatchingChooser(TFormSelectParts2*& panel) : m_panel(panel) {}
  // Records the panel's state at the moment of opening and returns at once, so the test is not
  // held up by a modal dialog.
  int ShowModal() override {
    previewShownAtShow = m_panel->m_previewShown;
    previewVisibleAtShow = m_panel->PanelPreview->isVisible();
    return 0;
  }
  // Both start as true, the opposite of what is expected, so the test also fails if ShowModal is
  // not reached.
  bool previewShownAtShow = true, previewVisibleAtShow = true;

 private:
  TFormSelectParts2*& m_panel;
};

TEST_F(PalettePreview, ExtendedFilterHidesThePreviewBeforeTheChooserOpens) {
  TFormSelectParts2* shown = nullptr;
  WatchingChooser chooser(shown);
  PartsPanelContext::Get().selectDeviceDialog = [&chooser]() -> zantrax::DeviceChooser* {
    return &chooser;
  };
  TFormSelectParts2& p = ShowCategory("Analog:Transistors");
  // This must come before the Extended Filter press, because ShowModal goes through the pointer
  // without a null check.
  shown = &p;
  ClickEntry(p.LMDListBoxPartsCat, "Q1");
  Press(p.LMDSpeedButtonPreview);
  ASSERT_TRUE(p.m_previewShown);
  Press(p.LMDSpeedButtonExtendedFilter);
  EXPECT_FALSE(chooser.previewShownAtShow);
  EXPECT_FALSE(chooser.previewVisibleAtShow);
  EXPECT_EQ(sideTabWidths, (std::vector<int>{370, 175}));
}

TEST_F(PalettePreview, WhenTheWindowShowsThePanelAgainAnOpenPreviewCloses) {
  TFormSelectParts2& p = ShowCategory("Analog:Transistors");
  ClickEntry(p.LMDListBoxPartsCat, "Q1");
  Press(p.LMDSpeedButtonPreview);
  ASSERT_TRUE(p.PanelPreview->isVisible());
  // As the main window hands the panel over each time it shows the page.
  p.ClearSymbolRequest();
  p.ShowPreview();
  // With the preview open, ShowPreview closes it here; the button is then offered again for the
  // user to open it.
  EXPECT_FALSE(p.m_previewShown);
  EXPECT_FALSE(p.PanelPreview->isVisible());
  EXPECT_TRUE(p.LMDSpeedButtonPreview->isVisible());
  EXPECT_FALSE(p.LMDSpeedButtonHidePreview->isVisible());
  // QWIDGETSIZE_MAX is Qt's value for no upper limit, so closing leaves no fixed width behind and
  // the panel can be widened again.
  EXPECT_EQ(p.maximumWidth(), QWIDGETSIZE_MAX);
}

}  // namespace
}  // namespace zxtest
