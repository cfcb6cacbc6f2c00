#pragma once
// A virtual instrument as its project keeps it: the record of its settings with the schematic
// its part is in, and the operations the project calls on it. The instrument classes derive
// from it and give the operations their behaviour; here they do nothing, since a record has
// no frame, no nodes and no run state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

#include "zantrax/parsetree/InstrumentRecord.h"

namespace zantrax {

class CCktDoc;
class CSimulationResult;

class ProjectInstrument;

// A meter's per-block state, one cache line in a pool of them: a schematic's pass after every
// results block goes through its meters' records in list order (MeterTakePlan), and a meter
// made right after another has the next record. `own` holds what a meter class reads and
// writes on every take besides its extremes, such as its newest reading.
struct alignas(64) MeterTake {
  ProjectInstrument* meter = nullptr;
  void* frame = nullptr;
  double maxReading = std::numeric_limits<double>::lowest();
  double minReading = std::numeric_limits<double>::max();
  alignas(8) std::byte own[32] = {};
};
static_assert(sizeof(MeterTake) == 64);

class ProjectInstrument : public InstrumentRecord {
 public:
  explicit ProjectInstrument(InstrumentKind kind);
  ~ProjectInstrument() override;
  ProjectInstrument(const ProjectInstrument&) = delete;
  ProjectInstrument& operator=(const ProjectInstrument&) = delete;
  // Its schematic's title once it has one, else the title the project text gave.
  CString CircuitTitle() const override;

  // Makes sure it has its frame in the instrument holder, bound to its project.
  virtual void AttachFrame() {}
  // Loads its frame from its settings.
  virtual void ModelToFrame() {}
  // Stores its frame's settings into itself.
  virtual void FrameToModel() {}
  bool IsPowerSupply() const { return m_kind == InstrumentKind::PowerSupply; }
  // Its frame shown or hidden, enabled with it; a record's frame only keeps the marks.
  virtual void SetFrameVisible(bool visible) { m_frameVisible = visible; }
  virtual bool FrameVisible() const { return m_frame && m_frameVisible; }
  // Destroys its frame in the instrument holder and forgets it.
  virtual void ReleaseFrame() { m_frame = nullptr; }
  // Cleared while its frame copies its chart into a new graph window, so that the frame is
  // not released meanwhile.
  bool m_frameReleasable = true;
  bool m_frameVisible = true;
  // The frame heights the frame switches between.
  std::int32_t m_savedHeight = 0, m_compactHeight = 0;
  virtual void RefreshFrame() {}
  // Refreshes the node and part lists of its frame.
  virtual void RefreshFrameLists() {}
  // Re-applies its node and part names to its frame and its schematic.
  virtual void ReapplyNodes() {}
  virtual void ResetAtRunStart() {}
  // The ammeter binds itself to the part through its schematic's control; needs its parent.
  virtual void SetPart(std::string_view partName) { (void)partName; }

  // ---- Run side: what the project and its schematics call while results arrive. A record
  // takes no values, shows none and is always settled.
  // Takes its readings from the result set's newest points.
  virtual void TakeValues(CSimulationResult* result) { (void)result; }
  // Whether an active instrument takes transient values of this result set.
  virtual bool WantsResult(CSimulationResult* result) {
    (void)result;
    return false;
  }
  // Computes its displayed value from its readings and shows it in its frame.
  virtual void ComputeAndShow() {}
  // Binds its signal names to the result set's signals.
  virtual void CheckSignals(CSimulationResult* result) { (void)result; }
  virtual bool HasSettled(CSimulationResult* result) {
    (void)result;
    return true;
  }
  virtual void SetSamplePeriod(double period) { m_samplePeriod = period; }
  virtual void RefreshNodeLists() { RefreshFrameLists(); }
  // Raises the probe buttons of its frame.
  virtual void ReleaseProbeButtons() {}
  // A node meter's node: also its node name; the signal "v(node)", none for ground.
  void SetNode(std::string_view node);

  CCktDoc* m_schematic = nullptr;  // not owned
  bool m_active = false;
  bool m_live = false;           // refreshed on every interim pass, not on the final one
  bool m_removePending = false;  // its window was closed; the next purge lets it go

  // ---- A schematic's meter: how its readings are shown.
  bool m_ac = false;
  std::uint8_t m_function = 0;  // 0 instantaneous, 1 RMS, 2 peak, 3 average, ...
  // One local flag per limit, so that each limit keeps its own choice.
  bool m_maxLocal = false, m_minLocal = false;
  bool m_maxGlobal = false, m_minGlobal = false;
  CString m_node, m_nodeName;
  CString m_signalName;  // empty: no signal
  bool m_isMeterPart = false, m_inUse = false;
  // An ammeter's branch and a wattmeter's measured part.
  CString m_branchPart, m_pinName;
  bool m_measuresPart = false;

  double m_value = 0.0;  // the displayed value
  // Running extremes of the displayed value.
  double m_maxValue = std::numeric_limits<double>::lowest();
  double m_minValue = std::numeric_limits<double>::max();

  // ---- What every results block reads and writes lives in the meter's take record, so that a
  // pass over many meters reads the records, not the meters.
  // How a schematic's pass after every results block reaches TakeValues: a meter class whose
  // TakeValues no class derived from it overrides sets TakeRunOf<its class>, which goes through
  // a stretch of consecutive meters of that class in one loop, without a call per meter: each
  // meter without a frame takes its values, and every meter widens the extremes by its running
  // extremes (m_maxReading, m_minReading) after that. A class whose per-block fields all live in
  // its record also gives `static void Take(MeterTake&, CSimulationResult*)`, which the loop
  // calls instead of TakeValues, so that it never reaches the meter. Null: the pass calls
  // TakeValues.
  struct Extremes {
    double max;
    double min;
  };
  using TakeRun = void (*)(std::span<MeterTake* const> takes, CSimulationResult* result,
                           Extremes& extremes);
  template <typename Meter>
  static void TakeRunOf(std::span<MeterTake* const> takes, CSimulationResult* result,
                        Extremes& extremes) {
    // Two pairs of extremes that the meters widen in turn, so that no meter waits for the one
    // before it.
    Extremes a = extremes, b = extremes;
    for (MeterTake* t : takes) {
      if (!t->frame) {
        if constexpr (requires { Meter::Take(*t, result); })
          Meter::Take(*t, result);
        else
          static_cast<Meter*>(t->meter)->TakeValues(result);
      }
      a.max = std::max(a.max, t->maxReading);
      a.min = std::min(a.min, t->minReading);
      std::swap(a, b);
    }
    extremes = {std::max(a.max, b.max), std::min(a.min, b.min)};
  }
  TakeRun m_takeRun = nullptr;
  MeterTake& TakeRecord() const { return *m_take; }

 private:
  MeterTake* const m_take;  // owned, from the records' pool

 public:
  void*& m_frame;  // its frame in the instrument holder; not owned
  // Running extremes of the readings.
  double& m_maxReading;
  double& m_minReading;
};

// A new instrument of the kind (count 0, no parent), from ProjectsContext's maker when it
// makes one.
ProjectInstrument* MakeInstrument(InstrumentKind kind);

}  // namespace zantrax
