// Recorded port changes: their archive record, copies, and the list a signal shares.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CElementInList.h"
#include "skemora/CPortChange.h"

namespace skemora {
namespace {

std::string Bytes(std::initializer_list<unsigned char> b) {
  // Built from a range and not from a C string, which would end at the first zero byte.
  return std::string(b.begin(), b.end());
}

TEST(PortChange, StoresTimeStrengthAndTheValuesLowWord) {
  CPortChange change;
  change.time = 100;
  change.strength = 3;
  // This is 2^32 + 5. The record keeps the low 32 bits, so 5 is stored and the upper part is lost.
  change.value = 0x100000005;
  change.bInverted = 1;
  change.forced = 1;
  platform::Archive ar;
  change.Serialize(ar);
  // Three words of four bytes, lowest byte first: time 100 is 0x64, then strength 3, then value 5.
  // The inversion and forced flags, though set, are not in the record.
  EXPECT_EQ(ar.Bytes(), Bytes({0x64, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0}));
}

struct LoadCase {
  const char* name;
  std::string bytes;
  std::int64_t time;
  std::int32_t strength;
  std::int64_t value;
};

class Loading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(Loading, SignExtendsAndLeavesTheUnstoredFieldsBuilt) {
  const LoadCase& c = GetParam();
  platform::Archive ar(c.bytes);
  CPortChange change;
  // The same function reads here, because the archive was made from existing bytes.
  change.Serialize(ar);
  // Nothing may be left over: a record is exactly twelve bytes long.
  EXPECT_EQ(ar.BytesLeft(), 0u);
  EXPECT_EQ(change.time, c.time);
  EXPECT_EQ(change.strength, c.strength);
  EXPECT_EQ(change.value, c.value);
  EXPECT_EQ(change.bInverted, 0);
  EXPECT_EQ(change.forced, 0);
  EXPECT_EQ(change.m_sig, nullptr);
}

// The words are signed: FE FF FF FF is 0xFFFFFFFE, which is -2, and it has to stay -2 when widened
// to 64 bits instead of becoming 4294967294.
const LoadCase kLoadCases[] = {
    {"UndrivenValue", Bytes({0x64, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}), 100, 3, -2},
    {"LargestPositiveWords", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}),
     2147483647, 1, 2147483647},
    {"TopBitSetIsNegative", Bytes({0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x80}), -2147483648LL, 0,
     -2147483648LL},
};

INSTANTIATE_TEST_SUITE_P(Records, Loading, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An archive that names the class makes an empty change and reads its record; every shorter
// archive is a read error that leaves nothing behind.
TEST(PortChange, IsMadeByNameFromAnArchiveAndRefusesTruncatedOnes) {
  CPortChange change;
  change.time = 42;
  change.strength = 2;
  change.value = 7;
  platform::Archive out;
  // WriteObject puts the class in front of the record, which lets the registry make the right
  // object on reading.
  out.WriteObject(&change);
  const std::string bytes = out.Bytes();
  {
    platform::Archive in(bytes, &ClassRegistry::Instance());
    std::unique_ptr<CPortChange> read(ReadObjectOf<CPortChange>(in));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->time, 42);
    EXPECT_EQ(read->strength, 2);
    EXPECT_EQ(read->value, 7);
  }
  // Tries each length from nothing up to one byte short, so the cut falls in the class part as
  // well as in each word of the record.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(std::unique_ptr<CPortChange>(ReadObjectOf<CPortChange>(in)),
                 platform::ArchiveError)
        << n << " bytes";
  }
}

// Strength and flags are derived from time and value, so the records differ without more
// arguments. Time 30 with an odd value gives strength 30 % 4 = 2, inverted 1 and forced 1; time 10
// gives forced 0.
std::unique_ptr<CPortChange> Change(std::int64_t time, std::int64_t value, CElementInList* sig) {
  auto c = std::make_unique<CPortChange>();
  c->time = time;
  c->value = value;
  c->strength = static_cast<std::int32_t>(time % 4);
  c->bInverted = static_cast<std::int32_t>(value & 1);
  c->forced = time > 20 ? 1 : 0;
  c->m_sig = sig;
  return c;
}

TEST(PortChangeList, CopiesAreAppendedFieldByFieldInOrder) {
  CElementInList signal;
  // A list starts with one reference, held by its maker, so it is ended by Release and not by
  // delete.
  CPortChangeList* source = CPortChangeList::Create();
  source->Add(Change(10, 5, &signal));
  // The value needs 33 bits; a copy in memory must keep them all, unlike the archive record.
  source->Add(Change(30, 0x1FFFFFFFF, &signal));
  source->Add(nullptr);  // ignored
  CPortChangeList* target = CPortChangeList::Create();
  // An existing record shows that copying appends: the copies start at index 1.
  target->Add(Change(1, 1, nullptr));

  source->CopyPortChanges(*target);
  ASSERT_EQ(target->GetCount(), 3u);
  EXPECT_EQ(target->GetAt(0).time, 1);
  for (std::size_t i = 0; i < 2; ++i) {
    const CPortChange& from = source->GetAt(i);
    const CPortChange& copy = target->GetAt(i + 1);
    EXPECT_NE(&from, &copy);
    EXPECT_EQ(copy.time, from.time);
    EXPECT_EQ(copy.value, from.value);
    EXPECT_EQ(copy.strength, from.strength);
    EXPECT_EQ(copy.bInverted, from.bInverted);
    EXPECT_EQ(copy.forced, from.forced);
    // The signal is shared, not cloned, so the copy points to the same object.
    EXPECT_EQ(copy.m_sig, &signal);
  }
  EXPECT_EQ(source->GetCount(), 2u);
  // Into itself: the records once more.
  source->CopyPortChanges(*source);
  ASSERT_EQ(source->GetCount(), 4u);
  EXPECT_EQ(source->GetAt(3).value, 0x1FFFFFFFF);
  source->Release();
  target->Release();
}

// A record that reports its own end.
class WatchedChange : public CPortChange {
 public:
  // The flag belongs to the test and must outlive the record, whose destructor writes to it.
  explicit WatchedChange(bool* gone) : gone_(gone) {}
  ~WatchedChange() override { *gone_ = true; }

 private:
  bool* gone_;
};

TEST(PortChangeList, ASharedListLivesUntilItsLastHolderLetsGo) {
  bool gone = false;
  CPortChangeList* list = CPortChangeList::Create();
  EXPECT_EQ(list->GetRefCount(), 1);
  auto record = std::make_unique<WatchedChange>(&gone);
  record->time = 7;
  // The list takes ownership, so from here on the record is reached only through GetAt.
  list->Add(std::move(record));

  list->AddRef();  // a second signal shares it
  EXPECT_EQ(list->GetRefCount(), 2);
  list->Release();  // its maker lets go
  EXPECT_FALSE(gone);
  ASSERT_EQ(list->GetCount(), 1u);
  EXPECT_EQ(list->GetAt(0).time, 7);
  EXPECT_EQ(list->GetRefCount(), 1);
  list->Release();  // the last holder
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace skemora
