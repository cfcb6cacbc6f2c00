#include "glyfedx/CPin.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Painting.h"
#include "TextPainting.h"
#include "common/SexprTokens.h"
#include "glyfedx/Module.h"
#include "glyfedx/UndoActions.h"

namespace glyfedx {
namespace {

constexpr int kMouseRubberBand = 3;

// A width of 0 stands for 0.8 x the height; the name is drawn in that width.
common::LogFont NameFont(common::LogFont font) {
  if (font.width == 0) font.width = static_cast<std::int32_t>(0.8 * font.height);
  return font;
}

// The space between a pin's mark or lead and its name.
constexpr int kNameGap = 2;

// Whether the pin's lead runs across (the pin nearer the symbol's left or right edge than its
// top or bottom one, left or right on a tie, as leads mostly run across): its name then goes
// above the lead, else beside a lead running up or down.
bool NameAboveItsLead(const Point& p, const Rect& bounds) {
  const int across = std::min(p.x - bounds.left, bounds.right - p.x);
  const int along = std::min(p.y - bounds.top, bounds.bottom - p.y);
  return across <= along;
}

// The top-left of a w x h name beside the pin's mark, in the coordinates map takes the symbol
// (bounds) to: on the side facing into the symbol, clear of the mark; above a lead across,
// to the right of a lead up or down, inward from the pin's end.
QPoint NameCorner(const Point& p, const QTransform& map, const Rect& bounds, int w, int h) {
  const QPointF at = map.map(QPointF(p.x, p.y));
  const QRect mark = map.mapRect(QRectF(p.x - 3, p.y - 3, 5, 5)).toAlignedRect();
  if (NameAboveItsLead(p, bounds)) {
    const bool onLeft = p.x - bounds.left <= bounds.right - p.x;
    return {onLeft ? mark.right() + 1 + kNameGap : mark.left() - kNameGap - w,
            static_cast<int>(std::floor(at.y())) - kNameGap - h};
  }
  const bool onTop = p.y - bounds.top <= bounds.bottom - p.y;
  return {mark.right() + 1 + kNameGap, onTop ? static_cast<int>(std::ceil(at.y())) + kNameGap
                                              : static_cast<int>(std::floor(at.y())) - kNameGap - h};
}

}  // namespace

CPin::CPin(const CPin& other)
    : TGraphicObject(other),
      m_ptLocation(other.m_ptLocation),
      m_strName(other.m_strName),
      m_nPinRecordID(other.m_nPinRecordID),
      m_ptEaglePos(other.m_ptEaglePos),
      m_strEagleDirection(other.m_strEagleDirection) {
  m_bFilled = other.m_bFilled;
}

std::unique_ptr<TGraphicObject> CPin::Clone() const { return std::unique_ptr<TGraphicObject>(new CPin(*this)); }

std::string CPin::WriteText() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, " (prop location (point %d %d))", m_ptLocation.x, m_ptLocation.y);
  return "  (symbolpin (prop name " + common::QuoteString(m_strName) + ")" + buf + WriteCommonTail() + ")\n";
}

Rect CPin::GetBounds(Rect& work) const {
  work = {m_ptLocation.x, m_ptLocation.y, m_ptLocation.x, m_ptLocation.y};
  return work;
}

int CPin::HitTest(QPainter*, int x, int y, int tolerance) {
  const long long dx = static_cast<long long>(x) - m_ptLocation.x;
  const long long dy = static_cast<long long>(y) - m_ptLocation.y;
  const long long t = tolerance;
  return tolerance >= 0 && dx * dx + dy * dy <= t * t ? 1 : 0;
}

bool CPin::IntersectsRect(QPainter*, int left, int top, int right, int bottom) {
  return m_ptLocation.x >= left && m_ptLocation.x < right && m_ptLocation.y >= top && m_ptLocation.y < bottom;
}

bool CPin::TrackCursor(QPainter*, int x, int y, int& cursor) {
  if (x != m_ptLocation.x || y != m_ptLocation.y) return false;
  cursor = kCursorMove;
  return true;
}

void CPin::MoveBy(int dx, int dy, bool record) {
  m_ptLocation = {m_ptLocation.x + dx, m_ptLocation.y + dy};
  if (record) RecordMove(dx, dy);
}

void CPin::Rotate90(int cx, int cy, bool record) {
  m_ptLocation = Turned(m_ptLocation, cx, cy);
  if (record) RecordQuarterTurn(cx, cy);
}

void CPin::FlipHorizontal(int cx, int cy, bool record) {
  m_ptLocation = MirroredX(m_ptLocation, cx);
  if (record) RecordFlipHorizontal(cx, cy);
}

void CPin::FlipVertical(int cx, int cy, bool record) {
  m_ptLocation = MirroredY(m_ptLocation, cy);
  if (record) RecordFlipVertical(cx, cy);
}

void CPin::Draw(int mouseState, QPainter* dc) {
  if (m_bSelected && mouseState == kMouseIdle) {
    DrawSelected(dc);
    return;
  }
  painting::PenBrushKeeper keep(dc);
  const ColorRef mark = MakeColorRef(1, 0, 0);
  dc->setPen(m_bSelected ? painting::DottedPen(0, mark) : painting::SolidPen(0, mark));
  const Point p = m_ptLocation;
  painting::DrawBox(dc, {p.x - 3, p.y - 3, p.x + 2, p.y + 2});
}

void CPin::DrawSelected(QPainter* dc) {
  const Point p = m_ptLocation;
  painting::DrawBox(dc, {p.x - 3, p.y - 3, p.x + 4, p.y + 4});
}

void CPin::Invalidate(ViewWindow* view, QPainter* dc, bool erase) {
  const Point p = m_ptLocation;
  // The mark, and the name the editor's view shows beside it on whichever side it lies.
  Rect area{p.x - 8, p.y - 8, p.x + 40, p.y + 15};
  const auto& font = Module().defaultFont;
  if (font) {
    Rect name = area;
    GetNameRect(dc, *font, name);
    area = {std::min(area.left, name.left), std::min(area.top, name.top),
            std::max(area.right, name.right), std::max(area.bottom, name.bottom)};
  }
  if (!m_strName.empty()) {
    const QFontMetrics metrics(NameFontOf(dc, font ? &*font : nullptr));
    const int w = metrics.horizontalAdvance(text_painting::ToQString(m_strName)) + 3 + kNameGap;
    const int h = metrics.height() + 3 + kNameGap;
    area = {std::min(area.left, p.x - w), std::min(area.top, p.y - h), std::max(area.right, p.x + w),
            std::max(area.bottom, p.y + h)};
  }
  InvalidateLogical(view, dc, Grown(area, 1), erase);
}

void CPin::EditProperties(ViewWindow* view, QPainter* dc) {
  const auto& edit = Module().editPinName;
  if (!edit) return;
  std::string name = m_strName;
  if (edit(name)) {
    if (m_pDocument) m_pDocument->SetModifiedFlag(true);
    m_strName = name;
  }
  Invalidate(view, dc, false);
}

Rect CPin::GetNameRect(QPainter*, const common::LogFont& font, Rect& box) const {
  if (!m_pOwner) return box;
  box = text_painting::MeasureLines(NameFont(font), m_ptLocation.x - 8, m_ptLocation.y - 8, m_strName,
                                    true);
  return box;
}

void CPin::DrawName(int mouseState, QPainter* dc, const common::LogFont* font) const {
  if (m_bSelected && (mouseState == kMouseRubberBand || mouseState == 5)) return;
  text_painting::PainterKeeper keep(dc);
  dc->setPen(painting::ToQColor(m_crColor));
  const Point p = m_ptLocation;
  Rect box{p.x - 8, p.y - 8, p.x + 40, p.y + 15};
  if (font) {
    const common::LogFont made = NameFont(*font);
    GetNameRect(dc, made, box);
    text_painting::DrawTextInWidth(dc, made, box, m_strName);
  } else {
    text_painting::DrawTextIn(dc, text_painting::FontRecordOf(*dc), box, m_strName);
  }
}

QFont CPin::NameFontOf(const QPainter* dc, const common::LogFont* font) {
  if (font) return common::MakeQFontWithWidth(NameFont(*font));
  return dc ? dc->font() : QFont();
}

Rect CPin::GetNameRectBeside(const QFont& shown, const Rect& bounds) const {
  const QFontMetrics metrics(shown);
  const int w = metrics.horizontalAdvance(text_painting::ToQString(m_strName)), h = metrics.height();
  const QPoint at = NameCorner(m_ptLocation, QTransform(), bounds, w, h);
  return {at.x(), at.y(), at.x() + w, at.y() + h};
}

void CPin::DrawNameBeside(int mouseState, QPainter* dc, const Rect& bounds, const common::LogFont* font) const {
  if (m_bSelected && (mouseState == kMouseRubberBand || mouseState == 5)) return;
  if (m_strName.empty()) return;
  const QFont shown = NameFontOf(dc, font);
  const Rect box = GetNameRectBeside(shown, bounds);
  text_painting::PainterKeeper keep(dc);
  dc->setPen(painting::ToQColor(m_crColor));
  dc->setFont(shown);
  dc->drawText(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text_painting::ToQString(m_strName));
}

void CPin::DrawNameInPreview(QPainter* dc, const QTransform& toFrame, const Rect& bounds, const QRect& frame,
                             const common::LogFont* font) const {
  if (m_strName.empty()) return;
  // The size the view gives the name in symbol units, shrunk with the symbol by the smaller
  // stretch (under the larger one it would be widened or heightened out of shape), and never
  // grown past the view's own size, which a small symbol stretched onto the frame would give.
  common::LogFont made = font ? NameFont(*font) : text_painting::FontRecordOf(*dc);
  const double scale = std::min({std::abs(toFrame.m11()), std::abs(toFrame.m22()), 1.0});
  const int size = std::max(1, static_cast<int>(std::lround(std::abs(made.height) * scale)));
  made.width = static_cast<std::int32_t>(std::lround(made.width * scale));
  made.height = -size;
  const QFont shown = common::MakeQFontWithWidth(made);
  const QFontMetrics metrics(shown);
  const QString text = text_painting::ToQString(m_strName);
  const int w = metrics.horizontalAdvance(text), h = metrics.height();

  const QPoint corner = NameCorner(m_ptLocation, toFrame, bounds, w, h);
  int left = corner.x(), top = corner.y();
  // A name above a lead along the frame's top edge goes below the lead instead.
  if (top < frame.top() && NameAboveItsLead(m_ptLocation, bounds))
    top = static_cast<int>(std::ceil(toFrame.map(QPointF(m_ptLocation.x, m_ptLocation.y)).y())) + kNameGap;
  left = std::max(frame.left(), std::min(left, frame.right() + 1 - w));
  top = std::max(frame.top(), std::min(top, frame.bottom() + 1 - h));

  text_painting::PainterKeeper keep(dc);
  dc->setPen(painting::ToQColor(m_crColor));
  dc->setFont(shown);
  dc->drawText(QRect(left, top, w, h), Qt::AlignLeft | Qt::AlignTop, text);
}

void CPin::DrawUnmappedMark(int mouseState, QPainter* dc) const {
  if (m_bSelected && mouseState == kMouseIdle) return;
  painting::PenBrushKeeper keep(dc);
  dc->setPen(painting::SolidPen(2, MakeColorRef(255, 0, 0)));
  dc->setBrush(Qt::NoBrush);
  const Point p = m_ptLocation;
  dc->drawLine(p.x - 8, p.y - 8, p.x + 8, p.y + 8);
  dc->drawLine(p.x + 8, p.y - 8, p.x - 8, p.y + 8);
}

}  // namespace glyfedx
