#pragma once
// The device kinds of the primitive behaviour: the controlled sources, the switches, the
// XSPICE code-model part, the arbitrary source, the passives, the semiconductor devices, the
// transmission lines, the network analyzer part and the non-linear devices with their table
// data. Each adds what its behaviour block carries (controller, gain, nodes, expression,
// flags, source text), its construction defaults, its copy and its answers to the kind tests;
// the factory (BehaviorFactory.h) makes them by device type code.
//
// Blocks: each writes its own keyword ("ResistorBehavior", "VCCSBehavior", ...) around the
// common part, followed by its own properties; WriteTextWithModel puts the process model's
// full text where its kind writes it. Texts are escaped as the common part escapes them.
#include <cstdint>
#include <functional>
#include <memory>

#include "zantrax/behaviors/BehPrim.h"
#include "zantrax/core/CValue.h"

namespace zantrax {

// The stage of the network analysis under way (0, 1, 2 or 4), or -1 when none runs; the
// application installs it. Unset: no analysis runs.
std::function<int()>& NetworkAnalysisStage();

// ---- The passives: a temperature-dependent resistor, a semiconductor capacitor or
// inductor (m_tempSemi, set by the factory from the model name).

class CPassiveBehavior : public CPrimitiveBehavior {
 public:
  CPassiveBehavior* Clone() const override = 0;
  // The text of the value of parameter id 1 (the resistance, capacitance, inductance) when it
  // is given, else empty; a descriptor without that id fails an internal check.
  CString GetValueText() const override;
  // Refused: a failed internal check.
  void SetTerminalExtra(std::string_view text) override;
  using CPrimitiveBehavior::CopyFrom;
  void CopyFrom(const CBehavior& source) override;

  std::int16_t m_tempSemi = 0;
};

class CResistorBehavior : public CPassiveBehavior {
 public:
  CResistorBehavior* Clone() const override { return new CResistorBehavior(*this); }
  bool IsResistor() const override { return true; }
  // "(ResistorBehavior " ... "(prop IsTempDependent 1)" when the flag is set.
  CString WriteText() override;
  CString WriteTextWithModel() override;
  // Empty, after trimming the trailing blanks of the reference name in place.
  CString GetSubcktText(bool flag) override;
};

class CCapacitorBehavior : public CPassiveBehavior {
 public:
  CCapacitorBehavior* Clone() const override { return new CCapacitorBehavior(*this); }
  bool IsCapacitor() const override { return true; }
  // "(CapacitorBehavior " ... "(prop IsSemi true)" when the flag is set.
  CString WriteText() override;
  CString WriteTextWithModel() override;
};

class CInductorBehavior : public CPassiveBehavior {
 public:
  CInductorBehavior* Clone() const override { return new CInductorBehavior(*this); }
  bool IsInductor() const override { return true; }
  // "(InductorBehavior " ... "(prop IsSemi true)" when the flag is set.
  CString WriteText() override;
  CString WriteTextWithModel() override;
};

// ---- Controlled sources: the controlling source's name and the gain; the voltage-controlled
// ones also the controlling nodes. None has a process model.

class CControlledSource : public CPrimitiveBehavior {
 public:
  CControlledSource* Clone() const override = 0;
  // No process model (the one held is released).
  void ResetKindDefaults() override;
  // The controller and the gain of another controlled source; nothing from another kind.
  void CopyControlFrom(const CBehavior& other) override;
  using CPrimitiveBehavior::CopyFrom;
  void CopyFrom(const CBehavior& source) override;
  // The block of the keyword: common, controller, gain (and the nodes, below); the model's
  // form is the "PrimitiveBehavior" block.
  CString WriteText() override;

  CString m_controller;
  CValue m_gain;

 protected:
  virtual const char* Keyword() const = 0;
  virtual CString NodeText() const { return {}; }
};

class CCCCSBehavior : public CControlledSource {
 public:
  CCCCSBehavior() { ResetKindDefaults(); }
  CCCCSBehavior* Clone() const override { return new CCCCSBehavior(*this); }

 protected:
  const char* Keyword() const override { return "CCCSBehavior"; }
};

class CCCVSBehavior : public CControlledSource {
 public:
  CCCVSBehavior() { ResetKindDefaults(); }
  CCCVSBehavior* Clone() const override { return new CCCVSBehavior(*this); }

 protected:
  const char* Keyword() const override { return "CCVSBehavior"; }
};

class CVoltageControlledSource : public CControlledSource {
 public:
  CVoltageControlledSource* Clone() const override = 0;
  using CControlledSource::CopyFrom;
  void CopyFrom(const CBehavior& source) override;

  CString m_posNode;
  CString m_negNode;

 protected:
  CString NodeText() const override;
};

class CVCCSBehavior : public CVoltageControlledSource {
 public:
  CVCCSBehavior() { ResetKindDefaults(); }
  CVCCSBehavior* Clone() const override { return new CVCCSBehavior(*this); }

 protected:
  const char* Keyword() const override { return "VCCSBehavior"; }
};

class CVCVSBehavior : public CVoltageControlledSource {
 public:
  CVCVSBehavior() { ResetKindDefaults(); }
  CVCVSBehavior* Clone() const override { return new CVCVSBehavior(*this); }

 protected:
  const char* Keyword() const override { return "VCVSBehavior"; }
};

// ---- Switches.

class CSwitchBehavior : public CPrimitiveBehavior {
 public:
  CSwitchBehavior* Clone() const override { return new CSwitchBehavior(*this); }
  bool IsSwitch() const override { return true; }
  void SetTerminalExtra(std::string_view text) override;
  using CPrimitiveBehavior::CopyFrom;
  void CopyFrom(const CBehavior& source) override;
  // "(SwitchBehavior " ... (prop controller "...").
  CString WriteText() override;
  CString WriteTextWithModel() override;

  CString m_controller;
};

class CCSwitchBehavior : public CPrimitiveBehavior {
 public:
  CCSwitchBehavior* Clone() const override { return new CCSwitchBehavior(*this); }
  bool IsCSwitch() const override { return true; }
  // Accepted and ignored.
  void SetTerminalExtra(std::string_view) override {}
  CString WriteText() override;
  CString WriteTextWithModel() override;
};

// ---- The XSPICE code-model part: its source data text, bit count, hex and port flags.

class CXSpiceBehavior : public CPrimitiveBehavior {
 public:
  CXSpiceBehavior() { ResetKindDefaults(); }
  CXSpiceBehavior* Clone() const override { return new CXSpiceBehavior(*this); }
  // "* time value", 1 bit, not hex, a port.
  void ResetKindDefaults() override;
  using CPrimitiveBehavior::CopyFrom;
  void CopyFrom(const CBehavior& source) override;

  // Its process model's type names "d_source" (any letter case) as its first identifier.
  bool IsDigitalSource() const override;
  bool IsXSpiceSource() const override { return IsDigitalSource(); }
  // The same with "d_probe".
  bool IsXSpiceProbe() const override;
  bool IsCodeModel() const override { return true; }
  bool IsPortSource() const override { return IsDigitalSource() && m_useAsPort != 0; }
  // The stored pin classes stay.
  void SetDefaultPinClasses() override {}
  // False once a pin is analog (1); else true when a pin is digital (2).
  bool HasOnlyDigitalPins() const override;
  // False once a pin is digital; else true when a pin is analog.
  bool HasOnlyAnalogPins() const override;
  // "(XSpiceBehavior " ... text, nBits, isHex and useAsPort (when set); the model's form has
  // the model's full text after the common part.
  CString WriteText() override;
  CString WriteTextWithModel() override;

  std::int16_t m_isHex = 0;
  CString m_text;
  std::int16_t m_nBits = 1;
  std::int16_t m_useAsPort = 1;

 private:
  bool FirstIdentifierIs(std::string_view word) const;
  CString OwnText() const;
};

// ---- The arbitrary source.

class CASRCBehavior : public CPrimitiveBehavior {
 public:
  CASRCBehavior* Clone() const override { return new CASRCBehavior(*this); }
  using CPrimitiveBehavior::CopyFrom;
  void CopyFrom(const CBehavior& source) override;
  // "(ASRCBehavior " ... (prop expression "...").
  CString WriteText() override;

  CString m_expression;
};

// ---- Devices with a process model and nothing of their own; none takes a terminal extra.

class CModelDeviceBehavior : public CPrimitiveBehavior {
 public:
  CModelDeviceBehavior* Clone() const override = 0;
  void SetTerminalExtra(std::string_view text) override;
};

class CDiodeBehavior : public CModelDeviceBehavior {
 public:
  CDiodeBehavior* Clone() const override { return new CDiodeBehavior(*this); }
  bool IsDiode() const override { return true; }
};

class CBJTBehavior : public CModelDeviceBehavior {
 public:
  CBJTBehavior* Clone() const override { return new CBJTBehavior(*this); }
  bool IsBJT() const override { return true; }
};

class CJFETBehavior : public CModelDeviceBehavior {
 public:
  CJFETBehavior* Clone() const override { return new CJFETBehavior(*this); }
  bool IsJFET() const override { return true; }
};

class CMESFETBehavior : public CModelDeviceBehavior {
 public:
  CMESFETBehavior* Clone() const override { return new CMESFETBehavior(*this); }
};

class CMOSBehavior : public CModelDeviceBehavior {
 public:
  CMOSBehavior* Clone() const override { return new CMOSBehavior(*this); }
  bool IsMOS() const override { return true; }
};

class CLossyTlineBehavior : public CModelDeviceBehavior {
 public:
  CLossyTlineBehavior* Clone() const override { return new CLossyTlineBehavior(*this); }
};

class CURCBehavior : public CModelDeviceBehavior {
 public:
  CURCBehavior* Clone() const override { return new CURCBehavior(*this); }
};

// ---- The network analyzer part: its mode and reference impedance.

class CNetworkAnalyzerBeh : public CPrimitiveBehavior {
 public:
  CNetworkAnalyzerBeh* Clone() const override { return new CNetworkAnalyzerBeh(*this); }
  // In stages 0 and 1 of a network analysis.
  bool IsACSource() const override;
  void SetTerminalExtra(std::string_view text) override;
  using CPrimitiveBehavior::CopyFrom;
  void CopyFrom(const CBehavior& source) override;
  // "(NetworkAnalyzerBeh " ... (prop mode %d) (prop z0 value).
  CString WriteText() override;

  std::int32_t m_mode = -1;
  CValue m_z0;
};

// ---- Non-linear devices and their table data.

// One row of the parts database's DataTable table; the program creates, copies and destroys
// it but neither fills nor reads it.
class CDataTable : public CElementInList {
 public:
  CDataTable() = default;
  CDataTable(const CDataTable& other);
  CDataTable& operator=(const CDataTable&) = delete;
  CDataTable* Clone() const override { return new CDataTable(*this); }

  bool m_useAbove = false;
  bool m_useBelow = false;
  std::int16_t m_order = 0;
  CString m_dataText;
  double m_above = 0;
  double m_below = 0;
  CString m_tableTitle;
  std::int32_t m_tableId = 0;
};

// Model class 13; reads nothing from the parts database.
class CPrimitiveBehaviorNL : public CPrimitiveBehavior {
 public:
  CPrimitiveBehaviorNL();
  // The primitive copy, the flag, a copy of the table and both texts.
  CPrimitiveBehaviorNL(const CPrimitiveBehaviorNL& source);
  CPrimitiveBehaviorNL* Clone() const override { return new CPrimitiveBehaviorNL(*this); }

  bool IsNonLinear() const override { return m_isNonLinear != 0; }
  // Nothing to read: false (0).
  bool RestoreDB(int modelId, bool flag) override;

  std::int16_t m_isNonLinear = 1;
  CString m_nlText1;
  CString m_nlText2;
  std::unique_ptr<CDataTable> m_dataTable;
};

}  // namespace zantrax
