/*
 * Converts names and numbers to the forms that decks, quoted text and archives need, and reads
 * counted strings and value records back. The in-place helpers swap characters, and
 * VirtualAmmeterKey chains them into one lookup key. On the stream side ReadCountedString checks
 * the announced length against StreamBytesLeft before taking any text, and ReadValueRecord builds
 * on it. Malformed input is reported by exceptions, so callers see either a full result or a
 * throw.
 */
#include "skemora/TextConversions.h"

#include <cstring>
#include <stdexcept>

#include "common/DeckFields.h"
#include "platform/Text.h"
#include "skemora/CValue.h"

namespace skemora {

namespace {

// Treats from as a set of characters, not as a sequence. Each hit is replaced one for one, so the
// length stays the same.
void Replace(std::string& text, std::string_view from, char to) {
  for (char& c : text)
    if (from.find(c) != std::string_view::npos) c = to;
}

// The length line of a counted string: optional blanks, an optional sign and digits, then
// the rest of the line.
long ReadLengthLine(std::istream& in) {
  long length = -1;
  if (!(in >> length)) throw std::runtime_error("counted string: length expected");
  if (length < 0) throw std::runtime_error("counted string: negative length");
  // One line end is the length line's own: a text that starts with blanks or line ends keeps
  // them, and the fields after it stay in step.
  while (in && (in.peek() == ' ' || in.peek() == '\t' || in.peek() == '\r')) in.get();
  if (in && in.peek() == '\n') in.get();
  // A negative answer means the stream cannot tell its size. The check is then skipped, and
  // ReadCountedString finds a short text by running into its end.
  const long long left = StreamBytesLeft(in);
  if (left >= 0 && length > left) throw std::runtime_error("counted string: longer than the file");
  return length;
}

}  // namespace

// An empty text passes, so callers that need a number must test for emptiness themselves.
bool IsAllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void SpacesToUnderscores(std::string& text) { Replace(text, " ", '_'); }
void SeparatorsToUnderscores(std::string& text) { Replace(text, " -.", '_'); }
void CommasToPeriods(std::string& text) { Replace(text, ",", '.'); }

void MakeDeckFieldSafe(std::string& text) { text = common::DeckFieldSafe(text); }

std::string VirtualAmmeterKey(std::string_view node, std::string_view refName,
                              std::string_view pinName) {
  // Lower case comes last, so names differing only in case share a key. Node "N+1" enters the key
  // as "np1", because '+' has become 'p' by then.
  std::string key = std::string(node) + "__" + std::string(refName) + "__" + std::string(pinName);
  MakeSpiceSafeName(key);
  MakeDeckFieldSafe(key);
  return platform::AsciiLower(key);
}

void MakeUpperInPlace(std::string& text) { text = platform::AsciiUpper(text); }

void MakeSpiceSafeName(std::string& text) {
  static constexpr struct {
    char from;
    char to;
  } kSafe[] = {{' ', '_'},  {'+', 'p'}, {'-', 'm'}, {'/', 's'}, {'\'', 'a'},
               {'\\', 'b'}, {'(', 'o'}, {')', 'c'}, {'"', 'q'}};
  for (char& c : text)
    for (const auto& r : kSafe)
      if (c == r.from) {
        // Stopping at the first match keeps a replacement from being looked up again.
        c = r.to;
        break;
      }
}

// A double quote becomes two apostrophes, so the result can be longer than the input: 5" turns
// into 5''.
std::string EscapeQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"')
      out += "''";
    else
      out += c;
  }
  return out;
}

std::string WordArrayText(const std::vector<std::uint16_t>& words) {
  std::string out = "(wordarray ";
  for (std::uint16_t w : words) out += " " + std::to_string(static_cast<unsigned>(w));
  out += ")";
  return out;
}

std::string ReadShortCountedString(platform::Archive& ar) {
  const std::uint16_t length = ar.ReadWord();
  return ar.ReadBytes(length);  // ReadBytes checks the bytes left first
}

std::size_t ReadShortCountedStringInto(platform::Archive& ar, char* buffer, std::size_t size) {
  // The position is taken before the length is read, so an error points at the start of the
  // string. The buffer needs one byte beyond the length: size 4 holds at most 3 characters.
  const std::size_t at = ar.Position();
  const std::uint16_t length = ar.ReadWord();
  if (!buffer || static_cast<std::size_t>(length) + 1 > size)
    throw platform::ArchiveError(platform::ArchiveError::Cause::Generic,
                                 "counted string longer than its buffer", at);
  const std::string bytes = ar.ReadBytes(length);
  std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[length] = '\0';
  return length;
}

std::string ReadCountedString(std::istream& in) {
  const long length = ReadLengthLine(in);
  std::string out;
  // Grow as characters arrive rather than trusting the length for the allocation.
  for (long i = 0; i < length; ++i) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof())
      throw std::runtime_error("counted string: text ended early");
    out += static_cast<char>(c);
  }
  return out;
}

std::size_t ReadCountedStringInto(std::istream& in, char* buffer, std::size_t size) {
  // The text is consumed before the size test, so after a throw for a small buffer the stream
  // already stands behind the string.
  const std::string text = ReadCountedString(in);
  if (!buffer || text.size() + 1 > size)
    throw std::runtime_error("counted string longer than its buffer");
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return text.size();
}

// Reads mantissa, exponent, counted suffix and trailing number, then at most one line end. The
// record is filled only after all parts are read, so failed input leaves it unchanged. The suffix
// is cut to three characters, and the text is formatted last because it is made from the other
// fields.
void ReadValueRecord(std::istream& in, NumberRecord& record) {
  double mantissa = 0;
  int exponent = 0;
  if (!(in >> mantissa >> exponent)) throw std::runtime_error("value record: number expected");
  std::string suffix = ReadCountedString(in);
  int trailing = 0;
  if (!(in >> trailing)) throw std::runtime_error("value record: trailing number expected");
  while (in && platform::IsAsciiSpace(static_cast<char>(in.peek())) && in.peek() != '\n') in.get();
  if (in.peek() == '\n') in.get();
  record.mantissa = static_cast<float>(mantissa);
  record.exponent = exponent;
  record.suffix = suffix.substr(0, 3);
  record.trailing = trailing;
  record.text = FormatParsedNumber(record);
}

long long StreamBytesLeft(std::istream& in) {
  if (!in) return -1;
  // A number read to the end of the text leaves the end-of-file mark, and tellg would then fail
  // the stream and tell nothing: nothing is left.
  if (in.eof()) return 0;
  const std::istream::pos_type at = in.tellg();
  if (at == std::istream::pos_type(-1)) return -1;
  in.seekg(0, std::ios::end);
  const std::istream::pos_type end = in.tellg();
  // Goes back to where reading stood, so asking for the size does not disturb the caller.
  in.seekg(at);
  if (end == std::istream::pos_type(-1)) return -1;
  return static_cast<long long>(end - at);
}

std::int32_t ReadIntegerLine(std::istream& in) {
  long long number = 0;
  if (!(in >> number)) throw std::runtime_error("integer line expected");
  while (in && platform::IsAsciiSpace(static_cast<char>(in.peek()))) in.get();
  // Peeking at the end of the stream can set the fail bit although the number was read well. Only
  // that bit is cleared; the end-of-file mark stays.
  in.clear(in.rdstate() & ~std::ios::failbit);
  // Keeps the low 32 bits: 4294967295 comes back as -1.
  return static_cast<std::int32_t>(number);
}

void ReadValueRecordInto(std::istream& in, CValue& value) {
  NumberRecord record;
  ReadValueRecord(in, record);
  value.SetText(record.text);
  value.ParsedNumberToDouble(record);
}

}  // namespace skemora
