// The polynomial resampling against worked cases: what it writes, what it leaves, and what it
// records when it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zantrax/core/ErrorRecords.h"
#include "zantrax/core/Interpolate.h"

using namespace zantrax;

namespace {

// None of the expected results in these tests is negative, so a -1 left in the output shows a
// place that was not written.
constexpr double kUntouched = -1.0;

// One call with everything it may leave behind: the return value, the output array, and the two
// separate error records, a list of lines and a running text.
struct Case {
  const char* what;
  std::vector<double> oldScale, oldValues, newScale;
  int degree;
  bool filled;
  std::vector<double> expected;  // ndata afterwards; it starts as kUntouched everywhere
  std::vector<std::string> lines;
  std::string text;
  double tolerance = 1e-12;
};

TEST(Interpolate, Table) {
  // In the case with points beyond the data, old points 0 to 2 meet new points 0 to 4: index 3
  // keeps -1, and index 4 takes 20 because the last new point gets the last old value. A degree
  // needs one more old point than its number, so degree 3 with three points is refused. The scale
  // 0, 0, 1 fails in its first window, where two points share one x.
  const Case cases[] = {
      {"a straight line onto halves", {0, 1, 2}, {0, 10, 20}, {0, 0.5, 1, 1.5, 2}, 1, true,
       {0, 5, 10, 15, 20}, {}, ""},
      {"a falling scale fills in falling order", {2, 1, 0}, {20, 10, 0}, {2, 1.5, 1, 0.5, 0}, 1,
       true, {20, 15, 10, 5, 0}, {}, ""},
      {"points beyond the data keep the caller's value, the last takes the last old value",
       {0, 1, 2}, {0, 10, 20}, {0, 1, 2, 3, 4}, 1, true, {0, 10, 20, kUntouched, 20}, {}, ""},
      {"a parabola through four points", {0, 1, 2, 3}, {0, 1, 4, 9}, {0.5, 2.5}, 2, true,
       {0.25, 6.25}, {}, "", 1e-9},
      {"one old point", {0}, {5}, {0, 1}, 1, false, {kUntouched, kUntouched},
       {"Error: lengths too small to interpolate."}, ""},
      {"one new point", {0, 1}, {0, 1}, {0.5}, 1, false, {kUntouched},
       {"Error: lengths too small to interpolate."}, ""},
      {"degree 0", {0, 1, 2}, {0, 10, 20}, {0, 1}, 0, false, {kUntouched, kUntouched},
       {"Error: degree is 0, can't interpolate.\n"}, ""},
      {"a degree that needs more old points than there are", {0, 1, 2}, {0, 10, 20}, {0, 1}, 3,
       false, {kUntouched, kUntouched}, {"Error: degree is 3, can't interpolate.\n"}, ""},
      {"a first window that cannot be fitted at any degree", {0, 0, 1}, {0, 10, 20},
       {0, 0.5, 1}, 1, false, {kUntouched, kUntouched, kUntouched}, {},
       "ft_interpolate: Internal Error.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The error records outlast a call, so both are emptied or one case would see the messages of
    // the case before it.
    ClearErrorLines();
    ClearErrorText();
    std::vector<double> out(c.newScale.size(), kUntouched);
    const bool filled = ft_interpolate(c.oldValues.data(), out.data(), c.oldScale.data(),
                                       static_cast<int>(c.oldScale.size()), c.newScale.data(),
                                       static_cast<int>(c.newScale.size()), c.degree);
    EXPECT_EQ(filled, c.filled);
    // Fatal, because the loop below indexes both arrays by the size of the first.
    ASSERT_EQ(out.size(), c.expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], c.tolerance) << i;
    EXPECT_EQ(ErrorLines(), c.lines);
    EXPECT_EQ(ErrorText(), c.text);
  }
}

// A failing window later on records its own line, and the values the earlier windows gave are
// not handed out.
TEST(Interpolate, ALaterWindowThatCannotBeFittedLeavesTheCallersValues) {
  // The first window, from 0 to 1, can be fitted and would give 0 and 0.5. The next holds two
  // points at x = 1 and cannot, so the call returns false and all four outputs stay at -1.
  const double scale[] = {0, 1, 1, 2};
  const double values[] = {0, 1, 5, 2};
  const double newScale[] = {0, 0.5, 1, 2};
  double out[] = {kUntouched, kUntouched, kUntouched, kUntouched};
  EXPECT_FALSE(ft_interpolate(values, out, scale, 4, newScale, 4, 1));
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{"interpolate: Internal Error.\n"});
  EXPECT_TRUE(ErrorText().empty());
  for (double v : out) EXPECT_EQ(v, kUntouched);
}

TEST(Interpolate, PolynomialsAreEvaluatedAndFitted) {
  // Coefficients run from the lowest power up: 1 + 2 * 2 + 3 * 4 = 17. Null coefficients evaluate
  // to 0.
  const double c[] = {1, 2, 3};  // 1 + 2x + 3x²
  EXPECT_EQ(ft_eval_polynomial(2, c, 2), 17);
  EXPECT_EQ(ft_eval_polynomial(2, nullptr, 2), 0);

  // These points lie on the same polynomial, for example 1 - 2 + 3 = 2 at x = -1, so three of them
  // must give back its three coefficients.
  const double x[] = {-1, 0, 2}, y[] = {2, 1, 17};
  double fitted[3];
  // The caller supplies the work space of degree + 1 rows by degree + 2 columns: 3 * 4 here and 2
  // * 3 for the line below.
  double matrix[3 * 4];
  ASSERT_TRUE(ft_fit_polynomial(x, y, fitted, 2, matrix));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(fitted[i], c[i], 1e-12) << i;
  // Two points at one x make the matrix singular.
  const double same[] = {1, 1};
  double line[2], small[2 * 3];
  EXPECT_FALSE(ft_fit_polynomial(same, y, line, 1, small));
}

}  // namespace
