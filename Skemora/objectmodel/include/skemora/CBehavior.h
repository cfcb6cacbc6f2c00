#pragma once
// The share of a simulation behaviour that placed parts use: its kind, name, device type, its
// model pins (owned, in deck order) and the kind tests a part answers through it. The
// behaviour classes (primitive devices, macro-models, sources, digital models) derive from it
// and answer the tests for their kind; this base answers as a primitive device of no kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CBehPin.h"
#include "skemora/CElementInList.h"
#include "skemora/CMyObArray.h"

namespace skemora {

class CPart;
class CPrimitiveModel;

// Kind codes of behaviours.
inline constexpr int kBehaviorPrimitive = 0;
inline constexpr int kBehaviorMacroModel = 2;
inline constexpr int kBehaviorParamSubckt = 3;
inline constexpr int kBehaviorParamSubcktFile = 10;

class CBehavior : public CElementInList {
  SKEMORA_DECLARE_CLASS(CBehavior)

 public:
  CBehavior() = default;
  // Copies name, kind, device type and clones of the model pins; no part.
  CBehavior(const CBehavior& other);
  CBehavior& operator=(const CBehavior&) = delete;
  // Releases the model pins.
  ~CBehavior() override;

  CElementInList* Clone() const override { return new CBehavior(*this); }
  bool IsBehavior() const override { return true; }
  bool IsMacroBehavior() const override { return kindCode == kBehaviorMacroModel; }
  bool IsParamSubBehavior() const override {
    return kindCode == kBehaviorParamSubckt || kindCode == kBehaviorParamSubcktFile;
  }

  // Macro-models, op-amp macros and parameterised subcircuits are shared by every part that
  // uses them; every other behaviour is each part's own clone.
  virtual bool IsSharedKind() const { return IsMacroBehavior() || IsParamSubBehavior() || isOpAmpMacro; }
  virtual bool IsDigital() const { return false; }
  virtual bool IsDigitalInterface() const { return false; }
  virtual bool IsPortModel() const { return false; }
  // A digital subcircuit model (its pins come from the subcircuit, not from a definition).
  virtual bool IsSubcircuitModel() const { return false; }
  virtual bool IsResistor() const { return false; }
  virtual bool IsCapacitor() const { return false; }
  virtual bool IsInductor() const { return false; }
  virtual bool IsGround() const { return false; }

  // The process model the behaviour uses (one reference held by a primitive device); none here.
  virtual CPrimitiveModel* GetProcessModel() const { return nullptr; }

  // The behaviour's block of the circuit text; nothing here.
  virtual std::string WriteText() const { return {}; }
  // The text block of the subcircuit model type a parameterised subcircuit holds, if any.
  virtual std::string WriteModelTypeText() const { return {}; }

  // Refreshes the model pin list from the behaviour's definition; nothing here.
  virtual void RefreshModelPins() {}
  // Rebuilds the alias list from the model pins; nothing here.
  virtual void RebuildAliasList() {}
  // The behaviour's own definition of its pins, new pins the caller owns: for a macro-model
  // the nodes of its subcircuit line, for a device with a pin-name table one pin per name,
  // otherwise copies of the current model pins. hasList false: the behaviour gives none.
  virtual std::vector<CBehPin*> MakeDefinitionPins(bool& hasList) const;

  virtual void SetPart(CPart* part);
  CPart* GetPart() const { return part_; }
  void SetDocument(CCktDoc* doc) override;

  int GetModelPinCount() const { return modelPins.GetSize(); }
  CBehPin* GetModelPin(int i) const { return modelPins.GetElement(i); }
  int CountActiveModelPins() const;
  // The first model pin whose name equals the text (case ignored), else whose alias does.
  CBehPin* FindModelPin(std::string_view name) const;

  std::string name;
  std::string refName;
  int kindCode = kBehaviorPrimitive;
  int deviceType = -1;
  bool isOpAmpMacro = false;
  // Owned; a removed pin leaves a hole.
  CTypedElementList<CBehPin> modelPins;

 private:
  CPart* part_ = nullptr;
};

}  // namespace skemora
