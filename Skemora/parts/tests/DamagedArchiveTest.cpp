// Damaged legacy records: each must end as the archive's read error, leave nothing behind
// and never touch freed memory (the sanitizer build checks the last part).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CElementInList.h"
#include "skemora/CMyObArray.h"
#include "skemora/CSymbol.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/TGroupObject.h"

namespace skemora {
namespace {

std::string ReadFixture(const std::string& name) {
  std::ifstream in(platform::testing::DataPath("damaged/" + name), std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The inputs' first byte is the file version the records are read at; the second picks the
// record: 0 one object reference, 1 an element list.
void LoadRecords(const std::string& input) {
  ASSERT_GE(input.size(), 2u);
  Context().fileVersionRead = static_cast<unsigned char>(input[0]);
  platform::Archive ar(input.substr(2), &ClassRegistry::Instance());
  if (input[1] == 0) {
    delete ar.ReadObject();
  } else {
    CMyObArray list;
    list.Serialize(ar);
  }
}

struct Damage {
  const char* file;
  platform::ArchiveError::Cause cause;
};

class DamagedArchive : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedArchive, IsAReadErrorWithItsOffset) {
  const std::string input = ReadFixture(GetParam().file);
  try {
    LoadRecords(input);
    FAIL() << "read without error";
  } catch (const platform::ArchiveError& e) {
    EXPECT_EQ(e.cause(), GetParam().cause) << e.what();
    EXPECT_GT(e.offset(), 0u);
    EXPECT_LE(e.offset(), input.size() - 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedArchive,
    ::testing::Values(
        // A graphic read new in a symbol's draw list is dropped; a later reference to it
        // must not reach the dropped object.
        Damage{"A1_symbol_drawlist_discard_then_backref.bin",
               platform::ArchiveError::Cause::BadIndex},
        // An element list naming a graphic the symbol owns would free it twice.
        Damage{"A2_list_backref_to_owned_graphic.bin", platform::ArchiveError::Cause::BadIndex},
        Damage{"A3_list_backref_to_discarded_graphic.bin", platform::ArchiveError::Cause::BadIndex},
        // A group member naming its own group: the half-read group is disposed of.
        Damage{"L1_group_member_refers_to_its_group.bin",
               platform::ArchiveError::Cause::BadIndex}));

// An object destroyed by its owner while the archive still reads is struck from the table.
TEST(ArchiveTable, BackReferenceToADestroyedObjectIsARefusal) {
  platform::Archive out;
  TGroupObject group;
  out.WriteObject(&group);
  out.WriteObject(&group);  // back-reference
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  delete in.ReadObject();
  try {
    in.ReadObject();
    FAIL() << "back-reference to a destroyed object was answered";
  } catch (const platform::ArchiveError& e) {
    EXPECT_EQ(e.cause(), platform::ArchiveError::Cause::BadIndex);
  }
}

// Objects outliving the archive that read them are unaffected by its end.
TEST(ArchiveTable, ObjectsOutliveTheirArchive) {
  platform::Archive out;
  TGroupObject group;
  out.WriteObject(&group);
  std::unique_ptr<platform::ArchiveObject> read;
  {
    platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
    read.reset(in.ReadObject());
  }
  EXPECT_NE(dynamic_cast<TGroupObject*>(read.get()), nullptr);
  read.reset();
}

}  // namespace
}  // namespace skemora
