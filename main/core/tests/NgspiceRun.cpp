/*
 * Starts the simulator as a child process, waits for it with a time limit, and picks single
 * numbers out of the text it printed. The child's output goes to a file that is read back only
 * after the child has ended.
 */
#include "NgspiceRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "platform/Files.h"
#include "platform/NumberText.h"

namespace zantrax::testing {

std::string NgspicePath() {
  const char* env = std::getenv("ZX_NGSPICE");
  // An empty variable counts as unset.
  return env && *env ? env : "/usr/bin/ngspice";
}

int RunNgspice(const std::string& dir, const std::string& deck, std::string& output) {
  const std::string exe = NgspicePath();
  const std::string outPath = dir + "/out.txt";
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The output file is opened before chdir, so a relative dir still resolves from the parent's
    // directory. _exit keeps the child from running the parent's exit handlers.
    if (fd < 0 || chdir(dir.c_str()) != 0) _exit(126);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    int devnull = open("/dev/null", O_RDONLY);
    // Input from /dev/null ends at once, so a prompt cannot block the run.
    if (devnull >= 0) dup2(devnull, STDIN_FILENO);
    char* const argv[] = {const_cast<char*>("ngspice"), const_cast<char*>("-b"),
                          const_cast<char*>("-n"), const_cast<char*>(deck.c_str()), nullptr};
    execv(exe.c_str(), argv);
    _exit(127);
  }
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (true) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Collects the killed child so that no zombie remains.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  platform::ReadWholeFile(outPath, output);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double ReportedValue(const std::string& output, const std::string& name) {
  std::istringstream lines(output);
  std::string line;
  const std::string key = name + " = ";
  while (std::getline(lines, line)) {
    std::size_t at = line.find(key);
    if (at == std::string::npos) continue;
    std::size_t used = 0;
    double v = platform::ParseDouble(std::string_view(line).substr(at + key.size()), &used);
    // A match with no number after it is passed over and the search goes on.
    if (used > 0) return v;
  }
  return std::nan("");
}

}  // namespace zantrax::testing
