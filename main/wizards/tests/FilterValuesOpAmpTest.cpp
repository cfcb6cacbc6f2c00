// The op-amp filters' value texts, codes 13 to 36, without widgets: the written texts for
// R 10 kOhm, C 10 nF and f 1 kHz, which base each code works from, and the alignments.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "zantrax/wizards/FilterValues.h"

namespace zantrax {
namespace {

using A = FilterAlignment;
using Texts = std::map<std::string, std::string>;

// Loops over this array cover each alignment the tests know, including ones a given code does not
// support.
constexpr A kAlignments[] = {A::Butterworth, A::Bessel, A::Gaussian, A::LinkwitzRiley};

// Exactly one of the four alignment flags ends up true. The defaults are the base case of the
// written texts: 10 kOhm, 10 nF, 1 kHz.
FilterInputs Inputs(int code, A alignment, double R = 10000, double C = 10e-9, double f = 1000) {
  FilterInputs in;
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

// The non-empty texts of the code's range, by part name.
Texts Written(int code, A alignment, double R = 10000, double C = 10e-9, double f = 1000) {
  // Leaving out empty texts lets a map comparison catch an extra part as well as a missing or
  // wrong one.
  const FilterValueTexts out = ComputeFilterValues(Inputs(code, alignment, R, C, f));
  Texts texts;
  for (int i = 0; i < kFilterPartCount; ++i)
    if (!out.text[static_cast<std::size_t>(i)].empty())
      texts[FilterPartName(static_cast<FilterPart>(i))] = out.text[static_cast<std::size_t>(i)];
  return texts;
}

TEST(OpAmpFilterValues, TheTextsWrittenForTenKiloohmsTenNanofaradsAndOneKilohertz) {
  // The base value is 1/(2*pi*R*f) = 15.9155 nF for a given R, or 1/(2*pi*C*f) = 15.9155 kOhm for
  // a given C. Code 17 Butterworth multiplies and divides it by the square root of 2: 22.5079n and
  // 11.254n, the latter with its trailing zero dropped. Code 18 sets the gain 1 + R4/R3 to 3 -
  // 1.41421 = 1.58579, hence R4 = 5.8578k; Bessel uses 3 - 1.73205, hence 2.6795k. At gain 1 R4 is
  // 0, which is below each threshold in FormatPartValue and so comes out as "0f".
  const struct {
    int code;
    A alignment;
    Texts texts;
  } cases[] = {
      {13, A::Butterworth, {{"R1", "10k"}, {"C1", "15.9155n"}}},
      {14, A::Butterworth, {{"R1", "10k"}, {"R2", "10k"}, {"C1", "15.9155n"}}},
      {15, A::Butterworth, {{"C1", "10n"}, {"R1", "15.9155k"}}},
      {16, A::Butterworth, {{"C1", "10n"}, {"R1", "15.9155k"}, {"R2", "15.9155k"}}},
      {17, A::Butterworth, {{"R1", "10k"}, {"R2", "10k"}, {"C1", "22.5079n"}, {"C2", "11.254n"}}},
      {17, A::Bessel, {{"R1", "10k"}, {"R2", "10k"}, {"C1", "18.3776n"}, {"C2", "13.7832n"}}},
      {18, A::Butterworth,
       {{"R1", "10k"}, {"R2", "10k"}, {"C1", "15.9155n"}, {"C2", "15.9155n"}, {"R3", "10k"},
        {"R4", "5.8578k"}}},
      {18, A::Bessel,
       {{"R1", "10k"}, {"R2", "10k"}, {"C1", "15.9155n"}, {"C2", "15.9155n"}, {"R3", "10k"},
        {"R4", "2.6795k"}}},
      // A zero-ohm feedback resistor: gain 1.
      {18, A::LinkwitzRiley,
       {{"R1", "10k"}, {"R2", "10k"}, {"C1", "15.9155n"}, {"C2", "15.9155n"}, {"R3", "10k"},
        {"R4", "0f"}}},
      {21, A::Butterworth,
       {{"C1", "10n"}, {"C2", "10n"}, {"R1", "15.9155k"}, {"R2", "15.9155k"}, {"R3", "10k"},
        {"R4", "5.8578k"}}},
      {21, A::LinkwitzRiley,
       {{"C1", "10n"}, {"C2", "10n"}, {"R1", "15.9155k"}, {"R2", "15.9155k"}, {"R3", "10k"},
        {"R4", "0f"}}},
      {23, A::Butterworth,
       {{"R1", "10k"}, {"R2", "10k"}, {"R3", "10k"}, {"C1", "22.1496n"}, {"C2", "56.4491n"},
        {"C3", "3.2213n"}}},
      {34, A::Bessel,
       {{"C1", "10n"}, {"C2", "10n"}, {"C3", "11.215n"}, {"C4", "11.215n"}, {"R1", "15.0331k"},
        {"R2", "15.0331k"}, {"R5", "15.0331k"}, {"R6", "15.0331k"}, {"R3", "10k"}, {"R7", "10k"},
        {"R4", "840.5"}, {"R8", "7.586k"}}},
      {34, A::Gaussian,
       {{"C1", "10n"}, {"C2", "10n"}, {"C3", "11.3838n"}, {"C4", "11.3838n"}, {"R1", "14.9161k"},
        {"R2", "14.9161k"}, {"R5", "14.9161k"}, {"R6", "14.9161k"}, {"R3", "10k"}, {"R7", "10k"},
        {"R4", "561"}, {"R8", "5.118k"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code << " alignment " << static_cast<int>(c.alignment));
    EXPECT_EQ(Written(c.code, c.alignment), c.texts);
  }
}

TEST(OpAmpFilterValues, FourthOrderLowPassKeepsItsResistorsOnlyTheCapacitorsFollowTheAlignment) {
  // Keyed by the four capacitor texts joined together, so four entries at the end mean that no two
  // alignments share a set.
  std::map<std::string, int> capacitorTexts;
  for (A alignment : kAlignments) {
    const Texts texts = Written(31, alignment);
    for (const char* r : {"R1", "R2", "R3", "R4"}) EXPECT_EQ(texts.at(r), "10k") << r;
    // Four resistors and four capacitors, and no other part.
    EXPECT_EQ(texts.size(), 8u);
    ++capacitorTexts[texts.at("C1") + texts.at("C2") + texts.at("C3") + texts.at("C4")];
  }
  EXPECT_EQ(capacitorTexts.size(), 4u);
  // Equal-part fourth order high-pass: C1 and C2 stay C whatever the alignment.
  for (A alignment : kAlignments) {
    const Texts texts = Written(34, alignment);
    EXPECT_EQ(texts.at("C1"), "10n");
    EXPECT_EQ(texts.at("C2"), "10n");
  }
  // With these two alignments the second pair of capacitors also equals C, whereas the table above
  // has 11.215n for Bessel and 11.3838n for Gaussian.
  EXPECT_EQ(Written(34, A::Butterworth).at("C3"), "10n");
  EXPECT_EQ(Written(34, A::LinkwitzRiley).at("C4"), "10n");
}

// Low-pass codes work from R alone, high-pass codes from C alone; each code names the same parts
// whatever the alignment.
TEST(OpAmpFilterValues, LowPassCodesUseOnlyRHighPassCodesOnlyC) {
  // Codes from 13 to 36 that are not listed here are treated as low-pass.
  const int highPass[] = {15, 16, 20, 21, 22, 27, 28, 29, 30, 33, 34, 36};
  for (int code = 13; code <= 36; ++code) {
    SCOPED_TRACE(code);
    const bool hp = std::find(std::begin(highPass), std::end(highPass), code) != std::end(highPass);
    for (A alignment : kAlignments) {
      const Texts base = Written(code, alignment);
      // Changes only the input the code should ignore: R to 4700 for high-pass, C to 47 nF for
      // low-pass. The texts must not move.
      EXPECT_EQ(Written(code, alignment, hp ? 4700 : 10000, hp ? 10e-9 : 47e-9), base);
      // Changes the input the code does use. Without this check, a code that ignored both R and C
      // would pass.
      EXPECT_NE(Written(code, alignment, hp ? 10000 : 4700, hp ? 47e-9 : 10e-9), base);
      // Blanking the values leaves just the part names to compare, so this holds although the
      // values differ between alignments.
      Texts names = base, first = Written(code, A::Butterworth);
      for (auto& [name, text] : names) text.clear();
      for (auto& [name, text] : first) text.clear();
      EXPECT_EQ(names, first);
    }
  }
}

TEST(OpAmpFilterValues, FirstOrderIsAlwaysButterworthAndThirdOrderHasNoLinkwitzRiley) {
  for (int code : {13, 14, 15, 16})
    for (A alignment : kAlignments) EXPECT_EQ(Written(code, alignment), Written(code, A::Butterworth));
  for (int code = 23; code <= 30; ++code) {
    SCOPED_TRACE(code);
    // Asking for Linkwitz-Riley falls back to the Butterworth values instead of giving empty
    // texts.
    EXPECT_EQ(Written(code, A::LinkwitzRiley), Written(code, A::Butterworth));
    // Shows that the equality above is a real fallback and not a sign that these codes ignore the
    // alignment altogether.
    EXPECT_NE(Written(code, A::Bessel), Written(code, A::Butterworth));
  }
}

// The rows answer only their own codes; the page's other ranges own the rest.
TEST(OpAmpFilterValues, ACodeOutsideThirteenToThirtySixGetsNothingFromTheseRows) {
  // 12 and 37 are the neighbours just outside the range; the others probe further away, including
  // zero and a negative code.
  for (int code : {0, 1, 12, 37, 61, 98, -1}) {
    FilterValueTexts out;
    // Calls the op-amp rows directly, since ComputeFilterValues may answer some of these codes
    // from another range. The output is new for each code, so any text found was written by this
    // call.
    OpAmpFilterValues(Inputs(code, A::Butterworth), out);
    for (const std::string& text : out.text) EXPECT_TRUE(text.empty()) << code;
  }
}

// A buffered filter has the values of its unbuffered one and its own template.
TEST(OpAmpFilterValues, BufferedTakesTheSameTextsAndTheBTemplate) {
  for (int code = 13; code <= 36; ++code) {
    // The second object copies the first, so Buffered is the only setting in which the two differ.
    // For code 17 the names must be "F17.scm" and "F17B.scm".
    FilterInputs plain = Inputs(code, A::Bessel), buffered = plain;
    plain.choice.Active = buffered.choice.Active = true;
    plain.choice.OpAmp = buffered.choice.OpAmp = true;
    plain.choice.Passive = buffered.choice.Passive = false;
    buffered.choice.Buffered = true;
    EXPECT_EQ(ComputeFilterValues(buffered).text, ComputeFilterValues(plain).text) << code;
    EXPECT_EQ(FilterTemplateName(plain.choice), "F" + std::to_string(code) + ".scm");
    EXPECT_EQ(FilterTemplateName(buffered.choice), "F" + std::to_string(code) + "B.scm");
  }
}

}  // namespace
}  // namespace zantrax
