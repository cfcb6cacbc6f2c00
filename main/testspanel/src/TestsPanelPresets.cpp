// The output pages' commands: the preset plots of the graph templates, the histogram's preset
// plots, the 2-D and 3-D graph options, the histogram range edits and the output-location help.
#include "zantrax/testspanel/TestsFormNew.h"
#include "PanelSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <memory>
#include <set>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/grapheditors/EditPlotListForm.h"
#include "zantrax/grapheditors/GraphSetupForms.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/GraphViews.h"
#include "zantrax/graphs/MetaPlots.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/scenarios/ParameterDistribution.h"

namespace zantrax {

// Serves the output pages' buttons, which edit graph templates and store plot choices for later
// runs. BindOutputCommands ties controls to handlers by object name, and each handler works on the
// current analysis of the open project and does nothing without one. The preset-plot handlers copy
// a template's plots into a modal editor and rebuild the template from the edited list once it is
// accepted. The histogram's button also writes a meta-plot list into a result of the analysis.
// Plots are reference counted and shared between editor and templates, so the order of retaining,
// emptying and appending matters.
const char* const TTestsFormNew::kOutputLocationHint =
    "    Replace Existing: Replace the existing graphs & tables with new graphs and tables. \n"
    "    Keep Existing: Keep the existing graphs & tables. \n"
    "    Add To Existing: Keep the existing graphs & tables, but add new plots.\n\n"
    "In each case, the 'existing' graph or table is one from the same type of test, and from "
    "the same circuit project.";

// Shown by the sweep's 3-D options when the second plot style is chosen; that handler then stores
// style 0, as the text says. The Monte Carlo 3-D options store style 1 without showing it.
const char* const TTestsFormNew::kTriangularSurfaceMessage =
    "Triangular surface plots not supported at this point.  3D Point plots will be used "
    "instead.  Please contact us if this feature is important to you and we will move it up "
    "our priority queue.";

namespace {

std::string Lower(const CString& text) { return platform::AsciiLower(std::string(text)); }

// Gives null both for a null document and for a result document that is not a CGraphDoc, so
// callers need a single null test.
CGraphDoc* AsGraph(CResultGraphDoc* graph) { return dynamic_cast<CGraphDoc*>(graph); }

// A results document of the project's expected signals, released when the holder goes.
struct ExpectedResults {
  // showNodes is passed straight to the project; the preset editors set it only for graph type 0,
  // and the histogram paths pass false.
  ExpectedResults(CCircuitProject& project, int kind, bool showNodes)
      : doc(project.NewExpectedResults(kind, showNodes)) {}
  ~ExpectedResults() {
    if (doc) doc->Release();
  }
  // Not copyable, since two holders of one document would each release it.
  ExpectedResults(const ExpectedResults&) = delete;
  ExpectedResults& operator=(const ExpectedResults&) = delete;
  // The result is reached through the held document, so use the pointer only while this holder is
  // in scope.
  CSimulationResult* Result() const { return doc ? doc->GetSimResult() : nullptr; }
  CSimResParent* doc;
};

// The plot joins the template, which holds one reference more: a digital one its digital list and map,
// any other its plot list and name map, keyed by its lower-cased full title.
void AppendTemplatePlot(CGraphDoc& graphTemplate, TQVSignal* plot) {
  // Null entries of an editor's list are dropped here, so callers can pass the list on unfiltered.
  if (!plot) return;
  // This reference belongs to the template and is given back by EmptyTemplate. A plot that comes
  // from an editor still carries the editor's own reference.
  plot->Retain();
  plot->SetGraph(&graphTemplate);
  const std::string key = Lower(plot->GetFullTitle());
  auto& list = plot->IsDigital() ? graphTemplate.m_digitalSignalList : graphTemplate.m_signalList;
  auto& map = plot->IsDigital() ? graphTemplate.m_digitalSignalMap : graphTemplate.m_signalMap;
  // The size before the push is the plot's position, and that number becomes both its id and its
  // map value. The two lists count separately: analog A, digital D, analog B get ids 0, 0 and 1.
  const int at = static_cast<int>(list.size());
  list.push_back(plot);
  plot->SetId(at);
  // With a repeated title the map points to the later plot, while the earlier one stays in the
  // list.
  map[key] = at;
}

// A copy of the signal that belongs to no result: it outlives the results it was cloned from.
TQVSignal* DetachedClone(const TQVSignal& signal) {
  // The cast relies on Clone giving back a TQVSignal.
  auto* copy = static_cast<TQVSignal*>(signal.Clone());
  copy->SetResult(nullptr);
  return copy;
}

// Every plot and digital trace of the template released, its lists and maps emptied.
void EmptyTemplate(CGraphDoc& graphTemplate) {
  for (std::vector<TQVSignal*>* list :
       {&graphTemplate.m_signalList, &graphTemplate.m_digitalSignalList}) {
    // Gives back the one reference AppendTemplatePlot took for each plot. Plots that an editor
    // also holds live on and can be appended again afterwards.
    for (TQVSignal* plot : *list)
      if (plot) plot->Release();
    list->clear();
  }
  // The maps hold positions in the lists just cleared, so they have to go with them.
  graphTemplate.m_signalMap.clear();
  graphTemplate.m_textMap.clear();
  graphTemplate.m_digitalSignalMap.clear();
}

ColorRef ApplicationBackground() {
  // Without application services a default-constructed GraphDefaults supplies the colour. The mask
  // keeps the low 24 bits: 0xFF102030 becomes 0x102030.
  AppServices* app = App();
  return (app ? app->GetGraphDefaults() : GraphDefaults{}).backgroundColor & 0xFFFFFF;
}

// The editor sized by the display scale, owned by the panel.
std::unique_ptr<TFormEditPlotList> NewPlotListEditor(QWidget* owner) {
  // The caller's unique_ptr deletes the editor. Qt then takes it off its parent's child list, so
  // the parent does not delete it a second time.
  auto editor = std::make_unique<TFormEditPlotList>(owner);
  // Rounded to the nearest pixel: a width of 401 at a scale of 1.25 is 501.25 and gives 501.
  editor->resize(static_cast<int>(std::lround(editor->width() * g_displayScale)),
                 static_cast<int>(std::lround(editor->height() * g_displayScale)));
  return editor;
}

}  // namespace

// Connects buttons by object name. A name with no control, or with a control of another class, is
// skipped, so a page may lack some of them. Several buttons may share one handler.
void TTestsFormNew::BindOutputCommands() {
  const std::pair<const char*, void (TTestsFormNew::*)()> commands[] = {
      {"LMDSpeedButtonPresetPlots", &TTestsFormNew::LMDSpeedButtonPresetPlotsClick},
      {"LMDSpeedButton5", &TTestsFormNew::LMDSpeedButtonPresetPlotsClick},
      {"LMDSpeedButtonPresetPlotsTable", &TTestsFormNew::LMDSpeedButtonPresetPlotsTableClick},
      {"LMDSpeedButtonPresetPlotsSweep", &TTestsFormNew::LMDSpeedButtonPresetPlotsSweepClick},
      {"LMDSpeedButtonPresetPlotsSweepTable",
       &TTestsFormNew::LMDSpeedButtonPresetPlotsSweepTableClick},
      {"LMDSpeedButtonPresetPlotsSweep3D", &TTestsFormNew::LMDSpeedButtonPresetPlotsSweep3DClick},
      {"LMDSpeedButtonPresetMC", &TTestsFormNew::LMDSpeedButtonPresetMCClick},
      {"LMDSpeedButtonPresetPlotsMCTable", &TTestsFormNew::LMDSpeedButtonPresetPlotsMCTableClick},
      {"LMDSpeedButtonPresetMC3D", &TTestsFormNew::LMDSpeedButtonPresetMC3DClick},
      {"btnMetaPlots", &TTestsFormNew::btnMetaPlotsClick},
      {"LMDSpeedButton2DOptionsSweep", &TTestsFormNew::LMDSpeedButton2DOptionsMCClick},
      {"LMDSpeedButton2DOptionsMC", &TTestsFormNew::LMDSpeedButton2DOptionsMCClick},
      {"LMDSpeedButtonGraphOptionsSweep", &TTestsFormNew::LMDSpeedButtonGraphOptionsSweepClick},
      {"LMDSpeedButton3DOptions", &TTestsFormNew::LMDSpeedButton3DOptionsClick},
  };
  for (const auto& [name, handler] : commands)
    if (auto* b = qobject_cast<QPushButton*>(Control(name)))
      connect(b, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
  for (const char* name : {"LMDSpeedButtonOutputLocation", "LMDSpeedButton30", "LMDSpeedButton1",
                           "LMDSpeedButtonOutLocation"})
    if (auto* b = qobject_cast<QPushButton*>(Control(name)))
      connect(b, &QPushButton::clicked, this, [this, b] { LMDSpeedButtonOutLocationClick(b); });
  if (auto* box = qobject_cast<QCheckBox*>(Control("LMDCheckBoxUseDefHistMinMax")))
    connect(box, &QCheckBox::toggled, this, [this] { LMDCheckBoxUseDefHistMinMaxChange(); });
}

// ---------------------------------------------------------------- preset plots

void TTestsFormNew::PresetPlots(int graphType, int subtype) {
  // Finds or makes the template for this analysis kind, graph type and subtype, then hands it to
  // EditPresetPlots. The template already stored is used first, then an existing graph, then the
  // signals the analysis is expected to give.
  CSimIF* simIF = SimIF();
  CSimulation* a = Current();
  if (!m_project || !simIF || !a) return;
  const int kind = a->GetKind();
  // The Monte Carlo 3-D graph's names are checked by its run.
  if (!(graphType == 6 && subtype == 3)) m_project->CheckUniqueNames();
  CGraphDoc* graphTemplate = AsGraph(simIF->FindGraphTemplate(kind, graphType, subtype));
  CGraphDoc* graph = AsGraph(simIF->FindGraphDoc(kind, graphType, subtype));
  // A graph without a template becomes the model for a new one. In the second branch the template
  // is known to exist, because the first branch takes the case of a graph without one; there the
  // graph's state replaces the template's if a refresh was asked for.
  if (graph && !graphTemplate) {
    graphTemplate = AsGraph(simIF->CreateGraphDocFromTemplate(graph));
  } else if (graph && graphTemplate->m_refreshTemplate) {
    simIF->CopyGraphTemplate(graph, graphTemplate);
  }
  // Reached with neither graph nor template, and also when making one from the graph gave no
  // CGraphDoc. The expected results are needed only to fill the new template and are released at
  // the end of this block.
  if (!graphTemplate) {
    const ExpectedResults expected(*m_project, kind, graphType == 0);
    graphTemplate = AsGraph(simIF->NewGraphTemplate(kind, graphType, subtype));
    if (graphTemplate) graphTemplate->AddSignalsFromResult(expected.doc);
  }
  // The template may still be null here; the editor then opens with no plots and nothing is
  // stored.
  EditPresetPlots(graph, graphTemplate);
}

// Runs the plot editor on clones of the template's plots. On acceptance the template is emptied
// and refilled from the editor's list, so plot order and ids follow that list.
void TTestsFormNew::EditPresetPlots(CGraphDoc* graph, CGraphDoc* graphTemplate) {
  (void)graph;
  CSimulation* a = Current();
  if (!m_project || !a) return;
  std::unique_ptr<TFormEditPlotList> editor = NewPlotListEditor(this);
  editor->m_templateMode = true;
  editor->m_complexAvailable = a->m_outputs.hasComplexResults;
  m_project->CheckUniqueNames();
  const int type = graphTemplate ? graphTemplate->m_graphType : 0;
  // Held until the method returns, because the editor keeps a bare pointer to this result while it
  // is open.
  const ExpectedResults source(*m_project, a->GetKind(), type == 0);
  editor->m_templateResult = source.Result();
  editor->LMDEditTestName->setText(LabelTest->text());
  if (graphTemplate) {
    // The title is made anew before it is read, so the editor shows the current one.
    graphTemplate->MakeTitle();
    editor->LMDEditGraphName->setText(QString::fromStdString(graphTemplate->GetTitle()));
    editor->m_backgroundColor = graphTemplate->GetBackgroundColor();
    // The signals the analysis shows that the template does not plot yet.
    if (CSimulationResult* result = source.Result())
      for (int i = 0; i < result->GetSignalCount(); ++i) {
        TQVSignal* s = result->GetSignalAt(i);
        // Hidden signals are left out. An x-axis signal is offered only to a table, where it is a
        // column like the others.
        if (!s || !s->display || (s->isXaxis && type != CGraphDoc::kTable)) continue;
        if (graphTemplate->FindSignal(s->GetFullTitle(), 0)) continue;
        // The clone goes into the template itself, so the copying loop below picks it up together
        // with the older plots.
        AppendTemplatePlot(*graphTemplate, DetachedClone(*s));
      }
    for (const std::vector<TQVSignal*>* list :
         {&graphTemplate->m_signalList, &graphTemplate->m_digitalSignalList})
      for (TQVSignal* plot : *list) {
        if (!plot || plot->deleted) continue;
        // The editor works on copies, so its changes do not reach the template's plots before
        // acceptance.
        TQVSignal* copy = DetachedClone(*plot);
        // This reference is the editor's, apart from the one the template takes if the plot is
        // appended later.
        copy->Retain();
        editor->m_plots.push_back(copy);
      }
  }
  if (editor->exec() != QDialog::Accepted || !graphTemplate) return;
  MarkModified();
  // Cleared so that the next PresetPlots call does not overwrite these choices with the graph's
  // contents.
  graphTemplate->m_refreshTemplate = false;
  // Must come before the appending: ids are list positions and have to start from 0 again.
  EmptyTemplate(*graphTemplate);
  for (TQVSignal* plot : editor->m_plots) AppendTemplatePlot(*graphTemplate, plot);
}

// ---------------------------------------------------------------- the histogram's preset plots

namespace {

// The result the meta-plot list of a Monte Carlo histogram lives in: the analysis kind's
// finished result, else a new empty one made, listed and counted as finished, so that the next
// Monte Carlo series (which starts from a copy of the finished result) and the next edit find
// the list there.
CSimulationResult* MetaPlotResult(CSimIF& simIF, CSimulation& analysis, CCircuitProject* project) {
  const int kind = analysis.GetKind();
  if (CSimulationResult* finished = simIF.FindSimulationResult(kind)) return finished;
  // The document is handed to the simulation interface below and not released here. The returned
  // result belongs to it.
  auto* doc = new CSimResParent(kind, 0, 0, analysis.AsResultAnalysis(), &simIF);
  doc->m_project = project;
  CSimulationResult* result = doc->GetSimResult();
  result->m_complete = 1;
  simIF.AddSimResParent(doc);
  return result;
}

}  // namespace

// Chooses the histogram's plots in one of two ways. A scalar analysis uses the plot editor and
// updates two templates as well as the meta-plot list; any other analysis uses the meta-plot
// dialog and updates the list alone.
void TTestsFormNew::btnMetaPlotsClick() {
  CSimIF* simIF = SimIF();
  CSimulation* a = Current();
  if (!m_project || !simIF || !a) return;
  const int kind = a->GetKind();
  m_project->CheckUniqueNames();

  if (a->m_outputs.isScalar) {
    std::unique_ptr<TFormEditPlotList> editor = NewPlotListEditor(this);
    editor->m_templateMode = false;
    editor->m_complexAvailable = a->m_outputs.hasComplexResults;
    const ExpectedResults source(*m_project, kind, false);
    editor->m_templateResult = source.Result();
    editor->LMDEditTestName->setText(LabelTest->text());
    // The histogram and the Cartesian template further down share subtype 3 and differ only in
    // graph type.
    CGraphDoc* histogram = AsGraph(simIF->FindGraphTemplate(kind, CGraphDoc::kHistogram, 3));
    if (histogram) {
      histogram->MakeTitle();
      editor->LMDEditGraphName->setText(QString::fromStdString(histogram->GetTitle()));
      editor->m_backgroundColor = histogram->GetBackgroundColor();
      // An existing histogram offers its own analog plots; without one, the displayed expected
      // signals other than the x axis are offered.
      for (TQVSignal* plot : histogram->m_signalList)
        if (plot && !plot->deleted) {
          TQVSignal* copy = DetachedClone(*plot);
          copy->Retain();
          editor->m_plots.push_back(copy);
        }
    } else {
      editor->m_backgroundColor = ApplicationBackground();
      if (CSimulationResult* result = source.Result())
        for (int i = 0; i < result->GetSignalCount(); ++i) {
          TQVSignal* s = result->GetSignalAt(i);
          if (!s || !s->display || s->isXaxis) continue;
          TQVSignal* copy = DetachedClone(*s);
          copy->Retain();
          editor->m_plots.push_back(copy);
        }
    }
    // Cancelling leaves before any template is emptied or created.
    if (editor->exec() != QDialog::Accepted) return;
    MarkModified();
    // The editor's plots are separate clones with their own references, so emptying the histogram
    // does not touch them.
    if (histogram)
      EmptyTemplate(*histogram);
    else
      histogram = AsGraph(simIF->NewGraphTemplate(kind, CGraphDoc::kHistogram, 3));
    CGraphDoc* monteCarlo = AsGraph(simIF->FindGraphTemplate(kind, CGraphDoc::kCartesian, 3));
    if (!monteCarlo) monteCarlo = AsGraph(simIF->NewGraphTemplate(kind, CGraphDoc::kCartesian, 3));
    MetaPlotList list;
    // One pass feeds three places: the histogram is rebuilt, the Cartesian template only gains
    // plots it lacks, and the meta-plot list is written from scratch. Hidden, deleted and x-axis
    // plots go to none of them.
    for (TQVSignal* plot : editor->m_plots) {
      if (!plot || !plot->display || plot->deleted || plot->isXaxis) continue;
      if (histogram) AppendTemplatePlot(*histogram, plot);
      if (monteCarlo && !monteCarlo->FindSignal(plot->GetFullTitle(), 0))
        AppendTemplatePlot(*monteCarlo, DetachedClone(*plot));
      list.Append(plot->GetFullTitle(), CString(), CString(), plot->color & 0xFFFFFF, 1);
    }
    // Replaces the earlier list whole; if no plot passed the filter, an empty list is stored.
    MetaPlotResult(*simIF, *a, m_project)->m_presetPlots = list.ToPresetPlots();
    return;
  }

  MetaPlotDialog* dialog = GraphsContext::Get().metaPlotDialog;
  // The dialog is supplied through the graphs context; without it the button does nothing.
  if (!dialog) return;
  // The sources: the finished result's signals, else those the analysis is expected to give.
  CSimulationResult* finished = simIF->FindSimulationResult(kind);
  // Must outlive the dialog, since the request holds bare pointers to its signals when there is no
  // finished result.
  const ExpectedResults expected(*m_project, kind, false);
  CSimulationResult* offered = finished ? finished : expected.Result();
  MetaPlotRequest request;
  std::set<std::string> titles;
  for (int i = 0; offered && i < offered->GetSignalCount(); ++i)
    if (TQVSignal* s = offered->GetSignalAt(i);
        s && titles.insert(Lower(s->GetFullTitle())).second)
      request.sources.push_back(s);
  request.complexResults = a->m_outputs.hasComplexResults;
  request.includeDeep = a->m_outputs.showInternalSignals;
  request.graph = nullptr;
  request.referenceColor = ApplicationBackground();
  // Only a finished result has a list to start from; otherwise the request keeps the list it was
  // constructed with.
  if (finished) request.list = MetaPlotList::FromPresetPlots(finished->m_presetPlots);
  if (!dialog->Ask(request)) return;
  // Looked up only after acceptance, so a cancelled dialog does not leave a new empty result
  // behind.
  MetaPlotResult(*simIF, *a, m_project)->m_presetPlots = request.list.ToPresetPlots();
  MarkModified();
}

// ---------------------------------------------------------------- graph options

void TTestsFormNew::LMDSpeedButton2DOptionsMCClick() {
  // Serves both the sweep's and the Monte Carlo's 2-D button. Both check boxes show the opposite
  // of the stored flag, so the negation must stay in step on loading and storing:
  // UniqueSignalColors true shows as an unchecked box.
  CSimulation* a = Current();
  if (!m_project || !a) return;
  TFormSetup2D form(window());
  form.CheckBoxSameColor->setChecked(!a->m_outputs.UniqueSignalColors);
  form.CheckBoxOverride->setChecked(!a->keepPlotColors);
  if (form.exec() != QDialog::Accepted) return;
  MarkModified();
  a->m_outputs.UniqueSignalColors = !form.CheckBoxSameColor->isChecked();
  a->keepPlotColors = !form.CheckBoxOverride->isChecked();
}

void TTestsFormNew::LMDSpeedButtonGraphOptionsSweepClick() {
  // Sets which axis the first swept parameter takes in the sweep's 3-D graph; further swept
  // parameters are not offered here.
  CSimulation* a = Current();
  if (!m_project || !a) return;
  TForm3DGraphOptionsPreset form(window());
  form.ComboBoxSignalsX->clear();
  form.ComboBoxSignalsZ->clear();
  CSimulation::SweepList swept;
  a->CollectSweepDistributions(swept, nullptr);
  TParameterDistribution* first = swept.Count() > 0 ? swept.Get(0) : nullptr;
  // The list is emptied but the parameter is still used after the dialog, so this relies on
  // RemoveAll leaving the distributions themselves alive.
  swept.RemoveAll();
  if (first) form.EditIndex2->setText(QString::fromStdString(std::string(first->GetQualifiedName())));
  // The length is passed explicitly, so the name needs no terminating zero.
  form.EditIndex1->setText(QString::fromUtf8(GetIndexAxisName(a->GetKind()).data(),
                                             static_cast<int>(GetIndexAxisName(a->GetKind()).size())));
  form.RadioGroupYorZ->setVisible(true);
  form.RadioGroupYorZ->setEnabled(true);
  form.SetIndependentAxis(a->sweepDepthAxis ? 1 : 0);
  form.SetPlotStyle(a->m_outputs.sweepStyle3d == 1 ? 1 : 0);
  if (form.exec() != QDialog::Accepted) return;
  MarkModified();
  // A negative axis means no choice was made, and the marks stay as they were. Otherwise exactly
  // one of the two is set: choice 1 gives isZaxis true and isYaxis false, choice 0 the reverse.
  if (first && form.IndependentAxis() >= 0) {
    const bool depth = form.IndependentAxis() == 1;
    first->isZaxis = depth;
    first->isYaxis = !depth;
    a->sweepDepthAxis = depth;
  }
  if (form.PlotStyle() == 1)
    platform::ShowMessage(kTriangularSurfaceMessage, "Alert", platform::Buttons::Ok,
                          platform::Icon::Warning);
  a->m_outputs.sweepStyle3d = 0;
}

// Lets the user pick which varied parameters serve as the x and z axes of the Monte Carlo 3-D
// graph. Both lists offer the same parameters in the same order.
void TTestsFormNew::LMDSpeedButton3DOptionsClick() {
  CSimulation* a = Current();
  if (!m_project || !a) return;
  TForm3DGraphOptionsPreset form(window());
  CSimulation::SweepList varied;
  a->CollectDistributions(varied, nullptr);
  std::vector<TParameterDistribution*> parameters;
  for (int i = 0; i < varied.Count(); ++i)
    if (TParameterDistribution* d = varied.Get(i)) parameters.push_back(d);
  // As in the sweep's options, the collected pointers are used after the list is emptied.
  varied.RemoveAll();
  form.ComboBoxSignalsX->clear();
  form.ComboBoxSignalsZ->clear();
  for (TParameterDistribution* d : parameters) {
    const QString name = QString::fromStdString(std::string(d->GetQualifiedName()));
    form.ComboBoxSignalsX->addItem(name);
    form.ComboBoxSignalsZ->addItem(name);
  }
  // The first marked parameter wins for each axis. With none marked the index stays -1, which
  // shows the combo box without a selection.
  int x = -1, z = -1;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (x < 0 && parameters[i]->isXaxis) x = static_cast<int>(i);
    if (z < 0 && parameters[i]->isZaxis) z = static_cast<int>(i);
  }
  form.ComboBoxSignalsX->setCurrentIndex(x);
  form.ComboBoxSignalsZ->setCurrentIndex(z);
  // The lists stand where the sweep's read-only boxes do.
  for (QLineEdit* e : {form.EditIndex1, form.EditIndex2}) e->hide();
  for (QComboBox* c : {form.ComboBoxSignalsX, form.ComboBoxSignalsZ}) {
    c->setVisible(true);
    c->setEnabled(true);
  }
  form.SetPlotStyle(a->m_outputs.mcStyle3d == 1 ? 1 : 0);
  if (form.exec() != QDialog::Accepted) return;
  MarkModified();
  // A list left without a choice keeps that axis's mark where it was.
  const int chosenX = form.ComboBoxSignalsX->currentIndex();
  const int chosenZ = form.ComboBoxSignalsZ->currentIndex();
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // Marks the chosen parameter and clears the others: choice 2 of four gives false, false, true,
    // false. The axes are handled separately, so one parameter can carry both marks.
    if (chosenX >= 0) parameters[i]->isXaxis = static_cast<int>(i) == chosenX;
    if (chosenZ >= 0) parameters[i]->isZaxis = static_cast<int>(i) == chosenZ;
  }
  a->m_outputs.mcStyle3d = form.PlotStyle() == 1 ? 1 : 0;
}

// ---------------------------------------------------------------- histogram range, help

void TTestsFormNew::LMDCheckBoxUseDefHistMinMaxChange() {
  // A checked box means the default range applies, so the two edits are enabled only while it is
  // unchecked.
  const bool own = !Checked("LMDCheckBoxUseDefHistMinMax");
  for (const char* name : {"EditHistMinimum", "EditHistMaximum"})
    if (QWidget* e = Control(name)) e->setEnabled(own);
}

// Runs the context's clearEditShortcuts hook on entry; EditHistMinimumExit runs the matching
// restore hook. An unset hook is skipped.
void TTestsFormNew::EditHistMinimumEnter() {
  if (auto& clear = InstrumentViewsContext::Get().clearEditShortcuts) clear();
}

void TTestsFormNew::EditHistMinimumExit() {
  if (auto& restore = InstrumentViewsContext::Get().restoreEditShortcuts) restore();
}

void TTestsFormNew::LMDSpeedButtonOutLocationClick(QWidget* button) {
  ShowControlHint(QString::fromUtf8(kOutputLocationHint), button);
}

}  // namespace zantrax
