// Builders of process models and their types, parameterised-subcircuit definitions,
// parameter definitions, dependencies, circuit parameters and analyses; the model, type,
// definition and analysis texts the writers make read back to the same texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDependency.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CParseTree.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelElements.h"
#include "skemora/connectivity/CSimIF.h"
#include "skemora/connectivity/simulate.h"

namespace skemora {
namespace {

// Parses the text, builds its root and hands the result to the caller only if it is a T. A text
// with no root, a build that returns nothing and an object of another type all give null, so a
// test that expects an object must assert on the pointer first. The tree dies on return, so what
// is handed back must not depend on it.
template <class T>
std::unique_ptr<T> BuildModel(const std::string& text, CCktDoc* doc = nullptr) {
  CParseTree tree;
  tree.ReadText(text);
  if (!tree.Root()) return nullptr;
  std::unique_ptr<platform::ArchiveObject> built(tree.Root()->Build(doc, false));
  // A dynamic_cast of null is null, so a build that returned nothing leaves by the same exit as
  // one of the wrong type.
  auto* typed = dynamic_cast<T*>(built.get());
  if (!typed) return nullptr;
  // Ownership is given up only after the cast has succeeded; until then `built` still frees an
  // object of the wrong type on the early return.
  built.release();
  return std::unique_ptr<T>(typed);
}

// Builds the text's root into the document and answers the analysis it found.
CSimulation* BuildAnalysis(const std::string& text, CCktDoc& doc) {
  // The pointer returned belongs to the document's set-up, not to the caller, so it must not be
  // deleted and is good only while `doc` lives.
  CParseTree tree;
  tree.ReadText(text);
  auto* element = dynamic_cast<CSimulationPE*>(tree.Root());
  // An EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in
  // a function that returns one; the null case is handled on the next line.
  EXPECT_TRUE(element) << text;
  return element ? element->BuildAnalysis(&doc, false) : nullptr;
}

// Slots of the list can be null, so the filled ones are counted instead of taking the list's size.
int CountModels(const CMyObArray& list) {
  int n = 0;
  for (CElementInList* e : list.Slots()) n += e != nullptr;
  return n;
}

// A resistor model type named so, with its built-in definitions.
std::unique_ptr<CPrimitiveModelType> ResistorType(const std::string& name) {
  // The built-in set-up runs first, so the name, level and identifiers assigned after it are the
  // ones that stand.
  auto type = std::make_unique<CPrimitiveModelType>();
  type->InitBuiltIn("R");
  type->name = name;
  type->level = 2;
  type->identifiers = {"R", "RES"};
  return type;
}

// --- Process models and types --------------------------------------------------------------

TEST(ModelBuilders, AModelTypeChildIsAddedFirstAndTheModelIsBoundToIt) {
  CCktDoc doc;
  auto type = ResistorType("RTYPE");
  // The model names its type in lower case, before the type itself appears in the text, and the
  // type is called RTYPE. Binding therefore has to ignore letter case and cannot depend on the
  // type being read before the name.
  const std::string text =
      "(spicemodel (prop title RM1) (prop modelDefnName rtype) " + type->WriteText() + ")";
  auto model = BuildModel<CPrimitiveModel>(text, &doc);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetTitle(), "RM1");
  ASSERT_EQ(CountModels(doc.m_modelTypes), 1);
  CPrimitiveModelType* held = doc.FindModelType("RTYPE");
  ASSERT_TRUE(held);
  EXPECT_EQ(held->GetDocument(), &doc);
  EXPECT_EQ(model->GetModelType(), held);
  // Completed: a default value for every settable definition.
  EXPECT_EQ(model->GetValueCount(), held->CountSettable());
  EXPECT_GT(model->GetValueCount(), 0);
  for (int k = 0; k < model->GetValueCount(); ++k) EXPECT_TRUE(model->GetValue(k)) << k;

  // Read again: the identical type is reused and keeps the references it had.
  const int count = held->GetRefCount();
  // The count was taken while the first model was alive, so it already includes that model's
  // reference. Only one more may appear here: the equal type read from the text a second time must
  // not replace the held one or leave a reference behind.
  auto second = BuildModel<CPrimitiveModel>(text, &doc);
  ASSERT_TRUE(second);
  EXPECT_EQ(CountModels(doc.m_modelTypes), 1);
  EXPECT_EQ(second->GetModelType(), held);
  EXPECT_EQ(held->GetRefCount(), count + 1);  // the second model's
  second.reset();
  EXPECT_EQ(held->GetRefCount(), count);
}

// The document is empty, so the name NPNX finds no type. The name is still kept in the model, and
// the values are placed by their index alone.
TEST(ModelBuilders, AModelWithoutItsTypeStaysUnbound) {
  CCktDoc doc;
  auto model = BuildModel<CPrimitiveModel>(
      "(spicemodel (prop title Q1) (prop modelDefnName NPNX) (prop level 3) (prop modeltype NPN) "
      "(value (prop strValue 100) (prop type \"real\") (prop given) (prop arrayIndex 2)))",
      &doc);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetModelType(), nullptr);
  EXPECT_EQ(model->definitionName, "NPNX");
  // The one value has array index 2, so the list grows to three slots, 0 to 2. With no type to
  // supply defaults the slots before it stay null, and code that walks an unbound model's values
  // must check each one.
  ASSERT_EQ(model->GetValueCount(), 3);
  EXPECT_EQ(model->GetValue(0), nullptr);
  ASSERT_TRUE(model->GetValue(2));
  EXPECT_EQ(model->GetValue(2)->GetText(), "100");
}

TEST(ModelBuilders, WrittenModelsAndTypesReadBackEqual) {
  CCktDoc source;
  auto* type = ResistorType("RTYPE").release();
  // The test holds its own reference to the type and to the model, matched by the two Release
  // calls at the end, so neither depends on the other to stay alive.
  type->Retain();
  auto* model = new CPrimitiveModel;
  model->Retain();
  model->SetTitle("RM1");
  model->originalName = "orig";
  model->category = "Resistors";
  model->manufacturer = "acme";
  model->SetModelType(type);
  // The value slots are made from the type's definitions, so the type has to be set before this
  // call. The assertion after it stops the test before slot 1 is used if there are fewer than two.
  model->RebuildValues();
  ASSERT_GE(model->GetValueCount(), 2);
  model->GetValue(0)->SetText("2");
  model->GetValue(1)->SetText("1e-3");
  const std::string typeText = type->WriteText();
  const std::string modelText = model->WriteText();

  CCktDoc doc;
  auto readType = BuildModel<CPrimitiveModelType>(typeText, &doc);
  ASSERT_TRUE(readType);
  EXPECT_EQ(readType->WriteText(), typeText);
  // The model reads back with its values, bound to the type its text carries.
  auto readModel =
      BuildModel<CPrimitiveModel>("(spiceModel " + typeText + modelText.substr(11), &doc);
  ASSERT_TRUE(readModel);
  // The type's text was only set in as a child for reading. The model does not write it out again,
  // so the comparison is with the model's own text.
  EXPECT_EQ(readModel->WriteText(), modelText);
  readModel.reset();
  model->Release();
  type->Release();
}

// A MOSFET model writes the level of its model class (classes 5 to 10 are levels 1 to 6), any
// other model its type's level: read back, a level its type does not carry is the class's, so
// the model writes the same text and the same ".model" card again.
TEST(ModelBuilders, AWrittenLevelReadsBackToTheModelClassItCameFrom) {
  struct Row {
    int typeLevel;
    int modelClass;
  };
  // The rows cover a class whose level differs from the type's, one whose level equals it (3 and
  // 7), and classes 0 and 3, which lie outside 5 to 10.
  for (const Row row : {Row{-1, 5}, Row{-1, 7}, Row{-1, 10}, Row{2, 9}, Row{3, 7}, Row{3, 0},
                        Row{-1, 0}, Row{-1, 3}}) {
    // All rows share the same expectations, so a failure is labelled with its type level and
    // class.
    SCOPED_TRACE(std::to_string(row.typeLevel) + " " + std::to_string(row.modelClass));
    auto* type = new CPrimitiveModelType;
    type->Retain();
    type->name = "MOSN";
    type->level = static_cast<std::int16_t>(row.typeLevel);
    type->identifiers = {"nmos"};
    // RebuildValues makes slots from the type's definitions, so this type needs one for slot 0 to
    // exist when its text is set below.
    auto definition = std::make_unique<CParmDefn>();
    definition->name = "vto";
    definition->type = kParmSet | kParmAsk | kParmReal;
    type->definitions.push_back(std::move(definition));
    auto* model = new CPrimitiveModel;
    model->Retain();
    model->SetTitle("M1");
    model->SetModelType(type);
    model->modelClass = static_cast<std::int16_t>(row.modelClass);
    model->used = 1;
    model->RebuildValues();
    model->GetValue(0)->SetText("1");
    const std::string text = model->WriteText();
    const std::string card = model->GetSpiceText(false);

    CCktDoc doc;
    // Eleven is the length of "(spiceModel", so substr(11) drops the opening keyword and keeps the
    // rest of the model's text with its closing parenthesis. The type's text then fits in as the
    // first child.
    auto back =
        BuildModel<CPrimitiveModel>("(spiceModel " + type->WriteText() + text.substr(11), &doc);
    ASSERT_TRUE(back);
    // Set by hand as on the first model, so that both cards are made under the same setting.
    back->used = 1;
    EXPECT_EQ(back->WriteText(), text);
    EXPECT_EQ(back->GetSpiceText(false), card);
    // For type level 2 and class 9, the class's level is 9 - 4 = 5, which the type does not have,
    // so class 9 comes back. For type level 3 and class 7, 7 - 4 = 3 is the type's own level, so
    // the class stays 0 although text and card are the same.
    const bool fromClass =
        row.modelClass >= 5 && row.modelClass <= 10 && row.modelClass - 4 != row.typeLevel;
    EXPECT_EQ(back->modelClass, fromClass ? row.modelClass : 0);
    back.reset();
    model->Release();
    type->Release();
  }
}

// --- Definitions ---------------------------------------------------------------------------

TEST(ModelBuilders, ParameterDefinitionsReadTheirFieldsAndFlags) {
  // The three flags are switched on in three ways: by 1, by a property with no value and by the
  // word true. Each must be stored as 1.
  auto d = BuildModel<CParmDefn>(
      "(paramDefn (prop name gain) (prop description \"the gain\") (prop modelType ParamSub) "
      "(prop typValue 2) (prop defValue 1) (prop units V/V) (prop type 8196) (prop arrayIndex 3) "
      "(prop paramID 12) (prop isInput 1) (prop isOutput) (prop isRequired true))");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->name, "gain");
  EXPECT_EQ(d->description, "the gain");
  EXPECT_EQ(d->modelType, "ParamSub");
  EXPECT_EQ(d->typValue, "2");
  EXPECT_EQ(d->defValue, "1");
  EXPECT_EQ(d->units, "V/V");
  EXPECT_EQ(d->type, 8196);
  EXPECT_EQ(d->arrayIndex, 3);
  EXPECT_EQ(d->paramID, 12);
  EXPECT_EQ(d->isInput, 1);
  EXPECT_EQ(d->isOutput, 1);
  EXPECT_EQ(d->isRequired, 1);

  auto cleared = BuildModel<CParmDefn>(
      "(paramDefn (prop isInput 0) (prop isOutput false) (prop isRequired no))");
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->isInput, 0);
  EXPECT_EQ(cleared->isOutput, 0);
  EXPECT_EQ(cleared->isRequired, 0);

  // The comparison is between two written texts, not with the hand-typed one, because the writer
  // need not spell flags and fields as they were typed.
  const std::string text = d->WriteText();
  auto back = BuildModel<CParmDefn>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->WriteText(), text);
}

TEST(ModelBuilders, IdenticalSubcircuitDefinitionsEnterOnce) {
  const std::string text =
      "(paramsubmodeldefn (prop name OpAmp1) (prop description amp) "
      "(prop subText \".subckt OpAmp1 1 2 3\\r\\n.ends\\r\\n\") "
      "(paramDefn (prop name gain) (prop defValue 100)))";
  CCktDoc doc;
  auto* first = BuildModel<CParamSubModelType>(text).release();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "OpAmp1");
  EXPECT_EQ(first->description, "amp");
  ASSERT_EQ(first->params.size(), 1u);
  EXPECT_EQ(first->params[0]->name, "gain");
  EXPECT_TRUE(doc.AddParamSubModelType(first));
  // The pointer is released to the call even though an identical definition is refused, so the
  // test neither uses nor frees it afterwards.
  EXPECT_FALSE(doc.AddParamSubModelType(BuildModel<CParamSubModelType>(text).release()));
  EXPECT_EQ(CountModels(doc.m_paramSubTypes), 1);
  // The lookup ignores letter case and returns the very object that was added, not a copy.
  EXPECT_EQ(doc.FindParamSubModelType("opamp1"), first);

  // A different one of the name is entered under the name and one underscore.
  auto* other = BuildModel<CParamSubModelType>(
                    "(paramsubmodeldefn (prop title opamp1) (prop subText \"other\"))")
                    .release();
  EXPECT_TRUE(doc.AddParamSubModelType(other));
  // The clash with OpAmp1 is found without regard to case, while the renamed definition keeps its
  // own spelling.
  EXPECT_EQ(other->name, "opamp1_");

  // The definition's own text reads back to the same text.
  const std::string written = first->WriteText();
  auto back = BuildModel<CParamSubModelType>(written);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->WriteText(), written);
}

TEST(ModelBuilders, DependenciesReadBackEqual) {
  // The child's name contains quotes, so the text has to escape them; otherwise the string would
  // end after "child ".
  const std::string text = CDependency("sub1", "child \"x\"", 1).GetText();
  auto d = BuildModel<CDependency>(text);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->parent, "sub1");
  EXPECT_EQ(d->child, "child \"x\"");
  EXPECT_EQ(d->GetText(), text);
}

TEST(ModelBuilders, CircuitParametersJoinTheDocument) {
  CCktDoc doc;
  CParmDefn definition;
  definition.name = "rload";
  definition.defValue = "1k";
  CValue value("2k", kTypeReal, 0);
  const std::string text =
      "(ParamDefnWithValue " + definition.WriteText() + value.WriteParseTree() + ")";
  // With the base class as T, any object built would come back, so null here means the build kept
  // nothing for the caller. The definition and its value have gone into two lists of the document,
  // which must grow together.
  EXPECT_EQ(BuildModel<platform::ArchiveObject>(text, &doc), nullptr);
  ASSERT_EQ(doc.m_paramDefns.size(), 1u);
  ASSERT_EQ(doc.m_paramValues.size(), 1u);
  EXPECT_EQ(doc.m_paramDefns[0]->WriteText(), definition.WriteText());
  EXPECT_EQ(doc.m_paramValues[0]->WriteParseTree(), value.WriteParseTree());

  // Without both parts nothing is entered.
  BuildModel<platform::ArchiveObject>("(ParamDefnWithValue " + definition.WriteText() + ")", &doc);
  BuildModel<platform::ArchiveObject>("(ParamDefnWithValue " + value.WriteParseTree() + ")", &doc);
  EXPECT_EQ(doc.m_paramDefns.size(), 1u);
  EXPECT_EQ(doc.m_paramValues.size(), 1u);
}

// --- Analyses ------------------------------------------------------------------------------

TEST(ModelBuilders, AnAnalysisIsFoundByItsTitleAndSetUp) {
  CCktDoc doc;
  CSimulation* tran =
      BuildAnalysis("(simulation (prop enabled true) (prop title \"Transient analysis\"))", doc);
  // The test gave the document no set-up, so building the text has to leave one there.
  ASSERT_TRUE(doc.m_simulationSetUp);
  ASSERT_TRUE(tran);
  EXPECT_EQ(tran, doc.m_simulationSetUp->GetAnalysisByTitle("Transient analysis"));
  // The text does say enabled, but before the title. Properties apply to the analysis already
  // found, so one that precedes the title has nothing to act on; in the next text the title comes
  // first and the flag takes effect.
  EXPECT_FALSE(tran->enabled);

  EXPECT_EQ(BuildAnalysis("(simulation (prop title \"TRANSIENT ANALYSIS\") (prop enabled) "
                          "(prop tstop (value (prop strValue 2m) (prop type \"real\") "
                          "(prop given))))",
                          doc),
            tran);
  EXPECT_TRUE(tran->enabled);
  ASSERT_TRUE(tran->GetParamByName("tstop"));
  EXPECT_EQ(tran->GetParamByName("tstop")->GetText(), "2m");

  CSimulation* mc = BuildAnalysis("(simulation (prop title \"monte carlo d.c.\"))", doc);
  ASSERT_TRUE(mc);
  EXPECT_EQ(mc, doc.m_simulationSetUp->GetAnalysisByTitle(kMonteCarloDcTitle));

  // Building hands nothing to the caller: the analysis is the set-up's.
  EXPECT_EQ(
      BuildModel<platform::ArchiveObject>("(simulation (prop title \"Transient analysis\"))", &doc),
      nullptr);
  EXPECT_EQ(BuildModel<platform::ArchiveObject>("(simulation (prop title \"Transient analysis\"))"),
            nullptr);
}

TEST(ModelBuilders, AnUnknownTitleChangesNothing) {
  CCktDoc doc;
  // The set-up is made beforehand so that the text taken before and the text taken after describe
  // the same set-up.
  doc.m_simulationSetUp = std::make_shared<CSimIF>(&doc);
  const std::string before = doc.GetSimulationText();
  EXPECT_EQ(BuildAnalysis("(simulation (prop tstop 5) (prop title tran) (prop enabled) "
                          "(prop tstop 5))",
                          doc),
            nullptr);
  // Properties after a title of no analysis do not reach the analysis found before it.
  CSimulation* op = BuildAnalysis(
      "(simulation (prop title \"D.C. Operating Point Analysis\") (prop title nosuch) "
      "(prop enabled))",
      doc);
  // The later, unknown title does not undo the result: the analysis found first is still returned,
  // but the enabled property after that title is dropped.
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->enabled);
  EXPECT_EQ(doc.GetSimulationText(), before);
}

// Every analysis the set-up writes under a title it knows reads back to the same text, the
// Monte Carlo ones among them.
TEST(ModelBuilders, WrittenAnalysesReadBackEqual) {
  CCktDoc source;
  source.m_simulationSetUp = std::make_shared<CSimIF>(&source);
  int found = 0;
  for (CSimulation* a : source.m_simulationSetUp->Analyses()) {
    if (!a || !a->GetDescriptor()) continue;
    a->enabled = true;
    for (int k = 0; k < a->GetValueCount(); ++k)
      if (CValue* v = a->GetValue(k); v && v->IsGiven()) v->SetText(v->GetText());
    const std::string text = a->WriteText();
    CCktDoc doc;
    CSimulation* back = BuildAnalysis(text, doc);
    // A title the lookup does not know gives null and is passed over. The count checked after the
    // loop keeps the test from passing when everything was skipped.
    if (!back) continue;
    ++found;
    EXPECT_EQ(back->WriteText(), text);
  }
  EXPECT_GE(found, 4);
  for (std::string_view title :
       {kMonteCarloOpTitle, kMonteCarloDcTitle, kMonteCarloAcTitle, kMonteCarloTranTitle}) {
    // These four are looked up by title and asserted, so here a missing analysis fails the test
    // where the loop above would have skipped it.
    CSimulation* a = source.m_simulationSetUp->GetAnalysisByTitle(title);
    ASSERT_TRUE(a) << title;
    CCktDoc doc;
    CSimulation* back = BuildAnalysis(a->WriteText(), doc);
    ASSERT_TRUE(back) << title;
    EXPECT_EQ(back, doc.m_simulationSetUp->GetAnalysisByTitle(title));
    EXPECT_TRUE(back->enabled);
  }
}

}  // namespace
}  // namespace skemora
