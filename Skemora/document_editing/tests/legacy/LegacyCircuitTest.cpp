// Whole old circuit files from the generator read into a document: the header and its
// refusals, the divider at every version the records change at, the record rules, the host
// events, the grid conversion, every cut prefix failing without leaving anything, the store
// branch, and the opening of a file by its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "CircuitFileWriter.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDependency.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/TGraphicObject.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CVertex.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/connectivity/CSimIF.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsContext.h"
#include "skemora/connectivity/CGraphDoc.h"
#include "skemora/document_editing/legacy/LegacyCircuit.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using namespace legacytest;

int CountParts(const CCktDoc& doc) {
  int n = 0;
  for (const CElementInList* e : doc.parts.Slots()) n += e ? 1 : 0;
  return n;
}

// Reads the bytes into the document; the sentinel must follow what the reader took.
bool ReadFile(CCktDoc& doc, const std::string& bytes, bool expectSentinel = true) {
  platform::Archive ar(bytes, &ClassRegistry::Instance());
  const bool read = doc.Serialize(ar);
  if (read && expectSentinel) {
    EXPECT_GE(ar.BytesLeft(), 4u);
    if (ar.BytesLeft() >= 4) {
      EXPECT_EQ(ar.ReadDword(), kSentinel);
    }
    EXPECT_EQ(ar.BytesLeft(), 0u);
  }
  return read;
}

std::vector<std::string> Texts() { return platform::testing::Messages().Texts(); }

TEST(LegacyCircuitHeader, TheVersionComesFromTheTwoBytesBeforeTheMagic) {
  struct Case {
    int v;
    std::string preamble;
  };
  for (const Case& c : {Case{161, ""}, Case{161, std::string(37, '\x11')}, Case{0x005A, ""}}) {
    CircuitFields f = Divider();
    f.preamble = c.preamble;
    const std::string bytes = CircuitFile(c.v, f);
    const auto found = ScanLegacyVersion(bytes);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->version, c.v == 0x5A ? 90 : c.v);
    CCktDoc doc;
    EXPECT_TRUE(ReadFile(doc, bytes)) << c.v;
    EXPECT_EQ(doc.m_fileVersion, c.v);
    EXPECT_EQ(CountParts(doc), 4);
  }
}

TEST(LegacyCircuitHeader, TooOldOrWithoutMagicIsRefusedAndChangesNothing) {
  std::string noMagic = CircuitFile(161);
  noMagic.replace(2, 7, "ZANTRAY");
  for (const std::string& bytes : {CircuitFile(16), noMagic, std::string("\x10")}) {
    platform::testing::Messages().messages.clear();
    CCktDoc doc;
    doc.m_circuitTitle = "kept";
    EXPECT_FALSE(ReadFile(doc, bytes));
    EXPECT_EQ(Texts(), std::vector<std::string>{kLegacyVersionMessage});
    EXPECT_EQ(doc.m_circuitTitle, "kept");
  }
  CCktDoc doc;
  EXPECT_TRUE(ReadFile(doc, CircuitFile(17)));
}

TEST(LegacyCircuitVersions, TheDividerReadsAtEveryVersionWithOneDeckBody) {
  CCktDoc newest;
  ASSERT_TRUE(ReadFile(newest, CircuitFile(161)));
  const std::string body = newest.GetDeckBody(true, false, 0, true, false);
  EXPECT_NE(body.find("R1 "), std::string::npos) << body;
  for (int v : {17, 20, 24, 37, 38, 52, 53, 75, 76, 77, 90, 93, 94, 95, 96, 99, 100, 115, 116, 123,
                127, 132, 133, 148, 155, 159, 160}) {
    SCOPED_TRACE(v);
    platform::testing::Messages().messages.clear();
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(v)));
    EXPECT_EQ(CountParts(doc), 4);
    EXPECT_EQ(doc.GetDeckBody(true, false, 0, true, false), body);
    EXPECT_EQ(Context().fileVersionRead, Context().fileVersionWritten);
    EXPECT_EQ(Context().loadingDocument, nullptr);
  }
}

// Parts whose symbols carry their lines and text fields and a wiring with corners: every part
// keeps its lines and fields, the wiring joins as drawn and the deck is one at every version.
TEST(LegacyCircuitVersions, TheDrawnDividerKeepsItsSymbolsAndWiring) {
  std::string body;
  for (int v : {53, 95, 99, 100, 132, 161}) {
    SCOPED_TRACE(v);
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(v, DrawnDivider(v))));
    EXPECT_NEAR(doc.zoomFactor, 0.125, 1e-6);
    for (const char* name : {"V1", "R1", "R2", "GND1"}) {
      const CPart* part = doc.FindPartByRefName(name);
      ASSERT_NE(part, nullptr) << name;
      CSymbol symbol;
      ASSERT_TRUE(part->LoadSymbol(symbol)) << name;
      int lines = 0, texts = 0;
      for (const TGraphicObject* g : symbol.GetGraphics()) {
        lines += g && g->IsLine() ? 1 : 0;
        texts += g && g->IsTextField() ? 1 : 0;
      }
      const bool ground = std::string(name) == "GND1";
      EXPECT_GE(lines, 4) << name;
      EXPECT_EQ(texts, ground ? 0 : 2) << name;
      EXPECT_EQ(symbol.GetPinCount(), ground ? 1 : 2) << name;
    }
    int joined = 0;
    for (const CElementInList* e : doc.segments.Slots())
      if (const auto* s = dynamic_cast<const CSegment*>(e)) joined += s->GetVertex(0) && s->GetVertex(1);
    EXPECT_EQ(joined, 8);
    const std::string deck = doc.GetDeckBody(true, false, 0, true, false);
    if (body.empty()) body = deck;
    EXPECT_EQ(deck, body);
  }
  EXPECT_NE(body.find("R2 "), std::string::npos) << body;
}

TEST(LegacyCircuitRecords, PasswordOverridesNodeDisplayAndTheGrid) {
  struct Case {
    int v;
    std::string password;
    bool enabled;
    bool delaysOverridden;  // stored 0
  };
  for (const Case& c : {Case{99, "", false, true}, Case{100, "x", true, false},
                        Case{161, "x", true, false}}) {
    SCOPED_TRACE(c.v);
    CircuitFields f = Divider();
    f.password = c.password;
    f.zoom = 0.8f;
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(c.v, f)));
    EXPECT_EQ(doc.isPasswordEnabled != 0, c.enabled);
    EXPECT_EQ(doc.timing.overrideDeviceDelays, c.delaysOverridden);
    EXPECT_EQ(doc.m_runOptions.ignoreModelICs, c.delaysOverridden ? 1 : 0);
    EXPECT_EQ(doc.showNodeNos, c.v < 140 ? 0 : 1);
    // Below 140 the record's flag is cleared; from 142 block D clears it (no values to show).
    EXPECT_EQ(doc.showNodeVoltages, 0);
    EXPECT_EQ(doc.gridSpacing, 96);
    EXPECT_NEAR(doc.zoomFactor, c.v < 100 ? 0.1 : 0.8, 1e-6);
    const CPart* r1 = doc.FindPartByRefName("R1");
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->position.x, 192);
  }
}

TEST(LegacyCircuitConversion, ASharedBehaviourPastTheListIsNoneASubcircuitsFailsTheLoad) {
  for (std::int16_t kind : {2, 3}) {
    SCOPED_TRACE(kind);
    platform::testing::Messages().messages.clear();
    CircuitFields f = Divider();
    CircuitPart& r1 = f.parts[1];
    r1.fields.kind = kind;
    r1.behaviorRecord = nullptr;  // the document's list (empty here) holds it
    CCktDoc doc;
    const bool read = ReadFile(doc, CircuitFile(132, f));
    EXPECT_EQ(read, kind == 2);
    if (kind == 2) {
      const CPart* part = doc.FindPartByRefName("R1");
      ASSERT_NE(part, nullptr);
      EXPECT_EQ(part->GetBehavior(), nullptr);
    } else {
      EXPECT_EQ(Texts(), std::vector<std::string>{kLegacyProblemMessage});
      EXPECT_TRUE(doc.IsEmptyCircuit());
    }
  }
}

// The shared behaviour of that title the document kept.
const CBehavior* SharedBehavior(const CCktDoc& doc, const std::string& title) {
  for (const CElementInList* e : doc.m_sharedBehaviors.Slots())
    if (const auto* b = dynamic_cast<const CBehavior*>(e); b && b->title == title) return b;
  return nullptr;
}

TEST(LegacyCircuitRecords, StoredMacroModelsTakeTheModelFlagsOfTheirDeviceType) {
  // An op-amp stores model required and available; its device type has neither.
  int required = -1, available = -1;
  ASSERT_TRUE(ModelFlagsOfDeviceType(28, required, available));
  ASSERT_EQ(required + available, 0);
  struct Case {
    int v;
    bool inSecondList;
    bool byDeviceType;  // else the stored flags stay
  };
  for (const Case& c : {Case{53, false, true}, Case{161, false, true}, Case{52, false, false},
                        Case{52, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.v << (c.inSecondList ? " second list" : ""));
    CircuitFields f = Divider();
    auto write = [](FixtureWriter& w, int v) { WriteOpampBehavior(w, v, "OA1", 1, 1); };
    if (c.inSecondList) {
      f.secondBehaviorCount = 1;
      f.secondBehaviors = write;
    } else {
      f.sharedBehaviorCount = 1;
      f.sharedBehaviors = write;
    }
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(c.v, f)));
    const CBehavior* opamp = SharedBehavior(doc, "OA1");
    ASSERT_NE(opamp, nullptr);
    EXPECT_EQ(opamp->modelRequired, c.byDeviceType ? required : 1);
    EXPECT_EQ(opamp->modelAvailable, c.byDeviceType ? available : 1);
    EXPECT_EQ(CountParts(doc), 4);
  }
}

TEST(LegacyCircuitRecords, TheNextRunReplacesTheResultsTheFileBrought) {
  for (int v : {17, 99, 161}) {
    SCOPED_TRACE(v);
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(v)));
    ASSERT_NE(doc.m_simulationSetUp, nullptr);
    EXPECT_TRUE(doc.m_simulationSetUp->replaceResultsRun);
  }
}

TEST(LegacyCircuitConversion, LabelsOfOldFilesTakeTheDocumentFontOnceEachAndGridUnits) {
  for (int v : {40, 100}) {
    SCOPED_TRACE(v);
    platform::testing::Messages().messages.clear();
    CircuitFields f = Divider();
    f.labels = {{"first", {96, 192, 288, 384}}, {"second", {0, 0, 96, 96}}};
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(v, f)));
    const std::vector<std::string> fontMessages(v < 53 ? 2 : 0, kLegacyFontMessage);
    EXPECT_EQ(Texts(), fontMessages);
    ASSERT_NE(doc.textFields.GetAt(0), nullptr);
    const auto* label = dynamic_cast<const CLetter*>(doc.textFields.GetAt(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->bounds.left, 96);
    EXPECT_EQ(label->bounds.bottom, 384);
    EXPECT_EQ(label->font.faceName, doc.m_textFieldFont.faceName);
  }
}

TEST(LegacyCircuitPackages, AVersion132FileGetsItsInstancesAndExportsTheirOrcadLines) {
  CircuitFields f = Divider();
  for (int k : {1, 2}) {
    CircuitPart& r = f.parts[static_cast<std::size_t>(k)];
    r.package = "RES400";
    r.fields.packageName = "RES400";
    r.fields.partsPerPkg = 1;
  }
  const BehaviorFields r2 = ResistorBehaviorFields("R2", "2k", 2000);
  f.parts[2].behaviorRecord = [r2](FixtureWriter& w, int v) {
    WritePrimitiveRecord(w, v, r2, -1);
    w.ar.WriteShort(0);
  };
  for (int v : {132, 133}) {
    SCOPED_TRACE(v);
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(v, f)));
    int instances = 0;
    for (const CElementInList* e : doc.partPackages.Slots()) instances += e ? 1 : 0;
    // From 133 on the instances are the file's own (none here); nothing is rebuilt.
    EXPECT_EQ(instances, v == 132 ? 2 : 0);
    if (v != 132) continue;
    doc.GenWireList(0, 0, 0);
    doc.RebuildNodeList();
    std::string messages;
    const std::string orcad = doc.WriteOrcadPcbNetlist(messages);
    EXPECT_NE(orcad.find("*COMP R1 Resistor Footprint=\"RES400\" Package=1 Value=1k"),
              std::string::npos) << orcad;
    EXPECT_NE(orcad.find("*COMP R2 Resistor Footprint=\"RES400\" Package=2 Value=2k"),
              std::string::npos) << orcad;
  }
}

TEST(LegacyCircuitConversion, AnOldResistorModelsFactorGoesIntoTheResistance) {
  CircuitFields f = Divider();
  f.processModelCount = 1;
  f.processModels = [](FixtureWriter& w, int v) { WriteResistorModel(w, v, 2.0); };
  CircuitPart& r1 = f.parts[1];
  r1.fields.kind = 0;
  const BehaviorFields resistor = ResistorBehaviorFields("R1", "1k", 1000);
  r1.behaviorRecord = [resistor](FixtureWriter& w, int v) {
    WritePrimitiveRecord(w, v, resistor, 0);  // the model at index 0
    w.ar.WriteShort(0);
  };
  CCktDoc doc;
  ASSERT_TRUE(ReadFile(doc, CircuitFile(132, f)));
  const CPart* part = doc.FindPartByRefName("R1");
  ASSERT_NE(part, nullptr);
  auto* behavior = dynamic_cast<CPrimitiveBehavior*>(part->GetBehavior());
  ASSERT_NE(behavior, nullptr);
  ASSERT_NE(behavior->GetProcessModel(), nullptr);
  ASSERT_NE(behavior->FindParamValue(1), nullptr);
  EXPECT_DOUBLE_EQ(behavior->FindParamValue(1)->GetDouble(), 2000.0);
  ASSERT_EQ(behavior->GetProcessModel()->GetValueCount(), 1);
  EXPECT_DOUBLE_EQ(behavior->GetProcessModel()->GetValue(0)->GetDouble(), 1.0);
}

TEST(LegacyCircuitConversion, SharedMacroModelsReadTheirSubcircuitTextsAgain) {
  for (int v : {40, 132}) {
    SCOPED_TRACE(v);
    platform::testing::Messages().Clear();
    CircuitFields f = Divider();
    f.sharedBehaviorCount = 1;
    f.sharedBehaviors = [](FixtureWriter& w, int version) {
      WriteMacroModel(w, version, "amp", ".subckt amp 1 2\r\nX1 1 2 inner\r\nD1 1 2 rmod\r\n.ends\r\n",
                      {"1", "2"});
    };
    CircuitPart& r1 = f.parts[1];
    r1.fields.kind = 2;
    r1.behaviorRecord = nullptr;
    r1.pinExtras = 2;  // the shared behaviour's pins
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(v, f)));
    const CPart* part = doc.FindPartByRefName("R1");
    ASSERT_NE(part, nullptr);
    auto* macro = dynamic_cast<CMacroBehavior*>(part->GetBehavior());
    ASSERT_NE(macro, nullptr);
    // The record holds no dependencies: what the text calls and names was read from it.
    ASSERT_EQ(macro->dependencies.size(), 2u);
    std::vector<std::pair<std::string, int>> found;
    for (const auto& d : macro->dependencies) found.emplace_back(d->child, d->kind);
    EXPECT_EQ(found, (std::vector<std::pair<std::string, int>>{{"inner", 1}, {"rmod", 0}}));
  }
}

// The bulk check of MOS parts on the "MOS nmos" symbol, in the pass of every version kind:
// the old-model pass (40), pins joined by index (95), pins read with their vertices (161).
TEST(LegacyCircuitConversion, AnNmosWithItsBulkOnTheDrainIsRepairedWhenTheUserAgrees) {
  struct Case {
    int v;
    std::string symbol;
    bool bulkOnDrain;
    int answerBefore;  // -1 not asked yet, 0 declined
    bool asked;
    bool partPins = true;  // without them the check finds no terminals
  };
  for (const Case& c : {Case{161, "MOS nmos", true, -1, true}, Case{95, "mos NMOS", true, -1, true},
                        Case{40, "MOS nmos", true, -1, true}, Case{161, "MOS nmos", true, 0, false},
                        Case{161, "MOS pmos", true, -1, false}, Case{161, "MOS nmos", false, -1, false},
                        Case{161, "MOS nmos", true, -1, false, false}}) {
    SCOPED_TRACE(std::to_string(c.v) + " " + c.symbol + (c.bulkOnDrain ? " on drain" : " apart") +
                 (c.partPins ? "" : " without part pins"));
    platform::testing::Messages().Clear();
    platform::testing::Messages().Script({platform::Answer::Yes});
    Parts().mosBulkAnswer = c.answerBefore;
    CircuitFields f = DividerWithMos(c.symbol, c.bulkOnDrain);
    f.parts.back().partPinsInExtras = c.partPins;
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(c.v, f)))
        << (Texts().empty() ? "" : Texts().front());
    CPart* m1 = doc.FindPartByRefName("M1");
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(platform::testing::Messages().Contains("the bulk is tied to the drain rather than to the source"),
              c.asked);
    CExtPin* source = m1->GetExtPin(2);
    CExtPin* bulk = m1->GetExtPin(3);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(bulk, nullptr);
    ASSERT_NE(source->GetVertex(), nullptr);
    ASSERT_NE(bulk->GetVertex(), nullptr);
    // The generator gives the bulk pin the last vertex of the file.
    auto* bulkVertex = dynamic_cast<CVertex*>(doc.vertices.GetAt(doc.vertices.GetSize() - 1));
    ASSERT_NE(bulkVertex, nullptr);
    if (c.asked) {
      EXPECT_EQ(Parts().mosBulkAnswer, 1);
      EXPECT_EQ(bulk->GetVertex(), source->GetVertex());
      EXPECT_EQ(bulk->GetLocation(), source->GetLocation());
      EXPECT_TRUE(source->GetVertex()->HasConnection(m1->GetListIndex(), 3));
      EXPECT_FALSE(bulkVertex->HasConnection(m1->GetListIndex(), 3));
    } else {
      EXPECT_EQ(bulk->GetVertex(), bulkVertex);
      EXPECT_NE(bulk->GetLocation(), source->GetLocation());
    }
  }
}

TEST(LegacyCircuitConversion, ValueLabelsWithoutTheirPinOrPartGoAfterTheLoad) {
  for (int v : {138, 161}) {
    SCOPED_TRACE(v);
    CircuitFields f = Divider();
    f.labels = {{"free", {0, 0, 96, 96}},
                {"lost node", {96, 0, 192, 96}, 1, -1},
                {"R1 power", {192, 0, 288, 96}, 0, 1}};
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(v, f)));
    std::vector<std::string> kept;
    for (const CElementInList* e : doc.textFields.Slots())
      if (const auto* label = dynamic_cast<const CLetter*>(e)) kept.push_back(label->text);
    // Before 144 a label names no part: the power label is free text there.
    EXPECT_EQ(kept, (std::vector<std::string>{"free", "R1 power"}));
    CPart* r1 = doc.FindPartByRefName("R1");
    ASSERT_NE(r1, nullptr);
    if (v >= 144) {
      ASSERT_NE(r1->m_label, nullptr);
      EXPECT_EQ(r1->m_label->text, "R1 power");
      EXPECT_EQ(r1->m_label->powerPart, r1);
    }
  }
}

TEST(LegacyCircuitRecords, TitleFlagsAndInductorDefaultsSitByTheVersion) {
  for (int v : {74, 75, 76, 77, 90}) {
    SCOPED_TRACE(v);
    CircuitFields f = Divider();
    const std::int32_t flags[5] = {0, 1, 1, 0, 0};
    std::copy(std::begin(flags), std::end(flags), std::begin(f.titleFlags));
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(v, f)));
    // Files before 75 leave what an emptied document has.
    CCktDoc emptied;
    emptied.DeleteContents();
    const bool carried = v >= 75;
    EXPECT_EQ(doc.showTitles, carried ? 0 : emptied.showTitles);
    EXPECT_EQ(doc.showDevTitles, carried ? 1 : emptied.showDevTitles);
    EXPECT_EQ(doc.showPartText, carried ? 0 : emptied.showPartText);
    EXPECT_EQ(doc.m_mcDefaults[kMcInductor].distribution,
              carried ? "Uniform" : emptied.m_mcDefaults[kMcInductor].distribution);
    EXPECT_EQ(doc.m_mcDefaults[kMcInductor].tolerance.GetText(),
              carried ? "10%" : emptied.m_mcDefaults[kMcInductor].tolerance.GetText());
  }
}

TEST(LegacyCircuitEvents, TheProjectEventsComeBelow160AndTheModesAtTheirSteps) {
  struct Case {
    int v;
    std::int16_t exists;
    std::vector<std::string> events;
  };
  for (const Case& c : {Case{159, 0, {"exists?", "create", "circuit", "mode 1", "mode 1"}},
                        Case{159, 1, {"exists?", "circuit", "mode 1", "mode 1"}},
                        Case{160, 0, {"mode 1", "mode 1"}}}) {
    SCOPED_TRACE(c.v);
    CCktDoc doc;
    testing::RecordingControlEvents events;
    events.projectExists = c.exists;
    doc.m_pControl = &events;
    EXPECT_TRUE(ReadFile(doc, CircuitFile(c.v)));
    doc.m_pControl = nullptr;
    EXPECT_EQ(events.loadEvents, c.events);
  }
}

// From version 110 the document keeps the file's graph holder, from 118 with its text fields;
// the file reads on to its sentinel, and a new circuit's contents let the holder go.
TEST(LegacyCircuitRecords, TheDocumentKeepsItsGraphHolderWithItsTextFields) {
  const CircuitFields f = DividerWithGraphTexts();
  for (int v : {115, 123, 161}) {
    SCOPED_TRACE(v);
    CCktDoc doc;
    ASSERT_TRUE(ReadFile(doc, CircuitFile(v, f)));
    EXPECT_EQ(CountParts(doc), 4);
    ASSERT_NE(doc.m_graphHolder, nullptr);
    for (std::size_t k = 0; k < 3; ++k) {
      const std::vector<CTextField*>& read = doc.m_graphHolder->textFields[k];
      const std::vector<CircuitFields::GraphText>& written = (*f.graphHolder)[k];
      ASSERT_EQ(read.size(), v >= 118 ? written.size() : 0u) << k;
      for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i]->text, written[i].text);
        EXPECT_EQ(read[i]->secondText, written[i].secondText);
        const std::int32_t* side = written[i].frame;
        EXPECT_EQ(read[i]->GetFrame(), (CRect{side[0], side[1], side[2], side[3]}));
      }
    }
    const CGraphDoc* holder = doc.m_graphHolder.get();
    EXPECT_EQ(Context().lastResultsHolder, holder);
    doc.DeleteContents();
    EXPECT_EQ(doc.m_graphHolder, nullptr);
    // The holder went with the contents (it clears the last-made mark as it goes).
    EXPECT_EQ(Context().lastResultsHolder, nullptr);
  }
  CCktDoc plain;
  ASSERT_TRUE(ReadFile(plain, CircuitFile(161)));
  EXPECT_EQ(plain.m_graphHolder, nullptr);
}

// Cut inside the parts, a pin's vertex names segments that only the segment list would take:
// those, and the vertices they hold, go with the failed load too (no wiring outlives it).
TEST(LegacyCircuitFailures, EveryCutPrefixFailsOnceLeavesNothingAndAGoodFileReadsAfter) {
  for (const std::string& whole : {CircuitFile(161), CircuitFile(123, DividerWithGraphTexts())}) {
    const std::size_t segments = CSegment::LiveCount(), vertices = CVertex::LiveCount();
    // Every third cut, which falls inside every record longer than two bytes.
    for (std::size_t cut = 0; cut + 4 < whole.size(); cut += 3) {
      SCOPED_TRACE(cut);
      platform::testing::Messages().messages.clear();
      CCktDoc doc;
      EXPECT_FALSE(ReadFile(doc, whole.substr(0, cut)));
      const std::vector<std::string> texts = Texts();
      ASSERT_FALSE(texts.empty());
      // A file that ends before the magic has no version.
      const std::string expected = cut < 10 ? kLegacyVersionMessage : kLegacyProblemMessage;
      EXPECT_EQ(texts.back(), expected);
      EXPECT_EQ(std::count(texts.begin(), texts.end(), expected), 1);
      EXPECT_TRUE(doc.IsEmptyCircuit());
      EXPECT_EQ(doc.m_graphHolder, nullptr);
      EXPECT_EQ(CSegment::LiveCount(), segments);
      EXPECT_EQ(CVertex::LiveCount(), vertices);
      EXPECT_EQ(Context().fileVersionRead, Context().fileVersionWritten);
    }
    CCktDoc doc;
    EXPECT_TRUE(ReadFile(doc, whole));
    EXPECT_EQ(CountParts(doc), 4);
  }
}

// A damaged part pin record list naming an object of another kind fails the load once, with the
// reader's message: a vertex that a pin and a segment hold (read before it or first read there)
// keeps their uses, and an internal pin naming its part leaves the part free to go with the
// failed load. Nothing the load made outlives it, and the next file reads into the same document.
TEST(LegacyCircuitFailures, APinRecordOfAnotherKindFailsOnceAndTheWiringGoesOnce) {
  using Extra = std::function<void(FixtureWriter&, int, WiringWriter&, std::uint32_t)>;
  auto vertex = [](int k) -> Extra {
    return [k](FixtureWriter&, int, WiringWriter& wiring, std::uint32_t) { wiring.Vertex(k); };
  };
  const Extra intPin = [](FixtureWriter& w, int v, WiringWriter&, std::uint32_t part) {
    w.NewObject("CIntPin");
    WriteIntPin(w, v, part, IntPinFields{}, 0);
  };
  const struct {
    const char* name;
    int v;
    std::size_t part;
    Extra extra;
  } cases[] = {
      {"R1's own pin vertex, held by that pin and V1's segment", 132, 1, vertex(2)},
      {"the ground vertex, read through V1's second pin", 132, 1, vertex(6)},
      {"R2's vertex, first read inside the list", 132, 1, vertex(4)},
      {"V1's first pin vertex, named by R2", 161, 2, vertex(0)},
      {"the first version whose segments name their vertices", 97, 1, vertex(2)},
      {"an internal pin naming R1", 132, 1, intPin},
      {"an internal pin naming V1", 161, 0, intPin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t segments = CSegment::LiveCount(), vertices = CVertex::LiveCount();
    CircuitFields damaged = Divider();
    damaged.parts[c.part].extraPinRecord = c.extra;
    platform::testing::Messages().messages.clear();
    CCktDoc doc;
    EXPECT_FALSE(ReadFile(doc, CircuitFile(c.v, damaged)));
    EXPECT_EQ(Texts(), std::vector<std::string>{kLegacyProblemMessage});
    EXPECT_TRUE(doc.IsEmptyCircuit());
    EXPECT_EQ(CSegment::LiveCount(), segments);
    EXPECT_EQ(CVertex::LiveCount(), vertices);
    ASSERT_TRUE(ReadFile(doc, CircuitFile(c.v)));
    EXPECT_EQ(CountParts(doc), 4);
    EXPECT_EQ(CSegment::LiveCount(), segments + 4);
    EXPECT_EQ(CVertex::LiveCount(), vertices + 7);
  }
}

// Cuts falling inside the symbols' lines and text fields of the drawn divider end the load as
// any other record does.
TEST(LegacyCircuitFailures, ACutInsideTheSymbolGraphicsFailsOnceAndLeavesNothing) {
  const std::string whole = CircuitFile(99, DrawnDivider(99));
  for (std::size_t cut = 10; cut + 4 < whole.size(); cut += 5) {
    SCOPED_TRACE(cut);
    platform::testing::Messages().messages.clear();
    CCktDoc doc;
    EXPECT_FALSE(ReadFile(doc, whole.substr(0, cut)));
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kLegacyProblemMessage), 1);
    EXPECT_TRUE(doc.IsEmptyCircuit());
  }
}

// Old circuits that fuzzing found damaged in ways the reader once mishandled (a list cut after a
// segment whose vertex it named, a dropped text-field list naming a segment and its vertex, pin
// record lists naming wired vertices, values or other pins as their part): each fails with the
// reader's message once or reads, and no segment or vertex outlives the document.
TEST(LegacyCircuitFailures, TheDamagedFilesFuzzingFoundLeaveNoWiringBehind) {
  const std::string folder = std::string(ZX_LEGACY_CIRCUIT_DIR) + "/damaged";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::ifstream in(folder + "/" + name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    const std::size_t segments = CSegment::LiveCount(), vertices = CVertex::LiveCount();
    platform::testing::Messages().messages.clear();
    {
      CCktDoc doc;
      if (!ReadFile(doc, bytes, false)) {
        // A wire record reports its own failure before the load's one message.
        const std::vector<std::string> texts = Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), kLegacyProblemMessage);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), kLegacyProblemMessage), 1);
        EXPECT_TRUE(doc.IsEmptyCircuit());
        EXPECT_EQ(CSegment::LiveCount(), segments);
        EXPECT_EQ(CVertex::LiveCount(), vertices);
        ASSERT_TRUE(ReadFile(doc, CircuitFile(161)));
        EXPECT_EQ(CountParts(doc), 4);
      }
    }
    EXPECT_EQ(CSegment::LiveCount(), segments);
    EXPECT_EQ(CVertex::LiveCount(), vertices);
  }
}

TEST(LegacyCircuitFailures, AStoringArchiveWritesNoByte) {
  CCktDoc doc;
  platform::Archive out;
  EXPECT_FALSE(doc.Serialize(out));
  EXPECT_TRUE(out.Bytes().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{kLegacyStoreMessage});
}

TEST(LegacyCircuitOpen, AFileGoesToTheReaderByItsBytesNotItsName) {
  const std::string path = platform::testing::TempDir() + "/old.sch";
  {
    std::ofstream out(path, std::ios::binary);
    out << CircuitFile(99);
  }
  CCktDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(doc.m_fileVersion, 99);
  EXPECT_NE(doc.FindPartByRefName("R2"), nullptr);
  EXPECT_TRUE(IsLegacyCircuitFile(CircuitFile(161)));
  EXPECT_FALSE(IsLegacyCircuitFile("(cktDoc ZANTRAX"));
}

// The fuzz seeds and the program's tests open these files; with ZX_WRITE_LEGACY_SEEDS set they
// are written instead of checked.
TEST(LegacyCircuitSeeds, TheCommittedFilesAreTheGeneratorsFiles) {
  const struct {
    const char* name;
    int v;
    CircuitFields fields;
  } files[] = {{"divider_53.ckt", 53, Divider()},
               {"divider_99.ckt", 99, Divider()},
               {"divider_132.ckt", 132, Divider()},
               {"divider_161.ckt", 161, Divider()},
               {"drawn_divider_99.ckt", 99, DrawnDivider(99)},
               {"divider_graph_texts_123.ckt", 123, DividerWithGraphTexts()}};
  for (const auto& file : files) {
    const std::string path = std::string(ZX_LEGACY_CIRCUIT_DIR) + "/" + file.name;
    const std::string bytes = CircuitFile(file.v, file.fields);
    if (std::getenv("ZX_WRITE_LEGACY_SEEDS")) {
      std::ofstream(path, std::ios::binary) << bytes;
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path << " missing: run with ZX_WRITE_LEGACY_SEEDS=1";
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, bytes) << path;
  }
}

}  // namespace
}  // namespace skemora
