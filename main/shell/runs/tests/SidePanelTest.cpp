// The side panel of the program's main window with tool-form doubles behind the pages'
// factories: page widths at a display scale of 1.25, which forms are freed and in what order,
// the tags recorded for the active project and document, each page's own step, the hand-over
// of the tests panel's selection, and the instrument button.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "CircuitValuesForm.h"
#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ScriptedDialogs.h"
#include "ShellFixture.h"
#include "WorkspaceForm.h"
#include "platform/TestSupport.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using zantrax::TMainForm;

// What the doubles were asked, in order.
std::vector<std::string>& Log() {
  // The doubles are built by factories and hold no pointer to the fixture, so they share this one
  // list. It outlives a single test, which is why SetUp clears it.
  static std::vector<std::string> log;
  return log;
}

class Browser final : public zantrax::PartBrowserForm {
 public:
  void SetPaletteEntries(std::string_view entries) override { palette = entries; }
  void SetTargetControl(zantrax::SchematicControl* control) override { target = control; }
  void ClearSymbolRequest() override { symbolRequest = false; }
  void ShowPreview() override { preview = true; }
  std::string palette;
  zantrax::SchematicControl* target = nullptr;
  // The request starts raised, so finding it down proves that ClearSymbolRequest was called.
  bool symbolRequest = true, preview = false;
};

// Logs whether each fill was forced, which tells the fill made on creation from the later ones.
class Parameters final : public zantrax::ParameterPanelForm {
 public:
  void SetProject(zantrax::CCircuitProject* p) override { project = p; }
  void FillFor(zantrax::CCircuitProject&, bool force) override {
    Log().push_back(force ? "fill forced" : "fill");
  }
  zantrax::CCircuitProject* project = nullptr;
};

// Logs just the showing of the selection. The hand-over of that selection is read from the main
// form's panelHandOver, not from this double.
class Tests final : public zantrax::TestsPanelForm {
 public:
  bool Checked(std::string_view) const override { return false; }
  void SetChecked(std::string_view, bool) override {}
  void CollapseSetupPane() override {}
  void LoadToDialog(zantrax::CSimulationBase&) override {}
  void StoreFromDialog(zantrax::CSimulationBase&) override {}
  void TakeOutputOptions(zantrax::CSimulationBase&) override {}
  void ShowAnalysisPage(zantrax::CSimulationBase&) override {}
  void ShowAnalysisSelection(zantrax::CCircuitProject&) override { Log().push_back("tests shown"); }
};

class GraphEditor final : public zantrax::GraphEditorForm {
 public:
  void SetChart(zantrax::TGraphForm*, zantrax::charts::CChart*) override {
    Log().push_back("chart");
  }
  void ClearLogAxisBusy() override { Log().push_back("log axis"); }
};

class Legend final : public zantrax::PlotLegendForm {
 public:
  void SetGraph(zantrax::TGraphForm*) override { Log().push_back("legend graph"); }
};

// A table is bound with a null graph and chart, which are also the starting values here. The bound
// flag tells such a call from no call.
class PlotsEditor final : public zantrax::PlotsEditorForm {
 public:
  void SetGraph(zantrax::TGraphForm* g, zantrax::charts::CChart* c,
                zantrax::TTableForm* t) override {
    bound = true;
    graph = g;
    chart = c;
    table = t;
  }
  bool bound = false;
  zantrax::TGraphForm* graph = nullptr;
  zantrax::charts::CChart* chart = nullptr;
  zantrax::TTableForm* table = nullptr;
};

// The entry depends on m_loading at the moment of the call, so the log shows whether the caller
// had raised it before asking for the display options.
class Animation final : public zantrax::AnimationForm {
 public:
  void ShowDisplayOptions(zantrax::CCircuitProject&) override {
    Log().push_back(m_loading ? "options while loading" : "options");
  }
};

class SideWizards final : public zantrax::WizardsForm {};

// Runs a real main form whose tool forms come from the factories set here. Two records serve the
// tests: made counts how often a factory ran, and freed lists the names of watched objects in the
// order they were destroyed.
class SidePanel : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    Log().clear();
    form = std::make_unique<TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->show();
    platform::testing::Messages().Clear();
    // The scale is a global, so the old value is kept for TearDown; otherwise later tests in the
    // same process would measure their pages at 1.25.
    scale = zantrax::g_displayScale;
    zantrax::g_displayScale = 1.25;
    // The program's circuit values panel gives way to the double.
    form->FreeSideForm(TMainForm::kCircuitTag);
    auto& f = form->sideToolFactories;
    f.parts = [this] { return Made<Browser>("browser"); };
    f.parameters = [this] { return Made<Parameters>("parameters"); };
    f.tests = [this] { return Made<Tests>("tests"); };
    f.graphEditor = [this] { return Made<GraphEditor>("graph editor"); };
    // The five pages are watched one by one, apart from the form that carries them, because the
    // order in which they go is checked too.
    f.wizards = [this] {
      auto w = Made<SideWizards>("wizards");
      const char* pages[] = {"WizFilter", "WizDCPS", "WizTubeCir", "WizMiscOpAmp", "WizStepAttn"};
      for (int i = 0; i < 5; ++i) {
        w->m_pages[i] = std::make_unique<QWidget>();
        Watch(w->m_pages[i].get(), pages[i]);
      }
      return w;
    };
    f.legend = [this] { return Made<Legend>("legend"); };
    f.plotsEditor = [this] { return Made<PlotsEditor>("plots editor"); };
    f.animation = [this] { return Made<Animation>("animation"); };
    project = form->app().GetWorkspace()->GetActiveProject();
    ASSERT_NE(project, nullptr);
  }
  // The form must go here and not with the fixture's members. Those are destroyed in reverse
  // order, so freed would be gone before form, and the watchers of the remaining tool forms would
  // write to a dead vector.
  void TearDown() override {
    zantrax::g_displayScale = scale;
    form.reset();
    ShellWorld::TearDown();
  }
  // Counts the making and starts the watch before ownership passes to the caller, so a form freed
  // at any later moment is still noted.
  template <class Form>
  std::unique_ptr<Form> Made(const char* name) {
    ++made[name];
    auto f = std::make_unique<Form>();
    Watch(f.get(), name);
    return f;
  }
  // The name is captured by value because the signal comes long after this call returns. QObject
  // sends destroyed from its own destructor, when the derived parts are already gone, so the
  // handler notes the name and does not touch the object.
  void Watch(QObject* object, std::string name) {
    QObject::connect(object, &QObject::destroyed, [this, name] { freed.push_back(name); });
  }
  void Click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Null means either that no form is held for the tag or that the form there is of another class,
  // such as the program's own panel in place of the double.
  template <class Form>
  Form* FormOf(int tag) {
    return dynamic_cast<Form*>(form->SideForm(tag));
  }

  std::unique_ptr<TMainForm> form;
  zantrax::CCircuitProject* project = nullptr;
  double scale = 1.0;
  std::map<std::string, int> made;
  std::vector<std::string> freed;
};

TEST_F(SidePanel, EachPageOpensAtItsWidthByTheDisplayScale) {
  // The widths hold for the scale of 1.25 set in SetUp. Buttons are named by pointers to members,
  // so the table needs no form.
  const struct {
    QToolButton* TMainForm::*button;
    int width;
  } pages[] = {{&TMainForm::LMDSpeedButtonParts, 223},  {&TMainForm::LMDSpeedButtonCircuit, 266},
               {&TMainForm::LMDSpeedButtonTests, 190},  {&TMainForm::LMDSpeedButtonGraphEdit, 312},
               {&TMainForm::LMDSpeedButtonWizard, 300}, {&TMainForm::LMDSpeedButtonWorkspace, 225},
               {&TMainForm::LMDSpeedButtonLegend, 287}, {&TMainForm::btnEditPlots, 297},
               {&TMainForm::LMDSpeedButtonVis, 250}};
  for (const auto& page : pages) {
    // The raw pointer is taken because unique_ptr has no operator for pointers to members.
    QToolButton* button = form.get()->*page.button;
    Click(button);
    EXPECT_TRUE(button->isChecked()) << button->text().toStdString();
    EXPECT_EQ(form->PageControlTabSheet->width(), page.width) << button->text().toStdString();
  }
  // The tests panel showing an analysis's settings widens its page.
  Click(form->LMDSpeedButtonTests);
  auto* tests = FormOf<Tests>(TMainForm::kTestsTag);
  ASSERT_NE(tests, nullptr);
  // The flag is set on a page that is already open, so the button is clicked again to have the
  // width worked out anew: 190 becomes 287.
  tests->m_setupPaneOpen = true;
  Click(form->LMDSpeedButtonTests);
  EXPECT_EQ(form->PageControlTabSheet->width(), 287);
  Click(form->LMDSpeedButtonHide);
  EXPECT_EQ(form->PageControlTabSheet->width(), 0);
}

TEST_F(SidePanel, ShowSidePanelOpensTheTagsPageHidesForMinusOneAndIgnoresOthers) {
  form->ShowSidePanel(5);
  ASSERT_TRUE(form->LMDSpeedButtonGraphEdit->isChecked());
  ASSERT_EQ(form->PageControlTabSheet->width(), 312);
  // No page has tag 3. The call must leave the button, the width and the recorded side tag as page
  // 5 set them.
  form->ShowSidePanel(3);
  EXPECT_TRUE(form->LMDSpeedButtonGraphEdit->isChecked());
  EXPECT_EQ(form->PageControlTabSheet->width(), 312);
  EXPECT_EQ(form->SideTag(), 5);
  form->ShowSidePanel(-1);
  EXPECT_TRUE(form->LMDSpeedButtonHide->isChecked());
  EXPECT_EQ(form->PageControlTabSheet->width(), 0);
  // The request of -1 is not stored as such: the project records 12, the tag that the Hide button
  // leaves.
  EXPECT_EQ(project->m_activePanel, 12);
}

TEST_F(SidePanel, AnotherPageFreesTheFreeableFormsInTheirOrderAndThePartBrowserStays) {
  // Every form made while none may be freed; the workspace tree last (it may be freed at once).
  for (QToolButton* b :
       {form->LMDSpeedButtonParts, form->LMDSpeedButtonCircuit, form->LMDSpeedButtonTests,
        form->LMDSpeedButtonGraphEdit, form->LMDSpeedButtonWizard, form->LMDSpeedButtonLegend,
        form->btnEditPlots, form->LMDSpeedButtonVis}) {
    Click(b);
    // The flag is lowered straight after each click, before the next click can free the form just
    // made.
    if (form->SideForm(form->SideTag())) form->SideForm(form->SideTag())->m_mayBeFreed = false;
  }
  ASSERT_TRUE(freed.empty());
  Click(form->LMDSpeedButtonWorkspace);
  ASSERT_NE(form->SideForm(TMainForm::kWorkspaceTag), nullptr);
  // The fixture sets no factory for the workspace tree, so this form is the program's own and has
  // to be watched by hand once it exists.
  Watch(form->SideForm(TMainForm::kWorkspaceTag), "workspace");
  // The page already shown frees nothing.
  for (int tag : {0, 1, 4, 5, 7, 9, 10, 11}) form->SideForm(tag)->m_mayBeFreed = true;
  // Eight forms may be freed by now, yet a click on the page already shown must not start the
  // freeing.
  Click(form->LMDSpeedButtonWorkspace);
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(made["browser"], 1);

  Click(form->LMDSpeedButtonParts);
  // The order is fixed and does not follow the tags: tests (4) and legend (9) go before parameters
  // (1). The wizards form is listed before its pages. The browser was marked freeable as well but
  // is missing from the list, because it stays.
  EXPECT_EQ(freed,
            (std::vector<std::string>{"tests", "legend", "parameters", "graph editor", "workspace",
                                      "wizards", "WizFilter", "WizDCPS", "WizTubeCir",
                                      "WizMiscOpAmp", "WizStepAttn", "plots editor", "animation"}));
  EXPECT_NE(FormOf<Browser>(0), nullptr);
  EXPECT_EQ(made["browser"], 1);
  // The application must drop its pointer along with the tree, or it would be left pointing at a
  // freed form.
  EXPECT_EQ(form->app().GetWorkspaceTree(), nullptr);
}

TEST_F(SidePanel, HideHandsTheTestsSelectionToItsProjectBeforeFreeingIt) {
  Click(form->LMDSpeedButtonTests);
  auto* tests = FormOf<Tests>(TMainForm::kTestsTag);
  ASSERT_NE(tests, nullptr);
  EXPECT_EQ(tests->m_project, project);
  EXPECT_EQ(Log(), std::vector<std::string>{"tests shown"});
  tests->m_mayBeFreed = true;
  // 99 is a value the list cannot reach here. If it were still there after the click, the panel
  // would not have been destroyed at all.
  std::size_t handedBeforeFree = 99;
  // The handler runs while the panel is being destroyed. A count of 1 at that moment shows that
  // the selection was handed over first; the other order would give 0.
  QObject::connect(tests, &QObject::destroyed,
                   [&] { handedBeforeFree = form->panelHandOver.analysisSelections.size(); });
  zantrax::CDocument* doc = zantrax::AppActiveDocument();
  ASSERT_NE(doc, nullptr);
  Click(form->LMDSpeedButtonHide);
  EXPECT_EQ(handedBeforeFree, 1u);
  EXPECT_EQ(form->panelHandOver.analysisSelections,
            std::vector<zantrax::CCircuitProject*>{project});
  EXPECT_EQ(form->SideForm(TMainForm::kTestsTag), nullptr);
  EXPECT_EQ(project->m_activePanel, 12);
  // Hide is recorded like a page, as 12, in the document as well as in the project.
  EXPECT_EQ(doc->m_sidePanelTag, 12);
}

TEST_F(SidePanel, EachOpenedPageRecordsItsTagInTheActiveProjectAndDocument) {
  zantrax::CDocument* doc = zantrax::AppActiveDocument();
  ASSERT_NE(doc, nullptr);
  // The first entry spells out std::pair so that the list's type can be deduced; the bare braces
  // after it are converted to that type.
  for (auto [button, tag] : {std::pair{form->LMDSpeedButtonParts, 0},
                             {form->LMDSpeedButtonCircuit, 1},
                             {form->LMDSpeedButtonTests, 4},
                             {form->LMDSpeedButtonGraphEdit, 5},
                             {form->LMDSpeedButtonWizard, 7},
                             {form->LMDSpeedButtonWorkspace, 8},
                             {form->LMDSpeedButtonLegend, 9},
                             {form->btnEditPlots, 10},
                             {form->LMDSpeedButtonVis, 11}}) {
    Click(button);
    EXPECT_EQ(project->m_activePanel, tag);
    EXPECT_EQ(doc->m_sidePanelTag, tag);
  }
}

TEST_F(SidePanel, AFinishedTestsPanelGoesAtTheNextDisplayTickHandedOverOnce) {
  Click(form->LMDSpeedButtonTests);
  auto* tests = FormOf<Tests>(TMainForm::kTestsTag);
  ASSERT_NE(tests, nullptr);
  // The timer's handler is called directly, so the test does not wait for a tick. An unfinished
  // panel must survive it.
  form->TimerDisplayResults();
  EXPECT_NE(form->SideForm(TMainForm::kTestsTag), nullptr) << "not finished yet";
  tests->m_finished = true;
  tests->m_mayBeFreed = true;
  form->TimerDisplayResults();
  EXPECT_EQ(form->SideForm(TMainForm::kTestsTag), nullptr);
  // One more tick after the panel has gone must not hand the project over again, so the list still
  // holds a single entry.
  form->TimerDisplayResults();
  EXPECT_EQ(form->panelHandOver.analysisSelections,
            std::vector<zantrax::CCircuitProject*>{project});
}

TEST_F(SidePanel, TheProjectsSaveTakesThePanelsStateThroughTheHandOver) {
  Click(form->LMDSpeedButtonTests);
  Click(form->LMDSpeedButtonVis);  // the tests panel may not be freed: it stays
  ASSERT_NE(form->SideForm(TMainForm::kTestsTag), nullptr);
  ASSERT_NE(form->SideForm(11), nullptr);
  // The second entry shows that the animation form was marked as loading while it took over the
  // project's display options.
  EXPECT_EQ(Log(), (std::vector<std::string>{"tests shown", "options while loading"}));
  form->app().TakePanelState(project, false);
  EXPECT_EQ(form->panelHandOver.analysisSelections,
            std::vector<zantrax::CCircuitProject*>{project});
  EXPECT_EQ(form->panelHandOver.displayOptionsTaken,
            std::vector<zantrax::CCircuitProject*>{project});
  // The project's own save hands them over too.
  const std::filesystem::path file = TestDir() / "side_panel" / "saved.cpr";
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::remove(file);
  // The project has to be given a file name, so the scripted answer stands in for the user's
  // choice in the dialog.
  ScriptedDialogs dialogs;
  dialogs.answers = {file.string()};
  project->Save(false);
  // Any message shown during the save counts as a failure and is reported with its text.
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  EXPECT_TRUE(std::filesystem::exists(file));
  // One entry comes from the direct call above and the second from the save.
  EXPECT_EQ(form->panelHandOver.analysisSelections.size(), 2u);
  EXPECT_EQ(form->panelHandOver.displayOptionsTaken.size(), 2u);
  // Another project's save takes nothing of a panel that shows this one.
  zantrax::CCircuitProject other;
  // The open panel belongs to the first project, so asking on behalf of another one must leave the
  // count at 2.
  form->app().TakePanelState(&other, false);
  EXPECT_EQ(form->panelHandOver.analysisSelections.size(), 2u);
}

TEST_F(SidePanel, AnimationWithoutAProjectShowsItsEmptyPageAndMakesNoForm) {
  form->app().CloseProject(project, nullptr);
  // The close timer's handler is called by hand before the active project is checked. The
  // fixture's project pointer is not used after this point.
  form->TimerCloseTimer();
  ASSERT_EQ(form->app().GetWorkspace()->GetActiveProject(), nullptr);
  Click(form->LMDSpeedButtonVis);
  // Reading a missing key of the map yields 0, so this holds when the factory was never called.
  EXPECT_EQ(made["animation"], 0);
  EXPECT_EQ(form->SideForm(11), nullptr);
  QWidget* sheet = form->SidePageSheet(11);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(form->PageControlTabSheet->currentWidget(), sheet);
  auto* caption = sheet->findChild<QLabel*>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "Animation");
  // isHidden looks at the label's own state, so the answer does not depend on whether its parents
  // are on the screen.
  EXPECT_FALSE(caption->isHidden());
}

TEST_F(SidePanel, AddPartGivesTheBrowserTheActiveSchematicsControlAndThePalette) {
  // The palette is set before the click because the browser receives it when the page opens.
  form->app().m_paletteEntries = "R1\nC1";
  zantrax::SchematicForm* schematic = form->app().GetActiveSchematicForm();
  ASSERT_NE(schematic, nullptr);
  Click(form->LMDSpeedButtonParts);
  auto* browser = FormOf<Browser>(0);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->palette, "R1\nC1");
  // The addresses are compared: the browser must work on the control inside the active schematic
  // form, not on another one.
  EXPECT_EQ(browser->target, &schematic->m_ctl);
  EXPECT_FALSE(browser->symbolRequest);
  EXPECT_TRUE(browser->preview);
}

TEST_F(SidePanel, EditPlotsWithATableActiveBindsTheTableWithoutGraphOrChart) {
  const TMainForm::NewDocument table = form->NewProjectDocument(TMainForm::NewKind::Table);
  auto* window = dynamic_cast<zantrax::TableWindow*>(table.form);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(form->app().GetActiveForm(), table.form);
  Click(form->btnEditPlots);
  auto* plots = FormOf<PlotsEditor>(10);
  ASSERT_NE(plots, nullptr);
  // This check gives the two null checks below their meaning, since a fresh double has null
  // pointers anyway.
  EXPECT_TRUE(plots->bound);
  EXPECT_EQ(plots->graph, nullptr);
  EXPECT_EQ(plots->chart, nullptr);
  EXPECT_EQ(plots->table, window);
}

// The application's refresh of the plot editor (a run's end asks it, its curves having changed)
// binds the Edit Plots page anew to the active window while that page shows, and leaves it alone
// behind another page.
TEST_F(SidePanel, ThePlotEditorsRefreshRebindsTheEditPlotsPageToTheActiveWindow) {
  const TMainForm::NewDocument table = form->NewProjectDocument(TMainForm::NewKind::Table);
  ASSERT_NE(dynamic_cast<zantrax::TableWindow*>(table.form), nullptr);
  Click(form->btnEditPlots);
  auto* plots = FormOf<PlotsEditor>(10);
  ASSERT_NE(plots, nullptr);
  ASSERT_EQ(plots->table, dynamic_cast<zantrax::TableWindow*>(table.form));
  const TMainForm::NewDocument graph = form->NewProjectDocument(TMainForm::NewKind::Graph);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph.form);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(form->app().GetActiveForm(), graph.form);
  // Both values are reset after the graph window became active, so what is found below can come
  // only from the refresh.
  plots->bound = false;
  plots->graph = nullptr;
  form->app().RefreshPlotEditor();
  EXPECT_TRUE(plots->bound);
  EXPECT_EQ(plots->graph, window);
  EXPECT_EQ(plots->chart, window->CurrentChart());
  // The editor held the table window before, so null here shows that the refresh replaced the old
  // binding as a whole.
  EXPECT_EQ(plots->table, nullptr);

  // Behind the Animation page the editor stays as it was.
  Click(form->LMDSpeedButtonVis);
  // Lowered again because the refresh above raised it; it must now stay down while Animation is
  // shown.
  plots->bound = false;
  form->app().RefreshPlotEditor();
  EXPECT_FALSE(plots->bound);
}

TEST_F(SidePanel, EditGraphAndLegendBindTheActiveGraphWindow) {
  // Without a graph the first opening binds nothing and leaves the log-axis flag; later ones
  // clear it.
  Click(form->LMDSpeedButtonGraphEdit);
  EXPECT_TRUE(Log().empty());
  Click(form->LMDSpeedButtonGraphEdit);
  EXPECT_EQ(Log(), std::vector<std::string>{"log axis"});
  // Freeing the form makes the next click a first opening again, this time with a graph active.
  form->FreeSideForm(5);
  Log().clear();
  const TMainForm::NewDocument graph = form->NewProjectDocument(TMainForm::NewKind::Graph);
  ASSERT_NE(dynamic_cast<zantrax::GraphWindow*>(graph.form), nullptr);
  ASSERT_EQ(form->app().GetActiveForm(), graph.form);
  Click(form->LMDSpeedButtonGraphEdit);
  // With a graph, even the first opening clears the log-axis flag, and it does so after the chart
  // is set.
  EXPECT_EQ(Log(), (std::vector<std::string>{"chart", "log axis"}));
  Click(form->LMDSpeedButtonLegend);
  EXPECT_EQ(Log(), (std::vector<std::string>{"chart", "log axis", "legend graph"}));
}

TEST_F(SidePanel, ParametersAreFilledForTheActiveProjectOnCreationAndAfter) {
  Click(form->LMDSpeedButtonCircuit);
  auto* values = FormOf<Parameters>(1);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->project, project);
  // One click gives two fills: a forced one as the form is made, then the ordinary one that
  // belongs to opening the page. The next click finds the form there and adds just the ordinary
  // fill.
  EXPECT_EQ(Log(), (std::vector<std::string>{"fill forced", "fill"}));
  Click(form->LMDSpeedButtonCircuit);
  EXPECT_EQ(Log(), (std::vector<std::string>{"fill forced", "fill", "fill"}));
}

TEST_F(SidePanel, TheInstrumentButtonFlipsTheProjectsInstrumentsAndHidesWithoutAProject) {
  form->LMDSpeedButtonInstruments->show();
  // The starting state is read rather than assumed, and the checks below compare with it, so the
  // test holds whichever way the project begins.
  const bool before = project->m_instrumentsShown;
  Click(form->LMDSpeedButtonInstruments);
  EXPECT_EQ(project->m_instrumentsShown, !before);
  EXPECT_EQ(form->app().m_showInstruments, !before);
  // isVisibleTo asks whether the panel would show if the main window did, so the result does not
  // hang on the window itself.
  EXPECT_EQ(form->PanelInstruments->isVisibleTo(form.get()), !before);
  Click(form->LMDSpeedButtonInstruments);
  EXPECT_EQ(project->m_instrumentsShown, before);
  EXPECT_EQ(form->PanelInstruments->isVisibleTo(form.get()), before);

  // The two flips brought back the starting state, which may be hidden. The panel is shown first
  // so that the hiding below has something to change.
  if (!project->m_instrumentsShown) Click(form->LMDSpeedButtonInstruments);
  ASSERT_TRUE(form->PanelInstruments->isVisibleTo(form.get()));
  form->app().CloseProject(project, nullptr);
  form->TimerCloseTimer();
  ASSERT_EQ(form->app().GetWorkspace()->GetActiveProject(), nullptr);
  const bool shown = form->app().m_showInstruments;
  form->RunMenuHandler("HideInstrumentsClick");
  EXPECT_FALSE(form->PanelInstruments->isVisibleTo(form.get()));
  // Without a project the menu item hides the panel but leaves the application's own flag as it
  // was.
  EXPECT_EQ(form->app().m_showInstruments, shown);
}

}  // namespace
}  // namespace zxtest
