#pragma once
// The chart editor of an instrument form's own chart ("Edit Chart..."): the chart's title and
// legend, each axis's range (automatic, or its limits), scale and title, and each series's
// colour, width and visibility. The dialog edits copies; OK puts them on the chart, Cancel
// leaves the chart as it was. Modal; main thread only.
#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zantrax {

namespace charts {
class CChart;
}

class TChartEditorDialog final : public QDialog {
 public:
  explicit TChartEditorDialog(charts::CChart& chart, QWidget* owner = nullptr);

  // The edited settings put on the chart; false, with the reason said, when an axis's maximum is
  // not above its minimum (the dialog then stays open).
  bool Apply();

  QTabWidget* Pages = nullptr;
  // "Chart" page.
  QLineEdit* EditTitle = nullptr;
  QCheckBox *CheckBoxTitle = nullptr, *CheckBoxLegend = nullptr;
  // "Axes" page, showing the axis chosen in the list.
  QComboBox* ComboBoxAxis = nullptr;
  QCheckBox *CheckBoxAutomatic = nullptr, *CheckBoxLogarithmic = nullptr;
  QLineEdit *EditMinimum = nullptr, *EditMaximum = nullptr, *EditAxisTitle = nullptr;
  // "Series" page, showing the series chosen in the list.
  QListWidget* ListSeries = nullptr;
  QCheckBox* CheckBoxVisible = nullptr;
  QPushButton* ButtonColor = nullptr;
  QSpinBox* SpinWidth = nullptr;
  QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;

 private:
  struct AxisEdit {
    bool automatic, logarithmic;
    QString minimum, maximum, title;
  };
  struct SeriesEdit {
    bool visible;
    unsigned color;  // the series' colour, red in the low byte
    int width;
  };
  void ShowAxis(int index);
  void TakeAxis(int index);
  void ShowSeries(int index);
  void TakeSeries(int index);
  void ShowColor();

  charts::CChart& m_chart;
  std::vector<AxisEdit> m_axes;  // the left axis, then the bottom axis
  std::vector<SeriesEdit> m_series;
  int m_axis = -1, m_shownSeries = -1;
  bool m_filling = false;
};

// "Edit Chart..." of a form's chart: the editor shown modally over the owner; true when its OK
// put the edits on the chart.
bool EditChart(charts::CChart& chart, QWidget* owner);

}  // namespace zantrax
