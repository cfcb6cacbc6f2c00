#pragma once
// Shares of objects that several records of an old file may name: list elements, double
// arrays and the shared records below each keep a use count; a reader that keeps a reference
// takes a share and lets it go when it is done.
#include "platform/Archive.h"

namespace skemora {

// Base of the reference-counted records that old files hold inside results (values, nodes,
// functions, tokens). Release deletes the record when its count is 1 or less, otherwise takes
// 1 off, as the list elements do.
class CSharedRecord : public platform::ArchiveObject {
 public:
  CSharedRecord() = default;
  // A copy starts with no shares.
  CSharedRecord(const CSharedRecord&) : platform::ArchiveObject() {}
  CSharedRecord& operator=(const CSharedRecord&) = delete;

  void Retain() { ++refCount_; }
  void Release();
  int GetRefCount() const { return refCount_; }

 private:
  int refCount_ = 0;
};

// True for the objects that keep a use count (list elements, double arrays, shared records).
bool IsShareable(const platform::ArchiveObject* object);
// One more share of a shareable object; nothing for others.
void RetainShare(platform::ArchiveObject* object);
// Lets one share go: a shareable object by its count, any other object is deleted.
void ReleaseShare(platform::ArchiveObject* object);

// Reads an object reference that the reader keeps with one share (expected: the class it must
// be or derive from, null for any). A new object is taken; a back reference is shared when
// its object keeps a use count. A reference to an object whose own record is being read (an
// owner of the reader) and a back reference to an object without a use count are not kept:
// null. Archive errors pass to the caller.
platform::ArchiveObject* ReadSharedReference(platform::Archive& ar,
                                             const platform::ArchiveClass* expected);

}  // namespace skemora
