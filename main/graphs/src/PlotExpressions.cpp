// The plot editor's source lists, expression plots added and edited through the signal plot
// form, and the redraw after a probe is removed.
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/graphs/AxisTitles.h"
#include "zantrax/graphs/ComplexViewNames.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Null-tolerant on purpose: a graph with no result, or a result with no simulation, counts as not
// complex, so callers can pass GetSimulationResult() unchecked.
bool HasComplexAnalysis(const CSimulationResult* result) {
  return result && result->GetSimulation() && result->GetSimulation()->HasComplexResults();
}

// The test for a successful evaluation in NewExpressionPlot and EditPlot: data that exists but has
// length 0 counts as a failure, just as missing data does.
bool HasValues(TQVSignal& plot) { return plot.GetData() && plot.GetLength() > 0; }

// The graph or table window that is active, as the signal plot form's owner; null when the
// active form is neither.
CWindow* ActiveGraphOrTableForm() {
  AppServices* app = App();
  TabbedWindow* tabbed = app ? app->GetTabbedWindow() : nullptr;
  CWindow* form = tabbed ? tabbed->CurrentForm() : nullptr;
  if (!form) return nullptr;
  // The window kind is told by its class name, so any other active form yields null and the edit
  // methods return without opening a form.
  const std::string_view name = form->ClassName();
  return name == TGraphForm::kClassName || name == TTableForm::kClassName ? form : nullptr;
}

constexpr const char* kGroupedMessage =
    "Can't edit a Grouped signal.  Turn off grouping, then edit an individual plot.";
constexpr const char* kSignalNameInUse = "Signal name already in use";

}  // namespace

// Never returns null: an empty source title, no workspace or a title that matches nothing all fall
// back to this graph. Where several graphs share the title, the first in project order wins.
CGraphDoc* CGraphDoc::GetSourceGraph() {
  if (m_sourceGraphTitle.empty()) return this;
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  if (!workspace) return this;
  for (int p = 0; p < workspace->GetProjectCount(); ++p) {
    CCircuitProject* project = workspace->GetProject(p);
    if (!project) continue;
    for (int g = 0; g < project->m_graphDocs.Count(); ++g) {
      ProjectGraphDoc* graph = project->m_graphDocs.Get(g);
      // A title match that is not a CGraphDoc does not end the search; a later graph with the same
      // title can still be the source.
      if (graph && graph->GetTitle() == m_sourceGraphTitle)
        if (CGraphDoc* doc = graph->AsGraphDoc()) return doc;
    }
  }
  return this;
}

void CGraphDoc::FillSourceSignals(bool selfSource) {
  GraphEditors* editors = GraphsContext::Get().editors;
  if (!editors || !editors->PlotsEditorOpen()) return;
  CGraphDoc* source = GetSourceGraph();

  // This graph's own title always takes index 0, and the loop below leaves this graph out so that
  // it is not listed twice.
  std::vector<CString> titles{GetTitle()};
  if (AppServices* app = App())
    if (CCircuitWorkspace* workspace = app->GetWorkspace())
      for (int p = 0; p < workspace->GetProjectCount(); ++p)
        if (CCircuitProject* project = workspace->GetProject(p))
          for (int g = 0; g < project->m_graphDocs.Count(); ++g)
            if (ProjectGraphDoc* graph = project->m_graphDocs.Get(g);
                graph && graph->AsGraphDoc() != this)
              titles.push_back(graph->GetTitle());
  // Index 0 stands when no entry has the stored source title, which agrees with GetSourceGraph
  // falling back to this graph.
  int selected = 0;
  for (std::size_t i = 0; i < titles.size(); ++i)
    if (titles[i] == m_sourceGraphTitle) {
      selected = static_cast<int>(i);
      break;
    }
  editors->ShowSourceGraphs(titles, selected);

  const bool grouping = editors->GroupFamilySignals();
  const int format = editors->ComplexFormat();
  std::vector<CString> list;
  std::set<std::string> names;
  // A source that belongs to a result tree is listed from the root of that tree, so all runs are
  // reached whichever one the graph shows. Without a tree, the graph's own traces and plots are
  // listed instead. A root without a result leaves the list empty, and the empty list is still
  // shown.
  if (CSimResParent* results = source->GetSimResParent()) {
    CSimResParent* top = results->GetRoot();
    AddResultSourceSignals(selfSource, list, top ? top->GetSimResult() : nullptr, names, false,
                           grouping, format, -1, -1, -1);
  } else {
    AddGraphSourceSignals(selfSource, list, names, source, false, grouping, format);
  }
  editors->ShowSourceSignals(list);
}

// Gathers the digital traces, then the plots, then the signals of the graph's result and its child
// runs. All three stages share the names set, so a name met earlier keeps its place and later
// repeats are dropped.
void CGraphDoc::AddGraphSourceSignals(bool selfSource, std::vector<CString>& list,
                                      std::set<std::string>& names, CGraphDoc* source,
                                      bool showInternal, bool grouping, int complexFormat) {
  if (!source) return;
  CSimulationResult* result = source->GetSimulationResult();
  for (TQVSignal* trace : source->m_digitalSignalList)
    if (trace && !trace->deleted)
      AddSourceSignal(selfSource, list, trace, names, result, {}, grouping, complexFormat);
  for (TQVSignal* plot : source->m_signalList) {
    if (!plot || plot->deleted) continue;
    const CString full = plot->GetFullTitle();
    if (full.find("VDB") != std::string::npos || full.find("VP") != std::string::npos ||
        full.find("VM") != std::string::npos)
      continue;
    // A colon in the text marks a signal as internal here. The plots editor's list passes false
    // and hides these; the signal plot form passes m_showInternalSignals.
    if (!showInternal && plot->text.find(':') != std::string::npos) continue;
    if (grouping && HoldsRunSuffix(plot->text)) continue;
    AddSourceSignal(selfSource, list, plot, names, result, {}, grouping, complexFormat);
  }
  if (result)
    AddResultSourceSignals(selfSource, list, result, names, showInternal, grouping, complexFormat,
                           -1, -1, -1);
}

// Walks the result tree depth first. i, j and k are the child indexes on the way down from the
// starting result, with -1 for a level not reached yet, so callers start with three times -1 and
// the starting result's signals get no suffix.
void CGraphDoc::AddResultSourceSignals(bool selfSource, std::vector<CString>& list,
                                       CSimulationResult* result, std::set<std::string>& names,
                                       bool showInternal, bool grouping, int complexFormat, int i,
                                       int j, int k) {
  if (!result) return;
  CString suffix;
  // The longest filled prefix decides the form: i=2, j=0, k=-1 gives "[2,0]", and i=2 alone gives
  // "[2]".
  if (i >= 0 && j >= 0 && k >= 0)
    suffix = platform::FormatC("[%i,%i,%i]", i, j, k);
  else if (i >= 0 && j >= 0)
    suffix = platform::FormatC("[%i,%i]", i, j);
  else if (i >= 0)
    suffix = platform::FormatC("[%i]", i);
  // The digital signals of the result's own run come first.
  CSimResParent* doc = result->GetDoc();
  CDigitalResults* digital = doc ? doc->m_digitalDoc : nullptr;
  if (CDigitalSimResDoc* traces = digital ? digital->AsDigitalSimResDoc() : nullptr)
    for (int n = 0; n < traces->GetSignalCount(); ++n)
      AddSourceSignal(selfSource, list, traces->GetSignal(n), names, result, suffix, grouping,
                      complexFormat);
  for (int n = 0; n < result->GetSignalCount(); ++n) {
    TQVSignal* s = result->GetSignalAt(n);
    if (!s) continue;
    const std::string text = platform::AsciiUpper(s->text);
    if (!showInternal && text.find(':') != std::string::npos) continue;
    if (grouping && HoldsRunSuffix(text)) continue;
    AddSourceSignal(selfSource, list, s, names, result, suffix, grouping, complexFormat);
  }
  if (!doc) return;
  for (int n = 0; n < doc->GetChildCount(); ++n) {
    CSimResParent* child = doc->GetChild(n);
    CSimulationResult* sub = child ? child->GetSimResult() : nullptr;
    // A child that reports the same result as its parent is skipped; following it would list the
    // signals again under a false index and could recurse without end.
    if (!sub || sub == result) continue;
    // The child's index goes into the first free slot: from the start, child 2 is called with
    // (2,-1,-1), and its own child 0 with (2,0,-1).
    if (i < 0)
      AddResultSourceSignals(selfSource, list, sub, names, showInternal, grouping, complexFormat,
                             n, -1, -1);
    else if (j < 0)
      AddResultSourceSignals(selfSource, list, sub, names, showInternal, grouping, complexFormat,
                             i, n, -1);
    else
      AddResultSourceSignals(selfSource, list, sub, names, showInternal, grouping, complexFormat,
                             i, j, n);
  }
}

// Turns one signal into the names the user can pick: two view names for a complex signal, or one
// plain name otherwise. The X axis signal is never offered, as it is not something to plot against
// itself.
void CGraphDoc::AddSourceSignal(bool selfSource, std::vector<CString>& list, TQVSignal* signal,
                                std::set<std::string>& names, CSimulationResult* result,
                                const CString& suffix, bool grouping, int complexFormat) {
  if (!signal || signal->isXaxis) return;
  const bool complexAnalysis = HasComplexAnalysis(result);
  if (GraphEditors* editors = GraphsContext::Get().editors; editors && editors->PlotsEditorOpen())
    editors->EnableComplexFormat(complexAnalysis);
  const CString baseName = signal->GetBaseName();
  // With a suffix the name is rebuilt from the base name. Below, it serves to supply the first
  // letter of the magnitude and phase view names.
  const CString name = suffix.empty() ? signal->GetFullTitle() : CString(baseName + suffix);
  auto add = [&](const CString& text) { AddSourceName(list, text, selfSource, names); };
  // When grouping, the run indexes are replaced by "[*]", so runs "[0]", "[1]" and "[2]" of one
  // signal produce the same text and AddSourceName keeps a single entry for them.
  auto withSuffix = [&](const CString& view) {
    if (suffix.empty()) return view;
    return grouping ? CString(view + "[*]") : CString(view + suffix);
  };
  // Formats -1 and 5 skip the views and list plain names. Otherwise 0 gives DB with P_DEG, 1 gives
  // DB with P, 2 gives M with P_DEG, and 4 gives R with I; any other value gives M with P. A
  // digital signal gets M in place of DB, and M with P under format 4.
  if (complexAnalysis && complexFormat != -1 && complexFormat != 5 && signal->IsComplex) {
    const bool digital = signal->IsDigital();
    // The text already names a view, so wrapping it again would apply one view to another; the
    // base name is added as it is.
    if (HasComplexViewPrefix(signal->text)) {
      add(baseName);
    } else if (complexFormat == 4 && !digital) {
      const CString full = signal->GetFullTitle();
      const char first = full.empty() ? 'v' : full[0];
      add(withSuffix(ComplexViewName(first, "R", baseName)));
      add(withSuffix(ComplexViewName(first, "I", baseName)));
    } else {
      const char first = name.empty() ? 'v' : name[0];
      const bool decibels = (complexFormat == 0 || complexFormat == 1) && !digital;
      add(withSuffix(ComplexViewName(first, decibels ? "DB" : "M", baseName)));
      add(withSuffix(ComplexViewName(first, complexFormat == 0 || complexFormat == 2 ? "P_DEG" : "P",
                              baseName)));
    }
    return;
  }
  // Ungrouped, the title carries its run suffix, if there is one. Grouped, a signal without a
  // suffix adds nothing at this point, so the plain entries come from child runs, as "title[*]".
  if (!grouping)
    add(signal->GetTitle() + suffix);
  else if (!suffix.empty())
    add(signal->GetTitle() + "[*]");
}

// The list keeps the order of arrival while the set removes exact repeats. With selfSource, a name
// whose series is already active in this graph's window is left out, so the list offers what can
// still be added.
void CGraphDoc::AddSourceName(std::vector<CString>& list, const CString& name, bool selfSource,
                              std::set<std::string>& names) {
  if (selfSource)
    if (TGraphForm* window = GetGraphForm(false))
      if (CChartSeries* series = window->FindSeries(name); series && window->IsSeriesActive(series))
        return;
  if (names.insert(name).second) list.push_back(name);
}

// selfSource is false, because a signal that is already plotted is still a valid operand in an
// expression. Grouping is off too, so individual runs keep their own names.
std::vector<CString> CGraphDoc::PlotFormSources() {
  std::vector<CString> list;
  std::set<std::string> names;
  // Complex signals by their plain names ("Complex Vec"): what is typed into an expression is a
  // vector the parser knows; a view name such as VDB(out) inside db(...) would apply it twice.
  constexpr int kComplexVectors = 5;
  AddGraphSourceSignals(false, list, names, GetSourceGraph(), m_showInternalSignals, false,
                        kComplexVectors);
  return list;
}

// Returns the full title of the added plot, or an empty string if the user cancels or there is no
// editor or suitable active window. The plot is built before the form opens, so that the form can
// start with its colour, and joins the graph only after its expression has given values.
CString CGraphDoc::NewExpressionPlot() {
  SignalPlotEditors* editors = GraphsContext::Get().signalPlotEditors;
  CWindow* owner = ActiveGraphOrTableForm();
  if (!editors || !owner) return {};
  auto* plot = new TQVSignal;
  plot->Retain();
  // The id is the list size before the plot is added: with four entries in the list, the new plot
  // gets id 4.
  plot->SetId(static_cast<int>(m_signalList.size()));
  AssignDistinctColor(plot);
  CSimulationResult* result = GetSimulationResult();
  TQVSignal* index = GetIndexSignal();
  plot->SetIndexSignal(index);
  plot->SetResult(result);

  SignalPlotRequest request;
  request.color = plot->color;
  request.result = result;
  request.graph = this;
  request.includeDeep = m_showInternalSignals;
  request.sources = PlotFormSources();
  std::unique_ptr<SignalPlotEditor> form = editors->Create(owner, request);
  CString added;
  while (form && form->Show()) {
    const CString name = form->PlotName();
    // A name held by a signal marked deleted may be taken again. A clash with a live one shows the
    // form again.
    if (TQVSignal* other = FindSignal(name, 0); other && !other->deleted) {
      platform::ShowMessage("Expression name already in use", "Alert");
      continue;
    }
    plot->SetTitle(name, true);
    // Clears what a previous pass of the loop left behind; otherwise old data could make HasValues
    // accept an expression that gave nothing this time.
    plot->SetExpression(nullptr);
    plot->SetData(nullptr);
    plot->text = form->Expression();
    plot->SetGraph(this);
    plot->EvaluateFromScratch(false);
    if (!HasValues(*plot)) continue;
    plot->SetColor(form->Color());
    plot->SetComplex(plot->GetData()->IsComplex());
    // Written again after the evaluation, so the plot keeps the text from the form whatever
    // evaluating did to it.
    plot->text = form->Expression();
    plot->SetIndexSignal(index);
    plot->SetDisplay(true);
    AddSignal(plot, plot->GetFullTitle(), false, false, true);
    added = plot->GetFullTitle();
    break;
  }
  form.reset();
  // Gives up the reference taken right after creation. This runs on both paths, added or
  // cancelled, so an early return placed above it would leak the plot.
  plot->Release();
  return added;
}

// Plots are looked up before digital traces, and a digital signal found either way is handed to
// EditDigitalPlot. A name in neither list is taken to be a grouped entry, which stands for several
// plots and cannot be edited as one.
void CGraphDoc::EditPlot(const CString& name) {
  TQVSignal* plot = FindSignal(name, 0);
  if (!plot) {
    if (FindDigitalSignal(name, 0)) {
      EditDigitalPlot(name);
      return;
    }
    platform::ShowMessage(kGroupedMessage, "Alert");
    return;
  }
  if (plot->IsDigital()) {
    EditDigitalPlot(name);
    return;
  }
  SignalPlotEditors* editors = GraphsContext::Get().signalPlotEditors;
  CWindow* owner = ActiveGraphOrTableForm();
  if (!editors || !owner) return;
  // Taken before any renaming, since the series is still known by this title when it is looked up
  // below.
  const CString oldName = plot->GetFullTitle();
  CChartSeries* series = nullptr;
  TGraphForm* window = GetGraphForm(false);
  // The series is looked up when the graph window itself is the active form. Started from a table
  // window, series stays null and its direct recolouring and renaming are skipped, though the maps
  // are still rebuilt.
  if (window && owner == window) series = window->FindSeries(oldName);

  SignalPlotRequest request;
  request.name = oldName;
  request.expression = plot->text;
  request.color = plot->GetColor();
  request.result = GetSimulationResult();
  request.graph = this;
  request.includeDeep = m_showInternalSignals;
  request.primitive = plot->IsPrimitive != 0;
  request.sources = PlotFormSources();
  std::unique_ptr<SignalPlotEditor> form = editors->Create(owner, request);
  // The value axis follows what the edited plot now measures.
  const CString valueTitle = ValueAxisTitle(*this);
  bool done = false;
  while (!done && form && form->Show()) {
    const CString newName = form->PlotName();
    // Keeping the plot's own name is no clash. Unlike in NewExpressionPlot, a signal marked
    // deleted still blocks its name here.
    if (TQVSignal* other = FindSignal(newName, 0); other && other != plot) {
      platform::ShowMessage(kSignalNameInUse, "Alert");
      continue;
    }
    if (plot->IsPrimitive) {
      // The engine's values stay; only the name and the colour change.
      done = true;
    } else {
      // A trial evaluation first: the plot changes only when the new expression gives values.
      auto* trial = new TQVSignal;
      trial->Retain();
      trial->text = form->Expression();
      // The trial uses the plot's own result where it has one, so a plot tied to another run is
      // not silently re-evaluated against the graph's result.
      trial->SetResult(plot->GetResult() ? plot->GetResult() : GetSimulationResult());
      trial->SetGraph(this);
      trial->EvaluateFromScratch(false);
      if (HasValues(*trial)) {
        plot->text = trial->text;
        plot->SetExpression(trial->GetExpression());
        plot->SetData(trial->GetData());
        plot->SetComplex(trial->GetData()->IsComplex());
        plot->SetIndexSignal(GetIndexSignal());
        plot->SetDisplay(true);
        done = true;
      }
      // The plot must have been given the trial's expression and data before this release. If the
      // trial had no values, the plot is untouched and the form is shown again.
      trial->Release();
      if (!done) continue;
    }
    // The series first: a plotted plot finds its series by its title and reads its colour there.
    plot->SetTitle(newName, true);
    plot->SetColor(form->Color());
    if (series) {
      series->SetColor(form->Color());
      window->RenameSeries(series, plot->GetFullTitle());
    }
    // Both maps are rebuilt once the plot and its series carry the new title, and before
    // RefillSeries puts the new values on show. A primitive plot kept its values and needs no
    // refill.
    RebuildSignalMap();
    RebuildSeriesMap();
    if (!plot->IsPrimitive) RefillSeries(plot);
  }
  form.reset();
  // valueTitle was read before the form opened, so this call can tell the title from before the
  // edit from the present one. A cancelled edit skips it.
  if (done) FollowValueAxisTitle(*this, valueTitle);
  InvalidateViews();
}

// Changes the name and colour of a digital trace; its expression is shown but locked. The form is
// shown once: cancelling or a name clash ends the edit with nothing changed, where EditPlot would
// ask again after a clash.
void CGraphDoc::EditDigitalPlot(const CString& name) {
  TDigitalSignal* trace = FindDigitalSignal(name, 0);
  if (!trace) {
    platform::ShowMessage(kGroupedMessage, "Alert");
    return;
  }
  TQVSignal* signal = trace;
  SignalPlotEditors* editors = GraphsContext::Get().signalPlotEditors;
  CWindow* owner = ActiveGraphOrTableForm();
  if (!editors || !owner) return;
  const CString oldName = signal->GetFullTitle();
  CChartSeries* series = nullptr;
  TGraphForm* window = GetGraphForm(false);
  if (window && owner == window) series = window->FindSeries(oldName);

  SignalPlotRequest request;
  request.name = oldName;
  request.expression = signal->text;
  request.color = signal->GetColor();
  request.result = GetSimulationResult();
  request.graph = this;
  request.includeDeep = m_showInternalSignals;
  request.expressionEnabled = false;
  request.sources = PlotFormSources();
  std::unique_ptr<SignalPlotEditor> form = editors->Create(owner, request);
  if (!form || !form->Show()) return;
  const CString newName = form->PlotName();
  // The comparison ignores case, so "clk" to "CLK" counts as no rename and the old title stays. An
  // empty name also keeps the title; the colour is applied in both cases.
  const bool renamed = !newName.empty() && !platform::IEquals(newName, oldName);
  if (renamed) {
    TQVSignal* other = FindSignal(newName, 0);
    // Traces are searched when no plot has the name. Finding the edited trace itself is not a
    // clash.
    TDigitalSignal* otherTrace = other ? nullptr : FindDigitalSignal(newName, 0);
    if (other || (otherTrace && otherTrace != trace)) {
      platform::ShowMessage(kSignalNameInUse, "Alert");
      return;
    }
    signal->SetTitle(newName, true);
  }
  signal->SetColor(form->Color());
  if (series) {
    series->SetColor(form->Color());
    if (renamed) window->RenameSeries(series, signal->GetFullTitle());
  }
  RebuildSignalMap();
  RebuildSeriesMap();
  InvalidateViews();
}

// Reapplies the settings of the bottom and left axes, and does nothing when the graph has no
// window.
void CGraphDoc::RedrawGraphWindow() {
  if (TGraphForm* window = GetGraphForm(false)) {
    window->ApplyAxisSettings(ChartAxis::Bottom);
    window->ApplyAxisSettings(ChartAxis::Left);
  }
}

}  // namespace zantrax
