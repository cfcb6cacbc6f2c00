// The part and meter lists the host reads, over parts placed as an editor places them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CBehPin.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "platform/TestSupport.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

using V = std::vector<std::string>;

// Every text the list builders can read here comes from the part's name: "AM1" gets the spice name
// "xAM1" and node names "AM1.+" and "AM1.-". An expected entry therefore shows which part and
// which pin it came from. No wires are drawn and no nets are rebuilt.
struct Placed {
  CPart* Part(const std::string& name, int deviceType, const std::vector<std::string>& pins) {
    CBehavior* behavior = CreateBehaviorByType(deviceType, "");
    behavior->deviceType = deviceType;
    behavior->RebuildValues();
    // The symbol carries the part's own name, so each part can have its own pin set, down to none
    // at all, as with AM3.
    testing::AddSymbol(doc, name, pins);
    CPart* part =
        testing::PlaceNamedPart(doc, new CPart(&doc), name, name, CPoint{0, 0}, behavior, pins);
    part->m_spicename = "x" + name;
    // Node names are written straight onto the internal pins. This relies on internal pin i
    // standing for pins[i], one for each name; with no pins the loop does nothing.
    for (std::size_t i = 0; i < pins.size(); ++i)
      part->GetIntPin(static_cast<int>(i))->nodeName = name + "." + pins[i];
    return part;
  }
  CCktDoc doc;
};

TEST(HostLists, AnEmptyCircuitGivesEmptyLists) {
  CCktDoc doc;
  // The lists go in already holding an entry, so a builder that only appended, or returned early
  // on an empty circuit without clearing, would be noticed.
  CCktDoc::HostPartList parts{{"stale"}, {1}, {1}};
  doc.BuildPartsList(parts);
  EXPECT_TRUE(parts.refNames.empty() && parts.deviceTypes.empty() && parts.intPinCounts.empty());
  CCktDoc::MeterLists meters{{"stale"}, {"stale"}, {"stale"}, {"stale"}};
  doc.BuildAmmeterList(meters);
  EXPECT_TRUE(meters.refNames.empty() && meters.secondNodes.empty());
  std::vector<std::string> nodes{"stale"};
  doc.BuildNodeList(nodes);
  EXPECT_TRUE(nodes.empty());
}

TEST(HostLists, PartsInListOrderWithTheirTypesAndPinCountsHolesSkipped) {
  Placed c;
  c.Part("R1", 4, {"1", "2"});
  // Three pins, unlike its neighbours, so a count taken from this part by mistake would show up as
  // 3 among the 2s.
  CPart* gone = c.Part("D1", 6, {"A", "K", "X"});
  c.Part("AM1", 8, {"+", "-"});
  // Taking out the middle part leaves R1 and AM1 on either side of the gap, and all three lists
  // must close up over it: {4, 8}, not {4, 6, 8}. The removed part then goes into another list of
  // the same document.
  c.doc.parts.RemoveElement(gone);
  c.doc.m_editElements2.AddElement(gone);
  CCktDoc::HostPartList lists;
  c.doc.BuildPartsList(lists);
  EXPECT_EQ(lists.refNames, (V{"R1", "AM1"}));
  EXPECT_EQ(lists.deviceTypes, (std::vector<std::int16_t>{4, 8}));
  EXPECT_EQ(lists.intPinCounts, (std::vector<int>{2, 2}));
  // The list still holds R1 and AM1 from the call before. None of the parts is a digital port, so
  // the result has to be empty, not left over.
  c.doc.BuildDigitalPortList(lists);
  EXPECT_TRUE(lists.refNames.empty());
}

// The host reads the four lists in parallel: a meter adds one entry to each, whatever its pins.
TEST(HostLists, EachMeterAddsExactlyOneEntryToEachOfItsFourLists) {
  // The source and the voltmeter stand between ammeters, so selection by device type is tested
  // along with list order.
  Placed c;
  c.Part("AM1", 8, {"+", "-"});
  c.Part("V1", 2, {"+", "-"});
  c.Part("AM2", 8, {"+"});
  c.Part("VM1", 7, {"+", "-"});
  c.Part("AM3", 8, {});

  CCktDoc::MeterLists ammeters;
  c.doc.BuildAmmeterList(ammeters);
  EXPECT_EQ(ammeters.refNames, (V{"AM1", "AM2", "AM3"}));
  EXPECT_EQ(ammeters.spiceNames, (V{"xAM1", "xAM2", "xAM3"}));
  // A pin that does not exist gives an empty string instead of no entry. AM2 has only a first
  // node, so index 1 reads "AM2.+" and ""; AM3 has neither, so index 2 reads "" and "". Dropping
  // the blanks would shift later meters against refNames.
  EXPECT_EQ(ammeters.firstNodes, (V{"AM1.+", "AM2.+", ""}));
  EXPECT_EQ(ammeters.secondNodes, (V{"AM1.-", "", ""}));

  CCktDoc::MeterLists sources;
  c.doc.BuildVSourcePortList(sources);
  EXPECT_EQ(sources.refNames, V{"V1"});
  EXPECT_EQ(sources.secondNodes, V{"V1.-"});
  CCktDoc::MeterLists voltmeters;
  c.doc.BuildVoltmeterList(voltmeters);
  EXPECT_EQ(voltmeters.refNames, V{"VM1"});
  EXPECT_EQ(voltmeters.firstNodes, V{"VM1.+"});
  EXPECT_EQ(voltmeters.secondNodes, V{"VM1.-"});
}

TEST(HostLists, EachProbeMarkerListsItsNodesAfterThoseOfTheProbesBeforeIt) {
  Placed c;
  const int marker = 43;
  c.Part("M1", marker, {"a", "b", "c"})->SetParamValue("isprobe", "True");
  c.Part("M2", marker, {"a"});  // not a probe
  c.Part("M3", marker, {"a", "b"})->SetParamValue("isprobe", "True");
  CCktDoc::MarkerProbeLists lists;
  c.doc.BuildMarkerProbeList(lists);
  EXPECT_EQ(lists.refNames, (V{"M1", "M3"}));
  EXPECT_EQ(lists.intPinCounts, (std::vector<int>{3, 2}));
  // Each index is the running total of the pin counts before it: M1 starts at 0 with 3 nodes, so
  // M3 starts at 0 + 3 = 3. M2 is no probe and takes up no room. The second node of M3 is then
  // nodeNames[3 + 1], "M3.b".
  EXPECT_EQ(lists.firstNodeIndexes, (std::vector<std::int16_t>{0, 3}));
  EXPECT_EQ(lists.nodeNames, (V{"M1.a", "M1.b", "M1.c", "M3.a", "M3.b"}));
}

// The circuit written to a file and opened as the program opens it, its nets rebuilt.
std::unique_ptr<CCktDoc> OpenedHost(const std::string& text, const std::string& file) {
  const std::string path = platform::testing::TempDir() + "/" + file;
  // The stream is a temporary destroyed at the end of this statement, so the file is flushed and
  // closed before it is opened for reading below. Binary mode keeps the line ends as written.
  std::ofstream(path, std::ios::binary) << text;
  auto doc = std::make_unique<CCktDoc>();
  // EXPECT and not ASSERT, because the fatal macros of googletest need a function returning void.
  // On failure the document is still handed back.
  EXPECT_TRUE(doc->OnOpenDocument(path)) << text;
  EXPECT_TRUE(doc->GenWireList(0, 1, 0));
  return doc;
}

// V1 on "in" through AM1 ("a") into the divider R1/R2, VM1 across R2 and the probe marker MK
// on the middle net "mid".
std::string MeteredDividerText() {
  CCktDoc doc;
  testing::AddSymbol(doc, "TWO", {"1", "2"});
  testing::AddSymbol(doc, "ONE", {"1"});
  // Shared by reference with the lambda below, which adds 384 before each use, so parts stand in
  // one row at 384, 768, 1152 and so on, in order of creation.
  int x = 0;
  const auto part = [&](const std::string& name, const std::string& type,
                        const std::vector<std::string>& pins) {
    CBehavior* behavior = testing::DeviceBehavior(type);
    behavior->title = name;
    behavior->refname = name;
    // The pin count alone picks the symbol: one pin takes "ONE" (the ground and the marker),
    // otherwise "TWO".
    CPart* p = testing::PlaceNamedPart(doc, new CPart(&doc), name, pins.size() == 1 ? "ONE" : "TWO",
                                       CPoint{x += 384, 0}, behavior, pins);
    p->AttachPinVertices(&doc);
    return p;
  };
  const auto join = [&](CPart* p, int a, CPart* q, int b) { testing::JoinPins(doc, p, a, q, b); };
  CPart* ground = part("GND1", "GROUND", {"1"});
  CPart* v = part("V1", "VSOURCE", {"1", "2"});
  CPart* am = part("AM1", "AMMETER", {"1", "2"});
  CPart* r1 = part("R1", "RESISTOR", {"1", "2"});
  CPart* r2 = part("R2", "RESISTOR", {"1", "2"});
  CPart* vm = part("VM1", "VOLTMETER", {"1", "2"});
  CPart* mk = part("MK", "MARKER", {"1"});
  mk->SetParamValue("isprobe", "True");
  // The joins make four nets: V1 and AM1 on "in"; AM1 and R1 on "a"; R1, R2, VM1 and MK on "mid";
  // and the lower ends of R2, V1 and VM1 on the ground. Only the first three are named below; the
  // ground net is expected to read as "0".
  join(v, 0, am, 0);
  join(am, 1, r1, 0);
  join(r1, 1, r2, 0);
  join(r2, 1, ground, 0);
  join(v, 1, ground, 0);
  join(vm, 0, r2, 0);
  join(vm, 1, ground, 0);
  join(mk, 0, r2, 0);
  testing::NameNet(v, 0, "in");
  testing::NameNet(am, 1, "a");
  testing::NameNet(r1, 1, "mid");
  doc.GenWireList(0, 1, 0);
  return doc.WriteCircuitText();
}

// A digital port of one pin; an input port drives the circuit.
class PortBehavior final : public CBehavior {
 public:
  // The flag is the only difference between ports: the two built with true, IN1 and CK1, are the
  // ones expected in the input list, while all four are expected in the port list.
  explicit PortBehavior(bool drives) : drives_(drives) {}
  bool IsDigital() const override { return true; }
  bool IsPortModel() const override { return true; }
  bool DrivesPort() const override { return drives_; }

 private:
  bool drives_;
};

// A port on the one-pin symbol at the place, its model pin digital, a vertex at its pin.
CPart* Port(CCktDoc& doc, const std::string& name, int deviceType, bool drives, int x) {
  // No symbol is added here, so "ONE" has to come from the document passed in. The y of 1536 keeps
  // the ports clear of the divider's row at y 0.
  auto* behavior = new PortBehavior(drives);
  behavior->deviceType = deviceType;
  CPart* p =
      testing::PlaceNamedPart(doc, new CPart(&doc), name, "ONE", CPoint{x, 1536}, behavior, {"1"});
  // The cast is unchecked: slot 0 must hold a behavior pin, so this comes after the placement. It
  // must also precede the net rebuild in the test, which expects these nets to be digital.
  static_cast<CBehPin*>(behavior->pins.GetAt(0))->pinClass = 2;
  p->AttachPinVertices(&doc);
  return p;
}

TEST(HostLists, ACircuitOpenedFromItsFileListsItsPartsNodesPortsAndMeters) {
  std::unique_ptr<CCktDoc> doc = OpenedHost(MeteredDividerText(), "metered.ckt");
  // Ports drawn beside it: IN1 and CK1 drive OUT1 and OUT2 on two digital nets.
  CPart* in = Port(*doc, "IN1", 86, true, 384);
  CPart* out1 = Port(*doc, "OUT1", 87, false, 768);
  CPart* clock = Port(*doc, "CK1", 85, true, 1152);
  CPart* out2 = Port(*doc, "OUT2", 87, false, 1536);
  testing::JoinPins(*doc, in, 0, out1, 0);
  testing::JoinPins(*doc, clock, 0, out2, 0);
  testing::NameNet(in, 0, "d1");
  testing::NameNet(clock, 0, "d2");
  // The ports were joined and named after the rebuild in OpenedHost, so the nets have to be built
  // again before "d1" and "d2" can be listed.
  ASSERT_TRUE(doc->GenWireList(0, 1, 0));

  CCktDoc::HostPartList parts;
  doc->BuildPartsList(parts);
  EXPECT_EQ(parts.refNames,
            (V{"GND1", "V1", "AM1", "R1", "R2", "VM1", "MK", "IN1", "OUT1", "CK1", "OUT2"}));
  EXPECT_EQ(parts.deviceTypes, (std::vector<std::int16_t>{3, 2, 8, 4, 4, 7, 43, 86, 87, 85, 87}));
  EXPECT_EQ(parts.intPinCounts, (std::vector<int>{1, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1}));

  std::vector<std::string> analog, digital;
  doc->BuildNodeList(analog);
  doc->BuildDigitalNodeList(digital);
  EXPECT_EQ(digital, (V{"d1", "d2"}));
  // The two node lists split the nets between them: 4 analog and 2 digital must add up to the wire
  // count, so a net listed twice or in neither would break the sum.
  EXPECT_EQ(analog.size() + digital.size(), static_cast<std::size_t>(doc->CountWires()));
  // Compared as a set because the order of the analog nodes is not part of what is checked.
  EXPECT_EQ(std::set<std::string>(analog.begin(), analog.end()),
            (std::set<std::string>{"in", "a", "mid", "0"}));
  for (const std::string& name : analog) EXPECT_FALSE(doc->FindWire(name)->IsDigital()) << name;

  CCktDoc::HostPartList ports;
  doc->BuildDigitalPortList(ports);
  EXPECT_EQ(ports.refNames, (V{"IN1", "OUT1", "CK1", "OUT2"}));
  EXPECT_EQ(ports.intPinCounts, (std::vector<int>{1, 1, 1, 1}));
  CCktDoc::HostPartList inputs{{"stale"}, {1}, {}};
  doc->BuildDigitalInputList(inputs);
  EXPECT_EQ(inputs.refNames, (V{"IN1", "CK1"}));
  EXPECT_EQ(inputs.deviceTypes, (std::vector<std::int16_t>{86, 85}));
  // The input list carries names and types only; the pin counts stay empty, unlike in the port
  // list above.
  EXPECT_TRUE(inputs.intPinCounts.empty());

  CCktDoc::MeterLists meters;
  doc->BuildAmmeterList(meters);
  EXPECT_EQ(meters.refNames, V{"AM1"});
  EXPECT_EQ(meters.firstNodes, V{"in"});
  EXPECT_EQ(meters.secondNodes, V{"a"});
  // The same lists serve three builders in a row, so a single expected entry each time also proves
  // that the previous meter was replaced.
  doc->BuildVoltmeterList(meters);
  EXPECT_EQ(meters.firstNodes, V{"mid"});
  EXPECT_EQ(meters.secondNodes, V{"0"});
  doc->BuildVSourcePortList(meters);
  EXPECT_EQ(meters.refNames, V{"V1"});
  EXPECT_EQ(meters.firstNodes, V{"in"});
  EXPECT_EQ(meters.secondNodes, V{"0"});

  CCktDoc::MarkerProbeLists markers;
  doc->BuildMarkerProbeList(markers);
  EXPECT_EQ(markers.refNames, V{"MK"});
  EXPECT_EQ(markers.nodeNames, V{"mid"});
}

// The divider as the results tests hand it over: no ports, so the digital lists stay empty.
TEST(HostLists, TheDividerHasNoDigitalNodesPortsOrInputs) {
  std::unique_ptr<CCktDoc> doc = OpenedHost(testing::DividerText(), "divider.ckt");
  std::vector<std::string> analog, digital{"stale"};
  doc->BuildNodeList(analog);
  doc->BuildDigitalNodeList(digital);
  EXPECT_EQ(std::set<std::string>(analog.begin(), analog.end()),
            (std::set<std::string>{"in", "mid", "0"}));
  EXPECT_TRUE(digital.empty());
  CCktDoc::HostPartList lists;
  doc->BuildDigitalPortList(lists);
  EXPECT_TRUE(lists.refNames.empty());
  doc->BuildDigitalInputList(lists);
  EXPECT_TRUE(lists.refNames.empty());
  // The same object, emptied twice above, now fills again, with the ground first as in the
  // circuit's part order.
  doc->BuildPartsList(lists);
  EXPECT_EQ(lists.refNames, (V{"GND1", "V1", "R1", "R2"}));
}

}  // namespace
}  // namespace skemora
