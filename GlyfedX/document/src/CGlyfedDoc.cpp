/*
 * Carries one symbol through loading, editing, undo and storing. Loading or choosing a symbol
 * replaces the object tree, so the undo stacks and the selection, which refer to its objects, are
 * emptied before the old tree goes. Edits made with recordUndo are added to the current command,
 * and Undo and Redo pass whole commands between the two stacks. Selection lives in two places, a
 * flag on the object and the document's list, and code that changes one has to consider the other.
 * The actions at the end find objects by drawing position, so the numbering in the drawing order
 * must stay exact.
 */
#include "glyfedx/CGlyfedDoc.h"

#include <algorithm>

#include "glyfedx/Module.h"
#include "glyfedx/ParseTree.h"
#include "glyfedx/TGraphicObject.h"
#include "platform/Contexts.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace glyfedx {
namespace {

constexpr int kCell = 32;

// The text of the code among the rows, empty when none has it.
std::string TextOfCode(std::span<const CodeText> rows, int code) {
  for (const CodeText& row : rows)
    if (row.code == code) return row.text;
  return {};
}

// Stores the code of the row whose text matches, ignoring case; leaves it otherwise.
void CodeOfText(std::span<const CodeText> rows, const std::string& text, std::int32_t& code) {
  // The whole text must match, not just its beginning. A text that names no row, such as "Wiggle"
  // typed into the list, leaves the object's old code in place.
  for (const CodeText& row : rows)
    if (platform::IEquals(row.text, text)) {
      code = row.code;
      return;
    }
}

// The rows of one driver: the pin operations are codes 0..7, the state operations 0 and 8..10.
std::vector<CodeText> OperationRows(bool state) {
  // With state false, code 5 is kept because neither side of the comparison holds, and code 9 is
  // dropped. With state true it is the other way round, and kNoOperation passes in both cases.
  std::vector<CodeText> rows;
  for (const CodeText& row : OperationTexts())
    if (row.code == kNoOperation || (row.code >= kOpStateToggle) == state) rows.push_back(row);
  return rows;
}

// The visibility and colours both condition forms show, from the object and back.
void ShowLook(const TGraphicObject& o, ConditionValues& v) {
  v.visibleTrue = o.m_bVisibleTrue;
  v.visibleFalse = o.m_bVisibleFalse;
  v.trueBorder = o.m_crTrueBorder;
  v.falseBorder = o.m_crFalseBorder;
  v.trueFill = o.m_crTrueFill;
  v.falseFill = o.m_crFalseFill;
}
// Both condition forms write these same members, so the form accepted last decides the object's
// look.
void TakeLook(const ConditionValues& v, TGraphicObject& o) {
  o.m_bVisibleTrue = v.visibleTrue;
  o.m_bVisibleFalse = v.visibleFalse;
  o.m_crTrueBorder = v.trueBorder;
  o.m_crFalseBorder = v.falseBorder;
  o.m_crTrueFill = v.trueFill;
  o.m_crFalseFill = v.falseFill;
}

}  // namespace

DocumentDialogSet& DocumentDialogs() {
  static DocumentDialogSet set;
  // The static makes the reset register once, on the first call. The reset assigns to the set in
  // place, so a reference to it stays valid, but the functions inside become empty.
  static const bool registered = platform::AddContextReset([] { set = DocumentDialogSet(); });
  (void)registered;
  return set;
}

CGlyfedDoc::CGlyfedDoc(SymbolEventSink* control) : m_pControl(control) {}

CGlyfedDoc::~CGlyfedDoc() {
  // The actions and the selection point into the symbol: they go first.
  m_pCurrentCommand = nullptr;
  m_undoStack.clear();
  m_redoStack.clear();
  m_selection.clear();
}

bool CGlyfedDoc::OnNewDocument() {
  // The commands of the old symbol point at its objects: they go with it.
  m_pCurrentCommand = nullptr;
  m_undoStack.clear();
  m_redoStack.clear();
  // The contents go while the old symbol still exists; InitNewSymbol then replaces the symbol
  // itself and resets the settings.
  DeleteContents();
  InitNewSymbol();
  return true;
}

void CGlyfedDoc::OnCloseDocument() {
  m_pCurrentCommand = nullptr;
  m_undoStack.clear();
  m_redoStack.clear();
  DeleteContents();
  while (!m_scrap.empty()) m_scrap.pop_back();
}

// The selection holds plain pointers to the objects deleted next, so it is emptied first. The
// CSymbol itself stays, without objects. The undo stacks are not touched here, which is why both
// callers clear them beforehand.
void CGlyfedDoc::DeleteContents() {
  m_selection.clear();
  if (m_pSymbol) m_pSymbol->DeleteObjects();
}

bool CGlyfedDoc::SaveModified() {
  // IsModified() is false while the document is read-only, so such a document closes without a
  // question.
  if (!IsModified()) return true;
  // The host names no document: the question names the symbol being edited.
  std::string name = m_strDocTitle;
  // The names are tried in turn: with no document title and a symbol titled "AND2", the question
  // reads "Save changes to AND2?".
  if (name.empty() && m_pSymbol) name = m_pSymbol->m_strTitle;
  if (name.empty()) name = "Untitled";
  // Yes and No only: the host closes its window after the close whatever the answer.
  if (platform::ShowMessage("Save changes to " + name + "?", "GlyfedX", platform::Buttons::YesNo,
                            platform::Icon::Warning) == platform::Answer::Yes)
    SaveSymbolText();
  return true;
}

// Leaves both undo stacks alone, so a caller whose commands refer to the old symbol has to clear
// them first, as OnNewDocument does. The scrap list, the project title and the editable flag also
// carry over.
void CGlyfedDoc::InitNewSymbol() {
  m_nExtentX = m_nExtentY = kExtent;
  m_bStoreAllowed = 1;
  m_bStoring = 0;
  m_bAnyDirection = 0;
  m_selection.clear();
  m_drawing = DrawingState();
  m_pSymbol = std::make_unique<CSymbol>();
  m_pSymbol->SetDocument(this);
  m_bShowGrid = 1;
  m_nGridRes = 4;
  m_nPinGridRes = 1;
  m_bSnapAll = 1;
  m_bSnapPins = 1;
  SetModifiedFlag(false);
}

void CGlyfedDoc::LoadSymbolText(std::string_view text, const std::string& projectTitle) {
  // An empty title keeps the one from an earlier load, which SaveSymbolText will send.
  if (!projectTitle.empty()) m_strProjectTitle = projectTitle;
  m_pCurrentCommand = nullptr;
  m_undoStack.clear();
  m_redoStack.clear();
  m_selection.clear();
  m_pSymbol = std::make_unique<CSymbol>();
  SymbolBuilder builder(*m_pSymbol);
  ReadSymbolText(text, builder);
  m_pSymbol->SetDocument(this);
  m_pSymbol->ClaimObjects();
  // The first move puts the pin on the grid. The second goes by whole cells only, so it cannot
  // take the pin off again.
  const Point pin = m_pSymbol->GetPinOffset();
  m_pSymbol->MoveAll(-pin.x, -pin.y);
  const Point topLeft = m_pSymbol->GetSymbolTopLeft();
  // A left edge at 70 gives cell 2 and a move of -64, ending at 6. One at -10 must give cell -1,
  // and so a move of +32 to 22, for the result to fall in [0, 32).
  const Point cell = CSymbol::ToGridCell(topLeft.x, topLeft.y);
  m_pSymbol->MoveAll(-kCell * cell.x, -kCell * cell.y);
  m_pSymbol->SetAllSelected(false);
  // Comes after the reading and the moves, so a symbol just loaded does not count as changed.
  SetModifiedFlag(false);
  Repaint();
}

bool CGlyfedDoc::SaveSymbolText() {
  SetModifiedFlag(false);
  if (!m_bStoreAllowed || !m_pSymbol) return false;
  const Point pin = m_pSymbol->GetPinOffset();
  m_pSymbol->MoveAll(pin.x, pin.y);
  const Point topLeft = m_pSymbol->GetSymbolTopLeft();
  // The signs are turned round compared with loading: a left edge at 6 asks for the cell of -6,
  // which is -1, and moves by -32 to -26, inside (-32, 0]. An edge at 0 stays where it is.
  const Point cell = CSymbol::ToGridCell(-topLeft.x, -topLeft.y);
  m_pSymbol->MoveAll(kCell * cell.x, kCell * cell.y);
  m_pSymbol->SetAllSelected(false);
  const std::string text = m_pSymbol->WriteText();
  // The last argument lets the host tell a store made on closing, where OnFileCloseSymbol has set
  // m_bStoring to 1, from an ordinary one. Without a control the text goes nowhere and the result
  // is still true.
  if (m_pControl) m_pControl->FireSetEdifText(text, m_strProjectTitle, static_cast<short>(m_bStoring));
  return true;
}

std::string CGlyfedDoc::GetSymbolText() const { return m_pSymbol ? m_pSymbol->WriteText() : std::string(); }

// Leaving read-only always turns the grid on, whatever it was before. The modified mark is kept
// throughout and only hidden by IsModified().
void CGlyfedDoc::SetReadOnly(bool readOnly) {
  m_bEditable = readOnly ? 0 : 1;
  m_bShowGrid = readOnly ? 0 : 1;
}

int CGlyfedDoc::AddObject(std::unique_ptr<TGraphicObject> object, bool recordUndo) {
  if (!object || !m_pSymbol) return -1;
  // Taken before the move below empties the pointer; the symbol owns the object from then on.
  TGraphicObject* raw = object.get();
  raw->SetDocument(this);
  const int id = m_pSymbol->InsertObject(-1, std::move(object), false);
  // Recorded after the insertion, because only then does the object have the drawing index the
  // action needs. The action keeps a clone, since its undo deletes the object itself. With no
  // current command the add goes unrecorded.
  if (recordUndo && m_pCurrentCommand)
    m_pCurrentCommand->Add(
        std::make_unique<CAddObjectAction>(this, raw->GetDrawIndex(), std::shared_ptr<TGraphicObject>(raw->Clone())));
  return id;
}

int CGlyfedDoc::AddObjectAtBack(std::unique_ptr<TGraphicObject> object, bool recordUndo) {
  if (!object || !m_pSymbol) return -1;
  TGraphicObject* raw = object.get();
  raw->SetDocument(this);
  const int id = m_pSymbol->AddObjectAtBack(std::move(object));
  // The back of the drawing order is position 0, so that is where undo will look.
  if (recordUndo && m_pCurrentCommand)
    m_pCurrentCommand->Add(std::make_unique<CAddObjectAction>(this, 0, std::shared_ptr<TGraphicObject>(raw->Clone())));
  return id;
}

std::unique_ptr<TGraphicObject> CGlyfedDoc::RemoveObject(TGraphicObject* object, bool recordUndo) {
  if (!object || !m_pSymbol) return nullptr;
  // Read before the object is taken out, as the renumbering below compares against its old place.
  const int drawn = object->GetDrawIndex();
  std::unique_ptr<TGraphicObject> taken = m_pSymbol->TakeObject(object);
  if (!taken) return nullptr;
  if (m_bRemoveLeavesHoles) {
    taken->SetDrawIndex(-1, false);
    Deselect(object);
    return taken;
  }
  // Removing number 2 of 0 to 4 turns 3 into 2 and 4 into 3, while 0 and 1 stay. The id table may
  // have empty places, hence the null check.
  for (const auto& other : m_pSymbol->m_ids)
    if (other && other->GetDrawIndex() > drawn) other->SetDrawIndex(other->GetDrawIndex() - 1, recordUndo);
  Deselect(object);
  return taken;
}

void CGlyfedDoc::RebuildDrawOrder(bool recordUndo) {
  if (m_pSymbol) m_pSymbol->RebuildDrawOrder(recordUndo);
}

void CGlyfedDoc::ClearRedoStack() { m_redoStack.clear(); }

void CGlyfedDoc::ClearScrap() {
  auto& scrap = Scrap();
  while (!scrap.empty()) scrap.pop_back();
}

void CGlyfedDoc::Select(TGraphicObject* object) {
  if (!object) return;
  object->SetSelected(true);
  // An object already listed is not added twice. The list keeps the order of selecting, which
  // decides what FirstSelected() returns to the property drivers.
  if (std::find(m_selection.begin(), m_selection.end(), object) == m_selection.end()) m_selection.push_back(object);
}

// Changes the list only and does not look into the object, so its selected flag stays as it was.
// Code that needs the flag cleared does that itself, as CSelectionAction::Run does.
void CGlyfedDoc::Deselect(TGraphicObject* object) { std::erase(m_selection, object); }

void CGlyfedDoc::Undo() {
  if (!m_undoStack.empty()) {
    // Undoing an add deletes the object, so no pointer to it may remain in the selection.
    m_selection.clear();
    if (m_pSymbol) m_pSymbol->SetAllSelected(false);
    // With no current command, an add made during the replay cannot be recorded into a command.
    m_pCurrentCommand = nullptr;
    auto command = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    command->Undo();
    m_redoStack.push_back(std::move(command));
    // With A and B on the stack, undoing B leaves A current, so later recorded edits join A unless
    // BeginCommand opens a new command.
    m_pCurrentCommand = m_undoStack.empty() ? nullptr : m_undoStack.back().get();
  }
  RebuildDrawOrder(false);
  Repaint();
}

void CGlyfedDoc::Redo() {
  if (!m_redoStack.empty()) {
    // The selection is kept here, unlike in Undo; objects put back by an add action join it.
    m_pCurrentCommand = nullptr;
    auto command = std::move(m_redoStack.back());
    m_redoStack.pop_back();
    command->Redo();
    m_undoStack.push_back(std::move(command));
    m_pCurrentCommand = m_undoStack.back().get();
    SetModifiedFlag(true);
  }
  RebuildDrawOrder(false);
  Repaint();
}

CUndoCommand& CGlyfedDoc::BeginCommand(std::string name) {
  // The undone commands describe positions that a new edit may shift, so they cannot be replayed
  // after it.
  ClearRedoStack();
  m_undoStack.push_back(std::make_unique<CUndoCommand>(std::move(name), this));
  // The limit counts the new command: with a limit of 3 and four commands, the first is erased.
  // The newest is last and always survives, so the pointer set next is valid.
  if (m_maxUndo && m_undoStack.size() > m_maxUndo)
    m_undoStack.erase(m_undoStack.begin(), m_undoStack.end() - static_cast<std::ptrdiff_t>(m_maxUndo));
  m_pCurrentCommand = m_undoStack.back().get();
  return *m_pCurrentCommand;
}

TGraphicObject* CGlyfedDoc::ObjectAtDrawPosition(int position) {
  if (!m_pSymbol || position < 0 || position >= static_cast<int>(m_pSymbol->m_drawOrder.size())) return nullptr;
  // May still be null, since an entry of the order can be an empty place.
  return m_pSymbol->m_drawOrder[static_cast<std::size_t>(position)];
}

void CGlyfedDoc::OnFileSave() {
  // An explicit save allows storing again, so the call below can only be refused for want of a
  // symbol.
  m_bStoreAllowed = 1;
  SaveSymbolText();
}

bool CGlyfedDoc::OnFileCloseSymbol() {
  // Set before the question, because answering Yes fires the text at once and passes this value
  // along.
  m_bStoring = 1;
  if (!SaveModified()) return false;
  OnCloseDocument();
  return true;
}

void CGlyfedDoc::OnStoreToDatabase() {
  // Only marks the symbol; no text is fired from here.
  if (m_pSymbol) m_pSymbol->m_bStoreToDatabase = 1;
}

void CGlyfedDoc::OnSetSymbolTitle() {
  const auto& ask = DocumentDialogs().symbolTitle;
  if (!ask || !m_pSymbol) return;
  // The dialog edits a copy, so Cancel leaves the symbol's title alone.
  std::string title = m_pSymbol->m_strTitle;
  if (!ask(title)) return;
  m_pSymbol->m_strTitle = title;
  SetModifiedFlag(true);
}

void CGlyfedDoc::OnSelectSymbol() {
  const auto& ask = DocumentDialogs().selectSymbol;
  if (!ask) return;
  const auto& font = Module().defaultFont;
  SymbolChoice choice;
  // Up to this point nothing has changed, so Cancel or a choice without a template keeps the
  // symbol and its undo history.
  if (!ask(font ? &*font : nullptr, choice) || !choice.symbolTemplate) return;
  m_pCurrentCommand = nullptr;
  m_undoStack.clear();
  m_redoStack.clear();
  m_selection.clear();
  // The template is copied, so edits do not reach it. The copy is not moved to the grid as loaded
  // text is.
  m_pSymbol = CSymbol::CopyFromTemplate(*choice.symbolTemplate);
  m_pSymbol->SetDocument(this);
  m_pSymbol->ClaimObjects();
  m_pSymbol->m_strTitle = choice.name;
  Repaint();
}

TGraphicObject* CGlyfedDoc::FirstSelected() const {
  for (TGraphicObject* object : m_selection)
    if (object) return object;
  return nullptr;
}

void CGlyfedDoc::OnEditSetConditionalProperties() {
  TGraphicObject* object = FirstSelected();
  const auto& ask = DocumentDialogs().condition;
  if (!object || !ask) return;
  // The dialog works on these values and the object is written only after OK, a pattern the other
  // three drivers share.
  ConditionValues v;
  v.condition = TextOfCode(ConditionTexts(), object->m_nCondition);
  v.value = object->m_nCondValue;
  v.name = object->m_strCondPin;
  ShowLook(*object, v);
  if (!ask(v)) return;
  CodeOfText(ConditionTexts(), v.condition, object->m_nCondition);
  object->m_nCondValue = v.value;
  object->m_strCondPin = v.name;
  TakeLook(v, *object);
  SetModifiedFlag(true);
}

void CGlyfedDoc::OnEditSetOperation() {
  TGraphicObject* object = FirstSelected();
  const auto& ask = DocumentDialogs().operation;
  if (!object || !ask) return;
  // The same rows translate code to text and back. A state operation's code, 8 to 10, has no row
  // here and reaches the dialog as an empty text.
  const std::vector<CodeText> rows = OperationRows(false);
  OperationValues v{TextOfCode(rows, object->m_nOpType), object->m_nOpValue, object->m_strOpPin};
  if (!ask(v)) return;
  CodeOfText(rows, v.operation, object->m_nOpType);
  object->m_nOpValue = v.value;
  object->m_strOpPin = v.name;
  SetModifiedFlag(true);
}

void CGlyfedDoc::OnEditSetStateConditionalProperties() {
  TGraphicObject* object = FirstSelected();
  const auto& ask = DocumentDialogs().stateCondition;
  if (!object || !ask) return;
  // The condition code and its value are neither shown nor written back; only the parameter name
  // and the look are exchanged.
  ConditionValues v;
  v.name = object->m_strCondParam;
  ShowLook(*object, v);
  if (!ask(v)) return;
  object->m_strCondParam = v.name;
  TakeLook(v, *object);
  SetModifiedFlag(true);
}

void CGlyfedDoc::OnEditSetStateOperation() {
  TGraphicObject* object = FirstSelected();
  const auto& ask = DocumentDialogs().stateOperation;
  if (!object || !ask) return;
  const std::vector<CodeText> rows = OperationRows(true);
  // Pin and state operations share m_nOpType, so choosing one replaces the other. The value goes
  // in as 0 and is not read back, leaving m_nOpValue unchanged.
  OperationValues v{TextOfCode(rows, object->m_nOpType), 0, object->m_strOpState};
  if (!ask(v)) return;
  CodeOfText(rows, v.operation, object->m_nOpType);
  object->m_strOpState = v.name;
  SetModifiedFlag(true);
}

// ---- The add action -------------------------------------------------------------------------

void CSelectionAction::Run(bool undo) {
  if (!doc_->m_pSymbol || !doc_->sameAs) return;
  for (const auto& clone : clones_) {
    for (const auto& live : doc_->m_pSymbol->m_ids) {
      if (!live || !doc_->sameAs(*clone, *live)) continue;
      if (undo) {
        doc_->Select(live.get());
      } else {
        // Deselect takes the object off the list only, so the flag is cleared separately.
        live->SetSelected(false);
        doc_->Deselect(live.get());
      }
      break;
    }
  }
}

void CAddObjectAction::Run(bool undo) {
  if (undo)
    TakeOut();
  else
    PutBack();
}

void CAddObjectAction::TakeOut() {
  // Looked up by position, not by a kept pointer, because each redo puts a new clone at a new
  // address.
  TGraphicObject* object = doc_->ObjectAtDrawPosition(position());
  if (!object || !doc_->m_pSymbol) return;
  if (!copy_) copy_ = object->Clone();
  // Has to run while the object still exists; it is deleted a few lines below.
  if (doc_->eraseHandles) doc_->eraseHandles(*object);
  auto& ids = doc_->m_pSymbol->m_ids;
  const int id = object->GetListIndex();
  // The entry is emptied rather than erased, so the other positions hold still for the command's
  // remaining actions until Undo() rebuilds the order.
  doc_->m_pSymbol->m_drawOrder[static_cast<std::size_t>(position())] = nullptr;
  doc_->Deselect(object);
  // The object is deleted and the count lowered only if the id table really holds it under that
  // id, which keeps the two in step.
  if (id >= 0 && id < static_cast<int>(ids.size()) && ids[static_cast<std::size_t>(id)].get() == object) {
    ids[static_cast<std::size_t>(id)].reset();
    --doc_->m_pSymbol->m_nObjectCount;
  }
}

void CAddObjectAction::PutBack() {
  if (!copy_ || !doc_->m_pSymbol) return;
  // A clone of the copy goes in, so the copy remains for the next redo.
  auto clone = copy_->Clone();
  TGraphicObject* raw = clone.get();
  doc_->AddObject(std::move(clone), false);
  // Back into its own entry of the drawing order, which its undo left empty.
  auto& order = doc_->m_pSymbol->m_drawOrder;
  const auto at = static_cast<std::size_t>(std::max(0, position()));
  // AddObject put the object last; that entry is dropped so it can go to its own place. For
  // position 1, an order of A, empty, C becomes A, X, C, while A, B, C becomes A, X, B, C. A
  // position past the end is cut to the end.
  order.pop_back();
  if (at < order.size() && !order[at])
    order[at] = raw;
  else
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(at, order.size())), raw);
  // Every entry takes its position, so the objects after it move up one as they were.
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i]) order[i]->SetDrawIndex(static_cast<int>(i), false);
  doc_->Select(raw);
  doc_->SetModifiedFlag(true);
}

// ---- The drawing-order action ----------------------------------------------------------------

void CDrawOrderAction::Shift(CGlyfedDoc& document, int from, int to) {
  if (!document.m_pSymbol) return;
  auto& order = document.m_pSymbol->m_drawOrder;
  const int size = static_cast<int>(order.size());
  // Both ends are checked against the full length, so after the erase below, to is at most the end
  // of the shortened list and the insert is valid.
  if (from < 0 || from >= size || to < 0 || to >= size || !order[static_cast<std::size_t>(from)]) return;
  TGraphicObject* object = order[static_cast<std::size_t>(from)];
  // The target counts in the finished list: moving 0 to 2 in A, B, C, D gives B, C, A, D, and
  // moving 2 to 0 restores the first order. This is why undo only needs to swap the two numbers.
  order.erase(order.begin() + from);
  order.insert(order.begin() + to, object);
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i]) order[i]->SetDrawIndex(static_cast<int>(i), false);
}

}  // namespace glyfedx
