// Event data of a digital circuit run through the engine library fill a digital results
// document: every node event becomes a port change of its signal, and the bus of the counter's
// bits follows them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/TestSupport.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;
using zantrax::testing::FakeProject;
using zantrax::testing::FakeSimIF;

namespace {

// Takes the engine's event callbacks while it lives: the event dictionary names the nodes, each
// event adds a change to the node's signal (value from the first character of its state text,
// strength from the second) and updates the buses the signal belongs to.
class DigitalFeed {
 public:
  explicit DigitalFeed(CSimulationResult* result) : result(result) {
    Current() = this;
    DefineSendEvtDict(&OnDict);
    DefineSendEvtData(&OnData);
  }
  ~DigitalFeed() {
    DefineSendEvtDict(nullptr);
    DefineSendEvtData(nullptr);
    Current() = nullptr;
  }
  DigitalFeed(const DigitalFeed&) = delete;
  DigitalFeed& operator=(const DigitalFeed&) = delete;

  CDigitalSimResDoc& Doc() const { return *result->GetDoc()->m_digitalDoc->AsDigitalSimResDoc(); }

  CSimulationResult* result;
  std::map<int, CString> nodes;
  int events = 0;

 private:
  static DigitalFeed*& Current() {
    static DigitalFeed* feed = nullptr;
    return feed;
  }
  static void OnDict(const char* text) {
    std::istringstream in(text);
    int node = -1;
    std::string name;
    if (in >> node >> name) Current()->nodes[node] = name;
  }
  static std::int64_t Value(char c) {
    switch (c) {
      case '0':
        return 0;
      case '1':
        return 1;
      case 'U':
        return TDigitalSignal::kUnknown;
      default:
        return TDigitalSignal::kNoValue;
    }
  }
  static std::int32_t Strength(char c) {
    switch (c) {
      case 's':
        return kStrengthStrong;
      case 'r':
        return kStrengthResistive;
      case 'z':
        return kStrengthHighImpedance;
      default:
        return kStrengthUndetermined;
    }
  }
  static void OnData(int node, double time, double, const char* state, int) {
    DigitalFeed& feed = *Current();
    ++feed.events;
    const auto it = feed.nodes.find(node);
    if (it == feed.nodes.end() || !state || !state[0]) return;
    CDigitalSimResDoc& doc = feed.Doc();
    TDigitalSignal* signal = doc.FindMappedSignal(it->second);
    if (!signal) return;
    const std::int64_t value = Value(state[0]);
    const std::int32_t strength = Strength(state[1]);
    auto* change = new CPortChange;
    change->Set(time, signal, value, 0, strength);
    signal->GetChanges()->Add(change);
    signal->SetValue(value);
    signal->m_driveStrength = strength;
    for (const CString& parent : signal->m_parents)
      if (TDigitalSignal* bus = doc.FindMappedSignal(parent))
        bus->UpdateBusValue(time, feed.result);
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of a change list at a time: that of its last change at or before it.
const CPortChange* ChangeAt(const CPortChangeList& list, double time) {
  const CPortChange* found = nullptr;
  for (int k = 0; k < list.GetCount(); ++k)
    if (list.GetAt(k)->m_time <= time) found = list.GetAt(k);
  return found;
}

class RippleCounter : public ::testing::Test {
 protected:
  void SetUp() override {
    simIF.project = &project;
    doc = new CSimResParent(XS_KIND_TRANSIENT, -1, 0, nullptr, &simIF);
    doc->Retain();
    feed = std::make_unique<DigitalFeed>(doc->GetSimResult());
    // The counter's bits and the bus "count" of them, as a meter on the four outputs makes them.
    AddMeterToDigitalSignalList(feed->Doc(), &project, "count", 4, {"q0", "q1", "q2", "q3"}, true);
  }
  void TearDown() override {
    feed.reset();
    doc->Release();
  }
  void ExpectCount() {
    CDigitalSimResDoc& digital = feed->Doc();
    TDigitalSignal* count = digital.FindMappedSignal("count");
    ASSERT_NE(count, nullptr);
    ASSERT_EQ(digital.FindMappedSignal("q0")->GetChanges()->GetCount(), 21);
    for (int k = 0; k < 20; ++k) {
      const CPortChange* change = ChangeAt(*count->GetChanges(), (k + 0.9) * 1e-6);
      ASSERT_NE(change, nullptr) << k;
      EXPECT_EQ(change->m_value, (k + 1) % 16) << "at " << k + 0.9 << " us";
      EXPECT_EQ(change->m_strength, kStrengthStrong);
      EXPECT_EQ(change->m_sig, count);
    }
    // Before the first clock edge the counter stands at 0.
    EXPECT_EQ(ChangeAt(*count->GetChanges(), 0.4e-6)->m_value, 0);
    // Each bit's changes are in time order, merged within the tolerance.
    for (const char* bit : {"q0", "q1", "q2", "q3"}) {
      const CPortChangeList& list = *digital.FindMappedSignal(bit)->GetChanges();
      for (int k = 1; k < list.GetCount(); ++k)
        EXPECT_GT(list.GetAt(k)->m_time, list.GetAt(k - 1)->m_time + 1e-13) << bit;
    }
    // q3 rises at the eighth edge (7.5 us) and falls at the sixteenth (15.5 us).
    const CPortChangeList& q3 = *digital.FindMappedSignal("q3")->GetChanges();
    ASSERT_EQ(q3.GetCount(), 3);
    EXPECT_NEAR(q3.GetAt(1)->m_time, 7.5e-6, 20e-9);
    EXPECT_EQ(q3.GetAt(1)->m_value, 1);
    EXPECT_NEAR(q3.GetAt(2)->m_time, 15.5e-6, 20e-9);
  }

  FakeProject project;
  FakeSimIF simIF;
  CSimResParent* doc = nullptr;
  std::unique_ptr<DigitalFeed> feed;
};

TEST_F(RippleCounter, RecordedEventsGiveTheCountAtEveryMicrosecond) {
  const std::string recording = ReadFile(platform::testing::DataPath("ripple_counter.rec"));
  ASSERT_FALSE(recording.empty());
  std::string error;
  ASSERT_TRUE(xspice::Replay(recording, &error)) << error;
  EXPECT_EQ(feed->nodes.size(), 9u);
  ExpectCount();
}

TEST_F(RippleCounter, LiveRunGivesTheCountAtEveryMicrosecond) {
  const std::string deck = ReadFile(platform::testing::DataPath("ripple_counter.cir"));
  ASSERT_FALSE(deck.empty());
  ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  EXPECT_GT(feed->events, 0);
  ExpectCount();
}

}  // namespace
