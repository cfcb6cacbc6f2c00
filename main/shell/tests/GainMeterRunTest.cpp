// The gain meter in the program as it starts: a 1 kHz sine on 2 V of DC into a divider of two
// 1 kOhm resistors, drawn as the control writes circuits, opened and run by Go on ngspice
// through the engine library with the real schematic control. The gain from "in" to "out" is
// 0.5 at every point; the meter reads it, and reads it again after a Save As and a reopening.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "zantrax/instruments/GainMeter.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;
using zantrax::InstrumentKind;
using zantrax::TGainMeterInstrument;

// V1 = 2 V + 1 V sin(2π 1 kHz t) on "in"; R1 from "in" to "out", R2 from "out" to ground.
std::string Divider() {
  std::string text = DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                   {"VSIN", "V1", "1", {"in", "0"}, "1k"},
                                   {"R", "R1", "1k", {"in", "out"}},
                                   {"R", "R2", "1k", {"out", "0"}}});
  const std::string offset = "(prop offset \"0\")";
  const std::size_t at = text.find(offset);
  if (at == std::string::npos) return {};
  return text.replace(at, offset.size(), "(prop offset \"2\")");
}

class GainMeterRun : public RealProgram {
 protected:
  CCircuitProject* Open() {
    dir = TestDir() / "gain_meter_run";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string text = Divider();
    if (text.empty()) return nullptr;
    const fs::path file = dir / "divider.ckt";
    std::ofstream(file, std::ios::binary) << text;
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    if (!project || !Setup(*project)) return nullptr;
    app().m_freeRunInterface = false;
    form->InputVFrameStep->setText("1u");
    form->InputVFrameStepEnterClick();
    Messages().Clear();
    return project;
  }
  // A transient to 5.25 ms, a peak of the sine, and nothing else.
  static bool Setup(CCircuitProject& project) {
    auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project.GetProjectSimIF());
    if (!simIF) return false;
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(false);
    simIF->SetDCEnabled(false);
    simIF->SetTranEnabled(true);
    return simIF->GetAnalysis(3)->ReadControlLine("1u 5.25m 0 1u") == 1;
  }
  void Go() {
    Messages().Clear();
    ClickGo();
    QApplication::processEvents();
  }
  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    return all;
  }
  fs::path dir;
};

TEST_F(GainMeterRun, TheDividersGainReadsHalfThroughAGoASaveAndAReopening) {
  CCircuitProject* project = Open();
  ASSERT_NE(project, nullptr) << Said();
  struct Row {
    std::uint8_t function;
    bool ac;
    double reading;
  };
  const Row rows[] = {{0, false, 0.5}, {1, false, 0.5}, {3, false, 0.5}, {2, false, 0.5},
                      {5, false, 0.0}, {3, true, 0.0}};
  for (const Row& r : rows) {
    auto* meter = dynamic_cast<TGainMeterInstrument*>(project->NewInstrument(InstrumentKind::GainMeter));
    ASSERT_NE(meter, nullptr) << "the start-up installs the gain meter class";
    meter->SetInputNode("in");
    meter->SetInputRef("0");
    meter->SetOutputNode("out");
    meter->SetOutputRef("0");
    meter->m_function = r.function;
    meter->m_ac = r.ac;
  }
  auto check = [&](CCircuitProject& p, const char* when) {
    ASSERT_EQ(p.m_instruments.Count(), static_cast<int>(std::size(rows))) << when;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      auto* meter = dynamic_cast<TGainMeterInstrument*>(p.m_instruments.Get(static_cast<int>(i)));
      ASSERT_NE(meter, nullptr) << when;
      EXPECT_EQ(meter->m_function, rows[i].function) << when;
      EXPECT_NEAR(meter->m_value, rows[i].reading, 1e-3) << when << " function " << i;
      EXPECT_NEAR(meter->m_inputMeter.m_current, 2.0 + 1.0, 1e-3) << "a peak of the input";
    }
  };
  Go();
  EXPECT_EQ(Said(), "");
  check(*project, "after the first run");

  const fs::path saved = dir / "divider.cpr";
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {saved.string()};
    form->RunMenuHandler("SaveCircuitProjectAsClick");
    QApplication::processEvents();
  }
  ASSERT_TRUE(fs::exists(saved));
  CCircuitProject* again = CloseAndReopen(project, saved);
  ASSERT_NE(again, nullptr);
  auto* first = dynamic_cast<TGainMeterInstrument*>(again->m_instruments.Get(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_inputMeter.m_signalName, "v(in)") << "the loaded nodes reach the voltmeters";
  EXPECT_EQ(first->m_outputMeter.m_signalName, "v(out)");
  ASSERT_TRUE(Setup(*again));
  Go();
  EXPECT_EQ(Said(), "");
  check(*again, "after the reopening");
}

}  // namespace
}  // namespace zxtest
