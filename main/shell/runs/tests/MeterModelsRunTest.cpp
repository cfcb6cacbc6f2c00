// The project's voltmeters, ammeters and wattmeters in the program as it starts: a 1 kHz sine on
// 2 V of DC across 1 kOhm, drawn as the control writes circuits, opened, run by Go on ngspice
// through the engine library with the real schematic control. Each meter's reading against the
// hand analysis, the same after a Save As and a reopening from the File menu; and the ammeter's
// offer of the extra signals when the run has no resistor currents.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;
using zantrax::InstrumentKind;
using zantrax::TAmmeterInstrument;
using zantrax::TInstrument;
using zantrax::TVoltmeterInstrument;
using zantrax::TWattMeterInstrument;

// V1 = 2 V + 1 V sin(2π 1 kHz t) from "in" to ground, R1 = 1 kOhm across it.
std::string SineOnDc() {
  std::string text = DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                   {"VSIN", "V1", "1", {"in", "0"}, "1k"},
                                   {"R", "R1", "1k", {"in", "0"}}});
  const std::string offset = "(prop offset \"0\")";
  const std::size_t at = text.find(offset);
  if (at == std::string::npos) return {};
  return text.replace(at, offset.size(), "(prop offset \"2\")");
}

// The hand analysis over whole periods: v = 2 + sin, i = v / 1k, p = v² / 1k.
const double kRms = std::sqrt(4.5);
const double kPower = 4.5e-3;

// A frame that keeps its title, for the meter whose question needs one.
class TitleFrame final : public zantrax::InstrumentFrame {
 public:
  int Height() const override { return 60; }
  void SetHeight(int) override {}
  void FitParentWidth() override {}
  zantrax::CString Title() const override { return title; }
  void SetTitle(std::string_view t) override { title = t; }
  void Destroy() override {}
  void ForgetInstrument() override {}
  zantrax::CString title;
};

class MeterModelsRun : public RealProgram {
 protected:
  // The circuit written and opened, its transient set to 5 ms in 1 us steps with a ceiling of
  // 1 us and nothing else enabled; the new project, or null.
  CCircuitProject* OpenSine(const std::string& name, bool currents) {
    dir = TestDir() / ("meter_models_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string text = SineOnDc();
    if (text.empty()) return nullptr;
    const fs::path file = dir / "sine.ckt";
    std::ofstream(file, std::ios::binary) << text;
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    if (!project || !Setup(*project, currents)) return nullptr;
    app().m_freeRunInterface = false;
    // The speed bar's step ceiling.
    form->InputVFrameStep->setText("1u");
    form->InputVFrameStepEnterClick();
    // The part map a meter's frame refreshes before the user picks a part from it.
    (void)project->FindDuplicatePartNames();
    Messages().Clear();
    return project;
  }
  static bool Setup(CCircuitProject& project, bool currents) {
    auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project.GetProjectSimIF());
    if (!simIF) return false;
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(false);
    simIF->SetDCEnabled(false);
    simIF->SetTranEnabled(true);
    if (simIF->GetAnalysis(3)->ReadControlLine("1u 5m 0 1u") != 1) return false;
    simIF->EngineOutputs().generateCurrents = currents ? 1 : 0;
    simIF->EngineOutputs().generateWideData = currents ? 1 : 0;
    return true;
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
  template <typename Meter>
  Meter* New(CCircuitProject& project, InstrumentKind kind) {
    auto* meter = dynamic_cast<Meter*>(project.NewInstrument(kind));
    EXPECT_NE(meter, nullptr) << "the start-up installs the meter classes";
    return meter;
  }
  void SaveAs(const fs::path& file) {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    form->RunMenuHandler("SaveCircuitProjectAsClick");
    QApplication::processEvents();
  }
  fs::path dir;
};

// One meter of the run and the reading it should show.
struct Expected {
  std::string what;
  TInstrument* meter;
  double reading;
  double tolerance;  // absolute
  bool magnitude;    // the sign depends on the pin's direction
};

void CheckReadings(const std::vector<Expected>& expected, const std::string& when) {
  for (const Expected& e : expected) {
    ASSERT_NE(e.meter, nullptr) << e.what;
    const double value = e.magnitude ? std::fabs(e.meter->m_value) : e.meter->m_value;
    EXPECT_NEAR(value, e.reading, e.tolerance) << e.what << " " << when;
    EXPECT_DOUBLE_EQ(e.meter->m_samplePeriod, 3e-3) << e.what << ": three source periods";
  }
}

TEST_F(MeterModelsRun, EachMeterReadsTheSineOnDcAndKeepsItThroughASaveAndAReopening) {
  CCircuitProject* project = OpenSine("readings", true);
  ASSERT_NE(project, nullptr) << Said();
  struct VoltRow {
    const char* what;
    std::uint8_t function;
    bool ac;
    double volts;
  };
  const VoltRow volts[] = {{"RMS", 1, false, kRms},
                           {"AC RMS", 1, true, std::sqrt(0.5)},
                           {"Peak", 2, false, 3.0},
                           {"Peak to Peak", 5, false, 2.0}};
  std::vector<Expected> expected;
  for (const VoltRow& r : volts) {
    auto* v = New<TVoltmeterInstrument>(*project, InstrumentKind::Voltmeter);
    ASSERT_NE(v, nullptr);
    v->SetPosNode("in");
    v->SetNegNode("0");
    v->m_function = r.function;
    v->m_ac = r.ac;
    expected.push_back({std::string("voltmeter ") + r.what, v, r.volts, 0.01 * r.volts, false});
  }
  auto* a = New<TAmmeterInstrument>(*project, InstrumentKind::Ammeter);
  ASSERT_NE(a, nullptr);
  a->SetPinName("1");
  a->SetPart("R1");
  a->m_function = 3;
  expected.push_back({"ammeter Average", a, 2e-3, 0.01 * 2e-3, true});
  struct WattRow {
    const char* what;
    bool device;
    std::uint8_t function;
    double reading, tolerance;
  };
  const WattRow watts[] = {{"device P", true, 0, kPower, 0.01 * kPower},
                           {"device power factor", true, 3, 1.0, 0.005},
                           {"device Q", true, 2, 0.0, 0.01 * kPower},
                           {"nodes and pin P", false, 0, kPower, 0.01 * kPower}};
  for (const WattRow& r : watts) {
    auto* w = New<TWattMeterInstrument>(*project, InstrumentKind::Wattmeter);
    ASSERT_NE(w, nullptr);
    w->m_measuresPart = r.device;
    w->SetPart("R1");
    if (r.device) {
      w->m_device = "R1";
    } else {
      w->SetPinName("1");
      w->SetPosNode("in");
      w->SetNegNode("0");
    }
    w->m_function = r.function;
    expected.push_back({std::string("wattmeter ") + r.what, w, r.reading, r.tolerance, false});
  }

  Go();
  EXPECT_EQ(Said(), "");
  CheckReadings(expected, "after the first run");
  EXPECT_EQ(a->m_signalName, "i(r1)");
  EXPECT_NE(project->GetNetlistText().find(".TRAN  1u 5m 0 1u"), std::string::npos)
      << project->GetNetlistText();
  auto* device = dynamic_cast<TWattMeterInstrument*>(expected[5].meter);
  ASSERT_NE(device, nullptr);
  EXPECT_FALSE(device->m_signalName.empty()) << "the engine's power vector of R1";
  std::vector<double> first;
  for (const Expected& e : expected) first.push_back(e.meter->m_value);

  const fs::path saved = dir / "sine.cpr";
  SaveAs(saved);
  ASSERT_TRUE(fs::exists(saved));
  struct Kept {
    InstrumentKind kind;
    std::uint8_t function;
    bool ac;
  };
  std::vector<Kept> kept;
  for (const Expected& e : expected)
    kept.push_back({e.meter->m_kind, e.meter->m_function, e.meter->m_ac});
  CCircuitProject* again = CloseAndReopen(project, saved);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->m_instruments.Count(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    auto* meter = dynamic_cast<TInstrument*>(again->m_instruments.Get(static_cast<int>(i)));
    ASSERT_NE(meter, nullptr) << expected[i].what;
    EXPECT_EQ(meter->m_kind, kept[i].kind) << expected[i].what;
    EXPECT_EQ(meter->m_function, kept[i].function) << expected[i].what;
    EXPECT_EQ(meter->m_ac, kept[i].ac) << expected[i].what;
    expected[i].meter = meter;
  }
  auto* readVolts = dynamic_cast<TVoltmeterInstrument*>(expected[0].meter);
  auto* readAmps = dynamic_cast<TAmmeterInstrument*>(expected[4].meter);
  auto* readWatts = dynamic_cast<TWattMeterInstrument*>(expected[8].meter);
  ASSERT_TRUE(readVolts && readAmps && readWatts);
  EXPECT_EQ(readVolts->m_node, "in");
  EXPECT_EQ(readVolts->m_negNode, "0");
  EXPECT_EQ(readAmps->m_branchPart, "R1");
  EXPECT_EQ(readAmps->m_pinName, "1");
  EXPECT_EQ(readWatts->m_posNodeVolt, "in");
  EXPECT_FALSE(readWatts->m_measuresPart);
  EXPECT_TRUE(dynamic_cast<TWattMeterInstrument*>(expected[5].meter)->m_measuresPart);

  ASSERT_TRUE(Setup(*again, true));
  Go();
  EXPECT_EQ(Said(), "");
  CheckReadings(expected, "after the reopening");
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(expected[i].meter->m_value, first[i], 1e-9 + 1e-6 * std::fabs(first[i]))
        << expected[i].what;
}

// Without the extra signals the run has no resistor current: the ammeter asks once, and a run
// after Yes has its reading.
TEST_F(MeterModelsRun, WithoutTheCurrentsTheAmmeterAsksOnceAndYesGivesTheNextRunItsReading) {
  app().m_generateCurrents = app().m_generateWideData = false;
  CCircuitProject* project = OpenSine("offer", false);
  ASSERT_NE(project, nullptr) << Said();
  form->SetInstrumentPanelVisible(true);  // a meter with a frame takes values while it shows
  auto* a = New<TAmmeterInstrument>(*project, InstrumentKind::Ammeter);
  ASSERT_NE(a, nullptr);
  TitleFrame frame;
  a->SetFrame(&frame);
  a->SetPinName("1");
  a->SetPart("R1");
  a->SetTitle("");
  a->m_function = 3;
  ASSERT_EQ(frame.title, "Ammeter (R1:1)");

  Messages().Clear();
  Messages().Script({platform::Answer::Yes});
  ClickGo();
  QApplication::processEvents();
  const std::string question =
      "Signal for meter Ammeter (R1:1) isn't found in simulation results.  There is an option in "
      "the Simulation Options to expand signal coverage, i.e. generate all currents. Do you want "
      "this option enabled?";
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                question,
                "You will need to restart the simulation for these settings to take effect."}));
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().messages[0].caption, "Error");
  EXPECT_EQ(a->m_value, zantrax::kNoReading);
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  EXPECT_EQ(simIF->EngineOutputs().generateCurrents, 1);
  EXPECT_EQ(simIF->EngineOutputs().generateWideData, 1);
  EXPECT_TRUE(app().m_generateCurrents) << "the defaults of new projects";
  EXPECT_TRUE(app().m_generateWideData);

  Go();
  EXPECT_EQ(Said(), "");
  EXPECT_EQ(a->m_signalName, "i(r1)");
  EXPECT_NEAR(std::fabs(a->m_value), 2e-3, 0.01 * 2e-3);
  a->SetFrame(nullptr);

  // A project made after the answer, from File > New Schematic Project, runs with the outputs
  // the answer chose, though the stored simulator options keep the currents off.
  const int projects = workspace().GetProjectCount();
  form->RunMenuHandler("NewSchematicProject1Click");
  QApplication::processEvents();
  ASSERT_EQ(workspace().GetProjectCount(), projects + 1);
  CCircuitProject* fresh = workspace().GetProject(projects);
  ASSERT_NE(fresh, project);
  auto* freshIF = dynamic_cast<CircuitProjectSimIF*>(fresh->GetProjectSimIF());
  ASSERT_NE(freshIF, nullptr);
  EXPECT_EQ(freshIF->EngineOutputs().generateCurrents, 1);
  EXPECT_EQ(freshIF->EngineOutputs().generateWideData, 1);
  const std::string text(freshIF->WriteText());
  EXPECT_NE(text.find("(prop generateWideData 1)"), std::string::npos) << text;
  EXPECT_NE(text.find("(prop GenerateCurrents 1)"), std::string::npos) << text;
}

// Go, Step and Walk each start a run with the ammeters' offer pending again.
TEST_F(MeterModelsRun, GoStepAndWalkEachMakeTheOfferPendingAgain) {
  CCircuitProject* project = OpenSine("buttons", true);
  ASSERT_NE(project, nullptr) << Said();
  struct Row {
    const char* name;
    QWidget* button;
  };
  for (const Row& r :
       {Row{"Go", form->Go}, Row{"Step", form->ButtonStep}, Row{"Walk", form->ButtonWalk}}) {
    app().SetAmmeterOfferPending(false);
    ASSERT_TRUE(r.button->isEnabled()) << r.name;
    QTest::mouseClick(r.button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(app().AmmeterOfferPending()) << r.name;
    form->ResetClick();
    QApplication::processEvents();
  }
  EXPECT_EQ(Said(), "");
}

}  // namespace
}  // namespace zxtest
