// libxspice: the engine calls over the engine process zxengine.
//
// The library runs entirely on the caller's thread. Messages from the engine are read into one
// buffer and delivered in order; whatever has arrived beyond a pause stays there and is delivered
// when the run resumes, so a paused and resumed run gives the same stream as an uninterrupted one.
// Replies to requests (pause, stop, alter, parameter reads) are taken out of the buffer where they
// are, ahead of undelivered data.
// The steps of Monte Carlo, stepped and swept runs may be shared with worker processes (Pool);
// their segments are spliced into the stream where the run's own process marks them.
#include "Callbacks.h"
#include "Deck.h"
#include "Protocol.h"
#include "EngineText.h"
#include "Sources.h"

#include <platform/Settings.h>
#include <platform/Text.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

using namespace xspice::protocol;

namespace xspice {

CallbackTable& RegisteredCallbacks() {
  static CallbackTable table;
  return table;
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kDefaultSeed = 1;

struct VectorEntry {
  std::string raw;  // as the engine sent it
  std::string name;
  bool complex = false;
  bool hidden = false;  // a helper vector of the dialect translation: not delivered
};

// The engine process and the socket to it.
struct Connection {
  pid_t pid = 0;
  int fd = -1;
  bool used = false;  // the engine process has had a circuit loaded
  int deathSignal = 0;
  int deathStatus = 0;
  uint32_t nextRequest = 1;
};

// The bytes read from the engine and how far they have been delivered.
struct Delivery {
  std::string in;        // bytes read from the engine
  size_t pos = 0;        // next message to deliver
  uint64_t handled = 0;  // bytes of messages delivered or consumed
  uint64_t acked = 0;
  uint64_t received = 0;  // bytes read
  uint64_t ackBytes = kAckBytes;  // bytes between acknowledgements (AckStep of the run's window)
  std::vector<VectorEntry> dict;
  // The delivered vectors' names and one point's values, for a point delivered in one call;
  // realOnly: the dictionary has no complex vector.
  std::vector<const char*> names;
  std::vector<double> values;
  bool realOnly = true;
  // The kept set of the dictionary (ipc_keep_vectors): each kept vector's place in the
  // dictionary and its name. Between an analysis's first and last point a point is held until
  // the next message shows it is not the last, then delivered with the kept vectors only.
  bool keeping = false;
  std::vector<size_t> keptPlaces;
  std::vector<const char*> keptNames;
  std::vector<double> keptValues;
  bool pointHeld = false;
  double heldRef = 0;
  std::vector<double> held;  // the held point's values, the whole dictionary's
  // Points delivered together (DefineSendPoints): their references, each one's whole values and
  // kept values, and where each point's message ends.
  std::vector<double> blockRefs, blockWhole, blockKept;
  std::vector<size_t> blockEnds;
  uint64_t pointsInAnalysis = 0;
  bool analysisOpen = false;  // BeginSim delivered, EndSim not yet
  double lastRef = 0;
  std::string payload;  // the message being delivered (deliveries never nest)
  std::vector<char> chunk = std::vector<char>(256 * 1024);  // one read from the socket
};

// Where the caller's run stands.
struct RunFlags {
  bool inRun = false;    // inside ipc_run_simulation
  bool runOpen = false;  // the engine has a run that has not ended
  bool paused = false;   // the open run is paused
  bool pauseRequested = false;
  bool stopRequested = false;
  bool failed = false;                     // the engine ended the run as one it could not make
  std::vector<double> pendingBreakpoints;  // asked for before the run started
};

// Per fuse: its latch vector in the engine's names, the latch's place in the dictionary (-1: not
// in it) and its value at the latest delivered point (NaN before one).
struct FuseLatch {
  std::string vector;
  int index = -1;
  double value = std::nan("");
};

// The loaded deck's names as the translation left them.
struct DeckNames {
  std::map<std::string, std::string> names;    // engine vector name -> the deck's name
  std::map<std::string, std::string> devices;  // deck device (lower case) -> ngspice device
  std::vector<xspice::dialect::Fuse> fuses;
  std::vector<FuseLatch> latches;
  std::vector<std::string> flat;              // the flattened circuit's devices
  std::map<std::string, std::string> madeUp;  // names the translation made up -> the program's
};

struct AlterableSource {
  SourceWaveform wave;
  bool function = false;  // the source has a waveform (or was given one) besides its DC value
};

struct SweptSine {
  std::string source;
  double amplitude = 0, frequency = 0, delay = 0;
};

// Waveforms of the top-level independent sources as the program changes them; a change made
// while the run is delivered is sent once the callback or idle pump that made it returns, so a
// burst of changes (kind, then each number) reaches the engine as one waveform.
struct AlterableSources {
  std::map<std::string, AlterableSource> waves;
  std::set<std::string> dirty;
  std::vector<SweptSine> sines;  // sources of .LargeAC runs, retuned through "freq" and "td"
};

// What the caller set for every run.
constexpr int kStopWaitMs = 10000;
constexpr int kQuitWaitMs = 3000;

struct CallerSettings {
  uint32_t seed = kDefaultSeed;  // Monte Carlo random source, when seedSet
  bool seedSet = false;          // set by ipc_set_random_seed; else the setting
  XsIdlePump pump = nullptr;
  void* pumpUser = nullptr;
  int stopWaitMs = kStopWaitMs;  // for the engine's answer to Stop, then it is killed
  int quitWaitMs = kQuitWaitMs;  // for the engine to end after Quit, then it is killed
  Clock::time_point lastPump = Clock::now();
  unsigned sinceClock = 0;  // messages delivered since the pump's clock was last read
};

// A further engine process of a shared run: it runs some steps of the run's families, each
// between its Step and StepDone markers; the rest of its stream is not delivered.
struct Worker {
  pid_t pid = 0;
  int fd = -1;
  // Bytes read: the first `end` of `in`, whose size is the room made ready so far. The room only
  // grows (its pages are written once in the buffer's lifetime); reads land in it directly.
  std::string in;
  size_t end = 0;
  size_t pos = 0;  // next message to look at
  uint64_t received = 0, acked = 0;
  uint64_t ackBytes = kAckBytes;
  bool gone = false;  // its socket closed
};

// The steps of Monte Carlo, stepped and swept runs shared between engine processes. The engine
// process of the run (the first) runs the whole plan but the steps handed to workers, marking
// where each analysis starts; at a worker's step its segment is delivered instead, so the
// program receives the stream one process gives.
struct Pool {
  int processes = 0;    // set by ipc_set_engine_processes; 0: one per core
  bool active = false;  // the open run is shared
  // The open run is a run of scenarios in one process that does not wait at its scenarios'
  // starts (marked): a request that needs ngspice at the point delivered moves it to a fresh
  // process, which replays it there, as a shared run's does.
  bool replay = false;
  std::vector<Worker> workers;
  // Processes started ahead of a shared run (ipc_prepare_engine), nothing loaded yet: a run
  // takes them as its workers, so that their start-up overlaps the making of its deck.
  std::vector<Worker> ready;
  // They are started on a thread of their own (each start waits until the child has begun its
  // program), which hands them to `ready` when it is joined.
  struct Starter {
    std::thread thread;
    std::vector<Worker> started;
    ~Starter() {
      if (thread.joinable()) thread.join();
    }
  } starter;
  std::map<size_t, size_t> owner;  // analysis index -> worker
  // Read buffers of ended workers, with their room, for the next run's workers: their memory
  // is already in use by the process, so a worker's stream is not read into fresh pages.
  std::vector<std::string> spare;
  int source = -1;  // worker whose segment is being delivered, -1: the run's own process
  size_t step = 0;  // the analysis of that segment
  bool inSegment = false;
  uint64_t delivered = 0;  // messages delivered in this run (to replay them in one process)
  PreparedDeck deck;       // the run's deck, for that replay
  bool deep = false, wide = false;
};

struct Client {
  Connection engine;
  Delivery stream;
  RunFlags run;
  DeckNames deck;
  AlterableSources sources;
  CallerSettings caller;
  Pool pool;
};

Client& C() {
  static Client c;
  return c;
}

CallbackTable& CB() { return RegisteredCallbacks(); }

// The seed of a run's Monte Carlo draws: the one the caller set, else the "RandomSeed" setting
// (read at each run, so a changed setting takes effect at the next run), else the default.
uint32_t RunSeed(const Client& c) {
  if (c.caller.seedSet) return c.caller.seed;
  const long long v = platform::Settings::Registry().GetInt(
      "Software\\Tarnwick Software\\Zantrax5\\Settings\\Sim Options", "RandomSeed", kDefaultSeed);
  return static_cast<uint32_t>(v);
}

void Error(const std::string& text) {
  if (CB().sendError) CB().sendError(text.c_str());
}

// An engine text with the names the translation made up ("check node zx_gnd") in the program's
// names; a name is a run of letters, digits and underscores ("x1.zx_gnd" -> "x1.GND").
std::string ProgramNames(const std::string& text) {
  const std::map<std::string, std::string>& names = C().deck.madeUp;
  if (names.empty()) return text;
  auto isName = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
  std::string out;
  size_t k = 0;
  while (k < text.size()) {
    if (!isName(text[k])) {
      out.push_back(text[k++]);
      continue;
    }
    size_t end = k;
    while (end < text.size() && isName(text[end])) ++end;
    const std::string word = text.substr(k, end - k);
    const auto it = names.find(platform::AsciiLower(word));
    out += it == names.end() ? word : it->second;
    k = end;
  }
  return out;
}

// An error line of the engine's.
void EngineError(const std::string& text) { Error(ProgramNames(text)); }

// ---- engine process ----

std::string EnginePath() {
  if (const char* env = std::getenv("ZX_ENGINE"); env && *env) return env;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ipc_run_simulation), &info) && info.dli_fname) {
    std::string lib = info.dli_fname;
    const size_t slash = lib.rfind('/');
    if (slash != std::string::npos) return lib.substr(0, slash) + "/zxengine";
  }
  return "zxengine";
}

void Reap() {
  Client& c = C();
  if (c.engine.fd >= 0) ::close(c.engine.fd);
  c.engine.fd = -1;
  if (c.engine.pid > 0) {
    int status = 0;
    if (::waitpid(c.engine.pid, &status, 0) == c.engine.pid) {
      c.engine.deathSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      c.engine.deathStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    }
  }
  c.engine.pid = 0;
}

void KillEngine() {
  Client& c = C();
  if (c.engine.pid > 0) ::kill(c.engine.pid, SIGKILL);
  Reap();
}

// Starts an engine process; its socket in *fd. report: a failure goes to SendError.
bool SpawnAt(const std::string& path, pid_t* pidOut, int* fd, bool report);

bool Spawn(pid_t* pidOut, int* fd, bool report = true) {
  return SpawnAt(EnginePath(), pidOut, fd, report);
}

// Starts the engine program at `path` on a new socket; any thread may call it without `report`.
bool SpawnAt(const std::string& path, pid_t* pidOut, int* fd, bool report) {
  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
    if (report) Error("ERROR: the simulation engine could not be started (no socket)");
    return false;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, sv[1], 3);  // dup2 clears close-on-exec on fd 3
  std::vector<std::string> args = {path, "--fd", "3"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(sv[1]);
  if (rc != 0) {
    ::close(sv[0]);
    if (report)
      Error("ERROR: the simulation engine " + path + " could not be started: " + std::strerror(rc));
    return false;
  }
  const int rcvbuf = kSocketBuffer;
  ::setsockopt(sv[0], SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
  *pidOut = pid;
  *fd = sv[0];
  return true;
}

bool StartEngine(bool report = true) {
  Client& c = C();
  if (c.engine.fd >= 0) return true;
  pid_t pid = 0;
  int fd = -1;
  if (!Spawn(&pid, &fd, report)) return false;
  c.engine.pid = pid;
  c.engine.fd = fd;
  c.engine.used = false;
  c.stream.in.clear();
  c.stream.pos = 0;
  c.stream.handled = c.stream.acked = c.stream.received = 0;
  c.run.runOpen = c.run.paused = c.stream.analysisOpen = false;
  c.engine.deathSignal = c.engine.deathStatus = 0;
  return true;
}

template <typename F>
bool Send(Command type, F&& body);
bool SendEmpty(Command type);
void KillWorkers();
void SignalWorkers();
void FallBackToOneProcess();

// An engine process waiting for its run may have died meanwhile (killed, out of memory): one that
// has exited or closed its end of the socket is reaped, so that a new one is started.
void ForgetDeadIdleEngine() {
  Client& c = C();
  if (c.engine.fd < 0 || c.engine.used) return;
  bool dead = false;
  if (c.engine.pid > 0) {
    int status = 0;
    if (::waitpid(c.engine.pid, &status, WNOHANG) == c.engine.pid) {
      c.engine.pid = 0;
      dead = true;
    }
  }
  pollfd p{c.engine.fd, POLLIN, 0};
  if (!dead && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR))) dead = true;
  if (dead) KillEngine();
}

// True when the child has ended within timeoutMs (it is reaped then). The wait ends the moment
// the process does: a run returns as soon as its engine has gone.
bool EndsWithin(pid_t pid, int timeoutMs) {
  int status = 0;
  if (const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); fd >= 0) {
    pollfd p{fd, POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int r = 0;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      r = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
      if (r >= 0 || errno != EINTR) break;
    }
    ::close(fd);
    if (r <= 0) return false;
    const pid_t w = ::waitpid(pid, &status, 0);
    return w == pid || w < 0;
  }
  // No process descriptor (an old kernel): looked at every 10 ms.
  for (int waited = 0; waited < timeoutMs; waited += 10) {
    const pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid || w < 0) return true;
    ::usleep(10000);
  }
  return false;
}

// Every run gets an engine process of its own: ngspice keeps state from one circuit to the next
// (event-driven nodes of a second digital circuit in one process go unreported, a fatal error
// leaves it unusable), so a used process is ended and a fresh one started, right after a run so
// that its start-up overlaps the time until the next run.
void RetireEngine(bool quitSent = false) {
  Client& c = C();
  if (c.engine.fd >= 0) {
    if (!quitSent) SendEmpty(Command::Quit);
    // An engine that does not end on Quit within a few seconds is killed.
    if (c.engine.pid > 0 && EndsWithin(c.engine.pid, c.caller.quitWaitMs)) c.engine.pid = 0;
    KillEngine();
  }
  c.engine.used = false;
}

template <typename F>
bool SendTo(int fd, Command type, F&& body) {
  if (fd < 0) return false;
  std::string out;
  Writer w(out);
  w.Begin(static_cast<uint8_t>(type));
  body(w);
  w.End();
  size_t off = 0;
  while (off < out.size()) {
    const ssize_t n = ::send(fd, out.data() + off, out.size() - off, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // the engine is gone; the reader notices
    }
    off += static_cast<size_t>(n);
  }
  return true;
}

template <typename F>
bool Send(Command type, F&& body) {
  return SendTo(C().engine.fd, type, std::forward<F>(body));
}

bool SendEmpty(Command type) {
  return Send(type, [](Writer&) {});
}

// A fresh engine process waiting for the next run: a used one is ended first, a dead idle one
// forgotten. report: a failure to start goes to SendError.
bool ReadyEngine(bool report) {
  Client& c = C();
  if (c.engine.fd >= 0 && c.engine.used) RetireEngine();
  ForgetDeadIdleEngine();
  return StartEngine(report);
}

// After a run has ended (not paused): a fresh engine process for the next one.
void FinishRun() {
  Client& c = C();
  if (c.run.paused || c.run.runOpen) return;
  // The workers and the run's own process end side by side.
  SignalWorkers();
  const bool quitSent = c.engine.fd >= 0 && SendEmpty(Command::Quit);
  KillWorkers();
  RetireEngine(quitSent);
  StartEngine();
}

// A read buffer that may hold `ahead` undelivered bytes gets room for that and for the bytes
// delivered before it is compacted, once: growing it as the bytes arrive would copy them again
// into fresh memory at every doubling. Pages not written to cost nothing.
void ReserveReadBuffer(std::string& in, size_t ahead) {
  const size_t room = 2 * ahead + (2u << 20);
  if (in.capacity() < room) in.reserve(room);
}

// Reads what the engine has sent, waiting up to timeoutMs. False when the engine is gone.
bool ReadSome(int timeoutMs) {
  Client& c = C();
  if (c.engine.fd < 0) return false;
  pollfd p{c.engine.fd, POLLIN, 0};
  const int r = ::poll(&p, 1, timeoutMs);
  if (r < 0) return errno == EINTR;
  if (r == 0) return true;
  if (c.stream.pos > (1u << 20) && c.stream.pos * 2 > c.stream.in.size()) {
    c.stream.in.erase(0, c.stream.pos);
    c.stream.pos = 0;
  }
  std::vector<char>& buf = c.stream.chunk;
  const ssize_t n = ::recv(c.engine.fd, buf.data(), buf.size(), 0);
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
    Reap();
    return false;
  }
  if (n > 0) {
    c.stream.in.append(buf.data(), static_cast<size_t>(n));
    c.stream.received += static_cast<uint64_t>(n);
  }
  return true;
}

struct Msg {
  size_t at = 0;     // offset of the length word
  uint32_t len = 0;  // type byte + payload
  Event type = Event::Nop;
  const std::string* buf = &C().stream.in;
  const char* payload() const { return buf->data() + at + 5; }
  size_t size() const { return len - 1; }
  size_t total() const { return 4 + static_cast<size_t>(len); }
};

// The message at offset off, if it has arrived whole. A broken length word ends the engine.
bool MessageAt(size_t off, Msg& m) {
  Client& c = C();
  if (c.stream.in.size() < off + 5) return false;
  uint32_t len;
  std::memcpy(&len, c.stream.in.data() + off, 4);
  if (len == 0 || len > kMaxMessage) {
    KillEngine();
    return false;
  }
  if (c.stream.in.size() - off - 4 < len) return false;
  m.at = off;
  m.len = len;
  m.type = static_cast<Event>(static_cast<uint8_t>(c.stream.in[off + 4]));
  return true;
}

void MarkConsumed(const Msg& m) {
  C().stream.in[m.at + 4] = static_cast<char>(Event::Nop);
  C().stream.handled += m.total();
}

// A shared run asks for no pause, alter or breakpoint to land near delivery: the run's own process
// may run ahead as far as the workers do.
constexpr size_t kAheadBuffer = 16u << 20;

void Ack(bool force) {
  Client& c = C();
  if (c.engine.fd < 0) return;
  if (c.pool.active) {
    if (c.stream.in.size() - c.stream.pos < kAheadBuffer &&
        c.stream.received - c.stream.acked >= c.stream.ackBytes) {
      c.stream.acked = c.stream.received;
      Send(Command::Ack, [&](Writer& w) { w.U64(c.stream.acked); });
    }
    return;
  }
  if (c.stream.handled - c.stream.acked >= c.stream.ackBytes ||
      (force && c.stream.handled != c.stream.acked)) {
    c.stream.acked = c.stream.handled;
    Send(Command::Ack, [&](Writer& w) { w.U64(c.stream.acked); });
  }
}

void Pump(bool force) {
  Client& c = C();
  const auto now = Clock::now();
  if (!force && now - c.caller.lastPump < std::chrono::milliseconds(20)) return;
  c.caller.lastPump = now;
  if (c.caller.pump) c.caller.pump(c.caller.pumpUser);
}

// The idle pump after a delivered message: the clock is read every few messages only, each
// taking far less than the pump's interval, so the pump runs as often and costs the delivery
// of each message no clock read.
void PumpAfterMessage() {
  Client& c = C();
  if (++c.caller.sinceClock < 8) return;
  c.caller.sinceClock = 0;
  Pump(false);
}

// Waits for the first message of the given type after the delivery position (and, for replies,
// with the given request id), takes it out of the stream and returns its payload.
bool WaitFor(Event type, uint32_t request, std::string& payload, int timeoutMs) {
  Client& c = C();
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // How far past the delivery position the messages have been looked at: a read may move what
  // waits undelivered to the front of the buffer (ReadSome), the delivery position with it.
  size_t scanned = 0;
  for (;;) {
    size_t scan = c.stream.pos + scanned;
    Msg m;
    while (MessageAt(scan, m)) {
      if (m.type == type) {
        bool match = true;
        if (type == Event::Reply) {
          uint32_t id;
          std::memcpy(&id, m.payload(), 4);
          match = m.size() >= 4 && id == request;
        }
        if (match) {
          payload.assign(m.payload(), m.size());
          MarkConsumed(m);
          return true;
        }
      }
      scan += m.total();
    }
    scanned = scan - c.stream.pos;
    if (c.engine.fd < 0) return false;
    if (Clock::now() > deadline) {
      KillEngine();  // an engine that does not answer is ended
      return false;
    }
    Ack(true);
    if (!ReadSome(20)) return false;
  }
}

// ---- delivery ----

void DeliverListing(Reader& r) {
  const auto call = static_cast<ListingCall>(r.U8());
  const uint8_t n = r.U8();
  std::string a[3];
  for (uint8_t i = 0; i < n && i < 3; ++i) a[i] = r.Str();
  CallbackTable& t = CB();
  switch (call) {
    case ListingCall::DeviceTypeStart:
      if (t.showDeviceTypeStart) t.showDeviceTypeStart(a[0].c_str(), a[1].c_str());
      break;
    case ListingCall::DeviceTypeEnd:
      if (t.showDeviceTypeEnd) t.showDeviceTypeEnd();
      break;
    case ListingCall::DeviceStart:
      if (t.showDeviceStart) t.showDeviceStart();
      break;
    case ListingCall::DeviceEnd:
      if (t.showDeviceEnd) t.showDeviceEnd();
      break;
    case ListingCall::ModelTypeStart:
      if (t.showModelTypeStart) t.showModelTypeStart(a[0].c_str(), a[1].c_str());
      break;
    case ListingCall::ModelTypeEnd:
      if (t.showModelTypeEnd) t.showModelTypeEnd();
      break;
    case ListingCall::ModelStart:
      if (t.showModelStart) t.showModelStart();
      break;
    case ListingCall::ModelEnd:
      if (t.showModelEnd) t.showModelEnd();
      break;
    case ListingCall::ModelPropStart:
      if (t.showModelPropStart) t.showModelPropStart();
      break;
    case ListingCall::ModelPropEnd:
      if (t.showModelPropEnd) t.showModelPropEnd();
      break;
    case ListingCall::ModelName:
      if (t.showModelName) t.showModelName(a[0].c_str());
      break;
    case ListingCall::DeviceName:
      if (t.showDeviceName) t.showDeviceName(a[0].c_str());
      break;
    case ListingCall::PropStart:
      if (t.showPropStart)
        t.showPropStart(a[0].c_str(), static_cast<unsigned char>(a[1] == "1" ? 1 : 0));
      break;
    case ListingCall::PropEnd:
      if (t.showPropEnd) t.showPropEnd();
      break;
    case ListingCall::Value: {
      // A listing value reaches the program through the ordinary value callback; a word that
      // is not a number ("-" for vector parameters) keeps its column with a NaN.
      double v = 0;
      const char* b = a[1].data();
      const auto res = std::from_chars(b, b + a[1].size(), v);
      if (res.ec != std::errc() || res.ptr != b + a[1].size()) v = std::nan("");
      if (t.sendDouble) t.sendDouble(a[0].c_str(), v);
      break;
    }
  }
}

void DeliverDict(Reader& r) {
  Client& c = C();
  CallbackTable& t = CB();
  const uint32_t n = r.U32();
  c.stream.dict.clear();
  for (uint32_t i = 0; i < n && !r.Failed(); ++i) {
    VectorEntry e;
    e.name = r.Str();
    e.raw = e.name;
    e.complex = r.U8() != 0;
    const auto renamed = c.deck.names.find(e.name);
    if (renamed != c.deck.names.end()) {
      e.hidden = renamed->second.empty();
      e.name = renamed->second;
    }
    c.stream.dict.push_back(std::move(e));
  }
  c.stream.names.clear();
  c.stream.realOnly = true;
  c.stream.keeping = false;
  c.stream.pointsInAnalysis = 0;
  for (const VectorEntry& e : c.stream.dict) {
    if (!e.hidden) c.stream.names.push_back(e.name.c_str());
    if (e.complex) c.stream.realOnly = false;
  }
  for (FuseLatch& l : c.deck.latches) {
    l.index = -1;
    for (size_t i = 0; i < c.stream.dict.size(); ++i)
      if (c.stream.dict[i].raw == l.vector) l.index = static_cast<int>(i);
  }
  if (t.beginDict) t.beginDict();
  for (size_t i = 0; i < c.stream.dict.size(); ++i)
    if (t.sendDict && !c.stream.dict[i].hidden)
      t.sendDict(c.stream.dict[i].name.c_str(), static_cast<int>(i), 0);
  if (t.endDict) t.endDict();
}

// A point's values as the callback takes them: hidden vectors left out.
void SendWholePoint(double ref, std::vector<double>& values) {
  Client& c = C();
  if (c.stream.names.size() != values.size()) {
    size_t kept = 0;
    for (size_t i = 0; i < values.size(); ++i)
      if (!c.stream.dict[i].hidden) values[kept++] = values[i];
    values.resize(kept);
  }
  CB().sendPoint(ref, static_cast<int>(values.size()), c.stream.names.data(), values.data());
}

// Delivers the held point: whole, or with the kept vectors only.
void DeliverHeldPoint(bool whole) {
  Client& c = C();
  Delivery& s = c.stream;
  if (!s.pointHeld) return;
  s.pointHeld = false;
  if (!CB().sendPoint) return;
  if (whole) {
    SendWholePoint(s.heldRef, s.held);
    return;
  }
  s.keptValues.resize(s.keptPlaces.size());
  for (size_t i = 0; i < s.keptPlaces.size(); ++i) s.keptValues[i] = s.held[s.keptPlaces[i]];
  CB().sendPoint(s.heldRef, static_cast<int>(s.keptValues.size()), s.keptNames.data(),
                 s.keptValues.data());
}

// A point goes to the callbacks in one call: its values are all read before the call.
bool PointTakenWhole() {
  const Client& c = C();
  return CB().sendPoint && c.stream.realOnly && c.deck.latches.empty();
}

size_t PointBytes();

// Points carrying the kept set go in blocks: a point is held, and the next one is waiting.
bool PointsInBlocks() {
  const Client& c = C();
  return CB().sendPoints && PointTakenWhole() && c.stream.keeping && c.stream.pointHeld;
}

constexpr size_t kBlockPoints = 512;

struct BlockTaken {
  size_t messages = 0;
  size_t bytes = 0;
};

// The points waiting one after another at pos in a buffer (`at` reads its messages; the first
// is a point) go with the held point to SendPoints in one call: the held point and all but the
// last of them, with the kept vectors, and the last is held. When the callback takes fewer, the
// point after the last taken is held and those after it stay undelivered, as if delivery had
// stopped there. pos moves past the messages taken; the callback may have moved the buffer's
// undelivered part to its front (and pos with it).
template <class At>
BlockTaken DeliverPointBlock(At at, size_t& pos) {
  Client& c = C();
  Delivery& s = c.stream;
  const size_t width = s.keptPlaces.size(), whole = s.dict.size(), bytes = PointBytes();
  s.blockRefs.assign(1, s.heldRef);
  s.blockKept.resize(width);
  for (size_t i = 0; i < width; ++i) s.blockKept[i] = s.held[s.keptPlaces[i]];
  s.blockEnds.clear();
  size_t scan = pos;
  Msg m;
  const char* last = nullptr;  // the payload of the last point read
  // A point's payload is its reference and the dictionary's real values, 8 bytes each.
  while (s.blockEnds.size() < kBlockPoints && at(scan, m) && m.type == Event::Point &&
         m.size() == bytes) {
    last = m.payload();
    double ref = 0;
    std::memcpy(&ref, last, 8);
    s.blockRefs.push_back(ref);
    for (size_t i = 0; i < width; ++i) {
      double v = 0;
      std::memcpy(&v, last + 8 + 8 * s.keptPlaces[i], 8);
      s.blockKept.push_back(v);
    }
    scan += m.total();
    s.blockEnds.push_back(scan);
  }
  const size_t points = s.blockEnds.size();
  // The last point read is held unless the callback takes fewer: its values are read before the
  // call, which may move the buffer.
  s.blockWhole.resize(whole);
  std::memcpy(s.blockWhole.data(), last + 8, 8 * whole);
  s.pointHeld = false;
  const size_t before = pos;
  const int answer = CB().sendPoints(static_cast<int>(points), s.blockRefs.data(),
                                     static_cast<int>(width), s.keptNames.data(),
                                     s.blockKept.data());
  const size_t taken =
      std::clamp<size_t>(answer < 1 ? 1 : static_cast<size_t>(answer), 1, points);
  const size_t moved = before - pos;
  s.heldRef = s.blockRefs[taken];
  if (taken == points) {
    s.held.swap(s.blockWhole);
  } else {
    // The point after the last taken is still in the buffer, where it began.
    const size_t start = (taken >= 2 ? s.blockEnds[taken - 2] : before) - moved;
    Msg held;
    s.held.assign(whole, 0.0);
    if (at(start, held) && held.type == Event::Point && held.size() == bytes)
      std::memcpy(s.held.data(), held.payload() + 8, 8 * whole);
  }
  s.pointHeld = true;
  s.lastRef = s.heldRef;
  s.pointsInAnalysis += taken;
  const size_t end = s.blockEnds[taken - 1];
  pos = end - moved;
  return {taken, end - before};
}

void DeliverPoint(Reader& r) {
  Client& c = C();
  CallbackTable& t = CB();
  const double ref = r.F64();
  c.stream.lastRef = ref;
  if (PointTakenWhole()) {
    // The point's values are read at once; hidden vectors' values are then left out.
    std::vector<double>& values = c.stream.values;
    values.resize(c.stream.dict.size());
    r.F64s(values.data(), values.size());
    if (c.stream.keeping && c.stream.pointsInAnalysis++ > 0) {
      // The point before this one was not the analysis's last: its kept vectors go.
      if (c.stream.pointHeld) DeliverHeldPoint(false);
      std::swap(c.stream.held, values);
      c.stream.heldRef = ref;
      c.stream.pointHeld = true;
      return;
    }
    SendWholePoint(ref, values);
    return;
  }
  if (t.beginData) t.beginData(ref, 0.0, 0, 0, 0, 0);
  if (!c.deck.latches.empty()) {
    // The fuses' state as of this point, before its callbacks may ask for it.
    Reader peek = r;
    std::vector<double> values;
    for (const VectorEntry& e : c.stream.dict) {
      values.push_back(peek.F64());
      if (e.complex) (void)peek.F64();
    }
    for (FuseLatch& l : c.deck.latches)
      if (l.index >= 0 && static_cast<size_t>(l.index) < values.size())
        l.value = values[static_cast<size_t>(l.index)];
  }
  for (const VectorEntry& e : c.stream.dict) {
    const double re = r.F64();
    if (e.complex) {
      const double im = r.F64();
      if (t.sendComplex && !e.hidden) t.sendComplex(e.name.c_str(), re, im);
    } else if (e.hidden) {
    } else if (t.sendDouble) {
      t.sendDouble(e.name.c_str(), re);
    }
  }
  if (t.endData) t.endData();
}

void DeliverEvtDict(Reader& r) {
  CallbackTable& t = CB();
  const uint32_t n = r.U32();
  if (t.sendEvtDictPrefix) t.sendEvtDictPrefix();
  for (uint32_t i = 0; i < n && !r.Failed(); ++i) {
    const std::string s = r.Str();
    if (t.sendEvtDict) t.sendEvtDict(s.c_str());
  }
  if (t.sendEvtDictSuffix) t.sendEvtDictSuffix();
}

void DeliverEvents(Reader& r) {
  Client& c = C();
  CallbackTable& t = CB();
  const uint32_t n = r.U32();
  if (t.sendEvtDataPrefix) t.sendEvtDataPrefix();
  for (uint32_t i = 0; i < n && !r.Failed(); ++i) {
    const int node = r.I32();
    const double time = r.F64();
    const double value = r.F64();
    const std::string state = r.Str();
    const int mode = r.I32();
    c.stream.lastRef = time > c.stream.lastRef ? time : c.stream.lastRef;
    if (t.sendEvtData) t.sendEvtData(node, time, value, state.c_str(), mode);
  }
  if (t.sendEvtDataSuffix) t.sendEvtDataSuffix();
}

bool IsDelivered(Event t);

// Delivers one message; false at the end of the run. The payload must stay where it is while
// the callbacks run (they may read more of the stream), but for a point taken whole.
bool Deliver(Event type, const char* payload, size_t size) {
  Client& c = C();
  CallbackTable& t = CB();
  Reader r(payload, size);
  // Whatever follows a held point but another point shows it was its analysis's last so far.
  if (c.stream.pointHeld && type != Event::Point && IsDelivered(type)) DeliverHeldPoint(true);
  switch (type) {
    case Event::Line:
    case Event::Error: {
      const std::string s = ProgramNames(r.Str());
      const XsTextCallback cb = type == Event::Line ? t.sendLine : t.sendError;
      if (cb) cb(s.c_str());
      break;
    }
    case Event::BeginSim: {
      const uint8_t kind = r.U8();
      const std::string name = r.Str();
      c.stream.lastRef = 0;
      c.stream.pointsInAnalysis = 0;
      c.stream.analysisOpen = true;
      if (t.beginSim) t.beginSim(kind, name.c_str());
      break;
    }
    case Event::Dict:
      DeliverDict(r);
      break;
    case Event::Point:
      DeliverPoint(r);
      break;
    case Event::EndSim:
      c.stream.analysisOpen = false;
      if (t.endSim) t.endSim();
      break;
    case Event::EndRun:
      c.run.runOpen = false;
      c.run.paused = false;
      c.run.failed = r.U8() != 0;
      if (t.sendEnd) t.sendEnd();
      return false;
    case Event::EvtDict:
      DeliverEvtDict(r);
      break;
    case Event::EvtBlock:
      DeliverEvents(r);
      break;
    case Event::Call:
      DeliverListing(r);
      break;
    case Event::Hold:
    case Event::Paused:
    case Event::Stopped:
    case Event::Reply:
    case Event::Nop:
    case Event::Step:  // taken by the delivery loop
    case Event::StepDone:
      break;
  }
  return true;
}

bool Deliver(Event type, const std::string& payload) {
  return Deliver(type, payload.data(), payload.size());
}

// Closes the stream of a run that ended without the engine's end: an open analysis gets its
// EndSim and the run its SendEnd.
void CloseStream() {
  Client& c = C();
  DeliverHeldPoint(true);
  c.run.runOpen = false;
  c.run.paused = false;
  c.stream.dict.clear();
  c.stream.names.clear();
  c.stream.keeping = false;
  if (c.stream.analysisOpen) {
    c.stream.analysisOpen = false;
    if (CB().endSim) CB().endSim();
  }
  if (CB().sendEnd) CB().sendEnd();
}

void EngineLost() {
  Client& c = C();
  KillWorkers();
  Reap();
  std::string why = "ERROR: the simulation engine ended unexpectedly or sent a broken stream";
  if (c.engine.deathSignal)
    why += " (signal " + std::to_string(c.engine.deathSignal) + ")";
  else if (c.engine.deathStatus)
    why += " (exit status " + std::to_string(c.engine.deathStatus) + ")";
  why += "; the run was abandoned";
  c.stream.in.clear();
  c.stream.pos = 0;
  Error(why);
  CloseStream();
}

// Stops the open run; the buffered rest of its stream is dropped.
void StopRun() {
  Client& c = C();
  KillWorkers();
  const bool alive = c.engine.fd >= 0;
  std::string reply;
  if (c.engine.fd >= 0 && SendEmpty(Command::Stop) && WaitFor(Event::Stopped, 0, reply, c.caller.stopWaitMs)) {
    // Everything the engine sent for the run up to its answer is dropped.
    size_t scan = c.stream.pos;
    Msg m;
    while (MessageAt(scan, m)) {
      if (m.type != Event::Nop) C().stream.handled += m.total();
      scan += m.total();
    }
    c.stream.in.erase(0, scan);
    c.stream.pos = 0;
    Ack(true);
  } else {
    KillEngine();
    c.stream.in.clear();
    c.stream.pos = 0;
    if (alive) Error("ERROR: the simulation engine did not answer and was ended");
  }
  c.run.runOpen = false;
  c.run.paused = false;
}

bool PauseRun() {
  Client& c = C();
  std::string reply;
  // Holds in the buffer are answered as they are delivered after the resume (the engine keeps
  // waiting in them; a halt for a command meanwhile makes the answer a late one, which is ignored).
  if (!SendEmpty(Command::Pause) || !WaitFor(Event::Paused, 0, reply, 30000)) return false;
  for (Worker& w : c.pool.workers) SendTo(w.fd, Command::Pause, [](Writer&) {});
  c.run.paused = true;
  return true;
}

// ---- runs shared between engine processes ----

// Messages that reach the program's callbacks.
bool IsDelivered(Event t) {
  switch (t) {
    case Event::Line:
    case Event::Error:
    case Event::BeginSim:
    case Event::Dict:
    case Event::Point:
    case Event::EndSim:
    case Event::EndRun:
    case Event::EvtDict:
    case Event::EvtBlock:
    case Event::Call:
      return true;
    default:
      return false;
  }
}

// A worker runs ahead of delivery until this much of its stream waits in the library: some
// steps of a series, so a worker has its next step ready when delivery comes round to it,
// and little enough that its read buffer stays in the same few megabytes of memory.
constexpr size_t kWorkerBuffer = 2u << 20;
// The processes of a shared run are read every this many delivered messages: about 50 KB of
// points, which a worker takes some milliseconds to write, far inside its window. Each read
// costs a poll over every process and a receive and acknowledgement per process.
constexpr uint64_t kPumpPoolEvery = 512;

// Kills the workers without waiting for them; KillWorkers then waits.
void SignalWorkers() {
  for (Worker& w : C().pool.workers) {
    if (w.pid > 0) ::kill(w.pid, SIGKILL);
    if (w.fd >= 0) ::close(w.fd);
    w.fd = -1;
  }
}

void KillWorkers() {
  Pool& p = C().pool;
  // Every worker is killed before any is waited for: their memory is released side by side,
  // not one process after another.
  SignalWorkers();
  for (Worker& w : p.workers) {
    if (w.pid > 0) ::waitpid(w.pid, nullptr, 0);
    p.spare.push_back(std::move(w.in));
  }
  p.workers.clear();
  p.owner.clear();
  p.active = false;
  p.replay = false;
  p.source = -1;
  p.inSegment = false;
}

// The workers a shared run of the pool's size takes beside its own process.
size_t PoolWorkersAhead() {
  const long n = C().pool.processes > 0 ? C().pool.processes : ::sysconf(_SC_NPROCESSORS_ONLN);
  return n > 1 ? static_cast<size_t>(n - 1) : 0;
}

// The processes being started ahead join `ready`.
void JoinStarter() {
  Pool& p = C().pool;
  if (!p.starter.thread.joinable()) return;
  p.starter.thread.join();
  for (Worker& w : p.starter.started) p.ready.push_back(std::move(w));
  p.starter.started.clear();
}

// A process started ahead that is still alive, for a run's worker; false when none is left.
bool TakeReadyWorker(Worker& out) {
  JoinStarter();
  std::vector<Worker>& ready = C().pool.ready;
  while (!ready.empty()) {
    Worker w = std::move(ready.back());
    ready.pop_back();
    pollfd p{w.fd, POLLIN, 0};
    const bool dead = ::waitpid(w.pid, nullptr, WNOHANG) == w.pid ||
                      (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)));
    if (dead) {
      ::kill(w.pid, SIGKILL);
      ::close(w.fd);
      ::waitpid(w.pid, nullptr, 0);
      continue;
    }
    out = std::move(w);
    return true;
  }
  return false;
}

// The processes ahead beyond `keep` are ended.
void TrimReadyWorkers(size_t keep) {
  JoinStarter();
  std::vector<Worker>& ready = C().pool.ready;
  for (size_t i = keep; i < ready.size(); ++i) {
    ::kill(ready[i].pid, SIGKILL);
    ::close(ready[i].fd);
  }
  for (size_t i = keep; i < ready.size(); ++i) ::waitpid(ready[i].pid, nullptr, 0);
  if (ready.size() > keep) ready.resize(keep);
}

bool WorkerMessageAt(Worker& w, size_t off, Msg& m) {
  m.buf = &w.in;
  if (w.end < off + 5) return false;
  uint32_t len;
  std::memcpy(&len, w.in.data() + off, 4);
  if (len == 0 || len > kMaxMessage) {
    w.gone = true;  // a broken stream
    return false;
  }
  if (w.end - off - 4 < len) return false;
  m.at = off;
  m.len = len;
  m.type = static_cast<Event>(static_cast<uint8_t>(w.in[off + 4]));
  return true;
}

// A worker's read buffer gets room for at least `need` more bytes. The room grows a megabyte at
// a time: its pages are made ready in one call for the batch (a worker's stream first lands in
// memory the process has not used, and one call costs the reading thread much less than a
// fault a page), then written once, when the room is made; they serve every later read.
void MakeRoom(Worker& w, size_t need) {
  constexpr size_t kBatch = 1u << 20;
  if (w.in.size() - w.end >= need) return;
  const size_t room = std::max(w.end + need, w.in.size() + kBatch);
  if (room <= w.in.capacity()) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<uintptr_t>(w.in.data());
    const uintptr_t from = (at + w.in.size() + page - 1) & ~(page - 1);
    const uintptr_t to = (at + room) & ~(page - 1);
    // A system without it faults the pages in as they are written.
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
  }
  w.in.resize(room);
}

// The undelivered bytes move to the front of the buffer once as many have been delivered as
// wait (each byte is moved at most once on average), or at no cost when none waits, so the
// buffer keeps reusing the same memory: at most twice what a worker may keep waiting.
void CompactWorker(Worker& w) {
  const size_t unread = w.end - w.pos;
  if (unread == 0) {
    w.pos = w.end = 0;
  } else if (w.pos >= (1u << 20) && w.pos >= unread) {
    std::memmove(w.in.data(), w.in.data() + w.pos, unread);
    w.pos = 0;
    w.end = unread;
  }
}

void ReadWorker(Worker& w) {
  if (w.fd < 0 || w.gone) return;
  CompactWorker(w);
  const size_t chunk = C().stream.chunk.size();
  for (;;) {
    MakeRoom(w, chunk);
    const ssize_t n =
        ::recv(w.fd, w.in.data() + w.end, w.in.size() - w.end, MSG_DONTWAIT);
    if (n > 0) {
      w.end += static_cast<size_t>(n);
      w.received += static_cast<uint64_t>(n);
      continue;
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) w.gone = true;
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

// Lets a worker run on while little of its stream waits undelivered.
void AckWorker(Worker& w) {
  if (w.gone || w.end - w.pos >= kWorkerBuffer || w.received - w.acked < w.ackBytes) return;
  w.acked = w.received;
  SendTo(w.fd, Command::Ack, [&](Writer& wr) { wr.U64(w.acked); });
}

// Waits up to timeoutMs for data from any process of the run and reads what has come; false
// when the run's own process is gone.
bool PumpPool(int timeoutMs) {
  Client& c = C();
  std::vector<pollfd> fds;
  fds.push_back({c.engine.fd, POLLIN, 0});
  for (Worker& w : c.pool.workers) fds.push_back({w.gone ? -1 : w.fd, POLLIN, 0});
  const int r = ::poll(fds.data(), fds.size(), timeoutMs);
  if (r > 0) {
    if (fds[0].revents && !ReadSome(0)) return false;
    for (size_t i = 0; i < c.pool.workers.size(); ++i)
      if (fds[i + 1].revents) ReadWorker(c.pool.workers[i]);
  }
  for (Worker& w : c.pool.workers) AckWorker(w);
  Ack(false);
  return c.engine.fd >= 0;
}

// A process of a shared run failed: the run ends as for one process, and the others are stopped.
void PoolLost() {
  Client& c = C();
  KillWorkers();
  KillEngine();
  c.stream.in.clear();
  c.stream.pos = 0;
  Error(
      "ERROR: the simulation engine ended unexpectedly or sent a broken stream; the run was "
      "abandoned");
  CloseStream();
}

size_t PointBytes();

// Delivers the next message of the worker segment being delivered: 1 when a message was taken,
// 0 while waiting for one, -1 when the run was lost.
int DeliverFromWorker() {
  Client& c = C();
  Pool& p = c.pool;
  Worker& w = p.workers[static_cast<size_t>(p.source)];
  Msg m;
  if (!WorkerMessageAt(w, w.pos, m)) {
    if (w.gone) {
      PoolLost();
      return -1;
    }
    Ack(true);
    Pump(false);
    if (!PumpPool(20)) {
      KillWorkers();
      EngineLost();
      return -1;
    }
    return 0;
  }
  w.pos += m.total();
  Reader r(m.payload(), m.size());
  if (m.type == Event::Step) {
    if (r.U32() == p.step) p.inSegment = true;
    return 1;
  }
  if (!p.inSegment) return 1;  // load lines and what follows a step of its own are not delivered
  if (m.type == Event::StepDone) {
    p.source = -1;
    p.inSegment = false;
    return 1;
  }
  if (m.type == Event::Hold) {
    const uint64_t id = r.U64();
    SendTo(w.fd, Command::Continue, [&](Writer& wr) { wr.U64(id); });
    return 1;
  }
  if (m.type == Event::EndRun || (m.type == Event::Point && m.size() != PointBytes())) {
    PoolLost();  // the worker could not finish its step, or its stream does not fit
    return -1;
  }
  if (!IsDelivered(m.type)) return 1;
  if (m.type == Event::Point && PointsInBlocks()) {
    w.pos -= m.total();  // the block starts at this point
    const uint64_t delivered = p.delivered;
    const BlockTaken taken = DeliverPointBlock(
        [&w](size_t off, Msg& next) { return WorkerMessageAt(w, off, next); }, w.pos);
    p.delivered += taken.messages;
    if (delivered / kPumpPoolEvery != p.delivered / kPumpPoolEvery) PumpPool(0);
    PumpAfterMessage();
    return 1;
  }
  ++p.delivered;
  // A point taken whole is read where it arrived; any other message is copied first.
  if (m.type == Event::Point && PointTakenWhole()) {
    Deliver(m.type, m.payload(), m.size());
  } else {
    c.stream.payload.assign(m.payload(), m.size());
    Deliver(m.type, c.stream.payload);
  }
  if (p.delivered % kPumpPoolEvery == 0) PumpPool(0);
  PumpAfterMessage();
  return 1;
}

bool SendLoad(const PreparedDeck& prepared, bool deepData, bool wideData, uint64_t window,
              int fd = -1, bool marked = false, const std::set<size_t>& skip = {});

// The flow-control window of a run of the deck (Protocol.h).
uint64_t WindowOf(const PreparedDeck& prepared) {
  return prepared.scenarios ? kScenarioWindowBytes : kWindowBytes;
}

// The bytes between acknowledgements in a window: an eighth of it leaves the engine most of the
// window to go on with, and a wide window costs fewer acknowledgements (a system call each).
uint64_t AckStep(uint64_t window) { return std::max<uint64_t>(kAckBytes, window / 8); }

// The end of the steps shared together from analysis i on: the consecutive shareable steps of
// its run of the plan (i + 1 when i is not shareable).
size_t SharedStepsEnd(const PreparedDeck& prepared, size_t i) {
  size_t k = i + 1;
  if (!prepared.analyses[i].shareable) return k;
  while (k < prepared.analyses.size() && prepared.analyses[k].shareable &&
         prepared.analyses[k].family == prepared.analyses[i].family)
    ++k;
  return k;
}

// The number of processes a run of the deck is shared between (1: not shared): one per core (or
// the caller's count), at most the steps of its largest family.
size_t PoolSize(const PreparedDeck& prepared) {
  const Pool& p = C().pool;
  // ngspice reports the event-driven nodes of code-model devices at the operating point of a
  // process's first analysis only: a worker would give events one process does not.
  for (size_t i = 1; i < prepared.lines.size(); ++i) {
    const std::string_view l = platform::TrimLeft(prepared.lines[i]);
    if (!l.empty() && (l[0] == 'a' || l[0] == 'A')) return 1;
  }
  long n = p.processes > 0 ? p.processes : ::sysconf(_SC_NPROCESSORS_ONLN);
  size_t largest = 0;
  for (size_t i = 0; i < prepared.analyses.size();) {
    const size_t k = SharedStepsEnd(prepared, i);
    largest = std::max(largest, prepared.analyses[i].shareable ? k - i : 0);
    i = k;
  }
  return std::max<size_t>(1, std::min<size_t>(n > 0 ? static_cast<size_t>(n) : 1, largest));
}

// Hands the steps of the deck's families round the processes (the run's own one first) and starts
// the workers; the analyses the run's own process skips are returned.
std::set<size_t> StartPool(const PreparedDeck& prepared, size_t processes, bool deep, bool wide) {
  Client& c = C();
  Pool& p = c.pool;
  KillWorkers();
  std::vector<std::set<size_t>> steps(processes);
  for (size_t i = 0; i < prepared.analyses.size();) {
    const size_t k = SharedStepsEnd(prepared, i);
    if (prepared.analyses[i].shareable)
      for (size_t a = i; a < k; ++a) steps[(a - i) % processes].insert(a);
    i = k;
  }
  std::set<size_t> ownSkip;
  ReserveReadBuffer(c.stream.in, kAheadBuffer);
  for (size_t w = 1; w < processes; ++w) {
    Worker worker;
    if (!TakeReadyWorker(worker) && !Spawn(&worker.pid, &worker.fd)) break;
    if (!p.spare.empty()) {
      worker.in = std::move(p.spare.back());
      p.spare.pop_back();
    }
    ReserveReadBuffer(worker.in, kWorkerBuffer + WindowOf(prepared));
    worker.ackBytes = AckStep(WindowOf(prepared));
    std::set<size_t> skip;
    for (size_t a = 0; a < prepared.analyses.size(); ++a)
      if (!steps[w].count(a)) skip.insert(a);
    SendLoad(prepared, deep, wide, WindowOf(prepared), worker.fd, true, skip);
    for (size_t a : steps[w]) {
      p.owner[a] = p.workers.size();
      ownSkip.insert(a);
    }
    p.workers.push_back(std::move(worker));
  }
  p.active = !p.workers.empty();
  p.deck = prepared;
  p.deep = deep;
  p.wide = wide;
  p.delivered = 0;
  return ownSkip;
}

// A request the workers cannot share (a breakpoint, an alter, a parameter read): the run goes on
// in one engine process, which replays the run's stream silently up to the point delivered and
// takes the request where one process would.
void FallBackToOneProcess() {
  Client& c = C();
  Pool& p = c.pool;
  if ((!p.active && !p.replay) || !c.run.runOpen) return;
  const bool shared = p.active;
  const bool paused = c.run.paused, open = c.stream.analysisOpen;
  const uint64_t count = p.delivered;
  KillWorkers();
  KillEngine();
  if (!StartEngine()) return;
  c.engine.used = true;
  c.run.runOpen = true;
  c.stream.analysisOpen = open;
  // The request lands close to the point delivered, in every kind of run.
  if (!SendLoad(p.deck, p.deep, p.wide, kWindowBytes)) return;
  uint64_t seen = 0;
  while (seen < count) {
    Msg m;
    if (!MessageAt(c.stream.pos, m)) {
      Ack(true);
      if (!ReadSome(20) || c.engine.fd < 0) return;  // the loop that delivers finds it gone
      continue;
    }
    c.stream.pos += m.total();
    if (m.type != Event::Nop) c.stream.handled += m.total();
    if (m.type == Event::Hold) {
      uint64_t id;
      std::memcpy(&id, m.payload(), 8);
      Send(Command::Continue, [&](Writer& w) { w.U64(id); });
    }
    if (IsDelivered(m.type)) ++seen;
  }
  Ack(true);
  if (paused) PauseRun();
  if (shared && CB().sendLine)
    CB().sendLine(
        "The run goes on in one engine process: breakpoints, alters and parameter reads are not "
        "shared "
        "between processes");
}

size_t PointBytes() {
  size_t n = 8;
  for (const VectorEntry& e : C().stream.dict) n += e.complex ? 16 : 8;
  return n;
}

void FlushSources();

// The engine waits at a breakpoint or at the start of an analysis: it goes on unless the
// callbacks just delivered asked for a pause or stop (handled at the top of the delivery loop,
// which takes the hold again afterwards).
void TakeHold(const Msg& m, const std::string& payload) {
  Client& c = C();
  if (c.run.pauseRequested || c.run.stopRequested) {
    c.stream.pos -= m.total();
    c.stream.handled -= m.total();
    return;
  }
  Reader r(payload.data(), payload.size());
  const uint64_t id = r.U64();
  Send(Command::Continue, [&](Writer& w) { w.U64(id); });
}

// A step of a shared run begins: at a worker's step, the worker's segment is delivered next.
void TakeStep(const std::string& payload) {
  Pool& p = C().pool;
  if (!p.active) return;
  Reader r(payload.data(), payload.size());
  const auto it = p.owner.find(r.U32());
  if (it == p.owner.end()) return;
  p.source = static_cast<int>(it->second);
  p.step = it->first;
  p.inSegment = false;
}

// Delivers the stream until the run ends, pauses or stops.
int RunLoop() {
  Client& c = C();
  for (;;) {
    if (c.run.stopRequested) {
      c.run.stopRequested = false;
      c.run.pauseRequested = false;
      StopRun();
      CloseStream();
      return 0;
    }
    if (c.run.pauseRequested) {
      c.run.pauseRequested = false;
      if (!c.run.runOpen) continue;
      if (PauseRun()) {
        DeliverHeldPoint(true);  // the caller sees every point received before the pause
        return 0;
      }
      if (c.engine.fd < 0) {
        EngineLost();
        return -1;
      }
    }
    if (c.pool.active && c.pool.source >= 0) {
      if (DeliverFromWorker() < 0) return -1;
      continue;
    }
    Msg m;
    if (!MessageAt(c.stream.pos, m)) {
      if (c.engine.fd < 0) {
        KillWorkers();
        EngineLost();
        return -1;
      }
      Ack(true);
      Pump(false);
      FlushSources();
      if (!(c.pool.active ? PumpPool(20) : ReadSome(20))) {
        if (c.engine.fd < 0) {
          EngineLost();
          return -1;
        }
      }
      continue;
    }
    const Event type = m.type;
    if (type == Event::Point && m.size() != PointBytes()) {
      KillEngine();  // a point that does not fit the dictionary: the stream is broken
      EngineLost();
      return -1;
    }
    if (type == Event::Point && PointsInBlocks()) {
      const uint64_t delivered = c.pool.delivered;
      const BlockTaken taken =
          DeliverPointBlock([](size_t off, Msg& next) { return MessageAt(off, next); },
                            c.stream.pos);
      c.stream.handled += taken.bytes;
      c.pool.delivered += taken.messages;
      if (c.pool.active && delivered / kPumpPoolEvery != c.pool.delivered / kPumpPoolEvery)
        PumpPool(0);
      Ack(false);
      PumpAfterMessage();
      FlushSources();
      continue;
    }
    const bool counted = type != Event::Nop;
    // A point taken whole is read where it arrived, unless reading the pool first may move it.
    bool inPlace = type == Event::Point && PointTakenWhole();
    std::string& payload = c.stream.payload;
    if (!inPlace) payload.assign(m.payload(), m.size());
    c.stream.pos += m.total();
    if (counted) c.stream.handled += m.total();
    if (type == Event::Hold) {
      // The point the engine holds at reaches the callbacks before the hold is answered, also
      // when it was held for the next message (keeping): what they ask acts at that point.
      if (c.stream.pointHeld) {
        const std::string hold = payload;  // the callbacks may read more of the stream
        DeliverHeldPoint(true);
        TakeHold(m, hold);
      } else {
        TakeHold(m, payload);
      }
      continue;
    }
    if (type == Event::Step || type == Event::StepDone) {
      if (type == Event::Step) TakeStep(payload);
      Ack(false);
      continue;
    }
    if (IsDelivered(type)) ++c.pool.delivered;
    if (c.pool.active && c.pool.delivered % kPumpPoolEvery == 0) {
      if (inPlace) payload.assign(m.payload(), m.size());
      inPlace = false;
      PumpPool(0);
    }
    if (!(inPlace ? Deliver(type, m.payload(), m.size()) : Deliver(type, payload))) {
      KillWorkers();
      return c.run.failed ? -1 : 0;
    }
    Ack(false);
    PumpAfterMessage();
    FlushSources();
  }
}

// The names and sources of a prepared deck, and a delivery state emptied for its run.
void TakeDeck(const PreparedDeck& prepared) {
  Client& c = C();
  c.deck.names = prepared.names;
  c.deck.devices = prepared.devices;
  c.deck.fuses = prepared.fuses;
  c.deck.latches.clear();
  for (const std::string& k : prepared.keep) c.deck.latches.push_back({k});
  c.deck.flat = prepared.flatDevices;
  c.deck.madeUp = prepared.madeUpNames;
  c.sources.waves.clear();
  c.sources.dirty.clear();
  for (const auto& [name, wave] : ReadSourceWaveforms(prepared.lines))
    c.sources.waves[name] = {wave, wave.kind != SourceWaveform::Kind::Constant};
  c.sources.sines.clear();
  for (const PreparedDeck::SweptSine& w : prepared.sweptSines)
    c.sources.sines.push_back({w.source, w.amplitude, w.frequency, 0});
  c.stream.in.erase(0, c.stream.pos);
  c.stream.pos = 0;
  c.stream.dict.clear();
  c.stream.names.clear();
  c.stream.keeping = false;
  c.stream.pointHeld = false;
  c.stream.analysisOpen = false;
  c.stream.lastRef = 0;
}

// A deck of a title, comments and control lines alone has nothing to simulate.
bool HasDevices(const PreparedDeck& prepared) {
  for (size_t i = 1; i < prepared.lines.size(); ++i) {
    const std::string_view l = platform::Trim(prepared.lines[i]);
    if (!l.empty() && l[0] != '*' && l[0] != '.' && l[0] != '+') return true;
  }
  return false;
}

bool SendLoad(const PreparedDeck& prepared, bool deepData, bool wideData, uint64_t window, int fd,
              bool marked, const std::set<size_t>& skip) {
  if (fd < 0) C().stream.ackBytes = AckStep(window);
  return SendTo(fd >= 0 ? fd : C().engine.fd, Command::Load, [&](Writer& w) {
    w.U8(deepData ? 1 : 0);
    w.U8(wideData ? 1 : 0);
    w.U32(static_cast<uint32_t>(prepared.lines.size()));
    for (const std::string& l : prepared.lines) w.Str(l);
    w.U32(static_cast<uint32_t>(prepared.analyses.size()));
    for (const Analysis& a : prepared.analyses) {
      w.Str(a.command);
      w.I32(a.kind);
      w.U8(static_cast<uint8_t>((a.listing ? kListing : 0) | (a.join ? kJoin : 0) |
                                (a.hasReference ? kReference : 0) | (a.fourier ? kFourier : 0) |
                                (a.linearize ? kLinearize : 0)));
      w.Str(a.name);
      w.F64(a.reference);
      w.U32(static_cast<uint32_t>(a.setup.size()));
      for (const std::string& s : a.setup) w.Str(s);
    }
    w.U32(static_cast<uint32_t>(prepared.keep.size()));
    for (const std::string& k : prepared.keep) w.Str(k);
    w.U8(marked ? 1 : 0);
    w.U32(static_cast<uint32_t>(skip.size()));
    for (size_t a : skip) w.U32(static_cast<uint32_t>(a));
    w.U64(window);
  });
}

}  // namespace
}  // namespace xspice

using namespace xspice;

extern "C" {

int ipc_run_simulation(int resume, char deepData, char wideData, const char* deck) {
  Client& c = C();
  if (c.run.inRun) return -1;  // not re-entrant: a callback cannot start a run
  struct InRun {
    InRun() { C().run.inRun = true; }
    ~InRun() { C().run.inRun = false; }
  } guard;
  c.run.pauseRequested = c.run.stopRequested = c.run.failed = false;
  if (resume == 1 && c.run.runOpen && c.run.paused) {
    c.run.paused = false;
    if (c.engine.fd < 0) {
      EngineLost();
      return -1;
    }
    SendEmpty(Command::Resume);
    for (Worker& w : c.pool.workers) SendTo(w.fd, Command::Resume, [](Writer&) {});
    const int rc = RunLoop();
    FlushSources();
    FinishRun();
    return rc;
  }
  if (c.run.runOpen) StopRun();  // a new run replaces a paused one
  if (!deck) deck = "";
  if (!ReadyEngine(true)) return -1;
  PreparedDeck prepared = PrepareDeck(deck, wideData != 0, RunSeed(c));
  for (const std::string& e : prepared.errors) Error(e);
  for (const std::string& n : prepared.notes)
    if (CB().sendLine) CB().sendLine(n.c_str());
  if (!HasDevices(prepared)) {
    Error("ERROR: the deck holds no circuit (no device lines); nothing was run");
    if (CB().sendEnd) CB().sendEnd();
    return -1;
  }
  TakeDeck(prepared);
  c.pool.delivered = 0;
  // Breakpoints asked for before the run hold in every step: one process runs them all.
  const size_t processes = c.run.pendingBreakpoints.empty() ? PoolSize(prepared) : 1;
  const std::set<size_t> skip = processes > 1
                                    ? StartPool(prepared, processes, deepData != 0, wideData != 0)
                                    : std::set<size_t>{};
  // A run of scenarios in one process goes on through its scenarios' starts as a shared one does
  // (breakpoints asked for before it start a plain run instead).
  if (processes == 1 && prepared.scenarios && c.run.pendingBreakpoints.empty()) {
    c.pool.replay = true;
    c.pool.deck = prepared;
    c.pool.deep = deepData != 0;
    c.pool.wide = wideData != 0;
  }
  const bool marked = c.pool.active || c.pool.replay;
  const uint64_t window = WindowOf(prepared);
  bool sent = SendLoad(prepared, deepData != 0, wideData != 0, window, -1, marked, skip);
  if (!sent) {  // the waiting engine had just died: a new one takes the run
    KillEngine();
    sent = StartEngine() &&
           SendLoad(prepared, deepData != 0, wideData != 0, window, -1, marked, skip);
  }
  c.engine.used = true;
  if (!sent) {
    EngineLost();
    return -1;
  }
  c.run.runOpen = true;
  for (double t : c.run.pendingBreakpoints) Send(Command::Breakpoint, [&](Writer& w) { w.F64(t); });
  c.run.pendingBreakpoints.clear();
  const int rc = RunLoop();
  FlushSources();
  FinishRun();
  return rc;
}

void ipc_pause(void) {
  if (C().run.inRun) C().run.pauseRequested = true;
}

void ipc_stop(void) {
  Client& c = C();
  if (c.run.inRun) {
    c.run.stopRequested = true;
    return;
  }
  if (c.run.runOpen) StopRun();
}

void ipc_set_breakpoint(double t, int flag) {
  Client& c = C();
  FallBackToOneProcess();
  const double at = flag ? c.stream.lastRef + t : t;
  if (c.run.runOpen && c.engine.fd >= 0)
    Send(Command::Breakpoint, [&](Writer& w) { w.F64(at); });
  else
    c.run.pendingBreakpoints.push_back(at);
}

void ipc_alter_maxstep(double maxStep) {
  Client& c = C();
  FallBackToOneProcess();
  if (c.run.runOpen && c.engine.fd >= 0) Send(Command::MaxStep, [&](Writer& w) { w.F64(maxStep); });
}

}  // extern "C"

namespace xspice {
namespace {

// Sends a request built from names and waits for its answer; refused names and failures go to
// SendError. Returns the engine's value.
double Request(Command type, const char* device, const char* parameter,
               const std::string* valueText, bool* ok, bool builtValue = false) {
  Client& c = C();
  if (ok) *ok = false;
  // Hierarchical names in the program's forms and devices the translation replaced are
  // addressed through ngspice's names.
  std::string dev = device ? device : "";
  if (IsSafeName(dev)) dev = xspice::dialect::ResolveDeviceName(dev, c.deck.devices, c.deck.flat);
  const std::string par = parameter ? parameter : "";
  if (!IsSafeName(dev) || !IsSafeName(par) ||
      (valueText && !builtValue && !IsSafeName(*valueText))) {
    Error("ERROR: refused to address device \"" + dev + "\" parameter \"" + par +
          "\": the name holds characters no device or parameter has; nothing was changed");
    return 0;
  }
  if (c.engine.fd < 0) {
    Error("ERROR: no circuit is loaded; " + dev + " " + par + " was not addressed");
    return 0;
  }
  const uint32_t id = c.engine.nextRequest++;
  Send(type, [&](Writer& w) {
    w.U32(id);
    w.Str(dev);
    w.Str(par);
    if (valueText) w.Str(*valueText);
  });
  std::string payload;
  if (!WaitFor(Event::Reply, id, payload, 30000)) {
    if (!c.run.inRun) {
      c.run.runOpen = false;
      c.run.paused = false;
    }
    Error("ERROR: the simulation engine did not answer; " + dev + " " + par + " was not addressed");
    return 0;
  }
  Reader r(payload.data(), payload.size());
  (void)r.U32();
  const bool good = r.U8() != 0;
  const double v = r.F64();
  const std::string msg = r.Str();
  if (!good && !msg.empty()) EngineError(msg);
  if (ok) *ok = good;
  return v;
}

// The swept sine of a .LargeAC run has no "freq" or "td" of its own in ngspice: the program's
// retuning sets the sine's frequency and start time, and the whole sine vector is altered (the
// new sine starts at its delay with phase 0). An empty source name means the run's source.
bool RetuneSine(std::string_view device, std::string_view parameter, double value) {
  Client& c = C();
  const std::string par = platform::AsciiLower(parameter);
  if ((par != "freq" && par != "td") || c.sources.sines.empty()) return false;
  std::string dev = platform::AsciiLower(device);
  if (!dev.empty()) dev = xspice::dialect::ResolveDeviceName(dev, c.deck.devices, c.deck.flat);
  SweptSine* sine = nullptr;
  for (SweptSine& s : c.sources.sines)
    if (dev.empty() || s.source == dev) {
      sine = &s;
      break;
    }
  if (!sine) return false;
  if (!std::isfinite(value) || (par == "freq" && value <= 0) || (par == "td" && value < 0)) {
    Error("ERROR: " + sine->source + " " + par + " cannot be " + NumberText(value) +
          "; nothing was changed");
    return true;
  }
  (par == "freq" ? sine->frequency : sine->delay) = value;
  const std::string vector = "[ 0 " + NumberText(sine->amplitude) + " " +
                             NumberText(sine->frequency) + " " + NumberText(sine->delay) + " 0 ]";
  Request(Command::Alter, sine->source.c_str(), "sin", &vector, nullptr, true);
  return true;
}

// The source of the deck a name addresses, null when it is none.
AlterableSource* SourceNamed(std::string_view device, std::string* name) {
  Client& c = C();
  const std::string low = platform::AsciiLower(device);
  if (!IsSafeName(low)) return nullptr;
  *name = xspice::dialect::ResolveDeviceName(low, c.deck.devices, c.deck.flat);
  const auto it = c.sources.waves.find(*name);
  return it == c.sources.waves.end() ? nullptr : &it->second;
}

void SourceChanged(const std::string& name) {
  Client& c = C();
  c.sources.dirty.insert(name);
  if (!c.run.inRun) FlushSources();
}

// The waveforms changed since the last flush, each as one alter of its whole vector.
void FlushSources() {
  Client& c = C();
  if (c.sources.dirty.empty()) return;
  const std::set<std::string> dirty = std::move(c.sources.dirty);
  c.sources.dirty.clear();
  if (!c.run.runOpen) return;  // the run has ended: nothing to change
  for (const std::string& name : dirty) {
    const auto it = c.sources.waves.find(name);
    if (it == c.sources.waves.end()) continue;
    const auto [parameter, vector] = WaveformAlter(it->second.wave);
    if (!parameter.empty())
      Request(Command::Alter, name.c_str(), parameter.c_str(), &vector, nullptr, true);
  }
}

// The fuse a conductance query names: the deck's device ("RF1", "x1:rf1", "r:x1:f1"), its switch
// ("srf1"), or the fuse instrument's form "s:x<reference>:w1" with the reference with or without
// its device letter ("s:xF1:w1" or "s:xRF1:w1" for RF1). -1 when none.
int FuseNamed(std::string_view device) {
  const Client& c = C();
  const std::string low = platform::AsciiLower(device);
  std::string ref = low;
  if (ref.size() > 6 && ref.starts_with("s:x") && ref.ends_with(":w1"))
    ref = ref.substr(3, ref.size() - 6);
  const std::string resolved =
      IsSafeName(low) ? xspice::dialect::ResolveDeviceName(low, c.deck.devices, c.deck.flat) : low;
  for (size_t i = 0; i < c.deck.fuses.size(); ++i) {
    const std::string& d = c.deck.fuses[i].device;
    const auto sw = c.deck.devices.find(d);
    if (d == ref || d == "r" + ref || d == resolved ||
        (sw != c.deck.devices.end() && sw->second == resolved))
      return static_cast<int>(i);
  }
  return -1;
}

// A fuse's conductance from its latch: the latch node charges (at 1e9 V/s) only while the current
// passes the threshold, until the switch, controlled by 1 - v(latch), opens in its hysteresis band
// (v(latch) 0.4 .. 0.6); a latch charged past 0.4 is taken as blown. The latch comes with every
// point, so the answer is the state at the point just delivered, however far the engine has run
// ahead; before the first point the engine is asked (the latch's 1e15 ohm discharge resistor
// gives v(latch) = i * 1e15).
double FuseConductance(size_t index) {
  Client& c = C();
  const xspice::dialect::Fuse& f = c.deck.fuses[index];
  double latch = index < c.deck.latches.size() && c.deck.latches[index].index >= 0
                     ? c.deck.latches[index].value
                     : std::nan("");
  if (std::isnan(latch)) {
    bool ok = false;
    const double i = Request(Command::GetParam, f.latchResistor.c_str(), "i", nullptr, &ok);
    if (!ok) return 0;
    latch = i * 1e15;
  }
  const bool blown = std::fabs(latch) > 0.4;
  const double r = blown ? f.broken : f.intact;
  return r > 0 ? 1 / r : 0;
}

}  // namespace
}  // namespace xspice

extern "C" {

void ipc_alter(const char* device, const char* parameter, double value) {
  FallBackToOneProcess();
  if (RetuneSine(device ? device : "", parameter ? parameter : "", value)) return;
  std::string name;
  AlterableSource* src = parameter && IsWaveformParameter(parameter)
                             ? SourceNamed(device ? device : "", &name)
                             : nullptr;
  if (src) {
    if (!std::isfinite(value)) {
      Error("ERROR: " + name + " " + parameter + " cannot be " + NumberText(value) +
            "; nothing was changed");
      return;
    }
    SetWaveformNumber(src->wave, parameter, value);
    // A plain DC source keeps its DC value; a source with a waveform changes the waveform.
    if (!platform::IEquals(parameter, "dc") || src->function) {
      SourceChanged(name);
      return;
    }
  }
  const std::string text = NumberText(value);
  Request(Command::Alter, device, parameter, &text, nullptr);
}

void ipc_alterstring(const char* device, const char* parameter, const char* value) {
  FallBackToOneProcess();
  const std::string text = value ? value : "";
  std::string name;
  if (parameter && platform::IEquals(parameter, "trantype"))
    if (AlterableSource* src = SourceNamed(device ? device : "", &name)) {
      if (!SetWaveformText(src->wave, parameter, text)) {
        Error("ERROR: " + name + " tranType cannot be \"" + text +
              "\" (sin, pulse or constant); nothing was changed");
        return;
      }
      src->function = true;
      SourceChanged(name);
      return;
    }
  Request(Command::Alter, device, parameter, &text, nullptr);
}

double ipc_get_param_float(const char* device, const char* parameter) {
  FallBackToOneProcess();
  if (parameter && platform::IEquals(parameter, "conductance"))
    if (const int f = FuseNamed(device ? device : ""); f >= 0)
      return FuseConductance(static_cast<size_t>(f));
  return Request(Command::GetParam, device, parameter, nullptr, nullptr);
}

void ipc_alter_source(const char* source, long long quantity, const char* mode, int bits) {
  Client& c = C();
  FallBackToOneProcess();
  const std::string src = source ? source : "";
  if (!IsSafeName(src)) {
    Error("ERROR: refused to drive source \"" + src + "\": not a source name");
    return;
  }
  if (c.engine.fd < 0) return;
  const uint32_t id = c.engine.nextRequest++;
  const auto word = static_cast<unsigned long long>(quantity);
  Send(Command::AlterSource, [&](Writer& w) {
    w.U32(id);
    w.Str(src);
    w.U32(static_cast<uint32_t>(word >> 32));
    w.U32(static_cast<uint32_t>(word & 0xffffffffu));
    w.Str(mode ? mode : "");
    w.I32(bits);
  });
  std::string payload;
  WaitFor(Event::Reply, id, payload, 30000);
}

void ipc_set_idle_pump(XsIdlePump pump, void* user) {
  C().caller.pump = pump;
  C().caller.pumpUser = user;
}

void ipc_set_engine_waits(int stopMs, int quitMs) {
  C().caller.stopWaitMs = stopMs > 0 ? stopMs : kStopWaitMs;
  C().caller.quitWaitMs = quitMs > 0 ? quitMs : kQuitWaitMs;
}

void ipc_keep_vectors(int count, const int* indices) {
  Delivery& s = C().stream;
  DeliverHeldPoint(true);
  s.keeping = false;
  s.keptPlaces.clear();
  s.keptNames.clear();
  if (count < 0 || !indices) return;
  std::set<size_t> places;
  for (int i = 0; i < count; ++i)
    if (indices[i] >= 0 && static_cast<size_t>(indices[i]) < s.dict.size() &&
        !s.dict[static_cast<size_t>(indices[i])].hidden)
      places.insert(static_cast<size_t>(indices[i]));
  for (size_t p : places) {
    s.keptPlaces.push_back(p);
    s.keptNames.push_back(s.dict[p].name.c_str());
  }
  s.keeping = true;
}

void ipc_set_engine_processes(int count) {
  Pool& p = C().pool;
  p.processes = count > 0 ? count : 0;
  TrimReadyWorkers(PoolWorkersAhead());
}

void ipc_set_random_seed(unsigned int seed) {
  C().caller.seed = seed;
  C().caller.seedSet = true;
}

int ipc_engine_pid(void) { return static_cast<int>(C().engine.pid); }

void ipc_prepare_engine(void) {
  Client& c = C();
  if (c.run.inRun || c.run.runOpen) return;
  // A process that cannot be started is reported by the run that needs it.
  ReadyEngine(false);
  // The workers a shared run may take start too, on the starter's thread: the caller goes on
  // making the run meanwhile.
  JoinStarter();
  Pool& p = c.pool;
  const size_t ahead = PoolWorkersAhead();
  if (p.ready.size() >= ahead) return;
  const size_t count = ahead - p.ready.size();
  auto start = [count, path = EnginePath()](std::vector<Worker>& out) {
    for (size_t i = 0; i < count; ++i) {
      Worker w;
      if (!SpawnAt(path, &w.pid, &w.fd, false)) break;
      out.push_back(std::move(w));
    }
  };
  try {
    p.starter.thread = std::thread(start, std::ref(p.starter.started));
  } catch (const std::system_error&) {
    start(p.ready);  // no thread to be had: they start here
  }
}

void ipc_shutdown_engine(void) {
  Client& c = C();
  KillWorkers();
  TrimReadyWorkers(0);
  RetireEngine();
  c.run.runOpen = c.run.paused = false;
  c.stream.in.clear();
  c.stream.pos = 0;
}

#define XS_DEFINE(fn, field, type) \
  void fn(type cb) { RegisteredCallbacks().field = cb; }

XS_DEFINE(DefinePresetSources, presetSources, XsVoidCallback)
XS_DEFINE(DefineBeginSim, beginSim, XsBeginSimCallback)
XS_DEFINE(DefineEndSim, endSim, XsVoidCallback)
XS_DEFINE(DefineSendDouble, sendDouble, XsSendDoubleCallback)
XS_DEFINE(DefineSendComplex, sendComplex, XsSendComplexCallback)
XS_DEFINE(DefineEndData, endData, XsVoidCallback)
XS_DEFINE(DefineBeginData, beginData, XsBeginDataCallback)
XS_DEFINE(DefineBeginDataMC, beginDataMC, XsBeginDataCallback)
XS_DEFINE(DefineSendDict, sendDict, XsSendDictCallback)
XS_DEFINE(DefineSendPoint, sendPoint, XsSendPointCallback)
XS_DEFINE(DefineSendPoints, sendPoints, XsSendPointsCallback)
XS_DEFINE(DefineBeginDict, beginDict, XsVoidCallback)
XS_DEFINE(DefineEndDict, endDict, XsVoidCallback)
XS_DEFINE(DefineSendLine, sendLine, XsTextCallback)
XS_DEFINE(DefineSendError, sendError, XsTextCallback)
XS_DEFINE(DefineSendEnd, sendEnd, XsVoidCallback)
XS_DEFINE(DefineTerminateServer, terminateServer, XsVoidCallback)
XS_DEFINE(DefineShowDeviceTypeStart, showDeviceTypeStart, XsTwoTextCallback)
XS_DEFINE(DefineShowDeviceTypeEnd, showDeviceTypeEnd, XsVoidCallback)
XS_DEFINE(DefineShowDeviceStart, showDeviceStart, XsVoidCallback)
XS_DEFINE(DefineShowDeviceEnd, showDeviceEnd, XsVoidCallback)
XS_DEFINE(DefineShowModelTypeStart, showModelTypeStart, XsTwoTextCallback)
XS_DEFINE(DefineShowModelTypeEnd, showModelTypeEnd, XsVoidCallback)
XS_DEFINE(DefineShowModelStart, showModelStart, XsVoidCallback)
XS_DEFINE(DefineShowModelEnd, showModelEnd, XsVoidCallback)
XS_DEFINE(DefineShowModelPropEnd, showModelPropEnd, XsVoidCallback)
XS_DEFINE(DefineShowModelPropStart, showModelPropStart, XsVoidCallback)
XS_DEFINE(DefineShowModelName, showModelName, XsTextCallback)
XS_DEFINE(DefineShowDeviceName, showDeviceName, XsTextCallback)
XS_DEFINE(DefineShowPropStart, showPropStart, XsShowPropStartCallback)
XS_DEFINE(DefineShowPropEnd, showPropEnd, XsVoidCallback)
XS_DEFINE(DefineSendEvtDictPrefix, sendEvtDictPrefix, XsVoidCallback)
XS_DEFINE(DefineSendEvtDictSuffix, sendEvtDictSuffix, XsVoidCallback)
XS_DEFINE(DefineSendEvtDict, sendEvtDict, XsTextCallback)
XS_DEFINE(DefineSendEvtDataPrefix, sendEvtDataPrefix, XsVoidCallback)
XS_DEFINE(DefineSendEvtDataSuffix, sendEvtDataSuffix, XsVoidCallback)
XS_DEFINE(DefineSendEvtData, sendEvtData, XsSendEvtDataCallback)

}  // extern "C"
