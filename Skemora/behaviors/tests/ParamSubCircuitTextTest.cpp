// Parameterised subcircuits in the circuit text: the behaviour block and its definition
// written, built back by the reader and written again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/ReaderContext.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace skemora {
namespace {

using paramsubtest::MakeBehavior;
using paramsubtest::MakeDefinition;

// Collects the parameterised subcircuit behaviours from the document's shared list in slot order.
// The dynamic_cast skips empty slots as well as behaviours of other kinds, since casting a null
// pointer gives null. The pointers stay the document's: callers must not delete them or use them
// after the document is gone.
std::vector<CParamSubBehavior*> SharedSubs(const CCktDoc& doc) {
  std::vector<CParamSubBehavior*> out;
  for (CElementInList* e : doc.m_sharedBehaviors.Slots())
    if (auto* b = dynamic_cast<CParamSubBehavior*>(e)) out.push_back(b);
  return out;
}

// A part on a behaviour that already has its model pins: part pins only.
void TextSecondPart(CCktDoc& doc, const std::string& name, CPoint at, CBehavior* behavior,
                    const std::vector<std::string>& pins) {
  auto* part = new CPart(&doc);
  part->SetRefName(name);
  part->SetUniqueName(name);
  // The reference root is the first character of the name, so "P2" gives "P".
  part->m_refroot = name.substr(0, 1);
  part->m_symbolname = "RDIV";
  part->position = at;
  for (const std::string& pin : pins) {
    auto* partPin = new CMiniPartPin;
    // One string serves as pin name, symbol pin name and model pin name, so the names in pins must
    // match those of the "RDIV" symbol as well as the nodes of the ".subckt" line.
    partPin->m_name = partPin->m_symbolPinName = partPin->m_modelPinName = pin;
    partPin->m_active = 1;
    part->AddPartPin(partPin);
  }
  part->SetBehavior(behavior);
  CCktDoc::AddToSharedList(doc.parts, part);
  part->CreatePins(0);
  part->AttachPinVertices(&doc);
}

// Counts the filled definition slots; a slot may be null, so the size of the list is not the
// answer.
int Definitions(const CCktDoc& doc) {
  int n = 0;
  for (CElementInList* e : doc.m_paramSubTypes.Slots())
    if (e) ++n;
  return n;
}

TEST(ParamSubCircuitText, TwoPartsOnOneDefinitionRoundTripWithTheDefinitionOnce) {
  CCktDoc doc;
  testing::AddSymbol(doc, "RDIV", {"in", "out", "gnd"});
  // The text and the description hold quotes, a backslash and CRLF line ends on purpose: the
  // writer has to escape them and the reader has to restore them exactly for the comparisons below
  // to hold.
  CParamSubModelType* definition =
      MakeDefinition("rdiv",
                     ".subckt rdiv in out gnd\r\nR1 in out {rtop}\r\n"
                     "R2 out gnd {rtop*ratio}\r\n* say \"hi\" \\ there\r\n.ends\r\n",
                     {{"rtop", "1k", kTypeReal, true, "top \"resistor\""}, {"ratio", "3"}});
  ASSERT_TRUE(doc.AddParamSubModelType(definition));
  auto* b = new CParamSubBehavior;
  b->SetDocument(&doc);
  b->SetDefinition(definition);
  // The values are built from the attached definition, so this comes after SetDefinition and
  // before SetParamText, which needs a value named "ratio" to write to.
  b->RebuildParamValues();
  b->title = b->modelname = "rdiv";
  b->SetParamText("ratio", "2");  // rtop stays not given
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, b);
  const std::vector<std::string> pins{"in", "out", "gnd"};
  testing::PlaceNamedPart(doc, new CPart(&doc), "P1", "RDIV", {0, 0}, b, pins)
      ->AttachPinVertices(&doc);
  // P2 gets the same behaviour pointer as P1, which is what makes the text carry one behaviour
  // block for two parts.
  TextSecondPart(doc, "P2", {300, 0}, b, pins);
  const std::string text = doc.WriteCircuitText();
  EXPECT_NE(text.find("(ParamSubBehavior "), std::string::npos) << text;
  // The value array opens with "rtop" although it was not given: the text writes ungiven values
  // too, in definition order.
  EXPECT_NE(text.find("(prop modelTypeName \"rdiv\")(valuearray (prop \"rtop\" "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("(ParamSubModelDefn "), std::string::npos) << text;

  CCktDoc back;
  back.BuildFromText(text);
  // The streamed Texts().front() is evaluated just when the expectation fails, so it is not
  // reached with an empty message list.
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  ASSERT_EQ(Definitions(back), 1) << text;
  const auto shared = SharedSubs(back);
  ASSERT_EQ(shared.size(), 1u) << text;
  CParamSubBehavior* read = shared[0];
  ASSERT_NE(read->GetDefinition(), nullptr);
  // Compares pointers: the behaviour must use the document's own definition, not an equal copy.
  EXPECT_EQ(read->GetDefinition(), back.FindParamSubModelType("rdiv"));
  EXPECT_EQ(read->GetDefinition()->subText, definition->subText);
  EXPECT_EQ(read->GetDefinition()->params[0]->description, "top \"resistor\"");
  EXPECT_EQ(read->modelTypeName, "rdiv");
  EXPECT_EQ(read->modelClass, 10);
  EXPECT_EQ(read->GetParamText("ratio"), "2");
  // Values follow the order of the definition's parameters: slot 0 is "rtop", slot 1 is "ratio".
  EXPECT_TRUE(read->values[1]->IsGiven());
  // "1k" is the definition's default, readable although the value is not marked as given; both
  // facts must survive the round trip.
  EXPECT_EQ(read->GetParamText("rtop"), "1k");
  EXPECT_FALSE(read->values[0]->IsGiven());
  EXPECT_FALSE(read->ValuesDiffer(*b));
  int users = 0;
  for (CElementInList* e : back.parts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e)) {
      EXPECT_EQ(part->GetBehavior(), read) << part->GetRefName();
      ++users;
    }
  EXPECT_EQ(users, 2);
  // Writing the rebuilt document must reproduce the text byte for byte, which also covers order
  // and escaping that the field checks above do not look at.
  EXPECT_EQ(back.WriteCircuitText(), text);
  EXPECT_EQ(read->ExpandSubcktText(), b->ExpandSubcktText());
}

// Takes the paste route: a scrap is written as text and parsed into a second document, where the
// behaviour is read before the definition it names.
TEST(ParamSubCircuitText, APastedPartFindsTheDefinitionWrittenAfterItsBehaviour) {
  CCktDoc doc;
  testing::AddSymbol(doc, "RDIV", {"in", "out"});
  CParamSubModelType* definition =
      MakeDefinition("half", ".subckt half in out\r\nR1 in out {r}\r\n.ends\r\n", {{"r", "1k"}});
  ASSERT_TRUE(doc.AddParamSubModelType(definition));
  auto* b = new CParamSubBehavior;
  b->SetDocument(&doc);
  b->SetDefinition(definition);
  b->RebuildParamValues();
  b->title = b->modelname = "half";
  b->SetParamText("r", "5k");
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, b);
  CPart* part =
      testing::PlaceNamedPart(doc, new CPart(&doc), "P1", "RDIV", {0, 0}, b, {"in", "out"});
  CCktDoc::Scrap scrap;
  scrap.parts["P1"] = part;
  const std::string text = doc.WriteScrapText(scrap);
  // This order is the premise of the test. If the definition came first, the check on
  // GetDefinition below would pass without any late lookup.
  ASSERT_LT(text.find("(ParamSubBehavior "), text.find("(ParamSubModelDefn ")) << text;

  CCktDoc target;
  CParseTree tree;
  tree.ReadText(text);
  tree.BuildAll(&target, false);
  // The pasted objects live in state shared beyond this test, keyed here by the behaviour's title
  // and model name "half"; hence the Clear at the end.
  auto& pasted = PastedObjects().behaviors;
  ASSERT_EQ(pasted.count("half"), 1u) << text;
  auto* read = dynamic_cast<CParamSubBehavior*>(pasted.at("half"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetDefinition(), target.FindParamSubModelType("half"));
  EXPECT_EQ(read->GetParamText("r"), "5k");
  PastedObjects().Clear();
}

}  // namespace
}  // namespace skemora
