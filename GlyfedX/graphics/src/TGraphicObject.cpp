/*
 * Holds what the drawable objects share: two defining points, style, condition and operation
 * settings, the common part of their text, undo recording and repaint requests. A derived shape
 * changes its own geometry and then calls one of the Record helpers, which build an action and
 * pass it to the document's current command. Actions name their object by draw index rather than
 * by pointer. The text writer returns only a run of properties, which the derived shape wraps in
 * its own parentheses.
 */
#include "glyfedx/TGraphicObject.h"

#include <QPainter>
#include <QRect>
#include <QTransform>
#include <cstdio>

#include "common/SexprTokens.h"
#include "glyfedx/UndoActions.h"

namespace glyfedx {
namespace {

constexpr CodeText kConditionTexts[] = {
    {kNoCondition, "No Condition"},  {kIsEqualTo, "Is Equal To..."}, {kIsGreaterThan, "Is Greater Than..."},
    {kIsLessThan, "Is Less Than..."}, {kIsHigh, "Is High"},          {kIsLow, "Is Low"},
};

// Two codes share the label "Toggle", so a label alone does not identify its code.
constexpr CodeText kOperationTexts[] = {
    {kNoOperation, "No Operation"}, {kOpToggle, "Toggle"},           {kOpIncrement, "Increment"},
    {kOpDecrement, "Decrement"},    {kOpSetHigh, "Set High"},        {kOpSetLow, "Set Low"},
    {kOpSetUnknown, "Set Unknown"}, {kOpSetValueTo, "Set Value To..."}, {kOpStateToggle, "Toggle"},
    {kOpStateSetTrue, "Set True"},  {kOpStateSetFalse, "Set False"},
};

// Codes 1..99 and every negative one are written; 0 and 100 or more stay in memory only.
bool Written(std::int32_t code) { return code != 0 && code < 100; }

// With components up to 255 the longest result is 22 characters, well inside the buffer.
std::string Colorref(ColorRef c) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "(colorref %d %d %d)", RedOf(c), GreenOf(c), BlueOf(c));
  return buf;
}

}  // namespace

// The spans view static tables, so they stay valid for the whole run.
std::span<const CodeText> ConditionTexts() { return kConditionTexts; }
std::span<const CodeText> OperationTexts() { return kOperationTexts; }

TGraphicObject::TGraphicObject(int left, int top, int right, int bottom)
    : m_ptStart{left, top}, m_ptEnd{right, bottom} {}

// A field added to the class must be added to this list too, or clones lose it. The copy refers to
// the same document and owner and keeps the same draw index. m_bFilled is not in the list; the
// derived copy constructors that need it set it themselves.
TGraphicObject::TGraphicObject(const TGraphicObject& other)
    : m_bSelected(other.m_bSelected),
      m_ptStart(other.m_ptStart),
      m_ptEnd(other.m_ptEnd),
      m_nGroupIndex(other.m_nGroupIndex),
      m_nDrawIndex(other.m_nDrawIndex),
      m_pDocument(other.m_pDocument),
      m_crColor(other.m_crColor),
      m_nThickness(other.m_nThickness),
      m_pOwner(other.m_pOwner),
      m_nAngle(other.m_nAngle),
      m_bRotatable(other.m_bRotatable),
      m_strOpPin(other.m_strOpPin),
      m_strCondParam(other.m_strCondParam),
      m_strOpState(other.m_strOpState),
      m_strCondPin(other.m_strCondPin),
      m_nOpType(other.m_nOpType),
      m_nCondition(other.m_nCondition),
      m_nOpValue(other.m_nOpValue),
      m_nCondValue(other.m_nCondValue),
      m_crTrueFill(other.m_crTrueFill),
      m_crFalseFill(other.m_crFalseFill),
      m_crTrueBorder(other.m_crTrueBorder),
      m_crFalseBorder(other.m_crFalseBorder),
      m_bVisibleTrue(other.m_bVisibleTrue),
      m_bVisibleFalse(other.m_bVisibleFalse),
      m_crFill(other.m_crFill),
      m_nListIndex(other.m_nListIndex) {}

// Derived shapes override this; a class that did not would be cut down to its base part when
// cloned.
std::unique_ptr<TGraphicObject> TGraphicObject::Clone() const {
  return std::unique_ptr<TGraphicObject>(new TGraphicObject(*this));
}

void TGraphicObject::SetDrawIndex(int index, bool record) {
  // The action needs the old index, so it is built before the field changes.
  if (record && m_pDocument)
    Record(std::make_unique<CDrawIndexAction>(m_pDocument, m_nDrawIndex, index));
  // Only 16 bits are kept, so the index has to lie between -32768 and 32767.
  m_nDrawIndex = static_cast<std::int16_t>(index);
}

// The two points may be stored in either order, as for a line drawn from right to left, so the
// corner is taken from their box.
Point TGraphicObject::GetTopLeft() const {
  const Rect r = BoxOf(m_ptStart, m_ptEnd);
  return {r.left, r.top};
}

Point TGraphicObject::GetBottomRight() const {
  const Rect r = BoxOf(m_ptStart, m_ptEnd);
  return {r.right, r.bottom};
}

Rect TGraphicObject::GetRepaintRect(Rect& work) const {
  // A thickness of 3 gives a margin of 8 * 3 + 2 = 26, leaving room for the pen and the selection
  // handles around the bounds.
  return Grown(GetBounds(work), 8 * m_nThickness + 2);
}

void TGraphicObject::MoveBy(int dx, int dy, bool record) {
  m_ptStart = {m_ptStart.x + dx, m_ptStart.y + dy};
  m_ptEnd = {m_ptEnd.x + dx, m_ptEnd.y + dy};
  if (record) RecordMove(dx, dy);
}

void TGraphicObject::MoveHandle(int dx, int dy, int handle, bool record) {
  // Handle 1 moves the start point and every other number moves the end point, which fits the 1
  // and 4 returned by TLine::HandleAt.
  Point& p = handle == 1 ? m_ptStart : m_ptEnd;
  p = {p.x + dx, p.y + dy};
  if (record) RecordMoveHandle(handle, dx, dy);
}

// Angles count tenths of a degree, so a quarter turn adds 900. Points stay where they are and
// nothing is recorded, whatever the arguments.
void TGraphicObject::Rotate90(int, int, bool) { m_nAngle += 900; }

std::string TGraphicObject::WriteCommonTail() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "(prop thickness %d)   (prop IsFilled %d) (prop IsRotateable %d) ",
                m_nThickness, m_bFilled, m_bRotatable);
  std::string out = buf;
  std::snprintf(buf, sizeof buf, "(prop drawOrder %d)", m_nDrawIndex);
  out += buf;
  out += "(prop color " + Colorref(m_crColor) + " )";
  if (m_bFilled) out += " (prop isFilled true) (prop fillcolor " + Colorref(m_crFill) + ")";
  // A parameter text is enough to get the block written: code 0 with an empty parameter is
  // skipped, while code 0 with a parameter is kept.
  if (Written(m_nCondition) || !m_strCondParam.empty()) {
    std::snprintf(buf, sizeof buf,
                  "  (prop condition %d) (prop condvalue %d) (prop IsVisibleFalse %d) (prop IsVisibleTrue %d)",
                  m_nCondition, m_nCondValue, m_bVisibleFalse, m_bVisibleTrue);
    out += buf;
    out += " (prop truebordercolor " + Colorref(m_crTrueBorder) + ")";
    out += " (prop falsebordercolor " + Colorref(m_crFalseBorder) + ")";
    out += " (prop truefillcolor " + Colorref(m_crTrueFill) + ")";
    out += " (prop falsefillcolor " + Colorref(m_crFalseFill) + ")";
    // Pin and parameter texts have no fixed length, so they are appended to the string and never
    // formatted into buf.
    out += " (prop condPin " + common::QuoteString(m_strCondPin) + ")";
    out += " (prop condParam " + common::QuoteString(m_strCondParam) + ")";
  }
  // Here the code alone decides; a pin or state text without a written operation code is left out.
  if (Written(m_nOpType)) {
    std::snprintf(buf, sizeof buf, "  (prop optype %d) (prop opValue %d)", m_nOpType, m_nOpValue);
    out += buf;
    out += " (prop opPin " + common::QuoteString(m_strOpPin) + ")";
    out += "(prop opState " + common::QuoteString(m_strOpState) + ")";
  }
  return out;
}

// Without a document or a current command the action is simply destroyed: the change to the object
// stands but cannot be undone through it.
void TGraphicObject::Record(std::unique_ptr<CUndoAction> action) const {
  if (!m_pDocument) return;
  if (CUndoCommand* command = m_pDocument->CurrentCommand()) command->Add(std::move(action));
}

void TGraphicObject::RecordMove(int dx, int dy) const {
  if (m_pDocument) Record(std::make_unique<CMoveAction>(m_pDocument, m_nDrawIndex, dx, dy));
}

void TGraphicObject::RecordMoveHandle(int handle, int dx, int dy) const {
  if (m_pDocument)
    Record(std::make_unique<CMoveHandleAction>(m_pDocument, m_nDrawIndex, handle, dx, dy));
}

// The rotatable flag travels with the action because TLine turns differently depending on it.
void TGraphicObject::RecordQuarterTurn(int cx, int cy) const {
  if (m_pDocument)
    Record(std::make_unique<CQuarterTurnAction>(m_pDocument, m_nDrawIndex, cx, cy, m_bRotatable));
}

void TGraphicObject::RecordFlipHorizontal(int cx, int cy) const {
  if (m_pDocument)
    Record(std::make_unique<CFlipHorizontalAction>(m_pDocument, m_nDrawIndex, cx, cy));
}

void TGraphicObject::RecordFlipVertical(int cx, int cy) const {
  if (m_pDocument) Record(std::make_unique<CFlipVerticalAction>(m_pDocument, m_nDrawIndex, cx, cy));
}

void TGraphicObject::InvalidateLogical(ViewWindow* view, QPainter* dc, const Rect& r, bool erase) {
  if (!view) return;
  // A QRect built from two points includes both, so 10 to 20 covers 11 units.
  const QRect logical(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
  // Without a painter there is no transform to apply, and the logical rectangle is used as device
  // coordinates.
  view->InvalidateDeviceRect(dc ? dc->transform().mapRect(logical) : logical, erase);
}

}  // namespace glyfedx
