// Binary protocol between libxspice and the engine process zxengine over a Unix socket pair.
// A message is a little-endian u32 length (of type byte plus payload), a u8 type and the payload.
// Payload items: u8, i32, u32, f64 (8 bytes, host order, both ends are the same machine) and
// strings (u32 length + bytes). Data points are sent as one message each, many per write.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace xspice::protocol {

// Library -> engine.
enum class Command : uint8_t {
  Load = 1,  // deepData u8, wideData u8, u32 line count, lines; u32 analyses, each: command,
             // i32 kind, u8 flags (AnalysisFlag), name, f64 reference, u32 count, setup commands;
             // u32 count, kept vectors; u8 marked (Step/StepDone sent); u32 count, the indices
             // of the analyses this process skips; u64 flow-control window (bytes)
  Continue = 2,      // u64 hold number: release that hold
  Pause = 3,         // halt the run; answered by Paused
  Resume = 4,        // continue a paused run
  Stop = 5,          // end the run; answered by Stopped
  Breakpoint = 6,    // f64 absolute time
  MaxStep = 7,       // f64 largest time step (0: none)
  Alter = 8,         // u32 request, device, parameter, value text; answered by Reply
  GetParam = 9,      // u32 request, device, parameter; answered by Reply with the value
  AlterSource = 10,  // u32 request, source, i64 as two u32 (high, low), mode, i32 bits
  Ack = 11,          // u64 bytes handled so far (flow control)
  Quit = 12,
};

// Engine -> library.
enum class Event : uint8_t {
  Line = 1,      // text: ngspice output line
  Error = 2,     // text: error line
  BeginSim = 3,  // u8 kind, name
  Dict = 4,      // u32 count, per vector: name, u8 complex
  Point = 5,     // f64 reference, per dictionary vector f64 (complex: two)
  EndSim = 6,
  EndRun = 7,     // every analysis done; u8 1 when the run could not be made
  EvtDict = 8,    // u32 count, per node: text "index name type"
  EvtBlock = 9,   // u32 count, per event: i32 node, f64 time, f64 value, state, i32 mode
  Hold = 10,      // u64 hold number: the engine waits for Continue (breakpoint, analysis start)
  Paused = 11,    // answer to Pause
  Stopped = 12,   // answer to Stop
  Reply = 13,     // u32 request, u8 ok, f64 value, text message
  Call = 14,      // listing callback: u8 callback id, u8 argument count, texts; see ListingCall
  Nop = 15,       // a message already consumed out of order
  Step = 16,      // u32 analysis index: the analysis of the plan starts here (marked runs only)
  StepDone = 17,  // u32 analysis index: that analysis has ended (marked runs only)
};

// Flags of an analysis in Command::Load.
enum AnalysisFlag : uint8_t {
  kListing = 1,     // show/showmod listing
  kJoin = 2,        // continues the result of the analysis before
  kReference = 4,   // its points carry the given reference value
  kFourier = 8,     // fourier command: its text table is the result
  kLinearize = 16,  // linearize command: the new plot is the result
};

// Listing callbacks carried by Event::Call.
enum class ListingCall : uint8_t {
  DeviceTypeStart = 1,
  DeviceTypeEnd,
  DeviceStart,
  DeviceEnd,
  ModelTypeStart,
  ModelTypeEnd,
  ModelStart,
  ModelEnd,
  ModelPropStart,
  ModelPropEnd,
  ModelName,
  DeviceName,
  PropStart,
  PropEnd,
  Value,  // property name, value text (a number, or a word that is not one)
};

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void Begin(uint8_t type) {
    start_ = out_.size();
    out_.append(4, '\0');
    out_.push_back(static_cast<char>(type));
  }
  void End() {
    const uint32_t len = static_cast<uint32_t>(out_.size() - start_ - 4);
    std::memcpy(&out_[start_], &len, 4);
  }
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U32(uint32_t v) { Raw(&v, 4); }
  void I32(int32_t v) { Raw(&v, 4); }
  void U64(uint64_t v) { Raw(&v, 8); }
  void F64(double v) { Raw(&v, 8); }
  void F64s(const double* v, size_t n) { Raw(v, 8 * n); }
  void Str(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    out_.append(s.data(), s.size());
  }

 private:
  void Raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
  std::string& out_;
  size_t start_ = 0;
};

// Reads one message's payload; every read is checked against the bytes left, a short payload sets
// the failed flag and yields zeros and empty strings.
class Reader {
 public:
  Reader(const char* p, size_t n) : p_(p), n_(n) {}
  bool Failed() const { return failed_; }
  size_t Left() const { return n_; }
  uint8_t U8() {
    uint8_t v = 0;
    Raw(&v, 1);
    return v;
  }
  uint32_t U32() {
    uint32_t v = 0;
    Raw(&v, 4);
    return v;
  }
  int32_t I32() {
    int32_t v = 0;
    Raw(&v, 4);
    return v;
  }
  uint64_t U64() {
    uint64_t v = 0;
    Raw(&v, 8);
    return v;
  }
  double F64() {
    double v = 0;
    Raw(&v, 8);
    return v;
  }
  // n values at once (zeros when the payload is short).
  void F64s(double* v, size_t n) {
    if (failed_ || 8 * n > n_) {
      failed_ = true;
      std::fill(v, v + n, 0.0);
      return;
    }
    Raw(v, 8 * n);
  }
  std::string Str() {
    const uint32_t len = U32();
    if (failed_ || len > n_) {
      failed_ = true;
      return {};
    }
    std::string s(p_, len);
    p_ += len;
    n_ -= len;
    return s;
  }
  std::string_view StrView() {
    const uint32_t len = U32();
    if (failed_ || len > n_) {
      failed_ = true;
      return {};
    }
    std::string_view s(p_, len);
    p_ += len;
    n_ -= len;
    return s;
  }

 private:
  void Raw(void* v, size_t k) {
    if (failed_ || k > n_) {
      failed_ = true;
      return;
    }
    std::memcpy(v, p_, k);
    p_ += k;
    n_ -= k;
  }
  const char* p_;
  size_t n_;
  bool failed_ = false;
};

// Largest message either side accepts; longer length words mean a broken stream.
constexpr uint32_t kMaxMessage = 64u * 1024u * 1024u;

// Engine-side flow control: the engine stops producing while more than the run's window of bytes
// is written but not yet handled by the library, so a pause or an alter lands close to the point
// being delivered and a paused run never fills the socket. This is the window of every run but
// a run of scenarios.
constexpr uint64_t kWindowBytes = 128 * 1024;
// A run of scenarios (a series the program hands over whole, which pauses between its runs and
// alters nothing) lets the engine run on through the program's work between scenarios; it waits
// at no scenario's start (a request that needs ngspice moves the run to a fresh process, which
// replays it with the window above).
constexpr uint64_t kScenarioWindowBytes = 2 * 1024 * 1024;
// Each side's socket buffer: a worker of a shared run writes its steps while the library
// delivers the other processes' steps, and a full socket would stop it mid-step (the system
// caps the size it grants).
constexpr int kSocketBuffer = 8 * 1024 * 1024;
// The library acknowledges after handling this many bytes.
constexpr uint64_t kAckBytes = 32 * 1024;

}  // namespace xspice::protocol
