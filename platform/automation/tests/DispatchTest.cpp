/*
 * Checks DispatchTable on its own, without a control or a library: how it picks an entry, checks
 * arguments and converts results. Each test fills a table with small methods, calls Invoke and
 * reads the status and value that come back.
 */
#include <gtest/gtest.h>

#include "platform/automation/Dispatch.h"

namespace {

using namespace platform::automation;
using T = VarType;

Method Answering(Variant v) {
  return [v](const Args&) { return v; };
}

TEST(DispatchTableTest, NamesFindTheirFirstEntryWithoutRegardToCase) {
  DispatchTable table;
  table.Add("GetTitle", 10, {}, T::Text, Answering("ten"))
      .Add("gettitle", 11, {}, T::Text, Answering("eleven"))
      .Add("Other", 10, {}, T::Text, Answering("second of ten"));
  EXPECT_EQ(table.Invoke("GETTITLE", {}).value, Variant("ten"));
  EXPECT_EQ(table.Invoke(10, {}).value, Variant("ten"));
  EXPECT_EQ(table.Invoke(11, {}).value, Variant("eleven"));
  // The name reaches its own entry, although DISPID 10 leads to the earlier "GetTitle" entry.
  EXPECT_EQ(table.Invoke("other", {}).value, Variant("second of ten"));
  EXPECT_EQ(table.Invoke("GetTitl", {}).status, DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(table.Invoke(12, {}).status, DISP_E_MEMBERNOTFOUND);
}

TEST(DispatchTableTest, ArgumentsAreCheckedBeforeTheMethodRuns) {
  int runs = 0;
  DispatchTable table;
  table.Add("Set", 1, {T::Text, T::I2}, T::Empty, [&](const Args& a) {
    // Counts the runs: of the four calls below only the first may get here.
    ++runs;
    EXPECT_EQ(a[1].type(), T::I2);  // a 32-bit argument arrives in the parameter's type
    return Variant();
  });
  const Variant textAndInt[] = {Variant("a"), Variant(5)};
  const Variant swapped[] = {Variant(5), Variant("a")};
  const Variant tooBig[] = {Variant("a"), Variant(70000)};
  const Variant one[] = {Variant("a")};

  EXPECT_EQ(table.Invoke(1, textAndInt).status, S_OK);
  CallResult r = table.Invoke(1, swapped);
  EXPECT_EQ(r.status, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(r.argError, 0);
  // 70000 is above 32767, the largest I2. argError is the zero-based index of the argument that
  // failed, so 1 means the second.
  r = table.Invoke(1, tooBig);
  EXPECT_EQ(r.status, DISP_E_OVERFLOW);
  EXPECT_EQ(r.argError, 1);
  EXPECT_EQ(table.Invoke(1, one).status, DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(runs, 1);
}

TEST(DispatchTableTest, ResultsTakeTheEntrysResultType) {
  DispatchTable table;
  // An I2 result of -3 widens to I4, a value from an entry declared Empty is dropped, and text
  // where I2 is declared fails the call.
  table.Add("Narrow", 1, {}, T::I4, Answering(Variant(std::int16_t{-3})))
      .Add("Nothing", 2, {}, T::Empty, Answering("ignored"))
      .Add("Wrong", 3, {}, T::I2, Answering("text"));
  EXPECT_EQ(table.Invoke(1, {}).value, Variant(-3));
  CallResult nothing = table.Invoke(2, {});
  EXPECT_TRUE(nothing.ok());
  EXPECT_TRUE(nothing.value.empty());
  CallResult wrong = table.Invoke(3, {});
  EXPECT_EQ(wrong.status, DISP_E_TYPEMISMATCH);
  EXPECT_TRUE(wrong.value.empty());
}

}  // namespace
