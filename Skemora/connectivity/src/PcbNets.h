#pragma once
// The shared netlist model of the PCB writers: the package instances and nodes of a document,
// and the pins of a node as they reach a board.
#include <optional>
#include <string>
#include <vector>

namespace skemora {

class CCktDoc;
class CIntPin;
class CNode;
class CPackagePin;
class CPart;
class CPartPackage;

namespace pcb {

// The document's package instances, empty positions left out.
std::vector<CPartPackage*> Instances(const CCktDoc& doc);
std::vector<const CNode*> Nodes(const CCktDoc& doc);

// One resolved pin of a node: its part, instance, package pin and pad label (the pad name,
// remapped through the language's alias when it begins with a digit).
struct Member {
  const CPart* part;
  const CPartPackage* instance;
  CPackagePin* pin;
  std::string label;
};
std::optional<Member> Resolve(const CIntPin& intPin, const std::string& language);
// The node's wires in order, each wire's internal pins in order.
std::vector<Member> Members(const CNode& node, const std::string& language);

struct PowerMember {
  const CPartPackage* instance;
  const CPackagePin* pin;
};
// The package pins of that pin type (any case) of the instances holding a part.
std::vector<PowerMember> PowerMembers(const CCktDoc& doc, const std::string& pinType);

}  // namespace pcb
}  // namespace skemora
