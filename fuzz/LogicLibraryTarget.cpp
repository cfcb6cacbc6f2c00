// The legacy logic model library's body in the data-file form, read as the import command
// reads it after the file's header: its models of the three classes with their pins and timed
// values, and its node entries. The device kinds that name the pins are the application's.
#include <cstdint>
#include <sstream>

#include "FuzzSupport.h"
#include "kettrin/BehaviorRules.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/LogicModelLibrary.h"
#include "skemora/DigitalDeviceKinds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zxfuzz::Quiet();
  kettrin::UseLibraryEditorBehaviorRules();
  skemora::RegisterDigitalKinds(kettrin::KettrinContext::Get().digitalKinds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  kettrin::KettrinContext::Get().abortRead = false;
  std::istringstream in(zxfuzz::Input(data, size));
  kettrin::CLogicModelLibrary library;
  // Whatever was read, the library releases on its way out.
  library.ReadFromDataFile(in);
  return 0;
}
