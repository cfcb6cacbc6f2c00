// A piecewise linear source's corner file ("Load From File" on the source's waveform page): the
// file's text made the corner text, checked as the page checks it, its corners read and its
// value at 0 taken (the page's DC value), drawn by the page's preview, written into the deck
// and into the circuit text.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/Contexts.h"
#include "platform/Text.h"
#include "skemora/CSrcPg3.h"
#include "skemora/CTransient.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skemora;
  zxfuzz::Quiet();
  platform::ResetContexts();
  {
    // The page keeps the file up to its first zero byte, without white space at its end.
    std::string text = zxfuzz::Input(data, size);
    text = text.substr(0, text.find('\0'));
    CTranPWL pwl;
    pwl.SetCornerText(std::string(platform::TrimRight(text)));
    (void)CornerTextProblem(pwl.GetCornerText());
    if (pwl.CornerTimes().size() != pwl.CornerValues().size()) __builtin_trap();
    (void)pwl.ValueAt(0);
    WaveformPreview preview;
    preview.SetWaveform(&pwl);
    (void)preview.Points();
    (void)preview.Labels();
    (void)pwl.GetSpiceText(nullptr);
    (void)pwl.WriteText();
  }
  platform::ResetContexts();
  return 0;
}
