// SPICE decks written by hand, opened from disk into a netlist project with "Open Netlist into
// new Project...", run with the Run command on ngspice and checked against hand analysis.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "ScriptedDialogs.h"
#include "platform/Text.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/charts/ChartSeries.h"
#include "zantrax/grapheditors/EditSignalPlotForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/testing/RecordingViews.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

// The node voltage of a source through a resistor into a diode of saturation current is (N = 1,
// 27 C), by Newton's method on (source - v) / r = is (exp(v / vt) - 1).
// A text with LF line ends and none at its end, as the netlist window's is compared (it gives
// its lines back with CR LF).
std::string Kept(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c != '\r') kept += c;
  while (!kept.empty() && kept.back() == '\n') kept.pop_back();
  return kept;
}

double DiodeDrop(double source, double r, double is) {
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  double v = source > 0.6 ? 0.6 : source;
  for (int i = 0; i < 100; ++i) {
    const double f = (source - v) / r - is * (std::exp(v / vt) - 1);
    const double df = -1 / r - is / vt * std::exp(v / vt);
    v -= f / df;
  }
  return v;
}

class OutsideDeckRun : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    fs::remove_all(Dir());
  }
  fs::path Dir() {
    const fs::path dir = TestDir() / "outside_decks" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    return dir;
  }
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path file = Dir() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // The file opened into a new netlist project through the menu's dialog.
  zantrax::CNetlistDoc* Open(const fs::path& file) {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    form->RunMenuHandler("OpenNetlistProject1Click");
    project = workspace().GetActiveProject();
    if (!project) return nullptr;
    doc = dynamic_cast<zantrax::CNetlistDoc*>(project->GetNetlistDocument());
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (simIF) simIF->SetEngine(&engine);
    return doc;
  }
  // Run as the user runs it; what was said in messages and in the log.
  std::string Run() {
    Messages().Clear();
    form->RunMenuHandler("RunLiveClick");
    QElapsedTimer running;
    running.start();
    while (form->LMDProgress->text() != "Idle" && form->LMDProgress->text() != "Run failed" &&
           running.elapsed() < 20000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    return Said();
  }
  std::string Said() {
    std::string said;
    for (const std::string& m : Messages().Texts()) said += "msg: " + m + "\n";
    Messages().Clear();
    if (project && project->m_logDoc && project->m_logDoc->GetTextForm())
      for (const std::string& line : project->m_logDoc->GetTextForm()->Editor().Lines())
        said += "log: " + line + "\n";
    return said;
  }
  std::string OpenAndRun(const std::string& name, const std::string& bytes) {
    if (!Open(Write(name, bytes))) return "not opened";
    return Run();
  }
  zantrax::TQVSignal* Signal(int kind, const char* name) {
    zantrax::CSimulationResult* r = simIF ? simIF->FindSimulationResult(kind) : nullptr;
    return r ? r->FindSignal(name) : nullptr;
  }
  std::string Names(int kind) {
    std::string names;
    if (zantrax::CSimulationResult* r = simIF ? simIF->FindSimulationResult(kind) : nullptr)
      for (int i = 0; i < r->GetSignalCount(); ++i)
        if (zantrax::TQVSignal* s = r->GetSignalAt(i)) names += std::string(s->GetTitle()) + " ";
    return names;
  }
  double Last(int kind, const char* name) {
    zantrax::TQVSignal* s = Signal(kind, name);
    return s && s->GetLength() > 0 ? s->GetReal(s->GetLength() - 1) : -1e99;
  }
  std::string Deck() const { return engine.decks.empty() ? std::string() : engine.decks.back(); }

  DeckWatch engine;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CNetlistDoc* doc = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
};

constexpr const char* kDivider = "divider\nV1 1 0 DC 9\nR1 1 2 1k\nR2 2 0 2k\n.op\n.end\n";

// The divider written in the many ways decks are written: its middle sits at 6 V in each.
TEST_F(OutsideDeckRun, ADividerWrittenAnyWayGivesItsMiddle) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases{
      {"continued", "divider\nV1 1 0\n+ DC 9\nR1 1 2\n+ 1k\nR2 2 0 2k\n.op\n.end\n"},
      {"comments",
       "divider\n* a comment\nV1 1 0 DC 9 ; the supply\nR1 1 2 1k $ upper\n*R2 2 0 1k\nR2 2 0 "
       "2k\n.op\n.end\n"},
      {"mixed_case", "Divider\nv1 1 0 dc 9\nR1 1 2 1K\nr2 2 0 2K\n.OP\n.END\n"},
      {"params",
       "divider\n.param rtop=1k rbot={2*rtop}\nV1 1 0 DC 9\nR1 1 2 {rtop}\nR2 2 0 "
       "{rbot}\n.op\n.end\n"},
      {"no_end", "divider\nV1 1 0 DC 9\nR1 1 2 1k\nR2 2 0 2k\n.op\n"},
      {"crlf", "divider\r\nV1 1 0 DC 9\r\nR1 1 2\r\n+ 1k\r\nR2 2 0 2k\r\n.op\r\n.end\r\n"},
      {"bom", "\xef\xbb\xbf" + std::string(kDivider)},
      {"tabs", "divider\nV1\t1\t0\tDC\t9\nR1\t1\t2\t1k\nR2\t2\t0\t2k\n.op\n.end\n"},
      {"options",
       "divider\n.options reltol=1e-4 gmin=1e-13\nV1 1 0 DC 9\nR1 1 2 1k\nR2 2 0 2k\n.op\n.end\n"},
      {"nodeset", "divider\nV1 1 0 DC 9\nR1 1 2 1k\nR2 2 0 2k\n.nodeset v(2)=5\n.op\n.end\n"},
      // Nested subcircuits, the inner one's resistors given by parameters.
      {"subcircuits",
       "divider\n.subckt pair a b k rt=1k rb=1k\nR1 a k {rt}\nR2 k b {rb}\n.ends pair\n"
       ".subckt outer a b k\nX1 a b k pair rb=2k\n.ends\nV1 1 0 DC 9\nX1 1 0 2 outer\n.op\n"
       ".end\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string said = OpenAndRun(std::string(c.name) + ".cir", c.text);
    ASSERT_NE(Signal(0, "v(2)"), nullptr) << said << Deck();
    EXPECT_NEAR(Last(0, "v(2)"), 6.0, 1e-6) << said;
    EXPECT_NEAR(Last(0, "v(1)"), 9.0, 1e-9);
    // The window holds the file as it was read.
    EXPECT_EQ(Kept(doc->GetText()),
              Kept(c.text.substr(c.text.rfind("\xef\xbb\xbf", 0) == 0 ? 3 : 0)));
  }
}

// A file beside the deck, named by ".include" or ".lib" as decks name them, is read from the
// deck's folder, whatever folder the program runs in (it was looked for in the engine's).
TEST_F(OutsideDeckRun, AnIncludeOrLibraryBesideTheDeckIsRead) {
  Write("lower half.inc", "* the divider's lower resistor\nR2 2 0 2k\n");
  Write("parts.inc", "R2 2 0\n+ 2k\n");
  Write("models.lib",
        "* diode models\n.lib typ\n.model dfast D(IS=1e-14 N=1)\n.endl typ\n.lib slow\n.model "
        "dfast D(IS=1e-16 N=1)\n.endl slow\n");
  for (const char* line : {".include parts.inc", ".INC parts.inc", ".include \"lower half.inc\"",
                           ".include './parts.inc'"}) {
    SCOPED_TRACE(line);
    const std::string said = OpenAndRun(
        "divider.cir", "divider\nV1 1 0 DC 9\nR1 1 2 1k\n" + std::string(line) + "\n.op\n.end\n");
    ASSERT_NE(Signal(0, "v(2)"), nullptr) << said << Deck();
    EXPECT_NEAR(Last(0, "v(2)"), 6.0, 1e-6);
    EXPECT_NE(std::string(doc->GetText()).find(line), std::string::npos) << "the window's line";
  }
  // The diode's forward drop at 5 V through 1k, with the library's section chosen.
  const std::string said = OpenAndRun(
      "clip.cir", "clip\nV1 1 0 DC 5\nR1 1 2 1k\nD1 2 0 dfast\n.lib models.lib typ\n.op\n.end\n");
  ASSERT_NE(Signal(0, "v(2)"), nullptr) << said << Deck();
  EXPECT_NEAR(Last(0, "v(2)"), DiodeDrop(5, 1e3, 1e-14), 1e-3);
}

// A missing include or library is named with the folder it was looked for in, nothing runs, and
// the next run of a sound deck works.
TEST_F(OutsideDeckRun, AMissingIncludeIsNamedAndNothingRuns) {
  for (const char* line : {".include nothere.inc", ".lib nothere.lib typ"}) {
    SCOPED_TRACE(line);
    const std::string text =
        "divider\nV1 1 0 DC 9\nR1 1 2 1k\n" + std::string(line) + "\n.op\n.end\n";
    const std::string said = OpenAndRun("divider.cir", text);
    EXPECT_NE(said.find((Dir() / (line[1] == 'i' ? "nothere.inc" : "nothere.lib")).string()),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("nothing was run"), std::string::npos) << said;
    EXPECT_EQ(Signal(0, "v(2)"), nullptr);
    EXPECT_EQ(Kept(doc->GetText()), Kept(text));
    OpenAndRun("sound.cir", kDivider);
    EXPECT_NEAR(Last(0, "v(2)"), 6.0, 1e-6);
  }
}

// The RC step: 1 - exp(-t / RC) from a pulse, and from an initial condition of 0.5 V with UIC
// 1 - 0.5 exp(-t / RC), at every point of the run.
TEST_F(OutsideDeckRun, AnRcStepFollowsItsExponential) {
  struct Case {
    const char* text;
    double start;
  };
  for (const Case& c :
       {Case{"rc step\nV1 1 0 DC 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nC1 2 0 1u\n.tran 10u 3m\n",
             0.0},
        Case{"rc from 0.5\nV1 1 0 DC 1\nR1 1 2 1k\nC1 2 0 1u\n.ic v(2)=0.5\n.tran 10u 3m "
             "uic\n.end\n",
             0.5}}) {
    SCOPED_TRACE(c.text);
    const std::string said = OpenAndRun("rc.cir", c.text);
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(3);
    ASSERT_NE(r, nullptr) << said;
    zantrax::TQVSignal* t = r->GetIndexSignal();
    zantrax::TQVSignal* v = Signal(3, "v(2)");
    ASSERT_TRUE(t && v) << said;
    ASSERT_GT(v->GetLength(), 100);
    ASSERT_EQ(t->GetLength(), v->GetLength());
    EXPECT_NEAR(t->GetReal(t->GetLength() - 1), 3e-3, 1e-12);
    for (int i = 0; i < v->GetLength(); ++i)
      EXPECT_NEAR(v->GetReal(i), 1 - (1 - c.start) * std::exp(-t->GetReal(i) / 1e-3), 2e-3) << i;
  }
}

// One deck with four analyses: each has its own result with the figures of the RC low-pass.
TEST_F(OutsideDeckRun, FourAnalysesInOneDeckEachGiveTheirFigures) {
  const std::string said = OpenAndRun(
      "rc.cir",
      "rc\nV1 1 0 DC 1 AC 1 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nC1 2 0 1u\n.op\n.tran 10u 2m\n"
      ".ac dec 10 10 10k\n.dc V1 0 2 0.5\n.end\n");
  EXPECT_NEAR(Last(0, "v(2)"), 1.0, 1e-9) << said;

  zantrax::CSimulationResult* tran = simIF->FindSimulationResult(3);
  ASSERT_NE(tran, nullptr) << said;
  EXPECT_NEAR(tran->GetIndexSignal()->GetReal(tran->GetIndexSignal()->GetLength() - 1), 2e-3,
              1e-12);
  EXPECT_NEAR(Last(3, "v(2)"), 1 - std::exp(-2.0), 2e-3);

  zantrax::CSimulationResult* ac = simIF->FindSimulationResult(2);
  ASSERT_NE(ac, nullptr) << said;
  zantrax::TQVSignal* f = ac->GetIndexSignal();
  zantrax::TQVSignal* out = Signal(2, "v(2)");
  ASSERT_TRUE(f && out);
  ASSERT_EQ(f->GetLength(), 31);
  const double corner = 1 / (2 * M_PI * 1e-3);
  for (int i = 0; i < f->GetLength(); ++i) {
    const double x = f->GetReal(i) / corner;
    EXPECT_NEAR(out->GetMagnitude(i), 1 / std::sqrt(1 + x * x), 1e-4) << f->GetReal(i);
  }

  zantrax::CSimulationResult* dc = simIF->FindSimulationResult(1);
  ASSERT_NE(dc, nullptr) << said;
  zantrax::TQVSignal* sweep = dc->GetIndexSignal();
  zantrax::TQVSignal* v2 = Signal(1, "v(2)");
  ASSERT_TRUE(sweep && v2);
  ASSERT_EQ(v2->GetLength(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(sweep->GetReal(i), 0.5 * i, 1e-12);
    EXPECT_NEAR(v2->GetReal(i), 0.5 * i, 1e-9);
  }
}

// A series RLC's current peaks at 1 / (2 pi sqrt(LC)), where the resistor takes all the source.
TEST_F(OutsideDeckRun, AnRlcResonatesWhereHandAnalysisSays) {
  const std::string said = OpenAndRun(
      "rlc.cir",
      "series rlc\nV1 1 0 AC 1\nL1 1 2 10m\nC1 2 3 1u\nR1 3 0 10\n.ac dec 1000 100 10k\n.end\n");
  zantrax::CSimulationResult* ac = simIF->FindSimulationResult(2);
  ASSERT_NE(ac, nullptr) << said;
  zantrax::TQVSignal* f = ac->GetIndexSignal();
  zantrax::TQVSignal* vr = Signal(2, "v(3)");
  ASSERT_TRUE(f && vr) << said;
  int peak = 0;
  for (int i = 0; i < vr->GetLength(); ++i)
    if (vr->GetMagnitude(i) > vr->GetMagnitude(peak)) peak = i;
  const double f0 = 1 / (2 * M_PI * std::sqrt(10e-3 * 1e-6));
  EXPECT_NEAR(f->GetReal(peak), f0, f0 * 2e-3);
  EXPECT_NEAR(vr->GetMagnitude(peak), 1.0, 1e-4);
  // An octave above, |Z| = sqrt(R^2 + (wL - 1/wC)^2).
  for (int i = 0; i < f->GetLength(); ++i) {
    const double w = 2 * M_PI * f->GetReal(i);
    const double x = w * 10e-3 - 1 / (w * 1e-6);
    EXPECT_NEAR(vr->GetMagnitude(i), 10 / std::sqrt(100 + x * x), 1e-4) << f->GetReal(i);
  }
}

// A diode clipper swept from 0 to 5 V follows the diode equation solved by hand.
TEST_F(OutsideDeckRun, ADiodeClipperFollowsTheDiodeEquation) {
  const std::string said =
      OpenAndRun("clipper.cir",
                 "clipper\nV1 1 0 DC 0\nR1 1 2 1k\nD1 2 0 dclip\n.model dclip D(IS=1e-14 N=1)\n"
                 ".dc V1 0 5 0.5\n.end\n");
  zantrax::TQVSignal* v2 = Signal(1, "v(2)");
  ASSERT_NE(v2, nullptr) << said;
  ASSERT_EQ(v2->GetLength(), 11);
  for (int i = 0; i < 11; ++i)
    EXPECT_NEAR(v2->GetReal(i), DiodeDrop(0.5 * i, 1e3, 1e-14), 1e-3) << i;
}

// ".print" and ".plot" lines give the transient its table and its graph, each holding the
// asked-for nodes with the run's figures; the graph window draws the plotted ones (they were
// listed with their figures but not drawn, while the currents nobody asked for were).
TEST_F(OutsideDeckRun, PrintAndPlotLinesGiveATableAndAGraphOfTheRun) {
  const std::string said =
      OpenAndRun("rc.cir",
                 "rc\nV1 1 0 DC 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nC1 2 0 1u\n.tran 10u 2m\n"
                 ".print tran v(2)\n.plot tran v(1) v(2)\n.end\n");
  zantrax::CGraphDoc* table = nullptr;
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_analysisKind == 3) {
      if (g->m_graphType == zantrax::CGraphDoc::kTable) table = g->AsGraphDoc();
      if (g->m_graphType == zantrax::CGraphDoc::kCartesian) graph = g->AsGraphDoc();
    }
  ASSERT_TRUE(table && graph) << said;
  EXPECT_NE(table->GetForm(), nullptr);
  EXPECT_NE(graph->GetForm(), nullptr);
  // The source rises to 1 V in 1 ns; the capacitor follows 1 - exp(-t / RC).
  const auto expected = [](bool source, double t) {
    return source ? std::min(t / 1e-9, 1.0) : 1 - std::exp(-t / 1e-3);
  };
  for (auto [doc, name] :
       {std::pair{table, "v(2)"}, std::pair{graph, "v(2)"}, std::pair{graph, "v(1)"}}) {
    SCOPED_TRACE(std::string(doc == table ? "table " : "graph ") + name);
    const bool source = name[2] == '1';
    zantrax::TQVSignal* plot = doc->FindSignal(name, 0);
    ASSERT_NE(plot, nullptr);
    zantrax::TQVSignal* t = plot->GetIndexSignal();
    ASSERT_NE(t, nullptr);
    ASSERT_GT(plot->GetLength(), 100);
    for (int i = 1; i < plot->GetLength(); ++i)
      EXPECT_NEAR(plot->GetReal(i), expected(source, t->GetReal(i)), source ? 1e-6 : 2e-3) << i;
    if (doc != graph) continue;
    zantrax::CChartSeries* series = plot->GetSeries();
    ASSERT_NE(series, nullptr) << "drawn";
    ASSERT_GT(series->Count(), 100);
    for (int i = 1; i < series->Count(); ++i)
      EXPECT_NEAR(series->YValue(i), expected(source, series->XValue(i)), source ? 1e-6 : 2e-3)
          << i;
  }
}

// A deck project saved, closed and opened again keeps its deck and runs to the same figures
// (the project file was written without the window's deck, and the save after a run was refused
// as if the run were still going).
TEST_F(OutsideDeckRun, ASavedDeckProjectReopensWithItsDeckAndRunsAgain) {
  const std::string text =
      "divider\r\nV1 1 0 DC 9\r\nR1 1 2 1k\r\n.include parts.inc\r\n.op\r\n.end\r\n";
  Write("parts.inc", "R2 2 0 2k\n");
  std::string said = OpenAndRun("divider.cir", text);
  ASSERT_NEAR(Last(0, "v(2)"), 6.0, 1e-6) << said;
  const fs::path saved = Dir() / "divider project.cpr";
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {saved.string()};
    form->RunMenuHandler("SaveCircuitProjectAsClick");
  }
  said = Said();
  EXPECT_EQ(said.find("msg:"), std::string::npos) << said;
  ASSERT_TRUE(fs::exists(saved));
  project = CloseAndReopen(project, saved);
  ASSERT_NE(project, nullptr) << Said();
  doc = dynamic_cast<zantrax::CNetlistDoc*>(project->GetNetlistDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Kept(doc->GetText()), Kept(text));
  simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  said = Run();
  EXPECT_NEAR(Last(0, "v(2)"), 6.0, 1e-6) << said << Deck();
}

// A deck with one bad line: the log names the line and says what is wrong, and the window keeps
// the deck. A line the engine cannot load stops the run; a line left out leaves the others to
// run. (A resistor or capacitor short of a node or value ran on a made-up value with at most a
// warning; an AC line short of its sweep was dropped without a word.)
TEST_F(OutsideDeckRun, ABadLineIsNamedAndTheDeckIsKept) {
  struct Case {
    const char* line;
    const char* said;  // in the log, lower-cased
    bool runs;         // the other lines still run
  };
  const std::vector<Case> cases{
      {"Y1 1 0 1k", "y1 1 0 1k", false},
      {"1R 1 0 1k", "unknown device type", false},
      {"R1 1 1k", "r1 1 1k: a resistor needs two nodes and a value", true},
      {"R1 1", "r1 1: a resistor needs two nodes and a value", true},
      {"C1 1 0", "c1 1 0: a capacitor needs two nodes and a value", true},
      {"L1 1 0 (((", "l1 1 0 (((: an inductor needs two nodes and a value", true},
      {"R2 1 0 1k 2k 3k", "r2 1 0 1k 2k 3k", false},
      {"X1 1 0 nosuch", "unknown subckt: x1 1 0 nosuch", false},
      {"D1 1 0 nomodel", "d1 1 0 nomodel", false},
      {".tran 1u", ".tran 1u: a transient needs its step and stop time", true},
      {".ac dec 10 1k", ".ac dec 10 1k: an ac sweep needs its type, points, start and stop", true},
      {".dc V9 0 1 0.1", "\"v9\" is not in the circuit", true},
      {"R3 1 0 {1k+}", "1k+}", false},
      {".foo bar", ".foo bar", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text =
        "bad\nV1 1 0 DC 9\nR9 1 2 1k\nR8 2 0 2k\n" + std::string(c.line) + "\n.op\n.end\n";
    const std::string said = OpenAndRun("bad.cir", text);
    EXPECT_NE(platform::AsciiLower(said).find(c.said), std::string::npos) << said;
    EXPECT_NE(platform::AsciiLower(said).find("error"), std::string::npos) << said;
    if (c.runs) {
      EXPECT_NEAR(Last(0, "v(2)"), 6.0, 1e-6) << said;
    } else {
      EXPECT_NE(said.find("nothing was run"), std::string::npos) << said;
      EXPECT_EQ(Signal(0, "v(2)"), nullptr);
    }
    EXPECT_EQ(Kept(doc->GetText()), Kept(text));
  }
}

// A binary file is refused when it is opened, leaving no project behind; an empty or blank
// file opens and its run says there is no circuit.
TEST_F(OutsideDeckRun, ABinaryFileIsRefusedAndAnEmptyOneHasNothingToRun) {
  const int before = workspace().GetProjectCount();
  const fs::path binary = Write(
      "program.cir", std::string("\x7f"
                                 "ELF\x02\x01\x01\0\0\0\0\x03\0>\0\x01\0\0\0\x10\x11\xff\xfe\n"
                                 "\x80\x81\0\0",
                                 28));
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {binary.string()};
    Messages().Clear();
    form->RunMenuHandler("OpenNetlistProject1Click");
  }
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "The file " + binary.string() + " is not a text file.");
  EXPECT_EQ(workspace().GetProjectCount(), before);
  EXPECT_EQ(ReadWhole(binary).size(), 28u);

  for (const char* text : {"", "\n\n  \n"}) {
    SCOPED_TRACE(text);
    const std::string said = OpenAndRun("empty.cir", text);
    EXPECT_NE(said.find("the deck holds no circuit"), std::string::npos) << said;
    EXPECT_EQ(said.rfind("msg: The simulation failed:\nERROR: the deck holds no circuit", 0), 0u)
        << said;
    EXPECT_EQ(said.find("msg:", 1), std::string::npos) << said;
    EXPECT_EQ(simIF->FindSimulationResult(0), nullptr);
  }
  // A deck of its title alone, with or without its end line.
  for (const char* text : {"just a title\n", "just a title\r\n.end\r\n"}) {
    SCOPED_TRACE(text);
    const std::string said = OpenAndRun("title.cir", text);
    EXPECT_NE(said.find("the deck holds no circuit"), std::string::npos) << said;
    EXPECT_EQ(Kept(doc->GetText()), Kept(text));
  }
}

// A deck edited in its window and run again gives the new figures in the same project.
TEST_F(OutsideDeckRun, AnEditedDeckRunsAgainWithItsNewFigures) {
  std::string said = OpenAndRun("divider.cir", kDivider);
  ASSERT_NEAR(Last(0, "v(2)"), 6.0, 1e-6) << said;
  doc->SetText("divider\nV1 1 0 DC 9\nR1 1 2 1k\nR2 2 0 1k\n.op\n.end\n");
  said = Run();
  EXPECT_NEAR(Last(0, "v(2)"), 4.5, 1e-6) << said;
}

// ".print ac vdb(2)" and the other views of a complex output in ".print" and ".plot" lines give
// their table column or graph plot the view's figures.
TEST_F(OutsideDeckRun, AViewOfAnAcOutputInAPrintLineHasItsFigures) {
  const std::string said =
      OpenAndRun("lowpass.cir",
                 "lowpass\nV1 1 0 DC 0 AC 1\nR1 1 2 1k\nC1 2 0 1u\n.ac dec 10 10 10k\n"
                 ".print ac vdb(2) vm(2) db(v(2)) vp(2) ir(v1)\n.plot ac vdb(2)\n.end\n");
  zantrax::CGraphDoc* table = nullptr;
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_analysisKind == 2) {
      if (g->m_graphType == zantrax::CGraphDoc::kTable) table = g->AsGraphDoc();
      if (g->m_graphType == zantrax::CGraphDoc::kCartesian) graph = g->AsGraphDoc();
    }
  ASSERT_TRUE(table && graph) << said;
  zantrax::TQVSignal* f = table->GetIndexSignal();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->GetLength(), 31);
  const double corner = 1 / (2 * M_PI * 1e-3);
  // Each view against x = f / corner: v(2) = 1 / (1 + jx), i(v1) = -jx / (1k (1 + jx)).
  const auto decibels = [](double x) { return -10 * std::log10(1 + x * x); };
  const struct {
    const char* name;
    double (*expected)(double);
  } kViews[] = {
      {"vdb(2)", [](double x) { return -10 * std::log10(1 + x * x); }},
      {"db(v(2))", [](double x) { return -10 * std::log10(1 + x * x); }},
      {"vm(2)", [](double x) { return 1 / std::sqrt(1 + x * x); }},
      {"vp(2)", [](double x) { return -std::atan(x); }},
      {"ir(v1)", [](double x) { return -x * x / (1 + x * x) / 1e3; }},
  };
  for (const auto& view : kViews) {
    SCOPED_TRACE(view.name);
    zantrax::TQVSignal* column = table->FindSignal(view.name, 0);
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->GetLength(), 31);
    for (int i = 0; i < column->GetLength(); ++i)
      EXPECT_NEAR(column->GetReal(i), view.expected(f->GetReal(i) / corner), 1e-6) << f->GetReal(i);
  }
  zantrax::TQVSignal* plot = graph->FindSignal("vdb(2)", 0);
  ASSERT_NE(plot, nullptr);
  zantrax::CChartSeries* series = plot->GetSeries();
  ASSERT_NE(series, nullptr) << "drawn";
  ASSERT_EQ(series->Count(), 31);
  for (int i = 0; i < 31; ++i)
    EXPECT_NEAR(series->YValue(i), decibels(f->GetReal(i) / corner), 1e-6) << f->GetReal(i);
}

// ".print dc" and ".plot dc" lines give the sweep its table and its drawn graph, and ".print op"
// its table (none opened: the views were opened only for a result that already held a vector
// at the run's start, which a netlist's DC sweep and operating point do not).
TEST_F(OutsideDeckRun, PrintAndPlotLinesOfASweepAndAnOperatingPointOpenTheirViews) {
  const auto views = [this](int kind) {
    std::pair<zantrax::CGraphDoc*, zantrax::CGraphDoc*> found{nullptr, nullptr};
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->m_analysisKind == kind) {
        if (g->m_graphType == zantrax::CGraphDoc::kTable) found.first = g->AsGraphDoc();
        if (g->m_graphType == zantrax::CGraphDoc::kCartesian) found.second = g->AsGraphDoc();
      }
    return found;
  };
  std::string said = OpenAndRun("sweep.cir",
                                "divider\nV1 1 0 DC 9\nR1 1 2 1k\nR2 2 0 1k\n.dc V1 0 9 3\n"
                                ".print dc v(2)\n.plot dc v(1) v(2)\n.end\n");
  auto [table, graph] = views(1);
  ASSERT_TRUE(table && graph) << said;
  ASSERT_NE(table->FindSignal("v(2)", 0), nullptr);
  EXPECT_EQ(table->FindSignal("v(2)", 0)->GetLength(), 4);
  for (const char* name : {"v(1)", "v(2)"}) {
    SCOPED_TRACE(name);
    zantrax::TQVSignal* plot = graph->FindSignal(name, 0);
    ASSERT_NE(plot, nullptr);
    zantrax::CChartSeries* series = plot->GetSeries();
    ASSERT_NE(series, nullptr) << "drawn";
    ASSERT_EQ(series->Count(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(series->XValue(i), 3.0 * i, 1e-9);
      EXPECT_NEAR(series->YValue(i), name[2] == '1' ? 3.0 * i : 1.5 * i, 1e-6);
    }
  }

  said = OpenAndRun("op.cir", std::string(kDivider) + ".print op v(2)\n");
  zantrax::CGraphDoc* opTable = views(0).first;
  ASSERT_NE(opTable, nullptr) << said;
  zantrax::TQVSignal* v2 = opTable->FindSignal("v(2)", 0);
  ASSERT_NE(v2, nullptr);
  ASSERT_EQ(v2->GetLength(), 1);
  EXPECT_NEAR(v2->GetReal(0), 6.0, 1e-6);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// An RC low-pass's AC graph: a "gain" plot typed in the signal plot form as the user types it
// reads the decibels of v(out); a Shift click on its curve opens the form again with its text.
TEST_F(OutsideDeckRun, AGainPlotTypedInTheSignalPlotFormReadsItsDecibels) {
  const std::string said = OpenAndRun(
      "lowpass.cir",
      "lowpass\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nC1 out 0 1u\n.ac dec 10 1 10k\n"
      ".plot ac v(out)\n.end\n");
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_analysisKind == 2 &&
        g->m_graphType == zantrax::CGraphDoc::kCartesian)
      graph = g->AsGraphDoc();
  ASSERT_NE(graph, nullptr) << said;
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(4, 4));
  QApplication::processEvents();

  std::vector<std::string> sources;
  std::string typed;
  platform::testing::WhenShown([&](QDialog& d) {
    auto& f = dynamic_cast<zantrax::TFormEditSignalPlot&>(d);
    for (int i = 0; i < f.ListBoxSignalSources->count(); ++i)
      sources.push_back(f.ListBoxSignalSources->item(i)->text().toStdString());
    QTest::keyClicks(f.EditPlotName, "gain");
    QTest::keyClicks(f.MemoPlotExpression, "db(");
    const auto found = f.ListBoxSignalSources->findItems("v(out)", Qt::MatchExactly);
    if (!found.isEmpty()) {
      const QPoint at = f.ListBoxSignalSources->visualItemRect(found.front()).center();
      // A double click begins with a click, which selects the row.
      QTest::mouseClick(f.ListBoxSignalSources->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(f.ListBoxSignalSources->viewport(), Qt::LeftButton, {}, at);
    }
    QTest::keyClicks(f.MemoPlotExpression, ")");
    typed = f.MemoPlotExpression->toPlainText().toStdString();
    QTest::mouseClick(f.LMDButtonOK, Qt::LeftButton);
    if (f.isVisible()) f.reject();
  });
  const zantrax::CString added = graph->NewExpressionPlot();
  ASSERT_EQ(added, "gain") << typed << ::testing::PrintToString(sources) << Said();
  zantrax::TQVSignal* gain = graph->FindSignal("gain", 0);
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->text, "db(v(out))");
  zantrax::TQVSignal* f = gain->GetIndexSignal();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(gain->GetLength(), f->GetLength());
  int at1k = -1;
  for (int i = 0; i < f->GetLength(); ++i)
    if (std::abs(f->GetReal(i) - 1000) < 1e-6) at1k = i;
  ASSERT_GE(at1k, 0);
  EXPECT_NEAR(gain->GetReal(at1k), -16.07, 0.01);
  ASSERT_NE(gain->GetSeries(), nullptr) << "drawn";

  // The plots editor's source list in "Db/Ph (Deg)".
  zantrax::testing::RecordingEditors editors;
  editors.plotsEditorOpen = true;
  zantrax::GraphsContext::Get().editors = &editors;
  graph->FillSourceSignals(true);
  zantrax::GraphsContext::Get().editors = nullptr;
  const auto listed = [&](const char* name) {
    return std::find(editors.sourceSignals.begin(), editors.sourceSignals.end(), zantrax::CString(name)) !=
           editors.sourceSignals.end();
  };
  EXPECT_TRUE(listed("VDB(out)") && listed("VP_DEG(out)"))
      << ::testing::PrintToString(editors.sourceSignals);

  std::string shown;
  platform::testing::WhenShown([&](QDialog& d) {
    auto& form = dynamic_cast<zantrax::TFormEditSignalPlot&>(d);
    shown = form.MemoPlotExpression->toPlainText().toStdString();
    QTest::mouseClick(form.LMDButton2, Qt::LeftButton);
  });
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(gain->GetSeries());
  ASSERT_NE(series, nullptr);
  window->ChartCartesianClickSeries(*series, at1k, false, false, true);
  EXPECT_EQ(shown, "db(v(out))");
  EXPECT_NEAR(gain->GetReal(at1k), -16.07, 0.01) << "cancelled: unchanged";
}

}  // namespace
}  // namespace zxtest
