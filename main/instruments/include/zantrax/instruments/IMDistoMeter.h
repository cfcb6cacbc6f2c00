#pragma once
// The intermodulation distortion meter: two sine tones in series fed into an input node, and
// the Fourier magnitude and phase of an output node at each frequency of a list (normally the
// intermodulation products of a standard two-tone test), taken from the rows of the meter's
// own test run (its form starts it). Its reading is the magnitude at one chosen frequency over
// the largest measured magnitude.
#include <string_view>
#include <vector>

#include "zantrax/instruments/Instrument.h"

namespace zantrax {

class TIMDistoMeterInstrument final : public TInstrument {
 public:
  TIMDistoMeterInstrument();
  ~TIMDistoMeterInstrument() override;

  // Without a form asks the holder for one; the form then loads the meter.
  void AttachFrame() override { AttachHolderFrame(); }
  void RefreshNodeLists() override { LoadFrame(); }
  // The transient blocks it is given are ignored.
  bool TakesTransientResults() override { return true; }
  // A Fourier table of its test run counts through its fundamental row (the row after the
  // DC row): a listed frequency within 1e-5 of the row's takes the row's magnitude and phase,
  // and the form adds its bar. Every other row and result is ignored.
  void TakeValues(CSimulationResult* result) override;
  // The bars are added while the rows arrive: nothing to show here.
  void ComputeAndShow() override {}
  void ResetAtRunStart() override {}
  void ModelToFrame() override;
  // The form's nodes (unless it stands for a part), its five entries, the graph page's two
  // "Auto" buttons and the spectrum analyzer's button.
  void FrameToModel() override;
  // The nodes at pins 0 and 1 of its part (named by its title).
  void ReapplyNodes() override;
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;
  // A block read sets exactly the flags it names.
  void ClearBeforeRead() override;
  // Its form's caption: Caption(); the text is kept as every instrument keeps it.
  void SetTitle(std::string_view text) override;
  void RefreshFrame() override;

  // The node and its signal "v(node)"; none for an empty node, "0" or "Ground".
  void SetInputNode(std::string_view node);
  void SetOutputNode(std::string_view node);
  // m_maxMag from the magnitudes, and the reading at m_selFreq over it (0 while every
  // magnitude is 0).
  void ComputeRatio();
  // "IM Distometer(in:<input> out:<output>)" unless it has a title.
  CString Caption() const;
  // The measurements of the last run forgotten: the arrays emptied.
  void ClearMeasurements();

  std::vector<double> m_freqs;   // the listed frequencies, Hz, in list order
  // The magnitude at m_freqs[i]; grown with zeros, so that a frequency without a row has 0.
  std::vector<double> m_mags;
  std::vector<double> m_phases;  // the phase at m_freqs[i]
  double m_maxMag = 0.0;
  bool m_useSpectrum = false;  // the spectrum analyzer's mode, never available
  bool m_autoBars = false;
  double m_rangePct = 1.0;
  double m_rangeDb = -20.0;
  double m_lowTone = 0.0, m_highTone = 0.0;  // the tones of the last run, lower first
  double m_freqA = 7000.0, m_freqB = 8000.0;
  double m_ampA = 0.001, m_ampB = 0.001;
  double m_offset = 0.0;
  double m_yMin = -20.0, m_yMax = 10.0;
  double m_lastMag = 0.0, m_lastPhase = 0.0;
  double m_selFreq = 0.0;
  double m_imRatio = 0.0;  // the reading, a ratio
  bool m_autoY = false, m_autoX = false;
  bool m_isPercentage = true;
  bool m_yLinear = false, m_xLinear = false;
  CString m_inSignal, m_outSignal;
  CString m_inputNode = "6", m_outputNode = "0";
};

}  // namespace zantrax
