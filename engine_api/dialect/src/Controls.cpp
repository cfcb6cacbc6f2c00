// Control lines: the analyses ngspice runs as they are, with their dialect forms rewritten, and the
// plans of the analyses it lacks (Monte Carlo, stepped runs, property sweeps, Fourier, ...).
#include <algorithm>
#include <cmath>
#include <set>

#include "Text.h"
#include "Translator.h"
#include "xspice/xspice.h"

namespace xspice::dialect {

using namespace text;

namespace {

bool IsSafeWord(std::string_view s) {
  if (s.empty() || s.size() > 256) return false;
  for (char c : s) {
    if (std::isalnum(static_cast<unsigned char>(c))) continue;
    switch (c) {
      case '.':
      case '+':
      case '-':
      case '_':
      case ':':
      case '#':
      case '/':
      case '!':
      case '%':
        continue;
      default:
        return false;
    }
  }
  return true;
}

bool IsPassiveType(const std::string& t) {
  return t == "r" || t == "res" || t == "c" || t == "cap" || t == "l" || t == "ind";
}

// The multiplier parameter of a passive's tolerance model, and the instance quantity it scales.
const char* PassiveQuantity(char letter) {
  switch (letter) {
    case 'r':
      return "resistance";
    case 'c':
      return "capacitance";
    case 'l':
      return "inductance";
    default:
      return nullptr;
  }
}

bool IsMultiplierParam(const std::string& type, const std::string& p) {
  if (type == "r" || type == "res") return p == "res" || p == "r";
  if (type == "c" || type == "cap") return p == "cap" || p == "c";
  if (type == "l" || type == "ind") return p == "ind" || p == "l";
  return false;
}

const std::set<std::string>& InstanceParams() {
  static const std::set<std::string> s = {"area", "areab", "areac", "temp",  "dtemp",  "l",   "w",
                                          "ad",   "as",    "pd",    "ps",    "nrd",    "nrs", "m",
                                          "off",  "ic",    "dc",    "acmag", "acphase"};
  return s;
}

}  // namespace

std::vector<std::string> Translator::ControlWords(const std::string& line) {
  std::vector<std::string> raw = Words(DecimalCommasOutsideParentheses(line));
  // Parenthesised outputs written with blanks ("V(out, ref)") are one word.
  std::vector<std::string> w;
  for (size_t i = 0; i < raw.size(); ++i) {
    std::string x = raw[i];
    int d = 0;
    for (char c : x) d += c == '(' ? 1 : c == ')' ? -1 : 0;
    while (d > 0 && i + 1 < raw.size()) {
      x += raw[++i];
      for (char c : raw[i]) d += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    if (x.find('(') == std::string::npos) x = NormalizeNumber(x, false);
    w.push_back(AsciiLower(x));
  }
  return w;
}

// "-v(out)" -> "v(0,out)", "-v(a,b)" -> "v(b,a)"; a net named gnd by its deck name; other forms
// unchanged.
std::string Translator::OutputVariable(const std::string& w) {
  std::string x = GndInVoltages(w);
  if (x.size() > 3 && x[0] == '-' && x[1] == 'v' && x[2] == '(' && x.back() == ')') {
    const std::string inner = x.substr(3, x.size() - 4);
    const size_t c = inner.find(',');
    if (c == std::string::npos) return "v(0," + inner + ")";
    return "v(" + inner.substr(c + 1) + "," + inner.substr(0, c) + ")";
  }
  return x;
}

// The net gnd of the deck is zx_gnd for ngspice (for which gnd is the ground node): node names
// inside v(...) of control lines follow.
std::string Translator::GndInVoltages(const std::string& text) const {
  if (!gndNet_) return text;
  std::string out;
  const std::string low = AsciiLower(text);
  size_t k = 0;
  while (k < text.size()) {
    const bool voltage = low.compare(k, 2, "v(") == 0 && (k == 0 || !IsIdentChar(text[k - 1]));
    if (!voltage) {
      out.push_back(text[k++]);
      continue;
    }
    const size_t close = text.find(')', k);
    if (close == std::string::npos) {
      out += text.substr(k);
      break;
    }
    out += text.substr(k, 2);
    std::string args = text.substr(k + 2, close - k - 2);
    std::string rebuilt;
    size_t start = 0;
    for (;;) {
      const size_t comma = args.find(',', start);
      const std::string part =
          args.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      rebuilt += IEquals(Trim(part), "gnd") ? std::string("zx_gnd") : part;
      if (comma == std::string::npos) break;
      rebuilt += ",";
      start = comma + 1;
    }
    out += rebuilt + ")";
    k = close + 1;
  }
  return out;
}

bool Translator::SplitSweepName(const std::string& word, std::string* device,
                                std::string* property) {
  const std::string l = AsciiLower(word);
  if (l == "temperature" || l == "temp") {
    device->clear();
    *property = "temp";
    return true;
  }
  const size_t dot = l.find('.');
  *device = l.substr(0, dot);
  *property = dot == std::string::npos ? std::string() : l.substr(dot + 1);
  return IsSafeWord(*device) && (property->empty() || IsSafeWord(*property));
}

std::string Translator::Setter(const std::string& device, const std::string& property, double v) {
  return Setter(device, property, FormatValue(v));
}

std::string Translator::Setter(const std::string& device, const std::string& property,
                               const std::string& val) {
  if (device.empty()) {
    tempAltered_ = true;
    return "option temp = " + val;
  }
  // A device inside subcircuit instances in the program's forms ("x1:r2", "r:x1:2"): its local
  // name and the instance path.
  std::string local = device, path, scope;
  if (device.find(':') != std::string::npos) {
    const std::string hier = ResolveDeviceName(device, {}, {});
    const size_t first = hier.find('.'), last = hier.rfind('.');
    if (first != std::string::npos && last > first) {
      path = hier.substr(first + 1, last - first - 1);
      local = hier.substr(last + 1);
    }
    // The definition the instance path stands for.
    for (const auto& [def, paths] : instancePaths_)
      if (!def.empty() && std::find(paths.begin(), paths.end(), path) != paths.end()) scope = def;
  }
  const std::string key = ElementKey(scope, local);
  if (!elements_.count(key) || (!path.empty() && scope.empty())) {
    Error("ERROR: the device " + device + " named by an analysis is not in the circuit");
    return {};
  }
  std::string ng = MapDeviceName(result_, local);
  if (!path.empty()) {
    const auto& replaced = scoped_[scope].devices;
    const auto r = replaced.find(local);
    ng = HierDevice(path, r != replaced.end() ? r->second : local);
  }
  const char letter = local[0];
  const std::string& p = property;
  if (const char* q = PassiveQuantity(letter);
      q && (p.empty() || p == q || p == "value" || p == std::string(1, letter)))
    return "alter " + ng + " " + q + " = " + val;
  if ((letter == 'v' || letter == 'i') && (p.empty() || p == "dc" || p == "value"))
    return "alter " + ng + " dc = " + val;
  if (p.empty()) {
    Error("ERROR: the analysis names the device " + device + " without a property to vary");
    return {};
  }
  auto im = instanceModel_.find(key);
  if (im != instanceModel_.end() && !InstanceParams().count(p) && !PassiveQuantity(letter)) {
    const ModelInfo& m = models_[im->second];
    auto clone = m.clones.find(key);
    const std::string model =
        clone != m.clones.end() ? AsciiLower(clone->second) : AsciiLower(m.name);
    return "altermod " + (m.scope.empty() ? model : HierModel(path, model)) + " " + p + " = " + val;
  }
  return "alter " + ng + " " + p + " = " + val;
}

std::vector<double> Translator::Range(double start, double stop, double step,
                                      const std::string& what) {
  std::vector<double> r;
  if (step == 0 || !((stop - start) / step >= -1e-9) || !std::isfinite(start) ||
      !std::isfinite(stop) || !std::isfinite(step)) {
    Error("ERROR: " + what + ": the range " + FormatValue(start) + " to " + FormatValue(stop) +
          " by " + FormatValue(step) + " gives no values; the analysis was left out");
    return r;
  }
  const double n = std::floor((stop - start) / step + 1e-6) + 1;
  if (n > 100000) {
    Error("ERROR: " + what + ": the range has more than 100000 values; the analysis was left out");
    return r;
  }
  for (int k = 0; k < static_cast<int>(n); ++k) r.push_back(start + k * step);
  return r;
}

std::string Translator::TranCommand(const std::vector<std::string>& w, size_t from,
                                    const std::string& what) {
  std::vector<std::string> args;
  bool uic = false;
  for (size_t k = from; k < w.size(); ++k) {
    if (w[k] == "uic")
      uic = true;
    else
      args.push_back(w[k]);
  }
  if (args.size() < 2) {
    Error("ERROR: " + what +
          ": a transient needs its step and stop time; the analysis was left out");
    return {};
  }
  double tstop = 0;
  if (ReadNumber(args[1], &tstop) && tstop <= 0)
    args[1] = "1e30";  // open-ended: the program stops it
  double tstart = 0;
  if (args.size() > 2 && ReadNumber(args[2], &tstart) && tstart < 0) args[2] = "0";
  return "tran " + Join(args) + (uic ? " uic" : "");
}

// ---- Monte Carlo ----
void Translator::PlanClones() {
  // Model values in braces must name defined parameters (ngspice cannot recover otherwise).
  // Nor may they be inf or nan (printed for degenerate generator parameters).
  auto check = [&](ModelInfo& m) {
    const std::string& text = logical_[m.line].text;
    if (text.find('{') != std::string::npos && !CheckBraces(text)) m.refused = true;
    if (m.refused) return;
    for (const std::string& a : Words(m.params)) {
      const size_t eq = a.find('=');
      if (HasNonFinite(eq == std::string::npos ? a : a.substr(eq + 1))) {
        Error("ERROR: the model " + m.name +
              ": a value is not a finite number (inf or nan); the model and "
              "its devices were left out");
        m.refused = true;
        return;
      }
    }
  };
  for (auto& [key, m] : models_) check(m);
  for (auto& [line, m] : laterModels_) check(m);
  bool mc = false;
  for (size_t i = 1; i < logical_.size(); ++i) {
    const std::vector<std::string> w = Words(logical_[i].text);
    if (!w.empty() && AsciiLower(w[0]) == ".mc") mc = true;
  }
  if (!mc) return;
  for (auto& [key, m] : models_) {
    if (IsPassiveType(m.type) || m.instances.size() < 2) continue;
    std::vector<ToleranceClause> clauses;
    StripToleranceClauses(m.params, &clauses);
    bool dev = false;
    for (const ToleranceClause& c : clauses) dev = dev || c.dev.given;
    if (!dev) continue;
    // Per-device deviations need one model per device.
    for (const std::string& inst : m.instances) {
      const std::string clone =
          m.name + "__" + (ScopeOf(inst).empty() || !m.scope.empty() ? "" : ScopeOf(inst) + "_") +
          NameOf(inst);
      m.clones[inst] = clone;
      LogicalLine& l = logical_[elements_[inst]];
      std::vector<std::string> w = Words(JoinAssignments(l.text));
      for (size_t k = 1; k < w.size(); ++k)
        if (IEquals(w[k], m.name)) {
          w[k] = clone;
          break;
        }
      l.text = Join(w);
    }
  }
}

// The instance paths of a subcircuit definition ("" is the top level's one path).
const std::vector<std::string>& Translator::PathsOf(const std::string& scope) {
  return instancePaths_[scope];
}

double RunDraws::Offset(const Tolerance& t, double nominal, const std::string& key) {
  if (!t.given) return 0.0;
  double d = 0.0;
  if (const auto it = key.empty() ? draws_.end() : draws_.find(key); it != draws_.end()) {
    d = it->second;
  } else {
    d = t.distribution == Distribution::Gaussian ? rng_.Gaussian() : rng_.Uniform();
    if (!key.empty()) draws_[key] = d;
  }
  d = Deviation(t, d);
  return t.percent ? nominal * d : d;
}

// The value of a passive instance: its first number after the nodes that is not a model name.
double Translator::InstanceValue(const std::string& inst) {
  const std::vector<std::string> w = Words(JoinAssignments(logical_[elements_[inst]].text));
  for (size_t k = 3; k < w.size(); ++k) {
    if (models_.count(AsciiLower(w[k]))) continue;
    double v = 0;
    if (ReadNumber(NormalizeNumber(w[k], true), &v)) return v;
  }
  return 0.0;
}

// Elements with a tolerance model of their own (by model or by an m_<ref> card), which the
// default resistor model leaves alone.
std::set<std::string> Translator::OwnTolerances() {
  std::set<std::string> own;
  for (const auto& [key, m] : models_)
    if (!m.clauses.empty()) {
      for (const std::string& i : m.instances) own.insert(i);
      if (m.instances.empty() && key.rfind("m_", 0) == 0) {
        const std::string ref = key.substr(2);
        own.insert(elements_.count(ref) ? ref : "r" + ref);
      }
    }
  return own;
}

// The elements a passive tolerance model scales: its instances, the element of an m_<ref> card, or
// for the default resistor model every resistor without a tolerance of its own.
std::vector<std::string> Translator::PassiveTargets(const std::string& key, const ModelInfo& m,
                                                    const std::set<std::string>& own) {
  std::vector<std::string> targets = m.instances;
  if (targets.empty() && key.rfind("m_", 0) == 0) {
    const std::string ref = key.substr(2);
    if (elements_.count(ref))
      targets.push_back(ref);
    else if (elements_.count("r" + ref))
      targets.push_back("r" + ref);
  }
  if (targets.empty() && key == "defaultresmodel")
    for (const auto& [e, idx] : elements_) {
      const std::string n = NameOf(e);
      const auto& replaced = ScopeOf(e).empty() ? result_.deviceNames : scoped_[ScopeOf(e)].devices;
      if (n[0] == 'r' && !own.count(e) && !replaced.count(n)) targets.push_back(e);
    }
  return targets;
}

std::vector<std::string> Translator::MonteCarloSetup(RandomSource& rng) {
  std::vector<std::string> cmds;
  RunDraws draws(rng);
  const std::set<std::string> own = OwnTolerances();
  for (const auto& [key, m] : models_) {
    for (const ToleranceClause& c : m.clauses) {
      const std::string lotKey = c.lot.group >= 0 ? "lot/" + std::to_string(c.lot.group)
                                                  : "lot:" + key + ":" + c.parameter;
      const std::string devKey =
          c.dev.group >= 0 ? "dev/" + std::to_string(c.dev.group) : std::string();
      const double lot = draws.Offset(c.lot, c.nominal, lotKey);
      if (IsPassiveType(m.type) && IsMultiplierParam(m.type, c.parameter)) {
        // Inside a subcircuit every instance's device draws its own deviation.
        for (const std::string& inst : PassiveTargets(key, m, own)) {
          const std::string n = NameOf(inst);
          const char* q = PassiveQuantity(n[0]);
          if (!q) continue;
          for (const std::string& p : PathsOf(ScopeOf(inst))) {
            const double mult = c.nominal + lot + draws.Offset(c.dev, c.nominal, devKey);
            const std::string dev = p.empty() ? MapDeviceName(result_, n) : HierDevice(p, n);
            cmds.push_back("alter " + dev + " " + q + " = " +
                           FormatValue(InstanceValue(inst) * mult));
          }
        }
        continue;
      }
      // A model inside a subcircuit is copied by ngspice for every instance ("x1:dm").
      for (const std::string& p : PathsOf(m.scope)) {
        if (!m.clones.empty()) {
          for (const std::string& inst : m.instances)
            cmds.push_back("altermod " + HierModel(p, AsciiLower(m.clones.at(inst))) + " " +
                           c.parameter + " = " +
                           FormatValue(c.nominal + lot + draws.Offset(c.dev, c.nominal, devKey)));
        } else {
          cmds.push_back("altermod " + HierModel(p, key) + " " + c.parameter + " = " +
                         FormatValue(c.nominal + lot + draws.Offset(c.dev, c.nominal, devKey)));
        }
      }
    }
  }
  return cmds;
}

// ---- Control lines: one handler per analysis keyword ----
const Translator::ControlHandler* Translator::FindControl(std::string_view kw) {
  static constexpr ControlHandler handlers[] = {
      {".op", &Translator::ControlAsWritten},
      {".ac", &Translator::ControlAc},
      {".disto", &Translator::ControlAsWritten},
      {".tran", &Translator::ControlTran},
      {".noise", &Translator::ControlOutputs},
      {".tf", &Translator::ControlOutputs},
      {".sens", &Translator::ControlOutputs},
      {".pz", &Translator::ControlPoleZero},
      {".show", &Translator::ControlListing},
      {".showmod", &Translator::ControlListing},
      {".four", &Translator::ControlFourier},
      // ngspice takes every keyword that begins with ".four" for the Fourier analysis.
      {".fourier", &Translator::ControlFourier},
      {".linearize", &Translator::ControlLinearize},
      {".dc", &Translator::ControlDc},
      {".*qv*dc", &Translator::ControlDc},
      {".steptran", &Translator::ControlStepped},
      {".stepac", &Translator::ControlStepped},
      {".mc", &Translator::ControlMonteCarlo},
      {".largeac", &Translator::ControlLargeAc},
  };
  for (const ControlHandler& h : handlers)
    if (h.keyword == kw) return &h;
  return nullptr;
}

ControlLine Translator::SplitControl(const std::string& line) {
  return ControlLine{ControlWords(line), std::string(Trim(line))};
}

void Translator::TranslateControl(size_t i) {
  ControlLine c = SplitControl(logical_[i].text);
  if (const ControlHandler* h = FindControl(c.w[0])) (this->*h->translate)(c);
}

// ---- Shared pieces of the handlers ----
// A run of one ngspice analysis (kind -1: the result type follows ngspice's plot).
void Translator::PlainRun(const std::string& cmd, int kind) {
  Run r;
  r.kind = kind;
  r.steps.push_back(Step{{}, cmd, 0.0});
  result_.runs.push_back(r);
}

bool Translator::NumberAt(const ControlLine& c, size_t k, double* v) {
  return k < c.w.size() && ReadNumber(c.w[k], v);
}

// The commands after a run that altered values: every value back, and the temperature.
void Translator::ResetAfter(Run& r) {
  r.after.push_back("reset");
  if (tempAltered_) r.after.push_back("option temp = " + FormatValue(nominalTemp_.value_or(27.0)));
}

// ---- Analyses ngspice runs ----
// .op, .ac and .disto as written.
void Translator::ControlAsWritten(ControlLine& c) { PlainRun(Join(c.w).substr(1)); }

// An AC sweep from above its stop frequency gives ngspice no points and no word of why.
bool Translator::AcRangeRefused(const std::vector<std::string>& w, size_t from,
                                const std::string& what) {
  double start = 0, stop = 0;
  if (w.size() < from + 4 || !ReadNumber(w[from + 2], &start) || !ReadNumber(w[from + 3], &stop) ||
      start <= stop)
    return false;
  Error("ERROR: " + what + ": the start frequency " + FormatValue(start) +
        " is above the stop frequency " + FormatValue(stop) + "; the analysis was left out");
  return true;
}

void Translator::ControlAc(ControlLine& c) {
  // ngspice drops an AC line short of its sweep without a word.
  if (c.w.size() < 5) {
    Error("ERROR: " + c.orig +
          ": an AC sweep needs its type, points, start and stop frequency; the analysis was left "
          "out");
    return;
  }
  if (!AcRangeRefused(c.w, 1, c.orig)) ControlAsWritten(c);
}

void Translator::ControlTran(ControlLine& c) {
  const std::string cmd = TranCommand(c.w, 1, c.orig);
  if (cmd.empty()) return;
  lastTran_ = cmd;
  PlainRun(cmd);
  afterLastTran_ = result_.runs.size();
}

// .noise, .tf and .sens: their output variables in ngspice's forms.
void Translator::ControlOutputs(ControlLine& c) {
  std::vector<std::string>& w = c.w;
  for (size_t k = 1; k < w.size(); ++k) w[k] = OutputVariable(w[k]);
  if (w[0] == ".sens" && (w.size() < 2 || w[1] == "v()" || w[1] == "i()")) {
    Error("ERROR: the sensitivity analysis names no output; it was left out: " + c.orig);
    return;
  }
  if (w[0] == ".tf" && w.size() < 3) {
    Error("ERROR: the transfer function needs an output and a source; it was left out: " + c.orig);
    return;
  }
  PlainRun(Join(w).substr(1));
}

// .pz: "vol" and "pz" added when the line gives no type or result word.
void Translator::ControlPoleZero(ControlLine& c) {
  std::vector<std::string>& w = c.w;
  bool type = false, result = false;
  for (size_t k = 1; k < w.size() && k <= 4; ++k)
    if (gndNet_ && w[k] == "gnd") w[k] = "zx_gnd";  // the four node words
  for (size_t k = 1; k < w.size(); ++k) {
    if (w[k] == "vol" || w[k] == "cur") type = true;
    if (w[k] == "pz" || w[k] == "pol" || w[k] == "zer") result = true;
  }
  std::string cmd = Join(w).substr(1);
  if (!type) cmd += " vol";
  if (!result) cmd += " pz";
  PlainRun(cmd);
}

void Translator::ControlListing(ControlLine& c) {
  const bool show = c.w[0] == ".show";
  Run r;
  r.family = Family::Listing;
  r.kind = show ? XS_KIND_DEVICE_PARAMETERS : XS_KIND_MODEL_PARAMETERS;
  r.name = show ? "SHOW" : "SHOWMOD";
  // ngspice's show and showmod without a list leave some device types out.
  std::string cmd = Join(c.w).substr(1);
  if (c.w.size() < 2) cmd += " all";
  r.steps.push_back(Step{{}, cmd, 0.0});
  result_.runs.push_back(r);
}

// Run after the deck's transient (FinishControls).
void Translator::ControlFourier(ControlLine& c) {
  const std::vector<std::string>& w = c.w;
  Run r;
  r.family = Family::Fourier;
  r.kind = XS_KIND_FOURIER;
  r.name = "FOUR";
  // The fourier command takes no ground node in v(a,b): v(0,x) is -v(x), v(x,0) is v(x).
  std::vector<std::string> outs;
  for (size_t k = 2; k < w.size(); ++k) {
    std::string o = GndInVoltages(w[k]);
    if (o.rfind("v(0,", 0) == 0 && o.back() == ')')
      o = "-v(" + o.substr(4);
    else if (o.rfind("v(", 0) == 0 && o.size() > 5 && o.compare(o.size() - 3, 3, ",0)") == 0)
      o = o.substr(0, o.size() - 3) + ")";
    outs.push_back(o);
  }
  if (w.size() < 3) {
    Error("ERROR: the Fourier analysis needs a frequency and an output; it was left out: " +
          c.orig);
    return;
  }
  r.steps.push_back(Step{{}, "fourier " + w[1] + " " + Join(outs), 0.0});
  deferred_.push_back(r);
}

// Run after the deck's transient (FinishControls).
void Translator::ControlLinearize(ControlLine&) {
  Run r;
  r.family = Family::Linearize;
  r.kind = XS_KIND_LINEARIZED_TRANSIENT;
  r.name = "LINEARIZE";
  r.steps.push_back(Step{{}, "linearize", 0.0});
  deferred_.push_back(r);
}

// ---- DC sweeps ----
// Levels of four words (name start stop step), at most two; false when the line was refused (the
// error given).
bool Translator::SweepLevels(const ControlLine& c, std::vector<SweepLevel>* levels) {
  const std::vector<std::string>& w = c.w;
  for (size_t k = 1; k + 3 < w.size() && levels->size() < 2; k += 4) {
    SweepLevel l;
    if (!SplitSweepName(w[k], &l.device, &l.property)) {
      Error("ERROR: the DC sweep names a device the engine cannot vary: " + c.orig);
      return false;
    }
    double a, b, s;
    if (!NumberAt(c, k + 1, &a) || !NumberAt(c, k + 2, &b) || !NumberAt(c, k + 3, &s)) {
      Error("ERROR: the DC sweep needs start, stop and step values; it was left out: " + c.orig);
      return false;
    }
    for (int j = 0; j < 3; ++j) l.text[j] = w[k + 1 + static_cast<size_t>(j)];
    l.values = Range(a, b, s, c.orig);
    if (l.values.empty()) return false;
    const char letter = l.device.empty() ? 't' : l.device[0];
    if (l.device.empty())
      l.native = "temp";
    else if (l.device.find(':') != std::string::npos) {
      // A device inside subcircuit instances: emulated, its setter finds it.
      if (Setter(l.device, l.property, l.values.front()).empty()) return false;
    } else if (!elements_.count(l.device) && (letter == 'v' || letter == 'i' || letter == 'r') &&
               l.property.empty())
      l.native = l.device;  // not in this deck's text (inside an include): ngspice decides
    else if (!elements_.count(l.device)) {
      Error("ERROR: the device " + l.device + " of the DC sweep is not in the circuit: " + c.orig);
      return false;
    } else if ((letter == 'v' || letter == 'i') && (l.property.empty() || l.property == "dc"))
      l.native = MapDeviceName(result_, l.device);
    else if (letter == 'r' &&
             (l.property.empty() || l.property == "resistance" || l.property == "r") &&
             !result_.deviceNames.count(l.device))
      l.native = MapDeviceName(result_, l.device);
    levels->push_back(l);
  }
  return true;
}

// ngspice's own sweep when it can vary every level; otherwise emulated, one operating point per
// value with the values set by alter and altermod.
void Translator::ControlDc(ControlLine& c) {
  std::vector<SweepLevel> levels;
  if (!SweepLevels(c, &levels)) return;
  if (levels.empty()) {
    Error("ERROR: the DC sweep needs a name, start, stop and step; it was left out: " + c.orig);
    return;
  }
  bool native = true;
  for (const SweepLevel& l : levels) native = native && !l.native.empty();
  if (native) {
    std::string cmd = "dc";
    for (const SweepLevel& l : levels)
      cmd += " " + l.native + " " + l.text[0] + " " + l.text[1] + " " + l.text[2];
    return PlainRun(cmd, levels.size() > 1 ? XS_KIND_NESTED_DC_TRANSFER : -1);
  }
  Run r;
  r.family = Family::Sweep;
  r.kind = levels.size() > 1 ? XS_KIND_NESTED_DC_TRANSFER : XS_KIND_DC_TRANSFER;
  r.name = "DC";
  r.pointPerStep = true;
  const std::vector<double> outer = levels.size() > 1 ? levels[1].values : std::vector<double>{0.0};
  for (double o : outer)
    for (double v : levels[0].values) {
      Step s;
      if (levels.size() > 1) {
        const std::string set = Setter(levels[1].device, levels[1].property, o);
        if (set.empty()) return;
        s.setup.push_back(set);
      }
      const std::string set = Setter(levels[0].device, levels[0].property, v);
      if (set.empty()) return;
      s.setup.push_back(set);
      s.command = "op";
      s.reference = v;
      r.steps.push_back(s);
    }
  ResetAfter(r);
  result_.runs.push_back(r);
}

// ---- Extended analyses ----
// .steptran and .stepAC: device[.property] start stop step, then the transient or AC fields.
void Translator::ControlStepped(ControlLine& c) {
  const std::vector<std::string>& w = c.w;
  const bool tran = w[0] == ".steptran";
  std::string device, property;
  double a, b, s;
  if (w.size() < 5 || !SplitSweepName(w[1], &device, &property) || !NumberAt(c, 2, &a) ||
      !NumberAt(c, 3, &b) || !NumberAt(c, 4, &s)) {
    Error("ERROR: the stepped analysis needs a device, start, stop and step; it was left out: " +
          c.orig);
    return;
  }
  const std::vector<double> values = Range(a, b, s, c.orig);
  if (values.empty()) return;
  std::string cmd;
  if (tran)
    cmd = TranCommand(w, 5, c.orig);
  else if (w.size() >= 9)
    cmd = "ac " + Join(w, 5);
  else
    Error(
        "ERROR: the stepped AC analysis needs its sweep type, points, start and stop; it was left "
        "out: " +
        c.orig);
  if (cmd.empty()) return;
  Run r;
  r.family = Family::Stepped;
  r.kind = tran ? XS_KIND_PARAM_TRANSIENT : XS_KIND_PARAM_AC;
  r.name = tran ? "steptran" : "stepAC";
  for (double v : values) {
    const std::string set = Setter(device, property, v);
    if (set.empty()) return;
    r.steps.push_back(Step{{set}, cmd, v});
  }
  ResetAfter(r);
  result_.runs.push_back(r);
}

// The analysis of one Monte Carlo run (.mc n op|tran|ac|dc ...) into r's kind and inner steps;
// false when it was refused (the error given).
bool Translator::MonteCarloAnalysis(const ControlLine& c, Run* r, std::vector<Step>* inner) {
  const std::vector<std::string>& w = c.w;
  const std::string& an = w[2];
  if (an == "op") {
    r->kind = XS_KIND_MONTE_CARLO_OP;
    r->pointPerStep = true;
    inner->push_back(Step{{}, "op", 0.0});
  } else if (an == "tran") {
    r->kind = XS_KIND_MONTE_CARLO_TRANSIENT;
    const std::string cmd = TranCommand(w, 3, c.orig);
    if (cmd.empty()) return false;
    inner->push_back(Step{{}, cmd, 0.0});
  } else if (an == "ac") {
    r->kind = XS_KIND_MONTE_CARLO_AC;
    if (w.size() < 7) {
      Error("ERROR: the Monte Carlo AC analysis needs its sweep type, points, start and stop: " +
            c.orig);
      return false;
    }
    if (AcRangeRefused(w, 3, c.orig)) return false;
    inner->push_back(Step{{}, "ac " + Join(w, 3), 0.0});
  } else if (an == "dc") {
    r->kind = XS_KIND_MONTE_CARLO_DC;
    // Plan the DC sweep as its own line would be, then take its steps.
    const size_t before = result_.runs.size();
    std::string dcLine = ".dc";
    for (size_t k = 3; k < w.size(); ++k) dcLine += " " + w[k];
    ControlLine dc = SplitControl(dcLine);
    ControlDc(dc);
    if (result_.runs.size() == before) return false;
    const Run planned = result_.runs.back();
    result_.runs.pop_back();
    *inner = planned.steps;
    r->pointPerStep = planned.pointPerStep;
    for (const std::string& a : planned.after) r->after.push_back(a);
  } else {
    Error("ERROR: the Monte Carlo analysis names an unknown analysis " + an + ": " + c.orig);
    return false;
  }
  return true;
}

// .mc: every run draws the tolerances anew before its analysis.
void Translator::ControlMonteCarlo(ControlLine& c) {
  double n = 0;
  if (!NumberAt(c, 1, &n) || !(n >= 1) || c.w.size() < 3) {
    Error(
        "ERROR: the Monte Carlo analysis needs a number of runs and an analysis; it was left "
        "out: " +
        c.orig);
    return;
  }
  if (n > 100000) n = 100000;
  Run r;
  r.family = Family::MonteCarlo;
  r.name = "MC";
  std::vector<Step> inner;
  if (!MonteCarloAnalysis(c, &r, &inner)) return;
  RandomSource rng(options_.seed);
  for (int run = 0; run < static_cast<int>(n); ++run) {
    const std::vector<std::string> set = MonteCarloSetup(rng);
    for (size_t k = 0; k < inner.size(); ++k) {
      Step s = inner[k];
      if (k == 0) s.setup.insert(s.setup.begin(), set.begin(), set.end());
      if (r.kind == XS_KIND_MONTE_CARLO_OP) s.reference = run + 1;
      r.steps.push_back(s);
    }
  }
  if (std::find(r.after.begin(), r.after.end(), "reset") == r.after.end())
    r.after.insert(r.after.begin(), "reset");
  result_.runs.push_back(r);
}

// .LargeAC type n fstart fstop [source] amplitude: an open-ended transient driven by the source's
// sine, which the program retunes through the frequencies.
void Translator::ControlLargeAc(ControlLine& c) {
  const std::vector<std::string>& w = c.w;
  double fstart = 0, fstop = 0, amp = 0;
  if (w.size() < 6 || !NumberAt(c, 3, &fstart) || !NumberAt(c, 4, &fstop) || fstart <= 0) {
    Error("ERROR: the large-signal AC analysis needs its sweep and amplitude; it was left out: " +
          c.orig);
    return;
  }
  std::string source;
  if (w.size() >= 7) {
    source = w[5];
    NumberAt(c, 6, &amp);
  } else {
    NumberAt(c, 5, &amp);
    for (const auto& [e, idx] : elements_)
      if (e[0] == 'v' && ScopeOf(e).empty() &&
          AsciiLower(logical_[idx].text).find(" ac") != std::string::npos) {
        source = e;
        break;
      }
  }
  if (source.empty() || !elements_.count(source) || !IsSafeWord(source)) {
    Error("ERROR: the large-signal AC analysis finds no source to drive; it was left out: " +
          c.orig);
    return;
  }
  Run r;
  r.family = Family::LargeAC;
  r.kind = XS_KIND_LARGE_AC;
  r.name = "LargeAC";
  r.source = MapDeviceName(result_, source);
  r.amplitude = amp;
  r.fstart = fstart;
  r.fstop = fstop;
  Step s;
  s.setup.push_back("alter @" + r.source + "[sin] = [ 0 " + FormatValue(amp) + " " +
                    FormatValue(fstart) + " 0 0 ]");
  s.command = "tran " + FormatValue(1.0 / (fstart * 50.0)) + " 1e30";
  r.steps.push_back(s);
  r.after.push_back("reset");
  result_.runs.push_back(r);
}

void Translator::FinishControls() {
  size_t at = std::min(afterLastTran_, result_.runs.size());
  for (Run& r : deferred_) {
    if (lastTran_.empty()) {
      Error(std::string("ERROR: the ") +
            (r.family == Family::Fourier ? "Fourier analysis" : "linearized transient") +
            " needs a transient analysis in the deck; it was left out");
      continue;
    }
    result_.runs.insert(result_.runs.begin() + static_cast<std::ptrdiff_t>(at++), r);
  }
}

// ---- Scenarios ----
// ".SCENARIOS <count>" and, per run, ".SCENARIO <run> <name>=<value> ...": collected here, planned
// once the deck's analysis is known (PlanScenarios).
void Translator::ScenarioLine(size_t i) {
  const std::string line(Trim(logical_[i].text));
  const std::vector<std::string> w = Words(JoinAssignments(line));
  ScenarioLines& sc = scenarios_;
  auto refuse = [&](const std::string& why) {
    Error("ERROR: " + why + ": " + line);
    sc.refused = true;
  };
  double number = 0;
  const bool counted = w.size() >= 2 && ReadNumber(NormalizeNumber(w[1], false), &number) &&
                       number == std::floor(number);
  if (AsciiLower(w[0]) == ".scenarios") {
    if (!counted || w.size() != 2 || number < 1 || number > 100000)
      return refuse("the scenarios need a count of 1 to 100000 runs");
    if (sc.count >= 0) return refuse("the deck gives its count of scenarios twice");
    sc.count = static_cast<int>(number);
    return;
  }
  if (!counted || number < 0 || number > 100000)
    return refuse("the scenario needs its run number");
  const int run = static_cast<int>(number);
  if (sc.runs.count(run)) return refuse("the scenario's run is given twice");
  std::vector<std::pair<std::string, double>> values;
  for (size_t k = 2; k < w.size(); ++k) {
    const size_t eq = w[k].find('=');
    double v = 0;
    if (eq == std::string::npos || eq == 0 ||
        !ReadNumber(NormalizeNumber(w[k].substr(eq + 1), false), &v) || !std::isfinite(v))
      return refuse("a scenario value is not a name and a number");
    values.emplace_back(AsciiLower(w[k].substr(0, eq)), v);
  }
  sc.runs[run] = {std::move(values), line};
}

// The command that sets one quantity of a scenario: a device's value or property as the
// emulated sweeps name it ("r1.resistance", "temperature"), or a process-model parameter
// ("qn.bf"), which is set on the model itself.
std::string Translator::ScenarioSetter(const std::string& name, double v) {
  std::string device, property;
  if (!SplitSweepName(name, &device, &property)) {
    Error("ERROR: the scenario names a quantity the engine cannot set: " + name);
    return {};
  }
  const auto model = models_.find(device);
  if (!device.empty() && device.find(':') == std::string::npos && !elements_.count(device) &&
      model != models_.end() && model->second.scope.empty() && !model->second.refused) {
    if (property.empty()) {
      Error("ERROR: the scenario names the model " + device + " without a parameter to set");
      return {};
    }
    return "altermod " + AsciiLower(model->second.name) + " " + property + " = " + FormatExact(v);
  }
  return Setter(device, property, FormatExact(v));
}

// The deck's one analysis once per scenario, each run's values set up before it; the values of
// the deck come back after the last. Any fault of the lines leaves the deck without a run.
void Translator::PlanScenarios() {
  ScenarioLines& sc = scenarios_;
  if (sc.count < 0 && sc.runs.empty() && !sc.refused) return;
  auto refuse = [&](const std::string& why) {
    if (!why.empty()) Error("ERROR: " + why + "; nothing was run");
    result_.runs.clear();
  };
  if (sc.refused) return refuse("");
  if (sc.count < 0) return refuse("the deck has .SCENARIO lines without a .SCENARIOS count");
  if (result_.runs.size() != 1 || result_.runs[0].family != Family::Plain ||
      result_.runs[0].steps.size() != 1)
    return refuse("the scenarios need exactly one analysis of the engine's own in the deck");
  const std::vector<std::pair<std::string, double>>* first = nullptr;
  for (const auto& [run, entry] : sc.runs)
    if (run >= sc.count) return refuse("the scenario's run is beyond the count: " + entry.second);
  Run r;
  r.family = Family::Scenarios;
  r.kind = result_.runs[0].kind;
  const std::string command = result_.runs[0].steps[0].command;
  for (int run = 0; run < sc.count; ++run) {
    const auto it = sc.runs.find(run);
    if (it == sc.runs.end())
      return refuse("the scenario run " + std::to_string(run) + " has no .SCENARIO line");
    const auto& values = it->second.first;
    if (!first) first = &values;
    bool same = values.size() == first->size();
    for (size_t k = 0; same && k < values.size(); ++k)
      same = values[k].first == (*first)[k].first;
    if (!same)
      return refuse("the scenario names other quantities than the first one: " +
                    it->second.second);
    Step s;
    s.command = command;
    for (const auto& [name, v] : values) {
      const std::string set = ScenarioSetter(name, v);
      if (set.empty()) return refuse("");
      s.setup.push_back(set);
    }
    r.steps.push_back(std::move(s));
  }
  ResetAfter(r);
  result_.runs = {std::move(r)};
}

}  // namespace xspice::dialect
