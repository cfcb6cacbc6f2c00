// Compiled PLD models on the document's logic run beside the same logic written in Verilog and
// run by Icarus Verilog (iverilog, vvp): every output of every input combination, and a
// registered and latched design through a fixed sequence of clock edges.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "PldTestSupport.h"
#include "platform/TestSupport.h"

namespace skemora {
namespace {

using testing::LogicCircuit;
using testing::Stimulus;

// Runs the program with the arguments; its standard output, or nothing with ok false.
std::string Run(const std::vector<std::string>& argv, bool& ok) {
  // Failure is assumed from the start, so the early returns need not report it. Only a normal exit
  // with status 0, seen at the end, turns it to true.
  ok = false;
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // The pipe's write end becomes the child's standard output. Both original descriptors are then
    // closed, since the program needs only the copy.
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    // The pointers lead into argv, which stays alive until execvp replaces the process. execvp
    // needs the null pointer at the end to know where the list stops.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if the program could not be started. _exit leaves out the exit handlers and
    // stream buffers inherited from the parent, which would otherwise run or be written twice; 127
    // then reads as a failure.
    _exit(127);
  }
  // The parent must give up its own write end, or the read loop would wait for an end of file that
  // cannot come.
  close(fds[1]);
  std::string out;
  std::array<char, 4096> buffer;
  // The output is drained before the child is waited for. In the other order a child with more
  // output than the pipe holds would block in its write, and both would wait forever.
  for (ssize_t n; (n = read(fds[0], buffer.data(), buffer.size())) > 0;)
    out.append(buffer.data(), static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return {};
  ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

// The Verilog text compiled and run; each line it prints.
std::vector<std::string> RunVerilog(const std::string& source) {
  // The process id and the test's name keep folders apart. current_test_info is null outside a
  // running test, so this function can be called only from within one.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("pld-verilog-" + std::to_string(getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "design.v").string();
  const std::string image = (folder / "design.vvp").string();
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // when iverilog opens it.
  std::ofstream(file) << source;
  bool ok = false;
  Run({"iverilog", "-o", image, file}, ok);
  EXPECT_TRUE(ok) << "iverilog failed or is not installed (Debian package iverilog)";
  // If compiling failed, ok stays false and the second program is not run, so both messages
  // appear. The benches contain no $finish; vvp ends by itself when no event is left.
  std::string out = ok ? Run({"vvp", "-n", image}, ok) : std::string();
  EXPECT_TRUE(ok) << "vvp failed";
  std::filesystem::remove_all(folder);
  std::vector<std::string> lines;
  std::istringstream in(out);
  // Lines with anything but 0, 1 and blanks are dropped, which removes notices of the tools. A
  // line with an undefined output, such as "0 x 1", goes as well and then shows as a wrong number
  // of lines in the caller.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.find_first_not_of("01 ") == std::string::npos) lines.push_back(line);
  return lines;
}

// The model on a run: each word of the table is put on the inputs (bit i on inputs[i]) at its
// time; the outputs read at each sample time, as a line of 0 and 1 separated by blanks.
std::vector<std::string> RunModel(TPLDmodel* model, const std::vector<std::string>& inputs,
                                  const Stimulus::Table& table,
                                  const std::vector<std::string>& outputs,
                                  const std::vector<std::int64_t>& samples) {
  LogicCircuit circuit;
  circuit.Add(model, "U1");
  // The pins to be wired come from the compile, so it must be done before the lookups below.
  EXPECT_TRUE(model->Recompile());
  // The wires are joined by hand, not spread from a schematic: nothing to rebuild.
  circuit.doc.m_bWiresDirty = 0;
  auto* source = circuit.Source("S1", static_cast<int>(inputs.size()), table);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    TModelPin* pin = LogicCircuit::Pin(model, inputs[i]);
    EXPECT_NE(pin, nullptr) << inputs[i];
    if (pin) circuit.Join({source->Out(static_cast<int>(i)), pin});
  }
  std::vector<TModelPin*> watched;
  for (const std::string& name : outputs) {
    watched.push_back(LogicCircuit::Pin(model, name));
    EXPECT_NE(watched.back(), nullptr) << name;
    // The sampling loop follows these pointers. Returning no lines instead makes the caller's size
    // check stop the comparison.
    if (!watched.back()) return {};
  }
  circuit.doc.ResetDigitalSimulation(0);
  std::vector<std::string> lines;
  // Time only moves forward, so the sample times must be in ascending order. Levels are copied
  // into text here because the circuit ends with this function.
  for (const std::int64_t time : samples) {
    while (circuit.doc.m_logicTime < time) circuit.doc.AdvanceTime();
    std::string line;
    for (TModelPin* pin : watched) {
      if (!line.empty()) line += ' ';
      // A level other than 0 and 1 becomes x, which cannot equal an expected line, since those
      // hold only 0 and 1.
      line += pin->currentLevel == 1 ? '1' : pin->currentLevel == 0 ? '0' : 'x';
    }
    lines.push_back(line);
  }
  return lines;
}

// Every combination of the inputs, one per 1000 ticks, each sampled 900 ticks after it.
void CompareCombinational(TPLDmodel* model, const std::vector<std::string>& inputs,
                          const std::vector<std::string>& outputs, const std::string& verilog) {
  // Eight inputs give 256 words: word 0 comes at 1000 and is read at 1900, word 255 comes at
  // 256000 and is read at 256900. The outputs have 900 ticks to settle, and the next word follows
  // 100 ticks after the reading.
  Stimulus::Table table;
  std::vector<std::int64_t> samples;
  for (std::int64_t word = 0; word < (1 << inputs.size()); ++word) {
    table.emplace_back(1000 * (word + 1), word);
    samples.push_back(1000 * (word + 1) + 900);
  }
  const std::vector<std::string> expected = RunVerilog(verilog);
  // Both size checks guard the indexing in the loop. A failed one returns from this function only;
  // the calling test goes on.
  ASSERT_EQ(expected.size(), samples.size());
  const std::vector<std::string> seen = RunModel(model, inputs, table, outputs, samples);
  ASSERT_EQ(seen.size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << "inputs " << i;
}

// A testbench counting the inputs (first name bit 0) and showing the outputs of each word.
std::string CountingBench(const std::vector<std::string>& inputs,
                          const std::vector<std::string>& outputs, const std::string& logic) {
  std::string names, display, vector;
  for (const std::string& name : inputs) names += "reg " + name + ";\n";
  // Verilog puts the first member of a concatenation in the highest bits, so the names are listed
  // backwards: {D, C, B, A} = 5 sets A and C, matching bit 0 for the first name in RunModel.
  for (auto it = inputs.rbegin(); it != inputs.rend(); ++it)
    vector += (vector.empty() ? "" : ", ") + *it;
  for (const std::string& name : outputs) display += (display.empty() ? "" : ", ") + name;
  std::string format;
  for (std::size_t i = 0; i < outputs.size(); ++i) format += i ? " %b" : "%b";
  // The delay of one unit lets the wires take the new inputs before they are printed. Without it
  // the values shown could belong to the word before.
  return "module top;\n" + names + logic + "integer i;\ninitial begin\n  for (i = 0; i < " +
         std::to_string(1 << inputs.size()) + "; i = i + 1) begin\n    {" + vector +
         "} = i;\n    #1 $display(\"" + format + "\", " + display + ");\n  end\nend\nendmodule\n";
}

TEST(PldAgainstVerilog, PalasmEquationsOverEveryInputCombination) {
  platform::testing::Messages().Clear();
  const std::vector<std::string> inputs = {"A", "B", "C", "D", "E", "F", "G", "H"};
  const std::vector<std::string> outputs = {"W", "X", "Y", "Z"};
  const std::string source =
      "TITLE every operator\r\nCHIP OPS PAL16L8\r\n"
      "PIN 1 A\r\nPIN 2 B\r\nPIN 3 C\r\nPIN 4 D\r\nPIN 5 E\r\nPIN 6 F\r\nPIN 7 G\r\nPIN 8 H\r\n"
      "PIN 12 W\r\nPIN 13 /X\r\nPIN 14 Y\r\nPIN 15 Z\r\n"
      "EQUATIONS\r\n"
      "W = A * B + /C & D ' and, or, inverted factor\r\n"
      "/X = (A + B) * !(C $ (D # E))\r\n"
      "Y = A :+: B * C + ((E + F) * (G + /H))\r\n"
      "Z = E $ F # G :*: H + /(A * (B + (C * D)))\r\n";
  // In this equation form # means exclusive or, like $, :+: and :*:, while + is the plain or.
  // These operators bind more loosely than * and more tightly than +. The slash before X on the
  // left inverts the whole right side.
  const std::string logic =
      "wire W = (A & B) | (~C & D);\n"
      "wire X = ~((A | B) & ~(C ^ (D ^ E)));\n"
      "wire Y = (A ^ (B & C)) | ((E | F) & (G | ~H));\n"
      "wire Z = ((E ^ F) ^ (G ^ H)) | ~(A & (B | (C & D)));\n";
  auto* model = new TPLDmodel;
  model->pldType = TPLDmodel::kPalasmEquations;
  model->text = source;
  CompareCombinational(model, inputs, outputs, CountingBench(inputs, outputs, logic));
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

// F = A·B + C·/D, G = A xor B xor C xor D.
int F(int w) { return ((w & 1) && (w & 2)) || ((w & 4) && !(w & 8)); }
// The parity of the word: 7 has three bits set and gives 1, 5 has two and gives 0.
int G(int w) { return __builtin_popcount(static_cast<unsigned>(w)) & 1; }

TEST(PldAgainstVerilog, TableAndSimFormsOfOneFunction) {
  const std::vector<std::string> inputs = {"A", "B", "C", "D"};
  const std::vector<std::string> outputs = {"F", "G"};
  const std::string bench = CountingBench(
      inputs, outputs, "wire F = (A & B) | (C & ~D);\nwire G = A ^ B ^ C ^ D;\n");
  std::string custom = "; both outputs\r\nA B C D / F G\r\n";
  std::string espresso = "# both outputs\r\n.i 4\r\n.o 2\r\n.ilb A B C D\r\n.ob F G\r\n.p 16\r\n";
  // The cells run from A, bit 0, to D. Word 5 gives cells 1010, F = 1 (C without D) and G = 0, so
  // the rows are "10 10 / 1 0" and "1010 10". The loop writes 16 rows, the number the .p line
  // announces.
  for (int w = 0; w < 16; ++w) {
    std::string cells;
    for (int bit = 0; bit < 4; ++bit) cells += (w >> bit) & 1 ? '1' : '0';
    const std::string out = std::string(1, F(w) ? '1' : '0') + (G(w) ? '1' : '0');
    custom += cells.substr(0, 2) + " " + cells.substr(2) + " / " + out.substr(0, 1) + " " +
              out.substr(1) + "\r\n";
    espresso += cells + " " + out + "\r\n";
  }
  espresso += ".e\r\n";
  const struct {
    int type;
    std::string source;
  } forms[] = {
      {TPLDmodel::kCustomTable, custom},
      {TPLDmodel::kEspressoTable, espresso},
      {TPLDmodel::kSimEquations,
       "%SIGNAL\r\nPIN 1 = A\r\nPIN 2 = B\r\nPIN 3 = C\r\nPIN 4 = D\r\n%END\r\n"
       "%EQUATION\r\nF = A * B\r\n  # C * /D;\r\nG = A $ B $ C $ D;\r\n%END\r\n"},
  };
  // A new model is made for each form, because RunModel adds it to a circuit of its own. Unlike in
  // the PALASM form, # in the third text is a plain or, and its equations run over line ends up to
  // the semicolon.
  for (const auto& form : forms) {
    SCOPED_TRACE(form.type);
    platform::testing::Messages().Clear();
    auto* model = new TPLDmodel;
    model->pldType = form.type;
    model->text = form.source;
    CompareCombinational(model, inputs, outputs, bench);
    EXPECT_TRUE(platform::testing::Messages().messages.empty())
        << platform::testing::Messages().Texts().front();
  }
}

TEST(PldAgainstVerilog, RegistersAndLatchThroughFortyClockEdges) {
  platform::testing::Messages().Clear();
  // Fixed input words of A (bit 0), B (bit 1) and C (bit 2).
  std::vector<int> words;
  // Unsigned arithmetic wraps around by definition, so the sequence is the same on each run and
  // platform. Bits 16 to 18 are taken because the lowest bits of such a generator repeat after a
  // few steps.
  unsigned seed = 12345;
  for (int k = 0; k < 40; ++k) {
    seed = seed * 1103515245u + 12345u;
    words.push_back(static_cast<int>((seed >> 16) & 7));
  }
  // Step k: the inputs at 2000k + 1000, the clock high from 2000k + 1500 to 2000k + 1800,
  // the outputs read at 2000k + 2900 (the step after's inputs come at 2000k + 3000).
  Stimulus::Table table = {{0, 0}};
  std::vector<std::int64_t> samples;
  for (int k = 0; k < 40; ++k) {
    // Step 1 puts its inputs on at 3000, raises the clock at 3500, lowers it at 3800 and is read
    // at 4900. The inputs thus have 500 ticks to reach the registers before the edge.
    const std::int64_t base = 2000LL * k;
    table.emplace_back(base + 1000, words[k]);
    // Bit 3 is the clock, the fourth name in the list given to RunModel. The input bits repeat in
    // all three rows of a step, so they hold still around both edges.
    table.emplace_back(base + 1500, words[k] | 8);
    table.emplace_back(base + 1800, words[k]);
    samples.push_back(base + 2900);
  }
  // The text declares no clock pin; the compile adds the one named Clock, which the stimulus
  // drives.
  const std::string source =
      "CHIP SEQ PAL16R4\r\nPIN 1 A\r\nPIN 2 B\r\nPIN 3 C\r\n"
      "PIN 14 R1 REGISTERED\r\nPIN 15 R2 REGISTERED\r\nPIN 16 L1 LATCHED\r\n"
      "EQUATIONS\r\nR1 = A * /R2 + B * R1\r\nR2 = R1 :+: C\r\nL1 = A + B * C * /R1\r\n";
  std::string vectors;
  for (int k = 0; k < 40; ++k)
    vectors += "  {C, B, A} = 3'd" + std::to_string(words[k]) +
               "; #5 Clock = 1; #3 Clock = 0; #2 $display(\"%b %b %b\", R1, R2, L1);\n";
  // R1 and R2 depend on each other, so both must take values from before the edge, hence the
  // nonblocking assignments. The latch is open while the clock is high and so sees the new R1. All
  // state starts at 0, as the pins do after the simulation's reset.
  const std::string verilog =
      "module top;\nreg A, B, C, Clock, R1, R2, L1;\n"
      "wire R1D = (A & ~R2) | (B & R1);\nwire R2D = R1 ^ C;\nwire L1D = A | (B & C & ~R1);\n"
      "always @(posedge Clock) begin R1 <= R1D; R2 <= R2D; end\n"
      "always @(*) if (Clock) L1 = L1D;\n"
      "initial begin\n  A = 0; B = 0; C = 0; Clock = 0; R1 = 0; R2 = 0; L1 = 0;\n" +
      vectors + "end\nendmodule\n";
  auto* model = new TPLDmodel;
  model->pldType = TPLDmodel::kPalasmEquations;
  model->text = source;
  const std::vector<std::string> expected = RunVerilog(verilog);
  ASSERT_EQ(expected.size(), samples.size());
  const std::vector<std::string> seen =
      RunModel(model, {"A", "B", "C", "Clock"}, table, {"R1", "R2", "L1"}, samples);
  ASSERT_EQ(seen.size(), samples.size());
  for (std::size_t k = 0; k < samples.size(); ++k) EXPECT_EQ(seen[k], expected[k]) << "edge " << k;
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
