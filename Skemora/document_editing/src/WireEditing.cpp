/*
 * Turns wire end points into vertices and segments of the document, splitting, merging and
 * replacing existing wiring where the new wire meets it. CommitWirePairs collects the vertices and
 * segments around the edit into two rectangle lists, indexes them in grid buckets, then runs
 * JoinAtPoint and PlaceWire over its points and pairs. Those two work alone as well, collecting
 * their own lists and scanning them without buckets. The helpers must keep the rectangle lists,
 * the buckets, the dirty lists and the selection in step with each change, because later searches
 * read them. Recorded edits go to the document's open undo command. Text fields are also created,
 * measured and recorded here.
 */
#include "skemora/WireEditing.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/ModelDialogs.h"
#include "skemora/ViewSeam.h"
#include "skemora/UndoActions.h"
#include "skemora/WireGeometry.h"

namespace skemora {

namespace {

template <typename T>
void AppendUnique(std::vector<T*>& list, T* element) {
  if (element && std::find(list.begin(), list.end(), element) == list.end())
    list.push_back(element);
}

template <typename T>
std::vector<T*> Listed(const CMyObArray* list) {
  std::vector<T*> members;
  if (!list) return members;
  for (CElementInList* e : list->Slots())
    if (auto* m = dynamic_cast<T*>(e)) members.push_back(m);
  return members;
}

bool HasBothEnds(const CSegment* s) { return s && s->GetVertex(0) && s->GetVertex(1); }

// Both ends must be present; callers check HasBothEnds first.
CRect EndsRect(const CSegment& s) {
  CRect r;
  const CPoint a = s.GetVertex(0)->GetLocation(), b = s.GetVertex(1)->GetLocation();
  MakeNormalizedRect(a.x, a.y, b.x, b.y, r);
  return GrowRectBy4(r);
}

// Grid buckets over one rectangle list, so that a search near a point or a wire looks at the
// few slots whose elements lie in the cells it covers instead of the whole list. A search
// still yields the listed elements in slot order and callers keep their exact tests, so the
// buckets only need to hold at least every element that can pass them. The rectangle lists only
// ever grow at their end (a removal leaves a hole), so a slot names one element for good.
class BucketedList {
 public:
  BucketedList(CMyObArray* list, bool segments) : list_(list), segments_(segments) { Sync(); }

  CMyObArray* List() const { return list_; }

  // The slot of the listed element, or -1.
  int SlotOf(const CElementInList* element) const {
    // The map may still name a slot that was cleared behind its back, so the answer counts only if
    // the list still holds the element there.
    const auto it = slotOf_.find(element);
    return it != slotOf_.end() && list_->GetElement(it->second) == element ? it->second : -1;
  }

  void Unlist(const CElementInList* element) {
    // An element appended straight to the list is unknown to the map until it is synced; without
    // this step it would stay listed.
    Sync();
    const int slot = SlotOf(element);
    if (slot < 0) return;
    list_->ClearSlot(slot);
    slotOf_.erase(element);
  }

  void AddUnlisted(CElementInList* element) {
    Sync();
    if (SlotOf(element) >= 0) return;
    list_->Add(element);
    Sync();
  }

  // A segment whose ends changed is put into the cells of its new box as well.
  void Touch(const CSegment* segment) {
    // Entries in the old cells stay where they are. They cost a few extra candidates, which the
    // callers' exact tests reject, and SlotsNear removes the duplicates.
    const int slot = SlotOf(segment);
    if (slot >= 0) Put(slot, segment);
  }

  // The slots, ascending, of the listed elements that may lie in the closed box.
  std::vector<int> SlotsNear(std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom) {
    Sync();
    std::vector<int> found;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const std::int64_t cx0 = Cell(left), cx1 = Cell(right), cy0 = Cell(top), cy1 = Cell(bottom);
    const std::int64_t cells = (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
    // Visiting a huge box cell by cell would cost more than reading the list. With 100 buckets, a
    // box over more than 164 cells takes the full pass.
    if (cells > static_cast<std::int64_t>(cells_.size()) + kMaxCellsPerElement) {
      // A box over more cells than there are buckets: every slot.
      for (int i = 0; i < list_->GetSize(); ++i)
        if (list_->GetElement(i)) found.push_back(i);
      return found;
    }
    const auto take = [&](const std::vector<Entry>& entries) {
      for (const Entry& e : entries)
        if (list_->GetElement(e.slot) == e.element) found.push_back(e.slot);
    };
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
      for (std::int64_t cy = cy0; cy <= cy1; ++cy)
        if (const auto it = cells_.find(Key(cx, cy)); it != cells_.end()) take(it->second);
    take(loose_);
    // An element spanning several cells is found once for each of them. Sorting brings equal slots
    // together for unique and also restores the slot order that the callers rely on.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }

 private:
  struct Entry {
    int slot;
    const CElementInList* element;
  };
  static constexpr int kCellShift = 8;
  // A segment whose box covers more cells waits in the loose list, which every search reads.
  static constexpr std::int64_t kMaxCellsPerElement = 64;

  // Cells are 256 units wide. The shift rounds down for negative values too, so -1 falls in cell
  // -1 while 0 to 255 fall in cell 0.
  static std::int64_t Cell(std::int64_t v) { return v >> kCellShift; }
  static std::uint64_t Key(std::int64_t cx, std::int64_t cy) {
    // The cast to 32 bits keeps a negative cy from spreading its sign bits over the half that
    // holds cx.
    return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
  }

  // Indexes the slots appended since the last look.
  void Sync() {
    // indexed_ carries on from the previous call, so a slot is read once. This depends on the list
    // growing at its end: an element put into an earlier hole would not be noticed.
    for (; indexed_ < list_->GetSize(); ++indexed_) {
      const CElementInList* element = list_->GetElement(indexed_);
      if (!element) continue;
      // The lowest slot counts, unless the element has left it.
      const auto [it, added] = slotOf_.emplace(element, indexed_);
      if (!added && list_->GetElement(it->second) != element) it->second = indexed_;
      Put(indexed_, element);
    }
  }

  void Put(int slot, const CElementInList* element) {
    std::int64_t left, top, right, bottom;
    if (segments_) {
      const auto* s = dynamic_cast<const CSegment*>(element);
      if (!HasBothEnds(s)) {
        // Without two ends there is no box to file it under, so it goes where every search sees
        // it, just as a scan of the list would.
        loose_.push_back(Entry{slot, element});
        return;
      }
      const CRect r = EndsRect(*s);
      left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    } else {
      const auto* v = dynamic_cast<const CVertex*>(element);
      if (!v) return;
      left = right = v->GetX();
      top = bottom = v->GetY();
    }
    const std::int64_t cx0 = Cell(left), cx1 = Cell(right), cy0 = Cell(top), cy1 = Cell(bottom);
    // Keeps one long wire from filling a great many buckets. A box 20000 units wide touches at
    // least 79 columns of cells, so it goes to the loose list.
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kMaxCellsPerElement) {
      loose_.push_back(Entry{slot, element});
      return;
    }
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
      for (std::int64_t cy = cy0; cy <= cy1; ++cy)
        cells_[Key(cx, cy)].push_back(Entry{slot, element});
  }

  CMyObArray* list_;
  bool segments_;
  int indexed_ = 0;
  std::unordered_map<const CElementInList*, int> slotOf_;
  std::unordered_map<std::uint64_t, std::vector<Entry>> cells_;
  std::vector<Entry> loose_;
};

// The document's vertices by their exact point, for the first vertex at a point.
class VerticesByPoint {
 public:
  explicit VerticesByPoint(const CCktDoc& doc) : doc_(doc) {
    for (CElementInList* e : doc.vertices.Slots())
      if (auto* v = dynamic_cast<CVertex*>(e)) Add(v);
  }
  void Add(CVertex* v) { at_[Key(v->GetX(), v->GetY())].push_back(v); }
  // Finds the bucket by the vertex's present position, so it must be called while the vertex still
  // has the coordinates it was added with, and before it is deleted.
  void Remove(const CVertex* v) {
    const auto it = at_.find(Key(v->GetX(), v->GetY()));
    if (it == at_.end()) return;
    std::erase(it->second, v);
    if (it->second.empty()) at_.erase(it);
  }
  // The vertex at the point in the lowest slot of the document's list, or null.
  CVertex* First(std::int32_t x, std::int32_t y) const {
    const auto it = at_.find(Key(x, y));
    if (it == at_.end()) return nullptr;
    CVertex* first = nullptr;
    for (CVertex* v : it->second) {
      const int slot = v->GetListIndex();
      // A vertex not in the slot it names: the plain scan decides.
      if (doc_.vertices.GetElement(slot) != v) return Scan(x, y);
      if (!first || slot < first->GetListIndex()) first = v;
    }
    return first;
  }

 private:
  static std::uint64_t Key(std::int32_t x, std::int32_t y) {
    // Both halves pass through 32 unsigned bits, so negative coordinates keep their own key: x =
    // 1, y = -1 gives 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(y);
  }
  CVertex* Scan(std::int32_t x, std::int32_t y) const {
    for (CElementInList* e : doc_.vertices.Slots())
      if (auto* v = dynamic_cast<CVertex*>(e); v && v->GetX() == x && v->GetY() == y) return v;
    return nullptr;
  }
  const CCktDoc& doc_;
  std::unordered_map<std::uint64_t, std::vector<CVertex*>> at_;
};

// The buckets of a commit of wire pairs over the rectangle lists it collected. The wire edits
// below keep them current while they run; a search of a document without them scans.
struct WiringBuckets {
  explicit WiringBuckets(CCktDoc& d)
      : doc(d),
        vertices(d.m_verticesInRect, false),
        segments(d.m_segmentsInRect, true),
        byPoint(d) {}
  CCktDoc& doc;
  BucketedList vertices;
  BucketedList segments;
  VerticesByPoint byPoint;
};

// Lets the edit functions find the current buckets without passing them through every call.
// BucketsScope sets it and clears it again.
thread_local WiringBuckets* activeBuckets = nullptr;

// The buckets for the document, while they still stand for its rectangle lists.
WiringBuckets* Buckets(const CCktDoc& doc) {
  WiringBuckets* b = activeBuckets;
  if (!b || &b->doc != &doc) return nullptr;
  // If the document's lists have been replaced or dropped since the buckets were built, the
  // buckets describe something else, and callers fall back to scanning.
  if (b->vertices.List() != doc.m_verticesInRect || b->segments.List() != doc.m_segmentsInRect)
    return nullptr;
  return b;
}

BucketedList* BucketsFor(const CCktDoc& doc, const CMyObArray* list) {
  WiringBuckets* b = Buckets(doc);
  if (!b || !list) return nullptr;
  if (list == b->vertices.List()) return &b->vertices;
  if (list == b->segments.List()) return &b->segments;
  return nullptr;
}

class BucketsScope {
 public:
  explicit BucketsScope(CCktDoc& doc) {
    // An inner scope builds nothing and leaves buckets_ null, so its destructor does not clear the
    // buckets of the outer one.
    if (activeBuckets || !doc.m_verticesInRect || !doc.m_segmentsInRect) return;
    buckets_ = std::make_unique<WiringBuckets>(doc);
    activeBuckets = buckets_.get();
  }
  ~BucketsScope() {
    if (buckets_) activeBuckets = nullptr;
  }
  BucketsScope(const BucketsScope&) = delete;
  BucketsScope& operator=(const BucketsScope&) = delete;

 private:
  std::unique_ptr<WiringBuckets> buckets_;
};

// The elements of a rectangle list that may lie in the closed box, in slot order: through the
// buckets when there are some, else the whole list.
template <typename T>
std::vector<T*> ListedNear(const CCktDoc& doc, const CMyObArray* list, std::int64_t left,
                           std::int64_t top, std::int64_t right, std::int64_t bottom) {
  BucketedList* buckets = BucketsFor(doc, list);
  // This path returns the whole list, near or not, so callers must make their own exact test on
  // what they get.
  if (!buckets) return Listed<T>(list);
  std::vector<T*> members;
  for (int slot : buckets->SlotsNear(left, top, right, bottom))
    if (auto* m = dynamic_cast<T*>(list->GetElement(slot))) members.push_back(m);
  return members;
}

void Unlist(const CCktDoc& doc, CMyObArray* list, const CElementInList* element) {
  if (!list || !element) return;
  if (BucketedList* buckets = BucketsFor(doc, list)) return buckets->Unlist(element);
  const int at = list->IndexOf(element);
  if (at >= 0) list->ClearSlot(at);
}

void AddUnlisted(const CCktDoc& doc, CMyObArray* list, CElementInList* element) {
  if (!list || !element) return;
  if (BucketedList* buckets = BucketsFor(doc, list)) return buckets->AddUnlisted(element);
  if (list->IndexOf(element) < 0) list->Add(element);
}

// A segment of the rectangle list whose ends changed.
void Reshaped(const CCktDoc& doc, const CSegment* segment) {
  if (WiringBuckets* b = Buckets(doc)) b->segments.Touch(segment);
}

// The new vertex is entered in the point index and the rectangle list at once, so the next search
// at this point finds it instead of creating a second one.
CVertex* CreateVertexAt(CCktDoc& doc, std::int32_t x, std::int32_t y) {
  CVertex* created = nullptr;
  doc.CreateVertex(x, y, created, true, -1);
  if (WiringBuckets* b = Buckets(doc)) b->byPoint.Add(created);
  AddUnlisted(doc, doc.m_verticesInRect, created);
  return created;
}

// All comparisons are strict, so rectangles that merely share an edge do not meet.
bool Meets(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The right and bottom edges are open: with left 0 and right 10, x = 0 is inside and x = 10 is
// not.
bool Contains(const CRect& r, std::int32_t x, std::int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A vertex about to go leaves the rectangle list, the selection and the dirty list.
void ForgetVertex(CCktDoc& doc, CVertex* vertex) {
  Unlist(doc, doc.m_verticesInRect, vertex);
  if (WiringBuckets* b = Buckets(doc)) b->byPoint.Remove(vertex);
  const int dirty = doc.m_dirtyVertices.IndexOf(vertex);
  if (dirty >= 0) {
    doc.m_dirtyVertices.ClearSlot(dirty);
    vertex->SetMark(0);
    vertex->Release();
  }
  if (doc.selection.IndexOf(vertex) >= 0) doc.selection.RemoveElement(vertex);
}

void ForgetSegment(CCktDoc& doc, CSegment* segment) {
  Unlist(doc, doc.m_segmentsInRect, segment);
  const int dirty = doc.m_dirtySegments.IndexOf(segment);
  if (dirty >= 0) {
    doc.m_dirtySegments.ClearSlot(dirty);
    segment->SetMark(0);
    segment->Release();
  }
  if (doc.selection.IndexOf(segment) >= 0) doc.selection.RemoveElement(segment);
}

void RemoveWholeSegment(CCktDoc& doc, CSegment* segment) {
  // ForgetSegment may release the dirty list's reference and RemoveSegment may release more, so
  // the segment is held across both.
  segment->Retain();
  ForgetSegment(doc, segment);
  doc.RemoveSegment(segment, true);
  segment->Release();
}

CExtPin* PinOf(const CCktDoc& doc, const CPinConnection& c) {
  CPart* part = doc.GetPart(c.partIndex);
  CExtPins* pins = part ? part->GetExtPins() : nullptr;
  // The mask limits the kind to 0 or 1, the two pin lists of a part. A missing part or missing pin
  // lists give null.
  return pins ? static_cast<CExtPin*>(pins->List(c.pinKind & 1).GetElement(c.pinIndex)) : nullptr;
}

// Collects the rectangle lists for the area unless an edit has collected them, and deletes
// what it collected.
class RectListsScope {
 public:
  RectListsScope(CCktDoc& doc, const CRect& area) : doc_(doc) {
    // If either list already exists, an outer edit owns them: this scope then collects nothing and
    // deletes nothing. That is how JoinAtPoint and PlaceWire work on the lists of CommitWirePairs.
    if (doc_.m_segmentsInRect || doc_.m_verticesInRect) return;
    owner_ = true;
    doc_.CollectSegmentsInRect(area);
    doc_.CollectVerticesInRect(area);
  }
  ~RectListsScope() {
    if (!owner_) return;
    if (doc_.m_segmentsInRect) doc_.m_segmentsInRect->DeleteListOnly();
    if (doc_.m_verticesInRect) doc_.m_verticesInRect->DeleteListOnly();
    doc_.m_segmentsInRect = nullptr;
    doc_.m_verticesInRect = nullptr;
  }
  RectListsScope(const RectListsScope&) = delete;
  RectListsScope& operator=(const RectListsScope&) = delete;

 private:
  CCktDoc& doc_;
  bool owner_ = false;
};

CRect AreaAround(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  CRect r;
  MakeNormalizedRect(x1, y1, x2, y2, r);
  r = GrowRectBy4(r);
  // One more unit on the open right and bottom edges: the vertex collection leaves them out.
  return CRect{r.left, r.top, r.right + 1, r.bottom + 1};
}

// Each vertex a pin of a selected part sits on.
template <typename Visit>
void ForEachSelectedPinVertex(CCktDoc& doc, Visit&& visit) {
  for (CPart* part : Listed<CPart>(&doc.m_dirtyParts)) {
    CExtPins* pins = part->GetExtPins();
    if (!pins) continue;
    for (int kind = 0; kind < 2; ++kind)
      for (CElementInList* e : pins->List(kind).Slots()) {
        auto* pin = dynamic_cast<CExtPin*>(e);
        if (CVertex* v = pin ? pin->GetVertex() : nullptr) visit(*v);
      }
  }
}

bool IsFreePinVertex(const CVertex& v) {
  return v.GetConnectionCount() > 0 && v.GetSegmentCount() == 0;
}

}  // namespace

// Does the list part of CCktDoc::CreateSegment for an existing segment: an empty slot in range is
// refilled, with the used count raised to match, and any other slot value goes through AddToList.
// The ends are not touched and no undo record is made here.
void InsertSegment(CCktDoc& doc, CSegment* segment, int slot) {
  if (!segment) return;
  if (slot >= 0 && slot < doc.segments.GetSize() && !doc.segments.GetAt(slot)) {
    doc.segments.SetAt(slot, segment);
    doc.segments.SetUsedCount(doc.segments.GetUsedCount() + 1);
    segment->SetListIndex(slot);
  } else {
    segment->AddToList(doc.segments);
  }
  segment->Retain();
  segment->SetDocument(&doc);
}

// Sorts by x, then by y, which is the order along a straight wire. On a vertical wire all x are
// equal and y decides: (0,50), (0,0), (0,20) becomes (0,0), (0,20), (0,50).
void SortVerticesByPosition(VertexList& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      const CVertex* a = list[i];
      const CVertex* b = list[j];
      if (b->GetX() < a->GetX() || (b->GetX() == a->GetX() && b->GetY() < a->GetY()))
        std::swap(list[i], list[j]);
    }
}

// Sorts the segments near the wire into those that run along it, which ChainVertices later
// replaces, and those that one of its ends falls on, which are split there. codes runs parallel to
// split: 1 stands for the wire's first end, 2 for its second. For a wire from (0,0) to (100,0), a
// segment from (0,-50) to (0,50) gets code 1. A segment crossing the wire midway enters neither
// list, so a crossing makes no junction.
void ClassifySegmentsForWire(CCktDoc& doc, SegmentList& split, std::vector<int>& codes,
                             SegmentList& overlap, const CRect& wireRect, VertexList& line,
                             std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  for (CSegment* s : ListedNear<CSegment>(doc, doc.m_segmentsInRect, wireRect.left, wireRect.top,
                                          wireRect.right, wireRect.bottom)) {
    if (!HasBothEnds(s) || !Meets(EndsRect(*s), wireRect)) continue;
    const CPoint a = s->GetVertex(0)->GetLocation(), b = s->GetVertex(1)->GetLocation();
    if (SegmentsCollinear(a.x, a.y, b.x, b.y, x1, y1, x2, y2)) {
      overlap.push_back(s);
      // Both ends are re-linked: an end within the margin but off the wire would otherwise
      // lose its tie to the line when the segment goes.
      AppendUnique(line, s->GetVertex(0));
      AppendUnique(line, s->GetVertex(1));
    } else if (PointInsideSegment(x1, y1, a.x, a.y, b.x, b.y)) {
      split.push_back(s);
      codes.push_back(1);
    } else if (PointInsideSegment(x2, y2, a.x, a.y, b.x, b.y)) {
      split.push_back(s);
      codes.push_back(2);
    }
  }
}

// Picks up vertices already lying on the wire, so that the wire is chained through them and
// connects to whatever is attached there.
void CollectVerticesOnWire(CCktDoc& doc, VertexList& line, const CRect& wireRect, std::int32_t x1,
                           std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  for (CVertex* v : ListedNear<CVertex>(doc, doc.m_verticesInRect, wireRect.left, wireRect.top,
                                        wireRect.right, wireRect.bottom))
    if (Contains(wireRect, v->GetX(), v->GetY()) &&
        PointOnSegment(v->GetX(), v->GetY(), x1, y1, x2, y2))
      AppendUnique(line, v);
}

// Searches the whole document, not just the rectangle list, and both ways prefer the vertex in the
// lowest slot. The vertex found or created is in line afterwards.
CVertex* FindOrCreateVertexAt(CCktDoc& doc, std::int32_t x, std::int32_t y, VertexList& line) {
  if (WiringBuckets* b = Buckets(doc)) {
    if (CVertex* v = b->byPoint.First(x, y)) {
      AppendUnique(line, v);
      return v;
    }
  } else {
    for (CVertex* v : Listed<CVertex>(&doc.vertices))
      if (v->GetX() == x && v->GetY() == y) {
        AppendUnique(line, v);
        return v;
      }
  }
  CVertex* created = CreateVertexAt(doc, x, y);
  line.push_back(created);
  return created;
}

void RemoveBareInnerVertices(CCktDoc& doc, VertexList& list) {
  // Starts at 1 and stops before the last entry, so both ends of the line survive even when
  // nothing is attached to them. After an erase the next vertex has moved into place i, so i
  // stays.
  std::size_t i = 1;
  while (i + 1 < list.size()) {
    CVertex* v = list[i];
    if (v->GetConnectionCount() == 0 && v->GetSegmentCount() == 0) {
      ForgetVertex(doc, v);
      doc.DeleteVertex(v, true);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// A segment whose two ends both lie on the point has no inside to split, so it is reported apart
// for JoinAtPoint to remove.
void FindSegmentsThroughPoint(CCktDoc& doc, SegmentList& through, SegmentList& zeroLength,
                              std::int32_t x, std::int32_t y) {
  for (CSegment* s : ListedNear<CSegment>(doc, doc.m_segmentsInRect, x, y, x, y)) {
    if (!HasBothEnds(s)) continue;
    const CRect r = EndsRect(*s);
    if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
    const CPoint a = s->GetVertex(0)->GetLocation(), b = s->GetVertex(1)->GetLocation();
    if (PointInsideSegment(x, y, a.x, a.y, b.x, b.y))
      through.push_back(s);
    else if (a == b && a.x == x && a.y == y)
      zeroLength.push_back(s);
  }
}

void FindVerticesAtPoint(CCktDoc& doc, VertexList& list, std::int32_t x, std::int32_t y) {
  for (CVertex* v : ListedNear<CVertex>(doc, doc.m_verticesInRect, x, y, x, y))
    if (v->GetX() == x && v->GetY() == y) AppendUnique(list, v);
}

// The segment keeps its first end, and a new piece takes over the second. Splitting (0,0)-(100,0)
// at (40,0) leaves (0,0)-(40,0) in the old segment and creates (100,0)-(40,0). The piece is
// created first, so the far end is linked to it before the old segment lets go.
void SplitSegmentsAtVertex(CCktDoc& doc, const SegmentList& split, CVertex* vertex) {
  for (CSegment* s : split) {
    CVertex* end0 = s->GetVertex(0);
    CVertex* end1 = s->GetVertex(1);
    CSegment* piece = nullptr;
    doc.CreateSegment(piece, end1, vertex, true, -1);
    // Listed at once, because a later wire of the same commit may have to split or replace this
    // piece.
    AddUnlisted(doc, doc.m_segmentsInRect, piece);
    doc.ReattachSegment(s, end0, vertex);
    Reshaped(doc, s);
  }
}

void SplitSegmentsAtEnds(CCktDoc& doc, const SegmentList& split, const std::vector<int>& codes,
                         CVertex* first, CVertex* second) {
  for (std::size_t i = 0; i < split.size(); ++i)
    SplitSegmentsAtVertex(doc, {split[i]}, i < codes.size() && codes[i] == 1 ? first : second);
}

// Rebuilds the wire as a chain of segments between neighbouring vertices. Take a new wire
// (0,0)-(100,0) over an existing (50,0)-(150,0) with nothing else attached: the line holds x = 0,
// 50, 100 and 150, the old segment is removed, the now bare vertices at 50 and 100 are deleted,
// and one segment from 0 to 150 remains. Overlapping segments must go before the bare vertices are
// sought, since they still count as attachments.
void ChainVertices(CCktDoc& doc, VertexList& line, const SegmentList& overlap) {
  SortVerticesByPosition(line);
  for (CSegment* s : overlap) RemoveWholeSegment(doc, s);
  RemoveBareInnerVertices(doc, line);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    // Two vertices on the same point would otherwise get a segment of no length between them.
    if (line[i]->GetLocation() == line[i + 1]->GetLocation()) continue;
    CSegment* s = nullptr;
    doc.CreateSegment(s, line[i], line[i + 1], true, -1);
    AddUnlisted(doc, doc.m_segmentsInRect, s);
  }
}

// Brings the wiring at one point into its simplest form: vertices there become one, segments
// passing through are split at it, and the vertex is taken out again if it turns out to be
// needless. On a lone wire (0,0)-(100,0) the point (40,0) gets a vertex, the wire is split in two,
// and the straight-line case below merges it again.
void JoinAtPoint(CCktDoc& doc, std::int32_t x, std::int32_t y) {
  RectListsScope lists(doc, AreaAround(x, y, x, y));
  SegmentList through, zeroLength;
  FindSegmentsThroughPoint(doc, through, zeroLength, x, y);
  VertexList here;
  FindVerticesAtPoint(doc, here, x, y);
  CVertex* v = nullptr;
  if (!here.empty()) {
    v = here.front();
    if (!v->GetDocument()) v->SetDocument(&doc);
    // Removed before the merge, which would otherwise carry these segments over to the surviving
    // vertex.
    for (CSegment* s : zeroLength) RemoveWholeSegment(doc, s);
    for (std::size_t i = 1; i < here.size(); ++i) {
      CVertex* w = here[i];
      // Works on a copy, since reattaching a segment changes the vertex's own list during the
      // loop. The connections below are copied as well, and stay on w until it is deleted.
      const std::vector<CSegment*> segments = w->GetSegments();
      for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        doc.ReattachSegment(*it, v, GetOtherVertex(w, **it));
        Reshaped(doc, *it);
      }
      const std::vector<CPinConnection> connections = w->GetConnections();
      for (auto it = connections.rbegin(); it != connections.rend(); ++it) {
        v->AddPinConnection(it->partIndex, it->pinKind, it->pinIndex, true);
        if (CExtPin* pin = PinOf(doc, *it)) pin->AttachVertex(v, true);
      }
    }
    if (here.size() == 1 && v->GetConnectionCount() > 0)
      if (CExtPin* pin = PinOf(doc, v->GetConnections().front())) pin->AttachVertex(v, true);
    for (std::size_t i = 1; i < here.size(); ++i) {
      CVertex* w = here[i];
      // ForgetVertex may release the dirty list's reference, and w is still used after that call
      // and after DeleteVertex.
      w->Retain();
      ForgetVertex(doc, w);
      while (w->GetConnectionCount() > 0) w->RemovePinConnection(0, true);
      doc.DeleteVertex(w, true);
      w->Release();
    }
  } else {
    // Created even when nothing passes through the point; the last step of this function deletes
    // it again if it stays bare.
    v = CreateVertexAt(doc, x, y);
  }
  SplitSegmentsAtVertex(doc, through, v);

  if (v->GetSegmentCount() == 2 && v->GetConnectionCount() == 0) {
    CSegment* first = v->GetSegments()[0];
    CSegment* second = v->GetSegments()[1];
    CVertex* a = GetOtherVertex(v, *first);
    CVertex* b = GetOtherVertex(v, *second);
    // Two segments that continue each other in a straight line need no vertex between them, while
    // at a corner the vertex must stay. A pin connection or a third segment also keeps it, by the
    // test above.
    if (a && b && PointInsideSegment(x, y, a->GetX(), a->GetY(), b->GetX(), b->GetY())) {
      ForgetSegment(doc, second);
      // The neighbours may lie outside the collected area. They are listed so that later searches
      // of this edit can find the ends of the merged segment.
      AddUnlisted(doc, doc.m_verticesInRect, a);
      AddUnlisted(doc, doc.m_verticesInRect, b);
      ForgetVertex(doc, v);
      doc.MergeSegments(first, second, v);
      // The first segment now reaches further than the cells it was filed under, so it is filed
      // again.
      Reshaped(doc, first);
      return;
    }
  }
  if (v->GetConnectionCount() == 0 && v->GetSegmentCount() == 0) {
    ForgetVertex(doc, v);
    doc.DeleteVertex(v, true);
  }
}

// Places one straight wire and joins it to the wiring it touches. The result does not tell whether
// the wire was placed: true means that the net it now belongs to has conflicting names.
bool PlaceWire(CCktDoc& doc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (x1 == x2 && y1 == y2) {
    // A wire of no length cannot be chained, but its point may still have to be joined to the
    // wiring there.
    JoinAtPoint(doc, x1, y1);
    return false;
  }
  CRect r;
  MakeNormalizedRect(x1, y1, x2, y2, r);
  r = GrowRectBy4(r);
  RectListsScope lists(doc, AreaAround(x1, y1, x2, y2));
  SegmentList split, overlap;
  std::vector<int> codes;
  VertexList line;
  // Both searches run before the end vertices are created, so they see the wiring as it was. The
  // vertices they find are kept in line without duplicates, and the two ends then join the same
  // list.
  ClassifySegmentsForWire(doc, split, codes, overlap, r, line, x1, y1, x2, y2);
  CollectVerticesOnWire(doc, line, r, x1, y1, x2, y2);
  CVertex* v1 = FindOrCreateVertexAt(doc, x1, y1, line);
  CVertex* v2 = FindOrCreateVertexAt(doc, x2, y2, line);
  v1->SetDocument(&doc);
  v2->SetDocument(&doc);
  // Splitting comes before chaining because ChainVertices may delete v1 or v2 when an overlapping
  // segment reaches beyond them and nothing is attached there. For the same reason the check below
  // uses line.front(), which is kept.
  SplitSegmentsAtEnds(doc, split, codes, v1, v2);
  ChainVertices(doc, line, overlap);
  return !line.empty() && HasBusNameConflict(doc, line.front());
}

// Walks all vertices reachable through segments and compares the explicit names of the internal
// pins, bit by bit. True means that two pins on the same bit carry different names, ignoring case:
// CLK and clk agree, CLK and D0 conflict.
bool HasBusNameConflict(const CCktDoc& doc, CVertex* vertex) {
  if (!vertex) return false;
  // The net's vertices keyed by the text of their list index, visited in key order.
  std::map<std::string, CVertex*> net;
  std::vector<CVertex*> stack{vertex};
  while (!stack.empty()) {
    CVertex* v = stack.back();
    stack.pop_back();
    // The insertion fails for a vertex already visited, which ends the walk in a closed loop of
    // wires. Keys sort as text, so index 10 comes before 2, and the address keeps apart vertices
    // that share an index.
    if (!net.emplace(std::to_string(v->GetListIndex()) + "#" +
                         std::to_string(reinterpret_cast<std::uintptr_t>(v)),
                     v)
             .second)
      continue;
    for (CSegment* s : v->GetSegments())
      if (CVertex* far = s ? GetOtherVertex(v, *s) : nullptr) stack.push_back(far);
  }
  int width = -1;
  for (const auto& [key, v] : net)
    for (const CPinConnection& c : v->GetConnections()) {
      const CExtPin* pin = PinOf(doc, c);
      if (!pin) continue;
      if (width == -1)
        width = pin->intPinCount;
      else if (pin->intPinCount != width)
        return false;
    }
  // With no pin on the net, width is still -1 and the loop does not run.
  for (int bit = 0; bit < width; ++bit) {
    std::string name;
    for (const auto& [key, v] : net)
      for (const CPinConnection& c : v->GetConnections()) {
        const CExtPin* pin = PinOf(doc, c);
        const CPart* part = doc.GetPart(c.partIndex);
        CIntPins* intPins = part ? part->GetIntPins() : nullptr;
        if (!pin || !intPins) continue;
        const auto* in =
            dynamic_cast<CIntPin*>(intPins->List(c.pinKind & 1).GetElement(pin->firstIntPin + bit));
        if (!in || !in->explicitName) continue;
        if (name.empty())
          name = in->nodeName;
        else if (!std::equal(name.begin(), name.end(), in->nodeName.begin(), in->nodeName.end(),
                             [](char a, char b) {
                               // The cast is needed because std::tolower is undefined for negative
                               // values, which a plain char may hold.
                               return std::tolower(static_cast<unsigned char>(a)) ==
                                      std::tolower(static_cast<unsigned char>(b));
                             }))
          return true;
      }
  }
  return false;
}

// Applies a finished edit: free pins of the selected parts are joined first, then the wires are
// placed, and finally all their ends are joined. One pair of rectangle lists and one set of
// buckets serve the whole run, so the area has to cover all points before the first change is
// made.
void CommitWirePairs(CCktDoc& doc, const std::vector<WirePair>& pairs) {
  // The area of the pairs and the selection, grown by 4.
  CRect area{0, 0, 0, 0};
  bool any = false;
  const auto take = [&](CPoint p) {
    if (!any) {
      area = CRect{p.x, p.y, p.x, p.y};
      any = true;
    }
    area.left = std::min(area.left, p.x);
    area.top = std::min(area.top, p.y);
    area.right = std::max(area.right, p.x);
    area.bottom = std::max(area.bottom, p.y);
  };
  for (const WirePair& pair : pairs) {
    take(pair.first);
    take(pair.second);
  }
  std::vector<CPoint> pinVertices;
  ForEachSelectedPinVertex(doc, [&](CVertex& v) {
    take(v.GetLocation());
    // Points are stored instead of vertices, because joining one point may delete a vertex that
    // another entry would still refer to.
    if (IsFreePinVertex(v)) pinVertices.push_back(v.GetLocation());
  });
  for (CVertex* v : Listed<CVertex>(&doc.m_dirtyVertices)) take(v->GetLocation());
  if (!any) return;
  // Four units of margin, and one more on the right and bottom, which the vertex collection leaves
  // out. A single pair from (100,50) to (200,50) gives left 96, top 46, right 205, bottom 55.
  const CRect lists{area.left - 4, area.top - 4, area.right + 5, area.bottom + 5};
  doc.CollectVerticesInRect(lists);
  doc.CollectSegmentsInRect(lists);
  {
    // The inner block ends the buckets before the lists are deleted below, since they keep plain
    // pointers to them.
    BucketsScope buckets(doc);
    for (CPoint at : pinVertices) JoinAtPoint(doc, at.x, at.y);
    for (const WirePair& pair : pairs) {
      PlaceWire(doc, pair.first.x, pair.first.y, pair.second.x, pair.second.y);
      if (pair.wireName.empty()) continue;
      // Both ends are looked up again by position, because PlaceWire does not return its vertices
      // and may have reused or deleted some.
      for (CPoint at : {pair.first, pair.second}) {
        const WiringBuckets* b = Buckets(doc);
        CVertex* end = !b                      ? doc.FindVertexNear(at.x, at.y)
                       : doc.gravityPixels > 0 ? b->byPoint.First(at.x, at.y)
                                               : nullptr;
        if (end) end->wireName = pair.wireName;
      }
    }
    // A moved end that landed on a vertex of the wiring becomes one vertex with it.
    for (const WirePair& pair : pairs)
      for (CPoint at : {pair.first, pair.second}) JoinAtPoint(doc, at.x, at.y);
  }
  if (doc.m_segmentsInRect) doc.m_segmentsInRect->DeleteListOnly();
  if (doc.m_verticesInRect) doc.m_verticesInRect->DeleteListOnly();
  doc.m_segmentsInRect = nullptr;
  doc.m_verticesInRect = nullptr;
}

void JoinSelectedFreePins(CCktDoc& doc) {
  // The points are gathered before any joining, which reattaches pins and deletes vertices while
  // the visitor would still be walking them. Each JoinAtPoint then collects and drops its own
  // lists, unless an outer edit already has some.
  std::vector<CPoint> pinVertices;
  ForEachSelectedPinVertex(doc, [&](CVertex& v) {
    if (IsFreePinVertex(v)) pinVertices.push_back(v.GetLocation());
  });
  for (CPoint at : pinVertices) JoinAtPoint(doc, at.x, at.y);
}

// Asks for a text, wraps it to estimate its size, and adds it to the document as a letter with its
// upper left corner at (dx, dy). A cancelled dialog or an empty text gives null and adds no
// letter.
CLetter* CreateTextField(CCktDoc& doc, std::int32_t dx, std::int32_t dy, bool recordUndo) {
  doc.ClearRedoStack();
  doc.OpenUndoCommand("Create Text Field");
  std::optional<std::string> answer;
  // The view asks under the command's caption; without one the model dialogs' form asks.
  if (ViewSeam* view = doc.m_pViewSeam) {
    std::string typed;
    if (view->EditTextField("Create Text Field", typed)) answer = typed;
  } else if (ModelDialogs* dialogs = GetModelDialogs()) {
    answer = dialogs->EditText(std::string());
  }
  if (!answer || answer->empty()) return nullptr;
  const std::string text = *answer;
  auto* letter = new CLetter(&doc);
  letter->font = doc.m_textFieldFont;
  letter->useDocumentFont = 0;
  letter->text = text;
  letter->SetMark(0);
  // Measured in the letter's font scaled by 8, wrapped at words within the layout width.
  const int height = letter->font.height != 0 ? std::abs(letter->font.height * 8) : 96;
  const int charWidth = letter->font.width != 0 ? std::abs(letter->font.width * 8) : height / 2;
  // With both font sizes zero, height is 96 and charWidth 48, so 40 characters fit a line. The
  // outer max keeps at least one character per line for very wide fonts; with none the loop below
  // would not advance.
  const std::size_t perLine = static_cast<std::size_t>(std::max(1, 1920 / std::max(1, charWidth)));
  std::size_t widest = 0, lines = 0;
  std::size_t lineStart = 0;
  while (lineStart < text.size()) {
    std::size_t end = std::min(text.size(), lineStart + perLine);
    const std::size_t newline = text.find('\n', lineStart);
    if (newline != std::string::npos && newline < end) {
      end = newline;
    } else if (end < text.size()) {
      const std::size_t space = text.rfind(' ', end);
      // The search includes the character at end, so a word that exactly fills the line is not
      // broken. A space at lineStart is refused because the line would be empty.
      if (space != std::string::npos && space > lineStart) end = space;
    }
    widest = std::max(widest, end - lineStart);
    ++lines;
    // The space or newline that ended the line is skipped and counts for neither line. A blank
    // line still advances by its newline.
    lineStart = end < text.size() && (text[end] == ' ' || text[end] == '\n') ? end + 1 : end;
  }
  // Sixty characters without a space, at 40 per line, make two lines with the widest at 40: a box
  // of 1920 by 192 with the default sizes.
  letter->bounds = CRect{dx, dy, dx + std::max<int>(1, static_cast<int>(widest) * charWidth),
                         dy + std::max<int>(1, static_cast<int>(lines) * height)};
  letter->textExtent = letter->bounds;
  letter->AddToList(doc.textFields);
  const int index = letter->GetListIndex();
  letter->Retain();
  doc.SetModifiedFlag(true);
  // Recorded after AddToList, because the record needs the slot the letter was given.
  if (recordUndo && doc.GetUndoCommand())
    doc.GetUndoCommand()->Append(std::make_unique<CUndoAddText>(&doc, letter, index));
  return letter;
}

}  // namespace skemora
