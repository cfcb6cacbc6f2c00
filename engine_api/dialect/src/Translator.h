// The translator's working state (one object per deck).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "xspice/dialect/Dialect.h"

namespace xspice::dialect {

std::string FormatValue(double v);
// A value with every digit a double holds (17 significant digits).
std::string FormatExact(double v);

// Instance paths of each subcircuit definition (lower-case name; "" for the top level, whose one
// path is ""), dotted as ngspice writes them ("x1.x2"), from deck lines (title first).
using InstancePaths = std::map<std::string, std::vector<std::string>>;
// Calls the hierarchy cannot expand: those closing a cycle (a definition calling itself,
// directly or through others), or every call when the flattened circuit would hold more than
// kMaxInstances devices. lines holds their line indexes, messages the error texts.
struct HierarchyProblems {
  std::set<size_t> lines;
  std::vector<std::string> messages;
};
constexpr size_t kMaxInstances = 1000000;
InstancePaths ScanHierarchy(const std::vector<std::string>& lines,
                            std::vector<std::pair<std::string, std::string>>* devices = nullptr,
                            HierarchyProblems* problems = nullptr);
// ngspice's names inside instances: device "r.x1.x2.r3", model "x1.x2:dm" (path "x1.x2").
std::string HierDevice(const std::string& path, const std::string& dev);
std::string HierModel(const std::string& path, const std::string& model);

// Element names are local to their subcircuit definition: the key of an element is its lower-case
// name, inside a definition prefixed with the definition's name and a tab (no deck word has one).
inline std::string ElementKey(const std::string& scope, const std::string& name) {
  return scope.empty() ? name : scope + "\t" + name;
}
inline std::string NameOf(const std::string& key) {
  const size_t t = key.find('\t');
  return t == std::string::npos ? key : key.substr(t + 1);
}
inline std::string ScopeOf(const std::string& key) {
  const size_t t = key.find('\t');
  return t == std::string::npos ? std::string() : key.substr(0, t);
}
bool HasNonFinite(std::string_view text);

struct ModelInfo {
  std::string name, type,
      params;  // params: assignments joined around "=", tolerance clauses still in
  int level = 0;
  size_t line = 0;
  std::string scope;  // the subcircuit definition holding the card (lower case), "" at the top
  std::vector<std::string> instances;  // element keys (ElementKey) of the devices using the model
  std::vector<ToleranceClause> clauses;
  std::map<std::string, std::string>
      clones;  // instance key -> private model name (per-device tolerances)
  bool refused =
      false;  // a value names an undefined parameter: the card and its devices are left out
};

struct TableInfo {
  size_t line = 0;
  int order = 1, ncol = 2;
  std::vector<std::pair<double, double>> points;
};

struct LogicalLine {
  std::string text;
  size_t first = 0;   // index of its first physical line
  std::string scope;  // the subcircuit definition it lies in (lower case), "" at the top
};

// An element line as its handler reads it.
struct SplitLine {
  std::string text;            // the logical line
  std::vector<std::string> w;  // its words (a handler may rewrite them)
  std::string name, lname;     // the element's name as written and in lower case
  size_t nodes = 0;  // node words after the name, for the handlers that take a fixed number
  size_t line = 0;   // its logical line
};

// A control line as its handler reads it.
struct ControlLine {
  std::vector<std::string> w;  // its words in lower case, numbers normalised (ControlWords)
  std::string orig;            // the line as written, for messages
};

// One level of a DC sweep: the device property varied (no device: the temperature) and its values.
struct SweepLevel {
  std::string device, property;
  std::vector<double> values;
  std::string native;   // ngspice's own sweep name, empty when emulated
  std::string text[3];  // start, stop and step as written
};

// The draws of one Monte Carlo run: one per group (and per model parameter for lots).
class RunDraws {
 public:
  explicit RunDraws(RandomSource& rng) : rng_(rng) {}
  // The deviation a tolerance gives a nominal value (0 when none is given); the draw of a
  // non-empty key is shared by every tolerance of that key.
  double Offset(const Tolerance& t, double nominal, const std::string& key);

 private:
  RandomSource& rng_;
  std::map<std::string, double> draws_;
};

class Translator {
 public:
  Translator(const std::vector<std::string>& lines, const Options& o)
      : input_(lines), options_(o) {}
  Translation Execute();

 private:
  // ---- Passes over the deck (Dialect.cpp) ----
  void JoinLogicalLines();
  void EncodeNonAscii();
  void Collect();
  void CollectModel(size_t i, const std::string& name);
  void CollectTable(size_t i, const std::string& name);
  void CollectParams(const std::string& text);
  void CollectOptions(const std::string& text);
  void CollectInstances();
  void PlanClones();
  void FinishHierarchy();
  void SaveDeviceQuantities();

  // ---- Model cards, options and values (Dialect.cpp) ----
  void TranslateModel(size_t i);
  std::vector<std::string> CodeModelParams(const ModelInfo& m, const std::string& type);
  std::vector<std::string> PrimitiveParams(ModelInfo& m, const std::string& type);
  void TranslateOptions(size_t i);
  bool CheckBraces(const std::string& line);
  std::string NormalizeTail(std::string_view tail, const std::string& where);

  // ---- Names of translated devices and vectors; files the deck names (Dialect.cpp) ----
  void NameVector(const std::string& ng, const std::string& deck);
  void NameDevice(const std::string& deck, const std::string& ng);
  void MadeUp(const std::string& ng, const std::string& program);
  void AddFuse(const Fuse& f);
  void HideDevice(const std::string& ng);
  void DeviceQuantities(const std::string& ng, const std::string& deck);
  bool ReadDeckFile(const std::string& path, std::string* text);
  std::string AddFile(const std::string& name, std::string text);
  std::string StimulusFile(const std::string& model, std::string value);

  // ---- Element lines: one handler per family, chosen by the element's letter (Elements.cpp) ----
  void TranslateElement(size_t i);
  void ElementPassive(SplitLine& e);
  void ElementFuse(const SplitLine& e, const std::string& a, const std::string& b,
                   const std::string& tail);
  void ElementNonLinear(const SplitLine& e, const std::string& a, const std::string& b,
                        const std::string& tail);
  void ElementFet(SplitLine& e);
  void ElementMosfet(SplitLine& e);
  void ElementBipolar(SplitLine& e);
  void ElementLosslessLine(SplitLine& e);
  void ElementTwoPort(SplitLine& e);
  void ElementCodeModel(SplitLine& e);
  void ElementSubcircuitCall(SplitLine& e);
  void ElementBSource(SplitLine& e);
  void ElementByNodes(SplitLine& e);
  std::vector<std::string> Head(const SplitLine& e, size_t n);
  static std::string TailAfter(const SplitLine& e, size_t n);
  void Finish(const SplitLine& e, const std::vector<std::string>& head, const std::string& tail);
  std::string Node(const std::string& n);
  std::string PwlOf(const TableInfo& t, const std::string& arg);
  bool TablesAsPwl(std::string* expr, const std::string& device);
  std::string NonLinearExpr(std::string expr, const std::string& device, const std::string& current,
                            const std::string& voltage, bool* ok);
  void DigitalSource(const std::vector<std::string>& w, const ModelInfo& m);
  void DigitalClock(const std::string& inst, const std::string& out, double period, double width);
  void DigitalStatic(const std::string& inst, const std::vector<std::string>& outs,
                     const std::vector<double>& nums);

  // ---- Control lines: one handler per analysis keyword (Controls.cpp) ----
  struct ControlHandler {
    std::string_view keyword;  // lower case
    void (Translator::*translate)(ControlLine&);
  };
  static const ControlHandler* FindControl(std::string_view kw);  // nullptr: not an analysis
  void TranslateControl(size_t i);
  void ControlAsWritten(ControlLine& c);
  void ControlAc(ControlLine& c);
  bool AcRangeRefused(const std::vector<std::string>& w, size_t from, const std::string& what);
  void ControlTran(ControlLine& c);
  void ControlOutputs(ControlLine& c);
  void ControlPoleZero(ControlLine& c);
  void ControlListing(ControlLine& c);
  void ControlFourier(ControlLine& c);
  void ControlLinearize(ControlLine& c);
  void ControlDc(ControlLine& c);
  void ControlStepped(ControlLine& c);
  void ControlMonteCarlo(ControlLine& c);
  void ControlLargeAc(ControlLine& c);
  void FinishControls();
  void ScenarioLine(size_t i);
  void PlanScenarios();
  std::string ScenarioSetter(const std::string& name, double v);
  bool SweepLevels(const ControlLine& c, std::vector<SweepLevel>* levels);
  bool MonteCarloAnalysis(const ControlLine& c, Run* r, std::vector<Step>* inner);
  ControlLine SplitControl(const std::string& line);
  std::vector<std::string> ControlWords(const std::string& line);
  void PlainRun(const std::string& cmd, int kind = -1);
  static bool NumberAt(const ControlLine& c, size_t k, double* v);
  void ResetAfter(Run& r);
  std::string OutputVariable(const std::string& w);
  std::string GndInVoltages(const std::string& text) const;
  std::string SubcktPorts(const std::string& line);
  // The command that sets a device property (or the temperature) to v; empty with an error when
  // the device is unknown. property may be empty (the device's principal value).
  std::string Setter(const std::string& device, const std::string& property, double v);
  // The same with the value as text (a number as FormatValue or FormatExact writes it).
  std::string Setter(const std::string& device, const std::string& property,
                     const std::string& val);
  bool SplitSweepName(const std::string& word, std::string* device, std::string* property);
  std::vector<double> Range(double start, double stop, double step, const std::string& what);
  std::string TranCommand(const std::vector<std::string>& w, size_t from, const std::string& what);
  std::vector<std::string> MonteCarloSetup(RandomSource& rng);
  double InstanceValue(const std::string& inst);
  std::set<std::string> OwnTolerances();
  std::vector<std::string> PassiveTargets(const std::string& key, const ModelInfo& m,
                                          const std::set<std::string>& own);
  const std::vector<std::string>& PathsOf(const std::string& scope);

  void Emit(const std::string& l) { result_.lines.push_back(l); }
  void Error(const std::string& e) { result_.errors.push_back(e); }
  void Note(const std::string& n) { result_.notes.push_back(n); }

  const std::vector<std::string>& input_;
  Options options_;
  Translation result_;
  std::vector<LogicalLine> logical_;
  std::map<std::string, ModelInfo> models_;  // lower-case name
  std::map<std::string, TableInfo> tables_;  // lower-case name
  std::map<size_t, ModelInfo>
      laterModels_;                         // logical line -> a card whose name an earlier card has
  std::map<std::string, size_t> elements_;  // element key (ElementKey) -> logical line
  std::map<std::string, std::string> instanceModel_;
  InstancePaths instancePaths_;
  std::set<size_t> refusedCalls_;  // logical lines of subcircuit calls the hierarchy refused
  std::set<std::string> params_;
  std::optional<double> nominalTemp_;
  std::map<std::string, std::string>
      converterOptions_;  // qv_ options of the deck (lower-case keys)
  std::string nonFiniteSeen_;
  bool tempAltered_ = false;
  bool gndNet_ = false;  // an element line names a net gnd
  bool staticAdcEmitted_ = false;
  std::string lastTran_;
  // Where the runs that work on the deck's transient go: right after it, since they read the
  // plot that is current and any later analysis makes its own plot current.
  size_t afterLastTran_ = 0;
  std::vector<Run> deferred_;  // Fourier and linearize runs: after the transient
  // The deck's scenario lines: the count of .SCENARIOS (-1: none) and each .SCENARIO line by
  // its run number, with the line as written for messages.
  struct ScenarioLines {
    int count = -1;
    std::map<int, std::pair<std::vector<std::pair<std::string, double>>, std::string>> runs;
    bool refused = false;
  };
  ScenarioLines scenarios_;
  std::string scope_;  // the subcircuit definition being translated (lower case), "" at the top
  struct ScopedNames {
    std::map<std::string, std::string> vectors, devices;
    std::vector<Fuse> fuses;
  };
  std::map<std::string, ScopedNames> scoped_;  // names recorded inside each definition
  // The flattened names of the devices of definitions made inside another definition.
  std::set<std::string> nestedDevices_;
};

}  // namespace xspice::dialect
