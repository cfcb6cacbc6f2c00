// The library editor's process model types: filled from the SPICE model classes, stored into
// and restored from a parts database made by the schema code through the application's sets
// (read back with the sqlite3 tool), their store modes and failures, and their archive form.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ProcessModelTypes.h"
#include "kettrin/SpiceDescriptors.h"
#include "platform/Archive.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"

namespace kettrin {
namespace {

namespace db = platform::db;
using platform::testing::Messages;

// The types are reference counted, so the deleter gives back the holder's reference instead of
// deleting the object. A unique_ptr doesn't call it for a null pointer.
struct Released {
  void operator()(skemora::CElementInList* e) const { e->Release(); }
};
using HeldType = std::unique_ptr<CPrimitiveModelType, Released>;

HeldType NewType() {
  auto* type = new CPrimitiveModelType;
  // The reference is taken before the holder gets the pointer, since the holder gives back exactly
  // one when it goes.
  type->Retain();
  return HeldType(type);
}

HeldType Mos3(const char* name = "mos3") {
  HeldType type = NewType();
  type->SetFromSpiceClass("mos3");
  // The fill sets the name to "MOS3", so the caller's name has to be set after it or it would be
  // lost.
  type->name = name;
  type->modelClass = 7;
  return type;
}

// Runs the query in a separate sqlite3 process, so the result is what has been committed to the
// file and not what the application's own connection holds. The query goes inside double quotes in
// a shell command, which is why callers put a backslash before the quotes around a table or column
// name. Rows end in a newline and columns are parted by commas; if the process can't be started,
// the result is empty.
std::string Sql(const std::string& path, const std::string& query) {
  const std::string command = "sqlite3 -separator , '" + path + "' \"" + query + "\"";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

TEST(SpiceClasses, Mos3InAnyCaseGivesItsLetterIdentifiersLevelAndDefinitions) {
  for (const char* className : {"mos3", "MOS3", "Mos3"}) {
    SCOPED_TRACE(className);
    HeldType type = NewType();
    type->SetFromSpiceClass(className);
    EXPECT_EQ(type->name, "MOS3");
    EXPECT_EQ(type->description, "Level 3 MOSfet model with Meyer capacitance model");
    EXPECT_EQ(type->parentModelName, "M");
    EXPECT_EQ(type->identifiers, (std::vector<std::string>{"nmos", "pmos"}));
    EXPECT_EQ(type->level, 3);
    ASSERT_EQ(type->GetDefinitionCount(), 44);
    for (int k = 0; k < 44; ++k) {
      ASSERT_NE(type->definitions[k], nullptr);
      EXPECT_EQ(type->definitions[k]->arrayIndex, k);
      EXPECT_EQ(type->definitions[k]->modelType, "Process");
      EXPECT_EQ(type->definitions[k]->modelID, -1);
    }
    const CParmDefn* vto = type->FindParmDefn("vto");
    ASSERT_NE(vto, nullptr);
    EXPECT_EQ(vto->arrayIndex, 3);
    EXPECT_EQ(vto->paramID, 101);
    // 0x3004 contains the bits 0x2000 and 0x1000, and isInput and isOutput hold those same masks
    // rather than 1. The bit 0x4000 isn't in it, and isRequired is 0.
    EXPECT_EQ(vto->type, 0x3004);
    EXPECT_EQ(vto->units, "V");
    EXPECT_EQ(vto->typValue, "0.0");
    EXPECT_EQ(vto->defValue, "0.0");
    EXPECT_EQ(vto->isInput, 0x2000);
    EXPECT_EQ(vto->isOutput, 0x1000);
    EXPECT_EQ(vto->isRequired, 0);
    // An entry without unit texts has none.
    EXPECT_EQ(type->FindParmDefn("xd")->units, "");
    EXPECT_EQ(type->FindParmDefn("xd")->typValue, "");
  }
}

TEST(SpiceClasses, EachClassGivesItsDescriptorsDefinitionsAndAnUnknownOneOnlyTheLevel) {
  // The class name asked for and the name the type gets can differ: "J" gives "JFET" and "SW"
  // gives "S". A level of -1 marks a class without one. Among the M types the level tells apart
  // those with the same identifiers, so BSIM1 is 4 and BSIM2 is 5.
  struct Case {
    const char* className;
    const char* name;
    const char* letter;
    std::vector<std::string> identifiers;
    int level;
    int definitions;
  } cases[] = {
      {"R", "R", "R", {"r"}, -1, 7},
      {"C", "C", "C", {"C"}, -1, 5},
      {"D", "D", "D", {"D"}, -1, 17},
      {"BJT", "BJT", "Q", {"npn", "pnp"}, -1, 62},
      {"J", "JFET", "J", {"njf", "pjf"}, -1, 20},
      {"MOS1", "Mos1", "M", {"nmos", "pmos"}, 1, 35},
      {"MOS2", "Mos2", "M", {"nmos", "pmos"}, 2, 42},
      {"MOS3", "MOS3", "M", {"nmos", "pmos"}, 3, 44},
      {"BSIM1", "BSIM1", "M", {"nmos", "pmos"}, 4, 79},
      {"BSIM2", "BSIM2", "M", {"nmos", "pmos"}, 5, 135},
      {"MOS6", "Mos6", "M", {"nmos", "pmos"}, 6, 42},
      {"MES", "MES", "Z", {"nmf", "pmf"}, -1, 22},
      {"CSW", "CSw", "W", {"CSW"}, -1, 7},
      {"SW", "S", "S", {"SW"}, -1, 7},
      {"LTRA", "LTRA", "O", {"LTRA"}, -1, 18},
      {"URC", "URC", "U", {"URC"}, -1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    HeldType type = NewType();
    type->SetFromSpiceClass(c.className);
    EXPECT_EQ(type->name, c.name);
    EXPECT_EQ(type->parentModelName, c.letter);
    EXPECT_EQ(type->identifiers, c.identifiers);
    EXPECT_EQ(type->level, c.level);
    EXPECT_EQ(type->GetDefinitionCount(), c.definitions);
  }

  // The name and level are set beforehand to show what an unknown class touches: the level falls
  // from 5 to -1 while the name stays.
  HeldType unknown = NewType();
  unknown->name = "kept";
  unknown->level = 5;
  unknown->SetFromSpiceClass("xyz");
  EXPECT_EQ(unknown->level, -1);
  EXPECT_EQ(unknown->name, "kept");
  EXPECT_EQ(unknown->parentModelName, "");
  EXPECT_TRUE(unknown->identifiers.empty());
  EXPECT_EQ(unknown->GetDefinitionCount(), 0);

  // Filling by index 4 brings the name, letter and definitions but not the identifiers, which the
  // class name "J" does bring in the table above. Index 15 yields no name and no definitions.
  HeldType jfet = NewType();
  jfet->SetFromTypeIndex(4);
  EXPECT_EQ(jfet->name, "JFET");
  EXPECT_EQ(jfet->parentModelName, "J");
  EXPECT_TRUE(jfet->identifiers.empty());
  EXPECT_EQ(jfet->level, -1);
  EXPECT_EQ(jfet->GetDefinitionCount(), 20);
  HeldType none = NewType();
  none->SetFromTypeIndex(15);
  EXPECT_EQ(none->name, "");
  EXPECT_EQ(none->GetDefinitionCount(), 0);
}

TEST(SpiceClasses, EntriesPastAShortUnitTableHaveNoUnitOrDefault) {
  HeldType line = NewType();
  line->SetFromSpiceClass("ltra");
  ASSERT_EQ(line->GetDefinitionCount(), 18);
  // The texts of this class stop at entry 7, so entries 8 to 17 must come out with empty ones and
  // not with whatever lies past the table's end. They are still usable definitions, as the last
  // one can be set.
  EXPECT_EQ(line->definitions[7]->defValue, "1");  // "abs", the last with texts
  for (int k = 8; k < 18; ++k) {
    EXPECT_EQ(line->definitions[k]->units, "") << k;
    EXPECT_EQ(line->definitions[k]->defValue, "") << k;
  }
  EXPECT_TRUE(line->definitions[17]->IsSettable());  // "compactabs"
}

// A parts database made by the schema code, opened by the application.
class TypeStorage : public ::testing::Test {
 protected:
  // The schema is created through the same connection that the context then takes over; after the
  // move the tests reach it through GetDatabase. Messages are cleared last, so the tests count
  // just their own.
  void SetUp() override {
    path = platform::testing::TempDir() + "/parts.mdb";
    auto database = std::make_unique<db::Database>();
    common::CreatePartsDatabase(*database, path);
    KettrinContext::Get().AttachDatabase(std::move(database));
    UseApplicationForModelTypes();
    Messages().Clear();
  }
  std::string Rows(const std::string& query) { return Sql(path, query); }
  void Execute(const std::string& statement) {
    KettrinContext::Get().GetDatabase()->ExecuteDefinition(statement);
  }
  // Comparing the whole file byte for byte catches a change even in a table that no query of the
  // test looks at.
  std::string FileBytes() {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes));
    return bytes;
  }
  std::string ErrorLog() { return KettrinContext::Get().errorLog.GetText(); }
  std::vector<std::string>& Report() { return KettrinContext::Get().MergeReport(); }
  // A stored MOS3 and its row id.
  int StoredMos3() {
    HeldType type = Mos3("MOS3");
    // Store takes the mode by reference and may change it, so it has to be a variable.
    std::int16_t mode = 2;
    EXPECT_EQ(type->Store(mode), 1);
    return type->ID;
  }

  std::string path;
};

TEST_F(TypeStorage, ANewMos3WritesItsRowAndDefinitionsAndRestoresByName) {
  HeldType type = Mos3();
  std::int16_t mode = 2;
  ASSERT_EQ(type->Store(mode), 1);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Rows("SELECT id, name, identifiers, level, modelID, \\\"Parent Model Name\\\" FROM "
                 "\\\"Spice model defn\\\""),
            "1,mos3,nmos;pmos,3,7,M\n");
  // The store puts the object's name in upper case, while the row keeps "mos3" as it was given.
  EXPECT_EQ(type->name, "MOS3");
  EXPECT_EQ(type->ID, 1);
  EXPECT_EQ(Rows("SELECT count(*), min(arrayIndex), max(arrayIndex), count(DISTINCT arrayIndex) "
                 "FROM ParamDefn WHERE \\\"Model ID\\\" = 1 AND \\\"Model Type\\\" = 'Process'"),
            "44,0,43,44\n");
  // 12292 is 0x3004 in decimal. The input and output masks 0x2000 and 0x1000 are stored as 1 and
  // 1, so the columns don't hold the masks themselves.
  EXPECT_EQ(Rows("SELECT Name, units, \\\"default value\\\", \\\"typ value\\\", Type, isInput, "
                 "isOutput, ParamID FROM ParamDefn WHERE arrayIndex = 3"),
            "vto,V,0.0,0.0,12292,1,1,101\n");

  HeldType back = NewType();
  ASSERT_EQ(back->RestoreByName("MOS3"), 1);
  // Differs finds no difference although the names are "MOS3" and "mos3". The written texts are
  // compared exactly, so the names are made equal before that.
  EXPECT_FALSE(type->Differs(*back));
  EXPECT_EQ(back->name, "mos3");
  back->name = type->name;
  EXPECT_EQ(back->WriteText(), type->WriteText());
  EXPECT_EQ(back->ID, 1);
  EXPECT_EQ(back->modelClass, 7);
  EXPECT_EQ(back->definitions[43]->ownerModelID, 1);
  EXPECT_FALSE(KettrinContext::Get().Sets().GetTechModelTypeSet()->IsOpen());

  // Finding by name sets the ID but loads no definitions, unlike restoring by name. Both ignore
  // case, and both return 0 for an unknown name without adding definitions.
  HeldType found = NewType();
  EXPECT_EQ(found->FindByName("Mos3"), 1);
  EXPECT_EQ(found->ID, 1);
  EXPECT_EQ(found->GetDefinitionCount(), 0);
  EXPECT_EQ(found->FindByName("MOS4"), 0);
  EXPECT_EQ(found->RestoreByName("MOS4"), 0);
  EXPECT_EQ(found->GetDefinitionCount(), 0);
}

TEST_F(TypeStorage, ANameWithAnApostropheStoresAndRestores) {
  // An apostrophe ends a string in SQL unless it is doubled, so this name would fail if the store
  // or the lookup put it into a statement unchanged.
  HeldType type = Mos3("o'mos");
  std::int16_t mode = 2;
  ASSERT_EQ(type->Store(mode), 1);
  EXPECT_EQ(Rows("SELECT name FROM \\\"Spice model defn\\\""), "o'mos\n");
  HeldType back = NewType();
  ASSERT_EQ(back->RestoreByName("O'MOS"), 1);
  EXPECT_EQ(back->GetDefinitionCount(), 44);
}

TEST_F(TypeStorage, IdentifierTextsSplitAtTheirSeparators) {
  const int id = StoredMos3();
  // An empty part in front of a separator is kept, but a trailing separator adds nothing: ";x"
  // gives two identifiers and "nmos;" gives one.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {";x", {"", "x"}}, {"nmos;", {"nmos"}}, {"nmos;pmos", {"nmos", "pmos"}}};
  for (const auto& [stored, identifiers] : cases) {
    Execute("UPDATE \"Spice model defn\" SET identifiers = '" + std::string(stored) + "'");
    HeldType back = NewType();
    ASSERT_TRUE(back->RestoreDB(id, false));
    EXPECT_EQ(back->identifiers, identifiers) << stored;
  }
}

TEST_F(TypeStorage, DuplicateAndPositionlessRowsGoToTheErrorLog) {
  const std::string id = std::to_string(StoredMos3());
  // The first added row claims position 3, which "vto" already holds, and the second has the
  // position -2. The restore keeps the definition that was there first and drops both additions,
  // so the count stays at 44. The duplicate message names the one kept, "vto", and not "vto2".
  Execute("INSERT INTO ParamDefn (\"Model ID\", \"Model Type\", Name, arrayIndex, Type) VALUES (" +
          id + ", 'Process', 'vto2', 3, 4)");
  Execute("INSERT INTO ParamDefn (\"Model ID\", \"Model Type\", Name, arrayIndex, Type) VALUES (" +
          id + ", 'Process', 'lost', -2, 4)");
  HeldType back = NewType();
  ASSERT_TRUE(back->RestoreDB(std::stoi(id), false));
  ASSERT_EQ(back->GetDefinitionCount(), 44);
  EXPECT_EQ(back->definitions[3]->name, "vto");
  EXPECT_EQ(back->FindParmDefn("lost"), nullptr);
  const std::string duplicate =
      "Parameter vto for process model definition MOS3 exists in duplicate.";
  const std::string positionless =
      "Parameter lost for process model definition MOS3 has no valid position.";
  EXPECT_EQ(ErrorLog(), duplicate + "\r\n" + positionless + "\r\n");
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{duplicate, positionless}));
  // The notes go to this context's own error log; the log in the models context stays empty.
  EXPECT_EQ(skemora::ModelsCtx().messageLog, "");

  // With the boxes off the notes are only logged.
  Messages().Clear();
  KettrinContext::Get().messageBoxes = false;
  HeldType quiet = NewType();
  ASSERT_TRUE(quiet->RestoreDB(std::stoi(id), false));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(ErrorLog(), duplicate + "\r\n" + positionless + "\r\n" + duplicate + "\r\n" +
                            positionless + "\r\n");
}

TEST_F(TypeStorage, AMissingRowLeavesTheTypeAsItWas) {
  HeldType type = Mos3();
  type->ID = 5;
  const std::string before = type->WriteText();
  // A failed restore must not have touched the type, so even the ID of 5 is still there
  // afterwards.
  EXPECT_FALSE(type->RestoreDB(99, false));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Process Model Type Not Found"});
  EXPECT_EQ(type->WriteText(), before);
  EXPECT_EQ(type->ID, 5);
}

TEST_F(TypeStorage, TheEditModesRefuseAskRecordOrOverwrite) {
  StoredMos3();
  HeldType other = Mos3("BSIMX");
  std::int16_t mode = 2;
  ASSERT_EQ(other->Store(mode), 1);
  // Taken after both stores, so later comparisons show that a refusal or a No left the file
  // untouched.
  const std::string stored = FileBytes();

  HeldType again = Mos3("MOS3");
  mode = 2;
  EXPECT_EQ(again->Store(mode), 0);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Process model type MOS3 with requested new name already "
                                     "exists.  Can't continue with save"});

  // Mode 1: renamed onto a taken name; renamed to a free one asks, and No writes nothing.
  Messages().Clear();
  // The clash with "MOS3" is found despite the case. This type already has a row as "BSIMX", so in
  // mode 1 the store is a rename and not a new entry.
  other->name = "mos3";
  mode = 1;
  EXPECT_EQ(other->Store(mode), 0);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Process model with new name already exists.  Can't continue with save."});
  Messages().Clear();
  other->name = "FREE";
  Messages().Script({platform::Answer::No});
  EXPECT_EQ(other->Store(mode), 0);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Model name has changed.  Continue with save?\n"});
  EXPECT_EQ(FileBytes(), stored);

  // Mode 8 keeps the stored type, mode 7 replaces it; both note it in the merge report.
  Messages().Clear();
  HeldType merged = Mos3("MOS3");
  merged->description = "merged";
  mode = 8;
  EXPECT_EQ(merged->Store(mode), 0);
  EXPECT_EQ(Report(), std::vector<std::string>{"Process model conflict: MOS3"});
  EXPECT_EQ(FileBytes(), stored);
  // Replacing keeps the row id 1 and ends with 44 definitions, so the old definitions are replaced
  // as well and not added to.
  mode = 7;
  EXPECT_EQ(merged->Store(mode), 1);
  EXPECT_EQ(Report().back(), "Process model conflict: MOS3 (model was modified anyway)");
  EXPECT_EQ(Rows("SELECT id, description FROM \\\"Spice model defn\\\" WHERE name = 'MOS3'"),
            "1,merged\n");
  EXPECT_EQ(Rows("SELECT count(*) FROM ParamDefn WHERE \\\"Model ID\\\" = 1"), "44\n");
  EXPECT_TRUE(Messages().messages.empty());

  // Mode 10 asks: Yes replaces, No keeps; the asker may change the mode for what follows.
  std::vector<std::string> asked;
  bool replace = true;
  // The asker gets the mode by reference. Yes leaves it at 10, so the next conflict asks again.
  // Declining here sets it to 8, which Store passes back to the caller's variable, so further
  // stores with that variable would keep the stored types without asking.
  KettrinContext::Get().askMergeConflict = [&](const std::string& itemType, const std::string& name,
                                               int& m) {
    asked.push_back(itemType + "/" + name);
    if (!replace) m = 8;
    return replace;
  };
  merged->description = "asked";
  mode = 10;
  EXPECT_EQ(merged->Store(mode), 1);
  EXPECT_EQ(mode, 10);
  EXPECT_EQ(Report().back(),
            "Process Model Type conflict: MOS3 (Process Model Type was modified anyway)");
  EXPECT_EQ(Rows("SELECT description FROM \\\"Spice model defn\\\" WHERE name = 'MOS3'"),
            "asked\n");
  replace = false;
  merged->description = "declined";
  EXPECT_EQ(merged->Store(mode), 0);
  EXPECT_EQ(mode, 8);
  EXPECT_EQ(Report().back(),
            "Process Model Type conflict: MOS3 (Process Model Type was not modified)");
  EXPECT_EQ(asked,
            (std::vector<std::string>{"Process Model Type/MOS3", "Process Model Type/MOS3"}));
  EXPECT_EQ(Rows("SELECT description FROM \\\"Spice model defn\\\" WHERE name = 'MOS3'"),
            "asked\n");

  // A new name under a merge mode is added without a question.
  HeldType fresh = Mos3("mos3b");
  mode = 10;
  EXPECT_EQ(fresh->Store(mode), 1);
  EXPECT_EQ(fresh->name, "MOS3B");
  EXPECT_EQ(asked.size(), 2u);

  // The first message is about the mode even though the name MOS3 is taken, so a wrong mode is
  // reported ahead of a name conflict.
  for (std::int16_t invalid : {0, 3, 9, 11}) {
    Messages().Clear();
    mode = invalid;
    EXPECT_EQ(merged->Store(mode), 0) << invalid;
    EXPECT_EQ(Messages().Texts().front(), "Invalid edit mode") << invalid;
  }
}

TEST_F(TypeStorage, AStoreFailingAtItsTenthDefinitionLeavesTheFileAsItWas) {
  StoredMos3();
  // Positions start at 0, so arrayIndex 9 is the tenth definition. By then nine definitions have
  // gone in, and RAISE(ABORT) undoes just the failing statement, so the store has to roll back the
  // rest itself.
  Execute(
      "CREATE TRIGGER refuse_tenth BEFORE INSERT ON ParamDefn WHEN NEW.arrayIndex = 9 BEGIN "
      "SELECT RAISE(ABORT, 'refused'); END");
  const std::string before = FileBytes();
  HeldType type = Mos3("MOS3");
  type->description = "changed";
  std::int16_t mode = 7;
  EXPECT_EQ(type->Store(mode), 0);
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Texts().front(), "Can't save parameter definitions.");
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(type->ID, -1);
  EXPECT_EQ(type->name, "MOS3");
}

TEST_F(TypeStorage, AReadOnlyFileRefusesTheStore) {
  // The writable connection is let go first, because file permissions are checked on opening and a
  // connection already open would keep its access.
  KettrinContext::Get().AttachDatabase(nullptr);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  auto database = std::make_unique<db::Database>();
  database->Open(path, db::OpenMode::ReadOnly);
  KettrinContext::Get().AttachDatabase(std::move(database));
  HeldType type = Mos3();
  std::int16_t mode = 2;
  EXPECT_EQ(type->Store(mode), 0);
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{
          "Failed to store behavior in CPrimitiveModel::StoreDB.  Database may be read-only."});
  EXPECT_EQ(type->ID, -1);
  chmod(path.c_str(), 0644);
}

// Archive form under the version in force: the load version while reading.
std::string Written(const platform::ArchiveObject& object, int version) {
  skemora::Context().fileVersionWritten = version;
  platform::Archive ar;
  ar.WriteObject(&object);
  return ar.Bytes();
}

// Reads one object under the given version and hands it to the caller, who owns it. The registry
// lets the archive find the class to create. If left is given, it receives the number of bytes not
// consumed, which shows whether writer and reader agree on the layout.
template <class T>
T* ReadBack(const std::string& bytes, int version, std::size_t* left = nullptr) {
  platform::Archive in(bytes, &skemora::ClassRegistry::Instance());
  skemora::Context().fileVersionRead = version;
  T* object = skemora::ReadObjectOf<T>(in);
  if (left) *left = in.BytesLeft();
  return object;
}

// Gives a value to each field that ExpectSameDefinition compares, so one that gets lost in
// writing, reading or copying shows up.
CParmDefn FullDefinition() {
  CParmDefn d;
  d.modelID = 12;
  d.typValue = "1.5";
  d.defValue = "2.5";
  d.description = "threshold";
  d.ownerModelID = 12;
  d.modelType = "Process";
  d.name = "vto";
  d.units = "V";
  d.type = 0x3004;
  d.isInput = 0x2000;
  d.isOutput = 0x1000;
  d.isRequired = 0x4000;
  d.arrayIndex = 3;
  d.paramID = 101;
  return d;
}

void ExpectSameDefinition(const CParmDefn& a, const CParmDefn& b, bool withRequired) {
  EXPECT_EQ(a.modelID, b.modelID);
  EXPECT_EQ(a.typValue, b.typValue);
  EXPECT_EQ(a.defValue, b.defValue);
  EXPECT_EQ(a.description, b.description);
  EXPECT_EQ(a.ownerModelID, b.ownerModelID);
  EXPECT_EQ(a.modelType, b.modelType);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.units, b.units);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.isInput, b.isInput);
  EXPECT_EQ(a.isOutput, b.isOutput);
  EXPECT_EQ(a.arrayIndex, b.arrayIndex);
  EXPECT_EQ(a.paramID, b.paramID);
  if (withRequired) {
    EXPECT_EQ(a.isRequired, b.isRequired);
  }
}

TEST(DefinitionArchive, VersionsDecideTheRequiredMarkAndCopiesKeepOwnerAndPosition) {
  const CParmDefn full = FullDefinition();
  std::size_t left = 99;
  std::unique_ptr<CParmDefn> back(ReadBack<CParmDefn>(Written(full, 144), 144, &left));
  ASSERT_NE(back, nullptr);
  ExpectSameDefinition(*back, full, true);
  EXPECT_EQ(left, 0u);

  // A file of version 51 has no required mark: none is read, and the word written after it
  // here stays unread.
  std::unique_ptr<CParmDefn> old(ReadBack<CParmDefn>(Written(full, 144), 51, &left));
  ASSERT_NE(old, nullptr);
  ExpectSameDefinition(*old, full, false);
  EXPECT_EQ(old->isRequired, 0);
  // The two bytes are the required mark. It has to come last in the record, or the fields after it
  // would be misread under version 51.
  EXPECT_EQ(left, 2u);
  std::unique_ptr<CParmDefn> older(ReadBack<CParmDefn>(Written(full, 51), 51, &left));
  EXPECT_EQ(older->isRequired, 0);
  EXPECT_EQ(left, 0u);

  const CParmDefn copy(full);
  EXPECT_EQ(copy.ownerModelID, 12);
  EXPECT_EQ(copy.arrayIndex, 3);
  ExpectSameDefinition(copy, full, true);
}

TEST(TypeArchive, HolesReadBackAndOlderVersionsLackIdentifiersAndLevel) {
  HeldType type = Mos3("MOS3");
  type->ID = 8;
  // Makes a hole in the list. It must be written as an empty slot, since dropping it would move
  // "vto" from position 3 to 2.
  type->definitions[2].reset();
  std::unique_ptr<CPrimitiveModelType, Released> back(
      ReadBack<CPrimitiveModelType>(Written(*type, 144), 144));
  ASSERT_NE(back, nullptr);
  // The reader returns the type without a reference held for the caller, so one is taken here for
  // the deleter to give back.
  back->Retain();
  ASSERT_EQ(back->GetDefinitionCount(), 44);
  EXPECT_EQ(back->definitions[2], nullptr);
  EXPECT_EQ(back->definitions[3]->name, "vto");
  // The fill left modelID at -1; it comes back as 8, the type's ID.
  EXPECT_EQ(back->definitions[3]->modelID, 8);
  EXPECT_EQ(back->identifiers, type->identifiers);
  EXPECT_EQ(back->level, 3);
  EXPECT_EQ(back->WriteText(), type->WriteText());

  // Version 53 lacks both identifiers and level, 56 has the identifiers but no level, and 144
  // above has both. Nothing left over shows that the writer leaves out the same fields the reader
  // skips.
  for (int version : {53, 56}) {
    SCOPED_TRACE(version);
    std::size_t left = 99;
    std::unique_ptr<CPrimitiveModelType, Released> old(
        ReadBack<CPrimitiveModelType>(Written(*type, version), version, &left));
    ASSERT_NE(old, nullptr);
    old->Retain();
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(old->identifiers.empty(), version == 53);
    EXPECT_EQ(old->level, -1);
    EXPECT_EQ(old->GetDefinitionCount(), 44);
    EXPECT_EQ(old->definitions[2], nullptr);
  }
}

// The starter parts database the build makes: every process model type row restores into the
// registry by name and by class, and each SPICE class type equals its descriptor's fill.
TEST(StarterTypes, EveryStoredTypeRestoresAndMatchesItsDescriptor) {
  const std::string path = platform::testing::TempDir() + "/Parts_starter.mdb";
  std::filesystem::copy_file(ZX_STARTER_DATABASE, path,
                             std::filesystem::copy_options::overwrite_existing);
  auto database = std::make_unique<db::Database>();
  database->Open(path);
  KettrinContext::Get().AttachDatabase(std::move(database));
  UseApplicationForModelTypes();

  std::vector<std::pair<int, std::string>> rows;
  {
    const std::string listed =
        Sql(path, "SELECT id, name FROM \\\"Spice model defn\\\" ORDER BY id");
    // Splits the listing into lines and each line at its first comma: "3,BJT" would give the id 3
    // and the name "BJT", and a name with a comma in it stays whole. The loop relies on a newline
    // after the last row too, which sqlite3 writes.
    std::size_t start = 0;
    for (std::size_t end = listed.find('\n'); end != std::string::npos;
         start = end + 1, end = listed.find('\n', start)) {
      const std::string line = listed.substr(start, end - start);
      const std::size_t comma = line.find(',');
      rows.emplace_back(std::stoi(line.substr(0, comma)), line.substr(comma + 1));
    }
  }
  ASSERT_GE(rows.size(), 9u);
  int described = 0;
  for (const auto& [id, name] : rows) {
    SCOPED_TRACE(name);
    HeldType type = NewType();
    ASSERT_TRUE(type->RestoreDB(id, false));
    EXPECT_EQ(type->name, name);
    skemora::ModelsCtx().SetTypeOfModelClass(type->modelClass, type.get());
    EXPECT_EQ(LookupTypeObject(static_cast<std::uint16_t>(type->modelClass)), type.get());
    HeldType byName = NewType();
    ASSERT_EQ(byName->RestoreByName(name), 1);
    EXPECT_EQ(byName->ID, id);
    EXPECT_FALSE(type->Differs(*byName));

    const ModelDescriptor* descriptor =
        CPrimitiveModelType::DescriptorOfTypeIndex(type->modelClass);
    // Types without a descriptor and those under the letter "A" are passed over. The exact count
    // of 9 at the end keeps this skip from hiding a comparison that no longer happens.
    if (!descriptor || type->parentModelName == "A") continue;
    ++described;
    HeldType fresh = NewType();
    // The letter is passed in from the stored type, so this comparison doesn't test it.
    fresh->SetFromModelDescriptor(*descriptor, type->parentModelName);
    EXPECT_EQ(fresh->name, type->name);
    ASSERT_EQ(fresh->GetDefinitionCount(), type->GetDefinitionCount());
    for (int k = 0; k < fresh->GetDefinitionCount(); ++k) {
      const CParmDefn* mine = fresh->definitions[k].get();
      const CParmDefn* stored = type->definitions[k].get();
      ASSERT_NE(stored, nullptr) << k;
      EXPECT_EQ(stored->name, mine->name) << k;
      EXPECT_EQ(stored->arrayIndex, k);
      EXPECT_EQ(stored->paramID, mine->paramID) << mine->name;
      EXPECT_EQ(stored->type, mine->type) << mine->name;
      EXPECT_EQ(stored->units, mine->units) << mine->name;
      EXPECT_EQ(stored->defValue, mine->defValue) << mine->name;
      EXPECT_EQ(stored->description, mine->description) << mine->name;
    }
  }
  EXPECT_EQ(described, 9);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(KettrinContext::Get().errorLog.GetText(), "");
}

}  // namespace
}  // namespace kettrin
