#include "VectorNames.h"
#include "EngineText.h"
#include "xspice/xspice.h"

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
    const int sensitivity = complexData ? XS_KIND_AC_SENSITIVITY : XS_KIND_SENSITIVITY;
    if (StartsWith(n, "distortion - 2nd")) return XS_KIND_DISTORTION_2ND;
    if (StartsWith(n, "distortion - 3rd")) return XS_KIND_DISTORTION_3RD;
    if (Contains(n, "2f1-f2")) return XS_KIND_DISTORTION_2F1_MINUS_F2;
    if (Contains(n, "f1+f2")) return XS_KIND_DISTORTION_F1_PLUS_F2;
    if (Contains(n, "f1-f2")) return XS_KIND_DISTORTION_F1_MINUS_F2;
    if (Contains(n, "integrated noise")) return XS_KIND_INTEGRATED_NOISE;
    if (Contains(n, "noise")) return XS_KIND_NOISE;
    if (Contains(n, "sensitivity")) return sensitivity;
    if (StartsWith(n, "transient")) return XS_KIND_TRANSIENT;
    if (StartsWith(n, "ac ")) return XS_KIND_AC;
    if (StartsWith(n, "dc transfer")) return XS_KIND_DC_TRANSFER;
    if (StartsWith(n, "operating point")) return XS_KIND_OPERATING_POINT;
    if (Contains(n, "pole-zero") || Contains(n, "pole zero")) return XS_KIND_POLE_ZERO;
    if (Contains(n, "transfer function")) return XS_KIND_TRANSFER_FUNCTION;
    if (StartsWith(t, "tran")) return XS_KIND_TRANSIENT;
    if (StartsWith(t, "ac")) return XS_KIND_AC;
    if (StartsWith(t, "dc")) return XS_KIND_DC_TRANSFER;
    if (StartsWith(t, "op")) return XS_KIND_OPERATING_POINT;
    if (StartsWith(t, "pz")) return XS_KIND_POLE_ZERO;
    if (StartsWith(t, "tf")) return XS_KIND_TRANSFER_FUNCTION;
    if (StartsWith(t, "sens")) return sensitivity;
    return XS_KIND_GENERAL;
}

}  // namespace xspice
