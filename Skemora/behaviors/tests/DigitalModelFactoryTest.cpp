/*
 * Checks the tables that map digital model IDs and port codes to classes, and the objects the two
 * factory functions build from them. The ID table is compared row by row with a list read from a
 * data file, which Split and IdsOf parse; the port table is compared with a map in the test.
 * CreateDigitalModel stores the ID it was asked for in classID, while CreatePortModel leaves it at
 * 0. A constructor registered under a class name takes over the making of that class, so tests
 * that register one put the previous one back afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/CDigitalModel.h"
#include "skemora/DigitalModelFactory.h"

namespace skemora {
namespace {

// Empty fields are kept, so the result has one entry more than there are separators: "a||b" gives
// three, and an empty text gives one empty string.
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> out(1);
  for (char c : text)
    if (c == at)
      out.emplace_back();
    else
      out.back().push_back(c);
  return out;
}

// The IDs of a text such as "17, 19–21, 43" (an en dash or a hyphen between a range's ends).
std::vector<int> IdsOf(const std::string& text) {
  // For "17, 19–21, 43" the result is 17, 19, 20, 21, 43, in the order written. The row comparison
  // relies on that order.
  std::vector<int> ids;
  for (std::string item : Split(text, ',')) {
    item = std::string(platform::Trim(item));
    std::size_t dash = item.find("–");
    // The en dash takes three bytes in UTF-8 and the hyphen one. In "19–21" the dash is found at
    // 2, so the upper end starts at byte 5.
    std::size_t width = 3;
    if (dash == std::string::npos) {
      dash = item.find('-');
      width = 1;
    }
    const int first = std::stoi(item.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + width));
    for (int id = first; id <= last; ++id) ids.push_back(id);
  }
  return ids;
}

struct ExpectedRow {
  std::vector<int> ids;
  std::string className, baseName;
};

// tests/data/digital_classes.txt: one line per row of the class table, "ids|class|base".
std::vector<ExpectedRow> ExpectedClassRows() {
  std::ifstream in(platform::testing::DataPath("digital_classes.txt"));
  std::vector<ExpectedRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    // The fields are read with at(), so a line with too few of them throws instead of reading past
    // the end.
    const std::vector<std::string> f = Split(line, '|');
    rows.push_back({IdsOf(f.at(0)), f.at(1), f.at(2)});
  }
  return rows;
}

// The factory returns objects with a reference count of 0, so plain deletion by unique_ptr is the
// right way to end them here.
std::unique_ptr<CDigitalModel> Digital(int id) {
  return std::unique_ptr<CDigitalModel>(CreateDigitalModel(id));
}
std::unique_ptr<CDigitalModel> Port(int code) {
  return std::unique_ptr<CDigitalModel>(CreatePortModel(code));
}

TEST(DigitalModelFactory, ClassTableMatchesTheListAndCoversEveryIdOnce) {
  const std::vector<ExpectedRow> expected = ExpectedClassRows();
  const auto table = DigitalClassTable();
  // Asserted before the loop, which indexes both lists with the same i.
  ASSERT_EQ(expected.size(), 102u);
  ASSERT_EQ(table.size(), expected.size());
  std::map<int, int> rowsOfId;
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(expected[i].className);
    EXPECT_EQ(table[i].className, expected[i].className);
    EXPECT_EQ(table[i].baseName, expected[i].baseName);
    std::vector<int> ids;
    for (const DigitalIdRange& r : table[i].ids)
      for (int id = r.first; id <= r.last; ++id) ids.push_back(id);
    EXPECT_EQ(ids, expected[i].ids);
    for (int id : ids) ++rowsOfId[id];
  }
  // The size must be checked before the next loop, because rowsOfId[id] would insert a missing ID
  // and change the count. IDs 2 to 165 make 164 entries.
  ASSERT_EQ(rowsOfId.size(), 164u);
  for (int id = 2; id <= 165; ++id) EXPECT_EQ(rowsOfId[id], 1) << id;
  for (const ExpectedRow& row : expected)
    for (int id : row.ids) {
      auto model = Digital(id);
      EXPECT_EQ(model->GetModelClassName(), row.className) << id;
      EXPECT_EQ(model->classID, id);
    }
}

// Ten rows cover twelve codes, so a row can hold more than one. The sweep goes well past both ends
// to show that other codes give a plain CDigitalModel, not null.
TEST(DigitalModelFactory, PortTableGivesItsClassesAndPlainModelsElsewhere) {
  const std::map<int, std::string> expected = {
      {85, "TClockModel"},       {86, "TInPortModel"},   {87, "TOutPortModel"},
      {88, "TOutPortModel"},     {89, "TBiDirectModel"}, {90, "TSevenSegModelNew"},
      {91, "TSevenSegModelNew"}, {92, "TKeypadModel"},   {93, "TToggleModel"},
      {94, "TDIP8Model"},        {95, "TKeypadModel"},   {96, "TPortModel"}};
  EXPECT_EQ(PortClassTable().size(), 10u);
  for (int code = -2; code <= 170; ++code) {
    auto model = Port(code);
    auto it = expected.find(code);
    EXPECT_EQ(model->GetModelClassName(), it == expected.end() ? "CDigitalModel" : it->second)
        << code;
    EXPECT_EQ(model->classID, 0) << code;
  }
}

// The same number means different things to the two functions: 85 is T7447 as an ID and
// TClockModel as a port code. IDs outside the table still give a plain model that keeps the number
// asked for, even -5, and 17 gives a plain model from inside the table's range.
TEST(DigitalModelFactory, EdgeCases) {
  const struct {
    int id;
    const char* cls;
  } cases[] = {{0, "CDigitalModel"},   {1, "CDigitalModel"},  {-5, "CDigitalModel"},
               {166, "CDigitalModel"}, {17, "CDigitalModel"}, {58, "TAnd"},
               {138, "TAnd"},          {16, "TOutPortModel"}, {97, "TOutPortModel"},
               {85, "T7447"}};
  for (const auto& c : cases) {
    auto model = Digital(c.id);
    EXPECT_EQ(model->GetModelClassName(), c.cls) << c.id;
    EXPECT_EQ(model->classID, c.id);
    EXPECT_TRUE(model->IsDigital());
    EXPECT_EQ(model->part, nullptr);
    EXPECT_EQ(model->GetRefCount(), 0);
  }
  auto clock = Port(85);
  EXPECT_EQ(clock->GetModelClassName(), "TClockModel");
  EXPECT_EQ(clock->classID, 0);
  EXPECT_EQ(Port(84)->GetModelClassName(), "CDigitalModel");
  EXPECT_EQ(Port(97)->GetModelClassName(), "CDigitalModel");
}

// A model class as the logic-model library registers it.
class TestAnd : public CDigitalModel {
 public:
  std::string GetModelClassName() const override { return "TAnd (built)"; }
  static inline int made = 0;
};

// Counts its calls, so the test can tell that both objects came from this constructor.
CBehavior* MakeTestAnd() {
  ++TestAnd::made;
  return new TestAnd;
}
CBehavior* MakeNonDigital() { return new CBehavior; }

TEST(DigitalModelFactory, RegisteredClassIsMadeForItsRowsAndAttachedToNoPart) {
  // The previous constructor is returned on registration and put back below, because the registry
  // is shared with other tests. IDs 61 and 138 both belong to TAnd and must both use the new one,
  // while 60 is TOr and must not.
  const BehaviorConstructor before = SetBehaviorConstructor("TAnd", &MakeTestAnd);
  TestAnd::made = 0;
  auto a = Digital(61);
  auto b = Digital(138);
  EXPECT_EQ(TestAnd::made, 2);
  ASSERT_NE(dynamic_cast<TestAnd*>(a.get()), nullptr);
  EXPECT_EQ(a->classID, 61);
  EXPECT_EQ(b->classID, 138);
  EXPECT_EQ(a->part, nullptr);
  EXPECT_EQ(Digital(60)->GetModelClassName(), "TOr");
  SetBehaviorConstructor("TAnd", before);
  EXPECT_EQ(FindBehaviorConstructor("TAnd"), before);

  // A constructor that makes no digital model is not used for a digital row.
  const BehaviorConstructor orBefore = SetBehaviorConstructor("TOr", &MakeNonDigital);
  auto o = Digital(60);
  // The plain CBehavior is rejected and the factory falls back to what it makes without a
  // registration, with name and ID intact.
  EXPECT_EQ(o->GetModelClassName(), "TOr");
  EXPECT_EQ(o->classID, 60);
  SetBehaviorConstructor("TOr", orBefore);
}

TEST(DigitalModelFactory, CloneKeepsClassIdAndName) {
  auto model = Digital(140);
  // Clone returns the list element base type, so the copy has to be cast back before its ID can be
  // read.
  std::unique_ptr<CElementInList> copy(model->Clone());
  auto* digital = dynamic_cast<CDigitalModel*>(copy.get());
  ASSERT_NE(digital, nullptr);
  EXPECT_EQ(digital->classID, 140);
  EXPECT_EQ(digital->GetModelClassName(), "TDemux159");
}

}  // namespace
}  // namespace skemora
