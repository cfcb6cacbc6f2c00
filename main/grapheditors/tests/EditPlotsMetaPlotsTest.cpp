// The plots editor's "Histogram" page offscreen: when its tab shows, and "Set Plots..." on a
// graph of a project, by the current analysis: nothing without a project, the plot list editor
// for a single-point analysis, the meta-plot form for any other.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "GraphTestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/grapheditors/EditPlotListForm.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/grapheditors/MetaPlotSetupForm.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {
namespace {

using zantrax::CSimulationBase;
using zantrax::TEditPlotsForm;

// The least a project needs as its current analysis: a kind code and the isScalar mark of its
// outputs. GetParamByName gives null for each name and the setters drop what they are given, so
// code run against it cannot count on parameters or sweeps.
class KindAnalysis final : public CSimulationBase {
 public:
  // isScalar is set in the body because m_outputs belongs to the base, and an initializer list can
  // only name the class's own members and bases.
  explicit KindAnalysis(int kind, bool scalar) : m_kindCode(kind) { m_outputs.isScalar = scalar; }
  int GetKind() const override { return m_kindCode; }
  zantrax::CValue* GetParamByName(std::string_view) override { return nullptr; }
  void SetParamByName(std::string_view, const zantrax::CValue&) override {}
  void SetSweepArray(zantrax::TScenarioArray*) override {}
  void SetMonteCarloArray(zantrax::TScenarioArray*) override {}
  int m_kindCode;
};

// Holds a graph document and its window, joined both ways, a set of three runs, and the form under
// test, which reaches the window through its host. The document starts without the runs and
// outside a project; a test adds what it needs and then calls SetGraph.
class SetPlots : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    zantrax::InstallMetaPlotSetupForm(nullptr);
    // Run k holds v(out) = 0, k, 2k over three time points, so the maxima of the runs are 2, 4 and
    // 6: one value for each run.
    for (int k = 1; k <= 3; ++k) {
      zantrax::CSimResParent* run = runs.AddRun();
      TQVSignal* x = Runs::AddSignal(run, "time", {0, 1, 2}, true);
      Runs::AddSignal(run, "v(out)", {0.0, 1.0 * k, 2.0 * k})->SetIndexSignal(x);
    }
    Runs::AddSignal(runs.Root(), "v(out)", {0.0, 1.0, 2.0});
    doc = new CGraphDoc;
    // The fixture keeps its own reference, so the document outlives the form and the window until
    // TearDown releases it.
    doc->Retain();
    window = new zantrax::GraphWindow;
    window->SetDocument(doc);
    doc->SetGraphForm(window);
    zantrax::GraphSideFormHost host;
    // The window is looked up through the fixture when the host is asked, so the form must not
    // outlive the fixture's window.
    host.activeForm = [this] { return window; };
    form = std::make_unique<TEditPlotsForm>(std::move(host));
  }
  void TearDown() override {
    // The form goes first because its host hands out the window; then the document lets go of the
    // window before it is deleted, so no pointer to it is left there.
    form.reset();
    doc->SetGraphForm(nullptr);
    delete window;
    // The project holds a bare pointer to an analysis the fixture owns, so it is cleared here. The
    // project is null in a test that never called InProject.
    if (project) project->m_currentAnalysis = nullptr;
    doc->Release();
    GraphWorld::TearDown();
  }
  bool HistogramTabShown() const {
    return form->PageControlGraphSetup->isTabVisible(
        form->PageControlGraphSetup->indexOf(form->TabSheetHistogram));
  }
  // Call it before SetGraph or the click that needs the project. The kind and scalar pair decides
  // which dialog comes: 0 and true for the plot list, 3 and false for the meta plots.
  void InProject(int kind, bool scalar) {
    project = NewProject("p");
    project->AddGraphDoc(doc);
    analysis = std::make_unique<KindAnalysis>(kind, scalar);
    project->m_currentAnalysis = analysis.get();
    // Cleared last, after the graph was added, so a true value later comes from what the test did.
    project->m_modified = false;
  }

  Runs runs;
  CGraphDoc* doc = nullptr;
  zantrax::GraphWindow* window = nullptr;
  std::unique_ptr<TEditPlotsForm> form;
  zantrax::CCircuitProject* project = nullptr;
  std::unique_ptr<KindAnalysis> analysis;
};

TEST_F(SetPlots, TheTabShowsForAGraphOfSubRunsAndWithoutAProjectNothingOpens) {
  form->SetGraph(window, window->m_chart, nullptr);
  EXPECT_FALSE(HistogramTabShown()) << "a graph without runs";
  // SetGraph is called again after the runs are attached, for the form to take up the changed
  // document.
  doc->SetSimResParent(runs.Root());
  form->SetGraph(window, window->m_chart, nullptr);
  EXPECT_TRUE(HistogramTabShown());

  // Any dialog that comes is recorded and closed; the watch ends with the test.
  bool opened = false;
  // A modal dialog would hold the click in its own event loop. The timer still fires inside that
  // loop and rejects the dialog, so a failure is reported instead of hanging the test.
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      opened = true;
      dialog->reject();
    }
  });
  watch.start();
  QTest::mouseClick(form->btnMetaPlots, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(opened) << "a graph outside a project";
}

TEST_F(SetPlots, ATransientOpensTheMetaPlotFormAndBuildsTheAcceptedPlots) {
  doc->SetSimResParent(runs.Root());
  InProject(3, false);
  form->SetGraph(window, window->m_chart, nullptr);
  // Counted before the click, to show that accepted meta plots go to the graph and leave the
  // preset list of the result alone.
  const std::size_t presetBefore = doc->GetSimulationResult()->m_presetPlots.size();
  // The checks in the handler run only if the dialog comes; without this flag a missing dialog
  // would pass unnoticed.
  bool came = false;
  // Set up before the click, since the click does not return until the modal form has closed.
  platform::testing::WhenModalUp("Set up Meta Plots", [&](QWidget& w) {
    came = true;
    auto& f = dynamic_cast<zantrax::TFormSetupMetaPlot&>(w);
    EXPECT_EQ(f.m_referenceColor, doc->GetBackgroundColor());
    const auto found = f.ctlSource->findItems("v(out)", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    f.ctlSource->setCurrentItem(found.front());
    QTest::mouseClick(f.btnMax, Qt::LeftButton);
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
  });
  QTest::mouseClick(form->btnMetaPlots, Qt::LeftButton);
  ASSERT_TRUE(came) << "no meta-plot form";
  TQVSignal* max = doc->FindSignal("max(v(out))", 0);
  ASSERT_NE(max, nullptr);
  // Three runs give three points, one maximum each.
  EXPECT_EQ(max->GetLength(), 3);
  EXPECT_NE(window->FindSeries("max(v(out))"), nullptr);
  EXPECT_TRUE(project->m_modified);
  EXPECT_EQ(doc->GetSimulationResult()->m_presetPlots.size(), presetBefore)
      << "the result's own list stays";
}

TEST_F(SetPlots, AnOperatingPointOpensThePlotListEditorAndItsPlotsBecomeTheList) {
  doc->SetSimResParent(runs.Root());
  doc->m_isMetaGraph = 1;
  TQVSignal* index = doc->AddSignal(Runs::AddSignal(runs.Root(), "index_mc", {0, 1, 2}, true),
                                    "index_mc", true, false, false);
  ASSERT_NE(index, nullptr);
  index->SetXAxis(true);
  TQVSignal* plot = Add(*doc, "v(out)");
  plot->color = 0x00AA00;
  InProject(0, true);
  form->SetGraph(window, window->m_chart, nullptr);
  // Starts as true, so the check for false below also fails when the editor never opened.
  bool templateMode = true;
  std::string graphName;
  platform::testing::WhenModalUp("Edit Plot List", [&](QWidget& w) {
    auto& editor = dynamic_cast<zantrax::TFormEditPlotList&>(w);
    templateMode = editor.m_templateMode;
    graphName = editor.LMDEditGraphName->text().toStdString();
    QTest::mouseClick(editor.LMDButtonOK, Qt::LeftButton);
  });
  QTest::mouseClick(form->btnMetaPlots, Qt::LeftButton);
  EXPECT_FALSE(templateMode);
  EXPECT_EQ(graphName, doc->GetTitle());
  EXPECT_TRUE(project->m_modified);
  const auto& rows = doc->GetSimulationResult()->m_presetPlots;
  // The graph holds index_mc and v(out), but only one row comes out: the signal serving as X axis
  // is not listed as a plot.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text2, "v(out)");
  EXPECT_EQ(rows[0].text1, "");
  EXPECT_EQ(rows[0].text3, "");
  EXPECT_EQ(rows[0].shown, 1);
  // The row keeps the colour as a plain number, so it is cast back before it is compared with the
  // one given to the plot.
  EXPECT_EQ(static_cast<ColorRef>(rows[0].value), 0x00AA00u);
  EXPECT_NE(doc->FindSignal("v(out)", 0), nullptr) << "the plots appended again";
}

}  // namespace
}  // namespace zxtest
