// The instrument base: unique names, the sliding window and the range tracker on small signals,
// the reference texts, the common text of a block and its way through a project file, the
// frame heights and when taking values is worth the work.
#include <cmath>
#include <limits>
#include <memory>

#include "MeterSupport.h"
#include "ProjectFixture.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zxtest {
namespace {

using zantrax::FormatPinRef;
using zantrax::FormatSignalRef;
using zantrax::InstrumentFrame;
using zantrax::kEmptyMax;
using zantrax::kEmptyMin;
using zantrax::NodePairText;
using zantrax::TInstrument;

// Takes the newest value of v(a) as both values of its step.
class SampleInstrument final : public TInstrument {
 public:
  SampleInstrument() : TInstrument(InstrumentKind::Recorder) {}
  // A result that went back in time must restart the window before anything is added to it.
  // AdvanceTime is reached only when v(a) was found, so a result without that signal moves no time
  // and adds no sample.
  void TakeValues(CSimulationResult* result) override {
    RestartWhenTimeWentBack(result);
    double v = 0;
    if (!NewestValue(result, CString("v(a)"), v)) return;
    AccumulateSample(v, v, AdvanceTime(result));
  }
  // The reading has to be set first, because TrackRange works on m_reading.
  void ComputeAndShow() override {
    m_reading = m_window.Mean();
    TrackRange();
  }
};

// Feeds the instrument one point of v(a) at the time.
void Step(SampleInstrument& instrument, LiveResults& run, double time, double v) {
  run.Add(time, {{"v(a)", v}});
  instrument.TakeValues(run.Result());
}

// A frame that keeps what the model sets.
class RecordingFrame final : public InstrumentFrame {
 public:
  int Height() const override { return height; }
  void SetHeight(int h) override { height = h; }
  void FitParentWidth() override { ++fits; }
  CString Title() const override { return title; }
  void SetTitle(std::string_view t) override { title = t; }
  // Destroy only counts, since the tests keep their frames on the stack and read the counters
  // afterwards.
  void Destroy() override { ++destroyed; }
  void ForgetInstrument() override { ++forgotten; }
  // The starting height is well above the collapsed one, so a new frame counts as open.
  int height = 60;
  int fits = 0, destroyed = 0, forgotten = 0;
  CString title;
};

// ---- Names.

class InstrumentBase : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    zantrax::InstallMeters();
    project = NewProject("P");
  }
  CCircuitProject* project = nullptr;
};

// The three kinds of instrument share one set of names. The first takes the bare base and the
// suffixes then start at 0.
TEST_F(InstrumentBase, NamesCountUpFromTheBaseWithoutRegardToCase) {
  const CString names[] = {project->NewVoltmeterInstrument()->m_refName,
                           project->NewAmmeterInstrument()->m_refName,
                           project->NewSmallScopeInstrument()->m_refName};
  EXPECT_EQ(names[0], "inst");
  EXPECT_EQ(names[1], "inst_0");
  EXPECT_EQ(names[2], "inst_1");
  project->NewVoltmeterInstrument()->m_refName = "vm";
  ProjectInstrument* second = project->NewVoltmeterInstrument();
  // "VM" clashes with "vm", so a suffix is added, but the letters stay as they were asked for.
  second->AssignUniqueRefName(*project, "VM");
  EXPECT_EQ(second->m_refName, "VM_0");
  // The instrument itself is no clash.
  second->AssignUniqueRefName(*project, "VM_0");
  EXPECT_EQ(second->m_refName, "VM_0");
  EXPECT_EQ(project->FindInstrumentByName("vm_0"), second);
}

// ---- The sliding window.

TEST(SampleWindow, ASubWindowClosesWhenItHoldsExactlyOnePercentOfThePeriod) {
  LiveResults run;
  SampleInstrument instrument;
  // One percent of 100 is 1, and quarter steps add up exactly in binary, so the test meets the
  // limit itself and not a value rounded to either side of it.
  instrument.SetSamplePeriod(100.0);
  Step(instrument, run, 0.0, 1.0);
  for (double t : {0.25, 0.5, 0.75}) Step(instrument, run, t, 1.0);
  // Three steps of 0.25 are still below the limit and stay in the open sub-window. The fourth
  // reaches 1.0, which closes it and empties the open one.
  EXPECT_TRUE(instrument.m_window.records.empty());
  EXPECT_DOUBLE_EQ(instrument.m_window.open.duration, 0.75);
  Step(instrument, run, 1.0, 1.0);
  ASSERT_EQ(instrument.m_window.records.size(), 1u);
  EXPECT_EQ(instrument.m_window.records.front().duration, 1.0);
  EXPECT_EQ(instrument.m_window.open.duration, 0.0);
}

TEST(SampleWindow, ManySmallStepsKeepTheMeanInAWindowOfAboutAHundredRecords) {
  LiveResults run;
  SampleInstrument instrument;
  // One percent of 1 ms is 10 us, so about ten steps of 1 us share a record and about a hundred
  // records fill the window. The run lasts 2 ms, so the second half also trims.
  instrument.SetSamplePeriod(1e-3);
  for (int i = 0; i <= 2000; ++i) {
    Step(instrument, run, i * 1e-6, 3.0);
    ASSERT_LE(instrument.m_window.records.size(), 101u) << "step " << i;
  }
  const double t = instrument.m_window.Length();
  // Trimming drops whole records, so the window may end up short of the period by up to about one
  // record of 10 us.
  EXPECT_GT(t, 0.00099);
  EXPECT_LE(t, 0.001);
  // The sum divided by the length stays 3 only if each trimmed record takes its share out of the
  // sum as well as its time.
  EXPECT_NEAR(instrument.m_window.sums.v / t, 3.0, 1e-12);
  instrument.ComputeAndShow();
  EXPECT_NEAR(instrument.m_reading, 3.0, 1e-12);
}

// Steps of 20 us in a window of 1 ms: each step is a sub-window of its own (1 % is 10 us).
TEST(SampleWindow, ASpikeIsTheMaximumUntilItsSubWindowIsTrimmedOut) {
  LiveResults run;
  SampleInstrument instrument;
  instrument.SetSamplePeriod(1e-3);
  // The spike is the sample at 200 us, and its record covers the step from 180 to 200 us.
  constexpr double kStep = 20e-6, kSpike = 10 * kStep;
  bool seenKept = false, seenTrimmed = false;
  for (int i = 0; i <= 150; ++i) {
    const double t = i * kStep;
    Step(instrument, run, t, i == 10 ? 5.0 : 1.0);
    if (i < 10) continue;
    const zantrax::SampleWindow& w = instrument.m_window;
    // The window starts on multiples of 20 us. The limit of 190 us lies midway between a start of
    // 180 us, with the spike's record still inside, and one of 200 us, with it gone, so rounding
    // can't pick the wrong branch.
    if (w.start < kSpike - kStep / 2) {
      seenKept = true;
      EXPECT_EQ(w.max, 5.0) << "step " << i;
      EXPECT_NEAR(w.maxTime, kSpike, 1e-12) << "step " << i;
    } else {
      seenTrimmed = true;
      ASSERT_FALSE(w.records.empty());
      EXPECT_EQ(w.max, 1.0) << "step " << i;
      // Every record holds 1: the earliest one's end.
      EXPECT_DOUBLE_EQ(w.maxTime, w.start + w.records.front().duration) << "step " << i;
    }
  }
  // Both flags are needed, because a loop that reached only one branch would pass without testing
  // the other.
  EXPECT_TRUE(seenKept);
  EXPECT_TRUE(seenTrimmed);
}

// The step is ten times the period. Trimming by age alone would leave nothing to average, so the
// newest record is kept whole.
TEST(SampleWindow, AStepLongerThanThePeriodStaysAsTheNewestSubWindow) {
  LiveResults run;
  SampleInstrument instrument;
  instrument.SetSamplePeriod(1e-4);
  Step(instrument, run, 0.0, 7.0);
  Step(instrument, run, 1e-3, 2.0);
  ASSERT_EQ(instrument.m_window.records.size(), 1u);
  EXPECT_EQ(instrument.m_window.start, 0.0);
  instrument.ComputeAndShow();
  // The value at the end of a step counts for the whole step. The 7 at time 0 has no duration and
  // so no weight, which leaves a mean of 2.
  EXPECT_DOUBLE_EQ(instrument.m_reading, 2.0);
}

TEST(SampleWindow, AResetEmptiesEverythingAndTheFirstStepOnlyStartsTheWindow) {
  LiveResults run;
  SampleInstrument instrument;
  instrument.SetSamplePeriod(1e-3);
  for (int i = 0; i <= 20; ++i) Step(instrument, run, i * 1e-4, 1.0 + i);
  instrument.ComputeAndShow();
  // The window and the range must hold records before the reset, or finding them empty afterwards
  // would show nothing.
  ASSERT_FALSE(instrument.m_window.records.empty());
  ASSERT_FALSE(instrument.m_range.records.empty());

  instrument.ResetAtRunStart();
  // This is a reference to the member, so the checks after the new run's first block see the new
  // state through it.
  const zantrax::SampleWindow& w = instrument.m_window;
  EXPECT_EQ(instrument.m_reading, -99999.0);
  // A time of -1 lies before a run that begins at 0, so its first block isn't taken for a step
  // back.
  EXPECT_EQ(w.now, -1.0);
  EXPECT_TRUE(w.records.empty());
  EXPECT_TRUE(instrument.m_range.records.empty());
  // The empty maximum is very low and the empty minimum very high, so the first real value
  // replaces both. At a third of the double range, even their difference, about 1.2e308, doesn't
  // overflow.
  EXPECT_EQ(kEmptyMax, -std::numeric_limits<double>::max() / 3);
  EXPECT_EQ(kEmptyMin, std::numeric_limits<double>::max() / 3);
  EXPECT_NEAR(kEmptyMax, -5.99e307, 0.01e307);
  for (double max : {w.max, w.open.max, instrument.m_range.max, instrument.m_range.open.max})
    EXPECT_EQ(max, kEmptyMax);
  for (double min : {w.min, w.open.min, instrument.m_range.min, instrument.m_range.open.min})
    EXPECT_EQ(min, kEmptyMin);
  EXPECT_EQ(w.sums.v, 0.0);
  EXPECT_EQ(instrument.m_range.previous, 0.0);

  LiveResults next;  // a new run's first block
  Step(instrument, next, 2e-3, 4.0);
  EXPECT_EQ(w.start, 2e-3);
  EXPECT_EQ(w.now, 2e-3);
  EXPECT_EQ(w.sums.v, 0.0);
  // The window has no length yet, and the mean is 0 instead of the result of dividing 0 by 0.
  EXPECT_EQ(w.Mean(), 0.0);
}

TEST(SampleWindow, AResultBeforeTheCurrentTimeStartsTheInstrumentAgain) {
  LiveResults run;
  SampleInstrument instrument;
  for (int i = 0; i <= 5; ++i) Step(instrument, run, i * 1e-4, 1.0);
  LiveResults earlier;
  // Time falls from 0.5 ms to 0.1 ms. The window starts over at 0.1 ms, and the 9 adds nothing to
  // the sum because it's the first point again.
  Step(instrument, earlier, 1e-4, 9.0);
  EXPECT_EQ(instrument.m_window.start, 1e-4);
  EXPECT_EQ(instrument.m_window.sums.v, 0.0);
}

// ---- The display range.

TEST(RangeTracker, AFixedRangeIsTheManualOneWhateverTheReading) {
  SampleInstrument instrument;
  instrument.m_autoScale = false;
  instrument.m_maxRange = 4.0;
  instrument.m_minRange = -3.0;
  // One reading lies above the manual range, one below and one inside. The time moves on before
  // each so that TrackRange sees a new step.
  for (double reading : {10.0, -20.0, 0.5}) {
    instrument.m_window.now += 1e-3;
    instrument.m_reading = reading;
    instrument.TrackRange();
    EXPECT_EQ(instrument.m_range.max, 4.0);
    EXPECT_EQ(instrument.m_range.min, -3.0);
  }
}

// Steps of the whole period: every step closes a range record older than the period.
TEST(RangeTracker, NothingIsTrimmedUntilSevenRecordsExist) {
  SampleInstrument instrument;
  instrument.SetSamplePeriod(1e-3);
  for (int i = 1; i <= 6; ++i) {
    // The time and the reading are set by hand, so the tracker is tested without any samples in
    // the window.
    instrument.m_window.now = i * 1e-3;
    instrument.m_reading = i;
    instrument.TrackRange();
  }
  EXPECT_EQ(instrument.m_range.records.size(), 6u);
  EXPECT_EQ(instrument.m_range.trimmed, 0.0);
  // The readings 1 to 6 all still count, although the oldest records lie well outside the 1 ms
  // period.
  EXPECT_EQ(instrument.m_range.max, 6.0);
  EXPECT_EQ(instrument.m_range.min, 1.0);
  instrument.m_window.now = 7e-3;
  instrument.m_reading = 7.0;
  instrument.TrackRange();
  const zantrax::RangeTracker& r = instrument.m_range;
  // The seventh record starts the trimming. What remains covers at most one period up to 7 ms,
  // which leaves only the reading 7, and the small addition allows for rounding.
  EXPECT_LT(r.records.size(), 7u);
  EXPECT_LE(r.previous - r.trimmed, 1e-3 + 1e-15);
  EXPECT_EQ(r.max, 7.0);
  EXPECT_EQ(r.min, 7.0) << "the lower readings went with their records";
}

// ---- Texts.

TEST(InstrumentTexts, NodePairs) {
  struct Row {
    const char *pos, *neg, *text;
  };
  // A negative node alone keeps its sign, so it can't be mistaken for a positive one. With neither
  // node there's no text at all.
  for (const Row& r :
       {Row{"a", "b", "a,b"}, Row{"a", "", "a"}, Row{"", "b", "-b"}, Row{"", "", ""}})
    EXPECT_EQ(NodePairText(r.pos, r.neg), r.text) << r.pos << " " << r.neg;
}

TEST(InstrumentTexts, SignalReferences) {
  struct Row {
    const char *prefix, *a, *b, *text;
  };
  // The minus stands outside the brackets, as in "-v(b)". With a pair there's a space after the
  // comma, unlike in the text of a node pair.
  for (const Row& r :
       {Row{"v", "a", "b", "v(a, b)"}, Row{"v", "", "b", "-v(b)"}, Row{"v", "a", "", "v(a)"},
        Row{"", "a", "b", "a, b"}, Row{"", "", "b", "-b"}, Row{"", "a", "", "a"}})
    EXPECT_EQ(FormatSignalRef(r.prefix, r.a, r.b), r.text) << r.prefix << " " << r.a << " " << r.b;
}

TEST(InstrumentTexts, PinReferences) {
  struct Row {
    const char *prefix, *part, *pin, *text;
  };
  // A pin means nothing without its part, so an empty part gives an empty text even when there's a
  // prefix.
  for (const Row& r :
       {Row{"i", "Q1", "c", "i(Q1.c)"}, Row{"i", "Q1", "", "i(Q1)"}, Row{"", "Q1", "c", "Q1.c"},
        Row{"", "Q1", "", "Q1"}, Row{"", "", "c", ""}, Row{"i", "", "c", ""}})
    EXPECT_EQ(FormatPinRef(r.prefix, r.part, r.pin), r.text) << r.prefix << " " << r.part;
}

TEST(InstrumentTexts, AFreshInstrumentsCommonTextHasOnlyWhatIsAlwaysWritten) {
  SampleInstrument instrument;
  // Title, SPICE name, reference name, circuit title and part mark are left out while they're
  // unset. The frame title is written even when empty.
  EXPECT_EQ(std::string(instrument.WriteCommonText()),
            "(prop height 15)(prop frameTitle \"\")(prop samplePeriod 0.001000)"
            "(prop IsAutoPeriod 1)");
}

TEST_F(InstrumentBase, TheCommonTextWritesEachSettingItHas) {
  CCktDoc* doc = AddShownSchematic(*project, "amp");
  auto* meter = static_cast<TInstrument*>(project->NewVoltmeterInstrument());
  meter->m_title = "VM1";
  meter->m_spiceName = "vm1";
  meter->m_doc = doc;
  meter->m_usePart = true;
  meter->m_height = 15;
  EXPECT_EQ(std::string(meter->WriteCommonText()),
            "(prop title \"VM1\")(prop spiceName \"vm1\")(prop refName \"inst\")"
            "(prop cktTitle \"amp\")(prop height 15)(prop frameTitle \"\")(prop usePart 1)"
            "(prop samplePeriod 0.001000)(prop IsAutoPeriod 1)");
  RecordingFrame frame;
  frame.title = "Voltmeter (out,0)";
  meter->SetFrame(&frame);
  // The title comes from the attached frame at the time of writing, which is why it was empty
  // above.
  EXPECT_NE(std::string(meter->WriteCommonText()).find("(prop frameTitle \"Voltmeter (out,0)\")"),
            std::string::npos);
  // The meter belongs to the project and outlives this local frame. A going instrument calls its
  // frame, so the two must be parted before the frame is gone.
  meter->SetFrame(nullptr);
}

// The project's file with an instrument, read into a new project.
TEST_F(InstrumentBase, QuotesShortPeriodsAndThePartMarkComeBackFromTheProjectFile) {
  auto* meter = static_cast<TInstrument*>(project->NewVoltmeterInstrument());
  meter->m_title = "say \"hi\" \\ back";
  // With the six decimals seen in the default "0.001000" this period would be written as zero, so
  // small values need more digits to come back exactly.
  meter->SetSamplePeriod(3e-7);  // a 10 MHz source's
  meter->m_usePart = true;
  auto* other = static_cast<TInstrument*>(project->NewAmmeterInstrument());
  // This period has ten decimals, and six would lose the last four.
  other->SetSamplePeriod(0.0123456789);
  const std::string text(project->WriteText(false));

  auto* back = new CCircuitProject;
  back->SetTitle("back.cpr");
  ASSERT_TRUE(LoadProjectText(text, back)) << text;
  ASSERT_EQ(back->m_instruments.Count(), 2);
  auto* read = dynamic_cast<TInstrument*>(back->m_instruments.Get(0));
  auto* second = dynamic_cast<TInstrument*>(back->m_instruments.Get(1));
  ASSERT_TRUE(read && second);
  EXPECT_EQ(read->m_title, "say \"hi\" \\ back");
  EXPECT_EQ(read->m_samplePeriod, 3e-7);
  EXPECT_TRUE(read->m_usePart);
  EXPECT_EQ(read->m_refName, "inst");
  EXPECT_EQ(second->m_samplePeriod, 0.0123456789);
  EXPECT_EQ(second->m_refName, "inst_0");
  DeleteElement(back);

  // Any value of "usePart" sets it.
  auto* set = new CCircuitProject;
  set->SetTitle("set.cpr");
  // The mark is left out of the text when it's off, so its presence alone means on, and even
  // "usePart 0" reads as on.
  ASSERT_TRUE(LoadProjectText("(CircuitProject (VoltmeterInstrument (prop usePart 0)))", set));
  ASSERT_EQ(set->m_instruments.Count(), 1);
  EXPECT_TRUE(dynamic_cast<ProjectInstrument*>(set->m_instruments.Get(0))->m_usePart);
  DeleteElement(set);
}

// ---- Frame heights.

class FrameHeights : public ::testing::Test {
 protected:
  // The scale is global. Resetting it here keeps a test that failed halfway from changing the
  // heights in the tests after it.
  void TearDown() override { zantrax::g_displayScale = 1.0; }
};

TEST_F(FrameHeights, CollapsingRemembersTheHeightAndTwoRestoresToggle) {
  zantrax::g_displayScale = 1.25;
  SampleInstrument instrument;
  // The height is already 15 here, yet an instrument with no frame doesn't count as collapsed.
  instrument.CollapseFrame();  // no frame: nothing
  EXPECT_EQ(instrument.m_height, 15);
  EXPECT_FALSE(instrument.IsCollapsed());
  RecordingFrame frame;
  instrument.SetFrame(&frame);
  instrument.CollapseFrame();
  // The collapsed height follows the display scale: 15 times 1.25 is 18.75, rounded to 19.
  EXPECT_EQ(frame.height, 19);
  EXPECT_EQ(instrument.m_height, 19);
  EXPECT_EQ(instrument.m_previousHeight, 60);
  EXPECT_TRUE(instrument.IsCollapsed());
  instrument.CollapseFrame();  // already collapsed: the height to go back to stays
  EXPECT_EQ(instrument.m_previousHeight, 60);
  // Restoring swaps the present and the previous height, so the first call goes from 19 to 60 and
  // the second goes back to 19.
  instrument.RestorePreviousHeight();
  EXPECT_EQ(frame.height, 60);
  EXPECT_FALSE(instrument.IsCollapsed());
  instrument.RestorePreviousHeight();
  EXPECT_EQ(frame.height, 19);
  EXPECT_EQ(instrument.m_height, 19);
  // Four matches the two collapses and two restores made with a frame, so the collapse that
  // changed no height still fitted the width.
  EXPECT_EQ(frame.fits, 4);
  instrument.SetFrame(nullptr);
}

TEST_F(FrameHeights, SetupIsScaledAndTheNormalHeightIsNot) {
  zantrax::g_displayScale = 1.25;
  SampleInstrument instrument;
  instrument.m_setupHeight = 240;
  instrument.m_normalHeight = 58;
  RecordingFrame frame;
  instrument.SetFrame(&frame);
  instrument.ShowSetupHeight();
  // The setup height of 240 is multiplied by 1.25, while the normal height of 58 is used below as
  // it stands. Each change keeps the height it replaced as the previous one.
  EXPECT_EQ(frame.height, 300);
  EXPECT_EQ(instrument.m_previousHeight, 60);
  instrument.ShowNormalHeight();
  EXPECT_EQ(frame.height, 58);
  EXPECT_EQ(instrument.m_previousHeight, 300);
  zantrax::g_displayScale = 1.0;
  instrument.CollapseFrame();
  EXPECT_EQ(frame.height, 15);
  EXPECT_TRUE(instrument.IsCollapsed());
  instrument.SetFrame(nullptr);
}

TEST(InstrumentFrames, AGoingInstrumentLetsItsFrameForgetItAndAReleaseDestroysTheFrame) {
  // The frame is declared outside the block so that its counters can be read after the instrument
  // is gone.
  RecordingFrame frame;
  {
    SampleInstrument instrument;
    instrument.SetFrame(&frame);
  }
  EXPECT_EQ(frame.forgotten, 1);
  EXPECT_EQ(frame.destroyed, 0);
  SampleInstrument instrument;
  instrument.SetFrame(&frame);
  // Releasing is the opposite case: the instrument destroys its frame and drops the pointer, so
  // nothing is left to notify when it goes itself.
  instrument.ReleaseFrame();
  EXPECT_EQ(frame.destroyed, 1);
  EXPECT_EQ(instrument.m_frame, nullptr);
}

// ---- Whether taking values is worth the work.

TEST_F(InstrumentBase, AnInstrumentIsActiveWithoutAFrameWhileItsFrameShowsOrOnTheSchematic) {
  auto* instrument = static_cast<TInstrument*>(project->NewVoltmeterInstrument());
  EXPECT_TRUE(instrument->IsActive()) << "no frame";
  RecordingFrame frame;
  instrument->SetFrame(&frame);
  struct Row {
    bool collapsed, panel, onSchematic, showsValues, active;
  };
  // There are two ways to be active: the panel is shown and the frame isn't collapsed, or the
  // meter is on the schematic and the project shows meter values. The third row has values shown
  // but no place on the schematic, so it's inactive.
  const Row rows[] = {
      {false, true, false, false, true}, {false, false, false, false, false},
      {true, true, false, true, false},  {true, true, true, true, true},
      {true, false, true, false, false}, {false, false, true, true, true},
  };
  for (const Row& r : rows) {
    // The display scale is 1 here, so a height of 15 counts as collapsed and 60 as open.
    frame.height = r.collapsed ? 15 : 60;
    app->instrumentPanel = r.panel;
    instrument->m_onSchematic = r.onSchematic;
    project->m_showMeterText = r.showsValues;
    EXPECT_EQ(instrument->IsActive(), r.active)
        << r.collapsed << r.panel << r.onSchematic << r.showsValues;
  }
  // The project still holds the instrument when this local frame goes, so the frame is detached
  // first.
  instrument->SetFrame(nullptr);
}

}  // namespace
}  // namespace zxtest
