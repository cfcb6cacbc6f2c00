// The document's logic run against ngspice's digital code models: each circuit is built once as
// gate models and wires of a document and once as a deck of d_and, d_nand, d_or, d_xor and
// d_inverter models with the same rise and fall delays, its stimulus a d_source of the same
// table, run through the engine library. After 100 ns (ngspice settles its nodes at time 0
// without delays, the document's run from the reset's all-0 state with them) the change list
// of every net is the same.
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

constexpr std::int64_t kSettled = 1000;  // 100 ns in ticks

struct GateSpec {
  const char* kind;  // and, nand, or, xor, inverter
  std::vector<std::string> inputs;
  std::string output;
  std::int64_t rise, fall;  // ticks
};

struct CircuitSpec {
  const char* name;
  std::vector<std::string> inputs;  // the stimulus outputs, bit 0 first
  Stimulus::Table table;            // ticks, word
  std::vector<GateSpec> gates;
  std::int64_t end;  // ticks
};

// Each net's changes after the settling time: (ticks, level).
using Changes = std::map<std::string, std::vector<std::pair<std::int64_t, int>>>;

int ClassOf(const std::string& kind) {
  if (kind == "and") return 65;
  if (kind == "nand") return 58;
  if (kind == "or") return 77;
  if (kind == "xor") return 18;
  return 61;
}

void Record(Changes& changes, const std::string& net, std::int64_t time, int level) {
  auto& list = changes[net];
  if (!list.empty() && list.back().second == level) return;
  list.emplace_back(time, level);
}

// Only the changes after the settling time, each against the level the net had then.
Changes AfterSettling(const Changes& all) {
  Changes out;
  for (const auto& [net, list] : all) {
    int level = -9;
    auto& kept = out[net];
    for (auto [time, l] : list) {
      if (time <= kSettled) {
        level = l;
        continue;
      }
      if (l != level) kept.emplace_back(time, l);
      level = l;
    }
  }
  return out;
}

Changes RunDocument(const CircuitSpec& spec) {
  LogicCircuit c;
  std::map<std::string, CWire*> nets;
  auto net = [&](const std::string& name) {
    CWire*& wire = nets[name];
    if (!wire) wire = c.Join({});
    return wire;
  };
  Stimulus* source = c.Source("S", static_cast<int>(spec.inputs.size()), spec.table);
  for (std::size_t i = 0; i < spec.inputs.size(); ++i)
    net(spec.inputs[i])->AddModelPin(source->Out(static_cast<int>(i)));
  int n = 0;
  for (const GateSpec& g : spec.gates) {
    CDigitalModel* gate = c.Gate(ClassOf(g.kind), "U" + std::to_string(++n), g.rise, g.fall);
    static const char* const kNames[] = {"A", "B"};
    for (std::size_t i = 0; i < g.inputs.size(); ++i)
      net(g.inputs[i])
          ->AddModelPin(LogicCircuit::Pin(gate, g.inputs.size() == 1 ? "In" : kNames[i]));
    net(g.output)->AddModelPin(LogicCircuit::Pin(gate, "Y"));
  }
  c.doc.ResetDigitalSimulation(0);
  c.doc.m_stepInterval.SetInteger(1);
  Changes all;
  for (auto& [name, wire] : nets) Record(all, name, 0, wire->logicState);
  while (c.doc.m_logicTime < spec.end) {
    c.doc.AdvanceTime();
    for (auto& [name, wire] : nets) Record(all, name, c.doc.m_logicTime, wire->logicState);
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  return AfterSettling(all);
}

std::string Seconds(std::int64_t ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4e", static_cast<double>(ticks) * 1e-10);
  return text;
}

Changes RunEngine(const CircuitSpec& spec) {
  const std::string file = ::testing::TempDir() + "logic_source_" + spec.name + ".txt";
  {
    std::ofstream out(file);
    for (auto [time, word] : spec.table) {
      out << Seconds(time);
      for (std::size_t i = 0; i < spec.inputs.size(); ++i) out << ((word >> i) & 1 ? " 1s" : " 0s");
      out << "\n";
    }
  }
  std::ostringstream deck;
  deck << spec.name << "\nV1 a 0 1\nR1 a 0 1k\n";
  deck << "Asrc [";
  for (const std::string& in : spec.inputs) deck << " " << in;
  deck << " ] src\n.model src d_source(input_file=\"" << file << "\")\n";
  int n = 0;
  for (const GateSpec& g : spec.gates) {
    ++n;
    deck << "A" << n << " ";
    if (std::string(g.kind) == "inverter") {
      deck << g.inputs[0];
    } else {
      deck << "[";
      for (const std::string& in : g.inputs) deck << " " << in;
      deck << " ]";
    }
    deck << " " << g.output << " m" << n << "\n.model m" << n << " d_" << g.kind
         << "(rise_delay=" << Seconds(g.rise) << " fall_delay=" << Seconds(g.fall) << ")\n";
  }
  deck << ".tran 1n " << Seconds(spec.end) << "\n.end\n";
  const xspice::testing::Stream s = xspice::testing::RunRecorded(deck.str());
  std::map<int, std::string> names;
  for (const std::string& e : s.evtDict) {
    std::istringstream in(e);
    int index = 0;
    std::string name;
    in >> index >> name;
    names[index] = name;
  }
  Changes all;
  for (const xspice::testing::EventRecord& e : s.events) {
    const int level = e.state.empty() ? -9 : e.state[0] == '1' ? 1 : e.state[0] == '0' ? 0 : -1;
    Record(all, names[e.node], std::llround(e.time * 1e10), level);
  }
  std::remove(file.c_str());
  return AfterSettling(all);
}

// Equal lists, each time within a tick.
void ExpectSameChanges(const Changes& document, const Changes& engine,
                       const std::vector<std::string>& nets) {
  for (const std::string& net : nets) {
    SCOPED_TRACE(net);
    const auto d = document.count(net) ? document.at(net) : decltype(document.at(net)){};
    const auto e = engine.count(net) ? engine.at(net) : decltype(engine.at(net)){};
    ASSERT_EQ(d.size(), e.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
      EXPECT_LE(std::llabs(d[i].first - e[i].first), 1) << i;
      EXPECT_EQ(d[i].second, e[i].second) << i;
    }
  }
}

std::vector<std::string> Nets(const CircuitSpec& spec) {
  std::vector<std::string> nets = spec.inputs;
  for (const GateSpec& g : spec.gates) nets.push_back(g.output);
  return nets;
}

CircuitSpec RippleCarryAdder() {
  CircuitSpec spec{"adder", {"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3", "c0"}, {}, {}, 0};
  // Word: a in bits 0-3, b in bits 4-7, the carry in bit 8.
  const int pairs[16][3] = {{0, 0, 0},  {1, 1, 0},   {15, 1, 0},  {7, 9, 1},
                            {10, 5, 0}, {15, 15, 1}, {8, 8, 0},   {3, 12, 1},
                            {6, 6, 0},  {0, 15, 1},  {9, 7, 0},   {12, 4, 1},
                            {5, 10, 1}, {2, 14, 0},  {11, 13, 0}, {0, 0, 1}};
  spec.table.push_back({0, 0});
  for (int i = 0; i < 16; ++i)
    spec.table.push_back({1200 + 400 * i, pairs[i][0] | pairs[i][1] << 4 | pairs[i][2] << 8});
  const std::int64_t delays[5][2] = {{80, 120}, {100, 90}, {50, 60}, {70, 55}, {110, 95}};
  for (int bit = 0; bit < 4; ++bit) {
    const std::string a = "a" + std::to_string(bit), b = "b" + std::to_string(bit);
    const std::string cin = "c" + std::to_string(bit), cout = "c" + std::to_string(bit + 1);
    const std::string p = "p" + std::to_string(bit), s = "s" + std::to_string(bit);
    const std::string g1 = "g" + std::to_string(bit), g2 = "t" + std::to_string(bit);
    spec.gates.push_back({"xor", {a, b}, p, delays[0][0], delays[0][1]});
    spec.gates.push_back({"xor", {p, cin}, s, delays[1][0], delays[1][1]});
    spec.gates.push_back({"and", {a, b}, g1, delays[2][0], delays[2][1]});
    spec.gates.push_back({"and", {p, cin}, g2, delays[3][0], delays[3][1]});
    spec.gates.push_back({"or", {g1, g2}, cout, delays[4][0], delays[4][1]});
  }
  spec.end = 1200 + 400 * 16 + 400;
  return spec;
}

TEST(LogicEngine, ARippleCarryAdderChangesAsNgspiceDoes) {
  const CircuitSpec spec = RippleCarryAdder();
  ASSERT_EQ(spec.gates.size(), 20u);
  const Changes document = RunDocument(spec);
  const Changes engine = RunEngine(spec);
  ExpectSameChanges(document, engine, Nets(spec));
  // The sums and the carry out follow the words.
  EXPECT_FALSE(document.at("s0").empty());
  EXPECT_FALSE(document.at("c4").empty());
}

TEST(LogicEngine, ANandLatchSetsHoldsAndResetsAsNgspiceDoes) {
  // sn in bit 0, rn in bit 1, both active low: reset, hold, set, hold, reset, hold.
  CircuitSpec spec{
      "latch",
      {"sn", "rn"},
      {{0, 0b01}, {1500, 0b11}, {2500, 0b10}, {3500, 0b11}, {4500, 0b01}, {5500, 0b11}},
      {{"nand", {"sn", "qb"}, "q", 90, 110}, {"nand", {"rn", "q"}, "qb", 100, 80}},
      6500};
  const Changes document = RunDocument(spec);
  const Changes engine = RunEngine(spec);
  ExpectSameChanges(document, engine, Nets(spec));
  EXPECT_EQ(document.at("q").size(), 2u);  // set at 2500, reset at 4500
}

TEST(LogicEngine, AGatedRingOscillatesWhileEnabledAsNgspiceDoes) {
  CircuitSpec spec{"ring",
                   {"en"},
                   {{0, 0}, {1200, 1}, {6200, 0}},
                   {{"nand", {"en", "r4"}, "r0", 100, 100},
                    {"inverter", {"r0"}, "r1", 100, 100},
                    {"inverter", {"r1"}, "r2", 100, 100},
                    {"inverter", {"r2"}, "r3", 100, 100},
                    {"inverter", {"r3"}, "r4", 100, 100}},
                   9000};
  const Changes document = RunDocument(spec);
  const Changes engine = RunEngine(spec);
  ExpectSameChanges(document, engine, Nets(spec));
  // Period 100 ns: the NAND's output changes every 50 ns from 130 ns until the ring is
  // disabled, then stays.
  const auto& r0 = document.at("r0");
  ASSERT_GE(r0.size(), 9u);
  for (std::size_t i = 0; i < r0.size(); ++i) EXPECT_EQ(r0[i].first, 1300 + 500 * i) << i;
  EXPECT_LE(r0.back().first, 6200 + 500);
}

}  // namespace
}  // namespace skemora
