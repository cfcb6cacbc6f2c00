// The main window's "&Rotate Clockwise" on a real X display: the divider in the start-up
// schematic with one resistor picked by a click, grabbed before and after the command; the
// resistor's drawing stands upright after it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "MainFormUnit.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "TSchematicForm.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"

namespace zxtest {
namespace {

// The box round the largest joined run of pixels of the colour inside the area (the part's
// outline, not the grid's single dots); empty when there are none.
QRect ColourBox(const QImage& image, const QRect& area, QRgb colour) {
  const QRect inside = area.intersected(image.rect());
  std::vector<char> seen(static_cast<std::size_t>(inside.width()) * inside.height(), 0);
  const auto at = [&](QPoint p) -> char& {
    return seen[static_cast<std::size_t>(p.y() - inside.top()) * inside.width() +
                (p.x() - inside.left())];
  };
  QRect best;
  int bestSize = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (at({x, y}) || image.pixel(x, y) != colour) continue;
      QRect box;
      int size = 0;
      std::vector<QPoint> open{{x, y}};
      at({x, y}) = 1;
      while (!open.empty()) {
        const QPoint p = open.back();
        open.pop_back();
        box = box.united(QRect(p, QSize(1, 1)));
        ++size;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!inside.contains(q) || at(q) || image.pixel(q) != colour) continue;
            at(q) = 1;
            open.push_back(q);
          }
      }
      if (size > bestSize) {
        bestSize = size;
        best = box;
      }
    }
  return best;
}

TEST(SchematicRotateOnScreen, RotateClockwiseStandsThePickedResistorUpright) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run through ctest, which starts xvfb-run -a";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  UseNewPartsDatabase("Parts_rotate.mdb");

  auto form = std::make_unique<zantrax::TMainForm>();
  zantrax::MainForm = form.get();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  zantrax::TSchematicForm* schematic = StartupSchematicForm(*form);
  ASSERT_NE(schematic, nullptr);
  QAbstractScrollArea* view = CircuitViewOf(schematic);
  ASSERT_NE(view, nullptr);
  const std::string divider = DrawnDivider();
  ASSERT_FALSE(divider.empty());
  LoadCircuit(*form, schematic, divider);
  QTest::qWait(200);
  const std::string resistor = PickResistor(schematic);
  ASSERT_FALSE(resistor.empty()) << "no click picked a resistor";
  QTest::qWait(200);

  QWidget* port = view->viewport();
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const auto grabView = [&](const char* name) {
    const QPixmap grab = GrabWhenDrawn(screen, {port});
    EXPECT_FALSE(grab.isNull());
    const std::filesystem::path png = ScreenFolder() / name;
    EXPECT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
    std::cout << "screen grab: " << png.string() << "\n";
    const QImage onScreen = AreaOf(grab, port, screen);
    EXPECT_TRUE(onScreen == Drawn(port)) << "the view differs from its own rendering; see " << png;
    return onScreen;
  };

  const QImage before = grabView("schematic-rotate-before.png");
  // The picked resistor's colour: that of the first outline pixel, the one the click went by.
  const QPoint first = FirstOutlinePixel(before);
  ASSERT_GE(first.x(), 0);
  const QRgb colour = before.pixel(first);
  // Its outline: the pixels of its colour joined to the first one, within its reach (the
  // other resistor stands farther off).
  const QRect reach(first - QPoint(8, 8), QSize(120, 80));
  const QRect former = ColourBox(before, reach, colour);
  ASSERT_GT(former.width(), 2 * former.height() / 3) << "the resistor lies across";
  ASSERT_GT(former.width(), 20);

  QAction* rotate = nullptr;
  for (QAction* a : form->KindMenu(zantrax::shell::MenuKind::Schematic)->findChildren<QAction*>())
    if (a->text() == "&Rotate Clockwise") rotate = a;
  ASSERT_NE(rotate, nullptr);
  rotate->trigger();
  QApplication::processEvents();
  QTest::qWait(300);
  const QImage after = grabView("schematic-rotate-after.png");

  // The former bounds and their quarter-turned box about every point of them.
  const int side = std::max(former.width(), former.height());
  const QRect turnedReach = former.adjusted(-side, -side, side, side);
  const QRect turned = ColourBox(after, turnedReach, colour);
  ASSERT_FALSE(turned.isEmpty()) << "no resistor pixels after the turn";
  // Up to the width of the outline's pen (4 pixels at this zoom).
  EXPECT_NEAR(turned.width(), former.height(), 5) << "see schematic-rotate-after.png";
  EXPECT_NEAR(turned.height(), former.width(), 5) << "see schematic-rotate-after.png";
  EXPECT_GT(turned.height(), turned.width() * 3 / 2) << "see schematic-rotate-after.png";

  zantrax::MainForm = nullptr;
  form.reset();
  ipc_stop();
}

}  // namespace
}  // namespace zxtest
