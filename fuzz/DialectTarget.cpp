// The engine dialect translator over a whole deck text.
#include <cstdint>

#include "FuzzSupport.h"
#include "xspice/dialect/Dialect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  xspice::dialect::Options options;
  (void)xspice::dialect::TranslateText(zxfuzz::Input(data, size), options);
  return 0;
}
