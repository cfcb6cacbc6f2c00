#pragma once
// The fixed tables of simulation model types: the 58 entries of the model editor's Model Type
// list with their type codes, the behaviour kind of a type code, the digital class of a digital
// device kind, and the n-th settable parameter of a parameter table.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/DeviceParams.h"

namespace skemora {
class CParmDefn;
}

namespace kettrin {

struct ParamDescriptor;

// Behaviour kinds.
enum BehaviorKind : int {
  kKindPrimitive = 0,
  kKindSubcircuit = 2,
  kKindDigitalPlain = 4,
  kKindDigitalDevice = 5,
  kKindDigitalClocked = 6,
  kKindDigitalSubcircuit = 7,
  kKindXSpice = 9,
  kKindParamSubcircuit = 10,
  kKindBus = 11,
  kKindTwoPort = 12,
  kKindNonLinear = 13,
};

struct ModelTypeEntry {
  std::string_view text;
  int typeCode;
};
inline constexpr int kModelTypeEntryCount = 58;
// The entries in list order (the list is not sorted: an entry's position is its index).
const std::array<ModelTypeEntry, kModelTypeEntryCount>& ModelTypeEntries();

int ModelTypeToBehaviorKind(unsigned typeCode);
// -1 outside 0..57.
int ComboIndexToModelType(int index);
// -1 for a code without an entry.
int ModelTypeToComboIndex(int typeCode);

// The digital class a digital model keeps as its behaviour kind: 6 clocked, 5 device (every
// code not named), 7 subcircuit, 4 plain.
int DigitalKindToClass(int deviceKind);
// The class of the kind the map gives the name (map: the digital device kind table's names to
// kinds, any map with find and end); a name it lacks counts as -1, class 5.
template <typename Map>
int DigitalKindNameToClass(const std::string& name, const Map& kinds) {
  const auto at = kinds.find(name);
  return DigitalKindToClass(at == kinds.end() ? -1 : static_cast<int>(at->second));
}

// The index of the n-th entry (from 0) that is settable (0x2000) and not redundant (0x10000);
// -1 for a negative n or too few such entries.
int FindSettableParamIndex(int n, std::span<const ParamDescriptor> table);
int FindSettableParamIndex(int n, common::ParamTable table);
// The same over parameter definition objects, by their type-flags word.
int FindSettableParamDefnIndex(int n, std::span<const skemora::CParmDefn* const> definitions);
int FindSettableParamDefnIndex(int n,
                               std::span<const std::unique_ptr<skemora::CParmDefn>> definitions);

}  // namespace kettrin
