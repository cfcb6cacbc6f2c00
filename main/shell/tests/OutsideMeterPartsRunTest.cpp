// Meter parts of the starter parts database in the program as it starts for a user: a voltmeter
// and an ammeter chosen by name and dropped into the real control's view, wired into a divider
// and run on ngspice with the meter texts shown; the meters read what the circuit gives.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "NodeLabels.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "StarterDatabase.h"
#include "TSchematicForm.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;

constexpr const char* kDatabaseKey = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database";

// The pins' vertices joined into nets by segments from pin to pin, as the wire tool lays them;
// empty when a pin has no vertex.
std::string Wired(std::string text,
                  const std::vector<std::pair<std::string, std::vector<std::string>>>& nets) {
  std::string pieces;
  for (const auto& [name, pins] : nets) {
    std::vector<std::string> points;
    for (const std::string& pin : pins) {
      const std::size_t colon = pin.find(':');
      const std::string tail = "(property partref \"" + pin.substr(0, colon) +
                               "\")(property pinref \"" + pin.substr(colon + 1) + "\"))";
      const std::size_t at = platform::AsciiLower(text).find(platform::AsciiLower(tail));
      if (at == std::string::npos) {
        ADD_FAILURE() << "no vertex for " << pin;
        return {};
      }
      const std::size_t from = text.rfind("(Vertex (property location (point ", at);
      const std::size_t open = from + std::string("(Vertex (property location (point ").size();
      points.push_back(text.substr(open, text.find(')', open) - open));
      text.insert(at, "(property wire \"" + name + "\")");
    }
    for (std::size_t i = 1; i < points.size(); ++i)
      pieces += " (pointpair (point " + points[i - 1] + ") (point " + points[i] + "))";
  }
  const std::size_t first = text.find("(Vertex ");
  if (first == std::string::npos) return {};
  text.insert(first, pieces + "\n");
  return text;
}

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

class OutsideMeterParts : public RealProgram {
 protected:
  void SetUp() override {
    QtApp();
    const fs::path starter = QCoreApplication::applicationDirPath().toStdString() + "/" +
                             zantrax::shell::kStarterDatabaseName;
    ASSERT_TRUE(fs::exists(starter)) << starter;
    const fs::path copy =
        TestDir() /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".mdb");
    fs::copy_file(starter, copy, fs::copy_options::overwrite_existing);
    earlier = platform::Settings::Registry().Get(kDatabaseKey, "PathName");
    platform::Settings::Registry().SetString(kDatabaseKey, "PathName", copy.string());
    RealProgram::SetUp();
    ASSERT_TRUE(form->m_database.IsOpen());
    ASSERT_NE(Form(), nullptr);
    QApplication::setActiveWindow(Port()->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Port()->window()));
    // A dialog the user would have to answer fails the test instead of waiting for ever.
    watchdog.setInterval(500);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      std::string said;
      for (QLabel* label : dialog->findChildren<QLabel*>())
        said += label->text().toStdString() + " ";
      ADD_FAILURE() << "the dialog \"" << dialog->windowTitle().toStdString()
                    << "\" asked: " << said;
      dialog->close();
    });
    watchdog.start();
  }
  void TearDown() override {
    RealProgram::TearDown();
    if (earlier)
      platform::Settings::Registry().SetString(kDatabaseKey, "PathName", *earlier);
    else
      platform::Settings::Registry().Remove(kDatabaseKey, "PathName");
  }

  zantrax::TSchematicForm* Form() { return StartupSchematicForm(*form); }
  zantrax::SchematicControl* Ctl() { return Form()->Document()->Ctl(); }
  QWidget* Port() { return CircuitViewOf(Form())->viewport(); }
  std::string Text() {
    Form()->Document()->SelectCircuit();
    return std::string(Ctl()->GetEdifText());
  }
  // The device chosen by name and dropped by a click at the next free place; its reference.
  std::string Place(const std::string& device) {
    const QPoint at(80 + 90 * (placed % 6), 80 + 120 * (placed / 6));
    ++placed;
    const int before = Ctl()->GetPartsListCount();
    Ctl()->ChoosePartByName(device);
    QApplication::processEvents();
    QTest::mouseMove(Port(), at);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(Ctl()->GetPartsListCount(), before + 1) << device << " was not placed";
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }
  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    Messages().Clear();
    return all;
  }
  template <typename Meter>
  static Meter* Named(const zantrax::CTypedPtrArray<zantrax::ProjectInstrument>& list,
                      std::string_view name) {
    for (zantrax::ProjectInstrument* m : list)
      if (m && platform::IEquals(m->m_name, name)) return dynamic_cast<Meter*>(m);
    return nullptr;
  }

  PassedOnEngine engine;
  QTimer watchdog;
  int placed = 0;
  std::optional<std::string> earlier;
};

// The starter source (5 V) through an ammeter and two starter resistors (1k each) to ground,
// the voltmeter across the lower one: its first run lists both meter parts with no warning.
TEST_F(OutsideMeterParts, AVoltmeterAndAnAmmeterPartRunWithTheDividerWithoutAWarning) {
  const std::string v = Place("Voltage_Source"), am = Place("Ammeter"),
                    r1 = Place("Resistor_generic"), r2 = Place("Resistor_generic"),
                    vm = Place("Voltmeter"), g = Place("Ground");
  ASSERT_FALSE(v.empty() || am.empty() || r1.empty() || r2.empty() || vm.empty() || g.empty());
  const std::string text = Wired(Text(), {{"in", {v + ":+", am + ":+"}},
                                          {"a", {am + ":-", r1 + ":1"}},
                                          {"mid", {r1 + ":2", r2 + ":1", vm + ":+"}},
                                          {"0", {r2 + ":2", vm + ":-", v + ":-", g + ":g"}}});
  ASSERT_FALSE(text.empty()) << Text();
  LoadCircuit(*form, Form(), text);
  EXPECT_EQ(Said(), "");
  zantrax::CCktDoc* doc = Form()->Document();
  CCircuitProject* project = doc->GetProject();
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  simIF->SetOpEnabled(true);
  project->m_showMeterText = true;
  // The first run of the circuit as drawn: the voltmeter across the lower resistor is no
  // shorted one.
  form->RunBatchClick();
  EXPECT_EQ(Said(), "") << project->GetNetlistText();

  auto* volts = Named<zantrax::TVoltmeterInstrument>(doc->m_voltmeters, vm);
  ASSERT_NE(volts, nullptr) << doc->m_voltmeters.Count() << "\n" << project->GetNetlistText();
  EXPECT_TRUE(volts->m_isMeterPart || volts->m_isPartInstrument);
  auto* amps = Named<zantrax::TAmmeterInstrument>(doc->m_ammeters, am);
  ASSERT_NE(amps, nullptr) << doc->m_ammeters.Count() << "\n" << project->GetNetlistText();
  EXPECT_TRUE(amps->m_isMeterPart || amps->m_isPartInstrument);
}

// The same divider: the voltmeter reads 2.5 V and the ammeter 2.5 mA, and the voltmeter part on
// the schematic holds its reading. The voltmeter's instrument took the part's pins when it was
// placed, before they were wired: the run reads them again.
TEST_F(OutsideMeterParts, TheMeterPartsReadTheDividerAndShowItOnTheSchematic) {
  const std::string v = Place("Voltage_Source"), am = Place("Ammeter"),
                    r1 = Place("Resistor_generic"), r2 = Place("Resistor_generic"),
                    vm = Place("Voltmeter"), g = Place("Ground");
  ASSERT_FALSE(v.empty() || am.empty() || r1.empty() || r2.empty() || vm.empty() || g.empty());
  const std::string text = Wired(Text(), {{"in", {v + ":+", am + ":+"}},
                                          {"a", {am + ":-", r1 + ":1"}},
                                          {"mid", {r1 + ":2", r2 + ":1", vm + ":+"}},
                                          {"0", {r2 + ":2", vm + ":-", v + ":-", g + ":g"}}});
  ASSERT_FALSE(text.empty()) << Text();
  LoadCircuit(*form, Form(), text);
  CCircuitProject* project = Form()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  simIF->SetOpEnabled(true);
  project->m_showMeterText = true;
  form->RunBatchClick();
  EXPECT_EQ(Said(), "");
  zantrax::CCktDoc* doc = Form()->Document();
  auto* volts = Named<zantrax::TVoltmeterInstrument>(doc->m_voltmeters, vm);
  ASSERT_NE(volts, nullptr);
  EXPECT_NEAR(volts->m_value, 2.5, 2.5e-3);
  auto* amps = Named<zantrax::TAmmeterInstrument>(doc->m_ammeters, am);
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
