#pragma once
// A pin of a package instance: the name of the part definition's pin and the pad of the PCB
// package it goes to.
#include <string>

#include "skemora/CElementInList.h"

namespace skemora {

class CMiniPartPin;

class CPackagePin : public CElementInList {
 public:
  CPackagePin() = default;
  CPackagePin(std::string name, std::string padName)
      : m_name(std::move(name)), m_padName(std::move(padName)) {}
  // From a part pin: its name, and its Eagle pad name as the pad.
  explicit CPackagePin(const CMiniPartPin& pin);
  CElementInList* Clone() const override { return new CPackagePin(*this); }

  std::string m_name;
  std::string m_padName;
};

}  // namespace skemora
