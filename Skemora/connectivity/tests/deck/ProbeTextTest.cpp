/*
 * Checks the text GetProbeText gives for a probe part, which depends on the probe's flags, the
 * wire its pin lies on and the other parts on that wire. Each test builds a small circuit from
 * named wires and parts, hangs a probe on a wire through one helper and compares the text. The
 * circuit is read as it stands at the call: a part added, or virtual ammeters built, between two
 * calls changes the answer for the same probe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CircuitBuilder.h"
#include "platform/TestSupport.h"

namespace skemora {
namespace {

using namespace decktest;

// A probe part whose flags are the ones named (all others false).
CPart* Probe(Circuit& c, const std::string& name, CWire* wire,
             std::initializer_list<const char*> flags) {
  CPart* probe = c.Part(name, Circuit::Device(kProbe, name), {{"pin", "pin", wire}});
  // The flags are first written as f, so that no default of the device can decide a case; the loop
  // below then turns on the named ones.
  for (const char* flag :
       {"IsVoltmeter", "IsAmmeter", "IsWattmeter", "ApplyMag", "ApplyDb", "ApplyPhdeg", "ApplyPh"})
    probe->SetParamValue(flag, "f");
  for (const char* flag : flags) probe->SetParamValue(flag, "t");
  return probe;
}

TEST(ProbeText, ExpressionsOfVoltmetersAndAmmeters) {
  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* five = c.Wire("5");
  CWire* series = c.Wire("s");
  CWire* collector = c.Wire("c");
  CWire* base = c.Wire("b");
  CWire* anode = c.Wire("an");
  CWire* cathode = c.Wire("ca");
  c.Part("R1", Circuit::Device(kResistor, "R1"), {{"1", "1", series}, {"2", "2", five}});
  c.Part("Q1", Circuit::Device(kBjt, "Q1"),
         {{"C", "C", collector}, {"B", "B", base}, {"E", "E", ground}});
  c.Part("D1", Circuit::Device(kDiode, "D1"), {{"D+", "D+", anode}, {"D-", "D-", cathode}});

  struct Case {
    const char* what;
    CWire* wire;
    std::initializer_list<const char*> flags;
    const char* expected;
  };
  // An ammeter's sign follows the pin it sits at: the anode gives d1.id, the cathode -d1.id, and
  // pin 1 of R1 gives -i(r1). Where two Apply flags are set one wins: ApplyMag over ApplyPh, and
  // ApplyPhdeg over ApplyPh.
  const Case cases[] = {
      {"voltmeter", five, {"IsVoltmeter"}, "v(5)"},
      {"voltmeter in dB", five, {"IsVoltmeter", "ApplyDb"}, "db(v(5))"},
      {"voltmeter, magnitude first", five, {"IsVoltmeter", "ApplyPh", "ApplyMag"}, "mag(v(5))"},
      {"voltmeter, phase in degrees",
       five,
       {"IsVoltmeter", "ApplyPh", "ApplyPhdeg"},
       "ph_deg(v(5))"},
      {"ammeter in series with a resistor", series, {"IsAmmeter"}, "-i(r1)"},
      {"ammeter at a collector", collector, {"IsAmmeter"}, "q1.ic"},
      {"ammeter at a base", base, {"IsAmmeter", "ApplyPh"}, "ph(q1.ib)"},
      {"ammeter at a cathode", cathode, {"IsAmmeter"}, "-d1.id"},
      {"ammeter at an anode", anode, {"IsAmmeter"}, "d1.id"},
      {"wattmeter", five, {"IsWattmeter", "ApplyMag"}, ""},
      {"no flag", five, {}, ""},
  };
  // The probes P1 to P11 stay on their wires, so later cases run with the earlier probes still
  // attached.
  int n = 0;
  for (const Case& k : cases) {
    CPart* probe = Probe(c, "P" + std::to_string(++n), k.wire, k.flags);
    EXPECT_EQ(c.doc.GetProbeText(*probe), k.expected) << k.what;
  }
  // The two cases with an empty text must not raise a message either.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(ProbeText, AVoltmeterOnANetDrivenByADigitalOutputGivesTheNetNameAlone) {
  Circuit c;
  CWire* net = c.Wire("d5");
  c.Part("U1", Circuit::Device(kVcvs, "U1"), {{"y", "y", net, 2, 1}});
  CPart* probe = Probe(c, "P1", net, {"IsVoltmeter"});
  // The probe's own pin is digital as the rebuild makes it on a digital net.
  probe->GetBehavior()->GetModelPin(0)->pinClass = 2;
  EXPECT_EQ(c.doc.GetProbeText(*probe), "d5");
  // A mixed net is read as a voltage.
  c.Part("R1", Circuit::Device(kResistor, "R1"), {{"1", "1", net}, {"2", "2", nullptr}});
  // The probe and its pin class are unchanged since the first reading; R1's pin on the net alone
  // turns d5 into v(d5).
  EXPECT_EQ(c.doc.GetProbeText(*probe), "v(d5)");
}

TEST(ProbeText, AnAmmeterAtAFourPinDeviceNamesTheVirtualAmmeterOnlyWhenTheDeckMadeOne) {
  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* x = c.Wire("x");
  CWire* y = c.Wire("y");
  // The meter's vertex holds E1's pin first.
  c.Part("E1", Circuit::Device(kVcvs, "E1"),
         {{"o+", "O +", x}, {"o-", "o-", ground}, {"c+", "c+", y}, {"c-", "c-", ground}});
  c.Part("R1", Circuit::Device(kResistor, "R1"), {{"1", "1", x}, {"2", "2", ground}});
  CPart* probe = Probe(c, "P1", x, {"IsAmmeter"});
  // Before the build there is no source to name, so the text is empty; it does not fall back on
  // the current of R1, which shares the wire.
  EXPECT_EQ(c.doc.GetProbeText(*probe), "");
  c.doc.BuildVirtualAmmeters();
  // The name is made of V, the wire x, the part and the pin, in lower case and with _p for the
  // plus sign.
  EXPECT_EQ(c.doc.GetProbeText(*probe), "i(Vx__e1__o_p)");
  // The source the deck holds under that name.
  const std::string body = c.doc.GetDeckBody(true, true, 0, true, false);
  EXPECT_NE(body.find("\r\nVx__e1__o_p  "), std::string::npos) << body;
  EXPECT_EQ(c.doc.GetProbeText(*probe), "i(Vx__e1__o_p)");
}

}  // namespace
}  // namespace skemora
