#include "VectorNames.h"
#include "EngineText.h"

#include <algorithm>
#include <cctype>

namespace xspice {
namespace {

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
bool Contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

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

std::string MapVectorName(std::string_view ngName, bool deepData) {
    std::string name = Lower(ngName);
    if (name.empty()) return {};
    // Device quantities: "@dev[param]".
    if (name[0] == '@') {
        const size_t open = name.find('[');
        if (open == std::string::npos || name.back() != ']') return {};
        bool hier = false;
        std::string dev = HierarchicalDevice(name.substr(1, open - 1), hier);
        if (hier && !deepData) return {};
        return dev + "." + name.substr(open + 1, name.size() - open - 2);
    }
    // Node voltages whose names ngspice wraps: "V(12)".
    if (StartsWith(name, "v(") && name.back() == ')') name = name.substr(2, name.size() - 3);
    // Helper vectors ngspice makes for itself (code-model branches, sense sources, internal
    // nodes of lines and devices).
    if (Contains(name, "$") || Contains(name, "_vmeas_") || Contains(name, "#branch_")) return {};
    if (EndsWith(name, "#branch")) {
        std::string dev = name.substr(0, name.size() - 7);
        if (StartsWith(dev, "v_")) return {};  // sense source inserted for i(R) in B sources
        bool hier = false;
        dev = HierarchicalDevice(dev, hier);
        if (hier && !deepData) return {};
        return dev;
    }
    if (Contains(name, "#")) return {};
    if (Contains(name, ".")) {
        if (!deepData) return {};
        return Colons(name);
    }
    return name;
}

int AnalysisKindOfPlot(std::string_view plotName, std::string_view plotType, bool complexData) {
    const std::string n = Lower(plotName);
    const std::string t = Lower(plotType);
    if (StartsWith(n, "distortion - 2nd")) return 5;
    if (StartsWith(n, "distortion - 3rd")) return 6;
    if (Contains(n, "2f1-f2")) return 9;
    if (Contains(n, "f1+f2")) return 8;
    if (Contains(n, "f1-f2")) return 7;
    if (Contains(n, "integrated noise")) return 11;
    if (Contains(n, "noise")) return 10;
    if (Contains(n, "sensitivity")) return complexData ? 27 : 15;
    if (StartsWith(n, "transient")) return 3;
    if (StartsWith(n, "ac ")) return 2;
    if (StartsWith(n, "dc transfer")) return 1;
    if (StartsWith(n, "operating point")) return 0;
    if (Contains(n, "pole-zero") || Contains(n, "pole zero")) return 13;
    if (Contains(n, "transfer function")) return 14;
    if (Contains(n, "sensitivity")) return complexData ? 27 : 15;
    if (StartsWith(t, "tran")) return 3;
    if (StartsWith(t, "ac")) return 2;
    if (StartsWith(t, "dc")) return 1;
    if (StartsWith(t, "op")) return 0;
    if (StartsWith(t, "pz")) return 13;
    if (StartsWith(t, "tf")) return 14;
    if (StartsWith(t, "sens")) return complexData ? 27 : 15;
    return 30;
}

}  // namespace xspice
