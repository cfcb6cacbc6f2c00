#pragma once
// A virtual instrument as its project keeps it: the record of its settings with the schematic
// its part is in, and the operations the project calls on it. The instrument classes derive
// from it and give the operations their behaviour; here they do nothing, since a record has
// no frame, no nodes and no run state.
#include <cstdint>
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
  // Stores its frame's settings into itself.
  virtual void FrameToModel() {}
  bool IsPowerSupply() const { return m_kind == InstrumentKind::PowerSupply; }
  // Its frame shown or hidden, enabled with it; a record's frame only keeps the marks.
  virtual void SetFrameVisible(bool visible) { m_frameVisible = visible; }
  virtual bool FrameVisible() const { return m_frame && m_frameVisible; }
  // Destroys its frame in the instrument holder and forgets it.
  virtual void ReleaseFrame() { m_frame = nullptr; }
  // Cleared while its frame copies its chart into a new graph window, so that the frame is
  // not released meanwhile.
  bool m_frameReleasable = true;
  bool m_frameVisible = true;
  // The frame heights the frame switches between.
  std::int32_t m_savedHeight = 0, m_compactHeight = 0;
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
