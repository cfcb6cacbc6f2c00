/*
 * Builds project records from short parse texts and checks their fields, then runs whole loads and
 * compares the calls they make on a project. BuildText yields one element, which Built holds until
 * the end of the test, while ReadTree yields a tree that can be loaded directly. LoadTarget stands
 * in for the project and appends a word to one string at each load step, so one comparison covers
 * both which steps ran and in what order. The refusal tests also watch the shared message record
 * and a counter of failed checks, and both must be ready before the call they watch.
 */
#include <gtest/gtest.h>

#include "TestTrees.h"
#include "platform/TestSupport.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/ElementFamily.h"
#include "zantrax/parsetree/ParseProject.h"
#include "zantrax/parsetree/ProjectRecords.h"

namespace zantrax {
namespace {

using testing::BuildText;
using testing::ReadTree;

// Holds one reference to a built element and gives it back at the end of the scope. An element of
// another type leaves p null, so the constructor releases it at once; the destructor would pass it
// over and the reference would be lost.
template <typename T>
struct Built {
  explicit Built(CElementInList* e) : p(dynamic_cast<T*>(e)) {
    EXPECT_NE(p, nullptr);
    if (!p && e) e->Release();
  }
  ~Built() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  T* p;
};

// A project target that records the steps of a load.
struct LoadTarget : ParseProject, CElementInList {
  SimIfSetupTarget* GetSimIF() override { return nullptr; }
  EngineOutputSettings* ApplicationEngineOutputs() override { return nullptr; }
  bool IsCircuitProject() const override { return true; }
  // Returns the target itself as the built element, which is why LoadTarget also derives from
  // CElementInList. The child count goes into the step, so a block with two properties records
  // "block2 ".
  CElementInList* BuildProjectBlock(CParseElement& block) override {
    steps += "block" + std::to_string(block.ChildCount()) + " ";
    return this;
  }
  void BeginLoad() override { steps += "begin "; }
  void CompleteLoadedBlock() override { steps += "complete "; }
  void EndLoad() override { steps += "end"; }
  std::string steps;
};

TEST(ProjectElementsTest, SchematicEntryTakesItsPropertiesCircuitAndReferences) {
  Built<SchematicEntryRecord> e(BuildText(
      "(schematic (cktDoc (\"a b\") \"x\")(prop title \"Amp\")(prop path \"/w/sub/amp.scm\")"
      "(prop datetime 1234)(prop date \"1/2/3\") (prop isOpenForm false)"
      "(netref (prop name \"Out\")(prop isExplicit 1))(NetRef (prop name \"D0\")(prop isDigital 1))"
      "(partRef (prop refname \"R1\") (prop numnodes 2) (prop spicename \"R1x\") "
      "(prop type \"RESISTOR\")(prop isExplicit 1))"
      "(partRef (prop refname \"Q1\") (prop type \"nosuchdevice\")))"));
  // The circuit block is kept as it was written, with its own parentheses and quotes.
  EXPECT_EQ(e->m_embeddedText, "(cktDoc (\"a b\") \"x\")");
  EXPECT_TRUE(e->m_hasTitle);
  EXPECT_EQ(e->m_title, "Amp");
  EXPECT_EQ(e->m_pathName, "/w/sub/amp.scm");
  // The file name is the part of the path after the last slash.
  EXPECT_EQ(e->m_fileName, "amp.scm");
  // The time is the number from datetime; the date text after it does not replace it.
  EXPECT_DOUBLE_EQ(e->m_fileTime, 1234);
  EXPECT_FALSE(e->m_formOpen);
  ASSERT_EQ(e->m_netRefs.size(), 2u);
  EXPECT_EQ(e->m_netRefs[0].m_name, "Out");
  EXPECT_TRUE(e->m_netRefs[0].m_isExplicit);
  EXPECT_FALSE(e->m_netRefs[0].m_isDigital);
  EXPECT_TRUE(e->m_netRefs[1].m_isDigital);
  ASSERT_EQ(e->m_partRefs.size(), 2u);
  EXPECT_EQ(e->m_partRefs[0].m_refName, "R1");
  EXPECT_EQ(e->m_partRefs[0].m_spiceName, "R1x");
  EXPECT_EQ(e->m_partRefs[0].m_numNodes, 2);
  // Type words become numbers: RESISTOR gives 4, and a word that names no known device gives -1
  // while the reference itself is kept.
  EXPECT_EQ(e->m_partRefs[0].m_type, 4);
  EXPECT_TRUE(e->m_partRefs[0].m_isExplicit);
  EXPECT_EQ(e->m_partRefs[1].m_type, -1);
  EXPECT_FALSE(e->m_partRefs[1].m_isExplicit);
}

TEST(ProjectElementsTest, EntryDefaultsAndTextsOfOlderWriters) {
  // The circuit may also come as a quoted text property in place of a nested block. Without
  // isOpenForm the form counts as open.
  Built<SchematicEntryRecord> bare(BuildText("(schematic (prop text \"(cktDoc)\"))"));
  EXPECT_TRUE(bare->m_formOpen);
  EXPECT_FALSE(bare->m_hasTitle);
  EXPECT_EQ(bare->m_embeddedText, "(cktDoc)");
  // A title or path written as (null) reads as an empty text.
  Built<SchematicEntryRecord> old(
      BuildText("(schematic (prop title \"(null)\")(prop path \"(null)\")(prop isOpenForm 1))"));
  EXPECT_EQ(old->m_title, "");
  EXPECT_EQ(old->m_pathName, "");
  EXPECT_TRUE(old->m_formOpen);
  Built<NetRefRecord> net(BuildText("(netref (prop name \"a\\\"b\\\\c\")(prop isDigital false))"));
  EXPECT_EQ(net->m_name, "a\"b\\c");
  EXPECT_FALSE(net->m_isDigital);
}

TEST(ProjectElementsTest, LoadBuildsEachTopElementBetweenTheLoadSteps) {
  LoadTarget target;
  // The target is a local variable but is handed over as a counted element, so the test keeps a
  // reference of its own across the load.
  target.Retain();
  auto tree = ReadTree("(CircuitProject (prop a 1)(prop b 2))");
  tree->LoadProject(&target);
  EXPECT_EQ(target.steps, "begin block2 complete end");

  // A block that is not a project is dropped and the project is not completed.
  target.steps.clear();
  auto graph = ReadTree("(graph (prop title \"G\"))");
  graph->LoadProject(&target);
  EXPECT_EQ(target.steps, "begin end");
}

TEST(ProjectElementsTest, ATextCutShortOrMalformedLoadsNothing) {
  LoadTarget target;
  target.Retain();
  // The message record is shared, so it is emptied before messages are counted.
  platform::testing::Messages().Clear();
  EXPECT_FALSE(LoadProjectText("(CircuitProject (prop title \"x\")", &target));
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
  // Malformed text and a text that is no project block: one message each, no failed check.
  for (const char* text : {"(CircuitProject (prop a 1) junk (prop b 2))", "(hello)",
                           "(prop title \"x\")", "just words", ""}) {
    // Declared before the load so that it counts the checks that fail inside it.
    platform::testing::ExpectAssertions checks;
    platform::testing::Messages().Clear();
    EXPECT_FALSE(LoadProjectText(text, &target)) << text;
    EXPECT_EQ(checks.count(), 0) << text;
    EXPECT_EQ(platform::testing::Messages().messages.size(), 1u) << text;
  }
  EXPECT_EQ(platform::testing::Messages().Last().text, "The project text holds no project.");
  // Not even BeginLoad has run: LoadProjectText refuses a text before it touches the target,
  // whereas LoadProject on a graph tree gives "begin end".
  EXPECT_EQ(target.steps, "");
  EXPECT_TRUE(LoadProjectText("(CircuitProject )", &target));
  EXPECT_EQ(target.steps, "begin block0 complete end");
}

// The project block's own part references, read without a project: not those of its
// schematic entries; nothing, and nothing said, for a text that is no readable project.
TEST(ProjectElementsTest, TheProjectsPartReferencesReadWithoutBuildingIt) {
  // X9 lies inside the schematic entry and is left out, so two references remain, in the order of
  // the text.
  const std::vector<PartRefRecord> refs = ReadProjectPartRefs(
      "(CircuitProject (prop title \"t.cpr\")(schematic (prop title \"S\")"
      "(partRef (prop refname \"X9\") (prop type \"RESISTOR\")))"
      "(netref (prop name \"a\"))(partRef (prop refname \"Q1\") (prop numnodes 3) "
      "(prop spicename \"Q1\") (prop type \"BJT\"))(partRef (prop refname \"M1\") "
      "(prop type \"MOSFET\")))");
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].m_refName, "Q1");
  EXPECT_EQ(refs[0].m_type, 26);
  EXPECT_EQ(refs[0].m_numNodes, 3);
  EXPECT_EQ(refs[1].m_refName, "M1");
  EXPECT_EQ(refs[1].m_type, 27);
  platform::testing::Messages().Clear();
  // No partial list comes back: the third text holds a complete partRef for Q1 after a stray word,
  // and the result is still empty.
  for (const char* text : {"(CircuitProject (partRef (prop refname \"Q1\")", "(hello (partRef))",
                           "(CircuitProject (prop a 1) junk (partRef (prop refname \"Q1\")))", ""}) {
    platform::testing::ExpectAssertions checks;
    EXPECT_TRUE(ReadProjectPartRefs(text).empty()) << text;
    EXPECT_EQ(checks.count(), 0) << text;
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(ProjectElementsTest, SchematicTextAndWireBuildNothing) {
  // Null is the proper answer for both keywords, so the counter shows that it came without a
  // failed check.
  platform::testing::ExpectAssertions checks;
  EXPECT_EQ(BuildText("(schematictext (prop a 1))"), nullptr);
  EXPECT_EQ(BuildText("(wire (prop a 1))"), nullptr);
  EXPECT_EQ(checks.count(), 0);
}

}  // namespace
}  // namespace zantrax
