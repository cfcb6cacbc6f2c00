#pragma once
// Shared set-up of the fuzz targets: messages go nowhere (every question takes its default
// answer), a failed internal check stops the run as a crash does, the input is handed over as a
// string, and a target that reads files gets a folder of the run's own.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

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

// A folder of this run's own in the temporary folder, "<prefix>-<process id>". A run stopped by
// its time limit runs no exit handlers, so each run clears the folders of its prefix whose
// process is gone.
inline std::filesystem::path RunFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  const fs::path temp = fs::temp_directory_path();
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(temp, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size() + 1, prefix + "-") != 0)
      continue;
    const std::string digits = name.substr(prefix.size() + 1);
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ignored);
  }
  const fs::path folder = temp / (prefix + "-" + std::to_string(getpid()));
  fs::create_directories(folder);
  return folder;
}

}  // namespace zxfuzz
