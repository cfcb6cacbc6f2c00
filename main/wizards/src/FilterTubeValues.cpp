#include <initializer_list>
#include <numbers>
#include <utility>

#include "zantrax/wizards/FilterValues.h"

// The tube filters, codes 37 to 61: the op-amp filters' sections with a triode cathode follower
// in place of each op-amp. Low-pass codes work from R, high-pass codes from C. The output
// capacitor Cout (and code 38's C2) is a multiple of Cg; the self-bias variants whose network
// sees a one-megohm bias divider correct a base capacitor for it. A rule that takes an op-amp
// code's factors asks that code's rows for the same inputs, with R or C changed where the rule
// applies the factors to another base: C0plus is the C0 of R in parallel with 1 MOhm, C0minus
// the C0 of the resistance that gives R in parallel with 1 MOhm, and doubling a resistor is
// halving C.
namespace zantrax {

namespace {

namespace tube_rows {

using P = FilterPart;

constexpr double kMegohm = 1e6;

// The texts of the op-amp code for the inputs with the base values given.
FilterValueTexts OpAmpCode(const FilterInputs& in, int code, double r, double c) {
  FilterInputs asked = in;
  asked.choice.TypeCode = code;
  asked.choice.R = r;
  asked.choice.C = c;
  FilterValueTexts texts;
  OpAmpFilterValues(asked, texts);
  return texts;
}

// Copies the op-amp texts: each pair the tube part and the op-amp part whose text it takes.
void Take(FilterValueTexts& out, const FilterValueTexts& from,
          std::initializer_list<std::pair<FilterPart, FilterPart>> parts) {
  for (const auto& [to, of] : parts) out.SetText(to, from[of]);
}

void SetAll(FilterValueTexts& out, std::initializer_list<FilterPart> parts, double value) {
  for (FilterPart part : parts) out.Set(part, value);
}

}  // namespace tube_rows

}  // namespace

std::string TubeFilterRefusal(const FilterInputs& in) {
  if (in.Code() == 43 && in.R() >= tube_rows::kMegohm) return kTubeFilterR1TooLarge;
  return {};
}

void TubeFilterValues(const FilterInputs& in, FilterValueTexts& out) {
  using namespace tube_rows;
  const int code = in.Code();
  if (code < 37 || code > 61) return;
  const FilterBases b = ComputeFilterBases(in);
  const double R = in.R(), C = in.C();
  const FilterAlignment alignment = in.Alignment();
  // The resistances whose C0 is C0plus and C0minus.
  const double rPlus = ParallelResistance(R, kMegohm);
  const double rMinus = R < kMegohm ? 1 / (1 / R - 1 / kMegohm) : 0;
  const auto same = [&](int opAmp) { return OpAmpCode(in, opAmp, R, C); };
  switch (code) {
    case 37:
    case 39:
      out.Set(P::R1, R);
      out.Set(P::C1, b.C0);
      out.Set(P::Cout, 16 * b.Cg);
      break;
    case 38:
      out.Set(P::R1, R);
      out.Set(P::C1, 1 / (2 * std::numbers::pi * rPlus * in.f));
      out.Set(P::C2, 32 * b.Cg);
      out.Set(P::Cout, 0.1 / (2 * std::numbers::pi * kMegohm));
      break;
    case 40:
      out.Set(P::C1, C);
      out.Set(P::R1, b.R0);
      out.Set(P::Cout, 0.1 * b.Cg);
      break;
    case 41:
      // One coupling: R1 = R0 gives the first-order corner at f.
      out.Set(P::C1, C);
      out.Set(P::R1, b.R0);
      out.Set(P::Cout, 16 * b.Cg);
      break;
    case 42:
    case 43:
    case 44: {
      // Code 17's column, Bessel included.
      SetAll(out, {P::R1, P::R2}, R);
      out.Set(P::Cout, (code == 42 ? 0.1 : 10) * b.Cg);
      Take(out, same(17), {{P::C1, P::C1}, {P::C2, P::C2}});
      if (code == 43) {
        if (rMinus <= 0) {
          out.SetText(P::C2, {});
          break;
        }
        Take(out, OpAmpCode(in, 17, rMinus, C), {{P::C2, P::C2}});
      }
      break;
    }
    case 45:
      SetAll(out, {P::C1, P::C2}, C);
      out.Set(P::Cout, 10 * b.Cg);
      Take(out, same(20), {{P::R1, P::R1}, {P::R2, P::R2}});
      break;
    case 46:
      SetAll(out, {P::C1, P::C2}, C);
      out.Set(P::Cout, 10 * b.Cg);
      Take(out, same(20), {{P::R1, P::R1}});
      Take(out, OpAmpCode(in, 20, R, C / 2), {{P::R2, P::R2}, {P::R3, P::R2}});
      break;
    case 47:
    case 48:
    case 49: {
      SetAll(out, {P::R1, P::R2, P::R3}, R);
      if (code != 48) out.Set(P::Cout, 10 * b.Cg);
      Take(out, same(23), {{P::C1, P::C1}, {P::C2, P::C2}, {P::C3, P::C3}});
      if (alignment == FilterAlignment::Bessel)
        out.Set(P::C1, (code == 47 ? 1.39475 : code == 48 ? 1.39485 : 1.39495) * b.C0);
      if (code == 48) Take(out, OpAmpCode(in, 23, rPlus, C), {{P::C3, P::C3}});
      break;
    }
    case 50:
    case 51:
    case 52: {
      SetAll(out, {P::R1, P::R2, P::R3}, R);
      out.Set(P::Cout, 10 * b.Cg);
      Take(out, same(24), {{P::C1, P::C3}, {P::C2, P::C1}});
      const double c3 = alignment == FilterAlignment::Bessel     ? 0.70183
                        : alignment == FilterAlignment::Gaussian ? 0.7992
                                                                 : 0.5;
      out.Set(P::C3, c3 * b.C0);
      if (code == 51) Take(out, OpAmpCode(in, 24, rPlus, C), {{P::C1, P::C3}});
      break;
    }
    case 53:
      SetAll(out, {P::C1, P::C2, P::C3}, C);
      out.Set(P::Cout, 10 * b.Cg);
      Take(out, same(27), {{P::R1, P::R1}, {P::R2, P::R2}, {P::R3, P::R3}});
      break;
    case 54:
      SetAll(out, {P::C1, P::C2, P::C3}, C);
      out.Set(P::Cout, 10 * b.Cg);
      Take(out, same(27), {{P::R1, P::R1}, {P::R2, P::R2}});
      // The doubled resistor and its divider partner to B+.
      Take(out, OpAmpCode(in, 27, R, C / 2), {{P::R3, P::R3}, {P::R4, P::R3}});
      break;
    case 55:
      SetAll(out, {P::C1, P::C2, P::C3}, C);
      out.Set(P::C4, 10 * b.Cg);
      Take(out, same(28), {{P::R1, P::R3}, {P::R2, P::R1}, {P::R3, P::R2}});
      break;
    case 56:
      SetAll(out, {P::C1, P::C2, P::C3}, C);
      out.Set(P::Cout, 10 * b.Cg);
      Take(out, same(28), {{P::R2, P::R1}, {P::R3, P::R2}});
      Take(out, OpAmpCode(in, 28, R, C / 2), {{P::R1, P::R3}, {P::R4, P::R3}});
      break;
    case 57:
    case 58:
    case 59:
      SetAll(out, {P::R1, P::R2, P::R3, P::R4}, R);
      out.Set(P::Cout, 10 * b.Cg);
      Take(out, same(31), {{P::C1, P::C1}, {P::C2, P::C2}, {P::C3, P::C3}, {P::C4, P::C4}});
      if (code == 58) Take(out, OpAmpCode(in, 31, rPlus, C), {{P::C2, P::C2}});
      break;
    case 60:
      SetAll(out, {P::C1, P::C2, P::C3, P::C4}, C);
      out.Set(P::Cout, 10 * b.Cg);
      Take(out, same(33), {{P::R1, P::R1}, {P::R2, P::R2}, {P::R3, P::R3}, {P::R4, P::R4}});
      break;
    case 61: {
      SetAll(out, {P::C1, P::C2, P::C3, P::C4}, C);
      out.Set(P::Cout, 10 * b.Cg);
      Take(out, same(33), {{P::R1, P::R1}, {P::R4, P::R3}});
      Take(out, OpAmpCode(in, 33, R, C / 2),
           {{P::R2, P::R2}, {P::R3, P::R2}, {P::R5, P::R4}, {P::R6, P::R4}});
      break;
    }
    default:
      break;
  }
}

}  // namespace zantrax
