#pragma once
// A port part for the port models' tests: a part of the document that answers PortPartAccess
// and records what the model asked of it.
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "skemora/PortModels.h"
#include "skemora/PortPartAccess.h"

namespace skemora::testing {

class PortPartDouble final : public CPart, public PortPartAccess {
 public:
  using CPart::CPart;
  PortPartAccess* AsPortPart() override { return this; }
  bool IsPortPart() const override { return true; }

  bool DrivesCircuit() const override { return drives; }
  int GetInternalPinCount() const override { return internalPins; }
  void ResizePins(int bits) override {
    resized.push_back(bits);
    internalPins = bits;
  }
  void SetNegativeMark(bool negative) override { negativeMarks.push_back(negative); }
  bool HasValueBox() const override { return valueBox; }
  bool OffersFullPicture() const override { return offerFullPicture; }
  bool UsesFullPicture() const override { return fullPicture; }
  void SetUseFullPicture(bool use) override { fullPicture = use; }
  void RedrawValueBox(QPainter*, const std::string& text) override { boxTexts.push_back(text); }
  void RedrawPart(QPainter*) override { ++partRedraws; }
  void Refresh() override { ++refreshes; }

  bool drives = true;
  int internalPins = 0;
  bool valueBox = true;
  bool offerFullPicture = false;
  bool fullPicture = false;
  std::vector<int> resized;
  std::vector<bool> negativeMarks;
  std::vector<std::string> boxTexts;
  int partRedraws = 0;
  int refreshes = 0;
};

// The port model with the bit count's pins, as the behaviour of a new port part of the
// document under the name.
template <typename Model>
Model* AddPort(LogicCircuit& c, Model* model, const std::string& name, int bits,
               PortPartDouble** partOut = nullptr) {
  model->SetPortPinCount(bits);
  auto* part = new PortPartDouble(&c.doc);
  part->SetRefName(name);
  part->internalPins = bits;
  model->refname = name;
  model->SetDocument(&c.doc);
  part->SetBehavior(model);
  CCktDoc::AddToSharedList(c.doc.parts, part);
  if (partOut) *partOut = part;
  return model;
}

inline PortPartDouble* PartOf(const CBehavior& model) {
  return dynamic_cast<PortPartDouble*>(model.GetPart());
}

inline std::vector<std::int32_t> CurrentLevels(const CDigitalModel& model) {
  std::vector<std::int32_t> levels;
  for (const TModelPin* pin : model.LogicPins()) levels.push_back(pin ? pin->currentLevel : -9);
  return levels;
}

}  // namespace skemora::testing
