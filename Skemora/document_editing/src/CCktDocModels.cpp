// The document's shared models: the type lists, the used marks and purge, counting users,
// finding by name; the name queries on its parts and the decorated node names of the deck.
#include <string>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/TextConversions.h"

namespace skemora {

namespace {

// The last argument is a test that says whether a part bears the name. The part itself is exempt,
// and so is any part with the same list index, so a copy with index 7 does not clash with the
// original at 7. With a null part nobody is exempt.
template <class Name>
bool NameFree(const CMyObArray& parts, const CPart* part, Name name) {
  for (CElementInList* element : parts.Slots()) {
    if (!element || !element->IsPart()) continue;
    auto* other = static_cast<CPart*>(element);
    if (other == part || (part && other->GetListIndex() == part->GetListIndex())) continue;
    if (name(*other)) return false;
  }
  return true;
}

// MarkUsedModels marks behaviors of these kinds themselves; for the other kinds it marks the
// process model behind them.
bool IsSharedModelKind(const CBehavior& b) {
  return b.IsParamMacroBehavior() || b.IsMacroBehavior() || b.IsParamSubBehavior();
}

// Empty slots, elements that are not parts, and parts without a behavior are left out of the
// count.
template <class Count>
int CountParts(const CMyObArray& parts, Count counts) {
  int n = 0;
  for (CElementInList* element : parts.Slots()) {
    if (!element || !element->IsPart()) continue;
    const CBehavior* b = static_cast<CPart*>(element)->GetBehavior();
    if (b && counts(*b)) ++n;
  }
  return n;
}

void PurgeList(CMyObArray& list) {
  for (int i = 0; i < list.GetSize(); ++i) {
    CElementInList* element = list.GetElement(i);
    if (!element) continue;
    int mark = 0;
    if (element->IsBehavior())
      mark = static_cast<CBehavior*>(element)->marked;
    else if (element->IsPrimitiveModel())
      mark = static_cast<CPrimitiveModel*>(element)->used;
    // An element goes only if it is unmarked and has at most one reference: mark 0 with count 1 is
    // purged, mark 0 with count 2 stays. An element of any other kind has mark 0 here, so its
    // count alone decides.
    if (mark == 0 && element->GetRefCount() <= 1) {
      // The slot is cleared before the release, because the release may destroy the element and
      // the list must not keep a pointer to it.
      list.ClearSlot(i);
      element->Release();
    }
  }
}

}  // namespace

bool CCktDoc::IsPartRefNameFree(std::string_view name, const CPart* part) const {
  return NameFree(parts, part,
                  [&](const CPart& p) { return platform::IEquals(p.GetRefName(), name); });
}

// Gives the answer from the index while a SpiceNameScope is alive, and by scanning the parts
// otherwise. Lower-cased keys match the scan's disregard of case, and the exemptions are those of
// NameFree.
bool CCktDoc::IsSpiceNameFree(std::string_view name, const CPart* part) const {
  if (spiceNameIndex_) {
    const auto it = spiceNameIndex_->find(platform::AsciiLower(name));
    if (it == spiceNameIndex_->end()) return true;
    for (const CPart* other : it->second)
      if (other != part && !(part && other->GetListIndex() == part->GetListIndex())) return false;
    return true;
  }
  return NameFree(parts, part,
                  [&](const CPart& p) { return platform::IEquals(p.m_spicename, name); });
}

// Builds the name index for a run of checks, sparing a scan of all parts for each. Scopes may
// nest: an inner one finds the index present, returns before claiming ownership, and leaves it to
// the outer scope to drop. While it exists, every name change must go through LeaveSpiceName and
// JoinSpiceName.
CCktDoc::SpiceNameScope::SpiceNameScope(CCktDoc& doc) : doc_(doc) {
  if (doc_.spiceNameIndex_) return;
  owner_ = true;
  doc_.spiceNameIndex_ = std::make_unique<std::map<std::string, std::vector<const CPart*>>>();
  for (CElementInList* element : doc_.parts.Slots())
    if (element && element->IsPart()) doc_.JoinSpiceName(*static_cast<CPart*>(element));
}

CCktDoc::SpiceNameScope::~SpiceNameScope() {
  if (owner_) doc_.spiceNameIndex_.reset();
}

// Must be called before the part's name changes, as the current name is the key. To rename "R1" to
// "R2", leave (entry "r1"), change the name, then join (entry "r2"). Leaving after the change
// would search "r2" and keep the old entry, so "R1" would still look taken.
void CCktDoc::LeaveSpiceName(const CPart& part) {
  if (!spiceNameIndex_) return;
  const auto it = spiceNameIndex_->find(platform::AsciiLower(part.m_spicename));
  if (it == spiceNameIndex_->end()) return;
  std::erase(it->second, &part);
  if (it->second.empty()) spiceNameIndex_->erase(it);
}

// Does nothing without an index, so callers need not check whether a scope is active.
void CCktDoc::JoinSpiceName(const CPart& part) {
  if (spiceNameIndex_) (*spiceNameIndex_)[platform::AsciiLower(part.m_spicename)].push_back(&part);
}

bool CCktDoc::IsUniqueNameFree(std::string_view name, const CPart* part) const {
  return NameFree(parts, part,
                  [&](const CPart& p) { return platform::IEquals(p.GetUniqueName(), name); });
}

bool CCktDoc::IsDeckNameFreeOfNonMarkers(std::string_view name, const CPart* part) const {
  return NameFree(parts, part, [&](const CPart& p) {
    // A part without a behavior is no marker, so its deck name counts as taken.
    const bool marker = p.GetBehavior() && p.GetBehavior()->IsMarker();
    return !marker && platform::IEquals(p.GetDeckName(), name);
  });
}

std::string CCktDoc::DecorateNodeName(const std::string& name) const {
  // Node 0 is ground in SPICE and must stay the same node everywhere, so it gets no suffix. With
  // the suffix "_1", "out" becomes "out_1" while "0" stays "0".
  if (name == "0") return name;
  // A blank would split the node into two fields of the element line, "=" make it a
  // parameter, a quote or brace an expression.
  std::string node = name + nodeNameSuffix;
  MakeDeckFieldSafe(node);
  return node;
}

void CCktDoc::AddToSharedList(CMyObArray& list, CElementInList* element) {
  element->AddToList(list);
  element->Retain();
}

// Keeps a clone of the part but the package itself. The new references are taken before the old
// ones are released, so passing the package already held cannot destroy it in between. Null
// arguments clear the memory.
void CCktDoc::SetRecentPart(CPart* part, CElementInList* package) {
  CPart* clone = part ? static_cast<CPart*>(part->Clone()) : nullptr;
  if (clone) clone->Retain();
  if (package) package->Retain();
  if (m_pRecentPart) m_pRecentPart->Release();
  if (m_pRecentPackage) m_pRecentPackage->Release();
  m_pRecentPart = clone;
  m_pRecentPackage = package;
}

// Returns true when the type was added. If an equal type of that name is held, that one gains a
// reference and the result is false; the passed type is not released here. A different type of
// that name makes the new one take underscores until its name is free: "D1", then "D1_", then
// "D1__".
bool CCktDoc::AddModelType(CPrimitiveModelType* type) {
  CPrimitiveModelType* held = nullptr;
  if (type->FindSameName(m_modelTypes, held)) {
    if (!held->Differs(*type)) {
      held->Retain();
      return false;
    }
    while (type->FindSameName(m_modelTypes, held)) type->name += "_";
  }
  type->SetDocument(this);
  AddToSharedList(m_modelTypes, type);
  return true;
}

// Unlike AddModelType, this releases the passed type when an equal one is held, so after false the
// caller must not count on it. Each new name is compared afresh: if "amp" differs but "amp_" is
// equal, the type ends as a duplicate of "amp_".
bool CCktDoc::AddParamSubModelType(CParamSubModelType* type) {
  for (;;) {
    CParamSubModelType* held = nullptr;
    auto entry = m_mapParamSubTypes.find(platform::AsciiLower(type->name));
    if (entry != m_mapParamSubTypes.end() && entry->second && entry->second->IsParamSubModelType())
      held = static_cast<CParamSubModelType*>(entry->second);
    else
      type->FindByName(m_paramSubTypes, held);
    if (!held) break;
    if (!held->IsDifferent(*type)) {
      type->Release();
      return false;
    }
    type->name += "_";
  }
  // The key is taken only now, when the name is final; a later rename would leave the entry under
  // the old name.
  m_mapParamSubTypes[platform::AsciiLower(type->name)] = type;
  type->SetDocument(this);
  AddToSharedList(m_paramSubTypes, type);
  return true;
}

CPrimitiveModelType* CCktDoc::FindModelType(std::string_view name) const {
  for (CElementInList* element : m_modelTypes.Slots())
    if (element && element->IsPrimitiveModelType()) {
      auto* type = static_cast<CPrimitiveModelType*>(element);
      if (platform::IEquals(type->name, name)) return type;
    }
  return nullptr;
}

// The map's keys are lower case, so a name with capitals misses it and is found by the scan below,
// which ignores case.
CParamSubModelType* CCktDoc::FindParamSubModelType(std::string_view name) const {
  auto entry = m_mapParamSubTypes.find(std::string(name));
  if (entry != m_mapParamSubTypes.end() && entry->second && entry->second->IsParamSubModelType())
    return static_cast<CParamSubModelType*>(entry->second);
  for (CElementInList* element : m_paramSubTypes.Slots())
    if (element && element->IsParamSubModelType()) {
      auto* type = static_cast<CParamSubModelType*>(element);
      if (platform::IEquals(type->name, name)) return type;
    }
  return nullptr;
}

CPrimitiveModel* CCktDoc::FindPrimitiveModel(std::string_view name) const {
  for (CElementInList* element : m_processModels.Slots())
    if (element && element->IsPrimitiveModel()) {
      auto* model = static_cast<CPrimitiveModel*>(element);
      if (platform::IEquals(model->GetTitle(), name)) return model;
    }
  return nullptr;
}

// The maps hold plain pointers to types in the lists, so they have to be emptied along with them.
// The next ResetContents can then make the default types again.
void CCktDoc::ReleaseModelTypes() {
  m_modelTypes.DeleteAll();
  m_mapModelTypes.clear();
  m_mapParamSubTypes.clear();
  m_paramSubTypes.DeleteAll();
}

// First step of a purge, followed by MarkUsedModels and PurgeUnusedModels. Marking only sets
// marks, so without this step models used earlier would still count as used.
void CCktDoc::ClearModelMarks() {
  for (CElementInList* element : m_sharedBehaviors.Slots())
    if (element && element->IsBehavior()) static_cast<CBehavior*>(element)->marked = 0;
  for (CElementInList* element : m_processModels.Slots())
    if (element && element->IsPrimitiveModel()) static_cast<CPrimitiveModel*>(element)->used = 0;
}

// Marks add up over several calls. Ground parts are passed over, as are library subcircuits unless
// asked for and subcircuit ports if so requested; models used only by those remain unmarked.
void CCktDoc::MarkUsedModels(bool skipSubcktPorts, bool includeLibrarySubckts) {
  for (CElementInList* element : parts.Slots()) {
    if (!element || !element->IsPart()) continue;
    auto* part = static_cast<CPart*>(element);
    CBehavior* b = part->GetBehavior();
    if (!b || b->IsGround()) continue;
    if (part->m_UseLibrarySubcircuit && !includeLibrarySubckts) continue;
    if (skipSubcktPorts && b->IsSubcktPort()) continue;
    if (IsSharedModelKind(*b))
      b->marked = 1;
    else if (b->GetModelClass() == kBehaviorPrimitive && b->GetProcessModel())
      b->GetProcessModel()->used = 1;
    else if (b->IsDigital() && b->processModel)
      // A digital port's source model is its own as a primitive's is, also where the port
      // offers none as its simulation model.
      b->processModel->used = 1;
  }
}

// Relies on fresh marks: run straight after ClearModelMarks, it would drop every model that has no
// reference beyond one.
void CCktDoc::PurgeUnusedModels() {
  PurgeList(m_sharedBehaviors);
  PurgeList(m_processModels);
}

// Compares pointers, not names, so an equal model held elsewhere does not count. A null model
// would count the primitives that have none.
int CCktDoc::CountPartsUsingModel(const CPrimitiveModel* model) const {
  return CountParts(parts, [&](const CBehavior& b) {
    return b.GetModelClass() == kBehaviorPrimitive && b.GetProcessModel() == model;
  });
}

int CCktDoc::CountPartsUsingParamMacro(const CBehavior* behavior) const {
  return CountParts(parts, [&](const CBehavior& b) {
    return b.GetModelClass() == kBehaviorParamSubckt && &b == behavior;
  });
}

int CCktDoc::CountPartsUsingMacroModel(const CBehavior* behavior) const {
  return CountParts(parts, [&](const CBehavior& b) {
    return b.GetModelClass() == kBehaviorMacroModel && &b == behavior;
  });
}

// Compares titles without regard to case, so separate behavior objects with one title count
// together. The behavior must not be null.
int CCktDoc::CountPartsWithBehaviorName(const CBehavior* behavior) const {
  return CountParts(parts, [&](const CBehavior& b) {
    return b.GetModelClass() == kBehaviorParamSubcktFile &&
           platform::IEquals(b.title, behavior->title);
  });
}

}  // namespace skemora
