// Flip-flop models against ngspice's digital code models: a 4-bit shift register of 7474s and
// a 3-bit ripple counter of 7476s (J = K = 1) run in the document's logic run and beside
// d_dff and d_jkff with the same clock-to-output delay, clock and data from one d_source
// table (clock period 100 ns, data changing 25 ns after each rising edge). After 100 ns every
// Q changes at the same times (within a tick) to the same levels on both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../LogicCircuit.h"
#include "EngineTestSupport.h"
#include "platform/TestSupport.h"

namespace skemora {
namespace {

using testing::LogicCircuit;
using testing::Stimulus;

constexpr std::int64_t kFlipFlopSettled = 1000;  // 100 ns
constexpr std::int64_t kFlipFlopPeriod = 1000;   // 100 ns
constexpr std::int64_t kDelay = 100;     // clock to output, 10 ns
constexpr int kFlipFlopPeriods = 40;
constexpr std::int64_t kFlipFlopEnd = kFlipFlopPeriod * (kFlipFlopPeriods + 2);

using Changes = std::map<std::string, std::vector<std::pair<std::int64_t, int>>>;

// Columns: the clock, its complement (for the falling-edge side of ngspice), the data.
Stimulus::Table FlipFlopTable() {
  Stimulus::Table table{{0, 0b010}};
  std::uint32_t bits = 0x2C5A93E1u;
  int data = 0;
  for (int k = 1; k <= kFlipFlopPeriods; ++k) {
    const std::int64_t rise = k * kFlipFlopPeriod;
    table.push_back({rise, 0b001 | data << 2});
    data = static_cast<int>((bits >> (k % 32)) & 1);
    table.push_back({rise + 250, 0b001 | data << 2});
    table.push_back({rise + kFlipFlopPeriod / 2, 0b010 | data << 2});
  }
  return table;
}

const std::vector<std::string> kFlipFlopColumns = {"ck", "ckn", "data"};

void RecordFlipFlop(Changes& changes, const std::string& net, std::int64_t time, int level) {
  auto& list = changes[net];
  if (!list.empty() && list.back().second == level) return;
  list.emplace_back(time, level);
}

Changes FlipFlopAfterSettling(const Changes& all) {
  Changes out;
  for (const auto& [net, list] : all) {
    int level = -9;
    auto& kept = out[net];
    for (auto [time, l] : list) {
      if (time > kFlipFlopSettled && l != level) kept.emplace_back(time, l);
      level = l;
    }
  }
  return out;
}

std::string FlipFlopSeconds(std::int64_t ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4e", static_cast<double>(ticks) * 1e-10);
  return text;
}

// The stages in the document: 7474s (class 24) shifting data, or 7476s (class 25) counting.
Changes RunDocument(int classID, int stages) {
  LogicCircuit c;
  Stimulus* source = c.Source("S", 3, FlipFlopTable());
  CWire* ck = c.Join({source->Out(0)});
  CWire* data = c.Join({source->Out(2)});
  CDigitalModel* vcc = c.Add(CreateDigitalModel(163), "VCC");
  CWire* high = c.Join({vcc->GetLogicPin(0)});
  std::vector<CWire*> q;
  for (int k = 0; k < stages; ++k) {
    CDigitalModel* ff = c.Add(CreateDigitalModel(classID), "U" + std::to_string(k));
    for (const char* out : {"Q", "Q'"}) {
      TModelPin* pin = LogicCircuit::Pin(ff, out);
      pin->delays.riseTyp.SetText("10n");
      pin->delays.fallTyp.SetText("10n");
    }
    for (const char* tied : {"S", "R"}) high->AddModelPin(LogicCircuit::Pin(ff, tied));
    if (classID == 24) {
      ck->AddModelPin(LogicCircuit::Pin(ff, "Ck"));
      (k == 0 ? data : q.back())->AddModelPin(LogicCircuit::Pin(ff, "D"));
    } else {
      (k == 0 ? ck : q.back())->AddModelPin(LogicCircuit::Pin(ff, "Ck"));
      for (const char* tied : {"J", "K"}) high->AddModelPin(LogicCircuit::Pin(ff, tied));
    }
    q.push_back(c.Join({LogicCircuit::Pin(ff, "Q")}));
  }
  c.doc.ResetDigitalSimulation(0);
  c.doc.m_stepInterval.SetInteger(1);
  Changes all;
  auto record = [&] {
    for (int k = 0; k < stages; ++k)
      RecordFlipFlop(all, "q" + std::to_string(k), c.doc.m_logicTime,
                     q[static_cast<std::size_t>(k)]->logicState);
  };
  record();
  while (c.doc.m_logicTime < kFlipFlopEnd) {
    c.doc.AdvanceTime();
    record();
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  return FlipFlopAfterSettling(all);
}

Changes RunFlipFlopEngine(const std::string& name, const std::string& network) {
  const std::string file = ::testing::TempDir() + "ff_source_" + name + ".txt";
  {
    std::ofstream out(file);
    for (auto [time, word] : FlipFlopTable()) {
      out << FlipFlopSeconds(time);
      for (std::size_t i = 0; i < kFlipFlopColumns.size(); ++i)
        out << ((word >> i) & 1 ? " 1s" : " 0s");
      out << "\n";
    }
  }
  std::ostringstream deck;
  deck << name << "\nVbias vb 0 1\nRbias vb 0 1k\nAsrc [ ck ckn data ] src\n"
       << ".model src d_source(input_file=\"" << file << "\")\n"
       << network << ".tran 1n " << FlipFlopSeconds(kFlipFlopEnd) << "\n.end\n";
  const xspice::testing::Stream s = xspice::testing::RunRecorded(deck.str());
  std::remove(file.c_str());
  std::map<int, std::string> names;
  for (const std::string& entry : s.evtDict) {
    std::istringstream in(entry);
    int index = 0;
    std::string net;
    in >> index >> net;
    names[index] = net;
  }
  Changes all;
  for (const xspice::testing::EventRecord& r : s.events) {
    const int level = r.state.empty() ? -9 : r.state[0] == '1' ? 1 : r.state[0] == '0' ? 0 : -1;
    RecordFlipFlop(all, names[r.node], std::llround(r.time * 1e10), level);
  }
  return FlipFlopAfterSettling(all);
}

// The delay of ngspice's flip-flops: the clock's, the output's own as small as it may be.
const std::string kTiming = "clk_delay=" + FlipFlopSeconds(kDelay) +
                            " set_delay=1e-9 reset_delay=1e-9 rise_delay=1e-12 fall_delay=1e-12 "
                            "ic=0";

void ExpectSameChanges(const Changes& document, const Changes& engine, int stages) {
  for (int k = 0; k < stages; ++k) {
    const std::string net = "q" + std::to_string(k);
    SCOPED_TRACE(net);
    ASSERT_EQ(document.count(net), 1u);
    ASSERT_EQ(engine.count(net), 1u);
    const auto& d = document.at(net);
    const auto& e = engine.at(net);
    EXPECT_FALSE(d.empty());
    ASSERT_EQ(d.size(), e.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
      EXPECT_LE(std::llabs(d[i].first - e[i].first), 1) << i;
      EXPECT_EQ(d[i].second, e[i].second) << i;
    }
  }
}

TEST(FlipFlopEngine, AShiftRegisterOf7474sShiftsAsD_dffDoes) {
  std::ostringstream network;
  for (int k = 0; k < 4; ++k)
    network << "A" << k << " " << (k == 0 ? std::string("data") : "q" + std::to_string(k - 1))
            << " ck NULL NULL q" << k << " qb" << k << " dff\n";
  network << ".model dff d_dff(" << kTiming << ")\n";
  ExpectSameChanges(RunDocument(24, 4), RunFlipFlopEngine("shift", network.str()), 4);
}

TEST(FlipFlopEngine, ARippleCounterOf7476sCountsAsD_jkffDoes) {
  // The 7476 takes its clock's falling edge, d_jkff the rising one: ngspice's stages are
  // clocked by the clock's complement and by the previous stage's Q'.
  std::ostringstream network;
  network << "Ahigh vb_d jkhigh\n.model jkhigh d_pullup\n";
  for (int k = 0; k < 3; ++k)
    network << "A" << k << " vb_d vb_d "
            << (k == 0 ? std::string("ckn") : "qb" + std::to_string(k - 1)) << " NULL NULL q" << k
            << " qb" << k << " jk\n";
  network << ".model jk d_jkff(" << kTiming << ")\n";
  const Changes document = RunDocument(25, 3);
  ExpectSameChanges(document, RunFlipFlopEngine("ripple", network.str()), 3);
  // Three stages count: the last one changes every fourth period.
  EXPECT_GE(document.at("q2").size(), static_cast<std::size_t>(kFlipFlopPeriods / 4 - 1));
}

}  // namespace
}  // namespace skemora
