#pragma once
// The package list commands and the IVEX part checks, registered at the program's start: 32837
// (Exchange menu) stores what a package list names, 32839 and 32840 (Tools) only check it, 32845
// (Special) and 32846 (Tools) hold the IVEX part list against the Parts table, 32858 (Tools)
// validates every part. Logs go to the working folder.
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

inline constexpr const char* kPackageListFileFilter = "package file (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kFixedPackageListName = "parts1.txt";
inline constexpr const char* kFixedPackageListNotOpened = "File parts1.txt could not be opened.";

// Without a database: "Open the database first". Cancel does nothing; a file that cannot be
// read shows "File could not be opened."; an empty one is not read. The file stays on disk.
void OnImportPackageList(CKettrinApp& app);
void CheckSuperPcbPackageFile(CKettrinApp& app);
// parts1.txt of the working folder, checked; "File parts1.txt could not be opened." without it.
void CheckSuperPcbModelFile(CKettrinApp& app);

void InstallPackageListCommands(CKettrinApp& app);

}  // namespace kettrin
