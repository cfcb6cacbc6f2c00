// A sweep set up through the form's widgets and run by the sweep runner: R1's resistance
// swept linearly 1k to 3k by 1k, V1's dc the values 1 and 2; the analysis takes a copy of the
// working copy and its sweep runs every combination, R1 outermost, on an engine that records
// what the circuit held in each run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SweepFormSupport.h"
#include "zantrax/analyses/SimIfServices.h"

namespace zxtest {
namespace {

using platform::automation::Args;

// R1's and V1's values as the runs found them.
class RecordingEngine final : public zantrax::SimIfEngine {
 public:
  int RunSimulation(int resume, char, char, const char*) override {
    if (resume == 0) runs.push_back({(*values)["r1.resistance"], (*values)["v1.dc"]});
    simApp->liveSession = false;
    return 0;
  }
  std::map<std::string, std::string>* values = nullptr;
  zantrax::testing::FakeSimIfApp* simApp = nullptr;
  std::vector<std::pair<std::string, std::string>> runs;
};

class SweepSetupRun : public SweepFormWorld {
 protected:
  void BeforeProject() override {
    engine.values = &values;
    engine.simApp = &simApp;
    runEngine = &engine;
    onControl = [this](ScriptedControl& c) {
      c.Answer(Id("GetDeckBody"),
               Variant(std::string("V1 in 0 DC 5\r\nR1 in out 4.7k\r\nR2 out 0 1k\r\n")));
      c.Answer(Id("GetParamValue"), [this](const Args& a) {
        const zantrax::CValue v(values[platform::AsciiLower(a.Text(0) + "." + a.Text(1))],
                                zantrax::kTypeReal, 1);
        return Variant(std::string(v.WriteParseTree()));
      });
      c.Answer(Id("SetParamValue"), [this](const Args& a) {
        values[platform::AsciiLower(a.Text(0) + "." + a.Text(1))] = a.Text(2);
        return Variant();
      });
    };
  }
  static double Number(const std::string& text) {
    zantrax::CValue v;
    v.SetRealFromText(text);
    return v.GetDouble();
  }

  RecordingEngine engine;
  std::map<std::string, std::string> values{{"r1.resistance", "4.7k"}, {"v1.dc", "5"}};
};

TEST_F(SweepSetupRun, S1EnteredThroughTheFormRunsSixTimesWithR1Outermost) {
  DividerArray();
  zantrax::CSimulation* dcSweep = simIF->GetAnalysis(1);
  project->m_currentAnalysis = dcSweep;
  Show();
  SelectPartParam("R1", "resistance");
  SweepSelected("Linear", "1k", "3k", "1k");
  SelectPartParam("V1", "dc");
  ValuesSelected("1\n2");
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1),
            (std::vector<std::string>{"R1.resistance", "V1.dc"}));
  Click(form->LMDButtonOK);
  ASSERT_EQ(form->result(), 1);
  EXPECT_EQ(array->GetLevelCount(), 2);
  EXPECT_EQ(array->scenarioCount[0], 3);
  EXPECT_EQ(array->scenarioCount[1], 2);

  // As the tests panel gives it back: the analysis takes a copy.
  auto* copy = new TScenarioArray(*array);
  copy->Retain();
  dcSweep->SetSweepArray(copy);
  form.reset();
  dcSweep->RunSweep(*simIF->GetSimIfProject(), 3);

  std::vector<std::pair<double, double>> seen;
  for (const auto& [r, v] : engine.runs) seen.push_back({Number(r), Number(v)});
  EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{
                      {1000, 1}, {1000, 2}, {2000, 1}, {2000, 2}, {3000, 1}, {3000, 2}}));
  EXPECT_EQ(values["r1.resistance"], "4.7k") << "the originals back after the sweep";
  EXPECT_EQ(values["v1.dc"], "5");
}

}  // namespace
}  // namespace zxtest
