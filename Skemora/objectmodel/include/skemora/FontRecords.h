#pragma once
// The archive records of a logical font and of a colour. The font: five 32-bit integers (height, width, escapement,
// orientation, weight), eight bytes (italic, underline, strike-out, character set, output
// precision, clip precision, quality, pitch and family) and the face name as a counted text.
#include <cstdint>

#include "common/fonts/FontChoice.h"

namespace platform {
class Archive;
}

namespace skemora {

// Reads or writes the record in the archive's direction; a read keeps at most 31 bytes of
// the face name.
void SerializeLogFont(platform::Archive& ar, common::LogFont& font);

// The colour: three words red, green and blue; a read takes the low byte of each and gives
// red | green << 8 | blue << 16, a write stores each component with a zero high byte.
void ReadColorRecord(platform::Archive& ar, std::uint32_t& colour);
void WriteColorRecord(platform::Archive& ar, std::uint32_t colour);

}  // namespace skemora
