/*
 * Copies a document's selection into one scrap shared by the whole program and pastes that scrap
 * into a document, the same or another. Copying clones the selected parts and the unattached
 * texts, reduces a selected segment to its end points and wire name, and keeps one symbol per
 * symbol name; vertices and part packages stay behind. Pasting clones the scrap's parts and texts
 * once more, so the scrap can be pasted again, and creates vertices and segments from the
 * coordinates. Pasted elements join the document's dirty lists, the same lists copying reads, and
 * are recorded for undo when a command is open.
 */
#include "skemora/ModuleScrap.h"

#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/Contexts.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/ControlEvents.h"
#include "skemora/ModelContext.h"
#include "skemora/TPointPair.h"
#include "skemora/UndoActions.h"

namespace skemora {

namespace {

// Deletes the elements outright, whatever references they carry, so the list must be their sole
// owner. Null slots do no harm, and the counters start afresh for the next copy.
void DeleteElements(CMyObArray& list) {
  for (CElementInList* e : list.Slots()) delete e;
  list.RemoveAll();
  list.ResetCounters();
}

// A free text tied to a pin, a net or a part is copied with its owner, never on its own.
bool Attached(const CLetter& text) {
  return text.isNodeName || text.isNodeVoltage || text.isBranch || text.isPower || text.nodePin ||
         text.branchPin || text.powerPart;
}

// Passes the group and the slot index along with the pin. Empty slots are skipped but still
// counted, so the index stays the one ConnectPartPin needs.
template <class Visit>
void ForEachExtPin(CPart& part, Visit visit) {
  CExtPins* pins = part.GetExtPins();
  if (!pins) return;
  for (int kind = 0; kind < 2; ++kind) {
    CTypedElementList<CExtPin>& group = pins->List(kind);
    for (int i = 0; i < group.GetSize(); ++i)
      if (CExtPin* pin = group.GetAt(i)) visit(*pin, kind, i);
  }
}

// The first instance of the document titled so (any case), searched from the end.
CPartPackage* NamedInstance(CCktDoc& doc, const std::string& title) {
  // An empty title matches nothing, so a part without a device title stands alone after the paste.
  if (title.empty()) return nullptr;
  for (int i = doc.partPackages.GetSize() - 1; i >= 0; --i)
    if (auto* instance = dynamic_cast<CPartPackage*>(doc.partPackages.GetAt(i));
        instance && platform::IEquals(instance->GetTitle(), title))
      return instance;
  return nullptr;
}

// A marker whose sixth behaviour value holds a set flag keeps the name it was copied with.
bool KeepsItsName(const CPart& part) {
  const CBehavior* behavior = part.GetBehavior();
  if (!part.IsMarker() || !behavior || behavior->values.size() <= 6) return false;
  const CValue* value = behavior->values[6];
  return value && value->GetFlag();
}

}  // namespace

ModuleScrap& Scrap() {
  static ModuleScrap scrap;
  static const bool registered = platform::AddContextReset([] {
    // The lists now installed are emptied before the scrap goes back to its own. The other way
    // round, its own lists would be cleared and the installed ones left full.
    ClearScrap();
    scrap.lastScrapText.clear();
    scrap.source = nullptr;
    scrap.error = false;
    scrap.renameModels = false;
    InstallScrapLists(nullptr, nullptr, nullptr);
  });
  (void)registered;
  return scrap;
}

// A null argument selects the scrap's own list. Lists passed in are only pointed to and must
// outlive their use here; the lists they replace are not emptied.
void InstallScrapLists(CMyObArray* segments, CMyObArray* parts, CMyObArray* texts) {
  ModuleScrap& scrap = Scrap();
  scrap.segments = segments ? segments : &scrap.ownSegments;
  scrap.parts = parts ? parts : &scrap.ownParts;
  scrap.texts = texts ? texts : &scrap.ownTexts;
}

bool ScrapExists() {
  const ModuleScrap& scrap = Scrap();
  // Looks for a filled slot, because a list can have slots that are all null. Symbols alone do not
  // make a scrap.
  for (const CMyObArray* list : {scrap.parts, scrap.texts, scrap.segments})
    for (const CElementInList* e : list->Slots())
      if (e) return true;
  return false;
}

void ClearScrap() {
  ModuleScrap& scrap = Scrap();
  DeleteElements(*scrap.parts);
  DeleteElements(*scrap.segments);
  DeleteElements(*scrap.texts);
  scrap.symbols.clear();
}

// Replaces only the texts of the scrap; its parts, segments and symbols stay as they were.
void CopySelectedTextsToScrap(CCktDoc& doc) {
  ModuleScrap& scrap = Scrap();
  DeleteElements(*scrap.texts);
  for (CElementInList* e : doc.m_dirtyTexts.Slots())
    if (auto* text = dynamic_cast<CLetter*>(e); text && !Attached(*text)) {
      auto* copy = static_cast<CLetter*>(text->Clone());
      copy->SetMark(0);
      copy->AddToList(*scrap.texts);
    }
}

void CopySelectionToScrap(CCktDoc& doc) {
  ModuleScrap& scrap = Scrap();
  DeleteElements(*scrap.segments);
  for (CElementInList* e : doc.m_dirtySegments.Slots()) {
    auto* segment = static_cast<CSegment*>(e);
    // A segment lacking either end has no coordinates to keep and is left out.
    if (!segment || !segment->GetVertex(0) || !segment->GetVertex(1)) continue;
    const CPoint a = segment->GetVertex(0)->GetLocation();
    const CPoint b = segment->GetVertex(1)->GetLocation();
    auto* pair = new TPointPair;
    // One wire name is kept, that of the first end; the paste gives it to both ends.
    pair->Set(a.x, a.y, b.x, b.y, nullptr, segment->GetVertex(0)->wireName);
    pair->AddToList(*scrap.segments);
  }

  DeleteElements(*scrap.parts);
  scrap.symbols.clear();
  CCktDoc* const current = Context().currentDocument;
  // Cloning and symbol loading run with the source as the current document. The former one is put
  // back after the loop.
  Context().currentDocument = &doc;
  for (CElementInList* e : doc.m_dirtyParts.Slots()) {
    if (!e || !e->IsPart()) continue;
    const auto& part = static_cast<const CPart&>(*e);
    auto* clone = static_cast<CPart*>(part.Clone());
    clone->SetMark(0);
    ForEachExtPin(*clone, [&](CExtPin& pin, int, int) { pin.SetPart(clone); });
    clone->ClearWireLinks();
    // The clone leaves its instance; its device title names it for the paste.
    if (const auto* instance = dynamic_cast<const CPartPackage*>(part.m_partPackage))
      clone->m_devtitle = instance->GetTitle();
    // Ten parts sharing a symbol load it once. A symbol that fails to load gets no entry, and its
    // part is copied all the same.
    if (!scrap.symbols.count(part.m_symbolname)) {
      CSymbol symbol;
      if (part.LoadSymbol(symbol)) scrap.symbols.emplace(part.m_symbolname, symbol);
    }
    // The clone belongs to no document while it waits in the scrap; the paste gives it one.
    clone->SetDocument(nullptr);
    clone->AddToList(*scrap.parts);
  }
  Context().currentDocument = current;
  // The paste only compares this pointer with its target, to decide whether the parts need models
  // of their own.
  scrap.source = &doc;
  CopySelectedTextsToScrap(doc);
}

void PasteScrap(CCktDoc& doc) {
  ModuleScrap& scrap = Scrap();
  CUndoCommand* const command = doc.GetUndoCommand();
  const bool record = command != nullptr;
  ControlEvents* events = doc.m_pControl;

  for (auto& [name, symbol] : scrap.symbols) {
    CSymbol existing;
    // A symbol the document already has under that name wins over the scrap's.
    if (doc.GetSymbolByName(name, existing)) continue;
    CSymbol copy(symbol);
    copy.SetTitle(name);
    doc.ReplaceSymbol(copy);
  }

  // Names are kept in lower case, so "r1" and "R1" count as the same name.
  std::unordered_set<std::string> taken;
  for (const CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart())
      taken.insert(platform::AsciiLower(static_cast<const CPart*>(e)->GetRefName()));
  // The last counter tried for each root, so that many parts of one root do not all start again at
  // 1.
  std::map<std::string, int> nextCounter;

  CCktDoc* const current = Context().currentDocument;
  Context().currentDocument = &doc;
  // Walks a copy of the slots, so the loop does not depend on the scrap list staying unchanged.
  for (CElementInList* e : std::vector<CElementInList*>(scrap.parts->Slots())) {
    if (!e || !e->IsPart()) continue;
    const auto& source = static_cast<const CPart&>(*e);
    CPartPackage* joined = nullptr;
    if (source.IsDigital()) doc.m_bDigitalSim = 1;
    auto* part = static_cast<CPart*>(source.Clone());
    part->SetMark(0);
    ForEachExtPin(*part, [&](CExtPin& pin, int, int) { pin.SetPart(part); });
    part->SetDocument(&doc);
    // Within the source document the models can stay shared; in another document the part gets its
    // own.
    if (part->GetBehavior() && scrap.source != &doc) part->MakeModelsOwn(&doc);

    const int slot = doc.parts.AddElement(part);
    part->Retain();
    part->SetListIndex(slot);

    // The part joins a compatible instance of its device when the document has one of its
    // title; a part without one stands alone.
    if (!part->IsGround())
      if (CPartPackage* named = NamedInstance(doc, part->m_devtitle)) {
        std::vector<CElementInList*> found;
        doc.FindCompatiblePackages(named->GetTitle(), part->m_parttitle, found, nullptr);
        int free = -1;
        for (CElementInList* f : found)
          if (auto* instance = dynamic_cast<CPartPackage*>(f); instance && !joined) {
            // The first compatible instance with a free section is taken; once joined is set, the
            // rest are passed over.
            free = instance->FindFreeSlot(part->m_parttitle);
            if (free >= 0) joined = instance;
          }
        if (!joined) {
          // No section free: a new instance like the named one, its sections empty.
          joined = new CPartPackage(*named);
          // The copy starts with the named instance's sections, so they are emptied before a free
          // one is looked for.
          joined->RemoveAllParts();
          joined->SetDocument(&doc);
          joined->m_doc = &doc;
          joined->AssignUniqueTitle(&doc);
          joined->AddToList(doc.partPackages);
          joined->Retain();
          if (record) doc.RecordPartPackage(*joined, false);
          free = joined->FindFreeSlot(part->m_parttitle);
        }
        joined->SetDocument(&doc);
        // Its membership is recorded once the part is recorded under its final name (below):
        // a redo puts the part back before it joins the instance again.
        joined->AddPart(*part, free, false);
        // A new instance has been given a unique title, so the part's device title must follow it.
        part->m_devtitle = joined->GetTitle();
      }
    if (!KeepsItsName(*part) && !part->IsGround()) {
      // As RenumberRefName with the document, against the names taken so far: the first free
      // counter of the root, found without a scan of the part list per counter.
      part->RenumberRefName(nullptr);
      if (taken.count(platform::AsciiLower(part->GetRefName()))) {
        // With counters 1 to 3 of a root taken, the first part that clashes tries 1, 2, 3 and gets
        // 4; the next one starts at 5.
        int& counter = nextCounter[platform::AsciiLower(part->m_refroot)];
        do part->SetRefNameFromRoot(std::to_string(++counter));
        while (taken.count(platform::AsciiLower(part->GetRefName())));
      }
    }
    // Grounds skip the numbering, so several can share this name.
    if (part->GetRefName().empty() && part->IsGround()) part->SetRefName("gnd");
    taken.insert(platform::AsciiLower(part->GetRefName()));
    if (record) {
      command->Append(std::make_unique<CUndoAddPart>(&doc, part, part->GetRefName(), slot));
      if (joined) doc.RecordPackageMembership(*joined, *part, false);
    }
    doc.ResolveModelConflicts(part);
    // Must follow the renaming, since the map is keyed by the final name. Where names are shared,
    // the part pasted last holds the entry.
    doc.m_partNameMap[platform::AsciiLower(part->GetRefName())] = part;
    doc.AddDirtyPart(part);

    ForEachExtPin(*part, [&](CExtPin& pin, int kind, int i) {
      // Pin locations are relative to the part: a part at (100, 50) with a pin at (10, 0) needs
      // its vertex at (110, 50).
      const CPoint at{part->GetPosition().x + pin.GetLocation().x,
                      part->GetPosition().y + pin.GetLocation().y};
      CVertex* vertex = nullptr;
      doc.CreateVertex(at.x, at.y, vertex, record, -1);
      doc.AddDirtyVertex(vertex);
      // The link is made from both sides, vertex to pin and pin to vertex, and both are recorded
      // when an undo command is open.
      vertex->ConnectPartPin(part, kind, i, record);
      pin.AttachVertex(vertex, record);
    });
    if (part->GetBehavior() && events)
      events->FireNotifyNewPart(part->GetRefName(),
                                static_cast<std::int16_t>(part->GetDeviceType()));
  }
  Context().currentDocument = current;

  for (const CElementInList* e : scrap.segments->Slots()) {
    const auto* pair = dynamic_cast<const TPointPair*>(e);
    if (!pair) continue;
    CVertex* ends[2] = {nullptr, nullptr};
    doc.CreateVertex(pair->x1, pair->y1, ends[0], record, -1);
    doc.CreateVertex(pair->x2, pair->y2, ends[1], record, -1);
    CSegment* segment = nullptr;
    // Both ends carry the wire name before the segment between them is created.
    for (CVertex* v : ends)
      if (v) v->wireName = pair->GetWireName();
    doc.CreateSegment(segment, ends[0], ends[1], record, -1);
    doc.AddDirtySegment(segment);
    for (CVertex* v : ends)
      if (v) doc.AddDirtyVertex(v);
  }

  for (const CElementInList* e : scrap.texts->Slots()) {
    const auto* text = dynamic_cast<const CLetter*>(e);
    if (!text || Attached(*text)) continue;
    auto* copy = static_cast<CLetter*>(text->Clone());
    copy->SetMark(0);
    copy->AddToList(doc.textFields);
    doc.AddDirtyText(copy);
    if (record) command->Append(std::make_unique<CUndoAddText>(&doc, copy, copy->GetListIndex()));
  }
  // Nets are marked for rebuilding even when the scrap turned out to be empty.
  doc.m_bWiresDirty = 1;
  doc.m_bNetsChanged = 1;
}

}  // namespace skemora
