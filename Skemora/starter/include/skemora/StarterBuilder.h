#pragma once
// The starter parts database, built from the reviewed source texts of partsdata/: symbols.txt
// ("(symbol" blocks of the circuit text), types.txt (code-model types and their parameters),
// models.txt (".model" lines) and parts.txt (one part per line of name=value fields). The
// database is written to a temporary file beside the output and renamed into place, so a
// source fault leaves the previous database whole.
#include <filesystem>
#include <string>

namespace skemora::starter {

struct BuildResult {
  bool ok = false;
  // "file:line: what is wrong" when not ok.
  std::string error;
  int parts = 0;
};

BuildResult BuildStarterDatabase(const std::filesystem::path& sourceDir,
                                 const std::filesystem::path& output);

// The category tree of the starter: each entry's path under the root, parents first.
const char* const* StarterCategoryPaths();

}  // namespace skemora::starter
