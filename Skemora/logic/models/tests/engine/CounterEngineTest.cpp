// The 74161 counter and the 74164 shift register against ngspice's digital code models: each
// is run in the document's logic run and beside an equivalent network through the engine
// library, clock and inputs from one d_source table (clock period 100 ns, CLR pulsed low at
// 50 ns, data changing 25 ns after each rising edge). The 74161 counts beside four d_tff whose
// toggle inputs are d_and of the lower bits and a d_and for CARRY; the 74164 shifts beside
// eight d_dff fed by a d_and of A and B; the 7493, QA wired to CKB, beside a d_tff for QA
// rippling into three d_tff of one clock, each clocked through a d_inverter. After 100 ns every output changes at the same times
// (within a tick) to the same levels on both sides.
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

constexpr std::int64_t kCounterSettled = 1000;  // 100 ns
constexpr std::int64_t kPeriod = 1000;   // 100 ns
constexpr int kPeriods = 40;
constexpr std::int64_t kEnd = kPeriod * (kPeriods + 2);

using Changes = std::map<std::string, std::vector<std::pair<std::int64_t, int>>>;

// Columns: clock, CLR at its pin level (active low), reset for ngspice (active high), A, B.
const std::vector<std::string> kColumns = {"ck", "clr", "rst", "a", "b"};

Stimulus::Table Table() {
  auto word = [](int ck, int clear, int a, int b) {
    return ck | (clear ? 0 : 1) << 1 | (clear ? 1 : 0) << 2 | a << 3 | b << 4;
  };
  Stimulus::Table table{{0, word(0, 0, 1, 1)}, {500, word(0, 1, 1, 1)}, {700, word(0, 0, 1, 1)}};
  std::uint32_t bits = 0x5C2A93E1u;
  int a = 1, b = 1;
  for (int k = 1; k <= kPeriods; ++k) {
    const std::int64_t rise = k * kPeriod;
    table.push_back({rise, word(1, 0, a, b)});
    a = static_cast<int>((bits >> (k % 32)) & 1) | (k % 5 == 0);
    b = static_cast<int>((bits >> ((k + 7) % 32)) & 1) | (k % 3 == 0);
    table.push_back({rise + 250, word(1, 0, a, b)});
    table.push_back({rise + kPeriod / 2, word(0, 0, a, b)});
  }
  return table;
}

void RecordCounter(Changes& changes, const std::string& net, std::int64_t time, int level) {
  auto& list = changes[net];
  if (!list.empty() && list.back().second == level) return;
  list.emplace_back(time, level);
}

Changes CounterAfterSettling(const Changes& all) {
  Changes out;
  for (const auto& [net, list] : all) {
    int level = -9;
    auto& kept = out[net];
    for (auto [time, l] : list) {
      if (time > kCounterSettled && l != level) kept.emplace_back(time, l);
      level = l;
    }
  }
  return out;
}

std::string CounterSeconds(std::int64_t ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4e", static_cast<double>(ticks) * 1e-10);
  return text;
}

// The model with its inputs on the table's columns (pin -> column), the given pins tied high
// or low, its outputs (pin -> net) on wires of their own with 10 ns delays; each tie (output,
// input) puts the input on the output's wire.
Changes RunDocument(int classID, const std::map<std::string, int>& columns,
                    const std::vector<std::string>& high, const std::vector<std::string>& low,
                    const std::map<std::string, std::string>& outputs,
                    const std::vector<std::pair<std::string, std::string>>& ties = {}) {
  LogicCircuit c;
  Stimulus* source = c.Source("S", static_cast<int>(kColumns.size()), Table());
  CDigitalModel* model = c.Add(CreateDigitalModel(classID), "U1");
  for (const auto& [pin, column] : columns)
    c.Join({source->Out(column), LogicCircuit::Pin(model, pin)});
  CWire* vcc = c.Join({c.Add(CreateDigitalModel(163), "VCC")->GetLogicPin(0)});
  CWire* gnd = c.Join({c.Add(CreateDigitalModel(8), "GND")->GetLogicPin(0)});
  for (const std::string& pin : high) vcc->AddModelPin(LogicCircuit::Pin(model, pin));
  for (const std::string& pin : low) gnd->AddModelPin(LogicCircuit::Pin(model, pin));
  std::map<std::string, CWire*> wires;
  for (const auto& [pin, net] : outputs) {
    TModelPin* out = LogicCircuit::Pin(model, pin);
    EXPECT_NE(out, nullptr) << pin;
    out->delays.riseTyp.SetText("10n");
    out->delays.fallTyp.SetText("10n");
    wires[net] = c.Join({out});
  }
  for (const auto& [output, input] : ties)
    wires.at(outputs.at(output))->AddModelPin(LogicCircuit::Pin(model, input));
  c.doc.ResetDigitalSimulation(0);
  c.doc.m_stepInterval.SetInteger(1);
  Changes all;
  auto record = [&] {
    for (const auto& [net, wire] : wires)
      RecordCounter(all, net, c.doc.m_logicTime, wire->logicState);
  };
  record();
  while (c.doc.m_logicTime < kEnd) {
    c.doc.AdvanceTime();
    record();
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  return CounterAfterSettling(all);
}

Changes RunEngine(const std::string& name, const std::string& network) {
  const std::string file = ::testing::TempDir() + "counter_source_" + name + ".txt";
  {
    std::ofstream out(file);
    for (auto [time, word] : Table()) {
      out << CounterSeconds(time);
      for (std::size_t i = 0; i < kColumns.size(); ++i) out << ((word >> i) & 1 ? " 1s" : " 0s");
      out << "\n";
    }
  }
  std::ostringstream deck;
  deck << name << "\nVbias vb 0 1\nRbias vb 0 1k\nAsrc [";
  for (const std::string& column : kColumns) deck << " " << column;
  deck << " ] src\n.model src d_source(input_file=\"" << file << "\")\n"
       << "Ahigh high pullhigh\n.model pullhigh d_pullup\n"
       << network << ".tran 1n " << CounterSeconds(kEnd) << "\n.end\n";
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
    RecordCounter(all, names[r.node], std::llround(r.time * 1e10), level);
  }
  return CounterAfterSettling(all);
}

void ExpectSameCounterChanges(const Changes& document, const Changes& engine,
                              const std::vector<std::string>& nets) {
  for (const std::string& net : nets) {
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

// The flip-flops' clock-to-output delay as the model's outputs', their own as small as may be.
const std::string kCounterTiming =
    "clk_delay=1e-8 set_delay=1e-8 reset_delay=1e-8 rise_delay=1e-12 fall_delay=1e-12 ic=0";
const std::string kGate = "rise_delay=1e-12 fall_delay=1e-12";

TEST(CounterEngine, The74161CountsAsToggleFlipFlopsOfNgspice) {
  std::ostringstream network;
  // Toggle inputs: 1, q0, q0 q1, q0 q1 q2; CARRY: all four.
  network << "At2 [ q0 q1 ] t2 and1\nAt3 [ q0 q1 q2 ] t3 and1\n"
          << "Acarry [ q0 q1 q2 q3 ] carry and1\n.model and1 d_and(" << kGate << ")\n";
  for (int k = 0; k < 4; ++k)
    network << "A" << k << " "
            << (k == 0   ? std::string("high")
                : k == 1 ? std::string("q0")
                         : "t" + std::to_string(k))
            << " ck NULL rst q" << k << " qb" << k << " tff\n";
  network << ".model tff d_tff(" << kCounterTiming << ")\n";
  const std::vector<std::string> nets = {"q0", "q1", "q2", "q3", "carry"};
  const Changes document =
      RunDocument(6, {{"CK", 0}, {"CLR", 1}}, {"LOAD", "ENT", "ENP"}, {"A", "B", "C", "D"},
                  {{"QA", "q0"}, {"QB", "q1"}, {"QC", "q2"}, {"QD", "q3"}, {"CARRY", "carry"}});
  ExpectSameCounterChanges(document, RunEngine("counter", network.str()), nets);
  // Forty periods: CARRY rises and falls twice.
  EXPECT_EQ(document.at("carry").size(), 4u);
}

TEST(CounterEngine, The74164ShiftsAsDFlipFlopsOfNgspice) {
  std::ostringstream network;
  network << "Aser [ a b ] ser and1\n.model and1 d_and(" << kGate << ")\n";
  std::vector<std::string> nets;
  std::map<std::string, std::string> outputs;
  for (int k = 1; k <= 8; ++k) {
    const std::string q = "q" + std::to_string(k);
    network << "A" << k << " " << (k == 1 ? std::string("ser") : "q" + std::to_string(k - 1))
            << " ck NULL rst " << q << " qb" << k << " dff\n";
    nets.push_back(q);
    outputs["Q" + std::to_string(k)] = q;
  }
  network << ".model dff d_dff(" << kCounterTiming << ")\n";
  const Changes document =
      RunDocument(157, {{"Clk", 0}, {"Clr", 1}, {"A", 3}, {"B", 4}}, {}, {}, outputs);
  ExpectSameCounterChanges(document, RunEngine("shift", network.str()), nets);
}

TEST(CounterEngine, The7493WiredQAToCKBCountsAsToggleFlipFlopsOfNgspice) {
  std::ostringstream network;
  // QA toggles on the fall of CKA; section B (QB..QD) changes at once on the fall of CKB, so
  // its three stages share the clock, through a d_inverter, with d_and toggle inputs.
  network << "Anck ck nck inv\nAnq0 q0 nq0 inv\n.model inv d_inverter(" << kGate << ")\n"
          << "At3 [ q1 q2 ] t3 and1\n.model and1 d_and(" << kGate << ")\n"
          << "A0 high nck NULL rst q0 qb0 tff\nA1 high nq0 NULL rst q1 qb1 tff\n"
          << "A2 q1 nq0 NULL rst q2 qb2 tff\nA3 t3 nq0 NULL rst q3 qb3 tff\n";
  network << ".model tff d_tff(" << kCounterTiming << ")\n";
  const std::vector<std::string> nets = {"q0", "q1", "q2", "q3"};
  const Changes document =
      RunDocument(114, {{"CKA", 0}, {"R01", 2}}, {"R02"}, {},
                  {{"QA", "q0"}, {"QB", "q1"}, {"QC", "q2"}, {"QD", "q3"}}, {{"QA", "CKB"}});
  ExpectSameCounterChanges(document, RunEngine("ripple", network.str()), nets);
  // Forty falling edges: QD rises and falls twice and rises once more (at counts 8, 16, 24, 32
  // and 40).
  EXPECT_EQ(document.at("q3").size(), 5u);
}

}  // namespace
}  // namespace skemora
