/*
 * Provides what the drawable shapes share: two points, pen, fill, rotation and condition data,
 * with their archive record, text properties and comparison, which a subclass combines with its
 * own. Several geometry and drawing methods do nothing or answer false here and gain meaning in
 * subclasses. Reading goes by Context().fileVersionRead, which must be set before Serialize runs,
 * while the drawing scale and import origin come from the shared graphic settings. The condition
 * pin and the operation pin can fill in for each other, after reading and again before text is
 * written.
 */
#include "skemora/TGraphicObject.h"

#include <algorithm>
#include <cstdio>

#include "GraphicPainting.h"
#include "skemora/GraphicRegions.h"
#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/SexprTokens.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TGraphicObject, "CObject")

namespace {

// snprintf returns the length it wanted, which may exceed the buffer: 600 is clamped to 511, and a
// negative error result gives an empty string. Pin names and parameters have no fixed length, so
// callers append them outside this function.
template <class... Args>
std::string Fmt(const char* format, Args... args) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, int(sizeof buffer) - 1)));
}

// Condition and operation codes count as set from 1 to 99; zero, negative and larger values do
// not.
bool InOneTo99(std::int32_t v) { return v >= 1 && v <= 99; }

// Operation type of some old files that stands for none.
constexpr std::uint32_t kStaleOpType = 0x4A4D4120;

}  // namespace

TGraphicObject::TGraphicObject() = default;

TGraphicObject::TGraphicObject(int x1, int y1, int x2, int y2) : point1_{x1, y1}, point2_{x2, y2} {}

TGraphicObject::TGraphicObject(const TGraphicObject& other) : CElementInList() {
  // The copy joins the document that is current now, not the one other belongs to, and starts with
  // no references and no list position of its own.
  document_ = Context().currentDocument;
  refCount_ = 0;
  listIndex_ = 0;
  // Through the getters and setters, so a subclass's setters apply.
  SetMark(other.GetMark());
  const CPoint p1 = other.GetPoint1(), p2 = other.GetPoint2();
  point1_ = p1;
  point2_ = p2;
  drawOrder_ = other.GetDrawOrder();
  color_ = other.GetColor();
  thickness_ = other.GetThickness();
  scale_ = other.GetScale();
  objectIndex_ = other.GetObjectIndex();
  groupID_ = other.groupID_;
  visible_ = other.visible_;
  symbolID_ = other.symbolID_;
  symbolName_ = other.symbolName_;
  rotation_ = other.rotation_;
  isRotateable_ = other.isRotateable_;
  cond_ = other.cond_;
  fillColor_ = other.fillColor_;
  isFilled_ = other.isFilled_;
}

TGraphicObject::~TGraphicObject() = default;

CElementInList* TGraphicObject::Clone() const { return new TGraphicObject(*this); }

void TGraphicObject::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    // Written at the version this program writes, so every field is present.
    ar.WriteByte(static_cast<std::uint8_t>(mark_ & 0xFF));
    ar.WriteLong(point1_.x);
    ar.WriteLong(point1_.y);
    ar.WriteLong(point2_.x);
    ar.WriteLong(point2_.y);
    ar.WriteShort(thickness_);
    ar.WriteShort(drawOrder_);
    ar.WriteShort(groupID_);
    ar.WriteDword(color_);
    ar.WriteLong(isFilled_);
    ar.WriteLong(objectIndex_);
    ar.WriteDword(fillColor_);
    ar.WriteByte(isRotateable_ ? 1 : 0);
    ar.WriteString(cond_.opPin);
    ar.WriteLong(cond_.opType);
    ar.WriteLong(cond_.condition);
    ar.WriteLong(cond_.opValue);
    ar.WriteLong(cond_.condValue);
    ar.WriteDword(cond_.trueFillColor);
    ar.WriteDword(cond_.falseFillColor);
    ar.WriteDword(cond_.trueBorderColor);
    ar.WriteDword(cond_.falseBorderColor);
    ar.WriteLong(cond_.isVisibleTrue);
    ar.WriteLong(cond_.isVisibleFalse);
    return;
  }
  // Fields are read in the order they are written, and a field newer than the file keeps the value
  // the object already had. A version 98 file, for example, holds isRotateable_ but none of the
  // condition block.
  const int version = Context().fileVersionRead;
  mark_ = ar.ReadByte();
  point1_.x = ar.ReadLong();
  point1_.y = ar.ReadLong();
  point2_.x = ar.ReadLong();
  point2_.y = ar.ReadLong();
  thickness_ = ar.ReadShort();
  drawOrder_ = ar.ReadShort();
  groupID_ = ar.ReadShort();
  color_ = ar.ReadDword();
  isFilled_ = ar.ReadLong();
  objectIndex_ = ar.ReadLong();
  if (version > 13) fillColor_ = ar.ReadDword();
  if (version > 97) isRotateable_ = ar.ReadByte() != 0;
  if (version > 98) {
    cond_.opPin = ar.ReadString();
    const std::uint32_t opType = ar.ReadDword();
    cond_.opType = opType == kStaleOpType ? 0 : static_cast<std::int32_t>(opType);
    cond_.condition = ar.ReadLong();
    cond_.opValue = ar.ReadLong();
    cond_.condValue = ar.ReadLong();
    cond_.trueFillColor = ar.ReadDword();
    cond_.falseFillColor = ar.ReadDword();
    cond_.trueBorderColor = ar.ReadDword();
    cond_.falseBorderColor = ar.ReadDword();
    cond_.isVisibleTrue = ar.ReadLong();
    cond_.isVisibleFalse = ar.ReadLong();
  }
  // condPin has no place in the record, so an active condition takes its pin from opPin after
  // reading.
  if (InOneTo99(cond_.condition) && cond_.condPin.empty() && !cond_.opPin.empty())
    cond_.condPin = cond_.opPin;
  if (InOneTo99(cond_.opType) && cond_.opPin.empty() && !cond_.condPin.empty())
    cond_.opPin = cond_.condPin;
}

bool TGraphicObject::IsEqual(const TGraphicObject&) const { return false; }

std::string TGraphicObject::WriteText() { return std::string(); }

void TGraphicObject::Scale(double factor) {
  point1_.x = TruncToInt(point1_.x * factor);
  point1_.y = TruncToInt(point1_.y * factor);
  point2_.x = TruncToInt(point2_.x * factor);
  point2_.y = TruncToInt(point2_.y * factor);
}

CPoint TGraphicObject::GetTopLeft() const {
  return CPoint{std::min(point1_.x, point2_.x), std::min(point1_.y, point2_.y)};
}

CPoint TGraphicObject::GetBottomRight() const {
  return CPoint{std::max(point1_.x, point2_.x), std::max(point1_.y, point2_.y)};
}

CRect TGraphicObject::GetBounds() const { return CRect{}; }

CRect TGraphicObject::GetPenBounds() const {
  // The margin is 2 plus the scaled pen: thickness 4 at drawing scale 1.5 gives 2 + 6 = 8 on each
  // side.
  const CRect b = GetBounds();
  const double grow = 2 + thickness_ * Graphics().drawingScale;
  return CRect{TruncToInt(b.left - grow), TruncToInt(b.top - grow), TruncToInt(b.right + grow),
               TruncToInt(b.bottom + grow)};
}

void TGraphicObject::DrawScaled(int, int, QPainter*, double, int, int) {}
void TGraphicObject::Draw(int, QPainter*) {}

// Moves the point relative to the import origin, scales it, subtracts the shift and divides, so dx
// and dy are in units after the factor but before the divisor. y is subtracted from the origin and
// so changes direction: with importOriginY 100, y 30 enters as 70 and y 130 as -30. Working in
// double keeps distant coordinates from overflowing an int.
CPoint ConvertImportedPoint(CPoint p, int dx, int dy) {
  const GraphicSettings& g = Graphics();
  return CPoint{TruncToInt(((p.x - static_cast<double>(g.importOriginX)) * kImportFactor - dx) /
                           kImportDivisor),
                TruncToInt(((static_cast<double>(g.importOriginY) - p.y) * kImportFactor - dy) /
                           kImportDivisor)};
}

void TGraphicObject::ConvertImported(int dx, int dy) {
  // Both points are converted before either is stored, so a setter that adjusts the other point
  // cannot disturb the input.
  const CPoint p1 = ConvertImportedPoint(GetPoint1(), dx, dy);
  const CPoint p2 = ConvertImportedPoint(GetPoint2(), dx, dy);
  SetPoint1(p1.x, p1.y);
  SetPoint2(p2.x, p2.y);
}

bool TGraphicObject::IntersectsRect(const CRect&) { return false; }
bool TGraphicObject::HitTest(int, int, int, int) { return false; }
int TGraphicObject::HitTestHandle(int, int, int) { return 0; }

void TGraphicObject::Offset(int dx, int dy) {
  point1_.x += dx;
  point1_.y += dy;
  point2_.x += dx;
  point2_.y += dy;
}

void TGraphicObject::MoveHandle(int dx, int dy, int handle) {
  // Handle 1 is the first point; any other number moves the second.
  CPoint& p = handle == 1 ? point1_ : point2_;
  p.x += dx;
  p.y += dy;
}

void TGraphicObject::SwapAxes(int, int) { rotation_ += 900; }
void TGraphicObject::FlipVertical(int, int) {}
void TGraphicObject::FlipHorizontal(int, int) {}
// A quarter turn adds 900 and the sum is not wrapped, so four turns leave 3600 rather than 0.
void TGraphicObject::Rotate90(int, int) { rotation_ += 900; }
void TGraphicObject::Invalidate(GraphicWindow*, QPainter*, bool) {}
void TGraphicObject::DrawDragOutline(QPainter*, double, int, int) {}
void TGraphicObject::DrawSelected(QPainter*) {}
bool TGraphicObject::SetHandleCursor(int, int, int) { return false; }

// Rotation is not part of Serialize and has to be read by this separate call at the matching
// place. Below version 130 nothing is consumed and rotation_ keeps its value.
void TGraphicObject::ReadRotation(platform::Archive& ar) {
  if (Context().fileVersionRead >= 130) rotation_ = ar.ReadLong();
}

void TGraphicObject::WriteRotation(platform::Archive& ar) {
  // The writer tests the version being written and the reader the version being read; the limit of
  // 130 must stay the same in both, or the fields that follow shift.
  if (Context().fileVersionWritten >= 130) ar.WriteLong(rotation_);
}

std::string TGraphicObject::WriteColorRef(ColorRef color) {
  return Fmt("(colorref %d %d %d) ", RedOf(color), GreenOf(color), BlueOf(color));
}

// Lends a pin name to the side that lacks one, provided the side it comes from is not in use
// itself. Condition 5 with opType 0 and opPin "A" gets condPin "A"; with opType 3, condPin stays
// empty. Serialize applies a looser form without that proviso.
void TGraphicObject::RepairConditionPins() {
  if (InOneTo99(cond_.condition) && cond_.condPin.empty() && cond_.opType == 0 &&
      !cond_.opPin.empty())
    cond_.condPin = cond_.opPin;
  if (InOneTo99(cond_.opType) && cond_.opPin.empty() && cond_.condition == 0 &&
      !cond_.condPin.empty())
    cond_.opPin = cond_.condPin;
}

std::string TGraphicObject::WriteCommonProps() {
  std::string out =
      Fmt("(prop thickness %4d)   (prop IsFilled %d) (prop IsRotateable %d) ",
          static_cast<int>(thickness_), static_cast<int>(isFilled_), isRotateable_ ? 1 : 0);
  out += Fmt("(prop drawOrder %d)", static_cast<int>(GetDrawOrder()));
  out += "(prop color " + WriteColorRef(color_) + ")";
  // The fill colour is written for filled shapes alone, in addition to the numeric IsFilled above.
  if (isFilled_)
    out += Fmt(" (prop isFilled true) (prop fillcolor (colorref %d %d %d))", RedOf(fillColor_),
               GreenOf(fillColor_), BlueOf(fillColor_));
  // The repair must come before the pins are printed below. It also means that writing text can
  // change cond_.
  RepairConditionPins();
  // A parameter alone is enough for this block, so it can be written with condition 0.
  if (InOneTo99(cond_.condition) || !cond_.condParam.empty()) {
    out +=
        Fmt("  (prop condition %d) (prop condvalue %d) (prop IsVisibleFalse %d) (prop "
            "IsVisibleTrue %d)",
            cond_.condition, cond_.condValue, cond_.isVisibleFalse, cond_.isVisibleTrue);
    // Colours and names are matched by index, so the two arrays must keep the same order.
    const ColorRef colors[] = {cond_.trueBorderColor, cond_.falseBorderColor, cond_.trueFillColor,
                               cond_.falseFillColor};
    const char* names[] = {"truebordercolor", "falsebordercolor", "truefillcolor",
                           "falsefillcolor"};
    for (int i = 0; i < 4; ++i)
      out += Fmt(" (prop %s (colorref %d %d %d))", names[i], RedOf(colors[i]), GreenOf(colors[i]),
                 BlueOf(colors[i]));
    out += " (prop condPin " + QuoteString(cond_.condPin) + ") (prop condParam " +
           QuoteString(cond_.condParam) + ")";
  }
  if (InOneTo99(cond_.opType)) {
    out += Fmt("  (prop optype %d) (prop opValue %d)", cond_.opType, cond_.opValue);
    out += " (prop opPin " + QuoteString(cond_.opPin) + ")(prop opState " +
           QuoteString(cond_.opState) + ")";
  }
  return out;
}

// Compares appearance and behaviour, not place: the points, draw order, group, mark and visibility
// are left out, as are condPin, opState and isRotateable_. A subclass has to compare its own
// geometry, as TArc::IsEqual does.
bool TGraphicObject::CommonEqual(const TGraphicObject& o) const {
  return isFilled_ == o.isFilled_ && cond_.trueBorderColor == o.cond_.trueBorderColor &&
         cond_.falseBorderColor == o.cond_.falseBorderColor && color_ == o.color_ &&
         cond_.condition == o.cond_.condition && cond_.condValue == o.cond_.condValue &&
         fillColor_ == o.fillColor_ && cond_.falseFillColor == o.cond_.falseFillColor &&
         cond_.trueFillColor == o.cond_.trueFillColor && cond_.opType == o.cond_.opType &&
         cond_.opValue == o.cond_.opValue && rotation_ == o.rotation_ &&
         cond_.opPin == o.cond_.opPin && cond_.condParam == o.cond_.condParam &&
         thickness_ == o.thickness_ && cond_.isVisibleFalse == o.cond_.isVisibleFalse &&
         cond_.isVisibleTrue == o.cond_.isVisibleTrue;
}

int TGraphicObject::ScaledPenWidth(int penMode) const {
  // Pen mode 2 lifts a zero thickness to 1 before scaling: at drawing scale 3 it gives 3, while
  // other modes give 0.
  const int w = (thickness_ == 0 && penMode == 2) ? 1 : thickness_;
  return TruncToInt(w * Graphics().drawingScale);
}

void TGraphicObject::ClearOrphanCondition(const std::string& pin) {
  // Condition 6 is the one that remains in force without a pin.
  if (cond_.condition != 0 && cond_.condition != 6 && pin.empty()) cond_.condition = 0;
}

int TGraphicObject::MapCoord(int p, int origin, double zoom) {
  // The origin is the fixed point of the zoom: p 30, origin 10 and zoom 1.5 give 20 * 1.5 + 10 =
  // 40.
  return TruncToInt((p - origin) * zoom + origin);
}

void TGraphicObject::DrawHandleSquare(QPainter* dc, int x, int y) {
  dc->drawRect(painting::BoxRect(CRect{x - 2, y - 2, x + 2, y + 2}));
}

CRect TGraphicObject::ToDevice(QPainter* dc, const CRect& logical) {
  if (!dc) return logical;
  // CRect leaves out its right and bottom edges, while a QRect built from two points includes
  // them, hence the -1 here and the +1 below. Under an identity transform, 10 to 20 goes in as 10
  // to 19 and comes back as 10 to 20.
  const QRect mapped = dc->transform().mapRect(
      QRect(QPoint(logical.left, logical.top), QPoint(logical.right - 1, logical.bottom - 1)));
  return CRect{mapped.left(), mapped.top(), mapped.right() + 1, mapped.bottom() + 1};
}

}  // namespace skemora
