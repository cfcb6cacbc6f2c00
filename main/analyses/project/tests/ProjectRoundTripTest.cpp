// Generated projects, from fixed seeds, through the project text: written, read back through
// the project reader and written again, through Save into a real file and through the
// auto-save side file. Texts with quotes, backslashes, non-ASCII characters, blanks and great
// lengths; numbers at the edges of the reals; every analysis the interface writes; instruments
// of every kind that has a block; graphs with chart files. A text cut short or spoiled is
// refused and leaves the open project as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include "EngineLibrary.h"
#include "ProjectFixture.h"
#include "ProjectSimIfBinding.h"
#include "common/SexprTokens.h"
#include "platform/Files.h"
#include "zantrax/analyses/testing/FakeSimIfServices.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/PlainGraphDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::automation::Args;
using zantrax::CircuitProjectSimIF;
using zantrax::CSimulation;
using zantrax::InstrumentKind;
using zantrax::InstrumentRecord;

// Texts a user can type into a title, a name or a setting.
const std::vector<std::string>& TextPool() {
  static const std::vector<std::string> pool = {
      "",
      "plain",
      "with \"quotes\" inside",
      "back\\slash\\",
      "\\\"",
      "trailing backslash\\",
      "(parens) and )unbalanced(",
      "Ω µA °C õ ß 日本語 🙂",
      "  leading and trailing blanks  ",
      "tab\there",
      "two\r\nlines\n",
      "x starts with x",
      "(null)x",
      "semi;colon, comma",
      std::string(5000, 'L') + "\"" + std::string(3000, '\\'),
  };
  return pool;
}

// Number texts at the edges.
const std::vector<std::string>& NumberTextPool() {
  static const std::vector<std::string> pool = {
      "0",
      "-1",
      "1e-300",
      "1e300",
      "-2.5e-12",
      "3.14159265358979323846264338327950288",
      "1k",
      "4.7u",
      "-0.001",
      "1e+300",
      "2.2Meg",
      "1.7976931348623157e308",
      "12345678901234567890",
      "-4.9406564584124654e-324",
  };
  return pool;
}

const std::vector<double>& RealPool() {
  static const std::vector<double> pool = {0.0,
                                           -1.0,
                                           1e-300,
                                           1e300,
                                           -2.5e-12,
                                           0.1 + 0.2,
                                           3.141592653589793,
                                           -1.7976931348623157e308,
                                           4.9406564584124654e-324,
                                           123456789.123456789};
  return pool;
}

// The kind settings a test sets and compares, by kind: texts, then numbers.
struct KindNames {
  InstrumentKind kind;
  std::vector<std::string> texts, reals, integers, flags, truths;
  std::string modeSlot = {};
  int modes = 0;
};

const std::vector<KindNames>& Kinds() {
  using K = InstrumentKind;
  static const std::vector<KindNames> kinds = {
      {K::Ammeter,
       {"partName", "pinName", "signalName"},
       {"maxRange", "minRange"},
       {"pinCount", "partType"},
       {"useAC"},
       {"AutoScale"},
       "mode",
       6},
      {K::Voltmeter,
       {"negNode", "posNode", "negSignalName", "posSignalName"},
       {"maxRange", "minRange"},
       {},
       {"useAC"},
       {"AutoScale"},
       "mode",
       6},
      {K::Wattmeter,
       {"partName", "pinName", "signalName", "negNodeVolt", "posNodeVolt", "negNodeAmp",
        "posNodeAmp"},
       {"maxRange", "minRange"},
       {"ammeterPinCount", "partType"},
       {"useDeviceSetup"},
       {"autoScale"},
       "powerMode",
       4},
      {K::GainMeter,
       {"partName", "pinName", "signalName", "inputNode", "inputRef", "outputNode", "outputRef"},
       {"maxRange", "minRange"},
       {},
       {},
       {"autoScale", "isDb", "isAC"},
       "mode",
       6},
      {K::DistoMeter,
       {"PosSignal", "NegSignal", "inputNode", "outputNode"},
       {"offset", "amp", "freq", "rangepct", "rangedb"},
       {},
       {"auto", "isTHD", "IsH2", "IsH3", "IsH4", "IsH5", "isPercentage"},
       {},
       "",
       0},
      {K::IMDistoMeter,
       {"InSignal", "OutSignal", "inputNode", "outputNode"},
       {"sourceAmpA", "sourceAmpB", "freqA", "freqB", "offset"},
       {},
       {"autoX", "autoY"},
       {},
       "",
       0},
      {K::FreqSweep,
       {"magSigTitle", "phSigTitle", "baseSigTitle", "inputNodePos", "outputNodePos",
        "inputNodeRef", "outputNodeRef", "sourceName", "ampMin", "ampMax", "phMin", "phMax", "xMin",
        "xMax", "stepBy", "mode"},
       {"sourceAmp", "sourceOffset", "fStart", "stepSize", "fStop"},
       {"stepsPerInterval", "resolution"},
       {"UseSourcePart", "YinDB", "xlinear", "ampAuto", "phAuto", "xAuto"},
       {}},
      {K::FuncGenerator,
       {"posNode", "negNode", "trantype"},
       {"offset", "riseTime", "freq", "Amplitude"},
       {},
       {},
       {},
       "",
       0},
      {K::PowerSupply,
       {"posNode", "negNode", "gndNode", "noiseTranType"},
       {"voltage", "current", "regulation", "noiseFrequency", "noiseAmplitude", "Amplitude"},
       {},
       {},
       {"IsRegulated"},
       "",
       0},
      {K::Switch, {"partName", "pinName"}, {"rOpen", "rClosed"}, {}, {}, {}, "", 0},
      {K::Scope,
       {"posNode1", "negNode1", "posNode2", "negNode2"},
       {"Trace1Gain", "Trace1Offset", "Trace2Gain", "Trace2Offset", "Trace1HorzOffset",
        "Trace2HorzOffset", "VertVoltsDiv", "yMax", "yMin", "TimeBaseDiv", "xMax", "xMin",
        "TrigAbove", "TrigBelow"},
       {"Trace1Color", "Trace2Color", "AutoScaleTimeSource", "AutoScaleVertSource", "Trace1Width",
        "Trace2Width"},
       {"ShowTrace1", "ShowTrace2", "UseTrace1DC", "UseTrace2DC"},
       {"VAutoMode", "HAutoMode", "IsTrigRising", "IsTrigFalling", "IsTrigAbove", "IsTrigBelow",
        "IsTrigNone"},
       "",
       0},
      {K::Recorder,
       {"posNode1", "negNode1", "posNode2", "negNode2"},
       {"Trace1Gain", "Trace1Offset", "Trace2Gain", "Trace2Offset", "VertVoltsDiv", "CaptureStart",
        "CaptureDuration", "InteractiveStart", "InteractiveInterval", "TimeStart", "TimeEnd"},
       {"Trace1Color", "Trace2Color"},
       {"ShowTrace1", "ShowTrace2", "VAutoMode"},
       {"CaptureMostRecent", "CaptureAll", "CaptureRange", "ViewMostRecent", "ViewAll",
        "ViewFixed"}},
  };
  return kinds;
}

const KindNames* NamesOf(InstrumentKind kind) {
  for (const KindNames& k : Kinds())
    if (k.kind == kind) return &k;
  return nullptr;
}

std::string Hex(double v) {
  std::ostringstream out;
  out << std::hexfloat << v;
  return out.str();
}

// Where two texts part, with a little of each from there; empty when they are the same.
std::string Difference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return {};
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const std::size_t from = at < 60 ? 0 : at - 60;
  return "texts part at " + std::to_string(at) + " of " + std::to_string(expected.size()) + "/" +
         std::to_string(actual.size()) + "\n expected ..." + expected.substr(from, 160) +
         "\n actual   ..." + actual.substr(from, 160);
}

// The lines of two snapshots that differ, each cut to a readable length.
std::string LineDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return {};
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line.substr(0, 200));
    return out;
  };
  const auto a = lines(expected), b = lines(actual);
  std::string out;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) && out.size() < 4000; ++i) {
    const std::string x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
    if (x != y) out += "\n line " + std::to_string(i) + "\n  was " + x + "\n  now " + y;
  }
  return out;
}

// The analyses a user sets up, one object each; the linearizing, stepped and Monte Carlo
// objects the interface derives from them for a run are not part of the project text.
std::vector<CSimulation*> UserAnalyses(CircuitProjectSimIF& simIF) {
  std::vector<CSimulation*> out;
  for (const char* keyword : {"OP", "DC", "SENS", "TF", "AC", "ACSENS", "PZ", "DISTO", "NOISE",
                              "TRAN", "Four", "SHOW", "SHOWMOD", "NA"})
    if (CSimulation* a = simIF.FindSimulationByKeyword(keyword)) out.push_back(a);
  return out;
}

// Every field of the project a user can see, one line each, so that two projects compare as
// texts and a difference names its field.
// The circuit as drawn in its control; a schematic without a window keeps the circuit its
// entry carried, or has it in its file.
std::string CircuitOf(CCktDoc& d) {
  if (d.Ctl()) return d.Ctl()->GetEdifText();
  if (!d.m_circuitText.empty() || d.GetPathName().empty()) return d.m_circuitText;
  std::string text;
  platform::ReadWholeFile(std::string(d.GetPathName()), text);
  return text;
}

// A netlist's text travels in the project text only with "Embed Schematics" on; else it is in
// its own file. savedTitles: schematics by the titles their project text gave them, for a
// project opened beside the one it was written from.
std::string Snapshot(CCircuitProject& p, bool savedTitles = false) {
  auto titleOf = [savedTitles](const CCktDoc* d) {
    return std::string(savedTitles ? d->m_savedTitle : d->GetTitle());
  };
  std::ostringstream o;
  o << "isCircuit " << p.m_isCircuit << "\nnetlistTitle " << p.m_netlistTitle << "\nnetlistPath "
    << p.m_netlistPath << "\n";
  if (AppServices* app = zantrax::App(); app && app->EmbedSchematics())
    o << "netlistText " << p.m_netlistText << "\n";
  for (int i = 0; i < p.m_libraries.GetSize(); ++i)
    o << "library " << p.m_libraries.GetAt(i) << "\n";
  o << "functions " << int{p.m_ampFunction} << " " << int{p.m_voltFunction} << " "
    << int{p.m_powerFunction} << " ac " << p.m_ampAC << p.m_voltAC << "\n";
  o << "shown " << p.m_showCurrent << p.m_showCurrentText << p.m_showPower << p.m_showPowerText
    << p.m_showVoltage << p.m_showVoltageText << p.m_showDigital << p.m_showDigitalText
    << p.m_showMeterText << p.m_showDigitalEveryChange << "\n";
  o << "ranges " << p.m_voltRangeMaxGlobal << p.m_voltRangeMaxLocal << p.m_voltRangeMinGlobal
    << p.m_voltRangeMinLocal << p.m_currentRangeMaxGlobal << p.m_currentRangeMaxLocal
    << p.m_currentRangeMinGlobal << p.m_currentRangeMinLocal << p.m_powerRangeMaxGlobal
    << p.m_powerRangeMaxLocal << p.m_powerRangeMinGlobal << p.m_powerRangeMinLocal << "\n";
  o << "ampMax " << p.m_ampMax << "\nampMin " << p.m_ampMin << "\nvoltMax " << p.m_voltMax
    << "\nvoltMin " << p.m_voltMin << "\n";
  auto nets = [&o, &titleOf](const char* what, const NetRefMap& m) {
    for (const auto& [key, n] : m)
      o << what << " " << key << " = " << n.m_name << " explicit " << n.m_isExplicit << " digital "
        << n.m_isDigital << " in " << (n.m_schematic ? titleOf(n.m_schematic) : "-") << "\n";
  };
  auto parts = [&o, &titleOf](const PartRefMap& m) {
    for (const auto& [key, r] : m)
      o << "part " << key << " = " << r.m_refName << " spice " << r.m_spiceName << " type "
        << r.m_type << " nodes " << r.m_numNodes << " explicit " << r.m_isExplicit << " in "
        << (r.m_schematic ? titleOf(r.m_schematic) : "-") << "\n";
  };
  for (int i = 0; i < p.m_schematics.Count(); ++i) {
    CCktDoc* d = p.m_schematics.Get(i);
    o << "schematic " << titleOf(d) << "\n path " << d->GetPathName() << "\n open " << d->m_formOpen
      << "\n circuit " << CircuitOf(*d) << "\n";
    nets(" net", d->m_netRefs);
    nets(" digital", d->m_digitalNetRefs);
    parts(d->m_partRefs);
  }
  nets("net", p.m_netRefs);
  nets("digital", p.m_digitalNetRefs);
  parts(p.m_partRefs);

  for (int i = 0; i < p.m_graphDocs.Count(); ++i) {
    ProjectGraphDoc* g = p.m_graphDocs.Get(i);
    // Beside the project it came from, a graph's title is made unique in the workspace.
    o << "graph " << (savedTitles ? std::string() : std::string(g->GetTitle())) << "\n path "
      << g->GetPathName() << "\n type " << int{g->m_graphType} << "\n";
  }

  for (CElementInList* e : p.m_instruments) {
    auto* r = dynamic_cast<InstrumentRecord*>(e);
    if (!r) continue;
    auto* placed = dynamic_cast<ProjectInstrument*>(e);
    const CCktDoc* schematic = placed ? placed->m_doc : nullptr;
    o << "instrument " << static_cast<int>(r->m_kind) << "\n title " << r->m_title << "\n circuit "
      << (savedTitles && schematic ? titleOf(schematic) : std::string(r->CircuitTitle()))
      << "\n spice " << r->m_spiceName << "\n ref " << r->m_refName << "\n usePart " << r->m_usePart
      << " period " << Hex(r->m_samplePeriod) << " height " << r->m_height << " auto "
      << r->m_isAutoPeriod << "\n";
    if (const KindNames* k = NamesOf(r->m_kind)) {
      for (const auto& n : k->texts) o << " " << n << " = " << r->Text(n) << "\n";
      for (const auto* group : {&k->reals, &k->integers, &k->flags, &k->truths})
        for (const auto& n : *group) o << " " << n << " = " << Hex(r->Number(n)) << "\n";
      if (!k->modeSlot.empty()) o << " " << k->modeSlot << " = " << r->Number(k->modeSlot) << "\n";
    }
  }

  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(p.GetProjectSimIF());
  if (simIF) {
    for (CSimulation* a : UserAnalyses(*simIF)) {
      const auto& s = a->m_outputs;
      o << "analysis " << (a->GetDescriptor() ? a->GetDescriptor()->name : "?") << "\n modes "
        << s.enabled << s.enableSweep << s.enableMC << "\n flags " << s.addToExisting
        << s.addToExistingMC << s.addToExistingMC3D << s.addToExistingMCHist << s.addToExistingSweep
        << s.addToExistingSweep3D << s.DisplayGraph << s.DisplayGraphMC << s.DisplayGraphMC3D
        << s.DisplayGraphHistogram << s.DisplayGraphSweep << s.DisplayGraphSweep3D
        << s.DisplayPolarGraph << s.DisplaySmithGraph << s.DisplayTable << s.DisplayTableMC
        << s.DisplayTableSweep << int{s.KeepAllPlots} << int{s.KeepAllPlotsSweep}
        << s.KeepAllPlotsMC << s.KeepExisting << s.KeepExistingMC << s.KeepExistingMC3D
        << s.KeepExistingMCHist << s.KeepExistingSweep << s.KeepExistingSweep3D << s.ReplaceExisting
        << s.ReplaceExistingMC << s.ReplaceExistingMC3D << s.ReplaceExistingMCHist
        << s.ReplaceExistingSweep << s.ReplaceExistingSweep3D << s.LogX << s.ShowAmplitudePlots
        << s.ShowPhasePlots << s.ShowText << s.UniqueSignalColors << s.UpdatedPlots
        << s.hasComplexResults << s.isAllText << s.isMonotonic << s.isScalar
        << s.showInternalSignals << s.showTransposed << s.nestedResults << s.useCircuitVariables
        << "\n histogram " << Hex(s.histogramMax) << " " << Hex(s.histogramMin) << " "
        << s.histogramIntervals << " styles " << s.mcStyle3d << " " << s.sweepStyle3d << "\n";
      for (int k = 0; k < a->GetValueCount(); ++k) {
        const CValue* v = a->GetValue(k);
        if (!v) continue;
        o << " value " << k << " given " << v->m_given << " type " << v->m_type << " text "
          << v->m_text << " tol " << v->m_tolerance << "/" << v->m_distribution << "/" << v->m_group
          << " lot " << v->m_lotTolerance << "/" << v->m_lotDistribution << "/" << v->m_lotGroup
          << "\n";
      }
    }
    for (int k = 0; k < simIF->GetOptionCount(); ++k) {
      const CValue* v = simIF->GetOptionAt(k);
      if (v->m_given) o << "option " << k << " " << v->m_text << "\n";
    }
    const auto& e = simIF->EngineOutputs();
    o << "engine " << int{e.generateDeepData} << int{e.generateWideData} << int{e.generateCurrents}
      << "\n";
  }
  return o.str();
}

// A project with varied content from one seed.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  bool Chance(std::size_t percent) { return Pick(100) < percent; }
  std::size_t Pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }
  const std::string& Text() { return TextPool()[Pick(TextPool().size())]; }
  const std::string& NumberText() { return NumberTextPool()[Pick(NumberTextPool().size())]; }
  std::string AnyText() { return Chance(50) ? Text() : NumberText(); }
  double Real() { return RealPool()[Pick(RealPool().size())]; }
  std::int32_t Integer() {
    static const std::int32_t pool[] = {0, -1, 7, 2147483647, -2147483647 - 1, 100000};
    return pool[Pick(std::size(pool))];
  }
  // A name unique among those already given (case-insensitive keys), with a text from the
  // pool in it.
  std::string Name(std::string_view stem, int index) {
    std::string text = Text();
    if (text.size() > 40) text.resize(40);
    return std::string(stem) + std::to_string(index) + text;
  }

  std::mt19937& rng() { return rng_; }

 private:
  std::mt19937 rng_;
};

class ProjectRoundTripTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    zantrax::InstallProjectSimIF(&simApp, &engine);
    dir = platform::testing::TempDir() + "/";
    if (const char* old = std::getenv("XDG_STATE_HOME")) oldState = old;
    setenv("XDG_STATE_HOME", (dir + "state").c_str(), 1);
    // Each control holds the circuit it was given, from a file or from embedded pieces.
    onControl = [](ScriptedControl& c) {
      auto circuit = std::make_shared<std::string>();
      c.Answer(Id("AppendEdifText"), [circuit](const Args& a) {
        if (a.I2(1)) circuit->clear();
        *circuit += a.Text(0);
        return Variant();
      });
      c.Answer(Id("BuildFromTextFile"), [circuit](const Args& a) {
        platform::ReadWholeFile(a.Text(0), *circuit);
        return Variant();
      });
      c.Answer(Id("GetEdifText"), [circuit](const Args&) { return Variant(*circuit); });
    };
  }
  void TearDown() override {
    if (oldState)
      setenv("XDG_STATE_HOME", oldState->c_str(), 1);
    else
      unsetenv("XDG_STATE_HOME");
    ProjectWorld::TearDown();
  }

  CircuitProjectSimIF* SimIFOf(CCircuitProject& p) {
    return dynamic_cast<CircuitProjectSimIF*>(p.GetProjectSimIF());
  }

  // A new project as the application prepares it for a file, loaded from the text.
  CCircuitProject* Load(std::string_view text, const std::string& file, bool* read = nullptr) {
    auto* p = new CCircuitProject;
    p->SetPathName(dir + file);
    p->SetTitle(file);
    p->m_directory = dir;
    bool ok = LoadProjectText(text, p);
    if (read) *read = ok;
    if (!ok || !workspace->HasProject(p)) {
      DeleteElement(p);
      return nullptr;
    }
    return p;
  }

  // The generated project, registered in the workspace under the file name.
  CCircuitProject* Generate(unsigned seed, const std::string& file) {
    Generator g(seed);
    CCircuitProject* p = NewProject(file);
    p->SetPathName(dir + file);
    p->m_directory = dir;
    const bool netlist = g.Chance(15);
    for (int i = 0, n = static_cast<int>(g.Pick(3)); i < n; ++i) p->m_libraries.Add(g.Text());

    if (netlist) {
      p->m_netlistTitle = g.Text();
      p->m_netlistPath = g.Text();
      p->SetNetlistText(g.Text() + "\r\nR1 1 0 " + g.NumberText());
    } else {
      const int schematics = 1 + static_cast<int>(g.Pick(3));
      for (int i = 0; i < schematics; ++i) {
        CCktDoc* d = AddShownSchematic(*p, g.Name("S", i));
        d->m_savedTitle = d->GetTitle();
        d->m_formOpen = g.Chance(75);  // one without a window reopens without one
        const std::string circuit = "(cktDoc " + common::QuoteString(g.Text()) + ")";
        if (!app->embedSchematics) {
          std::string path = dir + file + "_schematic" + std::to_string(i) + ".scm";
          platform::AtomicWriteFile(path, circuit);
          d->SetPathName(path);
          d->Ctl()->BuildFromTextFile(path);
        } else {
          d->Ctl()->AppendEdifText(circuit, 1);
        }
        for (int k = 0, n = static_cast<int>(g.Pick(4)); k < n; ++k) {
          std::string name = g.Name("n", i * 10 + k);
          d->m_netRefs[platform::AsciiLower(name)] = {name, d, g.Chance(50), false};
        }
        for (int k = 0, n = static_cast<int>(g.Pick(3)); k < n; ++k) {
          std::string name = g.Name("d", i * 10 + k);
          d->m_digitalNetRefs[platform::AsciiLower(name)] = {name, d, g.Chance(50), true};
        }
        for (int k = 0, n = static_cast<int>(g.Pick(4)); k < n; ++k) {
          std::string name = g.Name("R", i * 10 + k);
          static const std::int16_t types[] = {4, 5, 7, 8, 65};
          d->m_partRefs[platform::AsciiLower(name)] = {
              name,
              g.Text(),
              types[g.Pick(std::size(types))],
              static_cast<std::int16_t>(g.Integer() & 0x7fff),
              d,
              g.Chance(50)};
        }
      }
      p->CheckDuplicatePartNames();
      p->CheckDuplicateNetNames();
      p->CheckDuplicateDigitalNetNames();
    }

    // Display options.
    p->m_ampFunction = static_cast<std::uint8_t>(g.Pick(6));
    p->m_voltFunction = static_cast<std::uint8_t>(g.Pick(6));
    p->m_powerFunction = static_cast<std::uint8_t>(g.Pick(4));
    for (bool* b :
         {&p->m_ampAC, &p->m_voltAC, &p->m_showCurrent, &p->m_showCurrentText, &p->m_showPower,
          &p->m_showPowerText, &p->m_showVoltage, &p->m_showVoltageText, &p->m_showDigital,
          &p->m_showDigitalText, &p->m_showMeterText, &p->m_showDigitalEveryChange})
      *b = g.Chance(50);
    for (bool* global :
         {&p->m_voltRangeMaxGlobal, &p->m_voltRangeMinGlobal, &p->m_currentRangeMaxGlobal,
          &p->m_currentRangeMinGlobal, &p->m_powerRangeMaxGlobal, &p->m_powerRangeMinGlobal}) {
      // Global, local or fixed; the local flag follows its global one in the fields.
      const std::size_t choice = g.Pick(3);
      global[0] = choice == 0;
      global[1] = choice == 1;
    }
    for (CString* s : {&p->m_ampMax, &p->m_ampMin, &p->m_voltMax, &p->m_voltMin}) *s = g.AnyText();

    // Analyses: every one a user sets up, with odd settings.
    CircuitProjectSimIF* simIF = SimIFOf(*p);
    for (CSimulation* a : UserAnalyses(*simIF)) {
      auto& s = a->m_outputs;
      for (bool* b : {&s.enabled,
                      &s.enableSweep,
                      &s.enableMC,
                      &s.addToExisting,
                      &s.DisplayGraph,
                      &s.DisplayGraphMC,
                      &s.DisplayGraphHistogram,
                      &s.DisplayPolarGraph,
                      &s.DisplayTable,
                      &s.KeepExistingSweep,
                      &s.ReplaceExistingMC3D,
                      &s.LogX,
                      &s.ShowAmplitudePlots,
                      &s.ShowPhasePlots,
                      &s.ShowText,
                      &s.UniqueSignalColors,
                      &s.isAllText,
                      &s.showTransposed,
                      &s.nestedResults,
                      &s.useCircuitVariables})
        *b = g.Chance(50);
      s.KeepAllPlots = static_cast<std::uint8_t>(g.Pick(2));
      static const double histogram[] = {
          0.0, -1.0, 1e-300, 1e300, 2.5e-12, 0.1234567891, -1234.56789, 4.9406564584124654e-324};
      s.histogramMax = histogram[g.Pick(std::size(histogram))];
      s.histogramMin = histogram[g.Pick(std::size(histogram))];
      s.histogramIntervals = static_cast<std::uint16_t>(g.Pick(3) == 0 ? 65535 : g.Pick(200));
      s.mcStyle3d = static_cast<std::int32_t>(g.Pick(4));
      s.sweepStyle3d = g.Chance(20) ? -1 : static_cast<std::int32_t>(g.Pick(4));
      const auto* descriptor = a->GetDescriptor();
      if (!descriptor) continue;
      for (const auto& def : descriptor->Defs()) {
        if (!(def.typeFlags & common::kAnalysisSet) || !g.Chance(60)) continue;
        const int type = def.typeFlags & common::kAnalysisTypeMask;
        std::string text;
        // A value left empty is not written and reopens empty, default or not (not the step
        // size, which the number of steps sets as it is read).
        if (!platform::IEquals(def.keyword, "stepsize") && g.Chance(15))
          text.clear();
        // A number of steps that reads as none is refused on reading, with a warning.
        else if (platform::IEquals(def.keyword, "numsteps"))
          text = std::to_string(1 + g.Pick(1000));
        else if (type == common::kAnalysisFlag)
          text = g.Chance(50) ? "true" : "false";
        else if (type == common::kAnalysisSteppingChoice)
          text = g.Chance(50) ? "dec" : "lin";
        else if (type == common::kAnalysisString || type == common::kAnalysisNode)
          // Left out: a text beginning with x leaves the value not given, so it reopens empty,
          // not with that text.
          do text = g.AnyText();
          while (text.empty() || text[0] == 'x' || text[0] == 'X');
        else
          text = g.NumberText();
        a->SetParamByKeyword(def.keyword, text);
      }
    }
    for (const auto* def : common::SettableOptions())
      if (g.Chance(15)) simIF->SetOption(def->keyword, g.NumberText());
    auto& engineOut = simIF->EngineOutputs();
    engineOut.generateDeepData = g.Chance(50);
    engineOut.generateWideData = g.Chance(50);
    engineOut.generateCurrents = g.Chance(50);

    // Instruments of every kind with a block, some bound to a schematic.
    for (const KindNames& k : Kinds()) {
      if (!g.Chance(70)) continue;
      ProjectInstrument* r = p->NewInstrument(k.kind);
      if (!r) r = p->AddInstrumentForPart(k.kind, "", nullptr);
      if (!r) {
        ADD_FAILURE() << "no instrument of kind " << static_cast<int>(k.kind);
        continue;
      }
      if (!p->m_schematics.IsEmpty() && g.Chance(70))
        r->m_doc = p->m_schematics.Get(
            static_cast<int>(g.Pick(static_cast<std::size_t>(p->m_schematics.Count()))));
      else
        r->m_cktTitle = g.Chance(50) ? "" : "Gone";
      r->m_title = g.Text();
      r->m_spiceName = g.Text();
      // Its unique name stays when the text is empty: an empty one is not written.
      if (const std::string& name = g.Text(); !name.empty()) r->m_refName = name;
      r->m_usePart = g.Chance(50);
      if (g.Chance(50)) r->m_samplePeriod = g.Real();
      r->m_height = g.Integer();
      r->m_isAutoPeriod = g.Chance(50);
      for (const auto& n : k.texts) {
        zantrax::CProp prop;
        prop.m_name = n;
        prop.m_value.m_text = g.AnyText();
        r->ApplyKindProperty(prop);
      }
      for (const auto& n : k.reals) r->SetNumber(n, g.Real());
      for (const auto& n : k.integers) r->SetNumber(n, g.Integer());
      for (const auto& n : k.flags) r->SetNumber(n, g.Chance(50));
      for (const auto& n : k.truths) r->SetNumber(n, g.Chance(50));
      if (!k.modeSlot.empty()) r->SetNumber(k.modeSlot, static_cast<double>(g.Pick(k.modes)));
      if (k.kind == InstrumentKind::Recorder) r->FinishRead();
    }

    // Graphs with chart files; one without a file is left out of the text.
    app->saveGraphsWithProject = true;
    for (int i = 0, n = static_cast<int>(g.Pick(3)); i < n; ++i) {
      auto* record = new zantrax::GraphDocRecord;
      record->m_title = g.Name("G", i);
      record->m_hasTitle = true;
      record->m_pathName = g.Chance(80) ? dir + "graph" + std::to_string(i) + ".tee" : "";
      record->m_settings.graphType = static_cast<std::uint8_t>(g.Pick(8));
      p->AddGraphDoc(zantrax::MakeGraphDocFromRecord(record));
    }
    return p;
  }

  // The snapshot with the graphs that have no chart file left out, as the text leaves them.
  std::string WrittenSnapshot(CCircuitProject& p, bool savedTitles = false) {
    std::vector<ProjectGraphDoc*> unsaved;
    for (ProjectGraphDoc* g : p.m_graphDocs)
      if (g->GetPathName().empty()) unsaved.push_back(g);
    for (ProjectGraphDoc* g : unsaved) p.m_graphDocs.Remove(g);
    std::string s = Snapshot(p, savedTitles);
    for (ProjectGraphDoc* g : unsaved) p.m_graphDocs.Add(g);
    return s;
  }

  zantrax::testing::FakeSimIfApp simApp;
  zantrax::testing::FakeEngine engine;
  std::string dir;
  std::optional<std::string> oldState;
};

constexpr unsigned kSeeds = 40;

// Write, read back, write: the same bytes, and the same project in every field.
TEST_F(ProjectRoundTripTest, GeneratedProjectsReadBackToTheSameTextAndFields) {
  for (bool embed : {true, false}) {
    app->embedSchematics = embed;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << (embed ? " embedded" : " by path"));
      const std::string file = "p" + std::to_string(seed) + (embed ? "e" : "f") + ".cpr";
      CCircuitProject* p = Generate(seed, file);
      if (HasFatalFailure()) return;
      const std::string first = p->WriteText();
      const std::string before = WrittenSnapshot(*p);
      DeleteElement(p);

      bool read = false;
      CCircuitProject* q = Load(first, file, &read);
      ASSERT_TRUE(read);
      ASSERT_NE(q, nullptr);
      const std::string second = q->WriteText();
      EXPECT_EQ(Difference(first, second), "");
      EXPECT_EQ(LineDifference(before, Snapshot(*q)), "");
      DeleteElement(q);
      if (HasFailure()) return;  // one seed's differences are enough to read
    }
  }
}

// Save writes a real file atomically; the file opens to the same project, and the recovery
// copy from the auto-save pass opens to the same project with its circuits as drawn.
TEST_F(ProjectRoundTripTest, SavedAndAutoSavedFilesOpenToTheSameProject) {
  for (bool embed : {true, false}) {
    app->embedSchematics = embed;
    for (unsigned seed = 100; seed < 100 + kSeeds / 2; ++seed) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << (embed ? " embedded" : " by path"));
      const std::string file = "s" + std::to_string(seed) + (embed ? "e" : "f") + ".cpr";
      CCircuitProject* p = Generate(seed, file);
      if (HasFatalFailure()) return;
      // Never saved, it auto-saves into the user's own state folder, and that copy opens to
      // the same project.
      if (p->HasSchematics()) {
        const std::string path = p->GetPathName();
        p->SetPathName("");
        p->m_changed = true;
        p->AutoSave();
        const std::string copy = p->m_autoSavePath;
        EXPECT_EQ(copy, dir + "state/zantrax/autosave/~" + file + ".cp~");
        std::string recovered;
        ASSERT_TRUE(platform::ReadWholeFile(copy, recovered));
        const std::string now = WrittenSnapshot(*p, true);
        app->embedSchematics = true;  // the copy's circuits are embedded whatever the setting
        CCircuitProject* r = Load(recovered, "~" + file + ".cp~");
        app->embedSchematics = embed;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(LineDifference(now, Snapshot(*r, true)), "");
        DeleteElement(r);
        fs::remove(copy);
        p->m_autoSavePath.clear();
        p->SetPathName(path);
      }
      // A file already there is replaced whole.
      ASSERT_TRUE(platform::AtomicWriteFile(dir + file, std::string(100000, 'o')));
      p->m_modified = true;
      p->Save(false);
      ASSERT_TRUE(Messages().messages.empty()) << Messages().Last().text;
      EXPECT_FALSE(p->m_modified);
      std::string saved;
      ASSERT_TRUE(platform::ReadWholeFile(dir + file, saved));
      EXPECT_EQ(Difference(saved, std::string(p->WriteText())), "");
      for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().rfind(file + ".", 0), std::string::npos)
            << "left behind: " << entry.path();

      const bool schematics = p->HasSchematics();
      p->m_changed = true;
      p->AutoSave();
      const std::string side = dir + file.substr(0, file.size() - 4) + ".cp~";
      std::string recovery;
      if (schematics) {
        EXPECT_EQ(p->m_autoSavePath, side);
        ASSERT_TRUE(platform::ReadWholeFile(side, recovery));
      } else {
        EXPECT_FALSE(fs::exists(side));
      }
      EXPECT_EQ(p->GetPathName(), dir + file);
      const std::string before = WrittenSnapshot(*p);
      const std::string title = p->GetTitle();
      DeleteElement(p);

      CCircuitProject* q = Load(saved, file);
      ASSERT_NE(q, nullptr);
      EXPECT_EQ(LineDifference(before, Snapshot(*q)), "");
      EXPECT_EQ(Difference(saved, std::string(q->WriteText())), "");
      DeleteElement(q);

      if (schematics) {
        CCircuitProject* r = Load(recovery, file.substr(0, file.size() - 4) + ".cp~");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(LineDifference(before, Snapshot(*r)), "");
        EXPECT_EQ(Difference(recovery, std::string(r->WriteText(true))), "");
        DeleteElement(r);
      }
      fs::remove(side);
      if (HasFailure()) return;
    }
  }
}

// The transient analysis of a project with one schematic, as the user set it up.
CSimulation* Transient(CCircuitProject& p) {
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(p.GetProjectSimIF());
  return simIF ? simIF->FindSimulationByKeyword("TRAN") : nullptr;
}

// What the user left empty or switched off stays so through save, open and save: the same
// bytes each time, and the reopened analysis shows the empty value and the flags off.
TEST_F(ProjectRoundTripTest, EmptyParametersAndFlagsSwitchedOffReopenAsTheUserLeftThem) {
  app->embedSchematics = true;
  struct Case {
    const char* what;
    std::function<void(CSimulation&)> set;
    std::function<void(CSimulation&)> check;
  };
  const Case cases[] = {
      {"an empty step ceiling (default 1u)",
       [](CSimulation& a) { a.SetParamByKeyword("tmax", ""); },
       [](CSimulation& a) {
         const CValue* v = a.GetParamByName("tmax");
         ASSERT_NE(v, nullptr);
         EXPECT_FALSE(v->m_given);
         EXPECT_EQ(v->m_text, "");
         EXPECT_DOUBLE_EQ(a.GetParamByName("tstop")->GetDouble(), 1e-3);  // the others stay
       }},
      {"an empty use-initial-conditions flag (default on)",
       [](CSimulation& a) { a.GetParamByName("uic")->SetText(""); },
       [](CSimulation& a) {
         EXPECT_FALSE(a.GetParamByName("uic")->m_given);
         EXPECT_FALSE(a.GetFlagParam(5));
       }},
      {"use initial conditions switched off",
       [](CSimulation& a) { a.SetParamByKeyword("uic", "false"); },
       [](CSimulation& a) {
         EXPECT_TRUE(a.GetParamByName("uic")->m_given);
         EXPECT_FALSE(a.GetFlagParam(5));
       }},
      {"the graph, unique colours and the text output switched off (all on by default)",
       [](CSimulation& a) {
         a.m_outputs.DisplayGraph = false;
         a.m_outputs.UniqueSignalColors = false;
         a.m_outputs.ShowText = false;
         a.m_outputs.KeepAllPlots = 0;
       },
       [](CSimulation& a) {
         EXPECT_FALSE(a.m_outputs.DisplayGraph);
         EXPECT_FALSE(a.m_outputs.UniqueSignalColors);
         EXPECT_FALSE(a.m_outputs.ShowText);
         EXPECT_EQ(a.m_outputs.KeepAllPlots, 0);
         EXPECT_TRUE(a.m_outputs.useCircuitVariables);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCircuitProject* p = NewProject("u.cpr");
    p->SetPathName(dir + "u.cpr");
    p->m_directory = dir;
    AddShownSchematic(*p, "A")->Ctl()->AppendEdifText("(cktDoc \"A\")", 1);
    CSimulation* tran = Transient(*p);
    ASSERT_NE(tran, nullptr);
    tran->m_outputs.enabled = true;
    c.set(*tran);
    ASSERT_TRUE(platform::AtomicWriteFile(dir + "u.cpr", ""));  // Save asks for a new file's name
    p->m_modified = true;
    p->Save(false);
    std::string saved;
    ASSERT_TRUE(platform::ReadWholeFile(dir + "u.cpr", saved));
    const std::string before = WrittenSnapshot(*p);
    DeleteElement(p);

    CCircuitProject* q = Load(saved, "u.cpr");
    ASSERT_NE(q, nullptr);
    ASSERT_NE(Transient(*q), nullptr);
    c.check(*Transient(*q));
    EXPECT_EQ(LineDifference(before, Snapshot(*q)), "");
    q->m_modified = true;
    q->Save(false);
    std::string again;
    ASSERT_TRUE(platform::ReadWholeFile(dir + "u.cpr", again));
    EXPECT_EQ(Difference(saved, again), "");
    DeleteElement(q);
  }
}

// A net renamed after the project's net map was made ("N1" to "Supply In"): once the map
// follows the schematic (as the results' look-up makes it), save, open and save give the same
// bytes, and the reopened project knows the net by its new name only.
TEST_F(ProjectRoundTripTest, ARenamedNetReopensUnderItsNewName) {
  app->embedSchematics = true;
  CCircuitProject* p = NewProject("n.cpr");
  p->SetPathName(dir + "n.cpr");
  p->m_directory = dir;
  CCktDoc* doc = AddShownSchematic(*p, "A");
  doc->Ctl()->AppendEdifText("(cktDoc \"A\")", 1);
  ScriptCircuit(ControlOf(*doc), {"N1", "OUT"});
  doc->RefreshNodeList(true);
  EXPECT_EQ(p->CheckDuplicateNetNames(), "");
  ScriptCircuit(ControlOf(*doc), {"Supply In", "OUT"});  // the user's rename
  ASSERT_TRUE(p->RefreshNets());
  ASSERT_TRUE(platform::AtomicWriteFile(dir + "n.cpr", ""));
  p->m_modified = true;
  p->Save(false);
  std::string saved;
  ASSERT_TRUE(platform::ReadWholeFile(dir + "n.cpr", saved));
  EXPECT_NE(saved.find("\"Supply In\""), std::string::npos);
  EXPECT_EQ(saved.find("\"N1\""), std::string::npos);
  const std::string before = WrittenSnapshot(*p);
  DeleteElement(p);

  CCircuitProject* q = Load(saved, "n.cpr");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(LineDifference(before, Snapshot(*q)), "");
  EXPECT_TRUE(q->FindNetName("supply in"));
  EXPECT_TRUE(q->FindNetName("supply_in"));
  EXPECT_FALSE(q->FindNetName("n1"));
  q->m_modified = true;
  q->Save(false);
  std::string again;
  ASSERT_TRUE(platform::ReadWholeFile(dir + "n.cpr", again));
  EXPECT_EQ(Difference(saved, again), "");
  DeleteElement(q);
}

// A block written before the histogram settings were written keeps what it does not name:
// flags and parameters stay as the analysis starts, and the flags it names are set.
TEST_F(ProjectRoundTripTest, AnOlderAnalysisBlockKeepsTheDefaultsItDoesNotName) {
  CCircuitProject* p = NewProject("old.cpr");
  p->SetPathName(dir + "old.cpr");
  p->m_directory = dir;
  AddShownSchematic(*p, "A")->Ctl()->AppendEdifText("(cktDoc \"A\")", 1);
  std::string text = p->WriteText();
  DeleteElement(p);
  const std::size_t at = text.find("(simulation (prop title \"TRAN\")");
  ASSERT_NE(at, std::string::npos);
  const std::size_t end = text.find("\r\n", at);
  text.replace(at, end - at, "(simulation (prop title \"TRAN\")(prop enabled true)(prop LogX 1))");
  CCircuitProject* q = Load(text, "old.cpr");
  ASSERT_NE(q, nullptr);
  CSimulation* tran = Transient(*q);
  ASSERT_NE(tran, nullptr);
  EXPECT_TRUE(tran->m_outputs.enabled);
  EXPECT_TRUE(tran->m_outputs.LogX);
  EXPECT_TRUE(tran->m_outputs.DisplayGraph);
  EXPECT_TRUE(tran->GetFlagParam(5));
  EXPECT_EQ(tran->GetParamByName("tmax")->m_text, "1u");
  DeleteElement(q);
}

// A generated text cut short or spoiled opens nothing, says why once, and the project already
// open keeps every field.
TEST_F(ProjectRoundTripTest, ASpoiledTextIsRefusedWithAMessageAndTheOpenProjectStaysAsItWas) {
  app->embedSchematics = true;
  for (unsigned seed = 200; seed < 200 + kSeeds / 4; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const std::string file = "o" + std::to_string(seed) + ".cpr";
    CCircuitProject* open = Generate(seed, file);
    if (HasFatalFailure()) return;
    const std::string text = open->WriteText();
    const std::string before = Snapshot(*open);
    const int projects = workspace->GetProjectCount();
    const std::size_t sheets = app->tabbed->sheets.size();
    Generator g(seed);
    std::vector<std::string> spoiled;
    for (int i = 0; i < 12; ++i) spoiled.push_back(text.substr(0, 1 + g.Pick(text.size() - 1)));
    spoiled.push_back(text.substr(0, text.size() - 1));
    // An unmatched opening parenthesis in a block, and a stray word in a block.
    std::string opened = text;
    opened.insert(opened.find("(SimIF ") + 7, "(prop ");
    spoiled.push_back(opened);
    // A parenthesis too many, which would close the project before its simulation settings.
    std::string closed = text;
    closed.insert(closed.find("(SimIF "), ")");
    spoiled.push_back(closed);
    spoiled.push_back(text + "(schematic )");
    for (const std::string& bad : spoiled) {
      SCOPED_TRACE(::testing::Message() << "length " << bad.size());
      Messages().messages.clear();
      bool read = true;
      CCircuitProject* q = nullptr;
      {
        platform::testing::ExpectAssertions checks;
        q = Load(bad, "other.cpr", &read);
        EXPECT_EQ(checks.count(), 0);
      }
      EXPECT_FALSE(read);
      EXPECT_EQ(q, nullptr);
      ASSERT_EQ(Messages().messages.size(), 1u);
      EXPECT_FALSE(Messages().Last().text.empty());
      EXPECT_EQ(workspace->GetProjectCount(), projects);
      EXPECT_EQ(app->tabbed->sheets.size(), sheets);
      EXPECT_EQ(LineDifference(before, Snapshot(*open)), "");
      EXPECT_EQ(Difference(text, std::string(open->WriteText())), "");
    }
    DeleteElement(open);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace zxtest
