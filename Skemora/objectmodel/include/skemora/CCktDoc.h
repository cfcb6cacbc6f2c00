#pragma once
// The circuit document's lists and settings that the object model works on, and its wire
// editing and node-list operations. The document's reading, writing, commands and views are
// the document editor's.
//
// The document holds one reference on each member of its element lists (the selection list
// holds none).
#include <cstdint>

#include "skemora/CMyObArray.h"
#include "skemora/CValue.h"

class QPainter;

namespace skemora {

class CNode;
class CPart;
class CSegment;
class CUndoCommand;
class CVertex;
class CWire;

// Circuit-wide timing of digital parts.
struct CircuitTiming {
  // When set, every digital model pin takes the circuit-wide delay class.
  bool overrideDeviceDelays = false;
  // 0 minimum, 1 typical, 2 maximum, 3 the times below.
  int delayClass = 1;
  CValue riseTime{kTypeReal, -1};
  CValue fallTime{kTypeReal, -1};
};

class CCktDoc {
 public:
  CCktDoc() = default;
  CCktDoc(const CCktDoc&) = delete;
  CCktDoc& operator=(const CCktDoc&) = delete;
  // Releases the members of every list.
  ~CCktDoc();

  // The command being recorded, or null (not owned).
  CUndoCommand* GetUndoCommand() const { return undoCommand; }

  CPart* GetPart(int index) const;
  CWire* GetWire(int index) const;

  // A new vertex of the document at (x, y), put into the free slot when slot is a free index
  // of the vertex list (else into a hole or at the end), retained, recorded as created.
  void CreateVertex(std::int32_t x, std::int32_t y, CVertex*& vertex, bool recordUndo, int slot);
  // Takes the segment off both end vertices (unless a legacy flag is set).
  void DetachSegmentEnds(CSegment* segment, bool recordUndo);
  // Moves each end that differs to the new vertex, recorded.
  void ReattachSegment(CSegment* segment, CVertex* end0, CVertex* end1);
  // kept takes the far end of removed; removed and the shared vertex go, all recorded.
  void MergeSegments(CSegment* kept, CSegment* removed, CVertex* shared);
  // Deletes the segment (recorded) and each end left with no segment and no pin.
  void DeleteSegmentAndOrphans(QPainter* dc, CSegment* segment, bool clearMarks);
  // Records the deletion, takes the segment out of the segment list and releases it.
  void DeleteSegment(CSegment* segment, bool recordUndo);
  // Records the deletion, takes the vertex out of the vertex list, drops its segments and pin
  // connections (not recorded) and releases it.
  void DeleteVertex(CVertex* vertex, bool recordUndo);

  // One node per node number in use, holding the nets of that number. Returns 1.
  int RebuildNodeList();

  CMyObArray parts;
  CMyObArray wires;
  CMyObArray segments;
  CMyObArray vertices;
  CMyObArray nodes;
  CMyObArray selection;
  // Device models of legacy devices (model kind 2 refers to them by index).
  CMyObArray deviceModels;

  CUndoCommand* undoCommand = nullptr;
  std::int16_t gridSpacing = 12;
  bool snapToGrid = true;
  std::int32_t gravityPixels = 5;
  double zoomFactor = 1.0;
  // 4 normal; 3 and 5 exclusive-or.
  int drawingMode = 4;
  // A subcircuit document redraws the digital state of parts on its nets.
  bool isSubcircuit = false;
  CircuitTiming timing;
};

}  // namespace skemora
