// The symbol view and its dialogs on a real X display (a virtual one started by xvfb-run),
// grabbed from the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/CGlyfedView.h"
#include "glyfedx/CglyfedXApp.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace glyfedx {
namespace {

using platform::testing::DarkPixels;
using platform::testing::ScreenFolder;

// The pins sit on multiples of 32, the default pin step. The arc ends at x 96, the right edge of
// the rectangle, and the output line starts at x 128, the right side of the arc's bounds. There is
// just one rectObject, so the later search by kind can find only that.
constexpr const char* kGate =
    "(Symbol (prop title \"AND2\") "
    "(line (prop start (point 0 32)) (prop end (point 32 32))) "
    "(line (prop start (point 0 96)) (prop end (point 32 96))) "
    "(rectObject (prop bounds (rectangle 32 0 96 128)) (prop isFilled true) (prop fillcolor (colorref 255 255 192))) "
    "(arc (prop bounds (rectangle 64 0 128 128)) (prop pt3 (point 96 128)) (prop pt4 (point 96 0))) "
    "(line (prop start (point 128 64)) (prop end (point 160 64))) "
    "(symbolpin (prop name \"A\") (prop location (point 0 32))) "
    "(symbolpin (prop name \"B\") (prop location (point 0 96))) "
    "(symbolpin (prop name \"Y\") (prop location (point 160 64))))";

// Saves the whole screen as a PNG for a person to look at, but returns only the window's part, so
// pixel counts leave out the rest of the screen. Whatever covers the window at that moment is in
// the picture too.
QImage GrabScreen(QWidget& window, const char* name) {
  QScreen* screen = window.screen();
  const QPixmap grab = screen->grabWindow(0);
  const std::filesystem::path png = ScreenFolder() / name;
  grab.save(QString::fromStdString(png.string()), "PNG");
  std::cout << "screen grab: " << png.string() << "\n";
  // The crop is limited to the screen because QImage::copy fills the area beyond an image with
  // zero pixels, which could be counted as dark.
  return grab.toImage().copy(window.frameGeometry().intersected(screen->geometry()));
}

TEST(SymbolViewOnScreen, TheViewShowsTheSymbolOnItsGridAndTheDialogsAreDrawn) {
  // A machine without xvfb-run skips the test, whereas a missing DISPLAY fails it, as the program
  // was then started the wrong way.
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  // Another Qt platform, such as offscreen, would not draw on the X display that is grabbed.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  CglyfedXApp app;
  app.InitInstance();
  CGlyfedDoc doc;
  doc.OnNewDocument();
  doc.LoadSymbolText(kGate, "");
  CGlyfedView view;
  view.SetDocument(&doc);
  view.move(20, 20);
  view.resize(420, 320);
  view.show();
  view.OnInitialUpdate();
  view.SetZoom(2.0);
  // The resize makes the scroll ranges follow the new zoom, which SetZoom does not do by itself.
  // At zoom 2 the symbol, 160 by 128 units, takes 320 by 256 pixels and fits the window.
  view.resize(440, 320);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Exposure only says that the window is up; the pause gives the painting time to reach the
  // screen.
  QTest::qWait(300);
  const QImage shown = GrabScreen(view, "symbol-view.png");
  EXPECT_GT(DarkPixels(shown, shown.rect()), 600);

  // The condition driver on the rectangle, as the host's menu runs it.
  TGraphicObject* rectangle = nullptr;
  for (TGraphicObject* o : doc.m_pSymbol->m_drawOrder)
    if (o && o->GetKind() == kKindRectangle) rectangle = o;
  ASSERT_NE(rectangle, nullptr);
  rectangle->m_nCondition = kIsHigh;
  rectangle->m_crTrueFill = MakeColorRef(0, 200, 0);
  rectangle->m_crFalseFill = MakeColorRef(200, 0, 0);
  // The command works on the selection, so the rectangle is given its condition and colours and
  // then selected before the dialog opens.
  doc.Select(rectangle);
  QImage dialog;
  platform::testing::WhenShown([&](QDialog& shown) {
    shown.move(40, 40);
    // EXPECT and not ASSERT: a failed ASSERT would leave the handler before reject(), and the
    // modal dialog would stay open and block the test.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QTest::qWait(300);
    dialog = GrabScreen(shown, "condition-dialog.png");
    shown.reject();
  });
  doc.OnEditSetConditionalProperties();
  EXPECT_GT(DarkPixels(dialog, dialog.rect()), 200);

  // Grid options from the view.
  platform::testing::WhenShown([&](QDialog& shown) {
    shown.move(40, 40);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QTest::qWait(200);
    GrabScreen(shown, "grid-options.png");
    shown.reject();
  });
  view.OnMenuOptions();
}

// Drawing with the mouse: a rectangle and an ellipse drawn, then grabbed while a rubber band and
// then a drag are under way, so that their inverted outlines show over the drawing.
TEST(SymbolViewOnScreen, TheToolsDrawAndTheGesturesShowTheirOutlines) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();

  CglyfedXApp app;
  app.InitInstance();
  CGlyfedDoc doc;
  doc.OnNewDocument();
  CGlyfedView view;
  view.SetDocument(&doc);
  view.move(20, 20);
  view.resize(420, 320);
  view.show();
  view.OnInitialUpdate();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QWidget* port = view.viewport();
  // Positions are viewport pixels. With release false the button stays down and the gesture stays
  // under way, so its outline can be grabbed; the caller then has to send the release itself.
  const auto drag = [&](QPoint from, QPoint to, bool release) {
    QTest::mousePress(port, Qt::LeftButton, {}, from);
    QTest::mouseMove(port, (from + to) / 2);
    QTest::mouseMove(port, to);
    if (release) QTest::mouseRelease(port, Qt::LeftButton, {}, to);
  };
  view.OnCmdMsg(kCmdRectangleTool);
  drag({40, 40}, {160, 120}, true);
  view.OnCmdMsg(kCmdEllipseTool);
  drag({200, 60}, {320, 160}, true);
  // The select tool has to be active for the drags that follow to select and move instead of
  // drawing.
  view.OnCmdMsg(kCmdSelectTool);
  QTest::qWait(200);
  const QImage drawn = GrabScreen(view, "symbol-tools-drawn.png");
  EXPECT_EQ(doc.ObjectCount(), 2);

  // The band starts on empty ground and encloses the rectangle, (40, 40) to (160, 120), but ends
  // at x 180, short of the ellipse that starts at 200. Hence one object is selected.
  drag({24, 24}, {180, 200}, false);
  QTest::qWait(200);
  const QImage band = GrabScreen(view, "symbol-rubber-band.png");
  QTest::mouseRelease(port, Qt::LeftButton, {}, {180, 200});
  EXPECT_EQ(doc.m_selection.size(), 1u);
  // The band was grabbed before the release, so the extra dark pixels come from its outline and
  // not from selection marks.
  EXPECT_GT(DarkPixels(band, band.rect()), DarkPixels(drawn, drawn.rect()));

  // Starts at the middle of the rectangle just selected, so the press begins a move and not a new
  // band. The undo entry is checked after the release that completes the move.
  drag({100, 80}, {140, 112}, false);
  QTest::qWait(200);
  GrabScreen(view, "symbol-dragging.png");
  QTest::mouseRelease(port, Qt::LeftButton, {}, {140, 112});
  EXPECT_EQ(doc.m_undoStack.back()->name(), "Move");
}

}  // namespace
}  // namespace glyfedx
