// The control's voltage-probe tool on the start-up schematic of the real program: a click on a
// node's wire in the control's view plots that node's voltage in the project's probe graph; a
// click on empty paper plots nothing.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "RealControlFixture.h"
#include "SchematicEvents.h"
#include "TSchematicForm.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

// The probe graph: every plot it was asked to add.
class PlotList final : public zantrax::shell::ProbeGraph {
 public:
  std::optional<std::string> SignalExpression(std::string_view) override { return std::nullopt; }
  void DeleteSignal(std::string_view) override {}
  void UpdateSignalExpression(std::string_view, std::string_view) override {}
  bool AddSignalPlot(std::string_view, std::string_view) override { return false; }
  void MarkProbeSignal(std::string_view) override {}
  void RenameSignal(std::string_view, std::string_view) override {}
  void RemoveSourcePlots(std::string_view) override {}
  void RefreshWindow() override {}
  PlotState FindPlot(std::string_view e) override {
    for (const std::string& p : added)
      if (p == e) return PlotState::Shown;
    return PlotState::None;
  }
  void ShowPlot(std::string_view) override {}
  bool AddPlot(std::string_view e) override {
    added.emplace_back(e);
    return true;
  }
  void RefreshPlots() override {}
  std::vector<std::string> added;
};

class ProbeGraphOnly final : public zantrax::shell::SchematicEventServices {
 public:
  zantrax::shell::ProbeGraph* ProbeGraphOf(zantrax::CCircuitProject&) override { return &graph; }
  PlotList graph;
};

class ProbeClickRuns : public RealProgram {
 protected:
  void TearDown() override {
    zantrax::shell::SetSchematicEventServices(nullptr);
    RealProgram::TearDown();
  }
};

TEST_F(ProbeClickRuns, AClickOnTheMiddleNodesWirePlotsItsVoltageInTheProbeGraph) {
  zantrax::TSchematicForm* f = StartupSchematicForm(*form);
  ASSERT_NE(f, nullptr);
  QAbstractScrollArea* view = CircuitViewOf(f);
  ASSERT_NE(view, nullptr);
  const std::string divider = DrawnDivider();
  ASSERT_FALSE(divider.empty());
  LoadCircuit(*form, f, divider);
  ProbeGraphOnly services;
  zantrax::shell::SetSchematicEventServices(&services);

  // The voltage-probe tool, as the graph tool bar's probe button picks it.
  zantrax::SchematicControl* ctl = f->Document()->Ctl();
  ctl->DoOnToolSignalProbe();
  ctl->SetEditMode(11);
  QWidget* port = view->viewport();
  QApplication::setActiveWindow(port->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(port->window()));
  const QImage drawn = port->grab().toImage();
  const QPoint wire = WireRightOfFirstResistor(drawn);
  ASSERT_GE(wire.x(), 0) << "no wire drawn right of the first resistor";

  QTest::mouseClick(port, Qt::LeftButton, {}, wire);
  QApplication::processEvents();
  EXPECT_EQ(services.graph.added, (std::vector<std::string>{"v(2)"}));

  // Empty paper, far below the circuit: no node, no plot.
  services.graph.added.clear();
  ctl->DoOnToolSignalProbe();
  ctl->SetEditMode(11);
  QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(port->width() - 10, port->height() - 10));
  QApplication::processEvents();
  EXPECT_TRUE(services.graph.added.empty()) << services.graph.added.front();
}

}  // namespace
}  // namespace zxtest
