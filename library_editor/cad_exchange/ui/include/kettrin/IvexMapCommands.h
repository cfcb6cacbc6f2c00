#pragma once
// The IVEX part file commands, the EWB part comparisons and the EWB pin map, registered at the
// program's start (Exchange menu): the file commands ask for a part file (openFileChooser, a Qt
// Open dialog when none is set) and read it with the readers of kettrin/IvexMaps.h; the logs go
// to the working folder.
//
//   kettrin::InstallIvexMapCommands(app);   // after CKettrinApp::InitInstance
namespace kettrin {

class CKettrinApp;

inline constexpr int kCommandCompareEwbParts = 32872;         // foundParts.txt, missingParts.txt
inline constexpr int kCommandCompareEwbPartsReverse = 32873;  // foundParts2.txt, missingParts2.txt
inline constexpr int kCommandBuildEwbPinMap = 32874;          // [EWB_PackagePinMap]
inline constexpr int kCommandImportSpecial = 32844;            // packages of the footprints
inline constexpr int kCommandImportSpecialII = 32870;          // library text for pads
inline constexpr int kCommandImportIvexPartMap = 32875;        // [IvexPartMatch]
inline constexpr int kCommandMapIvexToEwb = 32876;             // [IvexEWBPartMatch], packageMap.txt
inline constexpr int kCommandImportIvexPinMap = 32877;         // [IVEX_PackagePinMap]
inline constexpr int kCommandImportIvexPartAndPinMap = 32878;  // both, each from the file's start

inline constexpr const char* kIvexPartFileFilter = "Model file (*.txt)|*.txt|All Files (*.*)|*.*||";

// Cancel does nothing; a file that cannot be read shows "File could not be opened."; an empty
// one runs no reader. The stop flag is cleared first. Without a database (all but 32870):
// "Open the database first".
void OnImportSpecial(CKettrinApp& app);
void OnImportSpecialII(CKettrinApp& app);
void OnImportIvexPartMapFile(CKettrinApp& app);
void OnImportIvexPinMapFile(CKettrinApp& app);
void OnImportIvexPartAndPinMapFile(CKettrinApp& app);
// Then the message naming packageMap.txt once it is written.
void OnMapIvexToEwb(CKettrinApp& app);

// The comparisons of kettrin/PrefixPartCompare.h; without a database "Open the database first", a
// database error told and both part lists emptied.
void OnCompareEwbParts(CKettrinApp& app);
void OnCompareEwbPartsReverse(CKettrinApp& app);
// BuildEwbPinMap of kettrin/PinMapFromEwb.h: without a database "Open the database first", a
// database error told.
void OnBuildEwbPinMap(CKettrinApp& app);

// Registers the nine commands and fills the library text keywords.
void InstallIvexMapCommands(CKettrinApp& app);

}  // namespace kettrin
