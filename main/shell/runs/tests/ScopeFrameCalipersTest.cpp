// The oscilloscope frame's trace settings, calipers, read-outs, export and life, in the program
// as it starts over the RC project in the real control: the colour, input mode, gain and offset
// of each trace and its probe buttons; the pointer's and the calipers' read-outs; the trigger
// pictures; Copy to Clipboard and Copy To Graph; and the traces the model keeps while the frame
// is gone.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <cmath>

#include "MeterFramesSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/EntryNumbers.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/SmScope.h"
#include "zantrax/instruments/SmallScope.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::ScopeSweepState;
using zantrax::TFrameSmScope;
using zantrax::TSmallScopeInstrument;

// Works the oscilloscope frame by mouse and keyboard and checks that the frame, its instrument and
// its acquisition agree. Samples reach the traces without a simulation run: Feed writes time and
// voltages into the instrument and has it compute, or a test adds points to the series itself.
// Settings go from the frame's controls to the instrument's fields, and FrameToModel and
// ModelToFrame carry them across as a whole. The messages gathered by the test platform show
// whether an entry was refused, so tests clear them before the step they judge.
class ScopeFrameTools : public MeterFramesProgram {
 protected:
  // Takes the focus away and lets the events this causes run first, so that what an entry does on
  // losing the focus is over before the base class tears down.
  void TearDown() override {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QApplication::processEvents();
    MeterFramesProgram::TearDown();
  }
  // Adds the instrument and presses its set-up button, so the settings pages can be worked. Null
  // when the frame could not be added, which the tests assert at once.
  TFrameSmScope* AddScope() {
    TFrameSmScope* frame = Add<TFrameSmScope>("Oscilloscope");
    if (frame) {
      QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
      QApplication::processEvents();
    }
    return frame;
  }
  // A 1 kHz sine on channel 1 and 0.5 V on channel 2, sampled every 10 us.
  static void Feed(TSmallScopeInstrument& scope, double from, double to) {
    // The end is left out, apart from rounding in the repeated addition, so calls with adjoining
    // ranges make one continuous signal: 0 to 3 ms, then 3 to 4 ms. A period of the sine is 100
    // samples.
    for (double t = from; t < to; t += 1e-5) {
      scope.m_time = t;
      scope.m_value1 = std::sin(2 * M_PI * 1000 * t);
      scope.m_value2 = 0.5;
      scope.ComputeAndShow();
    }
  }
  // The tab's text must match exactly, ampersand included; with no match the page shown stays.
  static void ShowPage(TFrameSmScope* frame, const QString& tab) {
    QTabWidget* pages = frame->PageControl1;
    for (int i = 0; i < pages->count(); ++i)
      if (pages->tabText(i) == tab) pages->setCurrentIndex(i);
    QApplication::processEvents();
  }
  // Copies the points, so that they can be compared after the series and its frame are gone.
  static std::vector<QPointF> Points(const zantrax::charts::CChartSeriesQt* s) {
    std::vector<QPointF> points;
    for (int i = 0; i < s->Count(); ++i) points.emplace_back(s->XValue(i), s->YValue(i));
    return points;
  }
  // Joins the messages so far, one to a line, and is empty when there are none. It does not clear
  // them.
  static std::string Said() {
    std::string all;
    for (const std::string& m : platform::testing::Messages().Texts()) all += m + "\n";
    return all;
  }
};

TEST_F(ScopeFrameTools, ANewFrameReadsVoltsAndFrequencyAndShowsUnitGainsAndARedTrace) {
  // Built on its own, with no instrument, so these are the frame's own defaults and not values
  // loaded from a model.
  TFrameSmScope frame;
  EXPECT_TRUE(frame.LMDSpeedButtonVoltage->isChecked());
  EXPECT_TRUE(frame.SpeedButtonFreq->isChecked());
  EXPECT_TRUE(frame.LMDSpeedButtonTime->isChecked()) << "the pointer reads time";
  // These four choose the units of the caliper read-outs. They stay disabled while no caliper is
  // shown, though one of each pair is already down.
  for (QToolButton* b : {frame.LMDSpeedButtonVoltage, frame.LMDSpeedButtonPercent,
                         frame.SpeedButtonTime, frame.SpeedButtonFreq})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  for (auto* e : {frame.TInputFrameGain, frame.InputFrameGain2}) EXPECT_EQ(e->m_value, 1.0);
  for (auto* e : {frame.InputFrameOffset, frame.InputFrameOffset2, frame.InputFrameHorzOffset,
                  frame.InputFrameHorzOffset2})
    EXPECT_EQ(e->m_value, 0.0);
  EXPECT_EQ(frame.LMDColorComboBoxTrace->currentText(), "Red");
  // Red is 255 because the colour number holds red in its lowest byte, unlike Qt's own RGB order.
  EXPECT_EQ(frame.LMDColorComboBoxTrace->currentData().toInt(), 255);
  EXPECT_FALSE(frame.ImageRising->isHidden());
  EXPECT_TRUE(frame.ImageFalling->isHidden());
}

TEST_F(ScopeFrameTools, LoadingKeepsVoltsAndFrequencyDownAndTheCalipersHidden) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->LMDSpeedButtonVoltage->isChecked());
  EXPECT_TRUE(frame->SpeedButtonFreq->isChecked());
  EXPECT_FALSE(frame->CheckBoxVert->isChecked());
  EXPECT_FALSE(frame->ChartToolTop->active);
  EXPECT_FALSE(frame->ChartToolLeft->active);
  // The model's colours reach the boxes: trace 2's is blue.
  EXPECT_EQ(frame->LMDColorComboBoxTrace2->currentText(), "Blue");
}

TEST_F(ScopeFrameTools, TheTracePageSetsColourInputModeGainAndOffsets) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  ChooseWithMouse(frame->LMDCmbBxSource, "in");
  ChooseWithMouse(frame->LMDColorComboBoxTrace, "Yellow");
  // Yellow is red plus green, which with red in the lowest byte is 0x00FFFF; in the usual web
  // order that number would be cyan.
  EXPECT_EQ(scope->Trace1Color, 0x00FFFF);
  EXPECT_EQ(frame->Series1->GetColor(), 0x00FFFFu);

  Feed(*scope, 0, 3e-3);
  ASSERT_GT(frame->Series1->Count(), 0);
  QTest::mouseClick(frame->SpeedButtonDC, Qt::LeftButton);
  EXPECT_TRUE(scope->UseTrace1DC);
  // The two flags have opposite senses: the instrument records that DC is used, the acquisition
  // that the trace is AC coupled.
  EXPECT_FALSE(frame->Acquisition()->m_acTrace1);
  EXPECT_EQ(frame->Series1->Count(), 0) << "the trace starts again in its new mode";

  // A gain that is no number is named and changes nothing; a good one shows at once.
  platform::testing::Messages().Clear();
  Enter(frame->TInputFrameGain, "abc");
  QApplication::processEvents();
  EXPECT_NE(Said().find(zantrax::kEntryNotANumber), std::string::npos) << Said();
  EXPECT_EQ(scope->Trace1Gain, 1.0);
  platform::testing::Messages().Clear();
  // The change of mode emptied the trace, so there must be new samples before a gain can redraw
  // the newest one. Time goes on from where the first feed stopped.
  Feed(*scope, 3e-3, 4e-3);
  const int before = frame->Series1->Count();
  Enter(frame->TInputFrameGain, "2");
  QApplication::processEvents();
  EXPECT_EQ(scope->Trace1Gain, 2.0);
  EXPECT_EQ(Said(), "");
  // A point is expected at once only while a sweep is being drawn. The old count is then the index
  // of the added point, which is the last sample doubled since the offset is still 0.
  if (frame->Acquisition()->m_sweepState == ScopeSweepState::Sweeping) {
    ASSERT_EQ(frame->Series1->Count(), before + 1) << "the newest sample again, with the gain";
    EXPECT_NEAR(frame->Series1->YValue(before), 2 * scope->m_value1, 1e-9);
  }
  // Pairs each entry with the instrument field it must set. Texts with a unit prefix are scaled,
  // so "1m" has to arrive as 0.001.
  const struct {
    zantrax::TInputVFrame1* entry;
    double TSmallScopeInstrument::*field;
    const char* text;
    double value;
  } entries[] = {
      {frame->InputFrameOffset, &TSmallScopeInstrument::Trace1Offset, "-0.5", -0.5},
      {frame->InputFrameOffset2, &TSmallScopeInstrument::Trace2Offset, "0", 0},
      {frame->InputFrameHorzOffset, &TSmallScopeInstrument::Trace1HorzOffset, "1m", 1e-3},
      {frame->InputFrameGain2, &TSmallScopeInstrument::Trace2Gain, "3", 3}};
  for (const auto& e : entries) {
    SCOPED_TRACE(e.entry->objectName().toStdString());
    Enter(e.entry, e.text);
    QApplication::processEvents();
    EXPECT_NEAR(scope->*e.field, e.value, 1e-12);
  }
  EXPECT_EQ(Said(), "") << "offsets take zero and negatives";
  // Takes the whole frame into the model again; the colour and the input mode chosen above must
  // come through unchanged.
  scope->FrameToModel();
  EXPECT_EQ(scope->Trace1Color, 0x00FFFF);
  EXPECT_TRUE(scope->UseTrace1DC);
}

TEST_F(ScopeFrameTools, AProbeButtonHandsTheSchematicsNodeToItsTerminal) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  // The channel and the terminal say where the next probed node goes: terminal 1 is the positive
  // input, terminal 2 the reference.
  const struct {
    QToolButton* button;
    int channel, terminal;
    zantrax::CString TSmallScopeInstrument::*node;
  } probes[] = {{frame->SpeedButtonProbe2Ref, 2, 2, &TSmallScopeInstrument::negNode2},
                {frame->SpeedButtonProbe1Pos, 1, 1, &TSmallScopeInstrument::posNode1}};
  for (const auto& p : probes) {
    SCOPED_TRACE(p.button->objectName().toStdString());
    ShowPage(frame, "&Traces");
    QTest::mouseClick(p.button, Qt::LeftButton);
    ASSERT_TRUE(p.button->isChecked()) << "the project has its schematic";
    EXPECT_EQ(project->m_activeInstrument, scope);
    EXPECT_EQ(scope->m_probeTrace, p.channel);
    EXPECT_EQ(scope->m_probeTerminal, p.terminal);
    // Hands over a node name as a probed schematic would. It names neither channel nor terminal,
    // so the instrument has to take them from what the button set.
    scope->SetProbedNode("out");
    EXPECT_EQ(scope->*p.node, "out");
    // Another instrument's probe raises this one's buttons.
    project->UpdateInstruments();
    EXPECT_FALSE(p.button->isChecked());
  }
}

TEST_F(ScopeFrameTools, ThePointerReadsPhaseFrequencyAndTimeAcrossThePlot) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  // The axis starts at 2 ms and not at 0, so that time from the screen's left edge and absolute
  // time give different numbers.
  frame->ChartDSO->BottomAxis()->SetMinMax(0.002, 0.012);
  frame->ChartDSO->Replot();
  QApplication::processEvents();
  const QRect plot = frame->ChartDSO->PlotRect();
  ASSERT_GT(plot.width(), 50);
  ASSERT_GT(plot.height(), 20);
  QWidget* area = frame->ChartDSO->PlotArea();
  const int y = plot.center().y();
  ShowPage(frame, "Time&base");
  QTest::mouseClick(frame->LMDSpeedButtonPhase, Qt::LeftButton);
  EXPECT_EQ(frame->GetInstrument()->m_xCursorMode, "Phase");
  QTest::mouseMove(area, QPoint(plot.right(), y));
  // The phase spans the screen's width: the right edge of the plot is a full 360 degrees.
  EXPECT_EQ(frame->LMDLabelT->text(), QString::fromUtf8("360\xC2\xBA"));
  EXPECT_TRUE(frame->LMDLabelCursor->text().endsWith("Vdc")) << "the voltage at the pointer";

  // Cleared so that the empty text expected below is not confused with the phase reading left from
  // before.
  frame->LMDLabelT->clear();
  QTest::mouseClick(frame->LMDSpeedButtonFreq, Qt::LeftButton);
  QTest::mouseMove(area, QPoint(plot.left(), y));
  // At the left edge the time from the edge is 0, and a frequency of one over zero has no reading.
  EXPECT_EQ(frame->LMDLabelT->text(), "") << "no frequency at the left edge";

  QTest::mouseClick(frame->LMDSpeedButtonTime, Qt::LeftButton);
  const QPoint middle(plot.left() + plot.width() / 2, y);
  QTest::mouseMove(area, middle);
  // The expected time comes from the axis at the same pixel, since a pixel seldom falls on a round
  // value. Near the middle that is about 7 ms, which reads as 5 ms from the left edge and, once
  // scrolling is on, as 7 ms.
  const double at = frame->ChartDSO->BottomAxis()->CalcPosPoint(middle.x());
  EXPECT_EQ(frame->LMDLabelT->text().toStdString(), zantrax::FormatSeconds(at - 0.002))
      << "from the screen's left edge";
  frame->LMDCheckBoxHorz->setChecked(true);
  EXPECT_TRUE(frame->UpDownHorz->isVisible());
  // One pixel aside and back, so that the pointer really moves to the middle again and the label
  // is written in the new mode.
  QTest::mouseMove(area, middle + QPoint(1, 0));
  QTest::mouseMove(area, middle);
  EXPECT_EQ(frame->LMDLabelT->text().toStdString(), zantrax::FormatSeconds(at))
      << "scrolling on: the absolute time";
}

TEST_F(ScopeFrameTools, TheCalipersSitOneDivisionInsideAndReadTheirSpan) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  ShowPage(frame, "&Vertical");
  QTest::mouseClick(frame->SpeedButtonCenter, Qt::LeftButton);
  ClickItem(frame->CheckBoxVert);
  ASSERT_TRUE(frame->CheckBoxVert->isChecked());
  EXPECT_TRUE(scope->m_yCalipersVisible);
  EXPECT_TRUE(frame->ChartToolTop->active);
  // At 1 V a division the centred screen runs from -4 to 4 V, so one division inside is 3 and -3.
  // The span of 6 V is 75 % of the 8 V screen.
  EXPECT_DOUBLE_EQ(frame->ChartToolTop->YValue(), 3);
  EXPECT_DOUBLE_EQ(frame->ChartToolBottom->YValue(), -3);
  EXPECT_TRUE(frame->LMDSpeedButtonPercent->isEnabled());
  EXPECT_EQ(frame->LMDLabelVert->text(), "6 Vdc");
  QTest::mouseClick(frame->LMDSpeedButtonPercent, Qt::LeftButton);
  EXPECT_EQ(frame->LMDLabelVert->text(), "75%");
  EXPECT_FALSE(scope->m_yCaliperVolts);
  // Dragged, the top caliper's new span is read.
  frame->ChartToolTop->SetYValue(1);
  // Moving the tool from code is followed by calling its change handler by hand, as a drag would.
  // From 1 to -3 V is 4 V of 8 V, hence 50 %.
  frame->ChartToolTop->onChange(*frame->ChartToolTop, 0, 1);
  EXPECT_EQ(frame->LMDLabelVert->text(), "50%");
  ClickItem(frame->CheckBoxVert);
  EXPECT_EQ(frame->LMDLabelVert->text(), "");
  EXPECT_FALSE(frame->ChartToolTop->active);

  ShowPage(frame, "Time&base");
  QTest::mouseClick(frame->LMDSpeedButtonHManual, Qt::LeftButton);
  Enter(frame->EditTimeBase, "1m");
  QApplication::processEvents();
  ASSERT_DOUBLE_EQ(scope->TimeBaseDiv, 1e-3);
  // With 1 ms a division on a screen from 0 to 10 ms, the calipers stand at 1 ms and 9 ms. Their
  // span of 8 ms reads as 1 / 0.008 s = 125 Hz.
  frame->ChartDSO->BottomAxis()->SetMinMax(0, 0.01);
  ClickItem(frame->CheckBoxHorz);
  ASSERT_TRUE(frame->CheckBoxHorz->isChecked());
  EXPECT_NEAR(frame->ChartToolLeft->XValue(), 1e-3, 1e-15);
  EXPECT_NEAR(frame->ChartToolRight->XValue(), 9e-3, 1e-15);
  EXPECT_EQ(frame->LMDLabelHorz->text(), "125 Hz");
  QTest::mouseClick(frame->SpeedButtonTime, Qt::LeftButton);
  EXPECT_EQ(frame->LMDLabelHorz->text(), "8 ms") << "the Time button reads at once";
  EXPECT_TRUE(scope->m_xCaliperTime);
  QTest::mouseClick(frame->SpeedButtonFreq, Qt::LeftButton);
  EXPECT_EQ(frame->LMDLabelHorz->text(), "125 Hz") << "and so does Frequency";

  // Reset puts moved calipers back one division inside.
  frame->ChartToolLeft->SetXValue(5e-3);
  QTest::mouseClick(frame->LMDButtonReset, Qt::LeftButton);
  EXPECT_NEAR(frame->ChartToolLeft->XValue(), 1e-3, 1e-15);
  // The model must end with what was last chosen: the horizontal calipers shown, the vertical ones
  // hidden, and Frequency pressed after Time.
  scope->FrameToModel();
  EXPECT_TRUE(scope->m_xCalipersVisible);
  EXPECT_FALSE(scope->m_yCalipersVisible);
  EXPECT_FALSE(scope->m_xCaliperTime);
}

TEST_F(ScopeFrameTools, TheTriggerPictureFollowsTheModeAndTheSweepGoesOn) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  ChooseWithMouse(frame->LMDCmbBxSource, "in");
  Feed(*scope, 0, 2e-3);
  // Nothing is fed after this, so a different state in the loop can only come from a trigger
  // button.
  const ScopeSweepState state = frame->Acquisition()->m_sweepState;
  ShowPage(frame, "T&rigger");
  // Rising comes last because a new frame already shows its picture; clicked first, it would prove
  // nothing. No trigger has a null picture, which equals none of the four labels, so all of them
  // must be hidden.
  const struct {
    QToolButton* button;
    QLabel* picture;
  } modes[] = {{frame->LMDSpdBtnFalling, frame->ImageFalling},
               {frame->LMDSpdBtnVabove, frame->ImageAbove},
               {frame->LMDSpdBtnVbelow, frame->ImageBelow},
               {frame->LMDSpeedButtonTrigNone, nullptr},
               {frame->LMDSpdBtnRising, frame->ImageRising}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.button->text().toStdString());
    QTest::mouseClick(m.button, Qt::LeftButton);
    for (QLabel* p :
         {frame->ImageRising, frame->ImageFalling, frame->ImageAbove, frame->ImageBelow})
      EXPECT_EQ(p->isVisible(), p == m.picture) << p->objectName().toStdString();
    EXPECT_EQ(frame->Acquisition()->m_sweepState, state);
  }
}

TEST_F(ScopeFrameTools, AfterASingleSweepNoSampleIsTaken) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  ChooseWithMouse(frame->LMDCmbBxSource, "in");
  Feed(*scope, 0, 2e-3);
  // Asking for a single sweep also releases the Run button, which is checked next.
  QTest::mouseClick(frame->LMDSpeedButtonSingle, Qt::LeftButton);
  ASSERT_FALSE(frame->SpeedButtonRun->isChecked());
  // The time base is 1 ms: the sweep in progress or the next ends within 25 ms.
  Feed(*scope, 2e-3, 25e-3);
  EXPECT_FALSE(frame->LMDSpeedButtonSingle->isChecked()) << "the last sweep released it";
  const std::vector<QPointF> shown = Points(frame->Series1);
  ASSERT_FALSE(shown.empty());
  // Another 5 ms, some 500 samples, must neither add a point nor move one.
  Feed(*scope, 25e-3, 30e-3);
  EXPECT_EQ(Points(frame->Series1), shown);
}

TEST_F(ScopeFrameTools, TheModelKeepsTheTracesWhileTheFrameIsGone) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  ChooseWithKeys(frame->LMDComboBoxPlotWidth, "2");
  ASSERT_EQ(scope->Trace1Width, 2);
  // Trace 2 is switched on in the model and in the frame, so that it is kept and shown again along
  // with trace 1.
  scope->ShowTrace2 = true;
  frame->LMDCheckBoxTrace2->setChecked(true);
  frame->ClearScopeTraces();
  // The points are put straight into the series, so both traces hold exactly 50 known values
  // whatever the trigger does.
  for (int i = 0; i < 50; ++i) {
    frame->Series1->AddXY(i * 1e-4, std::sin(i * 0.2));
    frame->Series2->AddXY(i * 1e-4, 0.01 * i);
  }
  const std::vector<QPointF> one = Points(frame->Series1), two = Points(frame->Series2);
  // Destroying the frame must not take the instrument with it; the test goes on using the scope
  // after its frame is gone, so another holder is needed.
  ASSERT_GT(scope->GetRefCount(), 1) << "the project holds the scope";
  // Twice: the second frame goes while its series still share the model's values.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    scope->Frame()->Destroy();
    ASSERT_EQ(scope->Frame(), nullptr);
    // The model's signal still has the 50 points with no frame alive, and the next frame draws
    // from it.
    EXPECT_EQ(scope->m_trace1Signal->GetLength(), 50);
    scope->AttachFrame();
    QApplication::processEvents();
    // The old pointer is dead after Destroy, so the frame is fetched again before it is used.
    frame = dynamic_cast<TFrameSmScope*>(scope->Frame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Points(frame->Series1), one);
    EXPECT_EQ(Points(frame->Series2), two);
    EXPECT_EQ(frame->LMDComboBoxPlotWidth->currentText(), "2");
    EXPECT_EQ(frame->Series1->penWidth, 2);
  }
  // Loaded again while it draws newer points, the frame keeps them.
  frame->ClearScopeTraces();
  frame->Series1->AddXY(0, 1);
  // Loading must not bring the fifty older points back over the one drawn since.
  scope->ModelToFrame();
  EXPECT_EQ(Points(frame->Series1), (std::vector<QPointF>{{0, 1}}));
}

TEST_F(ScopeFrameTools, CopyToGraphTakesTraceOneAloneWhenTraceTwoIsHiddenAndEmpty) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  ChooseWithMouse(frame->LMDCmbBxSource, "in");
  frame->LMDCheckBoxTrace2->setChecked(false);
  frame->LMDButtonResetClick();
  Feed(*scope, 0, 5e-3);
  // Feed gives channel 2 a steady 0.5 V even when its trace is hidden, so its series is emptied
  // just before the copy.
  frame->Series2->Clear();
  ASSERT_GT(frame->Series1->Count(), 10);
  // Read before the copy, because the graph's window has to open on the same stretch of time as
  // the scope's screen.
  const double lo = frame->ChartDSO->BottomAxis()->Minimum();
  const double hi = frame->ChartDSO->BottomAxis()->Maximum();
  const int before = project->m_graphDocs.Count();
  ShowPage(frame, "Export");
  QTest::mouseClick(frame->LMDSpeedButtonCopyGraph, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(project->m_graphDocs.Count(), before + 1);
  // The new document is at the end of the list, so the count from before the copy is its index.
  CGraphDoc* doc = project->m_graphDocs.Get(before)->AsGraphDoc();
  ASSERT_NE(doc, nullptr);
  zantrax::TQVSignal* trace = doc->FindSignal("Trace 1", 0);
  ASSERT_NE(trace, nullptr);
  EXPECT_EQ(doc->FindSignal("Trace 2", 0), nullptr);
  ASSERT_EQ(trace->GetLength(), frame->Series1->Count()) << "every point, repeated times too";
  // Compared exactly and not within a tolerance, since the values are to be copied and not
  // computed again.
  for (int i = 0; i < trace->GetLength(); ++i)
    ASSERT_EQ(trace->GetReal(i), frame->Series1->YValue(i)) << i;
  auto* window = dynamic_cast<zantrax::GraphWindow*>(doc->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  EXPECT_DOUBLE_EQ(window->m_chart->BottomAxis()->Minimum(), lo);
  EXPECT_DOUBLE_EQ(window->m_chart->BottomAxis()->Maximum(), hi);
  EXPECT_TRUE(scope->m_frameReleasable) << "the permission is back";
  EXPECT_GT(scope->m_trace1Signal->GetLength(), 10) << "the model holds the copied trace";
}

TEST_F(ScopeFrameTools, CopyToClipboardLeavesThePictureOfTheScreen) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  // Emptied first, so that an image found afterwards comes from this button.
  QApplication::clipboard()->clear();
  ShowPage(frame, "Export");
  QTest::mouseClick(frame->LMDSpeedButton1, Qt::LeftButton);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasImage());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  ASSERT_FALSE(image.isNull());
  // Brightness goes from 0 to 255, so under 160 tells the dark screen from a light background. The
  // pixel lies a third of the way in, well inside the border.
  EXPECT_EQ(QColor(image.pixel(image.width() / 3, image.height() / 3 + 1)).value() < 160, true)
      << "the black screen";
  // The clipboard offers the picture as a PDF too, and a PDF begins with these four characters.
  EXPECT_TRUE(data->data("application/pdf").startsWith("%PDF"));
}

TEST_F(ScopeFrameTools, TheQuickHelpButtonsShowTheirTextsBesideThem) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  const struct {
    QToolButton* button;
    const char* page;
    const char* begins;
  } helps[] = {{frame->LMDSpdBtnInput, "&Traces", "The Oscilloscope inputs can be configured"},
               {frame->LMDButtonTime, "Time&base", "The scope's timebase is the width"},
               {frame->LMDButtonHelpStorageTime, "Time&base", "The scope's Storage Time is"}};
  for (const auto& h : helps) {
    SCOPED_TRACE(h.begins);
    ShowPage(frame, h.page);
    // The text of the previous button is taken down, so that a button that shows nothing cannot
    // pass with it.
    QToolTip::hideText();
    h.button->click();
    EXPECT_TRUE(QToolTip::text().startsWith(h.begins)) << QToolTip::text().toStdString();
  }
}

TEST_F(ScopeFrameTools, FillingTheNodeListsSetsTheNodesAgainThroughTheModel) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  // Nodes as a project text leaves them: the names without their vectors.
  scope->posNode1 = "in";
  scope->posNode2 = "out";
  // With the vectors empty, the names found in them below can only have been set by filling the
  // lists.
  scope->m_posVector1.clear();
  scope->m_posVector2.clear();
  frame->FillNodeLists();
  EXPECT_EQ(frame->LMDCmbBxSource->currentText(), "in");
  EXPECT_EQ(frame->LMDCmbBxSource2->currentText(), "out");
  // The vector is the node's voltage as the simulator names it: "in" becomes "v(in)". The
  // voltmeters must follow as well, so choosing the text in the box alone would not be enough.
  EXPECT_EQ(scope->m_posVector1, "v(in)");
  EXPECT_EQ(scope->m_posVector2, "v(out)");
  EXPECT_EQ(scope->m_voltmeter1.m_node, "in");
  EXPECT_EQ(scope->m_voltmeter2.m_node, "out");
}

}  // namespace
}  // namespace zxtest
