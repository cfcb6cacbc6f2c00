#pragma once
// The title box: a part that writes only its symbol name, behaviour and text fields, and
// takes part in every simulation mode.
#include <string>
#include <vector>

#include "skemora/CPart.h"

namespace skemora {

class CTitleBox : public CPart {
  SKEMORA_DECLARE_CLASS(CTitleBox)

 public:
  CTitleBox() = default;
  explicit CTitleBox(CCktDoc* doc) : CPart(doc) {}
  CTitleBox(const CTitleBox& other) : CPart(other), m_lines(other.m_lines) {}
  ~CTitleBox() override = default;

  CElementInList* Clone() const override { return new CTitleBox(*this); }
  bool IsTitleBox() const override { return true; }
  bool IsInactiveInMode() const override { return false; }
  // "\n(titlebox " then the symbol name, the behaviour's block and the text fields.
  std::string WriteText() override;

  std::vector<std::string> m_lines;
};

}  // namespace skemora
