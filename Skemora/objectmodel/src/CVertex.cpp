/*
 * Keeps a wiring vertex and answers questions about the net it lies on. A vertex holds a point,
 * the segments that meet there, indices of wires in the document and connections to part pins, and
 * the nets are found by walking from vertex to vertex across the segments. Most net-wide methods
 * hand a small piece of work to one shared walk, which treats vertices at the same point as one
 * place. Edits to segments and pin connections can be recorded for undo, and linking a pin changes
 * both the vertex's list and the pin's own vertex pointer. Parts and wires are looked up by index
 * through the document, so a lookup can yield null and callers skip such entries.
 */
#include "skemora/CVertex.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>

#include "WiringText.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CWire.h"
#include "skemora/LiveElements.h"
#include "skemora/ModelContext.h"
#include "skemora/WireGeometry.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CVertex, "CElementInList")

namespace {

// Vertices alive in this process. Replacement links hold no reference, so the walk along a
// replacement chain only steps onto vertices that still exist.
LiveElements<CVertex>& LiveVertices() {
  // Built on first use, so a vertex constructed during static initialization still finds the
  // registry ready.
  static LiveElements<CVertex> live;
  return live;
}

using Location = std::pair<std::int32_t, std::int32_t>;
// Two distinct vertices at the same point give the same key, so the walk treats them as one place
// even when no segment joins them.
Location Key(const CVertex& v) { return {v.GetX(), v.GetY()}; }

}  // namespace

// Depth-first walk over the wiring from a vertex, in the order of each vertex's segment list.
// A vertex whose location was visited before is not continued from; with testFirst its
// per-vertex work is skipped too. work returns true to end the walk. Iterative, so long runs
// of wiring need no deep stack.
class VertexWalk {
 public:
  // The visited set belongs to the caller, who can seed it to keep the walk out of places already
  // handled. The work receives a mutable vertex even when the walk starts from a const one, so
  // const methods can share this code.
  template <class Work>
  static void ByLocation(const CVertex* start, bool testFirst, std::set<Location>& visited,
                         Work&& work) {
    std::vector<const CVertex*> stack{start};
    while (!stack.empty()) {
      const CVertex* v = stack.back();
      stack.pop_back();
      const bool seen = visited.count(Key(*v)) != 0;
      if (testFirst) {
        if (seen) continue;
        if (work(const_cast<CVertex&>(*v))) return;
      } else {
        // Here the work can run more than once on a vertex. For a single segment A-B it runs on A,
        // on B, then on A again before the seen test stops it, so the work must tolerate repeats.
        // With testFirst the same net gives just A, B.
        if (work(const_cast<CVertex&>(*v))) return;
        if (seen) continue;
      }
      visited.insert(Key(*v));
      PushNeighbours(*v, stack);
    }
  }

  template <class Work>
  static void ByLocation(const CVertex* start, bool testFirst, Work&& work) {
    std::set<Location> visited;
    ByLocation(start, testFirst, visited, std::forward<Work>(work));
  }

  // Pushes in reverse because the stack pops the last entry first: for segments s0, s1, s2 the far
  // end of s0 is visited next. A segment with no far vertex is passed over.
  static void PushNeighbours(const CVertex& v, std::vector<const CVertex*>& stack) {
    const auto& segments = v.segments_;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
      const CVertex* far = GetOtherVertex(&v, **it);
      if (far) stack.push_back(far);
    }
  }
};

CVertex::CVertex() { LiveVertices().Add(this); }

CVertex::CVertex(std::int32_t x, std::int32_t y) : x_(x), y_(y) { LiveVertices().Add(this); }

// Every constructor has to register the vertex, since ClearNetMarks stops a replacement chain at
// one the registry does not hold. The copy lists the same segments as the source without recording
// undo, and the loop does not alter the segments.
CVertex::CVertex(const CVertex& other)
    : CElementInList(other),
      markFlag(other.markFlag),
      wireIndices_(other.wireIndices_),
      connections_(other.connections_),
      x_(other.x_),
      y_(other.y_) {
  LiveVertices().Add(this);
  for (CSegment* segment : other.segments_) AddSegment(segment, false);
}

// Leaving the registry is what tells a replacement walk that a link to this address must no longer
// be followed.
CVertex::~CVertex() {
  segments_.clear();
  LiveVertices().Remove(this);
}

CElementInList* CVertex::Clone() const { return new CVertex(*this); }

std::size_t CVertex::LiveCount() { return LiveVertices().Count(); }
std::uint64_t CVertex::NextSerial() { return LiveVertices().NextSerial(); }
std::vector<CVertex*> CVertex::LiveMadeFrom(std::uint64_t serial) {
  return LiveVertices().MadeFrom(serial);
}

// Reading must mirror the writing order exactly: location, segments, wire indices, then
// connections. Loaded entries are appended to the lists, so the target should be a freshly
// constructed vertex.
void CVertex::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteLong(x_);
    ar.WriteLong(y_);
    ar.WriteWord(static_cast<std::uint16_t>(segments_.size()));
    for (CSegment* segment : segments_) ar.WriteObject(segment);
    ar.WriteWord(static_cast<std::uint16_t>(wireIndices_.size()));
    for (std::int32_t index : wireIndices_) ar.WriteWord(static_cast<std::uint16_t>(index));
    ar.WriteWord(static_cast<std::uint16_t>(connections_.size()));
    for (const CPinConnection& c : connections_) {
      ar.WriteShort(c.partIndex);
      ar.WriteShort(c.pinKind);
      ar.WriteShort(c.pinIndex);
    }
    return;
  }
  x_ = ar.ReadLong();
  y_ = ar.ReadLong();
  const std::uint32_t segmentCount = ReadCheckedWordCount(ar, 2);
  // Files from this version on hold the segments as object references. Earlier ones hold 16-bit
  // indices, which are parked in pendingSegmentIndices, and segments_ is not filled here for them.
  if (Context().fileVersionRead >= kFirstSegmentReferenceVersion) {
    for (std::uint32_t i = 0; i < segmentCount; ++i)
      segments_.push_back(static_cast<CSegment*>(ar.ReadObject(&CSegment::StaticClass())));
    // The list must hold no null, because the walk dereferences each entry without testing it.
    // AddSegment keeps the same rule.
    std::erase(segments_, nullptr);
  } else {
    for (std::uint32_t i = 0; i < segmentCount; ++i)
      pendingSegmentIndices.push_back(ar.ReadShort());
  }
  const std::uint32_t wireCount = ReadCheckedWordCount(ar, 2);
  for (std::uint32_t i = 0; i < wireCount; ++i) wireIndices_.push_back(ar.ReadWord());
  // The 6 matches the three 16-bit values read for each connection below.
  const std::uint32_t connectionCount = ReadCheckedWordCount(ar, 6);
  for (std::uint32_t i = 0; i < connectionCount; ++i) {
    const std::int16_t part = ar.ReadShort();
    const std::int16_t kind = ar.ReadShort();
    const std::int16_t pin = ar.ReadShort();
    connections_.emplace_back(part, kind, pin);
  }
}

// ---- segments ------------------------------------------------------------------------------

namespace {

// One record type serves both directions, with reversed set to 1 for a removal. It stores
// locations and list indices rather than pointers to the vertex or segment. Nothing is recorded
// when no command is available.
void RecordVertexSegment(const CVertex& vertex, const CSegment* segment, bool removed) {
  CUndoCommand* command = RecordingCommand(vertex.GetDocument(), true);
  if (!command) return;
  auto record = std::make_unique<CUndoAddSegmentToVertex>(vertex.GetDocument());
  record->reversed = removed ? 1 : 0;
  record->vertex = vertex.GetLocation();
  if (segment) {
    if (const CVertex* e0 = segment->GetVertex(0)) record->end0 = e0->GetLocation();
    if (const CVertex* e1 = segment->GetVertex(1)) record->end1 = e1->GetLocation();
    record->segmentIndex = segment->GetListIndex();
  }
  record->vertexIndex = vertex.GetListIndex();
  command->Append(std::move(record));
}

}  // namespace

// Undoing a recorded add of a segment the list already held would take that segment away.
void CVertex::AddSegment(CSegment* segment, bool recordUndo) {
  if (!segment || std::find(segments_.begin(), segments_.end(), segment) != segments_.end()) return;
  if (recordUndo) RecordVertexSegment(*this, segment, false);
  segments_.push_back(segment);
}

void CVertex::RemoveSegment(CSegment* segment, bool recordUndo) {
  // Removing a segment the list does not hold, or null, does nothing and leaves no undo record.
  auto it = std::find(segments_.begin(), segments_.end(), segment);
  if (it == segments_.end()) return;
  if (recordUndo) RecordVertexSegment(*this, segment, true);
  segments_.erase(it);
}

// ---- pin connections -----------------------------------------------------------------------

CPart* CVertex::PartAt(int partIndex) const {
  // Yields null for a vertex without a document, so callers need only the one null test.
  return document_ ? document_->GetPart(partIndex) : nullptr;
}

void CVertex::RecordPinChange(int partIndex, int pinIndex, bool removed) const {
  CUndoCommand* command = RecordingCommand(document_, true);
  if (!command) return;
  auto record = std::make_unique<CUndoAddPinConnection>(document_);
  record->reversed = removed ? 1 : 0;
  record->vertex = GetLocation();
  record->pinIndex = pinIndex;
  if (const CPart* part = PartAt(partIndex)) record->partRefName = part->GetRefName();
  record->vertexIndex = GetListIndex();
  record->partIndex = partIndex;
  command->Append(std::move(record));
}

// Links both sides: the entry goes into this vertex's list and the part's external pin is pointed
// at this vertex. An identical entry means the call returns at once, without touching the pin or
// recording undo.
void CVertex::ConnectPartPin(CPart* part, int pinKind, int pinIndex, bool recordUndo) {
  if (!part) return;
  const CPinConnection entry(static_cast<std::int16_t>(part->GetListIndex()),
                             static_cast<std::int16_t>(pinKind),
                             static_cast<std::int16_t>(pinIndex));
  if (std::find(connections_.begin(), connections_.end(), entry) != connections_.end()) return;
  if (recordUndo) {
    if (CUndoCommand* command = RecordingCommand(document_, true)) {
      auto record = std::make_unique<CUndoAddPinConnection>(document_);
      record->vertex = GetLocation();
      record->pinIndex = pinIndex;
      // The name comes from the part passed in, whereas RecordPinChange has to look the part up
      // through the document.
      record->partRefName = part->GetRefName();
      record->vertexIndex = GetListIndex();
      record->partIndex = part->GetListIndex();
      command->Append(std::move(record));
    }
  }
  // The entry is added before the pin is attached, so a call back into this vertex for the same
  // pin would find it and return instead of adding a second one.
  connections_.push_back(entry);
  CExtPin* pin = part->GetExtPin(pinIndex);
  if (pin && pin->GetVertex() != this) pin->AttachVertex(this, recordUndo);
}

// Index-based counterpart of ConnectPartPin. If the index leads to no part, the entry is still
// kept, but no undo is recorded and no pin is attached. The result is true in every case, so it
// does not tell whether an entry was added.
bool CVertex::AddPinConnection(int partIndex, int pinKind, int pinIndex, bool recordUndo) {
  const CPinConnection entry(static_cast<std::int16_t>(partIndex),
                             static_cast<std::int16_t>(pinKind),
                             static_cast<std::int16_t>(pinIndex));
  if (std::find(connections_.begin(), connections_.end(), entry) != connections_.end()) return true;
  CPart* part = PartAt(partIndex);
  if (recordUndo && part) RecordPinChange(partIndex, pinIndex, false);
  connections_.push_back(entry);
  if (part) {
    CExtPin* pin = part->GetExtPin(pinIndex);
    if (pin && pin->GetVertex() != this) pin->AttachVertex(this, recordUndo);
  }
  return true;
}

void CVertex::DisconnectPartPin(int partIndex, int pinKind, int pinIndex, bool recordUndo) {
  const CPinConnection entry(static_cast<std::int16_t>(partIndex),
                             static_cast<std::int16_t>(pinKind),
                             static_cast<std::int16_t>(pinIndex));
  // Searches from the back, so when AppendConnection has produced duplicates the most recent one
  // goes first. Without a document nothing is removed, even if the entry exists.
  auto it = std::find(connections_.rbegin(), connections_.rend(), entry);
  if (it == connections_.rend() || !document_) return;
  if (recordUndo) RecordPinChange(partIndex, pinIndex, true);
  // A reverse iterator's base lies one element past the one it refers to. For a match at index 1
  // of three entries, it.base() is index 2 and std::next(it).base() is index 1, the one to erase.
  connections_.erase(std::next(it).base());
  if (CPart* part = PartAt(partIndex)) {
    CExtPin* pin = part->GetExtPin(pinIndex);
    // The pin's release may delete this vertex: nothing may touch it afterwards.
    if (pin && pin->GetVertex() == this) pin->DetachVertex(recordUndo);
  }
}

// Removes by position in the list and leaves the external pin's own vertex pointer as it was,
// unlike DisconnectPartPin. An out-of-range position is ignored.
void CVertex::RemovePinConnection(int position, bool recordUndo) {
  if (position < 0 || position >= GetConnectionCount()) return;
  const CPinConnection entry = connections_[position];
  if (recordUndo) RecordPinChange(entry.partIndex, entry.pinIndex, true);
  connections_.erase(connections_.begin() + position);
}

// Plain append with no duplicate check, no undo record and no change to the pin. Callers that need
// both sides linked use ConnectPartPin or AddPinConnection.
void CVertex::AppendConnection(int partIndex, int pinKind, int pinIndex) {
  connections_.emplace_back(static_cast<std::int16_t>(partIndex),
                            static_cast<std::int16_t>(pinKind),
                            static_cast<std::int16_t>(pinIndex));
}

// The pin kind is ignored, so entries that differ only in kind both match.
bool CVertex::HasConnection(int partIndex, int pinIndex) const {
  return std::any_of(connections_.begin(), connections_.end(), [&](const CPinConnection& c) {
    return c.partIndex == partIndex && c.pinIndex == pinIndex;
  });
}

// Can rewrite the caller's entry in place, although the method is const. With secondGroupOffset 8,
// an entry of kind 1 and pin 2 becomes kind 0 and pin 10. Clearing the kind keeps a later call
// from adding the offset again. If the part is not found the entry stays untouched, so it can
// still be converted later.
CExtPin* CVertex::ResolvePin(CPinConnection& entry, bool rewriteKind1) const {
  CPart* part = PartAt(entry.partIndex);
  if (!part) return nullptr;
  if (rewriteKind1 && entry.pinKind == 1) {
    entry.pinIndex = static_cast<std::int16_t>(entry.pinIndex + part->secondGroupOffset);
    entry.pinKind = 0;
  }
  return part->GetExtPin(entry.pinIndex);
}

namespace {

// The first internal pin an external pin stands for, or null.
CIntPin* FirstIntPin(const CPart& part, const CExtPin& pin) {
  if (pin.firstIntPin < 0 || pin.intPinCount == 0) return nullptr;
  return part.GetIntPin(pin.firstIntPin);
}

}  // namespace

// ---- nets ----------------------------------------------------------------------------------

CWire* CVertex::GetWire(const CCktDoc* doc, int position) const {
  // The position selects a slot in this vertex's own list, and the value in that slot is the
  // wire's index in the document.
  if (!doc || position < 0 || position >= static_cast<int>(wireIndices_.size())) return nullptr;
  return doc->GetWire(wireIndices_[position]);
}

bool CVertex::BelongsToWire(const CCktDoc* doc, const CWire* wire) const {
  if (!doc || !wire) return false;
  // A lookup that yields null cannot match, since the wire being sought is known to be non-null
  // here.
  return std::any_of(wireIndices_.begin(), wireIndices_.end(),
                     [&](std::int32_t index) { return doc->GetWire(index) == wire; });
}

CWire* CVertex::FindWireViaPins() const {
  for (const CPinConnection& c : connections_) {
    const CPart* part = PartAt(c.partIndex);
    if (!part) continue;
    const CExtPin* pin = part->GetExtPin(c.pinIndex);
    if (!pin) continue;
    const CIntPin* intPin = FirstIntPin(*part, *pin);
    if (!intPin) continue;
    if (!part->ModelsIntPin(*intPin)) continue;
    // The first connection that passes the tests decides the result, even if its pin has no wire.
    // Later connections are not tried.
    return intPin->GetWire();
  }
  return nullptr;
}

bool CVertex::CoincidesWithAny(const CMyObArray& vertices) const {
  for (CElementInList* element : vertices.Slots()) {
    // The cast skips null slots and elements of other classes, and the comparison is by point, so
    // a copy of this vertex counts as a match.
    const auto* v = dynamic_cast<const CVertex*>(element);
    if (v && v->x_ == x_ && v->y_ == y_) return true;
  }
  return false;
}

// Looks one segment away only, and compares by location rather than by pointer.
bool CVertex::HasUnvisitedNeighbour(const CMyObArray& vertices) const {
  for (const CSegment* segment : segments_) {
    const CVertex* far = GetOtherVertex(this, *segment);
    if (far && !far->CoincidesWithAny(vertices)) return true;
  }
  return false;
}

// ---- walks ---------------------------------------------------------------------------------

void CVertex::CollectConnected(CMyObArray& visited) const {
  // Seeding with the points already collected lets repeated calls add to one array without
  // repeating a place. If this vertex's own point is among them, the walk ends at once and adds
  // nothing.
  std::set<Location> seen;
  for (CElementInList* element : visited.Slots())
    if (const auto* v = dynamic_cast<const CVertex*>(element)) seen.insert(Key(*v));
  VertexWalk::ByLocation(this, true, seen, [&](CVertex& v) {
    // The array receives new copies, not the vertices of the net itself, so changing a collected
    // vertex leaves the original as it is.
    visited.AddElement(new CVertex(v));
    return false;
  });
}

void CVertex::SetNodeVoltageOverNet(double value, double minimum, double maximum) {
  // Work comes before the visited test so that a second vertex lying on an already visited point
  // also gets the values. Repeats on the same vertex just write the same numbers again.
  VertexWalk::ByLocation(this, false, [&](CVertex& v) {
    v.nodeVoltage = value;
    v.nodeVoltageMin = minimum;
    v.nodeVoltageMax = maximum;
    return false;
  });
}

// Collects analog and digital names separately over the net. With one name of each the result
// reads "5/CLK(D)", and with only one sort present that name is returned alone. This walk keeps
// its own stack because it marks vertices by list index instead of by location.
std::string CVertex::GetNetName() const {
  std::string analog;
  std::string digital;
  std::set<std::int32_t> visitedIndices;
  std::vector<const CVertex*> stack{this};
  while (!stack.empty()) {
    const CVertex* v = stack.back();
    stack.pop_back();
    if (!visitedIndices.insert(v->GetListIndex()).second) continue;
    for (const CPinConnection& c : v->connections_) {
      const CPart* part = v->PartAt(c.partIndex);
      if (!part) continue;
      const CExtPin* pin = part->GetExtPin(c.pinIndex);
      if (!pin) continue;
      const CIntPin* intPin = FirstIntPin(*part, *pin);
      if (!intPin || part->NamesNoNets()) continue;
      const CWire* net = intPin->GetWire();
      // A pin without a net falls back on its own node name, which counts as analog because
      // isDigital is decided only when there is a net.
      std::string name = net ? net->GetName() : intPin->nodeName;
      // Marks a pin that stands for several internal pins, only the first of which is consulted:
      // net "5" then appears as "5++".
      if (pin->intPinCount > 1) name += "++";
      bool isDigital = false;
      if (net) {
        const CBehPin* modelPin = part->GetModelPinFor(*intPin);
        isDigital = modelPin && modelPin->IsDigital();
      }
      std::string& target = isDigital ? digital : analog;
      // Names that disagree within one group turn it into "error", and it stays that way whatever
      // follows. Analog names "1" and "2" beside digital "CLK" give "error/CLK(D)". An empty name
      // leaves the group open for the next one.
      if (target.empty())
        target = name;
      else if (!platform::IEquals(target, name))
        target = "error";
    }
    VertexWalk::PushNeighbours(*v, stack);
  }
  if (digital.empty()) return analog;
  if (analog.empty()) return digital;
  return analog + "/" + digital + "(D)";
}

// Picks the midpoint of the net's longest segment. If no segment with both ends is found, the
// vertex's own location is returned and mostlyVertical keeps the caller's value, so the caller
// should initialize it.
CPoint CVertex::GetWireAnchorPoint(bool& mostlyVertical) const {
  const CSegment* best = nullptr;
  std::int64_t bestLength = -1;
  VertexWalk::ByLocation(this, true, [&](CVertex& v) {
    for (const CSegment* segment : v.segments_) {
      const CVertex* a = segment->GetVertex(0);
      const CVertex* b = segment->GetVertex(1);
      if (!a || !b) continue;
      // Converting to double before subtracting avoids 32-bit overflow for ends that lie far
      // apart.
      const double dx = static_cast<double>(b->GetX()) - a->GetX();
      const double dy = static_cast<double>(b->GetY()) - a->GetY();
      const auto length = static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy));
      // Lengths are compared after truncation, so a (3, 4) run and a (5, 1) run both count as 5.
      // The lower list index then wins, which keeps the choice from depending on where the walk
      // began.
      if (length > bestLength ||
          (length == bestLength && best && segment->GetListIndex() < best->GetListIndex())) {
        best = segment;
        bestLength = length;
      }
    }
    return false;
  });
  if (!best) return GetLocation();
  const CPoint a = best->GetVertex(0)->GetLocation();
  const CPoint b = best->GetVertex(1)->GetLocation();
  // A run at exactly 45 degrees counts as vertical. Differences and sums are taken in 64 bits so
  // that large coordinates do not overflow.
  mostlyVertical = std::llabs(std::int64_t{b.y} - a.y) >= std::llabs(std::int64_t{b.x} - a.x);
  return CPoint{static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
                static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2)};
}

// Returns the first label met in walk order and ends the walk there. It is not const because
// resolving a pin may rewrite the connection entry.
CLetter* CVertex::FindNodeLabel() {
  CLetter* found = nullptr;
  VertexWalk::ByLocation(this, false, [&](CVertex& v) {
    for (CPinConnection& c : v.connections_) {
      const CExtPin* pin = v.ResolvePin(c, true);
      if (pin && pin->nodeNameLabel) {
        found = pin->nodeNameLabel;
        return true;
      }
    }
    return false;
  });
  return found;
}

// Tries the same list position at each vertex reached, not a wire index, and stops at the first
// one that yields a wire.
CWire* CVertex::FindWireByIndexOverNet(int position) const {
  CWire* found = nullptr;
  VertexWalk::ByLocation(this, false, [&](CVertex& v) {
    found = v.GetWire(v.document_, position);
    return found != nullptr;
  });
  return found;
}

void CVertex::ClearMarksFromHere() {
  VertexWalk::ByLocation(this, true, [](CVertex& v) {
    for (CPinConnection& c : v.connections_) {
      const CExtPin* pin = v.ResolvePin(c, true);
      if (!pin) continue;
      // The part the pin itself names is preferred, and the connection's part index is used only
      // when the pin names none.
      const CPart* part = pin->GetPart() ? pin->GetPart() : v.PartAt(c.partIndex);
      if (!part) continue;
      // Covers every internal pin the external pin stands for: firstIntPin 4 with intPinCount 3
      // clears 4, 5 and 6. A count of zero runs no pass.
      for (int k = pin->firstIntPin; k < pin->firstIntPin + pin->intPinCount; ++k) {
        CIntPin* intPin = part->GetIntPin(k);
        if (!intPin) continue;
        intPin->runMark = 0;
        if (CWire* net = intPin->GetWire()) net->runMark = 0;
      }
    }
    return false;
  });
}

// Clears the marks on this net, then on the net around each replacement vertex in the chain. Each
// of those walks starts with an empty visited set, so nets that overlap are simply cleared again.
void CVertex::ClearNetMarks() {
  ClearMarksFromHere();
  // The chain of replacement vertices, stepping only onto live vertices and never twice.
  std::unordered_set<const CVertex*> seen{this};
  CVertex* next = replacement_;
  // The order of tests matters: the registry is asked before next is dereferenced. Starting the
  // set with this vertex ends a chain that loops back to it.
  while (next && LiveVertices().Contains(next) && seen.insert(next).second) {
    next->ClearMarksFromHere();
    next = next->replacement_;
  }
}

// Only pins that point at this very label are cleared. The label object itself is not deleted
// here.
void CVertex::DropNodeLabel(const CLetter* label) {
  VertexWalk::ByLocation(this, true, [&](CVertex& v) {
    for (CPinConnection& c : v.connections_) {
      CExtPin* pin = v.ResolvePin(c, true);
      if (pin && pin->nodeNameLabel == label) pin->nodeNameLabel = nullptr;
    }
    return false;
  });
}

// Takes no label to compare with: every pin reached on the net loses its branch label, whichever
// it was.
void CVertex::DropCurrentLabels() {
  VertexWalk::ByLocation(this, true, [&](CVertex& v) {
    for (CPinConnection& c : v.connections_) {
      if (CExtPin* pin = v.ResolvePin(c, true)) pin->branchLabel = nullptr;
    }
    return false;
  });
}

// Matches by pointer, so pins on the same net that carry a different voltage label keep it.
void CVertex::DropVoltageLabel(const CLetter* label) {
  VertexWalk::ByLocation(this, true, [&](CVertex& v) {
    for (CPinConnection& c : v.connections_) {
      CExtPin* pin = v.ResolvePin(c, true);
      if (pin && pin->nodeVoltageLabel == label) pin->nodeVoltageLabel = nullptr;
    }
    return false;
  });
}

// ---- text ----------------------------------------------------------------------------------

std::string CVertex::GetText() const {
  // Builds one nested text entry. A vertex at (10, 20) with no wires or parts gives "(Vertex
  // (property location (point 10 20)))" and a newline, the last parenthesis being added at the
  // end.
  std::string out =
      "(Vertex (property location (point " + std::to_string(x_) + " " + std::to_string(y_) + "))";
  for (std::int32_t index : wireIndices_) {
    if (index < 0) continue;
    const CWire* wire = document_ ? document_->GetWire(index) : nullptr;
    if (!wire) continue;  // a stale index names no net
    out += "(property wire " + QuotedText(wire->GetName()) + ")";
  }
  for (const CPinConnection& c : connections_) {
    const CPart* part = PartAt(c.partIndex);
    if (!part) continue;
    const CExtPin* pin = part->GetExtPin(c.pinIndex);
    // A connection whose part is gone is left out, but one whose pin is missing still writes an
    // empty pinref, so each partref is followed by its pinref.
    out += "(property partref " + QuotedText(part->GetUniqueName()) + ")(property pinref " +
           QuotedText(pin ? pin->GetPinName() : std::string()) + ")";
  }
  out += ")\n";
  return out;
}

}  // namespace skemora
