// The schematic control's methods as the program calls them, in the program as it starts for a
// user on a copy of the starter parts database: parts chosen by name and dropped by clicks,
// the host's lists and queries, odd arguments, text exchange and runs on ngspice.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "OutsideCircuits.h"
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

class OutsideHostMethods : public RealProgram {
 protected:
  void SetUp() override {
    QtApp();
    const fs::path starter = QCoreApplication::applicationDirPath().toStdString() + "/" +
                             zantrax::shell::kStarterDatabaseName;
    ASSERT_TRUE(fs::exists(starter)) << starter;
    database =
        TestDir() /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".mdb");
    fs::copy_file(starter, database, fs::copy_options::overwrite_existing);
    earlier = platform::Settings::Registry().Get(kDatabaseKey, "PathName");
    platform::Settings::Registry().SetString(kDatabaseKey, "PathName", database.string());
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
    watchdog.stop();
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
  // The device chosen by name and dropped by a click at the next free place; its reference
  // name, empty when nothing was placed.
  std::string Place(const std::string& device) {
    const QPoint at(60 + 70 * (placed % 5), 60 + 90 * (placed / 5));
    ++placed;
    const int before = Ctl()->GetPartsListCount();
    Ctl()->ChoosePartByName(device);
    QApplication::processEvents();
    QTest::mouseMove(Port(), at);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> said = Messages().Texts();
    Messages().Clear();
    return said;
  }

  // The circuit wired and loaded back into the control; the operating point's voltage of the
  // node, and the deck that ran.
  double OperatingPoint(const std::vector<std::pair<std::string, std::vector<std::string>>>& nets,
                        const std::string& node, std::string* deck = nullptr) {
    const std::string text = Wired(Text(), nets);
    EXPECT_FALSE(text.empty()) << Text();
    LoadCircuit(*form, Form(), text);
    return Run(node, deck);
  }
  // The operating point of the circuit as it is; the node's voltage.
  double Run(const std::string& node, std::string* deck = nullptr) {
    for (const std::string& m : TakeMessages()) ADD_FAILURE() << "message: " << m;
    CCircuitProject* project = Form()->Document()->GetProject();
    auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (!simIF) return std::nan("");
    simIF->SetEngine(&engine);
    simIF->SetOpEnabled(true);
    form->RunBatchClick();
    for (const std::string& m : TakeMessages()) ADD_FAILURE() << "message: " << m;
    if (deck) *deck = std::string(project->GetNetlistText());
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(0);
    zantrax::TQVSignal* v = r ? r->FindSignal(("v(" + node + ")").c_str()) : nullptr;
    return v && v->GetLength() > 0 ? v->GetReal(v->GetLength() - 1) : std::nan("");
  }

  // The pins' vertices joined into nets by segments from pin to pin, as the wire tool lays
  // them, in the circuit text the control wrote; empty when a pin has no vertex.
  static std::string Wired(
      std::string text, const std::vector<std::pair<std::string, std::vector<std::string>>>& nets) {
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

  PassedOnEngine engine;
  fs::path database;
  std::optional<std::string> earlier;
  QTimer watchdog;
  int placed = 0;
};

// The starter DC source (5 V as stored) across two starter resistors: the host reads the
// source's DC value as the run uses it, and the value it sets is the one the next run uses.
TEST_F(OutsideHostMethods, TheHostReadsAndSetsTheDcValueTheStarterSourceRunsWith) {
  const std::string v = Place("Voltage_Source"), r1 = Place("Resistor_generic"),
                    r2 = Place("Resistor_generic"), g = Place("Ground");
  ASSERT_FALSE(v.empty() || r1.empty() || r2.empty() || g.empty());
  EXPECT_EQ(std::string(Ctl()->GetPrimaryParamName(v)), "dc");
  EXPECT_EQ(std::string(Ctl()->GetPrimaryParamValue(v)), "5");
  EXPECT_NEAR(Form()->GetParamValueAsNumber(v, "dc"), 5.0, 1e-12);
  std::string deck;
  EXPECT_NEAR(OperatingPoint({{"in", {v + ":+", r1 + ":1"}},
                              {"mid", {r1 + ":2", r2 + ":1"}},
                              {"0", {r2 + ":2", v + ":-", g + ":g"}}},
                             "2", &deck),
              2.5, 1e-6)
      << deck;
  Form()->SetParamValue(v, "dc", "3", true);
  EXPECT_EQ(std::string(Ctl()->GetPrimaryParamValue(v)), "3");
  EXPECT_NEAR(Form()->GetParamValueAsNumber(v, "dc"), 3.0, 1e-12);
  EXPECT_NEAR(Run("2", &deck), 1.5, 1e-6) << deck;
}

// The title box's fields are kept through the circuit text: what was typed into them is read
// back, and the box keeps fields to type into.
TEST_F(OutsideHostMethods, TheTitleBoxKeepsItsFieldsThroughTheCircuitText) {
  ASSERT_FALSE(Place("Resistor_generic").empty());
  std::string text = Text();
  const std::string field = "(prop \"title\"  (value (prop strValue \"\")";
  const std::size_t at = text.find(field);
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, field.size(), "(prop \"title\"  (value (prop strValue \"Preamp 2\")");
  LoadCircuit(*form, Form(), text);
  const std::string read = Text();
  EXPECT_NE(read.find("(prop \"title\"  (value (prop strValue \"Preamp 2\")"), std::string::npos)
      << read;
  EXPECT_NE(read.find("(paramDefn (prop name \"author\")"), std::string::npos) << read;
  LoadCircuit(*form, Form(), read);
  EXPECT_EQ(Text(), read);
}

// A chain of 499 resistors across a 5 V source: the host lists every part and node, the
// circuit text reads back as written, and each node of the chain sits where the division
// puts it.
TEST_F(OutsideHostMethods, FiveHundredPartsAreListedReadBackAndRunAsDivided) {
  constexpr int kResistors = 499;
  std::vector<DrawnPart> parts{{"GND", "GND1", "", {"0"}}, {"VDC", "V1", "5", {"n0", "0"}}};
  for (int i = 0; i < kResistors; ++i)
    parts.push_back(
        {"R",
         "R" + std::to_string(i + 1),
         "1k",
         {"n" + std::to_string(i), i + 1 == kResistors ? "0" : "n" + std::to_string(i + 1)}});
  LoadCircuit(*form, Form(), DrawnCircuit(parts));
  zantrax::SchematicControl* c = Ctl();
  ASSERT_EQ(c->GetPartsListCount(), kResistors + 2);
  EXPECT_EQ(std::string(c->GetPartRefname(0)), "gnd1");
  EXPECT_EQ(std::string(c->GetPartRefname(kResistors + 1)), "r499");
  EXPECT_EQ(std::string(c->GetPartRefname(kResistors + 2)), "");
  EXPECT_EQ(std::string(c->GetNodeName("R250", 0)), "n249");
  EXPECT_EQ(std::string(c->GetNodeName("R499", 1)), "0");
  const int nodes = c->GetNodeListCount();
  std::set<std::string> listed;
  for (int i = 0; i < nodes; ++i)
    listed.insert(std::string(c->GetNodeListEntry(static_cast<std::int16_t>(i))));
  for (int i = 0; i < kResistors; ++i)
    EXPECT_TRUE(listed.count("n" + std::to_string(i))) << "n" << i;
  const std::string text = Text();
  LoadCircuit(*form, Form(), text);
  EXPECT_EQ(Text(), text);
  ASSERT_EQ(c->GetPartsListCount(), kResistors + 2);
  std::string deck;
  EXPECT_NEAR(Run("n0", &deck), 5.0, 1e-6) << deck;
  for (int k : {1, 100, 250, 498}) {
    SCOPED_TRACE(k);
    CCircuitProject* project = Form()->Document()->GetProject();
    auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(0);
    zantrax::TQVSignal* at = r ? r->FindSignal(("v(n" + std::to_string(k) + ")").c_str()) : nullptr;
    ASSERT_NE(at, nullptr);
    // The simulator's 1e-12 S from every node to ground draws the middle of the chain
    // down by up to 8e-5 V.
    EXPECT_NEAR(at->GetReal(at->GetLength() - 1), 5.0 * (kResistors - k) / kResistors, 1e-4);
  }
}
}  // namespace
}  // namespace zxtest
