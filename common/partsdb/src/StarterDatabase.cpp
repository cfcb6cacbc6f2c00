/*
 * Puts a copy of the starter database at the user's database path when nothing is there yet, and
 * tells the caller which file to open. The copy is made under a temporary name and then linked
 * into place, so a half-written file never appears at the final path. On failure the caller gets
 * the starter itself, read-only, with a message.
 */
#include "common/StarterDatabase.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace common {

namespace fs = std::filesystem;

namespace {

// The message text must hold two "%s", the path's first; without them find gives npos and replace
// throws std::out_of_range.
std::string FillIn(const std::string& path, const std::string& reason) {
  std::string text = kStarterCopyFailed;
  text.replace(text.find("%s"), 2, path);
  text.replace(text.find("%s"), 2, reason);
  return text;
}

}  // namespace

StarterInstall InstallStarterDatabase(const std::string& starterPath,
                                      const std::string& databasePath) {
  StarterInstall result;
  result.openPath = databasePath;
  std::error_code ec;
  // symlink_status doesn't follow links, so even a dangling link counts as an existing file and is
  // left alone.
  if (databasePath.empty() || fs::exists(fs::symlink_status(databasePath, ec)) ||
      !fs::is_regular_file(starterPath, ec))
    return result;

  const fs::path target(databasePath);
  // The temporary file lies in the target's own folder because a hard link can't cross file
  // systems.
  const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".copying");
  // A leftover from an interrupted run would make copy_file fail, as copy_options::none refuses an
  // existing file.
  fs::remove(temporary, ec);
  std::string reason;
  if (!fs::copy_file(starterPath, temporary, fs::copy_options::none, ec)) {
    reason = ec.message();
  } else if (::link(temporary.c_str(), target.c_str()) != 0) {
    // A hard link never replaces a file that appeared meanwhile.
    reason = std::strerror(errno);
  } else {
    result.copied = true;
  }
  // After a successful link this drops just the second name; the data stays under the target.
  fs::remove(temporary, ec);
  if (result.copied) return result;
  result.message = FillIn(databasePath, reason);
  result.openPath = starterPath;
  result.readOnly = true;
  return result;
}

}  // namespace common
