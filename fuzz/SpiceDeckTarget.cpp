// The main program's SPICE deck reader: a deck read from text, and two decks (the input cut at
// its first NUL) compared for an alter. Includes resolve in an empty folder of the run's own.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "zantrax/core/CIRCUTI2.h"
#include "zantrax/core/objdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  static const std::string folder = [] {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zx_fuzz_spice_deck";
    std::filesystem::create_directories(dir);
    return dir.string();
  }();
  const std::string input = zxfuzz::Input(data, size);
  zantrax::CString text(input);
  zantrax::SpiceDeck deck;
  zantrax::ReadDeckFromText(text, deck, folder);
  (void)deck.Texts();

  const std::size_t cut = input.find('\0');
  const std::string oldDeck = input.substr(0, cut);
  const std::string newDeck = cut == std::string::npos ? input : input.substr(cut + 1);
  zantrax::CStringArray names, parameters, values;
  (void)zantrax::CompareNetlistsForAlter(oldDeck, newDeck, names, parameters, values, folder);
  return 0;
}
