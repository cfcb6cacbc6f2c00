#pragma once
// What the schematic entry and reference blocks of a project text build: plain records that
// the project takes over into its schematic documents and name maps.
#include <cstdint>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class PartRefRecord : public CElementInList {
 public:
  CString m_refName;
  CString m_spiceName;
  std::int16_t m_type = 0;  // the device type code, -1 for an unknown keyword
  std::int16_t m_numNodes = 0;
  bool m_isExplicit = false;
};

class NetRefRecord : public CElementInList {
 public:
  CString m_name;
  bool m_isExplicit = false;
  bool m_isDigital = false;
};

// One schematic of the project: where its circuit is, its title and its references.
class SchematicEntryRecord : public CElementInList {
 public:
  CString m_title;  // also its saved title
  bool m_hasTitle = false;
  CString m_pathName;
  CString m_fileName;  // the last component of the path
  double m_fileTime = -1.0;
  bool m_formOpen = true;
  CString m_embeddedText;
  // In text order; a later reference of the same key replaces an earlier one when filed.
  std::vector<PartRefRecord> m_partRefs;
  std::vector<NetRefRecord> m_netRefs;  // analog and digital
};

}  // namespace zantrax
