#pragma once
// The tests panel: one row per analysis with its row button and its three check boxes (single
// run, sweep, Monte Carlo), the set-up page of the open analysis (PageControlTests) with the
// output pages beside it (PageControl2: "Single Test", "Sweep", "Monte Carlo"), and the four
// run commands. It holds no analysis data: the project's analyses fill its pages and read them
// back. Docked in the main window's side panel it reaches the window through TestsPanelHost;
// the curve tracer runs a second one as a modal dialog (m_dialogMode).
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "zantrax/analyses/TestsPanelControls.h"
#include "zantrax/testspanel/TestsPanelForm.h"

class QAbstractButton;
class QCheckBox;
class QEvent;
class QShowEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace zantrax {

class CCircuitProject;
class CGraphDoc;
class CSimIF;
class CSimulation;
class CSimulationBase;
class TFrameTimeSteps;
class TFrameFrequencySweep;

// Said when a batch is asked for with no analysis ticked.
inline constexpr const char* kNoAnalysisEnabled =
    "No analysis is enabled: tick one on the Tests page.";

// What the docked panel asks of the main window; an empty entry does nothing (false, 0).
struct TestsPanelHost {
  // The side page control's width in pixels.
  std::function<void(int pixels)> setSidePageWidth;
  // The side panel's "Hide" clicked, the button shown pressed.
  std::function<void()> hideSidePanel;
  // The step-ceiling entry shows the text.
  std::function<void(const QString& text)> showStepCeiling;
  // The display timer on; with the update interval (for series and batches) it ticks every
  // interval × 1000 ms, at least 1.
  std::function<void(bool withUpdateInterval)> displayTimerOn;
  // The setting "Hide Tests Form Upon Run".
  std::function<bool()> hideUponRun;
  // An engine session is running.
  std::function<bool()> sessionRunning;
  // The run controls idle (TApp::ShowIdleState).
  std::function<void()> showIdleState;
  // A new run of the project is refused, the user told why, when its circuit holds no part
  // (the check of the main window's Go). True when refused.
  std::function<bool(CCircuitProject& project)> refuseEmptyCircuit;
  // The model the model chooser picks for models of the same kind as the named one, which is
  // restored from the parts database for it; empty when cancelled or without a database.
  std::function<std::string(const std::string& originalModel)> chooseModelLike;
};

// One row of the panel. The row's boxes are those of AnalysisBoxTable() for its kind.
struct TestsRow {
  const char* label;   // the row's caption, "\n" between two lines
  int kind;            // the code CSimIF::GetAnalysis answers the analysis by
  const char* button;  // the row button; its collapse button is the name with "2" appended
  const char* page;    // the sheet of PageControlTests
  const char* caption; // that sheet's caption
  const char* testName;
};

class TTestsFormNew final : public TestsPanelForm, public TestsPanelControls {
 public:
  // The thirteen rows, transient first.
  static const std::array<TestsRow, 13>& Rows();
  // The design width of the collapsed form, and the expanded form's width.
  static constexpr int kDesignWidth = 152;
  static constexpr int kExpandedWidth = 230;

  explicit TTestsFormNew(TestsPanelHost host = {}, QWidget* parent = nullptr);
  ~TTestsFormNew() override;

  // ---- TestsPanel and TestsPanelForm.
  bool Checked(std::string_view box) const override;
  void SetChecked(std::string_view box, bool checked) override;
  void CollapseSetupPane() override { CollapseTests(); }
  void LoadToDialog(CSimulationBase& analysis) override;
  void StoreFromDialog(CSimulationBase& analysis) override;
  void TakeOutputOptions(CSimulationBase& analysis) override;
  void ShowAnalysisPage(CSimulationBase& analysis) override { OpenAnalysisPage(analysis); }
  void ShowAnalysisSelection(CCircuitProject& project) override;
  void RefreshNodeNames() override { FillNodeLists(); }
  void RefreshOpenPage() override { ReloadOpenPages(); }
  void ShowRunsIdle() override;

  // ---- TestsPanelControls (the output controls of PageControl2 by name).
  int ItemIndex(std::string_view control) const override;
  void SetItemIndex(std::string_view control, int index) override;
  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  std::vector<std::string> Items(std::string_view control) const override;
  void SetItems(std::string_view control, const std::vector<std::string>& items) override;
  // The DC sweep's three entries, and the time-step frame's four by their entries' names.
  double Value(std::string_view control) const override;
  void SetValue(std::string_view control, double value) override;
  void Accept(std::string_view control) override;
  void SetEnabled(std::string_view control, bool enabled) override;
  void SetFrequencySweep(std::string_view frame, const FrequencySweep& sweep) override;
  FrequencySweep TakeFrequencySweep(std::string_view frame) override;
  std::vector<Part> Parts() const override;
  std::vector<std::string> Nodes() const override;
  bool Shows(const CSimulation& analysis) const override;

  // ---- Operations other forms use.
  // The row of the analysis (one of m_project's) clicked; nothing without a project.
  void OpenAnalysisPage(CSimulationBase& analysis);
  // PageControl2 at the run page of the first analysis (kinds 0 to 29) that has a mode on.
  void ShowFirstEnabledOutputPage();
  // The noise, DC sweep and transfer-function pages loaded again when theirs is open.
  void ReloadOpenPages();
  void FillNodeLists();
  void CollapseTests();
  // The current analysis of m_project chosen by test name (any case); none when none matches.
  void SelectAnalysisByName(std::string_view name);

  // ---- Handlers.
  void ExpandTest(QPushButton* rowButton, QPushButton* collapseButton, QWidget* page,
                  const QString& testName);
  void RowButtonClick(int row);
  void LMDButtonCollapse1Click();
  void LMDButtonCloseClick();
  void CheckBoxClick();
  void ComboBoxEnter();
  void LMDComboBoxSourceChange();
  // "F2 / F1 Ratio" and its edit enabled exactly while "Use F2 / F1" is ticked.
  void CheckBoxF2overF1Change();
  // The AC sweep's quick ranges: 20 Hz to 20 kHz, 1 Hz to 1 MHz.
  void LMDSpeedButton20to20kClick();
  void LMDSpeedButton1to1MegClick();
  void FrameFrequencySweepACComboBoxStepIntervalChange();
  // The network analyzer's port boxes enabled by each port's source choice and "Port 2".
  void UpdateNetworkPortControls();
  // Smith and polar graphs take no decibels or degrees; a Smith chart shows S only.
  void RadioGroupNAGraphTypeClick();
  void FormShow();
  void LMDSpeedButtonRunTestClick();
  void LMDSpeedButtonRunSweepClick();
  void cltRunMCClick();
  void LMDSpeedButtonRunBatchClick();
  // "Set up Sweeps...": the sweep set-up form on a working copy of the current analysis's
  // sweep array, copied back into the analysis when the form closes with Ok.
  void LMDSpeedButtonSetupSweepsClick();
  // "Setup Monte Carlo...": the Monte Carlo set-up form on a working copy of the current
  // analysis's Monte Carlo array, stored in the analysis with the count of iterations typed
  // when the form closes with Ok.
  void LMDSpeedButtonCreateMCarrayClick();
  // The sweep page's preview of the current analysis's swept parameters.
  void TabSheetSweepShow();

  // ---- Output commands (TestsPanelPresets.cpp).
  // The preset buttons: the template of the current analysis's kind with the graph type and
  // subtype of the button, found, made from the newest graph of that address, refreshed from
  // it, or made from the signals the analysis is expected to produce, then edited.
  void LMDSpeedButtonPresetPlotsClick() { PresetPlots(0, 1); }
  void LMDSpeedButtonPresetPlotsTableClick() { PresetPlots(4, 1); }
  void LMDSpeedButtonPresetPlotsSweepClick() { PresetPlots(0, 2); }
  void LMDSpeedButtonPresetPlotsSweepTableClick() { PresetPlots(4, 2); }
  void LMDSpeedButtonPresetPlotsSweep3DClick() { PresetPlots(6, 2); }
  void LMDSpeedButtonPresetMCClick() { PresetPlots(0, 3); }
  void LMDSpeedButtonPresetPlotsMCTableClick() { PresetPlots(4, 3); }
  void LMDSpeedButtonPresetMC3DClick() { PresetPlots(6, 3); }
  void PresetPlots(int graphType, int subtype);
  // The plot list editor in template mode over the template's plots (graph may be null); on
  // OK its plots replace the template's, analog and digital.
  void EditPresetPlots(CGraphDoc* graph, CGraphDoc* graphTemplate);
  // "Preset Plots..." of the histogram page: for single-point analyses the plot list editor
  // over the Monte Carlo histogram template, else the meta-plot form; both leave their
  // meta-plot list in the analysis kind's finished result (or a new registered one).
  void btnMetaPlotsClick();
  // "Options..." and "Graph Options...": the colour flags of the current analysis.
  void LMDSpeedButton2DOptionsMCClick();
  // "3D Graph Options..." of the sweep and of the Monte Carlo pages.
  void LMDSpeedButtonGraphOptionsSweepClick();
  void LMDSpeedButton3DOptionsClick();
  // The range edits enabled exactly while "Use Default Min/Max" is unticked.
  void LMDCheckBoxUseDefHistMinMaxChange();
  // While a range edit has the focus the main window's edit shortcuts are away.
  void EditHistMinimumEnter();
  void EditHistMinimumExit();
  void EditHistMaximumEnter() { EditHistMinimumEnter(); }
  void EditHistMaximumExit() { EditHistMinimumExit(); }
  // The four "?" of the output pages.
  void LMDSpeedButtonOutLocationClick(QWidget* button);
  static const char* const kOutputLocationHint;
  static const char* const kTriangularSurfaceMessage;

  // The curve tracer's modal use: Ok and Cancel instead of the Run buttons, the side panel
  // left alone. ShowModal shows the panel in a dialog over the opener; 1 when closed with Ok,
  // which has taken the selection into the project.
  void SetDialogMode(bool dialog);
  int ShowModal(CCircuitProject& project, QWidget* opener);

  // ---- Fields.
  bool m_expanded = false;
  bool m_dialogMode = false;
  // The side panel may free the panel, and the display timer frees it at its next tick when
  // this and m_closable are both set (the side forms' flags under the panel's names).
  bool& m_closable = m_mayBeFreed;
  bool& m_closeRequested = m_finished;
  QPushButton* m_rowButton = nullptr;
  QPushButton* m_collapseButton = nullptr;

  // ---- Controls, by the names of the form.
  QLabel* LabelTest = nullptr;
  QTabWidget* PageControlTests = nullptr;
  QTabWidget* PageControl2 = nullptr;
  QTabWidget* PageControlSweep = nullptr;
  QTabWidget* PageControlMC = nullptr;
  QPushButton* LMDButtonCollapse1 = nullptr;
  QPushButton* LMDButtonCollapse2 = nullptr;
  QPushButton* LMDButtonClose = nullptr;
  QPushButton* LMDButtonClose2 = nullptr;
  QPushButton* LMDSpeedButtonRunTest = nullptr;
  QPushButton* LMDSpeedButtonRunSweep = nullptr;
  QPushButton* cltRunMC = nullptr;
  QPushButton* LMDSpeedButtonRunBatch = nullptr;
  QPushButton* LMDSpeedButtonSetupSweeps = nullptr;
  QPushButton* LMDSpeedButtonCreateMCarray = nullptr;
  QTableWidget* StringGridSweepPreview = nullptr;
  QPushButton* ButtonOk = nullptr;
  QPushButton* ButtonCancel = nullptr;
  QWidget* TabSheetSingle = nullptr;
  QWidget* TabSheetSweep = nullptr;
  QWidget* TabSheetMC = nullptr;
  QWidget* TabSheetHistogram = nullptr;
  TFrameTimeSteps* FrameTimeStepsTransient = nullptr;
  TFrameFrequencySweep* FrameFrequencySweepAC = nullptr;

  // A control of the form by its name; null when it has none.
  QWidget* Control(std::string_view name) const;
  // The row buttons and their collapse buttons, by row.
  std::array<QPushButton*, 13> m_rowButtons{};
  std::array<QPushButton*, 13> m_collapseButtons{};
  std::array<QWidget*, 13> m_pages{};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The project takes the selection from this panel (CCircuitProject::TakeAnalysisSelection).
  void TakeSelectionInto(CCircuitProject& project);
  CSimIF* SimIF() const;
  CSimulation* Current() const;
  void MarkModified();
  // The form's width and, when docked, the side page's (width × display scale, rounded).
  void SetLayoutWidth(int formWidth, int sideWidth);
  void SetCanvasHeight();
  // The line between the rows and an open page's pane placed for the panel's height.
  void SplitForPage();
  // The settings pages as high as the open one's controls need, the output pages below.
  void FitSetupPage(QWidget* page);
  void BuildRows(QWidget* area);
  void BuildPages();
  // The pages' own controls, captions and notes (TestsPanelPages.cpp).
  void BuildPageControls();
  void ShowNetworkStepLabel();
  // A label on the page, wrapped when taller than a line; named when the name is not null.
  QLabel* AddLabel(QWidget* page, const char* name, const char* text, int x, int y, int width,
                   int height);
  void BuildOutputPages();
  // The output pages' commands bound to their buttons and edits (TestsPanelPresets.cpp).
  void BindOutputCommands();
  // The sweep page's set-up button at the top and its preview grid below the Run button.
  void BuildSweepSetupControls(int buttonTop, int previewTop);
  // The Monte Carlo page's set-up button at the top.
  void BuildMonteCarloSetupControls(int top);
  QWidget* BuildWhere(QWidget* parent, const char* name, bool third, int y);
  QWidget* BuildKeepAll(QWidget* parent, const char* name, int y);
  void PlaceCollapsed();
  // Sets the refresh flag of the templates of (kind, type, subtype) that have a graph.
  void MarkTemplatesForRefresh(int kind, std::initializer_list<int> types, int subtype);
  // The end of a run that did not pause: the button enabled again, the idle state when no
  // session runs, the panel given up when it hides upon runs.
  void FinishRun(QPushButton* button);
  bool HideUponRun() const { return !m_dialogMode && m_host.hideUponRun && m_host.hideUponRun(); }
  // The project's circuit is empty and the run refused, the user told so.
  bool RefuseEmptyCircuit() const {
    return m_project && m_host.refuseEmptyCircuit && m_host.refuseEmptyCircuit(*m_project);
  }
  void HideSidePanel();

  TestsPanelHost m_host;
  // The panel whose controls the analyses reached before this one was made (the docked one,
  // while the curve tracer's dialog shows another); theirs again when this one goes.
  QPointer<TTestsFormNew> m_previousPanel;
  std::map<std::string, QWidget*, std::less<>> m_controls;
  // The rows' pane above the pages' pane of an open analysis.
  QSplitter* m_split = nullptr;
  QScrollArea* m_scroll = nullptr;
  QWidget* m_canvas = nullptr;
  QWidget* m_rowsArea = nullptr;
  QScrollArea* m_pagesScroll = nullptr;
  QWidget* m_pagesCanvas = nullptr;
  // The rows' pane height where the user left the line between the panes; -1 until then.
  int m_rowsPaneHeight = -1;
  bool m_loading = false;
};

}  // namespace zantrax
