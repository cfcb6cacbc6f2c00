// The live display of runs as a user meets it, in the program as it starts: circuits written as
// files and opened, run on ngspice with the real schematic control, and the voltage, current and
// power labels the control then shows read back from its circuit text and checked against the
// circuit's hand analysis.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "NodeLabels.h"
#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "platform/Text.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::CircuitProjectSimIF;

// The labels a schematic shows: node voltages by node, branch currents by "part:pin", powers by
// part, each as the number its text reads.
struct ShownLabels {
  std::map<std::string, double> volts, amps, watts;
  std::string text;
};

ShownLabels Shown(CCircuitProject& project, CCktDoc& doc) {
  project.PushDisplayStatus(false);
  doc.SelectCircuit();
  ShownLabels shown;
  shown.text = platform::automation::CallText(doc.Ctl()->control(), MethodId("GetEdifText"));
  std::istringstream lines(shown.text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("(schematicText ") == std::string::npos) continue;
    const auto text = QuotedProp(line, "text");
    if (!text || text->empty()) continue;
    const double value = LabelValue(*text);
    const std::string part = platform::AsciiLower(QuotedProp(line, "partname").value_or(""));
    if (line.find("(prop isNodeVoltage true)") != std::string::npos)
      shown.volts[QuotedProp(line, "nodename").value_or("")] = value;
    else if (line.find("(prop isBranch true)") != std::string::npos)
      shown.amps[part + ":" + QuotedProp(line, "pinname").value_or("")] = value;
    else if (line.find("(prop isPower true)") != std::string::npos)
      shown.watts[part] = value;
  }
  return shown;
}

class OutsideMeters : public RealProgram {
 protected:
  fs::path Dir() {
    const fs::path dir =
        TestDir() /
        ("meters_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
  // The circuit written to a file and opened through the program's own open; its project.
  CCircuitProject* Open(const std::string& name, const std::vector<DrawnPart>& parts) {
    const fs::path file = Dir() / (name + ".ckt");
    std::ofstream(file, std::ios::binary) << DrawnCircuit(parts);
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    if (!project) return nullptr;
    simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (!simIF) return nullptr;
    simIF->SetEngine(&engine);
    doc = project->m_schematics.Count() > 0 ? project->m_schematics.Get(0) : nullptr;
    return doc ? project : nullptr;
  }
  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    Messages().Clear();
    return all;
  }
  void Enable(int analysis, std::string_view line) {
    if (analysis == 0) simIF->SetOpEnabled(true);
    if (analysis == 2) simIF->SetACEnabled(true);
    if (analysis == 3) simIF->SetTranEnabled(true);
    if (analysis != 0) ASSERT_EQ(simIF->GetAnalysis(analysis)->ReadControlLine(line), 1) << line;
  }
  // The meter of the list by name, any case; null for none.
  template <typename Meter>
  static Meter* Named(const zantrax::CTypedPtrArray<zantrax::ProjectInstrument>& list,
                      std::string_view name) {
    for (zantrax::ProjectInstrument* m : list)
      if (m && platform::IEquals(m->m_name, name)) return dynamic_cast<Meter*>(m);
    return nullptr;
  }

  PassedOnEngine engine;
  CircuitProjectSimIF* simIF = nullptr;
  CCktDoc* doc = nullptr;
};

const std::vector<DrawnPart> kThreeResistors = {
    {"GND", "GND1", "", {"0"}},    {"VDC", "V1", "9", {"a", "0"}}, {"R", "R1", "1k", {"a", "b"}},
    {"R", "R2", "2k", {"b", "c"}}, {"R", "R3", "3k", {"c", "0"}},
};

// 9 V across 1k + 2k + 3k: 1.5 mA, the taps at 7.5 V and 4.5 V.
TEST_F(OutsideMeters, TheDividersVoltageLabelsShowEveryNode) {
  CCircuitProject* project = Open("three_resistors", kThreeResistors);
  ASSERT_NE(project, nullptr) << Said();
  Said();
  Enable(0, "");
  project->m_showVoltage = true;
  project->m_showVoltageText = true;
  form->RunBatchClick();
  EXPECT_EQ(Said(), "");
  const ShownLabels shown = Shown(*project, *doc);
  for (const auto& [node, volts] : {std::pair{"a", 9.0}, {"b", 7.5}, {"c", 4.5}}) {
    ASSERT_TRUE(shown.volts.count(node)) << node << "\n" << shown.text;
    EXPECT_NEAR(shown.volts.at(node), volts, 1e-3 * volts) << node;
  }
}

// Two sources into a shared 1k from 1k each: the node sits at (10 + 2) / 3 = 4 V, so 10 V gives
// 6 mA and 2 V takes 2 mA in. The control lists each source's current at its "-" pin.
TEST_F(OutsideMeters, TheAmmetersOfTwoSourcesShowTheirCurrentsWithOppositeSigns) {
  CCircuitProject* project = Open("two_sources", {{"GND", "GND1", "", {"0"}},
                                                  {"VDC", "V1", "10", {"a", "0"}},
                                                  {"VDC", "V2", "2", {"c", "0"}},
                                                  {"R", "R1", "1k", {"a", "b"}},
                                                  {"R", "R2", "1k", {"c", "b"}},
                                                  {"R", "R3", "1k", {"b", "0"}}});
  ASSERT_NE(project, nullptr) << Said();
  Said();
  Enable(0, "");
  project->m_showCurrent = true;
  project->m_showCurrentText = true;
  form->RunBatchClick();
  EXPECT_EQ(Said(), "");
  std::map<std::string, double> read;
  for (zantrax::ProjectInstrument* m : doc->m_ammeters) {
    auto* a = dynamic_cast<zantrax::TAmmeterInstrument*>(m);
    ASSERT_NE(a, nullptr);
    read[platform::AsciiLower(a->m_branchPart) + ":" + a->m_pinName] = a->m_value;
  }
  ASSERT_TRUE(read.count("v1:-") && read.count("v2:-")) << read.size();
  EXPECT_NEAR(std::fabs(read["v1:-"]), 6e-3, 6e-6);
  EXPECT_NEAR(std::fabs(read["v2:-"]), 2e-3, 2e-6);
  EXPECT_LT(read["v1:-"] * read["v2:-"], 0) << "one gives, the other takes";
  // New branch labels appear on the layout after the one that made them.
  Shown(*project, *doc);
  const ShownLabels shown = Shown(*project, *doc);
  for (const char* key : {"v1:-", "v2:-"}) {
    ASSERT_TRUE(shown.amps.count(key)) << key << "\n" << shown.text;
    EXPECT_NEAR(std::fabs(shown.amps.at(key)), std::fabs(read[key]), 0.01 * std::fabs(read[key]))
        << key;
  }
}

// The divider's resistors take I²R of 1.5 mA: 2.25, 4.5 and 6.75 mW; the source gives 13.5 mW.
TEST_F(OutsideMeters, ThePowerDisplayShowsEachResistorsAndTheSourcesPower) {
  CCircuitProject* project = Open("power_divider", kThreeResistors);
  ASSERT_NE(project, nullptr) << Said();
  Said();
  Enable(0, "");
  project->m_showPower = true;
  project->m_showPowerText = true;
  form->RunBatchClick();
  EXPECT_EQ(Said(), "");
  const ShownLabels shown = Shown(*project, *doc);
  for (const auto& [part, watts] :
       {std::pair{"r1", 2.25e-3}, {"r2", 4.5e-3}, {"r3", 6.75e-3}, {"v1", 13.5e-3}}) {
    auto* meter = Named<zantrax::TWattMeterInstrument>(doc->m_wattmeters, part);
    ASSERT_NE(meter, nullptr) << part;
    EXPECT_NEAR(std::fabs(meter->m_value), watts, 1e-3 * watts) << part;
    ASSERT_TRUE(shown.watts.count(part)) << part << "\n" << shown.text;
    EXPECT_NEAR(std::fabs(shown.watts.at(part)), watts, 1e-2 * watts) << part;
  }
  // The resistors take power, the source gives it: the two signs differ.
  auto* r1 = Named<zantrax::TWattMeterInstrument>(doc->m_wattmeters, "r1");
  auto* v1 = Named<zantrax::TWattMeterInstrument>(doc->m_wattmeters, "v1");
  ASSERT_TRUE(r1 && v1);
  EXPECT_LT(r1->m_value * v1->m_value, 0) << r1->m_value << " " << v1->m_value;
}

const std::vector<DrawnPart> kRcPulse = {{"GND", "GND1", "", {"0"}},
                                         {"VPULSE", "V1", "1", {"in", "0"}},
                                         {"R", "R1", "1k", {"in", "out"}},
                                         {"C", "C1", "1u", {"out", "0"}}};

// A 1 V step into 1 kOhm and 1 uF stepped a millisecond at a time: each pause shows 1 - e^-t/RC.
TEST_F(OutsideMeters, EachStepOfTheRcChargeShowsItsPausesVoltage) {
  CCircuitProject* project = Open("rc_steps", kRcPulse);
  ASSERT_NE(project, nullptr) << Said();
  Said();
  Enable(3, "10u 3m 0 10u");
  project->m_showVoltage = true;
  project->m_showVoltageText = true;
  form->InputVFrameStep->setText("1ms");
  form->InputVFrameStepEnterClick();
  for (int step = 1; step <= 3; ++step) {
    QTest::mouseClick(form->ButtonStep, Qt::LeftButton);
    QApplication::processEvents();
    if (step < 3) ASSERT_EQ(project->m_runState, 1) << "step " << step << " pauses\n" << Said();
    const ShownLabels shown = Shown(*project, *doc);
    const double want = 1.0 - std::exp(-step);
    ASSERT_TRUE(shown.volts.count("out")) << step << "\n" << shown.text;
    EXPECT_NEAR(shown.volts.at("out"), want, 0.01 * want) << "step " << step;
    EXPECT_NEAR(shown.volts.at("in"), 1.0, 1e-3) << "step " << step;
  }
  EXPECT_EQ(Said(), "");
  form->ResetClick();
  QApplication::processEvents();
}

// A 1 V, 50 Hz sine on 2 V of DC, halved by two 1k resistors: the tap is 1 V + 0.5 V sin, run
// for five periods with a window of one. Each reading of the tap against its hand value.
struct ReadingCase {
  const char* name;
  std::uint8_t function;  // 0 now, 1 RMS, 2 peak, 3 average, 5 peak to peak
  bool ac;
  double volts;
};

class OutsideMeterReadings : public OutsideMeters,
                             public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(OutsideMeterReadings, TheTapOfTheSineOnDcReadsItsHandValue) {
  const ReadingCase& c = GetParam();
  CCircuitProject* project = Open(std::string("sine_") + c.name, {{"GND", "GND1", "", {"0"}},
                                                                  {"VSIN", "V1", "1", {"s", "0"}},
                                                                  {"VDC", "V2", "2", {"in", "s"}},
                                                                  {"R", "R1", "1k", {"in", "tap"}},
                                                                  {"R", "R2", "1k", {"tap", "0"}}});
  ASSERT_NE(project, nullptr) << Said();
  Said();
  Enable(3, "20u 100m 0 20u");
  project->m_showVoltage = true;
  project->m_showVoltageText = true;
  project->m_voltFunction = c.function;
  project->m_voltAC = c.ac;
  project->m_samplePeriod = 20e-3;
  project->m_autoSamplePeriod = false;
  form->RunBatchClick();
  EXPECT_EQ(Said(), "");
  auto* tap = Named<zantrax::TVoltmeterInstrument>(doc->m_voltmeters, "tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_NEAR(tap->m_value, c.volts, 0.01) << c.name;
  const ShownLabels shown = Shown(*project, *doc);
  ASSERT_TRUE(shown.volts.count("tap")) << shown.text;
  EXPECT_NEAR(shown.volts.at("tap"), c.volts, 0.01) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Functions, OutsideMeterReadings,
    ::testing::Values(ReadingCase{"now", 0, false, 1.0}, ReadingCase{"now_ac", 0, true, 0.0},
                      ReadingCase{"rms", 1, false, std::sqrt(1.0 + 0.125)},
                      ReadingCase{"rms_ac", 1, true, 0.5 / std::sqrt(2.0)},
                      ReadingCase{"peak", 2, false, 1.5}, ReadingCase{"peak_ac", 2, true, 0.5},
                      ReadingCase{"average", 3, false, 1.0},
                      ReadingCase{"peak_to_peak", 5, false, 1.0},
                      ReadingCase{"peak_to_peak_ac", 5, true, 1.0}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return info.param.name; });

// A second circuit opened into the project as a schematic of its own: each page's labels show
// its own nodes after one run of the project.
TEST_F(OutsideMeters, TwoSchematicsOfOneProjectEachShowTheirOwnNodes) {
  CCircuitProject* project = Open("first_page", {{"GND", "GND1", "", {"0"}},
                                                 {"VDC", "V1", "9", {"a", "0"}},
                                                 {"R", "R1", "1k", {"a", "m"}},
                                                 {"R", "R2", "2k", {"m", "0"}}});
  ASSERT_NE(project, nullptr) << Said();
  const fs::path second = Dir() / "second_page.ckt";
  std::ofstream(second, std::ios::binary) << DrawnCircuit({{"GND", "GND2", "", {"0"}},
                                                           {"VDC", "V2", "12", {"p", "0"}},
                                                           {"R", "R3", "3k", {"p", "q"}},
                                                           {"R", "R4", "1k", {"q", "0"}}});
  ASSERT_NE(app().OpenSchematicFile(project, second.string(), {}, {}, {}, false, true), nullptr);
  ASSERT_EQ(project->m_schematics.Count(), 2);
  EXPECT_EQ(workspace().GetActiveProject(), project);
  Said();
  Enable(0, "");
  project->m_showVoltage = true;
  project->m_showVoltageText = true;
  form->RunBatchClick();
  EXPECT_EQ(Said(), "");
  const ShownLabels one = Shown(*project, *project->m_schematics.Get(0));
  const ShownLabels two = Shown(*project, *project->m_schematics.Get(1));
  ASSERT_TRUE(one.volts.count("m")) << one.text;
  EXPECT_NEAR(one.volts.at("m"), 6.0, 6e-3);
  ASSERT_TRUE(two.volts.count("q")) << two.text;
  EXPECT_NEAR(two.volts.at("q"), 3.0, 3e-3);
  EXPECT_FALSE(one.volts.count("q"));
  EXPECT_FALSE(two.volts.count("m"));
}

}  // namespace
}  // namespace zxtest
