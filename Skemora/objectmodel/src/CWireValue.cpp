/*
 * Converts a wire's level and strength between the typed form "level, strength" and small numeric
 * fields, and stores them in an archive. An empty text stands for no value at all, which valid
 * records, and GetText gives it back as an empty string.
 */
#include "skemora/CWireValue.h"

#include "platform/Messages.h"
#include "platform/Text.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CWireValue, "CObject")

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// First non-blank character at or after pos, or 0.
char NextNonBlank(std::string_view text, std::size_t pos) {
  while (pos < text.size() && Blank(text[pos])) ++pos;
  return pos < text.size() ? platform::AsciiLower(text[pos]) : '\0';
}

}  // namespace

// Reads the first non-blank character and the first one after the comma, in either case, ignoring
// the rest. "1" gives level 1 at strength 3, and "0, r" gives level 0 at strength 2. The result is
// false for an illegal character, but the fields are still filled and valid stays 1.
bool CWireValue::Parse(std::string_view text) {
  if (text.empty()) {
    // Level and strength keep their old contents, so valid has to be tested before they are used.
    valid = 0;
    return true;
  }
  bool legal = true;
  valid = 1;
  // The strength used when the text gives none; the level cases may change it, and a strength
  // after the comma overrides both.
  strength = 3;
  const char levelChar = NextNonBlank(text, 0);
  const std::size_t comma = text.find(',');
  const char strengthChar = comma == std::string_view::npos ? '\0' : NextNonBlank(text, comma + 1);

  switch (levelChar) {
    case '\0':
    case '?':
      level = kLevelUnknown;
      strength = 0;
      break;
    case '0':
      level = 0;
      break;
    case '1':
      level = 1;
      break;
    case 'x':
      level = kLevelUndefined;
      strength = 3;
      break;
    case 'z':
      level = kLevelUnknown;
      // So "z" alone means an unknown level at strength 1. GetText writes it as "?, z", which
      // Parse reads back to the same pair.
      strength = 1;
      break;
    default:
      level = kLevelUnknown;
      platform::Alert(kIllegalWireValueMessage);
      legal = false;
      break;
  }
  switch (strengthChar) {
    case '\0':
      break;
    case '?':
      strength = 0;
      break;
    case 'z':
      strength = 1;
      break;
    case 'r':
      strength = 2;
      break;
    case 's':
      strength = 3;
      break;
    default:
      strength = 2;
      platform::Alert(kIllegalWireStrengthMessage);
      legal = false;
      break;
  }
  return legal;
}

std::string CWireValue::GetText() const {
  if (!valid) return std::string();
  char levelChar;
  switch (level) {
    case 0:
      levelChar = '0';
      break;
    case 1:
      levelChar = '1';
      break;
    case kLevelUndefined:
      levelChar = 'x';
      break;
    case kLevelUnknown:
      levelChar = '?';
      break;
    default:
      levelChar = static_cast<char>(level);
      break;
  }
  static constexpr char kStrength[] = {'?', 'z', 'r', 's'};
  // Guards the four-entry table; larger strengths are shown as '?'.
  const char strengthChar = strength < 4 ? kStrength[strength] : '?';
  std::string out;
  out += levelChar;
  out += ", ";
  out += strengthChar;
  return out;
}

void CWireValue::Assign(const CWireValue& other) {
  level = other.level;
  strength = other.strength;
  valid = other.valid;
}

void CWireValue::Serialize(platform::Archive& ar) {
  // Both branches must keep the same order and widths: two bytes, then a long.
  if (ar.IsStoring()) {
    ar.WriteByte(level);
    ar.WriteByte(strength);
    ar.WriteLong(valid);
  } else {
    level = ar.ReadByte();
    strength = ar.ReadByte();
    valid = ar.ReadLong();
  }
}

}  // namespace skemora
