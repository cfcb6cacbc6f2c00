#pragma once
// The share of the bus part that the circuit text reader fills: its 32 connection lists and
// its join lists. The rest of the bus part (its drawing, its node ranges, its pins) comes
// with the bus itself.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "skemora/CPart.h"
#include "skemora/TConnect.h"

namespace skemora {

class TBus : public CPart {
  SKEMORA_DECLARE_CLASS(TBus)

 public:
  static constexpr int kConnectionLists = 32;

  TBus() = default;
  bool IsBus() const override { return true; }

  // Each list owns its connections.
  std::array<std::vector<std::unique_ptr<TConnect>>, kConnectionLists> connectionLists;
  // Pin IDs of each join list, in text order.
  std::vector<std::vector<std::uint16_t>> joinLists;
};

}  // namespace skemora
