/*
 * Checks the base behaviour class on its own and through behaviours made by the factory: pin
 * naming and matching, copying and assignment, lookups in lists and documents, and the routing of
 * parameter values. Most tests build pins and process models with the helpers AddPin and
 * MakeModel. Process models and parts are reference counted, so several tests take or drop
 * references by hand, and the order of those calls matters. Text lookups mostly ignore letter
 * case, but making pin names unique does not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BehaviorTestSupport.h"
#include "common/DeviceParams.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorVariants.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CWire.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using behaviortest::AddPin;
using behaviortest::MakeModel;

// Joins each pin's name and symbol pin with a slash, in list order, so one comparison covers both
// texts and the order of the pins.
std::vector<std::string> Names(const CBehavior& b) {
  std::vector<std::string> out;
  for (CElementInList* e : b.pins.Slots()) {
    const auto* p = static_cast<CBehPin*>(e);
    out.push_back(p->name + "/" + p->symbolPin);
  }
  return out;
}

// Names and symbol pins are checked against those of earlier pins as one pool: after A/X, the pin
// X/A becomes X_0/A_0. A pin whose own two texts are equal, as in A/A, is left alone. Blank texts
// count as well, so a second blank symbol pin turns into "_0".
TEST(Behavior, PinNamesAreMadeUniqueWithACounterPerPin) {
  const struct {
    std::vector<std::pair<std::string, std::string>> pins;
    std::vector<std::string> expected;
  } cases[] = {
      {{{"IN", ""}, {"IN", ""}, {"IN", ""}}, {"IN/", "IN_0/_0", "IN_1/_1"}},
      {{{"", "A"}, {"A", "B"}}, {"A/A", "A_0/B"}},
      {{{"A", "X"}, {"X", "A"}}, {"A/X", "X_0/A_0"}},
      {{{"a", "1"}, {"A", "2"}}, {"a/1", "A/2"}},  // letter case as written
  };
  for (const auto& c : cases) {
    CBehavior b;
    for (const auto& [name, symbol] : c.pins) AddPin(b, name, symbol);
    b.MakePinNamesUnique();
    EXPECT_EQ(Names(b), c.expected);
  }
}

// "b" fits the symbol pin of the first pin and the name of the second. The second is returned
// although it comes later, so names must be searched through the whole list before any symbol pin
// is tried.
TEST(Behavior, FindModelPinPrefersANameAnywhereOverASymbolPin) {
  CBehavior b;
  CBehPin* first = AddPin(b, "A", "B");
  CBehPin* named = AddPin(b, "B", "C");
  EXPECT_EQ(b.FindModelPin("b"), named);
  EXPECT_EQ(b.FindModelPin("C"), named);
  EXPECT_EQ(b.FindModelPin("a"), first);
  EXPECT_EQ(b.FindModelPin("Z"), nullptr);
}

TEST(Behavior, PinsMatchByNameOrSymbolPinAmongActivePins) {
  CBehavior none, alsoNone;
  // This pin is inactive, so both sides have zero active pins and match. Inactive pins take no
  // part in the comparison.
  AddPin(none, "X", "Y", 0);
  EXPECT_TRUE(none.PinsMatch(alsoNone));

  CBehavior a, b;
  AddPin(a, "IN", "1");
  AddPin(a, "OUT", "2");
  AddPin(b, "in", "9");
  AddPin(b, "Q", "2");
  // One shared text is enough for a pair: IN and in agree by name in spite of the letter case,
  // while OUT and Q agree only through symbol pin 2.
  EXPECT_TRUE(a.PinsMatch(b));
  AddPin(b, "EXTRA", "3");
  EXPECT_FALSE(a.PinsMatch(b));  // active counts differ

  CBehavior blank, other;
  AddPin(blank, "", "");
  AddPin(other, "", "");
  EXPECT_FALSE(blank.PinsMatch(other));  // empty texts never match
}

TEST(Behavior, PinListsEqualComparesPositionByPosition) {
  CBehavior a, b;
  AddPin(a, "A", "1");
  AddPin(a, "B", "2");
  AddPin(b, "a", "1");
  AddPin(b, "b", "2");
  EXPECT_TRUE(a.PinListsEqual(b));
  // The names and symbol pins still agree here, so it is the direction alone that makes the lists
  // unequal.
  b.pins.GetAt(1)->direction = 1;
  EXPECT_FALSE(a.PinListsEqual(b));
  AddPin(a, "C", "3");
  EXPECT_FALSE(a.PinListsEqual(b));
}

// The first two names come from the resistor's descriptor, not from its pins. The third pin has no
// terminal there, so its own name is used without the trailing blanks. An index outside the list
// gives an empty text and no error.
TEST(Behavior, TerminalAndSymbolNamesByIndex) {
  std::unique_ptr<CBehavior> r(CreateBehaviorByType(4, "R1"));
  AddPin(*r, "P  ", "1  ");
  AddPin(*r, "N", "2");
  AddPin(*r, "third ", "3 ");
  EXPECT_EQ(r->GetTerminalName(0), "R+");
  EXPECT_EQ(r->GetTerminalName(1), "R-");
  EXPECT_EQ(r->GetTerminalName(2), "third");
  EXPECT_EQ(r->GetTerminalName(3), "");
  EXPECT_EQ(r->GetTerminalName(-1), "");
  EXPECT_EQ(r->GetPinSymbolName(0), "1");
  EXPECT_EQ(r->GetPinSymbolName(3), "");
  std::unique_ptr<CBehavior> macro(CreateBehaviorByType(35, "X1"));
  AddPin(*macro, "IN ", "");
  // A macro-model's pin names are its subcircuit's nodes, as written.
  EXPECT_EQ(macro->GetTerminalName(0), "IN ");
}

TEST(Behavior, ACopyHasItsOwnPinsNoProcessModelAndTheTitleAsOriginal) {
  CBehavior b;
  b.title = "Q2N2222";
  b.originalTitle = "older";
  b.description = "d";
  b.refname = "Q1";
  b.deviceType = 26;
  b.useFaults = 1;
  b.shorts = {"1;2"};
  AddPin(b, "C", "1");
  AddPin(b, "B", "2", 0);
  CPrimitiveModel* model = MakeModel("QMOD", {"bf"});
  // The behaviour takes the only reference on the model. Setting null at the end of the test
  // releases it again.
  b.SetProcessModel(model);
  EXPECT_EQ(model->GetRefCount(), 1);

  CBehavior copy(b);
  EXPECT_EQ(copy.title, "Q2N2222");
  EXPECT_EQ(copy.originalTitle, "Q2N2222");
  EXPECT_EQ(copy.processModel, nullptr);
  // The copy starts with no references of its own. Taking over the source's count would keep it
  // alive for holders that don't exist.
  EXPECT_EQ(copy.GetRefCount(), 0);
  EXPECT_EQ(copy.description, "d");
  EXPECT_EQ(copy.shorts, b.shorts);
  EXPECT_EQ(copy.useFaults, 1);
  ASSERT_EQ(copy.pins.GetSize(), 2);
  EXPECT_NE(copy.pins.GetAt(0), b.pins.GetAt(0));
  // The copied pin must point to its new behaviour. An owner left at the source would dangle once
  // the source is gone.
  EXPECT_EQ(copy.pins.GetAt(0)->owner, &copy);
  EXPECT_EQ(copy.pinNames, std::vector<std::string>{"C"});  // the active pins' names
  b.SetProcessModel(nullptr);
}

TEST(Behavior, AssignmentCopiesWhatThePartNamesAndLeavesTheRest) {
  CBehavior from, to;
  from.title = "T";
  from.refname = "R7";
  from.deviceType = 4;
  from.description = "from";
  from.modelname = "M";
  from.categoryID = 3;
  from.useFaults = 1;
  AddPin(from, "A", "1");
  to.description = "mine";
  to.modelname = "keep";
  // The pointer is kept to show that assignment with equal pin counts writes into the existing pin
  // objects, so pointers to them stay valid. With unequal counts the list grows to the size of the
  // source's.
  CBehPin* kept = AddPin(to, "Z", "9");
  to.AssignFrom(from);
  EXPECT_EQ(to.title, "T");
  EXPECT_EQ(to.originalTitle, "T");
  EXPECT_EQ(to.refname, "R7");
  EXPECT_EQ(to.deviceType, 4);
  EXPECT_EQ(to.categoryID, 3);
  EXPECT_EQ(to.useFaults, 1);
  EXPECT_EQ(to.description, "mine");
  EXPECT_EQ(to.modelname, "keep");
  // Same pin count: the pin is kept and takes the other's data.
  EXPECT_EQ(to.pins.GetAt(0), kept);
  EXPECT_EQ(kept->name, "A");
  AddPin(from, "B", "2");
  to.AssignFrom(from);
  ASSERT_EQ(to.pins.GetSize(), 2);
  EXPECT_EQ(to.pins.GetAt(1)->owner, &to);
}

// A behaviour without a part of its own asks the one that encloses it: innermost, inner, then
// outer, which is the only one attached.
TEST(Behavior, GetPartFollowsTheEnclosingBehaviours) {
  CPart part;
  CBehavior outer, inner, innermost;
  inner.SetParentLink(&outer);
  innermost.SetParentLink(&inner);
  EXPECT_EQ(innermost.GetPart(), nullptr);
  outer.AttachToPart(&part);
  EXPECT_EQ(innermost.GetPart(), &part);
  // The links now run outer, innermost, inner and back to outer. With the part detached as well,
  // nothing but a guard against loops can end the search, and the result is null.
  outer.SetParentLink(&innermost);  // a loop ends the walk
  outer.AttachToPart(nullptr);
  EXPECT_EQ(innermost.GetPart(), nullptr);
}

TEST(Behavior, NamesCarryTheDocumentSuffixAndBlanksBecomeUnderscores) {
  CBehavior b;
  b.title = "my model";
  EXPECT_EQ(b.GetName(), "my_model");
  CCktDoc doc;
  doc.nodeNameSuffix = "_x1";
  b.SetDocument(&doc);
  EXPECT_EQ(b.GetName(), "my_model_x1");

  // Both entries have the same name once letter case is ignored. The first search may return the
  // behaviour itself, while the second passes over it and finds the other.
  CMyObArray list;
  CBehavior other;
  other.title = "MY MODEL";
  other.SetDocument(&doc);
  list.Add(&b);
  list.Add(&other);
  CBehavior* found = nullptr;
  EXPECT_TRUE(b.FindSameNamed(list, found));
  EXPECT_EQ(found, &b);
  EXPECT_TRUE(b.FindOtherSameNamed(list, found));
  EXPECT_EQ(found, &other);
  // The entries are local objects that the list must not dispose of, so it is emptied before it
  // goes out of scope.
  list.RemoveAll();
  b.modelname = "a b";
  EXPECT_EQ(b.WriteDeviceParams(0, false, false), "a_b");
}

TEST(Behavior, ASharingPartUsesThisBehaviourOrTheSameModelNameOfItsFamily) {
  CCktDoc doc;
  // Puts a behaviour into a part of the document. The part is retained by hand after Add, so the
  // list's entry is backed by a reference.
  auto place = [&](CBehavior* b) {
    auto* part = new CPart;
    part->SetBehavior(b);
    doc.parts.Add(part);
    part->Retain();
    return part;
  };
  auto* macro = static_cast<CBehavior*>(CreateBehaviorByType(35, "X1"));
  macro->modelname = "OPA";
  auto* primitive = static_cast<CBehavior*>(CreateBehaviorByType(6, "D1"));
  primitive->modelname = "opa";
  CPart* primitivePart = place(primitive);
  CPart* macroPart = place(macro);

  // The probe is never placed in a part, which is why the test deletes it itself at the end.
  auto* probe = static_cast<CBehavior*>(CreateBehaviorByType(35, "X2"));
  probe->modelname = "Opa";
  CPart* out = nullptr;
  EXPECT_TRUE(probe->FindSharingBehavior(doc.parts, nullptr, out));
  EXPECT_EQ(out, macroPart);  // the diode is of the other family
  // The second argument names a part to leave out. With the macro's part excluded only the diode
  // is left, and it doesn't count although its model name matches.
  EXPECT_FALSE(probe->FindSharingBehavior(doc.parts, macroPart, out));
  EXPECT_TRUE(macro->FindSharingBehavior(doc.parts, nullptr, out));
  EXPECT_EQ(out, macroPart);
  EXPECT_TRUE(primitive->FindSharingBehavior(doc.parts, primitivePart, out) == false);
  // Two behaviours without a model name must not be taken for sharing one, or all unnamed ones
  // would seem to use the same model.
  probe->modelname.clear();
  auto* unnamed = static_cast<CBehavior*>(CreateBehaviorByType(35, "X3"));
  place(unnamed);
  EXPECT_FALSE(probe->FindSharingBehavior(doc.parts, macroPart, out));
  delete probe;
}

TEST(Behavior, ParameterValuesReachTheDeviceAndTheProcessModel) {
  std::unique_ptr<CBehavior> r(CreateBehaviorByType(4, "R1"));
  auto* resistance = new CValue(kTypeReal, 0);
  auto* temp = new CValue(kTypeReal, 1);
  // The empty slot puts temp at position 2 while its parameter index is 1. Lookups must therefore
  // step over null entries and go by the index stored in the value, not by the position.
  r->values = {resistance, nullptr, temp};
  CPrimitiveModel* model = MakeModel("RMOD", {"tc1", "temp"});
  r->SetProcessModel(model);

  r->SetParamValue("RESISTANCE", "10k");
  EXPECT_EQ(resistance->GetText(), "10k");
  EXPECT_TRUE(resistance->IsGiven());
  // Both the device and the model have a temp, so one call sets both. TC1 exists only in the model
  // and reaches just that one.
  r->SetParamValue("temp", "50");
  EXPECT_EQ(temp->GetText(), "50");
  EXPECT_EQ(model->GetValue(1)->GetText(), "50");
  EXPECT_NE(model->GetValue(0)->GetText(), "50");
  r->SetParamValue("TC1", "0.01");
  EXPECT_EQ(model->GetValue(0)->GetText(), "0.01");
  EXPECT_EQ(r->FindParamValue("tc1"), model->GetValue(0));
  // When both have the parameter, the device's value is returned and the model's is hidden behind
  // it.
  EXPECT_EQ(r->FindParamValue("temp"), temp);
  EXPECT_EQ(r->GetParamValueText("resistance"), "10k");
  EXPECT_FALSE(r->HasParam("nothing"));
  // The count comes from the resistor's descriptor, not from the list of values, which has three
  // slots here.
  EXPECT_EQ(r->GetParamCount(), 12);
  ASSERT_NE(r->FindParamInfo("W"), nullptr);
  EXPECT_EQ(r->FindParamInfo("W")->id, 2);
  r->SetProcessModel(nullptr);
}

TEST(Behavior, TolerancesTakeGaussianOnlyWhenNoDistributionIsNamed) {
  std::unique_ptr<CBehavior> r(CreateBehaviorByType(4, "R1"));
  auto* resistance = new CValue(kTypeReal, 0);
  auto* temp = new CValue(kTypeReal, 1);
  // This value already has a distribution and a group. Setting a new tolerance must change only
  // the tolerance, while the plain resistance value gets Gaussian because it has none.
  temp->SetDeviceTolerance("1%", "Uniform", 2);
  r->values = {resistance, temp};
  r->SetTolerance("resistance", "5%");
  EXPECT_EQ(resistance->GetDistribution(), "Gaussian");
  EXPECT_EQ(resistance->GetTolerance(), "5%");
  r->SetTolerance("temp", "5%");
  EXPECT_EQ(temp->GetDistribution(), "Uniform");
  EXPECT_EQ(temp->GetTolerance(), "5%");
  EXPECT_EQ(temp->GetGroup(), 2);
  // An empty tolerance clears the distribution along with it, so setting a tolerance again later
  // would start from Gaussian.
  r->SetTolerance("temp", "");
  EXPECT_EQ(temp->GetDistribution(), "");
  EXPECT_EQ(temp->GetTolerance(), "");
}

TEST(Behavior, ResolveModelAttachesTheDocumentsModelOfItsName) {
  CCktDoc doc;
  CPrimitiveModel* first = MakeModel("QA", {"bf"});
  CPrimitiveModel* second = MakeModel("QB", {"bf"});
  doc.m_processModels.Add(first);
  // The list's reference is taken by hand, so each model starts at 1. Attaching a model to the
  // behaviour makes it 2, and switching to another takes it back to 1.
  first->Retain();
  doc.m_processModels.Add(second);
  second->Retain();
  {
    CBehavior b;
    b.modelname = "qb";
    b.ResolveModel(&doc);
    EXPECT_EQ(b.processModel, second);
    EXPECT_EQ(second->GetRefCount(), 2);
    b.modelname = "QA";
    b.ResolveModel(&doc);
    EXPECT_EQ(b.processModel, first);
    EXPECT_EQ(second->GetRefCount(), 1);
    EXPECT_EQ(first->GetRefCount(), 2);
    b.modelname = "none";
    b.ResolveModel(&doc);
    EXPECT_EQ(b.processModel, first);  // nothing of that name: the model stays

    CPrimitiveModel* found = nullptr;
    EXPECT_TRUE(b.FindSameModel(doc.m_processModels, found));
    EXPECT_EQ(found, first);
    // This search leaves out the model already attached, and the document has no second one named
    // QA.
    EXPECT_FALSE(b.FindOtherSameModel(doc.m_processModels, found));
  }
  // The behaviour has gone out of scope and released its model, which leaves the list's reference
  // alone.
  EXPECT_EQ(first->GetRefCount(), 1);
}

TEST(Behavior, DefaultPinClassesAndOwners) {
  CBehavior b;
  AddPin(b, "A", "1");
  CBehPin* digital = AddPin(b, "B", "2");
  // The second pin already has a class. Setting defaults must leave it digital and make only the
  // unclassed pin analog.
  digital->pinClass = 2;
  EXPECT_EQ(b.SetDefaultPinClasses(), 2);
  EXPECT_TRUE(b.pins.GetAt(0)->IsAnalog());
  EXPECT_TRUE(digital->IsDigital());
  CBehavior other;
  digital->owner = &other;
  b.SetPinOwners();
  EXPECT_EQ(digital->owner, &b);
  b.SetRefName("U4");
  EXPECT_EQ(b.refname, "U4");
  EXPECT_EQ(b.refroot, "U4");
}

TEST(Behavior, ClearingPinWiresLeavesTheWiresAlone) {
  CWire w;
  CBehavior b;
  CBehPin* pin = AddPin(b, "A", "1");
  w.AddModelPin(pin);
  pin->wire = &w;
  // Only the pin's side of the connection is cleared. The wire still lists the pin, so whoever
  // calls this has to deal with the wire's side.
  b.ClearPinWires();
  EXPECT_TRUE(pin->wires.empty());
  EXPECT_EQ(pin->wire, nullptr);
  EXPECT_TRUE(w.HasModelPin(pin));
  // Locals are destroyed in reverse order, so the behaviour goes before the wire. The wire gives
  // up its pointer to the pin while the pin still exists.
  w.RemoveModelPin(pin);
}

TEST(Behavior, TheModelClass11VariantAnswersAsADigitalBehaviour) {
  CModelClass11Behavior digital;
  EXPECT_TRUE(digital.IsDigital());
  EXPECT_TRUE(digital.IsDigitalInterface());
  EXPECT_FALSE(digital.IsGround());
  // The variant reports the runtime class of the base, so code that goes by this name can't tell
  // the two apart and has to ask IsDigital.
  EXPECT_EQ(digital.GetRuntimeClass().name, CBehavior::StaticClass().name);
  CBehavior base;
  EXPECT_FALSE(base.IsDigital());
  EXPECT_EQ(base.GetReading(), kNoReading);
  EXPECT_EQ(base.GetModelClass(), 0);
  base.deviceType = 57;
  EXPECT_EQ(base.GetModelClass(), 10);
  base.modelAvailable = base.modelRequired = 1;
  // On the base class this call returns 0, clears both flags and selects no descriptor, even for
  // code 4, for which the factory's resistor has one.
  EXPECT_EQ(base.SetDeviceType(4), 0);
  EXPECT_EQ(base.modelAvailable, 0);
  EXPECT_EQ(base.deviceRecord, nullptr);
}

}  // namespace
}  // namespace skemora
