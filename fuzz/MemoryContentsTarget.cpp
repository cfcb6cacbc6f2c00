// A ROM's or RAM's contents file ("Set Data File", "Reload Contents"): the first byte picks the
// memory (its remainder by 6: the ROMs 32x8, 256x32 and 4Kx8, the RAMs 16x4, 1024x8 and 4Kx8),
// the rest is the file, read through the model's own file read and parsed into its words. The
// words written as a contents text read back to the same words.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Contexts.h"
#include "skemora/MemoryModels.h"

namespace {

using namespace skemora;

std::unique_ptr<TCustomDev> Memory(int pick) {
  switch (pick % 6) {
    case 0: return std::make_unique<TROM32>();
    case 1: return std::make_unique<TROM256>();
    case 2: return std::make_unique<TROM4K>();
    case 3: return std::make_unique<TRAM16x4>();
    case 4: return std::make_unique<TRAM1024>();
    default: return std::make_unique<TRAM4K>();
  }
}

const std::vector<std::int64_t>& Words(const TCustomDev& memory) {
  if (const auto* rom = dynamic_cast<const TROM*>(&memory)) return rom->words;
  return dynamic_cast<const TSizedRAM&>(memory).initialWords;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  zxfuzz::Quiet();
  platform::ResetContexts();
  static const std::string path = (zxfuzz::RunFolder("zx-fuzz-memory") / "contents.dat").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  {
    std::unique_ptr<TCustomDev> memory = Memory(data[0]);
    memory->contentsFilePath = path;
    if (memory->LoadContentsFile()) {
      const std::vector<std::int64_t> words = Words(*memory);
      if (words.size() != static_cast<std::size_t>(memory->HighestAddress() + 1)) __builtin_trap();
      std::vector<std::int64_t> again;
      ParseMemoryContents(MemoryContentsText(words), memory->HighestAddress(),
                          memory->HighestValue(), again);
      if (again != words) __builtin_trap();
    }
  }
  platform::ResetContexts();
  return 0;
}
