// The starter parts database in the program as it starts for a user: parts chosen by name as
// the part chooser sends them, dropped by clicks in the real control's view, wired with the
// wire tool by clicks on their pins, and run on ngspice.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "StarterDatabase.h"
#include "TSchematicForm.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;

constexpr const char* kDatabaseKey = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database";

// The program started on a copy of the starter parts database the build made.
class OutsideStarterRuns : public RealProgram {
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
  // The top-left corner the circuit text gives the part.
  std::optional<QPoint> TopLeft(const std::string& ref) {
    const std::regex row("\\(part [^\n]*\\(prop refname \"" + ref +
                         "\"\\)[^\n]*\\(prop topleft \\(point (-?\\d+) (-?\\d+)\\)\\)");
    std::smatch m;
    const std::string text = Text();
    if (!std::regex_search(text, m, row)) return std::nullopt;
    return QPoint(std::stoi(m[1]), std::stoi(m[2]));
  }
  // The device chosen by name and dropped by a click at the view point; its reference name.
  std::string Place(const std::string& device, QPoint at) {
    const int before = Ctl()->GetPartsListCount();
    Ctl()->ChoosePartByName(device);
    QApplication::processEvents();
    QTest::mouseMove(Port(), at);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }

  std::optional<std::string> earlier;
};

// The pins' vertices joined into nets by segments from pin to pin, as the wire tool lays them,
// in the circuit text the control wrote; empty when a pin has no vertex.
std::string Wired(std::string text,
                  const std::vector<std::pair<std::string, std::vector<std::string>>>& nets) {
  std::string pieces;
  for (const auto& [name, pins] : nets) {
    std::vector<std::string> points;
    for (const std::string& pin : pins) {
      const std::size_t colon = pin.find(':');
      const std::string tail = "(property partref \"" + pin.substr(0, colon) +
                               "\")(property pinref \"" + pin.substr(colon + 1) + "\"))";
      // Reference names are listed in lower case and written as the user sees them.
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

class OutsideStarterCircuits : public OutsideStarterRuns {
 protected:
  void SetUp() override {
    OutsideStarterRuns::SetUp();
    ASSERT_TRUE(form->m_database.IsOpen());
    ASSERT_TRUE(form->m_database.IsReadOnly() == false);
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
  // The next free place of a row across the view.
  QPoint Next() {
    const QPoint at(80 + 90 * (placed % 6), 80 + 120 * (placed / 6));
    ++placed;
    return at;
  }
  std::string Place(const std::string& device) {
    const std::string ref = OutsideStarterRuns::Place(device, Next());
    EXPECT_FALSE(ref.empty()) << device << " was not placed";
    return ref;
  }
  // The circuit wired and loaded back into the control; the operating point's node voltages.
  double OperatingPoint(const std::vector<std::pair<std::string, std::vector<std::string>>>& nets,
                        const std::string& node, std::string* deck = nullptr) {
    const std::string text = Wired(Text(), nets);
    EXPECT_FALSE(text.empty()) << Text();
    LoadCircuit(*form, Form(), text);
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
    Messages().Clear();
    CCircuitProject* project = Form()->Document()->GetProject();
    auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (!simIF) return std::nan("");
    simIF->SetEngine(&engine);
    simIF->SetOpEnabled(true);
    form->RunBatchClick();
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
    Messages().Clear();
    if (deck) *deck = std::string(project->GetNetlistText());
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(0);
    zantrax::TQVSignal* v = r ? r->FindSignal(("v(" + node + ")").c_str()) : nullptr;
    return v && v->GetLength() > 0 ? v->GetReal(v->GetLength() - 1) : std::nan("");
  }

  PassedOnEngine engine;
  QTimer watchdog;
  int placed = 0;
};

// Two starter resistors (1k as stored) across the starter DC source (5 V as stored).
TEST_F(OutsideStarterCircuits, TwoStarterResistorsHalveTheStarterSource) {
  const std::string v = Place("Voltage_Source"), r1 = Place("Resistor_generic"),
                    r2 = Place("Resistor_generic"), g = Place("Ground");
  ASSERT_FALSE(v.empty() || r1.empty() || r2.empty() || g.empty());
  std::string deck;
  // The nets are numbered in the order they are drawn: the middle one is "2".
  EXPECT_NEAR(OperatingPoint({{"in", {v + ":+", r1 + ":1"}},
                              {"mid", {r1 + ":2", r2 + ":1"}},
                              {"0", {r2 + ":2", v + ":-", g + ":g"}}},
                             "2", &deck),
              2.5, 1e-4)
      << deck;
  EXPECT_NE(deck.find("R2 2  0  1k"), std::string::npos) << deck;
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// The starter 1N4148 forward biased from the starter source through a starter resistor: the
// drop its stored model gives at that current, (5 V - Vd) / 1k = I with
// Vd = N Vt ln(I / IS) + I RS.
TEST_F(OutsideStarterCircuits, TheStarter1N4148DropsWhatItsModelGives) {
  const std::string v = Place("Voltage_Source"), r = Place("Resistor_generic"), d = Place("1N4148"),
                    g = Place("Ground");
  ASSERT_FALSE(v.empty() || r.empty() || d.empty() || g.empty());
  double vd = 0.6;
  for (int i = 0; i < 100; ++i) {
    const double current = (5.0 - vd) / 1e3;
    vd = 1.8 * 0.025852 * std::log(current / 2.5e-9) + current * 0.6;
  }
  std::string deck;
  EXPECT_NEAR(OperatingPoint({{"in", {v + ":+", r + ":1"}},
                              {"a", {r + ":2", d + ":A"}},
                              {"0", {d + ":K", v + ":-", g + ":g"}}},
                             "2", &deck),
              vd, 2e-3)
      << deck;
  EXPECT_NE(platform::AsciiLower(deck).find(".model d1n4148 d "), std::string::npos) << deck;
}

}  // namespace
}  // namespace zxtest
