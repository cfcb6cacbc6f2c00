// The divider on a real X display after a transient ran with the Animation page's "Show Node
// Voltages Graphically" and "Show Branch Current Text" ticked: the schematic draws its wires in
// their nodes' colours (the input, the highest node, red) and writes the currents beside the
// parts, grabbed from the screen.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "DrawnDivider.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScreenGrab.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/instrument_views/VisOptionControls.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

class LiveValuesOnScreen : public RealProgram {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
    RealProgram::SetUp();
    if (HasFatalFailure()) return;
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    RealProgram::TearDown();
    ipc_stop();
  }
};

TEST_F(LiveValuesOnScreen, ATransientRunColoursTheWiresAndWritesTheCurrents) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  zantrax::TSchematicForm* schematic = StartupSchematicForm(*form);
  ASSERT_NE(schematic, nullptr);
  const std::string divider = DrawnDivider();
  ASSERT_FALSE(divider.empty());
  LoadCircuit(*form, schematic, divider);
  zantrax::CCircuitProject* project = schematic->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetOpEnabled(false);
  simIF->SetTranEnabled(true);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstart", "0");
  tran->SetParamByKeyword("tstop", "1m");
  tran->SetParamByKeyword("tmax", "10u");

  QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
  QApplication::processEvents();
  auto* vis = dynamic_cast<zantrax::TFormEmbeddedVis*>(form->findChild<QWidget*>("FormEmbeddedVis"));
  ASSERT_NE(vis, nullptr) << "the Animation page shows no form";
  for (QCheckBox* box : {vis->ctlShowVoltage, vis->ctlShowCurrentText})
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  ASSERT_TRUE(project->m_showVoltage && project->m_showCurrentText);
  form->RunBatchClick();
  QApplication::processEvents();
  // The netlist check's notes on the drawn divider's wiring go to the log; the run goes on.
  platform::testing::Messages().Clear();

  ShowSchematicTab(*form, schematic);
  QWidget* port = CircuitViewOf(schematic)->viewport();
  QTest::qWait(300);
  QScreen* screen = form->screen();
  const QPixmap grab = GrabWhenDrawn(screen, {port});
  const fs::path png = ScreenFolder() / "live-values-schematic.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  const QImage drawn = AreaOf(grab, port, screen);
  int red = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) red += drawn.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
  EXPECT_GT(red, 40) << "no wire is drawn in the highest node's red";
  schematic->Document()->SelectCircuit();
  const std::string text = std::string(schematic->Document()->Ctl()->GetEdifText());
  std::size_t currents = 0;
  for (std::size_t at = text.find("(prop isBranch true)"); at != std::string::npos;
       at = text.find("(prop isBranch true)", at + 1))
    ++currents;
  EXPECT_GE(currents, 1u) << "the currents are not written beside the parts";
}

}  // namespace
}  // namespace zxtest
