#include "ZantraxMain.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "MainFormUnit.h"
#include "platform/QtMessageSink.h"

namespace zantrax {

int RunTestZantrax(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  platform::QtMessageSink sink;
  platform::SetMessageSink(&sink);

  TMainForm form;
  MainForm = &form;
  sink.setParent(&form);
  form.show();

  // Used by the start-up test to leave the event loop on its own.
  if (const char* ms = std::getenv("ZANTRAX_EXIT_AFTER_MS")) QTimer::singleShot(std::atoi(ms), &app, &QApplication::quit);

  int rc = app.exec();
  MainForm = nullptr;
  platform::SetMessageSink(nullptr);
  return rc;
}

}  // namespace zantrax
