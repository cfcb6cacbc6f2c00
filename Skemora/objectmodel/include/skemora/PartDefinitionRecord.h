#pragma once
// A part-definition record of the older circuit form: a device with its position, name and
// rotation, its pins with their vertices, and the wires of its internal pins. Its fields are in
// record order; a part takes them with CPart::RebuildFromPartRecord. The control reads no such
// records itself: their holders build them.
#include <cstdint>
#include <string>
#include <vector>

namespace skemora {

struct PartDefinitionRecord {
  struct Pin {
    std::string name;
    std::int16_t y = 0;
    std::int16_t x = 0;
    // Index in the document's vertex list.
    std::int16_t vertexIndex = 0;
    // The run of internal pins behind the pin.
    std::int16_t intPinCount = 0;
    std::int16_t firstIntPin = 0;
  };

  // Kept by the part as it stands.
  std::int16_t partWord = 0;
  // 1 or 3: a quarter or three quarters turn; any other code: no turn.
  std::int16_t rotationCode = 0;
  std::string deviceName;
  // Enables the pins of a bidirectional port.
  std::uint8_t pinsEnabled = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  // The model pin list: its count, a count for the behaviour, and per internal pin the index
  // of its wire in the document's wire list.
  std::int16_t modelPinCount = 0;
  std::int16_t modelPinBehaviorCount = 0;
  std::vector<std::int16_t> modelPinWires;
  // The pin list: a count for the behaviour and the pins.
  std::int16_t pinBehaviorCount = 0;
  std::vector<Pin> pins;
};

}  // namespace skemora
