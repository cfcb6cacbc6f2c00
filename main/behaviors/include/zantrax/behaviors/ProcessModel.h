#pragma once
// A SPICE process model: a named set of model parameter values of one model type (NPN, NMOS,
// a resistor model, ...), as a ".model" card gives them. Restored from the parts database,
// written as the "(spiceModel" behaviour block, sent with its type to the schematic control,
// compared and copied, and written as its ".model" card.
//
// The model holds its type (CPrimitiveModelType, retained while held) and one value per
// settable definition of the type, in definition order; each value's m_paramIndex is the
// position of its definition in the type's list. The model is a list element with the
// element's reference count: every holder retains it, and the release that finds the count at
// 1 or below deletes it.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class CCircuitProject;
class CParmDefn;
class CPrimitiveModelType;
class PrimitiveModelRecord;
class SchematicControl;

class CPrimitiveModel : public CElementInList {
 public:
  // A value per slot; a slot may be empty.
  using ValueList = std::vector<std::unique_ptr<CValue>>;

  CPrimitiveModel() = default;
  // Deletes its values and releases its type.
  ~CPrimitiveModel() override;
  CPrimitiveModel(const CPrimitiveModel&) = delete;
  CPrimitiveModel& operator=(const CPrimitiveModel&) = delete;

  // A new model (no holders) with copies of the values at their slots, the same type
  // (retained) and the fields CopyFrom copies.
  CPrimitiveModel* Clone() const override;
  // The construction defaults: no type (the one held is released), no values, device class 4.
  void Init();

  // The kind word of the type's identifiers: none gives "", one gives it. Of two or more the
  // values choose the first or the second: walked in order, each given value whose
  // definition is named like one of them (letter case ignored) makes that one the answer, and
  // the walk stops at the first such value that is true; no such value gives "".
  CString GetKindText() const;
  // One value per settable definition of the type, each of the definition's data type, set
  // from its "default value" text and not given. No type, no values.
  void ResetValues();
  // Whether each of its values has the same text as the other's value of that slot.
  bool SameValueTexts(const CPrimitiveModel& other) const;
  // "m" + the name of the first model of the list of the same model class whose values have
  // the same texts, into the buffer (emptied first); the buffer.
  CString& FindEquivalentName(const std::vector<CPrimitiveModel*>& models, CString& buffer) const;

  // The ".model" card ending "\r\n": name, kind word, the level of model classes 5 to 10
  // (levels 1 to 6) or the type's level when 1 or more, then every given or required value
  // (a continuation "\r\n+" before the 7th, 12th, ... one). The flag named like the kind word
  // is not written. A value that could not be written (its text or its form "ERROR") makes
  // the card "ERROR". Empty without a type or without m_inUse.
  CString GetSpiceText(bool engineForm) const;
  // The card as deck lines: ".model name kind" and the given values, a new line beginning "+ "
  // before the 7th, 12th, ... one.
  void AppendSpiceCards(std::vector<CString>& deck, bool engineForm) const;
  CString GetSpiceCardText(bool engineForm, bool) const { return GetSpiceText(engineForm); }

  // The model of the "SpiceModel" row of the id (located: the caller has put the set on its
  // row): its fields, its type restored by the model class, its values reset from the type
  // and filled from the row's "ParamValues2" rows. False while the connection is closed, for
  // a missing row ("Problem restoring process model.", caption "Error") and after a database
  // error ("exception in CPrimitiveModelTemplate::RestoreDB(long ID)", caption "Alert").
  bool RestoreDB(int id, bool located);
  // The values of the owner's class-1 "ParamValues2" rows: a row goes to the value of its
  // arrayIndex when that value is of its paramID, else to every value of its paramID; the
  // value is set from the row's text, which decides whether it is given. No rows: "Problem
  // restoring process model." (caption "Error").
  void RestoreParams(int ownerID);
  // A new type restored by the model class takes the place of the one held.
  void RestoreModelInfo();
  // The type takes the place of the one held (retained; the old one released).
  void SetModelInfo(CPrimitiveModelType* type);
  CPrimitiveModelType* GetModelInfo() const { return m_modelInfo; }
  const CString& GetName() const { return m_name; }

  // True for another model class, another number of slots, or a value that differs from the
  // other's of its slot (CValue::Differs; a value on one side only differs).
  bool Differs(const CPrimitiveModel& other) const;
  // The same test against a model template's model class and values.
  bool DiffersFromTemplate(std::int16_t templateModelClass, const ValueList& templateValues) const;
  // Copies of the other's values at their slots, its type when it has one (retained; the one
  // held released), its titles, model and device class, description, category and
  // manufacturer.
  using CElementInList::CopyFrom;
  void CopyFrom(const CPrimitiveModel& other);

  // "(spiceModel" + the property part + ")\n"; the property part refreshes m_modelDefnName from
  // the type and numbers each written value's array index by its slot.
  CString WriteText();
  // "(spiceModel" + the type's text + the property part + ")\n", followed by WriteText.
  CString WriteFullText();
  // The type's SendToProject (SendToControl), then the model text in pieces to the control of
  // the project's first schematic form (to the control) and ImportPrimitiveModelZDF("").
  void SendToProject(CCircuitProject& project);
  void SendToControl(SchematicControl& control);

  // The position in the type's list of the definition of value slot k: the k-th settable
  // definition; -1 when there are fewer or there is no type.
  int DefinitionOfValue(int k) const;
  // The value slot of the definition at position i: the settable definitions among
  // positions 0..i, minus 1.
  int ValueOfDefinition(int i) const;

  // A new model (no holders) with what a "(spiceModel" block read from text gave. Given a
  // type, the model holds it, takes its model class, and its values are the type's defaults
  // with the values read in their slots; without one, the values read.
  static CPrimitiveModel* FromRecord(const PrimitiveModelRecord& record,
                                     CPrimitiveModelType* type = nullptr);

  CPrimitiveModelType* m_modelInfo = nullptr;  // retained while held
  CString m_name;
  CString m_modelDefnName;  // the type's name, refreshed when the model text is written
  CString m_category;
  CString m_manufacturer;
  CString m_originalTitle;
  std::int16_t m_modelType = 0;    // model class number ("modelClassID")
  std::int16_t m_deviceClass = 4;  // device type code ("deviceClassID")
  CString m_description;
  ValueList m_values;
  std::uint8_t m_inUse = 0;  // the card is written only when set
  std::int32_t m_id = 0;     // its "SpiceModel" row

 private:
  // The definition of a value: its m_paramIndex as a position of the type's list, or null.
  const CParmDefn* DefinitionOf(const CValue& value) const;
  CString PropertyText();
};

// What a model block of a project or behaviour text builds, as its class: a
// CPrimitiveModelType ("(modelType"), a CParamSubModelType ("(ParamSubModelDefn") or a
// CPrimitiveModel ("(spiceModel", of the given type when one is given: FromRecord), with no
// holders; null for a text that holds none of them or cannot be read whole.
CElementInList* ReadModelText(std::string_view text, CPrimitiveModelType* modelType = nullptr);

}  // namespace zantrax
