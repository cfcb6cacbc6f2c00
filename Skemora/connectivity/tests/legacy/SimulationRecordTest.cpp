// The legacy records of the analyses and of the simulation set-up read from the test writer's
// fixtures: the settings each version carries, the class additions, the window and extension
// records, the set-up's order of analyses and its option list, the store branches against the
// writer, and the failures with their numbered message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LegacyRecordSupport.h"
#include "SimulationRecordWriter.h"
#include "platform/TestSupport.h"
#include "skemora/connectivity/CSimIF.h"
#include "skemora/connectivity/simulate.h"

namespace skemora {
namespace {

using namespace legacytest;

// The analysis of the set-up whose class is named (the first noise and distortion ones).
CSimulation* OfClass(CSimIF& setUp, const std::string& cls) {
  // The numbers are the kinds GetAnalysis takes. A name outside the table, such as CLinearize,
  // falls through to null, so the caller checks the result before using it.
  static const std::pair<const char*, int> kKinds[] = {
      {"CDCsweep", 1},       {"CDCtf", 14},          {"CDCsens", 15},          {"CACsweep", 2},
      {"CACnoise", 10},      {"CACpz", 13},          {"CACdisto", 4},          {"CTranSweep", 3},
      {"CFourier", 12},      {"CShow", 17},          {"CShowmod", 18},         {"COpAnal", 0},
      {"CParamTranSweep", 20}, {"CMonteCarlo_op", 23}, {"CMonteCarlo_dc", 24}, {"CMonteCarlo_ac", 25},
      {"CMonteCarlo_tran", 26}, {"CParamACSweep", 22}, {"CACsens", 27},     {"CNetworkAnalysis", 28}};
  for (const auto& [name, kind] : kKinds)
    if (cls == name) return setUp.GetAnalysis(kind);
  return nullptr;
}

TEST(AnalysisRecord, EachVersionReadsTheSettingsAndAdditionsItCarries) {
  const char* classes[] = {"CTranSweep", "CDCsens", "CACsens", "CMonteCarlo_op",
                           "CACdisto",   "CFourier", "CACnoise"};
  // The versions stand on both sides of each gate: 7 and 8 for s2, 35 and 36 for the distortion
  // flag, 37 and 38 for the Fourier fields, 53 and 54 for the noise text, 57 and 58 for the two
  // added longs, 58 and 59 for s3 and s4, then 113 to 115.
  for (int v : {7, 8, 35, 36, 37, 38, 53, 54, 57, 58, 59, 113, 114, 115}) {
    for (const char* cls : classes) {
      SCOPED_TRACE(std::string(cls) + " at " + std::to_string(v));
      AnalysisFields f;
      // A flag of 5 must come out as 1: it is read as true or false and not kept as a number.
      // Below 36 the record has no flag, and 1 is expected too.
      f.distortionFlag = 5;
      const auto read = ReadFixture<CSimulation>(AnalysisFixture(v, cls, f), v);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->GetRuntimeClass().name, std::string(cls));
      EXPECT_TRUE(read->enabled);
      ASSERT_EQ(read->GetValueCount(), 2);
      EXPECT_EQ(read->GetValue(0)->GetText(), "1.5");
      EXPECT_EQ(read->GetValue(1)->GetDouble(), 2.0);
      const CSimRecordSettings& s = read->record;
      // Where the version lacks a field, the setting is expected to stay 0. The negative s6 shows
      // that the short is read with its sign.
      EXPECT_EQ(s.s2, v >= 8 ? 12 : 0);
      EXPECT_EQ(s.s5, v >= 114 ? 15 : 0);
      EXPECT_EQ(s.s6, v >= 114 ? -16 : 0);
      EXPECT_EQ(s.s7, v >= 115 ? 17 : 0);
      EXPECT_EQ(s.s8, v >= 115 ? 18 : 0);
      const std::string c = cls;
      // What the class leaves after its additions.
      std::int32_t s1 = 11, s3 = v >= 59 ? 13 : 0, s4 = v >= 59 ? 14 : 0;
      // These classes fix their own settings after the read. At 59 the AC sensitivity's record
      // carries 13 and 14 and then 23 and 24, yet s3 and s4 end as 0 and 1. The Fourier's own pair
      // wins over the general one: 13 gives way to -3.
      if (c == "CDCsens") s1 = 0, s3 = 0, s4 = 1;
      if (c == "CACsens") s1 = 1, s3 = 0, s4 = 1;
      if (c == "CMonteCarlo_op") s3 = 0, s4 = 1;
      if (c == "CFourier" && v >= 38) s3 = -3, s4 = 4;
      EXPECT_EQ(s.s1, s1);
      EXPECT_EQ(s.s3, s3);
      EXPECT_EQ(s.s4, s4);
      if (c == "CACdisto") {
        EXPECT_EQ(static_cast<CACdisto&>(*read).extraValue, 1);
      }
      if (c == "CACnoise") {
        EXPECT_EQ(static_cast<CACnoise&>(*read).extraText, v >= 54 ? "noise text" : "");
      }
    }
  }
  // A distortion flag of 0 is read as false from version 36; older files have it true.
  AnalysisFields off;
  off.distortionFlag = 0;
  EXPECT_EQ(ReadFixture<CACdisto>(AnalysisFixture(36, "CACdisto", off), 36)->extraValue, 0);
  EXPECT_EQ(ReadFixture<CACdisto>(AnalysisFixture(35, "CACdisto", off), 35)->extraValue, 1);
}

TEST(AnalysisRecord, EveryAnalysisClassIsCreatedByName) {
  for (const char* cls :
       {"CSimulation", "COpAnal", "CDCsweep", "CDCparamSweep", "CDCsens", "CDCtf", "CACsweep",
        "CACsweepLarge", "CACsens", "CACnoise", "CACdisto", "CACpz", "CTranSweep", "CFourier",
        "CLinearize", "CShow", "CShowmod", "CParamTranSweep", "CParamACSweep", "CMonteCarlo_op",
        "CMonteCarlo_dc", "CMonteCarlo_ac", "CMonteCarlo_tran", "CNetworkAnalysis", "CSimIF"}) {
    SCOPED_TRACE(cls);
    const platform::ArchiveClass* entry = ClassRegistry::Instance().FindClass(cls);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->create, nullptr);
    std::unique_ptr<platform::ArchiveObject> made(entry->create());
    EXPECT_EQ(made->GetRuntimeClass().name, std::string(cls));
  }
  EXPECT_EQ(ClassRegistry::Instance().FindClass("CShow")->schema, 8u);
  EXPECT_EQ(ClassRegistry::Instance().FindClass("CFourier")->schema, 3u);
}

TEST(AnalysisRecord, WindowRecordsRoundTripWithTwoMoreDwordsForTheWideClasses) {
  for (const char* cls : {"CTranSweep", "COpAnal", "CACsweep", "CMonteCarlo_ac", "CParamACSweep"}) {
    SCOPED_TRACE(cls);
    const std::string c = cls;
    const bool wide = c == "CACsweep" || c == "CMonteCarlo_ac" || c == "CParamACSweep";
    platform::Archive fixture;
    // Both kinds of class get the same four longs. A narrow class reads the first two, and the
    // test skips the other eight bytes so that the sentinel check fits both widths.
    for (std::int32_t w : {41, -42, 43, 44}) fixture.WriteLong(w);
    fixture.WriteDword(kSentinel);
    std::unique_ptr<CSimulation> a(
        static_cast<CSimulation*>(ClassRegistry::Instance().FindClass(cls)->create()));
    platform::Archive in(fixture.Bytes());
    a->ReadWindowRecord(in);
    EXPECT_EQ(a->record.w1, 41);
    EXPECT_EQ(a->record.w2, -42);
    EXPECT_EQ(a->record.w3, wide ? 43 : 0);
    EXPECT_EQ(a->record.w4, wide ? 44 : 0);
    if (!wide) in.Skip(8);
    EXPECT_EQ(in.ReadDword(), kSentinel);
    platform::Archive out;
    a->WriteWindowRecord(out);
    EXPECT_EQ(out.Bytes(), fixture.Bytes().substr(0, wide ? 16 : 8));
  }
}

TEST(AnalysisRecord, ExtensionRecordsReadTheSettingsOfTheirVersion) {
  // 140 is the last version with x1 and x2 alone; 145 carries the same as 143, so x23 must still
  // be 0 there.
  for (int v : {140, 141, 142, 143, 145, 146}) {
    SCOPED_TRACE(v);
    platform::Archive w;
    w.WriteLong(1);
    w.WriteLong(2);
    if (v >= 141) {
      w.WriteString("x3");
      w.WriteShort(-4);
      w.WriteString("x5");
      // Seven longs for six settings: the third, 999, is read and dropped, so x7 is 7 and x8 is 8.
      // Keeping it would put 999 in x8.
      for (std::int32_t d : {6, 7, 999, 8, 9, 10, 11}) w.WriteLong(d);
      w.WriteString("x12");
      w.WriteString("x13");
      w.WriteLong(14);
    }
    if (v >= 142) {
      w.WriteString("x15");
      w.WriteString("x16");
      w.WriteLong(17);
      w.WriteLong(18);
      w.WriteShort(19);
    }
    if (v >= 143)
      for (std::int32_t d : {20, 21, 22}) w.WriteLong(d);
    if (v >= 146) w.WriteLong(23);
    w.WriteDword(kSentinel);
    Context().fileVersionRead = v;
    CTranSweep a;
    platform::Archive in(w.Bytes());
    a.ReadExtension(in);
    EXPECT_EQ(in.ReadDword(), kSentinel);
    const CSimRecordSettings& x = a.record;
    EXPECT_EQ(x.x1, 1);
    EXPECT_EQ(x.x2, 2);
    EXPECT_EQ(x.x3, v >= 141 ? "x3" : "");
    EXPECT_EQ(x.x4, v >= 141 ? -4 : 0);
    EXPECT_EQ(x.x7, v >= 141 ? 7 : 0);
    EXPECT_EQ(x.x8, v >= 141 ? 8 : 0);
    EXPECT_EQ(x.x11, v >= 141 ? 11 : 0);
    EXPECT_EQ(x.x13, v >= 141 ? "x13" : "");
    EXPECT_EQ(x.x14, v >= 141 ? 14 : 0);
    EXPECT_EQ(x.x16, v >= 142 ? "x16" : "");
    EXPECT_EQ(x.x19, v >= 142 ? 19 : 0);
    EXPECT_EQ(x.x22, v >= 143 ? 22 : 0);
    EXPECT_EQ(x.x23, v >= 146 ? 23 : 0);
  }
}

TEST(SetUpRecord, TheAnalysesAreReadInTheirOrderAndTheOptionListReplacesTheOptions) {
  const auto settable = ControlSettableOptions();
  // Each version at which the record gains or changes something, 8, 10, 33, 35, 37, 39, 43, 64 and
  // 116, is read together with the one before it.
  for (int v : {7, 8, 9, 10, 32, 33, 34, 35, 36, 37, 38, 39, 42, 43, 63, 64, 115, 116}) {
    SCOPED_TRACE(v);
    SetUpFields f;
    const auto setUp = ReadFixture<CSimIF>(SetUpFixture(v, f), v);
    ASSERT_NE(setUp, nullptr);
    const std::vector<std::string> classes = SetUpClasses(v);
    for (std::size_t k = 0; k < classes.size(); ++k) {
      SCOPED_TRACE(classes[k]);
      CSimulation* a = OfClass(*setUp, classes[k]);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->GetRuntimeClass().name, classes[k]);
      // The fixture gives the k-th analysis an s1 of 100 + k and the one value k, so a swap in the
      // order shows: the AC sweep, fourth, has 103. The two sensitivities set s1 themselves, to 0
      // and 1, whatever the record holds.
      const std::int32_t s1 = classes[k] == "CDCsens" ? 0 : classes[k] == "CACsens" ? 1 : 100 + static_cast<std::int32_t>(k);
      EXPECT_EQ(a->record.s1, s1);
      ASSERT_EQ(a->GetValueCount(), 1);
      EXPECT_EQ(a->GetValue(0)->GetText(), std::to_string(k));
    }
    // The analyses a version does not carry keep the values they were built with.
    if (v < 10) {
      EXPECT_EQ(setUp->GetAnalysis(0)->record.s1, 0);
    }
    if (v < 39) {
      // The fixture would leave one value, so more than one shows the list the analysis was built
      // with.
      EXPECT_GT(setUp->GetAnalysis(27)->GetValueCount(), 1);
    }
    if (v < 116) {
      EXPECT_EQ(setUp->GetAnalysis(28)->record.s1, 0);
    }
    EXPECT_EQ(setUp->recordTexts[0], v >= 43 ? "first set-up text" : "");
    EXPECT_EQ(setUp->recordTexts[1], v >= 43 ? "second set-up text" : "");
    EXPECT_EQ(setUp->recordSettings[2], 33);
    // The set-up is built with one option per settable entry; the three from the file take their
    // place and are not added to them.
    ASSERT_EQ(setUp->GetOptionCount(), 3);
    EXPECT_EQ(setUp->Options()[0]->GetText(), "1u");
    // Up to 63 an option's index comes from its position among the settable entries; from 64 on
    // the record's own index counts, here 5, 9 and 2.
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(setUp->Options()[k]->GetParamIndex(),
                v <= 63 ? settable[k]->id : f.options[k].paramIndex);
  }
}

TEST(SetUpRecord, BuildOptionListGivesOneValuePerSettableEntryInTableOrder) {
  const auto settable = ControlSettableOptions();
  const common::OptionDescriptor& table = ControlSimulatorOptions();
  // The constructor has already built the list. Its count is asserted before the loop, which
  // indexes Options() by k without a check of its own.
  CSimIF setUp;
  ASSERT_EQ(setUp.GetOptionCount(), static_cast<int>(settable.size()));
  std::size_t k = 0;
  for (int i = 0; i < table.paramCount; ++i) {
    // Entries that are not settable have no value in the list, so k moves on for settable ones
    // alone and may fall behind i.
    if (!common::IsSettableOption(table.paramDefs[i])) continue;
    const CValue* value = setUp.Options()[k++];
    EXPECT_EQ(value->GetParamIndex(), table.paramDefs[i].id) << table.paramDefs[i].keyword;
    EXPECT_EQ(value->GetType(), table.paramDefs[i].typeFlags & 0xFF);
  }
  EXPECT_EQ(setUp.GetOption("reltol")->GetText(), "1E-4");
  setUp.ClearOptionList();
  EXPECT_EQ(setUp.GetOptionCount(), 0);
  setUp.BuildOptionList();
  EXPECT_EQ(setUp.GetOptionCount(), static_cast<int>(settable.size()));
}

// The fields after a read are what the store writes back: the class additions' set values.
SetUpFields StoredForm(int v) {
  SetUpFields f;
  const std::vector<std::string> classes = SetUpClasses(v);
  for (std::size_t k = 0; k < classes.size(); ++k) {
    // At step k the list holds k entries, so SetUpAnalysis finds none for k and gives the default
    // fields with s1 100 + k.
    AnalysisFields a = SetUpAnalysis(f, k);
    a.fourierWord = 0xFFFF;
    a.fourierTexts[0] = a.fourierTexts[1] = "";
    a.distortionFlag = 1;
    // The read replaces these settings, so the fixture must already hold the replacements or the
    // store's output would differ: a DC sensitivity with s1 102 would come back as 0. Where the
    // class has an added pair, it is set to the same values.
    if (classes[k] == "CDCsens") a.s1 = 0, a.s3 = 0, a.s4 = 1;
    if (classes[k] == "CACsens") a.s1 = 1, a.s3 = 0, a.s4 = 1, a.addedS3 = 0, a.addedS4 = 1;
    if (classes[k] == "CMonteCarlo_op") a.s3 = 0, a.s4 = 1, a.addedS3 = 0, a.addedS4 = 1;
    if (classes[k] == "CFourier") a.s3 = a.fourierS3, a.s4 = a.fourierS4;
    f.analyses.push_back(a);
  }
  return f;
}

TEST(SetUpRecord, TheStoreWritesWhatTheWriterWritesAt161) {
  const SetUpFields f = StoredForm(161);
  const std::string fixture = SetUpFixture(161, f);
  const auto setUp = ReadFixture<CSimIF>(fixture, 161);
  ASSERT_NE(setUp, nullptr);
  Context().fileVersionWritten = 161;
  // 40 is put here so that the check below can see the store change it to 161, the version
  // written.
  Context().fileVersionRead = 40;
  platform::Archive out;
  out.WriteObject(setUp.get());
  EXPECT_EQ(Context().fileVersionRead, 161);
  // WriteObject puts the class tag first, as the fixture does; the fixture's last four bytes are
  // the sentinel, which the store does not write.
  EXPECT_EQ(out.Bytes(), fixture.substr(0, fixture.size() - 4));
}

// Every prefix of the fixture (sentinel left off) from the first analysis on fails with the
// archive's error; a cut inside an analysis shows its numbered message once and sets the load
// error flag, a cut in the set-up's own fields shows none.
TEST(SetUpRecord, EveryCutPrefixFailsWithTheArchiveError) {
  for (int v : {39, 64, 161}) {
    SCOPED_TRACE(v);
    const std::string bytes = SetUpFixture(v, SetUpFields{});
    const std::string record = bytes.substr(0, bytes.size() - 4);
    std::size_t withMessage = 0;
    for (std::size_t n = TagSize("CSimIF"); n < record.size(); ++n) {
      // The load error flag and the messages of the cut before are cleared, or the checks below
      // could pass on them.
      Context().Reset();
      Context().fileVersionRead = v;
      platform::testing::Messages().Clear();
      platform::Archive in(record.substr(0, n), &ClassRegistry::Instance());
      EXPECT_THROW(std::unique_ptr<CSimIF>(ReadObjectOf<CSimIF>(in)), platform::ArchiveError)
          << "cut at " << n;
      const auto texts = platform::testing::Messages().Texts();
      EXPECT_LE(texts.size(), 1u) << "cut at " << n;
      if (texts.empty()) continue;
      ++withMessage;
      EXPECT_TRUE(Context().loadError) << "cut at " << n;
      EXPECT_EQ(texts.front().rfind("Error while restoring simulation ", 0), 0u) << texts.front();
    }
    // Without this, a reader that never shows a message would pass, as the loop skips the cuts
    // that have none.
    EXPECT_GT(withMessage, 0u);
  }
  platform::testing::Messages().Clear();
  Context().Reset();
}

TEST(SetUpRecord, AFailingAnalysisShowsItsTitleAndTheRunningNumberAcrossFiles) {
  Context().Reset();
  const int v = 161;
  auto cutInside = [&](std::size_t analysis) {
    // The set-up cut in the middle of the analysis's values.
    FixtureWriter w;
    w.NewObject("CSimIF");
    const std::vector<std::string> classes = SetUpClasses(v);
    for (std::size_t k = 0; k < analysis; ++k)
      WriteAnalysisRecord(w, v, classes[k], SetUpAnalysis(SetUpFields{}, k));
    const std::size_t start = w.Bytes().size();
    WriteAnalysisRecord(w, v, classes[analysis], SetUpAnalysis(SetUpFields{}, analysis));
    // The two longs take 8 bytes and the value count 2, so the cut falls nine bytes into the
    // analysis's first value.
    return w.Bytes().substr(0, start + 8 + 2 + 6 + 3);
  };
  auto readCut = [&](const std::string& bytes) {
    Context().fileVersionRead = v;
    // The flag is cleared by itself; a full reset would start the running number again at 1, and
    // the second call expects it to go on.
    Context().loadError = false;
    platform::testing::Messages().Clear();
    platform::Archive in(bytes, &ClassRegistry::Instance());
    EXPECT_THROW(std::unique_ptr<CSimIF>(ReadObjectOf<CSimIF>(in)), platform::ArchiveError);
    EXPECT_TRUE(Context().loadError);
    return platform::testing::Messages().Texts();
  };
  EXPECT_EQ(readCut(cutInside(0)),
            std::vector<std::string>{"Error while restoring simulation DC, 1"});
  // The second file goes on counting: its transfer function is the third record begun.
  EXPECT_EQ(readCut(cutInside(1)),
            std::vector<std::string>{"Error while restoring simulation TF, 3"});
  // A whole analysis read alone counts too; a plain analysis has no title.
  const std::string plain = AnalysisFixture(v, "CSimulation", AnalysisFields{});
  Context().fileVersionRead = v;
  platform::testing::Messages().Clear();
  // At 161 the last 12 bytes are the longs s7 and s8 and the sentinel, so the values are whole and
  // the read fails at s7.
  platform::Archive in(plain.substr(0, plain.size() - 12), &ClassRegistry::Instance());
  EXPECT_THROW(std::unique_ptr<CSimulation>(ReadObjectOf<CSimulation>(in)),
               platform::ArchiveError);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Error while restoring simulation, 4"});
  platform::testing::Messages().Clear();
  Context().Reset();
}

TEST(SetUpRecord, AFailingOptionListLeavesNoOptions) {
  // The record alone, read by a set-up of its own, cut inside the last option value.
  FixtureWriter w;
  // No tag and no sentinel are written, as Serialize is called on the set-up directly; the last
  // bytes are then those of the last option.
  WriteSetUpRecord(w, 161, SetUpFields{});
  const std::string bytes = w.Bytes();
  Context().Reset();
  Context().fileVersionRead = 161;
  platform::testing::Messages().Clear();
  auto setUp = std::make_unique<CSimIF>();
  platform::Archive in(bytes.substr(0, bytes.size() - 6), &ClassRegistry::Instance());
  EXPECT_THROW(setUp->Serialize(in), platform::ArchiveError);
  // Neither the options the set-up was built with nor the two read whole before the cut remain.
  EXPECT_EQ(setUp->GetOptionCount(), 0);
  EXPECT_TRUE(Context().loadError);
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
  Context().Reset();
}

}  // namespace
}  // namespace skemora
