#pragma once
// The Eagle export commands of the Special menu's "Eagle" popup, registered at the program's
// start: each asks for the script in a Save As dialog (the application's textFileChooser, else
// a Qt dialog), runs its export of kettrin_cad_exchange and tells of the log it wrote.
//
//   kettrin::InstallEagleExportCommands(app);   // after CKettrinApp::InitInstance
#include "kettrin/EagleExport.h"

namespace kettrin {

class CKettrinApp;

inline constexpr int kCommandExportEagleScript = 32901;
inline constexpr int kCommandExportEagleScriptPackages = 32902;
inline constexpr int kCommandExportEagleScriptParts = 32903;
inline constexpr int kCommandExportEagleScriptSymbols = 32904;
inline constexpr int kCommandExportEagleScriptPartsNoPackages = 32905;
inline constexpr int kCommandExportEagleScriptDigitalParts = 32906;
inline constexpr const char* kEagleScriptFilter = "Eagle Script (*.scr);;All Files (*)";

// Command 32901: the whole library into the chosen script, "errorLog.txt" beside it.
void OnExportEagleScript(CKettrinApp& app);

// Command 32904: every symbol, "errorLogSymbols.txt" beside it.
void OnExportEagleScriptSymbols(CKettrinApp& app);
// Command 32902: one footprint per Eagle package, "errorLogPkg.txt" beside it.
void OnExportEagleScriptPackages(CKettrinApp& app);

// Command 32903: a script per category of the application's category names beside the chosen
// one ("<title>_<category>.<ext>"), each with its "errorLogParts_<category>.txt"; no message
// after the logs.
void OnExportEagleScriptParts(CKettrinApp& app);

// Command 32905: as 32903, of the parts that do not fit their package, on dummy packages; each
// category's "errorLogNoPkgParts_<category>.txt", no message after the logs.
void OnExportEagleScriptPartsNoPackages(CKettrinApp& app);

// Command 32906: the digital parts of the range "Generate Eagle Part Script" asks for once the
// script is open (Cancel leaves it empty); "errorLogParts.txt" beside it.
void OnExportEagleScriptDigitalParts(CKettrinApp& app);
// The range the dialog last accepted in this program run ({0, 0} at start).
EaglePartRange& EaglePartScriptRange();

void InstallEagleExportCommands(CKettrinApp& app);

}  // namespace kettrin
