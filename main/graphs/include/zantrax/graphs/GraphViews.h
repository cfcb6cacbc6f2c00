#pragma once
// The windows that show a graph document, as the document reaches them: the graph window
// (TGraphForm: cartesian, polar, Smith and spectrum charts) and the table window (TTableForm).
// The window code implements them; tests use the recording views of zantrax_graphs_testing.
//
// Ownership: a window keeps its document as m_doc (SetDocument) and never owns it. The two
// sides tear down once: whichever goes first clears the other's link to it before it
// destroys the other (the document destroys its graph window; a window closed by the user
// calls CGraphDoc::DestroyFromWindow). Series pointers belong to the window's chart.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "zantrax/charts/ChartSeries.h"
#include "zantrax/core/CString.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/document.h"

namespace zantrax {

class CGraphDoc;
class TQVSignal;
class TDigitalSignal;
class CSimulationResult;
class MetaPlotDialog;
struct PlotRunState;

enum class ChartAxis { Bottom, Left, Depth };

// One axis's entries of a graph window's per-axis tables, as a graph template's text carries
// them.
struct TemplateAxis {
  int incrementMode = 2;  // 0 divisions, 1 fixed increment, 2 automatic
  bool autoFormat = true;
  double increment = 0.0;
  int divisions = 10;
  int minorCountLinear = 4, minorCountLog = 8;
  bool minorGridLinear = false, minorGridLog = true;
  bool operator==(const TemplateAxis&) const = default;
};

class TGraphForm : public CWindow {
 public:
  static constexpr std::string_view kClassName = "TGraphForm";
  std::string_view ClassName() const override { return kClassName; }

  virtual void SetDocument(CGraphDoc* document) = 0;
  // The window is destroyed; its document has let go of it.
  virtual void Destroy() = 0;

  // ---- Commands of the document.
  // Saves the chart, asking for a file name.
  virtual void SaveGraph() = 0;
  virtual void PrintGraph() = 0;
  // The per-axis tables in axis order; none from a window without them.
  virtual std::vector<TemplateAxis> AxisTables() const { return {}; }
  // The chart to the clipboard as a bitmap, then as a metafile.
  virtual void CopyToClipboard() = 0;
  // Removes the grabbed annotation with its coordinates and destroys it.
  virtual void CutAnnotation() = 0;
  virtual void SetChartTitle(const CString& title) = 0;
  // The captions of the current chart's left and bottom axis titles, with which a new run's
  // graph names its axes.
  virtual void SetVerticalAxisTitle(const CString& text) { (void)text; }
  virtual CString GetVerticalAxisTitle() const { return {}; }
  virtual void SetHorizontalAxisTitle(const CString& text) { (void)text; }
  // The bottom axis takes the text unless its title was changed since the program last set
  // it (a window taken over by the next run keeps a title of the user's own).
  virtual void FollowHorizontalAxisTitle(const CString& text) { (void)text; }
  // The depth axis's of a 3-D graph.
  virtual void SetDepthAxisTitle(const CString& text) { (void)text; }
  virtual void ActivateWindow() = 0;
  virtual void DeactivateWindow() = 0;
  virtual void Repaint() = 0;
  // The next paint redraws every series.
  virtual void MarkFullRedraw() = 0;

  // ---- Series of the current chart.
  virtual bool HasCurrentChart() const = 0;
  // Titles in chart order; empty without a current chart.
  virtual std::vector<CString> SeriesTitles() const = 0;
  // The series of that title, compared without regard to case; null when none.
  virtual CChartSeries* FindSeries(const CString& title) = 0;
  // The current chart's bottom and left axes fixed to these ranges (a window without axes:
  // nothing).
  virtual void SetAxisRanges(double xMin, double xMax, double yMin, double yMax) {
    (void)xMin;
    (void)xMax;
    (void)yMin;
    (void)yMax;
  }
  // The selected series' title; empty when none is selected.
  virtual CString SelectedSeriesTitle() const = 0;
  virtual void ClearSelection() = 0;
  // Makes the chart series of a plot (copy) added for signal; null when none is made.
  virtual CChartSeries* CreateSeries(CGraphDoc& document, TQVSignal* signal, TQVSignal* copy) = 0;
  // Takes the series off the chart and frees it.
  virtual void RemoveSeries(CChartSeries* series) = 0;
  virtual void RenameSeries(CChartSeries* series, const CString& title) = 0;
  virtual void SetSeriesActive(CChartSeries* series, bool active) = 0;
  // Whether the series is drawn; a window that hides none answers true.
  virtual bool IsSeriesActive(const CChartSeries* series) const {
    (void)series;
    return true;
  }
  // The series becomes the selected one, as a click on it makes it.
  virtual void SelectChartSeries(CChartSeries* series) { (void)series; }
  // A surface's point (x, y, z), y and z exchanged first when asked: appended, or moved onto
  // the last point when the last two and it lie on one straight line.
  virtual void AddPoint3D(CChartSeries* series, double x, double y, double z, bool exchange) {
    if (series) ::zantrax::AddPoint3D(*series, x, y, z, exchange);
  }

  // ---- Axes.
  virtual void ComputeDataExtents() = 0;
  // The window's vertical range (m_yAxisMax, m_yAxisMin).
  virtual double VerticalMax() const = 0;
  virtual double VerticalMin() const = 0;
  // Every axis of the current chart (depthOnly: the depth axis) to automatic or manual.
  virtual void SetAxesAutomatic(bool automatic, bool depthOnly) = 0;
  // The axis's increment and minor-tick settings.
  virtual void ApplyAxisSettings(ChartAxis axis) = 0;
  // The window's automatic rescale of its three axes, then manual mode.
  virtual void RescaleAxes(int mode) = 0;
  // Every axis of the current chart back to its default settings.
  virtual void ResetAxisSettings() {}
  // A refresh of the bound result: interim passes draw the new points and widen an axis only
  // when the data leave it; a complete result or a final pass fits both axes to the data.
  virtual void RefreshFromResult(bool complete, bool interim, bool final) {
    (void)complete;
    (void)interim;
    (void) final;
  }
  // The two saved copies of the horizontal range take the current horizontal range.
  virtual void SaveHorizontalRange() {}
  // The vertical axes are fitted to the data and the horizontal axes' settings re-applied.
  virtual void UpdateAxesToData() {}

  // ---- Digital traces (a window that draws none: nothing).
  // The trace's axis (the last one titled with its full title, made when missing), its stair
  // series (made when missing, coloured and titled as the trace); a bus whose series was just
  // made also gets its "-comp" rail and "-mark" labels. Then the strips are laid out again.
  virtual void PrepareDigitalTrace(CGraphDoc& document, TDigitalSignal& trace) {
    (void)document;
    (void)trace;
  }
  // The trace's series with its "-comp" and "-mark" series leave the chart, and so does its
  // custom axis.
  virtual void RemoveDigitalTrace(const CString& fullTitle) { (void)fullTitle; }
  // Divides the chart height between the analog plots and the digital strips again.
  virtual void LayoutDigitalTraces() {}
  // The bottom axis's range and the window's width in pixels.
  virtual double BottomAxisMinimum() const { return 0.0; }
  virtual double BottomAxisMaximum() const { return 0.0; }
  virtual int WidthInPixels() const { return 0; }

  // ---- Spectrum graphs.
  // The window shows its spectrum chart with these evenly spaced samples of a time window of
  // that duration as its time signal: the spectrum is computed, both axis directions fit it
  // and the time chart shows the samples.
  virtual void ShowSpectrumOf(std::vector<double> samples, double samplingTime) {
    (void)samples;
    (void)samplingTime;
  }
};

class TTableForm : public CWindow {
 public:
  static constexpr std::string_view kClassName = "TTableForm";
  std::string_view ClassName() const override { return kClassName; }

  virtual void SetDocument(CGraphDoc* document) = 0;
  virtual void Destroy() = 0;

  virtual void SaveTable() = 0;
  virtual void PrintTable() = 0;
  virtual void CopyTable() = 0;
  virtual void ActivateWindow() = 0;
  virtual void DeactivateWindow() = 0;
  virtual void Repaint() = 0;
  // Refills the grid from the document.
  virtual void Refill() = 0;
  // Removes the column of a deleted plot.
  virtual void DeleteSlot(int column) = 0;
  // The lines of index values newer than the last one filled (during a run, after a block of
  // digital events); true when a cell was written.
  virtual bool AppendLines() {
    Refill();
    return false;
  }
  // The document's title text, kept by the window.
  virtual void StoreTitleText(const CString& text) { (void)text; }
};

// The editor forms a graph document refreshes when they are open (the plots editor and the
// legend form); none until those forms exist.
class GraphEditors {
 public:
  virtual ~GraphEditors() = default;
  // The plots editor, bound to the graph window and its chart, refills.
  virtual void RefreshPlotsEditor(TGraphForm* window) = 0;
  virtual void RefreshPlotsEditor(TTableForm* window) = 0;
  virtual void RefreshLegend(TGraphForm* window) = 0;
  // The legend's and the plots editor's series lists lose their selection.
  virtual void ClearSeriesSelections() = 0;
  // Whether the plot editor is open, and its "Group Family Signals" check box.
  virtual bool PlotsEditorOpen() const { return false; }
  virtual bool GroupFamilySignals() const { return false; }
  // The legend shows every plot's value at horizontal value x.
  virtual void ShowValuesAt(TGraphForm* window, double x) {
    (void)window;
    (void)x;
  }
  // The graph editor, when open, shows the chart's 3-D view settings.
  virtual void Show3DSettings(TGraphForm* window) { (void)window; }
  // The graph editor, when open on that window, shows whether its data grid is shown.
  virtual void DataGridChanged(TGraphForm* window) { (void)window; }
  // What the graph editor, while open on that window, gives a new custom axis: the colour of
  // its axis colour box and the position of its position box in its units. Nothing while it
  // is closed or on another window.
  struct AxisPresets {
    ColorRef color = 0;
    int position = 0;
    bool percent = false;
  };
  virtual std::optional<AxisPresets> NewAxisPresets(TGraphForm* window) {
    (void)window;
    return std::nullopt;
  }
  // The graph editor, when open on that window, shows its axes again: the axis list rebuilt
  // (listChanged) or the selected axis's pages refilled.
  virtual void RefreshAxisPages(TGraphForm* window, bool listChanged) {
    (void)window;
    (void)listChanged;
  }
  // The custom axis at that position of the window's chart is gone: the graph editor drops
  // its list item and, when it was the one shown, selects the item before it.
  virtual void AxisRemoved(TGraphForm* window, int position) {
    (void)window;
    (void)position;
  }
  // The plot editor's plot list: its page shown or hidden and its lines.
  virtual void ShowPlotList(bool pageVisible, const std::vector<CString>& lines) {
    (void)pageVisible;
    (void)lines;
  }
  // The plot editor's source-graph chooser: its items and the one selected.
  virtual void ShowSourceGraphs(const std::vector<CString>& titles, int selected) {
    (void)titles;
    (void)selected;
  }
  // The plot editor's list of signals that can be added.
  virtual void ShowSourceSignals(const std::vector<CString>& names) { (void)names; }
  // The item index of "Complex Settings" (0 "Db/Ph (Deg)" ... 5 "Complex Vec"; -1 none) and
  // whether it can be changed.
  virtual int ComplexFormat() const { return 0; }
  virtual void EnableComplexFormat(bool enabled) { (void)enabled; }
};

// What the signal plot form ("Edit Signal Plot") opens with: the plot's name, expression
// and colour, what it is given to parse against and the source names the graph listed.
struct SignalPlotRequest {
  CString name;
  CString expression;
  ColorRef color = 0x0000FF;
  bool showPlot = true;
  CSimulationResult* result = nullptr;  // not owned
  CGraphDoc* graph = nullptr;           // not owned
  bool includeDeep = false;
  bool primitive = false;
  bool skipParse = false;
  // false: the source, function and operator lists and the expression are disabled.
  bool expressionEnabled = true;
  std::vector<CString> sources;
};

// One signal plot form, made for one edit and shown as often as its opener asks; between
// showings it keeps what the user typed.
class SignalPlotEditor {
 public:
  virtual ~SignalPlotEditor() = default;
  // Modal; true when closed with OK (the form's own checks passed).
  virtual bool Show() = 0;
  virtual CString PlotName() const = 0;
  virtual CString Expression() const = 0;
  virtual ColorRef Color() const = 0;
};

// Makes the signal plot form, owned by owner (the active graph or table window).
class SignalPlotEditors {
 public:
  virtual ~SignalPlotEditors() = default;
  virtual std::unique_ptr<SignalPlotEditor> Create(CWindow* owner,
                                                   const SignalPlotRequest& request) = 0;
};

// What the linearize form ("Linearize Signal(s)") was closed with by Ok.
struct LinearizeChoice {
  enum Destination : int { kSourceDocument = 0, kNewGraph = 1, kNewTable = 2 };
  bool allSignals = true;  // else only the plot titled `signal`
  CString signal;
  int degree = 1;
  double step = 1.0;  // spacing of the new index values
  int destination = kSourceDocument;
};

// The linearize form as a graph document asks for it. The program's forms implement it.
class LinearizeDialog {
 public:
  virtual ~LinearizeDialog() = default;
  // The form shown modally with the titles of the plots that can be resampled and the step
  // entry showing defaultStep; nothing unless it was closed with Ok.
  virtual std::optional<LinearizeChoice> Ask(const std::vector<CString>& plotTitles,
                                             double defaultStep) = 0;
};

// What the Fourier form is opened with: the titles of the plots that can be analysed, the
// default target's title, the number of intervals, the default period (0: none) and the index
// values of the window.
struct FourierRequest {
  std::vector<CString> plotTitles;
  CString target;
  CString intervals = "512";
  double defaultPeriod = 0.0;
  double start = 0.0, end = 0.0;
};

// What the Fourier form was closed with by Ok: the target's title (empty: the default target),
// the texts of the start and end entries and of the interval count.
struct FourierChoice {
  CString signal;
  CString startText, endText;
  CString intervals;
};

// The Fourier form as a graph document asks for it. The program's forms implement it.
class FourierDialog {
 public:
  virtual ~FourierDialog() = default;
  // The form shown modally; nothing unless it was closed with Ok.
  virtual std::optional<FourierChoice> Ask(const FourierRequest& request) = 0;
};

// Opens the windows of graph documents that a run makes. The window code implements it;
// until it exists no window opens and the document stays without one.
class GraphWindowMaker {
 public:
  virtual ~GraphWindowMaker() = default;
  // A window of its own for the document (graph type 4: a table window).
  virtual void OpenWindow(CGraphDoc& document, int graphType) = 0;
  // The document takes over the window of existing, which lets go of it.
  virtual void ReuseWindow(CGraphDoc& existing, CGraphDoc& document) = 0;
  // The horizontal range of the document's graph window from its analysis (keepWider: the
  // wider of the window's range and this one).
  virtual void SetHorizontalRange(CGraphDoc& document, double start, double stop, bool logarithmic,
                                  bool keepWider) {
    (void)document;
    (void)start;
    (void)stop;
    (void)logarithmic;
    (void)keepWider;
  }
};

// The graph library's process state; the test main resets it before every test.
struct GraphsContext {
  static GraphsContext& Get();
  void Reset() { *this = GraphsContext(); }

  GraphEditors* editors = nullptr;      // not owned
  GraphWindowMaker* windows = nullptr;  // not owned
  // The run state plot building reads; null: the results document's own flags.
  PlotRunState (*runState)(CSimulationResult* result) = nullptr;
  // Set when a plot data file could not be opened; run preparation clears and checks it.
  bool fileError = false;
  // The linearize form (not owned); without one a graph cannot be linearized.
  LinearizeDialog* linearizeDialog = nullptr;
  // The signal plot form (not owned); without one no expression plot is added or edited.
  SignalPlotEditors* signalPlotEditors = nullptr;
  // The Fourier form (not owned); without one no spectrum graph is made.
  FourierDialog* fourierDialog = nullptr;
  // The meta-plot set-up form (not owned); without one no meta plots are set up.
  MetaPlotDialog* metaPlotDialog = nullptr;
};

}  // namespace zantrax
