// The meta graph of a swept RC low-pass (R1 1k, 2k, 3k on ngspice) on a real X display beside
// the plots editor's "Histogram" page: "max(v(out))" chosen in the meta-plot form the page's
// "Set Plots..." opens, one point per run drawn, grabbed from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "PlotFamilySupport.h"
#include "ScreenGrab.h"
#include "zantrax/grapheditors/MetaPlotSetupForm.h"

namespace zxtest {
namespace {

class MetaPlotsOnScreen : public PlotFamilyRuns {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
    PlotFamilyRuns::SetUp();
  }
};

TEST_F(MetaPlotsOnScreen, TheMaxOfEachRunIsDrawnBesideTheHistogramPage) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  form->resize(1200, 800);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  zantrax::TEditPlotsForm* editor = OpenPlotList();
  ASSERT_NE(editor, nullptr);
  QTabWidget* pages = editor->PageControlGraphSetup;
  ASSERT_TRUE(pages->isTabVisible(pages->indexOf(editor->TabSheetHistogram)));
  pages->setCurrentWidget(editor->TabSheetHistogram);

  // "Max" of v(out) in the form, then OK.
  bool came = false;
  QTimer::singleShot(0, [&came] {
    auto* f = dynamic_cast<zantrax::TFormSetupMetaPlot*>(QApplication::activeModalWidget());
    if (!f) {
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    came = true;
    const auto found = f->ctlSource->findItems("v(out)", Qt::MatchExactly);
    if (found.size() == 1)
      QTest::mouseClick(f->ctlSource->viewport(), Qt::LeftButton, {},
                        f->ctlSource->visualItemRect(found.front()).center());
    QTest::mouseClick(f->btnMax, Qt::LeftButton);
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
  });
  QTest::mouseClick(editor->btnMetaPlots, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(came) << "no meta-plot form";
  ASSERT_NE(window->FindSeries("max(v(out))"), nullptr);
  QTest::qWait(100);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();

  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {pages, window});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "meta-plot-histogram.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";
  EXPECT_GT(ColourCount(AreaOf(grab, editor->TabSheetHistogram, screen)), 2);
  EXPECT_GT(ColourCount(AreaOf(grab, window->CurrentChart()->PlotArea(), screen)), 2)
      << "the meta plot drawn in its colour";
}

}  // namespace
}  // namespace zxtest
