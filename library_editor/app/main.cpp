// The library editor program: the application, its start-up, the event loop and shut-down
// when the main window closes. The first argument is a patch file path.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "kettrin/CadstarCommands.h"
#include "kettrin/ChooserDialogs.h"
#include "kettrin/DeviceFromModel.h"
#include "kettrin/EagleExportCommands.h"
#include "kettrin/EagleImportCommands.h"
#include "kettrin/PartnerMapDialogs.h"
#include "kettrin/IvexMapCommands.h"
#include "kettrin/PackageListCommands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/PackageDialogs.h"
#include "kettrin/SelectDeviceDialogs.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelObjectCommands.h"
#include "kettrin/ProcessModelSheet.h"
#include "kettrin/SimModelSelectDialog.h"
#include "kettrin/PartsListCommand.h"
#include "kettrin/SymbolWindow.h"
#include "kettrin/SmallModelDialogs.h"
#include "platform/QtMessageSink.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QApplication::setApplicationName("Zantrax v5 Database Editor");
  platform::QtMessageSink sink;
  platform::SetMessageSink(&sink);

  // The start-up tests leave the event loop this way: a message box still open is closed
  // (its text goes to standard error), then the main window is closed as the window manager
  // closes it.
  QTimer exitTimer;
  if (const char* ms = std::getenv("KETTRIN_EXIT_AFTER_MS")) {
    QObject::connect(&exitTimer, &QTimer::timeout, &qt, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
          std::cerr << "message: " << box->text().toStdString() << std::endl;
        modal->close();
      } else if (kettrin::CKettrinApp* app = kettrin::CKettrinApp::Get(); app && app->MainWindow()) {
        app->MainWindow()->close();
      } else {
        QApplication::quit();
      }
    });
    exitTimer.start(std::atoi(ms));
  }

  const std::string commandLine = argc > 1 ? argv[1] : "";
  int rc = 1;
  {
    kettrin::CKettrinApp app;
    if (app.InitInstance(commandLine)) {
      kettrin::InstallSymbolWindows(app);
      kettrin::InstallPackageDialogs(app);
      kettrin::InstallDeviceCommands(app);
      kettrin::InstallEagleExportCommands(app);
      kettrin::InstallEagleImportCommands(app);
      kettrin::InstallPartnerMapCommands(app);
      kettrin::InstallCadstarCommands(app);
      kettrin::InstallProcessModelDialogs(app);
      kettrin::InstallChooserDialogs(app);
      kettrin::InstallModelEditorCommands(app);
      kettrin::InstallSimModelDialogs(app);
      kettrin::InstallModelObjectCommands(app);
      kettrin::InstallPartsListCommand(app);
      kettrin::InstallIvexMapCommands(app);
      kettrin::InstallPackageListCommands(app);
      kettrin::InstallDeviceEditorOptions(app);
      kettrin::InstallDeviceFromModelCommands(app);
      rc = qt.exec();
    }
    app.ExitInstance();
  }
  platform::SetMessageSink(nullptr);
  return rc;
}
