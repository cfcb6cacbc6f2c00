// The actual value a parameter-list row of a transistor shows for the texts being edited.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skemora/BehaviorFactory.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"

namespace skemora {
namespace {

// Returns the first row whose text starts with the keyword followed by a tab, or -1. Including the
// tab makes the whole keyword match, so "off" can't land on a row whose keyword merely begins with
// "off".
int RowOf(const CPrimitiveBehavior& b, const std::string& keyword) {
  for (int row = 0; row < b.GetParamListCount(); ++row)
    if (b.GetParamListText(row).rfind(keyword + "\t", 0) == 0) return row;
  return -1;
}

TEST(ParamListActualValue, NumbersInTheirReadFormFlagsByTheirFirstLetter) {
  std::unique_ptr<CBehavior> owner(CreateBehaviorByType(26, "Q1"));
  auto* q = dynamic_cast<CPrimitiveBehavior*>(owner.get());
  ASSERT_NE(q, nullptr);
  q->RebuildValues();
  const int area = RowOf(*q, "area"), off = RowOf(*q, "off");
  ASSERT_GE(area, 0);
  ASSERT_GE(off, 0);
  const struct {
    const char* text;
    bool given;
    const char* shown;
  } numbers[] = {{"4.7k", true, "47E-1K"}, {"10meg", true, "10MEG"}, {"4.7k", false, "x"}};
  // A decimal point is moved into an exponent: "4.7k" becomes 47E-1K, that is 47 times 10 to the
  // -1, with the K kept. The last entry repeats the text as not given and must show "x".
  for (const auto& n : numbers)
    EXPECT_EQ(q->GetActualValueText(area, n.text, n.given, ""), n.shown) << n.text;

  // A flag follows the text only while its stored value is given.
  EXPECT_EQ(q->GetActualValueText(off, "", false, " false"), "x");
  // Storing a text marks the entry as given. From here on the flag text decides, and one that
  // isn't recognised still shows "x".
  q->GetParamListEntry(off)->SetText("true");
  ASSERT_TRUE(q->GetParamListEntry(off)->IsGiven());
  const struct {
    const char* flagText;
    const char* shown;
  } flags[] = {{" false", "False"}, {"True", "True"}, {"maybe", "x"}, {"", "x"}};
  for (const auto& f : flags)
    EXPECT_EQ(q->GetActualValueText(off, "", false, f.flagText), f.shown) << f.flagText;
  // The count is one past the last row, so the answer is an empty text and not "x".
  EXPECT_EQ(q->GetActualValueText(q->GetParamListCount(), "1", true, ""), "");
}

}  // namespace
}  // namespace skemora
