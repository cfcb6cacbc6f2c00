#pragma once
// For tests that draw or measure text without widgets: one GUI application for the program
// (offscreen in tests), made on first use, with the font database loaded.
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::testing {

inline void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  // The application lives for the process; the font library keeps caches it never frees.
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  new QGuiApplication(argc, argv);
  (void)QFontMetrics(QFont()).height();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace platform::testing
