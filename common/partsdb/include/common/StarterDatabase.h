#pragma once
// The first start's parts database: when the database path names no file, the starter parts
// database of the program folder is copied there (a temporary file beside it, linked into
// place so that no file is ever replaced) before the connection opens.
#include <string>

namespace common {

inline constexpr const char* kStarterDatabaseName = "Parts_starter.mdb";
inline constexpr const char* kStarterCopyFailed =
    "The starter parts database could not be copied to %s: %s";

struct StarterInstall {
  // The file to open: the database path, or the starter itself when the copy failed.
  std::string openPath;
  bool readOnly = false;
  bool copied = false;
  // The copy message when the copy failed; empty otherwise.
  std::string message;
};

// Nothing is copied when the database path names a file or the starter is missing.
StarterInstall InstallStarterDatabase(const std::string& starterPath,
                                      const std::string& databasePath);

}  // namespace common
