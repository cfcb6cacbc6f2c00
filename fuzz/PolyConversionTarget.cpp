// The library editor's POLY source conversion and switch model re-conversion: each line of the
// input through ConvertPolySource with and without the kept input line, each word through
// ScaleSuffixToExponent, and the whole input through FixSwitchModelText. Every converted line
// ends with CR LF.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PolyConversion.h"
#include "kettrin/SwitchModelText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  kettrin::KettrinContext::Get().Reset();
  const std::string text = zxfuzz::Input(data, size);
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    for (bool keep : {false, true}) {
      std::string out;
      int error = 0;
      if (kettrin::ConvertPolySource(line, out, "fuzz", error, keep) == 1 && !line.starts_with('*') &&
          !out.ends_with("\r\n"))
        __builtin_trap();
    }
    at = end + 1;
  }
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find_first_of(" \t\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    kettrin::ScaleSuffixToExponent(word);
    at = end + 1;
  }
  std::string out;
  kettrin::FixSwitchModelText(text, out, "fuzz");
  return 0;
}
