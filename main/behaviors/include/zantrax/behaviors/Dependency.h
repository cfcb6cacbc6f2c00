#pragma once
// CDependency: one thing a subcircuit text needs from outside itself, the subcircuit it calls
// (kind 1, from an instance line) or the process model a device line uses (kind 0), by name,
// with the name of the subcircuit of the text that needs it. A subcircuit behaviour owns a list
// of them (CMacroBehavior::m_dependencies) and writes them in its block, so the schematic
// control can load what is missing.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class CDependency : public CElementInList {
 public:
  CDependency() = default;
  CDependency(std::string_view parent, std::string_view child, std::int16_t kind)
      : m_parent(parent), m_child(child), m_kind(kind) {}
  // All four fields; no holders.
  CDependency(const CDependency& other)
      : CElementInList(other),
        m_parent(other.m_parent),
        m_child(other.m_child),
        m_kind(other.m_kind),
        m_depSpare(other.m_depSpare) {}
  CDependency* Clone() const override { return new CDependency(*this); }

  // " (dependency (prop child \"...\") (prop parent \"...\"))\n", the texts escaped.
  CString WriteText() const;

  CString m_parent;  // the subcircuit whose text needs the child
  CString m_child;   // the subcircuit or model needed
  std::int16_t m_kind = 0;  // 1 a called subcircuit, 0 a process model
  std::int32_t m_depSpare = 0;
};

inline constexpr std::int16_t kDependsOnModel = 0;
inline constexpr std::int16_t kDependsOnSubcircuit = 1;

using DependencyList = std::vector<std::unique_ptr<CDependency>>;

// Deletes count entries from index on; entries past the end are not there to delete.
void RemoveDependencies(DependencyList& list, int index, int count);

}  // namespace zantrax
