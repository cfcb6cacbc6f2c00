// Drawing and invalidation of segments and vertices, and the live values drawn over them:
// node-voltage colours along a net and branch-current arrows at a part pin.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "GraphicPainting.h"
#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/LiveValueColours.h"
#include "skemora/ViewSeam.h"
#include "skemora/WireGeometry.h"

namespace skemora {

namespace {

// Colours are packed with red in the low byte, then green, then blue, which is why kRed is
// 0x0000FF and kBlue 0xFF0000.
std::uint8_t Red(std::uint32_t c) { return c & 0xFF; }
std::uint8_t Green(std::uint32_t c) { return (c >> 8) & 0xFF; }
std::uint8_t Blue(std::uint32_t c) { return (c >> 16) & 0xFF; }
std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
         (static_cast<std::uint32_t>(b & 0xFF) << 16);
}

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The view's factor is taken as it is, then a positive factor of the document, else 1.0, also for
// a null document. Callers divide by the result, so the view must not report 0.
double ZoomOf(const CCktDoc* doc) {
  if (doc && doc->m_pViewSeam) return doc->m_pViewSeam->GetZoomFactor();
  return doc && doc->zoomFactor > 0 ? doc->zoomFactor : 1.0;
}

// The raster operations the wiring draws with.
enum class Raster { Copy, NotXor, NotCopy, Nop };

// False for the no-op: nothing is to be drawn.
bool ApplyRaster(QPainter* dc, Raster op) {
  switch (op) {
    case Raster::Copy:
      dc->setCompositionMode(QPainter::CompositionMode_SourceOver);
      return true;
    case Raster::NotXor:
      // Drawing the same shape twice with this operation restores the pixels beneath, which is how
      // live values and marks are taken off again.
      dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
      return true;
    case Raster::NotCopy:
      dc->setCompositionMode(QPainter::RasterOp_NotSource);
      return true;
    case Raster::Nop:
      return false;
  }
  return false;
}

Raster RasterOfCode(int code) {
  switch (code) {
    case kRasterNotXorPen:
      return Raster::NotXor;
    case kRasterNotCopyPen:
      return Raster::NotCopy;
    case kRasterNop:
      return Raster::Nop;
    // Codes without a case of their own draw as a plain copy.
    default:
      return Raster::Copy;
  }
}

// Restores the painter's pen, brush and composition mode when it goes.
class PainterState {
 public:
  explicit PainterState(QPainter* dc) : dc_(dc) { dc_->save(); }
  ~PainterState() { dc_->restore(); }
  // A copy would restore twice for one save.
  PainterState(const PainterState&) = delete;
  PainterState& operator=(const PainterState&) = delete;

 private:
  QPainter* dc_;
};

std::int32_t Trunc(double v) { return static_cast<std::int32_t>(std::trunc(v)); }

bool AnyEndSelected(const CSegment& s) {
  return (s.GetVertex(0) && s.GetVertex(0)->GetMark()) ||
         (s.GetVertex(1) && s.GetVertex(1)->GetMark());
}

// Both ends carry two nets or more and, of the nets end 0 names, more than one is analog or
// more than one digital.
bool IsBus(const CSegment& s, const CCktDoc* doc) {
  const CVertex* a = s.GetVertex(0);
  const CVertex* b = s.GetVertex(1);
  if (!a || !b || a->WireIndices().size() < 2 || b->WireIndices().size() < 2 || !doc) return false;
  int analog = 0, digital = 0;
  for (std::int32_t index : a->WireIndices()) {
    const CWire* net = doc->GetWire(index);
    if (!net) continue;
    // The flags add as 0 or 1. One analog and one digital net together do not make a bus; two of
    // the same kind do.
    analog += net->IsAnalog();
    digital += net->IsDigital();
  }
  return analog > 1 || digital > 1;
}

std::uint32_t LogicColour(const CSegment& s, const CCktDoc* doc) {
  const CWire* net = nullptr;
  const CVertex* examined = nullptr;
  // End 1 is consulted only when end 0 yields no net, and only the first net index of an end is
  // looked up.
  for (int end = 0; end < 2 && !net; ++end) {
    examined = s.GetVertex(end);
    if (examined && !examined->WireIndices().empty())
      net = doc->WireShownAt(examined->WireIndices().front());
  }
  // Here examined is the last end looked at; if it is missing or names no net, the plain segment
  // colour applies.
  if (!examined || examined->WireIndices().empty()) return doc->m_segmentColor;
  if (net && net->IsDigital() && doc->showDigitalState) {
    switch (net->logicState) {
      case 0:
        return doc->m_lowLogicColor;
      case 1:
        return doc->m_highLogicColor;
      case -1:
        return doc->m_otherLogicColor;
      default:
        return doc->m_undefinedLogicColor;
    }
  }
  return doc->m_segmentColor;
}

// The vertices reached over the wiring from start, each location once.
template <class Visit>
void WalkWiring(CVertex* start, Visit visit) {
  // Keyed by location, not by pointer, so two vertices at one spot count once and a closed loop of
  // wires ends.
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  std::vector<CVertex*> stack{start};
  while (!stack.empty()) {
    CVertex* v = stack.back();
    stack.pop_back();
    // Marked on popping, so a vertex may wait on the stack several times and still be visited
    // once.
    if (!seen.insert({v->GetX(), v->GetY()}).second) continue;
    visit(*v);
    const auto& segments = v->GetSegments();
    // Pushed in reverse so that the far end of the first segment is popped first.
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
      if (CVertex* far = GetOtherVertex(v, **it)) stack.push_back(far);
  }
}

}  // namespace

std::uint32_t HighlightColour(std::uint32_t c) {
  const int r = Red(c), g = Green(c), b = Blue(c);
  // The value is 128 or more whichever branch is taken, so the halved red lies between 64 and 127.
  // Pure blue (0, 0, 255) has green below 128, giving x = 255 and the result (127, 0, 127).
  const int x = b < 128 ? 255 - b : g < 128 ? 255 - g : r >= 128 ? r : 255 - r;
  return Rgb(x / 2, g / 2, b / 2);
}

std::uint32_t NodeVoltageColour(double v) {
  if (v > 1) return kRed;
  if (v < -1) return kBlue;
  // The factor 255.9 lets a magnitude of 1 reach 255 after truncation; 0.5 gives 127. Zero volts
  // comes out black.
  const int i = static_cast<int>(std::fabs(v) * 255.9) & 255;
  return v > 0 ? Rgb(i, 0, 0) : Rgb(0, 0, i);
}

int ColourDistance(std::uint32_t a, std::uint32_t b) {
  // The sum over the three channels, from 0 to 765; the live-value drawing treats a distance of 2
  // or less as the same colour.
  return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}

double BranchArrowLength(double e, double s0, double s1) {
  // Equal bounds give 0 instead of a division by zero. A value e below s0 makes m negative when s0
  // < s1, which turns the arrow round.
  const double m = s0 == s1 ? 0.0 : (e - s0) / (s1 - s0);
  double n = 12.0 * std::fabs(m);
  // Keeps a small current visible: e = 1 in 0 to 10 gives 1.2, raised to 3, while e = 5 gives 6.
  // There is no upper limit, so e = 20 gives 24.
  if (m != 0 && n < 3) n = 3;
  return m < 0 ? -n : n;
}

std::uint32_t BranchArrowColour(double b, double c, double d) {
  // Only the magnitude shows in the colour, as a red share: b = 5 in 0 to 10 gives 0.5 and red
  // 127. Equal c and d give black.
  const double share = c == d ? 0.0 : std::clamp((b - c) / (d - c), -1.0, 1.0);
  return Rgb(static_cast<int>(std::fabs(share) * 255.9) & 255, 0, 0);
}

// Size unit for dots and arrows in drawing coordinates, growing as the zoom shrinks: about 2.7 at
// zoom 1 and about 28 at 0.01. The added constant keeps it from exceeding 30 when the zoom nears
// 0.
double DotUnit(double z) {
  const double c = z < 0.03    ? 1.0 / 30
                   : z < 0.045 ? 0.04
                   : z < 0.06  ? 0.05
                   : z < 0.1   ? 1.0 / 13
                   : z < 0.15  ? 0.1
                               : 0.125;
  return 1.0 / (z / 4 + c);
}

// ---- segments -----------------------------------------------------------------------------

void CSegment::Draw(QPainter* dc, CCktDoc* doc, int drawMode, int drawKind) {
  if (!dc || !ends_[0] || !ends_[1]) return;
  if (!doc) doc = document_;
  if (!doc) return;
  const double zoom = ZoomOf(doc);
  // The inverse zoom in whole units: 4 at zoom 0.25, 1 at zoom 1, and 0 at any zoom above 1.
  const int q = Trunc(1.0 / zoom);
  const int w = drawKind == 2 ? q : 0;
  const bool bus = IsBus(*this, doc);
  const std::uint32_t highlight = HighlightColour(doc->m_segmentColor);
  const bool selected = GetMark() != 0;
  const bool blackKind = drawKind == 1 || drawKind == 2;
  painting::PenStyle style = painting::PenStyle::Solid;
  int width = 1;
  std::uint32_t colour = highlight;
  // The first matching case decides the pen, so the order ranks them: own selection, a bus with a
  // selected end, plain drawing, an ordinary bus, and last the logic colour of the net.
  if (selected && bus) {
    width = q;
    colour = blackKind ? kBlack : highlight;
  } else if (selected && drawMode == 4 && !doc->plainDrawing) {
    if (blackKind) {
      colour = kBlack;
    } else {
      style = painting::PenStyle::Dot;
    }
  } else if (selected) {
    // solid, width 1, the highlight
  } else if (AnyEndSelected(*this) && bus && !blackKind) {
    width = q;
  } else if (doc->plainDrawing) {
    // solid, width 1, the highlight
  } else if (bus) {
    width = 2 * q;
    colour = doc->m_segmentColor;
  } else {
    width = w;
    colour = LogicColour(*this, doc);
  }

  Raster op = Raster::Copy;
  bool decided = false;
  // For this kind a shown selection outline forces a copy; otherwise a segment that is selected,
  // or has a selected end, is not drawn at all. Other segments fall through to the general choice
  // below.
  if (drawKind == 6) {
    if (doc->m_pViewSeam && doc->m_pViewSeam->IsSelectionOutlineShown()) {
      op = Raster::Copy;
      decided = true;
    } else if (selected || AnyEndSelected(*this)) {
      op = Raster::Nop;
      decided = true;
    }
  }
  if (!decided) {
    // Tested first, so draw modes 3 and 5 cannot turn kind 1 into an inverting draw.
    if (drawKind == 1)
      op = Raster::Copy;
    else if (drawKind == 3 || drawMode == 3 || drawMode == 5)
      op = Raster::NotXor;
    else if (drawKind == 5)
      op = Raster::NotCopy;
    else
      op = Raster::Copy;
  }
  // Saved before the raster operation changes the composition mode; the early return below still
  // restores it through the destructor.
  PainterState keep(dc);
  if (!ApplyRaster(dc, op)) return;
  dc->setPen(painting::MakePen(style, width, colour));
  const CPoint a = ends_[0]->GetLocation(), b = ends_[1]->GetLocation();
  painting::DrawLine(dc, a.x, a.y, b.x, b.y);
}

void CSegment::Invalidate(CCktView*, QPainter* dc, bool erase, CCktDoc* doc) {
  if (!doc) doc = document_;
  if (!ends_[0] || !ends_[1] || !doc) return;
  const CPoint a = ends_[0]->GetLocation(), b = ends_[1]->GetLocation();
  // The margin of 4 also gives a horizontal or vertical segment a box with an area.
  const CRect box{std::min(a.x, b.x) - 4, std::min(a.y, b.y) - 4, std::max(a.x, b.x) + 4,
                  std::max(a.y, b.y) + 4};
  if (doc->m_pViewSeam) doc->m_pViewSeam->InvalidateRect(doc->m_pViewSeam->ToDevice(box), true);
  // Kind 5 selects the inverted copy in Draw, unless the document or the selection rules decide
  // otherwise. It runs even without a view, and Draw itself returns when there is no painter.
  if (erase) Draw(dc, doc, 4, 5);
}

// ---- vertices -----------------------------------------------------------------------------

void CVertex::Draw(QPainter* dc, CCktDoc* doc, int drawMode, int drawKind) {
  if (!dc) return;
  if (!doc) doc = document_;
  if (!doc) return;
  const bool selected = GetMark() != 0;
  if (selected && doc->drawingMode == 3) return;
  // The mark comes before the tests below, so a corner that gets no dot of its own can still carry
  // one.
  if (markFlag) DrawMark(dc, doc);
  const double f = DotUnit(ZoomOf(doc));
  const int pins = GetConnectionCount();
  const int segments = GetSegmentCount();
  CRect box;
  std::uint32_t pen = doc->m_vertexColor, brush = doc->m_vertexColor;
  if (selected && drawKind != 1 && drawKind != 2) {
    box = CRect{Trunc(x_ - 3 * f), Trunc(y_ - 3 * f), Trunc(x_ + 4 * f), Trunc(y_ + 4 * f)};
    pen = kRed;
    brush = kWhite;
  } else if (pins == 1 && segments < 2) {
    // A pin with at most one segment gets the smaller dot, and only if the document shows pin
    // ends.
    if (!doc->showPinVertex) return;
    box = CRect{Trunc(x_ - 2 * f), Trunc(y_ - 2 * f), Trunc(x_ + 3 * f), Trunc(y_ + 3 * f)};
  } else if (segments > 2 || pins > 1 || (pins == 1 && segments == 2)) {
    // Real junctions: more than two segments, several pins, or a pin on a wire running through.
    box = CRect{Trunc(x_ - 3 * f), Trunc(y_ - 3 * f), Trunc(x_ + 4 * f), Trunc(y_ + 4 * f)};
  } else {
    return;  // a corner or a free wire end
  }
  PainterState keep(dc);
  // The result can be ignored, since neither of these two operations is the no-op.
  ApplyRaster(dc, drawMode == 3 ? Raster::NotXor : Raster::Copy);
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, 0, pen));
  dc->setBrush(QBrush(painting::ToQColor(brush)));
  painting::DrawEllipseBox(dc, box);
}

void CVertex::DrawMark(QPainter* dc, CCktDoc* doc) {
  if (!dc) return;
  const double z = ZoomOf(doc ? doc : document_);
  PainterState keep(dc);
  // Inverting, so a second call at the same place and zoom removes the frame.
  ApplyRaster(dc, Raster::NotXor);
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, 1, kRed));
  dc->setBrush(Qt::NoBrush);
  // Dividing by the zoom offsets the scaling: at zoom 0.5 the box runs from x - 6 to x + 8.
  painting::DrawBox(
      dc, CRect{Trunc(x_ - 3 / z), Trunc(y_ - 3 / z), Trunc(x_ + 4 / z), Trunc(y_ + 4 / z)});
}

void CVertex::Invalidate(CCktView*, QPainter*, bool, CCktDoc* doc) {
  if (!doc) doc = document_;
  if (!doc || !doc->m_pViewSeam) return;
  const double z = ZoomOf(doc);
  const double g = z > 0.75 ? 4 : z > 0.5 ? 3 : z > 0.25 ? 2.5 : z > 0.125 ? 1.5 : 1;
  const int pins = GetConnectionCount(), segments = GetSegmentCount();
  // The conditional takes the whole or-chain as its test: 4 for vertices drawn with the large dot,
  // 2 for the rest.
  const int h = GetMark() || segments > 2 || pins > 1 || (pins == 1 && segments > 1) ? 4 : 2;
  const CPoint at = doc->m_pViewSeam->ToDevice(GetLocation());
  // Already in device units and added after the conversion: a junction at zoom 1 gives 16, a bare
  // pin end at zoom 0.3 gives 5.
  const int half = Trunc(g * h);
  doc->m_pViewSeam->InvalidateRect(CRect{at.x - half, at.y - half, at.x + half, at.y + half}, true);
}

void CVertex::DrawNodeVoltage(QPainter* dc, double linear, double logarithmic, int rasterOp,
                              std::uint32_t& lastColour) {
  CCktDoc* doc = document_;
  const double v = doc && doc->m_useLogForVoltageNodeColor ? logarithmic : linear;
  const std::uint32_t colour = NodeVoltageColour(v);
  const Raster op = RasterOfCode(rasterOp);
  // A barely changed colour is left on screen. lastColour is not updated here, so a slow drift
  // adds up until it exceeds 2 and is drawn.
  if (op == Raster::NotXor && lastColour != kNoColour && ColourDistance(colour, lastColour) <= 2)
    return;
  // Stored even without a painter, so the caller's variable follows the latest accepted colour.
  lastColour = colour;
  if (!dc) return;
  PainterState keep(dc);
  if (!ApplyRaster(dc, op)) return;
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, Trunc(2 / ZoomOf(doc)), colour));
  WalkWiring(this, [&](CVertex& at) {
    for (CSegment* segment : at.GetSegments())
      if (const CVertex* far = GetOtherVertex(&at, *segment))
        painting::DrawLine(dc, at.GetX(), at.GetY(), far->GetX(), far->GetY());
  });
}

namespace {

// Offsets in whole units from the arrow's centre. Comparing them after truncation shows whether a
// redraw would change any point.
struct ArrowOffsets {
  CPoint o1, o2;
  friend bool operator==(const ArrowOffsets&, const ArrowOffsets&) = default;
};

ArrowOffsets OffsetsOf(double r, double a1, double a2, double n) {
  // The length n carries the sign, so a negative one flips both strokes to the opposite side.
  return ArrowOffsets{CPoint{Trunc(r * std::cos(a1) * n), Trunc(r * std::sin(a1) * n)},
                      CPoint{Trunc(r * std::cos(a2) * n), Trunc(r * std::sin(a2) * n)}};
}

void DrawArrow(QPainter* dc, CPoint c, const ArrowOffsets& o, bool chevron) {
  QPolygon line;
  if (chevron) {
    // An open V with its tip at the centre, both strokes trailing behind it.
    line << QPoint(c.x - o.o1.x, c.y - o.o1.y) << QPoint(c.x, c.y)
         << QPoint(c.x - o.o2.x, c.y - o.o2.y);
  } else {
    // A closed diamond whose half width and half height come from o1 alone; the first corner is
    // repeated to close it.
    line << QPoint(c.x - o.o1.x, c.y) << QPoint(c.x, c.y - o.o1.y) << QPoint(c.x + o.o1.x, c.y)
         << QPoint(c.x, c.y + o.o1.y) << QPoint(c.x - o.o1.x, c.y);
  }
  dc->drawPolyline(line);
}

}  // namespace

void CVertex::DrawBranchCurrent(QPainter* dc, int rasterOp, bool direction, double b, double c,
                                double d, double e, double s0, double s1) {
  CCktDoc* doc = document_;
  const double n = BranchArrowLength(e, s0, s1);
  const std::uint32_t colour = BranchArrowColour(b, c, d);
  const double r = DotUnit(ZoomOf(doc));
  const Raster op = RasterOfCode(rasterOp);
  const int drawingState = doc && doc->m_pViewSeam ? doc->m_pViewSeam->GetDrawingState() : 0;
  std::set<const CVertex*> visited;
  std::vector<CVertex*> pending{this};
  while (!pending.empty()) {
    CVertex* v = pending.back();
    pending.pop_back();
    const int segments = v->GetSegmentCount();
    // Only a vertex within an unbranched run, or a wire end on a single pin, gets arrows; at a
    // junction the current would divide.
    if (!(segments == 2 || (segments == 1 && v->GetConnectionCount() == 1))) continue;
    visited.insert(v);
    for (CSegment* s : v->GetSegments()) {
      CVertex* far = GetOtherVertex(v, *s);
      // Skips the segment the walk came along, and ends the walk on a closed loop.
      if (!far || visited.count(far)) continue;
      // Added in 64 bits so that the sum of two large coordinates cannot overflow.
      const CPoint centre{Trunc((std::int64_t{v->GetX()} + far->GetX()) / 2.0),
                          Trunc((std::int64_t{v->GetY()} + far->GetY()) / 2.0)};
      const double angle = std::atan2(static_cast<double>(far->GetY()) - v->GetY(),
                                      static_cast<double>(far->GetX()) - v->GetX());
      const double a1 = angle + M_PI / 4, a2 = angle - M_PI / 4;
      const ArrowOffsets fresh = OffsetsOf(r, a1, a2, n);
      // Rebuilt from the angles and length kept in the segment, but with today's size unit, so a
      // change of zoom alters them.
      const ArrowOffsets old = OffsetsOf(r, s->arrowAngle1, s->arrowAngle2, s->arrowSize);
      // A skip needs equal offsets, equal angles and a close colour. A plain copy is drawn each
      // time, as it does not depend on what is already there.
      const bool unchanged = fresh == old && s->arrowAngle1 == a1 && s->arrowAngle2 == a2 &&
                             s->arrowColour != kNoColour &&
                             ColourDistance(s->arrowColour, colour) <= 2 && op != Raster::Copy;
      if (!unchanged) {
        if (dc) {
          PainterState keep(dc);
          if (ApplyRaster(dc, op)) {
            // With the inverting operation, drawing the old arrow in its old colour takes it off.
            // Size 0 means there is none yet, and drawing states 1 and 2 leave it out.
            if (s->arrowSize != 0 && drawingState != 1 && drawingState != 2) {
              dc->setPen(
                  painting::MakePen(painting::PenStyle::Solid, Trunc(2 * r), s->arrowColour));
              DrawArrow(dc, CPoint{s->arrowCentreX, s->arrowCentreY}, old, direction);
            }
            dc->setPen(painting::MakePen(painting::PenStyle::Solid, Trunc(2 * r), colour));
            DrawArrow(dc, centre, fresh, direction);
          }
        }
        // Kept even without a painter; the next call uses these values to remove this arrow and to
        // judge whether anything changed.
        s->arrowCentreX = centre.x;
        s->arrowCentreY = centre.y;
        s->arrowSize = n;
        s->arrowAngle1 = a1;
        s->arrowAngle2 = a2;
        s->arrowColour = colour;
      }
      // The walk goes on only from a vertex without pins to a far end with exactly two segments.
      // Started at a pin, it therefore ends after the segments of that vertex.
      if (far->GetSegmentCount() == 2 && v->GetConnectionCount() == 0) pending.push_back(far);
    }
  }
}

}  // namespace skemora
