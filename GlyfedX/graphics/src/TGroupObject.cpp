/*
 * Makes several objects behave as one by passing style changes, drawing, hit tests and
 * transformations on to its members. The group owns its members, and its own code skips null
 * slots. Transformations reach the members with recording off, and the group then records a single
 * action under its own draw index. Dissolving a group gives the document clones, so the group
 * keeps its originals.
 */
#include "glyfedx/TGroupObject.h"

#include <QPainter>

#include "Painting.h"
#include "glyfedx/CPin.h"
#include "glyfedx/UndoActions.h"

namespace glyfedx {

TGroupObject::TGroupObject(std::vector<std::unique_ptr<TGraphicObject>> members)
    : m_children(std::move(members)) {}

TGroupObject::TGroupObject(const TGroupObject& other) : TGraphicObject(other) {
  m_bFilled = other.m_bFilled;
  m_crFill = other.m_crFill;
  m_nRecordID = other.m_nRecordID;
  m_children.reserve(other.m_children.size());
  // Members are cloned deeply, and a null slot is kept as null so that positions match the source.
  for (const auto& child : other.m_children) m_children.push_back(child ? child->Clone() : nullptr);
}

std::unique_ptr<TGraphicObject> TGroupObject::Clone() const {
  return std::unique_ptr<TGraphicObject>(new TGroupObject(*this));
}

// Members are written inside the group's parentheses, after its own properties, so nested groups
// produce nested text.
std::string TGroupObject::WriteText() const {
  std::string out = "  (group " + WriteCommonTail();
  ForEach([&](const TGraphicObject& child) { out += child.WriteText(); });
  return out + ")\n";
}

void TGroupObject::SetThickness(std::int16_t thickness) {
  ForEach([&](TGraphicObject& child) { child.SetThickness(thickness); });
}

void TGroupObject::SetColor(ColorRef color) {
  ForEach([&](TGraphicObject& child) { child.SetColor(color); });
}

void TGroupObject::SetFill(ColorRef fill, int filled) {
  ForEach([&](TGraphicObject& child) { child.SetFill(fill, filled); });
}

Rect TGroupObject::GetBounds(Rect& work) const {
  // The seed is inverted so that members lying within 0 to 10000 replace it: 10,10,50,40 and
  // 30,20,80,35 give 10,10,80,40. An empty group returns the seed itself.
  Rect r{10000, 10000, 0, 0};
  ForEach([&](const TGraphicObject& child) {
    Rect b = r;
    child.GetBounds(b);
    r = {std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right), std::max(r.bottom, b.bottom)};
  });
  work = r;
  return work;
}

// Looks at direct members only and does not descend into nested groups, unlike CollectPins.
bool TGroupObject::ContainsKind(int kind) const {
  if (kind == kKindGroup) return true;
  for (const auto& child : m_children)
    if (child && child->GetKind() == kind) return true;
  return false;
}

// Any member's hit counts as 1; a handle number returned by a member is not passed on.
int TGroupObject::HitTest(QPainter* dc, int x, int y, int tolerance) {
  for (const auto& child : m_children)
    if (child && child->HitTest(dc, x, y, tolerance)) return 1;
  return 0;
}

bool TGroupObject::IntersectsRect(QPainter* dc, int left, int top, int right, int bottom) {
  for (const auto& child : m_children)
    if (child && child->IntersectsRect(dc, left, top, right, bottom)) return true;
  return false;
}

void TGroupObject::Draw(int mouseState, QPainter* dc) {
  if (m_bSelected && mouseState == kMouseIdle) {
    DrawSelected(dc);
    return;
  }
  ForEach([&](TGraphicObject& child) { child.Draw(mouseState, dc); });
}

void TGroupObject::DrawSelected(QPainter* dc) {
  {
    // The inner block ends the keeper's scope before the members start drawing.
    painting::PenBrushKeeper keep(dc);
    dc->setPen(painting::SolidPen(0, m_crColor));
    Rect work;
    const Rect b = GetBounds(work);
    for (const Point& corner : {Point{b.left, b.top}, Point{b.right, b.top}, Point{b.left, b.bottom},
                                Point{b.right, b.bottom}})
      painting::DrawHandle(dc, corner.x, corner.y);
  }
  // Mouse state 4: the members draw in their plain style.
  ForEach([&](TGraphicObject& child) { child.Draw(4, dc); });
}

void TGroupObject::MoveBy(int dx, int dy, bool record) {
  // If the members recorded their moves as well, undoing the group's action would come on top of
  // theirs.
  ForEach([&](TGraphicObject& child) { child.MoveBy(dx, dy, false); });
  if (record) RecordMove(dx, dy);
}

void TGroupObject::FlipHorizontal(int cx, int cy, bool record) {
  ForEach([&](TGraphicObject& child) { child.FlipHorizontal(cx, cy, false); });
  if (record) RecordFlipHorizontal(cx, cy);
}

void TGroupObject::FlipVertical(int cx, int cy, bool record) {
  ForEach([&](TGraphicObject& child) { child.FlipVertical(cx, cy, false); });
  if (record) RecordFlipVertical(cx, cy);
}

void TGroupObject::Rotate90(int cx, int cy, bool record) {
  // All members turn about the same centre, which keeps their arrangement intact.
  ForEach([&](TGraphicObject& child) { child.Rotate90(cx, cy, false); });
  if (record) RecordQuarterTurn(cx, cy);
}

void TGroupObject::Invalidate(ViewWindow* view, QPainter* dc, bool erase) {
  Rect work;
  InvalidateLogical(view, dc, GetRepaintRect(work), erase);
}

// Appends to the caller's list without clearing it. The pointers are borrowed and last only as
// long as the group keeps those members.
void TGroupObject::CollectPins(std::vector<CPin*>& pins) const {
  for (const auto& child : m_children) {
    if (!child) continue;
    if (child->GetKind() == kKindPin)
      pins.push_back(static_cast<CPin*>(child.get()));
    else if (child->GetKind() == kKindGroup)
      static_cast<const TGroupObject&>(*child).CollectPins(pins);
  }
}

void TGroupObject::ReleaseChildren(RecordingTarget& document) {
  for (const auto& child : m_children) {
    if (!child) continue;
    // Order matters here: the group index is reset before cloning so the clone carries -1, and the
    // selection is cleared afterwards so the clone keeps the selected state.
    child->m_nGroupIndex = -1;
    document.AddObject(child->Clone(), true);
    child->SetSelected(false);
  }
}

}  // namespace glyfedx
