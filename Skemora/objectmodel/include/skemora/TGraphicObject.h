#pragma once
// Base of the drawn primitives of part symbols: lines, boxes, ellipses, polygons, arcs, text
// fields, groups and symbol pins. Besides geometry every graphic carries a conditional
// display (a pin or parameter condition that switches pen, fill and visibility) and a click
// operation; this class holds, writes and stores those fields, the part evaluates them.
//
// Coordinates are integers in the symbol's units, x right and y down; angles are tenths of a
// degree; every real-to-integer conversion truncates toward zero.
#include <cstdint>
#include <string>

#include "platform/Archive.h"
#include "skemora/CElementInList.h"
#include "skemora/PointRect.h"

class QPainter;
class QColor;

namespace skemora {

// A COLORREF: red in the low byte, then green, then blue; the fourth byte is ignored.
using ColorRef = std::uint32_t;
constexpr ColorRef MakeColorRef(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// Shape type codes (also the [ShapeType] column of the graphics tables).
enum ShapeType : std::int16_t {
  kShapeGraphic = 0,
  kShapeLine = 1,
  kShapeRectangle = 2,
  kShapeEllipse = 3,
  kShapePin = 4,
  kShapeTextField = 5,
  kShapeGroup = 6,
  kShapePolygon = 8,
  kShapeArc = 9,
};

// Where a graphic's screen area is invalidated; the view implements it.
class GraphicWindow {
 public:
  virtual ~GraphicWindow() = default;
  // deviceRect in device pixels, right and bottom exclusive.
  virtual void InvalidateRect(const CRect& deviceRect, bool erase) = 0;
};

// The conditional display and the click operation of a graphic.
struct GraphicCondition {
  std::string opPin;           // pin a click operation acts on
  std::string condParam;       // parameter the condition tests
  std::string opState;         // state a click operation sets
  std::string condPin;         // digital pin the condition tests
  std::int32_t opType = 0;     // 0 none; 1..99 operations
  std::int32_t condition = 0;  // 0 none; 1..99 conditions (6 tests condParam)
  std::int32_t opValue = 0;
  std::int32_t condValue = 0;
  ColorRef trueFillColor = 0;
  ColorRef falseFillColor = 0;
  ColorRef trueBorderColor = 0;
  ColorRef falseBorderColor = 0;
  std::int32_t isVisibleTrue = 1;
  std::int32_t isVisibleFalse = 1;
};

class TGraphicObject : public CElementInList {
  SKEMORA_DECLARE_CLASS(TGraphicObject)

 public:
  TGraphicObject();
  TGraphicObject(int x1, int y1, int x2, int y2);
  // The owner becomes the current document; reference count and list index start at 0.
  TGraphicObject(const TGraphicObject& other);
  ~TGraphicObject() override;

  CElementInList* Clone() const override;

  // Archive record of old circuit files (fields gated on the file version being read).
  void Serialize(platform::Archive& ar) override;

  using CElementInList::Draw;
  using CElementInList::Invalidate;

  virtual bool IsEqual(const TGraphicObject& other) const;
  // The object's text block; may repair the condition pins first (see WriteCommonProps).
  virtual std::string WriteText();
  virtual bool IsReservedQuery() const { return false; }
  virtual bool HasCapability() const { return true; }
  // Multiplies both points by the factor.
  virtual void Scale(double factor);

  virtual void SetObjectIndex(int index) { objectIndex_ = index; }
  virtual int GetObjectIndex() const { return objectIndex_; }
  virtual void SetDrawOrder(std::int16_t order) { drawOrder_ = order; }
  virtual std::int16_t GetDrawOrder() const { return drawOrder_; }
  virtual void SetScale(double scale) { scale_ = scale; }
  virtual double GetScale() const { return scale_; }

  virtual bool IsLine() const { return false; }
  virtual bool IsRectangle() const { return false; }
  virtual bool IsPolygon() const { return false; }
  virtual bool IsArc() const { return false; }
  virtual bool IsEllipse() const { return false; }
  virtual bool IsPin() const { return false; }
  virtual bool IsGroup() const { return false; }

  virtual void SetThickness(std::int16_t thickness) { thickness_ = thickness; }
  virtual std::int16_t GetThickness() const { return thickness_; }
  virtual CPoint GetTopLeft() const;
  virtual CPoint GetBottomRight() const;
  // (0, 0, 0, 0) here: the base has no geometry of its own.
  virtual CRect GetBounds() const;
  // GetBounds grown on every side by 2 + thickness x drawing scale.
  virtual CRect GetPenBounds() const;
  virtual bool IsOfShapeType(int code) const { return code == GetShapeType(); }
  virtual bool CanFill() const { return false; }
  virtual void SetColor(ColorRef color) { color_ = color; }
  // Nothing here; the closed shapes keep fill colour and filled flag.
  virtual void SetFill(ColorRef, bool) {}
  virtual ColorRef GetColor() const { return color_; }
  virtual CPoint GetPoint1() const { return point1_; }
  virtual CPoint GetPoint2() const { return point2_; }
  virtual void SetPoint1(int x, int y) { point1_ = CPoint{x, y}; }
  virtual void SetPoint2(int x, int y) { point2_ = CPoint{x, y}; }
  virtual std::int16_t GetShapeType() const { return kShapeGraphic; }

  // Drawing inside a part: mode is the symbol's draw mode, penMode its raster mode; each
  // coordinate p becomes trunc((p - origin) x zoom + origin).
  virtual void DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy);
  // Drawing in symbol units (previews, the symbol editor).
  virtual void Draw(int mode, QPainter* dc);
  // Converts coordinates of an imported design (y upwards) with the import origin of
  // Graphics().
  virtual void ConvertImported(int dx, int dy);
  virtual bool IntersectsRect(const CRect& r);
  virtual bool HitTest(int mode, int x, int y, int tolerance);
  virtual bool ReservedHitQuery(int, int, int) { return false; }
  virtual int HitTestHandle(int mode, int x, int y);
  virtual void Offset(int dx, int dy);
  // Handle 1 moves point1; any other handle point2.
  virtual void MoveHandle(int dx, int dy, int handle);
  virtual void SwapAxes(int cx, int cy);
  virtual void FlipVertical(int cx, int cy);
  virtual void FlipHorizontal(int cx, int cy);
  virtual void Rotate90(int cx, int cy);
  virtual void Invalidate(GraphicWindow* window, QPainter* dc, bool erase);
  virtual void DrawDragOutline(QPainter* dc, double zoom, int ox, int oy);
  virtual void DrawSelected(QPainter* dc);
  // Sets Graphics().cursorResource when the point is on a handle or the body.
  virtual bool SetHandleCursor(int mode, int x, int y);
  // Rotation as one int32, only for files of version 130 or later.
  virtual void ReadRotation(platform::Archive& ar);
  virtual void WriteRotation(platform::Archive& ar);

  // The property text every block appends after its own geometry. Repairs the condition
  // pins first: a condition without pin takes the operation's pin and the reverse.
  std::string WriteCommonProps();
  // "(colorref r g b) " with one trailing blank.
  static std::string WriteColorRef(ColorRef color);
  // Equality of the fields every class compares (not geometry).
  bool CommonEqual(const TGraphicObject& other) const;
  // The pin repair of WriteCommonProps and of the archive reader.
  void RepairConditionPins();

  std::int16_t GetGroupID() const { return groupID_; }
  void SetGroupID(std::int16_t id) { groupID_ = id; }
  bool IsVisible() const { return visible_ != 0; }
  void SetVisible(bool visible) { visible_ = visible ? 1 : 0; }
  std::int32_t GetSymbolID() const { return symbolID_; }
  void SetSymbolID(std::int32_t id) { symbolID_ = id; }
  const std::string& GetSymbolName() const { return symbolName_; }
  void SetSymbolName(std::string name) { symbolName_ = std::move(name); }
  std::int32_t GetRotation() const { return rotation_; }
  void SetRotation(std::int32_t rotation) { rotation_ = rotation; }
  bool IsRotateable() const { return isRotateable_; }
  void SetRotateable(bool rotateable) { isRotateable_ = rotateable; }
  ColorRef GetFillColor() const { return fillColor_; }
  bool IsFilled() const { return isFilled_ != 0; }
  // Plain field setters of the circuit text reader: unlike SetColor, SetThickness and SetFill
  // they never forward to group members and work for every class.
  void SetColorField(ColorRef color) { color_ = color; }
  void SetThicknessField(std::int16_t thickness) { thickness_ = thickness; }
  void SetFilledField(bool filled) { isFilled_ = filled ? 1 : 0; }
  void SetFillColorField(ColorRef color) { fillColor_ = color; }
  GraphicCondition& Condition() { return cond_; }
  const GraphicCondition& Condition() const { return cond_; }

 protected:
  // Pen width of scaled drawing: trunc(thickness x drawing scale), a zero thickness counting
  // as 1 when penMode is 2.
  int ScaledPenWidth(int penMode) const;
  // Clears a condition left without its pin before scaled drawing (conditions 0 and 6 need
  // none); pin is opPin or condPin as the class tests.
  void ClearOrphanCondition(const std::string& pin);
  static int MapCoord(int p, int origin, double zoom);
  // A 4 x 4 square (corners +-2) around the point, with the current brush.
  static void DrawHandleSquare(QPainter* dc, int x, int y);
  // Device rectangle of a logical one under dc's transformation (identity without dc).
  static CRect ToDevice(QPainter* dc, const CRect& logical);

  CPoint point1_;
  CPoint point2_;
  std::int16_t groupID_ = -1;
  std::int16_t drawOrder_ = -1;
  std::uint8_t visible_ = 1;
  std::int32_t symbolID_ = 0;
  ColorRef color_ = 0;
  std::int16_t thickness_ = 1;
  double scale_ = 1.0;
  std::string symbolName_;
  std::int32_t rotation_ = 0;
  bool isRotateable_ = true;
  GraphicCondition cond_;
  ColorRef fillColor_ = 0;
  std::int32_t isFilled_ = 0;
  std::int32_t objectIndex_ = 0;
};

// Integer conversion of the graphics: truncation toward zero, saturating at the int32 range
// (the bounds of an empty polygon grown by a pen would overflow otherwise).
inline int TruncToInt(double v) {
  if (!(v > -2147483648.0)) return v != v ? 0 : -2147483647 - 1;
  if (v >= 2147483647.0) return 2147483647;
  return static_cast<int>(v);
}

// Import factor of Eagle-style coordinates (96 / 25400) and the divisor 96 / 32.
inline constexpr double kImportFactor = 96.0 / 25400.0;
inline constexpr double kImportDivisor = 96.0 / 32.0;
CPoint ConvertImportedPoint(CPoint p, int dx, int dy);

}  // namespace skemora
