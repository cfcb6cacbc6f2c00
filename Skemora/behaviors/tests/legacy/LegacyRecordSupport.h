#pragma once
// Reading the test writer's fixtures back: one object reference at a file version, the
// sentinel after it, and every cut prefix of a fixture refused the one way a record fails.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "LegacyWriter.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/ClassRegistry.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/ModelContext.h"

namespace skemora::legacytest {

// The object the fixture's first reference names, read at version v as a T; the sentinel must
// follow it.
template <class T>
std::unique_ptr<T> ReadFixture(const std::string& bytes, int v) {
  Context().fileVersionRead = v;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<T> read(ReadObjectOf<T>(in));
  EXPECT_EQ(in.ReadDword(), kSentinel) << "version " << v;
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_FALSE(Context().loadError);
  return read;
}

// The bytes of the tag of a fixture's first object, a new class of that name.
inline std::size_t TagSize(const std::string& className) { return 6 + className.size(); }

// Every prefix of the fixture (its sentinel left off) that ends inside the record, from the
// byte at from, raises the archive's error after showing one of the records' messages once
// and setting the load error flag; the failed object is disposed of by the archive. read does
// what the document reader would with the archive. Returns the messages seen.
template <class Read>
std::set<std::string> EveryCutFails(const std::string& fixture, std::size_t from, int v,
                                    Read&& read) {
  const std::string bytes = fixture.substr(0, fixture.size() - 4);
  std::set<std::string> seen;
  for (std::size_t n = from; n < bytes.size(); ++n) {
    Context().fileVersionRead = v;
    Context().loadError = false;
    platform::testing::Messages().Clear();
    platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(read(in), platform::ArchiveError) << "cut at " << n << " of " << bytes.size();
    const auto texts = platform::testing::Messages().Texts();
    EXPECT_EQ(texts.size(), 1u) << "cut at " << n;
    if (!texts.empty()) {
      seen.insert(texts.front());
      EXPECT_TRUE(texts.front() == kBehaviorRecordMessage || texts.front() == kModelPinRecordMessage)
          << texts.front();
    }
    EXPECT_TRUE(Context().loadError) << "cut at " << n;
  }
  platform::testing::Messages().Clear();
  Context().loadError = false;
  return seen;
}

inline void ReadBehaviorObject(platform::Archive& in) {
  std::unique_ptr<CBehavior> read(ReadObjectOf<CBehavior>(in));
}

}  // namespace skemora::legacytest
