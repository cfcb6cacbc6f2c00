// A digital signal of a file before version 100 names its part by the part's whole record: the
// part is read with it and its reference name becomes the signal's part reference.
#include <gtest/gtest.h>

#include <string>

#include "LegacyRecordSupport.h"
#include "PartRecordWriter.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/DigitalResults.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using namespace legacytest;

TEST(DigitalSignalPart, BeforeVersion100TheSignalTakesItsPartsReferenceName) {
  Context().Reset();
  constexpr int v = 99;
  PartFields f;
  f.behavior = ResistorBehaviorFields("U7", "1k", 1000);
  f.refname = "U7";
  FixtureWriter w;
  for (std::int32_t field : {0, 0, 0}) w.ar.WriteLong(field);  // list index, A, B
  w.ar.WriteString("clock");
  w.ar.WriteLong(1);  // C
  WritePartRecord(w, v, w.NewObject("CPart"), f);
  w.ar.WriteLong(-1);  // D
  w.ar.WriteWord(2);   // format
  w.ar.WriteLong(-1);  // E
  w.Sentinel();

  Context().fileVersionRead = v;
  platform::Archive in(w.Bytes(), &ClassRegistry::Instance());
  TDigitalSignal s;
  s.Serialize(in);
  EXPECT_EQ(in.ReadDword(), kSentinel);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_FALSE(Context().loadError);
  EXPECT_EQ(s.name, "clock");
  EXPECT_EQ(s.partRef, "U7");
  EXPECT_EQ(s.isSource, 0);
  EXPECT_EQ(s.format, 2);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  Context().Reset();
}

}  // namespace
}  // namespace skemora
