// The graph document's digital traces without a window: entering traces of its own and of
// other runs' digital results, finding them, and the table's digital slots filled and
// appended by change time.
#include <map>

#include "GraphTestSupport.h"
#include "platform/Assert.h"
#include "zantrax/graphs/TableGrid.h"
#include "zantrax/results/DigitalSimResDoc.h"

namespace zxtest {
namespace {

using zantrax::CDigitalSimResDoc;
using zantrax::CPortChange;
using zantrax::TableFiller;
using zantrax::TableGrid;
using zantrax::TDigitalSignal;
using Change = std::pair<double, std::int64_t>;

// The objects are reference counted. Digital and Trace keep one reference to each results document
// and trace they make, so a test can still read a trace after a graph has dropped or replaced it.
// TearDown releases the graph first, then the results, then the traces.
class DigitalTracesDocTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    graph = new CGraphDoc;
    graph->Retain();
  }
  void TearDown() override {
    graph->Release();
    for (CSimResParent* r : results) r->Release();
    for (TDigitalSignal* t : traces) t->Release();
    GraphWorld::TearDown();
  }
  // A results document with digital results named name.
  CDigitalSimResDoc* Digital(const char* name) {
    auto* r = new CSimResParent;
    r->Retain();
    r->m_name = name;
    auto* digital = new CDigitalSimResDoc;
    digital->m_name = name;
    // This ties the two documents together: a test holds the digital part and gets the results
    // document, which a graph needs as its parent, through GetParent.
    r->SetDigitalDoc(digital);
    results.push_back(r);
    return digital;
  }
  // Without doc the trace belongs to no results. A width above 1 also sets m_busForm. Changes are
  // appended in the order given, so the tests list them by rising time.
  TDigitalSignal* Trace(const char* name, const std::vector<Change>& changes,
                        CDigitalSimResDoc* doc = nullptr, int width = 1) {
    auto* t = new TDigitalSignal;
    t->Retain();
    t->SetTitle(name);
    t->m_width = static_cast<std::int16_t>(width);
    t->m_busForm = width > 1 ? 1 : 0;
    t->SetDoc(doc);
    for (const auto& [time, value] : changes) Add(*t, time, value);
    traces.push_back(t);
    return t;
  }
  static void Add(TDigitalSignal& t, double time, std::int64_t value,
                  std::int32_t strength = zantrax::kStrengthStrong) {
    auto* c = new CPortChange;
    c->Set(time, &t, value, 0, strength);
    // A change list can be shared between a trace and its copy, so a change appended here is seen
    // by each trace that reads the same list.
    t.GetChanges()->Append(c);
  }
  // The grid's cells line by line, slots joined by "|".
  static std::vector<std::string> Lines(const TableGrid& grid) {
    // Lines without text at the end are dropped, so spare grid lines do not matter to a
    // comparison: a last line of "||" goes, while an empty line between filled ones stays.
    std::vector<std::string> out;
    for (int line = 0; line < grid.Lines(); ++line) {
      std::string text;
      for (int slot = 0; slot < grid.Slots(); ++slot)
        text += (slot ? "|" : "") + std::string(grid.CellText(slot, line));
      out.push_back(text);
    }
    while (!out.empty() && out.back().find_first_not_of('|') == std::string::npos) out.pop_back();
    return out;
  }

  CGraphDoc* graph = nullptr;
  std::vector<CSimResParent*> results;
  std::vector<TDigitalSignal*> traces;
};

// The entered name joins the trace and its run, so "clk" of "Run2" becomes "clk_Run2", while the
// map's key is in lower case. The copy reads the very same change list, which is why the two
// pointers compare equal.
TEST_F(DigitalTracesDocTest, ATraceOfAnotherRunIsCopiedUnderItsComposedNameOnce) {
  CDigitalSimResDoc* own = Digital("Transient");
  graph->SetSimResParent(own->GetParent());
  CDigitalSimResDoc* other = Digital("Run2");
  TDigitalSignal* clk = Trace("clk", {{0.0, 1}}, other);
  TDigitalSignal* entered = CGraphDoc::AddDigitalSignal(graph, clk);
  ASSERT_NE(entered, nullptr);
  EXPECT_NE(entered, clk);
  EXPECT_EQ(entered->GetFullTitle(), "clk_Run2");
  EXPECT_EQ(entered->GetChanges(), clk->GetChanges());
  EXPECT_EQ(graph->m_digitalSignalMap, (std::map<std::string, int>{{"clk_run2", 0}}));

  // Shown already: the warning once, nothing added.
  EXPECT_EQ(CGraphDoc::AddDigitalSignal(graph, clk), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text,
            "A digital signal with this name, clk_Run2, already exists in this graph.");
  EXPECT_EQ(Messages().messages[0].caption, "Warning");
  EXPECT_EQ(graph->m_digitalSignalList.size(), 1u);

  // Hidden: shown again, the same trace answered, no message.
  entered->SetDisplay(false);
  EXPECT_EQ(CGraphDoc::AddDigitalSignal(graph, clk), entered);
  EXPECT_TRUE(entered->display);
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(graph->m_digitalSignalList.size(), 1u);
}

// Names match without regard to case, so "Q0" takes the place of "q0". Traces of the graph's own
// results are entered themselves, not as copies, hence the equal pointers.
TEST_F(DigitalTracesDocTest, ATraceOfTheGraphsOwnResultsReplacesOneOfItsName) {
  CDigitalSimResDoc* own = Digital("Transient");
  graph->SetSimResParent(own->GetParent());
  TDigitalSignal* first = Trace("q0", {{0.0, 0}, {2e-6, 1}}, own);
  TDigitalSignal* second = Trace("Q0", {{0.0, 1}}, own);
  EXPECT_EQ(CGraphDoc::AddDigitalSignal(graph, first), first);
  // The end time comes from the trace's last change, at 2e-6.
  EXPECT_EQ(graph->m_digitalEndTimeValue, 2e-6);
  EXPECT_EQ(CGraphDoc::AddDigitalSignal(graph, second), second);
  // The replaced trace leaves the list and is marked deleted; it can still be read because the
  // fixture holds a reference.
  EXPECT_TRUE(first->deleted);
  EXPECT_EQ(graph->m_digitalSignalList, (std::vector<zantrax::TQVSignal*>{second}));
  EXPECT_EQ(graph->FindSignal("q0", 0), second);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DigitalTracesDocTest, ATraceOfTheResultsOutlivesTheGraphThatShowedIt) {
  CDigitalSimResDoc* own = Digital("Transient");
  TDigitalSignal* q0 = own->AddSignal("q0", 1, false, -1, true);
  auto* shown = new CGraphDoc;
  shown->Retain();
  shown->SetSimResParent(own->GetParent());
  ASSERT_EQ(CGraphDoc::AddDigitalSignal(shown, q0), q0);
  EXPECT_EQ(q0->GetGraph(), shown);
  // One reference belongs to the results and one to the graph.
  EXPECT_EQ(q0->GetRefCount(), 2);
  // Releasing the graph must also clear the trace's pointer back to it, since the trace lives on
  // in the results and would otherwise point to a destroyed graph.
  shown->Release();
  EXPECT_EQ(q0->GetGraph(), nullptr);
  EXPECT_EQ(q0->GetRefCount(), 1);
  EXPECT_EQ(q0->GetSeries(), nullptr);
}

// The traces are pushed straight into the list, because AddDigitalSignal would not let two of one
// name stand side by side. An ambiguous name answers null, not the first match.
TEST_F(DigitalTracesDocTest, TwoTracesOfOneNameAreNeitherFoundAndWarnOnce) {
  for (const char* name : {"d0", "D0"}) {
    TDigitalSignal* t = Trace(name, {});
    // The graph's list needs a reference of its own, apart from the one the fixture releases.
    t->Retain();
    graph->m_digitalSignalList.push_back(t);
  }
  EXPECT_EQ(graph->FindDigitalSignal("d0", 0), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text,
            "There may be two signals with the same name 'd0'.  This may cause problems.  Look "
            "at markers and probes and  sources for duplicate names and change the names of the "
            "markers if possible.");
  EXPECT_EQ(Messages().messages[0].caption, "Warning");
  // FindSignal ends with the traces.
  EXPECT_EQ(graph->FindSignal("D0", 0), nullptr);
  // The warning comes once for each search, not once for each graph, so the second search brings
  // the count to 2.
  EXPECT_EQ(Messages().messages.size(), 2u);
}

TEST_F(DigitalTracesDocTest, ASweepIndexOtherThanZeroFailsTheCheck) {
  std::vector<platform::AssertInfo> failed;
  // The handler only collects the failure, so FindDigitalSignal returns and the test can look at
  // what was reported.
  platform::AssertHandler previous =
      platform::SetAssertHandler([&](const platform::AssertInfo& info) { failed.push_back(info); });
  graph->FindDigitalSignal("x", 1);
  // Put back before the assertions: ASSERT_EQ may leave the test at once, and the handler refers
  // to the local vector.
  platform::SetAssertHandler(previous);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].expression, "sweepIndex == 0");
}

TEST_F(DigitalTracesDocTest, ResultDocumentsTracesAreAddedAndDeletedByName) {
  CDigitalSimResDoc* own = Digital("Transient");
  TDigitalSignal* shown = own->AddSignal("en", 1, false, -1, true);
  // The last argument sets whether the trace is shown; this one must not reach the graph.
  own->AddSignal("hidden", 1, false, -1, false);
  graph->AddSignalsFromResult(own->GetParent());
  EXPECT_EQ(graph->m_digitalSignalList, (std::vector<zantrax::TQVSignal*>{shown}));
  EXPECT_EQ(graph->m_digitalSignalMap.count("en"), 1u);
  // Deleting ignores case too, and has to clear the list and the map together, as the map holds
  // positions in the list.
  graph->DeleteSignal("EN");
  EXPECT_TRUE(graph->m_digitalSignalList.empty());
  EXPECT_TRUE(graph->m_digitalSignalMap.empty());
  EXPECT_EQ(own->FindMappedSignal("en"), shown);  // the document keeps its own
}

// The destination already has "B", so just "a" is brought over. It lands at position 1, behind the
// trace that was there, as a copy that takes the color along.
TEST_F(DigitalTracesDocTest, PlotsCopiedToAGraphBringTheTracesItLacks) {
  TDigitalSignal* a = CGraphDoc::AddDigitalSignal(graph, Trace("a", {{0.0, 1}}));
  a->color = 0x00FF00;
  CGraphDoc::AddDigitalSignal(graph, Trace("b", {}));
  auto* destination = new CGraphDoc;
  destination->Retain();
  CGraphDoc::AddDigitalSignal(destination, Trace("B", {}));
  graph->CopyPlotsTo(destination, false);
  ASSERT_EQ(destination->m_digitalSignalList.size(), 2u);
  EXPECT_EQ(destination->m_digitalSignalMap, (std::map<std::string, int>{{"a", 1}, {"b", 0}}));
  auto* copied = dynamic_cast<TDigitalSignal*>(destination->m_digitalSignalList[1]);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, a);
  EXPECT_EQ(copied->color, 0x00FF00u);
  // A trace takes a signal's settings like a plot does.
  zantrax::TQVSignal settings("b", "b");
  // The settings are matched by name: "b" reaches the trace that was entered as "B", at position
  // 0.
  settings.color = 0x123456;
  destination->CopyPlotSettings(settings);
  EXPECT_EQ(destination->m_digitalSignalList[0]->color, 0x123456u);
  destination->Release();
}

// The template offers clk shown, en hidden and rst deleted; the results offer q0 shown and q1
// hidden. The graph ends with clk, q0, en: rst and q1 are left out, and the template's hidden
// trace is entered last.
TEST_F(DigitalTracesDocTest, BuildingPlotsEntersTheTemplatesAndTheResultsShownTraces) {
  CDigitalSimResDoc* own = Digital("Transient");
  CSimResParent* doc = own->GetParent();
  doc->SetSimResult(new zantrax::CSimulationResult(3, doc, -1, 0, nullptr, nullptr));
  graph->SetSimResParent(doc);
  TDigitalSignal* shown = own->AddSignal("q0", 1, false, -1, true);
  own->AddSignal("q1", 1, false, -1, false);
  auto* templ = new CGraphDoc;
  templ->Retain();
  CGraphDoc::AddDigitalSignal(templ, Trace("clk", {{0.0, 1}}));
  CGraphDoc::AddDigitalSignal(templ, Trace("en", {}))->SetDisplay(false);
  TDigitalSignal* gone = CGraphDoc::AddDigitalSignal(templ, Trace("rst", {}));
  gone->SetDeleted(true);
  CGraphDoc::BuildPlots(graph, doc->GetSimResult(), templ, nullptr);
  std::vector<std::string> titles;
  for (zantrax::TQVSignal* s : graph->m_digitalSignalList) titles.push_back(s->GetFullTitle());
  EXPECT_EQ(titles, (std::vector<std::string>{"clk", "q0", "en"}));
  // Each a copy of the graph's own, reading the same changes; the hidden one stays hidden.
  auto* q0 = graph->FindDigitalSignal("q0", 0);
  ASSERT_NE(q0, nullptr);
  EXPECT_NE(q0, shown);
  EXPECT_EQ(q0->GetChanges(), shown->GetChanges());
  EXPECT_EQ(q0->GetDoc(), own);
  EXPECT_FALSE(graph->FindDigitalSignal("en", 0)->display);
  // A second block adds none.
  CGraphDoc::BuildPlots(graph, doc->GetSimResult(), templ, nullptr);
  EXPECT_EQ(graph->m_digitalSignalList.size(), 3u);
  templ->Release();
}

// ---- The table's digital slots.

TEST_F(DigitalTracesDocTest, ATableOfTracesListsEachChangeTimeOnItsOwnLine) {
  // With levels on, a cell shows a letter for the value and, after the comma, one for the
  // strength, S for the strong default of Add. d0 is inverted, so its stored 0 reads H, its stored
  // 1 reads L, and its heading stands in parentheses.
  graph->m_digitalLevels = true;
  graph->m_sigDigits = 3;
  TDigitalSignal* d0 = CGraphDoc::AddDigitalSignal(graph, Trace("d0", {{0.0, 0}, {2e-6, 1}}));
  d0->m_inverted = 1;
  TDigitalSignal* d1 = CGraphDoc::AddDigitalSignal(graph, Trace("d1", {{1e-6, -1}, {3e-6, -2}}));
  // A trace four wide shows its number, 5 and then 12. The lines merge the change times of all
  // three traces: 0 and 2e-6 come from d0, 1e-6 and 3e-6 from d1 and the bus, which makes four
  // lines below the heading.
  CGraphDoc::AddDigitalSignal(graph, Trace("bus", {{1e-6, 5}, {3e-6, 12}}, nullptr, 4));
  (void)d1;
  TableGrid grid;
  TableFiller filler;
  filler.Fill(graph, grid);
  // Before its first change a trace reads "X,?", as d1 and the bus do at 0.0. Later lines repeat
  // the last value, so d0 still reads "L,S" at 3e-6. In d1 the value -1 reads X and -2 reads ?.
  EXPECT_EQ(Lines(grid), (std::vector<std::string>{
                             "Time|(d0)|d1|bus",
                             "0.0|H,S|X,?|X,?",
                             "+1.000u|H,S|X,S|5,S",
                             "+2.000u|L,S|X,S|5,S",
                             "+3.000u|L,S|?,S|12,S",
                         }));
  // Numbers without levels.
  graph->m_digitalLevels = false;
  filler.Fill(graph, grid);
  // Inversion applies to numbers as well: the stored 0 of d0 prints as 1.
  EXPECT_EQ(Lines(grid)[1], "0.0|1,S|X,?|X,?");
}

// The same filler and grid serve both calls, since Append continues below the lines that Fill
// wrote. The graph's default shows levels: nothing is set here, yet L and H are expected.
TEST_F(DigitalTracesDocTest, AppendingAfterABlockOfEventsAddsTheNewChangeTimes) {
  TDigitalSignal* q = CGraphDoc::AddDigitalSignal(graph, Trace("q", {{0.0, 0}, {1e-6, 1}}));
  TableGrid grid;
  TableFiller filler;
  filler.Fill(graph, grid);
  const std::vector<std::string> before = Lines(grid);
  ASSERT_EQ(before.size(), 3u);
  Add(*q, 2e-6, 0);
  Add(*q, 4e-6, 1);
  // The times 2e-6 and 4e-6 add two lines below the heading and the two earlier times, making
  // five. The answer is true because lines were added.
  EXPECT_TRUE(filler.Append(graph, grid));
  EXPECT_EQ(Lines(grid), (std::vector<std::string>{"Time|q", "0.0|L,S", "+1.000u|H,S",
                                                   "+2.000u|L,S", "+4.000u|H,S"}));
  // Nothing new: nothing added.
  EXPECT_FALSE(filler.Append(graph, grid));
  EXPECT_EQ(Lines(grid).size(), 5u);
}

}  // namespace
}  // namespace zxtest
