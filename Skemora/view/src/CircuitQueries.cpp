/*
 * Answers look-ups over a circuit document by walking its element lists. Most searches hand a
 * lambda to FromFirst or FromLast, which skip holes and elements of other types, pass on each
 * match with its slot index, and stop once the lambda returns true; the lambda leaves its result
 * in captured variables. The direction therefore decides which of several matches wins. Vertex and
 * segment searches by distance share Reach, which turns the document's gravity distance into
 * document units. FindSegmentBetween is more than a look-up, as it may also mark segments and add
 * them to the selection.
 */
#include "skemora/CircuitQueries.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CNode.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/DocumentContext.h"
#include "skemora/TTextField.h"
#include "skemora/CPartTemplate.h"

namespace skemora {

namespace {

// With a gravity of 8 and a zoom of 2 the reach is 4, so a vertex at distance 3 is hit and one at
// 4 is not. A zoom of 0 gives a reach of 0, which leaves just the direct hits.
double Reach(const CCktDoc& doc) {
  return doc.zoomFactor != 0 ? doc.gravityPixels / doc.zoomFactor : 0.0;
}

// The index passed on is the slot in the whole list, not a count of matches, so callers can use it
// to address the list. The visitor works on a reference to the live slots and must not add or
// remove any.
template <class T, class Visit>
void FromLast(const CMyObArray& list, Visit visit) {
  const auto& slots = list.Slots();
  // The signed counter lets an empty list start at -1 and skip the loop.
  for (int i = static_cast<int>(slots.size()) - 1; i >= 0; --i)
    if (auto* element = dynamic_cast<T*>(slots[static_cast<std::size_t>(i)]))
      if (visit(element, i)) return;
}

template <class T, class Visit>
void FromFirst(const CMyObArray& list, Visit visit) {
  const auto& slots = list.Slots();
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (auto* element = dynamic_cast<T*>(slots[i]))
      if (visit(element, static_cast<int>(i))) return;
}

// The corners may come in any order, as they are sorted first. All four edges count as inside.
bool Inside(const CRect& r, std::int32_t x, std::int32_t y) {
  const std::int32_t left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  const std::int32_t top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
  return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

bool FindVertexAt(const CCktDoc& doc, std::int32_t x, std::int32_t y, int& index) {
  // Also a ceiling: a vertex 10000 or more away is no candidate, however large the reach.
  std::int64_t best = 10000;
  int bestIndex = -1;
  bool exact = false;
  FromFirst<CVertex>(doc.vertices, [&](CVertex* v, int i) {
    if (v->GetX() == x && v->GetY() == y) {
      // index is written on a hit alone; after a miss it still holds the caller's value.
      index = i;
      exact = true;
      return true;
    }
    // Widened to 64 bits because the difference of two 32-bit coordinates may not fit in 32.
    const std::int64_t d =
        std::llabs(std::int64_t{x} - v->GetX()) + std::llabs(std::int64_t{y} - v->GetY());
    // The strict comparison keeps the earlier of two equally near vertices.
    if (d < best) {
      best = d;
      bestIndex = i;
    }
    return false;
  });
  if (exact) return true;
  if (bestIndex >= 0 && Reach(doc) > static_cast<double>(best)) {
    index = bestIndex;
    return true;
  }
  return false;
}

CVertex* FindVertexExact(const CCktDoc& doc, std::int32_t x, std::int32_t y) {
  CVertex* found = nullptr;
  FromFirst<CVertex>(doc.vertices, [&](CVertex* v, int) {
    if (v->GetX() != x || v->GetY() != y) return false;
    // The first match is kept unless it is selected and a later one is not, so the walk can't stop
    // at the first hit.
    if (!found || (found->GetMark() && !v->GetMark())) found = v;
    return false;
  });
  return found;
}

bool FindSegmentAt(const CCktDoc& doc, std::int32_t x, std::int32_t y, CSegment*& segment) {
  double best = 999.0;
  segment = nullptr;
  bool atOnce = false;
  FromFirst<CSegment>(doc.segments, [&](CSegment* s, int) {
    const double d = s->Distance(x, y);
    // A segment practically under the point ends the walk, so where several cross there the first
    // in the list wins.
    if (d < 0.001) {
      segment = s;
      atOnce = true;
      return true;
    }
    if (d < best) {
      best = d;
      segment = s;
    }
    return false;
  });
  return atOnce || Reach(doc) > best;
}

CSegment* FindSegmentBetween(CCktDoc& doc, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                             std::int32_t y2) {
  CSegment* found = nullptr;
  const CPoint p{x1, y1}, q{x2, y2};
  FromFirst<CSegment>(doc.segments, [&](CSegment* s, int) {
    const CVertex* a = s->GetVertex(0);
    const CVertex* b = s->GetVertex(1);
    // A segment without both ends has no position to compare.
    if (!a || !b) return false;
    if (!((a->GetLocation() == p && b->GetLocation() == q) ||
          (a->GetLocation() == q && b->GetLocation() == p)))
      return false;
    // The first match is recorded as it stands; marks come into play from the second match on.
    if (!found) {
      found = s;
      return false;
    }
    // A selected match replaces an unselected one once; after that found is selected and stays.
    if (!found->GetMark() && s->GetMark()) {
      found = s;
    } else if (!s->GetMark() && a->GetMark() && b->GetMark()) {
      // The mark and the selection list are changed together so that they agree on what is
      // selected.
      s->SetMark(1);
      AddUniquePointer(doc.selection, s);
    }
    return false;
  });
  return found;
}

bool FindLabelAt(const CCktDoc& doc, std::int32_t x, std::int32_t y, int& index) {
  bool hit = false;
  FromLast<CLetter>(doc.textFields, [&](CLetter* label, int i) {
    if (!Inside(label->bounds, x, y)) return false;
    index = i;
    hit = true;
    return true;
  });
  return hit;
}

CLetter* FindLabelByTextAt(const CCktDoc& doc, std::string_view text, std::int32_t x,
                           std::int32_t y) {
  CLetter* found = nullptr;
  FromLast<CLetter>(doc.textFields, [&](CLetter* label, int) {
    if (!platform::IEquals(label->text, text) || label->bounds.left != x || label->bounds.top != y)
      return false;
    found = label;
    return true;
  });
  return found;
}

CLetter* FindPinLabel(const CCktDoc& doc, const CExtPin* pin) {
  CLetter* found = nullptr;
  // Labels without a branch pin hold null there, so a null pin would match the first of them; the
  // part and external pin searches below guard against the same.
  if (!pin) return nullptr;
  FromLast<CLetter>(doc.textFields, [&](CLetter* label, int) {
    if (label->branchPin != pin) return false;
    found = label;
    return true;
  });
  return found;
}

CLetter* FindObjectLabel(const CCktDoc& doc, const CPart* part) {
  CLetter* found = nullptr;
  if (!part) return nullptr;
  FromLast<CLetter>(doc.textFields, [&](CLetter* label, int) {
    if (label->powerPart != part) return false;
    found = label;
    return true;
  });
  return found;
}

CLetter* FindExtPinLabel(const CCktDoc& doc, const CExtPin* pin) {
  CLetter* found = nullptr;
  if (!pin) return nullptr;
  FromLast<CLetter>(doc.textFields, [&](CLetter* label, int) {
    if (label->nodePin != pin) return false;
    found = label;
    return true;
  });
  return found;
}

CLetter* FindSegmentNetLabel(const CSegment* segment) {
  // Only the first vertex is asked; a segment whose label hangs on the net is found through either
  // end's net, so one end is enough.
  CVertex* first = segment ? segment->GetVertex(0) : nullptr;
  return first ? first->FindNodeLabel() : nullptr;
}

CNode* FindNodeByName(const CCktDoc& doc, std::string_view name) {
  CNode* found = nullptr;
  FromLast<CNode>(doc.nodes, [&](CNode* node, int) {
    if (!platform::IEquals(node->name, name)) return false;
    found = node;
    return true;
  });
  return found;
}

CWire* FindWireOfVertex(const CCktDoc& doc, const CVertex* vertex) {
  CWire* found = nullptr;
  if (!vertex) return nullptr;
  FromLast<CWire>(doc.wires, [&](CWire* wire, int) {
    if (!vertex->BelongsToWire(&doc, wire)) return false;
    found = wire;
    return true;
  });
  return found;
}

int IndexOf(const CMyObArray& list, const CElementInList* element) {
  // Null is answered here, without asking a list that may contain holes.
  return element ? list.IndexOf(element) : -1;
}

bool HasOnlyDigitalInterfaces(const CCktDoc& doc) {
  bool interface = false;
  for (CElementInList* element : doc.parts.Slots()) {
    // This loop walks the slots itself, so it has to skip holes; the IsPart check is what permits
    // the static cast.
    if (!element || !element->IsPart()) continue;
    const auto& part = *static_cast<const CPart*>(element);
    // One analog part settles the answer whatever came before it. A document without parts gives
    // false, since a digital interface must be present.
    if (part.IsAnalogCodeModel() || part.IsAnalog()) return false;
    interface = interface || part.IsDigitalInterface();
  }
  return interface;
}

namespace {

// The part's text field under the point: the last of its own fields whose drawn box holds
// the point, in the symbol's units (those of the operation graphics' hit test).
TTextField* PartFieldAt(const CPart& part, std::int32_t x, std::int32_t y) {
  if (!part.m_textFields) return nullptr;
  const CCktDoc* doc = part.GetDocument();
  const double zoom = doc ? doc->gridSpacing / 32.0 : 1.0;
  // A grid spacing of 0 would divide by zero here, so the factor falls back to 1.
  const double scale = zoom != 0 ? 32.0 / zoom : 1.0;
  const CPoint at = part.GetPosition();
  const auto px = static_cast<std::int32_t>((x - at.x) * scale);
  const auto py = static_cast<std::int32_t>((y - at.y) * scale);
  const auto& slots = part.m_textFields->Slots();
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    auto* field = dynamic_cast<TTextField*>(*it);
    if (!field) continue;
    const CRect b = field->GetBounds();
    // Right and bottom edges are excluded: a box from 0 to 10 is hit at 9 but not at 10, so
    // adjoining fields don't both claim the shared edge. Label boxes include theirs.
    if (px >= b.left && px < b.right && py >= b.top && py < b.bottom) return field;
  }
  return nullptr;
}

// The field's text is lowered but the word is not, so callers must pass it in lower case.
bool NameHas(const TTextField& field, std::string_view word) {
  return platform::AsciiLower(field.GetText()).find(word) != std::string::npos;
}

}  // namespace

std::unique_ptr<TGraphicObject> FindHotSpotAt(QPainter* dc, const CCktDoc& doc, std::int32_t x,
                                              std::int32_t y, CPart*& part) {
  part = nullptr;
  std::unique_ptr<TGraphicObject> found;
  FromLast<CPart>(doc.parts, [&](CPart* p, int) {
    // Set before the hit test, so part may name a part that wasn't hit; whether a hot spot was
    // found shows in the returned graphic.
    part = p;
    if (!p->HitTest(CPoint{x, y}, 0)) return false;
    found.reset(p->CloneGraphicAt(dc, x, y));
    // A clone with operation 0 is dropped and the search goes on to the parts beneath, so a plain
    // graphic on top doesn't hide a hot spot below it.
    if (found && found->Condition().opType != 0) return true;
    found.reset();
    return false;
  });
  return found;
}

TTextField* FindPartFieldAt(QPainter*, const CCktDoc& doc, std::int32_t x, std::int32_t y,
                            CPart*& part) {
  part = nullptr;
  TTextField* result = nullptr;
  FromLast<CPart>(doc.parts, [&](CPart* p, int) {
    TTextField* field = PartFieldAt(*p, x, y);
    if (!field) return false;
    // A meter's or port's value and a clock's period are edited on the part itself.
    const bool ownValue = ((p->IsMeter() || p->IsPortLike()) && NameHas(*field, "value")) ||
                          (p->IsClock() && NameHas(*field, "period"));
    if (!ownValue && field->IsShown()) {
      part = p;
      result = field;
    }
    // The topmost part with a field at the point ends the search even when that field is hidden or
    // excluded, so a field beneath it is not picked in its place.
    return true;
  });
  return result;
}

std::unique_ptr<CPart> CreatePartByTemplateName(CCktDoc& doc, std::string_view name) {
  // The look-up function may be unset, in which case the result is null, as for an unknown name.
  const auto& find = DocContext().findPartTemplate;
  CPartTemplate* source = find ? find(name) : nullptr;
  return source ? source->CreatePart(&doc) : nullptr;
}

}  // namespace skemora
