#pragma once
// The filter page's value rules: from the filter type code, the alignment, the base values R
// and C, the frequency f and the page's other choices to the value text of each template part,
// and the template's file name.
//
// The rows of the type codes live in source files of their own, one function per code range,
// listed once in FilterCodeRanges (FilterValues.cpp): FilterPassiveValues.cpp codes 0 to 12,
// FilterOpAmpValues.cpp codes 13 to 36, FilterTubeValues.cpp codes 37 to 61. A range's function
// gets only codes of its range and writes the texts of the parts its rows name; a part it does
// not name keeps its template value. The page computes nothing else: a code outside every
// range writes nothing.
#include <array>
#include <string>
#include <string_view>

namespace zantrax {

// The filter page's choice: copies of its buttons (refreshed by each UpdateButtons), the type
// code and the base values. One record for the whole program (FilterChoice, FilterWiz.h):
// TypeCode, R and C outlive the page.
struct TFilterChoice {
  bool Active = false;
  bool Buffered = false;      // active and "Buffered"
  bool Passive = true;
  bool NonInverting = false;  // active and "Phase +"
  bool Inverting = false;     // active and "Phase -"
  bool OpAmp = false;         // active and "SS"
  bool Tube = false;          // active and "Tube"
  bool RC = true;             // passive and "RC"
  bool LCR = false;           // passive and "LCR"
  bool First = true, Second = false, Third = false, Fourth = false;
  bool HighPass = false, LowPass = true;
  bool EqualValued = false;   // "Equal C" ("Equal R" for high-pass) in force
  bool Bipolar = false;       // active and "B+/- PS"
  bool TwoSection = false;    // active and "2 Sect."
  bool Bessel = false, Butterworth = true, LinkwitzRiley = false, Gaussian = false;
  int TypeCode = 0;
  double R = 10000;  // ohms, the base resistor (every passive and active low-pass filter)
  double C = 1e-8;   // farads, the base capacitor (active high-pass filters)
};

enum class FilterAlignment { Butterworth, Bessel, Gaussian, LinkwitzRiley };

// One computation's inputs: the choice as the page holds it at "Create" (its TypeCode, R, C,
// alignment flags and options) and the frequency f in hertz. Every value is positive: the
// page's entry frames refuse the others.
struct FilterInputs {
  TFilterChoice choice;
  double f = 1000;

  int Code() const { return choice.TypeCode; }
  double R() const { return choice.R; }
  double C() const { return choice.C; }
  // The pressed alignment; Butterworth when none is.
  FilterAlignment Alignment() const;
};

// The parts a filter template's values go to, in the order they are written.
enum class FilterPart { Cout, C1, C2, C3, C4, C5, L1, L2, R1, R2, R3, R4, R5, R6, R7, R8 };
inline constexpr int kFilterPartCount = 16;

// The reference names ("Cout", "C1", ..., "R8") and the parameter each takes ("Capacitance",
// "Inductance", "Resistance").
const char* FilterPartName(FilterPart part);
const char* FilterPartParameter(FilterPart part);

// The value texts of one build, all empty at first; an empty text is not written.
struct FilterValueTexts {
  std::array<std::string, kFilterPartCount> text;

  const std::string& operator[](FilterPart part) const {
    return text[static_cast<std::size_t>(part)];
  }
  // The text as given (code 6's plain decimal form).
  void SetText(FilterPart part, std::string value) {
    text[static_cast<std::size_t>(part)] = std::move(value);
  }
  // The value in the part-value form (FormatPartValue: 15.9155n, 2.2508, 10k).
  void Set(FilterPart part, double value);
};

// The bases of the normalised designs (2 pi in double precision).
struct FilterBases {
  double C0;  // 1 / (2 pi R f): the capacitor on resistance R
  double R0;  // 1 / (2 pi C f): the resistor on capacitance C
  double L0;  // R / (2 pi f): the inductor on resistance R
  double Cg;  // 1 / (2 pi f 1e6): the capacitor that gives f with one megohm
};
FilterBases ComputeFilterBases(const FilterInputs& in);

// 1 / (1/a + 1/b) when both differ from 0, else 0.
double ParallelResistance(double a, double b);

// A code range's rows: writes the texts of in.Code() (first <= code <= last) into out.
using FilterRowsFunction = void (*)(const FilterInputs& in, FilterValueTexts& out);
struct FilterCodeRange {
  int first, last;
  FilterRowsFunction rows;
};
// The registered ranges, in code order.
const std::array<FilterCodeRange, 3>& FilterCodeRanges();

// The ranges' functions, each in its own source file.
void PassiveFilterValues(const FilterInputs& in, FilterValueTexts& out);  // codes 0 to 12
void OpAmpFilterValues(const FilterInputs& in, FilterValueTexts& out);    // codes 13 to 36
void TubeFilterValues(const FilterInputs& in, FilterValueTexts& out);     // codes 37 to 61

// The texts of in.Code() by the range that holds it; all empty for a code outside every range.
FilterValueTexts ComputeFilterValues(const FilterInputs& in);

// The template's file name, "F" code ".scm" or "F" code "B.scm": the B template for a buffered
// op-amp filter, and for a buffered tube filter with the bipolar supply.
std::string FilterTemplateName(const TFilterChoice& choice);

}  // namespace zantrax
