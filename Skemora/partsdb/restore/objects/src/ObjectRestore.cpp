/*
 * Looks up simulation models, symbols and parts in a connection's shared record sets and hands the
 * record found to a restore routine. The by-name and by-id entry points for models and symbols
 * only build a condition; one internal routine for each kind does the work. Because the sets are
 * shared, a query-mode look-up arms a closing guard before it moves a set, so early returns and
 * exceptions release it too. Eagle names are trimmed first, then resolved through the pin map set
 * before the device name itself is tried.
 */
#include "skemora/ObjectRestore.h"

#include "common/PartnerRows.h"
#include "platform/Text.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"

namespace skemora::objectrestore {

namespace db = platform::db;

namespace {

CBehavior* RestoreSimModelWhere(CPartsDatabase& pdb, db::Condition filter, bool query,
                                const SimModelRecordRestore& restoreRecord) {
  CSimModSet* set = pdb.GetSimModSet();
  if (!set || !set->GetDatabase()) return nullptr;
  // Armed before the requery, so a failing Open also leaves the set closed and its filter cleared.
  // With query false the guard holds null and the caller's position survives.
  CloseAfterQuery<CSimModSet> closing(set, query);
  if (query) Requery(*set, std::move(filter));
  // Covers a query without a match as well as a caller's set that is closed or at its end. Calling
  // an empty std::function would throw.
  if (!OnRecord(set) || !restoreRecord) return nullptr;
  return restoreRecord(*set);
}

// The graphics sets a symbol restore reads through; not all of them close themselves.
void CloseSymbolGraphicSets(CPartsDatabase& pdb) {
  // The casts give the braced list one element type; a null set is skipped below.
  for (CPartsRecordset* set : {static_cast<CPartsRecordset*>(pdb.GetPinSet()),
                               static_cast<CPartsRecordset*>(pdb.GetGraphObjectSet()),
                               static_cast<CPartsRecordset*>(pdb.GetGraphicObjectsConditionalSet()),
                               static_cast<CPartsRecordset*>(pdb.GetPolySet()),
                               static_cast<CPartsRecordset*>(pdb.GetPolyPtSet()),
                               static_cast<CPartsRecordset*>(pdb.GetGrpSet()),
                               static_cast<CPartsRecordset*>(pdb.GetTextSet())})
    if (set) set->CloseIfOpen();
}

SymbolRestore RestoreSymbolWhere(CPartsDatabase& pdb, db::Condition filter, bool query) {
  SymbolRestore result;
  // Made before the first early return, so callers can use the symbol without a null check even
  // when found is false.
  result.symbol = std::make_unique<CSymbolTemplate>();
  CSymbSet* set = pdb.GetSymbSet();
  if (!set || !set->GetDatabase()) return result;
  CloseAfterQuery<CSymbSet> closing(set, query);
  if (query) Requery(*set, std::move(filter));
  if (!OnRecord(set)) return result;
  result.found = true;
  // Declared after the Symbols guard and so destroyed before it: the graphics sets close first.
  // This guard is not tied to query, so they close in both modes, also when Restore throws.
  struct GraphicsClosing {
    CPartsDatabase& pdb;
    ~GraphicsClosing() { CloseSymbolGraphicSets(pdb); }
  } graphics{pdb};
  result.restored = result.symbol->Restore(set->m_id, true);
  return result;
}

}  // namespace

CBehavior* RestoreSimModelByName(CPartsDatabase& pdb, const std::string& name, bool query,
                                 const SimModelRecordRestore& restoreRecord) {
  return RestoreSimModelWhere(pdb, db::Condition::Eq("Name", name), query, restoreRecord);
}

CBehavior* RestoreSimModelByID(CPartsDatabase& pdb, std::int64_t id, bool query,
                               const SimModelRecordRestore& restoreRecord) {
  return RestoreSimModelWhere(pdb, db::Condition::Eq("id", id), query, restoreRecord);
}

SymbolRestore RestoreSymbolByID(CPartsDatabase& pdb, std::int64_t id, bool query) {
  return RestoreSymbolWhere(pdb, db::Condition::Eq("id", id), query);
}

SymbolRestore RestoreSymbolByName(CPartsDatabase& pdb, const std::string& name, bool query) {
  return RestoreSymbolWhere(pdb, db::Condition::Eq("[symbol name]", name), query);
}

void RestorePart(CParts& set, CPartTemplate& part, std::int64_t id, bool seek,
                 const PartRecordRestore& restoreRecord) {
  if (restoreRecord) restoreRecord(part, set, id, seek);
}

bool RestorePartByName(CParts& set, CPartTemplate& part, const std::string& name, bool query,
                       const PartRecordRestore& restoreRecord) {
  if (!set.GetDatabase() || !restoreRecord) return false;
  CloseAfterQuery<CParts> closing(&set, query);
  // Without query the name is ignored and the set's current record decides.
  if (query && !SeekRecordByName(set, "Device Name", name)) return false;
  if (!OnRecord(&set)) return false;
  // Seek is false because the set already stands on the record whose id is passed.
  restoreRecord(part, set, set.m_id, false);
  return true;
}

std::string TrimEagleName(std::string_view name) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = name.find_first_not_of(kBlanks);
  // A text of blanks alone ends here; substr with npos as its start would throw.
  if (first == std::string_view::npos) return {};
  // For a tab, 'R1' and a line end, first is 1 and the last non-blank is 4, so 4 characters
  // remain: 'R1' with its apostrophes.
  name = name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
  if (!name.empty() && name.front() == '\'') name.remove_prefix(1);
  // Emptiness is tested again because a lone apostrophe was already removed above, and back() on
  // an empty view is undefined.
  if (!name.empty() && name.back() == '\'') name.remove_suffix(1);
  return std::string(name);
}

bool IsUnmappedPartName(std::string_view qvPartName) { return common::IsUnmappedPartName(qvPartName); }

std::optional<std::string> MappedPartName(CPartsDatabase& pdb, const db::Condition& where) {
  CEaglePartPinMapSet* set = pdb.GetEaglePartPinMapSet();
  if (!set || !set->GetDatabase()) return std::nullopt;
  // Clears the sort as well, which CloseAfterQuery does not, so the ordering by ID does not stay
  // behind on the shared set.
  struct Closing {
    CEaglePartPinMapSet* set;
    ~Closing() {
      set->CloseIfOpen();
      set->m_filter = {};
      set->m_sort.clear();
    }
  } closing{set};
  set->CloseIfOpen();
  set->m_filter = where;
  set->m_sort = "ID";
  set->Open();
  if (set->IsEOF()) return std::nullopt;
  // The text is copied into the result before the guard closes the set.
  return set->m_qv_part_name;
}

std::optional<std::string> MappedEaglePartName(CPartsDatabase& pdb, const std::string& eagleName) {
  return MappedPartName(pdb, db::Condition::Eq("[eagle part name]", eagleName));
}

bool IsEaglePartKnown(CPartsDatabase& pdb, CParts& parts, const std::string& eagleName) {
  const std::string cleaned = TrimEagleName(eagleName);
  // A "NULL" row answers true before the Parts set is touched, so this works even when that set
  // has no database.
  if (std::optional<std::string> mapped = MappedEaglePartName(pdb, cleaned))
    if (IsUnmappedPartName(*mapped)) return true;
  if (!parts.GetDatabase()) return false;
  CloseAfterQuery<CParts> closing(&parts, true);
  return SeekRecordByName(parts, "Device Name", cleaned) && !parts.IsEOF();
}

bool RestorePartByEagleName(
    CPartsDatabase& pdb, CPartTemplate& part, const std::string& eagleName,
    const std::function<bool(CPartTemplate& part, const std::string& name)>& restoreByName) {
  if (!restoreByName) return false;
  const std::string cleaned = TrimEagleName(eagleName);
  const std::optional<std::string> mapped = MappedEaglePartName(pdb, cleaned);
  // Returns before either restore is tried, so the part stays as it was.
  if (mapped && IsUnmappedPartName(*mapped)) return false;
  // If R-US is mapped to RES and RES gives nothing, the next line tries R-US. A missing row goes
  // straight to that second attempt.
  bool restored = mapped && restoreByName(part, *mapped);
  if (!restored) restored = restoreByName(part, cleaned);
  if (restored) part.cadPartName = cleaned;
  return restored;
}

}  // namespace skemora::objectrestore
