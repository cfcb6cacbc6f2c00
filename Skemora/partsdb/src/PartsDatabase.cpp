/*
 * Owns the connection to the parts database and the shared recordsets that other parts code
 * reaches through Current(). A file is opened either from the user's choice, by way of
 * OpenDatabaseFile, or from a path given to SetDatabase, which also upgrades the file and loads
 * the category tree. The recordsets are built with a pointer to the connection, so they are made
 * after it opens and must be gone before it is destroyed. The upgrade functions towards the end
 * add the tables and columns that an older file lacks.
 */
#include "skemora/PartsDatabase.h"

#include <dlfcn.h>

#include <filesystem>

#include "common/PartsSchema.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/PartsDbContext.h"
#include "skemora/PartsLookups.h"
#include "skemora/TableDefs.h"

namespace skemora {

namespace db = platform::db;

namespace {

// The folder of the module this code is linked into (the control's library).
std::string ModuleFolder() {
  // dladdr finds the module that holds this function's own address, so a shared library gets its
  // own folder and not that of the program that loaded it. If that fails, the current folder is
  // used.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) && info.dli_fname)
    return std::filesystem::path(info.dli_fname).parent_path().string();
  return std::filesystem::current_path().string();
}

}  // namespace

void ReportDaoException(const db::DbError& error) {
  platform::ShowMessage(platform::FormatC("%s   (%d)\n\nWould you like to see help?",
                                          error.description().c_str(), error.code()),
                        "Alert", platform::Buttons::YesNo, platform::Icon::Error);
}

void ReportDaoException(std::int32_t scode) {
  // Unsigned, so that the shift brings in zeros for a negative code. For 0x80040005 the message
  // shows code 5, facility 4 and severity 1, then the whole value as the signed number
  // -2147221499.
  const auto u = static_cast<std::uint32_t>(scode);
  platform::Alert(
      platform::FormatC("ERROR:CDaoException\n\nSCODE_CODE\t\t=%d\nSCODE_FACILITY\t=%d\nSCODE_"
                        "SEVERITY\t=%d\nResultFromScode\t=%d\n",
                        static_cast<int>(u & 0xFFFF), static_cast<int>((u >> 16) & 0x1FFF),
                        scode < 0 ? 1 : 0, static_cast<int>(scode)));
}

CPartsDatabase::CPartsDatabase(platform::Settings appProfile, platform::Settings systemProfile,
                               std::string moduleFolder)
    : appProfile_(std::move(appProfile)), systemProfile_(std::move(systemProfile)) {
  // The constructor only reads settings and opens nothing. parts.mdb beside the module is used
  // when the profile names no file.
  std::string fallback = (std::filesystem::path(moduleFolder) / "parts.mdb").string();
  databasePath_ = appProfile_.GetString(kDatabaseProfileSection, kDatabaseProfileKey, fallback);
  pcbProgram_ = appProfile_.GetString("Zantrax4", "Default PCB", "Default");
}

CPartsDatabase::~CPartsDatabase() {
  // Recordsets first, since they were made with a pointer to this connection.
  sets_ = Sets{};
  connection_.reset();
}

// Creates the instance on first use, and again after null was put in its place. The reference
// holds only until the instance is replaced.
CPartsDatabase& CPartsDatabase::Current() {
  auto& instance = PartsDb().instance;
  if (!instance)
    instance =
        std::make_unique<CPartsDatabase>(platform::Settings::Profile("Zantrax4.ini"),
                                         platform::Settings::Profile("win.ini"), ModuleFolder());
  return *instance;
}

void CPartsDatabase::SetCurrent(std::unique_ptr<CPartsDatabase> instance) {
  PartsDb().instance = std::move(instance);
}

// The caller becomes owner of the old instance and can put it back with a second call, whereas
// SetCurrent destroys it.
std::unique_ptr<CPartsDatabase> CPartsDatabase::ExchangeCurrent(std::unique_ptr<CPartsDatabase> instance) {
  std::unique_ptr<CPartsDatabase> previous = std::move(PartsDb().instance);
  PartsDb().instance = std::move(instance);
  return previous;
}

// Tries read-write, then read-only on the same path. When null is returned, error holds the
// read-only failure, not that of the first try, so callers may read it without a test. A read-only
// success is announced to the user.
std::unique_ptr<db::Database> CPartsDatabase::OpenConnection(const std::string& path,
                                                             std::optional<db::DbError>& error) {
  auto fresh = std::make_unique<db::Database>();
  try {
    common::OpenPartsDatabase(*fresh, path, db::OpenMode::ReadWrite);
    return fresh;
  } catch (const db::DbError&) {
  }
  try {
    common::OpenPartsDatabase(*fresh, path, db::OpenMode::ReadOnly);
  } catch (const db::DbError& e) {
    error = e;
    return nullptr;
  }
  platform::Alert(kReadOnlyNotice);
  return fresh;
}

void CPartsDatabase::ReplaceConnection(std::unique_ptr<db::Database> fresh) {
  // The old connection is closed but kept alive to the end of this function, because the old
  // recordsets point to it until CreateSharedRecordsets replaces them.
  std::unique_ptr<db::Database> previous = std::move(connection_);
  if (previous) previous->Close();
  connection_ = std::move(fresh);
  CreateSharedRecordsets(*connection_);
}

void CPartsDatabase::AdoptConnection(std::unique_ptr<db::Database> fresh, const std::string& path) {
  ReplaceConnection(std::move(fresh));
  databasePath_ = path;
  openPath_ = path;
}

bool CPartsDatabase::ChooseDatabase() {
  if (!connection_) databasePath_.clear();
  DatabaseFileRequest request;
  request.defaultExtension = "mdb";
  request.initialName = databasePath_;
  request.filter = "database (*.mdb)|*.mdb|All Files (*.*)|*.*||";
  // Without a chooser this counts as a cancel, which returns false silently. A file that won't
  // open gives two messages, the database error from OpenDatabaseFile and then the one below.
  std::optional<std::string> chosen = chooser_ ? chooser_(request) : std::nullopt;
  if (!chosen) return false;
  if (!OpenDatabaseFile(*chosen)) {
    platform::Alert(kOpenFailedMessage);
    return false;
  }
  return true;
}

void CPartsDatabase::OnSelectDatabase() {
  // Saved only after a successful open, when AdoptConnection has set databasePath_ to the new
  // file.
  if (ChooseDatabase())
    appProfile_.SetString(kDatabaseProfileSection, kDatabaseProfileKey, databasePath_);
}

bool CPartsDatabase::OpenDatabaseFile(const std::string& path) {
  std::optional<db::DbError> error;
  std::unique_ptr<db::Database> fresh = OpenConnection(path, error);
  if (!fresh) {
    ReportDaoException(*error);
    return false;
  }
  AdoptConnection(std::move(fresh), path);
  return true;
}

// Expects SetDatabase to have set automationPath_. On failure the old connection and its
// recordsets stay in use and no error is shown. The path is saved in the system profile, while
// OnSelectDatabase uses the application profile.
bool CPartsDatabase::OpenDatabaseByPath() {
  std::optional<db::DbError> error;
  std::unique_ptr<db::Database> fresh = OpenConnection(automationPath_, error);
  if (!fresh) return false;
  std::unique_ptr<db::Database> previous = std::move(connection_);
  if (previous) previous->Close();
  systemProfile_.SetString(kDatabaseProfileSection, kDatabaseProfileKey, automationPath_);
  connection_ = std::move(fresh);
  openPath_ = automationPath_;
  // The file is upgraded before the new recordsets are built on it.
  EnsureSchemaColumns();
  CreateSharedRecordsets(*connection_);
  return true;
}

bool CPartsDatabase::LoadCategoryTree() {
  // Cleared up front and again after a failed build, so a failure leaves an empty tree and not
  // half of one.
  categoryTree_.Clear();
  if (!connection_) return false;
  CCategoryName& names = *GetCategoryNameSet();
  try {
    // Opens and closes the name table once as a test, so that an unreadable table gets its own
    // message before the tree is built.
    names.CloseIfOpen();
    names.m_filter = {};
    names.m_sort.clear();
    names.Open();
    names.Close();
  } catch (const db::DbError& e) {
    names.CloseIfOpen();
    platform::Alert("Problem opening category table #1");
    ReportDaoException(e);
    return false;
  }
  try {
    // Reads through CPartsDatabase::Current(), so this object must be the current instance for the
    // tree to come from its connection.
    BuildCategoryTree(categoryTree_, "root");
  } catch (const db::DbError& e) {
    categoryTree_.Clear();
    names.CloseIfOpen();
    GetCategoryRelationSet()->CloseIfOpen();
    platform::Alert("Problem navigating category tree");
    ReportDaoException(e);
    return false;
  }
  return true;
}

// Reopens when the path differs or nothing is open; a path that is already open only fires the
// refresh, with changed false. If a different path fails to open, the earlier one is put back, so
// asking for it again counts as a change and is tried once more. A category tree that fails to
// load shows its own message and does not make this call fail.
bool CPartsDatabase::SetDatabase(const std::string& path) {
  const bool changed = path != automationPath_;
  if (!connection_ || changed) {
    const std::string previous = automationPath_;
    automationPath_ = path;
    if (!OpenDatabaseByPath()) {
      automationPath_ = previous;
      return false;
    }
    LoadCategoryTree();
  }
  if (connection_ && onDatabaseRefresh) onDatabaseRefresh(changed);
  return true;
}

void CPartsDatabase::CloseDatabase() {
  if (connection_) DisconnectDatabase();
}

void CPartsDatabase::DisconnectDatabase() {
  if (!connection_) return;
  // Destroyed while the connection still exists. Recordset pointers taken earlier are invalid from
  // here on.
  sets_ = Sets{};
  connection_->Close();
  connection_.reset();
  openPath_.clear();
}

void CPartsDatabase::CreateSharedRecordsets(db::Database& d) {
  // Built in a local, so an exception part-way leaves sets_ as it was. The assignment at the end
  // destroys the previous recordsets, and d must outlive the new ones.
  Sets s;
  s.parts = std::make_unique<CParts>(&d);
  s.simMod = std::make_unique<CSimModSet>(&d);
  s.primMod = std::make_unique<CPrimModSet>(&d);
  s.packageNew = std::make_unique<CPackageNewSet>(&d);
  s.packageAlias = std::make_unique<CPackageAliasSet>(&d);
  s.manufacturer = std::make_unique<CManufacturerSet>(&d);
  s.symb = std::make_unique<CSymbSet>(&d);
  s.pin = std::make_unique<CPinSet>(&d);
  s.text = std::make_unique<CTextSet>(&d);
  s.graphObject = std::make_unique<CGraphObjectSet>(&d);
  s.graphicConditional = std::make_unique<CGraphicObjectsConditional>(&d);
  s.poly = std::make_unique<CPolySet>(&d);
  s.polyPt = std::make_unique<CPolyPtSet>(&d);
  s.categoryName = std::make_unique<CCategoryName>(&d);
  s.categoryRelation = std::make_unique<CCategoryRelation>(&d);
  s.catTreeTop = std::make_unique<CCatTreeTop>(&d);
  s.categoryTable = std::make_unique<CCategoryTableSet>(&d);
  s.eaglePartPinMap = std::make_unique<CEaglePartPinMapSet>(&d);
  s.mapPkgPins = std::make_unique<CMapPkgPinsSet>(&d);
  s.grp = std::make_unique<CGrpSet>(&d);
  s.devicePartMap = std::make_unique<CDevicePartMapSet>(&d);
  s.adModelMap = std::make_unique<CADmodelMapSet>(&d);
  s.digitalLibrary = std::make_unique<CDigitalLibrarySet>(&d);
  s.spiceMod = std::make_unique<CSpiceModSet>(&d);
  s.pins = std::make_unique<CPins>(&d);
  s.parmValue = std::make_unique<CParmValueSet>(&d);
  s.parmDefn = std::make_unique<CParmDefnSet>(&d);
  s.paramSub = std::make_unique<CParamSubSet>(&d);
  s.paramSubDefn = std::make_unique<CParamSubDefnSet>(&d);
  s.partPin = std::make_unique<CPartPinSet>(&d);
  s.techModelType = std::make_unique<CTechModelTypeSet>(&d);
  s.subText = std::make_unique<CSubTextSet>(&d);
  s.devModelType = std::make_unique<CDevModelTypeSet>(&d);
  s.modelProp = std::make_unique<CModelPropSet>(&d);
  s.fileBasedSubckt = std::make_unique<CFileBasedSubcktSet>(&d);
  s.digModelPin = std::make_unique<CDigModelPinSet>(&d);
  s.dataTable = std::make_unique<CDataTableSet>(&d);
  sets_ = std::move(s);
}

// Entries are null while no database is open. A recordset added to Sets also needs a line in
// CreateSharedRecordsets, a line here and a larger array size: too small a size doesn't compile,
// too large a one leaves null entries at the end.
std::array<CPartsRecordset*, 37> CPartsDatabase::SharedRecordsets() const {
  const Sets& s = sets_;
  return {s.parts.get(),
          s.simMod.get(),
          s.primMod.get(),
          s.packageNew.get(),
          s.packageAlias.get(),
          s.manufacturer.get(),
          s.symb.get(),
          s.pin.get(),
          s.text.get(),
          s.graphObject.get(),
          s.graphicConditional.get(),
          s.poly.get(),
          s.polyPt.get(),
          s.categoryName.get(),
          s.categoryRelation.get(),
          s.catTreeTop.get(),
          s.categoryTable.get(),
          s.eaglePartPinMap.get(),
          s.mapPkgPins.get(),
          s.grp.get(),
          s.devicePartMap.get(),
          s.adModelMap.get(),
          s.digitalLibrary.get(),
          s.spiceMod.get(),
          s.pins.get(),
          s.parmValue.get(),
          s.parmDefn.get(),
          s.paramSub.get(),
          s.paramSubDefn.get(),
          s.partPin.get(),
          s.techModelType.get(),
          s.subText.get(),
          s.devModelType.get(),
          s.modelProp.get(),
          s.fileBasedSubckt.get(),
          s.digModelPin.get(),
          s.dataTable.get()};
}

void CPartsDatabase::CloseSharedRecordsets() {
  for (CPartsRecordset* rs : SharedRecordsets()) {
    if (!rs) continue;
    // These five keep the state they are in, so code that needs one of them closed must close it
    // itself.
    if (rs == sets_.parmDefn.get() || rs == sets_.adModelMap.get() ||
        rs == sets_.eaglePartPinMap.get() || rs == sets_.devicePartMap.get() ||
        rs == sets_.mapPkgPins.get())
      continue;
    rs->CloseIfOpen();
  }
}

void CPartsDatabase::EnsureSchemaColumns() {
  // A file opened read-only can't take new columns; its readers bind only what is there.
  if (!connection_ || connection_->IsReadOnly()) return;
  // Missing tables are made first, because UpgradeCadMappingColumns passes over a table that does
  // not exist. A failure here does not stop the column upgrades below.
  try {
    UpgradePartsTables(*connection_);
  } catch (const db::DbError&) {
    // The tables stay missing; their readers report it when they use them.
  }
  UpgradeCadMappingColumns(connection_.get());
  UpgradeSymbolColumns(connection_.get());
}

namespace {

// Adds a text column (not required, empty text allowed) unless the table has it.
void AddTextColumnIfMissing(CTableDef& def, const char* name, int size) {
  if (FieldExists(&def, name)) return;
  db::FieldInfo field;
  InitFieldInfo(field);
  field.name = name;
  field.type = static_cast<int>(db::FieldType::Text);
  field.size = size;
  field.allowZeroLength = true;
  CreateTableField(&def, field);
}

// The table's definition when the table exists and its information reads; null otherwise
// (stop is set when the definition could not be opened, which ends the upgrade).
std::unique_ptr<CTableDef> OpenIfPresent(db::Database* d, const char* table, bool& stop) {
  // stop is never reset here, so the caller must start it at false. Null with stop still false
  // means the table is absent or its information can't be read, and the upgrade may go on.
  if (!TableExists(d, table)) return nullptr;
  db::TableInfo info;
  if (!GetTableInfo(d, info, table, true)) return nullptr;
  std::unique_ptr<CTableDef> def;
  if (!OpenTableDef(d, def, table)) {
    stop = true;
    return nullptr;
  }
  return def;
}

// The tables of later releases, in the order they are made.
constexpr const char* kLaterTables[] = {"PackageNew",    "PackageAlias",  "Part_Package_Map",
                                        "Part_Package_Pin_Map", "Eagle Pin Map",
                                        "DevicePartMap", "AD Model Map"};
struct LaterColumn {
  const char* table;
  const char* column;
};
// eagleCat and the two partner columns are also added by UpgradeCadMappingColumns, so a change to
// a name has to be made in both places.
constexpr LaterColumn kLaterColumns[] = {{"Parts", "IsNotDevice"},
                                         {"Parts", "eagleCat"},
                                         {"Eagle Pin Map", "partner_name"},
                                         {"Eagle Pin Map", "partner_package"}};

bool HasColumn(db::Database& d, const char* table, const char* column) {
  // Case is ignored: a column called EAGLECAT counts as eagleCat.
  for (const db::ColumnInfo& c : d.Columns(table))
    if (platform::IEquals(c.name, column)) return true;
  return false;
}

// Whether the database lacks any later table, or a later column of a table it has.
bool LacksLaterItems(db::Database& d) {
  for (const char* table : kLaterTables)
    if (!d.TableExists(table)) return true;
  // Columns are looked for only in tables that exist, so a file without Parts is not held to lack
  // its two columns.
  for (const LaterColumn& c : kLaterColumns)
    if (d.TableExists(c.table) && !HasColumn(d, c.table, c.column)) return true;
  return false;
}

}  // namespace

bool UpgradePartsTables(db::Database& d) {
  // A complete file leaves here without a transaction. Otherwise the additions are committed
  // together.
  if (!LacksLaterItems(d)) return false;
  db::Transaction t(d);
  for (const char* table : kLaterTables)
    if (!d.TableExists(table)) common::CreatePartsTable(d, table);
  // Follows the tables, so that an Eagle Pin Map made just above is covered too.
  for (const LaterColumn& c : kLaterColumns)
    if (d.TableExists(c.table)) common::AddPartsColumn(d, c.table, c.column);
  t.Commit();
  return true;
}

bool IsPrePackageDatabase(db::Database& d) {
  // One missing table is enough: a file with packages but no partPins still gives true.
  return !d.TableExists("packages") || !d.TableExists("partPins");
}

void UpgradeCadMappingColumns(db::Database* d) {
  if (!d) return;
  // Each column is added when it is missing, whatever the table's field count: a map table
  // with a column of its own would otherwise never get "partner_name", and every CADSTAR
  // look-up, which filters on it, would fail.
  bool stop = false;
  if (std::unique_ptr<CTableDef> eagle = OpenIfPresent(d, "Eagle Pin Map", stop)) {
    AddTextColumnIfMissing(*eagle, "partner_name", 25);
    AddTextColumnIfMissing(*eagle, "partner_package", 25);
  }
  // Set when Eagle Pin Map exists but its definition can't be opened. If the table is merely
  // absent, the Parts columns are still added.
  if (stop) return;
  if (std::unique_ptr<CTableDef> parts = OpenIfPresent(d, "Parts", stop)) {
    AddTextColumnIfMissing(*parts, "eagleCat", 50);
    // The library a part's Eagle script names when its package gives none.
    AddTextColumnIfMissing(*parts, "library Name", 50);
  }
}

// Adds the column that CSymbolTemplate reads for deMorganName; where it can't be added, that read
// falls back to an empty link.
void UpgradeSymbolColumns(db::Database* d) {
  if (!d) return;
  bool stop = false;
  if (std::unique_ptr<CTableDef> symbols = OpenIfPresent(d, "Symbols", stop))
    AddTextColumnIfMissing(*symbols, "DeMorgan symbol", 50);
}

}  // namespace skemora
