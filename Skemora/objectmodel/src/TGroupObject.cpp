/*
 * Combines shapes into one that owns them and passes edits, hit tests and drawing on to its
 * members, so a nested group is reached through the same calls. Member pointers may be null, and
 * the loops that use them skip those. Bounds and corners are worked out from the members on
 * request rather than stored. Copying clones the members, reading replaces them and destruction
 * deletes them.
 */
#include "skemora/TGroupObject.h"

#include <algorithm>
#include <unordered_set>

#include "GraphicPainting.h"
#include "skemora/GraphicSettings.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TGroupObject, "TGraphicObject")

TGroupObject::TGroupObject(const TGroupObject& other) : TGraphicObject(other) {
  members_.reserve(other.members_.size());
  // Null entries are copied as null, so members keep the same positions as in the original.
  for (const TGraphicObject* m : other.members_)
    members_.push_back(m ? static_cast<TGraphicObject*>(m->Clone()) : nullptr);
  mark_ = other.mark_;
}

TGroupObject::~TGroupObject() { DeleteMembers(); }

void TGroupObject::DeleteMembers() {
  // Members are deleted outright, without regard to reference counts, so nothing else may hold on
  // to one after this.
  for (TGraphicObject* m : members_) delete m;
  members_.clear();
  drawingOrder_.clear();
}

CElementInList* TGroupObject::Clone() const { return new TGroupObject(*this); }

void TGroupObject::Serialize(platform::Archive& ar) {
  TGraphicObject::Serialize(ar);
  if (ar.IsStoring()) {
    std::vector<const platform::ArchiveObject*> objects(members_.begin(), members_.end());
    ar.WriteObjectArray(objects);
    return;
  }
  // Old members go first, so reading into a group already in use neither leaks them nor appends to
  // them.
  DeleteMembers();
  ar.ReadObjectArray(&TGraphicObject::StaticClass(),
                     [&](platform::ArchiveObject* object, bool isNew) {
                       // A member is owned by one group: a back-reference is refused.
                       if (object && !isNew) {
                         ar.ReturnReference(object);
                         throw platform::ArchiveError(platform::ArchiveError::Cause::BadIndex,
                                                      "group member stored twice", ar.Position());
                       }
                       ar.Claim(object);
                       // Each member is stored as soon as it is read, so if a later one fails, the
                       // group's destructor still frees those before it. The cast relies on the
                       // class passed to ReadObjectArray above.
                       members_.push_back(static_cast<TGraphicObject*>(object));
                     });
}

// The group takes ownership, so the member must come from new and belong to no other group;
// nothing here checks that.
void TGroupObject::AddMember(TGraphicObject* member) { members_.push_back(member); }

// Appends to pins in depth-first member order: pin A, a group holding pin B, then pin C gives A,
// B, C.
void TGroupObject::CollectPins(std::vector<TGraphicObject*>& pins) const {
  // Inner groups are walked with a stack of positions, so deep nesting costs no call depth.
  struct Level {
    const TGroupObject* group;
    std::size_t next;
  };
  std::vector<Level> stack{{this, 0}};
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next >= level.group->members_.size()) {
      stack.pop_back();
      continue;
    }
    // The position moves on before the push below, which may reallocate the stack and leave level
    // dangling; level must not be used after it.
    TGraphicObject* m = level.group->members_[level.next++];
    if (!m) continue;
    if (m->GetShapeType() == kShapePin) pins.push_back(m);
    if (m->IsGroup()) stack.push_back({static_cast<const TGroupObject*>(m), 0});
  }
}

bool TGroupObject::IsEqual(const TGraphicObject& other) const {
  if (!other.IsGroup()) return false;
  const auto& theirs = static_cast<const TGroupObject&>(other).members_;
  if (theirs.size() != members_.size()) return false;
  // Members are compared by position, so the same shapes in another order count as different. A
  // member whose class keeps the base IsEqual, which returns false, makes the groups unequal.
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (!members_[i]) continue;
    if (!theirs[i] || !members_[i]->IsEqual(*theirs[i])) return false;
  }
  return true;
}

std::string TGroupObject::WriteText() {
  std::string out = "  (group " + WriteCommonProps();
  for (TGraphicObject* m : members_)
    if (m) out += m->WriteText();
  out += ")\n";
  return out;
}

void TGroupObject::Scale(double factor) {
  for (TGraphicObject* m : members_)
    if (m) m->Scale(factor);
}

CRect TGroupObject::GetBounds() const {
  // The box starts inside out so that the first member can replace its edges: members (10, 20, 30,
  // 40) and (5, 25, 50, 35) give (5, 20, 50, 40). An empty group returns this starting box, with
  // left greater than right.
  CRect r{10000, 10000, 0, 0};
  for (const TGraphicObject* m : members_) {
    if (!m) continue;
    const CRect b = m->GetBounds();
    r.left = std::min(r.left, b.left);
    r.top = std::min(r.top, b.top);
    r.right = std::max(r.right, b.right);
    r.bottom = std::max(r.bottom, b.bottom);
  }
  return r;
}

CPoint TGroupObject::GetTopLeft() const {
  const CRect b = GetBounds();
  return CPoint{b.left, b.top};
}

CPoint TGroupObject::GetBottomRight() const {
  const CRect b = GetBounds();
  return CPoint{b.right, b.bottom};
}

// Just the members change and the group's own thickness_ stays; SetColor and SetFill work the same
// way.
void TGroupObject::SetThickness(std::int16_t thickness) {
  for (TGraphicObject* m : members_)
    if (m) m->SetThickness(thickness);
}

bool TGroupObject::IsOfShapeType(int code) const {
  if (code == kShapeGroup) return true;
  // Direct members are asked for their own type, so a shape inside an inner group is not found
  // here.
  for (const TGraphicObject* m : members_)
    if (m && m->GetShapeType() == code) return true;
  return false;
}

void TGroupObject::SetColor(ColorRef color) {
  for (TGraphicObject* m : members_)
    if (m) m->SetColor(color);
}

void TGroupObject::SetFill(ColorRef color, bool filled) {
  for (TGraphicObject* m : members_)
    if (m) m->SetFill(color, filled);
}

bool TGroupObject::HitTest(int mode, int x, int y, int tolerance) {
  for (TGraphicObject* m : members_)
    if (m && m->HitTest(mode, x, y, tolerance)) return true;
  return false;
}

bool TGroupObject::IntersectsRect(const CRect& r) {
  for (TGraphicObject* m : members_)
    if (m && m->IntersectsRect(r)) return true;
  return false;
}

// The group's own points stay put; its corners follow because they are computed from the members.
void TGroupObject::Offset(int dx, int dy) {
  for (TGraphicObject* m : members_)
    if (m) m->Offset(dx, dy);
}

void TGroupObject::FlipVertical(int cx, int cy) {
  for (TGraphicObject* m : members_)
    if (m) m->FlipVertical(cx, cy);
}

void TGroupObject::FlipHorizontal(int cx, int cy) {
  for (TGraphicObject* m : members_)
    if (m) m->FlipHorizontal(cx, cy);
}

// The members share one centre, so they keep their arrangement and the group turns as a whole.
void TGroupObject::Rotate90(int cx, int cy) {
  for (TGraphicObject* m : members_)
    if (m) m->Rotate90(cx, cy);
}

void TGroupObject::Draw(int mode, QPainter* dc) {
  if (!dc) return;
  // In mode 0 a marked group shows its handles; in other modes the mark makes no difference here.
  if (mark_ && mode == 0) {
    DrawSelected(dc);
    return;
  }
  for (TGraphicObject* m : members_)
    if (m) m->Draw(mode, dc);
}

void TGroupObject::DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) {
  if (!dc) return;
  if (mark_ && mode == 0) {
    DrawSelected(dc);
    return;
  }
  for (TGraphicObject* m : members_)
    if (m) m->DrawScaled(mode, penMode, dc, zoom, ox, oy);
}

void TGroupObject::DrawSelected(QPainter* dc) {
  if (!dc) return;
  {
    // The inner scope puts the pen and brush back before the members are drawn.
    painting::PenBrushRestorer restore(dc);
    dc->setPen(painting::MakePen(painting::PenStyle::Solid, 1, color_));
    const CRect b = GetBounds();
    DrawHandleSquare(dc, b.left, b.top);
    DrawHandleSquare(dc, b.right, b.top);
    DrawHandleSquare(dc, b.left, b.bottom);
    DrawHandleSquare(dc, b.right, b.bottom);
  }
  // Mode 4 instead of 0 keeps marked inner groups from drawing handles of their own.
  for (TGraphicObject* m : members_)
    if (m) m->Draw(4, dc);
}

void TGroupObject::Invalidate(GraphicWindow* window, QPainter* dc, bool erase) {
  if (window) window->InvalidateRect(ToDevice(dc, GetPenBounds()), erase);
}

}  // namespace skemora
