#include <cmath>
#include <utility>
#include <vector>

#include "zantrax/wizards/FilterValues.h"

// The op-amp filters, codes 13 to 36: Sallen-Key sections of unity gain or of equal parts with a
// gain of 1 + k (10 kOhm from -IN to ground, 10 kOhm k to the output), multiple-feedback sections
// for the inverting codes, first-order RC sections with a follower. Low-pass codes work from R,
// high-pass codes from C; "Buffered" selects the B template and leaves the values alone.
namespace zantrax {

namespace {

// The helpers of the op-amp rows, apart from the other ranges' in the unity build.
namespace opamp_rows {

using P = FilterPart;

// What a value multiplies: the entered R or C, the normalised C0 = 1/(2 pi R f) or
// R0 = 1/(2 pi C f), or the 10 kOhm of a gain divider.
enum class Base { R, C, C0, R0, TenK };

// base * k, or base / k when dividing.
struct Factor {
  double k = 1;
  bool divide = false;
};

constexpr Factor Times(double k) { return {k, false}; }
constexpr Factor Over(double k) { return {k, true}; }
constexpr Factor kOne = Times(1);

struct Rule {
  std::vector<FilterPart> parts;
  Base base;
  // Butterworth, Bessel, Gaussian, Linkwitz-Riley.
  std::array<Factor, 4> by;
};

// A rule that does not depend on the alignment.
Rule Fixed(std::vector<FilterPart> parts, Base base) {
  return {std::move(parts), base, {kOne, kOne, kOne, kOne}};
}

const double kSqrt2 = std::sqrt(2.0);
const double kSqrt3 = std::sqrt(3.0);
const double kSqrt075 = std::sqrt(0.75);

// The rules of one code (each part is named by one rule).
const std::vector<Rule>& RulesOf(int code) {
  // Third-order codes have three columns; their fourth repeats Butterworth's, unused.
  static const std::vector<Rule> k13 = {Fixed({P::R1}, Base::R), Fixed({P::C1}, Base::C0)};
  static const std::vector<Rule> k14 = {Fixed({P::R1, P::R2}, Base::R),
                                                  Fixed({P::C1}, Base::C0)};
  static const std::vector<Rule> k15 = {Fixed({P::C1}, Base::C), Fixed({P::R1}, Base::R0)};
  static const std::vector<Rule> k16 = {Fixed({P::C1}, Base::C),
                                                  Fixed({P::R1, P::R2}, Base::R0)};
  static const std::vector<Rule> k17 = {
      Fixed({P::R1, P::R2}, Base::R),
      {{P::C1}, Base::C0, {Times(kSqrt2), Over(kSqrt075), Times(1.082524), kOne}},
      {{P::C2}, Base::C0, {Over(kSqrt2), Times(kSqrt075), Times(0.923627), kOne}}};
  static const Rule kEqualGain2nd = {
      {P::R4}, Base::TenK, {Times(0.58578), Times(0.26795), Times(0.1522), Times(0)}};
  static const std::vector<Rule> k18 = {Fixed({P::R1, P::R2}, Base::R),
                                                  Fixed({P::C1, P::C2}, Base::C0),
                                                  Fixed({P::R3}, Base::TenK), kEqualGain2nd};
  static const std::vector<Rule> k19 = {
      Fixed({P::R1, P::R2, P::R3}, Base::R),
      {{P::C1}, Base::C0, {Times(2.1213), Times(1.73227), Times(1.62357), Times(1.5)}},
      {{P::C2}, Base::C0, {Over(2.1213), Over(1.73227), Over(1.62357), Over(1.5)}}};
  static const std::vector<Rule> k20 = {
      Fixed({P::C1, P::C2}, Base::C),
      {{P::R1}, Base::R0, {Over(kSqrt2), Times(kSqrt075), Over(1.082524), kOne}},
      {{P::R2}, Base::R0, {Times(kSqrt2), Over(kSqrt075), Times(1.082524), kOne}}};
  static const std::vector<Rule> k21 = {Fixed({P::C1, P::C2}, Base::C),
                                                  Fixed({P::R1, P::R2}, Base::R0),
                                                  Fixed({P::R3}, Base::TenK), kEqualGain2nd};
  static const std::vector<Rule> k22 = {
      Fixed({P::C1, P::C2, P::C3}, Base::C),
      {{P::R1}, Base::R0, {Over(3 / kSqrt2), Over(kSqrt3), Times(0.61616), Over(1.5)}},
      {{P::R2}, Base::R0, {Times(3 / kSqrt2), Times(kSqrt3), Times(1.62294), Times(1.5)}}};
  static const std::vector<Rule> k23 = {
      Fixed({P::R1, P::R2, P::R3}, Base::R),
      {{P::C1}, Base::C0, {Times(1.3917), Times(1.39235), Times(1.37036), Times(1.3917)}},
      {{P::C2}, Base::C0, {Times(3.5468), Times(2.0068), Times(1.6914), Times(3.5468)}},
      {{P::C3}, Base::C0, {Times(0.2024), Times(0.3579), Times(0.431467), Times(0.2024)}}};
  static const std::vector<Rule> k24 = {
      Fixed({P::R1, P::R2, P::R3}, Base::R),
      {{P::C1}, Base::C0, {Times(2), Over(0.7458), Times(1.17307), Times(2)}},
      {{P::C2}, Base::C0, {Times(0.5), Over(1.424846), Times(0.7992), Times(0.5)}},
      {{P::C3}, Base::C0, {kOne, Times(1.06202), Times(1.06688), kOne}}};
  static const std::vector<Rule> k25 = {
      Fixed({P::R1, P::R2}, Base::R), Fixed({P::R4}, Base::TenK),
      {{P::R3}, Base::R, {kOne, Times(1.09456), Times(1.101882), kOne}},
      {{P::R5}, Base::TenK, {kOne, Times(0.5529), Times(0.3495), kOne}},
      {{P::C1, P::C2, P::C3}, Base::C0, {kOne, Times(0.970123), Times(0.968), kOne}}};
  static const std::vector<Rule> k26 = {
      Fixed({P::R1, P::R2, P::R3, P::R4}, Base::R),
      {{P::C1}, Base::C0, {kOne, Times(1.06202), Times(1.067), kOne}},
      {{P::C2}, Base::C0, {Times(3), Times(2.01188), Times(1.75992), Times(3)}},
      {{P::C3}, Base::C0, {Over(3), Times(0.468034), Times(0.5326), Over(3)}}};
  static const std::vector<Rule> k27 = {
      Fixed({P::C1, P::C2, P::C3}, Base::C),
      {{P::R1}, Base::R0, {Times(0.718168), Times(0.71816), Times(0.729478), Times(0.718168)}},
      {{P::R2}, Base::R0, {Times(0.281926), Times(0.4983), Over(1.6914), Times(0.281926)}},
      {{P::R3}, Base::R0, {Times(4.9392), Times(2.79413), Over(0.431467), Times(4.9392)}}};
  static const std::vector<Rule> k28 = {
      Fixed({P::C1, P::C2, P::C3}, Base::C),
      {{P::R1}, Base::R0, {Times(0.5), Times(0.7458), Times(0.852628), Times(0.5)}},
      {{P::R2}, Base::R0, {Times(2), Times(1.42374), Times(1.25161), Times(2)}},
      {{P::R3}, Base::R0, {kOne, Times(0.94162), Times(0.937207), kOne}}};
  static const std::vector<Rule> k29 = {
      Fixed({P::C1, P::C2, P::C3}, Base::C), Fixed({P::R4}, Base::TenK),
      {{P::R1, P::R2}, Base::R0, {kOne, Times(1.0305), Times(1.03295), kOne}},
      {{P::R3}, Base::R0, {kOne, Times(0.94162), Times(0.937207), kOne}},
      {{P::R5}, Base::TenK, {kOne, Times(0.5529), Times(0.349513), kOne}}};
  static const std::vector<Rule> k30 = {
      Fixed({P::C1, P::C2, P::C3, P::C4}, Base::C),
      {{P::R1}, Base::R0, {kOne, Over(1.06202), Over(1.067), kOne}},
      {{P::R2}, Base::R0, {Over(3), Over(2.01188), Over(1.75992), Over(3)}},
      {{P::R3}, Base::R0, {Times(3), Over(0.468034), Over(0.5326), Times(3)}}};
  static const std::vector<Rule> k31 = {
      Fixed({P::R1, P::R2, P::R3, P::R4}, Base::R),
      {{P::C1}, Base::C0, {Times(1.08264), Times(1.1052), Times(1.09767), Times(1.414)}},
      {{P::C2}, Base::C0, {Times(0.92363), Times(1.0141), Times(1.0367), Times(0.7071)}},
      {{P::C3}, Base::C0, {Times(2.61295), Times(1.52178), Times(1.25978), Times(1.414)}},
      {{P::C4}, Base::C0, {Times(0.38267), Times(0.58622), Times(0.697433), Times(0.7071)}}};
  static const Rule kEqualGain4thFirst = {
      {P::R4}, Base::TenK, {Times(0.1522), Times(0.08405), Times(0.0561), Times(0.5858)}};
  static const Rule kEqualGain4thSecond = {
      {P::R8}, Base::TenK, {Times(1.235), Times(0.7586), Times(0.5118), Times(0.5858)}};
  static const std::vector<Rule> k32 = {
      Fixed({P::R1, P::R2, P::R5, P::R6}, Base::R), Fixed({P::R3, P::R7}, Base::TenK),
      kEqualGain4thFirst, kEqualGain4thSecond,
      {{P::C1, P::C2}, Base::C0, {kOne, Times(1.05887), Times(1.06696), kOne}},
      {{P::C3, P::C4}, Base::C0, {kOne, Times(0.944287), Times(0.937207), kOne}}};
  static const std::vector<Rule> k33 = {
      Fixed({P::C1, P::C2, P::C3, P::C4}, Base::C),
      {{P::R1}, Base::R0, {Over(1.08264), Times(0.90478), Times(0.91106), Over(1.414)}},
      {{P::R2}, Base::R0, {Over(0.92363), Times(0.985832), Times(0.96447), Over(0.7071)}},
      {{P::R3}, Base::R0, {Over(2.61295), Times(0.65722), Over(1.25978), Over(1.414)}},
      {{P::R4}, Base::R0, {Over(0.38267), Times(1.7052565), Over(0.697433), Over(0.7071)}}};
  static const std::vector<Rule> k34 = {
      Fixed({P::C1, P::C2}, Base::C), Fixed({P::R3, P::R7}, Base::TenK),
      kEqualGain4thFirst, kEqualGain4thSecond,
      {{P::R1, P::R2, P::R5, P::R6}, Base::R0, {kOne, Over(1.0587), Over(1.067), kOne}},
      {{P::C3, P::C4}, Base::C, {kOne, Times(1.0587 / 0.944), Times(1.067 / 0.9373), kOne}}};
  static const std::vector<Rule> k35 = {
      Fixed({P::R1, P::R2, P::R3, P::R4, P::R5}, Base::R),
      {{P::C1}, Base::C0, {Times(1.6235), Times(1.658132), Times(1.64619), Times(2.1213)}},
      {{P::C2}, Base::C0, {Times(0.61594), Times(0.67607), Times(0.69115), Over(2.1213)}},
      {{P::C3}, Base::C0, {Times(2.61295), Times(1.521787), Times(1.25978), Times(1.414)}},
      {{P::C4}, Base::C0, {Times(0.38267), Times(0.58622), Times(0.69743), Over(1.414)}}};
  static const std::vector<Rule> k36 = {
      Fixed({P::C1, P::C2, P::C3, P::C4, P::C5}, Base::C),
      {{P::R1}, Base::R0, {Times(0.61594), Times(0.603), Times(0.60702), Over(2.1213)}},
      {{P::R2}, Base::R0, {Times(1.6235), Times(1.4784), Times(1.44638), Times(2.1213)}},
      {{P::R3}, Base::R0, {Times(0.38267), Times(0.65722), Times(0.793566), Over(1.414)}},
      {{P::R4}, Base::R0, {Times(2.61295), Times(1.705885), Times(1.433195), Over(0.7071)}}};
  static const std::vector<Rule> kNone = {};
  switch (code) {
    case 13: return k13;
    case 14: return k14;
    case 15: return k15;
    case 16: return k16;
    case 17: return k17;
    case 18: return k18;
    case 19: return k19;
    case 20: return k20;
    case 21: return k21;
    case 22: return k22;
    case 23: return k23;
    case 24: return k24;
    case 25: return k25;
    case 26: return k26;
    case 27: return k27;
    case 28: return k28;
    case 29: return k29;
    case 30: return k30;
    case 31: return k31;
    case 32: return k32;
    case 33: return k33;
    case 34: return k34;
    case 35: return k35;
    case 36: return k36;
    default: return kNone;
  }
}

}  // namespace opamp_rows

}  // namespace

void OpAmpFilterValues(const FilterInputs& in, FilterValueTexts& out) {
  using namespace opamp_rows;
  const int code = in.Code();
  if (code < 13 || code > 36) return;
  const FilterBases b = ComputeFilterBases(in);
  // First-order codes are always Butterworth; third-order codes have no Linkwitz-Riley column
  // (the page never asks for one) and take Butterworth's.
  const FilterAlignment alignment = in.Alignment();
  const bool firstOrder = code <= 16;
  const bool thirdOrder = code >= 23 && code <= 30;
  const int column = firstOrder || (thirdOrder && alignment == FilterAlignment::LinkwitzRiley)
                         ? 0
                         : static_cast<int>(alignment);
  for (const Rule& rule : RulesOf(code)) {
    double base = 0;
    switch (rule.base) {
      case Base::R: base = in.R(); break;
      case Base::C: base = in.C(); break;
      case Base::C0: base = b.C0; break;
      case Base::R0: base = b.R0; break;
      case Base::TenK: base = 10000; break;
    }
    const Factor& factor = rule.by[static_cast<std::size_t>(column)];
    const double value = factor.divide ? base / factor.k : base * factor.k;
    for (FilterPart part : rule.parts) out.Set(part, value);
  }
}

}  // namespace zantrax
