#include "skemora/SharedRecord.h"

#include "skemora/CElementInList.h"
#include "skemora/IndexLists.h"

namespace skemora {

void CSharedRecord::Release() {
  if (refCount_ > 1)
    --refCount_;
  else
    delete this;
}

bool IsShareable(const platform::ArchiveObject* object) {
  return dynamic_cast<const CElementInList*>(object) || dynamic_cast<const CDoubleArray*>(object) ||
         dynamic_cast<const CSharedRecord*>(object);
}

void RetainShare(platform::ArchiveObject* object) {
  if (auto* element = dynamic_cast<CElementInList*>(object))
    element->Retain();
  else if (auto* array = dynamic_cast<CDoubleArray*>(object))
    array->Retain();
  else if (auto* record = dynamic_cast<CSharedRecord*>(object))
    record->Retain();
}

void ReleaseShare(platform::ArchiveObject* object) {
  if (!object) return;
  if (auto* element = dynamic_cast<CElementInList*>(object))
    element->Release();
  else if (auto* array = dynamic_cast<CDoubleArray*>(object))
    array->Release();
  else if (auto* record = dynamic_cast<CSharedRecord*>(object))
    record->Release();
  else
    delete object;
}

platform::ArchiveObject* ReadSharedReference(platform::Archive& ar,
                                             const platform::ArchiveClass* expected) {
  platform::ArchiveObject* object = ar.ReadObject(expected);
  if (!object) return nullptr;
  if (!ar.LastObjectWasNew()) {
    // Held by an owner being read, or by a reader that keeps no count: not ours to keep.
    const bool keep = !ar.IsBeingRead(object) && IsShareable(object);
    ar.ReturnReference(object);
    if (!keep) return nullptr;
  } else if (!IsShareable(object)) {
    // Owned outright: an owner that claims what it reads must not take it too.
    ar.Claim(object);
  }
  RetainShare(object);
  return object;
}

}  // namespace skemora
