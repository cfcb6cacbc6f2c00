// The 7490, 7492 and 7493 ripple counters on a bench of the logic run: the bench follows QA
// with CKB after every CKA pulse, as the usual wiring of QA to CKB does, so the four outputs
// count through each device's full sequence; the set to nine, the clears, unknown clocks and
// the missing-pin report.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/RippleCounterModels.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::Levels;
using testing::ModelBench;
using testing::RemovePin;
using testing::operator+;

class RippleCounters : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLogicModels();
    Messages().Clear();
  }
};

const std::vector<std::string> kRippleQ = {"QA", "QB", "QC", "QD"};

// One CKA pulse, then CKB takes QA's level.
void Pulse(ModelBench& bench) {
  bench.Set({{"CKA", 1}});
  bench.Set({{"CKA", 0}});
  bench.Set({{"CKB", bench.WireLevel("QA")}});
}

TEST_F(RippleCounters, WiredQAToCKBEachCountsItsSequenceOnFallingCKA) {
  struct Device {
    int classID;
    Levels idle;  // the resets that let it count
    std::vector<int> sequence;
  } devices[] = {
      {111, {{"R91", 0}, {"R92", 0}, {"R02", 0}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
      {113, {{"R02", 0}}, {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 0, 1}},
      {114, {{"R02", 0}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1}},
  };
  for (const Device& d : devices) {
    SCOPED_TRACE(d.classID);
    ModelBench bench(CreateDigitalModel(d.classID));
    bench.Set(d.idle + Levels{{"R01", 1}, {"R02", 1}, {"CKA", 0}, {"CKB", 0}});
    EXPECT_EQ(bench.Word(kRippleQ), 0);
    bench.Set(d.idle);
    for (std::size_t n = 0; n < d.sequence.size(); ++n) {
      EXPECT_EQ(bench.Word(kRippleQ), d.sequence[n]) << "after " << n << " pulses";
      EXPECT_EQ(bench.Strength("QD"), 3);
      Pulse(bench);
    }
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(RippleCounters, The7490SetsNineOverItsClears) {
  ModelBench bench(CreateDigitalModel(111));
  bench.Set({{"CKA", 0}, {"CKB", 0}, {"R01", 1}, {"R02", 1}, {"R91", 0}, {"R92", 0}});
  EXPECT_EQ(bench.Word(kRippleQ), 0);
  for (int r0 = 0; r0 < 4; ++r0) {
    SCOPED_TRACE(r0);
    bench.Set({{"R01", r0 & 1}, {"R02", r0 >> 1}, {"R91", 1}, {"R92", 1}});
    EXPECT_EQ(bench.Word(kRippleQ), 9);
    bench.Set({{"R92", 0}, {"R01", 1}, {"R02", 1}});
    EXPECT_EQ(bench.Word(kRippleQ), 0);
  }
  // A single R9 input does not set, and an unknown reset with no 0 holds the count.
  bench.Set({{"R01", 0}, {"R91", 1}});
  Pulse(bench);
  EXPECT_EQ(bench.Word(kRippleQ), 1);
  bench.Set({{"R01", -1}, {"R02", 1}});
  Pulse(bench);
  EXPECT_EQ(bench.Word(kRippleQ), 1);
}

TEST_F(RippleCounters, AnUnknownClockMakesOnlyItsSectionUnknown) {
  for (int classID : {111, 113, 114}) {
    SCOPED_TRACE(classID);
    ModelBench bench(CreateDigitalModel(classID));
    bench.Set({{"CKA", 0}, {"CKB", 0}, {"R01", 1}, {"R02", 1}});
    if (classID == 111) bench.Set({{"R91", 0}, {"R92", 0}});
    bench.Set({{"R02", 0}});
    bench.Set({{"CKA", -1}});
    EXPECT_EQ(bench.Level("QA"), -1);
    for (const char* q : {"QB", "QC", "QD"}) EXPECT_EQ(bench.Level(q), 0) << q;
    bench.Set({{"CKA", 0}, {"R02", 1}});
    bench.Set({{"R02", 0}, {"CKB", -1}});
    EXPECT_EQ(bench.Level("QA"), 0);
    for (const char* q : {"QB", "QC", "QD"}) EXPECT_EQ(bench.Level(q), -1) << q;
  }
}

TEST_F(RippleCounters, WithoutOneOfItsPinsEachSaysSoOnceAndDrivesNothing) {
  struct Missing {
    int classID;
    const char* pin;
    const char* message;
  } cases[] = {
      {111, "R92", "One or more pins on Counter 7490 are not defined."},
      {113, "QD", "One or more pins on Counter 7492 are not defined."},
      {114, "CKB", "One or more pins on Counter 7493 are not defined."},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.message);
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    RemovePin(model, c.pin);
    ModelBench bench(model);
    for (int i = 1; i <= 10; ++i) bench.Set({{"CKA", i % 2}});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(model->pinChangeCount, 0);
  }
}

}  // namespace
}  // namespace skemora
