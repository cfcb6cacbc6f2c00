#pragma once
// One run of a line-numbered text reader (a PLD source compile, a memory contents text, a test
// vector file): the run's failed flag, and the scanners' line counter set to 1 for the run and
// given back when it ends, so nothing of one read leaks into the next. Runs nest; the newest
// one is current.
namespace skemora {

class TextReadRun {
 public:
  TextReadRun();
  ~TextReadRun();
  TextReadRun(const TextReadRun&) = delete;
  TextReadRun& operator=(const TextReadRun&) = delete;

  // The innermost run that lives; null outside every run.
  static TextReadRun* Current();

  bool Failed() const { return failed_; }
  void MarkFailed() { failed_ = true; }

 private:
  TextReadRun* previous_;
  int savedLine_;
  bool failed_ = false;
};

}  // namespace skemora
