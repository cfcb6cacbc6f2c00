#pragma once
// The schematic control's module object: what every document, view and control of the loaded
// library shares (settings, help file, default database path, printing state, module lists),
// and the module operations the rest of the control calls. One per process (App()); the test
// main resets it before every test.
//
// Start-up (InitInstance) sets the initial values and reads the settings; it opens no
// database: the host does that later through SetDatabase. Shut-down (ExitInstance) saves the
// settings and frees the module lists.
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "skemora/CMyObArray.h"
#include "skemora/ControlProfile.h"

namespace skemora {

class CCktDoc;
class CCktView;

inline constexpr const char* kHelpFileName = "Zantrax5.hlp";
inline constexpr const char* kDefaultDatabaseName = "parts.mdb";

class Cskemora_testApp {
 public:
  Cskemora_testApp() = default;
  Cskemora_testApp(const Cskemora_testApp&) = delete;
  Cskemora_testApp& operator=(const Cskemora_testApp&) = delete;

  // moduleFolder: the folder of the loaded library (empty: none, so the help file and the
  // default database are named without a folder).
  bool InitInstance(const std::string& moduleFolder);
  int ExitInstance();

  void LoadSettings();
  void SaveSettings();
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

  // The profile of the control, and the file that keeps SimData.
  static platform::Settings Profile();
  static platform::Settings SimDataFile();

  bool initialised = false;
  ModuleSettings settings;
  std::string helpFilePath;
  std::string defaultDatabasePath;

  // Printing.
  std::string printerName;
  int printerDetectionActive = 0;
  int printableWidth = 0;
  int printableHeight = 0;
  int orientation = 0;
  int printerSpecsPending = 0;

  // Column names parts and symbols are looked up and listed by.
  std::array<std::string, 3> nameColumns;
  int browserFilter = 0;
  int scrollExtent = 0;

  // Filled from the parts database once it is open.
  std::vector<std::string> categoryNames, digitalCategories, analogCategories, analogTopCategories,
      placeMenuCategories, manufacturerNames, digitalLibraries;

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
