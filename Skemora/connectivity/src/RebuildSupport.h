#pragma once
// Walks over the parts and pins that the net rebuild and the width resolution share.
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skemora::rebuild {

template <class T, class F>
void ForEach(const CMyObArray& list, F&& f) {
  const std::vector<CElementInList*> slots = list.Slots();
  for (CElementInList* element : slots)
    if (auto* item = dynamic_cast<T*>(element)) f(*item);
}

inline CExtPin* ExtPinOf(const CPart& part, const CPinConnection& c) {
  const int index = c.pinKind == 1 ? c.pinIndex + part.secondGroupOffset : c.pinIndex;
  return part.GetExtPin(index);
}

// The internal pin that carries the bit of the external pin; null outside its width.
inline CIntPin* IntPinOf(const CPart& part, const CExtPin& ext, int bit) {
  if (ext.firstIntPin < 0 || bit < 0 || bit >= ext.intPinCount) return nullptr;
  return part.GetIntPin(ext.firstIntPin + bit);
}

inline int OrdinalOf(const CPart& part, const CIntPin* pin) {
  return part.GetIntPins() ? part.GetIntPins()->First().IndexOf(pin) : -1;
}

template <class F>
void ForEachExtPin(const CPart& part, F&& f) {
  if (!part.GetExtPins()) return;
  for (CElementInList* element : part.GetExtPins()->First().Slots())
    if (auto* ext = static_cast<CExtPin*>(element)) f(*ext);
}

template <class F>
void ForEachIntPin(const CPart& part, F&& f) {
  if (!part.GetIntPins()) return;
  for (CElementInList* element : part.GetIntPins()->First().Slots())
    if (auto* pin = static_cast<CIntPin*>(element)) f(*pin);
}

// One key per segment and bit. A key made of the ends' places would take two segments drawn
// over each other to two vertices at one place for one, and leave the wiring behind the second
// vertex off the net.
inline std::string SegmentKey(const CSegment& segment, int bit) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(&segment)) + ":" + std::to_string(bit);
}

// Called when the connectivity is reset: the pins a net rebuild gives by width go.
void ReleaseVariableWidthPins(CPart& part);

}  // namespace skemora::rebuild
