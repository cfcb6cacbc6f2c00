// The netlist window's node reader: the top-level nodes of a deck read from its lines, as a run
// of a netlist project starts.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Text.h"
#include "zantrax/projects/NetlistDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  const std::vector<std::string> lines = platform::SplitLines(zxfuzz::Input(data, size));
  (void)zantrax::NetlistNodes(lines);
  return 0;
}
