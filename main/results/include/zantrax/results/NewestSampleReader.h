#pragma once
// Reads one signal's newest sample again and again, as a meter does after every results block.
// The reader binds the signal's value vector once and reads the last element of its real array
// inline; it holds a reference on the bound vector, so that a vector the signal lets go of stays
// valid until the next read sees the change and binds the new one. Reads give what
// TQVSignal::GetNewestReal gives, which answers every signal the binding does not cover.
#include "zantrax/core/doubleArray.h"
#include "zantrax/expressions/VirtualData.h"
#include "zantrax/results/signals.h"

namespace zantrax {

class NewestSampleReader {
 public:
  NewestSampleReader() = default;
  NewestSampleReader(const NewestSampleReader&) = delete;
  NewestSampleReader& operator=(const NewestSampleReader&) = delete;
  ~NewestSampleReader() { Unbind(); }

  // The signal read from now on; null reads nothing. The signal is not counted: its holder
  // binds another (or null) before letting it go.
  void Bind(TQVSignal* signal) {
    if (signal == m_signal) return;
    Unbind();
    m_signal = signal;
  }
  TQVSignal* Signal() const { return m_signal; }

  // False when there is no signal or it has no sample.
  bool Read(double& value) {
    // The signal's vector as it was when bound: straight to its array's last element.
    if (m_signal && m_real && m_signal->data == m_data && !m_signal->isHistogram)
      return ReadArray(value);
    return ReadRebinding(value);
  }

 private:
  bool ReadArray(double& value) const {
    const int n = m_real->GetSize();
    if (n <= 0) return false;
    value = m_real->GetAt(n - 1);
    return true;
  }
  [[gnu::noinline, gnu::cold]] bool ReadRebinding(double& value) {
    if (!m_signal) return false;
    if (m_signal->data != m_data) BindData(m_signal->data);
    if (!m_real || m_signal->isHistogram) return m_signal->GetNewestReal(value);
    return ReadArray(value);
  }
  void BindData(CVirtualData* data) {
    if (data) data->Retain();
    if (m_data) m_data->Release();
    m_data = data;
    m_real = data && data->IsComplexVector() && !data->IsScalar()
                 ? static_cast<CComplexVector*>(data)->GetRealArray()
                 : nullptr;
  }
  void Unbind() {
    if (m_data) m_data->Release();
    m_data = nullptr;
    m_real = nullptr;
    m_signal = nullptr;
  }

  TQVSignal* m_signal = nullptr;
  CVirtualData* m_data = nullptr;        // the signal's vector when last read; one reference
  const CDoubleArray* m_real = nullptr;  // its real array, kept alive by the vector
};

}  // namespace zantrax
