// The live display of a run: a schematic's meters, the project's fan-outs to meters,
// instruments and graphs, the display options and their pushes to the controls.
#include <algorithm>
#include <limits>

#include "ProjectFixture.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using platform::automation::Args;

// Keeps the list's order, so a comparison checks sequence as well as content. The entries are
// dereferenced without a check, so the list must hold no empty places.
std::vector<std::string> Names(const CTypedPtrArray<ProjectInstrument>& list) {
  std::vector<std::string> names;
  for (ProjectInstrument* m : list) names.push_back(m->m_refName);
  return names;
}

// The counterpart of Names for the result signals the meters read, under the same condition that
// no place is empty.
std::vector<std::string> Signals(const CTypedPtrArray<ProjectInstrument>& list) {
  std::vector<std::string> names;
  for (ProjectInstrument* m : list) names.push_back(m->m_signalName);
  return names;
}

// Gives each test one project with one shown schematic whose control answers from a script, and
// transient results that the test fills with values itself. The instruments made are TestMeters,
// which is what the static_casts in the tests rely on.
class LiveDisplayTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    InstallTestMeters();
    // The script is set before the schematic is shown, so that its control can already answer when
    // the node and part lists are read from it further down.
    onControl = [](ScriptedControl& c) {
      ScriptCircuit(c, {"0", "in", "out"}, {},
                    {{"V1", 2, "v1"},
                     {"R1", 4, "r1"},
                     {"GND", 3, "", 1},
                     {"Q1", 26, "q1", 3},
                     {"VM1", 7, "vm1"},
                     {"AM1", 8, "vam1"}});
      c.Answer(Id("GetBranchCurrentCount"), Variant(std::int32_t{2}));
      std::vector<std::string> ammeters{"i_r1_1", "i_v1_2"}, parts{"R1", "V1"}, pins{"1", "2"};
      auto by = [](std::vector<std::string> texts) {
        // The texts are captured by value because the answers are used long after SetUp has
        // returned. An index past the end gives an empty string instead of reading outside the
        // vector.
        return [texts](const Args& a) {
          auto i = static_cast<std::size_t>(a.I4(0));
          return Variant(i < texts.size() ? texts[i] : std::string());
        };
      };
      // The three lists run in parallel: index 0 is ammeter i_r1_1 on pin 1 of R1, and index 1 is
      // i_v1_2 on pin 2 of V1.
      c.Answer(Id("GetBranchCurrentAmmeter"), by(ammeters));
      c.Answer(Id("GetBranchCurrentRefName"), by(parts));
      c.Answer(Id("GetBranchCurrentPinName"), by(pins));
      c.Answer(Id("IsAmmeter"), [](const Args& a) {
        // Both spellings are accepted because the name may arrive as the part bears it or
        // lower-cased.
        return Variant(std::int16_t(a.Text(0) == "AM1" || a.Text(0) == "am1"));
      });
      c.Answer(Id("IsVoltmeter"), [](const Args& a) {
        return Variant(std::int16_t(a.Text(0) == "VM1" || a.Text(0) == "vm1"));
      });
    };
    project = NewProject("P");
    doc = AddShownSchematic(*project, "S");
    doc->RefreshNodeList(true);
    doc->RefreshPartList();
    results = new CSimResParent(3, 0, 0, nullptr, nullptr);  // transient
    // This hold is given back in TearDown, before the base class takes the projects down.
    results->Retain();
  }
  void TearDown() override {
    results->Release();
    ProjectWorld::TearDown();
  }
  ScriptedControl& Control() { return ControlOf(*doc); }
  std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const auto& call : Control().calls()) names.push_back(call.name);
    return names;
  }
  CSimulationResult* Result() { return results->GetSimResult(); }
  // A signal is created on first use and found again later, so a second call for the same name
  // appends a value. The meters then read the newest one.
  void Value(std::string_view signal, double v) {
    Result()->FindOrCreateSignal(CString(signal), "", 0, false, false, 0)->AddReal(v);
  }
  // A live run with the voltage display on: test meters of 0, in and out, the ranges reset,
  // v(in) at 2 and v(out) at -1.
  void StartVoltmeters() {
    app->liveSession = true;
    project->m_showVoltage = true;
    doc->RebuildMeters();
    // The ranges are reset before any value exists, so the extremes checked later come from the
    // test's own values.
    project->ResetDisplayRanges();
    Value("v(in)", 2);
    Value("v(out)", -1);
  }

  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
  CSimResParent* results = nullptr;
};

// Although the schematic has a voltmeter part, the net display takes precedence and VM1 is not
// listed. The ground net gets a meter without a signal, since it has no voltage to read from the
// results.
TEST_F(LiveDisplayTest, VoltageDisplayGivesOneVoltmeterPerNetAndNoMeterParts) {
  project->m_showVoltage = true;
  project->m_hasVoltmeter = true;
  doc->RebuildMeters();
  EXPECT_EQ(Names(doc->m_voltmeters), (std::vector<std::string>{"0", "in", "out"}));
  EXPECT_EQ(Signals(doc->m_voltmeters), (std::vector<std::string>{"", "v(in)", "v(out)"}));
  for (ProjectInstrument* m : doc->m_voltmeters) {
    EXPECT_EQ(m->GetParent(), project);
    // A count of one means that the list alone holds these meters; the project is their parent but
    // does not keep them.
    EXPECT_EQ(m->GetRefCount(), 1);
    EXPECT_FALSE(m->m_usePart);
  }
}

TEST_F(LiveDisplayTest, MeterTextAloneUsesTheProjectsInstrumentOfAMeterPart) {
  project->m_hasVoltmeter = true;
  project->m_showMeterText = true;
  doc->RebuildMeters();
  ASSERT_EQ(Names(doc->m_voltmeters), (std::vector<std::string>{"VM1"}));
  EXPECT_TRUE(doc->m_voltmeters[0]->m_usePart);
  EXPECT_TRUE(doc->m_voltmeters[0]->m_onSchematic);
  EXPECT_EQ(doc->m_voltmeters[0]->m_spiceName, "vm1");

  ProjectInstrument* own = project->NewVoltmeterInstrument();
  // The name differs from the part's "VM1" in case only, so the rebuild must take the project's
  // instrument instead of making another meter.
  own->m_refName = "vm1";
  doc->RebuildMeters();
  ASSERT_EQ(doc->m_voltmeters.Count(), 1);
  EXPECT_EQ(doc->m_voltmeters[0], own);
  EXPECT_EQ(own->GetRefCount(), 2);  // held by the project and the list
  EXPECT_TRUE(own->m_inUse);
  doc->ReleaseMeters();
  // Releasing the meters drops the list's hold alone. The instrument lives on in the project.
  EXPECT_EQ(own->GetRefCount(), 1);
}

// The project's instrument listed for a meter part shows its reading on the part, by the
// part's name, as a meter made for the part does.
TEST_F(LiveDisplayTest, TheProjectsInstrumentOfAMeterPartShowsOnThePart) {
  project->m_hasVoltmeter = true;
  project->m_showMeterText = true;
  ProjectInstrument* own = project->NewVoltmeterInstrument();
  own->m_refName = "VM1";
  doc->RebuildMeters();
  ASSERT_EQ(doc->m_voltmeters.Count(), 1);
  ASSERT_EQ(doc->m_voltmeters[0], own);
  Control().ClearCalls();
  doc->ShowRunValues(true);
  auto pushes = Control().CallsOf(Id("SetNodeVoltageDisplay"));
  ASSERT_EQ(pushes.size(), 1u);
  // The push names the part, not a net, so the control writes the reading at the meter symbol.
  EXPECT_EQ(pushes[0].args[0].text(), "VM1");
  doc->ReleaseMeters();
}

TEST_F(LiveDisplayTest, CurrentDisplayGivesBranchAmmetersAndAmmeterParts) {
  project->m_hasAmmeter = true;
  project->m_showMeterText = true;
  project->m_showCurrent = true;
  doc->RebuildMeters();
  // Branch ammeters come first, in the control's index order, and the ammeter parts follow. A
  // caller that uses fixed places in this list depends on that order.
  EXPECT_EQ(Names(doc->m_ammeters), (std::vector<std::string>{"i_r1_1", "i_v1_2", "AM1"}));
  EXPECT_EQ(doc->m_ammeters[0]->m_branchPart, "R1");
  EXPECT_EQ(doc->m_ammeters[1]->m_pinName, "2");
  EXPECT_TRUE(doc->m_ammeters[2]->m_usePart && doc->m_ammeters[2]->m_onSchematic);

  // The branch meters hang on the current display and the part meters on the meter text, so
  // switching the first off leaves AM1.
  project->m_showCurrent = false;
  doc->RebuildMeters();
  EXPECT_EQ(Names(doc->m_ammeters), (std::vector<std::string>{"AM1"}));
}

TEST_F(LiveDisplayTest, PowerDisplayGivesWattmetersOfPowerParts) {
  project->m_showPowerText = true;
  doc->RebuildMeters();
  // Key order of the lower-cased names; the ground and the meters have none.
  EXPECT_EQ(Names(doc->m_wattmeters), (std::vector<std::string>{"Q1", "R1", "V1"}));
  for (ProjectInstrument* m : doc->m_wattmeters) {
    EXPECT_TRUE(m->m_measuresPart);
    // A wattmeter measures a whole part, so there is no single result signal to name.
    EXPECT_TRUE(m->m_signalName.empty());
  }
  project->m_showPowerText = false;
  doc->RebuildMeters();
  EXPECT_TRUE(doc->m_wattmeters.IsEmpty());
}

TEST_F(LiveDisplayTest, ScanMeterPartsMarksTheProject) {
  // Both marks come from the control's answers on AM1 and VM1. They are set on the schematic and
  // on the project, whose flags the meter rebuild consults.
  project->CollectMeterParts();
  EXPECT_TRUE(doc->m_hasAmmeter);
  EXPECT_TRUE(doc->m_hasVoltmeter);
  EXPECT_TRUE(project->m_hasAmmeter);
  EXPECT_TRUE(project->m_hasVoltmeter);
}

// The upper and lower limits have independent choices: here the maximum is local and the minimum
// global on the same meter.
TEST_F(LiveDisplayTest, EachLimitKeepsItsOwnRangeChoice) {
  project->m_showVoltage = true;
  project->m_voltRangeMaxGlobal = false;
  project->m_voltRangeMaxLocal = true;
  project->m_voltRangeMinGlobal = true;
  doc->RebuildMeters();
  doc->ApplyMeterDisplayOptions();
  ProjectInstrument& m = *doc->m_voltmeters[1];
  EXPECT_TRUE(m.m_maxLocal);
  EXPECT_FALSE(m.m_maxGlobal);
  EXPECT_TRUE(m.m_minGlobal);
  EXPECT_FALSE(m.m_minLocal);

  // With neither flag set the limit is fixed, and the meter takes the project's number, 7.5, as
  // its maximum.
  project->m_voltRangeMaxLocal = false;  // fixed
  project->m_maxVoltage = 7.5;
  doc->ApplyMeterDisplayOptions();
  EXPECT_DOUBLE_EQ(m.m_maxReading, 7.5);
  EXPECT_FALSE(m.m_maxLocal || m.m_maxGlobal);
}

TEST_F(LiveDisplayTest, ResetThenAFinalPassPushesGlobalRanges) {
  project->m_showVoltage = true;
  doc->RebuildMeters();
  project->ResetDisplayRanges();
  // Maxima start far below and minima far above any usual reading, so the first reading replaces
  // them. The voltage and power maxima do not start at the same value as the current one, and the
  // comparisons are exact.
  EXPECT_EQ(project->m_maxVoltage, -3.4028234663852886e38);
  EXPECT_EQ(project->m_maxPower, -3.4028234663852886e38);
  EXPECT_EQ(project->m_maxCurrent, -1.7976931348623157e308);
  EXPECT_EQ(project->m_minVoltage, 1.7976931348623157e308);
  EXPECT_EQ(project->m_minCurrent, 1.7976931348623157e308);
  EXPECT_EQ(project->m_minPower, 1.7976931348623157e308);

  auto* in = static_cast<TestMeter*>(doc->m_voltmeters[1]);
  auto* out = static_cast<TestMeter*>(doc->m_voltmeters[2]);
  // The meters' fields are set by hand: "in" covers 1 to 3 and "out" covers -2 to 5. The project's
  // range over both is therefore -2 to 5, and each push carries it whatever the meter's own
  // extremes are.
  in->m_maxReading = 3, in->m_minReading = 1, in->reading = 2, in->hasReading = true;
  out->m_maxReading = 5, out->m_minReading = -2, out->reading = 4, out->hasReading = true;
  Control().ClearCalls();
  doc->ShowRunValues(true);
  auto pushes = Control().CallsOf(Id("SetNodeVoltageDisplay"));
  // There is one push per net in list order. Place 0 is the ground, so "in" is at 1 and "out" at
  // 2.
  ASSERT_EQ(pushes.size(), 3u);
  EXPECT_EQ(pushes[1].args[0].text(), "in");
  EXPECT_EQ(pushes[1].args[1].r8(), 2.0);
  EXPECT_EQ(pushes[1].args[2].r8(), 2.0);
  EXPECT_EQ(pushes[1].args[3].r8(), -2.0);
  EXPECT_EQ(pushes[1].args[4].r8(), 5.0);
  EXPECT_EQ(pushes[2].args[0].text(), "out");
  EXPECT_EQ(pushes[2].args[4].r8(), 5.0);
}

TEST_F(LiveDisplayTest, AnAmmeterIsScaledByItsLargerFixedLimit) {
  project->m_showCurrent = true;
  project->m_currentRangeMaxGlobal = project->m_currentRangeMinGlobal = false;
  // The fixed limits are kept as text. The one of larger magnitude sets the scale: of 1 and -2
  // that gives 2, the value pushed as the upper limit below.
  project->m_ampMax = "1";
  project->m_ampMin = "-2";
  doc->RebuildMeters();
  doc->ApplyMeterDisplayOptions();
  auto* r1 = static_cast<TestMeter*>(doc->m_ammeters[0]);
  r1->reading = 0.5, r1->hasReading = true;
  struct Case {
    std::uint8_t function;
    int kind;
    std::int16_t isAC;
  };
  // The last number expected is the AC mark. A direct reading of transient results gives 0; either
  // the other function or results of kind 2 gives 1.
  for (const Case& k : {Case{0, 3, 0}, Case{1, 3, 1}, Case{0, 2, 1}}) {
    project->m_ampFunction = k.function;
    CSimResParent ac(k.kind, 0, 0, nullptr, nullptr);
    simIFs.back()->currentResults = ac.GetSimResult();
    Control().ClearCalls();
    doc->ShowRunValues(true);
    auto pushes = Control().CallsOf(Id("SetBranchCurrentDisplay"));
    ASSERT_EQ(pushes.size(), 2u);
    const auto& a = pushes[0].args;
    EXPECT_EQ(a[0].text(), "R1");
    EXPECT_EQ(a[1].text(), "1");
    std::vector<double> numbers;
    for (int i = 2; i <= 8; ++i) numbers.push_back(a[i].r8());
    EXPECT_EQ(numbers, (std::vector<double>{0.5, 0.5, 0, 2, 0.5, 0, 2}));
    EXPECT_EQ(a[9].i2(), k.isAC) << int(k.function) << " " << k.kind;
    // The results object lives on this loop's stack, so the pointer to it is cleared before the
    // object goes out of scope.
    simIFs.back()->currentResults = nullptr;
  }
}

TEST_F(LiveDisplayTest, InterimPassesPushNothingAndFinalOnesSelectOnce) {
  app->liveSession = true;
  project->m_showVoltage = true;
  doc->RebuildMeters();
  Control().ClearCalls();
  // An interim pass sends the control nothing, not even a circuit selection, which keeps the
  // frequent passes of a run cheap.
  doc->UpdateLiveDisplay(false);
  EXPECT_TRUE(Control().calls().empty());

  doc->UpdateLiveDisplay(true);
  EXPECT_EQ(Control().CallsOf(Id("SelectCircuit")).size(), 1u);
  ASSERT_EQ(Control().CallsOf(Id("UpdateSchematicInteractive")).size(), 1u);

  project->m_showVoltage = false;
  // With every display off, a final pass also has nothing to show, and the selection and the
  // update are both left out.
  project->m_showDigital = project->m_showDigitalText = project->m_showMeterText = false;
  Control().ClearCalls();
  doc->UpdateLiveDisplay(true);
  EXPECT_TRUE(Control().CallsOf(Id("SelectCircuit")).empty());
  EXPECT_TRUE(Control().CallsOf(Id("UpdateSchematicInteractive")).empty());
}

// Each block's take widens the project's extremes; the interim pass after it has nothing to
// add and pushes nothing, a pass with no take before it and every final pass widen as well.
TEST_F(LiveDisplayTest, TakingValuesWidensTheExtremesAndEveryPassStillWidens) {
  StartVoltmeters();
  // Binding connects the meters to the signals of the results and comes before the first take.
  doc->BindMeters(Result());
  doc->MetersTakeValues(Result());
  EXPECT_EQ(project->m_maxVoltage, 2.0);
  EXPECT_EQ(project->m_minVoltage, -1.0);
  Value("v(out)", 7);
  doc->MetersTakeValues(Result());
  EXPECT_EQ(project->m_maxVoltage, 7.0);
  auto* out = static_cast<TestMeter*>(doc->m_voltmeters[2]);
  EXPECT_EQ(out->reading, 7.0);
  Control().ClearCalls();
  doc->UpdateLiveDisplay(false);
  EXPECT_TRUE(Control().calls().empty());
  EXPECT_EQ(project->m_maxVoltage, 7.0);
  EXPECT_EQ(project->m_minVoltage, -1.0);

  // The extreme is changed by hand to show that a pass without a take before it still looks at the
  // meters: the project's minimum goes from -1 to -4.
  out->m_minReading = -4;  // no take since the last pass
  doc->ShowRunValues(false);
  EXPECT_EQ(project->m_minVoltage, -4.0);

  doc->MetersTakeValues(Result());
  // The reset forgets the project's extremes but not the meters'. Its own final pass then rebuilds
  // 7 and -4 from them, so a reset during a run does not lose the range.
  project->ResetDisplayRanges();  // its final pass widens from the meters' readings again
  EXPECT_EQ(project->m_maxVoltage, 7.0);
  EXPECT_EQ(project->m_minVoltage, -4.0);
  auto pushes = Control().CallsOf(Id("SetNodeVoltageDisplay"));
  ASSERT_EQ(pushes.size(), 3u);
  EXPECT_EQ(pushes[2].args[0].text(), "out");
  EXPECT_EQ(pushes[2].args[1].r8(), 7.0);
}

// A meter without a take run of its own: the pass calls its TakeValues.
class PlainMeter final : public ProjectInstrument {
 public:
  explicit PlainMeter(double v) : ProjectInstrument(InstrumentKind::Voltmeter), value(v) {}
  // Ignores the results and applies its fixed value, so each meter's effect on the project's
  // extremes is known beforehand and the counter shows whether it was called.
  void TakeValues(CSimulationResult*) override {
    ++takes;
    m_maxReading = std::max(m_maxReading, value);
    m_minReading = std::min(m_minReading, value);
  }
  double value;
  int takes = 0;
};

// A meter class with a take run of its own, so that a test meters' run ends where one follows.
class RunMeter final : public ProjectInstrument {
 public:
  explicit RunMeter(double v) : ProjectInstrument(InstrumentKind::Voltmeter), value(v) {
    // This function handles a stretch of neighbouring meters of the same class in one go. Because
    // it differs from that of the test meters, the two kinds cannot share a run.
    m_takeRun = &TakeRunOf<RunMeter>;
  }
  void TakeValues(CSimulationResult*) override {
    ++takes;
    m_maxReading = std::max(m_maxReading, value);
    m_minReading = std::min(m_minReading, value);
  }
  double value;
  int takes = 0;
};

// Test meters take in runs; plain meters, a meter with a frame, an empty place and meters of
// another take run break the runs.
// Every meter without a frame takes once per pass, and the project's extremes span them all.
TEST_F(LiveDisplayTest, APassTakesEveryMeterWithoutAFrameOnceAndWidensOverThemAll) {
  StartVoltmeters();
  int frame = 0;
  auto add = [&](ProjectInstrument* m) {
    // The list does not take a hold on its own when a meter is added by hand, so the hold it will
    // later release is taken here.
    m->Retain();
    doc->m_voltmeters.Add(m);
    return m;
  };
  auto testMeter = [&](const char* signal) {
    auto* m = static_cast<TestMeter*>(add(MakeInstrument(InstrumentKind::Voltmeter)));
    m->m_signalName = signal;
    return m;
  };
  auto* high = static_cast<PlainMeter*>(add(new PlainMeter(5.0)));
  TestMeter* framed = testMeter("v(in)");
  framed->m_frame = &frame;
  // The framed meter is skipped when values are taken, but its extremes still count. The 100 set
  // here beats the 7 of run1 and becomes the project's maximum.
  framed->m_maxReading = 100.0;  // a framed meter's extremes count all the same
  TestMeter* afterFrame = testMeter("v(out)");
  // The pass has to step over an empty place and carry on with the meters behind it.
  doc->m_voltmeters.Add(nullptr);
  auto* low = static_cast<PlainMeter*>(add(new PlainMeter(-3.0)));
  TestMeter* last = testMeter("v(in)");
  auto* run1 = static_cast<RunMeter*>(add(new RunMeter(7.0)));
  auto* run2 = static_cast<RunMeter*>(add(new RunMeter(-4.0)));
  TestMeter* afterRun = testMeter("v(out)");
  auto* middle = static_cast<PlainMeter*>(add(new PlainMeter(0.5)));
  // Binding waits until the list is complete, so that the test meters added above find their
  // signals by name.
  doc->BindMeters(Result());
  doc->MetersTakeValues(Result());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(static_cast<TestMeter*>(doc->m_voltmeters[i])->takes, 1) << i;
  for (TestMeter* m : {afterFrame, last, afterRun}) EXPECT_EQ(m->takes, 1);
  EXPECT_EQ(framed->takes, 0);
  for (PlainMeter* m : {high, low, middle}) EXPECT_EQ(m->takes, 1);
  for (RunMeter* m : {run1, run2}) EXPECT_EQ(m->takes, 1);
  EXPECT_EQ(afterFrame->reading, -1.0);
  EXPECT_EQ(last->reading, 2.0);
  EXPECT_EQ(afterRun->reading, -1.0);
  EXPECT_EQ(project->m_maxVoltage, 100.0);
  // The minimum comes from run2, the last meter of its run; at -4 it lies below the -3 of the
  // plain meter and the -1 of v(out).
  EXPECT_EQ(project->m_minVoltage, -4.0);

  Value("v(out)", -9);
  doc->MetersTakeValues(Result());
  EXPECT_EQ(afterFrame->takes, 2);
  EXPECT_EQ(high->takes, 2);
  EXPECT_EQ(run2->takes, 2);
  EXPECT_EQ(framed->takes, 0);
  // The second pass goes over the same list again, and the new value of v(out) moves the minimum
  // from -4 to -9. The framed meter still has no take.
  EXPECT_EQ(project->m_minVoltage, -9.0);
}

// A list changed between passes is gone through as it is now: a meter put in a place takes, the
// one it replaced and one deleted do not; a meter made after another was let go starts afresh.
TEST_F(LiveDisplayTest, APassFollowsTheListAsItChangedSinceTheLastPass) {
  StartVoltmeters();
  doc->BindMeters(Result());
  doc->MetersTakeValues(Result());
  auto* in = static_cast<TestMeter*>(doc->m_voltmeters[1]);
  auto* out = static_cast<TestMeter*>(doc->m_voltmeters[2]);
  // Out of the list, each keeps the list's hold until the test lets it go.
  auto* high = new PlainMeter(5.0);
  high->Retain();
  // Put overwrites the place without releasing the meter that was in it, so "in" stays alive and
  // can be checked for takes it should no longer get.
  doc->m_voltmeters.Put(1, high);
  doc->m_voltmeters.Delete(2);
  doc->MetersTakeValues(Result());
  EXPECT_EQ(high->takes, 1);
  EXPECT_EQ(in->takes, 1);
  EXPECT_EQ(out->takes, 1);
  EXPECT_EQ(project->m_maxVoltage, 5.0);

  // This was the last hold on the meter. The next one made may reuse its storage, so the checks
  // that follow make sure no extremes, frame, counter or reading carry over.
  out->Release();  // freed: its record goes back
  auto* fresh = static_cast<TestMeter*>(MakeInstrument(InstrumentKind::Voltmeter));
  fresh->Retain();
  EXPECT_EQ(fresh->m_maxReading, std::numeric_limits<double>::lowest());
  EXPECT_EQ(fresh->m_minReading, std::numeric_limits<double>::max());
  EXPECT_EQ(fresh->m_frame, nullptr);
  EXPECT_EQ(fresh->takes, 0);
  EXPECT_FALSE(fresh->hasReading);
  fresh->m_signalName = "v(out)";
  doc->m_voltmeters.Add(fresh);
  Value("v(out)", -6);
  // The new meter was added without another BindMeters call, yet the pass must find v(out) for it
  // and read -6.
  doc->MetersTakeValues(Result());
  EXPECT_EQ(fresh->takes, 1);
  EXPECT_EQ(fresh->reading, -6.0);
  EXPECT_EQ(high->takes, 2);
  EXPECT_EQ(project->m_minVoltage, -6.0);
  EXPECT_EQ(in->takes, 1);
  // Gives back the hold that the list had on this meter before it was replaced.
  in->Release();
}

TEST_F(LiveDisplayTest, InstrumentsTakeValuesByResultKind) {
  auto make = [&](bool accepts, bool transient) {
    auto* i = static_cast<TestMeter*>(project->NewSmallScopeInstrument());
    i->m_acceptsData = accepts;
    i->takesTransientResults = transient;
    return i;
  };
  TestMeter* idle = make(false, true);
  TestMeter* wanting = make(true, true);
  TestMeter* unwilling = make(true, false);
  TestMeter* running = make(true, false);
  // The running instrument also refuses transient results, so the case of kind 3 shows that
  // running alone does not make it take them.
  project->m_runningInstrument = running;
  struct Case {
    int kind;
    std::vector<int> takes;  // idle, wanting, unwilling, running
  };
  // For kinds 0, 1 and 21 all four take the values. For kind 3 an instrument must both accept data
  // and want transient results, so one remains. For kind 2 the running instrument alone takes
  // them.
  for (const Case& k : {Case{0, {1, 1, 1, 1}}, Case{1, {1, 1, 1, 1}}, Case{21, {1, 1, 1, 1}},
                        Case{3, {0, 1, 0, 0}}, Case{2, {0, 0, 0, 1}}}) {
    for (TestMeter* i : {idle, wanting, unwilling, running}) i->takes = 0;
    CSimResParent doc(k.kind, 0, 0, nullptr, nullptr);
    project->InstrumentsTakeValues(doc.GetSimResult());
    EXPECT_EQ((std::vector<int>{idle->takes, wanting->takes, unwilling->takes, running->takes}),
              k.takes)
        << "kind " << k.kind;
  }
}

TEST_F(LiveDisplayTest, LiveInstrumentsRefreshOnInterimPassesOthersOnFinalOnes) {
  auto* live = static_cast<TestMeter*>(project->NewSmallScopeInstrument());
  live->m_showDuringRun = true;
  auto* plain = static_cast<TestMeter*>(project->NewSmallScopeInstrument());
  project->RefreshInstrumentDisplays(false);
  EXPECT_EQ(live->shows, 1);
  EXPECT_EQ(plain->shows, 0);
  // The two groups do not overlap: the live instrument has had its refresh on the interim pass and
  // stays at one, while the other gets its first now.
  project->RefreshInstrumentDisplays(true);
  EXPECT_EQ(live->shows, 1);
  EXPECT_EQ(plain->shows, 1);

  // Another project is active from here on, so neither the refresh nor the update of the first one
  // may touch its instruments, even on a final pass.
  CCircuitProject* other = NewProject("Q");  // now the active one
  (void)other;
  project->RefreshInstrumentDisplays(true);
  project->UpdateInstruments();
  EXPECT_EQ(plain->shows, 1);
  EXPECT_EQ(plain->probeReleases, 0);
}

TEST_F(LiveDisplayTest, PurgeRemovesMarkedInstrumentsAndTheirFrames) {
  std::vector<ProjectInstrument*> list;
  int frames[4];
  for (int i = 0; i < 4; ++i) {
    list.push_back(project->NewSmallScopeInstrument());
    list.back()->m_frame = &frames[i];
  }
  for (int i : {0, 2, 3}) list[i]->m_removeRequested = true;
  // The extra hold keeps the remaining instrument valid for the checks whatever the purge does,
  // and it is given back at the end of the test.
  list[1]->Retain();
  project->PurgeClosedInstruments();
  ASSERT_EQ(project->m_instruments.Count(), 1);
  EXPECT_EQ(project->m_instruments[0], list[1]);
  // The frames go in falling list order, 3, 2 and 0. Removing from the end leaves the places still
  // to be visited unshifted.
  EXPECT_EQ(app->destroyedFrames, (std::vector<void*>{&frames[3], &frames[2], &frames[0]}));
  list[1]->Release();
}

TEST_F(LiveDisplayTest, RefreshResultViewsCaptionsTheTimeOnFinalTransientPasses) {
  // Without current results there is nothing to show, so neither the graph views nor the schematic
  // are touched.
  project->RefreshResultViews(true);  // no server document
  EXPECT_TRUE(app->graphViewRefreshes.empty());
  EXPECT_TRUE(Control().CallsOf(Id("UpdateSchematicInteractive")).empty());

  app->liveSession = true;
  app->liveTime = 1.5e-3;
  project->m_showVoltage = true;
  simIFs.back()->currentResults = Result();
  project->RefreshResultViews(true);
  // The time is written with four decimals and a scaled unit: 0.0015 becomes "1.5000ms". The
  // caption and the live time get the same text.
  EXPECT_EQ(app->progressCaption, "1.5000ms");
  EXPECT_EQ(app->liveTimeText, "1.5000ms");
  ASSERT_EQ(app->graphViewRefreshes.size(), 1u);
  EXPECT_TRUE(app->graphViewRefreshes[0].final);
  auto updates = Control().CallsOf(Id("UpdateSchematicInteractive"));
  ASSERT_EQ(updates.size(), 1u);
  // The kind of the results is passed on to the control; 3 is the one the fixture's results were
  // made with.
  EXPECT_EQ(updates[0].args[0].i2(), 3);

  // During a plotter run the schematic is left alone, although the results and the voltage display
  // are unchanged.
  simIFs.back()->plotterRun = true;
  Control().ClearCalls();
  project->RefreshResultViews(true);
  EXPECT_TRUE(Control().CallsOf(Id("UpdateSchematicInteractive")).empty());
  // Clears the borrowed pointer before TearDown releases the results.
  simIFs.back()->currentResults = nullptr;
}

TEST_F(LiveDisplayTest, CartesianGraphsWithoutIndexSignalsGetMinusOneOnFinalPasses) {
  auto* graph = new FakeGraphDoc;
  graph->m_analysisKind = 3;
  // A graph belongs to the live results when both its kind and its run index match. The second
  // graph has another kind and must get no points.
  graph->m_analysisIndex = results->m_runIndex;
  project->AddGraphDoc(graph);
  auto* other = new FakeGraphDoc;
  other->m_analysisKind = 2;
  project->AddGraphDoc(other);
  project->AppendLivePoints(Result(), false);
  EXPECT_TRUE(graph->livePoints.empty());
  project->AppendLivePoints(Result(), true);
  // The results hold no index signal for this graph, so the final pass sends the single value -1
  // in its place, while the interim pass sent nothing.
  EXPECT_EQ(graph->livePoints, (std::vector<double>{-1.0}));
  EXPECT_TRUE(other->livePoints.empty());
}

TEST_F(LiveDisplayTest, ANetlistOnlyProjectHidesTheInstrumentControls) {
  // This project has no schematic, so the update hides the buttons and the panel and also clears
  // the flag that was set by hand. Running stays possible.
  CCircuitProject* netlist = NewProject("N");
  netlist->m_instrumentsShown = true;
  netlist->UpdateMainWindowState();
  EXPECT_EQ(app->instrumentButtons, false);
  EXPECT_EQ(app->instrumentPanel, false);
  EXPECT_FALSE(netlist->m_instrumentsShown);
  EXPECT_TRUE(app->runButtonsEnabled);

  project->m_instrumentsShown = true;
  project->UpdateMainWindowState();
  EXPECT_EQ(app->instrumentButtons, true);
  EXPECT_EQ(app->instrumentPanel, true);
}

TEST_F(LiveDisplayTest, PinNamesSplitAtTheirFirstTab) {
  Control().Answer(Id("GetPartPinCount"), Variant(std::int16_t{3}));
  Control().Answer(Id("GetPartPinName"), [](const Args& a) {
    const char* texts[] = {"1\tPos", "\tx", "plain"};
    return Variant(std::string(texts[a.I2(1)]));
  });
  CStringArray first, second;
  // The lists are appended to, not cleared. This entry shifts the first list by one against the
  // second, so pin 0 is at place 1 there and at place 0 in the other.
  first.Add("kept");
  project->GetPartPinNames("R1", first, second);
  ASSERT_EQ(first.GetSize(), 4);
  EXPECT_EQ(first.GetAt(1), "1");
  EXPECT_EQ(second.GetAt(0), "Pos");
  // A tab at the very start does not split the text, since the first half would be empty. The
  // whole text then goes into both lists.
  EXPECT_EQ(first.GetAt(2), "\tx");
  EXPECT_EQ(second.GetAt(1), "\tx");
  EXPECT_EQ(first.GetAt(3), "plain");
}

TEST_F(LiveDisplayTest, PushDisplayStatusSendsTheSwitchesInOrder) {
  project->m_showVoltage = true;
  project->m_showCurrentText = true;
  project->m_showDigital = false;
  // A schematic without a form has no control to push to, so it must be passed over without
  // failing.
  CCktDoc* hidden = new CCktDoc;  // no form
  project->AddSchematic(hidden);
  Control().ClearCalls();
  project->PushDisplayStatus(true);
  EXPECT_EQ(CallNames(), (std::vector<std::string>{
                             "SelectCircuit", "ClearStateDisplay", "SetAnalogDisplayStatus",
                             "SetMeterDisplayStatus", "SetDigitalDisplayStatus"}));
  auto status = Control().CallsOf(Id("SetAnalogDisplayStatus"))[0].args;
  std::vector<int> flags;
  for (const auto& v : status) flags.push_back(v.i2());
  // The switches are sent by position, so exchanging two that differ would mislabel the display;
  // the full list is compared for that reason.
  EXPECT_EQ(flags, (std::vector<int>{1, 0, 0, 0, 1, 0, 1, 0}));
}

TEST_F(LiveDisplayTest, ApplyDisplayOptionsBindsMetersOnlyWhileSimulating) {
  project->m_showVoltage = true;
  simIFs.back()->currentResults = Result();
  project->ApplyDisplayOptions();
  ASSERT_EQ(doc->m_voltmeters.Count(), 3);
  // Results are present but nothing is simulating, so the meters are made without being bound to
  // them.
  EXPECT_EQ(static_cast<TestMeter*>(doc->m_voltmeters[1])->checks, 0);
  app->simulating = true;
  project->ApplyDisplayOptions();
  // The meter is fetched from the list anew, because applying the options may have replaced the
  // one looked at before.
  EXPECT_EQ(static_cast<TestMeter*>(doc->m_voltmeters[1])->checks, 1);
  simIFs.back()->currentResults = nullptr;
}

TEST_F(LiveDisplayTest, AFinalPassShowsLogicStatesAtTheUpdateInterval) {
  auto* digital = new CDigitalSimResDoc;
  results->SetDigitalDoc(digital);
  auto* q0 = new TDigitalSignal;
  q0->SetTitle("q0", false);
  q0->SetValue(1);
  digital->AddExistingSignal(q0);
  simIFs.back()->currentResults = Result();
  project->m_showDigital = true;
  // When digital values are shown at every change, the final pass leaves the wires alone.
  // Otherwise it sends the present state, here 1 for q0.
  for (bool everyChange : {true, false}) {
    project->m_showDigitalEveryChange = everyChange;
    Control().ClearCalls();
    doc->ShowRunValues(true);
    auto wires = Control().CallsOf(Id("SetWireValueDuringRun"));
    if (everyChange) {
      EXPECT_TRUE(wires.empty());
      continue;
    }
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_EQ(wires[0].args[0].text(), "q0");
    EXPECT_EQ(wires[0].args[1].i4(), 1);
  }
  simIFs.back()->currentResults = nullptr;
}

// Stands in for the options panel by storing what it is given. A test can read what the project
// showed and can change the fields as a user would.
struct PanelDouble : DisplayOptionsPanel {
  DisplayOptionControls Controls() const override { return controls; }
  void SetControls(const DisplayOptionControls& c) override { controls = c; }
  DisplayOptionControls controls;
};

TEST_F(LiveDisplayTest, ThePanelShowsRangeChoicesAsItems) {
  PanelDouble panel;
  app->displayPanel = &panel;
  project->m_voltRangeMaxGlobal = project->m_voltRangeMaxLocal = true;  // Global wins
  project->m_voltRangeMinGlobal = false, project->m_voltRangeMinLocal = true;
  project->m_currentRangeMaxGlobal = project->m_currentRangeMaxLocal = false;
  project->ShowDisplayOptions();
  // Item 0 is global, 1 local and 2 fixed. With both flags set the global one wins, so the maximum
  // gives 0; the minimum has local alone and gives 1; the current has neither and gives 2.
  EXPECT_EQ(panel.controls.maxVoltageChoice, 0);
  EXPECT_EQ(panel.controls.minVoltageChoice, 1);
  EXPECT_EQ(panel.controls.maxCurrentChoice, 2);

  panel.controls.maxVoltageChoice = 1;
  // Taking the panel turns the item back into flags and clears the one not chosen, so both can no
  // longer be set together.
  project->TakeDisplayOptions();
  EXPECT_FALSE(project->m_voltRangeMaxGlobal);
  EXPECT_TRUE(project->m_voltRangeMaxLocal);
  // The panel is a local of this test, so the application must not keep its address.
  app->displayPanel = nullptr;
}

TEST_F(LiveDisplayTest, EditDisplayOptionsTakesThePanelThenStoresOkOnly) {
  PanelDouble panel;
  app->displayPanel = &panel;
  panel.controls = project->DisplayControls();
  panel.controls.showCurrent = true;
  std::optional<DisplayOptionControls> given;
  bool ok = false;
  // Plays the dialog: it records the controls handed to it, edits them in place and returns the
  // answer. The answer is captured by reference, so the same function first cancels and later
  // confirms.
  ProjectsContext::Get().editDisplayOptions = [&](DisplayOptionControls& c) {
    given = c;
    c.showPower = true;
    c.maxPowerChoice = 1;
    c.powerMax = "3m";
    return ok;
  };
  project->EditDisplayOptions();  // cancelled
  ASSERT_TRUE(given);
  EXPECT_TRUE(given->showCurrent);
  // The panel's state is taken before the dialog opens and survives a cancel; the dialog's own
  // change to the power display is dropped.
  EXPECT_TRUE(project->m_showCurrent);
  EXPECT_FALSE(project->m_showPower);

  ok = true;
  app->liveProject = project;  // the project's own run
  Control().ClearCalls();
  project->EditDisplayOptions();
  EXPECT_TRUE(project->m_showPower);
  // The chosen item 1 means local, so storing it also has to clear the global flag.
  EXPECT_FALSE(project->m_powerRangeMaxGlobal);
  EXPECT_TRUE(project->m_powerRangeMaxLocal);
  EXPECT_EQ(project->m_powerMax, "3m");
  // The panel shows what was stored, so that a save taking the panel keeps it.
  EXPECT_TRUE(panel.controls.showPower);
  EXPECT_EQ(panel.controls.powerMax, "3m");
  // Power switched on during the run gives wattmeters at once.
  EXPECT_EQ(doc->m_wattmeters.Count(), 3);
  // The new switches reach the control in a single push, not once for each option that changed.
  EXPECT_EQ(Control().CallsOf(Id("SetAnalogDisplayStatus")).size(), 1u);
  app->liveProject = nullptr;
  app->displayPanel = nullptr;
}

}  // namespace
}  // namespace zxtest
