#pragma once
// What parameters a model has: the type of a SPICE process model (CPrimitiveModelType: its
// name, level, kind identifiers such as NPN and PNP, and its parameter definitions) and the
// definition of a parameterised-subcircuit model (CParamSubModelType: its subcircuit text and
// its parameter definitions). Both are restored from the parts database through the data
// module (DataModule1()), written as behaviour text blocks and sent to the schematic control,
// which imports them.
//
// Both are list elements with the element's reference count: every holder retains, and the
// release that finds the count at 1 or below deletes. A restore reads nothing while the data
// module is missing or its connection closed; a missing row is reported with a message and
// leaves the object as it was. Every value a restore looks for is bound by the record-set
// layer's conditions.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"
#include "zantrax/parsetree/ParmDefn.h"

namespace zantrax {

class CCircuitProject;
class ModelTypeRecord;
class SchematicControl;

// Bits of a parameter definition's Type word beside the data type in its low byte.
inline constexpr std::int32_t kDefnFlag = 0x1;
inline constexpr std::int32_t kDefnReal = 0x4;
inline constexpr std::int32_t kDefnSettable = 0x2000;
inline constexpr std::int32_t kDefnRedundant = 0x10000;
inline constexpr std::int32_t kDefnPrincipal = 0x20000;

// Settable and not an alias of another definition: a model holds a value for it.
inline bool IsSettableDefinition(const CParmDefn& d) {
  return (d.m_type & kDefnSettable) && !(d.m_type & kDefnRedundant);
}

// Parameter definitions at their array index; an index may hold none. Owns its definitions.
class CParmDefnList {
 public:
  CParmDefnList() = default;
  // Copies of the other's definitions at the same indexes, the gaps kept.
  CParmDefnList(const CParmDefnList& other);
  CParmDefnList& operator=(const CParmDefnList&) = delete;

  // Slots, gaps included.
  int Count() const { return static_cast<int>(m_items.size()); }
  // The definition at the index; null for a gap or an index outside the list.
  const CParmDefn* Get(int index) const;
  // Stores the definition at the index, growing the list with gaps. An index already held, or
  // a negative one, keeps what it has: false, and the definition is dropped.
  bool Place(std::unique_ptr<CParmDefn> definition, int index);
  void Clear() { m_items.clear(); }
  // Each definition's text, in index order.
  CString WriteText() const;

 private:
  std::vector<std::unique_ptr<CParmDefn>> m_items;
};

class CPrimitiveModelType : public CElementInList {
 public:
  // Locates the "Spice model defn" row whose modelID is the class number and restores it;
  // "Problem restoring spice model definition." (caption "Error") when there is none.
  void RestoreByModelClass(int modelClassNumber);
  // The type of the "Spice model defn" row of the id: its fields, its identifiers (the
  // "identifiers" column split at every ";": "npn;;pnp" gives npn, "", pnp; a final ";" adds
  // nothing) and its 'Process' definitions. What it held before is replaced, so a second
  // restore gives the same type. A missing row: the message above, nothing changed.
  void RestoreDB(int id);
  // The 'Process' definitions of the type id from "ParamDefn", each at its arrayIndex. A
  // second row at an index keeps the first and adds "Parameter %s for process model
  // definition %s exists in duplicate." to the problem log, shown (caption "Alert") only while
  // the show-messages switch is on. The set's filter is off again afterwards.
  void RestoreParams(int id);

  // "(modelType (prop title \"D\") (prop description \"diode\")   (prop level 1)
  // (prop parentModelName \"\") (prop identifier D))" and a line feed, each definition's text
  // before the closing parenthesis. Quotes and backslashes of the texts are escaped;
  // identifiers are written as words.
  CString WriteText() const;
  // The text in pieces to the control of the project's first schematic form (or to the given
  // control), then ImportPrimitiveModelTypeDefnZDF(""); nothing without a form or a control.
  void SendToProject(CCircuitProject& project) const;
  void SendToControl(SchematicControl& control) const;

  // A new type (no holders) with what a "(modelType" block read from text gave; definitions
  // at their array index, the first of two at one index kept.
  static CPrimitiveModelType* FromRecord(const ModelTypeRecord& record);

  std::int32_t m_id = -1;  // its "Spice model defn" row
  CString m_name;
  std::int16_t m_level = 0;
  std::vector<CString> m_identifiers;  // the kind words
  CString m_description;
  CString m_parentModelName;
  std::int32_t m_modelID = 0;  // the model class number of the type
  CParmDefnList m_paramList;
};

class CParamSubModelType : public CElementInList {
 public:
  CParamSubModelType() = default;
  // Ids, name, text, description and every definition at its index; no holders.
  CParamSubModelType(const CParamSubModelType& other);
  CParamSubModelType* Clone() const override { return new CParamSubModelType(*this); }

  // The definition of the "Param Sub Defn" row of the id (located: the caller has put the set
  // on its row), with its 'ParamSub' definitions, replacing what it held. A missing row:
  // "Problem restoring parameterized subcircuit model definition." (caption "Error").
  void RestoreDB(int id, bool located);
  // The row whose name equals the name in any letter case: RestoreDB of it and true; none:
  // the message above and false. A database failure (a closed connection among them) reaches
  // the caller.
  bool RestoreDBByName(std::string_view name);
  // As the model type's, with 'ParamSub', the caption "Error" for a duplicate, and the set's
  // filter left on.
  void RestoreParams(int id);

  // " (ParamSubModelDefn (prop name \"capacitor_real\") (prop description \"...\")
  // (prop subText \"...\") " + the definitions' texts + ")" and a line feed; the texts escaped,
  // m_modelText itself unchanged.
  CString WriteText() const;
  // As the model type's, with ImportParamSubModelTypeDefnZDF("").
  void SendToProject(CCircuitProject& project) const;
  void SendToControl(SchematicControl& control) const;

  // A new definition (no holders) with what a "(ParamSubModelDefn" block read from text gave.
  static CParamSubModelType* FromRecord(const ModelTypeRecord& record);

  std::int32_t m_id = -1;  // its "Param Sub Defn" row
  CString m_modelText;     // the parameterised subcircuit text
  CString m_name;
  CString m_description;
  std::int32_t m_secondID = -1;  // copied with the object, otherwise unused
  CParmDefnList m_paramList;
};

}  // namespace zantrax
