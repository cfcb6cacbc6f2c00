// The titles a run's graph gives its axes: the index quantity with its unit below, and what
// the shown plots of the left axis measure beside it.
#include "GraphTestSupport.h"
#include "zantrax/graphs/AxisTitles.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"
#include "zantrax/analyses/simulate.h"

namespace zxtest {
namespace {

// The tests compare whole title strings, so the order, the separators and the units all count.
class AxisTitlesTest : public GraphWorld {};

TEST_F(AxisTitlesTest, TheValueAxisNamesWhatItsShownPlotsMeasureEachOnce) {
  // Members left out keep their defaults, so {"v(in)"} is a shown plot on the left axis with no
  // expression text.
  struct Plot {
    const char* title;
    const char* text = "";
    int axis = 0;  // 0 left, 1 right
    bool shown = true;
  };
  struct Case {
    const char* what;
    std::vector<Plot> plots;
    const char* title;
  };
  // Parts follow the order of the plots and repeats are dropped: VM(out), VDB(out), VM(in) give
  // one volt part and one decibel part. A plot of no known kind adds nothing, so the gain case
  // expects an empty title.
  const std::vector<Case> cases = {
      {"node voltages", {{"v(in)"}, {"v(out)"}}, "Voltage (V)"},
      {"magnitudes in volts and in decibels",
       {{"VM(out)", "MAG(v(out))"}, {"VDB(out)", "DB(v(out))"}, {"VM(in)", "MAG(v(in))"}},
       "Magnitude (V), Magnitude (dB)"},
      {"a phase in degrees and one in radians",
       {{"VP_Deg(out)", "PH_DEG(v(out))"}, {"VP(out)", "PH(v(out))"}},
       "Phase (deg), Phase (rad)"},
      {"a voltage, a current and a power", {{"v(out)"}, {"i(r1)"}, {"p(r1)"}},
       "Voltage (V), Current (A), Power (W)"},
      {"a hidden current and one on the right axis",
       {{"v(out)"}, {"i(r1)", "", 0, false}, {"i(c1)", "", 1}},
       "Voltage (V)"},
      {"an expression of no known kind", {{"gain", "v(out)/v(in)"}}, ""},
      {"the noise densities at the output and at the input",
       {{"onoise_spectrum"}, {"inoise_spectrum"}},
       "Output noise (V/\u221AHz), Input noise (V/\u221AHz)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphDoc graph;
    for (const Plot& p : c.plots) {
      TQVSignal* plot = Add(graph, p.title);
      ASSERT_NE(plot, nullptr);
      plot->SetUnitsFromName(p.title);  // as a result set names its signals
      plot->text = p.text;
      plot->verticalAxis = p.axis;
      plot->SetDisplay(p.shown);
    }
    EXPECT_EQ(std::string(ValueAxisTitle(graph)), c.title);
  }
}

// Kind 3 names its quantity even without an index signal, but the unit waits for that signal:
// "Time" becomes "Time (s)". Kind 0 takes the signal's own name, or "index" when there is none.
TEST_F(AxisTitlesTest, TheIndexAxisIsTheResultsQuantityWithTheUnitOfItsIndexSignal) {
  struct Case {
    int kind;
    const char* index;  // null: the result has no index signal yet
    const char* title;
  };
  for (const Case& c : {Case{3, "TIME", "Time (s)"}, Case{2, "FREQ", "Frequency (Hz)"},
                        Case{3, nullptr, "Time"}, Case{0, "R1.resistance", "R1.resistance"},
                        Case{0, "V1.dc", "V1.dc"}, Case{0, nullptr, "index"}}) {
    SCOPED_TRACE(c.title);
    auto* doc = new CSimResParent(c.kind, 0, 0, nullptr, nullptr);
    doc->Retain();
    CSimulationResult* result = doc->GetSimResult();
    ASSERT_NE(result, nullptr);
    if (c.index) {
      TQVSignal* index = nullptr;
      // The signal comes back through the last argument, which is why index starts as null and is
      // checked afterwards.
      zantrax::FindOrCreateAxisSignal(*result, c.index, index);
      ASSERT_NE(index, nullptr);
      index->SetUnitsFromName(c.index);
    }
    EXPECT_EQ(std::string(IndexAxisTitle(*result)), c.title);
    doc->Release();
  }
}

// The input noise is referred to the run's input source: amperes for a current source, volts
// for a voltage source.
TEST_F(AxisTitlesTest, TheInputNoiseTakesTheUnitOfTheNoiseRunsSource) {
  for (const auto& [source, title] :
       {std::pair{"I1", "Input noise (A/\u221AHz)"}, {"V1", "Input noise (V/\u221AHz)"}}) {
    SCOPED_TRACE(source);
    auto* noise = new zantrax::CACnoise;
    noise->Retain();
    // The parameters must be built before the input source can be looked up by its ID.
    noise->BuildParameters();
    zantrax::CValue* input = noise->GetParamByID(3);  // the input source
    ASSERT_NE(input, nullptr);
    input->SetText(source);
    // The analysis is tied to the results document, and the graph reaches it through that
    // document. The plot's name is the same in both passes, so the source's name alone makes the
    // difference between amperes and volts.
    auto* doc = new CSimResParent(10, 0, 0, noise->AsResultAnalysis(), nullptr);
    doc->Retain();
    CGraphDoc graph;
    graph.SetSimResParent(doc);
    ASSERT_NE(Add(graph, "inoise_spectrum"), nullptr);
    EXPECT_EQ(std::string(ValueAxisTitle(graph)), title);
    // The graph lets go of the document before the test's own references to document and analysis
    // are released.
    graph.SetSimResParent(nullptr);
    doc->Release();
    noise->Release();
  }
}

}  // namespace
}  // namespace zxtest
