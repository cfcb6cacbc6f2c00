// Texts for files and the engine use "." under a comma locale; readers take both.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "zantrax/core/CValue.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"

using namespace zantrax;

namespace {

// Switches the whole process to a locale with a decimal comma for one test. Tests must look at
// active_ first, since none of the locales may be installed.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the returned string, so it is copied.
    saved_ = old ? old : "C";
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
      if (std::setlocale(LC_NUMERIC, name)) {
        active_ = true;
        return;
      }
    }
  }
  // Also runs after a skipped or failed test, so the comma does not reach the tests that follow.
  void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }
  bool active_ = false;

 private:
  std::string saved_;
};

}  // namespace

TEST_F(CommaLocale, WritersUseAPoint) {
  if (!active_) GTEST_SKIP() << "no comma locale installed";
  // Without a comma in force the checks below would pass without proving anything.
  ASSERT_EQ(UserDecimalSeparator(), ',');
  EXPECT_EQ(FormatEngineering(1500, false), "1.5k");
  EXPECT_EQ(FormatEngineering(0.25, false), "0.25");
  EXPECT_EQ(FormatEngineering(2.5e-18, false), "2.5E-18");
  // SPICE reads M as milli, so a million has to be written Meg.
  EXPECT_EQ(FormatSpiceNumber(2.2e6, false), "2.2Meg");
  EXPECT_EQ(FormatEngineeringPrecision(4.7e-6, 2, false), "4.70u");
  EXPECT_EQ(FormatExponent(1234.5, 2, false), "1.23e+03");
  CValue v;
  v.SetReal(1.0 / 3.0);
  // The number of digits is left open here; only a comma would be wrong.
  EXPECT_EQ(v.m_text.find(','), std::string::npos) << v.m_text;
  v.SetRealFromText("2.5k");
  EXPECT_EQ(v.GetSpiceText("r", false), " r = 2.5k ");
}

TEST_F(CommaLocale, ReadersTakeBothSeparators) {
  if (!active_) GTEST_SKIP() << "no comma locale installed";
  // The comma is read as a decimal separator, not as one for thousands.
  EXPECT_EQ(ValueTextToDouble("1,5k"), 1500);
  EXPECT_EQ(ValueTextToDouble("1.5k"), 1500);
  EXPECT_TRUE(IsNumberText("1,5"));
  EXPECT_TRUE(IsNumberText("1.5"));
  EXPECT_TRUE(IsFloatText("-2,5e3"));
}
