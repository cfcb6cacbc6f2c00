// Spectrum graphs made from one plot of a graph: the plot's samples in a time window,
// resampled on an even grid, become the time signal of a new spectrum window.
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/FourierAnalyzer.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

double ParseEngineering(const CString& text) {
  CValue value;
  value.SetRealFromText(text);
  return value.GetDouble();
}

// The analysis's maximum time step.
constexpr int kTmaxParameter = 4;

}  // namespace

// The vector is replaced, not appended to, and ends up exactly as long as the signal. A null
// signal gives an empty vector. Just the real part of complex data is copied.
void CGraphDoc::CopySignalToVector(TQVSignal* signal, std::vector<double>& vector) {
  const int n = signal ? signal->GetLength() : 0;
  vector.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0);
  for (int i = 0; i < n; ++i) vector[static_cast<std::size_t>(i)] = signal->GetReal(i);
}

void CGraphDoc::CreateFourierGraph() {
  // A series' run numbers ("index", over which its varied values are drawn) are no time base:
  // the window comes from the graph's first other x axis when it has one.
  TQVSignal* index = GetIndexSignal();
  // The search runs only if the index is a swept parameter. The first x axis that is not one wins,
  // and without such an axis the swept index stays.
  for (TQVSignal* s : m_signalList)
    if (index && index->sweptParameter && s && !s->deleted && s->isXaxis && !s->sweptParameter) {
      index = s;
      break;
    }
  if (!index) {
    platform::ShowMessage(kNoFourierIndexMessage, "Alert");
    return;
  }
  FourierDialog* dialog = GraphsContext::Get().fourierDialog;
  if (!dialog) return;
  AppServices* app = App();
  if (app) app->SetCurrentGraphDoc(this);

  FourierRequest request;
  const int points = index->GetLength();
  // The proposed window spans the whole index, first to last sample, or 0 to 0 when it has no
  // samples.
  request.start = points > 0 ? index->GetReal(0) : 0.0;
  request.end = points > 0 ? index->GetReal(points - 1) : 0.0;
  CSimulationResult* result = GetSimulationResult();
  CResultAnalysis* analysis = result ? result->GetSimulation() : nullptr;
  const bool transient = platform::IEquals(index->GetFullTitle(), "time") || m_analysisKind == 3;
  // For other analyses, or without one, defaultPeriod keeps the value FourierRequest starts with.
  if (transient && analysis) request.defaultPeriod = analysis->GetParamValue(kTmaxParameter);

  TQVSignal* target = GetSelectedSignal();
  // The index cannot be its own target, nor can a deleted plot. The loop below then proposes the
  // first plot that is not an x axis, though x axes other than the index are still offered by
  // title.
  if (target && (target->deleted || target == index)) target = nullptr;
  for (TQVSignal* s : m_signalList) {
    if (!s || s->deleted || s == index) continue;
    request.plotTitles.push_back(s->GetFullTitle());
    if (!target && !s->isXaxis) target = s;
  }
  if (target) request.target = target->GetFullTitle();

  const std::optional<FourierChoice> choice = dialog->Ask(request);
  // Cancelled: up to here no document has been made, and the same holds for the two message exits
  // below.
  if (!choice) return;
  const double start = ParseEngineering(choice->startText);
  const double end = ParseEngineering(choice->endText);
  // An empty choice keeps the proposed plot; a name that is not found gives null and the message.
  if (!choice->signal.empty()) target = FindSignal(choice->signal, 0);
  if (!target) {
    platform::ShowMessage(kFourierNoSignalMessage, "alert");
    return;
  }

  // From the last sample before start (else the first) up to the last one before end.
  TQVSignal* own = target->GetIndexSignal() ? target->GetIndexSignal() : index;
  std::vector<double> scale, values;
  CopySignalToVector(own, scale);
  CopySignalToVector(target, values);
  // Index and values may differ in length; just the samples present in both are used.
  const std::size_t count = std::min(scale.size(), values.size());
  std::size_t first = 0;
  // With samples at 0, 1, 2, 3, 4, a start of 2.5 and an end of 4, first stops at 2 and the loop
  // below takes 2 and 3. Their times relative to start are -0.5 and 0.5. Both loops rely on
  // ascending times.
  for (std::size_t i = 0; i < count && scale[i] < start; ++i) first = i;
  std::vector<double> x, y;
  for (std::size_t i = first; i < count && scale[i] < end; ++i) {
    x.push_back(scale[i] - start);
    y.push_back(values[i]);
  }
  // The step below needs two ends, and front and back would be undefined on empty vectors.
  if (x.size() < 2) {
    platform::ShowMessage(kFourierFewSamplesMessage, "alert");
    return;
  }

  // Text that is not a number, zero and negative counts all become 1. A count of 100 asks for at
  // least 200 points, which a power of two makes 256.
  const long intervals = std::max(1L, std::atol(choice->intervals.c_str()));
  const std::size_t resampled = PowerOfTwoAtLeast(static_cast<std::size_t>(2 * intervals));
  const double step = (x.back() - x.front()) / static_cast<double>(resampled);
  std::vector<double> xi(resampled), yi;
  // The grid is even and stops one step short of the full span: 256 points over a span of 1 end at
  // 255/256.
  for (std::size_t k = 0; k < resampled; ++k) xi[k] = static_cast<double>(k) * step;
  InterpolateLinear(x, y, xi, yi);

  CCircuitProject* project = GetProject();
  auto* spectrum = new CGraphDoc;
  if (project) spectrum->SetParent(project);
  spectrum->m_graphType = kSpectrum;
  if (GraphWindowMaker* maker = GraphsContext::Get().windows)
    maker->OpenWindow(*spectrum, kSpectrum);

  CGraphDoc* templ = nullptr;
  if (m_simResDoc) {
    // Results without an interface take the one of the run's result, since the template is looked
    // up through it; the project's interface is the last resort.
    if (!m_simResDoc->m_simIF && result) m_simResDoc->m_simIF = result->GetSimIF();
    auto* simIF = dynamic_cast<ProjectSimIF*>(m_simResDoc->m_simIF);
    if (!simIF && project) simIF = project->GetProjectSimIF();
    ProjectGraphDoc* found =
        simIF ? simIF->FindGraphTemplate(m_simResDoc->m_kind, kSpectrum, 0) : nullptr;
    templ = found ? found->AsGraphDoc() : nullptr;
  }
  if (templ)
    templ->CopySettingsForDerived(spectrum);
  else
    CopySettingsForDerived(spectrum);
  // These follow the copying of settings, so the results document, index and graph type hold
  // whatever the copied settings contained.
  spectrum->SetSimResParent(m_simResDoc);
  spectrum->m_analysisIndex = m_analysisIndex;
  spectrum->m_graphType = kSpectrum;
  // Only the spectrum window shows this graph.
  TGraphForm* window = spectrum->m_spectrumForm;
  spectrum->m_graphForm = spectrum->m_polarForm = spectrum->m_smithForm = nullptr;
  spectrum->MakeFormTitle();
  if (project) project->AddGraphDoc(spectrum);
  if (CWindow* form = spectrum->GetForm())
    if (TabbedWindow* tabbed = AsTabbedWindow(spectrum->GetProjectForm()))
      tabbed->ChangeActiveForm(tabbed->CurrentForm(), form);
  // Plots come from a template alone; without one the spectrum starts with just the time signal.
  if (templ) templ->CopyPlotsTo(spectrum, false);

  // The samples are handed over, not copied. The length passed is that of the chosen window, not
  // the distance between the first and last sample.
  if (window) window->ShowSpectrumOf(std::move(yi), end - start);
}

}  // namespace zantrax
