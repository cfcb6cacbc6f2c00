#pragma once
// The schematic control's module object: what every document, view and control of the loaded
// library shares (settings, help file, default database path, printing state, module lists),
// and the module operations the rest of the control calls. One per process (App()); the test
// main resets it before every test.
//
// Start-up (InitInstance) sets the initial values, reads the settings and installs the part
// template restore (restorePartTemplate) and, for the templates it restores, this module's
// behaviour restore (TemplateRestores().restoreBehaviorDB); it opens no database: the host does
// that later through SetDatabase. Shut-down (ExitInstance) saves the settings, frees the module
// lists and removes both restores.
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "skemora/CDigitalLibrary.h"
#include "skemora/CadstarImport.h"
#include "skemora/CMyObArray.h"
#include "common/fonts/FontChoice.h"
#include "skemora/ControlProfile.h"
#include "skemora/PartsLookups.h"

namespace common {
class CPackageNewSet;
}  // namespace common

namespace skemora {

class CBehavior;
class CCktDoc;
class CCktView;
class CDigitalModel;
class CElementInList;
using common::CPackageNewSet;
class CPart;
class CPartTemplate;
class CSymbolTemplate;
struct OptionsRecord;

inline constexpr const char* kCadstarMappingQuestion =
    "c* part: %s\nZantrax part: %s\nThis mapping is dangerous because the C* part's package is "
    "unknown.\nAccept this mapping?";

inline constexpr const char* kSymbolNotFound =
    "Symbol not found: Cskemora_testApp::RestoreSymbolDB";
inline constexpr const char* kBehaviorNotFound =
    "Behavior not found: Cskemora_testApp::RestoreBehaviorDB";

inline constexpr const char* kUseSameNamedSymbol =
    "Symbol with same name as simulation model exists.Would you like to use it for the new part?";
inline constexpr const char* kCreateSymbolFormat =
    "Would you like the program to create a new symbol for %s?";
inline constexpr const char* kChooseSymbolFormat =
    "Would you like to choose a symbol for the new part (%s)?";
inline constexpr const char* kNoSymbolForPart = "Can't create part without a symbol.  Part not created.";
inline constexpr const char* kInvalidSymbolForPart = "Symbol is invalid.  Part not created.";
inline constexpr const char* kPinsMismatchForPart =
    "Symbol pins don't match simulation model pins.  Part not created.";

inline constexpr const char* kHelpFileName = "Zantrax5.hlp";
inline constexpr const char* kDefaultDatabaseName = "parts.mdb";

class Cskemora_testApp {
 public:
  Cskemora_testApp() = default;
  // A module object let go without its ExitInstance takes its scrap lists back from the
  // module scrap first, so that the scrap no longer reaches them.
  ~Cskemora_testApp();
  Cskemora_testApp(const Cskemora_testApp&) = delete;
  Cskemora_testApp& operator=(const Cskemora_testApp&) = delete;

  // moduleFolder: the folder of the loaded library (empty: none, so the help file and the
  // default database are named without a folder).
  bool InitInstance(const std::string& moduleFolder);
  int ExitInstance();

  void LoadSettings();
  void SaveSettings();
  // "Select Symbol" (3119) opened on the name: on Select the chosen name and a copy of the
  // symbol's template (the caller's); false for Cancel.
  bool ChooseSymbol(std::string& name, std::unique_ptr<CSymbolTemplate>& chosen);
  // A new part (a TSubCkt for a digital subcircuit model) for the model of a document, on a
  // symbol settled with the user: the stored symbol of the name, a generated one (stored as a
  // new symbol when storeGeneratedSymbol is set) or one chosen in "Select Symbol". Symbol pins
  // that disagree with the model pins open the pin matching. Null, after its message, when
  // there is no symbol or the pins still disagree; the model then goes with the part made for
  // it, so a caller that keeps using the model holds a reference of its own. The caller owns
  // the part.
  CPart* CreatePartFromModel(const std::string& name, CBehavior& model,
                             bool storeGeneratedSymbol);
  // The rectangular symbol of the model's pins, named after its title: a title field, then
  // per pin its point, lead and label, left or right of the body, then the body. The caller
  // owns it.
  static CSymbolTemplate* CreateDefaultSymbol(const CBehavior& model);
  // The page set-up dialog on a copy of the module's printer: the print margins, the paper, the
  // resolution and the printer taken on OK, the current view repainted.
  void OnFilePageSetup();
  // The module state that copies settings: the documents' reset values, perpendicular wires,
  // the value label styles, the current standard and the node-name default. Start-up and the
  // Options command's OK call it.
  void ApplySettingsToModule();
  // The Options command's OK on the control's side: the settings, the printer-query switch,
  // the PCB language when its text changed (case ignored), then the module's copies.
  void StoreOptions(const OptionsRecord& record, const OptionsRecord& before);
  void GetProfileColor(std::uint32_t* out, const std::string& section, const std::string& key,
                       std::uint32_t fallback) const;
  void WriteProfileColor(const std::string& section, const std::string& key, std::uint32_t colour);
  // Makes the display fonts; the circuit view calls it while they are not made yet.
  void InitDisplayFonts();
  // "Set Initial Filter...": the Filters dialog over the four browser filters; OK replaces them
  // (they reach the profile with the next SaveSettings), Cancel changes nothing.
  void OnSetInitialFilter(QWidget* parent = nullptr);

  // The first frame (in the order frames were made) whose view's document has exactly this
  // title becomes the current frame, its document the current document; no match changes
  // nothing.
  void ActivateDocumentByTitle(const std::string& title);
  // Deletes the entry from the profile's "Autosave" section.
  void RemoveAutosaveEntry(const std::string& name);
  // Lets the user choose and open a parts database; only when that succeeds, the path goes to
  // the profile.
  void SelectDatabase();

  // ---- Database services. Every record set a service opens is closed again before it
  // returns; names reach the database only as bound values.
  // The host's SetDatabase: opens the file when not connected or the path changed, then
  // rebuilds the category lists after every open and the manufacturer and digital library
  // lists when the path changed. False when the file could not be opened: the database and
  // path that were there stay.
  bool SetDatabase(const std::string& path);
  // What SetDatabase refreshes once the database is open.
  void RefreshDatabaseLists(bool pathChanged);

  // The symbol of a Symbols record by id (queryAgain: sought on the id, the set closed
  // afterwards; else the caller's current record), or by exact name. Null, after "Symbol not
  // found: Cskemora_testApp::RestoreSymbolDB", when there is no such record; null too when the
  // symbol's restore failed (it says so itself). The caller owns the template.
  CSymbolTemplate* RestoreSymbolDB(std::int64_t symbolDbID, bool queryAgain);
  CSymbolTemplate* RestoreSymbolByName(const std::string& name, bool queryAgain);
  // The database ID of the stored symbol of that name; -1 when none is stored (nothing said).
  std::int64_t FindStoredSymbolID(const std::string& name);
  // The circuit text ("(Symbol" ...) of the stored symbol of that id (id above -1), else of that
  // name; "" with nothing shown when the database has no such symbol.
  std::string StoredSymbolText(std::int64_t symbolDbID, const std::string& name);

  // The behaviour of a SimModels record by id (queryAgain: the set is sought on the id and
  // closed afterwards; else the caller's current record is used), or by [Name]. Null, after
  // "Behavior not found: Cskemora_testApp::RestoreBehaviorDB", when there is no such record;
  // null too for a model class without a behaviour, and when the record's restore fails.
  // The caller owns the behaviour.
  CBehavior* RestoreBehaviorDB(std::int64_t modelDbID, bool queryAgain);
  CBehavior* RestoreBehaviorByName(const std::string& name, bool queryAgain);
  // The same look-up by [Name] without a message: null when the database is not open or has
  // no such record.
  CBehavior* FindStoredBehavior(const std::string& name);
  // "Select Simulation Model" (SimModelDialogs.h) preselecting the behaviour's row, else the
  // row of the name, the filter text its category and the option word its mode. On OK the name
  // is the chosen entry and behavior a new copy of the chosen model (null when none was
  // previewed; the caller owns it). The document seam's chooser (selectSimulationModel).
  bool ChooseSimulationModel(std::string& modelName, const std::string& filterText,
                             CBehavior*& behavior, int option);

  // Rebuilds the category tree and every category list and map from the open database
  // (nothing when none is open).
  void GenerateCategories();
  // A ":"-joined path: its first name below the root, each further name at any depth below
  // the node before (names without regard to case); -1 when a name is missing.
  std::int64_t CategoryPathToID(const std::string& path) const;
  // The names from the top category below the root down to the node, ":"-joined; "".
  std::string CategoryIDToPath(std::int64_t id) const;
  // Rebuild manufacturerNames (in name order) and digitalLibraries; nothing while no
  // database is open.
  void RestoreManufacturerList();
  void RestoreDigitalLibraryList();

  // "Data Path"/"Model Path"/letter/fileName, the letter the file name's first character in
  // upper case ("A" for anything but a letter). "" for an empty name and for one holding
  // "/", "\" or "..", which could reach outside the data folder. A "Data Path" longer than
  // one character loses its trailing separator in the setting itself.
  std::string GetModelFilePath(const std::string& fileName);

  // ---- CAD part mapping: outside part names turned into part definitions of the database,
  // through the "Eagle Pin Map" rows first, then by the name itself. A "NULL" mapping (any
  // case) keeps a part unmapped. Every restore goes through restorePartTemplate; a definition
  // whose restore failed is deleted before the next attempt. No message of their own apart
  // from the CADSTAR question.

  // A CADSTAR component by its part name, then its second name: the mapping rows of partner
  // "cadstar" (the part name also with a leading "."), then the cache, then the part name
  // itself after the user accepts the mapping, then altName itself. Definitions found through
  // a mapping row are stored in the cache under the name that found them; the others are not.
  CPartTemplate* FindCadstarPartTemplate(const std::string& partName, const std::string& altName,
                                         CadstarPartCache& cache);
  // An Eagle part by its value, then its device name (also with "_" for every blank); the
  // result has reference count 1 and cadPartName the Eagle name that found it.
  CPartTemplate* FindEaglePartTemplate(const std::string& value, const std::string& deviceName);
  // The package of the first "PackageAlias" row with this alias for an Eagle PCB language,
  // made by packageFromRecord; null when there is none.
  CElementInList* FindEaglePackage(const std::string& footprint);
  // A new definition restored by device name, reference count 1; null when there is none.
  CPartTemplate* RestorePartTemplateByName(const std::string& deviceName);
  // Adds the CAD mapping columns the open parts database lacks (PartsDatabase.h).
  void UpgradeCadMappingColumns();

  // Fills a fresh definition from the Parts row of the device name; false when there is no
  // such device. Start-up installs CPartTemplate::RestoreFull; without it every look-up finds
  // nothing.
  std::function<bool(CPartTemplate& definition, const std::string& deviceName)> restorePartTemplate;
  // A new package filled from the PackageNew record the set stands on, with its aliases; the
  // package library installs it, until then FindEaglePackage finds none.
  std::function<CElementInList*(const CPackageNewSet& record)> packageFromRecord;

  // The digital model factory (DigitalModelFactory.h). With a parts database connected, a
  // device model then takes the values and, when it has pin rows, the pins of its class's
  // default record (TDevModel::RestoreClassParameters, RestoreClassPins); a database failure
  // leaves the factory's model as it was made.
  CDigitalModel* CreateDigitalModel(std::int32_t classID) const;
  CDigitalModel* CreatePortModel(std::int32_t devClass) const;

  // The profile of the control, and the file that keeps SimData.
  static platform::Settings Profile();
  static platform::Settings SimDataFile();

  bool initialised = false;
  ModuleSettings settings;
  std::string helpFilePath;
  std::string defaultDatabasePath;

  // The printer state is the module's one PrinterState (Printing.h, Printer()), whose settings
  // are these settings while the module is up.

  // Column names parts and symbols are looked up and listed by.
  std::array<std::string, 3> nameColumns;
  int browserFilter = 0;
  int scrollExtent = 0;

  // Filled from the parts database once it is open. placeMenuCategories holds, in name
  // order, the flagged categories below "digital" at any depth and the flagged direct
  // children of "analog"; the maps give a category's node by name.
  std::vector<std::string> categoryNames, digitalCategories, analogCategories, analogTopCategories,
      placeMenuCategories, manufacturerNames;
  std::map<std::string, std::int64_t> digitalCategoryMap, analogCategoryMap, analogTopCategoryMap;
  CCategoryTree categoryTree;
  std::vector<CDigitalLibrary> digitalLibraries;

  // The circuit's network analyzer as the host last asked for its nodes: its reference name
  // and its number of connected ports, which its deck line uses.
  struct NetworkAnalyzerRecord {
    std::string refName;
    int portCount = 0;
  } networkAnalyzer;

  std::unique_ptr<CMyObArray> partTemplateCache;
  // The clipboard's segment, part and free-text lists.
  std::unique_ptr<CMyObArray> scrapSegments, scrapParts, scrapTexts;
};

// The module object of this process.
Cskemora_testApp& App();

// The folder part of a path, up to and including its last "/" (empty when it has none).
std::string FolderOf(const std::string& path);

// The active view of the current frame when it is a circuit view, else null.
CCktView* GetControlCktView();
// The document of that view, else null.
CCktDoc* GetControlDocument();

}  // namespace skemora
