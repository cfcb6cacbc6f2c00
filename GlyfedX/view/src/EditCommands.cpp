// The view's edit commands: selection, delete, cut, copy and paste, turns and mirrors, drawing
// order, groups, colours, thickness, fonts, fixed orientation, undo and redo, and the states
// their menu items show.
#include <QApplication>
#include <QClipboard>
#include <QPainter>

#include <algorithm>

#include "ViewDC.h"
#include "common/fonts/FontAndColorChooser.h"
#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/CGlyfedView.h"
#include "glyfedx/CPin.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TTextField.h"
#include "glyfedx/ViewDialogs.h"
#include "platform/Messages.h"

namespace glyfedx {
namespace {


// Null entries are passed over, and nullptr comes back when no text field is selected, so callers
// use the result both as a test and as the field to read. The IsTextField check is what makes the
// static_cast valid.
TTextField* FirstTextField(const std::vector<TGraphicObject*>& selection) {
  for (TGraphicObject* o : selection)
    if (o && o->IsTextField()) return static_cast<TTextField*>(o);
  return nullptr;
}

// The selection from the last drawn to the first: removals in this order leave the drawing
// positions their actions hold valid while a command is undone or redone.
std::vector<TGraphicObject*> TopmostFirst(const std::vector<TGraphicObject*>& selection) {
  // Null entries are dropped here because the sort below dereferences both of its arguments. The
  // result is a separate list, so callers may remove objects while they walk it.
  std::vector<TGraphicObject*> out;
  for (TGraphicObject* o : selection)
    if (o) out.push_back(o);
  // Draw indexes 1, 4, 2 come out as 4, 2, 1. Taking out 4 first leaves the positions of 2 and 1
  // as they were, whereas starting with 1 would shift both of the others.
  std::stable_sort(out.begin(), out.end(),
                   [](const TGraphicObject* a, const TGraphicObject* b) { return a->GetDrawIndex() > b->GetDrawIndex(); });
  return out;
}

// Callers use this as an emptiness test too: a selection that holds nothing but null entries
// counts as empty.
TGraphicObject* FirstOf(const std::vector<TGraphicObject*>& selection) {
  for (TGraphicObject* o : selection)
    if (o) return o;
  return nullptr;
}

}  // namespace

// Handlers call this before their first recorded change, because the recording code adds its
// actions to doc_->m_pCurrentCommand. Everything added until the next command begins is undone as
// one step.
void CGlyfedView::Push(const char* name) {
  if (doc_) doc_->BeginCommand(name);
}

// Starts from a default CommandState, and a case changes just the fields it cares about. An
// unknown command therefore gets the default state back, and a missing document is tolerated
// throughout.
CommandState CGlyfedView::OnUpdateCommand(int command) const {
  CommandState state;
  const bool selected = doc_ && std::any_of(doc_->m_selection.begin(), doc_->m_selection.end(),
                                            [](const TGraphicObject* o) { return o != nullptr; });
  // Marks the item whose tool code equals m_nTool. The two magnifier commands share one code, so
  // both show as checked together.
  const auto tool = [&](int code) { state.checked = m_nTool == code; };
  switch (command) {
    case kCmdSelectTool: tool(ToolSelect); break;
    case kCmdMagnifier:
    case kCmdMagnifierTool: tool(ToolMagnifier); break;
    case kCmdLineTool: tool(ToolLine); break;
    case kCmdRectangleTool: tool(ToolRectangle); break;
    case kCmdEllipseTool: tool(ToolEllipse); break;
    case kCmdTextTool: tool(ToolText); break;
    case kCmdPinTool: tool(ToolPin); break;
    case kCmdPolygonTool: tool(ToolPolygon); break;
    case kCmdArcTool: tool(ToolArc); break;
    case kCmdRestrictLines: state.checked = doc_ && !doc_->m_bAnyDirection; break;
    case kCmdAnyDirection: state.checked = doc_ && doc_->m_bAnyDirection; break;
    case kCmdDelete:
    case kCmdCut:
    case kCmdCopy:
    case kCmdRotate90:
    case kCmdFlipHorizontal:
    case kCmdFlipVertical:
    case kCmdBringToFront:
    case kCmdSendToBack:
    case kCmdSetColor: state.enabled = selected; break;
    // Paste depends on the document's own scrap list, not on the system clipboard; a picture
    // copied in another program does not enable it.
    case kCmdPaste: state.enabled = doc_ && !doc_->Scrap().empty(); break;
    case kCmdSetFillColor:
      // One object that can be filled is enough to enable the command, even in a mixed selection.
      state.enabled = doc_ && std::any_of(doc_->m_selection.begin(), doc_->m_selection.end(),
                                          [](const TGraphicObject* o) { return o && o->CanFill(); });
      break;
    case kCmdChooseFont: state.enabled = doc_ && FirstTextField(doc_->m_selection); break;
    case kCmdUseCustomFont: {
      const TTextField* field = doc_ ? FirstTextField(doc_->m_selection) : nullptr;
      state.checked = field && field->m_bUseCustomFont;
      break;
    }
    // The mark follows the first non-null object alone and is the reverse of its flag:
    // m_bRotatable 0 shows as checked. The rest of a mixed selection has no influence.
    case kCmdFixedOrientation: {
      const TGraphicObject* first = doc_ ? FirstOf(doc_->m_selection) : nullptr;
      state.checked = first && !first->m_bRotatable;
      break;
    }
    // The item names the command on top of the stack. Without an undoText hook, a command called
    // "Cut" gives "Undo Cut", then a tab and the shortcut. An empty stack disables the item and
    // shows the plain text.
    case kCmdUndo:
      state.enabled = doc_ && !doc_->m_undoStack.empty();
      if (state.enabled)
        state.text = undoText ? undoText(doc_->m_undoStack.back()->name(), false)
                              : "Undo " + doc_->m_undoStack.back()->name() + "\tCtrl+Z";
      else
        state.text = "&Undo\tCtrl+Z";
      break;
    // Mirrors the undo case with the redo stack; the hook's second argument is true here and false
    // there, which lets one hook word both items.
    case kCmdRedo:
      state.enabled = doc_ && !doc_->m_redoStack.empty();
      if (state.enabled)
        state.text = undoText ? undoText(doc_->m_redoStack.back()->name(), true)
                              : "Redo " + doc_->m_redoStack.back()->name() + "\tCtrl+Y";
      else
        state.text = "&Redo\tCtrl+Y";
      break;
    default: break;
  }
  return state;
}

// ---- Selection helpers ----------------------------------------------------------------------

void CGlyfedView::InvalidateSelection() {
  // InvalidateObject accepts null, so entries are not filtered here. Commands that change how
  // objects look or where they lie call this before and after the change, so that both the old and
  // the new area are repainted.
  if (!doc_) return;
  for (TGraphicObject* o : doc_->m_selection) InvalidateObject(o);
}

void CGlyfedView::MoveSelection(int dx, int dy, bool record) {
  if (!doc_) return;
  for (TGraphicObject* o : doc_->m_selection)
    if (o) o->MoveBy(dx, dy, record);
}

// Clears the flags and the list but requests no repaint, unlike DeselectAll. The objects must
// still exist, since each non-null entry is dereferenced.
void CGlyfedView::ResetSelectionFlags() {
  if (!doc_) return;
  for (TGraphicObject* o : doc_->m_selection)
    if (o) o->SetSelected(false);
  doc_->m_selection.clear();
}

Point CGlyfedView::GetSelectionCenter() const {
  // The middle is found with integer division, so edges at 10 and 25 give 17, and the result is
  // then snapped. The point can thus lie slightly off the true centre.
  const Rect b = GetObjectBounds(false);
  return SnapToGrid((b.left + b.right) / 2, (b.top + b.bottom) / 2, true);
}

void CGlyfedView::CloneList(const std::vector<TGraphicObject*>& source,
                            std::vector<std::unique_ptr<TGraphicObject>>& target) {
  // The target owns its clones, so it must not be the list that owns the source objects: clearing
  // it would destroy them before they are copied.
  target.clear();
  for (TGraphicObject* o : source) {
    if (!o) continue;
    target.push_back(o->Clone());
    // Indexes count the clones made, not the source positions: a source of A, null, B gives clones
    // numbered 0 and 1.
    target.back()->SetListIndex(static_cast<int>(target.size()) - 1);
  }
}

// Once RemoveObject hands the object over, it is destroyed when this method returns. Callers must
// drop every pointer to it, as DeleteSelection does by clearing the selection.
void CGlyfedView::RemoveRecorded(TGraphicObject* object, bool record) {
  // The position and the clone are both taken while the object is still part of the drawing; after
  // the removal its position would be lost to the undo action.
  const int drawn = object->GetDrawIndex();
  std::shared_ptr<TGraphicObject> copy(object->Clone());
  // The renumbering of the objects drawn later is not recorded: putting the copy back renumbers
  // the drawing order by position.
  std::unique_ptr<TGraphicObject> taken = doc_->RemoveObject(object, false);
  if (!taken) return;
  if (record && doc_->m_pCurrentCommand) {
    auto action = std::make_unique<CAddObjectAction>(doc_, drawn, std::move(copy));
    // An inverted add action stands for a removal: undoing it puts the copy back at the recorded
    // position, and redoing it takes the object out again.
    action->SetInverted(true);
    doc_->m_pCurrentCommand->Add(std::move(action));
  }
}

void CGlyfedView::DeleteSelection(bool record) {
  if (!doc_) return;
  viewport()->update();
  for (TGraphicObject* o : TopmostFirst(doc_->m_selection)) RemoveRecorded(o, record);
  // The entries now point to objects that RemoveRecorded has destroyed, so the list is emptied
  // before anything else can walk it.
  doc_->m_selection.clear();
  doc_->RebuildDrawOrder(false);
}

void CGlyfedView::AlignSelectionPins(bool record) {
  if (!doc_) return;
  Point offset;
  for (TGraphicObject* o : doc_->m_selection)
    if (o && o->GetKind() == kKindPin) {
      const Point p = o->GetTopLeft();
      const Point t = TruncateToGrid(p.x, p.y);
      // A later pin overwrites the offset of an earlier one, so the last pin in the selection
      // decides. If it stands at (13, 27) and truncation gives (10, 20), the whole selection moves
      // by (-3, -7), which keeps its objects' relative positions.
      offset = {t.x - p.x, t.y - p.y};
    }
  MoveSelection(offset.x, offset.y, record);
}

// The moves through the drawing order are recorded as one list move each (not as the
// renumbering of every object passed), so undoing several of them in reverse is exact.
void CGlyfedView::BringObjectToFront(TGraphicObject* object, bool record) {
  if (!doc_ || !doc_->m_pSymbol || !object) return;
  const auto& order = doc_->m_pSymbol->m_drawOrder;
  const int d = object->GetDrawIndex();
  // The stored index must name this very object in the list. A stale index makes the method return
  // without a change, which is why the commands rebuild the drawing order before they call it.
  if (d < 0 || d >= static_cast<int>(order.size()) || order[static_cast<std::size_t>(d)] != object) return;
  const int n = static_cast<int>(order.size()) - 1;
  // One entry travels from d to the end and those it passes step down by one: with A, B, C, D and
  // d = 1 the order becomes A, C, D, B.
  CDrawOrderAction::Shift(*doc_, d, n);
  if (record && doc_->m_pCurrentCommand) doc_->m_pCurrentCommand->Add(std::make_unique<CDrawOrderAction>(doc_, d, n));
  // The stored indexes are brought back in line at once, since the next object of a multiple
  // selection goes through the same index check.
  doc_->RebuildDrawOrder(false);
}

void CGlyfedView::SendObjectToBack(TGraphicObject* object, bool record) {
  if (!doc_ || !doc_->m_pSymbol || !object) return;
  const auto& order = doc_->m_pSymbol->m_drawOrder;
  const int d = object->GetDrawIndex();
  if (d < 0 || d >= static_cast<int>(order.size()) || order[static_cast<std::size_t>(d)] != object) return;
  // The entry travels to position 0 and those before it step up by one: with A, B, C and d = 2 the
  // order becomes C, A, B.
  CDrawOrderAction::Shift(*doc_, d, 0);
  if (record && doc_->m_pCurrentCommand) doc_->m_pCurrentCommand->Add(std::make_unique<CDrawOrderAction>(doc_, d, 0));
  doc_->RebuildDrawOrder(false);
}

// ---- Select, delete, clipboard --------------------------------------------------------------

void CGlyfedView::OnEditSelectAll() {
  if (!doc_ || !doc_->m_pSymbol) return;
  // Starting from an empty selection means that the new one follows the order of m_ids and holds
  // nothing left over from before.
  DeselectAll();
  for (const auto& o : doc_->m_pSymbol->m_ids)
    if (o) doc_->Select(o.get());
  viewport()->update();
}

void CGlyfedView::OnEditDelete() {
  if (!doc_) return;
  Push("Delete");
  // The repaint has to be requested while the selection's pointers are still valid;
  // DeleteSelection destroys the objects.
  InvalidateSelection();
  DeleteSelection(true);
  doc_->RebuildDrawOrder(false);
  doc_->SetModifiedFlag(true);
}

void CGlyfedView::OnEditCut() {
  if (!doc_) return;
  Push("Cut");
  // The picture and the scrap clones are both made from the selected objects, so they have to come
  // before DeleteSelection. The command is pushed first so that the removals are recorded in it.
  CopyPicture();
  InvalidateSelection();
  doc_->ClearScrap();
  CloneList(doc_->m_selection, doc_->Scrap());
  DeleteSelection(true);
  doc_->RebuildDrawOrder(false);
  doc_->SetModifiedFlag(true);
}

void CGlyfedView::OnEditCopy() {
  // Copying leaves the drawing unchanged, so it begins no command and does not touch the modified
  // flag.
  if (!doc_) return;
  CopyPicture();
  doc_->ClearScrap();
  CloneList(doc_->m_selection, doc_->Scrap());
}

void CGlyfedView::CopyPicture() {
  if (!doc_) return;
  const Rect b = GetObjectBounds(false);
  int w = b.right - b.left, h = b.bottom - b.top;
  // A horizontal or vertical line can have bounds of zero height or width. Using 1 instead gives
  // the picture at least one pixel and keeps the size calculation below from starting at zero.
  if (w == 0) w = 1;
  if (h == 0) h = 1;
  // The picture's size in hundredths of a millimetre.
  int W = w, H = h;
  if (m_nScreenRes != 0) {
    // With w = 192, a resolution of 96 and a scale of 100 percent, 192 * 1000 / 96 gives 2000
    // hundredths of a millimetre, that is 20 mm. Both casts cut off fractions.
    W = static_cast<int>(static_cast<int>(w * 1000 / m_nScreenRes) * m_nScalePercent * 0.01);
    H = static_cast<int>(static_cast<int>(h * 1000 / m_nScreenRes) * m_nScalePercent * 0.01);
  }
  QImage picture(std::max(1, w), std::max(1, h), QImage::Format_ARGB32);
  picture.fill(Qt::white);
  // Dots per metre: w pixels over W / 100000 metres.
  if (W > 0 && H > 0) {
    picture.setDotsPerMeterX(static_cast<int>(static_cast<double>(w) * 100000.0 / W + 0.5));
    picture.setDotsPerMeterY(static_cast<int>(static_cast<double>(h) * 100000.0 / H + 0.5));
  }
  {
    // The inner block ends the painter before the image is stored and handed on. The translation
    // brings the top left corner of the bounds to pixel (0, 0).
    QPainter painter(&picture);
    painter.translate(-b.left, -b.top);
    for (TGraphicObject* o : doc_->m_selection)
      if (o) o->Draw(5, &painter);
  }
  picture_ = picture;
  // A putPicture hook replaces the system clipboard entirely. If either way reports failure, the
  // user hears a beep and sees a warning, while picture_ has already been set to the new picture.
  const bool placed = putPicture ? putPicture(picture) : [&] {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setImage(picture);
    return true;
  }();
  if (!placed) {
    QApplication::beep();
    platform::ShowMessage(kClipboardRefusal, m_strMessageCaption, platform::Buttons::Ok, platform::Icon::Warning);
  }
}

void CGlyfedView::OnEditPaste() {
  if (!doc_ || !doc_->m_pSymbol || doc_->Scrap().empty()) return;
  Push("Paste");
  DrawingState& d = doc_->m_drawing;
  // With handle 0, TrackDrag moves the pasted objects as a whole instead of resizing them by a
  // handle left over from an earlier gesture.
  d.draggedHandle = 0;
  DeselectAll();
  if (doc_->m_pSymbol) doc_->m_pSymbol->SetAllSelected(false);
  doc_->m_selection.clear();
  int minX = 30000, minY = 30000;
  for (const auto& o : doc_->Scrap()) {
    if (!o) continue;
    auto clone = o->Clone();
    // The raw pointer is kept because AddObject takes over the clone, while the flags, the owner
    // and the bounds are still to be handled below.
    TGraphicObject* raw = clone.get();
    // A pasted pin has no row yet: the scrap's may belong to another symbol or be pasted twice.
    if (auto* pin = dynamic_cast<CPin*>(raw)) pin->m_nPinRecordID = -1;
    // Pins inside a group are not reached by the cast above, so they are collected and reset one
    // by one.
    if (auto* group = dynamic_cast<TGroupObject*>(raw)) {
      std::vector<CPin*> pins;
      group->CollectPins(pins);
      for (CPin* member : pins) member->m_nPinRecordID = -1;
    }
    doc_->m_selection.push_back(raw);
    doc_->AddObject(std::move(clone), true);
    raw->SetSelected(true);
    raw->m_pOwner = doc_->m_pSymbol.get();
    const Point tl = raw->GetTopLeft();
    minX = std::min(minX, tl.x);
    minY = std::min(minY, tl.y);
  }
  if (doc_->m_selection.empty()) return;
  d.current = {0, 0};
  // Moves the selection so that its smallest coordinates come to the origin: with minima of 40 and
  // 60 the shift is (-40, -60), and the distances between the objects stay the same.
  MoveSelection(-minX, -minY, false);
  if (SelectionHasPin() && doc_->m_bSnapPins) AlignSelectionPins(true);
  // The paste ends in the middle of a drag with no button held: mouse moves go to TrackDrag until
  // a button event calls FinishMove. With current at the snapped origin, the first move carries
  // the objects from there to the pointer.
  d.mouseState = kMouseDragging;
  d.outlineDrawn = true;
  d.current = d.anchor = SnapToGrid(0, 0);
  viewport()->update();
  doc_->SetModifiedFlag(true);
}

// ---- Turns and mirrors ----------------------------------------------------------------------

namespace {
enum class Turn { Rotate, FlipHorizontal, FlipVertical };

// Every selected object turns about the selection's centre, fixed-orientation ones included.
void TurnSelection(CGlyfedView& view, CGlyfedDoc& doc, Turn turn) {
  // The centre is computed once, before the first turn. Recomputing it inside the loop would use
  // bounds already changed by the objects turned so far, and the selection would lose its
  // arrangement.
  const Point c = view.GetSelectionCenter();
  for (TGraphicObject* o : doc.m_selection) {
    if (!o) continue;
    // The flag is raised just for the call and then put back, so a fixed-orientation object takes
    // part in the turn and still has its setting afterwards.
    const std::uint8_t rotatable = o->m_bRotatable;
    o->m_bRotatable = 1;
    switch (turn) {
      case Turn::Rotate: o->Rotate90(c.x, c.y, true); break;
      case Turn::FlipHorizontal: o->FlipHorizontal(c.x, c.y, true); break;
      case Turn::FlipVertical: o->FlipVertical(c.x, c.y, true); break;
    }
    o->m_bRotatable = rotatable;
  }
}
}  // namespace

bool CGlyfedView::TurnRefused() const {
  // The caller must have checked doc_, which is dereferenced here. One text field anywhere in the
  // selection refuses the turn for all of it when m_bNoTurnedTextFields is set.
  if (!m_bNoTurnedTextFields || !FirstTextField(doc_->m_selection)) return false;
  platform::ShowMessage(kTurnedTextRefusal, m_strMessageCaption, platform::Buttons::Ok);
  return true;
}

void CGlyfedView::OnEditRotate90() {
  if (!doc_) return;
  // The refusal is checked before Push, so a refused turn leaves no command behind.
  if (TurnRefused()) return;
  Push("Rotate 90");
  InvalidateSelection();
  TurnSelection(*this, *doc_, Turn::Rotate);
  // The pin alignment is recorded in the same command as the turn, so a single undo takes back
  // both.
  if (SelectionHasPin() && doc_->m_bSnapPins) AlignSelectionPins(true);
  InvalidateSelection();
  doc_->SetModifiedFlag(true);
}

void CGlyfedView::OnEditFlipHor() {
  if (!doc_) return;
  if (TurnRefused()) return;
  Push("Flip Horizontal");
  InvalidateSelection();
  TurnSelection(*this, *doc_, Turn::FlipHorizontal);
  if (SelectionHasPin() && doc_->m_bSnapPins) AlignSelectionPins(true);
  InvalidateSelection();
  doc_->SetModifiedFlag(true);
}

void CGlyfedView::OnFlipver() {
  if (!doc_) return;
  if (TurnRefused()) return;
  Push("Flip Vertical");
  InvalidateSelection();
  TurnSelection(*this, *doc_, Turn::FlipVertical);
  if (SelectionHasPin() && doc_->m_bSnapPins) AlignSelectionPins(true);
  InvalidateSelection();
  doc_->SetModifiedFlag(true);
}

// ---- Drawing order and groups ---------------------------------------------------------------

void CGlyfedView::OnEditBringtofront() {
  if (!doc_) return;
  Push("Bring To Front");
  // BringObjectToFront compares each object's stored index with the list, so the indexes are
  // renewed before the first move.
  doc_->RebuildDrawOrder(false);
  const std::vector<TGraphicObject*> selection = doc_->m_selection;
  // Each object in turn goes to the very front, so the last one selected ends on top: with the
  // order A, B, C and A, B selected, the steps give B, C, A and then C, A, B.
  for (TGraphicObject* o : selection) BringObjectToFront(o, true);
  doc_->RebuildDrawOrder(false);
  InvalidateSelection();
  if (m_bMarkOnlyChanges && FirstOf(selection)) doc_->SetModifiedFlag(true);
}

void CGlyfedView::OnEditSendtoback() {
  if (!doc_) return;
  Push("SendToBack");
  doc_->RebuildDrawOrder(false);
  const std::vector<TGraphicObject*> selection = doc_->m_selection;
  // The last object handled ends at the very back: with the order A, B, C and B, C selected, the
  // steps give B, A, C and then C, B, A.
  for (TGraphicObject* o : selection) SendObjectToBack(o, true);
  doc_->RebuildDrawOrder(false);
  InvalidateSelection();
  if (m_bMarkOnlyChanges && FirstOf(selection)) doc_->SetModifiedFlag(true);
}

void CGlyfedView::DoOnEditGroup() {
  if (!doc_ || !doc_->m_pSymbol) return;
  Push("Group");
  if (!doc_->m_selection.empty()) {
    // The members leave the drawing as Delete takes them (undo puts copies back), and the
    // group joins it with an add action (redo groups again).
    const std::vector<TGraphicObject*> selection = doc_->m_selection;
    std::vector<std::unique_ptr<TGraphicObject>> taken;
    std::vector<TGraphicObject*> removed;
    for (TGraphicObject* o : TopmostFirst(selection)) {
      const int drawn = o->GetDrawIndex();
      // The clone goes into the undo action, while the original object itself moves on into the
      // group.
      auto copy = std::shared_ptr<TGraphicObject>(o->Clone());
      std::unique_ptr<TGraphicObject> object = doc_->RemoveObject(o, false);
      if (!object) continue;
      auto action = std::make_unique<CAddObjectAction>(doc_, drawn, std::move(copy));
      action->SetInverted(true);
      if (doc_->m_pCurrentCommand) doc_->m_pCurrentCommand->Add(std::move(action));
      object->SetSelected(false);
      removed.push_back(o);
      taken.push_back(std::move(object));
    }
    // The members in selection order.
    std::vector<std::unique_ptr<TGraphicObject>> members;
    // The removal ran topmost first, so the objects are matched by address to restore the
    // selection's order. A slot whose object has been moved out is null and is skipped.
    for (TGraphicObject* o : selection)
      for (auto& t : taken)
        if (t && t.get() == o) members.push_back(std::move(t));
    doc_->m_selection.clear();
    doc_->RebuildDrawOrder(false);
    auto group = std::make_unique<TGroupObject>(std::move(members));
    TGroupObject* raw = group.get();
    raw->m_pOwner = doc_->m_pSymbol.get();
    doc_->AddObjectAtBack(std::move(group), true);
    // The members store the group's list index, so this runs after the group has been added. Their
    // draw indexes now count positions within the group, from 0, and no longer places in the
    // symbol's drawing order.
    for (std::size_t j = 0; j < raw->m_children.size(); ++j)
      if (const auto& child = raw->m_children[j]) {
        child->m_nGroupIndex = static_cast<std::int16_t>(raw->GetListIndex());
        child->SetDrawIndex(static_cast<int>(j), false);
      }
    doc_->m_selection.push_back(raw);
    doc_->RebuildDrawOrder(false);
  }
  doc_->SetModifiedFlag(true);
  InvalidateSelection();
}

void CGlyfedView::DoOnEditUngroup() {
  if (!doc_ || !doc_->m_pSymbol) return;
  Push("Ungroup");
  // A copy is walked because releasing children and removing groups may change the document's own
  // lists during the loop.
  const std::vector<TGraphicObject*> selection = doc_->m_selection;
  for (TGraphicObject* o : selection) {
    if (!o || o->GetKind() != kKindGroup) continue;
    InvalidateObject(o);
    // The children are released first, since RemoveRecorded destroys the group together with
    // whatever it still owns.
    static_cast<TGroupObject*>(o)->ReleaseChildren(*doc_);
    RemoveRecorded(o, true);
    if (m_bMarkOnlyChanges) doc_->SetModifiedFlag(true);
  }
  doc_->RebuildDrawOrder(false);
  InvalidateSelection();
}

// ---- Colours, thickness, fonts --------------------------------------------------------------

void CGlyfedView::PassColor(int red, int green, int blue) {
  if (!doc_) return;
  const ColorRef color = MakeColorRef(red, green, blue);
  Push("Set Color");
  for (TGraphicObject* o : doc_->m_selection) {
    if (!o) continue;
    // The old colour is read before SetColor replaces it. The action identifies its object by draw
    // index, so it relies on the drawing order being the same when it is undone or redone.
    if (doc_->m_pCurrentCommand)
      doc_->m_pCurrentCommand->Add(std::make_unique<CColorAction>(doc_, o->GetDrawIndex(), o->GetColor(), color));
    o->SetColor(color);
    InvalidateObject(o);
  }
  doc_->SetModifiedFlag(true);
}

void CGlyfedView::OnEditSetcolor() {
  if (!doc_) return;
  ColorRef color = 0;
  // When m_bMarkOnlyChanges is off, opening the dialog already marks the document as modified,
  // even if the user then cancels. The fill, thickness and font commands follow the same rule.
  if (!m_bMarkOnlyChanges) doc_->SetModifiedFlag(true);
  if (!ChooseColor(this, color)) return;
  PassColor(RedOf(color), GreenOf(color), BlueOf(color));
}

namespace {
void ApplyFill(CGlyfedDoc& doc, TGraphicObject& o, bool filled, ColorRef color) {
  // The action needs the fill state and colour from before the change, so it is built ahead of the
  // assignments. Turning the fill off leaves the object's m_crFill as it was.
  if (doc.m_pCurrentCommand)
    doc.m_pCurrentCommand->Add(std::make_unique<CFillAction>(&doc, o.GetDrawIndex(), o.m_bFilled ? 1 : 0,
                                                             filled ? 1 : 0, o.m_crFill, color));
  o.m_bFilled = filled ? 1 : 0;
  if (filled) o.SetFill(color, 1);
}
}  // namespace

void CGlyfedView::PassFillColor(int red, int green, int blue) {
  if (!doc_) return;
  const ColorRef color = MakeColorRef(red, green, blue);
  InvalidateSelection();
  Push("Set Fill Color");
  for (TGraphicObject* o : doc_->m_selection)
    if (o) ApplyFill(*doc_, *o, true, color);
  InvalidateSelection();
  doc_->SetModifiedFlag(true);
}

void CGlyfedView::OnEditSetfillcolor() {
  if (!doc_) return;
  CFillDlg dialog(this);
  // One filled object is enough for the dialog to open with the fill switched on, wherever it
  // stands in the selection.
  for (TGraphicObject* o : doc_->m_selection)
    if (o && o->m_bFilled) dialog.m_bFill = o->m_bFilled;
  InvalidateSelection();
  if (!m_bMarkOnlyChanges) doc_->SetModifiedFlag(true);
  if (dialog.exec() != QDialog::Accepted) return;
  Push("Set Fill Color");
  for (TGraphicObject* o : doc_->m_selection)
    if (o) ApplyFill(*doc_, *o, dialog.m_bFill != 0, dialog.m_crFill);
  InvalidateSelection();
  doc_->SetModifiedFlag(true);
}

void CGlyfedView::PassThickness(int thickness) {
  if (!doc_) return;
  // The value is narrowed to 16 bits once, so the recorded thickness and the applied one are the
  // same.
  const auto value = static_cast<std::int16_t>(thickness);
  Push("Set Thickness");
  for (TGraphicObject* o : doc_->m_selection) {
    if (!o) continue;
    if (doc_->m_pCurrentCommand)
      doc_->m_pCurrentCommand->Add(
          std::make_unique<CThicknessAction>(doc_, o->GetDrawIndex(), o->GetThickness(), value));
    // The area is invalidated before and after, since a different thickness can change the space
    // that the object covers.
    InvalidateObject(o);
    o->SetThickness(value);
    InvalidateObject(o);
  }
  doc_->SetModifiedFlag(true);
}

void CGlyfedView::OnEditSetthickness() {
  if (!doc_) return;
  CThicknessDlg dialog(this);
  dialog.m_nThickness = 1;
  // The dialog opens with the thickness of the last selected object, or 1 when there is none.
  for (TGraphicObject* o : doc_->m_selection)
    if (o) dialog.m_nThickness = o->GetThickness();
  InvalidateSelection();
  if (!m_bMarkOnlyChanges) doc_->SetModifiedFlag(true);
  if (dialog.exec() != QDialog::Accepted) return;
  PassThickness(dialog.m_nThickness);
}

void CGlyfedView::OnEditChoosefont() {
  if (!doc_) return;
  if (!m_bMarkOnlyChanges) doc_->SetModifiedFlag(true);
  common::LogFont font;
  std::uint32_t color = 0;
  int pointSize = 0;
  if (const TTextField* first = FirstTextField(doc_->m_selection); first && first->m_cf.logFont) {
    font = *first->m_cf.logFont;
    color = first->m_cf.color;
    pointSize = first->m_cf.pointSize;
  }
  if (!common::ChooseFontAndColor(font, color, pointSize, this)) return;
  common::FontChoice choice;
  choice.logFont = std::make_unique<common::LogFont>(font);
  choice.pointSize = pointSize;
  choice.color = color;
  choice.flags = 0x101;
  for (TGraphicObject* o : doc_->m_selection) {
    if (!o || !o->IsTextField()) continue;
    auto* field = static_cast<TTextField*>(o);
    const int angle = field->m_nAngle;
    field->SetChooseFont(choice);
    // For the two vertical angles the escapement is set again after the new font is in place: 900
    // % 1800 and 2700 % 1800 are both 900, so either way the value becomes -900.
    if ((angle == 900 || angle == 2700) && field->m_cf.logFont) field->m_cf.logFont->escapement = -(angle % 1800);
    field->m_bUseCustomFont = 1;
    field->SetColor(color);
    InvalidateObject(field);
    doc_->SetModifiedFlag(true);
  }
}

void CGlyfedView::OnEditUsecustomfont() {
  if (!doc_) return;
  TTextField* field = FirstTextField(doc_->m_selection);
  if (!field) return;
  const bool wasOff = !field->m_bUseCustomFont;
  field->m_bUseCustomFont = wasOff ? 1 : 0;
  if (m_bMarkOnlyChanges) doc_->SetModifiedFlag(true);
  // The message appears just when the option is switched on without a chosen font; the flag stays
  // set all the same.
  if (wasOff && !field->m_cf.logFont) platform::ShowMessage(kChooseCustomFont, m_strMessageCaption, platform::Buttons::Ok);
}

void CGlyfedView::OnEditFixedOrientation() {
  if (!doc_) return;
  // Every object toggles its own flag, so a mixed selection stays mixed: 1, 0 becomes 0, 1.
  for (TGraphicObject* o : doc_->m_selection)
    if (o) o->m_bRotatable = o->m_bRotatable ? 0 : 1;
  if (m_bMarkOnlyChanges && FirstOf(doc_->m_selection)) doc_->SetModifiedFlag(true);
}

// ---- Undo and redo --------------------------------------------------------------------------

void CGlyfedView::OnEditUndo() {
  if (!doc_) return;
  InvalidateSelection();
  if (!doc_->m_undoStack.empty()) {
    // The selection is emptied before the undo, so whatever is selected afterwards comes from the
    // undone command. The check at the end then drops that too, unless m_bUndoKeepsSelection is
    // set.
    DeselectAll();
    doc_->Undo();
    if (m_bMarkOnlyChanges) doc_->SetModifiedFlag(true);
    viewport()->update();
  }
  doc_->RebuildDrawOrder(false);
  if (!m_bUndoKeepsSelection) ResetSelectionFlags();
}

void CGlyfedView::OnEditRedo() {
  if (!doc_) return;
  if (!doc_->m_redoStack.empty()) {
    InvalidateSelection();
    doc_->Redo();
    viewport()->update();
  }
  // Done also when nothing was redone: the indexes are renewed and, unless m_bUndoKeepsSelection
  // is set, the selection is dropped.
  doc_->RebuildDrawOrder(false);
  if (!m_bUndoKeepsSelection) ResetSelectionFlags();
}

}  // namespace glyfedx
