// A circuit read from its file that brings no resistor, capacitor or inductor model type of its
// own (a diode rectifier, a diode model its only one), in the program as it starts for a user:
// the document still holds the control's built-in types without writing them, and a starter
// resistor placed into it through the real control writes its deck line and runs on ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;

class LoadedCircuitStarterPart : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }
  PassedOnEngine engine;
};

TEST_F(LoadedCircuitStarterPart, AStarterResistorInALoadedRectifierWritesItsLineAndRuns) {
  ASSERT_FALSE(HasFatalFailure());
  const std::string rectifier = ReadWhole(DataPath("half_wave_rectifier.ckt"));
  ASSERT_NE(rectifier.find("(modelType (prop title \"D\")"), std::string::npos);
  for (const char* type : {"R", "C", "L"})
    ASSERT_EQ(rectifier.find(std::string("(modelType (prop title \"") + type + "\")"),
              std::string::npos);
  const std::filesystem::path file = TestDir() / "rectifier.scm";
  std::ofstream(file, std::ios::binary) << rectifier;
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
  FailOnMessages();
  Activate();
  ASSERT_EQ(std::string(Form()->Document()->GetTitle()), "rectifier");
  for (const char* type : {"R", "C", "L"})
    EXPECT_FALSE(std::string(Ctl()->GetPrimitiveModelTypeZdfText(type)).empty()) << type;

  // Across the source: the part dropped in a free corner, then its pins joined to the source's.
  const std::string r =
      PlaceAt("Resistor_generic", QPoint(Port()->width() - 80, Port()->height() - 80));
  ASSERT_FALSE(r.empty());
  ASSERT_NE(r, "R1");
  const std::string wired =
      Wired(Text(), {{"in", {"V1:+", r + ":1"}}, {"0", {"V1:-", r + ":2"}}});
  ASSERT_FALSE(wired.empty());
  LoadCircuit(*form, Form(), wired);
  FailOnMessages();
  for (const char* type : {"R", "C", "L"})
    EXPECT_EQ(Text().find(std::string("(modelType (prop title \"") + type + "\")"),
              std::string::npos)
        << type;

  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  simIF->SetOpEnabled(false);
  simIF->SetDCEnabled(false);
  simIF->SetACEnabled(false);
  simIF->SetTranEnabled(true);
  // To the trough of the 10 V, 50 Hz sine at 15 ms: the diode is off and the source drives only
  // the placed 1 kOhm.
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("10u 15m 0 10u"), 1);
  form->RunBatchClick();
  FailOnMessages();

  const std::string deck(project->GetNetlistText());
  EXPECT_TRUE(std::regex_search(deck, std::regex("\n" + r + " in +0 +1k\\s")))
      << r << " in\n" << deck;
  zantrax::CSimulationResult* transient = simIF->FindSimulationResult(3);
  ASSERT_NE(transient, nullptr) << deck;
  zantrax::TQVSignal* current = transient->FindSignal("i(v1)");
  ASSERT_NE(current, nullptr) << deck;
  double last = 0;
  ASSERT_TRUE(current->GetNewestReal(last));
  EXPECT_NEAR(std::fabs(last), 10.0 / 1e3, 0.01 * 10.0 / 1e3) << deck;
}

}  // namespace
}  // namespace zxtest
