// Linearized copies of a graph's plots: resampled by polynomial interpolation onto an evenly
// spaced index, into the graph itself, a new graph or a new table.
#include <cmath>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/ErrorRecords.h"
#include "zantrax/core/Interpolate.h"
#include "zantrax/expressions/VirtualData.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// The values of a signal, read one by one (a value vector or an expression alike).
std::vector<double> ValuesOf(TQVSignal& signal) {
  std::vector<double> values;
  CGraphDoc::CopySignalToVector(&signal, values);
  return values;
}

// A value vector holding exactly these values; its array is the signal's from now on.
void FillWith(TQVSignal& signal, const std::vector<double>& values) {
  auto* vector = new CRealVector(0);
  for (double v : values) vector->AppendReal(v);
  signal.SetData(vector);
  // The values are the signal itself: no expression stands behind them.
  signal.SetExpression(nullptr);
}

// What an interpolation recorded since the marks: its first new error line, else the new part
// of the error text, without the line end.
std::string RecordedSince(std::size_t lines, std::size_t text) {
  std::string said;
  if (ErrorLines().size() > lines)
    said = ErrorLines()[lines];
  else if (ErrorText().size() > text)
    said = ErrorText().substr(text);
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
  return said;
}

}  // namespace

double CGraphDoc::DefaultLinearizeStep() const {
  CSimulationResult* result = GetSimulationResult();
  CResultAnalysis* analysis = result ? result->GetSimulation() : nullptr;
  return analysis ? analysis->GetParamValue(3) : kDefaultLinearStep;
}

bool CGraphDoc::LinearizePlot(CGraphDoc* destination, TQVSignal* plot, TQVSignal* newValue,
                              TQVSignal* newIndex, int degree, double start, double step,
                              int count) {
  TQVSignal* index = GetIndexSignal();
  if (!destination || !plot || !newValue || !newIndex || !index || count < 0) return false;
  const std::vector<double> oldScale = ValuesOf(*index);
  const std::vector<double> oldValues = ValuesOf(*plot);
  // A plot shorter than its index (or longer) is resampled over the points both have.
  const int oldCount = static_cast<int>(std::min(oldScale.size(), oldValues.size()));

  newIndex->SetExpression(nullptr);
  newIndex->IsPrimitive = 1;
  newIndex->SetTitle(index->GetFullTitle() + "_linear", true);
  // A running sum, as the index values of a run are added up, not start + k * step.
  std::vector<double> newScale(static_cast<std::size_t>(count));
  double x = start;
  for (int k = 0; k < count; ++k) {
    newScale[static_cast<std::size_t>(k)] = x;
    x += step;
  }
  std::vector<double> newValues(static_cast<std::size_t>(count), 0.0);
  if (!ft_interpolate(oldValues.data(), newValues.data(), oldScale.data(), oldCount,
                      newScale.data(), count, degree))
    return false;

  newValue->SetTitle(plot->GetFullTitle() + "-linear", true);
  FillWith(*newIndex, newScale);
  FillWith(*newValue, newValues);
  newValue->SetIndexSignal(newIndex);
  newValue->IsPrimitive = 1;
  newValue->SetColor(plot->GetColor());
  newValue->text.clear();

  // From the second plot of a command on the destination holds the index already and this
  // changes nothing.
  destination->AddSignal(newIndex, newIndex->GetFullTitle(), true, true, false);
  TQVSignal* added =
      destination->AddSignal(newValue, newValue->GetFullTitle(), false, true, false);
  // The copy is drawn against the destination's own plot of the new index.
  if (TQVSignal* ownIndex = destination->FindSignal(newIndex->GetFullTitle(), 0);
      added && ownIndex && !ownIndex->IsDigital())
    added->SetIndexSignal(ownIndex);
  return added != nullptr;
}

void CGraphDoc::Linearize(double defaultStep) {
  TQVSignal* index = GetIndexSignal();
  if (!index) {
    platform::ShowMessage(kNoIndexMessage, "Alert");
    return;
  }
  LinearizeDialog* dialog = GraphsContext::Get().linearizeDialog;
  if (!dialog) return;
  const int points = index->GetLength();
  const double start = points > 0 ? index->GetReal(0) : 0.0;
  const double end = points > 0 ? index->GetReal(points - 1) : 0.0;
  std::vector<CString> titles;
  for (TQVSignal* s : m_signalList)
    if (s && !s->deleted && s != index) titles.push_back(s->GetFullTitle());
  const std::optional<LinearizeChoice> choice = dialog->Ask(titles, defaultStep);
  if (!choice) return;

  const double step = choice->step;
  // A span of whole steps counts its end point even when the division falls a rounding error
  // short of the whole number (2 ms / 10 us gives 199.99999999999997).
  const double span = (end - start) / step + 1 + 1e-9;
  if (!(step > 0) || !(span <= kMaxLinearPoints)) {
    platform::ShowMessage(kStepRangeMessage, "Alert");
    return;
  }
  // A falling index gives no whole point; the interpolation then refuses so short a scale.
  const int count = std::max(static_cast<int>(std::trunc(span)), 1);

  std::vector<TQVSignal*> targets;
  for (TQVSignal* s : m_signalList) {
    if (!s || s->deleted || s == index) continue;
    if (choice->allSignals || platform::IEquals(s->GetFullTitle(), choice->signal))
      targets.push_back(s);
  }

  CGraphDoc* destination = this;
  CCircuitProject* project = GetProject();
  GraphWindowMaker* maker = GraphsContext::Get().windows;
  const int kind = choice->destination;
  if (kind == LinearizeChoice::kNewGraph || kind == LinearizeChoice::kNewTable) {
    const bool table = kind == LinearizeChoice::kNewTable;
    destination = new CGraphDoc;
    // The window goes into this graph's project's tabbed window.
    if (project) destination->SetParent(project);
    destination->SetSimResParent(m_simResDoc);
    destination->m_analysisIndex = m_analysisIndex;
    destination->m_graphType = table ? kTable : kCartesian;
    if (maker) maker->OpenWindow(*destination, destination->m_graphType);
    if (TGraphForm* window = destination->GetGraphForm(false)) window->ResetAxisSettings();
    destination->MakeFormTitle();
    if (table && destination->m_tableForm) {
      if (TabbedWindow* tabbed = AsTabbedWindow(destination->GetProjectForm()))
        if (CWindow* sheet = destination->GetTabSheet())
          tabbed->SetSheetCaption(sheet, GetTitle() + "Linearized");
    }
    if (project) project->AddGraphDoc(destination);
    if (CWindow* window = destination->GetForm())
      if (TabbedWindow* tabbed = AsTabbedWindow(destination->GetProjectForm()))
        tabbed->ChangeActiveForm(tabbed->CurrentForm(), window);
  }

  const std::size_t linesBefore = ErrorLines().size(), textBefore = ErrorText().size();
  bool refusalShown = false;
  // One new index signal per command, shared by every plot it resamples.
  TQVSignal* newIndex = nullptr;
  for (TQVSignal* plot : targets) {
    auto* newValue = new TQVSignal;
    newValue->Retain();
    if (!newIndex) {
      newIndex = new TQVSignal;
      newIndex->Retain();
    }
    const bool added =
        LinearizePlot(destination, plot, newValue, newIndex, choice->degree, start, step, count);
    newValue->Release();
    if (!added) {
      if (!refusalShown) {
        const std::string said = RecordedSince(linesBefore, textBefore);
        if (!said.empty()) {
          platform::ShowMessage(said, "Alert");
          refusalShown = true;
        }
      }
      continue;
    }
    if (TQVSignal* own = destination->FindSignal(newIndex->GetFullTitle(), 0)) {
      if (destination == this) {
        // This graph keeps its own index; the new one only carries the copies.
        own->ownIndexSignal = 1;
        own->SetXAxis(false);
      } else {
        own->SetXAxis(true);
      }
    }
    if (destination == this) {
      // The graph shows the linearized copy instead of the plot.
      if (TGraphForm* window = GetGraphForm(false))
        if (CChartSeries* series = plot->GetSeries()) window->SetSeriesActive(series, false);
    }
    if (kind == LinearizeChoice::kNewTable && destination->m_tableForm)
      destination->m_tableForm->Refill();
  }
  if (newIndex) newIndex->Release();
  if (destination == this) InvalidateViews();
}

}  // namespace zantrax
