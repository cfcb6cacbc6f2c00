// The package list and the IVEX pin file: both readers run to the end of arbitrary bytes, every
// word within its length, as the imports read them before they touch the database.
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "kettrin/IvexPinFile.h"
#include "kettrin/PackageListImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  std::string text = zxfuzz::Input(data, size);
  if (std::FILE* file = fmemopen(text.data(), text.size() ? text.size() : 1, "rb")) {
    if (text.empty()) std::fgetc(file);
    kettrin::PackageListReader reader(file);
    kettrin::PackageListRecord record;
    while (reader.Next(record)) {
      if (record.partName.empty() || record.partName.size() > kettrin::kPackageListWordLength) __builtin_trap();
      for (const std::string& package : record.packages)
        if (package.empty() || package.size() > kettrin::kPackageListWordLength) __builtin_trap();
    }
    std::fclose(file);
  }
  if (std::FILE* file = fmemopen(text.data(), text.size() ? text.size() : 1, "rb")) {
    if (text.empty()) std::fgetc(file);
    kettrin::IvexPinFileReader reader(file);
    kettrin::IvexPinRecord record;
    while (reader.Next(record)) {
      if (record.partName.empty() || record.partName.size() > kettrin::kPinFileWordLength) __builtin_trap();
      for (const std::string& pin : record.pins) kettrin::MoveIvexPinSign(pin);
    }
    std::fclose(file);
  }
  return 0;
}
