/*
 * Checks how a circuit document shares models among its parts: identical content is merged into
 * one object, a clash of names is settled by a scripted dialog answer or a suffix, and what nobody
 * uses is purged. The fixture registers a single transistor type, NPN, against which model cards
 * are parsed, and its helpers give each part a fresh model of its own. The conflict tests then
 * pass the part to ResolveModelConflicts and compare pointers, because sharing means that two
 * parts end up on the same object. Scripted answers must be set before the call that asks for
 * them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

// A macro-model whose content is its text; ground by flag.
class SharedBehavior : public CBehavior {
 public:
  CElementInList* Clone() const override { return new SharedBehavior(*this); }
  bool IsGround() const override { return ground; }
  // Only the text decides, so names and flags never make two of these differ. The cast is
  // unchecked: the other behavior must be a SharedBehavior too.
  bool ModelDiffers(const CBehavior& other) const override {
    return extraText != static_cast<const SharedBehavior&>(other).extraText;
  }
  // Copies the text alone and keeps this object's identity, name and title. Parts that already
  // point here therefore see the new text without being relinked.
  CBehavior* AssignFrom(const CBehavior& other) override {
    extraText = other.extraText;
    return this;
  }
  bool ground = false;
};

class SharedModelsTest : public ::testing::Test {
 protected:
  CCktDoc doc;
  // Put on the document's list in SetUp and not deleted by the fixture.
  CPrimitiveModelType* npn = nullptr;

  void SetUp() override {
    Context().currentDocument = &doc;
    npn = new CPrimitiveModelType;
    npn->name = "NPN";
    npn->modelClass = 3;
    npn->identifiers = {"npn"};
    int i = 0;
    for (const char* name : {"bf", "is"}) {
      auto definition = std::make_unique<CParmDefn>();
      definition->name = name;
      definition->type = kParmSet | kParmAsk | kParmReal;
      definition->paramID = i + 1;
      definition->modelType = "Process";
      definition->isInput = 1;
      definition->isOutput = 1;
      // The increment waits until paramID has read i, so bf gets ID 1 with index 0 and is gets ID
      // 2 with index 1.
      definition->arrayIndex = static_cast<std::int16_t>(i++);
      npn->definitions.push_back(std::move(definition));
    }
    CCktDoc::AddToSharedList(doc.m_modelTypes, npn);
    npn->SetDocument(&doc);
  }
  // Runs before the fixture's members are destroyed, so the context does not keep pointing at a
  // dead document.
  void TearDown() override { Context().currentDocument = nullptr; }

  // The model is put on no shared list here; a test adds it itself or leaves that to
  // ResolveModelConflicts. A card that fails to parse is reported with its text, and the test goes
  // on.
  CPrimitiveModel* Model(const std::string& text) {
    auto* model = new CPrimitiveModel;
    model->SetDocument(&doc);
    EXPECT_EQ(model->SetFromSpiceText(text), 1) << text;
    return model;
  }
  // Adds the part without resolving anything, so parts with equal model names hold separate
  // objects until the test asks for resolution.
  CPart* Part(const std::string& name, CBehavior* b) {
    auto* part = new CPart;
    part->SetDocument(&doc);
    part->SetRefName(name);
    part->SetBehavior(b);
    part->AddToList(doc.parts);
    part->Retain();
    return part;
  }
  // A transistor part using its own new model.
  CPart* Transistor(const std::string& name, const std::string& card) {
    // Two calls with the same card build two distinct models, so a pointer match later on can only
    // come from sharing.
    auto* b = new CBehavior;
    b->deviceType = 26;
    CPrimitiveModel* model = Model(card);
    b->SetProcessModel(model);
    return Part(name, b);
  }
  CPart* Macro(const std::string& name, const std::string& modelName, const std::string& content) {
    auto* b = new SharedBehavior;
    b->deviceType = 35;
    b->modelClass = kBehaviorMacroModel;
    b->modelname = modelName;
    b->title = modelName;
    // This is what ModelDiffers compares: "opamp" with "A" twice is shared, while "opamp" with "A"
    // and then "B" is a conflict.
    b->extraText = content;
    return Part(name, b);
  }
  // Null slots are skipped, so the result is the number of elements held, not the number of slots.
  int Filled(const CMyObArray& list) const {
    int n = 0;
    for (CElementInList* e : list.Slots()) n += e ? 1 : 0;
    return n;
  }
  // Gives an empty text when the card set no bf, so a comparison fails with a readable value
  // instead of a null dereference.
  std::string Bf(const CPrimitiveModel* model) const {
    CValue* value = model->FindGivenValueByName("bf");
    return value ? value->GetText() : "";
  }
};

TEST_F(SharedModelsTest, ModelTypesOfATakenNameAreSharedOrSuffixed) {
  auto* same = static_cast<CPrimitiveModelType*>(npn->Clone());
  const int count = npn->GetRefCount();
  // An identical type is refused, but the call still takes a reference on the held type for the
  // caller, hence the count of one more.
  EXPECT_FALSE(doc.AddModelType(same));
  EXPECT_EQ(npn->GetRefCount(), count + 1);
  npn->Release();  // the caller's reference on the held type
  EXPECT_EQ(Filled(doc.m_modelTypes), 1);
  // A refused type is not taken over, so it stays the caller's to delete.
  delete same;
  for (const char* expected : {"NPN_", "NPN__"}) {
    auto* other = static_cast<CPrimitiveModelType*>(npn->Clone());
    // One more identifier makes the clone differ under the same name. The first becomes NPN_; the
    // second finds NPN and NPN_ both taken and becomes NPN__.
    other->identifiers.push_back(expected);
    EXPECT_TRUE(doc.AddModelType(other));
    EXPECT_EQ(other->name, expected);
    EXPECT_EQ(doc.FindModelType(expected), other);
  }
  EXPECT_EQ(doc.FindModelType("npn"), npn);
}

TEST_F(SharedModelsTest, ParamSubDefinitionsOfATakenNameAreKeptOnceOrSuffixed) {
  const auto make = [](const std::string& name, const std::string& text) {
    auto* type = new CParamSubModelType;
    type->name = name;
    type->subText = text;
    return type;
  };
  CParamSubModelType* first = make("OpAmp1", ".subckt OpAmp1 a b\r\n.ends\r\n");
  EXPECT_TRUE(doc.AddParamSubModelType(first));
  EXPECT_FALSE(doc.AddParamSubModelType(make("OpAmp1", ".subckt OpAmp1 a b\r\n.ends\r\n")));
  EXPECT_EQ(Filled(doc.m_paramSubTypes), 1);
  // Names clash without regard to case, yet the suffix goes on the spelling given, so this becomes
  // opamp1_ and not OpAmp1_.
  CParamSubModelType* second = make("opamp1", ".subckt OpAmp1 a b c\r\n.ends\r\n");
  EXPECT_TRUE(doc.AddParamSubModelType(second));
  EXPECT_EQ(second->name, "opamp1_");
  // OpAmp1 is taken, and OpAmp1_ matches the second type's opamp1_ when case is ignored, so a
  // second underscore is needed.
  CParamSubModelType* third = make("OpAmp1", ".subckt OpAmp1 a\r\n.ends\r\n");
  EXPECT_TRUE(doc.AddParamSubModelType(third));
  EXPECT_EQ(third->name, "OpAmp1__");
  EXPECT_EQ(doc.FindParamSubModelType("opamp1"), first);
  EXPECT_EQ(doc.FindParamSubModelType("OPAMP1__"), third);
  // Empties the list and the name map together, and the primitive types with them: NPN can no
  // longer be found, so npn must not be used from here on.
  doc.ReleaseModelTypes();
  EXPECT_TRUE(doc.m_paramSubTypes.IsEmpty());
  EXPECT_TRUE(doc.m_mapParamSubTypes.empty());
  EXPECT_EQ(doc.FindModelType("NPN"), nullptr);
}

TEST_F(SharedModelsTest, PurgeKeepsWhatIsUsedOrHeldAndReleasesTheRest) {
  CPart* q1 = Transistor("Q1", ".model used npn bf=100");
  doc.ResolveModelConflicts(q1);
  CPrimitiveModel* held = Model(".model held npn bf=1");
  CCktDoc::AddToSharedList(doc.m_processModels, held);
  held->Retain();  // a dialog still holds it
  // Only the list holds this one and no part uses it, which makes it the one process model that
  // may go.
  CCktDoc::AddToSharedList(doc.m_processModels, Model(".model unused npn bf=2"));
  auto* ground = new SharedBehavior;
  ground->ground = true;
  ground->deviceType = 35;
  ground->modelClass = kBehaviorMacroModel;
  Part("G1", ground);
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, ground);
  // The order matters: old marks are wiped, models in use are marked, and the purge then drops
  // what is neither marked nor held elsewhere.
  doc.ClearModelMarks();
  doc.MarkUsedModels(false, false);
  // A ground is left unmarked even though a part uses it, so its survival below rests on the
  // references alone.
  EXPECT_EQ(ground->marked, 0);
  doc.PurgeUnusedModels();
  EXPECT_NE(doc.FindPrimitiveModel("used"), nullptr);
  EXPECT_EQ(doc.FindPrimitiveModel("held"), held);
  EXPECT_EQ(doc.FindPrimitiveModel("unused"), nullptr);
  EXPECT_EQ(Filled(doc.m_processModels), 2);
  // The ground's shared entry is held by its part as well as the list.
  EXPECT_EQ(doc.m_sharedBehaviors.IndexOf(ground), 0);
  held->Release();
  EXPECT_EQ(doc.CountPartsUsingModel(doc.FindPrimitiveModel("used")), 1);
  // The part given second is left out of the search, so Q1 may keep its own name. With null nobody
  // is left out, and "q1" clashes with Q1 despite the case.
  EXPECT_TRUE(doc.IsPartRefNameFree("q1", q1));
  EXPECT_FALSE(doc.IsPartRefNameFree("q1", nullptr));
}

TEST_F(SharedModelsTest, IdenticalProcessModelIsSharedAndADifferentOneAsks) {
  CPart* q1 = Transistor("Q1", ".model QN npn bf=100");
  doc.ResolveModelConflicts(q1);
  CPrimitiveModel* shared = doc.FindPrimitiveModel("QN");
  const int count = shared->GetRefCount();
  CPart* q2 = Transistor("Q2", ".model QN npn bf=100");
  doc.ResolveModelConflicts(q2);
  EXPECT_EQ(q2->GetBehavior()->GetProcessModel(), shared);
  // Q2 let go of its own copy and took one reference on the held model, so the count rises by
  // exactly one.
  EXPECT_EQ(shared->GetRefCount(), count + 1);
  EXPECT_EQ(Filled(doc.m_processModels), 1);
  EXPECT_EQ(doc.CountPartsUsingModel(shared), 2);

  testing::ScriptedModelDialogs dialogs;
  // Closed without OK, then use existing: the circuit's model stays as it was.
  for (std::optional<int> answer :
       {std::optional<int>(), std::optional<int>(kConflictUseExisting)}) {
    dialogs.conflicts = {answer};
    CPart* q3 = Transistor("Q3", ".model QN npn bf=300");
    doc.ResolveModelConflicts(q3);
    EXPECT_EQ(dialogs.asked.back(), "625:qn");
    EXPECT_EQ(q3->GetBehavior()->GetProcessModel(), shared);
    EXPECT_EQ(Bf(shared), "100");
    EXPECT_EQ(Filled(doc.m_processModels), 1);
  }
  // Replacing writes the new values into the shared object instead of swapping it, so Q1 also
  // reads 250 while every pointer stays the same.
  dialogs.conflicts = {kConflictReplace};
  CPart* q4 = Transistor("Q4", ".model QN npn bf=250");
  doc.ResolveModelConflicts(q4);
  EXPECT_EQ(q4->GetBehavior()->GetProcessModel(), shared);
  EXPECT_EQ(q1->GetBehavior()->GetProcessModel(), shared);
  EXPECT_EQ(Bf(shared), "250");

  // Making unique takes two answers, first the choice and then the name. The last question logged
  // is therefore 626, and QN itself keeps 250.
  dialogs.conflicts = {kConflictMakeUnique};
  dialogs.names = {std::string("QN5")};
  CPart* q5 = Transistor("Q5", ".model QN npn bf=50");
  doc.ResolveModelConflicts(q5);
  EXPECT_EQ(dialogs.asked.back(), "626:qn");
  EXPECT_EQ(q5->GetBehavior()->GetProcessModel(), doc.FindPrimitiveModel("QN5"));
  EXPECT_EQ(Bf(doc.FindPrimitiveModel("QN5")), "50");
  EXPECT_EQ(Bf(shared), "250");
}

TEST_F(SharedModelsTest, UniqueModelsSettingRenamesAfterThePartWithoutAsking) {
  DocContext().uniqueModels = 1;
  // Nothing clashes yet, so the plain name goes to this part.
  doc.ResolveModelConflicts(Transistor("Q0", ".model name npn bf=1"));
  testing::ScriptedModelDialogs dialogs;
  // Both rounds place a part called Q1. The second finds name_Q1 taken and adds _0, although its
  // card is the same as the first round's.
  for (const char* expected : {"name_Q1", "name_Q1_0"}) {
    CPart* q1 = Transistor("Q1", ".model name npn bf=7");
    doc.ResolveModelConflicts(q1);
    EXPECT_EQ(q1->GetBehavior()->GetProcessModel()->GetTitle(), expected);
    EXPECT_EQ(doc.FindPrimitiveModel(expected), q1->GetBehavior()->GetProcessModel());
  }
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(SharedModelsTest, ReadProcessModelIdenticalToAHeldOneIsRemapped) {
  CPrimitiveModel* held = Model(".model QN npn bf=100");
  EXPECT_TRUE(doc.AddProcessModelsChecked(held, nullptr));
  CPrimitiveModel* read = Model(".model qn npn bf=100");
  // Index 7 is the number by which the read model is known. Since it equals the held QN apart from
  // case, it is refused and 7 is mapped to the held object, so references by that number can be
  // redirected.
  read->SetListIndex(7);
  std::map<int, CElementInList*> remap;
  EXPECT_FALSE(doc.AddProcessModelsChecked(read, &remap));
  EXPECT_EQ(remap[7], held);
  EXPECT_EQ(Filled(doc.m_processModels), 1);
}

TEST_F(SharedModelsTest, LibrarySubcircuitPartIsNeverExamined) {
  CPart* first = Macro("X1", "opamp", "A");
  doc.ResolveModelConflicts(first);
  // Same name with other content would normally raise a conflict; the flag set next makes
  // resolution leave the part alone.
  CPart* library = Macro("X2", "opamp", "B");
  library->m_UseLibrarySubcircuit = 1;
  testing::ScriptedModelDialogs dialogs;
  CBehavior* own = library->GetBehavior();
  doc.ResolveModelConflicts(library);
  EXPECT_EQ(library->GetBehavior(), own);
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(Filled(doc.m_sharedBehaviors), 1);
}

TEST_F(SharedModelsTest, MacroModelConflictsShareReplaceOrRename) {
  CPart* x1 = Macro("X1", "opamp", "A");
  doc.ResolveModelConflicts(x1);
  CBehavior* shared = x1->GetBehavior();
  CPart* x2 = Macro("X2", "opamp", "A");
  doc.ResolveModelConflicts(x2);
  EXPECT_EQ(x2->GetBehavior(), shared);

  testing::ScriptedModelDialogs dialogs;
  dialogs.conflicts = {std::optional<int>()};
  CPart* x3 = Macro("X3", "opamp", "B");
  doc.ResolveModelConflicts(x3);
  EXPECT_EQ(dialogs.asked.back(), "623:opamp");
  EXPECT_EQ(x3->GetBehavior(), shared);
  EXPECT_EQ(shared->extraText, "A");

  dialogs.conflicts = {kConflictReplace};
  CPart* x4 = Macro("X4", "opamp", "C");
  doc.ResolveModelConflicts(x4);
  EXPECT_EQ(x4->GetBehavior(), shared);
  EXPECT_EQ(x1->GetBehavior()->extraText, "C");

  // Takes the name "other" so that it can be refused below. The part just added is the last one in
  // doc.parts.
  Macro("X9", "other", "Z");
  doc.ResolveModelConflicts(doc.GetPart(doc.parts.GetSize() - 1));
  dialogs.conflicts = {kConflictMakeUnique};
  // Tried in turn: OPAMP is the old name in another case, "other" is in use, the empty name is
  // invalid, and opamp2 is accepted. That gives the three messages below in the same order.
  dialogs.names = {std::string("OPAMP"), std::string("other"), std::string(""),
                   std::string("opamp2")};
  platform::testing::Messages().Clear();
  CPart* x5 = Macro("X5", "opamp", "D");
  doc.ResolveModelConflicts(x5);
  EXPECT_EQ(
      platform::testing::Messages().Texts(),
      (std::vector<std::string>{"You must choose a new name.",
                                "Model name already in use.  Try again.", "Invalid Model Name"}));
  EXPECT_EQ(x5->GetBehavior()->modelname, "opamp2");
  EXPECT_EQ(x5->GetBehavior()->title, "opamp2");
  EXPECT_NE(doc.m_sharedBehaviors.IndexOf(x5->GetBehavior()), -1);
  // Each failed try put the old name back before asking again.
  EXPECT_EQ(dialogs.asked[dialogs.asked.size() - 1], "626:opamp");
  EXPECT_EQ(dialogs.asked[dialogs.asked.size() - 2], "626:opamp");
}

TEST_F(SharedModelsTest, ParameterisedModelPlacedAgainGetsACopyNamedAfterThePart) {
  const auto place = [&](const std::string& name) {
    auto* b = new SharedBehavior;
    b->deviceType = 57;
    b->modelClass = kBehaviorParamSubcktFile;
    b->modelname = "filt";
    b->title = "filt";
    CPart* part = Part(name, b);
    doc.ResolveModelConflicts(part);
    return part;
  };
  CPart* x1 = place("X1");
  EXPECT_EQ(x1->GetBehavior()->modelname, "filt");
  testing::ScriptedModelDialogs dialogs;
  // The behaviors are set up alike, yet unlike macro-models they are not shared: each later
  // placement gets its own name, with _0 added once filt_X2 is taken.
  for (const char* expected : {"filt_X2", "filt_X2_0"}) {
    CPart* x2 = place("X2");
    EXPECT_EQ(x2->GetBehavior()->modelname, expected);
    EXPECT_EQ(x2->GetBehavior()->title, expected);
    EXPECT_NE(doc.m_sharedBehaviors.IndexOf(x2->GetBehavior()), -1);
  }
  EXPECT_EQ(x1->GetBehavior()->modelname, "filt");
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(SharedModelsTest, EditingTheSharedModelAsTextChangesEveryPartOrNothing) {
  CPart* q1 = Transistor("Q1", ".model QN npn bf=100");
  doc.ResolveModelConflicts(q1);
  CPart* q2 = Transistor("Q2", ".model QN npn bf=100");
  doc.ResolveModelConflicts(q2);
  // Only Q2 is selected; Q1 must change too because both parts point at the same model.
  doc.selection.Add(q2);
  testing::ScriptedModelDialogs dialogs;
  dialogs.texts = {std::string(".model QN npn bf=200")};
  doc.OnEditProcessModelAsText();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  // A search limited to position 0 is a prefix test, so the rest of the logged entry is left open.
  EXPECT_EQ(dialogs.asked[0].rfind("603:", 0), 0u);
  EXPECT_EQ(Bf(q1->GetBehavior()->GetProcessModel()), "200");
  EXPECT_EQ(q1->GetBehavior()->GetProcessModel(), q2->GetBehavior()->GetProcessModel());
  // NPN defines only bf and is, so bogus is refused and the 200 from the first edit stays.
  dialogs.texts = {std::string(".model QN npn bogus=3")};
  doc.OnEditProcessModelAsText();
  EXPECT_EQ(Bf(q1->GetBehavior()->GetProcessModel()), "200");
  doc.selection.RemoveAll();
}

}  // namespace
}  // namespace skemora
