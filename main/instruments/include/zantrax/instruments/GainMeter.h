#pragma once
// The voltage gain between two node pairs: the output voltage over the input voltage, each
// taken by a voltmeter the gain meter owns, with its own sliding window over the ratio.
#include <string_view>

#include "zantrax/instruments/Instrument.h"

namespace zantrax {

class TGainMeterInstrument final : public TInstrument {
 public:
  TGainMeterInstrument();
  ~TGainMeterInstrument() override;

  void SetParent(CElementInList* owner) override;
  void AttachFrame() override;
  // Its own window's period, and its voltmeters'.
  void SetSamplePeriod(double period) override;
  // The probed node becomes the terminal's (m_probeTerminal: 1 input, 2 input reference,
  // 3 output, 4 output reference) and the meter starts again; an empty name ends the probing
  // with the active schematic back at its select tool.
  void SetProbedNode(std::string_view node) override;
  // Its nodes are named by the user (or its part's pins): a rename leaves them.
  void RenameNode(std::string_view, std::string_view) override {}
  void ReleaseProbeButtons() override;
  void RefreshNodeLists() override { LoadFrame(); }
  void CheckSignals(CSimulationResult* result) override;
  void TakeValues(CSimulationResult* result) override;
  void ComputeAndShow() override;
  void ResetAtRunStart() override;
  void ModelToFrame() override;
  // The frame's nodes (unless it stands for a part), range, period, function, coupling and
  // display in dB; the function and coupling also go to both voltmeters.
  void FrameToModel() override;
  // The nodes at pins 0 to 3 of its part (named by its title).
  void ReapplyNodes() override;
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;
  // Its frame's caption: Caption(); the text is kept as every instrument keeps it.
  void SetTitle(std::string_view text) override;
  void RefreshFrame() override;

  // Each node is stored and handed to its voltmeter, whose node rule names the signal.
  void SetInputNode(std::string_view node);
  void SetInputRef(std::string_view node);
  void SetOutputNode(std::string_view node);
  void SetOutputRef(std::string_view node);
  // "GainMeter (in,ref) (out,ref)" unless it has a title.
  CString Caption() const;

  TVoltmeterInstrument m_inputMeter;
  TVoltmeterInstrument m_outputMeter;
  double m_gain = 0.0;  // the newest gain sample
  bool m_isDB = false;  // its frame shows the reading in dB
  // Kept for the project file only.
  CString m_partNameText, m_pinNameText, m_signalNameText;
  CString m_inputNode, m_outputNode;
  CString m_inputRef = "0", m_outputRef = "0";
};

}  // namespace zantrax
