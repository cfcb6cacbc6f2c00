// The CADSTAR parts library text: the header line and the blocks read from a file, every lookup
// and pin table of each part, the suite's lines written into it, and the library written again.
// The line map must stay in step with the raw lines, and the written library, read and written
// once more, must come out the same. No database: the stored mappings find no rows.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "kettrin/CadstarPart.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"

namespace {

struct Library {
  std::string header;
  std::vector<std::unique_ptr<kettrin::CCadstarPart>> blocks;
};

Library ReadLibraryBytes(const std::string& bytes) {
  Library library;
  std::FILE* stream = std::tmpfile();
  if (!stream) return library;
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::rewind(stream);
  kettrin::CStdioFile file(stream);
  char stop = '\0';
  std::string echo;
  library.header = kettrin::ReadLineStdio(file, stop, echo);
  kettrin::ReadCadstarLibraryParts(&file, library.blocks);
  return library;
}

std::string WriteLibrary(const Library& library) {
  std::vector<kettrin::CCadstarPart*> parts;
  for (std::size_t i = 1; i < library.blocks.size(); ++i) parts.push_back(library.blocks[i].get());
  return kettrin::WriteCadstarLibraryText(
      library.header, library.blocks.empty() ? nullptr : library.blocks.front().get(), parts, false);
}

void CheckLineMap(const kettrin::CCadstarPart& part) {
  if (part.m_lines.size() != part.m_lineMap.size()) __builtin_trap();
  for (std::size_t i = 0; i < part.m_lineMap.size(); ++i) {
    if (part.m_lineMap[i] >= part.m_rawLines.size()) __builtin_trap();
    if (i > 0 && part.m_lineMap[i] <= part.m_lineMap[i - 1]) __builtin_trap();
  }
  if (!part.m_lineMap.empty() && part.m_lineMap.back() + 1 != part.m_rawLines.size()) __builtin_trap();
}

void Exercise(kettrin::CCadstarPart& part) {
  int index = -1;
  part.GetPartName();
  part.GetDescription();
  part.GetPackage(index);
  part.GetSymbolName(index);
  part.GetSpiLine(index);
  part.GetElecType(index);
  part.GetAttribute("stm", index);
  part.GetValue(index);
  part.GetQvPartLine(index);
  part.GetQvSymbolLine(index);
  part.GetQvFootprintLine(index);
  part.GetTemplateLine(index);
  part.ReadPinNames();
  part.ReadModelPinMap();
  part.ReadSymbolPinMap();
  for (int k = 0; k < 3; ++k) part.ReadPinLine(k);
  part.GetPinCount(index);
  part.IsResistor();
  part.IsCapacitor();
  part.IsMapped();
  kettrin::CCadstarPart copy(part);
  if (!copy.IsEqual(part)) __builtin_trap();
  part.m_templatePins = {0, 1};
  part.WriteSpiLine();
  part.WriteTemplateLine();
  part.SetAttribute("@", "model", "fuzz", -1);
  part.SetAttribute("*", "model", "fuzz", -1);
  part.GetModelName(index);
  if (index >= 0) part.SetAttribute("@", "model", "again", index);
  CheckLineMap(part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  const std::string input = zxfuzz::Input(data, size);
  Library first = ReadLibraryBytes(input);
  for (auto& block : first.blocks) CheckLineMap(*block);
  const std::string once = WriteLibrary(first);
  const std::string twice = WriteLibrary(ReadLibraryBytes(once));
  if (WriteLibrary(ReadLibraryBytes(twice)) != twice) __builtin_trap();
  for (auto& block : first.blocks) Exercise(*block);
  WriteLibrary(first);
  return 0;
}
