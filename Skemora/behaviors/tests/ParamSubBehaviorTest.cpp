// The parameterised subcircuit: its expansion for the deck, the placeholder evaluation, pins
// and names, parameter access, the dialog rows and the editing events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace skemora {
namespace {

using paramsubtest::MakeBehavior;
using paramsubtest::MakeDefinition;
using paramsubtest::Param;
using platform::testing::Messages;

// With the default rval of 1k, the placeholder {rval*2} comes out as 2.000000000000e+003.
const char* const kDivider = ".subckt rdiv 1 2\r\nR1 1 2 {rval*2}\r\n.ends\r\n";

// The behaviour is always named X and the definition rdiv, whatever name the given text has on its
// .subckt line. Expansions therefore start with ".subckt X". The caller owns the result.
std::unique_ptr<CParamSubBehavior> Divider(const std::string& text = kDivider) {
  return std::unique_ptr<CParamSubBehavior>(
      MakeBehavior(MakeDefinition("rdiv", text, {{"rval", "1k"}}), "X"));
}

TEST(ParamSubBehavior, TheFactoryAndTheConstructorsMakeDeviceType57OfModelClass10) {
  std::unique_ptr<CBehavior> made(CreateBehaviorByType(57, ""));
  auto* b = dynamic_cast<CParamSubBehavior*>(made.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->deviceType, 57);
  EXPECT_EQ(b->modelClass, 10);
  EXPECT_TRUE(b->IsParamSubBehavior());
  EXPECT_TRUE(b->IsParameterisedModel());
  EXPECT_FALSE(b->IsPrimitiveDevice());
  EXPECT_FALSE(b->IsParamMacro());
  // The factory has no definition to give, so code that takes a behaviour straight from it must
  // expect null here.
  EXPECT_EQ(b->GetDefinition(), nullptr);

  auto original = Divider();
  original->baseModelName = "rdiv";
  original->SetParamText("rval", "2k");
  // The clone gets a definition of its own with a single reference. Sharing it would let a rename
  // of one model rewrite the text of the other.
  std::unique_ptr<CParamSubBehavior> copy(static_cast<CParamSubBehavior*>(original->Clone()));
  ASSERT_NE(copy->GetDefinition(), nullptr);
  EXPECT_NE(copy->GetDefinition(), original->GetDefinition());
  EXPECT_EQ(copy->GetDefinition()->subText, kDivider);
  EXPECT_EQ(copy->GetDefinition()->GetRefCount(), 1);
  EXPECT_EQ(copy->modelTypeName, "rdiv");
  // The base name for unique renaming is not copied, while the type name is.
  EXPECT_EQ(copy->baseModelName, "");
  EXPECT_EQ(copy->GetParamText("rval"), "2k");
  EXPECT_FALSE(copy->ValuesDiffer(*original));
  // Parameter names are matched without regard to case. The change reaches the copy alone, which
  // proves that the values are separate too.
  copy->SetParamText("RVAL", "3k");
  EXPECT_TRUE(copy->ValuesDiffer(*original));
}

// The outer .subckt line takes the model's name and statements are put in lower case, R1 becoming
// r1. Each placeholder is replaced by a blank and the number, which keeps {rval}{rval} apart as
// two fields. A text that ends in a line break gets one more at the end, as the first case shows.
// The unclosed brace in the comment line raises no error because comments are dropped.
TEST(ParamSubBehavior, ExpansionRewritesTheSubcktLineAndReplacesThePlaceholders) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {kDivider, ".subckt X 1 2\r\nr1 1 2  2.000000000000e+003\r\n.ends\r\n\r\n"},
      // Continuation lines join their statement in their own case.
      {".SUBCKT AMP in out\r\n+ VCC\r\n.ENDS", ".subckt X in out VCC\r\n.ends\r\n"},
      // Comment and blank lines vanish.
      {".subckt a 1\r\n* note {x\r\n\r\n; other\r\n' third\r\nR1 1 0 1k\r\n.ends",
       ".subckt X 1\r\nr1 1 0 1k\r\n.ends\r\n"},
      {".subckt a 1 2\r\nR1 1 2 {rval}{rval}\r\n.ends",
       ".subckt X 1 2\r\nr1 1 2  1.000000000000e+003  1.000000000000e+003\r\n.ends\r\n"},
      // A nested definition keeps its name.
      {".subckt a 1\r\n.subckt inner 2\r\n.ends\r\n.ends",
       ".subckt X 1\r\n.subckt inner 2\r\n.ends\r\n.ends\r\n"},
  };
  for (const Case& c : cases) {
    auto b = Divider(c.text);
    EXPECT_EQ(b->ExpandSubcktText(), c.expected) << c.text;
    EXPECT_TRUE(Messages().messages.empty()) << c.text;
    EXPECT_FALSE(DocContext().deckGenerationFailed) << c.text;
  }
  auto b = Divider();
  // Fetching the text has a side effect: a parameter not yet given takes its default, here 1k, and
  // counts as given afterwards.
  ASSERT_FALSE(b->values[0]->IsGiven());
  EXPECT_EQ(b->GetSubcktText(), cases[0].expected);
  EXPECT_TRUE(b->values[0]->IsGiven());
  EXPECT_EQ(b->values[0]->GetText(), "1k");

  // No definition means an empty text, but that isn't a failure and the deck goes on.
  CParamSubBehavior empty;
  EXPECT_EQ(empty.ExpandSubcktText(), "");
  EXPECT_FALSE(DocContext().deckGenerationFailed);
}

// A failed expansion gives an empty text, never a partial one, and exactly one message. The
// messages quote the line in its lower-case form, so R1 appears as r1.
TEST(ParamSubBehavior, AnExpansionThatCannotCompleteShowsOneMessageAndFailsTheDeck) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"R1 1 2 }x{", "Left Bracket before Right Bracket in line r1 1 2 }x{"},
      {"R1 1 2 {rval", "Missing right bracket '}' in line r1 1 2 {rval"},
      {"R1 1 2 {zz}", "Couldn't find parameter zz"},
      {"R1 1 2 {(1}", "unbalanced parentheses... can't parse expression"},
      {"R1 1 2 {}", "Can't evaluate {} in line r1 1 2 {}"},
      {"R1 1 2 {atan2(1, 2, 3)}",
       "Can't evaluate {atan2(1, 2, 3)} in line r1 1 2 {atan2(1, 2, 3)}"},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    // The failure mark lives in a shared context and outlasts the behaviour. It is reset for each
    // case so that a mark left by the previous one can't hide a case that doesn't set it.
    DocContext().deckGenerationFailed = false;
    auto b = Divider(std::string(".subckt a 1 2\r\n") + c.line + "\r\n.ends\r\n");
    EXPECT_EQ(b->ExpandSubcktText(), "") << c.line;
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message}) << c.line;
    EXPECT_TRUE(DocContext().deckGenerationFailed) << c.line;
  }
}

// The parameter names are picked to collide with function names: sin(s) is the function applied to
// s, while sine_f and sine2 must be read whole and not as sin followed by a rest.
TEST(ParamSubBehavior, EvaluationFollowsTheOperatorsFunctionsAndParameters) {
  auto b = std::unique_ptr<CParamSubBehavior>(MakeBehavior(
      MakeDefinition("m", "", {{"s", "0.5"}, {"sine_f", "2"}, {"sine2", "3"}, {"x", "1,5k"}}),
      "M"));
  // Spacing matters for the power operator: "2 ** 3" gives 8 and "2**3" is refused. Case doesn't
  // matter for names: SINE2 - 2^2 is 3 - 4, or -1. With x entered as "1,5k", x/3 is 1500 / 3, or
  // 500.
  struct Case {
    const char* text;
    const char* value;  // "" : fails
    const char* message;
  } cases[] = {
      {"2 ** 3", "8.000000000000e+000", nullptr},
      {"2**3", "", "Illegal expression... problem involves an operator."},
      {"sqrt(4)*3", "6.000000000000e+000", nullptr},
      {"(1", "", "unbalanced parentheses... can't parse expression"},
      {"1)", "", "Unbalanced right parentheses."},
      {"2 3", "", "Illegal expression syntax"},
      {"zz", "", "Couldn't find parameter zz"},
      {"sin(s)", "4.794255386042e-001", nullptr},
      {"sine_f*2", "4.000000000000e+000", nullptr},
      {"sine2", "3.000000000000e+000", nullptr},
      {"SINE2 - 2^2", "-1.000000000000e+000", nullptr},
      {"-2*3 + 1", "-5.000000000000e+000", nullptr},
      {"2*-3", "-6.000000000000e+000", nullptr},
      {"atan2(1, 0) + 1e-3", "1.000000000000e-003", nullptr},
      {"x/3", "5.000000000000e+002", nullptr},
      {"2 *", "", "Illegal use of operator. *  Check syntax."},
      {"v(1)", "", nullptr},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    // Starts as true so that the call has to write false when it showed nothing. The caller needs
    // this to tell a failure already reported from a silent one such as v(1), where it must show a
    // message itself.
    bool shown = true;
    EXPECT_EQ(b->EvaluateExpression(c.text, &shown), c.value) << c.text;
    if (c.message) {
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message}) << c.text;
    } else {
      // The first text is read only if the check fails, since gtest evaluates the streamed part
      // just then; on success the list is empty and has no first element.
      EXPECT_TRUE(Messages().messages.empty()) << c.text << ": " << Messages().Texts().front();
    }
    EXPECT_EQ(shown, c.message != nullptr) << c.text;
  }
  // The decimal comma is used as a point, and the stored value keeps the point.
  EXPECT_EQ(b->GetParamText("x"), "1.5k");
}

// A state kept as a word, as a switch's is, counts as 1 or 0 wherever the expansion uses it.
TEST(ParamSubBehavior, AStateKeptAsAWordCountsAsOneOrZero) {
  // The formula picks one of two resistances: with on = 1 it is 1*1k + 0*1G = 1000, with on = 0 it
  // is 0*1k + 1*1G = 1e9. A word that wasn't turned into a number would spoil the whole line.
  auto b = std::unique_ptr<CParamSubBehavior>(MakeBehavior(
      MakeDefinition("sw", ".subckt sw 1 2\r\nR1 1 2 {on*1k+(1-on)*1G}\r\n.ends\r\n",
                     {{"on", "1"}}),
      "S"));
  struct Case {
    const char* state;
    double value;
  } cases[] = {{"true", 1}, {"false", 0}, {"TRUE", 1}, {" False ", 0}, {"1", 1}, {"0", 0}};
  // The words count in any of these cases and with blanks around them.
  for (const Case& c : cases) {
    b->SetParamText("on", c.state);
    // The constant and the expansion are both checked, so the two ways of reading a state can't
    // drift apart.
    EXPECT_EQ(b->MakeParamConstant("on"), c.value) << c.state;
    const std::string deck = b->ExpandSubcktText();
    EXPECT_NE(deck.find(c.value ? "1.000000000000e+003" : "1.000000000000e+009"), std::string::npos)
        << c.state << ": " << deck;
  }
  EXPECT_EQ(b->GetParamText("on"), "0") << "the stored text stays as written";
}

TEST(ParamSubBehavior, AValueMayBeAFormulaOverTheCircuitParameters) {
  // Formulas over circuit parameters go through an evaluator that has to be installed first.
  InstallCircuitEvaluator();
  CCktDoc doc;
  paramsubtest::AddCircuitParameter(doc, "k", "2k");
  auto b = Divider(".subckt rdiv 1 2\r\nR1 1 2 {rval}\r\n.ends\r\n");
  // k is a parameter of the document and not of the definition, so the behaviour needs its
  // document to resolve the formula. With k = 2k, k/2 is 1000.
  b->SetDocument(&doc);
  b->SetParamText("rval", "k/2");
  EXPECT_EQ(b->EvaluateExpression("rval"), "1.000000000000e+003");
  EXPECT_EQ(*b->MakeParamConstant("rval"), 1000.0);
  // The stored text stays the formula, so a later change of k can still take effect.
  EXPECT_EQ(b->GetParamText("rval"), "k/2");
  // An unknown parameter gives no value, which a caller can tell from a value of 0.
  EXPECT_FALSE(b->MakeParamConstant("none").has_value());
}

TEST(ParamSubBehavior, PinsComeFromTheSubcktLine) {
  auto b = Divider(".subckt amp in out 3\r\n+ 4\r\nR1 in out 1k\r\n.ends\r\n");
  // A wrong name is planted to show that rebuilding the pins also takes the model name from the
  // .subckt line.
  b->modelname = "other";
  b->RebuildPins();
  EXPECT_EQ(b->modelname, "amp");
  ASSERT_EQ(b->GetPinCount(), 4);
  // A pin name that is a number is also the pin's number; any other name gives -1. The last pin
  // comes from the continuation line, so the line has to be joined before it is split.
  const int numbers[] = {-1, -1, 3, 4};
  const char* names[] = {"in", "out", "3", "4"};
  for (int i = 0; i < 4; ++i) {
    const CBehPin* pin = b->GetModelPin(i);
    EXPECT_EQ(pin->name, names[i]);
    EXPECT_EQ(pin->num, numbers[i]);
    EXPECT_EQ(pin->ordinal, i);
    EXPECT_EQ(pin->owner, b.get());
    EXPECT_TRUE(pin->IsAnalog());
  }
  // The count rebuilds the pins when there are none.
  auto fresh = Divider();
  EXPECT_EQ(fresh->GetPinCount(), 2);
  // Without a definition there is no line to read, and the result is no pins.
  CParamSubBehavior none;
  none.RebuildPins();
  EXPECT_EQ(none.GetPinCount(), 0);
}

TEST(ParamSubBehavior, RenamingRewritesTheFirstSubcktLineAndTheTexts) {
  auto b = Divider(".subckt amp in out 3\r\n.subckt inner a\r\n.ends\r\n.ends\r\n");
  // The model is renamed in three places at once: the definition's text, the title and the model
  // name. The nested .subckt line must stay, because statements inside the outer definition may
  // refer to it by that name.
  b->RenameModel("amp2");
  EXPECT_EQ(b->GetDefinition()->subText,
            ".subckt amp2 in out 3\r\n.subckt inner a\r\n.ends\r\n.ends\r\n");
  EXPECT_EQ(b->title, "amp2");
  EXPECT_EQ(b->modelname, "amp2");
  // The leading blank separates the name from the nodes written before it on the instance line.
  EXPECT_EQ(b->GetInstanceText(), " amp2");
  // The text opens with X, the pins, the parameter names and the model name, set apart by two
  // blanks, and the definition's text follows on the next line.
  EXPECT_EQ(b->GetDeviceInfoText().rfind("X  in  out  3  rval  amp2\r\n.subckt amp2", 0), 0u)
      << b->GetDeviceInfoText();

  std::string out;
  // With no .subckt line the call answers false, and the output still receives the text unchanged.
  EXPECT_FALSE(CParamSubBehavior::RenameSubcktInText("R1 1 2 3\r\n", out, "n"));
  EXPECT_EQ(out, "R1 1 2 3\r\n");

  CParamSubBehavior none;
  EXPECT_EQ(none.GetInstanceText(), "DEVICE INFO WAS EMPTY");
  EXPECT_EQ(none.GetDeviceInfoText(), "DEVICE INFO WAS EMPTY");
}

// A document whose shared list holds parameterised subcircuits of the model names.
struct ParamSubSharedList {
  CCktDoc doc;
  // The definition is rdiv for each entry; only the behaviour's name varies, and that is the one
  // the name searches look at.
  CParamSubBehavior* Add(const std::string& name) {
    CParamSubBehavior* b = MakeBehavior(MakeDefinition("rdiv", kDivider, {{"rval", "1k"}}), name);
    b->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, b);
    return b;
  }
};

// Here the behaviours are in the list themselves, so the search must not take an entry for its own
// rival. The second M becomes P_M, the third P_M_0 and the fourth P_M_1, as each finds the earlier
// names taken.
TEST(ParamSubBehavior, MakeModelNameUniquePrefixesTheBaseNameUntilNoOtherBearsIt) {
  ParamSubSharedList list;
  list.Add("M");
  CParamSubBehavior* b = list.Add("M");
  b->MakeModelNameUnique("P", &list.doc);
  EXPECT_EQ(b->modelname, "P_M");
  EXPECT_EQ(b->title, "P_M");
  EXPECT_EQ(b->baseModelName, "M");
  CParamSubBehavior* c = list.Add("M");
  c->MakeModelNameUnique("P", &list.doc);
  EXPECT_EQ(c->modelname, "P_M_0");
  CParamSubBehavior* d = list.Add("M");
  d->MakeModelNameUnique("P", &list.doc);
  EXPECT_EQ(d->modelname, "P_M_1");
  // No clash: the subcircuit name follows the model name.
  CParamSubBehavior* e = list.Add("single");
  e->title = "old";
  e->MakeModelNameUnique("P", &list.doc);
  EXPECT_EQ(e->title, "single");
}

// Two parts on one shared parameterised subcircuit.
struct ParamSubTwoParts {
  CCktDoc doc;
  testing::ScriptedModelDialogs names;
  testing::ScriptedMacroModelDialogs dialogs;
  testing::RecordingControlEvents events;
  CParamSubBehavior* b = nullptr;
  CPart* p1 = nullptr;
  CPart* p2 = nullptr;
  ParamSubTwoParts() {
    doc.m_pControl = &events;
    testing::AddSymbol(doc, "RDIV", {"1", "2"});
    b = MakeBehavior(MakeDefinition("rdiv", kDivider, {{"rval", "1k"}}), "rdiv");
    b->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, b);
    p1 = testing::PlaceNamedPart(doc, new CPart(&doc), "P1", "RDIV", {0, 0}, b, {"1", "2"});
  }
  void Second() {
    p2 = testing::PlaceNamedPart(doc, new CPart(&doc), "P2", "RDIV", {200, 0}, b, {});
  }
};

TEST(ParamSubBehavior, MakeUniqueRefusesWithTheReasonsOrAddsACloneHoldingTwoReferences) {
  ParamSubTwoParts t;
  CBehavior* made = t.b;
  // With P1 as the only user there is nothing to split off, so the request is refused.
  t.b->MakeUnique(&made);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"This model is already unique."});

  // The second user makes the model shared, and the requests below get as far as asking for a
  // name.
  t.Second();
  ParamSubSharedList other;
  CParamSubBehavior* taken = MakeBehavior(MakeDefinition("t", kDivider, {}), "TAKEN");
  taken->SetDocument(&t.doc);
  CCktDoc::AddToSharedList(t.doc.m_sharedBehaviors, taken);
  struct Case {
    const char* answer;
    const char* message;
  } cases[] = {{"RDIV", "Model is still the same."},
               {"taken", "Model name already in use."},
               {"", "Invalid Model Name"}};
  for (const Case& c : cases) {
    Messages().Clear();
    t.names.names.push_back(std::string(c.answer));
    t.b->MakeUnique(&made);
    EXPECT_EQ(made, nullptr) << c.answer;
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message}) << c.answer;
    EXPECT_EQ(t.b->modelname, "rdiv");
  }

  Messages().Clear();
  t.names.names.push_back(std::string("P2_rdiv"));
  t.b->MakeUnique(&made);
  ASSERT_NE(made, nullptr);
  auto* clone = dynamic_cast<CParamSubBehavior*>(made);
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(Messages().messages.empty());
  // One reference is the list's and the other is for the caller, unlike the macro model, whose
  // clone comes back with one. The test puts the clone on no part and so releases the second
  // itself.
  EXPECT_EQ(clone->GetRefCount(), 2);
  EXPECT_EQ(clone->modelname, "P2_rdiv");
  EXPECT_EQ(clone->title, "P2_rdiv");
  EXPECT_GE(t.doc.m_sharedBehaviors.IndexOf(clone), 0);
  EXPECT_EQ(t.b->modelname, "rdiv");
  // A definition of its own lets the clone's text be renamed without touching the model it came
  // from.
  EXPECT_NE(clone->GetDefinition(), t.b->GetDefinition());
  clone->Release();
}

TEST(ParamSubBehavior, ParameterAccessByNameAndPosition) {
  // The list deliberately holds an empty entry and one that is no input. The empty entry gets a
  // null value, which keeps values and definitions at the same positions; code that walks the
  // values has to allow for null.
  auto b = std::unique_ptr<CParamSubBehavior>(MakeBehavior(
      MakeDefinition("m", "",
                     {{"rval", "1k"},
                      {"", ""},
                      {"fixed", "5", kTypeReal, false},
                      {"on", "T", kTypeFlag},
                      {"label", "abc", kTypeString, true, "abcdefghijklmnopqrstuvwxyz12345"}}),
      "M"));
  ASSERT_EQ(b->values.size(), 5u);
  EXPECT_EQ(b->values[1], nullptr);
  EXPECT_EQ(b->GetParamDefnCount(), 5);
  EXPECT_EQ(b->GetParamName(0), "rval");
  EXPECT_EQ(b->GetParamName(1), "");
  // An index equal to the count gives an empty text without a message; only one beyond it, such as
  // 6, is reported. The message then comes back as the name as well.
  EXPECT_EQ(b->GetParamName(5), "");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(b->GetParamName(6), "Invalid parameter index.");
  EXPECT_EQ(b->GetParamDefn(6), nullptr);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Invalid parameter index.", "Invalid parameter index."}));
  EXPECT_EQ(b->FindParamDefn("FIXED"), b->GetParamDefn(2));

  // A definition that is no input starts given with its default.
  EXPECT_TRUE(b->values[2]->IsGiven());
  // Because it can't be set by the user, the value has to come from the definition right away.
  EXPECT_EQ(b->values[2]->GetText(), "5");
  EXPECT_FALSE(b->IsParamSettable("fixed"));
  EXPECT_TRUE(b->IsParamSettable("rval"));
  EXPECT_FALSE(b->IsParamSettable("absent"));
  EXPECT_FALSE(b->values[0]->IsGiven());
  EXPECT_EQ(b->GetParamText("absent"), "");

  b->SetParamTolerance("rval", "5%");
  EXPECT_EQ(b->values[0]->GetTolerance(), "5%");
  // A tolerance set without a distribution gets this one.
  EXPECT_EQ(b->values[0]->GetDistribution(), "Gaussian");

  EXPECT_EQ(b->SettableIndexToDefnIndex(0), 0);
  // The settable definitions are at 0, 3 and 4, so the second settable one, index 1, is definition
  // 3. Index 3 would be a fourth and gives -1.
  EXPECT_EQ(b->SettableIndexToDefnIndex(1), 3);
  EXPECT_EQ(b->SettableIndexToDefnIndex(3), -1);
  // Counts within the first four definitions: rval and on. The label at position 4 is not
  // included.
  EXPECT_EQ(b->CountSettable(4), 2);
  // An index beyond the end is held at the number of values, 5, and so does not point at a value.
  EXPECT_EQ(b->DefnIndexToValueIndex(9), 5);
  EXPECT_EQ(b->DefnIndexToValueIndex(0), 0);
}

// What a host sets and reads by name through any behaviour (a value menu's preset, the
// control's parameter queries) reaches the definition's parameter of that name.
TEST(ParamSubBehavior, TheBehavioursByNameCallsReachTheDefinitionsParameters) {
  auto b = Divider();
  // The calls go through the base class on purpose: a host knows only that type, and they must
  // reach the overrides that look in the definition.
  CBehavior& any = *b;
  ASSERT_NE(any.FindParamValue("RVAL"), nullptr);
  EXPECT_EQ(any.FindParamValue("rval"), b->values[0]);
  EXPECT_EQ(any.FindParamValue("absent"), nullptr);
  // The divider doubles this value, so the expansion checked at the end contains 4700 * 2 = 9400,
  // or 9.400000000000e+003.
  any.SetParamValue("rval", "4.7k");
  EXPECT_EQ(b->GetParamText("rval"), "4.7k");
  EXPECT_TRUE(b->values[0]->IsGiven());
  EXPECT_EQ(any.GetParamValueText("rval"), "4.7k");
  EXPECT_TRUE(any.HasParam("rval"));
  any.SetTolerance("rval", "1%");
  EXPECT_EQ(b->values[0]->GetTolerance(), "1%");
  EXPECT_EQ(b->values[0]->GetDistribution(), "Gaussian");
  // An empty tolerance removes the one set before.
  any.SetTolerance("rval", "");
  EXPECT_EQ(b->values[0]->GetTolerance(), "");
  // Another name changes nothing.
  any.SetParamValue("absent", "1");
  any.SetTolerance("absent", "5%");
  EXPECT_EQ(b->GetParamText("rval"), "4.7k");
  EXPECT_FALSE(any.HasParam("absent"));
  // The expansion uses the value set.
  EXPECT_NE(b->ExpandSubcktText().find("9.400000000000e+003"), std::string::npos)
      << b->ExpandSubcktText();
}

// Stands in for the dialog's list box and keeps the rows in the order they were added. The
// selection starts at -1, so a 0 afterwards shows that the fill selected the first row.
class RecordingList final : public ParamListBox {
 public:
  void AddString(const std::string& row) override { rows.push_back(row); }
  void SetCurSel(int row) override { selected = row; }
  std::vector<std::string> rows;
  int selected = -1;
};

TEST(ParamSubBehavior, TheDialogRowsAndTheSelectedTexts) {
  auto b = std::unique_ptr<CParamSubBehavior>(MakeBehavior(
      MakeDefinition("m", "",
                     {{"rval", "1k", kTypeReal, true, "the resistance"},
                      {"fixed", "5", kTypeReal, false},
                      {"on", "T", kTypeFlag},
                      {"label", "abc", kTypeString, true, "abcdefghijklmnopqrstuvwxyz12345"}}),
      "M"));
  RecordingList list;
  b->FillParamList(list);
  // A row is name, description and value separated by tabs, with "x" for a value not given. The
  // parameter that is no input gets no row. A long description is cut to its first 25 characters
  // and three dots.
  EXPECT_EQ(list.rows, (std::vector<std::string>{"rval\tthe resistance\tx", "on\t\tx",
                                                 "label\tabcdefghijklmnopqrstuvwxy...\tx"}));
  EXPECT_EQ(list.selected, 0);
  b->SetParamText("rval", "2k");
  EXPECT_EQ(b->GetParamListRow(0), "rval\tthe resistance\t2k");
  EXPECT_EQ(b->GetParamListRow(9), "");

  // A flag not given shows "x" whatever is entered.
  EXPECT_EQ(b->GetSelectedParamText(1, "", false, "T"), "x");
  // Row 1 is definition 2, because "fixed" takes no row. Rows count settable parameters while
  // values count definitions, and the two must not be mixed up.
  b->values[2]->SetGiven(true);
  EXPECT_EQ(b->GetSelectedParamText(1, "", false, "T"), "True");
  // Leading blanks are skipped and the first letter decides, so " f" is False, while "yes" starts
  // with neither t nor f and shows "x".
  EXPECT_EQ(b->GetSelectedParamText(1, "", false, " f"), "False");
  EXPECT_EQ(b->GetSelectedParamText(1, "", false, "yes"), "x");
  // A number row follows the given argument, whatever is stored. A flag or string row follows the
  // stored value's own mark, as row 2 shows just below.
  EXPECT_EQ(b->GetSelectedParamText(0, "3.3k", true, ""), "3.3k");
  EXPECT_EQ(b->GetSelectedParamText(0, "3.3k", false, ""), "x");
  EXPECT_EQ(b->GetSelectedParamText(2, "text", false, ""), "x");
  b->values[3]->SetGiven(true);
  EXPECT_EQ(b->GetSelectedParamText(2, "text", false, ""), "text");
  EXPECT_EQ(b->GetSelectedParamText(7, "text", false, ""), "");
}

// Only "ac" and "AC" count; mixed case doesn't. The fourth case shows that a line break right
// after the word isn't enough, though a blank is.
TEST(ParamSubBehavior, AnACSourceIsSeenInTwoSpellingsOnly) {
  for (const auto& [text, expected] :
       std::vector<std::pair<std::string, bool>>{{"V1 1 0 dc 0 ac 1", true},
                                                 {"V1 1 0 dc 0 AC 1", true},
                                                 {"V1 1 0 dc 0 Ac 1", false},
                                                 {"V1 1 0 dc 0 ac\r\n", false},
                                                 {"V1 1 0 dc 0 aC 1", false}}) {
    auto b = Divider(".subckt a 1\r\n" + text);
    EXPECT_EQ(b->HasACSource(), expected) << text;
  }
  EXPECT_FALSE(CParamSubBehavior().HasACSource());
}

TEST(ParamSubBehavior, EditingRenamesThePartOnceAndAsksTheHostForTheModelDialog) {
  ParamSubTwoParts t;
  t.dialogs.editParamSub = [&](ParamSubEdit& edit) {
    // The dialog gets the model itself and not a working copy as the macro models do. Values
    // therefore change at once, while the part's title waits for OK.
    EXPECT_EQ(edit.behavior, t.b);
    EXPECT_EQ(edit.partTitle, "P1");
    edit.behavior->SetParamText("rval", "3k");
    edit.partTitle = "P7";
    return false;
  };
  CBehavior* out = t.b;
  t.b->EditProperties(&t.doc, t.p1, &out);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(t.p1->GetRefName(), "P1");
  // The values are edited in place: Cancel keeps them.
  EXPECT_EQ(t.b->GetParamText("rval"), "3k");
  EXPECT_TRUE(t.events.newPartNames.empty());

  t.dialogs.editParamSub = [&](ParamSubEdit& edit) {
    edit.partTitle = "P7";
    return true;
  };
  t.b->EditProperties(&t.doc, t.p1, &out);
  EXPECT_EQ(t.p1->GetRefName(), "P7");
  // The host hears of the rename once, with the old and the new name. The cancelled dialog before
  // it sent nothing.
  EXPECT_EQ(t.events.newPartNames, std::vector<std::string>{"P1>P7"});
  EXPECT_TRUE(t.doc.IsModified());
  EXPECT_EQ(t.b->spareFlag, 1);
  EXPECT_EQ(t.dialogs.paramSubOpened, 2);

  // The model dialog isn't opened here. The request goes to the host through the document's
  // control events and carries the part's current name, P7.
  t.b->EditModel(&t.doc, t.p1);
  EXPECT_EQ(t.events.modelDialogRequests, std::vector<std::string>{"P7"});

  t.b->DeleteFromDB(5);
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{"Delete parameterized subcircuit model type isn't implented yet."});
}

TEST(ParamSubBehavior, AssignFromTakesTheContentsAndACopyOfTheDefinitionButKeepsTheNames) {
  auto target = Divider();
  // Both names are planted on the target so that it shows whether assignment overwrites them.
  target->modelTypeName = "kept";
  target->baseModelName = "base";
  auto source = std::unique_ptr<CParamSubBehavior>(MakeBehavior(
      MakeDefinition("other", ".subckt other a b c\r\n.ends\r\n", {{"w", "1"}, {"h", "2"}}),
      "OTHER"));
  source->SetParamText("h", "7");
  target->AssignFrom(*source);
  // As with a clone, the definition is copied and has a single reference, so source and target can
  // be changed or released separately.
  ASSERT_NE(target->GetDefinition(), source->GetDefinition());
  EXPECT_EQ(target->GetDefinition()->name, "other");
  EXPECT_EQ(target->GetDefinition()->GetRefCount(), 1);
  EXPECT_EQ(target->title, "OTHER");
  EXPECT_EQ(target->GetParamText("h"), "7");
  EXPECT_EQ(target->modelTypeName, "kept");
  EXPECT_EQ(target->baseModelName, "base");
  // The names that were kept play no part in the comparison: the two count as equal although their
  // type names differ.
  EXPECT_FALSE(target->ValuesDiffer(*source));

  // A source without a definition leaves this one's.
  CParamSubModelType* held = target->GetDefinition();
  // The same pointer is expected afterwards, so the definition must be neither dropped nor
  // replaced by a copy.
  CParamSubBehavior bare;
  target->AssignFrom(bare);
  EXPECT_EQ(target->GetDefinition(), held);
}

}  // namespace
}  // namespace skemora
