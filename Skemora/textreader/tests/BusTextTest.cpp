// A bus written in the circuit text and built back: a "(connector" block makes the bus of the
// part-class table with its groups, join lists and pins, and writes the same text again.
#include <gtest/gtest.h>

#include <string>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CVertex.h"
#include "skemora/PartClasses.h"
#include "skemora/ReaderContext.h"
#include "skemora/TBus.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Makes the bus by hand in a document of its own. Both group texts go in before the internal pins
// and join lists are rebuilt, and the pin vertices are attached last, once the part is in the
// document.
struct BusCircuit {
  BusCircuit() {
    doc.m_circuitTitle = "Bus";
    testing::AddSymbol(doc, "SPLIT", {"in", "out1", "out2", "out3"});
    bus = new TBus;
    bus->SetDocument(&doc);
    bus->SetRefName("B1");
    bus->SetUniqueName("B1");
    bus->m_refroot = "B";
    bus->m_symbolname = "SPLIT";
    bus->position = {96, 192};
    bus->CreatePins(1);
    bus->autoDistribute = 0;
    bus->hideLabels = 0;
    EXPECT_TRUE(bus->SetGroupText(0, "0:3"));
    // Group 1 is skipped on purpose of the test data: it has no text and must read back as an
    // empty string between two filled groups.
    EXPECT_TRUE(bus->SetGroupText(2, "2, 4"));
    bus->RebuildInternalPins();
    bus->BuildJoinLists();
    doc.AddPart(bus, false);
    bus->AttachPinVertices(&doc);
  }
  CCktDoc doc;
  TBus* bus = nullptr;
};

TEST(BusText, AConnectorBlockBuildsTheBusAndWritesTheSameText) {
  RegisterBusPart();
  BusCircuit c;
  const std::string text = c.doc.WriteCircuitText();
  ASSERT_NE(text.find("\n(connector "), std::string::npos);

  CCktDoc read;
  read.m_circuitTitle = "Bus";
  read.BuildFromText(text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  auto* bus = dynamic_cast<TBus*>(read.FindPartByRefName("B1"));
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->autoDistribute, 0);
  EXPECT_EQ(bus->pinCount, 4);
  EXPECT_EQ(bus->GetGroupText(0), "0:3");
  EXPECT_EQ(bus->GetGroupText(1), "");
  EXPECT_EQ(bus->GetGroupText(2), "2, 4");
  ASSERT_EQ(bus->joinLists.size(), 5u);
  // The list at index 2 carries the numbers of group 2's text, so "2, 4" gives {2, 4}.
  EXPECT_EQ(bus->joinLists[2], (std::vector<std::uint16_t>{2, 4}));
  EXPECT_EQ(bus->position.x, 96);
  for (int pin = 0; pin < 4; ++pin) {
    ASSERT_NE(bus->GetExtPin(pin), nullptr);
    EXPECT_NE(bus->GetExtPin(pin)->GetVertex(), nullptr) << pin;
  }
  // The reader context outlives the build, so the bus being read must be cleared from it;
  // otherwise a later text would start with a pointer to this one.
  EXPECT_EQ(TextReaderContext().currentBus, nullptr);
  EXPECT_EQ(read.WriteCircuitText(), text);
}

// Both texts come from the same bus and differ only in the flag, and each is read into a fresh
// document, so the value checked can come only from the text.
TEST(BusText, AConnectorWithoutAutoDistIsNotAutomaticAndOneWithItIs) {
  BusCircuit c;
  c.bus->autoDistribute = 1;
  const std::string automatic = c.doc.WriteCircuitText();
  c.bus->autoDistribute = 0;
  const std::string fixed = c.doc.WriteCircuitText();
  for (const auto& [text, expected] : {std::pair{automatic, 1}, std::pair{fixed, 0}}) {
    CCktDoc read;
    read.BuildFromText(text);
    auto* bus = dynamic_cast<TBus*>(read.FindPartByRefName("B1"));
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->autoDistribute, expected);
  }
}

}  // namespace
}  // namespace skemora
