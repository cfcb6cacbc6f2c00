#pragma once
// Several graphics of a symbol bound into one: the group owns its members (any graphic,
// groups included) and forwards most operations to them. Its own points take no part in its
// shape.
#include <vector>

#include "skemora/TGraphicObject.h"

namespace skemora {

class TGroupObject : public TGraphicObject {
  SKEMORA_DECLARE_CLASS(TGroupObject)

 public:
  TGroupObject() = default;
  // Clones every member (holes stay holes) and copies the mark.
  TGroupObject(const TGroupObject& other);
  ~TGroupObject() override;

  CElementInList* Clone() const override;
  // The base record, then the members as an object array.
  void Serialize(platform::Archive& ar) override;

  // Takes ownership; null adds a hole.
  void AddMember(TGraphicObject* member);
  const std::vector<TGraphicObject*>& Members() const { return members_; }
  // The members by draw order, as the text reader built them; not owning.
  std::vector<TGraphicObject*>& DrawingOrder() { return drawingOrder_; }
  // Appends every symbol pin the group holds, inner groups' pins in member order.
  void CollectPins(std::vector<TGraphicObject*>& pins) const;

  bool IsEqual(const TGraphicObject& other) const override;
  std::string WriteText() override;
  void Scale(double factor) override;
  bool IsGroup() const override { return true; }
  CPoint GetTopLeft() const override;
  CPoint GetBottomRight() const override;
  // Starts from (10000, 10000, 0, 0) and widens by every member's bounds.
  CRect GetBounds() const override;
  void SetThickness(std::int16_t thickness) override;
  // True for 6 and for the shape type of a direct member.
  bool IsOfShapeType(int code) const override;
  bool CanFill() const override { return true; }
  void SetColor(ColorRef color) override;
  void SetFill(ColorRef color, bool filled) override;
  std::int16_t GetShapeType() const override { return kShapeGroup; }
  void DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) override;
  void Draw(int mode, QPainter* dc) override;
  bool IntersectsRect(const CRect& r) override;
  bool HitTest(int mode, int x, int y, int tolerance) override;
  void Offset(int dx, int dy) override;
  void FlipVertical(int cx, int cy) override;
  void FlipHorizontal(int cx, int cy) override;
  void Rotate90(int cx, int cy) override;
  void Invalidate(GraphicWindow* window, QPainter* dc, bool erase) override;
  void DrawSelected(QPainter* dc) override;

 private:
  void DeleteMembers();

  std::vector<TGraphicObject*> members_;
  std::vector<TGraphicObject*> drawingOrder_;
};

}  // namespace skemora
