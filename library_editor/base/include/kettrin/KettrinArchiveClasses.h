#pragma once
// The library editor's persistent classes, found by their stored names when its archives are
// read (symbol files, clipboard records). Kept apart from the schematic control's registry:
// both programs have classes named TLine, TRectangle, ... whose records differ.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Archive.h"

namespace kettrin {

class KettrinArchiveClasses final : public platform::ArchiveClassLookup {
 public:
  static KettrinArchiveClasses& Instance();

  const platform::ArchiveClass* FindClass(std::string_view name) const override;
  // Adds the class, or updates the entry of that name in place (its address stays). base
  // names a registered class; null or unknown: the root object class "CObject".
  const platform::ArchiveClass& Register(std::string_view name, const char* base,
                                         std::uint16_t schema, bool versionable,
                                         platform::ArchiveObject* (*create)());
  // The framework's root object class.
  const platform::ArchiveClass& ObjectClass() const { return *object_; }

 private:
  KettrinArchiveClasses();
  std::deque<platform::ArchiveClass> classes_;
  std::unordered_map<std::string, platform::ArchiveClass*> byName_;
  platform::ArchiveClass* object_ = nullptr;
};

}  // namespace kettrin
