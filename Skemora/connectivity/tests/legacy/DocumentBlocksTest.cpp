// The extension blocks of the legacy circuit record read from fixtures written from the block
// tables, each followed by a sentinel: the document settings and what the blocks hand to the
// parts, labels, behaviours, graphs and the simulation set-up; graph counts the set-up cannot
// meet and every cut prefix fail with the archive's error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LegacyRecordSupport.h"
#include "ResultsHolderBlock.h"
#include "SimulationRecordWriter.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/DigitalResults.h"
#include "skemora/TLine.h"
#include "skemora/connectivity/CGraphDoc.h"
#include "skemora/connectivity/CSimIF.h"

namespace skemora {
namespace {

using namespace legacytest;

// A document with the parts and graphs the blocks walk over.
struct BlockDocument {
  CCktDoc doc;
  // The set-up takes the document's address, so it is made here, once doc exists; SetUp()
  // dereferences it without a check.
  BlockDocument() { doc.m_simulationSetUp = std::make_shared<CSimIF>(&doc); }
  CSimIF& SetUp() { return *doc.m_simulationSetUp; }
  CPart* AddPart(const std::string& name, CBehavior* behavior) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    if (behavior) part->SetBehavior(behavior);
    part->AddToList(doc.parts);
    part->Retain();
    return part;
  }
  CGraphDoc* AddGraph(std::int16_t kind) {
    CGraphDoc graph;
    graph.kind = kind;
    return SetUp().AddGraphDoc(&graph);
  }
};

// Reads the block at v with the reader; the sentinel must follow.
template <class Read>
void ReadBlockFixture(const std::string& bytes, int v, Read&& read) {
  // The block readers pick their fields by this shared version, so it is set before read runs. A
  // reader that takes too few or too many bytes misses the sentinel, and the count of bytes left
  // shows that nothing follows it.
  Context().fileVersionRead = v;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  read(in);
  EXPECT_EQ(in.ReadDword(), kSentinel) << "version " << v;
  EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(DocumentBlocks, BlockAReadsTheSwitchesTheInductorDefaultsAndOldRecords) {
  for (int v : {77, 90, 91}) {
    SCOPED_TRACE(v);
    FixtureWriter w;
    for (std::int32_t flag : {0, 1, 1, 0, 0}) w.ar.WriteLong(flag);
    ValueFields tolerance;
    tolerance.type = kTypeString;
    tolerance.text = "10%";
    tolerance.paramIndex = -1;
    WriteValueRecord(w.ar, v, tolerance);
    w.ar.WriteString("Gaussian");
    // Up to version 90 the block ends with 29 pairs of a word and a dword, 174 bytes in all. No
    // field of the document is checked for them, so the sentinel alone shows that the reader
    // passed over them.
    if (v <= 90)
      for (int k = 0; k < 29; ++k) {
        w.ar.WriteWord(static_cast<std::uint16_t>(k));
        w.ar.WriteDword(static_cast<std::uint32_t>(k));
      }
    w.Sentinel();
    BlockDocument d;
    ReadBlockFixture(w.Bytes(), v, [&](platform::Archive& in) { d.doc.ReadBlockA(in); });
    EXPECT_EQ(d.doc.showTitles, 0);
    EXPECT_EQ(d.doc.showDevTitles, 1);
    EXPECT_EQ(d.doc.showPinNames, 1);
    EXPECT_EQ(d.doc.showPartValues, 0);
    EXPECT_EQ(d.doc.showPartText, 0);
    EXPECT_EQ(d.doc.m_mcDefaults[kMcInductor].tolerance.GetText(), "10%");
    EXPECT_EQ(d.doc.m_mcDefaults[kMcInductor].distribution, "Gaussian");
  }
}

TEST(DocumentBlocks, BlockBReadsTheCapacitorWordAndKeepsAFreshGraphOfTheKindRead) {
  for (int v : {124, 125}) {
    SCOPED_TRACE(v);
    BlockDocument d;
    auto* capacitor = new CCapacitorBehavior;
    d.AddPart("C1", capacitor);
    // The inductor has no word in block B. Reading one for it would shift each later field by two
    // bytes and miss the sentinel.
    d.AddPart("L1", new CInductorBehavior);
    // Kind 3 is also what the file gives at 125, so that version meets a graph of the same kind
    // already in the set-up, and 124 does not.
    CGraphDoc* kept = d.AddGraph(3);
    FixtureWriter w;
    w.ar.WriteShort(1);  // the capacitor's word; the inductor has none here
    w.ar.WriteWord(1);
    resultstest::BlockOptions o;
    // The results block sits inside block B here; with a sentinel of its own, the next read would
    // take those bytes as the kind or as block B's end.
    o.sentinel = false;
    w.ar.WriteBytes(resultstest::Block(v, o));
    if (v >= 125) w.ar.WriteShort(3);
    w.Sentinel();
    ReadBlockFixture(w.Bytes(), v, [&](platform::Archive& in) { d.doc.ReadBlockB(in); });
    EXPECT_EQ(capacitor->fullModel, 1);
    const auto& graphs = d.SetUp().GraphDocs();
    if (v == 124) {
      // A graph without kind is of kind 0: kept beside the one of kind 3.
      ASSERT_EQ(graphs.size(), 2u);
      EXPECT_EQ(graphs[0], kept);
      EXPECT_EQ(graphs[1]->kind, 0);
    } else {
      // The graph read takes the place of the one with its kind: the list stays at one entry but
      // holds another object. The old pointer is compared by address and not dereferenced, since
      // its graph may be gone.
      ASSERT_EQ(graphs.size(), 1u);
      EXPECT_NE(graphs[0], kept);
      EXPECT_EQ(graphs[0]->kind, 3);
    }
  }
}

// Above version 125 block B ends with one part reference per signal of the digital results
// template, after the graphs (whose own blocks carry a version of their own).
TEST(DocumentBlocks, BlockBAbove125RenamesTheTemplatesSignalsParts) {
  for (int v : {125, 126}) {
    SCOPED_TRACE(v);
    BlockDocument d;
    d.doc.m_digitalResults = std::make_shared<CDigSimResTemplate>();
    for (const char* name : {"U1", "U2"}) {
      auto* signal = new TDigitalSignal;
      signal->partRef = name;
      signal->AddToList(d.doc.m_digitalResults->digitalSignals);
    }
    FixtureWriter w;
    w.ar.WriteWord(1);
    resultstest::BlockOptions o;
    o.sentinel = false;
    // Version 110 is the graph block's own, below the 125 or 126 of the file around it. The reader
    // must go by the file's version again when it decides on the part references.
    w.ar.WriteBytes(resultstest::Block(110, o));
    w.ar.WriteShort(3);
    if (v > 125) {
      w.ar.WriteString("");
      w.ar.WriteString("U9");
    }
    w.Sentinel();
    ReadBlockFixture(w.Bytes(), v, [&](platform::Archive& in) {
      Context().fileVersionRead = v;
      d.doc.ReadBlockB(in);
    });
    const CMyObArray& list = d.doc.m_digitalResults->digitalSignals;
    EXPECT_EQ(static_cast<TDigitalSignal*>(list.GetAt(0))->partRef, "U1");
    EXPECT_EQ(static_cast<TDigitalSignal*>(list.GetAt(1))->partRef, v > 125 ? "U9" : "U2");
  }
}

TEST(DocumentBlocks, BlockCReadsTheInductorWordTheTieFlagsAndTheGraphExtensions) {
  BlockDocument d;
  // Block C reverses block B: the capacitor has no word here and the inductor has one. A word read
  // for C1 would shift the tie flags to 0, 1, 0, 99.
  d.AddPart("C1", new CCapacitorBehavior);
  auto* inductor = new CInductorBehavior;
  d.AddPart("L1", inductor);
  CGraphDoc* graph = d.AddGraph(2);
  FixtureWriter w;
  w.ar.WriteShort(1);
  for (std::uint16_t tie : {1, 0, 1, 0}) w.ar.WriteWord(tie);
  w.ar.WriteWord(99);
  // -5 goes to e1, which must keep its sign, and the next word to e2 as true. The 0 and the six
  // words after it have no check of their own; the sentinel shows that they were read.
  w.ar.WriteShort(-5);
  w.ar.WriteWord(1);
  w.ar.WriteWord(0);
  for (int k = 0; k < 6; ++k) w.ar.WriteWord(static_cast<std::uint16_t>(k));
  w.Sentinel();
  ReadBlockFixture(w.Bytes(), 128, [&](platform::Archive& in) { d.doc.ReadBlockC(in); });
  EXPECT_EQ(inductor->fullModel, 1);
  EXPECT_TRUE(d.doc.m_mcDefaults[kMcResistor].tie);
  EXPECT_FALSE(d.doc.m_mcDefaults[kMcCapacitor].tie);
  EXPECT_TRUE(d.doc.m_mcDefaults[kMcInductor].tie);
  EXPECT_FALSE(d.doc.m_mcDefaults[kMcX].tie);
  EXPECT_EQ(graph->e1, -5);
  EXPECT_TRUE(graph->e2);
}

// The caller's x1 tells one analysis's record from another's. The record grows at 141, 142, 143
// and 146, each group after the earlier ones, so a wrong gate in the reader shifts all that
// follows.
void WriteExtensionRecord(platform::Archive& ar, int v, std::int32_t x1) {
  ar.WriteLong(x1);
  ar.WriteLong(x1 + 1);
  if (v >= 141) {
    ar.WriteString("x3");
    ar.WriteShort(4);
    ar.WriteString("x5");
    for (int k = 0; k < 7; ++k) ar.WriteLong(k);
    ar.WriteString("x12");
    ar.WriteString("x13");
    ar.WriteLong(14);
  }
  if (v >= 142) {
    ar.WriteString("x15");
    ar.WriteString("x16");
    ar.WriteLong(17);
    ar.WriteLong(18);
    ar.WriteShort(19);
  }
  if (v >= 143)
    for (int k = 20; k <= 22; ++k) ar.WriteLong(k);
  if (v >= 146) ar.WriteLong(23);
}

// These must agree with the document that reads the fixture: the block writes no count of parts,
// so the rotation and the extras have to match the parts the document holds, while the graph count
// is in the file.
struct BlockDFields {
  bool part = true;        // one part whose symbol loads, with its extras piece
  std::uint16_t graphs = 1;  // the graph count of item 9
};

std::string BlockDFixture(int v, const BlockDFields& f) {
  FixtureWriter w;
  platform::Archive& ar = w.ar;
  ar.WriteShort(1);                  // show pad names
  if (f.part) ar.WriteLong(900);     // the symbol's one graphic's rotation
  WriteExtensionRecord(ar, v, 30);   // the transient's
  if (v >= 142) {
    for (int group = 0; group < 2; ++group) {
      ar.WriteDword(1);
      ar.WriteWord(2);
      ar.WriteString("a");
      ar.WriteString("b");
    }
    ar.WriteWord(3);
    ar.WriteString("c");
    ar.WriteString("d");
  }
  if (v >= 143)
    for (int k = 0; k < 3; ++k) ar.WriteDword(7);
  if (v >= 145)
    for (std::int32_t x1 : {40, 50, 60}) WriteExtensionRecord(ar, v, x1);
  if (v >= 146) {
    WriteAnalysisRecord(w, v, "CSimulation", AnalysisFields{});
    WriteExtensionRecord(ar, v, 70);
  }
  ar.WriteLong(44);
  ar.WriteWord(0);  // an empty part-package list
  ar.WriteWord(0);
  ar.WriteCount(0);
  if (f.part) {  // the part's extras piece
    // The piece is gated by the last version without a field: v > 137 adds the short from 138 on.
    // At 130 it is the null, the count and LIB alone.
    w.Null();
    ar.WriteCount(0);
    ar.WriteString("LIB");
    if (v > 134) ar.WriteString("device");
    if (v > 135) w.Null();
    if (v > 137) ar.WriteShort(1);
    if (v > 140) {
      ar.WriteString("");
      ar.WriteString("");
    }
    if (v > 143) w.Null();
  }
  // The label's extension.
  if (v >= 137) {
    ar.WriteLong(0);
    ar.WriteLong(0);
  }
  if (v >= 139) ar.WriteLong(0);
  if (v >= 144) {
    ar.WriteLong(0);
    ar.WriteString("");
    w.Null();
    w.Null();
    w.Null();
  }
  // This 0 sets m_use_x_for_noModelPins at 138 and 140. From 141 on, the last long of the group
  // after the graphs, a 1, is read later and overrides it.
  if (v >= 138) ar.WriteShort(0);
  if (v >= 140) {
    ar.WriteWord(f.graphs);
    for (std::uint16_t k = 0; k < f.graphs; ++k) {
      ar.WriteDword(6);
      ar.WriteDword(7);
    }
    ar.WriteLong(1);
    ar.WriteLong(1);
  }
  if (v >= 141)
    for (std::int32_t d : {91, 92, 93, 94, 1}) ar.WriteLong(d);
  if (v >= 142)
    for (std::int32_t d : {1, 1, 95}) ar.WriteLong(d);
  w.Sentinel();
  return w.Bytes();
}

struct BlockDDocument : BlockDocument {
  CPart* part = nullptr;
  CLetter* label = nullptr;
  CGraphDoc* graph = nullptr;
  explicit BlockDDocument(bool withPart, int graphs = 1) {
    if (withPart) {
      // One line in the symbol makes for one rotation in the block. The title BOX is the key that
      // ties the symbol to the part through m_symbolname.
      CSymbol symbol;
      symbol.SetTitle("BOX");
      symbol.InsertGraphicObject(-1, new TLine(0, 0, 32, 0));
      doc.ReplaceSymbol(symbol);
      part = AddPart("U1", nullptr);
      part->m_symbolname = "BOX";
      part->m_parttitle = "Box";
    }
    label = new CLetter(&doc);
    label->SetVisible(0);
    doc.AddLetter(label);
    for (int k = 0; k < graphs; ++k) graph = AddGraph(static_cast<std::int16_t>(k + 1));
    // Both start at 1 so that the reset to 0 from version 142 on can be seen.
    doc.showNodeVoltages = doc.showBranchCurrents = 1;
  }
};

TEST(DocumentBlocks, BlockDReadsItsItemsByVersion) {
  // 138, 140, 141 and 142 are each the first version with an item checked below. The items of 145
  // and 146 are checked together at 146, and 130 has none of these.
  for (int v : {130, 138, 140, 141, 142, 146}) {
    SCOPED_TRACE(v);
    BlockDDocument d(true);
    ReadBlockFixture(BlockDFixture(v, BlockDFields{}), v,
                     [&](platform::Archive& in) { d.doc.ReadBlockD(in); });
    EXPECT_EQ(d.doc.showPadNames, 1);
    // The document's symbol of the part is replaced by a copy carrying the rotation read.
    const auto* symbol = dynamic_cast<const CSymbol*>(d.doc.m_symbols.at("BOX").get());
    ASSERT_NE(symbol, nullptr);
    ASSERT_FALSE(symbol->GetGraphics().empty());
    EXPECT_EQ(symbol->GetGraphics().front()->GetRotation(), 900);
    CSimIF& setUp = d.SetUp();
    EXPECT_EQ(setUp.GetAnalysis(3)->record.x1, 30);
    EXPECT_EQ(setUp.GetAnalysis(0)->record.x1, v >= 145 ? 40 : 0);
    EXPECT_EQ(setUp.GetAnalysis(1)->record.x1, v >= 145 ? 60 : 0);
    // At 146 the generic analysis's extension record starts with 70, yet x1 is expected to stay 0,
    // while x23 of the same record and s2 of the analysis record before it arrive.
    EXPECT_EQ(setUp.GenericAnalysis()->record.x1, 0);
    EXPECT_EQ(setUp.GenericAnalysis()->record.x23, v >= 146 ? 23 : 0);
    EXPECT_EQ(setUp.GenericAnalysis()->record.s2, v >= 146 ? 12 : 0);
    EXPECT_EQ(d.doc.m_legacySettingD4, 44);
    EXPECT_EQ(d.part->m_libraryPartName, "LIB");
    EXPECT_TRUE(d.label->IsVisible());
    EXPECT_EQ(d.doc.m_use_x_for_noModelPins, v >= 141 ? 1 : v >= 138 ? 0 : 1);
    EXPECT_EQ(d.graph->e6, v >= 140 ? 6u : 0u);
    EXPECT_EQ(d.doc.showNodeVoltageText, v >= 140 ? 1 : 0);
    EXPECT_EQ(d.doc.m_legacySettingsD10[3], v >= 141 ? 94 : 0);
    EXPECT_EQ(d.doc.showPowerText, v >= 142 ? 1 : 0);
    EXPECT_EQ(d.doc.m_legacySettingD11, v >= 142 ? 95 : 0);
    // No simulation values after a load of 142 on; older files keep what the record read.
    EXPECT_EQ(d.doc.showPower, 0);
    EXPECT_EQ(d.doc.showNodeVoltages, v >= 142 ? 0 : 1);
    EXPECT_EQ(d.doc.showBranchCurrents, v >= 142 ? 0 : 1);
  }
}

TEST(DocumentBlocks, AGraphCountAboveTheSetUpsFailsBeforeAnyGraphExtension) {
  BlockDDocument d(false, 2);
  BlockDFields f;
  f.part = false;
  // Three graphs in the file against two in the set-up. Were the count checked while reading, the
  // first two would already hold 6 in e6 when the error comes.
  f.graphs = 3;
  Context().fileVersionRead = 142;
  platform::Archive in(BlockDFixture(142, f), &ClassRegistry::Instance());
  EXPECT_THROW(d.doc.ReadBlockD(in), platform::ArchiveError);
  for (const CGraphDoc* graph : d.SetUp().GraphDocs()) EXPECT_EQ(graph->e6, 0u);
}

std::string BlockEFixture(int v, std::uint16_t graphs) {
  FixtureWriter w;
  platform::Archive& ar = w.ar;
  // Four window records: those of two longs hold 20 and 21, the one of four, which is analysis
  // 2's, holds 40 to 43. Hence w1 is 20, w2 is 21 and w4 is 43 in the checks.
  for (int dwords : {2, 2, 4, 2})
    for (int k = 0; k < dwords; ++k) ar.WriteLong(10 * dwords + k);
  if (v >= 151) {
    ar.WriteWord(graphs);
    for (std::uint16_t k = 0; k < graphs; ++k) {
      ar.WriteDword(8);
      if (v >= 153) {
        ar.WriteWord(1);
        ar.WriteWord(2);
        ar.WriteWord(3);
      }
    }
  }
  if (v >= 152) ar.WriteShort(0);
  if (v >= 153)
    for (int k = 0; k < 20; ++k) ar.WriteLong(k < 8 ? 1 : 0);
  if (v >= 154)
    for (std::int16_t s : {25, 50, 75, 100, 80}) ar.WriteShort(s);
  w.Sentinel();
  return w.Bytes();
}

TEST(DocumentBlocks, BlockEReadsWindowsGraphsPageBoundariesDisplayChoicesAndMargins) {
  for (int v : {149, 151, 152, 153, 154}) {
    SCOPED_TRACE(v);
    BlockDocument d;
    CPart* part = d.AddPart("U1", nullptr);
    CGraphDoc* graph = d.AddGraph(1);
    ReadBlockFixture(BlockEFixture(v, 1), v, [&](platform::Archive& in) { d.doc.ReadBlockE(in); });
    CSimIF& setUp = d.SetUp();
    EXPECT_EQ(setUp.GetAnalysis(3)->record.w1, 20);
    EXPECT_EQ(setUp.GetAnalysis(2)->record.w4, 43);
    EXPECT_EQ(setUp.GetAnalysis(1)->record.w2, 21);
    EXPECT_EQ(graph->e8, v >= 151 ? 8u : 0u);
    // The file gives 0 because a new document has 1 here; likewise the margins checked below
    // differ from the starting 50, and the scale of 80 from the starting 100.
    EXPECT_EQ(d.doc.showPageBoundaries, v >= 152 ? 0 : 1);
    EXPECT_EQ(part->m_show[kShowValues], v >= 153 ? 1 : 0);
    EXPECT_EQ(d.doc.m_printTop, v >= 154 ? 25 : 50);
    EXPECT_EQ(d.doc.m_printRight, v >= 154 ? 100 : 50);
    EXPECT_EQ(d.doc.m_printScale, v >= 154 ? 80 : 100);
  }
  BlockDocument d;
  d.AddGraph(1);
  Context().fileVersionRead = 154;
  platform::Archive in(BlockEFixture(154, 2), &ClassRegistry::Instance());
  EXPECT_THROW(d.doc.ReadBlockE(in), platform::ArchiveError);
}

TEST(DocumentBlocks, EveryCutPrefixFailsWithTheArchiveError) {
  struct Fixture {
    int v;
    std::string bytes;
    void (CCktDoc::*read)(platform::Archive&);
  };
  const Fixture fixtures[] = {{142, BlockDFixture(142, BlockDFields{}), &CCktDoc::ReadBlockD},
                              {146, BlockDFixture(146, BlockDFields{}), &CCktDoc::ReadBlockD},
                              {154, BlockEFixture(154, 1), &CCktDoc::ReadBlockE}};
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.v);
    // The cuts stop one byte short of the whole record, as the last four bytes are the sentinel:
    // of 14 bytes the cuts would be 0 to 9. The full record would read without error.
    for (std::size_t n = 0; n + 4 < f.bytes.size(); ++n) {
      // Each cut gets a fresh document, since a read that fails midway may leave it partly filled.
      // Its one part and one graph also suit block E's fixture.
      BlockDDocument d(true);
      Context().fileVersionRead = f.v;
      platform::Archive in(f.bytes.substr(0, n), &ClassRegistry::Instance());
      EXPECT_THROW((d.doc.*f.read)(in), platform::ArchiveError) << "cut at " << n;
    }
  }
  // The messages and the context are shared between tests, so what the failed reads left is
  // cleared for the next one.
  platform::testing::Messages().Clear();
  Context().Reset();
}

// The fuzz targets' seeds from these fixtures, each behind the targets' two leading bytes (file
// version, reader pick): the set-up and an analysis for the archive target (pick 0, one object),
// blocks D and E for the block target (picks 3 and 4). The committed files must be what the
// writers make today; ZX_WRITE_LEGACY_SEEDS=1 writes them afresh.
TEST(LegacyFuzzSeeds, TheCommittedSeedsAreTheWritersFixtures) {
  struct Seed {
    std::string file;
    int version;
    int pick;
    std::string bytes;
  };
  // The sentinel is the test's own last dword and no part of a record, so it comes off before a
  // seed is compared.
  auto withoutSentinel = [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 4); };
  const std::vector<Seed> seeds = {
      {"setup_39.bin", 39, 0, withoutSentinel(SetUpFixture(39, SetUpFields{}))},
      {"setup_161.bin", 161, 0, withoutSentinel(SetUpFixture(161, SetUpFields{}))},
      {"fourier_38.bin", 38, 0, withoutSentinel(AnalysisFixture(38, "CFourier", AnalysisFields{}))},
      {"blocks/block_d_146.bin", 146, 3, withoutSentinel(BlockDFixture(146, BlockDFields{}))},
      {"blocks/block_e_154.bin", 154, 4, withoutSentinel(BlockEFixture(154, 1))}};
  for (const Seed& seed : seeds)
    legacytest::ExpectCommittedSeed(ZX_LEGACY_SEED_DIR, seed.file, seed.version, seed.pick,
                                    seed.bytes);
}

}  // namespace
}  // namespace skemora
