// The default plot colours form on a real X display (a virtual one started by xvfb-run), opened
// by the program's "Set Default Plot Colors..." with one stored colour: its sixteen boxes are on
// the screen in the table's colours.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "DialogDriving.h"
#include "MainFormUnit.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/grapheditors/DefaultPlotColorsForm.h"

namespace zxtest {
namespace {

TEST(PlotColorsOnScreen, TheSixteenBoxesShowTheTablesColours) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  UseNewPartsDatabase("Parts_final.mdb");
  // A colour of the user's own, stored before the start: the program loads it into its table.
  platform::Settings::Registry().SetString(
      "Software\\Tarnwick Software\\Zantrax5\\Settings\\Graph Plot Colors", "Color3", "8388863");
  auto form = std::make_unique<zantrax::TMainForm>();
  zantrax::MainForm = form.get();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ASSERT_EQ(zantrax::CoreContext::Get().plotColors[2], 8388863u);

  QAction* command = nullptr;
  for (QAction* top : form->menuBar()->actions())
    if (top->menu() && !command) command = FindItem(top->menu(), "Set Default Plot Colors...");
  ASSERT_NE(command, nullptr);

  bool grabbed = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<zantrax::TDefaultPlotColorsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(200);
    QScreen* screen = dialog->screen();
    ASSERT_NE(screen, nullptr);
    std::vector<QWidget*> boxes(dialog->ColorBoxes.begin(), dialog->ColorBoxes.end());
    const QPixmap grab = GrabWhenDrawn(screen, boxes);
    const std::filesystem::path png = ScreenFolder() / "default-plot-colors.png";
    EXPECT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
    std::cout << "screen grab: " << png.string() << "\n";
    for (int i = 0; i < 16; ++i) {
      SCOPED_TRACE(i);
      const zantrax::ColorRef c = zantrax::CoreContext::Get().plotColors[static_cast<std::size_t>(i)];
      const QImage area = AreaOf(grab, dialog->ColorBoxes[static_cast<std::size_t>(i)], screen);
      EXPECT_EQ(QColor(area.pixel(area.width() / 2, area.height() / 2)),
                QColor(zantrax::RedOf(c), zantrax::GreenOf(c), zantrax::BlueOf(c)))
          << "see " << png;
    }
    grabbed = true;
    dialog->reject();
  });
  command->trigger();
  EXPECT_TRUE(grabbed);
  zantrax::MainForm = nullptr;
  form.reset();
  ipc_stop();
}

}  // namespace
}  // namespace zxtest
