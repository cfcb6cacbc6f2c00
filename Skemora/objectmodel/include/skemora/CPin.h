#pragma once
// Pin graphic of a part symbol: the point where a wire attaches, with the pin's name. Its
// geometry is the single location point; the raw location is where an imported design put it
// (x = -1: none).
#include <QFont>
#include <string>

#include "common/fonts/FontChoice.h"
#include "skemora/TGraphicObject.h"

namespace skemora {

class CPin : public TGraphicObject {
  SKEMORA_DECLARE_CLASS(CPin)

 public:
  CPin() = default;
  CPin(int x, int y) : location_{x, y} {}
  explicit CPin(std::string name) : name_(std::move(name)) {}
  CPin(const CPin& other);

  CElementInList* Clone() const override;
  // Archive record: the graphic's, then x and y as 32-bit words and the name. The database
  // id and the raw location are not part of it.
  void Serialize(platform::Archive& ar) override;

  bool IsEqual(const TGraphicObject& other) const override;
  std::string WriteText() override;
  void Scale(double factor) override;
  bool IsPin() const override { return true; }
  std::int16_t GetShapeType() const override { return kShapePin; }
  CPoint GetPoint1() const override { return location_; }
  CPoint GetPoint2() const override { return location_; }
  CPoint GetTopLeft() const override { return location_; }
  CPoint GetBottomRight() const override { return location_; }
  CRect GetBounds() const override {
    return CRect{location_.x, location_.y, location_.x, location_.y};
  }
  // Converts the raw location of an imported pin into the location; a pin without a raw
  // location keeps its place.
  void ConvertImported(int dx, int dy) override;
  void Offset(int dx, int dy) override;
  void FlipVertical(int cx, int cy) override;
  void FlipHorizontal(int cx, int cy) override;
  void Rotate90(int cx, int cy) override;

  // Drawing. Inside a part the symbol's drawing pass is the draw type and its raster mode the
  // draw mode; the pin's square follows the location mapped about (cx, cy) by the zoom.
  using TGraphicObject::Draw;
  using TGraphicObject::DrawScaled;
  // Nothing in draw mode 3 or draw types 3 and 5; a selected pin in draw mode 0 is the bare
  // square; otherwise a black cosmetic pen, dotted when selected, draws the 3 x 3 square.
  void Draw(int drawType, int drawMode, QPainter* dc, double zoom, int cx, int cy);
  void DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) override {
    Draw(mode, penMode, dc, zoom, ox, oy);
  }
  // The 3 x 3 square at the mapped location with the painter's current pen.
  void DrawScaled(QPainter* dc, double zoom, int cx, int cy);
  // While the symbol is edited on the schematic: a selected pin (not erasing) is the marker,
  // else a red square, dotted when selected.
  void DrawInEditor(bool erase, QPainter* dc);
  void Draw(int mode, QPainter* dc) override { DrawInEditor(mode != 0, dc); }
  // The square (x - 3, y - 3) to (x + 4, y + 4) with the painter's current pen.
  void DrawMarker(QPainter* dc);
  // The rectangle the name takes: (x - 8, y - 8, x + 40, y + 15), measured in the font when
  // one is given (a width of 0 counts as 0.8 x the height; the caller's record stays).
  CRect GetLabelRect(QPainter* dc, const common::LogFont* font) const;
  // The name in the pin's colour over a transparent background.
  void DrawName(int drawType, QPainter* dc, const common::LogFont* font);
  // A label beside the location (px, py) mapped about (cx, cy), in a font fontHeight high,
  // over an opaque background, its top-left corner at (px - 96, py - 96) when the pin is at
  // the reference x, else at (px - 48, py - 72) when at the reference y, else at
  // (px + 12, py - 96).
  void DrawLabel(int drawType, int drawMode, QPainter* dc, double zoom, int fontHeight, int refX,
                 int refY, const std::string& label, int cx = 0, int cy = 0);

  // Hit tests of a point graphic.
  // The right and bottom edges are outside.
  bool IsInRect(const CRect& r) const;
  bool IntersectsRect(const CRect& r) override { return IsInRect(r); }
  // Euclidean distance at most the given one.
  bool IsNear(int x, int y, double distance) const;
  bool HitTest(int, int x, int y, int tolerance) override { return IsNear(x, y, tolerance); }
  // Only the exact location sets the pin cursor (134).
  bool SetCursorAt(int x, int y);
  bool SetHandleCursor(int, int x, int y) override { return SetCursorAt(x, y); }
  // The 8 x 8 square around the location, in device units.
  void Invalidate(GraphicWindow* window, QPainter* dc, bool erase) override;

  virtual void SetLocation(int x, int y) { location_ = CPoint{x, y}; }
  CPoint GetLocation() const { return location_; }
  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  CPoint GetRawLocation() const { return rawLocation_; }
  void SetRawLocation(CPoint p) { rawLocation_ = p; }
  std::int32_t GetDatabaseID() const { return databaseID_; }
  void SetDatabaseID(std::int32_t id) { databaseID_ = id; }

  // The font of the pin's name at angle (tenths of a degree): fills font, hands back the
  // font's previous escapement and returns the font made from it. With screen set, the size
  // follows the zoom (32 / zoom) for the font made, and font keeps its unzoomed size.
  QFont MakeNameFont(common::LogFont& font, int& previousEscapement, int angle, bool screen) const;

 private:
  CPoint location_{1, 1};
  std::string name_;
  CPoint rawLocation_{-1, -1};
  std::int32_t databaseID_ = -1;
};

}  // namespace skemora
