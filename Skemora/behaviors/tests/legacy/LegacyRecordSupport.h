#pragma once
// Reading the test writer's fixtures back: one object reference at a file version, the
// sentinel after it, and every cut prefix of a fixture refused the one way a record fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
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

// A fuzz seed of the legacy targets as committed under dir: the file version's byte, the
// target's pick byte, then the record's bytes. With ZX_WRITE_LEGACY_SEEDS set the file is
// written instead of checked.
inline void ExpectCommittedSeed(const std::string& dir, const std::string& file, int version,
                                int pick, const std::string& bytes) {
  std::string content;
  content += static_cast<char>(version);
  content += static_cast<char>(pick);
  content += bytes;
  const std::string path = dir + "/" + file;
  if (std::getenv("ZX_WRITE_LEGACY_SEEDS")) {
    std::ofstream(path, std::ios::binary) << content;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path << " missing: run with ZX_WRITE_LEGACY_SEEDS=1";
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored, content) << file;
}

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
      EXPECT_TRUE(texts.front() == kBehaviorRecordMessage ||
                  texts.front() == kModelPinRecordMessage)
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
