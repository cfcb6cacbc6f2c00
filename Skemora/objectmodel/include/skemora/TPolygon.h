#pragma once
// Closed polygon of part symbols: an ordered list of vertices it owns, outlined with the
// object's pen and optionally filled. Empty entries of the list are skipped everywhere; the
// base points take no part in the shape.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"
#include "skemora/TGraphicObject.h"

namespace skemora {

// A polygon vertex (not a graphic).
class TPoint : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(TPoint)

 public:
  TPoint() = default;
  TPoint(int x, int y) : x(x), y(y) {}

  // x, y (int32), polyID (int16), reserved (int32).
  void Serialize(platform::Archive& ar) override;

  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int16_t polyID = 0;    // the polygon row's ID in the parts database
  std::int32_t reserved = 0;  // not interpreted; kept as read
};

class TPolygon : public TGraphicObject {
  SKEMORA_DECLARE_CLASS(TPolygon)

 public:
  TPolygon() = default;
  TPolygon(const TPolygon& other);
  ~TPolygon() override;

  CElementInList* Clone() const override;
  // The base record, the points as an object array, then the fill colour once more.
  void Serialize(platform::Archive& ar) override;

  // Appends a vertex unless the last vertex already has these coordinates.
  void AddPoint(int x, int y);
  // The vertex list; null entries are holes.
  const std::vector<std::unique_ptr<TPoint>>& Points() const { return points_; }
  std::vector<std::unique_ptr<TPoint>>& Points() { return points_; }

  bool IsEqual(const TGraphicObject& other) const override;
  std::string WriteText() override;
  void Scale(double factor) override;
  bool IsPolygon() const override { return true; }
  CPoint GetTopLeft() const override;
  CPoint GetBottomRight() const override;
  // (2147483647, 2147483647, -2147483647, -2147483647) without vertices.
  CRect GetBounds() const override;
  bool CanFill() const override { return true; }
  void SetFill(ColorRef color, bool filled) override;
  std::int16_t GetShapeType() const override { return kShapePolygon; }
  void DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) override;
  void Draw(int mode, QPainter* dc) override;
  void ConvertImported(int dx, int dy) override;
  bool IntersectsRect(const CRect& r) override;
  bool HitTest(int mode, int x, int y, int tolerance) override;
  void Offset(int dx, int dy) override;
  void SwapAxes(int cx, int cy) override;
  void FlipVertical(int cx, int cy) override;
  void FlipHorizontal(int cx, int cy) override;
  void Rotate90(int cx, int cy) override;
  void Invalidate(GraphicWindow* window, QPainter* dc, bool erase) override;
  void DrawDragOutline(QPainter* dc, double zoom, int ox, int oy) override;
  void DrawSelected(QPainter* dc) override;

 private:
  std::vector<CPoint> Vertices() const;
  std::vector<CPoint> MappedVertices(double zoom, int ox, int oy) const;
  // Outline, then (with more than two entries and filled) the winding-rule fill.
  void DrawPlain(QPainter* dc) const;

  std::vector<std::unique_ptr<TPoint>> points_;
};

}  // namespace skemora
