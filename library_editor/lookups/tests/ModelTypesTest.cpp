// The Model Type list, behaviour kinds, digital classes and the settable-parameter search.
#include "kettrin/ModelTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "kettrin/SpiceDescriptors.h"
#include "skemora/CParmDefn.h"

namespace {

using namespace kettrin;

TEST(ModelTypesTest, ListIndexesAndCodes) {
  EXPECT_EQ(ModelTypeToComboIndex(4), 42);
  EXPECT_EQ(ModelTypeEntries()[42].text, "Resistor");
  EXPECT_EQ(ComboIndexToModelType(0), 59);
  EXPECT_EQ(ComboIndexToModelType(57), 44);
  EXPECT_EQ(ComboIndexToModelType(58), -1);
  EXPECT_EQ(ComboIndexToModelType(-1), -1);
  // 54, 55, 57 and 62 are codes that ModelTypeToBehaviorKind names, yet they have no place in the
  // list.
  for (int code : {54, 55, 57, 0, 62, 99}) EXPECT_EQ(ModelTypeToComboIndex(code), -1) << code;
}

TEST(ModelTypesTest, IndexAndCodeAreInversesOnEveryEntry) {
  std::set<int> codes;
  for (int i = 0; i < kModelTypeEntryCount; ++i) {
    const int code = ComboIndexToModelType(i);
    // insert reports false for a code already seen. A duplicate would also break the next check,
    // because the search would return the earlier index.
    EXPECT_TRUE(codes.insert(code).second) << "code " << code << " twice";
    EXPECT_EQ(ModelTypeToComboIndex(code), i) << ModelTypeEntries()[static_cast<std::size_t>(i)].text;
  }
}

TEST(ModelTypesTest, BehaviorKinds) {
  // 63 lies between two non-linear codes but is primitive, which guards against turning the cases
  // into a range.
  const std::pair<unsigned, int> cases[] = {{1, 11},  {35, 2},  {54, 4},  {55, 7},  {56, 9},
                                            {57, 10}, {59, 12}, {60, 13}, {61, 13}, {62, 13},
                                            {64, 13}, {4, 0},   {63, 0},  {0, 0},   {1000, 0}};
  for (auto [code, kind] : cases) EXPECT_EQ(ModelTypeToBehaviorKind(code), kind) << code;
}

TEST(ModelTypesTest, DigitalClasses) {
  // Several pairs sit at the edges of the groups: 154 is clocked and 155 is not, and 3 is a device
  // between the clocked 2 and 4.
  const std::pair<int, int> cases[] = {{14, 7}, {2, 6},  {154, 6}, {4, 6},   {122, 6},
                                       {7, 4},  {165, 4}, {10, 4},  {-1, 5},  {200, 5},
                                       {0, 5},  {3, 5},   {155, 5}, {129, 5}};
  for (auto [kind, digitalClass] : cases) EXPECT_EQ(DigitalKindToClass(kind), digitalClass) << kind;
  const std::map<std::string, int> kinds{{"SUBCKT", 14}, {"DFF", 2}};
  EXPECT_EQ(DigitalKindNameToClass("SUBCKT", kinds), 7);
  EXPECT_EQ(DigitalKindNameToClass("DFF", kinds), 6);
  // A name the map lacks becomes kind -1, which falls to the device class.
  EXPECT_EQ(DigitalKindNameToClass("nope", kinds), 5);
}

TEST(ModelTypesTest, SettableParametersSkipRedundantAndPlainEntries) {
  constexpr std::uint32_t kSet = common::kParamSet;
  constexpr std::uint32_t kRedundant = common::kParamRedundant;
  // Only positions 2 and 3 are settable and not redundant, so n = 0 gives 2, n = 1 gives 3 and n =
  // 2 runs out.
  const std::uint32_t flags[] = {kSet | kRedundant | 4, 4, kSet | 4, kSet | 1};
  const ParamDescriptor table[] = {
      {"a", 1, flags[0], ""}, {"b", 2, flags[1], ""}, {"c", 3, flags[2], ""}, {"d", 4, flags[3], ""}};
  std::vector<std::unique_ptr<skemora::CParmDefn>> owned;
  std::vector<const skemora::CParmDefn*> pointers;
  for (std::uint32_t f : flags) {
    owned.push_back(std::make_unique<skemora::CParmDefn>());
    owned.back()->type = static_cast<std::int32_t>(f);
    // The raw pointers stay valid while owned grows, since a reallocation moves the unique_ptrs
    // and not the objects they hold. owned must outlive pointers.
    pointers.push_back(owned.back().get());
  }
  const std::pair<int, int> cases[] = {{0, 2}, {1, 3}, {2, -1}, {-1, -1}};
  for (auto [n, index] : cases) {
    // The same flags are searched in three forms, the element type choosing the overload, and all
    // must agree on the index.
    EXPECT_EQ(FindSettableParamIndex(n, table), index) << n;
    EXPECT_EQ(FindSettableParamDefnIndex(n, owned), index) << n;
    EXPECT_EQ(FindSettableParamDefnIndex(n, pointers), index) << n;
  }
  EXPECT_EQ(FindSettableParamIndex(0, std::span<const ParamDescriptor>{}), -1);
}

}  // namespace
