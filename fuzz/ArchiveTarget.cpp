// The legacy object records: byte 0 is the file version the records are read at, byte 1 picks
// the record (even: one object reference, odd: an element list), the rest is the archive.
#include <cstdint>
#include <exception>

#include "FuzzSupport.h"
#include "platform/Archive.h"
#include "skemora/CMyObArray.h"
#include "skemora/CSymbol.h"
#include "skemora/CTransient.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  zxfuzz::Quiet();
  // Links the symbol's records, whose graphics lists the archive reaches.
  (void)skemora::CSymbol::StaticClass();
  // And the waveforms' records, which old files hold inside their sources.
  (void)skemora::CTransient::StaticClass();
  skemora::Context().Reset();
  skemora::Context().fileVersionRead = data[0];
  try {
    platform::Archive ar(zxfuzz::Input(data + 2, size - 2), &skemora::ClassRegistry::Instance());
    if (data[1] % 2 == 0) {
      delete ar.ReadObject();
    } else {
      skemora::CMyObArray list;
      list.Serialize(ar);
    }
  } catch (const platform::ArchiveError&) {
  }
  return 0;
}
