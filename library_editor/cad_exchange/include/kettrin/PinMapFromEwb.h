#pragma once
// The EWB pin map ([EWB_PackagePinMap]) built from the [EWBpartMatch] pairs: each EWB
// component's logical pins matched to its part's model pins.
//
//   BuildEwbPinMap();   // one row per logical pin of every pair
namespace kettrin {

inline constexpr const char* kEwbQvPartNotFound = "Error finding QV part.";
inline constexpr const char* kEwbModelPinNotFound = "Error finding model pin";
// Followed by the QV part's name.
inline constexpr const char* kEwbPinMapNotStored = "Error storing EWB pin map for part ";

// For every [EWBpartMatch] row whose EWB component is in [EWB_parts] and whose QV part is in
// Parts: the part's model pin names (digital model pins for a digital model, else Pins; the
// text after a ";" of the name) matched by MatchLogicalToModelPins, then one row per logical
// pin (an unmatched "NC" none). A pair's rows replace its earlier ones in one transaction; a
// pair that fails to store is rolled back with a message and the next pair goes on. The stop
// flag is cleared at the start. The sets used are closed afterwards.
void BuildEwbPinMap();

}  // namespace kettrin
