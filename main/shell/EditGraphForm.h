#pragma once
// The graph options editor ("Edit Graph" side page): the look of one graph window's chart,
// applied to the chart as the controls change, and the defaults new graphs take, written into
// the application's settings store by each page's "Save Page" and by "Save All".
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SideToolForms.h"
#include "platform/Settings.h"

class QCheckBox;

namespace zantrax {

class GraphWindow;
namespace shell {
class TApp;
}

class TFormEditGraph final : public GraphEditorForm {
 public:
  explicit TFormEditGraph(shell::TApp& app, QWidget* parent = nullptr);
  // Binds the editor to the window's chart and fills every page; a null chart changes nothing.
  void SetChart(TGraphForm* graph, charts::CChart* chart) override;
  void ClearLogAxisBusy() override {}
  GraphWindow* Graph() const { return m_graph; }
  // The axis the axis pages show: its position in the chart's axis list.
  int SelectedAxis() const;

  static constexpr const char* kMaximumAboveMinimum =
      "The maximum axis value must be greater than its minimum \nvalue.";
  static constexpr const char* kLogRangeRefused =
      "Minimum must be greater than zero for logarithmic mode.";
  static constexpr const char* kLogMinimumRefused =
      "The axis' minimum value cannot be less than zero or equal to zero for a logarithmic "
      "display.";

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
          *TabSheet3D = nullptr;
  // Basic.
  QPushButton *ColorBoxGraphBack = nullptr, *ColorBoxGraph = nullptr;
  QCheckBox *LMDCheckBoxShowAxes = nullptr, *LMDCheckBoxScrollArrows = nullptr,
            *CBClipPoints = nullptr, *LMDCheckBoxLegend2 = nullptr;
  QSpinBox *CSpinEditTopMargin = nullptr, *LMDSpinEditLeftMargin = nullptr,
           *CSpinEditRightMargin = nullptr, *CSpinEditBottomMargin = nullptr;
  QComboBox* ComboBoxUnits = nullptr;
  QPushButton *LMDSpdBtnClipboard = nullptr, *LMDSpdBtnFile = nullptr;
  QSpinBox* LMDSpinEditNumDigits = nullptr;
  QCheckBox* LMDCheckBoxUseMetricSuffix = nullptr;
  QComboBox* ComboBoxValuesFormat = nullptr;
  // Legend.
  QCheckBox *LMDCheckBoxLegend = nullptr, *CheckBoxLegendInverted = nullptr,
            *CheckBoxLegendCheckBoxes = nullptr, *CheckBoxFontSeriesColor = nullptr,
            *CheckBoxSymbolVisible = nullptr, *CheckBoxSymbolContinuous = nullptr,
            *CheckBoxSymbolSquared = nullptr;
  QComboBox *ComboBoxLegendPosition = nullptr, *ComboBoxLegendStyle = nullptr,
            *ComboBoxLegendTextStyle = nullptr;
  QSpinBox *SpinEditVertSpacing = nullptr, *SpinEditSymbolWidth = nullptr;
  // Title and footer.
  QCheckBox *CheckBoxTitleShow = nullptr, *CheckBoxTitleSizeToText = nullptr,
            *CheckBoxFootShow = nullptr, *CheckBoxFootSizeToText = nullptr;
  QPushButton *ColorBoxTitleBack = nullptr, *ColorBoxTitleBorder = nullptr,
              *ColorBoxFootBack = nullptr, *ColorBoxFootBorder = nullptr;
  std::array<QRadioButton*, 3> RadioTitleAlignment{}, RadioFootAlignment{};
  // Axes.
  QComboBox* ComboBoxAxis = nullptr;
  QCheckBox *CheckBoxAutomatic = nullptr, *CheckBoxLogarithmic = nullptr,
            *CheckBoxInverted = nullptr;
  QLineEdit *EditMaximum = nullptr, *EditMinimum = nullptr, *EditIncrement = nullptr;
  QSpinBox *SpinEditMaximumOffset = nullptr, *SpinEditMinimumOffset = nullptr,
           *SpinEditDivisions = nullptr;
  QComboBox* ComboBoxInterval = nullptr;
  QPushButton* ButtonApplyRange = nullptr;
  QSpinBox *SpinEditTitleAngle = nullptr, *SpinEditTitleMargin = nullptr;
  QCheckBox *CheckBoxAxisTitleShow = nullptr, *CheckBoxAxisShow = nullptr,
            *CheckBoxOtherSide = nullptr;
  QCheckBox *CheckBoxMajorGrid = nullptr, *CheckBoxMajorTicks = nullptr,
            *CheckBoxMinorGrid = nullptr, *CheckBoxMinorTicks = nullptr;
  QPushButton *ColorBoxGrid = nullptr, *ColorBoxTicks = nullptr, *ColorBoxMinorGrid = nullptr,
              *ColorBoxMinorTicks = nullptr;
  QComboBox *ComboBoxGridStyle = nullptr, *ComboBoxTicksStyle = nullptr,
            *ComboBoxMinorGridStyle = nullptr, *ComboBoxMinorTicksStyle = nullptr;
  QSpinBox *SpinEditTickLength = nullptr, *SpinEditMinorLength = nullptr;
  QCheckBox *CheckBoxLabelOnAxis = nullptr, *CheckBoxMultiLine = nullptr,
            *CheckBoxRoundFirst = nullptr, *LMDCheckBoxAxisMetricSuffix = nullptr;
  QComboBox *ComboBoxLabelStyle = nullptr, *ComboBoxLabelFormat = nullptr;
  QSpinBox *SpinEditLabelAngle = nullptr, *SpinEditMinSeparation = nullptr;
  // 3D.
  QCheckBox *CheckBox3D = nullptr, *CheckBoxOrthogonal = nullptr, *CheckBoxZoomText = nullptr;
  QSpinBox *SpinEditDepth = nullptr, *SpinEditOrthoAngle = nullptr, *SpinEditFontZoom = nullptr,
           *SpinEdit3DZoom = nullptr, *SpinEditRotation = nullptr, *SpinEditHorizOffset = nullptr,
           *SpinEditVertOffset = nullptr, *SpinEditPerspective = nullptr;
  // Shared.
  QPushButton *ButtonSaveAll = nullptr, *SpeedButtonLoadReg = nullptr;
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
  QPushButton* SavePage(const std::string& page, bool (TFormEditGraph::*writer)());
  QPushButton* SaveAxisPage(const std::string& page, bool (TFormEditGraph::*writer)(int));
  QPushButton* ColorBox(const QString& caption);
  void ChooseColor(QPushButton* box);
  void Watch(QWidget* control);
  void FillAxisList();
  void ShowSelectedAxis();
  // Every control but the range boxes onto the chart, its selected axis and its tables.
  void ApplyControls();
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
  GraphWindow* m_graph = nullptr;
  charts::CChart* m_chart = nullptr;
  bool m_updating = false;
};

}  // namespace zantrax
