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

class CCircuitProject;
class CCktDoc;
class CSimResParent;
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
  // m_refName becomes the base ("inst" when empty), else base_0, base_1, ...: the first that
  // no other instrument of the project has, letter case ignored.
  void AssignUniqueRefName(const CCircuitProject& project, std::string_view base);

  // ---- The operations the project, its schematics and its runs call, in the order of the
  // instruments' table. Here they do nothing, or answer as a plain record does: the instrument
  // classes give them their behaviour.
  // Makes sure it has its frame in the instrument holder, bound to its project.
  virtual void AttachFrame() {}
  // The switch's integer parameter of its part changed.
  virtual void SetProperty(std::string_view name, std::int16_t value) { (void)name, (void)value; }
  // A conflict of its own sources with the schematic's, which it has reported: the run asks
  // whether to go on.
  virtual bool CheckSourceConflict() { return false; }
  // The node or the pin the schematic's probe picked while it was the active instrument.
  virtual void SetProbedNode(std::string_view node) { (void)node; }
  virtual void SetProbedPin(std::string_view part, std::string_view pin) { (void)part, (void)pin; }
  // A part or a node of the schematic was renamed: a record renames the settings of its kind
  // that name it (the part's name, its nodes).
  virtual void RenamePart(std::string_view oldName, std::string_view newName);
  virtual void RenameNode(std::string_view oldName, std::string_view newName);
  // Raises the probe buttons of its frame.
  virtual void ReleaseProbeButtons() {}
  // The frequency of its own source; 0 without one.
  virtual double GetSourceFrequency() { return 0.0; }
  // Its reading has settled (the run-until-settled mode).
  virtual bool IsSettled() { return false; }
  // Its frame reloads its node lists.
  virtual void RefreshNodeLists() {}
  // It takes values from transient runs (the frequency plotter and the distortion meter do
  // not: they run tests of their own).
  virtual bool TakesTransientResults() { return true; }
  // The netlist lines of its own sources.
  virtual CString EmitSources() { return {}; }
  // ---- Run side: what the project and its schematics call while results arrive.
  // Takes its readings from the result set's newest points.
  virtual void TakeValues(CSimulationResult* result) { (void)result; }
  // Computes its displayed value from its readings and shows it in its frame.
  virtual void ComputeAndShow() {}
  // Clears its window, its display range and its reading.
  virtual void ResetAtRunStart() {}
  // A new run starts, not a resumed one.
  virtual void ResetForNewRun() {}
  // The run it took transient values from has ended: it forgets the run's results.
  virtual void EndRun() { m_runResults = nullptr; }
  virtual void OnPause() {}
  // Loads its frame from its settings.
  virtual void ModelToFrame() {}
  // Stores its frame's settings into itself.
  virtual void FrameToModel() {}
  // Re-applies its node and part names to its frame and its schematic.
  virtual void ReapplyNodes() {}
  // Its frame refills its node lists (the schematic's node set changed), or its part lists
  // (the part set changed).
  virtual void RefreshFrame() {}
  virtual void RefreshPartLists() {}
  // Binds its signal names to the result set's signals.
  virtual void CheckSignals(CSimulationResult* result) { (void)result; }

  // The kinds, as the project and schematic code ask for them.
  bool IsAmmeter() const { return m_kind == InstrumentKind::Ammeter; }
  bool IsDistoMeter() const { return m_kind == InstrumentKind::DistoMeter; }
  bool IsGainMeter() const { return m_kind == InstrumentKind::GainMeter; }
  bool IsFreqSweep() const { return m_kind == InstrumentKind::FreqSweep; }
  bool IsFuncGenerator() const { return m_kind == InstrumentKind::FuncGenerator; }
  bool IsScope() const { return m_kind == InstrumentKind::Scope; }
  bool IsPowerSupply() const { return m_kind == InstrumentKind::PowerSupply; }
  bool IsRecorder() const { return m_kind == InstrumentKind::Recorder; }
  bool IsVoltmeter() const { return m_kind == InstrumentKind::Voltmeter; }
  bool IsWattMeter() const { return m_kind == InstrumentKind::Wattmeter; }
  bool IsFuse() const { return m_kind == InstrumentKind::Fuse; }

  // ---- Its frame in the instrument holder (m_frame below).
  // Its frame shown or hidden, enabled with it; a record's frame only keeps the marks.
  virtual void SetFrameVisible(bool visible) { m_frameVisible = visible; }
  virtual bool FrameVisible() const { return m_frame && m_frameVisible; }
  // Destroys its frame in the instrument holder and forgets it.
  virtual void ReleaseFrame() { m_frame = nullptr; }
  // The part it measures (an ammeter's, a wattmeter's); empty for none.
  virtual CString MeasuredPart() const;
  // The ammeter binds itself to the part through its schematic's control; needs its parent.
  // An empty name forgets the part.
  virtual void SetPart(std::string_view partName);
  // A node meter's node: also its node name; the signal "v(node)", none for ground.
  void SetNode(std::string_view node);

  // Cleared while its frame copies its chart into a new graph window, so that the frame is
  // not released meanwhile.
  bool m_frameReleasable = true;
  bool m_frameVisible = true;
  // The frame heights: its title bar's, its readout's and its set-up pages' (each kind sets
  // the last two), and the one to go back to.
  std::int32_t m_collapsedHeight = 15;
  std::int32_t m_normalHeight = 0, m_setupHeight = 0;
  std::int32_t m_previousHeight = 0;

  CCktDoc* m_doc = nullptr;  // the schematic of its part; not owned
  // It belongs to a schematic's meter list and shows its value on the schematic.
  bool m_onSchematic = false;
  // The terminal the schematic's next probe sets: 1 positive (input), 2 negative (reference).
  std::int32_t m_probeTerminal = 1;
  bool m_acceptsData = true;  // takes values from transient runs
  // Computes and shows after every results block of a run, not only after the first, on the
  // display timer's ticks and at the end.
  bool m_showDuringRun = false;
  bool m_removeRequested = false;  // its frame was closed; the project removes it
  // The results document of the transient run in progress; not counted, forgotten at the
  // run's end.
  CSimResParent* m_runResults = nullptr;

  // ---- A schematic's meter: how its readings are shown.
  bool m_ac = false;
  std::uint8_t m_function = 0;  // 0 instantaneous, 1 RMS, 2 peak, 3 average, ...
  // One local flag per limit, so that each limit keeps its own choice.
  bool m_maxLocal = false, m_minLocal = false;
  bool m_maxGlobal = false, m_minGlobal = false;
  CString m_node, m_nodeName;
  CString m_signalName;  // empty: no signal
  bool m_inUse = false;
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
