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
#include <optional>
#include <string>
#include <string_view>

#include "platform/DbCondition.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

class CBehavior;
class CPartTemplate;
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

// --- Parts ---------------------------------------------------------------------------------

// Fills the part from the Parts record of the id; the set stands on it unless seek is asked,
// when the routine positions the set itself. Each program gives its own part restore.
using PartRecordRestore = std::function<void(CPartTemplate& part, CParts& set, std::int64_t id,
                                             bool seek)>;
// The part of the id: the caller's restore with the seek flag, on the set the caller passes.
void RestorePart(CParts& set, CPartTemplate& part, std::int64_t id, bool seek,
                 const PartRecordRestore& restoreRecord);
// The part of the device name: with query the set is sought on its index "Device Name"
// (SQLite matches the spelling without case) and false, nothing restored, without such a row;
// without query the current record is used (false at the set's end). Then the restore of the
// record's [id] without seek. With query the set is closed afterwards, also when the restore
// throws.
bool RestorePartByName(CParts& set, CPartTemplate& part, const std::string& name, bool query,
                       const PartRecordRestore& restoreRecord);

// --- Eagle part names --------------------------------------------------------------------------

// Blanks, tabs and line ends trimmed at both ends, then one leading and one trailing
// apostrophe dropped; an empty text stays empty.
std::string TrimEagleName(std::string_view name);
// Whether a [qv part name] says the Eagle part has no device ("NULL" in any case).
bool IsUnmappedPartName(std::string_view qvPartName);
// The [qv part name] of the first [Eagle Pin Map] row (by ID) the condition selects; none when
// no row does. The set is closed again, its filter cleared, also when reading throws.
std::optional<std::string> MappedPartName(CPartsDatabase& pdb, const platform::db::Condition& where);
// The [qv part name] of the row of that [eagle part name].
std::optional<std::string> MappedEaglePartName(CPartsDatabase& pdb, const std::string& eagleName);

// The Eagle name cleaned (TrimEagleName): true when its map row says "NULL", else whether the
// Parts set has a device of the cleaned name (a row mapping it to a real name does not count).
// Both sets are closed afterwards.
bool IsEaglePartKnown(CPartsDatabase& pdb, CParts& parts, const std::string& eagleName);
// The Eagle name cleaned: restored by the mapped name of its row unless the row says "NULL",
// else (no row, or the mapped name gave nothing) by the cleaned name itself; a row saying
// "NULL" gives nothing. On success the part's Eagle part name (cadPartName) is the cleaned
// name. restoreByName is RestorePartByName with query.
bool RestorePartByEagleName(
    CPartsDatabase& pdb, CPartTemplate& part, const std::string& eagleName,
    const std::function<bool(CPartTemplate& part, const std::string& name)>& restoreByName);

}  // namespace objectrestore
}  // namespace skemora
