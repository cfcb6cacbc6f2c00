/*
 * Tests how a document finds the windows around its form and what the base document does when
 * there are none. The lookups climb the parent links from the form and compare class names on the
 * way, so the tests build small chains of nodes to climb. No form at all gives nullptr silently,
 * while a chain that breaks partway fires a check naming the broken link. The active document is
 * shared state, and destroying that document must clear it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/document.h"

using namespace zantrax;

namespace {

// Supplies just what the climb asks of a window: its parent and its class name. The parent is not
// owned and must outlive the node.
struct Node : CWindow {
  Node(std::string name, CWindow* parent) : name_(std::move(name)), parent_(parent) {}
  CWindow* Parent() const override { return parent_; }
  std::string_view ClassName() const override { return name_; }
  std::string name_;
  CWindow* parent_;
};

// The nesting the tabbed window builds, from the tabbed window down to the form; any class
// name can be replaced to break it.
struct Nesting {
  // Names run from the outermost window inwards, and each node becomes the parent of the next, so
  // at(0) is the tabbed window and the last node is the form.
  explicit Nesting(std::vector<std::string> names = {"TTabCircuitsForm", "TPanel", "TPanel",
                                                     "TPageControl", "TTabSheet", "TLMDFormDisplay",
                                                     "TTextForm"}) {
    CWindow* parent = nullptr;
    for (auto& n : names) {
      // Nodes are allocated one by one because children hold raw parent pointers, which would
      // dangle if the vector moved the nodes themselves while growing.
      nodes.push_back(std::make_unique<Node>(n, parent));
      parent = nodes.back().get();
    }
  }
  CWindow* at(int i) { return nodes[static_cast<std::size_t>(i)].get(); }
  CWindow* form() { return nodes.back().get(); }
  std::vector<std::unique_ptr<Node>> nodes;
};

class DocumentTest : public ::testing::Test {
 protected:
  // The context is shared by the whole process, so it is reset on both sides: nothing leaks in
  // from an earlier test or out to a later one.
  void SetUp() override { CoreContext::Get().Reset(); }
  void TearDown() override { CoreContext::Get().Reset(); }
};

TEST_F(DocumentTest, NewDocumentHasNoTimeNoPanelNoFormAndFindsNoWindowsSilently) {
  CDocument doc;
  EXPECT_EQ(doc.m_fileTime, -1.0);
  EXPECT_EQ(doc.m_sidePanelTag, -1);
  EXPECT_EQ(doc.GetForm(), nullptr);
  EXPECT_EQ(doc.GetParent(), nullptr);
  EXPECT_FALSE(doc.m_moving);
  EXPECT_FALSE(doc.m_formOpen);
  // No check may fire: the test's assertion handler fails the test if one does.
  EXPECT_EQ(doc.GetProjectForm(), nullptr);
  EXPECT_EQ(doc.GetPageControl(), nullptr);
  EXPECT_EQ(doc.GetTabSheet(), nullptr);
  // The commands do nothing on the base.
  doc.Open();
  doc.SaveAs();
  doc.Print();
  doc.Copy();
  doc.Cut();
  doc.Paste();
  doc.Undo();
  doc.Activate();
  doc.Deactivate();
  EXPECT_TRUE(doc.GetTitle().empty());
  EXPECT_FALSE(doc.IsEmpty() || doc.IsTableDoc() || doc.IsSchematicDoc() || doc.IsTextDoc() ||
               doc.IsGraphDoc());
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(DocumentTest, ParentWalksFindTabbedWindowPageControlAndSheet) {
  Nesting n;
  CDocument doc;
  doc.SetForm(n.form());
  EXPECT_EQ(doc.GetProjectForm(), n.at(0));
  EXPECT_EQ(doc.GetPageControl(), n.at(3));
  EXPECT_EQ(doc.GetTabSheet(), n.at(4));
}

TEST_F(DocumentTest, FormOutsideATabGivesNoSheetWithoutACheck) {
  Node window("TMainForm", nullptr);
  Node form("TTextForm", &window);
  CDocument doc;
  doc.SetForm(&form);
  // Asking for the sheet is a legitimate question for a form outside any tab, so the answer is
  // nullptr and no check fires.
  EXPECT_EQ(doc.GetTabSheet(), nullptr);
}

TEST_F(DocumentTest, BrokenNestingFiresTheCheckOfTheBrokenLinkAndGivesNone) {
  // Listed from the form outwards, in the order the climb meets the links. It stops at the first
  // mismatch, hence exactly one check per case.
  struct Case {
    int broken;  // index in the nesting whose class is wrong
    const char* expression;
  } cases[] = {
      {5, "m_form->Parent->ClassNameIs(\"TLMDFormDisplay\")"},
      {4, "fd->Parent->ClassNameIs(\"TTabSheet\")"},
      {3, "ts->Parent->ClassNameIs(\"TPageControl\")"},
      {2, "pc->Parent->ClassNameIs(\"TPanel\")"},
      {1, "panel1->Parent->ClassNameIs(\"TPanel\")"},
      {0, "panel2->Parent->ClassNameIs(\"TTabCircuitsForm\")"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = {"TTabCircuitsForm", "TPanel",    "TPanel",
                                      "TPageControl",     "TTabSheet", "TLMDFormDisplay",
                                      "TTextForm"};
    names[static_cast<std::size_t>(c.broken)] = "TWrong";
    Nesting n(names);
    CDocument doc;
    doc.SetForm(n.form());
    // Created anew for each case, so the count starts at zero again.
    platform::testing::ExpectAssertions expect;
    EXPECT_EQ(doc.GetProjectForm(), nullptr) << c.expression;
    ASSERT_EQ(expect.count(), 1) << c.expression;
    // The expression text is compared literally, so renaming a local such as "panel1" inside the
    // lookup changes what is expected here.
    EXPECT_EQ(expect.expressions()[0], c.expression);
  }
}

TEST_F(DocumentTest, MissingLinkIsTheFalseCheck) {
  // The sheet has no page control above it.
  Node sheet("TTabSheet", nullptr);
  Node display("TLMDFormDisplay", &sheet);
  Node form("TTextForm", &display);
  CDocument doc;
  doc.SetForm(&form);
  platform::testing::ExpectAssertions expect;
  EXPECT_EQ(doc.GetProjectForm(), nullptr);
  // Both lookups need the link above the sheet and fail once each, which makes the two checks
  // counted below. The sheet itself lies below the gap and is still found.
  EXPECT_EQ(doc.GetPageControl(), nullptr);
  EXPECT_EQ(doc.GetTabSheet(), &sheet);
  ASSERT_EQ(expect.count(), 2);
  EXPECT_EQ(expect.expressions()[0], "false");
}

TEST_F(DocumentTest, DestroyingTheActiveDocumentLeavesNoneActive) {
  // Allocated on the heap so that the test decides when each destructor runs.
  auto* active = new CDocument;
  auto* other = new CDocument;
  SetActiveDocument(active);
  delete other;  // not the active one: nothing changes
  EXPECT_EQ(GetActiveDocument(), active);
  delete active;
  EXPECT_EQ(GetActiveDocument(), nullptr);
}

}  // namespace
