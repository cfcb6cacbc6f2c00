#pragma once
// The graph options editor ("Edit Graph" side page): the look of one graph window's chart,
// applied to the chart as the controls change, and the defaults new graphs take, written into
// the application's settings store by each page's "Save Page" and by "Save All".
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SideToolForms.h"
#include "platform/Settings.h"
#include "zantrax/graphs/GraphViews.h"
#include "zantrax/graphs/ui/GraphWindow.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace zantrax {

namespace shell {
class TApp;
}

// Every control applies its own setting alone, and none while the editor fills its controls
// (m_updating) or is bound to no chart. The editor follows its graph window: when the window
// goes, the editor lets go of it and its pages are disabled until the next binding.
class TFormEditGraph final : public GraphEditorForm {
 public:
  explicit TFormEditGraph(shell::TApp& app, QWidget* parent = nullptr);
  // Binds the editor to the window's chart and fills every page; a null chart changes nothing.
  void SetChart(TGraphForm* graph, charts::CChart* chart) override;
  // The guard of the "Logarithmic" box's handler let go.
  void ClearLogAxisBusy() override { m_logBusy = false; }
  void AxesChanged(TGraphForm* graph) override;
  // Lets go of the graph window and chart; the pages are disabled and change nothing.
  void Unbind();
  bool Bound() const { return m_graph && m_chart; }
  GraphWindow* Graph() const { return m_graph; }
  charts::CChart* Chart() const { return m_chart; }
  // The axis the axis pages show: its position in the chart's axis list.
  int SelectedAxis() const;
  // The axis list rebuilt from the chart, on the window's selected axis, and its pages filled.
  void FillAxisList();
  // The axis pages from the shown axis and its per-axis settings.
  void ShowSelectedAxis();
  // Before a Place, tick or grid handler: a selected axis that is not on the chart gives the
  // list its first entry; a window without one selects the first axis and the list is rebuilt.
  void EnsureAxisSelected();
  // The custom axis at that position left the bound window's chart: its list item goes, and
  // when it was the one shown the item before it is shown and selected.
  void AxisRemoved(int position);
  // The axis colour box's colour, the position box's value and whether its units are percent:
  // what a new custom axis of the bound window takes.
  GraphEditors::AxisPresets NewAxisPresets() const;
  // The 3-D page from the chart's 3-D view, under the updating flag.
  void Load3DPage();
  // The legend boxes show the legend's visibility; the legend's other controls are enabled
  // only while it is shown.
  void EnableLegendControls();
  // "X": hides the side panel (the main window's hide command).
  std::function<void()> onClose;

  static constexpr const char* kSaveHint =
      "Press 'Save Page' to set the above graph options as the default for anynew graphs.\n"
      "  Press 'Save All' to set all of the graph options in 'Edit Graph' as the default.";
  static constexpr const char* kDigitsHint =
      "The number of digits after the decimal point.  For axis labels, and also for values in "
      "status bar of the graph and in annotations.";

  static constexpr const char* kMaximumAboveMinimum =
      "The maximum axis value must be greater than its minimum \nvalue.";
  static constexpr const char* kLogRangeRefused =
      "Minimum must be greater than zero for logarithmic mode.";
  static constexpr const char* kLogMinimumRefused =
      "The axis' minimum value cannot be less than zero or equal to zero for a logarithmic "
      "display.";
  static constexpr const char* kNewAxisUnseen =
      "The new axis cannot be seen until a graph plot has been \nassociated with it.";

  // The writers of the defaults, each one save; each returns false after saying why the store
  // refused, and the file is then as it was. "Save All" is one save of every group.
  bool SaveGeneralDefaults();
  bool SaveTitleDefaults();
  bool SaveFooterDefaults();
  bool SaveLegendDefaults();
  bool Save3DDefaults();
  bool SavePlotColorDefaults();
  bool SaveAxisPlaceDefaults(int position);
  bool SaveAxisTitleDefaults(int position);
  bool SaveAxisScaleDefaults(int position);
  bool SaveAxisMajorDefaults(int position);
  bool SaveAxisMinorDefaults(int position);
  bool SaveAxisLabelDefaults(int position);
  bool SaveAll();

  QTabWidget *PageControlGraphSetup = nullptr, *PageControlText = nullptr,
             *PageControlAxis = nullptr;
  QWidget *TabSheetBasic = nullptr, *TabSheetTitle = nullptr, *TabSheetAxes = nullptr,
          *TabSheet3D = nullptr, *TabSheetCircle = nullptr;
  // Basic.
  QPushButton *ColorBoxGraphBack = nullptr, *ColorBoxGraph = nullptr;
  QCheckBox *LMDCheckBoxShowAxes = nullptr, *LMDCheckBoxScrollArrows = nullptr,
            *LMDCheckBoxHScrollBar = nullptr, *CBClipPoints = nullptr,
            *LMDCheckBoxLegend2 = nullptr, *LMDCheckBoxGrid = nullptr;
  QSpinBox *CSpinEditTopMargin = nullptr, *LMDSpinEditLeftMargin = nullptr,
           *CSpinEditRightMargin = nullptr, *CSpinEditBottomMargin = nullptr;
  QComboBox* ComboBoxUnits = nullptr;
  QPushButton *LMDSpdBtnClipboard = nullptr, *LMDSpdBtnFile = nullptr;
  QSpinBox* LMDSpinEditNumDigits = nullptr;
  QCheckBox* LMDCheckBoxUseMetricSuffix = nullptr;
  QComboBox* ComboBoxValuesFormat = nullptr;
  QPushButton* LMDSpeedButton1 = nullptr;  // the digits' "?"
  // Legend.
  QCheckBox *LMDCheckBoxLegend = nullptr, *CheckBoxLegendInverted = nullptr,
            *CheckBoxLegendCheckBoxes = nullptr, *CheckBoxFontSeriesColor = nullptr,
            *CheckBoxSymbolVisible = nullptr, *CheckBoxSymbolContinuous = nullptr,
            *CheckBoxSymbolSquared = nullptr;
  QComboBox *ComboBoxLegendPosition = nullptr, *ComboBoxLegendStyle = nullptr,
            *ComboBoxLegendTextStyle = nullptr;
  QSpinBox *SpinEditVertSpacing = nullptr, *SpinEditSymbolWidth = nullptr;
  QLabel *LabelLegendPosition = nullptr, *LabelLegendStyle = nullptr,
         *LabelLegendTextStyle = nullptr, *LabelVertSpacing = nullptr,
         *LabelSymbolWidth = nullptr;
  // Title and footer.
  QPlainTextEdit *MemoGraphTitle = nullptr, *MemoGraphFoot = nullptr;
  QPushButton *LMDSpdBtnTitleFont = nullptr, *LMDSpdBtnFootFont = nullptr;
  QCheckBox *CheckBoxTitleShow = nullptr, *CheckBoxTitleSizeToText = nullptr,
            *CheckBoxFootShow = nullptr, *CheckBoxFootSizeToText = nullptr;
  QPushButton *ColorBoxTitleBack = nullptr, *ColorBoxTitleBorder = nullptr,
              *ColorBoxFootBack = nullptr, *ColorBoxFootBorder = nullptr;
  std::array<QRadioButton*, 3> RadioTitleAlignment{}, RadioFootAlignment{};
  // Axes: the list, "Add New Axis" and "Delete Axis".
  QComboBox* ComboBoxAxis = nullptr;
  QPushButton *LMDSpdBtnAddAxis = nullptr, *LMDSpdBtnDeleteAxis = nullptr;
  // Scale.
  QCheckBox *CheckBoxAutomatic = nullptr, *CheckBoxLogarithmic = nullptr,
            *CheckBoxInverted = nullptr;
  QLineEdit *EditMaximum = nullptr, *EditMinimum = nullptr, *EditIncrement = nullptr;
  QSpinBox *SpinEditMaximumOffset = nullptr, *SpinEditMinimumOffset = nullptr,
           *SpinEditDivisions = nullptr;
  // "Interval / Increment": "Auto" (mode 2), "Number of Intervals" (0), "Increment Size" (1).
  QGroupBox* GroupBoxUseIntervals = nullptr;
  std::array<QRadioButton*, 3> RadioGroupUseIntervals{};
  QPushButton* ButtonApplyRange = nullptr;
  // Title.
  QSpinBox *SpinEditTitleAngle = nullptr, *SpinEditTitleMargin = nullptr;
  QCheckBox *CheckBoxAxisTitleShow = nullptr, *CheckBoxAxisShow = nullptr,
            *CheckBoxOtherSide = nullptr;
  QPlainTextEdit* MemoAxisTitle = nullptr;
  QPushButton* LMDSpdBtnAxisTitleFont = nullptr;
  QLabel* LabelTitleText = nullptr;
  // Place.
  QSpinBox *LMDSpinEditNewAxisPosition = nullptr, *LMDSpinEditStartNewAxis = nullptr,
           *LMDSpinEditEndNewAxis = nullptr;
  QComboBox* ComboBoxAxisUnits = nullptr;
  QPushButton* ColorBoxAxisColor = nullptr;
  QRadioButton *LMDRadioButtonVertical = nullptr, *LMDRadioButtonHorizontal = nullptr;
  QLabel *LabelAxisStart = nullptr, *LabelAxisEnd = nullptr;
  QCheckBox *CheckBoxMajorGrid = nullptr, *CheckBoxMajorTicks = nullptr,
            *CheckBoxMinorGrid = nullptr, *CheckBoxMinorTicks = nullptr;
  QPushButton *ColorBoxGrid = nullptr, *ColorBoxTicks = nullptr, *ColorBoxMinorGrid = nullptr,
              *ColorBoxMinorTicks = nullptr;
  QComboBox *ComboBoxGridStyle = nullptr, *ComboBoxTicksStyle = nullptr,
            *ComboBoxMinorGridStyle = nullptr, *ComboBoxMinorTicksStyle = nullptr;
  QSpinBox *SpinEditTickLength = nullptr, *SpinEditMinorLength = nullptr,
           *CSpinEditAxisTicksMinor = nullptr;
  // Label.
  QCheckBox *CheckBoxLabelOnAxis = nullptr, *CheckBoxMultiLine = nullptr,
            *CheckBoxRoundFirst = nullptr, *LMDCheckBoxAxisMetricSuffix = nullptr;
  QComboBox *ComboBoxLabelStyle = nullptr, *ComboBoxLabelFormat = nullptr;
  QSpinBox *SpinEditLabelAngle = nullptr, *SpinEditMinSeparation = nullptr;
  QPushButton* LMDSpeedButtonAxisLabelFont = nullptr;
  QLabel* LabelLabelText = nullptr;
  // The axis's own number format ("GroupBox1").
  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* LMDCheckBoxOverrideDefaultFormat = nullptr;
  QSpinBox* LMDSpinEditAxisNumDigits = nullptr;
  QLabel* LabelAxisFormat = nullptr;
  // 3D: each setting a track bar and an edit box that follow each other.
  enum ThreeDSetting {
    kZoom,
    kRotation,
    kElevation,
    kHorizOffset,
    kVertOffset,
    kPerspective,
    kDepth,
    kOrthoAngle,
    kTextZoom,
    kThreeDSettings
  };
  QCheckBox *CheckBox3D = nullptr, *CheckBoxOrthogonal = nullptr, *CheckBoxZoomText = nullptr;
  QSlider *SBZoom = nullptr, *SBRotation = nullptr, *SBElevation = nullptr, *SBHOffset = nullptr,
          *SBVOffset = nullptr, *SBPerspec = nullptr, *LMDTrackBarDepth = nullptr,
          *LMDTrackBarOrthogonal = nullptr, *LMDTrackBarZoomText = nullptr;
  QLineEdit *LMDEditZoom = nullptr, *LMDEdit3DRotation = nullptr, *LMDEdit3DElevation = nullptr,
            *LMDEdit3DHorizOffset = nullptr, *LMDEdit3DVertOffset = nullptr,
            *LMDEdit3DPerspective = nullptr, *LMDEditDepth = nullptr,
            *LMDEditOrthogonal = nullptr, *LMDEditZoomText = nullptr;
  QSlider* Bar(ThreeDSetting setting) const { return m_bars[static_cast<std::size_t>(setting)]; }
  QLineEdit* Box(ThreeDSetting setting) const {
    return m_boxes[static_cast<std::size_t>(setting)];
  }
  // Circle.
  QCheckBox* CheckBoxCircled = nullptr;
  QCheckBox* CheckBoxPointLabels = nullptr;  // the round series' point labels shown
  // Shared.
  QPushButton *ButtonSaveAll = nullptr, *SpeedButtonLoadReg = nullptr,
              *SpeedButtonSaveHint = nullptr, *LMDButtonClose = nullptr;
  // The "Save Page" button of each page, by the page's caption ("&Basic", "Legend", "Scale",
  // ...).
  std::vector<std::pair<std::string, QPushButton*>> SavePageButtons;
  QPushButton* SavePageButton(const std::string& page) const;

 private:
  void Build();
  QWidget* BasicPage();
  QWidget* LegendPage();
  QWidget* TitlePage(bool foot);
  QWidget* AxesPage();
  QWidget* ThreeDPage();
  QWidget* CirclePage();
  QPushButton* SavePage(const std::string& page, bool (TFormEditGraph::*writer)());
  QPushButton* SaveAxisPage(const std::string& page, bool (TFormEditGraph::*writer)(int));
  QPushButton* HintButton(const char* hint);
  // A colour box: the colour dialog's choice shown in the box, then applied.
  QPushButton* ColorBox(const QString& caption, std::function<void(std::uint32_t)> apply);
  // The control's change runs the effect while the editor is bound and not filling its
  // controls; the chart is drawn again afterwards.
  void OnChange(QWidget* control, std::function<void()> effect);
  // The same for a control of the axis pages: the effect on the selected axis and its
  // per-axis settings, which the window then applies.
  void ApplyToAxis(
      const std::function<void(charts::CChartAxis&, GraphWindow::AxisSettings&)>& effect);
  void OnAxisChange(QWidget* control,
                    std::function<void(charts::CChartAxis&, GraphWindow::AxisSettings&)> effect);
  void ShowLegendChanged(bool on);
  void FillTextPages();
  void MemoChanged(bool foot);
  void ChooseTextFont(bool foot);
  // The margin boxes apply an integer of 0 or more; left holding anything else, they show the
  // chart's margin again.
  void ShowMargins();
  void Enable3DControls();
  void ThreeDCheckChanged();
  void ThreeDBarChanged(ThreeDSetting setting);
  void ThreeDBoxChanged(ThreeDSetting setting);
  int& ThreeDValue(ThreeDSetting setting);
  // The 3-D page's handlers run only while the editor is shown, bound and not filling.
  bool ThreeDLive() const;
  // The axis pages from the axis at that position and its per-axis settings.
  void ShowAxisAt(int position);
  // The shown axis and its per-axis settings; null when the position lies outside either.
  charts::CChartAxis* ShownAxis() const;
  GraphWindow::AxisSettings* ShownSettings() const;
  void LogarithmicChanged();
  void IntervalChoiceClicked();
  // The intervals box: typed (store: the divisions too) and left holding that text.
  void DivisionsTyped(bool store);
  void DivisionsLeft(const QString& text);
  void IncrementTyped();
  void AddNewAxis();
  void DeleteAxis();
  // "Change Font..." of the Title (title) or Label page.
  void ChooseAxisFont(bool title);
  void OverrideChanged();
  void AxisMetricChanged();
  void AxisDigitsChanged();
  void EnableAxisFormat();
  // The range boxes onto the selected axis; false, after saying why, when an entry is not a
  // number, the maximum is not above the minimum or a logarithmic axis would reach 0 or below.
  bool ApplyRange();
  void LoadDefaults();
  // The graph's default number format from the Basic page's digits, suffix and format boxes.
  void DigitsChanged();
  void MetricSuffixChanged();
  void ValuesFormatChanged();
  // The pattern given to every axis without a format of its own.
  void FormatAxesWithoutOverride(const QString& pattern);
  using Assignments = std::vector<platform::Settings::Assignment>;
  // One save of the values; false, after showing the store's reason, when it failed.
  bool Write(const Assignments& values);
  bool WriteGroup(void (TFormEditGraph::*group)(Assignments&) const);
  bool WriteAxisGroup(void (TFormEditGraph::*group)(Assignments&, int) const, int position);
  // Each group's values as its page shows them, added to out.
  void GeneralValues(Assignments& out) const;
  void TitleValues(Assignments& out) const;
  void FooterValues(Assignments& out) const;
  void LegendValues(Assignments& out) const;
  void ThreeDValues(Assignments& out) const;
  void AxisPlaceValues(Assignments& out, int position) const;
  void AxisTitleValues(Assignments& out, int position) const;
  void AxisScaleValues(Assignments& out, int position) const;
  void AxisMajorValues(Assignments& out, int position) const;
  void AxisMinorValues(Assignments& out, int position) const;
  void AxisLabelValues(Assignments& out, int position) const;
  std::string Section(std::string_view name) const;

  shell::TApp& m_app;
  QPointer<GraphWindow> m_graph;
  QPointer<charts::CChart> m_chart;
  QMetaObject::Connection m_graphGone;
  bool m_updating = false;
  bool m_logBusy = false;  // the "Logarithmic" box's handler runs
  std::array<QSlider*, kThreeDSettings> m_bars{};
  std::array<QLineEdit*, kThreeDSettings> m_boxes{};
};

}  // namespace zantrax
