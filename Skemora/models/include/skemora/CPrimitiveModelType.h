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
  // "MOS1", "SW", "CSW", ...) whose descriptor the control holds, name, description, letter
  // and definitions from it, the class's identifiers appended and its level set. The model
  // class and ID are the caller's.
  void SetFromSpiceClass(std::string_view className);
  // The descriptor and letter of the class at that index; identifiers and level stay.
  void SetFromTypeIndex(int index);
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
  // Legacy record; no base record. The level only above version 56 (older files give -1).
  void Serialize(platform::Archive& ar) override;

  // Parts database ([Spice model defn] and ParamDefn). Edit modes and results as the
  // process model's store; the whole store is one transaction.
  int StoreDB(std::int16_t editMode);
  void StoreParams();
  // positioned: the shared set's current row is used and the set left open.
  bool RestoreDB(std::int64_t id, bool positioned);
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
};

// Messages of the type's store and restore.
inline constexpr const char* kProcessModelTypeNotFound = "Process Model Type Not Found";
inline constexpr const char* kDuplicateParameterFormat =
    "Parameter %s for process model definition %s exists in duplicate.";

}  // namespace skemora
