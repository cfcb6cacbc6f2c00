#pragma once
// A fixture over a copy of the build's starter parts database, connected as the control's
// parts database with the library editor's behaviour rules on; its rows read back with the
// sqlite3 tool. Test code only.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "kettrin/BehaviorRules.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/PartsDatabase.h"

namespace kettrin::testing {

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StarterDatabaseCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = platform::testing::TempDir();
    path = dir + "/parts.mdb";
    std::filesystem::copy_file(ZX_STARTER_DATABASE, path);
    auto ctx = std::make_unique<skemora::CPartsDatabase>(platform::Settings(dir + "/app.ini"),
                                                         platform::Settings(dir + "/win.ini"), dir);
    pdb = ctx.get();
    skemora::CPartsDatabase::SetCurrent(std::move(ctx));
    pdb->SetDatabase(path);
    ASSERT_NE(pdb->GetDatabase(), nullptr);
    UseLibraryEditorBehaviorRules();
    platform::testing::Messages().Clear();
  }

  // The rows of a query as the sqlite3 tool prints them: "," between columns, a line each.
  std::string Sql(const std::string& query) {
    const std::string command = "sqlite3 -separator , '" + path + "' \"" + query + "\"";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, p)) out += buffer;
      pclose(p);
    }
    return out;
  }

  std::string dir;
  std::string path;
  skemora::CPartsDatabase* pdb = nullptr;
};

}  // namespace kettrin::testing
