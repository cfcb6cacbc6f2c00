/*
 * Checks the reader that turns bracketed text into a tree of elements: keyword lookup, tree shape,
 * error handling, nesting and the drivers that build objects from a finished tree. Most tests pass
 * a text to ReadText and then compare class names, of the root alone or of the whole tree written
 * out as one string. Two tests register factories that make elements defined here; registration is
 * shared by all trees, so they keep the earlier factory and put it back at the end. Messages and
 * the bus flag are also read from shared state, not from the tree.
 */
#include "skemora/CParseTree.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>

#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/KeywordTable.h"
#include "skemora/ReaderContext.h"
#include "skemora/SexprTokens.h"

namespace skemora {
namespace {

// Gives the class name as a string of its own, since the tree ends with this call. "(none)" stands
// for a text that read without error but left no root.
std::string RootClass(const std::string& text) {
  CParseTree tree;
  tree.ReadText(text);
  return tree.Root() ? tree.Root()->ClassName() : "(none)";
}

TEST(KeywordTable, HoldsAll96Keywords) {
  EXPECT_EQ(KeywordCount(), 96u);
  struct Row {
    const char* keyword;
    const char* cls;
  };
  // Keywords and classes do not pair off one to one: cktdoc and schematic share a class, while the
  // similar rect and rectangle lead to different ones.
  const Row rows[] = {{"cktdoc", "CSchematicPE"},
                      {"schematic", "CSchematicPE"},
                      {"value", "CValuePE"},
                      {"modeltype", "CPrimitiveModelTypePE"},
                      {"transient", "CSourceBehaviorPE"},
                      {"point", "CPosPE"},
                      {"rect", "CRectObjectPE"},
                      {"rectangle", "CRectPE"},
                      {"ccvsbehavior", "CCCVSBehaviorPE"},
                      {"segment", "CSegmentPE"},
                      {"packagepin", "CDevicePinPE"},
                      {"twoportmodel", "CTwoPortBehaviorPE"}};
  for (const Row& r : rows) {
    const ElementClassInfo* cls = LookUpKeyword(r.keyword);
    ASSERT_NE(cls, nullptr) << r.keyword;
    EXPECT_STREQ(cls->name, r.cls) << r.keyword;
  }
  // There are two kinds of miss. A keyword that is in the table but makes no element gives the
  // address of kNoElementClass, while a word the table lacks gives null, so callers have to tell
  // the two apart.
  EXPECT_EQ(LookUpKeyword("project"), &kNoElementClass);
  EXPECT_EQ(LookUpKeyword("graph"), &kNoElementClass);
  EXPECT_EQ(LookUpKeyword("CktDoc"), nullptr);  // the table holds lower-case keywords only
  EXPECT_EQ(LookUpKeyword("nosuchkeyword"), nullptr);

  // Every class the table names exists, and every class but the three without keyword and
  // the base is reached by some keyword.
  std::set<std::string> reached;
  // The callback captures nothing, so the set travels through the user pointer and is cast back
  // inside. Being a set, it counts a class once however many keywords lead to it.
  ForEachKeyword([](std::string_view, const ElementClassInfo& cls,
                    void* user) { static_cast<std::set<std::string>*>(user)->insert(cls.name); },
                 &reached);
  for (const ElementClassInfo& cls : ElementClasses()) {
    const std::string name = cls.name;
    if (name == "CParseElement" || name == "CGraphicElementPE" || name == "CParamValuePE")
      EXPECT_EQ(reached.count(name), 0u) << name;
    else
      EXPECT_EQ(reached.count(name), 1u) << name;
  }
}

TEST(ParseTree, KeywordsIgnoreCaseAndLeadingBlanks) {
  EXPECT_EQ(RootClass("(cktDoc)"), "CSchematicPE");
  EXPECT_EQ(RootClass("(CKTDOC)"), "CSchematicPE");
  EXPECT_EQ(RootClass("(  cktdoc )"), "CSchematicPE");
  // Text before the first "(" is passed over, and so are blanks, line breaks and tabs between "("
  // and the keyword.
  EXPECT_EQ(RootClass("junk before (\n\tValue 1)"), "CValuePE");
  // An unknown keyword is no error: it gives an element of the base class. "project" on the next
  // line differs, leaving no root at all, not even for the part inside it.
  EXPECT_EQ(RootClass("(unknownthing (x))"), "CParseElement");
  EXPECT_EQ(RootClass("(project (part))"), "(none)");
}

TEST(ParseTree, KindAnswersFollowTheClassTable) {
  CParseTree tree;
  tree.ReadText(
      "(x (titlebox) (resistorbehavior) (spicemodel) (connector) (behavior) (part) "
      "(sourcebehavior))");
  // Children hang in the order of the text, so each Next() below moves on to the following list in
  // the string above.
  const CParseElement* e = tree.Root()->FirstChild();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->IsPart() && e->IsTitleBox() && e->IsKindOf("CPartPE"));
  e = e->Next();
  EXPECT_TRUE(e->IsBehavior() && e->IsResistorBehavior() && e->IsKindOf("CPrimitiveBehaviorPE") &&
              e->IsKindOf("CBehaviorPE") && !e->IsPart());
  e = e->Next();
  EXPECT_TRUE(e->IsSpiceModel() && e->IsPrimitiveModel() && !e->IsBehavior());
  e = e->Next();
  EXPECT_TRUE(e->IsPart() && !e->IsTitleBox());
  e = e->Next();
  EXPECT_TRUE(e->IsBehavior() && !e->IsResistorBehavior() && !e->IsReservedKind());
  e = e->Next();
  EXPECT_TRUE(e->IsPart() && !e->IsTitleBox());
  e = e->Next();
  EXPECT_TRUE(e->IsBehavior() && e->IsKindOf("CPrimitiveBehaviorPE"));
  // Seven lists were written and six steps taken since the first child, so the chain has to end
  // here.
  EXPECT_EQ(e->Next(), nullptr);
}

// Shape of a tree as text: class names with children in brackets.
std::string Shape(const CParseElement* e) {
  // Siblings are walked in the loop and only children recurse, so the call depth follows the
  // nesting and not the width. A null element gives an empty string.
  std::string out;
  for (; e; e = e->Next()) {
    out += e->ClassName();
    if (e->FirstChild()) out += "[" + Shape(e->FirstChild()) + "]";
    if (e->Next()) out += " ";
  }
  return out;
}

std::string TreeShape(const std::string& text) {
  CParseTree tree;
  tree.ReadText(text);
  return Shape(tree.Root());
}

TEST(ParseTree, GenericReaderSkipsAtomsAndUnknownLists) {
  const std::string plain = "(scrap (part (prop a)) (wire))";
  EXPECT_EQ(TreeShape(plain), "CScrapPE[CPartPE[CPropertyPE] CWirePE]");
  EXPECT_EQ(TreeShape("(scrap name 12 (part x (prop a) y) z (wire))"), TreeShape(plain));
  // An unknown list nested in a circuit contributes an element that builds nothing; the lists
  // after it read normally.
  EXPECT_EQ(TreeShape("(scrap (mystery (deep (part))) (part (prop a)) (wire))"),
            "CScrapPE[CParseElement[CParseElement[CPartPE]] CPartPE[CPropertyPE] CWirePE]");
  // "project" and "graph" lists leave nothing.
  EXPECT_EQ(TreeShape("(scrap (graph (part) (wire)) (part (prop a)) (project) (wire))"),
            TreeShape(plain));
  // Text after the first list is not read.
  EXPECT_EQ(TreeShape(plain + " (part) (wire"), TreeShape(plain));
}

TEST(ParseTree, UnmatchedCloseEndsTheElementEarly) {
  // The ")" after (prop a) closes the part; (wire) becomes the scrap's child.
  EXPECT_EQ(TreeShape("(scrap (part (prop a) ) (wire))"), "CScrapPE[CPartPE[CPropertyPE] CWirePE]");
  // Here the part is already closed by the second ")", so the next one closes the scrap. Reading
  // stops there and the wire never enters the tree.
  EXPECT_EQ(TreeShape("(scrap (part (prop a)) ) (wire))"), "CScrapPE[CPartPE[CPropertyPE]]");
}

TEST(ParseTree, BusKeywordSetsTheBusFlag) {
  RootClass("(scrap (part))");
  // The flag sits in the shared reader context, which is why it can still be asked after RootClass
  // has dropped its tree.
  EXPECT_FALSE(TextReaderContext().busSeen);
  RootClass("(scrap (BUS a))");
  EXPECT_TRUE(TextReaderContext().busSeen);
}

TEST(ParseTree, TruncatedTextsRaiseAndLeaveTreeEmpty) {
  const std::string full =
      "(cktdoc (part (prop name (string R 1)) (prop value \"10 k\")) (wire 1 2))";
  CParseTree ok;
  ASSERT_NO_THROW(ok.ReadText(full));
  // The prefixes run from the empty text to the one that lacks just the last ")". Each must throw,
  // and none may leave a half-read root behind.
  for (std::size_t n = 0; n < full.size(); ++n) {
    CParseTree tree;
    EXPECT_THROW(tree.ReadText(full.substr(0, n)), ParseError) << full.substr(0, n);
    EXPECT_EQ(tree.Root(), nullptr);
  }
}

TEST(ParseTree, CreateElementPositions) {
  CParseTree tree;
  // The position goes in at the "(" and comes out just past the keyword: here "(" is at 3 and Wire
  // fills 4 to 7, giving 8. The element is handed to the caller, who has to delete it.
  long pos = 3;
  std::unique_ptr<CParseElement> e(tree.CreateElement("ab (Wire x)", pos));
  EXPECT_STREQ(e->ClassName(), "CWirePE");
  EXPECT_EQ(pos, 8);  // after the keyword
  EXPECT_EQ(e->Tree(), &tree);
  // The keyword is looked for one past the position, so -1 makes it start at index 0.
  pos = -1;  // the callers' index when the text holds no "("
  e.reset(tree.CreateElement("part x", pos));
  EXPECT_STREQ(e->ClassName(), "CPartPE");
  // Index 20 lies beyond the six characters of the text and has to raise an error instead of
  // reading past the end.
  pos = 20;
  EXPECT_THROW(tree.CreateElement("(part)", pos), ParseError);
}

TEST(ParseTree, ErrorOffsetPointsAtTheEnd) {
  CParseTree tree;
  try {
    tree.ReadText("(cktdoc (part a");
    // Leaves the test with a failure if nothing was thrown, so a missing error cannot pass
    // unnoticed.
    FAIL();
  } catch (const ParseError& e) {
    // The text is 15 characters long, so an offset of 15 or more means the error was raised at its
    // end and not at the start of the unfinished part.
    EXPECT_GE(e.offset(), 15);
  }
}

TEST(ParseTree, DeepNestingReadsWithoutRecursion) {
  // At this depth one stack frame for each level would be likely to exhaust the stack, both while
  // reading and when the tree is freed at the end of the test.
  const int depth = 200000;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "(a ";
  text += std::string(static_cast<std::size_t>(depth), ')');
  CParseTree tree;
  ASSERT_NO_THROW(tree.ReadText(text));
  int levels = 0;
  for (const CParseElement* e = tree.Root(); e; e = e->FirstChild()) ++levels;
  EXPECT_EQ(levels, depth);
}

// Element whose reader recurses into its children (as the property readers do).
class RecursingElement : public CParseElement {
 public:
  // Answering false makes the tree leave the text of this element to ReadChildren below.
  bool HasGenericReader() const override { return false; }
  // All levels share one position. It comes in behind this element's keyword and leaves just past
  // its ")", so after a child returns the loop goes on with whatever follows that child.
  void ReadChildren(std::string_view text, long& pos) override {
    for (;;) {
      SkipSpace(text, pos);
      if (pos >= static_cast<long>(text.size())) throw ParseError("cut off", pos);
      if (text[static_cast<std::size_t>(pos)] == ')') {
        ++pos;
        return;
      }
      if (text[static_cast<std::size_t>(pos)] != '(') {
        // Loose words are skipped one character at a time, until a bracket or the end of the text
        // turns up.
        ++pos;
        continue;
      }
      CParseElement* child = Tree()->CreateElement(text, pos);
      // The child joins its parent before its own text is read, so it is already part of the tree
      // if an error is thrown further down.
      AppendChild(child);
      // The guard lives for one turn of the loop. Depth therefore counts the levels open at the
      // same time, and a long row of siblings does not add up.
      CParseTree::DepthGuard guard(Tree(), pos);
      child->ReadChildren(text, pos);
    }
  }
};

TEST(ParseTree, RecursingReadersHitTheDepthLimit) {
  const ElementFactory previous =
      RegisterElementFactory("CSheetPE", []() -> CParseElement* { return new RecursingElement; });
  std::string text;
  // The generic reader above copes with 200000 levels, but here each level holds a guard and a
  // stack frame, so 5000 must already be refused.
  for (int i = 0; i < 5000; ++i) text += "(sheet ";
  text += std::string(5000, ')');
  CParseTree tree;
  EXPECT_THROW(tree.ReadText(text), ParseError);
  // Within the limit it reads, and the custom reader's class still comes from the table.
  CParseTree shallow;
  // The word x and the wire behind the sheets show that the position comes back correctly from the
  // custom reader to the generic one.
  shallow.ReadText("(scrap (sheet (sheet (part)) x) (wire))");
  EXPECT_EQ(Shape(shallow.Root()), "CScrapPE[CSheetPE[CSheetPE[CPartPE]] CWirePE]");
  RegisterElementFactory("CSheetPE", previous);
}

void ReadWideRoot() {
  std::string text = "(cktdoc";
  for (int i = 0; i < 10000; ++i) text += " (part (prop name x))";
  text += ")";
  CParseTree tree;
  tree.ReadText(text);
  // An expectation failing in a forked child would not reach the parent's results, so the outcome
  // travels as exit code 2. The tree is freed on return, on the same small stack, which would also
  // expose a destructor recursing along 10000 siblings.
  if (tree.Root()->ChildCount() != 10000) _exit(2);
}

TEST(ParseTree, WideRootReadsAndFreesOnSmallStack) {
  // Run in a child process limited to a 512 KiB stack, as "ulimit -s 512" does.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    rlimit limit{512 * 1024, 512 * 1024};
    setrlimit(RLIMIT_STACK, &limit);
    // The limit applies to stacks created from now on; read in a thread that has it.
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 512 * 1024);
    pthread_t thread;
    pthread_create(
        &thread, &attr,
        [](void*) -> void* {
          ReadWideRoot();
          return nullptr;
        },
        nullptr);
    pthread_join(thread, nullptr);
    // Ends the child at once; returning would let it carry on with the remaining tests as a second
    // copy of the program.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A stack overflow kills the child by a signal, and then WIFEXITED is false.
  ASSERT_TRUE(WIFEXITED(status)) << "reader crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Elements that build fixed objects, to test the drivers.
class FakeObject : public platform::ArchiveObject {
 public:
  // The class name is chosen by the creator, so one type can stand for whatever class a driver is
  // meant to receive.
  explicit FakeObject(const char* cls) : cls_{cls} {}
  const platform::ArchiveClass& GetRuntimeClass() const override { return cls_; }

 private:
  platform::ArchiveClass cls_;
};

int g_builds = 0;

class BuildingElement : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc*, bool) override {
    ++g_builds;
    // IsKindOf answers from the class the keyword led to, not from the C++ type, so an element
    // made for "parttemplate" sees itself as CPartTemplatePE.
    return new FakeObject(IsKindOf("CPartTemplatePE") ? "CPartTemplate" : "Other");
  }
};

class FailingElement : public CParseElement {
 public:
  // The drivers are expected to catch this and show a message; if it got through, the test would
  // fail.
  platform::ArchiveObject* Build(CCktDoc*, bool) override { throw std::runtime_error("broken"); }
};

TEST(ParseTree, BuildDriversReportFailures) {
  const auto p1 = RegisterElementFactory(
      "CPartTemplatePE", [] { return static_cast<CParseElement*>(new BuildingElement); });
  const auto p2 = RegisterElementFactory(
      "CScrapPE", [] { return static_cast<CParseElement*>(new FailingElement); });
  auto* doc = reinterpret_cast<CCktDoc*>(&g_builds);  // never dereferenced by these elements

  CParseTree tree;
  tree.ReadText("(parttemplate (x))");
  platform::ArchiveObject* built = tree.BuildPartTemplate(doc);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetRuntimeClass().name, "CPartTemplate");
  delete built;
  // The same tree built an object a moment ago, so the null document alone accounts for the null
  // result.
  EXPECT_EQ(tree.BuildPartTemplate(nullptr), nullptr);

  CParseTree failing;
  failing.ReadText("(scrap (part))");
  failing.BuildAll(doc, false);
  // Exactly one message also shows that the two calls on the first tree, the successful one and
  // the one without a document, reported nothing.
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text, "Couldn't build schematic.");
  // The root is the same throwing element each time; the text of the message depends on which
  // driver was called.
  EXPECT_EQ(failing.BuildPartTemplate(doc), nullptr);
  EXPECT_EQ(platform::testing::Messages().Last().text, "Couldn't build circuit.");
  EXPECT_EQ(failing.BuildSourceBehavior(doc), nullptr);
  EXPECT_EQ(platform::testing::Messages().Last().text, "Couldn't build transient.");

  RegisterElementFactory("CPartTemplatePE", p1);
  RegisterElementFactory("CScrapPE", p2);
}

TEST(ParseTree, UnregisteredElementsBuildNothing) {
  CParseTree tree;
  tree.ReadText("(cktdoc (part))");
  EXPECT_EQ(tree.Root()->Build(nullptr, false), nullptr);
  // Building nothing is not a failure: the driver stays silent here, unlike with the element that
  // throws.
  tree.BuildAll(nullptr, false);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
