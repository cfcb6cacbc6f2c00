#pragma once
// The wire and node rebuild's messages and the document states it reads. The rebuild itself
// is CCktDoc::GenWireList (declared with the document; built in this library).
#include <string_view>

namespace skemora {

// The document's edit kind while a mouse drag is in progress.
inline constexpr int kEditKindDragging = 6;

inline constexpr std::string_view kWiresDuringRunMessage =
    "Can't update wires during a simulation run.";
inline constexpr std::string_view kGroundWithoutPinMessage = "Error: ground has no intPins";
inline constexpr std::string_view kNoGroundMessage = "Warning- No ground in circuit.";
inline constexpr std::string_view kDevicePinsMessage = "Error with devices' pins";
inline constexpr std::string_view kNoGroundViewMessage = "No Ground";

}  // namespace skemora
