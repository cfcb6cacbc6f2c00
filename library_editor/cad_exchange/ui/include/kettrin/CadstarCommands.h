#pragma once
// The CADSTAR commands of the Special menu, registered at the program's start: the "Cadstar"
// pop-up's 32932 (the library read into the Map CADSTAR parts dialog), 32933 (into the Auto
// Map to CADSTAR dialog; both dialogs write the library back through StoreCadstarLibrary) and
// 32934 (the partner part map dialog on the "cadstar" rows), and 32935 below it, the pass that
// gives each part without package data its digital twin's.
//
//   kettrin::InstallCadstarCommands(app);   // after CKettrinApp::InitInstance
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kettrin/CadstarPart.h"

class QWidget;

namespace skemora {
class CPartTemplate;
}

namespace kettrin {

class CKettrinApp;

inline constexpr int kCommandAttachCadstarModels = 32932;
inline constexpr int kCommandAutoMapCadstarParts = 32933;
inline constexpr int kCommandEditCadstarPartMaps = 32934;
inline constexpr int kCommandUpdateDigitalParts = 32935;
inline constexpr const char* kCadstarLibraryFilter = "library file (*.LIB)|*.LIB|All Files (*.*)|*.*||";
inline constexpr const char* kCadstarLibraryNotOpened = "File could not be opened.";
inline constexpr const char* kCadstarPartMapCaption = "Cadstar to Zantrax Part Map";

// A CADSTAR library as the two mapping commands read it: the header line with its line end,
// then the blocks (the leading block first). The command owns the records.
struct CadstarLibraryFile {
  std::string path;
  std::string header;
  std::vector<std::unique_ptr<CCadstarPart>> blocks;

  CCadstarPart* LeadingBlock() const { return blocks.empty() ? nullptr : blocks.front().get(); }
  std::vector<CCadstarPart*> Parts() const;
};

// The library file mode set to text, the library asked for (the application's openFileChooser,
// else a Qt Open dialog: extension "lib", kCadstarLibraryFilter) and read. Nothing on Cancel;
// nothing after kCadstarLibraryNotOpened when the file cannot be read (a folder too).
std::optional<CadstarLibraryFile> ReadCadstarLibraryFile(CKettrinApp& app);

// "Store C* Library" of both mapping dialogs: the library's text with every part's stored
// mapping applied (the parts keep the applied lines, also on Cancel), the file asked for (the
// application's textFileChooser, else a Qt Save As dialog over parent: extension "lib", the
// library's path, overwrite prompt, kCadstarLibraryFilter) and written whole. A file that
// cannot be written gets kCadstarLibraryNotOpened; a database error is told.
void StoreCadstarLibrary(CKettrinApp& app, QWidget* parent, const std::string& header, CCadstarPart* leading,
                         const std::vector<CCadstarPart*>& parts, const std::string& libraryPath);

// Command 32932: the Map CADSTAR parts dialog on the library; the library is saved from inside it.
void OnAttachCadstarModels(CKettrinApp& app);
// Command 32933: the Auto Map to CADSTAR dialog on the library.
void OnAutoMapCadstarParts(CKettrinApp& app);
// Command 32934: the part map dialog for partner "cadstar".
void OnEditCadstarPartMaps(CKettrinApp& app);

// Target's part pins rebuilt at the source's positions from target's template pins of the same
// symbol pin names (any case), each of the source pin's group, taking the source pin's package
// pin when the two pin names are the same (case counts). When every pin matched, target gets
// source's package (one more reference), package name and value. True when a pin did not match:
// then the package is left alone, though the pins already rebuilt stay.
bool CopyPackageAndPins(const skemora::CPartTemplate& source, skemora::CPartTemplate& target);

// Command 32935: every Parts row against its twin (DigitalTwinName, looked up without case):
// when exactly one of the two has package data (a package and a package name), the other takes
// it through CopyPackageAndPins and is stored onto its row when every pin matched. Every run
// empties "zxADerrors.txt" in the working folder, which holds the restores' pin warnings. A
// failed store has told its message; the pass goes on.
void OnUpdateDigitalParts(CKettrinApp& app);

void InstallCadstarCommands(CKettrinApp& app);

}  // namespace kettrin
