// The token level: any name written as a token, and any text written as a quoted string,
// reads back as it was written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "common/SexprTokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = zxfuzz::Input(data, size);
  // Names are single atoms or string lists; white space at their ends is not kept by either.
  if (name.empty() || name.find('\0') != std::string::npos) return 0;
  const unsigned char front = static_cast<unsigned char>(name.front());
  const unsigned char back = static_cast<unsigned char>(name.back());
  if (front <= ' ' || back <= ' ') return 0;

  const std::string written = "(prop " + common::MakeEdifString(name) + ")";
  long pos = 6;
  char last = 0;
  if (common::ReadParseToken(written, pos, last) != name) std::abort();

  const std::string quoted = "(prop " + common::QuoteString(name) + ")";
  pos = 6;
  if (common::ReadQuotedString(quoted, pos, last) != name) std::abort();
  return 0;
}
