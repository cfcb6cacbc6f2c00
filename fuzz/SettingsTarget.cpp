// The settings reader over an INI file's bytes; every value read back through the typed reads.
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/Settings.h"

// Writes the input's raw bytes to a file, loads it through platform::Settings and asks for each
// listed key as all five types, so a value is also read as types it may not hold.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  static const std::string path = (zxfuzz::RunFolder("zx-fuzz-settings") / "settings.ini").string();
  {
    // The inner block closes and flushes the stream before Settings gets the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::Settings settings(path);
  for (const std::string& section : settings.Sections()) {
    for (const std::string& key : settings.Keys(section)) {
      (void)settings.GetString(section, key);
      (void)settings.GetInt(section, key);
      (void)settings.GetReal(section, key);
      (void)settings.GetBool(section, key);
      (void)settings.GetBinary(section, key);
    }
  }
  return 0;
}
