// The tube filters' value texts, codes 37 to 61, without widgets: the written texts for R 10 kOhm,
// C 10 nF and f 1 kHz, the bases corrected for the one-megohm bias divider, the doubled divider
// resistors and their partners, the parts a code leaves alone, the B template of a buffered
// bipolar filter and code 43's refusal at one megohm.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "zantrax/wizards/FilterValues.h"

namespace zantrax {
namespace {

using A = FilterAlignment;
using Texts = std::map<std::string, std::string>;

// Marks the filter as an active tube filter with exactly one alignment. Buffered and Bipolar are
// left at the choice's defaults, so a test about the B template has to set them itself.
FilterInputs TubeInputs(int code, A alignment, double R = 10000, double C = 10e-9, double f = 1000) {
  FilterInputs in;
  in.choice.Active = true;
  in.choice.Passive = false;
  in.choice.Tube = true;
  in.choice.TypeCode = code;
  in.choice.R = R;
  in.choice.C = C;
  in.choice.Butterworth = alignment == A::Butterworth;
  in.choice.Bessel = alignment == A::Bessel;
  in.choice.Gaussian = alignment == A::Gaussian;
  in.choice.LinkwitzRiley = alignment == A::LinkwitzRiley;
  in.f = f;
  return in;
}

// The non-empty texts, by part name.
Texts TubeTexts(const FilterInputs& in) {
  // Keeps only what was written, which lets an expected map without C2 or Cout state that the code
  // leaves that part alone.
  const FilterValueTexts out = ComputeFilterValues(in);
  Texts texts;
  for (int i = 0; i < kFilterPartCount; ++i)
    if (!out.text[static_cast<std::size_t>(i)].empty())
      texts[FilterPartName(static_cast<FilterPart>(i))] = out.text[static_cast<std::size_t>(i)];
  return texts;
}

// The low-pass rows start from C0 = 15.9155n, found from R, and the high-pass rows from R0 =
// 15.9155k, found from C. Code 42, for instance, has C1 at sqrt(2) C0 = 22.5079n and C2 at C0 /
// sqrt(2) = 11.254n.
TEST(TubeFilterValues, TheTextsWrittenForTenKiloohmsTenNanofaradsAndOneKilohertz) {
  // The one-megohm divider shows up as a factor of 1.01, because 10 kOhm in parallel with it is
  // 9900.99 ohms: C1 goes from 15.9155n to 16.0746n between codes 50 and 51, and C2 from 14.7n to
  // 14.847n between 57 and 58. In code 43 C2 is instead 11.254n times 1 - 10k/1M = 0.99, a factor
  // that reaches zero at one megohm.
  const struct {
    int code;
    A alignment;
    // A divider resistor is doubled and written to two parts, since two equal resistors in
    // parallel make half of one. Code 46 has R2 and R3 at 45.0158k, together the 22.5079k that
    // code 45 puts in R2 alone; codes 56 and 61 show the same pairing in R1 with R4, and in R2
    // with R3 and R5 with R6.
    Texts texts;
  } cases[] = {
      {37, A::Butterworth, {{"R1", "10k"}, {"C1", "15.9155n"}, {"Cout", "2.5465n"}}},
      {38, A::Butterworth,
       {{"R1", "10k"}, {"C1", "16.0746n"}, {"C2", "5.093n"}, {"Cout", "15.9155n"}}},
      {39, A::Butterworth, {{"R1", "10k"}, {"C1", "15.9155n"}, {"Cout", "2.5465n"}}},
      {40, A::Butterworth, {{"C1", "10n"}, {"R1", "15.9155k"}, {"Cout", "15.9155p"}}},
      // One coupling: no C2.
      {41, A::Butterworth, {{"C1", "10n"}, {"R1", "15.9155k"}, {"Cout", "2.5465n"}}},
      {42, A::Butterworth,
       {{"R1", "10k"}, {"R2", "10k"}, {"C1", "22.5079n"}, {"C2", "11.254n"}, {"Cout", "15.9155p"}}},
      {42, A::Bessel,
       {{"R1", "10k"}, {"R2", "10k"}, {"C1", "18.3776n"}, {"C2", "13.7832n"}, {"Cout", "15.9155p"}}},
      {42, A::LinkwitzRiley,
       {{"R1", "10k"}, {"R2", "10k"}, {"C1", "15.9155n"}, {"C2", "15.9155n"}, {"Cout", "15.9155p"}}},
      {43, A::Butterworth,
       {{"R1", "10k"}, {"R2", "10k"}, {"C1", "22.5079n"}, {"C2", "11.1414n"}, {"Cout", "1.5915n"}}},
      {44, A::Butterworth,
       {{"R1", "10k"}, {"R2", "10k"}, {"C1", "22.5079n"}, {"C2", "11.254n"}, {"Cout", "1.5915n"}}},
      {45, A::Butterworth,
       {{"C1", "10n"}, {"C2", "10n"}, {"R1", "11.254k"}, {"R2", "22.5079k"}, {"Cout", "1.5915n"}}},
      {46, A::Butterworth,
       {{"C1", "10n"}, {"C2", "10n"}, {"R1", "11.254k"}, {"R2", "45.0158k"}, {"R3", "45.0158k"},
        {"Cout", "1.5915n"}}},
      {47, A::Bessel,
       {{"R1", "10k"}, {"R2", "10k"}, {"R3", "10k"}, {"C1", "22.1981n"}, {"C2", "31.9392n"},
        {"C3", "5.6962n"}, {"Cout", "1.5915n"}}},
      {48, A::Bessel,
       {{"R1", "10k"}, {"R2", "10k"}, {"R3", "10k"}, {"C1", "22.1997n"}, {"C2", "31.9392n"},
        {"C3", "5.7531n"}}},
      // No Cout.
      {48, A::Butterworth,
       {{"R1", "10k"}, {"R2", "10k"}, {"R3", "10k"}, {"C1", "22.1496n"}, {"C2", "56.4491n"},
        {"C3", "3.2535n"}}},
      {49, A::Bessel,
       {{"R1", "10k"}, {"R2", "10k"}, {"R3", "10k"}, {"C1", "22.2013n"}, {"C2", "31.9392n"},
        {"C3", "5.6962n"}, {"Cout", "1.5915n"}}},
      {50, A::Butterworth,
       {{"R1", "10k"}, {"R2", "10k"}, {"R3", "10k"}, {"C1", "15.9155n"}, {"C2", "31.831n"},
        {"C3", "7.9577n"}, {"Cout", "1.5915n"}}},
      {51, A::Butterworth,
       {{"R1", "10k"}, {"R2", "10k"}, {"R3", "10k"}, {"C1", "16.0746n"}, {"C2", "31.831n"},
        {"C3", "7.9577n"}, {"Cout", "1.5915n"}}},
      {54, A::Butterworth,
       {{"C1", "10n"}, {"C2", "10n"}, {"C3", "10n"}, {"R1", "11.43k"}, {"R2", "4.487k"},
        {"R3", "157.2196k"}, {"R4", "157.2196k"}, {"Cout", "1.5915n"}}},
      // C4 takes 10 Cg; no Cout.
      {55, A::Butterworth,
       {{"C1", "10n"}, {"C2", "10n"}, {"C3", "10n"}, {"R1", "15.9155k"}, {"R2", "7.9577k"},
        {"R3", "31.831k"}, {"C4", "1.5915n"}}},
      {56, A::Butterworth,
       {{"C1", "10n"}, {"C2", "10n"}, {"C3", "10n"}, {"R1", "31.831k"}, {"R4", "31.831k"},
        {"R2", "7.9577k"}, {"R3", "31.831k"}, {"Cout", "1.5915n"}}},
      {57, A::Butterworth,
       {{"R1", "10k"}, {"R2", "10k"}, {"R3", "10k"}, {"R4", "10k"}, {"C1", "17.2308n"},
        {"C2", "14.7n"}, {"C3", "41.5864n"}, {"C4", "6.0904n"}, {"Cout", "1.5915n"}}},
      {58, A::Butterworth,
       {{"R1", "10k"}, {"R2", "10k"}, {"R3", "10k"}, {"R4", "10k"}, {"C1", "17.2308n"},
        {"C2", "14.847n"}, {"C3", "41.5864n"}, {"C4", "6.0904n"}, {"Cout", "1.5915n"}}},
      {61, A::Butterworth,
       {{"C1", "10n"}, {"C2", "10n"}, {"C3", "10n"}, {"C4", "10n"}, {"R1", "14.7006k"},
        {"R2", "34.4629k"}, {"R3", "34.4629k"}, {"R4", "6.091k"}, {"R5", "83.1813k"},
        {"R6", "83.1813k"}, {"Cout", "1.5915n"}}},
  };
  for (const auto& c : cases) {
    // Codes such as 42 and 48 occur with more than one alignment, so both traces are needed to
    // identify a failing row.
    SCOPED_TRACE(c.code);
    SCOPED_TRACE(static_cast<int>(c.alignment));
    EXPECT_EQ(TubeTexts(TubeInputs(c.code, c.alignment)), c.texts);
  }
}

// Code 38's C2 follows f; its Cout of 0.1 / (2 pi 1e6) farad does not.
TEST(TubeFilterValues, CodeThirtyEightsCouplingFollowsTheFrequencyItsOutputCapacitorDoesNot) {
  // At 50 Hz C2 has to be 1000/50 = 20 times the 5.093n of the 1 kHz row, which gives 101.8592n.
  const Texts at50 = TubeTexts(TubeInputs(38, A::Butterworth, 10000, 10e-9, 50));
  // The at() call throws when the part wasn't written, so a missing C2 fails the test instead of
  // comparing as an empty text.
  EXPECT_EQ(at50.at("C2"), "101.8592n");
  EXPECT_EQ(at50.at("Cout"), "15.9155n");
  // A second frequency, on the other side of 1 kHz, shows that Cout stays fixed in both
  // directions.
  EXPECT_EQ(TubeTexts(TubeInputs(38, A::Butterworth, 10000, 10e-9, 20000)).at("Cout"), "15.9155n");
}

// A low-pass code works from R whatever C holds, a high-pass code from C whatever R holds.
TEST(TubeFilterValues, LowPassCodesWorkFromRAndHighPassCodesFromC) {
  // Only the component that the code should ignore differs between the two sides, by a factor of
  // 47 in C here and of about 47 in R below. Any use of it would show in the texts.
  EXPECT_EQ(TubeTexts(TubeInputs(57, A::Bessel, 10000, 1e-9)),
            TubeTexts(TubeInputs(57, A::Bessel, 10000, 47e-9)));
  EXPECT_EQ(TubeTexts(TubeInputs(60, A::Gaussian, 4700, 10e-9)),
            TubeTexts(TubeInputs(60, A::Gaussian, 220000, 10e-9)));
  // Two empty maps would also be equal, so this counter-check is needed: changing C, the value a
  // high-pass code does use, must change the texts.
  EXPECT_NE(TubeTexts(TubeInputs(60, A::Gaussian, 10000, 10e-9)),
            TubeTexts(TubeInputs(60, A::Gaussian, 10000, 22e-9)));
}

// A buffered bipolar filter writes the texts of its code into the B template; a buffered
// self-bias filter has no B template.
TEST(TubeFilterValues, ABufferedBipolarFilterWritesItsTextsIntoTheBTemplate) {
  for (int code : {37, 41, 42, 45, 47, 50, 53, 55, 57, 60}) {
    SCOPED_TRACE(code);
    FilterInputs plain = TubeInputs(code, A::Butterworth);
    // Bipolar is set before the copy is made, so plain and buffered differ in the Buffered flag
    // alone. Equal texts with different template names then show that the flag affects nothing but
    // the template.
    plain.choice.Bipolar = true;
    FilterInputs buffered = plain;
    buffered.choice.Buffered = true;
    EXPECT_EQ(TubeTexts(buffered), TubeTexts(plain));
    EXPECT_EQ(FilterTemplateName(buffered.choice), "F" + std::to_string(code) + "B.scm");
    EXPECT_EQ(FilterTemplateName(plain.choice), "F" + std::to_string(code) + ".scm");
  }
  // Bipolar isn't set here, and for a tube filter Buffered without it isn't enough for the B.
  FilterInputs selfBias = TubeInputs(46, A::Butterworth);
  selfBias.choice.Buffered = true;
  EXPECT_EQ(FilterTemplateName(selfBias.choice), "F46.scm");
}

// The limit itself is refused: 999 kOhm passes and exactly 1 Meg does not. An empty text means
// that the design may go ahead.
TEST(TubeFilterValues, CodeFortyThreeRefusesAResistanceOfOneMegohmOrMore) {
  EXPECT_EQ(TubeFilterRefusal(TubeInputs(43, A::Butterworth, 999e3)), "");
  EXPECT_EQ(TubeFilterRefusal(TubeInputs(43, A::Butterworth, 1e6)),
            "R1 must be below 1 Meg for this tube filter.");
  EXPECT_EQ(TubeFilterRefusal(TubeInputs(43, A::Butterworth, 2.2e6)),
            "R1 must be below 1 Meg for this tube filter.");
  // The other codes have no such limit.
  EXPECT_EQ(TubeFilterRefusal(TubeInputs(42, A::Butterworth, 2.2e6)), "");
  // Code 17 is not one of the tube codes 37 to 61, and the function answers it with an empty text
  // as well, even though the inputs are marked as a tube filter.
  EXPECT_EQ(TubeFilterRefusal(TubeInputs(17, A::Butterworth, 2.2e6)), "");
}

}  // namespace
}  // namespace zantrax
