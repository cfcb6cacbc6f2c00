/*
 * Walks a subcircuit text line by line and runs the switch converter again on commented source
 * models. The state of the line before (raw text, trimmed text, commented model name) is carried
 * along, so a ".model" line can be matched with the source above it. A commented model is held
 * back one step and then either dropped in favour of the converter's output or written ahead of
 * the next line.
 */
#include "kettrin/SwitchModelText.h"

#include "kettrin/ModelTypeCheck.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/Text.h"

namespace kettrin {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A prefix test, so a type with its parameter list attached, "vswitch(ron=1", also counts. It
// expects lower-case text.
bool IsSwitchType(std::string_view type) {
  return type.starts_with("vswitch") || type.starts_with("cswitch");
}

}  // namespace

std::int32_t FixSwitchModelText(std::string_view input, std::string& output,
                                std::string_view modelName) {
  if (input.find("vswitch") == std::string_view::npos &&
      input.find("cswitch") == std::string_view::npos) {
    output = input;
    return 0;
  }
  std::string work = platform::AsciiLower(input);
  JoinContinuationLines(work);
  work = std::string(platform::Trim(work));

  std::string out;
  std::int32_t result = 0;
  std::string raw, commentedName, trimmed;
  std::string previousRaw, previousCommentedName, previousTrimmed;
  // A commented ".model" line held back until the next line shows whether a conversion
  // replaces it; written at its place otherwise, so its source is never lost.
  std::string heldComment;
  std::size_t pos = 0;
  while (pos < work.size()) {
    char stop = ' ';
    const std::string line = ReadLine(work, pos, stop);
    if (line.empty()) break;  // the end, or a NUL that ends the text
    previousRaw = raw;
    previousCommentedName = commentedName;
    previousTrimmed = trimmed;
    raw = line;
    trimmed = std::string(platform::TrimLeft(line));
    // The name lives for one line: it is cleared here and set again just by a commented model or
    // an old-style line. Any other line in between ends the pairing.
    const std::string setAside = commentedName;
    commentedName.clear();
    bool commentedModel = false;
    bool oldStyle = false;

    if (trimmed.starts_with('*')) {
      std::size_t at = 1;
      char s = ' ';
      const std::string word = ReadToken(trimmed, at, s);
      if (platform::IEquals(word, "old-style")) {
        oldStyle = true;
        commentedName = setAside;
        // The line before takes the marker's place in the state too, so a ".model" line after the
        // marker still finds its commented source in previousRaw.
        raw = trimmed = previousTrimmed;
      } else if (platform::IEquals(word, ".model")) {
        commentedName = ReadToken(trimmed, at, s);
        previousCommentedName = commentedName;
        ReadToken(trimmed, at, s);
        commentedModel = true;
      }
    }

    std::string lineOut;
    bool replacesHeld = false;
    if (trimmed.empty() || previousRaw.empty() || previousCommentedName.empty() ||
        commentedModel) {
      if (!commentedModel) lineOut = raw + std::string(kLineEnd);
    } else if (trimmed.starts_with('.')) {
      std::size_t at = 0;
      char s = ' ';
      ReadToken(trimmed, at, s);
      const std::string name = ReadToken(trimmed, at, s);
      std::int32_t changed = 0;
      std::string converted;
      if (platform::IEquals(name, previousCommentedName)) {
        // The converter wrote "* " before the source line.
        std::string_view commented = previousRaw;
        if (commented.starts_with('*')) commented.remove_prefix(1);
        const std::string source(platform::TrimLeft(commented));
        std::size_t sourceAt = 0;
        char sourceStop = ' ';
        // Skips ".model" and the name, so that the next token is the type.
        ReadToken(source, sourceAt, sourceStop);
        ReadToken(source, sourceAt, sourceStop);
        if (IsSwitchType(ReadToken(source, sourceAt, sourceStop))) {
          // Reported before the conversion is tried, so the note appears even when the model line
          // stays as it was.
          ReportNote("switch model " + std::string(modelName) + ".\n" + source);
          std::int32_t flag = 0;
          if (ConvertSwitchModelLine(source, converted, modelName, flag)) {
            changed = flag;
            result = flag;
          }
        }
      }
      // Without a change flag the existing model line is kept, and the held comment is written
      // before it.
      if (changed) {
        // Trailing line ends of the converter's text are trimmed first, so exactly one CR LF
        // follows.
        lineOut = std::string(platform::TrimRight(converted)) + std::string(kLineEnd);
        replacesHeld = true;
      } else {
        lineOut = raw + std::string(kLineEnd);
      }
    } else {
      lineOut = raw + std::string(kLineEnd);
    }

    // An old-style line writes the held comment itself (it is the line before).
    if (!heldComment.empty() && !replacesHeld && !oldStyle) out += heldComment + std::string(kLineEnd);
    heldComment = commentedModel ? raw : std::string();
    out += lineOut;
  }
  if (!heldComment.empty()) out += heldComment + std::string(kLineEnd);
  output = std::move(out);
  return result;
}

}  // namespace kettrin
