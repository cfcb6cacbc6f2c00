// The wiring report of nets whose pins carry part pin records of given electrical types.
#include <gtest/gtest.h>

#include <string>

#include "NetCircuit.h"
#include "skemora/CMiniPartPin.h"

namespace skemora::nettest {
namespace {

// A two-pin part whose part pin records are named "A" and "B" and typed as given.
CPart* Typed(NetCircuit& c, const std::string& name, const std::string& typeA,
             const std::string& typeB = "PAS") {
  CPart* part = c.Part(name, Kind::Plain);
  // The records are added in pin order, so "A" describes pin 1 and "B" pin 2; the reports below
  // name the pins by these records.
  for (const auto& [pinName, type] : {std::pair{"A", typeA}, std::pair{"B", typeB}}) {
    auto* record = new CMiniPartPin;
    record->m_name = pinName;
    record->m_type = type;
    part->AddPartPin(record);
  }
  return part;
}

// Puts a wire straight into the document without a rebuild, so a test decides which pins meet.
// Their order in the list decides which pin a report names first.
CWire* Net(NetCircuit& c, const std::string& name, std::initializer_list<CIntPin*> pins) {
  CWire* wire = c.doc.AddWire();
  wire->SetPlainName(name);
  for (CIntPin* pin : pins) wire->AddIntPin(pin);
  return wire;
}

TEST(WiringErrors, ALonePinIsDanglingUnlessTwoModelPinsShareItsNet) {
  NetCircuit c;
  CPart* r = Typed(c, "R1", "PAS");
  CWire* wire = Net(c, "n1", {c.Pin(r, 1)});
  EXPECT_EQ(wire->GetWiringErrors(), "n1\tDangling pin\tR1:A");
  // One model pin on the wire is not enough to lift the report; the second one is.
  wire->AddModelPin(c.ModelPin(r, 1));
  EXPECT_EQ(wire->GetWiringErrors(), "n1\tDangling pin\tR1:A");
  wire->AddModelPin(c.ModelPin(r, 2));
  EXPECT_EQ(wire->GetWiringErrors(), "");
  // A pin beyond its part's records is passed over.
  CPart* bare = c.Part("X1", Kind::Plain);
  EXPECT_EQ(Net(c, "n2", {c.Pin(bare, 1)})->GetWiringErrors(), "");
}

TEST(WiringErrors, PinsOfTypesThatMayNotMeetGiveOneLineEachOffTheGroundNet) {
  // The order of the two types matters: "PWR-" followed by "VCC" is an error, the reverse is not.
  // A type such as "odd" raises nothing, and the net named "0" is exempt even for two outputs.
  struct Case {
    const char* first;
    const char* later;
    const char* net;
    bool error;
  };
  const Case cases[] = {
      {"OUT", "OUT", "n", true},     {"OUT", "OUT", "0", false},  {"PWR-", "VCC", "n", true},
      {"VCC", "PWR-", "n", false},   {"Output", "gnd", "n", true}, {"TRI", "PWR-", "n", true},
      {"PAS", "OUT", "n", false},    {"odd", "OUT", "n", false},   {"IO", "VDD", "n", true},
  };
  for (const Case& k : cases) {
    NetCircuit c;
    CPart* u1 = Typed(c, "U1", k.first);
    CPart* u2 = Typed(c, "U2", k.later);
    CWire* wire = Net(c, k.net, {c.Pin(u1, 1), c.Pin(u2, 1)});
    // The line quotes each type as it was entered, so "Output" and "gnd" appear in that spelling.
    const std::string line = std::string(k.net) + "\tU1:A of type " + k.first + "\tU2:A of type " +
                             k.later;
    EXPECT_EQ(wire->GetWiringErrors(), k.error ? line : "") << k.first << " " << k.later;
  }
}

TEST(WiringErrors, LinesOfOneNetAreSeparatedByCrLfAndNetsByABlankLine) {
  NetCircuit c;
  CPart* u1 = Typed(c, "U1", "OUT", "OUT");
  CPart* u2 = Typed(c, "U2", "OUT", "PAS");
  CPart* r = Typed(c, "R1", "PAS");
  // Three outputs give one line per pair, 3 in all, and two pins of the same part count as a pair
  // too.
  Net(c, "a", {c.Pin(u1, 1), c.Pin(u1, 2), c.Pin(u2, 1)});
  // A net without errors adds neither a line nor a blank line to the report.
  Net(c, "quiet", {c.Pin(u2, 2), c.Pin(r, 1)});
  Net(c, "b", {c.Pin(r, 2)});
  EXPECT_EQ(c.doc.GetWiringErrors(),
            "a\tU1:A of type OUT\tU1:B of type OUT\r\n"
            "a\tU1:A of type OUT\tU2:A of type OUT\r\n"
            "a\tU1:B of type OUT\tU2:A of type OUT\n\n"
            "b\tDangling pin\tR1:B");
  std::string report = "kept";
  // With nothing to report, the text already in the string is left as it was.
  EXPECT_FALSE(c.doc.CheckPackages(report, true));
  EXPECT_EQ(report, "kept");
}

}  // namespace
}  // namespace skemora::nettest
