#pragma once
// What the port, input and seven-segment parts' sources share: the grid unit their drawings are
// measured in, the strength of a driven level, the level letters switch and the constructor
// the part registry calls.
#include <cstdint>

#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/PortParts.h"

namespace skemora::port_part_kit {

inline constexpr int u = kPortGrid;
inline constexpr std::int32_t kStrong = 3;

// H and L in place of 1 and 0 (the document's setting).
inline bool LevelLetters(const CCktDoc* doc) { return doc && doc->m_nUseHL != 0; }

template <class T>
CPart* Build(const CPartTemplate* source, CCktDoc* doc) {
  return source ? new T(*source, doc) : new T(doc);
}

}  // namespace skemora::port_part_kit
