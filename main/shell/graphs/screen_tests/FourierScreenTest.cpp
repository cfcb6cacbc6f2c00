// The spectrum tab "Create Spectrum Graph" opens, on a real X display (a virtual one started by
// xvfb-run): a 1 kHz sine's spectrum with its peak, in the signal-mark mouse mode with "Mark
// Mode:" and its list shown, grabbed from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <numbers>

#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

// Answers the spectrum dialog without a user: v(out) over the whole range that the request offers.
class WholeWindow final : public zantrax::FourierDialog {
 public:
  std::optional<zantrax::FourierChoice> Ask(const zantrax::FourierRequest& r) override {
    return zantrax::FourierChoice{"v(out)", std::to_string(r.start), std::to_string(r.end),
                                  "512"};
  }
};

TEST(SpectrumOnScreen, TheSpectrumShowsItsPeakAndTheMarkControls) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  // The application has to exist before its platform name is asked for; any platform but xcb would
  // not draw on the X display that is grabbed below.
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  zantrax::InstallGraphWindows();
  WholeWindow form;
  // The context holds a pointer to a local object, so it is cleared again at the end of the test.
  zantrax::GraphsContext::Get().fourierDialog = &form;

  auto* graph = new zantrax::CGraphDoc;
  graph->Retain();
  auto* window = new zantrax::GraphWindow;
  window->SetDocument(graph);
  graph->SetGraphForm(window);
  auto* time = new zantrax::TQVSignal("time", "time");
  auto* v = new zantrax::TQVSignal("v(out)", "v(out)");
  // 1001 samples 10 microseconds apart run from 0 to 10 ms: ten whole periods of the 1 kHz sine,
  // 100 steps to each.
  for (int i = 0; i <= 1000; ++i) {
    const double t = i * 1e-5;
    time->AddReal(t);
    v->AddReal(std::sin(2 * std::numbers::pi * 1000 * t));
  }
  // The test's own holds on the two signals, given back by the Release calls at the end.
  time->Retain();
  v->Retain();
  time->SetXAxis(true);
  time->IsPrimitive = v->IsPrimitive = 1;
  v->SetIndexSignal(time);
  graph->AddSignal(time, "time");
  graph->AddSignal(v, "v(out)");

  // The cast is unchecked and relies on InstallGraphWindows above having installed a
  // GraphWindowOpener.
  auto* maker = static_cast<zantrax::GraphWindowOpener*>(zantrax::GraphsContext::Get().windows);
  graph->CreateFourierGraph();
  zantrax::GraphWindow* spectrum = maker->LastWindow();
  ASSERT_NE(spectrum, nullptr);
  // The spectrum must open in a new window, not in the one that shows the sine.
  ASSERT_NE(spectrum, window);
  spectrum->resize(640, 420);
  spectrum->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(spectrum));
  spectrum->Document()->m_mouseMode = zantrax::GraphWindow::kSignalMark;
  spectrum->ClearMouseModes();
  spectrum->SpectrumChart1->BottomAxis()->SetMinMax(0, 5000);
  spectrum->SpectrumChart1->Replot();
  // Lets the event loop run, so that pending layout and paint events are handled before the checks
  // and the grab.
  QTest::qWait(200);
  EXPECT_TRUE(spectrum->LabelMark->isVisible());
  EXPECT_TRUE(spectrum->ComboBoxMarkMode->isVisible());
  EXPECT_TRUE(spectrum->ComboBoxMarkMode->isEnabled());

  QScreen* screen = spectrum->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {spectrum->SpectrumChart1});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "spectrum.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";
  const QImage chart = AreaOf(grab, spectrum->SpectrumChart1, screen);
  // The pixels on the screen must equal the chart's own drawing, so a window covering it or a
  // half-finished paint fails here.
  EXPECT_EQ(chart, Drawn(spectrum->SpectrumChart1)) << "see " << png;
  // The peak's column: the spectrum's red line reaches near the top of the plot at 1 kHz.
  const int x = spectrum->SpectrumChart1->BottomAxis()->CalcPosValue(1000);
  // The sine has amplitude 1, so its spectral line is expected to reach 1.0 on the left axis.
  const int top = spectrum->SpectrumChart1->LeftAxis()->CalcPosValue(1.0);
  bool red = false;
  // Searches five columns by seven rows around the expected point, which allows for rounding and
  // line width, and stops at the first red pixel.
  for (int dx = -2; dx <= 2 && !red; ++dx)
    for (int y = top - 3; y <= top + 3 && !red; ++y) {
      const QColor c = chart.pixelColor(x + dx, y);
      red = c.red() > 180 && c.green() < 90 && c.blue() < 90;
    }
  EXPECT_TRUE(red) << "the peak at 1 kHz; see " << png;

  delete spectrum;  // takes its document with it
  // The document outlives this window, so its pointer is cleared before the window is deleted.
  graph->SetGraphForm(nullptr);
  delete window;
  graph->Release();
  v->Release();
  time->Release();
  zantrax::GraphsContext::Get().fourierDialog = nullptr;
  zantrax::GraphsContext::Get().windows = nullptr;
}

}  // namespace
}  // namespace zxtest
