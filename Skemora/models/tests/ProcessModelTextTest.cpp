/*
 * Checks process models: writing them as .model cards and as document blocks, reading them from
 * SPICE lines, naming them, counting their users and showing their values in a list. A model gets
 * its type first and then one value for each settable definition, so value and definition indexes
 * part where a definition can only be read. Reading finds the types through the current document
 * in the shared Context and reports faults through the message list. Reference counts decide both
 * lifetimes and user counts, so a test that holds a type of its own retains it before a model
 * takes it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModelTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using modeltest::AddModel;
using modeltest::AddType;
using modeltest::kRealInput;
using modeltest::MakeNpnType;
using modeltest::MakeType;

// A model of the type with its values rebuilt; the caller releases it.
CPrimitiveModel* NewModel(CPrimitiveModelType* type, const std::string& name) {
  auto* model = new CPrimitiveModel;
  model->SetTitle(name);
  // The type must be set before RebuildValues, which makes the values from the type's definitions.
  model->SetModelType(type);
  model->modelClass = type->modelClass;
  model->UpdateDeviceType();
  model->RebuildValues();
  return model;
}

using modeltest::Held;

class ProcessModelText : public ::testing::Test {
 protected:
  void SetUp() override {
    resistor = new CPrimitiveModelType;
    resistor->InitBuiltIn("R");
    resistor->modelClass = 0;
    // The fixture's own reference. Without it the type would be freed together with the first
    // model that used it, and TearDown would release a deleted object.
    resistor->Retain();
  }
  void TearDown() override { resistor->Release(); }
  CPrimitiveModelType* resistor = nullptr;
};

TEST_F(ProcessModelText, AResistorModelWritesItsCardAndLineWithoutItsTypeFlag) {
  Held<CPrimitiveModel> model(NewModel(resistor, "Rmod"));
  model->GetValue(2)->SetText("0.01");  // tc1
  // Sets value 6, the flag named r, to a given True. The document block below lists it, but the
  // card does not, since the card already has r as its type word.
  model->SetIdentifierFlag("r");
  model->used = 1;
  EXPECT_EQ(model->GetSpiceText(false), ".model Rmod r  tc1 = 0.01  \r\n");
  // The model line has the same text as the card without the line terminator.
  EXPECT_EQ(model->GetModelLine(), ".model Rmod r  tc1 = 0.01  ");

  const std::string block = model->WriteText();
  // The value array starts with tc1, which is value 2. The two values before it are not given and
  // are therefore left out.
  EXPECT_EQ(
      block.substr(0, 181),
      "(spiceModel (prop title \"Rmod\") (prop originalTitle \"\")   (prop modelDefnName \"R\") "
      "(prop category \"\") (prop manufacturer \"\")   \n  (prop modeltype \"r\")(valuearray (prop "
      "\"tc1\"  (value");
  EXPECT_NE(block.find("(prop \"r\"  (value (prop strValue \"True\") (prop paramIndex 6)(prop "
                       "given true)(prop arrayIndex 6)"),
            std::string::npos)
      << block;
  EXPECT_EQ(block.substr(block.size() - 3), "))\n");
  EXPECT_EQ(model->definitionName, "R");

  // A model that is not marked as used gives no card at all.
  model->used = 0;
  EXPECT_EQ(model->GetSpiceText(false), "");
  model->used = 1;
  // An assignment that could not be made spoils the whole card.
  model->GetValue(3)->SetText("ERROR");
  EXPECT_EQ(model->GetSpiceText(true), "ERROR");
  EXPECT_NE(model->GetSpiceText(false), "ERROR");  // unevaluated it is a formula, {ERROR}
}

TEST_F(ProcessModelText, TheNetlistTerminatorEndsTheCard) {
  Held<CPrimitiveModel> model(NewModel(resistor, "Rmod"));
  model->used = 1;
  Context().netlistLineTerminator = "\n";
  // No value is given, so only the type word and one blank stand before the terminator. The type
  // word needs no flag because the type has a single identifier.
  EXPECT_EQ(model->GetSpiceText(false), ".model Rmod r \n");
}

TEST(ProcessModelLevels, MosfetClassesWriteTheirLevelAfterTheTypeWord) {
  struct Case {
    int modelClass;
    const char* card;
    const char* property;
  } cases[] = {{7, ".model M1 nmos  level = 3  vto = 1  \r\n", "(prop level 3)"},
               {8, ".model M1 nmos  level = 4  vto = 1  \r\n", "(prop level 4)"},
               {5, ".model M1 nmos  level = 1  vto = 1  \r\n", "(prop level 1)"}};
  for (const Case& c : cases) {
    // MakeType leaves the type's level at -1, so the level on the card has to come from the class
    // number: 5 gives 1, 7 gives 3 and 8 gives 4.
    Held<CPrimitiveModelType> type(
        MakeType("NMOS", c.modelClass, "nmos", {{"vto", kRealInput, 1}}));
    // The test's own reference. The model is declared later and so goes first; without this the
    // type would be freed with it, and the holder would then release a deleted type.
    type->Retain();
    Held<CPrimitiveModel> model(NewModel(type.get(), "M1"));
    model->GetValue(0)->SetText("1");
    model->used = 1;
    EXPECT_EQ(model->GetSpiceText(false), c.card);
    const std::string line = c.card;
    // Cuts off the two characters CR and LF. For these classes the model line has the level as
    // well.
    EXPECT_EQ(model->GetModelLine(), line.substr(0, line.size() - 2));
    EXPECT_NE(model->WriteText().find(std::string(c.property) + "(prop modeltype \"nmos\")"),
              std::string::npos);
  }
  // Other classes write the type's own level when it is 1 or more.
  Held<CPrimitiveModelType> diode(MakeType("D", 2, "d", {{"is", kRealInput, 1}}, 2));
  diode->Retain();
  Held<CPrimitiveModel> model(NewModel(diode.get(), "D1"));
  model->used = 1;
  EXPECT_EQ(model->GetSpiceText(false), ".model D1 d  level = 2 \r\n");
  EXPECT_NE(model->WriteText().find("(prop level 2)(prop modeltype \"d\")"), std::string::npos);
  // For this class the model line leaves out the level that the card shows, unlike the MOSFET
  // classes above.
  EXPECT_EQ(model->GetModelLine(), ".model D1 d ");
}

TEST(ProcessModelCard, EightGivenParametersPutSixOnTheFirstLine) {
  Held<CPrimitiveModelType> type(MakeType("D", 2, "d",
                                          {{"is", kRealInput, 1},
                                           {"rs", kRealInput, 2},
                                           {"n", kRealInput, 3},
                                           {"tt", kRealInput, 4},
                                           {"cjo", kRealInput, 5},
                                           {"vj", kRealInput, 6},
                                           {"m", kRealInput, 7},
                                           {"bv", kRealInput, 8},
                                           {"ibv", kRealInput, 9}}));
  type->Retain();
  Held<CPrimitiveModel> model(NewModel(type.get(), "D1"));
  const char* texts[] = {"1e-14", "10", "1.5", "1n", "2p", "0.7", "0.4", "50"};
  // Fills the first eight of nine values; ibv stays without a text and must not appear on the
  // card.
  for (int k = 0; k < 8; ++k) model->GetValue(k)->SetText(texts[k]);
  model->used = 1;
  // The seventh value, m, opens a continuation line marked with a plus sign, and each of the two
  // lines ends with its own terminator.
  EXPECT_EQ(model->GetSpiceText(false),
            ".model D1 d  is = 1e-14   rs = 10   n = 1.5   tt = 1n   cjo = 2p   vj = 0.7  \r\n"
            "+ m = 0.4   bv = 50  \r\n");
  // A required value is written though not given; an empty name never is.
  type->definitions[8]->isRequired = 1;
  model->GetValue(8)->SetText("1e-3");
  // SetText has marked the value as given. Taking the mark back leaves isRequired as the only
  // reason to write it.
  model->GetValue(8)->SetGiven(false);
  EXPECT_NE(model->GetSpiceText(false).find("ibv = 1e-3"), std::string::npos);
}

TEST(ProcessModelCard, FlagsOfCodeModelTypesAreAssignmentsUnlessPrincipal) {
  Held<CPrimitiveModelType> type(MakeType(
      "ADC", 15, "adc_bridge",
      {{"fall", kParmSet | kParmFlag, 1}, {"rise", kParmSet | kParmFlag | kParmPrincipal, 2}}));
  // The card's form depends on this letter: with A an ordinary flag is written as "fall = true",
  // while the principal flag stays a bare word. The change to D below makes both bare.
  type->parentModelName = "A";
  type->Retain();
  Held<CPrimitiveModel> model(NewModel(type.get(), "A1"));
  model->GetValue(0)->SetFlag(true);
  model->GetValue(1)->SetFlag(true);
  model->used = 1;
  EXPECT_EQ(model->GetSpiceText(false), ".model A1 adc_bridge  fall = true  rise  \r\n");
  type->parentModelName = "D";
  // The same model gives the new form at once, because the card is built from the type's present
  // state on each call.
  EXPECT_EQ(model->GetSpiceText(false), ".model A1 adc_bridge  fall   rise  \r\n");
}

TEST(ProcessModelBlock, AModelWithATypeButNoValuesWritesNoValueArray) {
  Held<CPrimitiveModelType> type(MakeType("D", 2, "d", {}));
  type->Retain();
  Held<CPrimitiveModel> model(NewModel(type.get(), "D1"));
  const std::string block = model->WriteText();
  // Compares everything from the type word to the end, so a value array after it would fail the
  // check.
  EXPECT_EQ(block.substr(block.find("(prop modeltype")), "(prop modeltype \"d\"))\n");
  CPrimitiveModel untyped;
  untyped.SetTitle("x \"y\" \\");
  untyped.category = "Diodes";
  // Without a type the definition name is empty and the whole modeltype entry is missing. Quotes
  // and backslashes in the title are escaped only in the output, as the check after this one
  // shows.
  EXPECT_EQ(untyped.WriteText(),
            "(spiceModel (prop title \"x \\\"y\\\" \\\\\") (prop originalTitle \"\")   (prop "
            "modelDefnName \"\") "
            "(prop category \"Diodes\") (prop manufacturer \"\")   \n  )\n");
  EXPECT_EQ(untyped.GetTitle(), "x \"y\" \\");
}

TEST(ProcessModelTypeWord, OfTwoWordsTheGivenTrueFlagChoosesTheWord) {
  Held<CPrimitiveModelType> type(MakeType("MOS", 5, "nmos",
                                          {{"vto", kRealInput, 1},
                                           {"nmos", kParmSet | kParmFlag, 2},
                                           {"pmos", kParmSet | kParmFlag, 3}}));
  // MakeType takes one identifier, so the second word is added by hand. Each word has a flag
  // definition of the same name.
  type->identifiers.push_back("pmos");
  type->Retain();
  Held<CPrimitiveModel> model(NewModel(type.get(), "M1"));
  // With two identifiers and no flag given, the type word cannot be decided and is empty.
  EXPECT_EQ(model->GetTypeName(), "");
  // The word is matched without regard to case, since the flag's definition is named pmos.
  model->SetIdentifierFlag("PMOS");
  EXPECT_EQ(model->GetTypeName(), "pmos");
  // Now both flags are true, and nmos is chosen because it comes first.
  model->GetValue(1)->SetFlag(true);
  EXPECT_EQ(model->GetTypeName(), "nmos");
  model->used = 1;
  // The chosen word's flag is not written; the other one is.
  EXPECT_EQ(model->GetSpiceText(false), ".model M1 nmos  level = 1  pmos  \r\n");
}

class ModelReading : public ::testing::Test {
 protected:
  void SetUp() override {
    AddType(doc, MakeNpnType());
    // SetFromSpiceText receives only the line, so it has to find the types through this shared
    // pointer. TearDown clears it because the document goes with the fixture.
    Context().currentDocument = &doc;
  }
  void TearDown() override { Context().currentDocument = nullptr; }

  // Given values by definition name.
  static std::vector<std::pair<std::string, std::string>> Given(const CPrimitiveModel& model) {
    std::vector<std::pair<std::string, std::string>> out;
    // A value slot can be empty, so the pointer is tested before the value is asked.
    for (int k = 0; k < model.GetValueCount(); ++k)
      if (model.GetValue(k) && model.GetValue(k)->IsGiven())
        out.emplace_back(model.GetParamName(k), model.GetValue(k)->GetText());
    return out;
  }

  CCktDoc doc;
};

TEST_F(ModelReading, BothSpellingsOfALineGiveTheSameValues) {
  // Everything is expected in small letters, since reading lowers the case of names, numbers and
  // the title: 1E-14 becomes 1e-14 and Q1 becomes q1.
  const std::vector<std::pair<std::string, std::string>> expected = {{"bf", "300"},
                                                                     {"is", "1e-14"}};
  // The spellings vary the blanks around the equals sign and before the bracket. One has no .model
  // word, goes on in a continuation line and ends in a comment; another uses capitals and a tab.
  for (const char* line :
       {".model Q1 NPN(BF=300 IS=1e-14)", ".model Q1 NPN (BF = 300 IS = 1e-14)",
        "Q1 npn(bf=300\n+ is=1e-14) ; comment", ".MODEL Q1 NPN(BF=300\tIS =1E-14)"}) {
    CPrimitiveModel model;
    ASSERT_EQ(model.SetFromSpiceText(line), 1) << line;
    EXPECT_EQ(Given(model), expected) << line;
    EXPECT_EQ(model.GetTitle(), "q1");
    EXPECT_EQ(model.source, 3);
    EXPECT_EQ(model.modelClass, 3);
    EXPECT_EQ(model.deviceType, 26);
    EXPECT_FALSE(Context().textReadError) << line;
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(ModelReading, FaultsOfALineShowTheirMessages) {
  // A fault inside the parameters still returns 1: reading stops there and keeps what it has
  // already set. In "BF=300 xyz=1 IS=1e-14" bf is stored and IS is not reached. The result is 0
  // only in the rows where no type fits, either by its word or by its level.
  struct Case {
    const char* line;
    int result;
    const char* message;
    // Not the same as having shown a message: an unknown name with a value sets it, the same name
    // at the end without a value does not.
    bool readError;
    std::vector<std::pair<std::string, std::string>> given;
  } cases[] = {
      {".model Q1 NPN(BF 300 IS=1e-14)", 1, "Misplaced =", true, {}},
      {".model Q1 NPN(BF=300 xyz=1 IS=1e-14)",
       1,
       "Parameter not found: xyz",
       true,
       {{"bf", "300"}}},
      {".model Q1 NPN(BF=300 xyz)", 1, "Parameter not found: xyz", false, {{"bf", "300"}}},
      {".model Q1 NPN(BF=)", 1, "Illegal Value after parameter", true, {}},
      {".model Q1 PNP(BF=300)", 0, "Model Class invalid", false, {}},
      {".model Q1 NPN level=2 (BF=300)", 0, "Model Class invalid", false, {}},
  };
  for (const Case& c : cases) {
    // The messages are shared between the cases, so each one starts with an empty list.
    platform::testing::Messages().Clear();
    CPrimitiveModel model;
    EXPECT_EQ(model.SetFromSpiceText(c.line), c.result) << c.line;
    EXPECT_EQ(platform::testing::Messages().Texts(), std::vector<std::string>{c.message}) << c.line;
    // The flag is not cleared by the loop. Rows expecting false follow rows that set it, so each
    // reading has to reset it.
    EXPECT_EQ(Context().textReadError, c.readError) << c.line;
    EXPECT_EQ(Given(model), c.given) << c.line;
  }
}

TEST_F(ModelReading, ALevelFindsTheTypeOfThatLevelAndNoLevelOnlyATypeWithout) {
  CPrimitiveModelType* three =
      AddType(doc, MakeType("NMOS3", 7, "nmos", {{"vto", kRealInput, 1}}, 3));
  CPrimitiveModel model;
  ASSERT_EQ(model.SetFromSpiceText(".model M1 nmos level=3 vto=0.7"), 1);
  EXPECT_EQ(model.GetModelType(), three);
  EXPECT_EQ(Given(model), (std::vector<std::pair<std::string, std::string>>{{"vto", "0.7"}}));
  // NMOS3 has the right identifier but also a level, and a line without a level does not accept
  // it.
  EXPECT_EQ(model.SetFromSpiceText(".model M1 nmos vto=0.7"), 0);
  EXPECT_EQ(platform::testing::Messages().Texts(), std::vector<std::string>{"Model Class invalid"});
  AddType(doc, MakeType("NMOS", 5, "nmos", {{"vto", kRealInput, 1}}));
  // The same line now succeeds, because the type just added has no level. The model can be read
  // again after a failed attempt.
  EXPECT_EQ(model.SetFromSpiceText(".model M1 nmos vto=0.7"), 1);
  EXPECT_EQ(model.GetModelType()->name, "NMOS");
}

TEST_F(ModelReading, AWordOfADefinitionWithoutAValueIsRefused) {
  // "vt0" names "vto" again; "ask" can only be read; "ikf" follows both.
  AddType(doc, MakeType("PJF", 4, "pjf",
                        {{"vto", kRealInput, 1},
                         {"vt0", kRealInput | kParmRedundant, 1},
                         {"ask", kParmAsk | kParmReal, 7},
                         {"ikf", kRealInput, 2},
                         {"odd", kRealInput | kParmRedundant, 5},
                         {"b", kRealInput, 3}}));
  CPrimitiveModel model;
  // vt0 shares parameter ID 1 with vto, so -2 is stored as vto. Reading then stops at ask, which
  // cannot be set, and ikf=1 is not reached.
  ASSERT_EQ(model.SetFromSpiceText(".model J1 pjf(vt0=-2 ask=5 ikf=1)"), 1);
  EXPECT_EQ(Given(model), (std::vector<std::pair<std::string, std::string>>{{"vto", "-2"}}));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Parameter not found: ask"});
  platform::testing::Messages().Clear();
  // odd is marked as a second name, but no settable definition has its parameter ID 5, so there is
  // no value to store 4 in.
  ASSERT_EQ(model.SetFromSpiceText(".model J1 pjf(odd=4)"), 1);
  // The vto value from the line before is gone too: reading a new line does not keep the old
  // values.
  EXPECT_TRUE(Given(model).empty());
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Parameter not found: odd"});
}

TEST(ModelNames, ATakenNameMadeUniqueForAPartTakesThePartsNameAndThenANumber) {
  CCktDoc doc;
  AddModel(doc, new CPrimitiveModel)->SetTitle("Q1");
  CPrimitiveModel* second = AddModel(doc, new CPrimitiveModel);
  second->SetTitle("Q1");
  EXPECT_FALSE(second->IsNameUnique(doc));
  // Q1 is taken, so the part's name is appended. The title from before the change is kept in
  // baseName.
  second->MakeNameUnique("U3", doc);
  EXPECT_EQ(second->GetTitle(), "Q1_U3");
  EXPECT_EQ(second->baseName, "Q1");
  CPrimitiveModel* third = AddModel(doc, new CPrimitiveModel);
  third->SetTitle("Q1");
  third->MakeNameUnique("U3", doc);
  // Q1_U3 is now taken as well, so a number is added, counting from 0; the next model gets 1.
  EXPECT_EQ(third->GetTitle(), "Q1_U3_0");
  CPrimitiveModel* fourth = AddModel(doc, new CPrimitiveModel);
  fourth->SetTitle("Q1");
  fourth->MakeNameUnique("U3", doc);
  EXPECT_EQ(fourth->GetTitle(), "Q1_U3_1");
  second->MakeNameUnique("U9", doc);  // already unique: unchanged
  EXPECT_EQ(second->GetTitle(), "Q1_U3");
}

TEST(ModelNames, AnEarlierModelWithEqualValuesGivesTheEquivalentName) {
  CCktDoc doc;
  Held<CPrimitiveModelType> type(MakeNpnType());
  type->Retain();
  CPrimitiveModel* first = AddModel(doc, NewModel(type.get(), "QA"));
  CPrimitiveModel* other = AddModel(doc, NewModel(type.get(), "QB"));
  CPrimitiveModel* last = AddModel(doc, NewModel(type.get(), "QC"));
  first->GetValue(0)->SetText("100");
  other->GetValue(0)->SetText("200");
  last->GetValue(0)->SetText("100");
  // The old text shows that the result is always assigned here: a match replaces it and a failed
  // search empties it.
  std::string text = "stale";
  last->FindEquivalentName(doc.m_processModels, text);
  // The result is the letter m followed by the title of the earlier model. QB lies in between but
  // has bf 200 instead of 100.
  EXPECT_EQ(text, "mQA");
  other->FindEquivalentName(doc.m_processModels, text);
  EXPECT_EQ(text, "");
  first->FindEquivalentName(doc.m_processModels, text);  // nothing before it
  EXPECT_EQ(text, "");
  // The values still equal those of QA, but a different class number rules the match out.
  last->modelClass = 4;
  last->FindEquivalentName(doc.m_processModels, text);
  EXPECT_EQ(text, "");
}

// A behaviour that uses a process model, as a primitive device does.
class ModelUser final : public CBehavior {
 public:
  // Takes a counted reference, so each behaviour made this way raises the model's reference count
  // by one.
  explicit ModelUser(CPrimitiveModel* used) : model(used) { model->Retain(); }
  ~ModelUser() override { model->Release(); }
  CPrimitiveModel* GetProcessModel() const override { return model; }
  CPrimitiveModel* model;
};

TEST(ModelUsers, TheDocumentsCurrentPartIsNoUser) {
  CCktDoc doc;
  CPrimitiveModel* model = AddModel(doc, new CPrimitiveModel);
  auto* placed = new CPart(&doc);
  placed->AddToList(doc.parts);
  placed->Retain();
  placed->SetBehavior(new ModelUser(model));
  EXPECT_EQ(model->CountUsers(), 2);  // the list and the placed part
  auto* recent = new CPart(&doc);
  recent->SetBehavior(new ModelUser(model));
  recent->Retain();
  doc.m_pRecentPart = recent;
  // The list, the placed part and the recent part each account for one reference. CountUsers
  // leaves out the one that belongs to m_pRecentPart, so it stays at 2.
  EXPECT_EQ(model->GetRefCount(), 3);
  EXPECT_EQ(model->CountUsers(), 2);
  CPrimitiveModel loose;
  loose.Retain();
  loose.Retain();
  EXPECT_EQ(loose.CountUsers(), 2);  // no document
  // The model lives on the stack, so its count is set back by hand. Releasing the last reference
  // would try to delete it.
  loose.SetRefCount(0);
}

TEST(ModelUsers, ADefinitionOfTheModulesCacheHoldingTheModelOfItsNameIsNoUser) {
  CCktDoc doc;
  CPrimitiveModel* model = AddModel(doc, new CPrimitiveModel);
  model->SetTitle("RMOD");
  auto* placed = new CPart(&doc);
  placed->AddToList(doc.parts);
  placed->Retain();
  placed->SetBehavior(new ModelUser(model));
  CMyObArray cache;
  // The shared context points at a local array, so the pointer has to be cleared before the test
  // returns.
  DocContext().partTemplateCache = &cache;
  auto* cached = new CPartTemplate(&doc);
  cached->SetBehavior(new ModelUser(model));
  cache.AddElement(cached);
  cached->Retain();
  EXPECT_EQ(model->GetRefCount(), 3);
  EXPECT_EQ(model->CountUsers(), 2);  // the list and the placed part
  // Another model of the name in another letter case is held by a cached definition too.
  CPrimitiveModel other;
  other.SetTitle("rmod");
  // The test's own reference keeps the count above zero when the cache later frees the definition
  // that uses this stack object.
  other.Retain();
  auto* second = new CPartTemplate(&doc);
  second->SetBehavior(new ModelUser(&other));
  cache.AddElement(second);
  second->Retain();
  // CountUsers goes by name here: both cached definitions hold a model called rmod in some letter
  // case, so 2 is taken from the 3 references, although the second definition uses the other
  // model.
  EXPECT_EQ(model->CountUsers(), 1);
  cache.DeleteAll();
  DocContext().partTemplateCache = nullptr;
  // Emptying the cache dropped one real reference, and without a cache nothing is subtracted, so
  // the count is 2 again.
  EXPECT_EQ(model->CountUsers(), 2);
  other.SetRefCount(0);
}

class RecordingListBox final : public ParamListBox {
 public:
  void AddString(const std::string& row) override { rows.push_back(row); }
  void SetCurSel(int row) override { selected = row; }
  std::vector<std::string> rows;
  // Starts at -1, so that a selection of row 0 can be told from no selection.
  int selected = -1;
};

TEST(ModelRows, RowsCutLongDescriptionsAndMarkMissingValues) {
  Held<CPrimitiveModelType> type(
      MakeType("D", 2, "d",
               {{"is", kRealInput, 1, "Saturation current of the diode"},  // 31
                {"rs", kRealInput, 2, "Ohmic resistance of the diode!"},   // 30
                {"n", kRealInput, 3, "Emission"}}));
  type->Retain();
  Held<CPrimitiveModel> model(NewModel(type.get(), "D1"));
  model->GetValue(0)->SetText("1e-14");
  // Removes the value of n but keeps its definition. Its row then shows a question mark, while rs,
  // which has a value that is not given, shows x.
  model->values.pop_back();
  // The limit is 30 characters: this description has 31 and is cut to its first 25 plus three
  // dots, while the next one has exactly 30 and stays whole.
  EXPECT_EQ(model->GetParamRowText(0), "is\tSaturation current of the...\t1e-14");
  EXPECT_EQ(model->GetParamRowText(1), "rs\tOhmic resistance of the diode!\tx");
  EXPECT_EQ(model->GetParamRowText(2), "n\tEmission\t?");
  EXPECT_EQ(model->GetParamRowText(3), "");
}

TEST(ModelRows, TheListShowsEachListedDefinitionWithItsOwnValue) {
  Held<CPrimitiveModelType> type(MakeType("D", 2, "d",
                                          {{"is", kRealInput, 1, "Saturation"},
                                           {"area", kRealInput | kParmVector, 2, "Areas"},
                                           {"n", kRealInput, 3, "Emission"},
                                           {"ask", kParmAsk | kParmReal, 4, "Ask only"}}));
  type->Retain();
  Held<CPrimitiveModel> model(NewModel(type.get(), "D1"));
  // Value 2 belongs to n. The vector area has a value slot but no row in the list, so n appears as
  // the second row and must still show value 2.
  model->GetValue(2)->SetText("1.5");
  RecordingListBox list;
  list.rows.push_back("kept");
  model->FillParamList(list);
  // Filling adds to the rows already in the box. The vector and the definition that can only be
  // read are left out.
  EXPECT_EQ(list.rows, (std::vector<std::string>{"kept", "is\tSaturation\tx", "n\tEmission\t1.5"}));
  EXPECT_EQ(list.selected, 0);
}

TEST(ModelRows, TheDisplayTextShowsHowAnEntryWillBeRead) {
  Held<CPrimitiveModelType> type(MakeType(
      "X", 2, "x",
      {{"f", kParmSet | kParmFlag, 1}, {"v", kRealInput, 2}, {"s", kParmSet | kTypeString, 3}}));
  type->Retain();
  Held<CPrimitiveModel> model(NewModel(type.get(), "X1"));
  EXPECT_EQ(model->GetValueDisplayText(0, "", false, " TRUE"), "x");  // flag not given
  // Even a false flag counts as given once it is set, which is what allows the entry to be shown
  // below.
  model->GetValue(0)->SetFlag(false);
  // Leading blanks and letter case are ignored, and the start of the word is enough.
  EXPECT_EQ(model->GetValueDisplayText(0, "", false, "  Tr"), "True");
  EXPECT_EQ(model->GetValueDisplayText(0, "", false, "f"), "False");
  EXPECT_EQ(model->GetValueDisplayText(0, "", false, "maybe"), "x");
  // The number is shown as whole digits with an exponent: 4.7 becomes 47E-1, followed by the
  // suffix K. With the third argument false the same entry shows x.
  EXPECT_EQ(model->GetValueDisplayText(1, "4.7k", true, ""), "47E-1K");
  EXPECT_EQ(model->GetValueDisplayText(1, "4.7k", false, ""), "x");
  EXPECT_EQ(model->GetValueDisplayText(2, "abc", false, ""), "x");
  model->GetValue(2)->SetString("old");
  // Once the string value is given, the entry text itself is shown, not the stored "old".
  EXPECT_EQ(model->GetValueDisplayText(2, "abc", false, ""), "abc");
  EXPECT_EQ(model->GetValueDisplayText(3, "1", true, ""), "");
}

TEST(ModelValues, ValuesAreFoundByParameterIDAndByGivenName) {
  Held<CPrimitiveModelType> type(
      MakeType("D", 2, "d",
               {{"is", kRealInput, 11}, {"ask", kParmAsk | kParmReal, 12}, {"n", kRealInput, 13}}));
  type->Retain();
  Held<CPrimitiveModel> model(NewModel(type.get(), "D1"));
  // The definition ask can only be read and gets no value, so value 1 belongs to definition 2.
  ASSERT_EQ(model->GetValueCount(), 2);
  EXPECT_EQ(model->GetValue(1)->GetParamIndex(), 2);
  EXPECT_EQ(model->SettableParamIndex(1), 2);
  EXPECT_EQ(model->FindValueByParamID(13), model->GetValue(1));
  // Parameter ID 12 exists in the type, but there is no value behind it.
  EXPECT_EQ(model->FindValueByParamID(12), nullptr);
  CValue entry(kTypeReal, -1);
  entry.SetText("2");
  model->SetParamValue(13, entry);
  // SetParamValue also changes the caller's entry: its parameter index goes from -1 to definition
  // index 2.
  EXPECT_EQ(entry.GetParamIndex(), 2);
  EXPECT_EQ(model->GetValue(1)->GetText(), "2");
  // The array index is the position among the values, 1, and differs from the parameter index 2.
  EXPECT_EQ(model->GetValue(1)->GetArrayIndex(), 1);
  CValue out;
  ASSERT_EQ(model->GetParamValue(13, out), &out);
  EXPECT_EQ(out.GetText(), "2");
  EXPECT_EQ(model->FindGivenValueByName("N"), model->GetValue(1));
  EXPECT_EQ(model->FindGivenValueByName("is"), nullptr);  // not given
  // A missing slot is completed with a default value; existing ones stay.
  model->values[0].reset();
  model->CompleteValues();
  ASSERT_NE(model->GetValue(0), nullptr);
  EXPECT_EQ(model->GetValue(1)->GetText(), "2");

  Held<CPrimitiveModel> copy(static_cast<CPrimitiveModel*>(model->Clone()));
  EXPECT_FALSE(model->DiffersFrom(*copy));
  EXPECT_TRUE(model->ValuesEqual(*copy));
  // The clone shares the type but has values of its own, so changing its second value below makes
  // the two models differ.
  EXPECT_EQ(copy->GetModelType(), type.get());
  EXPECT_EQ(copy->databaseID, -1);
  copy->GetValue(1)->SetText("3");
  EXPECT_TRUE(model->DiffersFrom(*copy));
  EXPECT_FALSE(model->ValuesEqual(*copy));
}

}  // namespace
}  // namespace skemora
