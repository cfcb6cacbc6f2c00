// The replay of the editing commands' undo actions (the wiring actions replay in the object
// model, CUndoCommand.cpp).
#include "skemora/UndoActions.h"

#include <iterator>
#include <optional>
#include <string>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CircuitQueries.h"
#include "skemora/ControlEvents.h"
#include "skemora/ProcessModelEditing.h"
#include "skemora/SymbolScaling.h"
#include "skemora/TTextField.h"
#include "skemora/ViewSeam.h"

namespace skemora {

// Moves the external pins to where the prepared symbol has them. When the symbol cannot be
// prepared the pins stay where they are.
void LayOutPinsAsDrawn(CPart& part) {
  CSymbol drawn;
  if (part.PrepareSymbol(drawn, nullptr, 0)) part.SetExtPinLocationsFromSymbol(drawn);
}

namespace {

// A reversed action, replayed without the direct flag, does the other direction.
bool Swapped(const CUndoAction& action, bool direct) { return action.reversed && !direct; }

template <class T>
T* InSlot(const CMyObArray& list, int index) {
  // An element of another type gives null just as an empty slot does, so callers need a single
  // check before using the result.
  return dynamic_cast<T*>(list.GetElement(index));
}

// By index first, then by reference name.
CPart* FindPart(const CCktDoc* doc, int index, const std::string& name) {
  if (!doc) return nullptr;
  // A part found at the index wins whatever its name is, so a part renamed since the recording is
  // still found. The name helps when the index gives no part.
  if (CPart* part = doc->GetPart(index)) return part;
  return name.empty() ? nullptr : doc->FindPartByRefName(name);
}

// By reference name first, then by index.
CPart* FindPartByName(const CCktDoc* doc, const std::string& name, int index) {
  if (!doc) return nullptr;
  // An empty name is not looked up; the index alone decides then.
  if (!name.empty())
    if (CPart* part = doc->FindPartByRefName(name)) return part;
  return doc->GetPart(index);
}

// Finds a text by its slot, and failing that by its wording and position. Passing kNoPoint turns
// the second search off, for callers that know no position.
CLetter* FindText(const CCktDoc* doc, int index, const std::string& text, CPoint at) {
  if (!doc) return nullptr;
  if (auto* label = InSlot<CLetter>(doc->textFields, index)) return label;
  return at == kNoPoint ? nullptr : FindLabelByTextAt(*doc, text, at.x, at.y);
}

// The kind, texts and tie of a value label (the tie's part left empty when it has lost its
// pin or part); false for a free text.
bool TieOf(const CLetter& label, LabelTie& tie) {
  if (!label.isNodeName && !label.isNodeVoltage && !label.isBranch && !label.isPower) return false;
  tie.isNodeName = label.isNodeName;
  tie.isNodeVoltage = label.isNodeVoltage;
  tie.isBranch = label.isBranch;
  tie.isPower = label.isPower;
  tie.text = label.text;
  tie.nodeName = label.nodeName;
  tie.labelIndex = label.GetListIndex();
  // A pin takes precedence over a part tie. A label whose pin has lost its part therefore records
  // no part, even if powerPart is set.
  const CExtPin* pin = label.nodePin ? label.nodePin : label.branchPin;
  if (const CPart* part = pin ? pin->GetPart() : label.powerPart) {
    tie.refName = part->GetRefName();
    tie.partIndex = part->GetListIndex();
    // A pin index of -1 marks a label tied to the part itself; Retie reads it that way.
    tie.pinIndex = pin ? pin->GetPositionInPart() : -1;
  }
  return true;
}

// Gives the label its kind and texts again and ties it to its pin or part (found by index,
// else by name, when none is given).
void Retie(CCktDoc* doc, CLetter& label, const LabelTie& tie, CPart* part) {
  // Kinds and texts are restored before any part is looked for, so a label whose part is gone
  // still shows what it showed.
  label.isNodeName = tie.isNodeName;
  label.isNodeVoltage = tie.isNodeVoltage;
  label.isBranch = tie.isBranch;
  label.isPower = tie.isPower;
  label.text = tie.text;
  label.nodeName = tie.nodeName;
  // Callers that have just put the part back pass it in; the others pass null and rely on the
  // recorded index and name.
  if (!part && (tie.partIndex >= 0 || !tie.refName.empty()))
    part = FindPart(doc, tie.partIndex, tie.refName);
  if (!part) return;
  // A negative pin index means a tie to the part as a whole, which applies to power labels alone.
  // Other kinds stay untied here.
  if (tie.pinIndex < 0) {
    if (tie.isPower) label.AttachToPart(tie.isPower, tie.text, part);
    return;
  }
  CExtPin* pin = part->GetExtPin(tie.pinIndex);
  if (!pin) return;
  if (tie.isNodeName) label.AttachAsNodeName(tie.isNodeName, tie.text, pin);
  if (tie.isNodeVoltage) label.AttachAsNodeVoltage(tie.isNodeVoltage, tie.text, tie.nodeName, pin);
  if (tie.isBranch) label.AttachToBranchPin(tie.isBranch, pin);
}

// A label tied to nothing: the one a gone pin or part left behind.
bool Untied(const CLetter& label) { return !label.nodePin && !label.branchPin && !label.powerPart; }

// Converts the rectangle from document to device units for the view. Without a view it does
// nothing, so the actions can also be replayed on a document that is not displayed.
void Repaint(const CCktDoc* doc, const CRect& rect) {
  if (doc && doc->m_pViewSeam)
    doc->m_pViewSeam->InvalidateRect(doc->m_pViewSeam->ToDevice(rect), true);
}

// The part's drawn area grown by one unit.
void RepaintPart(const CCktDoc* doc, const CPart& part) {
  const CRect r = part.GetDrawBounds();
  Repaint(doc, CRect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
}

// Empties the slot instead of closing the gap, so the elements behind it keep their indices. The
// recorded actions depend on this, since they find parts, texts and instances by index. An element
// that is not in the list is ignored.
void TakeOutOfList(CMyObArray& list, const CElementInList* element) {
  const int index = list.IndexOf(element);
  if (index >= 0) list.ClearSlot(index);
}

// Moves the part to the free slot to; false when the slot is taken.
bool MovePartTo(CCktDoc& doc, CPart& part, int to) {
  if (to < 0) return false;
  // A slot beyond the end counts as free. A slot that already holds this very part counts as
  // success, with nothing to move.
  if (to < doc.parts.GetSize() && doc.parts.GetAt(to)) return doc.parts.GetAt(to) == &part;
  // The old slot is emptied first, so that the part is not listed twice.
  TakeOutOfList(doc.parts, &part);
  PutBackInSlot(doc.parts, &part, to);
  return true;
}

// Turns the part by q quarters: its orientation, its pins within the pin frame and the
// turn its symbol is drawn with.
void TurnPart(CCktDoc* doc, CPart& part, int q) {
  // Brings q into 0 to 3, because % keeps the sign of a negative number: -1 gives -1, then 3, then
  // 3, and a quarter back becomes three quarters forward. The orientation below then stays
  // non-negative.
  q = ((q % 4) + 4) % 4;
  // The area is repainted before and after the turn, since the turned part can cover a different
  // rectangle.
  RepaintPart(doc, part);
  part.m_orientation = static_cast<std::int16_t>((part.m_orientation + q) % 4);
  part.m_rotation = static_cast<std::int16_t>((part.m_rotation + q) % 4);
  part.RotatePins(q, 0);
  // The pins are turned by calculation first and then set to the places of the drawn symbol, which
  // has to be prepared with the new orientation and rotation already stored.
  LayOutPinsAsDrawn(part);
  RepaintPart(doc, part);
  doc->SelectElement(&part);
}

// Mirrors the part left to right (mode 1) or top to bottom (2); its own inverse.
void FlipPart(CCktDoc* doc, CPart& part, int mode) {
  RepaintPart(doc, part);
  // A reference, so that the toggle below writes to the part's own flag.
  std::int16_t& flag = mode == 1 ? part.m_flipx : part.m_flipy;
  // Switches between 0 and 1, so a second call with the same mode restores the flag. Undo and Redo
  // can therefore make the same call.
  flag = static_cast<std::int16_t>(1 - flag);
  part.RotatePins(0, mode);
  LayOutPinsAsDrawn(part);
  RepaintPart(doc, part);
  doc->SelectElement(&part);
}

// Repaints the area the part leaves as well as the one it arrives in; the offset lies between the
// two.
void MovePartBy(CCktDoc* doc, CPart& part, int dx, int dy) {
  RepaintPart(doc, part);
  part.Offset(dx, dy);
  doc->SelectElement(&part);
  RepaintPart(doc, part);
}

// Moves a vertex together with the ends of the segments that meet there. The segments are
// invalidated before and after the offset, because their drawn course changes with the vertex.
void MoveVertexBy(CCktDoc* doc, CVertex& vertex, int dx, int dy) {
  vertex.Invalidate(nullptr, nullptr, false, doc);
  for (CSegment* s : vertex.GetSegments()) s->Invalidate(nullptr, nullptr, false, doc);
  vertex.Offset(dx, dy);
  vertex.Invalidate(nullptr, nullptr, false, doc);
  doc->SelectElement(&vertex);
  for (CSegment* s : vertex.GetSegments()) {
    s->Invalidate(nullptr, nullptr, false, doc);
    // The end of the segment that is not the moved vertex.
    const CVertex* other = s->GetVertex(0) == &vertex ? s->GetVertex(1) : s->GetVertex(0);
    // A segment is selected with the vertex when its far end is marked too, so a segment with one
    // marked end stays out of the selection.
    if (other && other->GetMark()) doc->SelectElement(s);
  }
}

// Shifts all four sides of the rectangle by the same amounts, so the size of the text stays the
// same.
void MoveTextBy(CCktDoc* doc, CLetter& label, int dx, int dy) {
  label.Invalidate(nullptr, nullptr, false, doc);
  label.bounds = CRect{label.bounds.left + dx, label.bounds.top + dy, label.bounds.right + dx,
                       label.bounds.bottom + dy};
  doc->SelectElement(&label);
  label.Invalidate(nullptr, nullptr, false, doc);
}

// Gives the part another symbol and builds its pins again. The name has to be stored before
// CreatePins, and a caller that changes the pins' symbol names has to do so before calling. The
// old area is repainted while the old name still applies.
void ChangeSymbolOf(CCktDoc* doc, CPart& part, const std::string& name) {
  RepaintPart(doc, part);
  doc->SelectElement(&part);
  part.m_symbolname = name;
  part.CreatePins(0);
  RepaintPart(doc, part);
  // Wires are marked for renewal because the pins they meet have just been created again.
  doc->m_bWiresDirty = 1;
}

void ScaleBy(CCktDoc* doc, CPart& part, double factor) {
  doc->SelectElement(&part);
  // The scale is multiplied, not set: a part at 1.5 scaled by 2 stands at 3, and scaling by 0.5
  // brings it back to 1.5.
  part.m_scale *= factor;
  // The pins follow the drawing back and forth.
  RefitPinsToScale(part);
  RepaintPart(doc, part);
  doc->m_bWiresDirty = 1;
}

void Rename(CCktDoc* doc, CPart& part, const std::string& name) {
  // The event goes out before the name changes, while the part can still supply its old name.
  if (doc->m_pControl) doc->m_pControl->FireNotifyNewPartName(part.GetRefName(), name);
  part.SetRefName(name);
  doc->SelectElement(&part);
}

}  // namespace

// ---- vertices, symbols, texts --------------------------------------------------------------

void CUndoMoveVertex::Redo(bool direct) {
  // The actions below open the same way. A reversed action's Redo(false) hands over to Undo(true),
  // and the direct flag makes Swapped false there, so the work is done and the two do not call
  // each other endlessly.
  if (Swapped(*this, direct)) return Undo(true);
  auto* v = document ? InSlot<CVertex>(document->vertices, vertexIndex) : nullptr;
  if (!v) return;
  MoveVertexBy(document, *v, dx, dy);
  // The recorded location follows the vertex after a move in either direction.
  vertex = v->GetLocation();
}

void CUndoMoveVertex::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  auto* v = document ? InSlot<CVertex>(document->vertices, vertexIndex) : nullptr;
  if (!v) return;
  MoveVertexBy(document, *v, -dx, -dy);
  vertex = v->GetLocation();
}

// Takes its own copies of both versions, so later edits to the symbols passed in do not alter what
// is replayed.
CUndoChangeSymbol::CUndoChangeSymbol(CCktDoc* doc, const CSymbol& b, const CSymbol& a)
    : CUndoAction(doc), before(new CSymbol(b)), after(new CSymbol(a)) {}

CUndoChangeSymbol::~CUndoChangeSymbol() {
  delete before;
  delete after;
}

// The action's own document, which is the one the symbol was edited in.
void CUndoChangeSymbol::Redo(bool direct) {
  // Both directions replace the whole symbol in the document's table with a kept copy; no single
  // edit is reversed.
  if (Swapped(*this, direct)) return Undo(true);
  if (document && after) document->ReplaceSymbol(*after);
}

void CUndoChangeSymbol::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  if (document && before) document->ReplaceSymbol(*before);
}

// Without a text the copy and the tie stay empty, and the first Undo fills them from the label it
// removes. Until then Redo has nothing to put back.
CUndoAddText::CUndoAddText(CCktDoc* doc, const CLetter* text, std::int32_t index)
    : CUndoAction(doc), copy(text ? new CLetter(*text) : nullptr), textIndex(index) {
  LabelTie t;
  // The vector serves as an optional value: it is empty for a free text and otherwise holds one
  // tie.
  if (text && TieOf(*text, t)) tie.push_back(t);
}

CUndoAddText::~CUndoAddText() { delete copy; }

void CUndoAddText::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  // An occupied slot means the text is already there or another one has taken its place; in both
  // cases nothing is added.
  if (!document || !copy || document->textFields.GetElement(textIndex)) return;
  // The document receives a new label and the action keeps its copy, so Redo can run again after
  // another Undo.
  auto* label = new CLetter(*copy);
  label->SetDocument(document);
  // An index inside the list puts the label back in its old slot, where other actions look for it.
  // Any other index adds it to the list in the ordinary way.
  if (textIndex >= 0 && textIndex < document->textFields.GetSize())
    PutBackInSlot(document->textFields, label, textIndex);
  else
    label->AddToList(document->textFields);
  // The label's part is looked up from the tie, as the part may have been removed and put back as
  // a new object in the meantime.
  if (!tie.empty()) Retie(document, *label, tie.front(), nullptr);
  document->SelectElement(label);
}

void CUndoAddText::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  // The copy's top left corner serves as the search point if the slot does not yield the label.
  CLetter* label = FindText(document, textIndex, copy ? copy->text : std::string(),
                            copy ? CPoint{copy->bounds.left, copy->bounds.top} : kNoPoint);
  if (!label) return;
  // Copy and tie have to be taken now, before the label is released and its links to pin or part
  // are lost.
  if (!copy) {
    copy = new CLetter(*label);
    LabelTie t;
    if (TieOf(*label, t)) tie.push_back(t);
  }
  document->DeselectElement(label);
  label->Invalidate(nullptr, nullptr, false, document);
  // Taking the label out clears just the list's slot; giving up the reference is a separate step
  // and has to come last, as the lines above still use the label.
  TakeOutOfList(document->textFields, label);
  label->Release();
}

void CUndoMoveText::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  // The recorded position is the one before the move, which is where the text lies when the move
  // is to be repeated.
  if (CLetter* label = FindText(document, textIndex, text, position))
    MoveTextBy(document, *label, dx, dy);
}

void CUndoMoveText::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  // The text now lies at its moved position, so the search goes there: recorded at (100, 50) and
  // moved by (20, -10), it is sought at (120, 40). An unknown position stays unknown and is not
  // shifted.
  const CPoint moved = position == kNoPoint ? kNoPoint : CPoint{position.x + dx, position.y + dy};
  if (CLetter* label = FindText(document, textIndex, text, moved))
    MoveTextBy(document, *label, -dx, -dy);
}

// ---- parts ---------------------------------------------------------------------------------

namespace {

// A clone that is the part again: the part's copy, made for pasting, leaves behind the unique
// name, the behaviour's original title, the symbol scale and the fields of the part's text
// block that it does not carry.
CPart* SameAgain(const CPart& part) {
  auto* copy = static_cast<CPart*>(part.Clone());
  copy->SetUniqueName(part.GetUniqueName());
  CBehavior* behavior = copy->GetBehavior();
  // The title is written just when the clone has a behaviour object of its own; with a shared one
  // there is nothing to carry over.
  if (behavior && part.GetBehavior() && behavior != part.GetBehavior())
    behavior->originalTitle = part.GetBehavior()->originalTitle;
  copy->m_scale = part.m_scale;
  copy->m_spicename = part.m_spicename;
  copy->m_keyword = part.m_keyword;
  copy->m_familyname = part.m_familyname;
  copy->m_eagleGroup = part.m_eagleGroup;
  copy->m_eagleSheetNumber = part.m_eagleSheetNumber;
  copy->m_modelRefName = part.m_modelRefName;
  // What is shown and what is given are parallel arrays with one entry for each display choice.
  for (int i = 0; i < kDisplayChoiceCount; ++i) {
    copy->m_show[i] = part.m_show[i];
    copy->m_given[i] = part.m_given[i];
  }
  return copy;
}

// The ties of the document's value labels on the part's pins and on the part.
std::vector<LabelTie> TiesTo(const CCktDoc* doc, const CPart& part) {
  std::vector<LabelTie> ties;
  if (!doc) return ties;
  for (CElementInList* e : doc->textFields.Slots()) {
    auto* label = dynamic_cast<CLetter*>(e);
    // A new tie for each label, so that nothing of the previous label's tie is left in the next
    // one.
    LabelTie tie;
    if (!label || !TieOf(*label, tie)) continue;
    const CExtPin* pin = label->nodePin ? label->nodePin : label->branchPin;
    // Follows the pin-first rule of TieOf. A pin without a part gives null here, which never
    // equals this part's address.
    if ((pin ? pin->GetPart() : label->powerPart) == &part) ties.push_back(tie);
  }
  return ties;
}

// The part's symbol as the document's table holds it; none without one.
CSymbol* SymbolOf(const CPart& part) {
  CSymbol symbol;
  return part.LoadSymbol(symbol) ? new CSymbol(symbol) : nullptr;
}

}  // namespace

// Records the part, its symbol and the labels tied to it. With a null part these stay empty until
// the first Undo takes them from the part it removes.
CUndoAddPart::CUndoAddPart(CCktDoc* doc, const CPart* part, std::string name, std::int32_t index)
    : CUndoAction(doc), refName(std::move(name)), partIndex(index) {
  if (part) {
    copy = SameAgain(*part);
    // The action holds one reference to its copy, given back in the destructor or when Undo
    // replaces the copy.
    copy->Retain();
    symbol = SymbolOf(*part);
    labels = TiesTo(doc, *part);
  }
}

CUndoAddPart::~CUndoAddPart() {
  if (copy) copy->Release();
  delete symbol;
}

void CUndoAddPart::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  if (!document || !copy) return;
  CSymbol present;
  // A symbol of that name already in the table is left as it is, so changes made to it since are
  // not overwritten.
  if (symbol && !document->GetSymbolByName(copy->m_symbolname, present))
    document->ReplaceSymbol(*symbol);
  // The document gets a clone of the copy, not the copy itself, which stays with the action for
  // the next Redo.
  CPart* part = SameAgain(*copy);
  part->SetDocument(document);
  PutBackInSlot(document->parts, part, partIndex);
  // This reference belongs to the document's list; Undo releases it after clearing the slot.
  part->Retain();
  for (const LabelTie& tie : labels) {
    auto* label = InSlot<CLetter>(document->textFields, tie.labelIndex);
    // The slot may hold another label by now, or the label may have been tied elsewhere. One that
    // has a tie is therefore left alone.
    if (label && Untied(*label)) Retie(document, *label, tie, part);
  }
  document->SelectElement(part);
  if (part->GetBehavior() && document->m_pControl)
    document->m_pControl->FireNotifyNewPart(part->GetRefName(),
                                            static_cast<std::int16_t>(part->GetDeviceType()));
  // The part is in its slot and its models are back before the marking and purging run, so that
  // the models it uses are counted as used and not purged.
  PutBackModelsOf(*document, *part);
  document->MarkUsedModels(false, false);
  document->PurgeUnusedModels();
  document->ResolveModelConflicts(part);
}

void CUndoAddPart::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  CPart* part = FindPart(document, partIndex, refName);
  if (!part) return;
  document->DeselectElement(part);
  // Redo brings the part back as it is now: recorded while it was being placed, it had no
  // number yet.
  if (copy) copy->Release();
  // The copy, the symbol and the ties are all taken before the part leaves the document. The ties
  // in particular are read through the labels' present pins and part.
  copy = SameAgain(*part);
  copy->Retain();
  // A symbol recorded earlier is kept; it is fetched here when the action has none yet.
  if (!symbol) symbol = SymbolOf(*part);
  labels = TiesTo(document, *part);
  TakeOutOfList(document->parts, part);
  // By now the part is out of the list but still exists, so its area can be measured and is
  // repainted without it.
  RepaintPart(document, *part);
  if (document->m_pControl) document->m_pControl->FireNotifyRemovePart(part->GetRefName());
  std::vector<CPrimitiveModel*> models;
  // The models are collected while the part can still name them. Releasing may destroy it, and
  // then the collected models are examined for ones the part has left behind.
  AddModelsOf(*part, models);
  part->Release();
  DropModelsLeftBy(*document, models);
}

// ---- package instances ----------------------------------------------------------------------

namespace {

// At its index when that holds an instance of the title, else by title.
CPartPackage* FindInstance(const CCktDoc* doc, int index, const std::string& title) {
  if (!doc) return nullptr;
  auto* atIndex = InSlot<CPartPackage>(doc->partPackages, index);
  // Index and title, in any case, agree, so this is the recorded instance. If the slot holds
  // another title, an instance of the recorded title elsewhere is preferred to it.
  if (atIndex && platform::IEquals(atIndex->GetTitle(), title)) return atIndex;
  if (auto* byTitle = dynamic_cast<CPartPackage*>(doc->FindPartPackage(title))) return byTitle;
  // Renamed since: the slot keeps its instance (a taken-out instance leaves a hole).
  return atIndex;
}

}  // namespace

// Adds a record to the command being recorded, and does nothing when there is none or the element
// is no package instance.
void CCktDoc::RecordPackageMembership(const CElementInList& instance, const CPart& part,
                                      bool removed) {
  const auto* packageInstance = dynamic_cast<const CPartPackage*>(&instance);
  if (!undoCommand || !packageInstance) return;
  auto record = std::make_unique<CUndoAddPartToPackage>(this);
  // A removal is stored as a reversed addition: its plain Undo runs the direct Redo, which adds
  // the part again.
  record->reversed = removed ? 1 : 0;
  record->title = packageInstance->GetTitle();
  record->refName = part.GetRefName();
  record->instanceIndex = partPackages.IndexOf(&instance);
  record->partIndex = parts.IndexOf(&part);
  // The slot is read from the part at this moment, so the call has to come while the part still
  // holds the section concerned.
  record->slot = part.m_slot;
  undoCommand->Append(std::move(record));
}

// To be called after the renaming, with the former name: the new one is read from the part, and
// equal names leave no record.
void CCktDoc::RecordPartRefName(const CPart& part, const std::string& oldName) {
  if (!undoCommand || part.GetRefName() == oldName) return;
  auto record = std::make_unique<CUndoSetRefName>(this);
  record->oldName = oldName;
  record->newName = part.GetRefName();
  record->partIndex = parts.IndexOf(&part);
  undoCommand->Append(std::move(record));
}

void CCktDoc::RecordPartPackage(const CElementInList& instance, bool removed) {
  const auto* packageInstance = dynamic_cast<const CPartPackage*>(&instance);
  if (!undoCommand || !packageInstance) return;
  // A removal passes the instance to be copied, since undoing it has to create the instance again.
  // An addition needs no copy at this point, because its Undo keeps the instance it takes out.
  auto record = std::make_unique<CUndoAddPartPackage>(this, removed ? packageInstance : nullptr,
                                                      packageInstance->GetTitle(),
                                                      partPackages.IndexOf(&instance));
  record->reversed = removed ? 1 : 0;
  undoCommand->Append(std::move(record));
}

CUndoAddPartPackage::CUndoAddPartPackage(CCktDoc* doc, const CPartPackage* instance, std::string t,
                                         std::int32_t index)
    : CUndoAction(doc), title(std::move(t)), instanceIndex(index) {
  if (instance) {
    copy = new CPartPackage(*instance);
    // The reference held by the action, matched by the release in the destructor or in Undo.
    copy->Retain();
  }
}

CUndoAddPartPackage::~CUndoAddPartPackage() {
  if (copy) copy->Release();
}

void CUndoAddPartPackage::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  // An instance found at the slot or under the title means nothing is missing. Without a copy
  // there is nothing to create from.
  if (!document || !copy || FindInstance(document, instanceIndex, title)) return;
  auto* instance = new CPartPackage(*copy);  // the parts stay behind: every section free
  instance->SetDocument(document);
  instance->m_doc = document;
  PutBackInSlot(document->partPackages, instance, instanceIndex);
  instance->Retain();
  // The slot is read back from the list, so that a later Undo looks where the instance now stands.
  instanceIndex = document->partPackages.IndexOf(instance);
}

void CUndoAddPartPackage::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  CPartPackage* instance = FindInstance(document, instanceIndex, title);
  if (!instance) return;
  // No part keeps an instance the document no longer lists.
  const std::vector<CPart*> members = instance->Parts();
  for (CPart* part : members)
    if (part) instance->RemovePart(*part);
  TakeOutOfList(document->partPackages, instance);
  // The earlier copy is given up and the instance itself takes its place. No Retain is needed: the
  // reference the list held passes to the action.
  if (copy) copy->Release();
  copy = instance;  // the list's reference
}

void CUndoAddPartToPackage::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  CPartPackage* instance = FindInstance(document, instanceIndex, title);
  CPart* part = FindPart(document, partIndex, refName);
  // A part that already belongs to a package is left there, so a repeated Redo does not place it a
  // second time.
  if (!instance || !part || part->m_partPackage) return;
  instance->AddPart(*part, slot);
  RepaintPart(document, *part);
}

void CUndoAddPartToPackage::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  CPartPackage* instance = FindInstance(document, instanceIndex, title);
  CPart* part = FindPart(document, partIndex, refName);
  if (!instance || !part) return;
  RepaintPart(document, *part);
  instance->RemovePart(*part);
}

void CUndoMovePartSlot::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  // A part found implies a document, since FindPart returns null without one; the document can
  // then be dereferenced. If the target slot is taken the part stays put.
  if (CPart* part = FindPart(document, oldIndex, refName)) MovePartTo(*document, *part, newIndex);
}

void CUndoMovePartSlot::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  if (CPart* part = FindPart(document, newIndex, refName)) MovePartTo(*document, *part, oldIndex);
}

namespace {

// A copy of the document's symbol of that name into an empty slot.
void KeepSymbol(const CCktDoc* doc, const std::string& name, CSymbol*& slot) {
  CSymbol symbol;
  // A slot already filled is not overwritten, so the first copy taken is the one that is put back
  // later.
  if (!slot && doc && !name.empty() && doc->GetSymbolByName(name, symbol))
    slot = new CSymbol(symbol);
}

// The kept copy back into the document's table when the table has lost that symbol.
void RestoreSymbol(CCktDoc* doc, const std::string& name, const CSymbol* copy) {
  CSymbol present;
  // The table's own version wins if it still has the name; the copy is for a symbol that has since
  // been dropped.
  if (copy && !doc->GetSymbolByName(name, present)) doc->ReplaceSymbol(*copy);
}

}  // namespace

namespace {

void SetPinSymbols(CPart& part, const std::vector<std::string>& names) {
  // Names go to the pins by position, up to the end of the shorter list. Empty pin slots are
  // passed over, but still use up a name.
  CTypedElementList<CMiniPartPin>& pins = part.GetPartPins();
  for (int i = 0; i < pins.GetSize() && i < static_cast<int>(names.size()); ++i)
    if (CMiniPartPin* pin = pins.GetAt(i)) pin->m_symbolPinName = names[static_cast<std::size_t>(i)];
}

}  // namespace

std::vector<std::string> CUndoChangePartSymbol::PinSymbolsOf(const CPart& part) {
  std::vector<std::string> names;
  const CTypedElementList<CMiniPartPin>& pins = part.GetPartPins();
  for (int i = 0; i < pins.GetSize(); ++i) {
    const CMiniPartPin* pin = pins.GetAt(i);
    // An empty pin slot gets an empty name, so that the positions still match when SetPinSymbols
    // writes the names back.
    names.push_back(pin ? pin->m_symbolPinName : std::string());
  }
  return names;
}

CUndoChangePartSymbol::CUndoChangePartSymbol(CCktDoc* doc, const CPart& part, std::string after)
    : CUndoAction(doc),
      symbolBefore(part.m_symbolname),
      symbolAfter(std::move(after)),
      pinSymbolsBefore(PinSymbolsOf(part)),
      partIndex(part.GetListIndex()),
      refName(part.GetRefName()) {
  copyBefore = SymbolOf(part);
  // Uses the member, because the parameter has been moved from. If the document does not have the
  // new symbol yet, the copy stays null and the first Undo tries again.
  KeepSymbol(doc, symbolAfter, copyAfter);
}

CUndoChangePartSymbol::~CUndoChangePartSymbol() {
  delete copyBefore;
  delete copyAfter;
}

void CUndoChangePartSymbol::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  CPart* part = FindPartByName(document, refName, partIndex);
  if (!part) return;
  // The symbol being left is copied before the change, in case the table drops it once the part no
  // longer uses it. The symbol being returned to is then put back if it is missing.
  KeepSymbol(document, symbolBefore, copyBefore);
  RestoreSymbol(document, symbolAfter, copyAfter);
  // An empty list means no names were recorded for the new symbol, so the pins keep theirs. The
  // names have to be set before ChangeSymbolOf creates the pins.
  if (!pinSymbolsAfter.empty()) SetPinSymbols(*part, pinSymbolsAfter);
  ChangeSymbolOf(document, *part, symbolAfter);
}

void CUndoChangePartSymbol::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  CPart* part = FindPartByName(document, refName, partIndex);
  if (!part) return;
  KeepSymbol(document, symbolAfter, copyAfter);
  RestoreSymbol(document, symbolBefore, copyBefore);
  SetPinSymbols(*part, pinSymbolsBefore);
  ChangeSymbolOf(document, *part, symbolBefore);
}

namespace {

// Writes a recorded display state back to the part. Both loops stop at the shorter side, so a part
// whose text fields have changed in number since is handled as far as the two match.
void ApplyDisplay(const CCktDoc* doc, CPart& part, const CUndoPartDisplay::State& state) {
  for (std::size_t c = 0; c < state.show.size() && c < std::size(part.m_show); ++c) {
    part.m_show[c] = state.show[c];
    part.m_given[c] = state.given[c];
  }
  if (part.m_textFields) {
    const std::vector<CElementInList*> fields = part.m_textFields->Slots();
    for (std::size_t i = 0; i < fields.size() && i < state.fieldFonts.size(); ++i) {
      auto* field = dynamic_cast<TTextField*>(fields[i]);
      // A position without a recorded font was no text field at recording time; it keeps what it
      // has.
      if (!field || !state.fieldFonts[i]) continue;
      field->SetUseCustomFont(state.fieldFonts[i]->first);
      field->SetFontChoice(state.fieldFonts[i]->second);
    }
  }
  part.m_symbolname = state.symbolName;
  RepaintPart(doc, part);
}

}  // namespace

// Records the state before the change. The state after it is not known here and has to be stored
// in the action before Redo can use it.
CUndoPartDisplay::CUndoPartDisplay(CCktDoc* doc, const CPart& part)
    : CUndoAction(doc),
      refName(part.GetRefName()),
      partIndex(part.GetListIndex()),
      before(StateOf(part)) {}

CUndoPartDisplay::State CUndoPartDisplay::StateOf(const CPart& part) {
  State state;
  state.show.assign(std::begin(part.m_show), std::end(part.m_show));
  state.given.assign(std::begin(part.m_given), std::end(part.m_given));
  if (part.m_textFields)
    for (CElementInList* e : part.m_textFields->Slots()) {
      const auto* field = dynamic_cast<const TTextField*>(e);
      if (field)
        state.fieldFonts.emplace_back(std::pair{field->GetUseCustomFont(), field->GetFontChoice()});
      else
        state.fieldFonts.emplace_back(std::nullopt);
    }
  state.symbolName = part.m_symbolname;
  return state;
}

void CUndoPartDisplay::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  if (CPart* part = FindPartByName(document, refName, partIndex))
    ApplyDisplay(document, *part, after);
}

void CUndoPartDisplay::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  if (CPart* part = FindPartByName(document, refName, partIndex))
    ApplyDisplay(document, *part, before);
}

void CUndoScaleSymbol::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  if (CPart* part = FindPartByName(document, refName, partIndex)) ScaleBy(document, *part, factor);
}

void CUndoScaleSymbol::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  // A factor of 0 cannot be divided out.
  if (factor == 0.0) return;
  if (CPart* part = FindPartByName(document, refName, partIndex))
    ScaleBy(document, *part, 1.0 / factor);
}

namespace {

// The wire at its slot while it still carries the name, else the wire found by that name.
CWire* WireNamed(CCktDoc* doc, int slot, const std::string& name) {
  auto* wire = InSlot<CWire>(doc->wires, slot);
  // A wire with another name in the slot is not the one meant, as wires can be listed anew; the
  // name then decides.
  return wire && wire->GetName() == name ? wire : doc->FindWire(name);
}

// The pin's node name and its part pin record as one side of a rename left them.
void NamePin(CCktDoc* doc, const NetPinName& entry, bool after) {
  CPart* part = FindPart(doc, entry.partIndex, entry.refName);
  CIntPin* pin = part ? part->GetIntPin(entry.pinIndex) : nullptr;
  if (!pin) return;
  // The name and the flag for an explicitly given name change together, so a name that was not
  // explicit does not come back as an explicit one.
  pin->nodeName = after ? entry.nodeAfter : entry.nodeBefore;
  pin->explicitName = after ? entry.explicitAfter : entry.explicitBefore;
  // The part's own record of the pin holds its name separately and may have differed from the
  // pin's, so it has its own recorded values.
  if (CMiniPartPin* record = part->GetPartPinOfIntPin(pin))
    record->m_nodeName = after ? entry.recordAfter : entry.recordBefore;
}

// The net's names as one side of the rename left them: the wire (at its slot while it still
// carries the other side's name, else found by that name) and then each recorded pin.
void NameNet(CCktDoc* doc, const CUndoRenameNet& rename, bool after) {
  if (!doc) return;
  // The search goes by the name the net has now, which is the opposite of the one to be set: Redo
  // looks for the old name, Undo for the new.
  const std::string& from = after ? rename.oldName : rename.newName;
  const std::string& to = after ? rename.newName : rename.oldName;
  CWire* wire = WireNamed(doc, rename.wireIndex, from);
  if (wire) {
    wire->SetNodeName(to, false);
    wire->explicitName = after ? rename.explicitAfter : rename.explicitBefore;
  }
  // The pins are renamed even if the wire was not found, as they are located through their parts.
  for (const NetPinName& entry : rename.pins) NamePin(doc, entry, after);
  doc->m_bWiresDirty = 1;
  // The event names what was shown before the rename. With old name "3", no separate shown name
  // and new name "out", Redo reports "3" to "out" and Undo "out" to "3".
  const std::string& shown = rename.shownName.empty() ? rename.oldName : rename.shownName;
  if (doc->m_pControl)
    doc->m_pControl->FireNotifyNodeNameChange(after ? shown : rename.newName,
                                              after ? rename.newName : shown);
}

// One side of a wire or net rename.
void SetNetNames(CCktDoc* doc, const CUndoNetNames& names, bool after) {
  if (!doc) return;
  // Each wire has its own pair of names, so wires that were named differently before a rename get
  // their separate names back.
  for (const NetWireName& entry : names.wires) {
    const std::string& from = after ? entry.before : entry.after;
    CWire* wire = WireNamed(doc, entry.wireIndex, from);
    if (!wire) continue;
    wire->SetPlainName(after ? entry.after : entry.before);
    wire->explicitName = after ? entry.explicitAfter : entry.explicitBefore;
  }
  for (const NetPinName& entry : names.pins) NamePin(doc, entry, after);
  // Labels are found by slot alone; one that is gone is skipped.
  for (const NetLabelText& entry : names.labels)
    if (auto* label = InSlot<CLetter>(doc->textFields, entry.labelIndex))
      label->text = after ? entry.after : entry.before;
  // The nets are built again from the pins' names, so that the circuit text carries them.
  doc->GenWireList(0, 1, 0);
  // The event comes after the rebuilding, so a listener that looks at the document finds the nets
  // under their new names.
  if (doc->m_pControl)
    doc->m_pControl->FireNotifyNodeNameChange(after ? names.shownName : names.newName,
                                              after ? names.newName : names.shownName);
}

// The process model of that title (any case) in the document's list.
CPrimitiveModel* FindProcessModel(const CCktDoc* doc, const std::string& title) {
  if (!doc) return nullptr;
  for (CElementInList* e : doc->m_processModels.Slots()) {
    auto* model = dynamic_cast<CPrimitiveModel*>(e);
    if (model && platform::IEquals(model->GetTitle(), title)) return model;
  }
  return nullptr;
}

void NameModel(CCktDoc* doc, const CUndoRenameModel& rename, bool after) {
  // The model is sought under the title it carries now. If it is not found, the references stay
  // untouched too, so no part is given the name of a model that was not renamed.
  CPrimitiveModel* model = FindProcessModel(doc, after ? rename.oldName : rename.newName);
  if (!model) return;
  model->SetTitle(after ? rename.newName : rename.oldName);
  for (const ModelReference& ref : rename.references) {
    CPart* part = FindPart(doc, ref.partIndex, ref.refName);
    if (!part) continue;
    // Part and behaviour each hold a model name, and the two are recorded separately because they
    // need not have been the same.
    part->m_modelname = after ? ref.partAfter : ref.partBefore;
    if (CBehavior* b = part->GetBehavior())
      b->modelname = after ? ref.behaviorAfter : ref.behaviorBefore;
  }
}

}  // namespace

void CUndoRenameNet::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  NameNet(document, *this, true);
}

void CUndoRenameNet::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  NameNet(document, *this, false);
}

void CUndoNetNames::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  SetNetNames(document, *this, true);
}

void CUndoNetNames::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  SetNetNames(document, *this, false);
}

void CUndoRenameModel::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  NameModel(document, *this, true);
}

void CUndoRenameModel::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  NameModel(document, *this, false);
}

void CUndoSetRefName::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  // If the index fails, the part is sought by the name it has before this step: the old one for
  // Redo, the new one for Undo.
  if (CPart* part = FindPart(document, partIndex, oldName)) Rename(document, *part, newName);
}

void CUndoSetRefName::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  if (CPart* part = FindPart(document, partIndex, newName)) Rename(document, *part, oldName);
}

namespace {

// Writes recorded values into the behaviour's existing value objects, so pointers to those objects
// stay valid. The part is selected even if no value was written.
void PutValues(CCktDoc* doc, int index, const std::string& name,
               const std::vector<std::optional<CValue>>& values) {
  CPart* part = FindPart(doc, index, name);
  CBehavior* behavior = part ? part->GetBehavior() : nullptr;
  if (!behavior) return;
  for (std::size_t i = 0; i < values.size() && i < behavior->values.size(); ++i)
    if (values[i] && behavior->values[i]) behavior->values[i]->AssignAll(*values[i]);
  doc->SelectElement(part);
}

}  // namespace

void CUndoSetPartValues::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  PutValues(document, partIndex, refName, after);
}

void CUndoSetPartValues::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  PutValues(document, partIndex, refName, before);
}

void CUndoMovePart::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  if (CPart* part = FindPart(document, partIndex, refName)) MovePartBy(document, *part, dx, dy);
}

void CUndoMovePart::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  if (CPart* part = FindPart(document, partIndex, refName)) MovePartBy(document, *part, -dx, -dy);
}

void CUndoRotatePart::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  if (CPart* part = FindPart(document, partIndex, refName))
    TurnPart(document, *part, halfTurn ? 2 : 1);
}

void CUndoRotatePart::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  if (CPart* part = FindPart(document, partIndex, refName))
    TurnPart(document, *part, halfTurn ? 2 : -1);
}

void CUndoFlipHorizontal::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  if (CPart* part = FindPart(document, partIndex, refName)) FlipPart(document, *part, 1);
}

void CUndoFlipHorizontal::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  // The same call as in Redo: mirroring twice restores the part, with the flag going from 0 to 1
  // and back to 0.
  if (CPart* part = FindPart(document, partIndex, refName)) FlipPart(document, *part, 1);
}

void CUndoFlipVertical::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  if (CPart* part = FindPart(document, partIndex, refName)) FlipPart(document, *part, 2);
}

void CUndoFlipVertical::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  // Mode 2 is its own inverse as well, so no direction has to be passed.
  if (CPart* part = FindPart(document, partIndex, refName)) FlipPart(document, *part, 2);
}

namespace {

// Moves the part's text fields of the name by (dx, dy); with at given, only those whose
// rectangle is at.
void MoveTextFields(CCktDoc* doc, CPart& part, const std::string& name, const CRect* at, int dx,
                    int dy) {
  if (!part.m_textFields) return;
  // Repainted before and after the loop, so that both the old and the new places of the fields are
  // drawn again.
  RepaintPart(doc, part);
  for (CElementInList* e : part.m_textFields->Slots()) {
    auto* field = dynamic_cast<TTextField*>(e);
    // The comparison ignores case and covers the whole text, so a field that just contains the
    // name does not move.
    if (!field || !platform::IEquals(field->GetText(), name)) continue;
    if (at && !(field->GetBox() == *at)) continue;
    field->Offset(dx, dy);
  }
  RepaintPart(doc, part);
}

}  // namespace

void CUndoMoveTextField::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  if (CPart* part = FindPart(document, partIndex, refName))
    MoveTextFields(document, *part, fieldName, &before, dx, dy);
}

void CUndoMoveTextField::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  if (CPart* part = FindPart(document, partIndex, refName))
    MoveTextFields(document, *part, fieldName, nullptr, -dx, -dy);
}

}  // namespace skemora
