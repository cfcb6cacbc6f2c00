#pragma once
// Registry of the control's persistent classes: stored class name, declared base, schema,
// versionable mark and factory. Archives find classes here by name.
//
// Every name of the control is listed in the registry's table with its schema; a class's own
// source file adds the factory with SKEMORA_IMPLEMENT_CLASS (or, for a class that cannot be
// created by name, SKEMORA_IMPLEMENT_ABSTRACT_CLASS), naming its C++ base for entries whose
// declared base the table leaves open. The factory is registered by a static object in that
// source file, so it exists once the file's object is linked into the program (any use of
// the class, such as T::StaticClass() or its constructor, links it).
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Archive.h"

namespace skemora {

class ClassRegistry final : public platform::ArchiveClassLookup {
 public:
  static ClassRegistry& Instance();

  const platform::ArchiveClass* FindClass(std::string_view name) const override;
  // The entry of a name; an unknown name is added as a versionable class of schema 0.
  platform::ArchiveClass& Require(std::string_view name);
  // Attaches a factory; base names the C++ base, used when the table gives no declared base.
  void Implement(std::string_view name, std::string_view base,
                 platform::ArchiveObject* (*create)());

  // The framework's root classes.
  const platform::ArchiveClass& ObjectClass() const { return *object_; }
  const platform::ArchiveClass& ObjectArrayClass() const { return *objectArray_; }

  // Number of entries (the root classes included).
  std::size_t size() const { return classes_.size(); }

 private:
  ClassRegistry();
  platform::ArchiveClass& Add(std::string_view name);

  std::deque<platform::ArchiveClass> classes_;
  std::unordered_map<std::string, platform::ArchiveClass*> byName_;
  std::unordered_map<const platform::ArchiveClass*, bool> baseGiven_;
  platform::ArchiveClass* object_ = nullptr;
  platform::ArchiveClass* objectArray_ = nullptr;
};

// Reads one object reference that must be a T (or of a class declared on it); null for the
// null reference. The caller owns a new object (ar.LastObjectWasNew()).
template <class T>
T* ReadObjectOf(platform::Archive& ar) {
  const std::size_t at = ar.Position();
  platform::ArchiveObject* object = ar.ReadObject(&T::StaticClass());
  if (!object) return nullptr;
  T* typed = dynamic_cast<T*>(object);
  if (!typed) {
    const std::string name = object->GetRuntimeClass().name;
    if (ar.LastObjectWasNew()) object->DiscardAfterFailedRead();
    throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                 "object of class " + name + " is not a " + T::StaticClass().name,
                                 at);
  }
  return typed;
}

// Adds a factory at start-up (used by the macros below).
struct ClassRegistrar {
  ClassRegistrar(const char* name, const char* base, platform::ArchiveObject* (*create)()) {
    ClassRegistry::Instance().Implement(name, base, create);
  }
};

}  // namespace skemora

// In the class body: the class's registry entry and its run-time class.
#define SKEMORA_DECLARE_CLASS(cls)                      \
 public:                                                \
  static const ::platform::ArchiveClass& StaticClass(); \
  const ::platform::ArchiveClass& GetRuntimeClass() const override;

// In the class's source file, outside any namespace block is not required; base is the
// name of the C++ base class (a string of the registered name).
#define SKEMORA_IMPLEMENT_CLASS_IMPL(cls, base, factory)                                 \
  const ::platform::ArchiveClass& cls::StaticClass() {                                   \
    static const ::platform::ArchiveClass& entry =                                       \
        ::skemora::ClassRegistry::Instance().Require(#cls);                              \
    return entry;                                                                        \
  }                                                                                      \
  const ::platform::ArchiveClass& cls::GetRuntimeClass() const { return StaticClass(); } \
  static const ::skemora::ClassRegistrar cls##_registrar_(#cls, base, factory);

#define SKEMORA_IMPLEMENT_CLASS(cls, base) \
  SKEMORA_IMPLEMENT_CLASS_IMPL(cls, base, []() -> ::platform::ArchiveObject* { return new cls; })

#define SKEMORA_IMPLEMENT_ABSTRACT_CLASS(cls, base) SKEMORA_IMPLEMENT_CLASS_IMPL(cls, base, nullptr)
