// Process model types and parameterised-subcircuit definitions restored through the program's
// data module from a parts database made by the schema code, written as their text blocks
// and read back by the project text reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelsDatabase.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/core/CoreContext.h"

namespace zxtest {
namespace {

using zantrax::CoreContext;
using zantrax::CParamSubModelType;
using zantrax::CParmDefn;
using zantrax::CPrimitiveModelType;
using zantrax::CString;

// The tests compare these texts whole, so a changed word or full stop in the restoring code fails
// them.
constexpr const char* kNoTypeRow = "Problem restoring spice model definition.";
constexpr const char* kNoDefinitionRow =
    "Problem restoring parameterized subcircuit model definition.";

// The names of the list's definitions by index, "-" for a gap.
std::vector<std::string> Names(const zantrax::CParmDefnList& list) {
  std::vector<std::string> names;
  // Count() takes in the gaps: definitions at 0 and 3 give four names, not two. Get(i) can
  // therefore be null below the count and is tested before the name is read.
  for (int i = 0; i < list.Count(); ++i)
    names.push_back(list.Get(i) ? std::string(list.Get(i)->m_name) : "-");
  return names;
}

// What a text block reads back as, by the project text reader; null when it is not of the kind.
template <typename T>
std::unique_ptr<T, void (*)(T*)> ReadBack(const std::string& text) {
  zantrax::CElementInList* read = zantrax::ReadModelText(text);
  T* typed = dynamic_cast<T*>(read);
  // An object of another kind is released here, because the caller gets null and has nothing left
  // to release it by. A null from the reader passes through the cast as null.
  if (!typed && read) read->Release();
  // The deleter gives the object back through Release, as the code above does, so a test can
  // return early from an ASSERT without leaking what it read.
  return {typed, [](T* t) {
            if (t) t->Release();
          }};
}

using ModelTypes = ModelsDatabase;

// An empty word is kept at the front and in the middle but dropped at the end: ";nmos" gives two
// words and "npn;;pnp" three, while "npn;" gives one. An empty column gives no words rather than
// one empty word.
TEST_F(ModelTypes, IdentifiersAreTheWordsBetweenSemicolons) {
  struct Case {
    const char* column;
    std::vector<CString> words;
  };
  const Case cases[] = {{"npn;pnp", {"npn", "pnp"}},
                        {"npn;;pnp", {"npn", "", "pnp"}},
                        {"npn;", {"npn"}},
                        {";nmos", {"", "nmos"}},
                        {"D", {"D"}},
                        {"", {}}};
  std::vector<std::int64_t> ids;
  // The rows share model class 2 and differ by name, T0, T1 and so on, taken from the number of
  // ids so far. The shared class does no harm because the loop below restores by row id.
  for (const Case& c : cases)
    ids.push_back(ModelType(("T" + std::to_string(ids.size())).c_str(), 2, c.column));
  // The result is dropped; the call is made to build the data module. RestoreDB is handed just an
  // id, so it has to reach the database some other way.
  Module();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    CPrimitiveModelType type;
    type.RestoreDB(static_cast<int>(ids[i]));
    EXPECT_EQ(type.m_identifiers, cases[i].words) << cases[i].column;
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// The two decoy rows each fail one part of the selection: "c" has the diode's id but the kind
// ParamSub, and "bf" has the kind Process but another type's id. Both carry index 1, so if either
// condition were lost, the gap expected at 1 would be filled.
TEST_F(ModelTypes, AModelClassGivesItsRowAndItsProcessDefinitionsAtTheirIndexes) {
  const std::int64_t other = ModelType("Q", 3, "npn;pnp");
  const std::int64_t diode = ModelType("D", 2, "D", 1, "Junction Diode model", "Dparent");
  // Index 3 is stored before index 0, so the expected list shows that definitions are placed by
  // their arrayIndex and not by the order of the rows.
  Definition({diode, "Process", "n", 3});
  Definition({diode, "Process", "is", 0});
  Definition({diode, "ParamSub", "c", 1});  // another kind of owner
  Definition({other, "Process", "bf", 1});
  Module();
  CPrimitiveModelType type;
  // The argument is the model class from the modelID column, not the row's id. The definitions, in
  // contrast, are tied to the row's id, which the restore has to take from the row it found.
  type.RestoreByModelClass(2);
  EXPECT_EQ(type.m_id, diode);
  EXPECT_EQ(type.m_name, "D");
  EXPECT_EQ(type.m_modelID, 2);
  EXPECT_EQ(type.m_level, 1);
  EXPECT_EQ(type.m_description, "Junction Diode model");
  EXPECT_EQ(type.m_parentModelName, "Dparent");
  EXPECT_EQ(Names(type.m_paramList), (std::vector<std::string>{"is", "-", "-", "n"}));
  EXPECT_EQ(type.m_paramList.Get(3)->m_modelType, "Process");
  // The fixture stores 100 + arrayIndex as the ParamID, so index 3 gives 103.
  EXPECT_EQ(type.m_paramList.Get(3)->m_paramID, 103);
  EXPECT_TRUE(module->ADOTableParamDefn.m_filter.IsEmpty()) << "the filter is off again";
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ModelTypes, AClassWithoutARowSaysSoAndAClosedConnectionDoesNothing) {
  ModelType("D", 2, "D");
  Module();
  CPrimitiveModelType type;
  // A name set beforehand shows whether a failed restore touches the object: after both the
  // missing class and the closed connection it must still read "kept".
  type.m_name = "kept";
  type.RestoreByModelClass(9);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, kNoTypeRow);
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(type.m_name, "kept");

  Messages().Clear();
  type.RestoreDB(99);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kNoTypeRow});

  Messages().Clear();
  // Class 2 does have a row, so after this the silence and the untouched name come from the closed
  // connection and not from a failed search. A missing row is reported, a closed connection is
  // not.
  db.Close();
  type.RestoreByModelClass(2);
  type.RestoreDB(1);
  type.RestoreParams(1);
  EXPECT_EQ(type.m_name, "kept");
  EXPECT_TRUE(Messages().messages.empty());
}

// Rows at a taken index are refused, and the refusal goes to the problem log whatever showMessages
// says; the flag decides just whether a message appears too. Both kinds of definition are restored
// in each round, so the log must hold their two lines in that order.
TEST_F(ModelTypes, ASecondRowAtAnIndexKeepsTheFirstAndIsLoggedShownOnlyWhileMessagesAre) {
  const std::int64_t diode = ModelType("D", 2, "D");
  Definition({diode, "Process", "IS", 3});
  Definition({diode, "Process", "N", 3});
  const std::int64_t sub = ParamSubDefinition("capacitor_real", "C with ESR", "R1 1 2 {esr}");
  Definition({sub, "ParamSub", "esr", 0});
  Definition({sub, "ParamSub", "C", 0});
  Module();
  // The line names the parameter that holds the index, IS, and not the refused N. The subcircuit's
  // line has the same wording, "process model definition" included, and differs in the two names.
  const std::string typeLine = "Parameter IS for process model definition D exists in duplicate.";
  const std::string subLine =
      "Parameter esr for process model definition capacitor_real exists in duplicate.";
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    CoreContext::Get().showMessages = shown;
    // Text already in the log shows that lines are appended, each closed by "\r\n", and that the
    // log is not started afresh by a restore.
    CoreContext::Get().problemLog = "earlier\r\n";
    Messages().Clear();
    CPrimitiveModelType type;
    type.RestoreDB(static_cast<int>(diode));
    CParamSubModelType definition;
    definition.RestoreDB(static_cast<int>(sub), false);
    EXPECT_EQ(type.m_paramList.Get(3)->m_name, "IS");
    EXPECT_EQ(definition.m_paramList.Get(0)->m_name, "esr");
    EXPECT_EQ(CoreContext::Get().problemLog,
              "earlier\r\n" + typeLine + "\r\n" + subLine + "\r\n");
    if (shown) {
      ASSERT_EQ(Messages().messages.size(), 2u);
      EXPECT_EQ(Messages().messages[0].text, typeLine);
      // The captions differ by kind: "Alert" for a model type, "Error" for a subcircuit
      // definition.
      EXPECT_EQ(Messages().messages[0].caption, "Alert");
      EXPECT_EQ(Messages().messages[1].text, subLine);
      EXPECT_EQ(Messages().messages[1].caption, "Error");
    } else {
      EXPECT_TRUE(Messages().messages.empty());
    }
  }
}

// A restore must replace what the object held. If it added to it, the second round would give four
// identifiers, and each definition would meet its own index already taken and write a line to the
// log, which is why the log is checked to be empty. Taking the two kinds in turn also means that a
// filter set for one must not hide the rows of the other.
TEST_F(ModelTypes, RestoringTwiceGivesTheSameTypeAndDefinition) {
  const std::int64_t bjt = ModelType("Q", 3, "npn;pnp");
  Definition({bjt, "Process", "npn", 0, 0x2001});
  Definition({bjt, "Process", "bf", 2});
  const std::int64_t sub = ParamSubDefinition("capacitor_real", "", "C1 1 2 {c}");
  Definition({sub, "ParamSub", "c", 1});
  Module();
  CPrimitiveModelType type;
  CParamSubModelType definition;
  for (int round = 0; round < 2; ++round) {
    type.RestoreByModelClass(3);
    definition.RestoreDB(static_cast<int>(sub), false);
  }
  EXPECT_EQ(type.m_identifiers, (std::vector<CString>{"npn", "pnp"}));
  EXPECT_EQ(Names(type.m_paramList), (std::vector<std::string>{"npn", "-", "bf"}));
  EXPECT_EQ(Names(definition.m_paramList), (std::vector<std::string>{"-", "c"}));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(CoreContext::Get().problemLog, "");
}

TEST_F(ModelTypes, ATypeIsWrittenAsItsBlockAndReadsBack) {
  CPrimitiveModelType type;
  type.m_name = "D";
  type.m_description = "diode";
  type.m_level = 1;
  type.m_identifiers = {"D"};
  // The whole block is compared, blanks included. The name is written as the title, and
  // identifiers stand without quotes, unlike the other texts; an empty parent name is still
  // written.
  EXPECT_EQ(type.WriteText(),
            "(modelType (prop title \"D\") (prop description \"diode\")   (prop level 1) "
            "(prop parentModelName \"\") (prop identifier D))\n");

  // The description holds both characters that need escaping. In the block each quote becomes \"
  // and the single backslash of the path becomes two, and reading must undo exactly that.
  type.m_description = "the \"fast\" one, C:\\diodes";
  type.m_parentModelName = "Aparent";
  type.m_identifiers = {"npn", "pnp"};
  auto rs = std::make_unique<CParmDefn>();
  rs->m_name = "rs";
  rs->m_type = 0x2004;
  rs->m_arrayIndex = 2;
  rs->m_modelType = "Process";
  type.m_paramList.Place(std::move(rs), 2);
  const CString text = type.WriteText();
  EXPECT_NE(text.find("(prop description \"the \\\"fast\\\" one, C:\\\\diodes\")"),
            std::string::npos)
      << text;
  auto back = ReadBack<CPrimitiveModelType>(text);
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->m_description, type.m_description);
  EXPECT_EQ(back->m_identifiers, type.m_identifiers);
  // The reader has just the text to go by, so the gaps at 0 and 1 show that the block carries the
  // definition's index.
  EXPECT_EQ(Names(back->m_paramList), (std::vector<std::string>{"-", "-", "rs"}));
  // Writing the copy again covers the fields that are not compared one by one, such as the level
  // and the parent name.
  EXPECT_EQ(back->WriteText(), text);
}

// The rows that must stay out are the "Process" row with the same owner id, which would add a
// third name, and the inductor's "l", which would compete with "c" for index 0.
TEST_F(ModelTypes, ADefinitionIsFoundByNameInAnyCaseWithItsParamSubDefinitionsAndText) {
  const std::int64_t other = ParamSubDefinition("inductor_real", "L", "L1 1 2 {l}");
  const std::int64_t cap =
      ParamSubDefinition("capacitor_real", "C with ESR", ".subckt cap 1 2\nC1 1 2 {c}\n.ends");
  const std::int64_t quoted = ParamSubDefinition("o'brien", "quote", "R1 1 2 1k");
  Definition({cap, "ParamSub", "c", 0, 0x2004, "1u"});
  Definition({cap, "ParamSub", "esr", 1});
  Definition({cap, "Process", "is", 2});
  Definition({other, "ParamSub", "l", 0});
  Module();
  CParamSubModelType definition;
  ASSERT_TRUE(definition.RestoreDBByName("CAPACITOR_REAL"));
  EXPECT_EQ(definition.m_id, cap);
  EXPECT_EQ(definition.m_name, "capacitor_real");
  EXPECT_EQ(definition.m_description, "C with ESR");
  EXPECT_EQ(definition.m_modelText, ".subckt cap 1 2\nC1 1 2 {c}\n.ends");
  EXPECT_EQ(Names(definition.m_paramList), (std::vector<std::string>{"c", "esr"}));
  EXPECT_EQ(definition.m_paramList.Get(0)->m_defValue, "1u");
  // This differs from RestoreByModelClass, which leaves the filter empty. Code that reads this
  // table after a restore by name sees the filtered rows until the filter is changed.
  EXPECT_FALSE(module->ADOTableParamDefn.m_filter.IsEmpty()) << "the filter stays on";
  EXPECT_TRUE(Messages().messages.empty());

  CParamSubModelType named;
  // The quote in the name must reach the search as part of the value and not end it early; the
  // case differs from the stored name as well.
  ASSERT_TRUE(named.RestoreDBByName("O'Brien")) << "a quote is a character like any other";
  EXPECT_EQ(named.m_id, quoted);

  CParamSubModelType unknown;
  EXPECT_FALSE(unknown.RestoreDBByName("capacitor_ideal"));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kNoDefinitionRow});
  EXPECT_EQ(Messages().Last().caption, "Error");
  // A failed search returns false, shows the message and leaves the id at -1, so an object that
  // was not found can be told from a restored one.
  EXPECT_EQ(unknown.m_id, -1);

  Messages().Clear();
  unknown.RestoreDB(999, false);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kNoDefinitionRow});
}

TEST_F(ModelTypes, ADefinitionTextEscapesItsQuotesAndLeavesTheStoredTextAlone) {
  CParamSubModelType definition;
  definition.m_name = "capacitor_real";
  definition.m_description = "C with \"ESR\"";
  definition.m_modelText = ".subckt cap 1 2\nB1 1 2 V=\"table\" \\ 2\n.ends";
  auto c = std::make_unique<CParmDefn>();
  c->m_name = "c";
  c->m_modelType = "ParamSub";
  definition.m_paramList.Place(std::move(c), 0);
  const CString text = definition.WriteText();
  // rfind with position 0 can match at the start alone, so this tests the beginning of the block,
  // its leading blank included.
  EXPECT_EQ(text.rfind(" (ParamSubModelDefn (prop name \"capacitor_real\") (prop description \"",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("B1 1 2 V=\\\"table\\\" \\\\ 2"), std::string::npos) << text;
  // The escapes belong to the written text. If they were put into m_modelText, a second writing
  // would escape them again and the blocks would grow.
  EXPECT_EQ(definition.m_modelText, ".subckt cap 1 2\nB1 1 2 V=\"table\" \\ 2\n.ends");
  EXPECT_EQ(definition.WriteText(), text) << "writing changes nothing";

  auto back = ReadBack<CParamSubModelType>(text);
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->m_modelText, definition.m_modelText);
  EXPECT_EQ(back->m_description, definition.m_description);
  EXPECT_EQ(Names(back->m_paramList), std::vector<std::string>{"c"});
  EXPECT_EQ(back->WriteText(), text);
}

TEST_F(ModelTypes, ACloneHasTheDefinitionsAtTheirIndexesAndItsOwnCount) {
  CParamSubModelType definition;
  definition.m_id = 7;
  definition.m_name = "capacitor_real";
  definition.m_modelText = "C1 1 2 {c}";
  definition.m_description = "C";
  definition.m_secondID = 12;
  // Index 1 is left out on purpose: a clone that closed the gap would move "esr" from 2 to 1.
  for (int index : {0, 2}) {
    auto d = std::make_unique<CParmDefn>();
    d->m_name = index == 0 ? "c" : "esr";
    d->m_arrayIndex = static_cast<std::int16_t>(index);
    definition.m_paramList.Place(std::move(d), index);
  }
  // The source is given a count above zero so that the clone's zero below shows that the count is
  // not copied with the other fields.
  definition.Retain();
  CParamSubModelType* copy = definition.Clone();
  EXPECT_EQ(copy->GetRefCount(), 0);
  EXPECT_EQ(copy->m_id, 7);
  EXPECT_EQ(copy->m_secondID, 12);
  EXPECT_EQ(copy->m_modelText, "C1 1 2 {c}");
  EXPECT_EQ(Names(copy->m_paramList), (std::vector<std::string>{"c", "-", "esr"}));
  EXPECT_NE(copy->m_paramList.Get(0), definition.m_paramList.Get(0)) << "copies, not shared";
  EXPECT_EQ(copy->WriteText(), definition.WriteText());
  copy->Release();
}

TEST_F(ModelTypes, ADefinitionListRefusesATakenOrNegativeIndex) {
  zantrax::CParmDefnList list;
  auto first = std::make_unique<CParmDefn>();
  first->m_name = "first";
  // Placing at 1 in an empty list makes a gap at 0. The refused calls below return false and leave
  // the list as it was, with a count of 2.
  EXPECT_TRUE(list.Place(std::move(first), 1));
  auto second = std::make_unique<CParmDefn>();
  second->m_name = "second";
  EXPECT_FALSE(list.Place(std::move(second), 1));
  EXPECT_FALSE(list.Place(std::make_unique<CParmDefn>(), -1));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"-", "first"}));
  // An index outside the list, below zero or past the end, gives null just as a gap does, so
  // callers need one test for all three.
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(5), nullptr);
}

}  // namespace
}  // namespace zxtest
