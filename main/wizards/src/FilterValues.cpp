/*
 * Turns a filter choice into part texts and a template file name. ComputeFilterValues finds the
 * range that holds the type code and calls its row function, which fills the texts, usually from
 * ComputeFilterBases.
 */
#include "zantrax/wizards/FilterValues.h"

#include <numbers>

#include "zantrax/wizards/WizardForm.h"

namespace zantrax {

FilterAlignment FilterInputs::Alignment() const {
  if (choice.Bessel) return FilterAlignment::Bessel;
  if (choice.Gaussian) return FilterAlignment::Gaussian;
  if (choice.LinkwitzRiley) return FilterAlignment::LinkwitzRiley;
  return FilterAlignment::Butterworth;
}

namespace {

// Indexed by FilterPart, so the order must match the enum; FilterPartParameter also relies on
// capacitors first, then inductors, then resistors.
constexpr const char* kFilterPartNames[kFilterPartCount] = {
    "Cout", "C1", "C2", "C3", "C4", "C5", "L1", "L2",
    "R1",   "R2", "R3", "R4", "R5", "R6", "R7", "R8"};

}  // namespace

const char* FilterPartName(FilterPart part) {
  return kFilterPartNames[static_cast<std::size_t>(part)];
}

const char* FilterPartParameter(FilterPart part) {
  if (part <= FilterPart::C5) return "Capacitance";
  if (part <= FilterPart::L2) return "Inductance";
  return "Resistance";
}

void FilterValueTexts::Set(FilterPart part, double value) {
  SetText(part, FormatPartValue(value));
}

// Nothing here guards the divisions, so f, R and C must be nonzero where used. At 10 kOhm, 100 nF
// and 1 kHz: 15.9 nF, 1.59 kOhm, 1.59 H and 159 pF.
FilterBases ComputeFilterBases(const FilterInputs& in) {
  const double twoPi = 2 * std::numbers::pi;
  const double f = in.f;
  return FilterBases{1 / (twoPi * in.R() * f), 1 / (twoPi * in.C() * f), in.R() / (twoPi * f),
                     1 / (twoPi * f * 1e6)};
}

double ParallelResistance(double a, double b) {
  if (a == 0 || b == 0) return 0;
  return 1 / (1 / a + 1 / b);
}

const std::array<FilterCodeRange, 3>& FilterCodeRanges() {
  static const std::array<FilterCodeRange, 3> ranges = {{
      {0, 12, &PassiveFilterValues},
      {13, 36, &OpAmpFilterValues},
      {37, 61, &TubeFilterValues},
  }};
  return ranges;
}

FilterValueTexts ComputeFilterValues(const FilterInputs& in) {
  FilterValueTexts out;
  const int code = in.Code();
  // A code outside the ranges leaves the texts as constructed.
  for (const FilterCodeRange& range : FilterCodeRanges())
    if (code >= range.first && code <= range.last) {
      range.rows(in, out);
      break;
    }
  return out;
}

std::string FilterTemplateName(const TFilterChoice& choice) {
  bool b = false;
  // Self-bias buffered tube filters get no "B": code 39 gives F39.scm, bipolar buffered code 37
  // gives F37B.scm.
  if (choice.Active) b = choice.Tube ? (choice.Buffered && choice.Bipolar) : choice.Buffered;
  return "F" + std::to_string(choice.TypeCode) + (b ? "B" : "") + ".scm";
}

}  // namespace zantrax
