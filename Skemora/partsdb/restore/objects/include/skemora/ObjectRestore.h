#pragma once
// Library objects (simulation models, symbols) found by name or id in a connection's shared
// record sets and restored by their classes' own routines. The schematic control's module
// object and the library editor's application object both call these and add their own class
// choice and messages.
//
// query: the function positions the set itself (closed when open, reopened on a bound filter,
// so "o'hara" is matched like any other name) and closes it afterwards, also when a restore
// throws, its filter cleared; without query it uses the record the caller made current and
// leaves the set as it is. Database errors reach the caller.
//
//   auto b = objectrestore::RestoreSimModelByName(pdb, "1N4148", true,
//                                                 [](CSimModSet& row) { return Make(row); });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/DbCondition.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

class CBehavior;
class CSymbolTemplate;

namespace objectrestore {

// Closes the set when open, sets the filter, clears the sort, opens it.
template <class Set>
void Requery(Set& set, platform::db::Condition filter) {
  set.CloseIfOpen();
  set.m_filter = std::move(filter);
  set.m_sort.clear();
  set.Open();
}

// Closes a set when the scope ends (its filter cleared), when armed.
template <class Set>
class CloseAfterQuery {
 public:
  CloseAfterQuery(Set* set, bool armed) : set_(armed ? set : nullptr) {}
  ~CloseAfterQuery() {
    if (!set_) return;
    set_->CloseIfOpen();
    set_->m_filter = {};
  }
  CloseAfterQuery(const CloseAfterQuery&) = delete;
  CloseAfterQuery& operator=(const CloseAfterQuery&) = delete;

 private:
  Set* set_;
};

// Whether the set stands on a record.
template <class Set>
bool OnRecord(const Set* set) {
  return set && set->IsOpen() && !set->IsEOF();
}

// Builds the behaviour of the SimModels record the set stands on; null when it makes none.
using SimModelRecordRestore = std::function<CBehavior*(CSimModSet& record)>;

// The SimModels record of the name ([Name]); null at the set's end, without a set or a
// database, or when restoreRecord makes none.
CBehavior* RestoreSimModelByName(CPartsDatabase& pdb, const std::string& name, bool query,
                                 const SimModelRecordRestore& restoreRecord);
// The SimModels record of the id ([id]); the same otherwise.
CBehavior* RestoreSimModelByID(CPartsDatabase& pdb, std::int64_t id, bool query,
                               const SimModelRecordRestore& restoreRecord);

// What a symbol restore found: a new template always (id -1 and empty when no record was
// found), whether the set stood on a record, and whether the template's own restore
// succeeded (it reports its own failures).
struct SymbolRestore {
  std::unique_ptr<CSymbolTemplate> symbol;
  bool found = false;
  bool restored = false;
};
// The Symbols record of the id ([id]) restored with CSymbolTemplate::Restore from the current
// record; the graphics sets that restore reads are closed afterwards.
SymbolRestore RestoreSymbolByID(CPartsDatabase& pdb, std::int64_t id, bool query);
// The Symbols record of the name ([symbol name]).
SymbolRestore RestoreSymbolByName(CPartsDatabase& pdb, const std::string& name, bool query);

}  // namespace objectrestore
}  // namespace skemora
