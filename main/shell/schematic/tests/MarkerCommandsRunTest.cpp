// The main window's marker commands in the program as shipped: the starter database holds none
// of the dedicated marker parts ("Net Alias", "Initial condition", ...), so each command
// places the starter's "Marker" with its own switch preset; a divider carrying them runs with
// the initial conditions and node sets asked for, the two markers of those, still without
// values, adding no line to the deck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"

namespace zxtest {
namespace {

class MarkerCommandsRun : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }
  PassedOnEngine engine;
};

TEST_F(MarkerCommandsRun, EachMarkerCommandPlacesTheStartersMarkerWithItsSwitchOn) {
  ASSERT_FALSE(HasFatalFailure());
  struct Command {
    const char* handler;
    const char* flag;
  } commands[] = {
      {"MenuItemNetNameClick", "isalias"},      {"MarkerTransientIC1Click", "en_ic"},
      {"MarkerNodeset1Click", "en_nodeset"},    {"MarkerPageConnectorClick", "isconnector"},
      {"MarkerSubcircuitPort1Click", "isport"}, {"Markervoltageprobe1Click", "isprobe"}};
  std::vector<std::string> markers;
  for (const Command& c : commands) {
    SCOPED_TRACE(c.handler);
    const int before = Ctl()->GetPartsListCount();
    form->RunMenuHandler(c.handler);
    QApplication::processEvents();
    ClickAt(Next(), QPoint(-30, -20));
    ASSERT_EQ(Ctl()->GetPartsListCount(), before + 1);
    const std::string ref(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
    EXPECT_NE(Text().find("(prop parttitle \"Marker\")"), std::string::npos);
    const std::string value(Ctl()->GetParamValue(ref, c.flag));
    EXPECT_NE(value.find("\"true\""), std::string::npos) << value;
    markers.push_back(ref);
    FailOnMessages();
  }
  // The nodeset marker on the top of a divider of the 5 V source, the initial condition
  // marker on its middle: each names its net.
  const DividerParts d = PlaceDivider();
  ASSERT_TRUE(d.Placed());
  Nets nets = d.Wiring();
  nets[0].second.push_back(markers[2] + ":pin");
  nets[1].second.push_back(markers[1] + ":pin");
  // The others on the ground, which keeps its name, so that no pin dangles.
  for (const std::size_t k : {0u, 3u, 4u, 5u}) nets[2].second.push_back(markers[k] + ":pin");
  // The run asks for the markers' initial conditions and node sets.
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(
      Form()->Document()->GetProject()->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->m_useIC = simIF->m_useNodeset = true;
  std::string deck;
  const double mid = WiredOperatingPoint(engine, nets, platform::AsciiLower(markers[1]), &deck);
  EXPECT_NEAR(mid, 2.5, 1e-6) << deck;
  EXPECT_NEAR(Volts(platform::AsciiLower(markers[2])), 5, 1e-6) << deck;
  EXPECT_EQ(deck.find(".IC"), std::string::npos) << deck;
  EXPECT_EQ(deck.find(".NODESET"), std::string::npos) << deck;
}

}  // namespace
}  // namespace zxtest
