// Polar and Smith series of complex plots: each point mapped from the plot's value and keeping
// its index value, from which the window makes its label when it is shown.
#include <algorithm>
#include <cmath>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/charts/ChartSeries.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/parser/parser.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

CSimulationResult* RoundSeriesTopResultOf(CSimulationResult* result) {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  CSimResParent* root = doc ? doc->GetRoot() : nullptr;
  CSimulationResult* top = root ? root->GetSimResult() : nullptr;
  return top ? top : result;
}

// The window of the graph's type, brought to the front of its tabbed window.
void BringToFront(CGraphDoc& graph, TGraphForm& window) {
  if (TabbedWindow* tabbed = AsTabbedWindow(graph.GetProjectForm()))
    tabbed->ChangeActiveForm(tabbed->CurrentForm(), &window);
  else
    window.ActivateWindow();
}

// A source plot or signal of a round graph: the graph's plot of its title takes its tree and
// values; an index signal the graph lacks is added, and an index signal is shown. Answers
// the graph's plot, null when it has none.
TQVSignal* CarrySignal(CGraphDoc& graph, TQVSignal& signal) {
  const CString title = signal.GetFullTitle();
  TQVSignal* plot = graph.FindSignal(title, 0);
  if (plot) {
    plot->SetExpression(signal.GetExpression());
    plot->SetData(signal.GetData());
  } else if (signal.isXaxis) {
    plot = graph.AddSignal(&signal, title, true, false, false);
  }
  if (plot && signal.isXaxis) plot->SetDisplay(true);
  return plot;
}

// The result's complex signal a plot shows a view of: v(2) of "VM(2)" or "vdb(2)", s11 of a
// view named apart from what it views ("SM11", whose text is "MAG(s11)"), the plot's own
// signal when it names one; null when the result has none.
TQVSignal* ComplexSignalOf(const TQVSignal& plot, const CSimulationResult& result) {
  auto complexNamed = [&result](const CString& name) -> TQVSignal* {
    TQVSignal* s = name.empty() ? nullptr : result.FindSignalByTitleOrSpiceName(name);
    return s && s->IsComplex && !s->isXaxis ? s : nullptr;
  };
  if (TQVSignal* s = complexNamed(plot.GetBaseName())) return s;
  CString base, view;
  TQVSignal::SplitViewName(plot.text, base, view);
  return view.empty() ? nullptr : complexNamed(base);
}

// A shown plot of the graph, the index plot aside, has values or a complex signal of the
// result to take them from.
bool HoldsCurve(CGraphDoc& graph, const CSimulationResult& result) {
  for (TQVSignal* p : graph.m_signalList)
    if (p && p->display && !p->deleted && !p->isXaxis &&
        (p->GetLength() > 0 || ComplexSignalOf(*p, result)))
      return true;
  return false;
}

// A graph that would show no curve (its template's plots name signals these results lack, as
// v(out) in a circuit of numbered nodes) takes the complex signals of the source graph's own
// shown plots instead; the template's plots that find nothing are hidden.
void TakeOwnViews(CGraphDoc& made, CSimulationResult& result,
                  const std::vector<TQVSignal*>& sourcePlots) {
  for (TQVSignal* p : made.m_signalList)
    if (p && !p->isXaxis && p->GetLength() == 0) p->SetDisplay(false);
  const std::vector<TQVSignal*> plots = sourcePlots;
  for (TQVSignal* p : plots) {
    if (!p || !p->display || p->deleted || p->isXaxis) continue;
    TQVSignal* s = ComplexSignalOf(*p, result);
    if (!s) continue;
    const CString title = s->GetFullTitle();
    if (TQVSignal* there = made.FindSignal(title, 0)) {
      if (there->GetLength() == 0) there->SetData(s->GetData());
      there->SetDisplay(true);
      continue;
    }
    // Shown, and in the colour the source graph gave its view.
    const std::int16_t shown = s->display;
    const ColorRef colour = s->color;
    s->SetDisplay(true);
    s->color = p->color;
    made.AddSignal(s, title, false, false, false);
    s->display = shown;
    s->color = colour;
  }
}

// Keeps the evaluator's "Denominator is zero" of an open circuit (G = 1, a node held at the
// source's value) from the user while a Smith series is filled: such a point sits at the
// chart's open-circuit end and reads "Invalid". Other messages pass on.
class OpenCircuitQuiet final : public platform::MessageSink {
 public:
  OpenCircuitQuiet() : m_previous(platform::SetMessageSink(this)) {}
  ~OpenCircuitQuiet() override { platform::SetMessageSink(m_previous); }
  platform::Answer Show(const platform::Message& message) override {
    if (message.text == "Denominator is zero") return platform::DefaultAnswer(message.buttons);
    platform::SetMessageSink(m_previous);
    const platform::Answer answer =
        platform::ShowMessage(message.text, message.caption, message.buttons, message.icon);
    platform::SetMessageSink(this);
    return answer;
  }

 private:
  platform::MessageSink* m_previous;
};

}  // namespace

RoundPoint PolarPointOf(double re, double im) {
  return {std::atan2(im, re) * 57.29577951308232, std::hypot(re, im)};
}

bool CGraphDoc::IsRoundGraph() const { return m_graphType == kPolar || m_graphType == kSmith; }

void CGraphDoc::FillRoundSeries(CChartSeries& series, TQVSignal& plot, TQVSignal* index) {
  const int n = plot.GetLength();
  const CChartSeries::Color colour = plot.color;
  auto label = [&](int i) { return index ? index->GetReal(i) : static_cast<double>(i); };
  if (m_graphType == kPolar) {
    for (int i = 0; i < n; ++i) {
      const double re = plot.GetReal(i);
      if (re == kInvalidNumber) continue;
      const RoundPoint p = PolarPointOf(re, plot.GetImag(i));
      series.AddPolar(p.x, p.y, label(i), colour);
    }
    return;
  }
  if (m_graphType != kSmith) return;
  // z = (1 + G) / (1 - G) of the reflection coefficient G the plot holds, evaluated afresh
  // over the graph's plots and result.
  const CString title = plot.GetFullTitle();
  CString text = platform::FormatC("(1 + %s) / (1 - %s)", title.c_str(), title.c_str());
  TQVSignal z(text, text);
  // The plot itself is found by its title too while it is being added to the graph.
  CTypedPtrArray<TQVSignal> plots;
  plots.Add(&plot);
  for (TQVSignal* p : m_signalList)
    if (p && p != &plot) plots.Add(p);
  CSimulationResult* top = RoundSeriesTopResultOf(GetSimulationResult());
  CParser parser(&plots, top);
  ++m_smithEvaluations;
  CVirtualExpression* tree = parser.ParseIntoDataVector(text, false);
  if (!tree) return;
  z.SetExpression(tree);
  z.SetResult(top);
  {
    OpenCircuitQuiet quiet;
    z.EvaluateFromScratch(false);
  }
  const int m = std::min(n, z.GetLength());
  for (int i = 0; i < m; ++i) series.AddPoint(z.GetReal(i), z.GetImag(i), label(i), colour);
}

void CGraphDoc::MakeRoundGraph(int graphType) {
  if (graphType != kPolar && graphType != kSmith) return;
  const bool polar = graphType == kPolar;
  CCircuitProject* project = GetProject();
  // A window of this kind for these results already open comes to the front.
  auto slot = [polar](CGraphDoc& g) { return polar ? g.m_polarForm : g.m_smithForm; };
  if (project) {
    for (ProjectGraphDoc* listed : project->m_graphDocs) {
      CGraphDoc* g = listed ? listed->AsGraphDoc() : nullptr;
      if (g && g->m_graphType == graphType && slot(*g) && g->m_simResDoc == m_simResDoc &&
          g->m_analysisKind == m_analysisKind && g->m_analysisIndex == m_analysisIndex) {
        BringToFront(*g, *slot(*g));
        return;
      }
    }
  }
  if (!HasComplexData()) return;

  auto* made = new CGraphDoc;
  if (project) made->SetParent(project);
  made->m_graphType = graphType;
  if (GraphWindowMaker* maker = GraphsContext::Get().windows) maker->OpenWindow(*made, graphType);
  CGraphDoc* templ = nullptr;
  if (m_simResDoc) {
    auto* simIF = dynamic_cast<ProjectSimIF*>(m_simResDoc->m_simIF);
    if (!simIF && project) simIF = project->GetProjectSimIF();
    // Each kind its own template: a Smith graph would take the polar one's plots and look.
    ProjectGraphDoc* found = simIF ? simIF->FindGraphTemplate(m_simResDoc->m_kind, graphType, 0)
                                   : nullptr;
    templ = found ? found->AsGraphDoc() : nullptr;
  }
  if (templ)
    templ->CopySettingsForDerived(made);
  else
    CopySettingsForDerived(made);
  made->SetSimResParent(m_simResDoc);
  made->m_analysisKind = m_analysisKind;
  made->m_analysisIndex = m_analysisIndex;
  made->m_graphType = graphType;
  // Only the window of its kind shows the new graph.
  TGraphForm* window = polar ? made->m_polarForm : made->m_smithForm;
  if (!window) window = made->m_graphForm;
  made->m_graphForm = made->m_spectrumForm = made->m_polarForm = made->m_smithForm = nullptr;
  (polar ? made->m_polarForm : made->m_smithForm) = window;
  made->MakeFormTitle();
  // The template's whole plot list, plots of result signals as well as expression plots.
  if (templ) templ->CopyPlotListTo(made, false);

  CSimulationResult* result = m_simResDoc ? m_simResDoc->GetSimResult() : nullptr;
  if (result)
    for (int i = result->GetSignalCount() - 1; i >= 0; --i)
      if (TQVSignal* s = result->GetSignalAt(i)) CarrySignal(*made, *s);
  // Walked by position from the end: adding to the new graph leaves this list as it is.
  for (int i = static_cast<int>(m_signalList.size()) - 1; i >= 0; --i) {
    TQVSignal* s = i < static_cast<int>(m_signalList.size()) ? m_signalList[i] : nullptr;
    if (!s || s->deleted) continue;
    if (CarrySignal(*made, *s) || s->isXaxis || !s->IsComplex) continue;
    const CString title = s->GetFullTitle();
    const bool network = s->IsPrimitive && !title.empty() && (title[0] == 's' || title[0] == 'S');
    if (!s->isMeter && !network) continue;
    const std::int16_t shown = s->display;
    if (s->isMeter) s->SetDisplay(true);
    made->AddSignal(s, title, false, false, false);
    s->display = shown;
  }
  if (result && !HoldsCurve(*made, *result)) TakeOwnViews(*made, *result, m_signalList);
  if (result)
    for (TQVSignal* p : made->m_signalList)
      if (p) p->SetResult(result);
  // The template's shown plots, now holding the result's values, are drawn.
  made->CreateMissingSeries();

  made->m_graphType = graphType;
  if (AppServices* app = App()) app->SetCurrentGraphDoc(made);
  if (project) project->AddGraphDoc(made);
  if (window) BringToFront(*made, *window);
}

}  // namespace zantrax
