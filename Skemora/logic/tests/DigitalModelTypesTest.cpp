// The digital model type registry: names to ids, ids to names, the class kind of an id, before
// any parts database is open and after the registration runs again.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "skemora/DigitalModelTypes.h"

namespace skemora {
namespace {

// Exercises both lookup directions of the registry and its class kinds against fixed tables of
// expected answers. ExpectTheLookUps holds the named cases and runs before and after repeated
// registration, while the other tests sweep the full table and sample kinds by id. Shared ids
// shape the checks: a name leads to one id, but an id leads back to the last name listed for it.
void ExpectTheLookUps() {
  const struct NameCase {
    const char* name;
    int id;
  } names[] = {
      {"BusIn", 1},         {"BusOut", 1},     {"Octal Flip Flop 74377", 134},
      {"Hex Flip Flop 74378", 134},            {"Nand 7400", 58},
      {"Bus Buffer 74126", 13},                {"nand 7400", -1},
      {"Nand 7400 ", -1},   {"", -1},          {"no such", -1},
  };
  // Matching is exact: a lower-case first letter or a trailing space makes a name unknown, and an
  // unknown name gives -1.
  for (const NameCase& c : names) EXPECT_EQ(DigitalModelTypeId(c.name), c.id) << c.name;

  const struct IdCase {
    int id;
    const char* name;
  } ids[] = {{1, "BusOut"}, {134, "Hex Flip Flop 74378"}, {58, "Nand 7400"}, {165, "Port"},
             {999, ""},     {0, ""},                     {-1, ""}};
  for (const IdCase& c : ids) EXPECT_EQ(DigitalModelTypeName(c.id), c.name) << c.id;

  const struct KindCase {
    const char* name;
    int kind;
  } kinds[] = {{"DFF 7474", 6}, {"Nand 7400", 5}, {"Clock", 4}, {"no such", 5},
               {"Input", 4},    {"RAM1024", 6},   {"Port", 5}};
  // An unknown name still gets a kind: "no such" gives 5, the same answer as id -1 in the range
  // test.
  for (const KindCase& c : kinds) EXPECT_EQ(DigitalModelClassOfTypeName(c.name), c.kind) << c.name;
}

TEST(DigitalModelTypes, TheTableHoldsEveryTypeAndEachNameFindsItsId) {
  const auto table = DigitalModelTypeTable();
  ASSERT_EQ(table.size(), 136u);
  std::map<int, std::string> lastNameOfId;
  for (const DigitalModelTypeEntry& entry : table) {
    EXPECT_EQ(DigitalModelTypeId(entry.name), entry.id) << entry.name;
    lastNameOfId[entry.id] = entry.name;
  }
  for (const auto& [id, name] : lastNameOfId) EXPECT_EQ(DigitalModelTypeName(id), name) << id;
  // Ids 1 and 134 each carry two names, so 136 entries come down to 134 ids.
  EXPECT_EQ(lastNameOfId.size(), 134u);  // two ids are shared
}

// The maps are filled when the module starts; registering again changes no answer.
TEST(DigitalModelTypes, LookUpsAnswerBeforeAndAfterRegistration) {
  ExpectTheLookUps();
  RegisterDigitalModelTypes();
  RegisterDigitalModelTypes();
  ExpectTheLookUps();
}

// Neighbouring ids can differ in kind, so both sides of a change are sampled: 16 gives 4 and 17
// gives 5.
TEST(DigitalModelTypes, TheClassKindOfAnIdFollowsItsRange) {
  const struct Case {
    int id;
    int kind;
  } cases[] = {
      {-1, 5},  {0, 5},   {1, 5},   {2, 6},   {3, 5},   {4, 6},   {6, 6},   {7, 4},   {8, 4},
      {9, 5},   {15, 4},  {16, 4},  {17, 5},  {22, 5},  {23, 6},  {25, 6},  {26, 5},  {28, 6},
      {33, 6},  {36, 6},  {38, 6},  {39, 5},  {40, 6},  {42, 4},  {44, 6},  {45, 5},  {46, 6},
      {48, 6},  {50, 6},  {54, 6},  {91, 6},  {97, 4},  {98, 6},  {102, 6}, {103, 5}, {108, 4},
      {111, 6}, {114, 6}, {115, 4}, {116, 6}, {122, 6}, {123, 5}, {124, 4}, {125, 4}, {126, 5},
      {133, 5}, {134, 6}, {137, 6}, {138, 5}, {165, 5}, {1000, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(DigitalModelClassOfType(c.id), c.kind) << c.id;
}

}  // namespace
}  // namespace skemora
