// Test vector files loaded into a circuit's code-model digital sources: their vector texts and
// stimulus tables, the columns of missing sources, bad times and files that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Columns go to the sources by header name. The "-" and the lower-case "x" add no entry at their
// time, so IN1 gets rows at 0 and 10 only, and IN2 at 0 and 12.5.
constexpr const char* kTwoSources = "time IN1 IN2\r\n0 0 0\r\n10 1 -\r\n12.5 x 1\r\n";

// Builds a document with three one-bit sources and one four-bit source, each on its own model,
// then loads small vector files into it. A load is checked in two places: the raw text kept on the
// behavior (Vector) and the bit-by-bit stimulus table in the model's first value (Table). Problems
// are read back from the recorded messages, which outlive a single load, so tests that load
// repeatedly clear them between loads.
class TestVectorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().Clear();
    for (const char* name : {"IN1", "IN2", "IN3"}) Source(name, 1);
    Source("W4", 4);
  }

  // A code-model digital source of its own model, whose first parameter is its table text.
  CXSpiceBehavior* Source(const std::string& name, int bits) {
    auto* b = dynamic_cast<CXSpiceBehavior*>(CreateBehaviorByType(56, name));
    b->refname = name;
    b->bitCount = static_cast<std::int16_t>(bits);
    // The model name is derived from the source's name, so no two sources share a table and a load
    // into one can't show up in another.
    CPrimitiveModel* model = testing::ProcessModel(doc, name + "_model", "d_source", 0,
                                                   {{"input", ""}});
    model->GetModelType()->definitions[0]->type = kParmSet | kTypeParseTree;
    // Each source's type differs from the last one made until its table is a file text: the
    // document gave it a name of its own.
    model->GetModelType()->name = "d_source";
    // Comes after the definition's type is changed, so that the values are rebuilt against the new
    // type.
    model->RebuildValues();
    b->SetProcessModel(model);
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    part->SetBehavior(b);
    CCktDoc::AddToSharedList(doc.parts, part);
    sources[name] = b;
    return b;
  }

  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // path is returned. Binary mode keeps "\r\n" and "\n" exactly as the test wrote them. A second
  // call with the same name overwrites the first file.
  std::string File(const std::string& text, const std::string& name = "vectors.txt") {
    const std::string path = platform::testing::TempDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Uses at(), so a misspelled source name throws instead of adding a null entry to the map.
  std::string Vector(const std::string& name) { return sources.at(name)->vectorText; }
  CValue* Table(const std::string& name) { return sources.at(name)->processModel->GetValue(0); }

  CCktDoc doc;
  std::map<std::string, CXSpiceBehavior*> sources;
};

TEST_F(TestVectorsTest, EachNamedSourceTakesItsColumnAndItsTableIsRebuilt) {
  sources["IN3"]->vectorText = "0 1\r\n";
  const std::string path = File(kTwoSources);
  const std::uint16_t type = Table("IN1")->GetType();
  // The second pass loads the same file again and expects identical texts: a load replaces a
  // source's rows and does not append to them.
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(doc.LoadTestVectorFile(path));
    EXPECT_EQ(Vector("IN1"), "0n 0\r\n10n 1\r\n");
    EXPECT_EQ(Vector("IN2"), "0n 0\r\n12500p 1\r\n");
    // The table writes a space after every bit, the last one included, unlike the vector text.
    EXPECT_EQ(Table("IN1")->GetText(), "0n 0 \r\n10n 1 \r\n");
    EXPECT_EQ(Table("IN2")->GetText(), "0n 0 \r\n12500p 1 \r\n");
    EXPECT_TRUE(Table("IN1")->IsGiven());
    EXPECT_TRUE(Table("IN2")->IsGiven());
    EXPECT_EQ(Table("IN1")->GetType(), type);
  }
  // IN3 has no column in the file, so its earlier text stays and its table is still not given.
  EXPECT_EQ(Vector("IN3"), "0 1\r\n");
  EXPECT_FALSE(Table("IN3")->IsGiven());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(Messages().Texts().empty());
}

// Times are read as nanoseconds. A whole number keeps "n"; otherwise the time is rounded to
// picoseconds: 0.0005 ns is 0.5 ps and becomes 1p, while 0.0004 ns becomes 0p. Each load starts
// its time order afresh, so 0.25 is accepted after the earlier file's 7.
TEST_F(TestVectorsTest, TimesAreWholeNanosecondsOrRoundedPicoseconds) {
  const struct {
    const char* time;
    const char* written;
  } cases[] = {{"7", "7n"},          {"0.25", "250p"}, {"2.5", "2500p"},
               {"0.0005", "1p"},     {"0.0004", "0p"}, {"1e3", "1000n"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(doc.LoadTestVectorFile(File(std::string("IN1\n") + c.time + " 1\n")));
    EXPECT_EQ(Vector("IN1"), std::string(c.written) + " 1\r\n") << c.time;
  }
}

TEST_F(TestVectorsTest, StatesExpandAsUnknownsAndValuesAsTheirBits) {
  // Commas and tabs separate words too; a comment runs to the line end.
  ASSERT_TRUE(doc.LoadTestVectorFile(
      File("; stimulus\r\ntime,IN1\tIN2 W4 ' the sources\r\n0 X z A ; first\r\n")));
  EXPECT_EQ(Table("IN1")->GetText(), "0n U \r\n");
  EXPECT_EQ(Table("IN2")->GetText(), "0n Uz \r\n");
  // Bits are written lowest first: hex A is 1010, which gives 0 1 0 1.
  EXPECT_EQ(Table("W4")->GetText(), "0n 0 1 0 1 \r\n");
  // A short line takes its missing words from the next.
  ASSERT_TRUE(doc.LoadTestVectorFile(File("IN1 W4\r\n0 1\r\nF\r\n5 0 3\r\n")));
  // The row "0 1" lacks W4's word, so F is taken from the following line and "5 0 3" then starts a
  // new row.
  EXPECT_EQ(Vector("W4"), "0n F\r\n5n 3\r\n");
  EXPECT_EQ(Table("W4")->GetText(), "0n 1 1 1 1 \r\n5n 1 1 0 0 \r\n");
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(TestVectorsTest, AMissingSourceKeepsItsColumnAndIsNamedOnce) {
  sources["IN2"]->vectorText = "kept\r\n";
  // A's words are still consumed, so IN1 reads the third word of each row. Two rows use the
  // missing column, yet only one message appears.
  ASSERT_TRUE(doc.LoadTestVectorFile(File("time A IN1\r\n0 1 1\r\n4 0 0\r\n")));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Source A not found"});
  EXPECT_EQ(Vector("IN1"), "0n 1\r\n4n 0\r\n");

  Messages().Clear();
  sources["IN1"]->vectorText = "kept\r\n";
  // The leading "t" is passed over like "time" and is not reported as a source. The load succeeds
  // even though no column finds its source.
  ASSERT_TRUE(doc.LoadTestVectorFile(File("t A\r\n0 1\r\n")));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Source A not found"});
  EXPECT_EQ(Vector("IN1"), "kept\r\n");
  EXPECT_EQ(Vector("IN2"), "kept\r\n");
}

TEST_F(TestVectorsTest, ABadTimeSkipsItsLine) {
  const struct {
    const char* file;
    const char* message;
    const char* vector;
  } cases[] = {
      {"IN1\r\n5 1\r\n3 0\r\n", "Bad time 3 at (or above) line 3", "5n 1\r\n"},
      {"\r\nIN1\r\n1 1\r\nsoon 0\r\n2 0\r\n", "Bad time soon at (or above) line 4",
       "1n 1\r\n2n 0\r\n"},
      // Beyond what the stimulus table's times hold (a fuzzed file's).
      {"IN1\n66666666666666666666660 0\n1 1\n",
       "Bad time 66666666666666666666660 at (or above) line 2", "1n 1\r\n"},
      {"IN1\n1e300 0\n", "Bad time 1e300 at (or above) line 2", ""},
  };
  // Rejected times do not fail the load, and later good rows still count: 2 is accepted after
  // "soon", and 1 after the oversized time, so a rejected time does not become the new lower
  // bound. Blank lines count towards the reported line number.
  for (const auto& c : cases) {
    Messages().Clear();
    ASSERT_TRUE(doc.LoadTestVectorFile(File(c.file)));
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message}) << c.file;
    EXPECT_EQ(Vector("IN1"), c.vector) << c.file;
  }
  // The fuzzer's input whose time ran past a 64-bit count of nanoseconds.
  Messages().Clear();
  // The words left on the line after the bad time are dropped with it, so "9m" causes no second
  // message.
  ASSERT_TRUE(doc.LoadTestVectorFile(File("W4 \n66666666666666666666660 0 1 9m 0")));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Bad time 66666666666666666666660 at (or above) line 2"});
}

TEST_F(TestVectorsTest, AFileThatCannotBeReadWholeChangesNoSource) {
  const std::string folder = platform::testing::TempDir() + "/a_folder.txt";
  std::filesystem::create_directories(folder);
  // The content would be valid but for the 2,097,152 spaces in the middle, so it is the size that
  // makes this load fail.
  const std::string large = File("IN1\r\n" + std::string(2 << 20, ' ') + "\r\n0 1\r\n", "big.txt");
  for (const std::string& path : {folder + "/missing.txt", folder, large}) {
    Messages().Clear();
    // Reset on each pass, so every path has to raise the flag itself.
    Context().loadError = false;
    sources["IN1"]->vectorText = "kept\r\n";
    doc.LoadTestVectorsCommand(path);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't process commands."}) << path;
    EXPECT_EQ(Vector("IN1"), "kept\r\n") << path;
    EXPECT_FALSE(Table("IN1")->IsGiven()) << path;
    // The control's error flag tells the host's next question that the load failed.
    EXPECT_TRUE(Context().loadError) << path;
  }
  Context().loadError = false;
  ASSERT_TRUE(doc.LoadTestVectorFile(File("IN1\r\n0 1\r\n")));
  EXPECT_FALSE(Context().loadError);
  Messages().Clear();
  doc.LoadTestVectorsCommand("");
  EXPECT_TRUE(Messages().Texts().empty());
}

}  // namespace
}  // namespace skemora
