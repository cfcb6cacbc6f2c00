// The project's instruments through the program's runs of an RC circuit (1 kOhm, 1 uF, a pulse
// source) on the engine library: the passes of a transient in their order, an operating point
// and a pause; the netlist's source conflicts and source lines; and the sample period the
// sources give.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RCRunSupport.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using zantrax::CSimulationResult;
using zantrax::CString;
using zantrax::InstrumentKind;

// Logs each run call it gets; the test decides what it answers.
class Recording final : public zantrax::TInstrument {
 public:
  explicit Recording(InstrumentKind kind = InstrumentKind::Recorder) : TInstrument(kind) {}
  bool TakesTransientResults() override { return transient; }
  void ResetForNewRun() override { log.push_back("ResetForNewRun"); }
  void ResetAtRunStart() override {
    TInstrument::ResetAtRunStart();
    log.push_back(m_runResults ? "ResetAtRunStart with results" : "ResetAtRunStart");
  }
  void CheckSignals(CSimulationResult*) override { log.push_back("CheckSignals"); }
  void TakeValues(CSimulationResult*) override {
    log.push_back("TakeValues");
    if (onTake) onTake();
  }
  void ComputeAndShow() override { log.push_back("ComputeAndShow"); }
  void EndRun() override {
    TInstrument::EndRun();
    log.push_back("EndRun");
  }
  void OnPause() override { log.push_back("OnPause"); }
  bool CheckSourceConflict() override {
    log.push_back("CheckSourceConflict");
    return conflict;
  }
  void FrameToModel() override { log.push_back("FrameToModel"); }
  CString EmitSources() override {
    log.push_back("EmitSources");
    return sources;
  }
  double GetSourceFrequency() override { return frequency; }

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(log.begin(), log.end(), call));
  }
  // The calls before the first of `call`.
  std::vector<std::string> Before(const std::string& call) const {
    return {log.begin(), std::find(log.begin(), log.end(), call)};
  }

  bool transient = true, conflict = false;
  CString sources;
  double frequency = 0.0;
  std::vector<std::string> log;
  std::function<void()> onTake;
};

class InstrumentRuns : public RCTransientRuns {
 protected:
  void SetUp() override {
    RCTransientRuns::SetUp();
    if (HasFatalFailure()) return;
    tran->SetParamByKeyword("tstop", "5m");
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(false);
    // Go runs the enabled analyses to their end, not a free run.
    form->app().m_freeRunInterface = false;
  }
  // A new instrument of the project, named and listed as the project lists its own.
  Recording* Add(InstrumentKind kind = InstrumentKind::Recorder) {
    auto* i = new Recording(kind);
    i->SetParent(project);
    i->AssignUniqueRefName(*project, "");
    project->AddInstrument(i);
    return i;
  }
  void Go() {
    QTimer watch;
    watch.setSingleShot(true);
    watch.setInterval(20000);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      ADD_FAILURE() << "the run did not end";
      form->ResetClick();
    });
    watch.start();
    QTest::mouseClick(form->Go, Qt::LeftButton);
    QApplication::processEvents();
  }
};

TEST_F(InstrumentRuns, ATransientsPassesReachEachInstrumentInTheirOrder) {
  Recording* a = Add();
  a->m_showDuringRun = true;
  Recording* b = Add();
  Recording* c = Add();
  c->transient = false;
  // A tick of the main window's display timer after the fifth block, the run in a state that
  // ticks (as a Go, Step or Walk of the circuit is).
  int takes = 0;
  a->onTake = [&] {
    if (++takes != 5) return;
    const std::uint8_t mode = project->m_controlMode;
    project->m_controlMode = 4;
    form->TimerDisplayResults();
    project->m_controlMode = mode;
  };
  Go();
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;

  // The start: the new run, the netlist's questions, then the transient's start for those
  // that take its values.
  const std::vector<std::string> netlist = {"ResetForNewRun", "CheckSourceConflict", "FrameToModel",
                                            "EmitSources"};
  std::vector<std::string> started = netlist;
  started.insert(started.end(), {"ResetAtRunStart with results", "ResetForNewRun"});
  EXPECT_EQ(a->Before("CheckSignals"), started);
  EXPECT_EQ(b->Before("CheckSignals"), started);
  EXPECT_EQ(c->Before("CheckSignals"), netlist);
  for (Recording* i : {a, b, c}) EXPECT_EQ(i->Count("CheckSignals"), 1);

  // Every block: the values for A and B (and the final take at the end), never for C.
  const int blocks = a->Count("TakeValues") - 1;
  EXPECT_GT(blocks, 10);
  EXPECT_EQ(b->Count("TakeValues"), blocks + 1);
  EXPECT_EQ(c->Count("TakeValues"), 0);
  // A shows every block; B and C after the first block, at the tick and once at the end.
  EXPECT_EQ(a->Count("ComputeAndShow"), blocks);
  const std::vector<std::string> firstBlock = {"CheckSignals", "TakeValues", "ComputeAndShow"};
  auto after = [](const Recording& i, const std::string& call) {
    const auto at = std::find(i.log.begin(), i.log.end(), call);
    return std::vector<std::string>(at, i.log.end());
  };
  std::vector<std::string> b5 = after(*b, "CheckSignals");
  ASSERT_GE(b5.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(b5.begin(), b5.begin() + 3), firstBlock);
  EXPECT_EQ(b->Count("ComputeAndShow"), 3);
  EXPECT_EQ(c->Count("ComputeAndShow"), 3);
  // The end: the final values, the final show, then EndRun.
  const std::vector<std::string> ending = {"TakeValues", "ComputeAndShow", "EndRun"};
  ASSERT_GE(b->log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(b->log.end() - 3, b->log.end()), ending);
  EXPECT_EQ(a->log.back(), "EndRun");
  EXPECT_EQ(a->Count("EndRun"), 1);
  EXPECT_EQ(c->Count("EndRun"), 0);
  EXPECT_EQ(c->log.back(), "ComputeAndShow");
  EXPECT_EQ(a->m_runResults, nullptr);
  EXPECT_EQ(b->m_runResults, nullptr);
}

TEST_F(InstrumentRuns, AnOperatingPointGivesValuesToEveryInstrumentAndAPauseReachesThemAll) {
  Recording* a = Add();
  a->m_showDuringRun = true;
  Recording* b = Add();
  Recording* c = Add();
  c->transient = false;
  simIF->SetTranEnabled(false);
  simIF->SetOpEnabled(true);
  form->RunBatchClick();
  for (Recording* i : {a, b, c}) {
    EXPECT_GE(i->Count("TakeValues"), 1);
    EXPECT_EQ(i->Count("ResetAtRunStart with results"), 0) << "no transient began";
  }

  // A transient paused once it has passed 1 ms.
  simIF->SetOpEnabled(false);
  simIF->SetTranEnabled(true);
  for (Recording* i : {a, b, c}) i->log.clear();
  bool paused = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (paused || form->app().LiveSimulationTime() < 1e-3 || !form->Pause->isEnabled()) return;
    paused = true;
    QTest::mouseClick(form->Pause, Qt::LeftButton);
  });
  poll.start();
  Go();
  poll.stop();
  ASSERT_TRUE(paused);
  for (Recording* i : {a, b, c}) EXPECT_EQ(i->Count("OnPause"), 1);
  form->ResetClick();
  QApplication::processEvents();
}

// ---- The netlist.

class InstrumentDecks : public InstrumentRuns {
 protected:
  void SetUp() override {
    InstrumentRuns::SetUp();
    if (HasFatalFailure()) return;
    simIF->SetEngine(&decks);
  }
  DeckWatch decks;
};

TEST_F(InstrumentDecks, AReportedConflictAsksAndYesRunsNothing) {
  Recording* i = Add();
  i->conflict = true;
  i->sources = "Vgen gen 0 DC 1\r\n";
  platform::testing::Messages().Script({platform::Answer::Yes});
  form->RunBatchClick();
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  const platform::Message& asked = platform::testing::Messages().messages[0];
  EXPECT_EQ(asked.text,
            "Problems with instruments were reported.  Do you wish to abort the simulation");
  EXPECT_EQ(asked.caption, "Warning");
  EXPECT_TRUE(decks.decks.empty());
}

TEST_F(InstrumentDecks, NoRunsTheDeckWithTheInstrumentsSourcesButNeverAPlottersOnes) {
  Recording* i = Add();
  i->conflict = true;
  i->sources = "Vgen gen 0 DC 1\r\n";
  Recording* plotter = Add(InstrumentKind::FreqSweep);
  plotter->sources = "Vsweep sweep 0 AC 1\r\n";
  platform::testing::Messages().Script({platform::Answer::No});
  form->RunBatchClick();
  ASSERT_EQ(decks.decks.size(), 1u);
  const std::string& deck = decks.decks[0];
  EXPECT_NE(deck.find("Vgen gen 0 DC 1"), std::string::npos) << deck;
  EXPECT_EQ(deck.find("Vsweep"), std::string::npos) << deck;
  // Its sources are written once it has taken its frame's settings.
  const std::vector<std::string> before = i->Before("EmitSources");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.back(), "FrameToModel");
  EXPECT_EQ(plotter->Count("EmitSources"), 0);
  EXPECT_EQ(plotter->Count("FrameToModel"), 0);
}

// ---- The sample period.

TEST_F(InstrumentRuns, TheHighestSourceGivesTheSamplePeriodToTheInstrumentsThatFollowIt) {
  factory->onCreate = nullptr;
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  ASSERT_NE(doc, nullptr);
  auto& control = *dynamic_cast<platform::automation::ScriptedControl*>(doc->Ctl()->control());
  control.Answer(Id("GetMaxFrequency"), platform::automation::Variant(1000.0));
  project->m_showVoltage = true;
  project->RebuildAllMeters();
  ASSERT_GT(doc->m_voltmeters.Count(), 0);
  Recording* following = Add();
  Recording* source = Add();
  source->frequency = 1e4;
  Recording* own = Add();
  own->m_isAutoPeriod = false;
  own->SetSamplePeriod(0.002);

  simIF->RunSetup().UpdateSamplePeriod();
  EXPECT_DOUBLE_EQ(project->m_samplePeriod, 3e-4);
  EXPECT_DOUBLE_EQ(following->m_samplePeriod, 3e-4);
  EXPECT_DOUBLE_EQ(source->m_samplePeriod, 3e-4);
  EXPECT_EQ(own->m_samplePeriod, 0.002);
  for (zantrax::ProjectInstrument* m : doc->m_voltmeters)
    EXPECT_DOUBLE_EQ(m->m_samplePeriod, 3e-4) << m->m_refName;

  control.Answer(Id("GetMaxFrequency"), platform::automation::Variant(0.0));
  source->frequency = 0;
  simIF->RunSetup().UpdateSamplePeriod();
  EXPECT_EQ(following->m_samplePeriod, 0.001);
  EXPECT_EQ(own->m_samplePeriod, 0.002);
  doc->ReleaseMeters();
}

}  // namespace
}  // namespace zxtest
