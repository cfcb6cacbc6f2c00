/*
 * Gives each test a fresh database and short helpers that add one row per call. The helpers go
 * through Add, which writes the row with its own recordset and returns the new row's id; that id
 * is what ties definitions and values to their owner. A test first adds its rows, then calls
 * Module() once so that the program's restoring code can reach them, and then restores by id,
 * class or name. The data module works on the fixture's open connection, so it is taken down
 * before the connection is closed.
 */
#pragma once
// A real parts database for the model tests: made by the schema code in the test's temporary
// folder, given model types, parameter definitions, process models and their values row by
// row, and reached through the program's data module as the program reaches it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"
#include "zantrax/partsdb/DataMod1.h"

namespace zxtest {

using platform::testing::Messages;

// A definition row of "ParamDefn".
struct DefinitionRow {
  // The id of the owning row, as returned by ModelType() or ParamSubDefinition(), not a model
  // class. The two owners live in different tables, so their ids can be equal, and modelType tells
  // which one is meant.
  std::int64_t modelID;
  const char* modelType;  // "Process" or "ParamSub"
  const char* name;
  int arrayIndex;
  std::int64_t type = 0x2004;  // settable real
  const char* defaultValue = "";
  bool required = false;
  const char* description = "";
};

// A value row of "ParamValues2".
struct ValueRow {
  std::int64_t ownerID;
  int arrayIndex;
  std::int64_t paramID;
  const char* text;
  int valueType = 4;
  int modelClass = 1;
  double number = 0;
};

class ModelsDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    path = platform::testing::TempDir() + "/models.mdb";
    // The connection is open after this: the helpers add rows through db with no further call to
    // open it.
    common::CreatePartsDatabase(db, path);
  }
  void TearDown() override {
    // The module was built on db, so it goes first; closing the connection under it would leave it
    // with one that is shut.
    module.reset();
    db.Close();
  }

  // The program's data module over the database, as the main window makes it.
  zantrax::TDataModule1& Module() {
    // Made at the first call and kept, so later calls give the same module. Until then the pointer
    // is null, and a test that uses module directly must have called Module() before.
    if (!module) module = std::make_unique<zantrax::TDataModule1>(nullptr, db);
    return *module;
  }

  std::int64_t Add(const char* table,
                   const std::vector<std::pair<const char*, platform::db::Value>>& values) {
    platform::db::Recordset rs(&db);
    rs.Open(platform::db::OpenType::Dynaset, table);
    rs.AddNew();
    for (const auto& [column, value] : values) rs.SetFieldValue(column, value);
    // Values set after AddNew are stored by Update, so the id can be asked for just after it and
    // before the recordset goes out of scope.
    rs.Update();
    return rs.GetLastInsertId();
  }

  // Two numbers are easy to mix up here: modelID is the model class that the caller chooses, while
  // the returned value is the row's id, which Definition() and RestoreDB() need.
  std::int64_t ModelType(const char* name, std::int64_t modelID, const char* identifiers,
                         int level = 0, const char* description = "",
                         const char* parent = "") {
    return Add("Spice model defn", {{"name", name},
                                    {"modelID", modelID},
                                    {"identifiers", identifiers},
                                    {"level", level},
                                    {"description", description},
                                    {"Parent Model Name", parent}});
  }
  // ParamID is derived from the index, so index 3 is stored with 103. Two definitions at the same
  // index thus share a ParamID too.
  void Definition(const DefinitionRow& d) {
    Add("ParamDefn", {{"Model ID", d.modelID},
                      {"Model Type", d.modelType},
                      {"Name", d.name},
                      {"arrayIndex", d.arrayIndex},
                      {"Type", d.type},
                      {"default value", d.defaultValue},
                      {"isRequired", d.required},
                      {"Description", d.description},
                      {"ParamID", 100 + d.arrayIndex}});
  }
  std::int64_t ProcessModel(const char* name, std::int64_t modelClass, std::int64_t deviceClass,
                            std::int64_t manufacturer = 0, const char* description = "") {
    return Add("SpiceModel", {{"modelName", name},
                              {"modelClassID", modelClass},
                              {"deviceClassID", deviceClass},
                              {"ManufacturerID", manufacturer},
                              {"Description", description}});
  }
  // The row is marked as given whatever its text, and the text and the number are stored as
  // passed, with nothing deriving one from the other.
  void Value(const ValueRow& v) {
    Add("ParamValues2", {{"ownerID", v.ownerID},
                         {"arrayIndex", v.arrayIndex},
                         {"paramID", v.paramID},
                         {"stringVal", v.text},
                         {"valueType", v.valueType},
                         {"modelClass", v.modelClass},
                         {"floatVal", v.number},
                         {"bGiven", true}});
  }
  std::int64_t Manufacturer(const char* name) {
    return Add("Manufacturer", {{"Manufacturer", name}});
  }
  std::int64_t ParamSubDefinition(const char* name, const char* description,
                                  const char* text) {
    return Add("Param Sub Defn",
               {{"name", name}, {"description", description}, {"modelText", text}});
  }

  std::string path;
  platform::db::Database db;
  std::unique_ptr<zantrax::TDataModule1> module;
};

}  // namespace zxtest
