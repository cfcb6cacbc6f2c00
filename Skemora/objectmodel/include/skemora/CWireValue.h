#pragma once
// Logic value of a digital wire: level, strength and whether it is valid.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CWireValue : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CWireValue)

 public:
  // Levels: 0, 1, 254 unknown, 255 undefined. Strengths: 0 unknown, 1 high impedance,
  // 2 resistive, 3 strong.
  static constexpr std::uint8_t kLevelUnknown = 254;
  static constexpr std::uint8_t kLevelUndefined = 255;

  CWireValue() = default;
  CWireValue(std::uint8_t level, std::uint8_t strength, bool valid)
      : level(level), strength(strength), valid(valid ? 1 : 0) {}

  // "level, strength" as GetText writes it. An empty text makes the value not valid; a bad
  // level or strength is reported and read as unknown level, respectively resistive. False
  // when something was reported.
  bool Parse(std::string_view text);
  // "%c, %c"; empty when not valid.
  std::string GetText() const;
  void Assign(const CWireValue& other);

  // Record: level (byte), strength (byte), valid (dword).
  void Serialize(platform::Archive& ar) override;

  std::uint8_t level = kLevelUndefined;
  std::uint8_t strength = 0;
  std::int32_t valid = 0;
};

inline constexpr std::string_view kIllegalWireValueMessage = "illegal wire value";
inline constexpr std::string_view kIllegalWireStrengthMessage = "illegal wire strength";

}  // namespace skemora
