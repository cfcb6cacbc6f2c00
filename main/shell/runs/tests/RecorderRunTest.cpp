// The transient signal recorder on the program's main path: the program as it starts with the
// real control library, the RC project (a 1 V step into 1 kOhm and 1 uF, to 3 ms) opened, a
// recorder added from "Add Meter" with its input 1 chosen on "out" against "0" in its frame, and
// Go clicked, run on ngspice through the engine library. Trace 1 holds one point per results
// block, ending at the charge of 3 RC; a run paused by Step and resumed (a live run, ended by
// Reset) keeps its points across the pause; a new run starts with empty traces.
#include <gtest/gtest.h>

#include <QTimer>
#include <cmath>

#include "MeterFramesSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/Smrecorderframe.h"
#include "zantrax/instruments/SmallRecorder.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "ProjectSimIfBinding.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TFrameSmRecorder;

// Counts the results blocks of each new run: an instrument shown after every block.
class BlockCounter final : public zantrax::TInstrument {
 public:
  BlockCounter() : TInstrument(zantrax::InstrumentKind::Recorder) { m_showDuringRun = true; }
  void TakeValues(zantrax::CSimulationResult*) override {}
  void ComputeAndShow() override { ++blocks; }
  void ResetForNewRun() override { blocks = 0; }
  int blocks = 0;
};

class RecorderRun : public MeterFramesProgram {
 protected:
  void SetUp() override {
    MeterFramesProgram::SetUp();
    if (HasFatalFailure()) return;
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetACEnabled(false);
    app().m_freeRunInterface = false;
    counter = new BlockCounter;
    counter->SetParent(project);
    counter->AssignUniqueRefName(*project, "blocks");
    project->AddInstrument(counter);
  }
  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    return all;
  }
  // Go clicked, the run's end awaited.
  void Go() {
    Messages().Clear();
    ClickGo();
    QApplication::processEvents();
  }

  BlockCounter* counter = nullptr;
};

TEST_F(RecorderRun, GoFillsTraceOneWithAPointPerBlockEndingAtTheCharge) {
  TFrameSmRecorder* frame = Add<TFrameSmRecorder>("Transient Signal Recorder");
  ASSERT_NE(frame, nullptr);
  zantrax::TSmallRecInstrument* rec = frame->GetInstrument();
  if (!frame->SpdBtnSetup->isChecked()) QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
  ChooseWithMouse(frame->LMDComboBoxRecInput1, "out");
  ChooseWithMouse(frame->LMDComboBoxRecRef1, "0");
  ASSERT_EQ(rec->m_input1Expr, "v(out)");
  ASSERT_EQ(rec->m_ref1Expr, "0");

  Go();
  EXPECT_EQ(Said(), "");
  const zantrax::charts::CChartSeriesQt* trace = frame->Series1;
  ASSERT_GT(counter->blocks, 10);
  EXPECT_EQ(trace->Count(), counter->blocks) << "one point per block";
  EXPECT_EQ(frame->Series2->Count(), 0) << "trace 2 is not shown";
  for (int i = 1; i < trace->Count(); ++i)
    ASSERT_GT(trace->XValue(i), trace->XValue(i - 1)) << i;
  EXPECT_NEAR(trace->XValue(trace->Count() - 1), 3e-3, 1e-6);
  const double charged = 1.0 - std::exp(-3.0);
  EXPECT_NEAR(trace->YValue(trace->Count() - 1), charged, 0.005 * charged);
  EXPECT_EQ(frame->Title(), "Recorder (v(out),0) (0,0)");

  // Step pauses the next run part-way, Go resumes it: the points before the pause stay.
  Messages().Clear();
  form->ButtonStepClick();
  QApplication::processEvents();
  ASSERT_EQ(Said(), "");
  const int paused = trace->Count();
  ASSERT_GT(paused, 1);
  EXPECT_EQ(paused, counter->blocks) << "the new run's traces started empty";
  const double pausedAt = trace->XValue(paused - 1);
  EXPECT_LT(pausedAt, 3e-3 - 1e-5);
  const double firstX = trace->XValue(0), firstY = trace->YValue(0);
  // Resumed, the live session runs on until Reset, which comes once it has passed 2 ms.
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (app().GetLiveSession() && app().LiveSimulationTime() < 2e-3) return;
    watch.stop();
    form->ResetClick();
  });
  watch.start();
  Go();
  watch.stop();
  EXPECT_EQ(Said(), "");
  ASSERT_GT(trace->Count(), paused);
  EXPECT_EQ(trace->Count(), counter->blocks) << "one point per block across the pause";
  EXPECT_EQ(trace->XValue(0), firstX);
  EXPECT_EQ(trace->YValue(0), firstY);
  EXPECT_EQ(trace->XValue(paused - 1), pausedAt);
  EXPECT_GE(trace->XValue(trace->Count() - 1), 2e-3);

  // A new run: the traces start again from its first block.
  Go();
  EXPECT_EQ(Said(), "");
  ASSERT_GT(counter->blocks, 10);
  EXPECT_EQ(trace->Count(), counter->blocks);
  EXPECT_LT(trace->XValue(0), pausedAt);
  EXPECT_NEAR(trace->XValue(trace->Count() - 1), 3e-3, 1e-6);
  EXPECT_NEAR(trace->YValue(trace->Count() - 1), charged, 0.005 * charged);
}

}  // namespace
}  // namespace zxtest
