#pragma once
// The harmonic distortion meter: a sine test signal fed into an input node, the spectrum of an
// output node taken from the Fourier rows of the meter's own test run (its frame starts it),
// and one reading made of the magnitudes of the fundamental and harmonics 2 to 9: a single
// harmonic (2nd to 5th) or the total harmonic distortion, as a ratio to the fundamental.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "zantrax/instruments/Instrument.h"

namespace zantrax {

// What the frame's harmonic chart showed when the frame went: its axes and bars. The model
// keeps it until a frame takes it back; it is plain data, so the model may outlive every
// widget.
struct SavedHarmonicChart {
  double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  struct Bar {
    double x, y;
  };
  std::vector<Bar> bars;
  std::uint32_t color = 0xFF0000;  // RGB, red in the low byte
};

class TDistoMeterInstrument final : public TInstrument {
 public:
  static constexpr int kHarmonics = 9;

  TDistoMeterInstrument();
  ~TDistoMeterInstrument() override;

  // Without a frame asks the holder for one; the frame then loads the meter.
  void AttachFrame() override { AttachHolderFrame(); }
  void RefreshNodeLists() override { LoadFrame(); }
  // Its values come from its own test runs, never from the project's transient runs.
  bool TakesTransientResults() override { return false; }
  // A Fourier row of its test run: the row whose frequency is harmonic k of m_freq (within
  // 1e-5 of k × m_freq, relative) stores its magnitude as harmonic k; the ninth makes the
  // reading and ends the test in the frame. Any other result clears the reading only.
  void TakeValues(CSimulationResult* result) override;
  // The frame redraws unless it is collapsed.
  void ComputeAndShow() override;
  void ResetAtRunStart() override;
  void ModelToFrame() override;
  // The frame's nodes (unless it stands for a part), its three entries and its range.
  void FrameToModel() override;
  // The nodes at pins 0 and 1 of its part (named by its title).
  void ReapplyNodes() override;
  CString WriteText() const override;
  bool ApplyKindProperty(const CProp& prop) override;
  // A block read sets exactly the flags it names.
  void ClearBeforeRead() override;
  // Its frame's caption: Caption(); the text is kept as every instrument keeps it.
  void SetTitle(std::string_view text) override;
  void RefreshFrame() override;

  // The node and its signal "v(node)"; none for an empty node, "0" or "Ground".
  void SetInputNode(std::string_view node);
  void SetOutputNode(std::string_view node);
  // The reading from the stored magnitudes (nothing while the fundamental is 0), then shown.
  void ComputeReading();
  // "Distometer(in:<input> out:<output>)" unless it has a title.
  CString Caption() const;
  // The quantity the reading measures: "2nd" … "5th" or "THD" (the last flag set of 2nd, 3rd,
  // 4th, 5th, THD decides), "THD" when none is set.
  const char* MeasureName() const;

  std::unique_ptr<SavedHarmonicChart> m_savedChart;
  double m_freq = 1000.0;    // test frequency, Hz
  double m_distortion = 0;   // the reading, a ratio
  double m_amp = 1.0;        // sine peak, V
  double m_offset = 0.0;     // V
  double m_rangePct = 5.0;   // meter range in percent
  double m_rangeDb = -20.0;  // meter range in dB
  // Harmonic k at element k - 1; element 0 is the fundamental.
  std::array<double, kHarmonics> m_harmonicMag{};
  bool m_isPercentage = true;
  bool m_auto = false;
  bool m_isH2 = false, m_isH3 = false, m_isH4 = false, m_isH5 = false;
  bool m_isTHD = true;
  CString m_posSignal, m_negSignal;
  CString m_inputNode = "1", m_outputNode = "1";
};

}  // namespace zantrax
