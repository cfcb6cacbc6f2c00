/*
 * Answers questions about the document's lists: parts and wires by name, wires by vertex or pin,
 * elements in a rectangle, and what kind of circuit the parts make up. Searches by name walk from
 * the last slot back, so a later element wins over an earlier one of the same name. The circuit
 * tests share EachPart and stop at the first part that settles the answer. An index of wires by
 * number and name exists only while a WireIndexScope is open; wires leave and rejoin it around a
 * change.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CNode.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/GraphicRegions.h"
#include "skemora/WireGeometry.h"

namespace skemora {

namespace {

// Each element of the class, from the last slot to the first; visit returns true to stop.
template <class T, class Visit>
void FromLast(const CMyObArray& list, Visit visit) {
  // This is a reference to the live slots, so visit must not add or remove elements.
  const auto& slots = list.Slots();
  for (auto it = slots.rbegin(); it != slots.rend(); ++it)
    if (auto* element = dynamic_cast<T*>(*it))
      if (visit(element)) return;
}

}  // namespace

// Walks the whole list, because a marked part beats an unmarked one wherever it stands. With an
// unmarked R1 in slot 5 and a marked R1 in slot 2, slot 5 is found first and slot 2 then replaces
// it. Among equals the last slot wins.
CPart* CCktDoc::FindPartByRefName(std::string_view name) const {
  CPart* found = nullptr;
  // By kind test, not by cast: the part's class information lives in the parts library.
  FromLast<CElementInList>(parts, [&](CElementInList* element) {
    if (!element->IsPart()) return false;
    auto* part = static_cast<CPart*>(element);
    if (!platform::IEquals(part->GetRefName(), name)) return false;
    if (!found || (!found->GetMark() && part->GetMark())) found = part;
    return false;
  });
  return found;
}

// Walks the parts themselves rather than m_partNameMap, so it does not depend on a rebuild. Marks
// play no role here, unlike in FindPartByRefName.
CPart* CCktDoc::FindPartInMap(std::string_view name) const {
  const std::string key = platform::AsciiLower(name);
  CPart* found = nullptr;
  FromLast<CElementInList>(parts, [&](CElementInList* element) {
    if (!element->IsPart()) return false;
    auto* part = static_cast<CPart*>(element);
    if (platform::AsciiLower(part->GetRefName()) != key) return false;
    found = part;
    return true;
  });
  return found;
}

namespace {

// Each part of the list in order; visit returns true to stop. The kind tests are all virtual
// operations of the part, answered by the parts library.
template <class Visit>
void EachPart(const CMyObArray& parts, Visit visit) {
  for (CElementInList* element : parts.Slots())
    if (element && element->IsPart() && visit(*static_cast<const CPart*>(element))) return;
}

}  // namespace

// True with at least one digital part and no purely analog one; a part that is both counts as
// digital. The assignment in the return sets the flag and stops the walk. No parts gives false.
bool CCktDoc::IsDigitalCkt() const {
  bool analogOnly = false, digital = false;
  EachPart(parts, [&](const CPart& part) {
    if (part.IsAnalog() && !part.IsDigital()) return analogOnly = true;
    digital = digital || part.IsDigital();
    return false;
  });
  return !analogOnly && digital;
}

// A digital port with analog support does not rule the circuit out, but does not by itself make it
// analog either.
bool CCktDoc::IsAnalogModeCkt() const {
  bool digitalOnly = false, analog = false;
  EachPart(parts, [&](const CPart& part) {
    if (part.IsDigital() && !part.IsPortWithAnalogSupport() && !part.IsAnalog())
      return digitalOnly = true;
    analog = analog || part.IsAnalog();
    return false;
  });
  return !digitalOnly && analog;
}

// Needs at least one analog code model, and no digital part other than digital interfaces.
bool CCktDoc::IsAnalogCkt() const {
  bool plainDigital = false, codeModel = false;
  EachPart(parts, [&](const CPart& part) {
    if (part.IsDigital() && !part.IsDigitalInterface()) return plainDigital = true;
    codeModel = codeModel || part.IsAnalogCodeModel();
    return false;
  });
  return !plainDigital && codeModel;
}

// A circuit without parts is neutral, whereas the three tests above answer false for it.
bool CCktDoc::IsNeutralCkt() const {
  bool neutral = true;
  EachPart(parts, [&](const CPart& part) {
    if (part.IsAnalog() || (part.IsDigital() && !part.IsPortLike())) neutral = false;
    return !neutral;
  });
  return neutral;
}

// Matches a wire's own name or its node's name written as a voltage: "V(out)" finds a wire whose
// node is named "out". The second form relies on the slot order that RebuildNodeList sets up.
CWire* CCktDoc::FindWire(std::string_view name) const {
  CWire* found = nullptr;
  FromLast<CWire>(wires, [&](CWire* wire) {
    if (platform::IEquals(wire->GetName(), name)) {
      found = wire;
      return true;
    }
    const int n = wire->GetNodeNumber();
    const auto* node = n >= 0 ? dynamic_cast<const CNode*>(nodes.GetElement(n)) : nullptr;
    if (node && platform::IEquals("v(" + node->name + ")", name)) {
      found = wire;
      return true;
    }
    return false;
  });
  return found;
}

// Tries the wire through the vertex first, accepted if name is empty or matches it exactly, case
// included. Then come the last wire of that name in any case, the text before the first slash, and
// FindWire. "OUT/1" is thus retried as "OUT", and since that holds no slash the recursion ends.
CWire* CCktDoc::FindWireForVertex(const CVertex* vertex, std::string_view name) const {
  if (vertex) {
    CWire* through = nullptr;
    FromLast<CWire>(wires, [&](CWire* wire) {
      if (!vertex->BelongsToWire(this, wire)) return false;
      through = wire;
      return true;
    });
    if (through && (name.empty() || through->GetName() == name)) return through;
  }
  CWire* named = nullptr;
  FromLast<CWire>(wires, [&](CWire* wire) {
    if (!platform::IEquals(wire->GetName(), name)) return false;
    named = wire;
    return true;
  });
  if (named) return named;
  const std::size_t slash = name.find('/');
  if (slash != std::string_view::npos && slash > 0)
    return FindWireForVertex(vertex, name.substr(0, slash));
  return FindWire(name);
}

CWire* CCktDoc::FindWireAtPin(const CExtPin* pin, std::string_view name) const {
  return FindWireForVertex(pin ? pin->GetVertex() : nullptr, name);
}

// Only an exact position matches. gravityPixels sets no distance here; zero or less just turns the
// search off.
CVertex* CCktDoc::FindVertexNear(std::int32_t x, std::int32_t y) const {
  if (gravityPixels <= 0) return nullptr;
  for (CElementInList* element : vertices.Slots())
    if (auto* v = dynamic_cast<CVertex*>(element); v && v->GetX() == x && v->GetY() == y) return v;
  return nullptr;
}

void CCktDoc::ClearRedoStack() { m_redoStack.clear(); }

// The document keeps the returned list, and the next call discards it, so callers must not hold on
// to it.
CMyObArray* CCktDoc::CollectSegmentsInRect(const CRect& rect) {
  if (m_segmentsInRect) m_segmentsInRect->DeleteListOnly();
  m_segmentsInRect = new CMyObArray;
  const CRect r = NormalizedRect(rect);
  for (CElementInList* element : segments.Slots()) {
    auto* s = dynamic_cast<CSegment*>(element);
    if (!s || !s->GetVertex(0) || !s->GetVertex(1)) continue;
    const CPoint a = s->GetVertex(0)->GetLocation(), b = s->GetVertex(1)->GetLocation();
    // Four units on either side give a horizontal or vertical segment an area to overlap with. At
    // y = 100 it spans 96 to 104, so a rectangle starting at 104 misses it. The 64-bit sums cannot
    // overflow at the coordinate limits.
    const std::int64_t left = std::min(a.x, b.x) - 4LL, right = std::max(a.x, b.x) + 4LL;
    const std::int64_t top = std::min(a.y, b.y) - 4LL, bottom = std::max(a.y, b.y) + 4LL;
    // Rectangles meet when they overlap in both directions (edges that only touch do not).
    if (left < r.right && r.left < right && top < r.bottom && r.top < bottom)
      m_segmentsInRect->Add(s);
  }
  return m_segmentsInRect;
}

// Left and top edges count as inside, right and bottom do not, so a vertex on the border of two
// adjoining rectangles falls into one.
CMyObArray* CCktDoc::CollectVerticesInRect(const CRect& rect) {
  if (m_verticesInRect) m_verticesInRect->DeleteListOnly();
  m_verticesInRect = new CMyObArray;
  const CRect r = NormalizedRect(rect);
  for (CElementInList* element : vertices.Slots()) {
    auto* v = dynamic_cast<CVertex*>(element);
    if (v && v->GetX() >= r.left && v->GetX() < r.right && v->GetY() >= r.top &&
        v->GetY() < r.bottom)
      m_verticesInRect->Add(v);
  }
  return m_verticesInRect;
}

// Scopes may nest: only the one that finds no index builds it, and only that one removes it.
CCktDoc::WireIndexScope::WireIndexScope(CCktDoc& doc) : doc_(doc) {
  if (doc_.wireIndex_) return;
  owner_ = true;
  doc_.wireIndex_ = std::make_unique<WireIndex>();
  for (CElementInList* element : doc_.wires.Slots())
    if (const auto* wire = dynamic_cast<const CWire*>(element)) doc_.JoinWireIndex(*wire);
}

CCktDoc::WireIndexScope::~WireIndexScope() {
  if (owner_) doc_.wireIndex_.reset();
}

namespace {

// Compares by address and drops a key whose last wire leaves, so the index holds no empty entries.
template <class Key>
void LeaveEntry(std::map<Key, std::vector<const CWire*>>& index, const Key& key,
                const CWire& wire) {
  const auto it = index.find(key);
  if (it == index.end()) return;
  std::erase(it->second, &wire);
  if (it->second.empty()) index.erase(it);
}

}  // namespace

// Looks the wire up under its present number and name, so call it before changing either;
// afterwards the old entry would not be found. JoinWireIndex follows the change.
void CCktDoc::LeaveWireIndex(const CWire& wire) {
  if (!wireIndex_) return;
  LeaveEntry(wireIndex_->byNumber, static_cast<int>(wire.GetNodeNumber()), wire);
  LeaveEntry(wireIndex_->byName, platform::AsciiLower(wire.GetName()), wire);
}

void CCktDoc::JoinWireIndex(const CWire& wire) {
  // Only listed wires count, as for the walk: a copy carries the document but is not listed.
  if (!wireIndex_ || wires.GetElement(wire.GetListIndex()) != &wire) return;
  wireIndex_->byNumber[wire.GetNodeNumber()].push_back(&wire);
  wireIndex_->byName[platform::AsciiLower(wire.GetName())].push_back(&wire);
}

}  // namespace skemora
