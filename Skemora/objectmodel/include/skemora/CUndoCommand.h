#pragma once
// Named undo commands and the undo actions the wiring operations record.
//
// An action holds list indexes and identifying data (positions, reference names), never
// pointers to circuit objects, so it stays meaningful after the objects are gone. Fields not
// filled stay -1 (names empty). The base Undo and Redo do nothing; the wiring actions'
// replay is implemented by the document editing library (UndoActions.cpp), beside the other
// action classes. A replay finds its objects again by index, else by the identifying data,
// and does nothing when they are gone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/PointRect.h"

namespace skemora {

class CCktDoc;
class CElementInList;
class CMyObArray;

// Where a replay puts an element back: into the slot when it is free (a slot past the end is
// free: the list grows to it, so that the actions recorded after this one find the element at
// its index), otherwise into the list's last hole, else at its end.
void PutBackInSlot(CMyObArray& list, CElementInList* element, int index);

class CUndoAction {
 public:
  explicit CUndoAction(CCktDoc* doc = nullptr) : document(doc) {}
  virtual ~CUndoAction() = default;
  CUndoAction(const CUndoAction&) = delete;
  CUndoAction& operator=(const CUndoAction&) = delete;

  // direct: do this class's own change whatever reversed says.
  virtual void Undo(bool direct);
  virtual void Redo(bool direct);

  CCktDoc* document = nullptr;
  // 1: the action records the opposite of its class's forward change.
  std::uint8_t reversed = 0;
};

inline constexpr CPoint kNoPoint{-1, -1};

// A segment end set (reversed 0) or cleared (reversed 1).
class CUndoSetSegmentEnd : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  CPoint vertex = kNoPoint;  // the vertex set or cleared
  CPoint end0 = kNoPoint;    // the segment's ends; -1 -1 for a missing end
  CPoint end1 = kNoPoint;
  std::int32_t vertexIndex = -1;
  std::int32_t segmentIndex = -1;
  std::int32_t endNumber = -1;
};

// A segment added to (reversed 0) or removed from (1) a vertex's segment list.
class CUndoAddSegmentToVertex : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  CPoint vertex = kNoPoint;
  CPoint end0 = kNoPoint;
  CPoint end1 = kNoPoint;
  std::int32_t vertexIndex = -1;
  std::int32_t segmentIndex = -1;
};

// A pin connection added to (0) or removed from (1) a vertex.
class CUndoAddPinConnection : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  CPoint vertex = kNoPoint;
  std::int32_t pinIndex = -1;
  std::string partRefName;
  std::int32_t vertexIndex = -1;
  std::int32_t partIndex = -1;
};

// An external pin attached to (0) or detached from (1) a vertex; pinIndex is the pin's
// position in its part's first external-pin list (-1 without a part).
class CUndoAttachPin : public CUndoAddPinConnection {
 public:
  using CUndoAddPinConnection::CUndoAddPinConnection;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
};

// A vertex created (0) or deleted (1).
class CUndoAddVertex : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  CPoint position = kNoPoint;
  std::int32_t vertexIndex = -1;
};

// A segment created (0) or deleted (1): its end points, the ends' list indexes, its own.
class CUndoAddSegment : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  CPoint end0 = kNoPoint;
  CPoint end1 = kNoPoint;
  std::int32_t vertexIndex0 = -1;
  std::int32_t vertexIndex1 = -1;
  std::int32_t segmentIndex = -1;
};

class CUndoCommand {
 public:
  CUndoCommand() = default;
  explicit CUndoCommand(std::string name) : name_(std::move(name)) {}
  CUndoCommand(const CUndoCommand&) = delete;
  CUndoCommand& operator=(const CUndoCommand&) = delete;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  CCktDoc* GetDocument() const { return document_; }
  void SetDocument(CCktDoc* doc) { document_ = doc; }

  // Appends at the end; returns the action.
  CUndoAction* Append(std::unique_ptr<CUndoAction> action);
  std::size_t GetCount() const { return actions_.size(); }
  CUndoAction* GetAt(std::size_t i) const { return actions_.at(i).get(); }

  // Undo of every action from the last to the first; Redo from the first to the last.
  void Undo();
  void Redo();

 private:
  std::string name_;
  std::vector<std::unique_ptr<CUndoAction>> actions_;
  CCktDoc* document_ = nullptr;
};

}  // namespace skemora
