#pragma once
// Objects bound together: picked, moved, turned, flipped and recoloured as one. The group's
// own points, angle and thickness stay as constructed; every geometric and style operation goes
// to the members, and each member's rotatable flag decides whether it turns or only moves.
// Groups nest.
#include <vector>

#include "glyfedx/TGraphicObject.h"

namespace glyfedx {

class CPin;

class TGroupObject : public TGraphicObject {
 public:
  TGroupObject() = default;
  // The Group command's group: the objects become the members in their order.
  explicit TGroupObject(std::vector<std::unique_ptr<TGraphicObject>> members);

  std::string WriteText() const override;
  bool IsGroup() const override { return true; }
  void SetThickness(std::int16_t thickness) override;
  void SetColor(ColorRef color) override;
  void SetFill(ColorRef fill, int filled) override;
  bool CanFill() const override { return true; }
  // From left = top = 10000 and right = bottom = 0, widened by every member's bounds.
  Rect GetBounds(Rect& work) const override;
  // The group's own kind or that of a direct member.
  bool ContainsKind(int kind) const override;
  std::unique_ptr<TGraphicObject> Clone() const override;
  short GetKind() const override { return kKindGroup; }
  void Draw(int mouseState, QPainter* dc) override;
  void DrawSelected(QPainter* dc) override;
  bool IntersectsRect(QPainter* dc, int left, int top, int right, int bottom) override;
  int HitTest(QPainter* dc, int x, int y, int tolerance) override;
  int HandleAt(QPainter*, int, int) override { return 0; }
  bool TrackCursor(QPainter*, int, int, int&) override { return false; }
  // Each forwards to the members without recording; on request one action of the group's own.
  void MoveBy(int dx, int dy, bool record) override;
  void FlipVertical(int cx, int cy, bool record) override;
  void FlipHorizontal(int cx, int cy, bool record) override;
  void Rotate90(int cx, int cy, bool record) override;
  void Invalidate(ViewWindow* view, QPainter* dc, bool erase) override;

  // Every pin among the members, nested groups included, depth first in drawing order.
  void CollectPins(std::vector<CPin*>& pins) const;
  // The Ungroup command's step: each member leaves the group, and a copy of it joins the
  // document with an add action, unselected.
  void ReleaseChildren(RecordingTarget& document);

  // The members in drawing order; null entries are skipped everywhere.
  std::vector<std::unique_ptr<TGraphicObject>> m_children;
  // The [ID] of the GraphicGroup row a parts-database restore made the group from; -1 otherwise.
  // Not archived; copies keep it.
  std::int32_t m_nRecordID = -1;

 protected:
  TGroupObject(const TGroupObject& other);

 private:
  template <class F>
  void ForEach(F f) const {
    for (const auto& child : m_children)
      if (child) f(*child);
  }
};

}  // namespace glyfedx
