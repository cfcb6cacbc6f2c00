// Two parameter values compared as models and behaviours compare them.
#include <gtest/gtest.h>

#include "zantrax/core/CValue.h"

namespace zantrax {
namespace {

// Each row changes one aspect of a copy of the base value and states whether the two then differ:
// letter case and parameter index don't count, while text, either tolerance and type do.
TEST(ValueDiffers, TolerancesGivenFlagsTypesAndGivenTexts) {
  CValue base("10k", kTypeReal, 1);
  base.m_tolerance = "5%/d";
  struct Case {
    const char* what;
    // A plain function pointer, so the table's lambdas can't capture anything.
    void (*change)(CValue&);
    bool differs;
  };
  const Case cases[] = {
      {"a copy", [](CValue&) {}, false},
      {"the text in other letters", [](CValue& v) { v.SetText("10K"); }, false},
      {"another text", [](CValue& v) { v.SetText("11k"); }, true},
      {"the tolerance in other letters", [](CValue& v) { v.m_tolerance = "5%/D"; }, false},
      {"another tolerance", [](CValue& v) { v.m_tolerance = "10%"; }, true},
      {"a lot tolerance", [](CValue& v) { v.m_lotTolerance = "1%"; }, true},
      {"not given", [](CValue& v) { v.SetText("x"); }, true},
      {"another type", [](CValue& v) { v.m_type = kTypeString; }, true},
      {"another parameter", [](CValue& v) { v.m_paramIndex = 7; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy per row keeps one row's change out of the next.
    CValue other(base);
    c.change(other);
    EXPECT_EQ(other.Differs(base), c.differs);
    // Asked from both sides, as the answer must be symmetric.
    EXPECT_EQ(base.Differs(other), c.differs);
  }
  // Texts count only while both are given.
  CValue a("1n", kTypeReal, 0), b("2n", kTypeReal, 0);
  // Only the flags change here; "1n" and "2n" were set as different texts.
  a.m_given = b.m_given = false;
  EXPECT_FALSE(a.Differs(b));
}

}  // namespace
}  // namespace zantrax
