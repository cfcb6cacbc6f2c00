// The schematic control's circuit text reader. Builds into a document join this target with
// the whole-circuit build; until then the builders are exercised by their own tests.
#include <cstdint>

#include "FuzzSupport.h"
#include "common/SexprTokens.h"
#include "skemora/CParseTree.h"
#include "skemora/ModelContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  skemora::Context().Reset();
  skemora::CParseTree tree;
  try {
    tree.ReadText(zxfuzz::Input(data, size));
  } catch (const common::ParseError&) {
  }
  return 0;
}
