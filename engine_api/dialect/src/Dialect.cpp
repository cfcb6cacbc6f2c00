// Element lines, model cards and option lines of the program's dialect into ngspice's.
#include "Translator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <regex>
#include <set>

#include "Text.h"
#include "platform/NumberText.h"

namespace xspice::dialect {

using namespace text;

namespace {

const std::set<std::string>& PrimitiveModelTypes() {
  static const std::set<std::string> types = {
      "r",    "c",       "l",       "d",    "npn",  "pnp",  "njf",   "pjf", "nmos",
      "pmos", "nmf",     "pmf",     "sw",   "csw",  "ltra", "urc",   "res", "cap",
      "ind",  "vdmos",   "s",       "w",    "t",    "u",    "tra",   "txl", "cpl",
      "sw",   "isource", "vsource", "lpnp", "lnpn", "hfet", "mesfet"};
  return types;
}

const std::set<std::string>& FlagOptions() {
  static const std::set<std::string> f = {
      "noopiter",  "oldlimit",  "trytocompact", "badmos3",      "keepopinfo",
      "noopalter", "convlimit", "autopartial",  "savecurrents", "nopage",
      "noacct",    "nomod",     "norefvalue"};
  return f;
}

bool IsTrueText(std::string_view v) {
  const std::string l = AsciiLower(v);
  return l == "true" || l == "t" || l == "1" || l == "yes" || l == "on";
}

// A value text of a code-model card that the code model reads as a string and ngspice would read
// as an expression: anything that is not a number, a bracketed vector, a boolean or already quoted.
bool NeedsQuotes(std::string_view v) {
  if (v.empty() || v[0] == '"' || v[0] == '[' || v[0] == '\'' || v[0] == '{') return false;
  static const std::regex number(
      R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eEdD][+-]?[0-9]+)?[A-Za-z]*$)");
  if (std::regex_match(v.begin(), v.end(), number)) return false;
  const std::string l = AsciiLower(v);
  return !(l == "true" || l == "false");
}

// The implicit converters' levels and delays: the deck's converter options (qv_..., lower case)
// when it gives them, else the program's defaults of those options.
std::string BridgeDefault(const std::string& type, const std::string& key,
                          const std::map<std::string, std::string>& options) {
  static const struct {
    const char *type, *key, *option, *value;
  } defaults[] = {
      {"dac_bridge", "out_low", "qv_daoutlow", "0"},
      {"dac_bridge", "out_high", "qv_daouthigh", "5"},
      {"dac_bridge", "out_undef", "qv_daoutx", "2.5"},
      {"dac_bridge", "t_rise", "qv_datlh", "1n"},
      {"dac_bridge", "t_fall", "qv_dathl", "1n"},
      {"adc_bridge", "in_low", "qv_adinlow", "0.5"},
      {"adc_bridge", "in_high", "qv_adinhigh", "4.5"},
      {"adc_bridge", "rise_delay", "qv_adtlh", "1n"},
      {"adc_bridge", "fall_delay", "qv_adthl", "1n"},
  };
  for (const auto& d : defaults)
    if (type == d.type && key == d.key) {
      const auto it = options.find(d.option);
      return it != options.end() ? it->second : d.value;
    }
  return {};
}

// "a=b=c=5": assignments without values run together when the blanks around "=" are removed;
// split them again ("a=", "b=", "c=5").
std::vector<std::string> SplitEmptyAssignments(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  for (const std::string& w : words) {
    if (std::count(w.begin(), w.end(), '=') < 2 || w.find('[') != std::string::npos ||
        w.find('"') != std::string::npos) {
      out.push_back(w);
      continue;
    }
    size_t start = 0;
    std::vector<std::string> parts;
    for (size_t p = w.find('='); p != std::string::npos; p = w.find('=', start)) {
      parts.push_back(w.substr(start, p - start));
      start = p + 1;
    }
    const std::string last = w.substr(start);
    for (size_t k = 0; k + 1 < parts.size(); ++k) out.push_back(parts[k] + "=");
    out.push_back(parts.back() + "=" + last);
  }
  return out;
}

}  // namespace

std::string FormatValue(double v) { return platform::FormatC("%.12g", v); }
// The text "%.17g" gives, written without printf: a series' deck holds some thousand of them.
std::string FormatExact(double v) {
  char text[40];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 17);
  return ec == std::errc() ? std::string(text, end) : platform::FormatC("%.17g", v);
}

// True when a number of the text is inf or nan in any of their printed forms ("inf", "-nan",
// "1.#INF00e+000"). Words split at operators, except the sign of an exponent.
bool HasNonFinite(std::string_view text) {
  std::string word;
  auto check = [&] {
    bool nf = false;
    if (!word.empty()) NormalizeNumber(word, false, &nf);
    word.clear();
    return nf;
  };
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    const bool exponentSign = (c == '+' || c == '-') && word.size() >= 2 &&
                              (word.back() == 'e' || word.back() == 'E') &&
                              std::isdigit(static_cast<unsigned char>(word[word.size() - 2]));
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '#' || c == '_' ||
        exponentSign) {
      word.push_back(c);
      continue;
    }
    if (check()) return true;
  }
  return check();
}

// ---- Numbers inside a line tail ----
std::string Translator::NormalizeTail(std::string_view tail, const std::string& where) {
  std::string out;
  size_t i = 0;
  auto boundary = [](char c) {
    return IsAsciiSpace(c) || c == '(' || c == ')' || c == ',' || c == '=' || c == '[' ||
           c == ']' || c == '{' || c == '}' || c == '\'' || c == '"';
  };
  bool inQuote = false;
  while (i < tail.size()) {
    const char c = tail[i];
    if (c == '"') {
      inQuote = !inQuote;
      out.push_back(c);
      ++i;
      continue;
    }
    if (inQuote || boundary(c)) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t j = i;
    while (j < tail.size() && !boundary(tail[j])) ++j;
    const std::string_view word = tail.substr(i, j - i);
    bool nonFinite = false;
    out += NormalizeNumber(word, false, &nonFinite);
    if (nonFinite) nonFiniteSeen_ = where;
    i = j;
  }
  return out;
}

// ---- Collection pass ----
// Models, tables, parameters, converter options and elements of the whole deck, before any line
// is translated.
void Translator::Collect() {
  {
    std::vector<std::string> texts;
    for (const LogicalLine& l : logical_) texts.push_back(l.text);
    HierarchyProblems problems;
    instancePaths_ = ScanHierarchy(texts, nullptr, &problems);
    refusedCalls_ = problems.lines;
    for (const std::string& m : problems.messages) Error(m);
  }
  std::vector<std::string> scopes;  // subcircuit definitions the line lies in
  for (size_t i = 1; i < logical_.size(); ++i) {
    const std::string& l = logical_[i].text;
    const std::vector<std::string> w = Words(l);
    if (w.empty()) continue;
    const std::string kw = AsciiLower(w[0]);
    if (kw == ".subckt" && w.size() > 1) scopes.push_back(AsciiLower(w[1]));
    const std::string scope = logical_[i].scope = scopes.empty() ? std::string() : scopes.back();
    if (kw == ".ends" && !scopes.empty()) scopes.pop_back();
    if (kw == ".model" && w.size() >= 3)
      CollectModel(i, w[1]);
    else if (kw == ".table" && w.size() >= 2)
      CollectTable(i, w[1]);
    else if (kw == ".param")
      CollectParams(l.substr(6));
    else if (kw == ".subckt")
      CollectParams(l);
    else if (kw == ".options" || kw == ".option" || kw == ".opt")
      CollectOptions(l);
    else if (kw[0] != '.' && kw[0] != '*') {
      elements_[ElementKey(scope, kw)] = i;
      for (size_t k = 1; k < w.size() && !gndNet_; ++k) gndNet_ = IEquals(w[k], "gnd");
    }
  }
  CollectInstances();
}

// A model card: its type, parameters (assignments joined) and level.
void Translator::CollectModel(size_t i, const std::string& name) {
  const std::string& l = logical_[i].text;
  ModelInfo m;
  m.name = name;
  std::string rest(Trim(std::string_view(l).substr(l.find(name) + name.size())));
  size_t k = 0;
  while (k < rest.size() && !IsAsciiSpace(rest[k]) && rest[k] != '(') ++k;
  const std::string type = rest.substr(0, k);
  std::string params(Trim(std::string_view(rest).substr(k)));
  if (!params.empty() && params.front() == '(') {
    params.erase(0, 1);
    const size_t close = params.rfind(')');
    if (close != std::string::npos) params.erase(close, 1);
  }
  m.type = AsciiLower(type);
  m.params = JoinAssignments(params);
  for (const std::string& a : Words(m.params)) {
    const size_t eq = a.find('=');
    if (eq != std::string::npos && AsciiLower(a.substr(0, eq)) == "level") {
      double lv = 0;
      if (!ReadNumber(a.substr(eq + 1), &lv)) continue;
      if (!std::isfinite(lv) || std::fabs(lv) > 1000) {
        Error("ERROR: the model " + m.name + ": level " + a.substr(eq + 1) +
              " is no model level; the model and its devices were left out");
        m.refused = true;
        continue;
      }
      m.level = static_cast<int>(lv);
    }
  }
  m.line = i;
  m.scope = logical_[i].scope;
  // ngspice takes the first card of a name; a later one keeps its own parameters.
  if (!models_.count(AsciiLower(m.name)))
    models_[AsciiLower(m.name)] = m;
  else
    laterModels_[i] = m;
}

// A .table block: order = and ncol = assignments, then x y pairs.
void Translator::CollectTable(size_t i, const std::string& name) {
  TableInfo t;
  t.line = i;
  const std::vector<std::string> a = Words(JoinAssignments(logical_[i].text));
  std::vector<double> nums;
  for (size_t k = 2; k < a.size(); ++k) {
    const size_t eq = a[k].find('=');
    if (eq != std::string::npos) {
      const std::string key = AsciiLower(a[k].substr(0, eq));
      double v = 0;
      ReadNumber(a[k].substr(eq + 1), &v);
      if ((key == "order" || key == "ncol") && !(std::fabs(v) <= 1000)) {
        Error("ERROR: the table " + name + ": " + key + " " + a[k].substr(eq + 1) +
              " is out of range; the table was left out");
        return;
      }
      if (key == "order") t.order = static_cast<int>(v);
      if (key == "ncol") t.ncol = static_cast<int>(v);
      continue;
    }
    double v = 0;
    if (ReadNumber(NormalizeNumber(a[k], false), &v)) nums.push_back(v);
  }
  for (size_t k = 0; k + 1 < nums.size(); k += 2) t.points.emplace_back(nums[k], nums[k + 1]);
  tables_[AsciiLower(name)] = t;
}

// The names a .param line or a subcircuit definition's parameters define.
void Translator::CollectParams(const std::string& text) {
  for (const std::string& a : Words(JoinAssignments(text))) {
    const size_t eq = a.find('=');
    if (eq != std::string::npos) params_.insert(AsciiLower(a.substr(0, eq)));
  }
}

// The converter options (qv_...) and the nominal temperature of an option line.
void Translator::CollectOptions(const std::string& text) {
  for (const std::string& a : Words(JoinAssignments(text))) {
    const size_t eq = a.find('=');
    if (eq != std::string::npos && AsciiLower(a.substr(0, eq)).rfind("qv_", 0) == 0) {
      double v;
      const std::string value = NormalizeNumber(a.substr(eq + 1), true);
      if (ReadNumber(value, &v) && std::isfinite(v))
        converterOptions_[AsciiLower(a.substr(0, eq))] = value;
    }
    if (eq != std::string::npos && AsciiLower(a.substr(0, eq)) == "temp") {
      double v;
      if (ReadNumber(a.substr(eq + 1), &v)) nominalTemp_ = v;
    }
  }
}

// Instances of each model: a word of an element line naming a model of its own definition or of
// the top level.
void Translator::CollectInstances() {
  for (const auto& [key, idx] : elements_) {
    const std::vector<std::string> w = Words(JoinAssignments(logical_[idx].text));
    const char letter = NameOf(key)[0];
    if (letter == 'a' || letter == 'x' || letter == 'b') continue;
    for (size_t k = 1; k < w.size(); ++k) {
      if (w[k].find('=') != std::string::npos) break;
      auto it = models_.find(AsciiLower(w[k]));
      if (it != models_.end() && (it->second.scope.empty() || it->second.scope == ScopeOf(key))) {
        it->second.instances.push_back(key);
        instanceModel_[key] = it->first;
        break;
      }
    }
  }
}

// ---- Names of translated devices and their vectors ----
// Inside a subcircuit definition the names are kept per definition and given their hierarchical
// forms for every instance once the deck is done.
void Translator::NameVector(const std::string& ng, const std::string& deck) {
  if (scope_.empty())
    result_.vectorNames[AsciiLower(ng)] = deck;
  else
    scoped_[scope_].vectors[AsciiLower(ng)] = deck;
}

void Translator::NameDevice(const std::string& deck, const std::string& ng) {
  if (scope_.empty())
    result_.deviceNames[AsciiLower(deck)] = AsciiLower(ng);
  else
    scoped_[scope_].devices[AsciiLower(deck)] = AsciiLower(ng);
  MadeUp(ng, deck);
}

// A name of the translation's own that ngspice may print (a node, device or model it made up).
void Translator::MadeUp(const std::string& ng, const std::string& program) {
  if (!IEquals(ng, program)) result_.madeUpNames[AsciiLower(ng)] = program;
}

// A helper device of a translation: none of its vectors reaches the program.
void Translator::HideDevice(const std::string& ng) {
  NameVector(ng + "#branch", "");
  NameVector("@" + ng + "[i]", "");
  NameVector("@" + ng + "[p]", "");
}

// The device quantities of a replacement under the replaced device's name ("@br5[i]" -> "r5.i").
void Translator::DeviceQuantities(const std::string& ng, const std::string& deck) {
  NameVector("@" + ng + "[i]", AsciiLower(deck) + ".i");
  NameVector("@" + ng + "[p]", AsciiLower(deck) + ".p");
}

void Translator::AddFuse(const Fuse& f) {
  if (scope_.empty())
    result_.fuses.push_back(f);
  else
    scoped_[scope_].fuses.push_back(f);
}

std::string HierDevice(const std::string& path, const std::string& dev) {
  return path.empty() || dev.empty() ? dev : std::string(1, dev[0]) + "." + path + "." + dev;
}

std::string HierModel(const std::string& path, const std::string& model) {
  return path.empty() ? model : path + ":" + model;
}

namespace {

struct Call {
  std::string scope, name, subckt;
  size_t line = 0;
};

// Marks the calls that close a cycle of definitions (depth first from the top level).
void FindCycles(const std::vector<Call>& calls, HierarchyProblems* problems) {
  std::map<std::string, int> state;  // 1 on the walk's stack, 2 done
  std::set<std::string> named;
  struct Frame {
    std::string scope;
    size_t next;
  };
  std::vector<Frame> stack{{"", 0}};
  state[""] = 1;
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next >= calls.size()) {
      state[f.scope] = 2;
      stack.pop_back();
      continue;
    }
    const Call& c = calls[f.next++];
    if (c.scope != f.scope) continue;
    const int st = state[c.subckt];
    if (st == 1) {
      problems->lines.insert(c.line);
      if (named.insert(c.subckt).second)
        problems->messages.push_back("ERROR: the subcircuit " + c.subckt +
                                     " calls itself; the calls that repeat it were left out");
    } else if (st == 0) {
      state[c.subckt] = 1;
      stack.push_back({c.subckt, 0});
    }
  }
}

// The number of devices of the flattened circuit (every instance of every definition reached
// from the top level, times its element lines), counted without expanding the instances (the
// calls form no cycle here); saturates just above the limit.
size_t CountInstances(const std::vector<Call>& calls, const std::set<size_t>& refused,
                      const std::map<std::string, size_t>& elementsIn) {
  std::map<std::string, size_t> count;
  std::function<size_t(const std::string&)> of = [&](const std::string& def) -> size_t {
    if (def.empty()) return 1;
    if (const auto it = count.find(def); it != count.end()) return it->second;
    count[def] = 0;  // a definition reached again while counting adds nothing
    size_t n = 0;
    for (const Call& c : calls)
      if (c.subckt == def && !refused.count(c.line))
        n = std::min(kMaxInstances + 1, n + of(c.scope));
    return count[def] = n;
  };
  size_t total = 0;
  std::set<std::string> defs;
  for (const Call& c : calls) defs.insert(c.subckt);
  for (const std::string& d : defs) {
    const auto e = elementsIn.find(d);
    const size_t weight = std::max<size_t>(1, e == elementsIn.end() ? 0 : e->second);
    const size_t n = of(d);
    total = n > (kMaxInstances + 1) / weight ? kMaxInstances + 1
                                             : std::min(kMaxInstances + 1, total + n * weight);
  }
  return total;
}

}  // namespace

InstancePaths ScanHierarchy(const std::vector<std::string>& lines,
                            std::vector<std::pair<std::string, std::string>>* devices,
                            HierarchyProblems* problems) {
  std::vector<Call> calls;
  std::vector<std::string> stack;
  std::map<std::string, size_t> elementsIn;  // element lines of each definition
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> w = Words(lines[i]);
    if (w.empty()) continue;
    const std::string kw = AsciiLower(w[0]);
    if (kw == ".subckt" && w.size() > 1) {
      stack.push_back(AsciiLower(w[1]));
      continue;
    }
    if (kw == ".ends") {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    if (!IsIdentStart(kw[0])) continue;
    const std::string scope = stack.empty() ? std::string() : stack.back();
    if (devices) devices->emplace_back(scope, kw);
    ++elementsIn[scope];
    if (kw[0] == 'x') {
      size_t last = w.size() - 1;
      for (size_t k = 1; k < w.size(); ++k)
        if (w[k].find('=') != std::string::npos || IEquals(w[k], "params:")) {
          last = k - 1;
          break;
        }
      if (last >= 1) calls.push_back({scope, kw, AsciiLower(w[last]), i});
    }
  }
  HierarchyProblems found;
  FindCycles(calls, &found);
  if (CountInstances(calls, found.lines, elementsIn) > kMaxInstances) {
    for (const Call& c : calls) found.lines.insert(c.line);
    found.messages.push_back("ERROR: the subcircuit calls would make a circuit of more than " +
                             std::to_string(kMaxInstances) +
                             " devices; every subcircuit call was left out");
  }
  std::vector<Call> kept;
  for (const Call& c : calls)
    if (!found.lines.count(c.line)) kept.push_back(c);
  if (problems) *problems = std::move(found);

  // Nesting deeper than ngspice would expand ends the walk.
  InstancePaths paths;
  paths[""].push_back("");
  std::function<void(const std::string&, const std::string&, int)> walk =
      [&](const std::string& scope, const std::string& path, int depth) {
        if (depth > 32) return;
        for (const Call& c : kept) {
          if (c.scope != scope) continue;
          const std::string child = path.empty() ? c.name : path + "." + c.name;
          paths[c.subckt].push_back(child);
          walk(c.subckt, child, depth + 1);
        }
      };
  walk("", "", 0);
  return paths;
}

namespace {

// ngspice's name of a vector of the instance at path: nodes "x1.n", branches "v.x1.v1#branch",
// device quantities "@b.x1.b1[i]".
std::string HierVector(const std::string& path, const std::string& v) {
  if (path.empty() || v.empty()) return v;
  if (v[0] == '@') {
    const size_t open = v.find('[');
    if (open == std::string::npos) return v;
    return "@" + HierDevice(path, v.substr(1, open - 1)) + v.substr(open);
  }
  constexpr std::string_view branch = "#branch";
  if (v.size() > branch.size() && v.ends_with(branch))
    return HierDevice(path, v.substr(0, v.size() - branch.size())) + std::string(branch);
  return path + "." + v;
}

std::string Colons(std::string s) {
  std::replace(s.begin(), s.end(), '.', ':');
  return s;
}

}  // namespace

// Every instance path of every subcircuit definition, the flattened device list, and the names
// kept per definition given for each instance.
void Translator::FinishHierarchy() {
  std::vector<std::pair<std::string, std::string>> devices;  // (scope, lower-case name)
  InstancePaths paths = ScanHierarchy(result_.lines, &devices);
  std::set<std::string> nested;  // definitions made inside another definition
  int depth = 0;
  for (size_t i = 1; i < result_.lines.size(); ++i) {
    const std::vector<std::string> w = Words(result_.lines[i]);
    if (w.empty()) continue;
    const std::string kw = AsciiLower(w[0]);
    if (kw == ".subckt" && w.size() > 1) {
      if (depth++ > 0) nested.insert(AsciiLower(w[1]));
    } else if (kw == ".ends" && depth > 0) {
      --depth;
    }
  }
  for (const auto& [scope, name] : devices)
    for (const std::string& p : paths[scope]) {
      result_.flatDevices.push_back(HierDevice(p, name));
      if (nested.count(scope)) nestedDevices_.insert(result_.flatDevices.back());
    }
  for (const auto& [scope, names] : scoped_)
    for (const std::string& p : paths[scope]) {
      for (const auto& [ng, deck] : names.vectors)
        result_.vectorNames[HierVector(p, ng)] =
            deck.empty() ? std::string() : Colons(p) + ":" + deck;
      for (const auto& [deck, ng] : names.devices)
        result_.deviceNames[HierDevice(p, deck)] = HierDevice(p, ng);
      for (Fuse f : names.fuses) {
        f.device = HierDevice(p, f.device);
        f.latch = p + "." + f.latch;
        f.latchResistor = HierDevice(p, f.latchResistor);
        result_.fuses.push_back(f);
      }
    }
}

// Wide data: device currents (savecurrents) and the power of every two-terminal device, which
// ngspice keeps only when asked by name (and then only what the save lines name, hence "all").
void Translator::SaveDeviceQuantities() {
  Emit(".options savecurrents");
  // B sources and switches report no power (an empty vector).
  std::vector<std::string> powers;
  for (const std::string& d : result_.flatDevices) {
    const size_t dot = d.rfind('.');
    const char letter = d[dot == std::string::npos ? 0 : dot + 1];
    if (!std::strchr("rcldvi", letter)) continue;
    // ngspice's shared library faults when it saves the power of a device of a definition made
    // inside another definition (its currents it keeps): such a device gives no power vector.
    if (nestedDevices_.count(d)) continue;
    const std::string v = "@" + d + "[p]";
    if (const auto it = result_.vectorNames.find(v);
        it != result_.vectorNames.end() && it->second.empty())
      continue;
    powers.push_back(v);
  }
  Emit(".save all");
  for (size_t k = 0; k < powers.size(); k += 16)
    Emit(".save " + Join(std::vector<std::string>(
                        powers.begin() + static_cast<long>(k),
                        powers.begin() + static_cast<long>(std::min(powers.size(), k + 16)))));
}

// ---- Files the deck names ----
bool Translator::ReadDeckFile(const std::string& path, std::string* text) {
  return options_.readFile && options_.readFile(path, text);
}

std::string Translator::AddFile(const std::string& name, std::string text) {
  const std::string path = options_.fileFolder.empty() ? name : options_.fileFolder + "/" + name;
  result_.files.push_back({path, std::move(text)});
  return path;
}

// A d_source stimulus file is written by the program with bare states and upper-case strengths,
// which ngspice's d_source refuses: the deck gets a rewritten copy.
std::string Translator::StimulusFile(const std::string& model, std::string value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (!options_.readFile) return "\"" + value + "\"";
  std::string text;
  if (!ReadDeckFile(value, &text)) {
    Error("ERROR: the model " + model + ": its stimulus file \"" + value +
          "\" cannot be read; the source keeps its initial state");
    return "\"" + value + "\"";
  }
  return "\"" + AddFile("zx_stimulus_" + AsciiLower(model) + ".txt", RewriteStimulusText(text)) +
         "\"";
}

// ---- Model cards ----
void Translator::TranslateModel(size_t i) {
  const std::vector<std::string> w = Words(logical_[i].text);
  if (w.size() < 3) {
    Error("ERROR: a model card needs a name and a type; it was left out: " + logical_[i].text);
    return;
  }
  const auto later = laterModels_.find(i);
  ModelInfo& m = later != laterModels_.end() ? later->second : models_[AsciiLower(w[1])];
  if (m.refused) return;
  if (later != laterModels_.end() && scope_.empty())
    Note("Note: the model " + m.name + " is defined more than once; the first definition applies");
  std::string type = m.type;
  if (type == "s")
    type = "sw";
  else if (type == "w")
    type = "csw";
  else if (type == "t")
    type = "ltra";
  else if (type == "u")
    type = "urc";
  if (type == "tra") return;  // its parameters went onto the lines' instances
  if (type == "d_probe") return;
  if (type == "digital_source") return;  // its instances become sources (DigitalSource)
  const bool codeModel = PrimitiveModelTypes().count(type) == 0;
  const std::string body = Join(codeModel ? CodeModelParams(m, type) : PrimitiveParams(m, type));
  auto cardFor = [&](const std::string& name) {
    return ".model " + name + " " + type + (body.empty() ? "" : " " + body);
  };
  Emit(cardFor(m.name));
  for (const auto& [inst, clone] : m.clones) Emit(cardFor(clone));
}

// A code model's parameters: bare principal flags as name=true, strings quoted, empty converter
// values filled in, level dropped; vector values kept word by word.
std::vector<std::string> Translator::CodeModelParams(const ModelInfo& m, const std::string& type) {
  std::vector<std::string> out;
  int depth = 0;  // of the vector brackets
  const std::vector<std::string> a = SplitEmptyAssignments(Words(m.params));
  for (size_t k = 0; k < a.size(); ++k) {
    const std::string& word = a[k];
    const size_t eq = word.find('=');
    if (eq == std::string::npos) {
      // Inside a vector value: keep; a bare name outside one is a principal flag.
      if (depth > 0 || word[0] == '[' || word[0] == ']' || word[0] == '+' ||
          !IsIdentStart(word[0])) {
        for (char c : word) depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        out.push_back(NormalizeTail(word, m.name));
        continue;
      }
      out.push_back(word + "=true");
      continue;
    }
    const std::string key = AsciiLower(word.substr(0, eq));
    std::string value = word.substr(eq + 1);
    if (key == "level") continue;  // not a code-model parameter
    if (value.empty() && (k + 1 >= a.size() || a[k + 1].find('=') != std::string::npos)) {
      // "in_low = " with no value: the converter levels and delays the program would
      // have given (its defaults of the converter options), else the code model's own.
      const std::string fill = BridgeDefault(type, key, converterOptions_);
      if (!fill.empty()) out.push_back(key + "=" + fill);
      continue;
    }
    for (char c : value) depth += c == '[' ? 1 : c == ']' ? -1 : 0;
    if (value.empty() && k + 1 < a.size()) {
      // "x_array=" followed by "[0 1]"
      out.push_back(word);
      continue;
    }
    if (type == "d_source" && key == "input_file")
      value = StimulusFile(m.name, value);
    else if (NeedsQuotes(value))
      value = "\"" + value + "\"";
    else
      value = NormalizeTail(value, m.name);
    out.push_back(key + "=" + value);
  }
  return out;
}

// A primitive model's parameters without their tolerance clauses (kept in m for Monte Carlo) and
// without empty assignments.
std::vector<std::string> Translator::PrimitiveParams(ModelInfo& m, const std::string& type) {
  std::vector<std::string> out;
  std::vector<ToleranceClause> clauses;
  const std::string params = StripToleranceClauses(m.params, &clauses);
  m.clauses = clauses;
  const std::vector<std::string> a = SplitEmptyAssignments(Words(params));
  for (size_t k = 0; k < a.size(); ++k) {
    const size_t eq = a[k].find('=');
    if (eq != std::string::npos && eq + 1 == a[k].size()) continue;  // no value
    std::string word = NormalizeTail(a[k], m.name);
    if ((type == "nmos" || type == "pmos") && m.level == 9 &&
        AsciiLower(word.substr(0, eq)) == "level") {
      // Level 9, an SOI level ngspice 39 no longer has: its SOI model of version 2 is
      // B3SOIDD (dynamic depletion), level 56; levels 55 to 57 and 10 reach it as written.
      word = "level=56";
      Note("Note: the model " + m.name +
           " (SOI, level 9) runs as the SOI model of version 2.1 (B3SOIDD)");
    }
    out.push_back(word);
  }
  return out;
}

// ---- Options ----
void Translator::TranslateOptions(size_t i) {
  const std::vector<std::string> w = Words(JoinAssignments(logical_[i].text));
  std::vector<std::string> out;
  for (size_t k = 1; k < w.size(); ++k) {
    if (w[k] == "+") continue;
    const size_t eq = w[k].find('=');
    const std::string key = AsciiLower(w[k].substr(0, eq));
    const std::string value = eq == std::string::npos ? std::string() : w[k].substr(eq + 1);
    if (key == "max_slope" || key == "smooth_domain") {
      Error("ERROR: the option " + w[k].substr(0, eq) +
            " is not supported by this engine and was ignored");
      continue;
    }
    if (key.rfind("qv_", 0) == 0) continue;  // host-side bridge defaults, not engine options
    if (FlagOptions().count(key)) {
      if (eq == std::string::npos || IsTrueText(value)) out.push_back(key);
      continue;
    }
    if (eq == std::string::npos) {
      out.push_back(w[k]);
      continue;
    }
    if (value.empty()) continue;
    out.push_back(key + "=" + NormalizeTail(value, "options"));
  }
  if (!out.empty()) Emit(".options " + Join(out));
}

// ---- Expressions in braces: every name must be a parameter the deck defines ----
bool Translator::CheckBraces(const std::string& line) {
  static const std::set<std::string> known = {"pi",     "e",     "temper", "time",   "hertz",
                                              "true",   "false", "boltz",  "planck", "echarge",
                                              "kelvin", "i",     "v"};
  size_t pos = 0;
  while ((pos = line.find('{', pos)) != std::string::npos) {
    const size_t end = line.find('}', pos);
    if (end == std::string::npos) break;
    const std::string e = line.substr(pos + 1, end - pos - 1);
    size_t k = 0;
    while (k < e.size()) {
      if (std::isdigit(static_cast<unsigned char>(e[k])) || e[k] == '.') {
        while (k < e.size() && (IsIdentChar(e[k]))) ++k;  // a number with its suffix
        continue;
      }
      if (IsIdentStart(e[k])) {
        size_t j = k;
        while (j < e.size() && (std::isalnum(static_cast<unsigned char>(e[j])) || e[j] == '_')) ++j;
        const std::string name = AsciiLower(e.substr(k, j - k));
        size_t n = j;
        while (n < e.size() && IsAsciiSpace(e[n])) ++n;
        const bool call = n < e.size() && e[n] == '(';
        if (!call && !known.count(name) && !params_.count(name)) {
          const std::vector<std::string> lw = Words(line);
          const std::string who =
              lw.size() > 1 && AsciiLower(lw[0]) == ".model" ? "the model " + lw[1] : lw[0];
          Error("ERROR: " + who + ": the value {" + e + "} uses " + name +
                ", which no .param line defines; the line was left out");
          return false;
        }
        k = j;
        continue;
      }
      ++k;
    }
    pos = end + 1;
  }
  return true;
}

// ---- Whole deck ----
// Logical lines: continuation lines joined to their line; nothing after ".end".
void Translator::JoinLogicalLines() {
  for (size_t i = 0; i < input_.size(); ++i) {
    const std::string& l = input_[i];
    const std::string_view t = Trim(l);
    if (i == 0) {
      logical_.push_back({l, i, {}});
      continue;
    }
    if (AsciiLower(Words(t).empty() ? std::string() : Words(t)[0]) == ".end") break;
    if (!t.empty() && t[0] == '+' && logical_.size() > 1) {
      std::string_view rest = Trim(t.substr(1));
      const char first = AsciiLower(Trim(logical_.back().text)[0]);
      // A corner line of a source's PWL that itself starts with "+".
      if ((first == 'v' || first == 'i') && !rest.empty() && rest[0] == '+')
        rest = Trim(rest.substr(1));
      logical_.back().text += " ";
      logical_.back().text += rest;
      continue;
    }
    logical_.push_back({l, i, {}});
    // A model card whose quoted text runs over line ends (a digital source's table written
    // with its CR LF), or a digital source whose unquoted table goes on in lines of numbers:
    // the following lines belong to the card.
    if (AsciiLower(Words(t).empty() ? std::string() : Words(t)[0]) != ".model") continue;
    const bool digitalSource = AsciiLower(l).find("digital_source") != std::string::npos;
    auto quoteOpen = [&] {
      return std::count(logical_.back().text.begin(), logical_.back().text.end(), '"') % 2 == 1;
    };
    while (i + 1 < input_.size()) {
      const std::string_view next = Trim(input_[i + 1]);
      // Lines of a table start with a time (a digit), a comment or the closing quote; no
      // deck line starts with a digit.
      const bool open = quoteOpen();
      const bool tableLine = !next.empty() && (std::isdigit(static_cast<unsigned char>(next[0])) ||
                                               (open && (next[0] == '"' || next[0] == '*')));
      if (!tableLine || !(open || digitalSource)) break;
      logical_.back().text += " ";
      logical_.back().text += next;
      ++i;
    }
  }
}

// ngspice reads every byte outside ASCII as "_", so that nodes named "ü" and "ä" would be one
// node "__". Each such byte of a line (but in quoted text, comments and file lines) is written as
// "_" and its two hex digits, and a vector named by such a word comes back under the word.
void Translator::EncodeNonAscii() {
  const auto escape = [](std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '_';
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  };
  for (size_t i = 1; i < logical_.size(); ++i) {
    std::string& l = logical_[i].text;
    const std::string_view t = Trim(l);
    if (t.empty() || t[0] == '*') continue;
    if (std::none_of(l.begin(), l.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      continue;
    const std::string kw = AsciiLower(Words(t)[0]);
    if (kw == ".include" || kw == ".inc" || kw == ".lib") continue;
    std::string out;
    bool quoted = false;
    for (char c : l) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"') quoted = !quoted;
      if (byte < 0x80 || quoted) {
        out += c;
        continue;
      }
      escape(out, byte);
    }
    for (const std::string& word : Words(t)) {
      std::string encoded;
      bool outside = false;
      for (char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
          encoded += c;
          continue;
        }
        outside = true;
        escape(encoded, byte);
      }
      if (!outside || word.find_first_of("\"=(){}") != std::string::npos) continue;
      result_.vectorNames[AsciiLower(encoded)] = word;
      MadeUp(encoded, word);
    }
    l = std::move(out);
  }
}

Translation Translator::Execute() {
  JoinLogicalLines();
  EncodeNonAscii();
  Collect();
  PlanClones();

  std::string title = logical_.empty() ? std::string() : logical_[0].text;
  if (Trim(title).empty()) title = "* untitled";
  Emit(title);
  for (size_t i = 1; i < logical_.size(); ++i) {
    const std::string& l = logical_[i].text;
    const std::string_view t = Trim(l);
    if (t.empty() || t[0] == '*') {
      Emit(l);
      continue;
    }
    const std::string kw = AsciiLower(Words(t)[0]);
    scope_ = logical_[i].scope;
    if (kw == ".model")
      TranslateModel(i);
    else if (kw == ".table")
      continue;
    else if (kw == ".options" || kw == ".option" || kw == ".opt")
      TranslateOptions(i);
    else if (kw[0] == '.' && FindControl(kw))
      TranslateControl(i);
    else if (kw == ".scenarios" || kw == ".scenario")
      ScenarioLine(i);
    else if (kw == ".ic" || kw == ".nodeset")
      Emit(GndInVoltages(l));
    else if (kw == ".subckt")
      Emit(SubcktPorts(l));
    else if (kw[0] == '.')
      Emit(l);
    else
      TranslateElement(i);
  }
  scope_.clear();
  FinishControls();
  PlanScenarios();
  FinishHierarchy();
  // ngspice hands an AC sweep's points to no callback while device quantities are saved: the
  // engine takes them out of the saves for its AC sweeps (the other analyses keep them).
  if (options_.wideData) SaveDeviceQuantities();
  Emit(".end");
  return std::move(result_);
}

Translation Translate(const std::vector<std::string>& lines, const Options& options) {
  Translator t(lines, options);
  return t.Execute();
}

Translation TranslateText(std::string_view text, const Options& options) {
  std::vector<std::string> lines = platform::SplitLines(text);
  if (lines.back().empty()) lines.pop_back();  // the break ending the last line starts no line
  return Translate(lines, options);
}

std::string MapVectorBack(const Translation& t, std::string_view ngName) {
  const std::string l = AsciiLower(ngName);
  auto it = t.vectorNames.find(l);
  if (it != t.vectorNames.end()) return it->second;
  return std::string(ngName);
}

std::string MapDeviceName(const Translation& t, std::string_view deckName) {
  const std::string l = AsciiLower(deckName);
  auto it = t.deviceNames.find(l);
  return it != t.deviceNames.end() ? it->second : l;
}

std::string ResolveDeviceName(std::string_view name,
                              const std::map<std::string, std::string>& devices,
                              const std::vector<std::string>& flat) {
  const std::string n = AsciiLower(Trim(name));
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t colon = n.find(':', start);
    parts.push_back(
        n.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  auto dotted = [&](size_t from, size_t to) {
    std::string p;
    for (size_t k = from; k < to; ++k) p += (p.empty() ? "" : ".") + parts[k];
    return p;
  };
  std::vector<std::string> candidates;
  const bool lettered = parts.size() >= 2 && parts[0].size() == 1 && IsIdentStart(parts[0][0]);
  if (parts.size() == 1) {
    candidates.push_back(n);
  } else if (lettered && parts.size() >= 3) {
    const std::string& l = parts[0];
    const std::string path = dotted(1, parts.size() - 1), rest = parts.back();
    candidates.push_back(HierDevice(path, l + rest));
    if (rest.rfind(l, 0) == 0) candidates.push_back(HierDevice(path, rest));
  } else if (lettered) {
    // "r:S1": the one device of that letter directly inside the part's instance, or a
    // device of the part's own name.
    const std::string& l = parts[0];
    const std::string& ref = parts[1];
    for (const std::string& inst : {"x" + ref, ref}) {
      const std::string prefix = l + "." + inst + ".";
      std::vector<std::string> inside;
      for (const std::string& d : flat)
        if (d.rfind(prefix, 0) == 0 && d.find('.', prefix.size()) == std::string::npos)
          inside.push_back(d);
      if (inside.size() == 1) candidates.push_back(inside[0]);
    }
    candidates.push_back(l + ref);
    if (ref.rfind(l, 0) == 0) candidates.push_back(ref);
  } else {
    const std::string& dev = parts.back();
    candidates.push_back(HierDevice(dotted(0, parts.size() - 1), dev));
  }
  for (const std::string& c : candidates) {
    if (const auto it = devices.find(c); it != devices.end()) return it->second;
    if (std::find(flat.begin(), flat.end(), c) != flat.end()) return c;
  }
  const auto it = devices.find(candidates.front());
  return it != devices.end() ? it->second : candidates.front();
}

}  // namespace xspice::dialect
