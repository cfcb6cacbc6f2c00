#pragma once
// "Map CADSTAR parts to Zantrax models" (CMapCadstarPartsDlg, template 226): the parts of a
// CADSTAR library on the left, the parts database's parts on the right with their filter, and
// what selecting a part on either side shows (titles, symbol, package, model, the two pin
// lists, the "Mapped"/"Not Mapped" state, the symbol preview). Each control's object name is
// "c" and its id. The library parts stay the caller's; the working copy and the database part
// are the dialog's. The mapping buttons store the mapping in the parts database and write the
// library back (MapCadstarPartsActions.cpp).
//
//   kettrin::CMapCadstarPartsDlg dialog(app);
//   dialog.m_strLibraryPath = path; dialog.m_strHeaderLine = header;
//   dialog.m_pFirstBlock = blocks[0].get();
//   for (...) dialog.m_parts.push_back(blocks[i].get());
//   dialog.exec();
#include <QDialog>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kettrin/CadstarPart.h"
#include "kettrin/CadstarPartFilter.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace glyfedx {
class CSymbolTemplate;
}

namespace skemora {
class CPackage;
class CPartTemplate;
}

namespace kettrin {

class CKettrinApp;

inline constexpr const char* kMapCadstarPartsCaption = "Map CADSTAR parts to Zantrax models";
inline constexpr const char* kDbPartRestoreError = "Error in SelChangePartsBin";
inline constexpr const char* kAssignMappedPackageFormat =
    "Zantrax Part %s has no package.  However, C* part %s uses C* package %s, which maps to the "
    "Zantrax Package %s.  Do you want to assign this package to the Zantrax part.";
inline constexpr const char* kHelpStoreLibraryText =
    "This button command is NOT needed if you are using the C* exclusively with Zantrax.\nIf you are "
    "using C* with other simulation programs, then use this command when you are done mapping "
    "individual parts.  It will store the modified parts back to the cadstar library.\nNew attribute "
    "fields will be added to mapped parts that contain mapping information.";
inline constexpr const char* kHelpAssignPackageText =
    "If the C* package has not been previously mapped to a Zantrax package (i.e. the Mapped package "
    "field is empty), then 'Assign Zantrax Pkg' will map from the C* package to the Zantrax "
    "package.\nA mapping record will be added to the Zantrax parts database.";
inline constexpr const char* kHelpAssignPackagePinsText =
    "If, for some reason, the C* model pins have been assigned but not the Zantrax version of the "
    "pins, then 'Assign Zantrax Pkg pins' will use the C* part pins to set the package pin name of "
    "each Zantrax part pin.";
inline constexpr const char* kHelpStorePartMappingText =
    "'Store Part Mapping To Database' will store data to the Zantrax Parts Database.\nThis data will "
    "include a mapping from the C* part to the Zantrax part, as well as package mapping when "
    "necessary and pin mappings when necessary.";

struct MapCadstarPartsControls {
  static constexpr int kCadstarList = 1356;
  static constexpr int kUseValueCheck = 1382;
  static constexpr int kStoreLibraryButton = 1389;
  static constexpr int kHelpStoreLibraryButton = 1393;
  static constexpr int kCloseButton = 2;
  static constexpr int kPartTitleEdit = 1350;
  static constexpr int kMappedPartTitleEdit = 1366;
  static constexpr int kApplyTitleFilterButton = 1375;
  static constexpr int kAltPartTitleEdit = 1372;
  static constexpr int kDescriptionEdit = 1039;
  static constexpr int kSymbolEdit = 1351;
  static constexpr int kMappedSymbolEdit = 1364;
  static constexpr int kApplySymbolFilterButton = 1370;
  static constexpr int kGenerateSymbolMapButton = 1390;
  static constexpr int kPackageEdit = 1352;
  static constexpr int kMappedPackageEdit = 1365;
  static constexpr int kApplyPackageFilterButton = 1371;
  static constexpr int kElecTypeEdit = 1368;
  static constexpr int kModelEdit = 1363;
  static constexpr int kPinCountEdit = 1374;
  static constexpr int kCadstarPinList = 1050;
  static constexpr int kMappedStateEdit = 1376;
  static constexpr int kManualMapPinsButton = 1037;
  static constexpr int kAutoMapPinsButton = 1373;
  static constexpr int kStorePartMappingButton = 1354;
  static constexpr int kHelpStorePartMappingButton = 1396;
  static constexpr int kDbTitleEdit = 1355;
  static constexpr int kDbDescriptionEdit = 1040;
  static constexpr int kPreviewFrame = 1011;
  static constexpr int kDbSymbolEdit = 1353;
  static constexpr int kDbPackageEdit = 1302;
  static constexpr int kAssignPackageButton = 1387;
  static constexpr int kHelpAssignPackageButton = 1394;
  static constexpr int kDbCategoryEdit = 1369;
  static constexpr int kDbModelEdit = 1303;
  static constexpr int kDbPinCountEdit = 1304;
  static constexpr int kDbPinList = 1052;
  static constexpr int kAssignPackagePinsButton = 1388;
  static constexpr int kHelpAssignPackagePinsButton = 1395;
  static constexpr int kDbPartList = 1051;
  static constexpr int kHasModelCheck = 1367;
  static constexpr int kTitleFilterCheck = 1357;
  static constexpr int kTitleFilterEdit = 1018;
  static constexpr int kSymbolFilterCheck = 1358;
  static constexpr int kSymbolFilterCombo = 1381;
  static constexpr int kPackageFilterCheck = 1359;
  static constexpr int kPackageFilterCombo = 1380;
  static constexpr int kManufacturerFilterCheck = 1360;
  static constexpr int kManufacturerFilterCombo = 1035;
  static constexpr int kKeywordFilterCheck = 1361;
  static constexpr int kKeywordFilterEdit = 1034;
  static constexpr int kCategoryFilterCheck = 1362;
  static constexpr int kCategoryFilterCombo = 1016;
  static constexpr int kApplyFilterButton = 1152;
  static constexpr int kAutoTitleFilterCheck = 1377;
  static constexpr int kAutoSymbolFilterCheck = 1378;
  static constexpr int kAutoPackageFilterCheck = 1379;
};

class CMapCadstarPartsDlg : public QDialog, public MapCadstarPartsControls {
 public:
  explicit CMapCadstarPartsDlg(CKettrinApp& app, QWidget* parent = nullptr);
  ~CMapCadstarPartsDlg() override;

  // The CADSTAR list; the working copy; without a database "Open the database first" and the
  // database lists left empty; else the combos, the filter boxes from the saved filters and
  // every database part.
  void OnInitDialog();
  int exec() override;

  void FillCadstarPartList();
  void OnUseValueAttribute();
  // The first library part of that name (case counts) or value; null when none.
  CCadstarPart* FindPartByName(const std::string& text) const;
  CCadstarPart* FindPartByValue(const std::string& text) const;
  // By value while "Use Value Attribute for Part Title" is ticked, else by name.
  CCadstarPart* FindSelectedPart() const;

  // Every Parts row of the filter with a non-empty [Device Name], by name, each cut to its
  // first 49 characters without trailing blanks; nothing selected.
  void FillDbPartList(const platform::db::Condition& filter);
  // The filter of the ticked boxes (the controls read first).
  platform::db::Condition BuildFilter();
  void OnApplyFilter();
  void OnApplyPartTitleFilter();
  void OnApplySymbolFilter();
  void OnApplyPackageFilter();

  void OnSelchangeCadstarParts();
  void OnSelchangeDbParts();
  void RefreshPinLists();
  void UpdateMappedState();
  void OnAcceptPart();

  // The mapping actions (MapCadstarPartsActions.cpp). Each that needs a database part does
  // nothing without one.
  // Each part pin with a package pin name: the working copy's model and symbol pin maps at the
  // name's leading number (0 without digits), the template pin before it the model pin's
  // ordinal; then the pins count as assigned.
  void OnAutoMapPins();
  // The pin match dialog on a copy of the working copy; OK takes the copy's contents.
  void OnManualMapPins();
  // The package of "Mapped Package" (its "cadstar" alias named like the CADSTAR package added
  // when it has none), else one chosen in Select Packages; then Auto Map Pins. A mapped name
  // that is no package, or Cancel, leaves the part as it was.
  void OnAssignPackage();
  // The first package chosen in Select Packages, restored, with the "cadstar" alias when it
  // lacks one; null after Cancel or no choice.
  std::unique_ptr<skemora::CPackage> ChooseCadstarPackage();
  // The part pin of each mapped model pin name takes the CADSTAR pin number as package pin.
  void OnAssignPackagePins();
  // The working copy's stem, SPICE, template and model lines, the symbol and package maps,
  // the library part updated, the pin-map rows, then (once a package was assigned here) the
  // package and the part stored.
  void OnStorePartMapping();
  // The pair's "cadstar" rows replaced by one per mapped CADSTAR pin (its *PNM name, else its
  // number), in one transaction; then the package question for a part without one.
  void StorePinMapRows();
  // The program's CADSTAR symbol map anew: each symbol from the first library part with
  // stored rows whose title is a database part.
  void OnGenerateSymbolMap();
  // The library with every part's stored mapping applied, into the file chosen; "File could
  // not be opened." when it cannot be written.
  void OnStoreCadstarLibrary();

  void OnHelpStoreLibrary();
  void OnHelpAssignPackage();
  void OnHelpAssignPackagePins();
  void OnHelpStorePartMapping();

  // The members and the controls (toControls: members into the controls).
  void UpdateData(bool toControls);

  // Set by the caller before exec.
  CCadstarPart* m_pFirstBlock = nullptr;
  std::string m_strHeaderLine;
  std::string m_strLibraryPath;
  std::vector<CCadstarPart*> m_parts;

  std::unique_ptr<CCadstarPart> m_pWorkPart;
  std::unique_ptr<skemora::CPartTemplate> m_pDbPart;
  std::string m_strDbSchName;
  bool m_bPackageChanged = false;
  std::map<std::string, std::string> m_symbolMap;
  std::map<std::string, std::string> m_packageMap;

  // One value per control.
  std::string m_selectedCadstarText, m_selectedDbText;
  bool m_bUseValue = false;
  std::string m_partTitle, m_mappedPartTitle, m_altPartTitle, m_description;
  std::string m_symbol, m_mappedSymbol, m_package, m_mappedPackage, m_elecType, m_model;
  int m_pinCount = 0;
  std::string m_mappedState;
  std::string m_dbTitle, m_dbDescription, m_dbSymbol, m_dbPackage, m_dbCategory, m_dbModel;
  int m_dbPinCount = 0;
  CadstarPartFilterBoxes m_filter;
  bool m_bAutoTitleFilter = false, m_bAutoSymbolFilter = false, m_bAutoPackageFilter = false;

  QListWidget* CadstarList() const { return cadstarList_; }
  QListWidget* DbPartList() const { return dbPartList_; }
  QListWidget* CadstarPinList() const { return cadstarPinList_; }
  QListWidget* DbPinList() const { return dbPinList_; }
  QWidget* PreviewFrame() const { return preview_; }
  // The database part's symbol as the preview draws it; null without one.
  glyfedx::CSymbolTemplate* PreviewSymbol() const { return previewSymbol_.get(); }

 private:
  CKettrinApp& app_;
  QListWidget* cadstarList_ = nullptr;
  QListWidget* dbPartList_ = nullptr;
  QListWidget* cadstarPinList_ = nullptr;
  QListWidget* dbPinList_ = nullptr;
  QWidget* preview_ = nullptr;
  std::unique_ptr<glyfedx::CSymbolTemplate> previewSymbol_;
  std::map<int, QLineEdit*> edits_;
  std::map<int, QCheckBox*> checks_;
  std::map<int, QComboBox*> combos_;
  std::map<int, QPushButton*> buttons_;
};

// The displayed name of a qvsymbol line: the text from its 13th character up to the first
// double quote followed by ")" (the whole rest without one; "" for a shorter line).
std::string MappedSymbolFromLine(const std::string& line);
// The name a qvfootprint or qvpart line maps to: the text inside its first pair of double
// quotes, else the text after its keyword with enclosing parentheses removed ("" for none).
std::string MappedNameFromLine(const std::string& line);
// A CADSTAR list text as a filter text: without a leading "." and cut before its first ";".
std::string CadstarTextForFilter(const std::string& text);

}  // namespace kettrin
