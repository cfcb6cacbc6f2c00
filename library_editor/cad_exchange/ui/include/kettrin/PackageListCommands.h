#pragma once
// The package list commands and the IVEX part checks, registered at the program's start: 32837
// (Exchange menu) stores what a package list names, 32839 and 32840 (Tools) only check it, 32845
// (Special) and 32846 (Tools) hold the IVEX part list against the Parts table, 32858 (Tools)
// validates every part, 32838 (Exchange) imports a model file, 32848 (Tools) matches a pin file's pins. Logs go to the working folder.
//
//   kettrin::InstallPackageListCommands(app);   // after CKettrinApp::InitInstance
namespace kettrin {

class CKettrinApp;

inline constexpr int kCommandImportPackageList = 32837;
inline constexpr int kCommandCheckSuperPcbModelFile = 32839;  // parts1.txt in the working folder
inline constexpr int kCommandCheckSuperPcbPackageFile = 32840;
inline constexpr int kCommandMatchPartsToIvexParts = 32845;
inline constexpr int kCommandMatchIvexPartsToParts = 32846;
inline constexpr int kCommandCheckAllPartPins = 32858;       // "bad parts.txt"
inline constexpr int kCommandCheckIvexPinFile = 32848;       // "pinMatches.txt"
inline constexpr int kCommandImportSuperPcbModels = 32838;

inline constexpr const char* kPackageListFileFilter = "package file (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kSuperPcbModelFileFilter = "model file (*.mod)|*.mod|All Files (*.*)|*.*||";
inline constexpr const char* kPinFileFilter = "pin file (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kFixedPackageListName = "parts1.txt";
inline constexpr const char* kFixedPackageListNotOpened = "File parts1.txt could not be opened.";

// Without a database: "Open the database first". Cancel does nothing; a file that cannot be
// read shows "File could not be opened."; an empty one is not read. The file stays on disk.
void OnImportPackageList(CKettrinApp& app);
void CheckSuperPcbPackageFile(CKettrinApp& app);
// parts1.txt of the working folder, checked; "File parts1.txt could not be opened." without it.
void CheckSuperPcbModelFile(CKettrinApp& app);

// A chosen model file read as a manufacturer library (its defaults asked), then its found and
// missing part logs; "File could not be opened." and no log for a file that cannot be read.
void OnImportSuperPcbModels(CKettrinApp& app);

// A chosen IVEX pin file against the devices (pinMatches.txt); "File could not be opened." for
// a file that cannot be read, an empty one read as no records.
void CheckIvexPinFileCommand(CKettrinApp& app);

void InstallPackageListCommands(CKettrinApp& app);

}  // namespace kettrin
