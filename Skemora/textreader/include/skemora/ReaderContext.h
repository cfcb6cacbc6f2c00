#pragma once
// Process-wide state of the circuit text reader, in one place so tests can reset it.
namespace skemora {

struct ReaderContext {
  // Set whenever an element for the keyword "bus" is created; never cleared by the reader.
  bool busSeen = false;

  void Reset() { *this = ReaderContext(); }
};

ReaderContext& TextReaderContext();

}  // namespace skemora
