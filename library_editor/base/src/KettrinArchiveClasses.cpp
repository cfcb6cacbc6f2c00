/*
 * Keeps one program-wide table of archive classes, with a map from name to entry. The root entry
 * is made first, so every later registration has a base to fall back on.
 */
#include "kettrin/KettrinArchiveClasses.h"

namespace kettrin {

KettrinArchiveClasses& KettrinArchiveClasses::Instance() {
  static KettrinArchiveClasses classes;
  return classes;
}

KettrinArchiveClasses::KettrinArchiveClasses() {
  platform::ArchiveClass& root = classes_.emplace_back();
  root.name = "CObject";
  root.versionable = false;
  object_ = &root;
  byName_.emplace(root.name, &root);
}

const platform::ArchiveClass* KettrinArchiveClasses::FindClass(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const platform::ArchiveClass& KettrinArchiveClasses::Register(
    std::string_view name, const char* base, std::uint16_t schema, bool versionable,
    platform::ArchiveObject* (*create)()) {
  platform::ArchiveClass* entry = nullptr;
  if (auto it = byName_.find(std::string(name)); it != byName_.end()) {
    entry = it->second;
  } else {
    // Growing a deque at its end moves no element, so pointers held by the map and by derived
    // classes' base fields stay valid.
    entry = &classes_.emplace_back();
    entry->name = std::string(name);
    byName_.emplace(entry->name, entry);
  }
  // A base must be registered before its derived classes; a class naming itself gets the root.
  const platform::ArchiveClass* declared = base ? FindClass(base) : nullptr;
  entry->base = declared && declared != entry ? declared : object_;
  entry->schema = schema;
  entry->versionable = versionable;
  entry->create = create;
  return *entry;
}

}  // namespace kettrin
