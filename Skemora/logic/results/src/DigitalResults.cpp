/*
 * Stores and loads a circuit's digital results, with the file version deciding which record is
 * used and which fields it holds. CCktDoc::SerializeDigitalResults picks the record: the older
 * document is read and dropped, while the template is kept by the circuit. Signals in the template
 * carry their port changes with them. Copies of a signal share one counted change list until
 * MakeDataPrivate gives a signal its own. ReadSignalParts walks the signals already loaded, so it
 * has to run after the template's Serialize.
 */
#include "skemora/DigitalResults.h"

#include <fstream>
#include <memory>

#include "platform/Archive.h"
#include "platform/Messages.h"
#include "skemora/ArchiveFields.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPortChange.h"
#include "skemora/ClassRegistry.h"
#include "skemora/FontRecords.h"
#include "skemora/HeldList.h"
#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TDigitalSignal, "TSignal")
SKEMORA_IMPLEMENT_CLASS(TSigDisplay, "CElementInList")
SKEMORA_IMPLEMENT_CLASS(CDigSimResTemplate, "CObject")
SKEMORA_IMPLEMENT_CLASS(CDigitalSimResDoc, "CObject")


TDigitalSignal::TDigitalSignal() : changes_(CPortChangeList::Create()) {}

TDigitalSignal::TDigitalSignal(const TDigitalSignal& other)
    : TSignal(other),
      partRef(other.partRef),
      isSource(other.isSource),
      a(other.a), b(other.b), c(other.c), d(other.d), e(other.e),
      f(other.f), g(other.g), h(other.h), i(other.i), j(other.j),
      format(other.format),
      references(other.references),
      words(other.words),
      changes_(other.changes_) {
  // The destructor gives this share back. Until MakeDataPrivate runs, a change added through
  // either signal shows in both.
  changes_->AddRef();
}

TDigitalSignal::~TDigitalSignal() { changes_->Release(); }

void TDigitalSignal::SetCleared(bool on) {
  TSignal::SetCleared(on);
  // Switching the flag off again does not bring the format back: it stays 0 until a load or
  // CopyFrom sets it.
  if (on) format = 0;
}

void TDigitalSignal::MakeDataPrivate() {
  CPortChangeList* own = CPortChangeList::Create();
  // The copy is taken before the release, which may give up the last share of the old list.
  changes_->CopyPortChanges(*own);
  changes_->Release();
  changes_ = own;
}

// The result, the vectors, the index signal and the stored result set's fields are not taken over;
// this signal keeps its own.
void TDigitalSignal::CopyFrom(const TDigitalSignal& other) {
  // Without this test the inserts at the end would read from the very vectors they are growing.
  if (&other == this) return;
  name = other.name;
  expression = other.expression;
  indexName = other.indexName;
  unitLabel = other.unitLabel;
  otherTexts = other.otherTexts;
  useStored = other.useStored;
  displayFirst = other.displayFirst;
  displaySecond = other.displaySecond;
  cleared = other.cleared;
  firstMax = other.firstMax, firstMin = other.firstMin;
  secondMax = other.secondMax, secondMin = other.secondMin;
  thirdMin = other.thirdMin, thirdMax = other.thirdMax;
  marks = other.marks;
  scale = other.scale;
  offsets = other.offsets;
  color = other.color, style = other.style, axis = other.axis;
  reserved = other.reserved;
  legacySetting = other.legacySetting;
  SetListIndex(other.GetListIndex());
  partRef = other.partRef;
  isSource = other.isSource;
  a = other.a, b = other.b, c = other.c, d = other.d, e = other.e;
  f = other.f, g = other.g, h = other.h, i = other.i, j = other.j;
  format = other.format;
  other.changes_->AddRef();
  changes_->Release();
  changes_ = other.changes_;
  // Appended, not replaced: copying twice from a signal with two references adds four.
  references.insert(references.end(), other.references.begin(), other.references.end());
  words.insert(words.end(), other.words.begin(), other.words.end());
}

void TDigitalSignal::Serialize(platform::Archive& ar) {
  const ModelContext& context = Context();
  const int version = ar.IsStoring() ? context.fileVersionWritten : context.fileVersionRead;
  // The list element's part only, not TSignal's record: colour, unit and the like have no place in
  // a digital signal's record.
  if (version > 39) CElementInList::Serialize(ar);
  SerializeField(ar, a);
  SerializeField(ar, b);
  if (ar.IsStoring())
    ar.WriteString(name);
  else
    name = ar.ReadString();
  SerializeField(ar, c);
  if (version < 100) {
    if (ar.IsStoring()) {
      // Never in files this program writes: an empty part reference.
      ar.WriteObject(nullptr);
    } else {
      platform::ArchiveObject* object = ar.ReadObject(&CPart::StaticClass());
      // A null or an object of another class leaves the part reference and the source flag as they
      // were.
      if (auto* part = dynamic_cast<CPart*>(object)) {
        partRef = part->GetRefName();
        isSource = part->IsSource() ? 1 : 0;
        // Only the name and the source flag are wanted, so a part created by this read is let go
        // at once. One met earlier in the archive belongs to another owner and is left alone.
        if (ar.LastObjectWasNew()) part->Release();
      }
    }
  } else if (ar.IsLoading()) {
    // A start value: ReadSignalParts later replaces it where the trailer has a non-empty text.
    partRef = name;
  }
  SerializeField(ar, d);
  if (version > 63) {
    if (ar.IsStoring())
      ar.WriteWord(format);
    else
      format = ar.ReadWord();
  }
  if (version > 67) SerializeField(ar, e);
  // A version 80 record ends here, after e: f to j keep their values and no changes are read.
  if (version <= 100) return;
  // The field a comes a second time, so on a load this later value is the one that stays.
  for (std::int32_t* v : {&f, &a, &g, &h, &i, &j}) SerializeField(ar, *v);
  if (ar.IsStoring()) {
    ar.WriteLong(static_cast<std::int32_t>(changes_->GetCount()));
    for (std::size_t k = 0; k < changes_->GetCount(); ++k) ar.WriteObject(&changes_->GetAt(k));
    return;
  }
  const std::int32_t count = ar.ReadLong();
  // A zero or negative count reads nothing. Changes are added to those the list already holds.
  for (std::int32_t k = 0; k < count; ++k) {
    platform::ArchiveObject* object = ar.ReadObject(&CPortChange::StaticClass());
    auto* change = dynamic_cast<CPortChange*>(object);
    // The list owns its changes, so one that was read before is passed over; taking it again would
    // give it two owners.
    if (!change || !ar.LastObjectWasNew()) continue;
    change->m_sig = this;
    changes_->Add(std::unique_ptr<CPortChange>(change));
  }
}

void TSigDisplay::Serialize(platform::Archive& ar) {
  // The base class's Serialize is not called: the record is these two integers alone, and anything
  // added would shift what follows.
  SerializeField(ar, slot);
  SerializeField(ar, mode);
}

CDigSimResTemplate::CDigSimResTemplate() : timeStep(kTypeReal, -1) {
  timeStep.SetReal(2e-8);
  timeStep.SetGiven(true);
}

void CDigSimResTemplate::Serialize(platform::Archive& ar) {
  // Each list read holds a use of every element, also when the record stops part way: the
  // lists let go of their slots when the template goes.
  SerializeHeldList(ar, digitalSignals);
  SerializeHeldList(ar, displays);
  SerializeField(ar, setting);
  if (ar.IsStoring())
    ar.WriteDword(background);
  else
    background = ar.ReadDword();
  timeStep.Serialize(ar);
  for (common::LogFont& font : fonts) SerializeLogFont(ar, font);
  for (std::int32_t& v : displaySettings) SerializeField(ar, v);
  for (std::int32_t& v : reserved) SerializeField(ar, v);
}

void CDigSimResTemplate::ReadSignalParts(platform::Archive& ar) {
  for (CElementInList* element : digitalSignals.Slots()) {
    // The text is read before the element is looked at, because each slot has one. With three
    // slots and a second that is no digital signal, three texts are read and the second is
    // dropped.
    const std::string text = ar.ReadString();
    if (auto* signal = dynamic_cast<TDigitalSignal*>(element); signal && !text.empty())
      signal->partRef = text;
  }
}

void CDigSimResTemplate::WriteSignalParts(platform::Archive& ar) const {
  for (const CElementInList* element : digitalSignals.Slots()) {
    const auto* signal = dynamic_cast<const TDigitalSignal*>(element);
    // A slot without a digital signal still writes an empty text, which keeps the later texts in
    // step with their slots.
    ar.WriteString(signal ? signal->partRef : std::string());
  }
}

void CCktDoc::SerializeDigitalResults(platform::Archive& ar) {
  const ModelContext& context = Context();
  if (ar.IsStoring()) {
    // A version below 70 gets nothing at all, not even a null object.
    if (context.fileVersionWritten >= 70) ar.WriteObject(m_digitalResults.get());
    return;
  }
  const int v = context.fileVersionRead;
  if (v >= 26 && v <= 69) {
    // The record is read to move the archive past it. Its contents go nowhere, and a newly created
    // document is deleted on leaving this block.
    std::unique_ptr<CDigitalSimResDoc> old(ReadObjectOf<CDigitalSimResDoc>(ar));
    if (old && !ar.LastObjectWasNew()) {
      // The object has another owner, so release() keeps the smart pointer from deleting it and
      // only the reference is given back.
      ar.ReturnReference(old.release());
    }
    return;
  }
  if (v < 70) return;
  CDigSimResTemplate* read = ReadObjectOf<CDigSimResTemplate>(ar);
  // A null object in the file leaves the circuit's present template in place.
  if (!read) return;
  if (!ar.LastObjectWasNew()) {
    // Read before by another owner: the document keeps its own.
    ar.ReturnReference(read);
    return;
  }
  // Only a template created by this read gets here; the circuit becomes its owner and the previous
  // one is deleted.
  m_digitalResults.reset(read);
}

CDigitalSimResDoc::CDigitalSimResDoc() : timeStep(kTypeReal, -1) {
  timeStep.SetReal(2e-8);
  timeStep.SetGiven(true);
}

void CDigitalSimResDoc::Serialize(platform::Archive& ar) {
  const ModelContext& context = Context();
  const int version = ar.IsStoring() ? context.fileVersionWritten : context.fileVersionRead;
  SerializeHeldList(ar, first);
  SerializeHeldList(ar, second);
  for (std::int32_t& v : settings) SerializeField(ar, v);
  timeStep.Serialize(ar);
  // In a version 65 record the time step is the last field; reading on would take bytes of the
  // next record.
  if (version < 66) return;
  for (common::LogFont& font : fonts) SerializeLogFont(ar, font);
  for (std::int32_t& v : displaySettings) SerializeField(ar, v);
}

bool CDigitalSimResDoc::CanCloseFrame() const {
  if (otherWindows > 0 || noPrompt) return true;
  // The empty callback is tested first, since calling an empty std::function throws.
  return !askSaveChanges || askSaveChanges();
}

bool CDigitalSimResDoc::OnOpenDocument(const std::string& path) {
  // The stream is a temporary that closes again right after the test. On failure the lists are
  // untouched.
  if (!std::ifstream(path, std::ios::binary)) {
    platform::Alert("Failed to open document.");
    return false;
  }
  // Only the two lists are emptied; settings, time step and fonts keep their values.
  first.DeleteAll();
  second.DeleteAll();
  modified = true;
  return true;
}

}  // namespace skemora
