// The frequency plotter's frame in the program as it starts, over the RC low-pass opened with the
// real control and driven through QTest: its input-part list, the refusals of "Run Sweep", the
// output signal's name by the output lists (a node pair's voltage measured on ngspice), the
// source line and the AC analysis given back, the points it draws, the axis limits it refuses,
// another mode text kept and a range that never ends refused, a loaded linear sweep, its curves
// kept while no frame shows them, "Copy To Graph" and the chart's picture on the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMimeData>

#include "FreqSweepSupport.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/results/signals.h"

namespace zxtest {
namespace {

// Each test starts from a newly added plotter and reaches it from three sides: the frame with its
// controls, the instrument behind it that holds the settings and the saved curves, and the
// project's simulation interface that holds the analyses. Control mostly runs from a click on the
// frame through the instrument to a deck kept in the project's m_deckText, and back as points in
// Series1 to Series3. Tests about drawing skip the engine and feed points straight in through
// SetValue. Messages are cleared before an action so that what is read afterwards belongs to that
// action alone.
class FreqSweepFrame : public FreqSweepProgram {
 protected:
  void SetUp() override {
    FreqSweepProgram::SetUp();
    // A fatal assertion leaves only the function it stands in, so a failed base SetUp comes back
    // here and has to be asked for before the project is used.
    if (HasFatalFailure()) return;
    frame = AddPlotter();
    ASSERT_NE(frame, nullptr);
    plotter = frame->Plotter();
    ASSERT_NE(plotter, nullptr);
    // The tests need the concrete interface for GetAnalysis, SetEngine and the transient switch,
    // so a project with another kind of interface stops the test here.
    simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
  }
  void TearDown() override {
    // The hook sits in a context shared by the whole program, and the lambda the copy test puts
    // there refers to that test's local variables. It is taken out before the base TearDown so
    // that nothing can call it once those variables are gone.
    zantrax::InstrumentViewsContext::Get().copyChartToGraphDocument = nullptr;
    FreqSweepProgram::TearDown();
  }
  // Input V1, output out against 0, 1 V, dB, 20 Hz to 20 kHz by decades in 10 steps.
  void SetUpSweep() {
    Choose(frame->CmbBxSource, "V1");
    Choose(frame->CmbBxOutPos, "out");
    Choose(frame->CmbBxOutRef, "0");
    EnterVolts(frame, "1");
    // From 20 Hz to 20 kHz are three decades, so ten steps in each give 3 * 10 + 1 = 31 points.
    // Point 20 lies two decades above the start, at 2000 Hz, which is where the tests compare
    // magnitudes.
    SetSweep(frame, "20", "20k", 0, 10);
  }
  TFrameFreqSweep* frame = nullptr;
  TFreqSweepInstrument* plotter = nullptr;
  CircuitProjectSimIF* simIF = nullptr;
};

TEST_F(FreqSweepFrame, TheInputPartListHoldsTheIndependentSourcesOnly) {
  QStringList items;
  for (int i = 0; i < frame->CmbBxSource->count(); ++i) items << frame->CmbBxSource->itemText(i);
  // The low-pass also has a resistor and a capacitor, and neither may be offered as an input.
  EXPECT_EQ(items, QStringList{"V1"});
  EXPECT_TRUE(frame->CmbBxSource->isEnabled());
  EXPECT_FALSE(frame->CmbBxInPos->isEnabled()) << "input nodes wait for their choice";
  QTest::mouseClick(frame->LMDRadioButtonUseNodes, Qt::LeftButton);
  EXPECT_TRUE(frame->CmbBxInPos->isEnabled());
  EXPECT_FALSE(frame->CmbBxSource->isEnabled());
  // The choice reaches the plotter with the click itself; no FrameToModel is called in between.
  EXPECT_FALSE(plotter->UseSourcePart);
}

TEST_F(FreqSweepFrame, RunSweepRefusesAMissingInputOrOutputAndRunsNothing) {
  struct Row {
    const char* what;
    bool useSourcePart;
    const char* source;
    const char* inPos;
    const char* inRef;
    const char* outPos;
    const char* message;
  };
  // An input node pair is refused when neither side names a node other than ground, whether ground
  // is left empty or written as 0, ground or GROUND. The node rows keep V1 as source name to show
  // that a part's name does not count once nodes are chosen. In the last row both output nodes are
  // 0, which leaves nothing to measure.
  const Row rows[] = {
      {"no input part", true, "", "", "", "out", zantrax::kSweepNoInput},
      {"input node 0", false, "V1", "0", "", "out", zantrax::kSweepNoInput},
      {"input node ground", false, "V1", "ground", "0", "out", zantrax::kSweepNoInput},
      {"input node GROUND", false, "V1", "", "GROUND", "out", zantrax::kSweepNoInput},
      {"no output", true, "V1", "", "", "", zantrax::kSweepNoOutput},
      {"output at ground", true, "V1", "", "", "0", zantrax::kSweepNoOutput},
  };
  for (const Row& r : rows) {
    // The settings are written into the plotter itself, past the frame's lists, so that a row can
    // hold texts such as GROUND whether or not a list offers them.
    plotter->UseSourcePart = r.useSourcePart;
    plotter->sourceName = r.source;
    plotter->inputNodePos = r.inPos;
    plotter->inputNodeRef = r.inRef;
    plotter->outputNodePos = r.outPos;
    plotter->outputNodeRef = "0";
    // An empty deck text before the click makes any text found after it the work of this click.
    project->m_deckText.clear();
    Messages().Clear();
    QTest::mouseClick(frame->SpeedButtonRun, Qt::LeftButton);
    ASSERT_EQ(Messages().messages.size(), 1u) << r.what;
    EXPECT_EQ(Messages().messages[0].text, r.message) << r.what;
    EXPECT_EQ(Messages().messages[0].caption, "Alert") << r.what;
    EXPECT_TRUE(project->m_deckText.empty()) << r.what << ": nothing reaches the engine";
  }
}

TEST_F(FreqSweepFrame, TheOutputListsNameTheSignalAndANodePairIsMeasuredAsADifference) {
  SetUpSweep();
  struct Row {
    const char* pos;
    const char* ref;
    const char* base;
    double magnitudeAt2k;
  };
  // With x = 2 * pi * f * R * C the low-pass gives v(out) = v(in) / (1 + jx). Taking v(in) away
  // leaves -jx / (1 + jx), whose magnitude is x / sqrt(1 + x * x).
  const double x = 2 * kPi * 2000 * kR * kC;
  // Ground chosen as the positive node with out as the reference gives the same name and magnitude
  // as the usual order. Only a pair of two real nodes gets the form with a comma.
  const Row rows[] = {
      {"out", "0", "v(out)", Magnitude(2000)},
      {"0", "out", "v(out)", Magnitude(2000)},
      // v(out) - v(in) = -jx / (1 + jx).
      {"out", "in", "v(out, in)", x / std::sqrt(1 + x * x)},
  };
  // On the linear scale Series1 holds the magnitude itself, which can be compared with the
  // formulas without converting from dB.
  QTest::mouseClick(frame->SpeedButtonYLinear, Qt::LeftButton);
  for (const Row& r : rows) {
    Choose(frame->CmbBxOutPos, r.pos);
    Choose(frame->CmbBxOutRef, r.ref);
    Messages().Clear();
    RunSweep(frame);
    EXPECT_EQ(Said(), "") << r.base;
    EXPECT_EQ(plotter->baseSigTitle, r.base);
    EXPECT_EQ(plotter->magSigTitle, "mag(" + std::string(r.base) + ")");
    EXPECT_EQ(plotter->phSigTitle, "phase(" + std::string(r.base) + ")");
    // The count stays 31 on the second and third run too, so a run replaces the points of the one
    // before it and does not add to them.
    ASSERT_EQ(frame->Series1->Count(), 31) << r.base;
    EXPECT_NEAR(frame->Series1->YValue(20), r.magnitudeAt2k, 1e-4) << r.base;
  }
}

TEST_F(FreqSweepFrame, AnOutputWithoutAReferenceIsMeasuredAgainstTheGround) {
  Choose(frame->CmbBxSource, "V1");
  Choose(frame->CmbBxOutPos, "out");
  ASSERT_EQ(frame->CmbBxOutRef->currentText(), "") << "a new frame's reference is left empty";
  EnterVolts(frame, "1");
  SetSweep(frame, "20", "20k", 0, 10);
  QTest::mouseClick(frame->SpeedButtonYLinear, Qt::LeftButton);
  Messages().Clear();
  RunSweep(frame);
  EXPECT_EQ(Said(), "");
  // The empty reference leaves no trace in the name: it is the same v(out) that an explicit 0
  // gives.
  EXPECT_EQ(plotter->baseSigTitle, "v(out)");
  ASSERT_EQ(frame->Series1->Count(), 31);
  EXPECT_NEAR(frame->Series1->YValue(20), Magnitude(2000), 1e-4);
}

TEST_F(FreqSweepFrame, TheSourceLineAndTheACAnalysisGivenBackWhole) {
  // Every sweep value set here differs from what the plotter will ask for: octaves against
  // decades, 5 against 20 Hz, 50 against 20 kHz, 7 against 10 steps. A value not given back after
  // the run therefore shows.
  zantrax::CSimulation* ac = simIF->GetAnalysis(2);
  ASSERT_TRUE(ac->SetParamByKeyword("step_by", "Octave"));
  ASSERT_TRUE(ac->SetParamByKeyword("start", "5"));
  ASSERT_TRUE(ac->SetParamByKeyword("stop", "50k"));
  ASSERT_TRUE(ac->SetParamByKeyword("numsteps", "7"));
  ASSERT_TRUE(ac->SetParamByKeyword("use_DB", "true"));
  QTest::mouseClick(frame->LMDRadioButtonUseNodes, Qt::LeftButton);
  Choose(frame->CmbBxInPos, "in");
  Choose(frame->CmbBxInRef, "0");
  Choose(frame->CmbBxOutPos, "out");
  Choose(frame->CmbBxOutRef, "0");
  EnterVolts(frame, "1");
  SetSweep(frame, "20", "20k", 0, 10);
  RunSweep(frame);
  EXPECT_EQ(Said(), "");
  const std::string deck(project->m_deckText);
  EXPECT_NE(deck.find("VSweepSource in 0 0.000000 AC 1.000000\n"), std::string::npos) << deck;
  // VSweepSource stands in for V1 in this deck, so V1 must not have a line of its own.
  EXPECT_EQ(LinesStarting(deck, "V1 "), 0) << deck;
  EXPECT_NE(deck.find(".AC Dec  10  20  20000"), std::string::npos)
      << "the run's AC analysis: decades, 10 points, 20 Hz to 20 kHz\n"
      << deck;
  EXPECT_EQ(plotter->sourceName, "VSweepSource");
  EXPECT_EQ(frame->Series1->Count(), 31);
  // Afterwards its former values, its dB display included.
  EXPECT_EQ(ac->GetParamByName("step_by")->m_text, "Octave");
  EXPECT_DOUBLE_EQ(ac->GetParamByName("start")->GetDouble(), 5);
  EXPECT_DOUBLE_EQ(ac->GetParamByName("stop")->GetDouble(), 50e3);
  EXPECT_EQ(ac->GetParamByName("numsteps")->GetDouble(), 7);
  EXPECT_TRUE(ac->UseDB());

  // A small amplitude stays itself.
  plotter->sourceAmp = 4e-7;
  frame->TInputVFrameAmplitude->SetValue(4e-7);
  RunSweep(frame);
  // With the six decimals of the first run 4e-7 would be written as 0.000000 and the source would
  // drive nothing, so a small amplitude has to appear in exponent form.
  EXPECT_NE(std::string(project->m_deckText).find("VSweepSource in 0 0.000000 AC 4.000000e-07\n"),
            std::string::npos)
      << project->m_deckText;
}

TEST_F(FreqSweepFrame, SetValueDrawsEachPointInTheUnitAndUnwrapsThePhase) {
  struct Point {
    double f, phase, m;
  };
  struct Row {
    const char* what;
    bool dB;
    std::vector<Point> points;
    double lastY, lastPhase;
    int count;
  };
  // Phases are brought within half a turn: 190 after -170 becomes 190 - 360 = -170, and a first
  // 270 becomes -90. In dB 1e-31 is 20 * -31 = -620, still an ordinary value. A magnitude of 0 is
  // drawn at -99999 on both scales, and so is a negative one in dB, since neither has a logarithm.
  // A negative frequency adds no point, so that row still counts one.
  const Row rows[] = {
      {"190 after -170", true, {{10, -170, 1}, {20, 190, 1}}, 0, -170, 2},
      {"a first 270", true, {{10, 270, 1}}, 0, -90, 1},
      {"linear 0", false, {{10, 0, 0}}, -99999, 0, 1},
      {"dB 1", true, {{10, 0, 1}}, 0, 0, 1},
      {"dB 1e-31", true, {{10, 0, 1e-31}}, -620, 0, 1},
      {"linear 1e-31", false, {{10, 0, 1e-31}}, 1e-31, 0, 1},
      {"dB 0", true, {{10, 0, 0}}, -99999, 0, 1},
      {"dB below 0", true, {{10, 0, -1}}, -99999, 0, 1},
      {"f -1 adds nothing", true, {{10, 0, 1}, {-1, 50, 5}}, 0, 0, 1},
  };
  for (const Row& r : rows) {
    // SetValue appends, and the phase it draws can depend on the point before, so each row has to
    // begin with empty series.
    for (auto* s : {frame->Series1, frame->Series2, frame->Series3}) s->Clear();
    // The scale is chosen while the series are empty, so the values checked below come from
    // SetValue and not from a later conversion of drawn points.
    QTest::mouseClick(r.dB ? frame->SpeedButtonDB : frame->SpeedButtonYLinear, Qt::LeftButton);
    for (const Point& p : r.points) frame->SetValue(p.f, p.phase, p.m);
    ASSERT_EQ(frame->Series1->Count(), r.count) << r.what;
    ASSERT_EQ(frame->Series3->Count(), r.count) << r.what;
    EXPECT_NEAR(frame->Series1->YValue(r.count - 1), r.lastY, 1e-9) << r.what;
    EXPECT_NEAR(frame->Series2->YValue(r.count - 1), r.lastPhase, 1e-9) << r.what;
  }
  // "dB" over the raw magnitudes, and back.
  for (auto* s : {frame->Series1, frame->Series2, frame->Series3}) s->Clear();
  QTest::mouseClick(frame->SpeedButtonYLinear, Qt::LeftButton);
  frame->SetValue(10, 0, 1);
  frame->SetValue(20, 0, 0.1);
  QTest::mouseClick(frame->SpeedButtonDB, Qt::LeftButton);
  // A magnitude of 1 is 0 dB and 0.1 is 20 * log10(0.1) = -20 dB. Going back to linear must return
  // 0.1.
  EXPECT_NEAR(frame->Series1->YValue(0), 0, 1e-12);
  EXPECT_NEAR(frame->Series1->YValue(1), -20, 1e-12);
  // The scale button's state is carried into YinDB by FrameToModel, so it is called before each
  // check of the flag.
  plotter->FrameToModel();
  EXPECT_TRUE(plotter->YinDB);
  QTest::mouseClick(frame->SpeedButtonYLinear, Qt::LeftButton);
  EXPECT_NEAR(frame->Series1->YValue(1), 0.1, 1e-12);
  plotter->FrameToModel();
  EXPECT_FALSE(plotter->YinDB);
}

TEST_F(FreqSweepFrame, TheApplyButtonsRefuseLimitsInTheWrongOrder) {
  struct Row {
    QLineEdit *min, *max;
    QToolButton *manual, *apply;
    const char *lo, *hi, *message;
  };
  // The maximum must be strictly greater: -30 lies below -20, and the equal pair 90 and 90 is
  // refused as well. The frequency row has its own wording.
  const Row rows[] = {
      {frame->LMDEditMin, frame->LMDEditMax, frame->LMDSpeedButtonManual,
       frame->LMDSpeedButtonEditMinMax, "-20", "-30",
       "The maximum Y-Axis value must be greater than its minimum \nvalue."},
      {frame->LMDEditPhMin, frame->LMDEditPhMax, frame->LMDSpeedButtonPhManual,
       frame->LMDSpeedButtonPhEditMinMax, "90", "90",
       "The maximum Y-Axis value must be greater than its minimum \nvalue."},
      {frame->LMDEditFreqMin, frame->LMDEditFreqMax, frame->LMDSpeedButton3,
       frame->LMDSpeedButtonXminmaxApply, "1Meg", "1k",
       "The stop frequency must be greater than the start frequency."},
  };
  for (const Row& r : rows) {
    QTest::mouseClick(r.manual, Qt::LeftButton);
    // A disabled button ignores the mouse, so without this check a missing message could mean only
    // that Apply was never pressed.
    ASSERT_TRUE(r.apply->isEnabled());
    r.min->setText(r.lo);
    r.max->setText(r.hi);
    Messages().Clear();
    QTest::mouseClick(r.apply, Qt::LeftButton);
    ASSERT_EQ(Messages().messages.size(), 1u) << r.message;
    EXPECT_EQ(Messages().messages[0].text, r.message);
    EXPECT_EQ(Messages().messages[0].caption, "Error");
  }
  // Limits in order are taken, with their multipliers.
  frame->LMDEditFreqMin->setText("1k");
  frame->LMDEditFreqMax->setText("1Meg");
  Messages().Clear();
  QTest::mouseClick(frame->LMDSpeedButtonXminmaxApply, Qt::LeftButton);
  EXPECT_EQ(Said(), "");
  EXPECT_DOUBLE_EQ(frame->Chart1->BottomAxis()->Minimum(), 1e3);
  EXPECT_DOUBLE_EQ(frame->Chart1->BottomAxis()->Maximum(), 1e6);
}

TEST_F(FreqSweepFrame, ARangeThatWouldNeverEndIsRefused) {
  Choose(frame->CmbBxSource, "V1");
  Choose(frame->CmbBxOutPos, "out");
  Choose(frame->CmbBxOutRef, "0");
  zantrax::TFrameFrequencySweep* sweep = frame->TFrameFrequencySweep1;
  struct Row {
    const char* what;
    double start, stop;
    int typeIndex;
    int steps;
    double stepSize;
  };
  // Each row spoils one value and keeps the others usable. Decade steps multiply the frequency, so
  // from a start of 0 they would stay at 0. The step count matters for the interval types and the
  // step size only for the linear one, which is why the last row has ten steps and is refused all
  // the same.
  const Row rows[] = {
      {"a stop below the start", 20e3, 20, 0, 10, 1000},
      {"a start of 0", 0, 20e3, 0, 10, 1000},
      {"no steps per interval", 20, 20e3, 2, 0, 1000},
      {"a linear step of 0", 20, 20e3, 1, 10, 0},
  };
  for (const Row& r : rows) {
    sweep->SetStartFrequency(r.start);
    sweep->SetStopFrequency(r.stop);
    sweep->SetStepsPerInterval(r.steps);
    sweep->SetStepSize(r.stepSize);
    sweep->ComboBoxStepInterval->setCurrentIndex(r.typeIndex);
    Messages().Clear();
    project->m_deckText.clear();
    QTest::mouseClick(frame->SpeedButtonRun, Qt::LeftButton);
    ASSERT_EQ(Messages().messages.size(), 1u) << r.what;
    EXPECT_EQ(Messages().messages[0].text, zantrax::kSweepRangeInvalid) << r.what;
    EXPECT_EQ(Messages().messages[0].caption, "Alert") << r.what;
    // The refusal has to come before a deck is written, not after the engine has been given one.
    EXPECT_TRUE(project->m_deckText.empty()) << r.what;
  }
}

TEST_F(FreqSweepFrame, ALoadedLinearSweepShowsItsStepSize) {
  plotter->stepBy = "Linear";
  plotter->stepSize = 250;
  // Loading goes from the instrument to the controls, the opposite way to FrameToModel, so the
  // fields are set on the plotter first.
  frame->LoadFromInstrument(project);
  zantrax::TFrameFrequencySweep* sweep = frame->TFrameFrequencySweep1;
  EXPECT_EQ(sweep->ComboBoxStepInterval->currentText(), "Linear");
  EXPECT_EQ(sweep->LabelStep->text(), "Step Size");
  // isHidden tells whether the widget itself was hidden, while isVisible would also depend on the
  // windows around it.
  EXPECT_FALSE(sweep->FrameInputOldStep->isHidden());
  EXPECT_TRUE(sweep->LMDSpinEditStepsPerInt->isHidden());
  EXPECT_DOUBLE_EQ(sweep->m_stepSize, 250);
  // A type no item has leaves the list without a selection and shows the steps.
  plotter->stepBy = "Random";
  frame->LoadFromInstrument(project);
  EXPECT_EQ(sweep->ComboBoxStepInterval->currentIndex(), -1);
  // The unknown text is kept beside the empty selection and is not replaced by one of the list's
  // own types.
  EXPECT_EQ(sweep->m_stepBy, "Random");
}

TEST_F(FreqSweepFrame, TheCurvesAndTheAxesOutliveTheFrame) {
  QTest::mouseClick(frame->SpeedButtonYLinear, Qt::LeftButton);
  frame->SetValue(100, -10, 0.5);
  frame->SetValue(1000, -40, 0.25);
  QTest::mouseClick(frame->LMDSpeedButtonPhManual, Qt::LeftButton);
  frame->LMDEditPhMin->setText("-90");
  frame->LMDEditPhMax->setText("0");
  QTest::mouseClick(frame->LMDSpeedButtonPhEditMinMax, Qt::LeftButton);
  // The settings are handed to the plotter while the frame still exists, since ReleaseFrame takes
  // the frame away.
  frame->ChangeSettings();
  plotter->FrameToModel();
  // From here on the fixture's frame pointer must not be used. The points are now held by the two
  // signals and the axes by m_savedChart, and the next frame is reached through m_frame.
  plotter->ReleaseFrame();
  QApplication::processEvents();
  ASSERT_EQ(plotter->m_frame, nullptr);
  ASSERT_NE(plotter->m_savedChart, nullptr);
  EXPECT_EQ(plotter->m_ampSignal->GetLength(), 2);
  EXPECT_EQ(plotter->m_phaseSignal->GetLength(), 2);

  plotter->AttachFrame();
  QApplication::processEvents();
  auto* again = dynamic_cast<TFrameFreqSweep*>(static_cast<zantrax::InstrumentFrame*>(plotter->m_frame));
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->Series1->Count(), 2);
  EXPECT_DOUBLE_EQ(again->Series1->XValue(1), 1000);
  EXPECT_DOUBLE_EQ(again->Series1->YValue(1), 0.25);
  ASSERT_EQ(again->Series2->Count(), 2);
  EXPECT_DOUBLE_EQ(again->Series2->YValue(0), -10);
  // The phase limits typed into the first frame belong to the right axis.
  EXPECT_DOUBLE_EQ(again->Chart1->RightAxis()->Minimum(), -90);
  EXPECT_DOUBLE_EQ(again->Chart1->RightAxis()->Maximum(), 0);
  EXPECT_TRUE(again->SpeedButtonYLinear->isChecked());
  // The raw magnitudes come back too: "dB" converts them.
  QTest::mouseClick(again->SpeedButtonDB, Qt::LeftButton);
  // The converted value is 20 * log10(0.25), about -12.04 dB.
  EXPECT_NEAR(again->Series1->YValue(1), 20 * std::log10(0.25), 1e-9);
}

TEST_F(FreqSweepFrame, CopyToGraphHandsTheTwoCurvesToTheGraphWindow) {
  int copies = 0;
  // Starting at -1 keeps a hook that was never called apart from one that was handed empty curves.
  int amplitudePoints = -1, phasePoints = -1;
  bool keptWhileCopying = true;
  zantrax::InstrumentViewsContext::Get().copyChartToGraphDocument =
      [&](zantrax::charts::CChart& chart, zantrax::charts::CChartSeriesQt& amplitude,
          zantrax::charts::CChartSeriesQt& phase) {
        ++copies;
        EXPECT_EQ(&chart, frame->Chart1);
        amplitudePoints = amplitude.Count();
        phasePoints = phase.Count();
        // The flag is read inside the hook, the only moment that shows whether the frame is held
        // during the copy. It starts as true, so it proves something only together with the count
        // of one copy.
        keptWhileCopying = !plotter->m_frameReleasable;
      };
  frame->SetValue(100, -10, 0.5);
  frame->SetValue(1000, -40, 0.25);
  frame->SetValue(2000, -50, 0.2);
  QTest::mouseClick(frame->LMDSpeedButtonCopyGraph, Qt::LeftButton);
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(amplitudePoints, 3);
  EXPECT_EQ(phasePoints, 3);
  EXPECT_TRUE(keptWhileCopying) << "the frame stays while the graph is made";
  EXPECT_TRUE(plotter->m_frameReleasable);
  // Copying also stores the curves and the raw magnitudes in the plotter, though the frame has not
  // been released.
  EXPECT_EQ(plotter->m_ampSignal->GetLength(), 3);
  EXPECT_EQ(plotter->m_phaseSignal->GetLength(), 3);
  ASSERT_NE(plotter->m_savedChart, nullptr);
  EXPECT_EQ(plotter->m_savedChart->rawMagnitude.size(), 3u);
}

TEST_F(FreqSweepFrame, TheFrequencyAxisFollowsThePointsAsTheyArrive) {
  frame->SetValue(20, -1, 0.9);
  frame->SetValue(20000, -80, 0.01);
  const auto* bottom = frame->Chart1->BottomAxis();
  EXPECT_LE(bottom->Minimum(), 20);
  EXPECT_GE(bottom->Maximum(), 20000);
  EXPECT_GT(bottom->Minimum(), 1) << "the axis is the sweep's, not the empty chart's decades";
  const auto* left = frame->Chart1->LeftAxis();
  // No scale button is clicked, so these bounds rest on a new frame drawing linear amplitudes. In
  // dB the two points would lie at about -0.9 and -40.
  EXPECT_LE(left->Minimum(), 0.01);
  EXPECT_GE(left->Maximum(), 0.9) << "the linear amplitude axis holds the points too";
}

TEST_F(FreqSweepFrame, CopyToClipboardLeavesTheChartsPictureAndItsPdf) {
  frame->SetValue(100, -10, 0.5);
  frame->SetValue(1000, -40, 0.25);
  // Emptying the clipboard first makes sure that the picture found below comes from this click.
  QApplication::clipboard()->clear();
  frame->LMDSpeedButtonCopy->click();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasImage());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_GE(image.width(), 400);
  EXPECT_GE(image.height(), 300);
  // The same clipboard entry carries the PDF beside the image; %PDF is the signature such a file
  // begins with.
  EXPECT_TRUE(data->data("application/pdf").startsWith("%PDF"));
}

// Any other mode text runs the engine's own large-signal AC analysis with the plotter's sweep,
// every other analysis off; its deck goes to the engine, here one that only keeps it.
TEST_F(FreqSweepFrame, AnotherModeRunsTheEnginesLargeSignalACAnalysis) {
  // This engine simulates nothing. It copies the text of each deck, so that the decks can still be
  // counted after the call, and returns 0.
  struct KeepsDecks final : zantrax::SimIfEngine {
    int RunSimulation(int, char, char, const char* deck) override {
      decks.emplace_back(deck);
      return 0;
    }
    std::vector<std::string> decks;
  } engine;
  simIF->SetEngine(&engine);
  // The transient is switched on beforehand so that the run has another analysis to switch off.
  simIF->SetTranEnabled(true);
  Choose(frame->CmbBxSource, "V1");
  Choose(frame->CmbBxOutPos, "out");
  Choose(frame->CmbBxOutRef, "0");
  EnterVolts(frame, "2");
  SetSweep(frame, "100", "10k", 0, 5);
  frame->ComboBoxMode->setCurrentText("AC");
  QApplication::processEvents();
  RunSweep(frame);
  EXPECT_EQ(Said(), "");
  ASSERT_EQ(engine.decks.size(), 1u);
  // The plotter's range, steps, amplitude and source name must all arrive in the parameters of
  // this analysis, with its own graph and table kept off.
  zantrax::CSimulation* large = simIF->GetAnalysis(29);
  EXPECT_TRUE(large->m_outputs.enabled);
  EXPECT_FALSE(large->m_outputs.DisplayGraph);
  EXPECT_FALSE(large->m_outputs.DisplayTable);
  EXPECT_DOUBLE_EQ(large->GetParamByName("start")->GetDouble(), 100);
  EXPECT_DOUBLE_EQ(large->GetParamByName("stop")->GetDouble(), 10e3);
  EXPECT_EQ(large->GetParamByName("numsteps")->GetDouble(), 5);
  EXPECT_DOUBLE_EQ(large->GetParamByName("amplitude")->GetDouble(), 2);
  EXPECT_EQ(std::string(large->GetParamByName("source")->m_text), "V1");
  EXPECT_FALSE(simIF->GetTranEnabled()) << "every other analysis is off";
  EXPECT_EQ(form->LMDProgress->text(), "Idle");

  // A stop below the start runs nothing.
  frame->TFrameFrequencySweep1->SetStartFrequency(10e3);
  frame->TFrameFrequencySweep1->SetStopFrequency(100);
  Messages().Clear();
  QTest::mouseClick(frame->SpeedButtonRun, Qt::LeftButton);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text, zantrax::kSweepRangeInvalid);
  // The count is still one from the run before, so the range check holds in this mode too and
  // comes before the engine is called.
  EXPECT_EQ(engine.decks.size(), 1u);
  // The engine is a local variable while the interface lives on with the project into TearDown, so
  // it is detached before it goes out of scope.
  simIF->SetEngine(nullptr);
}

}  // namespace
}  // namespace zxtest
