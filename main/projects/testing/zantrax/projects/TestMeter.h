#pragma once
// A test double of the meters a schematic shows during a run. Test code only.
#include <algorithm>
#include <span>

#include "zantrax/projects/ProjectInstrument.h"
#include "zantrax/results/NewestSampleReader.h"

namespace zantrax::testing {

// A meter that reads the newest value of its signal in the result set, shows that value and
// keeps its extremes; settled unless told otherwise. Counts what the run asks of it.
class TestMeter final : public ProjectInstrument {
 public:
  explicit TestMeter(InstrumentKind kind) : ProjectInstrument(kind) {
    m_takeRun = &TakeRunOf<TestMeter>;
  }
  void TakeValues(CSimulationResult* result) override {
    ++takes;
    if (result != boundResult) [[unlikely]]
      CheckSignals(result), --checks;
    if (!m_reader.Read(reading)) return;
    hasReading = true;
    m_maxReading = std::max(m_maxReading, reading);
    m_minReading = std::min(m_minReading, reading);
  }
  bool WantsResult(CSimulationResult*) override { return wantsResult; }
  void ComputeAndShow() override;
  // Binds its signal, whose newest sample TakeValues then reads without a look-up.
  void CheckSignals(CSimulationResult* result) override;
  TQVSignal* BoundSignal() const { return m_reader.Signal(); }
  bool HasSettled(CSimulationResult*) override { return settled; }
  void ReleaseProbeButtons() override { ++probeReleases; }
  void RefreshNodeLists() override { ++nodeListRefreshes; }

  // What TakeValues touches, next to the base's per-block fields.
  double reading = 0.0;  // the newest reading
  CSimulationResult* boundResult = nullptr;

 private:
  NewestSampleReader m_reader;

 public:
  int takes = 0;
  bool hasReading = false;
  bool wantsResult = false;
  bool settled = true;
  int shows = 0, checks = 0, probeReleases = 0, nodeListRefreshes = 0;
};

// Installs a maker of TestMeters for every instrument kind.
void InstallTestMeters();

}  // namespace zantrax::testing
