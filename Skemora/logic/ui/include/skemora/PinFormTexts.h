#pragma once
// What the pin forms show of a digital model pin: the pin type texts (direction 0 "Input",
// 1 "Output", 2 "Bidirectional", anything else empty; back again exact and case-sensitive,
// any other text 3) and the delays of a delay choice.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace skemora {

class CValue;
class TModelPin;

std::string PinDirectionText(std::int32_t direction);
std::int32_t PinDirectionOfText(std::string_view text);

// The pin's Tplh and Tphl of the choice: 0 minimum, 1 typical, 2 maximum, 3 the custom ones;
// both null for any other choice.
std::pair<CValue*, CValue*> ChoiceDelays(TModelPin& pin, int choice);
// Choice 0 to 3: the pin takes it and its actual delays become that choice's; otherwise
// nothing changes.
void ApplyDelayChoice(TModelPin& pin, int choice);

}  // namespace skemora
