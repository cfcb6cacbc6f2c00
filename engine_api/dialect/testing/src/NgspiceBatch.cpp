/*
 * Runs ngspice on a deck in a temporary folder and collects what it prints. RunBatch adds the
 * control block to the deck, starts the program, waits for it and gathers the "VAL" lines that
 * Probe's commands echo. PlanCommands puts the probes after each step's command, so the values
 * come back in the order of the steps, and Value and Count look them up by name.
 */
#include "NgspiceBatch.h"

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/TestSupport.h"
#include "platform/NumberText.h"
#include "platform/Text.h"

extern char** environ;

namespace dialect_test {

double BatchResult::Value(const std::string& name, size_t nth) const {
  size_t n = 0;
  // The index moves on only for matching names: after three steps probing "i", Value("i", 2) is
  // the third. A missing value gives -1e308, which fails a comparison with a normal expected
  // number.
  for (const auto& [k, v] : values)
    if (k == name && n++ == nth) return v;
  return -1e308;
}

size_t BatchResult::Count(const std::string& name) const {
  size_t n = 0;
  for (const auto& kv : values) n += kv.first == name;
  return n;
}

bool BatchResult::HasError() const {
  for (const std::string& l : platform::SplitLines(output)) {
    const std::string_view t = platform::TrimLeft(l);
    // These words count only at the start of a line, after blanks; "cannot recover" counts
    // anywhere.
    if (platform::IStartsWith(t, "error") || platform::IStartsWith(t, "fatal") ||
        platform::AsciiLower(l).find("cannot recover") != std::string::npos)
      return true;
  }
  return false;
}

BatchResult RunBatch(const std::vector<std::string>& deckLines,
                     const std::vector<std::string>& control,
                     const std::map<std::string, std::string>& files) {
  const std::string dir = platform::testing::TempDir();
  for (const auto& [name, text] : files) std::ofstream(dir + "/" + name) << text;
  const std::string deck = dir + "/deck.cir", out = dir + "/out.txt";
  {
    std::ofstream f(deck);
    // The control block has to stand before the deck's end, so ".end" is dropped here and written
    // again after it.
    for (const std::string& l : deckLines)
      if (l != ".end") f << l << "\n";
    f << ".control\n";
    for (const std::string& c : control) f << c << "\n";
    f << ".endc\n.end\n";
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order added, so stdout must already be the file when stderr is made
  // its duplicate.
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  // Files the deck names without a path are then found in the run folder.
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  // The fixed environment keeps the caller's locale and home folder settings out of the run.
  std::vector<std::string> env{"LC_ALL=C", "HOME=" + dir, "PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  // envp holds pointers into env's strings, so env must stay unchanged until the spawn.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string prog = "/usr/bin/ngspice", b = "-b", d = deck;
  char* argv[] = {prog.data(), b.data(), d.data(), nullptr};
  BatchResult r;
  pid_t pid = 0;
  if (posix_spawn(&pid, prog.c_str(), &fa, nullptr, argv, envp.data()) == 0) {
    // A run that does not end within two minutes is a failure, not a hung test.
    int st = 0;
    for (int waited = 0;; waited += 10) {
      const pid_t done = waitpid(pid, &st, WNOHANG);
      if (done == pid) break;
      if (waited > 120000) {
        kill(pid, SIGKILL);
        // The blocking wait reaps the killed child and stores its signal status in st.
        waitpid(pid, &st, 0);
        break;
      }
      usleep(10000);
    }
    // An end by signal gives -1, which is also what status keeps when the spawn fails.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  posix_spawn_file_actions_destroy(&fa);
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  r.output = ss.str();
  std::istringstream lines(r.output);
  std::string l;
  while (std::getline(lines, l)) {
    if (l.rfind("VAL ", 0) != 0) continue;
    std::istringstream w(l.substr(4));
    std::string name, num;
    w >> name >> num;
    size_t used = 0;
    const double v = platform::ParseDouble(num, &used);
    // A line whose number cannot be read adds no value, so Count leaves it out.
    if (used > 0) r.values.emplace_back(name, v);
  }
  return r;
}

// Probe("i", "i(v1)") sets zxp_i and echoes "VAL i" with its value. The name must hold no blanks,
// since the reader splits the line at them.
std::vector<std::string> Probe(const std::string& name, const std::string& expr) {
  return {"let zxp_" + name + " = " + expr, "echo \"VAL " + name + " $&zxp_" + name + "\""};
}

std::vector<std::string> PlanCommands(const xspice::dialect::Translation& t,
                                      const std::vector<std::string>& probe) {
  std::vector<std::string> c;
  for (const xspice::dialect::Run& r : t.runs) {
    for (const xspice::dialect::Step& s : r.steps) {
      for (const std::string& x : s.setup) c.push_back(x);
      // The probes follow their command directly, while its results are still the current plot.
      c.push_back(s.command);
      for (const std::string& p : probe) c.push_back(p);
    }
    for (const std::string& a : r.after) c.push_back(a);
  }
  return c;
}

std::vector<std::string> Cat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> r;
  for (const auto& p : parts) r.insert(r.end(), p.begin(), p.end());
  return r;
}

}  // namespace dialect_test
