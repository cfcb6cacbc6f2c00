// The schematic control's circuit text reader: the whole text goes through the document's
// build from text, which reads it, builds it into a scratch document and, when that works,
// into the document itself with the linking pass; a text that fails leaves the document as
// it was.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Contexts.h"
#include "skemora/CCktDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  platform::ResetContexts();
  {
    skemora::CCktDoc doc;
    doc.BuildFromText(zxfuzz::Input(data, size));
  }
  // The paste registries and the other reader state go before the next input.
  platform::ResetContexts();
  return 0;
}
