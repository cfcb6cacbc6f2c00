// CADSTAR parts libraries as files: written by the tests in the library layout (header line,
// leading block, part blocks, ".END"), read back through the library reader, written again and
// compared byte for byte; and the stored mappings of partner "cadstar" on a copy of the build's
// starter database, applied to the part blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PartDefinitionFixture.h"
#include "kettrin/CadstarPart.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using kettrin::CCadstarPart;
using platform::testing::Messages;

using Blocks = std::vector<std::unique_ptr<CCadstarPart>>;

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

void WriteLibraryBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadLibraryBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The library read as the commands read it: the header line with its line end, then the blocks.
struct ReadLibrary {
  std::string header;
  Blocks blocks;
  int result = -1;

  CCadstarPart* Leading() const { return blocks.empty() ? nullptr : blocks.front().get(); }
  std::vector<CCadstarPart*> Parts() const {
    std::vector<CCadstarPart*> parts;
    for (std::size_t i = 1; i < blocks.size(); ++i) parts.push_back(blocks[i].get());
    return parts;
  }
};

ReadLibrary ReadLibraryFile(const std::string& path) {
  ReadLibrary library;
  std::unique_ptr<kettrin::CStdioFile> file = kettrin::OpenStdioFile(path);
  EXPECT_TRUE(file) << path;
  if (!file) return library;
  char stop = '\0';
  std::string echo;
  library.header = kettrin::ReadLineStdio(*file, stop, echo);
  library.result = kettrin::ReadCadstarLibraryParts(file.get(), library.blocks);
  return library;
}

// A library in the layout: the five parts hold continuation lines, pin-names and pin-map lines,
// attribute blocks and pin lines.
const std::string kHeader = "#Zantrax test library 1.0";
const std::vector<std::string> kLeading{"*FORMAT 32", "*NAME  TESTLIB &", "PARTS"};
const std::vector<std::vector<std::string>> kParts{
    {".R1K ;chip resistor", "0805", "*MXP 2", "*VALUE 1k", "*SYMBOL  RES_0805", "@a 1", "$S", "RES_0805",
     "1 2"},
    {".74LS00 (QUAD NAND) ;TTL gates", "SO14 (narrow)", "*PNM 1=A1 2=B1 3=Y1 &", "4=A2 5=B2 6=Y2 &",
     "7=GND 14=VCC", "*MXP 14", "@qvModelPinmap (A1 \"a\" B1 \"b\" Y1 \"y\")", "~GATES 2", "$S", "NAND2",
     "1 2 3", "NAND2", "4 5 6", "PWR", "7 14"},
    {".C1 ;cap 0603", "0603", "*STM C", "*VALUE (100n)", "@x", "$S", "CAP", "1 2 &"},
    {".U7", "DIP8", "*QVPART lm741", "*QVMODEL lm741", "*QVSYMBOL opamp", "%grp A", "$S", "OPAMP",
     "1 2 3 4 5 6 7 8"},
    {".O'Hm", "AXIAL", "!mxp 2", "@res", "$S", "R", "1.A 2.B"},
};

std::string LibraryBytes(const std::string& header, const std::vector<std::string>* leading,
                         const std::vector<std::vector<std::string>>& parts) {
  std::string bytes = header + "\r\n\r\n";
  if (leading) bytes += JoinCrLf(*leading) + "\r\n\r\n";
  for (const auto& part : parts) bytes += JoinCrLf(part) + "\r\n\r\n";
  return bytes + "\r\n.END";
}

class CadstarLibraryFile : public ::testing::Test {
 protected:
  void SetUp() override { dir = platform::testing::TempDir(); }
  std::string dir;
};

TEST_F(CadstarLibraryFile, WrittenLayoutOfHeaderLeadingBlockAndParts) {
  const std::string path = dir + "/two.lib";
  WriteLibraryBytes(path, "HDR\r\n\r\nLEAD\r\n\r\nP1 a\r\nx &\r\ny\r\n\r\n.P2\r\n\r\n\r\n.END");
  ReadLibrary library = ReadLibraryFile(path);
  ASSERT_EQ(library.result, 1);
  EXPECT_EQ(library.header, "HDR\r\n");
  ASSERT_EQ(library.blocks.size(), 3u);
  EXPECT_EQ(library.blocks[1]->m_lines, (std::vector<std::string>{"P1 a", "x y"}));
  const std::string text = kettrin::WriteCadstarLibraryText(library.header, library.Leading(),
                                                             library.Parts(), false);
  EXPECT_EQ(text, "HDR\r\n\r\nLEAD\r\n\r\nP1 a\r\nx &\r\ny\r\n\r\n.P2\r\n\r\n\r\n.END");
  EXPECT_EQ(text.find("\r\r\n"), std::string::npos);

  // An LF header and LF blocks are written with CR LF all the same.
  CCadstarPart lead;
  lead.m_rawLines = {"LEAD"};
  EXPECT_EQ(kettrin::WriteCadstarLibraryText("HDR\n", &lead, {}, false), "HDR\r\n\r\nLEAD\r\n\r\n\r\n.END");
  EXPECT_EQ(kettrin::WriteCadstarLibraryText("HDR\r\n", nullptr, {}, false), "HDR\r\n\r\n\r\n.END");
}

TEST_F(CadstarLibraryFile, EndBlocksEmptyFilesAndTheEndOfTheFile) {
  // A block opened by ".end" (any case) makes no record, up to the next empty line.
  const std::string path = dir + "/ends.lib";
  WriteLibraryBytes(path, "H\n\nLEAD\n\n.End\n.GONE\n\n.KEPT\nK\n\n.END\n\n  \n\t.LAST  \n");
  ReadLibrary library = ReadLibraryFile(path);
  ASSERT_EQ(library.result, 1);
  ASSERT_EQ(library.blocks.size(), 3u);
  EXPECT_EQ(library.blocks[0]->m_rawLines, std::vector<std::string>{"LEAD"});
  EXPECT_EQ(library.blocks[1]->m_rawLines, (std::vector<std::string>{".KEPT", "K"}));
  EXPECT_EQ(library.blocks[2]->m_rawLines, std::vector<std::string>{".LAST"});

  // Only a header line: no blocks, and the reader reports the file at its end.
  const std::string headerOnly = dir + "/header.lib";
  WriteLibraryBytes(headerOnly, "HEADER ONLY\r\n");
  ReadLibrary none = ReadLibraryFile(headerOnly);
  EXPECT_EQ(none.result, 0);
  EXPECT_TRUE(none.blocks.empty());
  EXPECT_EQ(kettrin::WriteCadstarLibraryText(none.header, none.Leading(), none.Parts(), false),
            "HEADER ONLY\r\n\r\n\r\n.END");
  Blocks blocks;
  EXPECT_EQ(kettrin::ReadCadstarLibraryParts(nullptr, blocks), 0);

  // A line past 1000 characters keeps its first 1000.
  const std::string longPath = dir + "/long.lib";
  WriteLibraryBytes(longPath, "H\r\n\r\n.P\r\n" + std::string(1500, 'x') + "\r\nNEXT\r\n");
  ReadLibrary cut = ReadLibraryFile(longPath);
  ASSERT_EQ(cut.blocks.size(), 1u);
  EXPECT_EQ(cut.blocks[0]->m_rawLines,
            (std::vector<std::string>{".P", std::string(1000, 'x'), "NEXT"}));
}

TEST_F(CadstarLibraryFile, RoundTripGivesTheSameBytesAndEqualRecords) {
  const std::string path = dir + "/parts.lib";
  const std::string bytes = LibraryBytes(kHeader, &kLeading, kParts);
  WriteLibraryBytes(path, bytes);
  ReadLibrary first = ReadLibraryFile(path);
  ASSERT_EQ(first.result, 1);
  ASSERT_EQ(first.blocks.size(), kParts.size() + 1);
  EXPECT_EQ(first.blocks[1]->GetPartName(), "R1K");
  EXPECT_EQ(first.blocks[2]->m_lines[2], "*PNM 1=A1 2=B1 3=Y1 4=A2 5=B2 6=Y2 7=GND 14=VCC");
  EXPECT_EQ(first.blocks[5]->GetPartName(), "O'Hm");
  // The pin tables read from the file.
  first.blocks[2]->ReadPinNames();
  first.blocks[2]->ReadModelPinMap();
  EXPECT_EQ(first.blocks[2]->m_modelPinMap, (std::vector<std::string>{"", "a", "b", "y"}));
  EXPECT_EQ(first.blocks[2]->m_pinNames[14], "vcc");

  const std::string again = dir + "/again.lib";
  WriteLibraryBytes(again, kettrin::WriteCadstarLibraryText(first.header, first.Leading(), first.Parts(), false));
  EXPECT_EQ(ReadLibraryBytes(again), bytes);

  ReadLibrary second = ReadLibraryFile(again);
  ASSERT_EQ(second.blocks.size(), first.blocks.size());
  EXPECT_EQ(second.header, first.header);
  for (std::size_t i = 0; i < first.blocks.size(); ++i) {
    // The first records have pin tables of their own now; compare the text records.
    CCadstarPart text;
    text.m_rawLines = first.blocks[i]->m_rawLines;
    text.JoinContinuationLines();
    EXPECT_TRUE(second.blocks[i]->IsEqual(text)) << i;
  }
  EXPECT_TRUE(second.blocks[1]->IsEqual(*first.blocks[1]));
}

TEST_F(CadstarLibraryFile, SpiceLineFromTheTextAlone) {
  Messages().Clear();
  CCadstarPart part;
  part.m_rawLines = {".R1K", "0805", "*MXP 2", "*VALUE 1k", "*QVMODEL rmod", "*SYMBOL  RES_0805", "@model (\"rmod\")",
                     "$STM R", "x", "1 2"};
  part.JoinContinuationLines();
  part.WriteSpiLine();
  EXPECT_EQ(part.m_lines[2], "*SPI  (R1K) rmod 1k");
  EXPECT_TRUE(Messages().messages.empty());
  part.WriteSpiLine();
  EXPECT_EQ(part.m_lines[2], "*SPI  (R1K) rmod 1k");
  EXPECT_EQ(part.m_lines.size(), 11u);

  CCadstarPart bare;
  bare.m_rawLines = {".X", "PKG", "*MXP 2", "$S", "x"};
  bare.JoinContinuationLines();
  bare.WriteSpiLine();
  EXPECT_EQ(bare.m_rawLines, (std::vector<std::string>{".X", "PKG", "*SPI ", "*MXP 2", "$S", "x"}));
}

// --- Stored mappings on a starter copy

class CadstarMappingDb : public partdeftest::PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    fs::copy_file(ZX_STARTER_DATABASE, copy, fs::copy_options::overwrite_existing);
    kettrin::KettrinContext& app = kettrin::KettrinContext::Get();
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    path = copy;
    app.showNotes = false;
    // RCHIP: the starter resistor's symbol and model (renamed rmod), its pins on pads 1 and 2.
    Exec("UPDATE SimModels SET Name = 'rmod' WHERE id = 2;"
         "INSERT INTO Parts (id, [Device Name], [Sch Name], modelID, SymbolID, Package) VALUES "
         "(9100, 'RCHIP', 'R', 2, 1, 'AXIAL-0.4');"
         "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID) VALUES (3, 1, '1', 9100), "
         "(4, 2, '2', 9100);"
         "INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], [qv pin name], "
         "partner_name) VALUES ('R1K', '1', 'RCHIP', 'R+', 'cadstar'), ('R1K', '2', 'RCHIP', 'R-', 'cadstar'), "
         "('R1K', '1', 'Resistor', 'R+', 'eagle'), ('O''Hm', '1', 'RCHIP', 'R+', 'cadstar'), "
         "('O', '1', 'Resistor', 'R+', 'cadstar'), ('Hm', '1', 'Resistor', 'R+', 'cadstar');");
    Messages().Clear();
  }

  static std::unique_ptr<CCadstarPart> Part(const std::vector<std::string>& raw) {
    auto part = std::make_unique<CCadstarPart>();
    part->m_rawLines = raw;
    part->JoinContinuationLines();
    return part;
  }
  static int CountLines(const CCadstarPart& part, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : part.m_rawLines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(CadstarMappingDb, StoredMappingOfTheCadstarPartner) {
  auto r1k = Part(kParts[0]);
  EXPECT_EQ(r1k->GetMappedPartName(), "RCHIP");
  EXPECT_EQ(r1k->m_mappedText, "RCHIP");
  int index = 0;
  EXPECT_EQ(r1k->GetQvModelName(index), "rmod");
  EXPECT_EQ(index, -1);
  EXPECT_EQ(r1k->GetModelName(index), "rmod");
  EXPECT_EQ(index, -1);

  // The name with a quote selects its own rows only, not those of "O" or "Hm".
  auto ohm = Part(kParts[4]);
  EXPECT_EQ(ohm->GetMappedPartName(), "RCHIP");
  auto o = Part({".O", "PKG"});
  EXPECT_EQ(o->GetMappedPartName(), "Resistor");
  // Rows of partner "eagle" are not used: without cadstar rows the part is unmapped.
  Exec("DELETE FROM [Eagle Pin Map] WHERE partner_name = 'cadstar' AND [eagle part name] = 'R1K';");
  EXPECT_EQ(r1k->GetMappedPartName(), "");
  EXPECT_EQ(r1k->GetQvModelName(index), "");
  auto before = r1k->m_rawLines;
  r1k->ApplyStoredMapping();
  EXPECT_EQ(r1k->m_rawLines, before);
  EXPECT_EQ(r1k->m_stem, "");
}

TEST_F(CadstarMappingDb, ApplyingTheMappingWritesTheSuitesLinesOnce) {
  auto r1k = Part(kParts[0]);
  r1k->ApplyStoredMapping();
  EXPECT_EQ(r1k->m_stem, "R");
  EXPECT_EQ(r1k->m_modelPinMap, (std::vector<std::string>{"", "R+", "R-"}));
  EXPECT_EQ(r1k->m_templatePins, (std::vector<std::uint16_t>{0, 1}));
  EXPECT_EQ(r1k->m_rawLines,
            (std::vector<std::string>{".R1K ;chip resistor", "0805", "*SPI  (R1K) rmod 1k", "*MXP 2", "*VALUE 1k",
                                      "*SYMBOL  RES_0805", "@a 1", "$S", "$Template (R^@REFDES %1 %2 @model)",
                                      "@model (\"rmod\")", "RES_0805", "1 2"}));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const auto once = r1k->m_rawLines;
  r1k->ApplyStoredMapping();
  EXPECT_EQ(r1k->m_rawLines, once);
  EXPECT_EQ(CountLines(*r1k, "*SPI"), 1);
  EXPECT_EQ(CountLines(*r1k, "$Template"), 1);
  EXPECT_EQ(CountLines(*r1k, "@model"), 1);
  // The pin line keeps its place after the block that grew.
  EXPECT_EQ(r1k->GetPinLine(0), "1 2");
  // Mapped in the database only, the part is not "mapped" in the text's sense.
  EXPECT_FALSE(r1k->IsMapped());

  // Through the writer: the mapping applied to the library text.
  CCadstarPart lead;
  lead.m_rawLines = {"LEAD"};
  auto fresh = Part(kParts[0]);
  const std::string text = kettrin::WriteCadstarLibraryText("H\r\n", &lead, {fresh.get()}, true);
  EXPECT_NE(text.find("\r\n*SPI  (R1K) rmod 1k\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n$Template (R^@REFDES %1 %2 @model)\r\n@model (\"rmod\")\r\n"), std::string::npos)
      << text;
}

TEST_F(CadstarMappingDb, MappedInTheTextByItsQvLines) {
  auto u7 = Part({".U7", "DIP2", "*MXP 2", "*QVMODEL rmod", "*QVPART rchip", "$S", "x", "1 2"});
  EXPECT_FALSE(u7->IsMapped());  // no mapped-part text and no template pins yet
  int index = -1;
  EXPECT_EQ(u7->GetQvPartLine(index), "*qvpart rchip");
  EXPECT_TRUE(u7->IsMapped());
  EXPECT_EQ(u7->GetQvModelName(index), "rmod");
  EXPECT_EQ(index, 3);

  // Template pins covered by the model pin map also make it mapped; one short does not.
  auto pins = Part({".U8", "DIP2", "*QVMODEL rmod", "$S", "x", "1 2"});
  pins->m_templatePins = {0, 1};
  pins->m_modelPinMap = {"", "a"};
  EXPECT_FALSE(pins->IsMapped());
  pins->m_modelPinMap = {"", "a", "b"};
  EXPECT_TRUE(pins->IsMapped());
}

TEST_F(CadstarMappingDb, MappedPartThatCannotBeRestoredAddsNothing) {
  Exec("UPDATE [Eagle Pin Map] SET [qv part name] = 'NO SUCH PART' WHERE [eagle part name] = 'R1K';");
  auto r1k = Part(kParts[0]);
  r1k->m_stem = "old";
  const auto before = r1k->m_rawLines;
  r1k->ApplyStoredMapping();
  EXPECT_EQ(r1k->m_rawLines, before);
  EXPECT_EQ(r1k->m_stem, "");
  EXPECT_TRUE(r1k->m_modelPinMap.empty());
}

}  // namespace
