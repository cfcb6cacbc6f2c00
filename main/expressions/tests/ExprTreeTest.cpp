/*
 * Checks what expression nodes answer about themselves: their texts, values, index signal names,
 * copying and ownership. Leaf and Node build trees whose nodes start without references, so a test
 * either retains the root and releases it later, or calls Release once on an unretained root to
 * free it. The fake signals, lists and graph provide the interfaces that the index name search
 * reads, without a real simulation behind them. Questions put to a function node are mostly passed
 * to its arguments, so many checks compare the root's answer with that of its leaves.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/Text.h"
#include "zantrax/expressions/testing/RecordingFunction.h"
#include "platform/TestSupport.h"
#include "zantrax/expressions/ExpressionContext.h"
#include "zantrax/expressions/expr.h"

using namespace zantrax;
using platform::testing::Messages;
using zantrax::testing::RecordingFunction;

namespace {

// Answers the signal interface from three fixed fields. With xAxis set, the search takes the name
// of the asking leaf instead of indexName.
struct FakeSignal : CExprSignal {
  FakeSignal(CString t, bool x, CString index) : title(t), xAxis(x), indexName(index) {}
  CString GetFullTitle() const override { return title; }
  bool IsXAxisSignal() const override { return xAxis; }
  CString GetIndexSignalName() const override { return indexName; }
  CString title;
  bool xAxis;
  CString indexName;
};

// Borrows its signals, which must outlive the list. Null entries are allowed, and an index outside
// the list, negative ones included, throws from vector::at instead of reading past the end.
struct FakeList : CExprSignalList {
  int Count() const override { return static_cast<int>(items.size()); }
  const CExprSignal* At(int i) const override { return items.at(static_cast<std::size_t>(i)); }
  std::vector<const CExprSignal*> items;
};

struct FakeGraph : CExprGraph {
  const CExprSignal* FindExprSignal(const CString& name) const override {
    // Looks through the plotted signals only, skipping null entries and ignoring case; the first
    // match wins. A signal that is only in resultList is not found here.
    for (const CExprSignal* s : plotted.items)
      if (s && platform::IEquals(s->GetFullTitle(), name)) return s;
    return nullptr;
  }
  const CExprSignalList& PlottedSignals() const override { return plotted; }
  const CExprSignalList* ResultSignals() const override {
    // Null stands for a graph without a result, which differs from a result whose list is empty.
    return hasResult ? &resultList : nullptr;
  }
  FakeList plotted;
  FakeList resultList;
  bool hasResult = false;
};

// The name is passed twice, so both name parameters agree. With no samples given, the leaf still
// has a value object, unlike a default-constructed CSimulationVector.
CSimulationVector* Leaf(const char* name, std::initializer_list<double> samples = {}) {
  auto* leaf = new CSimulationVector(static_cast<CSimulationResult*>(nullptr), name, name, false);
  for (double s : samples) leaf->AppendReal(s);
  return leaf;
}

// Takes no reference on the new node, so the first Release on an unretained node frees it together
// with arguments held by nobody else.
CFunctionalExpression* Node(CFunction* f, std::initializer_list<CVirtualExpression*> args) {
  auto* node = new CFunctionalExpression;
  node->SetFunction(f);
  int i = 0;
  for (CVirtualExpression* a : args) node->SetArg(i++, a);
  node->SetArgCount(i);
  return node;
}

}  // namespace

TEST(SimulationVector, DisplayNames) {
  // The wrapper is removed only for a single i or v, in either case, with a closing bracket and
  // something inside. An unclosed "v(x", an empty "v()" and longer names such as "vdb(out)" stay
  // whole.
  const std::pair<const char*, const char*> cases[] = {
      {"i(R1)", "R1"}, {"V(a)", "a"},      {"out", "out"}, {"v(x", "v(x"},
      {"v(1)", "1"},   {"x(ab)", "x(ab)"}, {"v()", "v()"}, {"vdb(out)", "vdb(out)"},
  };
  for (const auto& [name, shown] : cases) {
    CSimulationVector leaf;
    leaf.SetName(name);
    EXPECT_EQ(leaf.GetText(), shown) << name;
    EXPECT_EQ(leaf.GetDisplayName(), shown);
  }
}

TEST(SimulationVector, TextForms) {
  CSimulationVector leaf;
  leaf.SetName("v(out)");
  // A negative index means no index, so the name comes back without brackets; 0 is a real index
  // and is printed.
  EXPECT_EQ(leaf.GetIndexedText(-1), "v(out)");
  EXPECT_EQ(leaf.GetIndexedText(0), "v(out)[0]");
  EXPECT_EQ(leaf.GetIndexedText(12), "v(out)[12]");
  EXPECT_EQ(leaf.GetExpressionText(), "v(out)");
  EXPECT_EQ(leaf.GetSuffixedText("[3,1]"), "v(out)[3,1]");
}

TEST(SimulationVector, ForwardsToItsValue) {
  CSimulationVector* leaf = Leaf("v(1)", {1.0, 2.0, 3.0});
  leaf->Retain();
  EXPECT_TRUE(leaf->HasValues());
  EXPECT_EQ(leaf->GetLength(), 3);
  // Index -1 reads the last sample, here the third, 3.0.
  EXPECT_EQ(leaf->GetComplexAt(-1), ComplexValue(3.0, 0.0));
  leaf->SetComplexAt(4.0, 5.0, 1);
  EXPECT_EQ(leaf->GetComplexAt(1), ComplexValue(4.0, 5.0));
  // Writing an imaginary part at index 1 extends the imaginary samples to 2 entries, not to the 3
  // of the real ones.
  EXPECT_EQ(leaf->GetData()->GetImagLength(), 2);
  // A leaf hands out its own value object, so a change made through the result changes the leaf.
  EXPECT_EQ(leaf->Evaluate(), leaf->GetData());
  EXPECT_FALSE(leaf->HasData());
  // The flag is stored in the value object; the leaf's own HasData stays false even when it is
  // set.
  leaf->SetHasData(true);
  EXPECT_TRUE(leaf->GetData()->HasData());
  leaf->Release();
}

TEST(SimulationVector, WithoutValueAnswersNeutrally) {
  CSimulationVector leaf;
  EXPECT_FALSE(leaf.HasValues());
  // Without a value object the length is -1 rather than 0, and the real part reads as -99999.0 at
  // any of the indices tried.
  EXPECT_EQ(leaf.GetLength(), -1);
  EXPECT_EQ(leaf.GetReal(0), -99999.0);
  EXPECT_EQ(leaf.GetImag(0), 0.0);
  EXPECT_EQ(leaf.GetComplexAt(-1), ComplexValue(-99999.0, 0.0));
  // Appending to a leaf without a value object does nothing; it does not create one, so Evaluate
  // still gives null.
  leaf.AppendReal(1.0);
  leaf.AppendComplex(1.0, 2.0);
  EXPECT_EQ(leaf.Evaluate(), nullptr);
}

TEST(SimulationVector, ComplexFlagIsTheLeafs) {
  CSimulationVector complexLeaf(true);
  EXPECT_TRUE(complexLeaf.IsComplex());
  CSimulationVector* realLeaf = Leaf("v(1)");
  EXPECT_FALSE(realLeaf->IsComplex());  // although the new vector's flag is set
  EXPECT_TRUE(realLeaf->GetData()->GetComplexFlag());
  // Nothing has retained this leaf, so the test may delete it directly.
  delete realLeaf;
}

TEST(ConstantArg, TextsAndValues) {
  CConstantArg two(2.0, 0.0);
  // Both parts are printed with three decimals and an exponent. A constant has no samples, so the
  // index and the suffix leave its text unchanged.
  EXPECT_EQ(two.GetExpressionText(), "2.000e+00 + j0.000e+00");
  EXPECT_EQ(two.GetIndexedText(3), "2.000e+00 + j0.000e+00");
  EXPECT_EQ(two.GetSuffixedText("[1]"), "2.000e+00 + j0.000e+00");
  EXPECT_EQ(two.GetText(), "");
  // The length is -1 although HasValues is true: a constant has a value at every index but no
  // sample count.
  EXPECT_EQ(two.GetLength(), -1);
  EXPECT_TRUE(two.HasValues());
  EXPECT_EQ(two.GetComplexAt(44), ComplexValue(2.0, 0.0));
  CVirtualData* value = two.Evaluate();
  ASSERT_NE(value, nullptr);
  EXPECT_TRUE(value->IsScalar());
  EXPECT_EQ(value->GetRealValue(), 2.0);
  EXPECT_EQ(two.GetCached(), value);
  two.ReleaseCachedValues();
  EXPECT_EQ(two.GetCached(), nullptr);
  CConstantArg wide(-12345.678, 0.5);
  // Rounding to three decimals turns 12345.678 into 1.235e+04, and the sign goes in front of the
  // number.
  EXPECT_EQ(wide.GetExpressionText(), "-1.235e+04 + j5.000e-01");
}

TEST(FunctionalExpression, ExpressionTexts) {
  auto* f = Node(new RecordingFunction("max"), {Leaf("a"), Leaf("b")});
  EXPECT_EQ(f->GetExpressionText(), "max(a, b)");
  // The index is added at each leaf and not after the closing bracket; suffixes work the same way.
  EXPECT_EQ(f->GetIndexedText(2), "max(a[2], b[2])");
  EXPECT_EQ(f->GetSuffixedText("[1,0]"), "max(a[1,0], b[1,0])");

  auto* minus = new RecordingFunction("-");
  // In bare form the name stands directly before the argument, with no brackets around it.
  minus->SetBareForm(true);
  auto* neg = Node(minus, {Leaf("v(out)")});
  EXPECT_EQ(neg->GetExpressionText(), "-v(out)");
  EXPECT_EQ(neg->GetIndexedText(2), "-v(out)[2]");

  auto* nested = Node(new RecordingFunction("mag"), {neg});
  EXPECT_EQ(nested->GetExpressionText(), "mag(-v(out))");
  // The nested node owns the negation, so releasing it frees both; a separate release of neg would
  // be one too many.
  nested->Release();
  f->Release();

  CFunctionalExpression bare;
  // Without a function object the text is empty, while a function without arguments keeps its
  // brackets, as in "time()".
  EXPECT_EQ(bare.GetExpressionText(), "");
  auto* none = Node(new RecordingFunction("time"), {});
  EXPECT_EQ(none->GetExpressionText(), "time()");
  none->Release();
}

TEST(FunctionalExpression, DisplayTextListsTheLeaves) {
  auto* one = Node(new RecordingFunction("mag"), {Leaf("v(out)")});
  // The display name of each argument is followed by a space, which explains the space at the end.
  EXPECT_EQ(one->GetText(), "out ");
  one->Release();
  auto* two = Node(new RecordingFunction("sub"), {Leaf("v(a)"), new CConstantArg(1.0)});
  // A constant's display text is empty but still gets its space, so "a" is followed by two.
  EXPECT_EQ(two->GetText(), "a  ");
  two->Release();
  CFunctionalExpression noFunction;
  EXPECT_EQ(noFunction.GetText(), "");
  EXPECT_TRUE(Messages().messages.empty());

  auto* three = Node(new RecordingFunction("f3"), {Leaf("a"), Leaf("b"), Leaf("c")});
  // Display text has the limit of two arguments too, but its message is captioned "Internal
  // Warning", not "Warning" as for evaluation.
  EXPECT_EQ(three->GetText(), "");
  EXPECT_EQ(three->GetText(), "");
  ASSERT_EQ(Messages().messages.size(), 2u);  // every time
  EXPECT_EQ(Messages().Last().text, "Program can only handle functions with 1 or 2 arguments.");
  EXPECT_EQ(Messages().Last().caption, "Internal Warning");
  three->Release();
}

TEST(FunctionalExpression, IndexNameSearch) {
  FakeSignal time("time", true, "");
  FakeSignal out("v(out)", false, "time");
  FakeSignal in("v(in)[2]", false, "time[2]");
  FakeList list;
  // The leading null entry checks that the search steps over gaps in the list.
  list.items = {nullptr, &time, &out, &in};

  // Creates a new leaf for each name, so no lookup depends on an earlier one.
  auto index = [&](const char* name) {
    CSimulationVector leaf;
    leaf.SetName(name);
    return leaf.GetIndexNameIn(list);
  };
  EXPECT_EQ(index("V(OUT)"), "time");
  EXPECT_EQ(index("v(in)[2]"), "time[2]");
  EXPECT_EQ(index("TIME"), "TIME");  // an x-axis signal names itself
  EXPECT_EQ(index("v(nowhere)"), "");
  EXPECT_EQ(index(""), "");  // the first signal is the x axis: the leaf's empty name
  FakeList outFirst;
  outFirst.items = {nullptr, &out};
  CSimulationVector unnamed;
  // A leaf without a name takes the index of the first signal that is not null, here that of
  // v(out).
  EXPECT_EQ(unnamed.GetIndexNameIn(outFirst), "time");
  EXPECT_EQ(unnamed.GetIndexNameIn(FakeList()), "");

  auto* node = Node(new RecordingFunction("sub"), {Leaf("v(nowhere)"), Leaf("v(in)[2]")});
  // The node asks its arguments in order and keeps the first name that is not empty: the first
  // gives "", the second "time[2]".
  EXPECT_EQ(node->GetIndexNameIn(list), "time[2]");
  CConstantArg constant(1.0);
  EXPECT_EQ(constant.GetIndexNameIn(list), "");
  node->Release();
}

TEST(FunctionalExpression, IndexNameInGraph) {
  FakeSignal time("time", true, "");
  FakeSignal out("v(out)", false, "time");
  FakeSignal freq("v(ac)", false, "frequency");
  FakeGraph graph;
  graph.plotted.items = {&out};

  CSimulationVector leaf;
  leaf.SetName("v(out)");
  EXPECT_EQ(leaf.GetIndexNameInGraph(graph), "time");
  leaf.SetName("v(ac)");
  // The signal v(ac) is not plotted and the graph has no result yet, so nothing is found. An empty
  // name falls back to the first plotted signal.
  EXPECT_EQ(leaf.GetIndexNameInGraph(graph), "");
  leaf.SetName("");
  EXPECT_EQ(leaf.GetIndexNameInGraph(graph), "time");

  auto* node = Node(new RecordingFunction("mag"), {Leaf("v(ac)")});
  EXPECT_EQ(node->GetIndexNameInGraph(graph), "");
  // Once a result is present, names missing from the plot are looked up among its signals, and the
  // same node now finds "frequency".
  graph.hasResult = true;
  graph.resultList.items = {&time, &freq};
  EXPECT_EQ(node->GetIndexNameInGraph(graph), "frequency");
  node->Release();
}

TEST(FunctionalExpression, CloneSharesSamplesButNotNodes) {
  CSimulationVector* a = Leaf("a", {1.0, 2.0});
  CSimulationVector* b = Leaf("b", {3.0});
  auto* fn = new RecordingFunction("sub");
  CFunctionalExpression* root = Node(fn, {a, b});
  root->Retain();
  CVirtualExpression* copy = root->Clone();
  copy->Retain();
  auto* fcopy = static_cast<CFunctionalExpression*>(copy);
  // The copy has its own function object with one reference, its own leaves and its own value
  // objects; only the sample arrays are shared, so the write below shows through both trees.
  EXPECT_NE(fcopy->GetFunction(), fn);
  EXPECT_EQ(fcopy->GetFunction()->GetName(), "sub");
  EXPECT_EQ(fcopy->GetFunction()->GetRefs(), 1);
  EXPECT_EQ(fcopy->GetArgCount(), 2);
  EXPECT_NE(fcopy->GetArg(0), a);
  EXPECT_NE(fcopy->GetArg(0)->GetData(), a->GetData());
  EXPECT_EQ(copy->GetExpressionText(), "sub(a, b)");
  // Same sample arrays.
  a->GetData()->PutRealAt(0, 9.0);
  EXPECT_EQ(fcopy->GetArg(0)->GetReal(0), 9.0);
  // Releasing the original must not take the shared samples with it, since the copy still reads
  // them.
  root->Release();  // the copy lives on by itself
  EXPECT_EQ(fcopy->GetArg(0)->GetReal(0), 9.0);
  EXPECT_EQ(fcopy->GetArg(1)->GetReal(0), 3.0);
  copy->Release();
}

TEST(FunctionalExpression, ReleasingARootKeepsSharedLeaves) {
  CSimulationVector* leaf = Leaf("v(1)", {1.0});
  leaf->Retain();  // held by a signal, say
  CFunctionalExpression* root = Node(new RecordingFunction("mag"), {leaf});
  root->Retain();
  // One reference is the test's and one belongs to the node's slot; releasing the root gives back
  // only the second.
  EXPECT_EQ(leaf->GetRefs(), 2);
  root->Release();
  EXPECT_EQ(leaf->GetRefs(), 1);
  EXPECT_EQ(leaf->GetReal(0), 1.0);
  leaf->Release();
}

TEST(FunctionalExpression, DataAndPhaseQuestions) {
  CSimulationVector* a = Leaf("a", {1.0});
  auto* phase = new RecordingFunction("ph");
  phase->phase = true;
  CFunctionalExpression* inner = Node(phase, {a});
  CFunctionalExpression* root = Node(new RecordingFunction("mag"), {inner});
  root->Retain();
  // The phase function sits one level down, so the question has to reach the nested node.
  EXPECT_TRUE(root->HasPhaseFunction());
  EXPECT_TRUE(root->IsFunctional());
  EXPECT_FALSE(root->HasData());
  // The setter travels down through both nodes to the leaf's value object.
  root->SetHasData(true);
  EXPECT_TRUE(a->GetData()->HasData());
  EXPECT_FALSE(root->HasData());  // leaves answer the base's false
  root->Release();
}

// A half-built node (no function object, missing argument slots) answers instead of
// following null references.
TEST(FunctionalExpression, HalfBuiltNodesAnswerNone) {
  CFunctionalExpression noFunction;
  // Claims two arguments while every slot is still null, so each method that walks the arguments
  // has to check the slot before using it.
  noFunction.SetArgCount(2);
  EXPECT_FALSE(noFunction.HasPhaseFunction());
  EXPECT_EQ(noFunction.EvaluateDirect(), nullptr);
  EXPECT_EQ(noFunction.Evaluate(), nullptr);

  auto* missing = new CFunctionalExpression;
  missing->SetFunction(new RecordingFunction("sub"));
  missing->SetArgCount(2);
  missing->SetArg(0, Leaf("a", {1.0}));
  missing->Retain();
  EXPECT_FALSE(missing->HasPhaseFunction());
  EXPECT_EQ(missing->EvaluateDirect(), nullptr);
  EXPECT_EQ(missing->Evaluate(), nullptr);
  EXPECT_FALSE(missing->HasValues());
  // The empty second slot is left out along with its separator, so the text is "sub(a)".
  EXPECT_EQ(missing->GetExpressionText(), "sub(a)");
  missing->Release();
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(FunctionalExpression, AddArgFillsTheSlotsInOrder) {
  auto* node = new CFunctionalExpression;
  node->Retain();
  node->SetFunction(new RecordingFunction("f"));
  // A node has four argument slots, and AddArg raises the argument count as it fills them.
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_TRUE(node->AddArg(Leaf(name)));
  CSimulationVector* extra = Leaf("e");
  extra->Retain();
  EXPECT_FALSE(node->AddArg(extra));
  // A refused argument is not retained, so it still belongs to the caller. The test's own
  // reference keeps it alive for this check.
  EXPECT_EQ(extra->GetRefs(), 1);
  EXPECT_EQ(node->GetArgCount(), 4);
  EXPECT_EQ(node->GetExpressionText(), "f(a, b, c, d)");
  extra->Release();
  node->Release();
}

TEST(FunctionalExpression, FunctionFromTheFactory) {
  // Until the factory below is installed, the code yields no function object and the node is left
  // without one.
  EXPECT_EQ(CFunctionalExpression(nullptr, "none", 26).GetFunction(), nullptr);
  int asked = -1;
  ExpressionContext::Get().functionFactory = [&asked](int code) -> CFunction* {
    asked = code;
    return new RecordingFunction("mag");
  };
  auto* node = new CFunctionalExpression(nullptr, "ignored", 7);
  EXPECT_EQ(asked, 7);
  ASSERT_NE(node->GetFunction(), nullptr);
  // The node takes the only reference, so a factory should return its object unretained; a
  // reference it kept would outlast the node.
  EXPECT_EQ(node->GetFunction()->GetRefs(), 1);
  node->Release();
}
