/*
 * Exercises a result set and the document that owns it, with fakes standing in for the
 * application, project, simulation interface, analysis and graphs. A typical test makes a document
 * through Doc or NewContainer, fills its result set through Add, calls one operation and then
 * inspects the signals. The signal list, title map and spice map are shared state: the maps hold
 * indexes into the list, so ids, positions and map entries must still agree after adding, copying
 * or pruning. Containers also search the result sets of their child runs. A fake interface is
 * declared before the Doc that uses it, because a dying result set still clears links in it.
 */
#include <gtest/gtest.h>

#include "zantrax/results/testing/FakeChart.h"
#include "platform/TestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/expressions/ExpressionContext.h"
#include "zantrax/expressions/testing/RecordingFunction.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;
using platform::testing::ExpectAssertions;
using platform::testing::Messages;
using zantrax::testing::FakeAnalysis;
using zantrax::testing::FakeApp;
using zantrax::testing::FakeDigitalSignal;
using zantrax::testing::FakeGraphDoc;
using zantrax::testing::FakeProject;
using zantrax::testing::FakeSimIF;
using zantrax::testing::RecordingFunction;

namespace {

using ResultSet = ::testing::Test;

// A results document of the kind form, held by the test.
struct Doc {
  explicit Doc(int kind, CResultSimIF* simIF = nullptr, CResultAnalysis* analysis = nullptr) {
    doc = new CSimResParent(kind, -1, 0, analysis, simIF);
    doc->Retain();
  }
  // The result set goes with its document, so a reference obtained from result() must not be used
  // after this.
  ~Doc() { doc->Release(); }
  CSimulationResult& result() const { return *doc->GetSimResult(); }
  CSimResParent* doc;
};

// A container document (empty form) with its own result set.
CSimResParent* NewContainer(int kind) {
  // The result set needs the document's pointer, so the document is made first and the result set
  // is attached afterwards. The caller gets one reference and must release it.
  auto* doc = new CSimResParent;
  doc->m_kind = static_cast<std::uint8_t>(kind);
  doc->SetSimResult(new CSimulationResult(kind, doc, -1, 0, nullptr, nullptr));
  doc->Retain();
  return doc;
}

// A child run document appended to the container, with the run-index slots given.
CSimResParent* AddRun(CSimResParent* container, int kind, std::initializer_list<int> slots) {
  // The child is not retained here; it is handed to the container, and the returned pointer is for
  // use while the container lives. Slots that are not listed keep the values the constructor gave
  // them.
  auto* child = new CSimResParent(kind, -1, 0, nullptr, nullptr);
  int k = 0;
  for (int s : slots) child->m_runIndices[static_cast<std::size_t>(k++)] = s;
  container->AddChild(child);
  return child;
}

// A signal with samples added to the result set (one reference held by the result set).
TQVSignal* Add(CSimulationResult& r, const char* title, const char* spice, bool primitive,
               std::initializer_list<double> samples = {}) {
  auto* s = new TQVSignal(title, spice);
  s->IsPrimitive = primitive ? 1 : 0;
  for (double x : samples) s->AddReal(x);
  // What the data stream marks when values arrive.
  if (samples.size() > 0) s->SetHasData(true);
  // This reference stands for the one the result set holds. A test releases the signal itself just
  // where it has overwritten the signal's slot in the list with null.
  s->Retain();
  // AddSignal returns the index in the list, which becomes the id, so id and position start out
  // equal.
  s->SetId(r.AddSignal(s));
  return s;
}

}  // namespace

// ---------------------------------------------------------------- vector names

TEST_F(ResultSet, VectorNamesWithoutNets) {
  FakeProject project;
  FakeSimIF simIF;
  simIF.project = &project;
  Doc d(3, &simIF);
  struct Case {
    const char* vector;
    const char* signal;
  };
  // The table covers the competing rules. A plain node such as 12 becomes a voltage, while vin, l3
  // and c1 become currents through their first letter. A suffix such as .p or .i is stripped and
  // picks p() or i(), but m1.id stays as it is. Axis names such as time also stay, and an existing
  // V( prefix is just lowered.
  const Case cases[] = {{"12", "v(12)"},
                        {"vin", "i(vin)"},
                        {"l3", "i(l3)"},
                        {"q1#base", "v(q1#base)"},
                        {"m1.id", "m1.id"},
                        {"r5.p", "p(r5)"},
                        {"r5.i", "i(r5)"},
                        {"d1.current", "i(d1)"},
                        {"x:out", "v(x:out)"},
                        {"x:q1:c", "i(x:q1:c)"},
                        {"ab:c", "v(ab:c)"},
                        {"time", "time"},
                        {"mag", "mag"},
                        {"V(out)", "v(out)"},
                        {"freq", "freq"},
                        {"index", "index"},
                        {"outer_index", "outer_index"},
                        {"Q2#Collector", "v(Q2#Collector)"},
                        {"c1", "i(c1)"},
                        {"", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(d.result().VectorToSignalName(c.vector), c.signal) << c.vector;
  // An empty name comes back empty and must leave no cache entry. The name asked for as V(out) is
  // found in the cache in lower case.
  EXPECT_EQ(d.result().m_vectorNames.count(""), 0u);
  EXPECT_EQ(d.result().m_vectorNames.at("v(out)"), "v(out)");
}

TEST_F(ResultSet, VectorNamesOfProjectNetsAreCachedOnce) {
  FakeProject project;
  // A net of this name wins over the first-letter rule, so vin gives v(VIN) in the project's
  // spelling and not i(vin).
  project.nets["vin"] = "VIN";
  FakeSimIF simIF;
  simIF.project = &project;
  Doc d(3, &simIF);
  EXPECT_EQ(d.result().VectorToSignalName("vin"), "v(VIN)");
  EXPECT_EQ(d.result().VectorToSignalName("VIN"), "v(VIN)");
  project.nets.clear();
  // The first mapping stays for this result set.
  EXPECT_EQ(d.result().VectorToSignalName("vin"), "v(VIN)");
  // The cache belongs to one result set. A new one finds no nets in the project any more and falls
  // back to the first-letter rule.
  Doc fresh(3, &simIF);
  EXPECT_EQ(fresh.result().VectorToSignalName("vin"), "i(vin)");
}

TEST_F(ResultSet, VectorNamesOfNetworkAnalyzerTestNodes) {
  FakeApp app;
  FakeProject project;
  FakeSimIF simIF;
  simIF.project = &project;
  Doc d(2, &simIF);
  // The flag is set after the document exists, so it has to be read when a name is converted and
  // not at construction.
  app.networkAnalyzerRun = true;
  EXPECT_EQ(d.result().VectorToSignalName("NodeTemp2"), "v(nodetemp2)");
  app.networkAnalyzerRun = false;
  // A second document keeps names cached during the network analyzer run out of this case. With
  // the flag off, the test node's name comes back unchanged.
  Doc other(2, &simIF);
  EXPECT_EQ(other.result().VectorToSignalName("nodetemp1"), "nodetemp1");
}

TEST_F(ResultSet, VectorNamesComeBackUnchangedForTextResults) {
  for (int code : {10, 11, 12, 13, 14, 15, 17, 18, 27, 30}) {
    Doc d(code);
    EXPECT_EQ(d.result().VectorToSignalName("vin"), "vin") << code;
    EXPECT_EQ(d.result().VectorToSignalName("V(Out)"), "V(Out)") << code;
    // An empty map shows that these kinds skip the cache as well as the conversion.
    EXPECT_TRUE(d.result().m_vectorNames.empty()) << code;
  }
}

// ---------------------------------------------------------------- lookups

TEST_F(ResultSet, FindSignalByMapTitleAndInChildren) {
  CSimResParent* container = NewContainer(3);
  CSimResParent* run0 = AddRun(container, 3, {0});
  CSimulationResult& own = *container->GetSimResult();
  TQVSignal* a = Add(own, "v(a)", "a", true, {1});
  TQVSignal* b = Add(*run0->GetSimResult(), "v(b)", "b", true, {2});
  // Slot 0 of the run indices supplies the suffix, so the full title searched below is v(b)[0].
  b->runIndices[0] = 0;
  EXPECT_EQ(own.FindSignal("V(A)"), a);
  // b is found in the child, by its title and by its full title.
  EXPECT_EQ(own.FindSignal("v(b)"), b);
  EXPECT_EQ(own.FindSignal("v(b)[0]"), b);
  EXPECT_EQ(own.FindSignal("v(c)"), nullptr);
  container->Release();
}

TEST_F(ResultSet, FindSignalForRunSkipsOwnSignalsOfOtherRuns) {
  CSimResParent* container = NewContainer(3);
  CSimResParent* run0 = AddRun(container, 3, {0});
  CSimResParent* run1 = AddRun(container, 3, {1});
  TQVSignal* s0 = Add(*run0->GetSimResult(), "v(out)", "out", true, {1});
  TQVSignal* s1 = Add(*run1->GetSimResult(), "v(out)", "out", true, {2});
  // Only slot 0 selects a run here; the others hold -1 as the child documents' slots were not
  // given either.
  std::array<std::int16_t, 10> want{1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(container->GetSimResult()->FindSignalForRun("v(out)", want), s1);
  want[0] = 0;
  EXPECT_EQ(container->GetSimResult()->FindSignalForRun("v(out)", want), s0);
  // run1 does have a v(out), but it belongs to run 1, so a request for run 0 must not return it.
  EXPECT_EQ(run1->GetSimResult()->FindSignalForRun("v(out)", want), nullptr);
  want[0] = 5;
  EXPECT_EQ(container->GetSimResult()->FindSignalForRun("v(out)", want), nullptr);
  container->Release();
}

TEST_F(ResultSet, FindSignalBySpiceNamePrefersEngineFedAndAsksChildrenFirst) {
  Doc d(3);
  CSimulationResult& r = d.result();
  TQVSignal* derived = Add(r, "vm(out)", "out", false, {1});
  TQVSignal* fed = Add(r, "v(out)", "out", true, {2});
  // The derived signal is not in the spice map (not engine-fed): the scan finds the
  // engine-fed one.
  EXPECT_EQ(r.FindSignalBySpiceName("OUT"), fed);
  // Without the map, the lookup has to scan the list, where the engine-fed signal must win
  // although the derived one stands first.
  r.m_spiceMap.clear();
  EXPECT_EQ(r.FindSignalBySpiceName("out"), fed);
  fed->IsPrimitive = 0;
  EXPECT_EQ(r.FindSignalBySpiceName("out"), fed);  // the last candidate
  // The title map holds base names: vm(out) is entered as v(out), first entry staying.
  EXPECT_EQ(r.FindSignalByTitleOrSpiceName("v(out)"), derived);
  EXPECT_EQ(r.FindSignalByTitleOrSpiceName("vm(out)"), nullptr);

  CSimResParent* container = NewContainer(3);
  CSimResParent* run0 = AddRun(container, 3, {0});
  CSimulationResult& own = *container->GetSimResult();
  TQVSignal* ownDerived = Add(own, "x", "in", false, {1});
  TQVSignal* childFed = Add(*run0->GetSimResult(), "v(in)", "in", true, {1});
  EXPECT_EQ(own.FindSignalBySpiceName("in"), childFed);
  EXPECT_EQ(own.FindMappedSignalBySpiceName("in"), childFed);
  // Both the map entry and the list slot of the child must go; otherwise the child would still
  // answer and the container's own signal would never be reached.
  run0->GetSimResult()->m_spiceMap.clear();
  run0->GetSimResult()->m_signals.Put(0, nullptr);
  EXPECT_EQ(own.FindSignalBySpiceName("in"), ownDerived);
  EXPECT_EQ(own.FindMappedSignalBySpiceName("in"), nullptr);  // never scans its own list
  // Put replaced the pointer in the child's list, so the reference taken in Add is given back
  // here.
  childFed->Release();
  container->Release();
}

TEST_F(ResultSet, ASpiceMapEntryWithoutSignalIsReported) {
  Doc d(3);
  CSimulationResult& r = d.result();
  TQVSignal* fed = Add(r, "v(out)", "out", true, {1});
  // The spice map still leads from out to index 0 while that slot is now null. Both lookups must
  // cope with this and return null.
  r.m_signals.Put(0, nullptr);
  {
    ExpectAssertions expect;
    EXPECT_EQ(r.FindSignalBySpiceName("out"), nullptr);
    EXPECT_EQ(r.FindMappedSignalBySpiceName("out"), nullptr);
  }
  fed->Release();
}

TEST_F(ResultSet, FindSignalByBaseNameAndLeaf) {
  Doc d(2);
  CSimulationResult& r = d.result();
  TQVSignal* mag = Add(r, "vm(out)", "out", false, {3, 4});
  TQVSignal* expr = Add(r, "gain", "gain", false);
  // A signal can also be found by its text: gain is returned when db(v(out)) is asked for, just as
  // vm(out) is returned for its base name v(out).
  expr->text = "db(v(out))";
  EXPECT_EQ(r.FindSignalByBaseName("V(OUT)"), mag);
  EXPECT_EQ(r.FindSignalByBaseName("db(v(out))"), expr);
  EXPECT_EQ(r.FindSignalByBaseName(""), nullptr);

  // This signal has data but no expression, so the lookup makes a vector leaf that shares the
  // signal's data object instead of copying it.
  CVirtualExpression* leaf = r.FindSignalLeaf("vm(out)");
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(leaf->IsSimulationVector());
  EXPECT_EQ(leaf->GetData(), mag->GetData());
  EXPECT_EQ(leaf->GetReal(1), 4.0);
  // The leaf arrives without a reference for the caller. Taking one and dropping it frees the
  // leaf.
  leaf->Retain();
  leaf->Release();
  EXPECT_EQ(r.FindSignalLeaf("gain"), nullptr);
  auto* tree = new CConstantArg(2.0);
  expr->SetExpression(tree);
  // With an expression set, the lookup returns the signal's own tree and not a new leaf, so the
  // test must not release it.
  EXPECT_EQ(r.FindSignalLeaf("gain"), tree);
  EXPECT_EQ(r.FindSignalLeaf("nothing"), nullptr);
}

TEST_F(ResultSet, AddSignalMapsKeepTheFirstEntryAndRefuseDigitalSignals) {
  Doc d(3);
  d.doc->m_name = "Run-Transient-0";
  CSimulationResult& r = d.result();
  TQVSignal* first = Add(r, "V(OUT)", "out", true);
  TQVSignal* second = Add(r, "v(out)", "out", true);
  // The second signal is stored and gets id 1, but both maps keep pointing to index 0, so lookups
  // by name still give the first.
  EXPECT_EQ(second->GetId(), 1);
  EXPECT_EQ(r.m_titleMap.at("v(out)"), 0);
  EXPECT_EQ(r.m_spiceMap.at("out"), 0);
  EXPECT_EQ(r.FindSignal("v(out)"), first);
  EXPECT_EQ(first->GetResult(), &r);
  EXPECT_EQ(first->resultName, "Run-Transient-0");

  auto* digital = new FakeDigitalSignal("d", "d");
  // The test needs its own reference, because a refused signal is not taken over by the result
  // set.
  digital->Retain();
  {
    ExpectAssertions expect;
    EXPECT_EQ(r.AddSignal(digital), -1);
  }
  EXPECT_EQ(r.GetSignalCount(), 2);
  digital->Release();
}

// ---------------------------------------------------------------- filling

TEST_F(ResultSet, FindOrCreateSignalInARunOfASeries) {
  FakeSimIF simIF;
  auto* analysis = simIF.SetAnalysis(3, new FakeAnalysis);
  analysis->plots = false;
  Doc d(3, &simIF);
  // Run index 1 in the first slot is what turns the title v(out) into the full title v(out)[1].
  d.doc->m_runIndices[0] = 1;
  CSimulationResult& r = d.result();
  TQVSignal* s = r.FindOrCreateSignal("v(out)", "", 0, true, false, 4);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetTitle(), "v(out)");
  EXPECT_EQ(s->GetFullTitle(), "v(out)[1]");
  EXPECT_EQ(s->runNumber, 4);
  EXPECT_EQ(s->GetSourceName(), "v(out)");
  EXPECT_EQ(s->IsPrimitive, 1);
  EXPECT_EQ(s->display, 1);  // the analysis makes no plots: shown
  EXPECT_NE(s->GetExpression(), nullptr);
  EXPECT_EQ(r.FindSignal("v(out)[1]"), s);
  // Asking again by title, or by full title in another case, must return the same signal; a second
  // entry would raise the count to 2.
  EXPECT_EQ(r.FindOrCreateSignal("v(out)", "", 0, true, false, 4), s);
  EXPECT_EQ(r.FindOrCreateSignal("V(OUT)[1]", "", 0, true, false, 4), s);
  EXPECT_EQ(r.GetSignalCount(), 1);
}

TEST_F(ResultSet, SetIndexValueMakesTheXAxisSignal) {
  Doc d(3);
  CSimulationResult& r = d.result();
  // A name that is not an x-axis name is ignored and creates no signal.
  r.SetIndexValue("unused", 1.0, 0, 0);
  EXPECT_EQ(r.GetSignalCount(), 0);
  r.SetIndexValue("time", 0.0, 0, 0);
  // The case of the name does not matter: this value becomes point 1 of the signal made by the
  // call before, giving a length of 2.
  r.SetIndexValue("TIME", 1e-3, 1, 0);
  ASSERT_EQ(r.GetSignalCount(), 1);
  TQVSignal* t = r.GetIndexSignal();
  ASSERT_NE(t, nullptr);
  // A signal without an index signal cannot be made its own; the name is set all the same.
  EXPECT_EQ(t->GetIndexSignal(), nullptr);
  EXPECT_EQ(t->indexname, "time");
  EXPECT_EQ(t->GetLength(), 2);
  EXPECT_EQ(t->GetReal(1), 1e-3);
  EXPECT_EQ(r.GetPointCount(), 2);
}

TEST_F(ResultSet, ValuesByNameAndMissingPoints) {
  Doc d(2);
  CSimulationResult& r = d.result();
  // The document and out belong to run 0, while the signal v(in) is put into run 1.
  // MarkPointMissing further down has to tell them apart.
  d.doc->m_runIndices[0] = 0;
  TQVSignal* x = Add(r, "frequency", "frequency", true, {1, 2, 3});
  x->SetXAxis(true);
  TQVSignal* out = Add(r, "v(out)", "out", true, {1, 2});
  out->runIndices[0] = 0;
  TQVSignal* other = Add(r, "v(in)", "in", true, {5, 6});
  other->runIndices[0] = 1;
  r.SetValueBySpiceName("OUT", 7.0, 1);
  r.SetValueBySpiceName("none", 7.0, 1);
  EXPECT_EQ(out->GetReal(1), 7.0);
  // The signal held real samples until now; writing one complex value must turn the whole signal
  // complex.
  r.SetComplexValue("v(in)", 1.0, 2.0, 0);
  EXPECT_EQ(other->GetImag(0), 2.0);
  EXPECT_EQ(other->IsComplex, 1);

  // Point 2 is new for out, which grows from 2 to 3 samples and gets the marker -99999.0. The x
  // axis already has a value there.
  r.MarkPointMissing(2);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(out->GetLength(), 3);
  EXPECT_EQ(out->GetReal(2), -99999.0);
  double newest = 0.0;  // as a meter reads it after the block
  ASSERT_TRUE(out->ReadNewestReal(newest));
  EXPECT_EQ(newest, -99999.0);
  EXPECT_EQ(other->GetLength(), 2);  // another run
  EXPECT_EQ(x->GetLength(), 3);
  EXPECT_EQ(x->GetReal(2), 3.0);  // the x axis keeps its value
}

TEST_F(ResultSet, CopyPresetPlots) {
  Doc preset(26);
  preset.result().m_presetPlots.push_back({"Max", "v(out)", "t3", 1, 42});
  preset.result().m_logX = 1;
  preset.result().m_presentationF = 1;
  preset.result().m_followSourceDisplay = 1;
  Doc d(26);
  // The target has a plot of its own, so the copied one must land behind it at index 1, while the
  // flags are simply overwritten.
  d.result().m_presetPlots.push_back({"Min", "v(in)", "", 0, 0});
  d.result().CopyPresetPlots(preset.result());
  ASSERT_EQ(d.result().m_presetPlots.size(), 2u);
  EXPECT_EQ(d.result().m_presetPlots[1].text1, "Max");
  EXPECT_EQ(d.result().m_presetPlots[1].value, 42);
  EXPECT_EQ(d.result().m_logX, 1);
  EXPECT_EQ(d.result().m_presentationF, 1);
  EXPECT_EQ(d.result().m_followSourceDisplay, 1);
}

// ---------------------------------------------------------------- construction

TEST_F(ResultSet, ConstructionTakesTheAnalysisAndTheApplicationSettings) {
  FakeApp app;
  app.selectionThickness = 5;
  app.background = Rgb(1, 2, 3);
  FakeSimIF simIF;
  auto* tran = simIF.SetAnalysis(3, new FakeAnalysis);
  // These settings differ from what a result set without an analysis shows, which is text and no
  // plots, so matching values prove that they came from the analysis.
  tran->logX = true;
  tran->showText = false;
  tran->plots = true;
  // The preset documents must exist before the Doc, whose result set takes the one at its kind,
  // index 3, as its reference. The preset result set also holds the analysis, so the count is 3
  // with the Doc and 2 without it.
  simIF.MakePresetDocs(5);
  {
    Doc d(3, &simIF);
    CSimulationResult& r = d.result();
    EXPECT_EQ(r.GetSimulation(), tran);
    EXPECT_EQ(tran->refCount, 3);  // the interface, the preset result set and this one
    EXPECT_EQ(tran->latestResult, &r);
    EXPECT_EQ(r.m_logX, 1);
    EXPECT_EQ(r.m_plots, 1);
    EXPECT_EQ(r.m_showText, 0);
    EXPECT_EQ(r.m_selectionThickness, 5);
    EXPECT_EQ(r.m_background, Rgb(1, 2, 3));
    EXPECT_EQ(r.m_reference, simIF.presetDocs[3]->GetSimResult());
    EXPECT_EQ(d.doc->m_kind, 3);
    EXPECT_EQ(d.doc->m_analysisKind, 3);
  }
  // The result set that went cleared the analysis's record of it.
  EXPECT_EQ(tran->latestResult, nullptr);
  EXPECT_EQ(tran->refCount, 2);
}

TEST_F(ResultSet, IntegratedNoiseShowsTextAndNoPlots) {
  FakeSimIF simIF;
  auto* noise = simIF.SetAnalysis(11, new FakeAnalysis);
  Doc d(11, &simIF);
  EXPECT_EQ(d.result().m_showText, 1);
  EXPECT_EQ(d.result().m_plots, 0);
  EXPECT_EQ(d.result().m_showTextAtStart, 1);
  // The choice of text over plots is expected on the analysis too, not just on the result set.
  EXPECT_TRUE(noise->displayTable);
  EXPECT_TRUE(noise->showText);

  Doc none(3);
  EXPECT_EQ(none.result().m_showText, 1);
  EXPECT_EQ(none.result().m_plots, 0);
  EXPECT_EQ(none.result().GetSimulation(), nullptr);
}

TEST_F(ResultSet, DestructionClearsTheCurrentResultOfTheInterface) {
  FakeSimIF simIF;
  // The Doc is made on the heap so that it can be destroyed while the interface is still there to
  // be examined.
  auto* d = new Doc(3, &simIF);
  simIF.currentResult = &d->result();
  delete d;
  EXPECT_EQ(simIF.currentResult, nullptr);
}

TEST_F(ResultSet, CopyClonesSignalsAndAnalysis) {
  int destroyed = 0;
  FakeSimIF simIF;
  // The counter goes up when an analysis is destroyed. The original is still held by the interface
  // at the end of the test, so the final 1 can come from the clone alone.
  auto* analysis = simIF.SetAnalysis(3, new FakeAnalysis(&destroyed));
  Doc d(3, &simIF);
  CSimulationResult& r = d.result();
  r.m_name = "own";
  r.m_sweepContainer = 1;
  r.m_complete = 1;
  r.m_presentationB = 9;
  r.m_sweepIndexName = "index";
  r.m_presetPlots.push_back({"a", "b", "c", 1, 2});
  Add(r, "v(a)", "a", true, {1, 2});
  // The empty slot must be copied as well. If it were dropped, v(b) would move from index 2 to 1
  // and the copied map entries would no longer fit.
  r.m_signals.Add(nullptr);
  Add(r, "v(b)", "b", true, {3});

  auto* copy = new CSimulationResult(r);
  copy->Retain();
  ASSERT_EQ(copy->GetSignalCount(), 3);
  EXPECT_EQ(copy->GetSignalAt(1), nullptr);
  TQVSignal* b = copy->GetSignalAt(2);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, r.GetSignalAt(2));
  EXPECT_EQ(b->GetReal(0), 3.0);
  EXPECT_EQ(b->GetResult(), copy);
  EXPECT_EQ(copy->m_titleMap.at("v(b)"), 2);
  EXPECT_EQ(copy->m_spiceMap.at("b"), 2);
  EXPECT_NE(copy->GetSimulation(), analysis);
  EXPECT_NE(copy->GetSimulation(), nullptr);
  // The copy refers to the same document, but the document keeps its original result set. GetName
  // therefore follows the document, while m_name is copied separately.
  EXPECT_EQ(copy->m_doc, d.doc);
  EXPECT_EQ(d.doc->GetSimResult(), &r);
  EXPECT_EQ(copy->GetName(), d.doc->m_name);
  EXPECT_EQ(copy->m_name, "own");
  EXPECT_EQ(copy->m_presentationB, 9);
  EXPECT_EQ(copy->m_sweepIndexName, "index");
  EXPECT_EQ(copy->m_presetPlots.size(), 1u);
  // State that belongs to the finished run is not carried over: both flags were 1 in the source.
  EXPECT_EQ(copy->m_sweepContainer, 0);
  EXPECT_EQ(copy->m_complete, 0);
  EXPECT_EQ(copy->m_showText, 0);
  // The document still owns the original, so the copy's link to it is cut before the copy is
  // destroyed.
  copy->m_doc = nullptr;
  copy->Release();
  EXPECT_EQ(destroyed, 1);  // the cloned analysis
}

// ---------------------------------------------------------------- end of a run

TEST_F(ResultSet, PruneEmptySignalsLeavesConsecutiveIds) {
  FakeSimIF simIF;
  auto* analysis = simIF.SetAnalysis(3, new FakeAnalysis);
  Doc d(3, &simIF);
  CSimulationResult& r = d.result();
  Add(r, "time", "time", true, {0, 1});
  TQVSignal* empty1 = Add(r, "v(a)", "a", true);
  r.m_signals.Add(nullptr);
  TQVSignal* kept = Add(r, "v(b)", "b", true, {5, 6});
  Add(r, "v(c)", "c", true);
  r.m_dictionary.Add(empty1);
  r.m_dictionary.Add(kept);

  // The list now holds time, the empty v(a), a null slot, v(b) and the empty v(c). With
  // keepAllPlots set, all five places must stay.
  analysis->keepAllPlots = true;
  r.PruneEmptySignals();
  EXPECT_EQ(r.GetSignalCount(), 5);

  analysis->keepAllPlots = false;
  simIF.sweepRun = true;
  // During a sweep run this second switch protects the list instead. Once sweepRun is off it no
  // longer counts, although it stays true.
  analysis->keepAllPlotsSweep = true;
  r.PruneEmptySignals();
  EXPECT_EQ(r.GetSignalCount(), 5);

  simIF.sweepRun = false;
  empty1->Retain();  // held elsewhere: it must not keep a link to this result set
  r.PruneEmptySignals();
  ASSERT_EQ(r.GetSignalCount(), 2);
  EXPECT_EQ(r.GetSignalAt(1), kept);
  // Time stays at 0 and v(b) moves from index 3 to 1, so its id and both map entries have to be
  // renewed along with the list.
  EXPECT_EQ(kept->GetId(), 1);
  EXPECT_EQ(r.m_titleMap.at("v(b)"), 1);
  EXPECT_EQ(r.m_spiceMap.at("b"), 1);
  EXPECT_EQ(r.m_titleMap.count("v(a)"), 0u);
  // The dictionary keeps its positions: the pruned signal's slot becomes null instead of being
  // closed up, so kept stays at 1.
  EXPECT_EQ(r.m_dictionary.Get(0), nullptr);
  EXPECT_EQ(r.m_dictionary.Get(1), kept);
  EXPECT_EQ(empty1->GetResult(), nullptr);
  empty1->Release();
}

TEST_F(ResultSet, EvaluateDerivedSignalsFillsExpressionSignalsAndAsksTheGraphs) {
  FakeApp app;
  FakeProject project;
  // The project must be registered with the application, since the result set gets no project from
  // its document here and has to find the graphs through the application.
  app.projects.push_back(&project);
  Doc d(3);
  FakeGraphDoc graph;
  FakeGraphDoc otherGraph;
  project.graphs = {&graph, &otherGraph};
  // Only this graph is tied to the document; the other one shows that graphs of other results are
  // left alone.
  graph.SetSimResParent(d.doc);
  CSimulationResult& r = d.result();
  TQVSignal* t = Add(r, "time", "time", true, {0, 1, 2});
  t->SetXAxis(true);
  TQVSignal* a = Add(r, "v(a)", "a", true, {1, 2, 3});
  TQVSignal* twice = Add(r, "twice", "twice", false);
  // Builds dbl applied to v(a). The leaf shares the data of v(a), so evaluation at the three time
  // points turns 1, 2, 3 into 2, 4, 6, and the maximum must be 6.
  auto* node = new CFunctionalExpression;
  node->SetFunction(new RecordingFunction("dbl"));
  auto* leaf = new CSimulationVector(true);
  leaf->SetData(a->GetData());
  node->SetArg(0, leaf);
  node->SetArgCount(1);
  twice->SetExpression(node);

  r.EvaluateDerivedSignals();
  ASSERT_NE(twice->GetData(), nullptr);
  ASSERT_EQ(twice->GetData()->GetLength(), 3);
  EXPECT_EQ(twice->GetData()->GetReal(2), 6.0);
  EXPECT_EQ(twice->GetRealMaximum(), 6.0);
  EXPECT_EQ(graph.evaluations, 1);
  EXPECT_EQ(otherGraph.evaluations, 0);

  r.RescaleGraphs();
  EXPECT_EQ(graph.rescales, std::vector<int>{0});
  EXPECT_TRUE(otherGraph.rescales.empty());
  r.RebindProjectGraphs();
  EXPECT_EQ(project.rebound, std::vector<CSimulationResult*>{&r});
  graph.SetSimResParent(nullptr);
}

TEST_F(ResultSet, EvaluateDerivedSignalsNeedsAnIndexSignalWithPoints) {
  Doc d(3);
  CSimulationResult& r = d.result();
  TQVSignal* twice = Add(r, "twice", "twice", false);
  twice->SetExpression(new CConstantArg(2.0));
  // Three stages follow: no index signal, an index signal without points, and one with a single
  // point. Data appears in the last stage alone, because the index signal decides how many points
  // are evaluated.
  r.EvaluateDerivedSignals();
  EXPECT_EQ(twice->GetData(), nullptr);
  TQVSignal* t = Add(r, "time", "time", true);
  t->SetXAxis(true);
  r.EvaluateDerivedSignals();
  EXPECT_EQ(twice->GetData(), nullptr);
  t->AddReal(0.0);
  r.EvaluateDerivedSignals();
  ASSERT_NE(twice->GetData(), nullptr);
  EXPECT_EQ(twice->GetData()->GetReal(0), 2.0);
}

TEST_F(ResultSet, BindIndexSignalsKeepsMetaPlotAxes) {
  Doc d(3);
  CSimulationResult& r = d.result();
  TQVSignal* t = Add(r, "time", "time", true, {0});
  t->SetXAxis(true);
  TQVSignal* a = Add(r, "v(a)", "a", true, {1});
  TQVSignal* other = Add(r, "v(x)", "x", true, {1});
  TQVSignal* b = Add(r, "v(b)", "b", true, {1});
  // An ordinary index signal set earlier is replaced by the result set's own x axis. The one
  // marked isMetaPlot, further down, must survive.
  b->SetIndexSignal(other);
  auto* meta = new TQVSignal("meta", "meta");
  meta->isMetaPlot = 1;
  // The meta signal is never added to the result set, so the test holds its own reference until
  // the checks are done.
  meta->Retain();
  TQVSignal* c = Add(r, "v(c)", "c", true, {1});
  c->SetIndexSignal(meta);
  r.BindIndexSignals();
  EXPECT_EQ(a->GetIndexSignal(), t);
  EXPECT_EQ(b->GetIndexSignal(), t);
  EXPECT_EQ(c->GetIndexSignal(), meta);
  meta->Release();
}

TEST_F(ResultSet, FollowSourceDisplay) {
  Doc d(3);
  CSimulationResult& r = d.result();
  TQVSignal* source = Add(r, "v(a)", "a", true, {1});
  TQVSignal* follower = Add(r, "v(a)x", "ax", true, {1});
  follower->SetSourceName("v(a)");
  // The source names itself as its source, and following must leave it hidden.
  source->SetSourceName("v(a)");
  source->SetDisplay(false);
  r.FollowSourceDisplay();
  EXPECT_EQ(follower->display, 1);  // switch off
  r.m_followSourceDisplay = 1;
  r.FollowSourceDisplay();
  EXPECT_EQ(follower->display, 0);
  EXPECT_EQ(source->display, 0);
}

TEST_F(ResultSet, LinearizeGraphsOfTheActiveProject) {
  FakeApp app;
  FakeProject project;
  app.activeProject = &project;
  FakeSimIF simIF;
  auto* analysis = simIF.SetAnalysis(19, new FakeAnalysis);
  // This parameter is the value the matching graph must receive.
  analysis->paramValues[3] = 0.25;
  Doc d(19, &simIF);
  // Analysis kind and run index must both match: the second graph has the same kind but run 1, and
  // must receive nothing.
  d.doc->m_runIndex = 2;
  FakeGraphDoc match;
  match.analysisKind = 19;
  match.runIndex = 2;
  FakeGraphDoc otherRun;
  otherRun.analysisKind = 19;
  otherRun.runIndex = 1;
  project.graphs = {&match, &otherRun};
  d.result().LinearizeGraphs();
  EXPECT_TRUE(match.linearizeValues.empty());  // not complete yet
  d.result().m_complete = 1;
  d.result().LinearizeGraphs();
  EXPECT_EQ(match.linearizeValues, std::vector<double>{0.25});
  EXPECT_TRUE(otherRun.linearizeValues.empty());
}

// ---------------------------------------------------------------- colours and graphs

TEST_F(ResultSet, AssignSignalColorTakesTheFirstFreePaletteColour) {
  Doc d(3);
  CSimulationResult& r = d.result();
  const auto& palette = CoreContext::Get().plotColors;
  TQVSignal* x = Add(r, "time", "time", true);
  x->SetXAxis(true);
  // The first two palette colours are put on signals that must not block them: index 0 on the x
  // axis and index 1 on a hidden signal. So a gets colour 0 and b, finding that taken by a, gets
  // colour 1.
  x->SetColor(palette[0]);
  TQVSignal* a = Add(r, "v(a)", "a", true);
  TQVSignal* hidden = Add(r, "v(h)", "h", true);
  hidden->SetDisplay(false);
  hidden->SetColor(palette[1]);
  r.AssignSignalColor(a);
  EXPECT_EQ(a->GetColor(), palette[0]);  // the x axis does not count
  TQVSignal* b = Add(r, "v(b)", "b", true);
  r.AssignSignalColor(b);
  EXPECT_EQ(b->GetColor(), palette[1]);  // nor does a hidden signal
  // Null must be accepted without effect.
  r.AssignSignalColor(nullptr);
}

TEST_F(ResultSet, AssignSignalColorFallsBackToAContrastingColour) {
  // A fixed number makes the fallback repeatable, so the expected colour can be computed by a
  // second call at the end.
  CoreContext::Get().random = [] { return 0x123456; };
  Doc d(3);
  CSimulationResult& r = d.result();
  const auto& palette = CoreContext::Get().plotColors;
  // Uses up the palette: 16 shown signals take its 16 colours, so no free one is left for the next
  // signal.
  for (int i = 0; i < 16; ++i) {
    TQVSignal* s = Add(r, ("v(" + std::to_string(i) + ")").c_str(), "n", true);
    s->SetColor(palette[static_cast<std::size_t>(i)]);
  }
  TQVSignal* extra = Add(r, "v(extra)", "extra", true);
  extra->SetColor(Rgb(9, 9, 9));
  r.AssignSignalColor(extra);
  // 16 shown signals stand before the last one.
  EXPECT_EQ(r.CountDisplayedBefore(extra), 16);
  EXPECT_EQ(extra->GetColor(), PickContrastingColor(0, 16));
}

TEST_F(ResultSet, CountDisplayedBefore) {
  Doc d(3);
  CSimulationResult& r = d.result();
  TQVSignal* a = Add(r, "a", "a", true);
  TQVSignal* b = Add(r, "b", "b", true);
  b->SetDisplay(false);
  TQVSignal* c = Add(r, "c", "c", true);
  // This signal is not in the list, so the count runs to the end and gives 2, for a and c; the
  // hidden b does not count. Null gives -1 instead.
  TQVSignal stranger("s", "s");
  EXPECT_EQ(r.CountDisplayedBefore(nullptr), -1);
  EXPECT_EQ(r.CountDisplayedBefore(a), 0);
  EXPECT_EQ(r.CountDisplayedBefore(c), 1);
  EXPECT_EQ(r.CountDisplayedBefore(&stranger), 2);
}

TEST_F(ResultSet, CopyToGraphHandsOverSettingsAndSignals) {
  Doc d(3);
  CSimulationResult& r = d.result();
  r.m_name = "Transient";
  r.m_presentationText1 = "second";
  r.m_presentationText2 = "t2";
  r.m_presentationText3 = "t3";
  r.m_selectionThickness = 4;
  r.m_presentationC = 7;
  r.m_logX = 1;
  r.m_presentationE = 1;
  TQVSignal* a = Add(r, "v(a)", "a", true, {1});
  a->thickness = 3;
  TQVSignal* b = Add(r, "v(b)", "b", true, {2});
  b->display = 0;
  FakeGraphDoc graph;
  auto* plotted = new TQVSignal("v(b)", "b");
  // The graph already plots v(b), so that plot must be kept and just take over the attributes,
  // such as display 0. v(a) is new to the graph and is added as a clone with its samples.
  graph.AddSignal(plotted, "v(b)");
  r.CopyToGraph(graph, true);
  ASSERT_TRUE(graph.presentation);
  EXPECT_EQ(graph.presentation->analysisName, "Transient");
  EXPECT_EQ(graph.presentation->secondName, "second");
  EXPECT_EQ(graph.presentation->selectionThickness, 4);
  EXPECT_EQ(graph.presentation->presentationValue, 7);
  EXPECT_TRUE(graph.presentation->logX);
  EXPECT_TRUE(graph.presentation->flagE);
  EXPECT_EQ(graph.templateTexts, (std::vector<CString>{"t2", "t3"}));
  ASSERT_EQ(graph.plots.size(), 2u);
  EXPECT_EQ(plotted->display, 0);  // attributes copied onto the existing plot
  EXPECT_EQ(graph.plots[1].first, "v(a)");
  EXPECT_NE(graph.plots[1].second, a);
  EXPECT_EQ(graph.plots[1].second->GetReal(0), 1.0);
  EXPECT_TRUE(Messages().messages.empty());

  FakeGraphDoc failing;
  // When adding a signal fails, the user gets one message and the template texts are not handed
  // over.
  failing.failOnAdd = true;
  r.CopyToGraph(failing, true);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Couldn't copy template.");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_TRUE(failing.templateTexts.empty());
}

TEST_F(ResultSet, PointCountAndAxisSignals) {
  CSimResParent* container = NewContainer(3);
  CSimResParent* run0 = AddRun(container, 3, {0});
  CSimulationResult& own = *container->GetSimResult();
  EXPECT_EQ(own.GetPointCount(), 0);
  // The null slot comes first on purpose: the count must skip it and use v(a), which has 3
  // samples.
  own.m_signals.Add(nullptr);
  Add(own, "v(a)", "a", true, {1, 2, 3});
  EXPECT_EQ(own.GetPointCount(), 3);
  TQVSignal* x = Add(own, "time", "time", true, {1, 2});
  x->SetXAxis(true);
  // Once there is an x axis, its length decides: 2, although v(a) is longer and stands before it.
  EXPECT_EQ(own.GetPointCount(), 2);
  TQVSignal* ownZ = Add(own, "z", "z", true);
  ownZ->SetZAxis(true);
  EXPECT_EQ(own.GetZAxisSignal(), ownZ);
  TQVSignal* childZ = Add(*run0->GetSimResult(), "z", "z", true);
  childZ->SetZAxis(true);
  // A z axis in a child run takes precedence over the container's own; GetOwnZAxisSignal leaves
  // the children out.
  EXPECT_EQ(own.GetZAxisSignal(), childZ);
  EXPECT_EQ(own.GetOwnZAxisSignal(), ownZ);
  container->Release();
}
