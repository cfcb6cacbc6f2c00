#pragma once
// Which help the control's F1 opens for the parts picked in a document: the contents when
// none is picked; with parts picked, topic 280 when one of them is a special part (a source,
// meter or instrument, probe, ground, marker, seven-segment display, bus, or a port of either
// kind), else topic 0.
#include <cstdint>
#include <optional>

namespace skemora {

class CCktDoc;
class CPart;

inline constexpr std::uint32_t kSpecialPartHelpContext = 280;
inline constexpr std::uint32_t kOrdinaryPartHelpContext = 0;

// Told by the kind tests of the part and of its behaviour.
bool IsSpecialPartForHelp(const CPart& part);
// nullopt: no part picked, the contents are wanted.
std::optional<std::uint32_t> HelpContextOfPickedParts(const CCktDoc& doc);

}  // namespace skemora
