#pragma once
// The circuit's steady-state and scaling display options in its "(cktDoc" text: each option
// that differs from its default as a property of its own ("steadyNodeVoltages",
// "scalingVoltageRange", ...), so that a circuit that never set them keeps its text.
#include <string>
#include <string_view>

namespace skemora {

struct StateDisplayOptions;

std::string StateDisplayOptionsText(const StateDisplayOptions& options);

// One property of the circuit text read into the options: a switch from its truth, a range from
// its number, a fixed text from its text. False, nothing changed, for any other name.
bool ReadStateDisplayOption(StateDisplayOptions& options, std::string_view name, bool truth,
                            double number, const std::string& text);

}  // namespace skemora
