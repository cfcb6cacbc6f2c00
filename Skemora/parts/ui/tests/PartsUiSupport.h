#pragma once
// The application the dialog tests run in, made once and kept to the end: the pointing device
// QTest's clicks make outlives static objects.
#include <QApplication>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace skemora::partsuitest {

inline void App() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "skemora_parts_ui_tests";
  static char* argv[] = {name, nullptr};
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  new QApplication(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace skemora::partsuitest
