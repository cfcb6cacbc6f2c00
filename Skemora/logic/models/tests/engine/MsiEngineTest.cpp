// The 74138, 7483, 74157, 74135 and 74280 device models against ngspice's digital code models:
// each model is run in the document's logic run and, from the same d_source table of 64 input
// words 100 ns apart, an equivalent network of d_inverter, d_nand (the 74138), d_xor, d_and
// and d_or (the 7483's four full adders), d_inverter, d_and and d_or (the 74157's selectors),
// d_xor (the 74135's two gates with their control) or a tree of d_xor (the 74280) through the
// engine library. At the end of every word after the first 100 ns each output reads the same
// level on both sides.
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

constexpr std::int64_t kWord = 1000;  // 100 ns in ticks
constexpr int kWords = 64;

struct Equivalent {
  const char* name;
  int classID;
  std::vector<std::string> inputs;  // the model's input pins, word bit 0 first
  std::vector<std::pair<std::string, std::string>> outputs;  // model pin, engine net
  std::vector<std::int64_t> words;
  std::string network;  // the deck's code-model lines; input nets are the lower-case pin names
};

std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

std::string MsiSeconds(std::int64_t ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4e", static_cast<double>(ticks) * 1e-10);
  return text;
}

// Word k from 100 ns on, each held for 100 ns; sampled a tick before the next.
std::int64_t WordStart(int k) { return kWord * (k + 1); }
std::int64_t SampleTime(int k) { return WordStart(k) + kWord - 1; }

Stimulus::Table Table(const Equivalent& e) {
  Stimulus::Table table{{0, 0}};
  for (int k = 0; k < kWords; ++k) table.push_back({WordStart(k), e.words[k]});
  return table;
}

// Per output, the level at each sample time.
using Samples = std::map<std::string, std::vector<int>>;

Samples RunDocument(const Equivalent& e) {
  LogicCircuit c;
  CDigitalModel* model = c.Add(CreateDigitalModel(e.classID), "U1");
  Stimulus* source = c.Source("S", static_cast<int>(e.inputs.size()), Table(e));
  for (std::size_t i = 0; i < e.inputs.size(); ++i)
    c.Join({source->Out(static_cast<int>(i)), LogicCircuit::Pin(model, e.inputs[i])});
  std::map<std::string, CWire*> outputs;
  for (const auto& [pin, net] : e.outputs) {
    TModelPin* out = LogicCircuit::Pin(model, pin);
    EXPECT_NE(out, nullptr) << pin;
    if (!out) continue;
    out->delays.riseTyp.SetText("12n");
    out->delays.fallTyp.SetText("9n");
    outputs[pin] = c.Join({out});
  }
  c.doc.ResetDigitalSimulation(0);
  c.doc.m_stepInterval.SetInteger(1);
  Samples samples;
  int next = 0;
  while (next < kWords) {
    c.doc.AdvanceTime();
    if (c.doc.m_logicTime != SampleTime(next)) continue;
    for (const auto& [pin, wire] : outputs) samples[pin].push_back(wire->logicState);
    ++next;
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  return samples;
}

Samples RunEngine(const Equivalent& e) {
  const std::string file = platform::testing::TempDir() + "/msi_source_" + e.name + ".txt";
  {
    std::ofstream out(file);
    for (auto [time, word] : Table(e)) {
      out << MsiSeconds(time);
      for (std::size_t i = 0; i < e.inputs.size(); ++i) out << ((word >> i) & 1 ? " 1s" : " 0s");
      out << "\n";
    }
  }
  std::ostringstream deck;
  deck << e.name << "\nVbias vb 0 1\nRbias vb 0 1k\nAsrc [";
  for (const std::string& in : e.inputs) deck << " " << Lower(in);
  deck << " ] src\n.model src d_source(input_file=\"" << file << "\")\n"
       << e.network << ".tran 1n " << MsiSeconds(WordStart(kWords) + kWord) << "\n.end\n";
  const xspice::testing::Stream s = xspice::testing::RunRecorded(deck.str());
  std::remove(file.c_str());
  std::map<int, std::string> names;
  for (const std::string& entry : s.evtDict) {
    std::istringstream in(entry);
    int index = 0;
    std::string name;
    in >> index >> name;
    names[index] = name;
  }
  std::map<std::string, std::vector<std::pair<std::int64_t, int>>> changes;
  for (const xspice::testing::EventRecord& r : s.events) {
    const int level = r.state.empty() ? -9 : r.state[0] == '1' ? 1 : r.state[0] == '0' ? 0 : -1;
    changes[names[r.node]].emplace_back(std::llround(r.time * 1e10), level);
  }
  Samples samples;
  for (const auto& [pin, net] : e.outputs) {
    const auto& list = changes[net];
    EXPECT_FALSE(list.empty()) << net;
    for (int k = 0; k < kWords; ++k) {
      int level = -9;
      for (auto [time, l] : list)
        if (time <= SampleTime(k)) level = l;
      samples[pin].push_back(level);
    }
  }
  return samples;
}

void ExpectSameLevels(const Equivalent& e) {
  const Samples document = RunDocument(e);
  const Samples engine = RunEngine(e);
  for (const auto& [pin, net] : e.outputs) {
    SCOPED_TRACE(pin);
    ASSERT_EQ(document.at(pin).size(), static_cast<std::size_t>(kWords));
    ASSERT_EQ(engine.at(pin).size(), static_cast<std::size_t>(kWords));
    for (int k = 0; k < kWords; ++k)
      EXPECT_EQ(document.at(pin)[k], engine.at(pin)[k]) << "word " << k << " = " << e.words[k];
  }
}

std::string Gate(const std::string& kind, const std::string& instance,
                 const std::vector<std::string>& inputs, const std::string& output) {
  std::ostringstream line;
  line << "A" << instance << " ";
  if (kind == "inverter") {
    line << inputs[0];
  } else {
    line << "[";
    for (const std::string& in : inputs) line << " " << in;
    line << " ]";
  }
  line << " " << output << " m" << instance << "\n.model m" << instance << " d_" << kind
       << "(rise_delay=2e-9 fall_delay=2e-9)\n";
  return line.str();
}

TEST(MsiEngine, The74138DecodesAsANandNetworkOfNgspice) {
  Equivalent e{"demux", 27, {"A", "B", "C", "G1", "G2", "G3"}, {}, {}, ""};
  // Every combination of selects and enables once, in an order that changes several at a time.
  for (int k = 0; k < kWords; ++k) e.words.push_back((k * 37 + 11) % kWords);
  std::ostringstream network;
  for (const char* in : {"a", "b", "c", "g2", "g3"})
    network << Gate("inverter", std::string("n") + in, {in}, std::string("n") + in);
  for (int y = 0; y < 8; ++y) {
    const std::string out = "y" + std::to_string(y);
    e.outputs.emplace_back("Y" + std::to_string(y), out);
    network << Gate(
        "nand", out,
        {"g1", "ng2", "ng3", y & 1 ? "a" : "na", y & 2 ? "b" : "nb", y & 4 ? "c" : "nc"}, out);
  }
  e.network = network.str();
  ExpectSameLevels(e);
}

TEST(MsiEngine, The7483AddsAsFourFullAddersOfNgspice) {
  Equivalent e{"adder", 29, {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4", "C0"}, {}, {}, ""};
  // A in bits 0-3, B in bits 4-7, the carry in bit 8: the extremes, then a spread of the rest.
  e.words = {0, 0x1FF, 0x0FF, 0x10F, 0x1F0, 0x011, 0x1EE};
  for (int k = static_cast<int>(e.words.size()); k < kWords; ++k)
    e.words.push_back((k * 149 + k * k * 7 + 3) % 512);
  std::ostringstream network;
  for (int bit = 1; bit <= 4; ++bit) {
    const std::string n = std::to_string(bit), a = "a" + n, b = "b" + n;
    const std::string cin = "c" + std::to_string(bit - 1), cout = "c" + n;
    network << Gate("xor", "p" + n, {a, b}, "p" + n)
            << Gate("xor", "s" + n, {"p" + n, cin}, "s" + n)
            << Gate("and", "g" + n, {a, b}, "g" + n)
            << Gate("and", "t" + n, {"p" + n, cin}, "t" + n)
            << Gate("or", "k" + n, {"g" + n, "t" + n}, cout);
    e.outputs.emplace_back("sum" + n, "s" + n);
  }
  e.outputs.emplace_back("C4", "c4");
  e.network = network.str();
  ExpectSameLevels(e);
}

TEST(MsiEngine, The74157SelectsAsAnAndOrNetworkOfNgspice) {
  Equivalent e{"quadmux", 3,  {"G", "AB", "A1", "B1", "A2", "B2", "A3", "B3", "A4", "B4"},
               {},        {}, ""};
  // The strobe and the select in bits 0 and 1 run through all four pairs while the data words
  // spread over the rest.
  for (int k = 0; k < kWords; ++k) e.words.push_back((k & 3) | (((k * 97 + 41) % 256) << 2));
  std::ostringstream network;
  network << Gate("inverter", "ng", {"g"}, "ng") << Gate("inverter", "nab", {"ab"}, "nab");
  for (int n = 1; n <= 4; ++n) {
    const std::string s = std::to_string(n);
    network << Gate("and", "ta" + s, {"ng", "nab", "a" + s}, "ta" + s)
            << Gate("and", "tb" + s, {"ng", "ab", "b" + s}, "tb" + s)
            << Gate("or", "y" + s, {"ta" + s, "tb" + s}, "y" + s);
    e.outputs.emplace_back("Y" + s, "y" + s);
  }
  e.network = network.str();
  ExpectSameLevels(e);
}

TEST(MsiEngine, The74135IsAnXorPairWithItsControlOfNgspice) {
  Equivalent e{"xorpair", 152, {"N2", "A1", "B1", "A2", "B2"}, {}, {}, ""};
  // All 32 words twice, the second time in another order.
  for (int k = 0; k < kWords; ++k) e.words.push_back(k < 32 ? k : (k * 13 + 5) % 32);
  std::ostringstream network;
  for (int n = 1; n <= 2; ++n) {
    const std::string s = std::to_string(n);
    network << Gate("xor", "x" + s, {"a" + s, "b" + s}, "x" + s)
            << Gate("xor", "y" + s, {"x" + s, "n2"}, "y" + s);
    e.outputs.emplace_back("Y" + s, "y" + s);
  }
  e.network = network.str();
  ExpectSameLevels(e);
}

TEST(MsiEngine, The74280IsATreeOfXorsOfNgspice) {
  Equivalent e{"parity", 53, {"A", "B", "C", "D", "E", "F", "G", "H", "I"}, {}, {}, ""};
  // None and all inputs high, single bits, then a spread of the 512 words.
  e.words = {0, 0x1FF, 0x001, 0x100, 0x010, 0x1FE, 0x0FF};
  for (int k = static_cast<int>(e.words.size()); k < kWords; ++k)
    e.words.push_back((k * 211 + k * k * 5 + 17) % 512);
  std::ostringstream network;
  network << Gate("xor", "x1", {"a", "b"}, "x1") << Gate("xor", "x2", {"c", "d"}, "x2")
          << Gate("xor", "x3", {"e", "f"}, "x3") << Gate("xor", "x4", {"g", "h"}, "x4")
          << Gate("xor", "x5", {"x1", "x2"}, "x5") << Gate("xor", "x6", {"x3", "x4"}, "x6")
          << Gate("xor", "x7", {"x5", "x6"}, "x7") << Gate("xor", "odd", {"x7", "i"}, "odd")
          << Gate("inverter", "even", {"odd"}, "even");
  e.outputs = {{"Even", "even"}, {"Odd", "odd"}};
  e.network = network.str();
  ExpectSameLevels(e);
}

}  // namespace
}  // namespace skemora
