// Parameterised-subcircuit behaviours restored through the program's data module from a parts
// database made by the schema code: by SimModels id, by name, and the plain restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviorsDatabase.h"
#include "zantrax/behaviors/ParamSub.h"

namespace zxtest {
namespace {

using zantrax::CParamSubBehavior;

// The same text is expected when an id has no ParamSubModels row, when no stored name matches, and
// from the plain restore.
constexpr const char* kNoRow = "Problem restoring parameterized subcircuit.";
// The header's mixed case differs from the definition's stored name on purpose of the deck check:
// the subcircuit text must come out as "capacitor_real", with {C} and {ESR} replaced by value
// texts.
constexpr const char* kText = ".SUBCKT Capacitor_Real 1 2\nc1 1 2 {C}\nr1 2 3 {ESR}\n.ends\n";

// Each test writes its rows first, then calls Module() and restores through a fresh behaviour.
class ParamSubRestore : public BehaviorsDatabase {
 protected:
  // A SimModels row of type 57 named so, its ParamSubModels row naming the definition (with
  // blanks around), the definition with C and ESR, and stored values of class 10.
  std::int64_t Stored(const char* name, std::vector<ValueRow> values) {
    // The definition's id owns the C and ESR rows, so it has to exist before they are added.
    const std::int64_t definition = ParamSubDefinition("capacitor_real", "real cap", kText);
    Definition({definition, "ParamSub", "C", 0, 0x2004, "1u"});
    Definition({definition, "ParamSub", "ESR", 1, 0x2004, "0.1"});
    const std::int64_t model = SimModel(name, 57);
    // The link to the definition is by name, not by id. The blanks around it must be ignored, or
    // the definition would not be found.
    rowId = Add("ParamSubModels", {{"parentID", model}, {"Model Type", " capacitor_real "}});
    // Callers leave the owner as 0 because the row id is not known until here. Values belong to
    // the ParamSubModels row, not to the SimModels row whose id is returned.
    for (ValueRow& v : values) {
      v.ownerID = rowId;
      Value(v);
    }
    return model;
  }
  // The handle owns the behaviour, while the typed pointer only gives access to its concrete
  // members. Keep the handle in scope for as long as the pointer is used.
  static zantrax::BehaviorHandle NewParamSub(CParamSubBehavior*& typed) {
    typed = new CParamSubBehavior;
    return zantrax::HoldBehavior(typed);
  }
  // The id of the ParamSubModels row of the last Stored call, which the restored m_rowId must
  // equal.
  std::int64_t rowId = 0;
};

TEST_F(ParamSubRestore, ByIdTheDefinitionDefaultsAndStoredValuesAreRead) {
  // Both rows match a definition by index and id, and differ in their last field, the class.
  // "2.2u" has class 10 and is read, "5m" has class 1 and is passed over.
  const std::int64_t model =
      Stored("Real Cap 2u2", {{0, 0, 0, "2.2u", 4, 10}, {0, 1, 1, "5m", 4, 1}});
  Module();
  CParamSubBehavior* b = nullptr;
  zantrax::BehaviorHandle held = NewParamSub(b);
  EXPECT_TRUE(b->RestoreDBById(static_cast<int>(model), true));
  // The streamed front() is evaluated only when the check fails, so there is then at least one
  // message to take.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  ASSERT_NE(b->m_definition, nullptr);
  EXPECT_EQ(b->m_definition->m_modelText, kText);
  EXPECT_EQ(b->m_modelTypeName, "capacitor_real");
  // The SimModels name ends up in the original title, while the title becomes the definition's
  // name.
  EXPECT_EQ(b->m_originalTitle, "Real Cap 2u2");
  EXPECT_EQ(b->m_title, "capacitor_real");
  EXPECT_EQ(b->m_modelName, "capacitor_real");
  EXPECT_EQ(b->m_modelClass, 10);
  // Two ids are kept apart: the ParamSubModels row in m_rowId and the SimModels row in
  // m_modelDbId.
  EXPECT_EQ(b->m_rowId, rowId);
  EXPECT_EQ(b->m_modelDbId, model);
  // The two pins come from the ".SUBCKT Capacitor_Real 1 2" header. No pin rows are stored here.
  EXPECT_EQ(b->GetPinCount(), 2);
  EXPECT_EQ(PinNames(*b), (std::vector<std::string>{"1", "2"}));
  ASSERT_EQ(b->m_values.size(), 2u);
  // The class-10 row replaces C's default; ESR's row of another class leaves it.
  EXPECT_EQ(b->m_values[0]->m_text, "2.2u");
  // A value taken from a stored row counts as given, and one left at its definition's default does
  // not.
  EXPECT_TRUE(b->m_values[0]->m_given);
  EXPECT_EQ(b->m_values[1]->m_text, "0.1");
  EXPECT_FALSE(b->m_values[1]->m_given);
  // A substituted value brings its own leading blank, so "c1 1 2 {C}" becomes "c1 1 2  2.2u" with
  // two blanks. ESR is written as 0.1 although it is not given, since the text needs a number
  // there.
  EXPECT_EQ(b->GetSubcktText(false),
            ".subckt capacitor_real 1 2\nc1 1 2  2.2u\nr1 2 3  0.1\n.ends\n");
}

TEST_F(ParamSubRestore, ByNameTheLetterCaseCounts) {
  Stored("Real Cap", {});
  Module();
  struct Case {
    const char* name;
    int answer;
  };
  // The first name matches exactly, the second differs only in case, and the third is just the
  // beginning of the stored name. The last two must find nothing.
  const Case cases[] = {{"Real Cap", 1}, {"real cap", 0}, {"Real", 0}};
  for (const Case& c : cases) {
    // Messages pile up across cases, so without this the count of one below would fail from the
    // third case on.
    Messages().Clear();
    CParamSubBehavior* b = nullptr;
    zantrax::BehaviorHandle held = NewParamSub(b);
    EXPECT_EQ(b->RestoreDBByName(c.name, true), c.answer) << c.name;
    // The class is 10 whether or not the name was found.
    EXPECT_EQ(b->m_modelClass, 10);
    if (c.answer) {
      EXPECT_TRUE(Messages().messages.empty());
      EXPECT_EQ(b->m_title, "capacitor_real");
    } else {
      // The check is an assertion because Last() below needs a message to exist.
      ASSERT_EQ(Messages().messages.size(), 1u) << c.name;
      EXPECT_EQ(Messages().Last().text, kNoRow);
      EXPECT_EQ(Messages().Last().caption, "Error");
      EXPECT_EQ(b->m_definition, nullptr);
    }
  }
}

TEST_F(ParamSubRestore, AMissingParamSubModelsRowIsReportedAndReadsNothing) {
  // There is a SimModels row of type 57 but no ParamSubModels row pointing to it.
  const std::int64_t model = SimModel("Lonely", 57);
  Module();
  CParamSubBehavior* b = nullptr;
  zantrax::BehaviorHandle held = NewParamSub(b);
  // A marker title: if the failed restore wrote anything into the behaviour before giving up, this
  // would change.
  b->m_title = "kept";
  EXPECT_FALSE(b->RestoreDBById(static_cast<int>(model), true));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, kNoRow);
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(b->m_title, "kept");
  EXPECT_EQ(b->m_definition, nullptr);
  // Cleared so that the plain restore's own message can be compared as the whole list.
  Messages().Clear();
  EXPECT_EQ(b->RestoreDBPlain(static_cast<int>(model)), 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kNoRow});
}

TEST_F(ParamSubRestore, ThePlainRestoreKeepsTheStoredNameAndNoDefaults) {
  // This row would match C's definition by index, id and class, yet the plain restore must leave
  // the values empty.
  const std::int64_t model = Stored("Real Cap", {{0, 0, 0, "2.2u", 4, 10}});
  Module();
  CParamSubBehavior* b = nullptr;
  zantrax::BehaviorHandle held = NewParamSub(b);
  // The restore by id overwrites this field with the SimModels name. The plain one leaves it and
  // puts that name in the title instead.
  b->m_originalTitle = "before";
  EXPECT_EQ(b->RestoreDBPlain(static_cast<int>(model)), 1);
  ASSERT_NE(b->m_definition, nullptr);
  EXPECT_EQ(b->m_title, "Real Cap");
  EXPECT_EQ(b->m_originalTitle, "before");
  EXPECT_TRUE(b->m_values.empty());
}

TEST_F(ParamSubRestore, AClosedConnectionReadsNothing) {
  const std::int64_t model = Stored("Real Cap", {});
  Module();
  // The rows are stored and the id is valid, so the closed connection is the one reason for the
  // failures below.
  db.Close();
  CParamSubBehavior* b = nullptr;
  zantrax::BehaviorHandle held = NewParamSub(b);
  EXPECT_FALSE(b->RestoreDBById(static_cast<int>(model), true));
  EXPECT_EQ(b->RestoreDBByName("Real Cap", true), 0);
  EXPECT_EQ(b->RestoreDBPlain(static_cast<int>(model)), 0);
  EXPECT_EQ(b->m_definition, nullptr);
  // A closed connection is silent, unlike a missing row, which shows a message.
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace zxtest
