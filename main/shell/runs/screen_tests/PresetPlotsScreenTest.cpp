// The tests panel's output page on a real X display: the program as it starts, the RC low-pass
// project, the "Tests" page's transient row opened on "Single Test" with its preset buttons, and
// the plot list editor "Preset Graph Plots..." opens over the transient's template.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "RealControlFixture.h"
#include "ScreenGrab.h"
#include "TestsPanelDriving.h"
#include "zantrax/grapheditors/EditPlotListForm.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

class PresetPlotsOnScreen : public RealProgram {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
    RealProgram::SetUp();
  }
  QTimer watchdog;
};

TEST_F(PresetPlotsOnScreen, TheOutputPageShowsItsPresetButtonsAndTheEditorItsPlots) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  const fs::path dir = TestDir() / "preset_plots_screen";
  fs::create_directories(dir);
  const fs::path file = dir / "rc_lowpass.cpr";
  fs::copy_file(platform::testing::DataPath("rc_lowpass.cpr"), file,
                fs::copy_options::overwrite_existing);
  ASSERT_NE(OpenProject(file), nullptr);
  form->resize(1200, 900);
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  ClickNamed(*panel, "LMDButtonTran");
  panel->PageControl2->setCurrentWidget(panel->TabSheetSingle);
  QApplication::processEvents();
  QWidget* button = panel->Control("LMDSpeedButtonPresetPlots");
  ASSERT_TRUE(button->isVisible());
  // The output page scrolled into view.
  if (auto* scroll = panel->findChild<QScrollArea*>("ScrollBoxTestPages"))
    scroll->ensureWidgetVisible(panel->Control("LMDSpeedButtonPresetPlotsTable"));
  QTest::qWait(200);

  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const std::vector<QWidget*> parts{panel->Control("LMDSpeedButtonPresetPlots"),
                                    panel->Control("LMDSpeedButton5"),
                                    panel->Control("LMDSpeedButtonPresetPlotsTable")};
  QTest::qWait(300);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const fs::path png = ScreenFolder() / "tests-panel-output-page.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";
  for (QWidget* part : parts) {
    const QImage area = AreaOf(grab, part, screen);
    // The caption's letters on the button's face: dark pixels, more than two colours.
    int dark = 0;
    for (int y = 0; y < area.height(); ++y)
      for (int x = 0; x < area.width(); ++x) dark += qGray(area.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 30) << part->objectName().toStdString() << "; see " << png;
    EXPECT_GT(ColourCount(area), 2) << "caption drawn; see " << png;
  }

  // A modal dialog may reach the display late: the editor is grabbed as a widget.
  bool came = WithSetUpForm<zantrax::TFormEditPlotList>(
      watchdog, *panel, "LMDSpeedButtonPresetPlots", [&](zantrax::TFormEditPlotList& editor) {
        QTest::qWait(200);
        EXPECT_FALSE(editor.ListBoxPlots->findItems("v(out)", Qt::MatchExactly).isEmpty());
        const QImage drawn = editor.grab().toImage();
        const fs::path editorPng = ScreenFolder() / "tests-panel-preset-editor.png";
        EXPECT_TRUE(drawn.save(QString::fromStdString(editorPng.string()), "PNG")) << editorPng;
        std::cout << "widget grab: " << editorPng.string() << "\n";
        EXPECT_GT(ColourCount(drawn), 2) << "see " << editorPng;
        editor.reject();
      });
  EXPECT_TRUE(came);
}

}  // namespace
}  // namespace zxtest
