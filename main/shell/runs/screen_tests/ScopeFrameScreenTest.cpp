// The oscilloscope frame on a real X display after a run: the program as it starts, an RC
// low-pass driven by a 1 kHz sine, the scope added from "Add Meter" on "in" and "out", Go on
// ngspice. The holder shows the frame's black screen with its teal graticule and the two swept
// traces, drawn on the screen as the widgets draw them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScreenGrab.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/SmScope.h"
#include "zantrax/instruments/SmallScope.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

// Builds an RC circuit file, runs a transient on it and counts coloured pixels in the scope's
// chart as grabbed from the screen. Order matters: the analyses and the time step are set first,
// then the scope is added and its two inputs chosen, and only then does Go run. The points in both
// series are counted before the grab, so a trace that was never computed is told apart from one
// that was not drawn.
class ScopeFrameOnScreen : public RealProgram {
 protected:
  // The skip and the assertion both return from SetUp, so the program is not started when there is
  // no display to show it on.
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
    RealProgram::SetUp();
  }
};

TEST_F(ScopeFrameOnScreen, TheGraticuleAndTheSweptSineShowAfterARun) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  const fs::path dir = TestDir() / "scope_frame_screen";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "rc_sine.ckt";
  // 1k and 100n put the corner at 1 / (2 pi * 1k * 100n), about 1.59 kHz. The 1 kHz sine therefore
  // reaches "out" at about 0.85 of its size and some 32 degrees late, which keeps the two traces
  // apart.
  std::ofstream(file, std::ios::binary) << DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                                         {"VSIN", "V1", "1", {"in", "0"}, "1k"},
                                                         {"R", "R1", "1k", {"in", "out"}},
                                                         {"C", "C1", "100n", {"out", "0"}}});
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetOpEnabled(false);
  simIF->SetACEnabled(false);
  simIF->SetDCEnabled(false);
  simIF->SetTranEnabled(true);
  // In SPICE order this is step, stop, start and largest step: 10 ms holds ten periods of the 1
  // kHz sine, computed at points no more than 1 us apart.
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("1u 10m 0 1u"), 1);
  app().m_freeRunInterface = false;
  form->InputVFrameStep->setText("1u");
  form->InputVFrameStepEnterClick();
  form->resize(1400, 900);
  form->SetInstrumentPanelVisible(true);
  const int before = project->m_instruments.Count();
  for (QAction* a : form->InstrumentHolder->PopupMenuAddInstruments->actions())
    if (a->text() == "Oscilloscope") a->trigger();
  QApplication::processEvents();
  ASSERT_EQ(project->m_instruments.Count(), before + 1);
  // The old count is the index of the new instrument, as the assertion above has shown that
  // exactly one was added.
  auto* scope = dynamic_cast<zantrax::TSmallScopeInstrument*>(project->m_instruments.Get(before));
  ASSERT_NE(scope, nullptr);
  auto* frame = dynamic_cast<zantrax::TFrameSmScope*>(scope->Frame());
  ASSERT_NE(frame, nullptr);
  const struct {
    QComboBox* box;
    const char* node;
  } inputs[] = {{frame->LMDCmbBxSource, "in"}, {frame->LMDCmbBxSource2, "out"}};
  for (const auto& i : inputs) {
    const int at = i.box->findText(i.node);
    ASSERT_GE(at, 0);
    i.box->setCurrentIndex(at);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // signal is emitted here by hand.
    Q_EMIT i.box->activated(at);
  }
  scope->UseTrace1DC = scope->UseTrace2DC = true;
  scope->ShowTrace2 = true;
  // The flags were set on the instrument directly, so the frame has to load them before the run.
  frame->LoadFromModel();
  ClickGo();
  QApplication::processEvents();
  ASSERT_GT(frame->Series1->Count(), 20);
  ASSERT_GT(frame->Series2->Count(), 20);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QTest::qWait(300);

  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  QWidget* chart = frame->ChartDSO;
  const QPixmap grab = GrabWhenDrawn(screen, {chart});
  ASSERT_FALSE(grab.isNull());
  const fs::path png = ScreenFolder() / "scope-frame.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  const QImage onScreen = AreaOf(grab, chart, screen);
  int black = 0, teal = 0, red = 0, blue = 0;
  for (int y = 0; y < onScreen.height(); ++y)
    for (int x = 0; x < onScreen.width(); ++x) {
      // Colours must match exactly, so blended pixels at a line's edge count for none of the four.
      const QColor c(onScreen.pixel(x, y));
      black += c == QColor(Qt::black);
      teal += c == QColor(64, 128, 128);
      red += c == QColor(Qt::red);
      blue += c == QColor(Qt::blue);
    }
  const int area = onScreen.width() * onScreen.height();
  EXPECT_GT(black, area / 2) << "a black screen";
  // The bound grows with the chart: at 400 pixels wide, more than 1600 teal pixels are needed, the
  // area of four full-width lines one pixel thick.
  EXPECT_GT(teal, onScreen.width() * 4) << "the graticule's lines";
  EXPECT_GT(red, 40) << "trace 1, the sine on \"in\"";
  EXPECT_GT(blue, 40) << "trace 2, the filtered sine on \"out\"";
  // The run bar's buttons keep their captions.
  for (QToolButton* b : {frame->LMDButtonReset, frame->SpeedButtonRun, frame->LMDSpeedButtonSingle,
                         frame->SpdBtnSetup})
    EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " is cut";
}

}  // namespace
}  // namespace zxtest
