#pragma once
// The library editor's application object: it runs start-up and shut-down, owns the parts
// database connection, the main window and the display font, keeps the settings, and gives
// the symbol editor its idle turn. The state the model code shares (record sets, database,
// error log, message switch, category tree, type registry) stays in KettrinContext, which the
// accessors read, so model code and its tests need no application.
//
//   QApplication qt(argc, argv);
//   kettrin::CKettrinApp app;
//   if (!app.InitInstance(commandLine)) return 1;
//   int rc = qt.exec();   // ExitInstance runs when the main window closes
#include <QFont>
#include <QMainWindow>
#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/PartsRecordSets.h"
#include "kettrin/DatabasePatch.h"
#include "kettrin/KettrinContext.h"
#include "platform/DbValue.h"
#include "platform/Settings.h"
#include "skemora/PartsDatabase.h"

class QComboBox;
class QMdiSubWindow;

namespace platform::db {
class Database;
}

namespace glyfedx {
class CSymbolTemplate;
}

namespace skemora {
class CBehavior;
class CLibrary;
class CPackage;
class CParamSubModelType;
class CPartTemplate;
class CPrimitiveModel;
class CPrimitiveModelType;
class CSymbolTemplate;
}

namespace kettrin {

inline constexpr const char* kMainWindowTitle = "Zantrax A/D v5 Database Editor";
inline constexpr const char* kProfileRoot = "Software\\Tarnwick Software\\Zantrax v5 Database Editor\\";
inline constexpr const char* kDatabaseSection = "Datasource DAO 3";
inline constexpr const char* kSettingsSection = "Zantrax3";
inline constexpr const char* kFontSection = "KETTRIN";
inline constexpr const char* kMessagesToErrorsFile =
    "Messages will not be shown for this operation.  They will be placed in the textfile named "
    "zxerrors.txt";
inline constexpr const char* kDoneConverting = "Done converting models.";
inline constexpr const char* kErrorsFileNotWritten = "The file zxerrors.txt could not be written.";
inline constexpr const char* kSubErrorLogWritten =
    "error log written to file named subErrorLog.txt in the current working directory";
inline constexpr const char* kDefaultDatabaseName = "Parts_final.mdb";
inline constexpr const char* kLocateDatabasePrompt =
    "You must now locate the parts database.  Please OK this dialog, then use the Open File "
    "dialog that will appear next to locate the parts database (parts.mdb).";
// The library object commands' answer while no database is open.
inline constexpr const char* kOpenDatabaseFirst = "Open the database first";
inline constexpr const char* kFontFailedMessage =
    "Create Font failed (tried Arial).  Choose a Font by selecting Choose Font from the Edit menu";
inline constexpr const char* kDatabaseFilter = "database (*.mdb);;All Files (*)";
inline constexpr const char* kErrorLogName = "zxerrors.txt";
inline constexpr std::uint16_t kArchiveVersion = 144;
inline constexpr const char* kManufacturerListMessage =
    "Can't restore manufacturer list.  invalid database.";
inline constexpr const char* kCategoryListMessage = "Can't restore category list.  invalid database.";
inline constexpr const char* kDigitalLibraryListMessage =
    "Can't restore digital library list.  invalid database.";
inline constexpr const char* kTextFileFilter = "text File (*.txt);;All Files (*)";
inline constexpr const char* kSpiceDataFilter = "Spice Data (*.dat);;All Files (*)";
inline constexpr const char* kSymbolListMessage = "Can't restore symbol list.  invalid database.";

// The view of the active window that takes idle turns (the symbol view): true asks for
// another turn before the event loop waits.
class SymbolIdleClient {
 public:
  virtual ~SymbolIdleClient() = default;
  virtual bool OnIdle(int count) = 0;
};

// "%s   (%d)" with the database layer's message and code, in an OK box.
void ReportDatabaseError(const platform::db::DbError& error);

// Where start-up finds what lies outside the program: the program folder (the starter
// database and the default database lie there), the profile and the folder of the error log.
struct AppEnvironment {
  std::string programFolder;     // ends in "/"
  std::string profilePath;       // the settings layer's registry file
  std::string errorLogFolder;    // $XDG_STATE_HOME/zantrax
  std::string dataFolder;        // $XDG_DATA_HOME/zantrax/data
  // The environment of the running program: its folder and the user's XDG folders.
  static AppEnvironment OfProgram();
};

class CMainFrame;

inline constexpr const char* kNotFoundInDatabase = "Not found in the database:";

// The selection dialogs the choosers run, each modal over the parent given (the main window);
// the libraries that hold the dialogs install them at the program's start, tests may put
// doubles in. An unset one counts as cancelled. The single ones give, on OK, the chosen name
// and a new copy of the chosen object (the caller owns it); the multiple ones the chosen names
// in the dialog's order.
struct ChooserDialogs {
  // "Select Symbol" on the name in the mode; editPicture: "Edit Picture..." asked for the
  // chosen symbol's editing.
  std::function<bool(const std::string& name, int mode, QWidget* parent, std::string& chosenName,
                     std::unique_ptr<glyfedx::CSymbolTemplate>& chosen, bool& editPicture)>
      symbol;
  // "Select Simulation Model" preselecting the model of the id (-1: none).
  std::function<bool(std::int64_t id, int mode, QWidget* parent, std::string& chosenName,
                     std::unique_ptr<skemora::CBehavior>& chosen)>
      simModel;
  // "Select Process Model" on the name in the mode.
  std::function<bool(const std::string& name, int mode, QWidget* parent, std::string& chosenName,
                     std::unique_ptr<skemora::CPrimitiveModel>& chosen)>
      processModel;
  // The two type dialogs, which end only with Close (then false).
  std::function<bool(const std::string& name, int mode, QWidget* parent, std::string& chosenName,
                     std::unique_ptr<skemora::CPrimitiveModelType>& chosen)>
      processModelType;
  std::function<bool(const std::string& name, int mode, QWidget* parent, std::string& chosenName,
                     std::unique_ptr<skemora::CParamSubModelType>& chosen)>
      paramSubModelType;
  // "Select Multiple Symbols": the dialog's own symbol objects, given up to the caller.
  std::function<bool(QWidget* parent, std::vector<std::unique_ptr<glyfedx::CSymbolTemplate>>& chosen)>
      symbols;
  using NamesDialog = std::function<bool(QWidget* parent, std::vector<std::string>& names)>;
  NamesDialog simModels;           // "Select Simulation Models"
  NamesDialog processModels;       // "Select Process Models"
  NamesDialog processModelTypes;   // "Select Process Model Types"
  NamesDialog paramSubModelTypes;  // "Select Parameterized Subcircuit Model Types"
  NamesDialog devices;             // "Select Devices"
  NamesDialog packages;            // "Select Packages"
};

class CKettrinApp : public QObject {
 public:
  explicit CKettrinApp(AppEnvironment environment = AppEnvironment::OfProgram());
  ~CKettrinApp() override;
  CKettrinApp(const CKettrinApp&) = delete;
  CKettrinApp& operator=(const CKettrinApp&) = delete;

  // The running application, or null.
  static CKettrinApp* Get();

  // Start-up; commandLine is the program's first argument (a patch file path) or empty.
  // False when the main window could not be made.
  bool InitInstance(const std::string& commandLine = {});
  // Shut-down; runs once, when the main window closes or the application is destroyed.
  int ExitInstance();
  bool HasExited() const { return exited_; }
  // The idle turn: the active window's view when it is a SymbolIdleClient, else false; none
  // while a modal dialog or a menu is open.
  bool OnIdle(int count);

  // The database. SetDatabase makes it current (the previous one is the caller's to close);
  // BindRecordsets points every record set at it or at none.
  platform::db::Database* GetDatabase() const;
  void SetDatabase(platform::db::Database* database);
  void BindRecordsets(platform::db::Database* database);
  platform::db::Database* GetMergeDatabase() const { return mergeDatabase_; }
  void SetMergeDatabase(platform::db::Database* database) { mergeDatabase_ = database; }
  const std::string& GetDatabasePath() const { return databasePath_; }
  common::CPartsRecordSets& Sets();
  // The application's Part_Package_Map set (the part package store's).
  common::CPartPkgMapSet* GetPartPkgMapSet() { return Sets().GetPartPkgMapSet(); }
  // The application's Parts, [Eagle Pin Map] and Manufacturer sets; never null, also before a
  // database is open.
  common::CParts* GetPartsSet() { return Sets().GetPartsSet(); }
  common::CEaglePartPinMapSet* GetEaglePartPinMapSet() { return Sets().GetEaglePartPinMapSet(); }
  common::CManufacturerSet* GetManufacturerSet() { return Sets().GetManufacturerSet(); }

  // A model library for an import (kettrin/ModelLibrary.h): without a path the empty one, else
  // the file loaded by the application's library kind under a wait cursor; null after "File
  // could not be opened.". The caller owns it.
  std::unique_ptr<skemora::CLibrary> OpenLibrary(const char* path);
  // The same for an s-parameter part file (OpenSParameterLibrary of kettrin/ModelLibrary.h).
  std::unique_ptr<skemora::CLibrary> OpenSParameterLibrary(const char* path);

  // Opening (start-up's silent attempt, and the Select Database command 57601).
  void OpenStartupDatabase();
  void OnSelectDatabase();
  void SetFileChooser(skemora::DatabaseFileChooser chooser) { chooser_ = std::move(chooser); }
  // Brings an older database up to the tables and columns this program uses.
  void UpgradeSchema();

  // Settings.
  void LoadProfileSettings();
  void SaveProfileSettings();
  platform::Settings& Profile() { return profile_; }

  // The process model type registry (KettrinContext::modelTypes).
  void LoadProcessModelTypes();
  std::int32_t NextProcessModelTypeNumber() const;
  // A new type for a built-in code (0-14, 16, 21), or null; the caller owns it.
  static skemora::CPrimitiveModelType* NewBuiltInProcessModelType(std::int16_t code);
  void ClearModelTypeTables();
  // The registry's parameterised-subcircuit definitions again from [Param Sub Defn]: one per
  // name without case, the first row of a name kept; a failing read ends the load quietly.
  void LoadParamSubModelTypes();
  // Command 32853: every loaded type stored again (update, else new).
  void OnAddProcessModelTypes();
  // Command 32802 (src/SubcircuitCommands.cpp): the POLY statements of every SubCktText row
  // converted (ConvertPolySources), in one transaction; a text without them, or with one the
  // converter refuses, is left as it was. Nothing without a database.
  void FixPolyLinesInMacros();
  // The maintenance commands over every SubCktText row in stored order (src/SubcircuitCommands.cpp),
  // a row without a name handled under GetSubcktName of its text. The converting ones rewrite a
  // row (lower case, continuation lines joined, the derived name stored) when it needed a change
  // or its name was derived, all rows in one transaction; database errors roll them back and
  // reach the caller. Nothing without a database.
  // 32804: asked first; CheckAllControlledSources, then CheckAllModelTypes; rows unchanged.
  void OnCheckAllSubcircuits();
  void CheckAllControlledSources();
  void CheckAllModelTypes();
  // 32805: asked first, told that the messages go to zxerrors.txt; the sources made again
  // (ReFixControlledSources) and the switch models converted (FixModels) with the notes off,
  // "Done converting models.", the switch restored, the error text written to zxerrors.txt
  // (through a temporary file; the old file kept when it cannot be written).
  void OnFixAllModels();
  // 32810: as 32805 without the question, the notice, the switch and the file.
  void OnConvertAllControlledSources();
  // 32807: the arbitrary sources of every row converted (ConvertArbitrarySources); no message.
  void OnConvertArbitrarySources();
  // 32808: each named row's subcircuit loaded by its name through a set of its own and its
  // dependency rows generated again (GenerateDependencies), in one transaction.
  void OnFixDependencies();
  // 32885: every named row compared with the [SubCktText_manu] text of its name (converted
  // first while convert-on-import is on), or "<name> missing\t<manufacturer>" without one; the
  // report with g_errorLog's earlier entries written to subErrorLog.txt as CR LF lines (nothing
  // shown when it cannot be written), g_errorLog emptied, the notes switch restored.
  void OnCompareManufacturerModels();

  // The repair and import commands (src/MaintenanceCommands.cpp, texts in
  // kettrin/MaintenanceCommands.h). Each does nothing without a database; names reach SQL as
  // bound values; a database error is shown (ReportDatabaseError) and what runs in one
  // transaction is left as it was.
  // 32801: a SubCktText row whose parentID names no SimModels row is deleted, else its model's
  // [gutsID] becomes the row's id; one transaction, no message.
  void OnFixModelsTables();
  // 32803: the source database asked for (the database chooser), opened as a second
  // connection (the merge database while it runs), and its symbols copied in.
  void OnMergeSymbols();
  // Every symbol of the source stored here as new in table order: the record sets bound to the
  // source while a symbol is read, to the current database for each store and at the end, also
  // after a failure. A symbol of a name already here is refused by the store, and the copying
  // goes on. The number stored.
  int MergeSymbolsFrom(platform::db::Database& source);
  // 32821: asked first; then ConvertAllPartPins.
  void OnConvertPartPins();
  // Every part restored and its part pins stored again by the part pin store.
  void ConvertAllPartPins();
  // 32899: part pins "A.G" whose group is G (any case) become "G.A"; one transaction.
  void OnSwapPartPinNames();
  // 32841: a logic model library file chosen (openFileChooser), read and stored; a file that
  // does not open shows kFileNotOpened, an empty one does nothing.
  void OnImportDigitalLibrary();
  // One library from the stream (made the context's data file for the read): the signature,
  // two numbers, and unless the second is -1 the library's body; kDigitalLibraryUploaded, then its
  // models stored with their read delays as nanosecond texts. False, nothing shown or stored,
  // for a wrong signature or a failed read.
  bool ReadDigitalLibrary(std::unique_ptr<std::iostream> file);
  // 32854: every [DigitalModelPins] row's six delays through ConvertOldDelayText and written
  // back, changed or not; one transaction.
  void OnConvertOldDelays();
  // 32881: every part whose [Status] is "Obsolete" (any case) deleted with its part pins
  // (DeletePartOnly, not asked); models and symbols stay.
  void OnRemoveObsoleteParts();
  // 32883: the library file mode kLibraryFileText, a SPICE library chosen (openFileChooser) and
  // imported by ImportManufacturerSubcircuitFile.
  void OnImportMfrSubcircuit();
  // The file's subcircuits stored as manufacturer texts ([SubCktText_manu]) with the import
  // conversion off, which comes back as it was; a file that does not open is told once.
  void ImportManufacturerSubcircuitFile(const std::string& path);
  // 32887: every part without a [Family Name] given DeriveFamilyName of its device name when
  // there is one; a failed update shows kProblemUpdatingPart and the walk goes on.
  void OnGenerateFamilyNames();
  // 32888: the part of id kResavedPartID restored (its restore's own reports) and let go.
  void OnResaveParts();
  // 32892: asked first; Yes empties each of EmptiedTables(); a table that cannot be emptied
  // stays as it was and the others are emptied.
  void OnEmptyDatabase();
  // Every row of the table deleted in one statement; false (the table as it was) on an error.
  bool EmptyTable(const std::string& table);
  // 32896 (src/SParameterImport.cpp): an s-parameter part file chosen (openFileChooser), the
  // defaults asked, its models stored with them and one part per model stored as new on the
  // symbol of its kind, the ports mapped. No part, and a line in the program's error log
  // (LogError): for a kind naming no stored symbol (kNoSParameterSymbolFormat), a symbol
  // lacking a pin its ports map to (kNoSParameterSymbolPinFormat), a part with no port on its
  // symbol (kNoSParameterPortOnSymbolFormat). Cancel in either dialog stores nothing.
  void OnImportSParameterParts();
  // The package and part pin checks (src/PackageChecks.cpp): each empties g_errorList first,
  // appends its lines and writes them with WriteCheckReport. Only 32925 changes the database,
  // through the part store.
  // 32919: packages sharing an Eagle alias name, or its name and library, and whether they
  // could merge.
  void OnFixPackageList();
  // 32921: Eagle aliases whose pin remap covers only part of their package's pins.
  void OnCheckPartialRemaps();
  // 32920: part pins whose group sorts before the one of the pin before along the package pins.
  void OnCheckPartPinGroups();
  // 32925: unassigned power pins named and moved into the common section PWRN (vcc-gnd) or
  // PWRN_1 (vdd-vss), each repaired part stored in its own transaction, then the patch of the
  // two sections and the repaired parts saved. Without both sections kCommonSubPartsMissing.
  void OnAddCommonSubParts();
  // The model file of the path loaded as a library (OpenLibrary, which tells a file it cannot
  // open), its source path recorded, and its models stored with the category path,
  // description, keywords and manufacturer name given (StoreAllModels); the library is let go
  // afterwards. Without a database nothing is read and kOpenDatabaseFirst is told. The names of the models read are KettrinContext::importedModelNames.
  void ImportLibraryFile(const std::string& path, const std::string& category,
                         const std::string& description, const std::string& keywords,
                         const std::string& manufacturer);
  // 32817, "Import Simulation Models..." (no database check): the library file mode
  // kLibraryFileText, a model text file chosen (openFileChooser, kModelTextFileFilter), the
  // "Defaults for New Simulation Models" dialog without a parent, and on OK ImportLibraryFile
  // with its four texts. Cancel in either dialog imports nothing.
  void OnImportSimModels();
  // The Open dialog of the import commands; empty: a Qt Open dialog.
  skemora::DatabaseFileChooser openFileChooser;
  // The file an import command opens: openFileChooser's answer, else AskForImportFile's;
  // nullopt on Cancel.
  std::optional<std::string> ChooseImportFile(const skemora::DatabaseFileRequest& request) const;

  // The name lists (src/NameLists.cpp): each Load replaces its list by the table's non-empty
  // names in table order; a database error shows its message and keeps what was read before.
  void LoadCategoryNames();
  void LoadManufacturerNames();
  void LoadDigitalLibraryNames();
  std::vector<std::string> categoryNames;
  std::vector<std::string> manufacturerNames;
  std::vector<std::string> digitalLibraryNames;
  // Category paths: the names below "root" down to a category, joined by ":", compared
  // without case. PathToID rebuilds the application's category tree on every call and walks
  // it component by component (a component searched in the subtree of the one before, the
  // node itself first, else from the root); -1 when the path leads nowhere. PathToName walks
  // the tree there is (built when there is none), trying direct children before deeper ones;
  // "" when none. IDToPath uses the tree there is; "" for an ID not in it. Database errors
  // reach the caller.
  std::int32_t CategoryPathToID(const std::string& path);
  std::string CategoryIDToPath(std::int64_t id);
  std::string CategoryPathToName(const std::string& path);
  // The list editors (src/ListEditors.cpp); each applies what its dialog recorded in one
  // transaction after OK, and Cancel changes nothing. Categories: "Select Category" with the
  // editor's editing, modal, without a parent (its changes are the dialog's); always "".
  // Manufacturers: "Edit List" over the table's names; after OK the added, renamed and
  // deleted names are stored in that order, a deleted name not in the table told ("Couldn't
  // delete manufacturer <name>.  Not found in database"); a given combo box is refilled with
  // the final names and its selection kept; the result is the text selected before, or "".
  // Digital libraries: the table's libraries edited as entries; after OK a kept name keeps its
  // row and [ID] and takes the entry's type, dropped names are deleted and new ones added;
  // always "". The name lists are reloaded after a change. The frame's commands 32787 and 32789
  // run EditCategories, 32813 EditManufacturers (no combo box), 32863 EditDigitalLibraries.
  std::string EditCategories(QComboBox* box = nullptr);
  std::string EditManufacturers(QComboBox* box = nullptr);
  std::string EditDigitalLibraries();

  // The combo boxes (src/NameCombos.cpp), each emptied first. Manufacturer and symbol show
  // their message on a database error and keep what they added; the category box (the tree
  // rebuilt, the path of every category but "root") and the digital library box let the error
  // reach the caller.
  void FillManufacturerCombo(QComboBox& box);
  void FillSymbolCombo(QComboBox& box);
  void FillDigitalLibraryCombo(QComboBox& box);
  void FillCategoryCombo(QComboBox& box);
  // The process model type box: every type name of the registry, or in edit mode (1) for a
  // model that has a type the names of the types whose parent device letter is that type's
  // (any letter case), so that an edited model stays in its device family.
  void FillProcessModelTypeCombo(QComboBox& box, int mode, const skemora::CPrimitiveModel* model);
  // Every non-empty package name in table order; with includeAliases then each alias of the
  // language "default" or of none (the part of [PCB_Language] before "//", without case) not
  // listed already. Database errors reach the caller.
  void FillPackageCombo(QComboBox& box, bool includeAliases);

  // Library objects found by name or ID and restored by their classes' own routines
  // (src/ObjectRestores.cpp); the caller owns what is returned. query: the operation positions
  // the record set itself (reopened on a bound filter, or sought on its index) and closes it
  // again afterwards, also when a restore throws; clear: the record the caller made current is
  // used. Not found gives null without a message; database errors reach the caller.
  //
  // The simulation model of the SimModels record, of the class its model type's kind gives
  // (the behaviour factory's CreateBehaviorByID under the library editor's rules: a subcircuit
  // model with both per-type flags 0, a digital model by its [digital Class], 10 a PLD, 14 a
  // digital subcircuit, 4, 50 and 122 a ROM before the class-to-kind mapping); null for an
  // unknown record. The class's restore reopens SimModels itself, so without query the
  // caller's set does not keep its position.
  skemora::CBehavior* RestoreSimModelByName(const std::string& name, bool query);
  // The three restores by name (with query, each object with one reference for the patch's
  // walk) that a database patch reads the open database through.
  PatchLookups PatchRestores();
  skemora::CBehavior* RestoreSimModelByID(std::int64_t id, bool query);
  // The symbol of the Symbols record; by ID the symbol is given even when no record was found
  // (empty, ID -1): callers test its ID.
  skemora::CSymbolTemplate* RestoreSymbolByName(const std::string& name, bool query);
  skemora::CSymbolTemplate* RestoreSymbolByID(std::int64_t id, bool query);
  // The process model of the SpiceModel record of that [modelName]: with query null when the
  // index has no such name; without query the model is given even when its restore found
  // nothing.
  skemora::CPrimitiveModel* RestoreProcessModelByName(const std::string& name, bool query);
  // The process model bound to a simulation model: with query the PrimSimModels record of the
  // simulation model ID gives the process model ID (none: null); without query the argument
  // is taken as the process model ID. Null for a negative ID and when no SpiceModel record has
  // it (its restore says so). PrimSimModels is closed afterwards with query.
  skemora::CPrimitiveModel* RestoreProcessModelForSimModel(std::int64_t simModelID, bool query);
  // The part of a Parts record on the set the caller passes (usually the application's, the
  // context's Sets().GetPartsSet()), by the library editor's part restore with its sub-parts
  // (kettrin/PartDefinition.h). By ID a part is given always (nothing restored when seek finds
  // no row); by name null when with query the index "Device Name" has no such device (found
  // without case) or without query the set is at its end.
  skemora::CPartTemplate* RestorePart(common::CParts& set, std::int64_t id, bool seek);
  skemora::CPartTemplate* RestorePartByName(common::CParts& set, const std::string& name,
                                            bool query);
  // Eagle part names, cleaned first (TrimEagleName of skemora/ObjectRestore.h) and looked up in
  // [Eagle Pin Map]: known when the row says "NULL" or a part of the cleaned name exists; the
  // part restored by the row's mapped name, else by the cleaned name, its Eagle part name
  // (cadPartName) the cleaned name; null for a "NULL" row and for no part.
  bool IsEaglePartKnown(const std::string& eagleName);
  skemora::CPartTemplate* RestorePartByEagleName(const std::string& eagleName);
  // The file copies' locations (kettrin/ModelFiles.h): "Data Path", the kind's folder, the
  // name's initial ("A" for anything but a letter A-Z) and the name; a trailing separator of
  // "Data Path" is dropped and the setting stored back.
  std::string GetModelFilePath(const std::string& name);
  std::string GetSymbolFilePath(const std::string& name);
  std::string GetPartFilePath(const std::string& name);
  std::string GetProcessModelFilePath(const std::string& name);

  // The file copies of the library objects (src/FileCopies.cpp). The restores read the object
  // from the file at the name's location (Get...FilePath of the name, else of its file name,
  // MakeFileNameSafe) or else at the path passed in; the path becomes the one read. When
  // neither opens the object is restored from the database by name; when that fails too, "Path
  // <location> for model <name> is invalid" ("... for part ...", "path ... for symbol ...") is
  // noted (ReportNote) and null given. A file that cannot be read as the object gives null, its
  // fault noted; a model file of a kind other than 0, 2 or 3 gives null. The caller owns what
  // is returned.
  skemora::CBehavior* RestoreSimModelFromFile(std::string& path, const std::string& name);
  skemora::CPartTemplate* RestorePartFromFile(std::string& path, const std::string& name);
  glyfedx::CSymbolTemplate* RestoreSymbolFromFile(std::string& path, const std::string& name);
  // Command 32815: the manufacturer and category names (reloaded from their tables) written as
  // two string arrays to the data file chosen in a Save As dialog (textFileChooser) with
  // "Man_File" as initial name, which becomes the chosen path; written whole through a
  // temporary file, a file that cannot be written told and left as it was; Cancel writes
  // nothing.
  void StoreCategoriesAndManufacturers();
  // Commands 32816, 32818, 32819, 32820: every symbol, process model, simulation model or part
  // of its table (in table order, a row with an empty name skipped) written to its file copy
  // at the location of its file name (MakeFileNameSafe) by its own file store in mode 5, which
  // asks about a path an earlier object of the same command took (FileCopyRun). A
  // simulation model records its process model's file name and path, a part its model's and
  // its symbol's paths. 32828: the parts, models, process models and symbols in that order.
  void StoreSymbolsToFiles();
  void StoreProcessModelsToFiles();
  void StoreSimModelsToFiles();
  void StorePartsToFiles();
  void ConvertAllToFiles();
  // The whole-table checks and repairs (src/TableChecks.cpp). 32832: every part restored and
  // validated (Validate notes its problem). 32833: every PrimSimModels row's stored values read
  // onto a primitive model of its SimModels row's name and type (an unknown parameter noted),
  // then every process model restored with its own checks. 32835: every SubCktText row's
  // switch models converted again (FixSwitchModelText), a converted text written back and the
  // others left byte for byte, in one transaction. 32866: every process model a primitive
  // model uses takes that model's category and manufacturer IDs, stored in mode 1.
  void CheckPartPins();
  void CheckPrimitiveModels();
  void FixSwitchModels();
  void FixProcessModelManufacturers();

  // The choosers (src/Choosers.cpp): each runs its dialog of chooserDialogs over the main
  // window and is true when the dialog ended with OK. Single choosers: on OK the name takes the
  // chosen name and the output a new copy of the chosen object (the caller owns it); otherwise
  // name and output are left as they were (ChooseProcessModel alone sets its output to null
  // first). A previous object at the output is neither used nor deleted.
  // ChooseSymbol: when "Edit Picture..." was asked, the calling window and each dialog above it
  // are hidden (up to the first parent that is no dialog), the calling window is recorded as
  // the one the symbol window shows again, and a symbol window opens on a second copy.
  bool ChooseSymbol(std::string& name, glyfedx::CSymbolTemplate*& symbol, int mode,
                    QWidget* callingWindow = nullptr);
  // Preselects the ID of the model passed in, else -1 for an empty name, else the SimModels ID
  // of the name (-1 when none).
  bool ChooseSimModel(std::string& name, skemora::CBehavior*& model, int mode);
  bool ChooseProcessModel(std::string& name, skemora::CPrimitiveModel*& model, int mode);
  // The type dialogs end only with Close: false, the output untouched.
  bool ChooseProcessModelType(std::string& name, skemora::CPrimitiveModelType*& type, int mode);
  bool ChooseParamSubModelType(std::string& name, skemora::CParamSubModelType*& definition, int mode);
  // Multiple choosers (mode unused): on OK, for each chosen name in the dialog's order, the
  // name takes it and the object restored by it is appended (new, the caller's); a name whose
  // restore finds nothing is not appended, and one OK message after the loop names every such
  // name (kNotFoundInDatabase, one name a line). ChooseSymbols appends the dialog's own symbol
  // objects and leaves the name alone.
  bool ChooseSymbols(std::string& name, std::vector<glyfedx::CSymbolTemplate*>& symbols, int mode);
  bool ChooseSimModels(std::string& name, std::vector<skemora::CBehavior*>& models, int mode);
  bool ChooseProcessModels(std::string& name, std::vector<skemora::CPrimitiveModel*>& models, int mode);
  bool ChooseProcessModelTypes(std::string& name, std::vector<skemora::CPrimitiveModelType*>& types,
                               int mode);
  bool ChooseParamSubModelTypes(std::string& name,
                                std::vector<skemora::CParamSubModelType*>& definitions, int mode);
  bool ChooseDevices(std::string& name, std::vector<skemora::CPartTemplate*>& parts, int mode);
  bool ChoosePackages(std::string& name, std::vector<skemora::CPackage*>& packages, int mode);
  ChooserDialogs chooserDialogs;
  // Points the Database Patch Setup's seven Add buttons at the multiple choosers (the symbols
  // restored by name in the patch's form); run by InitInstance.
  void InstallPatchChoosers();

  // The symbol clipboard (owned graphic objects).
  void ClearClipboard();
  std::vector<std::unique_ptr<QObject>>& Clipboard() { return clipboard_; }

  // The main frame's commands of the application (their dialogs are the frame's library's).
  // Command 57664: the about box.
  void ShowAboutBox();
  // Command 32829: "Path Settings for Database"; a changed file name offers the reload.
  void OnSetDatabasePaths();
  // Command 32806, "Set Options..." (src/LibraryObjectCommands.cpp): the options dialog filled
  // from the settings and, after OK, every value written back; one trailing "/" or "\" of a
  // data path longer than one character dropped; the category names reloaded when the data
  // path or "Man_File" changed other than in letter case and 32829 has not reloaded them.
  // Cancel changes nothing.
  void OnSetOptions();
  // What the options dialog shows and carries (the paths, the two conversion switches and the
  // by-name style have no control of their own).
  struct EditorOptions {
    int showNotes = 0;
    int partSelectStyle = -1;  // 0 tree, 1 list, 2 by name
    int convertNewSubcircuits = 0;
    int convertToPSpice = 0;
    std::string dataPath;
    std::string manufacturerFile;
    std::string modelPath;
    std::string partsPath;
    std::string symbolPath;
    std::string processPath;
  };
  // Runs the options dialog over its values, parented to the main window: true after OK.
  // Installed with the model editor's dialogs; empty: Set Options does nothing.
  std::function<bool(EditorOptions&)> optionsDialog;
  // A new symbol window in the work area on a copy of the pending symbol (a blank symbol
  // when none is pending); once a window has its copy the pending symbol is empty. Null when
  // no window could be made (the pending symbol then stays).
  QMdiSubWindow* OpenNewSymbolWindow();
  // Makes the window on the symbol given (null: blank); installed with the symbol windows.
  std::function<QMdiSubWindow*(const glyfedx::CSymbolTemplate*)> symbolWindowMaker;
  // Command 32889: the "Filters" dialog over this application's connection and filters.
  void OnSetInitialFilter();
  // Command 32865: the descriptions of the digital device kinds, one line ending CR LF for each
  // registration in order, into a text file the user chooses in a Save As dialog
  // (textFileChooser); Cancel writes nothing, and the file is written whole or not at all.
  void DumpDigitalKinds();
  // The Save As dialog of the commands that write a text or data file; empty: a Qt file
  // dialog.
  skemora::DatabaseFileChooser textFileChooser;
  // The application's digital device kind look-ups (KettrinContext::digitalKinds).
  const skemora::DigitalKindLookups& DigitalKinds() const {
    return KettrinContext::Get().digitalKinds;
  }
  // A help request; one for a context number opens the contents.
  enum class HelpCommand { Contents, Context, Index };
  void WinHelp(std::uint32_t data, HelpCommand command);
  // The help file in the program folder.
  std::string HelpFilePath() const { return environment_.programFolder + helpFile; }
  void SetDisplayFont(const QFont& font) { displayFont_ = font; }
  // The category name reload offered by command 32829 (`LoadCategoryNames` unless replaced).
  std::function<void()> reloadCategoryNames;
  // Set once command 32829 reloaded the category names.
  int categoriesReloaded = 0;
  // The Open dialog of the path settings' "Locate..."; empty: the dialog's own.
  skemora::DatabaseFileChooser dataFileChooser;
  CMainFrame* Frame() const;

  QMainWindow* MainWindow() const { return mainWindow_.data(); }
  QMdiArea* WorkArea() const { return workArea_.data(); }
  // Null when no display font could be made.
  const QFont* DisplayFont() const { return displayFont_ ? &*displayFont_ : nullptr; }
  // Whether a font family is in the font database; tests replace it.
  std::function<bool(const std::string& family)> fontFamilyExists;
  // Called with the command line's patch path after the window is shown in place of
  // ApplyPatchFile (tests watch the start-up step through it).
  std::function<void(const std::string& path)> applyPatchFile;
  // Command 32831, "Apply Patch to Database...": a patch file chosen in the Open dialog stored
  // in the open database (kettrin/PatchApply.h), its pin warnings collected into
  // "errorLog.txt", the store routines' lines into "mergeConflicts.txt".
  void OnApplyPatch();
  // The start-up apply of the command line's path, taken as it stands: no dialog, the pin
  // warnings shown as messages, counterpart models not linked, packages not stored, only
  // "mergeConflicts.txt" written. False when the file cannot be opened (nothing done).
  bool ApplyPatchFile(const std::string& path);
  // Command 32830, "&Create database patch file...": Database Patch Setup over a new patch,
  // written through the Save dialog on OK unless the dialog stored it.
  void OnCreatePatch();
  // Command 32864, "Edit existing database patch file...": a patch file read (Open dialog)
  // into the same dialog, written on OK as 32830 does.
  void OnEditPatchFile();
  // Command 32893, "Create Digital Database Patch...": every part, in [Device Name] order and
  // with a device name, whose simulation model is digital, put into a patch and stored
  // through the Save dialog (an empty patch when there is none).
  void OnCreateDigitalPatch();
  // Command 32834, "Merge External Database into Current Database...": a parts database chosen
  // in the Open dialog (the database chooser) is opened as a second connection, every record of
  // it collected into a patch (CDatabasePatch::BuildFromDatabase) while the record sets, the
  // current database and the shared classes' connection are bound to it, then bound back to the
  // home database, which never closes; its missing categories are merged in and the patch
  // stored as "Apply Patch to Database..." stores one (conflicts asked from store mode 10,
  // "mergeConflicts.txt"). The profile keeps naming the home database. Cancel does nothing; a
  // file that is no parts database is told (ReportDatabaseError) and changes nothing.
  void OnMergeDatabase();
  // Whether command 32834 is offered: while a database is open.
  bool OnUpdateMergeDatabase() const;
  // The platform's Open or Save dialog of a patch file, as PatchFileDialogs() asks it.
  static std::optional<std::string> ShowPatchFileDialog(const PatchFileRequest& request);

  // The initial browser filters: title, manufacturer, category, keyword.
  std::array<std::string, 4> filters;
  std::string manufacturerFile;
  // The file folders are the context's, which the model code reads.
  std::string& dataPath = KettrinContext::Get().folders.dataPath;
  std::string& symbolPath = KettrinContext::Get().folders.symbolPath;
  std::string& partsPath = KettrinContext::Get().folders.partsPath;
  std::string& modelPath = KettrinContext::Get().folders.modelPath;
  std::string& processPath = KettrinContext::Get().folders.processPath;
  std::string fontFace;
  int pointSize = 0;  // tenths of a point
  int deviceEditorStyle = 1;
  // Carried by the options dialog; nothing reads it.
  int pspiceConversion = 0;
  // The convert-on-import switch, which is the context's (KettrinContext::convertOnImport).
  bool& importConversion = KettrinContext::Get().convertOnImport;
  // The library file mode, which is the context's (KettrinContext::libraryKind).
  std::int32_t& libraryFileMode = KettrinContext::Get().libraryKind;
  std::string symbolNameField = "[Symbol Name]";
  std::string partNameField = "[Device name]";
  std::string modelNameField = "[Name]";
  std::string helpFile = "Zantrax5.HLP";

 private:
  // The open attempt: read-write, else read-only with the notice. On success the previous
  // database goes, the profile names the path and every set is bound.
  bool TryOpen(const std::string& path, std::optional<platform::db::DbError>& error);
  // The program's own starter, when its copy could not be made: read-only, and the profile
  // keeps the path of the copy, which the next start tries again.
  bool OpenStarterReadOnly(const std::string& path);
  void Adopt(std::unique_ptr<platform::db::Database> fresh, const std::string& path);
  void MakeDisplayFont();
  std::string ProfileSection(const char* section) const;
  void WriteErrorLog();
  bool eventFilter(QObject* watched, QEvent* event) override;

  AppEnvironment environment_;
  platform::Settings profile_;
  // The process's current parts database connection (skemora::CPartsDatabase::Current), so
  // the model classes the library editor shares with the control store into this program's
  // database; owned there.
  skemora::CPartsDatabase* connection_ = nullptr;
  platform::db::Database* mergeDatabase_ = nullptr;
  std::string databasePath_;
  skemora::DatabaseFileChooser chooser_;
  std::vector<std::unique_ptr<QObject>> clipboard_;
  std::optional<QFont> displayFont_;
  QPointer<QMainWindow> mainWindow_;
  QPointer<QMdiArea> workArea_;
  QObject* idleHook_ = nullptr;
  int idleCount_ = 0;
  bool exited_ = false;
};

}  // namespace kettrin
