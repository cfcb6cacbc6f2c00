#pragma once
// A virtual instrument as its project keeps it: the fields the project sets and its block of
// the project text. The instrument classes derive from it.
#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class CCktDoc;

class ProjectInstrument : public CElementInList {
 public:
  bool IsInstrument() const override { return true; }
  // Its block of the project text.
  virtual CString WriteText() = 0;

  CString m_name;      // unique among the project's instruments
  CString m_partName;  // reference name of its part
  CCktDoc* m_schematic = nullptr;  // not owned
  // The title its schematic had in the project text; the load finds the schematic by it.
  CString m_circuitTitle;
  bool m_isPartInstrument = false;
};

}  // namespace zantrax
