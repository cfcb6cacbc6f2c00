/*
 * Runs a table of typed texts through ReadEntryNumber and checks the number, the text for SPICE
 * and the refusal of each. Accepted and refused texts share the table, and an empty value tells
 * them apart. Two calls after the loop check the flags that admit zero and negative numbers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EntryNumbers.h"

namespace zxtest {
namespace {

using zantrax::shell::ReadEntryNumber;

// What the speed bar's entries take, and the message each refusal gives.
TEST(EntryNumbers, NumbersWithOneMultiplierAreTakenAndAnythingElseIsRefused) {
  struct Case {
    const char* text;
    std::optional<double> value;
    const char* spice;  // the text SPICE is given; or the refusal's message
  };
  using zantrax::shell::kEntryNegative;
  using zantrax::shell::kEntryNotANumber;
  using zantrax::shell::kEntryZero;
  // "2M" means 2e6 and is passed on as "2Meg", because SPICE reads M in either case as milli.
  // "1e400" is too large for a double and is refused as no number.
  const Case cases[] = {
      {"2m", 2e-3, "2m"},       {"2M", 2e6, "2Meg"},        {"2K", 2e3, "2K"},
      {"4.7k", 4.7e3, "4.7k"},  {"1meg", 1e6, "1meg"},      {"10u", 1e-5, "10u"},
      {"10\xC2\xB5", 1e-5, "10u"}, {" 0.5 ", 0.5, "0.5"},  {"1e-3", 1e-3, "1e-3"},
      {".25", 0.25, ".25"},     {"1ms", 1e-3, "1m"},        {"3s", 3, "3"},
      {"abc", {}, kEntryNotANumber},  {"1kk", {}, kEntryNotANumber},
      {"", {}, kEntryNotANumber},     {"1e400", {}, kEntryNotANumber},
      {"1e", {}, kEntryNotANumber},   {"-", {}, kEntryNotANumber},
      {".", {}, kEntryNotANumber},    {"m", {}, kEntryNotANumber},
      {"2 m", {}, kEntryNotANumber},  {"1x", {}, kEntryNotANumber},
      {"-1", {}, kEntryNegative},     {"-2m", {}, kEntryNegative},
      {"0", {}, kEntryZero},          {"0k", {}, kEntryZero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const auto r = ReadEntryNumber(c.text);
    if (c.value) {
      ASSERT_TRUE(r.value.has_value());
      EXPECT_DOUBLE_EQ(*r.value, *c.value);
      EXPECT_EQ(r.spiceText, c.spice);
      EXPECT_EQ(r.refusal, nullptr);
    } else {
      EXPECT_FALSE(r.value.has_value());
      EXPECT_STREQ(r.refusal, c.spice);
    }
  }
  // "0" and "-1" are refused in the table; the second argument lets zero through, the third
  // negative numbers.
  EXPECT_DOUBLE_EQ(*ReadEntryNumber("0", true).value, 0.0);
  EXPECT_DOUBLE_EQ(*ReadEntryNumber("-1", false, true).value, -1.0);
}

}  // namespace
}  // namespace zxtest
