#pragma once
// The frequency plotter: how a circuit passes a sine from an input (a node pair the plotter
// drives with a source of its own, or a source part it replaces) to an output node pair, over
// a range of frequencies. A sweep is one AC analysis (small signal) or a transient run whose
// source frequency the engine session steps once the response has settled (large signal);
// both hand their points to TakeValues. While no frame shows it, the plotter keeps its curves
// in three signals of its own and the chart's look in m_savedChart.
#include <string_view>
#include <vector>

#include "zantrax/instruments/Instrument.h"
#include "zantrax/results/SessionServices.h"

namespace zantrax {

class TQVSignal;

// What the plotter's frame holds, for FrameToModel.
struct FreqSweepControls {
  CString inputNodePos, inputNodeRef, outputNodePos, outputNodeRef, sourceName;
  bool useSourcePart = true;  // "Input Part" is checked
  CString ampMin, ampMax, phMin, phMax, xMin, xMax;
  bool ampAuto = true, phAuto = true, xAuto = true;
  double sourceAmp = 1.0, sourceOffset = 0.0;
  bool yInDB = false;   // "dB" is down
  bool xLinear = false;  // "Log" is up
  double fStart = 20.0, fStop = 20000.0, stepSize = 1000.0, stepsPerInterval = 10;
  CString stepBy = "Decade";
  CString mode = "Small Signal";
  int resolution = 50;
};

// The chart's look while no frame shows it: the three axes' ranges and scales, which curves
// show, and the raw magnitudes the dB conversion works from.
struct SavedSweepChart {
  struct Axis {
    double minimum = 0.0, maximum = 0.0;
    bool automatic = true, logarithmic = false;
  };
  Axis bottom, left, right;
  bool amplitudeShown = true, phaseShown = true;
  std::vector<double> rawX, rawMagnitude;
};

// The plotter's frame as the model reaches it (TFrameFreqSweep implements it).
class FreqSweepFrame {
 public:
  virtual ~FreqSweepFrame() = default;
  // Fills every control from the plotter and the project (null: no project).
  virtual void LoadFromInstrument(CCircuitProject* project) = 0;
  // One measured point into the curves.
  virtual void SetValue(double frequency, double phase, double magnitude) = 0;
  virtual bool ReadSweepControls(FreqSweepControls& controls) const = 0;
  // The input-part list selects the part.
  virtual void SelectSourcePart(std::string_view name) = 0;
  virtual void EnableRun() = 0;
};

class TFreqSweepInstrument final : public TInstrument, public FreqSweepInstrument {
 public:
  TFreqSweepInstrument();
  // Releases its curves and forgets its frame's link back.
  ~TFreqSweepInstrument() override;

  // ---- TInstrument.
  void AttachFrame() override;
  // The source part renamed: the input part follows, the list selects it, the title too.
  void RenamePart(std::string_view oldName, std::string_view newName) override;
  // Each of the four nodes that was the old one is the new one.
  void RenameNode(std::string_view oldName, std::string_view newName) override;
  double GetSourceFrequency() override { return frequency; }
  void RefreshNodeLists() override { LoadFrame(); }
  // Only while it is the project's running test instrument does it take any results.
  bool TakesTransientResults() override { return false; }
  // The newest point of a sweep run: frequency, output magnitude and phase in degrees;
  // nothing unless the result's interface runs a sweep of this kind.
  void TakeValues(CSimulationResult* result) override;
  void ComputeAndShow() override;
  // No point taken, the curves emptied; the base reset is not run.
  void ResetAtRunStart() override;
  void ModelToFrame() override;
  void FrameToModel() override;
  void ReapplyNodes() override;
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;
  void ClearBeforeRead() override;
  // The frame's title label shows Caption(); the text is kept as every instrument keeps it.
  void SetTitle(std::string_view text) override;
  void RefreshFrame() override;
  void RefreshPartLists() override { LoadFrame(); }

  // ---- FreqSweepInstrument: the session's stepping (see SessionServices.h).
  // "Frequency plotter(in:...), (out:...)" unless it has a title.
  CString Caption() const;
  FreqSweepFrame* SweepFrame() const;

  CString inputNodePos, inputNodeRef, outputNodePos, outputNodeRef;
  bool UseSourcePart = true;
  bool YinDB = false;
  bool xlinear = false;
  double sourceOffset = 0.0;
  CString mode = "Small Signal";
  CString ampMin = "-20", ampMax = "10", phMin = "-180", phMax = "180", xMin = "20",
          xMax = "20000";
  bool ampAuto = true, phAuto = true, xAuto = true;
  double m_measuredFrequency = 0.0;  // of the newest point; 0: none
  double m_amplitude = 0.0;          // volts
  double m_phase = 0.0;              // degrees
  // The curves while no frame holds them (one reference each); frequency is the others'
  // index signal.
  TQVSignal* m_ampSignal = nullptr;
  TQVSignal* m_phaseSignal = nullptr;
  TQVSignal* m_freqSignal = nullptr;
  // The chart's look, kept when the frame goes or copies its curves to a graph.
  std::unique_ptr<SavedSweepChart> m_savedChart;

 private:
  void LoadFrame();
};

}  // namespace zantrax
