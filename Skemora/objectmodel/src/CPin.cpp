/*
 * Implements a symbol's pin as a named point that can be drawn, moved, hit-tested, compared and
 * stored. Editing operations change location_ directly; normal drawing maps it through the zoom
 * and centre, while the editor's boxes use it unscaled. An imported pin carries its position in
 * rawLocation_ until ConvertImported derives location_ from it. The mark_ flag changes which pen
 * is used and whether names and labels appear, and the painting methods that change the painter's
 * state put it back before they return.
 */
#include "skemora/CPin.h"

#include <QFontMetrics>
#include <cmath>
#include <cstdio>

#include "GraphicPainting.h"

#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/SymbolTextSettings.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CPin, "TGraphicObject")

CPin::CPin(const CPin& other)
    : TGraphicObject(other),
      location_(other.location_),
      name_(other.name_),
      rawLocation_(other.rawLocation_),
      databaseID_(other.databaseID_) {
  isFilled_ = other.isFilled_;
}

CElementInList* CPin::Clone() const { return new CPin(*this); }

// Reading must take the fields in the order they are written, after the base record. rawLocation_
// and databaseID_ are not written here.
void CPin::Serialize(platform::Archive& ar) {
  TGraphicObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteLong(location_.x);
    ar.WriteLong(location_.y);
    ar.WriteString(name_);
    return;
  }
  location_.x = ar.ReadLong();
  location_.y = ar.ReadLong();
  name_ = ar.ReadString();
}

bool CPin::IsEqual(const TGraphicObject& other) const {
  if (!other.IsPin() || !CommonEqual(other)) return false;
  // The cast backs up IsPin: an object that claims to be a pin but has another class compares as
  // unequal. The raw location and database ID play no part in equality.
  const auto* pin = dynamic_cast<const CPin*>(&other);
  return pin && name_ == pin->name_ && location_ == pin->location_;
}

std::string CPin::WriteText() {
  // Two ints need at most 22 characters, so they fit here with the fixed text. The name, whose
  // length is open, is added through std::string instead.
  char location[80];
  std::snprintf(location, sizeof location, " (prop location (point %d %d))", location_.x,
                location_.y);
  return "  (symbolpin (prop name " + QuoteString(name_) + ")" + location + WriteCommonProps() +
         ")\n";
}

// Scaling is about the origin, not the pin or its symbol, so a pin away from (0, 0) moves.
void CPin::Scale(double f) {
  location_.x = TruncToInt(location_.x * f);
  location_.y = TruncToInt(location_.y * f);
}

void CPin::ConvertImported(int dx, int dy) {
  // A raw x of -1 means there is no imported position, and the current location stays.
  if (rawLocation_.x == -1) return;
  // The base conversion goes through the pin's getters, which answer the location; its
  // points are not used by the pin otherwise.
  TGraphicObject::ConvertImported(dx, dy);
  location_ = ConvertImportedPoint(rawLocation_, dx, dy);
}

void CPin::Offset(int dx, int dy) {
  location_.x += dx;
  location_.y += dy;
}

// Mirrors across the horizontal line y = cy, so x is unaffected: with cy 50, a y of 30 becomes 70.
// A second flip about the same line restores the pin.
void CPin::FlipVertical(int, int cy) { location_.y = 2 * cy - location_.y; }
void CPin::FlipHorizontal(int cx, int) { location_.x = 2 * cx - location_.x; }

// About (10, 10), a pin at (15, 10) goes to (10, 15), which is a clockwise turn where y grows
// downward. Four turns bring it back exactly, as no rounding is involved.
void CPin::Rotate90(int cx, int cy) {
  const CPoint old = location_;
  location_ = CPoint{cx - (old.y - cy), cy + (old.x - cx)};
}

namespace {

// The pin's own font for a label or name: a width of 0 stands for 0.8 x the height, and the
// width is drawn.
QFont LabelFont(common::LogFont font) {
  // A height of 20 gives a width of 16; a width that is already set is kept.
  if (font.width == 0) font.width = TruncToInt(0.8 * font.height);
  return common::MakeQFontWithWidth(font);
}

constexpr int kGridPitch = 96;

}  // namespace

void CPin::Draw(int drawType, int drawMode, QPainter* dc, double zoom, int cx, int cy) {
  if (!dc || drawMode == 3 || drawType == 3 || drawType == 5) return;
  // A marked pin in mode 0 is drawn with whatever pen the caller has set. Otherwise the pen is
  // chosen here, dotted for a marked pin and solid for an unmarked one.
  if (mark_ && drawMode == 0) {
    DrawScaled(dc, zoom, cx, cy);
    return;
  }
  painting::PenBrushRestorer restore(dc);
  dc->setPen(painting::MakePen(mark_ ? painting::PenStyle::Dot : painting::PenStyle::Solid, 0, 0));
  DrawScaled(dc, zoom, cx, cy);
}

void CPin::DrawScaled(QPainter* dc, double zoom, int cx, int cy) {
  if (!dc) return;
  const int px = MapCoord(location_.x, cx, zoom), py = MapCoord(location_.y, cy, zoom);
  // Only the centre is mapped; the box keeps its size in painter units at any zoom.
  painting::DrawBox(dc, CRect{px - 1, py - 1, px + 2, py + 2});
}

void CPin::DrawMarker(QPainter* dc) {
  if (!dc) return;
  painting::DrawBox(dc, CRect{location_.x - 3, location_.y - 3, location_.x + 4, location_.y + 4});
}

void CPin::DrawInEditor(bool erase, QPainter* dc) {
  if (!dc) return;
  // The marker relies on the caller's pen. Erasing a marked pin goes on below with a dotted pen
  // and a slightly smaller box.
  if (mark_ && !erase) {
    DrawMarker(dc);
    return;
  }
  painting::PenBrushRestorer restore(dc);
  dc->setPen(painting::MakePen(mark_ ? painting::PenStyle::Dot : painting::PenStyle::Solid, 0,
                               MakeColorRef(1, 0, 0)));
  painting::DrawBox(dc, CRect{location_.x - 3, location_.y - 3, location_.x + 2, location_.y + 2});
}

CRect CPin::GetLabelRect(QPainter* dc, const common::LogFont* font) const {
  // Without a font this fixed box is the answer: a pin at (100, 100) gives (92, 92) to (140, 115).
  // With a font, the top-left corner stays and the measured name sets the width and height.
  CRect r{location_.x - 8, location_.y - 8, location_.x + 40, location_.y + 15};
  if (!font) return r;
  const QFont made = LabelFont(*font);
  const QFontMetrics metrics = dc ? QFontMetrics(made, dc->device()) : QFontMetrics(made);
  const QRect measured =
      metrics.boundingRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                           Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(name_));
  r.right = r.left + measured.width();
  r.bottom = r.top + measured.height();
  return r;
}

void CPin::DrawName(int drawType, QPainter* dc, const common::LogFont* font) {
  // Draw types 3 and 5 leave out the name of a marked pin, but still show that of an unmarked one.
  if (!dc || (mark_ && (drawType == 3 || drawType == 5))) return;
  painting::PenBrushRestorer restore(dc);
  const QFont previousFont = dc->font();
  const Qt::BGMode previousMode = dc->backgroundMode();
  dc->setBackgroundMode(Qt::TransparentMode);
  dc->setPen(painting::ToQColor(color_));
  CRect r{location_.x - 8, location_.y - 8, location_.x + 40, location_.y + 15};
  if (font) {
    dc->setFont(LabelFont(*font));
    r = GetLabelRect(dc, font);
  }
  dc->drawText(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
               Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(name_));
  dc->setFont(previousFont);
  dc->setBackgroundMode(previousMode);
}

void CPin::DrawLabel(int drawType, int, QPainter* dc, double zoom, int fontHeight, int refX,
                     int refY, const std::string& label, int cx, int cy) {
  if (!dc || (mark_ && (drawType == 3 || drawType == 5))) return;
  painting::PenBrushRestorer restore(dc);
  const QFont previousFont = dc->font();
  const Qt::BGMode previousMode = dc->backgroundMode();
  common::LogFont font;
  font.height = fontHeight;
  dc->setFont(common::MakeQFont(font));
  dc->setBackgroundMode(Qt::OpaqueMode);
  dc->setPen(painting::ToQColor(color_));
  const int px = MapCoord(location_.x, cx, zoom), py = MapCoord(location_.y, cy, zoom);
  int x, y;
  // The reference point picks the side, compared before zooming, and x is tested first. With the
  // pin mapped to (200, 200), the text starts at (104, 104) when x matches, (152, 128) when only y
  // matches, and (212, 104) otherwise.
  if (location_.x == refX) {
    x = px - kGridPitch;
    y = py - kGridPitch;
  } else if (location_.y == refY) {
    x = px - kGridPitch / 2;
    y = py - 3 * kGridPitch / 4;
  } else {
    x = px + kGridPitch / 8;
    y = py - kGridPitch;
  }
  // The text's top-left corner is its origin, as the window text calls place it.
  const QFontMetrics metrics(dc->font(), dc->device());
  // Qt puts the baseline at the given point, so the ascent is added to make y the top of the text.
  dc->drawText(QPoint(x, y + metrics.ascent()), QString::fromStdString(label));
  dc->setFont(previousFont);
  dc->setBackgroundMode(previousMode);
}

// The left and top edges count as inside and the right and bottom ones do not, so adjoining
// rectangles never both claim a pin.
bool CPin::IsInRect(const CRect& r) const {
  return location_.x >= r.left && location_.x < r.right && location_.y >= r.top &&
         location_.y < r.bottom;
}

bool CPin::IsNear(int x, int y, double distance) const {
  const double dx = double(x) - location_.x, dy = double(y) - location_.y;
  return std::sqrt(dx * dx + dy * dy) <= distance;
}

bool CPin::SetCursorAt(int x, int y) {
  // Only an exact hit counts; there is no tolerance as in IsNear.
  if (x != location_.x || y != location_.y) return false;
  Graphics().cursorResource = 134;
  return true;
}

void CPin::Invalidate(GraphicWindow* window, QPainter* dc, bool erase) {
  if (!window) return;
  window->InvalidateRect(
      ToDevice(dc, CRect{location_.x - 4, location_.y - 4, location_.x + 4, location_.y + 4}),
      erase);
}

QFont CPin::MakeNameFont(common::LogFont& font, int& previousEscapement, int angle, bool screen) const {
  const SymbolTextSettings& settings = SymbolText();
  CCktDoc* doc = Context().currentDocument;
  const std::optional<common::LogFont> documentFont =
      doc && settings.pinNameFont ? settings.pinNameFont(doc) : std::nullopt;
  // Remainders of integer division: a negative rotation gives a negative remainder.
  const int turned = -((rotation_ % 1800) + (angle % 1800));
  double zoom = settings.currentZoom;
  if (documentFont) {
    font = *documentFont;
    // The factor turns a positive height negative: at a drawing scale of 2, a height of 10 becomes
    // -20.
    const int factor = TruncToInt(-1.0 * Graphics().drawingScale);
    font.height *= factor;
    font.width *= factor;
    previousEscapement = font.escapement;
    font.escapement = isRotateable_ ? turned : 0;
    // Off screen the document font is used without any zoom correction.
    if (!screen) return common::MakeQFont(font);
    zoom = settings.viewZoom ? settings.viewZoom(doc) : settings.currentZoom;
  } else {
    font = settings.defaultPinFont;
    previousEscapement = font.escapement;
    font.escapement = turned;
  }
  const int zoomFactor = zoom != 0 ? TruncToInt(32.0 / zoom) : 1;
  // The zoom goes into a copy, so the caller gets font back without it. A zoom of 4 multiplies
  // height and width by 8, and a zoom of 0 leaves them unchanged.
  common::LogFont made = font;
  made.height *= zoomFactor;
  made.width *= zoomFactor;
  return common::MakeQFont(made);
}

}  // namespace skemora
