#pragma once
// Pin references the circuit text reader records on a wire and the linking step resolves:
// an internal pin of a part, and a model pin of a shared behaviour, each by name.
#include <cstdint>
#include <string>

#include "platform/Archive.h"

namespace skemora {

class CIntPinRef : public platform::ArchiveObject {
 public:
  const platform::ArchiveClass& GetRuntimeClass() const override;
  std::string partName;
  std::string pinName;
  // Added to the named pin's first internal-pin index; -1 when the text gave none.
  std::int32_t offset = -1;
};

class CModelPinRef : public platform::ArchiveObject {
 public:
  const platform::ArchiveClass& GetRuntimeClass() const override;
  std::string modelName;
  std::string pinName;
};

}  // namespace skemora
