// The filter page's value rules without widgets: the passive codes' written texts at 10 kOhm
// and 1 kHz, the parts' order and parameters, the template names and the parallel resistance.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "zantrax/wizards/FilterValues.h"

namespace zantrax {
namespace {

using Texts = std::map<std::string, std::string>;

// Sets the one alignment flag that matches and clears the other three, so a case can't select two
// at once. C and the active and passive flags keep the choice's defaults; a test that needs a
// certain C sets it afterwards, as the bases' test does.
FilterInputs Passive(int code, FilterAlignment alignment, double r = 10000, double f = 1000) {
  FilterInputs in;
  in.f = f;
  in.choice.TypeCode = code;
  in.choice.R = r;
  in.choice.Butterworth = alignment == FilterAlignment::Butterworth;
  in.choice.Bessel = alignment == FilterAlignment::Bessel;
  in.choice.Gaussian = alignment == FilterAlignment::Gaussian;
  in.choice.LinkwitzRiley = alignment == FilterAlignment::LinkwitzRiley;
  return in;
}

// The non-empty texts by part name.
Texts Written(const FilterInputs& in) {
  // Empty texts are dropped here, so comparing the resulting map with an expected one checks both
  // sides: a part written by mistake fails just as a missing part or a wrong text does.
  const FilterValueTexts values = ComputeFilterValues(in);
  Texts texts;
  for (int i = 0; i < kFilterPartCount; ++i)
    if (!values.text[static_cast<std::size_t>(i)].empty())
      texts[FilterPartName(static_cast<FilterPart>(i))] = values.text[static_cast<std::size_t>(i)];
  return texts;
}

TEST(FilterValues, PassiveCodesWriteTheirPartsAtTenKilohmsAndOneKilohertz) {
  using A = FilterAlignment;
  // Comparison is by exact text, so the spelling counts too. For three alignments code 6 gives C1
  // in full digits with an exponent, while code 8 writes the same capacitance as 11.254n; bringing
  // the two into one form would break these rows.
  const struct {
    int code;
    A alignment;
    Texts texts;
  } cases[] = {
      {1, A::Butterworth, {{"R1", "10k"}, {"C1", "15.9155n"}}},
      {3, A::Butterworth, {{"R1", "10k"}, {"C1", "15.9155n"}}},
      {2, A::Butterworth, {{"R1", "10k"}, {"L1", "1.5915"}}},
      {4, A::Butterworth, {{"R1", "10k"}, {"L1", "1.5915"}}},
      {5, A::Butterworth, {{"R1", "10k"}, {"R2", "100k"}, {"C1", "15.9155n"}, {"C2", "1.5915n"}}},
      {7, A::Butterworth, {{"R1", "10k"}, {"R2", "100k"}, {"C1", "15.9155n"}, {"C2", "1.5915n"}}},
      {6, A::Butterworth, {{"R1", "10k"}, {"C1", "1.12539539519638E-8"}, {"L1", "2.2508"}}},
      {6, A::Bessel, {{"R1", "10k"}, {"C1", "9.18881492369654E-9"}, {"L1", "2.7566"}}},
      {6, A::LinkwitzRiley, {{"R1", "10k"}, {"C1", "7.95774715459477E-9"}, {"L1", "3.1831"}}},
      {6, A::Gaussian, {{"R1", "10k"}, {"C1", "8.613n"}, {"L1", "2.941"}}},
      {8, A::LinkwitzRiley, {{"R1", "10k"}, {"C1", "7.96n"}, {"L1", "3.183"}}},
      {8, A::Butterworth, {{"R1", "10k"}, {"C1", "11.254n"}, {"L1", "2.2508"}}},
      {9, A::Butterworth, {{"R1", "10k"}, {"C1", "21.2207n"}, {"L1", "2.3873"}, {"L2", "795.7747m"}}},
      {10, A::Butterworth, {{"R1", "10k"}, {"C1", "10.6103n"}, {"C2", "31.831n"}, {"L1", "1.1937"}}},
      {11, A::LinkwitzRiley,
       {{"R1", "10k"}, {"C1", "25.33n"}, {"C2", "5.63n"}, {"L1", "3"}, {"L2", "1.5"}}},
      {12, A::Butterworth,
       {{"R1", "10k"}, {"C1", "10.4n"}, {"C2", "14.7n"}, {"L1", "1.009"}, {"L2", "4.159"}}},
  };
  for (const auto& c : cases) {
    // The same code occurs in several rows with different alignments, so the trace needs both
    // numbers to tell which row failed.
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " alignment "
                                      << static_cast<int>(c.alignment));
    EXPECT_EQ(Written(Passive(c.code, c.alignment)), c.texts);
  }
}

// Code 12's inductors are plain products of R/f; code 11's carry 2 pi (through L0).
TEST(FilterValues, FourthOrderInductorsScaleWithRoverFWithAndWithoutTwoPi) {
  // R/f is 10000/1000 = 10 in the first design and 20000/2000 = 10 in the second, while 1/(R f)
  // falls from 1e-7 to 2.5e-8. The inductor texts must therefore match, and C1 must shrink to a
  // quarter.
  for (const auto alignment : {FilterAlignment::Butterworth, FilterAlignment::Bessel,
                               FilterAlignment::Gaussian}) {
    const FilterValueTexts at10k = ComputeFilterValues(Passive(12, alignment));
    const FilterValueTexts at20k = ComputeFilterValues(Passive(12, alignment, 20000, 2000));
    // R/f stays 10: the inductors stay; the capacitors, on 1/(R f), do not.
    EXPECT_EQ(at10k[FilterPart::L1], at20k[FilterPart::L1]);
    EXPECT_EQ(at10k[FilterPart::L2], at20k[FilterPart::L2]);
    EXPECT_NE(at10k[FilterPart::C1], at20k[FilterPart::C1]);
  }
  // These two texts pin the scale, which the comparison above can't see because a constant factor
  // cancels out of it. 2.436 is about 1.5306 times the L0 of 1.59155, whereas 1.009 is 0.1009
  // times the plain R/f of 10.
  EXPECT_EQ(ComputeFilterValues(Passive(11, FilterAlignment::Butterworth))[FilterPart::L1],
            "2.436");
  EXPECT_EQ(ComputeFilterValues(Passive(12, FilterAlignment::Butterworth))[FilterPart::L1],
            "1.009");
}

TEST(FilterValues, CodeZeroAndCodesOutsideEveryRangeWriteNothing) {
  // Code 0 lies inside the range table yet writes no part; 62 is the first code past its end, and
  // -1 lies before its start.
  for (const int code : {0, 62, 98, -1, 1000})
    EXPECT_TRUE(Written(Passive(code, FilterAlignment::Butterworth)).empty()) << code;
}

TEST(FilterValues, TheRangesCoverZeroToSixtyOneWithoutGapsInCodeOrder) {
  // Holds the code that the next range has to start with. Because last is inclusive, a range
  // ending at 8 must be followed by one starting at 9: a gap, an overlap or a range out of order
  // fails at the first check in the loop.
  int next = 0;
  for (const FilterCodeRange& range : FilterCodeRanges()) {
    EXPECT_EQ(range.first, next);
    EXPECT_GE(range.last, range.first);
    EXPECT_NE(range.rows, nullptr);
    next = range.last + 1;
  }
  // The last range must end at 61. A code added at the end of the table changes this number, and
  // also the 62 that the test above expects to write nothing.
  EXPECT_EQ(next, 62);
}

TEST(FilterValues, PartsAreWrittenCoutFirstThenCapacitorsInductorsAndResistors) {
  // Listed in the order of the FilterPart enumerators, because the loop casts its index to the
  // enum. The list needs an entry for each of the kFilterPartCount parts; a new part also moves
  // the limits 6 and 8 below, which separate capacitors, inductors and resistors.
  const char* names[] = {"Cout", "C1", "C2", "C3", "C4", "C5", "L1", "L2",
                         "R1",   "R2", "R3", "R4", "R5", "R6", "R7", "R8"};
  for (int i = 0; i < kFilterPartCount; ++i) {
    const auto part = static_cast<FilterPart>(i);
    EXPECT_STREQ(FilterPartName(part), names[i]);
    EXPECT_STREQ(FilterPartParameter(part),
                 i < 6 ? "Capacitance" : i < 8 ? "Inductance" : "Resistance")
        << names[i];
  }
}

TEST(FilterValues, TheTemplateIsTheBOneForBufferedOpAmpsAndBufferedBipolarTubes) {
  // The B needs an active, buffered filter that is either an op-amp one or a bipolar tube one.
  // Code 17 gets it without the bipolar flag, code 39 is a buffered tube filter without that flag
  // and doesn't, and code 41 is bipolar but not buffered.
  const struct {
    int code;
    bool active, tube, buffered, bipolar;
    const char* name;
  } cases[] = {
      {1, false, false, false, false, "F1.scm"},
      // A passive filter never takes the B template, whatever the buttons left behind.
      {9, false, false, true, true, "F9.scm"},
      {17, true, false, true, false, "F17B.scm"},
      {16, true, false, true, true, "F16B.scm"},
      {13, true, false, false, false, "F13.scm"},
      {37, true, true, true, true, "F37B.scm"},
      {39, true, true, true, false, "F39.scm"},
      {41, true, true, false, true, "F41.scm"},
      {0, false, false, false, false, "F0.scm"},
  };
  for (const auto& c : cases) {
    TFilterChoice choice;
    choice.TypeCode = c.code;
    choice.Active = c.active;
    // Passive and OpAmp are derived from the row's other flags, so no row can describe a filter
    // that is both active and passive, or both tube and op-amp.
    choice.Passive = !c.active;
    choice.Tube = c.tube;
    choice.OpAmp = c.active && !c.tube;
    choice.Buffered = c.buffered;
    choice.Bipolar = c.bipolar;
    EXPECT_EQ(FilterTemplateName(choice), c.name) << c.code;
  }
}

TEST(FilterValues, ParallelResistanceIsZeroWhenEitherIs) {
  // 1e6 * 10000 / 1010000 = 9900.990099, the one-megohm resistor across 10 kOhm.
  EXPECT_NEAR(ParallelResistance(1e6, 10000), 9900.990099, 1e-6);
  EXPECT_DOUBLE_EQ(ParallelResistance(0, 5), 0);
  EXPECT_DOUBLE_EQ(ParallelResistance(5, 0), 0);
  EXPECT_DOUBLE_EQ(ParallelResistance(2000, 2000), 1000);
}

// With R 10 kOhm, C 10 nF and f 1 kHz, C0 is 1/(2 pi f R), R0 is 1/(2 pi f C) and L0 is R/(2 pi
// f). Cg equals 1/(2 pi f * 1e6), the capacitor that goes with one megohm at the same frequency.
// Each tolerance is scaled to the size of its value.
TEST(FilterValues, TheBasesAreTheNormalisedDesignsParts) {
  FilterInputs in = Passive(1, FilterAlignment::Butterworth);
  in.choice.C = 1e-8;
  const FilterBases b = ComputeFilterBases(in);
  EXPECT_NEAR(b.C0, 15.9154943e-9, 1e-15);
  EXPECT_NEAR(b.R0, 15915.4943, 1e-3);
  EXPECT_NEAR(b.L0, 1.59154943, 1e-8);
  EXPECT_NEAR(b.Cg, 159.154943e-12, 1e-18);
}

}  // namespace
}  // namespace zantrax
