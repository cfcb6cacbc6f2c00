#pragma once
// A transient result set that grows by one time point per block, as a live run delivers it.
#include <initializer_list>
#include <string>
#include <utility>

#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {

class LiveResults {
 public:
  LiveResults() {
    m_parent = new zantrax::CSimResParent(3, 0, 0, nullptr, nullptr);
    m_parent->Retain();
    Signal("time")->SetXAxis(true);
  }
  ~LiveResults() { m_parent->Release(); }
  LiveResults(const LiveResults&) = delete;
  LiveResults& operator=(const LiveResults&) = delete;

  zantrax::CSimulationResult* Result() { return m_parent->GetSimResult(); }
  zantrax::TQVSignal* Signal(const std::string& name) {
    return Result()->FindOrCreateSignal(name, "", 0, false, false, 0);
  }
  // One more point at the time with the values of the named signals.
  void Add(double time, std::initializer_list<std::pair<const char*, double>> values) {
    Signal("time")->AddReal(time);
    for (const auto& [name, value] : values) Signal(name)->AddReal(value);
  }

 private:
  zantrax::CSimResParent* m_parent = nullptr;
};

}  // namespace zxtest
