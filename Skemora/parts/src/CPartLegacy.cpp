// The part record of legacy circuit files: the pins, the placement, the symbol it carried, the
// behaviour, the part pin records and the catalogue and package fields.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/Messages.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/HeldList.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsContext.h"

namespace skemora {

namespace {

using platform::ArchiveError;

inline constexpr const char* kNegativeBehaviorIndex =
    "Problem opening circuit. Behavior index < 0.  Please contact tech. support.";

// The least bytes of an untagged internal and external pin record of the oldest files.
constexpr std::size_t kLeastIntPinRecord = 4 + 2 + 2 + 2;
constexpr std::size_t kLeastExtPinRecord = 4 + 2 + 2 + 2 + 4 + 4 + 1 + 4;

CRect ReadRect(platform::Archive& ar) {
  CRect r;
  r.left = ar.ReadLong();
  r.top = ar.ReadLong();
  r.right = ar.ReadLong();
  r.bottom = ar.ReadLong();
  return r;
}

// Reads one tagged pin that only this part may own: a new object of the class or a hole.
template <class Pin>
Pin* ReadOwnedPin(platform::Archive& ar) {
  const std::size_t at = ar.Position();
  Pin* pin = ReadObjectOf<Pin>(ar);
  if (pin && !ar.LastObjectWasNew()) {
    ar.ReturnReference(pin);
    throw ArchiveError(ArchiveError::Cause::BadIndex, "pin of another owner in a part", at);
  }
  if (pin) ar.Claim(pin);
  return pin;
}

// The obsolete package record of older files, read and dropped.
void SkipObsoletePackage(platform::Archive& ar) {
  CPackage dropped;
  dropped.Serialize(ar);
}

}  // namespace

void CPart::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  if (ar.IsStoring()) {
    WriteLegacyRecord(ar);
    return;
  }
  const int v = Context().fileVersionRead;

  bodyBox = ReadRect(ar);
  outline = ReadRect(ar);
  const std::int32_t intCount = ar.ReadLong();
  ar.ReadLong();
  const std::int32_t extCount = ar.ReadLong();
  ar.ReadLong();
  if (intCount < 0 || extCount < 0)
    throw ArchiveError(ArchiveError::Cause::Generic, "negative pin count in a part", ar.Position());
  const std::size_t least =
      v > 24 ? 2 * (static_cast<std::size_t>(intCount) + static_cast<std::size_t>(extCount))
             : kLeastIntPinRecord * static_cast<std::size_t>(intCount) +
                   kLeastExtPinRecord * static_cast<std::size_t>(extCount);
  if (least > ar.BytesLeft())
    throw ArchiveError(ArchiveError::Cause::EndOfFile, "pin counts the part record cannot hold",
                       ar.Position());
  if (v > 47) {
    m_parttitle = ar.ReadString();
    m_devtitle = m_parttitle;
  }
  SetPinCountsOnly(intCount, 0, extCount, 0);
  ReadLegacyPins(ar, v, intCount, extCount);
  RepairCrossedPinLinks();

  SetDocument(Context().loadingDocument);
  ar.ReadByte();
  position.x = ar.ReadLong();
  position.y = ar.ReadLong();
  m_orientation = ar.ReadShort();
  m_rotation = ar.ReadShort();
  m_flipx = ar.ReadShort();
  m_flipy = ar.ReadShort();
  refName_ = ar.ReadString();
  CSymbol symbol;
  symbol.Serialize(ar);
  m_template = nullptr;

  m_modelID = ar.ReadLong();
  if (m_modelID < 0 && v < 133) platform::Alert(kNegativeBehaviorIndex);
  if (m_modelID >= 0) {
    m_deviceType = ar.ReadShort();
    const int kind = ar.ReadShort();
    m_legacyBehaviorKind = static_cast<std::int16_t>(kind);
    ReadLegacyBehavior(ar, v, kind);
  }
  {
    // The part's own text fields are renewed from the symbol below. The list holds its use of
    // each element as any list read does, so letting it go frees only what nothing else holds.
    CMyObArray dropped;
    ReadHeldList(ar, dropped);
  }
  CollectValueFields(symbol, false);
  m_symbolname = symbol.GetTitle();
  symbol.MoveRotationToLegacy();
  IdentifyLegacySymbol(symbol);
  m_legacyRotation = m_rotation;
  m_rotation = m_flipx = m_flipy = 0;

  m_refroot = ar.ReadString();
  if (v < 28) SetDefaultRefRoot();
  // The list lets go of every slot when the part goes: it holds a use of what it read, so an
  // element a damaged record names that something else holds too (a pin's vertex) keeps that
  // holder's use.
  ReadHeldList(ar, m_pinRecords);
  for (CElementInList* e : m_pinRecords.Slots()) {
    if (!e) continue;
    auto* record = dynamic_cast<CPartPin*>(e);
    if (!record)
      throw ArchiveError(ArchiveError::Cause::BadClass, "a part pin record of another class",
                         ar.Position());
    record->m_part = this;
  }
  if (v < 140) MakePartPinsFromRecords(m_pinRecords);
  m_category = ar.ReadString();
  m_description = ar.ReadString();
  m_manufacturer = ar.ReadString();
  m_eagleCat = m_category;
  if (v > 21) {
    m_packagename = ar.ReadString();
    m_partsPerPkg = ar.ReadLong();
    m_slot = ar.ReadLong();
    const std::int16_t first = ar.ReadShort();
    if (first == 0 && v < 90) SkipObsoletePackage(ar);
    std::int16_t second = ar.ReadShort();
    if (second >= 2) {
      m_UseLibrarySubcircuit = 1;
      second = static_cast<std::int16_t>(second - 2);
    }
    if (second == 0 && v < 90) SkipObsoletePackage(ar);
    ar.ReadLong();
  }
  if (v < 130) AssignDefaultPinTypes();
  FillEmptyPinNames();
}

void CPart::WriteLegacyRecord(platform::Archive& ar) {
  const int v = Context().fileVersionWritten;
  for (const CRect* r : {&bodyBox, &outline}) {
    ar.WriteLong(r->left);
    ar.WriteLong(r->top);
    ar.WriteLong(r->right);
    ar.WriteLong(r->bottom);
  }
  const std::int32_t intCount = intPins_ ? intPins_->First().GetSize() : 0;
  const std::int32_t extCount = extPins_ ? extPins_->First().GetSize() : 0;
  for (std::int32_t count : {intCount, intCount, extCount, extCount}) ar.WriteLong(count);
  if (v > 47) ar.WriteString(m_parttitle);
  // The pins' references to their part are written empty: the reader gives every pin its
  // part, and a part written in place (a subclass's record) has no reference of its own.
  for (int i = 0; i < intCount; ++i) {
    auto* pin = static_cast<CIntPin*>(intPins_->First().GetAt(i));
    CPart* owner = pin ? pin->GetPart() : nullptr;
    if (pin) pin->SetPart(nullptr);
    ar.WriteObject(pin);
    if (pin) pin->SetPart(owner);
  }
  for (int i = 0; i < extCount; ++i) ar.WriteObject(extPins_->First().GetAt(i));
  ar.WriteByte(0);
  ar.WriteLong(position.x);
  ar.WriteLong(position.y);
  ar.WriteShort(m_orientation);
  // The record carries the rotation of the older layout, which a read moves there.
  ar.WriteShort(m_legacyRotation);
  ar.WriteShort(m_flipx);
  ar.WriteShort(m_flipy);
  ar.WriteString(refName_);
  CSymbol symbol;
  if (!LoadSymbol(symbol)) symbol.SetTitle(m_symbolname);
  symbol.Serialize(ar);
  const std::int32_t index = m_behavior ? std::max(m_modelID, 0) : m_modelID;
  ar.WriteLong(index);
  if (index >= 0) {
    ar.WriteShort(static_cast<std::int16_t>(m_deviceType));
    // Shared behaviours are the document's and have no record here.
    const std::int16_t kind = !m_behavior                         ? 4
                              : m_behavior->IsParamSubBehavior()  ? 3
                              : m_behavior->IsSharedKind()        ? 2
                                                                  : 4;
    ar.WriteShort(kind);
    // A behaviour whose class cannot be made by name (the port models) is the part class's
    // own to write.
    if (kind == 4)
      ar.WriteObject(m_behavior && m_behavior->GetRuntimeClass().create ? m_behavior : nullptr);
  }
  // The own text fields are renewed from the symbol when read: none are written.
  ar.WriteWord(0);
  ar.WriteWord(0);
  ar.WriteCount(0);
  ar.WriteString(m_refroot);
  m_pinRecords.Serialize(ar);
  ar.WriteString(m_category);
  ar.WriteString(m_description);
  ar.WriteString(m_manufacturer);
  if (v > 21) {
    ar.WriteString(m_packagename);
    ar.WriteLong(m_partsPerPkg);
    ar.WriteLong(m_slot);
    ar.WriteShort(1);
    ar.WriteShort(m_UseLibrarySubcircuit ? 3 : 1);
    ar.WriteLong(0);
  }
}

void CPart::ReadLegacyPins(platform::Archive& ar, int v, int intCount, int extCount) {
  // A pin's record names its part: that pointer is the part's own and no outside holder, so the
  // reference goes back to the archive (the pin's record gave back one to a part being read).
  auto ownedBy = [&](auto* pin) {
    if (!pin) return;
    if (pin->GetPart() && !ar.IsBeingRead(pin->GetPart())) ar.ReturnReference(pin->GetPart());
    pin->SetPart(this);
  };
  auto& intList = intPins_->First();
  auto& extList = extPins_->First();
  if (v <= 24) {
    for (CElementInList* e : intList.Slots()) {
      auto* pin = static_cast<CIntPin*>(e);
      pin->SetPart(nullptr);
      pin->Serialize(ar);
      ownedBy(pin);
    }
    for (CElementInList* e : extList.Slots()) static_cast<CExtPin*>(e)->Serialize(ar);
    return;
  }
  intList.DeleteAll();
  intList.ResetCounters();
  for (int i = 0; i < intCount; ++i) {
    CIntPin* pin = ReadOwnedPin<CIntPin>(ar);
    if (pin) pin->Retain();
    intList.Add(pin);
    ownedBy(pin);
  }
  intList.SetUsedCount(intList.GetSize());
  intList.SetFreeHint(intList.GetSize());
  extList.DeleteAll();
  extList.ResetCounters();
  for (int i = 0; i < extCount; ++i) {
    CExtPin* pin = ReadOwnedPin<CExtPin>(ar);
    if (pin) {
      pin->Retain();
      pin->SetPart(this);
    }
    extList.Add(pin);
  }
  extList.SetUsedCount(extList.GetSize());
  extList.SetFreeHint(extList.GetSize());
}

void CPart::RepairCrossedPinLinks() {
  auto& intList = intPins_->First();
  auto& extList = extPins_->First();
  for (int i = 0; i < extList.GetSize(); ++i) {
    auto* ext = static_cast<CExtPin*>(extList.GetElement(i));
    if (!ext) continue;
    auto* a = static_cast<CIntPin*>(intList.GetElement(ext->firstIntPin));
    if (!a) continue;
    const int n = a->extPinIndex;
    if (n <= i) continue;
    auto* other = static_cast<CExtPin*>(extList.GetElement(n));
    if (!other) continue;
    auto* b = static_cast<CIntPin*>(intList.GetElement(other->firstIntPin));
    if (!b) continue;
    std::swap(a->extPinIndex, b->extPinIndex);
  }
}

void CPart::ReadLegacyBehavior(platform::Archive& ar, int v, int kind) {
  // Macro-models and parameterised subcircuits are the document's, linked when it resolves.
  if (kind == 2 || kind == 3) return;
  // Kinds 4 to 6 carry their behaviour as an object in files of every version, version 23
  // too: the class tag names what follows, where a device type could only guess. Only the
  // other kinds of files below 24 have an untagged record of the device type's behaviour.
  CBehavior* behavior = nullptr;
  if (kind == 4 || kind == 5 || kind == 6 || v >= 24) {
    const std::size_t at = ar.Position();
    behavior = ReadObjectOf<CBehavior>(ar);
    if (behavior && !ar.LastObjectWasNew()) {
      ar.ReturnReference(behavior);
      throw ArchiveError(ArchiveError::Cause::BadIndex, "behaviour of another part", at);
    }
    if (behavior) ar.Claim(behavior);
  } else {
    std::unique_ptr<CBehavior> made(CreateBehaviorByType(m_deviceType, refName_));
    if (!made)
      throw ArchiveError(ArchiveError::Cause::Generic,
                         "no behaviour for device type " + std::to_string(m_deviceType),
                         ar.Position());
    made->Serialize(ar);
    behavior = made.release();
  }
  if (!behavior) return;
  behavior->SetDeviceType(m_deviceType);
  SetBehavior(behavior);
}

void CPart::IdentifyLegacySymbol(CSymbol& symbol) {
  CSymbol known;
  if (!LoadSymbol(known)) {
    auto global = Parts().globalSymbols.find(m_symbolname);
    if (global != Parts().globalSymbols.end()) known.CopyFrom(*global->second);
    else {
      if (document_) {
        std::string name;
        document_->AddSymbol(symbol, name);
        m_symbolname = name;
      }
      return;
    }
  }
  if (known.IsSameGraphics(symbol)) return;
  const std::string title = symbol.GetTitle();
  if (document_) {
    const std::string prefix = title + ":";
    for (const auto& [name, entry] : document_->m_symbols) {
      const auto* copy = dynamic_cast<const CSymbol*>(entry.get());
      if (copy && name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
          copy->IsSameGraphics(symbol)) {
        m_symbolname = name;
        return;
      }
    }
  }
  symbol.SetTitle(title + ":" + refName_);
  m_symbolname = symbol.GetTitle();
  if (document_) {
    std::string name;
    document_->AddSymbol(symbol, name);
    m_symbolname = name;
  }
}

}  // namespace skemora
