/*
 * Builds wattmeters and network analyzers pin by pin and checks the netlist lines they write. A
 * template in the fixture creates part and behaviour, ties the internal pins to wires the fixture
 * keeps, and marks the model pins as open. The tests then call GetDeckLines and look in the shared
 * message log, which stays empty for a wired instrument and gets one text when a needed pin is
 * absent or has no wire. The document's node name suffix is state they share, so a test sets or
 * clears it before asking for lines.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CWire.h"
#include "skemora/ClassRegistry.h"
#include "skemora/InstrumentParts.h"
#include "skemora/MeterBehaviors.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

class InstrumentPartsTest : public ::testing::Test {
 protected:
  // Pins keep plain pointers to these wires. A deque leaves its elements where they are when it
  // grows at the end; a vector could move them.
  std::deque<CWire> wires;
  CCktDoc doc;

  // A part of class P named name whose internal pin k sits on wire nets[k] ("" for none),
  // with a behaviour of class B on model pins p0 to p3; every model pin defective.
  template <class P, class B>
  std::unique_ptr<P> Make(const std::string& name, const std::vector<std::string>& nets) {
    auto part = std::make_unique<P>();
    part->SetDocument(&doc);
    part->SetRefName(name);
    part->SetPinLists(new CIntPins, new CExtPins);
    auto* b = new B;
    // The number of nets sets the number of pins, so a three-entry list makes an instrument whose
    // fourth pin is missing, not just unwired.
    for (std::size_t k = 0; k < nets.size(); ++k) {
      AddModelPin(*b, "p" + std::to_string(k), "P" + std::to_string(k));
      auto* in = new CIntPin;
      if (!nets[k].empty()) {
        wires.emplace_back();
        wires.back().SetPlainName(nets[k]);
        in->SetWire(&wires.back());
      }
      in->SetListIndex(part->GetIntPins()->First().Add(in));
      in->Retain();
    }
    // The open faults are there to be ignored: the lines expected below still name the wires' own
    // nets.
    b->useFaults = 1;
    for (int k = 0; k < b->GetModelPinCount(); ++k)
      b->GetModelPin(k)->defectFlags[CBehPin::kDefectOpen] = 1;
    part->SetBehavior(b);
    return part;
  }
};

TEST_F(InstrumentPartsTest, BothAreMadeByClassNameAndAnswerTheirKinds) {
  for (const char* name : {"CNetworkAnalyzer", "CWattMeter"}) {
    const platform::ArchiveClass* cls = ClassRegistry::Instance().FindClass(name);
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->create, nullptr);
    std::unique_ptr<platform::ArchiveObject> made(cls->create());
    auto* part = dynamic_cast<CPart*>(made.get());
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->IsAnalog());
    EXPECT_EQ(part->IsNetworkAnalyzer(), std::string(name) == "CNetworkAnalyzer");
    EXPECT_EQ(part->IsWattMeter(), std::string(name) == "CWattMeter");
    std::unique_ptr<CElementInList> copy(part->Clone());
    EXPECT_EQ(copy->GetRuntimeClass().name, name);
  }
}

TEST_F(InstrumentPartsTest, WattMeterSensesTheCurrentBetweenItsLastTwoPins) {
  auto w = Make<CWattMeter, CWattMeterBehavior>("W1", {"N1", "N2", "N3", "N4"});
  // The source of 0 volts sits between the third and fourth pins and serves only to measure the
  // current there.
  EXPECT_EQ(w->GetDeckLines(0, false, false), "vW1 N3 N4 0\n");
  doc.nodeNameSuffix = "_x1";
  EXPECT_EQ(w->GetDeckLines(0, true, true), "vW1_x1 N3_x1 N4_x1 0\n");
  // The voltage pins are not named by the line and need no wire.
  auto loose = Make<CWattMeter, CWattMeterBehavior>("W2", {"", "", "N3", "0"});
  doc.nodeNameSuffix.clear();
  EXPECT_EQ(loose->GetDeckLines(0, false, false), "vW2 N3 0 0\n");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(InstrumentPartsTest, NetworkAnalyzerTerminatesBothPorts) {
  auto na = Make<CNetworkAnalyzer, CNetworkAnalyzerBeh>("NA1", {"A", "0", "B", "0"});
  // Each port gets a resistor to its second pin, 1G as long as no port resistance is given.
  EXPECT_EQ(na->GetDeckLines(0, false, false), "r1_NA1 A 0 1G\nr2_NA1 B 0 1G\n");
  static_cast<CNetworkAnalyzerBeh*>(na->GetBehavior())->portResistance.SetText("50");
  EXPECT_EQ(na->GetDeckLines(0, false, false), "r1_NA1 A 0 50\nr2_NA1 B 0 50\n");
  doc.nodeNameSuffix = "_x1";
  // The suffix goes on device and node names but not on ground: A becomes A_x1 while 0 stays 0.
  EXPECT_EQ(na->GetDeckLines(0, false, false), "r1_NA1_x1 A_x1 0 50\nr2_NA1_x1 B_x1 0 50\n");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(InstrumentPartsTest, AMissingOrUnwiredPinGivesTheMessageAndNoLine) {
  struct Case {
    bool analyzer;
    // Three entries leave out the fourth pin; an empty entry is a pin without a wire. Both must
    // end in the same message.
    std::vector<std::string> nets;
  } cases[] = {
      {false, {"N1", "N2", "N3"}}, {false, {"N1", "N2", "", "N4"}}, {false, {"N1", "N2", "N3", ""}},
      {true, {"A", "0", "B"}},     {true, {"", "0", "B", "0"}},     {true, {"A", "0", "B", ""}},
  };
  for (const Case& c : cases) {
    platform::testing::Messages().Clear();
    std::unique_ptr<CPart> part;
    if (c.analyzer)
      part = Make<CNetworkAnalyzer, CNetworkAnalyzerBeh>("NA1", c.nets);
    else
      part = Make<CWattMeter, CWattMeterBehavior>("W1", c.nets);
    EXPECT_EQ(part->GetDeckLines(0, false, false), "");
    EXPECT_EQ(platform::testing::Messages().Texts(),
              std::vector<std::string>{"Instrument " + part->GetRefName() +
                                       " has a pin that is not connected."});
  }
}

}  // namespace
}  // namespace skemora
