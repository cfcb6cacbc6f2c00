/*
 * Holds the editing and teardown side of a circuit document: its element lists, the queues of
 * models and wires awaiting work, the dirty lists, and the wiring edits with their undo records.
 * Wiring edits take a recordUndo flag and ask RecordingCommand for the open command; a null answer
 * means the same edit runs unrecorded. Elements are reference counted, so an edit that cuts links
 * retains a vertex or segment it still needs and releases it at the end. The two queues keep a
 * back pointer in the queued element, which ties it to one document at a time.
 */
#include "skemora/CCktDoc.h"

#include <algorithm>
#include <memory>

#include "WiringText.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "skemora/ModelContext.h"
#include "skemora/CBehavior.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CNode.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/WireGeometry.h"

namespace skemora {

// Null means "do not record". Callers test the pointer rather than the flag, so a null document or
// the lack of an open command also leaves the edit unrecorded.
CUndoCommand* RecordingCommand(const CCktDoc* doc, bool recordUndo) {
  return recordUndo && doc ? doc->GetUndoCommand() : nullptr;
}

// Refuses a count that the rest of the archive cannot hold, before a caller sizes anything by it.
// With 600 bytes left and 2 bytes per element at most 300 pass, so a count of 500 throws. A
// bytesEach of 0 turns the check off. The position is taken before the read so that the error
// points at the count itself.
std::uint32_t ReadCheckedWordCount(platform::Archive& ar, std::size_t bytesEach) {
  const std::size_t at = ar.Position();
  const std::uint32_t count = ar.ReadWord();
  if (bytesEach && count > ar.BytesLeft() / bytesEach)
    throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile,
                                 "count " + std::to_string(count) + " beyond the bytes left", at);
  return count;
}

CCktDoc::CCktDoc() : m_eventList(std::make_unique<CLogicEventList>()) {}

// The order matters: the queues are emptied while their models and wires still exist, because
// clearing them writes to each element's back pointer.
CCktDoc::~CCktDoc() {
  // Wires and models freed below find themselves on no list of this document.
  ClearEvalList();
  ClearPendingWires();
  ClearBuildTables();
  for (CMyObArray** list : {&m_segmentsInRect, &m_verticesInRect})
    if (*list) {
      (*list)->DeleteListOnly();
      *list = nullptr;
    }
  // A document with shared contents skips this, since FreeContents deletes elements that belong to
  // the other document.
  if (!m_bSharedContents) FreeContents(true);
  m_symbols.clear();
  // A second pass for what FreeContents may leave behind: parts under a keep count and the wires
  // of a subcircuit.
  if (!m_bSharedContents) {
    selection.RemoveAll();
    nodes.DeleteAll();
    segments.DeleteAll();
    parts.DeleteAll();
    vertices.DeleteAll();
    wires.DeleteAll();
    deviceModels.DeleteAll();
  } else {
    // The lists' elements belong to the document that shares them.
    for (CMyObArray* list : {&parts, &wires, &segments, &vertices, &nodes, &selection,
                             &deviceModels, &textFields, &partPackages, &packages, &m_processModels,
                             &m_sharedBehaviors, &m_modelTypes, &m_paramSubTypes})
      list->RemoveAll();
  }
  // Compared first, so that closing this document does not clear a pointer to another one.
  if (Context().currentDocument == this) Context().currentDocument = nullptr;
  if (Context().resetDocument == this) Context().resetDocument = nullptr;
}

// Empties the document. Without destroying, the model types, the parameter subtypes and their maps
// survive, so the document can be filled again.
void CCktDoc::FreeContents(bool destroying) {
  ClearBuildTables();
  ClearDirtyLists();
  delete m_pTitleBox;
  m_pTitleBox = nullptr;
  if (m_pRecentPart) m_pRecentPart->Release();
  m_pRecentPart = nullptr;
  if (m_pRecentPackage) m_pRecentPackage->Release();
  m_pRecentPackage = nullptr;
  for (CBehavior** bridge : {&m_adBridge, &m_daBridge}) {
    if (*bridge) (*bridge)->Release();
    *bridge = nullptr;
  }
  m_processModels.DeleteAll();
  m_sharedBehaviors.DeleteAll();
  // A positive keep count leaves the parts in place. Otherwise they lose their document pointer
  // first, so a part that someone else still holds does not point back here.
  if (parts.GetKeepCount() <= 0) {
    for (CElementInList* element : parts.Slots())
      if (element) element->SetDocument(nullptr);
    parts.DeleteAll();
  }
  partPackages.DeleteAll();
  m_packageTable.clear();
  packages.DeleteAll();
  textFields.DeleteAll();
  // A subcircuit's wires stay here; the destructor deletes them.
  if (!isSubcircuit) wires.DeleteAll();
  vertices.DeleteAll();
  segments.DeleteAll();
  ClearEvalList();
  ClearPendingWires();
  m_eventList->DeleteAll();
  m_undoStack.clear();
  m_redoStack.clear();
  undoCommand = nullptr;
  selection.RemoveAll();
  nodes.DeleteAll();
  if (destroying) {
    m_mapModelTypes.clear();
    m_modelTypes.DeleteAll();
    m_mapParamSubTypes.clear();
    m_paramSubTypes.DeleteAll();
  }
  // The autosave entry is removed from the settings only when both the entry and the profile have
  // a name.
  if (!m_strAutosaveName.empty() && !Context().profileName.empty())
    platform::Settings::Profile(Context().profileName).Remove("Autosave", m_strAutosaveName);
  if (Context().resetDocument == this) Context().resetDocument = nullptr;
}

// The behaviour table holds a counted reference per entry, released here; the other tables are
// simply emptied.
void CCktDoc::ClearBuildTables() {
  // Taken out first: a behaviour released here may be the last one its table names.
  std::map<std::string, CBehavior*> behaviors;
  behaviors.swap(m_behaviorsByName);
  for (auto& [name, behavior] : behaviors)
    if (behavior) static_cast<CElementInList*>(behavior)->Release();
  m_partsByName.clear();
  m_wiresByName.clear();
  m_vertexTable.clear();
  m_pendingSegments.clear();
  m_pCurrentPart = nullptr;
  m_newParts.clear();
}

// The rule is that evalQueuedIn equals this exactly while the model stands in m_evalList. A second
// add therefore returns at once, without searching the list.
void CCktDoc::AddToEvalList(CBehavior* model) {
  if (!model || model->evalQueuedIn == this) return;
  // A model listed by another document moves to this one's list.
  if (model->evalQueuedIn) model->evalQueuedIn->DropFromEvalList(model);
  model->evalQueuedIn = this;
  m_evalList.push_back(model);
  // Its evaluation comes soon and starts at the model's first line.
  __builtin_prefetch(model);
}

// The list does not own its models. Back pointers are reset first, or a later AddToEvalList would
// take the model for queued and skip it.
void CCktDoc::ClearEvalList() {
  for (CBehavior* model : m_evalList)
    if (model->evalQueuedIn == this) model->evalQueuedIn = nullptr;
  m_evalList.clear();
}

// The model must not be null. One that is not listed here is left as it was.
void CCktDoc::DropFromEvalList(CBehavior* model) {
  std::erase(m_evalList, model);
  if (model->evalQueuedIn == this) model->evalQueuedIn = nullptr;
}

// Follows the same rule as AddToEvalList, with pendingIn as the back pointer: one queue at a time,
// and a repeated add does nothing.
void CCktDoc::AddPendingDevice(CWire* wire) {
  if (!wire || wire->pendingIn == this) return;
  if (wire->pendingIn) wire->pendingIn->DropPendingWire(wire);
  wire->pendingIn = this;
  m_pendingDigitalDevices.push_back(wire);
  // Its resolution comes soon and walks its model pins.
  wire->PrefetchRunPins();
}

void CCktDoc::ClearPendingWires() {
  for (CWire* wire : m_pendingDigitalDevices)
    if (wire->pendingIn == this) wire->pendingIn = nullptr;
  m_pendingDigitalDevices.clear();
}

void CCktDoc::DropPendingWire(CWire* wire) {
  std::erase(m_pendingDigitalDevices, wire);
  if (wire->pendingIn == this) wire->pendingIn = nullptr;
}

// Only the addition changes the state; the mixing works on a copy, so one seed gives one
// repeatable sequence. The unsigned arithmetic wraps by definition, and the top bit of the result
// is returned as 0 or 1.
int LogicContext::RandomBit() {
  // splitmix64: a well-mixed sequence from any seed, 7 included.
  std::uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<int>(z >> 63);
}

void AddUniquePointer(CMyObArray& array, CElementInList* element) {
  if (array.IndexOf(element) < 0) array.Add(element);
}

// Mark and list entry change together. Selecting twice leaves a single entry.
void CCktDoc::SelectElement(CElementInList* element) {
  if (!element) return;
  element->SetMark(1);
  AddUniquePointer(selection, element);
}

// Removal repeats until the search fails, so no duplicate entry stays behind with the mark already
// cleared.
void CCktDoc::DeselectElement(CElementInList* element) {
  if (!element) return;
  element->SetMark(0);
  while (selection.IndexOf(element) >= 0) selection.RemoveElement(element);
}

// Returns the list index, or -1 for null. No reference is taken, unlike for segments and vertices,
// and ClearDirtyLists accordingly releases none for parts.
int CCktDoc::AddDirtyPart(CPart* part) {
  if (!part) return -1;
  const int index = m_dirtyParts.AddElement(part);
  part->SetMark(1);
  return index;
}

// The reference keeps a segment alive if it is deleted from the document while dirty.
// ClearDirtyLists gives it back, so the two must change together.
void CCktDoc::AddDirtySegment(CSegment* segment) {
  if (!segment) return;
  m_dirtySegments.AddElement(segment);
  segment->SetMark(1);
  segment->Retain();
}

void CCktDoc::AddDirtyVertex(CVertex* vertex) {
  if (!vertex) return;
  m_dirtyVertices.AddElement(vertex);
  vertex->SetMark(1);
  vertex->Retain();
}

// Keys are lower case. When two parts share a name the later slot overwrites the earlier one,
// which agrees with FindPartInMap.
void CCktDoc::RebuildPartNameMap() {
  m_partNameMap.clear();
  for (CElementInList* e : parts.Slots())
    if (e && e->IsPart()) {
      auto* part = static_cast<CPart*>(e);
      m_partNameMap[platform::AsciiLower(part->GetRefName())] = part;
    }
}

void CCktDoc::SetTextFont(const common::LogFont& font) {
  if (font == m_textFieldFont) return;
  m_textFieldFont = font;
  for (CElementInList* e : parts.Slots())
    if (e && e->IsPart()) static_cast<CPart*>(e)->DocumentFontChanged();
}

void CCktDoc::AddDirtyText(CElementInList* text) {
  if (!text) return;
  m_dirtyTexts.AddElement(text);
  text->SetMark(1);
}

// Only the segment and vertex lists hold references. The mark is cleared before Release, which may
// free the element.
void CCktDoc::ClearDirtyLists() {
  for (CMyObArray* list : {&m_dirtySegments, &m_dirtyVertices, &m_dirtyTexts, &m_dirtyParts}) {
    const bool counted = list == &m_dirtySegments || list == &m_dirtyVertices;
    for (CElementInList* element : list->Slots()) {
      if (!element) continue;
      element->SetMark(0);
      if (counted) element->Release();
    }
    list->RemoveAll();
    list->ResetCounters();
  }
}

// Zero and negative n give 1, and 3 gives 8. n must stay below 31 for the result to fit an int.
int CCktDoc::PowerOfTwo(int n) { return n <= 0 ? 1 : 1 << n; }

// Empty slots are skipped, so the result can be smaller than the list's size.
int CCktDoc::CountWires() const {
  int n = 0;
  for (CElementInList* element : wires.Slots())
    if (element) ++n;
  return n;
}

CPart* CCktDoc::GetPart(int index) const {
  CElementInList* element = parts.GetElement(index);
  return element && element->IsPart() ? static_cast<CPart*>(element) : nullptr;
}

CWire* CCktDoc::GetWire(int index) const { return dynamic_cast<CWire*>(wires.GetElement(index)); }

// Hands the new vertex back through the reference parameter. A requested slot is used only if it
// lies in the list and is empty; otherwise AddToList chooses the place.
void CCktDoc::CreateVertex(std::int32_t x, std::int32_t y, CVertex*& vertex, bool recordUndo,
                           int slot) {
  vertex = new CVertex(x, y);
  vertex->SetDocument(this);
  if (slot >= 0 && slot < vertices.GetSize()) {
    if (!vertices.GetAt(slot)) {
      vertices.SetAt(slot, vertex);
      // Storing straight into the slot bypasses AddToList, so the used count and the vertex's own
      // index are set by hand.
      vertices.SetUsedCount(vertices.GetUsedCount() + 1);
      vertex->SetListIndex(slot);
    } else {
      vertex->AddToList(vertices);
    }
  } else {
    vertex->AddToList(vertices);
  }
  vertex->Retain();
  vertex->SetDocument(this);
  // Recorded after the insertion, because only then is the list index known.
  if (CUndoCommand* command = RecordingCommand(this, recordUndo)) {
    auto record = std::make_unique<CUndoAddVertex>(this);
    record->position = CPoint{x, y};
    record->vertexIndex = vertex->GetListIndex();
    command->Append(std::move(record));
  }
}

// Cuts the link from both sides, vertex and segment. A segment with flag 0 or flag 1 set is left
// attached.
void CCktDoc::DetachSegmentEnds(CSegment* segment, bool recordUndo) {
  if (!segment || segment->GetFlag(0) || segment->GetFlag(1)) return;
  for (int end = 0; end < 2; ++end) {
    CVertex* vertex = segment->GetVertex(end);
    if (vertex) vertex->RemoveSegment(segment, recordUndo);
    segment->ClearVertex(end, recordUndo);
  }
}

// Moves only the ends that differ, so an unchanged end adds no undo steps. Going from A-B to A-C
// skips end 0, takes the segment off B and adds it to C. A null end leaves that side open.
void CCktDoc::ReattachSegment(CSegment* segment, CVertex* end0, CVertex* end1) {
  if (!segment) return;
  CVertex* wanted[2] = {end0, end1};
  for (int end = 0; end < 2; ++end) {
    CVertex* old = segment->GetVertex(end);
    if (old == wanted[end]) continue;
    // Held across the clear, which may drop the segment's reference, the last one.
    if (old) old->Retain();
    segment->ClearVertex(end, true);
    if (old) old->RemoveSegment(segment, true);
    if (wanted[end]) wanted[end]->AddSegment(segment, true);
    segment->SetVertex(end, wanted[end], true);
    if (old) old->Release();
  }
}

// Joins two segments that meet at shared: kept A-S and removed S-B become kept A-B, and both
// removed and S are deleted. The far end is read first, because detaching removed clears its ends.
void CCktDoc::MergeSegments(CSegment* kept, CSegment* removed, CVertex* shared) {
  if (!kept || !removed || !shared) return;
  CVertex* far = GetOtherVertex(shared, *removed);
  shared->Retain();
  shared->RemoveSegment(kept, true);
  if (far) far->AddSegment(kept, true);
  kept->SetVertex(kept->GetVertex(0) == shared ? 0 : 1, far, true);

  removed->Retain();
  DetachSegmentEnds(removed, true);
  DeleteSegment(removed, true);
  removed->Release();

  // The selection must let go of the vertex before it is deleted, or it would keep a pointer to
  // it.
  if (shared->GetMark() || selection.IndexOf(shared) >= 0) selection.RemoveElement(shared);
  DeleteVertex(shared, true);
  shared->Release();
}

// Deletes a segment and then those of its ends that no longer join a segment or a pin.
void CCktDoc::DeleteSegmentAndOrphans(QPainter* dc, CSegment* segment, bool clearMarks) {
  if (!segment) return;
  CVertex* ends[2] = {segment->GetVertex(0), segment->GetVertex(1)};
  segment->Retain();
  // The ends are held until the end: clearing the segment's ends may drop their last
  // reference while they are still needed here.
  for (CVertex* end : ends)
    if (end) end->Retain();
  if (clearMarks && ends[0]) ends[0]->ClearNetMarks();
  if (dc) segment->Invalidate(nullptr, dc, true, this);
  for (CVertex* end : ends)
    if (end) end->RemoveSegment(segment, true);
  segment->ClearVertex(0, true);
  segment->ClearVertex(1, true);
  // Set again without undo so that the delete record can carry the ends' locations.
  segment->SetVertex(0, ends[0], false);
  segment->SetVertex(1, ends[1], false);
  DeleteSegment(segment, true);
  segment->ClearVertex(0, false);
  segment->ClearVertex(1, false);
  for (int i = 0; i < 2; ++i) {
    CVertex* end = ends[i];
    // A segment whose two ends are the same vertex must not delete that vertex twice.
    if (!end || (i == 1 && end == ends[0])) continue;
    if (end->GetSegmentCount() == 0 && end->GetConnectionCount() == 0) DeleteVertex(end, true);
  }
  for (CVertex* end : ends)
    if (end) end->Release();
  segment->Release();
}

// Recorded as an add-segment record with reversed set. End locations and slot indices are copied
// before the slot is cleared, so the ends should still be set when this is called.
void CCktDoc::DeleteSegment(CSegment* segment, bool recordUndo) {
  if (!segment) return;
  if (CUndoCommand* command = RecordingCommand(this, recordUndo)) {
    auto record = std::make_unique<CUndoAddSegment>(this);
    record->reversed = 1;
    if (const CVertex* e0 = segment->GetVertex(0)) {
      record->end0 = e0->GetLocation();
      record->vertexIndex0 = e0->GetListIndex();
    }
    if (const CVertex* e1 = segment->GetVertex(1)) {
      record->end1 = e1->GetLocation();
      record->vertexIndex1 = e1->GetListIndex();
    }
    record->segmentIndex = segment->GetListIndex();
    command->Append(std::move(record));
  }
  const int index = segments.IndexOf(segment);
  if (index >= 0) segments.ClearSlot(index);
  segment->Release();
}

// Uses a reversed add-vertex record. Links still present are cut without undo, so a caller wanting
// them recorded must cut them first. The last Release may free the vertex; a caller that goes on
// using it must hold a reference.
void CCktDoc::DeleteVertex(CVertex* vertex, bool recordUndo) {
  if (!vertex) return;
  if (CUndoCommand* command = RecordingCommand(this, recordUndo)) {
    auto record = std::make_unique<CUndoAddVertex>(this);
    record->reversed = 1;
    record->position = vertex->GetLocation();
    record->vertexIndex = vertex->GetListIndex();
    command->Append(std::move(record));
  }
  if (vertex->GetListIndex() >= 0) {
    const int index = vertices.IndexOf(vertex);
    if (index >= 0) vertices.ClearSlot(index);
  }
  while (vertex->GetSegmentCount() > 0) vertex->RemoveSegment(vertex->GetSegments().front(), false);
  while (vertex->GetConnectionCount() > 0) vertex->RemovePinConnection(0, false);
  vertex->Release();
}

// Places the node with number n in slot n, as FindWire expects. Wires numbered 0, 3 and 3 give a
// list of size 4 with nodes in slots 0 and 3, the latter holding two nets. A node is named after
// the first wire that reaches it, and wires with a negative number get none.
int CCktDoc::RebuildNodeList() {
  for (CElementInList* element : nodes.Slots())
    if (auto* node = dynamic_cast<CNode*>(element)) node->nets.clear();
  nodes.DeleteAll();
  for (CElementInList* element : wires.Slots()) {
    auto* net = dynamic_cast<CWire*>(element);
    if (!net) continue;
    const int n = net->GetNodeNumber();
    if (n < 0) continue;
    if (n >= nodes.GetSize()) nodes.SetSize(n + 1);
    auto* node = static_cast<CNode*>(nodes.GetAt(n));
    if (!node) {
      node = new CNode(this);
      node->nodeNumber = n;
      node->name = net->GetName();
      node->SetListIndex(n);
      nodes.SetAt(n, node);
    }
    node->nets.push_back(net);
  }
  return 1;
}

}  // namespace skemora
