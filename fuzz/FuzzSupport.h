#pragma once
// Shared set-up of the fuzz targets: messages go nowhere (every question takes its default
// answer), a failed internal check stops the run as a crash does, and the input is handed over
// as a string.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Assert.h"
#include "platform/Messages.h"

namespace zxfuzz {

class QuietSink final : public platform::MessageSink {
 public:
  platform::Answer Show(const platform::Message& message) override {
    return platform::DefaultAnswer(message.buttons);
  }
};

// Bad input is reported in the reader's words; an internal check that input can fail is a fault.
inline void TrapFailedChecks() {
  platform::SetAssertHandler([](const platform::AssertInfo&) { __builtin_trap(); });
}

inline void Quiet() {
  static QuietSink sink;
  platform::SetMessageSink(&sink);
  TrapFailedChecks();
}

inline std::string Input(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace zxfuzz
