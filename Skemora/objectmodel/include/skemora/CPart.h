#pragma once
// The share of a placed part that the wiring, pins and legacy devices use: names, position,
// rectangles, the two pin holders and the answers that depend on the part's kind and
// behaviour. A part without a behaviour answers as such; the part classes with behaviours,
// symbols and packages override these answers.
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"
#include "skemora/PointRect.h"

namespace skemora {

class CBehPin;
class CExtPin;
class CExtPins;
class CIntPin;
class CIntPins;

class CPart : public CElementInList {
  SKEMORA_DECLARE_CLASS(CPart)

 public:
  CPart();
  explicit CPart(CCktDoc* doc);
  // Copies names, position, rectangles, second-group offset and clones both pin holders
  // (the pins then belong to the copy).
  CPart(const CPart& other);
  CPart& operator=(const CPart&) = delete;
  ~CPart() override;

  CElementInList* Clone() const override;
  bool IsPart() const override { return true; }

  const std::string& GetRefName() const { return refName_; }
  void SetRefName(const std::string& name) { refName_ = name; }
  std::string GetUniqueName() const { return uniqueName_; }
  void SetUniqueName(const std::string& name) { uniqueName_ = name; }

  CPoint GetTopLeft() const { return position; }

  CIntPins* GetIntPins() const { return intPins_; }
  CExtPins* GetExtPins() const { return extPins_; }
  // Takes both holders (either may be null); the old ones are deleted with their pins.
  void SetPinLists(CIntPins* intPins, CExtPins* extPins);
  // Pins of the first lists; null outside them.
  CExtPin* GetExtPin(int index) const;
  CIntPin* GetIntPin(int index) const;
  // Offset of the second pin group, added to kind-1 pin connections.
  std::int16_t secondGroupOffset = 0;

  // Answers of the behaviour. Without one: every internal pin counts as modelled, no pin has
  // a model pin, the part has no simulation model and no device type.
  virtual bool HasBehavior() const { return false; }
  virtual bool ModelsIntPin(const CIntPin& pin) const;
  virtual CBehPin* GetModelPinFor(const CIntPin& pin) const;
  virtual bool HasSimulationModel() const { return false; }
  virtual int GetBehaviorTypeCode() const { return -1; }
  // Kind tests of the part classes.
  virtual bool JoinsPinsIntoOneNet() const { return false; }
  virtual bool ShowsDigitalState() const { return false; }
  virtual void RedrawDigitalState(QPainter*) {}
  // Parts whose pins name no nets (skipped when a vertex's net name is collected).
  virtual bool NamesNoNets() const { return false; }

  CPoint position;  // top-left, document units
  CRect bodyBox;
  CRect outline;

 protected:
  std::string refName_;
  std::string uniqueName_;
  CIntPins* intPins_ = nullptr;
  CExtPins* extPins_ = nullptr;
};

}  // namespace skemora
