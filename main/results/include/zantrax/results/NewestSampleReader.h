#pragma once
// Reads one signal's newest sample again and again, as a meter does after every results block:
// from the record the signal keeps of it (TQVSignal::ReadNewestReal), so that a read touches the
// signal and its vector instead of the far end of the sample array. Reads give what
// TQVSignal::GetNewestReal gives.
#include "zantrax/results/signals.h"

namespace zantrax {

class NewestSampleReader {
 public:
  // The signal read from now on; null reads nothing. Neither the signal nor its values are
  // counted: the holder binds another (or null) before letting the signal go.
  void Bind(TQVSignal* signal) { m_signal = signal; }
  TQVSignal* Signal() const { return m_signal; }

  // False when there is no signal or it has no sample.
  bool Read(double& value) const { return m_signal && m_signal->ReadNewestReal(value); }

 private:
  TQVSignal* m_signal = nullptr;
};

}  // namespace zantrax
