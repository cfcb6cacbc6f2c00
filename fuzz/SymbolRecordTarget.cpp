// The library editor's symbol records: the archive holds a symbol object reference (class
// "CSymbolTemplate" with its texts, pins and graphics), read as the library editor reads a
// stored symbol; what was read is written back.
#include <cstdint>
#include <exception>
#include <memory>

#include "FuzzSupport.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/SymbolRecord.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  try {
    platform::Archive in(zxfuzz::Input(data, size), &kettrin::KettrinArchiveClasses::Instance());
    std::unique_ptr<glyfedx::CSymbolTemplate> symbol = kettrin::ReadSymbolObject(in);
    if (symbol) {
      platform::Archive out;
      kettrin::WriteSymbolObject(out, *symbol);
    }
  } catch (const std::exception&) {
  }
  return 0;
}
