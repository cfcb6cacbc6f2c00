#include "kettrin/IvexPinFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kettrin {
namespace {

std::vector<IvexPinRecord> ReadPinFile(const std::string& text) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  std::vector<IvexPinRecord> records;
  IvexPinFileReader reader(file);
  IvexPinRecord record;
  while (reader.Next(record)) records.push_back(record);
  std::fclose(file);
  return records;
}

using Pins = std::vector<std::string>;

TEST(IvexPinFileReaderTest, ReadsRecordsWithOneToFiveFields) {
  const auto records = ReadPinFile(
      "74LS00 DIP14 14\r\n(1A) '1' 'IN'\r\n(vcc) '14'\r\n(XX) '2' 'IN' '3' '4' '5'\r\n(1Y) '3'\r\n"
      "LM741 DIP8 8\r\n(+IN) '3'\r\n;x\r\n(IN-) '2'\r\n(OUT) '6'\r\nNOPART SO8 8\r\n(A) '1'");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].partName, "74LS00");
  EXPECT_EQ(records[0].pins, (Pins{"1A", "vcc", "XX", "1Y"}));
  EXPECT_EQ(records[1].partName, "LM741");
  EXPECT_EQ(records[1].pins, (Pins{"+IN", "IN-", "OUT"}));
  // The last record is ended by the end of the stream, with no line end.
  EXPECT_EQ(records[2].partName, "NOPART");
  EXPECT_EQ(records[2].pins, (Pins{"A"}));
}

TEST(IvexPinFileReaderTest, HeaderRestAndMalformedEntriesStayInStep) {
  // The header's rest is ignored, however many words it holds; a comment before the first record.
  auto records = ReadPinFile("{ note\n  U1 PKG 3 extra words\n(A) '1'\n");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].partName, "U1");
  EXPECT_EQ(records[0].pins, (Pins{"A"}));

  // A sixth field word ends the record and names the next part; a pin without a field is kept.
  records = ReadPinFile("P1 X 1\n(A) '1' '2' '3' '4' '5' 'six' Z 1\n(B)\n(C) '1'\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].pins, (Pins{"A"}));
  EXPECT_EQ(records[1].partName, "'six'");
  EXPECT_EQ(records[1].pins, (Pins{"B", "C"}));

  // A record without pins; the next header follows at once.
  records = ReadPinFile("P1 X 1\nP2 Y 2\n(Q) '1'\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].pins.empty());
  EXPECT_EQ(records[1].partName, "P2");
  EXPECT_EQ(records[1].pins, (Pins{"Q"}));

  EXPECT_TRUE(ReadPinFile("").empty());
  EXPECT_TRUE(ReadPinFile(" \n;only a comment").empty());
  IvexPinFileReader noFile(nullptr);
  IvexPinRecord record;
  EXPECT_FALSE(noFile.Next(record));
}

TEST(IvexPinFileReaderTest, LongWordsAndArbitraryBytes) {
  const std::string longName(kPinFileWordLength, 'N');
  auto records = ReadPinFile(longName + "XY A 1\n(P) '1'\n");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].partName, longName);
  EXPECT_EQ(records[0].pins, (Pins{"P"}));

  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 97 + 3) % 256));
  for (const auto& rec : ReadPinFile(bytes)) EXPECT_LE(rec.partName.size(), kPinFileWordLength);
}

TEST(MoveIvexPinSignTest, MovesTheSignToTheOtherEnd) {
  const std::pair<const char*, const char*> cases[] = {
      {"+IN", "IN+"}, {"IN+", "+IN"}, {"-IN", "IN-"}, {"IN-", "-IN"}, {"OUT", "OUT"}, {"", ""}, {"+", "+"}};
  for (const auto& [pin, moved] : cases) EXPECT_EQ(MoveIvexPinSign(pin), moved) << pin;
}

TEST(IvexPinFileCheckTest, NoStreamAnswersZero) { EXPECT_EQ(CheckIvexPinFile(nullptr), 0); }

}  // namespace
}  // namespace kettrin
