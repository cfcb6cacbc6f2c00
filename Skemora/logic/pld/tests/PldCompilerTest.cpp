// The PLD model's compiler over its four source formats, and the compiled models on the
// document's logic run: inputs driven on real wires by a stimulus, outputs watched on theirs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LogicCircuit.h"
#include "PldTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/PldSourceReaders.h"
#include "skemora/TextFiles.h"

namespace skemora {
namespace {

using testing::LogicCircuit;
using testing::Stimulus;
using Changes = std::vector<std::pair<std::int64_t, int>>;

// The sink outlives a single test, so a test clears it before the compile whose messages it
// checks.
platform::testing::RecordingMessageSink& CompilerMessages() {
  return platform::testing::Messages();
}

// The model is not compiled yet, and the caller has to see to its ownership: Compiled puts it in a
// unique_ptr, the circuit tests hand it to Add.
TPLDmodel* NewModel(int type, const std::string& source) {
  auto* model = new TPLDmodel;
  model->pldType = type;
  model->text = source;
  return model;
}

// A compiled model; false in ok when the compile failed.
std::unique_ptr<TPLDmodel> Compiled(int type, const std::string& source, bool* ok = nullptr) {
  std::unique_ptr<TPLDmodel> model(NewModel(type, source));
  // A failed compile still returns the model, so a test can look at what the failure left in it.
  const bool compiled = model->Recompile();
  if (ok) *ok = compiled;
  return model;
}

// The pins as "name/direction".
std::vector<std::string> PinList(const CDigitalModel& model) {
  std::vector<std::string> out;
  // Slots without a pin are skipped, so a place in the result need not be the pin index. Direction
  // 0 is an input and 1 an output.
  for (TModelPin* pin : model.LogicPins())
    if (pin) out.push_back(pin->name + "/" + std::to_string(pin->direction));
  return out;
}

std::vector<std::string> SignalNameList(const TPLDmodel& model) {
  std::vector<std::string> out;
  // The order is that of the list, which the tests compare as well. The cast is unchecked, so the
  // list may hold nothing but TPinName elements.
  for (CElementInList* element : model.signalNames.Slots())
    out.push_back(static_cast<TPinName*>(element)->name);
  return out;
}

// The model in a circuit: a stimulus on the input pins (its word's bit i on inputs[i]), a
// probe on the watched pins; reset at time 0.
class Bench {
 public:
  // The order of steps matters: the model is compiled first, because that creates the pins and
  // takes old ones off their wires. Then the wires are joined, and the reset comes last so that it
  // finds the circuit complete.
  Bench(TPLDmodel* model, const std::vector<std::string>& inputs, Stimulus::Table table,
        const std::vector<std::string>& watched)
      : model_(circuit_.Add(model, "U1")) {
    EXPECT_TRUE(model_->Recompile());
    // The wires are joined by hand below, not spread from a schematic: nothing to rebuild.
    circuit_.doc.m_bWiresDirty = 0;
    auto* source = circuit_.Source("S1", static_cast<int>(inputs.size()), std::move(table));
    probe_ = circuit_.Add(new pldtest::Probe(watched), "P1");
    for (std::size_t i = 0; i < inputs.size(); ++i)
      circuit_.Join({source->Out(static_cast<int>(i)), Pin(inputs[i])});
    for (std::size_t i = 0; i < watched.size(); ++i)
      circuit_.Join({Pin(watched[i]), probe_->GetLogicPin(static_cast<int>(i))});
    circuit_.doc.ResetDigitalSimulation(0);
  }
  TModelPin* Pin(const std::string& name) {
    TModelPin* pin = LogicCircuit::Pin(model_, name);
    // The expectation does not stop the test, so after a wrong name the caller still gets the null
    // pointer.
    EXPECT_NE(pin, nullptr) << name;
    return pin;
  }
  void RunTo(std::int64_t time) {
    while (circuit_.doc.m_logicTime < time) circuit_.doc.AdvanceTime();
  }
  const Changes& ChangesOf(int watched) const {
    return probe_->changes[static_cast<std::size_t>(watched)];
  }
  // The watched wire's level at the time (its last change at or before it).
  int LevelAt(int watched, std::int64_t time) const {
    int level = -9;
    for (auto [at, value] : ChangesOf(watched))
      if (at <= time) level = value;
    return level;
  }
  CCktDoc& Doc() { return circuit_.doc; }

 private:
  // The circuit is declared before model_, because members are initialised in that order and
  // model_ is the result of adding the model to the circuit.
  LogicCircuit circuit_;
  TPLDmodel* model_;
  pldtest::Probe* probe_ = nullptr;
};

// Row 0 clears Y for A=0, B=0. Row 1 sets it for A=1, the dash matching both levels of B. No row
// covers A=0, B=1.
const std::string kTable = "A B / Y\r\n0 0 / 0\r\n1 - / 1\r\n";

TEST(PldCompiler, CustomTableDrivesItsOutputByTheFirstMatchingRow) {
  CompilerMessages().Clear();
  // Words of A (bit 0) and B (bit 1).
  Bench bench(NewModel(TPLDmodel::kCustomTable, kTable), {"A", "B"},
              {{0, 0}, {1000, 1}, {2000, 3}, {3000, 2}, {4000, 0}, {5000, 2}}, {"Y"});
  // A change comes 100 after the word that causes it: the word at 1000 sets Y at 1100 and the one
  // at 4000 clears it at 4100. The words at 2000, 3000 and 5000 leave Y alone, and the run goes on
  // to 7000 so that an unwanted late change would be seen.
  bench.RunTo(7000);
  // A=1 sets Y whatever B is; A=0, B=1 matches no row and keeps Y; A=0, B=0 clears it.
  EXPECT_EQ(bench.ChangesOf(0), (Changes{{0, 0}, {1100, 1}, {4100, 0}}));
  // The text after the check is built only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(CompilerMessages().messages.empty()) << CompilerMessages().Texts().front();
}

TEST(PldCompiler, ActiveLowColumnIsStoredInvertedAndItsPinNamedPlain) {
  auto model = Compiled(TPLDmodel::kCustomTable, "L-EN A / Y\r\n0 1 / 1\r\n1 0 / 0\r\n");
  // The L- prefix marks the column as active low, so its cells are turned over as they are stored:
  // the 0 in the first row becomes 1 and the 1 in the second becomes 0. Column A keeps its 1.
  EXPECT_EQ(model->table.Get(0, 0, 3), 1);
  EXPECT_EQ(model->table.Get(0, 1, 3), 0);
  EXPECT_EQ(model->table.Get(1, 0, 3), 1);
  EXPECT_EQ(PinList(*model), (std::vector<std::string>{"EN/0", "A/0", "Y/1"}));
}

TEST(PldCompiler, FaultyTableKeepsTheEarlierCompile) {
  const struct {
    int type;
    const char* source;
    // Q is the second entry of its row and the header is the first line, so the first message
    // counts table columns from 0 and lines from 1.
    const char* message;
  } cases[] = {
      {TPLDmodel::kCustomTable, "A B / Y\r\n0 Q / 0\r\n", "Illegal character Q, column 1, line 2"},
      {TPLDmodel::kCustomTable, "A B / Y\r\n0 0 0\r\n", kPldTooManyInputs},
      {TPLDmodel::kCustomTable, "A B Y\r\n0 0 0\r\n", kPldMissingSlash},
      {TPLDmodel::kEspressoTable, ".i 2\r\n.o 1\r\n@\r\n", "Illegal character @ at or above line 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // Each case starts from a good compile, since the point is what survives a failed one: pins,
    // signal names and table size all stay those of kTable.
    auto model = Compiled(TPLDmodel::kCustomTable, kTable);
    const std::vector<std::string> pins = PinList(*model);
    ASSERT_EQ(pins.size(), 3u);
    CompilerMessages().Clear();
    model->pldType = c.type;
    model->text = c.source;
    EXPECT_FALSE(model->Recompile());
    EXPECT_EQ(CompilerMessages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(PinList(*model), pins);
    EXPECT_EQ(SignalNameList(*model), (std::vector<std::string>{"A", "B", "Y"}));
    EXPECT_EQ(model->table.rows, 2);
    EXPECT_EQ(model->table.inputs, 2);
  }
}

TEST(PldCompiler, TablesTakeAtMostOneThousandRows) {
  for (const int type : {TPLDmodel::kCustomTable, TPLDmodel::kEspressoTable}) {
    for (const int rows : {1000, 1001}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(rows));
      std::string source =
          type == TPLDmodel::kCustomTable ? "A B / Y\r\n" : ".i 2\r\n.o 1\r\n.ilb A B\r\n.ob Y\r\n";
      for (int i = 0; i < rows; ++i) source += type == TPLDmodel::kCustomTable ? "0 1 / 1\r\n" : "01 1\r\n";
      CompilerMessages().Clear();
      bool ok = false;
      auto model = Compiled(type, source, &ok);
      // A row too many is no failure: with 1001 rows the compile still succeeds, keeps 1000 and
      // reports the limit once.
      EXPECT_TRUE(ok);
      EXPECT_EQ(model->table.rows, 1000);
      const std::vector<std::string> expected =
          rows == 1000 ? std::vector<std::string>{}
                       : std::vector<std::string>{type == TPLDmodel::kCustomTable
                                                      ? kPldTooManyRows
                                                      : kPldEspressoTooManyRows};
      EXPECT_EQ(CompilerMessages().Texts(), expected);
    }
  }
}

TEST(PldCompiler, EspressoTableReadsCommentsAnywhereAndStopsAtDotE) {
  CompilerMessages().Clear();
  bool ok = false;
  // The line of input names is spelled .i1b here, with a digit, and .ilb in other tests; the
  // reader takes both. What follows .e would bring an illegal character and a third row if it were
  // read.
  auto model = Compiled(TPLDmodel::kEspressoTable,
                        ".i 2\r\n.o 1\r\n.i1b A B\r\n.ob Y\r\n# note\r\n1- 1\r\n# note\r\n01 1\r\n"
                        ".e\r\n@ not read\r\n10 1\r\n",
                        &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(CompilerMessages().messages.empty()) << CompilerMessages().Texts().front();
  EXPECT_EQ(SignalNameList(*model), (std::vector<std::string>{"A", "B", "Y"}));
  EXPECT_EQ(model->table.rows, 2);
  EXPECT_EQ(model->table.columns, 3);
  EXPECT_EQ(model->table.inputs, 2);
  // A dash is stored as -1: the row 1- 1 gives 1, -1, 1 and the row 01 1 gives 0, 1, 1. The last
  // of each three is the output Y.
  const std::vector<int> cells = {1, -1, 1, 0, 1, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(model->table.Get(i % 3, i / 3, 3), cells[i]) << i;
  EXPECT_EQ(PinList(*model), (std::vector<std::string>{"A/0", "B/0", "Y/1"}));
}

TEST(PldCompiler, EspressoNamesNeedTheirCountsFirst) {
  const struct {
    const char* source;
    const char* message;
    // The names the model holds after the message. In the first case the input names were read
    // before .ob came without a count, so A and B remain; in the others the first line of names is
    // already refused.
    std::vector<std::string> names;
  } cases[] = {
      {".i 2\r\n.ilb A B\r\n.ob Y\r\n.o 1\r\n", kPldNoOutputCount, {"A", "B"}},
      {".ilb A B\r\n.i 2\r\n", kPldNoInputCount, {}},
      {".o 1\r\n.ob Y\r\n", kPldNoInputNames, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    CompilerMessages().Clear();
    auto model = Compiled(TPLDmodel::kEspressoTable, c.source);
    EXPECT_EQ(CompilerMessages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(SignalNameList(*model), c.names);
  }
}

// Q1 is declared REGISTERED, so its equation gives the data of the register and not the level of
// the pin. The source names no clock; the compiler adds one.
const std::string kRegistered =
    "CHIP TEST PAL16R4\r\nPIN 1 A\r\nPIN 2 B\r\nPIN 14 Q1 REGISTERED\r\nEQUATIONS\r\nQ1 = A * B\r\n";

TEST(PldCompiler, PalasmRegisteredOutputGetsItsMacrocellAndTheSharedClock) {
  CompilerMessages().Clear();
  auto model = Compiled(TPLDmodel::kPalasmEquations, kRegistered);
  EXPECT_TRUE(CompilerMessages().messages.empty()) << CompilerMessages().Texts().front();
  EXPECT_EQ(model->refname, "TEST");
  EXPECT_EQ(model->devID, "PAL16R4");
  ASSERT_EQ(model->macrocells.GetSize(), 1);
  EXPECT_EQ(static_cast<TFFpla*>(model->macrocells[0])->name, "Q1");
  EXPECT_EQ(SignalNameList(*model), (std::vector<std::string>{"Q1.Q", "A", "B", "Q1.D"}));
  // The registered output has two signals: Q1.Q, its state, and Q1.D, the data the equation
  // drives. The three signals in front of Q1.D count as inputs.
  EXPECT_EQ(model->table.inputs, 3);
  // The signal Q1.Q has the pin Q1. The clock comes after the four other pins, hence its index 4.
  EXPECT_EQ(PinList(*model),
            (std::vector<std::string>{"A/0", "B/0", "Q1/1", "Q1.D/1", "Clock/0"}));
  EXPECT_EQ(model->hasClockPin, 1);
  EXPECT_EQ(model->clockPinIndex, 4);
  for (TModelPin* pin : model->LogicPins()) {
    SCOPED_TRACE(pin->name);
    // Drawn at the symbol pin of its name, by which a part of the parts database finds it.
    EXPECT_EQ(pin->symbolPin, pin->name);
    // The delays are 5, 10 and 20 ns for minimum, typical and maximum, and the rise and fall times
    // 10 ns.
    EXPECT_DOUBLE_EQ(pin->delays.riseMin.GetDouble(), 5e-9);
    EXPECT_DOUBLE_EQ(pin->delays.riseTyp.GetDouble(), 1e-8);
    EXPECT_DOUBLE_EQ(pin->delays.riseMax.GetDouble(), 2e-8);
    EXPECT_DOUBLE_EQ(pin->delays.fallMin.GetDouble(), 5e-9);
    EXPECT_DOUBLE_EQ(pin->customRiseTime.GetDouble(), 1e-8);
    EXPECT_DOUBLE_EQ(pin->customFallTime.GetDouble(), 1e-8);
  }
}

TEST(PldCompiler, RegisteredOutputTakesItsDataAtTheNextRisingClockEdge) {
  CompilerMessages().Clear();
  // Words of A (bit 0), B (bit 1) and Clock (bit 2); the clock rises at 1050, before the data
  // is there, and again at 2000.
  Bench bench(NewModel(TPLDmodel::kPalasmEquations, kRegistered), {"A", "B", "Clock"},
              {{0, 0}, {1000, 3}, {1050, 7}, {1500, 3}, {2000, 7}}, {"Q1.D", "Q1"});
  // The edge at 1050 finds Q1.D still 0, as A and B take effect there at 1100, so Q1 stays 0. The
  // edge at 2000 finds 1, and Q1 follows at 2100. The falling clock at 1500 changes nothing.
  bench.RunTo(3000);
  EXPECT_EQ(bench.ChangesOf(0), (Changes{{0, 0}, {1100, 1}}));
  EXPECT_EQ(bench.ChangesOf(1), (Changes{{0, 0}, {2100, 1}}));
  EXPECT_TRUE(CompilerMessages().messages.empty()) << CompilerMessages().Texts().front();
}

TEST(PldCompiler, PalasmDeclarationsAndSharedClock) {
  auto model = Compiled(TPLDmodel::kPalasmEquations,
                        "PIN ? /OE\r\nPIN 14 Q1 REGISTERED\r\nPIN 15 Q2 REG\r\nEQUATIONS\r\n"
                        "Q1 = A ; comment\r\nQ2 = B * OE\r\n");
  ASSERT_EQ(model->pinDeclarations.GetSize(), 3);
  const auto* oe = static_cast<TPinName*>(model->pinDeclarations[0]);
  EXPECT_EQ(oe->name, "OE");
  // The question mark stands for no pin number and is kept as -1. The slash is taken off the name
  // and kept as the inverted mark.
  EXPECT_EQ(oe->pinNumber, -1);
  EXPECT_EQ(oe->inverted, 1);
  const auto* q2 = static_cast<TPinName*>(model->pinDeclarations[2]);
  // REG works like REGISTERED, and the declaration is stored under the name of the register's
  // state, with .Q added.
  EXPECT_EQ(q2->name, "Q2.Q");
  EXPECT_EQ(q2->pinNumber, 15);
  EXPECT_EQ(q2->storageKind, TPinName::kRegistered);
  // The two registers share one clock pin, so the name must turn up once, and the links of both
  // macrocells have to hold that pin's index.
  int clocks = 0;
  for (TModelPin* pin : model->LogicPins()) clocks += pin->name == kPldClockPinName;
  EXPECT_EQ(clocks, 1);
  ASSERT_EQ(model->macrocells.GetSize(), 2);
  for (CElementInList* element : model->macrocells.Slots()) {
    const auto* cell = static_cast<TFFpla*>(element);
    EXPECT_EQ(cell->links[TFFpla::CLK].used, 1);
    EXPECT_EQ(cell->links[TFFpla::CLK].pinIndex, model->clockPinIndex);
  }
  // The declared OE comes first among the plain pins.
  EXPECT_EQ(PinList(*model).front(), "OE/0");
}

TEST(PldCompiler, EquationFileWithoutEquationsSaysSo) {
  CompilerMessages().Clear();
  Compiled(TPLDmodel::kPalasmEquations, "CHIP TEST PAL16L8\r\nPIN 1 A\r\n");
  EXPECT_EQ(CompilerMessages().Texts(), std::vector<std::string>{kPldNoEquations});
}

// Spaces around the equals sign are optional in a PIN line. PIN X has no number and gives no
// declaration, without a message. The equation runs over two lines, which works because the second
// is indented.
const std::string kSim =
    "%SIGNAL\r\nPIN 2 = A\r\nPIN 3 =B\r\nPIN 4= Y\r\nPIN X = Z\r\n%END\r\n%FIELD\r\n"
    "FIELD BUS = A, B\r\n%END\r\n%EQUATION\r\nY = A *\r\n  B;\r\n%END\r\n";

TEST(PldCompiler, SimStyleSectionsGiveDeclarationsGroupsAndEquations) {
  CompilerMessages().Clear();
  auto model = Compiled(TPLDmodel::kSimEquations, kSim);
  EXPECT_TRUE(CompilerMessages().messages.empty()) << CompilerMessages().Texts().front();
  std::vector<std::pair<std::string, int>> declarations;
  for (CElementInList* element : model->pinDeclarations.Slots()) {
    const auto* declaration = static_cast<TPinName*>(element);
    // In this format the number of a PIN line goes to fieldValue while pinNumber stays -1: PIN 2 =
    // A gives A with fieldValue 2.
    declarations.emplace_back(declaration->name, declaration->fieldValue);
    EXPECT_EQ(declaration->pinNumber, -1);
  }
  EXPECT_EQ(declarations, (std::vector<std::pair<std::string, int>>{{"A", 2}, {"B", 3}, {"Y", 4}}));
  EXPECT_EQ(model->fieldGroups, (std::vector<PldFieldGroup>{{"BUS", {"A", "B"}}}));
  ASSERT_EQ(model->equations.size(), 1u);
  EXPECT_EQ(model->equations[0]->Lhs()->name, "Y");
  EXPECT_EQ(PinList(*model), (std::vector<std::string>{"A/0", "B/0", "Y/1"}));
  // Y = A * B.
  TModelPin* a = model->GetLogicPin(0);
  TModelPin* b = model->GetLogicPin(1);
  // Bit 0 of the word is A and bit 1 is B, so 3 is the one word for which both are 1.
  for (int word = 0; word < 4; ++word) {
    a->logicLevel = static_cast<std::int16_t>(word & 1);
    b->logicLevel = static_cast<std::int16_t>(word >> 1);
    pldtest::EvaluateEquations(*model);
    EXPECT_EQ(model->GetLogicPin(2)->outputLevel, word == 3 ? 1 : 0) << word;
  }

  // Without its indent the line with B no longer continues the one above, and the operator is left
  // without its second operand. The recompile fails, and the earlier pins and equation stay.
  std::string unindented = kSim;
  unindented.replace(unindented.find("  B;"), 4, "B;");
  CompilerMessages().Clear();
  model->text = unindented;
  EXPECT_FALSE(model->Recompile());
  ASSERT_EQ(CompilerMessages().messages.size(), 1u);
  // rfind with position 0 can match at the start and nowhere else, so this checks that the message
  // begins with the fixed text; what follows is not compared.
  EXPECT_EQ(CompilerMessages().Texts()[0].rfind(kPldBinaryOperands, 0), 0u)
      << CompilerMessages().Texts()[0];
  EXPECT_EQ(PinList(*model), (std::vector<std::string>{"A/0", "B/0", "Y/1"}));
  EXPECT_EQ(model->equations.size(), 1u);
}

TEST(PldCompiler, NameAssignedAndReadIsDrivenNotAnInput) {
  CompilerMessages().Clear();
  Bench bench(NewModel(TPLDmodel::kSimEquations, "%EQUATION\r\nX = A;\r\nY = X * B;\r\n%END\r\n"),
              {"A", "B"}, {{0, 0}, {1000, 1}, {2000, 3}, {3000, 2}, {4000, 3}}, {"X", "Y"});
  // Y sees a change of A only after X has changed, which costs a second delay: A falls at 3000, X
  // at 3100 and Y at 3200. At 2000 only B changes, so Y rises after one delay, at 2100.
  bench.RunTo(5000);
  EXPECT_EQ(bench.ChangesOf(0), (Changes{{0, 0}, {1100, 1}, {3100, 0}, {4100, 1}}));
  // Y follows X's change: the model evaluates again when a pin it reads back changes.
  EXPECT_EQ(bench.ChangesOf(1), (Changes{{0, 0}, {2100, 1}, {3200, 0}, {4200, 1}}));
  auto model = Compiled(TPLDmodel::kSimEquations, "%EQUATION\r\nX = A;\r\nY = X * B;\r\n%END\r\n");
  // X is read by the second equation but assigned by the first, so it gets one output pin and no
  // input pin.
  EXPECT_EQ(PinList(*model), (std::vector<std::string>{"A/0", "B/0", "X/1", "Y/1"}));
  EXPECT_TRUE(CompilerMessages().messages.empty()) << CompilerMessages().Texts().front();
}

class PldFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name is part of the folder name, so the tests of this fixture do not share files.
    folder_ = std::filesystem::temp_directory_path() /
              ("pld-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    CompilerMessages().Clear();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = folder_ / name;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // its path is returned. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::filesystem::path folder_;
};

TEST_F(PldFiles, LoadingAFileGivesWhatRecompilingItsTextGives) {
  std::string unixText = kSim;
  // Each pass takes out the carriage return of one line end, so the loop stops when no CRLF is
  // left.
  for (std::size_t at; (at = unixText.find("\r\n")) != std::string::npos;) unixText.erase(at, 1);
  TPLDmodel loaded;
  loaded.pldType = TPLDmodel::kSimEquations;
  loaded.dataFilePath = Write("sim.pld", unixText);
  ASSERT_TRUE(loaded.LoadFromFile());
  // Loading gives the text CRLF line ends again, so the file with bare line feeds compares equal
  // to kSim.
  EXPECT_EQ(loaded.text, kSim);
  auto recompiled = Compiled(TPLDmodel::kSimEquations, kSim);
  EXPECT_EQ(PinList(loaded), PinList(*recompiled));
  // A second load replaces the results of the first; if it added to them, there would be 2
  // equations and 6 declarations below.
  ASSERT_TRUE(loaded.LoadFromFile());
  EXPECT_EQ(PinList(loaded), PinList(*recompiled));
  EXPECT_EQ(SignalNameList(loaded), SignalNameList(*recompiled));
  EXPECT_EQ(loaded.equations.size(), 1u);
  EXPECT_EQ(loaded.pinDeclarations.GetSize(), 3);
  EXPECT_TRUE(CompilerMessages().messages.empty()) << CompilerMessages().Texts().front();

  // A relative path is read from the circuit's folder.
  TPLDmodel relative;
  relative.pldType = TPLDmodel::kSimEquations;
  relative.dataFilePath = "sim.pld";
  ASSERT_TRUE(relative.LoadFromFile(folder_.string()));
  EXPECT_EQ(PinList(relative), PinList(*recompiled));
}

TEST_F(PldFiles, UnreadableFilesLeaveTheModelAsItWas) {
  const std::string big = Write("big.pld", std::string(2 << 20, ' '));
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {(folder_ / "missing.pld").string(), kPldNullFile},
      {big, big + " is not a readable data file of at most 1 MB."},
      {folder_.string(), folder_.string() + " is not a readable data file of at most 1 MB."},
      {"/dev/zero", "/dev/zero is not a readable data file of at most 1 MB."},
  };
  // A missing file has its own message. The other paths exist but are 2 MB long, a folder, or a
  // device that never reports an end, so the reader has to stop by a limit of its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto model = Compiled(TPLDmodel::kCustomTable, kTable);
    model->dataFilePath = c.path;
    CompilerMessages().Clear();
    EXPECT_FALSE(model->LoadFromFile());
    EXPECT_EQ(CompilerMessages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(model->text, kTable);
    EXPECT_EQ(PinList(*model), (std::vector<std::string>{"A/0", "B/0", "Y/1"}));
    EXPECT_EQ(model->table.rows, 2);
  }
}

TEST(PldCompiler, RecompileTakesTheOldPinsOffTheirWires) {
  LogicCircuit circuit;
  TPLDmodel* model = circuit.Add(NewModel(TPLDmodel::kCustomTable, kTable), "U1");
  ASSERT_TRUE(model->Recompile());
  auto* source = circuit.Source("S1", 1, {{0, 0}});
  CWire* wire = circuit.Join({source->Out(0), LogicCircuit::Pin(model, "A")});
  ASSERT_EQ(wire->GetModelPins().size(), 2u);
  ASSERT_TRUE(model->Recompile());
  // Recompiling makes new pins, so the wire keeps only the source's pin and the new A has no wire.
  // Wires have to be joined again after a recompile.
  EXPECT_EQ(wire->GetModelPins(), (std::vector<CBehPin*>{source->Out(0)}));
  EXPECT_EQ(LogicCircuit::Pin(model, "A")->GetWire(), nullptr);
}

TEST(PldCompiler, TableWithoutRowsSchedulesNothing) {
  LogicCircuit circuit;
  TPLDmodel* model = circuit.Add(NewModel(TPLDmodel::kCustomTable, "A / Y\r\n"), "U1");
  ASSERT_TRUE(model->Recompile());
  ASSERT_EQ(PinList(*model), (std::vector<std::string>{"A/0", "Y/1"}));
  // The output level is set to 1 beforehand, so an evaluation that took the empty table for a 0
  // would have a change to schedule.
  model->GetLogicPin(1)->outputLevel = 1;
  model->Evaluate(&circuit.doc, nullptr);
  EXPECT_TRUE(circuit.doc.GetEventList().IsEmpty());
}

TEST(PldCompiler, EarlierEventChangesNoPinButTheMacrocellsRun) {
  LogicCircuit circuit;
  TPLDmodel* model = circuit.Add(NewModel(TPLDmodel::kPalasmEquations, kRegistered), "U1");
  ASSERT_TRUE(model->Recompile());
  model->Reset(&circuit.doc, nullptr, true);
  circuit.doc.m_logicTime = 500;
  TModelPin* a = LogicCircuit::Pin(model, "A");
  TModelPin* d = LogicCircuit::Pin(model, "Q1.D");
  TModelPin* clock = LogicCircuit::Pin(model, "Clock");
  TModelPin* q = LogicCircuit::Pin(model, "Q1");
  // The data is high and the clock has risen since the macrocell last looked.
  d->currentLevel = 1;
  // Previous level 0 and current level 1 make the rising edge on which the macrocell takes its
  // data.
  clock->previousInputLevel = 0;
  clock->currentLevel = 1;
  const int before = a->currentLevel;
  // The event carries level 1, so checking that the pin was left alone means something only if the
  // pin did not have that level already.
  ASSERT_NE(before, 1);
  CLogicEvent event;
  event.pin = a;
  event.time = 400;
  event.level = 1;
  event.strength = 3;
  model->ApplyEvent(event, &circuit.doc, nullptr);
  EXPECT_EQ(a->currentLevel, before);
  // The event at 400 lies before the current time 500 and is not put on its pin, yet ApplyEvent
  // still runs the macrocell, which takes the 1 and schedules the change of Q1.
  EXPECT_EQ(q->outputLevel, 1);
  EXPECT_FALSE(circuit.doc.GetEventList().IsEmpty());
}

TEST(PldCompiler, InitDefaultsGivesANewModel) {
  auto model = Compiled(TPLDmodel::kPalasmEquations, kRegistered);
  ASSERT_FALSE(model->LogicPins().empty());
  // InitDefaults has to undo the whole compile, the clock included: a clockPinIndex kept from it
  // would point into an empty pin list.
  model->InitDefaults();
  const TPLDmodel fresh;
  EXPECT_EQ(model->pldType, fresh.pldType);
  EXPECT_EQ(model->pins.GetSize(), 0);
  EXPECT_EQ(model->macrocells.GetSize(), 0);
  EXPECT_EQ(model->signalNames.GetSize(), 0);
  EXPECT_EQ(model->pinDeclarations.GetSize(), 0);
  EXPECT_TRUE(model->equations.empty());
  EXPECT_EQ(model->table.rows, 0);
  EXPECT_EQ(model->table.columns, 0);
  EXPECT_EQ(model->hasClockPin, 0);
  EXPECT_EQ(model->clockPinIndex, -1);
}

TEST(PldCompiler, SettersTakeTheFormatAndTheText) {
  TPLDmodel model;
  CBehavior& behavior = model;
  // The setters are called through the base class. The format comes as text, 3 meaning
  // kSimEquations, and the pins are checked after the Recompile that follows.
  behavior.SetPLDtype("3");
  behavior.SetText("%EQUATION\r\nY = A;\r\n%END\r\n");
  EXPECT_EQ(model.pldType, TPLDmodel::kSimEquations);
  ASSERT_TRUE(model.Recompile());
  EXPECT_EQ(PinList(model), (std::vector<std::string>{"A/0", "Y/1"}));
}

TEST(PldServices, TextFileLinesEndInCrLf) {
  // A last line without an end gets one, a line that already ends in CRLF gets no second carriage
  // return, and empty text stays empty instead of becoming one empty line.
  EXPECT_EQ(ToCrLfLines("a\nb"), "a\r\nb\r\n");
  EXPECT_EQ(ToCrLfLines("a\r\nb\r\n"), "a\r\nb\r\n");
  EXPECT_EQ(ToCrLfLines(""), "");
}

TEST(PldServices, NumbersAndParentheses) {
  for (const char* text : {"12", " -3.5e2 ", ".5"}) EXPECT_TRUE(IsNumber(text)) << text;
  // A second point, a sign or exponent without digits, hexadecimal and empty text are refused,
  // while blanks around a number are accepted above.
  for (const char* text : {"1.2.3", "", "+", "1e", "0x1F"}) EXPECT_FALSE(IsNumber(text)) << text;
  for (const char* text : {"", "  ", "(a(b))"})
    EXPECT_TRUE(TPLDmodel::ParenthesesBalanced(text)) << text;
  // Equal counts are not enough: the last two texts have one parenthesis of each kind, but close
  // before anything is open.
  for (const char* text : {"(a", "a)(", ")("})
    EXPECT_FALSE(TPLDmodel::ParenthesesBalanced(text)) << text;
}

}  // namespace
}  // namespace skemora
