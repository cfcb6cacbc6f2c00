/*
 * Loads a manufacturer file into a new model library and logs the missing and found parts.
 */
#include <memory>
#include <string>

#include "kettrin/IvexMaps.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelLibrary.h"
#include "kettrin/PackageListImport.h"
#include "skemora/CLibrary.h"

namespace kettrin {

std::unique_ptr<skemora::CLibrary> ImportSuperPcbModelFile(const std::string& path) {
  KettrinContext& context = KettrinContext::Get();
  // These lists are shared, so entries of an earlier command would otherwise reach the logs.
  context.g_missingPartsList.clear();
  context.g_foundPartsList.clear();
  std::unique_ptr<skemora::CLibrary> library = MakeModelLibrary();
  // A failed load returns null and writes neither log.
  if (!LoadManufacturerFile(*library, path)) return nullptr;
  WritePartLog(context.g_missingPartsList, kMissingPartsLogName, kMissingPartsWritten);
  WritePartLog(context.g_foundPartsList, kFoundPartsLogName, kFoundPartsWritten);
  return library;
}

}  // namespace kettrin
