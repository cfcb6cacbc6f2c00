// The probing document of a subcircuit part and its opening from the model's circuit file.
#include "skemora/CSubcktDoc.h"

#include <filesystem>

#include "platform/Contexts.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktView.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/CircuitFiles.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/PortModels.h"
#include "skemora/TSubCkt.h"
#include "skemora/TSubcktModel.h"
#include "skemora/TextFiles.h"

namespace skemora {

ProbingWindowHooks& ProbingWindows() {
  static ProbingWindowHooks hooks;
  return hooks;
}

CSubcktDoc::CSubcktDoc() { isSubcircuit = true; }

CSubcktDoc::~CSubcktDoc() {
  // Closing has freed the parts, and with them the linked pins, before this runs; the owner
  // lets go of them itself when it goes first (Bind(nullptr) while the parts live).
  linkedPins_.clear();
  Bind(nullptr);
  // Its wires are its own: a subcircuit document's clearing keeps them.
  wires.DeleteAll();
}

void CSubcktDoc::Bind(TSubCkt* part, TSubcktModel* live) {
  if (live) live->Retain();
  if (owner_) {
    // The pins linked to the owner's wires let go of them before the owner may.
    for (CBehPin* pin : linkedPins_) pin->wire = nullptr;
    linkedPins_.clear();
    if (owner_->probingDocument == this) owner_->probingDocument = nullptr;
    owner_->probed = 0;
  }
  if (live_) live_->Release();
  live_ = nullptr;
  owner_ = part;
  if (!owner_) {
    if (live) live->Release();
    return;
  }
  live_ = live;
  owner_->probingDocument = this;
  owner_->probed = 1;
}

TSubcktModel* CSubcktDoc::OwnerModel() const {
  if (live_) return live_;
  return owner_ ? owner_->Model() : nullptr;
}

void CSubcktDoc::ShowEnclosingRun() {
  if (!OwnerModel()) return;
  // The window shows the run as its circuit's window is set to.
  if (const CCktDoc* enclosing = owner_ ? owner_->GetDocument() : nullptr) {
    showDigitalState = enclosing->showDigitalState;
    showDigitalText = enclosing->showDigitalText;
    showNodeVoltageText = enclosing->showNodeVoltageText;
  }
  for (int i = 0; i < wires.GetSize(); ++i) {
    CWire* own = GetWire(i);
    if (!own) continue;
    const CWire* shown = WireShownAt(i);
    own->logicState = shown ? shown->logicState : -2;
    own->logicStrength = shown ? shown->logicStrength : 0;
    own->PushValueToPins();
  }
  for (CElementInList* e : parts.Slots()) {
    auto* part = e && e->IsPart() ? static_cast<CPart*>(e) : nullptr;
    if (auto* port = part && part->IsPortPart() ? dynamic_cast<TPortModel*>(part->GetBehavior())
                                                : nullptr)
      port->ReadPins();
  }
  ShowRunInProbingWindows();
  CCktView* view = GetCktView();
  if (!view) return;
  if (showNodeVoltageText || showDigitalText)
    view->DrawNodeVoltageTexts(view->PrepareDrawingContext(), 13);
  view->InvalidateAll();
}

void CSubcktDoc::AdvanceTime() {
  platform::Alert(kCantControlFromSubcircuit);
  m_logicRunSpeed = 0;
}

const CWire* CSubcktDoc::WireShownAt(int index) const {
  const TSubcktModel* model = OwnerModel();
  if (!model) return nullptr;
  if (index >= 0 && index < model->WireCount())
    if (const CWire* wire = model->Wire(index); wire && !wire->GetModelPins().empty()) return wire;
  for (const auto* map : {&model->interfaceWireReplacements, &model->pinWireReplacements})
    if (auto it = map->find(index); it != map->end() && it->second) return it->second;
  return nullptr;
}

void CSubcktDoc::LinkPortParts() {
  TSubcktModel* model = OwnerModel();
  if (!model) return;
  for (CBehPin* pin : linkedPins_) pin->wire = nullptr;
  linkedPins_.clear();
  for (CElementInList* e : parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    if (auto* nested = dynamic_cast<TSubCkt*>(part)) {
      if (auto* shown = dynamic_cast<CSubcktDoc*>(nested->probingDocument)) shown->LinkPortParts();
      continue;
    }
    auto* port = part->IsPortPart() ? dynamic_cast<TPortModel*>(part->GetBehavior()) : nullptr;
    if (!port || !port->useAsSubcircuitPort) continue;
    for (int i = 0; i < port->GetModelPinCount(); ++i) {
      auto* pin = dynamic_cast<TModelPin*>(port->GetModelPin(i));
      if (!pin) continue;
      // The pin's net in this document is the model's wire of the same number.
      const CWire* own = pin->GetWire();
      const int number = own ? own->GetListIndex() : pin->netIndex;
      if (number < 0 || number >= model->WireCount() || !model->Wire(number)) continue;
      pin->wire = model->Wire(number);
      linkedPins_.push_back(pin);
    }
  }
}

namespace {

// The file's nets and the model's, position by position: the same count and names.
bool NetsMatch(const CCktDoc& doc, const TSubcktModel& model) {
  if (doc.wires.GetSize() != model.WireCount()) return false;
  for (int i = 0; i < model.WireCount(); ++i) {
    const CWire* inner = model.Wire(i);
    const CWire* drawn = doc.GetWire(i);
    if (!drawn) return false;
    // A slot the relink emptied had a wire without pins; its name is no longer known.
    if (inner && inner->GetName() != drawn->GetName()) return false;
  }
  return true;
}

// The sub-model of the enclosing document's model that the part stands for: the nested
// subcircuit model of the part's name.
TSubcktModel* LiveSubcircuitOf(const CSubcktDoc& enclosing, const TSubCkt& part) {
  const TSubcktModel* model = enclosing.OwnerModel();
  if (!model) return nullptr;
  for (int i = 0; i < model->SubModelCount(); ++i) {
    auto* nested = dynamic_cast<TSubcktModel*>(model->SubModel(i));
    if (nested && platform::IEquals(nested->refname, part.GetRefName())) return nested;
  }
  return nullptr;
}

std::string ResolvedPath(const TSubcktModel& model) {
  std::filesystem::path path(model.pathName);
  if (path.is_relative())
    if (const CCktDoc* doc = model.GetDocument(); doc && !doc->GetPathName().empty())
      path = std::filesystem::path(doc->GetPathName()).parent_path() / path;
  return path.string();
}

}  // namespace

CSubcktDoc* OpenForProbing(TSubCkt& part) {
  TSubcktModel* own = part.Model();
  if (!own) return nullptr;
  if (own->pathName.empty()) {
    platform::Alert(kNoProbingFile);
    return nullptr;
  }
  CCktDoc* outer = part.GetDocument();
  // A part shown in a probing window runs as the enclosing model's sub-model of its name.
  TSubcktModel* live = nullptr;
  if (auto* enclosing = dynamic_cast<CSubcktDoc*>(outer)) {
    live = LiveSubcircuitOf(*enclosing, part);
    if (!live) {
      platform::Alert(kProbingFileMismatch);
      return nullptr;
    }
  }
  TSubcktModel* model = live ? live : own;
  // The model's wires are what the window shows: built first when the circuit never ran.
  if (!model->parsed && outer && !outer->isSubcircuit) {
    outer->m_bWiresDirty = 1;
    outer->EvaluatePendingDevices(true, true);
  }
  const std::string path = ResolvedPath(*own);
  std::string text;
  switch (ReadDataFileToString(path, text)) {
    case DataFileRead::kRead:
      break;
    case DataFileRead::kNotData:
      platform::Alert(path + " is not a readable data file of at most 1 MB.");
      return nullptr;
    default:
      platform::Alert("can't open " + path);
      return nullptr;
  }
  if (!HoldsCircuitText(text)) {
    platform::Alert(NoCircuitTextMessage(path));
    return nullptr;
  }

  // The enclosing circuit stays the module's current document.
  CCktDoc* current = Context().currentDocument;
  // No control until the nets are built: the host hears nothing of the inner nets.
  auto* doc = new CSubcktDoc;
  InstallCircuitEvaluator();
  doc->m_bEditable = 1;
  doc->ResetContents(0);
  if (outer) {
    doc->gridSpacing = outer->gridSpacing;
    doc->showDigitalState = outer->showDigitalState;
    doc->showDigitalText = outer->showDigitalText;
    doc->showNodeVoltageText = outer->showNodeVoltageText;
  }
  const bool built = doc->BuildFromText(text);
  Context().currentDocument = current;
  if (!built) {
    delete doc;
    return nullptr;
  }
  doc->m_nCircuitMode = 0;
  doc->m_strPathName = path;
  doc->m_strTitle = part.GetRefName() + " (probing)";
  Context().netlistError = 0;
  const bool nets = doc->GenWireList(0, 1, 1);
  Context().currentDocument = current;
  if (!nets || !NetsMatch(*doc, *model)) {
    platform::Alert(kProbingFileMismatch);
    delete doc;
    return nullptr;
  }
  doc->SetModifiedFlag(false);
  doc->m_pControl = outer ? outer->m_pControl : DocContext().activeControl;
  doc->Bind(&part, live);
  doc->LinkPortParts();
  if (!ProbingWindows().show || !ProbingWindows().show(*doc, doc->m_strTitle)) {
    delete doc;
    return nullptr;
  }
  Context().currentDocument = current;
  doc->ShowEnclosingRun();
  return doc;
}

}  // namespace skemora
