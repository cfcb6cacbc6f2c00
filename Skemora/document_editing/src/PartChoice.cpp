// Choosing a part: the part-definition cache, the browser filter, the two choosers and the part
// read from a part text, each ending with the part (or the group of a device's sections)
// following the mouse in the document's view.
#include "skemora/PartChoice.h"

#include <exception>
#include <memory>
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CMyObArray.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

bool DefinitionCacheOn() {
  const DocumentContext& c = DocContext();
  return c.partTemplateCache && c.useCache && c.useCache();
}

CPartTemplate* FindCachedDefinition(std::string_view name) {
  const CMyObArray* cache = DocContext().partTemplateCache;
  if (!cache || name.empty()) return nullptr;
  for (CElementInList* e : cache->Slots())
    if (auto* t = dynamic_cast<CPartTemplate*>(e); t && platform::IEquals(t->deviceName, name))
      return t;
  return nullptr;
}

void AddCachedDefinition(CPartTemplate* definition) {
  CMyObArray* cache = DocContext().partTemplateCache;
  if (!cache || !definition) return;
  cache->AddElement(definition);
  definition->Retain();
}

PartBrowserFilter GetBrowserFilter() {
  const DocumentContext& c = DocContext();
  return c.getBrowserFilter ? c.getBrowserFilter() : c.browserFilter;
}

void SetBrowserFilter(const PartBrowserFilter& filter) {
  DocumentContext& c = DocContext();
  if (c.setBrowserFilter)
    c.setBrowserFilter(filter);
  else
    c.browserFilter = filter;
}

namespace {

// The MOS bulk check of a new part on an "MOS nmos" symbol, unless the user declined it.
void CheckBulk(CPart& part) {
  if (part.WantsMosBulkCheck()) part.CheckMosBulk(false);
}

// The definition's part follows the mouse; without a part, the sections the creation put into
// the selection do. The caller keeps its reference on the definition.
CPart* PlaceDefinition(CCktDoc& doc, CPartTemplate& definition) {
  CCktView* view = doc.GetCktView();
  if (!view) return nullptr;
  CPart* part = view->CreatePartFromDefinition(&definition);
  if (!part) {
    view->PlaceSelectionGroup();
    return nullptr;
  }
  CheckBulk(*part);
  const bool attached = view->BeginPlacePart(part, false);
  part->Release();  // the creation's hold; the part list keeps its own
  return attached ? part : nullptr;
}

// A chosen definition joins the cache (when it is on and has none of that device name), has
// its pin names checked and is placed; the chooser's reference is released.
void PlaceChosen(CCktDoc& doc, CPartTemplate* chosen) {
  if (DefinitionCacheOn() && !FindCachedDefinition(chosen->deviceName)) AddCachedDefinition(chosen);
  if (chosen->CheckPinNames()) PlaceDefinition(doc, *chosen);
  chosen->Release();
}

}  // namespace

void CCktDoc::ChoosePart(const std::string& /*name*/) {
  if (!CPartsDatabase::Current().IsConnected()) {
    platform::Alert(kChooserDatabaseNotOpen);
    return;
  }
  const DocumentContext& c = DocContext();
  if (m_bBrowseDevices) {
    SelectDeviceRequest request;
    request.filter = GetBrowserFilter();
    request.nameGiven = !request.filter.title.empty();
    CPartTemplate* chosen = c.selectDevice ? c.selectDevice(*this, request) : nullptr;
    if (chosen) PlaceChosen(*this, chosen);
    return;
  }
  int showAll = m_nChooseShowAll;
  CPartTemplate* chosen = nullptr;
  if (!c.choosePart || !c.choosePart(*this, showAll, chosen)) {
    if (chosen) chosen->Release();
    return;
  }
  m_nChooseShowAll = showAll;
  if (chosen) PlaceChosen(*this, chosen);
}

void CCktDoc::OnChoosePart() {
  if (CCktView* view = GetCktView()) view->FinishEdit();
  if (isSubcircuit) {
    platform::Alert(kSubcircuitPartsRefused);
    return;
  }
  const int browse = m_bBrowseDevices;
  m_bBrowseDevices = 0;
  ChoosePart(std::string());
  m_bBrowseDevices = browse ? 1 : 0;
}

CPart* CCktDoc::NewPartFromText(const std::string& text, bool messages) {
  if (CCktView* view = GetCktView()) view->FinishEdit();
  CPartTemplate* definition = nullptr;
  try {
    CParseTree tree;
    tree.ReadText(text);
    std::unique_ptr<platform::ArchiveObject> built(tree.BuildPartTemplate(this));
    if ((definition = dynamic_cast<CPartTemplate*>(built.get()))) built.release();
  } catch (const std::exception&) {
    definition = nullptr;
  }
  if (!definition) {
    if (messages) platform::Alert(kPartNotRebuilt);
    return nullptr;
  }
  definition->Retain();
  CPart* part = PlaceDefinition(*this, *definition);
  definition->Release();
  return part;
}

void CCktDoc::BeginPlaceCommand() { OpenUndoCommand("Place"); }

}  // namespace skemora
