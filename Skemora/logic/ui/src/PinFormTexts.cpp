/*
 * Holds the rules the pin forms share for direction texts and delay choices. The dialogs preview a
 * choice through ChoiceDelays and commit it through ApplyDelayChoice.
 */
#include "skemora/PinFormTexts.h"

#include "skemora/TModelPin.h"

namespace skemora {

std::string PinDirectionText(std::int32_t direction) {
  switch (direction) {
    case 0: return "Input";
    case 1: return "Output";
    case 2: return "Bidirectional";
    default: return {};
  }
}

// Reverses PinDirectionText for 0 to 2. Any other text gives 3, which PinDirectionText turns into
// an empty string. The match is exact, including case.
std::int32_t PinDirectionOfText(std::string_view text) {
  if (text == "Input") return 0;
  if (text == "Output") return 1;
  if (text == "Bidirectional") return 2;
  return 3;
}

// The pointers lead into the pin, so they are valid only while it lives, and writing through them
// changes it. Both are null for a choice outside 0 to 3.
std::pair<CValue*, CValue*> ChoiceDelays(TModelPin& pin, int choice) {
  DigitalPinDelays& d = pin.delays;
  switch (choice) {
    case 0: return {&d.riseMin, &d.fallMin};
    case 1: return {&d.riseTyp, &d.fallTyp};
    case 2: return {&d.riseMax, &d.fallMax};
    case 3: return {&pin.customRiseTime, &pin.customFallTime};
    default: return {nullptr, nullptr};
  }
}

// Makes a choice effective by copying its pair: choice 1 puts riseTyp into riseTime and fallTyp
// into fallTime. An unknown choice, such as -1 from a group with nothing checked, leaves the pin
// unchanged.
void ApplyDelayChoice(TModelPin& pin, int choice) {
  const auto [rise, fall] = ChoiceDelays(pin, choice);
  if (!rise) return;
  pin.delays.selection = choice;
  pin.delays.riseTime = *rise;
  pin.delays.fallTime = *fall;
}

}  // namespace skemora
