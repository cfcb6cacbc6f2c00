// The schematic's node voltages as the shipped program shows them: its own start-up installs
// the meters and hosts the real schematic control, the RC project runs its transient on
// ngspice, and the control's voltage label of the node "out" carries the meter's reading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "NodeLabels.h"
#include "RealControlFixture.h"
#include "common/SkemoraDispatch.h"
#include "platform/Text.h"
#include "platform/automation/TypedCall.h"
#include "ProjectSimIfBinding.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;

TEST_F(RealProgram, TheRcTransientShowsTheOutputVoltageOnTheSchematic) {
  const std::filesystem::path dir = TestDir() / "meters";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "rc_lowpass.cpr";
  std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);
  zantrax::CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetACEnabled(false);  // the transient's end is the last result shown
  project->m_showVoltage = true;
  project->m_showVoltageText = true;
  Messages().Clear();

  form->RunBatchClick();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;

  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  ASSERT_NE(doc, nullptr);
  ASSERT_GE(doc->m_voltmeters.Count(), 2);
  for (zantrax::ProjectInstrument* m : doc->m_voltmeters)
    EXPECT_NE(dynamic_cast<zantrax::TVoltmeterInstrument*>(m), nullptr) << m->m_refName;

  std::string text;
  const std::optional<double> out = ShownNodeVoltage(*project, *doc, "out", &text);
  ASSERT_TRUE(out.has_value()) << text;
  const double charged = 1.0 - std::exp(-3.0);
  EXPECT_NEAR(*out, charged, 0.005 * charged);
}

// The branch current the control lists for the RC circuit: the source's "-" pin, whose
// current the engine reports for the source unchanged.
TEST_F(RealProgram, TheRcTransientsBranchAmmeterReadsTheSourcesCurrent) {
  const std::filesystem::path dir = TestDir() / "branch_current";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "rc_lowpass.cpr";
  std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);
  zantrax::CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetACEnabled(false);
  project->m_showCurrent = true;
  Messages().Clear();

  form->RunBatchClick();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;

  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->m_ammeters.Count(), 1);
  auto* meter = dynamic_cast<zantrax::TAmmeterInstrument*>(doc->m_ammeters[0]);
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->m_branchPart, "V1");
  EXPECT_EQ(meter->m_signalName, "i(v1)");
  zantrax::CSimulationResult* transient = simIF->FindSimulationResult(3);
  ASSERT_NE(transient, nullptr);
  zantrax::TQVSignal* current = transient->FindSignal("i(v1)");
  ASSERT_NE(current, nullptr);
  double last = 0;
  ASSERT_TRUE(current->GetNewestReal(last));
  EXPECT_EQ(meter->m_value, last);
  // The capacitor's charging current at 3 ms, through the 1 kOhm resistor.
  const double flowing = std::exp(-3.0) / 1e3;
  EXPECT_NEAR(std::fabs(meter->m_value), flowing, 0.01 * flowing);
}

// A project just opened has not listed its schematic's parts; the power display lists them and
// gets a wattmeter per part, which reads the part's power vector of the run.
TEST_F(RealProgram, TheRcTransientsWattmeterReadsTheResistorsPower) {
  const std::filesystem::path dir = TestDir() / "part_power";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "rc_lowpass.cpr";
  std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);
  zantrax::CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetACEnabled(false);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  ASSERT_NE(doc, nullptr);
  project->m_showPower = true;
  project->m_samplePeriod = 2e-5;  // a window of the last two steps
  Messages().Clear();

  form->RunBatchClick();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;

  zantrax::TWattMeterInstrument* resistor = nullptr;
  for (zantrax::ProjectInstrument* m : doc->m_wattmeters)
    if (platform::IEquals(m->m_refName, "R1"))
      resistor = dynamic_cast<zantrax::TWattMeterInstrument*>(m);
  ASSERT_NE(resistor, nullptr);
  EXPECT_EQ(resistor->m_signalName, "p(r1)");
  // i²R of the charging current at 3 ms.
  const double power = std::exp(-6.0) / 1e3;
  EXPECT_NEAR(std::fabs(resistor->m_value), power, 0.03 * power);
}

}  // namespace
}  // namespace zxtest
