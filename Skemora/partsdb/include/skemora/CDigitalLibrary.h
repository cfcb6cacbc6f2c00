#pragma once
// One digital library (logic family) of the parts database: a "[Digital Libraries]" row's name
// and type. The module keeps the list of them (Cskemora_testApp::digitalLibraries).
#include <memory>
#include <new>
#include <string>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CDigitalLibrary : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CDigitalLibrary)

 public:
  CDigitalLibrary() = default;
  CDigitalLibrary(std::string libraryName, std::string libraryType)
      : name(std::move(libraryName)), type(std::move(libraryType)) {}

  // A new library built by the copy constructor from the given one; null when memory runs
  // out. The caller owns it.
  static std::unique_ptr<CDigitalLibrary> Duplicate(const CDigitalLibrary& library) {
    return std::unique_ptr<CDigitalLibrary>(new (std::nothrow) CDigitalLibrary(library));
  }

  // The name, then the type, as counted texts.
  void Serialize(platform::Archive& ar) override;

  bool operator==(const CDigitalLibrary& other) const {
    return name == other.name && type == other.type;
  }

  std::string name;
  std::string type;
};

}  // namespace skemora
