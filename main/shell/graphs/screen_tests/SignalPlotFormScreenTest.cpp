// The signal plot form on a real X display (a virtual one started by xvfb-run), as a Shift
// click on an AC graph's "gain" curve opens it: its expression, and its source, function and
// operator lists filled, grabbed from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "zantrax/grapheditors/EditSignalPlotForm.h"
#include "zantrax/graphs/GraphDoc.h"

namespace zxtest {
namespace {

// Builds a small graph of a frequency axis, a response and its gain plot, then opens the plot form
// on the gain through a SignalPlotRequest. The request carries the name, the expression and the
// graph's own list of sources, and the form is checked field by field before its lists are
// compared with the screen. The signals must be in the graph before the request is filled, since
// PlotFormSources() is asked of the graph.
TEST(SignalPlotFormOnScreen, TheFormShowsTheExpressionAndItsThreePickLists) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  // An RC low-pass's v(out) over frequency, and its gain plot db(v(out)).
  auto* graph = new zantrax::CGraphDoc;
  graph->Retain();
  auto* f = new zantrax::TQVSignal("frequency", "frequency");
  auto* v = new zantrax::TQVSignal("v(out)", "v(out)");
  auto* gain = new zantrax::TQVSignal("gain", "gain");
  // 41 points, ten to a decade, from 1 Hz to 10 kHz. At i = 22, hz is about 158.5 and x about
  // 0.996, so v is about 0.709 and the gain about -2.99 dB, next to the corner. The gain is 20
  // log10 of v, written without the square root.
  for (int i = 0; i <= 40; ++i) {
    const double hz = std::pow(10.0, i / 10.0);
    const double x = hz * 2 * M_PI * 1e-3;
    f->AddReal(hz);
    v->AddReal(1 / std::sqrt(1 + x * x));
    gain->AddReal(-10 * std::log10(1 + x * x));
  }
  // One reference for each signal held by the test itself, given back after the form is hidden.
  for (zantrax::TQVSignal* s : {f, v, gain}) s->Retain();
  f->SetXAxis(true);
  f->IsPrimitive = v->IsPrimitive = 1;
  // The formula is text only: the gain's points were computed above, and unlike f and v it is not
  // marked primitive.
  gain->text = "db(v(out))";
  graph->AddSignal(f, "frequency");
  graph->AddSignal(v, "v(out)");
  graph->AddSignal(gain, "gain");

  zantrax::SignalPlotRequest request;
  request.name = "gain";
  request.expression = gain->text;
  request.color = 0x0000FF;
  request.graph = graph;
  request.sources = graph->PlotFormSources();
  zantrax::SignalPlotForm editor(nullptr, request);
  zantrax::TFormEditSignalPlot& form = editor.Form();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::qWait(200);
  EXPECT_EQ(form.MemoPlotExpression->toPlainText(), "db(v(out))");
  EXPECT_EQ(form.EditPlotName->text(), "gain");
  EXPECT_EQ(form.ListBoxFunctions->count(), 27);
  EXPECT_EQ(form.ListBoxOperators->count(), 5);
  ASSERT_FALSE(form.ListBoxSignalSources->findItems("v(out)", Qt::MatchExactly).isEmpty());

  QScreen* screen = form.screen();
  ASSERT_NE(screen, nullptr);
  const std::vector<QWidget*> lists{form.ListBoxSignalSources->viewport(),
                                    form.ListBoxFunctions->viewport(),
                                    form.ListBoxOperators->viewport()};
  const QPixmap grab = GrabWhenDrawn(screen, lists);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "edit-signal-plot.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";
  // The counts and the findItems check above have shown that none of the three lists is empty, so
  // matching images here mean drawn entries.
  for (QWidget* list : lists)
    EXPECT_EQ(AreaOf(grab, list, screen), Drawn(list)) << "see " << png;

  form.hide();
  for (zantrax::TQVSignal* s : {f, v, gain}) s->Release();
  graph->Release();
}

}  // namespace
}  // namespace zxtest
