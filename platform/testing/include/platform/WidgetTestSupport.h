#pragma once
// For widget tests (targets built with Qt Widgets): one application for the program, ways to
// act on a modal dialog once it is shown, and for screen tests where grabs are kept and how much
// of a grab's area is drawn dark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QRect>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "platform/TestSupport.h"

namespace platform::testing {

inline QApplication& WidgetApp() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  // Left alive at exit: destroying it after Qt's own statics (shown widgets made input
  // devices) crashes.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Acts on the modal dialog once it is shown.
inline void WhenShown(std::function<void(QDialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

// Acts on the modal window of the title once it is up, looking every 20 ms: for windows that
// open in turn, or after events still to come (a pointer move that opens one).
inline void WhenModalUp(const QString& title, std::function<void(QWidget&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, title, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->windowTitle() != title) return;
    timer->stop();
    timer->deleteLater();
    act(*modal);
  });
  timer->start();
}

// Where a screen test keeps its grabs: $ZX_SCREEN_OUT, else "screen" in the test's folder.
inline std::filesystem::path ScreenFolder() {
  const char* out = std::getenv("ZX_SCREEN_OUT");
  std::filesystem::path dir = out && *out ? out : TempDir() + "/screen";
  std::filesystem::create_directories(dir);
  return dir;
}

// Pixels darker than a dialog's face inside the rectangle of the grab.
inline int DarkPixels(const QImage& grab, const QRect& rect) {
  const QImage area = grab.copy(rect);
  int dark = 0;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      if (qGray(area.pixel(x, y)) < 100) ++dark;
  return dark;
}

// The whole screen of the window grabbed and kept as the file in ScreenFolder() (saved tells
// whether it was); the pixels darker than a dialog's face inside the window's frame.
inline int SaveScreenOfWindow(QWidget& window, const std::string& file, bool& saved) {
  saved = false;
  QScreen* screen = window.screen();
  const QPixmap grab = screen ? screen->grabWindow(0) : QPixmap();
  if (grab.isNull()) return 0;
  const std::filesystem::path png = ScreenFolder() / file;
  saved = grab.save(QString::fromStdString(png.string()), "PNG");
  std::cout << "screen grab: " << png.string() << "\n";
  return DarkPixels(grab.toImage(), window.frameGeometry().intersected(screen->geometry()));
}

// Whether every pixel of the grab has the same colour (nothing drawn on its background).
inline bool OneColour(const QImage& grab) {
  if (grab.isNull()) return true;
  const QRgb first = grab.pixel(0, 0);
  for (int y = 0; y < grab.height(); ++y)
    for (int x = 0; x < grab.width(); ++x)
      if (grab.pixel(x, y) != first) return false;
  return true;
}

}  // namespace platform::testing
