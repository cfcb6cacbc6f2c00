// MOS transistors drawn with the bulk on the drain: the question asked once per control life,
// the repair that puts the bulk on the source, and the parts left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/PartsContext.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;

// Drives CheckMosBulk on four-pin parts and checks what a repair does to the bulk's net, its
// vertex and the part's symbol. The fixture draws one symbol whose bulk lies on the drain and one
// whose bulk stands apart, and Mos places a part with a different net on each pin. The user's
// answer is scripted before the check, and Parts() holds it afterwards, so the order of the checks
// within a test matters. The order of these names is also the pin index used throughout: 0 drain,
// 1 gate, 2 source, 3 bulk.
const std::vector<std::string> kTerminals = {"drain", "gate", "source", "bulk"};

class MosBulkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fourth point repeats the first, so bulk and drain share one place. In the next symbol
    // the bulk has {16, 32} to itself, and nothing else differs.
    Symbol("MOS nmos", {{0, 0}, {32, 16}, {0, 32}, {0, 0}});
    Symbol("MOS apart", {{0, 0}, {32, 16}, {0, 32}, {16, 32}});
  }

  void Symbol(const std::string& title, const std::vector<CPoint>& at) {
    CSymbol symbol;
    symbol.SetTitle(title);
    for (std::size_t k = 0; k < kTerminals.size(); ++k) {
      auto* pin = new CPin(kTerminals[k]);
      pin->SetLocation(at[k].x, at[k].y);
      symbol.InsertGraphicObject(-1, pin);
    }
    doc.ReplaceSymbol(symbol);
  }

  CPart* Mos(const std::string& name, const std::string& symbol, CPoint at) {
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), name, symbol, at,
                                          testing::DeviceBehavior("RESISTOR"), kTerminals);
    part->AttachPinVertices(&doc);
    for (int k = 0; k < 4; ++k) {
      CIntPin* pin = part->GetIntPin(k);
      // Net names and numbers differ per pin, so a changed bulk shows which pin it was joined to:
      // M1 starts with M1_source at 12 and M1_bulk at 13.
      pin->nodeName = name + "_" + kTerminals[k];
      pin->nodeNumber = static_cast<std::int16_t>(10 + k);
    }
    return part;
  }

  static bool Connects(const CVertex* vertex, const CPart& part, int pin) {
    return vertex && vertex->HasConnection(part.GetListIndex(), pin);
  }

  CCktDoc doc;
};

TEST_F(MosBulkTest, YesPutsTheBulkOnTheSourceAndTheNextPartIsRepairedWithoutAsking) {
  CPart* m1 = Mos("M1", "MOS nmos", {0, 0});
  CVertex* drain = m1->GetExtPin(0)->GetVertex();
  CVertex* source = m1->GetExtPin(2)->GetVertex();
  CVertex* bulk = m1->GetExtPin(3)->GetVertex();  // on the drain's place
  ASSERT_NE(bulk, nullptr);
  ASSERT_EQ(bulk->GetLocation(), drain->GetLocation());
  // One answer serves the whole test. The check on M2 further down must use the stored answer, so
  // the message count stays at 1.
  Messages().Script({Answer::Yes});
  m1->CheckMosBulk(false);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_TRUE(Messages().Contains("the bulk is tied to the drain rather than to the source"));
  EXPECT_EQ(m1->GetIntPin(3)->nodeName, "M1_source");
  // 12 is 10 + 2, the number Mos gave to the source pin.
  EXPECT_EQ(m1->GetIntPin(3)->nodeNumber, 12);
  EXPECT_EQ(m1->GetExtPin(3)->GetVertex(), source);
  EXPECT_EQ(m1->GetExtPin(3)->GetLocation(), m1->GetExtPin(2)->GetLocation());
  EXPECT_TRUE(Connects(source, *m1, 3));
  EXPECT_FALSE(Connects(bulk, *m1, 3));
  EXPECT_TRUE(Connects(drain, *m1, 0));
  // Drawn from now on with a copy of the symbol whose bulk pin is on the source pin; the
  // symbol of the name stays as it was for the parts placed later.
  CSymbol drawn;
  ASSERT_TRUE(m1->LoadSymbol(drawn));
  EXPECT_EQ(m1->m_symbolname, "MOS nmos_1");
  EXPECT_EQ(drawn.FindPin("bulk")->GetLocation(), drawn.FindPin("source")->GetLocation());
  EXPECT_EQ(drawn.FindPin("drain")->GetLocation(), (CPoint{0, 0}));
  EXPECT_EQ(drawn.GetAlternateSymbol(), "MOS nmos");
  EXPECT_EQ(FindTableSymbol(doc, "MOS nmos")->FindPin("bulk")->GetLocation(), (CPoint{0, 0}));

  CPart* m2 = Mos("M2", "MOS nmos", {192, 0});
  m2->CheckMosBulk(false);
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(m2->GetIntPin(3)->nodeName, "M2_source");
  EXPECT_EQ(m2->m_symbolname, "MOS nmos_1") << "the repaired parts share the repaired symbol";
}

TEST_F(MosBulkTest, NoChangesNothingAndSeparatePinsAreLeftAlone) {
  // This part is checked first and with no answer scripted, so a question about it would show up
  // as a message.
  CPart* apart = Mos("M3", "MOS apart", {0, 192});
  apart->CheckMosBulk(false);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(apart->GetIntPin(3)->nodeName, "M3_bulk");

  CPart* m1 = Mos("M1", "MOS nmos", {0, 0});
  CVertex* bulk = m1->GetExtPin(3)->GetVertex();
  Messages().Script({Answer::No});
  m1->CheckMosBulk(false);
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(m1->GetIntPin(3)->nodeName, "M1_bulk");
  EXPECT_EQ(m1->GetExtPin(3)->GetVertex(), bulk);
  EXPECT_TRUE(Connects(bulk, *m1, 3));
  // The refusal is stored as 0, and the part keeps its net, vertex and symbol.
  EXPECT_EQ(Parts().mosBulkAnswer, 0);
  EXPECT_EQ(m1->m_symbolname, "MOS nmos");
  EXPECT_EQ(apart->m_symbolname, "MOS apart");
}

}  // namespace
}  // namespace skemora
