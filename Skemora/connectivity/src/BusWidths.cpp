// Bit widths before the nets are built: the widths that fixed pins give spread over the
// wiring, the buses sized from the vertices they touch, and the markers given one internal
// pin per bit of their vertex.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RebuildSupport.h"
#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CSegment.h"
#include "skemora/ModelContext.h"
#include "skemora/TBus.h"

namespace skemora {

using namespace rebuild;

namespace {

constexpr const char* kCaption = "skemora_test";
// Bounds the passes of ResolveBusWidths. Running out of them is not reported as an error; only a
// cycle found on the way is.
constexpr int kMaxPasses = 100;
// Iterations 1 to 10 may leave buses pending; reaching an eleventh counts as a cycle.
constexpr int kMaxSizingIterations = 10;
// Internal pins of one bus, trunk and branches together: 256 still pass, 257 are taken for a
// cycle.
constexpr int kMaxBusPins = 256;
// Fills the wire indices added here. Only the number of entries matters to the width resolution,
// since a vertex is as wide as its list of wire indices is long.
constexpr std::int32_t kUnclaimedBit = -2;

// Parts whose pins take their width from the wiring rather than give it.
bool TakesWidth(const CPart& part) {
  return part.IsBus() || part.IsMarker() || part.IsDigitalProbe() ||
         (part.IsDigital() && part.IsOutputPort() && !part.IsSevenSegment());
}

int WidthOf(const CVertex* vertex) {
  return vertex ? static_cast<int>(vertex->WireIndices().size()) : 0;
}

// Growing keeps the entries already there and fills the new ones as unclaimed; shrinking drops the
// highest bits. A negative width empties the list.
void SetWidth(CVertex& vertex, int width) {
  vertex.WireIndices().resize(static_cast<std::size_t>(std::max(0, width)), kUnclaimedBit);
}

// Keeps each bus once, in the order first met; callers look mainly at whether the list is empty,
// which decides on another sizing round.
void AddPending(std::vector<TBus*>& pending, TBus* bus) {
  if (std::find(pending.begin(), pending.end(), bus) == pending.end()) pending.push_back(bus);
}

std::vector<CExtPin*> BusPins(TBus& bus) {
  std::vector<CExtPin*> pins;
  if (!bus.GetExtPins()) return pins;
  const auto& list = bus.GetExtPins()->First();
  for (int i = 0; i < list.GetSize(); ++i)
    if (CExtPin* pin = list.GetAt(i)) pins.push_back(pin);
  return pins;
}

int InternalPinCount(const CPart& part) {
  return part.GetIntPins() ? part.GetIntPins()->First().GetSize() : 0;
}

// A marker whose one external pin owns every internal pin, so that bits can be added after
// its last pin.
bool IsWidenableMarker(const CPart& part) {
  if (!part.IsMarker() || !part.GetExtPins() || !part.GetIntPins()) return false;
  if (part.GetExtPins()->First().GetSize() != 1) return false;
  const CExtPin* ext = part.GetExtPin(0);
  return ext && ext->firstIntPin == 0;
}

}  // namespace

// A bus that follows its wiring loses its internal pins, and a marker keeps only its first
// one; the width resolution gives them back.
void rebuild::ReleaseVariableWidthPins(CPart& part) {
  if (auto* bus = dynamic_cast<TBus*>(&part); bus && bus->autoDistribute) {
    if (bus->GetIntPins()) bus->GetIntPins()->First().DeleteAll();
    for (CExtPin* pin : BusPins(*bus)) {
      pin->firstIntPin = 0;
      pin->intPinCount = 0;
    }
    return;
  }
  if (!IsWidenableMarker(part)) return;
  auto& list = part.GetIntPins()->First();
  // Runs from the last pin down, so that removing one does not shift those still to be visited.
  // The pin leaves the list before its use is given up.
  for (int i = list.GetSize() - 1; i >= 1; --i) {
    CElementInList* pin = list.GetAt(i);
    list.RemoveAt(i);
    if (pin) pin->Release();
  }
  part.GetExtPin(0)->intPinCount = static_cast<std::int16_t>(list.GetElement(0) ? 1 : 0);
}

// Carries one bit along all wiring reachable from the vertex and tells whether a width or a
// flagged neighbour's width changed. A vertex gains at most one entry per visit, so callers go
// through the bits upwards from 0: bits 0, 1 and 2 bring an empty vertex to width 3. Buses whose
// pin no longer matches a flagged vertex are added to pending, not resized here.
bool CCktDoc::PropagateWidth(CPart* /*origin*/, CSegment* cameFrom,
                             std::set<std::string>& visited, int bit, CVertex* vertex,
                             std::vector<TBus*>& pending) {
  if (!vertex || bit < 0) return false;
  bool changed = false;
  // Depth first on a stack of its own, so that a long wire cannot exhaust the call stack.
  struct Step {
    CVertex* vertex;
    CSegment* cameFrom;
  };
  std::vector<Step> open{{vertex, cameFrom}};
  while (!open.empty()) {
    const Step step = open.back();
    open.pop_back();
    CVertex& at = *step.vertex;
    if (bit >= WidthOf(&at)) {
      at.WireIndices().push_back(kUnclaimedBit);
      changed = true;
    }
    for (const CPinConnection& c : at.GetConnections()) {
      auto* bus = dynamic_cast<TBus*>(GetPart(c.partIndex));
      const CExtPin* ext = bus ? ExtPinOf(*bus, c) : nullptr;
      if (ext && at.busFlag && ext->intPinCount != WidthOf(&at)) AddPending(pending, bus);
    }
    const std::vector<CSegment*>& segments = at.GetSegments();
    // Pushed in reverse, so that the first segment is the first one popped and followed.
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
      CSegment* segment = *it;
      if (!segment || segment == step.cameFrom) continue;
      CVertex* a = segment->GetVertex(0);
      CVertex* b = segment->GetVertex(1);
      if (!a || !b) continue;
      // The key joins segment and bit, so each segment is crossed once for this bit; this is what
      // ends the walk on a closed loop of wires.
      if (!visited.insert(SegmentKey(*segment, bit)).second) continue;
      CVertex* other = a == &at ? b : a;
      // The bus flag spreads outwards, and the newly flagged vertex takes the full width of this
      // one at once, even where that makes it narrower.
      if (at.busFlag && !other->busFlag) {
        other->busFlag = true;
        if (WidthOf(other) != WidthOf(&at)) {
          SetWidth(*other, WidthOf(&at));
          changed = true;
        }
      }
      open.push_back({other, segment});
    }
  }
  return changed;
}

// Pin 0 is the trunk and the others are branches; the aim is a trunk as wide as the branches
// together. Widths start from the vertices, and pins that are no width source are open to
// adjustment. The result tells whether another pass is needed.
bool CCktDoc::SizeBusPart(TBus& bus, std::vector<TBus*>& pending) {
  if (!bus.autoDistribute) return false;
  const std::vector<CExtPin*> pins = BusPins(bus);
  if (pins.empty()) return false;
  const int n = static_cast<int>(pins.size());
  const int before = InternalPinCount(bus);
  std::vector<int> width(static_cast<std::size_t>(n), 0);
  bool changed = false;
  for (int i = 0; i < n; ++i) {
    CExtPin& pin = *pins[static_cast<std::size_t>(i)];
    const CVertex* vertex = pin.GetVertex();
    const int vertexWidth = WidthOf(vertex);
    // A flagged vertex has its width from elsewhere, so the pin counts as fixed from here on.
    if (vertex && vertex->busFlag && !pin.widthSource) pin.widthSource = true;
    if (pin.intPinCount != vertexWidth) changed = true;
    width[static_cast<std::size_t>(i)] = vertexWidth;
  }
  auto branchSum = [&] {
    int sum = 0;
    for (int i = 1; i < n; ++i) sum += width[static_cast<std::size_t>(i)];
    return sum;
  };
  auto total = [&] { return width[0] + branchSum(); };
  std::vector<int> openPins;
  for (int i = 0; i < n; ++i)
    if (!pins[static_cast<std::size_t>(i)]->widthSource) openPins.push_back(i);
  const int trunk = width[0];
  const int branches = branchSum();

  auto recreate = [&] {
    bus.CreateBusPins(width);
    // A bus that grew must pass its new bits on to the wiring, so it asks for another sizing
    // round.
    if (before < total()) AddPending(pending, &bus);
    return true;
  };

  // With no pin open the vertex widths stand as they are, and the internal pins are made again
  // only if their number or distribution differs.
  if (openPins.empty()) {
    if (changed || before != total()) bus.CreateBusPins(width);
    return changed;
  }
  if (openPins.size() == 1) {
    const int open = openPins.front();
    if (open == 0) {
      width[0] = branches;
    } else {
      // The open branch takes what the trunk has left over. Its own old width is taken out of the
      // sum first: trunk 8 with branches 3 and an open 0 gives 8 - (3 - 0) = 5.
      width[static_cast<std::size_t>(open)] =
          std::max(0, trunk - (branches - width[static_cast<std::size_t>(open)]));
    }
    // Now counted as fixed, so the next call finds no open pin and can report that nothing
    // changed.
    pins[static_cast<std::size_t>(open)]->widthSource = true;
    return recreate();
  }
  // A balanced bus stops here. Going on would end in recreate, which reports a change each time
  // and would keep the passes running.
  if (trunk == branches && before > 0 && !changed) return false;

  const CExtPin& trunkPin = *pins[0];
  int sourceBranches = 0;
  std::vector<int> openBranches;
  for (int i = 1; i < n; ++i) {
    if (pins[static_cast<std::size_t>(i)]->widthSource)
      sourceBranches += width[static_cast<std::size_t>(i)];
    else
      openBranches.push_back(i);
  }
  if (trunk <= branches) {
    // The trunk is what its vertex fixes, or what the branches need; the open branches share
    // what is left, first to last.
    const int whole = trunkPin.widthSource ? WidthOf(trunkPin.GetVertex()) : branches;
    width[0] = whole;
    int remaining = std::max(0, whole - sourceBranches);
    int left = static_cast<int>(openBranches.size());
    for (int i : openBranches) {
      int share = remaining / left;
      const int vertexWidth = WidthOf(pins[static_cast<std::size_t>(i)]->GetVertex());
      // A branch whose vertex is wider than its even share gets the vertex width while enough is
      // left. With 8 to share and two open branches of vertex width 5, the first gets 5 instead of
      // 4 and the second the remaining 3.
      if (vertexWidth > share && remaining >= vertexWidth) share = vertexWidth;
      width[static_cast<std::size_t>(i)] = share;
      remaining -= share;
      --left;
    }
    return recreate();
  }
  // The trunk is wider than the branches: the open branches share it, last to first.
  if (trunkPin.intPinCount == trunk && before == 2 * trunk && before != 0) return changed;
  int whole = trunk;
  if (trunkPin.widthSource)
    whole = WidthOf(trunkPin.GetVertex());
  else if (trunk < (before + 1) / 2)
    whole = before - trunk;
  int remaining = std::max(0, whole - sourceBranches);
  int left = static_cast<int>(openBranches.size());
  for (auto it = openBranches.rbegin(); it != openBranches.rend(); ++it) {
    // Division rounds down and the remainder moves on to the earlier branches: 7 over three open
    // branches gives 2 to the last, 2 to the middle one and 3 to the first.
    const int share = left > 0 ? remaining / left : 0;
    width[static_cast<std::size_t>(*it)] = share;
    remaining -= share;
    --left;
  }
  for (int i = 1; i < n; ++i) {
    CExtPin& pin = *pins[static_cast<std::size_t>(i)];
    const CVertex* vertex = pin.GetVertex();
    // Only a flagged vertex keeps a branch fixed; the others stay open, so a later round can share
    // the trunk out anew.
    pin.widthSource = vertex && vertex->busFlag;
  }
  width[0] = std::min(whole, branchSum());
  return recreate();
}

// Settles all buses together, since resizing one can change the vertices of another. Sizing and
// spreading alternate until no bus is pending; error is set when a bus grows too large or the
// rounds run out, and the connectivity is then reset.
bool CCktDoc::CheckBusCycles(std::vector<TBus*>& pending, bool& error) {
  bool changed = false;
  std::vector<TBus*> buses;
  ForEach<CPart>(parts, [&](CPart& part) {
    if (auto* bus = dynamic_cast<TBus*>(&part)) buses.push_back(bus);
  });
  // A bus of its own definition has the pins its groups give.
  for (TBus* bus : buses) {
    if (bus->autoDistribute) continue;
    bus->RebuildInternalPins();
    bus->BuildJoinLists();
    for (CExtPin* pin : BusPins(*bus))
      for (int bit = 0; bit < pin->intPinCount; ++bit) {
        std::set<std::string> visited;
        changed |= PropagateWidth(bus, nullptr, visited, bit, pin->GetVertex(), pending);
      }
  }
  for (int iteration = 1; !error; ++iteration) {
    // Earlier entries can be dropped, as each round sizes all the self-distributing buses and
    // collects its own.
    pending.clear();
    for (TBus* bus : buses) {
      if (!bus->autoDistribute) continue;
      changed |= SizeBusPart(*bus, pending);
      if (InternalPinCount(*bus) > kMaxBusPins) {
        error = true;
        break;
      }
      if (Context().netlistError || pending.empty()) continue;
      for (CExtPin* pin : BusPins(*bus)) {
        CVertex* vertex = pin->GetVertex();
        if (!vertex) continue;
        if (!vertex->busFlag && pin->widthSource) vertex->busFlag = true;
        // The vertex takes the new pin width before the bits are spread; otherwise the walk would
        // carry the old width to its neighbours.
        if (WidthOf(vertex) != pin->intPinCount) SetWidth(*vertex, pin->intPinCount);
        for (int bit = 0; bit < pin->intPinCount; ++bit) {
          std::set<std::string> visited;
          changed |= PropagateWidth(bus, nullptr, visited, bit, vertex, pending);
        }
      }
    }
    if (iteration > kMaxSizingIterations) error = true;
    if (pending.empty()) break;
  }
  if (error) {
    platform::ShowMessage("Possible illegal cycle of bus connections.", kCaption);
    ResetConnectivity();
    changed = true;
  }
  return changed;
}

// Only widens: a marker that already has as many bits as its vertex is left alone. One bit on a
// vertex of width 4 gains three.
bool CCktDoc::CheckMarkerWidths(bool& error) {
  bool changed = false;
  ForEach<CPart>(parts, [&](CPart& part) {
    if (!IsWidenableMarker(part)) return;
    CExtPin& ext = *part.GetExtPin(0);
    CVertex* vertex = ext.GetVertex();
    if (!vertex) return;
    int have = std::min<int>(ext.intPinCount, InternalPinCount(part));
    // Neither side gives a width, so the marker falls back to a single bit.
    if (have == 0 && WidthOf(vertex) == 0) SetWidth(*vertex, 1);
    const int want = WidthOf(vertex);
    if (have >= want) return;
    for (; have < want; ++have) {
      // Internal pins beyond the external pin's count are used up first; a new one is appended
      // only when the list is exhausted.
      if (have >= InternalPinCount(part)) part.AppendBitPin(0);
    }
    ext.intPinCount = static_cast<std::int16_t>(want);
    changed = true;
  });
  if (error) {
    platform::ShowMessage("Possible illegal cycle of marker connections.", kCaption);
    ResetConnectivity();
    changed = true;
  }
  return changed;
}

// Repeats spreading and sizing until a pass changes nothing. Returns false only after a cycle,
// when buses and widenable markers are left without pins.
bool CCktDoc::ResolveBusWidths() {
  int& netlistError = Context().netlistError;
  bool error = false;
  for (int pass = 0; pass < kMaxPasses && !error; ++pass) {
    bool changed = false;
    std::vector<TBus*> pending;
    ForEach<CPart>(parts, [&](CPart& part) {
      // Buses give no width in this step; CheckBusCycles sizes them from the vertices, and their
      // widthSource flags last from pass to pass.
      if (part.IsBus()) return;
      const bool source = !TakesWidth(part);
      ForEachExtPin(part, [&](CExtPin& ext) {
        ext.widthSource = source;
        CVertex* vertex = ext.GetVertex();
        if (!vertex) return;
        for (int bit = 0; bit < ext.intPinCount; ++bit) {
          const CIntPin* pin = IntPinOf(part, ext, bit);
          // A pin that already has a wire neither spreads its bit nor flags its vertex.
          if (!pin || pin->GetWire()) continue;
          // A pin that takes its width leaves a width fixed by another pin in place.
          if (source) vertex->busFlag = true;
          std::set<std::string> visited;
          changed |= PropagateWidth(&part, nullptr, visited, bit, vertex, pending);
        }
      });
    });
    if (!netlistError) {
      // The |= form makes both calls run even when changed is already true; a short-circuiting ||
      // would skip them.
      changed |= CheckBusCycles(pending, error);
      changed |= CheckMarkerWidths(error);
    }
    if (!changed) break;
  }
  if (!error) return true;
  // After a cycle the variable-width parts carry no pins, so this rebuild builds no nets for
  // them.
  ForEach<CPart>(parts, [](CPart& part) {
    if (IsWidenableMarker(part)) part.GetExtPin(0)->intPinCount = 0;
    if (auto* bus = dynamic_cast<TBus*>(&part)) {
      if (bus->GetIntPins()) bus->GetIntPins()->First().DeleteAll();
      for (CExtPin* pin : BusPins(*bus)) pin->intPinCount = 0;
    }
  });
  return false;
}

}  // namespace skemora
