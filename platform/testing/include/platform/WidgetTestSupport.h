#pragma once
// For widget tests (targets built with Qt Widgets): one application for the program, and a way
// to act on a modal dialog once it is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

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

}  // namespace platform::testing
