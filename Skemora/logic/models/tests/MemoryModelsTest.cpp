// The memory models: contents texts parsed with their messages, ROMs and RAMs on a bench of the
// logic run, the RAMs' reset by mode, and their circuit text, property lines and archive forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "ModelForms.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/MemoryModels.h"
#include "skemora/ModelContext.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::All;
using testing::Bits;
using testing::Levels;
using testing::ModelBench;
using testing::Names;
using testing::Out;
using testing::RunInOrder;
using testing::operator+;

// The model context and the message list are shared by the whole process, so SetUp puts both in a
// known state before a test runs. The read and written versions are set again afterwards because
// testing::Read leaves fileVersionRead at the version it was given, and a later test would
// otherwise read its archive as that older version.
class Memory : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLogicModels();
    Context().fileVersionRead = ModelContext::kWriteVersion;
    Context().fileVersionWritten = ModelContext::kWriteVersion;
    Context().loadError = false;
    Messages().Clear();
  }
  void TearDown() override {
    Context().fileVersionRead = ModelContext::kWriteVersion;
    Context().fileVersionWritten = ModelContext::kWriteVersion;
  }
};

// The caller takes the model over: a test either holds it in a unique_ptr or hands it to a
// ModelBench, where it becomes part of the bench's document. A wrong class gives null and a failed
// expectation but does not stop the test.
template <class T>
T* Make(int classID) {
  T* model = dynamic_cast<T*>(CreateDigitalModel(classID));
  EXPECT_NE(model, nullptr) << classID;
  return model;
}

// Name k expects bit k of the value, so 0x5A over Out0 to Out7 expects 1 at Out1, Out3, Out4 and
// Out6 and 0 at the rest. The value is 64 bits wide so that 32 names can be served without the
// sign getting in the way.
std::vector<Out> Word(const std::vector<std::string>& names, std::int64_t value,
                      std::int32_t strength = 3) {
  std::vector<Out> out;
  for (std::size_t k = 0; k < names.size(); ++k)
    out.push_back({names[k], static_cast<std::int32_t>(value >> k & 1), strength});
  return out;
}

// ---- contents text ---------------------------------------------------------------------------

TEST_F(Memory, AContentsTextSetsItsWordsAndShowsItsFaultsWithTheirLines) {
  // The ROM has 32 words of 8 bits and the text is hexadecimal, so "3 A0" puts 160 at 3. A value
  // out of range costs its own record and reading goes on, while a character fault ends the parse:
  // in "4\r\n5 6" the good second line sets nothing. Records completed before the fault stay, as
  // "1 1" does. The message has a full stop after "Character" when the fault comes before the
  // value's first digit, and none when it comes after one.
  const struct {
    const char* name;
    const char* text;
    std::vector<std::pair<int, std::int64_t>> set;  // every other word -1
    std::vector<std::string> messages;
  } cases[] = {
      {"two lines and a comment", "0 1F\r\n3 A0 ; c\r\n", {{0, 31}, {3, 160}}, {}},
      {"address too large", "20 1", {}, {"Illegal Address.  (0<= address <= 31) at (or above) line 1"}},
      {"value too large, the next line read",
       "5 100\r\n6 7",
       {{6, 7}},
       {"Illegal content value.  (0<= value <= 255) at (or above) line 1"}},
      {"a stray letter in a value", "5 2G", {}, {"Illegal Character at (or above) line 1"}},
      {"an address alone on its line", "4\r\n5 6", {}, {"Illegal Character. at (or above) line 1"}},
      {"blank, comma, blank between records", "1 2 , 3 4", {{1, 2}, {3, 4}}, {}},
      {"a comma right after a value", "1 2, 3 4", {}, {"Illegal Character at (or above) line 1"}},
      {"comment lines", "; x\r\n' y\r\n2 7", {{2, 7}}, {}},
      {"a long address is read whole", "10000001F 1", {},
       {"Illegal Address.  (0<= address <= 31) at (or above) line 1"}},
      {"a later record wins", "2 1\n2 9", {{2, 9}}, {}},
      {"the line of a later fault", "1 1\n\n2 X", {{1, 1}}, {"Illegal Character. at (or above) line 3"}},
      {"a semicolon ends a value", "1 5;2 6", {{1, 5}, {2, 6}}, {}},
      {"lower-case digits", "a ff", {{10, 255}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Messages().Clear();
    std::unique_ptr<TROM32> rom(Make<TROM32>(4));
    // The result is true even for the texts with faults: it tells that the class parses contents,
    // and faults are seen in the messages alone.
    ASSERT_TRUE(rom->SetContentsFromText(c.text));
    std::vector<std::int64_t> expected(32, -1);
    for (const auto& [address, value] : c.set) expected[static_cast<std::size_t>(address)] = value;
    EXPECT_EQ(rom->words, expected);
    EXPECT_EQ(Messages().Texts(), c.messages);
  }
}

// The base classes have no words to fill, so they answer false and leave the list empty; a sized
// class such as TROM32 answers true.
TEST_F(Memory, TheBasesParseNothing) {
  TROM rom;
  TCustomDev dev;
  EXPECT_FALSE(rom.SetContentsFromText("0 1"));
  EXPECT_FALSE(dev.SetContentsFromText("0 1"));
  EXPECT_TRUE(rom.words.empty());
}

// ---- ROMs on the run -------------------------------------------------------------------------

TEST_F(Memory, AROMDrivesItsWordWhileEnabled) {
  TROM32* rom = Make<TROM32>(4);
  rom->SetText("1F 80");
  ModelBench bench(rom);
  const std::vector<std::string> out = Names("Out", 0, 8);
  // Strength tells two kinds of unknown apart: level -1 at strength 3 is an output driven with an
  // unknown value, and -1 at strength 1 is a released one. The third case first sets A0 back to 1,
  // so the address is 31 again, which holds 80; the unknowns in the last two cases therefore come
  // from EN and A3, not from an empty word.
  RunInOrder(bench, {
                        {"address 31", Bits("A", 0, 5, 31) + Levels{{"EN", 1}}, Word(out, 0x80)},
                        {"address 30 has no word", {{"A0", 0}}, All(out, -1, 3)},
                        {"EN 0 releases", {{"A0", 1}, {"EN", 0}}, All(out, -1, 1)},
                        {"EN unknown", {{"EN", -1}}, All(out, -1, 3)},
                        {"an unknown address bit", {{"EN", 1}, {"A3", -1}}, All(out, -1, 3)},
                    });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Memory, TheWideROMDrivesAll32BitsAndThe4KROMIsEnabledLow) {
  TROM256* wide = Make<TROM256>(50);
  wide->SetText("FF FFFFFFFF\r\n1 12345678");
  // The word is held as 4294967295 in 64 bits, which keeps a word with all 32 bits set distinct
  // from -1, the mark of a word that was not set.
  EXPECT_EQ(wide->words[255], 0xFFFFFFFF);
  ModelBench wideBench(wide);
  const std::vector<std::string> out32 = Names("Out", 0, 32);
  RunInOrder(wideBench, {
                            {"address FF", Bits("A", 0, 8, 0xFF) + Levels{{"EN", 1}}, All(out32, 1, 3)},
                            {"address 1", Bits("A", 0, 8, 1), Word(out32, 0x12345678)},
                        });

  TROM4K* big = Make<TROM4K>(122);
  big->SetText("FFF 5A");
  ModelBench bigBench(big);
  const std::vector<std::string> out = Names("Out", 0, 8);
  // This class takes EN the other way round from TROM32 and TROM256: level 1 releases the outputs
  // and 0 drives the word.
  RunInOrder(bigBench, {
                           {"EN 1 is off", Bits("A", 0, 12, 0xFFF) + Levels{{"EN", 1}}, All(out, -1, 1)},
                           {"EN 0 is on", {{"EN", 0}}, Word(out, 0x5A)},
                       });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Memory, AMemoryMissingAPinIsReportedOnceAndNotEvaluated) {
  for (int classID : {4, 54}) {
    SCOPED_TRACE(classID);
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(classID);
    testing::RemovePin(model, "Out0");
    ModelBench bench(model);
    // The level itself is not what is tested. It is taken once the bench has settled, and two
    // changes of A0 must neither move it nor add a second message.
    const std::int32_t level = bench.Level("Out1");
    bench.Set({{"A0", 1}});
    bench.Set({{"A0", 0}});
    EXPECT_EQ(bench.Level("Out1"), level);
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{std::string(classID == 4 ? kRomPinsMissing : kRamPinsMissing)});
  }
}

// ---- RAMs on the run -------------------------------------------------------------------------

TEST_F(Memory, ARAMStoresWhatIsWrittenAndReadsItBack) {
  ModelBench bench(Make<TRAM1024>(54));
  const std::vector<std::string> out = Names("Out", 0, 8);
  // G1 selects the RAM, and Read/Write stores at 0 and reads at 1. RunInOrder applies one input at
  // a time, so the order in a case matters: the first write sets address and data before G1 rises,
  // and moving from 5 to 6 passes through 7, which does no harm because the RAM is reading. In the
  // second write, In3 turns unknown after Read/Write has fallen with 5A still on the inputs, so 5A
  // read back from 6 would mean that the later change was missed. One unknown input makes the
  // whole word unknown.
  RunInOrder(bench,
             {
                 {"write 5A at 5",
                  Bits("A", 0, 10, 5) + Bits("In", 0, 8, 0x5A) + Levels{{"Read/Write", 0}, {"G1", 1}},
                  All(out, -1, 1)},
                 {"read", {{"Read/Write", 1}}, Word(out, 0x5A)},
                 {"address 6 is unknown", {{"A1", 1}, {"A0", 0}}, All(out, -1, 3)},
                 {"not selected", {{"G1", 0}}, All(out, -1, 1)},
                 {"G1 unknown", {{"G1", -1}}, All(out, -1, 3)},
                 {"write 6 with In3 unknown", {{"G1", 1}, {"Read/Write", 0}, {"In3", -1}}, All(out, -1, 1)},
                 {"reads unknown", {{"Read/Write", 1}}, All(out, -1, 3)},
                 {"5 kept", {{"A1", 0}, {"A0", 1}}, Word(out, 0x5A)},
             });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Memory, TheSmallRAMKeepsBitsAndIsLowWhenNotSelected) {
  ModelBench bench(Make<TRAM16x4>(5));
  const std::vector<std::string> out = Names("Out", 0, 4);
  // Unlike TRAM1024, this class gives level 0 at strength 1 when not selected, and it stores bit
  // by bit. The inputs are 1101 with In1 then made unknown, so Out1 alone reads back unknown.
  RunInOrder(bench, {
                        {"not selected", Bits("A", 0, 4, 3) + Levels{{"G1", 0}}, All(out, 0, 1)},
                        {"write with In1 unknown",
                         Bits("In", 0, 4, 0b1101) + Levels{{"In1", -1}, {"Read/Write", 0}, {"G1", 1}},
                         All(out, -1, 1)},
                        {"read", {{"Read/Write", 1}}, {{"Out0", 1, 3}, {"Out1", -1, 3}, {"Out2", 1, 3}, {"Out3", 1, 3}}},
                    });
}

// The cells are filled when the run is reset, which the ModelBench constructor does, so the mode
// and the contents must be set before the bench is built.
TEST_F(Memory, ResetFillsTheCellsByTheInitialMode) {
  std::unique_ptr<TRAM1024> fresh(Make<TRAM1024>(54));
  EXPECT_EQ(fresh->initMode, 2);
  const struct {
    int mode;
    std::int64_t word5;
    // Mode 0 fills with zero, mode 1 with the number 1 (not with all bits set) and mode 2 with
    // unknown. Mode 4 takes the contents text and leaves words it does not name unknown, so 5 gets
    // 5A and 6 stays -1.
    std::int64_t word6;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, -1, -1}, {4, 0x5A, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto* ram = Make<TRAM1024>(54);
    ram->initMode = c.mode;
    ram->SetText("5 5A");
    ModelBench bench(ram);
    EXPECT_EQ(ram->cells[5], c.word5);
    EXPECT_EQ(ram->cells[6], c.word6);
    EXPECT_EQ(ram->cells[1000], c.word6);
  }
  // Mode 3 fills with values within the word's 8 bits, and a second new RAM must get the same
  // ones, so a run with this mode can be repeated.
  std::vector<std::int64_t> first;
  for (int run = 0; run < 2; ++run) {
    auto* ram = Make<TRAM1024>(54);
    ram->initMode = 3;
    ModelBench bench(ram);
    for (const std::int64_t word : ram->cells) {
      EXPECT_GE(word, 0);
      EXPECT_LE(word, 255);
    }
    if (run == 0) {
      first = ram->cells;
    } else {
      EXPECT_EQ(ram->cells, first);
    }
  }
  auto* small = Make<TRAM16x4>(5);
  small->initMode = 4;
  small->SetText("2 A");
  ModelBench bench(small);
  // Entry 0 is the lowest bit: A is 1010, which is stored as 0, 1, 0, 1.
  EXPECT_EQ(small->bits[2], (std::array<std::int32_t, 4>{0, 1, 0, 1}));
  EXPECT_EQ(small->bits[3], (std::array<std::int32_t, 4>{-1, 0, 0, 0}));
}

// ---- forms -----------------------------------------------------------------------------------

TEST_F(Memory, ContentsAndModeGoThroughTheCircuitText) {
  std::unique_ptr<TROM32> rom(Make<TROM32>(4));
  rom->SetText("1F 80");
  std::unique_ptr<CDigitalModel> romBack = testing::ReadBlock(rom->GetText());
  // This pointer only borrows; romBack owns the model that was read.
  auto* romRead = dynamic_cast<TROM32*>(romBack.get());
  ASSERT_NE(romRead, nullptr);
  EXPECT_EQ(romRead->words, rom->words);
  EXPECT_EQ(romRead->contentsText, "1F 80");

  std::unique_ptr<TRAM1024> ram(Make<TRAM1024>(54));
  ram->initMode = 4;
  ram->SetContentsFromText("5 5A");
  std::unique_ptr<CDigitalModel> ramBack = testing::ReadBlock(ram->GetText());
  auto* ramRead = dynamic_cast<TRAM1024*>(ramBack.get());
  ASSERT_NE(ramRead, nullptr);
  EXPECT_EQ(ramRead->initMode, 4);
  EXPECT_EQ(ramRead->initialWords, ram->initialWords);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Memory, ThePropertyLinesEndWithTheContentsWhenItsParenthesesBalance) {
  Context().netlistLineTerminator = "\r\n";
  std::unique_ptr<TROM32> rom(Make<TROM32>(4));
  rom->contentsText = "1F 80\r\n";
  const std::string lines = rom->GetEdifProperties();
  // The contents go in as they stand, with their own line end, between the opening line and the
  // closing parenthesis. Comparing just the end of the lines leaves the other properties out of
  // this test.
  const std::string tail = "(property Text\r\n1F 80\r\n)\r\n";
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(lines.substr(lines.size() - tail.size()), tail);
  // An open parenthesis in the contents would take the property's closing one for itself, so the
  // whole property is left out.
  rom->contentsText = "(";
  EXPECT_EQ(rom->GetEdifProperties().find("Text"), std::string::npos);
}

TEST_F(Memory, EachClassRoundTripsThroughTheArchiveByteForByte) {
  for (int classID : {4, 50, 122, 5, 54, 121}) {
    SCOPED_TRACE(classID);
    std::unique_ptr<TCustomDev> model(Make<TCustomDev>(classID));
    // Reading numbers the pins by their places, so they are numbered the same way before the first
    // write; otherwise the second write could differ in the ids alone.
    testing::Numbered(model.get());
    // Address 3 and value 9 fit the smallest class here, 16 words of 4 bits.
    model->SetText("3 9");
    model->contentsText = "3 9";
    model->contentsFilePath = "roms/a.txt";
    // A new RAM has mode 2, so a 1 that comes back was really read from the archive.
    if (auto* ram = dynamic_cast<TSizedRAM*>(model.get())) ram->initMode = 1;
    const std::string bytes = testing::Write(*model, ModelContext::kWriteVersion);
    auto back = testing::Read<TCustomDev>(bytes, ModelContext::kWriteVersion);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetModelClassName(), model->GetModelClassName());
    // Writing the copy again also covers the fields that are not compared one by one below.
    EXPECT_EQ(testing::FirstDifference(testing::Write(*back, ModelContext::kWriteVersion), bytes),
              std::string::npos);
    EXPECT_EQ(back->contentsFilePath, "roms/a.txt");
    if (auto* rom = dynamic_cast<TROM*>(back.get())) {
      EXPECT_EQ(rom->words[3], 9);
    }
    if (auto* ram = dynamic_cast<TSizedRAM*>(back.get())) {
      EXPECT_EQ(ram->initMode, 1);
      EXPECT_EQ(ram->initialWords[3], 9);
    }
  }
}

TEST_F(Memory, OlderROMRecordsReadWhatTheirFilesHold) {
  std::unique_ptr<TROM32> rom(Make<TROM32>(4));
  testing::Numbered(rom.get());
  rom->contentsText = "2 44";
  std::string bytes = testing::Write(*rom, 46);
  // Version 46 wrote no path: drop the empty string at the end.
  ASSERT_EQ(bytes.back(), '\0');
  // testing::Read expects no bytes to be left over, so the extra byte would fail the test.
  bytes.pop_back();
  auto old = testing::Read<TROM32>(bytes, 46);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->contentsText, "2 44");
  EXPECT_EQ(old->words[2], 0x44);

  std::unique_ptr<TROM256> wide(Make<TROM256>(50));
  testing::Numbered(wide.get());
  auto* en = dynamic_cast<TModelPin*>(wide->FindModelPin("En"));
  ASSERT_NE(en, nullptr);
  // Reading at version 89 sets the flag to 1 whatever was stored, and from 90 the stored value
  // counts. Storing 0 makes the two results differ.
  en->isInverted = 0;
  const std::string wideBytes = testing::Write(*wide, 89);
  auto wideOld = testing::Read<TROM256>(wideBytes, 89);
  ASSERT_NE(wideOld, nullptr);
  EXPECT_EQ(dynamic_cast<TModelPin*>(wideOld->FindModelPin("En"))->isInverted, 1);
  auto wideNew = testing::Read<TROM256>(testing::Write(*wide, 90), 90);
  EXPECT_EQ(dynamic_cast<TModelPin*>(wideNew->FindModelPin("En"))->isInverted, 0);
}

TEST_F(Memory, ACloneOfARAMKeepsItsModeButNotItsCells) {
  std::unique_ptr<TRAM1024> ram(Make<TRAM1024>(54));
  ram->initMode = 0;
  // Cells belong to the run and the initial words to the model. The copy gets 12 as its initial
  // word at 7, but its cells are still unknown: even mode 0 has not filled them, since that waits
  // for a reset.
  ram->cells[7] = 0x33;
  ram->SetContentsFromText("7 12");
  std::unique_ptr<TRAM1024> copy(static_cast<TRAM1024*>(ram->Clone()));
  EXPECT_EQ(copy->initMode, 0);
  EXPECT_EQ(copy->cells[7], -1);
  EXPECT_EQ(copy->initialWords[7], 0x12);

  std::unique_ptr<TROM32> rom(Make<TROM32>(4));
  rom->SetText("1 2");
  std::unique_ptr<TROM32> romCopy(static_cast<TROM32*>(rom->Clone()));
  EXPECT_EQ(romCopy->words, rom->words);
  EXPECT_EQ(romCopy->contentsText, "1 2");
}

}  // namespace
}  // namespace skemora
