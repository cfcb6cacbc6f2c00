#pragma once
// The share of a schematic text label that the pins use: its kind flags and its links to the
// pins and part it shows values of. Drawing, editing and its text and binary forms belong to
// the label code.
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"

namespace skemora {

class CExtPin;
class CPart;

class CLetter : public CElementInList {
  SKEMORA_DECLARE_CLASS(CLetter)

 public:
  CLetter() = default;
  CLetter(const CLetter&) = delete;
  CLetter& operator=(const CLetter&) = delete;

  // The pin is going away: a branch label loses its pin; a node name or node voltage label
  // loses its pin and its name texts become empty.
  void ForgetPin(const CExtPin* pin);

  std::int32_t isNodeName = 0;
  std::int32_t isNodeVoltage = 0;
  std::int32_t isBranch = 0;
  std::int32_t isPower = 0;
  CExtPin* branchPin = nullptr;
  CExtPin* nodePin = nullptr;
  CPart* powerPart = nullptr;
  std::string text;
  std::string nodeName;
};

}  // namespace skemora
