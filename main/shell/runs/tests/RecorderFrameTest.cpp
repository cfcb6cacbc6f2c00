// The transient signal recorder's frame in the program as it starts, over the RC project in the
// real control: "Add Meter" → "Transient Signal Recorder" makes the frame in the holder with its
// node lists; samples handed to it (AddSample, as the model does after each block) go through
// the capture modes, the point limit, the vertical fit and the view rules; the Graph page's
// buttons and limits, the calipers, the help, Reset, and the points kept across a new frame and
// copied into a graph document.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <functional>

#include "MeterFramesSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/Smrecorderframe.h"
#include "zantrax/instruments/SmallRecorder.h"

namespace zxtest {
namespace {

using zantrax::TFrameInputOld;
using zantrax::TFrameSmRecorder;
using zantrax::TSmallRecInstrument;
using zantrax::charts::CChartAxis;
using zantrax::charts::CChartSeriesQt;

// Item texts in list order, so a comparison checks the order of the nodes as well as their names.
QStringList RecorderItems(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Drives the recorder's frame as a user would, with mouse and key events on its real widgets, then
// lets pending events run so that checks see the settled state. Samples are the exception: they go
// straight into AddSample, so no simulation has to run.
class RecorderFrame : public MeterFramesProgram {
 protected:
  void TearDown() override {
    // The focus leaves whatever widget still holds it and pending events are delivered before the
    // base class takes the program down, so no half-finished edit is carried into the tear-down.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QApplication::processEvents();
    MeterFramesProgram::TearDown();
  }
  // Null when the frame could not be made, so each test asserts the result before it touches a
  // widget.
  TFrameSmRecorder* AddRecorder() {
    TFrameSmRecorder* frame = Add<TFrameSmRecorder>("Transient Signal Recorder");
    if (frame) QApplication::processEvents();
    return frame;
  }
  // The set-up pages shown, and the page of that title chosen by a click on its tab.
  static void ShowPage(TFrameSmRecorder* frame, const QString& title) {
    // The button is a toggle: a click while it is already down would put the set-up pages away
    // again.
    if (!frame->SpdBtnSetup->isChecked()) QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
    QTabBar* tabs = frame->PageControl1->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == title) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    // A title that no tab carries is caught here. The failed assertion leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(frame->PageControl1->tabText(frame->PageControl1->currentIndex()), title);
  }
  // The text typed over the entry's edit, then its Enter button.
  static void Type(TFrameInputOld* entry, const QString& text) {
    QLineEdit* edit = entry->LMDEditInput;
    // A disabled edit ignores keys, so typing would quietly leave the old value. A test must first
    // choose the mode that enables the entry.
    ASSERT_TRUE(edit->isEnabled()) << entry->objectName().toStdString();
    edit->setFocus();
    // No multiplier but the one typed.
    entry->LMDComboBoxExp->setCurrentIndex(
        entry->LMDComboBoxExp->findText(QString::fromUtf8(TFrameInputOld::kMultipliers[5])));
    // With the old text selected, the first key replaces it; otherwise the new text would be added
    // to the old.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::mouseClick(entry->LMDSpeedButtonEnter, Qt::LeftButton);
    QApplication::processEvents();
  }
  // Clicks near the left edge, where a check box or radio button draws its indicator. The centre
  // of a widget wider than its label can miss the part that reacts to the mouse.
  static void Click(QAbstractButton* b) {
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    QApplication::processEvents();
  }
  // Samples from `from` up to `to` every `step`, both traces the value at their time.
  static void Feed(TFrameSmRecorder* frame, double from, double to, double step,
                   const std::function<double(double)>& value) {
    // Rounded, not truncated: a quotient such as 1e-3 / 1e-5 may come out just under 100 and lose
    // a sample. `to` itself is not fed, so the last sample is one step before it.
    const int n = static_cast<int>(std::lround((to - from) / step));
    for (int i = 0; i < n; ++i) {
      // Multiplied out from the index so that rounding errors do not add up over a long feed.
      const double t = from + i * step;
      frame->AddSample(t, value(t), value(t));
    }
  }
};

TEST_F(RecorderFrame, AddMeterMakesTheFrameWithItsChartAndNodeLists) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->objectName().startsWith("SmRec"));
  TSmallRecInstrument* rec = frame->GetInstrument();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(frame->Series1->title, "Trace 1");
  EXPECT_EQ(frame->Series2->title, "Trace 2");
  EXPECT_FALSE(frame->ChartREC->legendVisible);
  for (QComboBox* box : {frame->LMDComboBoxRecInput1, frame->LMDComboBoxRecRef1,
                         frame->LMDComboBoxRecInput2, frame->LMDComboBoxRecRef2}) {
    // Ground comes first, then the circuit's nets. All four lists hold the same items and start at
    // ground.
    EXPECT_EQ(RecorderItems(box), (QStringList{"0", "in", "out"}))
        << box->objectName().toStdString();
    EXPECT_EQ(box->currentText(), "0");
  }
  EXPECT_EQ(rec->m_input1Expr, "v(0)") << "loading passes the lists through the node setters";
  EXPECT_EQ(rec->m_ref2Expr, "0");
  // Only trace 1's positive node is written v(0); the other three terminals show ground as a bare
  // 0.
  EXPECT_EQ(frame->Title(), "Recorder (v(0),0) (0,0)");
  // The entries' rules: gains refuse negatives, the time maximum zero.
  EXPECT_FALSE(frame->FrameInputOldRecGain1->m_allowNegative);
  EXPECT_FALSE(frame->FrameInputOldRecHorz->m_allowZero);
  EXPECT_EQ(frame->LMDComboBoxPlotWidth->currentText(), "1");

  // Both traces' lists name the frame.
  ShowPage(frame, "Traces");
  ChooseWithMouse(frame->LMDComboBoxRecInput1, "out");
  EXPECT_EQ(rec->posNode1, "out");
  EXPECT_EQ(frame->Title(), "Recorder (v(out),0) (0,0)");
  // Trace 2's lists are on the second page, which must be in front before the mouse can reach
  // them.
  frame->PageControlTraces->setCurrentIndex(1);
  ChooseWithMouse(frame->LMDComboBoxRecRef2, "in");
  // A reference other than ground is wrapped in v(), unlike the bare 0 it had before.
  EXPECT_EQ(rec->m_ref2Expr, "v(in)");
  EXPECT_EQ(frame->Title(), "Recorder (v(out),0) (0,v(in))");
}

TEST_F(RecorderFrame, EachProbeButtonMakesTheRecorderProbeItsTerminal) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  TSmallRecInstrument* rec = frame->GetInstrument();
  ShowPage(frame, "Traces");
  struct Case {
    QToolButton* button;
    int page, trace, terminal;
    // A pointer to member, so that one loop can read a different node of the instrument for each
    // button.
    const zantrax::CString TSmallRecInstrument::*node;
  };
  // Terminal 1 is a trace's positive node and terminal 2 its reference; pages count from 0, traces
  // from 1.
  const Case cases[] = {{frame->SpeedButtonProbe1Pos, 0, 1, 1, &TSmallRecInstrument::posNode1},
                        {frame->SpeedButtonProbe1Ref, 0, 1, 2, &TSmallRecInstrument::negNode1},
                        {frame->SpeedButtonProbe2Pos, 1, 2, 1, &TSmallRecInstrument::posNode2},
                        {frame->SpeedButtonProbe2Ref, 1, 2, 2, &TSmallRecInstrument::negNode2}};
  for (const Case& c : cases) {
    frame->PageControlTraces->setCurrentIndex(c.page);
    QTest::mouseClick(c.button, Qt::LeftButton);
    ASSERT_TRUE(c.button->isChecked()) << c.button->objectName().toStdString();
    // The project holds the probing instrument. It is set while a probe button is down and null
    // again once the button is up.
    EXPECT_EQ(project->m_activeInstrument, rec);
    EXPECT_EQ(rec->m_probeTrace, c.trace);
    EXPECT_EQ(rec->m_probeTerminal, c.terminal);
    // The node the schematic reports goes to that terminal, and the traces start again.
    frame->AddSample(0, 1, 1);
    rec->SetProbedNode("in");
    // Every case reports the same name but reads its own member, so a name sent to the wrong
    // terminal fails.
    EXPECT_EQ(rec->*c.node, "in");
    // The sample added just before gives the probe something to clear; without it a count of 0
    // would prove nothing.
    EXPECT_EQ(frame->Series1->Count(), 0);
    // Up again: the schematic goes back to its select tool and nothing probes.
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_FALSE(c.button->isChecked());
    EXPECT_EQ(project->m_activeInstrument, nullptr);
  }
}

TEST_F(RecorderFrame, ANodeTheNetsLackKeepsItsNameWithNoSelection) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  TSmallRecInstrument* rec = frame->GetInstrument();
  // Set directly on the model, past the frame's lists, to a name that is not among "0", "in" and
  // "out".
  rec->posNode1 = "gone";
  frame->LoadFromModel();
  // Qt's index for no selection. The list must not fall back to its first item, since that would
  // turn the missing node into ground.
  EXPECT_EQ(frame->LMDComboBoxRecInput1->currentIndex(), -1);
  EXPECT_EQ(rec->posNode1, "gone");
  EXPECT_EQ(rec->m_input1Expr, "v(gone)");
  // The run's read of the frame keeps it too.
  rec->FrameToModel();
  // The list has no selection to read, and that must not be written over the stored name.
  EXPECT_EQ(rec->posNode1, "gone");
}

TEST_F(RecorderFrame, EachCaptureModeKeepsItsSamples) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  TSmallRecInstrument* rec = frame->GetInstrument();
  ShowPage(frame, "Storage");
  // Most Recent for 1 ms, 10 ms of samples every 10 us: the last millisecond alone.
  Click(frame->RadioButtonMostRecent);
  EXPECT_TRUE(rec->CaptureMostRecent);
  // Most Recent is described by its duration alone, so the start entry is out of use.
  EXPECT_FALSE(frame->FrameInputOldCaptureTimeStart->LMDEditInput->isEnabled());
  Type(frame->FrameInputOldCaptureDuration, "1m");
  ASSERT_EQ(rec->CaptureDuration, 1e-3);
  // Feed stops one step before its end, so the newest of the 1000 samples is at 9.99 ms.
  const double last = 10e-3 - 1e-5;
  Feed(frame, 0, 10e-3, 1e-5, [](double t) { return t; });
  CChartSeriesQt* s = frame->Series1;
  // One millisecond at 10 us holds about 100 points; the bound leaves room for rounding and
  // trimming at the edge.
  ASSERT_GT(s->Count(), 90);
  EXPECT_NEAR(s->MaxX(), last, 1e-12);
  EXPECT_GE(s->MinX(), last - 1e-3 - 1e-12);
  // The oldest point kept lies at most one step inside the window: between 8.99 ms and 9.00 ms.
  EXPECT_LE(s->MinX(), last - 1e-3 + 1e-5 + 1e-12);

  // Fixed [1 ms, 2 ms]: what lies outside is neither plotted nor fitted.
  frame->LMDButtonResetClick();
  Click(frame->RadioButtonFixed);
  // Only the start is typed. The duration is still the 1 ms entered for Most Recent, which gives
  // the window from 1 ms to 2 ms.
  Type(frame->FrameInputOldCaptureTimeStart, "1m");
  CChartAxis* volts = frame->ChartREC->LeftAxis();
  volts->SetMinMax(-10, 10);
  // Samples outside the window are 100 and those inside 0.5, so a single one let through shows in
  // the series' maximum or on the axis.
  Feed(frame, 0, 3e-3, 1e-5, [](double t) { return t >= 1e-3 && t <= 2e-3 ? 0.5 : 100.0; });
  ASSERT_GT(s->Count(), 90);
  EXPECT_GE(s->MinX(), 1e-3 - 1e-12);
  EXPECT_LE(s->MaxX(), 2e-3 + 1e-12);
  EXPECT_EQ(s->MaxY(), 0.5);
  EXPECT_LE(volts->Maximum(), 10) << "the samples outside never reach the axis";
}

TEST_F(RecorderFrame, ThePointLimitTrimsTheOldestPoints) {
  struct Case {
    const char* limit;
    int most, afterPassing;
  };
  // A limit of 200 is reached, and the 201st sample cuts the series to 199, dropping two points.
  // With 50 the 51st sample drops just one and leaves 50.
  const Case cases[] = {{"200", 200, 199}, {"50", 50, 50}};
  for (const Case& c : cases) {
    // Each case adds a recorder of its own, so points and limit do not carry over.
    TFrameSmRecorder* frame = AddRecorder();
    ASSERT_NE(frame, nullptr);
    ShowPage(frame, "Storage");
    Type(frame->FrameInputOldMaxCount, c.limit);
    ASSERT_EQ(frame->GetInstrument()->m_maxPoints, std::stoi(c.limit));
    int most = 0;
    // One sample more than the limit, so the loop ends right after the first trim.
    for (int i = 0; i < c.most + 1; ++i) {
      frame->AddSample(i * 1e-5, 1, 1);
      // Counted after every call, which shows that the series is never seen above its limit, not
      // even for one sample.
      most = std::max(most, frame->Series1->Count());
    }
    EXPECT_EQ(most, c.most) << c.limit;
    EXPECT_EQ(frame->Series1->Count(), c.afterPassing) << c.limit;
    // As many points are gone from the front as were trimmed: 201 - 199 = 2 leaves 2e-5 first, and
    // 51 - 50 = 1 leaves 1e-5.
    EXPECT_EQ(frame->Series1->XValue(0), (c.most + 1 - c.afterPassing) * 1e-5);
    frame->AddSample(1, 1, 1);
    EXPECT_LE(frame->Series1->Count(), c.most);
  }
}

TEST_F(RecorderFrame, TheVerticalScaleTightensToTheData) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  TSmallRecInstrument* rec = frame->GetInstrument();
  ASSERT_TRUE(rec->VAutoMode);
  CChartAxis* volts = frame->ChartREC->LeftAxis();
  // Starts far wider than the data, so the axis has to shrink to pass.
  volts->SetMinMax(-10, 10);
  // Samples of 0 and 1 in turn.
  Feed(frame, 0, 1e-3, 1e-5, [](double t) { return std::lround(t / 1e-5) % 2; });
  // The data spans 0 to 1, and the fit leaves 15 % of that span free on each side: -0.15 and 1.15.
  EXPECT_NEAR(volts->Minimum(), -0.15, 1e-12);
  EXPECT_NEAR(volts->Maximum(), 1.15, 1e-12);
  // Both traces hidden: nothing recorded, the axes stay.
  rec->ShowTrace1 = rec->ShowTrace2 = false;
  frame->LMDButtonResetClick();
  // Read after the reset, so that the comparison below covers only what the samples do.
  const double low = volts->Minimum(), high = volts->Maximum();
  const double tLow = frame->ChartREC->BottomAxis()->Minimum();
  // 50 is far above the present axis, so any fit to these samples would be seen.
  Feed(frame, 1e-3, 2e-3, 1e-5, [](double) { return 50.0; });
  EXPECT_EQ(frame->Series1->Count(), 0);
  EXPECT_EQ(frame->Series2->Count(), 0);
  EXPECT_EQ(volts->Minimum(), low);
  EXPECT_EQ(volts->Maximum(), high);
  EXPECT_EQ(frame->ChartREC->BottomAxis()->Minimum(), tLow);
}

TEST_F(RecorderFrame, MostRecentViewWithoutSpeedBeforeLooksFollowsTheNewestInterval) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  TSmallRecInstrument* rec = frame->GetInstrument();
  ShowPage(frame, "I-View");
  Click(frame->RadioButtonIViewMostRecent);
  ASSERT_TRUE(rec->ViewMostRecent);
  Type(frame->InputOldInterval, "1m");
  ASSERT_EQ(rec->InteractiveInterval, 1e-3);
  // The box is on at first; this click turns it off, and the axis then follows every sample
  // instead of moving in jumps.
  Click(frame->CheckBoxFast);
  ASSERT_FALSE(rec->m_speedBeforeLooks);
  const CChartAxis* time = frame->ChartREC->BottomAxis();
  frame->AddSample(0, 1, 0);
  // From the second sample on: the first spans no time, which no axis shows.
  for (int i = 1; i < 500; ++i) {
    const double t = i * 1e-5;
    frame->AddSample(t, 1, 0);
    ASSERT_NEAR(time->Maximum(), t, 1e-15) << i;
    // The window never starts before time 0: at 0.5 ms the axis shows 0 to 0.5 ms, at 3 ms it
    // shows 2 ms to 3 ms.
    ASSERT_NEAR(time->Minimum(), std::max(0.0, t - 1e-3), 1e-15) << i;
  }
}

TEST_F(RecorderFrame, TheViewModesSetTheTimeAxisFromTheStoredPoints) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  TSmallRecInstrument* rec = frame->GetInstrument();
  ASSERT_TRUE(rec->ViewAll && rec->m_speedBeforeLooks);
  const CChartAxis* time = frame->ChartREC->BottomAxis();
  // All, with "Speed before Looks": the axis moves in jumps, never leaving a point outside.
  for (int i = 0; i < 1000; ++i) {
    frame->AddSample(i * 1e-5, 1, 0);
    ASSERT_LE(time->Minimum(), frame->Series1->MinX()) << i;
    ASSERT_GE(time->Maximum(), frame->Series1->MaxX()) << i;
  }
  const double last = 999e-5;
  ShowPage(frame, "I-View");
  struct Case {
    QRadioButton* radio;
    // Null where the mode has no use for the entry, which must then be disabled.
    const char *start, *interval;
    double low, high;
  };
  // Fixed runs from 2 ms to 2 + 3 = 5 ms; Most Recent covers the last 4 ms, from 5.99 ms to 9.99
  // ms; All covers everything stored.
  const Case cases[] = {{frame->RadioButtonIViewFixed, "2m", "3m", 2e-3, 5e-3},
                        {frame->RadioButtonIViewMostRecent, nullptr, "4m", last - 4e-3, last},
                        {frame->RadioButtonIViewAll, nullptr, nullptr, 0, last}};
  // No samples arrive in this loop, so the axis has to move on the click and the typed values
  // alone. All comes last, which puts the recorder back in the mode it started with.
  for (const Case& c : cases) {
    Click(c.radio);
    EXPECT_EQ(frame->InputOldStart->LMDEditInput->isEnabled(), c.start != nullptr);
    EXPECT_EQ(frame->InputOldInterval->LMDEditInput->isEnabled(), c.interval != nullptr);
    if (c.start) Type(frame->InputOldStart, c.start);
    if (c.interval) Type(frame->InputOldInterval, c.interval);
    EXPECT_NEAR(time->Minimum(), c.low, 1e-12) << c.radio->text().toStdString();
    EXPECT_NEAR(time->Maximum(), c.high, 1e-12) << c.radio->text().toStdString();
  }
  EXPECT_TRUE(rec->ViewAll);
  // Five divisions across the span: 9.99 ms / 5 = 1.998 ms.
  EXPECT_NEAR(time->desiredIncrement, last / 5, 1e-12);
}

TEST_F(RecorderFrame, ResetShiftsLaterSamplesByTheWholeSeconds) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  Feed(frame, 0, 2.5, 0.05, [](double) { return 1.0; });
  frame->AddSample(2.5, 1, 1);
  QTest::mouseClick(frame->LMDButtonReset, Qt::LeftButton);
  EXPECT_EQ(frame->Series1->Count(), 0);
  // Only the whole seconds of the last time, 2.5, become the origin; the fraction stays in the
  // later times.
  EXPECT_EQ(frame->m_timeOrigin, 2);
  frame->AddSample(2.75, 1, 1);
  frame->AddSample(3.5, 1, 1);
  ASSERT_EQ(frame->Series1->Count(), 2);
  // 2.75 - 2 = 0.75, and likewise 3.5 - 2 = 1.5 for the next point.
  EXPECT_DOUBLE_EQ(frame->Series1->XValue(0), 0.75);
  EXPECT_DOUBLE_EQ(frame->Series1->XValue(1), 1.5);
}

TEST_F(RecorderFrame, TheGraphPagesButtonsAndLimitsSetTheAxes) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  TSmallRecInstrument* rec = frame->GetInstrument();
  ShowPage(frame, "Graph");
  EXPECT_FALSE(frame->LMDSpeedButtonExpandVertAxis->isEnabled()) << "until Use Graph Settings";
  Click(frame->RadioButtonGraph);
  EXPECT_TRUE(rec->m_useGraphSettings);
  EXPECT_TRUE(frame->RadioButtonGraph2->isChecked()) << "the I-View page's pair follows";
  // Indexed by Case::axis: 0 is time, 1 is volts.
  CChartAxis* axes[] = {frame->ChartREC->BottomAxis(), frame->ChartREC->LeftAxis()};
  // Expanded, the middle half; contracted, twice the span. The time entries take no negative
  // limit, so the time axis contracts from [8, 16].
  struct Case {
    QToolButton* button;
    int axis;
    double from, to, low, high;
  };
  // Expanding takes a quarter of the span off each end: [0, 8] becomes [2, 6]. Contracting adds
  // half the span at each end: [8, 16] becomes [4, 20] and [0, 8] becomes [-4, 12].
  const Case cases[] = {{frame->LMDSpeedButtonExpandHorzAxis, 0, 0, 8, 2, 6},
                        {frame->LMDSpeedButtonContractHorzAxis, 0, 8, 16, 4, 20},
                        {frame->LMDSpeedButtonExpandVertAxis, 1, 0, 8, 2, 6},
                        {frame->LMDSpeedButtonContractVertAxis, 1, 0, 8, -4, 12}};
  for (const Case& c : cases) {
    // Both axes are set anew for every case, so no result depends on the button pressed before.
    for (CChartAxis* a : axes) a->SetMinMax(c.from, c.to);
    QTest::mouseClick(c.button, Qt::LeftButton);
    const CChartAxis* a = axes[c.axis];
    EXPECT_EQ(a->Minimum(), c.low) << c.button->objectName().toStdString();
    EXPECT_EQ(a->Maximum(), c.high);
    EXPECT_DOUBLE_EQ(a->desiredIncrement, (c.high - c.low) / 5);
    // The buttons must also write the new limits into the page's entries, or entries and axis
    // would disagree.
    TFrameInputOld* low = c.axis == 0 ? frame->FrameInputOldRecHorzStart : frame->FrameInputOldRecVertStart;
    TFrameInputOld* high = c.axis == 0 ? frame->FrameInputOldRecHorz : frame->FrameInputOldRecVert;
    EXPECT_EQ(low->m_value, c.low);
    EXPECT_EQ(high->m_value, c.high);
  }
  // Time limits typed in.
  Type(frame->FrameInputOldRecHorzStart, "200m");
  Type(frame->FrameInputOldRecHorz, "500m");
  EXPECT_DOUBLE_EQ(rec->TimeStart, 0.2);
  EXPECT_DOUBLE_EQ(rec->TimeEnd, 0.5);
  EXPECT_DOUBLE_EQ(axes[0]->Minimum(), 0.2);
  EXPECT_DOUBLE_EQ(axes[0]->Maximum(), 0.5);
  // (0.5 - 0.2) / 5 = 0.06, the same five divisions as after the buttons.
  EXPECT_NEAR(axes[0]->desiredIncrement, 0.06, 1e-12);
  // With the graph's settings the samples leave the time axis alone.
  frame->AddSample(3, 1, 1);
  // The sample at 3 s lies well past the typed limit of 0.5 s.
  EXPECT_DOUBLE_EQ(axes[0]->Maximum(), 0.5);

  // Y calipers on [0, 10]: 10 % inside, in volts or in percent of the span.
  axes[1]->SetMinMax(0, 10);
  Click(frame->CheckBoxVert);
  // 10 % of the span of 10 is 1, so the calipers start at 10 - 1 = 9 and 0 + 1 = 1.
  EXPECT_EQ(frame->ChartToolTop->YValue(), 9);
  EXPECT_EQ(frame->ChartToolBottom->YValue(), 1);
  EXPECT_EQ(frame->LMDLabelVert->text(), "8 Vdc");
  QTest::mouseClick(frame->LMDSpeedButtonPercent, Qt::LeftButton);
  // The same distance of 8 as a share of the span of 10.
  EXPECT_EQ(frame->LMDLabelVert->text(), "80%");
  Click(frame->CheckBoxVert);
  EXPECT_EQ(frame->LMDLabelVert->text(), "");
}

TEST_F(RecorderFrame, TheHelpButtonsShowTheirTexts) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  ShowPage(frame, "Storage");
  QTest::mouseClick(frame->LMDButtonCaptureHelp, Qt::LeftButton);
  // Qt keeps one tool tip for the whole application, so its text is that of the button clicked
  // last.
  EXPECT_EQ(QToolTip::text(),
            "The recorder can capture signal data for All time, but the data that is stored will "
            "be limited by the maximum number of points.  Most Recent will store data for the most "
            "recent time interval specified by Duration.  Fixed stores data starting with the "
            "Start time and until Start+Duration.");
  QTest::mouseClick(frame->LMDButtonHelpMaxCount, Qt::LeftButton);
  EXPECT_TRUE(QToolTip::text().startsWith("This is the maximum number of points per data series."));
}

TEST_F(RecorderFrame, ANewFrameShowsThePointsOfTheOldOneAndTheyCopyToAGraph) {
  TFrameSmRecorder* frame = AddRecorder();
  ASSERT_NE(frame, nullptr);
  TSmallRecInstrument* rec = frame->GetInstrument();
  // About one full sine cycle over the millisecond, so the values vary and a lost or shifted point
  // would be noticed.
  Feed(frame, 0, 1e-3, 1e-5, [](double t) { return std::sin(6283 * t); });
  std::vector<std::pair<double, double>> before;
  for (int i = 0; i < frame->Series1->Count(); ++i)
    before.emplace_back(frame->Series1->XValue(i), frame->Series1->YValue(i));
  ASSERT_EQ(before.size(), 100u);
  rec->ReleaseFrame();
  QApplication::processEvents();
  ASSERT_EQ(rec->Frame(), nullptr);
  // With no frame in place, the points live on in the instrument's own signal, from which the next
  // frame is filled.
  EXPECT_EQ(rec->m_trace1Signal->GetLength(), 100);
  rec->AttachFrame();
  QApplication::processEvents();
  auto* again = dynamic_cast<TFrameSmRecorder*>(rec->Frame());
  ASSERT_NE(again, nullptr);
  // The old pointer is only compared, not followed; from here on the test works with `again`.
  ASSERT_NE(again, frame);
  ASSERT_EQ(again->Series1->Count(), 100);
  for (int i = 0; i < 100; ++i) {
    // Compared exactly: the points must come back as stored, not resampled or rounded.
    ASSERT_EQ(again->Series1->XValue(i), before[i].first) << i;
    ASSERT_EQ(again->Series1->YValue(i), before[i].second) << i;
  }

  // Copy To Graph Document: trace 1 alone while trace 2 has no points, then both.
  ShowPage(again, "Export");
  struct Case {
    bool trace2;
  };
  for (const Case& c : {Case{false}, Case{true}}) {
    if (c.trace2) {
      // Feed hands values to both traces, but a hidden trace records none. Trace 2 is therefore
      // shown first, and the reset lets both series start from the same samples.
      rec->ShowTrace2 = true;
      again->LMDButtonResetClick();
      Feed(again, 0, 1e-3, 1e-5, [](double t) { return t; });
    }
    // The count before the copy is also the index at which the new graph is found.
    const int graphs = project->m_graphDocs.Count();
    QTest::mouseClick(again->LMDSpeedButtonCopyGraph, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(project->m_graphDocs.Count(), graphs + 1);
    zantrax::CGraphDoc* graph = project->m_graphDocs.Get(graphs)->AsGraphDoc();
    ASSERT_NE(graph, nullptr);
    zantrax::TQVSignal* one = graph->FindSignal("Trace 1", 0);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetLength(), again->Series1->Count());
    // Trace 2 must be absent from the first copy, not present as an empty signal.
    EXPECT_EQ(graph->FindSignal("Trace 2", 0) != nullptr, c.trace2);
    // Brings the main window back to the front after the copy, ready for the clicks of the next
    // pass.
    form->show();
    QApplication::setActiveWindow(form.get());
  }
}

}  // namespace
}  // namespace zxtest
