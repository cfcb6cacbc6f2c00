// Builders of placed parts and the title box, and the document's side: adding a part while
// reading and while placing, and entering behaviours by name.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/ReaderContext.h"
#include "skemora/CSymbol.h"
#include "skemora/CTitleBox.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

// The root's build; the tree is gone afterwards.
platform::ArchiveObject* BuildRoot(const std::string& text, CCktDoc* doc) {
  CParseTree tree;
  // A ParseError is not caught here and ends the calling test. A text that leaves no root gives
  // null.
  tree.ReadText(text);
  return tree.Root() ? tree.Root()->Build(doc, false) : nullptr;
}

std::unique_ptr<CPart> BuildPart(const std::string& text, CCktDoc* doc) {
  // An object of another class gives an empty pointer, which the callers check before they use the
  // part.
  return std::unique_ptr<CPart>(dynamic_cast<CPart*>(BuildRoot(text, doc)));
}

TEST(PartBuilder, AReferenceNameAloneBecomesTheUniqueNameAndIsEnteredLowerCased) {
  CCktDoc doc;
  std::unique_ptr<CPart> part = BuildPart("(part (prop refname R1))", &doc);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->GetRefName(), "R1");
  // No uniquename was written, so the reference name fills in; the next test gives both and they
  // stay apart.
  EXPECT_EQ(part->GetUniqueName(), "R1");
  EXPECT_EQ(part->GetDocument(), &doc);
  EXPECT_EQ(doc.m_pCurrentPart, part.get());

  // The build made the part and set it as current, but AddPart is what enters it in the list. The
  // test gives up its ownership first, because from then on the document holds the reference, the
  // single one counted below.
  CPart* listed = part.release();
  doc.AddPart(listed, false);
  EXPECT_EQ(doc.parts.IndexOf(listed), listed->GetListIndex());
  EXPECT_EQ(listed->GetRefCount(), 1);
  // Only the key is lower-cased; the part itself still answers "R1".
  ASSERT_EQ(doc.m_partsByName.count("r1"), 1u);
  EXPECT_EQ(doc.m_partsByName.at("r1"), listed);
}

TEST(PartBuilder, ReadsItsPropertiesByNameInAnyLetterCase) {
  CCktDoc doc;
  std::unique_ptr<CPart> part = BuildPart(
      "(part (prop uniquename U7) (prop REFNAME R1) (prop rotation 2.7) (prop orientation 3)"
      " (prop TopLeft (point 10 20)) (prop showValues 0) (prop UseX 1) (prop devtitle \"2N2222\")"
      " (prop symbolname NPN) (prop modelRefName Q1_model) (prop refRoot Q) (prop spiceName QQ1)"
      " (prop partsPerPkg 4x) (prop eagleSheetNumber 3) (prop eagleTitle E) (prop category C)"
      " (prop flipx false) (prop flipy true) (prop isDevice 0) (prop UseLibrarySubcircuit yes)"
      " (prop unknown 5) (prop devtitle later))",
      &doc);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->GetUniqueName(), "U7");
  EXPECT_EQ(part->GetRefName(), "R1");
  // The value 2.7 goes into a whole number and loses its fraction.
  EXPECT_EQ(part->m_rotation, 2);
  EXPECT_EQ(part->m_orientation, 3);
  EXPECT_EQ(part->GetTopLeft(), (CPoint{10, 20}));
  // Value and presence are kept apart: showValues was written as 0, so the flag is 0 but marked as
  // given. ShowRefname was not written and stays unmarked, which lets an explicit 0 be told from a
  // missing property.
  EXPECT_EQ(part->m_show[kShowValues], 0);
  EXPECT_EQ(part->m_given[kShowValues], 1);
  EXPECT_EQ(part->m_show[kUseX], 1);
  EXPECT_EQ(part->m_given[kUseX], 1);
  EXPECT_EQ(part->m_given[kShowRefname], 0);
  // The text names devtitle twice, and the later one wins over "2N2222".
  EXPECT_EQ(part->m_devtitle, "later");
  EXPECT_EQ(part->m_symbolname, "NPN");
  EXPECT_EQ(part->m_modelRefName, "Q1_model");
  EXPECT_EQ(part->m_refroot, "Q");
  EXPECT_EQ(part->m_spicename, "QQ1");
  // Only the leading digits of "4x" count.
  EXPECT_EQ(part->m_partsPerPkg, 4);
  EXPECT_EQ(part->m_eagleSheetNumber, 3);
  EXPECT_EQ(part->m_eagleTitle, "E");
  EXPECT_EQ(part->m_category, "C");
  // Flags take the truth of their values.
  EXPECT_EQ(part->m_flipx, 0);
  EXPECT_EQ(part->m_flipy, 1);
  EXPECT_EQ(part->m_isDevice, 0);
  // "yes" is as good as "true" or 1. The unknown property in the text is passed over without harm
  // to those around it.
  EXPECT_EQ(part->m_UseLibrarySubcircuit, 1);
}

TEST(PartBuilder, AnEmptyPartKeepsItsDefaultsAndClearsItsSectionLetter) {
  CCktDoc doc;
  std::unique_ptr<CPart> part = BuildPart("(partinstance)", &doc);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->GetUniqueName(), "");
  EXPECT_EQ(part->m_sectionLetter, "");
  // A part counts as a device until told otherwise, so the 0 read in the test above is a real
  // change from the default.
  EXPECT_EQ(part->m_isDevice, 1);
  EXPECT_EQ(part->GetBehavior(), nullptr);
}

TEST(PartBuilder, TakesItsTextFields) {
  CCktDoc doc;
  std::unique_ptr<CPart> part = BuildPart(
      "(part (prop refname R1) (textField (prop text \"[refname]\")) (text (prop text v)))", &doc);
  ASSERT_TRUE(part);
  ASSERT_TRUE(part->m_textFields);
  // Both keywords, textField and text, add to the same list.
  ASSERT_EQ(part->m_textFields->GetSize(), 2);
  auto* first = dynamic_cast<TTextField*>(part->m_textFields->GetAt(0));
  ASSERT_TRUE(first);
  // The bracketed name is stored as written; reading does not replace it with R1.
  EXPECT_EQ(first->GetText(), "[refname]");
}

// The part class is the one the part templates' factory makes for the behaviour's device
// type, so an instrument read back writes its own deck lines.
TEST(PartBuilder, AnInstrumentBehaviourMakesItsInstrumentPart) {
  // An empty deckLines means there is nothing to compare, and the case stops before the pins are
  // made. Two cases are network analysers: the one with z0 given as 75 writes 75 in both resistor
  // lines, and the one without it writes 1G.
  struct Case {
    std::string behavior;
    const char* className;
    std::string deckLines;
  } cases[] = {
      {"(primitivebehavior (prop DeviceType WATTMETER))", "CWattMeter", "vX1 N3 N4 0\n"},
      {"(networkanalyzerbeh (prop DeviceType NETWORK_ANALYZER) (prop z0 (value (prop strValue 75)"
       " (prop type \"real\") (prop given))))",
       "CNetworkAnalyzer", "r1_X1 N1 N2 75\nr2_X1 N3 N4 75\n"},
      {"(primitivebehavior (prop DeviceType NETWORK_ANALYZER))", "CNetworkAnalyzer",
       "r1_X1 N1 N2 1G\nr2_X1 N3 N4 1G\n"},
      {"(resistorbehavior (prop DeviceType RESISTOR))", "CPart", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behavior);
    // The pins keep pointers to these wires. A deque does not move its elements when it grows at
    // the end, and since it is declared before the document and the part it is destroyed after
    // both.
    std::deque<CWire> wires;
    CCktDoc doc;
    // The reference name comes before the behaviour, a text field after it.
    std::unique_ptr<CPart> part = BuildPart(
        "(part (prop refname X1) " + c.behavior + " (textField (prop text \"[refname]\")))", &doc);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetRuntimeClass().name, c.className);
    // The class depends on the behaviour, which is read after the reference name and before the
    // text field. Both must still be found on the part that comes out.
    EXPECT_EQ(part->GetRefName(), "X1");
    ASSERT_TRUE(part->m_textFields);
    EXPECT_EQ(part->m_textFields->GetSize(), 1);
    ASSERT_TRUE(part->GetBehavior());
    // The document's table and the part have to share one behaviour object, not hold two equal
    // ones.
    ASSERT_EQ(doc.m_behaviorsByName.size(), 1u);
    EXPECT_EQ(doc.m_behaviorsByName.begin()->second, part->GetBehavior());
    EXPECT_EQ(doc.m_pCurrentPart, part.get());
    if (c.deckLines.empty()) continue;

    // Its four internal pins on the wires N1 to N4.
    part->SetPinLists(new CIntPins, new CExtPins);
    // The order of the names decides the expected lines: the analyser's first resistor lies
    // between the first two pins and its second between the last two, while the wattmeter's line
    // uses N3 and N4.
    for (const char* name : {"N1", "N2", "N3", "N4"}) {
      wires.emplace_back();
      wires.back().SetPlainName(name);
      auto* pin = new CIntPin;
      pin->SetWire(&wires.back());
      // Add returns the place in the list, and the pin has to be told it.
      pin->SetListIndex(part->GetIntPins()->First().Add(pin));
      pin->Retain();
    }
    EXPECT_EQ(part->GetDeckLines(0, false, false), c.deckLines);
  }
}

// As the writers put them: the behaviour in a block of its own before the part, which names
// it by its model reference (else its model name).
TEST(PartBuilder, APartWithoutABehaviourTakesTheClassOfTheOneItsModelReferenceNames) {
  const std::string behaviours =
      "(PrimitiveBehavior (prop DeviceType \"NETWORK_ANALYZER\") (prop refname \"NA1\"))"
      "(PrimitiveBehavior (prop DeviceType \"WATTMETER\") (prop refname \"W1_model\"))"
      "(PrimitiveBehavior (prop DeviceType \"RESISTOR\") (prop refname \"R1\"))";
  // The first part also has a model name that would lead to the wattmeter, so its coming out as a
  // network analyser shows that the model reference goes first. The second has just a model name
  // to go by, and the third shows that a resistor leaves the plain class.
  const std::string parts =
      "(part (prop refname \"NA1\") (prop modelname \"W1_model\") (prop modelRefName \"NA1\"))"
      "(part (prop refname \"W1\") (prop modelname \"W1_model\"))"
      "(part (prop refname \"R1\") (prop modelRefName \"R1\"))";
  struct Expected {
    const char* refName;
    const char* className;
  } expected[] = {{"NA1", "CNetworkAnalyzer"}, {"W1", "CWattMeter"}, {"R1", "CPart"}};

  CCktDoc doc;
  doc.BuildFromText("(cktDoc " + behaviours + parts + ")");
  for (const Expected& e : expected) {
    CPart* part = doc.FindPartByRefName(e.refName);
    ASSERT_TRUE(part) << e.refName;
    EXPECT_EQ(part->GetRuntimeClass().name, e.className) << e.refName;
    ASSERT_TRUE(part->GetBehavior()) << e.refName;
    // The link runs both ways: the part knows its behaviour and the behaviour its part.
    EXPECT_EQ(part->GetBehavior()->GetPart(), part) << e.refName;
  }

  // A scrap's parts take the scrap's behaviours, never the document's of the same name.
  CCktDoc pasting;
  // This document now holds all three behaviours under the very names the pasted parts ask for.
  pasting.BuildFromText("(cktDoc " + behaviours + ")");
  BuildRoot("(scrap (PrimitiveBehavior (prop DeviceType \"RESISTOR\") (prop refname \"NA1\"))" +
                parts + ")",
            &pasting);
  std::map<std::string, CPart*>& pasted = PastedObjects().parts;
  ASSERT_EQ(pasted.size(), 3u);
  // The scrap's own NA1 is a resistor and wins over the network analyser of that name in the
  // document.
  EXPECT_EQ(pasted.at("NA1")->GetRuntimeClass().name, "CPart");
  // The scrap has no W1_model. The document does, but it is not asked, so the part stays plain.
  EXPECT_EQ(pasted.at("W1")->GetRuntimeClass().name, "CPart");
  // The pasted objects are shared state that outlives a read, and the next scrap uses the same
  // names. The reference taken above stays good, as the map is emptied and not replaced.
  PastedObjects().Clear();
  // With the behaviours inside the scrap itself, the same parts now get their instrument classes.
  BuildRoot("(scrap " + behaviours + parts + ")", &pasting);
  for (const Expected& e : expected) {
    ASSERT_EQ(pasted.count(e.refName), 1u) << e.refName;
    EXPECT_EQ(pasted.at(e.refName)->GetRuntimeClass().name, e.className) << e.refName;
  }
}

TEST(TitleBoxBuilder, ReadsOnlyItsSymbolName) {
  CCktDoc doc;
  std::unique_ptr<CPart> box(
      dynamic_cast<CPart*>(BuildRoot("(titlebox (prop refname T1) (prop symbolname TB))", &doc)));
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->IsTitleBox());
  EXPECT_EQ(box->m_symbolname, "TB");
  // T1 was written in the text, but a title box passes over every property here except the symbol
  // name.
  EXPECT_EQ(box->GetRefName(), "");
  EXPECT_EQ(box->GetUniqueName(), "");
  EXPECT_EQ(doc.m_pCurrentPart, box.get());
}

TEST(RegisterBehavior, AnEmptyReferenceNameTakesTheTitleAndTheTableHoldsAReference) {
  CCktDoc doc;
  auto* b = new CBehavior;
  b->title = "D1N4148";
  doc.RegisterBehavior(b);
  // Unlike the table of parts, this one keeps the letter case of its key. The title was also
  // copied into the behaviour's own refname.
  EXPECT_EQ(b->refname, "D1N4148");
  ASSERT_EQ(doc.m_behaviorsByName.count("D1N4148"), 1u);
  EXPECT_EQ(b->GetRefCount(), 1);

  // Names compare exactly; an entry of the same name is replaced, the old one kept alive
  // only by those that still hold it.
  auto* other = new CBehavior;
  other->refname = "d1n4148";
  doc.RegisterBehavior(other);
  EXPECT_EQ(doc.m_behaviorsByName.size(), 2u);

  // The table and the test now each hold a reference. Replacing the entry drops the table's and
  // leaves 1; without this line the old behaviour would be gone before its count is read below.
  b->Retain();
  auto* third = new CBehavior;
  third->refname = "D1N4148";
  doc.RegisterBehavior(third);
  EXPECT_EQ(doc.m_behaviorsByName.at("D1N4148"), third);
  EXPECT_EQ(b->GetRefCount(), 1);
  b->Release();
}

// A part with one external pin "A" and a symbol whose pin "A" stands at (10, 4).
struct Placing {
  Placing() {
    CSymbol symbol;
    symbol.SetTitle("S");
    auto* pin = new CPin("A");
    pin->SetLocation(10, 4);
    symbol.InsertGraphicObject(-1, pin);
    doc.ReplaceSymbol(symbol);

    // Nothing in this struct deletes the part; each test hands it to the document through AddPart.
    part = new CPart(&doc);
    part->SetRefName("U1");
    part->SetUniqueName("U1");
    part->m_symbolname = "S";
    part->position = CPoint{100, 200};
    auto* extPins = new CExtPins;
    auto* a = new CExtPin;
    // Lower case, while the symbol's pin is "A": the two are matched whatever the case. "B" below
    // has no partner in the symbol.
    a->SetPinName("a");
    a->AddToList(extPins->First());
    auto* b = new CExtPin;
    b->SetPinName("B");
    b->SetLocation(5, 6);
    b->AddToList(extPins->First());
    part->SetPinLists(new CIntPins, extPins);
    a->SetPart(part);
    b->SetPart(part);
  }

  CCktDoc doc;
  CPart* part;
};

TEST(AddPart, PlacingGivesEachPinItsSymbolPinsPlaceOnANewVertexWithUndo) {
  Placing p;
  // The command has to be open before AddPart, so that the changes are recorded in it and can be
  // undone.
  CUndoCommand* command = p.doc.OpenUndoCommand("Place");
  p.doc.AddPart(p.part, true);

  CExtPin* a = p.part->GetExtPin(0);
  // The symbol pin's (10, 4) comes out three times as large as an offset from the part. Adding the
  // part's position (100, 200) gives the vertex at (130, 212).
  EXPECT_EQ(a->GetLocation(), (CPoint{30, 12}));
  ASSERT_TRUE(a->GetVertex());
  EXPECT_EQ(a->GetVertex()->GetLocation(), (CPoint{130, 212}));
  ASSERT_EQ(a->GetVertex()->GetConnectionCount(), 1);
  EXPECT_EQ(a->GetVertex()->GetConnections()[0],
            (CPinConnection{static_cast<std::int16_t>(p.part->GetListIndex()), 0, 0}));
  // A pin the symbol does not have keeps its place.
  CExtPin* b = p.part->GetExtPin(1);
  // Without a symbol pin there is no scaling: (5, 6) stays, and the vertex lies at (105, 206).
  EXPECT_EQ(b->GetLocation(), (CPoint{5, 6}));
  ASSERT_TRUE(b->GetVertex());
  EXPECT_EQ(b->GetVertex()->GetLocation(), (CPoint{105, 206}));

  EXPECT_EQ(p.doc.vertices.GetSize(), 2);
  EXPECT_GT(command->GetCount(), 0u);
  EXPECT_EQ(p.doc.m_newParts.size(), 1u);
  EXPECT_EQ(p.doc.m_pendingUpdate, 1);
  EXPECT_TRUE(p.doc.IsModified());
  // Placing does not enter the part by name; reading does, as the next test shows.
  EXPECT_TRUE(p.doc.m_partsByName.empty());

  // Undoing the command takes the vertices away again.
  p.doc.Undo();
  EXPECT_EQ(a->GetVertex(), nullptr);
}

TEST(AddPart, ReadingPlacesNoVertex) {
  Placing p;
  p.doc.AddPart(p.part, false);
  EXPECT_EQ(p.part->GetExtPin(0)->GetVertex(), nullptr);
  EXPECT_EQ(p.doc.vertices.GetSize(), 0);
  // Compared with placing, reading makes no vertices and does not note the part as new, but it
  // fills the table of names, again with a lower-case key.
  EXPECT_TRUE(p.doc.m_newParts.empty());
  EXPECT_EQ(p.doc.m_partsByName.at("u1"), p.part);
}

}  // namespace
}  // namespace skemora
