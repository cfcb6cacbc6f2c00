#pragma once
// The primitive devices that name other parts of the circuit: the four linear controlled
// sources (E, F, G, H), the voltage and current controlled switches (S, W) and the arbitrary
// source (B). Each resolves the reference names the user typed into what the SPICE line needs
// (SPICE device names or node names) when its tail is written, and has its own property editor
// (PrimitiveDialogs.h) and text block.
#include <cstddef>
#include <string>
#include <vector>

#include "skemora/CPrimitiveBehavior.h"

namespace skemora {

// What a controlled source class says of itself.
struct ControlledSourceKind {
  const char* keyword;        // text block, "(CCVSBehavior "
  int templateId;             // its dialog
  const char* missingFormat;  // the message when the controller is not found
};

// The current-controlled sources: a controlling ammeter or voltage source by reference name,
// and the gain (parameter 1). Never with a process model. An implementation base of
// CCCCSBehavior and CCCVSBehavior, not a class of its own.
class CCurrentControlledSource : public CPrimitiveBehavior {
 public:
  CCurrentControlledSource() = default;
  // Every constructor leaves the source without process model.
  explicit CCurrentControlledSource(const CPrimitiveBehaviorTemplate& source);
  CCurrentControlledSource(const CCurrentControlledSource& other);

  // The controller's reference name: `controller`, else the given "control" parameter.
  std::string ControllerName() const;
  // "<SPICE name of the controller> <evaluated gain>"; "" and a message when no part of the
  // document bears the controller's reference name (any letter case; the last one wins).
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  void ResetDefaults() override;
  // keyword, the common sequence, "(prop controller "%s") (prop gain %s)".
  std::string GetText() override;
  // The primitive record, then the gain (a value record) and the controller name.
  void Serialize(platform::Archive& ar) override;
  // The controller name and the working gain of another source of the same kind.
  CCurrentControlledSource* AssignSourceFields(const CBehavior& other);

  virtual const ControlledSourceKind& Kind() const = 0;

  std::string controller;
  CValue gainValue;
};

class CCCCSBehavior final : public CCurrentControlledSource {
  SKEMORA_DECLARE_CLASS(CCCCSBehavior)

 public:
  CCCCSBehavior() { ResetDefaults(); }
  using CCurrentControlledSource::CCurrentControlledSource;
  CElementInList* Clone() const override { return new CCCCSBehavior(*this); }
  const ControlledSourceKind& Kind() const override;
};

class CCCVSBehavior final : public CCurrentControlledSource {
  SKEMORA_DECLARE_CLASS(CCCVSBehavior)

 public:
  CCCVSBehavior() { ResetDefaults(); }
  using CCurrentControlledSource::CCurrentControlledSource;
  CElementInList* Clone() const override { return new CCCVSBehavior(*this); }
  const ControlledSourceKind& Kind() const override;
};

// The voltage-controlled sources: the voltage across another part (controller name), or,
// while the controller name is empty, across two named nodes. An implementation base of
// CVCCSBehavior and CVCVSBehavior.
class CVoltageControlledSource : public CPrimitiveBehavior {
 public:
  CVoltageControlledSource() = default;
  // Every constructor leaves the source without process model.
  explicit CVoltageControlledSource(const CPrimitiveBehaviorTemplate& source);
  CVoltageControlledSource(const CVoltageControlledSource& other);

  // "<node> <node> <gain>": the controlling part's first and second pin nets ("0" for an
  // unconnected second pin), or the stored node names. "" and a message when the controlling
  // part has no first node.
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  void ResetDefaults() override;
  // As the current-controlled sources, then "(prop posNode "%s") (prop negNode  "%s")".
  std::string GetText() override;
  // The primitive record, the gain and the controller name, then from file version 54 the two
  // controlling node names.
  void Serialize(platform::Archive& ar) override;
  CVoltageControlledSource* AssignSourceFields(const CBehavior& other);

  virtual const ControlledSourceKind& Kind() const = 0;

  std::string controller;
  CValue gainValue;
  std::string posNode;
  std::string negNode;
};

class CVCCSBehavior final : public CVoltageControlledSource {
  SKEMORA_DECLARE_CLASS(CVCCSBehavior)

 public:
  CVCCSBehavior() { ResetDefaults(); }
  using CVoltageControlledSource::CVoltageControlledSource;
  CElementInList* Clone() const override { return new CVCCSBehavior(*this); }
  const ControlledSourceKind& Kind() const override;
};

class CVCVSBehavior final : public CVoltageControlledSource {
  SKEMORA_DECLARE_CLASS(CVCVSBehavior)

 public:
  CVCVSBehavior() { ResetDefaults(); }
  using CVoltageControlledSource::CVoltageControlledSource;
  CElementInList* Clone() const override { return new CVCVSBehavior(*this); }
  const ControlledSourceKind& Kind() const override;
};

// The voltage-controlled switch: the voltage across a part (controller name, mirrored into
// parameter 9) or across nodes 5 and 6, a switch model, the initial state "on" (1) or "off"
// (2).
class CSwitchBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CSwitchBehavior)

 public:
  CSwitchBehavior() = default;
  using CPrimitiveBehavior::CPrimitiveBehavior;
  CSwitchBehavior(const CSwitchBehavior& other) = default;
  CElementInList* Clone() const override { return new CSwitchBehavior(*this); }
  bool IsSwitch() const override { return true; }
  void ResetDefaults() override {}
  // " <node> <node> <model> on |off ".
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  std::string GetText() override;
  // The primitive record, then the controller name; files of version 10 and older carry a
  // dword after it, read and dropped.
  void Serialize(platform::Archive& ar) override;

  std::string controller;
};

// The current-controlled switch: the controlling source by reference name (parameter 1
// "control"), a switch model, "on" (2) or "off" (3).
class CCSwitchBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CCSwitchBehavior)

 public:
  CCSwitchBehavior() = default;
  using CPrimitiveBehavior::CPrimitiveBehavior;
  CCSwitchBehavior(const CCSwitchBehavior& other) = default;
  CElementInList* Clone() const override { return new CCSwitchBehavior(*this); }
  bool IsCurrentSwitch() const override { return true; }
  void ResetDefaults() override {}
  // " <controller's SPICE name> <model> on |off "; a controller not found is reported and
  // written as typed.
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  std::string GetText() override;
};

// The arbitrary source: its equation is the whole tail, with the reference names of voltage
// and current sources inside i( ) and v( ) replaced by their SPICE names.
class CASRCBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CASRCBehavior)

 public:
  CASRCBehavior() { CPrimitiveBehavior::ResetDefaults(); }
  explicit CASRCBehavior(const CPrimitiveBehaviorTemplate& source) : CPrimitiveBehavior(source) {
    CPrimitiveBehavior::ResetDefaults();
  }
  CASRCBehavior(const CASRCBehavior& other) = default;
  CElementInList* Clone() const override { return new CASRCBehavior(*this); }
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  std::string GetText() override;
  // Nothing of its own to copy.
  CASRCBehavior* AssignSourceFields(const CBehavior&) { return this; }
  // The primitive record, then the equation from file version 54.
  void Serialize(platform::Archive& ar) override;

  std::string equation;
};

// What the controlled-source dialogs offer, in part-list order: the ammeters, then the
// voltage sources (current control); the voltmeters, current sources and every other part
// with at most two pins that is neither a ground nor the source named self (voltage control);
// the node names without ":" of the document's nets.
std::vector<std::string> CurrentControllerNames(const CCktDoc& doc);
std::vector<std::string> VoltageControllerNames(const CCktDoc& doc, const std::string& self);
std::vector<std::string> ControlNodeNames(const CCktDoc& doc);
// The parts using the model: counted in the document when there is one, else by the model.
int ModelUserCount(const CCktDoc* doc, const CPrimitiveModel* model);

// Fires the editors' rename event when the name changed: NotifyRenameProbe for probes,
// NotifyNewPartName otherwise.
void NotifyRename(CCktDoc* doc, const CBehavior& behavior, const std::string& oldName,
                  const std::string& newName);
void NotifySourceChange(CCktDoc* doc, const std::string& refName);

// The part of the behaviour takes the typed name through RenamePart, the behaviour's copy of
// it follows and NotifyRename is fired; nothing without a part.
void RenameAfterEdit(CPrimitiveBehavior& b, CCktDoc* doc, const std::string& oldName,
                     const std::string& typed);

// The model as a property dialog found it, for its Cancel: the dialogs edit the shared model
// in place (every part that uses it sees the edits) and record a Rename Model as a command of
// the document. Restore takes back the commands opened since, then puts every value and the
// name back into the same model object.
class ProcessModelBackup {
 public:
  ProcessModelBackup(CCktDoc* doc, CPrimitiveModel* model);
  ~ProcessModelBackup();
  ProcessModelBackup(const ProcessModelBackup&) = delete;
  ProcessModelBackup& operator=(const ProcessModelBackup&) = delete;
  void Restore();

 private:
  CCktDoc* doc_;
  CPrimitiveModel* model_;
  CPrimitiveModel* copy_;
  std::size_t commands_;
};

}  // namespace skemora
