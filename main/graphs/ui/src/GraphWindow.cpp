/*
 * Runs one graph window: four charts lie in the same layout cell, m_chart points to the one in
 * use, and mouse, menu and legend events are routed from them to the window's methods. Series,
 * axis and title calls act on m_chart, so the right chart must be chosen before plots are added.
 * m_axisSettings runs parallel to that chart's axes and is refilled from the settings store when
 * SwitchChart changes charts. Activate makes the window's document the active one and sets the
 * toolbar to match, and ClearMouseModes turns the document's mouse mode into tools and cursors.
 * Window and document can each start the other's destruction, so m_doc and m_destroying are set
 * first to stop the calls from going round in a circle.
 */
#include "zantrax/graphs/ui/GraphWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/Assert.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/graphs/ValueFormats.h"
#include "zantrax/graphs/ui/GraphDefaults.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

using charts::CChart;
using charts::CChartAxis;
using charts::CChartSeriesQt;
using charts::CCursorTool;

// Built at the first call and then shared by the whole program. The application pointer in it can
// be null, and the window is written to work without one.
GraphsUiContext& GraphsUiContext::Get() {
  static GraphsUiContext context;
  return context;
}

namespace {

GraphApplication* Application() { return GraphsUiContext::Get().app; }

// Reading and setting the active document must choose between the application and the global in
// the same way, or a document set through one would not be found through the other.
CDocument* ActiveDoc() {
  GraphApplication* app = Application();
  return app ? app->ActiveDocument() : GetActiveDocument();
}

void SetActiveDoc(CDocument* document) {
  if (GraphApplication* app = Application())
    app->SetActiveDocument(document);
  else
    SetActiveDocument(document);
}

// Qt reads the bytes as UTF-8. The getters go back through toStdString, which writes UTF-8, so
// text survives the round trip.
QString Q(const CString& text) { return QString::fromStdString(std::string(text)); }

// One caption for each panel of a StatusPanels row, in panel order. The constructor copies them by
// index, so this count must stay equal to the number of panels made there.
constexpr const char* kStatusCaptions[8] = {"X-Cursor",     "Y-Cursor", "V-Caliper", "H-Cal (dX)",
                                            "H-Cal (1/dX)", "Horz-D",   "Vert-D",    ""};

// The buttons activation enables only on the cartesian and spectrum charts.
constexpr std::string_view kXYButtons[] = {"LMDSpdBtnPanning",
                                           "LMDSpeedButtonZoomGraph",
                                           "LMDSpeedButtonXhair",
                                           "LMDSpdBtnDelta",
                                           "SpeedButtonLogHorz",
                                           "SpeedButtonLogVert",
                                           "LMDSpdBtnFitAll",
                                           "LMDSpdBtnFitHorz",
                                           "LMDSpeedButtonExpandHorzAxis",
                                           "LMDSpeedButtonExpandVertAxis",
                                           "LMDSpeedButtonContractHorzAxis",
                                           "LMDSpeedButtonContractVertAxis",
                                           "LMDSpdBtnZoomOut"};

// The data grid's rows: the current chart's points, each series' x and y side by side, read as
// the view shows them (a run of millions of points is never copied into cells).
class ChartPointsModel final : public QAbstractTableModel {
 public:
  // The model is handed to the grid as its parent and dies with it, since setModel takes no
  // ownership.
  explicit ChartPointsModel(QObject* parent) : QAbstractTableModel(parent) {}
  // Changing charts can alter rows and columns together, so the whole model is reset and the view
  // drops its old indexes. Only the pointer is kept: the chart must outlive its showing, or
  // Show(nullptr) must come first.
  void Show(const CChart* chart) {
    beginResetModel();
    m_chart = chart;
    endResetModel();
  }
  // The longest series decides the row count: series of 5 and 3 points give 5 rows, and data()
  // leaves the last two cells of the shorter one blank. A valid parent answers 0 because a table's
  // cells have no children.
  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid() || !m_chart) return 0;
    int rows = 0;
    for (int i = 0; i < m_chart->SeriesCount(); ++i) rows = std::max(rows, m_chart->Series(i)->Count());
    return rows;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() || !m_chart ? 0 : 2 * m_chart->SeriesCount();
  }
  // Columns go in pairs, x then y. Column 5 is 5 / 2 = series 2 and, being odd, its y value;
  // column 4 is the same series' x. The column test comes first so that Series() is not asked for
  // one past the end.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !m_chart || index.column() >= columnCount()) return {};
    const charts::CChartSeriesQt& s = *m_chart->Series(index.column() / 2);
    if (index.row() >= s.Count()) return {};
    const double v = index.column() % 2 ? s.YValue(index.row()) : s.XValue(index.row());
    // Up to 12 significant digits, with an exponent where that is shorter.
    return QString::number(v, 'g', 12);
  }
  // Horizontal headings follow the column pairs: the series title over y, the title with " X" over
  // x. The vertical headings are left to Qt, which numbers the rows from 1.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_chart ||
        section >= columnCount())
      return QAbstractTableModel::headerData(section, orientation, role);
    const QString& title = m_chart->Series(section / 2)->title;
    return section % 2 ? title : title + " X";
  }

 private:
  const CChart* m_chart = nullptr;
};

}  // namespace

// ---- Status bars.

StatusPanels::StatusPanels(QWidget* parent) : QWidget(parent) {
  // A layout given its widget at construction is installed on it at once, so the panels added
  // below are placed by it.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < 8; ++i) {
    auto* panel = new QLabel(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // The eighth takes what is left and never widens the window.
    if (i == 7) panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Only the last panel has a stretch factor, so the width left over by the seven fixed ones
    // goes to it.
    row->addWidget(panel, i == 7 ? 1 : 0);
    m_panels.push_back(panel);
  }
}

// Reads back the maximum because setFixedWidth sets minimum and maximum alike. A panel whose width
// was never fixed therefore answers Qt's very large default, not its width on screen. A bad index
// answers 0.
int StatusPanels::PanelWidth(int index) const {
  return index >= 0 && index < PanelCount()
             ? m_panels[static_cast<std::size_t>(index)]->maximumWidth()
             : 0;
}

void StatusPanels::SetPanelWidth(int index, int width) {
  if (index < 0 || index >= PanelCount()) return;
  m_panels[static_cast<std::size_t>(index)]->setFixedWidth(width);
}

// An index out of range gives an empty text, the same answer as a panel with nothing in it.
QString StatusPanels::PanelText(int index) const {
  return index >= 0 && index < PanelCount() ? m_panels[static_cast<std::size_t>(index)]->text()
                                            : QString();
}

void StatusPanels::SetPanelText(int index, const QString& text) {
  if (index >= 0 && index < PanelCount()) m_panels[static_cast<std::size_t>(index)]->setText(text);
}

// ---- Construction.

GraphWindow::GraphWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("GraphForm");
  setWindowTitle("GraphForm");
  setFocusPolicy(Qt::StrongFocus);
  resize(803, 534);

  auto* chartArea = new QWidget(this);
  auto* stack = new QGridLayout(chartArea);
  stack->setContentsMargins(0, 0, 0, 0);
  // Every chart goes into cell (0, 0) and starts hidden, so the choice of chart is purely one of
  // visibility and no layout work is needed to switch.
  auto makeChart = [&](const char* name) {
    auto* chart = new CChart(chartArea);
    chart->setObjectName(name);
    stack->addWidget(chart, 0, 0);
    chart->hide();
    return chart;
  };
  ChartCartesian = makeChart("ChartCartesian");
  ChartPolar = makeChart("ChartPolar");
  ChartSmith = makeChart("ChartSmith");
  SpectrumChart1 = makeChart("SpectrumChart1");
  ChartCartesian->show();
  LabelNothingPlotted = new QLabel(chartArea);
  LabelNothingPlotted->setObjectName("LabelNothingPlotted");
  LabelNothingPlotted->setWordWrap(true);
  LabelNothingPlotted->setAlignment(Qt::AlignCenter);
  LabelNothingPlotted->setMaximumWidth(420);
  LabelNothingPlotted->setStyleSheet(
      "QLabel { background: #ffffe1; color: black; border: 1px solid gray; padding: 8px; }");
  // Shares the charts' cell and so floats over them, centred. UpdateNothingPlotted raises it,
  // since the charts are raised too when they are chosen.
  stack->addWidget(LabelNothingPlotted, 0, 0, Qt::AlignCenter);
  LabelNothingPlotted->hide();
  ChartGrid1 = new QTableView(chartArea);
  ChartGrid1->setObjectName("ChartGrid1");
  ChartGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ChartGrid1->verticalHeader()->setDefaultSectionSize(ChartGrid1->fontMetrics().height() + 6);
  ChartGrid1->setModel(new ChartPointsModel(ChartGrid1));
  stack->addWidget(ChartGrid1, 0, 0);
  ChartGrid1->hide();

  // The cartesian chart's design settings.
  ChartCartesian->backWallColor = Qt::black;
  ChartCartesian->legendVisible = false;
  ChartCartesian->legendCheckBoxes = true;
  ChartCartesian->titleColor = QColor(0, 0, 128);
  ChartCartesian->titleFont.setBold(true);
  ChartCartesian->titleFont.setPixelSize(16);
  ChartCartesian->SetTitle("Zantrax");
  for (int i = 0; i < ChartCartesian->AxisCount(); ++i) {
    CChartAxis* a = ChartCartesian->Axis(i);
    a->automatic = false;
    a->valueFormat = "00e-0";
    a->minorGrid.color = QColor::fromRgb(0x40, 0x80, 0x80);  // 8421440
  }
  ChartCartesian->BottomAxis()->SetMinMax(-20.0, 20.0);
  ChartCartesian->view3D = false;
  ChartCartesian->allowZoom = false;
  ChartCartesian->panning = charts::Panning::None;
  for (CChart* c : {ChartPolar, ChartSmith}) c->legendCheckBoxes = true;
  // The round charts draw their grids; the polar radius axis follows the largest radius.
  ChartPolar->SetRoundGrid(CChart::RoundGrid::Polar);
  ChartPolar->LeftAxis()->automatic = true;
  ChartPolar->LeftAxis()->valueFormat = "#,##0.###";
  ChartSmith->SetRoundGrid(CChart::RoundGrid::Smith);
  // The spectrum chart's design settings.
  for (int i = 0; i < SpectrumChart1->AxisCount(); ++i)
    SpectrumChart1->Axis(i)->valueFormat = "00e-0";
  SpectrumChart1->LeftAxis()->automatic = false;
  SpectrumChart1->LeftAxis()->valueFormat = "00000e-0";
  SpectrumChart1->LeftAxis()->minorTicks.visible = false;
  SpectrumChart1->TopAxis()->visible = false;
  SpectrumChart1->marginsPercent = false;
  SpectrumChart1->marginBottom = 20;
  SpectrumChart1->panning = charts::Panning::None;
  SpectrumChart1->allowZoom = false;

  // The marking controls and buttons are children of the spectrum chart, so they are on screen
  // only while that chart is, whatever their own state.
  LabelMark = new QLabel("Mark Mode:", SpectrumChart1);
  LabelMark->setObjectName("LabelMark");
  ComboBoxMarkMode = new QComboBox(SpectrumChart1);
  ComboBoxMarkMode->setObjectName("ComboBoxMarkMode");
  ComboBoxMarkMode->addItems(
      {"Single Peak", "Harmonic Series", "Sidebands 1", "Sidebands 2", "Freestyle"});
  ButtonSpectrum = new QPushButton("Spectrum...", SpectrumChart1);
  ButtonSpectrum->setObjectName("ButtonSpectrum");
  ButtonEditChart = new QPushButton("Chart...", SpectrumChart1);
  ButtonEditChart->setObjectName("ButtonEditChart");
  ButtonEditChart->hide();
  ButtonTime = new QPushButton("View Time", SpectrumChart1);
  ButtonTime->setObjectName("ButtonTime");
  SignalChart1 = new CChart(SpectrumChart1);
  SignalChart1->setObjectName("SignalChart1");
  SignalChart1->hide();
  ButtonToggleSpectrum = new QPushButton("View Spectrum", SignalChart1);
  ButtonToggleSpectrum->setObjectName("ButtonToggleSpectrum");
  ButtonToggleSpectrum->hide();
  ButtonToggleSpectrum->setEnabled(false);
  SignalChart1->setEnabled(false);
  LabelMark->hide();
  LabelMark->setEnabled(false);
  ComboBoxMarkMode->hide();
  ComboBoxMarkMode->setEnabled(false);
  connect(ButtonSpectrum, &QPushButton::clicked, this, [this] { ButtonSpectrumClick(); });
  connect(ButtonEditChart, &QPushButton::clicked, this, [this] { ButtonEditChartClick(); });
  connect(ButtonTime, &QPushButton::clicked, this, [this] { ButtonTimeClick(); });
  connect(ButtonToggleSpectrum, &QPushButton::clicked, this,
          [this] { ButtonToggleSpectrumClick(); });
  // Connected only after the items were added: filling an empty combo box moves its index from -1
  // to 0, which would otherwise already call the handler.
  connect(ComboBoxMarkMode, &QComboBox::currentIndexChanged, this,
          [this] { ComboBoxMarkModeChange(); });
  SpectrumAnalyzer1.onParameterUpdate = [this] { SpectrumAnalyzer1ParameterUpdate(); };
  ChartTool2.active = false;
  ChartTool2.SetParentChart(SpectrumChart1);
  ButtonSpectrum->move(4, 4);
  ButtonTime->move(100, 4);
  LabelMark->move(200, 8);
  ComboBoxMarkMode->move(280, 4);

  // Tools.
  for (CCursorTool* t : {&ChartToolXCursor1, &ChartToolXCursor2}) {
    t->style = CCursorTool::Style::Vertical;
    t->pen = {Qt::yellow, 3, charts::PenStyle::Solid, true};
  }
  for (CCursorTool* t : {&ChartToolYCursor1, &ChartToolYCursor2}) {
    t->style = CCursorTool::Style::Horizontal;
    t->pen = {Qt::red, 3, charts::PenStyle::Solid, true};
  }
  ChartToolCursorXhair.pen = {Qt::green, 1, charts::PenStyle::Solid, true};
  ChartToolCursorXhair.followMouse = true;
  ChartToolCursorXhairSelectedVert.style = CCursorTool::Style::Vertical;
  ChartToolCursorXhairSelectedHorz.style = CCursorTool::Style::Horizontal;
  ChartScrollArrowBottom.axis = ChartCartesian->BottomAxis();
  ChartScrollArrowBottom.inverted = true;
  ChartScrollArrowBottom.length = 14;
  ChartScrollArrowLeft.axis = ChartCartesian->LeftAxis();
  ChartScrollArrowLeft.length = 14;
  // The tools are of different classes, so the list is spelled out as base pointers; a bare brace
  // list would have no common type.
  for (charts::CChartTool* t : std::initializer_list<charts::CChartTool*>{
           &ChartToolXCursor1, &ChartToolXCursor2, &ChartToolYCursor1, &ChartToolYCursor2,
           &ChartToolCursorXhair, &ChartToolCursorXhairSelectedVert,
           &ChartToolCursorXhairSelectedHorz, &ChartScrollArrowBottom, &ChartScrollArrowLeft,
           &ChartTool1, &ChartToolRotate, &ChartToolNearestCart}) {
    t->active = false;
    t->SetParentChart(ChartCartesian);
  }
  // Switches on again the two arrows the loop has just switched off. LoadSettings, further down,
  // replaces this with the stored flag when there is a store.
  ChartScrollArrowBottom.active = ChartScrollArrowLeft.active = true;
  for (charts::CAxisArrowTool* arrow : {&ChartScrollArrowBottom, &ChartScrollArrowLeft})
    arrow->onClick = [this](charts::CAxisArrowTool& tool, bool atStart) {
      ChartScrollArrowClick(tool, atStart);
    };
  ChartToolNearest.SetParentChart(ChartSmith);
  ChartToolMarkTips.SetParentChart(ChartSmith);
  ChartToolNearestPolar.SetParentChart(ChartPolar);
  ChartToolMarksTipPolar.SetParentChart(ChartPolar);

  // Children of the chart, so their positions are in its coordinates. SwitchChart moves them when
  // the spectrum chart takes over.
  ShapeHorz = new QFrame(ChartCartesian);
  ShapeVert = new QFrame(ChartCartesian);
  for (QFrame* shape : {ShapeHorz, ShapeVert}) {
    shape->setStyleSheet("border: 1px dotted #ff00ff;");
    shape->hide();
  }
  ShapeHorz->setObjectName("ShapeHorz");
  ShapeVert->setObjectName("ShapeVert");

  StatusBarCaptions = new StatusPanels(this);
  StatusBarCaptions->setObjectName("StatusBarCaptions");
  StatusBar1 = new StatusPanels(this);
  StatusBar1->setObjectName("StatusBar1");
  for (int i = 0; i < 8; ++i) StatusBarCaptions->SetPanelText(i, kStatusCaptions[i]);
  ScrollBarH = new QScrollBar(Qt::Horizontal, this);
  ScrollBarH->setObjectName("ScrollBarH");
  ScrollBarH->setMaximum(300000);
  ScrollBarH->setPageStep(30000);
  ScrollBarH->setSingleStep(3000);
  ScrollBarH->hide();
  ScrollBarH->setEnabled(false);
  connect(ScrollBarH, &QScrollBar::valueChanged, this, [this] { ScrollBarHChange(); });

  PopupMenuGraph = new QMenu(this);
  PopupMenuGraph->setObjectName("PopupMenuGraph");
  PopupMenuGraph->addSeparator();
  RenameGraph1 = PopupMenuGraph->addAction("Rename Tab...");
  RenameGraph1->setObjectName("RenameGraph1");
  CloseTab = PopupMenuGraph->addAction("Close Tab");
  CloseTab->setObjectName("CloseTab");
  PopupMenuGraph->addSeparator();
  connect(RenameGraph1, &QAction::triggered, this, [this] { RenameGraph1Click(); });
  connect(CloseTab, &QAction::triggered, this, [this] { CloseTabClick(); });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(chartArea, 1);
  column->addWidget(ScrollBarH);
  column->addWidget(StatusBarCaptions);
  column->addWidget(StatusBar1);

  // Events of the charts.
  for (CChart* c : {ChartCartesian, ChartPolar, ChartSmith, SpectrumChart1}) {
    // Each handler captures its chart pointer by value, as c changes with every turn of the loop.
    c->onClickTitle = [this](QMouseEvent* e) {
      ChartCartesianClickTitle(e->modifiers() & Qt::ControlModifier,
                               e->button() == Qt::RightButton);
    };
    if (c == SpectrumChart1)
      c->onClick = [this](QMouseEvent*) { SpectrumChart1Click(); };
    else
      c->onClick = [this](QMouseEvent*) { MakeActiveView(); };
    // Keeps a plain pointer to an axis that its chart owns.
    c->onClickAxis = [this](CChartAxis& axis, QMouseEvent*) { m_selectedAxis = &axis; };
    c->onLegendCheck = [this](CChartSeriesQt& series) { LegendSwitchedSeries(series); };
    // Legend names are worked out for the current chart only; the handler is set on all four, so
    // the others are turned away here.
    c->onBeforeLegend = [this, c] {
      if (c == m_chart) NameLegendEntries();
    };
    const bool cartesian = c == ChartCartesian || c == SpectrumChart1;
    // The cartesian and spectrum charts pass on the button and the Ctrl and Shift keys with the
    // click, while the round charts need the series alone.
    c->onClickSeries = [this, cartesian](CChartSeriesQt& series, int index, QMouseEvent* e) {
      if (cartesian)
        ChartCartesianClickSeries(series, index, e->button() == Qt::RightButton,
                                  e->modifiers() & Qt::ControlModifier,
                                  e->modifiers() & Qt::ShiftModifier);
      else
        ChartPolarClickSeries(series);
    };
    if (cartesian) {
      c->onAfterDraw = [this, c] {
        if (c == m_chart) ChartCartesianAfterDraw();
      };
      c->onZoom = [this] { ChartCartesianZoom(); };
      c->onUndoZoom = [this] { ChartCartesianUndoZoom(); };
      // On the spectrum chart its own handler runs first and the shared one follows, so both take
      // effect for one double click.
      c->onDblClick = [this, c](QMouseEvent*) {
        if (c == SpectrumChart1) SpectrumDoubleClick();
        ChartCartesianDblClick(c);
      };
      c->onBeforeDrawTools = [this, c] {
        if (c == m_chart) ChartCartesianBeforeDrawSeries();
      };
      for (int i = 0; i < c->AxisCount(); ++i)
        c->Axis(i)->onGetLabel = [this](CChartAxis& axis, double, QString& text) {
          ChartCartesianGetAxisLabel(axis, text);
        };
    } else {
      // The round charts get no zoom handler here; undoing a zoom on them only puts the cursors
      // back.
      c->onUndoZoom = [this] { ResetCursors(); };
    }
    // The shared press handler runs for every button. Marking a spectrum peak comes after it and
    // answers the left button only.
    c->onMouseDown = [this, c](QMouseEvent* e) {
      const QPoint at = e->position().toPoint();
      ChartCartesianMouseDown(c, e->button(), at.x(), at.y());
      if (c == SpectrumChart1 && e->button() == Qt::LeftButton) SpectrumMarkPress(at.x());
    };
    c->onMouseMove = [this, c](QMouseEvent* e) {
      const QPoint at = e->position().toPoint();
      ChartCartesianMouseMove(c, e->buttons(), at.x(), at.y());
    };
    c->onMouseUp = [this, c](QMouseEvent* e) {
      const QPoint at = e->position().toPoint();
      ChartCartesianMouseUp(c, at.x(), at.y());
    };
  }

  // The tools' events.
  for (CCursorTool* t :
       {&ChartToolXCursor1, &ChartToolXCursor2, &ChartToolYCursor1, &ChartToolYCursor2}) {
    t->draggable = true;
    // All four caliper lines share one refresh, so dragging whichever of them brings every readout
    // up to date.
    t->onChange = [this](CCursorTool&, double, double) { UpdateCaliperReadouts(); };
  }
  ChartToolCursorXhair.onChange = [this](CCursorTool& t, double x, double y) {
    // The series is passed only while the crosshair snaps to it. Otherwise null tells the handler
    // that the position is a free one.
    ChartToolCursorXhairChange(x, y, t.snap ? t.series : nullptr);
  };
  ChartToolNearest.onChange = [this](charts::CNearestTool&) { ChartToolNearestChange(); };
  ChartToolNearestPolar.onChange = [this](charts::CNearestTool&) { ChartToolNearestPolarChange(); };
  ChartToolNearestCart.onChange = [this](charts::CNearestTool&) { ChartToolNearestCartChange(); };
  for (charts::CMarksTipTool* t : {&ChartToolMarkTips, &ChartToolMarksTipPolar})
    t->onGetText = [this](charts::CMarksTipTool&, QString& text) {
      ChartToolMarkTipsGetText(text);
    };
  ChartToolRotate.onRotate = [this](charts::CRotateTool&) { ChartToolRotateRotate(); };
  // The wheel's zoom in the 3-D view shows on the "&3D" page as a drag's turn does.
  ChartCartesian->on3DViewChanged = [this] { ChartToolRotateRotate(); };

  // Step 2 of construction.
  m_metricLabels = {false, false, true, false, true};
  m_metricLabels[0] = true;  // bottom
  // This order matters. The axis table is sized first, and LoadSettings returns at once unless
  // m_chart is set. The cursors read the axis ends, so they follow the loaded ranges. FormResize
  // is called by hand because Qt holds back the resize event until the window is shown.
  FillAxisSettings(ChartCartesian, true);
  m_chart = ChartCartesian;
  LoadSettings();
  PlaceCursorsAtExtremes(ChartCartesian);
  FormResize();
}

// The flag and the cleared m_doc come first: the document may call Destroy() in answer to
// DestroyFromWindow, and without them the window would be deleted twice.
GraphWindow::~GraphWindow() {
  m_destroying = true;
  CGraphDoc* doc = m_doc;
  m_doc = nullptr;
  // The tab that held the window may be going first: its chain is not walked from here, the
  // tabbed window forgets its own active form when it closes a sheet.
  m_dockedIn = nullptr;
  if (doc) {
    // Done while the document still exists, so that the active document is never left pointing at
    // one that is about to go.
    if (ActiveDoc() == doc) SetActiveDoc(nullptr);
    // The document is called only while one of its form pointers still names this window;
    // otherwise it has already let go of it.
    if (doc->m_graphForm == this || doc->m_polarForm == this || doc->m_smithForm == this ||
        doc->m_spectrumForm == this || doc->m_form == this)
      doc->DestroyFromWindow(this);
  }
  for (auto* t : m_arrowTools) delete t;
  for (auto* t : m_annotations) delete t;
  m_chart = nullptr;
  // Cleared before the series are freed, so that it cannot dangle. The chart widgets themselves go
  // later, in QWidget's destructor, when the members of this class no longer exist, which is why
  // the series are freed here.
  m_selectedSeries = nullptr;
  for (CChart* c : {ChartCartesian, ChartPolar, ChartSmith, SpectrumChart1}) c->FreeAllSeries();
}

// The document's way to close its window. m_doc is cleared first so that the destructor does not
// call back into the document. The window must have been made with new, and the caller must not
// use it afterwards.
void GraphWindow::Destroy() {
  if (m_destroying) return;
  m_doc = nullptr;
  delete this;
}

// Leaves exactly one entry per axis, each at its defaults. Stored choices are lost by this, so
// SwitchChart calls LoadSettings straight after it.
void GraphWindow::FillAxisSettings(CChart* chart, bool full) {
  if (full) m_axisSettings.clear();
  m_axisSettings.resize(static_cast<std::size_t>(chart->AxisCount()));
  for (AxisSettings& s : m_axisSettings) s = AxisSettings();
}

// Puts the caliper pairs on the axis ends: the first of each pair at the maximum, the second at
// the minimum. It reads the ranges as they stand, so it must run after they are set. ResetCursors
// places the pairs the other way round.
void GraphWindow::PlaceCursorsAtExtremes(CChart* chart) {
  ChartToolYCursor1.SetYValue(chart->LeftAxis()->Maximum());
  ChartToolYCursor2.SetYValue(chart->LeftAxis()->Minimum());
  ChartToolXCursor1.SetXValue(chart->BottomAxis()->Maximum());
  ChartToolXCursor2.SetXValue(chart->BottomAxis()->Minimum());
}

// ---- Charts and titles.

CChart* GraphWindow::ShowChartForGraphType(int graphType) {
  // Only chooses and shows the chart. Unlike SwitchChart it reloads no settings, keeps
  // m_axisSettings and leaves the tools on the chart they have.
  CChart* chart = ChartForGraphType(graphType);
  m_chart = chart;
  // A 3-D graph opens in the 3-D view.
  if (graphType == CGraphDoc::kGraph3D) chart->view3D = true;
  for (CChart* c : {ChartCartesian, ChartPolar, ChartSmith, SpectrumChart1})
    if (c) c->setVisible(c == chart);
  // Brings the chart to the front of the widgets that share its cell.
  chart->raise();
  return chart;
}

// Types without a case of their own, histograms and 3-D graphs among them, are drawn on the
// cartesian chart.
CChart* GraphWindow::ChartForGraphType(int graphType) const {
  switch (graphType) {
    case CGraphDoc::kPolar:
      return ChartPolar;
    case CGraphDoc::kSmith:
      return ChartSmith;
    case CGraphDoc::kSpectrum:
      return SpectrumChart1;
    default:
      return ChartCartesian;
  }
}

// m_chart is set before LoadSettings, which writes to the current chart, and the table is refilled
// before it because LoadAxisSettings stores into it. The cursors come after, as they need the
// loaded ranges. A null chart changes nothing.
void GraphWindow::SwitchChart(CChart* chart) {
  if (!chart) return;
  m_chart = chart;
  FillAxisSettings(chart, true);
  LoadSettings();
  PlaceCursorsAtExtremes(chart);
  if (chart == SpectrumChart1) {
    // The calipers, crosshairs, rotation and marking tools exist once per window, so they are
    // moved to the spectrum chart rather than made again.
    for (charts::CChartTool* t : std::initializer_list<charts::CChartTool*>{
             &ChartToolRotate, &ChartToolXCursor1, &ChartToolXCursor2, &ChartToolYCursor1,
             &ChartToolYCursor2, &ChartTool1, &ChartToolCursorXhair,
             &ChartToolCursorXhairSelectedHorz, &ChartToolCursorXhairSelectedVert})
      t->SetParentChart(SpectrumChart1);
    ShapeHorz->setParent(SpectrumChart1);
    ShapeVert->setParent(SpectrumChart1);
    ShapeHorz->hide();
    ShapeVert->hide();
  }
  for (CChart* c : {ChartCartesian, ChartPolar, ChartSmith, SpectrumChart1})
    c->setVisible(c == chart);
  chart->raise();
}

// Resets part of each entry only: the minor tick counts and minor grid flags stay. Mode 2 is the
// one LoadAxisSettings uses for automatic scaling. The axes themselves do not change until
// ApplyAxisSettings is called for them.
void GraphWindow::ResetAxisSettings() {
  if (!m_chart) return;
  const auto count = static_cast<std::size_t>(m_chart->AxisCount());
  if (m_axisSettings.size() < count) m_axisSettings.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    AxisSettings& s = m_axisSettings[i];
    s.divisions = 10;
    s.autoFormat = 1;
    s.increment = 0.1;
    s.ownFormat = 0;
    s.precision = 3;
    s.incrementMode = 2;
  }
  ChartToolXCursor2.SetXValue(m_chart->BottomAxis()->Maximum());
}

void GraphWindow::SetChartTitle(const CString& title) {
  if (m_chart) m_chart->SetTitle(Q(title));
}

CString GraphWindow::GetChartTitle() const {
  return m_chart ? CString(m_chart->Title().toStdString()) : CString();
}

// A caption reaches the drawn axis at a layout, which a repaint alone does not make.
void GraphWindow::SetVerticalAxisTitle(const CString& text) {
  if (!m_chart) return;
  m_chart->LeftAxis()->titleCaption = Q(text);
  m_chart->Replot();
}

CString GraphWindow::GetVerticalAxisTitle() const {
  return m_chart ? CString(m_chart->LeftAxis()->titleCaption.toStdString()) : CString();
}

void GraphWindow::SetHorizontalAxisTitle(const CString& text) {
  if (!m_chart) return;
  m_chart->BottomAxis()->titleCaption = Q(text);
  // Remembered so that FollowHorizontalAxisTitle can tell a caption set here from one that was
  // changed on the axis directly.
  m_setHorizontalAxisTitle = Q(text);
  m_chart->Replot();
}

// Replaces the caption only while it is still the one set last through SetHorizontalAxisTitle. If
// "Time" was set and the axis now reads "t (ms)", the two differ and the new text is dropped, so a
// caption edited elsewhere survives.
void GraphWindow::FollowHorizontalAxisTitle(const CString& text) {
  if (m_chart && m_chart->BottomAxis()->titleCaption == m_setHorizontalAxisTitle)
    SetHorizontalAxisTitle(text);
}

void GraphWindow::SetDepthAxisTitle(const CString& text) {
  if (m_chart) m_chart->DepthAxis()->titleCaption = Q(text);
}

// -1 means no document and 0 a document without plots. GetPlot relies on this: with -1 every index
// from 0 up fails its range test, so it never reaches the null m_doc.
int GraphWindow::GetPlotCount() const {
  return m_doc ? static_cast<int>(m_doc->m_signalList.size()) : -1;
}

TQVSignal* GraphWindow::GetPlot(int index) const {
  if (index < 0 || index >= GetPlotCount()) return nullptr;
  return m_doc->m_signalList[static_cast<std::size_t>(index)];
}

void GraphWindow::UpdateAxes() {
  UpdateHorizontalAxes();
  UpdateVerticalAxes();
}

void GraphWindow::Repaint() {
  if (m_chart) m_chart->RequestRepaint();
}

// Decides whether the hint lies over the chart. A plot being created is not in the document's list
// yet, so CreateSeries passes it in; without that the hint would stay up over the first curve. A
// window without a document never shows the hint.
void GraphWindow::UpdateNothingPlotted(const TQVSignal* adding) {
  bool nothing = m_doc && m_doc->GetSimResParent() && m_doc->m_digitalSignalList.empty();
  if (nothing && adding && adding->display && !adding->isXaxis) nothing = false;
  // One shown plot is enough to drop the hint. Deleted plots, hidden ones and the signal that
  // serves as x axis draw no curve and do not count.
  if (nothing)
    for (const TQVSignal* p : m_doc->m_signalList)
      if (p && !p->deleted && p->display && !p->isXaxis) nothing = false;
  if (nothing) {
    // A live run's transient. The Tests page's button runs the ticked analyses in either
    // interface; the free-run interface's Go stays a live run whatever is ticked.
    const bool transient = m_doc->m_analysisKind == 3;
    LabelNothingPlotted->setText(
        QString("Nothing is plotted: the circuit names no signal to show. Place a voltage probe "
                "(Common Parts > Markers > Marker / Voltage Probe) and run again%1.")
            .arg(transient ? ", or tick an analysis on the Tests page and press Run Enabled Tests"
                           : ""));
    LabelNothingPlotted->raise();
  }
  LabelNothingPlotted->setVisible(nothing);
}

void GraphWindow::MarkFullRedraw() {
  if (!m_chart) return;
  for (int i = 0; i < m_chart->SeriesCount(); ++i) m_chart->Series(i)->DataChanged(false);
}

// Renders the chart afresh at its own size. If its width or height is not above 0, as before any
// layout, an 800 by 600 picture is made instead.
void GraphWindow::CopyToClipboard() {
  if (!m_chart) return;
  const QSize size = m_chart->size().isEmpty() ? QSize(800, 600) : m_chart->size();
  QApplication::clipboard()->setImage(m_chart->RenderImage(size.width(), size.height()));
}

// ---- Series.

CChartSeriesQt* GraphWindow::AsSeries(CChartSeries* series) const {
  // Turns a general series pointer into one of the current chart's by comparing addresses only.
  // The pointer is never followed, so a series that belongs to another chart or has been removed
  // simply gives null, and the callers then do nothing.
  if (!series || !m_chart) return nullptr;
  for (int i = 0; i < m_chart->SeriesCount(); ++i)
    if (m_chart->Series(i) == series) return m_chart->Series(i);
  return nullptr;
}

std::vector<CString> GraphWindow::SeriesTitles() const {
  std::vector<CString> titles;
  if (!m_chart) return titles;
  for (int i = 0; i < m_chart->SeriesCount(); ++i)
    titles.emplace_back(m_chart->Series(i)->title.toStdString());
  return titles;
}

// The first match wins, upper and lower case being equal: "v(OUT)" finds "V(out)". With two series
// of one title the later one cannot be reached this way.
CChartSeries* GraphWindow::FindSeries(const CString& title) {
  if (!m_chart) return nullptr;
  const QString wanted = Q(title);
  for (int i = 0; i < m_chart->SeriesCount(); ++i)
    if (m_chart->Series(i)->title.compare(wanted, Qt::CaseInsensitive) == 0)
      return m_chart->Series(i);
  return nullptr;
}

CString GraphWindow::SelectedSeriesTitle() const {
  return m_selectedSeries ? CString(m_selectedSeries->title.toStdString()) : CString();
}

CChartSeries* GraphWindow::CreateSeries(CGraphDoc&, TQVSignal* signal, TQVSignal* copy) {
  // The copy, when there is one, supplies title, colour, pen and values. The signal itself then
  // serves only as a second place to look for an index signal.
  TQVSignal* plot = copy ? copy : signal;
  if (!plot || !m_chart) return nullptr;
  // A plot whose colour another shown plot has (the runs of a family all come with their
  // signal's) moves to a plot colour of its own, then away from the background. The plot's
  // colour is read before its series exists: a plotted signal answers its series' colour, and a
  // new series has the default one.
  if (m_doc && m_doc->m_uniqueColors) m_doc->AssignDistinctColor(plot);
  ContrastPlotColor(*plot);
  const ColorRef colour = plot->color;
  // A histogram graph draws bars, a 3-D graph points in space; the others lines.
  const bool histogram = m_doc && m_doc->m_graphType == CGraphDoc::kHistogram;
  const bool is3D = m_doc && m_doc->m_graphType == CGraphDoc::kGraph3D;
  const bool polar = m_doc && m_doc->m_graphType == CGraphDoc::kPolar;
  const bool smith = m_doc && m_doc->m_graphType == CGraphDoc::kSmith;
  // The first matching kind wins, and the fast-line choice matters only for plain line graphs.
  CChartSeriesQt* s = m_chart->AddSeries(histogram        ? CChartSeriesQt::Kind::Histogram
                                         : is3D           ? CChartSeriesQt::Kind::Series3D
                                         : polar          ? CChartSeriesQt::Kind::Polar
                                         : smith          ? CChartSeriesQt::Kind::Smith
                                         : m_useFastLines ? CChartSeriesQt::Kind::FastLine
                                                          : CChartSeriesQt::Kind::Line);
  s->title = Q(plot->GetFullTitle());
  s->SetColor(colour);
  // The pen the plots editor chose last.
  if (plot->thickness > 1) s->penWidth = plot->thickness;
  s->penStyle = graphdefaults::LineStyleOf(plot->lineStyle);
  s->penSmallDots = plot->lineStyle == 5;
  PlaceSeriesOnAxis(*s, plot->verticalAxis);
  s->onClick = [this](CChartSeriesQt& clicked, int) { SelectSeries(&clicked); };
  // The plot's values over its index signal (the points' own order when it has none).
  TQVSignal* index = plot->GetIndexSignal();
  // The x values come from the plot's own index signal, else from the source signal's, else from
  // the document's. If all three are missing, the points are numbered from 0.
  if (!index && signal) index = signal->GetIndexSignal();
  if (!index) index = m_doc ? m_doc->GetIndexSignal() : nullptr;
  const int n = plot->GetLength();
  if (polar || smith) {
    // Round points of the plot's own values; labels in the graph's format when shown.
    m_doc->FillRoundSeries(*s, *plot, index);
    s->marksVisible = m_doc->m_pointLabels;
    s->circled = m_doc->m_circledPlots;
    // The label function captures the document, not the window, and reads digits and number format
    // at each call, so a changed format shows without a new series. It is valid only as long as
    // the document lives.
    CGraphDoc* doc = m_doc;
    s->labelText = [doc](double value) {
      return Q(FormatValue(doc, value, static_cast<unsigned>(doc->m_sigDigits), false,
                           doc->m_numberFormat));
    };
    (polar ? ChartToolNearestPolar : ChartToolNearest).series = s;
  } else if (!is3D || !m_doc->Fill3DSeries(*s, *plot, index)) {
    // Reached for ordinary graphs, and for a 3-D one when Fill3DSeries reports that it did not
    // fill the series. Without an index signal a plot of three points gets x = 0, 1, 2.
    for (int i = 0; i < n; ++i) s->AddXY(index ? index->GetReal(i) : i, plot->GetReal(i));
  }
  // A surface waits for its rows: shown once the run ends, or now when it has them.
  if (is3D && m_doc->m_3dStyle == 1) {
    s->surface = true;
    // A surface of four points stays hidden and one of five is shown, provided that the plot
    // itself is to be displayed.
    s->SetActive(plot->display && s->Count() > 4);
  }
  // A plot new to a meta graph: the histograms are built again, this one's included.
  if (m_doc && m_doc->m_isMetaGraph && !plot->isHistogram && !plot->isXaxis) {
    // Plots that are histograms themselves are kept out by the condition, so adding one does not
    // start another build.
    m_doc->m_histogramDirty = true;
    m_doc->BuildHistograms();
  }
  // The document lists the plot only once its series exists.
  UpdateNothingPlotted(plot);
  return s;
}

// Automatic scaling is switched off on both axes, as it would otherwise replace the given range
// with one taken from the data.
void GraphWindow::SetAxisRanges(double xMin, double xMax, double yMin, double yMax) {
  if (!m_chart) return;
  m_chart->BottomAxis()->automatic = false;
  m_chart->BottomAxis()->SetMinMax(xMin, xMax);
  m_chart->LeftAxis()->automatic = false;
  m_chart->LeftAxis()->SetMinMax(yMin, yMax);
  Repaint();
}

void GraphWindow::RemoveSeries(CChartSeries* series) {
  CChartSeriesQt* s = AsSeries(series);
  if (!s) return;
  // The selection must be dropped before the series goes, or the next mouse mode would hand a dead
  // pointer to its tools.
  if (m_selectedSeries == s) m_selectedSeries = nullptr;
  m_chart->RemoveSeries(s);
}

void GraphWindow::RenameSeries(CChartSeries* series, const CString& title) {
  if (CChartSeriesQt* s = AsSeries(series)) {
    s->title = Q(title);
    Repaint();
  }
}

void GraphWindow::SetSeriesActive(CChartSeries* series, bool active) {
  if (CChartSeriesQt* s = AsSeries(series)) s->SetActive(active);
}

// The parts are found by name: for "V(out)" it looks up "V(out)-comp", "V(out)-mark" and so on,
// and skips those that do not exist. Their titles must therefore keep the plot's title plus the
// tail.
void GraphWindow::SwitchDerivedSeriesWith(const CChartSeriesQt& series) {
  // A plot's rail, labels and markers go with it.
  for (const char* tail : {"-comp", "-mark", "-max", "-min", "-zero"})
    if (CChartSeriesQt* part = AsSeries(FindSeries(series.title.toStdString() + tail)))
      part->SetActive(series.Active());
}

// The series has its new state when this runs. The state is passed to its parts and its family
// first, and the repaint comes last so that all of them change together. SetSeriesActive, by
// contrast, switches one series alone.
void GraphWindow::LegendSwitchedSeries(CChartSeriesQt& series) {
  SwitchDerivedSeriesWith(series);
  SwitchFamilyWith(series);
  MakeActiveView();
  Repaint();
}

// A null series, or one that is not on the current chart, counts as active; only a series found
// there and switched off gives false. The cast is needed for AsSeries alone, and nothing is
// changed through it.
bool GraphWindow::IsSeriesActive(const CChartSeries* series) const {
  CChartSeriesQt* s = AsSeries(const_cast<CChartSeries*>(series));
  return !s || s->Active();
}

void GraphWindow::SelectChartSeries(CChartSeries* series) {
  if (CChartSeriesQt* s = AsSeries(series)) SelectSeries(s);
}

// ---- Axes.

void GraphWindow::SetAxesAutomatic(bool automatic, bool depthOnly) {
  if (!m_chart) return;
  // Touches the depth axis alone and leaves the others with the setting they have.
  if (depthOnly) {
    m_chart->DepthAxis()->automatic = automatic;
    return;
  }
  for (int i = 0; i < m_chart->AxisCount(); ++i) m_chart->Axis(i)->automatic = automatic;
}

void GraphWindow::ApplyAxisSettings(ChartAxis axis) {
  if (!m_chart) return;
  // An axis other than bottom or left is taken to be the depth axis.
  CChartAxis* a = axis == ChartAxis::Bottom ? m_chart->BottomAxis()
                  : axis == ChartAxis::Left ? m_chart->LeftAxis()
                                            : m_chart->DepthAxis();
  ApplyAxisSettings(*a);
}

// ---- Activation.

void GraphWindow::Activate(bool force) {
  // Makes this window's document the active one. The project's active graph, the workspace's
  // active project and the project form are recorded at every call; the rest runs only for a
  // change of document, or when forced so that the toolbar catches up with a changed window.
  GraphApplication* app = Application();
  TabbedWindow* projectForm = nullptr;
  if (m_doc) {
    projectForm = AsTabbedWindow(m_doc->GetProjectForm());
    if (m_doc->GetForm() != this) platform::AssertFailed("doc->GetForm() == this", "unit2", 1789);
    if (CCircuitProject* project = m_doc->GetProject()) {
      project->m_activeGraph = m_doc;
      if (AppServices* services = App(); services && services->GetWorkspace())
        services->GetWorkspace()->SetActiveProject(project, false);
    }
  }
  if (projectForm) {
    // Set only when it differs, so that repeated activation does not announce the same form again.
    if (app && app->ActiveProjectForm() != projectForm) app->SetActiveProjectForm(projectForm);
  }
  if (m_doc && ActiveDoc() == m_doc && !force) return;
  // The former document is told while it is still recorded as the active one, and only then is the
  // record changed.
  if (CDocument* other = ActiveDoc(); other && other != m_doc) other->Deactivate();
  SetActiveDoc(m_doc);
  const bool tracer = app && app->CurveTracerState();
  if (app && !tracer) app->UseGraphMenu();
  if (CCircuitProject* project = m_doc ? m_doc->GetProject() : nullptr) project->Activate(true);
  // While the curve tracer is in use, activation stops here: the project is active, but menu, side
  // panel and toolbar stay as they are.
  if (tracer) return;
  if (app) {
    app->ShowGraphControls(m_doc ? m_doc->m_sidePanelTag : -1);
    // The last argument is false for 3-D graphs only; a window without a document counts as flat.
    app->BindEditorForms(this, m_chart, !m_doc || m_doc->m_graphType != CGraphDoc::kGraph3D);
  }
  if (m_doc && projectForm)
    if (CWindow* sheet = m_doc->GetTabSheet()) projectForm->ActivateTabSheet(sheet);
  if (!app) return;

  // All mode buttons are released and the arrow pressed as a starting point. The loop at the end
  // then corrects this for the document's mode.
  for (const MouseModeButton& b : MouseModeButtons()) app->SetButtonDown(b.name, false);
  app->SetButtonDown("LMDSpdBtnArrow", true);
  app->SetButtonEnabled("LMDSpeedButtonSignalMark", m_chart == SpectrumChart1);
  app->SetButtonEnabled("SpeedButtonFFT", m_chart == ChartCartesian);
  app->SetButtonEnabled("LMDSpeedButtonFollowSelected", true);
  const bool xy = m_chart == ChartCartesian || m_chart == SpectrumChart1;
  for (std::string_view name : kXYButtons) app->SetButtonEnabled(name, xy);
  app->SetButtonDown("LMDSpeedButtonZoomToSel", m_zoomToSelection);
  app->SetButtonDown("LMDSpeedButton3D", m_chart && m_chart->view3D);
  app->SetButtonEnabled("LMDSpeedButton3D", m_chart == ChartCartesian);
  app->SetButtonDown("LMDSpeedButtonHighlightSel", m_highlightSelection);
  app->SetButtonDown("LMDSpeedButtonUseGrid", m_dataGridShown);
  // Calipers make sense only on a flat chart with straight axes, so the boxes are disabled on
  // round charts and in the 3-D view. Their ticks still show the state of the tools.
  const bool calipers = xy && m_chart && !m_chart->view3D;
  app->SetCheckBox("CheckBoxVertCaliper", calipers, ChartToolYCursor1.active);
  app->SetCheckBox("LMDCheckBoxVertPair", calipers, ChartToolYCursor2.active);
  app->SetCheckBox("CheckBoxHorzCaliper", calipers, ChartToolXCursor1.active);
  app->SetCheckBox("LMDCheckBoxHorzPair", calipers, ChartToolXCursor2.active);
  if (m_doc) {
    // In zoom mode, for example, the arrow pressed above is released and the zoom button pressed.
    // Select mode, or a mode that has no button, leaves the arrow down.
    const int mode = m_doc->m_mouseMode;
    for (const MouseModeButton& b : MouseModeButtons())
      if (b.mode == mode && mode != kSelect) {
        app->SetButtonDown("LMDSpdBtnArrow", false);
        app->SetButtonDown(b.name, true);
      }
  }
}

void GraphWindow::Set3DView(bool on) {
  if (!m_chart || m_chart != ChartCartesian) return;
  m_chart->view3D = on;
  // Forced, since the document is usually active already and Activate would otherwise return
  // before it updates the 3-D button and the caliper boxes.
  Activate(true);
  // Laid out again: the axes' labels around the scene go, or come back with the flat chart.
  m_chart->Replot();
}

void Button3DClick(bool down) {
  if (GraphWindow* window = ActiveGraphWindow()) window->Set3DView(down);
}

// Swaps the chart and its status bars for the table of points and back. Asking for the grid
// without a chart counts as switching it off, and the toolbar button and the editor are told the
// state really reached.
void GraphWindow::ShowDataGrid(bool on) {
  m_dataGridShown = on && m_chart;
  // When the grid is hidden the model is given null, so it does not hold on to a chart that may
  // change or go meanwhile.
  if (auto* points = dynamic_cast<ChartPointsModel*>(ChartGrid1->model()))
    points->Show(m_dataGridShown ? m_chart : nullptr);
  ChartGrid1->setVisible(m_dataGridShown);
  if (m_chart) m_chart->setVisible(!m_dataGridShown);
  StatusBar1->setVisible(!m_dataGridShown);
  StatusBarCaptions->setVisible(!m_dataGridShown);
  if (GraphApplication* app = Application())
    app->SetButtonDown("LMDSpeedButtonUseGrid", m_dataGridShown);
  // The graph options editor's "Show &Grid" shows it.
  if (GraphEditors* editors = GraphsContext::Get().editors) editors->DataGridChanged(this);
}

void UseGridClick(bool down) {
  if (GraphWindow* window = ActiveGraphWindow()) window->ShowDataGrid(down);
}

// The active document is cleared only if it is still this window's, so a document that has become
// active in the meantime is not lost.
void GraphWindow::Deactivate() {
  GraphApplication* app = Application();
  if (app && !app->CurveTracerState()) app->UpdateMainMenu();
  if (CCircuitProject* project = m_doc ? m_doc->GetProject() : nullptr) project->Deactivate();
  if (m_doc && ActiveDoc() == m_doc) SetActiveDoc(nullptr);
}

// Called on every click, so it returns at once when this window is already the current form.
// Otherwise its own tabbed window makes the change; the old form may be null or belong to another
// tabbed window.
void GraphWindow::MakeActiveView() {
  GraphApplication* app = Application();
  TabbedWindow* active = app ? app->ActiveProjectForm() : nullptr;
  CWindow* oldForm = active ? active->CurrentForm() : nullptr;
  if (oldForm == this || !m_doc) return;
  if (TabbedWindow* own = AsTabbedWindow(m_doc->GetProjectForm()))
    own->ChangeActiveForm(oldForm, this);
}

// Records only which project form is in front. The document is not activated from here.
void GraphWindow::FormActivate() {
  if (!m_doc) return;
  TabbedWindow* own = AsTabbedWindow(m_doc->GetProjectForm());
  if (!own) return;
  GraphApplication* app = Application();
  if (app && app->ActiveProjectForm() == own) return;
  if (app) app->SetActiveProjectForm(own);
}

// ---- Mouse modes.

bool GraphWindow::SelectDefaultSeries() {
  // A selection already made is kept; the result tells whether there is one at the end.
  if (m_selectedSeries || !m_chart) return m_selectedSeries != nullptr;
  // The last curve shown (marker points are none), else the first series: on a fresh run's
  // graph the plot added last rather than the first, often a flat source.
  CChartSeriesQt* chosen = nullptr;
  // There is no break, so the last match stands: with two shown lines followed by a shown row of
  // marker points, the second line is chosen.
  for (int i = 0; i < m_chart->SeriesCount(); ++i)
    if (CChartSeriesQt* s = m_chart->Series(i);
        s->Active() && s->GetKind() != CChartSeriesQt::Kind::Point)
      chosen = s;
  // With no curve shown the first series is taken even if it is hidden, so false comes back only
  // for a chart without series or without a chart.
  if (!chosen && m_chart->SeriesCount() > 0) chosen = m_chart->Series(0);
  if (chosen) SelectSeries(chosen);
  return m_selectedSeries != nullptr;
}

// Works in two steps: everything a mouse mode may have switched on is put back to rest, then the
// tools and cursor of the document's present mode are set. So it must be called after m_mouseMode
// has changed, and leaving a mode needs no code of its own.
void GraphWindow::ClearMouseModes() {
  if (!m_chart) return;
  CChart* c = m_chart;
  c->panning = charts::Panning::None;
  // Scrolling belongs to the right button except in panning mode, which moves it to the left one
  // further down.
  c->scrollButton = charts::MouseButton::Right;
  for (CCursorTool* t : {&ChartToolCursorXhair, &ChartToolCursorXhairSelectedHorz,
                         &ChartToolCursorXhairSelectedVert})
    t->active = false;
  c->allowZoom = false;
  c->restingCursor = Qt::ArrowCursor;
  if (c == SpectrumChart1) {
    LabelMark->hide();
    LabelMark->setEnabled(false);
    ComboBoxMarkMode->hide();
    ComboBoxMarkMode->setEnabled(false);
    ChartTool2.active = false;
    ChartTool2.SetCursorActive(false);
  } else if (c == ChartSmith) {
    ChartToolMarkTips.active = false;
    ChartToolNearest.active = false;
  } else if (c == ChartPolar) {
    ChartToolMarksTipPolar.active = false;
    ChartToolNearestPolar.active = false;
  }
  const int mode = m_doc ? m_doc->m_mouseMode : int{kSelect};
  // The rotation tool is left running when the mode is still rotation, so it is not switched off
  // and on again.
  if (mode != kRotate) ChartToolRotate.active = false;
  ChartTool1.active = false;

  bool finish = true;
  switch (mode) {
    case kSelect:
    case kDelta:
      c->cursorShape = Qt::ArrowCursor;
      break;
    case kCrosshair:
      // With no series to track the tool stays off, and finish keeps the plain arrow as the
      // resting cursor.
      if (!SelectDefaultSeries()) {
        finish = false;
        break;
      }
      ChartToolCursorXhair.snap = false;
      ChartToolCursorXhair.followMouse = true;
      ChartToolCursorXhair.active = true;
      c->cursorShape = Qt::CrossCursor;
      break;
    case kFollowSelected:
      c->cursorShape = Qt::CrossCursor;
      if (!SelectDefaultSeries()) {
        finish = false;
        break;
      }
      if (c == ChartCartesian || c == SpectrumChart1) {
        // The crosshair is split in two: the vertical line follows the mouse, while the horizontal
        // one does not and is tied to the selected series. The round charts have no such lines and
        // use their nearest-point tools instead.
        ChartToolCursorXhairSelectedHorz.series = m_selectedSeries;
        ChartToolCursorXhairSelectedHorz.followMouse = false;
        ChartToolCursorXhairSelectedHorz.snap = false;
        ChartToolCursorXhairSelectedHorz.active = true;
        ChartToolCursorXhairSelectedVert.series = m_selectedSeries;
        ChartToolCursorXhairSelectedVert.followMouse = true;
        ChartToolCursorXhairSelectedVert.snap = false;
        ChartToolCursorXhairSelectedVert.active = true;
      } else if (c == ChartSmith) {
        ChartToolNearest.series = m_selectedSeries;
        ChartToolNearest.active = true;
      } else if (c == ChartPolar) {
        ChartToolNearestPolar.series = m_selectedSeries;
        ChartToolNearestPolar.active = true;
      }
      break;
    case kZoom:
      c->allowZoom = true;
      // Zooming takes the left button, which is free because scrolling was given back to the right
      // one above.
      c->zoomButton = charts::MouseButton::Left;
      c->cursorShape = Qt::SizeAllCursor;  // application cursor 1
      break;
    case kMode2:
      c->cursorShape = Qt::PointingHandCursor;  // application cursor 2
      break;
    case kPanning:
      c->scrollButton = charts::MouseButton::Left;
      c->cursorShape = Qt::OpenHandCursor;  // application cursor 3
      break;
    case kGraphText:
      c->cursorShape = Qt::IBeamCursor;
      break;
    case kRotate:
      c->cursorShape = Qt::ArrowCursor;
      ChartToolRotate.active = true;
      break;
    case kSignalMark:
      // Marking exists on the cartesian and spectrum charts, each with its own tool; on the round
      // charts this mode changes nothing.
      if (c == ChartCartesian) {
        ChartTool1.series = m_selectedSeries;
        ChartTool1.active = true;
      } else if (c == SpectrumChart1) {
        LabelMark->show();
        LabelMark->setEnabled(true);
        ComboBoxMarkMode->show();
        ComboBoxMarkMode->setEnabled(true);
        ChartTool2.active = true;
        ChartTool2.SetCursorActive(true);
      }
      break;
    default:
      if (GraphApplication* app = Application(); app && app->ButtonDown("LMDSpdBtnDelta"))
        c->cursorShape = Qt::CrossCursor;
      break;
  }
  // The resting cursor was set to the arrow at the start. It takes the mode's shape only if the
  // mode could really be entered.
  if (finish) c->restingCursor = c->cursorShape;
  c->Replot();
}

// ---- Commands.

void GraphWindow::ZoomOut() {
  if (!m_chart) return;
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    CChartAxis* a = m_chart->Axis(i);
    const double lo = a->Minimum(), hi = a->Maximum();
    const double span = hi - lo;
    // Adds a quarter of the span at both ends, so the view becomes one and a half times as wide: 0
    // to 10 turns into -2.5 to 12.5. Every axis of the chart is widened, not just the two in
    // front.
    a->SetMinMax(lo - span * 0.25, hi + span * 0.25);
  }
  Repaint();
  TellAxesChanged();
}

void GraphWindow::TellAxesChanged() {
  if (GraphApplication* app = GraphsUiContext::Get().app) app->AxesChanged(this);
}

// Finds the value at a share of the axis's length as it is drawn. On a linear axis from -20 to 20
// a share of 0.1 gives -16. On a logarithmic one from 1 to 1000 it gives 10 to the 0.3, about 2.
// Ends that are not above zero have no logarithm, so such an axis is treated as linear.
double GraphWindow::ValueAlong(const CChartAxis& axis, double share) {
  const double lo = axis.Minimum(), hi = axis.Maximum();
  if (axis.Logarithmic() && lo > 0 && hi > 0)
    return std::pow(10.0, std::log10(lo) + (std::log10(hi) - std::log10(lo)) * share);
  return lo + (hi - lo) * share;
}

// Brings calipers that have left the view back into it. For a linear axis from -20 to 20 the pair
// lands on -16 and 16, the first cursor at the low end.
void GraphWindow::ResetCursors() {
  if (!m_chart) return;
  // A tenth of the way in from each end, as the chart shows the axis.
  const CChartAxis& left = *m_chart->LeftAxis();
  ChartToolYCursor1.SetYValue(ValueAlong(left, 0.1));
  ChartToolYCursor2.SetYValue(ValueAlong(left, 0.9));
  const CChartAxis& bottom = *m_chart->BottomAxis();
  ChartToolXCursor1.SetXValue(ValueAlong(bottom, 0.1));
  ChartToolXCursor2.SetXValue(ValueAlong(bottom, 0.9));
}

// Both rows get the same widths, so each caption stands over its value. At 803 pixels the seven
// panels are 114 wide each, 798 together, and the eighth takes the remaining 5.
void GraphWindow::FormResize() {
  const int w = width() / 7;
  for (int i = 0; i < 7; ++i) {
    StatusBar1->SetPanelWidth(i, w);
    StatusBarCaptions->SetPanelWidth(i, w);
  }
  // Digital traces are laid out again only when the height has changed. The height is stored after
  // the comparison, so a change of width alone does not cause the work.
  if (m_doc && !m_doc->m_digitalSignalList.empty() && height() != m_lastHeight)
    LayoutDigitalTraces();
  m_lastHeight = height();
}

// The function keys drive the simulation through the application; without one they do nothing
// here.
void GraphWindow::FormKeyDown(int key) {
  GraphApplication* app = Application();
  if (!app) return;
  switch (key) {
    case Qt::Key_F5:
      app->GoClick();
      break;
    case Qt::Key_F6:
      app->StepClick();
      break;
    case Qt::Key_F7:
      app->PauseClick();
      break;
    case Qt::Key_F8:
      app->ResetClick();
      break;
    default:
      break;
  }
}

// A plain left click on a title does nothing here; the editor opens on a right click or on one
// with Ctrl held.
void GraphWindow::ChartCartesianClickTitle(bool ctrlHeld, bool rightButton) {
  if (!ctrlHeld && !rightButton) return;
  if (GraphApplication* app = Application()) app->GraphEditClick("TabSheetTitle", "TabSheet7");
}

void GraphWindow::ButtonEditChartClick() {
  if (m_chart != SpectrumChart1) return;
  MakeActiveView();
  if (GraphApplication* app = Application()) app->GraphEditClick({}, {});
}

void GraphWindow::RenameGraph1Click() {
  if (!m_doc) return;
  TabbedWindow* own = AsTabbedWindow(m_doc->GetProjectForm());
  // The call needs both an application and a tabbed window, so a window that is not docked cannot
  // be renamed from its menu.
  if (GraphApplication* app = Application(); app && own) app->RenameTab(own, m_doc->GetTabSheet());
}

// Closing the sheet must stay the last step: the window no longer exists when CloseSheet returns,
// so no member may be touched after it.
void GraphWindow::CloseTabClick() {
  if (!m_doc) return;
  CWindow* sheet = m_doc->GetTabSheet();
  if (TabbedWindow* own = AsTabbedWindow(m_doc->GetProjectForm()); own && sheet)
    own->CloseSheet(sheet);  // destroys this window with its document
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

// The key goes on to the base class as well. QWidget leaves keys it does not use unaccepted, so Qt
// offers them to the parent widget.
void GraphWindow::keyPressEvent(QKeyEvent* event) {
  FormKeyDown(event->key());
  QWidget::keyPressEvent(event);
}

// Catches presses on the window outside the charts, which report their own clicks through onClick.
void GraphWindow::mousePressEvent(QMouseEvent* event) {
  MakeActiveView();
  QWidget::mousePressEvent(event);
}

}  // namespace zantrax
