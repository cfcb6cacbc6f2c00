/*
 * Gives each test a newly created parts database file, attached to the KettrinContext singleton,
 * and looks at that file from outside the attached connection. SetUp creates the schema, attaches
 * the file and resets the context's logs and conflict callback; TearDown detaches it again. Rows,
 * Count, DumpPackageTables and Sql go by the path that Attach last set, so they follow the
 * attached file.
 */
#include "PackageStoreFixture.h"

#include <sstream>

#include "common/PartsSchema.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TableRows.h"
#include "platform/TestSupport.h"

namespace packagestoretest {

namespace db = platform::db;

std::shared_ptr<skemora::CPackageAlias> MakeAlias(const std::string& language, const std::string& name,
                                                  std::vector<std::string> pads, const std::string& library,
                                                  bool primary) {
  auto alias = std::make_shared<skemora::CPackageAlias>();
  alias->m_pcbLanguage = language;
  alias->m_alias = name;
  alias->m_pcbLibrary = library;
  alias->m_isDefault = primary;
  alias->SetPadList(std::move(pads));
  return alias;
}

std::unique_ptr<skemora::CPackage> MakeDip8(const std::string& name) {
  auto package = std::make_unique<skemora::CPackage>();
  package->m_name = name;
  package->m_nPins = 8;
  package->m_symbolID = 3;
  package->m_symbolName = "DIP8SYM";
  package->m_description = "dual in line, 8 pins";
  return package;
}

void PackageStoreFixture::SetUp() {
  dir = platform::testing::TempDir();
  path = dir + "/Parts.mdb";
  {
    // The inner scope ends the creating connection before Attach opens the same file.
    db::Database created;
    common::CreatePartsDatabase(created, path);
  }
  Attach(path);
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  // The context outlives a test, so entries left by an earlier one would otherwise break exact
  // comparisons of the log.
  context.g_errorLog.clear();
  context.MergeReport().clear();
  context.askMergeConflict = nullptr;
}

void PackageStoreFixture::TearDown() {
  kettrin::KettrinContext::Get().askMergeConflict = nullptr;
  kettrin::KettrinContext::Get().AttachDatabase(nullptr);
}

void PackageStoreFixture::Attach(const std::string& file) {
  // The old connection is let go before the new one is opened, also when both are for the same
  // path.
  kettrin::KettrinContext::Get().AttachDatabase(nullptr);
  path = file;
  auto database = std::make_unique<db::Database>();
  database->Open(path);
  kettrin::KettrinContext::Get().AttachDatabase(std::move(database));
}

std::vector<Row> PackageStoreFixture::Rows(const std::string& table, db::Condition where) {
  return platform::testing::ReadTableRows(path, table, std::move(where));
}

std::int64_t PackageStoreFixture::Count(const std::string& table, db::Condition where) {
  return static_cast<std::int64_t>(Rows(table, std::move(where)).size());
}

std::string PackageStoreFixture::DumpPackageTables() {
  std::ostringstream out;
  for (const char* table : {"PackageNew", "PackageAlias", "Pin_remap"})
    for (const Row& row : Rows(table)) {
      out << table << ":";
      // A Row is a map, so columns come out in name order and two dumps compare as plain strings.
      for (const auto& [column, value] : row) out << " " << column << "=" << value.AsText();
      out << "\n";
    }
  return out.str();
}

void PackageStoreFixture::Sql(const std::string& sql) {
  db::Database writer;
  writer.Open(path);
  writer.ExecuteDefinition(sql);
}

}  // namespace packagestoretest
