#pragma once
// A simulation model's behaviour restored by model name through the shared SimModels set.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/DbCondition.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

// The application's behaviour restore (through its behaviour cache): the behaviour of a
// SimModels id, reading the set's current record when seek is false; null when missing.
template <typename Behavior>
using RestoreBehaviorDBFn = std::function<Behavior*(std::int64_t simModelID, bool seek)>;

// With filter, positions the SimModels set on the model named modelName (letter case
// ignored); without it the set keeps its current record. The behaviour of that record, or
// null at the end of the set or without a connection. The set is closed afterwards.
template <typename Behavior>
Behavior* RestoreSimModelByName(const std::string& modelName, bool filter,
                                const RestoreBehaviorDBFn<Behavior>& restoreBehaviorDB) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CSimModSet* set = pdb.GetSimModSet();
  if (!set) return nullptr;
  if (filter) {
    set->CloseIfOpen();
    set->m_filter = platform::db::Condition::Eq("Name", modelName);
    set->m_sort.clear();
    set->Open();
  }
  Behavior* behavior = nullptr;
  if (set->IsOpen() && !set->IsEOF() && restoreBehaviorDB)
    behavior = restoreBehaviorDB(set->m_id, false);
  set->CloseIfOpen();
  return behavior;
}

}  // namespace skemora
