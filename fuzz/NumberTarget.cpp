// The number scanners: engineering numbers of the control and of the main program, and the
// locale-free reader.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/NumberText.h"
#include "skemora/EngineeringNumbers.h"
#include "zantrax/core/scan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  const std::string text = zxfuzz::Input(data, size);
  bool error = false;
  (void)skemora::ParseSpiceNumber(text, &error);
  (void)zantrax::ScanScaledNumber(text);
  std::size_t consumed = 0;
  (void)platform::ParseDouble(text, &consumed);
  return 0;
}
