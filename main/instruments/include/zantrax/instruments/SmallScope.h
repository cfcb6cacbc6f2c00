#pragma once
// The two-channel oscilloscope of a project. After every results block it takes the newest time
// and the newest voltage of each channel (input node against reference node) and hands this one
// sample to its frame, whose acquisition builds the traces, triggers the sweeps and scales the
// screen. It keeps every display setting its frame shows, writes them into the project text, and
// keeps the traces and the chart's appearance while no frame exists. A free scope's nodes are
// chosen in its frame or with the probe; a part-bound one (m_usePart, its part's reference as
// m_title) takes the four pins of its scope part.
#include <cstdint>
#include <memory>
#include <string_view>

#include "zantrax/instruments/TwoTraceInstrument.h"

namespace zantrax {

// The chart settings a scope frame leaves with its model when it goes, for the next frame.
class ScopeSavedChart {
 public:
  virtual ~ScopeSavedChart() = default;
};

class TSmallScopeInstrument final : public TTwoTraceInstrument {
 public:
  TSmallScopeInstrument();
  // Its frame forgets it; the voltmeters and the saved chart go with it.
  ~TSmallScopeInstrument() override;

  // The storage time, and both voltmeters' averaging window.
  void SetSamplePeriod(double period) override;
  void RefreshNodeLists() override { LoadFrame(); }
  // Binds its own signals and its voltmeters' to the result set.
  void CheckSignals(CSimulationResult* result) override;
  // The newest time (-1 without an index signal) and both channels' newest voltages; a missing
  // signal counts 0 V.
  void TakeValues(CSimulationResult* result) override;
  // The sample to the frame's acquisition, unless it has no frame or the frame is collapsed.
  void ComputeAndShow() override;
  // The sweep starts again, the voltmeters reset, the traces and their signals emptied.
  void ResetAtRunStart() override;
  void ModelToFrame() override;
  void FrameToModel() override;
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;
  void ClearBeforeRead() override;

  // The node, its vector, the frame's node list and the channel's voltmeter.
  void SetPosNode1(std::string_view node);
  void SetNegNode1(std::string_view node);
  void SetPosNode2(std::string_view node);
  void SetNegNode2(std::string_view node);
  // "v(n)" for a node, "0" for "Ground", none for "Not a Node" or an empty name.
  static CString NodeVector(std::string_view node);
  // The part's reference for a bound scope, else "Scope (n1:pos,neg) (n2:pos,neg)".
  CString Caption() const override;
  // A channel voltmeter's windowed mean: its integral over its window length, 0 while the
  // window holds no time.
  static double MeanOf(const TVoltmeterInstrument& meter);

  CString m_posVector1, m_negVector1, m_posVector2, m_negVector2;
  TVoltmeterInstrument m_voltmeter1, m_voltmeter2;
  double m_time = 0.0, m_value1 = 0.0, m_value2 = 0.0;
  bool UseTrace1DC = false, UseTrace2DC = false;
  double Trace1HorzOffset = 0, Trace2HorzOffset = 0;
  std::int32_t Trace1Width = 1, Trace2Width = 1;
  double TimeBaseDiv = 0.001;
  double yMin = -4, yMax = 4;
  double xMin = 0, xMax = 0.01;
  bool HAutoMode = true;
  std::int32_t AutoScaleTimeSource = 0;
  // 0 trace 1, 1 trace 2, 2 both; -1 after the acquisition found the chosen trace hidden.
  std::int32_t AutoScaleVertSource = 0;
  ScopeTriggerMode m_triggerMode = ScopeTriggerMode::RisingEdge;
  double TrigAbove = 0, TrigBelow = 0;
  std::int32_t m_triggerChannel = 0;  // 0 channel 1, 1 channel 2
  bool m_triggerAC = true;            // the levels count from the source channel's mean
  bool m_storageAuto = true;          // the storage time is 100 time-base divisions
  CString m_xCursorMode = "Time";
  bool m_yCalipersVisible = false, m_xCalipersVisible = false;
  bool m_yCaliperVolts = false, m_xCaliperTime = false;
  std::unique_ptr<ScopeSavedChart> m_savedChart;

 protected:
  void SetTerminal(int channel, int terminal, std::string_view node) override;
};

}  // namespace zantrax
