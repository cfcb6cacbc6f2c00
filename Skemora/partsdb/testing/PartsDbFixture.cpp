/*
 * Creates parts database files for tests and gives each test its own connection context. SetUp
 * installs an unconnected context, and Connect then creates a file and points the context at it.
 * SqlRows reads the file through a separate sqlite3 process, so it sees what is in the file and
 * not the state of the test's connection.
 */
#include "PartsDbFixture.h"

#include <cstdio>

namespace partsdbtest {

std::string NewPartsFile(const std::string& dir, const std::string& name) {
  std::string path = dir + "/" + name;
  db::Database d;
  common::CreatePartsDatabase(d, path);
  d.Close();
  return path;
}

std::string SqlRows(const std::string& path, const std::string& query) {
  // The query stands in double quotes for the shell, so it may contain single-quoted SQL strings
  // but no double quotes, dollar signs or backquotes.
  const std::string command = "sqlite3 -separator , '" + path + "' \"" + query + "\"";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

void PartsDbTest::SetUp() {
  dir = platform::testing::TempDir();
  auto ctx = std::make_unique<skemora::CPartsDatabase>(platform::Settings(dir + "/app.ini"),
                                                       platform::Settings(dir + "/win.ini"), dir);
  // The plain pointer is taken before ownership moves to SetCurrent; it is valid only while this
  // context stays installed.
  pdb = ctx.get();
  skemora::CPartsDatabase::SetCurrent(std::move(ctx));
}

std::string PartsDbTest::Connect() {
  std::string path = NewPartsFile(dir);
  pdb->SetDatabase(path);
  return path;
}

void ConnectedPartsDbTest::SetUp() {
  PartsDbTest::SetUp();
  path = Connect();
}

}  // namespace partsdbtest
