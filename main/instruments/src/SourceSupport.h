#pragma once
// What the source, switch and fuse instruments share: the netlist's number format, a part's
// parameter read through its schematic's control, the walk over a project's schematic voltage
// sources for a conflict, and the end of probing without a node.
#include <functional>
#include <string>
#include <string_view>

#include "zantrax/core/CString.h"

namespace zantrax {

class CCircuitProject;
class SchematicControl;

namespace sources {

// The C format "%6.3e" of the number.
std::string Sci(double value);

// The part's parameter as a number, as the control holds it (engineering text or formula
// value); 0 for an empty or unreadable value.
double ParamNumber(SchematicControl& control, std::string_view part, std::string_view name);
// The parameter's value exists on the part.
bool HasParam(SchematicControl& control, std::string_view part, std::string_view name);

// The project's part map in key order, the voltage sources of its schematics only, each with
// its pin nodes 0 and 1: through the current control (the first schematic with a window
// makes its control current; `start` is current before that), or, while there is none, through
// each schematic with a window whose name suffix ends the part's name (the suffix taken off
// the name and put on each node, the last such schematic winning; an empty suffix matches
// every name when emptySuffixMatches). The first source that `conflicts` answers true for
// shows the warning `message` makes of the part's name (caption "Warning") and ends the walk
// with true.
bool ReportSourceConflict(
    CCircuitProject& project, SchematicControl* start, bool emptySuffixMatches,
    const std::function<bool(const CString& node0, const CString& node1)>& conflicts,
    const std::function<std::string(const CString& part)>& message);

// The probe ended without a node while a schematic tab is active: its control goes back to
// the select tool and true is answered; false (nothing done) otherwise.
bool EndProbingWithoutNode(std::string_view node);

}  // namespace sources
}  // namespace zantrax
