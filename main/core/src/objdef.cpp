#include "zantrax/core/objdef.h"

#include "zantrax/core/CoreContext.h"
#include "zantrax/core/DataFile.h"

namespace zantrax {

void CElementInList::CopyFrom(const CElementInList& other) {
  m_flag = other.m_flag;
  m_id = other.m_id;
}

CElementInList* CElementInList::Clone() const { return new CElementInList(*this); }

CElementInList* CElementInList::Retain() {
  ++m_refCount;
  return this;
}

CElementInList* CElementInList::Release() {
  if (m_refCount > 1) {
    --m_refCount;
    return nullptr;
  }
  m_refCount = 0;
  delete this;
  return nullptr;
}

void CElementInList::AbstractOpA() { platform::AssertFailed("false", "objdef", 125); }
void CElementInList::AbstractOpB() { platform::AssertFailed("false", "objdef", 133); }

void CElementInList::ReadId() {
  int id = 0;
  if (ReadDataFileInt(SharedInputDataFile(), id)) m_id = id;
}

std::FILE* SharedInputDataFile() { return CoreContext::Get().inputDataFile; }
void SetSharedInputDataFile(std::FILE* file) { CoreContext::Get().inputDataFile = file; }

}  // namespace zantrax
