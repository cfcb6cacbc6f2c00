#pragma once
// The references to parts and nets that schematics and projects keep by name.
#include <cstdint>
#include <map>
#include <string>

#include "zantrax/core/CString.h"

namespace zantrax {

class CCktDoc;

struct CPartRef {
  CString m_refName;
  CString m_spiceName;
  std::int16_t m_type = 0;  // the device type code
  std::int16_t m_numNodes = 0;
  CCktDoc* m_schematic = nullptr;  // not owned
  bool m_isExplicit = false;

  // The name suffix of its schematic document; empty without one (a reference read back
  // from a project text carries none).
  CString GetSuffix() const;
};

struct CNetRef {
  CString m_name;
  CCktDoc* m_schematic = nullptr;  // not owned
  bool m_isExplicit = false;
  bool m_isDigital = false;

  // As CPartRef::GetSuffix.
  CString GetSuffix() const;
};

// Keys are compared byte by byte; each writer decides whether they are lower-cased.
using PartRefMap = std::map<std::string, CPartRef>;
using NetRefMap = std::map<std::string, CNetRef>;

// Device type codes the name checks and the part list rely on.
inline constexpr int kGroundType = 3;
inline constexpr int kMarkerType = 43;
// A part whose name stands for a net.
inline constexpr int kNamedNetPartType = 97;

}  // namespace zantrax
