// The plot list editor on a real X display (a virtual one started by xvfb-run) over an AC result
// with a complex v(out): its source names, its plots and its complex options grabbed from the
// screen.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "zantrax/grapheditors/EditPlotListForm.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

// Builds an AC result of three signals, hands it to the plot list dialog and compares what the X
// server shows with what the widgets draw. The dialog's fields are filled before show(), and its
// list counts are checked before any pixels, so wrong contents fail apart from wrong drawing. The
// result's document is retained first and released last, after the dialog that points into it has
// gone.
TEST(PlotListOnScreen, TheDialogShowsItsSourcesPlotsAndComplexOptions) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  auto* doc = new zantrax::CSimResParent();
  doc->Retain();
  doc->m_kind = zantrax::ResultType::kAC;
  auto* result = new zantrax::CSimulationResult(0, doc, -1, 0, nullptr, nullptr);
  doc->SetSimResult(result);
  auto add = [&](const char* title, bool complex, bool xAxis) {
    auto* s = new zantrax::TQVSignal(title, title);
    s->IsPrimitive = 1;
    s->SetXAxis(xAxis);
    s->SetComplex(complex);
    s->SetExpression(new zantrax::CSimulationVector(result, title, title, false));
    for (int i = 0; i < 3; ++i) s->AddReal(i + 1);
    s->Retain();
    // The id is the one AddSignal hands back, so the signal has to be in the result before it can
    // be given its id.
    s->SetId(result->AddSignal(s));
    s->SetResult(result);
    return s;
  };
  add("frequency", false, true);
  zantrax::TQVSignal* out = add("V(out)", true, false);
  add("V(in)", true, false);

  {
    zantrax::TFormEditPlotList dialog;
    dialog.m_complexAvailable = true;
    dialog.m_templateResult = result;
    // The plot list gets a clone, so the entry in m_plots is a different object from the V(out)
    // that stays in the result as a source.
    auto* plot = static_cast<zantrax::TQVSignal*>(out->Clone());
    plot->Retain();
    dialog.m_plots.push_back(plot);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(200);
    ASSERT_EQ(dialog.ListBoxSource->count(), 5);
    ASSERT_FALSE(dialog.ListBoxSource->findItems("VDB(out)", Qt::MatchExactly).isEmpty());
    ASSERT_EQ(dialog.ListBoxPlots->count(), 1);

    QScreen* screen = dialog.screen();
    ASSERT_NE(screen, nullptr);
    const std::vector<QWidget*> parts{dialog.ListBoxSource->viewport(),
                                      dialog.ListBoxPlots->viewport(),
                                      dialog.LMDRadioGroupComplexChoice};
    const QPixmap grab = GrabWhenDrawn(screen, parts);
    ASSERT_FALSE(grab.isNull());
    const std::filesystem::path png = ScreenFolder() / "edit-plot-list.png";
    ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
    std::cout << "screen grab: " << png.string() << "\n";
    for (QWidget* part : parts) {
      const QImage area = AreaOf(grab, part, screen);
      EXPECT_EQ(area, Drawn(part)) << "see " << png;
      // Equality alone would also pass if both images were blank. One text colour on one
      // background makes two, so more than two asks for the blended edges of drawn text.
      EXPECT_GT(ColourCount(area), 2) << "text drawn; see " << png;
    }
    dialog.hide();
  }
  // Gives back the Retain made at the start. The inner block has destroyed the dialog by now, so
  // its m_templateResult is not left pointing at a released result.
  doc->Release();
}

}  // namespace
}  // namespace zxtest
