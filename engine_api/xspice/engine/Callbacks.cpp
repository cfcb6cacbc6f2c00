// What ngspice's callbacks do: most run on its background thread (see Engine.h).
#include "Engine.h"

#include "VectorNames.h"

#include <platform/Text.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <thread>

namespace xspice::engine {

using protocol::Event;
using protocol::Writer;

bool IsChatter(const std::string& line) {
  static const char* const kNoise[] = {
      "******",
      "** ngspice-",
      "** Creation Date",
      "Note: No compatibility mode selected",
      "Background thread stopped with timeout",
      // bg_halt gives up its wait for ngspice's thread after a second (a busy machine, a long
      // step); the engine waits for that thread itself before anything runs in ngspice.
      "Error: Couldn't stop ngspice",
      "IPC: Bad file descriptor",
      "doAnalyses: pause requested",
      "tran simulation interrupted",
      "ac simulation interrupted",
      "dc simulation interrupted",
      "Spice not running",
  };
  for (const char* n : kNoise)
    if (line.rfind(n, 0) == 0) return true;
  // ngspice's progress report of a running analysis, printed as the wall clock goes: no two runs
  // of a deck would give the same lines.
  return platform::TrimLeft(line).rfind("Reference value", 0) == 0;
}

namespace {

bool IsScale(pvecinfo v) {
  if (v->pdvec && v->pdvec == v->pdvecscale) return true;
  static const char* const kScales[] = {"time",    "frequency", "v-sweep",
                                        "i-sweep", "res-sweep", "temp-sweep"};
  for (const char* n : kScales)
    if (v->vecname && std::strcmp(v->vecname, n) == 0) return true;
  return false;
}

const char* Text(const char* s) { return s ? s : ""; }

// An operating point, the integrated noise, a transfer function, a pole-zero analysis and a DC
// sensitivity have no scale of their own (ngspice names one of their vectors the default scale:
// the transfer function itself, the first pole, a device's sensitivity); every other plot's
// scale is the reference, not a value. The kind the result is sent under (a Monte Carlo OP, an
// emulated sweep) does not change that.
bool HasScale(pvecinfoall info) {
  bool complex = false;
  for (int i = 0; i < info->veccount; ++i)
    if (!info->vecs[i]->is_real) complex = true;
  const int kind = AnalysisKindOfPlot(Text(info->name), Text(info->type), complex);
  return kind != XS_KIND_OPERATING_POINT && kind != XS_KIND_INTEGRATED_NOISE &&
         kind != XS_KIND_TRANSFER_FUNCTION && kind != XS_KIND_POLE_ZERO &&
         kind != XS_KIND_SENSITIVITY;
}

}  // namespace

bool Engine::Discarding() {
  std::lock_guard<std::mutex> l(shared_.mu);
  return shared_.discard;
}

int Engine::OnChar(const char* text) {
  std::string s = Text(text);
  bool err = false;
  if (s.rfind("stdout ", 0) == 0)
    s.erase(0, 7);
  else if (s.rfind("stderr ", 0) == 0) {
    s.erase(0, 7);
    err = true;
  } else if (s == "stdout" || s == "stderr")
    s.clear();
  // ngspice ends every analysis it finishes (or gives up) with one of these lines; a halted
  // analysis, first run or resumed, prints neither.
  if (s.rfind("No. of Data Rows", 0) == 0 || s.find("aborted") != std::string::npos)
    run_.sawEnd = true;
  if (captured_.on.load() && static_cast<pid_t>(syscall(SYS_gettid)) == captured_.mainTid) {
    captured_.text += s;
    captured_.text += '\n';
    return 0;
  }
  if (Discarding() || IsChatter(s)) return 0;
  const bool isError =
      err && (platform::IStartsWith(s, "error") || platform::IStartsWith(s, "fatal"));
  if (load_.on) {
    // ngspice's report of a line it cannot read at all: "Netlist line no. 3:", the reasons (the
    // header again between them) and "Please check your input netlist.", as plain text lines.
    if (platform::IStartsWith(s, "netlist line no.")) {
      if (!load_.netlistBlock) {
        FlushLoadError();
        load_.block =
            "Error on netlist line " + std::string(platform::Trim(std::string_view(s).substr(16)));
        load_.netlistBlock = true;
      }
      return 0;
    }
    if (load_.netlistBlock && !isError) {
      const std::string part(platform::Trim(s));
      if (!part.empty() && !platform::IStartsWith(part, "please check your input netlist"))
        load_.block += (load_.block.back() == ':' ? " " : "; ") + part;
      return 0;
    }
    if (err && !isError && !load_.block.empty()) {  // the bad line or the reason
      const std::string part(platform::Trim(s));
      if (!part.empty()) load_.block += (load_.block.back() == ':' ? " " : "; ") + part;
      return 0;
    }
    FlushLoadError();
    if (isError && platform::IStartsWith(s, "error on line")) {
      load_.block = s;
      return 0;
    }
    if (isError) ++load_.errors;
  }
  out_.Text(isError ? Event::Error : Event::Line, s);
  if (s.rfind("doAnalyses:", 0) == 0)
    run_.abortReason = std::string(platform::Trim(std::string_view(s).substr(11)));
  // An analysis ngspice gives up ends the run as failed; the reason goes out as an error.
  if (s.find("simulation(s) aborted") != std::string::npos && !run_.aborted.exchange(true))
    out_.Text(Event::Error, "ERROR: " + (run_.abortReason.empty() ? s : run_.abortReason));
  // The program's convergence alert looks for the old engine's wording, which ngspice never
  // prints, in an error line of the text; one such line a run, as each line is a message box.
  // The echo of the deck's title line is the user's own text.
  const std::string low = platform::AsciiLower(s);
  if (s.rfind("Circuit: ", 0) != 0 &&
      (low.find("singular matrix") != std::string::npos ||
       low.find("gmin stepping failed") != std::string::npos ||
       low.find("timestep too small") != std::string::npos) &&
      !run_.convergenceSent.exchange(true))
    out_.Text(Event::Line, "ERROR: MATRIX IS SINGULAR (" + s + ")");
  return 0;
}

void Engine::FlushLoadError() {
  load_.netlistBlock = false;
  if (load_.block.empty()) return;
  out_.Text(Event::Error, load_.block);
  load_.block.clear();
  ++load_.errors;
}

int Engine::OnExit() {
  // ngspice cannot go on after a fatal error: the process ends once the run has been closed, so
  // the library starts a fresh one for the next run.
  run_.fatal = true;
  return 0;
}

void Engine::WaitWhileAhead(std::unique_lock<std::mutex>& l) {
  shared_.cv.wait(l, [&] {
    return shared_.releaseAll || out_.Sent() - shared_.acked <= shared_.window.load();
  });
}

// Waits in the background thread until Continue, Pause or Stop. Each hold has its number; a
// Continue answers one hold only, so a late answer to a hold that a halt already released cannot
// release a later one. A breakpoint hold is marked while it waits: a halt that releases it keeps
// ngspice halted there until its Continue (WithHalted).
void Engine::Hold(bool atBreakpoint) {
  std::unique_lock<std::mutex> l(shared_.mu);
  // A breakpoint hold was marked before its point went out: a halt that found it marked waits for
  // its Continue, so it is sent even while halting (not while stopping).
  if (shared_.releaseAll && (!atBreakpoint || shared_.discard)) return;
  const uint64_t id = atBreakpoint ? shared_.breakpointHold : ++shared_.holdSeq;
  out_.Emit(
      Event::Hold, [&](Writer& w) { w.U64(id); }, true);
  shared_.cv.wait(
      l, [&] { return shared_.releaseAll || (shared_.continued >= id && !shared_.pausedHere); });
  shared_.breakpointHold = 0;
}

// Numbers the breakpoint hold the thread is about to take, before its point goes out: a command
// the point's callbacks send finds ngspice held at the breakpoint, not running past it.
void Engine::MarkBreakpointHold() {
  std::lock_guard<std::mutex> l(shared_.mu);
  shared_.breakpointHold = ++shared_.holdSeq;
}

bool Engine::WaitWhilePaused() {
  if (!shared_.pausedFlag.load()) return false;
  std::unique_lock<std::mutex> l(shared_.mu);
  shared_.cv.wait(l, [&] { return shared_.releaseAll || !shared_.pausedHere; });
  return true;
}

// ngspice's thread let go by a halt goes back into ngspice late (tests: Lags).
void Engine::LagIfReleased() {
  if (lags_.released.count() == 0) return;
  {
    std::lock_guard<std::mutex> l(shared_.mu);
    if (!shared_.releaseAll) return;
  }
  std::this_thread::sleep_for(lags_.released);
}

void Engine::FlushEvents() {
  if (events_.pending.empty()) return;
  std::vector<EventNodes::Event> evs;
  evs.swap(events_.pending);
  out_.Emit(Event::EvtBlock, [&](Writer& w) {
    w.U32(static_cast<uint32_t>(evs.size()));
    for (const EventNodes::Event& e : evs) {
      w.I32(e.node);
      w.F64(e.time);
      w.F64(e.value);
      w.Str(e.state);
      w.I32(e.mode);
    }
  });
}

void Engine::SendEvtDictOnce() {
  if (plot_.evtDictSent || events_.dict.empty()) return;
  plot_.evtDictSent = true;
  out_.Emit(Event::EvtDict, [&](Writer& w) {
    w.U32(static_cast<uint32_t>(events_.dict.size()));
    for (const std::string& s : events_.dict) w.Str(s);
  });
}

void Engine::ApplyNewBreakpoints() {
  if (!shared_.breakpointsToHand.load()) return;
  std::vector<double> bps;
  {
    std::lock_guard<std::mutex> l(shared_.mu);
    bps.swap(shared_.newBreakpoints);
    shared_.BreakpointsChanged();
  }
  for (double t : bps)
    if (t > plot_.lastTime) ngSpice_SetBkpt(t);
}

// The name a vector is sent under; empty: not sent.
std::string Engine::SentName(const char* ngName) const {
  std::string m = MapVectorName(ngName, run_.deep);
  if (m.empty() && !run_.deep && !run_.keep.empty()) {
    std::string deep = MapVectorName(ngName, true);
    if (run_.keep.count(deep)) return deep;
  }
  return m;
}

std::vector<std::string> Engine::SentNames(const std::vector<std::string>& ngNames) const {
  std::vector<std::string> sent;
  for (const std::string& n : ngNames)
    sent.push_back(n.empty() ? std::string() : SentName(n.c_str()));
  MakeNamesDistinct(ngNames, sent);
  return sent;
}

int Engine::OnInitData(pvecinfoall info) {
  run_.started = true;
  if (Discarding()) return 0;
  // bg_resume hands the plot's init data over again: the analysis is the same, not news. A plot
  // that continues the open result (the next run of a family) keeps its dictionary; the value
  // positions are found again by name at its first point. Any other plot is a result of its
  // own, also when one command makes several (noise and its integral, distortion products).
  const bool firstOfCommand = !run_.simOpen;
  if (run_.resumed.exchange(false) && run_.simOpen && plot_.type != Text(info->type)) {
    // ngspice had nothing to resume (the halt came before the analysis was under way) and runs it
    // again from its start as a new plot: the result goes on, without the points sent already.
    plot_.type = Text(info->type);
    plot_.hasScale = HasScale(info);
    plot_.mapBuilt = false;
    plot_.skipRepeats = !plot_.firstPoint;
    return 0;
  }
  if (run_.simOpen) {
    if (run_.joinPending) {
      run_.joinPending = false;
      plot_.type = Text(info->type);
      plot_.hasScale = HasScale(info);
      plot_.mapBuilt = false;
      plot_.firstPoint = true;
      return 0;
    }
    if (plot_.type == Text(info->type)) return 0;
    FlushEvents();
    run_.simOpen = false;
    out_.Empty(Event::EndSim);
  }
  if (run_.silentPlot) {
    // The result was opened by another process: its dictionary is this plot's (the same
    // circuit and analysis), sent already, as is the event dictionary.
    run_.silentPlot = false;
    BeginPlot(info, firstOfCommand, false);
    plot_.evtDictSent = true;
    return 0;
  }
  BeginPlot(info, firstOfCommand);
  // Wait until the library has delivered BeginSim: breakpoints asked for there are in place
  // before the first time step. A process of a shared run goes straight on: waiting there would
  // keep it from its steps until delivery reaches them, and a request that needs ngspice at the
  // delivered point moves the run to a fresh process, which replays the stream and waits here.
  if (!run_.marked) Hold();
  ApplyNewBreakpoints();
  return 0;
}

// A fresh plot state and dictionary for the plot, sent as BeginSim and Dict. The plan names the
// first result of its command; further plots of the command go by their own kind and name.
void Engine::BeginPlot(pvecinfoall info, bool firstOfCommand, bool send) {
  FlushEvents();
  plot_ = Plot{};
  plot_.type = Text(info->type);
  plot_.ngToDict.assign(static_cast<size_t>(std::max(info->veccount, 0)), -1);
  plot_.hasScale = HasScale(info);
  bool anyComplex = false;
  for (int i = 0; i < info->veccount; ++i)
    if (!info->vecs[i]->is_real) anyComplex = true;
  plot_.kind = firstOfCommand && run_.kindOverride >= 0
                   ? run_.kindOverride
                   : AnalysisKindOfPlot(Text(info->name), Text(info->type), anyComplex);
  std::vector<std::string> ngNames;
  for (int i = 0; i < info->veccount; ++i) {
    pvecinfo v = info->vecs[i];
    const bool scale = plot_.hasScale && IsScale(v);
    if (scale) {
      plot_.scaleIndex = i;
      plot_.scaleName = Text(v->vecname);
    }
    ngNames.push_back(scale ? std::string() : Text(v->vecname));
  }
  const std::vector<std::string> sent = SentNames(ngNames);
  for (int i = 0; i < info->veccount; ++i) {
    const std::string& mapped = sent[static_cast<size_t>(i)];
    if (mapped.empty()) continue;
    plot_.ngToDict[static_cast<size_t>(i)] = static_cast<int>(plot_.dict.size());
    plot_.dict.push_back({mapped, !info->vecs[i]->is_real});
    plot_.dictNg.push_back(ngNames[static_cast<size_t>(i)]);
    if (!info->vecs[i]->is_real) plot_.allReal = false;
  }
  const std::string name =
      firstOfCommand && !run_.nameOverride.empty() ? run_.nameOverride : Text(info->name);
  run_.joinPending = false;
  run_.simOpen = true;
  if (!send) return;
  out_.Emit(Event::BeginSim, [&](Writer& w) {
    w.U8(static_cast<uint8_t>(plot_.kind));
    w.Str(name);
  });
  out_.Emit(Event::Dict, [&](Writer& w) {
    w.U32(static_cast<uint32_t>(plot_.dict.size()));
    for (const SendVec& v : plot_.dict) {
      w.Str(v.name);
      w.U8(v.complex ? 1 : 0);
    }
  });
}

// Index map from ngspice's value array to the dictionary, by name (each vector's name is its own).
void Engine::BuildMap(pvecvaluesall all) {
  plot_.mapBuilt = true;
  plot_.ngToDict.assign(static_cast<size_t>(std::max(all->veccount, 0)), -1);
  plot_.scaleIndex = -1;
  std::vector<std::string> ngNames;
  for (int i = 0; i < all->veccount; ++i) {
    const bool scale = plot_.hasScale && all->vecsa[i]->is_scale;
    if (scale) plot_.scaleIndex = i;
    ngNames.push_back(scale ? std::string() : Text(all->vecsa[i]->name));
  }
  const std::vector<std::string> sent = SentNames(ngNames);
  for (int i = 0; i < all->veccount; ++i) {
    const std::string& n = sent[static_cast<size_t>(i)];
    for (size_t k = 0; k < plot_.dict.size(); ++k)
      if (!n.empty() && plot_.dict[k].name == n)
        plot_.ngToDict[static_cast<size_t>(i)] = static_cast<int>(k);
  }
}

// Drops the breakpoints the point has reached; true when it is at one (of a time-domain run),
// whose exact time becomes the point's reference.
bool Engine::TakeBreakpoint(double& ref) {
  if (!shared_.breakpointsAhead.load()) return false;
  bool atBreakpoint = false;
  std::lock_guard<std::mutex> l(shared_.mu);
  while (!shared_.breakpoints.empty()) {
    const double bp = *shared_.breakpoints.begin();
    const double tol = 1e-12 * std::max(std::fabs(bp), 1e-18);
    if (bp > ref + tol) break;
    if (std::fabs(bp - ref) <= tol && xspice::IsTimeDomain(plot_.kind)) {
      atBreakpoint = true;
      ref = bp;
    }
    shared_.breakpoints.erase(shared_.breakpoints.begin());
  }
  shared_.BreakpointsChanged();
  return atBreakpoint;
}

// ngspice's background DC sweep hands the first sweep point over twice; a point identical to the
// one before it in every value says nothing new. The values of a point that goes out become the
// ones before the next point once it has been sent (KeepAsPrevious).
bool Engine::SameAsBefore(double ref) {
  if (!plot_.firstPoint && ref == plot_.prevRef && plot_.re == plot_.prevRe &&
      plot_.im == plot_.prevIm)
    return true;
  if (plot_.firstPoint) plot_.firstRef = ref;
  plot_.firstPoint = false;
  plot_.prevRef = ref;
  return false;
}

// The point just sent becomes the one before the next; the next point overwrites re and im.
void Engine::KeepAsPrevious() {
  plot_.prevRe.swap(plot_.re);
  plot_.prevIm.swap(plot_.im);
}

// The point in re and im (the dictionary's order) as a Point event.
void Engine::EmitPoint(double ref, bool atBreakpoint) {
  out_.Emit(
      Event::Point,
      [&](Writer& w) {
        w.F64(ref);
        if (plot_.allReal) {
          w.F64s(plot_.re.data(), plot_.re.size());
          return;
        }
        for (size_t k = 0; k < plot_.dict.size(); ++k) {
          w.F64(plot_.re[k]);
          if (plot_.dict[k].complex) w.F64(plot_.im[k]);
        }
      },
      atBreakpoint);
}

// ngspice hands no point at all to the data callback of a plot whose first vector has no
// values (a device quantity the model does not give: a BSIM3 MOSFET's gate, source and bulk
// currents with device currents saved), although it keeps the others' values in the plot. Once
// such an analysis has ended (main thread), the plot's rows are sent from there: every vector
// with a value at a row carries it, one without carries 0.
void Engine::SendPointsFromPlot() {
  std::vector<std::vector<std::complex<double>>> columns(plot_.dict.size());
  size_t rows = 0;
  // ngGet_Vec_Info answers in one static record: each vector's values are copied at once.
  auto valuesOf = [](const std::string& name) {
    std::vector<std::complex<double>> values;
    pvector_info v = name.empty() ? nullptr : ngGet_Vec_Info(const_cast<char*>(name.c_str()));
    for (int i = 0; v && i < v->v_length; ++i)
      values.push_back(v->v_realdata ? std::complex<double>(v->v_realdata[i], 0.0)
                       : v->v_compdata ? std::complex<double>(v->v_compdata[i].cx_real,
                                                              v->v_compdata[i].cx_imag)
                                       : std::complex<double>());
    return values;
  };
  for (size_t k = 0; k < columns.size() && k < plot_.dictNg.size(); ++k) {
    columns[k] = valuesOf(plot_.dictNg[k]);
    rows = std::max(rows, columns[k].size());
  }
  const std::vector<std::complex<double>> scale =
      plot_.hasScale ? valuesOf(plot_.scaleName) : std::vector<std::complex<double>>{};
  if (plot_.hasScale) rows = std::min(rows, scale.size());
  for (size_t row = 0; row < rows; ++row) {
    double ref = plot_.hasScale ? scale[row].real() : 0;
    if (plot_.hasScale && xspice::IsTimeDomain(plot_.kind) && ref < run_.outputStart) continue;
    if (run_.refOverride.load(std::memory_order_relaxed))
      ref = run_.refValue.load(std::memory_order_relaxed);
    plot_.lastTime = ref;
    plot_.re.assign(plot_.dict.size(), 0.0);
    plot_.im.assign(plot_.dict.size(), 0.0);
    for (size_t k = 0; k < columns.size(); ++k) {
      if (row >= columns[k].size()) continue;
      plot_.re[k] = columns[k][row].real();
      plot_.im[k] = columns[k][row].imag();
    }
    if (xspice::IsNoise(plot_.kind))
      for (double& v : plot_.re) v *= v;
    if (SameAsBefore(ref)) continue;
    EmitPoint(ref, false);
    KeepAsPrevious();
  }
}

int Engine::OnData(pvecvaluesall all) {
  if (shared_.discardFlag.load(std::memory_order_relaxed)) return 0;
  FlushEvents();
  SendEvtDictOnce();
  if (!run_.started.load(std::memory_order_relaxed)) run_.started = true;
  if (!plot_.mapBuilt) BuildMap(all);
  double ref = 0;
  if (plot_.hasScale && plot_.scaleIndex >= 0 && plot_.scaleIndex < all->veccount)
    ref = all->vecsa[plot_.scaleIndex]->creal;
  // The DC sweep's first point, handed over before its scale is set and then again with it.
  if (plot_.firstPoint && plot_.hasScale && run_.hasSweepStart &&
      (plot_.kind == XS_KIND_DC_TRANSFER || plot_.kind == XS_KIND_NESTED_DC_TRANSFER))
    ref = run_.sweepStart;
  // ngspice's plot leaves out the points before a transient's output start; so does the stream.
  if (plot_.hasScale && xspice::IsTimeDomain(plot_.kind) && ref < run_.outputStart) return 0;
  if (plot_.skipRepeats) {
    const double direction = plot_.prevRef >= plot_.firstRef ? 1.0 : -1.0;
    if (!plot_.hasScale || (ref - plot_.prevRef) * direction <= 0) return 0;
    plot_.skipRepeats = false;
  }
  const bool atBreakpoint = TakeBreakpoint(ref);
  if (run_.refOverride.load(std::memory_order_relaxed))
    ref = run_.refValue.load(std::memory_order_relaxed);
  plot_.lastTime = ref;
  plot_.re.assign(plot_.dict.size(), 0.0);
  plot_.im.assign(plot_.dict.size(), 0.0);
  const int n = std::min(all->veccount, static_cast<int>(plot_.ngToDict.size()));
  for (int i = 0; i < n; ++i) {
    const int k = plot_.ngToDict[static_cast<size_t>(i)];
    if (k < 0) continue;
    plot_.re[static_cast<size_t>(k)] = all->vecsa[i]->creal;
    plot_.im[static_cast<size_t>(k)] = all->vecsa[i]->cimag;
  }
  // ngspice gives noise spectra in V/sqrt(Hz) and totals in V; the program takes the square root
  // of the old engine's squared values itself.
  if (xspice::IsNoise(plot_.kind))
    for (double& v : plot_.re) v *= v;
  if (SameAsBefore(ref)) return 0;
  if (atBreakpoint) MarkBreakpointHold();
  EmitPoint(ref, atBreakpoint);
  KeepAsPrevious();
  ApplyNewBreakpoints();
  if (atBreakpoint) {
    Hold(true);
    ApplyNewBreakpoints();
  } else if (out_.Sent() - shared_.ackedAtomic.load(std::memory_order_relaxed) >
             shared_.window.load(std::memory_order_relaxed)) {
    std::unique_lock<std::mutex> l(shared_.mu);
    WaitWhileAhead(l);
  }
  if (WaitWhilePaused()) ApplyNewBreakpoints();  // asked for while paused: before the next step
  LagIfReleased();
  return 0;
}

int Engine::OnBgThread(bool exited) {
  if (exited) run_.started = true;
  run_.threadsAlive.fetch_add(exited ? -1 : 1);
  if (exited) {
    const uint64_t one = 1;
    (void)!::write(exitEvent_, &one, sizeof one);
  }
  return 0;
}

int Engine::OnVsrc(double* value, const char* name) {
  std::lock_guard<std::mutex> l(shared_.mu);
  auto it = shared_.extSources.find(platform::AsciiLower(Text(name)));
  *value = it == shared_.extSources.end() ? 0.0 : it->second;
  return 0;
}

// Largest time step: ngspice has no command that changes the step ceiling of a running
// transient, but the synchronisation callback may shorten each proposed step, which is used
// here. A ceiling above ngspice's own cannot lengthen steps: the open-ended transient is
// started with room above its ceiling (kCeilingRoom) for the ceilings the program raises.
int Engine::OnSync(double* delta) {
  const double m = shared_.maxStep.load();
  if (m > 0 && delta && *delta > m) *delta = m;
  return 0;
}

int Engine::OnEvtData(int node, double step, double value, const char* state, int mode) {
  if (Discarding()) return 0;
  SendEvtDictOnce();
  if (!events_.pending.empty() && events_.pending.back().time != step) FlushEvents();
  events_.pending.push_back({node, step, value, Text(state), mode});
  return 0;
}

int Engine::OnEvtInit(int index, const char* name, const char* type) {
  if (!events_.initSeen) {  // ngspice's own dictionary replaces the one read at load time
    events_.initSeen = true;
    events_.dict.clear();
  }
  events_.dict.push_back(std::to_string(index) + " " + Text(name) + " " + Text(type));
  return 0;
}

// ---- the functions ngspice calls, each handing over to the engine its user pointer names ----

namespace {

Engine& Of(void* user) { return *static_cast<Engine*>(user); }

int Char(char* text, int, void* user) { return Of(user).OnChar(text); }
int Exit(int, NG_BOOL, NG_BOOL, int, void* user) { return Of(user).OnExit(); }
int Data(pvecvaluesall all, int, int, void* user) { return Of(user).OnData(all); }
int InitData(pvecinfoall info, int, void* user) { return Of(user).OnInitData(info); }
int BgThread(NG_BOOL exited, int, void* user) { return Of(user).OnBgThread(exited); }
int Vsrc(double* value, double, char* name, int, void* user) {
  return Of(user).OnVsrc(value, name);
}
int Isrc(double* value, double, char*, int, void*) {
  *value = 0.0;
  return 0;
}
int Sync(double, double* delta, double, int, int, int, void* user) {
  return Of(user).OnSync(delta);
}
int EvtData(int node, double step, double value, char* state, void*, int, int mode, int,
            void* user) {
  return Of(user).OnEvtData(node, step, value, state, mode);
}
int EvtInit(int index, int, char* name, char* type, int, void* user) {
  return Of(user).OnEvtInit(index, name, type);
}

}  // namespace

void Engine::Attach() {
  // No progress reports: without a status callback ngspice skips them (it would read the clock
  // and allocate a text at every tenth of a percent of every analysis).
  ngSpice_Init(Char, nullptr, Exit, Data, InitData, BgThread, this);
  ngSpice_Init_Sync(Vsrc, Isrc, Sync, nullptr, this);
  ngSpice_Init_Evt(EvtData, EvtInit, this);
  // ngspice reads the process's clock at every point for its progress line, which is never
  // delivered (IsChatter); without it a point costs a fifth less.
  Capture("set norefvalue");
}

}  // namespace xspice::engine
