#pragma once
// A straight piece of drawn wiring between two vertices.
//
// Each non-null end holds one counted reference on its vertex; the vertex lists the segment
// without a reference. SetVertex and ClearVertex keep only the segment's side, the vertex's
// AddSegment and RemoveSegment only the vertex's side: callers do both.
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/PointRect.h"

namespace skemora {

class CVertex;

class CSegment : public CElementInList {
  SKEMORA_DECLARE_CLASS(CSegment)

 public:
  CSegment();
  explicit CSegment(CCktDoc* doc);
  // Copies the element base, both ends (each with a reference, not entered into the
  // vertices' lists), both byte flags, the arrow's size, angles and centre, and the first
  // spare double.
  CSegment(const CSegment& other);
  // Takes the segment out of both ends' segment lists (no undo) and releases both ends.
  ~CSegment() override;

  // v >= 97: the two ends as object references and the two byte flags as words; older files:
  // two 16-bit vertex indexes, kept as pending end indexes.
  void Serialize(platform::Archive& ar) override;
  CElementInList* Clone() const override;
  bool IsSegment() const override { return true; }
  // Segments alive in this process; each takes the next serial when it is made (a copy too),
  // so LiveMadeFrom (NextSerial () taken before) gives those made since, oldest first.
  static std::size_t LiveCount();
  static std::uint64_t NextSerial();
  static std::vector<CSegment*> LiveMadeFrom(std::uint64_t serial);
  // One straight line from end 0 to end 1 in the pen of its state; nothing without both ends.
  void Draw(QPainter* dc, CCktDoc* doc, int drawMode, int drawKind) override;
  // The bounding box grown by 4; when erasing, also drawn with the inverse pen.
  void Invalidate(CCktView* view, QPainter* dc, bool erase, CCktDoc* doc) override;
  // Segments are shared: deleting one is a release.
  void Delete() override { Release(); }

  CVertex* GetVertex(int end) const { return ends_[end & 1]; }
  // No effect when the end already holds the vertex. Otherwise clears the end (same undo
  // flag), stores the vertex with a reference, and records the set end.
  void SetVertex(int end, CVertex* vertex, bool recordUndo);
  // Records the cleared end, releases its vertex and empties the end.
  void ClearVertex(int end, bool recordUndo);

  bool IsHorizontal() const;
  bool IsVertical() const;
  // Both segments join the same two points, in either order.
  virtual bool HasSameEnds(const CSegment& other) const;
  // Order of parallel collinear segments: horizontal ones by y, left x, right x; vertical
  // ones by x, top y, bottom y. False across orientations.
  virtual bool OtherSortsBefore(const CSegment& other) const;
  virtual bool OtherSortsAfter(const CSegment& other) const;
  virtual bool SameLineStart(const CSegment& other) const;

  // " (pointpair (point x0 y0) (point x1 y1))".
  std::string GetPointPairText() const;

  // Picking.
  bool HitTest(std::int32_t x, std::int32_t y) const;
  // The point of the segment at the distance of (x, y) from end 1, never beyond end 0.
  CPoint NearestPoint(std::int32_t x, std::int32_t y) const;
  // Pick distance; 10000 when far away.
  double Distance(std::int32_t x, std::int32_t y) const;

  // Draws the segment and both ends; invalidates the three.
  void DrawWithEnds(QPainter* dc, CCktDoc* doc, int drawMode, int drawKind);
  void InvalidateWithEnds(CCktView* view, QPainter* dc, bool erase);

  // Legacy flags: while either is set the document leaves the segment attached to its ends.
  std::uint8_t GetFlag(int i) const { return flags_[i & 1]; }
  void SetFlag(int i, std::uint8_t value) { flags_[i & 1] = value; }
  // Vertex list indexes of files up to version 96, resolved after loading.
  std::int16_t GetPendingEnd(int end) const { return pendingEnds_[end & 1]; }
  void SetPendingEnd(int end, std::int16_t index) { pendingEnds_[end & 1] = index; }

  // Last branch-current arrow drawn on the segment (colour -1: none).
  std::uint32_t arrowColour = 0xFFFFFFFFu;
  double arrowSize = 0.0;
  double arrowAngle1 = 0.0;
  double arrowAngle2 = 0.0;
  std::int32_t arrowCentreX = 0;
  std::int32_t arrowCentreY = 0;
  double spare[2] = {0.0, 0.0};

 private:
  CPoint EndLocation(int end) const;
  void RecordEnd(int end, CVertex* vertex, bool cleared) const;

  CVertex* ends_[2] = {nullptr, nullptr};
  std::uint8_t flags_[2] = {0, 0};
  std::int16_t pendingEnds_[2] = {-1, -1};
};

}  // namespace skemora
