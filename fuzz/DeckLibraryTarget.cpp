// An external model library ("Edit External Libraries..."): the input is the library file's
// text, which a deck names in an .include line at its top as a run's deck does. The deck is read
// as the parameters form reads it, once on its own and once against a deck that differs in a
// value (the alter comparison). The library sits in a folder of the run's own, where its own
// .include lines resolve: it may name itself.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "zantrax/core/CIRCUTI2.h"
#include "zantrax/core/objdef.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = zxfuzz::RunFolder("zx-fuzz-deck-library");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  const fs::path& folder = Folder();
  std::ofstream(folder / "lib.lib", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const std::string include = ".include \"" + (folder / "lib.lib").string() + "\"\r\n";
  const std::string deck = "library run\r\n" + include + "R1 in 0 1k\r\nV1 in 0 1\r\n.end\r\n";
  const std::string changed = "library run\r\n" + include + "R1 in 0 2k\r\nV1 in 0 1\r\n.end\r\n";

  zantrax::CString text(deck);
  zantrax::SpiceDeck read;
  zantrax::ReadDeckFromText(text, read, folder.string());
  (void)read.Texts();
  zantrax::CStringArray names, parameters, values;
  (void)zantrax::CompareNetlistsForAlter(deck, changed, names, parameters, values, folder.string());
  return 0;
}
