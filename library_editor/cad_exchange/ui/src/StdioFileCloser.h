#pragma once
// The C file the exchange commands read, closed when its holder goes.
#include <cstdio>
#include <memory>

namespace kettrin {

struct StdioFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

using StdioFileHandle = std::unique_ptr<std::FILE, StdioFileCloser>;

}  // namespace kettrin
