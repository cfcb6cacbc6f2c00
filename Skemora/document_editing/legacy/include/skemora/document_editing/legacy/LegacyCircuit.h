#pragma once
// Old binary circuit files: their recognition, the whole read into a document and the
// conversion of what they hold into a circuit of the current model.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace skemora {

class CCktDoc;

inline constexpr const char* kLegacyVersionMessage =
    "Sorry, but this version of Zantrax can't open this circuit.\nIt must have been saved with "
    "the Windows version 2.1.1 or earlier\nOr with a previous Macintosh version.";
inline constexpr const char* kLegacyProblemMessage = "Problem opening circuit.";
inline constexpr const char* kLegacyStoreMessage = "Storing circuit... not implemented yet!";
inline constexpr const char* kLegacyFontMessage =
    "About to process m_defaultFreetextFont while loading circuit";
// The eight bytes that follow the version word of an old circuit file.
inline constexpr std::string_view kLegacyMagic{"ZANTRAX\0", 8};
// The oldest version read, and the size of the ignored header block after the magic.
inline constexpr int kOldestLegacyVersion = 17;
inline constexpr std::size_t kLegacyHeaderBlock = 128;

// The version of an old circuit file: the two bytes before the first run of the magic bytes,
// low byte first, as a signed word; magicEnd gets the offset after the magic. None when the
// bytes end before the magic (or the magic has fewer than two bytes before it).
struct LegacyVersion {
  int version = 0;
  std::size_t magicEnd = 0;
};
std::optional<LegacyVersion> ScanLegacyVersion(std::string_view bytes);

// True when the magic comes before the first "(" of the bytes (a circuit text has a "(" first).
bool IsLegacyCircuitFile(std::string_view bytes);

// Reads the file's bytes into the document (CCktDoc::Serialize over a loading archive). False
// after its message: a version refused leaves the document as it was; a load that failed
// leaves it empty.
bool ReadLegacyCircuit(CCktDoc& doc, std::string bytes);

}  // namespace skemora
