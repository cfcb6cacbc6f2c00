/*
 * Builds distribution, behaviour, model and category blocks from text and checks the records they
 * give. BuiltModel owns each result and releases it at the end of the scope, so the tests can read
 * fields straight through it. Several cases fix the rule that a mark is set by being named,
 * whatever value is written beside it. Others fix what depends on the order of the properties, and
 * how unknown or missing types are treated.
 */
#include <gtest/gtest.h>

#include "TestTrees.h"
#include "platform/TestSupport.h"
#include "zantrax/parsetree/ElementFamily.h"
#include "zantrax/core/DeviceTypes.h"
#include "zantrax/parsetree/ModelRecords.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {
namespace {

using testing::BuildText;

// Takes what a block built; fails when it is not of the kind.
template <typename T>
struct BuiltModel {
  // An object of another kind is released at once, since p stays null and the destructor would not
  // see it. The expectation does not end the test, so a later use of the arrow would go through a
  // null pointer.
  explicit BuiltModel(CElementInList* e) : p(dynamic_cast<T*>(e)) {
    EXPECT_NE(p, nullptr);
    if (!p && e) e->Release();
  }
  // Gives back the one reference the holder took over. Pointers read through the holder, such as
  // base, must not be used after this.
  ~BuiltModel() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  T* p;
};

TEST(ModelElementsTest, AnArbitraryDistributionKeepsWhatWasReadButItsLotName) {
  BuiltModel<TParameterDistribution> d(
      BuildText("(paramdist (prop lotDistName \"lot1\")(prop isLot 1)(prop paramName \"R\")"
                "(prop base (value (prop strValue 1k)))(prop doublelist (doublearray 1 2.5))"
                "(prop distType \"arbitrary\")(prop group \"(null)\")(prop partName \"\"))"));
  EXPECT_TRUE(d->IsArbitrary());
  EXPECT_EQ(d->disttype, 6);
  EXPECT_EQ(d->paramName, "R");
  ASSERT_NE(d->base, nullptr);
  EXPECT_DOUBLE_EQ(d->base->GetDouble(), 1000);
  ASSERT_EQ(d->valueList.size(), 2u);
  EXPECT_DOUBLE_EQ(d->valueList[1].GetDouble(), 2.5);
  // The lot name and the lot mark were read before the arbitrary type and are gone after it.
  EXPECT_EQ(d->lotDistName, "");
  EXPECT_FALSE(d->isLot);
  // The written text (null) stands for an empty group.
  EXPECT_EQ(d->group, "");
  BuiltModel<TParameterDistribution> after(
      BuildText("(paramdist (prop distType \"ARBITRARY\")(prop lotDistName \"lot1\")"
                "(prop distType gaussian)(prop paramType process)(prop isPercentTol 0))"));
  // Here the lot name comes after the arbitrary type and stays, and the later gaussian type
  // replaces the first one, so what is dropped depends on the order in the text.
  EXPECT_EQ(after->lotDistName, "lot1");
  EXPECT_EQ(after->disttype, 5);
  EXPECT_EQ(after->paramtype, 3);
  // The property says 0, yet the mark is set, because naming it is enough.
  EXPECT_TRUE(after->isPercentTol);
}

TEST(ModelElementsTest, ScenarioArraysSortTheirDistributionsAndFindLots) {
  BuiltModel<TScenarioArray> a(
      BuildText("(mcarray (prop scenarioCount (wordarray 3 65535))"
                "(partdistribution (prop title \"R1\")(prop IsModel 0)"
                "(paramdist (prop paramName \"r\")(prop lotDistName \"LOT\")))"
                "(partdistribution (prop title \"R2\"))"
                "(paramdist (prop paramName \"lot\")(prop isLot 1))"
                "(paramdist (prop paramName \"u\")(prop paramType user)(prop lotDistName \"none\"))"
                "(paramdist (prop paramName \"s\")(prop paramType system))"
                "(paramdist (prop paramName \"p\")(prop paramType process)))"));
  EXPECT_EQ(a->scenarioCount[0], 3);
  EXPECT_EQ(a->scenarioCount[1], 65535) << "counts are unsigned words";
  // R1 is written with IsModel 0 and still lands among the model distributions; only R2, which
  // does not name the property, is a part distribution.
  ASSERT_EQ(a->modelDistributions.size(), 1u);
  ASSERT_EQ(a->partDistributions.size(), 1u);
  EXPECT_EQ(a->partDistributions[0]->title, "R2");
  EXPECT_FALSE(a->partDistributions[0]->IncludeInScenario);
  ASSERT_EQ(a->lotDistributions.size(), 1u);
  // The distribution asks for LOT and the lot is called lot, so the match ignores case. The lot
  // also stands later in the text than the distribution that refers to it.
  EXPECT_EQ(a->modelDistributions[0]->distributions.at(0)->lotDist, a->lotDistributions[0]);
  ASSERT_EQ(a->userDistributions.size(), 1u);
  // No lot in this block is called none, so the link stays null.
  EXPECT_EQ(a->userDistributions[0]->lotDist, nullptr);
  EXPECT_EQ(a->systemDistributions.size(), 1u);
}

TEST(ModelElementsTest, PrimitiveBehavioursTakeTheirClassFromTheDeviceType) {
  BuiltModel<BehaviorRecord> r(BuildText(
      "(primitivebehavior (prop DeviceType \"resistor\")(prop refname \"R1\")"
      "(prop modelName \"RMOD\")(prop useFaults false)(prop short \"Xtal1\")(prop short \"b\")"
      "(modelpin (prop name \"1\") (prop ordinal 2) (prop symbolPin \"A\")(prop isEndPair 1)))"));
  EXPECT_EQ(r->m_kind, BehaviorRecord::Kind::Primitive);
  EXPECT_EQ(r->m_deviceType, 4);
  EXPECT_EQ(r->m_refName, "R1");
  EXPECT_EQ(r->m_modelName, "RMOD");
  // The text says false; the mark is set because the property is there.
  EXPECT_TRUE(r->m_useFaults);
  // A repeated property adds a further name instead of replacing the first.
  EXPECT_EQ(r->m_shortNames, (std::vector<CString>{"Xtal1", "b"}));
  ASSERT_EQ(r->m_pins.size(), 1u);
  EXPECT_EQ(r->m_pins[0].m_active, 0);
  EXPECT_EQ(r->m_pins[0].m_ordinal, 2);
  EXPECT_TRUE(r->m_pins[0].m_endPair);
  EXPECT_FALSE(r->m_pins[0].m_beginPair);

  BuiltModel<BehaviorRecord> vccs(BuildText("(ccvsbehavior (prop DeviceType \"VCCS\"))"));
  // The keyword is ccvsbehavior but the type follows the DeviceType property, so the two need not
  // agree.
  EXPECT_EQ(vccs->m_deviceType, DeviceTypeFromName("VCCS"));
  // Without a device type that is known, these blocks build nothing, and there is no record to
  // release.
  EXPECT_EQ(BuildText("(primitivebehavior (prop DeviceType \"nosuch\"))"), nullptr);
  EXPECT_EQ(BuildText("(vcvsbehavior (prop title \"no type\"))"), nullptr);
}

// A subcircuit block keeps its dependency blocks in text order and its text; a parameterised
// macro-model's block names its kind by its device type.
TEST(ModelElementsTest, MacroBehavioursKeepTheirDependenciesTextAndKind) {
  BuiltModel<BehaviorRecord> macro(
      BuildText("(MacroBehavior (prop DeviceType \"SUBCKTTEXT\")(prop title \"amp\")"
                " (dependency (prop child \"opa\") (prop parent \"amp\"))\n"
                " (dependency (prop child \"qmod\") (prop parent \"amp\"))\n"
                " (prop text \".subckt amp in out\\n.ends\\n\"))"));
  EXPECT_EQ(macro->m_kind, BehaviorRecord::Kind::Macro);
  EXPECT_EQ(macro->m_deviceType, 35);
  EXPECT_EQ(macro->m_title, "amp");
  ASSERT_EQ(macro->m_dependencies.size(), 2u);
  EXPECT_EQ(macro->m_dependencies[0].m_child, "opa");
  EXPECT_EQ(macro->m_dependencies[0].m_parent, "amp");
  EXPECT_EQ(macro->m_dependencies[1].m_child, "qmod");

  BuiltModel<BehaviorRecord> amp(BuildText(
      " (ParamMacroBehavior (prop DeviceType \"OPAMP\")(prop title \"LM741\")(prop text \"\") )"));
  EXPECT_EQ(amp->m_kind, BehaviorRecord::Kind::ParamMacro);
  EXPECT_EQ(amp->m_deviceType, 28);
  EXPECT_TRUE(amp->m_dependencies.empty());
  BuiltModel<BehaviorRecord> none(BuildText("(ParamMacroBehavior (prop title \"x\"))"));
  // A parameterised macro is still built when it names no device type, with -1 as the mark for
  // that; the primitive blocks above give null instead.
  EXPECT_EQ(none->m_deviceType, -1);
}

TEST(ModelElementsTest, ModelsTypesAndDefinitions) {
  BuiltModel<ModelTypeRecord> abc(BuildText("(modeltype (prop level \"abc\"))"));
  // A level that is no number reads as 0 and does not stop the block from being built.
  EXPECT_EQ(abc->m_level, 0);
  BuiltModel<ModelTypeRecord> t(BuildText(
      "(modeltype (prop title \"NPN\")(prop level \"3\")(prop identifier \"BF\")"
      "(paramdefn (prop name \"BF\") (prop type 2) (prop arrayIndex 4) (prop isRequired 0)))"));
  EXPECT_EQ(t->m_level, 3);
  ASSERT_EQ(t->m_definitions.size(), 1u);
  EXPECT_EQ(t->m_definitions[0].m_arrayIndex, 4);
  // Written as isRequired 0 and set all the same, like the other marks.
  EXPECT_TRUE(t->m_definitions[0].m_isRequired);
  BuiltModel<ModelTypeRecord> sub(
      BuildText("(paramsubmodeldefn (prop title \"A\")(prop name \"B\")(prop subtext \"x\"))"));
  // Both title and name are written here, and the record's title ends up as the name, B.
  EXPECT_EQ(sub->m_title, "B");
  BuiltModel<PrimitiveModelRecord> m(
      BuildText("(spicemodel (prop title \"Xtal\")(prop originalTitle \"xo\")"
                "(valuearray (prop a (value (prop strValue 2)(prop arrayIndex 3)))"
                "(prop b (value (prop strValue 1)(prop arrayIndex 1)))))"));
  EXPECT_EQ(m->m_title, "Xtal");
  // The highest array index, 3, makes four places. Places 0 and 2 have no entry in the text, and
  // the order of the entries does not matter: index 3 is written before index 1.
  ASSERT_EQ(m->m_values.size(), 4u);
  EXPECT_FALSE(m->m_values[0].has_value());
  EXPECT_DOUBLE_EQ(m->m_values[3]->GetDouble(), 2);
}

TEST(ModelElementsTest, CategoriesAndTheirLists) {
  BuiltModel<CategoryRecord> list(
      BuildText("(categories (category (prop name \"Passive\")(prop id 7)(prop isParent 0))"
                "(category (prop name \"R\")))"));
  ASSERT_EQ(list->m_children.size(), 2u);
  // Again the 0 is not looked at; the second category is no parent because it does not name the
  // property.
  EXPECT_TRUE(list->m_children[0]->m_isParent);
  EXPECT_EQ(list->m_children[0]->m_id, 7);
  EXPECT_FALSE(list->m_children[1]->m_isParent);
}

}  // namespace
}  // namespace zantrax
