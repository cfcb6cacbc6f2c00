#pragma once
// Parameter descriptor tables in the SPICE3 form: one entry per parameter of a device, a
// model, an analysis or the simulator options.
#include <cstdint>

namespace zantrax {

struct SpiceParamDescriptor {
  const char* keyword;
  int id;
  int dataType;  // value type in the low byte, plus the flags below
  const char* description;
};

inline constexpr int kParamAsk = 0x1000;         // can be asked
inline constexpr int kParamSet = 0x2000;         // can be set
inline constexpr int kParamRedundant = 0x10000;  // an alias of another entry

// Value type codes (the low byte of dataType, and the type code of a value).
inline constexpr int kTypeFlag = 1;
inline constexpr int kTypeInteger = 2;
inline constexpr int kTypeReal = 4;
inline constexpr int kTypeComplex = 8;
inline constexpr int kTypeDualArray = 16;  // also "node" in the descriptor tables
inline constexpr int kTypeString = 32;
inline constexpr int kTypeInstance = 64;
inline constexpr int kTypeParseTree = 128;

}  // namespace zantrax
