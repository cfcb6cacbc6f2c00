// The part and meter lists the host reads, over parts placed as an editor places them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using V = std::vector<std::string>;

struct Placed {
  CPart* Part(const std::string& name, int deviceType, const std::vector<std::string>& pins) {
    CBehavior* behavior = CreateBehaviorByType(deviceType, "");
    behavior->deviceType = deviceType;
    behavior->RebuildValues();
    testing::AddSymbol(doc, name, pins);
    CPart* part =
        testing::PlaceNamedPart(doc, new CPart(&doc), name, name, CPoint{0, 0}, behavior, pins);
    part->m_spicename = "x" + name;
    for (std::size_t i = 0; i < pins.size(); ++i)
      part->GetIntPin(static_cast<int>(i))->nodeName = name + "." + pins[i];
    return part;
  }
  CCktDoc doc;
};

TEST(HostLists, AnEmptyCircuitGivesEmptyLists) {
  CCktDoc doc;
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
  CPart* gone = c.Part("D1", 6, {"A", "K", "X"});
  c.Part("AM1", 8, {"+", "-"});
  c.doc.parts.RemoveElement(gone);
  c.doc.m_editElements2.AddElement(gone);
  CCktDoc::HostPartList lists;
  c.doc.BuildPartsList(lists);
  EXPECT_EQ(lists.refNames, (V{"R1", "AM1"}));
  EXPECT_EQ(lists.deviceTypes, (std::vector<std::int16_t>{4, 8}));
  EXPECT_EQ(lists.intPinCounts, (std::vector<int>{2, 2}));
  c.doc.BuildDigitalPortList(lists);
  EXPECT_TRUE(lists.refNames.empty());
}

TEST(HostLists, EachMeterWithPinsAddsAnEmptySecondNodeAfterItsOwn) {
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
  EXPECT_EQ(ammeters.firstNodes, (V{"AM1.+", "AM2.+", ""}));
  EXPECT_EQ(ammeters.secondNodes, (V{"AM1.-", "", "", "", ""}));

  CCktDoc::MeterLists sources;
  c.doc.BuildVSourcePortList(sources);
  EXPECT_EQ(sources.refNames, V{"V1"});
  EXPECT_EQ(sources.secondNodes, (V{"V1.-", ""}));
  CCktDoc::MeterLists voltmeters;
  c.doc.BuildVoltmeterList(voltmeters);
  EXPECT_EQ(voltmeters.refNames, V{"VM1"});
  EXPECT_EQ(voltmeters.firstNodes, V{"VM1.+"});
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
  EXPECT_EQ(lists.firstNodeIndexes, (std::vector<std::int16_t>{0, 3}));
  EXPECT_EQ(lists.nodeNames, (V{"M1.a", "M1.b", "M1.c", "M3.a", "M3.b"}));
}

}  // namespace
}  // namespace skemora
