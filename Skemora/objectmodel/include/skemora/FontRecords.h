#pragma once
// The archive record of a logical font: five 32-bit integers (height, width, escapement,
// orientation, weight), eight bytes (italic, underline, strike-out, character set, output
// precision, clip precision, quality, pitch and family) and the face name as a counted text.
#include "common/fonts/FontChoice.h"

namespace platform {
class Archive;
}

namespace skemora {

// Reads or writes the record in the archive's direction; a read keeps at most 31 bytes of
// the face name.
void SerializeLogFont(platform::Archive& ar, common::LogFont& font);

}  // namespace skemora
