#pragma once

#include "platform/Archive.h"
#include "skemora/CElementInList.h"
#include "skemora/CMyObArray.h"

namespace skemora {

// Reads the list and gives every element in it the list's use, also when the read stops part
// way: the list lets go of each slot when cleared, and an element something else holds too (a
// vertex a segment names, a results holder a signal names) would otherwise be freed under it.
inline void ReadHeldList(platform::Archive& ar, CMyObArray& list) {
  auto holdEach = [&list] {
    for (CElementInList* e : list.Slots())
      if (e) e->Retain();
  };
  try {
    list.Serialize(ar);
  } catch (...) {
    holdEach();
    throw;
  }
  holdEach();
}

// Writes the list, or reads it holding each element as ReadHeldList does.
inline void SerializeHeldList(platform::Archive& ar, CMyObArray& list) {
  if (ar.IsLoading())
    ReadHeldList(ar, list);
  else
    list.Serialize(ar);
}

}  // namespace skemora
