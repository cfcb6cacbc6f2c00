/*
 * Ties a wire to the pins it joins and derives from them its logic value, its geometry and its
 * stored form. Two lists drive this: intPins_ leads through parts to the drawn vertices, and
 * modelPins_ leads to the simulation models. ResolveLogicValue turns the model pins' drives into
 * logicState and logicStrength, and UpdateValueFromDriver then hands that pair to the pins and
 * queues the models it affects. Bounds, moves and redraws run through WalkNet, which shares a
 * visited list owned by the caller. Old files hold connection triples, which Serialize collects
 * and RelinkPinRefs turns into links once the models are there.
 */
#include "skemora/CWire.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <stdexcept>
#include <string>

#include "WiringText.h"
#include "platform/Messages.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/ModelContext.h"
#include "skemora/TModelPin.h"
#include "skemora/ViewSeam.h"
#include "skemora/WireGeometry.h"
#include "common/SexprTokens.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CWire, "CElementInList")

CWire::CWire() { Reset(); }

CWire::CWire(CCktDoc* doc) {
  // Reset leaves document_ alone, so setting it first is enough.
  document_ = doc;
  Reset();
}

// Copies the names, the node number and the logic state, but neither pin list. A pin refers back
// to its wire, so copied lists would name pins that still point at the other wire.
CWire::CWire(const CWire& other)
    : CElementInList(other),
      rootName(other.rootName),
      value(other.value),
      logicState(other.logicState),
      logicStrength(other.logicStrength),
      name_(other.name_),
      nodeNumber_(other.nodeNumber_) {
  // References and the explicit-name mark belong to one wire object, so the copy starts without
  // them.
  refCount_ = 0;
  explicitName = false;
}

CWire::~CWire() {
  // The object holding this wire as pending must forget it before the memory goes, as must the
  // pins that DetachAll unlinks next.
  if (pendingIn) pendingIn->DropPendingWire(this);
  DetachAll();
}

// Puts the values back to their starting state. The pin lists, name_, digitalName_,
// oldConnections_ and the document stay as they are, so this does not unlink a wire.
void CWire::Reset() {
  value = kNoValue;
  nodeNumber_ = -1;
  logicStrength = 0;
  // Level -2 with strength 0 is the undriven state from which ResolveLogicValue also starts. Legal
  // levels run from -2 to 1 and strengths from 0 to 4.
  logicState = -2;
  rootName.clear();
  valueMin = -2147483647.0;
  valueMax = 2147483647.0;
  refCount_ = 0;
  displayFlag = 0;
  runMark = 0;
  explicitName = false;
}

// Renames the wire and copies the name and its explicit mark into the listed internal pins, which
// keep their own copy. Model pins are not told.
void CWire::SetName(const std::string& name, bool explicitFlag) {
  SetPlainName(name);
  for (CIntPin* pin : intPins_) {
    if (!pin) continue;
    pin->nodeName = name;
    pin->explicitName = explicitFlag ? 1 : 0;
  }
  explicitName = explicitFlag;
}

// The document's wire index, while it has one, follows the number and the name.
void CWire::SetPlainName(const std::string& name) {
  // The wire has to leave the index under its old name. Once name_ has changed, the entry filed
  // under the old one could no longer be matched to this wire.
  if (document_) document_->LeaveWireIndex(*this);
  name_ = name;
  if (document_) document_->JoinWireIndex(*this);
}

void CWire::SetNodeNumber(std::int16_t n) {
  // Same order as in SetPlainName: leave under the old number, change it, then join under the new
  // one.
  if (document_) document_->LeaveWireIndex(*this);
  nodeNumber_ = n;
  if (document_) document_->JoinWireIndex(*this);
}

void CWire::AddIntPin(CIntPin* pin) {
  if (!pin) return;
  // Adding a pin twice leaves one entry, but the pin is still told to move here, which repairs a
  // pin that is listed while pointing elsewhere.
  if (!HasIntPin(pin)) intPins_.push_back(pin);
  pin->MoveToWire(this);
  displayFlag = 0;
}

// Replaces the pin in an existing slot and does not lengthen the list. A null pin leaves an empty
// slot, which is why loops over intPins_ test for null.
void CWire::SetIntPinAt(int index, CIntPin* pin) {
  if (index < 0 || index >= static_cast<int>(intPins_.size()))
    throw std::invalid_argument("CWire::SetIntPinAt: index outside the list");
  intPins_[static_cast<std::size_t>(index)] = pin;
  if (pin) pin->MoveToWire(this);
}

void CWire::RemoveIntPin(CIntPin* pin) {
  if (!pin) return;
  std::erase(intPins_, pin);
  // A pin that has already moved to another wire keeps that wire; clearing it without the test
  // would cut the newer link.
  if (pin->GetWire() == this) pin->SetWire(nullptr);
}

bool CWire::HasIntPin(const CIntPin* pin) const {
  return std::find(intPins_.begin(), intPins_.end(), pin) != intPins_.end();
}

// Unlinks both kinds of pin, so that none is left pointing at a wire that is being destroyed.
void CWire::DetachAll() {
  for (CIntPin* pin : intPins_)
    if (pin && pin->GetWire() == this) pin->SetWire(nullptr);
  intPins_.clear();
  DetachModelPins();
}

// Links both sides: the pin enters this wire's list and the wire is added to the pin. Use
// AddModelPinRef where the pin's side is set by other means.
void CWire::AddModelPin(CBehPin* pin) {
  if (!pin) return;
  if (!HasModelPin(pin)) {
    modelPins_.push_back(pin);
    KeepRunPins();
  }
  pin->AddWire(this);
}

// Changes the wire's side alone. The caller has to set the pin's side, as RelinkPinRefs does with
// pin->wire.
void CWire::AddModelPinRef(CBehPin* pin) {
  if (pin && !HasModelPin(pin)) {
    modelPins_.push_back(pin);
    KeepRunPins();
  }
}

// Undoes AddModelPin on both sides; DropModelPin is the one-sided form.
void CWire::RemoveModelPin(CBehPin* pin) {
  if (!pin) return;
  std::erase(modelPins_, pin);
  KeepRunPins();
  pin->RemoveWire(this);
}

// Compares the pointer without following it, so the call also works for a pin that is in the
// middle of its own destruction.
void CWire::DropModelPin(CBehPin* pin) {
  std::erase(modelPins_, pin);
  KeepRunPins();
}

// Mirrors the front of modelPins_ into the fixed array runPins_. It has to follow each change to
// modelPins_, or the simulation loops would run over pins that have been removed or miss new ones.
void CWire::KeepRunPins() {
  // The count is the full list size, even when the list is longer than kRunPins and the array
  // holds just its beginning. Array slots past the count keep old pointers and must not be read.
  runPinCount_ = static_cast<std::uint32_t>(modelPins_.size());
  std::copy_n(modelPins_.begin(), std::min(modelPins_.size(), kRunPins), runPins_);
}

void CWire::DetachModelPins() {
  // The list is taken out of the member before any pin is called, so a pin that calls back into
  // this wire finds an empty list and cannot disturb the loop.
  const std::vector<CBehPin*> listed = std::move(modelPins_);
  modelPins_.clear();
  KeepRunPins();
  for (CBehPin* pin : listed)
    if (pin) pin->RemoveWire(this);
}

void CWire::RemoveSubcktModelPins() {
  // Works on a copy because RemoveModelPin erases from modelPins_, which would invalidate the
  // iterators of a loop over the member itself.
  const std::vector<CBehPin*> listed = modelPins_;
  for (CBehPin* pin : listed)
    if (pin && pin->owner && pin->owner->IsSubcircuitModel()) RemoveModelPin(pin);
}

// Turns the triples kept in oldConnections_ (part index, group, pin) into links to model pins. A
// negative part index means ownModel, others index models. An index past the end, a null model or
// an unknown pin is skipped without a message. The triples are kept, so the links can be built
// again.
void CWire::RelinkPinRefs(const std::vector<CBehavior*>& models, CBehavior* ownModel) {
  // Dropping the present links first keeps a second run from mixing old links with new ones.
  DetachModelPins();
  for (const auto& ref : oldConnections_) {
    const std::int32_t partIndex = ref[0];
    std::int32_t group = ref[1];
    CBehavior* model = nullptr;
    if (partIndex < 0) {
      model = ownModel;
      // Seen from the circuit's own model the two groups change places: 1 becomes 2 and 2 becomes
      // 1.
      group = 3 - group;
    } else if (partIndex < static_cast<std::int32_t>(models.size())) {
      model = models[static_cast<std::size_t>(partIndex)];
    }
    if (!model) continue;
    // Groups count from 1 and lie one after the other in the model's pin numbering. With a group
    // size of 8, {0, 1, 4} gives pin 4 + 0 * 8 = 4, while {-1, 1, 4} first has its group turned
    // into 2 and gives 4 + 1 * 8 = 12.
    CBehPin* pin = model->GetModelPin(ref[2] + (group - 1) * model->GetPinGroupSize());
    if (!pin) continue;
    if (partIndex == -1) {
      pin->SetWire(this);
    } else {
      // Here the two sides are set separately: the wire's list through AddModelPinRef, the pin's
      // side by direct assignment.
      AddModelPinRef(pin);
      pin->wire = this;
    }
  }
}

void CWire::ReadPinRefs(platform::Archive& ar) {
  Reset();
  // A record is three 16-bit values, hence 6 bytes for each counted item.
  const std::uint32_t n = ReadCheckedWordCount(ar, 6);
  for (std::uint32_t i = 0; i < n; ++i) {
    // The three reads are separate statements because C++ leaves the evaluation order of function
    // arguments open; reading inside the call could swap part, group and pin.
    const std::int32_t part = ar.ReadShort();
    const std::int32_t group = ar.ReadShort();
    const std::int32_t pin = ar.ReadShort();
    AddPinRef(part, group, pin);
  }
}

bool CWire::HasModelPin(const CBehPin* pin) const {
  return std::find(modelPins_.begin(), modelPins_.end(), pin) != modelPins_.end();
}

// Builds a readable listing of the model pins. A pin without an owner gets its name alone, since
// the reference name and title come from the owning model.
std::string CWire::GetReportText(int level) const {
  std::string text = "Wire: " + name_ + "\n" + "level: " + std::to_string(level) + "\n";
  for (const CBehPin* pin : modelPins_) {
    if (!pin) continue;
    if (const CBehavior* owner = pin->owner)
      text += "  PinName: " + pin->name + "\n  Model RefName: " + owner->refname +
              "\n  Model title: " + owner->title + "\n";
    else
      text += "  PinName: " + pin->name + "\n ";
  }
  return text + "\n";
}

// Writes the current layout but reads several older ones, chosen by fileVersionRead. The reads
// must keep the order of the writes, because the archive is a plain sequence without field names.
void CWire::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    CElementInList::Serialize(ar);
    ar.WriteWord(static_cast<std::uint16_t>(intPins_.size()));
    for (const CIntPin* pin : intPins_) ar.WriteObject(pin);
    ar.WriteWord(static_cast<std::uint16_t>(modelPins_.size()));
    for (const CBehPin* pin : modelPins_) ar.WriteObject(pin);
    ar.WriteShort(nodeNumber_);
    // Both names share one string: "N1" with digital name "D0" is stored as "N1;D0". Without a
    // digital name no semicolon is added.
    ar.WriteString(digitalName_.empty() ? name_ : name_ + ";" + digitalName_);
    return;
  }
  const int v = Context().fileVersionRead;
  try {
    CElementInList::Serialize(ar);
    // The count has the same place in both layouts but counts different things: object references
    // from version 22 on, 6-byte triples before that.
    const std::uint32_t n = ReadCheckedWordCount(ar, v >= 22 ? 2 : 6);
    if (v >= 22) {
      for (std::uint32_t i = 0; i < n; ++i) {
        auto* pin = static_cast<CIntPin*>(ar.ReadObject(&CIntPin::StaticClass()));
        if (pin) intPins_.push_back(pin);
      }
      if (v >= 40) {
        const std::uint32_t m = ReadCheckedWordCount(ar, 2);
        for (std::uint32_t i = 0; i < m; ++i) {
          // Both sides hold the link, so whichever of pin and wire is freed first leaves the
          // other nothing dangling.
          auto* pin = dynamic_cast<CBehPin*>(ar.ReadObject());
          // The pin is listed before AddWire is called on it. Null, an object of another class and
          // a repeated pin are passed over, though their archive entries have been consumed.
          if (pin && !HasModelPin(pin)) {
            modelPins_.push_back(pin);
            pin->AddWire(this);
          }
          KeepRunPins();
        }
      }
    } else {
      for (std::uint32_t i = 0; i < n; ++i) {
        const std::int32_t part = ar.ReadShort();
        const std::int32_t kind = ar.ReadShort();
        const std::int32_t pin = ar.ReadShort();
        // The models may not be known yet, so the raw triple is stored for RelinkPinRefs to
        // resolve.
        oldConnections_.push_back({part, kind, pin});
      }
    }
    nodeNumber_ = ar.ReadShort();
    // Files before version 41 carry no name at this point, and name_ then stays as it was.
    if (v >= 41) {
      const std::string text = ar.ReadString();
      // The split is at the first semicolon: "N1;D0" gives name_ "N1" and digitalName_ "D0".
      // Further semicolons stay in the digital name.
      const std::size_t semicolon = text.find(';');
      if (semicolon == std::string::npos) {
        name_ = text;
      } else {
        name_ = text.substr(0, semicolon);
        digitalName_ = text.substr(semicolon + 1);
      }
    }
  } catch (const std::exception&) {
    // The failure is recorded in the shared context and not passed on, so the code that loads the
    // document has to look at loadError. The wire keeps whatever was read before the exception.
    Context().loadError = true;
    platform::Alert(kWireSerializeMessage);
  }
}

// ---- net geometry --------------------------------------------------------------------------

CVertex* CWire::VertexOfIntPin(const CIntPin* pin) const {
  // Follows pin, part, external pin and vertex in turn, and gives null where a link is missing.
  // Callers hand the result straight to WalkNet, which accepts null.
  if (!pin || !pin->GetPart()) return nullptr;
  const CExtPin* ext = pin->GetPart()->GetExtPin(pin->extPinIndex);
  return ext ? ext->GetVertex() : nullptr;
}

// Visits each vertex of the net reachable from start once (by identity): along segments, and
// through parts that join all their pins into one net to their other pins on this net.
template <class Visit>
void CWire::WalkNet(CVertex* start, std::vector<CVertex*>& visited, Visit&& visit) const {
  // Depth-first with an explicit stack, so a long net does not use up the call stack. The visited
  // list outlives the call: starting again from a vertex already in it does nothing, which lets
  // callers start from several pins of one net.
  if (!start) return;
  auto seen = [&](const CVertex* v) {
    return std::find(visited.begin(), visited.end(), v) != visited.end();
  };
  std::vector<CVertex*> stack{start};
  while (!stack.empty()) {
    CVertex* v = stack.back();
    stack.pop_back();
    // A vertex can be pushed by two neighbours before it is popped, so the test on pushing is not
    // enough. Without this one it would be visited twice, and MoveFrom would shift it twice.
    if (seen(v)) continue;
    visited.push_back(v);
    // The visitor runs before the neighbours are gathered. It may move the vertex, since the walk
    // tells vertices apart by address and not by position.
    visit(*v);
    for (CSegment* segment : v->GetSegments()) {
      CVertex* far = GetOtherVertex(v, *segment);
      if (far && !seen(far)) stack.push_back(far);
    }
    // The vertex's own document comes first because partIndex is looked up in it; the wire's
    // document is the fallback.
    const CCktDoc* doc = v->GetDocument() ? v->GetDocument() : document_;
    if (!doc) continue;
    for (const CPinConnection& c : v->GetConnections()) {
      const CPart* part = doc->GetPart(c.partIndex);
      if (!part || !part->JoinsPinsIntoOneNet() || !part->GetIntPins()) continue;
      for (CElementInList* element : part->GetIntPins()->First().Slots()) {
        auto* intPin = static_cast<CIntPin*>(element);
        // Skips pins on other wires and the pin through which the walk reached the part, leaving
        // the part's other connections to this net.
        if (!intPin || intPin->GetWire() != this || intPin->extPinIndex == c.pinIndex) continue;
        const CExtPin* ext = part->GetExtPin(intPin->extPinIndex);
        CVertex* other = ext ? ext->GetVertex() : nullptr;
        if (other && !seen(other)) stack.push_back(other);
      }
    }
  }
}

void CWire::CollectBounds(CVertex* start, std::vector<CVertex*>& visited, CRect& bounds) const {
  // Both ends of every segment widen the bounds, whichever way the segment was drawn.
  WalkNet(start, visited, [&](CVertex& v) {
    // Bounds grow from segment ends, so a vertex without segments adds nothing and may leave the
    // bounds empty.
    for (const CSegment* segment : v.GetSegments()) {
      for (int end = 0; end < 2; ++end) {
        const CVertex* e = segment->GetVertex(end);
        if (!e) continue;
        bounds.left = std::min(bounds.left, e->GetX());
        bounds.top = std::min(bounds.top, e->GetY());
        bounds.right = std::max(bounds.right, e->GetX());
        bounds.bottom = std::max(bounds.bottom, e->GetY());
      }
    }
  });
}

namespace {
// Inverted on purpose, so that the first point replaces all four sides: for x = 10, min(INT_MAX,
// 10) and max(-INT_MAX, 10) both give 10. Bounds that stay in this state have left greater than
// right.
constexpr CRect kEmptyBounds{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
}

bool CWire::BoundsInside(const CRect& b, const CRect& r) {
  // Touching edges count as inside. Empty bounds pass as well: their left is INT_MAX and their
  // right -INT_MAX, so a net without segments is inside any ordinary rectangle.
  return b.left >= r.left && b.right <= r.right && b.top >= r.top && b.bottom <= r.bottom;
}

bool CWire::BoundsCrossed(const CRect& b, const CRect& r) {
  // Both comparisons are strict: with bounds from 0 to 100, a rectangle edge at 40 counts and one
  // at 100 does not. One edge of the four is enough. For empty bounds nothing lies between the
  // limits, so the answer is false.
  auto between = [](std::int32_t c, std::int32_t lo, std::int32_t hi) { return c > lo && c < hi; };
  return between(r.left, b.left, b.right) || between(r.right, b.left, b.right) ||
         between(r.top, b.top, b.bottom) || between(r.bottom, b.top, b.bottom);
}

// Measures the part of the net reachable from start, whereas IsInsideRect measures from the wire's
// pins.
bool CWire::IsInsideRectFrom(CVertex* start, const CRect& rect) const {
  std::vector<CVertex*> visited;
  CRect bounds = kEmptyBounds;
  CollectBounds(start, visited, bounds);
  return BoundsInside(bounds, rect);
}

bool CWire::CrossesRectFrom(CVertex* start, const CRect& rect) const {
  std::vector<CVertex*> visited;
  CRect bounds = kEmptyBounds;
  CollectBounds(start, visited, bounds);
  return BoundsCrossed(bounds, rect);
}

// Gathers the bounds from model pins and internal pins together. The shared visited list keeps a
// net reached through several pins from being walked again. Without any drawn segment the result
// is the inverted empty rectangle.
CRect CWire::GetBounds() const {
  CRect bounds = kEmptyBounds;
  std::vector<CVertex*> visited;
  for (const CBehPin* modelPin : modelPins_) {
    const CPart* part = modelPin ? modelPin->part : nullptr;
    if (!part || !part->HasSimulationModel()) continue;
    // A model pin that knows its internal pin leads straight to one vertex. With a negative index,
    // the part's internal pins are searched for those on this wire.
    if (modelPin->intPinIndex >= 0) {
      CollectBounds(VertexOfIntPin(part->GetIntPin(modelPin->intPinIndex)), visited, bounds);
    } else if (part->GetIntPins()) {
      for (CElementInList* element : part->GetIntPins()->First().Slots()) {
        auto* intPin = static_cast<CIntPin*>(element);
        if (intPin && intPin->GetWire() == this)
          CollectBounds(VertexOfIntPin(intPin), visited, bounds);
      }
    }
  }
  for (const CIntPin* pin : intPins_) CollectBounds(VertexOfIntPin(pin), visited, bounds);
  return bounds;
}

bool CWire::IsInsideRect(const CRect& rect) const { return BoundsInside(GetBounds(), rect); }

bool CWire::CrossesRect(const CRect& rect) const { return BoundsCrossed(GetBounds(), rect); }

void CWire::MoveFrom(CVertex* start, std::vector<CVertex*>& visited, std::int32_t dx,
                     std::int32_t dy) {
  // Passing one visited list to several calls moves a shared vertex once, however many starts lead
  // to it.
  WalkNet(start, visited, [&](CVertex& v) { v.Offset(dx, dy); });
}

void CWire::RedrawFrom(CVertex* start, std::vector<CVertex*>& visited, QPainter* dc, int drawKind) {
  // The wire's document is preferred, then that of the start vertex. With neither, drawing goes on
  // in normal mode and the digital state of parts is left out.
  CCktDoc* doc = document_ ? document_ : (start ? start->GetDocument() : nullptr);
  const int mode = doc ? doc->drawingMode : kDrawModeNormal;
  std::vector<CSegment*> drawn;
  WalkNet(start, visited, [&](CVertex& v) {
    for (CSegment* segment : v.GetSegments()) {
      // A segment is met from both of its end vertices; the list makes sure it is drawn once in
      // this walk.
      if (std::find(drawn.begin(), drawn.end(), segment) != drawn.end()) continue;
      drawn.push_back(segment);
      segment->Draw(dc, doc, mode, drawKind);
    }
    if (!doc || !doc->isSubcircuit) return;
    for (const CPinConnection& c : v.GetConnections()) {
      CPart* part = doc->GetPart(c.partIndex);
      if (part && part->ShowsDigitalState()) part->RedrawDigitalState(dc);
    }
  });
}

void CWire::Redraw(QPainter* dc, CCktDoc*) {
  // One visited list for the whole loop, so pins on the same connected net do not redraw it again.
  std::vector<CVertex*> visited;
  for (const CIntPin* pin : intPins_) RedrawFrom(VertexOfIntPin(pin), visited, dc);
}

// Sets the length in either direction and marks new places with -1. {3, 7} resized to 4 becomes
// {3, 7, -1, -1}, and resized to 1 becomes {3}. A negative size empties the list.
void GrowIndexArray(std::vector<std::int32_t>& indices, int newSize) {
  if (newSize < 0) newSize = 0;
  indices.resize(static_cast<std::size_t>(newSize), -1);
}

namespace {

struct ModelPinKinds {
  int analog = 0;
  int digital = 0;
  int drivers = 0;
};

// Sorts the pins into digital and analog; a pin that is neither adds to no count. A digital pin of
// direction 1 or 2 also counts as a driver.
ModelPinKinds CountModelPins(const std::vector<CBehPin*>& pins) {
  ModelPinKinds k;
  for (const CBehPin* pin : pins) {
    if (!pin) continue;
    if (pin->IsDigital()) {
      ++k.digital;
      if (pin->direction == 1 || pin->direction == 2) ++k.drivers;
    } else if (pin->IsAnalog()) {
      ++k.analog;
    }
  }
  return k;
}

}  // namespace

bool CWire::IsDigital() const {
  const ModelPinKinds k = CountModelPins(modelPins_);
  // A wire with no pins of either kind is not digital, not analog and not mixed, so a false answer
  // here does not imply IsAnalog.
  return k.analog == 0 && k.digital > 0;
}

bool CWire::IsAnalog() const {
  const ModelPinKinds k = CountModelPins(modelPins_);
  return k.analog > 0 && k.digital == 0;
}

bool CWire::IsMixed() const {
  const ModelPinKinds k = CountModelPins(modelPins_);
  return k.analog > 0 && k.digital > 0;
}

bool CWire::HasDigitalDriver() const { return CountModelPins(modelPins_).drivers > 0; }

// ---- logic value -----------------------------------------------------------------------------

namespace {

bool IsMarkerPin(const CBehPin* pin) { return pin && pin->owner && pin->owner->IsMarker(); }

// A pin of a plain digital model (marked by its model, which is still its owner): a logic pin
// whose drive is its current pair, read here without the model's virtual calls.
bool IsPlainLogicPin(const CBehPin* pin) {
  // Comparing with the present owner makes a mark left by an earlier owner ineffective once the
  // pin has moved to another model.
  return pin->plainLogicOwner && pin->plainLogicOwner == pin->owner;
}

bool DriveInRange(std::int32_t level, std::int32_t strength) {
  return level >= -2 && level <= 1 && strength >= 0 && strength <= 4;
}

// The pin's drive as its model gives it; a plain pin's read directly when in range (out of
// range its model's own answer reports it).
void PinOutput(CBehPin* pin, std::int16_t& level, std::int16_t& strength) {
  if (IsPlainLogicPin(pin)) {
    // The cast relies on pins marked as plain being TModelPin objects; the mark has to keep that
    // promise, as nothing is checked here.
    const auto* logic = static_cast<const TModelPin*>(pin);
    // The range test comes before the narrowing to 16 bits, so an out-of-range 32-bit number
    // cannot turn into a legal one.
    if (DriveInRange(logic->currentLevel, logic->currentStrength)) {
      level = static_cast<std::int16_t>(logic->currentLevel);
      strength = static_cast<std::int16_t>(logic->currentStrength);
      return;
    }
  }
  // Needs a pin with an owner, since the model supplies the answer.
  pin->owner->GetPinOutput(*pin, level, strength);
}

}  // namespace

// Reports a bad pair but does not correct it. The callers here ignore the result and carry on.
bool CWire::CheckLogicRange() const {
  if (logicStrength < 0 || logicStrength > 4 || logicState < -2 || logicState > 1) {
    platform::Alert(kWireValueMessage);
    return false;
  }
  return true;
}

// Combines the drives of the model pins: the strongest wins, and equal strength with different
// levels gives -1. For example (1, strength 2) then (0, strength 3) gives level 0 at 3; a further
// (1, strength 3) gives -1, which stays until a stronger drive arrives. The order of the pins
// matters, because the first pin decides how the others are treated.
void CWire::ResolveLogicValue(CCktDoc* doc) {
  const std::span<CBehPin* const> pins = RunPins();
  if (pins.empty()) return;
  CBehPin* first = pins.front();
  const bool firstPlain = IsPlainLogicPin(first);
  // A wire whose first pin is not a logic pin keeps its old value, as does one without pins. No
  // null test is needed, as the adding methods and Serialize keep null out of modelPins_.
  if (!firstPlain && !first->IsLogicPin()) return;
  // Kept so that the repaint at the end can be limited to a real change of level.
  const std::int32_t oldLevel = logicState;
  logicState = -2;
  logicStrength = 0;
  const bool firstLinked = first->IsLinkedTo(this);
  std::int16_t level = -2;
  std::int16_t strength = 0;
  // A subcircuit model's pin linked to this wire does not contribute its own drive, nor does a pin
  // of a non-digital model. The result then starts from level -2 at strength 0.
  if (firstPlain ||
      (first->owner->IsDigital() && !(firstLinked && first->owner->IsSubcircuitModel()))) {
    PinOutput(first, level, strength);
    logicState = level;
    logicStrength = strength;
  }
  for (std::size_t i = 1; i < pins.size(); ++i) {
    CBehPin* pin = pins[i];
    if (!IsPlainLogicPin(pin)) {
      // Marker pins are passed over, but a different pin that is not a logic pin ends the loop,
      // and the pins after it are not asked.
      if (firstLinked && IsMarkerPin(pin)) continue;
      if (!pin->IsLogicPin()) break;
    }
    PinOutput(pin, level, strength);
    if (strength > logicStrength) {
      logicState = level;
      logicStrength = strength;
    } else if (strength == logicStrength && level != logicState) {
      logicState = -1;
    }
  }
  CheckLogicRange();
  // Applied after all drives are combined, so that a real driver still wins. The strength stays 1
  // and the level alone becomes 1.
  if (logicStrength == 1 && doc && doc->m_floatingHigh) logicState = 1;
  // GetBounds walks the net, so it is called just when the level changed and the view is showing
  // digital state.
  if (logicState != oldLevel && doc && doc->showDigitalState && doc->m_pViewSeam)
    doc->m_pViewSeam->InvalidateRect(doc->m_pViewSeam->ToDevice(GetBounds()), false);
}

// Passes the stored logic value to the pins and queues each model that reports a changed input. It
// does not combine the drives itself, so ResolveLogicValue has to run first for the value to be
// current.
void CWire::UpdateValueFromDriver(CCktDoc* doc) {
  CheckLogicRange();
  const auto level = static_cast<std::int16_t>(logicState);
  const bool inRange = DriveInRange(level, logicStrength);
  for (CBehPin* pin : RunPins()) {
    CBehavior* model = pin->owner;
    // The shortcut needs a legal value; otherwise the pair goes through SetPinInput, so the model
    // can deal with it.
    if (inRange && IsPlainLogicPin(pin)) {
      // What the plain model's SetPinInput does, without the call.
      const bool changed = (pin->logicLevel != level || pin->logicStrength != logicStrength) &&
                           pin->direction != 1;
      pin->logicLevel = level;
      pin->logicStrength = logicStrength;
      if (changed && doc) doc->AddToEvalList(model);
      continue;
    }
    // A non-logic pin ends the loop here as it does in ResolveLogicValue, so the two treat the
    // list's tail alike.
    if (!pin->IsLogicPin()) break;
    if (!model->IsDigital() || model->IsSubcircuitModel()) continue;
    if (model->SetPinInput(*pin, level, logicStrength) && doc) doc->AddToEvalList(model);
  }
}

// Stores the value in linked digital pins without queuing a model, unlike UpdateValueFromDriver.
void CWire::PushValueToPins() {
  CheckLogicRange();
  const auto level = static_cast<std::int16_t>(logicState);
  for (CBehPin* pin : modelPins_) {
    if (!pin->IsLogicPin()) break;
    if (pin->IsLinkedTo(this) && pin->owner->IsDigital())
      pin->owner->StorePinValue(*pin, level, logicStrength);
  }
}

// A cache hint with no effect on results, meant to be issued a little before the pins are worked
// on.
void CWire::PrefetchRunPins() const {
  for (const CBehPin* pin : RunPins()) PrefetchLogicFields(pin);
}

void CWire::PrefetchPinModels() const {
  // Reads pin->owner, so it helps most when the pins are already in the cache, after
  // PrefetchRunPins.
  for (const CBehPin* pin : RunPins())
    if (pin->owner) __builtin_prefetch(&pin->owner->evalQueuedIn);
}

// Repaints whether or not the level has changed, unlike the end of ResolveLogicValue.
void CWire::ShowValueAtPins(CCktDoc* doc) const {
  if (doc && doc->showDigitalState && doc->m_pViewSeam)
    doc->m_pViewSeam->InvalidateRect(doc->m_pViewSeam->ToDevice(GetBounds()), false);
}

// ---- geometry queries ------------------------------------------------------------------------

CVertex* CWire::FindNearestVertex(std::int32_t x, std::int32_t y) const {
  if (!document_) return nullptr;
  CVertex* best = nullptr;
  std::int64_t bestDistance = 0;
  for (const CIntPin* pin : intPins_) {
    if (!pin || !pin->GetPart()) return nullptr;
    CVertex* v = VertexOfIntPin(pin);
    if (!v) continue;
    // The 64-bit type keeps the squares from overflowing where 32 bits would: an offset of 50000
    // already squares to 2.5 billion.
    const std::int64_t dx = v->GetX() - x;
    const std::int64_t dy = v->GetY() - y;
    const std::int64_t d = dx * dx + dy * dy;
    // On equal distance a vertex with segments replaces the one found before, so a drawn
    // connection is preferred to a bare one.
    if (!best || d < bestDistance || (d == bestDistance && v->GetSegmentCount() > 0)) {
      best = v;
      bestDistance = d;
    }
  }
  return best;
}

bool CWire::TouchesVertex(const CVertex* vertex) const {
  for (const CIntPin* pin : intPins_) {
    const CPart* part = pin ? pin->GetPart() : nullptr;
    const CExtPin* ext = part ? part->GetExtPin(pin->extPinIndex) : nullptr;
    if (!ext) return false;
    // Compares by address, whereas FindOtherVertex compares positions. The search ends with false
    // at the first pin that leads to no external pin.
    if (ext->GetVertex() == vertex) return true;
  }
  return false;
}

CVertex* CWire::FindOtherVertex(const CVertex* vertex) const {
  for (const CIntPin* pin : intPins_) {
    CVertex* v = VertexOfIntPin(pin);
    if (!v) continue;
    // Vertices at the same place count as the same one, even when they are distinct objects. With
    // a null argument the first vertex found is returned.
    if (!vertex || v->GetX() != vertex->GetX() || v->GetY() != vertex->GetY()) return v;
  }
  return nullptr;
}

// ---- text form -------------------------------------------------------------------------------

std::string CWire::GetText() const {
  std::string out = "(wire (prop name " + common::QuoteString(name_) + ") (prop rootname " +
                    common::QuoteString(rootName) + ")";
  if (explicitName) out += "(prop isexplicitname true)";
  for (const CIntPin* pin : intPins_) {
    const CPart* part = pin ? pin->GetPart() : nullptr;
    const CExtPin* ext = part ? part->GetExtPin(pin->extPinIndex) : nullptr;
    if (!ext) continue;
    const int ordinal = part->GetIntPins() ? part->GetIntPins()->First().IndexOf(pin) : -1;
    out += "\n(intpinref (prop partref " + common::QuoteString(part->GetUniqueName()) +
           ")(prop pinref " + common::QuoteString(ext->GetPinName()) + ") (prop index " +
           std::to_string(ordinal - ext->firstIntPin) + "))";
  }
  for (const CBehPin* pin : modelPins_) {
    // The pins of a subcircuit's inner models are on the wire only while its inner circuit is
    // built from its text; the text names the circuit's own models' pins alone.
    if (!pin || (pin->owner && pin->owner->parent)) continue;
    out += "\n(modelpinref (prop model " +
           common::QuoteString(pin->owner ? pin->owner->GetName() : std::string()) +
           ")(prop pinref " + common::QuoteString(pin->name) + "))";
  }
  out += ")\n";
  return out;
}

}  // namespace skemora
