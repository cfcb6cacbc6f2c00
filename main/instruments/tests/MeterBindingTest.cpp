// The meters inside a project: the voltmeter's node rule, the ammeter's choice of the vector
// that carries a pin's current, the wattmeter's power, and a schematic's meters made by the
// installed maker pushing their readings into the control.
#include <cmath>
#include <memory>

#include "MeterSupport.h"
#include "ProjectFixture.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/instruments/Instrument.h"

namespace zxtest {
namespace {

// Both setters follow one rule: a name is wrapped as v(name), while "0", the empty name and
// "ground" in the three casings tried give an empty signal name. An empty signal name later counts
// as zero volts, so it must stay distinct from a signal that is named but absent.
TEST(MeterNodes, TheNodeRuleGivesNoSignalForGround) {
  struct Row {
    const char* node;
    const char* signal;
  };
  for (const Row& r : {Row{"3", "v(3)"}, Row{"out", "v(out)"}, Row{"0", ""}, Row{"", ""},
                       Row{"Ground", ""}, Row{"GROUND", ""}, Row{"ground", ""}}) {
    TVoltmeterInstrument meter;
    meter.SetPosNode(r.node);
    meter.SetNegNode(r.node);
    EXPECT_EQ(meter.m_signalName, r.signal) << r.node;
    EXPECT_EQ(meter.m_negSignalName, r.signal) << r.node;
  }
}

TEST(MeterNodes, TheVoltmeterReadsBetweenItsNodesAndCaptionsThem) {
  LiveResults run;
  TVoltmeterInstrument meter;
  meter.SetPosNode("a");
  meter.SetNegNode("b");
  // No binding pass has run here, so both signals are found by name. The reading is positive minus
  // negative, 5 - 2 = 3.
  run.Add(0, {{"v(a)", 5}, {"v(b)", 2}});
  meter.TakeValues(run.Result());
  meter.ComputeAndShow();
  EXPECT_EQ(meter.m_value, 3.0);
  EXPECT_EQ(meter.Caption(), "Voltmeter (a,b)");
  // With no positive node the caption shows the negative one alone behind a minus sign. A title
  // that is set, as below, takes the place of the node caption altogether.
  meter.SetPosNode("");
  meter.SetNegNode("sense");
  EXPECT_EQ(meter.Caption(), "Voltmeter (-sense)");
  meter.m_title = "VM1";
  EXPECT_EQ(meter.Caption(), "VM1");
}

TEST(MeterNodes, AMissingSignalKeepsTheReadingAndGroundReadsZero) {
  LiveResults run;
  TVoltmeterInstrument meter;
  // The node gives the signal name v(gone), which the results do not hold. That differs from
  // ground: a missing positive signal means that there is nothing to read, not zero volts.
  meter.SetPosNode("gone");
  run.Add(0, {{"v(a)", 5}});
  meter.TakeValues(run.Result());
  meter.ComputeAndShow();
  EXPECT_EQ(meter.m_window.now, -1.0) << "no step taken";
  EXPECT_EQ(meter.m_value, kNoReading);
  TVoltmeterInstrument ground;
  // Node "0" gives an empty signal name and the negative node is unset, so the reading is 0 - 0 =
  // 0 although the results hold no signal for either.
  ground.SetPosNode("0");
  ground.TakeValues(run.Result());
  ground.ComputeAndShow();
  EXPECT_EQ(ground.m_value, 0.0);
}

// A voltmeter bound by a binding pass reads what look-ups by name would give, whatever happens
// to the result set's signals after the pass.
TEST(MeterSignalBinding, BoundReadsFollowTheResultSetsSignals) {
  LiveResults run;
  TQVSignal* empty = run.Signal("v(empty)");  // no data: pruned at the end of a run
  // Marked as holding data so that the later pruning leaves these signals in place and takes out
  // v(empty) alone.
  for (const char* name : {"v(a)", "v(b)"}) run.Signal(name)->SetHasData(true);
  run.Signal("time")->SetHasData(true);
  TVoltmeterInstrument meter;
  meter.SetPosNode("a");
  meter.SetNegNode("b");
  // The binding pass comes before the first data. What it remembers about v(a) and v(b) must still
  // hold once steps arrive and the signal list changes.
  meter.CheckSignals(run.Result());
  run.Add(0, {{"v(a)", 5}, {"v(b)", 2}});
  meter.TakeValues(run.Result());
  EXPECT_EQ(meter.m_current, 3.0);
  run.Add(1e-3, {{"v(a)", 6}, {"v(b)", 2}});
  meter.TakeValues(run.Result());
  EXPECT_EQ(meter.m_current, 4.0);

  // The empty signal goes and the others move up a place.
  ASSERT_EQ(run.Result()->GetSignalAt(1), empty);
  // Signals behind index 1 shift by one here. A reader that trusted the index from the pass would
  // now pick the wrong signal; following the signals gives 7 - 1 = 6.
  run.Result()->PruneEmptySignals();
  run.Add(2e-3, {{"v(a)", 7}, {"v(b)", 1}});
  meter.TakeValues(run.Result());
  EXPECT_EQ(meter.m_current, 6.0);

  // The negative signal goes while bound: it is read no more (ground).
  run.Result()->FindSignal("v(b)")->SetHasData(false);
  // With its data mark cleared, v(b) is pruned although it was read a moment ago. The negative
  // side then counts as zero, so the next step reads 9 - 0 = 9.
  run.Result()->PruneEmptySignals();
  ASSERT_EQ(run.Result()->FindSignal("v(b)"), nullptr);
  run.Add(3e-3, {{"v(a)", 9}});
  meter.TakeValues(run.Result());
  EXPECT_EQ(meter.m_current, 9.0);

  // A renamed signal is no longer the one of its old name: nothing to read, the reading stays.
  TQVSignal* renamed = run.Result()->FindSignal("v(a)");
  renamed->SetTitle("v(z)");
  renamed->SetSpiceName("v(z)");
  // Look-ups by name go through these maps, so they are rebuilt after both names have changed.
  // From here on v(a) finds nothing and v(z) finds the signal.
  run.Result()->RebuildNameMaps();
  run.Add(4e-3, {{"v(z)", 10}});
  meter.TakeValues(run.Result());
  // The two sides differ when their signal is gone: a missing negative one counts as ground, while
  // a missing positive one leaves the old reading. Hence 9 stays, neither 10 nor 0.
  EXPECT_EQ(meter.m_current, 9.0);

  // A node that changes reads its own signal.
  meter.SetPosNode("z");
  run.Add(5e-3, {{"v(z)", 11}});
  meter.TakeValues(run.Result());
  EXPECT_EQ(meter.m_current, 11.0);
}

// A binding holds for the result set of its pass: another result set, bound or not, and a new
// run read their own signals.
TEST(MeterSignalBinding, AnotherResultSetOrANewRunReadsItsOwnSignals) {
  TAmmeterInstrument ammeter;
  ammeter.m_signalName = "i(r1)";
  // Held by pointer so that the result set can be destroyed halfway through the test, while the
  // ammeter has last been bound to it.
  auto first = std::make_unique<LiveResults>();
  ammeter.CheckSignals(first->Result());  // no project: the name stays
  ASSERT_EQ(ammeter.m_signalName, "i(r1)");
  first->Add(0, {{"i(r1)", 1}});
  ammeter.TakeValues(first->Result());
  EXPECT_EQ(ammeter.m_lastValue, 1.0);

  // Lives at the same time as the first set and has a signal of the same name. The value 2 instead
  // of 1 shows that the binding is tied to its result set and not to the name.
  LiveResults second;
  second.Add(0, {{"i(r1)", 2}});
  ammeter.TakeValues(second.Result());  // not bound: looked up
  EXPECT_EQ(ammeter.m_lastValue, 2.0);
  ammeter.CheckSignals(second.Result());
  second.Add(1e-3, {{"i(r1)", 3}});
  ammeter.TakeValues(second.Result());
  EXPECT_EQ(ammeter.m_lastValue, 3.0);

  // A new run in a result set that may take the place of the one bound before.
  ammeter.CheckSignals(first->Result());
  ammeter.TakeValues(first->Result());
  // The bound set is destroyed before the third is made, so the third may get the same address.
  // Comparing addresses could then not tell them apart; the reset at run start has to drop the old
  // binding before the next TakeValues.
  first.reset();
  ammeter.ResetAtRunStart();
  LiveResults third;
  third.Add(0, {{"i(r1)", 4}});
  ammeter.TakeValues(third.Result());
  EXPECT_EQ(ammeter.m_lastValue, 4.0);
}

TEST(MeterMaker, MakesTheMeterClassesAndPlainInstrumentsOtherwise) {
  auto kindOf = [](InstrumentKind kind) {
    ProjectInstrument* made = MakeMeter(kind);
    // The maker returns the base type, so the cast tells whether a real meter class was made. The
    // answer is kept in a bool because the object may be gone after Release.
    const bool meter = dynamic_cast<TInstrument*>(made) != nullptr;
    EXPECT_EQ(made->m_kind, kind);
    made->Release();
    return meter;
  };
  EXPECT_TRUE(kindOf(InstrumentKind::Voltmeter));
  EXPECT_TRUE(kindOf(InstrumentKind::Ammeter));
  EXPECT_TRUE(kindOf(InstrumentKind::Wattmeter));
  EXPECT_TRUE(kindOf(InstrumentKind::Scope));
  EXPECT_TRUE(kindOf(InstrumentKind::Recorder));
  // Of the kinds tried, this one alone gets a plain instrument. It still carries the requested
  // kind, which the helper checks for both outcomes.
  EXPECT_FALSE(kindOf(InstrumentKind::NetworkAnalyzer));
  EXPECT_TRUE(kindOf(InstrumentKind::PowerSupply));
}

// A project with one shown schematic whose scripted control answers for its nodes and parts.
// Meters made by hand go into a list that TearDown releases; the schematic's own meters come from
// the installed maker.
class MetersInAProject : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    InstallMeters();
    // Set before the schematic is added, so that its control already has these answers when the
    // node and part lists are read from it.
    onControl = [](ScriptedControl& c) {
      ScriptCircuit(c, {"0", "in", "out"}, {},
                    {{"V1", 2, "v1"},
                     {"R1", 4, "r1"},
                     {"D1", 6, "d1"},
                     {"Q1", 26, "q1", 3},
                     {"U1", 30, "xu1", 5}});
      // The name is built from the part and pin asked for, as in "vam_u1_3". It uses the part name
      // in lower case, not the SPICE name xu1. D1 gets an empty answer, which stands for no
      // ammeter at that pin.
      c.Answer(Id("GetAmmeterFromPartPin"), [](const platform::automation::Args& a) {
        return Variant(a.Text(0) == "d1" ? std::string() : "vam_" + a.Text(0) + "_" + a.Text(1));
      });
      // Pin index 0 is on "in" and other pins are on "out", whatever part is asked about. Tests
      // that let a meter find its own nodes rely on this.
      c.Answer(Id("GetNodeName"), [](const platform::automation::Args& a) {
        return Variant(std::string(a.I2(1) == 0 ? "in" : "out"));
      });
      c.Answer(Id("GetBranchCurrentCount"), Variant(std::int32_t{0}));
    };
    project = NewProject("P");
    doc = AddShownSchematic(*project, "S");
    doc->RefreshNodeList(true);
    doc->RefreshPartList();
    (void)project->FindDuplicatePartNames();  // fills the project's part map
  }
  // The order matters: SetPart looks the part up through the project to get its type and SPICE
  // name, so the parent has to be set before it. The reference taken here is given back in
  // TearDown.
  TAmmeterInstrument& NewAmmeter(const char* part, const char* pin) {
    auto* meter = new TAmmeterInstrument;
    meter->Retain();
    meters.emplace_back(meter);
    meter->SetParent(project);
    meter->SetPinName(pin);
    meter->SetPart(part);
    return *meter;
  }
  void TearDown() override {
    // The meters go first, while the project they name as their parent is still there; the base
    // class then takes down the rest.
    for (ProjectInstrument* m : meters) m->Release();
    ProjectWorld::TearDown();
  }

  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
  std::vector<ProjectInstrument*> meters;
};

TEST_F(MetersInAProject, TheAmmeterChoosesItsVectorByPartTypeAndPin) {
  struct Row {
    const char* part;
    const char* pin;
    const char* vector;
    bool inverted;
  };
  // A diode reads its own vector, and a transistor pin is told by its first letter in either case,
  // so "Collector" gives q1.ic. A pin that fits none, such as "x", falls back to the inserted
  // ammeter. For R1 and V1 the sign is turned at pin "1" or "+" but not at "-".
  const Row rows[] = {
      {"D1", "A", "d1.id", false}, {"Q1", "Collector", "q1.ic", false},
      {"Q1", "b", "q1.ib", false}, {"Q1", "E", "q1.ie", false},
      {"Q1", "S", "q1.is", false}, {"Q1", "x", "i(vam_q1_x)", false},
      {"R1", "1", "i(r1)", true},  {"V1", "+", "i(v1)", true},
      {"V1", "-", "i(v1)", false}, {"U1", "3", "i(vam_u1_3)", false},
  };
  for (const Row& r : rows) {
    TAmmeterInstrument& meter = NewAmmeter(r.part, r.pin);
    // Without results no candidate can be ruled out, so the first choice for the part and pin
    // stays.
    meter.CheckSignals(nullptr);
    EXPECT_EQ(meter.m_signalName, r.vector) << r.part << "." << r.pin;
    EXPECT_EQ(meter.m_invert, r.inverted) << r.part << "." << r.pin;
  }
}

TEST_F(MetersInAProject, AVectorTheResultsLackGivesWayToTheNext) {
  LiveResults run;
  // The results lack i(r1), the first choice for R1. The control's answer for pin 1 is "vam_r1_1",
  // so the next candidate i(vam_r1_1) is found and taken.
  run.Add(0, {{"i(vam_r1_1)", 1e-3}});
  TAmmeterInstrument& resistor = NewAmmeter("R1", "1");
  resistor.CheckSignals(run.Result());
  EXPECT_EQ(resistor.m_signalName, "i(vam_r1_1)");
  // A diode without its vector and without an inserted ammeter has none.
  TAmmeterInstrument& diode = NewAmmeter("D1", "A");
  diode.CheckSignals(run.Result());
  EXPECT_EQ(diode.m_signalName, "");
  // For an ammeter an empty signal name means nothing to read. This is unlike the voltmeter, where
  // it stands for ground and reads zero.
  diode.TakeValues(run.Result());
  diode.m_function = 3;
  diode.ComputeAndShow();
  EXPECT_EQ(diode.m_value, kNoReading);
}

TEST_F(MetersInAProject, APartTheProjectDoesNotKnowKeepsOnlyItsName) {
  TAmmeterInstrument& meter = NewAmmeter("X9", "1");
  EXPECT_EQ(meter.m_branchPart, "X9");
  // The value -1 marks a part type that is not known. The part name and pin are kept as given, so
  // the caption is still complete.
  EXPECT_EQ(meter.m_partType, -1);
  EXPECT_EQ(meter.m_spiceName, "");
  EXPECT_EQ(meter.Caption(), "Ammeter (X9:1)");
}

TEST_F(MetersInAProject, APartMissingFromTheProjectsMapIsAskedOfTheMetersSchematic) {
  // Empties the map that SetUp filled, so that the look-up has to go on to the schematic held in
  // m_doc.
  project->ClearPartRefs();
  auto* meter = new TAmmeterInstrument;
  meter->Retain();
  meters.push_back(meter);
  meter->SetParent(project);
  // Must be set before SetPart, which does the look-up at once. Pin "-" on a source then gives
  // i(v1) without a sign change.
  meter->m_doc = doc;
  meter->SetPinName("-");
  meter->SetPart("V1");
  EXPECT_EQ(meter->m_spiceName, "v1");
  EXPECT_EQ(meter->m_partType, 2);
  meter->CheckSignals(nullptr);
  EXPECT_EQ(meter->m_signalName, "i(v1)");
  EXPECT_FALSE(meter->m_invert);
}

TEST_F(MetersInAProject, AVoltmeterPartMeasuresAtItsPins) {
  auto* meter = new TVoltmeterInstrument;
  meter->Retain();
  meters.push_back(meter);
  meter->SetParent(project);
  meter->m_doc = doc;
  meter->m_refName = "VM1";
  // In this mode CheckSignals asks the control for the nodes at the meter's own pins: index 0
  // answers "in" and the next "out". No node is set by hand, and the reading is 3 - 1 = 2.
  meter->m_usePart = true;
  meter->m_onSchematic = true;
  meter->CheckSignals(nullptr);
  EXPECT_EQ(meter->m_signalName, "v(in)");
  EXPECT_EQ(meter->m_negSignalName, "v(out)");
  LiveResults run;
  run.Add(0, {{"v(in)", 3.0}, {"v(out)", 1.0}});
  meter->TakeValues(run.Result());
  meter->ComputeAndShow();
  EXPECT_EQ(meter->m_value, 2.0);
}

TEST_F(MetersInAProject, AResistiveWattmeterReadsItsPowerWithAPowerFactorOfOne) {
  auto* meter = new TWattMeterInstrument;
  meter->Retain();
  meters.push_back(meter);
  meter->SetParent(project);
  // One second is far longer than the 0.4 ms sampled below, so the window does not drop early
  // steps.
  meter->SetSamplePeriod(1.0);
  // Setting the part binds two things at once: the current vector, and an inner voltmeter across
  // the part's pins. The nodes set afterwards are the meter's own and feed the power sample.
  meter->SetPart("R1");
  EXPECT_EQ(meter->m_currentSignal, "i(r1)");
  EXPECT_EQ(meter->m_voltmeter.m_signalName, "v(in)");
  meter->SetPosNode("in");
  meter->SetNegNode("0");
  EXPECT_EQ(meter->m_negVoltSignal, "") << "ground gives no voltage signal";
  LiveResults run;
  // 2 V over 1 kOhm, steady: the power sample is v(in) times the current, 4 mW.
  for (int i = 0; i < 5; ++i) {
    run.Add(i * 1e-4, {{"v(in)", 2.0}, {"i(r1)", -2e-3}});
    if (i == 0) meter->CheckSignals(run.Result());  // as after a run's first block
    meter->TakeValues(run.Result());
  }
  struct Row {
    int function;
    double expected;
  };
  // Function 0 is the mean of 2 V times -2 mA, -4 mW. Function 1 multiplies the RMS values and so
  // is positive, 4 mW. Both have the same size, which leaves 0 for the reactive power of function
  // 2, and function 3 is their ratio, -4 / 4 = -1.
  for (const Row& r : {Row{0, -4e-3}, Row{1, 4e-3}, Row{2, 0.0}, Row{3, -1.0}}) {
    meter->m_function = static_cast<std::uint8_t>(r.function);
    meter->ComputeAndShow();
    EXPECT_NEAR(meter->m_value, r.expected, 1e-9) << r.function;
  }
}

TEST_F(MetersInAProject, WithoutAWindowThePowerFactorIsOne) {
  TWattMeterInstrument meter;
  meter.SetParent(project);
  meter.m_measuresPart = true;
  meter.m_partSpiceName = "R1";
  LiveResults run;
  // A single step spans no time, so there is nothing to integrate. The mean then falls back to the
  // sample itself, 0.5, and a positive sample gives a power factor of 1.
  run.Add(0, {{"p(r1)", 0.5}});
  meter.TakeValues(run.Result());
  EXPECT_EQ(meter.m_signalName, "p(r1)");
  meter.m_function = 3;
  meter.ComputeAndShow();
  EXPECT_EQ(meter.m_value, 1.0);
  meter.m_function = 0;
  meter.ComputeAndShow();
  EXPECT_EQ(meter.m_value, 0.5);
  // The meter is a local object and the project outlives it, so the tie between them is cut before
  // the meter is destroyed.
  meter.SetParent(nullptr);
}

TEST_F(MetersInAProject, WithoutAPowerVectorTheWattmeterHasNoReading) {
  TWattMeterInstrument meter;
  meter.SetParent(project);
  meter.m_measuresPart = true;
  meter.m_partSpiceName = "R1";
  LiveResults run;
  // Two steps are given, so a lack of time span cannot explain the missing readings. They come
  // from the absent power vector, for which v(in) is no substitute while the meter measures a
  // part.
  run.Add(0, {{"v(in)", 1.0}});
  run.Add(1e-4, {{"v(in)", 1.0}});
  meter.TakeValues(run.Result());
  for (int function : {0, 1, 2, 3}) {
    meter.m_function = static_cast<std::uint8_t>(function);
    meter.ComputeAndShow();
    EXPECT_EQ(meter.m_value, kNoReading) << function;
  }
  meter.SetParent(nullptr);
}

// The schematic's node meters come from the installed maker and push their readings.
TEST_F(MetersInAProject, TheSchematicsVoltmetersShowTheirReadingsInTheControl) {
  // Must be on before RebuildMeters, which then makes one voltmeter for each of the three nodes,
  // ground included.
  project->m_showVoltage = true;
  doc->RebuildMeters();
  ASSERT_EQ(doc->m_voltmeters.Count(), 3);
  for (ProjectInstrument* m : doc->m_voltmeters)
    EXPECT_NE(dynamic_cast<TVoltmeterInstrument*>(m), nullptr);
  LiveResults run;
  run.Add(0, {{"v(in)", 1.0}, {"v(out)", 0.25}});
  // Both steps are there before the meters take values. Only v(out) differs between them, so 0.5
  // and not 0.25 shows that the newest step is read.
  run.Add(1e-3, {{"v(in)", 1.0}, {"v(out)", 0.5}});
  doc->BindMeters(run.Result());
  doc->MetersTakeValues(run.Result());
  ControlOf(*doc).ClearCalls();
  doc->ShowRunValues(true);
  // Keyed by node, so the order of the calls does not matter and the last value sent for a node
  // counts. Ground gets 0 although the results hold no signal for it.
  std::map<std::string, double> shown;
  for (const auto& call : ControlOf(*doc).calls())
    if (call.name == "SetNodeVoltageDisplay") shown[call.args[0].text()] = call.args[1].r8();
  EXPECT_EQ(shown, (std::map<std::string, double>{{"0", 0.0}, {"in", 1.0}, {"out", 0.5}}));
}

// A project text's meter blocks: each meter takes what its block sets into its own members,
// and writes its block from them.
TEST_F(MetersInAProject, AMeterTakesItsBlocksSettingsAndWritesTheBlockBack) {
  // The block has no signal name, so v(out) has to be derived from posNode on loading. The usePeak
  // flag becomes function 2 and useAC sets the coupling.
  const std::string voltmeter =
      "(VoltmeterInstrument (prop cktTitle \"\")(prop title \"\")(prop spiceName \"\")"
      "(prop refName \"VM1\")(prop height 46)(prop IsAutoPeriod 1)(prop negNode \"0\")"
      "(prop posNode \"out\")(prop useAC 1)(prop usePeak 1)(prop AutoScale 0)"
      "(prop maxRange 2.5)(prop minRange -2.5))";
  const std::string ammeter =
      "(AmmeterInstrument (prop cktTitle \"\")(prop title \"\")(prop spiceName \"\")"
      "(prop refName \"AM1\")(prop height 49)(prop IsAutoPeriod 1)(prop partName \"R1\")"
      "(prop pinName \"1\")(prop signalName \"i(r1)\")(prop pinCount 2)"
      "(prop useAverage 1))";
  const std::string wattmeter =
      "(WattmeterInstrument (prop cktTitle \"\")(prop title \"\")(prop spiceName \"\")"
      "(prop refName \"WM1\")(prop height 46)(prop IsAutoPeriod 1)(prop partName \"R1\")"
      "(prop negNodeVolt \"Ground\")(prop posNodeVolt \"in\")(prop autoScale 1)"
      "(prop useDeviceSetup 1)(prop useReactivePower 1))";
  auto* p = new CCircuitProject;
  p->SetTitle("m.cpr");
  ASSERT_TRUE(LoadProjectText("(CircuitProject " + voltmeter + ammeter + wattmeter + ")", p));
  ASSERT_EQ(p->m_instruments.Count(), 3);
  auto* v = dynamic_cast<TVoltmeterInstrument*>(p->m_instruments.Get(0));
  auto* a = dynamic_cast<TAmmeterInstrument*>(p->m_instruments.Get(1));
  auto* w = dynamic_cast<TWattMeterInstrument*>(p->m_instruments.Get(2));
  // The pointers are used right below, so a wrong class or a failed read has to end the test here.
  ASSERT_TRUE(v && a && w);
  EXPECT_EQ(v->m_node, "out");
  EXPECT_EQ(v->m_signalName, "v(out)") << "the node rule where the block names no signal";
  EXPECT_EQ(v->m_negSignalName, "");
  EXPECT_TRUE(v->m_ac);
  EXPECT_EQ(v->m_function, 2);
  EXPECT_FALSE(v->m_autoScale);
  EXPECT_EQ(v->m_maxRange, 2.5);
  EXPECT_EQ(v->m_minRange, -2.5);
  EXPECT_EQ(a->m_branchPart, "R1");
  EXPECT_EQ(a->m_pinName, "1");
  EXPECT_EQ(a->m_signalName, "i(r1)");
  EXPECT_EQ(a->m_function, 3);
  EXPECT_FALSE(a->m_ac);
  EXPECT_TRUE(w->m_measuresPart);
  EXPECT_EQ(w->m_function, 2);
  EXPECT_EQ(w->m_posVoltSignal, "v(in)");
  // Only the signal name is emptied by the ground rule; the node itself stays "Ground" and is
  // written back in that spelling.
  EXPECT_EQ(w->m_negVoltSignal, "");
  EXPECT_EQ(w->m_voltmeter.m_signalName, "v(in)");
  // An activation takes nothing from the block again: what the meter was given since stays,
  // and is what it writes.
  v->m_function = 1;
  v->ModelToFrame();
  EXPECT_EQ(v->m_function, 1);
  const std::string written[] = {std::string(v->WriteText()), std::string(a->WriteText()),
                                 std::string(w->WriteText())};
  // The change from function 2 to 1 shows here as useRMS where the block read had usePeak. The
  // derived signal name is now written too.
  EXPECT_EQ(
      written[0],
      "(VoltmeterInstrument (prop refName \"VM1\")(prop height 46)(prop frameTitle \"\")"
      "(prop samplePeriod 0.001000)(prop IsAutoPeriod 1)(prop negNode \"0\")(prop posNode \"out\")"
      "(prop posSignalName \"v(out)\") (prop maxRange 2.5) (prop minRange -2.5) "
      "(prop period 1m)(prop AutoScale 0)(prop useAC 1)(prop useRMS 1))");
  // The part type is -1 because this project has no schematic that knows R1. The ranges of 1 and
  // -1 are the meter's own, as the block gave none.
  EXPECT_EQ(
      written[1],
      "(AmmeterInstrument (prop refName \"AM1\")(prop height 49)(prop frameTitle \"\")"
      "(prop samplePeriod 0.001000)(prop IsAutoPeriod 1)(prop partName \"R1\")(prop pinName \"1\")"
      "(prop pinCount \"2\")(prop partType \"-1\")(prop signalName \"i(r1)\")"
      "(prop useAverage 1) (prop maxRange 1) (prop minRange -1) (prop period 1m)"
      "(prop AutoScale 1))");
  EXPECT_EQ(
      written[2],
      "(WattmeterInstrument (prop refName \"WM1\")(prop height 46)(prop frameTitle \"\")"
      "(prop samplePeriod 0.001000)(prop IsAutoPeriod 1)(prop partName \"R1\")(prop pinName \"\")"
      "(prop signalName \"\")(prop negNodeVolt \"Ground\")(prop negNodeAmp \"\")"
      "(prop posNodeVolt \"in\")(prop posNodeAmp \"\")(prop ammeterPinCount 0)"
      "(prop partType -1)(prop useDeviceSetup 1)(prop useReactivePower 1) (prop maxRange 1)"
      " (prop minRange -1) (prop period 1m)(prop AutoScale 1))");
  // Read back, the blocks give the same meters and the same texts.
  auto* again = new CCircuitProject;
  again->SetTitle("n.cpr");
  ASSERT_TRUE(
      LoadProjectText("(CircuitProject " + written[0] + written[1] + written[2] + ")", again));
  ASSERT_EQ(again->m_instruments.Count(), 3);
  // The text written once must read back to meters that write it again unchanged, so saving and
  // loading repeatedly does not drift.
  for (int i = 0; i < 3; ++i) {
    auto* meter = dynamic_cast<ProjectInstrument*>(again->m_instruments.Get(i));
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(std::string(meter->WriteText()), written[i]);
  }
  DeleteElement(again);
  DeleteElement(p);
}

}  // namespace
}  // namespace zxtest
