// Chart files: a text read as a chart file; what reads is written and read again unchanged.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "zantrax/charts/ChartFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  const std::string text = zxfuzz::Input(data, size);
  const auto content = zantrax::charts::ReadChartFile(text);
  if (!content) return 0;
  const std::string written = zantrax::charts::WriteChartFile(*content);
  const auto again = zantrax::charts::ReadChartFile(written);
  if (!again || zantrax::charts::WriteChartFile(*again) != written) __builtin_trap();
  return 0;
}
