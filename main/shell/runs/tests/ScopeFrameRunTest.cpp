// The oscilloscope frame on the program's main path: the program as it starts, a 1 kHz sine of
// 1 V on node "in" opened through the real control, the scope added from "Add Meter", input 1 on
// "in" chosen in its frame, and Go on ngspice through the engine library. The frame's own
// acquisition draws the triggered sine and brings the time base to one period.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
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

}  // namespace
}  // namespace zxtest
