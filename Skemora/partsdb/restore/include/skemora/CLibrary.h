#pragma once
// A SPICE library text read as a document: every ".subckt" ... ".ends" block becomes a
// subcircuit text model (source kind 3, the library's path) in the document's model list;
// ".model" statements are recognised and passed over.
//
// The library editor's imports use the same document with their own text reader installed
// (textReader): its simulation models (the model list) and process models, the dependencies of
// the subcircuit being read, the source file and the defaults for new models. The library owns
// every model and dependency it lists.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CDependency.h"
#include "skemora/ClassRegistry.h"
#include "skemora/CMyObArray.h"

namespace skemora {

inline constexpr const char* kIllegalCharacterFormat = "Illegal character %c";
// The reader's report of a failure with the line it happened on (from 1).
inline constexpr const char* kAtOrAboveLineFormat = "%s at (or above) line %d";

class CLibrary : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CLibrary)

 public:
  static constexpr std::int32_t kLoadLibraryText = 0x4000;
  static constexpr std::int32_t kLoadReset = 0x8000;

  // Empty model lists, no dependencies, texts empty, data column count -1.
  CLibrary();
  // Releases both model lists with their models and deletes every dependency.
  ~CLibrary() override;
  CLibrary(const CLibrary&) = delete;
  CLibrary& operator=(const CLibrary&) = delete;

  // New empty model lists (the old ones released) and data column count -1.
  void Reset();
  // Storing writes nothing. Loading clears the stop flag, then by the load mode: reset, read
  // the archive's remaining bytes as library text (through textReader when one is set), or
  // nothing.
  void Serialize(platform::Archive& ar) override;
  // 1 when the text was read to its end, 0 when reading stopped (an unknown dot word, or an
  // illegal character, shown as "Illegal character %c at (or above) line %d"). Models read
  // before a stop stay in the list.
  int ReadLibrary(std::string_view text);
  // The file at the path, which becomes the library's path; 0 when it cannot be read.
  int ReadLibraryFile(const std::string& path);

  const CMyObArray& Models() const { return *models_; }
  // The simulation models (the library editor's name of the model list) and process models.
  CMyObArray& SimulationModels() { return *models_; }
  const CMyObArray& SimulationModels() const { return *models_; }
  CMyObArray& ProcessModels() { return *processModels_; }
  const CMyObArray& ProcessModels() const { return *processModels_; }
  const std::string& GetPathName() const { return pathName_; }
  void SetPathName(std::string path) { pathName_ = std::move(path); }

  // The library kind of the load (kLoadLibraryText, kLoadReset; any other reads nothing).
  std::int32_t loadMode = 0;
  std::int32_t& libraryKind = loadMode;
  // Reads the text of a text-kind load in place of ReadLibrary (the library editor's model
  // file reader); the result is the reader's own business.
  std::function<void(CLibrary&, std::string_view text)> textReader;

  // Values on the first data line of an s-parameter file; -1 until one was seen.
  std::int32_t dataColumnCount = -1;
  // The imported file as the import command records it, and the id of its [source files] row.
  std::string sourceFileName;
  std::int32_t sourceFileID = -1;
  // Defaults for new models: manufacturer, description, category path, keywords.
  std::string manufacturer;
  std::string description;
  std::string category;
  std::string keywords;
  // What the subcircuit being read defines inside itself, and what it uses: instances of
  // other subcircuits and process models of its devices (owned by the library).
  std::vector<std::string> innerSubcircuitNames;
  std::vector<std::string> innerModelNames;
  CDependencyList subcircuitDependencies;
  CDependencyList modelDependencies;

 private:
  std::unique_ptr<CMyObArray> models_;
  std::unique_ptr<CMyObArray> processModels_;
  std::string pathName_;
};

}  // namespace skemora
