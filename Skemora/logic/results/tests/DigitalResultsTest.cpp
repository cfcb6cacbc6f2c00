// The digital results a circuit archive carries: a template with its signals, port changes,
// display entries, fonts and settings round trip byte for byte; a digital signal reads the
// fields of its file's version; the trailer's part references; every truncation fails.
#include "skemora/DigitalResults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/Archive.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPortChange.h"
#include "skemora/CVertex.h"
#include "skemora/ClassRegistry.h"
#include "skemora/FontRecords.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

// The fixture puts both context versions back to this value, and the tests that write the current
// form use it too.
constexpr int kVersion = ModelContext::kWriteVersion;

class DigitalResultsTest : public ::testing::Test {
 protected:
  // The file versions live in the shared context, not in an archive. A test that leaves 39 or 99
  // there would change what the next test reads and writes, so both are put back after each test,
  // also after a failed one.
  void TearDown() override {
    Context().fileVersionRead = kVersion;
    Context().fileVersionWritten = kVersion;
  }
};

// Makes a signal that belongs to the caller, who hands it to a list or wraps it in a unique_ptr.
// Change k has time 10 * k and value k, so three changes stand at times 0, 10 and 20.
TDigitalSignal* Signal(const std::string& name, int changes) {
  auto* s = new TDigitalSignal;
  s->name = name;
  s->d = 7;
  s->format = 3;
  for (int k = 0; k < changes; ++k) {
    auto change = std::make_unique<CPortChange>();
    change->time = 10 * k;
    change->value = k;
    s->Changes().Add(std::move(change));
  }
  return s;
}

// Gives the template values that differ from a new one's, so a field lost on the way shows up. The
// second signal has no changes, which covers an empty change list.
void FillTemplate(CDigSimResTemplate& t) {
  Signal("U1", 3)->AddToList(t.digitalSignals);
  Signal("BUS", 0)->AddToList(t.digitalSignals);
  for (int slot : {2, 5}) {
    auto* entry = new TSigDisplay;
    entry->slot = slot;
    entry->AddToList(t.displays);
  }
  t.fonts[1].height = -12;
  t.fonts[1].weight = 700;
  t.fonts[1].SetFaceName("Courier");
  t.displaySettings = {1, 2, 3};
  t.background = 0x123456;
  t.setting = 9;
}

// Sets the written version itself, because a caller may have left another one in the context. Two
// templates with equal bytes here agree in everything the current version stores.
std::string Stored(CDigSimResTemplate& t) {
  Context().fileVersionWritten = kVersion;
  platform::Archive out;
  t.Serialize(out);
  return out.Bytes();
}

TEST_F(DigitalResultsTest, ANewTemplateHasAWhiteBackgroundAndItsTimeStep) {
  CDigSimResTemplate t;
  EXPECT_EQ(t.background, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(t.timeStep.GetDouble(), 2e-8);
  EXPECT_EQ(t.digitalSignals.GetSize(), 0);
}

// Besides the fields, this checks who holds the loaded signals and that the record is read to its
// last byte.
TEST_F(DigitalResultsTest, ATemplateRoundTripsByteForByteAndItsSignalsTakeAShare) {
  CDigSimResTemplate t;
  FillTemplate(t);
  const std::string bytes = Stored(t);

  Context().fileVersionRead = kVersion;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  CDigSimResTemplate back;
  back.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  ASSERT_EQ(back.digitalSignals.GetSize(), 2);
  auto* first = dynamic_cast<TDigitalSignal*>(back.digitalSignals.GetElement(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "U1");
  // No reference was set on the written signal; the read gives it the signal's own name.
  EXPECT_EQ(first->partRef, "U1");
  EXPECT_EQ(first->Changes().GetCount(), 3u);
  EXPECT_EQ(first->Changes().GetAt(2).time, 20);
  // A list's load holds its elements without a count of their own; the template adds one.
  EXPECT_EQ(first->GetRefCount(), 1);
  EXPECT_EQ(back.digitalSignals.GetElement(1)->GetRefCount(), 1);
  EXPECT_EQ(back.fonts[1], t.fonts[1]);
  EXPECT_EQ(back.displaySettings, t.displaySettings);
  EXPECT_EQ(static_cast<TSigDisplay*>(back.displays.GetElement(1))->slot, 5);
  // Storing the loaded template again also catches fields that have no check of their own above.
  EXPECT_EQ(Stored(back), bytes);

  // Tries every seventh length from 0, the empty archive, each with a new template so that no
  // state is left from the failed read before.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
    platform::Archive part(bytes.substr(0, cut), &ClassRegistry::Instance());
    CDigSimResTemplate broken;
    EXPECT_THROW(broken.Serialize(part), platform::ArchiveError) << cut;
  }
}

// A damaged record whose list names an object that something else holds (a wiring vertex read
// before it) lets go only of the use the list took, whether the record reads whole or stops
// after that list; the list releases its slots when its owner goes.
TEST_F(DigitalResultsTest, AListNamingAnObjectHeldElsewhereLetsGoOnlyOfItsOwnUse) {
  using Pick = std::function<CMyObArray&(CDigSimResTemplate&)>;
  using PickOld = std::function<CMyObArray&(CDigitalSimResDoc&)>;
  // Exactly one of the two pickers is set in each row. It decides which record type is written and
  // read, and through that the file version.
  const struct {
    const char* name;
    Pick inTemplate;
    PickOld inOldDocument;
  } cases[] = {
      {"signals", [](CDigSimResTemplate& t) -> CMyObArray& { return t.digitalSignals; }, nullptr},
      {"displays", [](CDigSimResTemplate& t) -> CMyObArray& { return t.displays; }, nullptr},
      {"old first", nullptr, [](CDigitalSimResDoc& d) -> CMyObArray& { return d.first; }},
      {"old second", nullptr, [](CDigitalSimResDoc& d) -> CMyObArray& { return d.second; }},
  };
  for (const auto& c : cases) {
    // The older document is written as version 66, the first of the two versions tested below
    // whose record carries fonts.
    const int version = c.inTemplate ? kVersion : 66;
    std::string bytes;
    {
      auto* vertex = new CVertex(5, 7);
      vertex->Retain();
      Context().fileVersionWritten = version;
      platform::Archive out;
      // The vertex goes out ahead of the record, so the list inside the record names an object the
      // reader has already met and handed out.
      out.WriteObject(vertex);
      if (c.inTemplate) {
        CDigSimResTemplate t;
        FillTemplate(t);
        vertex->Retain();
        vertex->AddToList(c.inTemplate(t));
        t.Serialize(out);
      } else {
        CDigitalSimResDoc d;
        vertex->Retain();
        vertex->AddToList(c.inOldDocument(d));
        d.Serialize(out);
      }
      vertex->Release();
      bytes = out.Bytes();
    }
    for (const bool whole : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.name << (whole ? " whole" : " cut"));
      // Counted before the vertex is read, so one vertex more than this is right while the test
      // holds it, and none more after its release.
      const std::size_t live = CVertex::LiveCount();
      Context().fileVersionRead = version;
      // The cut falls in the last fields, after every list.
      platform::Archive in(whole ? bytes : bytes.substr(0, bytes.size() - 2),
                           &ClassRegistry::Instance());
      auto* held = static_cast<CVertex*>(in.ReadObject(&CVertex::StaticClass()));
      ASSERT_NE(held, nullptr);
      // This is the test's own use. While a whole record stands the count is 2, this one and the
      // list's; once the list is gone it must be back at 1.
      held->Retain();
      {
        // Both records are built but one is read. The inner scope ends their lives before the
        // counts below are taken, because the lists let go of their elements on destruction.
        CDigSimResTemplate t;
        CDigitalSimResDoc d;
        auto read = [&] {
          if (c.inTemplate)
            t.Serialize(in);
          else
            d.Serialize(in);
        };
        if (whole) {
          read();
          EXPECT_EQ(in.BytesLeft(), 0u);
          CMyObArray& list = c.inTemplate ? c.inTemplate(t) : c.inOldDocument(d);
          // The vertex was added last. The signals list holds two signals and then the vertex, so
          // it is found at index 2 of 3.
          EXPECT_EQ(list.IndexOf(held), list.GetSize() - 1);
          EXPECT_EQ(held->GetRefCount(), 2);
        } else {
          // The last two bytes are gone, so the read throws after the lists are loaded, and the
          // half-read record still has to give back its use of the vertex.
          EXPECT_THROW(read(), platform::ArchiveError);
        }
      }
      // An assertion rather than an expectation: if the vertex had been destroyed too early, the
      // lines below would go through a dangling pointer.
      ASSERT_EQ(CVertex::LiveCount(), live + 1);
      EXPECT_EQ(held->GetRefCount(), 1);
      EXPECT_EQ(held->GetX(), 5);
      held->Release();
      EXPECT_EQ(CVertex::LiveCount(), live);
    }
  }
}

// Writes and reads one signal in each version and checks size, position and the fields that depend
// on the version. The sizes do not simply grow: version 99 takes 28 bytes beside the name, version
// 100 takes 26 and version 101 takes 54.
TEST_F(DigitalResultsTest, ASignalReadsTheFieldsOfItsFilesVersion) {
  const struct {
    int version;
    std::size_t bytes;  // beyond the name's counted text
  } cases[] = {{39, 4 + 4 + 4 + 2 + 4}, {63, 4 + 4 + 4 + 4 + 2 + 4}, {67, 4 + 4 + 4 + 4 + 2 + 4 + 2},
               {99, 4 + 4 + 4 + 4 + 2 + 4 + 2 + 4}, {100, 4 + 4 + 4 + 4 + 4 + 2 + 4},
               {101, 4 + 4 + 4 + 4 + 4 + 2 + 4 + 6 * 4 + 4}};
  for (const auto& c : cases) {
    TDigitalSignal s;
    s.name = "Q";
    s.e = 11;
    Context().fileVersionWritten = c.version;
    platform::Archive out;
    s.Serialize(out);
    EXPECT_EQ(out.Bytes().size(), c.bytes + 2) << c.version;  // "Q" takes two bytes

    // Four extra bytes follow the record. Exactly these must be left, which shows a read that
    // takes too much as well as one that takes too little.
    Context().fileVersionRead = c.version;
    platform::Archive in(out.Bytes() + "rest", &ClassRegistry::Instance());
    TDigitalSignal back;
    back.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 4u) << c.version;
    EXPECT_EQ(back.name, "Q");
    // From version 100 the loaded reference equals the name; before that it stays empty.
    EXPECT_EQ(back.partRef, c.version >= 100 ? "Q" : "") << c.version;
    // The value 11 comes back only from versions above 67. In the older ones it is not in the
    // record, and the new signal keeps -1.
    EXPECT_EQ(back.e, c.version > 67 ? 11 : -1) << c.version;
  }
}

// The part's own stored form is the list element's here, so only the object's place in the
// record is shown: it is read whole and the name is not taken for the part reference.
TEST_F(DigitalResultsTest, BeforeVersion100APartObjectIsReadInTheRecord) {
  // The record is put together by hand in the order the reader expects. A part object that was
  // skipped or half read would shift the fields after it, and bytes would be left or run out.
  Context().fileVersionWritten = 99;
  CPart part;
  platform::Archive out;
  for (std::int32_t v : {0, 0, 0}) out.WriteLong(v);  // list index, A, B
  out.WriteString("signal");
  out.WriteLong(1);  // C
  out.WriteObject(&part);
  out.WriteLong(-1);  // D
  out.WriteWord(1);
  out.WriteLong(-1);  // E
  Context().fileVersionRead = 99;
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  TDigitalSignal s;
  s.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(s.partRef, "");
  EXPECT_EQ(s.isSource, 0);
  EXPECT_EQ(s.name, "signal");
  EXPECT_EQ(s.e, -1);
}

// The trailer holds one text for each signal, in list order: "U9" goes to element 0 and the empty
// text to element 1. It holds no objects, so the archive needs no class registry.
TEST_F(DigitalResultsTest, TheTrailerRenamesTheSignalsPartsThatItNames) {
  CDigSimResTemplate t;
  FillTemplate(t);
  platform::Archive out;
  out.WriteString("U9");
  out.WriteString("");
  platform::Archive in(out.Bytes());
  t.ReadSignalParts(in);
  EXPECT_EQ(static_cast<TDigitalSignal*>(t.digitalSignals.GetElement(0))->partRef, "U9");
  EXPECT_EQ(static_cast<TDigitalSignal*>(t.digitalSignals.GetElement(1))->partRef, "");
}

// The circuit file's digital results: the template from version 70 (and its trailer of part
// references above 125), an older results document from 26 to 69, read and dropped.
TEST_F(DigitalResultsTest, TheCircuitFileCarriesTheTemplateFrom70AndAnOlderDocumentBefore) {
  // Written right after the results. Reading it back intact proves that the read before it stopped
  // at the right byte.
  constexpr std::uint32_t kSentinel = 0x5E471E11u;
  CCktDoc written;
  written.m_digitalResults = std::make_shared<CDigSimResTemplate>();
  FillTemplate(*written.m_digitalResults);
  // The reference differs from the signal's name, BUS, so "U7" after the load can come only from
  // the trailer and not from the name.
  static_cast<TDigitalSignal*>(written.m_digitalResults->digitalSignals.GetElement(1))->partRef =
      "U7";
  Context().fileVersionWritten = kVersion;
  platform::Archive out;
  written.SerializeDigitalResults(out);
  // The trailer is a call of its own after the template, and the reading side below has to keep
  // the same order.
  written.m_digitalResults->WriteSignalParts(out);
  out.WriteDword(kSentinel);

  CCktDoc read;
  read.m_digitalResults = std::make_shared<CDigSimResTemplate>();
  const CDigSimResTemplate* constructed = read.m_digitalResults.get();
  Context().fileVersionRead = kVersion;
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  read.SerializeDigitalResults(in);
  // The load puts a new template in place instead of filling the old one, so pointers and
  // references to the old template must not be used after it. The reference t is taken after the
  // read for that reason.
  ASSERT_NE(read.m_digitalResults.get(), constructed);
  read.m_digitalResults->ReadSignalParts(in);
  EXPECT_EQ(in.ReadDword(), kSentinel);
  CDigSimResTemplate& t = *read.m_digitalResults;
  ASSERT_EQ(t.digitalSignals.GetSize(), 2);
  // This signal was given no reference before writing. It takes its name, "U1", on reading, and
  // the trailer leaves that standing.
  EXPECT_EQ(static_cast<TDigitalSignal*>(t.digitalSignals.GetElement(0))->partRef, "U1");
  EXPECT_EQ(static_cast<TDigitalSignal*>(t.digitalSignals.GetElement(1))->partRef, "U7");
  EXPECT_EQ(t.background, 0x123456u);
  EXPECT_EQ(Stored(t), Stored(*written.m_digitalResults));

  // Versions 26 to 69 carry the older document, which leaves the template as it was; earlier
  // files carry neither.
  for (int v : {25, 26, 69}) {
    SCOPED_TRACE(v);
    platform::Archive old;
    // For version 25 the archive holds just the sentinel, so a read that took even one byte for
    // the results would spoil it.
    if (v >= 26) {
      Context().fileVersionWritten = v;
      CDigitalSimResDoc stored;
      old.WriteObject(&stored);
    }
    old.WriteDword(kSentinel);
    Context().fileVersionRead = v;
    platform::Archive back(old.Bytes(), &ClassRegistry::Instance());
    // The pointer is compared, not the content: an older document must not cause a new template to
    // be put in place.
    const CDigSimResTemplate* before = read.m_digitalResults.get();
    read.SerializeDigitalResults(back);
    EXPECT_EQ(back.ReadDword(), kSentinel);
    EXPECT_EQ(read.m_digitalResults.get(), before);
  }
  // A template cut short is the archive's error; the document keeps its template.
  const CDigSimResTemplate* kept = read.m_digitalResults.get();
  Context().fileVersionRead = kVersion;
  // Forty bytes are less than the whole template. The unchanged pointer shows that a template
  // replaces the document's own only once it has been read without error.
  platform::Archive cut(out.Bytes().substr(0, 40), &ClassRegistry::Instance());
  EXPECT_THROW(read.SerializeDigitalResults(cut), platform::ArchiveError);
  EXPECT_EQ(read.m_digitalResults.get(), kept);
}

// A copy uses the same change list as its source, with a count of 2, so a change made through one
// shows in the other. MakeDataPrivate gives the copy a list of its own with the same two entries,
// and the source's count falls back to 1.
TEST_F(DigitalResultsTest, SignalsShareTheirChangesUntilMadePrivate) {
  std::unique_ptr<TDigitalSignal> s(Signal("U1", 2));
  TDigitalSignal copy(*s);
  EXPECT_EQ(&copy.Changes(), &s->Changes());
  EXPECT_EQ(s->Changes().GetRefCount(), 2);
  copy.MakeDataPrivate();
  EXPECT_NE(&copy.Changes(), &s->Changes());
  EXPECT_EQ(copy.Changes().GetCount(), 2u);
  EXPECT_EQ(s->Changes().GetRefCount(), 1);

  TDigitalSignal other;
  // CopyFrom takes the name and shares the changes but leaves the target's words alone, so the 4
  // set here must survive.
  other.words = {4};
  other.CopyFrom(*s);
  EXPECT_EQ(&other.Changes(), &s->Changes());
  EXPECT_EQ(other.name, "U1");
  EXPECT_EQ(other.words, std::vector<std::uint16_t>{4});
  EXPECT_TRUE(other.IsDigital());
  other.SetCleared(true);
  EXPECT_EQ(other.format, 0);
}

TEST_F(DigitalResultsTest, AFontRecordRoundTripsAndATruncatedOneFails) {
  common::LogFont font;
  font.height = -13;
  font.escapement = 900;
  font.italic = 1;
  font.pitchAndFamily = 34;
  font.SetFaceName("Arial");
  platform::Archive out;
  SerializeLogFont(out, font);
  // Five numbers of 4 bytes, eight single bytes, then the face name as a length byte and five
  // letters: 20 + 8 + 6 = 34 bytes.
  EXPECT_EQ(out.Bytes().size(), 5u * 4 + 8 + 1 + 5);
  platform::Archive in(out.Bytes());
  common::LogFont back;
  SerializeLogFont(in, back);
  EXPECT_EQ(back, font);
  // The record is short, so every length from 0 to 33 is tried, including cuts inside the face
  // name.
  for (std::size_t cut = 0; cut < out.Bytes().size(); ++cut) {
    platform::Archive part(out.Bytes().substr(0, cut));
    common::LogFont broken;
    EXPECT_THROW(SerializeLogFont(part, broken), platform::ArchiveError) << cut;
  }
}

TEST_F(DigitalResultsTest, AnOlderResultsDocumentOfVersion65HasNoFonts) {
  CDigitalSimResDoc doc;
  doc.fonts[0].SetFaceName("Kept");
  doc.fonts[0].height = -11;
  // Stands for the font a document has before it reads. Version 65 must leave it in place, version
  // 66 must replace it with the stored one.
  const common::LogFont constructed = doc.fonts[0];
  for (const int version : {65, 66}) {
    CDigitalSimResDoc stored;
    stored.settings[1] = 0x0000FF;
    stored.fonts[0].SetFaceName("Stored");
    Context().fileVersionWritten = version;
    platform::Archive out;
    stored.Serialize(out);
    Context().fileVersionRead = version;
    platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
    CDigitalSimResDoc back;
    back.fonts[0] = constructed;
    back.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u) << version;
    EXPECT_EQ(back.settings[1], 0x0000FF) << version;
    EXPECT_EQ(back.fonts[0].faceName, version == 65 ? "Kept" : "Stored") << version;
  }
}

// A file that can be opened is enough: its text is no results record, yet the call succeeds,
// empties the list and marks the document modified.
TEST_F(DigitalResultsTest, OpeningAResultsDocumentEmptiesItOnlyForAReadableFile) {
  const std::string path = ::testing::TempDir() + "/results.dig";
  std::ofstream(path) << "anything";
  CDigitalSimResDoc doc;
  (new TSigDisplay)->AddToList(doc.first);
  EXPECT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(doc.first.GetSize(), 0);
  EXPECT_TRUE(doc.modified);

  CDigitalSimResDoc other;
  (new TSigDisplay)->AddToList(other.first);
  // No file has this name, so the call returns false before it touches the document: the entry and
  // the unmodified state both stay.
  EXPECT_FALSE(other.OnOpenDocument(path + ".missing"));
  EXPECT_EQ(other.first.GetSize(), 1);
  EXPECT_FALSE(other.modified);
}

TEST_F(DigitalResultsTest, TheResultsDocumentClosesAtOnceWhenShownElsewhereOrNotPrompting) {
  CDigitalSimResDoc doc;
  int asked = 0;
  // Counts the questions and answers false, so a true result below can come only from a path that
  // does not ask.
  doc.askSaveChanges = [&] { return ++asked, false; };
  EXPECT_FALSE(doc.CanCloseFrame());
  doc.otherWindows = 1;
  EXPECT_TRUE(doc.CanCloseFrame());
  // Put back to 0 so that the next check rests on noPrompt alone.
  doc.otherWindows = 0;
  doc.noPrompt = true;
  EXPECT_TRUE(doc.CanCloseFrame());
  // Only the first of the three calls may have asked.
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace skemora
