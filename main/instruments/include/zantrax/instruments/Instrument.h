#pragma once
// The base of the program's virtual instruments: the frame and its heights, the run flags, the
// sliding sample window with its integrals and extremes, the display range of the reading, the
// reading itself and the common part of the project text. The project sees an instrument
// through ProjectInstrument; the classes give the run-side operations their behaviour.
#include <array>
#include <string>
#include <string_view>

#include "zantrax/instruments/InstrumentFrame.h"
#include "zantrax/instruments/SampleWindow.h"
#include "zantrax/projects/ProjectInstrument.h"
#include "zantrax/results/NewestSampleReader.h"

namespace zantrax {

class CCircuitProject;
class CCktDoc;
class TQVSignal;

// The reading of a meter that has none yet.
inline constexpr double kNoReading = -99999.0;

// "pos,neg", "pos" alone, "-neg" alone, or empty.
CString NodePairText(std::string_view pos, std::string_view neg);
// With a prefix "v(a, b)", "-v(b)" or "v(a)"; without one "a, b", "-b" or "a".
CString FormatSignalRef(std::string_view prefix, std::string_view a, std::string_view b);
// With a prefix "i(Q1.c)" or "i(Q1)"; without one "Q1.c" or "Q1"; empty without a part.
CString FormatPinRef(std::string_view prefix, std::string_view part, std::string_view pin);

class TInstrument : public ProjectInstrument {
 public:
  explicit TInstrument(InstrumentKind kind);
  // Its frame, which may outlive it, forgets it first.
  ~TInstrument() override;

  // Every class takes its own values and shows its own reading.
  void TakeValues(CSimulationResult* result) override = 0;
  void ComputeAndShow() override = 0;
  // Clears the window, the range tracker and the reading; the current time becomes -1.
  void ResetAtRunStart() override;
  // Its frame's title label; empty without a frame.
  CString ReadTitle() const override;
  // Keeps the text as every instrument does; a meter then captions its frame by its own rule.
  void SetTitle(std::string_view text) override;
  // The base answers of the renames: the classes that measure parts or nodes rename theirs.
  void RenamePart(std::string_view, std::string_view) override {}
  void RenameNode(std::string_view, std::string_view) override {}
  CString MeasuredPart() const override { return {}; }
  void SetPart(std::string_view) override {}

  // Whether taking values is worth the work: always without a frame (a meter that lives only
  // in a schematic's list); with one, while the frame is open and the instrument panel shows,
  // or while it shows its value on a schematic of a project that shows meter values.
  bool IsActive() const;
  // The project that owns it; null when it has none.
  CCircuitProject* Project() const;

  // Without a frame, asks the instrument holder for one (ProjectsContext::addInstrumentFrame);
  // each class then loads its frame.
  void AttachFrame() override;
  // ---- Its frame (m_frame holds it), and the frame's heights. Each height operation does
  // nothing without a frame, makes the frame as wide as its parent and stores the height it
  // set in m_height.
  InstrumentFrame* Frame() const { return static_cast<InstrumentFrame*>(m_frame); }
  void SetFrame(InstrumentFrame* frame) { m_frame = frame; }
  // Forgets the frame, then destroys it.
  void ReleaseFrame() override;
  // Down to the title bar (m_collapsedHeight, scaled); the height it had is remembered unless
  // it was collapsed already.
  void CollapseFrame();
  // The set-up pages' height (m_setupHeight, scaled), the readout's (m_normalHeight, scaled
  // when it was set); each remembers the height it had as CollapseFrame does.
  void ShowSetupHeight();
  void ShowNormalHeight();
  // Back to the remembered height, which becomes the one it had: two calls toggle.
  void RestorePreviousHeight();
  // The frame's height is the collapsed one, scaled as CollapseFrame sets it.
  bool IsCollapsed() const;
  // A class's readout height (scaled now, and the one to go back to) and set-up height.
  void SetFrameHeights(int normal, int setup);

  // The step ending at the current time, with its two values (see SampleWindow); a step of
  // no time adds nothing.
  void AccumulateSample(double v, double w, double dt) {
    m_window.Accumulate(v, w, dt, m_samplePeriod);
  }
  void RecomputeWindowExtremes() { m_window.RecomputeExtremes(); }
  // The display range follows the reading (run after the reading is set).
  void TrackRange() {
    m_range.Track(m_reading, m_window.now, m_samplePeriod, m_autoScale, m_maxRange, m_minRange);
  }
  void RecomputeRangeExtremes() { m_range.RecomputeExtremes(); }

  // A meter's window has settled when its newest value lies within 0.01 % of the window's
  // mean, in magnitude, or both are below 1e-12 in magnitude.
  static bool Settles(double newest, double mean);

  SampleWindow m_window;
  RangeTracker m_range;
  double m_reading = kNoReading;
  bool m_autoScale = true;                     // the display range follows the reading
  bool m_invert = false;                       // the measured value is negated
  double m_maxRange = 1.0, m_minRange = -1.0;  // the display range while it does not
  bool m_firstSample = true;  // set by every reset; the first settled check clears it
  // A value was taken since the last reset; until then every function reads kNoReading.
  bool m_sampled = false;

 protected:
  // The meters' settings of a block, read into their members: the coupling ("useAC", set by
  // its presence), the function ("useRMS" and the others), "AutoScale", the display range and
  // "period"; false for any other name.
  bool ApplyMeterProperty(const CProp& prop);
  // The function's property, none for the instantaneous reading.
  std::string FunctionText() const;
  // The voltmeter's and the gain meter's reading over the window: m_function 1 RMS, 2 peak,
  // 3 average, 4 average magnitude, 5 peak to peak, any other the instantaneous value given.
  // With AC coupling the RMS is that of the deviations, and the mean comes off the
  // instantaneous, peak and average readings. A negative or undefined square sum counts as 0.
  double WindowFunctionReading(double instantaneous);
  // " (prop maxRange ...) (prop minRange ...) (prop period ...)" in engineering numbers.
  std::string RangeText() const;
  // The engineering form (1 ms as "1m") when it reads back as the same number, else the
  // shortest text that does.
  static std::string NumberText(double value);
  // The result's newest time; false when it has no time signal or no sample.
  static bool NewestTime(CSimulationResult* result, double& time);
  // A result whose newest time lies before the current time is a new run that no reset
  // preceded: the meter starts again from a reset.
  void RestartWhenTimeWentBack(CSimulationResult* result);
  // Moves the current time to the result's newest time and answers the step's length; 0
  // without a time. The first step after a reset starts the window at the result's first time.
  double AdvanceTime(CSimulationResult* result);
  // The newest value of the named signal of the result; false when it has none.
  static bool NewestValue(CSimulationResult* result, const CString& name, double& value);

  // ---- The frame calls of the meters, each nothing without a frame.
  // The holder gives it a frame when it has none; then the frame loads the model.
  void AttachHolderFrame();
  void LoadFrame();
  void SelectInFrame(FrameList list, std::string_view text);
  // The frame shows the reading against the display range, unless it is collapsed.
  void ShowInFrame();
  // The frame's title label becomes the caption. The meters' own refreshes of their title
  // (after a rename, when the frame loads) come here, so that the text SetTitle was given last
  // stays.
  void CaptionFrame(const CString& caption);
  // What the frame's controls hold; false without a frame that has them.
  bool ReadFrame(FrameControls& controls) const;
  // The question of a meter whose signal the results lack: Yes switches the extra signals
  // and all top-level currents on in the project and for new projects.
  void OfferExtraSignals();

  // The signals a meter reads after every results block, found by name once per binding pass:
  // CheckSignals binds the result set, and each read through a slot finds its signal on the
  // first read after that and keeps it. A read of another result set, a name that changed, a
  // signal no longer at its place in the result set, a new run (ResetAtRunStart) or the next
  // binding pass look the name up again; a signal the result set lacks is looked up every time.
  struct SignalSlot {
    bool bound = false;  // looked up since the binding pass began
    CString name;        // as looked up
    CString title;       // the signal's title then
    int index = -1;      // its place in the result set
    // The signal, not counted: the result set's signal at index is compared with it first.
    NewestSampleReader reader;
  };
  enum : std::size_t { kTimeSlot, kSlot1, kSlot2, kSlot3, kSlot4, kSlotCount };
  // Starts a binding pass over result (null: none); every slot forgets its signal.
  void BindResult(CSimulationResult* result);
  // NewestValue through the slot.
  bool NewestValue(CSimulationResult* result, std::size_t slot, const CString& name, double& value);
  // NewestTime through the time slot.
  bool NewestBoundTime(CSimulationResult* result, double& time);

 private:
  // The slot's signal while its binding holds for result and name; null otherwise.
  TQVSignal* BoundSignal(CSimulationResult* result, SignalSlot& slot, const CString& name) const;
  CSimulationResult* m_boundResult = nullptr;  // not counted
  std::array<SignalSlot, kSlotCount> m_slots;

 protected:
  // The running extremes of the measured values, for the project's display ranges.
  void NoteReading(double value);
  // Hands the reading to the project's view: the displayed value and its extremes.
  void PublishReading();
};

// The voltage between two nodes.
class TVoltmeterInstrument final : public TInstrument {
 public:
  TVoltmeterInstrument();

  bool IsVoltmeterInstrument() const override { return true; }
  void TakeValues(CSimulationResult* result) override;
  void ComputeAndShow() override;
  void ResetAtRunStart() override;
  bool IsSettled() override;
  // A part's meter without nodes takes the nodes of the part's pins.
  void CheckSignals(CSimulationResult* result) override;
  // Each node that was the old one is the new one; the title follows.
  void RenameNode(std::string_view oldName, std::string_view newName) override;
  // The probed node becomes the terminal's (m_probeTerminal: 1 positive, 2 negative), and
  // the meter starts again. An empty name ends the probing: the active schematic's control
  // goes back to its select tool.
  void SetProbedNode(std::string_view node) override;
  // Its frame's probe buttons come up (another instrument probes, or a tool was chosen).
  void ReleaseProbeButtons() override;
  // Its frame: made by the holder, loaded from the model, refilled, captioned.
  void AttachFrame() override;
  void RefreshNodeLists() override { LoadFrame(); }
  void ModelToFrame() override;
  // The frame's settings and nodes, unless the meter stands for a meter part.
  void FrameToModel() override;
  void RefreshFrame() override;
  // Its frame's caption: Caption(); the text is kept as every instrument keeps it.
  void SetTitle(std::string_view text) override;
  // The nodes at pins 0 and 1 of its part (its title, else the part it stands for).
  void ReapplyNodes() override;
  // It stands for a meter part of a schematic.
  bool PartBound() const;
  // Its block: the common properties, the nodes and their signals, the range, the coupling
  // and the function.
  CString WriteText() const override;
  // The nodes take the node rule unless the block names their signals.
  bool ApplyKindProperty(const CProp& prop) override;
  void ClearBeforeRead() override;

  // The node and its signal "v(node)"; none for "0", "Ground" or an empty node. The frame's
  // node list selects it.
  void SetPosNode(std::string_view node);
  void SetNegNode(std::string_view node);
  // A new window: times -1, integrals and extremes empty.
  void ClearReadings();
  // "Voltmeter (pos,neg)" unless it has a title.
  CString Caption() const;

  double m_current = 0.0;  // the newest voltage

  CString m_negNode = "0";
  CString m_negSignalName;
  // m_node and m_signalName of the base are the positive node and its signal.

 private:
  // The block being read named a signal (positive, negative): its node does not replace it.
  bool m_readPosSignal = false, m_readNegSignal = false;
};

// The current into one pin of one part.
class TAmmeterInstrument final : public TInstrument {
 public:
  TAmmeterInstrument();

  bool IsAmmeterInstrument() const override { return true; }
  void TakeValues(CSimulationResult* result) override;
  void ComputeAndShow() override;
  void ResetAtRunStart() override;
  bool IsSettled() override;
  // Chooses its vector in the result; with a frame, a vector the result lacks brings the
  // offer to switch the extra signals on, once per started run.
  void CheckSignals(CSimulationResult* result) override;
  void SetPart(std::string_view partName) override;
  CString MeasuredPart() const override { return m_branchPart; }
  // Its part renamed: bound again by the new name, selected in the frame, the title refreshed.
  void RenamePart(std::string_view oldName, std::string_view newName) override;
  void ReapplyNodes() override;
  // Its frame: made by the holder and loaded; with a result set current, the signal checked.
  void AttachFrame() override;
  void RefreshNodeLists() override { LoadFrame(); }
  void RefreshPartLists() override { LoadFrame(); }
  // The frame loaded, its part and pin selected, its caption set.
  void ModelToFrame() override;
  // The frame's part, pin and settings, unless the meter stands for a meter part; the
  // coupling is the frame's to set.
  void FrameToModel() override;
  void SetTitle(std::string_view text) override;

  void SetPinName(std::string_view pin) { m_pinName = pin; }
  // Chooses the vector that carries the current (m_signalName); result may be null.
  void FindCurrentVector(CSimulationResult* result);
  // A new measurement window from the current time: no integral, record or extreme of the
  // old one stays.
  void ResetReadings();
  // "Ammeter (part:pin)", or " Ammeter - " and its title.
  CString Caption() const;
  // Its block: the common properties, part, pin, pin count, part type and vector, the
  // coupling, the function and the range.
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;

  // m_branchPart, m_pinName and m_signalName of the base are the measured part, its pin and
  // the current's vector; "to_be_determined" asks the next values for a search.
  int m_pinCount = 2;
  int m_partType = -1;
  double m_lastValue = 0.0;  // the newest current, after the inversion

 private:
  // The vector of a bipolar transistor's pin, or of a diode; empty for other parts.
  CString DeviceVector() const;
  // The inserted ammeter's vector at the pin; empty when the control names none.
  CString InsertedAmmeterVector() const;
};

// The power of a part: real, apparent, reactive or the power factor (m_function 0 to 3).
class TWattMeterInstrument final : public TInstrument {
 public:
  TWattMeterInstrument();

  void SetParent(CElementInList* owner) override;
  void TakeValues(CSimulationResult* result) override;
  void ComputeAndShow() override;
  void ResetAtRunStart() override;
  void CheckSignals(CSimulationResult* result) override;
  void SetPart(std::string_view partName) override;
  CString MeasuredPart() const override { return m_branchPart; }
  // Its part and its voltage nodes follow the renames; the frame and the title follow.
  void RenamePart(std::string_view oldName, std::string_view newName) override;
  void RenameNode(std::string_view oldName, std::string_view newName) override;
  void SetSamplePeriod(double period) override;
  void ReapplyNodes() override;
  // Its frame: made by the holder, loaded, its lists selected, captioned.
  void AttachFrame() override;
  void RefreshNodeLists() override { LoadFrame(); }
  void RefreshPartLists() override { LoadFrame(); }
  void RefreshFrame() override;
  void ModelToFrame() override;
  // The frame's part, pin and nodes (unless it stands for a meter part), its settings and the
  // power function.
  void FrameToModel() override;
  void SetTitle(std::string_view text) override;

  void SetPinName(std::string_view pin);
  void SetPosNode(std::string_view node);
  void SetNegNode(std::string_view node);
  // Chooses the engine's power vector of the part (m_signalName); result may be null.
  void FindPowerVector(CSimulationResult* result);
  CString Caption() const;
  // Its block: the common properties, the part, pin, vector and nodes, the counts, the
  // set-up, the power function and the range.
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;

  // m_measuresPart of the base is the device set-up (the engine's power vector of the part);
  // m_branchPart and m_pinName the part and pin of the current otherwise.
  TVoltmeterInstrument m_voltmeter;
  TAmmeterInstrument m_ammeter;
  double m_power = kNoReading, m_voltage = 0.0, m_currentValue = 0.0;
  CString m_posNodeVolt, m_negNodeVolt;
  CString m_posNodeAmp, m_negNodeAmp;  // kept for the block only
  CString m_posVoltSignal, m_negVoltSignal, m_currentSignal;
  CString m_partSpiceName, m_device;
  int m_partType = -1;
  int m_ammeterPinCount = 0;

 private:
  // SetPart without the check of a running session's signals; false when the part's control
  // was not found.
  bool BindPart(std::string_view partName);
  // A wattmeter read from a project text knows its part by name alone (its SPICE name, current
  // and device are not in its block): it binds it before its first check, and measures again
  // the voltage it was given.
  void BindReadPart();
};

// The schematic that holds the part of the lower-cased name: the project's part map says,
// else the meter's own schematic; null when neither has it.
CCktDoc* PartSchematic(CCircuitProject& project, const std::string& key, CCktDoc* own);

// A new instrument of the kind: the classes of the three meters, the scope, the function
// generator, the power supply, the switch, the toggle and the fuse; the plain project
// instrument for every other kind.
ProjectInstrument* MakeMeter(InstrumentKind kind);
// The projects make their instruments through MakeMeter.
void InstallMeters();

}  // namespace zantrax
