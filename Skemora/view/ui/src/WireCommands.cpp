// The view's commands on the wire under the picked vertex (Rename Wire, Rename Net, the net and
// branch animations) and Find Part.
#include <QLineEdit>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CircuitQueries.h"
#include "skemora/CircuitView.h"
#include "skemora/connectivity/NetlistDialogWidgets.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentRenames.h"

namespace skemora {

namespace {

// These numbers are the command ids that WireCommandHandler switches on; the two rename ids and
// the two animation ids also stand in the view's wire menu, so a change here must be made there as
// well.
constexpr int kRenameWire = 40495;
constexpr int kRenameNet = 40545;
constexpr int kNetAnimation = 202;
constexpr int kBranchAnimation = 203;
constexpr int kFindPart = 40396;

constexpr const char* kWireNameTaken = "A wire by this name already exists.  Proceed with this name?";

bool ProceedWithTakenName() {
  return platform::ShowMessage(kWireNameTaken, "Alert", platform::Buttons::YesNo,
                               platform::Icon::Question) == platform::Answer::Yes;
}

// Returns the first element in slot order that is a T. A dynamic_cast of a null slot gives null,
// so empty slots and elements of other types are passed over alike; null means the list holds no
// T.
template <class T>
T* FirstOf(const CMyObArray& list) {
  for (CElementInList* e : list.Slots())
    if (auto* t = dynamic_cast<T*>(e)) return t;
  return nullptr;
}

}  // namespace

// The text is both the first content of the field and the result. It is written only after the
// dialog is accepted, so a cancel leaves the caller's string as it was. An id that is neither of
// the two tested gets the wire name dialog.
bool AskNameDialog(QWidget* parent, int dialogId, std::string& text) {
  std::unique_ptr<CNameFieldDlg> dialog;
  if (dialogId == kNodeNameDialog)
    dialog = std::make_unique<CEditNodeNameDlg>(parent);
  else if (dialogId == kFindPartDialog)
    dialog = std::make_unique<CPartNameDlg>(kFindPartDialog, parent);
  else
    dialog = std::make_unique<CEditWireNameDlg>(parent);
  dialog->m_strName = text;
  if (dialog->exec() != QDialog::Accepted) return false;
  text = dialog->m_strName;
  return true;
}

// A callback set in nameDialog takes the place of the modal dialog, so the commands can run
// without a window opening.
bool CCircuitView::AskName(int dialogId, std::string& text) {
  return nameDialog ? nameDialog(dialogId, text) : AskNameDialog(this, dialogId, text);
}

// Finds the first picked vertex and the wire it belongs to. A picked vertex without a wire counts
// as no pick: both the result and *wire are null. Without a document *wire is not written, so
// callers set it to null beforehand.
CVertex* CCircuitView::PickedWireVertex(CWire** wire) {
  CCktDoc* doc = GetDocument();
  if (!doc) return nullptr;
  // The wires are brought up to date before the search, since FindWireOfVertex would otherwise
  // look through outdated ones.
  if (doc->m_bWiresDirty) RebuildWires(0);
  CVertex* vertex = FirstOf<CVertex>(doc->m_dirtyVertices);
  CWire* found = vertex ? FindWireOfVertex(*doc, vertex) : nullptr;
  if (wire) *wire = found;
  return found ? vertex : nullptr;
}

// Goes through the whole text list without stopping, so if several node name labels are tied to
// pins on this vertex, the last one in the list is returned.
CLetter* CCircuitView::NetLabelAt(const CVertex* vertex) const {
  CCktDoc* doc = GetDocument();
  if (!doc || !vertex) return nullptr;
  CLetter* found = nullptr;
  for (CElementInList* e : doc->textFields.Slots())
    if (auto* label = dynamic_cast<CLetter*>(e); label && label->GetKind() == CLetter::kNodeName &&
                                                 label->nodePin &&
                                                 label->nodePin->GetVertex() == vertex)
      found = label;
  return found;
}

void CCircuitView::OnRenameWire() { RenameAtPickedVertex(false); }
void CCircuitView::OnRenameNet() { RenameAtPickedVertex(true); }

// Both rename commands run through here. A name no wire has yet, given to the whole net, goes to
// RenameNetRecorded and ends there; the other cases change the names inside RecordNetNames, then
// rebuild the wires.
void CCircuitView::RenameAtPickedVertex(bool wholeNet) {
  CCktDoc* doc = GetDocument();
  CWire* wire = nullptr;
  CVertex* vertex = PickedWireVertex(&wire);
  // A vertex that is not null guarantees a wire that is not null, which is why wire is used below
  // without a test of its own.
  if (!doc || !vertex) return;
  const std::string fullName = wire->GetName();
  const std::string shown = AnalogNetName(fullName);
  std::string typed = shown;
  if (!AskName(wholeNet ? kNodeNameDialog : kWireNameDialog, typed)) return;
  if (typed.empty() || platform::IEquals(typed, fullName)) return;
  CWire* other = doc->FindWire(typed);
  if (wholeNet && !other) {
    // A new name: the net, its pins and their part pin records take it; no label changes.
    RenameNetRecorded(*doc, *wire, typed, shown);
    viewport()->update();
    return;
  }
  // If the typed name leads back to the picked wire itself there is no clash, so the question is
  // asked only when a different wire holds the name.
  if (other && other != wire && !ProceedWithTakenName()) return;
  RecordNetNames(*doc, wholeNet ? "Rename Net" : "Rename Wire", shown, typed, [&] {
    // Taking over another wire's name sets it on both wires; otherwise the name spreads from the
    // picked vertex.
    if (other && other != wire) {
      if (wholeNet) wire->SetNodeName(typed, true);
      wire->SetName(typed, true);
      other->SetName(typed, true);
    } else {
      doc->PropagateWireName(vertex, typed);
    }
    if (doc->m_pControl) doc->m_pControl->FireNotifyNodeNameChange(shown, typed);
    doc->m_bWiresDirty = 1;
    if (CLetter* label = NetLabelAt(vertex)) label->text = typed;
  });
  // The nets follow the pins' names at once, so that the circuit text written next (a save)
  // carries them.
  RebuildWires(0);
  viewport()->update();
}

void CCircuitView::OnSetNetAnimation() {
  CCktDoc* doc = GetDocument();
  CWire* wire = nullptr;
  // PickedWireVertex returns null without a document, so the test on its left also guards the use
  // of doc.
  if (!PickedWireVertex(&wire) || !doc->m_pControl) return;
  doc->m_pControl->FireSetNodeAnimationProperties(AnalogNetName(wire->GetName()));
}

void CCircuitView::OnSetBranchAnimation() {
  CCktDoc* doc = GetDocument();
  CVertex* vertex = PickedWireVertex(nullptr);
  if (!vertex || vertex->GetConnections().empty()) return;
  // With several pins on the vertex, the first connection decides the branch. It holds indices and
  // not pointers, so the part and then the pin are looked up, and either may be missing.
  const CPinConnection& c = vertex->GetConnections().front();
  CPart* part = doc->GetPart(c.partIndex);
  CExtPin* pin = part ? part->GetExtPin(c.pinIndex) : nullptr;
  if (!pin || !doc->m_pControl) return;
  doc->m_pControl->FireSetBranchAnimationProperties(part->GetRefName(), pin->GetPinName());
}

// A part's own reference name wins; failing that, the name is tried as a package's and the
// package's first part is taken. A package without parts counts as not found.
void CCircuitView::OnEditFindPart() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  const QSize client = viewport()->size();
  std::string name;
  if (!AskName(kFindPartDialog, name)) return;
  CPart* part = doc->FindPartByRefName(name);
  if (!part)
    if (auto* package = dynamic_cast<CPartPackage*>(doc->FindPartPackage(name));
        package && !package->Parts().empty())
      part = package->Parts().front();
  if (!part) {
    char text[300];
    // A long name is cut so that the message fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "Part %s not found", name.c_str());
    platform::Alert(text);
    return;
  }
  // The old selection is redrawn while the lists still hold it, because its area can't be worked
  // out once they are emptied. The found part then becomes the pick and its area is invalidated in
  // turn.
  InvalidateDirtyArea();
  RedrawDirty();
  doc->AddDirtyPart(part);
  SelectPartPinVertices(*part);
  InvalidateDirtyArea();
  const CPoint c = part->GetBoundsCentre();
  const double z = doc->zoomFactor;
  // Half the window in logical units: 1000 pixels at zoom 0.125 are 8000 units, so 4000. Taking
  // this from the part's centre brings the part to the middle of the window.
  const int halfWidth = static_cast<int>(client.width() / z) / 2;
  const int halfHeight = static_cast<int>(client.height() / z) / 2;
  ScrollToPosition((c.x - halfWidth) / kScale, (c.y - halfHeight) / kScale);
  viewport()->update();
  // The host's Cut, Copy and Delete follow the new pick.
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

// An empty function tells the caller that the id is not one of these commands.
std::function<void()> CCircuitView::WireCommandHandler(int id) {
  switch (id) {
    case kRenameWire:
      return [this] { OnRenameWire(); };
    case kRenameNet:
      return [this] { OnRenameNet(); };
    case kNetAnimation:
      return [this] { OnSetNetAnimation(); };
    case kBranchAnimation:
      return [this] { OnSetBranchAnimation(); };
    case kFindPart:
      return [this] { OnEditFindPart(); };
    default:
      return {};
  }
}

// Answers for the branch animation alone, which needs a picked vertex with at least one
// connection; for other ids it returns false and leaves the state untouched.
bool CCircuitView::UpdateWireCommand(int id, CommandState& state) {
  if (id != kBranchAnimation) return false;
  CCktDoc* doc = GetDocument();
  if (doc && doc->m_bWiresDirty) RebuildWires(0);
  const CVertex* vertex = doc ? FirstOf<CVertex>(doc->m_dirtyVertices) : nullptr;
  state.enabled = vertex && !vertex->GetConnections().empty();
  return true;
}

}  // namespace skemora
