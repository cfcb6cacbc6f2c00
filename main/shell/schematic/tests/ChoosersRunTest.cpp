// The device and model choosers, the palette and preview and the external library list in the
// program as shipped (its own start-up, the real schematic control, the starter parts database,
// ngspice): "Extended Filter..." and "&Choose Part..." open the shipped device chooser, whose
// chosen resistors are dropped into the view and run; "Select Alternate Model..." opens the
// shipped model chooser on the part's category; palette entries reach the application and come
// back after a restart; the device chooser's preview draws with the real symbol editor
// control; the preview widens the panel and the side tab area and shows the real
// control's symbol in a scripted symbol editor; "Edit External Libraries..." puts a library
// into the deck and the saved project.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <functional>

#include "RealEngineSupport.h"
#include "ScriptedSymbolEditor.h"
#include "BehaviorRestore.h"
#include "StarterProgramFixture.h"
#include "platform/Help.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partspanel/LibraryDlg.h"
#include "zantrax/partspanel/SelectDevice1.h"
#include "zantrax/partspanel/SelectModel1.h"
#include "zantrax/partspanel/SelectParts2.h"
#include "zantrax/partspanel/SymbolPreview.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectPanels.h"

namespace zxtest {
namespace {

using zantrax::TFormLibraryEditor;
using zantrax::TFormSelectParts2;
using zantrax::TSelectDeviceDialog;
using zantrax::TSelectModelDialog;

QAction* FindItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

std::vector<std::string> Entries(const QListWidget* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

// A click on the list's entry of that text, as the user makes it.
void ClickEntry(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  list->scrollToItem(found.front());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(found.front()).center());
}

class ChoosersRun : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(false);
    // The pointer left where an earlier test clicked would send the first placement no move.
    if (!HasFatalFailure()) QTest::mouseMove(Port(), QPoint(1, 1));
  }
  void TearDown() override {
    zantrax::g_displayScale = scale;
    StarterProgram::TearDown();
  }

  // The menu bar's item chosen while the dialog it opens is driven; false when none opened. A
  // dialog the drive left open is cancelled.
  template <typename Dialog>
  bool WithMenuDialog(const QString& caption, const std::function<void(Dialog&)>& drive) {
    QAction* item = nullptr;
    for (QAction* top : form->menuBar()->actions())
      if (top->menu() && !item) item = FindItem(top->menu(), caption);
    if (!item || !item->isEnabled()) {
      ADD_FAILURE() << "no enabled menu item " << caption.toStdString();
      return false;
    }
    return WhileModal<Dialog>(drive, [item] { item->trigger(); });
  }
  template <typename Dialog>
  static bool WhileModal(const std::function<void(Dialog&)>& drive,
                         const std::function<void()>& open) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      opened = true;
      drive(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    open();
    QApplication::processEvents();
    return opened;
  }
  // "Add Part" pressed: the panel the shipped factory made.
  TFormSelectParts2* OpenAddPart() {
    QTest::mouseClick(form->LMDSpeedButtonParts, Qt::LeftButton);
    QApplication::processEvents();
    return dynamic_cast<TFormSelectParts2*>(form->SideForm(0));
  }
  static void ChooseCategory(QComboBox* combo, const QString& path) {
    const int at = combo->findText(path);
    ASSERT_GE(at, 0) << path.toStdString();
    combo->setCurrentIndex(at);
    Q_EMIT combo->activated(at);
  }
  // The device chosen in the chooser from its filtered list and confirmed, then dropped by a
  // click at the next free place; its reference.
  std::string DropChosen(const std::function<void()>& open, const QString& device,
                         std::vector<std::string>* listed = nullptr) {
    const int before = Ctl()->GetPartsListCount();
    const bool opened = WhileModal<TSelectDeviceDialog>(
        [&](TSelectDeviceDialog& d) {
          EXPECT_EQ(d.windowTitle(), "Select Device");
          if (listed) *listed = Entries(d.LMDListBoxParts);
          if (!d.SpdBtnFilterDB->isChecked()) QTest::mouseClick(d.SpdBtnFilterDB, Qt::LeftButton);
          ClickEntry(d.LMDListBoxParts, device);
          QTest::mouseClick(d.LMDButtonSelectDevice, Qt::LeftButton);
        },
        open);
    EXPECT_TRUE(opened) << "no device chooser";
    ClickAt(Next(), QPoint(-30, -20));
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }
  std::string ModelOf(const std::string& part) {
    Form()->Document()->SelectCircuit();
    return std::string(Ctl()->GetModelName(part));
  }
  zantrax::CCircuitProject* Project() { return Form()->Document()->GetProject(); }

  DeckWatch engine;
  const double scale = zantrax::g_displayScale;
};

// The main path: one resistor from "Extended Filter..." on the Passive category, another from
// "&Choose Part...", a source and a ground; ngspice finds the divider's middle at half the source.
TEST_F(ChoosersRun, ResistorsChosenInTheDeviceChooserArePlacedAndRunOnNgspice) {
  ASSERT_FALSE(HasFatalFailure());
  TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->LMDSpeedButtonExtendedFilter->isEnabled());
  panel->CmbBxDbFilter->setCurrentIndex(panel->CmbBxDbFilter->findText("Analog:Passive"));
  std::vector<std::string> listed;
  const std::string r1 = DropChosen(
      [&] { QTest::mouseClick(panel->LMDSpeedButtonExtendedFilter, Qt::LeftButton); },
      "Resistor_generic", &listed);
  // Opened on the category with its filter applied at once.
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "Capacitor polarized", "capacitor", "Capacitor_ceramic",
                        "Capacitor_ceramic_pol", "Capacitor_electrolytic",
                        "Capacitor_electrolytic_pol", "Capacitor_generic", "Capacitor_real",
                        "Capacitor_real_pol", "Capacitor_tantalum", "Capacitor_tantalum_pol",
                        "Inductor", "Inductor_real", "Mutual_Inductor",
                        "resistor (temperature dependent)", "Resistor", "Resistor_generic",
                        "Resistor_real", "Transformer"}));
  ASSERT_FALSE(r1.empty()) << "nothing placed";

  // "&Choose Part...": the same chooser, its category and filter as the user left them.
  const std::string r2 = DropChosen(
      [&] {
        for (QAction* top : form->menuBar()->actions())
          if (QAction* item = top->menu() ? FindItem(top->menu(), "&Choose Part...") : nullptr) {
            item->trigger();
            return;
          }
        ADD_FAILURE() << "no \"&Choose Part...\"";
      },
      "Resistor_generic");
  ASSERT_FALSE(r2.empty()) << "nothing placed";
  EXPECT_EQ(zantrax::MadeDeviceDialog()->parent(), form.get());

  const std::string v = PlaceNext("Voltage_Source");
  const std::string g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || g.empty());
  FailOnMessages();
  std::string deck;
  const DividerParts d{v, r1, r2, g};
  EXPECT_NEAR(WiredOperatingPoint(engine, d.Wiring(), "2", &deck), 2.5, 1e-6) << deck;
}

TEST_F(ChoosersRun, SelectAlternateModelChoosesInThePartsCategoryAndNeedsTheModelsText) {
  ASSERT_FALSE(HasFatalFailure());
  const std::string q1 = PlaceNext("2N3904");
  const std::string q2 = PlaceNext("2N3906");
  ASSERT_FALSE(q1.empty() || q2.empty());
  // The idle work after the placements (which makes the last part placed the active one) is
  // done, as it is by the time a user reaches the menu.
  app().m_schematicJobs.RunIdleJobs();
  const std::string before = ModelOf(q1);
  ASSERT_FALSE(before.empty());
  Form()->Document()->SelectCircuit();
  const std::string pnpText(Ctl()->GetModelZdfText(q2));
  ASSERT_FALSE(pnpText.empty());
  const int transistors =
      zantrax::CategoryIDFromPath(app().m_categoryTree, "Analog:Active:Transistors");
  ASSERT_GT(transistors, 0);
  // The part the user clicked last.
  Project()->m_selectedPart = q1;

  const auto choose = [&](const char* entry, bool ok) {
    int category = -2;
    std::vector<std::string> listed;
    EXPECT_TRUE(WithMenuDialog<TSelectModelDialog>(
        "Select Alternate Model...", [&](TSelectModelDialog& d) {
          category = d.m_categoryId;
          listed = Entries(d.LMDListBoxModels);
          ClickEntry(d.LMDListBoxModels, entry);
          QTest::mouseClick(ok ? d.LMDButton1 : d.LMDButtonCancel, Qt::LeftButton);
        }));
    EXPECT_EQ(category, transistors);
    EXPECT_EQ(listed, (std::vector<std::string>{"2N3904", "2N3906", "BF469", "BF470", "BJT_npn",
                                                "BJT_pnp", "bsim3v3 nmos", "bsim3v3 pmos",
                                                "IRFP244", "IRFP9240", "JFET_njf", "JFET_pjf",
                                                "MJ15022", "MJ15023", "mos_n_lvl1", "mos_n_lvl2",
                                                "mos_p_lvl1", "mos_p_lvl2"}));
  };
  // Without the model's text the part keeps its model.
  form->modelTextOf = [](const std::string&) { return std::string(); };
  choose("2N3906", true);
  EXPECT_EQ(ModelOf(q1), before);
  FailOnMessages();

  std::vector<std::string> asked;
  form->modelTextOf = [&](const std::string& model) {
    asked.push_back(model);
    return pnpText;
  };
  // Cancel changes nothing and asks for no text.
  choose("2N3906", false);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(ModelOf(q1), before);
  choose("2N3906", true);
  EXPECT_EQ(asked, std::vector<std::string>{"2N3906"});
  EXPECT_EQ(ModelOf(q1), ModelOf(q2));
  EXPECT_NE(ModelOf(q1), before);
  FailOnMessages();
}

TEST_F(ChoosersRun, WithoutASelectedPartTheCircuitValuesPanelsPartIsTaken) {
  ASSERT_FALSE(HasFatalFailure());
  const std::string q1 = PlaceNext("2N3904");
  ASSERT_FALSE(q1.empty());
  app().m_schematicJobs.RunIdleJobs();
  Project()->m_selectedPart = "";
  zantrax::CircuitValuesPanel* values = zantrax::ProjectsContext::Get().circuitValuesPanel;
  ASSERT_NE(values, nullptr) << "the circuit values panel is made at start";
  values->m_partName = q1;
  int category = -2;
  EXPECT_TRUE(WithMenuDialog<TSelectModelDialog>(
      "Select Alternate Model...", [&](TSelectModelDialog& d) { category = d.m_categoryId; }));
  EXPECT_EQ(category,
            zantrax::CategoryIDFromPath(app().m_categoryTree, "Analog:Active:Transistors"));
  FailOnMessages();
}

// A part placed in a project the circuit values panel does not show makes the panel show that
// project, the placed part's resistance among its rows, once the idle pass takes the part.
TEST_F(ChoosersRun, APlacedPartBringsTheCircuitValuesPanelToItsProject) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::CircuitValuesPanel* values = zantrax::ProjectsContext::Get().circuitValuesPanel;
  ASSERT_NE(values, nullptr);
  values->m_project = nullptr;
  const std::string r1 = PlaceNext("Resistor_generic");
  ASSERT_FALSE(r1.empty());
  app().m_schematicJobs.RunIdleJobs();
  EXPECT_EQ(values->m_project, Project());
  bool listed = false;
  zantrax::ValuesGrid& grid = values->StringGrid1();
  for (int row = 0; row < grid.RowCount(); ++row)
    listed = listed || grid.Cell(0, row) == r1 + ".resistance";
  EXPECT_TRUE(listed) << "the row of " << r1 << "'s resistance";
  FailOnMessages();
}

TEST_F(ChoosersRun, PaletteEntriesReachTheApplicationAndComeBackAfterARestart) {
  ASSERT_FALSE(HasFatalFailure());
  TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(panel->m_pageTabs[3], Qt::LeftButton);
  ChooseCategory(panel->CmbBxDbFilter2, "Analog:Passive");
  for (const char* part : {"Resistor_generic", "Resistor_generic", "Inductor"}) {
    ClickEntry(panel->LMDListBoxPartSource, part);
    QTest::mouseClick(panel->LMDSpeedButtonAddPart, Qt::LeftButton);
  }
  EXPECT_EQ(Entries(panel->ListBoxPartPalette),
            (std::vector<std::string>{"Inductor", "Resistor_generic"}));
  EXPECT_EQ(app().m_paletteEntries, "Inductor\nResistor_generic\n");
  FailOnMessages();

  form->SaveSettings();
  form.reset();
  form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                              settingsPath);
  form->show();
  Activate();
  platform::testing::Messages().Clear();
  EXPECT_EQ(app().m_paletteEntries, "Inductor\nResistor_generic\n");
  panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Entries(panel->ListBoxPartPalette),
            (std::vector<std::string>{"Inductor", "Resistor_generic"}));
  // A palette entry placed by a double click.
  QTest::mouseClick(panel->m_pageTabs[3], Qt::LeftButton);
  QApplication::processEvents();
  ClickEntry(panel->ListBoxPartPalette, "Inductor");
  const QList<QListWidgetItem*> found = panel->ListBoxPartPalette->findItems("Inductor",
                                                                              Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  const QPoint at = panel->ListBoxPartPalette->visualItemRect(found.front()).center();
  QTest::mouseDClick(panel->ListBoxPartPalette->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  const int parts = Ctl()->GetPartsListCount();
  ClickAt(Next(), QPoint(-30, -20));
  EXPECT_EQ(Ctl()->GetPartsListCount(), parts + 1);
  FailOnMessages();
}

TEST_F(ChoosersRun, ThePreviewShowsTheControlsSymbolAndWidensThePanelAndTheSideTabArea) {
  ASSERT_FALSE(HasFatalFailure());
  const auto editors = RegisterScriptedSymbolEditor();
  zantrax::g_displayScale = 2.0;
  TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  platform::automation::ScriptedControl* editor = editors->last();
  ASSERT_NE(editor, nullptr) << "the preview made no symbol editor";
  ChooseCategory(panel->CmbBxDbFilter, "Analog:Passive");
  ClickEntry(panel->LMDListBoxPartsCat, "Resistor_generic");
  editor->ClearCalls();
  QTest::mouseClick(panel->LMDSpeedButtonPreview, Qt::LeftButton);
  EXPECT_EQ(panel->width(), 710);
  EXPECT_EQ(form->PageControlTabSheet->width(), 740);
  EXPECT_EQ(panel->EditName->text(), "Resistor_generic");
  EXPECT_EQ(panel->EditCategory->text(), "root:Analog:Passive:Resistor");
  EXPECT_FALSE(zantrax::shell::g_routeSymbolToPalette);
  // The real control's symbol of the resistor, whole in one piece, then fitted and read-only.
  std::vector<std::string> calls;
  std::string symbol;
  for (const auto& call : editor->calls()) {
    calls.push_back(call.name);
    if (call.name == "AppendEdifText") symbol += call.args.at(0).text();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"AppendEdifText", "FitInView", "SetReadOnly"}));
  EXPECT_NE(symbol.find("RES"), std::string::npos) << symbol.substr(0, 200);
  EXPECT_EQ(zantrax::PartsPanelContext::Get().lastSymbolText, symbol);
  // The flag the panel sets while it asks is the application's own.
  EXPECT_EQ(zantrax::PartsPanelContext::Get().routeSymbolToPalette,
            &zantrax::shell::g_routeSymbolToPalette);
  QTest::mouseClick(panel->LMDSpeedButtonHidePreview, Qt::LeftButton);
  EXPECT_EQ(panel->width(), 350);
  EXPECT_EQ(form->PageControlTabSheet->width(), 350);
  FailOnMessages();
}

// The device chooser's preview with the real symbol editor control the program registered at
// start: the chosen device's symbol is drawn in its symbol area.
TEST_F(ChoosersRun, TheDeviceChoosersPreviewDrawsTheChosenSymbolWithTheRealControl) {
  ASSERT_FALSE(HasFatalFailure());
  TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  panel->CmbBxDbFilter->setCurrentIndex(panel->CmbBxDbFilter->findText("Analog:Passive"));
  bool drawn = false;
  const bool opened = WhileModal<TSelectDeviceDialog>(
      [&](TSelectDeviceDialog& d) {
        if (!d.SpdBtnFilterDB->isChecked()) QTest::mouseClick(d.SpdBtnFilterDB, Qt::LeftButton);
        ClickEntry(d.LMDListBoxParts, "Resistor_generic");
        QTest::mouseClick(d.LMDButtonPreview, Qt::LeftButton);
        QApplication::processEvents();
        QWidget* area = d.m_ctlSymbol;
        ASSERT_NE(area, nullptr);
        EXPECT_NE(area->findChild<QWidget*>("glyfedXCtrl"), nullptr) << "not the real control";
        drawn = !platform::testing::OneColour(area->grab().toImage());
      },
      [&] { QTest::mouseClick(panel->LMDSpeedButtonExtendedFilter, Qt::LeftButton); });
  EXPECT_TRUE(opened) << "no device chooser";
  EXPECT_TRUE(drawn) << "the symbol area is of one colour";
  FailOnMessages();
}

TEST_F(ChoosersRun, AnExternalLibraryReachesTheDeckTheRunAndTheSavedProject) {
  ASSERT_FALSE(HasFatalFailure());
  // A real library: a model no part uses, so the run shows ngspice read it without a word.
  const std::filesystem::path library = TestDir() / "extra models.lib";
  std::ofstream(library) << "* extra models\n.model DEXTRA D(IS=2e-14)\n";
  const DividerParts d = PlaceDivider();
  ASSERT_TRUE(d.Placed());
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {library.string(), "other.lib"};
    EXPECT_TRUE(WithMenuDialog<TFormLibraryEditor>(
        "Edit External Libraries...", [&](TFormLibraryEditor& shown) {
          QTest::mouseClick(shown.ButtonAddLib, Qt::LeftButton);
          QTest::mouseClick(shown.ButtonAddLib, Qt::LeftButton);
          ClickEntry(shown.ListBox1, "other.lib");
          QTest::mouseClick(shown.ButtonRemove, Qt::LeftButton);
          QTest::mouseClick(shown.ButtonOK, Qt::LeftButton);
        }));
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[0].request.title, "Open Library");
    EXPECT_EQ(dialogs.calls[0].request.defaultExtension, "lib");
  }
  ASSERT_EQ(Project()->m_libraries.GetSize(), 1);
  EXPECT_EQ(std::string(Project()->m_libraries.GetAt(0)), library.string());
  // Cancel keeps the list, whatever was done.
  EXPECT_TRUE(WithMenuDialog<TFormLibraryEditor>(
      "Edit External Libraries...", [&](TFormLibraryEditor& shown) {
        EXPECT_EQ(Entries(shown.ListBox1), std::vector<std::string>{library.string()});
        ClickEntry(shown.ListBox1, QString::fromStdString(library.string()));
        QTest::mouseClick(shown.ButtonRemove, Qt::LeftButton);
        QTest::mouseClick(shown.ButtonCancel, Qt::LeftButton);
      }));
  EXPECT_EQ(Project()->m_libraries.GetSize(), 1);

  std::string deck;
  EXPECT_NEAR(WiredOperatingPoint(engine, d.Wiring(), "2", &deck), 2.5, 1e-6) << deck;
  // Reset, as the user ends the run before saving.
  form->ResetClick();
  // The deck the engine ran.
  ASSERT_FALSE(engine.decks.empty());
  deck = engine.decks.back();
  const std::string include = ".include \"" + library.string() + "\"";
  EXPECT_NE(deck.find(include), std::string::npos) << deck;
  EXPECT_EQ(deck.find(include), deck.rfind(include)) << deck;

  // The same library added again is included twice, after the first.
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {library.string()};
    EXPECT_TRUE(WithMenuDialog<TFormLibraryEditor>(
        "Edit External Libraries...", [&](TFormLibraryEditor& shown) {
          QTest::mouseClick(shown.ButtonAddLib, Qt::LeftButton);
          QTest::mouseClick(shown.ButtonOK, Qt::LeftButton);
        }));
  }
  ASSERT_EQ(Project()->m_libraries.GetSize(), 2);
  const std::size_t runs = engine.decks.size();
  EXPECT_NEAR(RunOperatingPoint(engine, "2"), 2.5, 1e-6);
  form->ResetClick();
  ASSERT_EQ(engine.decks.size(), runs + 1);
  deck = engine.decks.back();
  const std::size_t first = deck.find(include);
  ASSERT_NE(first, std::string::npos) << deck;
  EXPECT_NE(deck.find(include, first + include.size()), std::string::npos) << deck;

  // Saved and opened again, the project names the library.
  const std::filesystem::path file = TestDir() / "with library.cpr";
  std::filesystem::remove(file);
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string(), (TestDir() / "with library.scm").string()};
    form->RunMenuHandler("SaveCircuitProjectAsClick");
  }
  FailOnMessages();
  ASSERT_TRUE(std::filesystem::exists(file));
  zantrax::CCircuitProject* again = CloseAndReopen(Project(), file);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->m_libraries.GetSize(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(std::string(again->m_libraries.GetAt(i)), library.string());
}

TEST_F(ChoosersRun, WhileAChoosersTextFieldHasTheFocusTheEditShortcutsAreOff) {
  ASSERT_FALSE(HasFatalFailure());
  QAction* cut = form->findChild<QAction*>("MenuItemCut");
  ASSERT_NE(cut, nullptr);
  ASSERT_EQ(cut->shortcut(), QKeySequence("Ctrl+X"));
  QKeySequence inName, afterName;
  EXPECT_TRUE(WithMenuDialog<TSelectDeviceDialog>("&Choose Part...", [&](TSelectDeviceDialog& d) {
    QApplication::setActiveWindow(&d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    d.CmbBxManufacturer->setFocus();
    QApplication::processEvents();
    d.EditName->setFocus();
    QApplication::processEvents();
    inName = cut->shortcut();
    d.CmbBxManufacturer->setFocus();
    QApplication::processEvents();
    afterName = cut->shortcut();
  }));
  EXPECT_EQ(inName, QKeySequence());
  EXPECT_EQ(afterName, QKeySequence("Ctrl+X"));
}

// While a chooser's text field has the focus the application's text-editing flag is set; leaving
// it clears the flag. F1 in the device chooser shows its help topic.
TEST_F(ChoosersRun, TheDeviceChoosersTextFieldsHoldTheTextEditingFlagAndF1ShowsItsTopic) {
  ASSERT_FALSE(HasFatalFailure());
  platform::RecordingHelpSink help;
  platform::HelpSink* previous = platform::SetHelpSink(&help);
  bool inField = false, afterField = true;
  EXPECT_TRUE(WithMenuDialog<TSelectDeviceDialog>("&Choose Part...", [&](TSelectDeviceDialog& d) {
    QApplication::setActiveWindow(&d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    for (QLineEdit* field : {d.EditName, d.EditNameFilter, d.EditKeyWord}) {
      d.CmbBxManufacturer->setFocus();
      QApplication::processEvents();
      field->setFocus();
      QApplication::processEvents();
      inField = app().m_textEditing;
      d.CmbBxManufacturer->setFocus();
      QApplication::processEvents();
      afterField = app().m_textEditing;
      EXPECT_TRUE(inField) << field->placeholderText().toStdString();
      EXPECT_FALSE(afterField);
    }
    QTest::keyClick(d.CmbBxManufacturer, Qt::Key_F1);
  }));
  platform::SetHelpSink(previous);
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].kind, platform::HelpRequest::Kind::Context);
  EXPECT_EQ(help.requests[0].context, 123u);
  EXPECT_EQ(help.requests[0].helpFile, app().m_helpFile);
}

}  // namespace
}  // namespace zxtest
