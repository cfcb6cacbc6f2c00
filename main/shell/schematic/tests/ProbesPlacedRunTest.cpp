// The Probes menu in the program as it starts for a user on the starter database: each item
// places a probe part, dropped by a click on a node of a divider drawn in the real control's
// view; the probe reads that node (or the pin's current) and a run on ngspice gives the probe's
// own signal without a line of the probe in the deck.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "MainMenus.h"
#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "DialogDriving.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/grapheditors/MeterMarkerPlotsDialog.h"
#include "zantrax/graphs/GraphDoc.h"
#include "ProjectSimIfBinding.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/signals.h"
#include "platform/Text.h"

namespace zxtest {
namespace {

using platform::testing::Messages;

class ProbesPlaced : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    DrawDivider();
  }

  // The starter divider dropped at points of the view's grid, wired through its circuit text
  // and loaded back where it lies.
  void DrawDivider() {
    divider = {PlaceAt("Voltage_Source", {80, 80}), PlaceAt("Resistor_generic", {200, 80}),
               PlaceAt("Resistor_generic", {320, 80}), PlaceAt("Ground", {440, 80})};
    ASSERT_TRUE(divider.Placed());
    const std::optional<QPoint> first = VertexOf(divider.r1, "1");
    ASSERT_TRUE(first);
    // Where the view shows the point the circuit text gives: the resistor's first pin lies
    // at the point its drop click was on.
    offset = QPoint(200, 80) - *first / 8;
    const std::string text = Wired(Text(), divider.Wiring());
    ASSERT_FALSE(text.empty());
    Ctl()->AppendEdifText(text, 1);
    Ctl()->RestoreSchematicFromEdifText("");
    QApplication::processEvents();
  }
  // The vertex the circuit text ties to the part's pin.
  std::optional<QPoint> VertexOf(const std::string& ref, const std::string& pin) {
    const std::regex row(
        "\\(Vertex \\(property location \\(point (-?\\d+) (-?\\d+)\\)\\)[^\n]*"
        "\\(property partref \"" +
            ref + "\"\\)\\(property pinref \"" + pin + "\"\\)",
        std::regex::icase);
    std::smatch m;
    const std::string text = Text();
    if (!std::regex_search(text, m, row)) return std::nullopt;
    return QPoint(std::stoi(m[1]), std::stoi(m[2]));
  }
  // The Probes item chosen from the menu bar and its probe dropped by a click on the pin's
  // vertex; the probe's reference name, empty when nothing was placed.
  std::string ProbeAt(const char* caption, const std::string& ref, const std::string& pin) {
    QAction* probes = zantrax::shell::FindMenuItem(form->MainMenuBar->actions(), "Probes");
    QAction* item = probes && probes->menu()
                        ? zantrax::shell::FindMenuItem(probes->menu()->actions(), caption)
                        : nullptr;
    const std::optional<QPoint> at = VertexOf(ref, pin);
    if (!item || !at) {
      ADD_FAILURE() << "no item " << caption << " or no vertex at " << ref << ":" << pin;
      return {};
    }
    const int before = Ctl()->GetPartsListCount();
    item->trigger();
    QApplication::processEvents();
    // The pointer comes from a point of the view's grid, as the probe's image follows it in
    // whole grid steps from where it started.
    ClickAt(*at / 8 + offset, QPoint(36, 24));
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }
  // The newest run's signal of the name, at its last point (an expression worked out first);
  // NaN when the run has none.
  double LastValue(const std::string& name) {
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    zantrax::CSimulationResult* r = simIF ? simIF->FindSimulationResult(0) : nullptr;
    zantrax::TQVSignal* s = r ? r->FindSignal(name.c_str()) : nullptr;
    if (s && s->GetLength() == 0) s->EvaluateFromScratch(false);
    return s && s->GetLength() > 0 ? s->GetReal(s->GetLength() - 1) : std::nan("");
  }

  // The text of the newest run's signal of the name; empty when the run has none.
  std::string SignalText(const std::string& name) {
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    zantrax::CSimulationResult* r = simIF ? simIF->FindSimulationResult(0) : nullptr;
    zantrax::TQVSignal* s = r ? r->FindSignal(name.c_str()) : nullptr;
    return s ? std::string(s->text) : std::string();
  }
  // The newest run's signal names, for a failure's message.
  std::string SignalNames() {
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    zantrax::CSimulationResult* r = simIF ? simIF->FindSimulationResult(0) : nullptr;
    std::string names;
    for (int i = 0; r && i < r->GetSignalCount(); ++i)
      if (zantrax::TQVSignal* s = r->GetSignalAt(i))
        names += std::string(s->GetTitle()) + "=" + std::string(s->GetSpiceName()) + " ";
    return names;
  }

  DividerParts divider;
  QPoint offset;
  PassedOnEngine engine;
};

// Probes > Voltage on the divider's middle node places the starter's "Probe V" there; the probe
// names that node, the operating point runs with no line of the probe in its deck, and the run
// holds the probe's own signal at the middle voltage, half the source's 5 V.
TEST_F(ProbesPlaced, AVoltageProbeOnTheMiddleNodeGivesItsVoltageInTheRun) {
  const std::string probe = ProbeAt("Voltage", divider.r1, "2");
  ASSERT_TRUE(platform::IEquals(probe, "VP1")) << probe;
  FailOnMessages();
  EXPECT_EQ(std::string(Ctl()->GetProbeText(probe)), "v(2)");
  EXPECT_NE(Ctl()->IsVoltageProbe(probe), 0);
  std::string deck;
  EXPECT_NEAR(RunOperatingPoint(engine, "2", &deck), 2.5, 1e-6) << deck;
  EXPECT_EQ(platform::AsciiLower(deck).find("vp1"), std::string::npos) << deck;
  EXPECT_NEAR(LastValue(platform::AsciiLower(probe)), 2.5, 1e-6);
}

// Probes > Current on the lower resistor's top pin places "Probe I", which reads that
// resistor's current; the run holds the probe's signal over the probe's text, and the current it
// names is the divider's, 5 V over 2 kOhm.
TEST_F(ProbesPlaced, ACurrentProbeOnAResistorPinReadsThatResistorsCurrentInTheRun) {
  const std::string probe = ProbeAt("Current", divider.r2, "1");
  ASSERT_TRUE(platform::IEquals(probe, "IP1")) << probe;
  FailOnMessages();
  EXPECT_NE(Ctl()->IsCurrentProbe(probe), 0);
  const std::string text(Ctl()->GetProbeText(probe));
  EXPECT_NE(text.find("i(r2)"), std::string::npos) << text;
  std::string deck;
  RunOperatingPoint(engine, "2", &deck);
  EXPECT_EQ(platform::AsciiLower(deck).find("ip1"), std::string::npos) << deck;
  EXPECT_EQ(SignalText(platform::AsciiLower(probe)), text) << SignalNames();
  EXPECT_NEAR(std::fabs(LastValue("i(r2)")), 2.5e-3, 1e-8) << SignalNames();
}

// Every item of the Probes menu places a probe on the node, none answers that a part is
// missing from the database, and each probe reads the node through the item's function.
TEST_F(ProbesPlaced, EveryProbesItemPlacesAProbeThatReadsTheNodeThroughItsFunction) {
  struct Case {
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {"Voltage", "v(2)"},
      {"Voltage (Db)", "db(v(2))"},
      {"Voltage (Mag)", "mag(v(2))"},
      {"Voltage (Ph-deg)", "ph_deg(v(2))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const std::string probe = ProbeAt(c.caption, divider.r1, "2");
    ASSERT_FALSE(probe.empty());
    FailOnMessages();
    EXPECT_EQ(std::string(Ctl()->GetProbeText(probe)), c.text);
  }
  for (const char* caption : {"Current", "Current (Db)", "Current (Mag)", "Current (Ph-deg)"}) {
    SCOPED_TRACE(caption);
    const std::string probe = ProbeAt(caption, divider.r2, "1");
    ASSERT_FALSE(probe.empty());
    FailOnMessages();
    EXPECT_NE(Ctl()->IsCurrentProbe(probe), 0);
  }
}

// An AC sweep run from the program, then Probes > Voltage (Db) dropped on the divider's middle
// node and the sweep run again: the new graph draws the probe's curve, the node's gain in
// decibels (half the source, -6 dB), though the graph before it had no such curve.
TEST_F(ProbesPlaced, ADecibelProbeIsDrawnInTheACSweepsGraph) {
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  simIF->SetACEnabled(true);
  form->RunBatchClick();
  QApplication::processEvents();
  FailOnMessages();
  // The schematic made the active form again, as a click on it does after the graph came up.
  auto* tabbed = dynamic_cast<zantrax::TabbedWindow*>(project->GetProjectForm());
  ASSERT_NE(tabbed, nullptr);
  if (zantrax::CWindow* sheet = Form()->Document()->GetTabSheet()) tabbed->ShowSheet(sheet);
  tabbed->ChangeActiveForm(tabbed->CurrentForm(), Form());
  QApplication::processEvents();
  const std::string probe = ProbeAt("Voltage (Db)", divider.r1, "2");
  ASSERT_FALSE(probe.empty());
  FailOnMessages();
  form->RunBatchClick();
  QApplication::processEvents();
  FailOnMessages();
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr; doc && doc->m_analysisKind == 2)
      graph = doc;
  ASSERT_NE(graph, nullptr) << "the AC sweep drew no graph";
  zantrax::TQVSignal* drawn = nullptr;
  std::string titles;
  for (int i = 0; i < graph->GetPlotCount(); ++i) {
    zantrax::TQVSignal* plot = graph->GetPlotAt(i);
    if (!plot || plot->deleted) continue;
    titles += std::string(plot->GetTitle()) + " ";
    if (platform::IEquals(plot->GetFullTitle(), probe)) drawn = plot;
  }
  ASSERT_NE(drawn, nullptr) << "the graph draws " << titles;
  ASSERT_GT(drawn->GetLength(), 0);
  EXPECT_NEAR(drawn->GetReal(drawn->GetLength() - 1), 20 * std::log10(0.5), 1e-3);
}

// "Default Meter & Marker Plots..." of the Edit menu: the voltage probe's AC views follow what
// "Done" stored. Before any choice the sweep shows its decibels and its phase in degrees, as it
// always did; after Magnitude, and the phase in radians, chosen, the next sweep shows its plain
// magnitude (half the source) and its phase in radians, and no decibel or degree view. The
// dialog opens again with those choices; its close box changes nothing.
TEST_F(ProbesPlaced, TheMeterAndMarkerChoicesShapeAProbesACViews) {
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  const std::string probe = ProbeAt("Voltage", divider.r1, "2");
  ASSERT_FALSE(probe.empty());
  FailOnMessages();
  // The probe's views in the newest AC result, by the function their text applies.
  const auto views = [&] {
    std::map<std::string, zantrax::TQVSignal*> out;
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(2);
    for (int i = 0; r && i < r->GetSignalCount(); ++i)
      if (zantrax::TQVSignal* s = r->GetSignalAt(i); s && s->isMeter) {
        const std::string text(s->text);
        if (platform::IEquals(text.substr(text.find('(') + 1), "v(2))"))
          out[platform::AsciiLower(text.substr(0, text.find('(')))] = s;
      }
    return out;
  };
  const auto sweep = [&] {
    simIF->SetACEnabled(true);
    form->RunBatchClick();
    QApplication::processEvents();
    FailOnMessages();
  };
  sweep();
  std::map<std::string, zantrax::TQVSignal*> made = views();
  ASSERT_TRUE(made.count("db") && made.count("ph_deg")) << SignalNames();
  EXPECT_TRUE(made["db"]->display);
  EXPECT_TRUE(made["ph_deg"]->display);

  QAction* item = MainMenuItem(*form, "Default Meter && Marker Plots...");
  ASSERT_NE(item, nullptr);
  const auto withDialog = [&](const std::function<void(zantrax::TDefaultMeterMarkerDialog&)>& act) {
    bool shown = false;
    platform::testing::WhenShown([&](QDialog& d) {
      auto* dialog = dynamic_cast<zantrax::TDefaultMeterMarkerDialog*>(&d);
      ASSERT_NE(dialog, nullptr);
      shown = true;
      act(*dialog);
    });
    item->trigger();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown);
  };
  withDialog([](zantrax::TDefaultMeterMarkerDialog& d) {
    QTest::mouseClick(d.m_dbMagItems->button(1), Qt::LeftButton);  // "Magnitude"
    QTest::mouseClick(d.CheckBoxPhase, Qt::LeftButton);
    QTest::mouseClick(d.m_degRadItems->button(1), Qt::LeftButton);  // "Radians"
    QTest::mouseClick(d.LMDButton1, Qt::LeftButton);
  });
  FailOnMessages();
  sweep();
  made = views();
  EXPECT_EQ(made.count("db"), 0u) << SignalNames();
  EXPECT_EQ(made.count("ph_deg"), 0u) << SignalNames();
  ASSERT_TRUE(made.count("mag") && made.count("ph")) << SignalNames();
  for (zantrax::TQVSignal* s : {made["mag"], made["ph"]}) {
    EXPECT_TRUE(s->display) << s->GetTitle();
    if (s->GetLength() == 0) s->EvaluateFromScratch(false);
    ASSERT_GT(s->GetLength(), 0) << s->GetTitle();
  }
  EXPECT_NEAR(made["mag"]->GetReal(made["mag"]->GetLength() - 1), 0.5, 1e-6);
  EXPECT_NEAR(made["ph"]->GetReal(made["ph"]->GetLength() - 1), 0.0, 1e-6);

  // The stored choices come back; the close box keeps them.
  withDialog([](zantrax::TDefaultMeterMarkerDialog& d) {
    EXPECT_TRUE(d.CheckBoxAmp->isChecked());
    EXPECT_EQ(d.DbMagChoice(), 1);
    EXPECT_TRUE(d.CheckBoxPhase->isChecked());
    EXPECT_EQ(d.DegRadChoice(), 1);
    EXPECT_TRUE(d.ctlDegRad->isEnabled());
    QTest::mouseClick(d.CheckBoxAmp, Qt::LeftButton);
    d.close();
  });
  withDialog([](zantrax::TDefaultMeterMarkerDialog& d) {
    EXPECT_TRUE(d.CheckBoxAmp->isChecked()) << "the close box stored nothing";
    QTest::mouseClick(d.LMDButton1, Qt::LeftButton);
  });
  FailOnMessages();
}

}  // namespace
}  // namespace zxtest
