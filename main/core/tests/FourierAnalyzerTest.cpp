/*
 * Checks the spectrum code from the bottom up: the in-place FFT, the power-of-two helper and the
 * linear resampling on their own, then the analyzer that yields amplitudes, phases and marks. The
 * analyzer tests hand over samples and settings first, call Update, and only then read the results
 * by index. The test signals are built from tones that fit a whole number of cycles into the
 * duration, so a tone falls exactly on a spectrum point and its amplitude can be compared closely.
 */
#include "zantrax/core/FourierAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zantrax {
namespace {

constexpr double kPi = std::numbers::pi;

// count samples over duration of the sum of amplitude sin(2 pi f t) terms, plus offset.
std::vector<double> Tones(std::size_t count, double duration, double offset,
                          std::initializer_list<std::pair<double, double>> tones) {
  std::vector<double> v(count, offset);
  for (std::size_t k = 0; k < count; ++k) {
    // The end point t = duration is left out, so the block repeats without a doubled sample: 1000
    // Hz over 0.01 s gives exactly 10 cycles.
    const double t = duration * static_cast<double>(k) / static_cast<double>(count);
    for (auto [f, a] : tones) v[k] += a * std::sin(2 * kPi * f * t);
  }
  return v;
}

double AmplitudeAt(const CSpectrumAnalyzer& a, double f) {
  for (std::size_t i = 0; i < a.Frequencies().size(); ++i)
    if (std::abs(a.Frequencies()[i] - f) < 1e-6) return a.Amplitudes()[i];
  ADD_FAILURE() << "no point at " << f;
  // NaN compares false with everything, so the caller's EXPECT_NEAR fails as well instead of
  // passing on a made-up amplitude.
  return NAN;
}

TEST(FftRadix2Test, MatchesTheDirectSumAndRefusesOtherLengths) {
  std::vector<std::complex<double>> data(16);
  for (std::size_t k = 0; k < data.size(); ++k) data[k] = {std::cos(0.3 * k * k), 0.1 * k};
  // The transform overwrites its argument, so the direct sum needs a copy of the samples.
  const auto input = data;
  ASSERT_TRUE(FftRadix2(data));
  for (std::size_t m = 0; m < data.size(); ++m) {
    std::complex<double> sum;
    for (std::size_t k = 0; k < input.size(); ++k)
      sum += input[k] * std::polar(1.0, -2 * kPi * double(m * k) / double(input.size()));
    EXPECT_NEAR(std::abs(data[m] - sum), 0.0, 1e-9) << m;
  }
  // 12 is not a power of two. A transform of twelve ones would put 0 at index 3, so finding 1
  // there shows that the refused data was left as it was.
  std::vector<std::complex<double>> odd(12, {1.0, 0.0});
  EXPECT_FALSE(FftRadix2(odd));
  EXPECT_EQ(odd[3], std::complex<double>(1.0, 0.0));
}

TEST(FourierAnalyzerTest, PowerOfTwoAtLeast) {
  // A length of 0 gives 1, a power of two gives itself, and 1200 goes up to 2048.
  for (auto [n, p] : std::vector<std::pair<std::size_t, std::size_t>>{
           {0, 1}, {1, 1}, {2, 2}, {3, 4}, {1024, 1024}, {1200, 2048}})
    EXPECT_EQ(PowerOfTwoAtLeast(n), p) << n;
}

TEST(FourierAnalyzerTest, LinearInterpolationContinuesTheEndSegments) {
  std::vector<double> yi;
  // At x = 0 the value lies halfway between 0.04 and 0.09, giving 0.065. At 0.2, past the last x,
  // the last slope of 0.07 per 0.1 is carried on: 0.16 + 0.05 * 0.7 = 0.195.
  ASSERT_TRUE(InterpolateLinear({-0.05, 0.05, 0.15}, {0.04, 0.09, 0.16}, {0.0, 0.1, 0.2}, yi));
  EXPECT_NEAR(yi[0], 0.065, 1e-12);
  EXPECT_NEAR(yi[1], 0.125, 1e-12);
  EXPECT_NEAR(yi[2], 0.195, 1e-12);
  // One point has no slope to follow, and in the next call the x and y lengths differ; both are
  // refused.
  EXPECT_FALSE(InterpolateLinear({1.0}, {2.0}, {1.0}, yi));
  EXPECT_FALSE(InterpolateLinear({1.0, 2.0}, {2.0}, {1.0}, yi));
}

// 1024 samples over 10 ms with zero padding 2: points every 50 Hz.
TEST(FourierAnalyzerTest, ASineReadsItsAmplitudeWithEveryWindow) {
  for (SpectrumWindow window : {SpectrumWindow::Rectangular, SpectrumWindow::Hanning,
                                SpectrumWindow::Hamming, SpectrumWindow::Blackman}) {
    CSpectrumAnalyzer a;
    a.SetInput(Tones(1024, 0.01, 0.5, {{1000, 1.0}}), 0.01);
    SpectrumSettings s;
    s.window = window;
    a.SetSettings(s);
    a.Update();
    // 1024 samples padded to 2048 leave 2048 / 2 + 1 = 1025 points, with 0 Hz and the highest
    // frequency both included.
    ASSERT_EQ(a.Frequencies().size(), 1025u);
    EXPECT_DOUBLE_EQ(a.Frequencies()[1], 50.0);
    EXPECT_NEAR(AmplitudeAt(a, 1000), 1.0, 1e-6) << int(window);
    // The offset of 0.5 reads as 0.5 at 0 Hz, so this point follows the same amplitude scale as
    // the sine and is not doubled.
    EXPECT_NEAR(AmplitudeAt(a, 0), 0.5, 1e-6) << int(window);
    // Decibels are relative to an amplitude of 1: the sine reads 0 dB and the offset about -6.02
    // dB.
    s.decibels = true;
    a.SetSettings(s);
    a.Update();
    EXPECT_NEAR(AmplitudeAt(a, 1000), 0.0, 1e-5);
    EXPECT_NEAR(AmplitudeAt(a, 0), 20 * std::log10(0.5), 1e-5);
  }
}

TEST(FourierAnalyzerTest, PhaseOfACosineAndASine) {
  CSpectrumAnalyzer a;
  std::vector<double> v(256);
  for (std::size_t k = 0; k < v.size(); ++k) v[k] = std::cos(2 * kPi * 8 * k / 256.0);
  a.SetInput(v, 1.0);
  // With a duration of 1 s and no finer spacing from padding, index 8 is the 8 Hz point that both
  // tones fall on.
  a.SetSettings({SpectrumWindow::Rectangular, 1, 6, false, 10});
  a.Update();
  EXPECT_NEAR(a.Phases()[8], 0.0, 1e-9);
  a.SetInput(Tones(256, 1.0, 0.0, {{8, 1.0}}), 1.0);
  a.Update();
  // Phases are counted from a cosine, so a sine lags by a quarter turn.
  EXPECT_NEAR(a.Phases()[8], -kPi / 2, 1e-9);
}

TEST(FourierAnalyzerTest, NoSpectrumFromTooFewOrUnevenSamples) {
  CSpectrumAnalyzer a;
  // Lengths 0, 1 and 3 give no spectrum, and asking for marks on the empty result gives an empty
  // list.
  for (std::vector<double> v : {std::vector<double>{}, {1.0}, {1.0, 2.0, 3.0}}) {
    a.SetInput(v, 1.0);
    a.Update();
    EXPECT_TRUE(a.Frequencies().empty());
    EXPECT_TRUE(a.Marks(SpectrumMarkMode::Single, 0.0).empty());
  }
  // Two samples would be enough, but a duration of zero leaves no frequency scale.
  a.SetInput({1.0, 2.0}, 0.0);
  a.Update();
  EXPECT_TRUE(a.Amplitudes().empty());
}

TEST(FourierAnalyzerTest, ParameterUpdateRunsOnChangesOnly) {
  CSpectrumAnalyzer a;
  int updates = 0;
  a.onParameterUpdate = [&] { ++updates; };
  // Setting equal settings does not call the callback; one changed field calls it once.
  a.SetSettings(a.Settings());
  EXPECT_EQ(updates, 0);
  SpectrumSettings s = a.Settings();
  s.zeroPadding = 4;
  a.SetSettings(s);
  EXPECT_EQ(updates, 1);
}

// One click on a spectrum and the marks it must give. The click is a frequency in Hz and need not
// hit a point: 1100 finds the peak at 1000, while free style takes the nearest point, so 1610
// gives 1600 with no peak there.
struct MarkCase {
  const char* name;
  std::vector<double> samples;
  SpectrumMarkMode mode;
  double click;
  std::vector<double> frequencies;  // marked, rising
};

TEST(FourierAnalyzerTest, MarkModes) {
  const auto harmonic = Tones(1024, 0.01, 0.0, {{1000, 1.0}, {3000, 0.3}});
  const auto sidebands = Tones(1024, 0.01, 0.0, {{2000, 1.0}, {1500, 0.25}, {2500, 0.25}});
  const auto two = Tones(1024, 0.01, 0.0,
                         {{3000, 1.0}, {2500, 0.25}, {3500, 0.25}, {2000, 0.1}, {4000, 0.1}});
  const std::vector<MarkCase> cases{
      {"single", harmonic, SpectrumMarkMode::Single, 1100, {1000}},
      {"harmonic", harmonic, SpectrumMarkMode::Harmonic, 1100,
       {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000}},
      {"sidebands 1", sidebands, SpectrumMarkMode::SideBand, 2000, {1500, 2000, 2500}},
      {"sidebands 2", two, SpectrumMarkMode::Modes, 3050, {2000, 2500, 3000, 3500, 4000}},
      {"freestyle", harmonic, SpectrumMarkMode::FreeStyle, 1610, {1600}},
  };
  for (const MarkCase& c : cases) {
    CSpectrumAnalyzer a;
    a.SetInput(c.samples, 0.01);
    a.Update();
    std::vector<double> marked;
    for (int i : a.Marks(c.mode, c.click)) marked.push_back(a.Frequencies()[std::size_t(i)]);
    // Marks returns point indices, and the comparison is exact, so their rising order counts too.
    // The harmonic case expects ten multiples of 1000 although only 1000 and 3000 carry a tone.
    EXPECT_EQ(marked, c.frequencies) << c.name;
  }
}

}  // namespace
}  // namespace zantrax
