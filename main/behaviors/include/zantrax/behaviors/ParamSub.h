#pragma once
// CParamSubBehavior: a part simulated by a subcircuit whose text holds expressions in braces
// ("r1 a b {r*3}"). It owns a copy of its definition (CParamSubModelType: the text and the
// parameter definitions) and one value per present parameter definition, at the same
// position. For the netlist the braces are replaced by their values, computed by the
// expression parser over the definitions and the values, and the first ".subckt" line is
// given the behaviour's title. Model class 10, device type 57.
//
// Positions: value k belongs to the k-th present definition of the definition's list.
#include <cstdint>
#include <string_view>
#include <vector>

#include "zantrax/behaviors/BehPrim.h"
#include "zantrax/behaviors/ModelTypes.h"

namespace zantrax {

class BehaviorRecord;

inline constexpr int kParamSubDeviceType = 57;

// A ".subckt" header line (lower case, leading blanks removed) with the new name: ".subckt "
// + the name + " " + what followed the old name. A line that is no header gives ".subckt " +
// the name + " ".
CString RewriteSubcktLine(std::string_view line, std::string_view newName);

class CParamSubBehavior : public CPrimitiveBehavior {
 public:
  CParamSubBehavior();
  // The primitive copy, then CopyParamSub.
  CParamSubBehavior(const CParamSubBehavior& source);
  ~CParamSubBehavior() override;
  CParamSubBehavior* Clone() const override { return new CParamSubBehavior(*this); }

  // The definition's block to the project's first schematic form or to the control, then
  // its import; nothing without a definition.
  void SendToProject(CCircuitProject& project) override;
  void SendToControl(SchematicControl& control) override;
  // "(ParamSubBehavior " + the common part + (prop modelTypeName "...") + the values given
  // under their definitions' names + ")\n".
  CString WriteText() override;
  // The definition's block, modelTypeName, the common part and every value with a
  // definition.
  CString WriteTextWithModel() override;
  // Every line that begins with "." and holds "subckt" takes the new name; the old name is
  // not looked for. Empty lines are dropped; every line ends with a line feed.
  bool RenameSubcktLine(const CString& text, CString& result, bool flag, const CString& oldName,
                        const CString& newName) override;
  // Every value whose definition is named so (letter case ignored) is set from the text.
  void SetParamByName(std::string_view name, std::string_view valueText) override;
  // The value of the last definition named so, held by the behaviour; an empty value when no
  // definition has the name; null without a definition.
  CValue* GetParamByName(std::string_view name) const override;
  bool IsParamSub() const override { return true; }
  // The brace substitution; empty without a definition; an unbalanced brace's message.
  CString GetSubcktText(bool flag) override;
  // The same, saying whether the substitution failed (the answer is then the message).
  CString GetSubcktText(bool flag, bool& failed);
  // " ac " or " AC " in the definition text.
  bool HasACSource() const override;
  void Rename(const CString& oldName, const CString& newName) override;
  // By model name, letter case ignored.
  bool FindSameInList(const std::vector<CBehavior*>& list, CBehavior*& out) override;
  bool FindOtherSameInList(const std::vector<CBehavior*>& list, CBehavior*& out) override;
  // The pins of the definition's header when there are none yet.
  int GetPinCount() const override;
  using CPrimitiveBehavior::CopyFrom;
  void CopyFrom(const CBehavior& source) override { CopyParamSub(source); }
  // Model class, device type, the number of values or any value.
  bool Differs(const CBehavior& other) const override;
  // The header's name as title and model name; a value per present definition from its
  // default text, not given.
  void BuildDefaultValues() override;
  // " " + the title; "DEVICE INFO WAS EMPTY" without a definition.
  CString GetModelSpiceName() const override;
  // "X " + " pin " per pin + " name " per definition + " " + the title + "\n" + the
  // definition text.
  CString GetInstanceText() override;
  bool RestoreDBById(int modelId, bool flag) override;
  int RestoreDBByName(std::string_view name, bool flag) override;
  // The ParamSubModels row of the model, its definition, the SimModels row and pins, the
  // default values and the stored class-10 values over them. "Problem restoring
  // parameterized subcircuit." (caption "Error") and false for a missing row.
  bool RestoreDB(int modelId, bool flag) override;
  // The SimModels row of the name (whole, letter case counted), then RestoreDB.
  int RestoreDBNamed(std::string_view name, bool flag) override;
  // name TAB description (over 30 characters: 25 and "...") TAB the value's text, "x" when
  // not given, "?" when absent. Also stored in line.
  CString GetParamLine(CString& line, int index) override;
  // The rows, pins and values as RestoreDB without defaults, title or class: 1.
  int RestoreDBPlain(int modelId) override;

  // The primitive copy, class 10 and type 57, the name, and a clone of the source's
  // definition (a source without one leaves this one's).
  void CopyParamSub(const CBehavior& source);
  // A new definition restored by name (any letter case) from the parts database.
  void LoadModelDefinition(std::string_view name);
  void TakeNameFromDefinition();
  void ReadPinsFromDefinition();
  int DefinitionIndexOfValue(int valueIndex) const;
  int ValueIndexOfDefinition(int definitionIndex) const;
  // "Invalid parameter index." (caption "Error") and null at or past the end.
  const CParmDefn* ParamDefinitionAt(int index) const;
  // The definitions present in the list, in order.
  std::vector<const CParmDefn*> Definitions() const;
  // Takes a definition (no holders; this behaviour becomes its only holder).
  void SetDefinition(CParamSubModelType* definition);

  // A behaviour (no holders) from a "ParamSubBehavior" block read from text: its common
  // properties, the definition given (cloned; none leaves it without), the default values and
  // the values read over them by name.
  static CParamSubBehavior* FromRecord(const BehaviorRecord& record,
                                       const CParamSubModelType* definition);

  CString m_paramSubSpare;
  CParamSubModelType* m_definition = nullptr;  // owned
  CString m_modelTypeName;

 private:
  CString ValueArray(bool givenOnly);
  mutable CValue m_noSuchParam;
};

// A "ParamSubBehavior" block read from text as its behaviour (no holders): its definition is
// the one given, else the " (ParamSubModelDefn" block inside it (as WriteTextWithModel
// writes), else none. Null for a text that is not such a block or is malformed.
CParamSubBehavior* ReadParamSubBehaviorText(std::string_view text,
                                            const CParamSubModelType* definition = nullptr);

}  // namespace zantrax
