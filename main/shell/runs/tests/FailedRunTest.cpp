// Runs that fail, as a user meets them in the program started as it starts for them, on
// ngspice: the run state does not read "Idle" as after a good run, the Log Window comes forward,
// and one message in the program's words gives the engine's reason; a batch in which several
// runs fail says so in one message at its end.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QElapsedTimer>
#include <QLabel>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"
#include "platform/Text.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/projects/Windows.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

constexpr const char* kFailureCaption = "Simulation Error";
using zantrax::kConvergenceAlert;

// What the program said and logged, for a failure's explanation.
std::string Said(zantrax::CCircuitProject* project) {
  std::string said;
  for (const platform::Message& m : Messages().messages)
    said += "msg [" + m.caption + "]: " + m.text + "\n";
  if (project && project->m_logDoc && project->m_logDoc->GetTextForm())
    for (const std::string& line : project->m_logDoc->GetTextForm()->Editor().Lines())
      said += "log: " + line + "\n";
  return said;
}

// The messages of a failed run's report.
std::vector<platform::Message> Failures() {
  std::vector<platform::Message> found;
  for (const platform::Message& m : Messages().messages)
    if (m.caption == kFailureCaption) found.push_back(m);
  return found;
}

// The form the project's tabbed window shows, and the project's log window.
zantrax::CWindow* Shown(zantrax::CCircuitProject& project) {
  auto* tabs = zantrax::AsTabbedWindow(project.GetProjectForm());
  return tabs ? tabs->CurrentForm() : nullptr;
}
zantrax::CWindow* LogForm(zantrax::CCircuitProject& project) {
  return project.m_logDoc ? project.m_logDoc->GetForm() : nullptr;
}

class FailedDeckRun : public RealProgram {
 protected:
  // The deck written to a file, opened into a new netlist project with "Open Netlist into new
  // Project..." and run with Run; the messages are those of the run alone.
  void OpenAndRun(const std::string& deck) {
    const fs::path file = TestDir() / "failed_run.cir";
    std::ofstream(file, std::ios::binary) << deck;
    {
      ScriptedDialogs dialogs;
      dialogs.answers = {file.string()};
      form->RunMenuHandler("OpenNetlistProject1Click");
    }
    project = workspace().GetActiveProject();
    ASSERT_NE(project, nullptr);
    Run();
  }
  void Run() {
    Messages().Clear();
    form->RunMenuHandler("RunLiveClick");
    QElapsedTimer running;
    running.start();
    while (form->LMDProgress->text() != "Idle" && form->LMDProgress->text() != "Run failed" &&
           running.elapsed() < 20000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  zantrax::CCircuitProject* project = nullptr;
};

struct FailingDeck {
  const char* what;
  const char* deck;
  const char* reason;  // in the message, in any case
  bool convergence;    // ngspice's convergence trouble: the message gives the convergence hints
};

TEST_F(FailedDeckRun, AFailedRunSaysWhyBringsTheLogForwardAndDoesNotReadIdle) {
  const FailingDeck cases[] = {
      {"a part whose model is missing",
       "missing model\nV1 1 0 DC 1\nR1 1 2 1k\nD1 2 0 DNOPE\n.op\n.end\n",
       "could not find a valid modelname", false},
      {"a value ngspice cannot read",
       "bad value\nV1 1 0 DC 1\nR1 1 2 {1k+}\nR2 2 0 1k\n.op\n.end\n", "1k+", false},
      {"two sources in parallel", "two sources\nV1 1 0 DC 1\nV2 1 0 DC 2\nR1 1 0 1k\n.op\n.end\n",
       "timestep too small", true},
      {"a transient that cannot step",
       "switched inductor\nI1 0 1 PULSE(0 1 0 1p 1p 1u 2u)\nL1 1 0 1m\nS1 1 0 1 0 SW\n"
       ".model SW SW(VT=0.5 VH=0.4 RON=1m ROFF=1e12)\n.tran 1n 5u\n.end\n",
       "timestep too small", true},
  };
  for (const FailingDeck& c : cases) {
    SCOPED_TRACE(c.what);
    OpenAndRun(c.deck);
    if (HasFatalFailure()) return;
    const std::vector<platform::Message> failures = Failures();
    ASSERT_EQ(failures.size(), 1u) << Said(project);
    EXPECT_NE(platform::AsciiLower(failures[0].text).find(c.reason), std::string::npos)
        << failures[0].text;
    EXPECT_NE(failures[0].text.find("The Log Window lists all of the simulator's messages."),
              std::string::npos)
        << failures[0].text;
    EXPECT_EQ(failures[0].icon, platform::Icon::Error);
    // The engine's convergence trouble is told in the failure's one message, not in a box
    // of its own.
    EXPECT_EQ(Messages().messages.size(), 1u) << Said(project);
    EXPECT_EQ(failures[0].text.find(kConvergenceAlert) != std::string::npos, c.convergence)
        << failures[0].text;
    EXPECT_EQ(form->LMDProgress->text().toStdString(), "Run failed");
    ASSERT_NE(LogForm(*project), nullptr);
    EXPECT_EQ(Shown(*project), LogForm(*project)) << "the Log Window is not brought forward";
  }
  // The next good run is idle at its end and says nothing.
  OpenAndRun("divider\nV1 1 0 DC 9\nR1 1 2 1k\nR2 2 0 2k\n.op\n.end\n");
  EXPECT_TRUE(Messages().messages.empty()) << Said(project);
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");
}

// The Log Window holds the messages of the latest run alone: a second run of the same failing
// deck names its bad line once, not once a run.
TEST_F(FailedDeckRun, TheLogWindowHoldsTheLatestRunAlone) {
  OpenAndRun("missing model\nV1 1 0 DC 1\nR1 1 2 1k\nD1 2 0 DNOPE\n.op\n.end\n");
  if (HasFatalFailure()) return;
  Run();
  ASSERT_NE(project->m_logDoc, nullptr);
  ASSERT_NE(project->m_logDoc->GetTextForm(), nullptr);
  int named = 0;
  std::vector<std::string> said;
  for (const std::string& line : project->m_logDoc->GetTextForm()->Editor().Lines())
    if (!platform::Trim(line).empty()) said.push_back(line);
  for (const std::string& line : said)
    named += line.find("could not find a valid modelname") != std::string::npos;
  EXPECT_EQ(named, 1) << Said(project);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(), "New Simulation") << Said(project);
}

class FailedBatch : public StarterProgram {
 protected:
  void SetUp() override { StartActive(false); }
};

// Two sources in parallel, drawn from the starter parts: Run Test Batch with the operating
// point and the transient enabled fails twice and tells both in one message at its end.
TEST_F(FailedBatch, ABatchInWhichEveryRunFailsSaysSoOnceAtItsEnd) {
  if (HasFatalFailure()) return;
  const std::string v1 = PlaceNext("Voltage_Source"), v2 = PlaceNext("Voltage_Source"),
                    r = PlaceNext("Resistor_generic"), g = PlaceNext("Ground");
  ASSERT_FALSE(v1.empty() || v2.empty() || r.empty() || g.empty());
  const std::string text = Wired(Text(), {{"in", {v1 + ":+", v2 + ":+", r + ":1"}},
                                          {"0", {v1 + ":-", v2 + ":-", r + ":2", g + ":g"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetOpEnabled(true);
  simIF->SetTranEnabled(true);
  Messages().Clear();
  RunTestBatch();
  QApplication::processEvents();
  const std::vector<platform::Message> failures = Failures();
  ASSERT_EQ(failures.size(), 1u) << Said(project);
  EXPECT_NE(failures[0].text.find("2 simulation runs failed:"), std::string::npos)
      << failures[0].text;
  EXPECT_NE(failures[0].text.find("\nOperating Point: "), std::string::npos) << failures[0].text;
  EXPECT_NE(failures[0].text.find("\nTransient: "), std::string::npos) << failures[0].text;
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Run failed");
  ASSERT_NE(LogForm(*project), nullptr);
  EXPECT_EQ(Shown(*project), LogForm(*project));
}

// A function generator across the schematic's source: the run first says so and asks whether
// to abort; after No the engine cannot make the run, and one "Simulation Error" box gives its
// reason with the convergence hints, no other box.
class FailedDrawnRun : public NewcomerWalk {
 protected:
  void SetUp() override {
    NewcomerWalk::SetUp();
    // The pointer may still stand where an earlier test left it, on the first place: moved
    // away, its move onto that place is seen.
    if (!HasFatalFailure()) QTest::mouseMove(Port(), QPoint(1, 1));
  }
  void TearDown() override {
    if (form) form->ResetClick();
    NewcomerWalk::TearDown();
  }
};

TEST_F(FailedDrawnRun, AGeneratorAcrossASourceWarnsAsksAndThenFailsInOneMessage) {
  if (HasFatalFailure()) return;
  const std::string v = PlaceNext("Voltage_Source"), r = PlaceNext("Resistor_generic"),
                    g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || r.empty() || g.empty());
  const std::string text =
      Wired(Text(), {{"in", {v + ":+", r + ":1"}}, {"0", {v + ":-", r + ":2", g + ":g"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  const int before = project->m_instruments.Count();
  for (QAction* a : form->InstrumentHolder->PopupMenuAddInstruments->actions())
    if (a->text() == "Function Generator") a->trigger();
  QApplication::processEvents();
  ASSERT_EQ(project->m_instruments.Count(), before + 1);
  auto* generator =
      dynamic_cast<zantrax::TFuncGeneratorInstrument*>(project->m_instruments.Get(before));
  ASSERT_NE(generator, nullptr);
  // Across the source's pins, by the nodes the deck gives them.
  std::string plus, minus;
  {
    std::istringstream lines(Body());
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string name;
      words >> name;
      if (platform::IEquals(name, v)) words >> plus >> minus;
    }
  }
  ASSERT_FALSE(plus.empty() || minus.empty()) << Body();
  generator->SetPosNode(plus);
  generator->SetNegNode(minus);
  Messages().Clear();
  // The warning's OK, then No: the run is not aborted.
  Messages().Script({platform::Answer::Ok, platform::Answer::No});
  ClickGo();
  QElapsedTimer running;
  running.start();
  while (form->LMDProgress->text() != "Idle" && form->LMDProgress->text() != "Run failed" &&
         running.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  const std::vector<platform::Message>& said = Messages().messages;
  ASSERT_EQ(said.size(), 3u) << Said(project);
  EXPECT_EQ(said[0].caption, "Warning");
  EXPECT_EQ(said[0].text, "Function Generator across nodes '" + plus + "' and '" + minus +
                              "', as well as schematic source '" + v + "'.");
  EXPECT_EQ(said[1].text,
            "Problems with instruments were reported.  Do you wish to abort the simulation");
  EXPECT_EQ(said[2].caption, kFailureCaption);
  EXPECT_NE(platform::AsciiLower(said[2].text).find("timestep too small"), std::string::npos)
      << said[2].text;
  EXPECT_NE(said[2].text.find(kConvergenceAlert), std::string::npos) << said[2].text;
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Run failed");
}

}  // namespace
}  // namespace zxtest
