// A project saved after a transient, a sweep and a Monte Carlo run of its circuit, in the
// program as shipped (its own start-up, the real schematic control, the starter parts
// database, ngspice), closed and opened again through the File menu: it opens without a word,
// unmodified, its preset graphs with their plots once each, and the next run graphs v(out).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"
#include "SweepDriving.h"
#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/scenarios/ScenariosContext.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

QAction* FindItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

class ReopenedGraphs : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    QTest::mouseMove(Port(), QPoint(1, 1));
    divider = PlaceDivider();
    ASSERT_TRUE(divider.Placed());
    const std::string text =
        Wired(Text(), {{"in", {divider.v + ":+", divider.r1 + ":1"}},
                       {"out", {divider.r1 + ":2", divider.r2 + ":1"}},
                       {"0", {divider.r2 + ":2", divider.v + ":-", divider.g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    Form()->Document()->SelectCircuit();
    Ctl()->SetParamValue(divider.v, "dc", "1", 1);
    Ctl()->SetParamValue(divider.r1, "resistance", "1k", 1);
    Ctl()->SetParamValue(divider.r2, "resistance", "1k", 1);
    project = Form()->Document()->GetProject();
    TakeSimIF();
    FailOnMessages();
    zantrax::ScenariosContext::Get().Reset();
  }
  void TearDown() override {
    StarterProgram::TearDown();
    ipc_stop();
  }
  void TakeSimIF() {
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetEngine(&engine);
  }
  QAction* FileItem(const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = FindItem(top->menu(), caption)) return item;
    ADD_FAILURE() << "no File item " << caption.toStdString();
    return nullptr;
  }
  // The deck's name of the node between the resistors ("v(2)").
  std::string Out() {
    const std::string deck = std::string(simIF->GetNetlist());
    const std::size_t at = deck.find("\nR1 ");
    if (at == std::string::npos) return "v(?)";
    const std::vector<std::string> words =
        platform::Words(std::string_view(deck).substr(at + 1, deck.find_first_of("\r\n", at + 1) - at - 1));
    return words.size() < 3 ? std::string("v(?)") : "v(" + words[2] + ")";
  }
  zantrax::CSimulation& Transient() {
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "1m");
    tran->SetParamByKeyword("tmax", "10u");
    return *tran;
  }
  // R1 at its extremes of 10 % over `runs` runs of the analysis's Monte Carlo column.
  void VaryR1(zantrax::CSimulation& analysis, int runs) {
    project->m_currentAnalysis = &analysis;
    zantrax::TScenarioArray* array = project->RefreshAnalysisArray(analysis, true);
    ASSERT_NE(array, nullptr);
    zantrax::TPartDistribution* part = array->FindPartDistribution(divider.r1);
    ASSERT_NE(part, nullptr);
    zantrax::TParameterDistribution* r1 = part->FindParameter("resistance");
    ASSERT_NE(r1, nullptr);
    r1->disttype = zantrax::kDistExtremes;
    r1->tolerance = 10;
    r1->isPercentTol = true;
    array->scenarioCount[0] = runs;
    analysis.m_outputs.enabled = false;
    analysis.m_outputs.enableSweep = false;
    analysis.m_outputs.enableMC = true;
    analysis.m_outputs.DisplayGraphMC = true;
  }
  // A transient, then a sweep of R1, then a Monte Carlo series of it, each by "Run Test
  // Batch..." with its graph left open.
  void RunTheThree() {
    zantrax::CSimulation& tran = Transient();
    tran.m_outputs.enabled = true;
    RunTestBatch();
    FailOnMessages();
    SweepResistorOneToThreeK(*project, tran, divider.r1);
    for (int sweep = 0; sweep < 2; ++sweep) {
      RunTestBatch();
      FailOnMessages();
    }
    VaryR1(tran, 40);
    // The series twice, the second graph made from the first one's.
    for (int series = 0; series < 2; ++series) {
      RunTestBatch();
      FailOnMessages();
    }
  }
  // The project saved through "Save Circuit Project As...", closed through "Close Circuit
  // Project" and opened again through "Open Project..."; the project read again.
  zantrax::CCircuitProject* SaveCloseReopen(const fs::path& file) {
    {
      ScriptedDialogs dialogs;
      dialogs.answers = {file.string()};
      if (QAction* saveAs = FileItem("&Save Circuit Project As...")) saveAs->trigger();
      QApplication::processEvents();
    }
    FailOnMessages();
    EXPECT_TRUE(fs::exists(file));
    if (QAction* close = FileItem("Close Circuit Project")) close->trigger();
    QApplication::processEvents();
    FailOnMessages();
    {
      ScriptedDialogs dialogs;
      dialogs.answers = {file.string()};
      if (QAction* open = FileItem("Open Project...")) open->trigger();
      QApplication::processEvents();
    }
    return ProjectAt(file);
  }
  // Each plot title of the project's preset graphs, with the number of times it is listed.
  static std::map<std::string, int> PresetPlots(zantrax::CircuitProjectSimIF& simIF) {
    std::map<std::string, int> plots;
    for (int i = 0; i < simIF.GetTemplateCount(); ++i)
      if (auto* g = dynamic_cast<zantrax::CGraphDoc*>(simIF.GetTemplate(i)))
        for (const zantrax::TQVSignal* s : g->m_signalList)
          if (s && !s->deleted)
            ++plots[std::to_string(g->m_analysisKind) + "/" + std::to_string(g->m_metaType) +
                    " " + std::string(s->GetFullTitle())];
    return plots;
  }

  DividerParts divider;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  PassedOnEngine engine;
};

TEST_F(ReopenedGraphs, ASavedProjectOpensAgainWithoutAWordUnmodifiedWithItsPresetPlotsOnce) {
  RunTheThree();
  if (HasFatalFailure()) return;
  // Each preset graph holds the circuit's signals once, none of a run of its own.
  const std::map<std::string, int> before = PresetPlots(*simIF);
  ASSERT_FALSE(before.empty());
  for (const auto& [plot, count] : before) {
    EXPECT_EQ(count, 1) << plot;
    EXPECT_EQ(plot.find('['), std::string::npos) << plot;
  }
  for (const char* kind : {"3/1 ", "3/2 ", "3/3 "})
    EXPECT_TRUE(before.contains(kind + Out())) << kind << Out();

  const fs::path dir = TestDir() / "reopened_graphs";
  fs::remove_all(dir);
  fs::create_directories(dir);
  watchdog.stop();
  project = SaveCloseReopen(dir / "divider.cpr");
  watchdog.start();
  ASSERT_NE(project, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(Messages().messages.size(), 0u)
      << (Messages().messages.empty() ? std::string() : Messages().messages.front().text);
  Messages().Clear();
  TakeSimIF();
  EXPECT_FALSE(project->HasUnsavedChanges()) << "a project just opened is unchanged";
  EXPECT_EQ(PresetPlots(*simIF), before);

  // The series run again graphs v(out) of each run.
  RunTestBatch();
  FailOnMessages();
  zantrax::CGraphDoc* series = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (zantrax::CGraphDoc* d = g ? g->AsGraphDoc() : nullptr;
        d && d->m_analysisKind == 3 && d->m_metaType == 3 && !d->HasTemplateMark())
      series = d;
  ASSERT_NE(series, nullptr);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(series->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  for (int run : {0, 39}) {
    const std::string curve = Out() + "[" + std::to_string(run) + "]";
    EXPECT_NE(window->FindSeries(curve.c_str()), nullptr) << curve;
  }
}

}  // namespace
}  // namespace zxtest
