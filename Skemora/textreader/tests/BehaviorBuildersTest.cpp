// Builders of behaviours, their model pins and part pins; the behaviour and pin texts the
// writers make read back to objects that write the same text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParseTree.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CProp.h"
#include "skemora/DeviceTypes.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

// Parses the text and builds its root element, then checks the class. Null stands for three
// outcomes alike: no root, a root that builds nothing, and an object of another class. Tests that
// expect a particular class therefore get a type check from the ASSERT_TRUE on the result.
template <class T>
std::unique_ptr<T> Build(const std::string& text, CCktDoc* doc = nullptr) {
  CParseTree tree;
  tree.ReadText(text);
  if (!tree.Root()) return nullptr;
  std::unique_ptr<platform::ArchiveObject> built(tree.Root()->Build(doc, false));
  // A dynamic_cast of null is null, so a failed build needs no separate test. Ownership is
  // released only after the cast succeeds; an object of the wrong class is deleted on return.
  auto* typed = dynamic_cast<T*>(built.get());
  if (!typed) return nullptr;
  built.release();
  return std::unique_ptr<T>(typed);
}

// Creates a behaviour straight from the factory, without any text, to serve as a reference or as
// input for a writer. The factory result is used unchecked, so only codes for which it creates an
// object may be passed.
std::unique_ptr<CBehavior> Make(int code, const std::string& refname) {
  std::unique_ptr<CBehavior> b(CreateBehaviorByType(code, refname));
  b->refname = refname;
  b->refroot = refname;
  b->RebuildValues();
  return b;
}

// --- Primitive build and the common properties ---------------------------------------------

TEST(BehaviorBuilders, TheDeviceTypeIsLookedUpInAnyLetterCase) {
  // The type is written in lower case here and as RESISTOR in other tests; both must give code 4.
  auto r = Build<CBehavior>("(primitivebehavior (prop DeviceType resistor) (prop refname R7))");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->IsResistor());
  EXPECT_EQ(r->GetDeviceType(), 4);
  EXPECT_EQ(r->refname, "R7");
  EXPECT_EQ(r->modelClass, kBehaviorPrimitive);
  // One value per settable entry of the resistor's record, with its defaults.
  auto fresh = Make(4, "R7");
  // Compared with a freshly made resistor, not with a fixed number, so the test holds when the
  // device's record gains or loses entries.
  ASSERT_EQ(r->values.size(), fresh->values.size());
  EXPECT_FALSE(r->values.empty());

  // A code the factory leaves to its caller is stored too.
  auto mos = Build<CBehavior>("(primitivebehavior (prop DeviceType \"72\"))");
  ASSERT_TRUE(mos);
  // Here the type is given as the digits of its code, not as a name.
  EXPECT_EQ(mos->GetDeviceType(), 72);
}

TEST(BehaviorBuilders, AnUnknownDeviceTypeYieldsNothing) {
  // Four ways to lack a usable type: an unknown name, no DeviceType at all, an empty one, and the
  // digits 13. Unlike 72 in the test above, 13 is refused, so digits alone do not make a type
  // valid.
  for (const char* text : {"(primitivebehavior (prop DeviceType NOSUCHDEVICE))",
                           "(primitivebehavior (prop title \"no type\"))",
                           "(resistorbehavior (prop DeviceType \"\") (prop IsTempDependent 1))",
                           "(cccsbehavior (prop DeviceType \"13\") (prop gain 2))"})
    EXPECT_EQ(Build<CBehavior>(text), nullptr) << text;
}

TEST(BehaviorBuilders, CommonPropertiesSetTheirFields) {
  // Property names are matched in any letter case: refName and refRoot here set the same fields as
  // the lower-case spellings elsewhere.
  auto d = Build<CBehavior>(
      "(primitivebehavior (prop DeviceType DIODE) (prop title \"1N4148\") (prop refName \"\") "
      "(prop refRoot D) (prop originalTitle orig) (prop category Diodes) (prop description "
      "\"small signal\") (prop manufacturer acme) (prop pathName lib/d.lib) (prop modelName "
      "DMOD) (prop useFaults) (prop modelAvailable false) (prop ModelRequired yes) "
      "(prop short a) (prop short b))");
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->IsDiode());
  EXPECT_EQ(d->title, "1N4148");
  // An empty reference name stays empty here; the circuit build names it after its title.
  EXPECT_EQ(d->refname, "");
  EXPECT_EQ(d->refroot, "D");
  EXPECT_EQ(d->originalTitle, "orig");
  EXPECT_EQ(d->category, "Diodes");
  EXPECT_EQ(d->description, "small signal");
  EXPECT_EQ(d->manufacturer, "acme");
  EXPECT_EQ(d->pathName, "lib/d.lib");
  EXPECT_EQ(d->modelname, "DMOD");
  // The property stands in the text without a value, and its presence alone counts as true.
  EXPECT_EQ(d->useFaults, 1);
  EXPECT_EQ(d->modelAvailable, 0);
  EXPECT_EQ(d->modelRequired, 1);
  // The one repeated property: each "short" is appended in text order, where the others set a
  // single field.
  EXPECT_EQ(d->shorts, (std::vector<std::string>{"a", "b"}));
}

TEST(BehaviorBuilders, FlagsTakeTheTruthOfTheirValues) {
  struct Case {
    const char* value;
    int expected;
  } cases[] = {{"true", 1}, {"1", 1},  {"yes", 1}, {"", 1},     {"false", 0},
               {"0", 0},    {"no", 0}, {"F", 0},   {"\"\"", 0}, {"0.0", 0}};
  for (const Case& c : cases) {
    // A case with an empty value writes the bare property, without even the separating blank. A
    // value of two quote characters is different: it writes an explicit empty string.
    const std::string value = *c.value ? std::string(" ") + c.value : std::string();
    auto r = Build<CResistorBehavior>(
        "(resistorBehavior (prop DeviceType RESISTOR) (prop IsTempDependent" + value +
        ") (prop useFaults" + value + "))");
    ASSERT_TRUE(r) << c.value;
    // IsTempDependent is what sets fullModel for a resistor. Capacitors and inductors set the same
    // field through IsSemi, as checked below.
    EXPECT_EQ(r->fullModel, c.expected) << c.value;
    EXPECT_EQ(r->useFaults, c.expected) << c.value;
  }
  auto cap = Build<CCapacitorBehavior>(
      "(capacitorbehavior (prop DeviceType CAPACITOR) (prop IsSemi true))");
  ASSERT_TRUE(cap);
  EXPECT_EQ(cap->fullModel, 1);
  auto ind =
      Build<CInductorBehavior>("(inductorbehavior (prop DeviceType INDUCTOR) (prop IsSemi 0))");
  ASSERT_TRUE(ind);
  EXPECT_EQ(ind->fullModel, 0);
}

TEST(BehaviorBuilders, ValueArraysReplaceTheValuesAtTheirIndexesOnly) {
  // The untouched defaults, which show afterwards which slots the text changed.
  auto fresh = Make(4, "R1");
  ASSERT_GE(fresh->values.size(), 4u);
  auto r = Build<CBehavior>(
      "(primitivebehavior (prop DeviceType RESISTOR) (valuearray "
      "(prop resistance (value (prop strValue 10k) (prop type \"real\") (prop given) "
      "(prop arrayIndex 0))) "
      "(prop x (value (prop strValue 7) (prop type \"real\") (prop given) (prop arrayIndex 3))) "
      "(prop y (value (prop strValue 9) (prop type \"real\") (prop arrayIndex -1)))))");
  ASSERT_TRUE(r);
  // The entry with arrayIndex -1 matches no slot, so it must neither grow the array nor change a
  // value.
  ASSERT_EQ(r->values.size(), fresh->values.size());
  EXPECT_EQ(r->values[0]->GetText(), "10k");
  // The text stays as written while the number applies the suffix: "10k" reads as 10000.
  EXPECT_DOUBLE_EQ(r->values[0]->GetDouble(), 10000.0);
  // The arrayIndex picks the slot, not the property name: the entry called x lands in slot 3.
  EXPECT_EQ(r->values[3]->GetText(), "7");
  // Slots 1 and 2 lie between the two written ones and must keep both their text and their given
  // mark.
  for (int i : {1, 2}) {
    EXPECT_EQ(r->values[i]->GetText(), fresh->values[i]->GetText()) << i;
    EXPECT_EQ(r->values[i]->IsGiven(), fresh->values[i]->IsGiven()) << i;
  }
}

TEST(BehaviorBuilders, ModelPinsAreClonedIntoTheBehaviour) {
  auto b = Build<CBehavior>(
      "(primitivebehavior (prop DeviceType DIODE) "
      "(modelpin (prop name A) (prop symbolPin P1) (prop active 1)) "
      "(modelpin (prop name K) (prop ordinal 1)))");
  ASSERT_TRUE(b);
  ASSERT_EQ(b->GetModelPinCount(), 2);
  // The names list follows the order of the pins in the text.
  EXPECT_EQ(b->pinNames, (std::vector<std::string>{"A", "K"}));
  // The pin must point at the behaviour that now holds it, not at anything used while reading.
  EXPECT_EQ(b->GetModelPin(0)->owner, b.get());
  EXPECT_EQ(b->GetModelPin(0)->symbolPin, "P1");
  EXPECT_EQ(b->GetModelPin(0)->active, 1);
  EXPECT_EQ(b->GetModelPin(1)->active, 0);  // "active" is written only for an active pin
  EXPECT_EQ(b->GetModelPin(1)->GetListIndex(), 1);
}

TEST(BehaviorBuilders, AProcessModelChildJoinsTheDocument) {
  // Declared before the behaviours, so it is destroyed after them.
  CCktDoc doc;
  const std::string text =
      "(primitivebehavior (prop DeviceType DIODE) (prop modelName DMOD) "
      "(spicemodel (prop title DMOD) (prop modelDefnName \"\")))";
  auto d = Build<CBehavior>(text, &doc);
  ASSERT_TRUE(d);
  // The title is DMOD and the lookup uses "dmod", so models are found in any letter case.
  ASSERT_NE(doc.FindPrimitiveModel("dmod"), nullptr);
  EXPECT_EQ(doc.FindPrimitiveModel("dmod")->GetDocument(), &doc);
  // The same model read again is the one the document holds.
  auto again = Build<CBehavior>(text, &doc);
  int models = 0;
  // Slots may be null, so the occupied ones are counted instead of taking the container's size.
  // Reading the text twice must leave one.
  for (CElementInList* e : doc.m_processModels.Slots()) models += e != nullptr;
  EXPECT_EQ(models, 1);
  // Without a document nothing is shared.
  EXPECT_TRUE(Build<CBehavior>(text));
}

// --- Device lists --------------------------------------------------------------------------

TEST(BehaviorBuilders, ControlledSourcesTakeControllerNodesAndGain) {
  auto f = Build<CCCCSBehavior>(
      "(cccsbehavior (prop DeviceType CCCS) (prop controller Vsense) "
      "(prop gain (value (prop strValue 5) (prop type \"real\") (prop given) "
      "(prop paramIndex 1))))");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->controller, "Vsense");
  // A gain is held in two places, gainValue and the first entry of values, and reading has to fill
  // both.
  EXPECT_EQ(f->gainValue.GetText(), "5");
  EXPECT_EQ(f->gainValue.GetParamIndex(), 1);
  ASSERT_FALSE(f->values.empty());
  EXPECT_EQ(f->values[0]->GetText(), "5");

  auto e = Build<CVCVSBehavior>(
      "(vcvsbehavior (prop DeviceType VCVS) (prop controller \"\") (prop posNode in) "
      "(prop negNode  \"ref\") (prop gain 10))");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->posNode, "in");
  EXPECT_EQ(e->negNode, "ref");
  // The gain may also be a plain word, without the nested value list used for the first source.
  EXPECT_EQ(e->gainValue.GetText(), "10");

  // A list of another device's class takes no controlled-source settings.
  auto r = Build<CBehavior>("(cccsbehavior (prop DeviceType RESISTOR) (prop gain 3))");
  ASSERT_TRUE(r);
  // DeviceType decides the class, not the name of the list: a cccsbehavior list with type RESISTOR
  // builds a resistor, and its gain of 3 is ignored.
  EXPECT_TRUE(r->IsResistor());
  EXPECT_NE(r->values[0]->GetText(), "3");
}

TEST(BehaviorBuilders, NetworkAnalyzerSwitchAndArbitrarySource) {
  auto na =
      Build<CNetworkAnalyzerBeh>("(networkanalyzerbeh (prop DeviceType \"" + NameOfDeviceType(65) +
                                 "\") (prop mode 2) (prop z0 (value (prop strValue 75) "
                                 "(prop type \"real\") (prop given))))");
  ASSERT_TRUE(na);
  // Several property names differ from the fields they fill: mode sets setting, z0 sets
  // portResistance and, further down, expression sets equation.
  EXPECT_EQ(na->setting, 2);
  EXPECT_EQ(na->portResistance.GetText(), "75");
  EXPECT_DOUBLE_EQ(na->portResistance.GetDouble(), 75.0);

  auto s = Build<CSwitchBehavior>("(switchbehavior (prop DeviceType \"" + NameOfDeviceType(33) +
                                  "\") (prop controller C1))");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->controller, "C1");
  auto b = Build<CASRCBehavior>("(asrcbehavior (prop DeviceType \"" + NameOfDeviceType(39) +
                                "\") (prop expression \"v(a)*2\"))");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->equation, "v(a)*2");
}

// The written gain carries no table place; the gain parameter read back keeps its own, so a
// source whose gain parameter holds its place writes the same text again.
TEST(BehaviorBuilders, TheGainParameterReadBackKeepsItsTablePlace) {
  // Codes 17 and 18 are voltage controlled, 19 and 20 current controlled.
  for (int code : {17, 18, 19, 20}) {
    auto b = Make(code, "G1");
    ASSERT_FALSE(b->values.empty());
    b->values[0]->SetText("3");
    // Only the cast that fits the device's family succeeds, so one loop body serves all four
    // codes. The gain is set here as well as in values[0] to keep both copies equal.
    if (auto* v = dynamic_cast<CVoltageControlledSource*>(b.get())) v->gainValue.SetText("3");
    if (auto* c = dynamic_cast<CCurrentControlledSource*>(b.get())) c->gainValue.SetText("3");
    const std::string text = b->GetText();
    auto back = Build<CBehavior>(text);
    ASSERT_TRUE(back) << text;
    ASSERT_FALSE(back->values.empty());
    // Compared with the original's own index, which may differ between the four devices.
    EXPECT_EQ(back->values[0]->GetParamIndex(), b->values[0]->GetParamIndex()) << code;
    EXPECT_EQ(back->values[0]->GetText(), "3");
    EXPECT_EQ(back->GetText(), text);
  }
}

// As the controlled-source editors store a gain: the gain parameter takes it too.
void SetGainValue(CBehavior& b, const CValue& gain) {
  // A fatal assertion returns from this helper only, which is why the helper returns void and its
  // caller carries on.
  ASSERT_FALSE(b.values.empty());
  // The slot's index is saved and put back, so the entry keeps its place in the array whatever
  // index the gain carries.
  const int arrayIndex = b.values[0]->GetArrayIndex();
  b.values[0]->Assign(gain);
  b.values[0]->SetArrayIndex(arrayIndex);
}

// What each writer writes reads back to a behaviour that writes the same text.
TEST(BehaviorBuilders, WrittenBehavioursReadBackEqual) {
  std::vector<std::unique_ptr<CBehavior>> written;
  auto r = Make(4, "R1");
  // An unchecked cast: it relies on the factory making a CResistorBehavior for code 4. The same
  // holds for the other casts by code below.
  static_cast<CResistorBehavior&>(*r).fullModel = 1;
  r->values[0]->SetText("4k7");
  r->title = "Resistor";
  r->shorts = {"1", "2"};
  auto* pin = new CBehPin("A", "1", 1);
  pin->isBeginPair = 1;
  pin->isEndPair = 1;
  pin->pinClass = 1;
  pin->direction = 2;
  // Stays valid after the move below, because moving a unique_ptr leaves the object at the same
  // address.
  pin->owner = r.get();
  r->pins.Add(pin);
  written.push_back(std::move(r));
  auto c = Make(5, "Csemi1");
  c->values[0]->SetText("10n");
  written.push_back(std::move(c));
  // This one and the two made with codes 6 and 34 keep their defaults, which covers writing a
  // behaviour nobody has edited.
  written.push_back(Make(10, "Lmodel1"));
  written.push_back(Make(6, "D1"));
  for (int code : {17, 18}) {
    auto g = Make(code, "G1");
    auto& v = static_cast<CVoltageControlledSource&>(*g);
    v.controller = "R5";
    v.posNode = "a";
    v.negNode = "b";
    v.gainValue.SetText("2.5");
    // Without this the first entry of values would keep its default while gainValue holds 2.5, and
    // the two copies of the gain would disagree.
    SetGainValue(*g, v.gainValue);
    written.push_back(std::move(g));
  }
  for (int code : {19, 20}) {
    auto h = Make(code, "H1");
    auto& cc = static_cast<CCurrentControlledSource&>(*h);
    cc.controller = "Vs";
    cc.gainValue.SetText("100");
    SetGainValue(*h, cc.gainValue);
    written.push_back(std::move(h));
  }
  auto sw = Make(33, "S1");
  static_cast<CSwitchBehavior&>(*sw).controller = "V2";
  written.push_back(std::move(sw));
  written.push_back(Make(34, "W1"));
  auto asrc = Make(39, "B1");
  // The expression contains double quotes, so the written text has to protect them for the reader
  // to get the whole expression back.
  static_cast<CASRCBehavior&>(*asrc).equation = "i(V1)*\"q\"";
  written.push_back(std::move(asrc));

  // Compares text with text, so a field the writer leaves out cannot be noticed here. The class
  // name is checked too, since equal text alone would not show that the right class was built.
  for (const auto& b : written) {
    const std::string text = b->GetText();
    auto back = Build<CBehavior>(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->GetRuntimeClass().name, b->GetRuntimeClass().name);
    EXPECT_EQ(back->GetText(), text);
  }
}

// Markers, probes, code models and non-linear devices: each field read back as written, flags
// a writer leaves out reading clear.
TEST(BehaviorBuilders, ObserverCodeModelAndNonLinearBlocksReadBackEqual) {
  // The order matters: the checks after the loop pick entries by position, from the marker at 0 to
  // the two-port at 6. New cases belong at the end.
  std::vector<std::unique_ptr<CBehavior>> written;
  auto marker = Make(43, "M1");
  auto& m = static_cast<CMarkerBehavior&>(*marker);
  m.isNetName = 0;
  m.enableIC = 1;
  m.ic = "1";
  m.name = "vout";
  m.vname = "v\"x";
  // Has to follow the flag assignments, so that the parameters agree with the fields when the text
  // is written.
  m.WriteFlagsToParams();
  written.push_back(std::move(marker));
  auto probe = Make(98, "P1");
  static_cast<CProbeBehavior&>(*probe).vname = "vp";
  static_cast<CProbeBehavior&>(*probe).isPhaseDeg = 1;
  written.push_back(std::move(probe));
  auto code = Make(56, "A1");
  code->deviceType = 56;
  auto& x = static_cast<CXSpiceBehavior&>(*code);
  x.useAsPort = 0;
  x.isHex = 1;
  x.bitCount = 4;
  // Holds both CRLF line ends and double quotes; the field check below requires both to survive
  // unchanged.
  x.vectorText = "0 a\r\n1m \"f\"\r\n";
  written.push_back(std::move(code));
  auto table = Make(60, "R1");
  auto& r = static_cast<CPrimitiveBehaviorNL&>(*table);
  r.dataTable.order = 2;
  r.dataTable.useAbove = 1;
  r.dataTable.above = 0.1;
  // Tiny and negative on purpose: it is compared exactly below, so the written number must not be
  // rounded to zero.
  r.dataTable.below = -1e-30;
  r.dataTable.title = "R1_table ";
  r.dataTable.dataText = "0 0\n1m 1\n2m 3";
  written.push_back(std::move(table));
  auto equation = Make(61, "C1");
  auto& c = static_cast<CPrimitiveBehaviorNL&>(*equation);
  // Selects the equation in place of the table. The table case above leaves the mode alone and
  // reads back as 1.
  c.tableMode = 0;
  c.equation = "1u*v";
  written.push_back(std::move(equation));
  auto dig = Make(58, "D1");
  static_cast<CDigProbeBehavior&>(*dig).useAsPort = 0;
  written.push_back(std::move(dig));
  auto twoPort = Make(59, "N1");
  twoPort->deviceType = 59;
  // A double quote of the table text comes back as two apostrophes.
  static_cast<CTwoPortBehavior&>(*twoPort).tableText =
      "! ''S'' data\r\n# GHz S MA R 50\r\n1 0.9 -10\r\n";
  written.push_back(std::move(twoPort));

  for (const auto& b : written) {
    const std::string text = b->GetText();
    auto back = Build<CBehavior>(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->GetRuntimeClass().name, b->GetRuntimeClass().name);
    EXPECT_EQ(back->GetText(), text);
  }
  // From here on single fields are compared, which catches values that the text comparison cannot
  // show.
  auto markerBack = Build<CMarkerBehavior>(written[0]->GetText());
  ASSERT_TRUE(markerBack);
  EXPECT_EQ(markerBack->isNetName, 0);
  EXPECT_FALSE(markerBack->IsNetMarker());
  EXPECT_EQ(markerBack->enableIC, 1);
  // Reading must set the parameter as well as the field: flag 4 goes with enableIC.
  EXPECT_TRUE(markerBack->ParamFlag(4));
  EXPECT_EQ(markerBack->name, "vout");
  EXPECT_EQ(markerBack->vname, "v\"x");
  // Used without a null check, because the loop has already shown that this text builds an object
  // of the same class.
  EXPECT_EQ(Build<CProbeBehavior>(written[1]->GetText())->vname, "vp");
  auto codeBack = Build<CXSpiceBehavior>(written[2]->GetText());
  EXPECT_EQ(codeBack->useAsPort, 0);
  EXPECT_EQ(codeBack->isHex, 1);
  EXPECT_EQ(codeBack->bitCount, 4);
  EXPECT_EQ(codeBack->vectorText, "0 a\r\n1m \"f\"\r\n");
  auto twoPortBack = Build<CTwoPortBehavior>(written[6]->GetText());
  ASSERT_TRUE(twoPortBack);
  EXPECT_EQ(twoPortBack->tableText, "! ''S'' data\r\n# GHz S MA R 50\r\n1 0.9 -10\r\n");
  // Not assigned in this test, so the value comes from creating or reading the behaviour: 12 for a
  // two-port, 13 for a non-linear device.
  EXPECT_EQ(twoPortBack->modelClass, 12);
  // Changes the stored behaviour, so it comes after the loop and the checks that use the earlier
  // table. Each double quote turns into two apostrophes, so the text is changed by one round trip.
  static_cast<CTwoPortBehavior&>(*written[6]).tableText = "! \"S\" data\r\n";
  EXPECT_EQ(Build<CTwoPortBehavior>(written[6]->GetText())->tableText, "! ''S'' data\r\n");
  auto tableBack = Build<CPrimitiveBehaviorNL>(written[3]->GetText());
  EXPECT_EQ(tableBack->tableMode, 1);
  EXPECT_EQ(tableBack->dataTable.order, 2);
  EXPECT_EQ(tableBack->dataTable.below, -1e-30);
  EXPECT_EQ(tableBack->dataTable.dataText, "0 0\n1m 1\n2m 3");
  EXPECT_EQ(tableBack->modelClass, 13);
  auto equationBack = Build<CPrimitiveBehaviorNL>(written[4]->GetText());
  EXPECT_EQ(equationBack->tableMode, 0);
  EXPECT_EQ(equationBack->equation, "1u*v");
  EXPECT_EQ(Build<CDigProbeBehavior>(written[5]->GetText())->useAsPort, 0);
  // An unedited probe reads back as 1, which proves that the 0 above came from the text and not
  // from a default.
  EXPECT_EQ(Build<CDigProbeBehavior>(Make(58, "D2")->GetText())->useAsPort, 1);
}

TEST(BehaviorBuilders, AMarkersNullTextsReadEmpty) {
  auto m = Build<CMarkerBehavior>(
      "(MarkerBehavior (prop DeviceType \"MARKER\")(prop isProbe 1)(prop ic Null)"
      "(prop nodeSet \"NULL\")(prop name \"n1\"))");
  ASSERT_TRUE(m);
  // The word null stands for no text in any letter case, quoted or not.
  EXPECT_EQ(m->ic, "");
  EXPECT_EQ(m->nodeSet, "");
  EXPECT_EQ(m->isProbe, 1);
  // Not given in the text, so it must read as clear.
  EXPECT_EQ(m->isNetName, 0);
  // No WriteFlagsToParams call is made here, so building alone has to bring the parameters in line
  // with the flags.
  EXPECT_TRUE(m->ParamFlag(1));
  EXPECT_FALSE(m->ParamFlag(6));
}

// --- Model pins ----------------------------------------------------------------------------

TEST(BehaviorBuilders, AModelPinListSetsEveryPinField) {
  CCktDoc doc;
  auto pin = Build<CBehPin>(
      "(modelpin (prop name OUT) (prop ordinal 3) (prop symbolPin \"Y\") (prop active 1) "
      "(prop groupClass 2) (prop isBeginPair 1) (prop isEndPair 1) (prop bitNumber 5) "
      "(prop pinclass 2) (prop direction 1))",
      &doc);
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->name, "OUT");
  // The ordinal 3 and the bit number 5 differ, so swapping the two would fail.
  EXPECT_EQ(pin->ordinal, 3);
  EXPECT_EQ(pin->symbolPin, "Y");
  EXPECT_EQ(pin->active, 1);
  EXPECT_EQ(pin->groupClass, 2);
  EXPECT_EQ(pin->isBeginPair, 1);
  EXPECT_EQ(pin->isEndPair, 1);
  EXPECT_EQ(pin->bitNumber, 5);
  EXPECT_EQ(pin->pinClass, 2);
  EXPECT_EQ(pin->direction, 1);
  // A pin built on its own takes the document handed to the build, unlike the digital pin further
  // down.
  EXPECT_EQ(pin->GetDocument(), &doc);

  auto bare = Build<CBehPin>("(modelpin (prop name A) (prop isEndPair no))");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->active, 0);
  EXPECT_EQ(bare->isEndPair, 0);
  // The default direction is 3, so the 1 read above must have come from the text.
  EXPECT_EQ(bare->direction, 3);

  // The pin's own text reads back to the same text.
  const std::string text = pin->GetText();
  auto back = Build<CBehPin>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetText(), text);
}

TEST(BehaviorBuilders, ADigitalModelPinListFillsItsDelaysAndFlags) {
  CCktDoc doc;
  auto pin = Build<TModelPin>(
      "(digitalmodelpin (prop name Q) (prop pinclass 2) (prop direction 1) (prop active 1) "
      "(prop riseMin 1n) (prop riseTyp 2n) (prop riseMax 3n) (prop fallMin 4n) (prop fallTyp "
      "5n) (prop fallMax 6n) (prop riseTime 7n) (prop fallTime 8n) (prop customRiseTime 9n) "
      "(prop customFallTime 10n) (prop isDynamic 1) (prop isTriState 1) (prop isOpenCollector "
      "1) (prop isInverted 1) (prop delayCat 2) (prop forcedLevel 3) (prop forcedStrength 4) "
      "(prop forcedGiven 1) (prop wire W1) (prop subwire 2) (modelpin (prop name X)))",
      &doc);
  ASSERT_TRUE(pin);
  // The nested modelpin named X must not overwrite the outer pin's name.
  EXPECT_EQ(pin->name, "Q");
  EXPECT_EQ(pin->pinClass, 2);
  EXPECT_EQ(pin->direction, 1);
  EXPECT_EQ(pin->active, 1);
  const DigitalPinDelays& d = pin->delays;
  // The ten delays run from 1n to 10n without a repeat, so a value stored in the wrong field
  // always shows.
  const std::pair<const CValue*, double> delays[] = {
      {&d.riseMin, 1e-9},           {&d.riseTyp, 2e-9},  {&d.riseMax, 3e-9},
      {&d.fallMin, 4e-9},           {&d.fallTyp, 5e-9},  {&d.fallMax, 6e-9},
      {&d.riseTime, 7e-9},          {&d.fallTime, 8e-9}, {&pin->customRiseTime, 9e-9},
      {&pin->customFallTime, 10e-9}};
  for (const auto& [value, expected] : delays) {
    EXPECT_TRUE(value->IsGiven());
    EXPECT_EQ(value->GetType(), kTypeReal);
    // The tolerance allows for rounding when the suffix is applied, yet is a billionth of the
    // smallest delay, 1e-9.
    EXPECT_NEAR(value->GetDouble(), expected, 1e-18);
  }
  EXPECT_EQ(pin->isDynamic, 1);
  EXPECT_EQ(pin->isTriState, 1);
  EXPECT_EQ(pin->isOpenCollector, 1);
  EXPECT_EQ(pin->isInverted, 1);
  // The selection is read from the property delayCat; the default checked below is 1.
  EXPECT_EQ(pin->delays.selection, 2);
  EXPECT_EQ(pin->forcedLevel, 3);
  EXPECT_EQ(pin->forcedStrength, 4);
  EXPECT_EQ(pin->forcedGiven, 1);
  // Its owner gives it the document.
  EXPECT_EQ(pin->GetDocument(), nullptr);
  // Clone returns a new object that the test has to own. The cast then checks that the copy is a
  // full TModelPin and not just its base.
  std::unique_ptr<CElementInList> clone(pin->Clone());
  auto* copy = dynamic_cast<TModelPin*>(clone.get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->delays.fallMax.GetText(), "6n");

  // A list that names nothing else leaves the pin's built values.
  auto bare = Build<TModelPin>("(digitalmodelpin (prop name A))");
  ASSERT_TRUE(bare);
  // The typical rise delay counts as given even though the text never mentions it; its default
  // text is "0".
  EXPECT_TRUE(bare->delays.riseTyp.IsGiven());
  EXPECT_EQ(bare->delays.riseTyp.GetText(), "0");
  EXPECT_EQ(bare->delays.riseTime.GetText(), "10e-9");
  EXPECT_EQ(bare->delays.selection, 1);
  // The default level is 254, well apart from the 3 read above.
  EXPECT_EQ(bare->forcedLevel, 254);
  EXPECT_EQ(bare->active, 0);
}

// A digital model pin inside a behaviour list is no model pin of it.
TEST(BehaviorBuilders, DigitalModelPinsAreNotCommonModelPins) {
  auto b = Build<CBehavior>(
      "(primitivebehavior (prop DeviceType DIODE) (digitalmodelpin (prop name Q)))");
  // The ignored child must not make the whole behaviour fail to build.
  ASSERT_TRUE(b);
  EXPECT_EQ(b->GetModelPinCount(), 0);
}

// --- Part pins -----------------------------------------------------------------------------

TEST(BehaviorBuilders, MiniPartPinsReadTheirFieldsAndSharedFlag) {
  auto pin = Build<CMiniPartPin>(
      "(minipartpin (prop name \"1\") (prop nodeName n5) (prop modelPinName A) "
      "(prop symbolPinName P1) (prop eaglePadName pad1) (prop active 1) (prop bitNumber 3) "
      "(prop modelPinIndex 2) (prop symbolPinID 7) (prop type PWR+) (prop isShared true))");
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->m_name, "1");
  EXPECT_EQ(pin->m_nodeName, "n5");
  EXPECT_EQ(pin->m_modelPinName, "A");
  EXPECT_EQ(pin->m_symbolPinName, "P1");
  EXPECT_EQ(pin->m_eaglePadName, "pad1");
  EXPECT_EQ(pin->m_active, 1);
  EXPECT_EQ(pin->m_bitNumber, 3);
  EXPECT_EQ(pin->m_modelPinIndex, 2);
  EXPECT_EQ(pin->m_symbolPinID, 7);
  // The plus sign belongs to the word, although the text does not quote it.
  EXPECT_EQ(pin->m_type, "PWR+");
  EXPECT_EQ(pin->m_isShared, 1);
  // Three spellings of false; the word "true" in the pin above covers the other side.
  for (const char* value : {"no", "0", "FALSE"}) {
    auto p = Build<CMiniPartPin>(std::string("(minipartpin (prop isShared ") + value + "))");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_isShared, 0) << value;
  }

  const std::string text = pin->WriteText();
  auto back = Build<CMiniPartPin>(text);
  ASSERT_TRUE(back);
  // Comparing the two written texts covers the fields that WriteText puts out, without listing
  // them again.
  EXPECT_EQ(back->WriteText(), text);
}

}  // namespace
}  // namespace skemora
