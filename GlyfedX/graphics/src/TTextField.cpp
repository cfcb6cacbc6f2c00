/*
 * Draws a text in a box, finds it under the cursor, turns it, edits it and writes it out as nested
 * properties. Draw chooses the path: a selected idle text goes to DrawSelected, a module with
 * libraryTexts to DrawAsWritten, a text with an owner through StyleLook to DrawAtPosition, and the
 * rest are drawn in the main or the painter's font. DrawAtPosition also stores m_rcDrawn, which
 * Covers reads, so letters outside the box can be picked only after a draw has placed them.
 * m_rcBounds is the box the drawing works from, and SetBounds keeps the base's start and end
 * points in step with it. Edits run with record set leave one undo action each.
 */
#include "glyfedx/TTextField.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Painting.h"
#include "TextPainting.h"
#include "common/SexprTokens.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/Module.h"
#include "glyfedx/UndoActions.h"

namespace glyfedx {
namespace {

bool Holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A style font as the text is drawn with it: the record's height and width times 8, then
// times 32/96, each step truncated.
common::LogFont ScaledStyleFont(common::LogFont font) {
  // The products come before the division, which truncates toward zero: a height of -10 gives
  // -2560 / 96 = -26. Dividing 32 by 96 first would give 0.
  font.height = font.height * 8 * 32 / 96;
  font.width = font.width * 8 * 32 / 96;
  return font;
}

// The font made smaller, down to a pixel, until the text as drawn (wrapped between words, or
// broken only at line ends) fits the box; unchanged when it fits already or the box is empty.
common::LogFont FittedInBox(common::LogFont font, const Rect& box, const std::string& text, bool wrapped) {
  // The box must come in normalised: a mirrored one has a negative width or height and counts as
  // empty, so the font would come back unfitted.
  const int boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
  if (boxWidth <= 0 || boxHeight <= 0 || text.empty()) return font;
  const int aligned = Qt::AlignLeft | Qt::AlignTop;
  const int flags = wrapped ? aligned | Qt::TextWordWrap : aligned;
  for (;;) {
    const int size = std::abs(font.height);
    // Ends the loop for a text that cannot fit at any size, and keeps size - 1 below at 1 or more,
    // as the clamp's upper limit must not fall under its lower one.
    if (size <= 1) return font;
    const QRect r = QFontMetrics(common::MakeQFont(font))
                        .boundingRect(QRect(0, 0, boxWidth, boxHeight), flags, text_painting::ToQString(text));
    const int w = r.width(), h = r.height();
    if (w <= boxWidth && h <= boxHeight) return font;
    // Proportional first; the glyphs do not scale exactly, so at least a pixel each turn.
    const double k = std::min(w > 0 ? static_cast<double>(boxWidth) / w : 1.0,
                              h > 0 ? static_cast<double>(boxHeight) / h : 1.0);
    // With size 20, a box 50 wide and a text 100 wide, k is 0.5 and the next size 10. The new size
    // is then measured again, since wrapping may change with it.
    const int smaller = std::clamp(static_cast<int>(size * k), 1, size - 1);
    // Width is scaled by the same ratio, in long long so the product cannot overflow; a width of 0
    // stays 0. The height keeps its sign and only its magnitude shrinks.
    font.width = static_cast<std::int32_t>(static_cast<long long>(font.width) * smaller / size);
    font.height = font.height < 0 ? -smaller : smaller;
  }
}

int NormalisedAngle(int angle) {
  // The remainder keeps the sign of the angle, so -900 stays -900 here and becomes 2700 on the
  // next line; 3600 becomes 0.
  angle %= 3600;
  return angle < 0 ? angle + 3600 : angle;
}

}  // namespace

// m_strFullText is filled from m_strText because the parameter has already been moved from.
// Members are initialised in declaration order, so m_strText has to be declared before
// m_strFullText.
TTextField::TTextField(const Rect& bounds, std::string text)
    : TRectangle(bounds.left, bounds.top, bounds.right, bounds.bottom),
      m_strText(std::move(text)),
      m_rcExtent(bounds),
      m_strFullText(m_strText) {}

TTextField::TTextField(const TTextField& other)
    : TRectangle(other),
      m_bExcludeFromBounds(other.m_bExcludeFromBounds),
      m_strText(other.m_strText),
      m_rcExtent(other.m_rcExtent),
      m_cf(other.m_cf),
      m_bUseCustomFont(other.m_bUseCustomFont),
      m_nReservedWord(other.m_nReservedWord) {}

std::unique_ptr<TGraphicObject> TTextField::Clone() const {
  return std::unique_ptr<TGraphicObject>(new TTextField(*this));
}

// The corners are stored as given, not normalised; callers that need left before right normalise
// the box themselves.
void TTextField::SetBounds(const Rect& bounds) {
  m_rcBounds = bounds;
  m_ptStart = {bounds.left, bounds.top};
  m_ptEnd = {bounds.right, bounds.bottom};
}

std::string WriteLogFont(const common::LogFont& f) {
  char buf[400];
  std::snprintf(buf, sizeof buf,
                "(logfont (prop height %d) (prop width %d) (prop escapement %d) (prop orientation %d) (prop weight "
                "%d) (prop italic %d) (prop underline %d) (prop strikeout %d) (prop charset %d) (prop outPrecision "
                "%d) (prop clipPrecision %d) (prop quality %d) (prop PitchAndFamily %d) (prop facename ",
                f.height, f.width, f.escapement, f.orientation, f.weight, f.italic, f.underline, f.strikeOut,
                f.charSet, f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily);
  // The face name is appended outside the buffer, so its length is not bound by the 400 bytes, and
  // QuoteString makes it one token. The two brackets close the facename property and the logfont.
  return buf + common::QuoteString(f.faceName) + "))";
}

std::string WriteChooseFont(const common::FontChoice& c) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "(choosefont (prop color (colorref %d %d %d)) (prop point %d) (prop style ",
                RedOf(c.color), GreenOf(c.color), BlueOf(c.color), c.pointSize);
  // A choice without a logFont still writes a complete record, made of the default values, so the
  // lf property is there in either case.
  return buf + common::QuoteString(c.style) + ")" + "(prop lf " +
         WriteLogFont(c.logFont ? *c.logFont : common::LogFont{}) + "))";
}

std::string TTextField::WriteText() const {
  // An empty text yields an empty string, so it leaves no entry at all in the written output.
  if (m_strText.empty()) return {};
  char buf[160];
  std::snprintf(buf, sizeof buf, "(prop bounds (rectangle  %4d %4d %4d %4d))   (prop usecustomfont %d)",
                m_rcBounds.left, m_rcBounds.top, m_rcBounds.right, m_rcBounds.bottom, m_bUseCustomFont);
  std::string out = "  (textField (prop text " + common::QuoteString(m_strText) + ") " + buf;
  if (m_bUseCustomFont) out += "(prop font " + WriteChooseFont(m_cf) + ")";
  // The text's direction; without it a turned text would read back upright.
  if (m_nAngle != 0) out += " (prop angle " + std::to_string(m_nAngle) + ")";
  return out + WriteCommonTail() + ")\n";
}

Rect TTextField::GetBounds(Rect& work) const {
  // An excluded text hands back the caller's rectangle untouched, so whatever work held before the
  // call is also the result.
  if (m_bExcludeFromBounds) return work;
  work = m_rcBounds;
  return work;
}

void TTextField::SetChooseFont(const common::FontChoice& record) {
  if (&record != &m_cf) m_cf = record;
}

// Chooses font and colour for a text with an owner. A custom font wins; otherwise the placeholder
// found in the text decides. The normalised angle is written back to m_nAngle, so drawing may
// change the stored value, for example from -900 to 2700.
TTextField::Look TTextField::StyleLook(QPainter* dc) {
  m_nAngle = NormalisedAngle(m_nAngle);
  Look look;
  if (m_bUseCustomFont && m_cf.logFont) {
    // The record is copied before it is enlarged, so m_cf keeps its own size and repeated draws do
    // not grow it. This path returns before ScaledStyleFont, which is for the style fonts alone.
    look.font = *m_cf.logFont;
    look.font.height *= 3;
    look.font.width *= 3;
    look.font.escapement = m_nAngle == 1800 ? 0 : m_nAngle;
    look.color = m_crColor;
    return look;
  }
  const ModuleState& module = Module();
  const DisplaySettings& s = module.settings;
  auto devTitle = [&] {
    look.font = PointFontRecord(s.devTitle.face, s.devTitle.pointSize, DeviceDpi(dc));
    look.color = s.devTitle.color;
  };
  auto refName = [&] {
    look.font = module.refNameFont;
    look.color = s.refName.color;
  };
  // The named placeholders are tested before the plain pair of brackets, which they contain too:
  // tested later, "[refname]" would get the value font. A text holding several names takes the
  // first match in this order.
  if (Holds(m_strText, "[refname]")) {
    refName();
  } else if (Holds(m_strText, "[devname]") || Holds(m_strText, "[devtitle]")) {
    devTitle();
  } else if (Holds(m_strText, "[title]")) {
    // "[title]" takes the device title's look when the owner has a reference name field, and
    // otherwise the reference name's look.
    if (m_pOwner && m_pOwner->FindRefNameField())
      devTitle();
    else
      refName();
  } else if (Holds(m_strText, "[") && Holds(m_strText, "]")) {
    look.font = module.valueFont;
    look.color = s.value.color;
  } else {
    look.font = module.staticFont;
    look.color = s.partStatic.color;
  }
  look.font = ScaledStyleFont(look.font);
  // The sign is turned because escapement counts counter-clockwise: an angle of 900 gives -900,
  // which DrawAtPosition reads as 2700, a quarter turn clockwise.
  look.font.escapement = -(m_nAngle % 3600);
  return look;
}

// Draws at quarter turns only and remembers the area the letters take. The area is cleared first,
// so an angle that is not drawn leaves an empty m_rcDrawn, which Covers can never match.
void TTextField::DrawAtPosition(QPainter* dc, const common::LogFont& font) {
  m_rcDrawn = {};
  int e = font.escapement % 3600;
  if (e < 0) e += 3600;
  Point at;
  switch (e) {
    // The text turns about its own top-left, so the starting corner of the box depends on the
    // angle. A half turn is drawn upright from the same corner as no turn.
    case 0:
    case 1800: at = {m_rcBounds.left, m_rcBounds.top}; e = 0; break;
    case 2700: at = {m_rcBounds.right, m_rcBounds.top}; break;
    case 900: at = {m_rcBounds.left, m_rcBounds.bottom}; break;
    default: return;
  }
  text_painting::DrawTextAt(dc, font, at.x, at.y, e, m_strText);
  // The upright extent turned as the text was: a quarter turn clockwise (2700) runs it down
  // from the top right, counter-clockwise (900) up from the bottom left.
  const Rect upright = text_painting::MeasureLines(font, 0, 0, m_strText);
  const int w = upright.right - upright.left, h = upright.bottom - upright.top;
  // An extent of 40 by 12 in the box (0, 0, 20, 50) gives (8, 0, 20, 40) at 2700, starting from
  // (20, 0), and (0, 10, 12, 50) at 900, starting from (0, 50).
  if (e == 0) m_rcDrawn = {at.x, at.y, at.x + w, at.y + h};
  if (e == 2700) m_rcDrawn = {at.x - h, at.y, at.x, at.y + w};
  if (e == 900) m_rcDrawn = {at.x, at.y - w, at.x + h, at.y};
}

// The right and bottom edges are outside, so an empty rectangle holds no point. The drawn area
// counts as well for a text with an owner, since its letters may run past the box.
bool TTextField::Covers(int x, int y) const {
  auto inside = [x, y](const Rect& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  };
  return inside(m_rcBounds) || (m_pOwner && inside(m_rcDrawn));
}

void TTextField::DrawAsWritten(int mouseState, QPainter* dc, const LibraryTextLook& look) {
  m_rcBounds = Normalized(m_rcBounds);
  m_ptStart = {m_rcBounds.left, m_rcBounds.top};
  m_ptEnd = {m_rcBounds.right, m_rcBounds.bottom};
  text_painting::PainterKeeper keep(dc);
  dc->setBrush(Qt::NoBrush);
  dc->setPen(painting::ToQColor(m_crColor));
  // While state 2 lasts, a selected text shows as its bare box and no font is looked up.
  if (mouseState == 2 && m_bSelected) {
    painting::DrawBox(dc, m_rcBounds);
    return;
  }
  // The lookup may be unset or may give no font for this text; the painter's current font then
  // stands in and is drawn upright.
  const std::optional<common::LogFont> font = look.font ? look.font(*this) : std::nullopt;
  common::LogFont made = font.value_or(text_painting::FontRecordOf(*dc));
  const int escapement = font ? made.escapement : 0;
  // Whole within its box: a font larger than the box (the painter's, whose pixels count as
  // units, or one of its own) would be cut at it.
  if (escapement == 0) made = FittedInBox(made, m_rcBounds, m_strText, mouseState != 5);
  // The wrapping here has to match the flag given to FittedInBox: state 5 is fitted and drawn
  // without wrapping, the other states with it. A font fitted one way and drawn the other could
  // overrun the box. Turned text is not fitted.
  if (escapement != 0 || mouseState == 5)
    text_painting::DrawTextAt(dc, made, m_rcBounds.left, m_rcBounds.top, escapement, m_strText);
  else
    text_painting::DrawTextWrapped(dc, made, m_rcBounds, m_strText);
}

void TTextField::DrawSelectedAsWritten(QPainter* dc, const LibraryTextLook& look) {
  {
    // The keeper lives in its own scope, so the painter is restored before the handles are drawn
    // and they do not start from the text's pen and brush.
    text_painting::PainterKeeper keep(dc);
    dc->setPen(painting::SolidPen(m_nThickness, m_crColor));
    dc->setBrush(Qt::NoBrush);
    const std::optional<common::LogFont> font = look.font ? look.font(*this) : std::nullopt;
    common::LogFont made = font.value_or(text_painting::FontRecordOf(*dc));
    const int escapement = font ? made.escapement : 0;
    // DrawTextIn normalises the box itself, but FittedInBox does not, so it is given the
    // normalised one.
    if (escapement == 0)
      text_painting::DrawTextIn(dc, FittedInBox(made, Normalized(m_rcBounds), m_strText, false), m_rcBounds,
                                m_strText);
    else
      text_painting::DrawTextAt(dc, made, m_rcBounds.right, m_rcBounds.top, escapement, m_strText);
  }
  for (const Point& corner : {Point{m_rcBounds.left, m_rcBounds.top}, Point{m_rcBounds.right, m_rcBounds.top},
                              Point{m_rcBounds.left, m_rcBounds.bottom}, Point{m_rcBounds.right, m_rcBounds.bottom}})
    painting::DrawHandle(dc, corner.x, corner.y);
}

void TTextField::Draw(int mouseState, QPainter* dc) {
  // This comes before the library test, so DrawSelected has to make that test again for itself.
  if (m_bSelected && mouseState == kMouseIdle) {
    DrawSelected(dc);
    return;
  }
  if (const auto& library = Module().libraryTexts) {
    DrawAsWritten(mouseState, dc, *library);
    return;
  }
  text_painting::PainterKeeper keep(dc);
  if (m_pOwner) {
    if (m_bSelected && mouseState == 2) {
      painting::DrawBox(dc, m_rcBounds);
      return;
    }
    // StyleLook has to run first: it supplies the escapement from which DrawAtPosition picks the
    // starting corner.
    const Look look = StyleLook(dc);
    dc->setPen(painting::ToQColor(look.color));
    DrawAtPosition(dc, look.font);
    return;
  }
  dc->setPen(painting::ToQColor(m_crColor));
  const common::LogFont font = Module().mainFont.value_or(text_painting::FontRecordOf(*dc));
  if (mouseState == kMouseIdle) text_painting::DrawTextIn(dc, font, m_rcBounds, m_strText);
  text_painting::DrawTextAt(dc, font, font.escapement ? m_rcBounds.right : m_rcBounds.left, m_rcBounds.top,
                            font.escapement, m_strText);
}

void TTextField::DrawSelected(QPainter* dc) {
  if (const auto& library = Module().libraryTexts) {
    DrawSelectedAsWritten(dc, *library);
    return;
  }
  // A text whose box has no width or no height gets one here, measured in the painter's current
  // font, so a draw can change the geometry. An empty text is left as it is.
  if ((m_rcBounds.bottom == m_rcBounds.top || m_rcBounds.right == m_rcBounds.left) && !m_strText.empty()) {
    // 1920 and 1000 are the right and bottom edges, not sizes: with left at 100 the lines break
    // after 1820 units.
    m_rcExtent = text_painting::MeasureWrapped(*dc, {m_rcBounds.left, m_rcBounds.top, 1920, 1000}, m_strText);
    SetBounds(m_rcExtent);
  }
  text_painting::PainterKeeper keep(dc);
  dc->setPen(painting::SolidPen(m_nThickness, m_crColor));
  dc->setBrush(Qt::NoBrush);
  common::LogFont font = Module().mainFont.value_or(text_painting::FontRecordOf(*dc));
  if (m_pOwner) {
    font.escapement = -m_nAngle;
    {
      text_painting::PainterKeeper text(dc);
      dc->setPen(painting::ToQColor(m_crColor));
      // The editor's font shows a selected text; the style's letters keep their area.
      const Rect styleArea = m_rcDrawn;
      DrawAtPosition(dc, font);
      m_rcDrawn = styleArea;
    }
    for (const Point& corner : {Point{m_rcBounds.left, m_rcBounds.top}, Point{m_rcBounds.right, m_rcBounds.top},
                                Point{m_rcBounds.left, m_rcBounds.bottom}, Point{m_rcBounds.right, m_rcBounds.bottom}})
      painting::DrawHandle(dc, corner.x, corner.y);
    return;
  }
  dc->setPen(painting::ToQColor(m_crColor));
  text_painting::DrawTextAt(dc, font, font.escapement ? m_rcBounds.right : m_rcBounds.left, m_rcBounds.top,
                            font.escapement, m_strText);
}

// Handles count from 1: top left, top right, bottom left, bottom right. Where a small box makes
// them overlap the lower number wins, and 0 means none or not selected.
int TTextField::HandleAt(QPainter*, int x, int y) {
  if (!m_bSelected) return 0;
  const Point corners[] = {{m_rcBounds.left, m_rcBounds.top},
                           {m_rcBounds.right, m_rcBounds.top},
                           {m_rcBounds.left, m_rcBounds.bottom},
                           {m_rcBounds.right, m_rcBounds.bottom}};
  for (int i = 0; i < 4; ++i)
    if (painting::InHandle(x, y, corners[i].x, corners[i].y, kBoxHandleHalf)) return i + 1;
  return 0;
}

int TTextField::HitTest(QPainter* dc, int x, int y, int) {
  if (const int handle = HandleAt(dc, x, y)) return handle;
  // A hit on the body answers 1, the same number as the top-left handle. Code that must tell them
  // apart asks HandleAt, as TrackCursor does.
  return Covers(x, y) ? 1 : 0;
}

bool TTextField::TrackCursor(QPainter* dc, int x, int y, int& cursor) {
  if (const int handle = HandleAt(dc, x, y)) {
    // Handles 1 and 4 are the ends of the diagonal from top left to bottom right; 2 and 3 lie on
    // the other one.
    cursor = handle == 1 || handle == 4 ? kCursorSizeNWSE : kCursorSizeNESW;
    return true;
  }
  const Rect r = Grown(m_rcBounds, 1);
  // The box grown by one unit counts with its edges included, and beyond it the drawn letters
  // still count. On false, cursor keeps the caller's value.
  if ((x < r.left || x > r.right || y < r.top || y > r.bottom) && !Covers(x, y)) return false;
  cursor = kCursorMove;
  return true;
}

bool TTextField::IntersectsRect(QPainter*, int left, int top, int right, int bottom) {
  return painting::RectsMeet(m_rcBounds, {left, top, right, bottom});
}

void TTextField::MoveHandle(int dx, int dy, int handle, bool record) {
  // Brings the start and end points in line with the box before the base class moves a handle. The
  // base is told not to record, so the one action comes from here.
  SetBounds(m_rcBounds);
  TRectangle::MoveHandle(dx, dy, handle, false);
  if (record) RecordMoveHandle(handle, dx, dy);
}

void TTextField::FlipHorizontal(int cx, int cy, bool record) {
  // With library texts in use the flip is refused: the hook is called if set, the text stays as it
  // was and nothing is recorded.
  if (const auto& library = Module().libraryTexts) {
    if (library->refuseTurn) library->refuseTurn();
    return;
  }
  TRectangle::FlipHorizontal(cx, cy, record);
}

void TTextField::Rotate90(int cx, int cy, bool record) {
  if (const auto& library = Module().libraryTexts) {
    if (library->refuseTurn) library->refuseTurn();
    return;
  }
  if (m_bRotatable) {
    SetBounds(m_rcBounds);
    TRectangle::Rotate90(cx, cy, false);
    // Two opposite corners are enough to turn the extent; BoxOf makes a rectangle of them again,
    // as a turn changes which corner is which.
    const Point a = Turned({m_rcExtent.left, m_rcExtent.top}, cx, cy);
    const Point b = Turned({m_rcExtent.right, m_rcExtent.bottom}, cx, cy);
    m_rcExtent = BoxOf(a, b);
  } else {
    // A text of fixed orientation keeps its shape and angle and only its centre goes round. A box
    // (0, 10, 40, 20) turned about the origin has its centre go from (20, 15) to (-15, 20), so it
    // moves by (-35, 5).
    const Point centre{m_rcBounds.left + (m_rcBounds.right - m_rcBounds.left) / 2,
                       m_rcBounds.top + (m_rcBounds.bottom - m_rcBounds.top) / 2};
    const Point turned = Turned(centre, cx, cy);
    TRectangle::MoveBy(turned.x - centre.x, turned.y - centre.y, false);
  }
  m_rcBounds = Normalized(m_rcBounds);
  if (record) RecordQuarterTurn(cx, cy);
}

void TTextField::Invalidate(ViewWindow* view, QPainter* dc, bool erase) {
  InvalidateLogical(view, dc, Grown(m_rcBounds, 3), erase);
}

// The hook edits a copy, so a cancelled edit leaves the text alone. Without a hook nothing
// happens, not even a repaint.
void TTextField::EditProperties(ViewWindow* view, QPainter* dc) {
  const auto& edit = Module().editTextField;
  if (!edit) return;
  std::string text = m_strText;
  if (edit(text)) {
    // Recorded before m_strText is assigned, since the action needs the old text as well as the
    // new. It names the object by its draw index.
    Record(std::make_unique<CTextAction>(m_pDocument, m_nDrawIndex, m_strText, text));
    m_strText = text;
    if (m_pDocument) m_pDocument->SetModifiedFlag(true);
  }
  Invalidate(view, dc, false);
}

}  // namespace glyfedx
