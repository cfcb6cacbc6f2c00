/*
 * Checks model types, the objects that name a kind of SPICE model and list its parameter
 * definitions: how they are filled from tables, by class name or by index, how they are written as
 * text, and how they are compared and looked up. Types come from BuiltIn, from rows given to
 * MakeType, or from the class tables. Where a lookup needs a document, AddType puts the type into
 * its list first. The NewDocumentTypes fixture works on the shared ModelsCtx map from class number
 * to type, which a newly created document fills again and which outlives that document.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/BuiltInModelTypes.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelParamTables.h"
#include "skemora/ModelsContext.h"

namespace skemora {
namespace {

using modeltest::kRealInput;
using modeltest::MakeType;

// The new type has no references yet and the unique_ptr deletes it outright. A caller that gives
// it to a model must call release() first, or both owners would free it.
std::unique_ptr<CPrimitiveModelType> BuiltIn(const char* letter) {
  auto type = std::make_unique<CPrimitiveModelType>();
  type->InitBuiltIn(letter);
  return type;
}

TEST(ModelTypeText, TheResistorTypeWritesItsHeadAndItsSheetResistanceDefinition) {
  const auto r = BuiltIn("R");
  const std::string text = r->WriteText();
  const std::string head =
      "(modelType (prop title \"R\") (prop description \"Simple linear resistor model\")   (prop "
      "level -1) "
      "(prop parentModelName \"R\") (prop identifier \"r\")";
  EXPECT_EQ(text.substr(0, head.size()), head);
  // The type is written in decimal: 4206596 is 0x403004. The leading blank and the closing line
  // break belong to the definition's own text, so definitions can be joined without a separator.
  const std::string rsh =
      " (paramDefn (prop name \"rsh\") (prop description \"Sheet resistance\") (prop modelType "
      "\"Process\")"
      "(prop typValue \"\") (prop defValue \"\") (prop units \"Ohm/m^2\")(prop type 4206596) "
      "(prop arrayIndex 0) (prop paramID 103)(prop isInput 1)(prop isOutput 1))\n";
  EXPECT_EQ(r->definitions[0]->WriteText(), rsh);
  // The first definition must start exactly where the head ends, so the offset is the head's
  // length.
  EXPECT_EQ(text.substr(head.size(), rsh.size()), rsh);
  EXPECT_EQ(text.substr(text.size() - 2), ")\n");
  // "r" is settable only: no output mark.
  EXPECT_EQ(r->definitions[6]->WriteText().find("isOutput"), std::string::npos);
}

TEST(ModelTypeText, QuotesAndBackslashesAreEscapedAndTheObjectsKeepTheirTexts) {
  auto type = BuiltIn("L");
  // The member holds two quotes and one backslash. In the written text each of the three gets a
  // backslash in front.
  type->description = "say \"hi\" \\ bye";
  type->definitions[0]->description = "a \"b\"";
  const std::string text = type->WriteText();
  EXPECT_NE(text.find("(prop description \"say \\\"hi\\\" \\\\ bye\")"), std::string::npos) << text;
  EXPECT_NE(text.find("(prop description \"a \\\"b\\\"\")"), std::string::npos) << text;
  // Writing must escape a copy. If the members kept the escaped form, a second write would escape
  // the added backslashes as well.
  EXPECT_EQ(type->description, "say \"hi\" \\ bye");
  EXPECT_EQ(type->definitions[0]->description, "a \"b\"");

  CParamSubModelType definition;
  definition.name = "OPAMP1";
  definition.description = "gain \"A\"";
  // The text mixes a real backslash followed by the letter n with real line breaks. Only the
  // backslash and the quotes are escaped; the CR LF pairs go out as they are.
  definition.subText = ".subckt x 1 2 \"q\" \\n\r\n.ends\r\n";
  const std::string block = definition.WriteText();
  EXPECT_EQ(block,
            " (ParamSubModelDefn (prop name \"OPAMP1\") (prop description \"gain \\\"A\\\"\") "
            "(prop subText \".subckt x 1 2 \\\"q\\\" \\\\n\r\n.ends\r\n\") )\n");
  EXPECT_EQ(definition.subText, ".subckt x 1 2 \"q\" \\n\r\n.ends\r\n");
  EXPECT_EQ(definition.description, "gain \"A\"");
}

TEST(ModelTypeTables, TheBuiltInTablesHoldTheirRowsWithUnitsAndDefaults) {
  struct Case {
    const char* letter;
    std::size_t rows;
    const char* description;
    const char* identifier;
  } cases[] = {{"R", 8, "Simple linear resistor model", "r"},
               {"C", 5, "Fixed capacitor model", "C"},
               {"L", 1, "Fixed Inductor model", "l"}};
  for (const Case& c : cases) {
    const ModelParamTable* table = FindBuiltInModelTable(c.letter);
    ASSERT_NE(table, nullptr) << c.letter;
    EXPECT_EQ(table->rows.size(), c.rows);
    // The lower-case letter shows that the table is found in any case, while the name checked
    // below is the table's own capital letter.
    const auto type = BuiltIn(platform::AsciiLower(c.letter).c_str());
    EXPECT_EQ(type->name, c.letter);
    EXPECT_EQ(type->description, c.description);
    EXPECT_EQ(type->parentModelName, c.letter);
    // The comparison is exact, so the identifier's case matters here: r and l are small, C is a
    // capital.
    EXPECT_EQ(type->identifiers, std::vector<std::string>{c.identifier});
    EXPECT_EQ(type->level, -1);
    EXPECT_EQ(type->GetDefinitionCount(), static_cast<int>(c.rows));
  }
  EXPECT_EQ(FindBuiltInModelTable("Q"), nullptr);
  const auto c = BuiltIn("C");
  EXPECT_EQ(c->definitions[2]->name, "defw");
  EXPECT_EQ(c->definitions[2]->defValue, "1e-6");
  EXPECT_EQ(c->definitions[2]->units, "m");
  EXPECT_TRUE(c->definitions[4]->principal);  // 0x63004 carries bit 17
  const auto l = BuiltIn("L");
  EXPECT_EQ(l->definitions[0]->paramID, 207);
  EXPECT_EQ(l->definitions[0]->units, "Henry");
  const auto r = BuiltIn("R");
  EXPECT_EQ(r->definitions[7]->defValue, "--");
  EXPECT_EQ(r->definitions[7]->units, "1");
  EXPECT_EQ(r->definitions[5]->type, 0x2203004);
}

TEST(BuiltInTypes, TheResistorTypeHasEightSettableDefinitionsAndItsModelEightValues) {
  CPrimitiveModelType* r = BuiltIn("R").release();
  EXPECT_EQ(r->CountSettable(), 8);
  auto* model = new CPrimitiveModel;
  // This gives the type its only reference, which is why the unique_ptr had to let go of it above.
  model->SetModelType(r);
  // Makes one value per settable definition. All eight definitions of this type are settable, so
  // value index and definition index agree, as the checks on value 3 show.
  model->RebuildValues();
  ASSERT_EQ(model->GetValueCount(), 8);
  EXPECT_EQ(model->GetParamName(6), "r");
  EXPECT_EQ(model->GetValue(6)->GetType(), kTypeFlag);
  EXPECT_FALSE(model->GetValue(6)->IsGiven());
  EXPECT_EQ(model->GetValue(4)->GetText(), "1e-6");  // default text, not given
  EXPECT_FALSE(model->GetValue(4)->IsGiven());
  EXPECT_EQ(model->GetValue(3)->GetArrayIndex(), 3);
  EXPECT_EQ(model->GetValue(3)->GetParamIndex(), 3);
  // With a single identifier the type word is known even though the flag "r" is not given. A type
  // with two identifiers needs a given flag to choose between them.
  EXPECT_EQ(model->GetTypeName(), "r");
  EXPECT_EQ(r->GetRefCount(), 1);
  model->Release();  // releases the type as well
}

class NewDocumentTypes : public ::testing::Test {
 protected:
  // The settings are read from a path in the test's temporary folder, not from a user's file. The
  // built-in types are installed here, before a test creates a document that is expected to hold
  // them.
  void SetUp() override {
    DocContext().settings =
        LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/empty.ini"));
    InstallBuiltInModelTypes();
  }
};

TEST_F(NewDocumentTypes, ANewDocumentHoldsTheThreeTypesAndTheModelClassMapNamesThem) {
  std::unique_ptr<CCktDoc> doc(CCktDoc::CreateObject());
  ASSERT_EQ(doc->m_mapModelTypes.size(), 3u);
  const char* letters[] = {"R", "C", "L"};
  // The class number is also the position in the document's list: 0 is R, 1 is C and 2 is L.
  for (int modelClass = 0; modelClass < 3; ++modelClass) {
    auto* type = static_cast<CPrimitiveModelType*>(doc->m_mapModelTypes.at(letters[modelClass]));
    EXPECT_EQ(type->name, letters[modelClass]);
    EXPECT_EQ(type->modelClass, modelClass);
    EXPECT_EQ(doc->m_modelTypes.IndexOf(type), modelClass);
    EXPECT_EQ(ModelsCtx().TypeOfModelClass(modelClass), type);
  }
  // This lookup has to fail silently, because the message list at the end of the test may hold
  // only the text about class 5.
  EXPECT_EQ(ModelsCtx().TypeOfModelClass(3), nullptr);

  // The map keeps its types when the document goes, so a model can still find its type.
  auto* r = ModelsCtx().TypeOfModelClass(0);
  doc.reset();
  CPrimitiveModel model;
  model.modelClass = 0;
  model.FindTypeByClass();
  EXPECT_EQ(model.GetModelType(), r);
  EXPECT_EQ(r->name, "R");
  model.modelClass = 5;
  // Clears the type found for class 0, so that the null below shows the failed search put nothing
  // in its place.
  model.SetModelType(nullptr);
  model.FindTypeByClass();
  EXPECT_EQ(model.GetModelType(), nullptr);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Model Type with classID of 5 was not found."});
}

TEST_F(NewDocumentTypes, ASecondDocumentReplacesTheMapEntries) {
  std::unique_ptr<CCktDoc> first(CCktDoc::CreateObject());
  std::unique_ptr<CCktDoc> second(CCktDoc::CreateObject());
  // Each document makes its own type objects under the same names. The shared map points at those
  // of the document created last, so the first document's C is no longer reachable through it.
  EXPECT_EQ(ModelsCtx().TypeOfModelClass(1), second->m_mapModelTypes.at("C"));
  EXPECT_NE(ModelsCtx().TypeOfModelClass(1), first->m_mapModelTypes.at("C"));
}

TEST(ModelTypeCompare,
     DefinitionsDifferingOnlyInTheirDescriptionsAreEqualAndTakeTheDocumentsWording) {
  std::unique_ptr<CPrimitiveModelType> mine(
      MakeType("NPN", 3, "npn", {{"bf", kRealInput, 1, "Forward beta"}}));
  std::unique_ptr<CPrimitiveModelType> read(
      MakeType("npn", 3, "npn", {{"bf", kRealInput, 1, "beta (old wording)"}}));
  // Together with the name's letter case and the description, these make four differences that
  // Differs must overlook.
  read->definitions[0]->isInput = 0;
  read->definitions[0]->units = "-";
  // Differs is more than a comparison: it also copies the description and the input mark from mine
  // into read, which the next two checks rely on.
  EXPECT_FALSE(mine->Differs(*read));
  EXPECT_EQ(read->definitions[0]->description, "Forward beta");
  EXPECT_EQ(read->definitions[0]->isInput, 1);

  struct Case {
    const char* what;
    void (*change)(CPrimitiveModelType&);
  } cases[] = {
      {"swapped identifiers",
       [](CPrimitiveModelType& t) {
         // The base holds npn and then pnp. The same words in the other order count as a
         // difference, because identifiers are compared by position.
         t.identifiers = {"pnp", "npn"};
       }},
      {"identifier case", [](CPrimitiveModelType& t) { t.identifiers = {"NPN"}; }},
      {"other name", [](CPrimitiveModelType& t) { t.name = "NPN2"; }},
      {"other parent", [](CPrimitiveModelType& t) { t.parentModelName = "X"; }},
      {"default", [](CPrimitiveModelType& t) { t.definitions[0]->defValue = "100"; }},
      {"parameter ID", [](CPrimitiveModelType& t) { t.definitions[0]->paramID = 9; }},
      {"extra position", [](CPrimitiveModelType& t) { t.definitions.emplace_back(); }},
  };
  for (const Case& c : cases) {
    // A new base and clone for each case keep one change from reaching the next.
    std::unique_ptr<CPrimitiveModelType> base(MakeType("NPN", 3, "npn", {{"bf", kRealInput, 1}}));
    base->identifiers = {"npn", "pnp"};
    std::unique_ptr<CPrimitiveModelType> other(static_cast<CPrimitiveModelType*>(base->Clone()));
    // The untouched clone must be equal first, so that the difference found afterwards can only
    // come from the change.
    EXPECT_FALSE(base->Differs(*other)) << c.what;
    // The last case appends an empty pointer as a definition, so Differs must notice the
    // additional position without reading through it.
    c.change(*other);
    EXPECT_TRUE(base->Differs(*other)) << c.what;
  }
  // An empty default stands for "x" one way only.
  CParmDefn empty, x;
  x.defValue = "x";
  // The order of the two sides matters: the side asked may have the empty default, the argument
  // may not.
  EXPECT_TRUE(empty.SameAs(x));
  EXPECT_FALSE(x.SameAs(empty));
}

TEST(ModelTypeNames, AnotherTypeOfTheSameNameGetsUnderscoresUntilUnique) {
  CCktDoc doc;
  modeltest::AddType(doc, MakeType("NPN", 3, "npn", {}));
  modeltest::AddType(doc, MakeType("NPN_", 3, "npn", {}));
  CPrimitiveModelType* third = modeltest::AddType(doc, MakeType("npn", 3, "npn", {}));
  // Names are compared without regard to case: npn clashes with NPN and becomes npn_, which
  // clashes with NPN_ and becomes npn__.
  third->MakeNameUnique();
  EXPECT_EQ(third->name, "npn__");
  CPrimitiveModelType* found = nullptr;
  // This search may return the type itself, which proves that no earlier type still has the name.
  // FindOtherWithSameName skips the type itself and sets found to null when nothing is left.
  EXPECT_TRUE(third->FindSameName(doc.m_modelTypes, found));
  EXPECT_EQ(found, third);
  EXPECT_FALSE(third->FindOtherWithSameName(doc.m_modelTypes, found));
  EXPECT_EQ(found, nullptr);
}

TEST(ModelTypeLookup, AnAliasIsFoundAtItsLevelAndLevelZeroFindsAnyLevel) {
  CCktDoc doc;
  CPrimitiveModelType* any = modeltest::AddType(doc, MakeType("NMOS", 5, "nmos", {}));
  // The last argument is the level. The type above has MakeType's default of -1, meaning it has no
  // level.
  CPrimitiveModelType* three = modeltest::AddType(doc, MakeType("NMOS3", 7, "nmos", {}, 3));
  EXPECT_EQ(doc.FindModelTypeByAlias("NMOS", -1), any);
  // Both types have the identifier nmos and level 0 accepts either, so the one added first is
  // expected.
  EXPECT_EQ(doc.FindModelTypeByAlias("nmos", 0), any);
  EXPECT_EQ(doc.FindModelTypeByAlias("nmos", 3), three);
  // A level that no type has gives null; the search does not fall back to the type without a
  // level.
  EXPECT_EQ(doc.FindModelTypeByAlias("nmos", 2), nullptr);
  EXPECT_EQ(doc.FindModelTypeByAlias("pmos", -1), nullptr);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

TEST(SpiceClassTypes, EachStarterClassFillsLetterIdentifiersLevelAndDefinitionsInAnyCase) {
  struct Case {
    const char* className;
    const char* name;
    const char* letter;
    std::vector<std::string> identifiers;
    int level;
    int definitions;
    // The number SpiceClassIndex gives for the class name. SetFromTypeIndex takes the same
    // numbers: 13 is SW in both.
    int index;
  } cases[] = {{"d", "D", "D", {"D"}, -1, 17, 2},
               {"Bjt", "BJT", "Q", {"npn", "pnp"}, -1, 62, 3},
               {"mos1", "Mos1", "M", {"nmos", "pmos"}, 1, 35, 5},
               {"BSIM3", "BSIM3", "M", {"nmos", "pmos"}, 8, 403, 17},
               {"SW", "S", "S", {"SW"}, -1, 7, 13},
               {"csw", "CSw", "W", {"CSW"}, -1, 7, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    CPrimitiveModelType type;
    type.SetFromSpiceClass(c.className);
    EXPECT_EQ(type.name, c.name);
    EXPECT_EQ(type.parentModelName, c.letter);
    EXPECT_EQ(type.identifiers, c.identifiers);
    EXPECT_EQ(type.level, c.level);
    // Stops the test on a wrong count, since the loop below reads that many definitions.
    ASSERT_EQ(type.GetDefinitionCount(), c.definitions);
    for (int k = 0; k < c.definitions; ++k) EXPECT_EQ(type.definitions[k]->arrayIndex, k);
    EXPECT_EQ(CPrimitiveModelType::SpiceClassIndex(c.className), c.index);
  }
  CPrimitiveModelType diode;
  diode.SetFromSpiceClass("D");
  const CParmDefn* bv = diode.FindParmDefn("bv");
  ASSERT_NE(bv, nullptr);
  EXPECT_EQ(bv->paramID, 111);
  EXPECT_EQ(bv->units, "V");
  // The default is kept as text, so a word such as inf is possible where a number would be
  // expected.
  EXPECT_EQ(bv->defValue, "inf");
  EXPECT_TRUE(bv->IsSettable());
  EXPECT_FALSE(diode.FindParmDefn("cj0")->IsSettable());  // another name of cjo
  EXPECT_FALSE(diode.FindParmDefn("cond")->IsSettable());
  // The BSIM3 keywords the engine reads: vtho is another name of vth0.
  CPrimitiveModelType bsim3;
  bsim3.SetFromSpiceClass("BSIM3");
  for (const char* keyword : {"version", "tox", "vth0", "u0", "rdsw", "cjsw", "pvth0"}) {
    const CParmDefn* p = bsim3.FindParmDefn(keyword);
    ASSERT_NE(p, nullptr) << keyword;
    EXPECT_TRUE(p->IsSettable()) << keyword;
  }
  EXPECT_EQ(bsim3.FindParmDefn("vth0")->paramID, 146);
  // The second name is still found by FindParmDefn, but it gets no value of its own because it is
  // not settable.
  EXPECT_FALSE(bsim3.FindParmDefn("vtho")->IsSettable());
}

// Every parameter a model dialog lists is described: each settable row of every model table,
// and the definitions a model type takes from it carry the words.
TEST(ModelTypeTables, EverySettableRowIsDescribed) {
  const char* const descriptors[] = {"R",    "C",    "L",     "D", "BJT", "JFET",
                                     "Mos1", "Mos2", "BSIM3", "S", "CSw"};
  for (const char* name : descriptors) {
    const ModelParamTable* table = FindModelDescriptor(name);
    ASSERT_NE(table, nullptr) << name;
    for (const IFparm& row : table->rows) {
      // Rows that can only be read, and second names of a parameter, are left out of this check.
      if (!(row.dataType & kIfSet)) continue;
      // The view makes this a comparison of characters; two plain char pointers would be compared
      // by address.
      EXPECT_NE(std::string_view(row.description), "") << name << " " << row.keyword;
    }
  }
  struct Case {
    const char* className;
    const char* keyword;
    const char* description;
  } cases[] = {{"D", "n", "Emission Coefficient"},
               {"D", "is", "Saturation current"},
               {"D", "cj0", "Junction capacitance"},  // an alias: the words of cjo
               {"BJT", "va", "Forward Early voltage"},
               {"BJT", "vaf", "Forward Early voltage"},
               {"J", "beta", "Transconductance parameter"},
               {"MOS1", "uo", "Surface mobility"},
               {"MOS2", "ucrit", "Crit. field for mob. degradation"},
               {"BSIM3", "vtho", "Threshold voltage"},
               {"BSIM3", "binunit", "Bin  unit  selector"},
               {"SW", "vh", "Hysteresis voltage"},
               {"CSW", "ih", "Hysterisis current"}};
  for (const Case& c : cases) {
    CPrimitiveModelType type;
    type.SetFromSpiceClass(c.className);
    const CParmDefn* d = type.FindParmDefn(c.keyword);
    ASSERT_NE(d, nullptr) << c.className << " " << c.keyword;
    // The match is exact, including the double blanks in the text of binunit and the spelling used
    // for ih.
    EXPECT_EQ(d->description, c.description) << c.className << " " << c.keyword;
  }
}

TEST(SpiceClassTypes, AnUnknownClassOnlySetsTheLevelAndAnIndexKeepsIdentifiers) {
  CPrimitiveModelType type;
  // Starts from a level other than -1, so that the reset is visible even though the class is
  // unknown.
  type.level = 3;
  type.SetFromSpiceClass("nothing");
  EXPECT_EQ(type.level, -1);
  EXPECT_TRUE(type.name.empty());
  EXPECT_EQ(type.GetDefinitionCount(), 0);

  CPrimitiveModelType sw;
  // Filling by index gives the name, letter and definitions but leaves the identifiers alone. By
  // class name, SW would also have received the identifier SW.
  sw.SetFromTypeIndex(13);
  EXPECT_EQ(sw.name, "S");
  EXPECT_EQ(sw.parentModelName, "S");
  EXPECT_TRUE(sw.identifiers.empty());
  EXPECT_EQ(sw.GetDefinitionCount(), 7);
  CPrimitiveModelType none;
  // An index without a starter class leaves the type unnamed.
  none.SetFromTypeIndex(15);
  EXPECT_TRUE(none.name.empty());
}

}  // namespace
}  // namespace skemora
