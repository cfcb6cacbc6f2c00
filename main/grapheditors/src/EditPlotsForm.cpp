#include "zantrax/grapheditors/EditPlotsForm.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/NamedColorBox.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphDefaults.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zantrax {

using charts::CChartAxis;
using charts::CChartSeriesQt;

namespace {

// Sets a flag for the scope and gives it back its value at the end.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : m_flag(flag), m_saved(flag) { flag = value; }
  ~FlagScope() { m_flag = m_saved; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& m_flag;
  bool m_saved;
};

// Cleared for the scope and set again at its end, on every way out.
class NotClosable {
 public:
  explicit NotClosable(bool& closable) : m_closable(closable) { closable = false; }
  ~NotClosable() { m_closable = true; }
  NotClosable(const NotClosable&) = delete;
  NotClosable& operator=(const NotClosable&) = delete;

 private:
  bool& m_closable;
};

QComboBox* DropDown(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

TEditPlotsForm::TEditPlotsForm(GraphSideFormHost host, QWidget* parent)
    : PlotsEditorForm(parent), m_host(std::move(host)) {
  m_mayBeFreed = true;
  setObjectName("EditPlotsForm");
  setWindowTitle("Edit Plots");
  Build();
}

void TEditPlotsForm::Build() {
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

  PageControlGraphSetup = new QTabWidget(this);
  PageControlGraphSetup->setObjectName("PageControlGraphSetup");
  PageControlGraphSetup->setDocumentMode(true);
  column->addWidget(PageControlGraphSetup, 1);

  // "Edit Plot".
  TabSheetPlotIndividual = new QWidget;
  TabSheetPlotIndividual->setObjectName("TabSheetPlotIndividual");
  auto* page = new QVBoxLayout(TabSheetPlotIndividual);
  page->setContentsMargins(2, 2, 2, 2);
  ChartListBox1 = new ChartListBox(TabSheetPlotIndividual);
  ChartListBox1->setObjectName("ChartListBox1");
  ChartListBox1->allowDelete = true;
  page->addWidget(ChartListBox1, 1);
  auto* fields = new QFormLayout;
  ColorBoxPlot = DropDown(TabSheetPlotIndividual, "ColorBoxPlot");
  FillNamedColors(*ColorBoxPlot);
  SelectNamedColor(*ColorBoxPlot, Rgb(255, 0, 0));
  fields->addRow("Plot Color", ColorBoxPlot);
  ComboBoxPlotThickness = DropDown(TabSheetPlotIndividual, "ComboBoxPlotThickness");
  for (const char* w : {"0", "1", "2", "3", "4", "5"}) ComboBoxPlotThickness->addItem(w);
  fields->addRow("Plot Line Thickness", ComboBoxPlotThickness);
  ComboBoxPlotStyle = DropDown(TabSheetPlotIndividual, "ComboBoxPlotStyle");
  for (const char* s : kLineStyles) ComboBoxPlotStyle->addItem(s);
  fields->addRow("Plot Line Style", ComboBoxPlotStyle);
  ComboBoxYAxis = DropDown(TabSheetPlotIndividual, "ComboBoxYAxis");
  fields->addRow("Plot Y-Axis", ComboBoxYAxis);
  ComboBoxXAxis = DropDown(TabSheetPlotIndividual, "ComboBoxXAxis");
  fields->addRow("Plot X-Axis", ComboBoxXAxis);
  EditPlotName = new QLineEdit(TabSheetPlotIndividual);
  EditPlotName->setObjectName("EditPlotName");
  fields->addRow("Plot Name", EditPlotName);
  page->addLayout(fields);
  auto* markers = new QGridLayout;
  auto marker = [&](QCheckBox*& box, QComboBox*& styles, const char* caption, const char* boxName,
                    const char* stylesName, int row) {
    box = new QCheckBox(caption, TabSheetPlotIndividual);
    box->setObjectName(boxName);
    styles = DropDown(TabSheetPlotIndividual, stylesName);
    for (const char* s : kLabelStyles) styles->addItem(s);
    styles->setEnabled(false);
    markers->addWidget(box, row, 0);
    markers->addWidget(styles, row, 1);
  };
  marker(CheckBoxMaxima, ComboBoxMaxStyle, "Show Maxima", "CheckBoxMaxima", "ComboBoxMaxStyle", 0);
  marker(CheckBoxMinima, ComboBoxMinStyle, "Show Minima", "CheckBoxMinima", "ComboBoxMinStyle", 1);
  marker(CheckBoxZero, ComboBoxZeroStyle, "Show Zeros", "CheckBoxZero", "ComboBoxZeroStyle", 2);
  page->addLayout(markers);
  CheckBoxAutoZoom = new QCheckBox("Auto Zoom mode", TabSheetPlotIndividual);
  CheckBoxAutoZoom->setObjectName("CheckBoxAutoZoom");
  CheckBoxAutoHighlight = new QCheckBox("Auto Highlight", TabSheetPlotIndividual);
  CheckBoxAutoHighlight->setObjectName("CheckBoxAutoHighlight");
  page->addWidget(CheckBoxAutoZoom);
  page->addWidget(CheckBoxAutoHighlight);
  auto button = [&](const char* caption, const char* name) {
    auto* b = new QPushButton(caption, TabSheetPlotIndividual);
    b->setObjectName(name);
    page->addWidget(b);
    return b;
  };
  LMDSpeedButtonZoom = button("Zoom to Plot", "LMDSpeedButtonZoom");
  LMDSpeedButtonNewYaxis = button("New Left Axis", "LMDSpeedButtonNewYaxis");
  LMDButtonEditExpression2 = button("Edit Expression...", "LMDButtonEditExpression2");
  CheckBoxGroupSignalsOld = new QCheckBox("Group Family Signals", TabSheetPlotIndividual);
  CheckBoxGroupSignalsOld->setObjectName("CheckBoxGroupSignalsOld");
  CheckBoxGroupSignalsOld->hide();
  CheckBoxGroupSignalsOld->setEnabled(false);
  PageControlGraphSetup->addTab(TabSheetPlotIndividual, "Edit Plot");

  // "PlotList" and "Histogram", hidden unless the graph offers meta plots.
  TabSheetPlotList = new QWidget;
  TabSheetPlotList->setObjectName("TabSheetPlotList");
  PageControlGraphSetup->addTab(TabSheetPlotList, "PlotList");
  TabSheetHistogram = new QWidget;
  TabSheetHistogram->setObjectName("TabSheetHistogram");
  auto* histogram = new QVBoxLayout(TabSheetHistogram);
  btnMetaPlots = new QPushButton("Set Plots...", TabSheetHistogram);
  btnMetaPlots->setObjectName("btnMetaPlots");
  histogram->addWidget(btnMetaPlots);
  histogram->addStretch(1);
  PageControlGraphSetup->addTab(TabSheetHistogram, "Histogram");
  PageControlGraphSetup->setTabVisible(PageControlGraphSetup->indexOf(TabSheetHistogram), false);
  PageControlGraphSetup->setCurrentWidget(TabSheetPlotIndividual);

  // The handlers.
  ChartListBox1->onClick = [this] { ChartListBox1Click(); };
  ChartListBox1->removeSeries = [this](CChartSeriesQt& s) {
    if (m_graphForm)
      m_graphForm->RemoveSeries(&s);
    else if (m_chart)
      m_chart->RemoveSeries(&s);
  };
  ChartListBox1->onRemovedSeries = [this](const CChartSeriesQt* s, const QString& title) {
    ChartListBox1RemovedSeries(s, title);
  };
  auto onIndex = [this](QComboBox* box, void (TEditPlotsForm::*handler)()) {
    connect(box, &QComboBox::currentIndexChanged, this, [this, handler](int) { (this->*handler)(); });
  };
  onIndex(ColorBoxPlot, &TEditPlotsForm::ColorBoxPlotChange);
  onIndex(ComboBoxPlotStyle, &TEditPlotsForm::ComboBoxPlotStyleChange);
  onIndex(ComboBoxPlotThickness, &TEditPlotsForm::ComboBoxPlotThicknessChange);
  onIndex(ComboBoxYAxis, &TEditPlotsForm::ComboBoxYAxisChange);
  onIndex(ComboBoxXAxis, &TEditPlotsForm::ComboBoxXAxisChange);
  onIndex(ComboBoxMaxStyle, &TEditPlotsForm::ComboBoxMaxStyleChange);
  onIndex(ComboBoxMinStyle, &TEditPlotsForm::ComboBoxMinStyleChange);
  onIndex(ComboBoxZeroStyle, &TEditPlotsForm::ComboBoxZeroStyleChange);
  connect(EditPlotName, &QLineEdit::textEdited, this, [this] { EditPlotNameChange(); });
  auto onClick = [this](QAbstractButton* b, void (TEditPlotsForm::*handler)()) {
    connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  onClick(CheckBoxMaxima, &TEditPlotsForm::CheckBoxMaximaClick);
  onClick(CheckBoxMinima, &TEditPlotsForm::CheckBoxMinimaClick);
  onClick(CheckBoxZero, &TEditPlotsForm::CheckBoxZeroClick);
  onClick(CheckBoxAutoZoom, &TEditPlotsForm::CheckBoxAutoZoomClick);
  onClick(CheckBoxAutoHighlight, &TEditPlotsForm::CheckBoxAutoHighlightClick);
  onClick(LMDSpeedButtonZoom, &TEditPlotsForm::LMDSpeedButtonZoomClick);
  onClick(LMDSpeedButtonNewYaxis, &TEditPlotsForm::LMDSpeedButtonNewYaxisClick);
  onClick(LMDButtonEditExpression2, &TEditPlotsForm::LMDButtonEditExpression2Click);
  onClick(LMDButtonClose, &TEditPlotsForm::LMDButtonCloseClick);
  onClick(btnMetaPlots, &TEditPlotsForm::btnMetaPlotsClick);
  RefreshPlotPage();
}

// ---- Binding.

void TEditPlotsForm::WatchWindows() {
  disconnect(m_graphWatch);
  disconnect(m_tableWatch);
  if (m_graphForm)
    m_graphWatch = connect(m_graphForm, &QObject::destroyed, this, [this] {
      m_graphForm = nullptr;
      m_chart = nullptr;
      ChartListBox1->SetChart(nullptr);
      const FlagScope updating(m_updating, true);
      ComboBoxYAxis->clear();
      ComboBoxXAxis->clear();
      RefreshPlotPage();
    });
  if (auto* table = dynamic_cast<TableWindow*>(m_tableForm))
    m_tableWatch = connect(table, &QObject::destroyed, this, [this] { m_tableForm = nullptr; });
}

void TEditPlotsForm::SetGraph(TGraphForm* graph, charts::CChart* chart, TTableForm* table) {
  const FlagScope updating(m_updating, true);
  m_chart = chart;
  m_graphForm = dynamic_cast<GraphWindow*>(graph);
  m_tableForm = table;
  WatchWindows();
  const int editPlot = PageControlGraphSetup->indexOf(TabSheetPlotIndividual);
  if (m_graphForm) {
    ChartListBox1->SetChart(chart);
    RemoveAuxiliarySeriesFromList();
    PageControlGraphSetup->setTabVisible(editPlot, true);
    FillAxisCombos();
    RefreshPlotPage();
    CheckBoxAutoZoom->setChecked(m_graphForm->m_zoomToSelection);
    CheckBoxAutoHighlight->setChecked(m_graphForm->m_highlightSelection);
  } else {
    // No chart of a window that may go stays listed.
    ChartListBox1->SetChart(nullptr);
    if (m_tableForm) {
      PageControlGraphSetup->setCurrentWidget(TabSheetPlotList);
      PageControlGraphSetup->setTabVisible(editPlot, false);
    }
  }
  UpdateHistogramPage();
}

void TEditPlotsForm::ShowPage(std::string_view page) {
  for (QWidget* sheet : {TabSheetPlotIndividual, TabSheetPlotList})
    if (sheet->objectName().toStdString() == page &&
        PageControlGraphSetup->isTabVisible(PageControlGraphSetup->indexOf(sheet)))
      PageControlGraphSetup->setCurrentWidget(sheet);
}

void TEditPlotsForm::BindActiveWindow() {
  CWindow* active = m_host.activeForm ? m_host.activeForm() : nullptr;
  if (!active) return;
  if (active->ClassName() == TGraphForm::kClassName) {
    if (auto* graph = dynamic_cast<GraphWindow*>(active); graph && graph != m_graphForm) {
      m_graphForm = graph;
      WatchWindows();
    }
  } else if (active->ClassName() == TTableForm::kClassName) {
    if (auto* table = dynamic_cast<TTableForm*>(active); table && table != m_tableForm) {
      m_tableForm = table;
      WatchWindows();
    }
  }
}

CGraphDoc* TEditPlotsForm::GetGraphDoc() const {
  if (m_graphForm) return m_graphForm->Document();
  if (auto* table = dynamic_cast<TableWindow*>(m_tableForm)) return table->Document();
  return nullptr;
}

TQVSignal* TEditPlotsForm::SelectedPlot() const {
  CGraphDoc* doc = GetGraphDoc();
  CChartSeriesQt* s = SelectedSeries();
  return doc && s ? doc->FindSignal(CString(s->title.toStdString()), 0) : nullptr;
}

void TEditPlotsForm::RemoveAuxiliarySeriesFromList() {
  if (!m_chart) return;
  for (int i = m_chart->SeriesCount() - 1; i >= 0; --i) {
    CChartSeriesQt* s = m_chart->Series(i);
    if (!GraphWindow::IsDerivedSeries(*s)) continue;
    ChartListBox1->RemoveLinesTitled(s->title);
    if (m_graphForm && m_graphForm->m_selectedSeries == s) m_graphForm->ClearSelection();
  }
  CGraphDoc* doc = GetGraphDoc();
  CChartSeriesQt* selected = m_graphForm ? m_graphForm->m_selectedSeries : nullptr;
  if (doc && selected && doc->m_selectedPlotName == selected->title.toStdString())
    ChartListBox1->SelectSeries(selected);
}

void TEditPlotsForm::FillAxisCombos() {
  if (!m_graphForm || !m_chart) return;
  const FlagScope updating(m_updating, true);
  ComboBoxYAxis->clear();
  ComboBoxXAxis->clear();
  CChartSeriesQt* selected = m_graphForm->m_selectedSeries;
  int y = 0, x = 0;
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    CChartAxis* axis = m_chart->Axis(i);
    QString text;
    switch (axis->GetKind()) {
      case CChartAxis::Kind::Left:
        text = "Left Axis";
        break;
      case CChartAxis::Kind::Right:
        text = "Right Axis";
        break;
      case CChartAxis::Kind::Bottom:
        text = "Bottom Axis";
        break;
      case CChartAxis::Kind::Top:
        text = "Top Axis";
        break;
      case CChartAxis::Kind::Depth:
      case CChartAxis::Kind::DepthTop:
        continue;
      default:
        text = axis->titleCaption;
        break;
    }
    if (text.isEmpty()) continue;
    QComboBox* list = axis->Horizontal() ? ComboBoxXAxis : ComboBoxYAxis;
    list->addItem(text, i);
    if (selected && axis->Horizontal() && selected->HorizAxis() == axis) x = list->count() - 1;
    if (selected && !axis->Horizontal() && selected->VertAxis() == axis) y = list->count() - 1;
  }
  ComboBoxYAxis->setCurrentIndex(y);
  ComboBoxXAxis->setCurrentIndex(x);
}

void TEditPlotsForm::RefreshPlotPage() {
  const FlagScope updating(m_updating, true);
  CChartSeriesQt* s = SelectedSeries();
  if (s && m_graphForm) {
    m_graphForm->SelectSeries(s);
    SelectNamedColor(*ColorBoxPlot, s->GetColor());
    ComboBoxPlotThickness->setCurrentIndex(std::clamp(s->penWidth, 0, 5));
    ComboBoxPlotStyle->setCurrentIndex(graphdefaults::LineStyleIndex(s->penStyle, s->penSmallDots));
    EditPlotName->setText(s->title);
    auto select = [](QComboBox* list, const CChartAxis* axis) {
      if (axis) {
        const int at = list->findData(axis->Index());
        if (at >= 0) list->setCurrentIndex(at);
      }
    };
    select(ComboBoxXAxis, s->HorizAxis());
    select(ComboBoxYAxis, s->VertAxis());
  }
  const struct {
    const char* suffix;
    QComboBox* styles;
    QCheckBox* box;
  } markers[] = {{"-max", ComboBoxMaxStyle, CheckBoxMaxima},
                 {"-min", ComboBoxMinStyle, CheckBoxMinima},
                 {"-zero", ComboBoxZeroStyle, CheckBoxZero}};
  for (const auto& m : markers) {
    CChartSeriesQt* found =
        s && m_graphForm ? dynamic_cast<CChartSeriesQt*>(m_graphForm->FindSeries(
                               CString(s->title.toStdString() + m.suffix)))
                         : nullptr;
    if (found) m.styles->setCurrentIndex(static_cast<int>(found->markStyle));
    m.styles->setEnabled(found != nullptr);
    m.box->setChecked(found != nullptr);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{
           ColorBoxPlot, ComboBoxPlotStyle, ComboBoxPlotThickness, ComboBoxXAxis, ComboBoxYAxis,
           LMDSpeedButtonZoom, LMDButtonEditExpression2})
    w->setEnabled(s != nullptr);
}

// ---- Handlers.

void TEditPlotsForm::ChartListBox1Click() {
  BindActiveWindow();
  if (m_updating || !m_graphForm) return;
  CChartSeriesQt* s = SelectedSeries();
  m_graphForm->SelectSeries(s);
  m_graphForm->FitVerticalAxis();
  if (m_graphForm->ChartToolCursorXhair.active) m_graphForm->ChartToolCursorXhair.series = s;
  RefreshPlotPage();
}

void TEditPlotsForm::ColorBoxPlotChange() {
  BindActiveWindow();
  if (m_updating) return;
  CChartSeriesQt* s = SelectedSeries();
  if (!s) return;
  const ColorRef color = NamedBoxColor(*ColorBoxPlot);
  // One colour paints a series' line and its points (polar and Smith markers included).
  s->SetColor(color);
  if (TQVSignal* plot = SelectedPlot()) plot->SetColor(color);
  if (m_graphForm) m_graphForm->Repaint();
}

void TEditPlotsForm::ComboBoxPlotStyleChange() {
  BindActiveWindow();
  if (m_updating) return;
  CChartSeriesQt* s = SelectedSeries();
  if (!s) return;
  const int entry = ComboBoxPlotStyle->currentIndex();
  if (entry == 5) {
    s->penSmallDots = true;
  } else {
    s->penSmallDots = false;
    s->penStyle = graphdefaults::LineStyleOf(entry);
  }
  if (TQVSignal* plot = SelectedPlot()) plot->lineStyle = entry;
  if (m_graphForm) m_graphForm->Repaint();
}

void TEditPlotsForm::ComboBoxPlotThicknessChange() {
  BindActiveWindow();
  if (m_updating) return;
  if (m_graphForm) {
    const FlagScope updating(m_updating, true);
    ChartListBox1->SelectSeries(m_graphForm->m_selectedSeries);
  }
  CChartSeriesQt* s = SelectedSeries();
  if (!s) return;
  const int width = ComboBoxPlotThickness->currentIndex();
  s->penWidth = width;
  if (CGraphDoc* doc = GetGraphDoc()) doc->m_highlightWidth = width;
  if (TQVSignal* plot = SelectedPlot()) plot->thickness = s->penWidth;
  if (m_graphForm) m_graphForm->Repaint();
}

CChartAxis* TEditPlotsForm::YAxisOfEntry(int entry) const {
  if (!m_chart || entry < 0) return nullptr;
  if (entry == 0) return m_chart->LeftAxis();
  if (entry == 1) return m_chart->RightAxis();
  const QVariant index = ComboBoxYAxis->itemData(entry);
  return index.isValid() ? m_chart->Axis(index.toInt()) : nullptr;
}

CChartAxis* TEditPlotsForm::XAxisOfEntry(int entry) const {
  if (!m_chart || entry < 0) return nullptr;
  if (entry == 0) return m_chart->BottomAxis();
  if (entry == 1) return m_chart->TopAxis();
  const QString title = ComboBoxXAxis->itemText(entry);
  for (int i = 6; i < m_chart->AxisCount(); ++i)
    if (CChartAxis* a = m_chart->Axis(i); a->Horizontal() && a->titleCaption == title) return a;
  return nullptr;
}

void TEditPlotsForm::CarryIncrement(CChartAxis* axis, double increment) {
  const int position = m_graphForm->GetAxisIndex(axis);
  if (position >= 0 && position < static_cast<int>(m_graphForm->m_axisSettings.size()))
    m_graphForm->m_axisSettings[static_cast<std::size_t>(position)].increment = increment;
}

void TEditPlotsForm::ComboBoxYAxisChange() {
  BindActiveWindow();
  if (m_updating || !m_graphForm) return;
  CChartSeriesQt* s = SelectedSeries();
  if (!s || !s->VertAxis()) return;
  const CChartAxis* old = s->VertAxis();
  const double minimum = old->Minimum(), maximum = old->Maximum();
  const double increment = old->desiredIncrement;
  const int entry = ComboBoxYAxis->currentIndex();
  CChartAxis* axis = YAxisOfEntry(entry);
  if (!axis) return;
  s->SetAxes(s->HorizAxis(), axis);
  axis->SetMinMax(minimum, maximum);
  axis->desiredIncrement = increment;
  axis->visible = true;
  charts::CChart* shown = m_graphForm->CurrentChart();
  const int position = axis->Index();
  if (!shown || position < 0 || position >= shown->AxisCount() || shown->Axis(position) != axis)
    return;
  CarryIncrement(axis, increment);
  if (TQVSignal* plot = SelectedPlot()) plot->verticalAxis = entry;
  m_graphForm->TilePlotAxes();
}

void TEditPlotsForm::ComboBoxXAxisChange() {
  BindActiveWindow();
  if (m_updating || !m_graphForm) return;
  CChartSeriesQt* s = SelectedSeries();
  if (!s || !s->HorizAxis()) return;
  const CChartAxis* old = s->HorizAxis();
  const double minimum = old->Minimum(), maximum = old->Maximum();
  const double increment = old->desiredIncrement;
  const int entry = ComboBoxXAxis->currentIndex();
  CChartAxis* axis = XAxisOfEntry(entry);
  if (!axis) return;
  s->SetAxes(axis, s->VertAxis());
  axis->SetMinMax(minimum, maximum);
  axis->desiredIncrement = increment;
  if (entry >= 2) CarryIncrement(axis, increment);
  m_graphForm->Repaint();
}

void TEditPlotsForm::EditPlotNameChange() {
  BindActiveWindow();
  CChartSeriesQt* s = SelectedSeries();
  if (!s) return;
  TQVSignal* plot = SelectedPlot();
  const QString name = EditPlotName->text();
  s->title = name;
  if (plot) plot->SetTitle(CString(name.toStdString()), false);
  CGraphDoc* doc = GetGraphDoc();
  if (doc) {
    doc->RebuildSignalMap();
    doc->RebuildSeriesMap();
    if (doc->m_selectedPlotName.size() && m_graphForm && m_graphForm->m_selectedSeries == s)
      doc->m_selectedPlotName = name.toStdString();
    doc->RefreshPlotsForm();
  }
  if (m_graphForm) m_graphForm->Repaint();
}

void TEditPlotsForm::ToggleMarker(const char* suffix, QComboBox* styles, QCheckBox* box) {
  BindActiveWindow();
  if (m_updating || !m_graphForm) return;
  const std::string_view which(suffix);
  if (which == "-max")
    m_graphForm->ToggleMaxima();
  else if (which == "-min")
    m_graphForm->ToggleMinima();
  else
    m_graphForm->ToggleZeroCrossings();
  RemoveAuxiliarySeriesFromList();
  styles->setEnabled(box->isChecked());
}

void TEditPlotsForm::CheckBoxMaximaClick() { ToggleMarker("-max", ComboBoxMaxStyle, CheckBoxMaxima); }
void TEditPlotsForm::CheckBoxMinimaClick() { ToggleMarker("-min", ComboBoxMinStyle, CheckBoxMinima); }
void TEditPlotsForm::CheckBoxZeroClick() { ToggleMarker("-zero", ComboBoxZeroStyle, CheckBoxZero); }

void TEditPlotsForm::SetMarkerStyle(const char* suffix, QComboBox* styles) {
  BindActiveWindow();
  if (!m_graphForm || !m_graphForm->m_selectedSeries || styles->currentIndex() < 0) return;
  auto* marker = dynamic_cast<CChartSeriesQt*>(m_graphForm->FindSeries(
      CString(m_graphForm->m_selectedSeries->title.toStdString() + suffix)));
  const auto style = static_cast<CChartSeriesQt::MarkStyle>(styles->currentIndex());
  if (!marker || marker->markStyle == style) return;
  marker->markStyle = style;
  m_graphForm->Repaint();
}

void TEditPlotsForm::ComboBoxMaxStyleChange() { SetMarkerStyle("-max", ComboBoxMaxStyle); }
void TEditPlotsForm::ComboBoxMinStyleChange() { SetMarkerStyle("-min", ComboBoxMinStyle); }
void TEditPlotsForm::ComboBoxZeroStyleChange() { SetMarkerStyle("-zero", ComboBoxZeroStyle); }

void TEditPlotsForm::LMDSpeedButtonZoomClick() {
  BindActiveWindow();
  if (!m_graphForm) return;
  const FlagScope zoom(m_graphForm->m_zoomToSelection, true);
  m_graphForm->FitVerticalAxis();
}

void TEditPlotsForm::CheckBoxAutoZoomClick() {
  BindActiveWindow();
  if (!m_graphForm) return;
  m_graphForm->m_zoomToSelection = CheckBoxAutoZoom->isChecked();
  m_graphForm->FitVerticalAxis();
  if (GraphApplication* app = GraphsUiContext::Get().app)
    app->SetButtonDown("LMDSpeedButtonZoomToSel", m_graphForm->m_zoomToSelection);
}

void TEditPlotsForm::CheckBoxAutoHighlightClick() {
  BindActiveWindow();
  if (!m_graphForm) return;
  m_graphForm->m_highlightSelection = CheckBoxAutoHighlight->isChecked();
  m_graphForm->UpdateHighlight();
}

void TEditPlotsForm::LMDSpeedButtonNewYaxisClick() {
  const NotClosable busy(m_closable);
  BindActiveWindow();
  CChartSeriesQt* s = SelectedSeries();
  if (!s || !m_graphForm || !m_graphForm->CurrentChart()) return;
  CChartAxis* axis = m_graphForm->AddCustomAxis(m_graphForm->CurrentChart()->LeftAxis(),
                                                CString(s->title.toStdString()));
  if (!axis) return;
  s->SetAxes(s->HorizAxis(), axis);
  m_graphForm->TilePlotAxes();
  m_graphForm->UpdateVerticalAxes();
  FillAxisCombos();
  const FlagScope updating(m_updating, true);
  const int at = ComboBoxYAxis->findText(s->title);
  if (at >= 0) ComboBoxYAxis->setCurrentIndex(at);
}

void TEditPlotsForm::LMDButtonEditExpression2Click() {
  const NotClosable busy(m_closable);
  BindActiveWindow();
  CGraphDoc* doc = GetGraphDoc();
  QListWidgetItem* line = ChartListBox1->currentItem();
  if (!doc || !line) return;
  doc->EditPlot(CString(line->text().toStdString()));
  CGraphDoc* source = doc->GetSourceGraph();
  if (source) source->FillSourceSignals(source == doc);
  doc->RefreshPlotsForm();
}

void TEditPlotsForm::ChartListBox1RemovedSeries(const CChartSeriesQt* series, const QString& title) {
  BindActiveWindow();
  if (m_deleting) return;
  const FlagScope deleting(m_deleting, true);
  CGraphDoc* doc = GetGraphDoc();
  if (!doc || doc->m_graphType == CGraphDoc::kTable) return;
  CWindow* active = m_host.activeForm ? m_host.activeForm() : nullptr;
  if (!active) return;
  const std::string name = title.toStdString();
  if (active->ClassName() == TGraphForm::kClassName) {
    auto* graph = dynamic_cast<GraphWindow*>(active);
    if (graph && graph->m_selectedSeries == series) graph->ClearSelection();
    if (doc->m_selectedPlotName == name) doc->m_selectedPlotName.clear();
  } else if (active->ClassName() == TTableForm::kClassName) {
    doc->m_selectedPlotName.clear();
  } else {
    return;
  }
  if (doc->m_deleting) return;
  TQVSignal* plot = doc->FindSignal(CString(name), 0);
  if (!plot) return;
  doc->RemoveSignalSeries(plot->GetFullTitle());
  const auto at = std::find(doc->m_signalList.begin(), doc->m_signalList.end(), plot);
  if (at != doc->m_signalList.end())
    doc->DeleteSignalAt(static_cast<int>(at - doc->m_signalList.begin()), false);
  doc->InvalidateViews();
}

void TEditPlotsForm::LMDButtonCloseClick() {
  const NotClosable busy(m_closable);
  if (m_host.hideSidePanel) m_host.hideSidePanel();
}

}  // namespace zantrax
