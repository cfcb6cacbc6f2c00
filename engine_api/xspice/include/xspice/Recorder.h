// Recording and replaying engine callback streams as text, one callback per line:
//   BeginSim 3 "Transient Analysis"
//   SendDict "out" 0 0
//   BeginData 0.001 0 0 0 0 0
//   SendDouble "out" 0.63212055882855767
// Texts are quoted with \" \\ \n \r \t escapes; reals are written in their shortest form that
// reads back to the same value.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace xspice {

// Registers every callback of the engine library and records the stream while it lives; the
// callbacks registered before are registered again when it is destroyed. One at a time.
class Recorder {
 public:
  Recorder();
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  const std::string& Text() const { return text_; }
  void Clear() { text_.clear(); }
  // Called after each recorded callback with its name ("EndData", ...); may call the engine
  // (ipc_pause, ipc_alter, ...).
  std::function<void(std::string_view callback)> after;

  void Append(std::string line);  // used by the callback trampolines

 private:
  std::string text_;
  void* saved_;  // the callback table before
};

// Plays a recording into the callbacks registered now (those of Define*). Returns false and
// describes the first malformed line in *error; the lines before it have been played.
bool Replay(std::string_view recording, std::string* error = nullptr);

}  // namespace xspice
