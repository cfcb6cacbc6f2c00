/*
 * Lets reads nest: each run starts the line counter at 1, and its destructor restores the outer
 * run and its count.
 */
#include "skemora/TextReadRun.h"

#include "skemora/TextScanners.h"

namespace skemora {

namespace {
TextReadRun* current = nullptr;
}  // namespace

TextReadRun::TextReadRun() : previous_(current), savedLine_(ScannerLineCounter()) {
  ScannerLineCounter() = 1;
  current = this;
}

TextReadRun::~TextReadRun() {
  ScannerLineCounter() = savedLine_;
  current = previous_;
}

TextReadRun* TextReadRun::Current() { return current; }

}  // namespace skemora
