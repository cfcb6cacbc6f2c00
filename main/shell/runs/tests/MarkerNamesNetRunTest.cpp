// A marker placed on a net the run has numbered, in the program as a newcomer drives it: the RC
// low-pass drawn and wired by clicks, its operating point run, a voltage meter from "Add Meter"
// put on the capacitor's numbered net in its frame, then the starter's marker dropped beside the capacitor
// and wired to its top. At the next run the net takes the marker's name, and the meter follows
// the net: its node is the new name, whose voltage the run's results hold.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <string>

#include "DrawnByClicks.h"
#include "ProjectSimIfBinding.h"
#include "RealEngineSupport.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/VoltMeterFrame.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/core/Utilities.h"

namespace zxtest {
namespace {

using MarkerNamesNet = NewcomerWalk;

TEST_F(MarkerNamesNet, AMeterOnTheNumberedNetFollowsItToTheMarkersName) {
  if (HasFatalFailure()) return;
  DrawnRc rc;
  DrawAcRc(rc);
  if (HasFailure()) return;
  // A DC source of 2 V: no current at DC, so the capacitor's top carries it.
  SheetCtl()->SetParamValue(rc.v, "dc", "2", 1);
  // The starter's marker dropped above the capacitor, not wired yet.
  const std::string marker = PlaceAt("Marker", QPoint(560, 120));
  ASSERT_FALSE(marker.empty());
  PassedOnEngine engine;
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  // A transient of 1 ms (the meter reads over time), run by Go as the Tests page's enabled
  // analyses; the marker not wired yet dangles, as the first run says.
  app().m_freeRunInterface = false;
  simIF->SetOpEnabled(false);
  simIF->SetTranEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("1u 1m 0 1u"), 1);
  auto runTran = [&] {
    ClickGo();
    QApplication::processEvents();
  };
  runTran();
  platform::testing::Messages().Clear();
  Sheet()->Document()->SelectCircuit();
  const std::string numbered(SheetCtl()->GetNodeName(rc.c, rc.cTop == "1" ? 0 : 1));
  ASSERT_TRUE(zantrax::IsAllDigits(numbered)) << "the drawn net is numbered: " << numbered;

  // A voltage meter from "Add Meter" on that net.
  form->SetInstrumentPanelVisible(true);
  QApplication::processEvents();
  const int before = project->m_instruments.Count();
  for (QAction* a : form->InstrumentHolder->PopupMenuAddInstruments->actions())
    if (a->text() == "Voltage Meter") a->trigger();
  QApplication::processEvents();
  ASSERT_EQ(project->m_instruments.Count(), before + 1);
  auto* meter = dynamic_cast<zantrax::TVoltmeterInstrument*>(project->m_instruments.Get(before));
  ASSERT_NE(meter, nullptr);
  auto* frame = dynamic_cast<zantrax::TFrameVoltMeter*>(
      static_cast<zantrax::InstrumentFrame*>(meter->m_frame));
  ASSERT_NE(frame, nullptr);
  ChooseWithMouse(frame->CmbBxFrom, QString::fromStdString(numbered));
  ASSERT_EQ(std::string(meter->m_node), numbered);
  FailOnMessages();

  // The marker wired to the capacitor's top.
  const ScreenMap map = MapFromPins();
  const QPoint pin = Pin(map, marker, "pin");
  QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
  QApplication::processEvents();
  DrawWire({pin, QPoint(rc.top.x(), pin.y()), rc.top});
  QTest::mouseClick(ToolButton("LMDSpeedButtonSelectTool"), Qt::LeftButton);
  QApplication::processEvents();
  app().m_schematicJobs.RunIdleJobs();
  FailOnMessages();

  // The next run numbers the nets again: the capacitor's top is the marker's net now, and the
  // meter measures it under that name.
  runTran();
  FailOnMessages();
  Sheet()->Document()->SelectCircuit();
  const std::string named(SheetCtl()->GetNodeName(rc.c, rc.cTop == "1" ? 0 : 1));
  ASSERT_NE(named, numbered) << "the marker names its net";
  EXPECT_EQ(platform::AsciiLower(named), platform::AsciiLower(marker));
  EXPECT_EQ(platform::AsciiLower(std::string(meter->m_node)), platform::AsciiLower(named));
  EXPECT_EQ(project->m_netRefs.count(platform::AsciiLower(numbered)), 0u);
  // The run's results hold the meter's signal: the node's voltage, 2 V at the end.
  zantrax::CSimulationResult* tran = simIF->FindSimulationResult(3);
  ASSERT_NE(tran, nullptr);
  zantrax::TQVSignal* v = tran->FindSignal(meter->m_signalName.c_str());
  ASSERT_NE(v, nullptr) << "the meter's " << std::string(meter->m_signalName) << " is no signal of the run";
  ASSERT_GT(v->GetLength(), 0);
  EXPECT_NEAR(v->GetReal(v->GetLength() - 1), 2.0, 1e-3);
}

}  // namespace
}  // namespace zxtest
