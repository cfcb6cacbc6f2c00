/*
 * Ties a part to a vertex from the pin's side: the pin holds a counted reference, while the vertex
 * lists the pin by part index and position in the part. AttachVertex and DetachVertex change both
 * sides together and, on request, append undo records. Loading yields either the vertex itself or
 * just an index in pendingVertexIndex, depending on the form and version of the data. Up to three
 * labels point back at the pin and are told when it is destroyed.
 */
#include "skemora/CExtPin.h"

#include <memory>

#include "WiringText.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/ModelContext.h"
#include "PinNumberText.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CExtPin, "CElementInList")

CExtPin::CExtPin() { Init(); }

// Vertex and labels are left out: the copy takes no reference on the vertex, and the labels go on
// naming the original pin.
CExtPin::CExtPin(const CExtPin& other)
    : CElementInList(other),
      intPinCount(other.intPinCount),
      firstIntPin(other.firstIntPin),
      pendingVertexIndex(other.pendingVertexIndex),
      symbolPinNumber(other.symbolPinNumber),
      inverted(other.inverted),
      archiveValue(other.archiveValue),
      lastValue(other.lastValue),
      part_(other.part_),
      x_(other.x_),
      y_(other.y_),
      modelPinName_(other.modelPinName_),
      pinName_(other.pinName_) {
  further[1] = other.further[1];
  further[2] = other.further[2];
}

CExtPin::~CExtPin() {
  // Runs first, while part_ still gives the index and position under which the vertex lists this
  // pin. Nothing is recorded for undo.
  DetachVertex(false);
  // A pin without a part keeps its vertex through DetachVertex; its reference goes here.
  if (vertex_) {
    CVertex* vertex = vertex_;
    vertex_ = nullptr;
    vertex->Release();
  }
  // The labels hold plain pointers to this pin, which would dangle if they were not told.
  for (CLetter* label : {branchLabel, nodeNameLabel, nodeVoltageLabel})
    if (label) label->ForgetPin(this);
}

CElementInList* CExtPin::Clone() const { return new CExtPin(*this); }

// Overwrites vertex_ and the label pointers without releasing or notifying anyone, so a pin in use
// must be detached beforehand.
void CExtPin::Init() {
  modelPinName_.clear();
  pinName_.clear();
  x_ = y_ = 0;
  vertex_ = nullptr;
  part_ = nullptr;
  branchLabel = nodeNameLabel = nodeVoltageLabel = nullptr;
  pendingVertexIndex = -1;
  intPinCount = 0;
  firstIntPin = 0;
  further[0] = further[1] = further[2] = 0;
  archiveValue = 0;
  lastValue = 0;
}

void CExtPin::CopyFrom(const CExtPin& other) {
  modelPinName_ = other.modelPinName_;
  x_ = other.x_;
  y_ = other.y_;
  pinName_ = other.pinName_;
  intPinCount = other.intPinCount;
  firstIntPin = other.firstIntPin;
  part_ = other.part_;
  pendingVertexIndex = other.pendingVertexIndex;
  further[1] = other.further[1];
  further[2] = other.further[2];
  lastValue = other.lastValue;
  if (other.vertex_) {
    // Gives this pin a counted reference of its own; when both pins already share the vertex, the
    // call changes nothing.
    AttachVertex(other.vertex_, true);
  } else if (vertex_) {
    CVertex* old = vertex_;
    vertex_ = nullptr;
    old->Release();
  }
  branchLabel = nodeNameLabel = nodeVoltageLabel = nullptr;
}

// Searches from the end, so the highest slot wins if the pin is listed twice. The result is -1
// without a part, without a pin list, or when no slot holds this pin.
int CExtPin::GetPositionInPart() const {
  if (!part_ || !part_->GetExtPins()) return -1;
  const auto& slots = part_->GetExtPins()->First().Slots();
  for (int i = static_cast<int>(slots.size()) - 1; i >= 0; --i)
    if (slots[i] == this) return i;
  return -1;
}

void CExtPin::RecordAttach(CVertex* vertex, int position, bool detached) const {
  if (!part_) return;
  CCktDoc* doc = part_->GetDocument();
  CUndoCommand* command = RecordingCommand(doc, true);
  if (!command) return;
  auto record = std::make_unique<CUndoAttachPin>(doc);
  record->reversed = detached ? 1 : 0;
  if (vertex) {
    // Vertex and part are noted by location, index and name instead of by pointer, so the record
    // does not depend on these objects staying alive.
    record->vertex = vertex->GetLocation();
    record->vertexIndex = vertex->GetListIndex();
  }
  record->pinIndex = position;
  record->partRefName = part_->GetRefName();
  record->partIndex = part_->GetListIndex();
  command->Append(std::move(record));
}

// A null vertex turns the call into a plain detach. The connection in the vertex is added after
// the reference is taken, and is skipped for a pin without a part.
bool CExtPin::AttachVertex(CVertex* vertex, bool recordUndo) {
  if (vertex == vertex_) return true;
  if (vertex_) {
    // Has to precede the detach, whose Release may destroy the old vertex.
    vertex_->SetReplacement(vertex);
    DetachVertex(true);
    // Without a part the pin kept the old vertex; it lets go of it all the same.
    if (vertex_) {
      CVertex* old = vertex_;
      vertex_ = nullptr;
      old->Release();
    }
  }
  const int position = GetPositionInPart();
  if (recordUndo) RecordAttach(vertex, position, false);
  vertex_ = vertex;
  if (vertex) vertex->Retain();
  if (!vertex || !part_) return true;
  const int partIndex = part_->GetListIndex();
  // Keeps the vertex from listing the same pin twice.
  if (vertex->HasConnection(partIndex, position)) return true;
  vertex->AddPinConnection(partIndex, 0, position, recordUndo);
  return true;
}

// Returns null once the pin is free, or the vertex it still holds when there is no part to
// disconnect from; callers check vertex_ afterwards for that case.
CVertex* CExtPin::DetachVertex(bool recordUndo) {
  if (!vertex_) return nullptr;
  if (!part_) return vertex_;
  const int position = GetPositionInPart();
  if (recordUndo) RecordAttach(vertex_, position, true);
  CVertex* old = vertex_;
  // Cleared before the vertex is told, so a nested DetachVertex returns at once. The reference now
  // in old keeps the vertex alive until the Release below.
  vertex_ = nullptr;
  const int partIndex = part_->GetListIndex();
  if (old->HasConnection(partIndex, position))
    old->DisconnectPartPin(partIndex, 0, position, recordUndo);
  old->Release();
  return nullptr;
}

void CExtPin::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  // The library form stores the vertex as an index, so no vertex object is read or written here.
  if (Context().libraryForms) {
    if (ar.IsStoring()) {
      ar.WriteShort(pendingVertexIndex);
      ar.WriteShort(intPinCount);
      ar.WriteShort(firstIntPin);
      ar.WriteLong(x_);
      ar.WriteLong(y_);
      ar.WriteString(modelPinName_);
    } else {
      pendingVertexIndex = ar.ReadShort();
      intPinCount = ar.ReadShort();
      firstIntPin = ar.ReadShort();
      x_ = ar.ReadLong();
      y_ = ar.ReadLong();
      modelPinName_ = ar.ReadString();
    }
    return;
  }
  if (ar.IsStoring()) {
    ar.WriteObject(vertex_);
    ar.WriteShort(intPinCount);
    ar.WriteShort(firstIntPin);
    ar.WriteLong(x_);
    ar.WriteLong(y_);
    ar.WriteString(modelPinName_);
    ar.WriteLong(archiveValue);
    return;
  }
  const int v = Context().fileVersionRead;
  if (v >= kFirstReferenceVersion) {
    auto* vertex = static_cast<CVertex*>(ar.ReadObject(&CVertex::StaticClass()));
    if (vertex != vertex_) {
      // The new vertex is retained before the old one is released, so the pin's reference is in
      // place before anything can be destroyed.
      if (vertex) vertex->Retain();
      if (vertex_) vertex_->Release();
      vertex_ = vertex;
    }
  } else {
    pendingVertexIndex = ar.ReadShort();
  }
  intPinCount = ar.ReadShort();
  firstIntPin = ar.ReadShort();
  x_ = ar.ReadLong();
  y_ = ar.ReadLong();
  // Version 100 and below: a stored offset of 10 becomes 960. The product is formed in 64 bits
  // because a 32-bit signed multiplication could overflow.
  if (v <= 100) {
    // Older files stored pin offsets in grid steps of 96 units.
    x_ = static_cast<std::int32_t>(static_cast<std::int64_t>(x_) * 96);
    y_ = static_cast<std::int32_t>(static_cast<std::int64_t>(y_) * 96);
  }
  modelPinName_ = ar.ReadString();
  archiveValue = ar.ReadLong();
}

// The compact and text forms carry the vertex index in place of the list index that the base class
// exchanges.
void CExtPin::ReadCompact(platform::Archive& ar) { pendingVertexIndex = ar.ReadShort(); }

void CExtPin::WriteCompact(platform::Archive& ar) const { ar.WriteShort(pendingVertexIndex); }

void CExtPin::ReadIndexText(std::istream& in) { pendingVertexIndex = ReadPinNumberLine(in); }

void CExtPin::WriteIndexText(std::ostream& out) const { out << pendingVertexIndex << '\n'; }

}  // namespace skemora
