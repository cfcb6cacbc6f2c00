#pragma once
// One connection of a bus: a run of node numbers from a start node.
#include <cstdint>

#include "skemora/CElementInList.h"

namespace skemora {

class TConnect : public CElementInList {
  SKEMORA_DECLARE_CLASS(TConnect)

 public:
  TConnect() = default;
  std::int32_t startNode = 0;
  std::int32_t nodeCount = 0;
};

}  // namespace skemora
