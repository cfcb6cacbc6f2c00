// What ngspice keeps of a run, kept from growing with it (main thread): the plots of finished
// analyses, the points of an open-ended transient, the commands it has run.
#include "Engine.h"

#include "xspice/dialect/Dialect.h"

#include <platform/Text.h>

#include <cctype>
#include <cstring>

namespace xspice::engine {
namespace {

// A name a save command carries as it stands: nothing ngspice's command reader would take for
// more than one name.
bool IsPlainSaveName(const std::string& name) {
  if (name.empty() || name.size() > 512) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr("@[]().:_-+/,", c))
      return false;
  return true;
}

bool IsAllNodes(const std::string& name) { return name == "all" || name == "allv"; }

// Device currents and powers mean something in an operating point, a DC sweep and a transient.
// ngspice gives an AC sweep's points to no callback while they are saved, and writes values of
// no meaning for them into the plots of the small-signal analyses (noise, distortion, pole-zero,
// transfer function, sensitivity): those go without them.
bool KeepsDeviceQuantities(const std::string& command) {
  const std::vector<std::string> w = platform::Words(command);
  return !w.empty() && (w[0] == "op" || w[0] == "dc" || w[0] == "tran");
}

// Commands ngspice may keep before they are forgotten (a few hundred bytes each).
constexpr unsigned kCommandsKept = 64;

}  // namespace

bool IsOpenEnded(const std::string& command) {
  const std::vector<std::string> w = platform::Words(command);
  double stop = 0;
  return w.size() >= 3 && w[0] == "tran" && dialect::ReadNumber(w[2], &stop) && stop >= 1e29;
}

// ngspice lists its saves as "<number> save <name>" lines; any other numbered line (a trace or a
// stop, which no deck sets) leaves the list as the deck made it.
void Engine::ReadSaves() {
  saves_ = SaveList{};
  bool plain = true, all = false;
  for (const std::string& line : platform::SplitLines(Capture("status"))) {
    const std::vector<std::string> w = platform::Words(line);
    if (w.empty() || !std::isdigit(static_cast<unsigned char>(w[0][0]))) continue;
    if (w.size() != 3 || w[1] != "save" || !IsPlainSaveName(w[2])) {
      plain = false;
      continue;
    }
    all = all || IsAllNodes(w[2]);
    saves_.names.push_back(w[2]);
  }
  saves_.managed = plain && (all || saves_.names.empty());
  saves_.applied = saves_.names;
}

// Before each analysis ngspice runs in the background: the plots of the analyses before it are
// freed (their points have gone out), and the saves are the ones the analysis can use.
void Engine::PrepareAnalysis(const AnalysisPlan& plan) {
  FreePlots();
  if (!saves_.managed) return;
  std::vector<std::string> want;
  const bool quantities = KeepsDeviceQuantities(plan.command);
  for (const std::string& n : saves_.names)
    if (quantities || n[0] != '@') want.push_back(n);
  // ngspice keeps "none" in force for the rest of the process, which the open-ended run is the
  // last analysis of: the program stops it and the next run has a process of its own.
  if (IsOpenEnded(plan.command)) want.push_back("none");
  if (want == saves_.applied) return;
  Capture("delete all");
  for (size_t k = 0; k < want.size(); k += 16) {
    std::string cmd = "save";
    for (size_t i = k; i < want.size() && i < k + 16; ++i) cmd += " " + want[i];
    Capture(cmd);
  }
  saves_.applied = want;
}

// Every plot but the constants, also the latest (the analysis before, ended: the one a Fourier or
// linearize step reads runs no analysis of its own, and ngspice's resume goes by the plot of the
// analysis it resumes). ngspice's points cost more while an older plot stays beside the one
// being written (some 3 % more instructions a run of the Monte Carlo bench's transient).
void Engine::FreePlots() {
  std::vector<std::string> older;
  char** plots = ngSpice_AllPlots();
  for (int i = 0; plots && plots[i]; ++i)
    if (std::strcmp(plots[i], "const") != 0) older.push_back(plots[i]);
  for (size_t k = 0; k < older.size(); k += 16) {
    std::string cmd = "destroy";
    for (size_t i = k; i < older.size() && i < k + 16; ++i) cmd += " " + older[i];
    Capture(cmd);
  }
}

// ngspice keeps every command it has run in its control structures until told to forget them;
// they are forgotten only while no background thread of ngspice runs, since that thread walks
// them (also one that a halt left running when ngspice gave up waiting for it).
void Engine::ForgetCommands() {
  if (++commandsKept_ < kCommandsKept || run_.bgRunning || run_.threadsAlive.load() > 0) return;
  commandsKept_ = 0;
  ngSpice_Command(nullptr);
}

}  // namespace xspice::engine
