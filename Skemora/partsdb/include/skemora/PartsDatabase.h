#pragma once
// The schematic control's connection to the parts database and its shared record sets.
//
// One connection at a time; on it one shared record set per table. Users take a set from
// its accessor, and each operation closes it, sets filter and sort, opens, reads or writes,
// and closes it again, so a set carries no state from one operation to the next. Accessors
// give null before the first successful open; they never open, close or create anything.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Database.h"
#include "platform/Settings.h"
#include "skemora/PartsLookups.h"
#include "skemora/PartsRecordSets.h"

namespace skemora {

// What the Open-file dialog of ChooseDatabase is asked to show.
struct DatabaseFileRequest {
  std::string defaultExtension;  // "mdb"
  std::string initialName;       // the database path, empty while not connected
  std::string filter;            // "database (*.mdb)|*.mdb|All Files (*.*)|*.*||"
  bool hideReadOnly = true;
  bool overwritePrompt = true;
};
// Shows the dialog; the chosen path, or nothing on Cancel.
using DatabaseFileChooser = std::function<std::optional<std::string>(const DatabaseFileRequest&)>;

inline constexpr const char* kDatabaseProfileSection = "Datasource DAO 2001";
inline constexpr const char* kDatabaseProfileKey = "fileName";
inline constexpr const char* kReadOnlyNotice = "Database opened in read-only mode";
inline constexpr const char* kOpenFailedMessage =
    "Failed to open database.  If you are running the program in 'guest' mode, then please login "
    "with better permissions.";

// Shows a database failure: "%s   (%d)\n\nWould you like to see help?" with the description
// and the error code, in a Yes/No box (there is no help file to open here).
void ReportDaoException(const platform::db::DbError& error);
// Shows a failure known only by its status code, split as the old engine's SCODE.
void ReportDaoException(std::int32_t scode);

// Adds the CAD mapping columns a parts database made before them lacks, each when missing:
// "partner_name" and "partner_package" (25 characters) to "Eagle Pin Map", "eagleCat" (50) to
// "Parts"; text, not required, empty text allowed. A table that has them is left as it is.
// Failures show the table-definition messages ("Couldn't get information on table--Exception:
// ", "Couldn't open tabledef--Exception: ", "Couldn't create field--Exception: "); a table
// definition that can't be opened ends the upgrade, and the database stays usable.
void UpgradeCadMappingColumns(platform::db::Database* db);
// The Symbols table's "DeMorgan symbol" column (the name of each symbol's DeMorgan
// equivalent), added to an older file that lacks it.
void UpgradeSymbolColumns(platform::db::Database* db);

// The tables and columns of later releases that an older parts database lacks and both
// programs use: "PackageNew", "PackageAlias", "Part_Package_Map", "Part_Package_Pin_Map",
// "Eagle Pin Map", "DevicePartMap" and "AD Model Map" with the schema's columns and indexes,
// and the columns "IsNotDevice" and "eagleCat" of "Parts", "partner_name" and
// "partner_package" of "Eagle Pin Map", each when no item of that name is there. All of it is
// one transaction: a failure throws the database error and changes nothing. True when
// anything was added; a database that lacks nothing is not written to.
bool UpgradePartsTables(platform::db::Database& db);
// A database of the style before packages: no "packages" table, or no "partPins" beside it.
bool IsPrePackageDatabase(platform::db::Database& db);
inline constexpr const char* kPrePackageDatabaseWarning =
    "This is the version 2.1 or previous style database.  Please choose an earlier style "
    "database";

class CPartsDatabase {
 public:
  // appProfile keeps the database path ("Datasource DAO 2001", "fileName"); systemProfile
  // gets a copy of every path opened through SetDatabase (nothing reads it back). The
  // database path starts from the profile, by default moduleFolder + "/parts.mdb".
  CPartsDatabase(platform::Settings appProfile, platform::Settings systemProfile,
                 std::string moduleFolder);
  ~CPartsDatabase();
  CPartsDatabase(const CPartsDatabase&) = delete;
  CPartsDatabase& operator=(const CPartsDatabase&) = delete;

  // The control's instance. Made on first use with the control's profile files; tests
  // replace it.
  static CPartsDatabase& Current();
  static void SetCurrent(std::unique_ptr<CPartsDatabase> instance);
  // Puts another instance in place of the current one for a while (a program reading a second
  // database through the shared classes); the previous instance is handed back, kept whole.
  static std::unique_ptr<CPartsDatabase> ExchangeCurrent(std::unique_ptr<CPartsDatabase> instance);

  // The current connection, or null.
  platform::db::Database* GetDatabase() const { return connection_.get(); }
  bool IsConnected() const { return connection_ != nullptr; }
  const std::string& GetDatabasePath() const { return databasePath_; }
  const std::string& GetAutomationPath() const { return automationPath_; }
  // The file of the current connection, however it was opened; empty without one.
  const std::string& GetOpenPath() const { return openPath_; }

  void SetFileChooser(DatabaseFileChooser chooser) { chooser_ = std::move(chooser); }

  // Lets the user pick a database file and opens it; true when it was opened.
  bool ChooseDatabase();
  // The "Select Database..." command: ChooseDatabase, then the path goes to the profile.
  void OnSelectDatabase();
  // Opens the file as the new connection, read-only when it can't be written (saying so).
  // Failures show the database report; the previous connection stays.
  bool OpenDatabaseFile(const std::string& path);
  // Opens the automation path the same way but silently; adds missing columns.
  bool OpenDatabaseByPath();
  // The host's SetDatabase: reopens only when not connected or the path differs (exactly)
  // from the stored one; then refreshes what depends on the database. A file that cannot be
  // opened changes nothing, the previous connection and stored path included: false.
  bool SetDatabase(const std::string& path);
  // The host's CloseDatabase.
  void CloseDatabase();
  void DisconnectDatabase();

  void CreateSharedRecordsets(platform::db::Database& db);
  // Closes the open shared sets except the parameter definitions, the analog/digital model
  // map, the CAD pin map, the device-part map and the package pin remap.
  void CloseSharedRecordsets();
  // The tables and columns older databases lack, added after a SetDatabase open
  // (UpgradePartsTables, UpgradeCadMappingColumns); nothing on a read-only file.
  void EnsureSchemaColumns();

  // The category tree of the control and its conversions.
  const CCategoryTree& GetCategoryTree() const { return categoryTree_; }
  std::string CategoryIDToPath(std::int64_t id) const { return categoryTree_.IDToPath(id); }
  std::int64_t CategoryPathToID(const std::string& path) const {
    return categoryTree_.PathToID(path);
  }
  // Builds the tree anew from the connected database; failures show "Problem opening
  // category table #1" or "Problem navigating category tree" with the database report, and
  // leave the tree empty. SetDatabase calls it after each new connection.
  bool LoadCategoryTree();
  // Builds the tree anew and fills the list with the path of every category but "root".
  // The categories set is left open at its end.
  void FillCategoryTree(std::vector<std::string>& combo);

  // Package names offered for parts: every package for the PCB program "Default", else the
  // aliases whose PCB language names the program ("Alias//variant" with a variant).
  void BuildPackageList();
  const std::vector<std::string>& GetPackageList() const { return packageList_; }
  const std::string& GetPcbProgram() const { return pcbProgram_; }
  void SetPcbProgram(std::string program) { pcbProgram_ = std::move(program); }

  // Called after SetDatabase connected: true when the path changed.
  std::function<void(bool pathChanged)> onDatabaseRefresh;

  CParts* GetPartsSet() const { return sets_.parts.get(); }
  CSimModSet* GetSimModSet() const { return sets_.simMod.get(); }
  CPrimModSet* GetPrimModSet() const { return sets_.primMod.get(); }
  CPackageNewSet* GetPackageNewSet() const { return sets_.packageNew.get(); }
  CPackageAliasSet* GetPackageAliasSet() const { return sets_.packageAlias.get(); }
  CManufacturerSet* GetManufacturerSet() const { return sets_.manufacturer.get(); }
  CSymbSet* GetSymbSet() const { return sets_.symb.get(); }
  CPinSet* GetPinSet() const { return sets_.pin.get(); }
  CTextSet* GetTextSet() const { return sets_.text.get(); }
  CGraphObjectSet* GetGraphObjectSet() const { return sets_.graphObject.get(); }
  CGraphicObjectsConditional* GetGraphicObjectsConditionalSet() const {
    return sets_.graphicConditional.get();
  }
  CPolySet* GetPolySet() const { return sets_.poly.get(); }
  CPolyPtSet* GetPolyPtSet() const { return sets_.polyPt.get(); }
  CCategoryName* GetCategoryNameSet() const { return sets_.categoryName.get(); }
  CCategoryRelation* GetCategoryRelationSet() const { return sets_.categoryRelation.get(); }
  CCatTreeTop* GetCatTreeTopSet() const { return sets_.catTreeTop.get(); }
  CCategoryTableSet* GetCategoryTableSet() const { return sets_.categoryTable.get(); }
  CEaglePartPinMapSet* GetEaglePartPinMapSet() const { return sets_.eaglePartPinMap.get(); }
  CMapPkgPinsSet* GetMapPkgPinsSet() const { return sets_.mapPkgPins.get(); }
  CGrpSet* GetGrpSet() const { return sets_.grp.get(); }
  CDevicePartMapSet* GetDevicePartMapSet() const { return sets_.devicePartMap.get(); }
  CADmodelMapSet* GetADmodelMapSet() const { return sets_.adModelMap.get(); }
  CDigitalLibrarySet* GetDigitalLibrarySet() const { return sets_.digitalLibrary.get(); }
  CSpiceModSet* GetSpiceModSet() const { return sets_.spiceMod.get(); }
  CPins* GetPinsSet() const { return sets_.pins.get(); }
  CParmValueSet* GetParmValueSet() const { return sets_.parmValue.get(); }
  CParmDefnSet* GetParmDefnSet() const { return sets_.parmDefn.get(); }
  CParamSubSet* GetParamSubSet() const { return sets_.paramSub.get(); }
  CParamSubDefnSet* GetParamSubDefnSet() const { return sets_.paramSubDefn.get(); }
  CPartPinSet* GetPartPinSet() const { return sets_.partPin.get(); }
  CTechModelTypeSet* GetTechModelTypeSet() const { return sets_.techModelType.get(); }
  CSubTextSet* GetSubTextSet() const { return sets_.subText.get(); }
  CDevModelTypeSet* GetDevModelTypeSet() const { return sets_.devModelType.get(); }
  CModelPropSet* GetModelPropSet() const { return sets_.modelProp.get(); }
  CFileBasedSubcktSet* GetFileBasedSubcktSet() const { return sets_.fileBasedSubckt.get(); }
  CDigModelPinSet* GetDigModelPinSet() const { return sets_.digModelPin.get(); }
  CDataTableSet* GetDataTableSet() const { return sets_.dataTable.get(); }

  // Every shared set, in creation order (37 entries; null before the first open).
  std::array<CPartsRecordset*, 37> SharedRecordsets() const;

  // Opens path read-write, else read-only with the notice; null when both fail (error: the
  // read-only attempt's). Changes nothing of this object.
  std::unique_ptr<platform::db::Database> OpenConnection(
      const std::string& path, std::optional<platform::db::DbError>& error);
  // Makes an opened connection the current one (the previous one closes) with fresh shared
  // sets; the database path and the open path become path. The profile is the caller's.
  void AdoptConnection(std::unique_ptr<platform::db::Database> db, const std::string& path);

 private:
  struct Sets {
    std::unique_ptr<CParts> parts;
    std::unique_ptr<CSimModSet> simMod;
    std::unique_ptr<CPrimModSet> primMod;
    std::unique_ptr<CPackageNewSet> packageNew;
    std::unique_ptr<CPackageAliasSet> packageAlias;
    std::unique_ptr<CManufacturerSet> manufacturer;
    std::unique_ptr<CSymbSet> symb;
    std::unique_ptr<CPinSet> pin;
    std::unique_ptr<CTextSet> text;
    std::unique_ptr<CGraphObjectSet> graphObject;
    std::unique_ptr<CGraphicObjectsConditional> graphicConditional;
    std::unique_ptr<CPolySet> poly;
    std::unique_ptr<CPolyPtSet> polyPt;
    std::unique_ptr<CCategoryName> categoryName;
    std::unique_ptr<CCategoryRelation> categoryRelation;
    std::unique_ptr<CCatTreeTop> catTreeTop;
    std::unique_ptr<CCategoryTableSet> categoryTable;
    std::unique_ptr<CEaglePartPinMapSet> eaglePartPinMap;
    std::unique_ptr<CMapPkgPinsSet> mapPkgPins;
    std::unique_ptr<CGrpSet> grp;
    std::unique_ptr<CDevicePartMapSet> devicePartMap;
    std::unique_ptr<CADmodelMapSet> adModelMap;
    std::unique_ptr<CDigitalLibrarySet> digitalLibrary;
    std::unique_ptr<CSpiceModSet> spiceMod;
    std::unique_ptr<CPins> pins;
    std::unique_ptr<CParmValueSet> parmValue;
    std::unique_ptr<CParmDefnSet> parmDefn;
    std::unique_ptr<CParamSubSet> paramSub;
    std::unique_ptr<CParamSubDefnSet> paramSubDefn;
    std::unique_ptr<CPartPinSet> partPin;
    std::unique_ptr<CTechModelTypeSet> techModelType;
    std::unique_ptr<CSubTextSet> subText;
    std::unique_ptr<CDevModelTypeSet> devModelType;
    std::unique_ptr<CModelPropSet> modelProp;
    std::unique_ptr<CFileBasedSubcktSet> fileBasedSubckt;
    std::unique_ptr<CDigModelPinSet> digModelPin;
    std::unique_ptr<CDataTableSet> dataTable;
  };

 private:
  void ReplaceConnection(std::unique_ptr<platform::db::Database> db);

  platform::Settings appProfile_;
  platform::Settings systemProfile_;
  std::unique_ptr<platform::db::Database> connection_;
  std::string databasePath_;
  std::string openPath_;
  std::string automationPath_;
  Sets sets_;
  DatabaseFileChooser chooser_;
  CCategoryTree categoryTree_;
  std::vector<std::string> packageList_;
  std::string pcbProgram_;
};

}  // namespace skemora
