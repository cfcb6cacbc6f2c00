/*
 * Saves, probes and reads files through POSIX and stdio calls, and takes path strings apart. A
 * save builds the new contents in a temporary file and moves it into place as its last step, so a
 * failure before that leaves the target untouched. Failures come back as false, with a text that
 * Reason makes from errno.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Reads errno, so it must run before another call can change it.
std::string Reason(const std::string& what, const std::string& path) {
  return what + " \"" + path + "\": " + std::strerror(errno);
}

}  // namespace

bool AtomicWriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  // Beside the target, so that the rename stays within one folder.
  std::string tmpl = path + ".XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) {
    if (error) *error = Reason("Cannot create a temporary file for", path);
    return false;
  }
  auto fail = [&](const char* what) {
    if (error) *error = Reason(what, path);
    int saved = errno;
    ::close(fd);
    ::unlink(tmpl.c_str());
    errno = saved;
    return false;
  };
  struct stat st {};
  mode_t mode = 0644;
  // mkstemp creates the file with mode 0600, so the wanted mode is set explicitly. A new file gets
  // what the umask allows: 0666 with mask 022 gives 0644.
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) return fail("Cannot set permissions of");
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  // write may take fewer bytes than asked, so the loop goes on from where it stopped.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("Cannot write");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so that the name does not come to stand for data not yet on disk.
  if (::fsync(fd) != 0) return fail("Cannot flush");
  // Does not go through fail, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    if (error) *error = Reason("Cannot close", path);
    ::unlink(tmpl.c_str());
    return false;
  }
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    if (error) *error = Reason("Cannot replace", path);
    ::unlink(tmpl.c_str());
    return false;
  }
  return true;
}

bool CanReplaceFile(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    // Opened without O_TRUNC, so the contents stay.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }
  const std::size_t slash = path.find_last_of('/');
  std::string folder = ".";
  // "/x.txt" has its slash at 0 and needs "/", as the text before it is empty.
  if (slash != std::string::npos) folder = slash == 0 ? "/" : path.substr(0, slash);
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (error) *error = Reason("Cannot open", path);
    return false;
  }
  std::string data;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) {
    if (error) *error = Reason("Cannot read", path);
    return false;
  }
  // Assigned only after a full read, so a failure leaves out as it was.
  out = std::move(data);
  return true;
}

std::string NormalizeSeparators(std::string_view path) {
  std::string s(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string Extension(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return std::string(name.substr(dot + 1));
}

}  // namespace platform
