/*
 * Chooses which ngspice vectors reach the program and under what names, and tells the kind of
 * analysis from a plot's texts. MapVectorName judges one name on its own; MakeNamesDistinct must
 * follow over the whole plot, because clashes show only there. An empty string marks a vector that
 * is not sent, and entries are never removed, so indices keep matching ngspice's list.
 */
#include "VectorNames.h"
#include "xspice/xspice.h"

#include <platform/Text.h>

#include <algorithm>
#include <map>
#include <set>

namespace xspice {
namespace {

bool Contains(std::string_view s, std::string_view p) {
  return s.find(p) != std::string_view::npos;
}

// "x1.xz5.n1" -> "x1:xz5:n1"
std::string Colons(std::string s) {
  std::replace(s.begin(), s.end(), '.', ':');
  return s;
}

// ngspice writes a device inside subcircuits as "<letter>.<path>.<name>" ("r.x1.r1",
// "v.x1.v1"): the leading letter repeats the device's own first letter.
std::string HierarchicalDevice(const std::string& dev, bool& hierarchical) {
  hierarchical = false;
  if (dev.size() > 2 && dev[1] == '.') {
    const size_t last = dev.rfind('.');
    // In "r.x1.r1" the last dot is not the one at index 1, so the prefix goes and "x1:r1" is left.
    // "r.x1" has only that dot, so nothing is cut and it becomes "r:x1" below.
    if (last != 1 && last != std::string::npos) {
      hierarchical = true;
      return Colons(dev.substr(2));
    }
  }
  if (Contains(dev, ".")) {
    hierarchical = true;
    return Colons(dev);
  }
  return dev;
}

}  // namespace

// The order of the tests matters: the known "#" suffixes are handled before any other "#" drops
// the name, and dots are looked at last.
std::string MapVectorName(std::string_view ngName, bool deepData) {
  std::string name = platform::AsciiLower(ngName);
  if (name.empty()) return {};
  // Device quantities: "@dev[param]".
  if (name[0] == '@') {
    const size_t open = name.find('[');
    if (open == std::string::npos || name.back() != ']') return {};
    bool hier = false;
    std::string dev = HierarchicalDevice(name.substr(1, open - 1), hier);
    if (hier && !deepData) return {};
    // The 2 stands for the two brackets: "@r1[i]" has size 6 and open 3, which leaves one
    // character, "i".
    return dev + "." + name.substr(open + 1, name.size() - open - 2);
  }
  // Node voltages whose names ngspice wraps: "V(12)".
  if (name.starts_with("v(") && name.back() == ')') name = name.substr(2, name.size() - 3);
  // Helper vectors ngspice makes for itself (code-model branches, sense sources, internal
  // nodes of lines and devices).
  if (Contains(name, "$") || Contains(name, "_vmeas_") || Contains(name, "#branch_")) return {};
  if (name.ends_with("#branch")) {
    // Seven is the length of "#branch".
    std::string dev = name.substr(0, name.size() - 7);
    if (dev.starts_with("v_")) return {};  // sense source inserted for i(R) in B sources
    bool hier = false;
    dev = HierarchicalDevice(dev, hier);
    if (hier && !deepData) return {};
    return dev;
  }
  // A transfer function's input impedance, named after its input source: "v1#input_impedance".
  if (name.ends_with("#input_impedance"))
    return "input_impedance_at_" + name.substr(0, name.size() - 16);
  if (Contains(name, "#")) return {};
  if (Contains(name, ".")) {
    if (!deepData) return {};
    return Colons(name);
  }
  return name;
}

void MakeNamesDistinct(const std::vector<std::string>& ngNames, std::vector<std::string>& sent) {
  // Counted once, before any renaming. For "vdd" and "vdd#branch" both sent names are "vdd", the
  // count is 2, and only the branch becomes "vdd.i".
  std::map<std::string, int> count;
  for (const std::string& s : sent)
    if (!s.empty()) ++count[s];
  for (size_t i = 0; i < sent.size() && i < ngNames.size(); ++i)
    if (!sent[i].empty() && count[sent[i]] > 1 &&
        platform::AsciiLower(ngNames[i]).ends_with("#branch"))
      sent[i] += ".i";
  // A new ".i" name can itself meet an existing one, such as the "vdd.i" made from "@vdd[i]"; the
  // first in the list keeps the name and later ones are cleared.
  std::set<std::string> seen;
  for (std::string& s : sent)
    if (!s.empty() && !seen.insert(s).second) s.clear();
}

int AnalysisKindOfPlot(std::string_view plotName, std::string_view plotType, bool complexData) {
  const std::string n = platform::AsciiLower(plotName);
  const std::string t = platform::AsciiLower(plotType);
  const int sensitivity = complexData ? XS_KIND_AC_SENSITIVITY : XS_KIND_SENSITIVITY;
  if (n.starts_with("distortion - 2nd")) return XS_KIND_DISTORTION_2ND;
  if (n.starts_with("distortion - 3rd")) return XS_KIND_DISTORTION_3RD;
  // Must come before the "f1-f2" test, since "2f1-f2" contains that text too.
  if (Contains(n, "2f1-f2")) return XS_KIND_DISTORTION_2F1_MINUS_F2;
  if (Contains(n, "f1+f2")) return XS_KIND_DISTORTION_F1_PLUS_F2;
  if (Contains(n, "f1-f2")) return XS_KIND_DISTORTION_F1_MINUS_F2;
  // Must come before the plain "noise" test, which would match it as well.
  if (Contains(n, "integrated noise")) return XS_KIND_INTEGRATED_NOISE;
  if (Contains(n, "noise")) return XS_KIND_NOISE;
  if (Contains(n, "sensitivity")) return sensitivity;
  if (n.starts_with("transient")) return XS_KIND_TRANSIENT;
  if (n.starts_with("ac ")) return XS_KIND_AC;
  if (n.starts_with("dc transfer")) return XS_KIND_DC_TRANSFER;
  if (n.starts_with("operating point")) return XS_KIND_OPERATING_POINT;
  if (Contains(n, "pole-zero") || Contains(n, "pole zero")) return XS_KIND_POLE_ZERO;
  if (Contains(n, "transfer function")) return XS_KIND_TRANSFER_FUNCTION;
  // The type name decides only when the analysis name matched nothing. Prefixes are compared
  // because the type carries a number, as in "tran1".
  if (t.starts_with("tran")) return XS_KIND_TRANSIENT;
  if (t.starts_with("ac")) return XS_KIND_AC;
  if (t.starts_with("dc")) return XS_KIND_DC_TRANSFER;
  if (t.starts_with("op")) return XS_KIND_OPERATING_POINT;
  if (t.starts_with("pz")) return XS_KIND_POLE_ZERO;
  if (t.starts_with("tf")) return XS_KIND_TRANSFER_FUNCTION;
  if (t.starts_with("sens")) return sensitivity;
  return XS_KIND_GENERAL;
}

}  // namespace xspice
