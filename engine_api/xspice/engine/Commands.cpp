// The library's commands, handled on the main thread.
#include "Engine.h"

#include "VectorNames.h"
#include "xspice/dialect/Dialect.h"

#include <platform/NumberText.h>
#include <platform/Text.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace xspice::engine {

using namespace protocol;

void Engine::HandleCommand(Command c, Reader& r) {
  switch (c) {
    case Command::Load:
      DoLoad(r);
      break;
    case Command::Continue: {
      const uint64_t id = r.U64();
      {
        std::lock_guard<std::mutex> l(shared_.mu);
        if (id > shared_.continued) shared_.continued = id;
      }
      shared_.cv.notify_all();
      if (run_.haltedAtHold != 0 && id >= run_.haltedAtHold) {
        run_.haltedAtHold = 0;
        if (run_.paused)
          run_.interrupted = true;
        else if (run_.runActive)
          ResumeNgspice();
      }
      break;
    }
    case Command::Pause:
      DoPause();
      break;
    case Command::Resume:
      DoResume();
      break;
    case Command::Stop:
      DoStop();
      out_.Empty(Event::Stopped, true);
      break;
    case Command::Breakpoint: {
      const double t = r.F64();
      std::lock_guard<std::mutex> l(shared_.mu);
      shared_.breakpoints.insert(t);
      shared_.newBreakpoints.push_back(t);
      shared_.BreakpointsChanged();
      break;
    }
    case Command::MaxStep: {
      const double m = r.F64();
      shared_.maxStep = m > 0 ? m : run_.ceiling;
      break;
    }
    case Command::Alter:
      DoAlter(r);
      break;
    case Command::GetParam:
      DoGetParam(r);
      break;
    case Command::AlterSource:
      DoAlterSource(r);
      break;
    case Command::Ack: {
      const uint64_t a = r.U64();
      std::lock_guard<std::mutex> l(shared_.mu);
      if (a > shared_.acked) shared_.acked = a;
      shared_.ackedAtomic = shared_.acked;
      shared_.cv.notify_all();
      break;
    }
    case Command::Quit:
      out_.Flush();
      _exit(0);
  }
  if (!run_.bgRunning) ApplyNewBreakpoints();
}

void Engine::RunCommand(const std::string& cmd) {
  ForgetCommands();
  std::vector<char> buf(cmd.begin(), cmd.end());
  buf.push_back('\0');
  ngSpice_Command(buf.data());
}

std::string Engine::Capture(const std::string& cmd) {
  captured_.text.clear();
  captured_.on = true;
  RunCommand(cmd);
  captured_.on = false;
  return captured_.text;
}

void Engine::DrainExitEvent() {
  uint64_t v;
  while (::read(exitEvent_, &v, sizeof v) > 0) {
  }
}

namespace {

// What /proc says a thread of this process is doing.
enum class TaskIs {
  Gone,     // ended (or no /proc to tell)
  Running,  // on a processor or waiting for one
  InCall,   // blocked in the system call *nr
};

TaskIs TaskState(const std::string& syscallPath, long* nr) {
  std::ifstream f(syscallPath);
  std::string word;
  if (!(f >> word)) return TaskIs::Gone;
  const char* end = word.data() + word.size();
  const auto [at, ec] = std::from_chars(word.data(), end, *nr);
  return ec == std::errc() && at == end ? TaskIs::InCall : TaskIs::Running;
}

}  // namespace

// Halts ngspice's background thread right after the point it is at. ngspice stops at its next
// pause test once bg_halt has raised its interrupt flag; a callback that waits (hold, flow
// control) is let go only after the flag is up, so no further step is computed: the thread that
// runs bg_halt is watched until it sleeps in bg_halt's wait loop, which it enters after raising
// the flag, or has returned (ngspice was not running). A halter the machine has not yet run that
// far shows as running, however long that takes: were the callback let go then, ngspice would
// go on computing steps (with the values the command is about to change) until it is.
bool Engine::HaltNgspice() {
  if (!run_.bgRunning) return false;
  // ngspice does not survive a halt that lands while a background command is still starting, and
  // cannot resume one that lands before the analysis is in progress: wait until its plot has
  // begun (or its thread has ended).
  {
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (!run_.started.load() && Clock::now() < until)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  captured_.haltTid = 0;
  std::thread halter([this] {
    captured_.haltTid = static_cast<pid_t>(syscall(SYS_gettid));
    // A halter slow to start (tests): spun, not slept, as a busy machine's would be.
    for (const auto until = Clock::now() + lags_.halter; Clock::now() < until;) {
    }
    ngSpice_Command(const_cast<char*>("bg_halt"));
  });
  while (captured_.haltTid.load() == 0) std::this_thread::yield();
  const std::string path =
      "/proc/self/task/" + std::to_string(captured_.haltTid.load()) + "/syscall";
  for (;;) {
    long nr = -1;
    const TaskIs state = TaskState(path, &nr);
    if (state == TaskIs::Gone ||
        (state == TaskIs::InCall && (nr == SYS_nanosleep || nr == SYS_clock_nanosleep)))
      break;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  {
    std::lock_guard<std::mutex> l(shared_.mu);
    shared_.releaseAll = true;
  }
  shared_.cv.notify_all();
  halter.join();
  // On a busy machine ngspice may give up waiting before its thread reaches its next pause test;
  // the thread still stops there (the interrupt flag stays raised), and nothing may run in
  // ngspice before it has.
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (run_.threadsAlive.load() > 0 && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  {
    std::lock_guard<std::mutex> l(shared_.mu);
    shared_.releaseAll = false;
  }
  run_.bgRunning = false;
  DrainExitEvent();
  return !run_.sawEnd.load();
}

void Engine::ResumeNgspice() {
  run_.bgRunning = true;
  run_.started = false;
  run_.sawEnd = false;
  run_.resumed = true;
  RunCommand("bg_resume");
}

void Engine::SetDiscard(bool on) {
  std::lock_guard<std::mutex> l(shared_.mu);
  shared_.discard = on;
  shared_.discardFlag = on;
}

// failed: the run could not be made (its reasons have gone out as error lines).
void Engine::EndRun(bool failed) {
  run_.runActive = false;
  FlushEvents();
  if (run_.simOpen.exchange(false)) out_.Empty(Event::EndSim);
  if (run_.fatal)
    out_.Text(Event::Error,
              "FATAL: the engine could not recover from the error above; a new engine process "
              "serves the next run");
  const bool gaveUp = failed || run_.fatal || run_.aborted;
  out_.Emit(Event::EndRun, [&](Writer& w) { w.U8(gaveUp ? 1 : 0); }, true);
  if (run_.fatal) _exit(3);
}

void Engine::TakeCommandLimits(const std::string& command) {
  const std::vector<std::string> w = platform::Words(command);
  run_.outputStart = 0;
  run_.hasSweepStart = false;
  double v = 0;
  if (w.size() >= 4 && w[0] == "tran" && dialect::ReadNumber(w[3], &v) && v > 0)
    run_.outputStart = v;
  if (w.size() >= 3 && w[0] == "dc" && dialect::ReadNumber(w[2], &v)) {
    run_.hasSweepStart = true;
    run_.sweepStart = v;
  }
}

namespace {

// The open-ended transient's command with ngspice's step ceiling (its fifth word) made room
// above the one it names, which goes to *ceiling; the command as it stands, and 0, when it
// names none.
std::string WithCeilingRoom(const std::string& command, double* ceiling) {
  *ceiling = 0;
  std::vector<std::string> w = platform::Words(command);
  double tmax = 0;
  if (w.size() < 5 || !dialect::ReadNumber(w[4], &tmax) || !(tmax > 0) || !std::isfinite(tmax))
    return command;
  *ceiling = tmax;
  w[4] = platform::FormatNumber("%.9g", tmax * kCeilingRoom);
  std::string out;
  for (const std::string& word : w) out += (out.empty() ? "" : " ") + word;
  return out;
}

}  // namespace

void Engine::StartNextAnalysis() {
  while (run_.next < run_.analyses.size()) {
    run_.current = run_.next;
    const AnalysisPlan& plan = run_.analyses[run_.next++];
    if (run_.marked)
      out_.Emit(Event::Step, [&](Writer& w) { w.U32(static_cast<uint32_t>(run_.current)); });
    if (run_.skip.count(run_.current)) continue;
    if (!(plan.flags & kJoin) && run_.simOpen.exchange(false)) out_.Empty(Event::EndSim);
    // The step's set-up (alter, altermod, option temp, reset): its text is no news.
    for (const std::string& s : plan.setup) Capture(s);
    run_.kindOverride = plan.kind;
    run_.nameOverride = plan.name;
    run_.refValue = plan.reference;
    run_.refOverride = (plan.flags & kReference) != 0;
    if (plan.command.empty()) continue;
    if (plan.flags & kFourier) {
      RunFourier(plan.command);
      continue;
    }
    if (plan.flags & kLinearize) {
      RunLinearize(plan.kind, plan.name);
      continue;
    }
    run_.joinPending = (plan.flags & kJoin) && run_.simOpen;
    run_.silentPlot = (plan.flags & kJoin) && !run_.simOpen;
    if (plan.flags & kListing) {
      RunListing(plan.command, plan.command.rfind("showmod", 0) == 0);
      continue;
    }
    run_.interrupted = false;
    if (!run_.joinPending) run_.simOpen = false;
    TakeCommandLimits(plan.command);
    PrepareAnalysis(plan);
    std::string command = plan.command;
    if (IsOpenEnded(command)) {
      command = WithCeilingRoom(command, &run_.ceiling);
      shared_.maxStep = run_.ceiling;
    }
    run_.bgRunning = true;
    run_.sawEnd = false;
    run_.started = false;
    RunCommand("bg_" + command);
    return;
  }
  EndRun();
}

// A background analysis has ended, completed or halted.
void Engine::OnAnalysisThreadEnded() {
  run_.bgRunning = false;
  if (!run_.runActive) return;
  FlushEvents();
  if (run_.interrupted) return;  // halted by us; Resume continues it
  if (run_.simOpen && plot_.firstPoint && !plot_.dict.empty() && !Discarding())
    SendPointsFromPlot();
  // The next run of a family continues the same result. A step that is an analysis of its own
  // ends it inside its step, so a worker's segment holds its EndSim.
  const bool nextJoins =
      run_.next < run_.analyses.size() && (run_.analyses[run_.next].flags & kJoin);
  if (!nextJoins && run_.simOpen.exchange(false)) out_.Empty(Event::EndSim);
  if (run_.marked)
    out_.Emit(Event::StepDone, [&](Writer& w) { w.U32(static_cast<uint32_t>(run_.current)); });
  if (run_.paused) return;
  StartNextAnalysis();
}

void Engine::SetPausedHere(bool on) {
  {
    std::lock_guard<std::mutex> l(shared_.mu);
    shared_.pausedHere = on;
    shared_.pausedFlag = on;
  }
  shared_.cv.notify_all();
}

// A pause leaves ngspice running: its thread waits in its next data callback (or the hold it is
// in). ngspice's own halt and resume would restart a transient's event-driven queues, which
// changes the time points of mixed-signal circuits; only a command that needs ngspice while
// paused halts it (WithHalted).
void Engine::DoPause() {
  run_.paused = run_.runActive;
  if (run_.runActive && run_.bgRunning)
    SetPausedHere(true);
  else
    FlushEvents();
  out_.Empty(Event::Paused, true);
}

void Engine::DoResume() {
  if (!run_.runActive || !run_.paused) return;
  run_.paused = false;
  SetPausedHere(false);
  if (run_.interrupted) {
    run_.interrupted = false;
    ResumeNgspice();
  } else if (run_.haltedAtHold != 0) {
    // Halted at a breakpoint whose hold is still to be answered: its Continue resumes ngspice.
  } else if (!run_.bgRunning) {
    StartNextAnalysis();
  }
}

void Engine::DoStop() {
  SetDiscard(true);
  HaltNgspice();
  SetPausedHere(false);
  Capture("destroy all");
  Capture("remcirc");
  SetDiscard(false);
  {
    std::lock_guard<std::mutex> l(shared_.mu);
    shared_.breakpoints.clear();
    shared_.newBreakpoints.clear();
    shared_.BreakpointsChanged();
  }
  events_.pending.clear();
  run_.runActive = false;
  run_.loaded = false;
  run_.paused = false;
  run_.interrupted = false;
  run_.haltedAtHold = 0;
}

// Reads the Load command's circuit lines and run plan; false when the message is damaged.
bool Engine::ReadPlan(Reader& r, std::vector<std::string>& lines) {
  run_.deep = r.U8() != 0;
  (void)r.U8();  // wide data: the deck already asks ngspice for device currents
  const uint32_t nLines = r.U32();
  for (uint32_t i = 0; i < nLines && !r.Failed(); ++i) lines.push_back(r.Str());
  const uint32_t nAn = r.U32();
  run_.analyses.clear();
  for (uint32_t i = 0; i < nAn && !r.Failed(); ++i) {
    AnalysisPlan p;
    p.command = r.Str();
    p.kind = r.I32();
    p.flags = r.U8();
    p.name = r.Str();
    p.reference = r.F64();
    const uint32_t nSetup = r.U32();
    for (uint32_t k = 0; k < nSetup && !r.Failed(); ++k) p.setup.push_back(r.Str());
    run_.analyses.push_back(std::move(p));
  }
  run_.keep.clear();
  const uint32_t nKeep = r.U32();
  for (uint32_t i = 0; i < nKeep && !r.Failed(); ++i) run_.keep.insert(r.Str());
  run_.marked = r.U8() != 0;
  run_.skip.clear();
  const uint32_t nSkip = r.U32();
  for (uint32_t i = 0; i < nSkip && !r.Failed(); ++i) run_.skip.insert(r.U32());
  const uint64_t window = r.U64();
  shared_.window = window > 0 && !r.Failed() ? window : kWindowBytes;
  run_.silentPlot = false;
  run_.joinPending = false;
  run_.refOverride = false;
  return !r.Failed();
}

// A fresh ngspice circuit of the lines, with nothing left of the run before; false when ngspice
// refused it.
bool Engine::LoadCircuit(std::vector<std::string>& lines) {
  Capture("destroy all");
  Capture("remcirc");
  plot_ = Plot{};
  events_ = EventNodes{};
  shared_.maxStep = 0.0;
  run_.ceiling = 0;
  {
    std::lock_guard<std::mutex> l(shared_.mu);
    shared_.breakpoints.clear();
    shared_.newBreakpoints.clear();
    shared_.BreakpointsChanged();
    shared_.extSources.clear();
  }
  std::vector<char*> arr;
  for (std::string& s : lines) arr.push_back(s.data());
  arr.push_back(nullptr);
  run_.runActive = true;
  run_.paused = false;
  run_.haltedAtHold = 0;
  run_.next = 0;
  run_.aborted = false;
  run_.abortReason.clear();
  run_.convergenceSent = false;
  load_ = LoadReport{};
  load_.on = true;
  const bool read = ngSpice_Circ(arr.data()) == 0;
  FlushLoadError();
  load_.on = false;
  // ngspice goes on after some errors (a model it cannot find) with a circuit that is not the
  // deck's.
  return read && !run_.fatal && load_.errors == 0;
}

void Engine::DoLoad(Reader& r) {
  if (run_.runActive) DoStop();
  std::vector<std::string> lines;
  if (!ReadPlan(r, lines)) {
    out_.Text(Event::Error, "ERROR: the engine received a damaged deck");
    EndRun(true);
    return;
  }
  if (!LoadCircuit(lines)) {
    out_.Text(Event::Error,
              "ERROR: the circuit could not be loaded (see the errors above); nothing was run");
    EndRun(true);
    return;
  }
  run_.loaded = true;
  ReadSaves();
  events_.initSeen = false;
  // ngspice does not always repeat its event-node dictionary for a circuit loaded into the same
  // process; the node list of the loaded circuit (in node index order) stands in until it does.
  captured_.on = true;  // "no event nodes found" for purely analog circuits is no news
  char** nodes = ngSpice_AllEvtNodes();
  captured_.on = false;
  for (int i = 0; nodes && nodes[i]; ++i)
    events_.dict.push_back(std::to_string(i) + " " + nodes[i] + " d");
  if (run_.analyses.empty()) out_.Text(Event::Line, "No analysis in the deck");
  StartNextAnalysis();
}

// ---- listings ----

void Engine::EmitCall(ListingCall c, std::initializer_list<std::string> args) {
  out_.Emit(Event::Call, [&](Writer& w) {
    w.U8(static_cast<uint8_t>(c));
    w.U8(static_cast<uint8_t>(args.size()));
    for (const std::string& a : args) w.Str(a);
  });
}

// The whole device or model listing as show/showmod prints it, turned into listing calls.
void Engine::RunListing(const std::string& cmd, bool models) {
  // Values exist only once the circuit has been set up: an operating point first, quietly.
  SetDiscard(true);
  Capture("op");
  SetDiscard(false);
  const std::vector<std::string> words = platform::Words(cmd);
  std::string list;
  for (size_t i = 1; i < words.size(); ++i) list += (i > 1 ? " " : "") + words[i];
  if (list.empty()) list = "all";
  const std::string text = Capture((models ? "showmod " : "show ") + list + " : all");
  out_.Emit(Event::BeginSim, [&](Writer& w) {
    w.U8(models ? XS_KIND_MODEL_PARAMETERS : XS_KIND_DEVICE_PARAMETERS);
    w.Str(models ? "SHOWMOD" : "SHOW");
  });
  out_.Emit(Event::Dict, [](Writer& w) { w.U32(0); });
  bool typeOpen = false;
  for (const std::string& line : platform::SplitLines(text)) ListingLine(line, models, typeOpen);
  if (typeOpen) {
    EmitCall(models ? ListingCall::ModelEnd : ListingCall::DeviceEnd, {});
    EmitCall(models ? ListingCall::ModelTypeEnd : ListingCall::DeviceTypeEnd, {});
  }
  out_.Empty(Event::EndSim);
}

namespace {

// A device type's header ("Resistor: Simple linear resistor") or a model type's ("Diode models
// (Junction Diode model)"), as type name and description.
bool ListingHeader(const std::string& line, const std::string& first, bool models,
                   std::string& type, std::string& desc) {
  if (platform::IsAsciiSpace(line[0])) return false;
  if (models) {
    const size_t m = line.find(" models (");
    if (m == std::string::npos || line.back() != ')') return false;
    type = line.substr(0, m);
    desc = line.substr(m + 9, line.size() - m - 10);
    return true;
  }
  if (first.back() != ':') return false;
  type = first.substr(0, first.size() - 1);
  desc = line.substr(line.find(':') + 1);
  while (!desc.empty() && desc[0] == ' ') desc.erase(0, 1);
  return true;
}

}  // namespace

// One line of a listing:
//   "Resistor: Simple linear resistor"      -> type start (name, description)
//   "device      r2    r1"                  -> one name per column
//   "model       R     R"                   -> model names (outside a model block: a property)
//   "resistance  2000  1000"                -> property row, one value per column
// typeOpen tells whether a type's block is open.
void Engine::ListingLine(const std::string& line, bool models, bool& typeOpen) {
  const std::vector<std::string> w = platform::Words(line);
  if (w.empty()) return;
  std::string type, desc;
  if (ListingHeader(line, w[0], models, type, desc)) {
    if (typeOpen) {
      EmitCall(models ? ListingCall::ModelEnd : ListingCall::DeviceEnd, {});
      EmitCall(models ? ListingCall::ModelTypeEnd : ListingCall::DeviceTypeEnd, {});
    }
    if (models) {
      EmitCall(ListingCall::ModelTypeStart, {desc, type});
      EmitCall(ListingCall::ModelStart, {});
    } else {
      EmitCall(ListingCall::DeviceTypeStart, {type, desc});
      EmitCall(ListingCall::DeviceStart, {});
    }
    typeOpen = true;
    return;
  }
  if (!typeOpen) {
    if (!IsChatter(line)) out_.Text(Event::Line, line);
    return;
  }
  if ((w[0] == "device" && !models) || (w[0] == "model" && models)) {
    for (size_t i = 1; i < w.size(); ++i)
      EmitCall(models ? ListingCall::ModelName : ListingCall::DeviceName, {w[i]});
    return;
  }
  if (w[0] == "model" && !models) {
    EmitCall(ListingCall::PropStart, {"model", "0"});
    for (size_t i = 1; i < w.size(); ++i) EmitCall(ListingCall::ModelName, {w[i]});
    EmitCall(ListingCall::PropEnd, {});
    return;
  }
  if (models) EmitCall(ListingCall::ModelPropStart, {});
  EmitCall(ListingCall::PropStart, {w[0], models ? "1" : "0"});
  for (size_t i = 1; i < w.size(); ++i) EmitCall(ListingCall::Value, {w[0], w[i]});
  EmitCall(ListingCall::PropEnd, {});
  if (models) EmitCall(ListingCall::ModelPropEnd, {});
}

// ---- alters and parameter reads ----

// Checks that a device (or model) of that name exists and has that parameter, from show output.
bool Engine::CheckDeviceParam(const std::string& dev, const std::string& param, bool& isModel,
                              std::string& value) {
  isModel = false;
  std::string out = Capture("show " + dev + " : " + param);
  if (out.find("No matching instances") != std::string::npos ||
      out.find("Error") != std::string::npos) {
    out = Capture("showmod " + dev + " : " + param);
    if (out.find("No matching") != std::string::npos || out.find("Error") != std::string::npos ||
        out.find("rror") != std::string::npos)
      return false;
    isModel = true;
  }
  for (const std::string& line : platform::SplitLines(out)) {
    const std::vector<std::string> w = platform::Words(line);
    if (w.size() >= 2 && platform::IEquals(w[0], param)) {
      if (w[1].find("??") != std::string::npos) return false;
      value = w[1];
      return true;
    }
  }
  return false;
}

// Runs fn with ngspice able to take commands: a running analysis is halted first and continued
// afterwards (the change then applies from the point the run had reached).
template <typename F>
void Engine::WithHalted(F&& fn) {
  bool resume = false, startNext = false;
  uint64_t hold = 0;  // the breakpoint hold ngspice's thread waits in, not yet answered
  {
    std::lock_guard<std::mutex> l(shared_.mu);
    if (shared_.breakpointHold > shared_.continued) hold = shared_.breakpointHold;
  }
  if (run_.bgRunning) {
    if (HaltNgspice()) {
      resume = true;
    } else {
      // The analysis had just completed: its end is taken, and the next one starts only after
      // fn (started at once, a short step could complete before a second halt lands, and fn
      // would run beside ngspice's thread, which refuses or breaks commands).
      const bool paused = run_.paused;
      run_.paused = true;
      OnAnalysisThreadEnded();
      run_.paused = paused;
      startNext = true;
    }
  }
  fn();
  if (resume) {
    if (run_.paused)
      run_.interrupted = true;
    else if (hold != 0)
      run_.haltedAtHold = hold;  // its Continue resumes ngspice
    else
      ResumeNgspice();
  } else if (startNext && run_.runActive && !run_.paused && !run_.bgRunning) {
    StartNextAnalysis();
  }
}

void Engine::DoAlter(Reader& r) {
  const uint32_t id = r.U32();
  const std::string dev = platform::AsciiLower(r.Str()), param = platform::AsciiLower(r.Str()),
                    value = r.Str();
  if (!run_.loaded) {
    out_.Reply(id, false, 0, "ERROR: no circuit is loaded; " + dev + " was not changed");
    return;
  }
  bool ok = false;
  std::string msg;
  WithHalted([&] {
    bool isModel = false;
    std::string old;
    if (!CheckDeviceParam(dev, param, isModel, old)) {
      msg = "ERROR: no device or model " + dev + " with the parameter " + param +
            " in the circuit; nothing was changed";
      return;
    }
    const std::string out =
        Capture(std::string(isModel ? "altermod " : "alter ") + dev + " " + param + " = " + value);
    if (out.find("rror") != std::string::npos) {
      msg = "ERROR: " + dev + " " + param + " could not be set to " + value;
      return;
    }
    ok = true;
  });
  out_.Reply(id, ok, 0, msg);
}

void Engine::DoGetParam(Reader& r) {
  const uint32_t id = r.U32();
  const std::string dev = platform::AsciiLower(r.Str()), param = platform::AsciiLower(r.Str());
  bool ok = false;
  double v = 0;
  std::string msg;
  if (!run_.loaded) {
    out_.Reply(id, false, 0, "ERROR: no circuit is loaded");
    return;
  }
  WithHalted([&] {
    bool isModel = false;
    std::string text;
    if (!CheckDeviceParam(dev, param, isModel, text)) {
      msg = "ERROR: no device or model " + dev + " with the parameter " + param + " in the circuit";
      return;
    }
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    ok = end && end != text.c_str();
    if (!ok) msg = "ERROR: " + dev + " " + param + " is not a number";
  });
  out_.Reply(id, ok, v, msg);
}

void Engine::DoAlterSource(Reader& r) {
  const uint32_t id = r.U32();
  const std::string src = platform::AsciiLower(r.Str());
  const uint32_t hi = r.U32(), lo = r.U32();
  (void)r.Str();  // strength: external sources drive strong levels only
  const int bits = r.I32();
  const uint64_t word = (static_cast<uint64_t>(hi) << 32) | lo;
  // Each input bit k is an external voltage source "v<source>_<k>" (for one bit also
  // "v<source>") feeding an adc_bridge; a one drives 5 V, a zero 0 V.
  int found = 0;
  {
    std::lock_guard<std::mutex> l(shared_.mu);
    for (int k = 0; k < std::max(bits, 1) && k < 64; ++k) {
      const double v = ((word >> k) & 1u) ? 5.0 : 0.0;
      shared_.extSources["v" + src + "_" + std::to_string(k)] = v;
      if (bits <= 1) shared_.extSources["v" + src] = v;
      ++found;
    }
  }
  out_.Reply(id, found > 0, 0, "");
}

// ---- results the main thread makes itself ----

// A transient exactly one period long ends a rounding error short of the period on ngspice's
// time axis, and its fourier command refuses a wavelength longer than the run. Within a part in
// a million, the fundamental becomes the one whose period is the run.
std::string Engine::FourierOverWholeRun(const std::string& cmd) {
  const std::vector<std::string> words = platform::Words(cmd);
  double frequency = 0;
  if (words.size() < 2 || !dialect::ReadNumber(words[1], &frequency) || !(frequency > 0))
    return cmd;
  pvector_info time = ngGet_Vec_Info(const_cast<char*>("time"));
  if (!time || !time->v_realdata || time->v_length < 2) return cmd;
  const double span = time->v_realdata[time->v_length - 1] - time->v_realdata[0];
  const double period = 1.0 / frequency;
  if (!(span > 0) || period <= span || period > span * (1 + 1e-6)) return cmd;
  std::string out = words[0] + " " + platform::FormatC("%.17g", 1.0 / span);
  for (size_t k = 2; k < words.size(); ++k) out += " " + words[k];
  return out;
}

// The text table of ngspice's fourier command as a Fourier result: one point per harmonic at its
// frequency with mag, phase, norm_mag and norm_phase.
void Engine::RunFourier(const std::string& planned) {
  const std::string cmd = FourierOverWholeRun(planned);
  const std::string text = Capture(cmd);
  const std::vector<dialect::FourierTable> tables = dialect::ParseFourierText(text);
  if (tables.empty()) {
    out_.Text(Event::Error, "ERROR: the Fourier analysis gave no result (" + cmd + ")");
    return;
  }
  for (const dialect::FourierTable& t : tables) {
    out_.Emit(Event::BeginSim, [&](Writer& w) {
      w.U8(XS_KIND_FOURIER);
      w.Str("FOUR");
    });
    out_.Emit(Event::Dict, [](Writer& w) {
      w.U32(4);
      for (const char* n : {"mag", "phase", "norm_mag", "norm_phase"}) {
        w.Str(n);
        w.U8(0);
      }
    });
    for (const dialect::FourierRow& row : t.rows)
      out_.Emit(Event::Point, [&](Writer& w) {
        w.F64(row.frequency);
        w.F64(row.magnitude);
        w.F64(row.phase);
        w.F64(row.normMagnitude);
        w.F64(row.normPhase);
      });
    out_.Empty(Event::EndSim);
  }
}

// The linearized copy of the latest transient (points at the transient's step) as its own result.
void Engine::RunLinearize(int kind, const std::string& name) {
  Capture("linearize");
  char* plot = ngSpice_CurPlot();
  char** vecs = plot ? ngSpice_AllVecs(plot) : nullptr;
  // ngGet_Vec_Info answers in one static record: each vector's values are copied at once.
  std::vector<std::vector<double>> data;
  std::vector<double> scale;
  std::vector<SendVec> dict;
  std::vector<std::string> ngNames;
  for (int i = 0; vecs && vecs[i]; ++i)
    ngNames.push_back(std::strcmp(vecs[i], "time") == 0 ? "" : vecs[i]);
  const std::vector<std::string> sent = SentNames(ngNames);
  for (int i = 0; vecs && vecs[i]; ++i) {
    pvector_info v = ngGet_Vec_Info(vecs[i]);
    if (!v || !v->v_realdata || v->v_length <= 0) continue;
    std::vector<double> values(v->v_realdata, v->v_realdata + v->v_length);
    if (std::strcmp(vecs[i], "time") == 0) {
      scale = std::move(values);
      continue;
    }
    const std::string& mapped = sent[static_cast<size_t>(i)];
    if (mapped.empty()) continue;
    data.push_back(std::move(values));
    dict.push_back({mapped, false});
  }
  if (scale.empty()) {
    out_.Text(Event::Error, "ERROR: the transient could not be linearized");
    return;
  }
  out_.Emit(Event::BeginSim, [&](Writer& w) {
    w.U8(static_cast<uint8_t>(kind >= 0 ? kind : XS_KIND_LINEARIZED_TRANSIENT));
    w.Str(name.empty() ? "LINEARIZE" : name);
  });
  out_.Emit(Event::Dict, [&](Writer& w) {
    w.U32(static_cast<uint32_t>(dict.size()));
    for (const SendVec& v : dict) {
      w.Str(v.name);
      w.U8(0);
    }
  });
  for (size_t k = 0; k < scale.size(); ++k)
    out_.Emit(Event::Point, [&](Writer& w) {
      w.F64(scale[k]);
      for (const std::vector<double>& v : data) w.F64(k < v.size() ? v[k] : 0.0);
    });
  out_.Empty(Event::EndSim);
}

}  // namespace xspice::engine
