#pragma once
// The Eagle library import commands of the Exchange menu, registered at the program's start:
// each asks for the library text (the application's openFileChooser, else a Qt Open dialog)
// and for the new parts' defaults ("Defaults for New Simulation Models", its description
// preset to "Imported from Eagle"), imports the text and writes the run's Eagle message list to
// "ZXEagleImport_<file name>.txt" in the process's working directory.
//
//   kettrin::InstallEagleImportCommands(app);   // after CKettrinApp::InitInstance
#include <string>

namespace kettrin {

class CKettrinApp;

inline constexpr int kCommandImportEagleLibrary = 32908;
inline constexpr int kCommandImportEagleLibraryRequestGroups = 32926;
inline constexpr const char* kEagleLibraryFilter = "library file (*.ldf)|*.ldf|All Files (*.*)|*.*||";
inline constexpr const char* kEagleImportLogFormat =
    "error log written to file named ZXEagleImport_%s.txt in the current working directory";

// The log's name for the chosen file: "ZXEagleImport_" + its name with extension + ".txt".
std::string EagleImportLogName(const std::string& chosenPath);

// Command 32908: parts stored as new, packages compared and stored.
void OnImportEagleLibrary(CKettrinApp& app);
// Command 32926: parts of an earlier Eagle import without a model updated in place; no package
// stored or compared.
void OnImportEagleLibraryRequestGroups(CKettrinApp& app);

void InstallEagleImportCommands(CKettrinApp& app);

}  // namespace kettrin
