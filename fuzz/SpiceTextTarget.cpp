// The library editor's SPICE text readers and its POLY statement reader: every in-memory reader
// walked over the input until it stops moving, the text rewrites, the POLY reader with each
// input's controlling expression, and the stream and byte-file readers over the input as a file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "kettrin/PolySource.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"

namespace {

using Reader = std::string (*)(std::string_view, std::size_t&, char&);

// Reads items until the reader gives an empty one or stops moving; the position may never run
// past the end.
void Walk(Reader reader, std::string_view text) {
  // The position starts at 0 for each reader, and the cap of 100000 items bounds a reader that
  // keeps moving without reaching an end.
  std::size_t pos = 0;
  char stop = ' ';
  for (int n = 0; n < 100000; ++n) {
    const std::size_t before = pos;
    const std::string item = reader(text, pos, stop);
    // One past the end is still accepted: for a text of 5 characters a position of 6 passes and 7
    // traps.
    if (pos > text.size() + 1) __builtin_trap();
    // A non-empty item with an unmoved position would be read again until the cap, so either sign
    // ends the walk.
    if (item.empty() || pos == before) break;
  }
}

// Fits ReadParamName to the Reader signature: no name found becomes an empty string, which ends
// Walk.
std::string ParamName(std::string_view text, std::size_t& pos, char& stop) {
  return kettrin::ReadParamName(text, pos, stop).value_or(std::string());
}

// Both peeks share one position and one pair of flags, so the second sees what the first left. The
// item is the stop character itself, and Walk ends after one round if neither peek moves the
// position.
std::string Peeked(std::string_view text, std::size_t& pos, char& stop) {
  bool ended = false;
  bool found = false;
  kettrin::PeekNextOnLine(text, pos, stop, ended, found);
  kettrin::PeekListItem(text, pos, stop, ended, found);
  return found ? std::string(1, stop) : std::string();
}

// Steps one character beyond the blanks so that Walk can go on. With "  a b" the position goes 0,
// 3, 5; at 5 nothing moves and the empty result ends the walk. The "x" only marks progress.
std::string Skipped(std::string_view text, std::size_t& pos, char&) {
  const std::size_t before = pos;
  kettrin::SkipBlanks(text, pos);
  if (pos < text.size()) ++pos;
  return pos == before ? std::string() : std::string("x");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  const std::string text = zxfuzz::Input(data, size);
  for (Reader reader : {Reader{kettrin::ReadToken}, Reader{kettrin::ReadValueToken}, Reader{ParamName},
                        Reader{kettrin::ReadRestOfLine}, Reader{kettrin::ReadLine},
                        Reader{kettrin::ReadStatementLastWord}, Reader{kettrin::ReadWordOnLine},
                        Reader{kettrin::ReadNumberOnLine}, Reader{kettrin::ReadToCloseParen},
                        Reader{kettrin::ReadLineFromCurrent}, Reader{kettrin::ReadParenToken},
                        Reader{kettrin::ReadListToken}, Reader{Peeked}, Reader{Skipped}})
    Walk(reader, text);
  // This loop has no cap, unlike Walk: it ends only because NextLine moves the position forward.
  std::size_t pos = 0;
  while (pos < text.size()) kettrin::NextLine(text, pos);
  std::string rewritten = text;
  kettrin::NormaliseSubcktText(rewritten);
  kettrin::ReplaceAll(text, "poly", "x");

  kettrin::PolySource source;
  kettrin::ReadPolySource(text, source);
  for (const std::string& input : source.inputs)
    kettrin::MakeControlExpression(source.controlledByCurrent, input, source.name);

  static const std::filesystem::path folder = zxfuzz::RunFolder("zx-fuzz-spice-text");
  const std::string path = (folder / "input.txt").string();
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // the file is opened for reading.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  if (std::FILE* stream = std::fopen(path.c_str(), "rb")) {
    char stop = ' ';
    int depth = 0;
    bool quoted = false;
    std::string echo;
    // feof turns true only after a read has met the end, so even an empty file gets one round. The
    // stop character, depth and quote flag carry over from round to round, and each reader starts
    // where the one before left the stream.
    for (int n = 0; n < 100000 && !std::feof(stream); ++n) {
      kettrin::ReadQuotedTokenFile(stream, stop, echo, depth, quoted);
      kettrin::ReadTokenFile(stream, stop, echo);
      kettrin::ReadItemFile(stream, stop, echo);
      bool atEnd = false;
      kettrin::SkipBlanksFile(stream, stop, atEnd, echo);
    }
    std::fclose(stream);
  }
  if (auto file = kettrin::OpenStdioFile(path)) {
    char stop = ' ';
    std::string echo;
    // Here the position is compared with the length, so an empty file gets no round. The cap ends
    // the loop if the readers stop short of the end.
    for (int n = 0; n < 100000 && file->GetPosition() < file->GetLength(); ++n) {
      kettrin::ReadTokenStdio(*file, stop, echo);
      bool ended = false;
      std::string statement;
      kettrin::ReadStatementStdio(*file, stop, ended, statement);
      kettrin::ReadParamNameStdio(*file, stop, echo);
      kettrin::ReadLineStdio(*file, stop, echo);
      bool atEnd = false;
      kettrin::SkipBlanksStdio(*file, stop, atEnd, echo);
    }
  }
  return 0;
}
