// A process model's ".model" text read and written back over the process model types of a
// copy of the starter parts database, and the primitive behaviours' assignment grammar.
#include "kettrin/ProcessModelText.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StarterModelTypes.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"

namespace kettrin {
namespace {

using platform::Answer;
using platform::testing::Messages;
using skemora::CPrimitiveModel;
using skemora::CPrimitiveModelType;
using skemora::CValue;

// A model held for a test; the behaviour ParseText makes for it is let go first.
struct HeldModel {
  // Takes one reference, which the destructor gives back, so the model stays alive as long as the
  // holder does.
  HeldModel() : model(new CPrimitiveModel) { model->Retain(); }
  ~HeldModel() {
    // The pointer is cleared before the release, so nothing that runs during it can meet a deleted
    // behaviour. A model whose card was refused may have none, and deleting a null pointer does
    // nothing.
    delete model->behavior;
    model->behavior = nullptr;
    model->Release();
  }
  // A copy would delete the same behaviour a second time and give back a reference it never took.
  HeldModel(const HeldModel&) = delete;
  HeldModel& operator=(const HeldModel&) = delete;
  CPrimitiveModel* operator->() const { return model; }
  CPrimitiveModel& operator*() const { return *model; }
  CPrimitiveModel* model;
};

// name -> text of every given value.
std::map<std::string, std::string> GivenValues(const CPrimitiveModel& m) {
  std::map<std::string, std::string> out;
  const CPrimitiveModelType* type = m.GetModelType();
  if (!type) return out;
  // A value finds its name through its own parameter index, as its place in the value list need
  // not be the index of its definition. The map sorts by name, so comparing two results says
  // nothing of the order the values were read in.
  for (const auto& value : m.values)
    if (value && value->IsGiven())
      out[type->GetDefinition(value->GetParamIndex())->name] = value->GetText();
  return out;
}

std::string TypeName(const CPrimitiveModel& m) {
  return m.GetModelType() ? m.GetModelType()->name : "none";
}

class ProcessModelTextTest : public testing::StarterModelTypes {
 protected:
  // The text belongs to the shared context and keeps growing, so a test that reads it twice
  // empties it in between.
  static std::string ErrorText() { return KettrinContext::Get().g_errorText.GetText(); }
};

TEST_F(ProcessModelTextTest, ABipolarCardSetsItsGivenValuesAndLeavesTheDefaults) {
  // The card reads the same with or without the ".model" word and the brackets. Names and values
  // come back lower case, so 1E-14 is expected as 1e-14, and the type word NPN turns up as a flag
  // value "npn" set to "T".
  for (const char* text : {".model Q1 NPN (BF=100 IS=1E-14)", "Q1 NPN BF=100 IS=1E-14"}) {
    SCOPED_TRACE(text);
    HeldModel m;
    ASSERT_EQ(ParseText(*m, text), 1);
    EXPECT_EQ(m->name, "q1");
    EXPECT_EQ(TypeName(*m), "BJT");
    EXPECT_EQ(GetTypeWord(*m), "npn");
    EXPECT_EQ(m->deviceType, 26);
    EXPECT_EQ(GivenValues(*m),
              (std::map<std::string, std::string>{{"bf", "100"}, {"is", "1e-14"}, {"npn", "T"}}));
    // A second model of the same type, filled with defaults and never parsed, gives the expected
    // text for the values the card didn't name.
    HeldModel defaults;
    defaults->SetModelType(m->GetModelType());
    defaults->InitParameters();
    ASSERT_EQ(m->GetValueCount(), defaults->GetValueCount());
    for (int k = 0; k < m->GetValueCount(); ++k) {
      if (!m->GetValue(k)->IsGiven()) {
        EXPECT_EQ(m->GetValue(k)->GetText(), defaults->GetValue(k)->GetText()) << k;
      }
    }
    ASSERT_NE(m->behavior, nullptr);
    EXPECT_EQ(m->behavior->GetProcessModel(), m.model);
    EXPECT_TRUE(Messages().messages.empty());
  }
}

TEST_F(ProcessModelTextTest, AssignmentFormsAndContinuationLinesSetTheSameValues) {
  // In these cases blanks around "=" and commas don't matter, a bare flag word is set to "T" both
  // between assignments and at the end of the card, and a line that begins with "+" carries on the
  // card after either line ending. The ";" comment ends at its line break, so RS=10 on the next
  // line is still read. LEVEL is missing from the expected values because it goes into the choice
  // of type.
  const struct {
    const char* text;
    std::map<std::string, std::string> given;
  } cases[] = {
      {".model M1 NMOS LEVEL=3 VTO=0.7", {{"vto", "0.7"}, {"nmos", "T"}}},
      {".model M1 NMOS level=3 vto = 0.7", {{"vto", "0.7"}, {"nmos", "T"}}},
      {".model M1 NMOS level=3 vto =0.7", {{"vto", "0.7"}, {"nmos", "T"}}},
      {".model M1 NMOS (level = 3, vto= 0.7)", {{"vto", "0.7"}, {"nmos", "T"}}},
      {".model M1 NMOS level=3 pmos vto=1", {{"vto", "1"}, {"nmos", "T"}, {"pmos", "T"}}},
      {".model M1 NMOS level=3 vto=1 pmos", {{"vto", "1"}, {"nmos", "T"}, {"pmos", "T"}}},
      {".model D1 D IS=1E-14\r\n+ RS=10\r\n", {{"is", "1e-14"}, {"rs", "10"}}},
      {".model D1 D IS=1E-14 ; a comment\n+RS=10", {{"is", "1e-14"}, {"rs", "10"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HeldModel m;
    ASSERT_EQ(ParseText(*m, c.text), 1);
    EXPECT_EQ(GivenValues(*m), c.given);
    EXPECT_FALSE(KettrinContext::Get().abortRead);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
  HeldModel m;
  ASSERT_EQ(ParseText(*m, ".model M1 NMOS LEVEL=3 VTO=0.7"), 1);
  EXPECT_EQ(TypeName(*m), "MOS3");
  EXPECT_EQ(m->modelClass, 7);
  EXPECT_EQ(m->FindParmDefn("level"), nullptr) << "no level value";
}

TEST_F(ProcessModelTextTest, AMosCardWithoutALevelFindsNoType) {
  // "nlevel" ends in "level" but is another word, so nlevel=2 must not count as a level.
  for (const char* text : {".model M1 NMOS VTO=0.7", ".model m1 nmos (nlevel=2 vto=0.7)"}) {
    SCOPED_TRACE(text);
    Messages().Clear();
    HeldModel m;
    m->name = "before";
    EXPECT_EQ(ParseText(*m, text), 0);
    EXPECT_EQ(Messages().Texts(),
              (std::vector<std::string>{"Level not found for mosfet", "Model Class invalid"}));
    EXPECT_EQ(m->GetModelType(), nullptr);
    EXPECT_EQ(m->name, "before");
  }
  int level = 0;
  HeldModel m;
  EXPECT_EQ(FindLevel(*m, "m1 nmos (nlevel=2 vto=0.7)", level), 0);
  EXPECT_EQ(level, -1);
  EXPECT_EQ(FindLevel(*m, "m1 nmos (level=2 vto=0.7)", level), 1);
  EXPECT_EQ(level, 2);
  EXPECT_EQ(FindLevel(*m, "m1 nmos vto=0.7,level =6", level), 1);
  EXPECT_EQ(level, 6);
  // The level decides among the MOS types that share the word nmos, while the diode is found even
  // with level 7, so the level doesn't matter for it. No type in the starter parts answers to nmos
  // at level 4.
  EXPECT_EQ(FindProcessModelType("NMOS", 2)->name, "Mos2");
  EXPECT_EQ(FindProcessModelType("d", 7)->name, "D");
  EXPECT_EQ(FindProcessModelType("nmos", 4), nullptr);
}

TEST_F(ProcessModelTextTest, AMissingEqualsIsMisplacedAndNoToTheQuestionStops) {
  Messages().Script({Answer::Ok, Answer::No});
  HeldModel m;
  // "bf" is followed by a blank and no "=", which brings the first message. Reading then takes
  // "100" for a parameter name, which the type doesn't know, and No to that question ends the
  // parse before is=1e-14. The return value is still 1, so abortRead is what tells a caller that
  // the card was cut short.
  EXPECT_EQ(ParseText(*m, ".model q1 npn bf 100 is=1e-14"), 1);
  EXPECT_TRUE(KettrinContext::Get().abortRead);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "Misplaced =",
                "Parameter '100' for model 'q1' is not a valid Spice3F5 parameter.  Continue "
                "parsing text?"}));
  EXPECT_EQ(GivenValues(*m), (std::map<std::string, std::string>{{"npn", "T"}}))
      << "the parse ends at No";
}

TEST_F(ProcessModelTextTest, ImportModeAsksNothingAndNotesEachUnknownParameterOnce) {
  const char* text =
      ".model D1N4148 D (IS=2.52n RS=.568 N=1.752 mfg=OnSemi type=silicon Iave=200m)";
  HeldModel m;
  ASSERT_EQ(ParseText(*m, text, ParseMode::kImport), 1);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(GivenValues(*m),
            (std::map<std::string, std::string>{{"is", "2.52n"}, {"rs", ".568"}, {"n", "1.752"}}));
  EXPECT_EQ(ErrorText(),
            "Parameter 'mfg' for model 'd1n4148' is not a valid Spice3F5 parameter.\r\n"
            "Parameter 'type' for model 'd1n4148' is not a valid Spice3F5 parameter.\r\n"
            "Parameter 'iave' for model 'd1n4148' is not a valid Spice3F5 parameter.\r\n");

  // The same card outside import mode brings one question for each of mfg, type and iave.
  // Answering Yes passes over the parameter, so both modes end with the same given values.
  HeldModel edited;
  Messages().Script({Answer::Yes, Answer::Yes, Answer::Yes});
  ASSERT_EQ(ParseText(*edited, text), 1);
  EXPECT_EQ(Messages().messages.size(), 3u);
  EXPECT_EQ(GivenValues(*edited), GivenValues(*m));

  KettrinContext::Get().g_errorText.Empty();
  HeldModel mos;
  EXPECT_EQ(ParseText(*mos, ".model m1 nmos vto=1", ParseMode::kImport), 0);
  EXPECT_EQ(ErrorText(), "Level not found for mosfet\r\nModel Class invalid\r\n");
  HeldModel bad;
  // A missing "=" sets abortRead in import mode as well, though no box appears: the count below is
  // still the 3 from the questions above.
  ASSERT_EQ(ParseText(*bad, ".model d1 d is 1", ParseMode::kImport), 1);
  EXPECT_TRUE(KettrinContext::Get().abortRead);
  EXPECT_EQ(Messages().messages.size(), 3u) << "notes only while show-notes is on";
}

TEST_F(ProcessModelTextTest, TheCardIsWrittenOnOneLine) {
  HeldModel q;
  ASSERT_EQ(ParseText(*q, ".model Q1 NPN (BF=100 IS=1E-14)"), 1);
  // In the order of the type's definitions: "is" comes before "bf".
  EXPECT_EQ(GetSpiceText(*q), ".model q1 npn is = 1e-14  bf = 100  ");
  EXPECT_EQ(GetStatementText(*q), GetSpiceText(*q));

  HeldModel m;
  ASSERT_EQ(ParseText(*m, ".model m1 nmos level=3 vto=0.7"), 1);
  // The level is written from the type, as the model has no value of that name, and without it the
  // card couldn't be read back.
  EXPECT_EQ(GetSpiceText(*m), ".model m1 nmos  level = 3 vto = 0.7  ");
  m->used = 0;
  EXPECT_EQ(GetSpiceText(*m), ".model m1 nmos  level = 3 vto = 0.7  ") << "whatever the used mark";

  // A two-name type with neither flag given: no type word.
  HeldModel two;
  two->name = "m1";
  two->SetModelType(KettrinContext::Get().modelTypes.FindByName("BJT"));
  two->InitParameters();
  std::size_t pos = 0;
  char stop = ' ';
  bool keepGoing = true;
  // Reading one assignment directly sets bf without passing a type word, which leaves both npn and
  // pnp not given.
  ParamSlot slot = ReadParamAssignment(*two, "bf=100", pos, stop, keepGoing);
  ASSERT_NE(slot.value, nullptr);
  EXPECT_EQ(GetTypeWord(*two), "");
  EXPECT_EQ(GetSpiceText(*two), ".model m1  bf = 100  ");
  // A given but clear flag adds only its blank and picks its name.
  SetTypeWord(*two, "pnp");
  EXPECT_EQ(GetTypeWord(*two), "pnp");
  EXPECT_EQ(GetSpiceText(*two), ".model m1 pnp bf = 100  ");
  EXPECT_EQ(PickTypeWord(*two, "npn", "pnp"), "pnp");
  EXPECT_EQ(ValueToDefinitionIndex(*two, 0), two->GetValue(0)->GetParamIndex());
  EXPECT_EQ(ValueToDefinitionIndex(*two, two->GetValueCount() - 1),
            two->GetValue(two->GetValueCount() - 1)->GetParamIndex());
  EXPECT_EQ(ValueToDefinitionIndex(*two, 100000), -1);

  // The deck form of the landed writer stays as it was.
  q->used = 1;
  EXPECT_NE(q->GetSpiceText(false), GetSpiceText(*q));
}

TEST_F(ProcessModelTextTest, EveryStarterCardReadsBackAsWritten) {
  std::istringstream rows(Sql("SELECT modelName FROM SpiceModel"));
  int count = 0;
  for (std::string name; std::getline(rows, name);) {
    SCOPED_TRACE(name);
    HeldModel stored;
    ASSERT_EQ(stored->RestoreDB(name), 1);
    if (!stored->GetModelType()) continue;
    const std::string text = GetSpiceText(*stored);
    HeldModel back;
    ASSERT_EQ(ParseText(*back, text), 1) << text;
    EXPECT_EQ(back->name, platform::AsciiLower(stored->name));
    EXPECT_EQ(back->GetModelType(), stored->GetModelType()) << text;
    std::map<std::string, std::string> want = GivenValues(*stored);
    // Texts come back lower case, a set flag as "T"; a flag given but clear is not written,
    // so it comes back not given.
    for (auto it = want.begin(); it != want.end();) {
      // Lower case comes first, so the tests below need one spelling: "True" becomes "true" and
      // then "T", while "False" becomes "false" and is erased. The erase returns the next entry,
      // which is why the loop header doesn't advance.
      it->second = platform::AsciiLower(it->second);
      if (it->second == "true") it->second = "T";
      it = it->second == "f" || it->second == "false" ? want.erase(it) : std::next(it);
    }
    EXPECT_EQ(GivenValues(*back), want) << text;
    // The type word is written as the type names it.
    EXPECT_EQ(GetSpiceText(*back), text);
    ++count;
  }
  EXPECT_GE(count, 20);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ProcessModelTextTest, ValuesMatchAndEachModelIsAppendedOnce) {
  HeldModel a;
  HeldModel b;
  ASSERT_EQ(ParseText(*a, ".model d1 d is=1e-14"), 1);
  ASSERT_EQ(ParseText(*b, ".model D1 d is=1e-14"), 1);
  EXPECT_TRUE(ValuesMatch(*a, *b));
  ASSERT_EQ(ParseText(*b, ".model d1 d is=1e-15"), 1);
  EXPECT_FALSE(ValuesMatch(*a, *b));
  ASSERT_EQ(ParseText(*b, ".model d1 d"), 1);
  EXPECT_FALSE(ValuesMatch(*a, *b)) << "given flags differ";

  HeldModel q;
  ASSERT_EQ(ParseText(*q, ".model q1 npn bf=50"), 1);
  std::string deck;
  std::vector<const CPrimitiveModel*> written;
  AppendSpiceText(*a, deck, written);
  AppendSpiceText(*q, deck, written);
  // This is a different object whose values no longer match the first one's, yet it shares the
  // name d1 with an entry already in the list and is left out. The caller keeps that list across
  // calls, so it has to stay with the deck it describes.
  AppendSpiceText(*b, deck, written);
  EXPECT_EQ(deck, ".model d1 D is = 1e-14  \r\n.model q1 npn bf = 50  \r\n");
  EXPECT_EQ(written.size(), 2u);
}

TEST_F(ProcessModelTextTest, ResistorInstanceAssignments) {
  HeldModel r;
  ASSERT_EQ(ParseText(*r, ".model r1 r"), 1);
  auto& b = dynamic_cast<skemora::CPrimitiveBehavior&>(*r->behavior);
  // Finds a value slot by parsing, for example, "temp=" from position 0. The pointers it returns
  // lead to the behaviour's own values, so texts set later show through them.
  auto slotOf = [&](const char* keyword) {
    std::size_t pos = 0;
    std::string read;
    return FindParamForText(b, std::string(keyword) + "=", pos, read);
  };
  CValue* temp = slotOf("temp");
  CValue* w = slotOf("w");
  ASSERT_NE(temp, nullptr);
  ASSERT_NE(w, nullptr);
  SetParametersFromText(b, "TEMP=50 w = 2u");
  EXPECT_EQ(temp->GetText(), "50");
  EXPECT_TRUE(temp->IsGiven());
  EXPECT_EQ(w->GetText(), "2u");
  EXPECT_TRUE(w->IsGiven());
  EXPECT_TRUE(Messages().messages.empty());

  const struct {
    const char* text;
    const char* message;
  } errors[] = {{"temp 60", "Misplaced ="}, {"temp=", "Illegal Value after parameter"}};
  for (const auto& e : errors) {
    SCOPED_TRACE(e.text);
    Messages().Clear();
    // Cleared for each text, so the check below proves that this one set it.
    KettrinContext::Get().abortRead = false;
    SetParametersFromText(b, e.text);
    ASSERT_FALSE(Messages().messages.empty());
    EXPECT_EQ(Messages().messages.front().text, e.message);
    EXPECT_TRUE(KettrinContext::Get().abortRead);
    EXPECT_EQ(temp->GetText(), "50");
  }
  Messages().Clear();
  std::vector<std::string> before;
  for (const auto& v : b.values) before.push_back(v ? v->GetText() : "");
  SetParametersFromText(b, "zork=5");
  std::vector<std::string> after;
  for (const auto& v : b.values) after.push_back(v ? v->GetText() : "");
  EXPECT_EQ(after, before);
  EXPECT_EQ(Messages().messages.size(), 1u) << "one message, the value not asked about";
}

}  // namespace
}  // namespace kettrin
