#pragma once
// Small helpers of the wiring classes' circuit-text writers.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Archive.h"
#include "skemora/CUndoCommand.h"

namespace skemora {

class CCktDoc;

// The text in double quotes, with " and \ escaped by a backslash.
inline std::string QuotedText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Files of version 96 and later store the pins' vertices as object references, older files as
// list indexes resolved after loading; segment ends and vertex segments stay list indexes up to
// version 96 and are references from 97.
inline constexpr int kFirstReferenceVersion = 96;
inline constexpr int kFirstSegmentReferenceVersion = 97;

// A 16-bit count of items of at least bytesEach bytes, checked against the bytes left.
std::uint32_t ReadCheckedWordCount(platform::Archive& ar, std::size_t bytesEach);

// The document's open undo command when recording is asked, else null.
CUndoCommand* RecordingCommand(const CCktDoc* doc, bool recordUndo);

}  // namespace skemora
