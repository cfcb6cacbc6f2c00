// What a circuit's macro-models need, brought into the document from a parts database whose
// rows the sqlite3 tool wrote: subcircuits that call others, process models, the models the
// document holds already, and the report of a missing one with its switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using namespace partsdbtest;
using platform::Answer;
using platform::testing::Messages;

// The tests compare whole messages, so the two blanks after "database." and the line break count
// as well. Missing fills in the %s.
constexpr const char* kMissing =
    "Dependency %s not in database.  It may be in an external library.\nDo you want to continue "
    "seeing these messages.";

// Puts the name in place of the two placeholder characters, so Missing("gone2") begins "Dependency
// gone2 not in database." The placeholder must stay in the text: without it find gives npos and
// replace throws.
std::string Missing(const std::string& name) {
  std::string text = kMissing;
  return text.replace(text.find("%s"), 2, name);
}

// Every test starts from an empty document, writes its own rows, restores macro-models into the
// shared list and lets the document resolve what they need. The order of the slots is part of what
// is checked, because it shows when each need came in.
class MacroModelDependencies : public ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    Context().currentDocument = &doc;
  }
  // The document is a member and is destroyed with the fixture, after TearDown, so the context has
  // to let go of its pointer here.
  void TearDown() override { Context().currentDocument = nullptr; }

  // A macro-model row: SimModels, its pins and the SubCktText row of the text (CR LF lines).
  void Subckt(int id, const std::string& name, const std::vector<std::string>& lines,
              const std::vector<std::string>& pins) {
    // The id ties the three kinds of row together: it is the parentID of the pins and of the text.
    // Names and lines go between single quotes as they stand, so they must not contain one
    // themselves.
    Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (" + std::to_string(id) + ", '" +
        name + "', 35);");
    // Pin ids are id * 10 + k: model 1 gets 10 and 11, model 2 gets 20 and 21. An eleventh pin of
    // model 1 would take id 20 and collide. The ord column keeps the order of the vector.
    for (std::size_t k = 0; k < pins.size(); ++k)
      Sql("INSERT INTO Pins (id, name, num, ord, parentID, active, direction) VALUES (" +
          std::to_string(id * 10 + k) + ", '" + pins[k] + "', -1, " + std::to_string(k) + ", " +
          std::to_string(id) + ", 1, 0);");
    // This builds an SQL expression rather than one literal, so that char(13, 10) can supply the
    // line ends. The empty literal gives the first || a left side: the single line .ends becomes
    // '' || '.ends' || char(13, 10).
    std::string text = "''";
    for (const std::string& line : lines) text += " || '" + line + "' || char(13, 10)";
    Sql("INSERT INTO SubCktText (id, parentID, modelText, modelName) VALUES (" +
        std::to_string(id) + ", " + std::to_string(id) + ", " + text + ", '" + name + "');");
  }
  void SpiceModel(int id, const std::string& name) {
    Sql("INSERT INTO SpiceModel (id, modelName, deviceClassID, modelClassID) VALUES (" +
        std::to_string(id) + ", '" + name + "', 26, 3);");
  }
  // The amplifier "amp" calls "stage" and uses qn2222; "stage" uses qn3904.
  void AmpRows() {
    // Of these two texts only that of "stage" names qn3904, so the model can reach the document
    // only if "stage" is itself examined once it has been brought in.
    Subckt(1, "amp", {".subckt amp in out", "X1 in mid stage", "Q1 out mid 0 qn2222", ".ends"},
           {"in", "out"});
    Subckt(2, "stage", {".subckt stage a b", "Q1 b a 0 qn3904", ".ends"}, {"a", "b"});
    SpiceModel(30, "qn3904");
    SpiceModel(31, "qn2222");
  }

  // A macro-model of the database's row of that model name, shared by the document.
  CMacroBehavior* Restored(const std::string& name) {
    CMacroBehaviorTemplate source;
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failure
    // the macro-model is still built, from whatever the template holds.
    EXPECT_TRUE(source.RestoreByModelName(name, false)) << name;
    auto* macro = new CMacroBehavior(source);
    macro->RebuildPins();
    macro->SyncPinNames();
    macro->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, macro);
    return macro;
  }

  std::vector<std::string> MacroTitles() const {
    std::vector<std::string> titles;
    // dynamic_cast gives null for a null slot as well as for a behaviour of another class, so both
    // are passed over.
    for (CElementInList* e : doc.m_sharedBehaviors.Slots())
      if (auto* b = dynamic_cast<CMacroBehavior*>(e)) titles.push_back(b->title);
    return titles;
  }
  std::vector<std::string> ModelNames() const {
    std::vector<std::string> names;
    for (CElementInList* e : doc.m_processModels.Slots())
      if (auto* m = dynamic_cast<CPrimitiveModel*>(e)) names.push_back(m->GetTitle());
    return names;
  }

  CCktDoc doc;
};

TEST_F(MacroModelDependencies, ARestoredMacroModelBringsInWhatItsTextNeedsOnce) {
  AmpRows();
  CMacroBehavior* amp = Restored("amp");
  // This flag decides whether the document examines the macro-model at all; the last test shows
  // the same text without it.
  EXPECT_TRUE(amp->FromDatabase());
  doc.ResolveModelDependencies();
  // The streamed part is evaluated only when the expectation fails, that is when there is a
  // message, so front() is not reached on an empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(MacroTitles(), (std::vector<std::string>{"amp", "stage"}));
  // qn3904, the need of "stage", comes in before qn2222, which "amp" names itself: the nested
  // subcircuit is dealt with before the caller's own model.
  EXPECT_EQ(ModelNames(), (std::vector<std::string>{"qn3904", "qn2222"}));
  for (CElementInList* e : doc.m_processModels.Slots())
    if (auto* m = dynamic_cast<CPrimitiveModel*>(e)) {
      EXPECT_TRUE(m->IsUsed()) << m->GetTitle();
    }
  // A second pass finds everything in the document.
  doc.ResolveModelDependencies();
  EXPECT_EQ(MacroTitles().size(), 2u);
  EXPECT_EQ(ModelNames().size(), 2u);
  // Subcircuits stand before process models in the list, so index 1 is qn2222. The dependency
  // points at the document's own model and not at a copy.
  EXPECT_EQ(amp->dependencies[1]->model, doc.FindPrimitiveModel("qn2222"));
}

TEST_F(MacroModelDependencies, TheCircuitTextOfAPartOnTheMacroModelCarriesWhatItNeeds) {
  AmpRows();
  testing::AddSymbol(doc, "AMP", {"in", "out"});
  CMacroBehavior* amp = Restored("amp");
  testing::PlaceNamedPart(doc, new CPart(&doc), "X1", "AMP", {0, 0}, amp, {});
  // Nothing here calls ResolveModelDependencies: writing the circuit text has to bring in the
  // missing models itself.
  const std::string text = doc.WriteCircuitText();
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(MacroTitles(), (std::vector<std::string>{"amp", "stage"}));
  EXPECT_EQ(ModelNames(), (std::vector<std::string>{"qn3904", "qn2222"}));
  EXPECT_NE(text.find(".subckt stage a b"), std::string::npos) << text;
  EXPECT_NE(text.find("\"qn3904\""), std::string::npos) << text;
}

TEST_F(MacroModelDependencies, TheDeckBodyOfAPartOnTheMacroModelDefinesWhatItNeeds) {
  AmpRows();
  testing::AddSymbol(doc, "AMP", {"in", "out"});
  CMacroBehavior* amp = Restored("amp");
  CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), "X1", "AMP", {0, 0}, amp, {});
  part->AttachPinVertices(&doc);
  // The deck body is written from the wire list, which in turn needs the part's pins attached to
  // vertices. ASSERT stops the test here, since a body without wires would prove nothing.
  ASSERT_TRUE(doc.GenWireList(0, 1, 0));
  const std::string body = doc.GetDeckBody(true, false, 0, false, false);
  EXPECT_EQ(MacroTitles(), (std::vector<std::string>{"amp", "stage"}));
  EXPECT_EQ(ModelNames(), (std::vector<std::string>{"qn3904", "qn2222"}));
  // Matching across the line ends checks that the definition of "stage" is written whole, with CR
  // LF after each line.
  EXPECT_NE(body.find(".subckt stage a b\r\nQ1 b a 0 qn3904\r\n.ends\r\n"), std::string::npos)
      << body;
  EXPECT_NE(body.find(".subckt amp in out\r\n"), std::string::npos) << body;
}

TEST_F(MacroModelDependencies, SubcircuitNamesMatchExactlyAndModelNamesInAnyCase) {
  Subckt(1, "top", {".subckt top a b", "X1 a b OPAMP1", "Q1 a b 0 QN2222", ".ends"}, {"a", "b"});
  CMacroBehavior* top = Restored("top");
  auto* lower = new CMacroBehavior;
  lower->text = ".subckt opamp1 a b\r\n.ends\r\n";
  lower->title = lower->modelname = "opamp1";
  lower->origin = 3;
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, lower);
  auto* model = new CPrimitiveModel;
  model->SetTitle("qn2222");
  CCktDoc::AddToSharedList(doc.m_processModels, model);
  // The text's names come out in lower case; the database's dependency keeps its case.
  top->dependencies.clear();
  top->dependencies.push_back(std::make_unique<CDependency>("top", "OPAMP1", 1));
  top->dependencies.push_back(std::make_unique<CDependency>("top", "QN2222", 0));
  Messages().Script({Answer::Yes});
  doc.ResolveModelDependencies();
  // "opamp1" does not stand for "OPAMP1": the database is asked, and has none.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{Missing("OPAMP1")});
  EXPECT_EQ(MacroTitles(), (std::vector<std::string>{"top", "opamp1"}));
  EXPECT_EQ(ModelNames(), std::vector<std::string>{"qn2222"});
  EXPECT_TRUE(model->IsUsed());
  // "QN2222" is met by the model titled "qn2222" that the document already holds, so no second
  // model is added.
  EXPECT_EQ(top->dependencies[1]->model, model);
}

TEST_F(MacroModelDependencies, ANoSilencesEveryLaterReportUntilTheContextIsReset) {
  Subckt(1, "top", {".subckt top a b", "X1 a b gone1", "X2 a b gone2", "D1 a b dgone", ".ends"},
         {"a", "b"});
  Restored("top");
  // One answer is enough for two passes over three missing names: after the No neither the rest of
  // the first pass nor the second asks again.
  Messages().Script({Answer::No});
  doc.ResolveModelDependencies();
  doc.ResolveModelDependencies();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{Missing("gone2")});
  EXPECT_FALSE(Behaviors().showDependencyMessages);
  Behaviors().Reset();
  Messages().Clear();
  Messages().Script({Answer::Yes, Answer::Yes, Answer::Yes});
  doc.ResolveModelDependencies();
  // The list holds subcircuits before models, and among the subcircuits the one from the later
  // line comes first, so gone2 is reported before gone1 and dgone is last.
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{Missing("gone2"), Missing("gone1"), Missing("dgone")}));
}

TEST_F(MacroModelDependencies, AMacroModelWithoutTheDatabaseFlagIsNotExamined) {
  AmpRows();
  auto* drawn = new CMacroBehavior;
  drawn->text = ".subckt amp in out\r\nX1 in mid stage\r\nQ1 out mid 0 qn2222\r\n.ends\r\n";
  drawn->ReparseSubcircuitText();
  // Makes sure the macro-model really has needs, for which the database has rows. Otherwise the
  // empty results below would hold for the wrong reason.
  ASSERT_EQ(drawn->dependencies.size(), 2u);
  CCktDoc::AddToSharedList(doc.m_sharedBehaviors, drawn);
  doc.ResolveModelDependencies();
  EXPECT_EQ(MacroTitles(), std::vector<std::string>{"amp"});
  EXPECT_TRUE(ModelNames().empty());
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
