// Undo commands of the document: opening an edit's command, the Undo and Redo stacks, and the
// segment operations whose records the replay puts back together.
#include <memory>

#include "skemora/CCktDoc.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"

namespace skemora {

// The undo stack owns the new command; undoCommand and the returned pointer merely borrow it, so
// neither may be used after the command is destroyed. Redo commands are dropped first because they
// were recorded against a state that the new edit is about to leave.
CUndoCommand* CCktDoc::OpenUndoCommand(const std::string& name) {
  auto command = std::make_unique<CUndoCommand>();
  ClearRedoStack();
  command->SetName(name);
  command->SetDocument(this);
  m_undoStack.push_back(std::move(command));
  undoCommand = m_undoStack.back().get();
  return undoCommand;
}

void CCktDoc::BeginPlaceUndo() { OpenUndoCommand("Place"); }

void CCktDoc::Undo() {
  if (m_undoStack.empty()) return;
  std::unique_ptr<CUndoCommand> command = std::move(m_undoStack.back());
  m_undoStack.pop_back();
  // No command is open while the replay runs, so a CreateSegment reached from it with recordUndo
  // set appends no record to this command or to the one below it on the stack.
  undoCommand = nullptr;
  command->Undo();
  m_redoStack.push_back(std::move(command));
  undoCommand = m_undoStack.empty() ? nullptr : m_undoStack.back().get();
}

void CCktDoc::Redo() {
  if (m_redoStack.empty()) return;
  std::unique_ptr<CUndoCommand> command = std::move(m_redoStack.back());
  m_redoStack.pop_back();
  undoCommand = nullptr;
  command->Redo();
  m_undoStack.push_back(std::move(command));
  undoCommand = m_undoStack.back().get();
}

void CCktDoc::CreateSegment(CSegment*& segment, CVertex* vertex1, CVertex* vertex2, bool recordUndo,
                            int index) {
  segment = new CSegment(this);
  // An index that names an empty slot puts the segment back there, so slot numbers held by other
  // records still fit. Any other index, such as -1, goes through AddToList.
  if (index >= 0 && index < segments.GetSize() && !segments.GetAt(index)) {
    segments.SetAt(index, segment);
    segments.SetUsedCount(segments.GetUsedCount() + 1);
    segment->SetListIndex(index);
  } else {
    segment->AddToList(segments);
  }
  segment->Retain();
  if (recordUndo && undoCommand) {
    // This record is appended before the ends are linked, so whatever the recording calls below
    // append comes after it.
    auto record = std::make_unique<CUndoAddSegment>(this);
    if (vertex1) {
      record->end0 = vertex1->GetLocation();
      record->vertexIndex0 = vertex1->GetListIndex();
    }
    if (vertex2) {
      record->end1 = vertex2->GetLocation();
      record->vertexIndex1 = vertex2->GetListIndex();
    }
    record->segmentIndex = segment->GetListIndex();
    undoCommand->Append(std::move(record));
  }
  segment->SetVertex(0, vertex1, recordUndo);
  segment->SetVertex(1, vertex2, recordUndo);
  if (vertex1) vertex1->AddSegment(segment, recordUndo);
  if (vertex2) vertex2->AddSegment(segment, recordUndo);
}

void CCktDoc::RemoveSegment(CSegment* segment, bool recordUndo) {
  if (!segment) return;
  CVertex* ends[2] = {segment->GetVertex(0), segment->GetVertex(1)};
  // The segment and its ends are held until the end of the method, because unlinking and
  // DeleteSegment may give up the other references to them.
  segment->Retain();
  for (CVertex* end : ends)
    if (end) end->Retain();
  for (CVertex* end : ends)
    if (end) end->RemoveSegment(segment, recordUndo);
  segment->ClearVertex(0, recordUndo);
  segment->ClearVertex(1, recordUndo);
  // Set again without records so that the removal's record carries the ends.
  segment->SetVertex(0, ends[0], false);
  segment->SetVertex(1, ends[1], false);
  DeleteSegment(segment, recordUndo);
  segment->ClearVertex(0, false);
  segment->ClearVertex(1, false);
  for (CVertex* end : ends)
    if (end) end->Release();
  segment->Release();
}

}  // namespace skemora
