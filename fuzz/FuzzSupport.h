#pragma once
// Shared set-up of the fuzz targets: messages go nowhere (every question takes its default
// answer), and the input is handed over as a string.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Messages.h"

namespace zxfuzz {

class QuietSink final : public platform::MessageSink {
 public:
  platform::Answer Show(const platform::Message& message) override {
    return platform::DefaultAnswer(message.buttons);
  }
};

inline void Quiet() {
  static QuietSink sink;
  platform::SetMessageSink(&sink);
}

inline std::string Input(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace zxfuzz
