// Process models: restored through the program's data module from a parts database made by
// the schema code, their kind word, ".model" card and text block, compared, copied and freed.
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

using zantrax::CParmDefn;
using zantrax::CPrimitiveModel;
using zantrax::CPrimitiveModelType;
using zantrax::CString;
using zantrax::CValue;

// Expected both for a model row that does not exist, where the restore fails, and for a model
// without value rows, where it succeeds.
constexpr const char* kNoModelRow = "Problem restoring process model.";

// The defaults let a test write {"is"} for a real parameter that is optional and has no default
// value.
struct Defn {
  std::string name;
  int type = 0x2004;
  std::string defaultValue = {};
  bool required = false;
};

// A type (retained by the caller's holder) with the definitions at positions 0, 1, 2, ...
CPrimitiveModelType* NewType(std::vector<CString> identifiers, const std::vector<Defn>& defns,
                             int level = 0, const char* parent = "") {
  // The new type has no holder yet. It lives on through the Retain made by SetModelInfo, or by the
  // test itself.
  auto* type = new CPrimitiveModelType;
  // The name is copied before the list is moved from on the next line. In the other order the
  // first identifier would be gone.
  type->m_name = identifiers.empty() ? CString("T") : identifiers[0];
  type->m_identifiers = std::move(identifiers);
  type->m_level = static_cast<std::int16_t>(level);
  type->m_parentModelName = parent;
  for (std::size_t i = 0; i < defns.size(); ++i) {
    auto d = std::make_unique<CParmDefn>();
    d->m_name = defns[i].name;
    d->m_type = defns[i].type;
    d->m_defValue = defns[i].defaultValue;
    d->m_isRequired = defns[i].required;
    // The stored index must agree with the position given to Place, since values and definitions
    // are matched through it.
    d->m_arrayIndex = static_cast<std::int16_t>(i);
    type->m_paramList.Place(std::move(d), static_cast<int>(i));
  }
  return type;
}

// A model of the type with its values reset; the model and the type freed with the holder.
struct Model {
  // The member pointer is already set when this body runs, because its initializer comes before
  // the constructor's body. One Retain here is paired with one Release in the destructor, so a
  // holder is used in place and not copied.
  explicit Model(CPrimitiveModelType* type, const char* name = "m1", int modelClass = 2) {
    model->Retain();
    model->m_name = name;
    model->m_modelType = static_cast<std::int16_t>(modelClass);
    if (type) {
      // The type has to be set before ResetValues, which builds the value slots from the type's
      // definitions. The call also retains the type.
      model->SetModelInfo(type);
      model->ResetValues();
    }
  }
  ~Model() { model->Release(); }
  CPrimitiveModel* operator->() const { return model; }
  // A slot out of range throws instead of reading past the end. Slots are not definition
  // positions: aliases and outputs have no slot.
  CValue& At(std::size_t slot) const { return *model->m_values.at(slot); }
  CPrimitiveModel* model = new CPrimitiveModel;
};

// Real parameters p0 ... p(n-1).
std::vector<Defn> Reals(int n) {
  std::vector<Defn> defns;
  // The value p0 has position 0, so a test can set p5 to "5" and read both the order and the
  // number from a card.
  for (int i = 0; i < n; ++i) defns.push_back({"p" + std::to_string(i)});
  return defns;
}

// The search goes on one character after each hit, so overlapping hits would be counted too.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// ---- Restoring from the database

class ProcessModels : public ModelsDatabase {
 protected:
  // The diode type of model class 2: is, tnom, rs, an alias of cjo, n, bv and an output.
  void DiodeType() {
    // Model class 2 is the key by which RestoreModelInfo finds this type.
    diodeType = ModelType("D", 2, "D", 1, "diode");
    Definition({diodeType, "Process", "is", 0, 0x2004, "1e-14"});
    Definition({diodeType, "Process", "tnom", 1, 0x2004, "27"});
    Definition({diodeType, "Process", "rs", 2, 0x2004, "0"});
    // The alias gets no value slot, and neither does the output at position 6. Seven definitions
    // therefore give five values, and from n on the slot is one less than the position.
    Definition({diodeType, "Process", "cj0", 3, 0x12004});
    Definition({diodeType, "Process", "n", 4, 0x2004, "1"});
    Definition({diodeType, "Process", "bv", 5, 0x2004, "100"});
    Definition({diodeType, "Process", "cond", 6, 0x1004});
  }
  std::int64_t diodeType = 0;
};

TEST_F(ProcessModels, ARowGivesItsFieldsItsTypeAndItsDefaultsFilledFromItsValueRows) {
  DiodeType();
  const std::int64_t amp = Manufacturer("Amp");
  // Another model of the same class, so a restore that looked at the class alone could pick the
  // wrong row.
  ProcessModel("other", 2, 6);
  const std::int64_t dx = ProcessModel("dx", 2, 6, amp, "fast diode");
  Value({dx, 0, 0, "2.5n", 4, 1, 2.5e-9});
  // Slot 3 with id 4 is n: its definition is at position 4, but the alias before it takes no slot.
  Value({dx, 3, 4, "1.8"});
  Value({dx, 1, 2, "0.6"});  // slot 1 is tnom's: found by its paramID instead
  Value({dx, 1, 1, "unspecified"});
  Value({dx, 9, 7, "5"});              // of no value
  Value({dx, 4, 5, "200", 4, 0});      // another class of owner
  Value({dx + 1, 4, 5, "300", 4, 1});  // another owner
  Module();
  // The holder gets no type, so the one found below must come from the database.
  Model m(nullptr);
  ASSERT_TRUE(m->RestoreDB(static_cast<int>(dx), false));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(m->m_id, dx);
  EXPECT_EQ(m->m_name, "dx");
  EXPECT_EQ(m->m_deviceClass, 6);
  EXPECT_EQ(m->m_modelType, 2);
  EXPECT_EQ(m->m_manufacturer, "Amp");
  EXPECT_EQ(m->m_description, "fast diode");
  ASSERT_NE(m->GetModelInfo(), nullptr);
  EXPECT_EQ(m->GetModelInfo()->m_id, diodeType);
  // The restore leaves exactly one hold on the type, the model's own.
  EXPECT_EQ(m->GetModelInfo()->GetRefCount(), 1);

  struct Slot {
    int paramID;
    const char* text;
    bool given;
    double number;
  };
  // The ids skip 3, the alias, and 6, the output. "unspecified" replaces the default text "27" but
  // does not count as given, while bv keeps its default of 100 because its rows have another class
  // or another owner.
  const Slot slots[] = {{0, "2.5n", true, 2.5e-9},
                        {1, "unspecified", false, 0},
                        {2, "0.6", true, 0.6},
                        {4, "1.8", true, 1.8},
                        {5, "100", false, 100}};
  ASSERT_EQ(m->m_values.size(), std::size(slots));
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.At(i).m_paramIndex, slots[i].paramID);
    EXPECT_EQ(m.At(i).m_text, slots[i].text);
    EXPECT_EQ(m.At(i).m_given, slots[i].given);
    // Slot 4 is not given but its default still reads as a number. Slot 1 is left out because its
    // text is no number.
    if (slots[i].given || i == 4) {
      EXPECT_DOUBLE_EQ(m.At(i).GetDouble(), slots[i].number);
    }
  }
  EXPECT_TRUE(module->ADOTableParamValues2.m_filter.IsEmpty()) << "the filter is off again";
}

TEST_F(ProcessModels, NoValueRowsOrNoModelRowSaySoAndOnlyAMissingRowFails) {
  DiodeType();
  const std::int64_t bare = ProcessModel("bare", 2, 6);
  Module();
  Model m(nullptr);
  // A model without value rows is still restored: the message is shown, and the result is true.
  EXPECT_TRUE(m->RestoreDB(static_cast<int>(bare), false));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kNoModelRow});
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(m->m_values.size(), 5u) << "the defaults stay";

  Messages().Clear();
  Model missing(nullptr, "kept");
  // No row has the id 999, so this fails, with the same text as above.
  EXPECT_FALSE(missing->RestoreDB(999, false));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kNoModelRow});
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(missing->m_name, "kept");

  Messages().Clear();
  // The closed connection makes both calls do nothing, and silently.
  db.Close();
  EXPECT_FALSE(missing->RestoreDB(static_cast<int>(bare), false));
  missing->RestoreParams(static_cast<int>(bare));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ProcessModels, ADatabaseErrorIsShownAndTheRestoreFails) {
  DiodeType();
  const std::int64_t dx = ProcessModel("dx", 2, 6);
  // The row is there but a field is gone, which makes the read itself fail. Such an error has the
  // caption "Alert", where missing rows have "Error".
  db.DropField("SpiceModel", "Description");
  Module();
  Model m(nullptr);
  EXPECT_FALSE(m->RestoreDB(static_cast<int>(dx), false));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"exception in CPrimitiveModelTemplate::RestoreDB(long ID)"});
  EXPECT_EQ(Messages().Last().caption, "Alert");

  Messages().Clear();
  // Now the value table is missing, so RestoreParams is called alone to see its own message.
  db.DropTable("ParamValues2");
  m->RestoreParams(static_cast<int>(dx));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"exception in CPrimitiveModelTemplate::RestoreParams(long)"});
  EXPECT_EQ(Messages().Last().caption, "Alert");
}

TEST_F(ProcessModels, RestoringTheTypeAgainReleasesTheOneHeld) {
  DiodeType();
  Module();
  // The model class 2 given here is all that RestoreModelInfo needs. No model row is read.
  Model m(nullptr, "dx", 2);
  m->RestoreModelInfo();
  CPrimitiveModelType* first = m->GetModelInfo();
  ASSERT_NE(first, nullptr);
  // Keeps the first type alive past its replacement, so that its count can be checked and its
  // address is not used again.
  first->Retain();
  m->RestoreModelInfo();
  EXPECT_NE(m->GetModelInfo(), first);
  EXPECT_EQ(first->GetRefCount(), 1) << "only the test holds the first one";
  EXPECT_EQ(m->GetModelInfo()->GetRefCount(), 1);
  m->SetModelInfo(first);
  // One hold is the test's and one the model's, which shows that SetModelInfo retains what it is
  // given.
  EXPECT_EQ(first->GetRefCount(), 2);
  first->Release();
}

// ---- Kind word, card and text

TEST(ProcessModelKind, TheValuesChooseBetweenTwoIdentifiers) {
  struct Case {
    const char* npn;  // nullptr: not given
    const char* pnp;
    const char* kind;
  };
  // Given counts for more than the flag's value: npn "0" alone still gives NPN, and pnp "false"
  // alone gives PNP. With both given, npn decides, "t" giving NPN and "f" giving PNP. With neither
  // given there is no kind word.
  const Case cases[] = {{nullptr, "1", "PNP"},   {nullptr, "y", "PNP"}, {"t", "1", "NPN"},
                        {"f", "1", "PNP"},       {"0", nullptr, "NPN"}, {nullptr, nullptr, ""},
                        {nullptr, "false", "PNP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.npn ? c.npn : "-") + " " + (c.pnp ? c.pnp : "-"));
    Model m(NewType({"NPN", "PNP"}, {{"npn", 0x2001}, {"pnp", 0x2001}, {"bf"}}), "q1", 3);
    // A given value that is no flag must not choose the kind, as the case with neither flag shows.
    m.At(2).SetText("100");
    // SetText marks the value as given, so it is not called at all for a null.
    if (c.npn) m.At(0).SetText(c.npn);
    if (c.pnp) m.At(1).SetText(c.pnp);
    EXPECT_EQ(m->GetKindText(), c.kind);
  }
  // With a single identifier no flag is needed.
  Model one(NewType({"D"}, {{"is"}}));
  EXPECT_EQ(one->GetKindText(), "D");
  Model none(NewType({}, {{"is"}}));
  EXPECT_EQ(none->GetKindText(), "");
  Model untyped(nullptr);
  EXPECT_EQ(untyped->GetKindText(), "");
}

TEST(ProcessModelCard, LevelsContinuationLinesAndWhatIsLeftOut) {
  struct Case {
    const char* what;
    int modelClass;
    int typeLevel;
    int given;  // p0 ... p(given-1) given
    std::vector<std::string> holds, lacks;
    std::size_t continuations;
  };
  // Class 6 writes level 2 even though its type says 3, while class 3 writes the type's own level
  // and leaves out a level of 0. The first line holds six values and the next one five: with
  // twelve given, the breaks come before p6 and p11.
  const Case cases[] = {
      {"level class", 6, 3, 1, {" level = 2 "}, {" level = 3 "}, 0},
      {"no level", 3, 0, 1, {}, {"level"}, 0},
      {"type level", 3, 2, 1, {" level = 2 "}, {}, 0},
      {"six on a line", 3, 0, 6, {" p5 = 5 "}, {"+"}, 0},
      {"seventh continues", 3, 0, 7, {"p5 = 5  \r\n+ p6 = 6 "}, {}, 1},
      {"twelfth continues again", 3, 0, 12, {"p10 = 10  \r\n+ p11 = 11 "}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model m(NewType({"D"}, Reals(12), c.typeLevel), "dx", c.modelClass);
    // A model not in use gives an empty text, so the card checks need this.
    m->m_inUse = 1;
    for (int i = 0; i < c.given; ++i) m.At(static_cast<std::size_t>(i)).SetText(std::to_string(i));
    const std::string card = m->GetSpiceText(true);
    // rfind with position 0 looks only at the beginning, which makes it a test for the prefix.
    EXPECT_EQ(card.rfind(".model dx D ", 0), 0u) << card;
    EXPECT_EQ(card.substr(card.size() - 2), "\r\n");
    for (const std::string& part : c.holds) EXPECT_NE(card.find(part), std::string::npos) << card;
    for (const std::string& part : c.lacks) EXPECT_EQ(card.find(part), std::string::npos) << card;
    EXPECT_EQ(Count(card, "\r\n+"), c.continuations) << card;
    // The level also contains " = ", so it is taken off the count. With level 2 and one value
    // there are two signs, and one remains.
    EXPECT_EQ(Count(card, " = ") - (card.find("level") != std::string::npos ? 1 : 0),
              static_cast<std::size_t>(c.given))
        << card;
  }
}

TEST(ProcessModelCard, ACardIsItsNameKindLevelAndValues) {
  Model m(NewType({"D"}, {{"is", 0x2004, "1e-14"}, {"rs"}}, 1), "dx", 2);
  m->m_inUse = 1;
  m.At(0).SetText("2.5n");
  // The value rs is not given and not required, so it is left out.
  EXPECT_EQ(m->GetSpiceText(true), ".model dx D  level = 1  is = 2.5n  \r\n");
  EXPECT_EQ(m->GetSpiceCardText(true, true), m->GetSpiceText(true));
}

TEST(ProcessModelCard, RequiredValuesFlagsAndErrors) {
  // A required value not given is written; the flag said by the kind word is not.
  Model q(NewType({"NPN", "PNP"},
                  {{"npn", 0x2001}, {"pnp", 0x2001}, {"bf", 0x2004, "100", true}, {"is"}}),
          "q1", 3);
  q->m_inUse = 1;
  // The given pnp flag chooses the word PNP and is then not repeated among the values. The value
  // bf is written with its default of 100 because it is required, and "is", neither given nor
  // required, is not.
  q.At(1).SetText("1");
  EXPECT_EQ(q->GetSpiceText(true), ".model q1 PNP  bf = 100  \r\n");

  // Flags: the principal form unless a code model's flag is not principal.
  Model code(NewType({"d_and"}, {{"inv", 0x2001}, {"main", 0x2001 | 0x20000}}, 0, "A"), "a1", 100);
  // Of the two true flags, the one with 0x20000 in its type is written by name alone and the other
  // as "inv = true".
  code->m_inUse = 1;
  code.At(0).SetFlag(true);
  code.At(1).SetFlag(true);
  EXPECT_EQ(code->GetSpiceText(true), ".model a1 d_and  inv = true  main  \r\n");
  // Outside a code model a true flag is written by name alone, even without the 0x20000 bit.
  Model plain(NewType({"S"}, {{"on", 0x2001}}), "s1", 13);
  plain->m_inUse = 1;
  plain.At(0).SetFlag(true);
  EXPECT_EQ(plain->GetSpiceText(true), ".model s1 S  on  \r\n");

  Model bad(NewType({"D"}, {{"is"}, {"rs"}}), "dx", 2);
  bad->m_inUse = 1;
  bad.At(0).SetText("1n");
  // One value with this text replaces the whole card, including the good value before it.
  bad.At(1).SetString("ERROR");
  EXPECT_EQ(bad->GetSpiceText(true), "ERROR");
  // The answer is the same once the type is real and with the other argument.
  bad.At(1).m_type = zantrax::kTypeReal;
  EXPECT_EQ(bad->GetSpiceText(false), "ERROR");

  // Not being in use comes before the error: the result is empty and no longer "ERROR".
  bad->m_inUse = 0;
  EXPECT_EQ(bad->GetSpiceText(true), "");
  Model untyped(nullptr, "dx");
  untyped->m_inUse = 1;
  EXPECT_EQ(untyped->GetSpiceText(true), "");
}

// For a deck the card is a list of lines without line ends, where the card text is one string
// broken by "\r\n+".
TEST(ProcessModelCard, DeckLinesContinueBeforeTheSeventhValue) {
  Model m(NewType({"D"}, Reals(8)), "dx", 2);
  for (int i = 0; i < 8; ++i) m.At(static_cast<std::size_t>(i)).SetText(std::to_string(i));
  std::vector<CString> deck;
  m->AppendSpiceCards(deck, true);
  // Eight values give two lines, p0 to p5 and then p6 and p7.
  ASSERT_EQ(deck.size(), 2u);
  EXPECT_EQ(deck[0].rfind(".model dx D p0 = 0 ", 0), 0u) << deck[0];
  EXPECT_EQ(deck[1], "+  p6 = 6  p7 = 7 ");
}

TEST(ProcessModelText, TheBlockOfAModelAndOfAModelWithoutType) {
  Model m(NewType({"D"}, {{"is"}, {"rs"}}, 1), "dx", 2);
  // Only rs is given, so the block must hold rs and leave out "is".
  m.At(1).SetText("0.6");
  const std::string text = m->WriteText();
  const std::string begins =
      "(spiceModel(prop title \"dx\") (prop originalTitle \"\")   (prop modelDefnName \"D\") "
      "(prop category \"\") (prop manufacturer \"\")   \n  (prop level 1)(prop modeltype "
      "\"D\")(valuearray ";
  EXPECT_EQ(text.rfind(begins, 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 3), "))\n");
  EXPECT_NE(text.find("(prop \"rs\"  (value (prop strValue \"0.6\")"), std::string::npos) << text;
  // WriteText changes the model: it writes the slot number into each value that it puts out.
  EXPECT_EQ(m.At(1).m_arrayIndex, 1) << "numbered by its slot";
  EXPECT_EQ(text.find("\"is\""), std::string::npos) << "values not given are left out";

  const std::string full = m->WriteFullText();
  // The full text puts the type's block right after the opening "(spiceModel" and then adds the
  // plain block once more behind it.
  EXPECT_EQ(full, "(spiceModel" + std::string(m->GetModelInfo()->WriteText()) +
                      text.substr(std::string("(spiceModel").size()) + text);

  // Without a type the definition name is empty and the level, modeltype and valuearray parts are
  // missing. The full text is then the same block twice.
  Model bare(nullptr, "dx");
  bare->m_category = "Diodes";
  const std::string part =
      "(prop title \"dx\") (prop originalTitle \"\")   (prop modelDefnName \"\") (prop category "
      "\"Diodes\") (prop manufacturer \"\")   \n  ";
  EXPECT_EQ(bare->WriteText(), "(spiceModel" + part + ")\n");
  EXPECT_EQ(bare->WriteFullText(), "(spiceModel" + part + ")\n(spiceModel" + part + ")\n");
}

TEST(ProcessModelText, AModelTextReadsBackWithItsValues) {
  CPrimitiveModelType* type = NewType({"NPN", "PNP"}, {{"npn", 0x2001}, {"bf"}, {"is"}});
  // The name is made different from the first identifier, so it can be seen that the text carries
  // the type's name and not "NPN".
  type->m_name = "Q";
  // The quotes in the name and the backslash in the manufacturer must be escaped when written and
  // come back unchanged when read.
  Model m(type, "q\"2\"", 3);
  m->m_manufacturer = "Amp \\ Co";
  m.At(0).SetText("t");
  m.At(2).SetText("6.7f");
  const CString text = m->WriteText();
  // The type is passed in, and the model read must point to that same object, not to a new one.
  zantrax::CElementInList* read = zantrax::ReadModelText(text, type);
  auto* back = dynamic_cast<CPrimitiveModel*>(read);
  ASSERT_NE(back, nullptr) << text;
  back->Retain();
  EXPECT_EQ(back->m_name, "q\"2\"");
  EXPECT_EQ(back->m_manufacturer, "Amp \\ Co");
  EXPECT_EQ(back->m_modelDefnName, "Q");
  EXPECT_EQ(back->GetModelInfo(), type);
  // Differs compares the model class too, so it is set by hand before the comparison.
  back->m_modelType = 3;
  EXPECT_FALSE(back->Differs(*m.model)) << back->WriteText();
  EXPECT_EQ(back->WriteText(), text);
  back->Release();
  // A text cut short and a block of another kind both give null, so the caller must check before
  // use.
  EXPECT_EQ(zantrax::ReadModelText("(spiceModel (prop title \"cut"), nullptr);
  EXPECT_EQ(zantrax::ReadModelText("(VoltmeterInstrument (prop title \"V\"))"), nullptr);
}

TEST(ProcessModelText, EveryTruncatedModelBlockReadsAsNothing) {
  CPrimitiveModelType* type = NewType({"NPN", "PNP"}, {{"npn", 0x2001}, {"bf", 0x2004, "100"}});
  type->m_description = "with \"quotes\"";
  Model m(type, "q1", 3);
  m.At(1).SetText("200");
  auto definition = std::make_unique<zantrax::CParamSubModelType>();
  definition->m_name = "capacitor_real";
  definition->m_modelText = "C1 1 2 {c} ; \"x\"";
  for (const std::string& text :
       {std::string(type->WriteText()), std::string(m->WriteText()),
        std::string(definition->WriteText())}) {
    // The text is taken up to its last closing parenthesis, without the line end after it. Every
    // shorter piece then lacks at least that parenthesis and has to be refused.
    const std::size_t end = text.rfind(')') + 1;
    for (std::size_t n = 0; n < end; ++n) {
      zantrax::CElementInList* read = zantrax::ReadModelText(text.substr(0, n));
      EXPECT_EQ(read, nullptr) << text.substr(0, n);
      // If a cut text were read after all, the check would already have failed. The release just
      // keeps the object from leaking.
      if (read) read->Release();
    }
    zantrax::CElementInList* whole = zantrax::ReadModelText(text.substr(0, end));
    // The whole text must be read, or the loop above would pass with a reader that refuses
    // everything.
    EXPECT_NE(whole, nullptr) << text;
    if (whole) whole->Release();
  }
}

// ---- Comparing, copying, holding

TEST(ProcessModelCompare, ClassCountAndValuesMakeADifference) {
  CPrimitiveModelType* type = NewType({"D"}, {{"is"}, {"rs"}});
  Model base(type, "d1", 2);
  base.At(0).SetText("1n");
  struct Case {
    const char* what;
    // A plain function pointer is enough, since none of the lambdas captures anything.
    void (*change)(CPrimitiveModel&);
    bool differs;
  };
  // Letter case in a value's text makes no difference ("1n" and "1N"), while a tolerance does. The
  // emptied slot leaves a null pointer in the list, which the comparison has to cope with on
  // either side.
  const Case cases[] = {
      {"a copy", [](CPrimitiveModel&) {}, false},
      {"another class", [](CPrimitiveModel& m) { m.m_modelType = 3; }, true},
      {"another count", [](CPrimitiveModel& m) { m.m_values.push_back(std::make_unique<CValue>()); },
       true},
      {"a changed text", [](CPrimitiveModel& m) { m.m_values[0]->SetText("2n"); }, true},
      {"the text in capitals", [](CPrimitiveModel& m) { m.m_values[0]->SetText("1N"); }, false},
      {"given", [](CPrimitiveModel& m) { m.m_values[1]->SetText("1"); }, true},
      {"a tolerance", [](CPrimitiveModel& m) { m.m_values[0]->m_tolerance = "5%"; }, true},
      {"a slot emptied", [](CPrimitiveModel& m) { m.m_values[1].reset(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clone comes without a hold, so it is retained here and released at the end of each case.
    CPrimitiveModel* other = base->Clone();
    other->Retain();
    c.change(*other);
    EXPECT_EQ(other->Differs(*base.model), c.differs);
    // Compared in both directions, so that an extra or empty value is noticed whichever side it is
    // on.
    EXPECT_EQ(base->Differs(*other), c.differs);
    EXPECT_EQ(base->DiffersFromTemplate(other->m_modelType, other->m_values), c.differs);
    other->Release();
  }
}

TEST(ProcessModelCompare, ACopyTakesTheValuesAndRetainsTheTypeOnce) {
  CPrimitiveModelType* type = NewType({"D"}, {{"is"}, {"rs"}});
  Model source(type, "d1", 2);
  source.At(1).SetText("0.6");
  source->m_description = "fast";
  source->m_originalTitle = "D1N";
  source->m_deviceClass = 6;
  source->m_id = 44;
  // The target starts with no type and with another name and class, so each field checked below
  // must really have been copied.
  Model target(nullptr, "d2", 5);
  // The count is compared with its value before the copy, so the check does not depend on how many
  // hold the type already.
  const int before = type->GetRefCount();
  target->CopyFrom(*source.model);
  EXPECT_EQ(type->GetRefCount(), before + 1);
  EXPECT_EQ(target->GetModelInfo(), type);
  EXPECT_EQ(target->m_name, "d1");
  EXPECT_EQ(target->m_modelType, 2);
  EXPECT_EQ(target->m_deviceClass, 6);
  EXPECT_EQ(target->m_description, "fast");
  EXPECT_EQ(target->m_originalTitle, "D1N");
  // The source has the id 44, which must not pass to the copy.
  EXPECT_EQ(target->m_id, 0) << "the row stays its own";
  ASSERT_EQ(target->m_values.size(), 2u);
  EXPECT_NE(target->m_values[1].get(), source->m_values[1].get());
  EXPECT_FALSE(target->Differs(*source.model));

  // Taking another type lets the one held go.
  CPrimitiveModelType* other = NewType({"Q"}, {{"bf"}});
  Model third(other, "q1", 3);
  // Keeps the other type alive after the copy drops it, so its count can be read. One hold left
  // means the model has let go.
  other->Retain();
  third->CopyFrom(*source.model);
  EXPECT_EQ(other->GetRefCount(), 1);
  other->Release();
}

TEST(ProcessModelCompare, AnEquivalentModelIsOfTheSameClassWithTheSameTexts) {
  CPrimitiveModelType* type = NewType({"D"}, {{"is"}, {"rs"}});
  Model m(type, "dnew", 2);
  m.At(0).SetText("1n");
  // Each candidate tests one rule: d0 has the right class but another text, d1 the right text but
  // class 3, and d2 both.
  Model d0(type, "d0", 2);
  d0.At(0).SetText("2n");
  Model d1(type, "d1", 3);
  d1.At(0).SetText("1n");
  Model d2(type, "d2", 2);
  d2.At(0).SetText("1n");
  CString buffer = "old";
  // The answer is the matching model's name with an "m" put before it, "d2" becoming "md2". It is
  // also left in the buffer.
  EXPECT_EQ(m->FindEquivalentName({d0.model, d1.model, d2.model}, buffer), "md2");
  EXPECT_EQ(buffer, "md2");
  // With d2 out of the list nothing matches, and the answer is empty.
  EXPECT_EQ(m->FindEquivalentName({d0.model, d1.model}, buffer), "");
}

TEST(ProcessModelCompare, TheLastReleaseDeletesAModelAndLetsItsTypeGo) {
  // Sets a flag of the test on destruction, so the deletion can be seen without touching the
  // deleted object. The flag is held by reference and must outlive the model.
  struct Watched : CPrimitiveModel {
    explicit Watched(bool& flag) : gone(flag) {}
    ~Watched() override { gone = true; }
    bool& gone;
  };
  CPrimitiveModelType* type = NewType({"D"}, {{"is"}});
  // The test's own hold keeps the type alive after the model is deleted, so that its count can
  // still be read.
  type->Retain();
  bool gone = false;
  auto* model = new Watched(gone);
  model->SetModelInfo(type);
  // A new model has no hold, so this is its first and the Release below is its last.
  model->Retain();
  EXPECT_EQ(type->GetRefCount(), 2);
  model->Release();
  EXPECT_TRUE(gone);
  EXPECT_EQ(type->GetRefCount(), 1);
  type->Release();
}

TEST(ProcessModelIndexes, ValueSlotsAndDefinitionPositions) {
  // Positions 1 and 3 hold no settable definition.
  Model m(NewType({"D"}, {{"is"}, {"cj0", 0x12004}, {"rs"}, {"cond", 0x1004}, {"n"}}), "dx", 2);
  ASSERT_EQ(m->m_values.size(), 3u);
  // Values 0, 1 and 2 belong to the definitions at positions 0, 2 and 4. There is no fourth value,
  // so index 3 gives -1.
  const int positions[] = {0, 2, 4, -1};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(m->DefinitionOfValue(k), positions[k]) << k;
  // A position without a value gives the slot of the settable definition before it: 1 gives 0 and
  // 3 gives 1. Position 5 is past the last definition and gives the last slot, 2.
  const int slots[] = {0, 0, 1, 1, 2, 2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m->ValueOfDefinition(i), slots[i]) << i;
  Model untyped(nullptr);
  // Without a type both directions answer -1, so a caller must check before using the result as an
  // index.
  EXPECT_EQ(untyped->DefinitionOfValue(0), -1);
  EXPECT_EQ(untyped->ValueOfDefinition(3), -1);
}

}  // namespace
}  // namespace zxtest
