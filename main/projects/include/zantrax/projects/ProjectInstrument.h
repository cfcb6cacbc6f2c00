#pragma once
// A virtual instrument as its project keeps it: the record of its settings with the schematic
// its part is in, and the operations the project calls on it. The instrument classes derive
// from it and give the operations their behaviour; here they do nothing, since a record has
// no frame, no nodes and no run state.
#include <string_view>

#include "zantrax/parsetree/InstrumentRecord.h"

namespace zantrax {

class CCktDoc;

class ProjectInstrument : public InstrumentRecord {
 public:
  explicit ProjectInstrument(InstrumentKind kind) : InstrumentRecord(kind) {}
  // Its schematic's title once it has one, else the title the project text gave.
  CString CircuitTitle() const override;

  // Makes sure it has its frame in the instrument holder, bound to its project.
  virtual void AttachFrame() {}
  // Loads its frame from its settings.
  virtual void ModelToFrame() {}
  virtual void RefreshFrame() {}
  // Refreshes the node and part lists of its frame.
  virtual void RefreshFrameLists() {}
  // Re-applies its node and part names to its frame and its schematic.
  virtual void ReapplyNodes() {}
  virtual void ResetAtRunStart() {}
  // The ammeter binds itself to the part through its schematic's control; needs its parent.
  virtual void SetPart(std::string_view partName) { (void)partName; }

  CCktDoc* m_schematic = nullptr;  // not owned
  void* m_frame = nullptr;         // its frame in the instrument holder; not owned
};

}  // namespace zantrax
