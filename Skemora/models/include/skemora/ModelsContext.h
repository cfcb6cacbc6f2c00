#pragma once
// Control-wide state the process models share with the rest of the control, in one place
// until the control module takes it over; the test main resets it before every test
// (platform/Contexts.h).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace common {
class CParmDefnSet;
class CTechModelTypeSet;
}  // namespace common

namespace skemora {

class CPrimitiveModelType;

struct ModelsContext {
  // The application's model types by model class. Each entry holds one reference, so a type
  // outlives the document it was made for while the map names it.
  std::map<int, CPrimitiveModelType*> typesByModelClass;
  // Conflict notes of stores and imports, in order (StoreConflictList).
  std::vector<std::string> storeConflicts;
  // Messages about the parts database, each followed by the netlist line terminator
  // (MessageLogText).
  std::string messageLog;
  // The function-evaluation message switch: duplicate parameter definitions are shown in a box
  // only while it is on.
  bool functionEvaluationMessages = true;
  // Where another program that links the models keeps what the process model types store and
  // restore use; unset, the control's own. The sets: [Spice model defn] and ParamDefn of that
  // program's open database. The sink takes the messages of LogDatabaseMessage in place of the
  // log and box above. The asker answers a merge conflict of edit mode 10 (true: replace) and
  // may change the mode for the items that follow; without one, mode 10 is an invalid mode.
  common::CTechModelTypeSet* modelTypeSet = nullptr;
  common::CParmDefnSet* parmDefnSet = nullptr;
  std::function<void(const std::string& message)> databaseMessageSink;
  std::function<bool(const std::string& itemType, const std::string& itemName,
                     std::int16_t& mode)>
      askMergeConflict;
  // Set by the library editor: a process model's store leaves its type alone, writes
  // CategoryID 0 and the model's manufacturerID (a merge resolves both ids from the names,
  // adding rows where needed) and reports a merged model the database lacked.
  bool libraryStores = false;

  // Legacy reading: types read from an archive that equal types of the document replaced.
  // They stay alive (each with the type used instead) until another archive is read, so a
  // later reference to one in the same archive still resolves.
  const void* legacyArchive = nullptr;
  std::vector<std::pair<CPrimitiveModelType*, CPrimitiveModelType*>> replacedLegacyTypes;

  // The type registered for a model class, or null.
  CPrimitiveModelType* TypeOfModelClass(int modelClass) const;
  // Enters the type under the class (retained), releasing the one it replaces.
  void SetTypeOfModelClass(int modelClass, CPrimitiveModelType* type);
  // Appends a message and the line terminator to the log; shown too while the switch is on.
  // With a sink, the sink takes it instead.
  void LogDatabaseMessage(const std::string& message);
  // The same with its own line end.
  void LogDatabaseMessage(const std::string& message, const std::string& lineEnd);

  // The type used instead of one read from the archive, or null.
  CPrimitiveModelType* ReplacementOf(const void* archive, const CPrimitiveModelType* read) const;
  void AddReplacement(const void* archive, CPrimitiveModelType* read, CPrimitiveModelType* used);
  void ReleaseReplacedLegacyTypes();

  // Releases the map's references and starts again.
  void Reset();
};

ModelsContext& ModelsCtx();

}  // namespace skemora
