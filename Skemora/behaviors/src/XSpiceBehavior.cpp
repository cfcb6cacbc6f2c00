// The code-model behaviour: its queries, the line tail, its two editors and the digital
// source's bit pins.
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSymbol.h"
#include "skemora/CodeModelDialogs.h"
#include "skemora/ControlEvents.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/TModelPin.h"

namespace skemora {

// The type must hold at least one definition before its name counts, and the name is compared
// without regard to case. A behaviour with no model, or a model with no type, answers false.
bool CXSpiceBehavior::ModelTypeIs(std::string_view codeModel) const {
  const CPrimitiveModelType* type = processModel ? processModel->GetModelType() : nullptr;
  return type && type->GetDefinitionCount() > 0 && platform::IEquals(type->name, codeModel);
}

// The base class resets first, so the four values set here are the ones that stand afterwards.
void CXSpiceBehavior::ResetDefaults() {
  CPrimitiveBehavior::ResetDefaults();
  vectorText = "* time value";
  bitCount = 1;
  isHex = 0;
  useAsPort = 1;
}

namespace {

// Walks the pin slots with two member-function tests. Empty slots are skipped, one unwanted pin
// settles the answer as false at once, and a pin that passes neither test is ignored. At least one
// wanted pin is needed, so an empty list gives false: two digital pins and an empty slot are all
// digital, but adding one analog pin makes both queries below false.
template <class Test>
bool PinsAre(const CBehavior& b, Test wanted, Test unwanted) {
  bool found = false;
  for (CElementInList* e : b.pins.Slots()) {
    const auto* pin = static_cast<const CBehPin*>(e);
    if (!pin) continue;
    if ((pin->*unwanted)()) return false;
    if ((pin->*wanted)()) found = true;
  }
  return found;
}

}  // namespace

bool CXSpiceBehavior::IsAllDigitalPins() const {
  return PinsAre(*this, &CBehPin::IsDigital, &CBehPin::IsAnalog);
}

bool CXSpiceBehavior::IsAllAnalogPins() const {
  return PinsAre(*this, &CBehPin::IsAnalog, &CBehPin::IsDigital);
}

// The arguments play no part: the model's title is the whole tail. Without a model the user gets
// an alert and the tail is empty.
std::string CXSpiceBehavior::WriteDeviceParams(int, bool, bool) {
  if (!processModel) {
    platform::Alert(kNoCodeModel);
    return {};
  }
  return processModel->GetTitle();
}

std::string CXSpiceBehavior::GetText() {
  std::string out = "(XSpiceBehavior " + GetCommonText();
  out += "(prop text " + common::QuoteString(vectorText) + ")";
  out += platform::FormatC(" (prop nBits %d)", bitCount);
  // Unlike the text and bit count, which are always written, these two flags appear only when they
  // are not 0.
  if (isHex) out += "(prop isHex 1)";
  if (useAsPort) out += "(prop useAsPort 1)";
  return out + ")\n";
}

std::int64_t CXSpiceBehavior::GetLogicBusValue(std::int16_t* strongest) const {
  return LogicBusValueOf(*this, strongest);
}

// Makes one internal pin, one behaviour pin and one part pin per bit, added in the same order so
// that position i means bit i in all three lists. It reads bitCount, so a new count must be stored
// before the call. Behaviours that are not digital sources are left alone.
void CXSpiceBehavior::RebuildBitPins(CPart& part) {
  if (!IsDigitalSource()) return;
  if (CExtPins* ext = part.GetExtPins())
    if (CExtPin* first = ext->First().GetElement(0)) {
      // The first external pin spans all the internal ones: with bitCount 8 it starts at 0 and
      // covers 0 to 7.
      first->firstIntPin = 0;
      first->intPinCount = bitCount;
    }
  CSymbol symbol;
  // The symbol's first pin supplies the base name, so this check comes before anything is deleted;
  // a symbol that fails to load or has no pin leaves the three pin lists as they were.
  if (!part.LoadSymbol(symbol) || symbol.GetPinCount() == 0 || !symbol.GetPin(0)) return;
  const std::string base = symbol.GetPin(0)->GetName();

  CIntPins* intPins = part.GetIntPins();
  // A part without internal pins gets a new list here, and its own external list is passed back so
  // that it is kept.
  if (!intPins) {
    intPins = new CIntPins;
    part.SetPinLists(intPins, part.GetExtPins());
  }
  // pinNames mirrors pins entry for entry, so it is cleared along with the three lists and
  // refilled in the loop.
  intPins->First().DeleteAll();
  pins.DeleteAll();
  pinNames.clear();
  part.GetPartPins().DeleteAll();
  for (int i = 0; i < bitCount; ++i) {
    auto* intPin = new CIntPin;
    intPin->SetPart(&part);
    intPin->Retain();
    intPin->SetListIndex(intPins->First().Add(intPin));

    auto* pin = new TModelPin;
    pin->pinClass = 2;
    pin->direction = 1;
    pin->ordinal = i;
    pin->num = i;
    // A single bit gets 3. Otherwise the first bit gets 1, the last 2 and those between 0, so four
    // bits give 1, 0, 0, 2.
    pin->groupClass = bitCount == 1 ? 3 : i == 0 ? 1 : i == bitCount - 1 ? 2 : 0;
    // Bit 0 keeps the bare symbol pin name and later bits add their number: base D with three bits
    // gives D, D_1, D_2.
    pin->name = i == 0 ? base : base + "_" + std::to_string(i);
    pin->symbolPin = pin->name;
    pin->bitNumber = static_cast<std::int16_t>(i);
    pin->active = 1;
    pin->owner = this;
    pin->Retain();
    pin->SetListIndex(pins.Add(pin));
    pinNames.push_back(pin->name);

    auto* partPin = new CMiniPartPin;
    partPin->SetPart(&part);
    // Number and name both repeat the behaviour pin's, whose num equals its ordinal here, so
    // CBehPin::FindPartPin can match the pair by number.
    partPin->m_modelPinIndex = pin->num;
    partPin->m_name = pin->name;
    partPin->m_modelPinName = pin->name;
    partPin->m_bitNumber = i;
    partPin->Retain();
    partPin->SetListIndex(part.GetPartPins().Add(partPin));
  }
}

// A digital source takes the input-vector dialog and returns; any other code model takes the
// general one. The part passed in wins over the behaviour's own, and with neither the old name
// comes from refname and no rename takes place.
void CXSpiceBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  CodeModelDialogs* dialogs = Behaviors().codeModelDialogs;
  if (!dialogs) return;
  CPart* owner = forPart ? forPart : part;
  const std::string oldName = owner ? owner->GetRefName() : refname;
  // refname takes whatever RenamePart returns, which need not be the title typed, so the event
  // compares that result with the old name and is fired only on a real change.
  const auto renameOnOk = [&](const std::string& title) {
    if (!owner) return;
    refname = RenamePart(*owner, title);
    if (refname != oldName && doc && doc->m_pControl)
      doc->m_pControl->FireNotifyNewPartName(oldName, refname);
  };
  const auto sourceChanged = [&] {
    spareFlag = 1;  // the behaviour's changed flag
    if (doc && doc->m_pControl) doc->m_pControl->FireNotifySourceChange(PartRefName());
  };

  if (IsDigitalSource()) {
    InputVectorEdit edit;
    edit.partTitle = oldName;
    edit.vectorText = vectorText;
    edit.isHex = isHex != 0;
    edit.bitCount = bitCount;
    edit.useAsPort = useAsPort != 0;
    // Two or more users in the document make the model shared, which the dialog is told before it
    // opens.
    edit.shared = ModelUserCount(doc, processModel) >= 2;
    if (dialogs->EditInputVector(edit)) {
      useAsPort = edit.useAsPort ? 1 : 0;
      vectorText = edit.vectorText;
      if (CValue* first = processModel ? processModel->GetValue(0) : nullptr) {
        // The type is read before SetText and put back after it, so new text cannot change the
        // type of the model's first value.
        const std::uint16_t type = first->GetType();
        first->SetText(edit.convertedText);
        first->SetType(type);
        first->SetGiven(true);
      }
      // Pins are rebuilt only when the count changes, so editing just the vector keeps the
      // existing pins. The new count is stored first because RebuildBitPins reads it.
      if (edit.bitCount != bitCount) {
        bitCount = static_cast<std::int16_t>(edit.bitCount);
        if (doc) {
          doc->m_bDirtyNodes = 1;
          doc->m_bWiresDirty = 1;
        }
        if (owner) RebuildBitPins(*owner);
      }
      isHex = edit.isHex ? 1 : 0;
      if (doc) doc->SetModifiedFlag();
      renameOnOk(edit.partTitle);
    }
    sourceChanged();
    return;
  }

  CodeModelEdit edit;
  edit.doc = doc;
  edit.behavior = this;
  edit.part = owner;
  edit.partTitle = oldName;
  // Cancel puts the saved values back into the shared model, for every part that uses it.
  ProcessModelBackup saved(doc, processModel);
  if (!dialogs->EditCodeModel(edit)) {
    saved.Restore();
    return;
  }
  if (doc) doc->SetModifiedFlag();
  // A null result from makeModelUnique leaves the behaviour on the model it already has.
  if (edit.makeUnique && Behaviors().makeModelUnique)
    if (CPrimitiveModel* unique = Behaviors().makeModelUnique(*this)) SetProcessModel(unique);
  spareFlag = 1;
  renameOnOk(edit.partTitle);
  sourceChanged();
}

}  // namespace skemora
