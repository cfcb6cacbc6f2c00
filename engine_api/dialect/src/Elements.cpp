// Element lines of the program's dialect into ngspice's: one handler per element family, chosen by
// the element's letter.
#include <algorithm>

#include "Text.h"
#include "Translator.h"

namespace xspice::dialect {

using namespace text;

void Translator::TranslateElement(size_t i) {
  // nodes: the node words after the name, for the handlers that take a fixed number of them.
  struct Handler {
    char letter;
    size_t nodes;
    void (Translator::*translate)(SplitLine&);
  };
  static constexpr Handler handlers[] = {
      {'r', 2, &Translator::ElementPassive},      {'c', 2, &Translator::ElementPassive},
      {'l', 2, &Translator::ElementPassive},      {'j', 3, &Translator::ElementFet},
      {'z', 3, &Translator::ElementFet},          {'m', 0, &Translator::ElementMosfet},
      {'t', 4, &Translator::ElementLosslessLine}, {'n', 0, &Translator::ElementTwoPort},
      {'a', 0, &Translator::ElementCodeModel},    {'x', 0, &Translator::ElementSubcircuitCall},
      {'b', 2, &Translator::ElementBSource},      {'q', 4, &Translator::ElementBipolar},
      {'e', 4, &Translator::ElementByNodes},      {'g', 4, &Translator::ElementByNodes},
      {'s', 4, &Translator::ElementByNodes},      {'o', 4, &Translator::ElementByNodes},
      {'d', 2, &Translator::ElementByNodes},      {'v', 2, &Translator::ElementByNodes},
      {'i', 2, &Translator::ElementByNodes},      {'f', 2, &Translator::ElementByNodes},
      {'h', 2, &Translator::ElementByNodes},      {'w', 2, &Translator::ElementByNodes},
      {'u', 3, &Translator::ElementByNodes},      {'k', 0, &Translator::ElementByNodes},
  };
  SplitLine e;
  e.text = logical_[i].text;
  e.w = Words(e.text);
  e.name = e.w[0];
  e.lname = AsciiLower(e.name);
  e.line = i;
  nonFiniteSeen_.clear();

  if (e.text.find('{') != std::string::npos && !CheckBraces(e.text)) return;
  if (auto im = instanceModel_.find(ElementKey(scope_, e.lname));
      im != instanceModel_.end() && models_[im->second].refused) {
    Error("ERROR: " + e.name + ": its model " + models_[im->second].name +
          " was refused; the line was left out");
    return;
  }
  const auto h = std::find_if(std::begin(handlers), std::end(handlers),
                              [&](const Handler& x) { return x.letter == e.lname[0]; });
  if (h == std::end(handlers)) return Emit(e.text);
  e.nodes = h->nodes;
  (this->*h->translate)(e);
}

// ---- Shared pieces of the handlers ----
// The name and the first n nodes, as ngspice is to read them.
std::vector<std::string> Translator::Head(const SplitLine& e, size_t n) {
  std::vector<std::string> head{e.name};
  for (size_t k = 1; k <= n && k < e.w.size(); ++k) head.push_back(Node(e.w[k]));
  return head;
}

// The text after the first n+1 words.
std::string Translator::TailAfter(const SplitLine& e, size_t n) {
  size_t pos = 0;
  for (size_t k = 0; k <= n && k < e.w.size(); ++k) pos = e.text.find(e.w[k], pos) + e.w[k].size();
  return std::string(Trim(std::string_view(e.text).substr(std::min(pos, e.text.size()))));
}

// Emits the translated line, or refuses it when a number of its tail was inf or nan.
void Translator::Finish(const SplitLine& e, const std::vector<std::string>& head,
                        const std::string& tail) {
  if (!nonFiniteSeen_.empty()) {
    Error("ERROR: " + e.name +
          ": a value is not a finite number (inf or nan); the line was left out");
    return;
  }
  Emit(Join(head) + (tail.empty() ? "" : " " + tail));
}

// A node word for ngspice, for which gnd is the ground node: the deck's net gnd becomes zx_gnd.
std::string Translator::Node(const std::string& n) {
  if (IEquals(n, "gnd")) {
    NameVector("zx_gnd", n);
    MadeUp("zx_gnd", n);
    return "zx_gnd";
  }
  if (scope_.empty() && n.find('.') != std::string::npos) {
    const std::string lower = AsciiLower(n);
    std::vector<std::string>& dotted = result_.dottedNodes;
    if (std::find(dotted.begin(), dotted.end(), lower) == dotted.end()) dotted.push_back(lower);
  }
  return n;
}

// A ".subckt" line whose ports follow Node, so a port named gnd is the zx_gnd its body's
// elements connect to; the words from "params:" or the first assignment on stay as written.
std::string Translator::SubcktPorts(const std::string& line) {
  std::vector<std::string> w = Words(Trim(line));
  bool renamed = false;
  for (size_t k = 2; k < w.size(); ++k) {
    if (w[k].find('=') != std::string::npos || platform::IStartsWith(w[k], "params:")) break;
    if (IEquals(w[k], "gnd")) {
      w[k] = Node(w[k]);
      renamed = true;
    }
  }
  return renamed ? Join(w) : line;
}

// ---- Tables and expressions of non-linear devices ----
std::string Translator::PwlOf(const TableInfo& t, const std::string& arg) {
  std::vector<std::pair<double, double>> pts = t.points;
  std::sort(pts.begin(), pts.end());
  if (t.order >= 3 && pts.size() >= 3) {
    // No spline table in ngspice: a natural cubic spline resampled densely into pwl.
    const size_t n = pts.size();
    std::vector<double> x(n), y(n), m(n, 0.0), h(n - 1);
    for (size_t k = 0; k < n; ++k) std::tie(x[k], y[k]) = pts[k];
    for (size_t k = 0; k + 1 < n; ++k) h[k] = x[k + 1] - x[k];
    std::vector<double> a(n, 0), b(n, 1), c(n, 0), d(n, 0);
    for (size_t k = 1; k + 1 < n; ++k) {
      a[k] = h[k - 1];
      b[k] = 2 * (h[k - 1] + h[k]);
      c[k] = h[k];
      d[k] = 6 * ((y[k + 1] - y[k]) / h[k] - (y[k] - y[k - 1]) / h[k - 1]);
    }
    for (size_t k = 1; k < n; ++k) {
      const double f = a[k] / b[k - 1];
      b[k] -= f * c[k - 1];
      d[k] -= f * d[k - 1];
    }
    for (size_t k = n; k-- > 0;) m[k] = (d[k] - (k + 1 < n ? c[k] * m[k + 1] : 0)) / b[k];
    std::vector<std::pair<double, double>> dense;
    for (size_t k = 0; k + 1 < n; ++k)
      for (int s = 0; s < 16; ++s) {
        const double t1 = s / 16.0, xx = x[k] + t1 * h[k];
        const double A = 1 - t1, B = t1;
        const double yy = A * y[k] + B * y[k + 1] +
                          ((A * A * A - A) * m[k] + (B * B * B - B) * m[k + 1]) * h[k] * h[k] / 6.0;
        dense.emplace_back(xx, yy);
      }
    dense.emplace_back(x[n - 1], y[n - 1]);
    pts = dense;
    Note("Note: the cubic table fit was resampled into a piecewise-linear table");
  }
  std::string s = "pwl(" + arg;
  for (const auto& [x, y] : pts) s += ", " + FormatValue(x) + "," + FormatValue(y);
  return s + ")";
}

// fit(<arg>, <table>) to the table's pwl; false (with an error for a table the deck lacks) when a
// fit cannot be read.
bool Translator::TablesAsPwl(std::string* expr, const std::string& device) {
  std::string& x = *expr;
  for (;;) {
    const std::string low = AsciiLower(x);
    const size_t f = low.find("fit(");
    if (f == std::string::npos) return true;
    int depth = 0;
    size_t comma = std::string::npos, close = std::string::npos;
    for (size_t k = f + 3; k < x.size(); ++k) {
      if (x[k] == '(')
        ++depth;
      else if (x[k] == ')') {
        if (--depth == 0) {
          close = k;
          break;
        }
      } else if (x[k] == ',' && depth == 1)
        comma = k;
    }
    if (comma == std::string::npos || close == std::string::npos) return false;
    const std::string arg(Trim(std::string_view(x).substr(f + 4, comma - f - 4)));
    const std::string table =
        AsciiLower(Trim(std::string_view(x).substr(comma + 1, close - comma - 1)));
    auto t = tables_.find(table);
    if (t == tables_.end()) {
      Error("ERROR: " + device + ": the table " + table +
            " is not in the deck; the line was left out");
      return false;
    }
    x = x.substr(0, f) + PwlOf(t->second, arg) + x.substr(close + 1);
  }
}

// Rewrites the argument names of a non-linear device expression: fit(arg, table) to pwl, the
// device's own current or voltage to the given ngspice quantities.
std::string Translator::NonLinearExpr(std::string expr, const std::string& device,
                                      const std::string& current, const std::string& voltage,
                                      bool* ok) {
  *ok = TablesAsPwl(&expr, device);
  if (!*ok) return expr;
  // Own quantities: i(<device>), v(ivm1) (the capacitor's own voltage), bare i and v.
  std::string out;
  for (size_t k = 0; k < expr.size();) {
    if (IsIdentStart(expr[k]) && (k == 0 || !IsIdentChar(expr[k - 1]))) {
      size_t j = k;
      while (j < expr.size() &&
             (std::isalnum(static_cast<unsigned char>(expr[j])) || expr[j] == '_'))
        ++j;
      const std::string name = AsciiLower(expr.substr(k, j - k));
      const bool call = j < expr.size() && expr[j] == '(';
      // An unclosed "v(" is left as written (ngspice reports it).
      const size_t close = call ? expr.find(')', j) : std::string::npos;
      if ((name == "i" || name == "v") && call) {
        if (close == std::string::npos) {
          out += expr.substr(k, j - k);
          k = j;
          continue;
        }
        const std::string arg =
            AsciiLower(Trim(std::string_view(expr).substr(j + 1, close - j - 1)));
        if (name == "i" && arg == AsciiLower(device)) {
          out += current;
          k = close + 1;
          continue;
        }
        if (name == "v" && arg.rfind("ivm", 0) == 0) {
          out += voltage;
          k = close + 1;
          continue;
        }
      } else if (name == "i" && !current.empty()) {
        out += current;
        k = j;
        continue;
      } else if (name == "v") {
        out += voltage;
        k = j;
        continue;
      }
      out += expr.substr(k, j - k);
      k = j;
      continue;
    }
    out.push_back(expr[k++]);
  }
  return out;
}

// ---- Resistors, capacitors, inductors ----
// A fuse, a non-linear form (an expression of the device's own current, voltage, charge or flux)
// or a plain value, in which a lone decimal comma of the value word means a period.
void Translator::ElementPassive(SplitLine& e) {
  // ngspice runs a resistor, capacitor or inductor without both nodes and a value, or with a
  // parenthesis for its value, on a made-up value with at most a warning.
  if (e.w.size() < 4 || e.w[3][0] == '(') {
    const char* what = e.lname[0] == 'r'   ? "a resistor"
                       : e.lname[0] == 'c' ? "a capacitor"
                                           : "an inductor";
    Error("ERROR: " + e.text + ": " + what + " needs two nodes and a value; the line was left out");
    return;
  }
  const std::vector<std::string> head = Head(e, 2);
  const std::string tail = JoinAssignments(TailAfter(e, 2));
  const std::string ltail = AsciiLower(tail);
  const char letter = e.lname[0];
  if (letter == 'r' && ltail.find("r_intact=") != std::string::npos)
    return ElementFuse(e, head[1], head[2], tail);
  const bool nonLinear =
      (letter == 'r' && (ltail.rfind("v=", 0) == 0 || ltail.rfind("i=", 0) == 0)) ||
      (letter == 'c' && ltail.rfind("q=", 0) == 0) ||
      (letter == 'l' && ltail.rfind("flux=", 0) == 0);
  if (nonLinear) return ElementNonLinear(e, head[1], head[2], tail);
  std::vector<std::string> t = Words(tail);
  for (std::string& x : t) {
    if (x.find('=') == std::string::npos && x.find(',') != std::string::npos) {
      bool nf = false;
      const std::string n = NormalizeNumber(x, true, &nf);
      if (n != x) x = n;
    }
  }
  Finish(e, head, NormalizeTail(Join(t), e.name));
}

// A fuse (R_intact = R_broken = I_threshold =) between the nodes a and b: a switch of the intact
// and broken resistances; a latch node charges while the current exceeds the threshold and never
// discharges, so a blown fuse stays open.
void Translator::ElementFuse(const SplitLine& e, const std::string& a, const std::string& b,
                             const std::string& tail) {
  const std::string& lname = e.lname;
  Fuse f;
  f.device = lname;
  for (const std::string& x : Words(tail)) {
    const size_t eq = x.find('=');
    if (eq == std::string::npos) continue;
    const std::string k = AsciiLower(x.substr(0, eq));
    double v = 0;
    ReadNumber(NormalizeNumber(x.substr(eq + 1), false), &v);
    if (k == "r_intact")
      f.intact = v;
    else if (k == "r_broken")
      f.broken = v;
    else if (k == "i_threshold")
      f.threshold = v;
  }
  f.latch = "zx_" + lname + "_fs";
  f.latchResistor = "rzx_" + lname;
  AddFuse(f);
  const std::string x = "zx_" + lname, ok = x + "_ok", fs = x + "_fs", sense = "vs" + lname;
  Emit(sense + " " + a + " " + x + " 0");
  Emit("s" + lname + " " + x + " " + b + " " + ok + " 0 zx_fuse_" + lname);
  Emit(".model zx_fuse_" + lname + " sw ron=" + FormatValue(f.intact) +
       " roff=" + FormatValue(f.broken) + " vt=0.5 vh=0.1");
  Emit("bzx_ok_" + lname + " " + ok + " 0 v = 1 - v(" + fs + ")");
  Emit("bzx_c_" + lname + " 0 " + fs + " i = abs(i(" + sense + ")) > " + FormatValue(f.threshold) +
       " ? 1m : 0");
  Emit("czx_" + lname + " " + fs + " 0 1p");
  Emit("rzx_" + lname + " " + fs + " 0 1e15");
  NameDevice(lname, "s" + lname);
  for (const std::string& n : {x, ok, fs, sense, "bzx_ok_" + lname, "bzx_c_" + lname,
                               "czx_" + lname, "rzx_" + lname, "zx_fuse_" + lname})
    MadeUp(n, e.name);
  for (const std::string& n : {x, ok, fs}) NameVector(n, "");
  // The switch's own current and power are computed by ngspice from its open state; the fuse's
  // current is the sense source's.
  for (const std::string& d :
       {"s" + lname, sense, "bzx_ok_" + lname, "bzx_c_" + lname, "czx_" + lname, "rzx_" + lname})
    HideDevice(d);
  NameVector(sense + "#branch", lname);
}

// Non-linear R (V = f(i): series sense source and B source; I = f(v): a B source), C (Q = ...:
// the charge expression quoted) and L (Flux = ...: a gyrator whose node x carries the current,
// with a capacitor of charge Flux(x)), between the nodes a and b.
void Translator::ElementNonLinear(const SplitLine& e, const std::string& a, const std::string& b,
                                  const std::string& tail) {
  const std::string& name = e.name;
  const std::string& lname = e.lname;
  std::string expr = tail.substr(tail.find('=') + 1);
  if (expr.size() >= 2 && expr.front() == '\'' && expr.back() == '\'')
    expr = expr.substr(1, expr.size() - 2);
  const std::string across = "v(" + a + "," + b + ")";
  bool ok = true;
  switch (lname[0]) {
    case 'r':
      if (AsciiLower(tail[0]) == 'v') {
        const std::string sense = "vs" + lname, mid = "zx_" + lname;
        const std::string f = NonLinearExpr(expr, name, "i(" + sense + ")", across, &ok);
        if (!ok) return;
        Emit(sense + " " + a + " " + mid + " 0");
        Emit("b" + lname + " " + mid + " " + b + " v = " + f);
        MadeUp(sense, name);
        MadeUp(mid, name);
        NameDevice(lname, "b" + lname);
        HideDevice(sense);
        HideDevice("b" + lname);
        NameVector(sense + "#branch", lname);
        DeviceQuantities("b" + lname, lname);
        NameVector(mid, "");
      } else {
        const std::string f = NonLinearExpr(expr, name, "", across, &ok);
        if (!ok) return;
        Emit("b" + lname + " " + a + " " + b + " i = " + f);
        NameDevice(lname, "b" + lname);
        DeviceQuantities("b" + lname, lname);
      }
      return;
    case 'c': {
      const std::string f = NonLinearExpr(expr, name, "", across, &ok);
      if (ok) Emit(name + " " + a + " " + b + " q = '" + f + "'");
      return;
    }
    default: {
      const std::string x = "x" + lname;
      const std::string f = NonLinearExpr(expr, name, "v(" + x + ")", across, &ok);
      if (!ok) return;
      Emit("bi" + lname + " " + a + " " + b + " i = v(" + x + ")");
      Emit("g" + x + " 0 " + x + " " + a + " " + b + " 1");
      Emit("c" + x + " " + x + " 0 q = '" + f + "'");
      Emit("r" + x + " " + x + " 0 1e12");
      NameDevice(lname, "bi" + lname);
      for (const std::string& d : {"g" + x, "c" + x, "r" + x}) HideDevice(d);
      NameVector(x, lname);
      DeviceQuantities("bi" + lname, lname);
      return;
    }
  }
}

// ---- Semiconductors ----
// JFET (ic-vds/ic-vgs in any spacing, to ic=vds,vgs) and MESFET (ic = a, b, to icvds= icvgs=).
void Translator::ElementFet(SplitLine& e) {
  if (e.w.size() < 5) return Emit(e.text);
  std::vector<std::string> head = Head(e, e.nodes);
  head.push_back(e.w[4]);
  const std::string tail = JoinAssignments(TailAfter(e, 4));
  // "ic - vds = 1" and "ic-vds=1" alike
  std::string t2;
  for (size_t k = 0; k < tail.size(); ++k) {
    if (tail[k] == ' ' && k + 1 < tail.size() && tail[k + 1] == '-' && t2.size() >= 2 &&
        AsciiLower(t2.substr(t2.size() - 2)) == "ic")
      continue;
    if (tail[k] == '-' && t2.size() >= 2 && AsciiLower(t2.substr(t2.size() - 2)) == "ic") {
      while (k + 1 < tail.size() && tail[k + 1] == ' ') ++k;
      continue;
    }
    t2.push_back(tail[k]);
  }
  std::vector<std::string> out;
  std::string vds, vgs;
  const std::vector<std::string> words = Words(t2);
  for (size_t k = 0; k < words.size(); ++k) {
    const std::string lw = AsciiLower(words[k]);
    if (lw.rfind("icvds=", 0) == 0)
      vds = words[k].substr(6);
    else if (lw.rfind("icvgs=", 0) == 0)
      vgs = words[k].substr(6);
    else if (lw.rfind("ic=", 0) == 0) {
      std::string v = words[k].substr(3);
      while (k + 1 < words.size() && (v.back() == ',' || words[k + 1][0] == ',')) v += words[++k];
      const size_t c = v.find(',');
      vds = v.substr(0, c);
      if (c != std::string::npos) vgs = v.substr(c + 1);
    } else
      out.push_back(words[k]);
  }
  if (!vds.empty() || !vgs.empty()) {
    if (vds.empty()) vds = "0";
    if (vgs.empty()) vgs = "0";
    if (e.lname[0] == 'j')
      out.push_back("ic=" + vds + "," + vgs);
    else {
      out.push_back("icvds=" + vds);
      out.push_back("icvgs=" + vgs);
    }
  }
  Finish(e, head, NormalizeTail(Join(out), e.name));
}

// Nodes up to the model name (4 for bulk MOS, more for SOI); BSIM1/BSIM2 (levels 4 and 5) know
// neither icvxx nor an instance temperature.
void Translator::ElementMosfet(SplitLine& e) {
  size_t mi = 0;
  for (size_t k = 4; k < e.w.size() && k <= 7; ++k)
    if (models_.count(AsciiLower(e.w[k]))) {
      mi = k;
      break;
    }
  if (mi == 0) return Emit(e.text);
  std::vector<std::string> head = Head(e, mi - 1);
  head.push_back(e.w[mi]);
  std::string tail = JoinAssignments(TailAfter(e, mi));
  const ModelInfo& m = models_[AsciiLower(e.w[mi])];
  if (m.level == 4 || m.level == 5) {
    std::vector<std::string> out;
    for (const std::string& x : Words(tail)) {
      const std::string lx = AsciiLower(x);
      if (lx.rfind("icvds=", 0) == 0)
        out.push_back("vds=" + x.substr(6));
      else if (lx.rfind("icvgs=", 0) == 0)
        out.push_back("vgs=" + x.substr(6));
      else if (lx.rfind("icvbs=", 0) == 0)
        out.push_back("vbs=" + x.substr(6));
      else if (lx.rfind("temp=", 0) == 0)
        Note("Note: " + e.name +
             ": this MOSFET model has no device temperature; the circuit temperature applies");
      else
        out.push_back(x);
    }
    tail = Join(out);
  }
  Finish(e, head, NormalizeTail(tail, e.name));
}

// A bipolar transistor: three nodes when the fourth word names a model, else four (substrate).
void Translator::ElementBipolar(SplitLine& e) {
  e.nodes = (e.w.size() > 4 && models_.count(AsciiLower(e.w[4]))) ? 3 : 4;
  ElementByNodes(e);
}

// ---- Lines ----
// A lossless line, whose TRA model's parameters go onto the line (ngspice's takes no model); or
// a transformer's coupling line named by a part reference that does not start with K.
void Translator::ElementLosslessLine(SplitLine& e) {
  const std::vector<std::string>& w = e.w;
  if (w.size() == 4 && AsciiLower(w[1])[0] == 'l' && AsciiLower(w[2])[0] == 'l' &&
      elements_.count(ElementKey(scope_, AsciiLower(w[1]))) &&
      elements_.count(ElementKey(scope_, AsciiLower(w[2])))) {
    Emit("K" + e.name + " " + w[1] + " " + w[2] + " " + NormalizeTail(w[3], e.name));
    NameDevice(e.lname, "k" + e.lname);
    return;
  }
  if (w.size() < 5) return Emit(e.text);
  const std::vector<std::string> head = Head(e, e.nodes);
  std::vector<std::string> out = Words(JoinAssignments(TailAfter(e, 4)));
  if (!out.empty() && out[0].find('=') == std::string::npos && models_.count(AsciiLower(out[0]))) {
    const ModelInfo& m = models_[AsciiLower(out[0])];
    out.erase(out.begin());
    for (const std::string& p : Words(m.params)) out.push_back(p);
  }
  bool hasZ0 = false;
  for (const std::string& x : out) {
    const std::string lx = AsciiLower(x);
    if (lx.rfind("z0=", 0) == 0 || lx.rfind("zo=", 0) == 0) hasZ0 = true;
  }
  if (!hasZ0) {
    Error("ERROR: " + e.name + ": a lossless line needs its impedance z0; the line was left out");
    return;
  }
  Finish(e, head, NormalizeTail(Join(out), e.name));
}

void Translator::ElementTwoPort(SplitLine& e) {
  Error("ERROR: " + e.name +
        ": two-port table devices (S-parameter tables) are not supported by this "
        "engine; the device was left out");
}

// ---- Code models and subcircuits ----
// A code-model instance as written, unless its model was refused, is a probe (every event node is
// reported) or is one of the program's digital sources.
void Translator::ElementCodeModel(SplitLine& e) {
  auto it = models_.find(AsciiLower(e.w.back()));
  if (it != models_.end() && it->second.refused) {
    Error("ERROR: " + e.name + ": its model " + it->second.name +
          " was refused; the line was left out");
    return;
  }
  if (it != models_.end() && it->second.type == "d_probe") return;
  if (it != models_.end() && it->second.type == "digital_source")
    return DigitalSource(e.w, it->second);
  Emit(e.text);
}

// Nodes of a subcircuit call: all words up to the subcircuit name (before any "params:").
void Translator::ElementSubcircuitCall(SplitLine& e) {
  if (refusedCalls_.count(e.line)) return;  // the hierarchy's error names it
  std::vector<std::string>& w = e.w;
  size_t last = w.size() - 1;
  for (size_t k = 1; k < w.size(); ++k)
    if (w[k].find('=') != std::string::npos || IEquals(w[k], "params:")) {
      last = k - 1;
      break;
    }
  for (size_t k = last + 1; k < w.size(); ++k)
    if (w[k].find('=') != std::string::npos && HasNonFinite(w[k].substr(w[k].find('=') + 1))) {
      Error("ERROR: " + e.name +
            ": a parameter is not a finite number (inf or nan); the line was left out");
      return;
    }
  for (size_t k = 1; k < last; ++k) w[k] = Node(w[k]);
  Emit(Join(w));
}

// ---- Sources and other devices ----
// A B source's expression as written, refused when it holds inf or nan.
namespace {

// Whether the expression names a bare i or v (the device's own current or voltage), which an
// arbitrary source cannot.
bool HasBareQuantity(const std::string& lowExpr) {
  for (size_t k = 0; k < lowExpr.size(); ++k) {
    if (!IsIdentStart(lowExpr[k]) || (k > 0 && IsIdentChar(lowExpr[k - 1]))) continue;
    size_t j = k;
    while (j < lowExpr.size() && IsIdentChar(lowExpr[j])) ++j;
    if (j == k + 1 && (lowExpr[k] == 'i' || lowExpr[k] == 'v') &&
        (j == lowExpr.size() || lowExpr[j] != '('))
      return true;
    k = j;
  }
  return false;
}

}  // namespace

void Translator::ElementBSource(SplitLine& e) {
  if (e.w.size() < 3) return Emit(e.text);
  // The program writes its non-linear resistor and conductor as B and the part's R name:
  // "BR3 a b V = fit(I(R3), R3_table )", "BR4 a b I = v^2".
  if (e.lname.size() > 2 && e.lname[1] == 'r' && e.w.size() > 3) {
    const std::string tail = JoinAssignments(TailAfter(e, 2));
    const std::string low = AsciiLower(tail);
    const bool quantity = low.rfind("v=", 0) == 0 || low.rfind("i=", 0) == 0;
    if (quantity && (low.find("fit(") != std::string::npos ||
                     low.find("i(" + e.lname.substr(1) + ")") != std::string::npos ||
                     HasBareQuantity(low.substr(2)))) {
      SplitLine device = e;
      device.name = e.name.substr(1);
      device.lname = e.lname.substr(1);
      const std::vector<std::string> head = Head(e, 2);
      // The conductor's argument is its second node's voltage over its first's: the source
      // runs from the second node to the first, so a rising characteristic conducts.
      const std::string reversed = "v(" + AsciiLower(head[2]) + "," + AsciiLower(head[1]) + ")";
      std::string squeezed;
      for (char ch : low)
        if (ch != ' ') squeezed += ch;
      if (low[0] == 'i' && squeezed.find(reversed) != std::string::npos)
        return ElementNonLinear(device, head[2], head[1], tail);
      return ElementNonLinear(device, head[1], head[2], tail);
    }
  }
  const std::string tail = TailAfter(e, e.nodes);
  if (HasNonFinite(tail)) {
    Error("ERROR: " + e.name +
          ": a value is not a finite number (inf or nan); the line was left out");
    return;
  }
  const std::vector<std::string> head = Head(e, e.nodes);
  Emit(Join(head) + " " + tail);
}

// Nodes by the element's letter, numbers in the rest; a decimal comma in a source's DC or AC value
// ("DC 1,5").
void Translator::ElementByNodes(SplitLine& e) {
  if (e.w.size() <= e.nodes) return Emit(e.text);
  const std::vector<std::string> head = Head(e, e.nodes);
  std::string tail = TailAfter(e, e.nodes);
  if (e.lname[0] == 'v' || e.lname[0] == 'i') tail = DecimalCommasOutsideParentheses(tail);
  Finish(e, head, NormalizeTail(tail, e.name));
}

// ---- The program's digital sources ----
namespace {

// The numbers of a digital source's table; all is cleared when a word is not a number (the text
// then names a file).
std::vector<double> TableNumbers(const std::string& text, bool* all) {
  std::vector<double> nums;
  *all = true;
  for (const std::string& line : platform::SplitLines(text)) {
    const std::string_view tl = Trim(line);
    if (!tl.empty() && tl[0] == '*') continue;
    for (const std::string& x : Words(line)) {
      double v = 0;
      if (ReadNumber(NormalizeNumber(x, false), &v))
        nums.push_back(v);
      else
        *all = false;
    }
  }
  return nums;
}

}  // namespace

// A digital source of the program (port, keypad, toggle, clock): ngspice has no such code model.
// A static value "0 b0 b1 ..." drives each output through a constant voltage and an adc_bridge; a
// clock "0 0 <period> 1 <width> 0" becomes a pulse through an adc_bridge.
void Translator::DigitalSource(const std::vector<std::string>& w, const ModelInfo& m) {
  const std::string inst = AsciiLower(w[0]);
  std::vector<std::string> outs;
  for (size_t k = 1; k + 1 < w.size(); ++k) {
    std::string n = w[k];
    n.erase(std::remove(n.begin(), n.end(), '['), n.end());
    n.erase(std::remove(n.begin(), n.end(), ']'), n.end());
    if (!n.empty()) outs.push_back(n);
  }
  // The table: quoted ("0 1 0 "), unquoted after the parameter's "=" (a text over several deck
  // lines), or in a file the quoted text names.
  std::string table;
  const size_t q1 = m.params.find('"'), q2 = m.params.rfind('"');
  if (q1 != std::string::npos && q2 > q1)
    table = m.params.substr(q1 + 1, q2 - q1 - 1);
  else if (const size_t eq = m.params.find('='); eq != std::string::npos)
    table = m.params.substr(eq + 1);
  bool allNumbers = true;
  std::vector<double> nums = TableNumbers(table, &allNumbers);
  if (!allNumbers && !Trim(table).empty() && options_.readFile) {
    std::string text;
    const std::string path(Trim(table));
    if (!ReadDeckFile(path, &text)) {
      Error("ERROR: " + w[0] + ": the table file \"" + path + "\" of the digital source " + m.name +
            " cannot be read; the part was left out");
      return;
    }
    nums = TableNumbers(text, &allNumbers);
  }
  if (outs.empty() || nums.empty()) {
    Error("ERROR: " + w[0] + ": the digital source " + m.name +
          " has no value; the part was left out");
    return;
  }
  const bool clock = nums.size() == 6 && outs.size() == 1 && nums[0] == 0 && nums[2] > 0 &&
                     nums[4] > 0 && nums[4] < nums[2];
  if (clock) return DigitalClock(inst, outs[0], nums[2], nums[4]);
  DigitalStatic(inst, outs, nums);
}

// Low first and high for the width at the end of each period, as the control's clock. A pulse
// of 0 to 1 V through an adc_bridge: its corners are breakpoints, so every edge is met however
// long the run's steps (a d_osc only ticks while the steps are shorter than its period).
void Translator::DigitalClock(const std::string& inst, const std::string& out, double period,
                              double width) {
  const std::string ctl = "zx_" + inst;
  const double edge = std::min(width, period - width) * 1e-3;
  Emit("vzx_" + inst + " " + ctl + " 0 PULSE(0 1 " + FormatValue(period - width - edge) + " " +
       FormatValue(edge) + " " + FormatValue(edge) + " " + FormatValue(width - edge) + " " +
       FormatValue(period) + ")");
  Emit("a" + inst + " [ " + ctl + " ] [ " + out + " ] zx_clock_adc_" + inst);
  Emit(".model zx_clock_adc_" + inst + " adc_bridge in_low = 0.5 in_high = 0.5");
  NameVector(ctl, "");
  NameVector("vzx_" + inst + "#branch", "");
  for (const std::string& n : {ctl, "vzx_" + inst, "zx_clock_adc_" + inst}) MadeUp(n, inst);
}

// Output k takes bit k of the table's value (nums[0] is its time).
void Translator::DigitalStatic(const std::string& inst, const std::vector<std::string>& outs,
                               const std::vector<double>& nums) {
  std::string ins;
  for (size_t k = 0; k < outs.size(); ++k) {
    const std::string node = "zx_" + inst + "_" + std::to_string(k);
    const double bit = k + 1 < nums.size() ? nums[k + 1] : 0.0;
    Emit("vzx_" + inst + "_" + std::to_string(k) + " " + node + " 0 " + (bit != 0 ? "5" : "0"));
    ins += " " + node;
    NameVector(node, "");
    NameVector("vzx_" + inst + "_" + std::to_string(k) + "#branch", "");
    MadeUp(node, inst);
    MadeUp("vzx_" + inst + "_" + std::to_string(k), inst);
  }
  std::string outList;
  for (const std::string& o : outs) outList += " " + o;
  Emit("a" + inst + " [" + ins + " ] [" + outList + " ] zx_static_adc");
  if (!staticAdcEmitted_) {
    Emit(".model zx_static_adc adc_bridge in_low = 1 in_high = 4");
    staticAdcEmitted_ = true;
  }
}

}  // namespace xspice::dialect
