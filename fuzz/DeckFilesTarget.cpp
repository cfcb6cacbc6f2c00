// The files a deck names that the engine dialect reads itself: a digital stimulus source's
// vector file and a digital source's table file. The input up to its first zero byte is the
// deck, the rest the text of every file it names. A stimulus file's rewritten copy is rewritten
// to itself.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "xspice/dialect/Dialect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = zxfuzz::Input(data, size);
  const std::size_t cut = input.find('\0');
  const std::string deck = input.substr(0, cut);
  const std::string file = cut == std::string::npos ? std::string() : input.substr(cut + 1);
  xspice::dialect::Options options;
  options.readFile = [&file](const std::string&, std::string* text) {
    *text = file;
    return true;
  };
  const xspice::dialect::Translation t = xspice::dialect::TranslateText(deck, options);
  for (const xspice::dialect::GeneratedFile& f : t.files)
    if (f.path.rfind("zx_stimulus_", 0) == 0 && xspice::dialect::RewriteStimulusText(f.text) != f.text)
      __builtin_trap();
  return 0;
}
