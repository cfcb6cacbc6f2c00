// Device and model listings into a live session: the listing callbacks with the values of
// their rows, and the divider's and diode's listings run through the engine library.
#include <fstream>
#include <sstream>

#include "SessionFixture.h"
#include "xspice/xspice.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/ShowData.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

// Binary mode hands the deck to the engine byte for byte. A file that does not open is only an
// EXPECT failure, so the function still returns, with an empty string, and the run that follows
// gets an empty deck.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ListingTest : public SessionTest {
 protected:
  // The analysis is registered and the pending project set before Start, since BeginSim runs
  // against the session that Start makes. The analysis is returned so that a test can still change
  // its flags before the first row arrives.
  FakeAnalysis& Begin(int kind, const char* name) {
    FakeAnalysis& analysis = *Analysis(kind);
    app.pending = &project;
    Start();
    session->BeginSim(kind, name);
    return analysis;
  }
  // Null has two causes: there is no current result set, or its m_listing is null or not a
  // CShowData. Tests that dereference the result without a check rely on a listing kind having
  // been begun.
  CShowData* Listing() {
    return Current() ? dynamic_cast<CShowData*>(Current()->m_listing) : nullptr;
  }
  // A device type with the devices, then one device row per property.
  void DeviceRows(const std::vector<const char*>& devices,
                  const std::vector<std::pair<const char*, std::vector<double>>>& rows) {
    session->ShowDeviceTypeStart("Resistor", "Simple linear resistor");
    session->ShowDeviceStart();
    for (const char* device : devices) session->ShowDeviceName(device);
    // No device is named again inside a row, so only the position of a value in it tells whose it
    // is: the first belongs to devices[0], the second to devices[1].
    for (const auto& [property, values] : rows) {
      session->ShowPropStart(property, false);
      for (double v : values) session->SendDouble(property, v);
      session->ShowPropEnd();
    }
    session->ShowDeviceEnd();
    session->ShowDeviceTypeEnd();
  }
  static std::string Value(const CShowData& listing, int group, int item, const char* name) {
    return listing.GetValue(group, item, name).value_or("<none>");
  }
};

TEST_F(ListingTest, AShowAnalysisHasAnEmptyListingBeforeItsFirstValue) {
  Begin(ResultType::kDeviceParameters, "SHOW");
  ASSERT_NE(Listing(), nullptr);
  EXPECT_EQ(Listing()->GetGroupCount(), 0);
}

TEST_F(ListingTest, RowValuesGoToTheDevicesInTheOrderOfTheirNames) {
  struct Case {
    std::vector<double> rValues;
    const char* r1;
    const char* r2;
  };
  // The first case has one value per device, the second one value too many. With {100, 200, 300},
  // R2 holds r = 200, r = 300 and temp = 27, three properties, and a lookup of "r" still answers
  // with the earlier 200.
  for (const Case& c : {Case{{100, 200}, "100.000000", "200.000000"},
                        Case{{100, 200, 300}, "100.000000", "200.000000"}}) {
    SCOPED_TRACE(c.rValues.size());
    Begin(ResultType::kDeviceParameters, "SHOW");
    // The leading blank of " R2" is deliberate input: the item name checked below is "R2", so
    // names are trimmed when they are taken.
    DeviceRows({"R1", " R2"}, {{"r", c.rValues}, {"temp", {27, 27}}});
    const CShowData& listing = *Listing();
    ASSERT_EQ(listing.GetGroupCount(), 1);
    EXPECT_EQ(listing.GetGroupName(0), "Resistor");
    EXPECT_EQ(listing.GetType(0)->m_kind, CDeviceTypeData::kDeviceType);
    ASSERT_EQ(listing.GetItemCount(0), 2);
    EXPECT_EQ(listing.GetItemName(0, 1), "R2");
    EXPECT_EQ(Value(listing, 0, 0, "r"), c.r1);
    EXPECT_EQ(Value(listing, 0, 0, "temp"), "27.000000");
    EXPECT_EQ(Value(listing, 0, 1, "temp"), "27.000000");
    EXPECT_EQ(Value(listing, 0, 1, "r"), c.r2);
    // A third value of a row lands on the device addressed last.
    const CDeviceData& r2 = *listing.GetType(0)->GetDevice(1);
    EXPECT_EQ(r2.m_properties.size(), c.rValues.size() == 3 ? 3u : 2u);
    if (c.rValues.size() == 3) {
      EXPECT_EQ(r2.m_properties[1]->m_value, "300.000000");
    }
    // The names are listed once each and in row order, even when R2 holds "r" twice.
    EXPECT_EQ(listing.GetValueNames(0), (std::vector<CString>{"r", "temp"}));
    // Begin starts a new session for the next case, so this one is dropped first. The listing and
    // r2 references must not be used past this point.
    session.reset();
  }
}

// The names go in as r2, r1, so item 0 is r2 with model R and item 1 is r1 with RMOD: arrival
// order decides, not the alphabet. The two lookups spell the property "Model" and "model" and both
// must find it.
TEST_F(ListingTest, AModelNameOutsideAModelBlockNamesTheNextDevicesModel) {
  Begin(ResultType::kDeviceParameters, "SHOW");
  session->ShowDeviceTypeStart("Resistor", "");
  session->ShowDeviceStart();
  session->ShowDeviceName("r2");
  session->ShowDeviceName("r1");
  session->ShowPropStart("model", false);
  session->ShowModelName("R");
  session->ShowModelName("RMOD");
  session->ShowPropEnd();
  EXPECT_EQ(Value(*Listing(), 0, 0, "Model"), "R");
  EXPECT_EQ(Value(*Listing(), 0, 1, "model"), "RMOD");
}

// One result set takes a model block and then a device block, and each must become a group of its
// own kind. The exponent matters for small model values: 1e-14 in the fixed six-decimal form used
// for devices would read 0.000000.
TEST_F(ListingTest, ModelAndDeviceTypesKeepTheirKindsAndModelValuesTheirExponents) {
  Begin(ResultType::kDeviceModelParameters, "SHOWMOD");
  session->ShowModelTypeStart("Diode");
  session->ShowModelStart();
  session->ShowModelName("dmod");
  session->ShowModelPropStart();
  session->ShowPropStart("is", true);
  session->SendDouble("is", 1e-14);
  session->ShowPropEnd();
  session->ShowModelPropEnd();
  session->ShowModelEnd();
  session->ShowModelTypeEnd();
  DeviceRows({"r1"}, {{"r", {5}}});
  const CShowData& listing = *Listing();
  ASSERT_EQ(listing.GetGroupCount(), 2);
  EXPECT_EQ(listing.GetType(0)->m_kind, CDeviceTypeData::kModelType);
  EXPECT_EQ(listing.GetType(1)->m_kind, CDeviceTypeData::kDeviceType);
  EXPECT_EQ(listing.GetItemName(0, 0), "dmod");
  EXPECT_EQ(Value(listing, 0, 0, "is"), "1.000000e-14");
  EXPECT_EQ(Value(listing, 1, 0, "r"), "5.000000");
  // Listing values are no vectors of the result set.
  EXPECT_EQ(Current()->FindSignal("is"), nullptr);
}

// A transient result has no listing, yet the whole callback sequence can still arrive. It must
// pass through without creating a listing and leave no current type or device behind.
TEST_F(ListingTest, ATypeWithoutAListingTakesNothing) {
  Begin(ResultType::kTransient, "Transient Analysis");
  ASSERT_EQ(Listing(), nullptr);
  DeviceRows({"R1", "R2"}, {{"r", {1, 2}}});
  EXPECT_EQ(session->m_currentDeviceType, nullptr);
  EXPECT_EQ(session->m_currentDevice, nullptr);
  EXPECT_EQ(Current()->m_listing, nullptr);
}

// With sweepRun and keepAllPlotsSweep set, the 150 sent for property r of R1 becomes point 0 of
// the vector "r1.r". The listing still gets the type and the device, but the device keeps no
// property, so the value is not stored twice.
TEST_F(ListingTest, InASweepARowValueIsAVectorNamedAfterItsDevice) {
  simIF.simIF.sweepRun = true;
  FakeAnalysis& analysis = Begin(ResultType::kDeviceParameters, "SHOW");
  analysis.keepAllPlotsSweep = true;
  DeviceRows({"R1"}, {{"r", {150}}});
  TQVSignal* vector = Current()->FindSignal("r1.r");
  ASSERT_NE(vector, nullptr);
  EXPECT_EQ(vector->GetReal(0), 150);
  EXPECT_TRUE(Listing()->GetType(0)->GetDevice(0)->m_properties.empty());
}

// ---- Through the engine library.

TEST_F(ListingTest, TheDividersShowListsBothResistorsWithTheirResistanceAndModel) {
  Analysis(ResultType::kDeviceParameters);
  Start();
  {
    // The handlers exist only for the run. The results are read after the block, so they have to
    // outlive the handlers.
    SessionHandlers handlers(&app.live);
    const std::string deck = ReadFile(platform::testing::DataPath("divider_show.cir"));
    ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  }
  CSimulationResult* r = simIF.GetRunSession(0)->GetResult(ResultType::kDeviceParameters);
  ASSERT_NE(r, nullptr);
  auto* listing = dynamic_cast<CShowData*>(r->m_listing);
  ASSERT_NE(listing, nullptr);
  ASSERT_EQ(listing->GetGroupCount(), 1);
  EXPECT_EQ(listing->GetGroupName(0), "Resistor");
  // The kind is compared with the bare number, here 1 and in the diode test 0. Renumbering the
  // constants would fail these two tests, while those written with the named constants would go on
  // passing.
  EXPECT_EQ(listing->GetType(0)->m_kind, 1);
  ASSERT_EQ(listing->GetItemCount(0), 2);
  // The order in which the engine lists the resistors is not assumed, so items are looked up by
  // name. The size check catches two items under one name, and at() throws if an expected name is
  // missing.
  std::map<std::string, int> items;
  for (int k = 0; k < 2; ++k) items[listing->GetItemName(0, k)] = k;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(Value(*listing, 0, items.at("r1"), "resistance"), "100.000000");
  EXPECT_EQ(Value(*listing, 0, items.at("r2"), "resistance"), "200.000000");
  EXPECT_EQ(Value(*listing, 0, items.at("r1"), "Model"), "R");
  EXPECT_EQ(Value(*listing, 0, items.at("r2"), "Model"), "R");
}

TEST_F(ListingTest, TheDiodesShowmodListsItsModelWithItsSaturationCurrent) {
  Analysis(ResultType::kDeviceModelParameters);
  Start();
  {
    SessionHandlers handlers(&app.live);
    const std::string deck = ReadFile(platform::testing::DataPath("diode_showmod.cir"));
    ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  }
  CSimulationResult* r = simIF.GetRunSession(0)->GetResult(ResultType::kDeviceModelParameters);
  ASSERT_NE(r, nullptr);
  auto* listing = dynamic_cast<CShowData*>(r->m_listing);
  ASSERT_NE(listing, nullptr);
  ASSERT_EQ(listing->GetGroupCount(), 1);
  EXPECT_EQ(listing->GetGroupName(0), "Diode");
  EXPECT_EQ(listing->GetType(0)->m_kind, 0);
  ASSERT_EQ(listing->GetItemCount(0), 1);
  EXPECT_EQ(listing->GetItemName(0, 0), "dmod");
  EXPECT_EQ(Value(*listing, 0, 0, "is"), "1.000000e-14");
}

}  // namespace
