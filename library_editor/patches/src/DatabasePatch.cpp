/*
 * Collects library records into name-keyed lists and carries them to and from an archive. Each Add
 * routine stores its record, then follows what that record uses, partly through pointers the
 * record holds and partly through name lookups in the database. A list slot owns one counted
 * reference, so records may also be held elsewhere. Write and Read step through the same sequence
 * of lists followed by the part tails, and a change to one needs the matching change in the other.
 * Symbols exist in two forms: a light listed record, and a full drawing in librarySymbols_ that is
 * loaded on demand and cached.
 */
#include "kettrin/DatabasePatch.h"

#include <algorithm>
#include <filesystem>


#include "PatchRecords.h"
#include "common/PartsRecordSets.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolStore.h"
#include "kettrin/PackageArchive.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartFile.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CPackage.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ClassRegistry.h"

namespace kettrin {

namespace {

// Every entry of the record's name replaced by it, or it appended; true when one was found.
// Each old entry is handed to release after the list no longer holds it.
template <class T, class NameOf, class Release>
bool PutInPlace(std::vector<T*>& list, T* record, NameOf nameOf, Release release) {
  bool found = false;
  const std::string name = nameOf(*record);
  // The loop does not stop at the first match. If a list holds both "R1" and "r1", both slots end
  // up pointing at record, which then gains two references, one for each slot.
  for (T*& entry : list) {
    if (!entry || !platform::IEquals(nameOf(*entry), name)) continue;
    found = true;
    T* old = entry;
    entry = record;
    // Retain comes before the release so that putting a record over itself is harmless: a count of
    // 1 goes to 2 and back to 1 instead of touching 0.
    record->Retain();
    if (old != record) release(old);
    else old->Release();
  }
  if (!found) {
    list.push_back(record);
    record->Retain();
  }
  return found;
}

// Null slots are legal, since a file may carry them, and are skipped. The list is empty
// afterwards, so a second call releases nothing twice.
template <class T>
void ReleaseAll(std::vector<T*>& list) {
  for (T* entry : list)
    if (entry) entry->Release();
  list.clear();
}

// Null entries are written too, so ReadList gets back the same slots in the same order.
template <class T>
void WriteList(platform::Archive& ar, const std::vector<T*>& list) {
  std::vector<const platform::ArchiveObject*> objects(list.begin(), list.end());
  ar.WriteObjectArray(objects);
}

// Fills list without taking references; Read sets the counts once everything has loaded. Objects
// the archive had already produced for another record are also noted in shared, so that Read can
// add the reference that record needs.
template <class T>
void ReadList(platform::Archive& ar, std::vector<T*>& list, std::vector<T*>& shared) {
  ar.ReadObjectArray(&T::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
    if (!object) {
      list.push_back(nullptr);
      return;
    }
    T* typed = dynamic_cast<T*>(object);
    if (!typed) {
      // An object made just for this entry has no other holder and must be discarded here. One
      // that was read earlier belongs to the record that brought it in and is left alone.
      if (isNew) object->DiscardAfterFailedRead();
      throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                   std::string("a patch list entry is not a ") + T::StaticClass().name,
                                   ar.Position());
    }
    // A second reference to a listed record is the same entry: the list holds it once.
    if (!isNew && std::find(list.begin(), list.end(), typed) != list.end()) return;
    // One read before as part of another record (a definition inside its model's record) is
    // held by that record as well as by the list.
    if (!isNew) shared.push_back(typed);
    list.push_back(typed);
  });
}

// What the patch lists of a symbol read from a file: the fields the lists, the links and the
// dialogs use; the drawing stays in the library form.
skemora::CSymbolTemplate* ListedSymbolOf(const glyfedx::CSymbolTemplate& read) {
  // The object starts without a reference from the caller's side; Read sets its count to 1 at the
  // end. BareLibrarySymbol copies the same five fields the other way, so a field added here
  // belongs there as well.
  auto* symbol = new skemora::CSymbolTemplate(read.m_strName);
  symbol->alternateName = read.m_strAlternateSymbol;
  symbol->description = read.m_strDescription;
  symbol->category = read.m_strCategory;
  symbol->ieee = read.m_bIsIEEE;
  return symbol;
}

// A library form made of the listed fields, for a symbol the open database does not hold.
std::unique_ptr<glyfedx::CSymbolTemplate> BareLibrarySymbol(const skemora::CSymbolTemplate& symbol) {
  auto made = std::make_unique<glyfedx::CSymbolTemplate>(symbol.GetName());
  made->m_strAlternateSymbol = symbol.alternateName;
  made->m_strDescription = symbol.description;
  made->m_strCategory = symbol.category;
  made->m_bIsIEEE = symbol.ieee;
  return made;
}

// Versions above which lists 5 and 6, and list 7, are in the file.
constexpr int kTypeListsAbove = 50;
constexpr int kPackageListAbove = 99;

}  // namespace

CDatabasePatch::CDatabasePatch() = default;
CDatabasePatch::CDatabasePatch(PatchLookups lookups) : lookups_(std::move(lookups)) {}
CDatabasePatch::~CDatabasePatch() { Clear(); }

// The process model types are dropped from the list without a release, because their references
// pass to whoever took them over. A caller that still wants them given back must call
// ReleaseProcessModelTypes first.
void CDatabasePatch::Clear() {
  ReleaseAll(parts);
  ReleaseAll(simModels);
  ReleaseAll(symbols);
  ReleaseAll(processModels);
  processModelTypes.clear();
  ReleaseAll(paramSubModelTypes);
  ReleaseAll(packages);
  librarySymbols_.clear();
}

void CDatabasePatch::ReleaseProcessModelTypes() { ReleaseAll(processModelTypes); }

// Tests and records in one step: a name not met before is added and gives false, so asking about
// it again gives true. Case is ignored, as in the lists.
static bool PatchWalkSeen(std::vector<std::string>& visited, const std::string& name) {
  for (const std::string& seen : visited)
    if (platform::IEquals(seen, name)) return true;
  visited.push_back(name);
  return false;
}

// The list of visited names lasts for one call only. Adding the same part again walks it afresh
// and replaces its entry.
void CDatabasePatch::AddPart(skemora::CPartTemplate* part) {
  std::vector<std::string> visited;
  AddPartWalk(part, visited);
}

// Works depth first, so sub-parts are listed ahead of the part that uses them: with A containing B
// and B containing C, the order becomes C, B, A. The visited names are shared by the whole walk,
// so a sub-part used in several places is cloned once.
void CDatabasePatch::AddPartWalk(skemora::CPartTemplate* part, std::vector<std::string>& visited) {
  if (!part) return;
  // The result is ignored on purpose: the call only records the part's own name, so that a
  // sub-part of the same name is skipped below.
  PatchWalkSeen(visited, part->deviceName);
  for (const std::unique_ptr<skemora::CPartTemplate>& sub : part->subParts) {
    if (!sub || PatchWalkSeen(visited, sub->deviceName)) continue;
    AddPartWalk(static_cast<skemora::CPartTemplate*>(sub->Clone()), visited);
  }
  PutInPlace(parts, part, [](const skemora::CPartTemplate& p) { return p.deviceName; },
             [](skemora::CPartTemplate* old) { old->Release(); });
  AddSimModel(part->GetBehavior());
  AddSimModel(part->GetAltBehavior());
  if (skemora::CSymbolTemplate* symbol = part->GetSymbol()) AddSymbol(symbol, symbol->GetName());
  // A package of another class gives null from the cast, which AddPackage ignores.
  AddPackage(dynamic_cast<skemora::CPackage*>(part->GetPackage()));
}

void CDatabasePatch::AddSimModel(skemora::CBehavior* model) {
  std::vector<std::string> visited;
  AddSimModelWalk(model, visited);
}

// Lists the model before the models it uses, the reverse of the order for parts. If X uses Y and Y
// uses X, X is listed, then Y, and the walk stops when Y names X because that name is already in
// visited.
void CDatabasePatch::AddSimModelWalk(skemora::CBehavior* model, std::vector<std::string>& visited) {
  if (!model) return;
  PatchWalkSeen(visited, model->GetName());
  PutInPlace(simModels, model, [](const skemora::CBehavior& m) { return m.GetName(); },
             [](skemora::CBehavior* old) { old->Release(); });
  AddProcessModel(model->GetProcessModel());
  if (model->IsParamSubBehavior())
    if (auto* sub = dynamic_cast<skemora::CParamSubBehavior*>(model)) AddParamSubModelType(sub->GetDefinition());
  auto* macro = model->IsMacroBehavior() ? dynamic_cast<skemora::CMacroBehavior*>(model) : nullptr;
  if (!macro) return;
  // The dependency list is filled from the model's text only when it is empty; one that is already
  // there is used as it stands.
  if (macro->dependencies.empty()) macro->ReadDependenciesFromText();
  // Names and kinds are copied out first, so the loop below does not depend on the model's own
  // list while lookups and nested walks run.
  std::vector<std::pair<std::string, std::int16_t>> needs;
  for (const auto& dependency : macro->dependencies)
    if (dependency) needs.emplace_back(dependency->child, dependency->kind);
  for (const auto& [name, kind] : needs) {
    // Kind 1 names another simulation model and kind 0 a process model; other kinds are passed
    // over. A name the database does not know is skipped and stays marked as visited, so this walk
    // does not look it up again.
    if (kind == 1) {
      if (!lookups_.simModelByName || PatchWalkSeen(visited, name)) continue;
      skemora::CBehavior* used = lookups_.simModelByName(name);
      if (!used) continue;
      AddSimModelWalk(used, visited);
      // Gives back the lookup's reference. The list took its own during the walk, so the model
      // stays alive.
      used->Release();
    } else if (kind == 0 && lookups_.processModelByName) {
      skemora::CPrimitiveModel* used = lookups_.processModelByName(name);
      if (!used) continue;
      AddProcessModel(used);
      used->Release();
    }
  }
}

void CDatabasePatch::AddPackage(skemora::CPackage* package) {
  if (!package) return;
  for (skemora::CPackage*& entry : packages) {
    if (!entry || !platform::IEquals(entry->m_name, package->m_name)) continue;
    skemora::CPackage* old = entry;
    entry = package;
    package->Retain();
    old->Release();
    return;
  }
  // Reached only for a package not listed yet. Its drawing symbol is added first, together with
  // that symbol's alternates, and the lookup's reference is returned once the list holds its own.
  // A symbol that cannot be found does not keep the package out.
  if (!package->m_symbolName.empty() && lookups_.symbolByName) {
    if (skemora::CSymbolTemplate* symbol = lookups_.symbolByName(package->m_symbolName)) {
      AddSymbol(symbol, symbol->GetName());
      symbol->Release();
    }
  }
  packages.push_back(package);
  package->Retain();
}

void CDatabasePatch::AddSymbol(skemora::CSymbolTemplate* symbol, std::string startName) {
  std::vector<std::string> visited;
  AddSymbolWalk(symbol, startName, visited);
}

// Follows the chain of alternate symbols, listing each one. For A with alternate B, B with
// alternate C and C with alternate A, the lists gain A, B and C, and the walk ends at C because
// its alternate is startName.
void CDatabasePatch::AddSymbolWalk(skemora::CSymbolTemplate* symbol, const std::string& startName,
                                   std::vector<std::string>& visited) {
  if (!symbol) return;
  visited.push_back(symbol->GetName());
  // A cached drawing belongs to the record being replaced. Dropping it makes the next
  // LibrarySymbol call load the form again instead of returning the old one.
  librarySymbols_.erase(platform::AsciiUpper(symbol->GetName()));
  PutInPlace(symbols, symbol, [](const skemora::CSymbolTemplate& s) { return s.GetName(); },
             [](skemora::CSymbolTemplate* old) { old->Release(); });
  const std::string alternate = symbol->alternateName;
  if (alternate.empty() || alternate == startName || !lookups_.symbolByName) return;
  // A chain that loops without coming back to the start ends at its first repeat.
  if (std::find(visited.begin(), visited.end(), alternate) != visited.end()) return;
  skemora::CSymbolTemplate* next = lookups_.symbolByName(alternate);
  if (!next) return;
  AddSymbolWalk(next, startName, visited);
  next->Release();  // the lookup's reference; the list holds its own
}

// The model's type is added along with it, so a model that replaces another may also replace the
// listed type of the same name.
void CDatabasePatch::AddProcessModel(skemora::CPrimitiveModel* model) {
  if (!model) return;
  PutInPlace(processModels, model, [](const skemora::CPrimitiveModel& m) { return m.name; },
             [](skemora::CPrimitiveModel* old) { old->Release(); });
  AddProcessModelType(model->GetModelType());
}

void CDatabasePatch::AddProcessModelType(skemora::CPrimitiveModelType* type) {
  if (!type) return;
  const std::string name = type->name;
  for (skemora::CPrimitiveModelType*& entry : processModelTypes) {
    if (!entry || !platform::IEquals(entry->name, name)) continue;
    skemora::CPrimitiveModelType* old = entry;
    // The slot already holds a reference to this very type, so the count must stay as it is.
    if (old == type) return;
    entry = type;
    // The old count plus one, but never below what the new type holds already: the registry's
    // own type (a process model restored anew binds it) must keep its references.
    type->SetRefCount(std::max(type->GetRefCount(), old->GetRefCount()) + 1);
    old->Release();
    return;
  }
  processModelTypes.push_back(type);
  type->Retain();
}

void CDatabasePatch::AddParamSubModelType(skemora::CParamSubModelType* definition) {
  if (!definition) return;
  for (skemora::CParamSubModelType*& entry : paramSubModelTypes) {
    if (!entry || !platform::IEquals(entry->name, definition->name)) continue;
    // Returning here leaves the count unchanged. Different definitions of one name go on to the
    // replacement below, where the new one is retained before the old one is released.
    if (entry == definition) return;
    skemora::CParamSubModelType* old = entry;
    entry = definition;
    definition->Retain();
    old->Release();
    return;
  }
  paramSubModelTypes.push_back(definition);
  definition->Retain();
}

// Counts are written before the entries and null entries are kept, so that Read can take the same
// number of slots. Loading missing drawings through LibrarySymbol means that writing may read the
// open database and fill the cache.
void CDatabasePatch::Write(platform::Archive& ar) {
  patchfile::Carriers carriers;
  WritePartList(ar, parts);
  ar.WriteCount(static_cast<std::uint32_t>(simModels.size()));
  for (skemora::CBehavior* model : simModels) carriers.WriteBehavior(ar, model);
  ar.WriteCount(static_cast<std::uint32_t>(symbols.size()));
  // Owns the forms made for symbols without a drawing until the whole body is written, since form
  // is only a plain pointer to them. Growth of the vector moves the owners, not the forms.
  std::vector<std::unique_ptr<glyfedx::CSymbolTemplate>> bare;
  for (skemora::CSymbolTemplate* symbol : symbols) {
    glyfedx::CSymbolTemplate* form = symbol ? LibrarySymbol(symbol->GetName()) : nullptr;
    if (symbol && !form) form = bare.emplace_back(BareLibrarySymbol(*symbol)).get();
    carriers.WriteSymbol(ar, form);
  }
  ar.WriteCount(static_cast<std::uint32_t>(processModels.size()));
  for (skemora::CPrimitiveModel* model : processModels) carriers.WriteProcessModel(ar, model);
  WriteList(ar, processModelTypes);
  WriteList(ar, paramSubModelTypes);
  ar.WriteCount(static_cast<std::uint32_t>(packages.size()));
  for (skemora::CPackage* package : packages) WritePackageObject(ar, package);
  // The tails come after all the lists, one for each part that is not null. Read skips the same
  // null slots, which keeps the two loops in step.
  for (skemora::CPartTemplate* part : parts)
    if (part) StoreTail(*part, ar);
}

// Looks in the cache first, then loads from the open database and caches the result under the
// upper-case name. The patch keeps ownership: the pointer is good until a symbol of that name is
// added again or the patch is cleared. A failed load is not cached, so a later call tries again.
glyfedx::CSymbolTemplate* CDatabasePatch::LibrarySymbol(const std::string& name) {
  const std::string key = platform::AsciiUpper(name);
  if (auto it = librarySymbols_.find(key); it != librarySymbols_.end()) return it->second.get();
  const bool listed = std::any_of(symbols.begin(), symbols.end(), [&](const skemora::CSymbolTemplate* s) {
    return s && platform::IEquals(s->GetName(), name);
  });
  if (!listed || !KettrinContext::Get().GetDatabase()) return nullptr;
  auto restored = std::make_unique<glyfedx::CSymbolTemplate>();
  if (!RestoreDBByName(*restored, name)) return nullptr;
  return (librarySymbols_[key] = std::move(restored)).get();
}

// Everything is read into a separate patch and swapped in only at the end, so a fault halfway
// leaves this one untouched. Reference counts are settled after the swap, not while reading.
void CDatabasePatch::Read(platform::Archive& ar) {
  CDatabasePatch read;
  std::vector<skemora::CPrimitiveModelType*> sharedTypes;
  std::vector<skemora::CParamSubModelType*> sharedDefinitions;
  try {
    patchfile::Carriers carriers;
    read.parts = ReadPartList(ar);
    for (std::uint32_t i = 0, n = ar.ReadCount(2); i < n; ++i) {
      bool isNew = false;
      skemora::CBehavior* model = carriers.ReadBehavior(ar, &isNew);
      // A second reference to a listed record is the same entry: the list holds it once.
      if (isNew || !model) read.simModels.push_back(model);
    }
    for (std::uint32_t i = 0, n = ar.ReadCount(2); i < n; ++i) {
      std::unique_ptr<glyfedx::CSymbolTemplate> form = carriers.ReadSymbol(ar);
      if (!form) {
        read.symbols.push_back(nullptr);
        continue;
      }
      read.symbols.push_back(ListedSymbolOf(*form));
      // The key is safe to compute from form in the same statement: std::move is only a cast, and
      // form gives up its object when the assignment itself runs, after the key has been made.
      read.librarySymbols_[platform::AsciiUpper(form->m_strName)] = std::move(form);
    }
    for (std::uint32_t i = 0, n = ar.ReadCount(2); i < n; ++i) {
      bool isNew = false;
      skemora::CPrimitiveModel* model = carriers.ReadProcessModel(ar, &isNew);
      if (isNew || !model) read.processModels.push_back(model);
    }
    const int version = KettrinContext::Get().archiveFormatVersion;
    // By the two limits, format version 50 has neither of these lists nor packages, versions 51 to
    // 99 have the type and definition lists, and version 100 onwards has packages too. Absent
    // lists stay empty.
    if (version > kTypeListsAbove) {
      ReadList(ar, read.processModelTypes, sharedTypes);
      ReadList(ar, read.paramSubModelTypes, sharedDefinitions);
    }
    if (version > kPackageListAbove) {
      const std::uint32_t count = ar.ReadCount(2);
      for (std::uint32_t i = 0; i < count; ++i) read.packages.push_back(ReadPackageObject(ar).release());
    }
    for (skemora::CPartTemplate* part : read.parts)
      if (part) LoadTail(*part, ar);
  } catch (...) {
    // The destructor of read would drop the process model types without a release, so they are
    // given back here before the error goes on.
    read.ReleaseProcessModelTypes();
    throw;
  }
  Clear();
  parts.swap(read.parts);
  simModels.swap(read.simModels);
  symbols.swap(read.symbols);
  processModels.swap(read.processModels);
  processModelTypes.swap(read.processModelTypes);
  paramSubModelTypes.swap(read.paramSubModelTypes);
  packages.swap(read.packages);
  librarySymbols_.swap(read.librarySymbols_);
  // Sets each entry's count to exactly the list's own reference, whatever it was after loading.
  // This has to come before the Retain calls below: a definition also held by a model goes to 1
  // here and to 2 there, while the other order would wipe out the model's reference.
  auto one = [](auto& list) {
    for (auto* entry : list)
      if (entry) entry->SetRefCount(1);
  };
  one(parts);
  one(simModels);
  one(symbols);
  one(processModels);
  one(processModelTypes);
  one(paramSubModelTypes);
  one(packages);
  for (auto* type : sharedTypes) type->Retain();
  for (auto* definition : sharedDefinitions) definition->Retain();
}

namespace {

// One value of every row of the set in its order, the set closed again; the restores position
// the shared sets themselves.
template <class Value, class Set, class ValueOf>
std::vector<Value> RowValues(Set& set, ValueOf valueOf) {
  // All values are gathered before the caller restores a single record, because those restores
  // move the same set and would upset a loop still running over it. Clearing filter and sort makes
  // the loop see the whole table. The set is closed on failure too.
  std::vector<Value> values;
  set.CloseIfOpen();
  set.m_filter = {};
  set.m_sort.clear();
  try {
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) values.push_back(valueOf(set));
  } catch (...) {
    set.CloseIfOpen();
    throw;
  }
  set.Close();
  return values;
}

template <class Set, class IdOf>
std::vector<std::int64_t> RowIDs(Set& set, IdOf idOf) {
  return RowValues<std::int64_t>(set, idOf);
}

}  // namespace

// New objects start with no reference and gain one by being listed, so a count of 0 after the Add
// call means that nothing holds the object and it is deleted. Records that came in through a part
// are replaced in the list when their own table's row is read later; the part keeps the object it
// holds.
bool CDatabasePatch::BuildFromDatabase(platform::db::Database& database) {
  KettrinContext& context = KettrinContext::Get();
  if (context.GetDatabase() != &database) return false;
  common::CPartsRecordSets& sets = context.Sets();
  // The parts' categories are read as paths through the application's tree.
  RebuildApplicationCategoryTree();

  for (std::int64_t id : RowIDs(*sets.GetTechModelTypeSet(), [](auto& set) { return set.m_id; })) {
    auto* type = new skemora::CPrimitiveModelType;
    if (type->RestoreDB(id, false)) AddProcessModelType(type);
    // Not listed: only the patch would have released it.
    if (type->GetRefCount() == 0) delete type;
  }
  for (std::int64_t id : RowIDs(*sets.GetParamSubDefnSet(), [](auto& set) { return set.m_id; })) {
    auto* definition = new skemora::CParamSubModelType;
    if (definition->RestoreDB(id)) AddParamSubModelType(definition);
    if (definition->GetRefCount() == 0) delete definition;
  }
  if (lookups_.partByID)
    for (std::int64_t id : RowIDs(*sets.GetPartsSet(), [](auto& set) { return set.GetLong("id"); }))
      if (skemora::CPartTemplate* part = lookups_.partByID(id)) {
        AddPart(part);
        if (part->GetRefCount() == 0) delete part;
      }
  if (lookups_.simModelByID)
    for (std::int64_t id : RowIDs(*sets.GetSimModelSet(), [](auto& set) { return set.m_id; }))
      if (skemora::CBehavior* model = lookups_.simModelByID(id)) {
        AddSimModel(model);
        if (model->GetRefCount() == 0) delete model;
      }
  for (std::int64_t id : RowIDs(*sets.GetSpiceModelSet(), [](auto& set) { return set.m_id; })) {
    auto* model = new skemora::CPrimitiveModel;
    if (model->RestoreDB(id, false)) AddProcessModel(model);
    if (model->GetRefCount() == 0) delete model;
  }
  const auto nameOf = [](auto& set) { return set.m_Name; };
  for (const std::string& name : RowValues<std::string>(*sets.GetPackageSet(), nameOf)) {
    auto* package = new skemora::CPackage;
    // Packages are restored by name, not by ID. The restored name must equal the row's name
    // exactly, including case, otherwise the object is not listed and is deleted below.
    if (!name.empty() && kettrin::RestoreDB(*package, name) && package->m_name == name) AddPackage(package);
    if (package->GetRefCount() == 0) delete package;
  }
  // The drawings come from this database, not from the one the patch is stored in later.
  for (skemora::CSymbolTemplate* symbol : symbols)
    if (symbol) LibrarySymbol(symbol->GetName());
  return true;
}

// Returns the one shared chooser by reference, so assigning to the result installs a dialog for
// the whole program.
PatchFileChooser& PatchFileDialogs() {
  static PatchFileChooser chooser;
  return chooser;
}

namespace {

// Treats a missing chooser, a cancelled dialog and an empty path alike: the caller gets nothing
// and stops.
std::optional<std::string> AskForPatchFile(bool save, const std::string& initialName) {
  PatchFileRequest request;
  request.save = save;
  request.initialName = initialName;
  const PatchFileChooser& chooser = PatchFileDialogs();
  if (!chooser) return std::nullopt;
  std::optional<std::string> path = chooser(request);
  if (path && path->empty()) return std::nullopt;
  return path;
}

// Parts write and read their category as a path through the application's tree.
void RebuildCategoryTree() {
  // Without an open database there is nothing to build the tree from, so the present one is left
  // as it is.
  if (KettrinContext::Get().GetDatabase()) RebuildApplicationCategoryTree();
}

}  // namespace

bool CDatabasePatch::StoreToFile() {
  const std::optional<std::string> path = AskForPatchFile(true, fileName_);
  if (!path) return false;
  RebuildCategoryTree();
  std::string error;
  // Both kinds of failure arrive as text in error. They are told apart by the "(at byte" mark, so
  // a change to the wording of archive errors would silence the message below.
  if (StoreToPath(*path, &error)) return true;
  // An archive fault is told; a file that cannot be made is not.
  if (error.find("(at byte") != std::string::npos) platform::ShowMessage(error, "Alert");
  return false;
}

bool CDatabasePatch::RestoreFromFile() {
  const std::optional<std::string> path = AskForPatchFile(false, fileName_);
  if (!path) return false;
  // The name is taken over before the file is opened, so it stays changed even when the read
  // fails.
  fileName_ = std::filesystem::path(*path).filename().string();
  std::string bytes;
  // This first read only tests whether the file can be opened, and its bytes are not used. With
  // that case ended silently, a failure of RestoreFromPath below can be shown to the user.
  if (!platform::ReadWholeFile(*path, bytes)) return false;
  RebuildCategoryTree();
  std::string error;
  if (RestoreFromPath(*path, &error)) return true;
  platform::ShowMessage(error, "Alert");
  return false;
}

// The body is built completely in memory before the disk is touched, so an archive error leaves an
// existing file alone. The patch's file name changes only after a successful write: "/tmp/a.pat"
// then gives "a.pat".
bool CDatabasePatch::StoreToPath(const std::string& path, std::string* error) {
  platform::Archive ar;
  try {
    Write(ar);
  } catch (const platform::ArchiveError& e) {
    if (error) *error = e.what();
    return false;
  }
  if (!platform::AtomicWriteFile(path, ar.Bytes(), error)) return false;
  fileName_ = std::filesystem::path(path).filename().string();
  return true;
}

bool CDatabasePatch::RestoreFromPath(const std::string& path, std::string* error) {
  // The model classes a patch holds are made by name: their factories must be linked in.
  static const bool linked = [] {
    (void)skemora::CPrimitiveBehavior::StaticClass();
    (void)skemora::CPrimitiveBehaviorNL::StaticClass();
    (void)skemora::CTwoPortBehavior::StaticClass();
    (void)skemora::CMacroBehavior::StaticClass();
    (void)skemora::CXSpiceBehavior::StaticClass();
    (void)skemora::CParamSubBehavior::StaticClass();
    (void)skemora::CPrimitiveModel::StaticClass();
    (void)skemora::CPrimitiveModelType::StaticClass();
    (void)skemora::CParamSubModelType::StaticClass();
    (void)skemora::CSymbolTemplate::StaticClass();
    (void)skemora::CPackage::StaticClass();
    // The lambda initialises a function static, so the StaticClass calls above run once, on the
    // first restore.
    return true;
  }();
  (void)linked;
  std::string bytes;
  fileName_ = std::filesystem::path(path).filename().string();
  if (!platform::ReadWholeFile(path, bytes, error)) return false;
  platform::Archive ar(std::move(bytes), &patchfile::PatchClasses());
  // Only archive errors become a false result; other exceptions pass through to the caller. As
  // Read swaps its lists in last, the lists here are still as they were before the call.
  try {
    Read(ar);
  } catch (const platform::ArchiveError& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

}  // namespace kettrin
