// Builders of wires, pin references, vertices, point pairs, labels and bus connections, and
// the write -> build -> write identity of labels, vertices and point pairs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FailingBuilds.h"
#include "common/SexprTokens.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CProp.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/PinRefs.h"
#include "skemora/ReaderContext.h"
#include "skemora/TBus.h"
#include "skemora/TConnect.h"
#include "skemora/TPointPair.h"
#include "skemora/WiringElements.h"

namespace skemora {
namespace {

// Parses one block, builds its root and hands over the result as a T. Null can mean three things:
// the text had no root, the build returned nothing, or the object is of another type. Tests that
// must tell these apart use CParseTree directly. The tree is gone when this returns, so the tests
// look at an object that has to stand without it.
template <class T>
std::unique_ptr<T> BuildWiring(const std::string& text, CCktDoc* doc = nullptr) {
  CParseTree tree;
  tree.ReadText(text);
  if (!tree.Root()) return nullptr;
  std::unique_ptr<platform::ArchiveObject> built(tree.Root()->Build(doc, false));
  // The base pointer keeps ownership until the cast has succeeded, so an object of the wrong type
  // is deleted on the early return; release comes after that check for the same reason.
  auto* typed = dynamic_cast<T*>(built.get());
  if (!typed) return nullptr;
  built.release();
  return std::unique_ptr<T>(typed);
}

// A document with parts whose external pins are named "1", "2", ...
struct WiringParts {
  // Tests declare WiringParts ahead of their labels, so labels on the stack are destroyed first
  // and can still clear the links that pins and parts of this document hold to them.
  CCktDoc doc;

  // Adds a part with the given number of pins and returns it. Pin names count from 1 while indexes
  // count from 0, so GetExtPin(2) is the pin named "3". Each external pin covers one internal pin,
  // the one at its own index.
  CPart* Part(const std::string& refName, int pins) {
    auto* p = new CPart(&doc);
    p->SetRefName(refName);
    p->SetUniqueName(refName);
    auto* intPins = new CIntPins;
    auto* extPins = new CExtPins;
    for (int i = 0; i < pins; ++i) {
      auto* ext = new CExtPin;
      ext->SetPinName(std::to_string(i + 1));
      ext->firstIntPin = static_cast<std::int16_t>(i);
      ext->intPinCount = 1;
      ext->AddToList(extPins->First());
      auto* in = new CIntPin;
      in->AddToList(intPins->First());
    }
    p->SetPinLists(intPins, extPins);
    // GetExtPin reaches the pins through the part, so this has to wait until SetPinLists has run.
    // The link back is needed because a label on a pin without a part writes no text.
    for (int i = 0; i < pins; ++i) p->GetExtPin(i)->SetPart(p);
    p->AddToList(doc.parts);
    p->Retain();
    return p;
  }

  // As the linking step will: the recorded part and pin names find the pin or part.
  void Attach(CLetter& label, const std::string& nodeText) {
    // Free text has no part to find; without this return the assertion on the part below would
    // fail for it.
    if (label.GetKind() == CLetter::kFreeText) return;
    CPart* part = nullptr;
    for (CElementInList* e : doc.parts.Slots())
      if (auto* p = dynamic_cast<CPart*>(e); p && p->GetRefName() == label.partName) part = p;
    // A fatal assertion in a helper leaves the helper alone; the calling test goes on with an
    // unattached label and fails again when it compares the text.
    ASSERT_TRUE(part) << label.partName;
    CExtPin* pin = nullptr;
    // The loop ends at the first index for which GetExtPin gives null. A power label needs the
    // part alone, so pin may stay null for it.
    for (int i = 0; part->GetExtPin(i); ++i)
      if (part->GetExtPin(i)->GetPinName() == label.pinName) pin = part->GetExtPin(i);
    // The build has set the kind flags from the text already; they choose which attach call
    // restores the missing pointer.
    if (label.isBranch) label.AttachToBranchPin(1, pin);
    if (label.isNodeName) label.AttachAsNodeName(1, label.text, pin);
    if (label.isNodeVoltage) label.AttachAsNodeVoltage(1, label.text, nodeText, pin);
    if (label.isPower) label.AttachToPart(1, label.text, part);
  }
};

// ---- wires and references -----------------------------------------------------------------

TEST(WireBuilder, NamesFlagAndReferencesInTextOrder) {
  // After C++ unescaping, the name in the text is N\"1 in quotes, and the reader turns it into
  // N"1. The model reference stands between the two part references to show that the two sorts are
  // collected apart.
  auto wire = BuildWiring<CWire>(
      "(wire (prop name \"N\\\"1\") (prop rootname \"R\") (prop isExplicitName true)"
      " (intpinref (prop partref \"U1\") (prop pinref \"3\") (prop index 2))"
      " (modelpinref (prop model \"opamp\") (prop pinref \"out\"))"
      " (intpinref (prop partref \"R1\") (prop pinref \"1\")))");
  ASSERT_TRUE(wire);
  EXPECT_EQ(wire->GetName(), "N\"1");
  EXPECT_EQ(wire->rootName, "R");
  EXPECT_TRUE(wire->explicitName);
  // The model reference takes no slot here, so R1, third in the text, is at position 1.
  ASSERT_EQ(wire->pendingIntPinRefs.size(), 2u);
  EXPECT_EQ(wire->pendingIntPinRefs[0]->partName, "U1");
  EXPECT_EQ(wire->pendingIntPinRefs[0]->pinName, "3");
  EXPECT_EQ(wire->pendingIntPinRefs[0]->offset, 2);
  EXPECT_EQ(wire->pendingIntPinRefs[1]->partName, "R1");
  EXPECT_EQ(wire->pendingIntPinRefs[1]->offset, -1);  // no "index": the default stays
  ASSERT_EQ(wire->pendingModelPinRefs.size(), 1u);
  EXPECT_EQ(wire->pendingModelPinRefs[0]->modelName, "opamp");
  EXPECT_EQ(wire->pendingModelPinRefs[0]->pinName, "out");
}

// The value decides, not the mere presence of the property: "yes" counts as true just as "true"
// does, and "false" leaves the flag off.
TEST(WireBuilder, ExplicitFlagTakesTheTruthOfItsValue) {
  auto on = BuildWiring<CWire>("(wire (prop name \"A\") (prop isExplicitName yes))");
  auto off = BuildWiring<CWire>("(wire (prop name \"A\") (prop isExplicitName false))");
  ASSERT_TRUE(on && off);
  EXPECT_TRUE(on->explicitName);
  EXPECT_FALSE(off->explicitName);
}

// Properties take effect in text order, so the flag is handled while the name is still empty. The
// name that follows has to replace the empty one without losing the flag.
TEST(WireBuilder, ExplicitFlagBeforeTheNameRenamesWithTheOldEmptyName) {
  auto wire = BuildWiring<CWire>("(wire (prop isExplicitName true) (prop name \"N5\"))");
  ASSERT_TRUE(wire);
  EXPECT_EQ(wire->GetName(), "N5");
  EXPECT_TRUE(wire->explicitName);
}

TEST(WireBuilder, PinOfAReferenceJoinsTheWireAndAFailurePinIsReported) {
  CWire wire;
  CIntPin pin;
  // A usable pin joins the wire and takes the wire name into both of its strings; its run mark is
  // set as well.
  TakePinOfReference(wire, "N1", &pin);
  EXPECT_TRUE(wire.HasIntPin(&pin));
  EXPECT_EQ(pin.nodeName, "N1");
  EXPECT_EQ(pin.secondString, "N1");
  EXPECT_EQ(pin.runMark, 1);
  // The pin lives on the stack and is destroyed before the wire, so it must leave the wire first.
  // The later check for an empty pin list depends on this too.
  wire.RemoveIntPin(&pin);

  auto* failure = new CIntPin;
  // Node number -999 marks a pin that stands for a failed look-up. Its nodeName then carries the
  // end of the message instead of a node name.
  failure->nodeNumber = -999;
  failure->nodeName = "for part R7, pin 3, pad 3";
  TakePinOfReference(wire, "N1", failure);  // deleted by the wire
  EXPECT_TRUE(wire.GetIntPins().empty());
  // One message in total also shows that the good pin above was taken without a report.
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text,
            "wire N1.  Can't assign pin for part R7, pin 3, pad 3");
}

TEST(WireBuilder, FailureWhileBuildingShowsItsMessageAndBuildsNothing) {
  FailingBuilds<CIntPinRefPE> references("CIntPinRefPE");
  // The tree is used directly so that the test can assert that reading succeeded; BuildWiring
  // would give null for a failed read and a failed build alike.
  CParseTree tree;
  tree.ReadText("(wire (prop name \"N1\") (intpinref (prop partref \"R1\") (prop pinref \"1\")))");
  ASSERT_TRUE(tree.Root());
  // The name has been given correctly, yet one nested reference that can't be built makes the
  // whole wire come back as null.
  EXPECT_EQ(std::unique_ptr<platform::ArchiveObject>(tree.Root()->Build(nullptr, false)), nullptr);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            (std::vector<std::string>{"Couldn't build wire."}));
}

// ---- vertices and point pairs -------------------------------------------------------------

TEST(VertexBuilder, LocationAndPendingNamesInTextOrder) {
  // Part and pin names go into two parallel lists, paired by position: r1 with 2, u1 with the
  // empty name. An empty pin name must still take its slot, or later pins would pair with the
  // wrong parts.
  auto vertex = BuildWiring<CVertex>(
      "(Vertex (property location (point 96 -192))(property wire \"N1\")(property wire \"a b\")"
      "(property partref \"r1\")(property pinref \"2\")(property partref \"u1\")(property pinref "
      "\"\"))");
  ASSERT_TRUE(vertex);
  EXPECT_EQ(vertex->GetLocation(), (CPoint{96, -192}));
  EXPECT_EQ(vertex->pendingWireNames, (std::vector<std::string>{"N1", "a b"}));
  EXPECT_EQ(vertex->pendingPartRefs, (std::vector<std::string>{"r1", "u1"}));
  EXPECT_EQ(vertex->pendingPinRefs, (std::vector<std::string>{"2", ""}));
}

// A vertex holds list indexes but its text holds names, so the round trip goes from indexes to
// names and back. Quotes and backslashes in both the part and the wire name check that escaping
// and unescaping cancel out.
TEST(VertexBuilder, WrittenVertexBuildsBackToTheSameBytes) {
  WiringParts c;
  CPart* r1 = c.Part("R\"1\\", 2);
  auto* wire = new CWire(&c.doc);
  wire->SetName("n \"q\" \\", false);
  wire->AddToList(c.doc.wires);
  wire->Retain();
  CVertex vertex(-5, 7);
  // The document is what turns the wire and part indexes into names when the text is written.
  vertex.SetDocument(&c.doc);
  vertex.WireIndices() = {wire->GetListIndex()};
  // The last argument is the pin index: 1 selects the second pin, whose name is "2", and that is
  // the name expected after the build.
  vertex.AppendConnection(r1->GetListIndex(), 0, 1);
  const std::string written = vertex.GetText();

  auto built = BuildWiring<CVertex>(written);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->GetLocation(), (CPoint{-5, 7}));
  EXPECT_EQ(built->pendingWireNames, (std::vector<std::string>{"n \"q\" \\"}));
  EXPECT_EQ(built->pendingPartRefs, (std::vector<std::string>{"R\"1\\"}));
  EXPECT_EQ(built->pendingPinRefs, (std::vector<std::string>{"2"}));
  // As the linking step will: the names become the links again.
  built->SetDocument(&c.doc);
  built->WireIndices() = {wire->GetListIndex()};
  built->AppendConnection(r1->GetListIndex(), 0, 1);
  EXPECT_EQ(built->GetText(), written);
}

TEST(PointPairBuilder, FirstAndLastPointAndWireName) {
  // Of three points the first and the last are kept, so (3, 4) disappears and the pair runs from
  // (1, 2) to (5, 6).
  auto pair = BuildWiring<TPointPair>(
      "(pointpair (point 1 2) (point 3 4) (point 5 6) (prop wireName \"W\"))");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->x1, 1);
  EXPECT_EQ(pair->y1, 2);
  EXPECT_EQ(pair->x2, 5);
  EXPECT_EQ(pair->y2, 6);
  EXPECT_EQ(pair->GetWireName(), "W");

  // A single point fills the first end; the second stays at its default of (0, 0) instead of
  // repeating the first.
  auto bare = BuildWiring<TPointPair>("(pointpair (point 7 8))");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->x2, 0);
  EXPECT_EQ(bare->y2, 0);
  EXPECT_EQ(bare->GetWireName(), "");
}

TEST(PointPairBuilder, WrittenPairBuildsBackToTheSameBytes) {
  // The three names cover no name, a plain one, and one whose quotes and backslash need escaping.
  for (const char* name : {"", "N1", "a \"b\" \\c"}) {
    TPointPair pair;
    pair.Set(-10, 20, 30, -40, nullptr, name);
    const std::string written = pair.GetText();
    auto built = BuildWiring<TPointPair>(written);
    ASSERT_TRUE(built) << written;
    EXPECT_EQ(built->GetWireName(), name);
    EXPECT_EQ(built->GetText(), written);
  }
}

// Every cut of a written block short of its closing parenthesis is refused by the reader and
// builds nothing.
void ExpectEveryPrefixRefused(const std::string& written) {
  // Searching for the last parenthesis, not the end of the string, allows for a line break after
  // the block. For "(a)" plus a line break, close is 2 and the cuts tried are "(" and "(a".
  const std::size_t close = written.rfind(')');
  // Also catches a writer that returned empty text, for which the loop would have nothing to try.
  ASSERT_NE(close, std::string::npos);
  // Starts one past the opening parenthesis, so the shortest cut has an open block. The longest,
  // at n == close, lacks just the closing parenthesis.
  for (std::size_t n = written.find('(') + 1; n <= close; ++n) {
    CParseTree tree;
    EXPECT_THROW(tree.ReadText(written.substr(0, n)), common::ParseError) << written.substr(0, n);
    // A refused read must leave no partial root behind, since callers decide by Root() whether
    // there is something to build.
    EXPECT_EQ(tree.Root(), nullptr);
  }
}

TEST(WiringTruncation, EveryPrefixOfAWrittenBlockIsRefused) {
  WiringParts c;
  CPart* r1 = c.Part("R1", 2);
  auto* wire = new CWire(&c.doc);
  wire->SetName("N1", false);
  wire->AddToList(c.doc.wires);
  wire->Retain();
  CVertex vertex(3, 4);
  vertex.SetDocument(&c.doc);
  vertex.WireIndices() = {wire->GetListIndex()};
  vertex.AppendConnection(r1->GetListIndex(), 0, 0);
  ExpectEveryPrefixRefused(vertex.GetText());

  TPointPair pair;
  // Quotes inside the name let some cuts fall in the middle of a quoted string or right after an
  // escaping backslash.
  pair.Set(1, 2, 3, 4, nullptr, "a \"b\"");
  ExpectEveryPrefixRefused(pair.GetText());

  CLetter label;
  label.text = "x \"y\" \\";
  label.bounds = CRect{1, 2, 3, 4};
  // An own font adds nested colour and font blocks, which gives many more depths at which the text
  // can be cut.
  label.useDocumentFont = 0;
  label.font.SetFaceName("Arial");
  // The pin belongs to a part; without one the label would write nothing and there would be no
  // text to cut.
  label.AttachToBranchPin(1, r1->GetExtPin(0));
  ExpectEveryPrefixRefused(label.WriteText());
}

// ---- labels -------------------------------------------------------------------------------

TEST(LabelText, FreeTextWritesBoundsAndVisibility) {
  CLetter label;
  label.text = "hi";
  label.bounds = CRect{0, 0, 10, 10};
  // The text is compared byte for byte, including the two blanks before the visibility property
  // and the final line break.
  EXPECT_EQ(label.WriteText(),
            "(schematicText (prop text \"hi\") (prop bounds (rectangle 0 0 10 10))  (prop "
            "isvisible true))\n");
  // A hidden label is left out of the text altogether; it doesn't write a false visibility flag.
  label.SetVisible(0);
  EXPECT_EQ(label.WriteText(), "");
}

TEST(LabelText, OwnFontAddsFlagColourAndFont) {
  CLetter label;
  label.text = "t";
  label.useDocumentFont = 0;
  // The lowest byte is red: 0x10, 0x20 and 0x30 are written as 16 32 48, in the order red, green,
  // blue.
  label.color = 0x00302010;
  label.font.height = -12;
  label.font.weight = 700;
  label.font.SetFaceName("Arial");
  const std::string text = label.WriteText();
  // The start and the end of the font block are matched separately, so the font properties between
  // them are not pinned by this test.
  EXPECT_NE(
      text.find(")  (prop usecustomfont true) (prop color (colorref 16 32 48) ) (prop lf (logfont "
                "(prop height -12) (prop width 0)"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("(prop facename \"Arial\"))) (prop isvisible true))\n"), std::string::npos)
      << text;
}

TEST(LabelText, ValueLabelWithoutItsPinOrPartWritesNothing) {
  WiringParts c;
  CPart* r1 = c.Part("R1", 1);
  CLetter voltage;
  // The text and the node name are both given, yet without a pin the label has no part or pin name
  // to record, and it writes nothing.
  voltage.AttachAsNodeVoltage(1, "1.2V", "N1", nullptr);
  EXPECT_EQ(voltage.WriteText(), "");
  CLetter branch;
  // The counterpart to the empty cases: a pin that belongs to a part is enough, even though this
  // label has no text of its own.
  branch.AttachToBranchPin(1, r1->GetExtPin(0));
  EXPECT_NE(branch.WriteText(), "");
  // Declared ahead of the label so that it outlives it; a label clears the link in its pin when it
  // is destroyed.
  CExtPin loose;  // a pin without a part
  CLetter orphan;
  orphan.AttachAsNodeName(1, "N1", &loose);
  EXPECT_EQ(orphan.WriteText(), "");
  CLetter power;
  // Sets the flag by hand without AttachToPart, which gives a power label with no part behind it.
  power.isPower = 1;
  EXPECT_EQ(power.WriteText(), "");
}

TEST(LabelText, WritingEscapesACopyOfTheText) {
  CLetter label;
  label.text = "say \"hi\" \\ now";
  const std::string text = label.WriteText();
  EXPECT_NE(text.find("(prop text \"say \\\"hi\\\" \\\\ now\")"), std::string::npos) << text;
  // The label must keep its raw text; were the escapes stored back, each further write would
  // escape them again.
  EXPECT_EQ(label.text, "say \"hi\" \\ now");
}

TEST(LabelBuilder, OlderApostrophePairsReadAsWritten) {
  // Two apostrophes are kept as two characters and not folded into a double quote.
  auto label = BuildWiring<CLetter>("(schematicText (prop text \"say ''hi''\"))");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "say ''hi''");
}

TEST(LabelBuilder, FlagsTakeTheTruthOfTheirValue) {
  struct Case {
    const char* props;
    CLetter::Kind kind;
  };
  // Property names match in any letter case. In the row with three flags node voltage comes last
  // in the text and still wins, so the kind follows a fixed ranking and not the order of reading.
  const Case cases[] = {
      {"(prop isBranch false)", CLetter::kFreeText},
      {"(prop isBranch true)", CLetter::kBranchCurrent},
      {"(prop isnodename yes)", CLetter::kNodeName},
      {"(prop isNodeName no)", CLetter::kFreeText},
      {"(prop ISNODEVOLTAGE true)", CLetter::kNodeVoltage},
      {"(prop isPower true)", CLetter::kPower},
      {"(prop isPower false)", CLetter::kFreeText},
      // Several flags: the kind goes by node name, node voltage, branch, power.
      {"(prop isPower true) (prop isBranch true) (prop isNodeVoltage true)", CLetter::kNodeVoltage},
  };
  for (const Case& c : cases) {
    auto label = BuildWiring<CLetter>(std::string("(schematicText ") + c.props + ")");
    ASSERT_TRUE(label) << c.props;
    EXPECT_EQ(label->GetKind(), c.kind) << c.props;
  }
  auto hidden = BuildWiring<CLetter>("(schematicText (prop isvisible false))");
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->IsVisible());
  // Without a visibility or font property a label is shown and uses the document's font.
  auto shown = BuildWiring<CLetter>("(schematicText (prop text \"a\"))");
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->IsVisible());
  EXPECT_EQ(shown->useDocumentFont, 1);
  // The property is stored inverted: usecustomfont true gives useDocumentFont 0, and false gives
  // 1.
  auto own = BuildWiring<CLetter>("(schematicText (prop usecustomfont true))");
  auto notOwn = BuildWiring<CLetter>("(schematicText (prop usecustomfont false))");
  ASSERT_TRUE(own && notOwn);
  EXPECT_EQ(own->useDocumentFont, 0);
  EXPECT_EQ(notOwn->useDocumentFont, 1);
}

TEST(LabelRoundTrip, EveryKindWritesTheSameBytesAfterBuildAndAttach) {
  WiringParts c;
  CPart* part = c.Part("Q\"1\\", 3);
  // Kind 0 falls through to the default branch and stays free text; 1 to 4 attach to the pins or
  // to the part. Kinds 1 to 3 take a pin each, so every pin-bound kind has its own.
  auto make = [&](int kind) {
    auto label = std::make_unique<CLetter>();
    // Quotes, a backslash and a line break in one text, since all of them have to survive writing
    // and reading.
    label->text = "v = \"3\" \\ x\r\nline 2";
    label->bounds = CRect{-4, 5, 600, 700};
    switch (kind) {
      case 1:
        label->AttachAsNodeName(1, label->text, part->GetExtPin(0));
        break;
      case 2:
        label->AttachAsNodeVoltage(1, label->text, "node \"n\"", part->GetExtPin(1));
        break;
      case 3:
        label->AttachToBranchPin(1, part->GetExtPin(2));
        break;
      case 4:
        label->AttachToPart(1, label->text, part);
        break;
      default:
        break;
    }
    return label;
  };
  for (int kind = 0; kind <= 4; ++kind) {
    // Five kinds with and without an own font give ten round trips.
    for (int ownFont = 0; ownFont <= 1; ++ownFont) {
      auto label = make(kind);
      if (ownFont) {
        label->useDocumentFont = 0;
        label->color = 0x00010203;
        label->font.height = -90;
        label->font.italic = 1;
        label->font.pitchAndFamily = 34;
        label->font.SetFaceName("Times \"New\"");
      }
      const std::string written = label->WriteText();
      ASSERT_NE(written, "") << kind;
      auto built = BuildWiring<CLetter>(written);
      ASSERT_TRUE(built) << written;
      // The kind comes from the flags in the text and must be right before attaching, because
      // Attach picks its call by those flags.
      EXPECT_EQ(built->GetKind(), label->GetKind()) << written;
      EXPECT_EQ(built->text, label->text);
      EXPECT_EQ(built->bounds, label->bounds);
      // Building restores names but no pointers. A value label without its pin or part writes
      // nothing, so the comparison below needs this step.
      c.Attach(*built, built->nodeName);
      EXPECT_EQ(built->WriteText(), written);
      label.reset();  // the pins' slots now belong to the built label
    }
  }
}

TEST(LabelCopy, ACopyOfAnAttachedLabelIsFreeText) {
  WiringParts c;
  CPart* part = c.Part("R1", 1);
  CLetter label;
  // Attaching also sets the label's text, which is why the copy is expected to read "2.5V".
  label.AttachAsNodeVoltage(1, "2.5V", "N3", part->GetExtPin(0));
  label.bounds = CRect{1, 2, 3, 4};
  label.useDocumentFont = 0;
  label.color = 0x123456;
  label.font.SetFaceName("Courier");
  label.SetVisible(0);
  label.SetMark(1);
  // Looks, text, visibility and mark are copied; kind, node name and the links to pin and part are
  // not. A copy that kept the links would claim a pin whose back reference names the original.
  CLetter copy(label);
  EXPECT_EQ(copy.GetKind(), CLetter::kFreeText);
  EXPECT_EQ(copy.nodePin, nullptr);
  EXPECT_EQ(copy.branchPin, nullptr);
  EXPECT_EQ(copy.powerPart, nullptr);
  EXPECT_EQ(copy.nodeName, "");
  EXPECT_EQ(copy.bounds, label.bounds);
  EXPECT_EQ(copy.text, "2.5V");
  EXPECT_EQ(copy.font, label.font);
  EXPECT_EQ(copy.color, 0x123456u);
  EXPECT_EQ(copy.useDocumentFont, 0);
  EXPECT_FALSE(copy.IsVisible());
  EXPECT_EQ(copy.GetMark(), 1);
  // Clone has to follow the same rule as the copy constructor.
  std::unique_ptr<CElementInList> clone(label.Clone());
  EXPECT_EQ(static_cast<CLetter*>(clone.get())->GetKind(), CLetter::kFreeText);
  // Neither the copy nor the clone may take over the pin's own link while the original is
  // attached.
  EXPECT_EQ(part->GetExtPin(0)->nodeVoltageLabel, &label);
}

TEST(LabelLinks, DestructionClearsTheBackReferences) {
  WiringParts c;
  CPart* part = c.Part("R1", 3);
  CVertex* v = nullptr;
  c.doc.CreateVertex(0, 0, v, false, -1);
  // Both pins meet at one vertex and so lie on the same net. The node name label is attached to
  // the first pin, but its destruction must clear the second pin's link too.
  part->GetExtPin(0)->AttachVertex(v, false);
  part->GetExtPin(1)->AttachVertex(v, false);
  auto* nodeName = new CLetter;
  nodeName->AttachAsNodeName(1, "N1", part->GetExtPin(0));
  part->GetExtPin(1)->nodeNameLabel = nodeName;  // the same label reached over the net
  auto* voltage = new CLetter;
  voltage->AttachAsNodeVoltage(1, "1V", "N1", part->GetExtPin(0));
  // A voltage label on the other pin of the same net; it shows that clearing goes by the label
  // itself and not by everything the net reaches.
  CLetter other;
  other.AttachAsNodeVoltage(1, "2V", "N1", part->GetExtPin(1));
  auto* branch = new CLetter;
  branch->AttachToBranchPin(1, part->GetExtPin(2));
  auto* power = new CLetter;
  power->AttachToPart(1, "1W", part);
  // Two extra references would keep an ordinary counted object alive after a single Release.
  power->Retain();
  power->Retain();

  nodeName->Release();
  voltage->Release();
  branch->Release();
  power->Release();  // deleted whatever its count
  EXPECT_EQ(part->GetExtPin(0)->nodeNameLabel, nullptr);
  EXPECT_EQ(part->GetExtPin(1)->nodeNameLabel, nullptr);
  EXPECT_EQ(part->GetExtPin(0)->nodeVoltageLabel, nullptr);
  EXPECT_EQ(part->GetExtPin(1)->nodeVoltageLabel, &other);  // another label's link stays
  EXPECT_EQ(part->GetExtPin(2)->branchLabel, nullptr);
  EXPECT_EQ(part->m_label, nullptr);
}

TEST(LabelReset, KeepsBoundsFontAndRecordedNames) {
  CLetter label;
  label.text = "a";
  label.bounds = CRect{1, 1, 2, 2};
  label.font.SetFaceName("Arial");
  label.partName = "R1";
  label.useDocumentFont = 0;
  label.isPower = 1;
  label.SetVisible(0);
  // Text, kind, visibility and the choice of font return to their defaults. The font data itself
  // stays, though useDocumentFont is 1 again and the label no longer uses it.
  label.Reset();
  EXPECT_EQ(label.text, "");
  EXPECT_EQ(label.GetKind(), CLetter::kFreeText);
  EXPECT_TRUE(label.IsVisible());
  EXPECT_EQ(label.useDocumentFont, 1);
  EXPECT_EQ(label.bounds, (CRect{1, 1, 2, 2}));
  EXPECT_EQ(label.font.faceName, "Arial");
  EXPECT_EQ(label.partName, "R1");
}

TEST(LabelCorner, NearestCornerAndItsTies) {
  // Ties go to the left and to the top: (5, 25) is equally far from both lower corners and takes
  // the left one, while the centre ties all four and takes the top left. Points outside the box
  // are valid input.
  const CRect r{0, 0, 10, 20};
  struct Case {
    CPoint p;
    CPoint corner;
  };
  const Case cases[] = {
      {{5, 10}, {0, 0}},   // the centre
      {{5, -3}, {0, 0}},   // as near both top corners
      {{5, 25}, {0, 20}},  // a tie of the lower corners
      {{12, -1}, {10, 0}}, {{11, 19}, {10, 20}}, {{-1, 18}, {0, 20}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NearestRectCorner(c.p, r), c.corner) << c.p.x << "," << c.p.y;
}

// ---- bus connections ----------------------------------------------------------------------

TEST(ConnectionBuilder, CountFromTheStartReadSoFar) {
  // The count is worked out when nodeEnd is read, as end - start + 1. With the start known that is
  // 7 - 4 + 1 = 4; with the end first the start is still 0, giving 8, and the later start doesn't
  // correct it.
  auto a = BuildWiring<TConnect>("(Connection (prop nodeStart 4) (prop nodeEnd 7))");
  auto b = BuildWiring<TConnect>("(Connection (prop nodeEnd 7) (prop nodeStart 4))");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->startNode, 4);
  EXPECT_EQ(a->nodeCount, 4);
  EXPECT_EQ(b->startNode, 4);
  EXPECT_EQ(b->nodeCount, 8);
}

TEST(JoinListBuilder, PinIdsInOrder) {
  // The ids keep the order of the text and are not sorted; the index property adds no entry.
  auto list = BuildWiring<CWordArray>(
      "(JoinList (prop index 3) (prop pinID 5) (prop pinID 2) (prop pinID 9))");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->words, (std::vector<std::uint16_t>{5, 2, 9}));
}

TEST(ConnectorListBuilder, WrittenListsReplaceTheBusListOfTheirIndex) {
  TBus bus;
  // The builder gets its bus from the reader context, since neither the text nor the Build call
  // names one.
  TextReaderContext().currentBus = &bus;
  bus.connectionLists[2].emplace_back(new TConnect);  // what the bus's own ranges made
  const std::string written =
      "(ConnectionList (prop index 2)(prop listSize 2)(Connection (prop nodeStart 0) (prop nodeEnd "
      "3))\n"
      "(Connection (prop nodeStart 8) (prop nodeEnd 8))\n)\n";
  // Null is the expected result here and not a sign of failure, so the checks on the bus's list
  // are what prove that the build worked.
  EXPECT_EQ(BuildWiring<TConnect>(written), nullptr);  // the connections belong to the bus
  ASSERT_EQ(bus.connectionLists[2].size(), 2u);
  // The entry put in beforehand is gone: the first connection takes slot 0. Counts include both
  // ends, so 0 to 3 gives 4 and 8 to 8 gives 1.
  EXPECT_EQ(bus.connectionLists[2][0]->startNode, 0);
  EXPECT_EQ(bus.connectionLists[2][0]->nodeCount, 4);
  EXPECT_EQ(bus.connectionLists[2][1]->nodeCount, 1);
  // Read a second time: still each connection once.
  BuildWiring<TConnect>(written);
  EXPECT_EQ(bus.connectionLists[2].size(), 2u);
  // The reader's own keyword reads alike; without a valid index nothing is added.
  BuildWiring<TConnect>(
      "(connectorlist (prop index 31) (Connection (prop nodeStart 1) (prop nodeEnd 2)))");
  // Index 31 is accepted, while 32 in the next block is refused. There the index also follows the
  // connection, so none is known when the connection is read.
  EXPECT_EQ(bus.connectionLists[31].size(), 1u);
  BuildWiring<TConnect>(
      "(connectorlist (Connection (prop nodeStart 1) (prop nodeEnd 2)) (prop index 32))");
  std::size_t total = 0;
  for (const auto& list : bus.connectionLists) total += list.size();
  // Two connections under index 2 and one under 31; the block with index 32 has added nothing to
  // any list.
  EXPECT_EQ(total, 3u);
}

}  // namespace
}  // namespace skemora
