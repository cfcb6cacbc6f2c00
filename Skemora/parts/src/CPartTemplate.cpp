// The part template: construction and copies, look-ups, the analog/digital model choice, the
// pin-name check, the sections' look-ups, the Eagle pin labels and the part it creates.
#include "skemora/CPartTemplate.h"

#include <cstdio>

#include "platform/Messages.h"
#include "platform/StringCopyWarnings.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ModelContext.h"
#include "skemora/PartClasses.h"
#include "skemora/PartPackageBase.h"
#include "skemora/PartsContext.h"
#include "skemora/TTextField.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CPartTemplate, "CElementInList")

namespace {

// "A" 0 ... "Z" 25, "AA" 26 ... "ZZ" 701, from the character codes as they stand; -1 for ""
// and for three or more characters.
int SectionIndexOf(const std::string& t) {
  if (t.empty() || t.size() > 2) return -1;
  // Case is not folded, and a character before 'A' gives a negative value: "1" is 49 - 65 = -16,
  // which FindSubPart treats as no section.
  if (t.size() == 1) return t[0] - 'A';
  // The 1 added to the first letter makes two-letter texts follow "Z": "AB" is 1 * 26 + 1 = 27.
  return (t[0] - 'A' + 1) * 26 + (t[1] - 'A');
}

// Pins of such a group are looked up on the template itself instead of in one of its sections.
bool IsCommonGroup(const std::string& group) {
  return platform::IEquals(group, "COM") || platform::IEquals(group, "COMMON");
}

// The clone comes back with one reference already taken for the caller, which ReleaseBehavior
// later gives up. Null stays null.
CBehavior* CloneBehavior(const CBehavior* behavior) {
  if (!behavior) return nullptr;
  auto* copy = static_cast<CBehavior*>(behavior->Clone());
  copy->Retain();
  return copy;
}

// Takes the pointer by reference and clears it, so a second call on the same member does nothing.
void ReleaseBehavior(CBehavior*& behavior) {
  if (behavior) behavior->Release();
  behavior = nullptr;
}

}  // namespace

CPartTemplate::CPartTemplate() = default;

CPartTemplate::CPartTemplate(CCktDoc* doc) { document_ = doc; }

// Ownership passes through SetSymbol, which takes the reference and makes this template the
// symbol's owner.
CPartTemplate::CPartTemplate(std::unique_ptr<CSymbolTemplate> symbol, CCktDoc* doc) {
  document_ = doc;
  SetSymbol(std::move(symbol));
}

// Plain values are copied in the list; symbol, models, package, sections and pins get copies of
// their own in the body. The document is shared. A new member must be added here by hand, or
// copies will lack it.
CPartTemplate::CPartTemplate(const CPartTemplate& other)
    : CElementInList(other),
      isDevice(other.isDevice),
      eagleCategory(other.eagleCategory),
      firstSection(other.firstSection),
      familyName(other.familyName),
      partsPerPackage(other.partsPerPackage),
      packageName(other.packageName),
      value(other.value),
      spareText(other.spareText),
      eagleTitle(other.eagleTitle),
      spareFlag(other.spareFlag),
      categoryID(other.categoryID),
      manufacturerID(other.manufacturerID),
      category(other.category),
      spareText2(other.spareText2),
      manufacturer(other.manufacturer),
      description(other.description),
      deviceName(other.deviceName),
      refRoot(other.refRoot),
      partID(other.partID),
      keywords(other.keywords),
      modelID(other.modelID),
      binaryText1(other.binaryText1),
      modelName(other.modelName),
      analogToDigital(other.analogToDigital),
      digitalToAnalog(other.digitalToAnalog),
      symbolID(other.symbolID),
      symbolName(other.symbolName),
      binaryText2(other.binaryText2),
      spareTexts{other.spareTexts[0], other.spareTexts[1]},
      nameIndex(other.nameIndex),
      libraryName(other.libraryName),
      cadPartName(other.cadPartName),
      portCode(other.portCode),
      status(other.status),
      altModelName(other.altModelName),
      partFilePath(other.partFilePath) {
  document_ = other.document_;
  // Goes through SetSymbol so that the copied symbol names the new template as its owner, not the
  // source.
  if (other.symbol_) SetSymbol(std::make_unique<CSymbolTemplate>(*other.symbol_));
  behavior_ = CloneBehavior(other.behavior_);
  altBehavior_ = CloneBehavior(other.altBehavior_);
  if (other.package_) {
    package_ = other.package_->Clone();
    package_->Retain();
  }
  // Copies sections by this same constructor, and keeps empty entries so that positions in the
  // list stay the same.
  for (const auto& sub : other.subParts)
    subParts.push_back(sub ? std::make_unique<CPartTemplate>(*sub) : nullptr);
  // Sized beforehand so that each pin lands in its old slot; a slot that is empty in the source
  // stays empty.
  partPins.SetSize(other.partPins.GetSize());
  for (int i = 0; i < other.partPins.GetSize(); ++i) {
    const CPartPin* pin = other.partPins.GetAt(i);
    if (!pin) continue;
    auto* copy = new CPartPin(*pin);
    copy->Retain();
    copy->SetListIndex(i);
    // A pin that pointed back to the source now points to the copy. One that referred to some
    // other template, or to none, keeps that.
    if (copy->m_template == &other) copy->m_template = this;
    partPins.SetAt(i, copy);
  }
  templatePins.SetSize(other.templatePins.GetSize());
  for (int i = 0; i < other.templatePins.GetSize(); ++i) {
    const CMiniPartPin* pin = other.templatePins.GetAt(i);
    if (!pin) continue;
    auto* copy = new CMiniPartPin(*pin);
    copy->Retain();
    copy->SetListIndex(i);
    if (copy->m_template == &other) copy->m_template = this;
    templatePins.SetAt(i, copy);
  }
}

// Symbol, models and package are counted and may be held elsewhere, as after ShareSymbol, so this
// gives up its references rather than deleting them.
CPartTemplate::~CPartTemplate() {
  if (symbol_) symbol_->Release();
  symbol_ = nullptr;
  ReleaseBehavior(behavior_);
  ReleaseBehavior(altBehavior_);
  if (package_) package_->Release();
  package_ = nullptr;
  partPins.DeleteAll();
  templatePins.DeleteAll();
  subParts.clear();
}

CRect CPartTemplate::GetSymbolRect() const { return symbol_ ? symbol_->GetBounds() : CRect{}; }

void CPartTemplate::Reset() {
  package_ = nullptr;
  partsPerPackage = 0;
  spareText.clear();
  behavior_ = nullptr;
  altBehavior_ = nullptr;
  isDevice = 1;
}

// The smart pointer lets go and the reference count takes over. The old symbol is released last,
// once the new one is in place; passing null just removes it.
void CPartTemplate::SetSymbol(std::unique_ptr<CSymbolTemplate> symbol) {
  CSymbolTemplate* old = symbol_;
  symbol_ = symbol.release();
  if (symbol_) {
    symbol_->Retain();
    symbol_->owner = this;
  }
  if (old) old->Release();
}

// Unlike SetSymbol, this leaves the symbol's owner as it is: the template becomes a further holder
// of a symbol that still belongs to another.
void CPartTemplate::ShareSymbol(CSymbolTemplate* symbol) {
  if (symbol == symbol_) return;
  if (symbol) symbol->Retain();
  if (symbol_) symbol_->Release();
  symbol_ = symbol;
}

// The new model is retained before the old one is released, so that releasing the old cannot take
// the new one with it. Setting the same model again changes no count.
void CPartTemplate::SetBehavior(CBehavior* behavior) {
  if (behavior == behavior_) return;
  if (behavior) behavior->Retain();
  ReleaseBehavior(behavior_);
  behavior_ = behavior;
}

void CPartTemplate::SetAltBehavior(CBehavior* behavior) {
  if (behavior == altBehavior_) return;
  if (behavior) behavior->Retain();
  ReleaseBehavior(altBehavior_);
  altBehavior_ = behavior;
}

// Has no test for the same package and needs none: retaining first takes the count from 1 to 2 and
// back to 1, where releasing first could destroy the object.
void CPartTemplate::SetPackage(CElementInList* package) {
  if (package) package->Retain();
  if (package_) package_->Release();
  package_ = package;
}

// Gives the first pin with that name, case ignored, or null. The symbol still owns it, so it must
// not outlive the symbol or be deleted.
TGraphicObject* CPartTemplate::FindSymbolPin(const std::string& pinName) const {
  if (!symbol_) return nullptr;
  for (const auto& g : symbol_->Objects())
    if (g && g->IsPin() && platform::IEquals(static_cast<const CPin&>(*g).GetName(), pinName))
      return g.get();
  return nullptr;
}

// Needs both a package on the template and a maker registered in the parts context; if either is
// absent the result is null.
CPartPackageBase* CPartTemplate::CreatePartPackage(CCktDoc* doc) const {
  const PartPackageMaker& make = Parts().partPackageMaker;
  if (!package_ || !make) return nullptr;
  return make(*this, doc);
}

// --- Part creation ---------------------------------------------------------------------------

std::unique_ptr<CPart> CPartTemplate::CreatePart(CCktDoc* doc) {
  constexpr int kDigitalMode = 0;
  constexpr int kAnalogMode = 1;
  // The circuit mode matters when there are both a model and a document. Otherwise the part is
  // made at once with whatever model is set, even none.
  if (behavior_ && doc) {
    // A model that is both analog and digital suits either mode and is kept. The swap is for one
    // that is purely of the other kind.
    if (doc->m_nCircuitMode == kDigitalMode && behavior_->IsAnalog() && !behavior_->IsDigital()) {
      // Refusal comes before the swap, so the template is unchanged when null is returned.
      if (!altBehavior_ || !altBehavior_->IsDigital()) {
        platform::Alert(kNoDigitalModel);
        return nullptr;
      }
      // This alters the template, not just the new part: a later part from it starts with the
      // swapped model and the renamed pins.
      SwapAnalogDigital();
    } else if (doc->m_nCircuitMode == kAnalogMode && behavior_->IsDigital() &&
               !behavior_->IsAnalog()) {
      if (!altBehavior_ || !altBehavior_->IsAnalog()) {
        platform::Alert(kNoAnalogModel);
        return nullptr;
      }
      SwapAnalogDigital();
    }
  }
  // Reads behavior_ after the possible swap, so the class is picked by the model that now fits the
  // circuit.
  return NewPartOfClass(behavior_, this, doc);
}

// Exchanges the models, then renames the part pins for the one now active. Analog is asked first,
// so a model of both kinds uses digitalToAnalog. With no model, or one of neither kind, the
// exchange stands and the pin names stay.
void CPartTemplate::SwapAnalogDigital() {
  std::swap(behavior_, altBehavior_);
  const std::map<std::string, std::string>* names = nullptr;
  if (behavior_ && behavior_->IsAnalog())
    names = &digitalToAnalog;
  else if (behavior_ && behavior_->IsDigital())
    names = &analogToDigital;
  if (!names) return;
  for (CElementInList* e : partPins.Slots()) {
    auto* pin = static_cast<CPartPin*>(e);
    if (!pin) continue;
    // A name without an entry stays. With "1" mapped to "IN", a pin "1" becomes "IN" and a pin "2"
    // remains "2".
    auto it = names->find(pin->m_modelPinName);
    if (it != names->end()) pin->m_modelPinName = it->second;
  }
}

// Returns 1 when the names agree and 0 after an alert. The first pin without a partner ends the
// check, so one call reports one pin at most.
int CPartTemplate::CheckPinNames() {
  if (!symbol_) {
    platform::Alert(kSymbolModelMismatch);
    return 0;
  }
  // With no model, or with device type 1, there is nothing to compare and the template passes.
  if (!behavior_ || behavior_->GetDeviceType() == 1) return 1;
  for (CElementInList* e : partPins.Slots()) {
    const auto* pin = static_cast<CPartPin*>(e);
    if (!pin || (pin->m_modelPinName.empty() && pin->m_symbolPinName.empty())) continue;
    // A common pin is checked against section A, which FindSubPart resolves to this template
    // because its range starts at index 0.
    const std::string group = pin->m_group == "COM" ? std::string("A") : pin->m_group;
    CPartTemplate* section = FindSubPart(group);
    // A pin whose group has no section, and an inactive pin, are passed over without a complaint.
    if (!section || !pin->m_active) continue;
    bool matched = false;
    if (section->symbol_) {
      std::vector<TGraphicObject*> pins;
      section->symbol_->CollectPins(pins);
      for (const TGraphicObject* g : pins)
        if (platform::IEquals(static_cast<const CPin*>(g)->GetName(), pin->m_symbolPinName)) {
          matched = true;
          break;
        }
    }
    if (!matched) {
      std::string text = kPinNameMismatchFormat;
      // GCC 12 false positive: the constant format always holds its "%s".
      ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
      text.replace(text.find("%s"), 2, pin->m_symbolPinName);
      ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
      platform::Alert(text);
      return 0;
    }
  }
  return 1;
}

// Deals out the section indices in order, this template first and then its sub-parts. With counts
// 2 and 3, this one holds 0 to 1 and the sub-part 2 to 4, so "C", index 2, finds the sub-part.
// Null means that no part holds the letter.
CPartTemplate* CPartTemplate::FindSubPart(const std::string& section) {
  const int index = SectionIndexOf(section);
  if (index < 0) return nullptr;
  int first = 0;
  auto covers = [&](CPartTemplate& t) {
    // A count of zero is raised to 1 in the template itself, so the change outlasts this look-up.
    if (t.partsPerPackage == 0) t.partsPerPackage = 1;
    const bool holds = index >= first && index < first + t.partsPerPackage;
    // Must advance after a miss as well, since the next part's range starts where this one ends.
    first += t.partsPerPackage;
    return holds;
  };
  if (covers(*this)) return this;
  for (const auto& sub : subParts)
    if (sub && covers(*sub)) return sub.get();
  return nullptr;
}

CBehPin* CPartTemplate::FindModelPinInSubPart(int modelPinID, const std::string& group) {
  if (modelPinID < 0) return nullptr;
  CPartTemplate* section = this;
  // A common group, and one that no section holds, both use this template's own model.
  if (!IsCommonGroup(group))
    if (CPartTemplate* found = FindSubPart(group)) section = found;
  if (!section->behavior_) return nullptr;
  for (CElementInList* e : section->behavior_->pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && pin->id == modelPinID) return pin;
  }
  return nullptr;
}

// Stricter than the model look-up above: a group that no section holds gives null instead of
// falling back to this template. Of the negative IDs, just -1 is turned away at once.
TGraphicObject* CPartTemplate::FindSymbolPinInSubPart(int symbolPinID, const std::string& group) {
  if (symbolPinID == -1) return nullptr;
  CPartTemplate* section = IsCommonGroup(group) ? this : FindSubPart(group);
  if (!section || !section->symbol_) return nullptr;
  std::vector<TGraphicObject*> pins;
  section->symbol_->CollectPins(pins);
  for (TGraphicObject* g : pins)
    if (static_cast<CPin*>(g)->GetDatabaseID() == symbolPinID) return g;
  return nullptr;
}

void CPartTemplate::AdjustEaglePinLabels() {
  // Applies to a template with a package name, a symbol and "Eagle" in its description, in exactly
  // that case; others are left alone.
  if (packageName.empty() || description.find("Eagle") == std::string::npos || !symbol_) return;
  const auto& objects = symbol_->Objects();
  // The smaller of the list's length and the graphic count bounds the loop, so the index stays
  // within the list.
  const std::size_t n =
      std::min<std::size_t>(objects.size(), static_cast<std::size_t>(symbol_->GetGraphicCount()));
  for (CElementInList* e : partPins.Slots()) {
    const auto* partPin = static_cast<CPartPin*>(e);
    if (!partPin) continue;
    const auto* pin = static_cast<const CPin*>(FindSymbolPin(partPin->m_symbolPinName));
    if (!pin) continue;
    for (std::size_t i = 0; i < n; ++i) {
      auto* text = dynamic_cast<TTextField*>(objects[i].get());
      if (!text || !platform::IEquals(text->GetText(), pin->GetName())) continue;
      const CRect box = text->GetBox();
      // A label that starts left of its pin moves left by half its width and along y by half its
      // height: a box from 10 to 30, 8 high, shifts by (-10, 4). One starting at the pin or to its
      // right stays.
      if (box.left < pin->GetLocation().x)
        text->Offset(-(box.right - box.left) / 2, (box.bottom - box.top) / 2);
      // Stops at the first text bearing the pin's name, moved or not, so further texts with that
      // name keep their place.
      break;
    }
  }
}

// --- Look-ups --------------------------------------------------------------------------------

bool FindPartTemplate(const std::string& deviceName, const std::vector<CPartTemplate*>* list,
                      CPartTemplate*& found) {
  // Cleared at the start so that every false return leaves null behind, not the caller's old
  // pointer. Names are compared without case and the first match wins.
  found = nullptr;
  if (!list) return false;
  for (CPartTemplate* t : *list)
    if (t && platform::IEquals(t->deviceName, deviceName)) {
      found = t;
      return true;
    }
  return false;
}

bool FindPartTemplateByID(const std::vector<CPartTemplate*>* list, int id, CPartTemplate*& found) {
  // Same contract as the look-up by name, and empty entries in the list are skipped.
  found = nullptr;
  if (!list) return false;
  for (CPartTemplate* t : *list)
    if (t && t->GetID() == id) {
      found = t;
      return true;
    }
  return false;
}

// --- Legacy binary form ----------------------------------------------------------------------

void CPartTemplate::Serialize(platform::Archive& ar) {
  // Each constant is the first version to carry its fields. Version 6 has the names and the pins
  // but no value. Writing and reading must test the same limits in the same order, or everything
  // behind a mismatch is read from the wrong place.
  constexpr int kNamesFrom = 5;
  constexpr int kPinsFrom = 6;
  constexpr int kValueFrom = 120;
  if (ar.IsStoring()) {
    // The version to write comes from the context, so saving in an older form leaves the newer
    // fields out.
    const int version = Context().fileVersionWritten;
    ar.WriteShort(static_cast<std::int16_t>(version));
    CElementInList::Serialize(ar);
    for (const std::string* text : {&deviceName, &category, &description, &manufacturer, &keywords,
                                    &binaryText1, &binaryText2})
      ar.WriteString(*text);
    if (version >= kNamesFrom) {
      ar.WriteString(symbolName);
      ar.WriteString(modelName);
    }
    if (version >= kPinsFrom) {
      // Empty slots go in as null entries, so that the pins keep their positions when read back.
      std::vector<const platform::ArchiveObject*> pins;
      for (CElementInList* e : partPins.Slots()) pins.push_back(e);
      ar.WriteObjectArray(pins);
    }
    if (version >= kValueFrom) ar.WriteString(value);
    return;
  }
  const int version = ar.ReadShort();
  CElementInList::Serialize(ar);
  for (std::string* text :
       {&deviceName, &category, &description, &manufacturer, &keywords, &binaryText1, &binaryText2})
    *text = ar.ReadString();
  if (version >= kNamesFrom) {
    symbolName = ar.ReadString();
    modelName = ar.ReadString();
  }
  if (version >= kPinsFrom) {
    // The callback below appends, so pins already present have to go first. Before version 6 this
    // step is skipped and they stay.
    partPins.DeleteAll();
    ar.ReadObjectArray(&CPartPin::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
      if (object && !isNew) {
        // A pin listed twice would be owned twice: the slot stays empty.
        ar.ReturnReference(object);
        object = nullptr;
      }
      auto* pin = dynamic_cast<CPartPin*>(object);
      // An object of another class is disposed of before the throw, because no slot has taken it
      // over yet.
      if (object && !pin) {
        object->DiscardAfterFailedRead();
        throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                     "part pin of another class", ar.Position());
      }
      if (pin) {
        // The pin is claimed from the archive and retained before it enters the list, which from
        // then on holds it.
        ar.Claim(pin);
        pin->Retain();
      }
      // Null is added too, so later pins keep the slot numbers they had when written.
      const int at = partPins.Add(pin);
      if (pin) pin->SetListIndex(at);
    });
  }
  if (version >= kValueFrom) value = ar.ReadString();
}

}  // namespace skemora
