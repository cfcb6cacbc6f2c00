// The whole-circuit and scrap builds, the circuit properties, the paste registries, the sheet
// offset and the document's build from text with its host events and its failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FailingBuilds.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitElements.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/PartElements.h"
#include "skemora/ReaderContext.h"
#include "skemora/TPointPair.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Slots of a list can be null, so the filled ones are counted instead of taking the list's length.
int Count(const CMyObArray& list) {
  int n = 0;
  for (CElementInList* e : list.Slots())
    if (e) ++n;
  return n;
}

// Joins a document to a recorder of its host events. Members are destroyed in reverse order, so
// events goes before doc; the destructor body runs ahead of both and clears the pointer, which
// keeps doc from holding a dead recorder while it is torn down.
struct Document {
  Document() { doc.m_pControl = &events; }
  ~Document() { doc.m_pControl = nullptr; }
  CCktDoc doc;
  testing::RecordingControlEvents events;
};

// One run of the flag test: the flag is set to before, the text is built, and the flag must then
// equal after.
struct FlagCase {
  const char* text;
  int before;
  int after;
};

class ShowGrid : public ::testing::TestWithParam<FlagCase> {};

TEST_P(ShowGrid, TheGridFlagTakesTheTruthOfItsValue) {
  Document d;
  d.doc.showGrid = GetParam().before;
  d.doc.BuildFromText(GetParam().text);
  EXPECT_EQ(d.doc.showGrid, GetParam().after);
  EXPECT_TRUE(Messages().messages.empty());
}

// The starting value is the opposite of the expected one wherever the text names the flag, so a
// build that ignored it would fail. A bare SHOWGRID without a value counts as true and shows that
// the name's case doesn't matter. The two plain circuits check that an unnamed flag keeps its
// value, whether 0 or 1.
INSTANTIATE_TEST_SUITE_P(Circuit, ShowGrid,
                         ::testing::Values(FlagCase{"(cktDoc (property showGrid true))", 0, 1},
                                           FlagCase{"(cktDoc (property showGrid false))", 1, 0},
                                           FlagCase{"(cktDoc (prop SHOWGRID))", 0, 1},
                                           FlagCase{"(schematic (property showGrid 0))", 1, 0},
                                           FlagCase{"(cktDoc)", 0, 0}, FlagCase{"(cktDoc)", 1, 1}));

TEST(CircuitProperties, SetTheDocumentsSettings) {
  Document d;
  d.doc.BuildFromText(
      "(cktDoc (prop title \"T\") (prop version 5.0.11) (property showAllParts true)"
      " (property showSymbolPreview false) (property showTitles true) (property showDevTitles 1)"
      " (property showPinNames true) (property showPartValues true) (property showPartText true)"
      " (property showNodeVoltages true) (property showNodeNos true) (property isPasswordEnabled"
      " TRUE) (property zoomfactor (value (prop strValue  0.125) (prop type \"real\") (prop given"
      " true)) ) (property gridspacing (value (prop strValue 48.9) (prop type \"real\") (prop"
      " given true)) ))");
  EXPECT_EQ(d.doc.m_strVersion, "5.0.11");
  EXPECT_EQ(d.doc.showAllParts, 1);
  EXPECT_EQ(d.doc.showSymbolPreview, 0);
  EXPECT_EQ(d.doc.showTitles, 1);
  EXPECT_EQ(d.doc.showDevTitles, 1);
  EXPECT_EQ(d.doc.showPinNames, 1);
  EXPECT_EQ(d.doc.showPartValues, 1);
  EXPECT_EQ(d.doc.showPartText, 1);
  EXPECT_EQ(d.doc.showNodeVoltages, 1);
  EXPECT_EQ(d.doc.showNodeNos, 1);
  EXPECT_EQ(d.doc.isPasswordEnabled, 1);
  EXPECT_DOUBLE_EQ(d.doc.zoomFactor, 0.125);
  // The spacing is a whole number and the fraction is dropped, not rounded: 48.9 gives 48, not 49.
  EXPECT_EQ(d.doc.gridSpacing, 48);
  // The spacing is also copied to the settings shared through the document context, so a build
  // changes state outside the document.
  EXPECT_EQ(DocContext().settings.gridSpacing, 48);
  // The titles of the text are the host's to give.
  EXPECT_EQ(d.doc.m_circuitTitle, "");
}

TEST(CircuitProperties, APlainPasswordIsKeptOnlyInItsProtectedForm) {
  Document d;
  d.doc.BuildFromText("(cktDoc (property defectPassword (value (prop strValue \"Secret\")) ))");
  EXPECT_FALSE(d.doc.defectPassword.empty());
  EXPECT_EQ(d.doc.defectPassword.find("Secret"), std::string::npos);
  // Looked for in lower case too, since matching ignores case and a merely folded copy of the
  // password would slip past the check above.
  EXPECT_EQ(d.doc.defectPassword.find("secret"), std::string::npos);
  EXPECT_TRUE(d.doc.PasswordMatches("secret"));
  EXPECT_FALSE(d.doc.PasswordMatches("other"));

  // The protected form reads back as itself.
  const std::string stored = d.doc.defectPassword;
  // A second document gets the stored form as its property value. It must be recognized and kept
  // unchanged; protecting it again would alter the string, and the password would no longer match.
  // SECRET matches as secret did, because case is ignored.
  Document e;
  e.doc.BuildFromText("(cktDoc (property defectPassword (value (prop strValue \"" + stored +
                      "\")) ))");
  EXPECT_EQ(e.doc.defectPassword, stored);
  EXPECT_TRUE(e.doc.PasswordMatches("SECRET"));
}

TEST(BuildFromText, AsksTheHostAboutTheProjectFirst) {
  Document d;
  d.doc.BuildFromText("(cktDoc)");
  // With no project reported, the host is asked, told to create one, and then told of the circuit,
  // in that order.
  EXPECT_EQ(d.events.loadEvents, (std::vector<std::string>{"exists?", "create", "circuit"}));
  EXPECT_EQ(Context().currentDocument, &d.doc);

  d.events.loadEvents.clear();
  // Once the host reports a project, the create step drops out and the other two events stay in
  // order.
  d.events.projectExists = 1;
  d.doc.BuildFromText("(cktDoc)");
  EXPECT_EQ(d.events.loadEvents, (std::vector<std::string>{"exists?", "circuit"}));
  EXPECT_EQ(d.doc.m_nCircuitMode, 1);
  EXPECT_EQ(d.doc.m_printResolution, 80);
  EXPECT_EQ(d.doc.m_bWiresDirty, 1);
}

// Holds one part, one label, one segment and two vertices, so building it twice shows at once
// whether anything from the first build was left behind: the vertex count would be 4 instead of 2.
constexpr const char* kTwoVertices =
    "(cktDoc (part (prop refname R1)) (schematicText (prop text \"a\") (prop bounds (rectangle 0 0 "
    "40 10)))"
    " (pointpair (point 0 0) (point 96 0)) (Vertex (property location (point 0 0)))"
    " (Vertex (property location (point 96 0))))";

TEST(BuildFromText, ReplacesTheWholeDrawing) {
  Document d;
  d.doc.BuildFromText(
      "(cktDoc (part (prop refname R1)) (part (prop refname R2))"
      " (Vertex (property location (point 10 20))))");
  EXPECT_EQ(Count(d.doc.parts), 2);
  EXPECT_EQ(Count(d.doc.vertices), 1);
  // The name table is keyed in lower case, so the part R2 is found under "r2".
  ASSERT_EQ(d.doc.m_partsByName.count("r2"), 1u);

  d.doc.BuildFromText("(cktDoc (part (prop refname C1)))");
  ASSERT_EQ(Count(d.doc.parts), 1);
  EXPECT_EQ(static_cast<CPart*>(d.doc.parts.GetAt(0))->GetRefName(), "C1");
  // The table must be emptied along with the part list, or a lookup by name would still reach a
  // part of the replaced drawing.
  EXPECT_EQ(d.doc.m_partsByName.count("r2"), 0u);
  EXPECT_EQ(Count(d.doc.vertices), 0);

  // The same circuit twice: its drawing once.
  d.doc.BuildFromText(kTwoVertices);
  d.doc.BuildFromText(kTwoVertices);
  EXPECT_EQ(Count(d.doc.vertices), 2);
  EXPECT_EQ(Count(d.doc.segments), 1);
  EXPECT_EQ(Count(d.doc.textFields), 1);
}

// Parts waiting to be redrawn go with the drawing they belonged to: the dirty list keeps no
// pointer to a part the rebuild freed.
TEST(BuildFromText, ForgetsThePartsWaitingToBeRedrawn) {
  Document d;
  d.doc.BuildFromText("(cktDoc (part (prop refname R1)) (part (prop refname R2)))");
  for (CElementInList* e : d.doc.parts.Slots())
    if (auto* p = dynamic_cast<CPart*>(e)) d.doc.AddDirtyPart(p);
  ASSERT_EQ(Count(d.doc.m_dirtyParts), 2);
  d.doc.BuildFromText("(cktDoc (part (prop refname C1)))");
  for (CElementInList* e : d.doc.m_dirtyParts.Slots())
    if (e) {
      EXPECT_GE(d.doc.parts.IndexOf(e), 0);
    }
  EXPECT_EQ(Count(d.doc.m_dirtyParts), 0);
}

// The parts, vertices, labels and settings a document holds, as one text.
std::string Snapshot(CCktDoc& doc) {
  // Used to compare a document before and after a build. Parts add only their reference names, and
  // segments and symbols only their counts, so a moved part or a redrawn segment would not show up
  // here.
  std::string out;
  for (CElementInList* e : doc.parts.Slots())
    if (auto* p = dynamic_cast<CPart*>(e)) out += "part " + p->GetRefName() + ";";
  for (CElementInList* e : doc.vertices.Slots())
    if (auto* v = dynamic_cast<CVertex*>(e)) out += v->GetText();
  for (CElementInList* e : doc.textFields.Slots())
    if (auto* l = dynamic_cast<CLetter*>(e)) out += l->WriteText();
  out += std::to_string(doc.showGrid) + std::to_string(doc.gridSpacing) +
         std::to_string(Count(doc.segments)) + std::to_string(doc.m_symbols.size());
  return out;
}

// Differs from the circuits it is built over in part name, vertices, label, symbol count and grid
// settings, so that a build that stopped halfway would leave a trace in the snapshot.
constexpr const char* kSmallCircuit =
    "(cktDoc (prop title \"T\") (prop version 5.0.11)"
    " (symbol (prop title \"RES\") (symbolpin (prop name \"1\") (prop pos (point 0 0))))"
    " (part (prop refname R1) (prop symbolname RES) (prop topleft (point 96 96)))"
    " (schematicText (prop text \"hello\") (prop bounds (rectangle 0 0 40 10)))"
    " (pointpair (point 0 0) (point 96 0)) (Vertex (property location (point 0 0)))"
    " (Vertex (property location (point 96 0))) (property showGrid false)"
    " (property gridspacing (value (prop strValue 24) (prop type \"real\") (prop given true)) ))";

// Cuts the text at each length from 0 to one character short of the whole, so the empty text is
// tried as well. Each attempt runs on the same document, so damage from one would also show in
// those after it.
TEST(BuildFromText, EveryCutOffTextLeavesTheCircuitAsItWasWithOneMessage) {
  Document d;
  d.doc.BuildFromText(
      "(cktDoc (part (prop refname Q9)) (property showGrid true)"
      " (Vertex (property location (point 5 5))))");
  ASSERT_TRUE(Messages().messages.empty());
  const std::string before = Snapshot(d.doc);
  // This setting lives in the shared context, which the snapshot doesn't cover, so it is
  // remembered and compared separately.
  const int gridSetting = DocContext().settings.gridSpacing;
  const std::string text = kSmallCircuit;
  for (std::size_t n = 0; n < text.size(); ++n) {
    // Messages and events are cleared on each pass, so the single message expected below belongs
    // to this prefix alone.
    Messages().Clear();
    d.events.loadEvents.clear();
    d.doc.BuildFromText(text.substr(0, n));
    ASSERT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't build schematic."}) << n;
    ASSERT_EQ(Snapshot(d.doc), before) << n;
    // A text that doesn't parse is turned down before the host hears of it: not even the question
    // about the project is asked.
    ASSERT_TRUE(d.events.loadEvents.empty()) << n;
    ASSERT_EQ(DocContext().settings.gridSpacing, gridSetting) << n;
    ASSERT_EQ(Context().currentDocument, &d.doc);
  }
  Messages().Clear();
  // The uncut text is built last to show that the failures came from the cuts and not from the
  // circuit itself.
  d.doc.BuildFromText(text);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_NE(Snapshot(d.doc), before);
  EXPECT_EQ(d.doc.gridSpacing, 24);
}

// Here the text is complete and parses, and the failure comes from a part's build. The drawing
// already open must still survive.
TEST(BuildFromText, AChildBuildThatFailsLeavesTheCircuitAsItWasWithOneMessage) {
  Document d;
  d.doc.BuildFromText("(cktDoc (part (prop refname Q9)) (Vertex (property location (point 5 5))))");
  const std::string before = Snapshot(d.doc);
  FailingBuilds<CPartPE> failing("CPartPE");
  d.doc.BuildFromText(kSmallCircuit);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't build schematic."});
  EXPECT_EQ(Snapshot(d.doc), before);
  // Unlike a cut-off text, this one gets past parsing, so the host has received all three load
  // events by the time the build fails.
  EXPECT_TRUE(d.events.loadEvents.size() == 3u);
}

TEST(BuildFromText, BuildsTheCircuitsObjectsIntoTheDocument) {
  Document d;
  d.doc.BuildFromText(kSmallCircuit);
  ASSERT_EQ(Count(d.doc.parts), 1);
  auto* part = static_cast<CPart*>(d.doc.parts.GetAt(0));
  EXPECT_EQ(part->GetDocument(), &d.doc);
  EXPECT_EQ(part->GetTopLeft(), (CPoint{96, 96}));
  // Symbols are keyed by title as written, unlike the lower-case keys of the part name table.
  EXPECT_EQ(d.doc.m_symbols.count("RES"), 1u);
  ASSERT_EQ(Count(d.doc.textFields), 1);
  EXPECT_EQ(static_cast<CLetter*>(d.doc.textFields.GetAt(0))->text, "hello");
  EXPECT_EQ(d.doc.showGrid, 0);

  // The segment joins the two vertices at its ends, which list it.
  ASSERT_EQ(Count(d.doc.segments), 1);
  ASSERT_EQ(Count(d.doc.vertices), 2);
  auto* segment = static_cast<CSegment*>(d.doc.segments.GetAt(0));
  auto* a = static_cast<CVertex*>(d.doc.vertices.GetAt(0));
  auto* b = static_cast<CVertex*>(d.doc.vertices.GetAt(1));
  // The ends follow the order of the points in the pair: end 0 lies at (0, 0) and end 1 at (96,
  // 0). The link runs both ways, so each vertex must list the segment too.
  EXPECT_EQ(segment->GetVertex(0), a);
  EXPECT_EQ(segment->GetVertex(1), b);
  EXPECT_EQ(a->GetSegments(), std::vector<CSegment*>{segment});
  EXPECT_EQ(b->GetSegments(), std::vector<CSegment*>{segment});
  // The key is x and y joined by a dot, not a decimal number: "96.0" is the vertex at (96, 0).
  EXPECT_EQ(d.doc.m_vertexTable.at("96.0"), b);
}

TEST(CircuitBuild, ASegmentEndWithoutItsVertexStaysOpen) {
  CCktDoc doc;
  doc.BuildFromText(
      "(cktDoc (pointpair (point 0 0) (point 50 0)) (Vertex (property location"
      " (point 50 0))))");
  ASSERT_EQ(Count(doc.segments), 1);
  auto* segment = static_cast<CSegment*>(doc.segments.GetAt(0));
  // No vertex lies at (0, 0), so end 0 stays null while end 1 finds the one at (50, 0). Code that
  // walks segments has to allow for a null end.
  EXPECT_EQ(segment->GetVertex(0), nullptr);
  ASSERT_TRUE(segment->GetVertex(1));
  EXPECT_EQ(segment->GetVertex(1)->GetX(), 50);
}

TEST(CircuitBuild, ALabelOfAMissingPartIsAttachedWithNoPin) {
  CCktDoc doc;
  doc.BuildFromText(
      "(cktDoc (schematicText (prop text \"v\") (prop isnodevoltage true)"
      " (prop partname R9) (prop pinname \"1\") (prop nodename n1)))");
  ASSERT_EQ(Count(doc.textFields), 1);
  auto* label = static_cast<CLetter*>(doc.textFields.GetAt(0));
  EXPECT_EQ(label->isNodeVoltage, 1);
  // R9 isn't in the circuit, so there is no pin to link. The label still becomes a node voltage
  // label and keeps its node name, so the flag alone doesn't promise a pin.
  EXPECT_EQ(label->nodePin, nullptr);
  EXPECT_EQ(label->nodeName, "n1");
}

TEST(CircuitBuild, WithoutADocumentBuildsNothing) {
  CParseTree tree;
  tree.ReadText("(cktDoc (part (prop refname R1)))");
  EXPECT_EQ(tree.Root()->Build(nullptr, false), nullptr);
  CCktDoc doc;
  // The result is null even when the build works, so it can't be used to tell success from
  // failure; the part now in the document is the evidence.
  EXPECT_EQ(tree.Root()->Build(&doc, false), nullptr);
  EXPECT_EQ(Count(doc.parts), 1);
}

TEST(CircuitBuild, ACircuitOrScrapInsideACircuitIsNotBuilt) {
  CCktDoc doc;
  doc.BuildFromText(
      "(cktDoc (part (prop refname R1)) (cktDoc (part (prop refname R2)))"
      " (scrap (part (prop refname R3))))");
  ASSERT_EQ(Count(doc.parts), 1);
  EXPECT_EQ(static_cast<CPart*>(doc.parts.GetAt(0))->GetRefName(), "R1");
  // The inner scrap is skipped altogether: R3 reaches neither the document nor the paste registry.
  EXPECT_TRUE(PastedObjects().parts.empty());
}

TEST(BuildFromText, AScrapTextLeavesOnlyItsOwnBuildInThePasteRegistry) {
  CCktDoc doc;
  doc.BuildFromText("(scrap (part (prop refname R1)) (schematicText (prop text \"t\")))");
  PasteRegistries& pasted = PastedObjects();
  ASSERT_EQ(pasted.parts.size(), 1u);
  // Registry keys keep the case of the reference name, and a pasted part already knows the
  // document it was built for.
  EXPECT_EQ(pasted.parts.at("R1")->GetDocument(), &doc);
  EXPECT_EQ(Count(pasted.labels), 1);
}

TEST(ScrapBuild, WidensTheExtentsAndLeavesThePartsInThePasteRegistry) {
  CCktDoc doc;
  // Left from an earlier text: reading the scrap starts the extents afresh.
  TextReaderContext().scrapMinX = 7;
  CParseTree tree;
  tree.ReadText(
      "(scrap (pointpair (point 0 0) (point 5 0)) (part (prop refname R1) (prop x1 100))"
      " (part (prop refname R1) (prop x1 300) (prop devtitle second)) (part (prop refname R2)"
      " (prop y2 50)) (prop y2 70) (schematicText (prop text \"t\"))"
      " (Vertex (property location (point 1 2))))");
  EXPECT_EQ(tree.Root()->Build(&doc, false), nullptr);
  const ReaderContext& c = TextReaderContext();
  // The x values 100 and 300 give a minimum of 100 and a maximum of 301, one past the largest; y
  // values 50 and 70 give 50 and 71. The point pair and the vertex don't count, or their small
  // coordinates would have lowered both minimums.
  EXPECT_EQ(c.scrapMinX, 100);
  EXPECT_EQ(c.scrapMaxX, 301);
  EXPECT_EQ(c.scrapMinY, 50);
  EXPECT_EQ(c.scrapMaxY, 71);

  EXPECT_EQ(Count(doc.parts), 0);
  PasteRegistries& pasted = PastedObjects();
  ASSERT_EQ(pasted.parts.size(), 2u);
  // Two parts are named R1 and the first is kept: its title is empty, whereas the later one
  // carries "second".
  EXPECT_EQ(pasted.parts.at("R1")->m_devtitle, "");
  EXPECT_EQ(pasted.parts.at("R1")->GetDocument(), &doc);
  EXPECT_EQ(Count(pasted.pointPairs), 1);
  EXPECT_EQ(Count(pasted.labels), 1);
  EXPECT_EQ(Count(doc.segments), 0);
  EXPECT_EQ(Count(doc.textFields), 0);
  // Vertices go straight into the document, while parts, point pairs and labels wait in the
  // registry.
  EXPECT_EQ(Count(doc.vertices), 1);
  // The pasted vertex is picked: on the dirty list, marked and held there.
  ASSERT_EQ(Count(doc.m_dirtyVertices), 1);
  EXPECT_EQ(doc.m_dirtyVertices.GetAt(0), doc.vertices.GetAt(0));
  EXPECT_EQ(doc.vertices.GetAt(0)->GetMark(), 1);
  // The current part is the last one built, R2.
  EXPECT_EQ(doc.m_pCurrentPart, pasted.parts.at("R2"));
}

TEST(SheetOffset, SheetsLieTenToARowOfPages) {
  CCktDoc doc;
  // Margins and extents are zeroed so that the page size alone sets the offsets. The extents sit
  // in the shared reader context and could hold values from an earlier scrap.
  doc.m_printTop = doc.m_printLeft = doc.m_printBottom = doc.m_printRight = 0;
  ReaderContext& c = TextReaderContext();
  c.scrapMinX = c.scrapMaxX = c.scrapMinY = c.scrapMaxY = 0;
  EXPECT_EQ(doc.SheetOffset(1), (CPoint{0, 0}));
  EXPECT_EQ(doc.SheetOffset(2), (CPoint{8160, 0}));
  // With sheets counted from zero, sheet 2 is index 1, one page width to the right. Sheet 11 is
  // index 10, which starts the second row: column 0, one page height down.
  EXPECT_EQ(doc.SheetOffset(11), (CPoint{0, 10560}));
  // A drawing larger than the page takes its own size.
  c.scrapMaxX = 254000 * 10;
  // The extent of 2540000 comes out as a width of 9600, more than the page's 8160, so it takes
  // over as the column step. Sheet 3 is index 2, hence 2 * 9600, still in the first row.
  EXPECT_EQ(doc.SheetOffset(3), (CPoint{2 * 9600, 0}));
}

}  // namespace
}  // namespace skemora
