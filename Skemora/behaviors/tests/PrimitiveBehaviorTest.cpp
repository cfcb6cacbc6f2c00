// The primitive device behaviour: its value list from the device record, parameters by
// identifier, the instance-line tails and their model rules, copies and comparisons, pins in
// terminal order, and the model and property dialogs through the scripted seam.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BehaviorTestSupport.h"
#include "common/DeviceParams.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using behaviortest::AddPin;
using behaviortest::MakeModel;
using platform::testing::Messages;

// Drives the primitive behaviour from the outside: each test builds one for a numeric device code,
// fills parameters by identifier and compares the written line, the reported messages or the
// reference counts. Objects are counted, so a holder here stands for one reference that the test
// has taken and gives back on scope exit. Messages, evaluator and dialogs are process-wide seams:
// a test scripts them first, then calls the behaviour, then reads what was recorded. The message
// log keeps growing until cleared, which is why several tests clear it between steps.
struct PrimitiveReleased {
  void operator()(CElementInList* e) const { e->Release(); }
};
// Hold only an object that has already been retained: construction takes no reference, while
// destruction gives one back. A null holder is allowed, since unique_ptr does not call its deleter
// for null; the tail table uses that for rows without a model.
template <class T>
using PrimitiveHeld = std::unique_ptr<T, PrimitiveReleased>;

// A behaviour of the code with its fresh value list, held once.
template <class T = CPrimitiveBehavior>
PrimitiveHeld<T> MakePrimitive(int code, const std::string& refname = "X1") {
  // The cast doubles as a check that the device code maps to the class the test asked for.
  auto* b = dynamic_cast<T*>(CreateBehaviorByType(code, refname));
  EXPECT_NE(b, nullptr);
  // The reference is taken before anything else touches the object, and the holder returned below
  // gives back exactly this one.
  b->Retain();
  b->refname = refname;
  b->RebuildValues();
  return PrimitiveHeld<T>(b);
}

// Identifiers are not list positions: for a BJT, identifier 1 is area, which sits at position 3.
// Setting the text also marks the value as given, which the line writers depend on. The returned
// reference points at the stored value and ends with it.
CValue& Given(CPrimitiveBehavior& b, int id, const std::string& text) {
  CValue* v = b.FindParamValue(id);
  EXPECT_NE(v, nullptr) << id;
  v->SetText(text);
  return *v;
}

// Having a text and being given are separate states: resistance shows 1K and temp shows 27, yet
// neither counts as given, so a tail would not write them. Asking for the keyword one past the end
// gives an empty text.
TEST(PrimitiveValues, AResistorsFourValuesWithTheirDefaultsNoneGiven) {
  auto r = MakePrimitive(4, "R1");
  ASSERT_EQ(r->values.size(), 4u);
  const struct {
    const char* keyword;
    const char* text;
    const char* unit;
  } rows[] = {{"resistance", "1K", "OHM"}, {"temp", "27", "Deg C"}, {"l", "", "M"}, {"w", "", "M"}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(r->GetParamText(k), rows[k].keyword);
    EXPECT_EQ(r->values[k]->GetText(), rows[k].text);
    EXPECT_FALSE(r->values[k]->IsGiven());
    EXPECT_EQ(r->FindParamInfo(rows[k].keyword)->unit, rows[k].unit);
  }
  EXPECT_EQ(r->GetParamText(4), "");
}

// Each value carries two indexes. The parameter index is its place in the device table, the array
// index its place in this list. They agree up to ic and then part: temp is table entry 46 but list
// position 5.
TEST(PrimitiveValues, ABjtsSixValuesCarryTableAndListPositions) {
  auto q = MakePrimitive(26, "Q1");
  ASSERT_EQ(q->values.size(), 6u);
  const std::vector<std::string> keywords = {"off", "icvbe", "icvce", "area", "ic", "temp"};
  const int tablePositions[] = {0, 1, 2, 3, 4, 46};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(q->GetParamText(k), keywords[k]);
    EXPECT_EQ(q->values[k]->GetParamIndex(), tablePositions[k]);
    EXPECT_EQ(q->values[k]->GetArrayIndex(), k);
  }
  EXPECT_EQ(q->values[0]->GetType(), kTypeFlag);
}

// FinishValues repairs a list in place, while RebuildValues makes a fresh one. The test makes both
// kinds of gap: a shortened tail (positions 4 and 5) and a hole in the middle (position 1).
TEST(PrimitiveValues, FinishValuesFillsOnlyWhatIsMissing) {
  auto q = MakePrimitive(26, "Q1");
  Given(*q, 1, "2");  // area
  CValue* area = q->values[3];
  // The list holds plain pointers that it owns, so each value is deleted before its slot is
  // dropped or set to null.
  delete q->values[4];
  delete q->values[5];
  q->values.resize(4);
  delete q->values[1];
  q->values[1] = nullptr;
  q->FinishValues();
  ASSERT_EQ(q->values.size(), 6u);
  // Same pointer, not just an equal value: pointers to existing values stay valid across
  // FinishValues.
  EXPECT_EQ(q->values[3], area);
  EXPECT_EQ(area->GetText(), "2");
  EXPECT_TRUE(area->IsGiven());
  for (int k : {1, 4, 5}) {
    ASSERT_NE(q->values[k], nullptr);
    EXPECT_FALSE(q->values[k]->IsGiven());
    // Filled-in values get array index -1, unlike those from RebuildValues, which get their list
    // position. The table index is still set, as position 5 shows with 46.
    EXPECT_EQ(q->values[k]->GetArrayIndex(), -1);
  }
  EXPECT_EQ(q->values[5]->GetParamIndex(), 46);
}

// The written form depends on the kind of value. Text loses its trailing blanks, a true flag
// becomes its keyword, and a false flag or a value that is not given becomes empty. An unknown
// identifier such as 999 also gives an empty text.
TEST(PrimitiveValues, ParametersByIdentifier) {
  auto q = MakePrimitive(26, "Q1");
  EXPECT_EQ(q->GetParamSpiceText(1), "");  // area, not given
  Given(*q, 1, "2.5  ");
  EXPECT_EQ(q->GetParamSpiceText(1), "2.5");
  Given(*q, 2, "True");
  EXPECT_EQ(q->GetParamSpiceText(2), "off");
  Given(*q, 2, "F");
  EXPECT_EQ(q->GetParamSpiceText(2), "");
  EXPECT_EQ(q->GetParamSpiceText(999), "");
  // A known identifier whose position lies beyond the list.
  delete q->values[5];
  q->values.pop_back();
  EXPECT_EQ(q->GetParamSpiceText(5), "");  // ic, position 4, still there
  delete q->values[4];
  q->values.pop_back();
  // With four values left, ic is a known identifier whose position 4 is out of range. That case
  // has its own text, unlike the empty one for an unknown identifier, and the value lookup returns
  // null.
  EXPECT_EQ(q->GetParamSpiceText(5), "invalid parameter");
  EXPECT_EQ(q->FindParamValue(5), nullptr);

  // Setting keeps the stored value's type and array index and takes the rest.
  CValue typed("3u", kTypeReal, 0);
  typed.SetDeviceTolerance("5%", "Gaussian", -1);
  q->SetParamValue(3, typed);  // icvbe, table position 1
  CValue* icvbe = q->FindParamValue(3);
  EXPECT_EQ(icvbe->GetText(), "3u");
  EXPECT_EQ(icvbe->GetParamIndex(), 1);
  EXPECT_EQ(icvbe->GetArrayIndex(), 1);
  EXPECT_EQ(icvbe->GetTolerance(), "5%");
  // Type and array index differ on purpose from the stored value's, so the checks can tell which
  // fields are copied out: the text arrives, the target's array index 9 stays.
  CValue out(kTypeInteger, 7);
  out.SetArrayIndex(9);
  q->GetParamValue(3, out);
  EXPECT_EQ(out.GetText(), "3u");
  EXPECT_EQ(out.GetArrayIndex(), 9);
  // For an unknown identifier, get leaves the target alone and set does nothing.
  CValue untouched("keep", kTypeString, 0);
  q->GetParamValue(999, untouched);
  q->SetParamValue(999, typed);
  EXPECT_EQ(untouched.GetText(), "keep");
  q->SetParamRealText(3, "2M");
  EXPECT_EQ(icvbe->GetType(), kTypeReal);
  EXPECT_TRUE(icvbe->IsGiven());
}

// List rows and value positions are different numberings. Rows 0 to 3 match positions 0 to 3, then
// ic at position 4 is skipped, so row 4 is temp at position 5. A caller must go through
// GetParamListEntry and not index the values by row.
TEST(PrimitiveValues, TheParameterListLeavesOutVectorsWithoutShiftingRows) {
  auto q = MakePrimitive(26, "Q1");
  ASSERT_EQ(q->GetParamListCount(), 5);  // "ic" is a vector
  Given(*q, 2, "True");
  Given(*q, 7, "50");  // temp
  EXPECT_EQ(q->GetParamListValue(0), "True");
  // Row 1 is icvbe, which is not given; the list shows x for it.
  EXPECT_EQ(q->GetParamListValue(1), "x");
  EXPECT_EQ(q->GetParamListEntry(4), q->values[5]);
  EXPECT_EQ(q->GetParamListText(4), "temp\tinstance temperature\t50");
  EXPECT_EQ(q->GetParamListEntry(5), nullptr);
  EXPECT_EQ(q->GetParamListText(5), "");
}

// A default-constructed behaviour has no device record. Every call here must cope with that:
// builders make nothing, lookups give empty texts, and the terminal line carries a fixed notice
// instead.
TEST(PrimitiveValues, WithoutRecordNothingIsBuiltOrNamed) {
  PrimitiveHeld<CPrimitiveBehavior> b(new CPrimitiveBehavior);
  b->Retain();
  b->RebuildValues();
  b->FinishValues();
  EXPECT_TRUE(b->values.empty());
  EXPECT_EQ(b->GetParamText(0), "");
  EXPECT_EQ(b->WriteTerminalLine(false), "DEVINFO WAS EMPTY");
  EXPECT_TRUE(b->MakePinsFromTerminals().empty());
  EXPECT_EQ(b->GetParamSpiceText(1), "");
}

TEST(PrimitiveValues, TheCommaQuestionIsRememberedOnlyWhenAnsweredYes) {
  auto r = MakePrimitive(4, "R1");
  Given(*r, 1, "1,5k");
  CValue out(kTypeReal, 0);
  Messages().Script({platform::Answer::No});
  r->GetEvaluatedParamValue(1, out);
  EXPECT_EQ(r->FindParamValue(1)->GetText(), "1,5k");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Change all commas to periods for decimal points?");
  Messages().Script({platform::Answer::Yes});
  r->GetEvaluatedParamValue(1, out);
  EXPECT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(r->FindParamValue(1)->GetText(), "1.5k");
  EXPECT_DOUBLE_EQ(r->FindParamValue(1)->GetDouble(), 1500.0);
  EXPECT_EQ(out.GetText(), "1.5k");
  // Not asked again while the control is loaded, for any behaviour.
  auto c = MakePrimitive(5, "C1");
  Given(*c, 1, "2,2u");
  c->GetEvaluatedParamValue(1, out);
  EXPECT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(c->FindParamValue(1)->GetText(), "2.2u");
  // A context reset asks again.
  Context().Reset();
  Given(*c, 1, "3,3u");
  Messages().Script({platform::Answer::No});
  c->GetEvaluatedParamValue(1, out);
  EXPECT_EQ(Messages().messages.size(), 3u);
}

// The evaluator gets the text as typed, braces included, together with the behaviour's document.
// The stub answers only when both are right, so a result of 2000 shows that both were passed on.
TEST(PrimitiveValues, EvaluatedValuesGoThroughTheDocumentsEvaluator) {
  CCktDoc doc;
  auto r = MakePrimitive(4, "R1");
  r->SetDocument(&doc);
  Given(*r, 1, "{rval*2}");
  Context().evaluateText = [](std::string_view text, CCktDoc* d) {
    return d && text == "{rval*2}" ? std::string("2000") : std::string();
  };
  CValue out(kTypeReal, 0);
  r->GetEvaluatedParamValue(1, out);
  EXPECT_EQ(out.GetText(), "2000");
  EXPECT_DOUBLE_EQ(out.GetDouble(), 2000.0);
  // An evaluator that gives nothing leaves the value's own text.
  Given(*r, 1, "4.7k");
  r->GetEvaluatedParamValue(1, out);
  EXPECT_EQ(out.GetText(), "4.7k");
  // A flag is copied.
  auto d = MakePrimitive(6, "D1");
  Given(*d, 3, "True");
  CValue flag(kTypeReal, 0);
  d->GetEvaluatedParamValue(3, flag);
  // The target was built as a real value; copying a flag changes its type as well.
  EXPECT_EQ(flag.GetType(), kTypeFlag);
  EXPECT_TRUE(flag.GetFlag());
}

// The tails the part appends after the device name and nodes.
TEST(PrimitiveTails, TableOfTails) {
  struct Case {
    const char* name;
    int code;
    const char* model;  // "" none
    std::vector<std::pair<int, const char*>> given;
    bool named;
    const char* expected;
  } cases[] = {
      {"model and area", 26, "q2n", {{1, "2"}}, false, "q2n  area = 2 "},
      {"off true", 26, "q2n", {{2, "True"}}, false, "q2n  off "},
      {"off false", 26, "q2n", {{2, "F"}}, false, "q2n "},
      {"named model wins", 26, "q2n", {}, true, "QNAMED "},
      {"resistor value only", 4, "", {{1, "4.7k"}, {8, "50"}}, false, " 4.7k "},
      {"resistor with model", 4, "rmod", {{1, "4.7k"}, {8, "50"}}, false, "rmod  4.7k  temp = 50 "},
      {"capacitor and ic", 5, "", {{1, "1u"}, {2, "2"}}, false, " 1u  ic = 2 "},
      {"capacitor without its w", 5, "", {{1, "1u"}, {3, "1m"}}, false, " 1u "},
      {"diode without model", 6, "", {{1, "3"}}, false, " area = 3 "},
      {"diode with model", 6, "dmod", {}, false, "dmod "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = MakePrimitive(c.code, "P1");
    PrimitiveHeld<CPrimitiveModel> model(std::string(c.model).empty() ? nullptr
                                                                      : MakeModel(c.model, {}));
    if (model) {
      model->Retain();
      b->SetProcessModel(model.get());
    }
    for (const auto& [id, text] : c.given) Given(*b, id, text);
    // The process model q2n is set as well, so this row shows that the flag makes modelname take
    // precedence over the model's title.
    if (c.named) {
      b->namedModel = 1;
      b->modelname = "QNAMED";
    }
    EXPECT_EQ(b->WriteDeviceParams(0, false, false), c.expected);
  }
  // The third argument was false throughout, so even the rows that drop a parameter or have no
  // model stay silent.
  EXPECT_TRUE(Messages().messages.empty());
}

// The third argument switches only the reports: the resistor tail is " 4.7k " with it or without
// it. An inductor may have ic without a model, so nothing is reported for it. A diode's report
// names the device type, not the part.
TEST(PrimitiveTails, ModelRulesAreReportedOnlyWhenAsked) {
  auto r = MakePrimitive(4, "R1");
  Given(*r, 1, "4.7k");
  Given(*r, 8, "50");
  EXPECT_EQ(r->WriteDeviceParams(0, false, true), " 4.7k ");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Part: R1.  Parameter temp not allowed without process model "
                                      "for resistor"}));
  Messages().Clear();
  auto c = MakePrimitive(5, "C1");
  Given(*c, 1, "1u");
  Given(*c, 3, "2m");
  c->WriteDeviceParams(0, false, true);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "Part: C1.  Parameter w not allowed without process model for capacitor C1"}));
  Messages().Clear();
  auto l = MakePrimitive(10, "L1");
  Given(*l, 1, "1m");
  Given(*l, 2, "0.1");
  EXPECT_EQ(l->WriteInductorParams(0, false, true), " 1m  ic = 0.1 ");
  EXPECT_TRUE(Messages().messages.empty());

  auto d = MakePrimitive(6, "D1");
  EXPECT_EQ(d->WriteDeviceParams(0, false, false), "");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(d->WriteDeviceParams(0, false, true), "");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Model required for device of type Diode"}));
}

// The stub turns any text into 2000, so the unchanged 4.7k at the end shows that a plain number
// never takes the evaluator's result. When evaluation is not asked for, the formula is written in
// braces for the simulator to work out.
TEST(PrimitiveTails, AFormulaIsEvaluatedOnlyWhenAsked) {
  CCktDoc doc;
  Context().evaluateText = [](std::string_view, CCktDoc*) { return std::string("2000"); };
  auto r = MakePrimitive(4, "R1");
  r->SetDocument(&doc);
  Given(*r, 1, "rval*2");
  EXPECT_EQ(r->WriteDeviceParams(0, true, false), " 2000 ");
  EXPECT_EQ(r->WriteDeviceParams(0, false, false), " {rval*2} ");
  Given(*r, 1, "4.7k");
  EXPECT_EQ(r->WriteDeviceParams(0, true, false), " 4.7k ");
}

// Two writers treat the same values differently. The terminal line lists the given values in list
// order, area before ic, and needs no model. The instance line puts ic first and writes area only
// after a model name; without a model it drops area and reports that.
TEST(PrimitiveTails, InstanceTerminalAndNodeLines) {
  auto q = MakePrimitive(26, "Q1");
  q->title = "Q1";
  Given(*q, 1, "2");
  Given(*q, 5, "1m");  // "ic": written first, with or without a model
  EXPECT_EQ(q->WriteTerminalLine(false),
            "Q1 collector  base  emitter  substrate  area = 2  ic = 1m ");
  EXPECT_EQ(q->WriteInstanceParams(false), " ic = 1m ");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Parameter area ignored because no model specified"}));
  Messages().Clear();
  PrimitiveHeld<CPrimitiveModel> model(MakeModel("q2n", {}));
  model->Retain();
  q->SetProcessModel(model.get());
  EXPECT_EQ(q->WriteInstanceParams(false), " ic = 1m q2n  area = 2 ");
  EXPECT_TRUE(Messages().messages.empty());

  auto c = MakePrimitive(5, "C1");
  c->title = "C1";
  Given(*c, 1, "1u");
  Given(*c, 2, "3");
  EXPECT_EQ(c->WriteInstanceParams(false), " 1u  ic = 3 ");

  // Node numbers of both pin lists of the part.
  CPart part;
  auto* pins = new CIntPins;
  for (int n : {4, 7}) {
    auto* pin = new CIntPin;
    pin->nodeNumber = static_cast<std::int16_t>(n);
    // The pin list gets a pin that already carries a reference.
    pin->Retain();
    pins->First().Add(pin);
  }
  auto* second = new CIntPin;
  second->nodeNumber = 9;
  second->Retain();
  pins->Second().Add(second);
  part.SetPinLists(pins, nullptr);
  c->part = &part;
  // Nodes of the first pin list come before those of the second, then the name again and the
  // parameters. Capacitance has its keyword here, while the instance line above writes only the
  // value.
  EXPECT_EQ(c->WriteNodeLine(false), "C1 4 7 9 C1  capacitance = 1u  ic = 3 ");
  // The part was declared after the behaviour and is destroyed first, so the plain pointer is
  // cleared before it would dangle.
  c->part = nullptr;
}

// Values are copied deeply and the model is shared by reference, so each copy adds one to the
// model's count and must give it back.
TEST(PrimitiveCopies, CopiesShareTheModelAndOwnTheirValues) {
  PrimitiveHeld<CPrimitiveModel> model(MakeModel("q2n", {}));
  model->Retain();
  auto q = MakePrimitive(26, "Q1");
  q->SetProcessModel(model.get());
  q->namedModel = 1;
  q->processModelDbID = 12;
  q->title = "T";
  delete q->values[2];
  q->values[2] = nullptr;
  Given(*q, 1, "2");
  // Taken after the behaviour got the model, so the count already includes the test's reference
  // and the behaviour's.
  const int before = model->GetRefCount();
  PrimitiveHeld<CPrimitiveBehavior> copy(static_cast<CPrimitiveBehavior*>(q->Clone()));
  copy->Retain();
  // Clone is called through the base class and must still produce the derived one.
  EXPECT_EQ(typeid(*copy), typeid(CBJTBehavior));
  EXPECT_EQ(copy->processModel, model.get());
  EXPECT_EQ(model->GetRefCount(), before + 1);
  EXPECT_EQ(copy->values.size(), 5u);  // the empty position is not kept
  EXPECT_NE(copy->values[0], q->values[0]);
  EXPECT_EQ(copy->namedModel, 1);
  EXPECT_EQ(copy->processModelDbID, 12);
  EXPECT_EQ(copy->title, "T");
  EXPECT_EQ(copy->modelRequired, 1);

  // Assignment takes values and model but neither the named-model flag nor the model's
  // database identifier.
  auto other = MakePrimitive(26, "Q2");
  other->AssignFrom(*q);
  EXPECT_EQ(other->processModel, model.get());
  EXPECT_EQ(other->values.size(), 5u);
  EXPECT_EQ(other->namedModel, 0);
  EXPECT_EQ(other->processModelDbID, -1);
  // Assignment does carry the reference name over: Q2 becomes Q1.
  EXPECT_EQ(other->refname, "Q1");
  copy.reset();
  other.reset();
  // Both copies are gone, and each has returned its one reference.
  EXPECT_EQ(model->GetRefCount(), before);
}

// The comparison is one-sided: it walks this side's values and looks at this side's model. With
// six values against five, the longer side differs and the shorter does not. A caller who needs a
// symmetrical answer has to ask both ways.
TEST(PrimitiveCopies, ValuesDiffer) {
  auto a = MakePrimitive(26, "Q1");
  auto b = MakePrimitive(26, "Q2");
  EXPECT_FALSE(a->ValuesDiffer(*b));
  Given(*a, 1, "2");
  EXPECT_TRUE(a->ValuesDiffer(*b));
  Given(*b, 1, "2");
  EXPECT_FALSE(a->ValuesDiffer(*b));
  // Fewer values on the other side differ.
  delete b->values.back();
  b->values.pop_back();
  EXPECT_TRUE(a->ValuesDiffer(*b));
  EXPECT_FALSE(b->ValuesDiffer(*a));
  auto d = MakePrimitive(6, "D1");
  EXPECT_TRUE(a->ValuesDiffer(*d));
  // Models: only this side's counts.
  PrimitiveHeld<CPrimitiveModel> m1(MakeModel("q2n", {"bf"}));
  m1->Retain();
  auto c = MakePrimitive(26, "Q3");
  Given(*c, 1, "2");
  c->SetProcessModel(m1.get());
  EXPECT_FALSE(a->ValuesDiffer(*c));
  EXPECT_TRUE(c->ValuesDiffer(*a));
}

// Names match in any letter case, so pins added as emitter, collector, base end up as collector,
// base, emitter. The device has a fourth terminal, substrate, for which no pin was added; ordering
// copes with that.
TEST(PrimitivePins, PinsInTerminalOrderAndFromTerminals) {
  auto q = MakePrimitive(26, "Q1");
  AddPin(*q, "Emitter", "3");
  AddPin(*q, "collector", "1");
  AddPin(*q, "BASE", "2");
  q->OrderPinsByTerminals();
  EXPECT_EQ(q->GetModelPin(0)->name, "collector");
  EXPECT_EQ(q->GetModelPin(1)->name, "BASE");
  EXPECT_EQ(q->GetModelPin(2)->name, "Emitter");
  std::vector<CBehPin*> made = q->MakePinsFromTerminals();
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[3]->name, "substrate");
  EXPECT_EQ(made[3]->ordinal, 3);
  EXPECT_EQ(made[3]->owner, q.get());
  // MakePinsFromTerminals hands the pins to the caller, even though each already names the
  // behaviour as its owner.
  for (CBehPin* pin : made) delete pin;
}

// The scripted chooser answers with an optional: a filled one is a choice, an empty one is Cancel.
// A ground allows no models, so its message appears and no dialog is opened.
TEST(PrimitiveDialogsSeam, SelectProcessModel) {
  testing::ScriptedPrimitiveDialogs dialogs;
  CCktDoc doc;
  auto r = MakePrimitive(4, "R1");
  r->SetDocument(&doc);
  auto g = MakePrimitive(3, "G1");
  g->SelectProcessModel();
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Models not allowed for this type of device"}));
  EXPECT_TRUE(dialogs.opened.empty());

  PrimitiveHeld<CPrimitiveModel> shared(MakeModel("rmod", {}));
  shared->Retain();
  CCktDoc::AddToSharedList(doc.m_processModels, shared.get());
  int askedType = 0;
  // The question mark is a marker: reading an empty title later proves that the dialog was called
  // and was given none.
  std::string askedTitle = "?";
  dialogs.selectModel = [&](int type, const std::string& title, CCktDoc*) {
    askedType = type;
    askedTitle = title;
    return std::optional<CPrimitiveModel*>(shared.get());
  };
  // Counted after the document's list has the model, so the later differences come from the
  // behaviour alone.
  const int held = shared->GetRefCount();
  r->SelectProcessModel();
  EXPECT_EQ(askedType, 4);
  EXPECT_EQ(askedTitle, "");
  EXPECT_EQ(r->processModel, shared.get());
  // The behaviour's reference is added; the one handed over is given up.
  EXPECT_EQ(shared->GetRefCount(), held + 1);
  // The current model chosen again changes no count.
  r->SelectProcessModel();
  EXPECT_EQ(shared->GetRefCount(), held + 1);
  // Cancel keeps it.
  dialogs.selectModel = [&](int, const std::string& title, CCktDoc*) {
    askedTitle = title;
    return std::optional<CPrimitiveModel*>();
  };
  r->SelectProcessModel();
  EXPECT_EQ(askedTitle, "rmod");
  EXPECT_EQ(r->processModel, shared.get());
  EXPECT_EQ(shared->GetRefCount(), held + 1);
}

TEST(PrimitiveDialogsSeam, EditPropertiesTakesTheEditedCopyAndTheName) {
  testing::ScriptedPrimitiveDialogs dialogs;
  testing::RecordingControlEvents events;
  CCktDoc doc;
  doc.m_pControl = &events;
  CPart part;
  part.SetRefName("Q1");
  auto q = MakePrimitive(26, "Q1");
  q->SetDocument(&doc);
  // The generic editor, which a transistor's own device dialog stands in front of.
  // Cancel changes nothing.
  q->CPrimitiveBehavior::EditProperties(&doc, &part, nullptr);
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"simModel"}));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(events.sourceChanges.empty());

  dialogs.simModel = [](SimModelEdit& edit) {
    EXPECT_EQ(edit.title, "Q1");
    // The script changes the behaviour in the edit record, not the one under test. That the value
    // 3 shows up in the original below proves that the editor carries it back on OK.
    edit.behavior->FindParamValue(1)->SetText("3");
    edit.edited = true;
    edit.title = "Q7";
    edit.useNamedModel = true;
    edit.modelName = "QX";
    return true;
  };
  const int count = q->GetRefCount();
  q->CPrimitiveBehavior::EditProperties(&doc, &part, nullptr);
  EXPECT_EQ(q->GetParamSpiceText(1), "3");
  // The working copy leaves no reference on the original behind.
  EXPECT_EQ(q->GetRefCount(), count);
  EXPECT_EQ(part.GetRefName(), "Q7");
  EXPECT_EQ(q->refname, "Q7");
  EXPECT_EQ(q->namedModel, 1);
  EXPECT_EQ(q->modelname, "QX");
  EXPECT_TRUE(doc.IsModified());
  // The rename event carries old and new name; the source change that goes with it already uses
  // the new one.
  EXPECT_EQ(events.newPartNames, (std::vector<std::string>{"Q1>Q7"}));
  EXPECT_EQ(events.sourceChanges, (std::vector<std::string>{"Q7"}));
  EXPECT_EQ(q->WriteDeviceParams(0, false, false), "QX  area = 3 ");
  // The stack part never took the behaviour through SetBehavior, so the link between them is cut
  // by hand.
  q->part = nullptr;
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// One object goes through three codes to show that nothing lingers: the model flags set for 26 are
// cleared by 3, and 11, which has no record, leaves the record pointer null rather than keeping
// the last one.
TEST(PrimitiveDeviceType, SetDeviceTypeTakesTheRecordAndModelFlagsOfTheCode) {
  PrimitiveHeld<CPrimitiveBehavior> b(new CPrimitiveBehavior);
  b->Retain();
  EXPECT_EQ(b->SetDeviceType(26), 0);
  EXPECT_EQ(b->deviceType, 26);
  ASSERT_NE(b->deviceRecord, nullptr);
  EXPECT_EQ(b->deviceRecord->name, "BJT");
  EXPECT_EQ(b->modelRequired, 1);
  EXPECT_EQ(b->modelAvailable, 1);
  b->SetDeviceType(3);
  EXPECT_EQ(b->modelRequired, 0);
  EXPECT_EQ(b->modelAvailable, 0);
  EXPECT_EQ(b->deviceRecord->name, "GROUND");
  b->SetDeviceType(11);
  EXPECT_EQ(b->deviceRecord, nullptr);
}

// The model is attached before the document is set, so SetDocument has to pass the document on to
// a model already held.
TEST(PrimitiveDeviceType, TheDocumentReachesTheProcessModel) {
  CCktDoc doc;
  PrimitiveHeld<CPrimitiveModel> model(MakeModel("q2n", {}));
  model->Retain();
  auto q = MakePrimitive(26, "Q1");
  q->SetProcessModel(model.get());
  q->SetDocument(&doc);
  EXPECT_EQ(model->GetDocument(), &doc);
  EXPECT_EQ(q->GetModelForDeck(), model.get());
}

// A probe is renamed through the same dialog, but listeners get a probe rename and no
// new-part-name event. The script leaves the edited mark unset, so the rename does not depend on
// it.
TEST(PrimitiveDeviceType, RenamingAProbeFiresItsOwnEvent) {
  testing::ScriptedPrimitiveDialogs dialogs;
  testing::RecordingControlEvents events;
  CCktDoc doc;
  doc.m_pControl = &events;
  CPart part;
  part.SetRefName("P1");
  PrimitiveHeld<CProbeBehavior> probe(new CProbeBehavior);
  probe->Retain();
  probe->SetDeviceType(98);
  dialogs.simModel = [](SimModelEdit& edit) {
    edit.title = "P2";
    return true;
  };
  probe->EditProperties(&doc, &part, nullptr);
  EXPECT_EQ(events.probeRenames, (std::vector<std::string>{"P1>P2"}));
  EXPECT_TRUE(events.newPartNames.empty());
  probe->part = nullptr;
}

}  // namespace
}  // namespace skemora
