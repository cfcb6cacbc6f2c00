// zxengine: the engine process. Runs ngspice's shared library and speaks the binary protocol of
// Protocol.h with libxspice over the socket passed as file descriptor 3.
//
// Threads: the main thread reads commands and is the only one that calls ngSpice_Command; ngspice's
// background thread runs the analyses and calls the data callbacks, which encode messages into
// the output buffer. A callback may wait (flow control, or a hold at a breakpoint and at the start
// of each analysis); every wait is released when the main thread halts or stops the run.
#define XSPICE 1
#include <ngspice/sharedspice.h>

#include "Protocol.h"
#include "VectorNames.h"
#include "xspice/xspice.h"
#include "xspice/dialect/Dialect.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace xspice::protocol;

namespace {

using Clock = std::chrono::steady_clock;

int g_fd = 3;
int g_exitEvent = -1;  // eventfd: ngspice's background thread has ended

std::mutex g_outMu;
std::string g_out;
Clock::time_point g_lastFlush = Clock::now();
uint64_t g_sent = 0;  // bytes of messages written so far (under g_outMu)
std::atomic<uint64_t> g_sentAtomic{0};
std::atomic<uint64_t> g_ackedAtomic{0};

std::mutex g_mu;  // state shared with the background thread
std::condition_variable g_cv;
uint64_t g_acked = 0;
bool g_releaseAll = false;     // halting or stopping: callbacks never wait
bool g_holding = false;        // the background thread waits for Continue
uint64_t g_holdSeq = 0;        // number of the latest hold
uint64_t g_continued = 0;      // highest hold number answered by Continue
bool g_discard = false;        // stopping: callbacks send nothing
std::atomic<bool> g_discardFlag{false};  // the same, read without the lock per data point

bool g_deep = false;
std::set<std::string> g_keep;  // vectors sent even without deep data (mapped names, deep form)

std::atomic<double> g_maxStep{0.0};
std::set<double> g_breakpoints;      // absolute times still ahead (under g_mu)
std::vector<double> g_newBreakpoints; // to hand to ngspice (under g_mu)
std::map<std::string, double> g_extSources;  // lower-case source name -> volts (under g_mu)

// Current plot.
struct SendVec {
    std::string name;
    bool complex = false;
};
std::vector<SendVec> g_dict;
std::vector<int> g_ngToDict;  // ngspice vector index -> dictionary position, -1 not sent
int g_scaleIndex = -1;
int g_kind = XS_KIND_GENERAL;
bool g_plotHasScale = true;  // the current ngspice plot has a scale vector (all but the operating point)
bool g_mapBuilt = false;
bool g_firstPoint = true;  // no point sent yet in the current plot
bool g_evtDictSent = false;
std::vector<std::string> g_evtDict;
bool g_evtInitSeen = false;
std::vector<std::string> g_evtNames;  // node index -> name
double g_lastTime = 0;

// Pending event block.
struct Evt {
    int node;
    double time, value;
    std::string state;
    int mode;
};
std::vector<Evt> g_events;

// Run sequencing (main thread only).
std::vector<std::string> g_analyses;
std::vector<int> g_analysisKinds;
std::vector<bool> g_analysisListing;
struct AnalysisPlan {
    uint8_t flags = 0;
    std::string name;
    double reference = 0;
    std::vector<std::string> setup;
};
std::vector<AnalysisPlan> g_plans;  // per analysis: the extended fields
bool g_joinPending = false;         // the next plot continues the open result
std::string g_nameOverride;         // BeginSim name of the current analysis
std::atomic<bool> g_refOverride{false};
std::atomic<double> g_refValue{0.0};
size_t g_next = 0;
bool g_runActive = false;   // a run is loaded and not finished or stopped
bool g_bgRunning = false;   // ngspice's background thread runs
bool g_paused = false;      // halted by Pause: stay until Resume
bool g_interrupted = false; // the current analysis was halted and can be resumed
int g_currentKindOverride = -1;
bool g_fatal = false;
bool g_loaded = false;
std::atomic<bool> g_simOpen{false};  // BeginSim sent for the current analysis
std::atomic<bool> g_sawEnd{false};  // the running analysis has finished
std::atomic<bool> g_started{true};  // the background thread of the latest bg_ command has begun

// Output captured from commands the main thread runs for itself (show, alter).
std::atomic<bool> g_capturing{false};
std::string g_captured;
pid_t g_mainTid = 0;
std::atomic<pid_t> g_haltTid{0};

void FlushLocked() {
    size_t off = 0;
    while (off < g_out.size()) {
        const ssize_t n = ::send(g_fd, g_out.data() + off, g_out.size() - off, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            _exit(2);  // the library is gone
        }
        off += static_cast<size_t>(n);
    }
    g_out.clear();
    g_lastFlush = Clock::now();
}

void Flush() {
    std::lock_guard<std::mutex> l(g_outMu);
    FlushLocked();
}

template <typename F>
void Emit(Event type, F&& body, bool flushNow = false) {
    std::lock_guard<std::mutex> l(g_outMu);
    const size_t before = g_out.size();
    Writer w(g_out);
    w.Begin(static_cast<uint8_t>(type));
    body(w);
    w.End();
    g_sent += g_out.size() - before;
    g_sentAtomic.store(g_sent, std::memory_order_relaxed);
    static unsigned sinceClock = 0;
    if (flushNow || g_out.size() >= 32 * 1024 ||
        (++sinceClock % 64 == 0 && Clock::now() - g_lastFlush > std::chrono::milliseconds(20)))
        FlushLocked();
}

void EmitText(Event type, const std::string& text) {
    Emit(type, [&](Writer& w) { w.Str(text); });
}

void EmitReply(uint32_t id, bool ok, double value, const std::string& msg) {
    Emit(Event::Reply, [&](Writer& w) {
        w.U32(id);
        w.U8(ok ? 1 : 0);
        w.F64(value);
        w.Str(msg);
    }, true);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWithNoCase(const std::string& s, const char* p) {
    const size_t n = std::strlen(p);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(p[i])))
            return false;
    return true;
}

// ---- ngspice callbacks ----

// Lines ngspice prints for itself that say nothing to the user of this program.
bool IsNoise(const std::string& s) {
    static const char* const kNoise[] = {
        "******", "** ngspice-", "** Creation Date", "Note: No compatibility mode selected",
        "Background thread stopped with timeout", "IPC: Bad file descriptor", "doAnalyses: pause requested",
        "tran simulation interrupted", "ac simulation interrupted", "dc simulation interrupted",
        "Spice not running",
    };
    for (const char* n : kNoise)
        if (s.rfind(n, 0) == 0) return true;
    return false;
}

int OnChar(char* text, int, void*) {
    std::string s = text ? text : "";
    bool err = false;
    if (s.rfind("stdout ", 0) == 0) s.erase(0, 7);
    else if (s.rfind("stderr ", 0) == 0) { s.erase(0, 7); err = true; }
    else if (s == "stdout" || s == "stderr") s.clear();
    // ngspice ends every analysis it finishes (or gives up) with one of these lines; a halted
    // analysis, first run or resumed, prints neither.
    if (s.rfind("No. of Data Rows", 0) == 0 || s.find("aborted") != std::string::npos) g_sawEnd = true;
    if (g_capturing.load() && static_cast<pid_t>(syscall(SYS_gettid)) == g_mainTid) {
        g_captured += s;
        g_captured += '\n';
        return 0;
    }
    {
        std::lock_guard<std::mutex> l(g_mu);
        if (g_discard) return 0;
    }
    if (IsNoise(s)) return 0;
    const bool isError = err && (StartsWithNoCase(s, "error") || StartsWithNoCase(s, "fatal"));
    EmitText(isError ? Event::Error : Event::Line, s);
    // The program's convergence alert looks for the old engine's wording, which ngspice never prints.
    std::string low(s);
    for (char& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (low.find("singular matrix") != std::string::npos || low.find("gmin stepping failed") != std::string::npos ||
        low.find("timestep too small") != std::string::npos)
        EmitText(Event::Error, "ERROR: MATRIX IS SINGULAR (" + s + ")");
    return 0;
}

int OnStat(char*, int, void*) { return 0; }

int OnExit(int status, NG_BOOL, NG_BOOL, int, void*) {
    // ngspice cannot go on after a fatal error: end the process once the run has been closed, so
    // the library starts a fresh one for the next run.
    g_fatal = true;
    (void)status;
    return 0;
}

void WaitWhileAhead(std::unique_lock<std::mutex>& l) {
    g_cv.wait(l, [] {
        if (g_releaseAll) return true;
        std::lock_guard<std::mutex> o(g_outMu);
        return g_sent - g_acked <= kWindowBytes;
    });
}

// Waits in the background thread until Continue, Pause or Stop. Each hold has its number; a
// Continue answers one hold only, so a late answer to a hold that a halt already released cannot
// release a later one.
void Hold() {
    std::unique_lock<std::mutex> l(g_mu);
    if (g_releaseAll) return;
    const uint64_t id = ++g_holdSeq;
    g_holding = true;
    Emit(Event::Hold, [&](Writer& w) { w.U64(id); }, true);
    g_cv.wait(l, [&] { return g_releaseAll || g_continued >= id; });
    g_holding = false;
}

void FlushEvents() {
    if (g_events.empty()) return;
    std::vector<Evt> evs;
    evs.swap(g_events);
    Emit(Event::EvtBlock, [&](Writer& w) {
        w.U32(static_cast<uint32_t>(evs.size()));
        for (const Evt& e : evs) {
            w.I32(e.node);
            w.F64(e.time);
            w.F64(e.value);
            w.Str(e.state);
            w.I32(e.mode);
        }
    });
}

void SendEvtDictOnce() {
    if (g_evtDictSent || g_evtDict.empty()) return;
    g_evtDictSent = true;
    Emit(Event::EvtDict, [&](Writer& w) {
        w.U32(static_cast<uint32_t>(g_evtDict.size()));
        for (const std::string& s : g_evtDict) w.Str(s);
    });
}

void ApplyNewBreakpoints() {
    std::vector<double> bps;
    {
        std::lock_guard<std::mutex> l(g_mu);
        bps.swap(g_newBreakpoints);
    }
    for (double t : bps)
        if (t > g_lastTime) ngSpice_SetBkpt(t);
}

// The name a vector is sent under; empty: not sent.
std::string SentName(const char* ngName) {
    std::string m = xspice::MapVectorName(ngName, g_deep);
    if (m.empty() && !g_deep && !g_keep.empty()) {
        std::string deep = xspice::MapVectorName(ngName, true);
        if (g_keep.count(deep)) return deep;
    }
    return m;
}

bool IsScale(pvecinfo v) {
    if (v->pdvec && v->pdvec == v->pdvecscale) return true;
    static const char* const kScales[] = {"time", "frequency", "v-sweep", "i-sweep", "res-sweep", "temp-sweep"};
    for (const char* n : kScales)
        if (v->vecname && std::strcmp(v->vecname, n) == 0) return true;
    return false;
}

int OnInitData(pvecinfoall info, int, void*) {
    {
        std::lock_guard<std::mutex> l(g_mu);
        if (g_discard) return 0;
    }
    g_started = true;
    // An operating point has no scale of its own (ngspice names its first vector the default
    // scale); every other plot's scale is the reference, not a value. The kind the result is sent
    // under (a Monte Carlo OP, an emulated sweep) does not change that.
    g_plotHasScale = xspice::AnalysisKindOfPlot(info->name ? info->name : "", info->type ? info->type : "", false) != XS_KIND_OPERATING_POINT;
    // bg_resume hands the plot's init data over again: the analysis is the same, not news. A plot
    // that continues the open result (the next run of a family) keeps its dictionary; the value
    // positions are found again by name at its first point.
    if (g_simOpen) {
        if (g_joinPending) {
            g_joinPending = false;
            g_mapBuilt = false;
            g_firstPoint = true;
        }
        return 0;
    }
    FlushEvents();
    g_dict.clear();
    g_ngToDict.assign(static_cast<size_t>(std::max(info->veccount, 0)), -1);
    g_scaleIndex = -1;
    g_mapBuilt = false;
    g_firstPoint = true;
    g_evtDictSent = false;
    g_lastTime = 0;
    bool anyComplex = false;
    for (int i = 0; i < info->veccount; ++i)
        if (!info->vecs[i]->is_real) anyComplex = true;
    g_kind = g_currentKindOverride >= 0 ? g_currentKindOverride
                                        : xspice::AnalysisKindOfPlot(info->name ? info->name : "",
                                                                     info->type ? info->type : "", anyComplex);
    for (int i = 0; i < info->veccount; ++i) {
        pvecinfo v = info->vecs[i];
        if (g_plotHasScale && IsScale(v)) {
            g_scaleIndex = i;
            continue;
        }
        std::string mapped = SentName(v->vecname ? v->vecname : "");
        if (mapped.empty()) continue;
        g_ngToDict[static_cast<size_t>(i)] = static_cast<int>(g_dict.size());
        g_dict.push_back({mapped, !v->is_real});
    }
    const std::string name = !g_nameOverride.empty() ? g_nameOverride : info->name ? info->name : "";
    g_joinPending = false;
    g_simOpen = true;
    Emit(Event::BeginSim, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(g_kind));
        w.Str(name);
    });
    Emit(Event::Dict, [&](Writer& w) {
        w.U32(static_cast<uint32_t>(g_dict.size()));
        for (const SendVec& v : g_dict) {
            w.Str(v.name);
            w.U8(v.complex ? 1 : 0);
        }
    });
    // Wait until the library has delivered BeginSim: breakpoints asked for there are in place
    // before the first time step.
    Hold();
    ApplyNewBreakpoints();
    return 0;
}

int OnData(pvecvaluesall all, int, int, void*) {
    if (g_discardFlag.load(std::memory_order_relaxed)) return 0;
    FlushEvents();
    SendEvtDictOnce();
    g_started = true;
    if (!g_mapBuilt) {
        // Index map from ngspice's value array to the dictionary, by name.
        g_mapBuilt = true;
        g_ngToDict.assign(static_cast<size_t>(std::max(all->veccount, 0)), -1);
        g_scaleIndex = -1;
        for (int i = 0; i < all->veccount; ++i) {
            if (g_plotHasScale && all->vecsa[i]->is_scale) {
                g_scaleIndex = i;
                continue;
            }
            const std::string n = SentName(all->vecsa[i]->name ? all->vecsa[i]->name : "");
            for (size_t k = 0; k < g_dict.size(); ++k)
                if (!n.empty() && g_dict[k].name == n) g_ngToDict[static_cast<size_t>(i)] = static_cast<int>(k);
        }
    }
    double ref = 0;
    if (g_plotHasScale) {
        if (g_scaleIndex >= 0 && g_scaleIndex < all->veccount) ref = all->vecsa[g_scaleIndex]->creal;
    }
    bool atBreakpoint = false;
    {
        std::lock_guard<std::mutex> l(g_mu);
        while (!g_breakpoints.empty()) {
            const double bp = *g_breakpoints.begin();
            const double tol = 1e-12 * std::max(std::fabs(bp), 1e-18);
            if (bp > ref + tol) break;
            if (std::fabs(bp - ref) <= tol && xspice::IsTimeDomain(g_kind)) {
                atBreakpoint = true;
                ref = bp;
            }
            g_breakpoints.erase(g_breakpoints.begin());
        }
    }
    if (g_refOverride.load(std::memory_order_relaxed)) ref = g_refValue.load(std::memory_order_relaxed);
    g_lastTime = ref;
    static std::vector<double> re, im;
    re.assign(g_dict.size(), 0.0);
    im.assign(g_dict.size(), 0.0);
    const int n = std::min(all->veccount, static_cast<int>(g_ngToDict.size()));
    for (int i = 0; i < n; ++i) {
        const int k = g_ngToDict[static_cast<size_t>(i)];
        if (k < 0) continue;
        re[static_cast<size_t>(k)] = all->vecsa[i]->creal;
        im[static_cast<size_t>(k)] = all->vecsa[i]->cimag;
    }
    // ngspice gives noise spectra in V/sqrt(Hz) and totals in V; the program takes the square root
    // of the old engine's squared values itself.
    if (xspice::IsNoise(g_kind))
        for (double& v : re) v *= v;
    // ngspice's background DC sweep hands the first sweep point over twice; a point identical to
    // the one before it in every value says nothing new and is dropped.
    static std::vector<double> prevRe, prevIm;
    static double prevRef = 0;
    if (!g_firstPoint && ref == prevRef && re == prevRe && im == prevIm) return 0;
    g_firstPoint = false;
    prevRe = re;
    prevIm = im;
    prevRef = ref;
    Emit(Event::Point, [&](Writer& w) {
        w.F64(ref);
        for (size_t k = 0; k < g_dict.size(); ++k) {
            w.F64(re[k]);
            if (g_dict[k].complex) w.F64(im[k]);
        }
    }, atBreakpoint);
    ApplyNewBreakpoints();
    if (atBreakpoint) {
        Hold();
        ApplyNewBreakpoints();
    } else if (g_sentAtomic.load(std::memory_order_relaxed) - g_ackedAtomic.load(std::memory_order_relaxed) > kWindowBytes) {
        std::unique_lock<std::mutex> l(g_mu);
        WaitWhileAhead(l);
    }
    return 0;
}

int OnBgThread(NG_BOOL exited, int, void*) {
    g_started = true;
    if (exited) {
        const uint64_t one = 1;
        (void)!::write(g_exitEvent, &one, sizeof one);
    }
    return 0;
}

int OnVsrc(double* value, double, char* name, int, void*) {
    std::lock_guard<std::mutex> l(g_mu);
    auto it = g_extSources.find(Lower(name ? name : ""));
    *value = it == g_extSources.end() ? 0.0 : it->second;
    return 0;
}

int OnIsrc(double* value, double, char*, int, void*) {
    *value = 0.0;
    return 0;
}

// Largest time step: ngspice has no command that changes the step ceiling of a running
// transient, but the synchronisation callback may shorten each proposed step, which is used
// here (a ceiling above the deck's own cannot lengthen steps).
int OnSync(double, double* delta, double, int, int, int, void*) {
    const double m = g_maxStep.load();
    if (m > 0 && delta && *delta > m) *delta = m;
    return 0;
}

int OnEvtData(int node, double step, double value, char* state, void*, int, int mode, int, void*) {
    {
        std::lock_guard<std::mutex> l(g_mu);
        if (g_discard) return 0;
    }
    SendEvtDictOnce();
    if (!g_events.empty() && g_events.back().time != step) FlushEvents();
    g_events.push_back({node, step, value, state ? state : "", mode});
    return 0;
}

int OnEvtInit(int index, int, char* name, char* type, int, void*) {
    if (!g_evtInitSeen) {  // ngspice's own dictionary replaces the one read at load time
        g_evtInitSeen = true;
        g_evtDict.clear();
    }
    g_evtDict.push_back(std::to_string(index) + " " + (name ? name : "") + " " + (type ? type : ""));
    if (index >= 0) {
        if (g_evtNames.size() <= static_cast<size_t>(index)) g_evtNames.resize(static_cast<size_t>(index) + 1);
        g_evtNames[static_cast<size_t>(index)] = Lower(name ? name : "");
    }
    return 0;
}

// ---- main-thread operations ----

void RunCommand(const std::string& cmd) {
    std::vector<char> buf(cmd.begin(), cmd.end());
    buf.push_back('\0');
    ngSpice_Command(buf.data());
}

std::string Capture(const std::string& cmd) {
    g_captured.clear();
    g_capturing = true;
    RunCommand(cmd);
    g_capturing = false;
    return g_captured;
}

void DrainExitEvent() {
    uint64_t v;
    while (::read(g_exitEvent, &v, sizeof v) > 0) {}
}

// Halts ngspice's background thread right after the point it is at. ngspice stops at its next
// pause test once bg_halt has raised its interrupt flag; a callback that waits (hold, flow
// control) is let go only after the flag is up, so no further step is computed: the thread that
// runs bg_halt is watched until it sleeps in bg_halt's wait loop, which it enters after raising
// the flag.
bool HaltNgspice() {
    if (!g_bgRunning) return false;
    // ngspice does not survive a halt that lands while a background command is still starting
    // (its thread not yet running): wait until the thread has begun.
    {
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (!g_started.load() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    g_haltTid = 0;
    std::thread halter([] {
        g_haltTid = static_cast<pid_t>(syscall(SYS_gettid));
        ngSpice_Command(const_cast<char*>("bg_halt"));
    });
    while (g_haltTid.load() == 0) std::this_thread::yield();
    const std::string path = "/proc/self/task/" + std::to_string(g_haltTid.load()) + "/syscall";
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < deadline) {
        std::ifstream f(path);
        long nr = -1;
        if (!(f >> nr)) break;  // no /proc: fall back to letting go at once
        if (nr == SYS_nanosleep || nr == SYS_clock_nanosleep) break;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    {
        std::lock_guard<std::mutex> l(g_mu);
        g_releaseAll = true;
    }
    g_cv.notify_all();
    halter.join();
    {
        std::lock_guard<std::mutex> l(g_mu);
        g_releaseAll = false;
    }
    g_bgRunning = false;
    DrainExitEvent();
    return !g_sawEnd.load();
}

void StartNextAnalysis();

void EndRun() {
    g_runActive = false;
    FlushEvents();
    if (g_simOpen.exchange(false)) Emit(Event::EndSim, [](Writer&) {});
    if (g_fatal)
        EmitText(Event::Error, "FATAL: the engine could not recover from the error above; a new engine process serves the next run");
    Emit(Event::EndRun, [](Writer&) {}, true);
    if (g_fatal) _exit(3);
}

void RunListing(const std::string& cmd, bool models);
void RunFourier(const std::string& cmd);
void RunLinearize(int kind, const std::string& name);

void StartNextAnalysis() {
    while (g_next < g_analyses.size()) {
        const size_t i = g_next++;
        const AnalysisPlan& plan = g_plans[i];
        if (!(plan.flags & kJoin) && g_simOpen.exchange(false)) Emit(Event::EndSim, [](Writer&) {});
        // The step's set-up (alter, altermod, option temp, reset): its text is no news.
        for (const std::string& s : plan.setup) Capture(s);
        g_currentKindOverride = g_analysisKinds[i];
        g_nameOverride = plan.name;
        g_refValue = plan.reference;
        g_refOverride = (plan.flags & kReference) != 0;
        if (g_analyses[i].empty()) continue;
        if (plan.flags & kFourier) {
            RunFourier(g_analyses[i]);
            continue;
        }
        if (plan.flags & kLinearize) {
            RunLinearize(g_analysisKinds[i], plan.name);
            continue;
        }
        g_joinPending = (plan.flags & kJoin) && g_simOpen;
        if (g_analysisListing[i]) {
            RunListing(g_analyses[i], g_analyses[i].rfind("showmod", 0) == 0);
            continue;
        }
        g_interrupted = false;
        if (!g_joinPending) g_simOpen = false;
        g_bgRunning = true;
        g_sawEnd = false;
        g_started = false;
        RunCommand("bg_" + g_analyses[i]);
        return;
    }
    EndRun();
}

// A background analysis has ended, completed or halted.
void OnAnalysisThreadEnded() {
    g_bgRunning = false;
    if (!g_runActive) return;
    FlushEvents();
    if (g_interrupted) return;  // halted by us; Resume continues it
    // The next run of a family continues the same result.
    const bool nextJoins = g_next < g_plans.size() && (g_plans[g_next].flags & kJoin);
    if (!nextJoins && g_simOpen.exchange(false)) Emit(Event::EndSim, [](Writer&) {});
    if (g_paused) return;
    StartNextAnalysis();
}

void ResetPlotState() {
    g_dict.clear();
    g_ngToDict.clear();
    g_events.clear();
    g_evtDict.clear();
    g_evtNames.clear();
    g_evtDictSent = false;
}

void DoStop() {
    {
        std::lock_guard<std::mutex> l(g_mu);
        g_discard = true;
        g_discardFlag = true;
    }
    HaltNgspice();
    Capture("destroy all");
    Capture("remcirc");
    {
        std::lock_guard<std::mutex> l(g_mu);
        g_discard = false;
        g_discardFlag = false;
        g_breakpoints.clear();
        g_newBreakpoints.clear();
    }
    g_events.clear();
    g_runActive = false;
    g_loaded = false;
    g_paused = false;
    g_interrupted = false;
}

void DoLoad(Reader& r) {
    if (g_runActive) DoStop();
    g_deep = r.U8() != 0;
    (void)r.U8();  // wide data: the deck already asks ngspice for device currents
    const uint32_t nLines = r.U32();
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < nLines && !r.Failed(); ++i) lines.push_back(r.Str());
    const uint32_t nAn = r.U32();
    g_analyses.clear();
    g_analysisKinds.clear();
    g_analysisListing.clear();
    g_plans.clear();
    for (uint32_t i = 0; i < nAn && !r.Failed(); ++i) {
        g_analyses.push_back(r.Str());
        g_analysisKinds.push_back(r.I32());
        AnalysisPlan p;
        p.flags = r.U8();
        p.name = r.Str();
        p.reference = r.F64();
        const uint32_t nSetup = r.U32();
        for (uint32_t k = 0; k < nSetup && !r.Failed(); ++k) p.setup.push_back(r.Str());
        g_analysisListing.push_back((p.flags & kListing) != 0);
        g_plans.push_back(std::move(p));
    }
    g_keep.clear();
    const uint32_t nKeep = r.U32();
    for (uint32_t i = 0; i < nKeep && !r.Failed(); ++i) g_keep.insert(r.Str());
    g_joinPending = false;
    g_refOverride = false;
    if (r.Failed()) {
        EmitText(Event::Error, "ERROR: the engine received a damaged deck");
        EndRun();
        return;
    }
    Capture("destroy all");
    Capture("remcirc");
    ResetPlotState();
    g_maxStep = 0.0;
    {
        std::lock_guard<std::mutex> l(g_mu);
        g_breakpoints.clear();
        g_newBreakpoints.clear();
        g_extSources.clear();
    }
    std::vector<char*> arr;
    for (std::string& s : lines) arr.push_back(s.data());
    arr.push_back(nullptr);
    g_runActive = true;
    g_paused = false;
    g_next = 0;
    const int rc = ngSpice_Circ(arr.data());
    if (rc != 0 || g_fatal) {
        EmitText(Event::Error, "ERROR: the circuit could not be loaded");
        EndRun();
        return;
    }
    g_loaded = true;
    // ngspice does not always repeat its event-node dictionary for a circuit loaded into the same
    // process; the node list of the loaded circuit (in node index order) stands in until it does.
    g_evtInitSeen = false;
    g_capturing = true;  // "no event nodes found" for purely analog circuits is no news
    char** nodes = ngSpice_AllEvtNodes();
    g_capturing = false;
    for (int i = 0; nodes && nodes[i]; ++i) g_evtDict.push_back(std::to_string(i) + " " + nodes[i] + " d");
    if (g_analyses.empty()) EmitText(Event::Line, "No analysis in the deck");
    StartNextAnalysis();
}

// The whole device or model listing as show/showmod prints it, turned into listing calls.
//   "Resistor: Simple linear resistor"      -> type start (name, description)
//   "device      r2    r1"                  -> one name per column
//   "model       R     R"                   -> model names (outside a model block: a property)
//   "resistance  2000  1000"                -> property row, one value per column
void EmitCall(ListingCall c, std::initializer_list<std::string> args) {
    Emit(Event::Call, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(c));
        w.U8(static_cast<uint8_t>(args.size()));
        for (const std::string& a : args) w.Str(a);
    });
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        size_t j = i;
        while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

void RunListing(const std::string& cmd, bool models) {
    // Values exist only once the circuit has been set up: an operating point first, quietly.
    {
        std::lock_guard<std::mutex> l(g_mu);
        g_discard = true;
        g_discardFlag = true;
    }
    Capture("op");
    {
        std::lock_guard<std::mutex> l(g_mu);
        g_discard = false;
        g_discardFlag = false;
    }
    std::vector<std::string> words = Words(cmd);
    std::string list;
    for (size_t i = 1; i < words.size(); ++i) list += (i > 1 ? " " : "") + words[i];
    if (list.empty()) list = "all";
    const std::string text = Capture((models ? "showmod " : "show ") + list + " : all");
    Emit(Event::BeginSim, [&](Writer& w) {
        w.U8(models ? XS_KIND_MODEL_PARAMETERS : XS_KIND_DEVICE_PARAMETERS);
        w.Str(models ? "SHOWMOD" : "SHOW");
    });
    Emit(Event::Dict, [](Writer& w) { w.U32(0); });
    std::string line;
    bool typeOpen = false;
    size_t start = 0;
    auto closeType = [&] {
        if (!typeOpen) return;
        EmitCall(models ? ListingCall::ModelEnd : ListingCall::DeviceEnd, {});
        EmitCall(models ? ListingCall::ModelTypeEnd : ListingCall::DeviceTypeEnd, {});
        typeOpen = false;
    };
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        line = text.substr(start, end - start);
        start = end + 1;
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        // Device types: "Resistor: Simple linear resistor"; model types: "Diode models (Junction
        // Diode model)".
        const bool indented = std::isspace(static_cast<unsigned char>(line[0])) != 0;
        std::string type, desc;
        bool header = false;
        if (!indented && models) {
            const size_t m = line.find(" models (");
            if (m != std::string::npos && line.back() == ')') {
                header = true;
                type = line.substr(0, m);
                desc = line.substr(m + 9, line.size() - m - 10);
            }
        } else if (!indented && w[0].back() == ':') {
            header = true;
            type = w[0].substr(0, w[0].size() - 1);
            const size_t colon = line.find(':');
            desc = line.substr(colon + 1);
            while (!desc.empty() && desc[0] == ' ') desc.erase(0, 1);
        }
        if (header) {
            closeType();
            if (models) {
                EmitCall(ListingCall::ModelTypeStart, {desc, type});
                EmitCall(ListingCall::ModelStart, {});
            } else {
                EmitCall(ListingCall::DeviceTypeStart, {type, desc});
                EmitCall(ListingCall::DeviceStart, {});
            }
            typeOpen = true;
            continue;
        }
        if (!typeOpen) {
            if (!IsNoise(line)) EmitText(Event::Line, line);
            continue;
        }
        if ((w[0] == "device" && !models) || (w[0] == "model" && models)) {
            for (size_t i = 1; i < w.size(); ++i)
                EmitCall(models ? ListingCall::ModelName : ListingCall::DeviceName, {w[i]});
            continue;
        }
        if (w[0] == "model" && !models) {
            EmitCall(ListingCall::PropStart, {"model", "0"});
            for (size_t i = 1; i < w.size(); ++i) EmitCall(ListingCall::ModelName, {w[i]});
            EmitCall(ListingCall::PropEnd, {});
            continue;
        }
        if (models) EmitCall(ListingCall::ModelPropStart, {});
        EmitCall(ListingCall::PropStart, {w[0], models ? "1" : "0"});
        for (size_t i = 1; i < w.size(); ++i) EmitCall(ListingCall::Value, {w[0], w[i]});
        EmitCall(ListingCall::PropEnd, {});
        if (models) EmitCall(ListingCall::ModelPropEnd, {});
    }
    closeType();
    Emit(Event::EndSim, [](Writer&) {});
}

// Checks that a device (or model) of that name exists and has that parameter, from show output.
bool CheckDeviceParam(const std::string& dev, const std::string& param, bool& isModel, std::string& value) {
    isModel = false;
    std::string out = Capture("show " + dev + " : " + param);
    if (out.find("No matching instances") != std::string::npos || out.find("Error") != std::string::npos) {
        out = Capture("showmod " + dev + " : " + param);
        if (out.find("No matching") != std::string::npos || out.find("Error") != std::string::npos ||
            out.find("rror") != std::string::npos)
            return false;
        isModel = true;
    }
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::vector<std::string> w = Words(out.substr(start, end - start));
        start = end + 1;
        if (w.size() >= 2 && Lower(w[0]) == Lower(param)) {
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
void WithHalted(F&& fn) {
    bool resume = false;
    if (g_bgRunning) {
        if (HaltNgspice()) resume = true;
        else OnAnalysisThreadEnded();  // it had just completed (and the next one may have started)
    }
    if (g_bgRunning) {  // the next analysis started meanwhile
        if (HaltNgspice()) resume = true;
        else OnAnalysisThreadEnded();
    }
    fn();
    if (resume) {
        if (g_paused) {
            g_interrupted = true;
        } else {
            g_bgRunning = true;
            g_started = false;
            g_sawEnd = false;
            RunCommand("bg_resume");
        }
    }
}

void DoAlter(Reader& r) {
    const uint32_t id = r.U32();
    const std::string dev = Lower(r.Str()), param = Lower(r.Str()), value = r.Str();
    if (!g_loaded) {
        EmitReply(id, false, 0, "ERROR: no circuit is loaded; " + dev + " was not changed");
        return;
    }
    bool ok = false;
    std::string msg;
    WithHalted([&] {
        bool isModel = false;
        std::string old;
        if (!CheckDeviceParam(dev, param, isModel, old)) {
            msg = "ERROR: no device or model " + dev + " with the parameter " + param + " in the circuit; nothing was changed";
            return;
        }
        const std::string out = Capture(std::string(isModel ? "altermod " : "alter ") + dev + " " + param + " = " + value);
        if (out.find("rror") != std::string::npos) {
            msg = "ERROR: " + dev + " " + param + " could not be set to " + value;
            return;
        }
        ok = true;
    });
    EmitReply(id, ok, 0, msg);
}

void DoGetParam(Reader& r) {
    const uint32_t id = r.U32();
    const std::string dev = Lower(r.Str()), param = Lower(r.Str());
    bool ok = false;
    double v = 0;
    std::string msg;
    if (!g_loaded) {
        EmitReply(id, false, 0, "ERROR: no circuit is loaded");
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
    EmitReply(id, ok, v, msg);
}

void DoAlterSource(Reader& r) {
    const uint32_t id = r.U32();
    const std::string src = Lower(r.Str());
    const uint32_t hi = r.U32(), lo = r.U32();
    (void)r.Str();  // strength: external sources drive strong levels only
    const int bits = r.I32();
    const uint64_t word = (static_cast<uint64_t>(hi) << 32) | lo;
    // Each input bit k is an external voltage source "v<source>_<k>" (for one bit also
    // "v<source>") feeding an adc_bridge; a one drives 5 V, a zero 0 V.
    int found = 0;
    {
        std::lock_guard<std::mutex> l(g_mu);
        for (int k = 0; k < std::max(bits, 1) && k < 64; ++k) {
            const double v = ((word >> k) & 1u) ? 5.0 : 0.0;
            g_extSources["v" + src + "_" + std::to_string(k)] = v;
            if (bits <= 1) g_extSources["v" + src] = v;
            ++found;
        }
    }
    EmitReply(id, found > 0, 0, "");
}

// The text table of ngspice's fourier command as a Fourier result: one point per
// harmonic at its frequency with mag, phase, norm_mag and norm_phase.
void RunFourier(const std::string& cmd) {
    const std::string text = Capture(cmd);
    const std::vector<xspice::dialect::FourierTable> tables = xspice::dialect::ParseFourierText(text);
    if (tables.empty()) {
        EmitText(Event::Error, "ERROR: the Fourier analysis gave no result (" + cmd + ")");
        return;
    }
    for (const xspice::dialect::FourierTable& t : tables) {
        Emit(Event::BeginSim, [&](Writer& w) {
            w.U8(XS_KIND_FOURIER);
            w.Str("FOUR");
        });
        Emit(Event::Dict, [](Writer& w) {
            w.U32(4);
            for (const char* n : {"mag", "phase", "norm_mag", "norm_phase"}) {
                w.Str(n);
                w.U8(0);
            }
        });
        for (const xspice::dialect::FourierRow& row : t.rows)
            Emit(Event::Point, [&](Writer& w) {
                w.F64(row.frequency);
                w.F64(row.magnitude);
                w.F64(row.phase);
                w.F64(row.normMagnitude);
                w.F64(row.normPhase);
            });
        Emit(Event::EndSim, [](Writer&) {});
    }
}

// The linearized copy of the latest transient (points at the transient's step) as its own result.
void RunLinearize(int kind, const std::string& name) {
    Capture("linearize");
    char* plot = ngSpice_CurPlot();
    char** vecs = plot ? ngSpice_AllVecs(plot) : nullptr;
    if (!vecs) {
        EmitText(Event::Error, "ERROR: the transient could not be linearized");
        return;
    }
    // ngGet_Vec_Info answers in one static record: copy each vector's values at once.
    std::vector<std::vector<double>> data;
    std::vector<double> scale;
    std::vector<SendVec> dict;
    for (int i = 0; vecs[i]; ++i) {
        pvector_info v = ngGet_Vec_Info(vecs[i]);
        if (!v || !v->v_realdata || v->v_length <= 0) continue;
        std::vector<double> values(v->v_realdata, v->v_realdata + v->v_length);
        if (std::strcmp(vecs[i], "time") == 0) {
            scale = std::move(values);
            continue;
        }
        const std::string mapped = SentName(vecs[i]);
        if (mapped.empty()) continue;
        data.push_back(std::move(values));
        dict.push_back({mapped, false});
    }
    if (scale.empty()) {
        EmitText(Event::Error, "ERROR: the transient could not be linearized");
        return;
    }
    Emit(Event::BeginSim, [&](Writer& w) {
        w.U8(static_cast<uint8_t>(kind >= 0 ? kind : XS_KIND_LINEARIZED_TRANSIENT));
        w.Str(name.empty() ? "LINEARIZE" : name);
    });
    Emit(Event::Dict, [&](Writer& w) {
        w.U32(static_cast<uint32_t>(dict.size()));
        for (const SendVec& v : dict) {
            w.Str(v.name);
            w.U8(0);
        }
    });
    for (size_t k = 0; k < scale.size(); ++k)
        Emit(Event::Point, [&](Writer& w) {
            w.F64(scale[k]);
            for (const std::vector<double>& v : data) w.F64(k < v.size() ? v[k] : 0.0);
        });
    Emit(Event::EndSim, [](Writer&) {});
}

void HandleCommand(Command c, Reader& r) {
    switch (c) {
    case Command::Load: DoLoad(r); break;
    case Command::Continue: {
        const uint64_t id = r.U64();
        std::lock_guard<std::mutex> l(g_mu);
        if (id > g_continued) g_continued = id;
        g_cv.notify_all();
        break;
    }
    case Command::Pause:
        g_paused = g_runActive;
        if (g_runActive && g_bgRunning) {
            if (HaltNgspice()) g_interrupted = true;
            else OnAnalysisThreadEnded();  // it had just completed
        }
        FlushEvents();
        Emit(Event::Paused, [](Writer&) {}, true);
        break;
    case Command::Resume:
        if (g_runActive && g_paused) {
            g_paused = false;
            if (g_interrupted) {
                g_interrupted = false;
                g_bgRunning = true;
                g_started = false;
                g_sawEnd = false;
                RunCommand("bg_resume");
            } else if (!g_bgRunning) {
                StartNextAnalysis();
            }
        }
        break;
    case Command::Stop:
        DoStop();
        Emit(Event::Stopped, [](Writer&) {}, true);
        break;
    case Command::Breakpoint: {
        const double t = r.F64();
        std::lock_guard<std::mutex> l(g_mu);
        g_breakpoints.insert(t);
        g_newBreakpoints.push_back(t);
        break;
    }
    case Command::MaxStep: g_maxStep = r.F64(); break;
    case Command::Alter: DoAlter(r); break;
    case Command::GetParam: DoGetParam(r); break;
    case Command::AlterSource: DoAlterSource(r); break;
    case Command::Ack: {
        const uint64_t a = r.U64();
        std::lock_guard<std::mutex> l(g_mu);
        if (a > g_acked) g_acked = a;
        g_ackedAtomic = g_acked;
        g_cv.notify_all();
        break;
    }
    case Command::Quit: Flush(); _exit(0);
    }
    if (!g_bgRunning) ApplyNewBreakpoints();
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--fd") g_fd = std::atoi(argv[i + 1]);
    std::setlocale(LC_ALL, "C");
    g_mainTid = static_cast<pid_t>(syscall(SYS_gettid));
    g_exitEvent = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    const int sndbuf = kSocketBuffer;
    ::setsockopt(g_fd, SOL_SOCKET, SO_SNDBUF, &sndbuf, sizeof sndbuf);
    ngSpice_Init(OnChar, OnStat, OnExit, OnData, OnInitData, OnBgThread, nullptr);
    ngSpice_Init_Sync(OnVsrc, OnIsrc, OnSync, nullptr, nullptr);
    ngSpice_Init_Evt(OnEvtData, OnEvtInit, nullptr);
    Flush();

    std::string in;
    std::vector<char> buf(64 * 1024);
    for (;;) {
        pollfd fds[2] = {{g_fd, POLLIN, 0}, {g_exitEvent, POLLIN, 0}};
        const int pr = ::poll(fds, 2, 20);
        if (pr < 0 && errno != EINTR) return 1;
        if (fds[1].revents & POLLIN) {
            DrainExitEvent();
            if (g_bgRunning) OnAnalysisThreadEnded();
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(g_fd, buf.data(), buf.size(), 0);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                _exit(0);  // the library has gone
            }
            in.append(buf.data(), static_cast<size_t>(n));
            size_t off = 0;
            while (in.size() - off >= 5) {
                uint32_t len;
                std::memcpy(&len, in.data() + off, 4);
                if (len == 0 || len > kMaxMessage) _exit(4);
                if (in.size() - off - 4 < len) break;
                const auto type = static_cast<Command>(static_cast<uint8_t>(in[off + 4]));
                Reader r(in.data() + off + 5, len - 1);
                off += 4 + len;
                HandleCommand(type, r);
            }
            in.erase(0, off);
        }
        {
            std::lock_guard<std::mutex> l(g_outMu);
            if (!g_out.empty() && Clock::now() - g_lastFlush > std::chrono::milliseconds(15)) FlushLocked();
        }
    }
}
