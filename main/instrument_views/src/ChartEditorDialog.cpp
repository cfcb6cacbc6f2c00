/*
 * Edits a chart's titles, axes and series through a working copy, so that Cancel leaves the chart
 * as it was. The constructor copies both axes and every series into m_axes and m_series, and the
 * pages show one axis and one series of them at a time. Before another is shown, TakeAxis or
 * TakeSeries must save the controls into the copy, and then ShowAxis or ShowSeries fills them
 * again. OK runs Apply, which checks the limits and then writes the whole copy to the chart.
 */
#include "zantrax/instrument_views/ChartEditorDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "platform/Messages.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"

namespace zantrax {

namespace {

using charts::CChartAxis;

// The index is shared by this table, AxisOf, the axis box and m_axes: 0 is left and 1 is bottom.
// All four must keep the same order.
constexpr const char* kAxisNames[] = {"Left", "Bottom"};
constexpr const char* kLimitsRefused = "The maximum value of the %s axis must be greater than its minimum value.";

CChartAxis* AxisOf(charts::CChart& chart, int index) {
  return index == 0 ? chart.LeftAxis() : chart.BottomAxis();
}

QString LimitText(double v) { return QString::fromStdString(std::string(FormatEngineering(v))); }

double LimitValue(const QString& text) { return ValueTextToDouble(text.trimmed().toStdString()); }

}  // namespace

// The chart is held by reference and written on OK, so it must outlive the dialog.
TChartEditorDialog::TChartEditorDialog(charts::CChart& chart, QWidget* owner)
    : QDialog(owner), m_chart(chart) {
  setObjectName("ChartEditor");
  setWindowTitle("Chart Editor");
  auto* layout = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  layout->addWidget(Pages);

  auto* chartPage = new QWidget;
  auto* chartForm = new QFormLayout(chartPage);
  EditTitle = new QLineEdit(chart.Title(), chartPage);
  CheckBoxTitle = new QCheckBox("Show Title", chartPage);
  CheckBoxTitle->setChecked(chart.titleVisible);
  CheckBoxLegend = new QCheckBox("Show Legend", chartPage);
  CheckBoxLegend->setChecked(chart.legendVisible);
  chartForm->addRow("Title", EditTitle);
  chartForm->addRow(CheckBoxTitle);
  chartForm->addRow(CheckBoxLegend);
  Pages->addTab(chartPage, "Chart");

  auto* axesPage = new QWidget;
  auto* axesForm = new QFormLayout(axesPage);
  ComboBoxAxis = new QComboBox(axesPage);
  for (const char* name : kAxisNames) ComboBoxAxis->addItem(name);
  CheckBoxAutomatic = new QCheckBox("Automatic", axesPage);
  EditMinimum = new QLineEdit(axesPage);
  EditMaximum = new QLineEdit(axesPage);
  CheckBoxLogarithmic = new QCheckBox("Logarithmic", axesPage);
  EditAxisTitle = new QLineEdit(axesPage);
  axesForm->addRow("Axis", ComboBoxAxis);
  axesForm->addRow(CheckBoxAutomatic);
  axesForm->addRow("Minimum", EditMinimum);
  axesForm->addRow("Maximum", EditMaximum);
  axesForm->addRow(CheckBoxLogarithmic);
  axesForm->addRow("Title", EditAxisTitle);
  Pages->addTab(axesPage, "Axes");
  // The present limits are copied for an automatic axis too, so switching "Automatic" off starts
  // from the range now in use. They are kept as text and parsed only in Apply.
  for (int i = 0; i < 2; ++i) {
    CChartAxis* axis = AxisOf(chart, i);
    m_axes.push_back({axis->automatic, axis->Logarithmic(), LimitText(axis->Minimum()),
                      LimitText(axis->Maximum()), axis->titleCaption});
  }

  auto* seriesPage = new QWidget;
  auto* seriesLayout = new QHBoxLayout(seriesPage);
  ListSeries = new QListWidget(seriesPage);
  auto* seriesForm = new QFormLayout;
  CheckBoxVisible = new QCheckBox("Visible", seriesPage);
  ButtonColor = new QPushButton("Color...", seriesPage);
  SpinWidth = new QSpinBox(seriesPage);
  // The spin box limits what it is given: a series of width 12 is shown as 10, and once shown it
  // is saved as 10.
  SpinWidth->setRange(1, 10);
  seriesForm->addRow(CheckBoxVisible);
  seriesForm->addRow("Color", ButtonColor);
  seriesForm->addRow("Width", SpinWidth);
  seriesLayout->addWidget(ListSeries);
  seriesLayout->addLayout(seriesForm);
  Pages->addTab(seriesPage, "Series");
  // List row, m_series index and chart series index are the same number, which the handlers and
  // Apply rely on.
  for (int i = 0; i < chart.SeriesCount(); ++i) {
    charts::CChartSeriesQt* s = chart.Series(i);
    ListSeries->addItem(s->title);
    m_series.push_back({s->Active(), s->GetColor(), s->penWidth});
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOk = new QPushButton("OK", this);
  ButtonCancel = new QPushButton("Cancel", this);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);

  // The box already holds the new index here while m_axis still names the old axis, so the old one
  // is saved before the new one is shown. The reverse order would lose the edits. The connection
  // is made after the box is filled, so adding the names does not trigger it.
  connect(ComboBoxAxis, &QComboBox::currentIndexChanged, this, [this](int index) {
    TakeAxis(m_axis);
    ShowAxis(index);
  });
  connect(CheckBoxAutomatic, &QCheckBox::toggled, this, [this](bool on) {
    EditMinimum->setEnabled(!on);
    EditMaximum->setEnabled(!on);
  });
  connect(ListSeries, &QListWidget::currentRowChanged, this, [this](int row) {
    TakeSeries(m_shownSeries);
    ShowSeries(row);
  });
  connect(ButtonColor, &QPushButton::clicked, this, [this] {
    if (m_shownSeries < 0) return;
    const QColor chosen = QColorDialog::getColor(
        charts::ToQColor(m_series[static_cast<std::size_t>(m_shownSeries)].color), this);
    // Cancelling the colour dialog returns an invalid colour, and the old one stays.
    if (!chosen.isValid()) return;
    m_series[static_cast<std::size_t>(m_shownSeries)].color = charts::FromQColor(chosen);
    ShowColor();
  });
  // The dialog stays open when Apply refuses the limits.
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    if (Apply()) accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  ShowAxis(0);
  // Series 0 is shown before its row is selected. Selecting the row runs the handler above, which
  // first saves the controls into the shown series, so they must already hold that series' values.
  // With no series, -1 disables the controls.
  ShowSeries(m_series.empty() ? -1 : 0);
  if (!m_series.empty()) ListSeries->setCurrentRow(0);
}

void TChartEditorDialog::ShowAxis(int index) {
  if (index < 0 || index >= static_cast<int>(m_axes.size())) return;
  m_filling = true;
  const AxisEdit& a = m_axes[static_cast<std::size_t>(index)];
  CheckBoxAutomatic->setChecked(a.automatic);
  EditMinimum->setText(a.minimum);
  EditMaximum->setText(a.maximum);
  // Set explicitly because toggled is not emitted when the new axis has the same "Automatic" state
  // as the last.
  EditMinimum->setEnabled(!a.automatic);
  EditMaximum->setEnabled(!a.automatic);
  CheckBoxLogarithmic->setChecked(a.logarithmic);
  EditAxisTitle->setText(a.title);
  m_axis = index;
  m_filling = false;
}

// An index outside the copy is ignored. The limits are taken as typed, so an unfinished value does
// not stop the user from changing axes.
void TChartEditorDialog::TakeAxis(int index) {
  if (index < 0 || index >= static_cast<int>(m_axes.size())) return;
  AxisEdit& a = m_axes[static_cast<std::size_t>(index)];
  a.automatic = CheckBoxAutomatic->isChecked();
  a.logarithmic = CheckBoxLogarithmic->isChecked();
  a.minimum = EditMinimum->text();
  a.maximum = EditMaximum->text();
  a.title = EditAxisTitle->text();
}

void TChartEditorDialog::ShowSeries(int index) {
  const bool any = index >= 0 && index < static_cast<int>(m_series.size());
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxVisible, ButtonColor, SpinWidth})
    w->setEnabled(any);
  // Set before ShowColor, which reads it to find the series.
  m_shownSeries = any ? index : -1;
  if (!any) return;
  const SeriesEdit& s = m_series[static_cast<std::size_t>(index)];
  CheckBoxVisible->setChecked(s.visible);
  SpinWidth->setValue(s.width);
  ShowColor();
}

// The colour is not taken here, because the colour button writes it into the copy at once.
void TChartEditorDialog::TakeSeries(int index) {
  if (index < 0 || index >= static_cast<int>(m_series.size())) return;
  SeriesEdit& s = m_series[static_cast<std::size_t>(index)];
  s.visible = CheckBoxVisible->isChecked();
  s.width = SpinWidth->value();
}

void TChartEditorDialog::ShowColor() {
  if (m_shownSeries < 0) return;
  const QColor c = charts::ToQColor(m_series[static_cast<std::size_t>(m_shownSeries)].color);
  ButtonColor->setStyleSheet(QString("background-color: %1").arg(c.name()));
}

// Works in two passes: all manual limits are checked before anything is written, so a refusal
// leaves the chart wholly unchanged.
bool TChartEditorDialog::Apply() {
  // Edits to the axis and series on screen reach the copy only on a switch, so they are collected
  // here first.
  TakeAxis(m_axis);
  TakeSeries(m_shownSeries);
  for (std::size_t i = 0; i < m_axes.size(); ++i) {
    const AxisEdit& a = m_axes[i];
    if (a.automatic) continue;
    // Limits of 5 and 5 are refused, and so is 0 to 10 on a logarithmic axis, while 0.1 to 10
    // passes. Written as a negated comparison, the test also refuses a value that is not a number.
    const double low = LimitValue(a.minimum), high = LimitValue(a.maximum);
    // Refused when not a range, and on a logarithmic scale when it reaches 0 or below.
    if (!(high > low) || (a.logarithmic && !(low > 0))) {
      CString message;
      message.Format(kLimitsRefused, kAxisNames[i]);
      platform::ShowMessage(std::string(message), "Error", platform::Buttons::Ok,
                            platform::Icon::Error);
      // Changing the box runs its handler, which saves the shown axis and brings up the refused
      // one with the typed limits intact.
      ComboBoxAxis->setCurrentIndex(static_cast<int>(i));
      Pages->setCurrentIndex(1);
      return false;
    }
  }
  m_chart.SetTitle(EditTitle->text());
  m_chart.titleVisible = CheckBoxTitle->isChecked();
  m_chart.legendVisible = CheckBoxLegend->isChecked();
  for (std::size_t i = 0; i < m_axes.size(); ++i) {
    const AxisEdit& a = m_axes[i];
    CChartAxis* axis = AxisOf(m_chart, static_cast<int>(i));
    axis->SetLogarithmic(a.logarithmic);
    axis->titleCaption = a.title;
    axis->automatic = a.automatic;
    // An automatic axis keeps its typed limits out of the chart; its range is left to
    // ComputeAutomaticRanges below.
    if (!a.automatic) axis->SetMinMax(LimitValue(a.minimum), LimitValue(a.maximum));
  }
  // The second condition stops the loop if the chart now has fewer series than when the dialog
  // opened.
  for (std::size_t i = 0; i < m_series.size() && static_cast<int>(i) < m_chart.SeriesCount(); ++i) {
    charts::CChartSeriesQt* s = m_chart.Series(static_cast<int>(i));
    const SeriesEdit& e = m_series[i];
    s->SetActive(e.visible);
    s->SetColor(e.color);
    s->penWidth = e.width;
  }
  // Follows the changes to axes and visibility and precedes the redraw, so the plot is drawn with
  // up-to-date ranges.
  m_chart.ComputeAutomaticRanges();
  m_chart.Replot();
  return true;
}

// Blocks until the dialog closes. True means that Apply has already changed and redrawn the chart,
// so the caller has nothing to copy back.
bool EditChart(charts::CChart& chart, QWidget* owner) {
  TChartEditorDialog dialog(chart, owner);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace zantrax
