#pragma once
// Spectra of evenly sampled signals: the in-place radix-2 FFT, linear resampling onto an even
// grid, and the spectrum analyzer with its peak marking. Plain arrays of doubles; no Qt.
#include <complex>
#include <cstddef>
#include <functional>
#include <vector>

namespace zantrax {

// The smallest power of two that is at least n (1 for n of 0 or 1).
std::size_t PowerOfTwoAtLeast(std::size_t n);

// The discrete Fourier transform X[m] = sum x[k] e^(-2 pi i m k / n), in place; false (data
// unchanged) unless the length is a power of two.
bool FftRadix2(std::vector<std::complex<double>>& data);

// The values at xi of the piecewise-linear function through (x, y), x rising; points before
// the first or after the last x continue its end segment. False (yi unchanged) with fewer than
// two points or lengths that differ.
bool InterpolateLinear(const std::vector<double>& x, const std::vector<double>& y,
                       const std::vector<double>& xi, std::vector<double>& yi);

enum class SpectrumWindow : int { Rectangular = 0, Hanning = 1, Hamming = 2, Blackman = 3 };

// The analyzer's settings.
struct SpectrumSettings {
  SpectrumWindow window = SpectrumWindow::Hanning;
  int zeroPadding = 2;      // 1, 2, 4 or 8
  double mainlobeWidth = 6;  // unpadded bins; a mark's band is half of it on each side
  bool decibels = false;    // amplitudes as 20 log10
  int harmonicsCount = 10;
  bool operator==(const SpectrumSettings&) const = default;
};

// How a click on the spectrum is marked (the mark-mode list's item index).
enum class SpectrumMarkMode : int {
  Single = 0,
  Harmonic = 1,
  SideBand = 2,
  Modes = 3,
  FreeStyle = 4
};

// The spectrum of one sampled signal: sampling frequency fs = count / samplingTime, the
// periodic window over the samples, zero padded to count x zeroPadding points; points at
// m fs / L for m = 0 ... L/2, amplitude 2|X[m]| / sum w (|X[0]| / sum w at 0 Hz), phase in
// (-pi, pi]. A sine at a point's frequency reads its amplitude.
class CSpectrumAnalyzer {
 public:
  // The samples and their window's duration; Update computes the spectrum.
  void SetInput(std::vector<double> samples, double samplingTime);
  const std::vector<double>& Samples() const { return m_samples; }
  double SamplingTime() const { return m_samplingTime; }
  double SamplingFrequency() const;

  const SpectrumSettings& Settings() const { return m_settings; }
  // New settings; a change runs onParameterUpdate.
  void SetSettings(const SpectrumSettings& settings);
  std::function<void()> onParameterUpdate;

  // Recomputes the spectrum from the samples (empty without two samples of a power-of-two
  // count and a positive sampling time).
  void Update();
  const std::vector<double>& Frequencies() const { return m_frequencies; }
  const std::vector<double>& Amplitudes() const { return m_amplitudes; }
  const std::vector<double>& Phases() const { return m_phases; }
  // The spacing of unpadded bins, fs / count.
  double BinWidth() const;

  // The points (indices, rising) a click at that frequency marks in the mode; none without a
  // spectrum.
  std::vector<int> Marks(SpectrumMarkMode mode, double frequency) const;

 private:
  int NearestPoint(double frequency) const;
  // The largest point with lo <= index <= hi (clipped), skipping those in [skipLo, skipHi];
  // -1 when there is none.
  int LargestIn(int lo, int hi, int skipLo = 1, int skipHi = 0) const;
  int BandPoints() const;
  double LinearAt(int point) const;  // the point's amplitude, not in decibels

  std::vector<double> m_samples;
  double m_samplingTime = 0.0;
  SpectrumSettings m_settings;
  std::vector<double> m_frequencies, m_amplitudes, m_phases;
};

}  // namespace zantrax
