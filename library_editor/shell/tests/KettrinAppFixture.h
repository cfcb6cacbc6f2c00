#pragma once
// A library editor started in the test program: its program folder holds a copy of the
// build's starter database, its profile, error log and data folders are the test's own, and
// the Select Database dialog answers from a script.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

#include "kettrin/KettrinApp.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace kettrin_test {

namespace fs = std::filesystem;

inline std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// The sqlite3 tool's answer for a file.
inline std::string Sqlite(const fs::path& file, const std::string& command) {
  const fs::path script = file.string() + ".sql";
  std::ofstream(script) << command << "\n";
  std::string out = Shell("sqlite3 '" + file.string() + "' < '" + script.string() + "' 2>&1");
  fs::remove(script);
  return out;
}

// A file that can be read but not written, also for root (immutable flag). False when the
// file system does not allow it.
inline bool MakeFileReadOnly(const fs::path& path) {
  if (::chmod(path.c_str(), 0444) != 0) return false;
  if (::geteuid() != 0) return true;
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags |= FS_IMMUTABLE_FL;
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

inline void MakeFileWritable(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  ::chmod(path.c_str(), 0644);
}

inline const char* kDb = "Software\\Tarnwick Software\\Zantrax v5 Database Editor\\Datasource DAO 3";
inline const char* kFiles = "Software\\Tarnwick Software\\Zantrax v5 Database Editor\\Zantrax3";
inline const char* kFont = "Software\\Tarnwick Software\\Zantrax v5 Database Editor\\KETTRIN";

class KettrinAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    root = fs::path(platform::testing::TempDir()) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    env.programFolder = (root / "program").string() + "/";
    env.profilePath = (root / "config" / "registry.ini").string();
    env.errorLogFolder = (root / "state" / "zantrax").string();
    env.dataFolder = (root / "data" / "zantrax" / "data").string();
    fs::create_directories(root / "program");
    fs::create_directories(root / "config");
    fs::copy_file(ZX_STARTER_DATABASE, root / "program" / "Parts_starter.mdb");
    database = root / "program" / "Parts_final.mdb";
  }
  void TearDown() override {
    app.reset();
    for (const fs::path& p : readOnly) MakeFileWritable(p);
  }
  platform::Settings Profile() const { return platform::Settings(env.profilePath); }
  // Makes the application with a scripted file dialog (every request recorded); Arial and
  // the default family are taken as installed unless a test says otherwise.
  kettrin::CKettrinApp& Make() {
    app = std::make_unique<kettrin::CKettrinApp>(env);
    app->fontFamilyExists = [this](const std::string& family) { return fonts(family); };
    app->SetFileChooser([this](const skemora::DatabaseFileRequest& request) {
      requests.push_back(request);
      std::optional<std::string> answer;
      if (!chosen.empty()) {
        answer = chosen.front();
        chosen.pop_front();
      }
      return answer;
    });
    return *app;
  }
  kettrin::CKettrinApp& Start(const std::string& commandLine = {}) {
    Make().InitInstance(commandLine);
    return *app;
  }
  bool ProtectFile(const fs::path& path) {
    if (!MakeFileReadOnly(path)) return false;
    readOnly.push_back(path);
    return true;
  }

  fs::path root;
  fs::path database;
  kettrin::AppEnvironment env;
  std::unique_ptr<kettrin::CKettrinApp> app;
  std::deque<std::string> chosen;
  std::vector<skemora::DatabaseFileRequest> requests;
  std::function<bool(const std::string&)> fonts = [](const std::string& family) {
    return !family.empty() && family != "NoSuchFace";
  };
  std::vector<fs::path> readOnly;
};

}  // namespace kettrin_test
