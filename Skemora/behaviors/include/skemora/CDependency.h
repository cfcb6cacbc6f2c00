#pragma once
// One dependency of a macro-model: the subcircuit (kind 1) or process model (kind 0) named
// child that the subcircuit parent uses. Its block, inside the macro-model's:
//   " (dependency (prop child \"c\") (prop parent \"p\"))\n"
// The kind is not written.
#include <cstdint>
#include <string>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CPrimitiveModel;

class CDependency : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CDependency)

 public:
  CDependency() = default;
  CDependency(std::string parentName, std::string childName, std::int16_t dependencyKind)
      : parent(std::move(parentName)), child(std::move(childName)), kind(dependencyKind) {}
  // The link to the document's process model is not copied.
  CDependency(const CDependency& other)
      : platform::ArchiveObject(other),
        parent(other.parent),
        child(other.child),
        kind(other.kind),
        spareWord(other.spareWord) {}
  CDependency& operator=(const CDependency&) = delete;

  std::string GetText() const;

  std::string parent;
  std::string child;
  std::int16_t kind = 0;
  std::int32_t spareWord = 0;
  // A process model dependency: the document's model of that name, once resolved; not owned.
  CPrimitiveModel* model = nullptr;
};

}  // namespace skemora
