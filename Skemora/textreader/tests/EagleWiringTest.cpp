// The nets, wire entries and pin references of an imported Eagle sheet, built into a
// document whose view draws the wires.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FailingBuilds.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParseTree.h"
#include "skemora/CPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/KeywordTable.h"
#include "skemora/PropertyElements.h"
#include "skemora/PartsDatabase.h"
#include "skemora/ReaderContext.h"
#include "skemora/ViewSeam.h"
#include "skemora/WiringElements.h"

namespace skemora {
namespace {

// A view whose wire tool puts a vertex at each end of the wire it is asked to draw.
class WireDrawingView final : public ViewSeam {
 public:
  // The view keeps a reference to the document, so that document must outlive it; the fixture
  // declares doc ahead of view for this reason.
  explicit WireDrawingView(CCktDoc& doc) : doc_(doc) {}
  double GetZoomFactor() const override { return 1.0; }
  int GetOutputTarget() const override { return 0; }
  int GetDrawingState() const override { return 0; }
  bool IsSelectionOutlineShown() const override { return false; }
  const CLetter* GetResizingLabel() const override { return nullptr; }
  CRect ToDevice(const CRect& r) const override { return r; }
  CPoint ToDevice(CPoint p) const override { return p; }
  void InvalidateRect(const CRect&, bool) override {}
  // Stands in for the wire tool: it records the call and the document's state at that moment, then
  // creates a vertex at both ends. The builder looks these vertices up afterwards to name them, so
  // a view that only recorded the call would leave nothing to name.
  bool DrawWireBetween(QPainter*, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2, bool) override {
    // Throwing before anything is recorded or created leaves the document without vertices, as if
    // the tool had failed at once.
    if (fail) throw std::runtime_error("out of memory");
    drawn.push_back(CRect{x1, y1, x2, y2});
    // The undo command and the two collected lists exist only while the wire is being drawn, so
    // they have to be sampled here; after the build the tests find them null.
    commandNames.push_back(doc_.GetUndoCommand() ? doc_.GetUndoCommand()->GetName() : "");
    collected = doc_.m_segmentsInRect != nullptr && doc_.m_verticesInRect != nullptr;
    for (const CPoint p : {CPoint{x1, y1}, CPoint{x2, y2}}) {
      CVertex* v = nullptr;
      doc_.CreateVertex(p.x, p.y, v, true, -1);
    }
    return false;
  }
  void RenameNetAt(CVertex*, const std::string&) override {}
  bool EditWireName(std::string&) override { return false; }
  bool EditTextField(const std::string&, std::string&) override { return false; }

  std::vector<CRect> drawn;
  std::vector<std::string> commandNames;
  bool collected = false;
  bool fail = false;

 private:
  CCktDoc& doc_;
};

class EagleWiring : public ::testing::Test {
 protected:
  // The reader context is shared state that outlives one build, and a sheet element writes its
  // limits there. Both origins are set to 0 so that the expected coordinates don't depend on a
  // sheet read earlier.
  void SetUp() override {
    doc.m_pViewSeam = &view;
    ReaderContext& context = TextReaderContext();
    context.scrapMinX = 0;
    context.scrapMaxY = 0;
  }

  // R7 with its symbol and one part pin "3" on internal pin 1 of two.
  CPart* R7() {
    CSymbol symbol;
    symbol.SetTitle("res");
    // The key must equal the part's m_symbolname, since the symbol is looked up by that name when
    // a pin reference is resolved.
    doc.m_symbols["res"] = std::make_unique<CSymbol>(symbol);
    auto* part = new CPart(&doc);
    part->SetRefName("R7");
    part->m_symbolname = "res";
    auto* intPins = new CIntPins;
    (new CIntPin)->AddToList(intPins->First());
    (new CIntPin)->AddToList(intPins->First());
    part->SetPinLists(intPins, new CExtPins);
    auto* pin = new CMiniPartPin;
    pin->m_name = "3";
    // Index 1 rather than 0 lets a test tell a resolved pin from one that merely defaulted to the
    // first internal pin.
    pin->m_modelPinIndex = 1;
    part->AddPartPin(pin);
    part->AddToList(doc.parts);
    part->Retain();
    return part;
  }

  // Parses the text and builds its root element against doc. Wires go into the document and the
  // build returns null, on failure too, so tests inspect doc and the collected messages instead of
  // a result. A failed ASSERT here leaves only this helper, not the calling test.
  void BuildText(const std::string& text) {
    CParseTree tree;
    tree.ReadText(text);
    ASSERT_TRUE(tree.Root());
    std::unique_ptr<platform::ArchiveObject> built(tree.Root()->Build(&doc, false));
    EXPECT_EQ(built, nullptr);  // the wires belong to the document
  }

  CCktDoc doc;
  WireDrawingView view{doc};
};

// The %s sits inside the wire entry, after its segment, so a pin reference put there is read when
// the wire already has its name.
constexpr const char* kNet =
    "(net (prop name \"N1\") (prop sheet 1) (wire (prop name \"N1\")"
    " (segment (prop x1 25400) (prop y1 0) (prop x2 50800) (prop y2 0)) %s))";

// Plain text replacement, not printf formatting, so pinRef may hold any characters. The template
// must contain %s: otherwise find gives npos and replace throws.
std::string Net(const std::string& pinRef) {
  std::string text = kNet;
  text.replace(text.find("%s"), 2, pinRef);
  return text;
}

TEST_F(EagleWiring, SegmentDrawnInDocumentUnitsAndItsEndsNamed) {
  BuildText(Net(""));
  ASSERT_EQ(view.drawn.size(), 1u);
  // 25400 * 96 / 25400 = 96 and 50800 * 96 / 25400 = 192.
  EXPECT_EQ(view.drawn[0], (CRect{96, 0, 192, 0}));
  EXPECT_EQ(view.commandNames, (std::vector<std::string>{"drawWire"}));
  EXPECT_TRUE(view.collected);
  EXPECT_EQ(doc.m_segmentsInRect, nullptr);  // dropped afterwards
  EXPECT_EQ(doc.undoCommand, nullptr);
  ASSERT_TRUE(doc.FindVertexNear(96, 0));
  // The view creates its vertices without a name, so N1 can only have been set by the builder
  // after drawing.
  EXPECT_EQ(doc.FindVertexNear(96, 0)->wireName, "N1");
  EXPECT_EQ(doc.FindVertexNear(192, 0)->wireName, "N1");
  CWire* wire = doc.FindWire("N1");
  ASSERT_TRUE(wire);
  EXPECT_TRUE(wire->explicitName);
  EXPECT_EQ(wire->sheetNumber, 1);
  EXPECT_EQ(wire->GetDocument(), &doc);
}

TEST_F(EagleWiring, SheetsLieTenToARow) {
  EXPECT_EQ(SheetOffset(doc, 1), (CPoint{0, 0}));
  // Sheet 0 is placed like sheet 1 instead of one column to the left.
  EXPECT_EQ(SheetOffset(doc, 0), (CPoint{0, 0}));
  // Page 8.5 x 11 inches less one inch of margins each way: 7.5 x 10 inches, each inch
  // 254000 units of the design scaled by 96 / 25400.
  EXPECT_EQ(SheetOffset(doc, 2), (CPoint{7200, 0}));
  // Sheet 12 has the zero-based index 11: column 11 % 10 = 1 and row 11 / 10 = 1, which gives 1 *
  // 7200 across and 1 * 9600 down.
  EXPECT_EQ(SheetOffset(doc, 12), (CPoint{7200, 9600}));
  EXPECT_EQ(SheetOffset(doc, 13), (CPoint{14400, 9600}));
}

TEST_F(EagleWiring, PinReferenceJoinsThePartsInternalPin) {
  CPart* part = R7();
  // The reference says r7 while the part is named R7, so the part must be found regardless of
  // case.
  BuildText(
      Net("(pinref (prop refName \"r7\") (prop pinName \"3\") (prop padName \"3\") (prop gateName "
          "\"G\"))"));
  CWire* wire = doc.FindWire("N1");
  ASSERT_TRUE(wire);
  ASSERT_EQ(wire->GetIntPins().size(), 1u);
  // Part pin "3" has model index 1, so the wire must hold exactly the second internal pin, and
  // that pin in turn takes the net's name.
  EXPECT_EQ(wire->GetIntPins()[0], part->GetIntPin(1));
  EXPECT_EQ(part->GetIntPin(1)->nodeName, "N1");
  EXPECT_EQ(part->GetIntPin(1)->runMark, 1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(EagleWiring, MissingPartOrPinIsReportedAndTheWireKept) {
  struct Case {
    bool withPart;
    const char* pin;
    const char* message;
  };
  // With no part the message stops at the reference name; with the part present but no such pin it
  // adds the pin and pad names.
  const Case cases[] = {
      {false, "3", "wire N1.  Can't assign pin for part R7"},
      {true, "4", "wire N1.  Can't assign pin for part R7, pin 4, pad 3"},
  };
  for (const Case& c : cases) {
    CCktDoc local;
    // Without a view the net still gives its wire, which is all this test looks at.
    doc.m_pViewSeam = nullptr;
    platform::testing::Messages().Clear();
    if (c.withPart) R7();
    BuildText(Net(std::string("(pinref (prop refName \"R7\") (prop pinName \"") + c.pin +
                  "\") (prop padName \"3\"))"));
    ASSERT_EQ(platform::testing::Messages().messages.size(), 1u) << c.message;
    EXPECT_EQ(platform::testing::Messages().Last().text, c.message);
    CWire* wire = doc.FindWire("N1");
    ASSERT_TRUE(wire);
    EXPECT_TRUE(wire->GetIntPins().empty());
    // Both cases read a net named N1 into the same document, so the wire and the part of one case
    // must go before the next starts.
    doc.wires.DeleteAll();
    doc.parts.DeleteAll();
  }
}

TEST_F(EagleWiring, PartWithoutItsSymbolAddsNothingAndSaysNothing) {
  CPart* part = R7();
  // The part is still found, but its symbol name no longer matches a key in m_symbols. Unlike a
  // missing part or pin, this is passed over without a message.
  part->m_symbolname = "gone";
  BuildText(Net("(pinref (prop refName \"R7\") (prop pinName \"3\") (prop padName \"3\"))"));
  ASSERT_TRUE(doc.FindWire("N1"));
  EXPECT_TRUE(doc.FindWire("N1")->GetIntPins().empty());
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(EagleWiring, FailureWhileDrawingBuildsNoWire) {
  view.fail = true;
  // The exception from the view must not escape the build: it becomes one message, no wire is
  // added, and the undo command opened for drawing is dropped on this path as well.
  BuildText(Net(""));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            (std::vector<std::string>{"Couldn't build wire."}));
  EXPECT_EQ(doc.CountWires(), 0);
  EXPECT_EQ(doc.undoCommand, nullptr);
}

TEST_F(EagleWiring, WireEntryOutsideANetBuildsNothing) {
  // Cleared first so that a wire left by an earlier build can't play a part. The net holds only a
  // sheet number and therefore adds no wire.
  TextReaderContext().eagleWire = nullptr;
  BuildText("(net (prop sheet 2))");
  EXPECT_EQ(doc.CountWires(), 0);
}

TEST_F(EagleWiring, FailureInAPinReferenceBuildsNoPin) {
  R7();
  // Must be in place before the text is read, because the factory decides the element class during
  // parsing. Its destructor puts the previous factory back.
  FailingBuilds<CPropertyPE> properties("CPropertyPE");
  BuildText("(pinref (prop refName \"R7\") (prop pinName \"3\") (prop padName \"3\"))");
  EXPECT_EQ(platform::testing::Messages().Texts(),
            (std::vector<std::string>{"Couldn't build pin reference."}));
}

TEST_F(EagleWiring, FailureInANetKeepsWhatItAddedAndReturnsNothing) {
  FailingBuilds<CPosPE> points("CPosPE");
  std::string text = Net("");
  // The last character closes the net, so the point lands inside the net but after the complete
  // wire entry. The wire is thus already built when the point fails.
  text.insert(text.size() - 1, " (point 0 0)");
  BuildText(text);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            (std::vector<std::string>{"Couldn't build net."}));
  // The wire entry before the failure stays in the document.
  EXPECT_EQ(doc.CountWires(), 1);
  // The current wire is cleared on the failure path too; otherwise entries of a following net
  // could reach the old wire.
  EXPECT_EQ(TextReaderContext().eagleWire, nullptr);
  // A net after it builds as ever.
  platform::testing::Messages().Clear();
  // Points still fail to build here, but this text has none.
  BuildText(
      "(net (prop name \"N2\") (wire (prop name \"N2\")"
      " (segment (prop x1 0) (prop y1 25400) (prop x2 0) (prop y2 50800))))");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  EXPECT_TRUE(doc.FindWire("N2"));
}

// Pin references of parts the parts database's Eagle pin map knows.
class EaglePinMap : public EagleWiring {
 protected:
  // The base setup runs first because it attaches the view, which is then detached again: these
  // tests look at pins, not drawing.
  void SetUp() override {
    EagleWiring::SetUp();
    doc.m_pViewSeam = nullptr;
    const std::string dir = platform::testing::TempDir();
    auto context = std::make_unique<CPartsDatabase>(platform::Settings(dir + "/app.ini"),
                                                    platform::Settings(dir + "/win.ini"), dir);
    // The raw pointer is taken before the move, as context is empty afterwards.
    CPartsDatabase* pdb = context.get();
    CPartsDatabase::SetCurrent(std::move(context));
    pdb->SetDatabase(partsdbtest::NewPartsFile(dir));
    part = R7();
    // Map rows are found by this library name, not by the reference name R7.
    part->m_libraryPartName = "RES";
    // Part pins "3" (internal pin 1, symbol pin S3) and "4" (internal pin 0, symbol pin S4).
    part->GetPartPin(0)->m_symbolPinName = "S3";
    auto* four = new CMiniPartPin;
    four->m_name = "4";
    four->m_symbolPinName = "S4";
    four->m_modelPinIndex = 0;
    part->AddPartPin(four);
    auto& symbol = static_cast<CSymbol&>(*doc.m_symbols["res"]);
    for (const char* name : {"S3", "S4"}) symbol.InsertGraphicObject(-1, new CPin(name));
  }

  // Adds one row through the same record set the lookup uses. It is closed and its filter cleared
  // first, so a previous lookup can't restrict it, and the fields are filled between AddNew and
  // Update.
  void Row(const std::string& part, const std::string& eaglePin, const std::string& pin,
           const std::string& partner) {
    CEaglePartPinMapSet& rs = *CPartsDatabase::Current().GetEaglePartPinMapSet();
    rs.CloseIfOpen();
    rs.m_filter = {};
    rs.Open();
    rs.AddNew();
    rs.m_eagle_part_name = "E_" + part;
    rs.m_qv_part_name = part;
    rs.m_eagle_pin_name = eaglePin;
    rs.m_qv_pin_name = pin;
    rs.m_partner_name = partner;
    rs.Update();
    rs.Close();
  }

  // The R7 made in SetUp. Inside Row the string parameter of the same name hides it.
  CPart* part = nullptr;
};

TEST_F(EaglePinMap, TheRowOfThePartNamesItsPin) {
  Row("CAP", "A", "4", "");  // another part's row first
  Row("RES", "A", "3", "");
  Row("RES", "G1.4", "", "");       // the pin after the gate of the Eagle name
  Row("RES", "4", "zz", "");        // no such part pin: the Eagle pin name itself
  Row("RES", "S3", "zz", "");       // ... or the symbol pin of that name
  Row("RES", "Q", "zz", "");        // nothing at all: no pin, and no failure either
  Row("RES", "C", "3", "cadstar");  // another partner's row is not this one
  Row("RES", "D", "4", "7");        // the given partner's is
  Row("RES", "E", "3", "");
  // Row stores an empty partner name; this turns it into NULL, so both forms of a row without a
  // partner are covered.
  CPartsDatabase::Current().GetDatabase()->ExecuteDefinition(
      "UPDATE \"Eagle Pin Map\" SET partner_name = NULL WHERE \"eagle pin name\" = 'E'");
  Row("RES", "it's", "3", "");  // apostrophes in a value are data

  struct Case {
    const char* pinName;
    const char* padName;
    int internalPin;  // -1: none joins the wire
    const char* message;
  };
  // The pad name of the reference is compared with the row's partner name: D with pad 7 matches
  // partner 7, while C with pad 3 doesn't match cadstar and counts as having no row. Rows without
  // a partner match whatever the pad, as A with pad 1 shows. Q has a row but no usable pin, so it
  // stays silent where C is reported.
  const Case cases[] = {
      {"A", "1", 1, nullptr},
      {"a", "1", 1, nullptr},
      {"G1.4", "1", 0, nullptr},
      {"4", "1", 0, nullptr},
      {"S3", "1", 1, nullptr},
      {"Q", "1", -1, nullptr},
      {"C", "3", -1, "wire N1.  Can't assign pin for part R7, pin C, pad 3"},
      {"D", "7", 0, nullptr},
      {"E", "1", 1, nullptr},
      {"it's", "1", 1, nullptr},
  };
  for (const Case& c : cases) {
    platform::testing::Messages().Clear();
    BuildText(Net(std::string("(pinref (prop refName \"R7\") (prop pinName \"") + c.pinName +
                  "\") (prop padName \"" + c.padName + "\"))"));
    CWire* wire = doc.FindWire("N1");
    ASSERT_TRUE(wire) << c.pinName;
    if (c.internalPin < 0) {
      EXPECT_TRUE(wire->GetIntPins().empty()) << c.pinName;
    } else {
      ASSERT_EQ(wire->GetIntPins().size(), 1u) << c.pinName;
      EXPECT_EQ(wire->GetIntPins()[0], part->GetIntPin(c.internalPin)) << c.pinName;
    }
    EXPECT_EQ(platform::testing::Messages().Texts(),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.pinName;
    doc.wires.DeleteAll();
  }
}

TEST_F(EaglePinMap, EntryOfThePartHoldsBothNames) {
  Row("RES", "G1.4", "", "");
  Row("RES", "A", "3", "");
  const auto gate = part->FindEaglePinEntry("G1.4", "");
  ASSERT_TRUE(gate);
  // The entry returns the empty pin name as stored; falling back to the part of the Eagle name
  // after the gate is left to the code that resolves the reference.
  EXPECT_EQ(gate->pinName, "");
  EXPECT_EQ(gate->fullName, "G1.4");
  // A row without a partner name also answers a lookup that gives one.
  ASSERT_TRUE(part->FindEaglePinEntry("A", "x"));
  EXPECT_EQ(part->FindEaglePinEntry("A", "x")->pinName, "3");
  EXPECT_FALSE(part->FindEaglePinEntry("B", ""));
  part->m_libraryPartName = "CAP";
  EXPECT_FALSE(part->FindEaglePinEntry("A", ""));
  CPartsDatabase::Current().CloseDatabase();
  // The name is put back so that only the closed database can explain the missing entry.
  part->m_libraryPartName = "RES";
  EXPECT_FALSE(part->FindEaglePinEntry("A", ""));  // no connection
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(EaglePinMap, ADatabaseFailureIsShownAndGivesNoEntry) {
  Row("RES", "A", "3", "");
  // The column goes only after Row has written to it; from here on a lookup that needs
  // partner_name fails in the database.
  CPartsDatabase::Current().GetDatabase()->DropField("Eagle Pin Map", "partner_name");
  EXPECT_FALSE(part->FindEaglePinEntry("A", ""));
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_NE(platform::testing::Messages().Last().text.find("Would you like to see help?"),
            std::string::npos);
  // The shared record set must be closed after a failed lookup as well, or the next user would
  // find it open.
  EXPECT_FALSE(CPartsDatabase::Current().GetEaglePartPinMapSet()->IsOpen());
}

}  // namespace
}  // namespace skemora
