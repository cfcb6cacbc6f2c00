// The import of Eagle sheets from design texts written here after the import's elements: the
// frame and the page margins, the parts kept as drawn with their gates and texts, the
// messages, the placing of parts with their texts and pin vertices, and the default title box
// of a circuit read without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CValue.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/EagleImport.h"
#include "skemora/LogicObjectMemory.h"
#include "skemora/ReaderContext.h"
#include "skemora/TTextField.h"
#include "skemora/TitleBox.h"
#include "skemora/ViewSeam.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Compared as a whole string with what the import says, so any change of wording, spacing or
// punctuation has to be made on both sides.
constexpr const char* kPageMessage =
    "The schematic on the Eagle sheet is large than the current zx spice page size.  Use Print "
    "Setup to choose an alternate page size after this circuit is created.";
constexpr const char* kBusWarning =
    "Warning:  Eagle buses are not directly supported in zx spice.\n"
    "The logical wiring will be OK because virtual wire connections are implemented by "
    "connecting nodes with the same names.  Use Wire Combiners and Splitters if you want to "
    "form multiple-bit wires (buses) in Zantrax.";

// Eagle coordinates in these texts count 254000 to the inch. An inch is ten kStep and so 960 sheet
// units, which is the scale behind the expected positions further down.
constexpr int kInch = 254000;  // the frame's inch
constexpr int kStep = 25400;   // 96 units of the sheet

// Puts quotes around the text but escapes nothing, so a name or value passed in must not contain a
// quote itself.
std::string Q(const std::string& text) { return "\"" + text + "\""; }
std::string Num(long v) { return std::to_string(v); }
std::string Point(long x, long y) { return "(point " + Num(x) + " " + Num(y) + ")"; }

// A drawing frame of lines whose first points span the rectangle.
std::string Frame(long x0, long y0, long x1, long y1) {
  const auto line = [](long ax, long ay, long bx, long by) {
    return "(line (prop x1 " + Num(ax) + ") (prop y1 " + Num(ay) + ") (prop x2 " + Num(bx) +
           ") (prop y2 " + Num(by) + "))";
  };
  // The lines start at (x0, y0) and (x1, y1), two opposite corners, so their first points alone
  // already give the full width and height.
  return "(part (prop devicename \"DINA4_L\") (prop refName \"FRAME1\") " +
         line(x0, y0, x1, y0) + " " + line(x1, y1, x0, y1) + ")";
}

struct EaglePin {
  std::string name, pad;
  long x, y;
};

// An Eagle part: its properties, pins and further children (graphics, texts).
std::string Part(const std::string& ref, const std::string& device, const std::string& value,
                 const std::string& gate, const std::vector<EaglePin>& pins,
                 const std::string& more = "") {
  // The order matters to the reader of the text: properties first, then the pins, then whatever
  // the caller passes in more, which may also hold further properties such as a sheet number.
  std::string text = "(part (prop refName " + Q(ref) + ") (prop devicename " + Q(device) +
                     ") (prop value " + Q(value) + ") (prop gatename " + Q(gate) + ")";
  for (const EaglePin& p : pins)
    text += " (pin (prop name " + Q(p.name) + ") (prop padname " + Q(p.pad) + ") (prop pos " +
            Point(p.x, p.y) + "))";
  return text + " " + more + ")";
}

std::string Text(const std::string& value, long x, long y) {
  return "(text (prop value " + Q(value) + ") (prop topleft " + Point(x, y) + "))";
}

std::string Circuit(const std::vector<std::string>& children) {
  std::string text = "(circuit";
  for (const std::string& c : children) text += "\n " + c;
  return text + ")";
}

// Two pins 192 units apart at the row of y, from x on.
std::vector<EaglePin> TwoPins(long x, long y) {
  // TwoPins(0, 0) gives pins at 0 and 50800, which is two steps of 96 units, or 192, on the sheet.
  return {{"1", "1", x, y}, {"2", "2", x + 2 * kStep, y}};
}

// Collects the parts in slot order and skips empty slots. The pointers still belong to the
// document and are valid only as long as it lives.
std::vector<CPart*> Parts(const CCktDoc& doc) {
  std::vector<CPart*> out;
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
  return out;
}

// Loads the part's drawing into a local symbol and returns the raw texts, so macros show up as
// "[refname]" and not as the name they stand for. The strings are copied because the symbol is
// gone on return. A part whose symbol can't be loaded gives an empty list.
std::vector<std::string> SymbolTexts(const CCktDoc& doc, const CPart& part) {
  std::vector<std::string> texts;
  CSymbol symbol;
  if (!part.LoadSymbol(symbol)) return texts;
  for (const TGraphicObject* g : symbol.GetGraphics())
    if (const auto* t = dynamic_cast<const TTextField*>(g)) texts.push_back(t->GetText());
  (void)doc;
  return texts;
}

// Each test gets a new document, but the recorded messages are shared by all of them. That is why
// the tests clear the messages they caused, so the next check sees only its own.
class EagleImport : public ::testing::Test {
 protected:
  // The text built into the document as a design text's walk builds it.
  bool Import(const std::string& text, bool update = false) {
    CParseTree tree;
    tree.ReadText(text);
    return tree.BuildAllForInsert(&doc, update);
  }
  CCktDoc doc;
};

TEST_F(EagleImport, TheFrameCentresTheSheetOnThePageAndSaysWhenItIsLarger) {
  struct Case {
    const char* what;
    std::vector<std::vector<long>> frames;  // x0, y0, x1, y1
    bool message;
    int leftRight, topBottom;
  };
  // The margins are in hundredths of an inch and share the space left over: a sheet 8 inches wide
  // on a page of 8.5 leaves (8.5 - 8) / 2 = 0.25, hence 25. A sheet 11 inches wide leaves nothing,
  // so its side margins are 0 and the message appears.
  const Case cases[] = {
      {"11 by 8 inches", {{0, 0, 11 * kInch, 8 * kInch}}, true, 0, 100},
      {"8 by 10 inches", {{0, 0, 8 * kInch, 10 * kInch}}, false, 25, 50},
      // Two frames widen the same extents: 0..8 by 0..10 inches.
      {"two frames", {{0, 0, 5 * kInch, 4 * kInch}, {3 * kInch, 6 * kInch, 8 * kInch, 10 * kInch}},
       false, 25, 50},
  };
  for (const Case& c : cases) {
    CCktDoc fresh;
    std::vector<std::string> children;
    for (const auto& f : c.frames) children.push_back(Frame(f[0], f[1], f[2], f[3]));
    CParseTree tree;
    tree.ReadText(Circuit(children));
    ASSERT_TRUE(tree.BuildAllForInsert(&fresh, false)) << c.what;
    EXPECT_EQ(Messages().Texts(),
              c.message ? std::vector<std::string>{kPageMessage} : std::vector<std::string>{})
        << c.what;
    // Without this the message of the first case would still be there when the second one expects
    // none.
    Messages().Clear();
    EXPECT_EQ(fresh.m_printLeft, c.leftRight) << c.what;
    EXPECT_EQ(fresh.m_printRight, c.leftRight) << c.what;
    EXPECT_EQ(fresh.m_printTop, c.topBottom) << c.what;
    EXPECT_EQ(fresh.m_printBottom, c.topBottom) << c.what;
    // A frame is no part.
    EXPECT_TRUE(Parts(fresh).empty()) << c.what;
  }
  // These are the extents of the last case, whose two frames only together reach 8 by 10 inches.
  // The context is shared between builds, so a maximum of 8 and not the 11 of the first case shows
  // that a build starts its extents anew.
  const ReaderContext& extents = TextReaderContext();
  EXPECT_EQ(extents.scrapMinX, 0);
  EXPECT_EQ(extents.scrapMaxX, 8 * kInch);
  EXPECT_EQ(extents.scrapMinY, 0);
  EXPECT_EQ(extents.scrapMaxY, 10 * kInch);
}

TEST_F(EagleImport, WithoutAFramePartsArePlacedFromTheTextsOwnPointsAndNoMarginChanges) {
  // Far from any origin, y growing upward: R1 above R2.
  const long x = 40 * kInch, y = 30 * kInch;
  // The two parts share their x and lie four steps apart in height, so only the vertical distance
  // can tell them apart after placing.
  ASSERT_TRUE(Import(Circuit({Part("R1", "X-RES", "", "G$1", TwoPins(x, y)),
                              Part("R2", "X-RES", "", "G$1", TwoPins(x, y - 4 * kStep))})));
  Messages().Clear();
  // With no frame to centre, the margins keep the 50 on all sides that the document had; the left
  // and top ones stand for them here.
  EXPECT_EQ(doc.m_printLeft, 50);
  EXPECT_EQ(doc.m_printTop, 50);
  const std::vector<CPart*> parts = Parts(doc);
  ASSERT_EQ(parts.size(), 2u);
  // The topmost, leftmost pin lies at the origin.
  EXPECT_EQ(parts[0]->GetTopLeft(), (CPoint{0, 0}));
  // Eagle's y grows upward and the sheet's downward: R2 is four steps lower in the text, so it
  // lands at 4 * 96 = 384 below R1.
  EXPECT_EQ(parts[1]->GetTopLeft(), (CPoint{0, 384}));
  for (CPart* part : parts) {
    const CPoint at = part->GetTopLeft();
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x < 8 * 96 && at.y < 10 * 96) << part->GetRefName();
  }
  // Their pin vertices at the Eagle pins.
  ASSERT_NE(parts[1]->GetExtPin(1), nullptr);
  ASSERT_NE(parts[1]->GetExtPin(1)->GetVertex(), nullptr);
  // Pin 2 of R2 lies two steps to the right of its first pin, so x is 2 * 96 = 192 while y stays
  // at the part's 384.
  EXPECT_EQ(parts[1]->GetExtPin(1)->GetVertex()->GetLocation(), (CPoint{192, 384}));
}

TEST_F(EagleImport, EveryImportedPartIsOfferedToTheHostsDigitalAnnouncementOnce) {
  std::vector<std::string> offered;
  // The callback runs during the import, and the part must already belong to the document by then.
  // It only records the names, in the order in which the parts are offered.
  EagleImports().announceDigitalPart = [&](CPart& part) {
    EXPECT_EQ(part.GetDocument(), &doc);
    offered.push_back(part.GetRefName());
  };
  ASSERT_TRUE(Import(Circuit({Frame(0, 0, 8 * kInch, 10 * kInch),
                              Part("U1", "X", "", "G$1", TwoPins(kStep, 9 * kInch)),
                              Part("U2", "X", "", "G$1", TwoPins(kStep, 8 * kInch))})));
  Messages().Clear();
  // Comparing the whole list checks three things at once: no part is left out, none is offered
  // twice, and they come in the order of the text.
  EXPECT_EQ(offered, (std::vector<std::string>{"U1", "U2"}));
}

TEST_F(EagleImport, GatesBecomeSectionLettersAndTextsShowingNamesAndValuesBecomeMacros) {
  struct Case {
    const char* gate;
    const char* device;
    const char* value;
    std::vector<std::string> texts;  // the values of the part's text elements
    const char* section;
    std::vector<std::string> macros;  // the drawing's texts, in order
  };
  // A gate number picks the letter at that place, with or without the "G$" in front and in either
  // letter case: "G$1" gives A, "g$2" gives B and "3" gives C. A letter stays as it is, and so
  // does a lone "$". The value turns into a macro chosen by the kind of device, so "1N4148" on a
  // diode stays plain text. With "OPAMP" twice, the first becomes the device name and the second
  // the title.
  const Case cases[] = {
      {"G$1", "R-US_0207/10", "10k", {"R1", "10k"}, "A", {"[refname]", "[resistance]"}},
      {"B", "C-EU050", "1u", {"1u"}, "B", {"[capacitance]"}},
      {"$", "L-US", "1m", {"1m"}, "$", {"[inductance]"}},
      {"g$2", "OPAMP", "", {"OPAMP", "OPAMP", "note"}, "B", {"[devname]", "[title]", "note"}},
      {"3", "D-1N4148", "1N4148", {"1N4148"}, "C", {"1N4148"}},
  };
  for (const Case& c : cases) {
    CCktDoc fresh;
    std::string texts;
    long y = 10 * kStep;
    // Moves down one step before each text, so the texts lie at different heights, from nine steps
    // downward, in the order in which the macros are expected.
    for (const std::string& t : c.texts) texts += Text(t, 0, y -= kStep) + " ";
    CParseTree tree;
    tree.ReadText(Circuit({Part("R1", c.device, c.value, c.gate, TwoPins(0, 10 * kStep), texts)}));
    ASSERT_TRUE(tree.BuildAllForInsert(&fresh, false)) << c.gate;
    const std::vector<CPart*> parts = Parts(fresh);
    ASSERT_EQ(parts.size(), 1u) << c.gate;
    EXPECT_EQ(parts[0]->m_sectionLetter, c.section) << c.gate;
    EXPECT_EQ(parts[0]->m_eagleTitle, c.device);
    // The drawing must keep the order of the text elements, as the lists are compared entry by
    // entry.
    EXPECT_EQ(SymbolTexts(fresh, *parts[0]), c.macros) << c.gate;
    Messages().Clear();
  }
}

// The two comparisons together decide whether a gate name counts as letters from A to ZZ. "AB"
// lies between them, "a" does not because lower case letters come after "Z" in ASCII, "ZZA" is
// longer than "ZZ" and so greater, and an empty text is below "A".
TEST(EagleTexts, GateLettersCompareByteByByte) {
  struct Case {
    const char* text;
    bool between;
  };
  for (const Case& c : {Case{"B", true}, Case{"AB", true}, Case{"A", true}, Case{"ZZ", true},
                        Case{"a", false}, Case{"ZZA", false}, Case{"", false}})
    EXPECT_EQ(TextAtLeast(c.text, "A") && TextAtMost(c.text, "ZZ"), c.between) << c.text;
  // The kind is read from the device name, whatever follows the leading letters. Letter case
  // counts here, unlike in the gate's "g$": "r-us" is no resistor.
  EXPECT_TRUE(IsEagleResistor("R-US_0207/10"));
  EXPECT_TRUE(IsEagleCapacitor("CPOL-EUE2.5-5"));
  EXPECT_TRUE(IsEagleInductor("L-EU0204/5"));
  EXPECT_FALSE(IsEagleResistor("r-us"));
  EXPECT_FALSE(IsEagleCapacitor("R-US"));
}

TEST_F(EagleImport, APartWithoutADatabaseMatchAsksOnceUntilDeclinedAndTheNextBuildAsksAgain) {
  const std::string text = Circuit({Part("U1", "NE555", "", "G$1", TwoPins(0, 0)),
                                    Part("U2", "NE555", "", "G$1", TwoPins(0, -4 * kStep))});
  const std::string question =
      "Zantrax can't find an equivalent part for (NE555, group G$1), so this part will have no "
      "model.  Continue showing this message?";
  // A single No is enough: it is given for U1, and U2 is then built without being asked about, so
  // the question appears once for two parts.
  Messages().Script({platform::Answer::No});
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{question});
  // Kept as drawn, without a model.
  const std::vector<CPart*> parts = Parts(doc);
  ASSERT_EQ(parts.size(), 2u);
  for (const CPart* part : parts) EXPECT_EQ(part->GetBehavior(), nullptr);
  Messages().Clear();
  CCktDoc next;
  CParseTree tree;
  tree.ReadText(text);
  ASSERT_TRUE(tree.BuildAllForInsert(&next, false));
  // No answer is scripted for this build, so the question comes up for both parts. A No remembered
  // from the build before would have suppressed them.
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{question, question}));
  Messages().Clear();
}

TEST_F(EagleImport, ARootListInsideTheSheetBuildsNothing) {
  // These are the lists that can stand at the root of a text. Inside a sheet each one carries a
  // part U9 that must vanish without making the build fail, so U1 is the only part left.
  for (const char* inner : {"(circuit %s)", "(cktDoc %s)", "(scrap %s)"}) {
    CCktDoc fresh;
    std::string nested = inner;
    // Puts a complete part in place of the marker, so the inner list is one that would have
    // something to build.
    nested.replace(nested.find("%s"), 2, Part("U9", "X", "", "G$1", TwoPins(0, kStep)));
    CParseTree tree;
    tree.ReadText(Circuit({Part("U1", "X", "", "G$1", TwoPins(0, 0)), nested}));
    ASSERT_TRUE(tree.BuildAllForInsert(&fresh, false)) << inner;
    const std::vector<CPart*> parts = Parts(fresh);
    ASSERT_EQ(parts.size(), 1u) << inner;
    EXPECT_EQ(parts[0]->GetRefName(), "U1");
    // A nested scrap must not leave its part among the pasted objects either, where it would
    // outlast this build.
    EXPECT_TRUE(PastedObjects().parts.empty()) << inner;
    Messages().Clear();
  }
}

TEST_F(EagleImport, APartElementWithoutPinsYieldsNoPart) {
  // A title block comes as a part element with lines and texts but no pins. It must be dropped
  // before the question about a missing database match, so no message is expected at all.
  const std::string title = "(part (prop devicename \"TITLEBLOCK\") (prop refName \"T1\") "
                            "(line (prop x1 0) (prop y1 0) (prop x2 254000) (prop y2 0)) " +
                            Text("My circuit", 0, 0) + ")";
  ASSERT_TRUE(Import(Circuit({title})));
  EXPECT_TRUE(Parts(doc).empty());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(EagleImport, TwoPinGraphicsOnOneSpotAreSetApart) {
  // Both pins have the same point, so without a correction their vertices would fall together and
  // the two pins would be connected.
  const std::vector<EaglePin> pins = {{"1", "1", 0, 0}, {"2", "2", 0, 0}};
  ASSERT_TRUE(Import(Circuit({Part("U1", "NE555", "", "G$1", pins)})));
  Messages().Clear();
  const std::vector<CPart*> parts = Parts(doc);
  ASSERT_EQ(parts.size(), 1u);
  CSymbol symbol;
  ASSERT_TRUE(parts[0]->LoadSymbol(symbol));
  ASSERT_EQ(symbol.GetPinCount(), 2);
  // One symbol unit is three sheet units, so the 32 between the pins in the drawing are the 96
  // between the vertices on the sheet.
  EXPECT_EQ(symbol.GetPin(1)->GetLocation().y - symbol.GetPin(0)->GetLocation().y, 32);
  // Its pin vertex follows: 96 sheet units below the first.
  const CVertex* first = parts[0]->GetExtPin(0)->GetVertex();
  const CVertex* second = parts[0]->GetExtPin(1)->GetVertex();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(second->GetY() - first->GetY(), 96);
  EXPECT_EQ(second->GetX(), first->GetX());
}

TEST_F(EagleImport, PartsOfSheetTwelveLieOneRowDownAndOneColumnRightOfSheetOne) {
  // Both parts are drawn at the same Eagle points, so the distance between them on the sheet comes
  // from the sheet number alone. The higher number stands first in the text, so the result can't
  // depend on reading sheet 1 before it.
  const std::string sheet12 = "(prop sheet 12)";
  const std::string sheet1 = "(prop sheet 1)";
  ASSERT_TRUE(Import(Circuit({Frame(0, 0, 8 * kInch, 10 * kInch),
                              Part("R1", "X", "", "G$1", TwoPins(kStep, 9 * kInch), sheet12),
                              Part("R2", "X", "", "G$1", TwoPins(kStep, 9 * kInch), sheet1)})));
  Messages().Clear();
  const std::vector<CPart*> parts = Parts(doc);
  ASSERT_EQ(parts.size(), 2u);
  // Counted from 0, sheet 12 is number 11, which is row 1 and column 1 with ten sheets to a row.
  // The steps are 8.5 * 960 = 8160 across and 10 * 960 = 9600 down.
  const CPoint offset = doc.SheetOffset(12);
  EXPECT_GT(offset.x, 0);
  EXPECT_GT(offset.y, 0);
  // Row and column 1, each step the page (8.5 inches wide) or the frame (10 inches high).
  EXPECT_EQ(offset, (CPoint{816 * 10, 960 * 10}));
  EXPECT_EQ(parts[0]->GetTopLeft().x - parts[1]->GetTopLeft().x, offset.x);
  EXPECT_EQ(parts[0]->GetTopLeft().y - parts[1]->GetTopLeft().y, offset.y);
  // The pin vertices must move with their part; a part shifted without them would lose its
  // connection to the wires of its sheet.
  EXPECT_EQ(parts[0]->GetExtPin(0)->GetVertex()->GetX() - parts[1]->GetExtPin(0)->GetVertex()->GetX(),
            offset.x);
}

TEST_F(EagleImport, ABusWarnsOnceAndAnImportAfterItWithoutABusDoesNot) {
  const std::string withBus = Circuit({Part("R1", "X", "", "G$1", TwoPins(0, 0)), "(bus)"});
  const std::string without = Circuit({Part("R1", "X", "", "G$1", TwoPins(0, 0))});
  // The No is for the question about the part without a match. Because of such other messages the
  // bus warning is counted and not compared with the whole list.
  Messages().Script({platform::Answer::No});
  ASSERT_TRUE(doc.LoadEagleText(withBus));
  std::vector<std::string> said = Messages().Texts();
  EXPECT_EQ(std::count(said.begin(), said.end(), kBusWarning), 1);
  Messages().Clear();
  Messages().Script({platform::Answer::No});
  // Loads into the same document, so this also shows that the note about a bus does not carry over
  // from the load before.
  ASSERT_TRUE(doc.LoadEagleText(without));
  said = Messages().Texts();
  EXPECT_EQ(std::count(said.begin(), said.end(), kBusWarning), 0);
  Messages().Clear();
}

TEST_F(EagleImport, AFailingPartEndsTheBuildOnceAndWhatWasBuiltBeforeStays) {
  // A part list inside a part takes the pins that follow it: the outer part has more pin
  // graphics than part pins.
  const std::string broken = "(part (prop refName \"U2\") (prop devicename \"X\") (part (prop "
                             "refName \"U3\")) (pin (prop name \"1\") (prop pos (point 0 0))))";
  Messages().Script({platform::Answer::No});
  // The broken part stands between two good ones: R1 shows what is kept, and R4 shows that nothing
  // after the failure is built.
  EXPECT_FALSE(Import(Circuit({Part("R1", "X", "", "G$1", TwoPins(0, 0)), broken,
                               Part("R4", "X", "", "G$1", TwoPins(0, kStep))})));
  const std::vector<std::string> said = Messages().Texts();
  // The failure passes through several levels of the text, and only one of them may report it.
  EXPECT_EQ(std::count(said.begin(), said.end(), std::string("Couldn't build circuit.")), 1);
  const std::vector<CPart*> parts = Parts(doc);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->GetRefName(), "R1");
  Messages().Clear();
}

TEST_F(EagleImport, ADesignTextThatDoesNotReadLeavesTheDocumentAndSaysSo) {
  ASSERT_TRUE(doc.LoadEagleText(Circuit({Part("R1", "X", "", "G$1", TwoPins(0, 0))})));
  Messages().Clear();
  // Two closing parentheses are missing, so the text fails before anything is built. The document
  // may be emptied only after the text has been read, or R1 would be lost here.
  EXPECT_FALSE(doc.LoadEagleText("(circuit (part (prop refName \"R9\")"));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't build circuit."});
  ASSERT_EQ(Parts(doc).size(), 1u);
  EXPECT_EQ(Parts(doc)[0]->GetRefName(), "R1");
  Messages().Clear();
}

// A view whose wire tool draws a segment between vertices at the two ends, as the control's
// does, and records what the document asks it to redraw.
class WireView final : public ViewSeam {
 public:
  // Keeps a reference to the document, which must outlive the view. The document's pointer back to
  // the view has to be cleared before the view goes away.
  explicit WireView(CCktDoc& doc) : doc_(doc) {}
  double GetZoomFactor() const override { return 1.0; }
  int GetOutputTarget() const override { return 0; }
  int GetDrawingState() const override { return 0; }
  bool IsSelectionOutlineShown() const override { return false; }
  const CLetter* GetResizingLabel() const override { return nullptr; }
  CRect ToDevice(const CRect& r) const override { return r; }
  CPoint ToDevice(CPoint p) const override { return p; }
  void InvalidateRect(const CRect& r, bool) override { invalidated.push_back(r); }
  // Called by the document while it builds a net's segments. The new vertices and the segment go
  // into the document, so the pins can find the wire ends at their own positions.
  bool DrawWireBetween(QPainter*, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2, bool) override {
    CVertex* a = nullptr;
    CVertex* b = nullptr;
    doc_.CreateVertex(x1, y1, a, false, -1);
    doc_.CreateVertex(x2, y2, b, false, -1);
    CSegment* segment = nullptr;
    doc_.CreateSegment(segment, a, b, false, -1);
    return false;
  }
  void RenameNetAt(CVertex*, const std::string&) override {}
  bool EditWireName(std::string&) override { return false; }
  bool EditTextField(const std::string&, std::string&) override { return false; }
  std::vector<CRect> invalidated;

 private:
  CCktDoc& doc_;
};

TEST_F(EagleImport, PinsJoinTheWireEndsOnThemTheNetsNameTheirPinsAndNamesAreMadeUnique) {
  WireView view(doc);
  doc.m_pViewSeam = &view;
  // The first part's pins lie at steps 0 and 2, the second's at 4 and 6. The wire runs from 2 to 4
  // at the same height, so it starts on pin 2 of the first and ends on pin 1 of the second.
  const long y = 10 * kStep;
  // R1 and a second R1, joined by the net MID from R1's pin 2 to the other's pin 1.
  const std::string net = "(net (prop name \"MID\") (prop sheet 1) (wire (prop name \"MID\") "
                          "(segment (prop x1 " + Num(2 * kStep) + ") (prop y1 " + Num(y) +
                          ") (prop x2 " + Num(4 * kStep) + ") (prop y2 " + Num(y) + ")) "
                          "(pinref (prop refName \"R1\") (prop pinName \"2\") (prop padName "
                          "\"2\"))))";
  ASSERT_TRUE(Import(Circuit({Part("R1", "X", "", "G$1", TwoPins(0, y)),
                              Part("R1", "X", "", "G$1", TwoPins(4 * kStep, y)), net})));
  Messages().Clear();
  const std::vector<CPart*> parts = Parts(doc);
  ASSERT_EQ(parts.size(), 2u);
  // Both come in as R1. The comparison ignores letter case, so names that differ only in case
  // would not count as unique.
  EXPECT_NE(platform::AsciiLower(parts[0]->GetUniqueName()),
            platform::AsciiLower(parts[1]->GetUniqueName()));
  // Both pins on the wire's ends, each end the segment's vertex.
  const CVertex* left = parts[0]->GetExtPin(1)->GetVertex();
  const CVertex* right = parts[1]->GetExtPin(0)->GetVertex();
  ASSERT_TRUE(left && right);
  // Two steps of 96 to the right give 192, and y is 0 because the row of pins is the topmost one.
  EXPECT_EQ(left->GetLocation(), (CPoint{192, 0}));
  EXPECT_EQ(left->GetSegmentCount(), 1);
  EXPECT_EQ(right->GetSegmentCount(), 1);
  // One segment at each end, and the same one at both, means that the pins took over the wire's
  // vertices and did not get separate ones on the same spot.
  EXPECT_EQ(left->GetSegments()[0], right->GetSegments()[0]);
  CWire* wire = doc.FindWire("MID");
  ASSERT_NE(wire, nullptr);
  // The view is local to this test while the document belongs to the fixture, so the pointer must
  // not remain when the view is destroyed.
  doc.m_pViewSeam = nullptr;
}

// A "wire" element outside a net (fuzzing found one) builds a wire that its build enters
// nowhere: it is freed, at the top of the text and inside the sheet, while a net's wires stay in
// the document. The wires' memory shows what outlives the document.
TEST(EagleWires, AWireOutsideANetIsFreedAndANetsWiresStay) {
  const std::string lone = "(wire (prop name \"N1\"))";
  const std::string net = "(net (prop name \"N2\") (prop sheet 1) (wire (prop name \"N2\") "
                          "(segment (prop x1 0) (prop y1 0) (prop x2 " + Num(2 * kStep) +
                          ") (prop y2 0))))";
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> wires;  // the document's, by name
  } cases[] = {
      {"a lone wire at the top", lone, {}},
      {"a lone wire in the sheet", Circuit({Part("R1", "X", "", "G$1", TwoPins(0, 0)), lone}), {}},
      {"a net's wire and a lone one", Circuit({net, lone}), {"N2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken before the document and the tree exist. Both are destroyed at the end of the inner
    // block, so the figure has to return to this value; a wire that nobody owns would keep it
    // higher.
    const std::size_t before = GetLogicObjectMemoryFigures().bytesInUse;
    {
      CCktDoc doc;
      CParseTree tree;
      tree.ReadText(c.text);
      ASSERT_TRUE(tree.BuildAllForInsert(&doc, false));
      std::vector<std::string> wires;
      // The cast gives null for an empty slot, so only real wires are listed. A lone wire must be
      // missing here and still not show up as lost memory below.
      for (CElementInList* e : doc.wires.Slots())
        if (auto* wire = dynamic_cast<CWire*>(e)) wires.push_back(wire->GetName());
      EXPECT_EQ(wires, c.wires);
    }
    EXPECT_EQ(GetLogicObjectMemoryFigures().bytesInUse, before);
    Messages().Clear();
  }
}

// ---- placing mode ---------------------------------------------------------------------------

struct PlacedResistor {
  // Builds a resistor ready to be placed but not yet added to the document. Its symbol has one pin
  // and two macro texts, and its external pin is joined to the symbol's by the name "1".
  PlacedResistor() {
    auto* symbol = new CSymbol;
    symbol->SetTitle("RES10");
    auto* pin = new CPin("1");
    pin->SetLocation(10, 4);
    symbol->InsertGraphicObject(-1, pin);
    symbol->InsertGraphicObject(-1, new TTextField(0, -20, 40, -4, "[refname]"));
    symbol->InsertGraphicObject(-1, new TTextField(0, 20, 40, 36, "[resistance]"));
    // The document's symbol table owns the symbol from here on.
    doc.m_symbols["RES10"].reset(symbol);
    part = new CPart(&doc);
    part->SetRefName("R1");
    part->SetUniqueName("R1");
    part->m_symbolname = "RES10";
    part->position = CPoint{300, 600};
    CBehavior* r = CreateBehaviorByType(4, "R1");
    r->RebuildValues();
    part->SetBehavior(r);
    r->SetParamValue("Resistance", "10k");
    auto* ext = new CExtPins;
    auto* one = new CExtPin;
    one->SetPinName("1");
    // Differs on purpose from the symbol's pin, which lies at (30, 12) in sheet units, so a test
    // can tell which of the two a vertex was placed from.
    one->SetLocation(7, 7);
    one->AddToList(ext->List(0));
    part->SetPinLists(new CIntPins, ext);
  }
  CCktDoc doc;
  CPart* part;
};

TEST(EaglePlacing, APlacedPartHasItsTextsAndDirtyPinVerticesAtOnceReadingModeMakesNone) {
  {
    PlacedResistor r;
    testing::RecordingPassView view(&r.doc);
    r.doc.AddView(&view);
    WireView seam(r.doc);
    r.doc.m_pViewSeam = &seam;
    // The second argument chooses between placing, which makes texts and vertices at once, and
    // reading, which makes neither vertices nor dirty entries, as the last block shows.
    r.doc.AddPart(r.part, true);
    const CExtPin* pin = r.part->GetExtPin(0);
    // The symbol's pin at (10, 4) times three gives (30, 12), which replaces the (7, 7) set
    // before. With the part at (300, 600) the vertex lies at (330, 612).
    EXPECT_EQ(pin->GetLocation(), (CPoint{30, 12}));
    ASSERT_NE(pin->GetVertex(), nullptr);
    EXPECT_EQ(pin->GetVertex()->GetLocation(), (CPoint{330, 612}));
    ASSERT_EQ(r.doc.m_dirtyVertices.GetSize(), 1);
    EXPECT_EQ(r.doc.m_dirtyVertices.GetAt(0), pin->GetVertex());
    // Before any paint the part's own fields show its name and value.
    std::vector<std::string> shown;
    ASSERT_NE(r.part->m_textFields, nullptr);
    for (CElementInList* e : r.part->m_textFields->Slots())
      if (auto* t = dynamic_cast<TTextField*>(e)) shown.push_back(t->GetDisplayText());
    // The fields of the part show the macros already resolved: "[refname]" as R1 and
    // "[resistance]" as 10k.
    EXPECT_EQ(shown, (std::vector<std::string>{"R1", "10k"}));
    EXPECT_FALSE(seam.invalidated.empty());
    // The seam and the view are destroyed before the document in this block, so both are detached
    // first.
    r.doc.m_pViewSeam = nullptr;
    r.doc.RemoveView(&view);
  }
  {
    PlacedResistor r;
    r.part->m_symbolname = "NO SUCH SYMBOL";
    r.doc.AddPart(r.part, true);
    const CExtPin* pin = r.part->GetExtPin(0);
    ASSERT_NE(pin->GetVertex(), nullptr);
    // With no symbol to take the pin's place from, the pin keeps its own (7, 7) and the vertex
    // lies at (300 + 7, 600 + 7).
    EXPECT_EQ(pin->GetVertex()->GetLocation(), (CPoint{307, 607}));
  }
  {
    PlacedResistor r;
    r.doc.AddPart(r.part, false);
    EXPECT_EQ(r.part->GetExtPin(0)->GetVertex(), nullptr);
    EXPECT_EQ(r.doc.vertices.GetUsedCount(), 0);
    EXPECT_EQ(r.doc.m_dirtyVertices.GetSize(), 0);
  }
}

// ---- value transfer -------------------------------------------------------------------------

TEST(EagleValues, TheValueGoesToTheMainParameterAskingOnlyWhenItChanges) {
  struct Kind {
    const char* deviceType;
    const char* parameter;
  };
  // The same steps run for the three kinds of device, each with its own main parameter. They build
  // on one another: each call starts from the value that the one before it left.
  for (const Kind kind : {Kind{"RESISTOR", "Resistance"}, Kind{"CAPACITOR", "Capacitance"},
                          Kind{"INDUCTOR", "Inductance"}}) {
    CCktDoc doc;
    CPart part(&doc);
    part.SetRefName("R1");
    CBehavior* b = testing::DeviceBehavior(kind.deviceType);
    ASSERT_NE(b, nullptr) << kind.parameter;
    part.SetBehavior(b);
    // The last argument says whether to ask before replacing a value. Here it is false and the
    // value is taken without a message.
    part.SetValueFromEagle("1k", "", false);
    EXPECT_EQ(b->GetParamValueText(kind.parameter), "1k");
    EXPECT_TRUE(Messages().messages.empty());
    // The same value in another letter case is taken as it comes, without a question.
    part.SetValueFromEagle("1K", "", true);
    EXPECT_TRUE(Messages().messages.empty()) << kind.parameter;
    EXPECT_EQ(b->GetParamValueText(kind.parameter), "1K");
    Messages().Script({platform::Answer::No});
    part.SetValueFromEagle("2k", "", true);
    // The question names the part, the stored value and the new one. It shows 1K and not 1k, since
    // the earlier call also took over the letter case.
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"Part R1.  Current value 1K.  Incoming Value 2k.  Replace "
                                       "current value with Incoming?"});
    EXPECT_EQ(b->GetParamValueText(kind.parameter), "1K");
    Messages().Clear();
    Messages().Script({platform::Answer::Yes});
    // A Yes takes the tolerance along with the value.
    part.SetValueFromEagle("2k", "5%", true);
    EXPECT_EQ(b->GetParamValueText(kind.parameter), "2k");
    ASSERT_NE(b->FindParamValue(kind.parameter), nullptr);
    EXPECT_EQ(b->FindParamValue(kind.parameter)->GetTolerance(), "5%") << kind.parameter;
    Messages().Clear();
    // A value naming the database part is no value.
    part.SetValueFromEagle("RES4K7", "", true);
    EXPECT_EQ(b->GetParamValueText(kind.parameter), "2k");
    EXPECT_TRUE(Messages().messages.empty());
  }
  // Any other behaviour is left alone.
  CCktDoc doc;
  CPart diode(&doc);
  CBehavior* d = testing::DeviceBehavior("DIODE");
  ASSERT_NE(d, nullptr);
  diode.SetBehavior(d);
  // Takes value and tolerance of all entries as text, with an empty string for a missing entry, so
  // that a change to any of them would show in the comparison.
  const auto texts = [&] {
    std::vector<std::string> out;
    for (const CValue* v : d->values) out.push_back(v ? v->GetText() + "/" + v->GetTolerance() : "");
    return out;
  };
  const std::vector<std::string> before = texts();
  diode.SetValueFromEagle("2k", "5%", true);
  EXPECT_EQ(texts(), before);
  EXPECT_TRUE(Messages().messages.empty());
}

// ---- default title box ----------------------------------------------------------------------

TEST(DefaultTitleBox, ACircuitReadWithoutATitleBoxGetsTheDefaultOneAndKeepsItsOwn) {
  // Has to come before the reading below, which takes its title box from what is installed here.
  InstallDefaultTitleBox();
  CCktDoc source;
  testing::AddSymbol(source, "RES", {"1", "2"});
  testing::PlaceNamedPart(source, new CPart(&source), "R1", "RES", CPoint{0, 0},
                          testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  const std::string without = source.WriteCircuitText();
  // The default is already installed, yet a document that was never read gets no title box.
  // Without this check the rest could pass with a box that came from the source.
  ASSERT_EQ(without.find("(titlebox"), std::string::npos);

  CCktDoc read;
  ASSERT_TRUE(read.BuildFromText(without));
  ASSERT_NE(read.m_pTitleBox, nullptr);
  EXPECT_EQ(read.m_pTitleBox->m_symbolname, "Title Box");
  auto* fields = dynamic_cast<CParamSubBehavior*>(read.m_pTitleBox->GetBehavior());
  ASSERT_NE(fields, nullptr);
  ASSERT_EQ(fields->values.size(), 1u);
  EXPECT_TRUE(fields->HasParam("title"));

  // Read, write, read and write: the same text at both writes, one title box.
  const std::string first = read.WriteCircuitText();
  ASSERT_NE(first.find("(titlebox"), std::string::npos);
  CCktDoc again;
  ASSERT_TRUE(again.BuildFromText(first));
  const CPart* own = again.m_pTitleBox;
  // Writing must give back the same text, and the pointer kept above must still be the box
  // afterwards: a box that was read is neither replaced by the default nor joined by a second one.
  EXPECT_EQ(again.WriteCircuitText(), first);
  EXPECT_EQ(again.m_pTitleBox, own);
  const std::string second = again.WriteCircuitText();
  // The first and the last occurrence are at the same place, so the text does not hold two title
  // boxes.
  EXPECT_EQ(second.find("(titlebox"), second.rfind("(titlebox"));
  Messages().Clear();
}

}  // namespace
}  // namespace skemora
