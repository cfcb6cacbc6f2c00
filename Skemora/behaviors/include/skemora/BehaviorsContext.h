#pragma once
// Process state of the behaviour library, kept in one place; the test main resets it before
// every test (platform/Contexts.h).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace common {
struct DeviceRecord;
}

namespace skemora {

class BehaviorDialogs;
class CBehPin;
class CBehavior;
class CCktDoc;
class CPart;
class CParamSubModelType;
class CPrimitiveBehavior;
class CPrimitiveModel;
class CodeModelDialogs;
class MacroModelDialogs;
class MarkerDialogs;
class MeterDialogs;
class NonLinearDialogs;
class TwoPortDialogs;
struct DigitalKindLookups;
class PrimitiveDialogs;
class SourceDialogs;

// The restore of a behaviour from its SimModels record by its own class (RestoreDBByIDThunk):
// the primitive layers, the macro-model's text or the base data and pins.
bool RestoreBehaviorFromRecord(CBehavior& behavior, std::int64_t simModelID, bool recordIsCurrent);
// A new behaviour of the SimModels row of that id, made by the factory for its device type and
// filled by restoreFromRecord; the caller owns it. Null with "Simulation Model Not Found" when
// there is no such row, null when the device type makes no behaviour or the restore fails.
// The analog part of the module's RestoreBehaviorDB, for the libraries below the control.
CBehavior* RestoreBehaviorByID(std::int64_t simModelID);

struct BehaviorsContext {
  // The dialogs the behaviours open; none installed: the operations that need one do nothing.
  BehaviorDialogs* dialogs = nullptr;
  PrimitiveDialogs* primitiveDialogs = nullptr;
  SourceDialogs* sourceDialogs = nullptr;
  MeterDialogs* meterDialogs = nullptr;
  MacroModelDialogs* macroModelDialogs = nullptr;
  NonLinearDialogs* nonLinearDialogs = nullptr;
  TwoPortDialogs* twoPortDialogs = nullptr;
  MarkerDialogs* markerDialogs = nullptr;
  CodeModelDialogs* codeModelDialogs = nullptr;

  // What the property editors ask of the part and document libraries. Until those libraries
  // install their forms: the rename stores the name as typed, the node update does nothing and
  // no model is made unique.
  // Gives the part the name, changed where needed to keep it unique and prefixed; returns the
  // name the part now has.
  std::function<std::string(CPart& part, const std::string& name)> setUniqueRefName;
  // Brings the document's node names up to date.
  std::function<void(CCktDoc& doc)> updateNodes;
  // A new model, private to the behaviour, copied from its shared one; null when none was made.
  std::function<CPrimitiveModel*(CPrimitiveBehavior& behavior)> makeModelUnique;

  // Fills a behaviour from its SimModels record (the record's id; recordIsCurrent: the shared
  // SimModels set stands on it); false when the record could not be read. The module's
  // RestoreBehaviorDB asks it for every behaviour it makes; the behaviour storage's own
  // restore unless a test installs another.
  std::function<bool(CBehavior& behavior, std::int64_t simModelID, bool recordIsCurrent)>
      restoreFromRecord = RestoreBehaviorFromRecord;

  // Whether a macro-model dependency missing from the parts database is reported; a No to
  // the report turns it off until the control is unloaded.
  bool showDependencyMessages = true;

  // The library editor's rules for the stores and restores it shares with the control (set by
  // the library editor): a new model (mode 2) whose name is taken is refused, merges report
  // added models and take mode 10, a stored model keeps its keywords, the restores' messages
  // are the library editor's and a value row of no parameter is reported (ModelsCtx's
  // database messages).
  bool libraryEditorRules = false;
  // The category id of a merged behaviour's category path ("Analog:Diodes"), the missing
  // categories added; unset, or -1 from it: the category found or added by its name.
  std::function<std::int64_t(const std::string& path)> categoryPathToID;
  // The library editor's digital device kinds, by which its digital models name their pins
  // (CDigitalModel::SetPinNamesFromClass); none: no kind is found.
  const DigitalKindLookups* digitalKinds = nullptr;
  // While a StoreDBGuarded runs: its caller's edit mode, which the answer to a mode-10
  // conflict may change for the items after it.
  std::int16_t* callerEditMode = nullptr;
  // What the library editor installs for its model files and devices; unset, a behaviour
  // reads no model file, loads no process model and binds the control's device records.
  // readModelFile: the model file at the path into the behaviour (the library editor's archive
  // form), modelFilePath becoming the path; the archive's errors are thrown. loadProcessModel:
  // a new process model of that type text and name (reference count 0), null when none.
  // libraryDeviceRecord: the device record BindDevice takes for a model type code.
  std::function<void(CBehavior& behavior, const std::string& path)> readModelFile;
  std::function<CPrimitiveModel*(const std::string& type, const std::string& name)>
      loadProcessModel;
  std::function<const common::DeviceRecord*(int code)> libraryDeviceRecord;

  // The library editor's reading of a subcircuit's pins (ParseSubcktPins over its own text
  // readers): new pins the caller owns, modelname set from the ".subckt" line; unset, the
  // control's CMacroBehavior::ReadSubcktPins.
  std::function<std::vector<CBehPin*>(CBehavior& behavior, const std::string& text)>
      subcktPinReader;

  // The library editor's registry of parameterised-subcircuit definitions: the definition of
  // a name in any letter case (null when none), and the entering of a new one (the registry
  // takes a reference; false when it holds the name). Unset, a restore reads the definition.
  std::function<CParamSubModelType*(const std::string& name)> findParamSubDefinition;
  std::function<bool(CParamSubModelType* definition)> addParamSubDefinition;

  void Reset() { *this = BehaviorsContext(); }
};

BehaviorsContext& Behaviors();

}  // namespace skemora
