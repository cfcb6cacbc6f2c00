// The graph window on offscreen Qt: its charts by graph type, cursors, zoom, status bars,
// activation against a recording main window, the keys and mouse-mode buttons driven as a
// user, closing its tab, and the windows of a run's result views.
#include <QFrame>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <map>

#include "ProjectFixture.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/testing/RecordingViews.h"
#include "zantrax/results/simResDoc.h"
#include "ProjectSimIfBinding.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/graphs/ResultGraphFactory.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/RunSession.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;
using zantrax::charts::CChart;

// The application and main window as the graph window sees them; records what it is asked.
struct RecordingGraphApp final : zantrax::GraphApplication {
  CDocument* ActiveDocument() override { return active; }
  void SetActiveDocument(CDocument* d) override { active = d; }
  zantrax::TabbedWindow* ActiveProjectForm() override { return projectForm; }
  void SetActiveProjectForm(zantrax::TabbedWindow* f) override {
    projectForm = f;
    // The setter logs itself, while SetActiveDocument only stores its value, so a test that counts
    // calls can see a change of the project form but not a change of the document.
    calls.push_back("ActiveProjectForm");
  }
  bool CurveTracerState() override { return tracer; }
  void UpdateMainMenu() override { calls.push_back("UpdateMainMenu"); }
  void UseGraphMenu() override { calls.push_back("UseGraphMenu"); }
  void ShowGraphControls(int) override { calls.push_back("ShowGraphControls"); }
  void SetButtonDown(std::string_view name, bool d) override { down[std::string(name)] = d; }
  // Looking up through operator[] inserts an unknown name as false, so false means either released
  // or not reported at all.
  bool ButtonDown(std::string_view name) override { return down[std::string(name)]; }
  void SetButtonEnabled(std::string_view name, bool e) override { enabled[std::string(name)] = e; }
  // Check boxes go into the same map as buttons, and the third argument is dropped. Tests
  // therefore look up both kinds by name in enabled.
  void SetCheckBox(std::string_view name, bool e, bool) override { enabled[std::string(name)] = e; }
  void GoClick() override { calls.push_back("Go"); }
  void StepClick() override { calls.push_back("Step"); }
  void PauseClick() override { calls.push_back("Pause"); }
  void ResetClick() override { calls.push_back("Reset"); }
  void GraphEditClick(std::string_view page, std::string_view sub) override {
    calls.push_back("GraphEdit " + std::string(page) + " " + std::string(sub));
  }
  void RenameTab(zantrax::TabbedWindow*, CWindow*) override { calls.push_back("RenameTab"); }
  // Both texts share the prefix BindEditorForms, so a test can look for any binding by that prefix
  // or tell from the suffix whether a chart was passed.
  void BindEditorForms(zantrax::TGraphForm*, zantrax::charts::CChart* chart, bool) override {
    calls.push_back(chart ? "BindEditorForms chart" : "BindEditorForms");
  }

  CDocument* active = nullptr;
  zantrax::TabbedWindow* projectForm = nullptr;
  bool tracer = false;
  std::map<std::string, bool> down, enabled;
  // Entries stay in call order, and several tests compare the whole vector. Recording a further
  // callback here can therefore change what those tests see.
  std::vector<std::string> calls;
};

// A tabbed window whose Close Tab destroys the graph window in the tab, as the real one does.
struct ClosingTabbedWindow final : zantrax::testing::FakeTabbedWindow {
  void CloseSheet(CWindow* sheet) override {
    // An unknown sheet gives a null s, which leaves form null. The delete is then harmless and the
    // base class still gets the call. The dynamic_cast crosses from the stored form type to its
    // QWidget side, through which the window is destroyed.
    Sheet* s = FindSheet(sheet);
    QWidget* form = s ? dynamic_cast<QWidget*>(s->form) : nullptr;
    // The pointer is cleared before the delete so that the sheet does not refer to a dying window
    // while the window's destructor runs.
    if (s) s->form = nullptr;
    delete form;
    // The base call comes last because the form has to be read from the sheet while the sheet is
    // still there.
    FakeTabbedWindow::CloseSheet(sheet);
  }
};

// Puts each new graph window into a sheet of the fake tabbed window.
struct TabHost final : zantrax::GraphFormHost {
  // Needs tabbed to be set, which the fixture does before any window is opened. The sheet keeps
  // the window as its form, and the caller gets only a borrowed pointer to the sheet's display.
  CWindow* PlaceGraphForm(CGraphDoc&, QWidget& window, int) override {
    auto& s = tabbed->NewSheet("graph (1)");
    s.form = dynamic_cast<CWindow*>(&window);
    return s.display.get();
  }
  zantrax::testing::FakeTabbedWindow* tabbed = nullptr;
};

// The projects tests' world on the widget tests' application (shown windows need one that
// outlives Qt's own statics).
class GraphWindowTest : public ::testing::Test {
 protected:
  // The order matters. The contexts are emptied before anything is put into them, the tabbed
  // window exists before host borrows it, and InstallGraphWindows runs before maker is read from
  // the context it fills.
  void SetUp() override {
    platform::testing::WidgetApp();
    CoreContext::Get().Reset();
    app = std::make_unique<zantrax::testing::FakeApp>();
    // Projects made after this line get a fake analysis interface. The result view tests install
    // another maker later in their own SetUp, before they create a project.
    ProjectsContext::Get().makeSimIF = [](CCircuitProject*) {
      return new zantrax::testing::FakeSimIF;
    };
    workspace = new CCircuitWorkspace;
    app->workspace = workspace;
    GraphsContext::Get().editors = &editors;
    app->tabbed = std::make_unique<ClosingTabbedWindow>();
    host.tabbed = app->tabbed.get();
    zantrax::InstallGraphWindows();
    // The cast is unchecked and relies on InstallGraphWindows having just stored a
    // GraphWindowOpener in the context.
    maker = static_cast<zantrax::GraphWindowOpener*>(GraphsContext::Get().windows);
    zantrax::GraphsUiContext::Get().app = &graphApp;
    zantrax::GraphsUiContext::Get().host = &host;
  }
  void TearDown() override {
    // The workspace goes first, while the application and the contexts it may reach are still
    // alive. The contexts hold plain pointers to members of this fixture, so they are reset before
    // the fixture itself is destroyed.
    delete workspace;
    app.reset();
    CoreContext::Get().Reset();
    GraphsContext::Get().Reset();
    zantrax::GraphsUiContext::Get().Reset();
  }
  // The project is handed to the workspace, so tests keep a plain pointer and do not delete it.
  CCircuitProject* NewProject(std::string_view title) {
    auto* p = new CCircuitProject;
    p->SetTitle(title);
    workspace->AddProject(p, true);
    return p;
  }
  // Adds a plot of points 0, 1, ... to the document.
  static TQVSignal* Add(CGraphDoc& g, std::string_view title, int points) {
    auto* s = new TQVSignal(CString(title), CString(title));
    for (int i = 0; i < points; ++i) s->AddReal(i);
    // This reference spans AddSignal, so the signal is alive for the whole call. After the Release
    // only the plot returned by AddSignal may be used, not s.
    s->Retain();
    TQVSignal* plot = g.AddSignal(s, CString(title), false, false, false);
    s->Release();
    return plot;
  }
  // A document of the project with a window of that graph type in a tab.
  GraphWindow& OpenGraph(int graphType, CCircuitProject* project = nullptr) {
    // Without a project argument a further call creates another project, also titled Amp.cpr. Pass
    // the same project to put several graphs into one.
    if (!project) project = NewProject("Amp.cpr");
    auto* doc = new CGraphDoc;
    // The type is set before the document joins the project and before the window opens, so both
    // steps already see it.
    doc->SetGraphType(graphType);
    project->AddGraphDoc(doc);
    maker->OpenWindow(*doc, graphType);
    return *maker->LastWindow();
  }

  std::unique_ptr<zantrax::testing::FakeApp> app;
  CCircuitWorkspace* workspace = nullptr;
  zantrax::testing::RecordingEditors editors;
  RecordingGraphApp graphApp;
  TabHost host;
  zantrax::GraphWindowOpener* maker = nullptr;
};

TEST_F(GraphWindowTest, ANewWindowShowsTheChartOfItsGraphType) {
  // Types 0, 3, 5 and 6 share the cartesian chart, while 1, 2 and 7 have one of their own.
  const struct {
    int type;
    const char* chart;
  } cases[] = {{0, "ChartCartesian"}, {1, "ChartPolar"},     {2, "ChartSmith"},
               {3, "ChartCartesian"}, {5, "ChartCartesian"}, {6, "ChartCartesian"},
               {7, "SpectrumChart1"}};
  CCircuitProject* project = NewProject("Amp.cpr");
  for (const auto& c : cases) {
    GraphWindow& w = OpenGraph(c.type, project);
    ASSERT_NE(w.m_chart, nullptr);
    EXPECT_EQ(w.m_chart->objectName().toStdString(), c.chart) << c.type;
    // The window itself is not shown here, so isVisible would be false for its children in any
    // case. isHidden tells whether the chart was hidden explicitly.
    EXPECT_FALSE(w.m_chart->isHidden()) << c.type;
    for (CChart* other : {w.ChartCartesian, w.ChartPolar, w.ChartSmith, w.SpectrumChart1})
      if (other != w.m_chart) {
        EXPECT_TRUE(other->isHidden()) << c.type;
      }
    EXPECT_EQ(w.Document()->GetForm(), &w);
  }
}

TEST_F(GraphWindowTest, SwitchingToTheSpectrumChartMovesTheCursorToolsOntoIt) {
  GraphWindow w;
  w.SwitchChart(w.ChartPolar);
  EXPECT_EQ(w.m_chart, w.ChartPolar);
  // Going to the polar chart leaves the tools where they were. Only the switch to the spectrum
  // chart below takes them along.
  EXPECT_EQ(w.ChartToolXCursor1.ParentChart(), w.ChartCartesian);
  EXPECT_EQ(w.ChartToolRotate.ParentChart(), w.ChartCartesian);

  w.SwitchChart(w.SpectrumChart1);
  for (zantrax::charts::CChartTool* t : std::initializer_list<zantrax::charts::CChartTool*>{
           &w.ChartToolXCursor1, &w.ChartToolXCursor2, &w.ChartToolYCursor1, &w.ChartToolYCursor2,
           &w.ChartToolCursorXhair, &w.ChartToolCursorXhairSelectedHorz,
           &w.ChartToolCursorXhairSelectedVert, &w.ChartTool1, &w.ChartToolRotate})
    EXPECT_EQ(t->ParentChart(), w.SpectrumChart1);
  // The two shapes are widgets rather than chart tools, so the move shows in their Qt parent.
  EXPECT_EQ(w.ShapeHorz->parentWidget(), w.SpectrumChart1);
  EXPECT_EQ(w.ShapeVert->parentWidget(), w.SpectrumChart1);
  EXPECT_EQ(w.SpectrumChart1->FindTool("TCursorTool"), &w.ChartToolXCursor1);
  // The nearest-point tool of the cartesian chart stays.
  EXPECT_EQ(w.ChartToolNearestCart.ParentChart(), w.ChartCartesian);
}

TEST_F(GraphWindowTest, CursorsStartAtTheAxisExtremesAndResetTenPercentInside) {
  GraphWindow w;
  CChart* c = w.ChartCartesian;
  // The first Y cursor starts at the top of the axis and the second at the bottom. After
  // ResetCursors the two have changed sides.
  EXPECT_DOUBLE_EQ(w.ChartToolYCursor1.YValue(), c->LeftAxis()->Maximum());
  EXPECT_DOUBLE_EQ(w.ChartToolYCursor2.YValue(), c->LeftAxis()->Minimum());
  EXPECT_DOUBLE_EQ(w.ChartToolXCursor1.XValue(), 20.0);
  EXPECT_DOUBLE_EQ(w.ChartToolXCursor2.XValue(), -20.0);

  c->LeftAxis()->SetMinMax(-1.0, 1.0);
  c->BottomAxis()->SetMinMax(0.0, 10.0);
  w.ResetCursors();
  // The left span is 2, so a tenth is 0.2 and the cursors land at -0.8 and 0.8. The bottom span is
  // 10, so they land at 1 and 9. The tolerance absorbs rounding in these products.
  EXPECT_NEAR(w.ChartToolYCursor1.YValue(), -0.8, 1e-12);
  EXPECT_NEAR(w.ChartToolYCursor2.YValue(), 0.8, 1e-12);
  EXPECT_NEAR(w.ChartToolXCursor1.XValue(), 1.0, 1e-12);
  EXPECT_NEAR(w.ChartToolXCursor2.XValue(), 9.0, 1e-12);
}

TEST_F(GraphWindowTest, ZoomOutWidensEveryAxisByAQuarterOfItsSpanAtBothEnds) {
  GraphWindow w;
  CChart* c = w.ChartCartesian;
  zantrax::charts::CChartAxis* custom = c->AddCustomAxis();
  // A span of 10 gives a quarter of 2.5, taken off the minimum and added to the maximum, so the
  // span grows to 15. The custom axis gets the same range to show that it is zoomed along with the
  // built-in ones.
  for (auto* a : {c->BottomAxis(), c->LeftAxis(), custom}) a->SetMinMax(0.0, 10.0);
  w.ZoomOut();
  for (auto* a : {c->BottomAxis(), c->LeftAxis(), custom}) {
    EXPECT_DOUBLE_EQ(a->Minimum(), -2.5);
    EXPECT_DOUBLE_EQ(a->Maximum(), 12.5);
  }
}

TEST_F(GraphWindowTest, ResetAxisSettingsGivesEveryAxisItsDefaultsAndMovesTheSecondXCursor) {
  GraphWindow w;
  w.ChartCartesian->AddCustomAxis();
  // The fields start away from the values expected below, so a field that the reset skipped would
  // show up. linMinorCount is the one that must survive with its 9.
  for (auto& s : w.m_axisSettings) {
    s.divisions = 3;
    s.precision = 7;
    s.incrementMode = 0;
    s.increment = 5;
    s.autoFormat = 0;
    s.linMinorCount = 9;
  }
  w.ChartCartesian->BottomAxis()->SetMinMax(0.0, 4.0);
  w.ResetAxisSettings();
  ASSERT_EQ(w.m_axisSettings.size(), 7u);
  for (const auto& s : w.m_axisSettings) {
    EXPECT_EQ(s.divisions, 10);
    EXPECT_EQ(s.autoFormat, 1);
    EXPECT_EQ(s.precision, 3);
    EXPECT_DOUBLE_EQ(s.increment, 0.1);
    EXPECT_EQ(s.incrementMode, 2);
  }
  EXPECT_EQ(w.m_axisSettings[0].linMinorCount, 9) << "other settings stay";
  // The second X cursor goes to the maximum of the bottom axis, which was set to 4 above.
  EXPECT_DOUBLE_EQ(w.ChartToolXCursor2.XValue(), 4.0);
}

TEST_F(GraphWindowTest, StatusBarsCarryTheirCaptionsAndSplitTheWidthInSevenths) {
  GraphWindow w;
  const char* captions[] = {"X-Cursor",     "Y-Cursor", "V-Caliper", "H-Cal (dX)",
                            "H-Cal (1/dX)", "Horz-D",   "Vert-D",    ""};
  ASSERT_EQ(w.StatusBarCaptions->PanelCount(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(w.StatusBarCaptions->PanelText(i), captions[i]);
  w.show();
  w.resize(1000, 600);
  // The resize reaches the shown window as an event, so the events have to run before widths are
  // read.
  QApplication::processEvents();
  ASSERT_EQ(w.width(), 1000);
  for (int i = 0; i < 7; ++i) {
    // 1000 / 7 is 142.86, cut to 142 for whole pixels. The eighth panel has an empty caption, and
    // its width is left out of the check.
    EXPECT_EQ(w.StatusBarCaptions->PanelWidth(i), 142) << i;
    EXPECT_EQ(w.StatusBar1->PanelWidth(i), 142) << i;
  }
  EXPECT_EQ(w.m_lastHeight, 600);
}

TEST_F(GraphWindowTest, ActivationPressesTheArrowAndEnablesTheButtonsOfTheChart) {
  GraphWindow& w = OpenGraph(0);
  CGraphDoc* doc = w.Document();
  // With mode 2 stored in the document, activation presses the arrow button. Mode 9 further down
  // presses a different one.
  doc->m_mouseMode = 2;
  w.Activate(true);
  EXPECT_TRUE(graphApp.down["LMDSpdBtnArrow"]);
  EXPECT_EQ(graphApp.active, doc);
  EXPECT_EQ(graphApp.projectForm, app->tabbed.get());
  EXPECT_EQ(doc->GetProject()->m_activeGraph, doc) << "the project's probe graph";
  EXPECT_TRUE(graphApp.enabled["SpeedButtonFFT"]);
  EXPECT_TRUE(graphApp.enabled["CheckBoxVertCaliper"]);

  // Once active, an activation without force goes no further than the project form.
  const std::size_t before = graphApp.calls.size();
  w.Activate(false);
  EXPECT_EQ(graphApp.calls.size(), before);

  // Mode 9 presses its own button.
  doc->m_mouseMode = 9;
  // The window is already active, so only a forced activation carries the changed mode to the
  // buttons. It has to release the arrow as well as press the new button.
  w.Activate(true);
  EXPECT_FALSE(graphApp.down["LMDSpdBtnArrow"]);
  EXPECT_TRUE(graphApp.down["LMDSpeedButtonSignalMark"]);

  // In 3-D view the calipers are off even on the cartesian chart.
  w.ChartCartesian->view3D = true;
  w.Activate(true);
  for (const char* box :
       {"CheckBoxVertCaliper", "LMDCheckBoxVertPair", "CheckBoxHorzCaliper", "LMDCheckBoxHorzPair"})
    EXPECT_FALSE(graphApp.enabled[box]) << box;
  EXPECT_TRUE(graphApp.down["LMDSpeedButton3D"]);
}

TEST_F(GraphWindowTest, OnThePolarChartTheCartesianButtonsAreDisabled) {
  GraphWindow& w = OpenGraph(1);
  w.Activate(true);
  for (const char* name :
       {"LMDSpeedButtonZoomGraph", "LMDSpdBtnPanning", "LMDSpeedButtonXhair", "LMDSpdBtnDelta",
        "SpeedButtonLogHorz", "SpeedButtonLogVert", "LMDSpdBtnFitAll", "LMDSpdBtnFitHorz",
        "LMDSpeedButtonExpandHorzAxis", "LMDSpeedButtonExpandVertAxis",
        "LMDSpeedButtonContractHorzAxis", "LMDSpeedButtonContractVertAxis", "LMDSpdBtnZoomOut",
        "SpeedButtonFFT", "CheckBoxVertCaliper"})
    EXPECT_FALSE(graphApp.enabled[name]) << name;
  // A name that was not reported also reads false. This one enabled button shows that the
  // activation did report states for the polar chart.
  EXPECT_TRUE(graphApp.enabled["LMDSpeedButtonFollowSelected"]);
  EXPECT_FALSE(graphApp.enabled["LMDSpeedButtonSignalMark"]);
}

// The 3-D button: the cartesian chart's 3-D view follows it, the activation runs again (the
// editor bound to the chart, the caliper boxes off in 3-D); offscreen the scene's message
// shows, and off the chart comes back. The round charts have no 3-D view.
TEST_F(GraphWindowTest, TheThreeDButtonTurnsTheCartesianChartsViewOnAndOff) {
  GraphWindow& w = OpenGraph(0);
  w.Activate(true);
  EXPECT_TRUE(graphApp.enabled["LMDSpeedButton3D"]);
  // The first activation may have bound the editor already. Clearing the record ensures that the
  // binding found below comes from Set3DView.
  graphApp.calls.clear();
  w.Set3DView(true);
  EXPECT_TRUE(w.ChartCartesian->view3D);
  EXPECT_TRUE(graphApp.down["LMDSpeedButton3D"]);
  EXPECT_FALSE(graphApp.enabled["CheckBoxVertCaliper"]);
  EXPECT_NE(std::find_if(graphApp.calls.begin(), graphApp.calls.end(),
                         [](const std::string& c) { return c.starts_with("BindEditorForms"); }),
            graphApp.calls.end())
      << "the editor is bound to the chart again";
  // Showing3D is asked only after a replot, here and again after the view is turned off.
  w.ChartCartesian->Replot();
  EXPECT_TRUE(w.ChartCartesian->Showing3D());
  EXPECT_EQ(w.ChartCartesian->Scene3DMessage(), zantrax::charts::CChart::kNoOpenGLMessage);
  w.Set3DView(false);
  w.ChartCartesian->Replot();
  EXPECT_FALSE(w.ChartCartesian->Showing3D());
  EXPECT_FALSE(graphApp.down["LMDSpeedButton3D"]);
  EXPECT_TRUE(graphApp.enabled["CheckBoxVertCaliper"]);

  GraphWindow& polar = OpenGraph(1);
  // Both windows report to the same recorder, so activating the polar window overwrites the button
  // states that the cartesian one left.
  polar.Activate(true);
  EXPECT_FALSE(graphApp.enabled["LMDSpeedButton3D"]);
  // Calling the command directly, past the disabled button, must still leave the polar chart flat.
  polar.Set3DView(true);
  EXPECT_FALSE(polar.ChartPolar->view3D);
}

TEST_F(GraphWindowTest, FunctionKeysRunTheMainWindowsRunCommands) {
  GraphWindow& w = OpenGraph(0);
  w.show();
  for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9})
    QTest::keyClick(&w, key);
  // F9 is pressed too but adds no entry. The comparison covers everything recorded since SetUp, so
  // opening and showing the window must not record anything either.
  EXPECT_EQ(graphApp.calls, (std::vector<std::string>{"Go", "Step", "Pause", "Reset"}));
}

TEST_F(GraphWindowTest, EachMouseModeButtonStoresItsModeAndReleasesTheOthers) {
  GraphWindow& w = OpenGraph(0);
  CGraphDoc* doc = w.Document();
  // The bar is built without a reference to the window. Activation makes this document the
  // application's active one before any button is clicked.
  w.Activate(true);
  zantrax::GraphToolButtons bar;
  bar.show();
  for (const zantrax::MouseModeButton& b : zantrax::MouseModeButtons()) {
    if (b.mode == GraphWindow::kFollowSelected) continue;  // a toggle; below
    QToolButton* button = bar.Button(b.name);
    ASSERT_NE(button, nullptr) << b.name;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(doc->m_mouseMode, b.mode) << b.name;
    // The inner loop also covers the follow button, which must be up after a click on any other
    // mode. The state is kept twice, in the application and in the bar's own button, and both
    // copies have to agree.
    for (const zantrax::MouseModeButton& other : zantrax::MouseModeButtons()) {
      EXPECT_EQ(graphApp.down[std::string(other.name)], other.name == b.name) << b.name;
      EXPECT_EQ(bar.Button(other.name)->isChecked(), other.name == b.name) << b.name;
    }
  }
}

TEST_F(GraphWindowTest, MouseModesSetTheChartsZoomPanningAndCursorTools) {
  GraphWindow& w = OpenGraph(0);
  CGraphDoc* doc = w.Document();
  w.Activate(true);
  CChart* c = w.ChartCartesian;
  zantrax::MouseModeButtonClick("LMDSpeedButtonZoomGraph", true);
  EXPECT_TRUE(c->allowZoom);
  EXPECT_EQ(c->zoomButton, zantrax::charts::MouseButton::Left);

  // Choosing panning withdraws the zoom that the previous mode allowed and gives the left button
  // to scrolling. The chart's own panning setting is None all the same.
  zantrax::MouseModeButtonClick("LMDSpdBtnPanning", true);
  EXPECT_FALSE(c->allowZoom);
  EXPECT_EQ(c->scrollButton, zantrax::charts::MouseButton::Left);
  EXPECT_EQ(c->panning, zantrax::charts::Panning::None);

  // Crosshairs on a chart without series: every cursor tool stays off.
  zantrax::MouseModeButtonClick("LMDSpeedButtonXhair", true);
  EXPECT_EQ(doc->m_mouseMode, 4);
  // Cursor tools are picked out by their class name, so tools of other classes on the chart are
  // not checked.
  for (zantrax::charts::CChartTool* t : c->Tools())
    if (t->ClassName() == "TCursorTool") {
      EXPECT_FALSE(t->active);
    }

  EXPECT_FALSE(doc->m_deltaLines);
  zantrax::MouseModeButtonClick("LMDSpdBtnDelta", true);
  EXPECT_TRUE(doc->m_deltaLines);
  EXPECT_EQ(doc->m_mouseMode, 5);
}

TEST_F(GraphWindowTest, FollowSelectedBindsTheFiveCursorToolsToTheSelectedSeries) {
  GraphWindow& w = OpenGraph(0);
  CGraphDoc* doc = w.Document();
  Add(*doc, "v(out)", 5);
  ASSERT_EQ(w.ChartCartesian->SeriesCount(), 1);
  w.Activate(true);
  zantrax::GraphToolButtons bar;
  QToolButton* follow = bar.Button("LMDSpeedButtonFollowSelected");
  QTest::mouseClick(follow, Qt::LeftButton);
  ASSERT_TRUE(follow->isChecked());
  ASSERT_NE(w.m_selectedSeries, nullptr);
  // The list deduces one pointer type, so only tools of the same class can join it. Both loops
  // below use it, after binding and after release.
  auto five = {&w.ChartToolCursorXhair, &w.ChartToolXCursor1, &w.ChartToolXCursor2,
               &w.ChartToolYCursor1, &w.ChartToolYCursor2};
  for (auto* t : five) EXPECT_EQ(t->series, w.m_selectedSeries);
  EXPECT_TRUE(w.ChartToolCursorXhairSelectedVert.active);
  EXPECT_EQ(doc->m_mouseMode, 6);

  QTest::mouseClick(follow, Qt::LeftButton);
  EXPECT_FALSE(follow->isChecked());
  for (auto* t : five) EXPECT_EQ(t->series, nullptr);
  // The second click unbinds the tools but does not bring back an earlier mode. This is why the
  // test of the other mode buttons skips this one.
  EXPECT_EQ(doc->m_mouseMode, 6);
}

TEST_F(GraphWindowTest, CloseTabDeletesTheDocumentOnceAndTheProjectForgetsIt) {
  CCircuitProject* project = NewProject("Amp.cpr");
  GraphWindow& w = OpenGraph(0, project);
  // After the trigger below, w and doc may no longer be used. The QPointer turns null when the
  // window dies, and everything else is checked through the project and the tabbed window.
  QPointer<GraphWindow> window(&w);
  CGraphDoc* doc = w.Document();
  ASSERT_EQ(doc->GetProjectForm(), app->tabbed.get());
  ASSERT_EQ(project->m_graphDocs.Count(), 1);
  // The window is gone as soon as trigger returns, so it is destroyed while its own action is
  // still being handled. Code that runs after the close in that handler must not touch the window.
  w.CloseTab->trigger();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(project->m_graphDocs.Count(), 0);
  EXPECT_TRUE(app->tabbed->sheets.empty());
}

TEST_F(GraphWindowTest, WithoutADocumentTheWindowsCommandsDoNothing) {
  GraphWindow w;
  // A count of -1 rather than 0 marks the missing document.
  EXPECT_EQ(w.GetPlotCount(), -1);
  EXPECT_EQ(w.GetPlot(0), nullptr);
  w.RenameGraph1Click();
  w.CloseTabClick();
  w.FormActivate();
  EXPECT_TRUE(graphApp.calls.empty());
}

TEST_F(GraphWindowTest, TitleClickWithCtrlOpensTheTitlePageOfTheGraphEditor) {
  GraphWindow& w = OpenGraph(0);
  w.ChartCartesianClickTitle(false, false);
  EXPECT_TRUE(graphApp.calls.empty());
  // Either flag alone opens the page, and with both false nothing is recorded. The two calls
  // therefore leave two equal entries.
  w.ChartCartesianClickTitle(true, false);
  w.ChartCartesianClickTitle(false, true);
  EXPECT_EQ(graphApp.calls, (std::vector<std::string>{"GraphEdit TabSheetTitle TabSheet7",
                                                      "GraphEdit TabSheetTitle TabSheet7"}));
  w.SetChartTitle("Amp-Graph");
  EXPECT_EQ(w.GetChartTitle(), "Amp-Graph");
}

TEST_F(GraphWindowTest, PlotsOfTheDocumentBecomeSeriesOfTheCurrentChart) {
  GraphWindow& w = OpenGraph(0);
  CGraphDoc* doc = w.Document();
  Add(*doc, "v(a)", 4);
  Add(*doc, "v(b)", 2);
  EXPECT_EQ(w.GetPlotCount(), 2);
  EXPECT_EQ(w.SeriesTitles(), (std::vector<CString>{"v(a)", "v(b)"}));
  // The lookup ignores case, since the plot was added as v(a).
  CChartSeries* s = w.FindSeries("V(A)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Count(), 4);
  // Add stores the index as the value, so the point at index 3 has the value 3.
  EXPECT_EQ(s->YValue(3), 3.0);
  doc->DeleteSignal("v(b)");
  EXPECT_EQ(w.FindSeries("v(b)"), nullptr);
}

// ---- Result views through the analysis interface (no engine).

class ResultWindowTest : public GraphWindowTest {
 protected:
  void SetUp() override {
    // The base class installs the fake analysis interface, so the one under test is installed
    // after it and before the project is created.
    GraphWindowTest::SetUp();
    zantrax::InstallProjectSimIF(nullptr, nullptr, &factory);
    project = NewProject("Amp.cpr");
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use simIF
    // without checking it again.
    ASSERT_NE(simIF, nullptr);
  }
  void TearDown() override {
    // The factory is a member of this fixture, so it is taken out before the base class deletes
    // the workspace and before the member itself is destroyed.
    zantrax::InstallProjectSimIF(nullptr, nullptr, nullptr);
    GraphWindowTest::TearDown();
  }
  CGraphDoc* Open(int kind, int session) {
    CSimResParent* doc = simIF->NewSimResParent(kind, session, 0);
    // Sessions count from 0 and runs from 1, so session 0 becomes run 1. The index is set before
    // the view is opened.
    doc->m_runIndex = session + 1;
    return static_cast<CGraphDoc*>(simIF->OpenResultView(doc, kind, session, 0, 0, 1));
  }

  zantrax::ResultGraphFactory factory;
  CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
};

TEST_F(ResultWindowTest, APlainACRunWithLogXOpensALogarithmicFrequencyAxis) {
  // The same number picks the analysis here and the kind of result in Open: 2 for small signal AC
  // here, 3 for the transient analysis in the next test.
  zantrax::CSimulation* ac = simIF->GetAnalysis(2);
  ASSERT_NE(ac, nullptr);
  ac->m_outputs.LogX = true;
  ac->SetParamByKeyword("start", "10");
  // The suffix meg stands for a factor of 1e6, so the axis has to end at 1e6.
  ac->SetParamByKeyword("stop", "1meg");
  simIF->NewRunSession(false);
  CGraphDoc* graph = Open(2, 0);
  ASSERT_NE(graph, nullptr);
  auto* w = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->ChartCartesian->BottomAxis()->Logarithmic());
  EXPECT_DOUBLE_EQ(w->ChartCartesian->BottomAxis()->Minimum(), 10.0);
  EXPECT_DOUBLE_EQ(w->ChartCartesian->BottomAxis()->Maximum(), 1e6);
  EXPECT_EQ(w->GetChartTitle(), "Amp-Small Signal AC-1-Graph");
}

TEST_F(ResultWindowTest, AReusedWindowKeepsTheWiderRangeAndTheOldDocumentLeavesTheProject) {
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstart", "0");
  tran->SetParamByKeyword("tstop", "3m");
  simIF->NewRunSession(false);
  CGraphDoc* first = Open(3, 0);
  ASSERT_NE(first, nullptr);
  GraphWindow* w = dynamic_cast<GraphWindow*>(first->m_graphForm);
  ASSERT_NE(w, nullptr);
  // The series and the custom axis are there to be cleared. A window that is taken over must start
  // without either.
  Add(*first, "v(out)", 3);
  ASSERT_EQ(w->ChartCartesian->SeriesCount(), 1);
  w->ChartCartesian->AddCustomAxis();

  // The second run is shorter, 1 ms after 3 ms, and the axis must still end at 3e-3.
  tran->SetParamByKeyword("tstop", "1m");
  simIF->NewRunSession(false);
  CGraphDoc* second = Open(3, 1);
  ASSERT_NE(second, nullptr);
  // From here on first is only compared, not dereferenced, because its document has been replaced
  // in the project.
  ASSERT_NE(second, first);
  EXPECT_EQ(second->m_graphForm, w) << "the window was taken over";
  EXPECT_EQ(w->Document(), second);
  EXPECT_EQ(w->ChartCartesian->SeriesCount(), 0);
  EXPECT_EQ(w->ChartCartesian->CustomAxisCount(), 0);
  EXPECT_DOUBLE_EQ(w->ChartCartesian->BottomAxis()->Minimum(), 0.0);
  EXPECT_DOUBLE_EQ(w->ChartCartesian->BottomAxis()->Maximum(), 3e-3);
  EXPECT_EQ(project->m_graphDocs.Count(), 1);
  EXPECT_EQ(project->m_graphDocs.Get(0), second);
}

TEST_F(ResultWindowTest, CloseSessionGraphsClosesTheWindowsOfAClearedSessionAndKeepsTheDocuments) {
  simIF->NewRunSession(false);
  CGraphDoc* graph = Open(3, 0);
  ASSERT_NE(graph, nullptr);
  QPointer<GraphWindow> w(dynamic_cast<GraphWindow*>(graph->m_graphForm));
  ASSERT_FALSE(w.isNull());
  CSimResParent* results = graph->GetSimResParent();
  zantrax::CRunSession* session = simIF->GetSession(0);
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->Contains(results));

  // Not cleared: the window stays.
  zantrax::CloseSessionGraphs(*workspace, session);
  EXPECT_FALSE(w.isNull());

  // Only this mark differs between the two calls with the same session, so it alone decides
  // whether the window closes.
  results->m_sessionCleared = 1;
  zantrax::CloseSessionGraphs(*workspace, session);
  EXPECT_TRUE(w.isNull());
  // The document outlives its window here and merely loses its form. Closing the tab, by contrast,
  // removes the document as well.
  EXPECT_EQ(graph->GetForm(), nullptr);
  EXPECT_EQ(project->m_graphDocs.IndexOf(graph), 0) << "the document stays listed";
}

}  // namespace
}  // namespace zxtest
