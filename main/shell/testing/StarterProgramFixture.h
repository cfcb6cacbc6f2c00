#pragma once
// The program as it starts for a user on a copy of the starter parts database the build made:
// parts chosen by name and dropped by clicks in the real control's view, wired in its circuit
// text, and run on ngspice.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DrawnDivider.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "common/StarterDatabase.h"
#include "TSchematicForm.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {

// Nets by name, each with the "part:pin" names it joins.
using Nets = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The pins' vertices joined into nets by segments from pin to pin, as the wire tool lays them,
// in the circuit text the control wrote; empty when a pin has no vertex.
inline std::string Wired(std::string text, const Nets& nets) {
  std::string pieces;
  for (const auto& [name, pins] : nets) {
    std::vector<std::string> points;
    for (const std::string& pin : pins) {
      const std::size_t colon = pin.find(':');
      const std::string tail = "(property partref \"" + pin.substr(0, colon) +
                               "\")(property pinref \"" + pin.substr(colon + 1) + "\"))";
      // A reference name is one name in any case.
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

// A divider's parts by reference: a source across two resistors in series to ground.
struct DividerParts {
  std::string v, r1, r2, g;
  bool Placed() const { return !(v.empty() || r1.empty() || r2.empty() || g.empty()); }
  // The source's "+" to the upper resistor, the middle between the resistors, and the ground
  // under the lower one and the source's "-".
  Nets Wiring() const {
    return {{"in", {v + ":+", r1 + ":1"}},
            {"mid", {r1 + ":2", r2 + ":1"}},
            {"0", {r2 + ":2", v + ":-", g + ":g"}}};
  }
};

class StarterProgram : public RealProgram {
 protected:
  static constexpr const char* kDatabaseKey =
      "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database";

  // The program started with its settings naming this test's copy of the starter database.
  void SetUp() override {
    QtApp();
    const std::filesystem::path starter = QCoreApplication::applicationDirPath().toStdString() +
                                          "/" + common::kStarterDatabaseName;
    ASSERT_TRUE(std::filesystem::exists(starter)) << starter;
    database = TestDir() / (TestFileStem() + ".mdb");
    std::filesystem::copy_file(starter, database,
                               std::filesystem::copy_options::overwrite_existing);
    RealProgram::SetUp();
  }
  void PrepareSettings(platform::Settings& settings) override {
    settings.SetString(kDatabaseKey, "PathName", database.string());
    // The instrument panel closed: the clicks that place parts reach across the whole view.
    settings.SetBool("Software\\Tarnwick Software\\Zantrax5\\Settings\\General",
                     "Show Instruments", false);
  }
  void TearDown() override {
    watchdog.stop();
    RealProgram::TearDown();
  }

  // The program started, its window active for clicks; a dialog it raises a failure when asked.
  void StartActive(bool watchDialogs) {
    StarterProgram::SetUp();
    if (HasFatalFailure()) return;
    Activate();
    if (HasFatalFailure()) return;
    if (watchDialogs) WatchForDialogs();
  }
  // The database open, the start-up schematic there and its window active for clicks.
  void Activate() {
    ASSERT_TRUE(form->m_database.IsOpen());
    ASSERT_NE(Form(), nullptr);
    QApplication::setActiveWindow(Port()->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Port()->window()));
  }
  // A dialog the user would have to answer fails the test instead of waiting for ever.
  void WatchForDialogs() {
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

  zantrax::TSchematicForm* Form() { return StartupSchematicForm(*form); }
  zantrax::SchematicControl* Ctl() { return Form()->Document()->Ctl(); }
  QWidget* Port() { return CircuitViewOf(Form())->viewport(); }
  std::string Text() {
    Form()->Document()->SelectCircuit();
    return std::string(Ctl()->GetEdifText());
  }

  // The device chosen by name as the part chooser sends it.
  void Choose(const std::string& device) {
    Ctl()->ChoosePartByName(device);
    QApplication::processEvents();
  }
  // A click at the view point, the pointer moved there first; from the point plus `approach`
  // when that is not null (a pointer already at the point sends no move). Then the pause a
  // user leaves before the next action: the program's idle work runs the schematic jobs the
  // click recorded (a placed part's job makes it the active part), as it does between two
  // clicks of a hand, however busy the machine.
  void ClickAt(QPoint at, QPoint approach = {}) {
    if (!approach.isNull()) QTest::mouseMove(Port(), at + approach);
    QTest::mouseMove(Port(), at);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !app().m_schematicJobs.AnyPending(); }, 5000))
        << "the schematic's jobs were left pending";
  }
  // The device chosen by name and dropped by a click at the view point; its reference name as
  // the parts list holds it last, empty when nothing was placed.
  std::string PlaceAt(const std::string& device, QPoint at) {
    const int before = Ctl()->GetPartsListCount();
    Choose(device);
    ClickAt(at);
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }
  // The first pixel the view draws dark for a part dropped at the point (searched from above
  // it, left to right), moved in by two pixels; (-1, -1) when nothing is drawn near it.
  QPoint DrawnPixelNear(QPoint at) {
    const QImage image = Port()->grab().toImage();
    for (int y = std::max(0, at.y() - 40); y < at.y() + 60; ++y)
      for (int x = std::max(0, at.x() - 40); x < at.x() + 60; ++x)
        if (x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 40)
          return {x + 2, y + 2};
    return {-1, -1};
  }
  // The next free place of a row of six across the view.
  QPoint Next() {
    const QPoint at(80 + 90 * (placed % 6), 80 + 120 * (placed / 6));
    ++placed;
    return at;
  }

  // The device dropped by a click at the next free place, a failure when it was not placed;
  // its reference name.
  std::string PlaceNext(const std::string& device) {
    const std::string ref = PlaceAt(device, Next());
    EXPECT_FALSE(ref.empty()) << device << " was not placed";
    return ref;
  }
  // The starter source, two starter resistors and a ground, each dropped at the next place.
  DividerParts PlaceDivider() {
    return {PlaceNext("Voltage_Source"), PlaceNext("Resistor_generic"),
            PlaceNext("Resistor_generic"), PlaceNext("Ground")};
  }

  // The operating point of the circuit as it is, run on the engine with every message a
  // failure; the node's voltage, and the deck that ran.
  double RunOperatingPoint(zantrax::SimIfEngine& engine, const std::string& node,
                           std::string* deck = nullptr) {
    FailOnMessages();
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (!simIF) return std::nan("");
    simIF->SetEngine(&engine);
    simIF->SetOpEnabled(true);
    form->RunBatchClick();
    FailOnMessages();
    if (deck) *deck = std::string(project->GetNetlistText());
    return Volts(node);
  }
  // The circuit wired and loaded back into the control, then its operating point run.
  double WiredOperatingPoint(zantrax::SimIfEngine& engine, const Nets& nets,
                             const std::string& node, std::string* deck = nullptr) {
    const std::string text = Wired(Text(), nets);
    EXPECT_FALSE(text.empty()) << Text();
    LoadCircuit(*form, Form(), text);
    return RunOperatingPoint(engine, node, deck);
  }
  // The node's voltage at the end of the last run; NaN when the run has none.
  double Volts(const std::string& node) { return LastValue("v(" + node + ")"); }
  // The signal's value at the end of the last run ("m1.id"); NaN when the run has none.
  double LastValue(const std::string& signal) {
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    zantrax::CSimulationResult* r = simIF ? simIF->FindSimulationResult(0) : nullptr;
    zantrax::TQVSignal* v = r ? r->FindSignal(signal.c_str()) : nullptr;
    return v && v->GetLength() > 0 ? v->GetReal(v->GetLength() - 1) : std::nan("");
  }
  // Each message said so far a failure, and then cleared.
  static void FailOnMessages() {
    for (const std::string& m : platform::testing::Messages().Texts())
      ADD_FAILURE() << "message: " << m;
    platform::testing::Messages().Clear();
  }

  std::filesystem::path database;
  QTimer watchdog;
  int placed = 0;
};

}  // namespace zxtest
