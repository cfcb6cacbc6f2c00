#include "ZantraxMain.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "MainFormUnit.h"
#include "platform/QtMessageSink.h"

namespace zantrax {

int RunTestZantrax(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  platform::QtMessageSink sink;
  platform::SetMessageSink(&sink);

  // Used by the start-up test to leave the event loop on its own, also from a message box
  // that the first showing opens.
  QTimer exitTimer;
  if (const char* ms = std::getenv("ZANTRAX_EXIT_AFTER_MS")) {
    QObject::connect(&exitTimer, &QTimer::timeout, &app, [] {
      if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();  // its own loop ends; the next tick leaves the main one
      else
        QApplication::quit();
    });
    exitTimer.start(std::atoi(ms));
  }

  TMainForm form;
  MainForm = &form;
  sink.setParent(&form);
  form.show();

  int rc = app.exec();
  MainForm = nullptr;
  platform::SetMessageSink(nullptr);
  return rc;
}

}  // namespace zantrax
