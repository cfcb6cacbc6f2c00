#pragma once
// CPrimitiveBehavior: the behaviour of a device the engine implements itself, the base of the
// device kinds (Devices.h) and of the parameterised-subcircuit behaviour. It adds the id of its
// process model's "SpiceModel" row to the base, holds its process model by count (released
// when it goes), keeps one value per settable entry of its device descriptor, restores both
// from the parts database ("PrimSimModels", "ParamValues2", "SpiceModel") and writes its SPICE
// instance texts and its "PrimitiveBehavior" block.
//
// Values: m_values holds one value per settable descriptor entry (set and not an alias), in
// table order, each of its entry's data type and with the entry's id as m_paramIndex. The
// index conversions below go between a value's index and its entry's table position.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "zantrax/behaviors/behavior.h"

namespace zantrax {

class CPrimitiveBehavior : public CBehavior {
 public:
  CPrimitiveBehavior() = default;
  // The base copy, then CopyFrom.
  CPrimitiveBehavior(const CPrimitiveBehavior& source);
  // Releases the process model.
  ~CPrimitiveBehavior() override;

  CPrimitiveBehavior* Clone() const override { return new CPrimitiveBehavior(*this); }

  // The process model's SendToProject (SendToControl), when there is one.
  void SendToProject(CCircuitProject& project) override;
  void SendToControl(SchematicControl& control) override;
  // "(PrimitiveBehavior " + the common part + ")\n".
  CString WriteText() override;
  // "(PrimitiveBehavior " + the process model's full text (when there is one) + the common
  // part + ")\n".
  CString WriteTextWithModel() override;

  bool IsPrimitive() const override { return true; }
  CPrimitiveModel* GetProcessModel() const override { return m_processModel; }
  // The descriptor of the code (kept for a code without one) and the model flags a behaviour
  // restored from the database has: 4, 5 and 10 allow a model; 6, 26, 27, 30 to 34, 37, 40,
  // 66 to 73 require one.
  void SetDeviceDescriptor(int deviceType) override;
  // Pins in the order of the descriptor's terminals: the pin at i that does not carry terminal
  // i's name (letter case ignored) changes places with the first pin that does; a terminal no
  // pin carries leaves the list as it is.
  void OrderPinsByDescriptor() override;
  // CopyFrom; this behaviour.
  CBehavior& Assign(const CBehavior& source) override;
  using CBehavior::CopyFrom;
  // CopyBase, then the part, descriptor, title and device type, copies of the values, the
  // process model (retained; the own one released) and both model flags.
  void CopyFrom(const CBehavior& source) override;
  // True for another device type, a value that differs from the other's of its index (another
  // count of values differs), or a process model that differs from the other's (the other
  // without one differs).
  bool Differs(const CBehavior& other) const override;
  // The same test against a stored template of a primitive behaviour: its device type, its
  // values, and its process model's model class and values.
  bool DiffersFromTemplate(const CBehavior& templ) const override;
  // ResetParameters.
  void BuildDefaultValues() override;
  // GetInstanceText(true).
  CString GetInstanceText() override;
  // Model class 0, then the class's RestoreDB.
  bool RestoreDBById(int modelId, bool flag) override;
  // Nothing to read by name: 1 while the connection is open (the behaviour unchanged), 0
  // without one.
  int RestoreDBByName(std::string_view name, bool flag) override;
  // The "PrimSimModels" row whose parentID is the model id: its id as m_rowId and its
  // SpiceModelID; the base restore of the SimModels row (whose answer this is); the values
  // reset and restored from the row's parameters; the process model (restored by
  // RestoreProcess, or the default one of CreateDefaultModel where a model is required and
  // none is named); model class 0 again. False while the connection is closed (silently), for
  // a missing row ("Problem restoring Primitive Simulation Model.", caption "Error") and after
  // a database error ("exception in CPrimitiveBehavior::RestoreDB(long ownerID)", caption
  // "error"; what was read is kept).
  bool RestoreDB(int modelId, bool flag) override;
  // keyword TAB description (over 30 characters: its first 25 and "...") TAB the value's text,
  // "x" when not given, "?" when there is no value of the index; also stored in line. Empty
  // without a descriptor or for an index without an entry.
  CString GetParamLine(CString& line, int index) override;
  // Nothing here: 0. The parameterised subcircuit fills it.
  virtual int RestoreDBPlain(int modelId);

  // ---- Values.

  // One value per settable descriptor entry, of its data type, set from its default text and
  // not given, with the entry's id; none without a descriptor.
  void ResetParameters();
  // The "ParamValues2" rows of the owner in the behaviour's model class (3 and 12 read those
  // of class 0) into the values: a row goes to the value at its arrayIndex when that value
  // has its paramID, else to every value of that paramID; others are skipped. The value's
  // text decides whether it is given. Nothing while the connection is closed; a database
  // error shows "exception in CPrimitiveBehavior::RestoreParams" (caption "error").
  void RestoreParams(int ownerID);
  // Table position of value k: the k-th settable entry; -1 when there are fewer or no
  // descriptor.
  int TablePositionOfValue(int k) const;
  // Value index of table position i: the settable entries among positions 0..i (inside the
  // table), minus 1.
  int ValueIndexOfPosition(int i) const;
  // The value of the first settable entry with the id; null when there is none (or it has no
  // value).
  CValue* ValueOfParamId(int id) const;
  // A copy of that value into out; false (a failed internal check) for a missing id.
  bool CopyValueOfParamId(int id, CValue& out) const;

  // ---- Process model.

  // The process model of m_spiceModelID, restored from "SpiceModel" and held (m_processRestored
  // 1); with locate, m_spiceModelID is first read again from the "PrimSimModels" row of
  // m_modelDbId (none: "Problem restoring primitive simulation model.", caption "Error", and
  // null). The model held before is released. Null while the connection is closed or when
  // m_spiceModelID is negative.
  CPrimitiveModel* RestoreProcess(bool locate);
  // A new model (no holders) for the device type: its name and model class from the table
  // of defaults ("model_diode" class 2, "model_bjt" class 3, ...), its type restored by that
  // class and its values reset from it; codes 72 and 73 get their names with no type. Null
  // for a device type without a default.
  static CPrimitiveModel* CreateDefaultModel(int deviceType);

  // ---- Pins and instance texts.

  // A pin per descriptor terminal in order: its name, number and order its index, owner this
  // behaviour (owned by the caller); none without a descriptor.
  std::vector<std::unique_ptr<CBehPin>> BuildPinsFromDeviceInfo();
  // The parameter part of the SPICE instance line, from the given values: the principal value
  // bare (only without a process model), "ic" as keyword = value, then the model's name and
  // a blank, then every other value as keyword = value; without a model those are left out,
  // each with "Parameter %s ignored because no model specified" (caption "warning").
  CString GetInstanceParameterText(bool engineForm);
  // The title, " name " per terminal, the model's name and a blank, and keyword = value of
  // every given value; "DEVINFO WAS EMPTY" without a descriptor.
  CString GetInstanceText(bool engineForm);

  std::int32_t m_spiceModelID = -1;  // its process model's "SpiceModel" row; -1 for none
  std::uint8_t m_processRestored = 0;  // 1 once a process model was built from the database

 protected:
  // The block of the keyword: "(" + keyword + " " + (the model's full text) + the common part
  // + tail + ")\n".
  CString Block(std::string_view keyword, bool withModel, std::string_view tail);
};

}  // namespace zantrax
