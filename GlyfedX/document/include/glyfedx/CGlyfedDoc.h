#pragma once
// The symbol editor's document: the one symbol being edited, the selection, the scrap list of
// Cut and Copy, the undo and redo stacks, the grid and line settings, and the drawing state the
// view keeps between mouse messages. It reads symbol text into the symbol and hands the symbol
// back to the host as text through the control's event (FireSetEdifText).
//
// Positions: the grid cell is 32 units. Loading moves the drawing so that its first pin lies on
// the grid and its top-left in the cell [0, 32); storing moves it back so that the stored
// top-left lies in (-32, 0].
//
// The commands that ask the user (Set Symbol Title, Select Symbol, the property drivers and the
// close's save question) go through DocumentDialogs(), which the dialogs library installs at the
// control's start; unset, a command does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "glyfedx/CSymbol.h"
#include "glyfedx/Geometry.h"
#include "glyfedx/UndoActions.h"

namespace common {
struct LogFont;
}

namespace glyfedx {

class CSymbolTemplate;
class TGraphicObject;

// What the document needs of its control: the event that hands the symbol text to the host.
class SymbolEventSink {
 public:
  virtual ~SymbolEventSink() = default;
  virtual void FireSetEdifText(const std::string& edifText, const std::string& projectTitle, short isStoring) = 0;
  // After a drawing, move or rubber band gesture: the host refreshes its menus.
  virtual void FireNotifyDirtyMenus() {}
};

// The values a condition driver exchanges with its dialog. For a state condition, name is the
// state parameter and condition and value are unused.
struct ConditionValues {
  std::string condition;
  int value = 0;
  std::string name;
  int visibleTrue = 0, visibleFalse = 0;
  ColorRef trueBorder = 0, falseBorder = 0, trueFill = 0, falseFill = 0;
};

// An operation driver's values; for a state operation, name is the state and value is unused.
struct OperationValues {
  std::string operation;
  int value = 0;
  std::string name;
};

// What Select Symbol hands back: the chosen name and template (none: nothing changes).
struct SymbolChoice {
  std::string name;
  const CSymbolTemplate* symbolTemplate = nullptr;
};

// The dialogs the document's commands run. Each answers true for OK with its values filled in.
struct DocumentDialogSet {
  std::function<bool(std::string& title)> symbolTitle;
  std::function<bool(const common::LogFont* font, SymbolChoice& choice)> selectSymbol;
  std::function<bool(ConditionValues&)> condition, stateCondition;
  std::function<bool(OperationValues&)> operation, stateOperation;
};

DocumentDialogSet& DocumentDialogs();

// The mouse states of the view's tools.
enum MouseState : int {
  kMouseStateIdle = 0,
  kMouseDrawing = 1,     // a two-point shape is being dragged out
  kMouseDragging = 2,    // selected objects follow the mouse
  kMouseRubberBand = 3,  // a selection rectangle is being dragged
  kMouseCollecting = 6,  // the points of a polygon or arc are being clicked
};

// Drawing state of the view between mouse messages.
struct DrawingState {
  Point current;
  Point anchor;               // where the gesture started; the last collected point
  std::vector<Point> points;  // the polygon or arc being drawn, in click order
  int mouseState = 0;         // 0: idle
  bool outlineDrawn = false;  // a feedback outline is shown over the drawing
  int draggedHandle = 0;      // the handle being dragged; 0 for a plain move
};

class CGlyfedDoc final : public RecordingTarget {
 public:
  static constexpr int kExtent = 10000;

  explicit CGlyfedDoc(SymbolEventSink* control = nullptr);
  ~CGlyfedDoc() override;
  CGlyfedDoc(const CGlyfedDoc&) = delete;
  CGlyfedDoc& operator=(const CGlyfedDoc&) = delete;

  // Framework steps.
  bool OnNewDocument();
  bool OnOpenDocument() { return true; }
  // Deletes the contents; the host's window goes with the control.
  void OnCloseDocument();
  void DeleteContents();
  bool IsModified() const { return m_bEditable && modified_; }
  void SetModifiedFlag(bool modified) override { modified_ = modified; }
  // The framework's question before closing a modified document, "Save changes to <title>?"
  // with the document's title ("Untitled" before one is set): Yes stores (SaveSymbolText), No
  // discards. True.
  bool SaveModified();

  void InitNewSymbol();
  // Replaces the symbol by a new empty one and reads the text into it; the selection and both
  // undo stacks are emptied, since their entries point at the replaced objects.
  void LoadSymbolText(std::string_view text, const std::string& projectTitle);
  // Normalises for storing and fires the text; false, firing nothing, while storing is not
  // allowed.
  bool SaveSymbolText();
  // The symbol's text as it lies, unnormalised; empty without a symbol.
  std::string GetSymbolText() const;
  // Clears the editable flag and the grid while read-only (the control's SetReadOnly).
  void SetReadOnly(bool readOnly);

  // Objects. The id table owns them; the add and remove operations keep the object count.
  int AddObject(std::unique_ptr<TGraphicObject> object, bool recordUndo) override;
  int AddObjectAtBack(std::unique_ptr<TGraphicObject> object, bool recordUndo);
  // Takes the object out of the id table and the drawing order and gives it to the caller;
  // the objects drawn after it are numbered one lower (recorded when asked). With
  // m_bRemoveLeavesHoles (the library editor's rule) the others keep their numbers, the
  // drawing order keeps the empty place and the object's number becomes -1.
  std::unique_ptr<TGraphicObject> RemoveObject(TGraphicObject* object, bool recordUndo);
  void RebuildDrawOrder(bool recordUndo);
  int ObjectCount() const { return m_pSymbol ? m_pSymbol->m_nObjectCount : 0; }
  void ClearRedoStack();
  // Empties Scrap(); closing empties only the document's own list.
  void ClearScrap();
  void ClearSelection() { m_selection.clear(); }
  void Select(TGraphicObject* object);
  void Deselect(TGraphicObject* object);

  // Undo and redo of the newest command; each moves the command to the other stack, leaves the
  // undo stack's top as the current command and rebuilds the drawing order. Undo empties the
  // selection; Redo marks the document modified.
  void Undo();
  void Redo();
  // A new named command, pushed and made the current one; the redo stack is cleared.
  CUndoCommand& BeginCommand(std::string name);

  // Commands.
  void OnFileSave();                 // 57603
  bool OnFileCloseSymbol();          // storing 1, then the framework's close
  void OnStoreToDatabase();          // 40238
  void OnSetSymbolTitle();           // 40239
  void OnSelectSymbol();             // 57601
  // The property drivers, on the first selected object; no undo is recorded.
  void OnEditSetConditionalProperties();
  void OnEditSetOperation();
  void OnEditSetStateConditionalProperties();
  void OnEditSetStateOperation();

  // RecordingTarget.
  CUndoCommand* CurrentCommand() override { return m_pCurrentCommand; }
  TGraphicObject* ObjectAtDrawPosition(int position) override;

  // Repaints every view of the document; the view sets it.
  std::function<void()> repaint;
  // Erases an object's selection handles from the views; the view sets it.
  std::function<void(TGraphicObject&)> eraseHandles;

  std::string m_strPending;
  std::unique_ptr<CSymbol> m_pSymbol;
  SymbolEventSink* m_pControl = nullptr;
  std::uint8_t m_bEditable = 1;
  int m_bStoreAllowed = 1;
  int m_bShowGrid = 1;
  int m_nGridRes = 4;
  int m_nPinGridRes = 1;
  int m_bStoring = 0;
  int m_bSnapAll = 1;
  int m_bSnapPins = 1;
  int m_bAnyDirection = 0;
  bool m_bRemoveLeavesHoles = false;
  // The most commands the undo stack keeps (the oldest dropped by a new one); 0 keeps all.
  std::size_t m_maxUndo = 0;
  // How a host finds a live object again from a kept clone (a deselection's undo); unset, a
  // deselection records nothing.
  std::function<bool(const TGraphicObject& clone, const TGraphicObject& live)> sameAs;
  std::vector<std::unique_ptr<CUndoCommand>> m_undoStack;
  std::vector<std::unique_ptr<CUndoCommand>> m_redoStack;
  int m_nExtentX = kExtent, m_nExtentY = kExtent;
  std::string m_strProjectTitle;
  // The framework's document title (the control's SetDocTitle); empty before one is set.
  std::string m_strDocTitle;
  std::vector<std::unique_ptr<TGraphicObject>> m_scrap;
  // A scrap list shared with other documents (the library editor's one for all its windows);
  // none: the document's own. Cut, Copy and Paste use Scrap().
  std::vector<std::unique_ptr<TGraphicObject>>* m_pSharedScrap = nullptr;
  std::vector<std::unique_ptr<TGraphicObject>>& Scrap() { return m_pSharedScrap ? *m_pSharedScrap : m_scrap; }
  const std::vector<std::unique_ptr<TGraphicObject>>& Scrap() const {
    return m_pSharedScrap ? *m_pSharedScrap : m_scrap;
  }
  CUndoCommand* m_pCurrentCommand = nullptr;
  std::vector<TGraphicObject*> m_selection;
  DrawingState m_drawing;

 private:
  TGraphicObject* FirstSelected() const;
  void Repaint() const {
    if (repaint) repaint();
  }

  bool modified_ = false;
};

// Undo of an add takes the object out of the drawing order and the id table and deletes it;
// Redo adds a clone of the kept copy at its old place, selected. Inverted, the two swap.
class CAddObjectAction final : public CUndoAction {
 public:
  CAddObjectAction(CGlyfedDoc* document, int position, std::shared_ptr<TGraphicObject> copy)
      : CUndoAction(document, position), doc_(document), copy_(std::move(copy)) {}

 private:
  void Run(bool undo) override;
  void UndoOn(TGraphicObject&) override {}
  void RedoOn(TGraphicObject&) override {}
  void TakeOut();
  void PutBack();

  CGlyfedDoc* doc_;
  std::shared_ptr<TGraphicObject> copy_;
};

// A deselection: clones of the objects that were selected. Undo selects again the first live
// object equal to each clone (one changed since stays unselected); Redo deselects them again.
class CSelectionAction final : public CUndoAction {
 public:
  CSelectionAction(CGlyfedDoc* document, std::vector<std::unique_ptr<TGraphicObject>> clones)
      : CUndoAction(document, -1), doc_(document), clones_(std::move(clones)) {}

 private:
  void Run(bool undo) override;
  void UndoOn(TGraphicObject&) override {}
  void RedoOn(TGraphicObject&) override {}

  CGlyfedDoc* doc_;
  std::vector<std::unique_ptr<TGraphicObject>> clones_;
};

// An object moved within the drawing order, from one position to another; every entry then
// takes its position as its drawing number. Undo moves it back, so a command of several such
// moves undoes exactly in reverse.
class CDrawOrderAction final : public CUndoAction {
 public:
  CDrawOrderAction(CGlyfedDoc* document, int from, int to) : CUndoAction(document, from), doc_(document), from_(from), to_(to) {}
  // Moves the entry and renumbers; nothing for a position outside the list or an empty entry.
  static void Shift(CGlyfedDoc& document, int from, int to);

 private:
  void Run(bool undo) override { Shift(*doc_, undo ? to_ : from_, undo ? from_ : to_); }
  void UndoOn(TGraphicObject&) override {}
  void RedoOn(TGraphicObject&) override {}

  CGlyfedDoc* doc_;
  int from_, to_;
};

}  // namespace glyfedx
