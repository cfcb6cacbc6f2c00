/*
 * Holds a circuit node's name, number, flag, two values and the wires it joins, and moves them to
 * and from an archive. Reading depends on the file version: older files give net indices, which
 * are kept in oldNetIndices, while newer ones give the wires themselves, which go into nets.
 */
#include "skemora/CNode.h"

#include <stdexcept>
#include <string>

#include "WiringText.h"
#include "skemora/CWire.h"
#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CNode, "CElementInList")

CNode::CNode() : values{CValue(kTypeReal, -1), CValue(kTypeReal, -1)} {}

CNode::CNode(CCktDoc* doc) : CNode() { document_ = doc; }

// Neither nets nor oldNetIndices is carried over, so a clone starts with no connections.
CNode::CNode(const CNode& other)
    : CElementInList(other),
      name(other.name),
      nodeNumber(other.nodeNumber),
      flag(other.flag),
      values{other.values[0], other.values[1]} {
  document_ = other.document_;
}

CElementInList* CNode::Clone() const { return new CNode(*this); }

// No use count is consulted: one call frees the node, and the caller's pointer is dead afterwards.
int CNode::Release() {
  delete this;
  return 0;
}

CWire* CNode::GetWire(int position) const {
  if (position < 0 || position >= static_cast<int>(nets.size()))
    throw std::invalid_argument("net position " + std::to_string(position) + " outside the node");
  return nets[position];
}

void CNode::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteString(name);
    ar.WriteCount(static_cast<std::uint32_t>(nets.size()));
    for (const CWire* net : nets) ar.WriteObject(net);
    ar.WriteWord(static_cast<std::uint16_t>(nodeNumber));
    ar.WriteByte(flag);
    values[0].Serialize(ar);
    values[1].Serialize(ar);
    return;
  }
  const int v = Context().fileVersionRead;
  name = ar.ReadString();
  // Files up to version 21 hold exactly one index with no count before it; version 22 adds the
  // count.
  if (v <= 21) {
    oldNetIndices.push_back(ar.ReadWord());
  } else if (v == 22) {
    const std::uint32_t count = ar.ReadCount(2);
    for (std::uint32_t i = 0; i < count; ++i) oldNetIndices.push_back(ar.ReadWord());
  } else {
    const std::uint32_t count = ar.ReadCount(2);
    for (std::uint32_t i = 0; i < count; ++i) {
      auto* net = static_cast<CWire*>(ar.ReadObject(&CWire::StaticClass()));
      // Null references are dropped, so a wire's position here can be lower than in the stored
      // record.
      if (net) nets.push_back(net);
    }
  }
  nodeNumber = ar.ReadWord();
  flag = ar.ReadByte();
  values[0].Serialize(ar);
  values[1].Serialize(ar);
}

}  // namespace skemora
