#include "zantrax/instrument_views/SmScope.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instruments/SmallScope.h"
#include "zantrax/projects/CircuitProject.h"

namespace zantrax {

using namespace charts;

namespace {

QString Text(const CString& s) { return QString::fromStdString(s); }

constexpr int kDivisionsX = 10, kDivisionsY = 8;
const QColor kGridColor(64, 128, 128);  // 8421440

}  // namespace

class TFrameSmScope::SeriesAdapter final : public ScopeSeries {
 public:
  explicit SeriesAdapter(CChartSeriesQt* s) : m_s(s) {}
  int Count() const override { return m_s->Count(); }
  double X(int i) const override { return m_s->XValue(i); }
  double Y(int i) const override { return m_s->YValue(i); }
  void Add(double x, double y) override { m_s->AddXY(x, y); }
  void DeleteFirst(int count) override {
    for (int i = 0; i < count && m_s->Count() > 0; ++i) m_s->Delete(0);
  }
  void Clear() override { m_s->Clear(); }
  void SetDashed(bool dashed) override {
    m_s->penStyle = dashed ? PenStyle::Dash : PenStyle::Solid;
  }
  void Repaint() override {
    if (m_s->Chart()) m_s->Chart()->RequestRepaint();
  }

 private:
  CChartSeriesQt* m_s;
};

class TFrameSmScope::AxisAdapter final : public ScopeAxis {
 public:
  AxisAdapter(CChartAxis* a, TFrameSmScope* frame) : m_a(a), m_frame(frame) {}
  void SetMinMax(double a, double b) override {
    m_a->SetMinMax(std::min(a, b), std::max(a, b));
    m_frame->Redraw();
  }
  double Minimum() const override { return m_a->Minimum(); }
  double Maximum() const override { return m_a->Maximum(); }
  void SetIncrement(double increment) override {
    m_a->desiredIncrement = increment;
    m_frame->Redraw();
  }

 private:
  CChartAxis* m_a;
  TFrameSmScope* m_frame;
};

TFrameSmScope::TFrameSmScope(QWidget* parent) : TInstrumentFrameBase(parent) {
  LabelTitle->setText(" Oscilloscope");

  ChartDSO = new CChart(this);
  ChartDSO->setObjectName("ChartDSO");
  ChartDSO->color = Qt::black;
  ChartDSO->backWallColor = Qt::black;
  ChartDSO->titleVisible = false;
  ChartDSO->legendVisible = false;
  ChartDSO->marginLeft = ChartDSO->marginTop = ChartDSO->marginRight = ChartDSO->marginBottom = 0;
  ChartDSO->allowZoom = false;
  ChartDSO->scrollButton = MouseButton::Middle;
  ChartDSO->cursorShape = ChartDSO->restingCursor = Qt::CrossCursor;
  // The graticule is the axes' grid: one line per division, solid teal.
  for (CChartAxis* axis : {ChartDSO->BottomAxis(), ChartDSO->LeftAxis()}) {
    axis->automatic = false;
    axis->grid = ChartPen{kGridColor, 1, PenStyle::Solid, true};
    axis->ticks.visible = false;
    axis->minorTicks.visible = false;
    axis->labelsVisible = false;
    axis->valueFormat = "00e-0";
  }
  for (CChartAxis* axis : {ChartDSO->TopAxis(), ChartDSO->RightAxis()}) axis->visible = false;
  ChartDSO->BottomAxis()->SetMinMax(0, 0.01);
  ChartDSO->BottomAxis()->desiredIncrement = 0.01 / kDivisionsX;
  ChartDSO->LeftAxis()->SetMinMax(-4, 4);
  ChartDSO->LeftAxis()->desiredIncrement = 8.0 / kDivisionsY;

  Series1 = ChartDSO->AddSeries(CChartSeriesQt::Kind::FastLine);
  Series2 = ChartDSO->AddSeries(CChartSeriesQt::Kind::FastLine);
  Series1->title = "Trace 1";
  Series2->title = "Trace 2";
  Series1->SetColor(0x0000FF);  // red
  Series2->SetColor(0x00FF00);  // lime
  m_series1 = std::make_unique<SeriesAdapter>(Series1);
  m_series2 = std::make_unique<SeriesAdapter>(Series2);
  m_timeAxis = std::make_unique<AxisAdapter>(ChartDSO->BottomAxis(), this);
  m_voltAxis = std::make_unique<AxisAdapter>(ChartDSO->LeftAxis(), this);

  auto* bar = new QWidget(this);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(2, 0, 2, 0);
  auto makeButton = [bar, barLayout](const char* name, const char* text, bool checkable) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(checkable);
    barLayout->addWidget(b);
    return b;
  };
  LMDButtonReset = makeButton("LMDButtonReset", "Reset", false);
  LMDButtonReset->setToolTip("Press to reset");
  SpeedButtonRun = makeButton("SpeedButtonRun", "&Run", true);
  SpeedButtonRun->setStatusTip("Press to stop the updating of the scope. ");
  LMDSpeedButtonSingle = makeButton("LMDSpeedButtonSingle", "Si&ngle", true);
  SpeedButtonRun->setChecked(true);
  barLayout->addStretch();
  SpdBtnSetup = makeButton("SpdBtnSetup", "&Setup", true);
  SpdBtnSetup->setToolTip("Press to access setup options");

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  auto* traces = new QTabWidget;
  traces->setObjectName("PageControlTraces");
  PageControl1->addTab(traces, "&Traces");
  auto makeTracePage = [traces](int trace, QComboBox*& source, QComboBox*& ref,
                                QComboBox*& width, QCheckBox*& show) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    const QString n = trace == 1 ? "" : "2";
    source = new QComboBox(page);
    source->setObjectName(trace == 1 ? "LMDCmbBxSource" : "LMDCmbBxSource2");
    ref = new QComboBox(page);
    ref->setObjectName(trace == 1 ? "LMDCmbBxRef1" : "LMDCmbBxRef2");
    for (QComboBox* b : {source, ref}) b->setToolTip("Select node from drop-down list");
    width = new QComboBox(page);
    width->setObjectName(trace == 1 ? "LMDComboBoxPlotWidth" : "LMDComboBoxPlotWidth2");
    width->addItems({"1", "2"});
    width->setToolTip("Chose plot line thickness from drop-down list");
    show = new QCheckBox(trace == 1 ? "S&how" : "Show", page);
    show->setObjectName(trace == 1 ? "LMDCheckBoxTrace1" : "LMDCheckBoxTrace2");
    show->setToolTip(trace == 1 ? "Check to show trace 1" : "Check to show trace 2");
    grid->addWidget(new QLabel("Input &Node", page), 0, 0);
    grid->addWidget(source, 0, 1);
    grid->addWidget(new QLabel("Re&f Node", page), 1, 0);
    grid->addWidget(ref, 1, 1);
    grid->addWidget(new QLabel(" &Width", page), 2, 0);
    grid->addWidget(width, 2, 1);
    grid->addWidget(show, 3, 0, 1, 2);
    traces->addTab(page, trace == 1 ? "Input &1 Trace" : "Input &2 Trace");
  };
  makeTracePage(1, LMDCmbBxSource, LMDCmbBxRef1, LMDComboBoxPlotWidth, LMDCheckBoxTrace1);
  makeTracePage(2, LMDCmbBxSource2, LMDCmbBxRef2, LMDComboBoxPlotWidth2, LMDCheckBoxTrace2);
  auto makeButton2 = [](QWidget* page, QGridLayout* grid, const char* name, const char* text,
                        int row, int column) {
    auto* b = new QToolButton(page);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(true);
    grid->addWidget(b, row, column);
    return b;
  };
  auto exclusive = [this](std::initializer_list<QToolButton*> buttons) {
    auto* group = new QButtonGroup(this);
    for (QToolButton* b : buttons) group->addButton(b);
    return group;
  };
  auto makeEntry = [](QWidget* page, QGridLayout* grid, const char* name, const char* label,
                      int row) {
    grid->addWidget(new QLabel(label, page), row, 0);
    auto* e = new TInputVFrame1(page);
    e->setObjectName(name);
    grid->addWidget(e, row, 1, 1, 3);
    return e;
  };
  {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    TInputVFrameVert = makeEntry(page, grid, "TInputVFrameVert", " Vertical V/Div ", 0);
    TInputVFrameVert->LMDEditInputV->setToolTip("Enter the vertical resultion in volts");
    LMDSpeedButtonVertAuto = makeButton2(page, grid, "LMDSpeedButtonVertAuto", "Auto", 1, 0);
    LMDSpeedButtonVertManual = makeButton2(page, grid, "LMDSpeedButtonVertManual", "Manual", 1, 1);
    exclusive({LMDSpeedButtonVertAuto, LMDSpeedButtonVertManual});
    grid->addWidget(new QLabel(" 0 Volts at ", page), 2, 0);
    SpeedButtonTop = makeButton2(page, grid, "SpeedButtonTop", "Set 0 Volts To Top", 3, 0);
    SpeedButtonCenter = makeButton2(page, grid, "SpeedButtonCenter", "Set 0 Volts To Center", 3, 1);
    SpeedButtonBottom = makeButton2(page, grid, "SpeedButtonBottom", "Set 0 Volts To Bottom", 3, 2);
    SpeedButtonTop->setToolTip("Press down to have zero referenced to the top of the graph");
    SpeedButtonCenter->setToolTip("Press down to have zero referenced to the center of the graph");
    SpeedButtonBottom->setToolTip("Press down to have zero referenced to the bottom of the graph");
    exclusive({SpeedButtonTop, SpeedButtonCenter, SpeedButtonBottom});
    PageControl1->addTab(page, "&Vertical");
  }
  {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    EditTimeBase = makeEntry(page, grid, "EditTimeBase", " Timebase s/Div ", 0);
    EditTimeBase->LMDEditInputV->setToolTip("Enter the timebase time in seconds");
    LMDSpeedButtonHorzAuto = makeButton2(page, grid, "LMDSpeedButtonHorzAuto", "Auto", 1, 0);
    LMDSpeedButtonHManual = makeButton2(page, grid, "LMDSpeedButtonHManual", "Manual", 1, 1);
    exclusive({LMDSpeedButtonHorzAuto, LMDSpeedButtonHManual});
    grid->addWidget(new QLabel(" Width (Hz)", page), 2, 0);
    LMDLblTimeBaseFreq = new QLabel("100Hz", page);
    LMDLblTimeBaseFreq->setObjectName("LMDLblTimeBaseFreq");
    LMDLblTimeBaseFreq->setStyleSheet("color: white; background: black;");
    grid->addWidget(LMDLblTimeBaseFreq, 2, 1);
    FrameInputOldCaptureDuration =
        makeEntry(page, grid, "FrameInputOldCaptureDuration", "Storage Time", 3);
    FrameInputOldCaptureDuration->LMDEditInputV->setToolTip("Enter the storage time in seconds");
    LMDSpeedButtonStorageAuto = makeButton2(page, grid, "LMDSpeedButtonStorageAuto", "Auto", 4, 0);
    LMDSpeedButtonStorageManual =
        makeButton2(page, grid, "LMDSpeedButtonStorageManual", "Manual", 4, 1);
    exclusive({LMDSpeedButtonStorageAuto, LMDSpeedButtonStorageManual});
    LMDSpeedButtonStorageManual->setChecked(true);
    PageControl1->addTab(page, "Time&base");
  }
  {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    LMDSpeedButtonTrigNone = makeButton2(page, grid, "LMDSpeedButtonTrigNone", "&No Trigger", 0, 0);
    LMDSpdBtnRising = makeButton2(page, grid, "LMDSpdBtnRising", "&Rising Edge", 0, 1);
    LMDSpdBtnFalling = makeButton2(page, grid, "LMDSpdBtnFalling", "&Falling Edge", 0, 2);
    LMDSpdBtnVabove = makeButton2(page, grid, "LMDSpdBtnVabove", "Voltage &Above", 1, 1);
    LMDSpdBtnVbelow = makeButton2(page, grid, "LMDSpdBtnVbelow", "Voltage &Below", 1, 2);
    exclusive({LMDSpeedButtonTrigNone, LMDSpdBtnRising, LMDSpdBtnFalling, LMDSpdBtnVabove,
               LMDSpdBtnVbelow});
    LMDSpdBtnRising->setChecked(true);
    InputVFrameTrigAbove = makeEntry(page, grid, "InputVFrameTrigAbove", " Trigger Above ", 2);
    InputVFrameTrigBelow = makeEntry(page, grid, "InputVFrameTrigBelow", " Trigger Below ", 3);
    LMDRadioGroupTrigger = new QButtonGroup(this);
    LMDRadioGroupCoupling = new QButtonGroup(this);
    const struct {
      QButtonGroup* group;
      const char* text;
      int id, row, column;
    } radios[] = {{LMDRadioGroupTrigger, "&Channel 1", 0, 4, 0},
                  {LMDRadioGroupTrigger, "C&hannel 2", 1, 4, 1},
                  {LMDRadioGroupCoupling, "&AC", 0, 5, 0},
                  {LMDRadioGroupCoupling, "&DC", 1, 5, 1}};
    for (const auto& r : radios) {
      auto* b = new QRadioButton(r.text, page);
      r.group->addButton(b, r.id);
      grid->addWidget(b, r.row, r.column);
    }
    for (QAbstractButton* b : LMDRadioGroupTrigger->buttons())
      b->setToolTip("Check desired trigger source");
    PageControl1->addTab(page, "T&rigger");
  }
  PageControl1->addTab(new QWidget, "Export");

  // The gains and volts per division refuse zero and negatives, the levels take both; the time
  // base and storage keep the entry's refusal of both.
  InputVFrameTrigAbove->m_allowZero = InputVFrameTrigAbove->m_allowNegative = true;
  InputVFrameTrigBelow->m_allowZero = InputVFrameTrigBelow->m_allowNegative = true;
  TInputVFrameVert->SetValue(1);
  InputVFrameTrigAbove->SetValue(0.01);
  InputVFrameTrigBelow->SetValue(-0.01);
  LMDRadioGroupTrigger->button(0)->setChecked(true);
  for (QAbstractButton* b : LMDRadioGroupTrigger->buttons()) b->setEnabled(false);

  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 22, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ChartDSO, 1);
  layout->addWidget(bar);
  layout->addWidget(PageControl1, 0);
  setLayout(layout);
  // The pages show at the set-up height only.
  PageControl1->setVisible(false);
  connect(SpdBtnSetup, &QToolButton::clicked, this, [this] { SpdBtnSetupClick(); });
  ChartDSO->Replot();

  LMDCheckBoxTrace1->setChecked(true);
  LMDCheckBoxTrace2->setChecked(true);

  connect(LMDCmbBxSource, &QComboBox::activated, this, [this] { NodeListChange(1, true); });
  connect(LMDCmbBxRef1, &QComboBox::activated, this, [this] { NodeListChange(1, false); });
  connect(LMDCmbBxSource2, &QComboBox::activated, this, [this] { NodeListChange(2, true); });
  connect(LMDCmbBxRef2, &QComboBox::activated, this, [this] { NodeListChange(2, false); });
  connect(LMDCheckBoxTrace1, &QCheckBox::toggled, this, [this] { ShowBoxChange(1); });
  connect(LMDCheckBoxTrace2, &QCheckBox::toggled, this, [this] { ShowBoxChange(2); });
  connect(LMDComboBoxPlotWidth, &QComboBox::currentIndexChanged, this,
          [this] { WidthListChange(1); });
  connect(LMDComboBoxPlotWidth2, &QComboBox::currentIndexChanged, this,
          [this] { WidthListChange(2); });
  connect(SpeedButtonRun, &QToolButton::clicked, this, [this] { RunSingleClick(false); });
  connect(LMDSpeedButtonSingle, &QToolButton::clicked, this, [this] { RunSingleClick(true); });
  connect(LMDButtonReset, &QToolButton::clicked, this, [this] { LMDButtonResetClick(); });
  connect(SpeedButtonTop, &QToolButton::clicked, this, [this] { ZeroVoltsClick(1); });
  connect(SpeedButtonCenter, &QToolButton::clicked, this, [this] { ZeroVoltsClick(0); });
  connect(SpeedButtonBottom, &QToolButton::clicked, this, [this] { ZeroVoltsClick(-1); });
  for (QToolButton* b : {LMDSpeedButtonVertAuto, LMDSpeedButtonVertManual})
    connect(b, &QToolButton::clicked, this, [this] { VertAutoClick(); });
  for (QToolButton* b : {LMDSpeedButtonHorzAuto, LMDSpeedButtonHManual})
    connect(b, &QToolButton::clicked, this, [this] { TimeBaseAutoClick(); });
  for (QToolButton* b : {LMDSpeedButtonStorageAuto, LMDSpeedButtonStorageManual})
    connect(b, &QToolButton::clicked, this, [this] { StorageAutoClick(); });
  for (QToolButton* b : {LMDSpeedButtonTrigNone, LMDSpdBtnRising, LMDSpdBtnFalling,
                         LMDSpdBtnVabove, LMDSpdBtnVbelow})
    connect(b, &QToolButton::clicked, this, [this] { TriggerModeClick(); });
  TInputVFrameVert->OnAccepted = [this] { TInputVFrameVertAccepted(); };
  EditTimeBase->OnAccepted = [this] { EditTimeBaseAccepted(); };
  FrameInputOldCaptureDuration->OnAccepted = [this] { CaptureDurationAccepted(); };
  InputVFrameTrigAbove->OnAccepted = [this] { TrigLevelAccepted(true); };
  InputVFrameTrigBelow->OnAccepted = [this] { TrigLevelAccepted(false); };
  connect(LMDRadioGroupTrigger, &QButtonGroup::idClicked, this,
          [this](int id) { TriggerSourceChange(id); });
  connect(LMDRadioGroupCoupling, &QButtonGroup::idClicked, this,
          [this](int id) { CouplingChange(id); });
}

TFrameSmScope::~TFrameSmScope() = default;

TSmallScopeInstrument* TFrameSmScope::GetInstrument() const {
  return dynamic_cast<TSmallScopeInstrument*>(Instrument());
}

CCircuitProject* TFrameSmScope::Project() const {
  TSmallScopeInstrument* scope = GetInstrument();
  return scope ? scope->Project() : nullptr;
}

ScopeSeries& TFrameSmScope::Series(int trace) { return trace == 2 ? *m_series2 : *m_series1; }
ScopeAxis& TFrameSmScope::TimeAxis() { return *m_timeAxis; }
ScopeAxis& TFrameSmScope::VoltAxis() { return *m_voltAxis; }
bool TFrameSmScope::RunDown() const { return SpeedButtonRun->isChecked(); }
bool TFrameSmScope::SingleDown() const { return LMDSpeedButtonSingle->isChecked(); }
void TFrameSmScope::ReleaseSingle() { LMDSpeedButtonSingle->setChecked(false); }

void TFrameSmScope::LoadFromModel() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !Project()) return;
  if (!m_acquisition) m_acquisition = std::make_unique<SmScopeAcquisition>(*scope, *this);
  m_loading = true;
  (void)Project()->FindDuplicateNetNames();
  FillNodeLists();
  Series1->SetColor(static_cast<CChartSeries::Color>(scope->Trace1Color));
  Series2->SetColor(static_cast<CChartSeries::Color>(scope->Trace2Color));
  LMDComboBoxPlotWidth->setCurrentIndex(std::clamp(scope->Trace1Width, 1, 2) - 1);
  LMDComboBoxPlotWidth2->setCurrentIndex(std::clamp(scope->Trace2Width, 1, 2) - 1);
  Series1->penWidth = LMDComboBoxPlotWidth->currentIndex() + 1;
  Series2->penWidth = LMDComboBoxPlotWidth2->currentIndex() + 1;
  LMDCheckBoxTrace1->setChecked(scope->ShowTrace1);
  LMDCheckBoxTrace2->setChecked(scope->ShowTrace2);
  Series1->SetActive(scope->ShowTrace1);
  Series2->SetActive(scope->ShowTrace2);
  m_acquisition->LoadFromModel();
  LMDSpeedButtonHorzAuto->setChecked(scope->HAutoMode);
  LMDSpeedButtonHManual->setChecked(!scope->HAutoMode);
  LMDSpeedButtonVertAuto->setChecked(scope->VAutoMode);
  LMDSpeedButtonVertManual->setChecked(!scope->VAutoMode);
  if (scope->m_storageAuto) LMDSpeedButtonStorageAuto->setChecked(true);
  TInputVFrameVert->SetValue(scope->VertVoltsDiv);
  EditTimeBase->SetValue(scope->TimeBaseDiv);
  FrameInputOldCaptureDuration->SetValue(scope->m_samplePeriod);
  {
    const QSignalBlocker b1(LMDRadioGroupTrigger), b2(LMDRadioGroupCoupling);
    if (QAbstractButton* b = LMDRadioGroupTrigger->button(scope->m_triggerChannel))
      b->setChecked(true);
    LMDRadioGroupCoupling->button(scope->m_triggerAC ? 0 : 1)->setChecked(true);
  }
  m_acquisition->m_trigAbove = scope->TrigAbove;
  m_acquisition->m_trigBelow = scope->TrigBelow;
  m_acquisition->m_triggerMode = scope->m_triggerMode;
  TriggerButton(scope->m_triggerMode)->setChecked(true);
  InputVFrameTrigAbove->SetValue(scope->TrigAbove);
  InputVFrameTrigBelow->SetValue(scope->TrigBelow);
  EditTimeBase->SetReadOnly(scope->HAutoMode);
  FrameInputOldCaptureDuration->SetReadOnly(scope->m_storageAuto);
  TInputVFrameVert->SetReadOnly(scope->VAutoMode);
  m_acquisition->m_sweepStart = scope->xMin;
  m_acquisition->m_sweepEnd = scope->xMax;
  ChartDSO->BottomAxis()->SetMinMax(scope->xMin, scope->xMax);
  ChartDSO->BottomAxis()->desiredIncrement = scope->TimeBaseDiv;
  ChartDSO->LeftAxis()->SetMinMax(scope->yMin, scope->yMax);
  if (scope->yMax > scope->yMin)
    ChartDSO->LeftAxis()->desiredIncrement = (scope->yMax - scope->yMin) / kDivisionsY;
  m_acquisition->UpdateWidthLabel();
  m_acquisition->ApplyAutoStorage();
  m_loading = false;
  scope->SetTitle("");
  Redraw();
}

void TFrameSmScope::FillNodeLists() {
  TSmallScopeInstrument* scope = GetInstrument();
  CCircuitProject* project = Project();
  if (scope && project) {
    QStringList nets;
    for (const auto& [key, net] : project->m_netRefs)
      if (net.m_name != "0") nets << Text(net.m_name);
    for (QComboBox* box : {LMDCmbBxSource, LMDCmbBxSource2, LMDCmbBxRef1, LMDCmbBxRef2}) {
      const QSignalBlocker block(box);
      box->clear();
      const bool reference = box == LMDCmbBxRef1 || box == LMDCmbBxRef2;
      if (reference) box->addItem("0");
      box->addItems(nets);
      if (!reference) box->addItem("0");
    }
    const struct {
      QComboBox* box;
      const CString& node;
    } picks[] = {{LMDCmbBxSource, scope->posNode1},
                 {LMDCmbBxSource2, scope->posNode2},
                 {LMDCmbBxRef1, scope->negNode1},
                 {LMDCmbBxRef2, scope->negNode2}};
    for (const auto& p : picks) {
      const QSignalBlocker block(p.box);
      p.box->setCurrentIndex(p.box->findText(Text(p.node), Qt::MatchFixedString));
    }
  }
  EnableTriggerSources();
}

void TFrameSmScope::EnableTriggerSources() {
  LMDRadioGroupTrigger->button(0)->setEnabled(LMDCmbBxSource->currentIndex() >= 0 ||
                                              LMDCmbBxRef1->currentIndex() >= 0);
  LMDRadioGroupTrigger->button(1)->setEnabled(LMDCmbBxSource2->currentIndex() >= 0 ||
                                              LMDCmbBxRef2->currentIndex() >= 0);
}

void TFrameSmScope::SelectListItem(FrameList list, std::string_view text) {
  QComboBox* box = list == FrameList::From    ? LMDCmbBxSource
                   : list == FrameList::From2 ? LMDCmbBxSource2
                   : list == FrameList::To    ? LMDCmbBxRef1
                   : list == FrameList::To2   ? LMDCmbBxRef2
                                              : nullptr;
  if (!box) return;
  const QSignalBlocker block(box);
  box->setCurrentIndex(box->findText(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), Qt::MatchFixedString));
}

void TFrameSmScope::AddScopeSample(double time, double ch1, double ch2) {
  if (m_acquisition) m_acquisition->AddSample(time, ch1, ch2);
}

void TFrameSmScope::RestartScopeSweep() {
  if (m_acquisition) m_acquisition->Restart();
}

void TFrameSmScope::ClearScopeTraces() {
  Series1->Clear();
  Series2->Clear();
  Redraw();
}

bool TFrameSmScope::ReadScopeControls(ScopeControls& c) const {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return false;
  // What this frame does not show yet stays the model's.
  c.timeSource = scope->AutoScaleTimeSource;
  c.vertSource = scope->AutoScaleVertSource;
  c.triggerAC = LMDRadioGroupCoupling->checkedId() != 1;
  c.hAuto = LMDSpeedButtonHorzAuto->isChecked();
  c.vAuto = LMDSpeedButtonVertAuto->isChecked();
  c.color1 = scope->Trace1Color;
  c.color2 = scope->Trace2Color;
  c.show1 = LMDCheckBoxTrace1->isChecked();
  c.show2 = LMDCheckBoxTrace2->isChecked();
  c.dc1 = scope->UseTrace1DC;
  c.dc2 = scope->UseTrace2DC;
  c.gain1 = scope->Trace1Gain;
  c.gain2 = scope->Trace2Gain;
  c.offset1 = scope->Trace1Offset;
  c.offset2 = scope->Trace2Offset;
  c.horzOffset1 = scope->Trace1HorzOffset;
  c.horzOffset2 = scope->Trace2HorzOffset;
  c.widthIndex1 = LMDComboBoxPlotWidth->currentIndex();
  c.widthIndex2 = LMDComboBoxPlotWidth2->currentIndex();
  c.voltsDiv = scope->VertVoltsDiv;
  c.timeBaseDiv = scope->TimeBaseDiv;
  c.xMin = ChartDSO->BottomAxis()->Minimum();
  c.xMax = ChartDSO->BottomAxis()->Maximum();
  c.yMin = ChartDSO->LeftAxis()->Minimum();
  c.yMax = ChartDSO->LeftAxis()->Maximum();
  c.cursorMode = scope->m_xCursorMode;
  c.yCalipers = scope->m_yCalipersVisible;
  c.xCalipers = scope->m_xCalipersVisible;
  c.yCaliperVolts = scope->m_yCaliperVolts;
  c.xCaliperTime = scope->m_xCaliperTime;
  c.triggerChannel = std::max(0, LMDRadioGroupTrigger->checkedId());
  c.triggerMode = m_acquisition ? m_acquisition->m_triggerMode : scope->m_triggerMode;
  c.trigAbove = scope->TrigAbove;
  c.trigBelow = scope->TrigBelow;
  return true;
}

void TFrameSmScope::NodeListChange(int channel, bool input) {
  TSmallScopeInstrument* scope = GetInstrument();
  EnableTriggerSources();
  if (!scope || m_loading) return;
  QComboBox* box = channel == 1 ? (input ? LMDCmbBxSource : LMDCmbBxRef1)
                                : (input ? LMDCmbBxSource2 : LMDCmbBxRef2);
  const std::string node = box->currentText().toStdString();
  if (channel == 1 && input) scope->SetPosNode1(node);
  if (channel == 1 && !input) scope->SetNegNode1(node);
  if (channel == 2 && input) scope->SetPosNode2(node);
  if (channel == 2 && !input) scope->SetNegNode2(node);
  (channel == 1 ? scope->m_voltmeter1 : scope->m_voltmeter2).ResetAtRunStart();
  (channel == 1 ? Series1 : Series2)->Clear();
  RestartScopeSweep();
  // Channel 1 names the frame; a channel 2 change leaves the title as it is.
  if (channel == 1) scope->SetTitle("");
  Redraw();
}

void TFrameSmScope::ShowBoxChange(int trace) {
  const bool on = (trace == 1 ? LMDCheckBoxTrace1 : LMDCheckBoxTrace2)->isChecked();
  (trace == 1 ? Series1 : Series2)->SetActive(on);
  if (TSmallScopeInstrument* scope = GetInstrument(); scope && !m_loading)
    (trace == 1 ? scope->ShowTrace1 : scope->ShowTrace2) = on;
  Redraw();
}

void TFrameSmScope::WidthListChange(int trace) {
  const int width = (trace == 1 ? LMDComboBoxPlotWidth : LMDComboBoxPlotWidth2)->currentIndex() + 1;
  (trace == 1 ? Series1 : Series2)->penWidth = width;
  if (TSmallScopeInstrument* scope = GetInstrument(); scope && !m_loading)
    (trace == 1 ? scope->Trace1Width : scope->Trace2Width) = width;
  Redraw();
}

void TFrameSmScope::RunSingleClick(bool single) {
  // One of the two at most is down.
  if (single && LMDSpeedButtonSingle->isChecked()) SpeedButtonRun->setChecked(false);
  if (!single && SpeedButtonRun->isChecked()) {
    LMDSpeedButtonSingle->setChecked(false);
    ClearScopeTraces();
    RestartScopeSweep();
  }
}

void TFrameSmScope::SpdBtnSetupClick() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return;
  PageControl1->setVisible(SpdBtnSetup->isChecked());
  if (SpdBtnSetup->isChecked())
    scope->ShowSetupHeight();
  else
    scope->ShowNormalHeight();
}

void TFrameSmScope::Redraw() {
  if (m_redrawPending) return;
  m_redrawPending = true;
  QTimer::singleShot(0, this, [this] {
    m_redrawPending = false;
    ChartDSO->Replot();
  });
}

void TFrameSmScope::LMDButtonResetClick() {
  ClearScopeTraces();
  RestartScopeSweep();
}

QToolButton* TFrameSmScope::TriggerButton(ScopeTriggerMode mode) const {
  switch (mode) {
    case ScopeTriggerMode::NoTrigger: return LMDSpeedButtonTrigNone;
    case ScopeTriggerMode::RisingEdge: return LMDSpdBtnRising;
    case ScopeTriggerMode::FallingEdge: return LMDSpdBtnFalling;
    case ScopeTriggerMode::VoltageAbove: return LMDSpdBtnVabove;
    case ScopeTriggerMode::VoltageBelow: return LMDSpdBtnVbelow;
  }
  return LMDSpdBtnRising;
}

void TFrameSmScope::ShowTimeBase(double secondsPerDivision) { EditTimeBase->SetValue(secondsPerDivision); }
void TFrameSmScope::ShowStorage(double seconds) { FrameInputOldCaptureDuration->SetValue(seconds); }
void TFrameSmScope::SetStorageReadOnly(bool readOnly) {
  FrameInputOldCaptureDuration->SetReadOnly(readOnly);
}
void TFrameSmScope::ShowVoltsPerDivision(double volts) { TInputVFrameVert->SetValue(volts); }
void TFrameSmScope::SetWidthLabel(const CString& text) { LMDLblTimeBaseFreq->setText(Text(text)); }

void TFrameSmScope::ZeroVoltsClick(int where) {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return;
  const double v = TInputVFrameVert->m_value;
  CChartAxis* axis = ChartDSO->LeftAxis();
  if (where > 0) axis->SetMinMax(-8 * v, 0);
  if (where == 0) axis->SetMinMax(-4 * v, 4 * v);
  if (where < 0) axis->SetMinMax(0, 8 * v);
  scope->yMin = axis->Minimum();
  scope->yMax = axis->Maximum();
  if (where > 0) axis->desiredIncrement = (scope->yMax - scope->yMin) / kDivisionsY;
  Redraw();
}

void TFrameSmScope::VertAutoClick() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !m_acquisition) return;
  scope->VAutoMode = LMDSpeedButtonVertAuto->isChecked();
  TInputVFrameVert->SetReadOnly(scope->VAutoMode);
  if (scope->VAutoMode)
    m_acquisition->LMDSpeedButtonSizeToFitVClick();
  else
    TInputVFrameVert->SetValue(scope->VertVoltsDiv);
  m_acquisition->UpdateWidthLabel();
}

void TFrameSmScope::TInputVFrameVertAccepted() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || m_inEntry) return;
  m_inEntry = true;
  scope->VertVoltsDiv = TInputVFrameVert->m_value;
  CChartAxis* axis = ChartDSO->LeftAxis();
  const double c = (axis->Minimum() + axis->Maximum()) / 2;
  axis->SetMinMax(c - 4 * scope->VertVoltsDiv, c + 4 * scope->VertVoltsDiv);
  axis->desiredIncrement = (axis->Maximum() - axis->Minimum()) / kDivisionsY;
  scope->yMin = axis->Minimum();
  scope->yMax = axis->Maximum();
  Redraw();
  m_inEntry = false;
}

void TFrameSmScope::TimeBaseAutoClick() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !m_acquisition) return;
  scope->HAutoMode = LMDSpeedButtonHorzAuto->isChecked();
  EditTimeBase->SetReadOnly(!LMDSpeedButtonHManual->isChecked());
  if (scope->HAutoMode)
    m_acquisition->StartTimeBase();
  else
    EditTimeBase->SetValue(scope->TimeBaseDiv);
  m_acquisition->UpdateWidthLabel();
}

void TFrameSmScope::EditTimeBaseAccepted() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !Project() || !m_acquisition) return;
  scope->TimeBaseDiv = EditTimeBase->m_value;
  if (10 * scope->TimeBaseDiv > scope->m_samplePeriod) scope->SetSamplePeriod(10 * scope->TimeBaseDiv);
  m_acquisition->UpdateWidthLabel();
  m_acquisition->ApplyAutoStorage();
  if (!scope->m_storageAuto) FrameInputOldCaptureDuration->SetValue(scope->m_samplePeriod);
  Redraw();
}

void TFrameSmScope::StorageAutoClick() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !m_acquisition) return;
  scope->m_storageAuto = scope->m_isAutoPeriod = LMDSpeedButtonStorageAuto->isChecked();
  FrameInputOldCaptureDuration->SetReadOnly(scope->m_storageAuto);
  if (scope->m_storageAuto) m_acquisition->ApplyAutoStorage();
}

void TFrameSmScope::CaptureDurationAccepted() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !Project()) return;
  scope->SetSamplePeriod(FrameInputOldCaptureDuration->m_value);
}

void TFrameSmScope::TriggerModeClick() {
  // The model takes the mode at its FrameToModel; the sweep goes on.
  for (ScopeTriggerMode mode :
       {ScopeTriggerMode::NoTrigger, ScopeTriggerMode::RisingEdge, ScopeTriggerMode::FallingEdge,
        ScopeTriggerMode::VoltageAbove, ScopeTriggerMode::VoltageBelow})
    if (TriggerButton(mode)->isChecked() && m_acquisition) m_acquisition->m_triggerMode = mode;
}

void TFrameSmScope::TrigLevelAccepted(bool above) {
  TSmallScopeInstrument* scope = GetInstrument();
  if (m_inEntry) return;
  m_inEntry = true;
  const double v = (above ? InputVFrameTrigAbove : InputVFrameTrigBelow)->m_value;
  if (m_acquisition) (above ? m_acquisition->m_trigAbove : m_acquisition->m_trigBelow) = v;
  if (scope) (above ? scope->TrigAbove : scope->TrigBelow) = v;
  m_inEntry = false;
}

void TFrameSmScope::TriggerSourceChange(int index) {
  if (TSmallScopeInstrument* scope = GetInstrument()) scope->m_triggerChannel = index;
}

void TFrameSmScope::CouplingChange(int index) {
  if (TSmallScopeInstrument* scope = GetInstrument()) scope->m_triggerAC = index == 0;
}

}  // namespace zantrax
