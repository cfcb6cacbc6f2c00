// The graph document's life, its slot operations, its windows, results binding, titles,
// settings, colours and axes. The plot list and maps are in GraphDocPlots.cpp.
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/DigitalSimResDoc.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Assert.h"
#include "platform/Contexts.h"
#include "platform/Text.h"
#include "zantrax/graphs/SessionGraphView.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Title suffixes of MakeTitle by graph type.
constexpr const char* kTitleSuffixes[] = {"-Graph", "-Polar", "-Smith",   "",
                                          "-Table", "",       "-Graph3D", ""};

// Each channel is mirrored around the middle of its range, so Rgb(255, 255, 0) becomes Rgb(0, 0,
// 255) and white becomes black. Applying it twice gives the first colour back.
ColorRef Complement(ColorRef c) { return Rgb(255 - RedOf(c), 255 - GreenOf(c), 255 - BlueOf(c)); }

// The caller owns the result. The document's four limit values start from here, and each is freed
// with DeleteElement in the destructor.
CValue* NewZeroValue() {
  auto* value = new CValue;
  value->SetText("0");
  return value;
}

// A null source yields a fresh "0" value, so the result is an object the caller owns in either
// case.
CValue* CopyValue(const CValue* from) { return from ? new CValue(*from) : NewZeroValue(); }

}  // namespace

GraphsContext& GraphsContext::Get() {
  static GraphsContext context;
  // The static initialiser runs once, so the reset hook is registered a single time however often
  // Get is called. The lambda needs no capture because context has static storage.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

CGraphDoc::CGraphDoc() {
  m_analysisKind = kNoAnalysisKind;
  m_analysisIndex = -1;
  m_graphType = kCartesian;
  m_metaType = 0;
  m_fixedYMax = NewZeroValue();
  m_fixedYMin = NewZeroValue();
  m_histogramMaxValue = NewZeroValue();
  m_histogramMinValue = NewZeroValue();
  m_tableFont = new LogFont;
  // Without an AppServices the colours and digit settings come from a default GraphDefaults, so a
  // document can be built with no application around it.
  AppServices* app = App();
  const GraphDefaults defaults = app ? app->GetGraphDefaults() : GraphDefaults{};
  // The mask keeps the low 24 bits. ReplaceBackgroundColor masks the same way before comparing, so
  // stray high bits in the default don't hide a match.
  m_backgroundColor = defaults.backgroundColor & 0xFFFFFF;
  m_axisColor = defaults.axisColor;
  m_gridColor = defaults.gridColor;
  m_titleColor = defaults.titleColor;
  m_legendColor = defaults.legendColor;
  m_cursorColor = defaults.cursorColor;
  m_sigDigits = static_cast<std::int16_t>(defaults.sigDigits);
  m_digitalLevels = defaults.digitalLevels;
  m_highlightWidth = defaults.highlightWidth;
  // This has to follow the colour assignments above. The plot list is still empty here, so what it
  // can change are the document's own five colours, such as a grid colour equal to the background.
  ReplaceBackgroundColor();
  if (app) app->SetCurrentGraphDoc(this);
}

CGraphDoc::~CGraphDoc() {
  // Set before anything else: the teardown below calls into projects, results and windows, and a
  // Release or DestroyFromWindow coming back from them must not delete the document a second time.
  m_destroying = true;
  DeleteElement(m_fixedYMax);
  DeleteElement(m_fixedYMin);
  DeleteElement(m_histogramMaxValue);
  DeleteElement(m_histogramMinValue);
  m_fixedYMax = m_fixedYMin = m_histogramMaxValue = m_histogramMinValue = nullptr;

  if (m_runFamily) {
    for (TQVSignal* s : *m_runFamily)
      if (s) s->Release();
    delete m_runFamily;
    m_runFamily = nullptr;
  }
  // The plots point back at this document; a plot held elsewhere too must not keep a link.
  const std::vector<TQVSignal*> plots = std::move(m_signalList);
  // The plots were moved to a local first, so code reached through SetGraph or Release finds an
  // empty list rather than one with half its plots released.
  m_signalList.clear();
  for (TQVSignal* s : plots)
    if (s) {
      if (s->GetGraph() == this) s->SetGraph(nullptr);
      s->Release();
    }
  const std::vector<TQVSignal*> traces = std::move(m_digitalSignalList);
  m_digitalSignalList.clear();
  for (TQVSignal* s : traces)
    if (s) {
      // A trace of the digital results document outlives the graph that showed it.
      if (s->GetGraph() == this) s->SetGraph(nullptr);
      s->Release();
    }

  // This must run while the parent is still set, because it asks GetProject whether the results
  // belong to a project that is running. SetParent(nullptr) comes later for that reason.
  UnbindForDestruction();

  AppServices* app = App();
  if (app && app->GetCurrentGraphDoc() == this) app->SetCurrentGraphDoc(nullptr);

  if (CCircuitProject* project = GetProject()) {
    if (ProjectSimIF* simIF = project->GetProjectSimIF()) simIF->ForgetResultView(this);
    if (app && app->GetWorkspace()) app->GetWorkspace()->RemoveGraphDoc(this);
    // A project outside the workspace still holds it.
    if (project->m_graphDocs.IndexOf(this) >= 0) project->RemoveGraphDoc(this);
    if (project->m_activeGraph == this) project->m_activeGraph = nullptr;
  }
  SetParent(nullptr);  // the base has nothing left to do

  // Each window lets go of the document before it is destroyed.
  std::vector<TGraphForm*> graphs;
  // One window can sit in two slots, since AddSignal stores whatever GetGraphForm finds in
  // m_graphForm. A polar window may thus be in both m_polarForm and m_graphForm, and without the
  // duplicate check it would be destroyed twice.
  for (TGraphForm* w : {m_graphForm, m_polarForm, m_smithForm, m_spectrumForm})
    if (w && std::find(graphs.begin(), graphs.end(), w) == graphs.end()) graphs.push_back(w);
  TTableForm* table = m_tableForm;
  // The slots are emptied before any window is destroyed, so a call back into the document during
  // Destroy finds no window left to use.
  m_graphForm = m_polarForm = m_smithForm = m_spectrumForm = nullptr;
  m_tableForm = nullptr;
  m_form = nullptr;
  for (TGraphForm* w : graphs) {
    w->SetDocument(nullptr);
    w->Destroy();
  }
  if (table) {
    table->SetDocument(nullptr);
    table->Destroy();
  }
  delete m_tableFont;
  m_tableFont = nullptr;
}

// The destructor's counterpart to SetSimResParent(nullptr). Besides unbinding, it may take the
// results document out of its session and project when their holds are the last ones left.
void CGraphDoc::UnbindForDestruction() {
  CSimResParent* doc = m_simResDoc;
  if (!doc) return;
  // The digital results list the graphs that show their traces (a table made from a graph
  // among them): this one leaves that list too, or the results' reset reaches it freed.
  if (CDigitalSimResDoc* digital = GetDigitalResults(); digital && digital->HasGraphDoc(this))
    digital->RemoveGraphDoc(this);
  // The link and the hold flag are cleared before the results document is called, so a callback
  // sees this graph as already unbound. The flag is kept in a local because it decides whether a
  // reference is owed.
  m_simResDoc = nullptr;
  const bool held = m_holdsSimResDoc;
  m_holdsSimResDoc = false;
  if (doc->HasGraphDoc(this)) doc->RemoveGraphDoc(this);
  if (!held) return;
  // The count has to be read before Release, since the object may be gone afterwards. With a count
  // of 1 this graph held the last reference, and doc must not be touched again.
  const bool survives = doc->GetRefCount() > 1;
  doc->Release();
  if (!survives) return;

  // A results document nothing else needs goes with its last graph.
  CRunSession* session = doc->GetRunSession();
  const bool inSession = session && session->Contains(doc);
  CResultProject* project = doc->m_project;  // set while a project lists it
  const int left = doc->GetRefCount();
  // Two remaining references, with the document in both a session and a project, are taken as
  // those two holders. With a third one, from another graph say, neither branch applies and the
  // results stay.
  if (left == 2 && inSession && project) {
    CCircuitProject* own = GetProject();
    // Results of the project this graph belongs to are kept while that project is in the active
    // session, even when no graph shows them any more.
    const bool running =
        own && static_cast<CResultProject*>(own) == project && own->IsInActiveSession();
    if (!running) {
      session->RemoveSimResParent(doc, true);
      project->RemoveSimResParent(doc);
    }
  } else if (left == 1 && inSession) {
    session->RemoveSimResParent(doc, true);
  } else if (left == 1 && project) {
    project->RemoveSimResParent(doc);
  }
}

// ---- Slot table.

CElementInList* CGraphDoc::Retain() {
  ++m_refCount;
  return this;
}

// The last reference deletes the document: after two Retain calls the first Release lowers the
// count from 2 to 1 and the second deletes. A count of 0 deletes too, so a document nobody
// retained goes at its first Release. The result is null in each case, so a caller can't go on
// using the pointer.
CElementInList* CGraphDoc::Release() {
  if (m_destroying) return nullptr;
  if (m_refCount > 1) {
    --m_refCount;
    return nullptr;
  }
  m_refCount = 0;
  delete this;
  return nullptr;
}

// The window is going away itself, so it is dropped from the slots first; otherwise the destructor
// would call Destroy on it again. The reference count is not consulted here: the document ends
// with its window.
void CGraphDoc::DestroyFromWindow(CWindow* window) {
  if (m_destroying) return;
  ForgetWindow(window);
  delete this;
}

// Clears each slot that holds the window, as one window can be in more than one. The result tells
// whether a slot matched; clearing m_form alone doesn't count.
bool CGraphDoc::ForgetWindow(const CWindow* window) {
  if (!window) return false;
  bool found = false;
  for (TGraphForm** w : {&m_graphForm, &m_polarForm, &m_smithForm, &m_spectrumForm})
    if (*w == window) {
      *w = nullptr;
      found = true;
    }
  if (m_tableForm == window) {
    m_tableForm = nullptr;
    found = true;
  }
  if (m_form == window) m_form = nullptr;
  return found;
}

// A graph window takes precedence over the table, so one of the two is saved. The window's
// grandparent is used as the tab sheet, hence both parent checks before the caption is set.
void CGraphDoc::SaveAs() {
  CWindow* saved = nullptr;
  if (TGraphForm* g = GetGraphForm(false)) {
    g->SaveGraph();
    saved = g;
  } else if (m_tableForm) {
    m_tableForm->SaveTable();
    saved = m_tableForm;
  }
  // The tab that holds the window shows the document's title.
  if (saved && saved->Parent() && saved->Parent()->Parent()) {
    if (TabbedWindow* tw = AsTabbedWindow(GetProjectForm()))
      tw->SetSheetCaption(saved->Parent()->Parent(), GetTitle());
  }
}

// Unlike SaveAs and Copy, this prints both the graph window and the table when the document has
// both.
void CGraphDoc::Print() {
  if (TGraphForm* g = GetGraphForm(false)) g->PrintGraph();
  if (m_tableForm) m_tableForm->PrintTable();
}

void CGraphDoc::Copy() {
  if (TGraphForm* g = GetGraphForm(false))
    g->CopyToClipboard();
  else if (m_tableForm)
    m_tableForm->CopyTable();
}

void CGraphDoc::Cut() {
  if (TGraphForm* g = GetGraphForm(false)) g->CutAnnotation();
}

// The base class stores the title first and the windows are then given GetTitle() rather than the
// argument, so they show what was stored.
void CGraphDoc::SetTitle(std::string_view title) {
  CDocument::SetTitle(title);
  if (TGraphForm* g = GetGraphForm(false)) {
    g->SetChartTitle(GetTitle());
    // The tab that holds the graph's window is named by it, as a table's is.
    if (CWindow* sheet = GetTabSheet())
      if (TabbedWindow* tw = AsTabbedWindow(GetProjectForm()))
        tw->SetSheetCaption(sheet, GetTitle());
  }
  if (m_tableForm) m_tableForm->StoreTitleText(GetTitle());
}

// m_form is held as a plain CWindow, so the class name decides which cast is valid. A window of
// another class is left alone.
void CGraphDoc::Activate() {
  CWindow* form = m_form;
  if (!form) return;
  if (form->ClassNameIs(TGraphForm::kClassName))
    static_cast<TGraphForm*>(form)->ActivateWindow();
  else if (form->ClassNameIs(TTableForm::kClassName))
    static_cast<TTableForm*>(form)->ActivateWindow();
}

void CGraphDoc::Deactivate() {
  CWindow* form = m_form;
  if (!form) return;
  if (form->ClassNameIs(TGraphForm::kClassName))
    static_cast<TGraphForm*>(form)->DeactivateWindow();
  else if (form->ClassNameIs(TTableForm::kClassName))
    static_cast<TTableForm*>(form)->DeactivateWindow();
}

CWindow* CGraphDoc::GetForm() {
  for (CWindow* w : {static_cast<CWindow*>(m_graphForm), static_cast<CWindow*>(m_polarForm),
                     static_cast<CWindow*>(m_smithForm), static_cast<CWindow*>(m_tableForm),
                     static_cast<CWindow*>(m_spectrumForm)})
    if (w) return w;
  return nullptr;
}

// Code 102 is stored as kCartesian, so later comparisons with kCartesian cover it. Other codes are
// stored unchanged, which is why users of m_graphType as an index check its range.
void CGraphDoc::SetGraphType(int code) { m_graphType = code == 102 ? kCartesian : code; }

// ---- Views.

CGraphDoc* CGraphDoc::FindProjectGraph(int graphType, bool anyButTable) const {
  CCircuitProject* project = GetProject();
  if (!project) return nullptr;
  for (ProjectGraphDoc* g : project->m_graphDocs) {
    CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
    if (!doc) continue;
    const bool typeMatches =
        anyButTable ? doc->m_graphType != kTable : doc->m_graphType == graphType;
    if (typeMatches && doc->m_analysisKind == m_analysisKind &&
        doc->m_analysisIndex == m_analysisIndex)
      return doc;
  }
  return nullptr;
}

TGraphForm* CGraphDoc::GetGraphForm(bool searchProject) {
  for (TGraphForm* w : {m_graphForm, m_polarForm, m_smithForm, m_spectrumForm})
    if (w) return w;
  if (!searchProject) return nullptr;
  // The type argument is ignored when the second one is true: any graph of this analysis but a
  // table will do. The lookup on the other document passes false, so the search goes no further
  // than one step.
  CGraphDoc* other = FindProjectGraph(0, true);
  return other ? other->GetGraphForm(false) : nullptr;
}

TTableForm* CGraphDoc::GetTableForm(bool searchProject) {
  if (m_tableForm || !searchProject) return m_tableForm;
  CGraphDoc* other = FindProjectGraph(kTable, false);
  return other ? other->m_tableForm : nullptr;
}

// Within a project the answer comes from the first matching Cartesian document, and this
// document's own window is used just when there is no project. The polar and Smith lookups differ:
// they fall back to their own slot.
TGraphForm* CGraphDoc::GetCartesianForm() {
  if (!GetProject()) return m_graphForm;
  CGraphDoc* other = FindProjectGraph(kCartesian, false);
  return other ? other->m_graphForm : nullptr;
}

TGraphForm* CGraphDoc::GetPolarForm() {
  CGraphDoc* other = FindProjectGraph(kPolar, false);
  TGraphForm* found = other ? other->m_polarForm : nullptr;
  return found ? found : m_polarForm;
}

TGraphForm* CGraphDoc::GetSmithForm() {
  CGraphDoc* other = FindProjectGraph(kSmith, false);
  TGraphForm* found = other ? other->m_smithForm : nullptr;
  return found ? found : m_smithForm;
}

void CGraphDoc::SetGraphForm(TGraphForm* form) {
  m_graphForm = form;
  SetForm(form);
}

void CGraphDoc::SetTableForm(TTableForm* form) {
  m_tableForm = form;
  SetForm(form);
}

void CGraphDoc::InvalidateViews() {
  GraphEditors* editors = GraphsContext::Get().editors;
  std::vector<TGraphForm*> seen;
  for (TGraphForm* w : {m_graphForm, m_polarForm, m_smithForm, m_spectrumForm}) {
    // The same window may fill several slots, so those already repainted are remembered and
    // skipped.
    if (!w || std::find(seen.begin(), seen.end(), w) != seen.end()) continue;
    seen.push_back(w);
    w->Repaint();
  }
  if (TGraphForm* g = GetGraphForm(false); g && editors) {
    editors->RefreshPlotsEditor(g);
    editors->RefreshLegend(g);
    RefreshPlotsForm();
  }
  if (m_tableForm) {
    m_tableForm->Repaint();
    m_tableForm->Refill();
    if (editors) editors->RefreshPlotsEditor(m_tableForm);
  }
}

// ---- Results and project.

CSimulationResult* CGraphDoc::GetSimulationResult() const {
  return m_simResDoc ? m_simResDoc->GetSimResult() : nullptr;
}

CDigitalResults* CGraphDoc::GetDigitalSimResDoc() const {
  return m_simResDoc ? m_simResDoc->m_digitalDoc : nullptr;
}

// Everything that needs the project goes through this check. The parent is a generic list element,
// and the cast is valid once IsCircuitProject has confirmed the type; a document without a parent
// gives null.
CCircuitProject* CGraphDoc::GetProject() const {
  CElementInList* parent = GetParent();
  return parent && parent->IsCircuitProject() ? static_cast<CCircuitProject*>(parent) : nullptr;
}

ProjectSimIF* CGraphDoc::GetProjectSimIF() const {
  CCircuitProject* project = GetProject();
  return project ? project->GetProjectSimIF() : nullptr;
}

// Rebinds the graph to another results document, or unbinds it when doc is null. A reference is
// taken when the results didn't list this graph yet, and m_holdsSimResDoc records that one is
// owed, so that later unbinding releases no reference it didn't take.
void CGraphDoc::SetSimResParent(CSimResParent* doc) {
  if (doc == m_simResDoc) return;
  if (CSimResParent* old = m_simResDoc) {
    m_simResDoc = nullptr;
    const bool held = m_holdsSimResDoc;
    m_holdsSimResDoc = false;
    if (old->HasGraphDoc(this)) {
      old->RemoveGraphDoc(this);
      if (held) old->Release();
    }
  }
  m_simResDoc = doc;
  if (doc && !doc->HasGraphDoc(this)) {
    doc->AddGraphDoc(this);
    doc->Retain();
    m_holdsSimResDoc = true;
  }
}

// The plots stay listed and keep their place; they just lose their link to a result.
void CGraphDoc::DetachSignals() {
  for (TQVSignal* s : m_signalList)
    if (s) s->SetResult(nullptr);
  for (TQVSignal* s : m_digitalSignalList)
    if (s) s->SetResult(nullptr);
}

// Plots read straight from a result are skipped, as are deleted ones: what is computed here are
// the plots that come from an expression.
void CGraphDoc::EvaluateDerivedSignals() {
  for (TQVSignal* s : m_signalList)
    if (s && !s->deleted && !s->IsPrimitive && s->GetExpression()) s->EvaluateToSeries();
}

void CGraphDoc::RescaleAxes(int mode) {
  if (TGraphForm* g = GetGraphForm(false)) g->RescaleAxes(mode);
}

// The name and the highlight width are also kept in members of their own, so both must be
// refreshed whenever the presentation is replaced.
void CGraphDoc::TakePresentation(const Presentation& settings) {
  m_presentation = settings;
  m_resultSetName = settings.analysisName;
  m_highlightWidth = settings.selectionThickness;
}

void CGraphDoc::SetTemplateTexts(const CString& first, const CString& second) {
  m_templateText1 = first;
  m_templateText2 = second;
}

// ---- Titles.

void CGraphDoc::MakeTitle() {
  CCircuitProject* project = GetProject();
  if (!project) return;
  const std::string& projectTitle = project->GetTitle();
  // The title is cut at its first dot: "amp.v2.cir" gives "amp". Without a dot find returns npos
  // and substr keeps the whole text.
  CString text = projectTitle.substr(0, projectTitle.find('.'));
  SimIfSetupTarget* simIF = project->GetSimIF();
  if (simIF && !simIF->Simulations().empty() && m_simResDoc)
    text = ResultRunTitle(projectTitle, m_simResDoc->m_kind, m_simResDoc->m_runIndex);
  if (m_metaType == 2) text += "-Sweep";
  if (m_metaType == 3) text += "-MC";
  // The table has eight entries, so the range check guards the lookup. Meta type 3 with graph type
  // 4 appends "-MC" and then "-Table"; types 3, 5 and 7 append nothing.
  if (m_graphType >= 0 && m_graphType < 8) text += kTitleSuffixes[m_graphType];
  SetTitle(text);
}

void CGraphDoc::MakeFormTitle() {
  CCircuitProject* project = GetProject();
  const bool titled = project && m_simResDoc;
  CString text;
  if (titled)
    text = ResultRunTitle(project->GetTitle(), m_simResDoc->m_kind, m_simResDoc->m_runIndex);
  struct Slot {
    CWindow* window;
    const char* suffix;
    bool chart;
  };
  // The first slot with a window decides the suffix, so the order counts. m_graphForm comes last
  // because it can hold the same window as a more specific slot, and a Smith chart would otherwise
  // be titled "-Graph".
  const Slot slots[] = {{m_smithForm, "-Smith Graph", true},
                        {m_polarForm, "-Polar Graph", true},
                        {m_tableForm, "-Table", false},
                        {m_spectrumForm, "-Table", true},
                        {m_graphForm, "-Graph", true}};
  for (const Slot& slot : slots) {
    if (!slot.window) continue;
    // Without a project or results the first open window, if it is a chart, gets an empty title,
    // and the document's own title is left as it was.
    if (!titled) {
      if (slot.chart) static_cast<TGraphForm*>(slot.window)->SetChartTitle({});
      return;
    }
    text += slot.suffix;
    if (slot.chart) static_cast<TGraphForm*>(slot.window)->SetChartTitle(text);
    break;
  }
  if (titled) SetTitle(text);
}

// ---- Settings.

void CGraphDoc::CopySettingsTo(CGraphDoc* target) const {
  if (!target || target == this) return;
  target->m_graphType = m_graphType;
  target->m_analysisKind = m_analysisKind;
  target->m_metaType = m_metaType;
  target->m_resultColors = m_resultColors;
  target->m_uniqueColors = m_uniqueColors;
  target->m_3dStyle = m_3dStyle;
  target->m_circledPlots = m_circledPlots;
  target->m_surface = m_surface;
  target->m_backgroundColor = m_backgroundColor;
  target->m_axisColor = m_axisColor;
  target->m_gridColor = m_gridColor;
  target->m_titleColor = m_titleColor;
  target->m_legendColor = m_legendColor;
  target->m_cursorColor = m_cursorColor;
  // Each document deletes its own four limit values, so the target gets new objects instead of
  // shared pointers. Its old values are freed first, and a null source becomes "0".
  for (auto [from, to] :
       {std::pair{m_fixedYMax, &target->m_fixedYMax}, std::pair{m_fixedYMin, &target->m_fixedYMin},
        std::pair{m_histogramMaxValue, &target->m_histogramMaxValue},
        std::pair{m_histogramMinValue, &target->m_histogramMinValue}}) {
    DeleteElement(*to);
    *to = CopyValue(from);
  }
  target->m_valueDisplay = m_valueDisplay;
  target->m_isMetaGraph = m_isMetaGraph;
  target->m_histogramAutoMax = m_histogramAutoMax;
  target->m_histogramAutoMin = m_histogramAutoMin;
  target->m_histogramBins = m_histogramBins;
  target->m_autoVertical = m_autoVertical;
  target->m_combinedPlots = m_combinedPlots;
  target->m_showInternalSignals = m_showInternalSignals;
  target->m_sigDigits = m_sigDigits;
  target->m_numberFormat = m_numberFormat;
  target->m_digitalLevels = m_digitalLevels;
  target->m_highlightWidth = m_highlightWidth;
  target->m_transposed = m_transposed;
  target->m_showDigital = m_showDigital;
  target->m_logVertical = m_logVertical;
}

void CGraphDoc::CopySettingsForDerived(CGraphDoc* target) const {
  if (!target || target == this) return;
  // CopySettingsTo overwrites these five settings, so the target's values are set aside and put
  // back after it. A derived graph thus takes the source's looks but keeps its own meta type and
  // 3D style.
  const int metaType = target->m_metaType;
  const bool resultColors = target->m_resultColors, uniqueColors = target->m_uniqueColors;
  const std::uint8_t style = target->m_3dStyle;
  const bool surface = target->m_surface;
  CopySettingsTo(target);
  target->m_metaType = metaType;
  target->m_resultColors = resultColors;
  target->m_uniqueColors = uniqueColors;
  target->m_3dStyle = style;
  target->m_surface = surface;
  target->m_resultSetName = m_resultSetName;
  // Bound as SetSimResParent binds, so that the results document's end unbinds the target.
  target->SetSimResParent(m_simResDoc);
  // The derived graph starts without plots. The back link is cleared just where it names this
  // target, because a plot may have been given to another graph meanwhile.
  const std::vector<TQVSignal*> plots = std::move(target->m_signalList);
  target->m_signalList.clear();
  for (TQVSignal* s : plots)
    if (s) {
      if (s->GetGraph() == target) s->SetGraph(nullptr);
      s->Release();
    }
  // The maps hold slot numbers of the list just emptied, so they have to go with it, and so does
  // the selected slot.
  target->m_signalMap.clear();
  target->m_textMap.clear();
  target->m_selectedPlot = -1;
}

// ---- Colours.

void CGraphDoc::ReplaceBackgroundColor() {
  const ColorRef background = m_backgroundColor & 0xFFFFFF;
  const ColorRef complement = Complement(background);
  for (TQVSignal* s : m_signalList)
    if (s && s->GetColor() == background) s->SetColor(complement);
  for (ColorRef* c : {&m_axisColor, &m_gridColor, &m_titleColor, &m_legendColor, &m_cursorColor})
    if (*c == background) *c = complement;
}

// The sum of the three channel differences, from 0 to 765. Rgb(10, 20, 30) and Rgb(20, 20, 50) are
// 10 + 0 + 20 = 30 apart, which AssignDistinctColor counts as a clash and ColorsDiffer as not
// different.
int CGraphDoc::ColorDistance(ColorRef a, ColorRef b) {
  return std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) +
         std::abs(BlueOf(a) - BlueOf(b));
}

bool CGraphDoc::ColorsDiffer(ColorRef a, ColorRef b) { return ColorDistance(a, b) > 49; }

// Changes the colour when another displayed plot is less than 32 away. The first palette colour
// that no displayed plot uses exactly is taken; once the palette is used up, a contrasting colour
// is picked from the background and the last plot's display position.
void CGraphDoc::AssignDistinctColor(TQVSignal* plot) {
  if (!plot) return;
  const ColorRef own = plot->GetColor();
  bool clashes = false;
  std::vector<ColorRef> used;
  for (TQVSignal* s : m_signalList) {
    if (!s || s == plot || s->deleted || !s->display) continue;
    const ColorRef c = s->GetColor();
    used.push_back(c);
    if (ColorDistance(own, c) < 32) clashes = true;
  }
  if (!clashes) return;
  for (ColorRef candidate : CoreContext::Get().plotColors)
    if (std::find(used.begin(), used.end(), candidate) == used.end()) {
      plot->SetColor(candidate);
      return;
    }
  TQVSignal* last = nullptr;
  for (TQVSignal* s : m_signalList)
    if (s) last = s;
  plot->SetColor(PickContrastingColor(GetBackgroundColor(), GetDisplayPosition(last)));
}

// ---- Axes.

void CGraphDoc::AutoScaleAxes(bool keepAutomatic) {
  TGraphForm* g = GetGraphForm(false);
  if (!g) return;
  // Automatic scaling has to be on while the settings of the three axes are applied. It is
  // switched off again afterwards unless the caller wants to keep it.
  g->SetAxesAutomatic(true, false);
  for (ChartAxis axis : {ChartAxis::Bottom, ChartAxis::Left, ChartAxis::Depth})
    g->ApplyAxisSettings(axis);
  if (!keepAutomatic) g->SetAxesAutomatic(false, false);
}

void CGraphDoc::ResetDepthAxis() {
  TGraphForm* g = GetGraphForm(false);
  if (!g) return;
  g->SetAxesAutomatic(true, true);
  g->ApplyAxisSettings(ChartAxis::Depth);
  for (TQVSignal* s : m_signalList) {
    // The X and Z signals supply axis values and aren't drawn as series, so the loop reactivates
    // just the displayed plots.
    if (!s || s->deleted || !s->display || s->isXaxis || s->isZaxis) continue;
    if (CChartSeries* series = s->GetSeries()) g->SetSeriesActive(series, true);
  }
}

}  // namespace zantrax
