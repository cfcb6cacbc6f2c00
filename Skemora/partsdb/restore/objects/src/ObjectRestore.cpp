#include "skemora/ObjectRestore.h"

#include "skemora/CSymbolTemplate.h"

namespace skemora::objectrestore {

namespace db = platform::db;

namespace {

CBehavior* RestoreSimModelWhere(CPartsDatabase& pdb, db::Condition filter, bool query,
                                const SimModelRecordRestore& restoreRecord) {
  CSimModSet* set = pdb.GetSimModSet();
  if (!set || !set->GetDatabase()) return nullptr;
  CloseAfterQuery<CSimModSet> closing(set, query);
  if (query) Requery(*set, std::move(filter));
  if (!OnRecord(set) || !restoreRecord) return nullptr;
  return restoreRecord(*set);
}

// The graphics sets a symbol restore reads through; not all of them close themselves.
void CloseSymbolGraphicSets(CPartsDatabase& pdb) {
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
  result.symbol = std::make_unique<CSymbolTemplate>();
  CSymbSet* set = pdb.GetSymbSet();
  if (!set || !set->GetDatabase()) return result;
  CloseAfterQuery<CSymbSet> closing(set, query);
  if (query) Requery(*set, std::move(filter));
  if (!OnRecord(set)) return result;
  result.found = true;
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

}  // namespace skemora::objectrestore
