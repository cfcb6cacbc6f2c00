#pragma once
// A virtual instrument as its project keeps it: the record of its settings with the schematic
// its part is in. The instrument classes derive from it.
#include "zantrax/parsetree/InstrumentRecord.h"

namespace zantrax {

class CCktDoc;

class ProjectInstrument : public InstrumentRecord {
 public:
  explicit ProjectInstrument(InstrumentKind kind) : InstrumentRecord(kind) {}
  // Its schematic's title once it has one, else the title the project text gave.
  CString CircuitTitle() const override;

  CCktDoc* m_schematic = nullptr;  // not owned
  void* m_frame = nullptr;         // its frame in the instrument holder; not owned
};

}  // namespace zantrax
