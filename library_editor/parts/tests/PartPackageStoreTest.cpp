// A part's placement in a package: its Part_Package_Map row and pin map in a real parts
// database file, and its archive record.
#include <gtest/gtest.h>

#include "PackageStoreFixture.h"
#include "common/PackageSets.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartPackageStore.h"
#include "skemora/CPackagePin.h"
#include "platform/TestSupport.h"

namespace {

using namespace packagestoretest;
using platform::testing::Messages;
namespace db = platform::db;
using skemora::CPartPackage;

// The empty group in the middle is deliberate: it has no pins to store, yet must come back in its
// place, or the third group would move up to second.
const std::vector<std::vector<std::string>> kGroups = {{"1", "2", "3"}, {}, {"7", "8"}};

// No package is linked here, so a store has only the m_packageID of 9 to write. m_legacyValue is
// left alone, since the store fills it with the row's id.
std::unique_ptr<CPartPackage> Lm358() {
  auto partPackage = std::make_unique<CPartPackage>();
  partPackage->m_packageName = "DIP8";
  partPackage->m_partName = "LM358";
  partPackage->m_partID = 41;
  partPackage->m_packageID = 9;
  partPackage->m_secondName = "LM358N";
  partPackage->m_pinMap = kGroups;
  return partPackage;
}

class PartPackageStoreTest : public PackageStoreFixture {};

TEST_F(PartPackageStoreTest, APinMapStoredAndRestoredComesBackGroupByGroup) {
  auto stored = Lm358();
  int mode = kettrin::kPackageEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*stored, mode));
  const std::vector<Row> rows = Rows("Part_Package_Map");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(stored->m_legacyValue, rows[0].at("id").AsInt64());
  EXPECT_EQ(rows[0].at("PartID").AsInt64(), 41);
  EXPECT_EQ(rows[0].at("PackageID").AsInt64(), 9);
  EXPECT_EQ(rows[0].at("ValueName").AsText(), "LM358N");
  // There is one row for each pin and none for an empty group: 3 + 0 + 2 = 5.
  EXPECT_EQ(Count("Part_Package_Pin_Map", db::Condition::Eq("PartPackageID", rows[0].at("id").AsInt64())), 5);

  CPartPackage back;
  // The row is found by part name and package name alone; the ids and the value name are then
  // filled in from it.
  kettrin::Restore(back, "LM358", "DIP8");
  EXPECT_EQ(back.m_legacyValue, stored->m_legacyValue);
  EXPECT_EQ(back.m_pinMap, kGroups);
  EXPECT_EQ(back.m_partID, 41);
  EXPECT_EQ(back.m_secondName, "LM358N");
  EXPECT_TRUE(Messages().messages.empty());

  // A linked package gives its ID; a rewrite keeps the row.
  auto package = MakeDip8();
  ASSERT_TRUE(kettrin::StoreDB(*package, mode));
  // The package had to be stored before this copy is made, because the copy carries the database
  // id that the store gave it. The placement gets a copy of its own, separate from the local
  // package.
  stored->SetFootprint(new skemora::CPackage(*package));
  stored->m_pinMap = {{"5"}};
  mode = kettrin::kPackageEditExisting;
  ASSERT_TRUE(kettrin::StoreDB(*stored, mode));
  EXPECT_EQ(Rows("Part_Package_Map")[0].at("PackageID").AsInt64(), package->m_dbID);
  // The new pin map replaces the old one: the five earlier pin rows are gone and only the one for
  // pad 5 remains.
  EXPECT_EQ(Count("Part_Package_Pin_Map"), 1);
}

// Stores one valid placement as a baseline, then tries three that must be refused, each with one
// message and with both tables unchanged.
TEST_F(PartPackageStoreTest, RefusalsWriteNothing) {
  auto stored = Lm358();
  int mode = kettrin::kPackageEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*stored, mode));
  const std::size_t pinRows = Rows("Part_Package_Pin_Map").size();
  struct Case {
    std::string packageName;
    int mode;
    std::string message;
  };
  // Each case breaks one rule. SO8 is a pair not stored yet, so its refusal can only come from
  // edit mode 4.
  for (const Case& c : std::vector<Case>{{"DIP8", kettrin::kPackageEditNew, "Package/part pair already exists- can't addnew"},
                                         {"", kettrin::kPackageEditNew, "Can't store package with empty package name"},
                                         {"SO8", 4, "Invalid edit mode"}}) {
    Messages().Clear();
    auto other = Lm358();
    other->m_packageName = c.packageName;
    // One pin against the five stored: if a refused store replaced or added pin rows, the count
    // would become 1 or 6.
    other->m_pinMap = {{"x"}};
    int m = c.mode;
    EXPECT_FALSE(kettrin::StoreDB(*other, m)) << c.message;
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Count("Part_Package_Map"), 1);
    EXPECT_EQ(Rows("Part_Package_Pin_Map").size(), pinRows);
  }
}

TEST_F(PartPackageStoreTest, TheArchiveRecordKeepsGroupsPackageAndValueName) {
  auto partPackage = Lm358();
  partPackage->m_legacyValue = 17;
  auto package = MakeDip8();
  package->AddAlias(MakeAlias("Eagle", "DIL8", {"1", "2"}));
  partPackage->SetFootprint(new skemora::CPackage(*package));
  // The versions lie on both sides of 79, where the value name and the package aliases enter the
  // record. At 78 both are missing after the read, while groups and package remain.
  for (const int version : {144, 78}) {
    SCOPED_TRACE(version);
    // The context and the calls below must name the same version, so that the whole record, with
    // the package nested in it, is written and read in one layout.
    kettrin::KettrinContext::Get().archiveFormatVersion = static_cast<std::uint16_t>(version);
    platform::Archive out;
    kettrin::SerializePartPackage(*partPackage, out, version);
    platform::Archive in(out.Bytes(), &kettrin::KettrinArchiveClasses::Instance());
    CPartPackage back;
    kettrin::SerializePartPackage(back, in, version);
    // A field read in one version but not written in it would leave bytes over or run past the
    // end.
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(back.m_legacyValue, 17);
    EXPECT_EQ(back.m_packageName, "DIP8");
    EXPECT_EQ(back.m_pinMap, kGroups);
    EXPECT_EQ(back.m_secondName, version >= 79 ? "LM358N" : "");
    ASSERT_NE(back.GetPackage(), nullptr);
    EXPECT_EQ(back.GetPackage()->m_symbolName, "DIP8SYM");
    EXPECT_EQ(back.GetPackage()->Aliases().size(), version >= 79 ? 1u : 0u);
  }
  // The context is shared beyond this test, so the current version is put back.
  kettrin::KettrinContext::Get().archiveFormatVersion = 144;
}

}  // namespace

namespace {

using packagestoretest::PackageStoreFixture;

class LegacyPackagePinTest : public PackageStoreFixture {};

TEST_F(LegacyPackagePinTest, ARowOfPackagePinsReadsIntoThePinAndItsRecordRoundTrips) {
  // The four values all differ, so a column read into the wrong member would show.
  Sql("INSERT INTO packagePins (id, name, ordinal, parentID) VALUES (6, 'VCC', 8, 2)");
  // No shared set reads the legacy table: a set of its own over the application's database.
  common::CPackagePinSet set(kettrin::KettrinContext::Get().GetDatabase());
  set.Open();
  ASSERT_FALSE(set.IsEOF());
  skemora::CPackagePin pin;
  // Copies the current record, the one Open stopped at, into the pin; the set can be closed right
  // after.
  kettrin::RestoreFromRecord(pin, set);
  set.CloseIfOpen();
  EXPECT_EQ(pin.m_name, "VCC");
  EXPECT_EQ(pin.m_ordinal, 8);
  EXPECT_EQ(pin.m_parentID, 2);
  EXPECT_EQ(pin.m_recordID, 6);

  platform::Archive out;
  kettrin::SerializePackagePin(pin, out);
  // The record is the id as 4 bytes, low byte first, a length byte with the name, then ordinal and
  // parent as 4 bytes each: 4 + 1 + 3 + 4 + 4 = 16. The length has to be given, because the
  // literal contains zero bytes and would otherwise end after the first byte.
  EXPECT_EQ(out.Bytes(), std::string("\x06\x00\x00\x00\x03VCC\x08\x00\x00\x00\x02\x00\x00\x00", 16));
  // The record holds only numbers and a text, no objects, so this archive needs no class table.
  platform::Archive in(out.Bytes());
  skemora::CPackagePin back;
  kettrin::SerializePackagePin(back, in);
  EXPECT_EQ(back.m_name, "VCC");
  EXPECT_EQ(back.m_ordinal, 8);
  EXPECT_EQ(back.m_parentID, 2);
  EXPECT_EQ(back.m_recordID, 6);
}

}  // namespace
