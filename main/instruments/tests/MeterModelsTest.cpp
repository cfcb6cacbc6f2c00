// The voltmeter, ammeter and wattmeter as their frames and the project see them: the frame calls
// through a recording frame, the titles, the offer of the extra signals, the current and power
// vectors over a scripted control, the settled test, the ammeter's reset during a run, the
// wattmeter without a window or an apparent power, and their blocks written from what they hold
// and read back through the project's text in a file.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MeterSupport.h"
#include "ProjectFileSupport.h"
#include "ProjectFixture.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zxtest {
namespace {

using platform::Answer;
using platform::Buttons;

// Indexed by the numeric value of FrameList, so the order here has to match that enumeration.
// Otherwise the notes would name the wrong list.
constexpr const char* kListNames[] = {"From", "To", "Part", "Pin", "Device"};

// A meter's frame that notes what its model asks of it.
class MeterFrame final : public InstrumentFrame {
 public:
  int Height() const override { return height; }
  void SetHeight(int h) override { height = h; }
  void FitParentWidth() override {}
  CString Title() const override { return title; }
  void SetTitle(std::string_view t) override { title = t; }
  void Destroy() override {}
  void ForgetInstrument() override {}
  void LoadFromModel() override { calls.emplace_back("load"); }
  void FillNodeLists() override { calls.emplace_back("fill"); }
  // Notes the selection as list=text, for example "From=out", so that a test can compare list,
  // text and order in one go.
  void SelectListItem(FrameList list, std::string_view text) override {
    calls.push_back(std::string(kListNames[static_cast<int>(list)]) + "=" + std::string(text));
  }
  // Kept apart from the call notes, so that readings do not disturb the sequences that tests
  // compare.
  void ShowReading(double rangeMax, double reading) override {
    shown.push_back({rangeMax, reading});
  }
  bool ReadControls(FrameControls& c) const override {
    // Without prepared controls the frame reports that it has nothing to read and leaves the
    // caller's struct untouched.
    if (!controls) return false;
    c = *controls;
    return true;
  }
  // Starts tall enough to count as open. A test sets 15 to play a collapsed frame, which gets no
  // readings.
  int height = 60;
  CString title;
  std::vector<std::string> calls;
  struct Shown {
    double rangeMax, reading;
  };
  std::vector<Shown> shown;
  std::optional<FrameControls> controls;
};

const std::string kSignalMissing =
    "Signal for meter %s isn't found in simulation results.  There is an option in the "
    "Simulation Options to expand signal coverage, i.e. generate all currents. Do you want this "
    "option enabled?";

std::string MissingText(const std::string& title) {
  std::string text = kSignalMissing;
  // Works on a copy and puts the meter's title where %s stands. The placeholder has to be in the
  // text, since replace throws when it is given the position of a failed find.
  return text.replace(text.find("%s"), 2, title);
}

// A project whose schematic's control knows a source, a resistor, a diode, a bipolar
// transistor, a three-pin part and an ammeter part.
class MeterModels : public ProjectWorld {
 protected:
  // Installs the meter classes and the control's script before the project and schematic are made,
  // then reads the node and part lists and fills the part map. SetPart depends on that map for a
  // part's type, SPICE name and pin count.
  void SetUp() override {
    ProjectWorld::SetUp();
    InstallMeters();
    onControl = [this](ScriptedControl& c) {
      // A part row holds the name, the type number, the SPICE name and, where given, the pin
      // count. R1 has no count and is taken as having 2 pins, while Q1 gives 3.
      ScriptCircuit(c, {"0", "in", "out"}, {},
                    {{"V1", 2, "v1"},
                     {"R1", 4, "r1"},
                     {"D1", 6, "d1"},
                     {"Q1", 26, "q1", 3},
                     {"U1", 30, "xu1", 3},
                     {"AM1", 8, "", 2}});
      // Captures the fixture, so insertedAmmeter is read at the moment of the call and a test can
      // change the answer between two meters. A part and pin other than U1 at "out" gets an empty
      // name.
      c.Answer(Id("GetAmmeterFromPartPin"), [this](const platform::automation::Args& a) {
        return Variant(a.Text(0) == "u1" && a.Text(1) == "out" ? insertedAmmeter : std::string());
      });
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
    app->instrumentPanel = true;
    // Taken after NewProject, so that the newest entry is the one this project works with.
    simIF = simIFs.back();
  }
  // Frames are local to the test bodies and no longer exist at this point. The pointers to them
  // are cleared first, so that taking down the project cannot call into a dead frame.
  void TearDown() override {
    for (int i = 0; i < project->m_instruments.Count(); ++i)
      if (auto* m = dynamic_cast<ProjectInstrument*>(project->m_instruments.Get(i)))
        m->m_frame = nullptr;
    ProjectWorld::TearDown();
  }
  template <typename Meter>
  Meter& New() {
    // Turns the class asked for into the kind at compile time. A type that is neither the
    // voltmeter nor the ammeter counts as the wattmeter.
    constexpr InstrumentKind kind = std::is_same_v<Meter, TVoltmeterInstrument>
                                        ? InstrumentKind::Voltmeter
                                    : std::is_same_v<Meter, TAmmeterInstrument>
                                        ? InstrumentKind::Ammeter
                                        : InstrumentKind::Wattmeter;
    // The project makes the meter and keeps it in its instrument list, so tests do not release it.
    // Its position there is the order of creation, which the tests that read projects back rely
    // on.
    auto* meter = dynamic_cast<Meter*>(project->NewInstrument(kind));
    EXPECT_NE(meter, nullptr);
    return *meter;
  }
  TAmmeterInstrument& Ammeter(const char* part, const char* pin) {
    TAmmeterInstrument& meter = New<TAmmeterInstrument>();
    meter.SetPinName(pin);
    // Comes after the meter has its parent from NewInstrument, because the part is looked up
    // through the project.
    meter.SetPart(part);
    return meter;
  }

  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
  FakeSimIF* simIF = nullptr;
  std::string insertedAmmeter = "VAM_U1";
};

// ---- Titles.

TEST(MeterTitles, EachMeterCaptionsItsFrameByItsOwnRule) {
  auto volts = [](const char* pos, const char* neg, const char* title) {
    auto* v = new TVoltmeterInstrument;
    v->SetPosNode(pos);
    v->SetNegNode(neg);
    v->m_title = title;
    return static_cast<TInstrument*>(v);
  };
  auto amps = [](const char* part, const char* pin, const char* title) {
    auto* a = new TAmmeterInstrument;
    a->SetPart(part);
    a->SetPinName(pin);
    a->m_title = title;
    return static_cast<TInstrument*>(a);
  };
  auto watts = [](const char* pos, const char* neg, const char* part, const char* pin,
                  bool device) {
    auto* w = new TWattMeterInstrument;
    w->SetPosNode(pos);
    w->SetNegNode(neg);
    w->SetPart(part);
    w->SetPinName(pin);
    w->m_measuresPart = device;
    // In device mode the caption names m_device, so it has to be filled here besides the part.
    if (device) w->m_device = part;
    return static_cast<TInstrument*>(w);
  };
  struct Row {
    TInstrument* meter;
    const char* title;
  };
  // A title replaces the voltmeter's caption, but the ammeter puts it behind " Ammeter - ",
  // leading space included. An empty positive node leaves "-sense" or "V(-b)", and an empty pin
  // drops the ".1" from the current.
  const Row rows[] = {
      {volts("out", "0", ""), "Voltmeter (out,0)"},
      {volts("", "sense", ""), "Voltmeter (-sense)"},
      {volts("out", "0", "VM1"), "VM1"},
      {amps("R1", "1", ""), "Ammeter (R1:1)"},
      {amps("R1", "1", "AM1"), " Ammeter - AM1"},
      {watts("a", "b", "R1", "1", false), "Wattmeter V(a, b) I(R1.1)"},
      {watts("", "b", "R1", "", false), "Wattmeter V(-b) I(R1)"},
      {watts("", "", "R1", "", true), "Wattmeter(R1)"},
  };
  for (const Row& r : rows) {
    // The text passed in is not used: SetTitle works out the meter's own caption and hands it to
    // the frame. The title is stored only there, so without a frame it reads back empty.
    r.meter->SetTitle("ignored");
    EXPECT_EQ(r.meter->ReadTitle(), "") << "no frame, no title: " << r.title;
    MeterFrame frame;
    r.meter->SetFrame(&frame);
    r.meter->SetTitle("ignored");
    EXPECT_EQ(frame.title, r.title);
    EXPECT_EQ(r.meter->ReadTitle(), r.title);
    // The frame ends with this pass of the loop, so the meter lets go of it before it is released.
    r.meter->SetFrame(nullptr);
    r.meter->Release();
  }
}

// Each meter's frame heights as made, at the display scale of the moment.
TEST(MeterHeights, EachMeterTakesItsReadoutAndSetupHeights) {
  // The scale is a global read while the meters are constructed. It is put back to 1 before the
  // checks, which shows that the heights were fixed at construction and keeps later tests
  // unaffected.
  zantrax::g_displayScale = 1.25;
  TVoltmeterInstrument v;
  TAmmeterInstrument a;
  TWattMeterInstrument w;
  zantrax::g_displayScale = 1.0;
  struct Row {
    const TInstrument* meter;
    int normal, setup;
  };
  for (const Row& r : {Row{&v, 58, 240}, Row{&a, 61, 240}, Row{&w, 58, 260}}) {
    EXPECT_EQ(r.meter->m_normalHeight, r.normal) << int(r.meter->m_kind);
    EXPECT_EQ(r.meter->m_previousHeight, r.normal) << int(r.meter->m_kind);
    EXPECT_EQ(r.meter->m_setupHeight, r.setup) << int(r.meter->m_kind);
    // Separate from the readout height above: this is what a meter without a frame writes as its
    // block's height.
    EXPECT_EQ(r.meter->m_height, 15) << "its block's height until a frame sets one";
  }
}

// The kind tests: each class answers its own and no other.
TEST(MeterKinds, EachMeterAnswersItsOwnTest) {
  TVoltmeterInstrument v;
  TAmmeterInstrument a;
  TWattMeterInstrument w;
  // The position in this array decides the expected answers: 0 is the voltmeter, 1 the ammeter and
  // 2 the wattmeter.
  const ProjectInstrument* meters[] = {&v, &a, &w};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(meters[i]->IsVoltmeter(), i == 0);
    EXPECT_EQ(meters[i]->IsAmmeter(), i == 1);
    EXPECT_EQ(meters[i]->IsWattMeter(), i == 2);
    EXPECT_EQ(meters[i]->IsVoltmeterInstrument(), i == 0);
    EXPECT_EQ(meters[i]->IsAmmeterInstrument(), i == 1);
    EXPECT_TRUE(meters[i]->IsInstrument());
  }
}

// ---- The frame calls.

TEST_F(MeterModels, TheVoltmeterGetsItsFrameFromTheHolderAndDrivesIt) {
  MeterFrame frame;
  // Stands in for the holder: it gives the instrument its frame by setting m_frame. A second
  // AttachFrame finds that pointer set and does not come here again.
  app->makeFrame = [&frame](ProjectInstrument& i) {
    i.m_frame = static_cast<InstrumentFrame*>(&frame);
  };
  auto& meter = New<TVoltmeterInstrument>();
  meter.AttachFrame();
  meter.AttachFrame();  // it has one now: loaded again, no second frame
  EXPECT_EQ(app->framedInstruments.size(), 1u);
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"load", "load"}));

  frame.calls.clear();
  meter.SetPosNode("out");
  meter.SetNegNode("0");
  meter.ModelToFrame();
  meter.RefreshFrame();
  meter.RefreshNodeLists();
  // The node setters select their entries in the open frame at once, ahead of the load and fill
  // made by the later calls.
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"From=out", "To=0", "load", "fill", "load"}));
  EXPECT_EQ(frame.title, "Voltmeter (out,0)");
  frame.calls.clear();
  // The old name matches "out" in spite of its case. Only the positive list is selected again,
  // because the negative node "0" is not the renamed one.
  meter.RenameNode("OUT", "vout");
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"From=vout"}));
  EXPECT_EQ(frame.title, "Voltmeter (vout,0)");

  // The reading goes to the frame while it is open, against the display range.
  LiveResults run;
  // The signal already has the new name, so a reading shows that the rename reached the signal
  // name too and not just the caption. With ground on the other side it is 2 - 0 = 2.
  run.Add(0, {{"v(vout)", 2.0}});
  run.Add(1e-4, {{"v(vout)", 2.0}});
  meter.TakeValues(run.Result());
  meter.ComputeAndShow();
  ASSERT_EQ(frame.shown.size(), 1u);
  EXPECT_EQ(frame.shown[0].reading, 2.0);
  EXPECT_EQ(frame.shown[0].rangeMax, meter.m_range.max);
  // At this height the reading is still computed but not sent to the frame, so the count stays at
  // one.
  frame.height = 15;  // collapsed
  meter.ComputeAndShow();
  EXPECT_EQ(frame.shown.size(), 1u);

  // What the user set in the frame.
  FrameControls set;
  set.autoScale = false, set.autoPeriod = false, set.function = 2, set.ac = true;
  set.samplePeriod = 4e-3, set.maxRange = 5, set.minRange = -5, set.from = "in", set.to = "out";
  frame.controls = set;
  // Copies the frame's settings into the meter. The nodes go through the usual rule, so "in" and
  // "out" also renew the signal names to v(in) and v(out).
  meter.FrameToModel();
  EXPECT_FALSE(meter.m_autoScale);
  EXPECT_FALSE(meter.m_isAutoPeriod);
  EXPECT_EQ(meter.m_function, 2);
  EXPECT_TRUE(meter.m_ac);
  EXPECT_EQ(meter.m_samplePeriod, 4e-3);
  EXPECT_EQ(meter.m_maxRange, 5);
  EXPECT_EQ(meter.m_minRange, -5);
  EXPECT_EQ(meter.m_signalName, "v(in)");
  EXPECT_EQ(meter.m_negSignalName, "v(out)");
  // A meter part's nodes are its pins': the frame does not set them.
  meter.m_usePart = true;
  // The frame now offers another node, but with m_usePart set it is passed over and "in" from the
  // previous read stays.
  frame.controls->from = "0";
  meter.FrameToModel();
  EXPECT_EQ(meter.m_node, "in");
}

TEST_F(MeterModels, TheVoltmetersProbeEndsWithTheSelectToolAndKeepsItsNodes) {
  auto& meter = New<TVoltmeterInstrument>();
  meter.SetPosNode("in");
  // Chooses which node the probe sets. With 2 the probed name goes to the negative node and the
  // positive one is left alone.
  meter.m_probeTerminal = 2;
  meter.SetProbedNode("out");
  EXPECT_EQ(meter.m_negNode, "out");
  EXPECT_EQ(meter.m_node, "in");
  // Drops the calls noted so far, so that the checks below see only what ending the probe asks of
  // the control.
  ControlOf(*doc).ClearCalls();
  app->tabbed->currentForm = nullptr;
  // An empty name ends the probe instead of clearing the node. It reaches for the schematic's
  // control only if a schematic form is the current one.
  meter.SetProbedNode("");  // no schematic window: nothing to switch back
  EXPECT_TRUE(ControlOf(*doc).calls().empty());
  app->tabbed->currentForm = doc->GetSchematicForm();
  meter.SetProbedNode("");
  EXPECT_EQ(meter.m_negNode, "out");
  EXPECT_EQ(meter.m_node, "in");
  std::vector<std::string> called;
  for (const auto& call : ControlOf(*doc).calls()) called.push_back(call.name);
  // The order counts: the select tool is chosen first and the edit mode set after it, with the
  // argument 4 checked below.
  EXPECT_EQ(called, (std::vector<std::string>{"DoOnSelectTool", "SetEditMode"}));
  EXPECT_EQ(ControlOf(*doc).calls().back().args[0].i2(), 4);
}

TEST_F(MeterModels, TheAmmeterChecksItsSignalWhenItsFrameComesDuringARun) {
  MeterFrame frame;
  app->makeFrame = [&frame](ProjectInstrument& i) {
    i.m_frame = static_cast<InstrumentFrame*>(&frame);
  };
  LiveResults run;
  run.Add(0, {{"i(r1)", 1e-3}});
  // Having current results is what makes this a frame opened during a run.
  simIF->currentResults = run.Result();
  TAmmeterInstrument& meter = Ammeter("R1", "1");
  // Emptied so that the name found after AttachFrame can only come from the check made there
  // against the current results.
  meter.m_signalName.clear();
  meter.AttachFrame();
  EXPECT_EQ(meter.m_signalName, "i(r1)");
  // The results are local to this test, so the fixture's interface must not keep pointing at them.
  // The steps that follow are then outside a run.
  simIF->currentResults = nullptr;

  frame.calls.clear();
  meter.ModelToFrame();
  // After loading, the ammeter selects its part and pin again, since a load may have refilled the
  // lists.
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"load", "Part=R1", "Pin=1"}));
  EXPECT_EQ(frame.title, "Ammeter (R1:1)");
  frame.calls.clear();
  // The part is found although the case differs, and both the list selection and the caption take
  // the new name.
  meter.RenamePart("r1", "R9");
  meter.RefreshPartLists();
  meter.RefreshNodeLists();
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"Part=R9", "load", "load"}));
  EXPECT_EQ(frame.title, "Ammeter (R9:1)");

  FrameControls set;
  set.autoScale = false, set.autoPeriod = false, set.function = 4, set.ac = true;
  set.samplePeriod = 2e-3, set.maxRange = 3, set.minRange = -3, set.part = "D1", set.pin = "A";
  frame.controls = set;
  // Part and pin are read from the frame along with the settings, because this ammeter is not a
  // part of the schematic itself.
  meter.FrameToModel();
  EXPECT_EQ(meter.m_branchPart, "D1");
  EXPECT_EQ(meter.m_pinName, "A");
  EXPECT_FALSE(meter.m_autoScale);
  EXPECT_FALSE(meter.m_isAutoPeriod);
  EXPECT_EQ(meter.m_function, 4);
  EXPECT_FALSE(meter.m_ac) << "the frame's coupling group sets it itself";
  EXPECT_EQ(meter.m_samplePeriod, 2e-3);
  EXPECT_EQ(meter.m_maxRange, 3);
  EXPECT_EQ(meter.m_minRange, -3);
}

TEST_F(MeterModels, TheWattmeterSelectsItsListsAndReadsItsFrame) {
  MeterFrame frame;
  auto& meter = New<TWattMeterInstrument>();
  meter.SetFrame(&frame);
  meter.SetPart("R1");
  meter.SetPinName("1");
  meter.SetPosNode("in");
  meter.SetNegNode("0");
  // The four setters above already made selections in the open frame; those notes are dropped so
  // that only the refresh sequence is compared.
  frame.calls.clear();
  meter.ModelToFrame();
  meter.RefreshFrame();
  // The wattmeter keeps two pairs of lists: part and pin for the current, from and to for the
  // voltage. They are selected after the load and in this order.
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"load", "Part=R1", "Pin=1", "From=in",
                                                   "To=0", "fill"}));
  EXPECT_EQ(frame.title, "Wattmeter V(in, 0) I(R1.1)");
  frame.calls.clear();
  meter.RenamePart("R1", "Rload");
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"Part=Rload"}));
  EXPECT_EQ(frame.title, "Wattmeter V(in, 0) I(Rload.1)");

  FrameControls set;
  set.autoScale = false, set.function = 3, set.samplePeriod = 5e-3;
  set.maxRange = 2, set.minRange = 0, set.part = "D1", set.pin = "K", set.from = "out",
  set.to = "in";
  frame.controls = set;
  meter.FrameToModel();
  EXPECT_EQ(meter.m_branchPart, "D1");
  EXPECT_EQ(meter.m_pinName, "K");
  EXPECT_EQ(meter.m_posNodeVolt, "out");
  EXPECT_EQ(meter.m_negNodeVolt, "in");
  EXPECT_FALSE(meter.m_autoScale);
  EXPECT_EQ(meter.m_function, 3);
  EXPECT_EQ(meter.m_samplePeriod, 5e-3);
  EXPECT_EQ(meter.m_maxRange, 2);
  EXPECT_EQ(meter.m_minRange, 0);
  // A wattmeter part keeps its part and nodes; the settings still come from the frame.
  meter.m_usePart = true;
  frame.controls->part = "V1";
  frame.controls->function = 1;
  // Read once more with a new part and a new function. The part stays D1 because the meter is now
  // a part itself, while function 1 is taken.
  meter.FrameToModel();
  EXPECT_EQ(meter.m_branchPart, "D1");
  EXPECT_EQ(meter.m_function, 1);
}

// ---- The offer of the extra signals.

TEST_F(MeterModels, AnAmmeterMissingItsCurrentOffersTheExtraSignalsOncePerStartedRun) {
  // Both sets of outputs start at zero, the project's own and the application's defaults, so that
  // a change made by the offer can be seen in either.
  simIF->outputs = {0, 0, 0};
  app->outputs = {0, 0, 0};
  LiveResults run;
  run.Add(0, {{"v(in)", 1.0}});
  // A diode whose current the results lack, and no inserted ammeter at its pin.
  TAmmeterInstrument& meter = Ammeter("D1", "A");
  TAmmeterInstrument& frameless = Ammeter("D1", "K");
  MeterFrame frame;
  meter.SetFrame(&frame);
  // Fills the frame's title with the caption "Ammeter (D1:A)", by which the question names the
  // meter.
  meter.SetTitle("");
  Messages().Clear();
  // Checked first on purpose: a meter without a frame must neither ask nor use up the offer, as
  // the next meter still has to ask.
  frameless.CheckSignals(run.Result());
  EXPECT_TRUE(Messages().messages.empty()) << "no frame, no question";

  // Answering No leaves the outputs as they are but still uses up the offer, so the second check
  // in the same run stays silent.
  Messages().Script({Answer::No});
  meter.CheckSignals(run.Result());
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text, MissingText("Ammeter (D1:A)"));
  EXPECT_EQ(Messages().messages[0].caption, "Error");
  EXPECT_EQ(Messages().messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(simIF->outputs.generateCurrents, 0);
  meter.CheckSignals(run.Result());  // the next block of the same run
  EXPECT_EQ(Messages().messages.size(), 1u);

  app->SetAmmeterOfferPending(true);  // as Go, Walk and Step do
  Messages().Clear();
  // Answering Yes turns on the wide data and the currents in the project and in the defaults,
  // leaves the deep data off, and brings a second message about restarting.
  Messages().Script({Answer::Yes});
  meter.CheckSignals(run.Result());
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(Messages().messages[0].text, MissingText("Ammeter (D1:A)"));
  EXPECT_EQ(Messages().messages[1].text,
            "You will need to restart the simulation for these settings to take effect.");
  EXPECT_EQ(Messages().messages[1].caption, "Alert");
  EXPECT_EQ(simIF->outputs.generateWideData, 1);
  EXPECT_EQ(simIF->outputs.generateCurrents, 1);
  EXPECT_EQ(app->outputs.generateWideData, 1) << "the defaults of new projects";
  EXPECT_EQ(app->outputs.generateCurrents, 1);
  EXPECT_EQ(app->outputs.generateDeepData, 0);
  // Asking the question clears the pending state. It takes the start of another run to set it
  // again.
  EXPECT_FALSE(app->AmmeterOfferPending());

  // A found current asks nothing.
  app->SetAmmeterOfferPending(true);
  Messages().Clear();
  // The diode's own vector d1.id now appears in the results, so the check succeeds. The offer is
  // not used and stays pending for another ammeter.
  run.Add(1e-4, {{"v(in)", 1.0}, {"d1.id", 1e-3}});
  meter.CheckSignals(run.Result());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_TRUE(app->AmmeterOfferPending());
  meter.SetFrame(nullptr);
}

TEST_F(MeterModels, AWattmeterMissingItsPowerVectorAsksAtEveryCheck) {
  auto& meter = New<TWattMeterInstrument>();
  meter.m_measuresPart = true;
  meter.SetPart("R1");
  MeterFrame frame;
  meter.SetFrame(&frame);
  // The device caption is taken from here, so it has to be set before SetTitle fills the frame.
  meter.m_device = "R1";
  meter.SetTitle("");
  LiveResults run;
  run.Add(0, {{"v(in)", 1.0}});
  Messages().Clear();
  // Two answers are needed because the wattmeter has no limit of one question per run: after the
  // first No, the second check asks again.
  Messages().Script({Answer::No, Answer::No});
  meter.CheckSignals(run.Result());
  meter.CheckSignals(run.Result());
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(Messages().messages[1].text, MissingText("Wattmeter(R1)"));
  EXPECT_TRUE(app->AmmeterOfferPending()) << "the ammeters' offer stays theirs";
  meter.SetFrame(nullptr);
}

// ---- The vectors.

TEST_F(MeterModels, TheCurrentVectorFollowsThePartsKindAndPin) {
  struct Row {
    const char* part;
    const char* pin;
    const char* inserted;  // the control's ammeter at the pin
    const char* vector;
    bool inverted;
  };
  // The last two rows use the same part and pin and differ only in the control's answer. With
  // "VAM_U1" the vector is i(VAM_U1), its case kept; with no ammeter there is no vector at all.
  const Row rows[] = {
      {"D1", "A", "", "d1.id", false},         {"Q1", "Collector", "", "q1.ic", false},
      {"Q1", "b", "", "q1.ib", false},         {"Q1", "E", "", "q1.ie", false},
      {"R1", "1", "", "i(r1)", true},          {"R1", "-", "", "i(r1)", false},
      {"U1", "out", "VAM_U1", "i(VAM_U1)", false}, {"U1", "out", "", "", false},
  };
  for (const Row& r : rows) {
    // Set before the check, because the control's script reads it when the meter asks.
    insertedAmmeter = r.inserted;
    TAmmeterInstrument& meter = Ammeter(r.part, r.pin);
    meter.CheckSignals(nullptr);
    EXPECT_EQ(meter.m_signalName, r.vector) << r.part << "." << r.pin;
    EXPECT_EQ(meter.m_invert, r.inverted) << r.part << "." << r.pin;
  }
  // An ammeter part measures the current through itself, by its title.
  auto& part = New<TAmmeterInstrument>();
  // In this mode the meter needs no part or pin. Its title alone gives the vector, with the case
  // unchanged.
  part.m_usePart = true;
  part.m_title = "AM1";
  part.CheckSignals(nullptr);
  EXPECT_EQ(part.m_signalName, "i(AM1)");
}

TEST_F(MeterModels, ThePowerVectorIsTheFirstFormTheResultsHold) {
  struct Row {
    std::vector<const char*> held;
    const char* vector;
  };
  for (const Row& r : {Row{{"p(r1)", "r1.p"}, "p(r1)"}, Row{{"r1.p"}, "r1.p"}, Row{{}, ""}}) {
    LiveResults run;
    // Gives the results a step even in the row without a power vector, so that the empty name
    // comes from the search and not from empty results.
    run.Add(0, {{"v(in)", 1.0}});
    for (const char* name : r.held) run.Signal(name)->AddReal(1e-3);
    auto& meter = New<TWattMeterInstrument>();
    meter.SetPart("R1");
    // Tries p(r1) first and r1.p second and takes the first that is present. If neither is, the
    // name is emptied rather than left at a vector that cannot be read.
    meter.FindPowerVector(run.Result());
    EXPECT_EQ(meter.m_signalName, r.vector) << r.held.size();
  }
  auto& unbound = New<TWattMeterInstrument>();
  unbound.SetPart("R1");
  unbound.FindPowerVector(nullptr);
  EXPECT_EQ(unbound.m_signalName, "p(r1)") << "without results the first form stays";
}

// ---- Readings.

TEST(MeterReadings, AConstantVoltageReadsItsRmsAndNoAcPart) {
  struct Row {
    int function;
    bool ac;
    double reading;
  };
  // With AC coupling the mean of 5 V is taken off before the function is applied. A constant then
  // leaves nothing, so both the RMS and the average are 0.
  for (const Row& r : {Row{1, false, 5.0}, Row{1, true, 0.0}, Row{3, true, 0.0}}) {
    LiveResults run;
    TVoltmeterInstrument meter;
    meter.SetPosNode("out");
    meter.m_function = static_cast<std::uint8_t>(r.function);
    meter.m_ac = r.ac;
    for (int i = 0; i < 5; ++i) {
      run.Add(i * 1e-4, {{"v(out)", 5.0}});
      meter.TakeValues(run.Result());
    }
    meter.ComputeAndShow();
    EXPECT_NEAR(meter.m_value, r.reading, 1e-12) << r.function << " " << r.ac;
    // The same block again: no new time, no new value.
    const zantrax::WindowSums before = meter.m_window.sums;
    meter.TakeValues(run.Result());
    EXPECT_EQ(meter.m_window.sums.v, before.v);
    EXPECT_EQ(meter.m_window.sums.dev, before.dev);
  }
}

// Settled when the newest value lies within 0.01 % of the window's mean in magnitude: a value
// below the mean, or a negative one, is not settled for that alone.
TEST(MeterReadings, TheSettledTestComparesMagnitudes) {
  struct Row {
    const char* name;
    std::function<double(int)> value;  // at block k
    bool settled;                      // at the last check
  };
  // In the falling row the value at k = 7 is 5 × 0.99^7, about 4.66 V, against a window mean of
  // about 4.8 V. That is some 3 % off, far beyond the 0.01 % limit, though the value lies below
  // the mean. The rising row is its mirror image on the negative side.
  const Row rows[] = {
      {"constant -5 V", [](int) { return -5.0; }, true},
      {"constant 5 V", [](int) { return 5.0; }, true},
      {"zero", [](int) { return 0.0; }, true},
      {"falling 1 % a block", [](int k) { return 5.0 * std::pow(0.99, k); }, false},
      {"rising from -5 V to 0", [](int k) { return -5.0 * std::pow(0.99, k); }, false},
  };
  for (const Row& r : rows) {
    LiveResults volts, amps;
    TVoltmeterInstrument voltmeter;
    voltmeter.SetPosNode("out");
    voltmeter.m_current = r.value(0);
    TAmmeterInstrument ammeter;
    ammeter.m_signalName = "i(x)";
    // Index 0 collects the voltmeter's answers and index 1 the ammeter's. Both get the same values
    // at the same times.
    std::vector<bool> answers[2];
    for (int k = 0; k < 8; ++k) {
      volts.Add(k * 1e-4, {{"v(out)", r.value(k)}});
      amps.Add(k * 1e-4, {{"i(x)", r.value(k)}});
      voltmeter.TakeValues(volts.Result());
      ammeter.TakeValues(amps.Result());
      if (k == 0) continue;  // no window yet
      answers[0].push_back(voltmeter.IsSettled());
      answers[1].push_back(ammeter.IsSettled());
    }
    for (const auto& a : answers) {
      // The first check is false even for a constant, since one look is not enough to call a
      // reading settled. Code that waits for the meters has to check at least twice.
      EXPECT_FALSE(a.front()) << r.name << ": the first check after a reset";
      EXPECT_EQ(a.back(), r.settled) << r.name;
    }
    if (r.settled) {
      EXPECT_TRUE(answers[0][1]) << r.name << ": settles on the second check";
    }
  }
}

// Reset during a run: one window later the readings are those of the new samples alone.
TEST(MeterReadings, AnAmmeterResetDuringARunReadsOnlyTheNewSamples) {
  for (const bool ac : {false, true}) {
    LiveResults run;
    TAmmeterInstrument meter;
    // With steps of 10 µs this window holds 100 of them, so the 150 steps after the reset fill it
    // one and a half times.
    meter.SetSamplePeriod(1e-3);
    meter.m_signalName = "i(r1)";
    meter.m_ac = ac;
    int k = 0;
    // 5 mA for 2 ms, reset, then 2 mA with a 1 mA square on it for a window and a half.
    for (; k <= 200; ++k) {
      run.Add(k * 1e-5, {{"i(r1)", 5e-3}});
      meter.TakeValues(run.Result());
    }
    // Throws away the finished records and the one still being filled. If either survived, the old
    // 5 mA would raise the readings below.
    meter.ResetReadings();
    EXPECT_TRUE(meter.m_window.records.empty());
    EXPECT_EQ(meter.m_window.open.duration, 0.0);
    // The counter k runs on from the first phase, so time keeps rising across the reset, while n
    // starts afresh and sets the square's phase.
    for (int n = 1; n <= 150; ++n, ++k) {
      // The level changes every ten steps: n from 10 to 19 gives 3 mA and n from 20 to 29 gives 1
      // mA.
      run.Add(k * 1e-5, {{"i(r1)", (n / 10) % 2 ? 3e-3 : 1e-3}});
      meter.TakeValues(run.Result());
      for (int function : {1, 3}) {
        meter.m_function = static_cast<std::uint8_t>(function);
        meter.ComputeAndShow();
        // Checked at every step, because the time just after a reset, when the window holds little
        // or nothing, is where a division by zero or the root of a negative sum would show.
        ASSERT_FALSE(std::isnan(meter.m_value)) << n;
        if (function == 1 && meter.m_value != kNoReading) {
          ASSERT_GE(meter.m_value, 0.0) << n;
        }
      }
    }
    // The window holds the last millisecond: 50 steps of each level.
    meter.m_function = 3;
    meter.ComputeAndShow();
    // 50 steps of 3 mA and 50 of 1 mA average to 2 mA. With AC coupling the mean is removed, which
    // leaves 0.
    EXPECT_NEAR(meter.m_value, ac ? 0.0 : 2e-3, 1e-9) << ac;
    EXPECT_NEAR(meter.m_window.Length(), 1e-3, 1e-12);
    // The deviation integral takes the mean as it ran at each step.
    meter.m_function = 1;
    meter.ComputeAndShow();
    if (ac)
      EXPECT_NEAR(meter.m_value, 1e-3, 1e-5);
    else
      EXPECT_NEAR(meter.m_value, std::sqrt(5e-6), 1e-9);
  }
}

TEST_F(MeterModels, WithoutAnApparentPowerTheReactivePowerAndPowerFactorHaveNoReading) {
  // The voltage across the part is ground against ground: no ∫v², so no apparent power.
  auto& meter = New<TWattMeterInstrument>();
  meter.SetSamplePeriod(1.0);
  meter.SetPart("R1");
  meter.SetPosNode("0");
  meter.SetNegNode("0");
  // SetPart has bound the inner voltmeter to the part's own pins. It is overwritten afterwards,
  // because the outer nodes alone would not take the voltage away from the apparent power.
  meter.m_voltmeter.SetPosNode("0");
  meter.m_voltmeter.SetNegNode("0");
  LiveResults run;
  for (int i = 0; i < 4; ++i) {
    run.Add(i * 1e-4, {{"i(r1)", 1e-3}});
    meter.TakeValues(run.Result());
  }
  struct Row {
    int function;
    double reading;
  };
  // Function 0 still reads, as 0 V times 1 mA is a true power of zero. The other three need the
  // voltage integral and so report no reading instead of dividing by zero.
  for (const Row& r : {Row{0, 0.0}, Row{1, kNoReading}, Row{2, kNoReading}, Row{3, kNoReading}}) {
    meter.m_function = static_cast<std::uint8_t>(r.function);
    meter.ComputeAndShow();
    EXPECT_EQ(meter.m_value, r.reading) << r.function;
  }
}

TEST_F(MeterModels, WithoutAWindowThePowerFactorIsOneOnlyForAPositiveSample) {
  struct Row {
    double power;
    double factor;
  };
  // With one step there is no window, so the sign of the sample decides the power factor: above
  // zero gives 1, zero or below gives no reading. The reactive power is 0 in all three rows.
  for (const Row& r : {Row{0.5, 1.0}, Row{-0.5, kNoReading}, Row{0.0, kNoReading}}) {
    auto& meter = New<TWattMeterInstrument>();
    meter.m_measuresPart = true;
    meter.SetPart("R1");
    LiveResults run;
    run.Add(0, {{"p(r1)", r.power}});
    meter.TakeValues(run.Result());
    meter.m_function = 3;
    meter.ComputeAndShow();
    EXPECT_EQ(meter.m_value, r.factor) << r.power;
    meter.m_function = 2;
    meter.ComputeAndShow();
    EXPECT_EQ(meter.m_value, 0.0) << r.power;
  }
}

// ---- Blocks.

TEST_F(MeterModels, EachMeterWritesItsBlockFromWhatItHolds) {
  TVoltmeterInstrument voltmeter;
  voltmeter.SetPosNode("3");
  voltmeter.SetNegNode("0");
  // Function 1 is written as useRMS. The coupling is off and the meter has no reference name, so
  // neither property appears in the text.
  voltmeter.m_function = 1;
  EXPECT_EQ(std::string(voltmeter.WriteText()),
            "(VoltmeterInstrument (prop height 15)(prop frameTitle \"\")(prop samplePeriod "
            "0.001000)(prop IsAutoPeriod 1)(prop negNode \"0\")(prop posNode \"3\")(prop "
            "posSignalName \"v(3)\") (prop maxRange 1) (prop minRange -1) (prop period 1m)(prop "
            "AutoScale 1)(prop useRMS 1))");

  LiveResults run;
  // Holds the power under its second form only, so the wattmeter's block below has to name r1.p
  // and not p(r1).
  run.Add(0, {{"i(r1)", 1e-3}, {"r1.p", 1e-3}});
  TAmmeterInstrument& ammeter = Ammeter("R1", "1");
  ammeter.m_function = 3;
  // Must come before the text is written, since the block takes the signal name the meter holds at
  // that moment.
  ammeter.CheckSignals(run.Result());
  const std::string amps(ammeter.WriteText());
  // Compared from the part name on; the head of the block is covered by the voltmeter's text
  // above. The pin count and part type stand in quotes here.
  EXPECT_EQ(amps.substr(amps.find("(prop partName")),
            "(prop partName \"R1\")(prop pinName \"1\")(prop pinCount \"2\")(prop partType "
            "\"4\")(prop signalName \"i(r1)\")(prop useAverage 1) (prop maxRange 1) (prop "
            "minRange -1) (prop period 1m)(prop AutoScale 1))");

  auto& wattmeter = New<TWattMeterInstrument>();
  wattmeter.m_measuresPart = true;
  wattmeter.SetPart("R1");
  wattmeter.m_function = 2;
  wattmeter.CheckSignals(run.Result());
  const std::string watts(wattmeter.WriteText());
  // The pin count 2 and type 4 come from the part look-up and are written without quotes, unlike
  // the ammeter's. Device mode shows as useDeviceSetup.
  EXPECT_EQ(watts.substr(watts.find("(prop partName")),
            "(prop partName \"R1\")(prop pinName \"\")(prop signalName \"r1.p\")(prop "
            "negNodeVolt \"\")(prop negNodeAmp \"\")(prop posNodeVolt \"\")(prop posNodeAmp "
            "\"\")(prop ammeterPinCount 2)(prop partType 4)(prop useDeviceSetup 1)(prop "
            "useReactivePower 1) (prop maxRange 1) (prop minRange -1) (prop period 1m)(prop "
            "AutoScale 1))");
}

// Gives null both for a position past the end and for a meter of another class, so one assertion
// in the caller covers the two failures.
template <typename Meter>
Meter* Nth(CCircuitProject& project, int i) {
  return i < project.m_instruments.Count() ? dynamic_cast<Meter*>(project.m_instruments.Get(i))
                                           : nullptr;
}

TEST_F(MeterModels, EverySettingComesBackThroughTheProjectFile) {
  // Six voltmeters and six ammeters, one per function, every other one AC-coupled; four
  // wattmeters, one per power function.
  for (int f = 0; f < 6; ++f) {
    // Each round makes a voltmeter and then an ammeter, so after reading back they stand at 2f and
    // 2f + 1. The wattmeters made in the next loop start at 12.
    auto& v = New<TVoltmeterInstrument>();
    v.SetPosNode("n" + std::to_string(f));
    v.SetNegNode(f % 2 ? "ref" : "0");
    v.m_function = static_cast<std::uint8_t>(f);
    v.m_ac = f % 2 != 0;
    // Switched off for one function only, so that a setting which slipped to a neighbouring meter
    // would be noticed.
    v.m_autoScale = f != 3;
    TAmmeterInstrument& a = Ammeter(f % 2 ? "Q1" : "R1", f % 2 ? "b" : "2");
    a.m_function = static_cast<std::uint8_t>(f);
    a.m_ac = f % 2 != 0;
    a.m_autoScale = f != 3;
  }
  for (int f = 0; f < 4; ++f) {
    auto& w = New<TWattMeterInstrument>();
    w.SetPart("R1");
    w.SetPinName("1");
    w.SetPosNode("in");
    w.SetNegNode(f == 1 ? "out" : "0");
    w.m_measuresPart = f == 2;
    w.m_function = static_cast<std::uint8_t>(f);
    w.m_autoScale = f != 1;
  }
  // Writes the project to a file and reads that into a new project, which this test then has to
  // delete.
  CCircuitProject* back = ThroughAFile(*project, "meters_round_trip");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->m_instruments.Count(), 16);
  for (int f = 0; f < 6; ++f) {
    auto* v = Nth<TVoltmeterInstrument>(*back, 2 * f);
    auto* a = Nth<TAmmeterInstrument>(*back, 2 * f + 1);
    ASSERT_TRUE(v && a) << f;
    EXPECT_EQ(v->m_function, f);
    EXPECT_EQ(v->m_ac, f % 2 != 0) << f;
    EXPECT_EQ(v->m_autoScale, f != 3) << f;
    EXPECT_EQ(v->m_node, "n" + std::to_string(f));
    EXPECT_EQ(v->m_signalName, "v(n" + std::to_string(f) + ")");
    EXPECT_EQ(v->m_negNode, f % 2 ? "ref" : "0");
    // A negative node "0" comes back as a node but without a signal, while "ref" gives v(ref), as
    // the node rule does when the node is set by hand.
    EXPECT_EQ(v->m_negSignalName, f % 2 ? "v(ref)" : "");
    EXPECT_EQ(a->m_function, f);
    EXPECT_EQ(a->m_ac, f % 2 != 0) << f;
    EXPECT_EQ(a->m_autoScale, f != 3) << f;
    EXPECT_EQ(a->m_branchPart, f % 2 ? "Q1" : "R1");
    EXPECT_EQ(a->m_pinName, f % 2 ? "b" : "2");
    EXPECT_EQ(a->m_pinCount, f % 2 ? 3 : 2) << "written in quotes, read as a number";
    EXPECT_EQ(a->m_partType, -1) << "asked of the control again";
  }
  for (int f = 0; f < 4; ++f) {
    auto* w = Nth<TWattMeterInstrument>(*back, 12 + f);
    ASSERT_NE(w, nullptr) << f;
    EXPECT_EQ(w->m_function, f);
    EXPECT_EQ(w->m_autoScale, f != 1) << f;
    EXPECT_EQ(w->m_measuresPart, f == 2) << f;
    EXPECT_EQ(w->m_branchPart, "R1");
    EXPECT_EQ(w->m_pinName, "1");
    EXPECT_EQ(w->m_posNodeVolt, "in");
    EXPECT_EQ(w->m_negNodeVolt, f == 1 ? "out" : "0");
    EXPECT_EQ(w->m_ammeterPinCount, 2);
    // Unlike the ammeter's, the wattmeter's part type is taken from the block, so it comes back as
    // 4 without asking the control.
    EXPECT_EQ(w->m_partType, 4);
  }
  DeleteElement(back);
}

// A wattmeter's block names its part but not the part's SPICE name: read back, it binds the
// part at its first check and reads as before.
TEST_F(MeterModels, AWattmeterReadBackBindsItsPartAtItsFirstCheck) {
  auto& device = New<TWattMeterInstrument>();
  device.m_measuresPart = true;
  device.SetPart("R1");
  device.m_device = "R1";
  auto& nodes = New<TWattMeterInstrument>();
  nodes.SetPart("R1");
  // At pin "-" the current keeps its sign, so 2 V times 2 mA gives +4 mW. That equals the p(r1)
  // the device meter reads, and one expected value serves both.
  nodes.SetPinName("-");
  nodes.SetPosNode("in");
  nodes.SetNegNode("0");
  CCircuitProject* back = ThroughAFile(*project, "wattmeters_read_back");
  ASSERT_NE(back, nullptr);
  auto* readDevice = Nth<TWattMeterInstrument>(*back, 0);
  auto* readNodes = Nth<TWattMeterInstrument>(*back, 1);
  ASSERT_TRUE(readDevice && readNodes);
  // The read meters measure in this project, as a reopened project's own meters do.
  for (TWattMeterInstrument* w : {readDevice, readNodes}) w->SetParent(project);
  LiveResults run;
  run.Add(0, {{"v(in)", 2.0}, {"i(r1)", 2e-3}, {"p(r1)", 4e-3}});
  run.Add(1e-4, {{"v(in)", 2.0}, {"i(r1)", 2e-3}, {"p(r1)", 4e-3}});
  for (TWattMeterInstrument* w : {readDevice, readNodes}) {
    // This check has to come first: it finds the SPICE name that the block does not carry, and the
    // vectors are built from it.
    w->CheckSignals(run.Result());
    w->TakeValues(run.Result());
    w->ComputeAndShow();
    EXPECT_NEAR(w->m_value, 4e-3, 1e-12) << w->m_measuresPart;
  }
  EXPECT_EQ(readDevice->m_signalName, "p(r1)");
  EXPECT_EQ(readDevice->m_device, "R1");
  EXPECT_EQ(readNodes->m_currentSignal, "i(r1)");
  EXPECT_EQ(readNodes->m_voltmeter.m_signalName, "v(in)") << "the voltage it was given";
  EXPECT_EQ(readNodes->m_voltmeter.m_negSignalName, "");
  // The meters belong to the project read back, so they return to it before it is deleted along
  // with them.
  for (TWattMeterInstrument* w : {readDevice, readNodes}) w->SetParent(back);
  DeleteElement(back);
}

TEST_F(MeterModels, AMeterChangedOrMadeAfterLoadingSavesWhatItHoldsNow) {
  auto* read = new CCircuitProject;
  read->SetTitle("read.cpr");
  ASSERT_TRUE(LoadProjectText(
      "(CircuitProject (VoltmeterInstrument (prop refName \"VM1\")(prop negNode \"0\")"
      "(prop posNode \"out\")(prop posSignalName \"v(out)\")(prop useRMS 1)))",
      read));
  auto* loaded = Nth<TVoltmeterInstrument>(*read, 0);
  ASSERT_NE(loaded, nullptr);
  // The loaded text still says node "out" with v(out) and useRMS. Changing the node and function
  // in memory would be lost if saving reused that text.
  loaded->SetPosNode("5");
  loaded->m_function = 2;
  // Made in the loaded project but never read from a block, so its saved text can come only from
  // its members.
  auto* made = dynamic_cast<TVoltmeterInstrument*>(read->NewInstrument(InstrumentKind::Voltmeter));
  ASSERT_NE(made, nullptr);
  made->SetPosNode("3");
  EXPECT_NE(std::string(made->WriteText()).find("(prop posNode \"3\")"), std::string::npos);

  CCircuitProject* back = ThroughAFile(*read, "meters_changed");
  ASSERT_NE(back, nullptr);
  auto* first = Nth<TVoltmeterInstrument>(*back, 0);
  auto* second = Nth<TVoltmeterInstrument>(*back, 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->m_node, "5");
  // The file was written with the signal of the new node, v(5), and not with the v(out) that the
  // first block named.
  EXPECT_EQ(first->m_signalName, "v(5)");
  EXPECT_EQ(first->m_function, 2);
  EXPECT_EQ(second->m_node, "3");
  EXPECT_EQ(second->m_signalName, "v(3)");
  DeleteElement(back);
  DeleteElement(read);
}

}  // namespace
}  // namespace zxtest
