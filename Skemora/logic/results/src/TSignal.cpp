/*
 * Manages a signal's shared data and its record in a stored result set. The index signal, the
 * source and the expression object are held by counted shares that the destructor gives back, so
 * code that copies or replaces those pointers must keep the counts even. Values sit in up to three
 * places, and GetDataLength shows which one counts. Copying and MakeDataPrivate both keep the own
 * vector tied to the vector its result supplies. Serialize follows the file version field by
 * field, so its order is the file format.
 */
#include "skemora/TSignal.h"

#include <utility>

#include "platform/Archive.h"
#include "platform/Text.h"
#include "skemora/ArchiveFields.h"
#include "skemora/ClassRegistry.h"
#include "skemora/FontRecords.h"
#include "skemora/ModelContext.h"
#include "skemora/SharedRecord.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TSignal, "CElementInList")

namespace {

std::shared_ptr<TSignalVector> CopyOf(const std::shared_ptr<TSignalVector>& v) {
  return v ? std::make_shared<TSignalVector>(*v) : nullptr;
}

// One rule for SetUnitLabel; both the length and the lead must fit. With a limit of 4 for "vm(",
// the text "vm(a)" has five characters and gets "(V)", while "vm(a" has four and matches nothing.
struct UnitRule {
  std::size_t longerThan;  // the text is longer than this
  const char* lead;
  const char* label;
};

// In order; the first that applies sets the label.
constexpr UnitRule kUnitRules[] = {
    {1, "v(", "(V)"},          {1, "i(", "(Amp)"},         {3, "Time", "(s)"},
    {3, "Freq", "(Hz)"},       {3, "ph(", "rad/sec"},      {4, "vm(", "(V)"},
    {4, "vdb(", "(V)"},        {4, "vp(", "(rad/sec)"},    {4, "im(", "(Amp)"},
    {4, "idb(", "(Amp)"},      {4, "ip(", "(rad/sec)"},    {7, "Ph_deg(", "(deg)"},
    {7, "mag(v(", "(V)"},      {7, "mag(i(", "(Amp)"},     {7, "db(v(", "(db-V)"},
    {7, "db(i(", "db-Amp"},    {7, "vp_deg(", "(deg)"},    {7, "ip_deg(", "(deg)"},
};

}  // namespace

std::shared_ptr<TSignalResult> TSignalResult::Copy() const {
  auto copy = std::make_shared<TSignalResult>(*this);
  // The member-wise copy above still shares the supplied vector, so it is replaced by a copy here.
  copy->supplied = CopyOf(supplied);
  return copy;
}

// The link to a holding result is not copied: linkedResult starts null, though the result's title
// comes along.
TSignal::TSignal(const TSignal& other)
    : CElementInList(other),
      name(other.name),
      expression(other.expression),
      indexName(other.indexName),
      unitLabel(other.unitLabel),
      otherTexts(other.otherTexts),
      useStored(other.useStored),
      displayFirst(other.displayFirst),
      displaySecond(other.displaySecond),
      cleared(other.cleared),
      legacySetting(other.legacySetting),
      firstMax(other.firstMax),
      firstMin(other.firstMin),
      secondMax(other.secondMax),
      secondMin(other.secondMin),
      thirdMin(other.thirdMin),
      thirdMax(other.thirdMax),
      marks(other.marks),
      scale(other.scale),
      offsets(other.offsets),
      color(other.color),
      style(other.style),
      axis(other.axis),
      reserved(other.reserved),
      source(other.source),
      expressionNode(other.expressionNode),
      signalWords(other.signalWords),
      state(other.state),
      spiceName(other.spiceName),
      displayName(other.displayName),
      resultTitle(other.resultTitle),
      signalTexts(other.signalTexts),
      signalReal(other.signalReal),
      index_(other.index_) {
  // The initialisers copied bare pointers. Each needs a share of its own, or the two destructors
  // would release one share twice.
  RetainShare(source);
  RetainShare(expressionNode);
  // The copy is a new object that nobody holds yet, whatever the other's count was.
  refCount_ = 0;
  if (index_) {
    index_->Retain();
    if (indexName.empty()) indexName = index_->name;
  }
  if (other.result) result = other.result->Copy();
  // When the copied result supplies a vector, the copy's own vector is that same object, so both
  // names keep seeing the same values. A signal without an own vector gets none, even if its
  // result supplies one.
  if (other.vector) vector = result && result->supplied ? result->supplied : CopyOf(other.vector);
  stored = CopyOf(other.stored);
  updateMark = 1;
}

TSignal::~TSignal() {
  if (index_) index_->Release();
  ReleaseShare(source);
  ReleaseShare(expressionNode);
}

void TSignal::SetIndexSignal(TSignal* index) {
  if (!index_ && index == this) return;
  TSignal* previous = index_;
  index_ = index;
  if (!index) {
    // The pointer is already null when the previous signal is released below.
    indexName.clear();
    if (previous) previous->Release();
    return;
  }
  indexName = index->name;
  // Binding again to the same signal only refreshes the name; a second Retain would never be
  // matched by a Release.
  if (index == previous) return;
  // The new signal is retained first, because the previous one may hold the last share of it as
  // its own index signal.
  index->Retain();
  if (previous) previous->Release();
}

int TSignal::GetDataLength() const {
  // The flag decides alone: with it set and no stored vector the length is 0, even if the own
  // vector has values. An own vector that is empty likewise hides the result.
  if (useStored) return stored ? static_cast<int>(stored->values.size()) : 0;
  if (vector) return static_cast<int>(vector->values.size());
  return result ? static_cast<int>(result->values.size()) : 0;
}

void TSignal::SetCleared(bool on) {
  if (!on) {
    cleared = 0;
    return;
  }
  cleared = 1;
  legacySetting = 0;
  // With a second holder the data stay, as the other may still use them; the signal is then only
  // marked. The stored vector is kept in both cases.
  if (GetRefCount() <= 1) {
    result.reset();
    vector.reset();
  }
}

void TSignal::MakeDataPrivate() {
  updateMark = 1;
  // The result goes first, since the next line takes the vector that the new copy supplies.
  if (result) result = result->Copy();
  if (vector) vector = result && result->supplied ? result->supplied : CopyOf(vector);
  stored = CopyOf(stored);
}

void TSignal::SetUnitLabel(std::string_view text) {
  for (const UnitRule& rule : kUnitRules) {
    if (text.size() > rule.longerThan && platform::IStartsWith(text, rule.lead)) {
      unitLabel = rule.label;
      return;
    }
  }
}

void TSignal::ReadLegacyArchive(platform::Archive& ar) {
  legacySetting = static_cast<std::int16_t>(ar.ReadWord());
  // Each text is a length word and that many bytes, so a length of 3 skips three bytes. They must
  // be consumed for the archive to stand at the next record.
  for (int k = 0; k < 2; ++k) ar.ReadBytes(ar.ReadWord());
}

namespace {

// Written, or read with one share.
void SharedObject(platform::Archive& ar, platform::ArchiveObject*& object,
                  const platform::ArchiveClass* expected) {
  if (ar.IsStoring()) {
    ar.WriteObject(object);
    return;
  }
  ReleaseShare(object);
  // Cleared before the read, so that a read that throws does not leave a released pointer for the
  // destructor to release again.
  object = nullptr;
  object = ReadSharedReference(ar, expected);
}

}  // namespace

void TSignal::Serialize(platform::Archive& ar) {
  const ModelContext& context = Context();
  const int version = ar.IsStoring() ? context.fileVersionWritten : context.fileVersionRead;
  CElementInList::Serialize(ar);
  SerializeField(ar, name);
  SharedObject(ar, source, nullptr);
  for (int k = 0; k < 5; ++k) SerializeField(ar, signalWords[static_cast<std::size_t>(k)]);
  // Under any other schema the record has no dword here, so reading one would shift all later
  // fields.
  if (ar.IsStoring()) {
    ar.WriteLong(state ? 1 : 0);
  } else if (const std::uint32_t schema = ar.ObjectSchema(); schema == 4 || schema == 0xFFFFFFFFu) {
    const std::int32_t stored = ar.ReadLong();
    if (stored == 0 || stored == 1) state = stored == 1;
  }
  if (version > 11) {
    const platform::ArchiveClass* expected =
        ClassRegistry::Instance().FindClass("CVirtualExpression");
    // Version 15 has the object directly; version 20 has the flag first, and a flag of 0 means no
    // object follows.
    if (version < 20) {
      SharedObject(ar, expressionNode, expected);
    } else {
      // This value matters for storing only; a load overwrites it with the flag from the file.
      std::int32_t present = expressionNode ? 1 : 0;
      SerializeField(ar, present);
      if (present != 0)
        SharedObject(ar, expressionNode, expected);
      else if (ar.IsLoading())
        ReleaseShare(std::exchange(expressionNode, nullptr));
    }
  }
  SerializeField(ar, spiceName);
  // The display name has no field in the record. One set before the load is kept.
  if (ar.IsLoading() && displayName.empty()) displayName = spiceName;
  if (ar.IsStoring()) {
    WriteColorRecord(ar, static_cast<std::uint32_t>(color));
  } else {
    std::uint32_t rgb = 0;
    ReadColorRecord(ar, rgb);
    color = static_cast<std::int32_t>(rgb);
  }
  SerializeField(ar, unitLabel);
  SerializeField(ar, style);
  if (version > 90) {
    SerializeField(ar, signalTexts[0]);
    SerializeField(ar, signalTexts[1]);
  }
  // Each limit adds to the end of the record: version 114 ends after signalWords[6], and the later
  // fields keep the values they had.
  if (version > 112) SerializeField(ar, signalWords[5]);
  if (version > 113) SerializeField(ar, signalWords[6]);
  if (version > 115) SerializeField(ar, signalWords[7]);
  if (version >= 118) {
    SerializeField(ar, signalTexts[2]);
    SerializeField(ar, signalTexts[3]);
    SerializeField(ar, signalReal);
  }
}

void TSignal::LinkToResult(const platform::ArchiveObject* holder, const std::string& title) {
  // The member is nulled before its share is released, so it never points at a released object.
  ReleaseShare(std::exchange(source, nullptr));
  linkedResult = holder;
  resultTitle = title;
}

void TSignal::UnlinkResult(const platform::ArchiveObject* holder) {
  // Only the current holder can cut the link: a late call from an earlier one changes nothing. The
  // title stays.
  if (linkedResult == holder) linkedResult = nullptr;
}

}  // namespace skemora
