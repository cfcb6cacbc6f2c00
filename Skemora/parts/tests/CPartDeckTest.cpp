/*
 * Checks the netlist text that a CPart writes for itself, by comparing GetDeckLines and
 * GetPinNodeText with exact strings. The fixture's Make builds a small part whose symbol pins,
 * external pins, internal pins, part pins and model pins all run in the same order, one wire to
 * each. A test then changes flags on the behaviour, on single model pins or on the document, and
 * asks for the text again. The document and the wires last for the whole test while each Make
 * replaces the part, so a suffix or map set on the document also acts on parts made later.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"
#include "skemora/CWire.h"
#include "skemora/DeviceRecords.h"
#include "skemora/MeterBehaviors.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

// Answers the part's questions from plain fields, so a test can switch the port kind or code-model
// use between two calls on the same part. WriteDeviceParams returns tail unchanged, which makes
// the end of the element line predictable.
class DeckBehavior : public TestBehavior {
 public:
  CElementInList* Clone() const override { return new DeckBehavior(*this); }
  bool IsPortModel() const override { return port; }
  bool DrivesPort() const override { return drives; }
  bool UsesCodeModels() const override { return codeModels; }
  std::string WriteDeviceParams(int, bool, bool) override { return tail; }
  bool port = false;
  bool drives = false;
  bool codeModels = false;
  std::string tail;
};

class PartDeckTest : public ::testing::Test {
 protected:
  // The internal pins keep pointers to these wires. A deque does not move its elements when it
  // grows at the end, whereas a vector could leave earlier pins with dangling pointers. Being
  // declared before part, the wires are also destroyed after it.
  std::deque<CWire> wires;
  CCktDoc doc;
  std::unique_ptr<CPart> part;

  // A part named name on the nets, model pin k "pk" on symbol pin "Pk"; the behaviour's
  // device type is deviceType.
  template <class Behavior = DeckBehavior>
  Behavior* Make(const std::string& name, int deviceType, const std::vector<std::string>& nets) {
    // The part of an earlier Make is destroyed here, so a test that calls Make again must go on
    // with the newly returned behaviour.
    part = std::make_unique<CPart>();
    part->SetDocument(&doc);
    auto* b = new Behavior;
    b->deviceType = deviceType;
    part->SetRefName(name);
    part->SetPinLists(new CIntPins, new CExtPins);
    for (std::size_t k = 0; k < nets.size(); ++k) {
      const std::string symbolPin = "P" + std::to_string(k);
      AddModelPin(*b, "p" + std::to_string(k), symbolPin);
      auto* ext = new CExtPin;
      ext->SetPinName(symbolPin);
      // External pin k covers internal pin k and no other, and extPinIndex below is the way back.
      // Index k therefore means the same pin in all the lists.
      ext->firstIntPin = static_cast<std::int16_t>(k);
      ext->intPinCount = 1;
      ext->SetListIndex(part->GetExtPins()->First().Add(ext));
      ext->Retain();
      auto* in = new CIntPin;
      in->extPinIndex = static_cast<std::int16_t>(k);
      wires.emplace_back();
      // The net's name is the node text to be printed, so "0" given here makes the pin a ground
      // pin.
      wires.back().SetPlainName(nets[k]);
      in->SetWire(&wires.back());
      in->SetListIndex(part->GetIntPins()->First().Add(in));
      in->Retain();
      auto* partPin = new CMiniPartPin;
      // The part pin is what ties symbol pin "Pk" to model pin "pk".
      // MissingPartPinIsMadeFromTheSymbol removes these to see the tie made anew.
      partPin->m_symbolPinName = symbolPin;
      partPin->m_modelPinName = "p" + std::to_string(k);
      partPin->m_active = 1;
      part->AddPartPin(partPin);
    }
    part->SetBehavior(b);
    return b;
  }
};

TEST_F(PartDeckTest, ElementLineHasOneBlankBoundFieldPerPinThenTheTail) {
  DeckBehavior* b = Make("R1", 4, {"1", "2"});
  b->tail = "1k";
  // Each node field brings a blank on both sides: "R1" + " 1 " + " 2 " + "1k" gives two blanks
  // between the nodes and one before the tail.
  EXPECT_EQ(part->GetDeckLines(0, false, false), "R1 1  2 1k");
}

// The transformer writes its two windings and their coupling, named by the part's SPICE name;
// the coupling part names two inductors placed elsewhere.
TEST_F(PartDeckTest, CouplingPartsWriteTheirWindingsAndCouplingLines) {
  struct Case {
    int deviceType;
    const char* name;
    std::vector<std::string> nets;
    std::vector<std::pair<const char*, const char*>> given;
    // Winding 0 lies on the first two nets and winding 1 on the last two. Whatever is not given
    // shows as 1, and a keyword ending in 1 or 2 touches only its own winding: ic1 adds "ic=1m" to
    // the first line alone, inductance2 turns the second line's 1 into 10m.
    const char* lines;
  } cases[] = {
      {16, "K1", {"1", "2", "3", "4"}, {}, "L0K1 1 2 1\r\nL1K1 3 4 1\r\nK1 L0K1  L1K1  1"},
      {16,
       "K1",
       {"1", "2", "3", "4"},
       {{"ic1", "1m"}},
       "L0K1 1 2 1 ic=1m\r\nL1K1 3 4 1\r\nK1 L0K1  L1K1  1"},
      {16,
       "K1",
       {"1", "2", "3", "4"},
       {{"inductance2", "10m"}, {"k", "0.9"}},
       "L0K1 1 2 1\r\nL1K1 3 4 10m\r\nK1 L0K1  L1K1  0.9"},
      // A transformer renamed T1 stays a coupling element, not a transmission line.
      {16, "T1", {"1", "0", "3", "0"}, {}, "L0KT1 1 0 1\r\nL1KT1 3 0 1\r\nKT1 L0KT1  L1KT1  1"},
      {41, "K1", {}, {{"inductor1", "L1"}, {"inductor2", "L2"}, {"k", "0.99"}}, "K1 L1 L2 0.99"},
      {41, "K1", {}, {{"inductor1", "L1"}, {"inductor2", "L2"}}, "K1 L1 L2  1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name) + " " + std::to_string(k.deviceType));
    // The two branches give different pointer types, so one is cast to the common base to let the
    // conditional expression have a type.
    CPrimitiveBehavior* b =
        k.deviceType == 16
            ? static_cast<CPrimitiveBehavior*>(Make<CTransformerBehavior>(k.name, 16, k.nets))
            : Make<CIndCoupBehavior>(k.name, 41, k.nets);
    // The order matters: the device record is in place before the values are rebuilt, and the
    // given texts are written last, over the rebuilt values.
    b->deviceRecord = DeviceRecordOfType(k.deviceType);
    b->RebuildValues();
    for (const auto& [keyword, text] : k.given) b->SetParamValue(keyword, text);
    EXPECT_EQ(part->GetDeckLines(0, false, false), k.lines);
  }
}

TEST_F(PartDeckTest, SuffixDecoratesNodesButNotGround) {
  Make("R1", 4, {"5", "0"});
  doc.nodeNameSuffix = "_x1";
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 0), " 5_x1 ");
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 1), " 0 ");
  // The element name takes the suffix as well, which keeps names apart when the same part is
  // written under several suffixes. Ground stays "0" because it must remain one common node.
  EXPECT_EQ(part->GetDeckLines(0, false, false), "R1_x1 5_x1  0 ");
}

TEST_F(PartDeckTest, NodeFieldsOfPairsVectorsAndInactivePins) {
  DeckBehavior* b = Make("E1", 18, {"in", "ref"});
  // A pair is written as one voltage difference: the beginning pin opens "%vd(" and the ending pin
  // closes the bracket, so the two fields only make sense one after the other.
  b->GetModelPin(0)->isBeginPair = 1;
  b->GetModelPin(1)->isEndPair = 1;
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 0), " %vd(in  ");
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 1), " ref)  ");

  b = Make("U1", 54, {"a", "b", "c", "d"});
  // Class 1 opens the vector's bracket before its node, class 2 closes it after its node, and 0
  // leaves the node plain. Only the joined text of the four fields is compared.
  const int classes[] = {1, 0, 0, 2};
  for (int k = 0; k < 4; ++k) b->GetModelPin(k)->groupClass = static_cast<std::int16_t>(classes[k]);
  std::string fields;
  for (int k = 0; k < 4; ++k) fields += part->GetPinNodeText(0, false, false, k);
  EXPECT_EQ(fields, " [a  b  c   d] ");

  b = Make("A1", 56, {"a", "b"});
  b->codeModels = true;
  // With code models an inactive pin must still hold its place in the line, hence "null";
  // otherwise its field vanishes altogether.
  b->GetModelPin(1)->active = 0;
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 1), " null ");
  b->codeModels = false;
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 1), "");
  // There are two pins, so index 2 is the first one out of range.
  EXPECT_THROW(part->GetPinNodeText(0, false, false, 2), std::invalid_argument);
}

TEST_F(PartDeckTest, ActivePinWithoutNameIsReportedOncePerGenerationAndGrounded) {
  DeckBehavior* b = Make("R1", 4, {"1", "2"});
  b->GetModelPin(1)->name.clear();
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 1), " 0 ");
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 1), " 0 ");
  // The second call returns the same grounded field but must not add a second message, so the
  // exact one-element list is compared.
  EXPECT_EQ(platform::testing::Messages().Texts(), std::vector<std::string>{"Empty pin name"});
}

TEST_F(PartDeckTest, ReceivingPortWritesNothingAndDrivingPortItsLine) {
  DeckBehavior* b = Make("IN1", 4, {"a"});
  b->port = true;
  EXPECT_EQ(part->GetDeckLines(0, false, false), "");
  b->drives = true;
  // The letter of device type 4 is put in front because "IN1" does not begin with it, while a part
  // named "R1" keeps its name as it is.
  EXPECT_EQ(part->GetDeckLines(0, false, false), "RIN1 a ");
}

TEST_F(PartDeckTest, LibrarySubcircuitLineListsPartPinsThenTheModelNameAndNoDefects) {
  DeckBehavior* b = Make("U1", 35, {"a", "b", "0"});
  part->m_UseLibrarySubcircuit = 1;
  part->m_modelname = "LM741";
  b->useFaults = 1;
  // An open defect on pin 0 would normally rename its node and add a resistor. On the library
  // subcircuit line the flag has no effect, although useFaults is on.
  b->GetModelPin(0)->defectFlags[CBehPin::kDefectOpen] = 1;
  EXPECT_EQ(part->GetDeckLines(0, false, false), "XU1 a  b  0  LM741");
  doc.nodeNameSuffix = "_x2";
  // The suffix goes to the instance name and to the nodes, but neither to ground nor to the model
  // name, which refers to a shared definition.
  EXPECT_EQ(part->GetDeckLines(0, false, false), "XU1_x2 a_x2  b_x2  0  LM741");
}

TEST_F(PartDeckTest, MissingPartPinIsMadeFromTheSymbol) {
  DeckBehavior* b = Make("R1", 4, {"1", "2"});
  // With no part pins left, asking for a node's text has to create the missing one as a side
  // effect. Just the pin asked for is made, so the count becomes 1 and not 2.
  part->GetPartPins().DeleteAll();
  AddTableSymbol(doc, MakeSymbol("RES", {"P0", "P1"}));
  part->m_symbolname = "RES";
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 1), " 2 ");
  ASSERT_EQ(part->GetPartPinCount(), 1);
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "P1");
  EXPECT_EQ(part->GetPartPin(0)->m_modelPinName, "p1");
  (void)b;
}

// The word in what selects the flags set in the loop and also labels a failure.
struct DefectCase {
  const char* what;
  const char* suffix;
  const char* expected;
};

TEST_F(PartDeckTest, DefectElements) {
  // A short joins the flagged pins through 1m, and an open moves the pin to a new node with 1e12
  // back to the net. A fixed voltage feeds the net through 1m from a source on a new node, and a
  // grounded pin gets 1m to 0. The suffix comes after the new node's own ending: b becomes b_O and
  // then b_O_x1.
  for (const DefectCase& c : {
           DefectCase{"none", "", "U1 a  b  c  d "},
           DefectCase{"short", "", "U1 a  b  c  d \r\nRshort_U1_2 a c 1m"},
           DefectCase{"open", "", "U1 a  b_O  c  d \r\nRopen_U1_1 b_O b 1e12"},
           DefectCase{"fixed", "",
                      "U1 a  b  c  d \r\nRfixed_U1_3 d_f d 1m\r\nVfixed_U1_3 d_f 0 5.000000e+000"},
           DefectCase{"ground", "", "U1 a  b  c  d \r\nRground_U1_1 b 0 1m"},
           DefectCase{"short", "_x1",
                      "U1_x1 a_x1  b_x1  c_x1  d_x1 \r\nRshort_U1_2_x1 a_x1 c_x1 1m"},
           DefectCase{"open", "_x1",
                      "U1_x1 a_x1  b_O_x1  c_x1  d_x1 \r\nRopen_U1_1_x1 b_O_x1 b_x1 1e12"},
           DefectCase{"fixed", "_x1",
                      "U1_x1 a_x1  b_x1  c_x1  d_x1 \r\nRfixed_U1_3_x1 d_f_x1 d_x1 "
                      "1m\r\nVfixed_U1_3_x1 d_f_x1 0 "
                      "5.000000e+000"},
           DefectCase{"ground", "_x1",
                      "U1_x1 a_x1  b_x1  c_x1  d_x1 \r\nRground_U1_1_x1 b_x1 0 1m"},
       }) {
    // The document outlives the part of each round, so every case sets its own suffix.
    doc.nodeNameSuffix = c.suffix;
    DeckBehavior* b = Make("U1", 100, {"a", "b", "c", "d"});
    // A std::string makes the comparisons below compare text and not pointers.
    const std::string what = c.what;
    if (what == "short") {
      b->GetModelPin(0)->defectFlags[CBehPin::kDefectShorted] = 1;
      b->GetModelPin(2)->defectFlags[CBehPin::kDefectShorted] = 1;
    } else if (what == "open") {
      b->GetModelPin(1)->defectFlags[CBehPin::kDefectOpen] = 1;
    } else if (what == "fixed") {
      b->GetModelPin(3)->defectFlags[CBehPin::kDefectFixedVoltage] = 1;
      b->GetModelPin(3)->fixedVoltage = 5.0;
    } else if (what == "ground") {
      b->GetModelPin(1)->defectFlags[CBehPin::kDefectGrounded] = 1;
    }
    // The spice name keeps the part's name: device type 100 has no letter.
    b->useFaults = 1;
    EXPECT_EQ(part->GetDeckLines(0, false, false), c.expected) << c.what << c.suffix;
    // The defect flags stay set on the pins, yet with useFaults off the result is a single line.
    // Lines are joined by "\r\n", so finding no '\r' proves that no defect element was added.
    b->useFaults = 0;
    EXPECT_EQ(part->GetDeckLines(0, false, false).find('\r'), std::string::npos) << c.what;
  }
}

TEST_F(PartDeckTest, WattMeterWritesItsSenseSourceFromPinsThreeAndFour) {
  Make<CWattMeterBehavior>("W1", 79, {"N1", "N2", "N3", "N4"});
  // The sense source has the value 0, so it measures current without changing the circuit. This
  // text ends in a bare "\n" and has single blanks between its fields, unlike the ordinary element
  // line.
  EXPECT_EQ(part->GetDeckLines(0, false, false), "vW1 N3 N4 0\n");
  doc.nodeNameSuffix = "_x1";
  EXPECT_EQ(part->GetDeckLines(0, false, false), "vW1_x1 N3_x1 N4_x1 0\n");
  // With two pins there is no third and fourth node for the source, so nothing is written and a
  // message names the part.
  Make<CWattMeterBehavior>("W2", 79, {"N1", "N2"});
  EXPECT_EQ(part->GetDeckLines(0, false, false), "");
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Instrument W2 has a pin that is not connected."});
}

TEST_F(PartDeckTest, VirtualAmmeterNodeIsUsedOnlyWhenTheSplitNodeExists) {
  Make("R1", 4, {"N1", "n2"});
  doc.m_needsVirtAm = true;
  // The key is the node, the part's name and the pin, all in lower case and joined by two
  // underscores: N1, R1 and P0 give "n1__r1__p0".
  doc.m_ammeterNodeByKey["n1__r1__p0"] = "7";
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 0), " N1 ");
  // The key alone is not enough: node "7" must also be listed here before it replaces N1. The
  // other pin has no key and keeps its net throughout.
  doc.m_wireByAmmeterNode["7"] = "N1";
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 0), " 7 ");
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 1), " n2 ");
  // The key is built from the node before its suffix; the new node takes the suffix.
  doc.nodeNameSuffix = "_2";
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 0), " 7_2 ");
  // Both maps are still filled, so this shows that the flag alone turns the replacement off.
  doc.m_needsVirtAm = false;
  EXPECT_EQ(part->GetPinNodeText(0, false, false, 0), " N1_2 ");
}

}  // namespace
}  // namespace skemora
