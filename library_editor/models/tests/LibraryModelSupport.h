#pragma once
// A parts database file per test, connected as the process's current one and the
// application's, with the library editor's model rules installed; rows read back with the
// sqlite3 tool. Test code only.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "PartsDbFixture.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/ProcessModelTypes.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CElementInList.h"

namespace kettrin::testing {

struct Released {
  void operator()(skemora::CElementInList* e) const {
    if (e->GetRefCount() > 0)
      e->Release();
    else
      delete e;
  }
};
template <class T>
using Held = std::unique_ptr<T, Released>;

// One reference held by the test.
template <class T>
Held<T> Hold(T* object) {
  object->Retain();
  return Held<T>(object);
}

class LibraryModelTest : public partsdbtest::PartsDbTest {
 protected:
  // A fresh schema file, or a copy of the build's starter database.
  void Open(bool starter) {
    if (starter) {
      path = dir + "/Parts_starter.mdb";
      std::filesystem::copy_file(ZX_STARTER_DATABASE, path,
                                 std::filesystem::copy_options::overwrite_existing);
    } else {
      path = partsdbtest::NewPartsFile(dir);
    }
    ASSERT_TRUE(pdb->SetDatabase(path));
    KettrinContext& app = KettrinContext::Get();
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    UseApplicationForModelTypes();
    UseApplicationForModelFiles();
    app.folders.dataPath = dir + "/data";
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    KettrinContext& app = KettrinContext::Get();
    app.categoryTree.reset();
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
  }
  std::string Sql(const std::string& query) { return partsdbtest::SqlRows(path, query); }
  void Execute(const std::string& statement) { pdb->GetDatabase()->ExecuteDefinition(statement); }
  std::string FileBytes() {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes));
    return bytes;
  }
  std::string Dump() { return Sql(".dump"); }
  static std::vector<std::string> MessageTexts() { return platform::testing::Messages().Texts(); }
  static std::string ErrorLog() { return KettrinContext::Get().errorLog.GetText(); }

  std::string path;
};

}  // namespace kettrin::testing
