#pragma once
// CGraphDoc: the model behind every graph and table window. It holds the plots (TQVSignal
// entries of m_signalList, each retained; a deleted plot keeps its slot with its deleted mark
// until a plot of its name is added), the name maps over them, the results document whose
// run it shows, the windows that show it and the display settings derived documents copy.
// Only the main thread uses it.
//
// Counting: holders call Retain and Release on the document's own count (m_refCount); the
// Release that finds it at 1 or below destroys the document. A project lists it in its graph
// list (owned there, not counted). Windows are reached through GraphViews.h.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "zantrax/core/CValue.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/graphs/GraphViews.h"
#include "zantrax/graphs/MetaPlots.h"
#include "zantrax/graphs/PlotBuilding.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/results/ResultServices.h"
#include "zantrax/results/signals.h"

namespace zantrax {

class CCircuitProject;
class CSimResParent;
class CSimulationResult;
class CDigitalResults;
class TDigitalSignal;
class GraphDocRecord;
class GraphDocSessionView;
class ProjectSimIF;

// A point of a polar series (x the angle in degrees from -180 to 180, y the radius) or of a
// Smith series (x the resistance, y the reactance).
struct RoundPoint {
  double x, y;
};
// The polar point of re + j im.
RoundPoint PolarPointOf(double re, double im);

// The plot text with each node argument of a voltage function ("v", "vm", "vdb", ...) that
// equals oldNode (any case) replaced by newNode; the text as it was when none does.
std::string RenameNodeInPlotText(std::string_view text, std::string_view oldNode,
                                 std::string_view newNode);

class CGraphDoc : public ProjectGraphDoc, public CResultGraphDoc, public CSignalGraph {
 public:
  static constexpr int kNoAnalysisKind = 255;
  enum GraphType : int {
    kCartesian = 0,
    kPolar = 1,
    kSmith = 2,
    kHistogram = 3,
    kTable = 4,
    kDigital = 5,
    kGraph3D = 6,
    kSpectrum = 7,
  };

  // Defaults of a new document, settings from the application; it becomes the
  // application's current graph document.
  CGraphDoc();
  CGraphDoc(const CGraphDoc&) = delete;
  CGraphDoc& operator=(const CGraphDoc&) = delete;
  ~CGraphDoc() override;

  // ---- Slot table.
  CElementInList* Retain() override;
  CElementInList* Release() override;
  int GetRefCount() const override { return m_refCount; }
  void SaveAs() override;
  void Print() override;
  void Copy() override;
  void Cut() override;
  void SetTitle(std::string_view title) override;
  void Activate() override;
  void Deactivate() override;
  CWindow* GetForm() override;
  // The window closed by the user takes the document with it: the window's link is cleared
  // here, then the document is destroyed as by its last Release.
  void DestroyFromWindow(CWindow* window);

  // 102 is stored as 0.
  void SetGraphType(int code);

  // ---- Plots.
  // The plot that stands for the signal in this graph (a copy the document owns), or null.
  TQVSignal* AddSignal(TQVSignal* signal, const CString& name, bool isIndexSignal,
                       bool withIndexSignal, bool warnDuplicate);
  void AddExpressionSources(TQVSignal* plot, CSimulationResult* result, bool withIndexSignal);
  // Appends the results document's displayed signals themselves (shared and retained), each
  // one the document has no plot of.
  void AddSignalsFromResult(CSimResParent* simResDoc);
  TQVSignal* FindSignal(const CString& name, int sweepIndex);
  void DeleteSignal(const CString& name);
  void DeleteSignalAt(int index, bool removeSeries);
  void RenameSignal(const CString& oldName, const CString& newName);
  // Every plot that names the node in a voltage ("v(2)", "vdb(2)", "v(2,1)", in a title or an
  // expression) names the new one instead, its series in the window with it; true when any
  // did. Names are compared without regard to case.
  bool RenameNode(const CString& oldNode, const CString& newNode);
  void RebuildSignalMap();
  void RebuildPlotMaps();
  void RebuildSeriesMap();
  TQVSignal* GetIndexSignal() const;
  TQVSignal* GetZAxisSignal() const;
  void SetIndexSignalOnPlots();
  void ClearEmptyIndexFlags();
  int GetDisplayedCount() const;
  int GetDisplayPosition(const TQVSignal* plot) const;
  int GetPointCount() const;
  TQVSignal* GetSelectedSignal();
  void SelectLastPlotIfNone();
  TQVSignal* FindPlotByText(const CString& text) const;
  bool IsSignalShown(const CString& name);
  CVirtualExpression* GetSignalExpression(const CString& name);
  // Run identification: analysis kind, analysis index and the first four run indices.
  void MarkRunPlotsHaveData(const std::array<int, 6>& run);
  // A plot's run identification: the document's analysis kind and index, then the plot's
  // first four run indices.
  std::array<int, 6> RunIdentification(const TQVSignal& plot) const;
  // The series of the current chart under its lower-cased title; null when none.
  CChartSeries* FindSeriesByTitle(const CString& title);

  // ---- Views.
  TGraphForm* GetGraphForm(bool searchProject);
  TTableForm* GetTableForm(bool searchProject);
  TGraphForm* GetCartesianForm();
  TGraphForm* GetPolarForm();
  TGraphForm* GetSmithForm();
  void SetGraphForm(TGraphForm* form);
  void SetTableForm(TTableForm* form);
  void InvalidateViews();

  // ---- Results and project.
  CSimResParent* GetSimResParent() const { return m_simResDoc; }
  CDigitalResults* GetDigitalSimResDoc() const;
  CCircuitProject* GetProject() const;
  ProjectSimIF* GetProjectSimIF() const;

  // ---- Titles, settings, colours, axes.
  void MakeTitle();
  void MakeFormTitle();
  void CopySettingsTo(CGraphDoc* target) const;
  void CopySettingsForDerived(CGraphDoc* target) const;
  // ---- Templates (GraphTemplates.cpp).
  // A template graph of a template block read from a project text: its settings and its
  // plots, made as the graph text's readers make them. Takes the caller's hold on the
  // record; the graph is held once for the caller.
  static CGraphDoc* MakeTemplate(GraphTemplateRecord* record);
  // Only when some plot of this graph reads its values through an expression (a tree, or a
  // text of its own) or there are digital plots: each plot the destination
  // lacks by name is made there (registered under its lower-cased name and expression text),
  // and every plot of the destination of a source plot's name takes that plot's settings (and
  // its expression text with copyExpressions). Digital plots are copied by the digital
  // traces' code.
  void CopyPlotsTo(CGraphDoc* destination, bool copyExpressions) const;
  // The same copy whatever the plots read their values through: a template's plots named
  // after result signals are carried too.
  void CopyPlotListTo(CGraphDoc* destination, bool copyExpressions) const;
  // The graph's plot of the signal's name (case ignored) takes the signal's settings: colour,
  // width, display, axis and band.
  void CopyPlotSettings(const TQVSignal& signal);
  // Some plot, or some signal of the bound result set, holds complex values.
  bool HasComplexData() const;
  // After a data block, the plots of the template: generated signals the template shows as
  // expression plots appear (not during a series run); missing expression plots are added;
  // plots still without data take the template plot's values (evaluated from its expression,
  // else removed), settings and colour, bound to the graph's result set.
  void BindTemplatePlots(CGraphDoc& graphTemplate, CSimulationResult* result, bool seriesRun);
  void ReplaceBackgroundColor();
  void AssignDistinctColor(TQVSignal* plot);
  static int ColorDistance(ColorRef a, ColorRef b);
  static bool ColorsDiffer(ColorRef a, ColorRef b);
  ColorRef GetBackgroundColor() const { return m_backgroundColor; }
  void AutoScaleAxes(bool keepAutomatic);
  void ResetDepthAxis();

  // ---- Plot building (PlotBuilding.cpp).
  // Makes or rebinds the plots of the graph for a new result set: the template's plots (or,
  // without one, the other result's signals), the index plot, the result's signals, the
  // signals expression plots refer to; then binds every plot and its index signal. The
  // window, when there is one, gets the series of shown plots. Nothing without a result.
  static void BuildPlots(CGraphDoc* graph, CSimulationResult* result, CGraphDoc* templ,
                         CSimulationResult* other);
  // Rebinds the plots the graph has to the result's signals and parses expression plots
  // again; adds none.
  static void RebindPlotsToResult(CGraphDoc* graph, CSimulationResult* result);
  // The result signals the expression plot's text names, as hidden plots of the graph.
  static void AddReferencedSignals(CGraphDoc* graph, CGraphDoc* templ, TQVSignal* plot,
                                   CSimulationResult* result);
  static bool IsTitleUnique(TQVSignal* plot, CGraphDoc* graph);
  // "title_0", "title_1", ... until no other plot has the title.
  static void MakeTitleUnique(TQVSignal* plot, CGraphDoc* graph);
  // The run of a result set as plot building sees it.
  static PlotRunState RunStateOf(CSimulationResult* result);
  // The text appended to every signal name an expression plot resolves (full3D: the whole
  // run-index suffix also for 3D graphs).
  static CString RunSuffix(const CGraphDoc& graph, CSimulationResult* result,
                           const PlotRunState& run, bool full3D);
  // The project's notification, with the interface's template graph.
  void BuildPlots(CSimulationResult* result, ProjectGraphDoc* graphTemplate) override;
  void AddRunCurves(CSimulationResult* result) override;
  void RebindResult(CSimulationResult* result) override;
  // The graph window refreshes (3-D graphs: rescaled at the final pass only); the table
  // window is refilled for a complete result or a final pass.
  void RefreshViews(bool complete, bool interim, bool final) override;
  // Takes the "-max", "-min", "-zero", "-comp" and "-mark" series of the named plot off the
  // window's chart; the plot's own series stays.
  void RemoveSignalSeries(const CString& name);
  // The plot's series, when it has one, holds its values over its index signal again (a
  // polar or Smith graph's: its round points).
  void RefillSeries(TQVSignal* plot);
  // A 3-D graph's plot whose results have a z-axis signal: appends the plot's points over its
  // index signal at the z-axis signal's value at the plot's run index of that signal's level
  // (in the point order and style of AddSurfacePoints); false, adding nothing, without that z.
  bool Fill3DSeries(CChartSeries& series, TQVSignal& plot, TQVSignal* index);
  // ---- Polar and Smith graphs (RoundSeries.cpp).
  bool IsRoundGraph() const;
  // Appends the plot's points to a polar or Smith series, each in the plot's colour and
  // keeping the index value as its label value (the point's position when there is no index
  // signal): polar (angle, radius) of each complex value; Smith the normalised impedance
  // z = (1 + G) / (1 - G), evaluated from "(1 + %s) / (1 - %s)" with the plot's full title over
  // the graph's plots and result (counted in m_smithEvaluations).
  void FillRoundSeries(CChartSeries& series, TQVSignal& plot, TQVSignal* index);
  int m_smithEvaluations = 0;
  // "Create Polar Graph" and "Create Smith Graph" (graph type kPolar or kSmith): the window of
  // that kind for these results comes to the front when there is one; else, when the graph
  // holds complex data, a new graph of that type in a window of its own, a view of the same
  // results with the settings of the kind's template (else this graph's), the template's
  // plots, the index plot, and the complex meter plots and engine plots whose titles begin
  // with "s", sharing their trees and values.
  void MakeRoundGraph(int graphType);
  void MakePolarGraph() { MakeRoundGraph(kPolar); }
  void MakeSmithGraph() { MakeRoundGraph(kSmith); }
  // ---- Digital traces (DigitalTraces.cpp). Change times are seconds.
  // The trace entered in the graph: the trace itself (of the graph's own digital results or
  // of none, replacing a trace of its name), a copy (of another digital results document,
  // titled "<full title>_<that document's name>" when the graph has results of its own), or
  // the hidden trace of that name shown again; null after the duplicate warning.
  static TDigitalSignal* AddDigitalSignal(CGraphDoc* graph, TDigitalSignal* trace);
  // Draws the trace (enterCopy: a copy of it entered first when the graph lacks one, bound
  // to the graph's digital results): its axis and series through the window, then its points
  // from its change list. Answers the trace drawn; null for none or a bus that lacks its
  // "-mark" series.
  static TDigitalSignal* UpdateSignalPlot(CGraphDoc* graph, TDigitalSignal* trace, bool enterCopy);
  // Takes the trace out of the list (flagged deleted), its series and custom axis off the
  // chart (removeSeries) and its table column away; later traces' columns move one left.
  static void DeleteDigitalSignal(CGraphDoc* graph, TDigitalSignal* trace, bool removeSeries);
  // The points of a trace's series from its change list: a single bit as stairs (an unknown
  // level at 0.5) held to the axis maximum; a bus as two rails crossing within one pixel step
  // of each change and a value label per change. False, drawing nothing, for a bus without
  // its label series.
  static bool FillTraceSeries(const TDigitalSignal& trace, CChartSeries* main,
                              CChartSeries* complement, CChartSeries* labels, double pixelStep,
                              double axisMaximum);
  // The window's bottom axis span per pixel; 1e-9 without a window.
  double PixelStep();
  void DeleteDigitalSignalAt(int index, bool removeSeries);
  // The trace of that full title (case ignored); none, after a warning, when two have it.
  // sweepIndex must be 0.
  TDigitalSignal* FindDigitalSignal(const CString& name, int sweepIndex);
  void RebuildDigitalSignalMap();
  TDigitalSignal* GetDigitalSignalAt(int index) const;
  static constexpr const char* kDuplicateTraceMessage =
      "A digital signal with this name, %s, already exists in this graph.";
  static constexpr const char* kTwoTracesMessage =
      "There may be two signals with the same name '%s'.  This may cause problems.  Look at "
      "markers and probes and  sources for duplicate names and change the names of the markers "
      "if possible.";

  // ---- Plot data files (PlotDataFiles.cpp).
  // Adds the file's columns as plots: the first as the index plot, the others against it.
  // A column whose name a plot already has is refused with a message; an index column meeting
  // an index plot that holds other values gets a unique title. A file that cannot be read:
  // the message, the file-error flag set, nothing changed. A file whose rows hold words and
  // not one number (a letter, another kind of file) is no plot data: its message, nothing
  // changed. False for those two, true when the file was read.
  bool LoadPlotData(const std::string& fileName, int unused = 0);
  // ---- Plot upkeep (PlotUpkeep.cpp).
  // The plot shows the new expression text: evaluated from scratch, its series refilled (or
  // made, with a window), the window's extents computed again.
  void SetPlotText(TQVSignal* plot, const CString& text);
  // With an index plot holding a point: expression plots not in the chart and without values
  // are evaluated, the others evaluated again into their series.
  void EvaluateExpressionPlots();
  // Every shown plot other than the index plot that has no series gets one.
  void CreateMissingSeries();
  // The open plot editor's plot list: one line per shown plot and trace other than index
  // ones, the lower-cased full title; with grouping a family member (a first run index of 0
  // or more) gives its lower-cased title and "[*]", once per family.
  void RefreshPlotsForm();

  // ---- Source lists and expression plots (PlotExpressions.cpp). A source list is filled
  // into list, each name once (names holds those listed).
  // The graph named by m_sourceGraphTitle (the first of the workspace of that title), else this.
  CGraphDoc* GetSourceGraph();
  // The open plot editor's source-graph chooser and source list, from the source graph
  // (selfSource: it is this graph); nothing while the editor is closed.
  void FillSourceSignals(bool selfSource);
  // The source graph's digital traces and plots (not complex views, not internal ones
  // unless showInternal, not family members while grouping), then its result's signals.
  void AddGraphSourceSignals(bool selfSource, std::vector<CString>& list,
                             std::set<std::string>& names, CGraphDoc* source, bool showInternal,
                             bool grouping, int complexFormat);
  // The result's signals under the run suffix of i, j, k (each -1 when absent), then each
  // sub-run's, one index deeper.
  void AddResultSourceSignals(bool selfSource, std::vector<CString>& list,
                              CSimulationResult* result, std::set<std::string>& names,
                              bool showInternal, bool grouping, int complexFormat, int i, int j,
                              int k);
  // The names of one signal: its complex views in the format's words ("VDB(out)" and
  // "VP_DEG(out)" for format 0), else its title with the suffix, or "[*]" while grouping.
  void AddSourceSignal(bool selfSource, std::vector<CString>& list, TQVSignal* signal,
                       std::set<std::string>& names, CSimulationResult* result,
                       const CString& suffix, bool grouping, int complexFormat);
  // Appends the name unless listed already or (selfSource) shown as an active series here.
  void AddSourceName(std::vector<CString>& list, const CString& name, bool selfSource,
                     std::set<std::string>& names);
  // The signal plot form's source list: the source graph's names, those shown here included,
  // complex signals by their plain names.
  std::vector<CString> PlotFormSources();
  // A plot typed as an expression in the signal plot form, added shown; its full title, or
  // empty when none was added (cancelled, or no graph or table window active).
  CString NewExpressionPlot();
  // The plot's name, colour and expression in the signal plot form; the plot changes only
  // when the new expression gives values. A digital trace goes to EditDigitalPlot.
  void EditPlot(const CString& name);
  // A trace's name and colour (an empty name keeps the title).
  void EditDigitalPlot(const CString& name);
  // The graph window re-applies its horizontal and vertical axis settings.
  void RedrawGraphWindow();

  // ---- Meta plots and their histograms (MetaPlots.cpp).
  // m_runFamily becomes the signals of every sub-run's result of the results document, at
  // every depth, each a copy carrying its run suffix ("v(out)[2]", "v(out)[1,0]").
  void FillRunFamily();
  // The graph is a meta graph or its results document has sub-runs: its meta plots can be
  // set up.
  bool OffersMetaPlots() const;
  // The graph's meta plots (its plots other than index ones) as a meta-plot list, levels
  // written "%f".
  MetaPlotList MetaPlotsAsList() const;
  // The meta-plot form's inputs: the top result's signals and one signal per run family
  // (titled without run suffix) as sources, the complex and deep flags, this graph, its
  // background and its meta plots.
  MetaPlotRequest MakeMetaPlotRequest();
  // The meta plots built from the list, the views refreshed, on a meta graph the histograms
  // built, the axes fitted.
  void ApplyMetaPlots(const MetaPlotList& list);
  // The meta-plot form over the graph's meta plots and run family; on OK ApplyMetaPlots.
  void SetupMetaPlots();
  // Every plot other than the index plots is dropped; then one plot per entry, titled by
  // MetaPlotTitle, holding one measurement per matching run-family member. The build stops
  // at the first title already present. A graph without an index plot gets "meta_index"
  // (0 .. n - 1).
  void BuildMetaPlots(const MetaPlotList& list);
  // The window's axes fitted to the shown meta plots and their index with 5 % margins.
  void FitMetaGraphRange();
  // A meta graph's shown plots become histograms over one shared range (the index plot holds
  // the bin edges, each plot the counts); another graph clears every histogram mark.
  void BuildHistograms();
  void FillHistogramBins(TQVSignal* index, double hi, double lo);
  void FillHistogram(TQVSignal* plot, TQVSignal* index, double hi, double lo);

  // ---- ProjectGraphDoc.
  CWindow* GetGraphForm() override { return GetGraphForm(false); }
  CWindow* GetTableForm() override { return GetTableForm(false); }
  CResultGraphDoc* AsResultGraphDoc() override { return this; }
  CGraphDoc* AsGraphDoc() override { return this; }
  // The graph entry of the project text (title, chart file, graph type), as the project
  // reader reads it back; with the template mark the graph template entry, whose analysis
  // keyword comes from the project's simulation interface.
  CString WriteText() override;
  // The graph template entry: meta type, the analysis keyword (none when empty), graph type,
  // one signal block per plot, one axis block per axis of the graph window's tables (of
  // m_templateAxes without a window).
  CString WriteTemplateText(std::string_view keyword);
  // A plot of a chart file's series: titled as the series (whole), holding the y values, with
  // an index plot "-index" of the x values (as many as there are y values); both appended to
  // the plot list and bound to the document. Answers the plot.
  TQVSignal* AddChartFilePlot(const CString& title, const std::vector<double>& x,
                              const std::vector<double>& y);
  // The plots as the project's run feeds them (ProjectPlots.cpp).
  TQVSignal* FindPlot(const CString& name) override { return FindSignal(name, 0); }
  TQVSignal* MappedPlot(const CString& lowerFullTitle) override;
  // AddSignal with the plot's index signal, a duplicate reported.
  TQVSignal* AddPlot(TQVSignal* plot, const CString& name, bool isIndexSignal) override {
    return AddSignal(plot, name, isIndexSignal, true, true);
  }
  int GetPlotCount() const override { return static_cast<int>(m_signalList.size()); }
  TQVSignal* GetPlotAt(int index) const override;
  std::vector<TQVSignal*> GetDigitalPlots() const override { return m_digitalSignalList; }
  TQVSignal* GetOwnIndexSignal() const override { return GetIndexSignal(); }
  void RebuildPlotNames() override { RebuildSignalMap(); }
  CSimResParent* GetResultsDoc() const override { return m_simResDoc; }
  void BindResultsDoc(CSimResParent* doc) override { SetSimResParent(doc); }
  void AddPlotsFromResults(CSimResParent* doc) override { AddSignalsFromResult(doc); }
  // The window renames the plot's series.
  void AppendSeriesSuffix(TQVSignal* plot, const CString& suffix) override;
  bool HasTemplateMark() const override { return m_isTemplate; }
  void SetTemplateMark() override { m_isTemplate = true; }
  CDigitalSimResDoc* GetDigitalResults() const override;
  bool HasDigitalPlot(const CString& fullTitle) override;
  // The digital signal is entered (a copy) and drawn, shown.
  void PlotDigitalSignal(TQVSignal* signal) override;
  // At the end of a run each shown bit is drawn whole from its change list (the live stream
  // draws the bits of a bus only as the bus).
  void RedrawBitTraces();
  void FinishSurface() override { ResetDepthAxis(); }
  // ---- Points of a run (RunPoints.cpp).
  // At the end of a data block, for each primitive plot the newest value of its result
  // signal: a scalar family (a sweep or Monte Carlo run of an analysis adding no run index of
  // its own, or a live run) adds the point (x, value) to the plot's series of a cartesian graph
  // or stores it in a table's cell; otherwise a plot not sharing the signal's vector takes it.
  // Under the family condition (a sweep of two or more run-index dimensions, a Monte Carlo
  // run of two or more from its second run) only plots of the result's member take part,
  // each under its base name. A 3-D graph's plot gets (x, value) at the z-axis signal's value
  // of its run index (else its member's) as a 3-D point, as AddSurfacePoints adds it.
  static void AddRunPoints(CGraphDoc* graph, CSimulationResult* result, double x);
  // At the end of a data block of a 3-D graph, for each shown primitive plot with a series, the
  // newest value v of its result signal at (x, z): (x, v, z) when the result's analysis puts
  // the value on the vertical axis (its orientation setting non-zero), else (x, z, v); in
  // surface style through the window's AddPoint3D, which merges points along straight runs.
  // Invalid values add nothing. The family condition holds from a sweep's second run on.
  static void AddSurfacePoints(CGraphDoc* graph, CSimulationResult* result, double x, double z);
  // The expression plots of the result's member evaluated at point k: a plot's tree is parsed
  // once (with the result's run suffix), and its value there stored unless it is the invalid
  // value or the tree does not reach k yet. A plot not in the chart writes only a vector it
  // alone holds. On the first block a meter plot's vector goes to the result signal of its
  // name. In a 3-D graph the value at k (the newest for k < 0) goes into the plot's 3-D series
  // at the index value there and the z-axis signal's value of the member's run index.
  static void UpdateExpressionPlotsAtPoint(CGraphDoc* graph, CSimulationResult* result, int k,
                                           bool firstBlock);
  // The probe of a named signal: a copy of the result's signal (without a result, the graph's
  // own) titled name, its text the probe letter, view code, rest of the base name and run
  // suffix of i0, i1, i2 ("vm(out)[2,1]"; text itself without a suffix), added to the graph or
  // refreshing the plot of its full title. A name the result lacks is plotted for each member
  // below it. True when a plot was made or refreshed.
  static bool PlotSignal(CGraphDoc* graph, const CString& name, CString baseName,
                         const CString& viewName, const CString& text, CSimulationResult* result,
                         bool isMeter, bool isPrimitive, int i0, int i1, int i2);
  // A probe of the schematic: a plot of that name already drawn is selected (a hidden one shown
  // again with its "-comp" and "-mark" series, not evaluated again); a table's shown plot of
  // the name only answers true. Otherwise the text's signal is plotted from the graph's top
  // result, the maps, views, plots form, table and axes following. True when the graph shows
  // the plot.
  static bool ShowOrPlotSignal(CGraphDoc* graph, const CString& name, const CString& text,
                               bool isMeter, bool isPrimitive);
  // The plot of name and the run suffix of the leading indices shown; without one, the same
  // for each member below the result.
  static void AddPlotForRuns(CGraphDoc* graph, const CString& name, CSimulationResult* result,
                             int i0, int i1, int i2, int i3);
  // The plots editor's family entry that no signal family answered: the plots of the name
  // for those runs (AddPlotForRuns into this graph).
  void AddSignalFamily(const CString& name, CSimulationResult* result, int i0, int i1, int i2,
                       int i3) {
    AddPlotForRuns(this, name, result, i0, i1, i2, i3);
  }
  void AddBlockPoints(CSimulationResult* result, int firstPoint, bool finalBlock) override;
  void AppendLivePoint(CSimulationResult* result, double x) override;
  void AppendLivePoint3D(CSimulationResult* result, double x, double z) override;
  // A new window whose results had no index signal yet (a 3-D graph opened before its first
  // data) titles its bottom axis by the index with the first data that brings one.
  bool m_indexAxisTitlePending = false;
  void TitleIndexAxisOnceKnown(CSimulationResult* result);
  // A new window that had no plot to name its value axis by (the results of a noise run or a
  // network analysis bring their vectors with the data) titles it by the plots the data
  // brings, when its views are next refreshed.
  bool m_valueAxisTitlePending = false;
  void TitleValueAxisOnceKnown();

  // ---- CResultGraphDoc.
  CSimulationResult* GetSimulationResult() const override;
  int GetAnalysisKind() const override { return m_analysisKind; }
  int GetRunIndex() const override { return m_analysisIndex; }
  void EvaluateDerivedSignals() override;
  void RescaleAxes(int mode) override;
  // ---- Linearized copies (LinearizedPlots.cpp).
  // "Interpolate (linearize)": the linearize form offers the plots and the default step; on Ok
  // the chosen plots are resampled by polynomial interpolation onto start, start + step, ...
  // (trunc((end - start) / step + 1) points over the index signal's first and last value, an end
  // a rounding error short of a whole step counted) as
  // "<title>-linear" plots over one new index "<index title>_linear", into this graph (its
  // index stays and the resampled plots' curves are hidden), a new graph or a new table. A
  // graph without index signal gets the alert kNoIndexMessage; a step of 0 or less, or one giving
  // more than kMaxLinearPoints points, kStepRangeMessage; a plot the interpolation refuses adds
  // nothing, and the first refusal of a command is shown (caption "Alert").
  void Linearize(double defaultStep) override;
  // The step "Interpolate (linearize)" starts from: the time step (parameter 3) of the analysis
  // that made the results, else kDefaultLinearStep.
  double DefaultLinearizeStep() const;
  static constexpr double kDefaultLinearStep = 0.001;
  // One plot resampled into destination: newIndex (made by the caller once per command) and
  // newValue are filled and titled, then added; false, adding nothing, when the interpolation
  // refused (its error records say why).
  bool LinearizePlot(CGraphDoc* destination, TQVSignal* plot, TQVSignal* newValue,
                     TQVSignal* newIndex, int degree, double start, double step, int count);
  static constexpr const char* kNoIndexMessage =
      "Sorry... can't linearize these Plots.  No Index Signal-  Linearize is only available on "
      "simulation results.";
  static constexpr const char* kStepRangeMessage =
      "Step interval out of range: it must be greater than 0 and give at most 10000000 points.";
  static constexpr double kMaxLinearPoints = 10000000;
  // ---- Tables made from graphs (TablesFromGraphs.cpp).
  // "Create Table From Graph": a table document of graph type 4 over the same results, its
  // window opened in the project's tabbed window and filled: the index column and one column
  // per shown plot with a curve, each sharing the graph plot's expression and values, and the
  // graph's digital traces. Settings and columns come from the analysis's table template when
  // there is one. Nothing when the graph already has a table window; a graph without results
  // gets kSavedGraphMessage; a 3D graph kNo3DTableMessage and then a flat table.
  void CreateTable();

  // A spectrum graph (type 7) of one plot, in a new graph window: the plot, its time window
  // and the number of intervals come from the Fourier form; the plot's samples in the window
  // are resampled on an even grid by linear interpolation and become the window's time
  // signal. A graph without index signal gets kNoFourierIndexMessage; a target no plot has,
  // kFourierNoSignalMessage; a window of fewer than two samples, kFourierFewSamplesMessage.
  // This graph is not changed.
  void CreateFourierGraph();
  static constexpr const char* kNoFourierIndexMessage = "No index signal, can't do fourier.";
  static constexpr const char* kFourierNoSignalMessage = "Signal not found.  Fourier aborted.";
  static constexpr const char* kFourierFewSamplesMessage =
      "Too few samples in the time window.  Fourier aborted.";
  // The signal's real values, one per point.
  static void CopySignalToVector(TQVSignal* signal, std::vector<double>& vector);
  static constexpr const char* kSavedGraphMessage =
      "Sorry, but creating a table from a saved graph is currently not supported.  You can, "
      "however, use the leftmost button to toggle between this graph and its table.";
  static constexpr const char* kNo3DTableMessage =
      "tables from 3D graphs are not supported at this time.";
  TQVSignal* FindSignal(const CString& name) override { return FindSignal(name, 0); }
  // Adds a copy under the name; a signal nobody holds is freed afterwards.
  void AddSignal(TQVSignal* signal, const CString& name) override;
  void TakePresentation(const Presentation& settings) override;
  void SetTemplateTexts(const CString& first, const CString& second) override;
  void DetachSignals() override;
  void SetSimResParent(CSimResParent* doc) override;
  // The view the live engine session fills network and Monte Carlo plots through.
  CSessionGraph* AsSessionGraph() override;
  // ---- CResultGraphDoc: the digital results' side (DigitalTraces.cpp).
  void AddDigitalSignal(TDigitalSignal* signal) override;
  void RemoveDigitalSignal(TDigitalSignal* signal, bool removeSeries) override;
  void HideDigitalSignal(TDigitalSignal* signal) override;
  std::vector<TDigitalSignal*> GetDigitalSignals() const override;
  void DetachDigitalSignals() override;
  void SetResultsDocName(const CString& name) override { m_resultsDocName = name; }
  void SetDigitalDisplayTime(double time) override;
  void* GetGraphWindow() const override;
  void* GetTableWindow() const override;
  CChartSeries* FindComparisonSeries(const CString& name) override {
    return FindSeriesByTitle(name + "-comp");
  }
  CChartSeries* FindMarkerSeries(const CString& name) override {
    return FindSeriesByTitle(name + "-mark");
  }
  double GetTimeAxisMaximum() const override;
  int GetWindowWidth() const override;
  // The bus's trace is deleted from the graph and entered and drawn again.
  void ReplotDigitalBus(TDigitalSignal* bus) override;
  // The table window appends the lines of the changes since its last line.
  void RefreshTableAtTime(double time) override;
  void SetLatestDigitalTime(double time) override;

  // ---- CSignalGraph.
  int GetGraphType() const override { return m_graphType; }
  bool IsLogarithmic() const override { return m_logVertical; }
  CChartSeries* FindSeries(const CString& title) override { return FindSeriesByTitle(title); }

  // ---- Fields (m_graphType, m_metaType, m_analysisKind, m_analysisIndex and
  // m_sourceGraphTitle are ProjectGraphDoc's).
  // The document's own count; it hides the element's, which graph documents do not use.
  std::int16_t m_refCount = 0;
  ColorRef m_backgroundColor = 0xFFFFFF;
  std::uint8_t m_3dStyle = 0;  // 0 points, 1 surface
  // Polar and Smith series draw each point's label ("Show Point &Labels"); every series made
  // for the graph takes it, and its chart file keeps it.
  bool m_pointLabels = false;
  // Polar and Smith series drawn in the circle inscribed in the plotting rectangle
  // ("CheckBoxCircled"), else stretched to fill it; every series made for the graph takes it,
  // and its chart file keeps it.
  bool m_circledPlots = true;
  bool m_deleting = false;
  bool m_plotListChanged = true;
  bool m_isTemplate = false;
  // A live run's points go into the series one by one (its signals keep only their newest
  // sample): the window draws the series as they are, not from the plots' values, until the
  // plots are built for another run.
  bool m_liveRunPoints = false;
  // A template's axis tables as its text gave them; its graph window's, when it has one, win.
  std::vector<TemplateAxis> m_templateAxes;
  TGraphForm* m_graphForm = nullptr;  // not owned
  TGraphForm* m_polarForm = nullptr;
  TGraphForm* m_smithForm = nullptr;
  TTableForm* m_tableForm = nullptr;
  TGraphForm* m_spectrumForm = nullptr;
  CSimResParent* m_simResDoc = nullptr;  // retained while bound
  std::vector<TQVSignal*> m_signalList;  // one reference per entry; entries may be null
  std::vector<TQVSignal*> m_digitalSignalList;
  int m_selectedPlot = -1;
  CString m_simResType;
  // Lower-cased series title -> position in the graph window's chart.
  std::map<std::string, int> m_seriesMap;
  // Lower-cased full title of a live plot -> its index in m_signalList.
  std::map<std::string, int> m_signalMap;
  // Expression text of a live plot -> its index; only added to.
  std::map<std::string, int> m_textMap;
  std::map<std::string, int> m_digitalSignalMap;

  // Display settings.
  CValue* m_fixedYMax = nullptr;  // owned, each "0" in a new document
  CValue* m_fixedYMin = nullptr;
  CValue* m_histogramMaxValue = nullptr;
  CValue* m_histogramMinValue = nullptr;
  ColorRef m_axisColor = 0;
  ColorRef m_gridColor = 0;
  ColorRef m_titleColor = 0;
  ColorRef m_legendColor = 0;
  ColorRef m_cursorColor = 0;
  CString m_selectedPlotName;
  bool m_uniqueColors = true;
  bool m_resultColors = true;
  std::uint8_t m_mouseMode = 0;
  bool m_deltaLines = false;
  std::uint8_t m_valueDisplay = 0;
  std::int16_t m_isMetaGraph = 0;
  bool m_histogramAutoMax = true;
  bool m_histogramAutoMin = true;
  std::int16_t m_histogramBins = 0;
  bool m_histogramDirty = false;
  std::uint8_t m_histogramAutoRange = 1;
  double m_histogramLow = 0.0;
  double m_histogramHigh = 0.0;
  bool m_autoVertical = true;
  bool m_combinedPlots = true;
  bool m_showInternalSignals = false;
  // Set by the signal plot form's OK.
  bool m_userEdited = false;
  std::vector<TQVSignal*>* m_runFamily = nullptr;  // owned list, each member retained
  // The latest last change time of any trace: whole seconds, and the time itself.
  std::int64_t m_digitalEndTime = -1;
  double m_digitalEndTimeValue = -1.0;
  // The digital display time and the run's latest event time the results code passed on.
  double m_digitalDisplayTime = 0.0;
  double m_latestDigitalTime = 0.0;
  CString m_resultsDocName;
  std::int16_t m_sigDigits = 3;
  std::int16_t m_numberFormat = 1;  // 0 scientific, 1 engineering
  bool m_digitalLevels = true;
  int m_highlightWidth = 3;
  CString m_valuesFormat;
  LogFont* m_tableFont = nullptr;  // owned
  bool m_transposed = false;
  bool m_showDigital = true;
  bool m_fixedIndexColumn = false;
  int m_defaultColWidth = 64;
  bool m_logVertical = false;
  // The name of the result set the document was made for and the texts a template set.
  CString m_resultSetName;
  CString m_templateText1;
  CString m_templateText2;
  Presentation m_presentation;
  // Cleared while a network analysis fills the document; its meta-plot histograms' mode and
  // the marks of their settings and range.
  bool m_ready = true;
  bool m_histogramMode = false;
  bool m_histogramSettingsMark = false;
  bool m_histogramRangeMark = false;

 private:
  // Empties the slot of a plot, drops its map entry under key and releases it.
  void Purge(int index, const std::string& key);
  // Every link to window is cleared; true when one pointed there.
  bool ForgetWindow(const CWindow* window);
  void UnbindForDestruction();
  // The template's traces, the traces of the result's digital results and the digital
  // signals among its signals (steps after the plots').
  static void BuildDigitalTraces(CGraphDoc* graph, CSimulationResult* result, CGraphDoc* templ);
  static void BuildPlotsFrom(CGraphDoc* graph, CSimulationResult* result,
                             const std::vector<TQVSignal*>* templ, CSimulationResult* other);
  // Appends and retains the plot, enters it in both maps; answers its position.
  int AppendPlot(TQVSignal* plot, const std::string& text);
  // The plot at position takes the result signal's tree and values.
  void RebindPlot(int position, TQVSignal* signal, CSimulationResult* result, bool hasWindow);
  // Every plot bound to the result (rebind: also bound ones) with its index signal, and
  // re-coloured when it has the background's colour.
  void BindIndexSignals(CSimulationResult* result, bool rebind);
  // The windows of the first project graph matching pred, among those of the same kind and
  // index; see GetCartesianForm.
  CGraphDoc* FindProjectGraph(int graphType, bool anyButTable) const;
  std::unique_ptr<GraphDocSessionView> m_sessionView;
  bool m_destroying = false;
  // The bound results document was retained by this document (SetSimResParent).
  bool m_holdsSimResDoc = false;
};

// The graph document of a graph block read from a project text: its title, chart file,
// graph and meta types, results type and plots (added as the graph text's readers add them).
// Takes the caller's hold on the record.
CGraphDoc* MakeGraphDoc(GraphDocRecord* record);
// Makes the projects library build a CGraphDoc of each graph block and of each project's
// table template (ProjectsContext).
void InstallGraphDocMaker();

}  // namespace zantrax
