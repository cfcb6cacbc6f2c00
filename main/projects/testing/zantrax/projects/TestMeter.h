#pragma once
// A test double of the meters a schematic shows during a run. Test code only.
#include <algorithm>
#include <new>
#include <span>

#include "zantrax/projects/ProjectInstrument.h"
#include "zantrax/results/NewestSampleReader.h"

namespace zantrax::testing {

// A meter that reads the newest value of its signal in the result set, shows that value and
// keeps its extremes; settled unless told otherwise. Counts what the run asks of it.
class TestMeter final : public ProjectInstrument {
  // What TakeValues touches, in the meter's take record.
  struct TakeFields {
    double reading = 0.0;  // the newest reading
    CSimulationResult* boundResult = nullptr;
    NewestSampleReader reader;
    int takes = 0;
    bool hasReading = false;
  };
  static_assert(sizeof(TakeFields) <= sizeof(MeterTake::own));
  static TakeFields& FieldsOf(MeterTake& t) { return *std::launder(reinterpret_cast<TakeFields*>(t.own)); }

 public:
  explicit TestMeter(InstrumentKind kind)
      : ProjectInstrument(kind),
        m_fields(*new (TakeRecord().own) TakeFields),
        reading(m_fields.reading),
        boundResult(m_fields.boundResult),
        takes(m_fields.takes),
        hasReading(m_fields.hasReading) {
    m_takeRun = &TakeRunOf<TestMeter>;
  }
  // The take on the record alone; a new result set binds the meter's signal first.
  [[gnu::always_inline]] static void Take(MeterTake& t, CSimulationResult* result) {
    TakeFields& f = FieldsOf(t);
    ++f.takes;
    if (result != f.boundResult) [[unlikely]]
      Rebind(t, result);
    double v;
    if (!f.reader.Read(v)) return;
    f.reading = v;
    f.hasReading = true;
    t.maxReading = std::max(t.maxReading, v);
    t.minReading = std::min(t.minReading, v);
  }
  void TakeValues(CSimulationResult* result) override { Take(TakeRecord(), result); }
  bool TakesTransientResults() override { return takesTransientResults; }
  void ComputeAndShow() override;
  // Binds its signal, whose newest sample TakeValues then reads without a look-up.
  void CheckSignals(CSimulationResult* result) override;
  TQVSignal* BoundSignal() const { return m_fields.reader.Signal(); }
  // CheckSignals from a take, not counted as a check.
  [[gnu::noinline]] static void Rebind(MeterTake& t, CSimulationResult* result) {
    auto* meter = static_cast<TestMeter*>(t.meter);
    meter->CheckSignals(result);
    --meter->checks;
  }
  bool IsSettled() override { return settled; }
  void ReleaseProbeButtons() override { ++probeReleases; }
  void RefreshNodeLists() override { ++nodeListRefreshes; }

 private:
  TakeFields& m_fields;

 public:
  double& reading;
  CSimulationResult*& boundResult;
  int& takes;
  bool& hasReading;
  bool takesTransientResults = true;
  bool settled = true;
  int shows = 0, checks = 0, probeReleases = 0, nodeListRefreshes = 0;
};

// Installs a maker of TestMeters for every instrument kind.
void InstallTestMeters();

}  // namespace zantrax::testing
