// The function generator, power supply, switch, toggle and fuse as their project, their frames
// and the live run see them: the netlist lines and titles by cases, the source transient a
// bound generator hands its part, the engine calls recorded during a live run (and none outside
// one), the supply's readings, the switch's resistances and state, the fuse's watch, the
// conflict walk's suffix fallback, and their blocks read back through a project file.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MeterSupport.h"
#include "ProjectFileSupport.h"
#include "ProjectFixture.h"
#include "zantrax/core/CValue.h"
#include "zantrax/instruments/EngineParams.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/results/SessionServices.h"

namespace zxtest {
namespace {

// Prints at most six significant digits, for example 1e9 as 1e+09 and 1e-6 as 1e-06. Expected and
// recorded values go through the same rounding, so differences beyond six digits are not seen.
std::string G(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The engine calls of a live run, each as "device parameter value"; texts in quotes.
class RecordingEngine final : public CSessionEngine {
 public:
  // Calls that these models have no reason to make are recorded too, so an unexpected one shows up
  // when the whole list is compared.
  void Pause() override { calls.push_back("pause"); }
  void Stop() override { calls.push_back("stop"); }
  void SetBreakpoint(double, int) override { calls.push_back("breakpoint"); }
  void AlterMaxStep(double) override { calls.push_back("maxstep"); }
  void AlterSource(std::string_view, std::int64_t, std::string_view, int) override {
    calls.push_back("source");
  }
  void Alter(std::string_view device, std::string_view parameter, double value) override {
    calls.push_back(std::string(device) + " " + std::string(parameter) + " " + G(value));
  }
  // The quotes tell a text from a number in the record: tranType "pulse" can come only from here,
  // dc 15 only from Alter.
  void AlterString(std::string_view device, std::string_view parameter,
                   std::string_view value) override {
    calls.push_back(std::string(device) + " " + std::string(parameter) + " \"" +
                    std::string(value) + "\"");
  }
  // Each read takes the next answer (0 when none is left).
  double GetParamFloat(std::string_view device, std::string_view parameter) override {
    // Recorded before the answer is looked up, so the number of reads can be checked even when no
    // answers were prepared.
    calls.push_back("read " + std::string(device) + " " + std::string(parameter));
    if (answers.empty()) return 0.0;
    const double a = answers.front();
    answers.pop_front();
    return a;
  }
  std::vector<std::string> calls;
  std::deque<double> answers;
};

// Indexed by the value of FrameList, so the names have to stand in the order of that enumeration.
constexpr const char* kSourceListNames[] = {"From", "To", "Part", "Pin", "Device"};

// A source or switch frame that notes what its model asks of it.
class SourceFrame final : public InstrumentFrame {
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
  void SelectListItem(FrameList list, std::string_view text) override {
    calls.push_back(std::string(kSourceListNames[static_cast<int>(list)]) + "=" +
                    std::string(text));
  }
  // With no controls set, the frame reports failure and leaves the struct untouched. A test has to
  // fill controls before a FrameToModel call can take anything from it.
  bool ReadSourceControls(SourceControls& c) const override {
    if (!controls) return false;
    c = *controls;
    return true;
  }
  void ReleaseProbeButtons() override { calls.emplace_back("release"); }
  void ShowSupplyReadings(double v, double ip, double in) override {
    calls.push_back("readings " + G(v) + " " + G(ip) + " " + G(in));
  }
  int StateIndex() const override { return state; }
  // Every call is noted, even one that sets the state already shown, so a needless update can be
  // seen.
  void SetStateIndex(int index) override {
    state = index;
    calls.push_back("state " + std::to_string(index));
  }
  int height = 60;
  // Starts on 1, which the switch's cases use for open; 0 is closed.
  int state = 1;
  CString title;
  std::vector<std::string> calls;
  std::optional<SourceControls> controls;
};

// The value text the control answers GetParamValue with.
std::string ParamText(const std::string& text) {
  CValue value;
  value.SetRealFromText(text);
  return std::string(value.WriteParseTree());
}

// A project whose shown schematic's control knows a source V1 from in to 0, a generator part
// FG1 and a supply part PS1 on in and 0, a switch part S1 (r_open 1G, r_closed 1k) and a fuse
// part F1 (R_intact 10m); the application's engine records the calls.
class SourceModels : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    InstallMeters();
    // Has to be in place before the schematic is shown below, so that its control answers as
    // scripted when the node and part lists are read.
    onControl = [this](ScriptedControl& c) {
      ScriptCircuit(c, {"0", "in", "out"}, {},
                    {{"V1", 2, "v1"}, {"FG1", 76, ""}, {"PS1", 80, ""}, {"S1", 57, "xs1"},
                     {"F1", 81, "rf1"}});
      // The answer depends on the pin alone and not on the part: the first pin is on in, any other
      // on 0. This is why every bound part in these tests has the nodes in and 0.
      c.Answer(Id("GetNodeName"), [](const platform::automation::Args& a) {
        return Variant(std::string(a.I2(1) == 0 ? "in" : "0"));
      });
      // Looks in params at each call, so a test can change or remove a value midway and see it on
      // the next read. A parameter that is not in the map gives an empty text.
      c.Answer(Id("GetParamValue"), [this](const platform::automation::Args& a) {
        auto it = params.find(a.Text(0) + "." + a.Text(1));
        return Variant(it == params.end() ? std::string() : ParamText(it->second));
      });
    };
    project = NewProject("P");
    doc = AddShownSchematic(*project, "S");
    doc->RefreshNodeList(true);
    doc->RefreshPartList();
    (void)project->FindDuplicatePartNames();
    // The application holds a pointer to the fixture's own recorder, so engine.calls shows what
    // the models sent.
    app->sessionEngine = &engine;
  }
  // The frames are locals of the test bodies and are already gone here. The pointers are cleared
  // directly, without a call through them, before the base class takes the project down.
  void TearDown() override {
    for (int i = 0; i < project->m_instruments.Count(); ++i)
      if (auto* m = dynamic_cast<ProjectInstrument*>(project->m_instruments.Get(i)))
        m->m_frame = nullptr;
    ProjectWorld::TearDown();
  }
  // The caller names both the class and the kind, and they have to belong together: the cast gives
  // null for a kind that makes another class.
  template <typename Model>
  Model& New(InstrumentKind kind) {
    auto* made = dynamic_cast<Model*>(project->NewInstrument(kind));
    EXPECT_NE(made, nullptr);
    return *made;
  }
  // The part is looked up by name in the fixture's schematic, so values in params that are read on
  // joining have to be set before this call.
  template <typename Model>
  Model& Bound(InstrumentKind kind, const char* part) {
    auto* made = dynamic_cast<Model*>(project->AddInstrumentForPart(kind, part, doc));
    EXPECT_NE(made, nullptr);
    return *made;
  }
  // A run counts for this project only when both are set: the application is simulating, and the
  // live project is this one.
  void Live(bool live) {
    app->liveProject = live ? project : nullptr;
    app->simulating = live;
  }
  // The control's calls of the method, each as its text arguments and numbers joined.
  std::vector<std::string> ControlCalls(std::string_view method) {
    std::vector<std::string> out;
    // Arguments are joined with "|", so a call with the texts F1, intact and false and the number
    // 1 reads "F1|intact|false|1". An argument of another type than text, short integer or double
    // shows as "?".
    for (const auto& call : ControlOf(*doc).calls()) {
      if (call.name != method) continue;
      std::string line;
      using platform::automation::VarType;
      for (const Variant& v : call.args)
        line += (line.empty() ? "" : "|") + (v.type() == VarType::Text ? v.text()
                                             : v.type() == VarType::I2 ? std::to_string(v.i2())
                                             : v.type() == VarType::R8 ? G(v.r8())
                                                                       : std::string("?"));
      out.push_back(line);
    }
    return out;
  }

  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
  RecordingEngine engine;
  // Keyed by part and parameter with a dot between, the same key that the GetParamValue answer
  // puts together.
  std::map<std::string, std::string> params = {
      {"S1.r_open", "1G"}, {"S1.r_closed", "1k"}, {"F1.R_intact", "10m"}};
};

// ---- The generator's line, title and block.

TEST(FuncGeneratorLines, EachWaveformWritesItsSourceLine) {
  struct Case {
    const char* waveform;
    double frequency, rise, amplitude, offset;
    const char* pos;
    const char* line;
  };
  // The square's levels are offset less and plus amplitude, 1 - 2 = -1 and 1 + 2 = 3, and its top
  // is half the period less one edge: 5e-4 - 1e-6 = 4.99e-4. The triangle ignores the rise time:
  // its edges are half the period and its top is a hundred-thousandth of it, 1e-8 of 1e-3. An
  // unknown waveform still writes the name and nodes, with no source after them.
  const Case cases[] = {
      {"sin", 1000, 1e-9, 1, 0, "1", "vinst 1 0 sin (0.000e+00 1.000e+00 1.000e+03)\n"},
      {"square", 1000, 1e-6, 2, 1, "1",
       "vinst 1 0 pulse (-1.000e+00 3.000e+00 0 1.000e-06 1.000e-06 4.990e-04 1.000e-03)\n"},
      {"triangle", 1000, 1e-9, 1, 0, "1",
       "vinst 1 0 pulse (-1.000e+00 1.000e+00 0 5.000e-04 5.000e-04 1.000e-08 1.000e-03)\n"},
      // The netlist compares the waveform without regard to case.
      {"SQUARE", 1000, 1e-6, 2, 1, "1",
       "vinst 1 0 pulse (-1.000e+00 3.000e+00 0 1.000e-06 1.000e-06 4.990e-04 1.000e-03)\n"},
      {"custom", 1000, 1e-9, 1, 0, "1", "vinst 1 0 \n"},
      {"sin", 1000, 1e-9, 1, 0, "", "vinst 0 0 sin (0.000e+00 1.000e+00 1.000e+03)\n"},
      // No frequency: a period of 1 ns.
      {"triangle", 0, 1e-9, 1, 0, "a",
       "vinst a 0 pulse (-1.000e+00 1.000e+00 0 5.000e-10 5.000e-10 1.000e-14 1.000e-09)\n"},
  };
  for (const Case& c : cases) {
    TFuncGeneratorInstrument g;
    g.m_refName = "inst";
    g.m_waveform = c.waveform;
    g.m_frequency = c.frequency;
    g.m_riseTime = c.rise;
    g.m_amplitude = c.amplitude;
    g.m_offset = c.offset;
    g.SetPosNode(c.pos);
    EXPECT_EQ(std::string(g.EmitSources()), c.line) << c.waveform << " " << c.pos;
    EXPECT_EQ(g.m_posNode, std::string(*c.pos ? c.pos : "0")) << "an empty node stays 0";
  }
}

TEST_F(SourceModels, TheGeneratorsNameIsItsInstrumentNameOrElseItsPart) {
  auto& free = New<TFuncGeneratorInstrument>(InstrumentKind::FuncGenerator);
  auto& second = New<TFuncGeneratorInstrument>(InstrumentKind::FuncGenerator);
  auto& bound = Bound<TFuncGeneratorInstrument>(InstrumentKind::FuncGenerator, "FG1");
  free.SetPosNode("in");
  second.SetPosNode("out");
  // The first free generator has the plain name; the second gets "_0" added, since two sources of
  // one name could not stand in a netlist together.
  EXPECT_EQ(std::string(free.EmitSources()), "vinst in 0 sin (0.000e+00 1.000e+00 1.000e+03)\n");
  EXPECT_EQ(std::string(second.EmitSources()).substr(0, 13), "vinst_0 out 0");
  // A bound generator's nodes are its part's pins when the netlist is written.
  bound.FrameToModel();
  // No frame was given to this generator, and FrameToModel still finds its nodes, as they come
  // from the part's pins.
  EXPECT_EQ(std::string(bound.EmitSources()), "vFG1 in 0 sin (0.000e+00 1.000e+00 1.000e+03)\n");
  bound.m_refName.clear();
  // With the instrument name gone, writing the line falls back to the part's name and stores it
  // again, as the next check shows.
  EXPECT_EQ(std::string(bound.EmitSources()).substr(0, 5), "vFG1 ");
  EXPECT_EQ(bound.m_refName, "FG1");
}

TEST(FuncGeneratorTitles, BoundByItsPartFreeByItsNodes) {
  struct Case {
    const char* part;
    const char* pos;
    const char* neg;
    const char* title;
  };
  // A filled m_title stands for a bound generator and hides the nodes. With an empty positive node
  // the title shows just the other one, with a minus sign.
  for (const Case& c : {Case{"FG1", "in", "0", "FG1"}, Case{"", "in", "0", "Function Gen (in,0)"},
                        Case{"", "", "2", "Function Gen (-2)"}}) {
    TFuncGeneratorInstrument g;
    g.m_title = c.part;
    g.SetPosNode(c.pos);
    g.SetNegNode(c.neg);
    g.SetTitle("ignored");
    // The title is kept by the frame, so setting one without a frame leaves nothing to read.
    EXPECT_EQ(g.ReadTitle(), "") << "no frame, no title";
    SourceFrame frame;
    g.SetFrame(&frame);
    g.SetTitle("ignored");
    EXPECT_EQ(frame.title, c.title);
    EXPECT_EQ(g.ReadTitle(), c.title);
    // The rename ignores case, so "IN" matches "in", and it retitles the frame at once without
    // another SetTitle.
    g.RenameNode("IN", "a");
    if (!*c.part && *c.pos) {
      EXPECT_EQ(frame.title, "Function Gen (a,0)");
    }
    g.SetFrame(nullptr);
  }
}

TEST(FuncGeneratorBlock, TheBlockHoldsItsNodesNumbersAndWaveform) {
  TFuncGeneratorInstrument g;
  g.SetPosNode("in");
  const std::string text(g.WriteText());
  ASSERT_EQ(text.rfind("(FuncGeneratorInstrument (prop height 15)", 0), 0u) << text;
  const std::string tail =
      "(prop posNode \"in\") (prop negNode \"0\") (prop amplitude 1) (prop freq 1k) (prop "
      "offset 0) (prop riseTime 1n) (prop tranType sin))";
  // Checked first because the sizes are unsigned: with a text shorter than the tail, the
  // subtraction below would wrap round.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
  // A number without a short engineering form keeps every digit.
  g.m_frequency = 1234.5678901;
  // Shortening this number would lose digits on the way through a file, so it is written in full,
  // while 1000 may go out as 1k.
  EXPECT_NE(std::string(g.WriteText()).find("(prop freq 1234.5678901)"), std::string::npos);
}

// ---- The generator, its frame and its part.

TEST_F(SourceModels, TheGeneratorsFrameIsLoadedSelectedAndRead) {
  SourceFrame frame;
  // Stands in for the application's way of making frames: AttachFrame gets this local frame,
  // captured by reference, so it has to outlive the calls below.
  app->makeFrame = [&frame](ProjectInstrument& i) {
    i.m_frame = static_cast<InstrumentFrame*>(&frame);
  };
  auto& g = New<TFuncGeneratorInstrument>(InstrumentKind::FuncGenerator);
  g.AttachFrame();
  g.SetPosNode("in");
  g.ModelToFrame();
  g.RefreshFrame();
  g.RefreshNodeLists();
  g.ReleaseProbeButtons();
  // The whole list is compared, so a call too many, one missing or one out of order fails the
  // test, not just a wrong value.
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"load", "From=in", "load", "From=in", "To=0",
                                                   "fill", "load", "release"}));
  EXPECT_EQ(frame.title, "Function Gen (in,0)");
  EXPECT_EQ(g.m_normalHeight, 49);
  EXPECT_EQ(g.m_setupHeight, 213);

  SourceControls set;
  set.from = "out", set.to = "in", set.frequency = 2000, set.amplitude = 3, set.offset = -1;
  set.riseTime = 2e-6, set.waveform = "square";
  // From here on ReadSourceControls succeeds, and FrameToModel has something to take over.
  frame.controls = set;
  g.FrameToModel();
  // The frame's From list is the positive node and its To list the negative one.
  EXPECT_EQ(g.m_posNode, "out");
  EXPECT_EQ(g.m_negNode, "in");
  EXPECT_EQ(g.m_frequency, 2000);
  EXPECT_EQ(g.m_amplitude, 3);
  EXPECT_EQ(g.m_offset, -1);
  EXPECT_EQ(g.m_riseTime, 2e-6);
  EXPECT_EQ(g.m_waveform, "square");
  EXPECT_EQ(g.GetSourceFrequency(), 2000);
  // No waveform button down: the waveform stays.
  frame.controls->waveform.clear();
  g.FrameToModel();
  EXPECT_EQ(g.m_waveform, "square");

  // The probe sets the terminal's node; an empty one while the schematic is active ends it.
  g.m_probeTerminal = 2;
  // Terminal 2 is the negative node; the positive one is left alone.
  g.SetProbedNode("out");
  EXPECT_EQ(g.m_negNode, "out");
  // Forgets the calls made so far, so that the edit mode found below can come only from the empty
  // probe.
  ControlOf(*doc).ClearCalls();
  // Makes the schematic the active form, which is the condition under which an empty node ends the
  // probing.
  app->tabbed->currentForm = doc->GetSchematicForm();
  g.SetProbedNode("");
  EXPECT_EQ(g.m_negNode, "out");
  EXPECT_EQ(ControlCalls("SetEditMode"), (std::vector<std::string>{"4"}));
}

TEST_F(SourceModels, ABoundGeneratorHandsItsPartTheWaveformAsSourceTransient) {
  auto& g = Bound<TFuncGeneratorInstrument>(InstrumentKind::FuncGenerator, "FG1");
  struct Case {
    const char* waveform;
    const char* text;  // none: nothing sent
  };
  // A sine sends its frequency, amplitude and offset, a square a pulse whose width is half its
  // period: 5e-4 of 1e-3. Names are matched exactly here, so "Sin" sends nothing, although the
  // netlist line accepts any case.
  const Case cases[] = {
      {"sin",
       "(sourcebehavior (prop deviceType VSOURCE) (prop trantype sin) (prop freq 1.000e+03) "
       "(prop amp 1.000e+00)(prop offset 0.000e+00))"},
      {"square",
       "(sourcebehavior (prop deviceType VSOURCE) (prop trantype pulse) (prop period 1.000e-03) "
       "(prop pulsewidth 5.000e-04) (prop initial 0.000e+00)(prop pulsed 1.000e+00))"},
      {"triangle",
       "(sourcebehavior (prop deviceType VSOURCE) (prop trantype pulse) (prop period 1.000e-03) "
       "(prop pulsewidth 2.000e-09) (prop initial 0.000e+00)(prop pulsed 1.000e+00) (prop trise "
       "1.000e-09)(prop tfall 1.000e-09))"},
      {"custom", nullptr},
      {"Sin", nullptr},  // compared exactly
  };
  for (const Case& c : cases) {
    ControlOf(*doc).ClearCalls();
    g.m_waveform = c.waveform;
    g.UpdateSchematicSource();
    const std::vector<std::string> sent = ControlCalls("SetSourceTransient");
    if (!c.text) {
      EXPECT_TRUE(sent.empty()) << c.waveform;
      // Goes on to the next case here because the expected text is null and must not be added to a
      // string below.
      continue;
    }
    EXPECT_EQ(sent, (std::vector<std::string>{std::string("FG1|") + c.text})) << c.waveform;
  }
  // A free generator has no part to hand it to.
  ControlOf(*doc).ClearCalls();
  // Nothing may reach the control, even though the fixture's schematic does hold a generator part.
  New<TFuncGeneratorInstrument>(InstrumentKind::FuncGenerator).UpdateSchematicSource();
  EXPECT_TRUE(ControlCalls("SetSourceTransient").empty());
}

// ---- The live run's calls.

TEST_F(SourceModels, DuringALiveRunTheSourcesSendTheirWaveformKindFirstAndNothingOutsideOne) {
  auto& g = New<TFuncGeneratorInstrument>(InstrumentKind::FuncGenerator);
  g.SetPosNode("in");
  auto& s = New<TPSInstrument>(InstrumentKind::PowerSupply);
  s.m_refName = "inst";  // the supply and the generator are told apart by their device names
  s.SetPosNode("1");
  s.SetNegNode("2");
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> calls;
  };
  // The cases run in this order on the same two instruments, and each starts from what the one
  // before left. The supply's current changes, for example, rely on it being unregulated already.
  // A new case has to allow for that and may need a line in the part that sets things back.
  const std::vector<Case> cases = {
      {"generator square",
       [&] {
         // With a rise time of 1e-6 the top is 5e-4 - 1e-6 = 0.000499. The kind of waveform goes
         // first, then the numbers that belong to it.
         g.m_waveform = "square";
         g.m_riseTime = 1e-6;
         g.AlterRunningSource();
       },
       {"vinst tranType \"pulse\"", "vinst v1 -1", "vinst v2 1", "vinst tr 1e-06", "vinst tf 1e-06",
        "vinst pw 0.000499", "vinst period 0.001"}},
      {"generator sine at 2 kHz",
       [&] {
         g.m_waveform = "sin";
         g.m_frequency = 2000;
         g.AlterRunningSource();
       },
       {"vinst tranType \"sin\"", "vinst vo 0", "vinst va 1", "vinst freq 2000"}},
      {"generator triangle",
       [&] {
         // The capital letter is accepted. The top is 1e-8, and each edge is half of what the
         // period leaves beside it, (1e-3 - 1e-8) / 2, where the netlist line uses the full half
         // period.
         g.m_waveform = "Triangle";
         g.m_frequency = 1000;
         g.AlterRunningSource();
       },
       {"vinst tranType \"pulse\"", "vinst v1 -1", "vinst v2 1", "vinst tr " + G(5e-4 - 5e-9),
        "vinst tf " + G(5e-4 - 5e-9), "vinst pw 1e-08", "vinst period 0.001"}},
      {"generator without a frequency",
       [&] {
         // No frequency means no period to send, so the running source is left as it is.
         g.m_frequency = 0;
         g.AlterRunningSource();
       },
       {}},
      {"generator custom",
       [&] {
         // The frequency is restored first, so that it is the unknown waveform alone that keeps
         // the engine from being called.
         g.m_frequency = 1000;
         g.m_waveform = "custom";
         g.AlterRunningSource();
       },
       {}},
      {"supply regulated", [&] { s.AlterRunningSource(); },
       {"vplusinst dc 15", "vplusinst tranType \"constant\"", "vminusinst dc 15",
        "vminusinst tranType \"constant\"", "RserPlusinst resistance 1e-12",
        "RserMinusinst resistance 1e-12"}},
      {"supply unregulated sine",
       [&] {
         // Unregulated, the open output lies above the rated 15 V by the regulation of 5 percent:
         // 15 x 1.05 = 15.75. The series resistance is what drops that excess at the rated
         // current: 0.75 V / 1 A = 0.75.
         s.m_regulated = false;
         s.m_noiseAmplitude = 0.5;
         s.m_noiseFrequency = 120;
         s.AlterRunningSource();
       },
       {"vplusinst tranType \"sin\"", "vplusinst vo 15.75", "vplusinst va 0.5",
        "vplusinst freq 120", "vplusinst td 0", "vplusinst df 0", "vminusinst tranType \"sin\"",
        "vminusinst vo 15.75", "vminusinst va 0.5", "vminusinst freq 120", "vminusinst td 0",
        "vminusinst df 0", "RserPlusinst resistance 0.75", "RserMinusinst resistance 0.75"}},
      // The live pulse is the netlist's: levels V_u -/+ A/2.
      {"supply unregulated square, negative output not connected",
       [&] {
         // The ripple of 0.5 is split about 15.75, giving 15.5 and 16. Each edge is a hundredth of
         // the half period, 0.005 / 120. The unconnected output sends nothing at all, not even its
         // resistance.
         s.m_noiseWaveform = "square";
         s.SetNegNode("NC");
         s.AlterRunningSource();
       },
       {"vplusinst tranType \"pulse\"", "vplusinst v1 15.5", "vplusinst v2 16",
        "vplusinst tr " + G(0.005 / 120), "vplusinst tf " + G(0.005 / 120),
        "vplusinst pw " + G(0.5 / 120 - 0.005 / 120), "vplusinst period " + G(1.0 / 120),
        "RserPlusinst resistance 0.75"}},
      {"supply current change",
       [&] {
         // The negative output is connected again first, so the change has to reach both
         // resistors.
         s.SetNegNode("2");
         // Setting the current sends by itself and touches the resistances alone: 0.75 V / 0.5 A =
         // 1.5.
         s.SetRatedCurrent(0.5);
       },
       {"RserPlusinst resistance 1.5", "RserMinusinst resistance 1.5"}},
      {"supply current change while regulated",
       [&] {
         s.m_regulated = true;
         // A regulated supply does not sag, so its series resistance stays at the tiny 1e-12
         // whatever the rated current is.
         s.SetRatedCurrent(2);
       },
       {"RserPlusinst resistance 1e-12", "RserMinusinst resistance 1e-12"}},
  };
  // The same changes are made twice, first with no run and then during one, so a call sent without
  // a run is caught.
  for (const bool live : {false, true}) {
    Live(live);
    for (const Case& c : cases) {
      engine.calls.clear();
      c.change();
      EXPECT_EQ(engine.calls, live ? c.calls : std::vector<std::string>{})
          << c.what << (live ? " during a live run" : " outside one");
    }
    // Set back for the second pass.
    g.m_waveform = "sin";
    g.m_frequency = 1000;
    g.m_riseTime = 1e-9;
    s.m_regulated = true;
    s.m_current = 1;
    s.m_noiseWaveform = "sin";
    s.m_noiseAmplitude = 0;
    s.m_noiseFrequency = 1000;
    s.SetNegNode("2");
  }
  // Another project's run is not this project's.
  app->liveProject = NewProject("Other");
  // Simulating is on and still nothing may be sent: the run belongs to another project, whose
  // devices may have the same names.
  app->simulating = true;
  engine.calls.clear();
  s.AlterRunningSource();
  EXPECT_TRUE(engine.calls.empty());
}

TEST_F(SourceModels, TheSwitchSendsItsResistanceForIsClosedOnlyAndItsFrameFollows) {
  SourceFrame frame;
  app->makeFrame = [&frame](ProjectInstrument& i) {
    i.m_frame = static_cast<InstrumentFrame*>(&frame);
  };
  auto& sw = Bound<TSwitchInstrument>(InstrumentKind::Switch, "S1");
  // Its resistances came from the part when it joined the project.
  EXPECT_EQ(sw.m_openResistance, 1e9);
  EXPECT_EQ(sw.m_closedResistance, 1e3);
  sw.AttachFrame();
  // A second call must not register the switch again; the count of framed instruments below stays
  // at 1.
  sw.AttachFrame();
  EXPECT_EQ(app->framedInstruments.size(), 1u);
  EXPECT_TRUE(frame.calls.empty()) << "the switch frame is not loaded from the model";
  struct Case {
    const char* name;
    std::int16_t value;
    const char* sent;  // none: nothing
    int state;
  };
  // Any value but 0 closes the switch, so 5 acts like 1, and the property's name is matched in any
  // case. "state" is another property: nothing is sent, and the frame stays at the 0 left by the
  // case before it.
  const Case cases[] = {
      {"IsClosed", 1, "r:S1 resistance 1000", 0}, {"isclosed", 0, "r:S1 resistance 1e+09", 1},
      {"ISCLOSED", 5, "r:S1 resistance 1000", 0}, {"state", 1, nullptr, 0},
      {"IsClosed", 0, "r:S1 resistance 1e+09", 1},
  };
  for (const bool live : {true, false}) {
    Live(live);
    // Each pass begins with an open switch, since the expected states build on one another.
    frame.state = 1;
    for (const Case& c : cases) {
      engine.calls.clear();
      frame.calls.clear();
      sw.SetProperty(c.name, c.value);
      EXPECT_EQ(engine.calls, c.sent && live ? std::vector<std::string>{c.sent}
                                             : std::vector<std::string>{})
          << c.name << " " << c.value << " live " << live;
      // Checked in both passes: the frame follows the property outside a live run too, where the
      // engine hears nothing.
      EXPECT_EQ(frame.state, c.state) << c.name << " " << c.value;
    }
  }
  // The frame is set only when it shows another state.
  frame.calls.clear();
  // The last case left the frame on open, so opening again has nothing to change.
  sw.SetProperty("IsClosed", 0);
  EXPECT_TRUE(frame.calls.empty());

  // A new run reads the part's resistances again.
  params["S1.r_closed"] = "2k";
  // The map was changed after the switch had joined the project, so 2e3 can come only from a fresh
  // read at the start of the run.
  sw.ResetAtRunStart();
  EXPECT_EQ(sw.m_closedResistance, 2e3);
  EXPECT_EQ(sw.m_deviceName, "r:S1");
}

TEST(SwitchTitles, TheSwitchAndToggleCaptionTheirFrames) {
  TSwitchInstrument sw;
  TToggleInstrument toggle;
  EXPECT_TRUE(sw.m_usePart);
  // These are the values of a switch that never joined a project; a bound one gets them from its
  // part.
  EXPECT_EQ(sw.m_openResistance, 1);
  EXPECT_EQ(sw.m_closedResistance, 1);
  SourceFrame a, b;
  sw.SetFrame(&a);
  toggle.SetFrame(&b);
  sw.m_partName = "X1";
  sw.SetTitle("ignored");
  toggle.SetTitle("given");
  // Without a title of its own, the switch shows its part and pin with a colon between; the pin is
  // empty here. A toggle in the same state shows the text it is given.
  EXPECT_EQ(a.title, "Switch (X1:)");
  EXPECT_EQ(b.title, "given");
  sw.m_title = "S1";
  toggle.m_title = "T1";
  // Once m_title is filled, it wins over both the part and pin and the given text.
  sw.SetTitle("ignored");
  toggle.SetTitle("given");
  EXPECT_EQ(a.title, "S1");
  EXPECT_EQ(b.title, "T1");
  // An empty text means that a project file holds no block for a toggle.
  EXPECT_EQ(std::string(toggle.WriteText()), "");
  EXPECT_EQ(sw.m_setupHeight, 49);
  // Both frames were declared after the instruments and are destroyed before them, so they are
  // detached first.
  sw.SetFrame(nullptr);
  toggle.SetFrame(nullptr);
}

// ---- The fuse.

TEST_F(SourceModels, TheFuseMarksItsPartBlownOnceWhenItsConductanceLeavesTheIntactOne) {
  // Set before the fuse is bound, since its resistance is read when it joins the project. R counts
  // here only because R_intact is taken away.
  params["F1.R"] = "1";
  params.erase("F1.R_intact");
  auto& fuse = Bound<TFuseInstrument>(InstrumentKind::Fuse, "F1");
  EXPECT_EQ(fuse.m_resistance, 1.0) << "a fuse subcircuit's R";
  EXPECT_EQ(fuse.m_setupHeight, 256);
  Live(true);
  ControlOf(*doc).ClearCalls();
  // The intact conductance is 1 / 1 ohm = 1. Readings up to 9e-6 away still count as intact, while
  // 0.5 and 1e-9 count as blown. The last answer brings the fuse back to intact.
  engine.answers = {1.0, 1.0 + 5e-6, 1.0 - 9e-6, 0.5, 1e-9, 1e-9, 1.0};
  std::vector<bool> intact;
  // Each pass stands for one block of results. The fuse asks the engine itself, so no result needs
  // to be handed to it.
  for (int block = 0; block < 7; ++block) {
    fuse.TakeValues(nullptr);
    intact.push_back(fuse.m_intact);
  }
  EXPECT_EQ(intact, (std::vector<bool>{true, true, true, false, false, false, true}));
  EXPECT_EQ(engine.calls.front(), "read s:xF1:w1 conductance");
  // One read for each block, and it goes on after the fuse has blown; without that the return to
  // intact would be missed.
  EXPECT_EQ(engine.calls.size(), 7u);
  // Seven blocks but two calls: the part is told when the state changes and not on every reading.
  EXPECT_EQ(ControlCalls("SetParamValue"),
            (std::vector<std::string>{"F1|intact|false|1", "F1|intact|true|1"}));

  // Blown at the end of a run: the next run starts it intact, and the part shows it.
  engine.answers = {1e-9};
  fuse.TakeValues(nullptr);
  ControlOf(*doc).ClearCalls();
  // The reset has to tell the part as well as the model, or the schematic would go on showing a
  // blown fuse in the new run.
  fuse.ResetAtRunStart();
  EXPECT_TRUE(fuse.m_intact);
  EXPECT_EQ(ControlCalls("SetParamValue"), (std::vector<std::string>{"F1|intact|true|1"}));

  // Outside a live run nothing is read or sent.
  Live(false);
  // Drops the calls of the run above, so the list is empty only if the fuse asked nothing after
  // it.
  engine.calls.clear();
  fuse.TakeValues(nullptr);
  EXPECT_TRUE(engine.calls.empty());
}

TEST_F(SourceModels, TheStarterFuseIsWatchedByItsIntactResistanceAndOneWithoutNoneIsNot) {
  auto& fuse = Bound<TFuseInstrument>(InstrumentKind::Fuse, "F1");
  // The part gives 10m, so the intact conductance is 1 / 0.01 = 100, the first answer prepared
  // below.
  EXPECT_DOUBLE_EQ(fuse.m_resistance, 0.01) << "R_intact before R";
  Live(true);
  ControlOf(*doc).ClearCalls();
  engine.answers = {100.0, 1e-9};
  fuse.TakeValues(nullptr);
  EXPECT_TRUE(fuse.m_intact);
  fuse.TakeValues(nullptr);
  EXPECT_FALSE(fuse.m_intact);
  EXPECT_EQ(ControlCalls("SetParamValue"), (std::vector<std::string>{"F1|intact|false|1"}));

  // A fuse of high resistance is told from its broken state too.
  params["F1.R_intact"] = "2Meg";
  fuse.ResetAtRunStart();
  // Intact is 5e-7 and broken 5e-10. They lie less than 5e-7 apart, far closer than the 9e-6 that
  // passed as intact for the 1 ohm fuse, so the comparison has to be relative to the intact
  // conductance and not a fixed distance.
  engine.answers = {1 / 2e6, 1 / 2e9};
  fuse.TakeValues(nullptr);
  EXPECT_TRUE(fuse.m_intact);
  fuse.TakeValues(nullptr);
  EXPECT_FALSE(fuse.m_intact);

  // Without a resistance the fuse is not watched: it stays intact and asks nothing.
  params.erase("F1.R_intact");
  // The map now holds neither R_intact nor R for this part, so the reset finds no value and the
  // resistance becomes 0. There is then no conductance to compare with.
  fuse.ResetAtRunStart();
  EXPECT_EQ(fuse.m_resistance, 0.0);
  engine.calls.clear();
  ControlOf(*doc).ClearCalls();
  fuse.TakeValues(nullptr);
  EXPECT_TRUE(fuse.m_intact);
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_TRUE(ControlCalls("SetParamValue").empty());
}

// ---- The supply.

TEST(SupplyLines, EachOutputAndTypeWritesItsLines) {
  struct Case {
    const char* what;
    const char* pos;
    const char* neg;
    bool regulated;
    const char* noise;
    double noiseAmplitude, noiseFrequency, current;
    std::string lines;
  };
  // The output is 15 x 1.05 = 15.75 V with 0.5 V of ripple, and the series resistance 0.75 V / 1
  // A. The source and its resistor meet at an inner node, named after the output with "_0" added.
  const std::string unregulated =
      "vplusinst 1 1_0 sin (1.575e+01 5.000e-01 1.200e+02)\nrserPlusinst 1_0 0 7.500e-01\n"
      "rparPlusinst 1 0 1.000e+12\n";
  // Each connected output writes a source, a series and a parallel resistor; "NC" in any case, or
  // an empty node, writes none. At 120 Hz the square's edges are a hundredth of the half period,
  // 4.167e-5, and its top the rest of it, 4.125e-3. A rated current of 0 gives the tiny resistance
  // in place of a division by zero, and a ripple frequency of 0 gives a plain 15.75 V.
  const Case cases[] = {
      {"regulated +V", "1", "NC", true, "sin", 0, 1000, 1,
       "vplusinst 1 1_0 1.500e+01\nrserPlusinst 1_0 0 1.000e-12\nrparPlusinst 1 0 1.000e+12\n"},
      {"regulated -V", "NC", "2", true, "sin", 0, 1000, 1,
       "vminusinst 2_0 2 1.500e+01\nrserMinusinst 0 2_0 1.000e-12\nrparMinusinst 0 2 1.000e+12\n"},
      {"regulated both", "1", "2", true, "sin", 0, 1000, 1,
       "vplusinst 1 1_0 1.500e+01\nrserPlusinst 1_0 0 1.000e-12\nrparPlusinst 1 0 1.000e+12\n"
       "vminusinst 2_0 2 1.500e+01\nrserMinusinst 0 2_0 1.000e-12\nrparMinusinst 0 2 1.000e+12\n"},
      {"nothing connected", "nc", "NC", true, "sin", 0, 1000, 1, ""},
      {"an empty node is not connected", "", "NC", true, "sin", 0, 1000, 1, ""},
      {"unregulated sine", "1", "NC", false, "sin", 0.5, 120, 1, unregulated},
      {"unregulated square", "1", "NC", false, "square", 0.5, 120, 1,
       "vplusinst 1 1_0 pulse (1.550e+01 1.600e+01 0.000e+00 4.167e-05 4.167e-05 4.125e-03 "
       "8.333e-03)\nrserPlusinst 1_0 0 7.500e-01\nrparPlusinst 1 0 1.000e+12\n"},
      {"unregulated triangle", "1", "NC", false, "TRIANGLE", 0.5, 100, 1,
       "vplusinst 1 1_0 pulse (1.550e+01 1.600e+01 0 5.000e-03 5.000e-03 1.000e-07 1.000e-02)\n"
       "rserPlusinst 1_0 0 7.500e-01\nrparPlusinst 1 0 1.000e+12\n"},
      {"no rated current: no sag", "1", "NC", false, "sin", 0.5, 120, 0,
       "vplusinst 1 1_0 sin (1.575e+01 5.000e-01 1.200e+02)\nrserPlusinst 1_0 0 1.000e-12\n"
       "rparPlusinst 1 0 1.000e+12\n"},
      {"no ripple frequency: plain DC", "1", "NC", false, "sin", 0.5, 0, 1,
       "vplusinst 1 1_0 1.575e+01\nrserPlusinst 1_0 0 7.500e-01\nrparPlusinst 1 0 1.000e+12\n"},
  };
  for (const Case& c : cases) {
    TPSInstrument s;
    s.m_refName = "inst";
    s.SetPosNode(c.pos);
    s.SetNegNode(c.neg);
    s.m_regulated = c.regulated;
    s.m_noiseWaveform = c.noise;
    s.m_noiseAmplitude = c.noiseAmplitude;
    s.m_noiseFrequency = c.noiseFrequency;
    s.m_current = c.current;
    EXPECT_EQ(std::string(s.EmitSources()), c.lines) << c.what;
  }
}

TEST(SupplyModel, ANewSupplyStartsAt15VoltsAnd5PercentAndWritesItsBlock) {
  TPSInstrument s;
  EXPECT_EQ(s.m_voltage, 15);
  EXPECT_EQ(s.m_amplitude, 15);
  EXPECT_EQ(s.m_regulation, 5);
  EXPECT_EQ(s.m_posNode, "NC");
  EXPECT_EQ(s.m_negNode, "NC");
  EXPECT_EQ(s.m_setupHeight, 335);
  // The ripple's frequency for the sample period, also while regulated.
  EXPECT_EQ(s.GetSourceFrequency(), 1000);
  s.m_noiseWaveform = "other";
  // An unknown waveform counts as having no ripple, so there is no frequency to report.
  EXPECT_EQ(s.GetSourceFrequency(), 0);
  s.m_noiseWaveform = "sin";
  s.SetPosNode("1");
  const std::string text(s.WriteText());
  const std::string tail =
      "(prop posNode \"1\") (prop negNode \"NC\") (prop voltage 15) (prop current 1) (prop "
      "regulation 5) (prop noiseFrequency 1k) (prop noiseAmplitude 0) (prop Amplitude 15) (prop "
      "noiseTranType sin)(prop isRegulated 1))";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
  // Unregulated is written by leaving the prop out, so a reader has to take its absence as false.
  s.m_regulated = false;
  EXPECT_EQ(std::string(s.WriteText()).find("isRegulated"), std::string::npos);
}

TEST_F(SourceModels, TheSupplyReadsItsOutputAndCurrentsAndShowsThemInItsFrame) {
  SourceFrame frame;
  app->makeFrame = [&frame](ProjectInstrument& i) {
    i.m_frame = static_cast<InstrumentFrame*>(&frame);
  };
  auto& s = New<TPSInstrument>(InstrumentKind::PowerSupply);
  s.AttachFrame();
  s.SetPosNode("1");
  s.SetNegNode("2");
  // The signal names are derived when the nodes are set, so TakeValues can look them up without
  // building them again.
  EXPECT_EQ(s.m_posSignal, "v(1)");
  EXPECT_EQ(s.m_negSignal, "v(2)");
  // Two points again, the first all zero, so reading anything but the newest one shows. The
  // current of the negative source is left out on purpose.
  LiveResults run;
  run.Add(0, {{"v(1)", 0}, {"v(2)", 0}, {"i(vplusinst)", 0}});
  run.Add(1e-3, {{"v(1)", 15}, {"v(2)", -15}, {"i(vplusinst)", -0.015}});
  s.TakeValues(run.Result());
  // The reading is the positive output less the negative one: 15 - (-15) = 30.
  EXPECT_EQ(s.m_outputVoltage, 30);
  EXPECT_EQ(s.m_positiveCurrent, -0.015);
  EXPECT_EQ(s.m_negativeCurrent, 0) << "a missing current leaves its reading";
  frame.calls.clear();
  s.ComputeAndShow();
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"readings 30 -0.015 0"}));
  // At this height there is no room for the readings, so ComputeAndShow must not send any; the
  // count of calls below stays at 1.
  frame.height = 15;  // collapsed
  s.ComputeAndShow();
  EXPECT_EQ(frame.calls.size(), 1u);
  // Ground gives no signal: the positive output alone against it.
  s.SetNegNode("Ground");
  EXPECT_EQ(s.m_negSignal, "0");
  s.TakeValues(run.Result());
  EXPECT_EQ(s.m_outputVoltage, 15);

  // What the user set in the frame.
  SourceControls set;
  // The frame uses the same fields for a generator and a supply: here frequency, amplitude and
  // waveform describe the ripple and not the output.
  set.from = "out", set.to = "in", set.voltage = 12, set.current = 2, set.regulation = 10;
  set.regulated = false, set.frequency = 60, set.amplitude = 0.2, set.waveform = "triangle";
  frame.controls = set;
  s.FrameToModel();
  EXPECT_EQ(s.m_posNode, "out");
  EXPECT_EQ(s.m_negNode, "in");
  EXPECT_EQ(s.m_voltage, 12);
  // The one voltage in the frame sets both members, which have to agree.
  EXPECT_EQ(s.m_amplitude, 12);
  EXPECT_EQ(s.m_current, 2);
  EXPECT_EQ(s.m_regulation, 10);
  EXPECT_FALSE(s.m_regulated);
  EXPECT_EQ(s.m_noiseFrequency, 60);
  EXPECT_EQ(s.m_noiseAmplitude, 0.2);
  EXPECT_EQ(s.m_noiseWaveform, "triangle");
  // 10 percent of 12 V is 1.2 V, dropped at the rated 2 A: 1.2 / 2 = 0.6.
  EXPECT_DOUBLE_EQ(s.SeriesResistance(), 0.6);
  s.SetTitle("");
  EXPECT_EQ(frame.title, "Power Supply (out,in)");
  // A bound supply takes its part's pins, not the frame's nodes.
  auto& bound = Bound<TPSInstrument>(InstrumentKind::PowerSupply, "PS1");
  bound.FrameToModel();
  EXPECT_EQ(bound.m_posNode, "in");
  EXPECT_EQ(bound.m_negNode, "0");
}

// ---- Conflicts: the walk over the part map without a window.

TEST_F(SourceModels, WithoutAWindowTheSchematicWhoseSuffixEndsThePartsNameGivesItsNodes) {
  // A second schematic with suffix "_b" holds the source, and only the first has a window:
  // the source's nodes come from the first one's control, read without the suffix.
  auto* other = new CCktDoc;
  // Added without being shown, unlike the fixture's own schematic, so there is no control to ask
  // about this one's parts.
  other->SetTitle("T");
  other->m_nameSuffix = "_b";
  project->AddSchematic(other);
  doc->m_nameSuffix = "_b";
  CPartRef source;
  source.m_refName = "V1_b";
  source.m_type = 2;
  source.m_schematic = other;
  // The part map is replaced by this one entry, so no other source can cause a conflict. Its key
  // is in lower case, while the name kept inside has the case that the message shows.
  project->m_partRefs.clear();
  project->m_partRefs.emplace("v1_b", source);
  struct Case {
    const char* pos;
    const char* neg;
    bool conflict;
  };
  // V1 lies from in to 0, so with the suffix the pair in_b and 0_b is the one that conflicts, in
  // either direction and in any case. Without the suffix, or with just one node shared, there is
  // none.
  for (const Case& c : {Case{"in_b", "0_b", true}, Case{"0_B", "IN_b", true},
                        Case{"in", "0", false}, Case{"in_b", "out_b", false}}) {
    // Each case expects its own count of messages, so those of the case before are dropped.
    Messages().Clear();
    TFuncGeneratorInstrument& g = New<TFuncGeneratorInstrument>(InstrumentKind::FuncGenerator);
    g.SetPosNode(c.pos);
    g.SetNegNode(c.neg);
    EXPECT_EQ(g.CheckSourceConflict(), c.conflict) << c.pos << " " << c.neg;
    // Asserted before the message is read below, since an index into an empty list would be out of
    // range.
    ASSERT_EQ(Messages().messages.size(), c.conflict ? 1u : 0u);
    if (!c.conflict) continue;
    // The nodes appear as they were typed for the instrument, case and suffix included, and not as
    // the schematic spells them.
    EXPECT_EQ(Messages().messages[0].text,
              "Function Generator across nodes '" + std::string(c.pos) + "' and '" + c.neg +
                  "', as well as schematic source 'V1_b'.");
    EXPECT_EQ(Messages().messages[0].caption, "Warning");
  }
  // An empty suffix matches every name for the supply, not for the generator.
  doc->m_nameSuffix.clear();
  source.m_refName = "V1";
  project->m_partRefs.clear();
  project->m_partRefs.emplace("v1", source);
  Messages().Clear();
  TFuncGeneratorInstrument& g = New<TFuncGeneratorInstrument>(InstrumentKind::FuncGenerator);
  // The generator's other node starts on 0, so it does lie across V1; the empty suffix is the sole
  // reason for finding no conflict.
  g.SetPosNode("in");
  EXPECT_FALSE(g.CheckSourceConflict());
  TPSInstrument& s = New<TPSInstrument>(InstrumentKind::PowerSupply);
  // One node is enough here: the supply's negative output is not connected, and sharing the
  // source's positive node already counts.
  s.SetPosNode("in");
  EXPECT_TRUE(s.CheckSourceConflict());
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text,
            "Power Supply with positive node 'in' and negative node 'NC' conflicts with "
            "schematic source 'V1'.");
}

// ---- Blocks through a project file.

template <typename Model>
Model* NthSource(CCircuitProject& project, int i) {
  // Gives null both for an index past the end and for an instrument of another class, so a single
  // check in the caller covers the two.
  return i < project.m_instruments.Count() ? dynamic_cast<Model*>(project.m_instruments.Get(i))
                                           : nullptr;
}

TEST_F(SourceModels, EverySettingComesBackThroughTheProjectFile) {
  // The instruments are written in the order they are made. The checks below walk through the same
  // order with one running index.
  for (const char* w : {"sin", "square", "triangle"}) {
    auto& g = New<TFuncGeneratorInstrument>(InstrumentKind::FuncGenerator);
    g.SetPosNode(std::string("n_") + w);
    g.SetNegNode("ref");
    g.m_waveform = w;
    // Values away from the generator's defaults, so that a setting lost on the way cannot pass by
    // falling back to one.
    g.m_frequency = 2.5e3;
    g.m_amplitude = 0.3;
    g.m_offset = -1.25;
    g.m_riseTime = 4.7e-7;
  }
  for (const bool regulated : {true, false}) {
    auto& s = New<TPSInstrument>(InstrumentKind::PowerSupply);
    s.SetPosNode("1");
    // The regulated supply leaves its negative output open, so both an ordinary node and "NC" make
    // the trip.
    s.SetNegNode(regulated ? "NC" : "2");
    s.m_regulated = regulated;
    // Both members are set alike, as FrameToModel does with the frame's one voltage, since the
    // block writes each of them.
    s.m_voltage = 12;
    s.m_amplitude = 12;
    s.m_current = 0.25;
    s.m_regulation = 7;
    s.m_noiseFrequency = 120;
    s.m_noiseAmplitude = 0.05;
    s.m_noiseWaveform = "square";
  }
  auto& sw = Bound<TSwitchInstrument>(InstrumentKind::Switch, "S1");
  sw.m_partName = "S1";
  Bound<TFuseInstrument>(InstrumentKind::Fuse, "F1");
  // T1 is not among the parts that the control knows; the toggle can be bound all the same.
  Bound<TToggleInstrument>(InstrumentKind::Toggle, "T1");
  CCircuitProject* back = ThroughAFile(*project, "sources_round_trip");
  ASSERT_NE(back, nullptr);
  // Three generators, two supplies and the switch make six, though eight instruments were added.
  ASSERT_EQ(back->m_instruments.Count(), 6) << "the fuse and the toggle write no block";
  int i = 0;
  for (const char* w : {"sin", "square", "triangle"}) {
    auto* g = NthSource<TFuncGeneratorInstrument>(*back, i++);
    ASSERT_NE(g, nullptr) << w;
    EXPECT_EQ(g->m_posNode, std::string("n_") + w);
    EXPECT_EQ(g->m_negNode, "ref");
    EXPECT_EQ(g->m_waveform, w);
    EXPECT_EQ(g->m_frequency, 2.5e3);
    EXPECT_EQ(g->m_amplitude, 0.3);
    EXPECT_EQ(g->m_offset, -1.25);
    EXPECT_EQ(g->m_riseTime, 4.7e-7);
  }
  for (const bool regulated : {true, false}) {
    auto* s = NthSource<TPSInstrument>(*back, i++);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_regulated, regulated);
    EXPECT_EQ(s->m_posNode, "1");
    // The signal name has to be there right after reading, as TakeValues looks the output up by
    // it.
    EXPECT_EQ(s->m_posSignal, "v(1)");
    EXPECT_EQ(s->m_negNode, regulated ? "NC" : "2");
    EXPECT_EQ(s->m_voltage, 12);
    EXPECT_EQ(s->m_amplitude, 12);
    EXPECT_EQ(s->m_current, 0.25);
    EXPECT_EQ(s->m_regulation, 7);
    EXPECT_EQ(s->m_noiseFrequency, 120);
    EXPECT_EQ(s->m_noiseAmplitude, 0.05);
    EXPECT_EQ(s->m_noiseWaveform, "square");
  }
  auto* s = NthSource<TSwitchInstrument>(*back, i++);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_title, "S1");
  EXPECT_EQ(s->m_partName, "S1");
  EXPECT_EQ(s->m_openResistance, 1e9);
  EXPECT_EQ(s->m_closedResistance, 1e3);
  // Taken from the switch that was written and not from the one read back: it shows that
  // resistances go into the block as quoted short texts, 1e9 as "1G".
  const std::string text(sw.WriteText());
  EXPECT_EQ(text.substr(text.find("(prop partName")),
            "(prop partName \"S1\") (prop pinName \"\")(prop rOpen \"1G\") (prop rClosed "
            "\"1k\"))");
  DeleteElement(back);
}

TEST(SourceKinds, TheProjectsMakerMakesEachClass) {
  struct Case {
    InstrumentKind kind;
    // Each entry tests for one class with a cast, so a kind that makes the wrong class gives false
    // instead of failing to compile.
    bool (*made)(ProjectInstrument*);
  };
  const Case cases[] = {
      {InstrumentKind::FuncGenerator,
       [](ProjectInstrument* i) { return dynamic_cast<TFuncGeneratorInstrument*>(i) != nullptr; }},
      {InstrumentKind::PowerSupply,
       [](ProjectInstrument* i) { return dynamic_cast<TPSInstrument*>(i) != nullptr; }},
      {InstrumentKind::Switch,
       [](ProjectInstrument* i) { return dynamic_cast<TSwitchInstrument*>(i) != nullptr; }},
      {InstrumentKind::Toggle,
       [](ProjectInstrument* i) { return dynamic_cast<TToggleInstrument*>(i) != nullptr; }},
      {InstrumentKind::Fuse,
       [](ProjectInstrument* i) { return dynamic_cast<TFuseInstrument*>(i) != nullptr; }},
  };
  for (const Case& c : cases) {
    // Made without a project, so nothing else holds the instrument, and the test gives up its
    // reference with Release below.
    ProjectInstrument* made = MakeMeter(c.kind);
    EXPECT_TRUE(c.made(made)) << int(c.kind);
    EXPECT_EQ(made->m_kind, c.kind);
    made->Release();
  }
}

}  // namespace
}  // namespace zxtest
