// The part store on a copy of the starter database: the Parts row by edit mode with its
// messages and merge lines, the side tables, the undo of a failed store, and the restore of
// what was stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PartDefinitionFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "platform/TestSupport.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/TemplateRestore.h"

namespace {

using namespace partdeftest;
using kettrin::KettrinContext;
using skemora::CPartTemplate;

// Stores parts into a fresh copy of the starter database and compares the tables before and after.
// SetUp switches the application over to the copy, Restore reads a starter part, the test changes
// it, Store writes it in one edit mode, and the outcome is read back through Texts, Row, Dump or a
// second restore. Refusals and failures are checked by taking a Dump ahead of the store and
// expecting the same text after it. The copy keeps the starter's IDs: 1N4148 is part 34.
class PartStoreTest : public PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    std::filesystem::copy_file(ZX_STARTER_DATABASE, copy,
                               std::filesystem::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    // The record sets and the context let go of the old database before SetDatabase replaces it,
    // and are attached to the new one afterwards; in the other order they would still refer to the
    // old one during the switch.
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    skemora::TemplateRestores().restoreBehaviorDB = kettrin::RestoreModelByID;
    app.MergeReport().clear();
    app.showNotes = false;
    path = copy;
  }
  void TearDown() override {
    // A test may set this to a lambda that captures its locals by reference, so it must not
    // outlive the test.
    KettrinContext::Get().askMergeConflict = nullptr;
    KettrinContext::Get().MergeReport().clear();
    skemora::TemplateRestores().restoreBehaviorDB = nullptr;
    PartDbTest::TearDown();
  }
  // Puts four tables into one text in a fixed row order, so that two dumps can be compared as
  // strings. DigitalModelPins is not among them; a test that expects changes there to be undone
  // appends it.
  std::string Dump() {
    return Sql("SELECT * FROM Parts ORDER BY id;") + Sql("SELECT * FROM partPins ORDER BY rowid;") +
           Sql("SELECT * FROM DevicePartMap ORDER BY id;") + Sql("SELECT * FROM [AD Model Map] ORDER BY id;");
  }
  std::vector<std::string> Texts() { return platform::testing::Messages().Texts(); }
  // The mode goes in by value, so a mode changed during the store is not seen by the test; the
  // merge test that needs the change calls StoreDB with its own variable.
  bool Store(CPartTemplate& part, int mode) { return kettrin::Save(part, mode); }
  // A restored starter part.
  void Restore(CPartTemplate& part, const std::string& name) {
    // A failed ASSERT ends just this helper, not the calling test. On success the messages are
    // cleared, so a later Texts() holds what came after the restore.
    ASSERT_TRUE(kettrin::RestoreByName(part, PartsSet(), name, true)) << name;
    platform::testing::Messages().Clear();
  }
  std::string Row(const std::string& columns, const std::string& name) {
    return Sql("SELECT " + columns + " FROM Parts WHERE [Device Name] = '" + name + "';");
  }
};

TEST_F(PartStoreTest, NewPartWritesOneRowWithItsCutAndTrimmedFields) {
  CPartTemplate part;
  part.deviceName = "D_test";
  part.description = std::string(80, 'd');
  part.packageName = "  SOD80 ";
  part.value = " 1n ";
  part.familyName = "\tdiodes ";
  part.partsPerPackage = 1;
  ASSERT_TRUE(Store(part, kettrin::kPartEditNew));
  EXPECT_EQ(Row("count(*)", "D_test"), "1\n");
  EXPECT_EQ(Row("[NameIndex], [Status], [Description], [Package], [Value], [Family Name], id", "D_test"),
            "D_test000000000000000000000000000000,2001," + std::string(50, 'd') + ",SOD80,1n,diodes," +
                std::to_string(part.partID) + "\n");
  // The cut and trimmed values are written back into the part too, so that it matches its row: 80
  // characters became 50, and the blanks around SOD80 are gone.
  EXPECT_EQ(part.description.size(), 50u);
  EXPECT_EQ(part.packageName, "SOD80");
  EXPECT_GT(part.partID, 50);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(PartStoreTest, ModeTwoRefusesAnExistingNameAndModeFiveOverwritesIt) {
  CPartTemplate part;
  Restore(part, "1N4148");
  const std::string before = Dump();
  part.description = "changed";
  // The part carries the ID of the very row that has this name and is refused all the same: in
  // this mode an existing name is enough.
  EXPECT_FALSE(Store(part, kettrin::kPartEditNew));
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Part with requested new name 1N4148 already exists.  Can't continue with save."}));
  EXPECT_EQ(Dump(), before);
  part.partID = -1;  // the row of the name is found without the ID
  EXPECT_TRUE(Store(part, kettrin::kPartUpdateOrAdd));
  EXPECT_EQ(Row("count(*), [Description], id", "1N4148"), "1,changed,34\n");
}

TEST_F(PartStoreTest, EditModeRenames) {
  CPartTemplate part;
  Restore(part, "1N4148");
  // A change of letter case alone asks nothing.
  part.deviceName = "1n4148";
  ASSERT_TRUE(Store(part, kettrin::kPartEditExisting));
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(Sql("SELECT [Device Name] FROM Parts WHERE id = 34;"), "1n4148\n");

  // A real rename is asked for; No leaves the database as it was.
  const std::string before = Dump();
  part.deviceName = "D_renamed";
  platform::testing::Messages().Script({platform::Answer::No});
  EXPECT_FALSE(Store(part, kettrin::kPartEditExisting));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Part name has changed.  Continue with save?"}));
  EXPECT_EQ(Dump(), before);

  platform::testing::Messages().Clear();
  part.deviceName = "2N3904";
  // One message and no rename question: a name that is already taken is refused before the user is
  // asked anything.
  EXPECT_FALSE(Store(part, kettrin::kPartEditExisting));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Part with new name already exists.  Can't continue with save."}));
  EXPECT_EQ(Dump(), before);

  platform::testing::Messages().Clear();
  part.deviceName = "D_renamed";
  platform::testing::Messages().Script({platform::Answer::Yes});
  EXPECT_TRUE(Store(part, kettrin::kPartEditExisting));
  EXPECT_EQ(Sql("SELECT [Device Name] FROM Parts WHERE id = 34;"), "D_renamed\n");
}

TEST_F(PartStoreTest, RefusalsShowTheirMessageAndWriteNothing) {
  struct Refusal {
    const char* name;
    int id;
    int mode;
    const char* message;
  };
  const Refusal cases[] = {
      {"1N4148", 9999, kettrin::kPartEditExisting, "Part not found- attempting to store part using edit storage mode."},
      {"", -1, kettrin::kPartEditNew, "Title is Empty.  Can't store."},
      {"D_new", -1, 4, "Bad edit mode..."},
  };
  const std::string before = Dump();
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.message);
    platform::testing::Messages().Clear();
    CPartTemplate part;
    part.deviceName = c.name;
    part.partID = c.id;
    EXPECT_FALSE(Store(part, c.mode));
    EXPECT_EQ(Texts(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(part.partID, c.id);
    EXPECT_EQ(Dump(), before);
  }
}

TEST_F(PartStoreTest, MergeAskedOnceForAListWithYesToAll) {
  int questions = 0;
  // The mode arrives by reference: what is written here replaces the ask mode in the variable
  // passed to StoreDB. That variable lives outside the loop, so the answer to the first conflict
  // covers the other two parts.
  KettrinContext::Get().askMergeConflict = [&](const std::string& kind, const std::string&, int& mode) {
    ++questions;
    EXPECT_EQ(kind, "Part");
    mode = kettrin::kPartMergeReplace;  // "Yes To All"
    return true;
  };
  int mode = kettrin::kPartMergeAsk;
  for (const char* name : {"1N4148", "2N3904", "1N4007"}) {
    CPartTemplate part;
    Restore(part, name);
    part.description = "merged";
    EXPECT_TRUE(kettrin::StoreDB(part, PartsSet(), mode)) << name;
  }
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(mode, kettrin::kPartMergeReplace);
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE Description = 'merged';"), "3\n");
  EXPECT_EQ(KettrinContext::Get().MergeReport(),
            (std::vector<std::string>{"part conflict: 1N4148 (part was modified anyway)",
                                      "part conflict: 2N3904 (part was modified anyway)",
                                      "part conflict: 1N4007 (part was modified anyway)"}));
}

TEST_F(PartStoreTest, MergeKeepLogsAndWritesNothing) {
  CPartTemplate part;
  Restore(part, "2N3904");
  part.description = "kept?";
  const std::string before = Dump();
  // A kept part counts as not stored, so the result is false even though nothing failed; the
  // report line is what tells the user of it.
  EXPECT_FALSE(Store(part, kettrin::kPartMergeKeep));
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(KettrinContext::Get().MergeReport(),
            (std::vector<std::string>{"part conflict: 2N3904 (part was not modified)"}));
}

TEST_F(PartStoreTest, MergeWithUnknownCategoryAndManufacturer) {
  CPartTemplate part;
  Restore(part, "1N4148");
  // An unknown category and an unknown manufacturer are treated differently: the category is
  // reported and stored as -1, the manufacturer gets a row of its own. Neither stops the store.
  // The new name and the ID -1 keep the part from conflicting with 1N4148, so the report stays
  // empty.
  part.deviceName = "D_merged";
  part.category = "A:B";
  part.manufacturer = "Nobody Semiconductor";
  part.partID = -1;
  ASSERT_TRUE(Store(part, kettrin::kPartMergeReplace));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Category 'A:B' not found. Please add 'A:B' using the "
                                               "File->New Category command and retry"}));
  EXPECT_EQ(Row("CategoryID", "D_merged"), "-1\n");
  const std::string maker = Sql("SELECT id FROM Manufacturer WHERE Manufacturer = 'Nobody Semiconductor';");
  // Without this, a missing manufacturer and a missing part row would both read as empty text and
  // the comparison below would pass.
  ASSERT_FALSE(maker.empty());
  EXPECT_EQ(Row("ManufacturerID", "D_merged"), maker);
  EXPECT_TRUE(KettrinContext::Get().MergeReport().empty());
}

TEST_F(PartStoreTest, SubPartsAreAddedAndMappedWithRunningGroupStarts) {
  CPartTemplate first;
  first.deviceName = "SUB_stored";
  first.partsPerPackage = 2;
  ASSERT_TRUE(Store(first, kettrin::kPartEditNew));
  CPartTemplate device;
  device.deviceName = "DEV_multi";
  device.partsPerPackage = 2;
  auto sub1 = std::make_unique<CPartTemplate>();
  sub1->deviceName = "SUB_stored";
  sub1->partsPerPackage = 2;
  auto sub2 = std::make_unique<CPartTemplate>();
  sub2->deviceName = "SUB_new";
  sub2->partsPerPackage = 1;
  device.subParts.push_back(std::move(sub1));
  device.subParts.push_back(std::move(sub2));
  ASSERT_TRUE(Store(device, kettrin::kPartEditNew));
  const std::string newID = Row("id", "SUB_new");
  ASSERT_FALSE(newID.empty());
  // Group starts count on from the device's own sections: it has 2, so SUB_stored starts at 2 with
  // 2 groups and SUB_new at 2 + 2 = 4 with 1. SUB_stored was in the database already and is mapped
  // under its existing ID. The substr drops the line end that Row leaves on the ID.
  EXPECT_EQ(Sql("SELECT [Part ID], [Group Start], nGroups FROM DevicePartMap WHERE [Device ID] = " +
                std::to_string(device.partID) + " ORDER BY [Group Start];"),
            std::to_string(first.partID) + ",2,2\n" + newID.substr(0, newID.size() - 1) + ",4,1\n");

  EXPECT_EQ(device.subParts[1]->partID, std::stoi(newID));
  EXPECT_EQ(device.subParts[1]->firstSection, 4);
}

TEST_F(PartStoreTest, PartPinsRowsResolveModelPinsAndDropDuplicates) {
  CPartTemplate part;
  Restore(part, "1N4148");
  part.deviceName = "D_pins";
  // A new name and no ID make this a part of its own, so the pin rows of part 34 stay as they are
  // and can serve as the measure further down.
  part.partID = -1;
  // A pin naming no model pin, and two on one model pin in two cases, the second shown.
  AddPartPin(part, "", "A", "9", "nowhere")->m_symbolPinName = "X";
  AddPartPin(part, "", "A", "", "in");
  AddPartPin(part, "IN", "A", "", "IN");
  // Counted before the store, because the store drops the duplicate from the part's own list and
  // not just from the rows.
  const int pinCount = static_cast<int>(PinsOf(part).size());
  ASSERT_TRUE(Store(part, kettrin::kPartEditNew));
  EXPECT_EQ(static_cast<int>(PinsOf(part).size()), pinCount - 1);
  const std::string id = std::to_string(part.partID);
  EXPECT_EQ(Sql("SELECT modelPinID FROM partPins WHERE partID = " + id + " AND packagePins = '9';"), "-1\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM partPins WHERE partID = " + id + " AND lower(name) = 'in';"), "1\n");
  // The diode's own pins are linked as the starter part's are.
  EXPECT_EQ(Sql("SELECT count(*) FROM partPins WHERE partID = " + id + " AND modelPinID > 0;"),
            Sql("SELECT count(*) FROM partPins WHERE partID = 34 AND modelPinID > 0;"));

  CPartTemplate back;
  ASSERT_TRUE(kettrin::RestoreByName(back, PartsSet(), "D_pins", true));
  EXPECT_EQ(back.modelName, part.modelName);
  EXPECT_EQ(back.symbolName, part.symbolName);
  EXPECT_EQ(back.description, part.description);
}

// "symbol pin/model pin/direction" per part pin with a model pin, in list order.
std::string ModelPinLines(const CPartTemplate& part) {
  std::string out;
  for (const skemora::CPartPin* pin : PinsOf(part)) {
    if (pin->m_modelPinName.empty()) continue;
    // A pin name that the model lacks prints "none", so a lost link shows up in the text instead
    // of vanishing; a linked output Y reads Y/Y/1.
    const skemora::CBehPin* modelPin =
        part.GetBehavior() ? part.GetBehavior()->FindPin(pin->m_modelPinName) : nullptr;
    out += pin->m_symbolPinName + "/" + pin->m_modelPinName + "/" +
           (modelPin ? std::to_string(modelPin->direction) : "none") + "\n";
  }
  return out;
}

// A digital part whose model came from the database, stored again with that model in an edit
// mode that keeps it: its pin rows name the model's [DigitalModelPins] rows, which both
// programs' restores read, so each pin keeps its model pin.
struct DigitalStoreCase {
  // The name the part is read back under; in the new-part mode it is also the name given to the
  // part before the store.
  const char* storedAs;
  int mode;
};

class DigitalPartStoreTest : public PartStoreTest, public ::testing::WithParamInterface<DigitalStoreCase> {};

TEST_P(DigitalPartStoreTest, RestoredDigitalPartKeepsItsModelPins) {
  const char* nand = "LS 00/4 2-input Nand";
  const std::string gatePins = "A/A/0\nB/B/0\nY/Y/1\n";
  CPartTemplate part;
  Restore(part, nand);
  ASSERT_NE(part.GetBehavior(), nullptr);
  ASSERT_TRUE(part.GetBehavior()->IsDigital());
  ASSERT_EQ(ModelPinLines(part), gatePins);
  const std::string model = std::to_string(part.GetBehavior()->dbID);
  const std::string modelRows = Sql("SELECT * FROM DigitalModelPins ORDER BY ID;");
  if (GetParam().mode == kettrin::kPartEditNew) {
    part.deviceName = GetParam().storedAs;
    part.partID = -1;
  }
  ASSERT_TRUE(Store(part, GetParam().mode));
  // The macro evaluates the streamed text just on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Texts().empty()) << Texts().front();
  // The model's rows are those it was restored from; no analog pin rows are made for it.
  EXPECT_EQ(Sql("SELECT * FROM DigitalModelPins ORDER BY ID;"), modelRows);
  EXPECT_EQ(Sql("SELECT count(*) FROM Pins WHERE parentID = " + model + ";"), "0\n");
  // The join goes through modelPinID, so a pin row linked to an ID outside DigitalModelPins would
  // be absent from the result; the condition on modelName limits it to the gate's own model.
  EXPECT_EQ(Sql("SELECT pp.name, d.PinName, d.Direction FROM partPins pp JOIN DigitalModelPins d ON d.ID = "
                "pp.modelPinID WHERE pp.partID = " + std::to_string(part.partID) + " AND d.modelName = '" +
                nand + "' ORDER BY d.number;"),
            "A,A,0\nB,B,0\nY,Y,1\n");

  CPartTemplate back;
  Restore(back, GetParam().storedAs);
  EXPECT_EQ(ModelPinLines(back), gatePins);
  EXPECT_EQ(PinLines(back), PinLines(part));
}

INSTANTIATE_TEST_SUITE_P(EditModes, DigitalPartStoreTest,
                         ::testing::Values(DigitalStoreCase{"LS 00/4 2-input Nand", kettrin::kPartEditExisting},
                                           DigitalStoreCase{"LS00_copy", kettrin::kPartEditNew},
                                           DigitalStoreCase{"LS 00/4 2-input Nand", kettrin::kPartUpdateOrAdd}));

TEST_F(PartStoreTest, DigitalModelPinEditsAreStoredWithThePartOrNotAtAll) {
  CPartTemplate part;
  Restore(part, "LS 00/4 2-input Nand");
  part.description = "half stored?";
  // The model's output made bidirectional, as the device editor's pin set-up changes it.
  skemora::CBehPin* output = part.GetBehavior()->FindPin("Y");
  ASSERT_NE(output, nullptr);
  output->direction = 2;
  // The trigger makes an UPDATE of a model pin row fail, so the store breaks off partway and the
  // new description must be undone with it.
  Exec("CREATE TRIGGER no_model_pins BEFORE UPDATE ON DigitalModelPins BEGIN SELECT RAISE(ABORT, 'read-only'); "
       "END;");
  const std::string before = Dump() + Sql("SELECT * FROM DigitalModelPins ORDER BY ID;");
  EXPECT_FALSE(Store(part, kettrin::kPartEditExisting));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"exception in CPart::StoreDB"}));
  EXPECT_EQ(Dump() + Sql("SELECT * FROM DigitalModelPins ORDER BY ID;"), before);

  // Stored again once the table takes writes, the part keeps its model pins.
  Exec("DROP TRIGGER no_model_pins;");
  platform::testing::Messages().Clear();
  // The same part object is stored again: the failed attempt left its new description and the
  // direction 2 in place, and both now reach the database.
  ASSERT_TRUE(Store(part, kettrin::kPartEditExisting));
  CPartTemplate back;
  Restore(back, "LS 00/4 2-input Nand");
  EXPECT_EQ(back.description, "half stored?");
  EXPECT_EQ(ModelPinLines(back), "A/A/0\nB/B/0\nY/Y/2\n");
}

TEST_F(PartStoreTest, AnalogDigitalMapReplacedAsAWhole) {
  CPartTemplate part;
  Restore(part, "1N4148");
  skemora::CBehavior* counterpart = kettrin::RestoreModelByID(1);
  ASSERT_NE(counterpart, nullptr);
  part.SetAltBehavior(counterpart);
  const std::string analog = std::to_string(part.GetBehavior()->dbID);
  // Five old rows stand against three new ones: overwriting row by row would leave two old ones
  // behind, so the three lines expected below prove that the pair's rows are replaced as a set.
  for (int i = 0; i < 5; ++i)
    Exec("INSERT INTO [AD Model Map] ([Analog ID], [Digital ID], [Analog pin name], [Digital pin name]) "
         "VALUES (" + analog + ", 1, 'old" + std::to_string(i) + "', 'x');");
  part.analogToDigital = {{"a", "1"}, {"b", "2"}, {"c", "3"}};
  ASSERT_TRUE(Store(part, kettrin::kPartUpdateOrAdd));
  EXPECT_EQ(Sql("SELECT [Analog pin name], [Digital pin name] FROM [AD Model Map] WHERE [Analog ID] = " +
                analog + " AND [Digital ID] = 1 ORDER BY 1;"),
            "a,1\nb,2\nc,3\n");
}

TEST_F(PartStoreTest, FailedPinStoreLeavesEveryTableAsItWas) {
  CPartTemplate part;
  Restore(part, "1N4148");
  part.description = "half stored?";
  // Blocking inserts into partPins fails the store at the pins, and the changed description must
  // not remain in the Parts row. This failure has a message of its own, unlike the general one for
  // the sub-part map.
  Exec("CREATE TRIGGER no_pins BEFORE INSERT ON partPins BEGIN SELECT RAISE(ABORT, 'read-only'); END;");
  const std::string before = Dump();
  EXPECT_FALSE(Store(part, kettrin::kPartUpdateOrAdd));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Failed in CPartTemplate::StorePartPinsDB.  Database may be read-only."}));
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(part.partID, 34);
}

TEST_F(PartStoreTest, FailedSubPartMapIsToldAndUndone) {
  CPartTemplate device;
  device.deviceName = "DEV_failing";
  device.partsPerPackage = 1;
  auto sub = std::make_unique<CPartTemplate>();
  sub->deviceName = "SUB_never";
  sub->partsPerPackage = 1;
  device.subParts.push_back(std::move(sub));
  Exec("CREATE TRIGGER no_map BEFORE INSERT ON DevicePartMap BEGIN SELECT RAISE(ABORT, 'read-only'); END;");
  const std::string before = Dump();
  EXPECT_FALSE(Store(device, kettrin::kPartEditNew));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"exception in CPart::StoreDB"}));
  // Neither the device nor the sub-part stored for it is left.
  EXPECT_EQ(Dump(), before);
  // The part must not keep an ID from the undone store, since it would point at a row that does
  // not exist.
  EXPECT_EQ(device.partID, -1);
}

TEST_F(PartStoreTest, ModelWithUnstoredPinsAndNoIdLeavesNoRow) {
  CPartTemplate part;
  part.deviceName = "D_nomodel";
  part.SetBehavior(ModelWithPins({{"p", "p"}, {"n", "n"}}));
  part.GetBehavior()->dbID = -1;
  part.GetBehavior()->title = "no_such_model";
  const std::string before = Dump();
  // A part with no model at all can be stored, as D_test shows; one whose model has pins but no ID
  // in the database is refused.
  EXPECT_FALSE(Store(part, kettrin::kPartEditNew));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"model id is less than zero.  Can't continue storing part."}));
  EXPECT_EQ(Dump(), before);
}

TEST_F(PartStoreTest, BothProgramsIndexEveryStarterNameAlike) {
  const std::string all = Sql("SELECT [Device Name] FROM Parts ORDER BY id;");
  int names = 0;
  for (std::size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1, ++names) {
    const std::string name = all.substr(at, end - at);
    EXPECT_EQ(skemora::CPart::MakeNameIndex(name), kettrin::MakeNameIndex(name)) << name;
  }
  // Guards against a list that came back empty, with which the loop would compare nothing and the
  // test would pass.
  EXPECT_GE(names, 43);
}

}  // namespace
