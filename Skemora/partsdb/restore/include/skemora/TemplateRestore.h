#pragma once
// What the restore of the templates from the parts database adds besides the template
// members: its messages, the reading of a macro-model's dependencies, and what the part
// template restore and the Eagle section match ask of the module and of the packages.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skemora/PartsRecordSets.h"

namespace skemora {

class CBehavior;
class CDependency;
class CElementInList;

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

inline constexpr const char* kPartNotFound = "Part not found- CPartTemplate::RestoreFull(..)";
inline constexpr const char* kRestoreFullByIDFailed = "Error in CPartTemplate::RestoreFull(long id";
inline constexpr const char* kRestoreFullByNameFailed =
    "Error in CPartTemplate::RestoreFull(CString";
inline constexpr const char* kRestorePartPinsFailed = "Error in CPartTemplate::RestorePartPinsDB";
inline constexpr const char* kPartPinsOpenFailed =
    "After simulation, first database open fails.in CPartTemplate::RestorePartPinsDB";
inline constexpr const char* kNoSubPartMatchFormat =
    "can't find a good sub-part match for %s with the database copy of this part.  Will ignore "
    "database copy";
inline constexpr const char* kEagleLanguage = "Eagle";

// What the part template restore and the section match ask of others, installed by them; the
// test main resets it before every test. Without the behaviour restore a part has no
// behaviour (model ID -1); without the package restore it has no package; without the alias
// and pad look-ups a part pin's package pins are its Eagle pad name.
struct TemplateRestoreContext {
  // The module's behaviour restore (RestoreBehaviorDB, seeking the record): a new behaviour
  // of the SimModels id, or null after its own message.
  std::function<CBehavior*(std::int64_t simModelID)> restoreBehaviorDB;
  // The same by the SimModels record's name (RestoreBehaviorByName).
  std::function<CBehavior*(const std::string& name)> restoreBehaviorByName;
  // A new package of the name restored by name (CPackage::RestoreByName); the package
  // library shows its message when there is no such package.
  std::function<CElementInList*(const std::string& packageName)> restorePackage;
  // CPackage::FindAlias: the package's alias for a PCB language, chosen by library, wanted
  // alias name or index (-1 none); its message, empty when found.
  std::function<std::string(const CElementInList& package, const std::string& language,
                            std::string& alias, std::string& library, const std::string& wanted,
                            int index)>
      findAlias;
  // CPackage::RemapPadName: the pad name of the pad number text under the alias.
  std::function<std::string(const CElementInList& package, const std::string& language,
                            const std::string& padText, const std::string& alias,
                            const std::string& library)>
      remapPadName;

  void Reset() { *this = TemplateRestoreContext(); }
};

TemplateRestoreContext& TemplateRestores();

// Appends the named model's dependencies, in the order of their rows: each child's name and
// whether it is a subcircuit (an unknown child has no name). Database failures are passed on.
void ReadDependencies(platform::db::Database& database, const std::string& modelName,
                      std::vector<std::unique_ptr<CDependency>>& into);

}  // namespace skemora
