// Opening and selecting the parts database, the schema upgrade and the settings.
#include <QFontInfo>

#include "common/PartsSchema.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/Messages.h"

namespace kettrin {

namespace db = platform::db;

// Takes over an already opened database, so a failed opening never gets this far and the current
// one stays in use. TryOpen and OpenStarterReadOnly both end here. The order matters: unbind,
// swap, then bind again.
void CKettrinApp::Adopt(std::unique_ptr<db::Database> fresh, const std::string& path) {
  // The sets let go of the previous database before it closes.
  BindRecordsets(nullptr);
  // Cleared before the connection swaps databases, so that GetDatabase() does not hand out the one
  // being replaced.
  SetDatabase(nullptr);
  connection_->AdoptConnection(std::move(fresh), path);
  // The argument was moved from above, so the pointer has to come from the connection.
  SetDatabase(connection_->GetDatabase());
  BindRecordsets(connection_->GetDatabase());
}

// On false, the database in use and the profile are both untouched. The error may still be empty
// then, which is why OnSelectDatabase tests it before reporting.
bool CKettrinApp::TryOpen(const std::string& path, std::optional<db::DbError>& error) {
  std::unique_ptr<db::Database> fresh = connection_->OpenConnection(path, error);
  if (!fresh) return false;
  Adopt(std::move(fresh), path);
  profile_.SetString(ProfileSection(kDatabaseSection), "fileName", path);
  return true;
}

// Unlike TryOpen, this leaves the profile's fileName alone, so the next start tries the configured
// path again and not the starter.
bool CKettrinApp::OpenStarterReadOnly(const std::string& path) {
  auto fresh = std::make_unique<db::Database>();
  try {
    common::OpenPartsDatabase(*fresh, path, db::OpenMode::ReadOnly);
  } catch (const db::DbError&) {
    return false;
  }
  Adopt(std::move(fresh), path);
  return true;
}

// A failure is not reported here: InitInstance sees that GetDatabase() is null and asks the user
// to locate a database.
void CKettrinApp::OpenStartupDatabase() {
  std::optional<db::DbError> error;
  if (TryOpen(databasePath_, error)) UpgradeSchema();
}

void CKettrinApp::OnSelectDatabase() {
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "mdb";
  request.initialName = databasePath_;
  request.filter = kDatabaseFilter;
  // A missing chooser counts as a cancelled dialog, and nothing changes.
  const std::optional<std::string> chosen = chooser_ ? chooser_(request) : std::nullopt;
  if (!chosen) return;
  std::optional<db::DbError> error;
  if (!TryOpen(*chosen, error)) {
    if (error) ReportDatabaseError(*error);
    return;
  }
  databasePath_ = *chosen;
  LoadProcessModelTypes();
  LoadParamSubModelTypes();
  UpgradeSchema();
}

// Runs after each successful opening. The warning does not stop the upgrade, and a failed upgrade
// is reported but leaves the database open.
void CKettrinApp::UpgradeSchema() {
  db::Database* database = GetDatabase();
  if (!database) return;
  if (skemora::IsPrePackageDatabase(*database)) platform::Alert(skemora::kPrePackageDatabaseWarning);
  try {
    skemora::UpgradePartsTables(*database);
  } catch (const db::DbError& e) {
    // One transaction: nothing of it stays.
    ReportDatabaseError(e);
  }
}

void CKettrinApp::LoadProfileSettings() {
  const std::string files = ProfileSection(kSettingsSection);
  const std::string font = ProfileSection(kFontSection);
  databasePath_ = profile_.GetString(ProfileSection(kDatabaseSection), "fileName",
                                     environment_.programFolder + kDefaultDatabaseName);
  // The slots are 0 title, 1 manufacturer, 2 category and 3 keyword, which is not the order of
  // these lines. SaveProfileSettings must keep the same mapping.
  filters[0] = profile_.GetString(files, "FILTER_TITLE");
  filters[2] = profile_.GetString(files, "FILTER_CAT");
  filters[1] = profile_.GetString(files, "FILTER_MFR");
  filters[3] = profile_.GetString(files, "FILTER_KEYWORD");
  manufacturerFile = profile_.GetString(files, "Man_File", "spiceDat.dat");
  dataPath = profile_.GetString(files, "Data Path", environment_.dataFolder);
  partsPath = profile_.GetString(files, "Parts Path", "parts");
  symbolPath = profile_.GetString(files, "Symbol Path", "symbols");
  processPath = profile_.GetString(files, "Process Path", "processes");
  modelPath = profile_.GetString(files, "Model Path", "models");
  // The callback outlives this method, so it holds its own copy of the section name.
  KettrinContext::Get().folders.storeDataPath = [this, files](const std::string& path) {
    profile_.SetString(files, "Data Path", path);
  };
  fontFace = profile_.GetString(font, "FONT", "Arial");
  // Tenths of a point: MakeDisplayFont divides by 10, so the default 200 gives a 20 point font.
  pointSize = static_cast<int>(profile_.GetInt(font, "POINT SIZE", 200));
}

// ExitInstance calls this before it resets displayFont_, because the family name is read from that
// font. Without a font the FONT entry is not written. The database path is not in the list, since
// TryOpen stores it on opening.
void CKettrinApp::SaveProfileSettings() {
  const std::string files = ProfileSection(kSettingsSection);
  const std::string font = ProfileSection(kFontSection);
  std::vector<platform::Settings::Assignment> values;
  // The family the font really has, not the one asked for.
  if (displayFont_) values.push_back({font, "FONT", QFontInfo(*displayFont_).family().toStdString()});
  values.push_back({files, "FILTER_TITLE", filters[0]});
  values.push_back({files, "FILTER_CAT", filters[2]});
  values.push_back({files, "FILTER_MFR", filters[1]});
  values.push_back({files, "FILTER_KEYWORD", filters[3]});
  values.push_back({files, "Man_File", manufacturerFile});
  values.push_back({files, "Data Path", dataPath});
  values.push_back({files, "Symbol Path", symbolPath});
  values.push_back({files, "Process Path", processPath});
  values.push_back({files, "Model Path", modelPath});
  values.push_back({files, "Parts Path", partsPath});
  values.push_back({font, "POINT SIZE", std::to_string(pointSize)});
  profile_.SetStrings(values);
}

}  // namespace kettrin
