// Placing parts: a created part follows the pointer as a moving image until a click drops it,
// joined to the wiring, named and announced.
#include <cmath>
#include <memory>
#include <string>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/PartsContext.h"
#include "skemora/SectionLetters.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DocumentContext.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CValue.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/ControlEvents.h"
#include "skemora/PlaceCommands.h"
#include "skemora/UndoActions.h"
#include "skemora/WireEditing.h"
#include "skemora/WireGeometry.h"

namespace skemora {

namespace {

// Both values are written to m_nEditKind, and BeginPlacePart also compares kIdleTool with m_nTool.
// Since 5 is among the edit kinds that BeginPlacePart and OnRepeatPlaceDevice refuse, no second
// placement starts while a part is still moving.
constexpr int kIdleTool = 4;
constexpr int kPlacingTool = 5;

// A parameter the part does not have reads as false, so callers need no test of their own.
bool Flag(const CPart& part, const char* name) {
  const CValue* value = part.GetParamValue(name);
  return value && value->GetFlag();
}

// Device type of the ports that the logic reset announces on its own.
constexpr int kUnannouncedPortType = 108;

}  // namespace

// The model is reset before anything is announced. Probes are then entered in the digital signal
// list, and port-like parts report their value. Parts that are neither digital nor digital probes
// leave at once.
void AnnounceDigitalPart(CPart& part, ControlEvents& events) {
  if (!part.IsDigital() && !part.IsDigitalProbe()) return;
  if (auto* model = dynamic_cast<CDigitalModel*>(part.GetBehavior()))
    model->Reset(part.GetDocument(), nullptr, true);
  const std::string name = part.GetRefName();
  if (part.IsDigitalProbe()) {
    if (const CCktDoc* doc = part.GetDocument())
      doc->FireAddMeterToDigitalSignalList(part, false, &events);
    events.FireUpdateAllPureDigitalViews(0.0);
  }
  if (!part.IsPortLike() || part.GetDeviceType() == kUnannouncedPortType) return;
  // The default PortValue is announced as it stands when there is no portValue hook, no behavior,
  // or no value from the hook.
  PortValue port;
  if (Parts().portValue && part.GetBehavior())
    if (const std::optional<PortValue> value = Parts().portValue(*part.GetBehavior()))
      port = *value;
  // The event takes the value as two 16-bit halves. Going through an unsigned type keeps the shift
  // free of sign bits: 65538 goes out as 1 and 2.
  const auto bits = static_cast<std::uint32_t>(port.value);
  events.FireInsertDigitalPortChange(
      name, static_cast<std::int32_t>(bits >> 16), static_cast<std::int32_t>(bits & 0xFFFF),
      port.inverted ? 1 : 0, static_cast<std::int16_t>(port.strength), 0);
}

namespace {

// The instance listed in the document (one reference), emptied and uniquely titled, recorded
// as added.
void ListNewInstance(CCktDoc& doc, CPartPackage& instance) {
  // CloneForRepeatPlace passes a copy of an existing instance, so the parts are cleared before the
  // instance is listed and FindFreeSlot is asked about it.
  instance.RemoveAllParts();
  instance.SetDocument(&doc);
  instance.m_doc = &doc;
  instance.AssignUniqueTitle(&doc);
  instance.AddToList(doc.partPackages);
  instance.Retain();
  doc.RecordPartPackage(instance, false);
}

// Returns the first match in the document's order, or null when no found element is a
// CPartPackage. The caller decides whether to make a new instance.
CPartPackage* FirstCompatible(CCktDoc& doc, const std::string& device, const std::string& section) {
  std::vector<CElementInList*> found;
  doc.FindCompatiblePackages(device, section, found, nullptr);
  for (CElementInList* e : found)
    if (auto* instance = dynamic_cast<CPartPackage*>(e)) return instance;
  return nullptr;
}

}  // namespace

// The part comes back with the reference taken here, which the caller gives up once the part is
// placed. Null means there was no template or the template made no part; no undo command has been
// opened in either case.
CPart* CreatePartFromTemplate(CCktDoc& doc, CPartTemplate* partTemplate) {
  if (!partTemplate) return nullptr;
  std::unique_ptr<CPart> made = partTemplate->CreatePart(&doc);
  if (!made) return nullptr;
  CPart* part = made.release();
  part->Retain();
  part->SetDocument(&doc);
  // Opened ahead of ListNewInstance, so that the command is already there when a new instance is
  // recorded.
  doc.OpenUndoCommand("Place");
  const std::string section = part->m_parttitle;
  CPartPackage* instance = FirstCompatible(doc, partTemplate->packageName, section);
  if (!instance && partTemplate->GetPackage())
    if ((instance = dynamic_cast<CPartPackage*>(partTemplate->CreatePartPackage(&doc))))
      ListNewInstance(doc, *instance);
  // While the part moves it belongs to no package; only its future slot is chosen. DropPlacedParts
  // adds it to the recent package at m_slot. Without an instance the slot is -1.
  part->m_partPackage = nullptr;
  part->m_slot = instance ? instance->FindFreeSlot(section) : -1;
  doc.SetRecentPart(part, instance);
  return part;
}

// Lets the user pick a device and section through the dialog. A single section comes back as a
// part to place, carrying one reference. With addAllSections the parts are left in the document's
// dirty list and the result is null, so null does not by itself mean that the dialog was
// cancelled.
CPart* CreateDeviceWithSections(CCktDoc& doc, CPartTemplate* partTemplate) {
  if (!partTemplate) return nullptr;
  if (partTemplate->partsPerPackage <= 1 && partTemplate->subParts.empty())
    return CreatePartFromTemplate(doc, partTemplate);
  // This part only serves the dialog and is destroyed on return. The parts that get placed come
  // from makeSection.
  std::unique_ptr<CPart> first = partTemplate->CreatePart(&doc);
  if (!first) return nullptr;
  first->SetDocument(&doc);
  DeviceSectionChoice choice;
  choice.part = first.get();
  std::vector<CElementInList*> found;
  doc.FindCompatiblePackages(partTemplate->packageName, "", found, nullptr);
  for (CElementInList* e : found)
    if (auto* instance = dynamic_cast<CPartPackage*>(e)) choice.devices.push_back(instance);
  // Remembers an instance made here, because the end of the function must either list it or
  // discard it. It stays null when the document already offers a compatible device.
  CPartPackage* prepared = nullptr;
  if (choice.devices.empty()) {
    prepared = dynamic_cast<CPartPackage*>(partTemplate->CreatePartPackage(&doc));
    if (!prepared) prepared = new CPartPackage(*partTemplate, &doc);
    prepared->AssignUniqueTitle(&doc);
    choice.devices.push_back(prepared);
    choice.newDevice = true;
  }
  choice.device = choice.devices.front();
  // An instance made for the choice (here or by the dialog) that the document did not take;
  // such instances hold no reference of their own.
  const auto discard = [](CPartPackage* instance) {
    if (instance && instance->GetRefCount() <= 1) instance->Release();
  };
  const auto& dialog = Parts().deviceSectionDialog;
  if (!dialog || !dialog(choice) || !choice.device) {
    // The dialog may hand back the prepared instance as its own; the comparison keeps it from
    // being released twice.
    if (choice.made != prepared) discard(choice.made);
    discard(prepared);
    if (CCktView* view = doc.GetCktView()) view->FinishEdit();
    return nullptr;
  }
  doc.OpenUndoCommand("Place");
  // An instance made by the dialog counts only when all sections are wanted; otherwise the
  // selected device is used, which may itself be the prepared one.
  CPartPackage* instance = choice.addAllSections && choice.made ? choice.made : choice.device;
  const bool isNew = instance == prepared || instance == choice.made;
  // A new instance gets its title before the conflict check and is then listed with a reference
  // for the list. A device that was already in the document is at most renamed.
  if (isNew) {
    if (!choice.addAllSections && !choice.deviceInstance.empty())
      instance->SetTitle(choice.deviceInstance);
    doc.CheckPackageConflict(instance);
    instance->SetDocument(&doc);
    instance->m_doc = &doc;
    if (choice.addAllSections) instance->AssignUniqueTitle(&doc);
    instance->AddToList(doc.partPackages);
    instance->Retain();
    doc.RecordPartPackage(*instance, false);
  } else if (!choice.deviceInstance.empty()) {
    instance->SetTitle(choice.deviceInstance);
  }
  // A part of the template's section k, of its package, in the instance.
  const auto makeSection = [&](int k) -> CPart* {
    // Index, slot and letter must name the same section, as the sub-template is found by letter
    // while the instance is filled by index. Null means the template has no such section or it
    // made no part. A made part carries one reference.
    const std::string letter = SectionIndexToLetter(k);
    CPartTemplate* section = partTemplate->FindSubPart(letter);
    if (!section) return nullptr;
    std::unique_ptr<CPart> made = section->CreatePart(&doc);
    if (!made) return nullptr;
    CPart* part = made.release();
    part->Retain();
    part->SetDocument(&doc);
    part->m_packagename = partTemplate->packageName;
    part->m_section = k;
    part->m_slot = k;
    part->m_sectionLetter = letter;
    return part;
  };
  // The symbol rectangle of a made part, three times the template's coordinates.
  const auto symbolSize = [&](const CPart& part, int k) {
    CRect r = part.GetSymbolBounds();
    // Used only when the bounds are empty in both directions. A template rectangle of 20 by 10
    // then counts as 60 by 30.
    if (r.right <= r.left && r.bottom <= r.top)
      if (CPartTemplate* section = partTemplate->FindSubPart(SectionIndexToLetter(k))) {
        const CRect s = section->GetSymbolRect();
        r = CRect{0, 0, 3 * (s.right - s.left), 3 * (s.bottom - s.top)};
      }
    return CPoint{r.right - r.left, r.bottom - r.top};
  };
  CPart* result = nullptr;
  if (choice.addAllSections) {
    const int n = instance->GetSlotCount();
    int column = 0, row = 0, limit = 1;
    for (int k = 0; k < n; ++k) {
      CPart* part = makeSection(k);
      if (!part) continue;
      const CPoint size = symbolSize(*part, k);
      // True only for the first part made, since each part raises row or column; its size sets the
      // column height for all. Example with four sections of 192 by 96: root is 2 and limit is 4.
      // The first part lands at (0, 0) and row becomes 3, the second at (0, 288) and row becomes
      // 6, so column moves to 5 and the third lands at (480, 0).
      if (column == 0 && row == 0) {
        const int root = static_cast<int>(std::sqrt(static_cast<double>(n)));
        limit = size.y > 0 ? static_cast<int>(root * size.x / static_cast<double>(size.y)) : root;
      }
      instance->AddPart(*part, k, true);
      part->position = CPoint{96 * column, 96 * row};
      row += size.y / 96 + 2;
      if (row >= limit) {
        row = 0;
        column += size.x / 96 + 3;
      }
      // The dirty list is how these parts reach the caller, as result stays null in this branch.
      doc.AddDirtyPart(part);
      doc.ResolveModelConflicts(part);  // held once for the caller, who places it
    }
    // With no recent part, OnRepeatPlaceDevice has nothing to clone and returns early.
    doc.SetRecentPart(nullptr, instance);
  } else {
    // A negative section means none was chosen, and the first one is taken.
    const int k = choice.section >= 0 ? choice.section : 0;
    if (CPart* part = makeSection(k)) {
      part->m_partPackage = nullptr;
      doc.SetRecentPart(part, instance);
      part->Release();
      // The document's recent part serves as the pattern and the caller gets a clone with a
      // reference of its own. The clone is taken through m_pRecentPart because the local reference
      // has just been given up.
      result = doc.m_pRecentPart ? static_cast<CPart*>(doc.m_pRecentPart->Clone()) : nullptr;
      if (result) {
        result->Retain();
        result->SetDocument(&doc);
      }
    }
  }
  // Whatever instance was not used goes away here. The comparisons spare the used one and keep one
  // pointer held in both variables from being discarded twice.
  if (choice.made != instance && choice.made != prepared) discard(choice.made);
  if (prepared != instance) discard(prepared);
  return result;
}

// Prefers a compatible instance already in the document and copies the given package only when
// there is none. With neither, the slot is -1. The copy is returned with one reference for the
// caller to release.
CPart* CloneForRepeatPlace(CCktDoc& doc, const CPart& part, CPartPackage* package) {
  auto* copy = static_cast<CPart*>(part.Clone());
  copy->Retain();
  copy->SetDocument(&doc);
  doc.OpenUndoCommand("Place");
  const std::string section = part.m_parttitle;
  std::vector<CElementInList*> found;
  doc.FindCompatiblePackages(package ? package->GetDeviceTitle() : part.m_parttitle, section, found,
                             nullptr);
  CPartPackage* instance = nullptr;
  for (CElementInList* e : found)
    if ((instance = dynamic_cast<CPartPackage*>(e))) break;
  if (!instance && package) {
    instance = new CPartPackage(*package);
    ListNewInstance(doc, *instance);
  }
  copy->m_partPackage = nullptr;
  if (instance)
    copy->m_slot = instance->FindFreeSlot(section);
  else
    copy->m_slot = -1;
  doc.SetRecentPart(copy, instance);
  return copy;
}

void CCircuitView::OnRepeatPlaceDevice() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // BeginPlacePart refuses the same edit kinds. Testing them here first avoids cloning a part and
  // opening an undo command for a placement that would be turned down, so the two lists must stay
  // alike.
  switch (doc->m_nEditKind) {
    case 0:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
      return;
    default:
      break;
  }
  CPart* repeat = doc->m_pRecentPart;
  if (!repeat) return;
  CPart* part =
      CloneForRepeatPlace(*doc, *repeat, dynamic_cast<CPartPackage*>(doc->m_pRecentPackage));
  // DropPlacedParts walks the pins to create the vertices, so they have to exist before the
  // placement starts.
  part->RecreatePins();
  // With unique models every new device gets a process model of its own.
  if (CBehavior* behavior = part->GetBehavior(); behavior && DocContext().uniqueModels)
    if (CPrimitiveModel* model = behavior->GetProcessModel()) {
      auto* own = static_cast<CPrimitiveModel*>(model->Clone());
      behavior->SetProcessModel(own);
    }
  // No undo command is asked for, because CloneForRepeatPlace has already opened one.
  BeginPlacePart(part, false);
  // Gives up the clone's first reference; after a successful start the one taken for the parts
  // list remains.
  part->Release();
}

// Puts the view in placing mode and lists the part at the pointer. On false the part was not
// listed and no reference was taken, so the caller's own reference is still the one to release.
bool CCircuitView::BeginPlacePart(CPart* part, bool openUndo) {
  CCktDoc* doc = GetDocument();
  if (!doc || !part) return false;
  if (openUndo) doc->OpenUndoCommand("Place");
  switch (doc->m_nEditKind) {
    case 0:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
      return false;
    default:
      break;
  }
  // A running tool is finished before the placing state is written, so that ending it cannot undo
  // the settings that follow.
  if (doc->m_nTool != kIdleTool) FinishEdit(false);
  entered_ = false;
  pressedHere_ = false;
  doc->m_nEditKind = kPlacingTool;
  drawMode_ = 3;
  moved_ = true;  // the tracking needs no first-movement set-up
  drawn_ = false;
  RedrawDirty();
  totalMove_ = CPoint{0, 0};
  magnetAdjust_ = CPoint{0, 0};
  moveCommand_ = nullptr;
  fixed_ = FixedIndex();
  doc->m_nTool = 6;

  CPoint at = doc->GetCurrentPoint();
  if (doc->snapToGrid) at = SnapToGrid(at.x, at.y, doc->gridSpacing);
  // The part follows the pointer in whole grid steps from the anchor: anchored at the snapped
  // point it lands on the grid point of the click. Anchored where the pointer was (between grid
  // points, or over the menu that gave the command) the two roundings could add to one step.
  doc->SetPreviousPoint(at.x, at.y);
  doc->SetDragAnchor(at.x, at.y);
  part->position = at;

  // The slot returned by the list is stored in the part, and the undo entry made at the drop reads
  // it from there. Retain is the list's own reference.
  const int slot = doc->parts.AddElement(part);
  part->Retain();
  part->SetDocument(doc);
  part->SetListIndex(slot);
  doc->AddDirtyPart(part);
  dragRect_ = GetCircuitExtent(false);
  outline_ = dragRect_;
  stretchRect_ = dragRect_;
  viewport()->update();
  return true;
}

// Ends the placement for all dirty parts at once. Each part is named, put in its package, given
// vertices and announced; only after the loop do the free pins join the wiring. With recordUndo
// false no add entry is appended.
void CCircuitView::DropPlacedParts(bool recordUndo) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Collected up front, so the loop does not depend on the dirty list staying unchanged while
  // FinishEdit and RebuildWires run for a probe.
  std::vector<CPart*> placed;
  for (CElementInList* e : doc->m_dirtyParts.Slots())
    if (e && e->IsPart()) placed.push_back(static_cast<CPart*>(e));
  if (placed.empty()) return;
  const CPoint end = doc->GetCurrentPoint();
  doc->SetLastPoint(end.x, end.y);
  // The image on screen is removed by drawing it again, which needs the old figure; movingImage_
  // may be emptied only afterwards.
  if (drawn_) ToggleMovingImage();
  ClearVertexHighlights();
  movingImage_ = XorFigure();
  fixed_ = FixedIndex();
  ControlEvents* events = doc->m_pControl;

  for (CPart* part : placed) {
    // Only an unnamed part gets a stock name.
    if (part->GetRefName().empty()) {
      if (part->IsGround()) part->SetRefName("gnd");
      if (part->IsMarker()) part->SetRefName("N");
    }
    CUndoCommand* command = recordUndo ? doc->GetUndoCommand() : nullptr;
    if (command)
      command->Append(
          std::make_unique<CUndoAddPart>(doc, part, part->GetRefName(), part->GetListIndex()));
    // Here the part takes the slot that was picked when it was created or cloned.
    if (auto* instance = dynamic_cast<CPartPackage*>(doc->m_pRecentPackage))
      instance->AddPart(*part, part->m_slot, recordUndo);
    // Renumbering comes before the text fields, the name map and the events, as all of them use
    // the final name. Grounds keep theirs and may share it.
    if (!part->IsGround()) part->RenumberRefName(doc);
    CSymbol symbol;
    if (part->LoadSymbol(symbol)) symbol.UpdateTextFields(*part, true);
    doc->m_partNameMap[platform::AsciiLower(part->GetRefName())] = part;

    // Every pin gets a vertex of its own; after the drop it joins the wiring there.
    if (CExtPins* pins = part->GetExtPins())
      for (int kind = 0; kind < 2; ++kind) {
        CTypedElementList<CExtPin>& group = pins->List(kind);
        for (int i = 0; i < group.GetSize(); ++i) {
          CExtPin* pin = group.GetAt(i);
          if (!pin) continue;
          pin->SetPart(part);
          // Pin locations are relative to the part: a part at (960, 480) with a pin at (96, 0)
          // gets its vertex at (1056, 480).
          const CPoint at{part->GetPosition().x + pin->GetLocation().x,
                          part->GetPosition().y + pin->GetLocation().y};
          CVertex* vertex = nullptr;
          doc->CreateVertex(at.x, at.y, vertex, recordUndo, -1);
          doc->AddDirtyVertex(vertex);
          // The link is made from both ends: the vertex learns the part, pin list and index, and
          // the pin learns its vertex.
          vertex->ConnectPartPin(part, kind, i, recordUndo);
          pin->AttachVertex(vertex, recordUndo);
        }
      }
    if (events) AnnounceDigitalPart(*part, *events);

    doc->m_bWiresDirty = 1;
    doc->m_bRerouteWires = 1;
    // The edit kind is idle again before FinishEdit and RebuildWires are called for a probe
    // further down.
    doc->m_nEditKind = kIdleTool;
    drawMode_ = 0;
    drawn_ = false;
    moved_ = false;
    doc->m_bNetsChanged = 1;
    doc->SetModifiedFlag(true);
    doc->m_nTool = 6;
    // Usage is marked afresh right before the purge, which goes by those marks. The new part is
    // already in the parts list by then.
    doc->MarkUsedModels(false, false);
    doc->PurgeUnusedModels();
    doc->ResolveModelConflicts(part);
    if (part->GetBehavior() && events)
      events->FireNotifyNewPart(part->GetRefName(),
                                static_cast<std::int16_t>(part->GetDeviceType()));
    if (part->IsProbe()) {
      // The first flag that is set wins. A voltmeter with applydb is announced as "v" and "db"; a
      // probe with no flag set sends two empty strings.
      const char* kind = Flag(*part, "isvoltmeter")   ? "v"
                         : Flag(*part, "isammeter")   ? "i"
                         : Flag(*part, "iswattmeter") ? "p"
                                                      : "";
      const char* function = Flag(*part, "applymag")     ? "mag"
                             : Flag(*part, "applydb")    ? "db"
                             : Flag(*part, "applyphdeg") ? "ph_deg"
                             : Flag(*part, "applyph")    ? "ph"
                                                         : "";
      // A copy of the name, taken before the edit is finished and the wires are rebuilt, serves
      // the event after them.
      const std::string name = part->GetRefName();
      FinishEdit(true);
      RebuildWires(0);
      if (events) events->FireNotifyAddProbe(name, kind, function, doc->GetProbeText(*part));
    }
  }
  // The pins join the wiring they landed on at once, in the drop's undo step: a wire end there
  // becomes one vertex with the pin, a segment through the pin is split at it. The parts stay
  // selected.
  JoinSelectedFreePins(*doc);
  doc->m_nEditKind = kIdleTool;
  drawMode_ = 0;
  viewport()->update();
  if (events) events->FireNotifyDirtyMenus();
}

}  // namespace skemora
