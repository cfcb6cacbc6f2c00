#pragma once
// Behaviour and process-model definitions as the parts database gives them, from which the
// behaviours and process models of placed parts are built. Each template owns what it holds;
// the behaviours built from one keep a pointer to it for reference only.
//
// Copies are whole: a copy holds copies of the pins, values, dependencies and process model
// template of its source (the model template with the same type, one more reference), so a
// clone serves wherever its source did.
//
// Declared with the parts database; implemented with the behaviours (BehaviorTemplates.cpp in
// Skemora/behaviors), since the templates make behaviours and process models.
//
// Legacy binary form (Serialize, the control's old circuit and library archives): a 16-bit
// version word (the file version written; read back, it decides the optional parts), the
// element base, then the fields each class lists. A record cut short raises the archive's
// read error and the object read so far is discarded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CBehPin.h"
#include "skemora/CDependency.h"
#include "skemora/CElementInList.h"
#include "skemora/CValue.h"

namespace common {
struct DeviceRecord;
}

namespace skemora {

class CBehavior;
class CCktDoc;
class CPrimitiveModelType;

// A process model's name, type and values (an empty slot is null). Holds one reference on its
// type.
class CPrimitiveModelTemplate : public CElementInList {
  SKEMORA_DECLARE_CLASS(CPrimitiveModelTemplate)

 public:
  CPrimitiveModelTemplate() = default;
  // Every field; copies of the values; the same type, retained.
  CPrimitiveModelTemplate(const CPrimitiveModelTemplate& other);
  CPrimitiveModelTemplate& operator=(const CPrimitiveModelTemplate&) = delete;
  // Deletes the values and releases the type.
  ~CPrimitiveModelTemplate() override;

  CElementInList* Clone() const override { return new CPrimitiveModelTemplate(*this); }
  virtual int GetID() const { return modelID; }
  // Retains the new type and releases the old.
  void SetModelType(CPrimitiveModelType* type);
  // One value per settable definition of the type, its default text, not given; old values
  // deleted. Nothing without a type.
  void InitParamValues();
  // Version word, base, name, model class, device type, category, description, alternative
  // name, manufacturer ID and name, model ID and the values; read back, the type is the
  // application's of the model class.
  void Serialize(platform::Archive& ar) override;
  std::string name;
  // The type number (the model class) and the type itself, one reference held.
  std::int16_t modelClass = 0;
  CPrimitiveModelType* modelType = nullptr;
  std::vector<std::unique_ptr<CValue>> values;
  std::int16_t deviceType = 0;
  std::string spareText;
  std::string category;
  std::int32_t modelID = -1;
  std::string alternativeName;
  std::string spareTexts[2];
  std::string description;
  std::int32_t manufacturerID = -1;
  std::string manufacturer;
  // Set by a successful restore; a template never restored writes an empty card.
  std::int32_t writeFlag = 0;

  // Restores from the parts database (implemented in partsdb/restore). By SpiceModel id:
  // "Process Model Not Found" and false without the row; with positioned the shared set's
  // current row is read and the set left open. A database failure part-way shows
  // "exception in CPrimitiveModelTemplate::RestoreDB(long ID" and answers false.
  bool RestoreDB(std::int64_t id, bool positioned);
  // By [modelName]; the set stays open after a restore. False when absent or after a failure.
  bool RestoreDB(const std::string& modelName);
  bool RestoreByName(const std::string& modelName) { return RestoreDB(modelName); }
  // ParamValues2 rows of the owner (model class 1) onto the values.
  bool RestoreParams(std::int64_t ownerID);
  // The type of the model class restored from the database and shared through the owner
  // document (else the current document): an equal type there is used, a differing one of the
  // same name enters with "_" appended.
  void AttachModelType();
  // The type's name; "Not Found" without a type.
  std::string GetModelTypeName() const;
  // ".model name type" and each given value's assignment, six on the first line and five on
  // each further one after "\n+", ending in "\r\n"; empty while the write flag is clear.
  std::string WriteModelCard() const;
};

// The default process model template of a device type ("model_res" of class 0 for 4 ...):
// its type the application's of that class, made empty when there is none, and the type's
// default values. Null for a code without one (3 among them).
std::unique_ptr<CPrimitiveModelTemplate> CreateDefaultProcessModelTemplate(int deviceType);

// What every behaviour built from the database takes: names, model flags, model pins, values,
// process model and dependencies.
class CBehaviorTemplate : public CElementInList {
  SKEMORA_DECLARE_CLASS(CBehaviorTemplate)

 public:
  // Empty texts and lists, model class 0, no descriptor, init flag 1, process model ID -1.
  CBehaviorTemplate() = default;
  CBehaviorTemplate(const CBehaviorTemplate& other);
  CBehaviorTemplate& operator=(const CBehaviorTemplate&) = delete;
  ~CBehaviorTemplate() override;

  CElementInList* Clone() const override { return new CBehaviorTemplate(*this); }
  virtual int GetID() const { return idWord; }

  // Model pins: by name (exact), by number written in decimal (exact); null when absent.
  CBehPin* FindPinByName(const std::string& pinName) const;
  CBehPin* FindPinByNumber(const std::string& text) const;
  virtual int GetPinCount() const { return static_cast<int>(pins.size()); }
  // An index outside the list throws std::invalid_argument.
  virtual std::string GetPinName(int index) const;
  virtual std::string GetPinAlias(int index) const;

  // The descriptor and both model flags by code: 4, 5 and 10 may have a model, 6, 26, 27, 30,
  // 32, 33, 34, 37 and 40 must; a code without a descriptor of its own (12, anything below 2
  // or above 98) leaves the descriptor and clears both flags. The code itself is not stored.
  void SetDeviceType(int code);
  int GetModelClass() const;

  virtual void AfterRestore() {}
  virtual int GetModelID() const { return -1; }
  virtual void SetModelID(int) {}
  virtual int GetDeviceType() const { return deviceType; }
  virtual void SetDeviceTypeCode(int code) { deviceType = code; }
  // A new behaviour built from the template, owned by the caller; null here.
  virtual CBehavior* CreateBehavior() const { return nullptr; }
  virtual void SetSubcktText(const std::string&) {}
  virtual void SetDescriptor(const common::DeviceRecord* record) { deviceRecord = record; }
  virtual void SetName(const std::string& text) { name = text; }
  // "***_" and the name for a code 32 device when asked, else the name.
  virtual std::string GetDeckName(bool request) const;
  virtual void InitParamValues() {}
  virtual std::string WriteParamText() const { return {}; }
  virtual std::string GetParamText() const { return {}; }
  virtual void Init() { initFlag = 1; }
  // Stores what the class keeps of itself in the parts database; nothing here.
  virtual void Store() {}

  // Model class word, version word, base, model pins in place (name, alias, number, ordinal,
  // parent ID, active flag, ID, direction, pin and group classes; a pin read without an alias
  // takes its name), values, strings, dependencies in place (parent, child, kind), device type,
  // model class, spare short, name, spare text, second name, the first text of the binary form,
  // category, description, keywords, manufacturer, category and manufacturer IDs, subcircuit text,
  // and for model class 0 the second (the process model's name).
  void Serialize(platform::Archive& ar) override;
  // A template of the class the leading model class word names (0 primitive, 2 macro-model,
  // any other the base class), read from the archive; the caller owns it.
  static std::unique_ptr<CBehaviorTemplate> ReadTemplate(platform::Archive& ar);

  // Restores from the parts database (implemented in partsdb/restore). By SimModels id: the
  // record's fields, its Pins rows, the descriptor of its device type, and the pins rebuilt
  // when no row had an alias. "Simulation Model Not Found" and false without the record; with
  // positioned the shared set's current record is read and the set left as it is. A database
  // failure part-way shows "exception in CBehaviorTemplate::RestoreDB(long id" and answers
  // false.
  bool RestoreDB(std::int64_t id, bool positioned);
  // By [Name]: name, title, model ID and device type only.
  bool RestoreDB(const std::string& modelName, bool positioned);
  // The Pins rows of the parent at their [ord] (gaps stay null); noAlias tells whether the last
  // row read had no alias (false without rows).
  // True when read to the end; a failure shows "Error in CBehaviorTemplate::RestorePins".
  bool RestorePins(std::int64_t parentID, int& noAlias);
  // A new pin list from the subcircuit text (model class 2) or the descriptor, each pin taking
  // database ID, active flag and alias of a restored pin of its name or number.
  void RebuildPins();
  // One pin per terminal of the descriptor; empty without one.
  std::vector<std::unique_ptr<CBehPin>> PinsFromDeviceTable() const;
  // GetDeckName under the name of the database operations.
  std::string GetPrefixedName(bool prefix) const { return GetDeckName(prefix); }

  std::string spareText;
  std::string name;
  std::string secondName;
  std::int32_t spareWord = 0;
  std::vector<std::unique_ptr<CValue>> values;
  std::int32_t deviceType = -1;
  std::int32_t subRecordID = -1;
  std::int32_t modelID = -1;
  std::int32_t modelClass = 0;
  std::int16_t initFlag = 1;
  const common::DeviceRecord* deviceRecord = nullptr;  // static, not owned
  std::int32_t spareWord2 = 0;
  std::vector<std::string> strings;
  std::string binarySpareText;
  std::int32_t modelRequired = 0;
  std::int32_t modelAvailable = 0;
  std::int16_t spareShort = 0;
  std::string category;
  std::string manufacturer;
  std::int32_t categoryID = -1;
  std::int32_t manufacturerID = -1;
  std::string spareText2;
  std::int32_t idWord = -1;
  std::string description;
  std::int16_t spareShort2 = 0;
  std::string keywords;
  std::string spareText3;
  std::vector<std::unique_ptr<CBehPin>> pins;
  std::unique_ptr<CPrimitiveModelTemplate> processModel;
  std::string binaryTexts[2];  // the second holds the process model's name
  std::int32_t processModelID = -1;
  std::vector<std::string> binaryStrings;
  std::vector<std::unique_ptr<CDependency>> dependencies;
  std::string subcktText;
  std::string spareText4;
  std::int32_t spareWord3 = 0;

  // What the behaviours built from the template take besides.
  std::string modelname;
  std::string modelFilePath;
  std::int32_t processModelBuilt = 0;

 protected:
  // The record after its model class word.
  void ReadAfterClassWord(platform::Archive& ar);
};

// A primitive device: its device record and type code, its values (an empty slot is null)
// and, when it has one, its process model.
class CPrimitiveBehaviorTemplate : public CBehaviorTemplate {
  SKEMORA_DECLARE_CLASS(CPrimitiveBehaviorTemplate)

 public:
  CPrimitiveBehaviorTemplate() = default;
  // The base copy: a process model template exactly when the source has one.
  CPrimitiveBehaviorTemplate(const CPrimitiveBehaviorTemplate& other);

  CElementInList* Clone() const override { return new CPrimitiveBehaviorTemplate(*this); }
  // Swaps the model pins into the descriptor's terminal order (names in any letter case).
  void AfterRestore() override;
  // The descriptor's terminal name at the index.
  std::string GetPinName(int index) const override;
  int GetModelID() const override { return modelID; }
  void SetModelID(int id) override { modelID = id; }
  // The behaviour class of the device type code (a plain primitive behaviour for a code
  // without a class of its own), built from the template.
  CBehavior* CreateBehavior() const override;
  // One value per settable, not redundant descriptor entry, its default text, not given.
  void InitParamValues() override;
  // The descriptor index of the n-th settable, not redundant entry; -1 past the last.
  int SettableParamIndex(int n) const;

  // Restores from the parts database (implemented in partsdb/restore). By the SimModels id
  // that owns the PrimSimModels row: the behaviour restore, the descriptor's defaults, the
  // ParamValues2 rows and the process model (restored, or the device type's default when one
  // is required). False without a PrimSimModels row or the SimModels record, or after a
  // failure part-way ("exception in CPrimitiveBehaviorTemplate::RestoreDB(long ownerID").
  bool RestoreDB(std::int64_t ownerID, bool positioned);
  // By the SimModels [Name]; its [id] owns the row.
  bool RestoreDB(const std::string& modelName, bool positioned);
  // ParamValues2 rows of the owner (the model class, 3 written as 0) onto the values.
  bool RestoreParams(std::int64_t ownerID);
  // The process model template of processModelID (re-read from PrimSimModels when asked).
  bool RestoreProcess(bool reread);
  // Name (prefixed when asked), the process model's name and each given value's SPICE text.
  std::string GetInstanceText(bool prefix, bool evaluate = false, CCktDoc* doc = nullptr) const;
  // "name name" and each given value's assignment appended to text.
  std::string& WriteParamLine(std::string& text) const;
  // Appends the descriptor's terminal names.
  void LoadTerminalNames(std::vector<std::string>& names) const;
  // The descriptor's terminal name at an index below the pin count; "" else.
  std::string GetTerminalName(int index) const;
  // Appends a SimModels row of the template's name and device type through the shared set
  // (closed first, left open). A database failure, or no database, raises
  // platform::db::DbError.
  void Store() override;
};

// A subcircuit given as text: model class 2, device type 35, name "SUBCKT".
class CMacroBehaviorTemplate : public CBehaviorTemplate {
  SKEMORA_DECLARE_CLASS(CMacroBehaviorTemplate)

 public:
  CMacroBehaviorTemplate() { Init(); }
  CMacroBehaviorTemplate(const CMacroBehaviorTemplate& other);

  CElementInList* Clone() const override { return new CMacroBehaviorTemplate(*this); }
  int GetModelID() const override { return modelID; }
  void SetModelID(int id) override { modelID = id; }
  // A new CMacroBehavior built from the template.
  CBehavior* CreateBehavior() const override;
  void SetSubcktText(const std::string& text) override { subcktText = text; }
  void SetName(const std::string& text) override { secondName = text; }
  std::string WriteParamText() const override { return subcktText + " "; }
  std::string GetParamText() const override { return subcktText; }
  void Init() override;

  // Restores from the parts database (implemented in partsdb/restore). By the SimModels id
  // that owns the SubCktText row: text, then the behaviour restore. False without the row or
  // the record, or after a failure part-way ("exception in
  // CMacroBehaviorTemplate::RestoreDB(long ownerID").
  bool RestoreDB(std::int64_t ownerID, bool positioned);
  // By the SubCktText [modelName].
  bool RestoreByModelName(const std::string& modelName, bool positioned);
  // One level of [Dependency relationships] of the model named so, through [subcircuit names].
  bool RestoreDependencies(const std::string& modelName);
  // The pins of the ".subckt" line of the text (lower case), the title its name; empty
  // without one.
  std::vector<std::unique_ptr<CBehPin>> PinsFromSubckt();
  void LoadTerminalNames(std::vector<std::string>& names);

 private:
  // Both restores: the SubCktText row the seek positions the set on, its text and ids, then
  // the behaviour restore (defined beside them in partsdb/restore).
  template <class Seek>
  bool RestoreFromSubcktText(Seek seek, bool positioned);
};

}  // namespace skemora
