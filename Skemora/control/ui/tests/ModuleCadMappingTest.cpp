// The module's CAD part mapping over "Eagle Pin Map" and package rows of a parts database made
// by the test; part definitions are restored by a double standing for the template restore.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CElementInList.h"
#include "skemora/CPartTemplate.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/PartsDatabase.h"

namespace skemora {
namespace {

using partsdbtest::ConnectedPartsDbTest;
using platform::Answer;
using platform::testing::Messages;
using Names = std::vector<std::string>;

// Runs SQL on the file through a connection of its own, local to the call, so that rows reach the
// table apart from the connection under test.
void ExecMapping(const std::string& path, const char* sql) {
  platform::db::Database d;
  common::OpenPartsDatabase(d, path);
  d.ExecuteDefinition(sql);
}

// Entries of the shared recordsets may be null and are skipped. A set still open is reported by
// its class name, and the loop goes on to the others.
void ExpectMappingSetsClosed() {
  for (CPartsRecordset* set : CPartsDatabase::Current().SharedRecordsets())
    if (set) {
      EXPECT_FALSE(set->IsOpen()) << set->GetClassName();
    }
}

// The devices of the Parts table as the restore double knows them.
const std::set<std::string> kDevices = {"LM741", "2N2222", "My_Part", "O'Brien", "RES", "CAP"};

class ModuleCadMappingTest : public ConnectedPartsDbTest {
 protected:
  // The double takes the place of the template restore, so these tests decide by kDevices alone
  // which names can be restored.
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    App().restorePartTemplate = [this](CPartTemplate& definition, const std::string& name) {
      // Recorded before the name is judged, so failed attempts show as well: the "BROKEN" look-up
      // leaves "NOSUCH" here ahead of "CAP".
      asked.push_back(name);
      EXPECT_EQ(definition.GetDeviceName(), "");  // a fresh definition for every attempt
      if (!kDevices.count(name)) return false;
      definition.deviceName = name;
      return true;
    };
  }
  // Takes one or more bracketed rows in the order CAD name, own part name, partner. The text goes
  // into the SQL as it stands, so a quote inside a name must be doubled.
  void Rows(const char* values) {
    ExecMapping(
        path, (std::string("INSERT INTO \"Eagle Pin Map\" (\"eagle part name\", \"qv part name\", "
                           "\"partner_name\") VALUES ") +
               values)
                  .c_str());
  }
  // The caller owns what the Eagle look-up returns; there is no cache to hold it, unlike the
  // CADSTAR look-up.
  std::unique_ptr<CPartTemplate> Eagle(const std::string& value, const std::string& device) {
    return std::unique_ptr<CPartTemplate>(App().FindEaglePartTemplate(value, device));
  }
  // The names the restore was asked for, in order, with failures included. Tests clear it to look
  // at one look-up alone.
  Names asked;
};

// ---- CADSTAR

class CadstarMappingTest : public ModuleCadMappingTest {
 protected:
  // The cache may hold one definition under several names, as "LM741" and "U7" do in the sharing
  // test. Collecting the pointers in a set first deletes each of them once.
  void TearDown() override {
    std::set<CPartTemplate*> owned;
    for (auto& [name, definition] : cache) owned.insert(definition);
    for (CPartTemplate* definition : owned) delete definition;
    ExpectMappingSetsClosed();
    ModuleCadMappingTest::TearDown();
  }
  // Ownership depends on how the part was found. A definition found through a row sits in the
  // cache and TearDown deletes it; one found by its own name is not cached and the caller must
  // take it.
  CPartTemplate* Find(const std::string& part, const std::string& alt) {
    return App().FindCadstarPartTemplate(part, alt, cache);
  }
  CadstarPartCache cache;
};

// The row of the first name ends the look-up. Both ways on are open here, the row of "amp" and the
// device "LM741" itself, so an empty asked list shows that neither was tried.
TEST_F(CadstarMappingTest, ANullRowLeavesThePartUnmappedWithoutTryingAnythingElse) {
  Rows("('LM741', 'null', 'cadstar'), ('amp', 'LM741', 'cadstar')");
  EXPECT_EQ(Find("LM741", "amp"), nullptr);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(cache.empty());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CadstarMappingTest, MappedRowsRestoreTheirPartAndAreCachedUnderTheNameThatFoundThem) {
  // "OTHER" and "BROKEN" are not in kDevices, so restoring a part by its own name cannot hide a
  // wrong choice of row.
  Rows(
      "('U1PART', 'LM741', 'cadstar'), ('.DOTTED', '2N2222', 'cadstar'), "
      "('OTHER', 'RES', 'eagle'), ('BROKEN', 'NOSUCH', 'cadstar'), ('ALT', 'CAP', 'cadstar')");
  CPartTemplate* u1 = Find("U1PART", "");
  ASSERT_NE(u1, nullptr);
  EXPECT_EQ(u1->GetDeviceName(), "LM741");
  EXPECT_EQ(cache.at("U1PART"), u1);

  CPartTemplate* dotted = Find("DOTTED", "");  // the row holds the name with a leading "."
  ASSERT_NE(dotted, nullptr);
  EXPECT_EQ(dotted->GetDeviceName(), "2N2222");
  // The key is the name that was asked for, without the dot of the row.
  EXPECT_EQ(cache.at("DOTTED"), dotted);

  // A row of another partner is not a CADSTAR mapping.
  EXPECT_EQ(Find("OTHER", ""), nullptr);

  // A row whose part does not restore goes on to the second name's row.
  asked.clear();
  CPartTemplate* alt = Find("BROKEN", "ALT");
  ASSERT_NE(alt, nullptr);
  EXPECT_EQ(alt->GetDeviceName(), "CAP");
  // The second name's row is tried straight after the failed one; "BROKEN" itself is not tried as
  // a device in between.
  EXPECT_EQ(asked, (Names{"NOSUCH", "CAP"}));
  EXPECT_EQ(cache.at("ALT"), alt);
  EXPECT_FALSE(cache.count("BROKEN"));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CadstarMappingTest, ARowMappingToACachedNameSharesThatDefinition) {
  // Once in the cache it belongs to TearDown, so the test must not delete it.
  auto* held = new CPartTemplate;
  held->deviceName = "LM741";
  cache["LM741"] = held;
  Rows("('U7', 'LM741', 'cadstar')");
  // The row leads from "U7" to "LM741", which the cache already holds, so the same pointer is
  // entered under a second key and nothing is restored.
  EXPECT_EQ(Find("U7", ""), held);
  EXPECT_EQ(cache.at("U7"), held);
  EXPECT_TRUE(asked.empty());
  // A name the cache holds is found there when no row maps it.
  EXPECT_EQ(Find("LM741", ""), held);
  EXPECT_TRUE(asked.empty());
}

// The second call is answered from the key "U1PART". Without that hit asked would hold "RES"
// twice, and the size of 1 shows that the device name is not made a key as well.
TEST_F(CadstarMappingTest, TheSamePartNameTwiceIsRestoredOnceAndKeptOnce) {
  Rows("('U1PART', 'RES', 'cadstar')");
  CPartTemplate* first = Find("U1PART", "");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Find("U1PART", ""), first);
  EXPECT_EQ(asked, Names{"RES"});
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(CadstarMappingTest, APartFoundOnlyByItsOwnNameAsksTheQuestion) {
  // The answers are used up in order: No goes to the first look-up below, Yes to the second.
  Messages().Script({Answer::No, Answer::Yes});
  // No: null, although the second name would have matched.
  EXPECT_EQ(Find("LM741", "CAP"), nullptr);
  EXPECT_EQ(asked, Names{"LM741"});
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text,
            "c* part: LM741\nZantrax part: LM741\nThis mapping is dangerous because the C* "
            "part's package is unknown.\nAccept this mapping?");
  EXPECT_EQ(Messages().messages[0].buttons, platform::Buttons::YesNo);

  // Yes: found, and never shared through the cache.
  std::unique_ptr<CPartTemplate> accepted(Find("LM741", "CAP"));
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->GetDeviceName(), "LM741");
  // As the cache does not hold the accepted definition, the unique_ptr is its only owner and
  // TearDown does not delete it again.
  EXPECT_TRUE(cache.empty());
}

TEST_F(CadstarMappingTest, APartFoundOnlyThroughItsSecondNameAsksNothing) {
  std::unique_ptr<CPartTemplate> found(Find("CAP-0805", "CAP"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetDeviceName(), "CAP");
  // Keeps the name that matched, not the first one asked for, "CAP-0805".
  EXPECT_EQ(found->cadPartName, "CAP");
  EXPECT_EQ(asked, (Names{"CAP-0805", "CAP"}));
  EXPECT_TRUE(cache.empty());
  EXPECT_TRUE(Messages().messages.empty());

  EXPECT_EQ(Find("NONE", "ALSO-NONE"), nullptr);
}

// The row "O" is there to catch a name cut at its quote: such a look-up would give "RES" instead
// of "O'Brien".
TEST_F(CadstarMappingTest, ANameWithAQuoteIsLookedUpWhole) {
  Rows("('O', 'RES', 'cadstar'), ('O''B', 'O''Brien', 'cadstar')");
  CPartTemplate* found = Find("O'B", "");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetDeviceName(), "O'Brien");
  EXPECT_EQ(asked, Names{"O'Brien"});
}

// ---- Eagle

TEST_F(ModuleCadMappingTest, EagleValueRowsComeFirstAndNullLeavesThePartUnmapped) {
  // "CAP" is a device too, so getting "RES" for "10k" shows that the value's row goes before the
  // device name.
  Rows("('10k', 'RES', ''), ('741', 'LM741', 'cadstar'), ('TBD', 'NULL', '')");
  auto byValue = Eagle("10k", "CAP");
  ASSERT_NE(byValue, nullptr);
  EXPECT_EQ(byValue->GetDeviceName(), "RES");
  EXPECT_EQ(byValue->cadPartName, "10k");
  // The definition comes with one reference, the caller's.
  EXPECT_EQ(byValue->GetRefCount(), 1);

  // Any partner's row counts.
  auto cadstarRow = Eagle("741", "");
  ASSERT_NE(cadstarRow, nullptr);
  EXPECT_EQ(cadstarRow->GetDeviceName(), "LM741");

  asked.clear();
  EXPECT_EQ(Eagle("TBD", "CAP"), nullptr);  // the device name would have matched
  EXPECT_TRUE(asked.empty());
  // Only the CADSTAR fixture checks this in its TearDown, so the Eagle tests do it themselves.
  ExpectMappingSetsClosed();
}

// The order is the value's row, the value as a device, the device name's row, the device name
// itself, and last the device name with underscores for its spaces.
TEST_F(ModuleCadMappingTest, EagleValueThenDeviceNameThenUnderscores) {
  Rows("('DEV-A', 'CAP', ''), ('DEV-N', 'null', '')");
  auto byOwnValue = Eagle("2N2222", "X");
  ASSERT_NE(byOwnValue, nullptr);
  EXPECT_EQ(byOwnValue->cadPartName, "2N2222");

  auto byDeviceRow = Eagle("47u", "DEV-A");
  ASSERT_NE(byDeviceRow, nullptr);
  EXPECT_EQ(byDeviceRow->GetDeviceName(), "CAP");
  EXPECT_EQ(byDeviceRow->cadPartName, "DEV-A");

  // The device name's "null" row names no device and the look-up goes on.
  asked.clear();
  EXPECT_EQ(Eagle("1", "DEV-N"), nullptr);
  // "1" has no row and is no device. The row of "DEV-N" then gives "null", which is tried like any
  // other name and fails, and "DEV-N" fails after it.
  EXPECT_EQ(asked, (Names{"1", "null", "DEV-N"}));

  auto underscored = Eagle("3.3k", "My Part");
  ASSERT_NE(underscored, nullptr);
  EXPECT_EQ(underscored->GetDeviceName(), "My_Part");
  // The spelling with the space is kept, although the device was found as "My_Part".
  EXPECT_EQ(underscored->cadPartName, "My Part");
  EXPECT_EQ(underscored->GetRefCount(), 1);
  ExpectMappingSetsClosed();
}

TEST_F(ModuleCadMappingTest, RestoreByName) {
  std::unique_ptr<CPartTemplate> found(App().RestorePartTemplateByName("O'Brien"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetDeviceName(), "O'Brien");
  EXPECT_EQ(found->GetRefCount(), 1);
  EXPECT_EQ(App().RestorePartTemplateByName("O"), nullptr);
}

// "LM741" would be found by row and by name with the double in place. With no restore there is
// nothing to accept, so the question is not asked either.
TEST_F(ModuleCadMappingTest, WithoutTheTemplateRestoreNothingIsFound) {
  App().restorePartTemplate = nullptr;
  Rows("('U1', 'LM741', 'cadstar')");
  CadstarPartCache cache;
  EXPECT_EQ(App().FindCadstarPartTemplate("U1", "LM741", cache), nullptr);
  EXPECT_EQ(Eagle("LM741", "LM741"), nullptr);
  EXPECT_EQ(App().RestorePartTemplateByName("LM741"), nullptr);
  EXPECT_TRUE(cache.empty());
  EXPECT_TRUE(Messages().messages.empty());
}

// ---- packages

class EaglePackageTest : public ModuleCadMappingTest {
 protected:
  void SetUp() override {
    ModuleCadMappingTest::SetUp();
    // The "DIL8" rows lead to different packages, so the result tells which row was taken: the
    // first is of another language and gives "TO92", the second "SO8", the third "DIP8". "GONE"
    // points to package 9, which has no row.
    ExecMapping(
        path,
        "INSERT INTO \"PackageNew\" (\"id\", \"Name\") VALUES (1, 'DIP8'), (2, 'SO8'), "
        "(3, 'TO92');"
        "INSERT INTO \"PackageAlias\" (\"ID\", \"packageID\", \"Alias\", \"PCB_Language\") "
        "VALUES (1, 3, 'DIL8', 'Layo'), (2, 2, 'DIL8', 'Eagle//lib'), (3, 1, 'DIL8', 'eagle'),"
        "(4, 9, 'GONE', 'Eagle'), (5, 1, 'x_y', 'Eagle'), (6, 3, '100%', 'Eagle')");
    App().packageFromRecord = [this](const CPackageNewSet& record) {
      // The element returned is bare, so the name noted here is what shows which package row
      // reached the maker.
      made.push_back(record.m_Name);
      return new CElementInList;
    };
  }
  std::unique_ptr<CElementInList> Find(const std::string& footprint) {
    return std::unique_ptr<CElementInList>(App().FindEaglePackage(footprint));
  }
  Names made;
};

// A language that starts with "Eagle" and goes on, as "Eagle//lib" does, counts as Eagle, so the
// row with ID 2 wins over the one with ID 3.
TEST_F(EaglePackageTest, TheFirstEagleAliasRowGivesThePackage) {
  EXPECT_NE(Find("DIL8"), nullptr);
  EXPECT_EQ(made, Names{"SO8"});
  ExpectMappingSetsClosed();
}

TEST_F(EaglePackageTest, NoAliasNoPackageRowOrNoMakerGivesNull) {
  EXPECT_EQ(Find("NONE"), nullptr);
  EXPECT_EQ(Find("GONE"), nullptr);  // its package row is missing
  // The alias is compared as it stands, never as a pattern.
  EXPECT_EQ(Find("x?y"), nullptr);
  EXPECT_EQ(Find("1%"), nullptr);
  // Checked while the maker is still installed; after it is removed the list could not grow and
  // would prove nothing.
  EXPECT_TRUE(made.empty());
  App().packageFromRecord = nullptr;
  EXPECT_EQ(Find("DIL8"), nullptr);
  ExpectMappingSetsClosed();
}

// ---- mapping columns

TEST_F(ModuleCadMappingTest, UpgradeAddsTheMissingMappingColumns) {
  // Through the open connection, as an old file would have been opened.
  Db().ExecuteDefinition(
      "ALTER TABLE \"Eagle Pin Map\" DROP COLUMN \"partner_name\";"
      "ALTER TABLE \"Eagle Pin Map\" DROP COLUMN \"partner_package\";"
      "ALTER TABLE \"Eagle Pin Map\" ADD COLUMN \"local notes\" TEXT");
  App().UpgradeCadMappingColumns();
  // Column numbers start at 0, so this lists the sixth column onwards: the file's own extra column
  // stays in its place and the two missing ones are added behind it.
  EXPECT_EQ(Sql("SELECT name FROM pragma_table_info('Eagle Pin Map') WHERE cid >= 5"),
            "local notes\npartner_name\npartner_package\n");
  EXPECT_TRUE(Messages().messages.empty());
  // The insert names partner_name, so it can work only once the upgrade has put that column back.
  Rows("('U1', 'LM741', 'cadstar')");
  CadstarPartCache cache;
  EXPECT_NE(App().FindCadstarPartTemplate("U1", "", cache), nullptr);
  // This fixture has no cache clean-up, so the one cached definition is deleted by hand.
  delete cache.at("U1");
}

}  // namespace
}  // namespace skemora
