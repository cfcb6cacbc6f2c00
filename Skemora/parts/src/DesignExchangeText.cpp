/*
 * Writes words, rotations and positions for a script, and takes apart the key-value,
 * library-and-device and quoted texts that come the other way. ForEachPair is the shared reader
 * behind ParseAttributeText and ParsePinPairs, which differ in how they keep case and duplicates.
 * ScriptPlacement needs the turn that ScriptRotationOf computed, because the angle and the
 * mirroring choose its offset. No state is kept between calls.
 */
#include "skemora/DesignExchangeText.h"

#include <cmath>
#include <functional>

#include "platform/Text.h"

namespace skemora {

namespace {

bool EndsCommand(char c) { return c == ';' || c == '\'' || c == '"' || c == '\n' || c == '\r'; }

// Walks the key-value pairs of the text in order.
void ForEachPair(std::string_view text,
                 const std::function<void(std::string key, std::string value)>& take) {
  // A quote or semicolon where a key would start skips the rest of that line. A value in double
  // quotes may hold blanks, and one with no closing quote runs to the end of the text; a last key
  // without a value gets an empty one. For example, the line A 1 ; note followed by the line B "x
  // y" gives (A, 1) and (B, x y).
  const std::string_view t = platform::Trim(text);
  std::size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < t.size() && platform::IsAsciiSpace(t[pos])) ++pos;
  };
  auto word = [&] {
    const std::size_t start = pos;
    while (pos < t.size() && !platform::IsAsciiSpace(t[pos])) ++pos;
    return std::string(t.substr(start, pos - start));
  };
  while (pos < t.size()) {
    skipBlanks();
    if (pos >= t.size()) break;
    if (t[pos] == '\'' || t[pos] == ';') {
      while (pos < t.size() && t[pos] != '\n') ++pos;
      continue;
    }
    std::string key = word();
    skipBlanks();
    std::string value;
    if (pos < t.size() && t[pos] == '"') {
      const std::size_t close = t.find('"', pos + 1);
      const std::size_t end = close == std::string_view::npos ? t.size() : close;
      value = std::string(t.substr(pos + 1, end - pos - 1));
      pos = close == std::string_view::npos ? t.size() : close + 1;
    } else {
      value = word();
    }
    take(std::move(key), std::move(value));
  }
}

}  // namespace

std::string ScriptQuoted(std::string_view text) {
  // An inner single quote is doubled, so it's becomes 'it''s'.
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string ScriptWord(std::string_view text) {
  for (char c : text)
    if (EndsCommand(c)) return ScriptQuoted(text);
  return std::string(text);
}

ScriptRotation ScriptRotationOf(int r, bool flipX, bool flipY) {
  // The added 360 brings negative angles into 0 to 359: with both flips and r = 7, -90 becomes
  // 270.
  auto wrap = [](int a) { return ((a % 360) + 360) % 360; };
  ScriptRotation t;
  if (flipX && flipY) {
    t.angle = wrap((6 - r) * 90);
  } else if (flipX) {
    t.angle = wrap(r * 90);
    t.mirrored = true;
  } else if (flipY) {
    t.angle = wrap((r + 2) * 90);
    t.mirrored = true;
  } else {
    t.angle = wrap((4 - r) * 90);
  }
  t.text = (t.mirrored ? "MR" : "R") + std::to_string(t.angle);
  return t;
}

ScriptPoint ScriptPlacement(CPoint placedPins, CPoint symbolCentre, CPoint symbolPins,
                            int gridSpacing, int r, const ScriptRotation& turn) {
  struct Nudge {
    int dx, dy;
  };
  // Per angle 0, 90, 180, 270: not mirrored, mirrored.
  static constexpr Nudge kNudges[4][2] = {
      {{2, 50}, {50, 50}}, {{2, 2}, {50, 2}}, {{50, 2}, {2, 2}}, {{50, 50}, {2, 50}}};
  Nudge nudge{0, 0};
  // The table index relies on an angle from 0 to 270, which wrap in ScriptRotationOf provides.
  if (turn.angle % 90 == 0) nudge = kNudges[turn.angle / 90][turn.mirrored ? 1 : 0];
  const int s = gridSpacing / 32;
  const long long x0 = placedPins.x + static_cast<long long>(symbolCentre.x - symbolPins.x) * s;
  const long long y0 = placedPins.y + static_cast<long long>(symbolCentre.y - symbolPins.y) * s;
  auto cut = [](long long v) {
    // Truncates toward zero to a multiple of 96, then divides by 960, so results fall on tenths:
    // 250 becomes 192 and then 0.2.
    return static_cast<double>(static_cast<long long>(std::trunc(v / 96.0)) * 96) / 960.0;
  };
  return ScriptPoint{cut(x0 + nudge.dx), cut(r - y0 + nudge.dy)};
}

std::optional<DeviceTextParts> SplitEagleDeviceText(std::string_view text) {
  const std::string upper = platform::AsciiUpper(text);
  std::size_t at = upper.find(':');
  // A semicolon counts as separator only when there is no colon. EAGLE:lib:dev gives LIB.LBR and
  // DEV; with no second separator the device part stays empty.
  if (at == std::string::npos) at = upper.find(';');
  if (at == std::string::npos) return std::nullopt;
  const std::string rest = upper.substr(at + 1);
  std::size_t second = rest.find(':');
  if (second == std::string::npos) second = rest.find(';');
  if (second == std::string::npos) return DeviceTextParts{rest + ".LBR", std::nullopt};
  return DeviceTextParts{rest.substr(0, second) + ".LBR", rest.substr(second + 1)};
}

void ParseAttributeText(std::string_view text, std::vector<std::string>& keys,
                        std::map<std::string, std::string>& values) {
  ForEachPair(text, [&](std::string key, std::string value) {
    key = platform::AsciiLower(key);
    // A repeated key is listed again in keys, while the map keeps its last value.
    keys.push_back(key);
    values[key] = std::move(value);
  });
}

void ParsePinPairs(std::string_view text, std::vector<std::string>& keys,
                   std::vector<std::string>& values) {
  ForEachPair(text, [&](std::string key, std::string value) {
    keys.push_back(std::move(key));
    values.push_back(std::move(value));
  });
}

std::string StripQuotes(std::string_view text) {
  std::string_view t = platform::Trim(text);
  // The ends are handled separately, and the second emptiness check covers a text that was a
  // single quote.
  if (!t.empty() && t.front() == '\'') t.remove_prefix(1);
  if (!t.empty() && t.back() == '\'') t.remove_suffix(1);
  return std::string(t);
}

}  // namespace skemora
