#pragma once
// What a subcircuit model uses from outside itself: the subcircuits its instance lines ("X...")
// call and the process models its device lines name, without what it defines inside itself;
// and the parts database's two tables of these uses, [subcircuit names] (a row per name) and
// [Dependency relationships] (parent and child rows), over the application's record sets.
//
//   GenerateDependencies(model);   // the model's own rows replaced from its text
//
// The line rules are shared with the model file import (kettrin/ModelLibrary.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skemora {
class CBehavior;
class CDependencyList;
class CMacroBehavior;
}  // namespace skemora

namespace kettrin {

inline constexpr const char* kIllegalModelPinsFormat =
    "Illegal Model -%s- pins must be represented by numbers for Spice";

// The subcircuit an instance line calls: its last field before a ';' or '{' comment, a
// "params:" field or the first field followed by '=' ("xb 1 2 amp params: rout=50" calls amp).
std::string CalledSubcircuitName(std::string_view line);
// The process model a device line names, by its first letter: D 2 node fields before the
// model name, J Q U W Z 3, M O S 4 (a Q line's all-digit field after its nodes is the
// substrate, the model the field after it). Nothing for any other letter.
std::optional<std::string> DeviceModelName(std::string_view line);
// Whether a field ends the pin list of a ".subckt" line: "params:" (any letter case) or a
// field followed by '='.
bool EndsPinList(std::string_view field, char stop);

// Appends (parent, child) unless the list holds that child already (any letter case).
void AddDependencyOnce(skemora::CDependencyList& list, const std::string& parent,
                       const std::string& child);
// Deletes every dependency whose child is one of the names (any letter case).
void RemoveDependenciesOn(skemora::CDependencyList& list, const std::vector<std::string>& names);

// The rows of both lists: a [subcircuit names] row for every parent and child that lacks one
// (subcircuits and parents IsSubckt TRUE, process models FALSE; an existing row keeps its
// flag), and a [Dependency relationships] row per pair that lacks one. One transaction: on a
// database failure nothing is written and the error is passed on. Names are bound values.
void AddDependencyRows(const skemora::CDependencyList& subcircuits,
                       const skemora::CDependencyList& models);
// The parent's [Dependency relationships] rows deleted, then AddDependencyRows, together in one
// transaction.
void StoreSubcircuitDependencies(const std::string& parent,
                                 const skemora::CDependencyList& subcircuits,
                                 const skemora::CDependencyList& models);

// The scan of the model's text (lower-cased): nothing without a ".subckt"; else the parent name,
// the dependencies appended to the lists, and when its ".ends" was reached the model named after
// its subcircuit (title and model name), type 35, and what it defines inside left out. The parent
// name, or nothing without ".subckt". With checkPins, every pin field that is not a number adds
// "Illegal Model -%s- pins must be represented by numbers for Spice" (the model's name before the
// scan) and CR LF to the error text; no box is shown (the engine takes named pins).
std::optional<std::string> ScanSubcircuitDependencies(skemora::CMacroBehavior& model,
                                                      skemora::CDependencyList& subcircuits,
                                                      skemora::CDependencyList& models,
                                                      bool checkPins);
// The scan with the pin check, then the model's rows replaced (StoreSubcircuitDependencies).
void GenerateDependencies(skemora::CMacroBehavior& model);
// The scan without the pin check, appending to the caller's lists (the caller deletes what it
// appended); a behaviour that is not a subcircuit model appends nothing.
void CollectDependencies(skemora::CBehavior& model, skemora::CDependencyList& subcircuits,
                         skemora::CDependencyList& models);

}  // namespace kettrin
