#pragma once
// The transient signal recorder: a two-trace strip chart of two node-voltage differences over
// simulated time. After every results block it takes the newest time and the newest value of
// each trace (input node against reference node) and hands that one sample to its frame, whose
// chart keeps the recording and applies the capture, point limit and view rules. The points
// accumulate across blocks, pauses and resumed runs until a new run, a probed node or Reset
// clears them. While no frame shows it, the recorder keeps the points in signals of its own
// and the chart's look in m_savedChart. A free recorder's nodes are chosen in its frame or with
// the probe; a part-bound one (m_usePart, its part's reference as m_title) takes its part's
// four pins.
#include <cstdint>
#include <memory>
#include <string_view>

#include "zantrax/instruments/TwoTraceInstrument.h"

namespace zantrax {

class CCircuitProject;

// What the recorder's frame holds, for FrameToModel. A node list without a selection gives
// the model's own node, so that a net missing for a moment does not lose the user's choice.
struct RecorderControls {
  CString input1, input2, ref1, ref2;
  bool show1 = true, show2 = false;
  std::int32_t color1 = 255, color2 = 16776960;
  double gain1 = 1, offset1 = 0, gain2 = 1, offset2 = 0;
  bool vAuto = true;  // "Vertical Scale To Fit"
  bool captureAll = true, captureMostRecent = false, captureFixed = false;
  bool viewAll = true, viewMostRecent = false, viewFixed = false;
  double vertMax = 1, vertMin = 0;
  double captureStart = 0, captureDuration = 0.1;
  double interactiveStart = 0, interactiveInterval = 0.1;
  double timeStart = 0, timeEnd = 1;
  bool speedBeforeLooks = true;
  double maxPoints = 1000000;
  bool useIViewSettings = true;
};

// The chart's look while no frame shows it: both axes and both pens.
struct RecorderSavedChart {
  struct Axis {
    double minimum = 0, maximum = 1, increment = 0;
    bool automatic = false, labels = true;
  } time, volts;
  struct Pen {
    std::int32_t color = 0;
    int width = 1;
    bool active = true;
  } pens[2];
};

// The recorder's frame as the model reaches it (TFrameSmRecorder implements it).
class RecorderFrame {
 public:
  virtual ~RecorderFrame() = default;
  // Every control from the recorder; nothing without a project.
  virtual void LoadFromInstrument(CCircuitProject* project) = 0;
  // One sample: its time and both traces' values, through the capture and view rules.
  virtual void AddSample(double time, double trace1, double trace2) = 0;
  // Both chart traces lose their points.
  virtual void ClearTraces() = 0;
  virtual bool ReadRecorderControls(RecorderControls& controls) const = 0;
};

class TSmallRecInstrument final : public TTwoTraceInstrument {
 public:
  TSmallRecInstrument();
  // Its frame forgets it; the saved chart goes with it.
  ~TSmallRecInstrument() override;

  void RefreshNodeLists() override;
  void CheckSignals(CSimulationResult* result) override;
  // The newest time and both traces' newest values (input minus reference; a missing signal
  // counts 0 V); a result without an index signal gives no sample.
  void TakeValues(CSimulationResult* result) override;
  // The newest sample to the frame, unless it has no frame or the frame is collapsed.
  void ComputeAndShow() override;
  // Both traces emptied, the frame's and the kept ones.
  void ResetAtRunStart() override;
  void ResetForNewRun() override { ClearRecording(); }
  void OnPause() override {}
  void ModelToFrame() override;
  void FrameToModel() override;
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;
  void ClearBeforeRead() override;
  // No capture prop read: Most Recent; no view prop: All.
  void FinishRead() override;

  // The node, its expression and the frame's list selection.
  void SetInput1Node(std::string_view node);
  void SetRef1Node(std::string_view node);
  void SetInput2Node(std::string_view node);
  void SetRef2Node(std::string_view node);
  // "v(n)" for a node; for "Ground" or "0" "v(0)" as input 1 and "0" as any other terminal;
  // none for "Not a Node" or an empty name.
  static CString NodeExpression(std::string_view node, bool input1);
  // The instrument's title, else "Recorder (trace 1) (trace 2)".
  CString Caption() const override;
  RecorderFrame* RecFrame() const;
  // Both traces emptied: the frame's series and the kept signals.
  void ClearRecording();

  bool ViewFixed = false, ViewMostRecent = false, ViewAll = true;
  bool m_useGraphSettings = false;
  CString m_ref1Expr, m_ref2Expr;
  CString m_input1Expr, m_input2Expr;
  double m_lastTime = 0, m_lastTrace1 = 0, m_lastTrace2 = 0;
  bool m_hasSample = false;  // the newest result had an index signal
  double m_vertMax = 0, m_vertMin = 0;
  double CaptureDuration = 0.1;
  double CaptureStart = 0;
  double InteractiveInterval = 0.1;
  double InteractiveStart = 0;
  std::int32_t m_maxPoints = 1000000;
  bool m_speedBeforeLooks = true;
  bool CaptureMostRecent = false, CaptureAll = true, CaptureRange = false;
  double TimeStart = 0, TimeEnd = 1;
  std::unique_ptr<RecorderSavedChart> m_savedChart;

 protected:
  void SetTerminal(int trace, int terminal, std::string_view node) override;

 private:
  void LoadRecFrame();
};

}  // namespace zantrax
