// The engine process's messages to the library: encoded by either thread into one buffer and
// written to the socket in batches.
#pragma once

#include "Protocol.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace xspice::engine {

using Clock = std::chrono::steady_clock;

class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}

  int Fd() const { return fd_; }

  // Encodes one message; it goes out when the buffer is large, when flushNow, or some tens of
  // milliseconds after the last write.
  template <typename F>
  void Emit(protocol::Event type, F&& body, bool flushNow = false) {
    std::lock_guard<std::mutex> l(mu_);
    const size_t before = buffer_.size();
    protocol::Writer w(buffer_);
    w.Begin(static_cast<uint8_t>(type));
    body(w);
    w.End();
    sent_.fetch_add(buffer_.size() - before, std::memory_order_relaxed);
    if (flushNow || buffer_.size() >= 32 * 1024 ||
        (++sinceClock_ % 64 == 0 && Clock::now() - lastFlush_ > std::chrono::milliseconds(20)))
      FlushLocked();
  }
  void Empty(protocol::Event type, bool flushNow = false) {
    Emit(
        type, [](protocol::Writer&) {}, flushNow);
  }
  void Text(protocol::Event type, const std::string& text);
  void Reply(uint32_t id, bool ok, double value, const std::string& message);

  void Flush();
  // Writes what waits when nothing has gone out for a while (the command loop's idle tick).
  void FlushIfStale();

  // Bytes of messages encoded so far.
  uint64_t Sent() const { return sent_.load(std::memory_order_relaxed); }

 private:
  void FlushLocked();  // a failed write means the library is gone: the process ends

  const int fd_;
  std::mutex mu_;
  std::string buffer_;
  Clock::time_point lastFlush_ = Clock::now();
  unsigned sinceClock_ = 0;
  std::atomic<uint64_t> sent_{0};
};

}  // namespace xspice::engine
