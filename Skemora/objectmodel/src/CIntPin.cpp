/*
 * Holds the electrical state of one pin inside a part: its net, node number and name, present and
 * previous readings, and the extremes seen so far. PushValue moves the readings along and
 * UpdateExtremes then widens the range. The net is a plain pointer without a count, so MoveToWire
 * and the destructor take the pin off the old net's list themselves. Serialize accepts many file
 * versions and reads past fields that are no longer kept.
 */
#include "skemora/CIntPin.h"

#include <algorithm>
#include <cfloat>
#include <exception>

#include "platform/Messages.h"
#include "skemora/CPart.h"
#include "skemora/CValue.h"
#include "skemora/CWire.h"
#include "skemora/CWireValue.h"
#include "skemora/ModelContext.h"
#include "PinNumberText.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CIntPin, "CElementInList")

CIntPin::CIntPin() { Reset(); }

// The net is not copied, since its list names the original pin and not this one.
CIntPin::CIntPin(const CIntPin& other)
    : CElementInList(other),
      voltage(other.voltage),
      previousVoltage(other.previousVoltage),
      current(other.current),
      previousCurrent(other.previousCurrent),
      reverseSign(other.reverseSign),
      lastLinear(other.lastLinear),
      lastLog(other.lastLog),
      modelled(other.modelled),
      extPinIndex(other.extPinIndex),
      tiedToSymbolPin(other.tiedToSymbolPin),
      symbolPinIndex(other.symbolPinIndex),
      modelPinOrdinal(other.modelPinOrdinal),
      nodeNumber(other.nodeNumber),
      nodeName(other.nodeName),
      explicitName(other.explicitName),
      runMark(other.runMark),
      largestCurrent(other.largestCurrent),
      smallestCurrent(other.smallestCurrent),
      part_(other.part_) {
  refCount_ = 0;
}

CIntPin::~CIntPin() {
  refCount_ = 0;
  // The pin can point at a net that does not list it, because MoveToWire sets the pointer without
  // registering the pin; hence the check.
  if (net_ && net_->HasIntPin(this)) net_->RemoveIntPin(this);
}

CElementInList* CIntPin::Clone() const { return new CIntPin(*this); }

void CIntPin::Reset() {
  // Just overwritten: the net is not told, so a pin that a net still lists has to be taken off
  // first.
  net_ = nullptr;
  part_ = nullptr;
  displayValue = kNoValue;
  voltage = previousVoltage = kNoValue;
  lastNodeColour = 0;
  current = kNoValue;
  previousCurrent = kNoValue;
  reverseSign = 0;
  lastLinear = -999.0;
  lastLog = -999.0;
  modelled = 0;
  extPinIndex = -1;
  tiedToSymbolPin = 0;
  symbolPinIndex = -1;
  modelPinOrdinal = -1;
  nodeNumber = -1;
  nodeName.clear();
  secondString.clear();
  runMark = 0;
  pendingNetIndex = -1;
  spare = 0;
  // The limits start the wrong way round so that the first reading replaces both: after 0.5,
  // largest and smallest are both 0.5.
  largestCurrent = -DBL_MAX;
  smallestCurrent = DBL_MAX;
  branchDisplay[0] = kNoValue;
  for (int i = 1; i < 6; ++i) branchDisplay[i] = 0.0;
  refCount_ = 0;
}

// Passing null leaves the pin without a net. The list of the new net is not touched here, so
// adding the pin to it is up to the caller.
void CIntPin::MoveToWire(CWire* net) {
  if (net_ && net_ != net && net_->HasIntPin(this)) {
    CWire* old = net_;
    // Cleared before the old net is called, so code reached from RemoveIntPin no longer finds the
    // pin tied to it.
    net_ = nullptr;
    old->RemoveIntPin(this);
  }
  net_ = net;
}

CWire* CIntPin::GetWire() const {
  if (!net_) return nullptr;
  // Compares the exact runtime class name, so an object of a class derived from CWire gives null
  // here although net_ is set.
  return net_->GetRuntimeClass().name == "CWire" ? net_ : nullptr;
}

void CIntPin::SetBranchDisplay(double valueColour, double minColour, double maxColour,
                               double valueSize, double minSize, double maxSize) {
  branchDisplay[0] = valueColour;
  branchDisplay[1] = minColour;
  branchDisplay[2] = maxColour;
  branchDisplay[3] = valueSize;
  branchDisplay[4] = minSize;
  branchDisplay[5] = maxSize;
}

double CIntPin::GetCurrent(bool applySign) const {
  // The no-value mark is passed through unchanged; negated, it would no longer compare equal to
  // kNoValue. With reverseSign set, 0.002 is returned as -0.002.
  if (applySign && reverseSign && current != kNoValue) return -current;
  return current;
}

void CIntPin::PushValue(double value) {
  // Must come first, or the previous reading would be lost.
  previousCurrent = current;
  current = value;
}

// Call it after PushValue, as it looks at the current reading alone: a range of 1 to 3 and a
// reading of 5 give 1 to 5.
void CIntPin::UpdateExtremes() {
  largestCurrent = std::max(largestCurrent, current);
  smallestCurrent = std::min(smallestCurrent, current);
}

void CIntPin::Serialize(platform::Archive& ar) {
  // This form holds indices instead of objects and lies outside the try block below, so a read
  // error here reaches the caller.
  if (Context().libraryForms) {
    CElementInList::Serialize(ar);
    if (ar.IsStoring()) {
      ar.WriteShort(pendingNetIndex);
      ar.WriteShort(extPinIndex);
      ar.WriteShort(nodeNumber);
    } else {
      pendingNetIndex = ar.ReadShort();
      extPinIndex = ar.ReadShort();
      nodeNumber = ar.ReadShort();
    }
    return;
  }
  if (ar.IsStoring()) {
    CElementInList::Serialize(ar);
    ar.WriteObject(net_);
    ar.WriteShort(extPinIndex);
    ar.WriteShort(nodeNumber);
    ar.WriteObject(part_);
    ar.WriteString(nodeName);
    ar.WriteWord(modelled ? 1 : 0);
    return;
  }
  const int v = Context().fileVersionRead;
  try {
    CElementInList::Serialize(ar);
    // Before version 24 the file has just the net's index, which is kept in pendingNetIndex while
    // net_ stays as it was.
    if (v >= 24)
      net_ = static_cast<CWire*>(ar.ReadObject(&CWire::StaticClass()));
    else
      pendingNetIndex = ar.ReadShort();
    extPinIndex = ar.ReadShort();
    nodeNumber = ar.ReadShort();
    // These values have no member to go to, but must be read so that the archive stands at the
    // next field.
    if (v >= 24 && v <= 33) {
      ar.ReadLong();
      ar.ReadLong();
      CValue dropped[2];
      dropped[0].SerializeEmbedded(ar);
      dropped[1].SerializeEmbedded(ar);
    }
    if (v >= 24) {
      // Taken before the read, so the error can give the place where the bad reference begins.
      const std::size_t at = ar.Position();
      platform::ArchiveObject* object = ar.ReadObject();
      auto* element = dynamic_cast<CElementInList*>(object);
      const bool isPart = element && element->IsPart();
      // The pin's part is its owner or nothing: any other object made here would belong to no
      // one, so the record is damaged.
      if (object && !isPart && ar.LastObjectWasNew()) {
        object->DiscardAfterFailedRead();
        throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                     "a pin names an object that is no part", at);
      }
      part_ = isPart ? static_cast<CPart*>(element) : nullptr;
      // A reference to a part whose record is being read comes from inside that record, where
      // the part owns the pin: it holds the part nowhere else, so a failed read of the part may
      // still dispose of it. Nor does the pin keep any other object it was given.
      if (part_ ? ar.IsBeingRead(part_) : object != nullptr) ar.ReturnReference(object);
    }
    if (v >= 27 && v <= 29) ar.ReadObject(&CWire::StaticClass());  // an old net link, dropped
    // The version ranges overlap: a version 28 record has both the old net link and this value, in
    // this order.
    if (v >= 28 && v <= 33) {
      CWireValue dropped;
      dropped.Serialize(ar);
    }
    // No name is stored up to version 68, so the node number stands in: node 7 is named "7".
    if (v <= 68)
      nodeName = std::to_string(nodeNumber);
    else
      nodeName = ar.ReadString();
    if (v >= 93)
      modelled = ar.ReadWord() != 0 ? 1 : 0;
    else
      modelled = 1;
  } catch (const std::exception&) {
    // Errors end here, including the ArchiveError thrown above. Fields read before the failure
    // keep their new values and the rest their old ones, so loadError is how the caller learns of
    // it.
    Context().loadError = true;
    platform::Alert(kWireSerializeMessage);
  }
}

void CIntPin::ReadCompact(platform::Archive& ar) { pendingNetIndex = ar.ReadShort(); }

void CIntPin::WriteCompact(platform::Archive& ar) const { ar.WriteShort(pendingNetIndex); }

void CIntPin::ReadIndexText(std::istream& in) { pendingNetIndex = ReadPinNumberLine(in); }

void CIntPin::WriteIndexText(std::ostream& out) const { out << pendingNetIndex << '\n'; }

}  // namespace skemora
