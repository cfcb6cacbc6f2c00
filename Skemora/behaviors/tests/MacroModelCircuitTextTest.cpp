// Shared macro-models in the circuit text: written, built back by the reader and written again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

// Other kinds of shared behaviour fail the cast and are left out, as are empty slots, since
// casting a null pointer gives null.
std::vector<CParamMacroBehavior*> SharedMacros(const CCktDoc& doc) {
  std::vector<CParamMacroBehavior*> out;
  for (CElementInList* e : doc.m_sharedBehaviors.Slots())
    if (auto* b = dynamic_cast<CParamMacroBehavior*>(e)) out.push_back(b);
  return out;
}

// A part on a behaviour that already has its model pins: part pins only.
CPart* SecondPart(CCktDoc& doc, const std::string& name, CPoint at, CBehavior* behavior,
                  const std::vector<std::string>& pins) {
  auto* part = new CPart(&doc);
  part->SetRefName(name);
  part->SetUniqueName(name);
  part->m_refroot = name.substr(0, 1);
  part->m_symbolname = "OPAMP";
  part->position = at;
  for (const std::string& pin : pins) {
    auto* partPin = new CMiniPartPin;
    // The part's own, the symbol's and the model's name for the pin are set alike, so all three
    // sides agree on which pin is meant.
    partPin->m_name = partPin->m_symbolPinName = partPin->m_modelPinName = pin;
    partPin->m_active = 1;
    part->AddPartPin(partPin);
  }
  part->SetBehavior(behavior);
  CCktDoc::AddToSharedList(doc.parts, part);
  // The part pins and the behaviour must be in place by now, and the vertices can be attached only
  // once the pins exist.
  part->CreatePins(0);
  part->AttachPinVertices(&doc);
  return part;
}

// Writes a circuit with two parts on one op-amp model, reads it back and writes it again. The
// model must come back as one object used by both parts, not as a copy for each.
TEST(MacroModelCircuitText, TwoPartsOnOneSharedOpampRoundTripWithOneSharedBehaviour) {
  CCktDoc doc;
  const std::vector<std::string> pins{"+IN", "-IN", "OUT", "+VS", "-VS"};
  testing::AddSymbol(doc, "OPAMP", pins);
  auto* amp = dynamic_cast<COpampBehavior*>(testing::DeviceBehavior("OPAMP"));
  ASSERT_NE(amp, nullptr);
  amp->title = amp->modelname = "LM741";
  amp->SetParamRealText(3, "100");
  amp->SetParamRealText(19, "p");
  // Quotes and a backslash make the round trip depend on escaping when written and unescaping when
  // read.
  amp->text = "says \"hi\" \\ there";
  amp->SetDocument(&doc);
  // Placed in the document's shared list so that both parts refer to one entry.
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, amp);
  testing::PlaceNamedPart(doc, new CPart(&doc), "U1", "OPAMP", {0, 0}, amp, pins)
      ->AttachPinVertices(&doc);
  SecondPart(doc, "U2", {300, 0}, amp, pins);
  const std::string text = doc.WriteCircuitText();
  EXPECT_NE(text.find("(ParamMacroBehavior (prop DeviceType \"OPAMP\")"), std::string::npos)
      << text;

  CCktDoc back;
  back.BuildFromText(text);
  // The reader reports problems as messages, so an empty list means that the whole text was
  // understood.
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  const auto shared = SharedMacros(back);
  ASSERT_EQ(shared.size(), 1u) << text;
  CParamMacroBehavior* read = shared[0];
  // The block is written under the name ParamMacroBehavior, yet the reader has to restore the more
  // specific class, which the text names only through its DeviceType "OPAMP".
  EXPECT_EQ(read->GetRuntimeClass().name, std::string("COpampBehavior"));
  EXPECT_EQ(read->modelname, "LM741");
  EXPECT_EQ(read->title, "LM741");
  EXPECT_EQ(read->text, amp->text);
  EXPECT_EQ(read->modelClass, 3);
  EXPECT_FALSE(read->ValuesDiffer(*amp));
  int users = 0;
  for (CElementInList* e : back.parts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e)) {
      EXPECT_EQ(part->GetBehavior(), read) << part->GetRefName();
      // Counted so that the loop cannot pass by finding no parts at all.
      ++users;
    }
  EXPECT_EQ(users, 2);
  // The strictest check comes last: anything lost or reordered on reading would show up as a
  // difference in the second text.
  EXPECT_EQ(back.WriteCircuitText(), text);
}

}  // namespace
}  // namespace skemora
