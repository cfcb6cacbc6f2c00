#pragma once
// For the dialogs' screen tests: the X display they need, a dialog shown and painted, the
// whole screen grabbed and kept, and a widget's area of the grab checked against the widget's
// own rendering.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "platform/WidgetTestSupport.h"

// Skips without xvfb-run; else the test fails unless it runs on an X display (ctest starts one).
#define ASSERT_ON_X_DISPLAY()                                                            \
  do {                                                                                   \
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";   \
    const char* display = std::getenv("DISPLAY");                                        \
    ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";  \
    platform::testing::WidgetApp();                                                      \
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");                                   \
  } while (0)

namespace skemora::screentest {

// More than one colour among the image's pixels (every `step`-th in both directions).
inline bool Drawn(const QImage& image, int step = 2) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 3; y += step)
    for (int x = 0; x < image.width() && colours.size() < 3; x += step)
      colours.insert(image.pixel(x, y) & 0xFFFFFF);
  return colours.size() > 1;
}

// The widget at (20, 20), shown and exposed, with time to paint.
inline bool ShowPainted(QWidget& widget) {
  widget.move(20, 20);
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget)) return false;
  QTest::qWait(300);
  return true;
}

// The whole screen the widget shows on, kept as the file in the screen folder (its path
// printed); null, with the failure added, when there is no screen or the grab is not kept.
inline QPixmap GrabAndKeep(QWidget& widget, const char* file) {
  QScreen* screen = widget.screen();
  if (!screen) {
    ADD_FAILURE() << "no screen";
    return {};
  }
  const QPixmap grab = screen->grabWindow(0);
  const std::filesystem::path png = platform::testing::ScreenFolder() / file;
  if (grab.isNull() || !grab.save(QString::fromStdString(png.string()), "PNG")) {
    ADD_FAILURE() << "not grabbed or not kept: " << png;
    return {};
  }
  std::cout << "screen grab: " << png.string() << "\n";
  return grab;
}

// The widget's area of the grab is its own rendering, of the same size; with `drawn`, of more
// than one colour too.
inline void ExpectShownAsOwn(const QPixmap& grab, QWidget* widget, bool drawn) {
  const std::string name = widget->objectName().toStdString();
  const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  const QImage seen = grab.toImage().copy(onScreen).convertToFormat(QImage::Format_RGB32);
  const QImage own = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (drawn) {
    EXPECT_TRUE(Drawn(seen)) << name;
  }
  EXPECT_EQ(seen.size(), own.size()) << name;
  EXPECT_TRUE(seen == own) << name;
}

}  // namespace skemora::screentest
