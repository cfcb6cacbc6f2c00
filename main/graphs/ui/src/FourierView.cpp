// The spectrum view of a graph window: the time signal, its analyzer and the spectrum chart's
// series, the time chart, the analyzer's dialog and the mark tool.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/FourierAnalyzerDialog.h"

namespace zantrax {

using charts::CChart;
using charts::CChartSeriesQt;

// ---- The analyzer's dialog.

SpectrumAnalyzerDialog::SpectrumAnalyzerDialog(CSpectrumAnalyzer& analyzer, QWidget* parent)
    : QDialog(parent), m_analyzer(analyzer) {
  // The child widgets have this dialog as parent, so Qt deletes them with it.
  setObjectName("SpectrumAnalyzerDialog1");
  setWindowTitle("Spectrum Analyzer");
  auto* form = new QFormLayout(this);
  ComboBoxWindow = new QComboBox(this);
  ComboBoxWindow->setObjectName("ComboBoxWindow");
  ComboBoxWindow->addItems({"Rectangular", "Hanning", "Hamming", "Blackman"});
  ComboBoxZeroPadding = new QComboBox(this);
  ComboBoxZeroPadding->setObjectName("ComboBoxZeroPadding");
  ComboBoxZeroPadding->addItems({"1", "2", "4", "8"});
  ComboBoxAmplitude = new QComboBox(this);
  ComboBoxAmplitude->setObjectName("ComboBoxAmplitude");
  ComboBoxAmplitude->addItems({"Linear", "dB"});
  form->addRow("Window", ComboBoxWindow);
  form->addRow("Zero Padding", ComboBoxZeroPadding);
  form->addRow("Amplitude", ComboBoxAmplitude);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The controls take the analyzer's present settings before any signal is connected. Connected
  // earlier, the first change would run Apply while the other boxes still held their initial
  // entries, and overwrite the settings being loaded.
  const SpectrumSettings& s = analyzer.Settings();
  // The list order has to match the order of the SpectrumWindow enumerators, because the index is
  // cast straight to the enum here and back in Apply.
  ComboBoxWindow->setCurrentIndex(static_cast<int>(s.window));
  // Padding is matched by its text, not by index: a factor of 4 selects the entry "4". A factor
  // that is not in the list leaves the first entry selected.
  ComboBoxZeroPadding->setCurrentText(QString::number(s.zeroPadding));
  ComboBoxAmplitude->setCurrentIndex(s.decibels ? 1 : 0);
  for (QComboBox* box : {ComboBoxWindow, ComboBoxZeroPadding, ComboBoxAmplitude})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { Apply(); });
}

// Runs at each change of a box, so a choice reaches the analyzer at once and Close has nothing
// left to confirm. It edits a copy of the current settings, which keeps fields that have no
// control here.
void SpectrumAnalyzerDialog::Apply() {
  SpectrumSettings s = m_analyzer.Settings();
  s.window = static_cast<SpectrumWindow>(ComboBoxWindow->currentIndex());
  s.zeroPadding = ComboBoxZeroPadding->currentText().toInt();
  s.decibels = ComboBoxAmplitude->currentIndex() == 1;
  m_analyzer.SetSettings(s);
}

// ---- The mark tool.

void CSpectrumMarkTool::MarkAt(const CSpectrumAnalyzer& analyzer, double frequency) {
  m_marks.clear();
  const std::vector<double>& f = analyzer.Frequencies();
  const std::vector<double>& a = analyzer.Amplitudes();
  // The mark mode decides which points are returned for the clicked frequency. Each result is an
  // index that must be valid in both the frequency and the amplitude list.
  for (int i : analyzer.Marks(markMode, frequency)) {
    const auto at = static_cast<std::size_t>(i);
    m_marks.push_back({f[at], a[at],
                       "f = " + charts::FormatValue(f[at], frequencyFormat) + "\nA = " +
                           charts::FormatValue(a[at], amplitudeFormat)});
  }
  ShowMarks();
}

// Set the tool's series before switching the cursor on, since it is copied here. Switched off, the
// cursor is detached from the chart, so the repaint goes through the tool's own chart to wipe the
// line.
void CSpectrumMarkTool::SetCursorActive(bool on) {
  m_cursor.style = charts::CCursorTool::Style::Vertical;
  m_cursor.followMouse = true;
  m_cursor.series = series;
  m_cursor.SetParentChart(on ? ParentChart() : nullptr);
  m_cursor.active = on;
  if (CChart* chart = ParentChart()) chart->RepaintTools();
}

void CSpectrumMarkTool::Clear() {
  m_marks.clear();
  ShowMarks();
}

// Rebuilds points and labels from m_marks, which makes it serve MarkAt and Clear alike. Without a
// chart the old labels are still dropped, but no new ones are made.
void CSpectrumMarkTool::ShowMarks() {
  if (marksSeries) {
    marksSeries->Clear();
    for (const Mark& m : m_marks) marksSeries->AddXY(m.frequency, m.amplitude);
  }
  m_labels.clear();
  CChart* chart = ParentChart();
  if (!chart) return;
  // Each label sits above and right of its point, placed anew at each drawing so that it
  // follows a zoom or a resize.
  for (const Mark& m : m_marks) {
    auto label = std::make_unique<charts::CAnnotationTool>();
    label->text = m.label;
    label->customPosition = true;
    // The lambda outlives this loop, so it holds the frequency and amplitude by value instead of a
    // reference to the mark. A point at pixel (200, 150) gets its label at (206, 116).
    label->place = [chart, f = m.frequency, a = m.amplitude] {
      return QPoint(chart->BottomAxis()->CalcPosValue(f) + 6,
                    chart->LeftAxis()->CalcPosValue(a) - 34);
    };
    label->active = true;
    label->SetParentChart(chart);
    m_labels.push_back(std::move(label));
  }
  chart->Replot();
}

// ---- The window's handlers.

CSpectrumMarkTool* GraphWindow::FindSpectrumMarkTool() const {
  // The class name is what makes the static_cast valid, so no other tool type may report the same
  // name. The result is null when the chart has no mark tool.
  for (charts::CChartTool* t : SpectrumChart1->Tools())
    if (t->ClassName() == CSpectrumMarkTool::kClassName) return static_cast<CSpectrumMarkTool*>(t);
  return nullptr;
}

void GraphWindow::ShowSpectrumOf(std::vector<double> samples, double samplingTime) {
  SwitchChart(SpectrumChart1);
  SpectrumChart1->raise();
  SpectrumChart1->show();
  ResetAxisSettings();
  // Series1 stands for all four series: they are created together at the first call and only
  // refilled later.
  if (!Series1) {
    Series1 = SpectrumChart1->AddSeries(CChartSeriesQt::Kind::FastLine);
    Series1->title = "Series1";
    Series1->SetColor(0x0000FF);
    Series1->showInLegend = false;  // the chart holds one spectrum: no legend entry
    Series3 = SpectrumChart1->AddSeries(CChartSeriesQt::Kind::Point);
    Series3->title = "Series2";
    Series3->marksVisible = true;
    Series3->showInLegend = false;
    Series2 = SignalChart1->AddSeries(CChartSeriesQt::Kind::FastLine);
    Series2->title = "SeriesTime";
    Series2->SetColor(0x0000FF);
    Series4 = SignalChart1->AddSeries(CChartSeriesQt::Kind::Point);
    ChartTool2.series = Series1;
    ChartTool2.marksSeries = Series3;
  }
  // After the move the parameter no longer holds the data, so everything below reads Signal1.
  Signal1.values = std::move(samples);
  Signal1.samplingTime = samplingTime;
  SpectrumAnalyzer1.SetInput(Signal1.values, samplingTime);
  SpectrumAnalyzer1ParameterUpdate();
  // The time chart shows Signal1.
  Series2->Clear();
  // The sampling time is the length of the whole record, not the gap between samples: 1000 samples
  // over 0.5 give a step of 0.0005. An empty signal gets step 0 and avoids the division by zero.
  const double step =
      Signal1.values.empty() ? 0.0 : samplingTime / static_cast<double>(Signal1.values.size());
  for (std::size_t k = 0; k < Signal1.values.size(); ++k)
    Series2->AddXY(static_cast<double>(k) * step, Signal1.values[k]);
}

// Recomputes the spectrum first, then copies it into the series. The marks are cleared because
// they were taken from the previous spectrum.
void GraphWindow::SpectrumAnalyzer1ParameterUpdate() {
  SpectrumAnalyzer1.Update();
  if (Series1) {
    Series1->Clear();
    const std::vector<double>& f = SpectrumAnalyzer1.Frequencies();
    const std::vector<double>& a = SpectrumAnalyzer1.Amplitudes();
    for (std::size_t i = 0; i < f.size(); ++i) Series1->AddXY(f[i], a[i]);
    ChartTool2.Clear();
  }
  // The selected series and the axis updates belong to the chart in view, so they are left alone
  // while another chart is current.
  if (m_chart != SpectrumChart1) return;
  m_selectedSeries = Series1;
  UpdateHorizontalAxes();
  UpdateVerticalAxes();
}

void GraphWindow::ButtonSpectrumClick() {
  SpectrumAnalyzerDialog dialog(SpectrumAnalyzer1, this);
  // The pointer refers to a dialog on the stack. It is valid only while exec() runs and is reset
  // before the dialog goes out of scope.
  SpectrumAnalyzerDialog1 = &dialog;
  dialog.exec();
  SpectrumAnalyzerDialog1 = nullptr;
}

void GraphWindow::ButtonTimeClick() {
  SignalChart1->setGeometry(SpectrumChart1->rect());
  SignalChart1->setEnabled(true);
  SignalChart1->show();
  SignalChart1->raise();
  ButtonToggleSpectrum->setEnabled(true);
  ButtonToggleSpectrum->show();
  // Raised after the time chart, which would otherwise cover the button that leads back to the
  // spectrum.
  ButtonToggleSpectrum->raise();
  // Fit the time chart to the signal.
  if (Series2 && Series2->Count() > 0) {
    SignalChart1->BottomAxis()->SetMinMax(Series2->MinX(), Series2->MaxX());
    double lo = Series2->MinY(), hi = Series2->MaxY();
    // A tenth of the span is added at both ends: -1 to 1 becomes -1.2 to 1.2. A flat signal has no
    // span, so one at 3 is shown from 2 to 4.
    const double margin = hi > lo ? 0.1 * (hi - lo) : 1.0;
    SignalChart1->LeftAxis()->SetMinMax(lo - margin, hi + margin);
  }
  SignalChart1->Replot();
}

void GraphWindow::ButtonToggleSpectrumClick() {
  SignalChart1->hide();
  SignalChart1->setEnabled(false);
  ButtonToggleSpectrum->hide();
  ButtonToggleSpectrum->setEnabled(false);
}

// Only later marks use the new mode; those already shown stay. The box's entries must follow the
// order of SpectrumMarkMode.
void GraphWindow::ComboBoxMarkModeChange() {
  if (CSpectrumMarkTool* tool = FindSpectrumMarkTool())
    tool->markMode = static_cast<SpectrumMarkMode>(ComboBoxMarkMode->currentIndex());
}

void GraphWindow::SpectrumChart1Click() { MakeActiveView(); }

void GraphWindow::SpectrumMarkPress(int x) {
  CSpectrumMarkTool* tool = FindSpectrumMarkTool();
  if (!tool || !tool->active) return;
  // The tool works in frequencies, so the pixel column is converted on the bottom axis first.
  tool->MarkAt(SpectrumAnalyzer1, SpectrumChart1->BottomAxis()->CalcPosPoint(x));
}

void GraphWindow::SpectrumDoubleClick() {
  CSpectrumMarkTool* tool = FindSpectrumMarkTool();
  if (tool && tool->active && tool->doubleClickClear) tool->Clear();
}

}  // namespace zantrax
