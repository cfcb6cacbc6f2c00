#pragma once
// A SPICE library text read as a document: every ".subckt" ... ".ends" block becomes a
// subcircuit text model (source kind 3, the library's path) in the document's model list;
// ".model" statements are recognised and passed over.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Archive.h"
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

  // An empty model list.
  CLibrary();
  ~CLibrary() override;
  CLibrary(const CLibrary&) = delete;
  CLibrary& operator=(const CLibrary&) = delete;

  // A new empty model list.
  void Reset();
  // Storing writes nothing. Loading clears the stop flag, then by the load mode: reset, read
  // the archive's remaining bytes as library text, or nothing.
  void Serialize(platform::Archive& ar) override;
  // 1 when the text was read to its end, 0 when reading stopped (an unknown dot word, or an
  // illegal character, shown as "Illegal character %c at (or above) line %d"). Models read
  // before a stop stay in the list.
  int ReadLibrary(std::string_view text);
  // The file at the path, which becomes the library's path; 0 when it cannot be read.
  int ReadLibraryFile(const std::string& path);

  const CMyObArray& Models() const { return *models_; }
  const std::string& GetPathName() const { return pathName_; }
  void SetPathName(std::string path) { pathName_ = std::move(path); }

  std::int32_t loadMode = 0;

 private:
  std::unique_ptr<CMyObArray> models_;
  std::string pathName_;
};

}  // namespace skemora
