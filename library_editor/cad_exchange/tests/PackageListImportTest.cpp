#include "kettrin/PackageListImport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kettrin {
namespace {

TEST(TrimPartSuffixTest, DropsUpToThreeTrailingNonDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"74LS00N", "74LS00"}, {"LM324AN", "LM324"}, {"MAX232ACPE", "MAX232ACPE"}, {"ABC", "ABC"},
      {"A", "A"},           {"", ""},             {"12AB", "12"},             {"1ABC", "1"},
      {"74LS00NXYZ", "74LS00NXYZ"}, {"7400", "7400"}};
  for (const auto& [name, trimmed] : cases) EXPECT_EQ(TrimPartSuffix(name), trimmed) << name;
}

// The records a package list text reads as, through a real stream.
std::vector<PackageListRecord> ReadList(const std::string& text) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  std::vector<PackageListRecord> records;
  PackageListReader reader(file);
  PackageListRecord record;
  while (reader.Next(record)) records.push_back(record);
  std::fclose(file);
  return records;
}

using Packages = std::vector<std::string>;

TEST(PackageListReaderTest, ReadsRecordsCommentsAndSeparators) {
  const auto records = ReadList(
      "; comment\r\n\r\n12 74LS00 DIP14,SO14\r\n1 74LS04 (DIP14)\\2 LM324 SO14\r\n{ skipped\r\n"
      "9 NOPART DIP8\r\n7 74LS08\r\n3\r\n");
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].partName, "74LS00");
  EXPECT_EQ(records[0].packages, (Packages{"DIP14", "SO14"}));
  // The empty words around "(DIP14)" name no package.
  EXPECT_EQ(records[1].partName, "74LS04");
  EXPECT_EQ(records[1].packages, (Packages{"DIP14"}));
  EXPECT_EQ(records[2].partName, "LM324");
  EXPECT_EQ(records[2].packages, (Packages{"SO14"}));
  EXPECT_EQ(records[3].partName, "NOPART");
  EXPECT_EQ(records[3].packages, (Packages{"DIP8"}));
  EXPECT_EQ(records[4].partName, "74LS08");
  EXPECT_TRUE(records[4].packages.empty());
}

TEST(PackageListReaderTest, EdgesOfRecordsAndWords) {
  // No line end after the last record; tabs and runs of blanks separate once.
  auto records = ReadList("10\t 74LS00  DIP14 SO14");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].packages, (Packages{"DIP14", "SO14"}));

  // A word past the limit continues as the next word.
  const std::string longName(kPackageListWordLength, 'P');
  records = ReadList("1 " + longName + "QRSTU\n");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].partName, longName);
  EXPECT_EQ(records[0].packages, (Packages{"QRSTU"}));

  // A comment where a record starts, after a "\"; a comment that ends the stream.
  records = ReadList("1 A X\\;2 B Y\n3 C\n;last");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].partName, "A");
  EXPECT_EQ(records[1].partName, "C");

  EXPECT_TRUE(ReadList("").empty());
  EXPECT_TRUE(ReadList("\n\n  \n").empty());
  // A record whose part name is empty is passed over.
  EXPECT_TRUE(ReadList("1 (DIP8)\n").empty());
}

TEST(PackageListReaderTest, EndsOnArbitraryBytes) {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
  for (const auto& record : ReadList(bytes)) {
    EXPECT_FALSE(record.partName.empty());
    EXPECT_LE(record.partName.size(), kPackageListWordLength);
  }
}

}  // namespace
}  // namespace kettrin
