// The circuit view on a real X display (a virtual one started by xvfb-run): a placed part
// drawn after a zoom by Shift and the wheel, grabbed from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentContext.h"
#include "skemora/testing/BoxPart.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

// Builds a control with its own view, zooms it with real wheel events and compares the pixels
// grabbed from the screen with where the view's mapping says the part lies. The order matters:
// settings, document template, window contents, exposure, drawing, and only then the grab.
TEST(CircuitViewOnScreen, APlacedPartIsDrawnAfterAZoom) {
  // The variable's presence alone skips the test, whatever its value, even an empty one.
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  // The grab has to come from an X display, so the test stops if Qt chose another platform plugin.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  DocContext().settings =
      LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/s.ini"));

  CActiveXDocControl control;
  auto docTemplate = std::make_unique<CControlDocTemplate>();
  // The view maker is set before the template is moved into the control, since docTemplate is
  // empty afterwards.
  docTemplate->viewMaker = &CCircuitView::Make;
  control.SetDocTemplate(std::move(docTemplate));
  control.resize(640, 480);
  control.show();
  ASSERT_TRUE(control.CreateWindowContents());
  auto* view = qobject_cast<CCircuitView*>(control.GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  CCktDoc* doc = view->GetDocument();
  CPart* part = testing::PlaceBox(*doc, CPoint{1600, 1200});
  view->SetZoom(0.125);
  // Until the window is exposed a grab could show a screen without it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));

  // Two notches up with Shift: 121 %.
  for (int notch = 0; notch < 2; ++notch) {
    const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
    // An angle delta of 120 is one notch of a common wheel.
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
  }
  // Each notch multiplies the zoom by 1.1: 0.125, then 0.1375, then 0.15125. The tolerance only
  // absorbs floating-point rounding.
  ASSERT_NEAR(doc->zoomFactor, 0.125 * 1.1 * 1.1, 1e-9);
  // Zooming about the middle may have moved the scroll position, so it is set back to the corner,
  // and the wait lets the event loop paint before the grab.
  view->ScrollToPosition(0, 0);
  QTest::qWait(300);

  QScreen* screen = control.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "circuit-view.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The part's outline is dark on the white sheet where the mapping puts it.
  const CRect device = view->ToDevice(part->GetSymbolBounds());
  // Window 0 grabs the whole screen, so viewport pixels are turned into global ones and then made
  // relative to this screen's corner.
  const QPoint origin = view->viewport()->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
  // The cut is two pixels larger on each side, so that an edge drawn on the boundary is counted.
  // With left 100 and right 130 it starts at 98 and is 34 wide, ending at 131.
  const QImage area =
      grab.copy(QRect(origin + QPoint(device.left - 2, device.top - 2),
                      QSize(device.right - device.left + 4, device.bottom - device.top + 4)))
          .toImage();
  // qGray runs from 0 for black to 255 for white, so values below 100 count as dark.
  int dark = 0;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      if (qGray(area.pixel(x, y)) < 100) ++dark;
  // The top and bottom edges, one pixel thick, account for about twice the width; the sides must
  // carry the count past it. A width of 30 needs more than 60 dark pixels.
  EXPECT_GT(dark, (device.right - device.left) * 2) << "the part's outline; see " << png;
  // Only the patch's middle is tested, viewport pixel (25, 25), and it must be pure white.
  const QImage sheet = grab.copy(QRect(origin + QPoint(5, 5), QSize(40, 40))).toImage();
  EXPECT_EQ(qGray(sheet.pixel(20, 20)), 255) << "the sheet; see " << png;
}

// A part turned by "Rotate CW" stands upright on the screen: its outline runs down, not across.
TEST(CircuitViewOnScreen, ARotatedPartStandsUpright) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  DocContext().settings =
      LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/r.ini"));

  CActiveXDocControl control;
  auto docTemplate = std::make_unique<CControlDocTemplate>();
  docTemplate->viewMaker = &CCircuitView::Make;
  control.SetDocTemplate(std::move(docTemplate));
  control.resize(640, 480);
  control.show();
  ASSERT_TRUE(control.CreateWindowContents());
  auto* view = qobject_cast<CCircuitView*>(control.GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  CCktDoc* doc = view->GetDocument();
  // Border and grid are switched off so that their lines add nothing to the dark pixels counted
  // around the part.
  doc->showBorder = 0;
  doc->showGrid = 0;
  // A box three times its 64 x 32 symbol: 192 wide, 96 high before the turn.
  CPart* part = testing::PlaceBox(*doc, CPoint{240, 240});
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  // The part is put on the document's dirty list before the command is sent, and the orientation
  // checked afterwards shows that the command reached it.
  doc->AddDirtyPart(part);
  ASSERT_TRUE(view->OnCmdMsg(40029));
  ASSERT_EQ(part->m_orientation, 1);
  // The lists are emptied before the repaint. update() only schedules a paint, which the wait
  // below then carries out.
  doc->ClearDirtyLists();
  view->viewport()->update();
  QTest::qWait(300);

  QScreen* screen = control.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "circuit-view-rotated-part.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  const CRect device = view->ToDevice(part->GetSymbolBounds());
  // This checks the mapped bounds alone: 192 by 96 before the turn must now be higher than wide.
  // The pixels are checked separately below.
  EXPECT_GT(device.bottom - device.top, device.right - device.left) << "see " << png;
  // A part partly outside the viewport would lose some of its outline in the grab and spoil the
  // count.
  ASSERT_TRUE(view->viewport()->rect().contains(
      QRect(device.left, device.top, device.right - device.left, device.bottom - device.top)));
  const QPoint origin = view->viewport()->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
  const QImage image = grab.toImage();
  // Two pixels of margin all round, the right and bottom edges included: left 100 and right 148
  // give columns 98 to 150.
  const QRect box(origin + QPoint(device.left - 2, device.top - 2),
                  QSize(device.right - device.left + 5, device.bottom - device.top + 5));
  // The two long sides now run down, each giving about one dark pixel a row, so a height of 96
  // asks for more than 192.
  EXPECT_GT(platform::testing::DarkPixels(image, box), (device.bottom - device.top) * 2)
      << "the turned outline; see " << png;
}

// A wire drawn with the wire tool and a part selected by the arrow's rubber band, both by the
// mouse on the screen, then grabbed.
TEST(CircuitViewOnScreen, AWireDrawnAndAPartSelectedWithTheMouse) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  DocContext().settings =
      LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/w.ini"));

  CActiveXDocControl control;
  auto docTemplate = std::make_unique<CControlDocTemplate>();
  docTemplate->viewMaker = &CCircuitView::Make;
  control.SetDocTemplate(std::move(docTemplate));
  control.resize(640, 480);
  control.show();
  ASSERT_TRUE(control.CreateWindowContents());
  auto* view = qobject_cast<CCircuitView*>(control.GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  CCktDoc* doc = view->GetDocument();
  doc->showBorder = 0;
  doc->gridSpacing = 96;
  // With snapping off the mouse points are taken as given; the wire's corners are multiples of 96
  // anyway, such as 480 = 5 * 96 and 1920 = 20 * 96.
  doc->snapToGrid = false;
  CPart* part = testing::PlaceBox(*doc, CPoint{1200, 600});
  view->SetZoom(0.125);
  view->ScrollToPosition(0, 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  QWidget* port = view->viewport();
  // Turns circuit units into viewport pixels with the zoom and scroll in force at each call, so
  // the clicks and the later pixel checks share one mapping.
  const auto at = [&](int x, int y) { return view->OnPrepareDC().ToDevice(CPoint{x, y}); };

  // The wire: a click at each corner and a double click at the end.
  view->m_nCurrentTool = 1;
  view->SetToolCursor({});
  QTest::mouseClick(port, Qt::LeftButton, {}, at(480, 1920));
  QTest::mouseMove(port, at(1920, 1920));
  QTest::mouseClick(port, Qt::LeftButton, {}, at(1920, 1920));
  QTest::mouseMove(port, at(1920, 2880));
  QTest::mouseClick(port, Qt::LeftButton, {}, at(1920, 2880));
  QTest::mouseDClick(port, Qt::LeftButton, {}, at(1920, 2880));
  ASSERT_EQ(doc->m_nEditKind, 4);
  // Three distinct corners make two segments, (480, 1920) to (1920, 1920) and on to (1920, 2880).
  // The double click repeats the last corner and must not add a third.
  ASSERT_EQ(doc->segments.GetSize(), 2);

  // The band around the part.
  view->m_nCurrentTool = 0;
  view->SetToolCursor({});
  // The band runs from (1000, 400) to (1800, 1000), around the part placed at (1200, 600). The
  // move on the way makes it change size before the release.
  QTest::mousePress(port, Qt::LeftButton, {}, at(1000, 400));
  QTest::mouseMove(port, at(1400, 700));
  QTest::mouseMove(port, at(1800, 1000));
  QTest::mouseRelease(port, Qt::LeftButton, {}, at(1800, 1000));
  ASSERT_NE(part->GetMark(), 0);
  QTest::qWait(300);

  QScreen* screen = control.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "circuit-view-wire-and-selection.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  const QPoint origin = port->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
  const QImage image = grab.toImage();
  // The horizontal piece is drawn along its row, the vertical one down its column.
  const QPoint a = origin + at(700, 1920), b = origin + at(1920, 2300);
  // A strip 100 pixels long and five rows high, centred on the wire's row, tolerates a row or two
  // of rounding. More than 60 dark pixels are asked, not all 100.
  EXPECT_GT(platform::testing::DarkPixels(image, QRect(a - QPoint(0, 2), QSize(100, 5))), 60)
      << "the horizontal piece; see " << png;
  EXPECT_GT(platform::testing::DarkPixels(image, QRect(b - QPoint(2, 0), QSize(5, 40))), 25)
      << "the vertical piece; see " << png;
  // The rubber figures of both gestures must be gone from the view's list once the mouse work has
  // ended.
  EXPECT_TRUE(view->GetXorFigures().empty()) << "no rubber line or band is left";
}

}  // namespace
}  // namespace skemora
