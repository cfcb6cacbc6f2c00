#pragma once
// One dependency of a macro-model: the subcircuit (kind 1) or process model (kind 0) named
// child that the subcircuit parent uses. Its block, inside the macro-model's:
//   " (dependency (prop child \"c\") (prop parent \"p\"))\n"
// The kind is not written there; the object's own archive record carries it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CPrimitiveModel;

class CDependency : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CDependency)

 public:
  CDependency() = default;
  CDependency(std::string parentName, std::string childName)
      : parent(std::move(parentName)), child(std::move(childName)) {}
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
  // Record: parent and child as archive strings, then the kind as a 16-bit word.
  void Serialize(platform::Archive& ar) override;

  std::string parent;
  std::string child;
  std::int16_t kind = 0;
  std::int32_t spareWord = 0;
  // A process model dependency: the document's model of that name, once resolved; not owned.
  CPrimitiveModel* model = nullptr;
};

// A list of dependencies that does not own them: whoever fills a list deletes its elements
// (DeleteAll), destroying the list leaves them alive.
class CDependencyList {
 public:
  CDependencyList() = default;
  CDependencyList(const CDependencyList&) = delete;
  CDependencyList& operator=(const CDependencyList&) = delete;

  void Add(CDependency* dependency) { items_.push_back(dependency); }
  int GetSize() const { return static_cast<int>(items_.size()); }
  CDependency* GetAt(int index) const { return items_[static_cast<std::size_t>(index)]; }
  // Deletes the element at the index and closes the gap.
  void DeleteAt(int index) {
    delete items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
  }
  // Deletes every element and empties the list.
  void DeleteAll() {
    for (CDependency* d : items_) delete d;
    items_.clear();
  }
  const std::vector<CDependency*>& Items() const { return items_; }

 private:
  std::vector<CDependency*> items_;
};

// The fields between a device line's name and the name of the model it uses, by the line's first
// letter (either case): 2 for D, 3 for J, Q, U, W, Z, 4 for M, O, S; -1 for a device that names
// no model. Both programs' dependency scans read model names by it.
int FieldsBeforeModelName(char letter);

}  // namespace skemora
