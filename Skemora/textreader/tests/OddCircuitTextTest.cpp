// Circuit texts an editor never writes, read into a document holding a circuit: each builds
// what the reader's rules let it build, or shows "Couldn't build schematic." once and leaves
// the circuit as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CircuitFixture.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CParseTree.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CWire.h"

namespace skemora {
namespace {

using platform::testing::Messages;

constexpr const char* kBuildFailed = "Couldn't build schematic.";

int CountFilled(const CMyObArray& list) {
  int n = 0;
  for (CElementInList* e : list.Slots())
    if (e) ++n;
  return n;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Inserted before the circuit's closing parenthesis.
std::string Appended(const std::string& text, const std::string& more) {
  std::string out = text;
  out.insert(out.rfind(')'), more);
  return out;
}

// The fixture's circuit, written; a document to read into, titled as the fixture's and first
// built from that text.
struct Open {
  Open() {
    text = circuit.doc.WriteCircuitText();
    doc.m_circuitTitle = circuit.doc.m_circuitTitle;
    doc.m_strTitle = circuit.doc.m_strTitle;
    doc.BuildFromText(text);
    Messages().messages.clear();
  }
  CPart* Part(const std::string& name) const { return doc.FindPartByRefName(name); }
  fixture::Circuit circuit;
  std::string text;
  CCktDoc doc;
};

// ---- texts that fail: one message, the circuit as it was ---------------------------------

std::string Nested(const std::string& open, int depth, const std::string& close) {
  std::string text = "(cktDoc ";
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text + ")";
}

struct FailingCase {
  const char* name;
  std::function<std::string(const std::string&)> text;
};

class FailingText : public ::testing::TestWithParam<FailingCase> {};

TEST_P(FailingText, ShowsTheMessageOnceAndLeavesTheCircuit) {
  Open o;
  const std::string before = o.doc.WriteCircuitText();
  ASSERT_EQ(before, o.text);
  o.doc.BuildFromText(GetParam().text(o.text));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, kBuildFailed);
  EXPECT_EQ(o.doc.WriteCircuitText(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Circuit, FailingText,
    ::testing::Values(
        FailingCase{"Empty", [](const std::string&) { return std::string(); }},
        FailingCase{"NoList", [](const std::string&) { return std::string("cktDoc part R1"); }},
        FailingCase{"CutOff", [](const std::string& t) { return t.substr(0, t.size() * 2 / 3); }},
        FailingCase{
            "OpenQuote",
            [](const std::string&) { return std::string("(cktDoc (part (prop refname \"R1)))"); }},
        // A list needs its keyword, a property its name.
        FailingCase{"EmptyList", [](const std::string& t) { return Appended(t, "(gizmo ())"); }},
        FailingCase{"NamelessProperty",
                    [](const std::string& t) { return Appended(t, "(part (prop))"); }},
        // Elements whose builds call one another, nested past the depth limit.
        FailingCase{"DeepParts", [](const std::string&) { return Nested("(part ", 5000, ")"); }},
        FailingCase{"DeepValues",
                    [](const std::string&) { return Nested("(prop x (value ", 3000, "))"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- texts that build ---------------------------------------------------------------------

// Keywords and property names in other letter cases read as the writer's.
TEST(OddCircuitText, KeywordsInAnyLetterCaseReadAsWritten) {
  Open o;
  std::string text = o.text;
  for (const char* keyword :
       {"(cktDoc ", "(part ", "(prop ", "(property ", "(Vertex ", "(schematicText ", "(pointPair ",
        "(pointpair ", "(point ", "(minipartpin", "(modelpin", "(value "})
    text = Replaced(text, keyword, platform::AsciiUpper(keyword));
  for (const char* name : {"refname ", "uniquename ", "topleft ", "showGrid "})
    text = Replaced(text, name, platform::AsciiUpper(name));
  ASSERT_NE(text, o.text);
  CCktDoc doc;
  doc.m_circuitTitle = o.doc.m_circuitTitle;
  doc.m_strTitle = o.doc.m_strTitle;
  doc.BuildFromText(text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(doc.WriteCircuitText(), o.text);
}

// Lists and properties the reader does not know are passed over, whatever they hold.
TEST(OddCircuitText, UnknownListsAndPropertiesArePassedOver) {
  Open o;
  std::string text = Replaced(o.text, "(part ",
                              "(part (gizmo (prop a 1) (inner (deeper \"x\" 2) (\"\")) 7) "
                              "(prop colour \"blue\") (prop refname) ");
  text = Appended(text, "(widget (part (prop refname R9))) (property nonsense 5)");
  CCktDoc doc;
  doc.m_circuitTitle = o.doc.m_circuitTitle;
  doc.m_strTitle = o.doc.m_strTitle;
  doc.BuildFromText(text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(doc.FindPartByRefName("R9"), nullptr);
  EXPECT_EQ(doc.WriteCircuitText(), o.text);
}

// Unknown lists nested far deeper than any element reader may go: the generic reader reads
// them without recursion.
TEST(OddCircuitText, DeeplyNestedUnknownListsBuildTheRest) {
  CCktDoc doc;
  doc.BuildFromText(Nested("(x ", 100000, ")") + " ");
  std::string text = "(cktDoc (part (prop refname R1)) ";
  for (int i = 0; i < 100000; ++i) text += "(x ";
  text += std::string(100000, ')') + ")";
  doc.BuildFromText(text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(CountFilled(doc.parts), 1);
  // Parts within parts, short of the limit, build (the outermost is the circuit's part).
  doc.BuildFromText(Nested("(part ", CParseTree::kMaxReaderDepth - 10, ")"));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(CountFilled(doc.parts), 1);
}

TEST(OddCircuitText, TwoPartsOfOneNameBothBuildAndWriteTwoUniqueNames) {
  Open o;
  const std::size_t at = o.text.find("(part ");
  const std::string part = o.text.substr(at, o.text.find("\n)\n", at) + 3 - at);
  ASSERT_NE(part.find("(prop refname \"R1\")"), std::string::npos) << part;
  CCktDoc doc;
  doc.BuildFromText(Appended(o.text, part));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(CountFilled(doc.parts), CountFilled(o.doc.parts) + 1);
  const std::string text = doc.WriteCircuitText();
  EXPECT_NE(text.find("(prop uniquename \"R1\")"), std::string::npos);
  EXPECT_EQ(text.find("(prop uniquename \"R1\")"), text.rfind("(prop uniquename \"R1\")"));
}

// Names of things the circuit does not hold link nothing and break nothing.
TEST(OddCircuitText, NamesOfMissingThingsLinkNothing) {
  Open o;
  const std::string text = Appended(
      o.text,
      "(part (prop refname X1) (prop modelRefName NOPE) (prop symbolname NOSYMBOL)"
      " (minipartpin (prop name \"1\") (prop modelPinName \"1\") (prop symbolPinName \"1\")))"
      "(Vertex (property location (point 900 900)) (property partref R9) (property pinref \"1\"))"
      "(Vertex (property location (point 910 900)) (property partref R1) (property pinref \"9\"))"
      "(Vertex (property location (point 920 900)) (property partref R1))"
      "(schematicText (prop text \"v\") (prop isnodevoltage true) (prop partname R1)"
      " (prop pinname \"9\") (prop nodename n9))"
      "(schematicText (prop text \"i\") (prop isBranch true) (prop partname R1))"
      "(schematicText (prop text \"p\") (prop isPower true) (prop partname R9))"
      "(wire (prop name n9) (intpinref (prop partref R1) (prop pinref \"9\"))"
      " (modelpinref (prop model NOPE) (prop pinref \"1\")))"
      "(pointpair (point 900 900) (point 5000 5000))");
  o.doc.BuildFromText(text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  CPart* x1 = o.Part("X1");
  ASSERT_NE(x1, nullptr);
  EXPECT_EQ(x1->GetBehavior(), nullptr);
  for (const char* name : {"R1", "R2", "Q1"}) {
    ASSERT_NE(o.Part(name), nullptr) << name;
    EXPECT_NE(o.Part(name)->GetBehavior(), nullptr) << name;
  }
  int unattached = 0;
  for (CElementInList* e : o.doc.textFields.Slots())
    if (auto* label = dynamic_cast<CLetter*>(e))
      if ((label->isNodeVoltage || label->isBranch) && !label->nodePin && !label->branchPin)
        ++unattached;
  EXPECT_GE(unattached, 2);
  o.doc.WriteCircuitText();
  // The nets and the deck are made over what linked.
  o.doc.GenWireList(0, 0, 0);
  o.doc.GetDeckBody(true, false, 0, false, false);
}

// Numbers far beyond their fields' range and pin references far beyond the pins.
TEST(OddCircuitText, HugeNumbersReadWithoutOverflow) {
  Open o;
  std::string text = Replaced(o.text, "(prop topleft (point 0 0))",
                              "(prop topleft (point 2147483647 -2147483648))"
                              " (prop rotation 99999999999999999999) (prop partsPerPkg -1e300)");
  text = Appended(text,
                  "(wire (prop name big) (intpinref (prop partref R1) (prop pinref \"2\")"
                  " (prop index 2147483647)) (intpinref (prop partref R1) (prop pinref \"2\")"
                  " (prop index -2147483648)) (intpinref (prop partref R1) (prop pinref \"1\")"
                  " (prop index 99999999999)))"
                  "(Vertex (property location (point 2147483647 -2147483648)))"
                  "(pointpair (point 2147483647 2147483647) (point -2147483648 -2147483648))"
                  "(schematicText (prop text \"t\") (prop bounds (rectangle 2147483647 -2147483648"
                  " 99999999999 -99999999999)))"
                  " (property gridspacing 1e300) (property zoomfactor 1e400)");
  ASSERT_NE(text.find("-2147483648)) (prop rotation"), std::string::npos);
  o.doc.BuildFromText(text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  ASSERT_NE(o.Part("R1"), nullptr);
  CWire* big = nullptr;
  for (CElementInList* e : o.doc.wires.Slots())
    if (auto* w = dynamic_cast<CWire*>(e); w && w->GetName() == "big") big = w;
  ASSERT_NE(big, nullptr);
  // Offsets past the part's internal pins name none; a negative one stands for no offset.
  EXPECT_EQ(big->GetIntPins().size(), 1u);
  o.doc.WriteCircuitText();
  o.doc.GenWireList(0, 0, 0);
  o.doc.GetDeckBody(true, false, 0, false, false);
}

TEST(OddCircuitText, EmptyTextsAndEscapedQuotesReadAsThemselves) {
  CCktDoc doc;
  doc.BuildFromText(
      "(cktDoc (part (prop refname \"\")) (part (prop refname \"R\\\"1\\\"\"))"
      " (schematicText (prop text \"\")) (schematicText (prop text \"say \\\"hi\\\" \\\\\"))"
      " (prop \"\" \"\") (property \"\") (property version \"\") (property title \"\"))");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  ASSERT_EQ(CountFilled(doc.parts), 2);
  EXPECT_NE(doc.FindPartByRefName("R\"1\""), nullptr);
  bool quoted = false;
  for (CElementInList* e : doc.textFields.Slots())
    if (auto* label = dynamic_cast<CLetter*>(e)) quoted |= label->text == "say \"hi\" \\";
  EXPECT_TRUE(quoted);
  const std::string text = doc.WriteCircuitText();
  CCktDoc back;
  back.BuildFromText(text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(back.WriteCircuitText(), text);
}

// Read again into the document that holds it (its labels, vertices and segments stay beside
// the text's): the circuit keeps one model type of each name with one reference of the list,
// and each pin and part knows the one label of each kind that names it.
TEST(OddCircuitText, ReadingTheCircuitAgainKeepsItsTypesAndLabelsLinked) {
  Open o;
  o.doc.BuildFromText(o.text);
  o.doc.BuildFromText(o.text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  CPrimitiveModelType* type = o.doc.FindModelType("NPN");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(CountFilled(o.doc.m_modelTypes), 1);
  // The list's reference and the model's.
  EXPECT_EQ(type->GetRefCount(), 2);

  int attached = 0;
  for (CElementInList* e : o.doc.textFields.Slots()) {
    auto* label = dynamic_cast<CLetter*>(e);
    if (!label) continue;
    if (label->isNodeName && label->nodePin) {
      EXPECT_EQ(label->nodePin->nodeNameLabel, label);
      ++attached;
    }
    if (label->isNodeVoltage && label->nodePin) {
      EXPECT_EQ(label->nodePin->nodeVoltageLabel, label);
      ++attached;
    }
    if (label->isBranch && label->branchPin) {
      EXPECT_EQ(label->branchPin->branchLabel, label);
      ++attached;
    }
    if (label->isPower && label->powerPart) {
      EXPECT_EQ(label->powerPart->m_label, label);
      ++attached;
    }
  }
  EXPECT_EQ(attached, 4);
  // The labels the parts' pins know are written once each.
  const std::string text = o.doc.WriteCircuitText();
  for (const char* label : {"\"in\"", "\"V(out)\"", "\"I(Q1)\"", "\"P(D1)\""})
    EXPECT_EQ(text.find(label), text.rfind(label)) << label;
}

// A part inside a list that keeps no parts is dropped; the pins read after it must not reach
// it (they were added to the freed part).
TEST(OddCircuitText, APartDroppedByItsListIsNoLongerTheCurrentPart) {
  for (const char* text :
       {"(net(part)(pin))", "(parttemplate (partinstance (prop refname \"R9\")) (group (pin)))"}) {
    CCktDoc doc;
    doc.BuildFromText(text);
    EXPECT_EQ(doc.m_pCurrentPart, nullptr) << text;
    EXPECT_EQ(doc.FindPartByRefName("R9"), nullptr) << text;
  }
}

// A pasted list holding two parts of one name keeps the first; the second, dropped, is no longer
// the current part, so a pin read after it reaches no freed part.
TEST(OddCircuitText, ASecondPastedPartOfANameIsNoLongerTheCurrentPart) {
  const char* text =
      "(parttemplate (scrap (part (prop refname \"R9\")) (part (prop refname \"R9\")) (pin)))";
  CCktDoc doc;
  doc.BuildFromText(text);
  EXPECT_EQ(doc.m_pCurrentPart, nullptr);
}

// A macro-model given twice, the same both times: the second is the first and is freed once.
TEST(OddCircuitText, AMacroModelGivenTwiceIsSharedOnce) {
  const std::string model =
      "(macrobehavior (prop title \"AMP\") (prop text \".subckt AMP 1 2\n.ends\"))";
  for (const std::string& text :
       {std::string("(cktdoc(macrobehavior)(macrobehavior))"), "(cktdoc " + model + model + ")"}) {
    CCktDoc doc;
    doc.BuildFromText(text);
    EXPECT_EQ(CountFilled(doc.m_sharedBehaviors), 1) << text;
  }
}

}  // namespace
}  // namespace skemora
