/*
 * Builds and runs the side panel that edits the plots of a graph or table window: one page changes
 * the selected series' look, axes and markers, another adds, edits and deletes the document's
 * plots. SetGraph binds a window and fills the pages; after that the edit handlers call
 * BindActiveWindow first, find the series through the list and its plot through the title, and
 * change both so that chart and document agree. Source signals chosen on the list page become
 * copies, or newly parsed expressions, in the bound document, which then rebuilds its maps and
 * views. Three flags guard this flow: m_updating silences handlers while code fills controls,
 * m_deleting stops removals from re-entering, and m_closable is false while a handler that may
 * open a dialog runs.
 */
#include "zantrax/grapheditors/EditPlotsForm.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/DefaultPlotColorsForm.h"
#include "zantrax/grapheditors/NamedColorBox.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/parser/parser.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/simResDoc.h"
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
  // The old value is saved before the new one is written, so scopes nest: RefreshPlotPage inside
  // SetGraph ends with m_updating still true, and only SetGraph's own scope puts back the first
  // value.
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
  // The old value is not kept, so these scopes must not nest: the inner one would set the flag to
  // true while the outer one still runs.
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

// The host callbacks are moved in before Build, which connects handlers that use them. A callback
// may be empty, so each is tested before it is called.
TEditPlotsForm::TEditPlotsForm(GraphSideFormHost host, QWidget* parent)
    : PlotsEditorForm(parent), m_host(std::move(host)) {
  m_mayBeFreed = true;
  setObjectName("EditPlotsForm");
  setWindowTitle("Edit Plots");
  Build();
}

// Widgets are created and filled first and connected last, so filling the drop-downs here runs no
// handler. The closing RefreshPlotPage then disables the controls that need a selected series.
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
  AddCustomColorChoice(*ColorBoxPlot);
  SelectNamedColor(*ColorBoxPlot, Rgb(255, 0, 0));
  fields->addRow("Plot Color", ColorBoxPlot);
  ComboBoxPlotThickness = DropDown(TabSheetPlotIndividual, "ComboBoxPlotThickness");
  // The entry's position is the pen width itself: ComboBoxPlotThicknessChange stores the index as
  // penWidth, so these entries must stay a gapless run from 0.
  for (const char* w : {"0", "1", "2", "3", "4", "5"}) ComboBoxPlotThickness->addItem(w);
  fields->addRow("Plot Line Thickness", ComboBoxPlotThickness);
  ComboBoxPlotStyle = DropDown(TabSheetPlotIndividual, "ComboBoxPlotStyle");
  // The position in kLineStyles is what gets stored as a plot's lineStyle, and entry 5 is handled
  // apart as small dots, so reordering that table changes the meaning of stored styles.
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
  // Creates one marker row and hands both widgets back through the reference parameters. The style
  // list starts disabled because there is no marker series to style until the box is ticked.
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
  // Stays hidden and disabled, yet must exist before BuildPlotListPage runs, because that method
  // connects its click to the same handler as the visible CheckBoxGroupSignals.
  CheckBoxGroupSignalsOld = new QCheckBox("Group Family Signals", TabSheetPlotIndividual);
  CheckBoxGroupSignalsOld->setObjectName("CheckBoxGroupSignalsOld");
  CheckBoxGroupSignalsOld->hide();
  CheckBoxGroupSignalsOld->setEnabled(false);
  PageControlGraphSetup->addTab(TabSheetPlotIndividual, "Edit Plot");

  // "PlotList" and "Histogram", hidden unless the graph offers meta plots.
  TabSheetPlotList = new QWidget;
  TabSheetPlotList->setObjectName("TabSheetPlotList");
  BuildPlotListPage();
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
  // Removal goes through the window when one is bound, so that the window can take part in it; the
  // bare chart is used only without a window.
  ChartListBox1->removeSeries = [this](CChartSeriesQt& s) {
    if (m_graphForm)
      m_graphForm->RemoveSeries(&s);
    else if (m_chart)
      m_chart->RemoveSeries(&s);
  };
  ChartListBox1->onRemovedSeries = [this](const CChartSeriesQt* s, const QString& title) {
    ChartListBox1RemovedSeries(s, title);
  };
  // currentIndexChanged also fires when code changes the index, which is why code that fills these
  // boxes holds m_updating and the handlers test it.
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
  // textEdited fires only for the user's typing, so the setText in RefreshPlotPage does not rename
  // anything and EditPlotNameChange needs no m_updating test.
  connect(EditPlotName, &QLineEdit::textEdited, this, [this] { EditPlotNameChange(); });
  // clicked is not emitted by setChecked, so SetGraph and RefreshPlotPage can set the check boxes
  // without starting these handlers.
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
  // The connections to the former windows go first; otherwise the end of a window that is no
  // longer bound would clear the pointers to the current one.
  disconnect(m_graphWatch);
  disconnect(m_tableWatch);
  if (m_graphForm)
    m_graphWatch = connect(m_graphForm, &QObject::destroyed, this, [this] {
      // destroyed is emitted from the QObject destructor, when the window's own members are
      // already gone, so this handler only drops pointers and empties controls and never calls the
      // window.
      m_graphForm = nullptr;
      m_chart = nullptr;
      ChartListBox1->SetChart(nullptr);
      const FlagScope updating(m_updating, true);
      ComboBoxYAxis->clear();
      ComboBoxXAxis->clear();
      RefreshPlotPage();
    });
  // The cast to TableWindow gives connect the QObject it needs; a table of another kind is bound
  // but not watched.
  if (auto* table = dynamic_cast<TableWindow*>(m_tableForm))
    m_tableWatch = connect(table, &QObject::destroyed, this, [this] { m_tableForm = nullptr; });
}

// Binds the panel to a window. Any of the arguments may be null; a graph that is not a GraphWindow
// counts as none. The chart list is filled before the axis lists and the plot page, since those
// read the selection. m_updating is held to the end, so none of the filling is taken for a user's
// edit.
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
      // The list page is brought forward before the edit tab is hidden, so the page on show is
      // chosen here and not by the tab widget.
      PageControlGraphSetup->setCurrentWidget(TabSheetPlotList);
      PageControlGraphSetup->setTabVisible(editPlot, false);
    }
  }
  UpdateHistogramPage();
  CGraphDoc* doc = GetGraphDoc();
  if (!doc) return;
  RefillSources(doc);
  RefillPlotList(doc);
  // Families can be grouped only over a result with sub-runs.
  CGraphDoc* source = doc->GetSourceGraph();
  if (CSimulationResult* result = source ? source->GetSimulationResult() : nullptr) {
    CSimResParent* runs = result->GetDoc();
    // Grouping needs at least one child run. Without one the box is also unticked, since
    // GroupFamilySignals and the add and delete handlers read its state even when it is disabled.
    const bool subRuns = runs && runs->GetChildCount() > 0;
    CheckBoxGroupSignals->setEnabled(subRuns);
    if (!subRuns) CheckBoxGroupSignals->setChecked(false);
  }
}

// The page is named by its object name, such as "TabSheetPlotList". An unknown name or a hidden
// tab leaves the current page as it is.
void TEditPlotsForm::ShowPage(std::string_view page) {
  for (QWidget* sheet : {TabSheetPlotIndividual, TabSheetPlotList})
    if (sheet->objectName().toStdString() == page &&
        PageControlGraphSetup->isTabVisible(PageControlGraphSetup->indexOf(sheet)))
      PageControlGraphSetup->setCurrentWidget(sheet);
}

// Follows the user to another window before a handler acts. The class name picks the kind and the
// cast confirms it; any other active window, or none, keeps the present binding. Only the window
// pointer and its watch change here: m_chart and the lists are filled by SetGraph.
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
  // A bound graph window takes precedence over a bound table. The result is null with neither, so
  // callers test it.
  if (m_graphForm) return m_graphForm->Document();
  if (auto* table = dynamic_cast<TableWindow*>(m_tableForm)) return table->Document();
  return nullptr;
}

// The title is the only link between a series and its plot. Whoever renames a series must fetch
// the plot first, as EditPlotNameChange does, or the lookup would use the new name.
TQVSignal* TEditPlotsForm::SelectedPlot() const {
  CGraphDoc* doc = GetGraphDoc();
  CChartSeriesQt* s = SelectedSeries();
  return doc && s ? doc->FindSignal(CString(s->title.toStdString()), 0) : nullptr;
}

// Takes the derived series, such as the extremum markers, out of the list while they stay in the
// chart. A derived series cannot stay selected either. At the end the selected line is restored,
// but only if the document's selected name still matches the window's selected series.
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

// Fills both axis lists from the chart and puts each on the axis of the selected series, or on
// entry 0 without a selection. YAxisOfEntry and XAxisOfEntry depend on the outcome: entry 0 is
// taken as left or bottom and entry 1 as right or top.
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
        // Inside the switch this continues the loop over the axes, so depth axes never get an
        // entry.
        continue;
      default:
        text = axis->titleCaption;
        break;
    }
    if (text.isEmpty()) continue;
    QComboBox* list = axis->Horizontal() ? ComboBoxXAxis : ComboBoxYAxis;
    // The chart index travels as item data because untitled axes are skipped and positions drift
    // apart. With an untitled custom axis at 6 and a titled vertical one at 7, the entry after
    // left and right is number 2 but carries 7.
    list->addItem(text, i);
    if (selected && axis->Horizontal() && selected->HorizAxis() == axis) x = list->count() - 1;
    if (selected && !axis->Horizontal() && selected->VertAxis() == axis) y = list->count() - 1;
  }
  ComboBoxYAxis->setCurrentIndex(y);
  ComboBoxXAxis->setCurrentIndex(x);
}

// Copies the selected series' settings into the controls. It also runs without a series or window,
// and then unticks the marker boxes and disables what needs a series.
void TEditPlotsForm::RefreshPlotPage() {
  const FlagScope updating(m_updating, true);
  CChartSeriesQt* s = SelectedSeries();
  if (s && m_graphForm) {
    m_graphForm->SelectSeries(s);
    SelectNamedColor(*ColorBoxPlot, s->GetColor());
    // A wider pen than the list offers shows as the last entry: width 8 appears as 5. The series
    // keeps its 8, because the change handler returns while m_updating is set.
    ComboBoxPlotThickness->setCurrentIndex(std::clamp(s->penWidth, 0, 5));
    ComboBoxPlotStyle->setCurrentIndex(graphdefaults::LineStyleIndex(s->penStyle, s->penSmallDots));
    EditPlotName->setText(s->title);
    // Looks the axis up by its chart index, the item data stored by FillAxisCombos. An axis that
    // was left out for want of a title gives -1 and the list keeps its entry.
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
  // A marker series is recognised by name alone: the series title plus the suffix, so "V(1)" has
  // its maxima in "V(1)-max". Its presence decides both the tick and whether a style can be
  // chosen.
  for (const auto& m : markers) {
    CChartSeriesQt* found =
        s && m_graphForm ? dynamic_cast<CChartSeriesQt*>(m_graphForm->FindSeries(
                               CString(s->title.toStdString() + m.suffix)))
                         : nullptr;
    // The enum value doubles as the position in kLabelStyles. SetMarkerStyle does not test
    // m_updating, but it stops here by itself, since the selected series' marker already has this
    // style.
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
  // The window is told of the selection before the axis is fitted, as the fit can depend on it. An
  // active crosshair moves to the chosen series too, and the page is refreshed last to show its
  // settings.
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
  if (IsCustomColorChoice(*ColorBoxPlot)) {
    // "Custom...": the colour dialog, starting from the series' colour; cancelled, the box
    // shows that colour again.
    const std::optional<ColorRef> chosen =
        m_host.chooseColor ? m_host.chooseColor(s->GetColor()) : std::nullopt;
    {
      // Putting the box on a named colour changes its index and would call this handler again; the
      // flag makes that inner call return at once.
      const FlagScope updating(m_updating, true);
      SelectNamedColor(*ColorBoxPlot, chosen ? *chosen : s->GetColor());
    }
    if (!chosen) return;
  }
  const ColorRef color = NamedBoxColor(*ColorBoxPlot);
  // One colour paints a series' line and its points (polar and Smith markers included).
  s->SetColor(color);
  // The colour goes to the plot as well as the series, so the document and the drawn line agree. A
  // series without a plot of its title is just painted.
  if (TQVSignal* plot = SelectedPlot()) plot->SetColor(color);
  if (m_graphForm) m_graphForm->Repaint();
}

void TEditPlotsForm::ComboBoxPlotStyleChange() {
  BindActiveWindow();
  if (m_updating) return;
  CChartSeriesQt* s = SelectedSeries();
  if (!s) return;
  const int entry = ComboBoxPlotStyle->currentIndex();
  // Small dots are a separate flag on the series, so entry 5 leaves penStyle alone, and any other
  // entry must clear the flag. The plot stores the entry number itself, which covers both cases.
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
  // The list is first put back on the window's selected series, so the width goes to the series
  // highlighted in the chart. The flag keeps that step from acting as a click on the list.
  if (m_graphForm) {
    const FlagScope updating(m_updating, true);
    ChartListBox1->SelectSeries(m_graphForm->m_selectedSeries);
  }
  CChartSeriesQt* s = SelectedSeries();
  if (!s) return;
  const int width = ComboBoxPlotThickness->currentIndex();
  s->penWidth = width;
  // The document's highlight width follows the chosen width, even if no plot has the series'
  // title.
  if (CGraphDoc* doc = GetGraphDoc()) doc->m_highlightWidth = width;
  if (TQVSignal* plot = SelectedPlot()) plot->thickness = s->penWidth;
  if (m_graphForm) m_graphForm->Repaint();
}

// Entries 0 and 1 are the fixed axes; later ones are found through the chart index in the item
// data. Null means no chart, no entry or no such axis, and the caller then changes nothing.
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
  // The search starts at 6, past the six built-in axes (left, right, bottom, top and two depth
  // axes) at 0 to 5. Custom axes are matched by caption, so of two with the same caption the first
  // is taken.
  for (int i = 6; i < m_chart->AxisCount(); ++i)
    if (CChartAxis* a = m_chart->Axis(i); a->Horizontal() && a->titleCaption == title) return a;
  return nullptr;
}

// Keeps the window's stored axis settings in line with the axis. Callers must have checked
// m_graphForm; an axis without a place in the settings is skipped.
void TEditPlotsForm::CarryIncrement(CChartAxis* axis, double increment) {
  const int position = m_graphForm->GetAxisIndex(axis);
  if (position >= 0 && position < static_cast<int>(m_graphForm->m_axisSettings.size()))
    m_graphForm->m_axisSettings[static_cast<std::size_t>(position)].increment = increment;
}

// Moves the selected series to another vertical axis and gives that axis the old one's range and
// increment, so the curve keeps its scale. Example: from a left axis of 0 to 5 with increment 1,
// the new axis also runs from 0 to 5 by 1.
void TEditPlotsForm::ComboBoxYAxisChange() {
  BindActiveWindow();
  if (m_updating || !m_graphForm) return;
  CChartSeriesQt* s = SelectedSeries();
  if (!s || !s->VertAxis()) return;
  const CChartAxis* old = s->VertAxis();
  // The values are read before SetAxes, while the series still points to its old axis.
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
  // Goes on only if the axis belongs to the chart the window shows now: the same index there must
  // hold the same object. Otherwise the window's settings and the plot's verticalAxis, which refer
  // to that chart, stay untouched.
  if (!shown || position < 0 || position >= shown->AxisCount() || shown->Axis(position) != axis)
    return;
  CarryIncrement(axis, increment);
  if (TQVSignal* plot = SelectedPlot()) plot->verticalAxis = entry;
  m_graphForm->TilePlotAxes();
}

// The horizontal counterpart of ComboBoxYAxisChange. It repaints instead of tiling, as tiling
// concerns the vertical axes.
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
  // Only custom axes, from entry 2 on, write their increment to the window's settings; the bottom
  // and top axes just get it on the axis itself.
  if (entry >= 2) CarryIncrement(axis, increment);
  m_graphForm->Repaint();
}

// Runs for each typed character, renaming series and plot together so that lookups by title keep
// working between keystrokes.
void TEditPlotsForm::EditPlotNameChange() {
  BindActiveWindow();
  CChartSeriesQt* s = SelectedSeries();
  if (!s) return;
  // Fetched before the title changes, because SelectedPlot searches by the series' present title.
  TQVSignal* plot = SelectedPlot();
  const QString name = EditPlotName->text();
  s->title = name;
  if (plot) plot->SetTitle(CString(name.toStdString()), false);
  CGraphDoc* doc = GetGraphDoc();
  if (doc) {
    // The document's maps find entries by name, so both are rebuilt after the rename, and before
    // RefreshPlotsForm lists the plots again.
    doc->RebuildSignalMap();
    doc->RebuildSeriesMap();
    // The remembered selection is a name as well. It follows the rename only if there is one and
    // this series is the selected one.
    if (doc->m_selectedPlotName.size() && m_graphForm && m_graphForm->m_selectedSeries == s)
      doc->m_selectedPlotName = name.toStdString();
    doc->RefreshPlotsForm();
  }
  if (m_graphForm) m_graphForm->Repaint();
}

// Switches one kind of marker on or off in the window; a suffix other than "-max" or "-min" means
// zero crossings. Toggling can add a marker series to the chart, so the list is cleaned of derived
// series afterwards.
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
  // The box has already changed when clicked arrives, so its tick is the new state.
  styles->setEnabled(box->isChecked());
}

void TEditPlotsForm::CheckBoxMaximaClick() { ToggleMarker("-max", ComboBoxMaxStyle, CheckBoxMaxima); }
void TEditPlotsForm::CheckBoxMinimaClick() { ToggleMarker("-min", ComboBoxMinStyle, CheckBoxMinima); }
void TEditPlotsForm::CheckBoxZeroClick() { ToggleMarker("-zero", ComboBoxZeroStyle, CheckBoxZero); }

// Works on the window's selected series, not the list's line. The early return for an equal style
// also ends the calls caused by RefreshPlotPage setting the index, so they cause no repaint.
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
  // Turns zooming to the selection on for this one fit and then restores the user's setting, so
  // the button zooms once without switching Auto Zoom on.
  const FlagScope zoom(m_graphForm->m_zoomToSelection, true);
  m_graphForm->FitVerticalAxis();
}

void TEditPlotsForm::CheckBoxAutoZoomClick() {
  BindActiveWindow();
  if (!m_graphForm) return;
  m_graphForm->m_zoomToSelection = CheckBoxAutoZoom->isChecked();
  // The fit runs for both states: ticking zooms to the selected series, and clearing the tick goes
  // back to the ordinary range. The application's zoom button is then set to match.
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

// Gives the selected series a vertical axis of its own, based on the left axis and captioned with
// the series' title. The axis lists are refilled because the chart now has one axis more.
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
  // The new entry is selected under the flag; otherwise ComboBoxYAxisChange would run and copy a
  // range onto the axis as if the user had picked it.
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
  // The source graph is asked for again after the edit, and both source signals and plot lists are
  // refreshed, since the edit may have changed a plot's name or expression.
  CGraphDoc* source = doc->GetSourceGraph();
  if (source) source->FillSourceSignals(source == doc);
  doc->RefreshPlotsForm();
}

// Brings the document in line after a series was taken off the list. The pointer is only compared,
// never followed, because the series may already be gone; this is why the title comes separately.
void TEditPlotsForm::ChartListBox1RemovedSeries(const CChartSeriesQt* series, const QString& title) {
  BindActiveWindow();
  // Set while btnDeletePlotsClick deletes plots itself or while this method is already running, so
  // a removal that comes back through the list does not delete twice.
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
  // The plot's title is needed to remove its remaining series, so this comes before the plot
  // itself is deleted from the list.
  doc->RemoveSignalSeries(plot->GetFullTitle());
  const auto at = std::find(doc->m_signalList.begin(), doc->m_signalList.end(), plot);
  if (at != doc->m_signalList.end())
    doc->DeleteSignalAt(static_cast<int>(at - doc->m_signalList.begin()), false);
  doc->InvalidateViews();
}

void TEditPlotsForm::LMDButtonCloseClick() {
  const NotClosable busy(m_closable);
  // The panel is only hidden, not destroyed, so its binding and contents remain for the next time
  // it is shown.
  if (m_host.hideSidePanel) m_host.hideSidePanel();
}

// ---- The "PlotList" page.

namespace {

QPushButton* PageButton(QWidget* page, QVBoxLayout* column, const char* caption, const char* name) {
  auto* b = new QPushButton(caption, page);
  b->setObjectName(name);
  column->addWidget(b);
  return b;
}

QListWidget* PageList(QWidget* page, QVBoxLayout* column, const char* caption, const char* name) {
  column->addWidget(new QLabel(caption, page));
  auto* list = new QListWidget(page);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  column->addWidget(list, 1);
  return list;
}

CString Text(const QListWidgetItem* item) { return CString(item->text().toStdString()); }

// The selected lines from the last to the first (by row).
std::vector<QListWidgetItem*> SelectedLastFirst(QListWidget* list) {
  // The lines are collected before anything is done to them, so a caller may delete each one while
  // it walks the result.
  std::vector<QListWidgetItem*> lines;
  for (int row = list->count() - 1; row >= 0; --row)
    if (list->item(row)->isSelected()) lines.push_back(list->item(row));
  return lines;
}

// "[%i]" ... "[%i,%i,%i]" of the leading indices that are 0 or more.
CString FamilySuffix(int i0, int i1, int i2) {
  // A gap ends the suffix: 2, -1, 5 fails the first two tests and gives "[2]", while -1 in first
  // place gives an empty text.
  if (i0 >= 0 && i1 >= 0 && i2 >= 0) return platform::FormatC("[%i,%i,%i]", i0, i1, i2);
  if (i0 >= 0 && i1 >= 0) return platform::FormatC("[%i,%i]", i0, i1);
  if (i0 >= 0) return platform::FormatC("[%i]", i0);
  return {};
}

// The letters of a complex view inside a vector name.
std::string_view ViewLetters(std::string_view view) {
  if (view == "ph_deg") return "p_deg";
  if (view == "mag") return "m";
  if (view == "ph") return "p";
  if (view == "re" || view == "real") return "r";
  if (view == "im" || view == "imag") return "i";
  // Other views, such as "db", are used in the name unchanged.
  return view;
}

// The graph document of any open project titled so, ignoring case; null when none.
CGraphDoc* GraphTitled(const std::string& title) {
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  if (!workspace) return nullptr;
  // Projects and graphs are searched in their stored order, so of two graphs with the same title
  // the first one is returned.
  for (int p = 0; p < workspace->GetProjectCount(); ++p)
    if (CCircuitProject* project = workspace->GetProject(p))
      for (int g = 0; g < project->m_graphDocs.Count(); ++g)
        if (ProjectGraphDoc* graph = project->m_graphDocs.Get(g);
            graph && platform::IEquals(graph->GetTitle(), title))
          if (CGraphDoc* doc = graph->AsGraphDoc()) return doc;
  return nullptr;
}

}  // namespace

// Fills the list page. TabSheetPlotList and CheckBoxGroupSignalsOld must exist by now, the first
// as parent and the second for its click connection.
void TEditPlotsForm::BuildPlotListPage() {
  auto* page = new QVBoxLayout(TabSheetPlotList);
  page->setContentsMargins(2, 2, 2, 2);
  page->addWidget(new QLabel("Source", TabSheetPlotList));
  LMDComboBoxSource = DropDown(TabSheetPlotList, "LMDComboBoxSource");
  LMDComboBoxSource->setEditable(true);
  // A typed title is used as it stands but does not become an entry; the entries come only from
  // ShowSourceGraphs.
  LMDComboBoxSource->setInsertPolicy(QComboBox::NoInsert);
  page->addWidget(LMDComboBoxSource);
  ListBoxSourceSignals = PageList(TabSheetPlotList, page, "Source Signals", "ListBoxSourceSignals");
  ListBoxSourceSignals->setSortingEnabled(true);
  auto* complex = new QGroupBox("Complex Settings", TabSheetPlotList);
  complex->setObjectName("ctlComplexFormat");
  ctlComplexFormat = complex;
  auto* choices = new QVBoxLayout(complex);
  const char* captions[] = {"Db/Ph (Deg)",  "Db/Ph (Rad)", "Mag/Ph (Deg)",
                            "Mag/Ph (Rad)", "Real / Imag", "Complex Vec"};
  // The button's position is the number ComplexFormat returns, so the captions must keep their
  // order, and there must be as many of them as buttons. None is ticked at the start.
  for (std::size_t i = 0; i < ComplexFormatButtons.size(); ++i) {
    ComplexFormatButtons[i] = new QRadioButton(captions[i], complex);
    choices->addWidget(ComplexFormatButtons[i]);
    connect(ComplexFormatButtons[i], &QRadioButton::clicked, this, [this] { ctlComplexFormatChange(); });
  }
  page->addWidget(complex);
  ListBoxGraphPlots = PageList(TabSheetPlotList, page, "Graph Signals", "ListBoxGraphPlots");
  CheckBoxGroupSignals = new QCheckBox("Group Family Signals", TabSheetPlotList);
  CheckBoxGroupSignals->setObjectName("CheckBoxGroupSignals");
  CheckBoxGroupSignals->setEnabled(false);
  page->addWidget(CheckBoxGroupSignals);
  LMDButton2 = PageButton(TabSheetPlotList, page, "Add Selected Source Plots", "LMDButton2");
  LMDButton3 = PageButton(TabSheetPlotList, page, "Add Custom Plot...", "LMDButton3");
  LMDButton4 = PageButton(TabSheetPlotList, page, "Delete Plots", "LMDButton4");
  LMDButtonEditExpression =
      PageButton(TabSheetPlotList, page, "Edit Plot...", "LMDButtonEditExpression");
  LMDButtonEditExpression->setEnabled(false);
  LMDButton1 = PageButton(TabSheetPlotList, page, "Default Colors...", "LMDButton1");

  auto onClick = [this](QAbstractButton* b, void (TEditPlotsForm::*handler)()) {
    connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  onClick(LMDButton2, &TEditPlotsForm::btnAddPlotClick);
  onClick(LMDButton3, &TEditPlotsForm::btnAddCustomPlotClick);
  onClick(LMDButton4, &TEditPlotsForm::btnDeletePlotsClick);
  onClick(LMDButtonEditExpression, &TEditPlotsForm::LMDButtonEditExpressionClick);
  onClick(LMDButton1, &TEditPlotsForm::LMDButton1Click);
  onClick(CheckBoxGroupSignals, &TEditPlotsForm::CheckBoxGroupSignalsOldClick);
  onClick(CheckBoxGroupSignalsOld, &TEditPlotsForm::CheckBoxGroupSignalsOldClick);
  // A source can be picked from the list or typed. editingFinished comes on Enter and on loss of
  // focus, so the handler may run again for an unchanged title, which just refills the same
  // signals.
  connect(LMDComboBoxSource, &QComboBox::activated, this, [this] { LMDComboBoxSourceChange(); });
  connect(LMDComboBoxSource->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { LMDComboBoxSourceChange(); });
}

// Replaces the lines of the plot list and shows or hides its tab. Plot editing is offered only
// while there is a line to edit.
void TEditPlotsForm::ShowPlotList(bool pageVisible, const std::vector<std::string>& lines) {
  const FlagScope updating(m_updating, true);
  PageControlGraphSetup->setTabVisible(PageControlGraphSetup->indexOf(TabSheetPlotList),
                                       pageVisible);
  ListBoxGraphPlots->clear();
  for (const std::string& line : lines) ListBoxGraphPlots->addItem(QString::fromStdString(line));
  LMDButtonEditExpression->setEnabled(ListBoxGraphPlots->count() > 0);
}

void TEditPlotsForm::ShowSourceGraphs(const std::vector<std::string>& titles, int selected) {
  const FlagScope updating(m_updating, true);
  LMDComboBoxSource->clear();
  for (const std::string& title : titles) LMDComboBoxSource->addItem(QString::fromStdString(title));
  // A negative choice falls back to the first title, so -1 with three titles selects entry 0. An
  // empty list gets -1, which is no entry.
  LMDComboBoxSource->setCurrentIndex(LMDComboBoxSource->count() ? std::max(selected, 0) : -1);
}

void TEditPlotsForm::ShowSourceSignals(const std::vector<std::string>& names) {
  ListBoxSourceSignals->clear();
  for (const std::string& name : names) ListBoxSourceSignals->addItem(QString::fromStdString(name));
}

bool TEditPlotsForm::GroupFamilySignals() const { return CheckBoxGroupSignals->isChecked(); }

int TEditPlotsForm::ComplexFormat() const {
  for (std::size_t i = 0; i < ComplexFormatButtons.size(); ++i)
    if (ComplexFormatButtons[i]->isChecked()) return static_cast<int>(i);
  // With no button ticked the answer is -1, so callers must be ready for a value that is not a
  // position.
  return -1;
}

void TEditPlotsForm::EnableComplexFormat(bool enabled) { ctlComplexFormat->setEnabled(enabled); }

// The flag passed on tells the source graph whether it is also the graph being edited. Without a
// document or a source the list stays as it was.
void TEditPlotsForm::RefillSources(CGraphDoc* doc) {
  if (CGraphDoc* source = doc ? doc->GetSourceGraph() : nullptr)
    source->FillSourceSignals(source == doc);
}

// The count is read after the document has refreshed the list, so the button follows the new
// contents. Without a document only the button is updated.
void TEditPlotsForm::RefillPlotList(CGraphDoc* doc) {
  if (doc) doc->RefreshPlotsForm();
  LMDButtonEditExpression->setEnabled(ListBoxGraphPlots->count() > 0);
}

// Reads up to four run indices from the brackets; those absent stay -1. "V(1)[2,3]" has its
// bracket at 4: the comma at 6 closes "2", then no comma is left and the bracket at 8 closes "3",
// giving 2, 3, -1, -1. A part that is no number reads as 0, so "[*]" gives 0 first, and a missing
// closing bracket takes the rest of the text.
TEditPlotsForm::RunIndices TEditPlotsForm::ReadRunSuffix(std::string_view text) {
  RunIndices indices;
  indices.fill(-1);
  std::size_t at = text.find('[');
  for (std::size_t field = 0; at != std::string_view::npos && field < 4; ++field) {
    const std::size_t begin = at + 1;
    std::size_t end = text.find(',', begin);
    const bool last = end == std::string_view::npos;
    if (last) end = std::min(text.find(']', begin), text.size());
    const std::string part(text.substr(begin, end - begin));
    indices[field] = static_cast<std::int16_t>(std::strtol(part.c_str(), nullptr, 10));
    if (last || end >= text.size()) break;
    at = end;
  }
  return indices;
}

// Puts the view's letters after the first character, which becomes a capital: "vout" with view
// "mag" gives "V" + "m" + "out", that is "Vmout". Without a view the name comes back unchanged,
// capitals included.
CString TEditPlotsForm::FamilyPlotName(const CString& baseName, const CString& viewName) {
  if (viewName.empty() || baseName.empty()) return baseName;
  CString name(1, platform::AsciiUpper(baseName[0]));
  name += ViewLetters(viewName);
  name += baseName.substr(1);
  return name;
}

// Adds one plot for each run that holds the signal. If this result has it, a single copy is added
// with the given indices; if not, the child runs are searched, each level filling the next free
// index. A root without the signal and with three children gives "[0]", "[1]" and "[2]". Returns
// true if at least one plot was added.
bool TEditPlotsForm::AddPlotFamily(const CString& baseName, const CString& viewName,
                                   CSimulationResult* result, CGraphDoc* graph, int i0, int i1,
                                   int i2, const CString& titleSuffix) {
  if (!graph) return false;
  TQVSignal* found = nullptr;
  if (result)
    found = result->FindSignalByBaseName(baseName);
  else if (CSimulationResult* own = graph->GetSimulationResult())
    found = own->FindSignalByBaseName(baseName);
  else
    found = graph->FindSignal(baseName, 0);
  if (found) {
    found->SetDisplay(true);
    // The copy is held by Retain until the matching Release at the end of the block, so it lives
    // through the steps that set it up and hand it to the graph.
    auto* copy = new TQVSignal(*found);
    copy->Retain();
    const CString suffix = FamilySuffix(i0, i1, i2);
    graph->AssignDistinctColor(copy);
    const CString name = FamilyPlotName(copy->GetBaseName(), viewName);
    copy->SetResult(result);
    // Only the text carries the run suffix. The source name is the same for all plots of the
    // family, and btnDeletePlotsClick relies on that to find them together.
    copy->text = name + suffix;
    copy->SetSourceName(name + titleSuffix);
    copy->SetTitle(name + titleSuffix, true);
    copy->runIndices[0] = static_cast<std::int16_t>(i0);
    copy->runIndices[1] = static_cast<std::int16_t>(i1);
    copy->runIndices[2] = static_cast<std::int16_t>(i2);
    // The copy lets go of the expression and data taken over from the original before it is
    // evaluated, so its values come from its own result and text.
    copy->SetExpression(nullptr);
    copy->SetData(nullptr);
    copy->EvaluateFromScratch(false);
    copy->SetDisplay(true);
    graph->AddSignal(copy, copy->GetFullTitle(), false, true, true);
    copy->Release();
    return true;
  }
  CSimResParent* runs = result ? result->GetDoc() : nullptr;
  // Without a result there are no child runs to search, so a signal not found by now is simply not
  // added.
  if (!runs) return false;
  bool added = false;
  for (int k = 0; k < runs->GetChildCount(); ++k) {
    CSimResParent* child = runs->GetChild(k);
    CSimulationResult* sub = child ? child->GetSimResult() : nullptr;
    // A child that leads back to the same result is passed over; following it would recurse
    // without end.
    if (!sub || sub == result) continue;
    bool one = false;
    if (i1 >= 0)
      one = AddPlotFamily(baseName, viewName, sub, graph, i0, i1, k, titleSuffix);
    else if (i0 >= 0)
      one = AddPlotFamily(baseName, viewName, sub, graph, i0, k, -1, titleSuffix);
    else
      one = AddPlotFamily(baseName, viewName, sub, graph, k, -1, -1, titleSuffix);
    // The call is made before the two values are joined, so one success does not stop the search
    // and the remaining runs get their plots too.
    added = added || one;
  }
  return added;
}

// Turns each selected source line into a plot of the bound document. A line is tried in a fixed
// order: run family, series already shown, signal of the result, digital trace, plot or trace of
// the source graph, and last an expression to parse. The first match ends the work on that line;
// the maps and views are refreshed once after the loop.
void TEditPlotsForm::btnAddPlotClick() {
  const NotClosable busy(m_closable);
  BindActiveWindow();
  CGraphDoc* doc = GetGraphDoc();
  if (!doc) return;
  CGraphDoc* source = doc->GetSourceGraph();
  CSimulationResult* result = source ? source->GetSimulationResult() : nullptr;
  CDigitalSimResDoc* digital = source ? source->GetDigitalResults() : nullptr;
  // Plots from another graph carry its title, so they do not clash with the document's own: from
  // "Graph2", "V(1)[3]" is shown as "V(1)_Graph2[3]". For the document's own signals the suffix is
  // empty.
  const CString sourceSuffix = source && source != doc ? CString("_" + source->GetTitle()) : CString();
  TGraphForm* window = doc->GetGraphForm(false);
  const bool grouping = CheckBoxGroupSignals->isChecked();

  for (QListWidgetItem* line : SelectedLastFirst(ListBoxSourceSignals)) {
    const CString text = Text(line);
    // Deleting the item takes the line off the source list, so its text must be copied first. The
    // line goes whether or not a plot comes of it.
    delete line;
    RunIndices runs;
    runs.fill(-1);
    const std::size_t bracket = text.find('[');
    CString name = text;
    CString bracketPart;
    if (bracket != std::string::npos) {
      name = text.substr(0, bracket);
      bracketPart = text.substr(bracket);
      runs = ReadRunSuffix(text);
    }

    // A family: one plot per run, named without the source suffix and titled with it.
    if (bracket != std::string::npos && bracket > 0 && grouping) {
      // A temporary signal is given the name only to have it split into base name and complex
      // view, the two parts AddPlotFamily needs.
      TQVSignal scratch;
      scratch.SetTitle(name, true);
      scratch.text = name;
      // The search starts at the root of the run tree, not at the present result, so the family
      // includes runs outside the present branch. If that adds nothing, the document's own family
      // method is tried with the full text.
      CSimResParent* root = result && result->GetDoc() ? result->GetDoc()->GetRoot() : nullptr;
      CSimulationResult* top = root ? root->GetSimResult() : nullptr;
      if (!AddPlotFamily(scratch.GetBaseName(), scratch.GetComplexViewName(), top, doc, -1, -1, -1,
                         sourceSuffix))
        doc->AddSignalFamily(text, result, -1, -1, -1, -1);
      continue;
    }
    const CString display = name + sourceSuffix + bracketPart;

    if (window) {
      if (CChartSeries* series = window->FindSeries(display)) {
        // A series already in the chart is not added twice. If it was switched off it comes back,
        // along with its comparison and marker series where they exist.
        if (!window->IsSeriesActive(series)) {
          window->SetSeriesActive(series, true);
          for (CChartSeries* copy : {doc->FindComparisonSeries(display), doc->FindMarkerSeries(display)})
            if (copy && !window->IsSeriesActive(copy)) window->SetSeriesActive(copy, true);
        }
        continue;
      }
    } else if (doc->GetTableForm(false)) {
      if (TQVSignal* shown = doc->FindSignal(display, 0); shown && shown->display && !shown->deleted)
        continue;
    }

    TQVSignal* runSignal = result ? result->FindSignalForRun(name, runs) : nullptr;
    // The run indices are written to the source signal before it is copied, so the copy takes them
    // over and its full title is formed from them.
    if (runSignal) runSignal->runIndices = runs;
    TDigitalSignal* trace = !runSignal && digital ? digital->FindSignal(name) : nullptr;
    if (trace) trace->runIndices = runs;

    if (runSignal) {
      runSignal->SetDisplay(true);
      auto* copy = new TQVSignal(*runSignal);
      copy->Retain();
      copy->SetTitle(name + sourceSuffix, true);
      copy->SetDisplay(true);
      doc->AddSignal(copy, copy->GetFullTitle(), false, true, true);
      copy->Release();
      continue;
    }
    if (trace) {
      // A trace the document still holds, perhaps marked as deleted, is brought back instead of
      // copied. Its map entry is added under the lower-case name; emplace leaves an entry that is
      // already there.
      if (TDigitalSignal* held = doc->FindDigitalSignal(display, 0)) {
        held->SetDeleted(false);
        held->SetDisplay(true);
        const auto at = std::find(doc->m_digitalSignalList.begin(), doc->m_digitalSignalList.end(),
                                  static_cast<TQVSignal*>(held));
        if (at != doc->m_digitalSignalList.end())
          doc->m_digitalSignalMap.emplace(platform::AsciiLower(display),
                                          static_cast<int>(at - doc->m_digitalSignalList.begin()));
        CGraphDoc::UpdateSignalPlot(doc, held, false);
      } else {
        auto* copy = new TDigitalSignal(*trace);
        copy->Retain();
        copy->SetTitle(display, true);
        copy->SetDisplay(true);
        CGraphDoc::UpdateSignalPlot(doc, copy, true);
        copy->Release();
      }
      continue;
    }
    if (!source) continue;
    TQVSignal* plot = source->FindSignal(text, 0);
    // A plot marked as deleted is not copied; it falls through to the expression step, where it
    // can be revived.
    if (plot && !plot->IsDigital() && !plot->deleted) {
      auto* copy = new TQVSignal(*plot);
      copy->Retain();
      copy->SetTitle(name + sourceSuffix, true);
      copy->SetDisplay(true);
      doc->AddSignal(copy, copy->GetFullTitle(), false, true, true);
      copy->Release();
      continue;
    }
    // Digital traces are looked for only when no plot has this text, and under the display name,
    // not the bare text.
    if (!plot) {
      if (TDigitalSignal* sourceTrace = source->FindDigitalSignal(display, 0)) {
        auto* copy = new TDigitalSignal(*sourceTrace);
        copy->Retain();
        copy->SetTitle(display, true);
        copy->SetDisplay(true);
        CGraphDoc::UpdateSignalPlot(doc, copy, true);
        copy->Release();
        continue;
      }
    }

    // An expression over the source graph's plots and result.
    CTypedPtrArray<TQVSignal> plots;
    for (TQVSignal* p : source->m_signalList)
      if (p) plots.Add(p);
    CParser parser(&plots, result);
    CString expression = platform::Trim(text);
    CVirtualExpression* tree = parser.ParseIntoDataVector(expression, true);
    // Text that cannot be parsed adds no plot, and the loop goes on with the next line.
    if (!tree) continue;
    // Reuse is possible only when the source is the document itself. The deleted plot is then
    // filled anew, which avoids a second plot of the same name.
    const bool reused = plot && plot->deleted && !plot->IsDigital() && source == doc;
    TQVSignal* target = reused ? plot : new TQVSignal;
    target->Retain();
    if (reused) target->SetDeleted(false);
    target->SetTitle(name + sourceSuffix, true);
    target->text = text;
    target->SetResult(result);
    target->runIndices = runs;
    // Result, run indices and expression must be in place before EvaluateFromScratch, which
    // computes the values from them.
    target->SetExpression(tree);
    target->EvaluateFromScratch(false);
    target->SetDisplay(true);
    target->SetIndexSignal(source->GetIndexSignal());
    // A revived plot is still in the document's list, so it needs only a new series, and that only
    // if there is a window. A new plot goes through AddSignal.
    if (reused && window)
      window->CreateSeries(*doc, target, target);
    else if (!reused)
      doc->AddSignal(target, target->GetFullTitle(), false, true, true);
    target->Release();
  }

  doc->RebuildSignalMap();
  doc->RebuildSeriesMap();
  RefillPlotList(doc);
  if (TTableForm* table = doc->GetTableForm(false)) table->Refill();
  doc->RedrawGraphWindow();
}

// Deletes one plot with its series from the document, which must not be null. The digital and the
// ordinary list are separate, so the kind decides where the position is looked up. The title is
// copied first because the plot may not outlive its deletion.
void TEditPlotsForm::DeletePlot(CGraphDoc* doc, TQVSignal* plot, bool grouping) {
  if (!plot) return;
  if (plot->IsDigital()) {
    const CString title = plot->GetFullTitle();
    const auto at = std::find(doc->m_digitalSignalList.begin(), doc->m_digitalSignalList.end(), plot);
    if (at != doc->m_digitalSignalList.end())
      doc->DeleteDigitalSignalAt(static_cast<int>(at - doc->m_digitalSignalList.begin()), true);
    if (!grouping) doc->RemoveSignalSeries(title);
    return;
  }
  const auto at = std::find(doc->m_signalList.begin(), doc->m_signalList.end(), plot);
  if (at == doc->m_signalList.end()) return;
  const CString title = plot->GetFullTitle();
  doc->DeleteSignalAt(static_cast<int>(at - doc->m_signalList.begin()), true);
  doc->RemoveSignalSeries(title);
}

void TEditPlotsForm::btnDeletePlotsClick() {
  BindActiveWindow();
  CGraphDoc* doc = GetGraphDoc();
  if (!doc) return;
  // Deleting plots removes series too; with this flag ChartListBox1RemovedSeries returns early and
  // leaves the work to this loop.
  const FlagScope deleting(m_deleting, true);
  const bool grouping = CheckBoxGroupSignals->isChecked();
  const std::vector<QListWidgetItem*> lines = SelectedLastFirst(ListBoxGraphPlots);
  for (QListWidgetItem* line : lines) {
    const CString text = Text(line);
    const std::size_t mark = text.find("[*]");
    auto live = [](TQVSignal* p) { return p && !p->deleted; };
    // With grouping on, "V(1)[*]" stands for a family: the text before the mark, "V(1)", is
    // compared with each plot's source name. Other lines match by name, and without grouping a
    // line means the single plot found under its text.
    if (grouping && mark != std::string::npos && mark > 0) {
      const CString family = text.substr(0, mark);
      // Both lists: a family's digital traces go with its plots.
      for (auto* list : {&doc->m_signalList, &doc->m_digitalSignalList}) {
        // The loop runs over a copy, because DeletePlot changes the document's list and would
        // upset an iteration over it.
        const std::vector<TQVSignal*> plots = *list;
        for (TQVSignal* p : plots)
          if (live(p) && platform::IEquals(p->GetSourceName(), family)) DeletePlot(doc, p, true);
      }
    } else if (grouping) {
      for (auto* list : {&doc->m_signalList, &doc->m_digitalSignalList}) {
        const std::vector<TQVSignal*> plots = *list;
        for (TQVSignal* p : plots)
          if (live(p) && p->HasName(text)) DeletePlot(doc, p, true);
      }
    } else if (TQVSignal* p = doc->FindSignal(text, 0); live(p)) {
      DeletePlot(doc, p, false);
    }
  }
  doc->RebuildSignalMap();
  doc->RebuildSeriesMap();
  doc->InvalidateViews();
  // The selection is read again and not taken from the earlier vector, whose items would be gone
  // if the document had refilled the list in the meantime.
  for (QListWidgetItem* line : SelectedLastFirst(ListBoxGraphPlots)) delete line;
}

void TEditPlotsForm::btnAddCustomPlotClick() {
  const NotClosable busy(m_closable);
  BindActiveWindow();
  CGraphDoc* doc = GetGraphDoc();
  if (!doc) return;
  const CString name = doc->NewExpressionPlot();
  // An empty name means no plot was made, so no line is added; the list is refreshed from the
  // document in both cases.
  if (!name.empty()) ListBoxGraphPlots->addItem(QString::fromStdString(name));
  RefillPlotList(doc);
}

void TEditPlotsForm::LMDButtonEditExpressionClick() {
  const NotClosable busy(m_closable);
  BindActiveWindow();
  CGraphDoc* doc = GetGraphDoc();
  QListWidgetItem* line = ListBoxGraphPlots->currentItem();
  if (!doc || !line) return;
  doc->EditPlot(Text(line));
  // An edited plot can also be a source signal of its own graph, so both lists are refilled.
  RefillSources(doc);
  RefillPlotList(doc);
}

void TEditPlotsForm::ctlComplexFormatChange() {
  BindActiveWindow();
  // The source list depends on the chosen complex format, so a new choice needs nothing but this
  // refill.
  RefillSources(GetGraphDoc());
}

// Serves both group boxes, though GroupFamilySignals reads the visible one only. Both lists are
// refilled because grouping changes how a family's lines are shown.
void TEditPlotsForm::CheckBoxGroupSignalsOldClick() {
  BindActiveWindow();
  CGraphDoc* doc = GetGraphDoc();
  RefillSources(doc);
  RefillPlotList(doc);
}

void TEditPlotsForm::LMDComboBoxSourceChange() {
  BindActiveWindow();
  if (m_updating) return;
  CGraphDoc* doc = GetGraphDoc();
  if (!doc) return;
  const std::string typed = LMDComboBoxSource->currentText().toStdString();
  CGraphDoc* chosen = GraphTitled(typed);
  // A match takes over the graph's own spelling, so typing "graph1" stores "Graph1". Text that
  // matches no open graph is stored as typed.
  doc->m_sourceGraphTitle = chosen ? CString(chosen->GetTitle()) : CString(typed);
  RefillSources(doc);
}

void TEditPlotsForm::LMDButton1Click() {
  const NotClosable busy(m_closable);
  BindActiveWindow();
  // This is a reference to the application's shared colours, so the assignment after an accepted
  // dialog takes effect at once; a cancelled dialog leaves them alone.
  std::array<ColorRef, 16>& colors = CoreContext::Get().plotColors;
  auto choose = [this](ColorRef color) -> std::optional<ColorRef> {
    if (m_host.chooseColor) return m_host.chooseColor(color);
    return std::nullopt;
  };
  FormDefaultPlotColors = new TDefaultPlotColorsForm(colors, choose, window());
  FormDefaultPlotColors->m_graphWindow = m_graphForm;
  const bool ok = FormDefaultPlotColors->exec() == QDialog::Accepted;
  // exec runs an event loop in which the dialog can be destroyed, for example with its parent. The
  // guarded pointer is then null, so it is tested again before the colours are read; deleting null
  // afterwards does nothing.
  if (ok && FormDefaultPlotColors) {
    colors = FormDefaultPlotColors->Colors();
    if (m_host.savePlotColors) m_host.savePlotColors();
  }
  delete FormDefaultPlotColors.data();
  FormDefaultPlotColors = nullptr;
}

}  // namespace zantrax
