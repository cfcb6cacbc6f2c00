// The main window's instrument panel on a real X display (a virtual one started by xvfb-run):
// on a first start it is open, and the holder's bar, "Add Meter", "Collapse All" and "Expand
// All", shows above the empty column of frames, drawn on the screen as the widgets draw it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <iostream>

#include "MainFormUnit.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"

namespace zxtest {
namespace {

TEST(InstrumentPanelOnScreen, TheHoldersBarShowsAboveItsEmptyColumn) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  UseNewPartsDatabase("Parts_final.mdb");
  auto form = std::make_unique<zantrax::TMainForm>();
  zantrax::MainForm = form.get();
  form->resize(1200, 760);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QTest::qWait(300);

  zantrax::TInstrumentHolderForm* holder = form->InstrumentHolder;
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(form->PanelInstruments->isVisible()) << "\"Show Instruments\" is on at a first start";
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  QWidget* bar = holder->LMDSimplePanelInstrumentsMenuBar;
  const QPixmap grab = GrabWhenDrawn(screen, {bar});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "instrument-panel.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  for (QToolButton* b : {holder->LMDSpeedButtonAddMeter, holder->LMDSpeedButtonCollapseAll,
                         holder->LMDSpeedButtonExpandAll}) {
    EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
    EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " is cut";
  }
  const QImage onScreen = AreaOf(grab, bar, screen);
  EXPECT_EQ(onScreen, Drawn(bar));
  EXPECT_GT(ColourCount(onScreen), 4) << "the bar's captions are drawn";
  EXPECT_EQ(holder->PanelInstrumentsForm->height(), 0) << "no frames in a new project";
  const QRect column = holder->PanelInstrumentsBase->geometry();
  EXPECT_GT(column.height(), bar->height() * 4) << "the column reaches down the window";

  zantrax::MainForm = nullptr;
  form.reset();
  ipc_stop();
}

}  // namespace
}  // namespace zxtest
