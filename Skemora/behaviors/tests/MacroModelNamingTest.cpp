// The macro-model's names and comparisons, its normalized text, the rename inside the text, the
// scan of the text for what it uses, and its block read back through the circuit text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;

// A macro-model of the text, its pins and dependencies taken from it.
CMacroBehavior* Macro(const std::string& text) {
  // RebuildFromText has to come first, because it takes the name and pins from the text and the
  // title is copied from that name. The caller gets a bare pointer and must put it in a document's
  // list or in a unique_ptr.
  auto* b = new CMacroBehavior;
  b->text = text;
  b->RebuildFromText();
  b->title = b->modelname;
  b->ReparseSubcircuitText();
  return b;
}

// Reduces each dependency to its name and kind, 1 for a subcircuit and 0 for a process model, in
// list order, so that a test can compare the whole list at once.
std::vector<std::pair<std::string, int>> Dependencies(const CMacroBehavior& b) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& d : b.dependencies) out.emplace_back(d->child, d->kind);
  return out;
}

TEST(MacroModelNaming, MakeUniqueModelNamePrefixesThenCountsFromTheOriginalName) {
  CCktDoc doc;
  CMacroBehavior* held = Macro(".subckt opa 1 2\n.ends\n");
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, held);
  CMacroBehavior b;
  b.modelname = "opa";
  // "opa" is held by the document, so the prefix is put before it. The old name is kept in
  // originalModelName for later clashes.
  b.MakeUniqueModelName("C1", &doc);
  EXPECT_EQ(b.modelname, "C1_opa");
  EXPECT_EQ(b.title, "C1_opa");
  EXPECT_EQ(b.originalModelName, "opa");

  CMacroBehavior second;
  second.modelname = "OPA";
  CMacroBehavior* taken = Macro(".subckt c1_opa 1 2\n.ends\n");
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, taken);
  // Clashes are found in any case. "OPA" meets "opa", then "C1_OPA" meets "c1_opa", so a counter
  // starting at 0 is added and gives "C1_OPA_0". The case of the original name is kept.
  second.MakeUniqueModelName("C1", &doc);
  EXPECT_EQ(second.modelname, "C1_OPA_0");
  EXPECT_EQ(second.title, "C1_OPA_0");
  // A later clash starts again from the original name.
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, Macro(".subckt c1_opa_0 1 2\n.ends\n"));
  // The current name "C1_OPA_0" is now taken too. Starting from the original "OPA" gives "C2_OPA";
  // building on the current name would give "C2_C1_OPA_0".
  second.MakeUniqueModelName("C2", &doc);
  EXPECT_EQ(second.modelname, "C2_OPA");
  // A free name stays.
  CMacroBehavior free;
  free.modelname = "other";
  free.MakeUniqueModelName("C3", &doc);
  EXPECT_EQ(free.modelname, "other");
}

TEST(MacroModelNaming, LookUpsAndComparisons) {
  CCktDoc doc;
  CMacroBehavior* opa = Macro(".subckt OPA in out\nR1 in out 1k\n.ends\n");
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, opa);
  CMacroBehavior probe;
  probe.modelname = "OPA";
  CBehavior* found = nullptr;
  EXPECT_TRUE(probe.FindSameNamed(doc.m_sharedBehaviors, found));
  EXPECT_EQ(found, opa);
  found = nullptr;
  // The only entry of that name in the list is opa itself, which does not count as another one.
  // The probe is not in the list, so for it the same entry does count.
  EXPECT_FALSE(opa->FindOtherSameModelName(doc.m_sharedBehaviors, found));
  EXPECT_TRUE(probe.FindOtherSameModelName(doc.m_sharedBehaviors, found));

  struct Case {
    const char* text;
    bool differs;
  };
  const Case cases[] = {
      {"  .SUBCKT opa IN OUT\nr1 IN OUT 1K\n.ENDS\n  ", false},  // case and outer blanks
      {".subckt opa in out2\nR1 in out2 1k\n.ends\n", true},     // one pin name differs
      {".subckt opa in out\nR1 in out 2k\n.ends\n", true},       // the text differs
  };
  for (const Case& c : cases) {
    // These macro-models do not go into the document, so the test has to delete them.
    std::unique_ptr<CMacroBehavior> other(Macro(c.text));
    EXPECT_EQ(opa->ValuesDiffer(*other), c.differs) << c.text;
  }
  CResistorBehavior resistor;
  // A behaviour of another class differs whatever its values are.
  EXPECT_TRUE(opa->ValuesDiffer(resistor));

  // The first pin is spelled "IN" here and "in" in the macro-model, yet the two count as equal.
  // Afterwards the model class alone is changed, which is enough to make them differ.
  CMacroBehaviorTemplate same;
  same.subcktText = opa->text;
  same.pins.push_back(std::make_unique<CBehPin>("IN", -1, -1, 0));
  same.pins.push_back(std::make_unique<CBehPin>("out", -1, -1, 1));
  EXPECT_FALSE(opa->ModelDiffersFromTemplate(same));
  same.modelClass = 3;
  EXPECT_TRUE(opa->ModelDiffersFromTemplate(same));
}

TEST(MacroModelNaming, DeckNamesPinNamesAndText) {
  CMacroBehavior b;
  b.title = "my sub";
  // The blank becomes an underscore, since a blank in a netlist line would end the name.
  EXPECT_EQ(b.WriteDeviceParams(0, false, false), "my_sub");
  b.text = "t";
  std::string buffer = "x";
  // The text and one blank are added behind what the buffer already holds.
  b.AppendDeckName(buffer);
  EXPECT_EQ(buffer, "xt ");

  b.text = ".subckt s 7 8 9\n.ends\n";
  b.RebuildFromText();
  // The first and last names are emptied, and MakePinNamesUnique fills them again from the node
  // numbers 7 and 9 of the text. The middle pin keeps its name.
  b.GetModelPin(0)->name.clear();
  b.GetModelPin(2)->name.clear();
  b.MakePinNamesUnique();
  EXPECT_EQ(b.GetModelPin(0)->name, "7");
  EXPECT_EQ(b.GetModelPin(1)->name, "8");
  EXPECT_EQ(b.GetModelPin(2)->name, "9");
  EXPECT_EQ(b.FindPinByNumberText("8"), b.GetModelPin(1));
  EXPECT_EQ(b.FindPinByNumberText("6"), nullptr);

  // The class registry creates it by name, as the archive reader does.
  ASSERT_NE(CMacroBehavior::StaticClass().create, nullptr);
  std::unique_ptr<platform::ArchiveObject> made(CMacroBehavior::StaticClass().create());
  EXPECT_NE(dynamic_cast<CMacroBehavior*>(made.get()), nullptr);
  std::unique_ptr<CMacroBehavior> direct(CMacroBehavior::CreateObject());
  EXPECT_EQ(direct->modelClass, kBehaviorMacroModel);
}

TEST(MacroModelNaming, NormalizedTextEndsEveryLineWithCrLf) {
  // Empty lines are treated unevenly: two LF in a row end one line, while LF followed by CR ends
  // two and leaves an empty line between them. A last line without an end gets one, but an empty
  // text stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"a\nb", "a\r\nb\r\n"},       {"a\n\nb", "a\r\nb\r\n"}, {"a\n\rb", "a\r\n\r\nb\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"}, {"a\rb", "a\r\nb\r\n"},   {"", ""},
  };
  for (const auto& [in, out] : cases) {
    CMacroBehavior b;
    b.text = in;
    EXPECT_EQ(b.GetSubcktText(), out) << in;
    EXPECT_EQ(b.GetModelText(0), out) << in;
    EXPECT_EQ(b.GetDefinitionText(0), out) << in;
  }
  // Line ends are cut only from the tail; the one inside "x\ny" stays.
  EXPECT_EQ(CMacroBehavior::TrimTrailingLineEnds("x\r\n\n"), "x");
  EXPECT_EQ(CMacroBehavior::TrimTrailingLineEnds("x\ny"), "x\ny");
}

TEST(MacroModelNaming, CodeModelsCountOnlyInsideASubcircuit) {
  CMacroBehavior b;
  // The blanks before A1 do not hide it.
  b.text = ".subckt s 1 2\r\n  A1 1 2 amod\r\n.ends\r\n";
  EXPECT_TRUE(b.UsesCodeModels());
  // Here the A lines stand before .subckt and after .ends, and the only device inside is a
  // resistor, so the answer is no.
  b.text = "A1 1 2 amod\r\n.subckt s 1 2\r\nR1 1 2 1k\r\n.ends\r\nA2 1 2 amod\r\n";
  EXPECT_FALSE(b.UsesCodeModels());
}

TEST(MacroModelNaming, RenameRewritesTheFirstSubcktLineNamingTheOldName) {
  const std::string text = "* c\r\n.SUBCKT OPAMP 1 2 3\r\n\r\nR1 1 2 1k\r\n.ends";
  std::string out;
  bool found = false;
  std::string oldName = "OPAMP";
  // The matching line is rewritten with a lower-case .subckt and the new name, the empty line is
  // dropped and the last line gets its CR LF. The old name is passed by reference and comes back
  // in lower case, which is why it is a variable.
  EXPECT_TRUE(CMacroBehavior::ReplaceSubcktName(text, out, found, oldName, "op2"));
  EXPECT_EQ(out, "* c\r\n.subckt op2 1 2 3\r\nR1 1 2 1k\r\n.ends\r\n");
  EXPECT_EQ(oldName, "opamp");
  // "sub" first occurs inside "subckt": no rename, every non-empty line copied.
  std::string sub = "sub";
  EXPECT_FALSE(CMacroBehavior::ReplaceSubcktName(text, out, found, sub, "x"));
  EXPECT_FALSE(found);
  // The output is replaced and not added to: nothing of the first call's result is left in it.
  EXPECT_EQ(out, "* c\r\n.SUBCKT OPAMP 1 2 3\r\nR1 1 2 1k\r\n.ends\r\n");

  CMacroBehavior b;
  b.text = text;
  b.modelname = "opamp";
  // The stored name "opamp" matches "OPAMP" in the text. Text, title and model name change
  // together, so they still agree afterwards.
  b.RenameModel(0, "op2");
  EXPECT_EQ(b.text, "* c\r\n.subckt op2 1 2 3\r\nR1 1 2 1k\r\n.ends\r\n");
  EXPECT_EQ(b.title, "op2");
  EXPECT_EQ(b.modelname, "op2");
}

// The text calls one outer subcircuit in two spellings and uses three models. It defines dmod and
// inner itself, and its single .ends closes inner, so "top" is still open at the end.
const char* const kTop =
    ".subckt top a b\r\n"
    "X1 a b mylib\r\n"
    "X2 b 0 MYLIB\r\n"
    "Q1 c b e 0 npn1\r\n"
    "M1 d g s b nmod\r\n"
    "D1 a b dmod ; its own model\r\n"
    ".model dmod d\r\n"
    ".subckt inner x y\r\n"
    "R1 x y 1k\r\n"
    ".ends\r\n"
    "X3 a b inner\r\n";

TEST(MacroModelScan, DependenciesLeaveOutWhatTheTextDefines) {
  CMacroBehavior b;
  b.title = "TOP";
  // This .ends closes "top" and makes the text complete.
  b.text = std::string(kTop) + ".ends\r\n";
  std::vector<std::string> nested, models;
  // The scan returns the name of the outer subcircuit and reports separately the subcircuits and
  // the models that the text defines.
  EXPECT_EQ(b.ScanSubcircuitText(nested, models), "top");
  EXPECT_EQ(nested, std::vector<std::string>{"inner"});
  EXPECT_EQ(models, std::vector<std::string>{"dmod"});
  b.ReparseSubcircuitText();
  EXPECT_EQ(b.title, "top");
  // inner and dmod are left out because the text defines them. mylib is listed once for its two
  // spellings. Subcircuits come before models, and within each kind the name from the later line
  // comes first, so nmod precedes npn1.
  EXPECT_EQ(Dependencies(b),
            (std::vector<std::pair<std::string, int>>{{"mylib", 1}, {"nmod", 0}, {"npn1", 0}}));
  for (const auto& d : b.dependencies) EXPECT_EQ(d->parent, "top");
  EXPECT_TRUE(Messages().messages.empty());
  // Reparsing replaces the list.
  b.ReparseSubcircuitText();
  EXPECT_EQ(b.dependencies.size(), 3u);
}

TEST(MacroModelScan, WithoutTheClosingEndsWhatTheTextDefinesStays) {
  CMacroBehavior b;
  b.title = "TOP";
  b.text = kTop;
  b.ReparseSubcircuitText();
  // The outer subcircuit is not closed, so its name is not taken over either and the title keeps
  // its capitals.
  EXPECT_EQ(b.title, "TOP");
  // inner and dmod stay in the list although the text defines them: taking them out depends on the
  // closing .ends.
  EXPECT_EQ(Dependencies(b),
            (std::vector<std::pair<std::string, int>>{
                {"inner", 1}, {"mylib", 1}, {"dmod", 0}, {"nmod", 0}, {"npn1", 0}}));
}

TEST(MacroModelScan, ASubstrateOrModelTokenIsAskedAbout) {
  const std::string text = ".subckt s c b e\r\nQ1 c b e sub npn1\r\n.ends\r\n";
  // A bipolar line with two names after its three nodes can be read in two ways. No makes "sub"
  // the substrate and npn1 the model; Yes makes "sub" the model.
  for (const auto& [answer, model] :
       {std::pair{Answer::No, "npn1"}, std::pair{Answer::Yes, "sub"}}) {
    Messages().Clear();
    Messages().Script({answer});
    CMacroBehavior b;
    b.text = text;
    b.ReparseSubcircuitText();
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().text,
              "Bipolar transistor 'q1' parameter #5 is 'sub' in the following line.\n"
              "q1 c b e sub npn1\n"
              "It could be either the substrate pin or the model name.  Is 'sub' the model name?");
    EXPECT_EQ(Dependencies(b), (std::vector<std::pair<std::string, int>>{{model, 0}}));
  }
  // A model the text defines, or a line without a fifth node, asks nothing.
  Messages().Clear();
  CMacroBehavior b;
  // "sub" is defined as a model, though only further down, so Q1 raises no question and needs
  // nothing from outside. Q2 has only one name after its nodes, which must be its model.
  b.text = ".subckt s c b e\r\nQ1 c b e sub npn1\r\nQ2 c b e qx\r\n.model sub npn\r\n.ends\r\n";
  b.ReparseSubcircuitText();
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Dependencies(b), (std::vector<std::pair<std::string, int>>{{"qx", 0}}));
}

TEST(MacroModelScan, ATemplateBuildScansTheTextAndACopyKeepsTheList) {
  CMacroBehaviorTemplate t;
  t.name = "amp";
  t.subcktText = ".subckt amp 1 2\r\nX1 1 2 stage\r\nQ1 1 2 0 qn2222\r\n.ends\r\n";
  CMacroBehavior built(t);
  EXPECT_EQ(Dependencies(built),
            (std::vector<std::pair<std::string, int>>{{"stage", 1}, {"qn2222", 0}}));
  // Neither the copy constructor nor AssignFrom may lose the list, since the copies are compared
  // without being parsed again.
  CMacroBehavior copy(built);
  EXPECT_EQ(Dependencies(copy), Dependencies(built));
  CMacroBehavior assigned;
  assigned.AssignFrom(built);
  EXPECT_EQ(Dependencies(assigned), Dependencies(built));
  EXPECT_EQ(assigned.text, built.text);
}

// A part on a behaviour that has its model pins already: part pins only.
CPart* AnotherPart(CCktDoc& doc, const std::string& name, CPoint at, CBehavior* behavior,
                   const std::vector<std::string>& pins) {
  // The model pins belong to the shared behaviour and exist already, so this adds part pins only;
  // adding model pins again would double them for both parts.
  auto* part = new CPart(&doc);
  part->SetRefName(name);
  part->SetUniqueName(name);
  // The root is the first letter of the name, "X" for "X2".
  part->m_refroot = name.substr(0, 1);
  part->m_symbolname = "SUB";
  part->position = at;
  for (const std::string& pin : pins) {
    auto* partPin = new CMiniPartPin;
    partPin->m_name = partPin->m_symbolPinName = partPin->m_modelPinName = pin;
    partPin->m_active = 1;
    part->AddPartPin(partPin);
  }
  part->SetBehavior(behavior);
  CCktDoc::AddToSharedList(doc.parts, part);
  // The pins are created before they are attached, as attaching works on pins that exist.
  part->CreatePins(0);
  part->AttachPinVertices(&doc);
  return part;
}

TEST(MacroModelText, TheBlockReadsBackEqualAndTheBehaviourStaysAsItWas) {
  CCktDoc doc;
  testing::AddSymbol(doc, "SUB", {"a", "b"});
  auto* sub = new CMacroBehavior;
  // The quotes, the backslash, the bare LF and the missing last line end are there on purpose: the
  // block has to escape the first two and bring the line ends into one form.
  sub->text = "* says \"hi\" \\ here\n.subckt clip a b\nR1 a b 1k\n.ends";
  sub->deviceType = 35;
  sub->title = sub->modelname = "clip";
  sub->fileName = "/lib/clip \"v2\".lib";
  // The text calls neither of these names, so they can come back only from the block itself and
  // not from a scan of the text.
  sub->dependencies.push_back(std::make_unique<CDependency>("clip", "stage \"x\"", 1));
  sub->dependencies.push_back(std::make_unique<CDependency>("clip", "qn2222", 0));
  sub->SetDocument(&doc);
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, sub);
  testing::PlaceNamedPart(doc, new CPart(&doc), "X1", "SUB", {0, 0}, sub, {"a", "b"})
      ->AttachPinVertices(&doc);
  sub->SyncPinNames();
  AnotherPart(doc, "X2", {300, 0}, sub, {"a", "b"});
  const std::string before = sub->text;
  const std::string block = sub->GetText();
  EXPECT_EQ(sub->text, before);
  // rfind with position 0 can match only at the start, so this checks how the block begins.
  EXPECT_EQ(block.rfind("(MacroBehavior (prop DeviceType \"SUBCKT", 0), 0u) << block;

  const std::string text = doc.WriteCircuitText();
  CCktDoc back;
  back.BuildFromText(text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  std::vector<CMacroBehavior*> read;
  for (CElementInList* e : back.m_sharedBehaviors.Slots())
    if (auto* b = dynamic_cast<CMacroBehavior*>(e)) read.push_back(b);
  // Two parts share the behaviour, and reading must give one shared object again rather than one
  // for each part.
  ASSERT_EQ(read.size(), 1u) << text;
  CMacroBehavior& r = *read[0];
  // Line ends are normalized on the way out, so the comparison is with the normalized form and not
  // with the original text.
  EXPECT_EQ(r.text, CMacroBehavior::NormalizedText(before));
  EXPECT_EQ(r.fileName, sub->fileName);
  EXPECT_EQ(r.modelname, "clip");
  ASSERT_EQ(r.GetModelPinCount(), 2);
  EXPECT_EQ(r.GetModelPin(0)->name, "a");
  EXPECT_EQ(r.GetModelPin(1)->name, "b");
  ASSERT_EQ(r.dependencies.size(), 2u);
  EXPECT_EQ(r.dependencies[0]->child, "stage \"x\"");
  EXPECT_EQ(r.dependencies[0]->parent, "clip");
  EXPECT_EQ(r.dependencies[1]->child, "qn2222");
  EXPECT_FALSE(r.ValuesDiffer(*sub));
  int users = 0;
  for (CElementInList* e : back.parts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e)) {
      EXPECT_EQ(part->GetBehavior(), &r) << part->GetRefName();
      ++users;
    }
  EXPECT_EQ(users, 2);
  // Writing the document that was read must give the same text again, so nothing is lost or
  // changed in a second round.
  EXPECT_EQ(back.WriteCircuitText(), text);
}

}  // namespace
}  // namespace skemora
