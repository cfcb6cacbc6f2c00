#pragma once
// A copy of the starter parts database with its process model types loaded into the
// application's registry as the library editor loads them (by their model numbers), and a
// level-3 MOS type added through the type store first. Test code only.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "StarterDatabaseCopy.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ProcessModelTypes.h"
#include "platform/Database.h"
#include "platform/TestSupport.h"
#include "skemora/CPrimitiveModelType.h"

namespace kettrin::testing {

class StarterModelTypes : public StarterDatabaseCopy {
 protected:
  void SetUp() override {
    StarterDatabaseCopy::SetUp();
    KettrinContext& context = KettrinContext::Get();
    context.Reset();
    auto database = std::make_unique<platform::db::Database>();
    database->Open(path);
    context.AttachDatabase(std::move(database));
    UseApplicationForModelTypes();
    auto* mos3 = new skemora::CPrimitiveModelType;
    mos3->Retain();
    mos3->SetFromSpiceClass("mos3");
    mos3->name = "MOS3";
    mos3->modelClass = 7;
    std::int16_t mode = 2;
    const int stored = mos3->Store(mode);
    mos3->Release();
    ASSERT_EQ(stored, 1);
    std::istringstream rows(Sql("SELECT id, modelID FROM \\\"Spice model defn\\\""));
    for (std::string row; std::getline(rows, row);) {
      const auto comma = row.find(',');
      auto* type = new skemora::CPrimitiveModelType;
      ASSERT_TRUE(type->RestoreDB(std::stoll(row.substr(0, comma)), false)) << row;
      context.modelTypes.Add(type, std::stoi(row.substr(comma + 1)));
    }
    ASSERT_NE(context.modelTypes.FindByName("MOS3"), nullptr);
    context.showNotes = false;
    platform::testing::Messages().Clear();
  }
  void TearDown() override { KettrinContext::Get().Reset(); }
};

}  // namespace kettrin::testing
