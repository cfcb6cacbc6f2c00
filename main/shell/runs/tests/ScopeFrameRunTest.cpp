// The oscilloscope frame on the program's main path: the program as it starts, a 1 kHz sine of
// 1 V on node "in" opened through the real control, the scope added from "Add Meter", input 1 on
// "in" chosen in its frame, and Go on ngspice through the engine library. The frame's own
// acquisition draws the triggered sine and brings the time base to one period.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "platform/Help.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/SmScope.h"
#include "zantrax/instruments/SmallScope.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;
using zantrax::TFrameSmScope;
using zantrax::TSmallScopeInstrument;

class ScopeFrameRun : public RealProgram {
 protected:
  // V1 = 1 V sin(2π 1 kHz t) from "in" to ground across R1, its transient to 10 ms with a
  // ceiling of 1 us and nothing else enabled.
  CCircuitProject* OpenSine() {
    const fs::path dir = TestDir() / "scope_frame_run";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "sine.ckt";
    std::ofstream(file, std::ios::binary)
        << DrawnCircuit({{"GND", "GND1", "", {"0"}},
                         {"VSIN", "V1", "1", {"in", "0"}, "1k"},
                         {"R", "R1", "1k", {"in", "0"}}});
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    auto* simIF = project ? dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF()) : nullptr;
    if (!simIF) return nullptr;
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(false);
    simIF->SetDCEnabled(false);
    simIF->SetTranEnabled(true);
    if (simIF->GetAnalysis(3)->ReadControlLine("1u 10m 0 1u") != 1) return nullptr;
    app().m_freeRunInterface = false;
    form->InputVFrameStep->setText("1u");
    form->InputVFrameStepEnterClick();
    Messages().Clear();
    return project;
  }
  // An oscilloscope added from the instrument panel's "Add Meter", input 1 chosen as "in" in
  // its frame.
  void AddScopeOnIn(CCircuitProject& project, TSmallScopeInstrument*& scope,
                    TFrameSmScope*& frame) {
    form->SetInstrumentPanelVisible(true);
    const int before = project.m_instruments.Count();
    for (QAction* a : form->InstrumentHolder->PopupMenuAddInstruments->actions())
      if (a->text() == "Oscilloscope") a->trigger();
    QApplication::processEvents();
    ASSERT_EQ(project.m_instruments.Count(), before + 1);
    scope = dynamic_cast<TSmallScopeInstrument*>(project.m_instruments.Get(before));
    ASSERT_NE(scope, nullptr);
    frame = dynamic_cast<TFrameSmScope*>(scope->Frame());
    ASSERT_NE(frame, nullptr) << "the holder makes the scope's frame";
    const int in = frame->LMDCmbBxSource->findText("in");
    ASSERT_GE(in, 0);
    frame->LMDCmbBxSource->setCurrentIndex(in);
    Q_EMIT frame->LMDCmbBxSource->activated(in);
    ASSERT_EQ(scope->posNode1, "in");
  }
  static std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    return all;
  }
};

TEST_F(ScopeFrameRun, GoDrawsTheTriggeredSineInTheFrameAddedFromAddMeter) {
  CCircuitProject* project = OpenSine();
  ASSERT_NE(project, nullptr) << Said();
  TSmallScopeInstrument* scope = nullptr;
  TFrameSmScope* frame = nullptr;
  AddScopeOnIn(*project, scope, frame);
  if (HasFatalFailure()) return;
  // DC input, so that the trace is the node's voltage itself.
  scope->UseTrace1DC = true;
  frame->LoadFromModel();
  ASSERT_EQ(scope->m_triggerMode, zantrax::ScopeTriggerMode::RisingEdge);
  ASSERT_TRUE(scope->HAutoMode);

  ClickGo();
  QApplication::processEvents();
  EXPECT_EQ(Said(), "");

  EXPECT_NEAR(scope->TimeBaseDiv, 1e-4, 0.02 * 1e-4);
  EXPECT_NEAR(frame->EditTimeBase->m_value, scope->TimeBaseDiv, 1e-9) << "the entry shows it";
  const auto* series = frame->Series1;
  ASSERT_GT(series->Count(), 20);
  // Each point's x counts from its sweep's start on the screen's time axis.
  const zantrax::SmScopeAcquisition& acq = *frame->Acquisition();
  const double axisMin = frame->ChartDSO->BottomAxis()->Minimum();
  for (int i = 0; i < series->Count(); ++i) {
    const double t = acq.m_resetTime + acq.m_sweepStart + series->XValue(i) - axisMin;
    ASSERT_NEAR(series->YValue(i), std::sin(2 * M_PI * 1000 * t), 0.01) << "point " << i;
  }

  // Copy To Graph: a new graph of the project holds trace 1 as it is drawn.
  const int graphs = project->m_graphDocs.Count();
  frame->PageControl1->setCurrentIndex(frame->PageControl1->count() - 1);
  frame->LMDSpeedButtonCopyGraph->click();
  QApplication::processEvents();
  ASSERT_EQ(project->m_graphDocs.Count(), graphs + 1);
  zantrax::CGraphDoc* graph = project->m_graphDocs.Get(graphs)->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  zantrax::TQVSignal* copied = graph->FindSignal("Trace 1", 0);
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->GetLength(), series->Count());
  for (int i = 0; i < series->Count(); ++i) ASSERT_EQ(copied->GetReal(i), series->YValue(i)) << i;
  // Its window's axes: the scope's time axis in fifths, the voltage axis automatic in tenths,
  // both labelled in the copy's format.
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  const zantrax::charts::CChart& copy = *window->m_chart;
  const double from = frame->ChartDSO->BottomAxis()->Minimum();
  const double to = frame->ChartDSO->BottomAxis()->Maximum();
  EXPECT_DOUBLE_EQ(copy.BottomAxis()->Minimum(), from);
  EXPECT_DOUBLE_EQ(copy.BottomAxis()->Maximum(), to);
  EXPECT_NEAR(copy.BottomAxis()->desiredIncrement, (to - from) / 5, 1e-15);
  EXPECT_TRUE(copy.LeftAxis()->automatic);
  EXPECT_NEAR(copy.LeftAxis()->desiredIncrement,
              (copy.LeftAxis()->Maximum() - copy.LeftAxis()->Minimum()) / 10, 1e-12);
  for (const zantrax::charts::CChartAxis* axis : {copy.LeftAxis(), copy.BottomAxis()})
    EXPECT_EQ(axis->valueFormat, "0.0000000e0");
  EXPECT_EQ(Said(), "");
}

// The program's default Go is the free run: the scope added from Add Meter draws the node's
// trace while it runs, and keeps it when the run is paused.
TEST_F(ScopeFrameRun, TheFreeRunningGoDrawsTheTraceInTheFrame) {
  CCircuitProject* project = OpenSine();
  ASSERT_NE(project, nullptr) << Said();
  app().m_freeRunInterface = true;
  TSmallScopeInstrument* scope = nullptr;
  TFrameSmScope* frame = nullptr;
  AddScopeOnIn(*project, scope, frame);
  if (HasFatalFailure()) return;

  int most = 0;
  QTimer poll;
  poll.setInterval(20);
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    most = std::max(most, frame->Series1->Count());
    if (clock.elapsed() > 3000 || most > 20) form->PauseClick();
  });
  poll.start();
  ClickGo();
  QTRY_VERIFY_WITH_TIMEOUT(most > 20 || clock.elapsed() > 4000, 6000);
  poll.stop();
  form->ResetClick();
  EXPECT_GT(most, 20) << "the scope drew no trace during the free run";
}

// The Vertical page's Auto with its source on a hidden trace says the simulation will pause, and
// the live run pauses there; Go goes on with the same run, and the scope's trace goes on with it.
TEST_F(ScopeFrameRun, AutoOnAHiddenSourcePausesTheLiveRunAndGoContinuesTheTrace) {
  CCircuitProject* project = OpenSine();
  ASSERT_NE(project, nullptr) << Said();
  app().m_freeRunInterface = true;
  TSmallScopeInstrument* scope = nullptr;
  TFrameSmScope* frame = nullptr;
  AddScopeOnIn(*project, scope, frame);
  if (HasFatalFailure()) return;
  scope->UseTrace1DC = true;
  frame->LoadFromModel();
  // Trace 2 hidden and chosen as the vertical source while nothing runs: the scope says so, and
  // there is nothing to pause.
  frame->PageControl1->setCurrentIndex(1);
  frame->LMDCheckBoxTrace2->setChecked(false);
  frame->LMDSpeedButtonVertAuto->click();
  frame->LMDRadioGroupAutoVert->button(1)->click();
  ASSERT_EQ(scope->AutoScaleVertSource, 1);
  EXPECT_NE(Said().find("trace 2 is inactive. This function can't work.  Simulation will pause."),
            std::string::npos)
      << Said();
  EXPECT_NE(project->GetRunState(), 1);
  Messages().Clear();
  frame->LMDSpeedButtonVertManual->click();
  ASSERT_FALSE(scope->VAutoMode);

  // Auto pressed once the live run has drawn part of the trace.
  bool pressed = false;
  double pressedAt = 0;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (pressed || frame->Series1->Count() < 20 || app().LiveSimulationTime() < 2e-3) return;
    pressed = true;
    pressedAt = app().LiveSimulationTime();
    frame->LMDSpeedButtonVertAuto->click();
  });
  poll.start();
  ClickGo();
  poll.stop();
  QApplication::processEvents();
  ASSERT_TRUE(pressed) << "the run never drew the trace";
  EXPECT_NE(Said().find("trace 2 is inactive. This function can't work.  Simulation will pause."),
            std::string::npos)
      << Said();
  EXPECT_EQ(project->GetRunState(), 1) << "the run goes on";
  EXPECT_TRUE(form->Go->isEnabled());
  EXPECT_FALSE(form->Pause->isEnabled());
  const double pausedAt = app().LiveSimulationTime();
  EXPECT_GE(pausedAt, pressedAt);
  EXPECT_LT(pausedAt, 9e-3) << "the run ended instead of pausing";
  const double scopeTime = scope->m_time;
  const double resetTime = frame->Acquisition()->m_resetTime;
  EXPECT_NEAR(scopeTime, pausedAt, 1e-4);
  Messages().Clear();

  // Go: the same run goes on, and the scope's samples with it, without a restart; paused
  // again once it is well past the first pause.
  ASSERT_TRUE(GoAndPauseFrom(pausedAt + 5e-3));
  EXPECT_GE(app().LiveSimulationTime(), pausedAt + 5e-3);
  EXPECT_GT(scope->m_time, scopeTime + 5e-3);
  EXPECT_EQ(frame->Acquisition()->m_resetTime, resetTime) << "the trace started again";
  ASSERT_GT(frame->Series1->Count(), 20);
  const zantrax::SmScopeAcquisition& acq = *frame->Acquisition();
  const double axisMin = frame->ChartDSO->BottomAxis()->Minimum();
  const int last = frame->Series1->Count() - 1;
  const double t = acq.m_resetTime + acq.m_sweepStart + frame->Series1->XValue(last) - axisMin;
  EXPECT_GT(t, pausedAt) << "the trace stopped at the pause";
  EXPECT_NEAR(frame->Series1->YValue(last), std::sin(2 * M_PI * 1000 * t), 0.01);
  form->ResetClick();
}

// F1 anywhere in the scope opens its topic of the program's help.
TEST_F(ScopeFrameRun, F1InTheScopeOpensItsHelpTopic) {
  CCircuitProject* project = OpenSine();
  ASSERT_NE(project, nullptr) << Said();
  TSmallScopeInstrument* scope = nullptr;
  TFrameSmScope* frame = nullptr;
  AddScopeOnIn(*project, scope, frame);
  if (HasFatalFailure()) return;
  platform::RecordingHelpSink help;
  platform::HelpSink* previous = platform::SetHelpSink(&help);
  QApplication::setActiveWindow(form.get());
  frame->LMDCmbBxSource->setFocus();
  QApplication::processEvents();
  QTest::keyClick(frame->LMDCmbBxSource, Qt::Key_F1);
  platform::SetHelpSink(previous);
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].kind, platform::HelpRequest::Kind::Context);
  EXPECT_EQ(help.requests[0].context, 604u);
  EXPECT_EQ(help.requests[0].helpFile, app().m_helpFile);
}

}  // namespace
}  // namespace zxtest
