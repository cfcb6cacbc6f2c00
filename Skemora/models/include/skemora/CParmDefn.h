#pragma once
// One parameter definition of a process model type or of a parameterised-subcircuit model
// definition: name, texts, the type flags of the SPICE parameter descriptor, and the marks and
// positions the owner and the parts database use.
#include <cstdint>
#include <string>

#include "platform/Archive.h"
#include "skemora/CValue.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

// Bits of a definition's type flags; the low byte is the value type code.
inline constexpr std::int32_t kParmFlag = 0x1;
inline constexpr std::int32_t kParmReal = 0x4;
inline constexpr std::int32_t kParmAsk = 0x1000;
inline constexpr std::int32_t kParmSet = 0x2000;
inline constexpr std::int32_t kParmVector = 0x8000;
inline constexpr std::int32_t kParmRedundant = 0x10000;
inline constexpr std::int32_t kParmPrincipal = 0x20000;

// The unit-and-default entry that goes with a descriptor row; the third word is not used.
struct ParamUnitEntry {
  const char* unit;
  const char* defaultText;
  const char* third;
};

class CParmDefn : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CParmDefn)

 public:
  CParmDefn() = default;
  CParmDefn(const CParmDefn&) = default;
  CParmDefn& operator=(const CParmDefn&) = default;
  // From a descriptor row and, when given, its unit entry: model ID 0, no model type.
  CParmDefn(const IFparm& row, const ParamUnitEntry* unit);
  ~CParmDefn() override = default;

  // False exactly when defaults match (or this one's is empty and the other's "x"),
  // descriptions, model types and names match ignoring case, type, array index and parameter
  // ID are equal, both or neither are inputs, and the required marks are equal.
  bool DiffersFrom(const CParmDefn& other) const;
  // The same test without descriptions and input marks.
  bool SameAs(const CParmDefn& other) const;

  // " (paramDefn ...)" and a line feed; texts quoted with the reversible escape.
  std::string WriteText() const;
  // Legacy record; the required mark only for files above version 51.
  void Serialize(platform::Archive& ar) override;

  // Set and not redundant: a value of the owner belongs to it.
  bool IsSettable() const { return (type & kParmSet) && !(type & kParmRedundant); }
  // Settable and not a vector: shown in the owner's list.
  bool IsListed() const { return IsSettable() && !(type & kParmVector); }
  bool IsFlag() const { return (type & kParmFlag) != 0; }
  std::uint16_t ValueType() const { return static_cast<std::uint16_t>(type & 0xFF); }

  std::int32_t modelID = 0;
  // Bit 17 of a descriptor's flags; neither archived nor stored.
  bool principal = false;
  std::string typValue;
  // "x" or empty: no default.
  std::string defValue;
  std::string description;
  std::int32_t ownerModelID = 0;
  // "Process", "ParamSub", or empty for a definition made from a device descriptor.
  std::string modelType;
  std::string name;
  std::string units;
  std::int32_t type = 0;
  std::int16_t isInput = 0;
  std::int16_t isOutput = 0;
  std::int16_t isRequired = 0;
  std::int16_t arrayIndex = 0;
  std::int32_t paramID = 0;
};

}  // namespace skemora
