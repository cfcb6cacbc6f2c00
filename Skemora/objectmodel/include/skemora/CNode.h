#pragma once
// A circuit node number with the nets that carry it. The document's node list is a derived
// view, rebuilt from the nets (CCktDoc::RebuildNodeList), indexed by node number.
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/CValue.h"

namespace skemora {

class CWire;

class CNode : public CElementInList {
  SKEMORA_DECLARE_CLASS(CNode)

 public:
  CNode();
  explicit CNode(CCktDoc* doc);
  // Copies element base, document, name, number, flag and values; no nets.
  CNode(const CNode& other);

  // Name; old net indexes (v <= 22) or nets (v >= 23); node number; flag; two values.
  void Serialize(platform::Archive& ar) override;
  CElementInList* Clone() const override;
  // Nodes are not shared: a release deletes at once.
  int Release() override;

  // std::invalid_argument outside the net array.
  CWire* GetWire(int position) const;

  std::vector<CWire*> nets;  // not owned, in wire-list order
  std::vector<std::uint16_t> oldNetIndices;
  std::string name;
  std::int32_t nodeNumber = -1;
  std::uint8_t flag = 0;
  CValue values[2];
};

}  // namespace skemora
