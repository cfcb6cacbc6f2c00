/*
 * Holds the state a text read shares: one reader context, one set of import services and one set
 * of registries of pasted objects. Each is a local static that, on first use, also registers its
 * own reset with the platform. The Register functions hand an object to a registry, where the
 * first one under a name stays and a later one is released. Contents gives the held pointers in
 * the form DropAllBut takes, so a caller can release whatever was entered since.
 */
#include "skemora/ReaderContext.h"

#include "platform/Contexts.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"

namespace skemora {

ReaderContext& TextReaderContext() {
  static ReaderContext context;
  // The initializer of this static runs once, so the reset is registered a single time however
  // often the accessor is called.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

EagleImportServices& EagleImports() {
  static EagleImportServices services;
  static const bool registered = platform::AddContextReset([] { services.Reset(); });
  (void)registered;
  return services;
}

void PasteRegistries::Clear() {
  for (auto& [name, part] : parts) static_cast<CElementInList*>(part)->Release();
  parts.clear();
  for (auto& [name, device] : devices) device->Release();
  devices.clear();
  for (auto& [name, behavior] : behaviors) static_cast<CElementInList*>(behavior)->Release();
  behaviors.clear();
  pointPairs.DeleteAll();
  labels.DeleteAll();
}

std::set<const void*> PasteRegistries::Contents() const {
  std::set<const void*> held;
  for (const auto& [name, part] : parts) held.insert(part);
  for (const auto& [name, device] : devices) held.insert(device);
  for (const auto& [name, behavior] : behaviors) held.insert(behavior);
  // A slot of these lists can be empty, as DropAllBut clears slots in place.
  for (const CMyObArray* list : {&pointPairs, &labels})
    for (CElementInList* e : list->Slots())
      if (e) held.insert(e);
  return held;
}

namespace {

template <class T>
void DropFromMap(std::map<std::string, T*>& registry, const std::set<const void*>& kept) {
  // Erasing yields the next iterator, so only a kept entry advances the loop itself.
  for (auto it = registry.begin(); it != registry.end();) {
    if (kept.count(it->second)) {
      ++it;
      continue;
    }
    static_cast<CElementInList*>(it->second)->Release();
    it = registry.erase(it);
  }
}

}  // namespace

void PasteRegistries::DropAllBut(const std::set<const void*>& kept) {
  DropFromMap(parts, kept);
  DropFromMap(devices, kept);
  DropFromMap(behaviors, kept);
  for (CMyObArray* list : {&pointPairs, &labels})
    for (int i = 0; i < list->GetSize(); ++i)
      if (CElementInList* e = list->GetAt(i); e && !kept.count(e)) {
        // Emptied before the release, so the list never holds a pointer to an object already given
        // up.
        list->ClearSlot(i);
        e->Release();
      }
}

// Only the address of the table is kept, so the table must outlive the scope. Scopes nest: the
// destructor puts back the table that was set before.
PartBehaviorsScope::PartBehaviorsScope(const std::map<std::string, CBehavior*>& table)
    : previous_(TextReaderContext().partBehaviors) {
  TextReaderContext().partBehaviors = &table;
}

PartBehaviorsScope::~PartBehaviorsScope() { TextReaderContext().partBehaviors = previous_; }

PasteRegistries& PastedObjects() {
  static PasteRegistries registries;
  static const bool registered = platform::AddContextReset([] { registries.Clear(); });
  (void)registered;
  return registries;
}

namespace {

// Takes over the caller's reference. When the name is taken, emplace leaves the old entry and the
// new object is released, so a caller must not use the object after this.
template <class T>
void Enter(std::map<std::string, T*>& registry, const std::string& name, T* object) {
  if (!object) return;
  auto [it, added] = registry.emplace(name, object);
  if (!added) static_cast<CElementInList*>(object)->Release();
}

}  // namespace

void RegisterPastedPart(CPart* part) {
  if (!part) return;
  // A second part of a name is dropped; the pins read after it must not reach it.
  if (PastedObjects().parts.count(part->GetRefName()))
    if (CCktDoc* doc = part->GetDocument(); doc && doc->m_pCurrentPart == part)
      doc->m_pCurrentPart = nullptr;
  Enter(PastedObjects().parts, part->GetRefName(), part);
}

void RegisterPastedDevice(CElementInList* device, const std::string& title) {
  Enter(PastedObjects().devices, title, device);
}

void RegisterPastedBehavior(CBehavior* behavior) {
  if (!behavior) return;
  // A title stands in for an empty refname, so a refname and a title that are equal compete for
  // one key.
  Enter(PastedObjects().behaviors, behavior->refname.empty() ? behavior->title : behavior->refname,
        behavior);
}

}  // namespace skemora
