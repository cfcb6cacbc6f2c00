// Stored result sets and their signals read from fixtures written from the record tables, each
// followed by a sentinel: the fields each version holds, the links, the AC sensitivity
// analysis, the document's stored run results, and the failures of cut and oversized records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ResultRecordWriter.h"
#include "LegacyRecordSupport.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/ModelContext.h"
#include "skemora/TSignal.h"
#include "skemora/connectivity/legacy/CSimulationResult.h"
#include "skemora/connectivity/legacy/ExpressionRecords.h"
#include "skemora/connectivity/legacy/LegacyResults.h"
#include "skemora/connectivity/simulate.h"

namespace skemora {
namespace {

using namespace legacytest;

// A unique_ptr skips its deleter for null, so this runs only for a real object. It gives up one
// reference instead of deleting, since others may hold the object too.
struct ReleaseShared {
  void operator()(platform::ArchiveObject* object) const { ReleaseShare(object); }
};
template <class T>
using Shared = std::unique_ptr<T, ReleaseShared>;

// The context outlives a single test, so it is reset on both sides of each one; otherwise a file
// version set by one test could reach the next. The classes are registered before an archive has
// to find one by its stored tag.
class ResultRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLegacyResultClasses();
    Context().Reset();
  }
  void TearDown() override { Context().Reset(); }

  // Reads one object of class T from the bytes at version v; the sentinel must follow.
  template <class T>
  Shared<T> ReadAt(int v, const std::string& bytes) {
    // The record does not carry its file version, so it must be set before the read chooses its
    // branches.
    Context().fileVersionRead = v;
    platform::Archive ar(bytes, &ClassRegistry::Instance());
    Shared<T> object(ReadObjectOf<T>(ar));
    // Takes the reference that ReleaseShared later gives back. A null result has none to take and
    // is left to the caller's own check.
    if (object) object->Retain();
    // A reader that took too many or too few bytes meets something other than the sentinel here,
    // even if the fields it read look right.
    EXPECT_EQ(ar.ReadDword(), kSentinel) << "version " << v;
    EXPECT_EQ(ar.BytesLeft(), 0u);
    return object;
  }
};

TEST_F(ResultRecords, EveryVersionReadsItsFieldsAndStopsAtTheSentinel) {
  // The list holds both sides of the writer's thresholds, such as 35 and 36 for setting7 or 90 and
  // 91 for the old fields, so a comparison that is off by one fails at one of them.
  for (int v : {35, 36, 69, 70, 71, 72, 74, 75, 76, 77, 90, 91, 114, 115, 116, 117, 118, 119}) {
    SCOPED_TRACE(v);
    const ResultFields f;
    Shared<CSimulationResult> r = ReadAt<CSimulationResult>(v, ResultFixture(v, f));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->signalList.size(), 2u);
    for (TSignal* s : r->signalList) {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->name, "v(out)");
    }
    auto* tran = dynamic_cast<CTranSweep*>(r->analysis);
    ASSERT_NE(tran, nullptr);
    // A count of 1 means that the result alone holds the analysis and that reading left no extra
    // reference behind.
    EXPECT_EQ(tran->GetRefCount(), 1);
    EXPECT_EQ(tran->GetValueCount(), 2);
    EXPECT_EQ(r->title, "tran1");
    EXPECT_EQ(r->graphable, 1);
    EXPECT_EQ(r->resultNumber, 4);
    EXPECT_EQ(r->showTextCopy, 9);
    EXPECT_EQ(r->setting1, 101);
    EXPECT_EQ(r->logX, 1);
    EXPECT_EQ(r->setting4, 104);
    EXPECT_EQ(r->setting6, 106);
    // The old fields of item 10 to 17 up to 90: the colour kept, the rest dropped.
    EXPECT_EQ(r->setting2, v < 91 ? 102 : 0);
    EXPECT_EQ(r->setting3, v < 91 ? 103 : 0);
    // The first stored word is the low byte: 0x1A, 0x2B and 0x3C give 0x3C2B1A.
    EXPECT_EQ(r->color, v < 91 ? 0x3C2B1Au : 0u);
    EXPECT_EQ(r->oldTexts[0], "");
    EXPECT_EQ(r->oldSetting, 0);
    EXPECT_EQ(r->setting7, v > 35 ? 107 : 0);
    EXPECT_EQ(r->setting8, v > 35 ? 108 : 0);
    // The stored value is 3 and the expected one a bool, so the reader must have turned the 3 into
    // true.
    EXPECT_EQ(r->settingFlag, v > 71);
    if (v < 115) {
      EXPECT_TRUE(r->entryNames.empty());
      continue;
    }
    ASSERT_EQ(r->entryNames.size(), 2u);
    EXPECT_EQ(r->entryNames[1], "second");
    EXPECT_EQ(r->entryTexts[0], "alpha");
    // The stored doubles become whole-number text cut toward zero: 12.75 gives 12 and -3.5 gives
    // -3, where rounding down would give -4.
    EXPECT_EQ(r->entryValues[0], "12");
    EXPECT_EQ(r->entryValues[1], "-3");
    // Versions 115 and 116 store neither field, and the entry gets flag 1 and count 0. The 300 is
    // read from 16 bits at 117 and 118 and from 32 bits at 119.
    EXPECT_EQ(r->entryFlags[0], v < 117 ? 1 : 5);
    EXPECT_EQ(r->entryCounts[0], v < 117 ? 0 : 300);
  }
}

TEST_F(ResultRecords, SignalsAreLinkedToTheirResultBelow90AndWhenUnlinked) {
  // The first signal names another result set as its source.
  ResultFields f;
  // The inner record takes its version from the context, so that has to be set before the fixture
  // is built, not just before it is read.
  f.signalList[0].source = [](FixtureWriter& w) {
    w.NewObject("CSimulationResult");
    ResultFields inner;
    // Without signals of its own the inner result leaves the outer two as the only signals in the
    // fixture.
    inner.signalList.clear();
    inner.title = "older";
    WriteResultRecord(w, Context().fileVersionRead, inner);
  };
  for (int v : {89, 91}) {
    SCOPED_TRACE(v);
    Context().fileVersionRead = v;
    const std::string bytes = ResultFixture(v, f);
    Shared<CSimulationResult> r = ReadAt<CSimulationResult>(v, bytes);
    ASSERT_TRUE(r);
    TSignal& linked = *r->signalList[0];
    TSignal& plain = *r->signalList[1];
    // The plain signal has no source, so at both versions it is linked to the result that holds it
    // and takes that result's title.
    EXPECT_EQ(plain.GetLinkedResult(), r.get());
    EXPECT_EQ(plain.resultTitle, "tran1");
    // The link back to the result adds no reference to the signal.
    EXPECT_EQ(plain.GetRefCount(), 1);
    // At 89 the link wins: the source read from the file is dropped and the outer title tran1 is
    // taken. At 91 the stored source stays and the signal is not linked.
    if (v < 90) {
      EXPECT_EQ(linked.GetLinkedResult(), r.get());
      EXPECT_EQ(linked.source, nullptr);
      EXPECT_EQ(linked.resultTitle, "tran1");
    } else {
      auto* older = dynamic_cast<CSimulationResult*>(linked.source);
      ASSERT_NE(older, nullptr);
      EXPECT_EQ(older->title, "older");
      EXPECT_EQ(linked.GetLinkedResult(), nullptr);
    }
  }
}

TEST_F(ResultRecords, AnAcSensitivityResultBefore116HoldsACopyOfTheAnalysisRead) {
  for (int v : {115, 116}) {
    SCOPED_TRACE(v);
    Context().fileVersionRead = v;
    FixtureWriter w;
    WriteResultRecord(w, v, ResultFields{});
    w.Sentinel();
    // The record above is untagged because it is read straight into this object, whose kind is
    // given to the constructor; that kind decides what becomes of the analysis.
    CSimulationResult r(kAcSensitivityKind);
    platform::Archive ar(w.Bytes(), &ClassRegistry::Instance());
    r.Serialize(ar);
    EXPECT_EQ(ar.ReadDword(), kSentinel);
    ASSERT_NE(r.analysis, nullptr);
    EXPECT_EQ(r.analysis->GetRefCount(), 1);
    // The fixture stores a CTranSweep. At 115 the reader puts a CACsens in its place, which
    // carries over the s1 of 77 and both values; at 116 the object read stays as it is. The
    // reference count is 1 either way, so the replacement is held once, too.
    if (v < 116) {
      auto* sensitivity = dynamic_cast<CACsens*>(r.analysis);
      ASSERT_NE(sensitivity, nullptr);
      EXPECT_EQ(sensitivity->record.s1, 77);
      ASSERT_EQ(sensitivity->GetValueCount(), 2);
      EXPECT_EQ(sensitivity->GetValue(1)->GetText(), "1u");
    } else {
      EXPECT_NE(dynamic_cast<CTranSweep*>(r.analysis), nullptr);
    }
  }
}

TEST_F(ResultRecords, SignalsReadTheFieldsOfTheirVersion) {
  // The versions lie around the thresholds of the signal record: 11 and 12 for the expression, 19
  // and 20 for its flag, 90 and 91 for the first texts, 112 to 116 for the later words, 117 and
  // 118 for the last texts and the double.
  for (int v : {11, 12, 19, 20, 90, 91, 112, 113, 114, 115, 116, 117, 118}) {
    SCOPED_TRACE(v);
    SignalFields f;
    f.source = [](FixtureWriter& w) {
      w.NewObject("CChangingString");
      w.ar.WriteString("the source");
    };
    FixtureWriter w;
    WriteSignal(w, v, f);
    w.Sentinel();
    Shared<TSignal> s = ReadAt<TSignal>(v, w.Bytes());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetListIndex(), 3);
    EXPECT_EQ(s->name, "v(out)");
    auto* source = dynamic_cast<CChangingString*>(s->source);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetText(), "the source");
    EXPECT_EQ(source->GetRefCount(), 1);
    // A copy shares what the signal holds.
    {
      // Copying shares the source by reference, so the count goes to 2 and falls back to 1 when
      // the inner block ends the copy.
      TSignal copy(*s);
      EXPECT_EQ(copy.source, s->source);
      EXPECT_EQ(source->GetRefCount(), 2);
    }
    EXPECT_EQ(source->GetRefCount(), 1);
    EXPECT_EQ(s->signalWords[0], 1);
    EXPECT_EQ(s->signalWords[4], 5);
    EXPECT_TRUE(s->state);
    // A dynamic_cast of null gives null, so this line also works at version 11, where no
    // expression is stored.
    auto* expression = dynamic_cast<CConstantArg*>(s->expressionNode);
    if (v == 11) {
      EXPECT_EQ(s->expressionNode, nullptr);
    } else {
      ASSERT_NE(expression, nullptr);
      EXPECT_EQ(expression->real, 2.5);
      EXPECT_EQ(expression->GetRefCount(), 1);
    }
    EXPECT_EQ(s->spiceName, "V(3)");
    // The record has no display name of its own; it comes out equal to spiceName.
    EXPECT_EQ(s->displayName, "V(3)");
    EXPECT_EQ(s->color, 0x332211);
    EXPECT_EQ(s->unitLabel, "(V)");
    EXPECT_EQ(s->style, 6);
    EXPECT_EQ(s->signalTexts[1], v > 90 ? "text two" : "");
    EXPECT_EQ(s->signalWords[5], v > 112 ? -6 : 0);
    EXPECT_EQ(s->signalWords[6], v > 113 ? 7 : 0);
    EXPECT_EQ(s->signalWords[7], v > 115 ? 8 : 0);
    EXPECT_EQ(s->signalTexts[3], v >= 118 ? "text four" : "");
    EXPECT_EQ(s->signalReal, v >= 118 ? 4.25 : 0.0);
  }
}

TEST_F(ResultRecords, TheStateIsReadForSchema4OrNoneAndLeftAloneOtherwise) {
  // Objects of schema 4 read it: 0 false, 1 true.
  for (std::int32_t stored : {0, 1}) {
    SignalFields f;
    f.state = stored;
    FixtureWriter w;
    WriteSignal(w, 40, f, 4);
    w.Sentinel();
    // The temporary owner lives to the end of the full expression, so the state is read before the
    // signal is released.
    EXPECT_EQ(ReadAt<TSignal>(40, w.Bytes())->state, stored == 1);
  }
  // Schema 3 stores none and leaves it false.
  {
    FixtureWriter w;
    // Schema 3 goes into both the tag and the record, so the state's long is missing. The reader
    // can learn that only from the tag, since the file version is 40 as above.
    WriteSignal(w, 40, SignalFields{}, 3);
    w.Sentinel();
    EXPECT_FALSE(ReadAt<TSignal>(40, w.Bytes())->state);
  }
  // The record read on its own (no stored schema) reads it; 7 leaves the state as it was.
  for (bool initial : {false, true}) {
    SignalFields f;
    f.state = 7;
    FixtureWriter w;
    WriteSignalRecord(w, 40, f, 4);
    w.Sentinel();
    Context().fileVersionRead = 40;
    platform::Archive ar(w.Bytes(), &ClassRegistry::Instance());
    TSignal s;
    // Both starting values are needed to tell leaving the state alone from setting it: a reader
    // that took 7 as true would fail from false, and one that took it as false would fail from
    // true.
    s.state = initial;
    s.Serialize(ar);
    EXPECT_EQ(ar.ReadDword(), kSentinel);
    EXPECT_EQ(s.state, initial);
  }
}

TEST_F(ResultRecords, FromVersion20AFlagOfZeroStoresNoExpression) {
  SignalFields f;
  // Version 20 is the first with the flag: a long of 0 goes out and no object follows, so the next
  // bytes are those of spiceName. That is empty here, and displayName must come out empty with it.
  f.expression = false;
  f.spiceName = "";
  FixtureWriter w;
  WriteSignal(w, 20, f);
  w.Sentinel();
  Shared<TSignal> s = ReadAt<TSignal>(20, w.Bytes());
  EXPECT_EQ(s->expressionNode, nullptr);
  EXPECT_EQ(s->displayName, "");
}

TEST_F(ResultRecords, AStoredSignalIsWrittenAndReadBackByteForByte) {
  // At 19 the expression has no flag, at 20 the flag stands before it, and 118 holds every field,
  // so each of these layouts is compared in full.
  for (int v : {19, 20, 118}) {
    SCOPED_TRACE(v);
    FixtureWriter w;
    WriteSignal(w, v, SignalFields{});
    const std::string fixture = w.Bytes();
    Context().fileVersionRead = v;
    platform::Archive in(fixture, &ClassRegistry::Instance());
    Shared<TSignal> s(ReadObjectOf<TSignal>(in));
    // The version for writing is a setting apart from the one for reading; both must be v, or the
    // bytes could come out in another layout than the fixture's.
    Context().fileVersionWritten = v;
    platform::Archive out;
    out.WriteObject(s.get());
    EXPECT_EQ(out.Bytes(), fixture);
  }
}

// The document's stored run results on their own: every holder reads its record.
TEST_F(ResultRecords, TheDocumentReadsOneResultRecordPerAnalysisKind) {
  // The second number is how many result records the document must take at that version, from none
  // at 19 to 30 at 116.
  struct Case {
    int version;
    int records;
  };
  for (const Case& c :
       {Case{19, 0}, Case{32, 21}, Case{34, 22}, Case{38, 28}, Case{115, 29}, Case{116, 30}}) {
    SCOPED_TRACE(c.version);
    FixtureWriter w;
    for (int k = 0; k < c.records; ++k) {
      ResultFields f;
      // One signal each is enough here and keeps the records short, while the numbered title makes
      // the runs differ.
      f.signalList.resize(1);
      f.title = "run " + std::to_string(k);
      WriteResultRecord(w, c.version, f);
    }
    w.Sentinel();
    Context().fileVersionRead = c.version;
    CCktDoc doc;
    platform::Archive ar(w.Bytes(), &ClassRegistry::Instance());
    doc.ReadStoredResults(ar);
    // With one holder too few, the next record would stand where the sentinel is expected; with
    // one too many, the reader would run into the sentinel itself.
    EXPECT_EQ(ar.ReadDword(), kSentinel);
    EXPECT_EQ(ar.BytesLeft(), 0u);
  }
}

// Every cut of every fixture raises the archive's error, never reading past the cut.
TEST_F(ResultRecords, EveryCutPrefixRaisesTheArchivesError) {
  struct Fixture {
    int version;
    std::string bytes;
  };
  std::vector<Fixture> fixtures;
  for (int v : {36, 90, 116, 119}) fixtures.push_back({v, ResultFixture(v)});
  for (int v : {12, 20, 118}) {
    FixtureWriter w;
    WriteSignal(w, v, SignalFields{});
    w.Sentinel();
    fixtures.push_back({v, w.Bytes()});
  }
  platform::testing::Messages().Clear();
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.version);
    // The last four bytes are the sentinel. Left in, a cut inside it would still hold a complete
    // object, and no error would be due.
    const std::string whole = f.bytes.substr(0, f.bytes.size() - 4);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      Context().fileVersionRead = f.version;
      platform::Archive ar(whole.substr(0, cut), &ClassRegistry::Instance());
      // The delete matters only when a cut reads through without an error: the test then fails,
      // but the object is not leaked.
      EXPECT_THROW(delete ar.ReadObject(), platform::ArchiveError) << "cut at " << cut;
    }
  }
}

TEST_F(ResultRecords, ASignalCountBeyondTheBytesLeftIsRefusedBeforeAnySignal) {
  FixtureWriter w;
  w.NewObject("CSimulationResult");
  // Taken after the class tag, so this is the offset of the count itself; the error must name this
  // place and not a later one.
  const std::size_t countAt = w.ar.Position();
  // 5000 signals are claimed with one behind them. A reader that went ahead would take that one
  // and fail further on, at another offset.
  w.ar.WriteWord(5000);
  WriteSignal(w, 100, SignalFields{});
  w.Sentinel();
  Context().fileVersionRead = 100;
  platform::Archive ar(w.Bytes(), &ClassRegistry::Instance());
  try {
    delete ar.ReadObject();
    FAIL() << "read";
  } catch (const platform::ArchiveError& e) {
    EXPECT_EQ(e.cause(), platform::ArchiveError::Cause::EndOfFile);
    EXPECT_EQ(e.offset(), countAt);
  }
}

TEST_F(ResultRecords, AnEntryCountBeyondTheBytesLeftIsRefused) {
  ResultFields f;
  // With no entries the table's count is the last thing in the record, and no sentinel is added,
  // so the final four bytes can be replaced.
  f.signalList.clear();
  f.entries.clear();
  FixtureWriter w;
  w.NewObject("CSimulationResult");
  WriteResultRecord(w, 119, f);
  // The bytes put in below are little-endian: 40 42 0F 00 is 0x000F4240, or 1,000,000. Their
  // length is given as 4 because a string made from the literal alone would stop at the zero byte
  // and be one short.
  std::string bytes = w.Bytes();
  // The empty table's count becomes a million.
  bytes.replace(bytes.size() - 4, 4, std::string("\x40\x42\x0F\x00", 4));
  Context().fileVersionRead = 119;
  platform::Archive ar(bytes, &ClassRegistry::Instance());
  EXPECT_THROW(delete ar.ReadObject(), platform::ArchiveError);
}

// The fuzz targets' seeds from these fixtures, each behind the targets' two leading bytes (file
// version, reader pick): one object for the archive target (pick 0), the document's stored run
// results for the block target (pick 8). The committed files must be what the writer makes
// today; ZX_WRITE_LEGACY_SEEDS=1 writes them afresh.
TEST(LegacyResultSeeds, TheCommittedSeedsAreTheWritersFixtures) {
  // The pick comes last and has a default, so a seed listed with three values goes to the archive
  // target.
  struct Seed {
    std::string file;
    int version;
    std::string bytes;
    int pick = 0;
  };
  // Cuts off the four sentinel bytes, which serve the tests' own check and are no part of the
  // stored object.
  auto withoutSentinel = [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 4); };
  auto storedResults = [](int v) {
    FixtureWriter w;
    // The document reads 21 records at version 32, the one version this is called with; a seed for
    // another version needs the count that the document test lists for it.
    for (int k = 0; k < 21; ++k) {
      ResultFields f;
      f.signalList.resize(1);
      WriteResultRecord(w, v, f);
    }
    return w.Bytes();
  };
  auto signal = [](int v) {
    FixtureWriter w;
    WriteSignal(w, v, SignalFields{});
    return w.Bytes();
  };
  // A change to a writer or to a default field value alters these bytes, and the committed files
  // then fail the comparison until they are written afresh.
  const std::vector<Seed> seeds = {{"result_36.bin", 36, withoutSentinel(ResultFixture(36))},
                                   {"result_90.bin", 90, withoutSentinel(ResultFixture(90))},
                                   {"result_119.bin", 119, withoutSentinel(ResultFixture(119))},
                                   {"signal_118.bin", 118, signal(118)},
                                   {"blocks/stored_results_32.bin", 32, storedResults(32), 8}};
  for (const Seed& seed : seeds)
    legacytest::ExpectCommittedSeed(ZX_LEGACY_SEED_DIR, seed.file, seed.version, seed.pick,
                                    seed.bytes);
}

}  // namespace
}  // namespace skemora
