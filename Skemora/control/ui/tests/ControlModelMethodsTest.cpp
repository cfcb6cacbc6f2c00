// The control's model methods as a host calls them by name: models of parts read, swapped from
// the document's shared models, its process models and a fresh parts database, preserved and
// restored around a sweep; process models and their parameters; models chosen through the
// scripted Select Category and Select Simulation Model dialogs; source waveforms and the
// model-text command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ModuleRestoreFixture.h"
#include "NetlistCircuits.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentContext.h"
#include "skemora/PartsContext.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::automation::CallResult;
using platform::automation::Variant;
using platform::automation::VarType;
using platform::testing::Messages;
using testing::DrawnCircuit;

// Asked when the number of pins differs. Agreeing to it is not enough when the pins themselves
// differ too: the question below then follows, so three pins against two takes two answers.
constexpr const char* kOtherPinCount =
    "This new model has a different number of pins than the old model.  Do you want to "
    "continue with this new model?";
// Asked on its own when the number of pins is equal but their order is not, as when RSWAP is
// selected for R1.
constexpr const char* kOtherPins =
    "This new model has different pins than the old model.  Do you want to continue with this "
    "new model?";

// Resistor models of the parts database: R4K7 and R2K on pins 1 and 2, RSWAP on the same pins
// in the other order, RTRI on three pins.
constexpr const char* kModelRows =
    "INSERT INTO SimModels (id, Name, [Internal Type], gutsID) VALUES (20, 'R4K7', 4, 5), "
    "(21, 'RSWAP', 4, 6), (22, 'RTRI', 4, 7), (23, 'R2K', 4, 8);"
    "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) VALUES (5, 4, 20, -1), "
    "(6, 4, 21, -1), (7, 4, 22, -1), (8, 4, 23, -1);"
    "INSERT INTO ParamValues2 (bGiven, bSpecified, floatVal, model_type, modelClass, ownerID, "
    "paramID, stringVal, valueType, intVal, arrayIndex) VALUES "
    "(1, 1, 4700, 4, 0, 5, 0, '4.7k', 4, 0, 0), (1, 1, 100, 4, 0, 6, 0, '100', 4, 0, 0), "
    "(1, 1, 300, 4, 0, 7, 0, '300', 4, 0, 0), (1, 1, 2000, 4, 0, 8, 0, '2k', 4, 0, 0);"
    "INSERT INTO Pins (id, name, num, ord, parentID, active) VALUES "
    "(100, '1;1', -1, 0, 20, 1), (101, '2;2', -1, 1, 20, 1), "
    "(102, '2;2', -1, 0, 21, 1), (103, '1;1', -1, 1, 21, 1), "
    "(104, '1;1', -1, 0, 22, 1), (105, '2;2', -1, 1, 22, 1), (106, '3;3', -1, 2, 22, 1), "
    "(107, '1;1', -1, 0, 23, 1), (108, '2;2', -1, 1, 23, 1);";

// The category tree: root, Analog below it, Resistors and Diodes below Analog.
constexpr const char* kModelCategoryRows =
    "INSERT INTO categories (id, name, fullPath, bCategory, bOpen) VALUES (1, 'root', '', 1, 0), "
    "(2, 'Analog', 'Analog', 1, 0), (3, 'Resistors', 'Analog:Resistors', 1, 0), "
    "(4, 'Diodes', 'Analog:Diodes', 1, 0);"
    "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 2, 0), (2, 3, 0), "
    "(2, 4, 1);";

// V1 (a 1 kHz sine) across R1 (1k); Q1 on process model QMOD, D1 on DMOD, V2 a pulse source.
std::string ModelsCircuitText() {
  // The order in which the parts are made matters to the tests. Ground, V1 and R1 come first, so
  // R1 is third among the parts with models, and QMOD is made before DMOD, so they take process
  // model slots 0 and 1.
  DrawnCircuit c;
  testing::AddSymbol(c.doc, "BJT", {"collector", "base", "emitter"});
  CPart* ground = c.Ground();
  CPart* v1 = c.Source("V1");
  CSourceBehavior& sine = DrawnCircuit::SourceOf(v1);
  sine.SelectTransient(CTransient::kSinusoidal);
  sine.SetParamByName("freq", "1k");
  CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
  c.Join(v1, 0, r1, 0);
  c.Join(r1, 1, ground, 0);
  c.Join(v1, 1, ground, 0);
  CPart* q1 = c.Part("Q1", "BJT", "BJT", {"collector", "base", "emitter"});
  // bf is given and vaf is left empty on purpose: the parameter tests need one value that is given
  // and one that is not.
  c.Model(q1, "QMOD", "npn", 3, {{"bf", "100"}, {"vaf", ""}});
  CPart* d1 = c.Part("D1", "DIODE", "DIODE", {"A", "K"});
  c.Model(d1, "DMOD", "d", 2, {{"is", "1e-14"}});
  CPart* v2 = c.Source("V2");
  // A different waveform from V1's, so that copying the sine onto V2 makes a visible change.
  DrawnCircuit::SourceOf(v2).SelectTransient(CTransient::kPulse);
  return c.Text();
}

class ControlModelMethodsTest : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and the rows go into the database before the module
    // starts, so the module finds them from the outset. The circuit follows, and the view is
    // fetched last because it comes from the document. A failed assertion here keeps the test body
    // from running.
    ModuleRestoreTest::SetUp();
    Sql(std::string(kModelRows) + kModelCategoryRows);
    StartModule();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->BuildFromText(ModelsCircuitText()));
    // Tests compare the complete list of messages, so building the circuit must not leave one
    // behind.
    ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    view = dynamic_cast<CCircuitView*>(doc->GetCktView());
    ASSERT_NE(view, nullptr);
  }

  // Hands back the raw result, for a caller that wants to judge success itself; the helpers below
  // build on Value, which expects success.
  CallResult Call(std::string_view name, std::vector<Variant> args = {}) {
    return control->InvokeByName(name, args);
  }
  // A failed call is recorded as a test failure with its description, but the value is still
  // returned and the test continues.
  Variant Value(std::string_view name, std::vector<Variant> args = {}) {
    const CallResult r = Call(name, std::move(args));
    EXPECT_TRUE(r.ok()) << name << " " << r.description;
    return r.value;
  }
  // A result of another type turns into a marker text, so that an empty or numeric variant cannot
  // pass for the empty string that many tests expect.
  std::string Text(std::string_view name, std::vector<Variant> args = {}) {
    const Variant v = Value(name, std::move(args));
    return v.type() == VarType::Text ? v.text() : "<not a text>";
  }
  // Insists on a 16-bit result; any other type gives -999, which no test expects. A method that
  // changed its return type would therefore fail even if the number were right.
  int Short(std::string_view name, std::vector<Variant> args = {}) {
    const Variant v = Value(name, std::move(args));
    return v.type() == VarType::I2 ? v.i2() : -999;
  }
  // The same check for 32-bit results. Short and Long are not interchangeable: each accepts one
  // width only.
  int Long(std::string_view name, std::vector<Variant> args = {}) {
    const Variant v = Value(name, std::move(args));
    return v.type() == VarType::I4 ? v.i4() : -999;
  }
  static Variant T(const std::string& s) { return Variant(s); }
  static Variant I2(int v) { return Variant(static_cast<std::int16_t>(v)); }

  CPart* Part(const char* name) { return doc->FindPartByRefName(name); }
  // Null both for an unknown part and for a part without a model.
  CBehavior* Model(const char* name) { return Part(name) ? Part(name)->GetBehavior() : nullptr; }
  // The model-pin names of the part's part pins, in order.
  static std::vector<std::string> PartPinModelNames(const CPart& part) {
    // Null pins are skipped, so the list can be shorter than the pin count; tests that compare it
    // rely on the order of the pins.
    std::vector<std::string> names;
    for (int i = 0; i < part.GetPartPinCount(); ++i)
      if (const CMiniPartPin* pin = part.GetPartPin(i)) names.push_back(pin->m_modelPinName);
    return names;
  }
  // A shared macro-model OPAMP on three pins, used by a new part X1.
  CBehavior* AddSharedMacroModel() {
    // The part is added first and its own behaviour is then turned into the macro-model and put
    // into the shared list, so part and list refer to one object. The name map is rebuilt at the
    // end because the part was added directly to the document, and the tests look it up by name.
    CPart* x1 = testing::AddPart(*doc, 35, false);
    x1->SetRefNameAndBehavior("X1");
    CBehavior* model = x1->GetBehavior();
    model->title = "OPAMP";
    model->deviceType = 35;
    model->SetText(".subckt OPAMP inp inn out\nE1 out 0 inp inn 1e5\n.ends\n");
    CCktDoc::AddToSharedList(doc->m_sharedBehaviors, model);
    doc->RebuildPartNameMap();
    return model;
  }

  // Belongs to the document, not to the fixture; null until SetUp has built the circuit.
  CCircuitView* view = nullptr;
};

TEST_F(ControlModelMethodsTest, ModelQueriesTellTheKindAndNameOfAPartsModel) {
  CBehavior* macro = AddSharedMacroModel();
  CBehavior* q1 = Model("Q1");
  ASSERT_NE(q1, nullptr);
  // The flag is set by hand to both values, so the answer is shown to follow the model and not
  // just the kind of part. The lower-case q1 also shows that case does not matter in part names.
  q1->modelAvailable = 0;
  EXPECT_EQ(Short("IsModelAvailable", {T("q1")}), 0);
  q1->modelAvailable = 1;
  EXPECT_EQ(Short("IsModelAvailable", {T("Q1")}), 1);
  EXPECT_EQ(Short("IsModelAvailable", {T("X1")}), 1);
  EXPECT_EQ(Short("IsModelAvailable", {T("R9")}), 0);
  EXPECT_EQ(Short("IsModelAvailable", {T("V1")}), 0);  // a source is no primitive model

  // The title differs from the process model's name, QMOD, which shows that the title is what the
  // query returns.
  q1->title = "Q2N2222";
  EXPECT_EQ(Text("GetModelName", {T("Q1")}), "Q2N2222");
  EXPECT_EQ(Text("GetModelName", {T("x1")}), macro->GetName());
  EXPECT_EQ(Text("GetModelName", {T("X1")}), "OPAMP");
  EXPECT_EQ(Text("GetModelName", {T("R9")}), "");

  // The argument may be the name of a shared model or of a part using it; both must give the same
  // text. A primitive model such as Q1's has no subcircuit text and gives an empty string.
  const std::string subckt = Text("GetModelSpiceText", {T("OPAMP")});
  EXPECT_EQ(subckt.rfind(".subckt OPAMP inp inn out", 0), 0u) << subckt;
  EXPECT_NE(subckt.find(".ends"), std::string::npos) << subckt;
  EXPECT_EQ(Text("GetModelSpiceText", {T("x1")}), subckt);  // through the part's name
  EXPECT_EQ(Text("GetModelSpiceText", {T("Q1")}), "");
  EXPECT_EQ(Text("GetModelSpiceText", {T("nothing")}), "");
}

TEST_F(ControlModelMethodsTest, ProcessModelsAreCountedBySlotAndNamedByTheNonEmptyOnes) {
  // QMOD, an empty slot, DMOD; each named as written.
  const int d = doc->m_processModels.IndexOf(doc->FindPrimitiveModel("DMOD"));
  ASSERT_EQ(d, 1);
  ASSERT_EQ(doc->m_processModels.GetSize(), 2);
  // With a null slot between the two models, counting and naming part ways: the count is 3 slots,
  // but the index for names skips the null, so 1 gives DMOD and 2 is already past the end.
  doc->m_processModels.InsertAt(1, nullptr);
  EXPECT_EQ(Long("GetProcessModelCount"), 3);
  EXPECT_EQ(Text("GetProcessModelName", {I2(0)}), "QMOD");
  EXPECT_EQ(Text("GetProcessModelName", {I2(1)}), "DMOD");
  EXPECT_EQ(Text("GetProcessModelName", {I2(2)}), "");
  EXPECT_EQ(Short("HasProcessModel", {T("QMOD")}), 1);
  EXPECT_EQ(Short("HasProcessModel", {T("dmod")}), 1);
  EXPECT_EQ(Short("HasProcessModel", {T("XMOD")}), 0);

  // bf and vaf are visible inputs; a hidden input and an output follow them in the type.
  CPrimitiveModel* qmod = doc->FindPrimitiveModel("qmod");
  CPrimitiveModelType* type = qmod->GetModelType();
  ASSERT_NE(type, nullptr);
  // The flag is added to bf only, which is why bf is reported as primary below and vaf is not.
  type->definitions.front()->type |= kParmPrincipal;
  type->definitions.front()->description = "forward beta";
  // The first pass carries kParmSet and becomes "hidden", the second lacks it and becomes
  // "output". Both are appended, so the indices of bf and vaf stay 0 and 1.
  for (std::int32_t flags : {kParmSet | kParmRedundant, kParmReal}) {
    auto extra = std::make_unique<CParmDefn>();
    extra->name = flags & kParmSet ? "hidden" : "output";
    extra->type = flags;
    type->definitions.push_back(std::move(extra));
  }
  // The count covers all four definitions, although only two of them can be named. A caller
  // looping up to the count must expect empty names, here at 2 and 3; index 4 is past the end and
  // is empty as well.
  EXPECT_EQ(Short("GetModelParamCount", {T("QMOD")}), 4);
  EXPECT_EQ(Text("GetModelParamName", {T("QMOD"), I2(0)}), "bf");
  EXPECT_EQ(Text("GetModelParamName", {T("QMOD"), I2(1)}), "vaf");
  for (int i : {2, 3, 4}) EXPECT_EQ(Text("GetModelParamName", {T("QMOD"), I2(i)}), "") << i;
  EXPECT_EQ(Short("GetModelParamCount", {T("XMOD")}), 0);
  EXPECT_EQ(Text("GetModelParamName", {T("XMOD"), I2(0)}), "");
  EXPECT_EQ(Short("IsModelParamPrimary", {T("QMOD"), T("bf")}), 1);
  EXPECT_EQ(Short("IsModelParamPrimary", {T("QMOD"), T("vaf")}), 0);
  EXPECT_EQ(Short("IsModelParamPrimary", {T("XMOD"), T("bf")}), 0);
  EXPECT_EQ(Text("GetModelParamDescription", {T("qmod"), T("BF")}), "forward beta");
  EXPECT_EQ(Text("GetModelParamDescription", {T("qmod"), T("none")}), "");

  // A given value is read and set; one not given stays so.
  const std::string bf = Text("GetModelParamValue", {T("QMOD"), T("bf")});
  EXPECT_NE(bf.find("(value"), std::string::npos) << bf;
  EXPECT_NE(bf.find("100"), std::string::npos) << bf;
  // Setting works only on a parameter that already has a given value: bf goes from 100 to 250,
  // whereas the 50 sent to vaf further down is dropped without an error.
  Value("SetModelParamValue", {T("QMOD"), T("bf"), T("250")});
  EXPECT_DOUBLE_EQ(qmod->FindGivenValueByName("bf")->GetDouble(), 250.0);
  EXPECT_EQ(Text("GetModelParamValue", {T("QMOD"), T("vaf")}), "");
  Value("SetModelParamValue", {T("QMOD"), T("vaf"), T("50")});
  EXPECT_EQ(qmod->FindGivenValueByName("vaf"), nullptr);
  EXPECT_EQ(Text("GetModelParamValue", {T("QMOD"), T("vaf")}), "");
  EXPECT_EQ(Text("GetModelParamValue", {T("XMOD"), T("bf")}), "");
}

TEST_F(ControlModelMethodsTest, SetModelTakesAProcessModelOfMatchingPinsOrADatabaseModel) {
  CPart* q1 = Part("Q1");
  CBehavior* old = q1->GetBehavior();
  // Copied before the swap, because the pins are compared again once the new model is in place.
  const std::vector<std::string> pins = PartPinModelNames(*q1);
  ASSERT_EQ(pins.size(), 3u);
  testing::ProcessModel(*doc, "QMOD2", "npn", 3, {{"bf", "40"}});

  Value("SetModel", {T("q1"), T("QMOD2")});
  CBehavior* made = q1->GetBehavior();
  // The part gets a new behaviour that refers to the process model; the old behaviour is not
  // altered in place.
  ASSERT_NE(made, old);
  EXPECT_TRUE(made->IsPrimitive());
  EXPECT_EQ(made->GetProcessModel(), doc->FindPrimitiveModel("QMOD2"));
  EXPECT_EQ(q1->m_modelname, "QMOD2");
  EXPECT_EQ(Text("GetModelName", {T("Q1")}), "QMOD2");
  EXPECT_EQ(PartPinModelNames(*q1), pins);

  // A name found nowhere leaves the part as it was.
  const std::string circuit = Text("GetEdifText");
  // An unknown model and an unknown part are both passed over without a message, unlike in
  // SelectModel, which reports a model it cannot restore.
  Value("SetModel", {T("Q1"), T("NOWHERE")});
  EXPECT_EQ(q1->GetBehavior(), made);
  EXPECT_EQ(Text("GetEdifText"), circuit);
  Value("SetModel", {T("Q9"), T("QMOD2")});
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // The parts database's model of the name, its value given.
  CPart* r1 = Part("R1");
  // No process model is called R2K, so the name is found in the database, where its value is
  // stored as the text 2k.
  Value("SetModel", {T("R1"), T("R2K")});
  ASSERT_NE(r1->GetBehavior(), nullptr);
  EXPECT_EQ(r1->GetBehavior()->GetValueText(), "2k");
  EXPECT_EQ(r1->m_modelname, "R2K");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ControlModelMethodsTest, PreservedModelsComeBackWithTheirReferenceCountsAsTheyWere) {
  CPart* r1 = Part("R1");
  CBehavior* original = r1->GetBehavior();
  // Every model is noted with its count before anything is preserved, in the order of the part
  // slots. The test leans on that order when it takes index 2 as R1's.
  std::vector<std::pair<CBehavior*, int>> counts;
  for (CElementInList* e : doc->parts.Slots())
    if (e && e->IsPart() && static_cast<CPart*>(e)->GetBehavior())
      counts.emplace_back(static_cast<CPart*>(e)->GetBehavior(),
                          static_cast<CPart*>(e)->GetBehavior()->GetRefCount());
  ASSERT_GE(counts.size(), 5u);

  // Nothing swapped: every count as it was.
  Value("PreserveOriginalModels");
  // Preserving adds one reference to the part's model, and DecreaseModelRefCounts gives it back,
  // so the two calls must come in pairs.
  EXPECT_EQ(original->GetRefCount(), counts[2].second + 1);
  Value("DecreaseModelRefCounts");
  for (const auto& [model, count] : counts) EXPECT_EQ(model->GetRefCount(), count);

  // A sweep's swap: the swapped-in model goes again, the original keeps its count.
  const int before = original->GetRefCount();
  // Starting from a count of 1, preserving makes it 2, the swap lets go of the part's reference
  // and makes it 1, restoring makes it 2 again, and the final decrease returns it to 1.
  Value("PreserveOriginalModels");
  Value("SetModel", {T("R1"), T("R2K")});
  CBehavior* swapped = r1->GetBehavior();
  ASSERT_NE(swapped, original);
  // The database model belongs to the part alone, so it can go as soon as the original returns.
  EXPECT_EQ(swapped->GetRefCount(), 1);
  EXPECT_EQ(original->GetRefCount(), before);  // held by the preserved reference only
  EXPECT_EQ(Short("RestoreModelFromOriginal", {T("R1")}), 1);
  EXPECT_EQ(r1->GetBehavior(), original);
  Value("DecreaseModelRefCounts");
  EXPECT_EQ(original->GetRefCount(), before);
  // The decrease gives up the reference but leaves the part's pointer to its preserved model. That
  // is why a second restore still succeeds, and it must not change the count, since the part
  // already has that model.
  EXPECT_EQ(r1->m_preservedBehavior, original);
  // Restoring once more finds the part on its preserved model already.
  EXPECT_EQ(Short("RestoreModelFromOriginal", {T("R1")}), 1);
  EXPECT_EQ(original->GetRefCount(), before);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ControlModelMethodsTest, RestoreWithoutAPreservedModelSaysSoAndPinsAreComparedByName) {
  EXPECT_EQ(Short("RestoreModelFromOriginal", {T("R1")}), 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"original model not found."});
  Messages().Clear();
  // An unknown part gives 0 silently; the message is kept for a part that exists but has nothing
  // preserved.
  EXPECT_EQ(Short("RestoreModelFromOriginal", {T("R9")}), 0);
  EXPECT_TRUE(Messages().messages.empty());

  // The same pins in another order: restored without a question.
  CPart* r1 = Part("R1");
  CBehavior* original = r1->GetBehavior();
  Value("PreserveOriginalModels");
  // RSWAP has the pins 2 and 1 where the original has 1 and 2. Restoring compares them by name, so
  // the changed order raises no question, although SelectModel does ask about it.
  Value("SetModel", {T("R1"), T("RSWAP")});
  ASSERT_NE(r1->GetBehavior(), original);
  EXPECT_EQ(Short("RestoreModelFromOriginal", {T("R1")}), 1);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(r1->GetBehavior(), original);
  Value("DecreaseModelRefCounts");

  // Other pins: the questions; No, or the pin dialog cancelled, keeps the present model.
  Value("PreserveOriginalModels");
  Value("SetModel", {T("R1"), T("RTRI")});
  CBehavior* three = r1->GetBehavior();
  ASSERT_EQ(three->CountActivePins(), 3);
  Messages().Script({Answer::No});
  EXPECT_EQ(Short("RestoreModelFromOriginal", {T("R1")}), 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kOtherPinCount});
  Messages().Clear();
  // Returning false stands for the user cancelling the pin dialog. It is reached only after both
  // questions are answered with Yes.
  Parts().pinMatchingDialog = [](CPart&, CTypedElementList<CMiniPartPin>&) { return false; };
  Messages().Script({Answer::Yes, Answer::Yes});
  EXPECT_EQ(Short("RestoreModelFromOriginal", {T("R1")}), 0);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{kOtherPinCount, kOtherPins}));
  Messages().Clear();
  // A refused restore must leave everything as it was: the present model, its name and the
  // preserved original, so that the attempt can be repeated, as happens next.
  EXPECT_EQ(r1->GetBehavior(), three);
  EXPECT_EQ(r1->m_modelname, "RTRI");
  EXPECT_EQ(r1->m_preservedBehavior, original);
  // Matched by hand this time: the original is back.
  Parts().pinMatchingDialog = [](CPart&, CTypedElementList<CMiniPartPin>&) { return true; };
  Messages().Script({Answer::Yes, Answer::Yes});
  EXPECT_EQ(Short("RestoreModelFromOriginal", {T("R1")}), 1);
  Messages().Clear();
  EXPECT_EQ(r1->GetBehavior(), original);
  Value("DecreaseModelRefCounts");
}

TEST_F(ControlModelMethodsTest, SelectModelAsksAboutOtherPinsAndRebuildsThePinsOfEqualOnes) {
  // A part without a model: 0, and the database is not asked.
  CPart* bare = testing::AddPart(*doc, 4, false);
  // The naming call also deals with the behaviour, so the model is removed after it, and the name
  // map is rebuilt last so that R7 can be found.
  bare->SetRefNameAndBehavior("R7");
  bare->SetBehavior(nullptr);
  doc->RebuildPartNameMap();
  int restores = 0;
  // Counts the restores and passes each one on to the real function, so the database still works
  // while the test can tell whether it was read.
  Behaviors().restoreFromRecord = [&](CBehavior& b, std::int64_t id, bool current) {
    ++restores;
    return RestoreBehaviorFromRecord(b, id, current);
  };
  EXPECT_EQ(Short("SelectModel", {T("R7"), T("R4K7")}), 0);
  EXPECT_EQ(restores, 0);
  EXPECT_EQ(bare->GetBehavior(), nullptr);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  EXPECT_EQ(Short("SelectModel", {T("R1"), T("NOWHERE")}), 0);
  const std::vector<std::string> said = Messages().Texts();
  EXPECT_FALSE(said.empty());
  // Other messages may come before the final one, so only the last is compared. The guard keeps
  // back() from being called on an empty list when the expectation above has already failed.
  if (!said.empty()) {
    EXPECT_EQ(said.back(), "Failed to restore model from database.");
  }
  Messages().Clear();

  CPart* r1 = Part("R1");
  CBehavior* old = r1->GetBehavior();
  const std::string circuit = Text("GetEdifText");
  struct Row {
    const char* model;
    Answer answer;
    std::vector<std::string> questions;
  };
  const Row refused[] = {
      {"RTRI", Answer::No, {kOtherPinCount}},
      {"RSWAP", Answer::No, {kOtherPins}},
      // Yes to the pins and the pin dialog cancelled: the old model and its name come back.
      {"RSWAP", Answer::Yes, {kOtherPins}},
  };
  // Only the third row gets as far as the pin dialog, the first two being refused at the question;
  // hence the single call expected after the loop.
  int pinDialogs = 0;
  Parts().pinMatchingDialog = [&](CPart&, CTypedElementList<CMiniPartPin>&) {
    ++pinDialogs;
    return false;
  };
  for (const Row& row : refused) {
    Messages().Script({row.answer});
    EXPECT_EQ(Short("SelectModel", {T("R1"), T(row.model)}), 0) << row.model;
    EXPECT_EQ(Messages().Texts(), row.questions) << row.model;
    Messages().Clear();
    // Both the model and the circuit text are compared, so a half-finished swap, such as a changed
    // name or changed pins, would show up too.
    EXPECT_EQ(r1->GetBehavior(), old) << row.model;
    EXPECT_EQ(Text("GetEdifText"), circuit) << row.model;
  }
  EXPECT_EQ(pinDialogs, 1);

  // Equal pins: taken, the pins rebuilt, the old model's count one lower.
  old->Retain();
  // The extra reference taken just above keeps the old model alive when the part lets go of it;
  // without it the count could not be read after the swap. It is given back once the count has
  // been checked.
  const int oldCount = old->GetRefCount();
  EXPECT_EQ(Short("SelectModel", {T("r1"), T("R4K7")}), 1);
  EXPECT_GT(restores, 0);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  ASSERT_NE(r1->GetBehavior(), old);
  EXPECT_EQ(old->GetRefCount(), oldCount - 1);
  old->Release();
  EXPECT_EQ(r1->m_modelname, "R4K7");
  EXPECT_EQ(r1->GetBehavior()->GetValueText(), "4.7k");
  // Both models have the pins 1 and 2 in the same order, so the rebuilt part pins carry these
  // names again.
  EXPECT_EQ(PartPinModelNames(*r1), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Short("IsModified"), 1);
}

TEST_F(ControlModelMethodsTest, ASharedModelNoPartUsesAnyMoreIsPurgedBySelectModel) {
  CBehavior* macro = AddSharedMacroModel();
  CPart* x1 = Part("X1");
  // The macro-model must be in the shared list to begin with, or its absence at the end would
  // prove nothing.
  ASSERT_EQ(doc->m_sharedBehaviors.IndexOf(macro), 0);
  // The database's resistor on the macro-model's part: three pins against two.
  Messages().Script({Answer::Yes, Answer::Yes});
  Parts().pinMatchingDialog = [](CPart&, CTypedElementList<CMiniPartPin>&) { return true; };
  EXPECT_EQ(Short("SelectModel", {T("X1"), T("R4K7")}), 1);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{kOtherPinCount, kOtherPins}));
  EXPECT_EQ(x1->m_modelname, "R4K7");
  // The macro-model's only part has moved to another model, so nothing uses it now. The pointer
  // serves here just as an address to search for and must not be dereferenced.
  EXPECT_EQ(doc->m_sharedBehaviors.IndexOf(macro), -1);
  EXPECT_EQ(Text("GetModelSpiceText", {T("OPAMP")}), "");
}

// The two dialogs scripted: what they were opened with, and what they answer.
struct ScriptedChoice {
  // Both hooks capture this, so the object has to stay in place and outlive every call that may
  // open one of the dialogs. Its fields can be changed between calls, because the hooks read them
  // only when they run.
  ScriptedChoice() {
    DocContext().selectCategory = [this](CCktDoc&) {
      ++categoryDialogs;
      return categoryPick;
    };
    DocContext().selectSimulationModel = [this](CCktDoc&, const SelectModelRequest& request) {
      requests.push_back(request);
      std::optional<SelectedModel> answer;
      // Three answers are possible: cancelled gives no value at all, an empty modelName gives an
      // entry without a model, and otherwise the named model is read from the database along with
      // the entry.
      if (!cancel) {
        answer = SelectedModel{entry, nullptr};
        if (!modelName.empty()) answer->model = App().RestoreBehaviorByName(modelName, true);
      }
      return answer;
    };
  }
  // Left empty, it stands for a cancelled category dialog.
  std::optional<std::string> categoryPick;
  int categoryDialogs = 0;
  std::vector<SelectModelRequest> requests;
  bool cancel = false;
  // The name and the category separated by a tab; ChooseModel returns this text unchanged.
  std::string entry = "R2K\tResistors";
  std::string modelName = "R2K";
};

// The category the module's "Select Category" gives: the tree opened down to Resistors with
// double clicks, and Resistors double-clicked; the model dialog is then cancelled.
TEST_F(ControlModelMethodsTest, AGoneCategoryIsRepairedThroughTheRealCategoryDialog) {
  // The model dialog is answered as cancelled, so ChooseModel returns an empty text and only the
  // category repair that comes before it is left to observe.
  DocContext().selectSimulationModel = [](CCktDoc&, const SelectModelRequest&) {
    return std::optional<SelectedModel>();
  };
  CPart* r1 = Part("R1");
  CBehavior* old = r1->GetBehavior();
  // Both the model and the part name a category that does not exist, with ids beyond the four in
  // the table. If the part's category were valid, it would be used and no dialog would open.
  old->category = "Gone";
  old->categoryID = 99;
  r1->m_category = "Gone";
  r1->m_categoryID = 98;
  std::vector<std::string> seen;
  platform::testing::WhenShown([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Select Category");
    auto* list = d.findChild<QListWidget*>("2268");
    ASSERT_NE(list, nullptr);
    // The names follow the path from the root, because a category's children are listed only after
    // it has been opened. The row is therefore searched for afresh on each round.
    for (const char* name : {"root", "Analog", "Resistors"}) {
      QListWidgetItem* item = nullptr;
      for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().trimmed().remove(QRegularExpression("^[+-]")) == name)
          item = list->item(row);
      ASSERT_NE(item, nullptr) << name;
      seen.push_back(item->text().trimmed().toStdString());
      const QPoint at = list->visualItemRect(item).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
      // Lets the list take in the double click before the next name is looked up in it.
      QApplication::processEvents();
    }
  });
  EXPECT_EQ(Text("ChooseModel", {T("R1")}), "");
  // The plus marks a category that is still closed. Resistors has no children and so carries no
  // mark.
  EXPECT_EQ(seen, (std::vector<std::string>{"+root", "+Analog", "Resistors"}));
  EXPECT_EQ(old->category, "Resistors");
  EXPECT_EQ(old->categoryID, 3);
  // The two categories opened on the way down are stored as open in the database, where both
  // started with 0.
  EXPECT_EQ(Sql("SELECT name, bOpen FROM categories WHERE id < 3 ORDER BY id;"),
            "root,1\nAnalog,1\n");
}

TEST_F(ControlModelMethodsTest, ChooseModelChecksTheCategoryAndReturnsTheChosenEntryOnly) {
  ScriptedChoice dialogs;
  CPart* r1 = Part("R1");
  CBehavior* old = r1->GetBehavior();

  // No name and nothing selected: no dialog.
  EXPECT_EQ(Text("ChooseModel", {T("")}), "");
  EXPECT_TRUE(dialogs.requests.empty());

  // The model's category is gone, the part's exists: the model takes it without a word.
  old->category = "Gone";
  old->categoryID = 99;
  // Written in lower case and without a valid id, so the category has to be found by name
  // regardless of case. The model then receives the stored spelling, Resistors, and its id, 3.
  r1->m_category = "resistors";
  r1->m_categoryID = -1;
  EXPECT_EQ(Text("ChooseModel", {T("R1")}), "R2K\tResistors");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(dialogs.categoryDialogs, 0);
  EXPECT_EQ(old->category, "Resistors");
  EXPECT_EQ(old->categoryID, 3);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].category, "Resistors");
  EXPECT_EQ(dialogs.requests[0].internalType, 4);
  // The dialog is told the present model and its type, and ChooseModel leaves the swap to others:
  // the part still has its old model afterwards.
  EXPECT_EQ(dialogs.requests[0].present, old);
  EXPECT_EQ(r1->GetBehavior(), old);  // only chosen

  // Both gone: the message, then the user's pick without its tree mark.
  old->category = "Gone";
  old->categoryID = 99;
  r1->m_category = "Gone";
  r1->m_categoryID = 98;
  // The pick comes as the list shows it, with indentation and a plus; both must be stripped before
  // the name is stored.
  dialogs.categoryPick = "  +Resistors";
  EXPECT_EQ(Text("ChooseModel", {T("R1")}), "R2K\tResistors");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Category Gone for part R1 no longer exists.  Please choose "
                                     "a new category."});
  Messages().Clear();
  EXPECT_EQ(dialogs.categoryDialogs, 1);
  EXPECT_EQ(old->category, "Resistors");
  EXPECT_EQ(dialogs.requests.back().category, "Resistors");

  // Cancelled: "" and nothing changed. The selection names the part when no name is given.
  dialogs.cancel = true;
  doc->selection.AddElement(r1);
  EXPECT_EQ(Text("ChooseModel", {T("")}), "");
  // The third request shows that the empty name was resolved through the selection and the dialog
  // really opened; the empty result comes from cancelling.
  EXPECT_EQ(dialogs.requests.size(), 3u);
  EXPECT_EQ(r1->GetBehavior(), old);

  // A part without a model: type -1 and the part's category.
  dialogs.cancel = false;
  CPart* bare = testing::AddPart(*doc, 4, false);
  bare->SetRefNameAndBehavior("R7");
  bare->SetBehavior(nullptr);
  bare->m_category = "Diodes";
  doc->RebuildPartNameMap();
  EXPECT_EQ(Text("ChooseModel", {T("R7")}), "R2K\tResistors");
  // Without a model there is no type to filter by and nothing to show as present, so the request
  // carries -1 and null. The part's own category is used instead, and choosing still gives the
  // part no model.
  EXPECT_EQ(dialogs.requests.back().internalType, -1);
  EXPECT_EQ(dialogs.requests.back().present, nullptr);
  EXPECT_EQ(dialogs.requests.back().category, "Diodes");
  EXPECT_EQ(bare->GetBehavior(), nullptr);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ControlModelMethodsTest, ChooseAndSelectModelSwapsTheModelAtThePointersNextMove) {
  ScriptedChoice dialogs;
  CPart* r1 = Part("R1");
  CBehavior* old = r1->GetBehavior();
  old->category = "Resistors";
  r1->m_category = "Resistors";  // the database's models name no category
  doc->SetModifiedFlag(false);
  // Puts the pointer at a known place first, so that the later move to another point is a real
  // movement.
  QTest::mouseMove(view->viewport(), QPoint(20, 20));
  Value("ChooseAndSelectModel", {T("R1")});
  // The call only marks the choice as pending; no dialog has been requested yet. The pointer's
  // next move opens it and puts the edit state back to idle.
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditPendingModel);
  EXPECT_TRUE(dialogs.requests.empty());
  QTest::mouseMove(view->viewport(), QPoint(60, 40));
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  ASSERT_NE(r1->GetBehavior(), old);
  EXPECT_EQ(r1->GetBehavior()->GetValueText(), "2k");
  EXPECT_EQ(r1->m_modelname, "R2K");
  EXPECT_EQ(PartPinModelNames(*r1), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Short("IsModified"), 1);
  // Reading the deck shows that the new value reaches the simulation text and not only the part.
  const std::string deck = doc->GetDeckBody(true, false, 0, true, false);
  EXPECT_NE(deck.find("2k"), std::string::npos) << deck;

  // Cancelled, or "Select" without a definition: the part keeps its model.
  CBehavior* now = r1->GetBehavior();
  // Cleared after the successful swap, so that IsModified can show whether the refused ones touch
  // the document.
  doc->SetModifiedFlag(false);
  for (bool cancel : {true, false}) {
    dialogs.cancel = cancel;
    dialogs.modelName.clear();
    Value("ChooseAndSelectModel", {T("R1")});
    // Each round moves to a different point, since the pending choice waits for the pointer to
    // move.
    QTest::mouseMove(view->viewport(), QPoint(cancel ? 80 : 100, 50));
    EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
    EXPECT_EQ(r1->GetBehavior(), now);
    EXPECT_EQ(Short("IsModified"), 0);
  }
  // One request from the swap and one from each round of the loop: the dialog opened each time,
  // even though nothing was changed.
  EXPECT_EQ(dialogs.requests.size(), 3u);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ControlModelMethodsTest, SourceWaveformsAreReadSetAndEdited) {
  // Two different texts of V1: the whole model, which SetSourceTransient takes as its input, and
  // the waveform alone, which GetSourceTransient returns and the comparisons use.
  const std::string sineText = Text("GetModelZdfText", {T("V1")});
  const std::string sine = Text("GetSourceTransient", {T("V1")});
  auto* v1 = dynamic_cast<CSourceBehavior*>(Model("V1"));
  ASSERT_NE(v1, nullptr);
  EXPECT_EQ(sine, v1->GetTransient()->WriteText());
  EXPECT_NE(sine, "");
  EXPECT_NE(Text("GetSourceTransient", {T("V2")}), sine);
  // V2 starts with a pulse and must then report exactly V1's waveform. A part that is no source
  // and an unknown part both read as empty.
  Value("SetSourceTransient", {T("V2"), T(sineText)});
  EXPECT_EQ(Text("GetSourceTransient", {T("v2")}), sine);
  EXPECT_EQ(Text("GetSourceTransient", {T("R1")}), "");
  EXPECT_EQ(Text("GetSourceTransient", {T("V9")}), "");

  // Ground is told apart from an unknown name: it exists but has nothing to edit and says so,
  // whereas V9 is ignored without a message.
  Value("EditSourceTransient", {T("GND1")});
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"No model properties for ground"});
  Messages().Clear();
  Value("EditSourceTransient", {T("V9")});
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ControlModelMethodsTest, TheModelTextCommandIsAvailableForProcessAndMacroModels) {
  AddSharedMacroModel();
  // With nothing selected the command is unavailable.
  EXPECT_EQ(Long("DoOnUpdatePartOperationsEditModelAsText"), 0);
  struct Row {
    const char* part;
    int available;
  };
  for (const Row& row : {Row{"Q1", 1}, Row{"R1", 0}, Row{"X1", 1}}) {
    // The selection is emptied before each part, so that the answer concerns that part alone. R1
    // has neither a process model nor a macro-model and gives 0.
    doc->selection.RemoveAll();
    doc->selection.AddElement(Part(row.part));
    EXPECT_EQ(Long("DoOnUpdatePartOperationsEditModelAsText"), row.available) << row.part;
  }
  // The command itself edits the selected part's process model as its card.
  doc->selection.RemoveAll();
  doc->selection.AddElement(Part("Q1"));
  testing::ScriptedModelDialogs dialogs;
  // The reply must be queued before the command runs, because the command asks for the text while
  // it is being carried out.
  dialogs.texts.push_back(std::string(".model QMOD npn(bf=300)"));
  Value("DoOnPartOperationsEditModelAsText");
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].rfind("603:.model QMOD", 0), 0u) << dialogs.asked[0];
  // Read from the document's process model, not from the part: editing the card changes the shared
  // QMOD, whose bf goes from 100 to 300.
  const CValue* bf = doc->FindPrimitiveModel("QMOD")->FindGivenValueByName("bf");
  ASSERT_NE(bf, nullptr);
  EXPECT_DOUBLE_EQ(bf->GetDouble(), 300.0);
}

}  // namespace
}  // namespace skemora
