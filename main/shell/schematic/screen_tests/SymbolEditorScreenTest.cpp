// The symbol editor window on a real X display (a virtual one started by xvfb-run): over the
// scripted symbol editor control, its menu bar and drawing tools grabbed from the screen; over
// the real control the program registers from its folder, the resistor in its view.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <iostream>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <fstream>
#include <sstream>

#include "ControlLibraries.h"
#include "GlyfedForm.h"
#include "ScreenGrab.h"
#include "ScriptedSymbolEditor.h"
#include "ShellFixture.h"

namespace zxtest {
namespace {

// Shows the form modally and checks that the pixels grabbed from the screen equal what its widgets
// render by themselves. Both tests take one path: check the display, make the application,
// register a control, create the form, give it the symbol text, open it, wait for exposure, grab,
// save a PNG and compare. The PNG is written before the comparisons, so a mismatch leaves a
// picture to look at.
TEST(SymbolEditorOnScreen, TheOpenWindowShowsItsMenuBarAndDrawingTools) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  // Qt can also run on platforms such as offscreen, which have no X screen to grab, so the
  // platform in use is checked.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  auto editors = RegisterScriptedSymbolEditor();
  std::string error;
  std::unique_ptr<zantrax::TGlyfedForm> window = zantrax::TGlyfedForm::Create(nullptr, &error);
  ASSERT_NE(window, nullptr) << error;
  window->m_symbolText = "(Symbol (prop title \"RES\"))";
  window->open();  // modal, without blocking the test
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(window->isModal());

  QScreen* screen = window->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {window->MainMenu1, window->LMDSimplePanel2});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "symbol-editor.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The cast gives both elements one type, which a braced list in a range-for needs.
  for (QWidget* w : {static_cast<QWidget*>(window->MainMenu1), window->LMDSimplePanel2}) {
    const QImage area = AreaOf(grab, w, screen);
    EXPECT_EQ(area, Drawn(w)) << w->objectName().toStdString();
    // A blank area would equal a blank rendering, so the comparison alone does not show that
    // anything was painted.
    EXPECT_GT(ColourCount(area), 1) << w->objectName().toStdString();
  }
  window->FormClose();
}

TEST(SymbolEditorOnScreen, TheRealControlShowsTheResistorInItsView) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  // As the program's start-up does: the control libraries of its own folder registered.
  ASSERT_TRUE(zantrax::shell::RegisterProgramControls(
      QCoreApplication::applicationDirPath().toStdString()));

  std::string error;
  std::unique_ptr<zantrax::TGlyfedForm> window = zantrax::TGlyfedForm::Create(nullptr, &error);
  ASSERT_NE(window, nullptr) << error;
  std::ifstream in(std::filesystem::path(ZX_GLYFEDX_FIXTURES) / "resistor_symbol.txt");
  std::ostringstream text;
  text << in.rdbuf();
  window->m_symbolText = text.str();
  // A fixture file that did not open leaves the stream text empty, so this stops the test before
  // an empty editor is compared with itself.
  ASSERT_FALSE(window->m_symbolText.empty());
  window->open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // The lookup needs both the object name and the scroll area type, and gives null when either
  // differs.
  auto* view = window->findChild<QAbstractScrollArea*>("CGlyfedView");
  ASSERT_NE(view, nullptr) << "not the real control";
  // Exposure does not mean the contents are painted; qWait keeps handling events for the 300 ms,
  // where a plain sleep would hold painting back.
  QTest::qWait(300);

  QScreen* screen = window->screen();
  ASSERT_NE(screen, nullptr);
  // A scroll area paints its contents in the viewport, so its frame and scroll bars stay out of
  // the comparison.
  QWidget* area = view->viewport();
  const QPixmap grab = GrabWhenDrawn(screen, {area});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "symbol-editor-resistor.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";
  const QImage onScreen = AreaOf(grab, area, screen);
  const QImage drawn = Drawn(area);
  ASSERT_EQ(onScreen.size(), drawn.size());
  // An EXPECT, not an ASSERT, so that on a mismatch the test goes on to save the widget's own
  // rendering beside the grab.
  EXPECT_TRUE(onScreen == drawn) << "the view differs from its own rendering; see " << png;
  if (onScreen != drawn)
    drawn.save(QString::fromStdString((ScreenFolder() / "symbol-editor-resistor-drawn.png").string()));
  EXPECT_GT(ColourCount(onScreen), 1) << "the view is of one colour";
  window->FormClose();
}

}  // namespace
}  // namespace zxtest
