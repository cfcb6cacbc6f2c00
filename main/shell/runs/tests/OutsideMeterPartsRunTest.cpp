// Meter parts of the starter parts database in the program as it starts for a user: a voltmeter
// and an ammeter chosen by name and dropped into the real control's view, wired into a divider
// and run on ngspice with the meter texts shown; the meters read what the circuit gives.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "NodeLabels.h"
#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "platform/Text.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;

// The reading a meter part's behaviour holds in the circuit text, as a number; none when the
// text has no behaviour of that reference or no reading.
std::optional<double> MeterReading(const std::string& text, const std::string& ref) {
  // Reference names are listed in lower case and written as the user sees them.
  const std::size_t at =
      platform::AsciiLower(text).find(platform::AsciiLower("(prop refname \"" + ref + "\")"));
  if (at == std::string::npos) return std::nullopt;
  const std::size_t behaviour = text.rfind("(PrimitiveBehavior ", at);
  if (behaviour == std::string::npos || text.find("(part ", behaviour) < at) return std::nullopt;
  const std::string key = "(prop \"value\"  (value (prop strValue \"";
  const std::size_t value = text.find(key, at);
  const std::size_t end = text.find("(PrimitiveBehavior ", at);
  if (value == std::string::npos || value > end) return std::nullopt;
  const std::size_t from = value + key.size();
  return LabelValue(text.substr(from, text.find('"', from) - from));
}

class OutsideMeterParts : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }

  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    Messages().Clear();
    return all;
  }

  // The starter source (5 V) through the ammeter and two starter resistors (1k each) to ground,
  // the voltmeter across the lower one: placed, wired and loaded back with what loading said
  // checked, set for an operating point on the engine with the meter texts shown. Its project,
  // null when it could not be built; the meters' references in vm and am.
  CCircuitProject* MeteredDivider(std::string& vm, std::string& am, bool quiet) {
    const std::string v = PlaceNext("Voltage_Source");
    am = PlaceNext("Ammeter");
    const std::string r1 = PlaceNext("Resistor_generic"), r2 = PlaceNext("Resistor_generic");
    vm = PlaceNext("Voltmeter");
    const std::string g = PlaceNext("Ground");
    if (v.empty() || am.empty() || r1.empty() || r2.empty() || vm.empty() || g.empty()) {
      ADD_FAILURE() << "a part was not placed";
      return nullptr;
    }
    const std::string text = Wired(Text(), {{"in", {v + ":+", am + ":+"}},
                                            {"a", {am + ":-", r1 + ":1"}},
                                            {"mid", {r1 + ":2", r2 + ":1", vm + ":+"}},
                                            {"0", {r2 + ":2", vm + ":-", v + ":-", g + ":g"}}});
    if (text.empty()) {
      ADD_FAILURE() << Text();
      return nullptr;
    }
    LoadCircuit(*form, Form(), text);
    if (quiet) {
      EXPECT_EQ(Said(), "");
    }
    CCircuitProject* project = Form()->Document()->GetProject();
    if (!project) return nullptr;
    auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (!simIF) {
      ADD_FAILURE() << "no run interface";
      return nullptr;
    }
    simIF->SetEngine(&engine);
    simIF->SetOpEnabled(true);
    project->m_showMeterText = true;
    return project;
  }

  PassedOnEngine engine;
};

// The starter source (5 V) through an ammeter and two starter resistors (1k each) to ground,
// the voltmeter across the lower one: its first run lists both meter parts with no warning.
TEST_F(OutsideMeterParts, AVoltmeterAndAnAmmeterPartRunWithTheDividerWithoutAWarning) {
  std::string vm, am;
  CCircuitProject* project = MeteredDivider(vm, am, true);
  ASSERT_NE(project, nullptr);
  zantrax::CCktDoc* doc = Form()->Document();
  // The first run of the circuit as drawn: the voltmeter across the lower resistor is no
  // shorted one.
  form->RunBatchClick();
  EXPECT_EQ(Said(), "") << project->GetNetlistText();

  auto* volts = MeterNamed<zantrax::TVoltmeterInstrument>(doc->m_voltmeters, vm);
  ASSERT_NE(volts, nullptr) << doc->m_voltmeters.Count() << "\n" << project->GetNetlistText();
  EXPECT_TRUE(volts->m_usePart);
  auto* amps = MeterNamed<zantrax::TAmmeterInstrument>(doc->m_ammeters, am);
  ASSERT_NE(amps, nullptr) << doc->m_ammeters.Count() << "\n" << project->GetNetlistText();
  EXPECT_TRUE(amps->m_usePart);
}

// The same divider: the voltmeter reads 2.5 V and the ammeter 2.5 mA, and the voltmeter part on
// the schematic holds its reading. The voltmeter's instrument took the part's pins when it was
// placed, before they were wired: the run reads them again.
TEST_F(OutsideMeterParts, TheMeterPartsReadTheDividerAndShowItOnTheSchematic) {
  std::string vm, am;
  CCircuitProject* project = MeteredDivider(vm, am, false);
  ASSERT_NE(project, nullptr);
  form->RunBatchClick();
  EXPECT_EQ(Said(), "");
  zantrax::CCktDoc* doc = Form()->Document();
  auto* volts = MeterNamed<zantrax::TVoltmeterInstrument>(doc->m_voltmeters, vm);
  ASSERT_NE(volts, nullptr);
  EXPECT_NEAR(volts->m_value, 2.5, 2.5e-3);
  auto* amps = MeterNamed<zantrax::TAmmeterInstrument>(doc->m_ammeters, am);
  ASSERT_NE(amps, nullptr);
  EXPECT_NEAR(std::fabs(amps->m_value), 2.5e-3, 2.5e-6);

  project->PushDisplayStatus(false);
  const std::string circuit = Text();
  const std::optional<double> shownVolts = MeterReading(circuit, vm);
  ASSERT_TRUE(shownVolts.has_value()) << circuit;
  EXPECT_NEAR(*shownVolts, 2.5, 0.01);
}

}  // namespace
}  // namespace zxtest
