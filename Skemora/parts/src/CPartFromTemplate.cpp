// The two constructions of a placed part from what the parts database describes: from a part
// template, and from a symbol with a behaviour.
#include <memory>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsContext.h"

namespace skemora {

namespace {

// A name of 16 characters is cut to 13 plus an underscore, 14 in all; one of 15 stays whole.
constexpr std::size_t kLongestRefName = 15;
constexpr std::size_t kCutRefName = 13;

}  // namespace

// Builds a part that owns its data: behaviours are cloned and pin records copied, so later edits
// to the part do not reach the template.
CPart::CPart(const CPartTemplate& source, CCktDoc* doc) : CPart() {
  m_isDevice = source.isDevice;
  m_view = nullptr;
  m_modified = 0;
  m_libraryPartName.clear();
  // The template is borrowed for the length of the construction and the pointer is cleared near
  // the end, so the part cannot point at a template that has since gone.
  m_template = const_cast<CPartTemplate*>(&source);
  SetDocument(doc);

  if (const CSymbolTemplate* symbolTemplate = source.GetSymbol()) {
    CSymbol symbol(*symbolTemplate);
    std::string entered = symbol.GetTitle();
    if (doc)
      doc->AddSymbol(symbol, entered);
    else
      AddGlobalSymbol(symbol);
    m_symbolname = entered;
  }
  m_UseLibrarySubcircuit = 0;
  m_section = 0;
  m_slot = 0;
  m_eagleCat = source.eagleCategory;
  if (source.GetPackage()) m_packagename = source.packageName;
  m_partsPerPkg = source.partsPerPackage;

  if (const CBehavior* behavior = source.GetBehavior())
    SetBehavior(static_cast<CBehavior*>(behavior->Clone()));
  // The field is assigned directly, not through SetBehavior, so the reference, the document and
  // the link to the part are all set by hand here.
  if (const CBehavior* alternate = source.GetAltBehavior()) {
    m_altBehavior = static_cast<CBehavior*>(alternate->Clone());
    m_altBehavior->Retain();
    m_altBehavior->SetDocument(doc);
    m_altBehavior->AttachToPart(this);
    m_altPinNames = source.analogToDigital;
    m_altPinNamesBack = source.digitalToAnalog;
  }
  m_refroot = source.refRoot;

  // The records are copied so the template's own stay as they are.
  CTypedElementList<CPartPin> records;
  for (CElementInList* e : source.partPins.Slots()) {
    if (!e) continue;
    // Each copy holds one reference for the temporary list, given back by DeleteAll once the part
    // pins have been made.
    auto* copy = new CPartPin(*static_cast<CPartPin*>(e));
    copy->Retain();
    records.Add(copy);
  }
  MakePartPinsFromRecords(records);
  records.DeleteAll();

  m_parttitle = source.deviceName;
  CreatePins(1);
  bodyBox = outline = GetDrawBounds();
  if (m_refroot.empty()) SetDefaultRefRoot();
  refName_ = m_refroot;
  m_eagleTitle = source.eagleTitle;
  if (refName_.size() > kLongestRefName) refName_ = source.refRoot.substr(0, kCutRefName) + "_";
  // The behaviour gets the name after the cut, so it carries the same one as the part.
  if (m_behavior) m_behavior->SetRefName(refName_);

  m_parttitle = m_libraryPartName = m_devtitle = source.deviceName;
  m_category = source.category;
  m_categoryID = source.categoryID;
  m_description = source.description;
  m_manufacturer = source.manufacturer;
  m_manufacturerID = source.manufacturerID;
  m_familyname = source.familyName;
  m_libraryName = source.libraryName;
  m_partID = source.partID;
  m_template = nullptr;
  AssignDefaultPinTypes();
  FillEmptyPinNames();
}

// Unlike the template form, this takes the given behaviour itself without cloning it, and keeps
// just the symbol's title. The section count of 0 becomes 1 when RebuildPinRecords runs.
CPart::CPart(const CSymbol& symbol, CBehavior* behavior, CCktDoc* doc) : CPart() {
  m_symbolname = symbol.GetTitle();
  SetDocument(doc);
  m_UseLibrarySubcircuit = 0;
  SetBehavior(behavior);
  m_partsPerPkg = 0;
  m_packagename.clear();
  m_slot = -1;
  m_modified = 0;
  m_libraryPartName.clear();
  m_view = nullptr;
  CreatePins(1);
  bodyBox = outline = GetDrawBounds();
}

}  // namespace skemora
