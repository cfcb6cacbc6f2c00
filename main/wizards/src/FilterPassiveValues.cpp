/*
 * Works out the part values of the passive RC and LCR filters, type codes 1 to 12.
 * PassiveFilterValues takes a base capacitor and a base inductor from ComputeFilterBases, scales
 * them by factors chosen by alignment, and writes the results as texts into the caller's
 * FilterValueTexts. R1 is the entered resistance, unscaled. A part that a code does not set is
 * left as it was.
 */
#include <cmath>
#include <numbers>

#include "zantrax/core/Formats1.h"
#include "zantrax/wizards/FilterValues.h"

namespace zantrax {

namespace {

// One LCR part's factors by alignment: Butterworth, Bessel, Gaussian, Linkwitz-Riley.
struct PassiveFactors {
  double bw, bs, g, lr;
  double Of(FilterAlignment a) const {
    switch (a) {
      case FilterAlignment::Bessel: return bs;
      case FilterAlignment::Gaussian: return g;
      case FilterAlignment::LinkwitzRiley: return lr;
      // Butterworth leaves the switch, so the return below it also serves a value outside the four
      // named ones.
      case FilterAlignment::Butterworth: break;
    }
    return bw;
  }
};

}  // namespace

void PassiveFilterValues(const FilterInputs& in, FilterValueTexts& out) {
  using P = FilterPart;
  const int code = in.Code();
  if (code < 1 || code > 12) return;  // code 0: the page's error, no values
  const FilterBases b = ComputeFilterBases(in);
  const double R = in.R(), f = in.f;
  const FilterAlignment a = in.Alignment();
  const bool lr = a == FilterAlignment::LinkwitzRiley;
  const double sqrt2 = std::sqrt(2.0), sqrt3 = std::sqrt(3.0);
  out.Set(P::R1, R);
  switch (code) {
    case 1:
    case 3:
      out.Set(P::C1, b.C0);
      break;
    case 2:
    case 4:
      out.Set(P::L1, b.L0);
      break;
    // The second section has ten times the resistance and a tenth of the capacitance, so it loads
    // the first only lightly and keeps the same R*C product.
    case 5:
    case 7:
      out.Set(P::R2, 10 * R);
      out.Set(P::C1, b.C0);
      out.Set(P::C2, code == 5 ? 1 / (2 * std::numbers::pi * (10 * R) * f) : 0.1 * b.C0);
      break;
    // The C1 and L1 factors multiply to about 1, so L1*C1 equals C0*L0 and the resonance stays at
    // f; alignment changes only the damping. Butterworth at 10 kOhm and 1 kHz: 0.7071 * 15.9 nF =
    // 11.3 nF and 1.4142 * 1.59 H = 2.25 H.
    case 6: {
      const double c1 = PassiveFactors{1 / sqrt2, 1 / sqrt3, 0.54117, 0.5}.Of(a) * b.C0;
      // Written in the plain decimal form, except the Gaussian one.
      if (a == FilterAlignment::Gaussian) out.Set(P::C1, c1);
      else out.SetText(P::C1, FormatPlainDecimal(c1));
      out.Set(P::L1, PassiveFactors{sqrt2, sqrt3, 1.8479, 2}.Of(a) * b.L0);
      break;
    }
    case 8:
      out.Set(P::C1, lr ? 0.0796 / (R * f) : PassiveFactors{1 / sqrt2, 1 / sqrt3, 0.54117, 0}.Of(a) * b.C0);
      out.Set(P::L1, lr ? 0.3183 * R / f : PassiveFactors{sqrt2, sqrt3, 1.84788, 0}.Of(a) * b.L0);
      break;
    case 9:
      // Butterworth's 4/3: the ladder is then 3.01 dB down at f.
      out.Set(P::C1, PassiveFactors{4.0 / 3.0, 1.18375, 1.15548, 4.0 / 3.0}.Of(a) * b.C0);
      out.Set(P::L1, PassiveFactors{1.5, 2.05523, 2.28645, 1.5}.Of(a) * b.L0);
      out.Set(P::L2, PassiveFactors{0.5, 0.41105, 0.378498, 0.5}.Of(a) * b.L0);
      break;
    case 10: {
      const bool bessel = a == FilterAlignment::Bessel;
      // The factors are the reciprocals of case 9's, as a high-pass swaps coils and capacitors:
      // 1/1.5, 1/0.5 = 2, 1/(4/3) = 0.75. Bessel divides instead, so its 0 entries below are not
      // read.
      out.Set(P::C1, b.C0 / PassiveFactors{1.5, 2.05523, 2.28645, 1.5}.Of(a));
      out.Set(P::C2, bessel ? b.C0 / 0.41105 : PassiveFactors{2, 0, 2.64208, 2}.Of(a) * b.C0);
      out.Set(P::L1, bessel ? b.L0 / 1.18375 : PassiveFactors{0.75, 0, 0.865194, 0.75}.Of(a) * b.L0);
      break;
    }
    case 11:
      if (lr) {
        // Linkwitz-Riley constants already contain the 2 pi: 0.2533 / (10 kOhm * 1 kHz) = 25.3 nF.
        out.Set(P::C1, 0.2533 / (R * f));
        out.Set(P::C2, 0.0563 / (R * f));
        out.Set(P::L1, 0.3 * R / f);
        out.Set(P::L2, 0.15 * R / f);
      } else {
        out.Set(P::C1, PassiveFactors{1.577, 1.48094, 1.5, 0}.Of(a) * b.C0);
        out.Set(P::C2, PassiveFactors{0.3827, 0.320128, 0.2932, 0}.Of(a) * b.C0);
        out.Set(P::L1, PassiveFactors{1.53058, 2.27325, 2.59307, 0}.Of(a) * b.L0);
        out.Set(P::L2, PassiveFactors{1.08259, 0.928026, 0.875876, 0}.Of(a) * b.L0);
      }
      break;
    case 12:
      if (lr) {
        out.Set(P::C1, 0.0844 / (R * f));
        out.Set(P::C2, 0.1688 / (R * f));
      } else {
        out.Set(P::C1, PassiveFactors{0.65345, 0.43988, 0.385662, 0}.Of(a) * b.C0);
        out.Set(P::C2, PassiveFactors{0.923628, 1.0775663, 1.141655, 0}.Of(a) * b.C0);
      }
      // Plain products of R/f, without 2 pi.
      out.Set(P::L1, PassiveFactors{0.1009, 0.1075, 0.106, 0.1}.Of(a) * R / f);
      out.Set(P::L2, PassiveFactors{0.4159, 0.4972, 0.5427, 0.4501}.Of(a) * R / f);
      break;
    default:
      break;
  }
}

}  // namespace zantrax
