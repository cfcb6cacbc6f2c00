// The circuit text, the scrap text and the simulation set-up text of a document.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EditingCircuit.h"
#include "common/SexprTokens.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CParmDefn.h"
#include "skemora/CParseTree.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/TPointPair.h"
#include "skemora/connectivity/CSimIF.h"

namespace skemora {
namespace {

using editingtest::Circuit;

// A behaviour that writes its common properties as its block.
class BlockBehavior final : public CBehavior {
 public:
  BlockBehavior() = default;
  BlockBehavior(const BlockBehavior& other) = default;
  CElementInList* Clone() const override { return new BlockBehavior(*this); }
  // Puts the common properties, among them title and refname, in a block of its own, so the tests
  // can find and count which behaviours were written and under what name.
  std::string GetText() override { return "(testBehavior " + GetCommonText() + ")"; }
};

// A document with every display flag off, titled as the empty-circuit text is.
struct Blank : Circuit {
  // Turns off what would add optional properties and fixes the titles, zoom and grid, so that a
  // circuit without parts gives one known text. 0.125 and 96 are exact in binary, so no rounding
  // enters it.
  Blank() {
    doc.showAllParts = doc.showSymbolPreview = doc.showTitles = doc.showDevTitles = 0;
    doc.showPinNames = doc.showPartValues = doc.showPartText = doc.showGrid = 0;
    doc.showNodeVoltages = doc.showNodeNos = 0;
    doc.m_circuitTitle = "T";
    doc.m_strTitle = "D";
    doc.zoomFactor = 0.125;
    doc.gridSpacing = 96;
  }

  // Gives the part a behaviour of the class, titled after the part's reference name. A primitive
  // one stays private to the part; any other class also goes on the document's shared list, as the
  // writer treats the two differently.
  CBehavior* Behavior(CPart* part, int modelClass) {
    auto* b = new BlockBehavior;
    b->modelClass = modelClass;
    b->title = "model of " + part->GetRefName();
    part->SetBehavior(b);
    if (modelClass != kBehaviorPrimitive) CCktDoc::AddToSharedList(doc.m_sharedBehaviors, b);
    return b;
  }
};

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // Steps on by one character, not by the length of the match, so overlapping matches count too:
  // aa occurs twice in aaa.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(CircuitText, AnEmptyCircuitWritesTheHeaderAndTheAlwaysWrittenProperties) {
  Blank c;
  EXPECT_EQ(c.doc.WriteCircuitText(),
            "(cktDoc (prop title \"T\") (prop version 5.0.11) (property title \"D\") (property "
            "isPasswordEnabled false) (property zoomfactor (value (prop strValue  0.125) (prop "
            "type \"real\") (prop given true)) ) (property gridspacing (value (prop strValue 96) "
            "(prop type \"real\") (prop given true)) ))\n");
  c.doc.zoomFactor = 1.0;
  EXPECT_NE(c.doc.WriteCircuitText().find("(prop strValue  1.000)"), std::string::npos);
}

struct FlagCase {
  int CCktDoc::*flag;
  const char* text;
};

class CircuitFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(CircuitFlags, ASetFlagWritesItsProperty) {
  Blank c;
  const std::string plain = c.doc.WriteCircuitText();
  EXPECT_EQ(plain.find(GetParam().text), std::string::npos);
  c.doc.*GetParam().flag = 1;
  const std::string text = c.doc.WriteCircuitText();
  EXPECT_EQ(Occurrences(text, GetParam().text), 1u);
  // The text grows by exactly the property's length, so nothing else changed. This also fixes the
  // spacing: showGrid and showNodeVoltages bring a leading space that counts towards the length.
  EXPECT_EQ(text.size(), plain.size() + std::string(GetParam().text).size());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, CircuitFlags,
    ::testing::Values(FlagCase{&CCktDoc::showAllParts, "(property showAllParts true)"},
                      FlagCase{&CCktDoc::showSymbolPreview, "(property showSymbolPreview true)"},
                      FlagCase{&CCktDoc::showTitles, "(property showTitles true)"},
                      FlagCase{&CCktDoc::showDevTitles, "(property showDevTitles true)"},
                      FlagCase{&CCktDoc::showPinNames, "(property showPinNames true)"},
                      FlagCase{&CCktDoc::showPartValues, "(property showPartValues true)"},
                      FlagCase{&CCktDoc::showPartText, "(property showPartText true)"},
                      FlagCase{&CCktDoc::showGrid, " (property showGrid true)"},
                      FlagCase{&CCktDoc::showNodeVoltages, " (property showNodeVoltages true)"},
                      FlagCase{&CCktDoc::showNodeNos, "(property showNodeNos true)"}));

TEST(CircuitText, TitlesHoldingQuotesReadBackAsThemselves) {
  Blank c;
  c.doc.m_circuitTitle = "a \"big\" one\\";
  c.doc.m_strTitle = "say \"hi\"";
  const std::string text = c.doc.WriteCircuitText();
  // The first quote in the text opens the circuit title, the first property in the header.
  long pos = static_cast<long>(text.find('"'));
  char last = 0;
  EXPECT_EQ(common::ReadQuotedString(text, pos, last), "a \"big\" one\\");
  // The searched text has 16 characters, counting its final space, so adding 16 lands on the
  // opening quote of the second title.
  pos = static_cast<long>(text.find("(property title ") + 16);
  EXPECT_EQ(common::ReadQuotedString(text, pos, last), "say \"hi\"");
  // The quotes open no block of their own.
  CParseTree tree;
  tree.ReadText(text);
  ASSERT_NE(tree.Root(), nullptr);
  // The same six blocks as in an empty circuit, two props and four properties, so the quotes
  // inside the titles neither split a block nor swallow one.
  EXPECT_EQ(tree.Root()->ChildCount(), 6);
}

TEST(CircuitText, ThePasswordIsWrittenOnlyInItsProtectedForm) {
  Blank c;
  c.doc.SetPassword("Secret");
  c.doc.isPasswordEnabled = 1;
  const std::string text = c.doc.WriteCircuitText();
  EXPECT_NE(text.find(" (property isPasswordEnabled true)"), std::string::npos);
  EXPECT_NE(text.find(" (property defectPassword (value (prop strValue \"" + c.doc.defectPassword +
                      "\")) )"),
            std::string::npos);
  EXPECT_EQ(text.find("Secret"), std::string::npos);
  EXPECT_EQ(text.find("secret"), std::string::npos);

  c.doc.SetPassword("");
  c.doc.isPasswordEnabled = 0;
  const std::string removed = c.doc.WriteCircuitText();
  EXPECT_NE(removed.find("(property isPasswordEnabled false)"), std::string::npos);
  // Once removed, the password leaves no property at all, while isPasswordEnabled is still written
  // as false.
  EXPECT_EQ(removed.find("defectPassword"), std::string::npos);
}

TEST(CircuitText, PartsSharingAUniqueNameAreWrittenUnderTwo) {
  Blank c;
  CPart* a = c.Part("R1", 1);
  CPart* b = c.Part("R2", 1);
  // Forces a clash with the first part. The test asks that the first keep R1 and the second get
  // some other name, without saying which.
  b->SetUniqueName("R1");
  b->m_refroot = "R";
  CPart* none = c.Part("R7", 1);
  none->SetUniqueName("");
  const std::string text = c.doc.WriteCircuitText();
  // Writing settles the names on the parts themselves, not in the text alone, which is why a
  // second write finds nothing to change.
  EXPECT_EQ(a->GetUniqueName(), "R1");
  EXPECT_NE(b->GetUniqueName(), "R1");
  EXPECT_EQ(Occurrences(text, "(prop uniquename \"R1\")"), 1u);
  EXPECT_EQ(Occurrences(text, "(prop uniquename \"" + b->GetUniqueName() + "\")"), 1u);
  EXPECT_EQ(none->GetUniqueName(), "R7");
  EXPECT_EQ(Occurrences(text, "(prop uniquename \"R7\")"), 1u);
  // Writing again changes nothing more.
  EXPECT_EQ(c.doc.WriteCircuitText(), text);
}

class GroundBehavior final : public CBehavior {
 public:
  GroundBehavior() = default;
  GroundBehavior(const GroundBehavior& other) = default;
  CElementInList* Clone() const override { return new GroundBehavior(*this); }
  bool IsGround() const override { return true; }
};

struct UniqueCase {
  const char* unique;
  const char* root;
  std::vector<std::string> taken;  // the unique names of the other parts
  bool ground;
  const char* expected;
};

class AssignUniqueName : public ::testing::TestWithParam<UniqueCase> {};

TEST_P(AssignUniqueName, KeepsAFreeNameElseTakesTheFirstFreeOfOneAndTheNumberedRoot) {
  const UniqueCase& k = GetParam();
  Blank c;
  for (std::size_t i = 0; i < k.taken.size(); ++i)
    c.Part("P" + std::to_string(i), 1)->SetUniqueName(k.taken[i]);
  CPart* part = c.Part("X9", 1);
  part->SetUniqueName(k.unique);
  part->m_refroot = k.root;
  // The case's root is empty here, so the gnd expected below must come from the ground behaviour.
  if (k.ground) part->SetBehavior(new GroundBehavior);
  part->AssignUniqueName(&c.doc);
  EXPECT_EQ(part->GetUniqueName(), k.expected);
  if (k.ground) {
    EXPECT_EQ(part->m_refroot, "gnd");
  }
}

// Candidates run 1, then root1, root2 and so on, compared without regard to letter case. With 1
// and r1 taken, root R gives R2; R3 meets r3 and falls to 1. A name equal to its root, such as R,
// isn't kept even when free. The ground part loses G, finds 1 taken and becomes gnd1.
INSTANTIATE_TEST_SUITE_P(Names, AssignUniqueName,
                         ::testing::Values(UniqueCase{"U7", "R", {"R1"}, false, "U7"},
                                           UniqueCase{"R", "R", {}, false, "1"},
                                           UniqueCase{"R", "R", {"1"}, false, "R1"},
                                           UniqueCase{"R", "R", {"1", "r1"}, false, "R2"},
                                           UniqueCase{"R3", "R", {"r3"}, false, "1"},
                                           UniqueCase{"G", "", {"G", "1"}, true, "gnd1"}));

// Two shared macro-models take the names A and B from their parts (uniquely named MA and MB);
// two parts with private behaviours are uniquely named A and B.
TEST(CircuitText, PrivateBehavioursMeetingSharedNamesTakeTheRootAndACounter) {
  Blank c;
  CPart* ma = c.Part("A", 1);
  ma->SetUniqueName("MA");
  CBehavior* macroA = c.Behavior(ma, kBehaviorMacroModel);
  CPart* mb = c.Part("B", 1);
  mb->SetUniqueName("MB");
  c.Behavior(mb, kBehaviorMacroModel);
  CPart* p1 = c.Part("R5", 1);
  // A is free among the parts' unique names, as the macro part is MA, but it meets the refname A
  // that the shared macro-model takes, so this behaviour has to be R_0. The next one meets B,
  // finds R_0 in use and gets R_1.
  p1->SetUniqueName("A");
  p1->m_refroot = "R";
  CBehavior* own1 = c.Behavior(p1, kBehaviorPrimitive);
  CPart* p2 = c.Part("R6", 1);
  p2->SetUniqueName("B");
  p2->m_refroot = "R";
  CBehavior* own2 = c.Behavior(p2, kBehaviorPrimitive);

  const std::string text = c.doc.WriteCircuitText();
  EXPECT_EQ(macroA->refname, "A");
  EXPECT_EQ(own1->refname, "R_0");
  EXPECT_EQ(own2->refname, "R_1");
  EXPECT_EQ(p1->m_modelRefName, "R_0");
  EXPECT_EQ(p2->m_modelRefName, "R_1");
  // A part with a shared model refers to it by title, whereas one with a private behaviour refers
  // to it by refname.
  EXPECT_EQ(c.doc.GetPart(0)->m_modelRefName, "model of A");
  EXPECT_EQ(Occurrences(text, "(prop title \"model of A\") (prop refname \"A\")"), 1u);
  EXPECT_EQ(Occurrences(text, "(prop refname \"R_0\")"), 1u);
  EXPECT_EQ(Occurrences(text, "(prop refname \"R_1\")"), 1u);
  EXPECT_EQ(Occurrences(text, "(prop modelRefName \"R_0\")"), 1u);
  // The shared blocks come before the private ones, which come before the parts.
  const std::size_t shared = text.find("(prop title \"model of B\") (prop refname \"B\")");
  EXPECT_LT(shared, text.find("(prop refname \"R_0\")"));
  EXPECT_LT(text.find("(prop refname \"R_1\")"), text.find("(part"));
}

TEST(CircuitText, AProcessModelAndATypeUsedTwiceAreWrittenOnce) {
  Blank c;
  auto* type = new CPrimitiveModelType;
  type->name = "NPN";
  type->identifiers.push_back("npn");
  type->AddToList(c.doc.m_modelTypes);
  type->Retain();
  CPrimitiveModel* models[2];
  for (int i = 0; i < 2; ++i) {
    models[i] = new CPrimitiveModel;
    models[i]->SetTitle(i == 0 ? "Q2N2222" : "Q2N3904");
    models[i]->SetModelType(type);
    models[i]->AddToList(c.doc.m_processModels);
    models[i]->Retain();
  }
  for (const char* name : {"Q1", "Q2", "Q3"}) {
    CPart* q = c.Part(name, 3);
    // Q1 and Q2 share the first model and Q3 alone uses the second, which covers both a model used
    // by two parts and a type used by two models.
    c.Behavior(q, kBehaviorPrimitive)->SetProcessModel(models[name[1] == '3' ? 1 : 0]);
  }
  // A model no part uses goes.
  auto* unused = new CPrimitiveModel;
  unused->SetTitle("QSPARE");
  unused->SetModelType(type);
  unused->AddToList(c.doc.m_processModels);
  unused->Retain();

  const std::string text = c.doc.WriteCircuitText();
  // The trailing line break ties the match to a whole block, as the writer ends each type and
  // model block with one.
  const std::string typeBlock = type->WriteText() + "\r\n";
  EXPECT_EQ(Occurrences(text, typeBlock), 1u);
  EXPECT_EQ(Occurrences(text, models[0]->WriteText() + "\r\n"), 1u);
  EXPECT_EQ(Occurrences(text, models[1]->WriteText() + "\r\n"), 1u);
  EXPECT_LT(text.find(typeBlock), text.find("Q2N2222"));
  EXPECT_EQ(text.find("QSPARE"), std::string::npos);
  // Writing takes the unused model off the document's list too, it doesn't just leave it out of
  // the text: three were added, two remain.
  EXPECT_EQ(c.Count(c.doc.m_processModels), 2);
}

TEST(CircuitText, ParameterEntriesPairDefinitionsWithValues) {
  Blank c;
  for (const char* name : {"gain", "rload"}) {
    auto d = std::make_shared<CParmDefn>();
    d->name = name;
    c.doc.m_paramDefns.push_back(d);
  }
  auto v = std::make_shared<CValue>(kTypeReal, -1);
  v->SetText("10");
  c.doc.m_paramValues.push_back(v);  // the second definition has no value
  const std::string text = c.doc.WriteCircuitText();
  const std::string entry =
      "(ParamDefnWithValue " + c.doc.m_paramDefns[0]->WriteText() + v->WriteParseTree() + ")";
  // The extra bracket and line break close the whole document, so the entry is the last block in
  // it.
  EXPECT_NE(text.find(entry + ")\n"), std::string::npos);
  // rload is past the end of the values, so the pairing stops after gain instead of writing an
  // entry without a value.
  EXPECT_EQ(Occurrences(text, "(ParamDefnWithValue "), 1u);
}

// Symbols, free texts, segments and vertices, written and read back by the circuit text
// reader, build into objects that write the same blocks.
TEST(CircuitText, TheReadableBlocksBuildBackIntoTheSameBlocks) {
  Blank c;
  c.AddSymbol();
  CPart* r1 = c.Part("R1", 2);
  // Ties the part to the symbol; writing cuts the table down to the symbols that parts name, which
  // is what drops Spare below.
  r1->m_symbolname = "Body";
  c.Text("hello \"there\"", 10, 10);
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(0, 48);
  c.Segment(a, b);
  c.Segment(b, c.Vertex(96, 48));
  // A symbol no part uses is dropped from the table.
  CSymbol spare;
  spare.SetTitle("Spare");
  c.doc.ReplaceSymbol(spare);
  const std::string text = c.doc.WriteCircuitText();
  EXPECT_EQ(text.find("Spare"), std::string::npos);

  CParseTree tree;
  tree.ReadText(text);
  ASSERT_NE(tree.Root(), nullptr);
  Circuit other;
  std::string symbols, labels, pairs, vertices;
  // Walks the top-level blocks and builds just the four kinds whose results are compared below;
  // parts and properties are passed over.
  for (CParseElement* e = tree.Root()->FirstChild(); e; e = e->Next()) {
    const std::string kind = e->ClassName();
    if (kind != "CSymbolPE" && kind != "CSchematicTextPE" && kind != "CPointPairPE" &&
        kind != "CVertexPE")
      continue;
    // The built object is owned here and freed at the end of each pass, so what is to be compared
    // is kept as text.
    std::unique_ptr<platform::ArchiveObject> built(e->Build(&other.doc, false));
    ASSERT_NE(built, nullptr) << kind;
    if (auto* s = dynamic_cast<CSymbol*>(built.get())) symbols += s->WriteParseTree();
    if (auto* l = dynamic_cast<CLetter*>(built.get())) labels += l->WriteText();
    if (auto* p = dynamic_cast<TPointPair*>(built.get()))
      pairs += std::to_string(p->x1) + "," + std::to_string(p->y1) + "-" + std::to_string(p->x2) +
               "," + std::to_string(p->y2) + " ";
    if (auto* v = dynamic_cast<CVertex*>(built.get()))
      vertices += std::to_string(v->GetX()) + "," + std::to_string(v->GetY()) + " ";
  }
  CSymbol body;
  ASSERT_TRUE(c.doc.GetSymbolByName("Body", body));
  EXPECT_EQ(symbols, body.WriteParseTree());
  EXPECT_EQ(labels, static_cast<CLetter*>(c.doc.textFields.GetAt(0))->WriteText());
  // Two segments share the vertex at 0,48, so it turns up in both pairs but once in the vertices
  // below: three points, not four.
  EXPECT_EQ(pairs, "0,0-0,48 0,48-96,48 ");
  EXPECT_EQ(vertices, "0,0 0,48 96,48 ");
}

// The nets follow the vertices and come before the circuit properties.
TEST(CircuitText, WiresAreWrittenAfterTheVertices) {
  Blank c;
  CVertex* a = c.Vertex(0, 0);
  c.Segment(a, c.Vertex(0, 48));
  CWire* n1 = c.Wire("N \"1\"");
  CWire* n2 = c.Wire("out");
  const std::string text = c.doc.WriteCircuitText();
  // The two nets are joined in order of creation, so one search checks their order and that
  // nothing stands between them.
  const std::string nets = n1->GetText() + n2->GetText();
  const std::size_t at = text.find(nets);
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_GT(at, text.rfind("(Vertex "));
  // 16 is the length of the property's opening, which has to follow the last net directly.
  EXPECT_EQ(text.compare(at + nets.size(), 16, "(property title "), 0) << text;
}

TEST(ScrapText, AnEmptyScrapIsTheFrameAlone) {
  Blank c;
  EXPECT_EQ(c.doc.WriteScrapText({}), "(scrap )\n");
}

TEST(ScrapText, WritesSegmentsPartsWithTheirModelsAndTexts) {
  Blank c;
  c.AddSymbol();
  auto* type = new CPrimitiveModelType;
  type->name = "D";
  type->AddToList(c.doc.m_modelTypes);
  type->Retain();
  auto* model = new CPrimitiveModel;
  model->SetTitle("D1N4148");
  model->SetModelType(type);
  model->AddToList(c.doc.m_processModels);
  model->Retain();
  CPart* d1 = c.Part("D1", 2);
  d1->m_symbolname = "Body";
  d1->m_refroot = "D";
  c.Behavior(d1, kBehaviorPrimitive)->SetProcessModel(model);
  CPart* d2 = c.Part("D2", 2);
  d2->m_symbolname = "Body";
  d2->m_refroot = "D";
  c.Behavior(d2, kBehaviorPrimitive)->SetProcessModel(model);
  CLetter* note = c.Text("note", 0, 0);
  TPointPair pair;
  pair.x1 = 0, pair.y1 = 0, pair.x2 = 0, pair.y2 = 48;

  CCktDoc::Scrap scrap;
  // The scrap holds a pointer, so pair has to outlive the call that writes it.
  scrap.segments.push_back(&pair);
  scrap.parts = {{"D1", d1}, {"D2", d2}};
  scrap.texts.push_back(note);
  const std::string text = c.doc.WriteScrapText(scrap);
  CSymbol body;
  ASSERT_TRUE(c.doc.GetSymbolByName("Body", body));
  // Must be put together after the write, which sets the refnames that the behaviours' texts
  // contain. Symbol, model and type stand once though both parts use them, and here the model
  // comes before its type, the reverse of the circuit text.
  const std::string expected =
      "(scrap " + pair.GetText() + body.WriteParseTree() + model->WriteText() + type->WriteText() +
      d1->GetBehavior()->GetText() + d1->WriteText() + d2->GetBehavior()->GetText() +
      d2->WriteText() + note->WriteText() + ")\n";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(d1->GetBehavior()->refname, "D1");
  EXPECT_EQ(d2->GetBehavior()->refname, "D2");
}

TEST(SimulationText, IsTheSetUpText) {
  Blank c;
  const std::string text = c.doc.GetSimulationText();
  EXPECT_EQ(text.rfind("(SimSetUp ", 0), 0u);
  // The document adds nothing of its own: a fresh CSimIF on it gives the same text.
  EXPECT_EQ(text, CSimIF(&c.doc).WriteSetUpText());
}

}  // namespace
}  // namespace skemora
