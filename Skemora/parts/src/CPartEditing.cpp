// The Edit Part and Edit Device commands of a part: their dialogs through the parts' seams and
// what an OK does to the part, its names and its package instance.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CExtPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentRenames.h"
#include "skemora/PartsContext.h"
#include "skemora/ViewSeam.h"

namespace skemora {

namespace {

constexpr const char* kNoDocument =
    "Missing circuit document pointer for the part.  can't edit part.";
// Goes with EditProperties, which puts the old title back on a clash; EditDeviceName uses the next
// message and picks a new title.
constexpr const char* kInstanceNameKept =
    "Device instance name (not to be confused with the part instance name) is already in use.  "
    "It will not be changed from its previous value.";
constexpr const char* kInstanceNameMadeUnique =
    "Device instance name is already in use.  It will be set to a unique value.";
constexpr const char* kRenameSectionsFormat =
    "Device name changed to %s.  Change its child part names to %s%s, etc?";
constexpr const char* kNoGroundModel = "No model properties for ground";
constexpr const char* kChoosePackageFirst = "Choose a package first.";
// The view's timer of the logic run.
constexpr int kRunTimer = 3;
constexpr const char* kRenamePartFormat = "Device name changed to %s.  Change part name to %s?";
constexpr const char* kSymbolAlreadyOpen = "The symbol is already open for editing";

// Equal names send nothing, so callers can pass the names before and after without comparing them.
void NotifyRename(CCktDoc* doc, const std::string& oldName, const std::string& newName) {
  if (doc && doc->m_pControl && oldName != newName)
    doc->m_pControl->FireNotifyNewPartName(oldName, newName);
}

// The part renamed legally and uniquely, the host told when the name changed.
void RenameNotified(CPart& part, const std::string& name) {
  // The old name is saved first and the new one read back afterwards, because the name finally set
  // may differ from the one asked for.
  const std::string old = part.GetRefName();
  part.SetUniqueRefName(name, 0);
  NotifyRename(part.GetDocument(), old, part.GetRefName());
}

}  // namespace

// The dialog works on a clone, so a cancel needs no undoing; on OK the clone is copied over this
// part. State that belongs to this object and not to the clone, its reference count and package
// instance, is put back after the copy.
void CPart::EditProperties(QPainter* /*dc*/, CCktDoc* doc) {
  if (!doc) doc = document_;
  if (!doc) {
    platform::Alert(kNoDocument);
    return;
  }
  auto* instance = dynamic_cast<CPartPackage*>(m_partPackage);
  const std::string instanceTitle = instance ? instance->GetTitle() : std::string();
  // The clone is retained once and the deleter releases it, so it goes away on each way out, the
  // cancel included.
  std::unique_ptr<CPart, void (*)(CPart*)> clone(static_cast<CPart*>(Clone()),
                                                 [](CPart* p) { p->Release(); });
  clone->Retain();
  PartEdit edit;
  edit.clone = clone.get();
  edit.source = this;
  edit.tieNames = doc->m_tiePartNamesToDevices != 0;
  edit.partInstanceName = refName_;
  const auto& dialog = Parts().editPartDialog;
  // A dialog that is not set counts as a cancel.
  if (!dialog || !dialog(edit)) return;

  DetachFromWires();
  doc->SetModifiedFlag(true);
  mark_ = 1;
  doc->m_bEditPending = 1;
  // Saved across CopyFrom: the owners of this part hold references to it, not to the clone, so its
  // own count must survive.
  const int count = GetRefCount();
  // The host is told while refName_ still holds the old name; after SetRefName that would be lost.
  if (clone->GetRefName() != refName_) {
    NotifyRename(doc, refName_, clone->GetRefName());
    SetRefName(clone->GetRefName(), true);
  }
  CopyFrom(*clone);
  // The part stays in the instance it was in, whatever the copy brought, and the instance then
  // rereads its pins from the changed part.
  m_partPackage = instance;
  if (instance) instance->RefreshPinsFromParts();
  SetRefCount(count);
  DetachFromWires();
  if (m_behavior && m_behavior->IsMarker())
    SetMarkerRefName(edit.partInstanceName);
  else
    SetUniqueRefName(edit.partInstanceName, 0);
  // An instance with at most one group follows the part's name. The title is set first and then
  // checked with the instance itself left out; if another holder has the name, the old title
  // returns.
  if (instance && instance->GetGroupCount("") <= 1) {
    instance->SetTitle(refName_);
    if (!doc->IsRefNameUnused(refName_, instance)) {
      platform::Alert(kInstanceNameKept);
      instance->SetTitle(instanceTitle);
    }
  }
  if (!m_UseLibrarySubcircuit) doc->ResolvePortModelConflicts(this);
  mark_ = 0;
  doc->m_dirtyOpState = 1;
  // Left through Edit Symbol: the symbol goes to the host's editor.
  if (edit.editSymbol) {
    if (doc->m_pViewSeam) doc->m_pViewSeam->ClearPickedForSymbolEdit();
    EditSymbol();
  }
}

void CPart::EditSymbol() { RequestSymbolEdit(refName_); }

// The smallest x and the smallest y are taken separately, so the corner need not lie on a pin:
// pins at (10,40) and (30,20) give (10,20). Only the first external pin list counts, and without
// pins the part's position is returned.
CPoint CPart::GetPinCorner() const {
  bool any = false;
  CPoint corner{0, 0};
  if (const CExtPins* pins = GetExtPins())
    for (CElementInList* e : pins->First().Slots()) {
      const auto* pin = static_cast<const CExtPin*>(e);
      if (!pin) continue;
      const CPoint at{pin->GetLocation().x + GetPosition().x, pin->GetLocation().y + GetPosition().y};
      corner = any ? CPoint{std::min(corner.x, at.x), std::min(corner.y, at.y)} : at;
      any = true;
    }
  return any ? corner : GetPosition();
}

// Passes the symbol to the host as text. The open flag stays set after the return, so a second
// request gets a message and is not sent.
void CPart::RequestSymbolEdit(const std::string& name) {
  CSymbol symbol;
  if (!LoadSymbol(symbol)) return;
  if (m_symbolOpenForEdit) {
    platform::Alert(kSymbolAlreadyOpen);
    return;
  }
  m_symbolOpenForEdit = 1;
  CCktDoc* doc = document_;
  if (doc) doc->m_pSymbolEditPart = this;
  if (doc && doc->m_pControl) doc->m_pControl->FireEditSymbol(name, symbol.WriteParseTree());
}

// Edits the package instance through a copy, then settles the title and the names of its parts. A
// part without an instance first gets one of its own.
void CPart::EditDeviceName(QPainter* /*dc*/, CCktDoc* doc) {
  if (!doc) doc = document_;
  if (!doc) {
    platform::Alert(kNoDocument);
    return;
  }
  auto* instance = dynamic_cast<CPartPackage*>(m_partPackage);
  if (!instance) {
    // Kept whatever the dialog answers.
    instance = new CPartPackage(*this, doc);
    instance->AddPartToSlot(*this, 0);
    m_partsPerPkg = 1;
    instance->SetDocument(doc);
    instance->AddToList(doc->partPackages);
    instance->Retain();
  }
  const std::string oldTitle = instance->GetTitle();
  std::unique_ptr<CPartPackage, void (*)(CPartPackage*)> copy(
      new CPartPackage(*instance), [](CPartPackage* p) { p->Release(); });
  copy->Retain();
  DeviceEdit edit;
  edit.part = this;
  edit.device = copy.get();
  edit.deviceInstance = oldTitle;
  // An empty slot adds an empty name, which keeps the list in step with the slots; the names are
  // written back below by the same index.
  for (const CPart* part : instance->Parts())
    edit.partNames.push_back(part ? part->GetRefName() : std::string());
  const auto& dialog = Parts().editDeviceDialog;
  if (!dialog || !dialog(edit)) return;

  DetachFromWires();
  doc->SetModifiedFlag(true);
  mark_ = 1;
  const int count = GetRefCount();
  instance->Assign(*edit.device);
  instance->SetTitle(edit.deviceInstance);
  // The check comes after the title is set and leaves this instance out, so keeping the old title
  // is no clash.
  if (!doc->IsRefNameUnused(instance->GetTitle(), instance)) {
    platform::Alert(kInstanceNameMadeUnique);
    instance->AssignUniqueTitle(doc);
  }
  const std::vector<CPart*> parts = instance->Parts();
  // Both sizes bound the loop, since the dialog may return a shorter or longer list of names than
  // there are parts.
  for (std::size_t k = 0; k < parts.size() && k < edit.partNames.size(); ++k)
    if (parts[k]) parts[k]->SetRefName(edit.partNames[k]);

  const std::string title = instance->GetTitle();
  // Read again because a clash may have changed it. A change of case alone asks nothing.
  if (!platform::IEquals(title, oldTitle)) {
    if (instance->GetGroupCount("") > 1) {
      // In an instance with several groups a part is named by title and section, so title "U2"
      // with section "A" gives "U2A". Nothing is asked if this part already has that name; a yes
      // renames each part by its own section letter.
      if (!platform::IEquals(refName_, title + m_sectionLetter) &&
          platform::Confirm(platform::FormatC(kRenameSectionsFormat, title.c_str(), title.c_str(),
                                              m_sectionLetter.c_str()))) {
        for (CPart* part : parts)
          if (part) RenameNotified(*part, title + part->m_sectionLetter);
      }
    } else if (!platform::IEquals(refName_, title) &&
               platform::Confirm(
                   platform::FormatC(kRenamePartFormat, title.c_str(), title.c_str()))) {
      RenameNotified(*this, title);
    }
  }
  SetRefCount(count);
  DetachFromWires();
  mark_ = 0;
}

// Opens the model's dialog with the run state held at 0, then restores the run, checks the name,
// records the changes and takes over a replacement model.
void CPart::EditModelProperties(QPainter* /*dc*/, std::uint8_t keepRunStopped) {
  if (!m_behavior) return;
  if (m_behavior->IsGround()) {
    platform::Alert(kNoGroundModel);
    return;
  }
  CCktDoc* doc = document_;
  const bool ownModel = m_behavior->IsSubcircuitModel() && m_behavior->IsDigital();
  CBehavior* snapshot = ownModel ? m_behavior : static_cast<CBehavior*>(m_behavior->Clone());
  if (!ownModel) snapshot->Retain();
  const std::string oldName = refName_;
  const int simState = doc ? doc->m_nSimState : 0;
  if (doc) doc->m_nSimState = 0;

  // Undo depth and parameter values are taken before the dialog, since afterwards the old values
  // are gone.
  const std::size_t steps = doc ? doc->m_undoStack.size() : 0;
  const std::vector<std::optional<CValue>> values = PartValues(*this);
  CBehavior* replaced = nullptr;
  m_behavior->EditProperties(doc, this, &replaced);

  // The saved state returns only if the dialog left it at 0 and the caller did not ask for the run
  // to stay stopped. States 1 and 2 also need their timer started again.
  if (doc && doc->m_nSimState == 0 && !keepRunStopped) {
    doc->m_nSimState = simState;
    if (doc->m_pViewSeam && (simState == 1 || simState == 2))
      doc->m_pViewSeam->StartTimer(kRunTimer, simState == 1 ? 1 : 750);
  }
  // If no unique name can be set, the name from before the dialog is put back. Markers are left
  // out.
  if (!m_behavior->IsMarker() && !SetUniqueRefName(refName_, 0)) SetRefName(oldName, true);
  // The values the dialog changed, recorded for Undo against the copies taken before it.
  if (doc && !replaced) RecordPartValues(*doc, *this, values, steps);
  if (replaced && !ownModel) {
    // The new model is retained and put in place before the old one is released, so m_behavior
    // never points at a released object.
    replaced->Retain();
    CBehavior* old = m_behavior;
    m_behavior = replaced;
    old->Release();
  }
  if (!ownModel) snapshot->Release();
}

// The dialog gets a working instance filled with copies of the parts, so a cancel leaves the real
// ones untouched. After an OK only the package pins are carried back.
bool CPart::EditPackagePins() {
  auto* instance = dynamic_cast<CPartPackage*>(m_partPackage);
  if (!instance) {
    platform::Alert(kChoosePackageFirst);
    return false;
  }
  auto* working = new CPartPackage(*instance);
  working->Retain();
  std::vector<CPart*> copies;
  for (const CPart* part : instance->Parts()) {
    if (!part) continue;
    auto* copy = new CPart(*part);
    copy->Retain();
    // Each copy keeps its original's slot, so pins that refer to slots still mean the same part.
    working->AddPartToSlot(*copy, part->m_slot);
    copies.push_back(copy);
  }
  const auto& dialog = Parts().devicePinsDialog;
  const bool ok = dialog && dialog(*working, document_);
  if (ok) {
    std::vector<std::unique_ptr<CPackagePin>> pins;
    working->CopyPinsTo(pins);
    instance->SetPackagePins(std::move(pins));
  }
  // Each copy is taken out of the working instance before its release, and the instance goes last,
  // so it never holds a released part.
  for (CPart* copy : copies) {
    working->RemovePart(*copy);
    copy->Release();
  }
  working->Release();
  return ok;
}

}  // namespace skemora

namespace skemora {

// Repairs pins whose symbol pin name is missing from the given symbol; pins without a name and
// those still found are left alone.
void CPart::RematchPinsToSymbol(const CSymbol& symbol, bool aliasFirst) {
  for (int i = 0; i < m_partPins.GetSize(); ++i) {
    CMiniPartPin* pin = m_partPins.GetAt(i);
    if (!pin || pin->m_symbolPinName.empty() || FindSymbolPin(symbol, pin->m_symbolPinName))
      continue;
    // Cleared first, so a pin for which nothing fits ends with no symbol pin and not with a stale
    // name.
    pin->m_symbolPinName.clear();
    const CBehPin* modelPin = FindModelPin(pin->m_modelPinName);
    if (!modelPin) continue;
    // For a model pin named "IN" with symbol pin "1", aliasFirst tries "1" and then "IN";
    // otherwise the order is reversed.
    const std::string& first = aliasFirst ? modelPin->symbolPin : modelPin->name;
    const std::string& second = aliasFirst ? modelPin->name : modelPin->symbolPin;
    const CPin* found = first.empty() ? nullptr : FindSymbolPin(symbol, first);
    if (!found && !second.empty()) found = FindSymbolPin(symbol, second);
    if (found) pin->m_symbolPinName = found->GetName();
  }
}

// Old pins are released before new ones are made, so the lists do not end up holding both.
void CPart::RecreatePins() {
  if (intPins_) intPins_->ReleaseAllPins();
  if (extPins_) extPins_->ReleaseAllPins();
  // The CPart:: prefix calls this class's own version and passes by any override. A port gets just
  // that one, a bus that one followed by the unqualified call, and other parts the unqualified
  // call alone.
  if (IsPort()) {
    CPart::CreatePins(1);
  } else if (IsBus()) {
    CPart::CreatePins(1);
    CreatePins(1);
  } else {
    CreatePins(1);
  }
}

}  // namespace skemora
