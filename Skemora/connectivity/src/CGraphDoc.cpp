#include "skemora/connectivity/CGraphDoc.h"

#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/FontRecords.h"
#include "skemora/ModelContext.h"
#include "skemora/SharedRecord.h"

namespace skemora {

namespace {

// Lets the holder's share go: objects that keep a use count may be shared with the records
// that named them again.
void Dispose(platform::ArchiveObject* object) { ReleaseShare(object); }

// One object reference the holder keeps: a new object is the holder's, with one share; a
// reference back to an object read before belongs to its first reader and is not kept.
platform::ArchiveObject* ReadOwnedObject(platform::Archive& ar,
                                         const platform::ArchiveClass* expected) {
  platform::ArchiveObject* object = ar.ReadObject(expected);
  if (object && !ar.LastObjectWasNew()) {
    ar.ReturnReference(object);
    return nullptr;
  }
  // Taken: a list read later that names it again is refused rather than freeing it twice.
  if (object) {
    ar.Claim(object);
    RetainShare(object);
  }
  return object;
}

// The holders whose blocks are being read, innermost first, each link kept on its reader's
// stack. A damaged block can name one of them in a plot list below it; that reference is
// dropped, so no holder owns its own reader. The thread's entry is a plain pointer: a
// thread-local object with a destructor would keep the library loaded while the thread lives.
struct HolderBeingRead;
thread_local const HolderBeingRead* innermostHolderRead = nullptr;

struct HolderBeingRead {
  explicit HolderBeingRead(const CGraphDoc* h) : holder(h), outer(innermostHolderRead) {
    innermostHolderRead = this;
  }
  ~HolderBeingRead() { innermostHolderRead = outer; }
  HolderBeingRead(const HolderBeingRead&) = delete;
  HolderBeingRead& operator=(const HolderBeingRead&) = delete;

  const CGraphDoc* holder;
  const HolderBeingRead* outer;
};

bool IsBeingRead(const CElementInList* element) {
  const auto* holder = dynamic_cast<const CGraphDoc*>(element);
  if (!holder) return false;
  for (const HolderBeingRead* h = innermostHolderRead; h; h = h->outer)
    if (h->holder == holder) return true;
  return false;
}

const platform::ArchiveClass* RegisteredClass(const char* name) {
  return ClassRegistry::Instance().FindClass(name);
}

}  // namespace

SKEMORA_IMPLEMENT_CLASS(CGraphDoc, "CElementInList")

CGraphDoc::CGraphDoc() { Context().lastResultsHolder = this; }

CGraphDoc::~CGraphDoc() {
  for (auto& list : textFields)
    for (platform::ArchiveObject* field : list) Dispose(field);
  for (platform::ArchiveObject* object : objects) Dispose(object);
  // A damaged block can name a holder in a plot list below itself (itself, or a holder whose
  // list names it): a holder already being destroyed is not let go again from inside its own
  // destructor.
  destroying_ = true;
  for (int i = 0; i < plotList.GetSize(); ++i) {
    auto* holder = dynamic_cast<CGraphDoc*>(plotList.GetAt(i));
    if (holder && holder->destroying_) plotList.SetAt(i, nullptr);
  }
  // Each plot-list element holds the one use the read gave it; the list lets it go.
  plotList.DeleteAll();
  ModelContext& context = Context();
  if (results) {
    if (context.currentResults == results) context.currentResults = nullptr;
    Dispose(results);
  }
  if (context.lastResultsHolder == this) context.lastResultsHolder = nullptr;
}

void CGraphDoc::Serialize(platform::Archive& ar) {
  if (!ar.IsLoading()) return;
  ModelContext& context = Context();
  const HolderBeingRead reading(this);
  try {
    const int v = ar.ReadShort();
    context.fileVersionRead = v;
    if (v < 10 || v > 500) {
      if (platform::ShowMessage(kResultsVersionQuestion, "Confirm", platform::Buttons::YesNo,
                                platform::Icon::Question) != platform::Answer::Yes) {
        context.currentResults = nullptr;
        context.abortOpen = true;
        return;
      }
    }
    ReadBlock(ar, v);
  } catch (const platform::ArchiveError&) {
    platform::Alert(kResultsCrashMessage);
    context.abortOpen = true;
  }
}

void CGraphDoc::ReadBlock(platform::Archive& ar, int v) {
  ModelContext& context = Context();
  if (v < 94) {
    results = ReadOwnedObject(ar, RegisteredClass("CSimulationResult"));
    if (results) context.currentResults = results;
  }
  if (v > 43 && v < 71) w1 = ar.ReadWord() != 0;
  if (v > 48) w2 = ar.ReadShort();
  if (v > 60) {
    for (int i : {0, 1, 2, 4, 3}) SerializeLogFont(ar, fonts[static_cast<std::size_t>(i)]);
    SerializeLogFont(ar, fonts[5]);
  }
  if (v > 64)
    for (int i : {0, 1, 2, 4, 3}) ReadColorRecord(ar, colours[static_cast<std::size_t>(i)]);
  if (v > 90) w3 = ar.ReadShort();
  if (v > 91) w4 = ar.ReadShort();
  if (v > 95) w5 = ar.ReadWord() != 0;

  r1 = ar.ReadDouble();
  r2 = ar.ReadDouble();
  d[1] = ar.ReadDword();
  d[2] = ar.ReadDword();
  d[3] = ar.ReadDword();
  p1p2[0] = ar.ReadDword();
  p1p2[1] = ar.ReadDword();
  r3 = ar.ReadDouble();
  d[4] = ar.ReadDword();
  p1p2[2] = ar.ReadDword();
  p1p2[3] = ar.ReadDword();
  w6 = ar.ReadWord();
  w7 = ar.ReadWord();

  if (v > 93) {
    w8 = ar.ReadShort();
    ar.ReadObjectArray(nullptr, [&](platform::ArchiveObject* object, bool isNew) {
      if (!object) return;
      if (isNew) {
        ar.Claim(object);
        RetainShare(object);
        objects.push_back(object);
      } else
        ar.ReturnReference(object);
    });
  }
  if (v > 99) {
    // Each element read takes the list's use, also when the list stops part way (the
    // destructor lets the list go, and a signal of it may hold a share of an element too).
    auto holdEach = [&] {
      for (int i = 0; i < plotList.GetSize(); ++i) {
        CElementInList* element = plotList.GetAt(i);
        if (IsBeingRead(element)) {
          plotList.SetAt(i, nullptr);
          continue;
        }
        if (!element) continue;
        element->SetListIndex(i);
        element->Retain();
      }
    };
    try {
      plotList.Serialize(ar);
    } catch (...) {
      holdEach();
      throw;
    }
    holdEach();
  }
  if (v > 100) {
    w9 = ar.ReadWord();
    d[5] = ar.ReadDword();
    d[6] = ar.ReadDword();
  }
  if (v > 101) r4 = ar.ReadDouble();
  if (v > 107) {
    ReadColorRecord(ar, colour6);
    colour6Copy = colour6;
  }
  if (v > 108) {
    d[7] = ar.ReadDword();
    d[8] = ar.ReadDword();
    if (d[8] != 0 && d[8] != 1) d[8] = 0;
    t1 = ar.ReadString();
    t2 = ar.ReadString();
    t3 = ar.ReadString();
    ReadColorRecord(ar, colour7);
    w4 = ar.ReadLong();
    d[9] = ar.ReadDword();
    w2 = ar.ReadLong();
    d[10] = ar.ReadDword();
    d[11] = ar.ReadDword();
    SerializeLogFont(ar, furtherFonts[0]);
    SerializeLogFont(ar, furtherFonts[1]);
    d[12] = ar.ReadDword();
    w3 = ar.ReadLong();
  }
  if (v > 113) w10 = ar.ReadWord();
  if (v > 114) w11 = ar.ReadWord();
  if (v > 116) {
    d[13] = ar.ReadDword();
    d[15] = ar.ReadDword();
    d[14] = ar.ReadDword();
    d[16] = ar.ReadDword();
    for (CValue& value : values) value.Serialize(ar);
    for (int i = 17; i <= 20; ++i) d[static_cast<std::size_t>(i)] = ar.ReadDword();
  }
  if (v > 117) {
    for (std::int32_t& flag : kindFlags) flag = ar.ReadLong();
    // Stored as flag 4, flag 0/3, flag 2, flag 1; the last true test wins.
    if (kindFlags[0] != 0) graphKind = 4;
    if (kindFlags[1] != 0) graphKind = 0;
    if (kindFlags[2] != 0) graphKind = 2;
    if (kindFlags[3] != 0) graphKind = 1;
    if (kindFlags[1] == 2) graphKind = 3;
    for (auto& list : textFields) {
      const std::size_t at = ar.Position();
      const std::uint16_t n = ar.ReadWord();
      // Every reference takes at least a word.
      if (static_cast<std::size_t>(n) * 2 > ar.BytesLeft())
        throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile,
                                     "text-field count beyond the block", at);
      for (std::uint16_t i = 0; i < n; ++i)
        if (platform::ArchiveObject* object = ReadOwnedObject(ar, &CTextField::StaticClass())) {
          // The class check admits text fields only.
          if (auto* field = dynamic_cast<CTextField*>(object))
            list.push_back(field);
          else
            Dispose(object);
        }
    }
  }
  if (v > 120) w12 = ar.ReadShort();
}

void CGraphDoc::ReadExtension128(platform::Archive& ar) {
  if (Context().fileVersionRead < 128) return;
  e1 = ar.ReadShort();
  e2 = ar.ReadWord() != 0;
  e3 = ar.ReadWord() != 0;
  ReadColorRecord(ar, extColour4);
  ReadColorRecord(ar, extColour5);
}

void CGraphDoc::ReadExtension140(platform::Archive& ar) {
  if (Context().fileVersionRead < 140) return;
  e6 = ar.ReadDword();
  e7 = ar.ReadDword();
}

void CGraphDoc::ReadExtension150(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  if (v <= 150) return;
  e8 = ar.ReadDword();
  if (v >= 153) ReadColorRecord(ar, extColour9);
}

}  // namespace skemora
