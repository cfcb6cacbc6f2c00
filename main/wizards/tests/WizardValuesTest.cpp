// The wizards' computations without widgets: the part value text and the attenuator's design.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zantrax/core/Formats1.h"
#include "zantrax/wizards/StepAttnWiz1.h"
#include "zantrax/wizards/WizardForm.h"

namespace zantrax {
namespace {

// The rows are tried from the largest unit down, and the last one, f, takes whatever is left. That
// is why 0 becomes 0f, 2.5e-16 becomes 0.25f, and -5, which is below every threshold, is written
// in femto units. Rounding is to four decimals without trailing zeros: 2.2507908 gives 2.2508 and
// 1500 gives 1.5k.
TEST(FormatPartValue, ScalesToTheFirstRowThatHoldsWithFourDecimalsAtMost) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {{0.0047L, "4.7m"},      {1500, "1.5k"},       {2200000, "2.2Meg"}, {15, "15"},
               {1e12L, "1T"},          {3.3e-12L, "3.3p"},   {0, "0f"},
               {1.5915494e-8L, "15.9155n"}, {2.2507908L, "2.2508"}, {1e-6L, "1u"},
               {4.7e9L, "4.7G"},       {1e-15L, "1f"},       {2.5e-16L, "0.25f"}, {-5, "-5000000000000000f"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatPartValue(c.value), c.text) << static_cast<double>(c.value);
  // A double's nearest value of a row's threshold is still that row.
  EXPECT_EQ(FormatPartValue(static_cast<double>(1e-6)), "1u");
  // A value that slipped just below its row would come out as 1000p here and as 1000n above.
  EXPECT_EQ(FormatPartValue(static_cast<double>(1e-9)), "1n");
}

// The defaults are an impedance of 100 kOhm falling by 3 dB per step, without rounding to standard
// values.
AttenuatorInputs Ladder(int steps, double impedance = 100000, double decrement = -3,
                        bool standard = false) {
  AttenuatorInputs in;
  in.ladder = true;
  in.steps = steps;
  in.impedance = impedance;
  in.decrement = decrement;
  in.standardValues = standard;
  return in;
}

// The resistance left below step i: z lowered by i times d decibels. Tap(100000, -3, 1) is
// 70794.6.
double Tap(double z, double d, int i) { return z * std::pow(10.0, i * d / 20); }

TEST(AttenuatorDesign, TheDefaultsGiveATwelveStepSeriesChainThatAddsUpToItsImpedance) {
  const AttenuatorDesign d = DesignAttenuator(AttenuatorInputs{});
  EXPECT_EQ(d.templateName, "Series 12.scm");
  // Each resistor of the chain is the difference between neighbouring taps, 100000 - 70794.6 =
  // 29205.4 and 70794.6 - 50118.7 = 20675.9, and the last one is the remaining tap of 2238.7. The
  // differences telescope, which is why the sum must equal the impedance.
  EXPECT_NEAR(d.R(1), 29205.4, 0.1);
  EXPECT_NEAR(d.R(2), 20675.9, 0.1);
  EXPECT_NEAR(d.R(12), 2238.7, 0.1);
  double sum = 0;
  for (int m = 1; m <= 12; ++m) {
    EXPECT_GT(d.R(m), 0) << m;
    sum += d.R(m);
  }
  EXPECT_NEAR(sum, 100000, 1e-6);
  // -1 marks a resistor that the design doesn't set.
  for (int m = 13; m <= 47; ++m) EXPECT_EQ(d.R(m), -1.0) << m;
  EXPECT_FALSE(d.bottomedOut);
}

TEST(AttenuatorDesign, ALadderSetsTwoResistorsPerStepAndASeriesChainOne) {
  const AttenuatorDesign ladder = DesignAttenuator(Ladder(6));
  EXPECT_EQ(ladder.templateName, "Ladder 6.scm");
  // A ladder of n steps uses 2n - 1 resistors, here 11: R(6) is the full impedance, and each of
  // the other five steps has an upper R(i) and a lower R(6 + i) that add up to it.
  for (int m = 1; m <= 11; ++m) EXPECT_NE(ladder.R(m), -1.0) << m;
  for (int m = 12; m <= 47; ++m) EXPECT_EQ(ladder.R(m), -1.0) << m;
  EXPECT_DOUBLE_EQ(ladder.R(6), 100000);
  for (int i = 1; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(ladder.R(6 + i), Tap(100000, -3, i)) << i;
    EXPECT_DOUBLE_EQ(ladder.R(i), 100000 - Tap(100000, -3, i)) << i;
  }
  AttenuatorInputs series;
  series.steps = 6;
  const AttenuatorDesign chain = DesignAttenuator(series);
  EXPECT_EQ(chain.templateName, "Series 6.scm");
  for (int m = 1; m <= 6; ++m) EXPECT_NE(chain.R(m), -1.0) << m;
  for (int m = 7; m <= 47; ++m) EXPECT_EQ(chain.R(m), -1.0) << m;
  const AttenuatorDesign longest = DesignAttenuator(Ladder(24));
  EXPECT_EQ(longest.templateName, "Ladder 24.scm");
  // With 24 steps the ladder fills all of 1 to 47, so no entry may keep the unset mark.
  for (int m = 1; m <= 47; ++m) EXPECT_NE(longest.R(m), -1.0) << m;
}

TEST(AttenuatorDesign, RoundedToStandardValuesALastLowerResistorBelowTenOhmsBottomsOut) {
  // Shows that the impedance was chosen to put the last tap just under ten ohms; the design below
  // must raise it to 10 and report that it bottomed out.
  EXPECT_NEAR(Tap(26775, -3, 23), 9.50, 0.005);
  const AttenuatorDesign d = DesignAttenuator(Ladder(24, 26775, -3, true));
  EXPECT_TRUE(d.bottomedOut);
  EXPECT_DOUBLE_EQ(d.R(47), 10);
  EXPECT_DOUBLE_EQ(d.R(24), 26700);
  // Unrounded the same design is whole, and so is a larger impedance rounded.
  EXPECT_FALSE(DesignAttenuator(Ladder(24, 26775, -3, false)).bottomedOut);
  // Here the last tap is about 35.5 ohms, so rounding alone doesn't set the flag.
  EXPECT_FALSE(DesignAttenuator(Ladder(24, 100000, -3, true)).bottomedOut);
  // A series chain bottoms out on its last two resistors.
  AttenuatorInputs series;
  series.steps = 24;
  series.impedance = 26775;
  series.standardValues = true;
  // The chain's last two resistors are about 3.92 and 9.50 ohms before rounding, both under the
  // ten-ohm floor.
  const AttenuatorDesign chain = DesignAttenuator(series);
  EXPECT_TRUE(chain.bottomedOut);
  EXPECT_DOUBLE_EQ(chain.R(24), 10);
}

TEST(AttenuatorDesign, APositiveDecrementGivesNegativeUpperResistorsWrittenAsComputed) {
  const AttenuatorDesign d = DesignAttenuator(Ladder(6, 100000, 3));
  // Tap 1 rises to 141254, above the impedance, so the upper resistor is 100000 - 141254 = -41254.
  EXPECT_NEAR(d.R(1), -41254, 1);
  EXPECT_EQ(std::string(FormatSpiceNumber(d.R(1), false)), "-41.25k");
}

// SPICE reads a bare M as milli, so a megohm value has to carry Meg. The first lower resistor is
// 2e6 * 10^(-0.15) = 1.4159e6, written as 1.42Meg.
TEST(AttenuatorDesign, MegohmValuesAreWrittenWithMeg) {
  const AttenuatorDesign d = DesignAttenuator(Ladder(6, 2e6));
  EXPECT_EQ(std::string(FormatSpiceNumber(d.R(6), false)), "2Meg");
  EXPECT_EQ(std::string(FormatSpiceNumber(d.R(7), false)), "1.42Meg");
}

}  // namespace
}  // namespace zantrax
