#pragma once
// The graph window (TGraphForm): the widget that shows one graph document as a chart of the
// chart layer. It holds four charts of which one is current (m_chart): ChartCartesian,
// ChartPolar, ChartSmith and SpectrumChart1, the cursor and read-out tools, the two status
// bars and the window's popup menu. Polar and Smith charts draw their frame only for now;
// the spectrum chart is a cartesian chart carrying its controls, hidden.
//
// The window reaches the application and the main window only through GraphApplication, and
// a tab of the project's tabbed window only through GraphFormHost (GraphsUiContext).
//
// Ownership: the window keeps its document as m_doc and never counts it. Closing the window
// (destroying it) clears the document's window links and deletes the document through
// CGraphDoc::DestroyFromWindow; a document destroyed first lets go of the window and
// destroys it (Destroy). Main thread only.
#include <map>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zantrax/charts/Chart.h"
#include "zantrax/charts/ChartFile.h"
#include "zantrax/core/FourierAnalyzer.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/SeriesMarkers.h"

class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QScrollBar;
class QTableView;
class QFrame;
class QToolButton;
class QTimer;

namespace platform {
class Settings;
}

namespace zantrax {

class TabbedWindow;
class CCircuitWorkspace;
class CRunSession;

// Deletes count items of a list at index (the item at index, count times); the part of the
// range that lies outside the list is passed over.
template <typename T>
void DeleteListRange(std::vector<T>& list, int index, int count) {
  if (index < 0 || count <= 0 || static_cast<std::size_t>(index) >= list.size()) return;
  const auto first = list.begin() + index;
  const auto available = static_cast<int>(list.end() - first);
  list.erase(first, first + std::min(count, available));
}

// What the graph window asks of the application object and the main window.
class GraphApplication {
 public:
  virtual ~GraphApplication() = default;
  // The active document and project form as the application keeps them.
  virtual CDocument* ActiveDocument() = 0;
  virtual void SetActiveDocument(CDocument* document) = 0;
  virtual TabbedWindow* ActiveProjectForm() = 0;
  virtual void SetActiveProjectForm(TabbedWindow* form) = 0;
  // While the curve tracer or test definition forms are shown.
  virtual bool CurveTracerState() { return false; }
  virtual void UpdateMainMenu() {}
  // The main menu of the active form (the graph menu).
  virtual void UseGraphMenu() {}
  // The graph controls of the side bar with the page to restore (-1: none).
  virtual void ShowGraphControls(int sidePage) { (void)sidePage; }
  // The open editor forms re-bind to the window and its current chart.
  virtual void BindEditorForms(TGraphForm* window, charts::CChart* chart, bool plotListPage) {
    (void)window;
    (void)chart;
    (void)plotListPage;
  }
  // The main window's graph buttons and caliper check boxes, by component name.
  virtual void SetButtonDown(std::string_view name, bool down) = 0;
  virtual bool ButtonDown(std::string_view name) = 0;
  virtual void SetButtonEnabled(std::string_view name, bool enabled) = 0;
  virtual void SetCheckBox(std::string_view name, bool enabled, bool checked) = 0;
  // The main window's run commands.
  virtual void GoClick() = 0;
  virtual void StepClick() = 0;
  virtual void PauseClick() = 0;
  virtual void ResetClick() = 0;
  // The graph editing side panel on its page and sub-page.
  virtual void GraphEditClick(std::string_view page, std::string_view subPage) = 0;
  // The main window's "Edit Plots" button; the plot editor then shows the page of that
  // component name (empty: the page it shows).
  virtual void EditPlotsClick(std::string_view page) { (void)page; }
  // A command or the mouse changed the window's axes (range, scale): the open graph editor
  // shows them anew.
  virtual void AxesChanged(TGraphForm* window) { (void)window; }
  // The main window's "Legend" button: the legend form opens.
  virtual void LegendClick() {}
  // The main menu and side buttons of a table window.
  virtual void UseTableMenu() {}
  // A table window activated with its project: an open plots editor follows it and the side
  // page is chosen, with the page to restore (-1: none).
  virtual void ShowTableControls(TTableForm* window, int sidePage) {
    (void)window;
    (void)sidePage;
  }
  // The application's significant digits, which new documents start with.
  virtual void SetSignificantDigits(int digits) { (void)digits; }
  // The tabbed window's "Rename Tab..." for the window's tab.
  virtual void RenameTab(TabbedWindow* form, CWindow* sheet) {
    (void)form;
    (void)sheet;
  }
  // The main window's text input box; nothing when the user cancelled.
  virtual std::optional<std::string> InputText(std::string_view caption, std::string_view prompt,
                                               std::string_view value) {
    (void)caption;
    (void)prompt;
    (void)value;
    return std::nullopt;
  }
  // The side panel shows the legend's page.
  virtual bool LegendPageShown() { return false; }
  // The application's settings store and the key its sections sit under (as in
  // "<key>\\Settings\\Graph General"); null when the application keeps none.
  virtual const platform::Settings* RegistrySettings() { return nullptr; }
  virtual std::string SettingsKey() { return {}; }
  // Entry n (1 to 16) of the application's plot colour table.
  virtual void SetPlotColor(int n, ColorRef color) {
    (void)n;
    (void)color;
  }
};

// Places a new graph window into a tab of its document's project's tabbed window.
class GraphFormHost {
 public:
  virtual ~GraphFormHost() = default;
  // The component the window is now docked in (its form display), or null when there is no
  // tab for it: the window then stays a window of its own.
  virtual CWindow* PlaceGraphForm(CGraphDoc& document, QWidget& window, int chartKind) = 0;
  // The same for a table window.
  virtual CWindow* PlaceTableForm(CGraphDoc& document, QWidget& window) {
    (void)document;
    (void)window;
    return nullptr;
  }
};

class TableDialogs;

struct GraphsUiContext {
  static GraphsUiContext& Get();
  void Reset() { *this = GraphsUiContext(); }
  GraphApplication* app = nullptr;       // not owned
  GraphFormHost* host = nullptr;         // not owned
  TableDialogs* tableDialogs = nullptr;  // not owned; null: Qt's dialogs
};

// Eight panels in a row: a status bar of the window.
class StatusPanels : public QWidget {
 public:
  explicit StatusPanels(QWidget* parent);
  int PanelCount() const { return static_cast<int>(m_panels.size()); }
  int PanelWidth(int index) const;
  void SetPanelWidth(int index, int width);
  QString PanelText(int index) const;
  void SetPanelText(int index, const QString& text);

 private:
  std::vector<QLabel*> m_panels;
};

class SpectrumAnalyzerDialog;

// The spectrum chart's mark tool: while active a click on the spectrum marks points by the
// mark mode (the analyzer's peak search); each mark is a point of the marks series with a
// label of its frequency and amplitude. A double click clears the marks.
class CSpectrumMarkTool : public charts::CChartTool {
 public:
  static constexpr std::string_view kClassName = "TSpectrumMarkTool";
  std::string_view ClassName() const override { return kClassName; }
  SpectrumMarkMode markMode = SpectrumMarkMode::Single;
  // The tool's cursor: a vertical line on the spectrum that follows the mouse.
  bool CursorActive() const { return m_cursor.active; }
  void SetCursorActive(bool on);
  const charts::CCursorTool& Cursor() const { return m_cursor; }
  bool doubleClickClear = true;
  QString amplitudeFormat = "0.00#", phaseFormat = "0.00#", frequencyFormat = "0.00#";
  charts::CChartSeriesQt* series = nullptr;       // the spectrum (not owned)
  charts::CChartSeriesQt* marksSeries = nullptr;  // the marks (not owned)
  struct Mark {
    double frequency, amplitude;
    QString label;  // "f = ..." and "A = ..." on two lines
  };
  const std::vector<Mark>& Marks() const { return m_marks; }
  // The marks the analyzer gives a click at that frequency replace the old ones.
  void MarkAt(const CSpectrumAnalyzer& analyzer, double frequency);
  void Clear();

 private:
  void ShowMarks();
  charts::CCursorTool m_cursor;
  std::vector<Mark> m_marks;
  std::vector<std::unique_ptr<charts::CAnnotationTool>> m_labels;
};

// A time signal sampled evenly over samplingTime.
struct SampledSignal {
  std::vector<double> values;
  double samplingTime = 0.0;
};

class GraphWindow final : public QWidget, public TGraphForm {
 public:
  // Mouse modes of the document (m_mouseMode).
  enum MouseMode : int {
    kSelect = 0,
    kZoom = 1,
    kMode2 = 2,
    kPanning = 3,
    kCrosshair = 4,
    kDelta = 5,
    kFollowSelected = 6,
    kGraphText = 7,
    kRotate = 8,
    kSignalMark = 9,
  };

  explicit GraphWindow(QWidget* parent = nullptr);
  ~GraphWindow() override;

  // ---- CWindow and TGraphForm.
  CWindow* Parent() const override { return m_dockedIn; }
  void SetDockedIn(CWindow* component) { m_dockedIn = component; }
  void SetDocument(CGraphDoc* document) override { m_doc = document; }
  CGraphDoc* Document() const { return m_doc; }
  void Destroy() override;
  void SaveGraph() override { SaveGraph(false, false); }
  void PrintGraph() override { PrintGraph(false); }
  // The print dialog (pages 1 to 1); the chart printed as one page scaled to it, in the
  // printer's grayscale mode for black and white. The scroll arrows are off while it prints.
  void PrintGraph(bool blackAndWhite);
  // The print preview of the same one-page print; black and white shows the chart in gray.
  // The scroll arrows are off while the preview is open.
  void PrintPreview(bool blackAndWhite);
  // The chart as a picture: PNG or JPEG at the chart's size, or a one-page PDF, by the file's
  // extension; false with a reason otherwise.
  bool ExportPicture(const std::string& path, std::string* reason);
  // ---- Chart files (ChartFiles.cpp).
  // The save dialog (titled "Save As " or "Save " and the document's title, the existing file
  // preset only for save-as); the chosen file becomes the document's path and its name the
  // title, then the chart is written. A cancelled dialog or an unwritable file changes nothing
  // (the latter is named in an error). Exporting asks for a PNG, JPEG or PDF file and changes
  // neither path nor title.
  void SaveGraph(bool exportPicture, bool saveAs);
  // The current chart with its per-axis auto-format flags and its four caliper cursors.
  charts::ChartFileContent ChartContent() const;
  bool SaveChartFile(const std::string& path, std::string* reason);
  // Loads a chart file of the current chart's kind into it: settings, axes, series (each
  // series that is not a derived one becomes a plot with its index plot), cursors; then the
  // document's path is the file and its title the file's name. Anything else is refused with
  // the "Problem opening chart." alert and changes nothing.
  bool OpenChart(const std::string& path);
  static constexpr const char* kProblemOpeningChart =
      "Problem opening chart.  If it is a fft/spectrum chart, then use the appropriate menu "
      "item.";
  // m_axisSettings as a template's text carries them.
  std::vector<TemplateAxis> AxisTables() const override;
  void CopyToClipboard() override;
  void SetChartTitle(const CString& title) override;
  void ActivateWindow() override { Activate(true); }
  void DeactivateWindow() override { Deactivate(); }
  void Repaint() override;
  void MarkFullRedraw() override;
  bool HasCurrentChart() const override { return m_chart != nullptr; }
  std::vector<CString> SeriesTitles() const override;
  CChartSeries* FindSeries(const CString& title) override;
  CString SelectedSeriesTitle() const override;
  void ClearSelection() override { m_selectedSeries = nullptr; }
  CChartSeries* CreateSeries(CGraphDoc& document, TQVSignal* signal, TQVSignal* copy) override;
  void SetAxisRanges(double xMin, double xMax, double yMin, double yMax) override;
  void RemoveSeries(CChartSeries* series) override;
  void RenameSeries(CChartSeries* series, const CString& title) override;
  // ---- Marker series of the selected series (MarkerSeries.cpp): each toggle removes its
  // marker series when there is one, else builds it; nothing without a selected series.
  void ToggleMaxima();
  void ToggleMinima();
  void ToggleZeroCrossings();
  // A point series of source's markers on source's axes; empty when source is not active.
  charts::CChartSeriesQt* BuildMarkerSeries(MarkerKind kind, charts::CChartSeriesQt& source);
  // The series belongs to another plot's series (a marker, complement or label series).
  static bool IsDerivedSeries(const charts::CChartSeriesQt& series);
  // The legend's check box switched the series: its derived series follow it, and the other
  // runs of a Monte Carlo family its entry stands for.
  void LegendSwitchedSeries(charts::CChartSeriesQt& series);
  // ---- The legend's names of a family's curves (LegendEntries.cpp).
  // A sweep's curves named by their runs' parameter values, a Monte Carlo family listed once
  // with its number of runs; run before the legend lists the series.
  void NameLegendEntries();
  // The other runs of the Monte Carlo family whose legend entry the series is take its state.
  void SwitchFamilyWith(const charts::CChartSeriesQt& leader);
  // The series' marker, complement and label series take its state.
  void SwitchDerivedSeriesWith(const charts::CChartSeriesQt& series);
  // ---- Placement of a new series (SeriesPlacement.cpp).
  // The current chart's back wall; without a chart the document's background.
  ColorRef BackgroundColor() const;
  // A plot colour within 49 of the background gets a contrasting one; on a polar or Smith
  // chart a colour too faint to read on its background is darkened until it reads; on the
  // other charts one too faint on the back wall or too near the grid lines' colour takes the
  // first plot colour that reads there and no other curve of the chart has.
  void ContrastPlotColor(TQVSignal& plot);
  void StandOutFromWallAndGrid(TQVSignal& plot, ColorRef wall);
  // The colours plots were moved to by StandOutFromWallAndGrid, by lower-cased full title.
  std::map<QString, ColorRef> m_movedColours;
  // Axis index 0 or below: the left axis; 1: the right axis; an index in the chart's axis
  // list: that axis; beyond it a new custom axis titled with the series' title.
  void PlaceSeriesOnAxis(charts::CChartSeriesQt& series, int index);
  // ---- Plot arrangement on custom axes and digital strips (PlotArrangement.cpp).
  // A custom axis oriented like reference, titled title (else the reference's title, "Cust "
  // and its number), 0 to 1, manual, with a scroll-arrow tool; it becomes the selected axis.
  charts::CChartAxis* AddCustomAxis(charts::CChartAxis* reference, const CString& title);
  // A custom left axis without labels for one digital trace ("Cust. Left [k]" untitled).
  charts::CChartAxis* AddDigitalTraceAxis(const CString& title);
  // Takes a custom axis off the chart with its arrow tool and per-axis settings; series on it
  // go to the left axis; then the remaining axes are tiled.
  void RemoveAxis(charts::CChartAxis* axis);
  // How strip sizing divides the room it shrinks: the tiling layouts give 4/5 of each share
  // to the strip, the others the whole share with the standard gap.
  enum class StripRule { FourFifths, WholeShare };
  struct StripSizes {
    int strip = kStripHeight;
    int gap = kStripGap;
  };
  static constexpr int kStripHeight = 32;
  static constexpr int kStripGap = 8;
  // The strips of nD traces in a chart H pixels high beside nA analog plots; the reserve
  // halves when the strips do not fit, the fraction is the analog plots' share from the top.
  static StripSizes SizeStrips(int height, int analog, int digital, StripRule rule, double& reserve,
                               double& fraction);
  // The strips placed below the analog fraction, one per shown trace with a series.
  void PlaceDigitalTraces(const StripSizes& sizes, int height);
  void PlaceDigitalTrace(charts::CChartSeriesQt& series, int position, const StripSizes& sizes,
                         int height);
  void SetPlotAxisSpan(charts::CChartSeriesQt& series, double start, double end);
  void TileAnalogPlots();
  void LayoutDistinctAxes();
  void LayoutCombinedPlots();
  void LayoutDigitalTraces() override;
  void TilePlotAxes();
  void TileAxesOnSide(bool otherSide, int count, double fraction);
  int CountPlotAxes(bool otherSide) const;
  // "Combine Analog Plots", "Separate Analog Plots With Vertical Tiling", "Separate Analog
  // Plots with Distinct Left Axes".
  void CombineAnalogPlots();
  void SeparatePlotsVertically();
  void SeparatePlotsDistinctAxes();
  // Places the value labels of a bus's "-mark" series in one row at three quarters of its
  // axis.
  void LayoutMarkLabels(charts::CChartSeriesQt& series);
  // ---- Digital traces for the document (TGraphForm).
  void PrepareDigitalTrace(CGraphDoc& document, TDigitalSignal& trace) override;
  void RemoveDigitalTrace(const CString& fullTitle) override;
  double BottomAxisMinimum() const override;
  double BottomAxisMaximum() const override;
  int WidthInPixels() const override { return width(); }
  // The custom axis carries the series of a digital trace.
  bool CarriesDigitalTrace(const charts::CChartAxis* axis) const;
  // The chart height the strips divide.
  int ChartHeight() const;

  // ---- The selected series (SeriesSelection.cpp). With the highlight on and more than one
  // line series, the selected one is drawn at the document's highlight width and the one
  // before goes back to 1.
  void SelectSeries(charts::CChartSeriesQt* series);
  // Active series that are not point series.
  int CountLineSeries() const;
  // The highlight switch changed: the selected pen one pixel wider or narrower; a chart with
  // one line series has no highlight.
  void UpdateHighlight();
  // With zoom to selection, the selected series' vertical axis fits it (a tenth of its span,
  // or 1, above and below; a logarithmic axis keeps its range for a value at or below 0).
  void FitVerticalAxis();
  void SetSeriesActive(CChartSeries* series, bool active) override;
  bool IsSeriesActive(const CChartSeries* series) const override;
  void SelectChartSeries(CChartSeries* series) override;
  // ---- Series data and data extents (SeriesData.cpp).
  // Every plot series shares its plot's value array and its index signal's array (one more
  // reference each, nothing copied) once the plot is longer than the series; a plot whose
  // index signal has another length waits for a later refresh.
  void RefreshSeriesData();
  // Series without points leave the chart (and the series map); plots stay.
  void PruneEmptySeries();
  // The plot's series drawn as bars from now on, shaped as the source's bars; its points
  // stay.
  void DrawAsBars(TQVSignal& plot, const charts::CChartSeriesQt& source);
  bool AllSeriesEmpty() const;
  // The extents of the shown plots from the plots' running extremes; the x-axis plot alone
  // gives vertical extents of 0 and 0.
  void ComputeDataExtents() override;
  // ---- Live rescaling (LiveRescale.cpp). The calling contract of a refresh: an interim
  // pass copies the new points and widens an axis only when the data leave it; the final
  // pass fits both axes to the data.
  void InterimRefresh();
  // An interim refresh asked while points arrive: done at once, unless the passes before took
  // more than a small share of the time since; then the points that arrive meanwhile are
  // shown together by one pass when that share allows it. The final refresh replaces it.
  void RequestInterimRefresh();
  bool InterimRefreshPending() const;
  // Told after each interim pass, once its ranges are set and any overdue drawing is made.
  std::function<void(GraphWindow&)> onInterimRefresh;
  void FinalRefresh(bool simulationEnded);
  void RefreshFromResult(bool complete, bool interim, bool final) override;
  void MarkPlotsForRange();
  void RefreshLiveRanges();
  void RescaleHorizontal();
  void RescaleVertical();
  void ComputeVerticalLiveRange();
  void ComputeVerticalAxisRange();
  double VerticalMax() const override { return m_yAxisMax; }
  double VerticalMin() const override { return m_yAxisMin; }
  void SetAxesAutomatic(bool automatic, bool depthOnly) override;
  void ApplyAxisSettings(ChartAxis axis) override;
  void RescaleAxes(int mode) override;
  // The bottom axis's range into the chosen horizontal range and into that axis's saved range
  // (SessionRanges.cpp).
  void SaveHorizontalRange() override;
  // UpdateVerticalAxes, then UpdateHorizontalAxes.
  void UpdateAxesToData() override;

  // ---- Charts and titles.
  // The chart a new window of that graph type shows.
  charts::CChart* ChartForGraphType(int graphType) const;
  // A new window's chart for that graph type made current and the only one shown, a 3-D
  // graph's in its 3-D view; returns it.
  charts::CChart* ShowChartForGraphType(int graphType);
  void SwitchChart(charts::CChart* chart);
  // The cartesian chart's 3-D view on or off (the round and spectrum charts have none), the
  // activation run again (editor forms rebound, caliper boxes) and the chart redrawn.
  void Set3DView(bool on);
  // The data grid (LMDSpeedButtonUseGrid): shown, it lists the current chart's points (each
  // series' x and y columns) in place of the chart and the two status bars.
  void ShowDataGrid(bool on);
  bool DataGridShown() const { return m_dataGridShown; }
  void ResetAxisSettings() override;
  // ---- Settings of the application's store (GraphSettings.cpp) onto the current chart and
  // the per-axis settings: the general, title and foot sections, the legend, each axis of the
  // chart's list, the 3-D view. Nothing without a settings store; absent values take their
  // defaults.
  void LoadSettings();
  void LoadGeneralSettings();
  void LoadLegendSettings();
  // The legend shown, naming every curve, unless the settings store holds the user's own
  // "Show Legend" choice (the window of a run's result, which has curves to name).
  void ShowLegendUnlessChosen();
  void LoadAxisSettings(charts::CChartAxis& axis, int index);
  void Load3DSettings();
  // Plot colour n (1 to 16) of "Settings\\Graph Plot Colors", stored into the application's
  // table too; 0 without a settings store.
  ColorRef LoadPlotColor(int n);
  CString GetChartTitle() const;
  void SetVerticalAxisTitle(const CString& text) override;
  CString GetVerticalAxisTitle() const override;
  void SetHorizontalAxisTitle(const CString& text) override;
  void FollowHorizontalAxisTitle(const CString& text) override;
  void SetDepthAxisTitle(const CString& text) override;
  int GetPlotCount() const;
  TQVSignal* GetPlot(int index) const;
  void UpdateAxes();
  // ---- Axes (AxesZoom.cpp). Fitting: the horizontal axes take the data's x range, the
  // vertical axes of the selected plot the y range with a tenth of the span either side (a
  // flat plot gets one unit, a flat logarithmic one a factor 1.5).
  void UpdateHorizontalAxes();
  void UpdateVerticalAxes();
  charts::CChart* CurrentChart() const { return m_chart; }
  int GetAxisIndex(const charts::CChartAxis* axis) const;
  bool IsAxisAutoFormat(const charts::CChartAxis* axis) const;
  // The axis's labels carry SI suffixes: its own metric flag when it overrides the graph's
  // number format, else the graph's.
  bool UsesMetricSuffix(const charts::CChartAxis* axis) const;
  void SetAxisAutoFormat(const charts::CChartAxis* axis, bool on);
  // Saves every axis's range and marks the vertical axes that carry the given series.
  void RecordAxisRanges(charts::CChartSeriesQt* series);
  void ApplyAxisSettings(charts::CChartAxis& axis);
  // The axis divided into count label steps from now on (its per-axis setting too, so a
  // rescale keeps it); nothing while its maximum is not above its minimum.
  void SetAxisDivisions(charts::CChartAxis& axis, int count);
  void ApplyAxisIncrement(charts::CChartAxis& axis, int divisions, double increment, int mode);
  void ApplyAxisIncrements();
  // An automatic label step that would crowd the axis becomes a power of ten.
  void AdjustAxisLabelStep(charts::CChartAxis& axis);
  void AdjustAxisLabelStep(charts::CChartAxis& axis, double computed);
  void ChartCartesianAfterDraw();
  void ChartCartesianGetAxisLabel(charts::CChartAxis& axis, QString& text);
  // Step zoom: a quarter of the span (of decades on a logarithmic axis) from each end.
  void ExpandHorizontal();
  void ContractHorizontal();
  void ExpandVertical();
  void ContractVertical();
  void StepAxes(bool horizontal, bool expand);
  void ToggleLogVertical();
  void ToggleLogHorizontal();
  void ChartCartesianZoom();
  void ChartCartesianUndoZoom();
  void ChartScrollArrowClick(charts::CAxisArrowTool& tool, bool atStart);
  // The horizontal scroll bar moved: the selected series' horizontal axis spans the union of
  // its range and the series' x values, shifted by the bar's share of that span.
  void ScrollBarHChange();
  int AfterDrawRepaints() const { return m_afterDrawRepaints; }

  // ---- Activation.
  void Activate(bool force);
  void Deactivate();
  void MakeActiveView();
  void FormActivate();

  // ---- Mouse, cursors, read-outs and annotations (GraphMouse.cpp). Pixels are those of the
  // chart's plotting widget; values the bottom and left axes' at them.
  void ChartCartesianMouseDown(charts::CChart* chart, Qt::MouseButton button, int x, int y);
  void ChartCartesianMouseMove(charts::CChart* chart, Qt::MouseButtons buttons, int x, int y);
  void ChartCartesianMouseUp(charts::CChart* chart, int x, int y);
  void ChartCartesianDblClick(charts::CChart* chart);
  // Places the annotations' boxes and callouts at the pixels of their axis values.
  void ChartCartesianBeforeDrawSeries();
  // Records every axis's range and marks the axis under row y (the series' own first); the
  // press axis, or null when no vertical axis holds the row.
  charts::CChartAxis* PrepareAxesForPress(charts::CChartSeriesQt* series, int y);
  void ChartToolXCursor1Change() { UpdateCaliperReadouts(); }
  void ChartToolXCursor2Change() { UpdateCaliperReadouts(); }
  void ChartToolYCursor1Change() { UpdateCaliperReadouts(); }
  void ChartToolYCursor2Change() { UpdateCaliperReadouts(); }
  void ChartToolCursorXhairChange(double xValue, double yValue, charts::CChartSeriesQt* series);
  void ChartToolNearestChange();
  void ChartToolNearestPolarChange();
  void ChartToolNearestCartChange();
  void ChartToolMarkTipsGetText(const QString& text);
  void ChartToolRotateRotate();
  // The caliper check boxes of the main window switch their cursor on or off and put it at its
  // share of the axis range.
  void ShowVertCaliper();
  void ShowVertPair();
  void ShowHorzCaliper();
  void ShowHorzPair();
  void UpdateCaliperReadouts();
  // A window taken over by another document: the mouse and delta read-outs of the old one are
  // emptied, the captions are those of a fresh window and the calipers read their own places.
  void ResetReadouts();
  // The annotation under a pixel becomes m_editAnnotation (the last one found); null when none.
  charts::CAnnotationTool* HitTestAnnotations(int x, int y);
  charts::CAnnotationTool* AddAnnotation(double x, double y);
  // Hooks the waiting annotation to point index of the selected series.
  void AttachAnnotation(int index);
  // An annotation read from a chart file: its text and box corner, hooked to the anchor point.
  charts::CAnnotationTool* RestoreAnnotation(const QString& text, double x, double y,
                                             double anchorX, double anchorY, bool hooked);
  // Removes m_editAnnotation with its four coordinates and destroys it.
  void CutAnnotation() override;
  // The point nearest to a pixel (the first of equally near ones); -1 for no points.
  static int NearestPointIndex(const charts::CChartSeriesQt& series, int x, int y);
  // The frequency and the two components of a Smith or polar point in panels 0 to 2.
  void ShowNearestPointValues(int index);
  // The two numbers point index of a Smith or polar series reads as in read-out mode mode
  // (the document's m_valueDisplay). Smith (resistance, reactance): 2 the two themselves, 3 the
  // admittance 1 / z, any other the reflection coefficient (z - 1) / (z + 1). Polar (angle in
  // degrees, radius): 1 radius and angle, any other the real and imaginary parts. NaN where a
  // division by zero would be; false for another kind of series or no such point.
  static bool ComplexPointValues(const charts::CChartSeriesQt& series, int index, int mode,
                                 double& first, double& second);
  // The selected series' value at horizontal value v: a sample's own value, the line between
  // the two samples around v, or the first or last sample's value outside the series.
  double FollowValue(double v) const;
  // A number in the document's value display format.
  QString ValueText(double value) const;

  // ---- Mouse modes and commands.
  void ClearMouseModes();
  // Selects the first active series when none is; false when there is none.
  bool SelectDefaultSeries();
  void ZoomOut();
  // The open graph editor shows the axes anew after a command changed them.
  void TellAxesChanged();
  void ResetCursors();
  // The value a share (0..1) of the way along an axis from its minimum; on a logarithmic axis of
  // positive range, that share of its decades.
  static double ValueAlong(const charts::CChartAxis& axis, double share);
  void FormResize();
  void FormKeyDown(int key);
  void ChartCartesianClickTitle(bool ctrlHeld, bool rightButton);
  // A click on a series of the cartesian or spectrum chart: Ctrl opens the plot editor on its
  // "Edit Plot" page, the right button (without Shift) the legend; then the series is
  // selected, the crosshair cursors that are active follow it, the vertical axis fits it and
  // the editor forms refresh.
  void ChartCartesianClickSeries(charts::CChartSeriesQt& series, int index, bool rightButton,
                                 bool ctrlHeld, bool shiftHeld);
  // A click on a polar or Smith series: the highlight moves to it without SelectSeries.
  void ChartPolarClickSeries(charts::CChartSeriesQt& series);
  // The plot editor and the legend form show this window again.
  void RefreshEditorForms();
  void RenameGraph1Click();
  void CloseTabClick();
  // "Chart..." of the spectrum chart: the graph options editor opens on the spectrum chart.
  void ButtonEditChartClick();

  // ---- The spectrum view (FourierView.cpp).
  void ShowSpectrumOf(std::vector<double> samples, double samplingTime) override;
  // The spectrum chart's first tool of class "TSpectrumMarkTool"; null when none.
  CSpectrumMarkTool* FindSpectrumMarkTool() const;
  // "Spectrum...": the analyzer's settings dialog, modal; every change recomputes at once.
  void ButtonSpectrumClick();
  // The analyzer's settings changed: the spectrum is recomputed and both axes fit it.
  void SpectrumAnalyzer1ParameterUpdate();
  // "View Time": the time chart over the spectrum with "View Spectrum".
  void ButtonTimeClick();
  // "View Spectrum": the time chart and its button hidden again.
  void ButtonToggleSpectrumClick();
  void ComboBoxMarkModeChange();
  void SpectrumChart1Click();
  // A press at pixel x on the spectrum chart in the signal-mark mode marks the spectrum.
  void SpectrumMarkPress(int x);
  void SpectrumDoubleClick();
  // The analyzer's dialog while it is open; null otherwise.
  SpectrumAnalyzerDialog* SpectrumAnalyzerDialog1 = nullptr;

  // ---- Components.
  charts::CChart *ChartCartesian, *ChartPolar, *ChartSmith, *SpectrumChart1, *SignalChart1;
  QLabel* LabelMark;
  // Over the chart of a run's graph that plots nothing (a circuit without markers or probes
  // run with no analysis ticked): what to do to see curves. Kept up by UpdateNothingPlotted,
  // which counts a plot whose series is being made (adding) before the document lists it.
  QLabel* LabelNothingPlotted;
  QTableView* ChartGrid1;
  void UpdateNothingPlotted(const TQVSignal* adding = nullptr);
  QComboBox* ComboBoxMarkMode;
  QPushButton *ButtonSpectrum, *ButtonEditChart, *ButtonTime, *ButtonToggleSpectrum;
  charts::CCursorTool ChartToolXCursor1, ChartToolXCursor2, ChartToolYCursor1, ChartToolYCursor2;
  charts::CCursorTool ChartToolCursorXhair, ChartToolCursorXhairSelectedVert,
      ChartToolCursorXhairSelectedHorz;
  charts::CAxisArrowTool ChartScrollArrowBottom, ChartScrollArrowLeft;
  charts::CMarksTipTool ChartTool1, ChartToolMarkTips, ChartToolMarksTipPolar;
  charts::CRotateTool ChartToolRotate;
  charts::CNearestTool ChartToolNearestCart, ChartToolNearest, ChartToolNearestPolar;
  QFrame *ShapeHorz, *ShapeVert;
  StatusPanels *StatusBarCaptions, *StatusBar1;
  QScrollBar* ScrollBarH;
  QMenu* PopupMenuGraph;
  QAction *RenameGraph1, *CloseTab;
  // The spectrum view's time signal, analyzer, series (made with the first spectrum) and mark
  // tool.
  SampledSignal Signal1;
  CSpectrumAnalyzer SpectrumAnalyzer1;
  charts::CChartSeriesQt *Series1 = nullptr, *Series3 = nullptr, *Series2 = nullptr,
                         *Series4 = nullptr;
  CSpectrumMarkTool ChartTool2;

  // ---- Fields.
  CGraphDoc* m_doc = nullptr;
  charts::CChart* m_chart = nullptr;
  charts::CChartAxis* m_selectedAxis = nullptr;
  charts::CChartSeriesQt* m_selectedSeries = nullptr;
  bool m_useFastLines = true;
  bool m_liveRefresh = true;
  bool m_liveRangesInit = false;
  QTimer* m_interimTimer = nullptr;
  QElapsedTimer m_sinceInterim;  // started at the end of the last interim pass
  double m_interimCostMs = 0;    // what that pass and its drawing took
  // Interim passes that cost less than this (their drawing counted) follow every block.
  double m_cheapPassMs = 5.0;
  // A shown graph's interim pass draws at once when its last drawing is this old: queued
  // drawings wait for the event loop, which a run enters seldom.
  double m_liveDrawMs = 60.0;
  double m_xDataMin = 0, m_xDataMax = 0, m_yDataMin = 0, m_yDataMax = 0;
  double m_zDataMin = 0, m_zDataMax = 0, m_wDataMax = 0;
  double m_yAxisMax = 0, m_yAxisMin = 0;
  // The horizontal range chosen last, and the range shown (at least the data).
  double m_xAxisMin = 0, m_xAxisMax = 0, m_xShownMin = 0, m_xShownMax = 0;
  // Per-axis settings, indexed like the current chart's axis list.
  struct AxisSettings {
    int divisions = 10;
    int incrementMode = 2;
    double increment = 0.1;
    double savedMax = 0, savedMin = 0;
    int selectedPlotAxis = 0;
    int autoFormat = 1;
    int ownFormat = 0;
    int precision = 3;
    int logMinorCount = 8, linMinorCount = 4;
    int logMinorGrid = 1, linMinorGrid = 0;
  };
  std::vector<AxisSettings> m_axisSettings;
  bool m_dataGridShown = false;
  std::array<bool, 5> m_metricLabels{};
  double m_analogReserve = 0.5;
  double m_analogFraction = 1.0;
  CString m_savedLeftAxisTitle;
  // The bottom axis title as SetHorizontalAxisTitle last set it.
  QString m_setHorizontalAxisTitle;
  std::vector<charts::CAxisArrowTool*> m_arrowTools;    // owned
  std::vector<charts::CAnnotationTool*> m_annotations;  // owned
  // Box left and top, and the callout's point, in bottom and left axis values; entry i is
  // annotation i's.
  std::vector<double> m_annotationX, m_annotationY, m_annotationAnchorX, m_annotationAnchorY;
  // Mouse state.
  int m_pressX = 0, m_pressY = 0, m_mouseX = 0, m_mouseY = 0;
  bool m_panning = false;
  int m_panLastX = 0, m_panLastY = 0;
  double m_followX = 0, m_followY = 0;
  charts::CAnnotationTool* m_editAnnotation = nullptr;
  charts::CAnnotationTool* m_lastAnnotation = nullptr;
  int m_annotationIndex = 0;
  bool m_draggingAnnotation = false;
  double m_dragStartX = 0, m_dragStartY = 0;
  QColor m_annotationColor;
  bool m_skipNextPress = false;
  bool m_zoomToSelection = false;
  bool m_zoomPending = false, m_labelStepChanged = false;
  int m_afterDrawDepth = 0, m_afterDrawRepaints = 0;
  bool m_highlightSelection = true;
  bool m_highlightBusy = false;
  int m_lastHeight = 0;

  // "0E00": the values format of an axis whose labels are automatic.
  static constexpr const char* kAutoAxisLabelFormat = "0E00";

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void FillAxisSettings(charts::CChart* chart, bool full);
  void PlaceCursorsAtExtremes(charts::CChart* chart);
  charts::CChartSeriesQt* AsSeries(CChartSeries* series) const;
  void ToggleMarkers(MarkerKind kind);
  void EditAnnotationText(charts::CAnnotationTool& note);
  void ShowDeltaLines(int x, int y);
  void HideDeltaLines();
  void PanLogarithmicAxes(int x, int y);
  void RestoreUnpressedAxes();
  int AnnotationIndex(const charts::CAnnotationTool* note) const;
  CWindow* m_dockedIn = nullptr;
  bool m_destroying = false;
};

// Opens graph windows for the documents a run makes: GraphsContext's window maker.
class GraphWindowOpener final : public GraphWindowMaker {
 public:
  void OpenWindow(CGraphDoc& document, int graphType) override;
  void ReuseWindow(CGraphDoc& existing, CGraphDoc& document) override;
  void SetHorizontalRange(CGraphDoc& document, double start, double stop, bool logarithmic,
                          bool keepWider) override;
  // The window made last; null before any.
  GraphWindow* LastWindow() const { return m_last; }

 private:
  GraphWindow* m_last = nullptr;  // not owned
};

// Makes the graph library open real graph windows (GraphsContext::windows).
void InstallGraphWindows();

// The picture writer of the graph windows, for any chart: PNG or JPEG at the chart's size, or
// a one-page PDF, by the file's extension; false with a reason otherwise.
bool ExportChartPicture(charts::CChart& chart, const std::string& path, std::string* reason);
// The picture export: the save dialog titled "Export " and the title asks for a PNG, JPEG or
// PDF file and the chart is written there; a file that cannot be written is named in an error.
void SaveChartPicture(charts::CChart& chart, const std::string& title);
// The chart's picture on the clipboard: a bitmap at its size (400 × 300 at least), and a PDF
// of the same drawing beside it for programs that paste drawings.
void CopyChartPicture(charts::CChart& chart);

// Closes the graph windows of the workspace's graph documents whose results document belongs
// to the session and is marked cleared with it; the documents stay.
void CloseSessionGraphs(CCircuitWorkspace& workspace, CRunSession* session);

// The graph tool bar's mouse-mode buttons, in mode order 0, 1, 3 … 9 (mode 2 has none).
struct MouseModeButton {
  std::string_view name;
  int mode;
};
const std::vector<MouseModeButton>& MouseModeButtons();
// A mouse-mode button was clicked (down: its state after the click): the active graph's
// document takes the mode, the other mode buttons are released and the window applies it.
void MouseModeButtonClick(std::string_view name, bool down);
// LMDSpdBtnZoomOut: the active graph window zooms out.
void ZoomOutButtonClick();
// The graph window of the application's active document; null when it is no graph.
GraphWindow* ActiveGraphWindow();
// "Show Maxima", "Show Minima", "Show Zero-Crossing": the active graph window's marker toggle
// (nothing without one).
// "Combine Analog Plots" and the two separations of the graph menu on the active graph
// window (nothing without one).
void CombineAnalogPlotsClick();
void SeparateAnalogPlotsVerticalClick();
void SeparateAnalogPlotsAxesClick();
void ShowMaximaClick();
void ShowMinimaClick();
void ShowZeroCrossingClick();
// LMDSpeedButtonHighlightSel and LMDSpeedButtonZoomToSel: the active graph window's highlight
// and zoom-to-selection switches toggled and applied.
void HighlightSelClick();
void ZoomToSelClick();
// The axis buttons of the graph tool bar on the active graph window: LMDSpdBtnFitAll,
// LMDSpdBtnFitHorz, the expand and contract buttons of either axis and SpeedButtonLogHorz /
// SpeedButtonLogVert.
void FitAllClick();
void FitHorzClick();
void ExpandHorzAxisClick();
void ExpandVertAxisClick();
void ContractHorzAxisClick();
void ContractVertAxisClick();
void LogHorzClick();
void LogVertClick();
// The 3-D button: the active window's chart in 3-D view as the button is down.
void Button3DClick(bool down);
// LMDSpeedButtonUseGrid: the active window's data grid shown as the button is down.
void UseGridClick(bool down);

// The main window's caliper check boxes changed: the active graph window's ShowVertCaliper,
// ShowVertPair, ShowHorzCaliper or ShowHorzPair.
void CheckBoxVertCaliperChange();
void LMDCheckBoxVertPairChange();
void CheckBoxHorzCaliperChange();
void LMDCheckBoxHorzPairChange();

// The graph tool bar's mouse-mode buttons (checkable, one down at a time, LMDSpdBtnArrow down
// at first), LMDSpdBtnZoomOut, the selected plot's switches LMDSpeedButtonZoomToSel and
// LMDSpeedButtonHighlightSel (checkable; a window's activation presses them as its flags are)
// and the four caliper check boxes, each named as its component; a click runs its handler.
class GraphToolButtons : public QWidget {
 public:
  explicit GraphToolButtons(QWidget* parent = nullptr);
  // The button of that name; null when none.
  QToolButton* Button(std::string_view name) const;
};

}  // namespace zantrax
