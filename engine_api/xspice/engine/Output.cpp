/*
 * Encodes text and reply messages through Emit and writes the shared buffer to the socket, holding
 * one mutex throughout so that messages from two threads never interleave.
 */
#include "Output.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace xspice::engine {

using protocol::Event;
using protocol::Writer;

void Output::Text(Event type, const std::string& text) {
  Emit(type, [&](Writer& w) { w.Str(text); });
}

// Flushes at once, which also sends everything buffered earlier, in order.
void Output::Reply(uint32_t id, bool ok, double value, const std::string& message) {
  Emit(
      Event::Reply,
      [&](Writer& w) {
        w.U32(id);
        w.U8(ok ? 1 : 0);
        w.F64(value);
        w.Str(message);
      },
      true);
}

void Output::Flush() {
  std::lock_guard<std::mutex> l(mu_);
  FlushLocked();
}

void Output::FlushIfStale() {
  std::lock_guard<std::mutex> l(mu_);
  // Emit checks the clock only on every 64th message, so a short tail would otherwise linger.
  if (!buffer_.empty() && Clock::now() - lastFlush_ > std::chrono::milliseconds(15)) FlushLocked();
}

// The caller holds mu_.
void Output::FlushLocked() {
  size_t off = 0;
  while (off < buffer_.size()) {
    // A send may take only part; off resumes after it.
    const ssize_t n = ::send(fd_, buffer_.data() + off, buffer_.size() - off, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      _exit(2);
    }
    off += static_cast<size_t>(n);
  }
  buffer_.clear();
  lastFlush_ = Clock::now();
}

}  // namespace xspice::engine
