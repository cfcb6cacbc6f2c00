#pragma once
// A process model type: what kind of ".model" card a process model is. Its name, the SPICE
// type words (identifiers) that may follow the model name, the level it stands for, the
// element letter of the devices that use it (a name beginning with "A" marks a code-model
// type), its model class, and its parameter definitions by position (positions may be empty).
//
// Reference-counted through the element base: the document's type list, each process model
// and each process model template hold one reference; the document's name map and the
// application's model-class map by name only (the latter retains, see ModelsContext).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/CParmDefn.h"

namespace skemora {

struct ModelParamTable;

class CPrimitiveModelType : public CElementInList {
  SKEMORA_DECLARE_CLASS(CPrimitiveModelType)

 public:
  // Empty texts and lists, ID -1, level -1, model class -1.
  CPrimitiveModelType();
  // Count 0; a copy of every definition at its position.
  CPrimitiveModelType(const CPrimitiveModelType& other);
  CPrimitiveModelType& operator=(const CPrimitiveModelType&) = delete;
  ~CPrimitiveModelType() override;

  void Assign(const CPrimitiveModelType& other);
  CElementInList* Clone() const override { return new CPrimitiveModelType(*this); }
  bool IsPrimitiveModelType() const override { return true; }

  // Name and description from the table's head; one definition per row (model type
  // "Process", array index the row).
  void InitFromDeviceTable(const ModelParamTable& table, std::string_view parentModelName);
  // Level -1; then, for a SPICE model class of the class table (any case: "D", "BJT",
  // "MOS1", "SW", "CSW", ...), SetFromModelDescriptor with its descriptor and letter, the
  // class's identifiers appended and its level set. The model class and ID are the caller's.
  void SetFromSpiceClass(std::string_view className);
  // The descriptor and letter of the class at that index; identifiers and level stay. Indexes
  // 15, 18-21 and above 23 do nothing.
  void SetFromTypeIndex(int index);
  // Name and description from the descriptor, the letter as parent model name, and one
  // definition appended per row: flags, keyword, description, identifier, input, output and
  // required marks (the flags' 0x2000, 0x1000 and 0x4000 bits), the unit text and the default
  // text as both default and typical value (empty past the unit table), array index the row,
  // model ID the type's ID, model type "Process".
  void SetFromModelDescriptor(const ModelParamTable& descriptor, std::string_view letter);
  // The descriptor of a class index (SetFromTypeIndex's), or null.
  static const ModelParamTable* DescriptorOfTypeIndex(int index);
  // The class index of a class name (any case), or -1.
  static int SpiceClassIndex(std::string_view className);

  // Level -1; "R", "C" or "L" (any case) filled from the control's table with its identifier.
  void InitBuiltIn(std::string_view deviceName);

  // The first definition of that name (case ignored), or null.
  CParmDefn* FindParmDefn(std::string_view name) const;
  int GetDefinitionCount() const { return static_cast<int>(definitions.size()); }
  CParmDefn* GetDefinition(int position) const;
  // Position of the n-th settable definition, or -1.
  int SettableDefinitionPosition(int n) const;
  int CountSettable() const;

  // this = the document's type, other = one just read or restored. Definitions that differ
  // only in their description and input mark count as equal, and other's then take this
  // type's fields.
  bool Differs(CPrimitiveModelType& other) const;
  // The first type of the list with this type's name (case ignored).
  bool FindSameName(const CMyObArray& list, CPrimitiveModelType*& type) const;
  // The same, skipping this type; type is null when there is none.
  bool FindOtherWithSameName(const CMyObArray& list, CPrimitiveModelType*& type) const;
  // Appends "_" while another type of the owning document's list bears the name.
  void MakeNameUnique();

  // "(modelType ...)" and a line feed; texts quoted with the reversible escape.
  std::string WriteText() const;
  // Legacy record; no base record. The identifiers only above version 53 and the level only
  // above 56 (older files give none and -1). An empty position is written as the null object
  // and reads back empty; each definition read takes the type's ID as its model ID.
  void Serialize(platform::Archive& ar) override;

  // Parts database ([Spice model defn] and ParamDefn; the sets of ModelsCtx() when given,
  // else the control's). Edit modes: 1 edit, 2 new, 7 merge replacing, 8 merge keeping,
  // 10 merge asking (ModelsCtx().askMergeConflict); the merges note each conflict in
  // ModelsCtx().storeConflicts. 1 when stored, 0 when refused or failed. The whole store is
  // one transaction: a failed definition row ("Can't save parameter definitions.") or any
  // database failure leaves the file as it was, and the type's ID and name as they were. A new
  // type (modes 2, 7, 8, 10, or ID -1) takes the row's ID.
  int StoreDB(std::int16_t editMode);
  // The library editor's store: the same, but a new type takes its name in upper case (the
  // row keeps the name as written); mode 10's answer may change the mode for the items that
  // follow.
  int Store(std::int16_t& editMode);
  void StoreParams();
  // positioned: the shared set's current row is used and the set left open. A missing row
  // shows "Process Model Type Not Found" and leaves the type as it was.
  bool RestoreDB(std::int64_t id, bool positioned);
  // The row of that name (index "name", any case): restored, 1; none, 0.
  int RestoreByName(std::string_view typeName);
  // The same seek; found: ID takes the row's [id], 1; none: 0.
  int FindByName(std::string_view typeName);
  // The row whose [modelID] is the model class; none leaves the type empty.
  bool RestoreByModelClass(int modelClass);
  void RestoreParams(std::int64_t id);

  std::int32_t ID = -1;
  std::string name;
  std::int16_t level = -1;
  std::vector<std::string> identifiers;
  std::string description;
  std::string parentModelName;
  std::int16_t modelClass = -1;
  // Owned; an empty position is null.
  std::vector<std::unique_ptr<CParmDefn>> definitions;

 private:
  int StoreRow(std::int16_t& editMode, bool upperCaseNewName);
};

// Messages of the type's store and restore.
inline constexpr const char* kProcessModelTypeNotFound = "Process Model Type Not Found";
inline constexpr const char* kDuplicateParameterFormat =
    "Parameter %s for process model definition %s exists in duplicate.";
inline constexpr const char* kNoValidPositionFormat =
    "Parameter %s for process model definition %s has no valid position.";
inline constexpr const char* kCantSaveDefinitions = "Can't save parameter definitions.";

}  // namespace skemora
