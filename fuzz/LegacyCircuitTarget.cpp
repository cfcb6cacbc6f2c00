// Whole old circuit files read through the document's reader, the way opening a file reads
// them: the version before the magic, the header, every document step and the conversion.
// Any input either reads or leaves an empty document after its message.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Assert.h"
#include "skemora/CCktDoc.h"
#include "skemora/connectivity/legacy/LegacyResults.h"
#include "skemora/document_editing/legacy/LegacyCircuit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  skemora::RegisterLegacyResultClasses();
  skemora::CCktDoc doc;
  const bool read = skemora::ReadLegacyCircuit(doc, zxfuzz::Input(data, size));
  if (!read && !doc.IsEmptyCircuit()) __builtin_trap();
  return 0;
}
