// "Import Simulation Models...": the models of a SPICE text file stored with the defaults the
// user gives for them.
#include <QDialog>

#include "kettrin/KettrinApp.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/ModelLibrary.h"
#include "kettrin/NewModelDefaultsDlg.h"
#include "platform/Messages.h"
#include "skemora/CLibrary.h"

namespace kettrin {

void CKettrinApp::ImportLibraryFile(const std::string& path, const std::string& category,
                                    const std::string& description, const std::string& keywords,
                                    const std::string& manufacturer) {
  // Without a database the models would be read, told as uploaded and stored nowhere.
  if (!GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  std::unique_ptr<skemora::CLibrary> library = OpenLibrary(path.c_str());
  if (!library) return;  // OpenLibrary told the user
  library->sourceFileName = path;
  StoreAllModels(*library, category, description, keywords, manufacturer);
}

void CKettrinApp::OnImportSimModels() {
  libraryFileMode = kLibraryFileText;
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "txt";
  request.filter = kModelTextFileFilter;
  const std::optional<std::string> path = ChooseImportFile(request);
  if (!path) return;
  CNewModelDefaultsDlg defaults(*this, nullptr);
  if (defaults.exec() != QDialog::Accepted) return;
  ImportLibraryFile(*path, defaults.category, defaults.description, defaults.keywords,
                    defaults.manufacturer);
}

}  // namespace kettrin
