/*
 * Builds, copies, empties and destroys a part, and answers questions about its behaviour by
 * delegating to it. The part owns its two pin lists, part pins and text fields outright, while
 * behaviours and the package are counted references that are released. A copy runs Reset and then
 * CopyFrom; AssignFrom instead overwrites a living part and leaves its document, label and package
 * links alone. Both go through ReplaceTextFields, ReplacePinsFrom and AdoptBehavior, and pin lists
 * are swapped in SetPinLists, which also points the pins back at their part.
 */
#include "skemora/CPart.h"

#include <exception>

#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CPart, "CElementInList")

CPart::CPart() {
  // Reset releases whatever the pointer members hold, so they must already be null when it runs on
  // a part under construction.
  CPart::Reset();
  bodyBox = CRect{};
  outline = CRect{};
  mark_ = 0;
}

CPart::CPart(CCktDoc* doc) : CPart() {
  m_UseLibrarySubcircuit = 0;
  m_section = 0;
  m_partsPerPkg = 0;
  m_slot = 1;
  SetDocument(doc);
}

CPart::CPart(const CPart& other) : CElementInList(other) {
  CPart::Reset();
  CopyFrom(other);
}

CPart::~CPart() {
  try {
    // The label is not deleted here, so its pointer back to this part has to be cleared.
    if (m_label) m_label->powerPart = nullptr;
    m_label = nullptr;
    m_pinRecords.DeleteAll();
    m_partPins.DeleteAll();
    m_symbolname.clear();
    if (m_package) m_package->Release();
    m_package = nullptr;
    if (m_behavior) {
      // Another holder may keep the behaviour alive after the Release, so it must first drop its
      // pointer to the part that is going away.
      m_behavior->AttachToPart(nullptr);
      m_behavior->Release();
      m_behavior = nullptr;
    }
    if (m_altBehavior) {
      m_altBehavior->AttachToPart(nullptr);
      m_altBehavior->Release();
      m_altBehavior = nullptr;
    }
    // m_preservedHeld says whether this part holds a counted reference; without it the pointer is
    // merely dropped.
    if (m_preservedHeld && m_preservedBehavior) m_preservedBehavior->Release();
    m_preservedBehavior = nullptr;
    m_preservedHeld = false;
    SetPinLists(nullptr, nullptr);
    if (m_textFields) m_textFields->ReleaseAndDelete();
    m_textFields = nullptr;
    // The part's reference on its instance goes with it.
    if (auto* instance = dynamic_cast<CPartPackage*>(m_partPackage)) {
      // The instance must forget the part before the Release, which may be the last one and end
      // the instance.
      instance->ForgetPart(*this);
      m_partPackage = nullptr;
      instance->Release();
    }
    m_partPackage = nullptr;
  } catch (const std::exception&) {
    // The members and the base are destroyed whatever failed above.
  }
}

CElementInList* CPart::Clone() const { return new CPart(*this); }

void CPart::SetDocument(CCktDoc* doc) {
  CElementInList::SetDocument(doc);
  if (m_behavior) m_behavior->SetDocument(doc);
}

// Serves new parts as well as parts in use: whatever is held is detached and released, and the
// part ends with empty pin lists and an empty text field array rather than null ones.
void CPart::Reset() {
  m_scale = 1.0;
  m_label = nullptr;
  m_isDevice = 1;
  m_partPackage = nullptr;
  m_show[kShowPinNames] = 0;
  m_show[kShowPadNames] = 0;
  m_symbolOpenForEdit = 0;
  mark_ = 0;
  refName_.clear();
  SetPinLists(new CIntPins, new CExtPins);
  m_orientation = m_rotation = m_flipx = m_flipy = 0;
  position = CPoint{0, 0};
  m_template = nullptr;
  // A reset part holds no behaviour; one it held is let go rather than leaked.
  SetBehavior(nullptr);
  if (m_altBehavior) {
    m_altBehavior->AttachToPart(nullptr);
    m_altBehavior->Release();
  }
  m_altBehavior = nullptr;
  if (m_textFields) m_textFields->ReleaseAndDelete();
  m_textFields = new CMyObArray;
  if (m_package) m_package->Release();
  m_package = nullptr;
  m_section = 0;
  m_eagleLibrary.clear();
  m_power = m_previousPower = kNoPowerValue;
  // The maximum starts below the minimum, which marks a range that has taken in no value yet.
  m_powerMax = -DBL_MAX;
  m_powerMin = DBL_MAX;
  for (int i = 0; i < kDisplayChoiceCount; ++i) m_show[i] = m_given[i] = 0;
}

// Only for a part without lists: the pointers are overwritten and nothing is deleted, unlike in
// SetPinLists.
void CPart::NewPinLists() {
  intPins_ = new CIntPins;
  extPins_ = new CExtPins;
}

// Takes ownership of both lists and deletes the ones they replace. Passing a list the part already
// holds keeps it, so one list can be replaced alone. Null is accepted and leaves the part without
// that list.
void CPart::SetPinLists(CIntPins* intPins, CExtPins* extPins) {
  // External pins go first: they release their vertices, which may still name internal pins.
  CExtPins* oldExt = extPins_;
  CIntPins* oldInt = intPins_;
  // The new lists are in place before the old ones are deleted, so code reached from the pins'
  // destructors does not find a dying list through the part.
  extPins_ = extPins;
  intPins_ = intPins;
  if (oldExt != extPins) delete oldExt;
  if (oldInt != intPins) delete oldInt;
  for (int i = 0; extPins && i < 2; ++i)
    for (CElementInList* element : extPins->List(i).Slots())
      if (element) static_cast<CExtPin*>(element)->SetPart(this);
  for (int i = 0; intPins && i < 2; ++i)
    for (CElementInList* element : intPins->List(i).Slots())
      if (element) static_cast<CIntPin*>(element)->SetPart(this);
}

// Unlike Reset, this leaves the pin lists and text fields null, so code that runs afterwards has
// to test them. The alternative behaviour and the package stay.
void CPart::ClearContents() {
  m_symbolname.clear();
  if (m_behavior) {
    m_behavior->AttachToPart(nullptr);
    m_behavior->Release();
    m_behavior = nullptr;
  }
  SetPinLists(nullptr, nullptr);
  if (m_textFields) m_textFields->ReleaseAndDelete();
  m_textFields = nullptr;
  m_partPins.DeleteAll();
}

void CPart::SetBehavior(CBehavior* behavior) {
  // Setting the same behaviour again must do nothing: the Release below could drop its last
  // reference before the Retain.
  if (behavior == m_behavior) return;
  if (m_behavior) {
    m_behavior->AttachToPart(nullptr);
    m_behavior->Release();
  }
  m_behavior = behavior;
  if (behavior) {
    // The part takes a reference of its own; the caller keeps the one it had.
    behavior->Retain();
    behavior->AttachToPart(this);
    behavior->SetDocument(document_);
  }
}

// The result carries one reference that belongs to the caller, so it is stored straight into the
// member; passing it through SetBehavior would count it twice. A shared behaviour is not attached
// to this part and still points at whichever part it was attached to, while a clone is attached
// here and gets this part's document.
CBehavior* CPart::AdoptBehavior(CBehavior* other, bool share) {
  if (!other) return nullptr;
  if (share) {
    other->Retain();
    return other;
  }
  auto* clone = static_cast<CBehavior*>(other->Clone());
  clone->AttachToPart(this);
  clone->SetDocument(document_);
  clone->SetRefCount(1);
  return clone;
}

void CPart::ReplaceTextFields(const CPart& other) {
  if (m_textFields) m_textFields->ReleaseAndDelete();
  // A source without text fields still gives an empty array, so the member is not null afterwards.
  m_textFields = other.m_textFields ? other.m_textFields->Clone() : new CMyObArray;
}

void CPart::ReplacePinsFrom(const CPart& other) {
  SetPinLists(other.intPins_ ? other.intPins_->Clone() : new CIntPins,
              other.extPins_ ? other.extPins_->Clone() : new CExtPins);
  CopyPartPins(other.m_partPins);
  m_symbolname = other.m_symbolname;
  NameExtPinsFromSymbol();
}

// Pins are matched by position: external pin k of the first list takes the name of symbol pin k.
// Where the symbol cannot be loaded or has no pin at k, the cloned name stays.
void CPart::NameExtPinsFromSymbol() {
  CSymbol symbol;
  if (!LoadSymbol(symbol) || !extPins_) return;
  const auto& pins = extPins_->First();
  for (int k = 0; k < pins.GetSize(); ++k) {
    CExtPin* ext = pins.GetAt(k);
    const CPin* symbolPin = symbol.GetPin(k);
    if (!ext || !symbolPin) continue;
    ext->SetPinName(symbolPin->GetName());
    ext->SetPart(this);
  }
}

void CPart::CopyFrom(const CPart& other) {
  m_template = other.m_template;
  m_view = other.m_view;
  // The label belongs to the source part, whose destructor clears the label's link, so the copy
  // starts without one.
  m_label = nullptr;
  m_power = other.m_power;
  m_powerLevel = other.m_powerLevel;
  m_powerColour = other.m_powerColour;
  m_powerMax = other.m_powerMax;
  m_powerMin = other.m_powerMin;
  m_isDevice = other.m_isDevice;
  m_show[kShowPinNames] = other.m_show[kShowPinNames];
  m_show[kShowPadNames] = other.m_show[kShowPadNames];
  m_sectionLetter = other.m_sectionLetter;
  m_UseLibrarySubcircuit = other.m_UseLibrarySubcircuit;
  m_libraryPartName = other.m_libraryPartName;
  m_libraryName = other.m_libraryName;
  m_parttitle = other.m_parttitle;
  m_devtitle = other.m_devtitle;
  m_eagleTitle = other.m_eagleTitle;
  m_eagleLibrary = other.m_eagleLibrary;
  m_eaglePackage = other.m_eaglePackage;
  refName_ = other.refName_;
  m_refroot = other.m_refroot;
  // The copy belongs to the current document, not the source's. This must come before the
  // behaviours are adopted, since AdoptBehavior hands document_ to each clone.
  document_ = Context().currentDocument;
  m_deviceType = other.m_deviceType;
  position = other.position;
  bodyBox = other.bodyBox;
  outline = other.outline;
  m_orientation = other.m_orientation;
  m_flipx = other.m_flipx;
  m_flipy = other.m_flipy;
  m_rotation = other.m_rotation;
  m_partsPerPkg = other.m_partsPerPkg;
  m_packagename = other.m_packagename;
  m_slot = other.m_slot;
  secondGroupOffset = other.secondGroupOffset;
  ReplaceTextFields(other);
  ReplacePinsFrom(other);
  if (m_behavior) {
    m_behavior->AttachToPart(nullptr);
    m_behavior->Release();
  }
  // A behaviour of a shared kind is held in common by both parts; any other kind is cloned, so
  // that edits to one part's model do not reach the other.
  m_behavior = other.m_behavior ? AdoptBehavior(other.m_behavior, other.m_behavior->IsSharedKind())
                                : nullptr;
  if (m_altBehavior) {
    m_altBehavior->AttachToPart(nullptr);
    m_altBehavior->Release();
  }
  m_altBehavior = other.m_altBehavior
                      ? AdoptBehavior(other.m_altBehavior, other.m_altBehavior->IsSharedKind())
                      : nullptr;
  m_description = other.m_description;
  m_category = other.m_category;
  m_manufacturer = other.m_manufacturer;
  m_categoryID = other.m_categoryID;
  m_manufacturerID = other.m_manufacturerID;
  m_symbolOpenForEdit = other.m_symbolOpenForEdit;
  m_partID = other.m_partID;
  m_modelname = other.m_modelname;
  m_section = other.m_section;
  m_partPackage = nullptr;
  if (m_package) m_package->Release();
  m_package = nullptr;
  mark_ = 0;
  // Of the given flags only the one for the reference name is taken over; in a part fresh from
  // Reset the others stay 0.
  m_given[kShowRefname] = other.m_given[kShowRefname];
}

// Takes over the definition of another part in place. The power values, label, document, package,
// package instance and alternative behaviour remain this part's own.
void CPart::AssignFrom(const CPart& other) {
  position = other.position;
  bodyBox = other.bodyBox;
  outline = other.outline;
  m_orientation = other.m_orientation;
  m_flipx = other.m_flipx;
  m_flipy = other.m_flipy;
  m_rotation = other.m_rotation;
  m_isDevice = other.m_isDevice;
  m_sectionLetter = other.m_sectionLetter;
  m_UseLibrarySubcircuit = other.m_UseLibrarySubcircuit;
  m_libraryPartName = other.m_libraryPartName;
  m_libraryName = other.m_libraryName;
  m_parttitle = other.m_parttitle;
  m_devtitle = other.m_devtitle;
  m_eagleTitle = other.m_eagleTitle;
  m_eagleLibrary = other.m_eagleLibrary;
  m_eaglePackage = other.m_eaglePackage;
  refName_ = other.refName_;
  m_refroot = other.m_refroot;
  m_deviceType = other.m_deviceType;
  m_partsPerPkg = other.m_partsPerPkg;
  m_packagename = other.m_packagename;
  m_slot = other.m_slot;
  m_description = other.m_description;
  m_category = other.m_category;
  m_manufacturer = other.m_manufacturer;
  m_categoryID = other.m_categoryID;
  m_manufacturerID = other.m_manufacturerID;
  m_partID = other.m_partID;
  m_modelname = other.m_modelname;
  m_section = other.m_section;
  ReplaceTextFields(other);
  ReplacePinsFrom(other);
  // When both parts already hold the same behaviour, its references and attachment stay as they
  // are.
  if (other.m_behavior != m_behavior) {
    CBehavior* old = m_behavior;
    m_behavior = nullptr;
    if (other.m_behavior) {
      // Sharing is decided here by the model class, not by IsSharedKind as in CopyFrom: macro
      // models and parameter subcircuits are shared, all others cloned.
      const int kind = other.m_behavior->modelClass;
      m_behavior = AdoptBehavior(other.m_behavior,
                                 kind == kBehaviorMacroModel || kind == kBehaviorParamSubckt);
    }
    // The old behaviour is let go only after the new one has been taken.
    if (old) {
      old->AttachToPart(nullptr);
      old->Release();
    }
  }
}

bool CPart::IsInactiveInMode() const {
  const CCktDoc* doc = document_;
  if (!doc) return false;
  // In mode 1 a digital behaviour is inactive unless it is a port model; in mode 0 an analog one
  // is. A part without a behaviour is inactive in both, and in any other mode, or without a
  // document, no part is.
  switch (doc->m_nCircuitMode) {
    case 1:
      return !m_behavior || (m_behavior->IsDigital() && !m_behavior->IsPortModel());
    case 0:
      return !m_behavior || m_behavior->IsAnalog();
    default:
      return false;
  }
}

bool CPart::IsDigital() const { return m_behavior && m_behavior->IsDigital(); }
bool CPart::IsDigitalInterface() const { return m_behavior && m_behavior->IsDigitalInterface(); }
bool CPart::IsAnalog() const { return m_behavior && m_behavior->IsAnalog(); }

// The value -1 stands for a part without a behaviour; SetDeviceType does nothing on such a part,
// so it still reads -1 afterwards.
int CPart::GetDeviceType() const { return m_behavior ? m_behavior->deviceType : -1; }

void CPart::SetDeviceType(int type) {
  if (m_behavior) m_behavior->deviceType = type;
}

bool CPart::ModelsIntPin(const CIntPin&) const { return true; }

// The model pin at the place of the internal pin among the first list's pins that stand for an
// external pin: the behaviour models those in order.
CBehPin* CPart::GetModelPinFor(const CIntPin& pin) const {
  if (!m_behavior || !intPins_) return nullptr;
  int position = 0;
  for (CElementInList* e : intPins_->First().Slots()) {
    const auto* p = static_cast<const CIntPin*>(e);
    if (p == &pin)
      return position < m_behavior->pins.GetSize() ? m_behavior->GetModelPin(position) : nullptr;
    // Pins without an external pin take no place in the count. With external indexes 0, -1 and 1,
    // the third internal pin is at position 1 and gets model pin 1.
    if (p && p->extPinIndex >= 0) ++position;
  }
  return nullptr;
}

}  // namespace skemora
