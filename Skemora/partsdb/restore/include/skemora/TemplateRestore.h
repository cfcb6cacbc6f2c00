#pragma once
// What the restore of the templates from the parts database adds besides the template
// members: its messages, the two record sets of the macro-models' dependencies, and the
// application's behaviour restore the part template restore asks.
#include <cstdint>
#include <functional>
#include <string>

#include "skemora/PartsRecordsetBase.h"

namespace skemora {

class CBehavior;

inline constexpr const char* kSimulationModelNotFound = "Simulation Model Not Found";
inline constexpr const char* kProcessModelNotFound = "Process Model Not Found";
inline constexpr const char* kBehaviorRestoreByNameFailed =
    "exception in CBehaviorTemplate::RestoreDB";
inline constexpr const char* kBehaviorRestoreByIDFailed =
    "exception in CBehaviorTemplate::RestoreDB(long id";
inline constexpr const char* kRestorePinsFailed = "Error in CBehaviorTemplate::RestorePins";
inline constexpr const char* kMacroRestoreFailed =
    "exception in CMacroBehaviorTemplate::RestoreDB(long ownerID";
inline constexpr const char* kRestoreDependenciesFailed =
    "Error in CMacroBehaviorTemplate::RestoreDependencies";
inline constexpr const char* kPrimitiveRestoreFailed =
    "exception in CPrimitiveBehaviorTemplate::RestoreDB(long ownerID";
inline constexpr const char* kPrimitiveRestoreByNameFailed =
    "exception in CPrimitiveBehaviorTemplate::RestoreDB(CString modelName";
inline constexpr const char* kPrimitiveRestoreParamsFailed =
    "exception in CPrimitiveBehaviorTemplate::RestoreParams";
inline constexpr const char* kRestoreProcessFailed =
    "Error in CPrimitiveBehaviorTemplate::RestoreProcess";
inline constexpr const char* kModelTemplateRestoreByIDFailed =
    "exception in CPrimitiveModelTemplate::RestoreDB(long ID";
inline constexpr const char* kModelTemplateRestoreByNameFailed =
    "exception in CPrimitiveModelTemplate::RestoreDB";
inline constexpr const char* kModelTemplateRestoreParamsFailed =
    "exception in CPrimitiveModelTemplate::RestoreParams(long";

// [Dependency relationships]: a parent model's ID and one child's ID per row.
class CDependencySet : public CPartsRecordset {
 public:
  explicit CDependencySet(platform::db::Database* db = nullptr) : CPartsRecordset(db) {}
  const char* GetClassName() const override { return "CDependencySet"; }
  std::string GetDefaultSQL() const override { return "[Dependency relationships]"; }
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  std::int64_t m_ID{};
  std::int64_t m_parent{};
  std::int64_t m_child{};
};

// [subcircuit names]: a model's ID, name and whether it is a subcircuit.
class CSubcktNameSet : public CPartsRecordset {
 public:
  explicit CSubcktNameSet(platform::db::Database* db = nullptr) : CPartsRecordset(db) {}
  const char* GetClassName() const override { return "CSubcktNameSet"; }
  std::string GetDefaultSQL() const override { return "[subcircuit names]"; }
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  std::int64_t m_ID{};
  bool m_IsSubckt{};
  std::string m_name{};
};

}  // namespace skemora
