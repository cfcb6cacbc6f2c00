// zxengine: the engine process. Runs ngspice's shared library and speaks the binary protocol of
// Protocol.h with libxspice over the socket passed as file descriptor 3 (or --fd N).
#include "Engine.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace xspice::engine {

using namespace protocol;

namespace {

std::chrono::milliseconds LagFromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  return std::chrono::milliseconds(v ? std::max(std::atoi(v), 0) : 0);
}

}  // namespace

Engine::Engine(int fd, int exitEvent, pid_t mainTid) : exitEvent_(exitEvent), out_(fd) {
  captured_.mainTid = mainTid;
  lags_.halter = LagFromEnvironment("ZX_ENGINE_HALT_LAG_MS");
  lags_.released = LagFromEnvironment("ZX_ENGINE_RELEASE_LAG_MS");
}

int Engine::Serve() {
  const int fd = out_.Fd();
  out_.Flush();
  std::string in;
  std::vector<char> buf(64 * 1024);
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {exitEvent_, POLLIN, 0}};
    const int pr = ::poll(fds, 2, 20);
    if (pr < 0 && errno != EINTR) return 1;
    if (fds[1].revents & POLLIN) {
      DrainExitEvent();
      if (run_.bgRunning) OnAnalysisThreadEnded();
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        return 0;  // the library has gone
      }
      in.append(buf.data(), static_cast<size_t>(n));
      size_t off = 0;
      while (in.size() - off >= 5) {
        uint32_t len;
        std::memcpy(&len, in.data() + off, 4);
        if (len == 0 || len > kMaxMessage) return 4;
        if (in.size() - off - 4 < len) break;
        const auto type = static_cast<Command>(static_cast<uint8_t>(in[off + 4]));
        Reader r(in.data() + off + 5, len - 1);
        off += 4 + len;
        HandleCommand(type, r);
      }
      in.erase(0, off);
    }
    out_.FlushIfStale();
  }
}

}  // namespace xspice::engine

int main(int argc, char** argv) {
  int fd = 3;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--fd") fd = std::atoi(argv[i + 1]);
  std::setlocale(LC_ALL, "C");
  const int sndbuf = xspice::protocol::kSocketBuffer;
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sndbuf, sizeof sndbuf);
  // ngspice's threads call back into the engine until the process ends: it is never destroyed.
  auto* engine = new xspice::engine::Engine(fd, eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC),
                                            static_cast<pid_t>(syscall(SYS_gettid)));
  engine->Attach();
  _exit(engine->Serve());
}
