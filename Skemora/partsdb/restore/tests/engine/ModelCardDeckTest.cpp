// A ".model" card restored from the parts database, continuation line and all, in a deck run
// by the engine library over ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineTestSupport.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/TemplateRestore.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace {

using namespace partsdbtest;
using namespace skemora;

// The parameters that set the voltage at the operating point go on the continuation line.
constexpr const char* kParams[] = {"tt", "cjo", "vj", "m", "eg", "xti", "is", "n", "rs", "fc"};
constexpr const char* kValues[] = {"1e-9", "2e-12", "0.7", "0.4", "1.11",
                                   "3",    "1e-14", "1.5", "10",  "0.5"};
constexpr int kRealInput = 0x2004;

// The diode voltage of a 1 V source driving 1 kOhm and the diode DX, at the operating point.
double DiodeVoltage(const std::string& card) {
  const std::string deck =
      "diode\r\nV1 1 0 DC 1\r\nR1 1 2 1k\r\nD1 2 0 DX\r\n" + card + ".op\r\n.end\r\n";
  xspice::Recorder recorder;
  ipc_run_simulation(0, 0, 0, deck.c_str());
  const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
  ipc_stop();
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << deck;
  for (const auto& analysis : stream.analyses)
    if (analysis.kind == XS_KIND_OPERATING_POINT && !analysis.points.empty() &&
        analysis.points.back().real.count("2"))
      return analysis.points.back().real.at("2");
  ADD_FAILURE() << "no operating point of node 2\n" << deck << "\n" << recorder.Text();
  return NAN;
}

class ModelCardDeckTest : public ConnectedPartsDbTest {};

TEST_F(ModelCardDeckTest, ARestoredCardOnTwoLinesGivesTheVoltageOfTheCardOnOne) {
  // A diode model type of class 2 with ten settable parameters, and model DX giving each.
  Sql("INSERT INTO [Spice model defn] (id, name, modelID, identifiers, level) VALUES (40, 'D', "
      "2, 'D', 1);");
  for (int i = 0; i < 10; ++i) {
    Sql("INSERT INTO ParamDefn ([Model ID], [Model Type], Name, Type, arrayIndex, [default "
        "value]) VALUES (40, 'Process', '" +
        std::string(kParams[i]) + "', " + std::to_string(kRealInput) + ", " + std::to_string(i) +
        ", '0');");
    Sql("INSERT INTO ParamValues2 (ownerID, modelClass, paramID, arrayIndex, bGiven, stringVal, "
        "valueType) VALUES (30, 1, " +
        std::to_string(i) + ", " + std::to_string(i) + ", 1, '" + kValues[i] + "', 4);");
  }
  Sql("INSERT INTO SpiceModel (id, modelName, deviceClassID, modelClassID) VALUES (30, 'DX', 6, "
      "2);");
  CPrimitiveModelTemplate model;
  ASSERT_TRUE(model.RestoreDB(std::int64_t{30}, false));
  const std::string card = model.WriteModelCard();
  ASSERT_NE(card.find("  \n+ is = 1e-14 "), std::string::npos) << card;

  std::string oneLine = ".model DX D(";
  for (int i = 0; i < 10; ++i) oneLine += std::string(kParams[i]) + "=" + kValues[i] + " ";
  oneLine += ")\r\n";
  const double split = DiodeVoltage(card);
  const double joined = DiodeVoltage(oneLine);
  EXPECT_GT(split, 0.3);
  EXPECT_LT(split, 0.9);
  EXPECT_NEAR(split, joined, 1e-9 * std::fabs(joined));
  // The continuation line reaches the engine: without it the voltage moves.
  const double cut = DiodeVoltage(card.substr(0, card.find("\n+")) + "\r\n");
  EXPECT_GT(std::fabs(cut - split), 0.01);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
