/*
 * Shows the legend panel beside a graph: the plots, their values at the cursor, the extremes of
 * the selected plot and the parameters of its run. SetGraph binds the panel to a graph window and
 * fills it, UpdateValues rewrites the read-out for a new x, and the handlers pass the user's
 * choices back to the window and its document. The window and chart pointers are shared by nearly
 * all methods and are cleared when the window is destroyed. The plot list and the value table are
 * separate widgets paired by row number, so their rows must be kept in step.
 */
#include "zantrax/grapheditors/PlotLegendForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ValueFormats.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

using charts::CChartSeriesQt;

namespace {

QString Q(const CString& text) { return QString::fromStdString(std::string(text)); }

// Raises a flag for the length of a block. It puts back the earlier value instead of false, so a
// scope nested in another leaves the flag up until the outer one ends.
class UpdatingScope {
 public:
  explicit UpdatingScope(bool& flag) : m_flag(flag), m_saved(flag) { flag = true; }
  ~UpdatingScope() { m_flag = m_saved; }
  UpdatingScope(const UpdatingScope&) = delete;
  UpdatingScope& operator=(const UpdatingScope&) = delete;

 private:
  bool& m_flag;
  bool m_saved;
};

QLabel* ValueLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setMinimumWidth(80);
  return label;
}

}  // namespace

TFormPlotLegend::TFormPlotLegend(GraphSideFormHost host, QWidget* parent)
    : PlotLegendForm(parent), m_host(std::move(host)) {
  m_mayBeFreed = true;
  setObjectName("FormPlotLegend");
  setWindowTitle("Legend");
  // Build has to run first, because FormCreate works on the list box it creates.
  Build();
  FormCreate();
}

void TFormPlotLegend::Build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  LMDButtonClose = new QPushButton("X", this);
  LMDButtonClose->setObjectName("LMDButtonClose");
  LMDButtonClose->setToolTip("Press to Close panel");
  LMDButtonClose->setFixedWidth(24);
  top->addWidget(LMDButtonClose);
  column->addLayout(top);

  // The plot list and the values beside it scroll together.
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  ScrollBox1->setWidgetResizable(true);
  // Made without a parent; the scroll area takes ownership in setWidget below.
  m_lists = new QWidget;
  auto* row = new QHBoxLayout(m_lists);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  ChartListBox1 = new ChartListBox(m_lists);
  ChartListBox1->setObjectName("ChartListBox1");
  // Neither list scrolls by itself. SizeLists gives both their full height and the scroll area
  // moves them as one, which keeps each value beside its plot.
  ChartListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ChartListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ChartListBox1->setUniformItemSizes(true);
  // The same line height is set for the table's rows below; if the two differed, the values would
  // drift away from their plots.
  ChartListBox1->setStyleSheet(QString("QListWidget::item { height: %1px; }").arg(kLineHeight));
  row->addWidget(ChartListBox1, 1, Qt::AlignTop);
  StringGridPlotValues = new QTableWidget(0, 1, m_lists);
  StringGridPlotValues->setObjectName("StringGridPlotValues");
  StringGridPlotValues->horizontalHeader()->hide();
  StringGridPlotValues->verticalHeader()->hide();
  StringGridPlotValues->verticalHeader()->setDefaultSectionSize(kLineHeight);
  StringGridPlotValues->setColumnWidth(0, 115);
  StringGridPlotValues->setFixedWidth(117);
  StringGridPlotValues->setShowGrid(false);
  StringGridPlotValues->setStyleSheet("QTableWidget::item { border-bottom: 1px solid #c0c0c0; }");
  StringGridPlotValues->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGridPlotValues->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Disabled for the user; its current row is set by SyncGridRow.
  StringGridPlotValues->setEnabled(false);
  row->addWidget(StringGridPlotValues, 0, Qt::AlignTop);
  ScrollBox1->setWidget(m_lists);
  column->addWidget(ScrollBox1, 1);

  auto* fields = new QFormLayout;
  LMDLabelMaxValue = ValueLabel(this, "LMDLabelMaxValue");
  fields->addRow("Y Maximum", LMDLabelMaxValue);
  LMDLabelMinValue = ValueLabel(this, "LMDLabelMinValue");
  fields->addRow("Y Minimum", LMDLabelMinValue);
  LMDLabelXvalue = ValueLabel(this, "LMDLabelXvalue");
  fields->addRow("X-Value", LMDLabelXvalue);
  auto* digits = new QHBoxLayout;
  LMDSpinEditNumDigits = new QSpinBox(this);
  LMDSpinEditNumDigits->setObjectName("LMDSpinEditNumDigits");
  LMDSpinEditNumDigits->setRange(0, 20);
  // The spin box holds a negative m_digits at 0, but its handler is connected further down, so
  // m_digits itself stays negative and SetGraph can still tell that no count was set.
  LMDSpinEditNumDigits->setValue(m_digits);
  digits->addWidget(LMDSpinEditNumDigits);
  LMDSpeedButton11 = new QPushButton("?", this);
  LMDSpeedButton11->setObjectName("LMDSpeedButton11");
  LMDSpeedButton11->setFixedWidth(24);
  digits->addWidget(LMDSpeedButton11);
  fields->addRow("# Digits", digits);
  auto* type = new QHBoxLayout;
  ComboBoxType = new QComboBox(this);
  ComboBoxType->setObjectName("ComboBoxType");
  for (const char* t : {"Real , Imag", "Mag , Phase", "Impedance", "Admittance"})
    ComboBoxType->addItem(t);
  ComboBoxType->setCurrentIndex(0);
  type->addWidget(ComboBoxType, 1);
  LMDSpeedButton1 = new QPushButton("?", this);
  LMDSpeedButton1->setObjectName("LMDSpeedButton1");
  LMDSpeedButton1->setFixedWidth(24);
  type->addWidget(LMDSpeedButton1);
  fields->addRow("Data Type", type);
  column->addLayout(fields);
  ListBoxPlotInfo = new QListWidget(this);
  ListBoxPlotInfo->setObjectName("ListBoxPlotInfo");
  ListBoxPlotInfo->setMaximumHeight(80);
  column->addWidget(ListBoxPlotInfo);
  CheckBoxAutoZoom = new QCheckBox("Auto Zoom", this);
  CheckBoxAutoZoom->setObjectName("CheckBoxAutoZoom");
  CheckBoxAutoHighlight = new QCheckBox("Auto Highlight", this);
  CheckBoxAutoHighlight->setObjectName("CheckBoxAutoHighlight");
  column->addWidget(CheckBoxAutoZoom);
  column->addWidget(CheckBoxAutoHighlight);

  ChartListBox1->onClick = [this] { ChartListBox1Click(); };
  // Both check boxes use clicked, not toggled: the setChecked calls in SetGraph then run no
  // handler, and binding a graph neither refits its axis nor writes to it.
  connect(CheckBoxAutoZoom, &QCheckBox::clicked, this, [this] { CheckBoxAutoZoomClick(); });
  connect(CheckBoxAutoHighlight, &QCheckBox::clicked, this,
          [this] { CheckBoxAutoHighlightClick(); });
  connect(LMDSpinEditNumDigits, &QSpinBox::valueChanged, this,
          [this](int) { LMDSpinEditNumDigitsChange(); });
  connect(ComboBoxType, &QComboBox::currentIndexChanged, this, [this](int) { ComboBoxTypeChange(); });
  connect(LMDSpeedButton11, &QPushButton::clicked, this, [this] { LMDSpeedButton11Click(); });
  connect(LMDSpeedButton1, &QPushButton::clicked, this, [this] { LMDSpeedButton1Click(); });
  connect(LMDButtonClose, &QPushButton::clicked, this, [this] { LMDButtonCloseClick(); });
}

void TFormPlotLegend::FormCreate() {
  // The list only shows and selects: no adding, deleting, dragging, type or colour changes.
  ChartListBox1->allowDelete = false;
  ChartListBox1->setDragEnabled(false);
  QPalette palette = ChartListBox1->palette();
  palette.setColor(QPalette::Text, Qt::blue);
  ChartListBox1->setPalette(palette);
}

void TFormPlotLegend::showEvent(QShowEvent* event) {
  PlotLegendForm::showEvent(event);
  FormShow();
}

void TFormPlotLegend::FormShow() {
  CGraphDoc* doc = m_graphForm ? m_graphForm->Document() : nullptr;
  if (!doc) return;
  // setCurrentIndex below runs ComboBoxTypeChange at once. The raised flag makes it return, so
  // loading the document's setting does not store it back.
  const UpdatingScope updating(m_updating);
  m_digits = doc->m_sigDigits;
  LMDSpinEditNumDigits->setValue(m_digits);
  // The box has entries 0 to 3, so a stored value of 7 would show entry 3.
  ComboBoxType->setCurrentIndex(std::clamp<int>(doc->m_valueDisplay, 0, 3));
  ComboBoxType->setEnabled(doc->m_graphType == CGraphDoc::kPolar ||
                           doc->m_graphType == CGraphDoc::kSmith);
}

// ---- Binding.

void TFormPlotLegend::SizeLists() {
  // Counts every series of the chart, derived ones included, and 0 without a chart.
  // RefreshLegendList, which SetGraph calls later, counts the table rows again without the derived
  // series.
  const int n = m_chart ? m_chart->SeriesCount() : 0;
  const int height = std::max(1, n * kLineHeight + 2 * ChartListBox1->frameWidth());
  ChartListBox1->setFixedHeight(height);
  StringGridPlotValues->setRowCount(n);
  StringGridPlotValues->setFixedHeight(height);
  m_lists->setMinimumHeight(height);
}

// The link from a curve to its signal is the title alone. The result is null without a document,
// and ListRunParameters accepts that null.
TQVSignal* TFormPlotLegend::PlotOf(const CChartSeriesQt& series) const {
  CGraphDoc* doc = m_graphForm ? m_graphForm->Document() : nullptr;
  return doc ? doc->FindSignal(CString(series.title.toStdString()), 0) : nullptr;
}

// With withDigits set and a document bound, the values use the panel's digit count and the
// document's number format; otherwise they get the plain engineering form.
void TFormPlotLegend::ShowExtremes(const CChartSeriesQt& series, bool withDigits) {
  CGraphDoc* doc = m_graphForm ? m_graphForm->Document() : nullptr;
  auto text = [&](double v) {
    if (withDigits && doc)
      return Q(FormatValue(doc, v, static_cast<unsigned>(m_digits), false, doc->m_numberFormat));
    return Q(FormatEngineeringBare(v));
  };
  LMDLabelMaxValue->setText(text(series.MaxY()));
  LMDLabelMinValue->setText(text(series.MinY()));
}

void TFormPlotLegend::SetGraph(TGraphForm* graph) {
  auto* window = dynamic_cast<GraphWindow*>(graph);
  CGraphDoc* doc = window ? window->Document() : nullptr;
  // A graph that is no GraphWindow, or has no document, leaves the present binding as it is.
  if (!doc) return;
  const UpdatingScope updating(m_updating);
  if (window != m_graphForm) {
    // The watch on the former window is dropped first; otherwise its destruction would clear the
    // binding to the new one.
    disconnect(m_graphWatch);
    // By the time destroyed is emitted the window is no longer a GraphWindow, so the handler just
    // forgets the pointers and empties both lists without calling it. Having this as context ends
    // the connection with the panel.
    m_graphWatch = connect(window, &QObject::destroyed, this, [this] {
      m_graphForm = nullptr;
      m_chart = nullptr;
      ChartListBox1->SetChart(nullptr);
      StringGridPlotValues->setRowCount(0);
    });
  }
  m_graphForm = window;
  m_chart = window->CurrentChart();
  ChartListBox1->SetChart(m_chart);
  // The list must have its chart before a series can be selected in it, and SelectedSeries below
  // depends on that selection.
  ChartListBox1->SelectSeries(window->m_selectedSeries);
  SizeLists();
  if (CChartSeriesQt* s = ChartListBox1->SelectedSeries()) {
    ShowExtremes(*s, false);
    LMDLabelXvalue->clear();
    if (CSimulationResult* result = doc->GetSimulationResult()) {
      ListBoxPlotInfo->clear();
      ListRunParameters(result, PlotOf(*s), 0);
    }
  }
  CheckBoxAutoZoom->setChecked(window->m_zoomToSelection);
  CheckBoxAutoHighlight->setChecked(window->m_highlightSelection);
  RefreshLegendList();
  // A digit count already set in the panel survives a change of graph; the document's count is
  // taken just while m_digits is negative. FormShow, in contrast, takes the document's count each
  // time the panel is shown.
  if (m_digits < 0) m_digits = doc->m_sigDigits;
  LMDSpinEditNumDigits->setValue(m_digits);
  ComboBoxType->setCurrentIndex(std::clamp<int>(doc->m_valueDisplay, 0, 3));
  ComboBoxType->setEnabled(doc->m_graphType == CGraphDoc::kPolar ||
                           doc->m_graphType == CGraphDoc::kSmith);
}

void TFormPlotLegend::RefreshLegendList() {
  // The table is rebuilt from nothing, one row for each series that is not derived, while the
  // lines of derived series are removed from the list. With three series, one of them derived, two
  // rows and two lines remain.
  StringGridPlotValues->setRowCount(0);
  if (!m_chart) return;
  for (int i = m_chart->SeriesCount() - 1; i >= 0; --i) {
    CChartSeriesQt* s = m_chart->Series(i);
    if (GraphWindow::IsDerivedSeries(*s))
      ChartListBox1->RemoveLinesTitled(s->title);
    else
      StringGridPlotValues->setRowCount(StringGridPlotValues->rowCount() + 1);
  }
  // New rows come without items, so each gets an empty one for UpdateValues to write to.
  for (int r = 0; r < StringGridPlotValues->rowCount(); ++r)
    if (!StringGridPlotValues->item(r, 0))
      StringGridPlotValues->setItem(r, 0, new QTableWidgetItem);
  CGraphDoc* doc = m_graphForm ? m_graphForm->Document() : nullptr;
  CChartSeriesQt* selected = m_graphForm ? m_graphForm->m_selectedSeries : nullptr;
  // The selection is restored just when the document remembers the very plot the window has
  // selected.
  if (doc && selected && doc->m_selectedPlotName == selected->title.toStdString()) {
    ChartListBox1->SelectSeries(selected);
    SyncGridRow(ChartListBox1->currentRow());
  }
}

// Moves both lists to one row. A row outside the table, such as -1 for no selection, leaves the
// table where it is.
void TFormPlotLegend::SyncGridRow(int row) {
  ChartListBox1->SelectRow(row);
  if (row >= 0 && row < StringGridPlotValues->rowCount())
    StringGridPlotValues->setCurrentCell(row, 0);
}

// Follows the plot's run indices down the run tree, one level per call. With indices {2, 0}, the
// call at depth 0 goes to child 2 of the top run and the next to child 0 of that. The recursion
// comes before the listing, so the innermost run's parameters appear first and those of the
// starting result last.
void TFormPlotLegend::ListRunParameters(CSimulationResult* result, TQVSignal* plot, int depth) {
  // Also ends the recursion: depth stops at the number of run indices a signal holds.
  if (!plot || !result || depth < 0 || depth >= TQVSignal::kRunIndexCount) return;
  const int run = plot->runIndices[static_cast<std::size_t>(depth)];
  if (CSimResParent* runs = result->GetDoc(); runs && runs->GetChildCount() > 0)
    if (CSimResParent* child = runs->GetChild(run); child && child->GetSimResult())
      ListRunParameters(child->GetSimResult(), plot, depth + 1);
  for (int i = 0; i < result->GetSignalCount(); ++i) {
    TQVSignal* signal = result->GetSignalAt(i);
    // Just primitive signals marked as swept parameters are listed; the sample at the run index is
    // that run's parameter value. An analog signal without such a sample is skipped.
    if (!signal || !signal->IsPrimitive || !signal->sweptParameter) continue;
    CString value;
    if (signal->IsDigital())
      value = signal->GetValueText(run);
    else if (run >= 0 && run < signal->GetLength())
      value = FormatEngineering(signal->GetReal(run), false);
    else
      continue;
    ListBoxPlotInfo->addItem(Q(signal->GetFullTitle()) + " = " + Q(value));
  }
}

// ---- The value read-out.

std::optional<double> TFormPlotLegend::InterpolateAt(const CChartSeriesQt& series, double x) {
  // Needs x values in ascending order, as it stops at the first point beyond x. An exact hit
  // returns its own value; an x before the first point or after the last returns nothing.
  for (int i = 0; i < series.Count(); ++i) {
    const double xi = series.XValue(i);
    if (xi == x) return series.YValue(i);
    if (xi > x) {
      if (i == 0) return std::nullopt;
      const double xp = series.XValue(i - 1), yp = series.YValue(i - 1), yi = series.YValue(i);
      // At this point xp < x < xi, so the divisor is not zero. For the points (1, 10) and (3, 20)
      // and x = 2 this is 20 + (2 - 3) * (10 - 20) / (1 - 3) = 15.
      return yi + (x - xi) * (yp - yi) / (xp - xi);
    }
  }
  return std::nullopt;
}

void TFormPlotLegend::UpdateValues(TGraphForm* graph, double x) {
  // Calls for a graph other than the bound one are ignored.
  if (!m_graphForm || graph != static_cast<TGraphForm*>(m_graphForm)) return;
  GraphWindow& window = *m_graphForm;
  CGraphDoc* doc = window.Document();
  // Read anew on each call, since the window may show another chart than when it was bound.
  m_chart = window.CurrentChart();
  if (!doc || !m_chart) return;
  const bool fourier = m_chart == window.SpectrumChart1;
  // Stays -1 on the spectrum chart, which has no point index here; the X-Value is then taken from
  // x itself.
  int r = -1;
  if (!fourier) {
    // With nothing selected, the series the nearest-point tool holds becomes the window's
    // selection. If there is none either, the read-out is left alone.
    if (!window.m_selectedSeries && window.ChartToolNearest.series)
      window.m_selectedSeries = window.ChartToolNearest.series;
    if (!window.m_selectedSeries) return;
    // The index of the point nearest the mouse. Smith and polar series are read at this point, and
    // the X-Value is the index signal's sample at the same place.
    r = GraphWindow::NearestPointIndex(*window.m_selectedSeries, window.m_mouseX, window.m_mouseY);
  }
  auto format = [doc](double v, int digits) {
    return Q(FormatValue(doc, v, static_cast<unsigned>(digits), false, doc->m_numberFormat));
  };
  // Line i of the list belongs to row i of the table, so the loop ends with the shorter of the
  // two.
  for (int i = 0; i < ChartListBox1->count() && i < StringGridPlotValues->rowCount(); ++i) {
    CChartSeriesQt* s = ChartListBox1->SeriesAt(i);
    if (!s) continue;
    QTableWidgetItem* cell = StringGridPlotValues->item(i, 0);
    if (!cell) StringGridPlotValues->setItem(i, 0, cell = new QTableWidgetItem);
    const auto kind = s->GetKind();
    double first = 0, second = 0;
    // Line series are interpolated at x. One that is derived, empty or starts beyond x keeps the
    // text its cell had, and so does one that ends before x.
    if ((kind == CChartSeriesQt::Kind::Line || kind == CChartSeriesQt::Kind::FastLine) &&
        !GraphWindow::IsDerivedSeries(*s) && s->Count() > 0 && s->MinX() <= x) {
      if (const std::optional<double> v = InterpolateAt(*s, x)) cell->setText(format(*v, m_digits));
    } else if ((kind == CChartSeriesQt::Kind::Smith || kind == CChartSeriesQt::Kind::Polar) &&
               GraphWindow::ComplexPointValues(*s, r, doc->m_valueDisplay, first, second)) {
      // Complex points give two numbers in the document's digit count, while the line values above
      // use the panel's.
      cell->setText(format(first, doc->m_sigDigits) + " " + format(second, doc->m_sigDigits));
    }
  }
  if (CChartSeriesQt* selected = ChartListBox1->SelectedSeries()) {
    if (fourier) {
      LMDLabelXvalue->setText(format(x, doc->m_sigDigits));
    } else if (TQVSignal* index = doc->GetIndexSignal(); index && r >= 0 && r < index->GetLength()) {
      LMDLabelXvalue->setText(format(index->GetReal(r), doc->m_sigDigits));
    }
    ShowExtremes(*selected, true);
  }
}

// ---- Handlers.

void TFormPlotLegend::ChartListBox1Click() {
  if (!m_graphForm) return;
  GraphWindow& window = *m_graphForm;
  CChartSeriesQt* s = ChartListBox1->SelectedSeries();
  // The window's selection is changed first, because the plot name stored in the document further
  // down is read from the window.
  window.SelectSeries(s);
  SyncGridRow(ChartListBox1->currentRow());
  if (s) ShowExtremes(*s, false);
  window.FitVerticalAxis();
  // An active crosshair moves along to the chosen series; an inactive one is not touched.
  if (window.ChartToolCursorXhair.active) window.ChartToolCursorXhair.series = s;
  CGraphDoc* doc = window.Document();
  if (!doc) return;
  // Empty when nothing is selected. RefreshLegendList compares this name to decide whether to
  // restore the selection.
  doc->m_selectedPlotName =
      window.m_selectedSeries ? window.m_selectedSeries->title.toStdString() : std::string();
  if (!doc->GetSimulationResult()) return;
  m_chart = window.CurrentChart();
  ListBoxPlotInfo->clear();
  CSimResParent* runs = doc->GetSimResParent();
  // The walk begins at the root run with depth 0, so the plot's first run index picks among the
  // root's children.
  CSimResParent* root = runs ? runs->GetRoot() : nullptr;
  if (s && root) ListRunParameters(root->GetSimResult(), PlotOf(*s), 0);
}

void TFormPlotLegend::CheckBoxAutoZoomClick() {
  if (!m_graphForm) return;
  m_graphForm->m_zoomToSelection = CheckBoxAutoZoom->isChecked();
  m_graphForm->FitVerticalAxis();
  // Keeps the application's zoom button in the same state as the check box; there may be no
  // application object.
  if (GraphApplication* app = GraphsUiContext::Get().app)
    app->SetButtonDown("LMDSpeedButtonZoomToSel", m_graphForm->m_zoomToSelection);
}

void TFormPlotLegend::CheckBoxAutoHighlightClick() {
  if (!m_graphForm) return;
  m_graphForm->m_highlightSelection = CheckBoxAutoHighlight->isChecked();
  ChartListBox1->SelectSeries(m_graphForm->m_selectedSeries);
  m_graphForm->UpdateHighlight();
}

// Just stores the count. The numbers on show change with the next UpdateValues.
void TFormPlotLegend::LMDSpinEditNumDigitsChange() { m_digits = LMDSpinEditNumDigits->value(); }

void TFormPlotLegend::ComboBoxTypeChange() {
  // While the panel itself is setting the box, nothing may be written to the document.
  if (m_updating || !m_graphForm || !m_graphForm->Document()) return;
  int entry = ComboBoxType->currentIndex();
  const charts::CChart* chart = m_graphForm->CurrentChart();
  // The types a chart does not read fall back to "Real , Imag".
  if ((chart == m_graphForm->ChartPolar && entry > 1) ||
      (chart == m_graphForm->ChartSmith && entry == 1)) {
    // On the polar chart entry 2, "Impedance", goes back to 0 and entry 1 is kept; on the Smith
    // chart entry 1 goes back and 2 and 3 are kept.
    entry = 0;
    // Changing the index calls this handler again. The flag stops that inner call, and the
    // document is written once, below.
    const UpdatingScope updating(m_updating);
    ComboBoxType->setCurrentIndex(0);
  }
  m_graphForm->Document()->m_valueDisplay = static_cast<std::uint8_t>(entry);
}

void TFormPlotLegend::LMDSpeedButton11Click() { ShowControlHint(kDigitsHint, LMDSpeedButton11); }

void TFormPlotLegend::LMDSpeedButton1Click() { ShowControlHint(kInfoHint, LMDSpeedButton1); }

void TFormPlotLegend::LMDButtonCloseClick() {
  // The flag is down just while the host hides the panel. It is written again after the callback,
  // so the callback must not delete the panel.
  m_closable = false;
  if (m_host.hideSidePanel) m_host.hideSidePanel();
  m_closable = true;
}

}  // namespace zantrax
