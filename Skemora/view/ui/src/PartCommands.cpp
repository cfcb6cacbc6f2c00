// The part property commands of the circuit view, on the first part the user picked: Edit Part
// Properties, Edit Device Properties, Edit Simulation Model, Edit Device Defects, Match Model
// Pins With Symbol Pins, the Curve Tracer request, the symbol changes, Edit Part Display and
// the picked free texts' font, with their update rules; and the
// document's command table, which answers the commands the view has no handler for.
#include <QPainter>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/SelectionOperations.h"
#include "skemora/UndoActions.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentCommands.h"
#include "skemora/DocumentContext.h"
#include "skemora/EditOptions.h"
#include "skemora/PartFromCircuit.h"

namespace skemora {

namespace {

constexpr int kEditPartProperties = 40142;
constexpr int kEditDeviceProperties = 40487;
constexpr int kEditSimulationModel = 527;
constexpr int kEditDeviceDefects = 40263;
constexpr int kMatchModelPins = 40335;
constexpr int kCurveTracer = 32770;
constexpr int kSelectAlternateSymbol = 40414;
constexpr int kToggleIeeeSymbol = 40422;
constexpr int kNextDeMorganSymbol = 40423;
constexpr int kChooseFreeTextFont = 2414;
constexpr int kEditPartDisplay = 40509;
constexpr int kEditSymbol = 40141;
constexpr int kEditTitleBlockSymbol = 40517;
// The name the host's close of the title box's symbol gives back.
constexpr const char* kTitleBoxName = "title box";

constexpr const char* kNoSimulationModel = "No simulation model for this part.";

// The kinds of part the curve tracer draws, as the part's category names them in any case: the
// database's categories are capitalised ("Analog:Passive:Capacitor").
bool TracedCategory(const std::string& category) {
  const std::string lower = platform::AsciiLower(category);
  for (const char* kind : {"resistor", "capacitor", "inductor", "diode", "transistor"})
    if (lower.find(kind) != std::string::npos) return true;
  return false;
}

}  // namespace

CPart* CCircuitView::FirstPickedPart() const {
  const CCktDoc* doc = GetDocument();
  if (!doc) return nullptr;
  for (CElementInList* e : doc->m_dirtyParts.Slots())
    if (e && e->IsPart()) return static_cast<CPart*>(e);
  return nullptr;
}

void CCircuitView::EditPickedPart(bool device) {
  CCktDoc* doc = GetDocument();
  CPart* part = FirstPickedPart();
  if (!doc || !part) return;
  QPainter* dc = PrepareDrawingContext();
  InvalidatePartWires(*part);
  std::vector<CVertex*> kept = DetachPartPinsKept(*part);
  if (device)
    part->EditDeviceName(dc, doc);
  else
    part->EditProperties(dc, doc);
  AttachPartPinsBack(*part, kept);
  doc->m_bWiresDirty = 1;
  doc->m_bRerouteWires = 1;
  // Left through Edit Symbol the part is no longer picked: marked outside the selection, it
  // would stay marked through every deselection and a click on it would pick nothing.
  const auto& picked = doc->m_dirtyParts.Slots();
  if (std::find(picked.begin(), picked.end(), part) != picked.end()) part->SetMark(1);
  viewport()->update();
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

void CCircuitView::AroundPickedPart(const std::function<void(CPart&, QPainter*)>& act) {
  CCktDoc* doc = GetDocument();
  CPart* part = FirstPickedPart();
  if (!doc || !part) return;
  QPainter* dc = PrepareDrawingContext();
  // The area the part had, and the one it has now.
  const CRect before = part->GetShownBounds(dc);
  act(*part, dc);
  InvalidateRect(ToDevice(before), true);
  part->Invalidate(this, dc, false);
}

void CCircuitView::EditPickedPartModel() {
  AroundPickedPart([](CPart& part, QPainter* dc) { part.EditModelProperties(dc, 0); });
}

void CCircuitView::MatchPickedPartPins() {
  CCktDoc* doc = GetDocument();
  CPart* part = FirstPickedPart();
  if (!doc || !part) return;
  if (!part->GetBehavior()) {
    platform::Alert(kNoSimulationModel);
    return;
  }
  PrepareDrawingContext();
  InvalidatePartWires(*part);
  std::vector<CVertex*> kept = DetachPartPinsKept(*part);
  part->EditPinMatching();
  AttachPartPinsBack(*part, kept);
  doc->m_bWiresDirty = 1;
  doc->m_bRerouteWires = 1;
  part->SetMark(1);
  viewport()->update();
}

void CCircuitView::SetPickedFreeTextFont() {
  CCktDoc* doc = GetDocument();
  if (!doc || !DocContext().freeTextFontDialog) return;
  // The dialog starts from the first picked text: its own font, or the document's default.
  OptionsFont font;
  font.color = doc->m_freeTextColor;
  int useDefault = 0;
  for (CElementInList* e : doc->m_dirtyTexts.Slots()) {
    const auto* text = dynamic_cast<const CLetter*>(e);
    if (!text) continue;
    useDefault = text->useDocumentFont;
    if (!useDefault) {
      font.font = text->font;
      font.color = text->color;
    } else {
      font.font = doc->m_fonts.freeText.font;
      font.pointSize = static_cast<std::int16_t>(doc->m_fonts.freeText.pointSize);
    }
    break;
  }
  if (!DocContext().freeTextFontDialog(*doc, font, useDefault)) return;
  for (CElementInList* e : doc->m_dirtyTexts.Slots()) {
    auto* text = dynamic_cast<CLetter*>(e);
    if (!text) continue;
    text->useDocumentFont = static_cast<std::int16_t>(useDefault);
    if (!useDefault) {
      text->font = font.font;
      text->color = font.color;
    }
    text->Invalidate(this, nullptr, true, doc);
  }
  viewport()->update();
}

namespace {

// The symbol-change step around a request of the host's editor: the action holds the symbol
// before the request and after it (both as sent, since the edit comes back later).
void RecordSymbolRequest(CCktDoc& doc, CUndoCommand* command, CPart& part,
                         const std::function<void()>& request) {
  doc.m_pSymbolEditPart = &part;
  CSymbol before;
  const bool loaded = part.LoadSymbol(before);
  request();
  CSymbol after;
  if (!loaded || !part.LoadSymbol(after)) return;
  if (command) command->Append(std::make_unique<CUndoChangeSymbol>(&doc, before, after));
}

}  // namespace

void CCircuitView::EditPickedPartSymbol() {
  CCktDoc* doc = GetDocument();
  CPart* part = FirstPickedPart();
  if (!doc || !part) return;
  CUndoCommand* command = doc->OpenUndoCommand("Change Symbol");
  const CPoint corner = part->GetPinCorner();
  DocContext().symbolEditOriginX = corner.x;
  DocContext().symbolEditOriginY = corner.y;
  RecordSymbolRequest(*doc, command, *part, [part] { part->EditSymbol(); });
}

void CCircuitView::EditTitleBoxSymbol() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  CUndoCommand* command = doc->OpenUndoCommand("Modify Title Box Symbol");
  CPart* box = doc->m_pTitleBox;
  if (!box) return;
  RecordSymbolRequest(*doc, command, *box, [box] { box->RequestSymbolEdit(kTitleBoxName); });
}

void CCircuitView::ClearPickedForSymbolEdit() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  InvalidateDirtyArea();
  ClearSelectionList(*doc, doc->m_dirtySegments);
  ClearSelectionList(*doc, doc->m_dirtyParts);
}

std::function<void()> CCircuitView::PartCommandHandler(int id) {
  switch (id) {
    case kEditPartProperties:
      return [this] { EditPickedPart(false); };
    case kEditDeviceProperties:
      return [this] { EditPickedPart(true); };
    case kEditSimulationModel:
      return [this] { EditPickedPartModel(); };
    case kEditDeviceDefects:
      return [this] {
        CPart* part = FirstPickedPart();
        if (!part) return;
        if (CBehavior* behavior = part->GetBehavior())
          behavior->EditDefects();
        else
          platform::Alert(kNoSimulationModel);
      };
    case kMatchModelPins:
      return [this] { MatchPickedPartPins(); };
    case kSelectAlternateSymbol:
      return [this] { SelectAlternateSymbol(); };
    case kToggleIeeeSymbol:
      return [this] { ToggleIeeeSymbols(); };
    case kNextDeMorganSymbol:
      return [this] { NextDeMorganSymbols(); };
    case kChooseFreeTextFont:
      return [this] { SetPickedFreeTextFont(); };
    case kEditPartDisplay:
      return [this] { EditPickedPartDisplay(); };
    case kEditSymbol:
      return [this] { EditPickedPartSymbol(); };
    case kEditTitleBlockSymbol:
      return [this] { EditTitleBoxSymbol(); };
    case kIdCreatePartFromCircuit:
      return [this] {
        if (CCktDoc* doc = GetDocument()) doc->CreatePartFromCircuit();
      };
    case kCurveTracer:
      return [this] {
        AroundPickedPart([this](CPart& part, QPainter*) {
          if (CBehavior* behavior = part.GetBehavior())
            behavior->FireModelEvent(GetDocument(), &part);
        });
      };
    default:
      break;
  }
  CCktDoc* doc = GetDocument();
  if (!doc || !DocumentCommandEnabled(*doc, id)) return {};
  return [this, id] {
    if (CCktDoc* current = GetDocument()) RunDocumentCommand(*current, id);
    viewport()->update();
  };
}

bool CCircuitView::UpdatePartCommand(int id, CommandState& state) {
  CCktDoc* doc = GetDocument();
  CPart* picked = FirstPickedPart();
  switch (id) {
    case kEditPartProperties:
    case kEditDeviceProperties:
    case kEditSimulationModel:
    case kEditDeviceDefects:
    case kSelectAlternateSymbol:
    case kToggleIeeeSymbol:
    case kNextDeMorganSymbol:
    case kEditSymbol:
      state.enabled = picked && !IsSubcircuitDoc();
      return true;
    case kMatchModelPins:
    case kEditPartDisplay:
      state.enabled = picked != nullptr;
      return true;
    case kCurveTracer:
      state.enabled = picked && TracedCategory(picked->m_category);
      return true;
    default:
      break;
  }
  if (!doc) return false;
  const std::optional<bool> enabled = DocumentCommandEnabled(*doc, id);
  if (!enabled) return false;
  state.enabled = *enabled;
  return true;
}

}  // namespace skemora
