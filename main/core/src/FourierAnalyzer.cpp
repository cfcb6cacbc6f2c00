// The radix-2 FFT, linear resampling and the spectrum analyzer.
#include "zantrax/core/FourierAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zantrax {

std::size_t PowerOfTwoAtLeast(std::size_t n) {
  std::size_t p = 1;
  while (p < n) p <<= 1;
  return p;
}

bool FftRadix2(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  if (n == 0 || (n & (n - 1)) != 0) return false;
  // Bit-reversed order.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // One table of twiddles for the last stage; earlier stages stride through it.
  std::vector<std::complex<double>> twiddle(n / 2);
  for (std::size_t k = 0; k < n / 2; ++k)
    twiddle[k] = std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(k) /
                                     static_cast<double>(n));
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::size_t half = len / 2, stride = n / len;
    for (std::size_t start = 0; start < n; start += len)
      for (std::size_t k = 0; k < half; ++k) {
        const std::complex<double> t = twiddle[k * stride] * data[start + k + half];
        data[start + k + half] = data[start + k] - t;
        data[start + k] += t;
      }
  }
  return true;
}

bool InterpolateLinear(const std::vector<double>& x, const std::vector<double>& y,
                       const std::vector<double>& xi, std::vector<double>& yi) {
  if (x.size() < 2 || x.size() != y.size()) return false;
  yi.resize(xi.size());
  std::size_t seg = 0;  // the segment x[seg] ... x[seg + 1]
  const std::size_t last = x.size() - 2;
  for (std::size_t i = 0; i < xi.size(); ++i) {
    const double at = xi[i];
    // xi usually rises: walk on from the last segment, else search afresh.
    if (seg > 0 && at < x[seg]) seg = 0;
    while (seg < last && at > x[seg + 1]) ++seg;
    const double dx = x[seg + 1] - x[seg];
    const double share = dx != 0 ? (at - x[seg]) / dx : 0.0;
    yi[i] = y[seg] + share * (y[seg + 1] - y[seg]);
  }
  return true;
}

void CSpectrumAnalyzer::SetInput(std::vector<double> samples, double samplingTime) {
  m_samples = std::move(samples);
  m_samplingTime = samplingTime;
}

double CSpectrumAnalyzer::SamplingFrequency() const {
  return m_samplingTime > 0 ? static_cast<double>(m_samples.size()) / m_samplingTime : 0.0;
}

double CSpectrumAnalyzer::BinWidth() const {
  return m_samplingTime > 0 ? 1.0 / m_samplingTime : 0.0;
}

void CSpectrumAnalyzer::SetSettings(const SpectrumSettings& settings) {
  if (settings == m_settings) return;
  m_settings = settings;
  if (m_settings.zeroPadding < 1) m_settings.zeroPadding = 1;
  if (onParameterUpdate) onParameterUpdate();
}

namespace {

double WindowValue(SpectrumWindow window, std::size_t k, std::size_t count) {
  const double a = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(count);
  switch (window) {
    case SpectrumWindow::Hanning:
      return 0.5 - 0.5 * std::cos(a);
    case SpectrumWindow::Hamming:
      return 0.54 - 0.46 * std::cos(a);
    case SpectrumWindow::Blackman:
      return 0.42 - 0.5 * std::cos(a) + 0.08 * std::cos(2.0 * a);
    case SpectrumWindow::Rectangular:
      break;
  }
  return 1.0;
}

}  // namespace

void CSpectrumAnalyzer::Update() {
  m_frequencies.clear();
  m_amplitudes.clear();
  m_phases.clear();
  const std::size_t count = m_samples.size();
  if (count < 2 || (count & (count - 1)) != 0 || !(m_samplingTime > 0)) return;
  const std::size_t length = count * static_cast<std::size_t>(m_settings.zeroPadding);
  std::vector<std::complex<double>> data(length);
  double windowSum = 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    const double w = WindowValue(m_settings.window, k, count);
    windowSum += w;
    data[k] = m_samples[k] * w;
  }
  FftRadix2(data);
  const double fs = SamplingFrequency();
  const std::size_t points = length / 2 + 1;
  m_frequencies.resize(points);
  m_amplitudes.resize(points);
  m_phases.resize(points);
  for (std::size_t m = 0; m < points; ++m) {
    m_frequencies[m] = static_cast<double>(m) * fs / static_cast<double>(length);
    double amplitude = (m == 0 ? 1.0 : 2.0) * std::abs(data[m]) / windowSum;
    if (m_settings.decibels) amplitude = 20.0 * std::log10(std::max(amplitude, 1e-300));
    m_amplitudes[m] = amplitude;
    double phase = std::atan2(data[m].imag(), data[m].real());
    if (phase <= -std::numbers::pi) phase = std::numbers::pi;
    m_phases[m] = phase;
  }
}

int CSpectrumAnalyzer::NearestPoint(double frequency) const {
  if (m_frequencies.size() < 2) return m_frequencies.empty() ? -1 : 0;
  const double step = m_frequencies[1] - m_frequencies[0];
  const long at = std::lround(frequency / step);
  return static_cast<int>(std::clamp<long>(at, 0, static_cast<long>(m_frequencies.size()) - 1));
}

double CSpectrumAnalyzer::LinearAt(int point) const {
  const double a = m_amplitudes[static_cast<std::size_t>(point)];
  return m_settings.decibels ? std::pow(10.0, a / 20.0) : a;
}

int CSpectrumAnalyzer::BandPoints() const {
  return std::max(1, static_cast<int>(std::lround(m_settings.mainlobeWidth / 2.0 *
                                                  m_settings.zeroPadding)));
}

int CSpectrumAnalyzer::LargestIn(int lo, int hi, int skipLo, int skipHi) const {
  lo = std::max(lo, 0);
  hi = std::min(hi, static_cast<int>(m_amplitudes.size()) - 1);
  int best = -1;
  for (int i = lo; i <= hi; ++i) {
    if (i >= skipLo && i <= skipHi) continue;
    if (best < 0 || m_amplitudes[static_cast<std::size_t>(i)] >
                        m_amplitudes[static_cast<std::size_t>(best)])
      best = i;
  }
  return best;
}

std::vector<int> CSpectrumAnalyzer::Marks(SpectrumMarkMode mode, double frequency) const {
  std::vector<int> marks;
  const int click = NearestPoint(frequency);
  if (click < 0) return marks;
  if (mode == SpectrumMarkMode::FreeStyle) return {click};
  const int band = BandPoints();
  const int peak = LargestIn(click - band, click + band);
  marks.push_back(peak);
  switch (mode) {
    case SpectrumMarkMode::Harmonic: {
      if (peak <= 0) break;
      const int last = static_cast<int>(m_amplitudes.size()) - 1;
      for (int k = 2; k <= m_settings.harmonicsCount; ++k) {
        const int centre = peak * k;
        if (centre - band > last) break;
        int h = LargestIn(centre - band, centre + band);
        // A band whose points all lie below the side-lobe floor (40 dB under the fundamental)
        // holds only leakage: the harmonic is marked at its centre.
        if (centre <= last && h >= 0 && LinearAt(h) < 0.01 * LinearAt(peak)) h = centre;
        if (h >= 0) marks.push_back(h);
      }
      break;
    }
    case SpectrumMarkMode::SideBand:
    case SpectrumMarkMode::Modes: {
      const int perSide = mode == SpectrumMarkMode::SideBand ? 1 : 2;
      // Each side: outside the peak's band, within the next two bands.
      for (int side : {-1, 1}) {
        const int nearEnd = peak + side * (band + 1), farEnd = peak + side * 5 * band;
        const int lo = std::min(nearEnd, farEnd), hi = std::max(nearEnd, farEnd);
        const int first = LargestIn(lo, hi);
        if (first < 0) continue;
        marks.push_back(first);
        if (perSide == 2)
          if (const int second = LargestIn(lo, hi, first - band, first + band); second >= 0)
            marks.push_back(second);
      }
      break;
    }
    default:
      break;
  }
  std::sort(marks.begin(), marks.end());
  marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
  return marks;
}

}  // namespace zantrax
