// Process models in the library editor: device classes, the archive form by version, the
// type binding, the SpiceModel and ParamValues2 rows (read back with the sqlite3 tool) by edit
// mode with their messages and report lines, a failing store, the model files and the
// restore from a file copy or the database; the starter database's 1N4148 end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LibraryModelSupport.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelFiles.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelsContext.h"

namespace kettrin {
namespace {

using skemora::CPrimitiveModel;
using skemora::CPrimitiveModelType;
using skemora::CValue;
using testing::Held;
using testing::Hold;

// Both the return value and the stored deviceType are checked. One model serves all rows, so each
// call has to overwrite the result of the row before. Several model classes share a device class,
// such as 7, 17 and 22 giving 27, while 20 and -3 have none and give -1.
TEST(ProcessModelClasses, DeviceClassesOfModelClassesAndLetters) {
  CPrimitiveModel model;
  const std::pair<int, int> classes[] = {{0, 4},   {1, 5},   {2, 6},   {3, 26},  {4, 30},
                                         {7, 27},  {17, 27}, {22, 27}, {11, 32}, {13, 33},
                                         {16, 40}, {15, 56}, {19, 56}, {20, -1}, {-3, -1}};
  for (const auto& [modelClass, device] : classes) {
    model.modelClass = static_cast<std::int16_t>(modelClass);
    EXPECT_EQ(model.SetDeviceClassFromModelClass(), device) << modelClass;
    EXPECT_EQ(model.deviceType, device);
  }
  // Letter case doesn't matter, but the text must be exactly one known letter: "Q" and "q" give
  // 26, while "", "x" and "QQ" give -1. The -1 is stored in deviceType too, so a failed lookup
  // doesn't leave the previous class standing.
  const std::pair<const char*, int> letters[] = {{"Q", 26}, {"q", 26}, {"c", 5}, {"J", 30},
                                                 {"w", 34}, {"x", -1}, {"", -1}, {"QQ", -1}};
  for (const auto& [letter, device] : letters) {
    EXPECT_EQ(model.SetDeviceClassFromLetter(letter), device) << letter;
    EXPECT_EQ(model.deviceType, device);
  }
}

TEST(ProcessModelClasses, ResetAndCopy) {
  CPrimitiveModel model;
  model.name = "D1";
  model.category = "Diodes";
  model.definitionName = "D";
  model.databaseID = 4;
  model.modelClass = 2;
  model.values.push_back(std::make_unique<CValue>("1e-14", skemora::kTypeReal, 0));
  CPrimitiveModel copy;
  copy.CopyFrom(model);
  EXPECT_EQ(copy.name, "D1");
  EXPECT_EQ(copy.databaseID, 4);
  ASSERT_EQ(copy.values.size(), 1u);
  // The values are held by unique_ptr, so the copy has to make its own objects, with the same text
  // at a different address.
  EXPECT_NE(copy.values[0].get(), model.values[0].get());
  EXPECT_EQ(copy.values[0]->GetText(), "1e-14");
  // The reset clears the name and sets both ids to -1, but keeps the category and definition name.
  // The device type becomes 4, which is the device class of model class 0 in the table of the
  // first test.
  model.ResetDefaults();
  EXPECT_EQ(model.name, "");
  EXPECT_EQ(model.category, "Diodes");
  EXPECT_EQ(model.definitionName, "D");
  EXPECT_EQ(model.modelClass, 0);
  EXPECT_EQ(model.deviceType, 4);
  EXPECT_EQ(model.databaseID, -1);
  EXPECT_EQ(model.manufacturerID, -1);
}

// The database opened for these tests holds no process model types, so a test that needs a bound
// model calls StoreDiodeType before Diode. The helpers then compare database rows, as text, with
// what the model in memory says they should be.
class ProcessModels : public testing::LibraryModelTest {
 protected:
  void SetUp() override {
    LibraryModelTest::SetUp();
    Open(false);
  }
  // The diode type, stored.
  void StoreDiodeType() {
    // The model class 2 set here is the key that BindType(2) in Diode looks up. Without this
    // stored type the binding finds nothing and shows a message instead.
    Held<CPrimitiveModelType> type = Hold(new CPrimitiveModelType);
    type->SetFromSpiceClass("D");
    type->modelClass = 2;
    std::int16_t mode = 2;
    ASSERT_EQ(type->Store(mode), 1);
  }
  // "D1N4148" of the stored diode type with IS and N given.
  Held<CPrimitiveModel> Diode(const std::string& name = "D1N4148") {
    // The type is bound before InitParameters, and the loop then goes through the values that call
    // made. Each value is first marked as not given; SetText on "is" and "n" marks those two as
    // given again, so the order of the two steps matters. The model ends with exactly two given
    // values, a count that the row checks and the failing store below rely on.
    Held<CPrimitiveModel> model = Hold(new CPrimitiveModel);
    model->name = name;
    model->modelClass = 2;
    model->BindType(2);
    model->InitParameters();
    for (int k = 0; k < model->GetValueCount(); ++k) {
      CValue* value = model->GetValue(k);
      value->SetGiven(false);
      if (model->GetParamName(k) == "is") value->SetText("2.52n");
      if (model->GetParamName(k) == "n") value->SetText("1.752");
    }
    return model;
  }
  std::string ModelRows() {
    return Sql(
        "SELECT modelName, modelClassID, ModelTypeID, deviceClassID, sourceID, "
        "CategoryID, ModelType2ID, ManufacturerID FROM SpiceModel ORDER BY id");
  }
  // Sorting by arrayIndex gives the rows the same order as the loop over value positions in
  // ExpectedValueRows, so the two texts can be compared directly.
  std::string ValueRows() {
    return Sql(
        "SELECT modelClass, ownerID, paramID, arrayIndex, stringVal FROM ParamValues2 "
        "ORDER BY arrayIndex");
  }
  // The rows the given values of the model make.
  static std::string ExpectedValueRows(const CPrimitiveModel& model) {
    // Builds the text that ValueRows should return. The leading 1 is the modelClass column,
    // followed by the owner's database id, the parameter index and the position k. A value 2.52n
    // at position 0 of model 5 with parameter index 3 would give "1,5,3,0,2.52n" and a newline.
    // The model must be stored first, as databaseID is -1 until then.
    std::string rows;
    for (int k = 0; k < model.GetValueCount(); ++k) {
      const CValue* value = model.GetValue(k);
      // A value that isn't given has no row, so it is left out here as well.
      if (!value || !value->IsGiven()) continue;
      rows += "1," + std::to_string(model.databaseID) + "," +
              std::to_string(value->GetParamIndex()) + "," + std::to_string(k) + "," +
              value->GetText() + "\n";
    }
    return rows;
  }
  // Returns a reference to the list in the shared models context, where stores append their lines;
  // back() is therefore the line of the latest reporting store.
  std::vector<std::string>& Report() { return skemora::ModelsCtx().storeConflicts; }
};

// With no type stored, both ways of binding leave a message, but only BindType adds the hint about
// the menu command. BindTypeByName reports the model's class ID 2, not the name "nope" it was
// asked for.
TEST_F(ProcessModels, ATypeMissingFromAnEmptyDatabaseNamesTheSpecialMenuCommand) {
  CPrimitiveModel model;
  model.modelClass = 2;
  model.BindType(2);
  EXPECT_EQ(model.GetModelType(), nullptr);
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{
                "Model Type with classID of 2 was not found. If this is a new, empty database, "
                "then choose 'Add Process Model Types To Database...' from the Special menu, "
                "then try this again."}));
  // The messages pile up until cleared, so without this the next check would see the first text as
  // well.
  platform::testing::Messages().Clear();
  model.BindTypeByName("nope");
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Model Type with classID of 2 was not found."}));
}

TEST_F(ProcessModels, ADiodeModelStoresItsRowAndGivenValuesAndRestoresByName) {
  StoreDiodeType();
  Held<CPrimitiveModel> model = Diode();
  ASSERT_NE(model->GetModelType(), nullptr);
  {
    // The value of a parameter named so in any letter case becomes given.
    Held<CPrimitiveModel> other = Diode("other");
    int n = -1;
    for (int k = 0; k < other->GetValueCount(); ++k)
      if (other->GetParamName(k) == "n") n = k;
    ASSERT_GE(n, 0);
    // The value is taken back to not given first, because Diode already marked it; otherwise the
    // check after SetGivenByName would pass without the call doing anything.
    other->GetValue(n)->SetGiven(false);
    other->SetGivenByName("N");
    EXPECT_TRUE(other->GetValue(n)->IsGiven());
  }
  std::int16_t mode = 2;
  ASSERT_EQ(model->StoreDB(mode), 1);
  // The streamed front() is evaluated only when the check fails, which is when the list has an
  // element. The same pattern is used in the later tests.
  EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();
  // The row holds model class 2 and device class 6, and -1 for the source and manufacturer that
  // the model doesn't have.
  EXPECT_EQ(ModelRows(), "D1N4148,2,2,6,-1,0,0,-1\n");
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM ParamValues2"), "2\n");
  EXPECT_EQ(ValueRows(), ExpectedValueRows(*model));
  EXPECT_NE(ValueRows().find(",2.52n\n"), std::string::npos);
  EXPECT_NE(ValueRows().find(",1.752\n"), std::string::npos);

  Held<CPrimitiveModel> back = Hold(new CPrimitiveModel);
  // The name is looked up without regard to letter case, and the restored model takes the spelling
  // stored in the row.
  ASSERT_EQ(back->Restore("d1n4148"), 1);
  EXPECT_EQ(back->name, "D1N4148");
  EXPECT_EQ(back->databaseID, model->databaseID);
  EXPECT_EQ(back->deviceType, 6);
  // The pointers are equal, so both models refer to one shared type object and not to a copy each.
  EXPECT_EQ(back->GetModelType(), model->GetModelType());
  ASSERT_EQ(back->GetValueCount(), model->GetValueCount());
  // Only two values have rows, so the texts of the others must come from the type's defaults for
  // this comparison to hold.
  for (int k = 0; k < back->GetValueCount(); ++k) {
    EXPECT_EQ(back->GetValue(k)->GetText(), model->GetValue(k)->GetText()) << k;
    EXPECT_EQ(back->GetValue(k)->IsGiven(), model->GetValue(k)->IsGiven()) << k;
  }

  // A flag value stores its integer.
  model->values[1] = std::make_unique<CValue>("1", skemora::kTypeFlag, 1);
  ASSERT_TRUE(model->values[1]->IsGiven());
  // Mode 1 stores over the existing row of the same name, which mode 2 would refuse.
  mode = 1;
  ASSERT_EQ(model->StoreDB(mode), 1);
  EXPECT_EQ(Sql("SELECT intVal FROM ParamValues2 WHERE arrayIndex = 1"), "1\n");

  // A name without a row restores nothing and changes nothing.
  EXPECT_EQ(back->Restore("nothing"), 0);
  EXPECT_EQ(back->name, "D1N4148");
}

TEST_F(ProcessModels, ANameWithAQuoteStoresAndRestoresLiterally) {
  StoreDiodeType();
  Held<CPrimitiveModel> model = Diode("o'hara");
  std::int16_t mode = 2;
  ASSERT_EQ(model->StoreDB(mode), 1);
  // The second store must find the row it wrote before, so the quote has to be handled in the
  // lookup as well as in the insert. The count of 1 below shows that no second row was added.
  mode = 1;
  ASSERT_EQ(model->StoreDB(mode), 1);
  EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM SpiceModel WHERE modelName = 'o''hara'"), "1\n");
  Held<CPrimitiveModel> back = Hold(new CPrimitiveModel);
  ASSERT_EQ(back->Restore("o'hara"), 1);
  EXPECT_EQ(back->databaseID, model->databaseID);
  CPrimitiveModel found;
  // FindIDByName returns 1 and fills databaseID on a match in any letter case. The beginning of a
  // name, as in "o'", is no match and returns 0.
  EXPECT_EQ(found.FindIDByName("O'HARA"), 1);
  EXPECT_EQ(found.databaseID, model->databaseID);
  EXPECT_EQ(found.FindIDByName("o'"), 0);
}

TEST_F(ProcessModels, StoreModesRefuseReportAndMerge) {
  StoreDiodeType();
  Held<CPrimitiveModel> model = Diode();
  std::int16_t mode = 2;
  ASSERT_EQ(model->StoreDB(mode), 1);
  // Taken after the first store, these bytes let the later comparison show that both refused
  // stores wrote nothing to the file.
  const std::string before = FileBytes();

  // A second model of the same name meets the existing row. Mode 2 refuses it with a message box
  // text, while mode 8 also returns 0 but adds a line to the report.
  Held<CPrimitiveModel> again = Diode();
  mode = 2;
  EXPECT_EQ(again->StoreDB(mode), 0);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                "Process model D1N4148 with requested new name already exists.  "
                                "Can't continue with save"}));
  mode = 8;
  EXPECT_EQ(again->StoreDB(mode), 0);
  EXPECT_EQ(Report(), (std::vector<std::string>{"Process model conflict: D1N4148"}));
  EXPECT_EQ(FileBytes(), before);

  Held<CPrimitiveModel> fresh = Diode("X");
  fresh->manufacturer = "Acme";
  mode = 7;
  ASSERT_EQ(fresh->StoreDB(mode), 1);
  EXPECT_EQ(Report().back(), "***** Process model X added- wasn't in database");
  // The merge adds the manufacturer and stores its id.
  EXPECT_EQ(
      Sql("SELECT m.Manufacturer FROM SpiceModel s JOIN Manufacturer m ON m.id = s.ManufacturerID "
          "WHERE s.modelName = 'X'"),
      "Acme\n");
  // The same model and mode now take the other branch: X has a row since the store above, so mode
  // 7 overwrites it and reports a conflict where it first reported an addition.
  mode = 7;
  ASSERT_EQ(fresh->StoreDB(mode), 1);
  EXPECT_EQ(Report().back(), "Process model conflict: X (model was modified anyway)");

  // Mode 10 asks through the application's asker.
  KettrinContext::Get().askMergeConflict = [](const std::string& type, const std::string& name,
                                              int& asked) {
    EXPECT_EQ(type, "Process model");
    EXPECT_EQ(name, "X");
    asked = 8;
    return false;
  };
  // The mode is passed by reference: the asker's answer 8 is written back to the caller's
  // variable. The store then goes on as mode 8, so it returns 0 and leaves the row alone.
  mode = 10;
  EXPECT_EQ(fresh->Store(mode), 0);
  EXPECT_EQ(mode, 8);
  EXPECT_EQ(Report().back(), "Process model conflict: X (Process model was not modified)");
}

TEST_F(ProcessModels, UnknownParameterRowsAreLoggedAndShownWhileBoxesAreOn) {
  StoreDiodeType();
  Held<CPrimitiveModel> model = Diode();
  std::int16_t mode = 2;
  ASSERT_EQ(model->StoreDB(mode), 1);
  // The extra row has the unknown parameter 999 but array index 0, the position that already holds
  // 2.52n. The restore has to skip it and still succeed, and the value at 0 must not turn into 5.
  Execute(
      "INSERT INTO ParamValues2 (modelClass, ownerID, paramID, arrayIndex, stringVal) "
      "VALUES (1, " +
      std::to_string(model->databaseID) + ", 999, 0, '5')");
  const std::string text =
      "process: D1N4148.Invalid old parameter id 999.  Use device editor to fix.";
  Held<CPrimitiveModel> back = Hold(new CPrimitiveModel);
  ASSERT_EQ(back->Restore("D1N4148"), 1);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{text}));
  EXPECT_EQ(ErrorLog(), text + "\r\n");
  EXPECT_EQ(back->GetValue(0)->GetText(), "2.52n");

  // Turning the boxes off silences only the shown message. The log still grows, so it holds the
  // text twice after this restore.
  KettrinContext::Get().messageBoxes = false;
  platform::testing::Messages().Clear();
  Held<CPrimitiveModel> quiet = Hold(new CPrimitiveModel);
  ASSERT_EQ(quiet->Restore("D1N4148"), 1);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(ErrorLog(), text + "\r\n" + text + "\r\n");
}

TEST_F(ProcessModels, AStoreFailingAtItsSecondValueRowLeavesTheFileAsItWas) {
  StoreDiodeType();
  const std::string before = FileBytes();
  // The trigger lets the first value row in and aborts the next one. Diode has two given values,
  // so the store fails after the model row and one value row have been written, and everything has
  // to be rolled back together.
  Execute(
      "CREATE TRIGGER second_value BEFORE INSERT ON ParamValues2 WHEN (SELECT COUNT(*) "
      "FROM ParamValues2) >= 1 BEGIN SELECT RAISE(ABORT, 'full'); END");
  // Creating the trigger changes the file itself, so the state to return to is the one taken here
  // and not the one before it.
  const std::string withTrigger = FileBytes();
  Held<CPrimitiveModel> model = Diode();
  std::int16_t mode = 2;
  EXPECT_EQ(model->StoreDB(mode), 0);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Failed to store behavior in "
                                                      "CPrimitiveModel::StoreDB.  Database may "
                                                      "be read-only."}));
  EXPECT_EQ(FileBytes(), withTrigger);
  EXPECT_NE(before, withTrigger);
  // The model must not keep the id of a row that was rolled back; it still counts as not stored.
  EXPECT_EQ(model->databaseID, -1);
}

TEST_F(ProcessModels, TheArchiveFormByVersion) {
  StoreDiodeType();
  Held<CPrimitiveModel> model = Diode();
  model->description = "switching";
  model->manufacturer = "Acme";
  model->manufacturerID = 3;
  model->fileName = "f";
  model->source = 3;
  const auto record = [](CPrimitiveModel& m) {
    platform::Archive ar;
    SerializeProcessModel(m, ar);
    return ar.Bytes();
  };
  // The record begins with its version as a 16-bit number, low byte first, so 144 becomes the
  // bytes 0x90 and 0x00. The bytes are taken by value, which leaves the caller's record unpatched
  // for the next read.
  const auto read = [](CPrimitiveModel& m, std::string bytes, std::uint16_t version) {
    bytes[0] = static_cast<char>(version & 0xFF);
    bytes[1] = static_cast<char>(version >> 8);
    platform::Archive ar(bytes, &skemora::ClassRegistry::Instance());
    SerializeProcessModel(m, ar);
  };
  const std::string bytes = record(*model);
  CPrimitiveModel back;
  read(back, bytes, 144);
  EXPECT_EQ(back.name, "D1N4148");
  EXPECT_EQ(back.fileName, "f");
  EXPECT_EQ(back.modelClass, 2);
  EXPECT_EQ(back.deviceType, model->deviceType);
  EXPECT_EQ(back.source, 3);
  EXPECT_EQ(back.description, "switching");
  EXPECT_EQ(back.manufacturer, "Acme");
  EXPECT_EQ(back.manufacturerID, 3);
  // The archive carries the type only by its definition name. Reading it binds nothing, so the
  // type pointer stays null until the model is bound.
  EXPECT_EQ(back.definitionName, "D");
  EXPECT_EQ(back.GetModelType(), nullptr);
  ASSERT_EQ(back.GetValueCount(), model->GetValueCount());
  for (int k = 0; k < back.GetValueCount(); ++k)
    EXPECT_EQ(back.GetValue(k)->GetText(), model->GetValue(k)->GetText()) << k;

  // The same bytes marked as version 55 leave the definition name unread, so the member keeps what
  // it held before the read.
  CPrimitiveModel old;
  old.definitionName = "kept";
  read(old, bytes, 55);
  EXPECT_EQ(old.definitionName, "kept");

  // A model without a type writes an empty definition name, and at version 144 that empty text
  // replaces the old value.
  CPrimitiveModel untyped;
  untyped.name = "U";
  CPrimitiveModel untypedBack;
  untypedBack.definitionName = "was";
  read(untypedBack, record(untyped), 144);
  EXPECT_EQ(untypedBack.definitionName, "");
}

TEST_F(ProcessModels, FilesOfProcessModelsAndTheRestoreFromAFileCopyOrTheDatabase) {
  StoreDiodeType();
  Held<CPrimitiveModel> model = Diode();
  ASSERT_EQ(StoreToFile(*model, 2), 1);
  // The path is made from the type's definition name "D" as the folder and the model name as the
  // file.
  EXPECT_EQ(model->fileName, dir + "/data/processes/D/D1N4148");
  Held<CPrimitiveModel> back = Hold(new CPrimitiveModel);
  ASSERT_EQ(RestoreFromFile(*back, model->fileName), 1);
  EXPECT_EQ(back->name, "D1N4148");
  // Unlike the bare archive form, the restore from a file also binds the type, giving the same
  // shared object as the stored model has.
  EXPECT_EQ(back->GetModelType(), model->GetModelType());
  EXPECT_EQ(back->fileName, model->fileName);
  for (int k = 0; k < back->GetValueCount(); ++k)
    EXPECT_EQ(back->GetValue(k)->GetText(), model->GetValue(k)->GetText()) << k;

  // With no path remembered, the model is found at the place its name leads to, and that path is
  // written back to the caller.
  std::string remembered;
  Held<CPrimitiveModel> fromFile(RestoreProcessModelFromFile(remembered, "D1N4148"));
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(remembered, model->fileName);

  // No file copy: the database's model.
  std::int16_t mode = 2;
  ASSERT_EQ(model->StoreDB(mode), 1);
  // The file copy has to go first, because while it exists the restore would take it and never
  // reach the database.
  std::filesystem::remove(model->fileName);
  remembered = dir + "/elsewhere";
  Held<CPrimitiveModel> fromDatabase(RestoreProcessModelFromFile(remembered, "D1N4148"));
  ASSERT_NE(fromDatabase, nullptr);
  EXPECT_EQ(fromDatabase->databaseID, model->databaseID);
  // A model taken from the database has no file to point at, so the remembered path stays as the
  // caller passed it, even though nothing exists there.
  EXPECT_EQ(remembered, dir + "/elsewhere");
  EXPECT_TRUE(MessageTexts().empty());

  // Neither.
  EXPECT_EQ(RestoreProcessModelFromFile(remembered, "DX"), nullptr);
  // The message names the path made from the model name, not the remembered "elsewhere" path.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Path " + dir +
                                                      "/data/processes/D/DX for process model "
                                                      "DX is invalid"}));
}

// The starter database: its 1N4148 model restores through the shared restores, makes a model
// file that reads back equal, and stored again over itself changes no row.
class StarterProcessModel : public testing::LibraryModelTest {
 protected:
  // These tests need the starter database's own models and types, so it is opened in place of the
  // empty one and nothing is stored beforehand.
  void SetUp() override {
    LibraryModelTest::SetUp();
    Open(true);
  }
};

TEST_F(StarterProcessModel, The1N4148ModelGoesToItsFileAndBackAndStoresOverItselfUnchanged) {
  const std::string id = Sql("SELECT id FROM SimModels WHERE Name = '1N4148'");
  ASSERT_FALSE(id.empty());
  // The query result ends with a newline. The number conversion stops there, and in the SQL text
  // below it is only white space.
  Held<skemora::CBehavior> behavior = Hold(skemora::RestoreBehaviorByID(std::stoll(id)));
  ASSERT_NE(behavior, nullptr);
  std::string modelName =
      Sql("SELECT m.modelName FROM PrimSimModels p JOIN SpiceModel m ON "
          "m.id = p.SpiceModelID WHERE p.parentID = " +
          id);
  ASSERT_FALSE(modelName.empty());
  // Here the newline would become part of the name and the restore would find no row, so it is cut
  // off.
  modelName.pop_back();

  Held<CPrimitiveModel> model = Hold(new CPrimitiveModel);
  ASSERT_EQ(model->Restore(modelName), 1);
  ASSERT_NE(model->GetModelType(), nullptr);
  EXPECT_EQ(model->deviceType, 6);
  // Every given value must have exactly one row and every other value none, so the row count has
  // to equal the number counted by the lambda. An empty slot counts as not given.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM ParamValues2 WHERE modelClass = 1 AND ownerID = " +
                std::to_string(model->databaseID)),
            [&] {
              int given = 0;
              for (int k = 0; k < model->GetValueCount(); ++k)
                given += model->GetValue(k) && model->GetValue(k)->IsGiven();
              return std::to_string(given) + "\n";
            }());
  EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();

  behavior->behaviorKind = 0;
  // The behavior's file refers to its process model by this name, which is how the restore below
  // finds the model.
  behavior->processModelName = modelName;
  ASSERT_EQ(StoreToFile(*behavior, 7), 1);
  // The model's file must exist before the behavior is read back, since the later checks expect
  // the process model to come from that file.
  ASSERT_EQ(StoreToFile(*model, 7), 1);
  skemora::CBehavior back;
  ASSERT_TRUE(back.RestoreFromFile(behavior->modelFilePath));
  EXPECT_EQ(back.title, behavior->title);
  EXPECT_EQ(back.deviceType, behavior->deviceType);
  ASSERT_EQ(back.pins.GetSize(), behavior->pins.GetSize());
  for (int i = 0; i < back.pins.GetSize(); ++i)
    EXPECT_EQ(back.pins.GetAt(i)->name, behavior->pins.GetAt(i)->name);
  ASSERT_EQ(back.values.size(), behavior->values.size());
  for (std::size_t k = 0; k < back.values.size(); ++k) {
    // An empty slot in the source has no text to compare and would be dereferenced without this
    // check.
    if (!behavior->values[k]) continue;
    EXPECT_EQ(back.values[k]->GetText(), behavior->values[k]->GetText()) << k;
  }
  // Its process model came from its file copy.
  ASSERT_NE(back.processModel, nullptr);
  EXPECT_EQ(back.processModel->name, modelName);
  // The file name tells the two sources apart: a match with the path just stored shows that the
  // model was read from its file and not from the database.
  EXPECT_EQ(back.processModel->fileName, model->fileName);
  ASSERT_EQ(back.processModel->GetValueCount(), model->GetValueCount());
  for (int k = 0; k < model->GetValueCount(); ++k)
    EXPECT_EQ(back.processModel->GetValue(k)->GetText(), model->GetValue(k)->GetText()) << k;

  // Mode 1 writes the model over its own rows. Equal dumps mean that the restore picked up
  // everything the store writes, so nothing is lost or renumbered on the way.
  const std::string before = Dump();
  std::int16_t mode = 1;
  ASSERT_EQ(model->StoreDB(mode), 1);
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();
}

}  // namespace
}  // namespace kettrin
