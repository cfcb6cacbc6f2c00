#pragma once
// A process model: the data of one SPICE ".model" card. A name, a model type that says which
// parameters the card may carry, and one value per settable definition of the type, in
// definition order (value k belongs to the k-th settable definition; its parameter index is
// that definition's position in the type, its array index k).
//
// Reference-counted through the element base: the document's process-model list, every
// behaviour that uses the model and a dialog while it holds it each hold one reference. The
// model owns its values and holds one reference on its type.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/CValue.h"

namespace skemora {

class CBehavior;
class CCktDoc;
class CParmDefn;
class CPrimitiveModelTemplate;
class CPrimitiveModelType;

// What FillParamList writes into: the list box of the model dialogs.
class ParamListBox {
 public:
  virtual ~ParamListBox() = default;
  virtual void AddString(const std::string& row) = 0;
  virtual void SetCurSel(int row) = 0;
};

// The device type code of a process model class (-1 for none).
int DeviceTypeOfModelClass(int modelClass);

class CPrimitiveModel : public CElementInList {
  SKEMORA_DECLARE_CLASS(CPrimitiveModel)

 public:
  // Empty texts, no values, Init; database ID -1.
  CPrimitiveModel();
  // Count 0; copies of the values; the same type, retained; definition and base names empty,
  // used mark 0, database ID -1.
  CPrimitiveModel(const CPrimitiveModel& other);
  // As the empty model, with the template's name, type (retained) and copies of its values.
  explicit CPrimitiveModel(const CPrimitiveModelTemplate& source);
  CPrimitiveModel& operator=(const CPrimitiveModel&) = delete;
  // Deletes the values and releases the type.
  ~CPrimitiveModel() override;

  CElementInList* Clone() const override { return new CPrimitiveModel(*this); }
  bool IsPrimitiveModel() const override { return true; }

  // Count 0, no type (released), names emptied, model class 0, source 0, used mark 0, device
  // type code 4. Values and database ID stay.
  virtual void Init();

  const std::string& GetTitle() const { return name; }
  void SetTitle(std::string_view title) { name = std::string(title); }
  CPrimitiveModelType* GetModelType() const { return modelType_; }
  // Retains the new type and releases the old.
  void SetModelType(CPrimitiveModelType* type);
  void UpdateDeviceType() {
    deviceType = static_cast<std::int16_t>(DeviceTypeOfModelClass(modelClass));
  }
  // The application's type of the model class, retained; "Model Type with classID of %d was
  // not found." when there is none (the model stays without type).
  void FindTypeByClass();
  bool IsUsed() const { return used != 0; }
  int GetParamDefnCount() const;
  // The reference count less the holds that are no users: the document's current part, when
  // its behaviour uses this model, and each definition of the module's cache whose behaviour's
  // process model bears this model's name (any letter case). The count itself without a
  // document.
  int CountUsers() const;

  // Values.
  int GetValueCount() const { return static_cast<int>(values.size()); }
  CValue* GetValue(int k) const;
  void RebuildValues();
  void CompleteValues();
  int SettableParamIndex(int n) const;
  std::string GetParamName(int n) const;
  void SetValueParamIndex(CValue& value, int paramID) const;
  CValue* FindValueByParamID(int paramID) const;
  CValue* GetParamValue(int paramID, CValue& out) const;
  void SetParamValue(int paramID, CValue& value);
  CValue* FindGivenValueByName(std::string_view name) const;
  void SetValueByName(std::string_view name, const CValue& value);
  CParmDefn* FindParmDefn(std::string_view name) const;
  void SetIdentifierFlag(std::string_view word);
  bool DiffersFrom(const CPrimitiveModel& other) const;
  // True when the type numbers differ or a value present here differs from the template's
  // value at the same position (or the template has none there).
  bool DiffersFromTemplate(const CPrimitiveModelTemplate& source) const;
  bool ValuesEqual(const CPrimitiveModel& other) const;
  // "m" and the name of the first earlier model of the list with the same class and equal
  // values; empty when there is none.
  void FindEquivalentName(const CMyObArray& list, std::string& text) const;

  // Texts.
  std::string GetTypeName() const;
  std::string GetModelLine() const;
  // The forms of the ".model" card. kDeck: the netlist's card, empty without type or with the
  // used mark clear, required values too, continuation lines, ended by the line terminator.
  // kEditorLine: the library editor's one line, whatever the used mark: the level of MOS
  // classes 5 to 10 by class, of other types their own level above 0; only given values, each
  // "name = text " (a set flag "name ", a clear one nothing) and a blank; no terminator.
  enum class CardForm { kDeck, kEditorLine };
  // The deck card; empty without type or with the used mark clear.
  std::string GetSpiceText(bool evaluate) const { return GetSpiceText(CardForm::kDeck, evaluate); }
  std::string GetSpiceText(CardForm form, bool evaluate = false) const;
  std::string GetSpiceTextForDeck(bool evaluate) const { return GetSpiceText(evaluate); }
  // "(spiceModel ...)" and a line feed. Refreshes the definition name from the type and the
  // array indexes of the values written.
  std::string WriteText();
  std::string GetParamRowText(int n) const;
  void FillParamList(ParamListBox& list) const;
  std::string GetValueDisplayText(int n, std::string_view entered, bool isNumber,
                                  std::string_view flagText) const;

  // Naming.
  bool IsNameUnique(const CCktDoc& doc) const;
  void MakeNameUnique(std::string_view suffix, const CCktDoc& doc);

  // A new primitive behaviour of the device the type word names (the model's own word when
  // empty; any letter case): R, C, NPN/PNP, J/NJF/PJF, S, W, T, U, D, NMF/PMF, NMOS/PMOS. It
  // holds this model (retained) under the model's name, its values rebuilt from its device
  // record. Null for any other word; the caller owns the behaviour.
  CBehavior* CreateBehavior(std::string_view typeWord);

  // Reads a ".model" line; 1 when it was read, 0 otherwise (messages shown).
  int SetFromSpiceText(std::string_view text);

  // Legacy record. While ModelContext::libraryForms is set, the library editor's archive form:
  // the version word (it becomes the read version), the element base, name, file name, model
  // class, device class, the values (an object array), read mark, description, category,
  // category id, manufacturer, manufacturer id, and above version 55 the type name (the
  // type's name when writing, empty without a type). The type is not bound by reading.
  void Serialize(platform::Archive& ar) override;

  // Parts database (SpiceModel and ParamValues2): edit modes 1, 2, 7, 8; 1 stored, 0 not.
  // The whole store, the type's included, is one transaction: a failure leaves the file as
  // it was.
  int StoreDB(std::int16_t editMode);
  // The same with the mode by reference: the answer to a mode-10 question (7 replace all,
  // 8 keep all) stays for the items that follow.
  int Store(std::int16_t& editMode);
  void StoreParamValues();
  void FindDatabaseID();
  void AddToDatabase();

  // --- The library editor's operations ---------------------------------------------------
  // Field names of the library editor: m_name is name, m_typeName definitionName,
  // m_modelClass modelClass, m_deviceClass deviceType, m_id databaseID, m_readMark source,
  // m_params values, m_type the model type; the others below.

  using CElementInList::CopyFrom;
  // Takes the source's behaviour and type (the type retained), assigns each value from the
  // source's value at the same index (values made where this model has none), and copies the
  // type name, name, both classes, read mark, category, description, file name, manufacturer,
  // manufacturer and category ids and database id.
  void CopyFrom(const CPrimitiveModel& source);
  // No behaviour and no type; name, description, file name and manufacturer empty (type name
  // and category kept); model class 0, device class 4, read mark 0; the ids -1.
  virtual void ResetDefaults();
  // The device class of the model class (0 Resistor 4, 1 5, 2 6, 3 26, 4 30, 5-10, 17, 22 and
  // 23 Mos 27, 11 32, 12 34, 13 33, 14 37, 16 40, 20 and a negative class -1, any other class
  // XSPICE 56), stored in deviceType and returned.
  int SetDeviceClassFromModelClass();
  // The same from a SPICE element letter in any letter case: C 5, D 6, J 30, M 27, Q 26, R 4,
  // O 37, U 40, Z 32, S 33, W 34; any other text -1.
  int SetDeviceClassFromLetter(std::string_view letter);
  // The SpiceModel row of that modelName (bound filter): 1 when it was there and restored; 0,
  // and nothing changed, when there is none.
  int Restore(const std::string& modelName) { return RestoreDB(modelName); }
  int RestoreDB(const std::string& modelName);
  // From the SpiceModel row of the id (current: the shared set stands on it, and stays open):
  // device class, id, model class, name, description, manufacturer id and name; the type bound
  // by the model class, the values made from it and restored from ParamValues2. False with
  // "Process Model Not Found" when there is no such row.
  bool RestoreDB(std::int64_t id, bool current);
  // databaseID becomes the id of the row of that modelName: 1, or 0 when there is none.
  int FindIDByName(const std::string& modelName);
  // The apply's name of FindIDByName: true when the row of that modelName was there.
  bool ResolveStoredID(const std::string& modelName) { return FindIDByName(modelName) != 0; }
  // The ParamValues2 rows of class 1 of the owner: a value matched by array index and
  // parameter id, else by parameter id anywhere, takes the row's text; a row of no value
  // logs "process: <name>.Invalid old parameter id <id>.  Use device editor to fix." (a box
  // while boxes are on).
  void RestoreParams(std::int64_t ownerID);
  // The type of the type name from the application's types, else the [Spice model defn] row
  // of the class code restored and registered; none: "Model Type with classID of %d was not
  // found. If this is a new, empty database, ..." and no type.
  void BindType(int classCode);
  // The registered type of that name (any letter case); none: "Model Type with classID of %d
  // was not found." and no type.
  void BindTypeByName(const std::string& typeName);
  // The first value whose definition is named so (any letter case) becomes given.
  void SetGivenByName(std::string_view parameterName);
  // A SpiceModel row carrying only the name.
  void AddModelRecord() { AddToDatabase(); }
  // One default value per settable definition of the type (RebuildValues).
  void InitParameters() { RebuildValues(); }
  // The library editor's name of StoreParamValues.
  void StoreValuesToDB() { StoreParamValues(); }

  // The library editor's fields.
  std::string fileName;
  std::int32_t categoryID = -1;
  std::int32_t manufacturerID = -1;
  // The primitive behaviour MakeBehavior made for this model (not owned), or null.
  CBehavior* behavior = nullptr;

  std::string name;
  std::string definitionName;
  std::string category;
  std::string manufacturer;
  std::string baseName;
  std::string originalName;
  std::int16_t modelClass = 0;
  std::int16_t deviceType = 4;
  std::string description;
  std::int16_t source = 0;
  std::int32_t used = 0;
  std::int32_t databaseID = -1;

  // Owned values; an empty slot is null.
  std::vector<std::unique_ptr<CValue>> values;

 private:
  void SerializeLibraryRecord(platform::Archive& ar);
  // The settable definition that value k belongs to, or null.
  CParmDefn* SettableDefinition(int k) const;
  std::string LevelText() const;
  std::string EditorLineText() const;

  CPrimitiveModelType* modelType_ = nullptr;
};

// Messages.
inline constexpr const char* kModelTypeNotFoundFormat =
    "Model Type with classID of %d was not found.";
inline constexpr const char* kModelClassInvalid = "Model Class invalid";
inline constexpr const char* kParameterNotFoundFormat = "Parameter not found: %s";
inline constexpr const char* kMisplacedEquals = "Misplaced =";
inline constexpr const char* kIllegalValue = "Illegal Value after parameter";

}  // namespace skemora
