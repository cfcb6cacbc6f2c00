#pragma once
// The library editor's program-wide state, kept in one place; the test main resets it before
// every test (platform/Contexts.h).
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/fonts/FontChoice.h"
#include "kettrin/ModelTypeRegistry.h"
#include "skemora/CChangingString.h"
#include "skemora/DigitalDeviceKinds.h"

namespace common {
class CCategoryTree;
class CPartsRecordSets;
}  // namespace common

namespace platform::db {
class Database;
}  // namespace platform::db

class QWidget;

namespace glyfedx {
class CSymbolTemplate;
class TGraphicObject;
}

namespace kettrin {

// Asks whether an item being stored replaces the one of the same name already in the
// database; may change the store mode for the items after it (7 replace all, 8 keep all).
// True: replace.
using MergeConflictAsker =
    std::function<bool(const std::string& itemType, const std::string& itemName, int& mode)>;

// The pens, font and grid of the legacy drawing routines (InitDrawingState).
struct DrawingState {
  int dottedPenWidth = 1;   // black, dotted
  int solidPenWidth = 2;    // black, solid
  int fontWeight = 400;
  std::string faceName = "Arial";
  int gridUnit = 12;
};

// The folders of the library objects' file copies (the profile's "Data Path", "Symbol Path",
// "Parts Path", "Model Path" and "Process Path"): each object's file lies under the data
// folder, its kind's folder and its name's initial (kettrin/ModelFiles.h). storeDataPath, set
// by the application, writes a corrected data folder back to the profile at once.
struct DataFolders {
  std::string dataPath;
  std::string symbolPath = "symbols";
  std::string partsPath = "parts";
  std::string modelPath = "models";
  std::string processPath = "processes";
  std::function<void(const std::string& dataPath)> storeDataPath;
};

struct KettrinContext {
  KettrinContext();
  ~KettrinContext();
  KettrinContext(const KettrinContext&) = delete;
  KettrinContext& operator=(const KettrinContext&) = delete;

  static KettrinContext& Get();
  // Back to the start-up state: no data file, no database, empty log, switches on.
  void Reset();

  // The open legacy data file every text-form reader and writer uses (none until a command
  // opens one), and the flag that stops a legacy read.
  std::unique_ptr<std::iostream> dataFile;
  bool abortRead = false;

  // The application's one instance of each shared record set, and its open database (none
  // until one is opened). The sets point at the database while it is open.
  common::CPartsRecordSets& Sets();
  platform::db::Database* GetDatabase() const { return current_; }
  // Takes the opened database and points every set at it (null: closes the sets and drops
  // the database).
  void AttachDatabase(std::unique_ptr<platform::db::Database> database);
  // Makes a database the application owns elsewhere the current one, leaving the sets as they
  // are (null: none); an owned one that differs goes, its sets let go first.
  void SetCurrentDatabase(platform::db::Database* database);

  // The application's shared category tree (kettrin/CategoryTrees.h): none until first made;
  // whoever replaces it lets the old one go.
  std::unique_ptr<common::CCategoryTree> categoryTree;

  // The open database's process model types (filled by the application's loader).
  ModelTypeRegistry modelTypes;

  // Lines of the operations, each ended by "\r\n"; written to "zxerrors.txt" at exit.
  skemora::CChangingString errorLog;
  void LogError(const std::string& line);
  // On: messages that honour the switch show a box; off (batch commands): only the log.
  bool messageBoxes = true;
  // The merge report: one line per item the stores met in the database during a merge. The
  // schematic control's stores fill the same list.
  std::vector<std::string>& MergeReport();

  // Where the file copies of library objects lie.
  DataFolders folders;

  // The names the checks, conversions, imports and stores use for the logs and switches
  // (ReportNote of kettrin/ProgramLogs.h): the error text is errorLog, the show-notes switch is
  // messageBoxes, the merge conflicts are MergeReport(); not copies.
  skemora::CChangingString& g_errorText = errorLog;
  bool& showNotes = messageBoxes;
  std::vector<std::string>& g_mergeConflicts;
  // Written after messages and between generated lines.
  std::string g_lineBreak = "\r\n";
  // The text of a parameter value that is not given.
  std::string g_notGivenText = "x";
  // Parts the special imports did not find and found ("missingParts.txt", "foundParts.txt").
  std::vector<std::string> g_missingPartsList;
  std::vector<std::string> g_foundPartsList;
  // Error texts of the exporters, importers and the manufacturer comparison, written to the
  // activity's own log file; emptied by the activity that writes it.
  std::vector<std::string> g_errorLog;
  // While on, what would show a message box goes to g_errorLog instead.
  bool g_collectMessages = false;
  // The names the patch apply uses for the two above (the pin warnings of the part routines
  // collected while it runs, "errorLog.txt" afterwards); not copies.
  std::vector<std::string>& g_errorList = g_errorLog;
  bool& g_collectErrors = g_collectMessages;
  // The Eagle export of the run: the Eagle package map (key MakeEagleKey(name, library) or a
  // bare Eagle name, value the database package's name), empty until an export command fills
  // it, and the mark that the shared op-amp symbol has been written, which
  // ResetEagleExportRun clears at the start of every export command.
  std::map<std::string, std::string> eaglePackageMap;
  // Set by the first BuildEaglePackageMap of the run; the map is kept from then on.
  bool eaglePackageMapBuilt = false;
  // The CADSTAR alias map (an alias name, untrimmed, to its package's name) and its mark.
  std::map<std::string, std::string> cadstarAliasMap;
  bool cadstarAliasMapBuilt = false;
  // Lower-case CADSTAR symbol name to database symbol name, kept for the program run; refilled
  // by "Generate C* Symbol Map".
  std::map<std::string, std::string> cadstarSymbolMap;
  // On while an export command works: the part restore's warnings go to g_errorLog.
  bool eagleBatch = false;
  bool eagleOpAmpSymbolWritten = false;
  void ResetEagleExportRun() { eagleOpAmpSymbolWritten = false; }
  // The Eagle import: symbol names as an imported library writes them to the names they were
  // stored under (emptied for every library), and the current library's name.
  std::map<std::string, std::string> importedSymbolMap;
  std::string eagleLibraryName;
  // The import log of the CAD exchange commands (none unless one runs; they open and close
  // it): the part restore's pin warnings are written to it, before the two above.
  std::unique_ptr<std::ostream> g_importLogFile;
  // On: imported and compared subcircuit texts are converted (the application's
  // importConversion is this switch).
  bool convertOnImport = true;
  // The kind of library document the imports open (0x4000 text, 0x8000 document file), set by
  // each import command; a library load copies it.
  std::int32_t libraryKind = 0x4000;
  // The names of the models each import read (its readers append them; the s-parameter import
  // keeps its symbol names beside them, parallel by position); cleared at every import.
  std::vector<std::string> importedModelNames;
  std::vector<std::string> importedSymbolNames;

  // The part-name column the filters on Parts use.
  std::string partNameColumn = "[Device name]";
  DrawingState drawing;
  // LowMemoryWarning has shown its message.
  bool lowMemoryWarned = false;
  // Set when a long record loop should end early (low memory, a failed numeric guard); the
  // exchange commands test it.
  bool g_stopFlag = false;
  // The application's two look-ups of the built-in digital device kinds (by name, by class),
  // filled once by start-up (CKettrinApp::InitInstance); the digital models name their pins
  // by them (UseLibraryEditorBehaviorRules points the behaviours at them).
  skemora::DigitalKindLookups digitalKinds;
  // How ResolveMergeConflict asks; the program installs the Merging Conflict dialog. Without
  // one, the stored item is kept and the mode stays.
  MergeConflictAsker askMergeConflict;
  // How the package, device and model editors choose a symbol: the name in and out, the chosen
  // symbol out (the caller owns it), the calling dialog; true on OK. Without one they run the
  // Select Symbol dialog in mode 0.
  std::function<bool(std::string& name, std::unique_ptr<glyfedx::CSymbolTemplate>& chosen, QWidget* parent)>
      chooseSymbol;

  // The application's message list: what an Eagle script could not show, one line each.
  std::vector<std::string> messageList;
  // The format version the archive records are read and written by; a symbol record read
  // sets it to the version it carries (144 at start, the version this program writes).
  std::uint16_t archiveFormatVersion = 144;
  // The factor text fields scale their fonts by when they draw (2.0 until a symbol view or
  // preview first draws), and the application's symbol font, used for texts without a font of
  // their own (none until the application sets one).
  double textScaleFactor = 2.0;
  std::optional<common::FontChoice> symbolFont;
  // The symbol the next symbol window opens a copy of (none: a new empty symbol); the commands
  // that open a symbol for editing put it here, and it stays after the window took its copy.
  std::shared_ptr<glyfedx::CSymbolTemplate> symbolToOpen;
  // The dialog hidden so that a symbol could be edited: the symbol window shows it again (and
  // each dialog above it) when it closes, and clears this.
  QPointer<QObject> dialogHiddenForSymbol;
  // The scrap list every symbol window copies to and pastes from (clones it owns); made by the
  // first symbol window.
  std::shared_ptr<std::vector<std::unique_ptr<glyfedx::TGraphicObject>>> scrapObjects;

 private:
  std::unique_ptr<common::CPartsRecordSets> sets_;
  std::unique_ptr<platform::db::Database> database_;
  platform::db::Database* current_ = nullptr;
};

}  // namespace kettrin
