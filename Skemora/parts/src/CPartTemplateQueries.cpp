// The part template's sections, pin look-ups and counts as the library editor asks them, its
// kind queries, and its duplicate and library copy.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/SectionLetters.h"

namespace skemora {

namespace {

// Letter texts in the order their numbers run: a shorter text first, then by the characters.
int CompareSectionLetters(const std::string& a, const std::string& b) {
  // Length decides first because a plain comparison would put "AA" before "Z", although AA comes
  // after Z in the numbering.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

bool IsComOrCommon(const std::string& group) {
  return platform::IEquals(group, "Com") || platform::IEquals(group, "Common");
}

// Gives an empty list for a null symbol, which lets callers loop without a test. The pins still
// belong to the symbol.
std::vector<TGraphicObject*> SymbolPinsOf(const CSymbolTemplate* symbol) {
  std::vector<TGraphicObject*> pins;
  if (symbol) symbol->CollectPins(pins);
  return pins;
}

// The cast is unchecked, so the object must really be a pin. The name is returned by reference and
// lasts no longer than the pin.
const std::string& SymbolPinNameOf(const TGraphicObject* pin) {
  return static_cast<const CPin*>(pin)->GetName();
}

// Besides finding the first match, this writes the slot number into the pin, which callers can
// read from it afterwards. It stops at that match, so a test that counts its calls, as in
// FindNthPartPin, works.
template <class Pin, class Match>
Pin* FindIndexed(const CTypedElementList<Pin>& pins, Match match) {
  for (int i = 0; i < pins.GetSize(); ++i) {
    Pin* pin = pins.GetAt(i);
    if (pin && match(*pin)) {
      pin->SetListIndex(i);
      return pin;
    }
  }
  return nullptr;
}

// Replaces all that the target holds. Pins keep their slots, and empty slots stay empty.
template <class Pin>
void CopyPinSlots(const CTypedElementList<Pin>& from, CTypedElementList<Pin>& to,
                  CPartTemplate* owner) {
  to.DeleteAll();
  to.SetSize(from.GetSize());
  for (int i = 0; i < from.GetSize(); ++i) {
    const Pin* pin = from.GetAt(i);
    if (!pin) continue;
    auto* copy = new Pin(*pin);
    copy->Retain();
    copy->SetListIndex(i);
    // Any back pointer that is set is turned to the new owner, whichever template it named; the
    // copy constructor does so just for pins of its source. A null one stays null.
    if (copy->m_template) copy->m_template = owner;
    to.SetAt(i, copy);
  }
}

}  // namespace

// --- Sections ------------------------------------------------------------------------------

CPartTemplate* CPartTemplate::FindSection(const std::string& group) {
  // Unlike FindSubPart, this does not return null: a group outside all ranges ends at the last
  // part visited. With counts 2 and 3, index 1 gives this template, index 3 the sub-part, and
  // index 9 the sub-part as well.
  if (platform::IEquals(group, "COM")) return this;
  int first = 0;
  CPartTemplate* last = this;
  auto serves = [&](CPartTemplate& part) {
    last = &part;
    const int count = part.partsPerPackage;
    bool served = false;
    // A part with a count of zero serves no letter and takes up none, and its count is not raised
    // here.
    if (count > 0)
      served = CompareSectionLetters(group, SectionIndexToLetter(first)) >= 0 &&
               CompareSectionLetters(group, SectionIndexToLetter(first + count - 1)) <= 0;
    first += count;
    return served;
  };
  if (serves(*this)) return this;
  for (const auto& sub : subParts)
    if (sub && serves(*sub)) return sub.get();
  return last;
}

// Adds the counts as they stand, so a zero adds nothing. Sub-parts of sub-parts are not followed.
int CPartTemplate::CountSections() const {
  int total = partsPerPackage;
  for (const auto& sub : subParts)
    if (sub) total += sub->partsPerPackage;
  return total;
}

// A pin with an empty group belongs to section A. A "COM" pin answers for A too, if common is set,
// and for no other letter; asking section by section therefore counts it once.
bool CPartTemplate::ServesGroup(const std::string& g, const std::string& asked, bool common) {
  if (platform::IEquals(g, asked)) return true;
  const bool askedA = platform::IEquals(asked, "A");
  if (g.empty() && askedA) return true;
  return common && askedA && platform::IEquals(g, "COM");
}

// --- Model and symbol pins -------------------------------------------------------------------

CBehPin* CPartTemplate::FindModelPin(const std::string& name) const {
  // An empty name is refused early, because it would match the first pin that has no symbol pin
  // name.
  if (!behavior_ || name.empty()) return nullptr;
  // The symbol pin names of all pins are tried before any model name, so a later pin matching here
  // beats an earlier one matching below. Case matters in both passes.
  for (CElementInList* e : behavior_->pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && pin->symbolPin == name) return pin;
  }
  for (CElementInList* e : behavior_->pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && pin->name == name) return pin;
  }
  return nullptr;
}

CBehPin* CPartTemplate::FindModelPinForGroup(const std::string& name, const std::string& group) {
  // Needs no null test, as FindSection falls back to the last part.
  return FindSection(group)->FindModelPin(name);
}

// An unknown group is searched in the last part's model, where FindModelPinInSubPart would use
// this template's.
CBehPin* CPartTemplate::FindModelPinByID(int id, const std::string& group) {
  const CBehavior* behavior = FindSection(group)->behavior_;
  if (!behavior) return nullptr;
  for (CElementInList* e : behavior->pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && pin->id == id) return pin;
  }
  return nullptr;
}

// Searches this template's symbol alone and ignores case. It goes by CollectPins, whereas
// FindSymbolPin walks the symbol's objects itself.
TGraphicObject* CPartTemplate::FindSymbolPinInGroups(const std::string& name) const {
  for (TGraphicObject* pin : SymbolPinsOf(symbol_))
    if (platform::IEquals(SymbolPinNameOf(pin), name)) return pin;
  return nullptr;
}

// Since FindSection supplies a part for any group, null means that its symbol lacks the ID or that
// it has no symbol.
TGraphicObject* CPartTemplate::FindSymbolPinByID(int id, const std::string& group) {
  for (TGraphicObject* pin : SymbolPinsOf(FindSection(group)->symbol_))
    if (static_cast<const CPin*>(pin)->GetDatabaseID() == id) return pin;
  return nullptr;
}

// --- Template pins ---------------------------------------------------------------------------

CMiniPartPin* CPartTemplate::FindPartPin(const TGraphicObject& symbolPin) {
  const std::string& name = SymbolPinNameOf(&symbolPin);
  // Case counts here; FindTemplatePinBySymbolName makes the same search without it.
  return FindIndexed(templatePins, [&](const CMiniPartPin& p) { return p.m_symbolPinName == name; });
}

CMiniPartPin* CPartTemplate::FindTemplatePinBySymbolName(const std::string& name) {
  return FindIndexed(templatePins, [&](const CMiniPartPin& p) {
    return platform::IEquals(p.m_symbolPinName, name);
  });
}

// A pin linked by the model pin's name is preferred over the whole list. Its symbol pin name is
// tried only when that finds none.
CMiniPartPin* CPartTemplate::FindTemplatePinForModelPin(const CBehPin& modelPin) {
  if (CMiniPartPin* byName = FindIndexed(
          templatePins, [&](const CMiniPartPin& p) { return p.m_modelPinName == modelPin.name; }))
    return byName;
  return FindIndexed(templatePins,
                     [&](const CMiniPartPin& p) { return p.m_modelPinName == modelPin.symbolPin; });
}

// Empty slots and inactive pins are left out, so the result can be below the list's size.
int CPartTemplate::CountActiveTemplatePins() const {
  int count = 0;
  for (CElementInList* e : templatePins.Slots())
    if (e && static_cast<const CMiniPartPin*>(e)->m_active) ++count;
  return count;
}

// --- Part pins -------------------------------------------------------------------------------

CPartPin* CPartTemplate::FindPartPinByModelName(const std::string& name) {
  // An exact match on the stored model pin name settles it, even where the model uses the same
  // text as a symbol pin name.
  if (CPartPin* exact =
          FindIndexed(partPins, [&](const CPartPin& p) { return p.m_modelPinName == name; }))
    return exact;
  if (!behavior_) return nullptr;
  // Otherwise name is taken as a symbol pin name and translated through the model. With a model
  // pin "3" whose symbol pin is "OUT", asking for "OUT" returns the part pin linked to "3". A pin
  // found this way does not get its list index set.
  for (CElementInList* e : behavior_->pins.Slots()) {
    const auto* modelPin = static_cast<const CBehPin*>(e);
    if (!modelPin || !platform::IEquals(modelPin->symbolPin, name)) continue;
    for (CElementInList* p : partPins.Slots())
      if (p && platform::IEquals(static_cast<CPartPin*>(p)->m_modelPinName, modelPin->name))
        return static_cast<CPartPin*>(p);
    // The first model pin with that symbol pin name decides; later ones are not tried.
    return nullptr;
  }
  return nullptr;
}

// Tries the model pin name, then the part pin's own name, both exactly, and last a comparison
// without case if the model knows the name. Each try also needs the group to fit, and common pins
// do not answer for section A here.
CPartPin* CPartTemplate::FindPartPinForModelName(const std::string& name, const std::string& group) {
  if (CPartPin* byModel = FindIndexed(partPins, [&](const CPartPin& p) {
        return p.m_modelPinName == name && ServesGroup(p.m_group, group, false);
      }))
    return byModel;
  if (CPartPin* byName = FindIndexed(partPins, [&](const CPartPin& p) {
        return p.m_name == name && ServesGroup(p.m_group, group, false);
      }))
    return byName;
  if (!behavior_) return nullptr;
  for (int i = 0; i < behavior_->pins.GetSize(); ++i) {
    auto* modelPin = static_cast<CBehPin*>(behavior_->pins.GetAt(i));
    if (!modelPin || !platform::IEquals(modelPin->symbolPin, name)) continue;
    // The model pin's slot number is recorded as well, which is why this loop runs by index.
    modelPin->SetListIndex(i);
    return FindIndexed(partPins, [&](const CPartPin& p) {
      return platform::IEquals(p.m_modelPinName, name) && ServesGroup(p.m_group, group, false);
    });
  }
  return nullptr;
}

CPartPin* CPartTemplate::FindPartPinByPad(const std::string& pad) {
  // Compares the whole pad text, so a pin holding "1,2" is not found by "1".
  return FindIndexed(partPins, [&](const CPartPin& p) { return p.m_packagePins == pad; });
}

CPartPin* CPartTemplate::FindPartPinByName(const std::string& name) {
  return FindIndexed(partPins, [&](const CPartPin& p) { return p.m_name == name; });
}

// Name and bit must match exactly, and common pins count towards section A. Each counted pin also
// has its list index refreshed.
int CPartTemplate::CountPartPins(const std::string& symbolPinName, const std::string& group,
                                 int bit) {
  int count = 0;
  for (int i = 0; i < partPins.GetSize(); ++i) {
    CPartPin* pin = partPins.GetAt(i);
    if (!pin || pin->m_symbolPinName != symbolPinName || pin->m_bitNumber != bit ||
        !ServesGroup(pin->m_group, group, true))
      continue;
    pin->SetListIndex(i);
    ++count;
  }
  return count;
}

CPartPin* CPartTemplate::FindNthPartPin(const std::string& symbolPinName, const std::string& group,
                                        int bit, int n) {
  int seen = 0;
  // n starts at 0, so n = 1 gives the second match. The counter stands last in the condition,
  // where it advances for full matches alone. The tests are those of CountPartPins, so 0 up to its
  // result less 1 reaches each counted pin.
  return FindIndexed(partPins, [&](const CPartPin& p) {
    return p.m_symbolPinName == symbolPinName && p.m_bitNumber == bit &&
           ServesGroup(p.m_group, group, true) && seen++ == n;
  });
}

// A template with one section has no common pins by definition. The search ends at the first hit
// and rewrites that pin's group as "Com"; pins behind it keep their spelling.
bool CPartTemplate::HasCommonPin() {
  if (partsPerPackage <= 1) return false;
  for (CElementInList* e : partPins.Slots()) {
    auto* pin = static_cast<CPartPin*>(e);
    if (pin && IsComOrCommon(pin->m_group)) {
      pin->m_group = "Com";
      return true;
    }
  }
  return false;
}

// Goes through all pins and brings each common group to the spelling "Com", so the call changes
// the template as well as counting.
int CPartTemplate::CountCommonPins() {
  if (partsPerPackage <= 1) return 0;
  int count = 0;
  for (CElementInList* e : partPins.Slots()) {
    auto* pin = static_cast<CPartPin*>(e);
    if (pin && IsComOrCommon(pin->m_group)) {
      pin->m_group = "Com";
      ++count;
    }
  }
  return count;
}

int CPartTemplate::CountHiddenPads() const {
  int count = 0;
  for (CElementInList* e : partPins.Slots()) {
    const auto* pin = static_cast<const CPartPin*>(e);
    // A pad counts as hidden when it is named but has no symbol pin to show it.
    if (pin && !pin->m_packagePins.empty() && pin->m_symbolPinName.empty()) ++count;
  }
  return count;
}

// Asks whatever the number of sections, and leaves the group's spelling as it is, unlike
// HasCommonPin.
bool CPartTemplate::HasHiddenCommonPad() const {
  for (CElementInList* e : partPins.Slots()) {
    const auto* pin = static_cast<const CPartPin*>(e);
    if (pin && !pin->m_packagePins.empty() && pin->m_symbolPinName.empty() &&
        IsComOrCommon(pin->m_group))
      return true;
  }
  return false;
}

// Compares slot by slot, so the order matters: A, B differs from B, A. An empty slot must face an
// empty slot. Just the symbol pin names are compared.
bool CPartTemplate::HasSamePins(const CPartTemplate& other) const {
  if (partPins.GetSize() != other.partPins.GetSize()) return false;
  for (int i = 0; i < partPins.GetSize(); ++i) {
    const CPartPin* a = partPins.GetAt(i);
    const CPartPin* b = other.partPins.GetAt(i);
    if (!a || !b) {
      if (a != b) return false;
      continue;
    }
    if (a->m_symbolPinName != b->m_symbolPinName) return false;
  }
  return true;
}

bool CPartTemplate::HasSameDevicePins(const CPartTemplate& other) const {
  // Points at the names inside the other template's pins, which is sound because nothing here
  // changes them.
  std::vector<const std::string*> unmatched;
  for (int i = 0; i < other.partPins.GetSize(); ++i)
    if (const CPartPin* pin = other.partPins.GetAt(i)) unmatched.push_back(&pin->m_symbolPinName);
  for (int i = 0; i < partPins.GetSize(); ++i) {
    const CPartPin* pin = partPins.GetAt(i);
    if (!pin) continue;
    // Each of the other's pins answers one pin only, so A, A does not agree with A, B.
    auto match = std::find_if(unmatched.begin(), unmatched.end(), [&](const std::string* name) {
      return *name == pin->m_symbolPinName;
    });
    // A pin with no partner left settles it. The final test catches the reverse, names of the
    // other template that stayed unanswered. Order and empty slots do not matter, unlike in
    // HasSamePins.
    if (match == unmatched.end()) return false;
    unmatched.erase(match);
  }
  return unmatched.empty();
}

// --- Kinds and model text --------------------------------------------------------------------

bool CPartTemplate::IsTwoPort() const {
  constexpr int kTwoPortKind = 12;
  return behavior_ && behavior_->behaviorKind == kTwoPortKind;
}

// Without a model, both this and IsAnalog are false. A model may also answer yes to both, so one
// is not the opposite of the other.
bool CPartTemplate::IsDigital() const { return behavior_ && behavior_->IsDigital(); }

bool CPartTemplate::IsAnalog() const { return behavior_ && behavior_->IsAnalog(); }

// Appends to what text already holds, with a space between name and model text. Without a model
// nothing is added, not even the name.
void CPartTemplate::AppendModelText(std::string& text, int flags) const {
  if (!behavior_) return;
  text += modelName;
  text += ' ';
  text += behavior_->GetModelText(flags);
}

// Package and models go through their setters, so their references are given up properly. The IDs
// become -1, meaning none. Symbol, pins and sub-parts are left as they are.
void CPartTemplate::Init() {
  spareFlag = 0;
  symbolID = -1;
  partID = -1;
  modelID = -1;
  deviceName.clear();
  refRoot.clear();
  SetPackage(nullptr);
  SetAltBehavior(nullptr);
  SetBehavior(nullptr);
  isDevice = 1;
}

// --- Copies ----------------------------------------------------------------------------------

CPartTemplate* CPartTemplate::Duplicate() const {
  // Builds the copy field by field instead of by the copy constructor, so a new member must be
  // added here too if duplicates are to carry it. The caller receives a bare pointer and has to
  // take charge of it.
  auto* copy = new CPartTemplate();
  copy->familyName = familyName;
  copy->packageName = packageName;
  copy->value = value;
  copy->partsPerPackage = partsPerPackage;
  copy->portCode = portCode;
  copy->isDevice = isDevice;
  copy->binaryText1 = binaryText1;
  copy->symbolName = symbolName;
  copy->binaryText2 = binaryText2;
  copy->modelName = modelName;
  copy->modelID = modelID;
  copy->symbolID = symbolID;
  copy->keywords = keywords;
  copy->category = category;
  copy->manufacturer = manufacturer;
  copy->categoryID = categoryID;
  copy->manufacturerID = manufacturerID;
  copy->partID = partID;
  copy->description = description;
  // Symbol and models are shared by reference count, not cloned: a change to one shows in both
  // templates, and the symbol's owner remains the original.
  copy->ShareSymbol(symbol_);
  copy->SetBehavior(behavior_);
  copy->SetAltBehavior(altBehavior_);
  // Pins are real copies, and their back pointers are set to the duplicate.
  CopyPinSlots(partPins, copy->partPins, copy);
  CopyPinSlots(templatePins, copy->templatePins, copy);
  // Sub-parts use the copy constructor, so they get symbols and models of their own while the top
  // level shares them.
  for (const auto& sub : subParts)
    copy->subParts.push_back(sub ? std::make_unique<CPartTemplate>(*sub) : nullptr);
  // "X1" becomes "X1_copy", while partID and the other IDs stay those of the source.
  copy->deviceName = deviceName + "_copy";
  return copy;
}

CPartTemplate* CPartTemplate::CopyForLibrary() const {
  // A full copy with a symbol and models of its own, unlike Duplicate; the fields reset below are
  // those the library copy must not carry over.
  auto* copy = new CPartTemplate(*this);
  copy->eagleCategory.clear();
  copy->firstSection = 0;
  copy->nameIndex.clear();
  copy->partFilePath.clear();
  copy->altModelName.clear();
  copy->analogToDigital.clear();
  copy->digitalToAnalog.clear();
  return copy;
}

}  // namespace skemora
