#pragma once
// The Eagle export commands of the Special menu's "Eagle" popup, registered at the program's
// start: each asks for the script in a Save As dialog (the application's textFileChooser, else
// a Qt dialog), runs its export of kettrin_cad_exchange and tells of the log it wrote.
//
//   kettrin::InstallEagleExportCommands(app);   // after CKettrinApp::InitInstance
namespace kettrin {

class CKettrinApp;

inline constexpr int kCommandExportEagleScript = 32901;
inline constexpr int kCommandExportEagleScriptPackages = 32902;
inline constexpr int kCommandExportEagleScriptParts = 32903;
inline constexpr int kCommandExportEagleScriptSymbols = 32904;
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

void InstallEagleExportCommands(CKettrinApp& app);

}  // namespace kettrin
