/*
 * Builds the panel of a two-trace oscilloscope and links it to its model, a TSmallScopeInstrument.
 * The constructor makes the chart, buttons, read-outs and setup pages. LoadFromModel then fills
 * them from the model and creates the SmScopeAcquisition, which handles incoming samples, so
 * samples and several page handlers do nothing before the first load. User actions run small
 * handlers that write the model, the acquisition or both, then adjust the chart. While
 * LoadFromModel sets controls, m_loading keeps handlers that would fire from writing back. Traces
 * and chart settings are handed to the model when the frame goes away, and a later load takes them
 * up again.
 */
#include "zantrax/instrument_views/SmScope.h"

#include "ChartFrameParts.h"
#include "TraceColors.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instruments/SmallScope.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

using namespace charts;
using chart_frames::Scrolled;
using chart_frames::ToolButton;

namespace {

QString SmScopeText(const CString& s) { return QString::fromStdString(s); }

// Grid divisions across and down the screen. The handlers further down write the same counts as
// plain numbers (4 and 8 times the volts per division, 9 and 10 times the time base), so a change
// here has to be carried into them.
constexpr int kDivisionsX = 10, kDivisionsY = 8;
// The number beside it is the same color with blue in the high byte: 8421440 is 0x808040, which
// gives blue 0x80 = 128, green 0x80 = 128 and red 0x40 = 64.
const QColor kGridColor(64, 128, 128);  // 8421440

// Shared by the help buttons of both traces, so the wording must fit either one.
constexpr const char* kInputHelp =
    "The Oscilloscope inputs can be configured in one of two ways:\n\n  \"DC\" where the scope "
    "reads voltage signals directly.\n\n  \"AC\" where the scope reads voltage signals through "
    "a capacitor.\n\nSelect the scope's input connection with radio buttons  to the left.";
constexpr const char* kTimeBaseHelp =
    "The scope's timebase is the width of the window in time.  If auto mode is selected, then "
    "the time base is calculated as twice the most recent maximum-minimum of the auto-scale "
    "source signal.  If manual mode is selected, then use the edit field  with the up-down "
    "buttons to set the time base.";
constexpr const char* kStorageHelp =
    "The scope's Storage Time is the duration of time for which it stores data.The values from "
    "this duration may be scrolled using the scroll buttons.  Check the Allow Horizontal button "
    "to enable these scroll buttons.  The values that are stored are also used to calculate the "
    "mean for AC  mode signals.  Go to the traces page to set trace input modes to AC or DC.  "
    "Duration can't be less than the timebase.";

// The small pictures of the trigger modes: a trace in aqua, the level in yellow.
QPixmap TriggerPicture(ScopeTriggerMode mode) {
  // Pixel rows grow downward, so in the point lists below a smaller y is a higher voltage. The
  // level line sits at y 16, halfway down the 32-pixel picture.
  QPixmap p(48, 32);
  p.fill(Qt::black);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::yellow, 1, Qt::DashLine));
  g.drawLine(2, 16, 46, 16);
  g.setPen(QPen(Qt::cyan, 2));
  switch (mode) {
    // The slope runs from (18, 26) up to (30, 6) and so crosses the level line at x 24, the middle
    // of the picture.
    case ScopeTriggerMode::RisingEdge:
      g.drawPolyline(QPolygon({{4, 26}, {18, 26}, {30, 6}, {44, 6}}));
      break;
    case ScopeTriggerMode::FallingEdge:
      g.drawPolyline(QPolygon({{4, 6}, {18, 6}, {30, 26}, {44, 26}}));
      break;
    // The pulse stands at y 8, above the level line at 16, and the trace rests at 22, below it.
    // VoltageBelow mirrors this with its pulse at 24.
    case ScopeTriggerMode::VoltageAbove:
      g.drawPolyline(QPolygon({{4, 22}, {16, 22}, {16, 8}, {32, 8}, {32, 22}, {44, 22}}));
      break;
    case ScopeTriggerMode::VoltageBelow:
      g.drawPolyline(QPolygon({{4, 10}, {16, 10}, {16, 24}, {32, 24}, {32, 10}, {44, 10}}));
      break;
    // Leaves just the dashed level line on black. The case is listed so that the switch names each
    // mode.
    case ScopeTriggerMode::NoTrigger:
      break;
  }
  return p;
}


}  // namespace

// The settings this frame gives its chart, kept by the model while no frame shows it.
class ScopeChartSettings final : public ScopeSavedChart {
 public:
  // SaveChartSettings fills this with a braced list in the order minimum, maximum, increment,
  // labels, so members must not be reordered without changing that list. The time member belongs
  // to the bottom axis and volts to the left axis.
  struct Axis {
    double minimum = 0, maximum = 1, increment = 0;
    bool labels = false;
  } time, volts;
  // Also filled by a braced list, in the order color, width, style, active. Index 0 belongs to
  // Series1 and index 1 to Series2, in saving as in loading.
  struct Pen {
    CChartSeries::Color color = 0;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    bool active = true;
  } pens[2];
};

// Lets the acquisition work on a chart series through the ScopeSeries interface without knowing
// the chart classes. The pointer is borrowed: the chart made by the frame must still hold the
// series whenever a method here is called.
class TFrameSmScope::SeriesAdapter final : public ScopeSeries {
 public:
  explicit SeriesAdapter(CChartSeriesQt* s) : m_s(s) {}
  int Count() const override { return m_s->Count(); }
  double X(int i) const override { return m_s->XValue(i); }
  double Y(int i) const override { return m_s->YValue(i); }
  void Add(double x, double y) override { m_s->AddXY(x, y); }
  // One change of the arrays: deleting point by point moves the rest of the history once per
  // point and restarts the drawing each time.
  void DeleteFirst(int count) override { m_s->Delete(0, count); }
  void Clear() override { m_s->Clear(); }
  // Changes the pen style and asks for no drawing, so the new style needs a Repaint or a frame
  // Redraw to become visible.
  void SetDashed(bool dashed) override {
    m_s->penStyle = dashed ? PenStyle::Dash : PenStyle::Solid;
  }
  void Repaint() override {
    // A series that belongs to no chart has nothing to repaint, hence the test before the call.
    if (m_s->Chart()) m_s->Chart()->RequestRepaint();
  }

 private:
  CChartSeriesQt* m_s;
};

// Gives the acquisition access to one chart axis. It holds the frame as well because a changed
// range or grid is shown through the frame's Redraw. Both pointers are borrowed.
class TFrameSmScope::AxisAdapter final : public ScopeAxis {
 public:
  AxisAdapter(CChartAxis* a, TFrameSmScope* frame) : m_a(a), m_frame(frame) {}
  void SetMinMax(double a, double b) override {
    // The two limits may come in either order: SetMinMax(5, -5) sets the axis to -5..5, so the
    // axis gets its minimum first whatever the caller passes.
    m_a->SetMinMax(std::min(a, b), std::max(a, b));
    m_frame->Redraw();
  }
  double Minimum() const override { return m_a->Minimum(); }
  double Maximum() const override { return m_a->Maximum(); }
  // Sets the spacing of the grid lines, which is one division. The limits stay as they are, so a
  // caller that changes the range has to set a matching increment too.
  void SetIncrement(double increment) override {
    m_a->desiredIncrement = increment;
    m_frame->Redraw();
  }

 private:
  CChartAxis* m_a;
  TFrameSmScope* m_frame;
};

// Works in three stages: the controls are made, they get starting values, and then most signals
// are connected, so that the starting values run no handler. Widgets get a Qt parent directly or
// through a layout or tab widget and are destroyed with the frame, which is why nothing is deleted
// by hand. The values set here hold until LoadFromModel replaces them with the scope's own.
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
    // The range must come from the scope's settings and not from the points, since one grid line
    // has to stay one division whatever the traces hold.
    axis->automatic = false;
    axis->grid = ChartPen{kGridColor, 1, PenStyle::Solid, true};
    axis->ticks.visible = false;
    axis->minorTicks.visible = false;
    axis->labelsVisible = false;
    axis->valueFormat = "00e-0";
  }
  for (CChartAxis* axis : {ChartDSO->TopAxis(), ChartDSO->RightAxis()}) axis->visible = false;
  // A starting range of 0.01 s, which over 10 divisions is 0.001 s each. LoadFromModel replaces it
  // with the scope's xMin and xMax.
  ChartDSO->BottomAxis()->SetMinMax(0, 0.01);
  ChartDSO->BottomAxis()->desiredIncrement = 0.01 / kDivisionsX;
  ChartDSO->LeftAxis()->SetMinMax(-4, 4);
  // 8 volts over 8 divisions make 1 volt each, matching the value 1 that the volts-per-division
  // entry gets further down.
  ChartDSO->LeftAxis()->desiredIncrement = 8.0 / kDivisionsY;

  Series1 = ChartDSO->AddSeries(CChartSeriesQt::Kind::FastLine);
  Series2 = ChartDSO->AddSeries(CChartSeriesQt::Kind::FastLine);
  Series1->title = "Trace 1";
  Series2->title = "Trace 2";
  // Series colors carry red in the low byte, so 0x0000FF is red. The color boxes are set to the
  // same two numbers below and have to agree with these.
  Series1->SetColor(0x0000FF);  // red
  Series2->SetColor(0x00FF00);  // lime
  // The adapters wrap objects that must exist already, so they come after the axes and series.
  // Series(), TimeAxis() and VoltAxis() dereference them without a test.
  m_series1 = std::make_unique<SeriesAdapter>(Series1);
  m_series2 = std::make_unique<SeriesAdapter>(Series2);
  m_timeAxis = std::make_unique<AxisAdapter>(ChartDSO->BottomAxis(), this);
  m_voltAxis = std::make_unique<AxisAdapter>(ChartDSO->LeftAxis(), this);

  auto* bar = new QWidget(this);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(2, 0, 2, 0);
  // Buttons appear from left to right in the order of the calls. Setup is made after the stretch
  // has been added, which pushes it to the right end.
  auto makeButton = [bar, barLayout](const char* name, const char* text, bool checkable) {
    QToolButton* b = ToolButton(bar, name, text, nullptr, checkable);
    barLayout->addWidget(b);
    return b;
  };
  LMDButtonReset = makeButton("LMDButtonReset", "Reset", false);
  LMDButtonReset->setToolTip("Press to reset");
  SpeedButtonRun = makeButton("SpeedButtonRun", "&Run", true);
  SpeedButtonRun->setStatusTip("Press to stop the updating of the scope. ");
  LMDSpeedButtonSingle = makeButton("LMDSpeedButtonSingle", "Si&ngle", true);
  // Run starts pressed and Single released. RunSingleClick keeps at most one of the two down from
  // then on, although both may be up.
  SpeedButtonRun->setChecked(true);
  // The read-outs in a row of their own under the buttons, a quarter of the width each.
  auto* readouts = new QWidget(this);
  auto* readoutLayout = new QGridLayout(readouts);
  readoutLayout->setContentsMargins(2, 0, 2, 1);
  readoutLayout->setHorizontalSpacing(2);
  readoutLayout->setVerticalSpacing(0);
  int readoutColumn = 0;
  // Places a caption and its value side by side and returns the value label. The counter moves on
  // by two per call, so X uses columns 0 and 1, Y 2 and 3, H 4 and 5, V 6 and 7. The value columns
  // share the spare width equally. It captures a local counter by reference and may therefore be
  // called only inside the constructor.
  auto readout = [readouts, readoutLayout, &readoutColumn](const char* caption, const char* name,
                                                          const char* hint) {
    readoutLayout->addWidget(new QLabel(caption, readouts), 0, readoutColumn++);
    auto* l = new QLabel(readouts);
    l->setObjectName(name);
    l->setToolTip(hint);
    l->setStyleSheet("color: aqua; background: black;");
    l->setMinimumWidth(8);
    // With the width hint ignored, a long reading is cut off inside its column and does not widen
    // the whole frame.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    readoutLayout->addWidget(l, 0, readoutColumn);
    readoutLayout->setColumnStretch(readoutColumn++, 1);
    return l;
  };
  LMDLabelT = readout("X", "LMDLabelT", "The value at the cursor's position along the X-axis.");
  LMDLabelCursor =
      readout("Y", "LMDLabelCursor", "The value at the cursor's position along the Y-axis.");
  LMDLabelHorz =
      readout("H", "LMDLabelHorz", "The value at the caliper's position along the X-axis.");
  LMDLabelVert =
      readout("V", "LMDLabelVert", "The value at the caliper's position along the Y-axis.");
  barLayout->addStretch();
  SpdBtnSetup = makeButton("SpdBtnSetup", "&Setup", true);
  SpdBtnSetup->setToolTip("Press to access setup options");

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  auto* traces = new QTabWidget;
  traces->setObjectName("PageControlTraces");
  // Each page scrolls when the column is too narrow or too short for it (Scrolled).
  PageControl1->addTab(traces, "&Traces");
  // Makes a small "?" button. What it shows is attached near the end of the constructor, in the
  // table that pairs buttons with texts.
  auto helpButton = [](QWidget* page, const char* name) {
    return ToolButton(page, name, "?", "Press for quick help", false);
  };
  // The hint goes to the edit field inside the entry, the part under the mouse, and a null hint
  // leaves the field without a tool tip.
  auto entry = [](QWidget* page, const char* name, const char* hint) {
    auto* e = new TInputVFrame1(page);
    e->setObjectName(name);
    if (hint) e->LMDEditInputV->setToolTip(hint);
    return e;
  };
  // One body builds both trace pages. The references to pointers below name the member that
  // belongs to the trace, so assigning to the short name stores the widget in the frame's own
  // field.
  for (int trace : {1, 2}) {
    const bool one = trace == 1;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    QComboBox*& source = one ? LMDCmbBxSource : LMDCmbBxSource2;
    QComboBox*& ref = one ? LMDCmbBxRef1 : LMDCmbBxRef2;
    QComboBox*& width = one ? LMDComboBoxPlotWidth : LMDComboBoxPlotWidth2;
    QComboBox*& color = one ? LMDColorComboBoxTrace : LMDColorComboBoxTrace2;
    QCheckBox*& show = one ? LMDCheckBoxTrace1 : LMDCheckBoxTrace2;
    // Entering a list rebuilds the project's nets first.
    source = chart_frames::NodeList(page, one ? "LMDCmbBxSource" : "LMDCmbBxSource2", this);
    ref = chart_frames::NodeList(page, one ? "LMDCmbBxRef1" : "LMDCmbBxRef2", this);
    QToolButton*& probePos = one ? SpeedButtonProbe1Pos : SpeedButtonProbe2Pos;
    QToolButton*& probeRef = one ? SpeedButtonProbe1Ref : SpeedButtonProbe2Ref;
    probePos =
        chart_frames::ProbeButton(page, one ? "SpeedButtonProbe1Pos" : "SpeedButtonProbe2Pos");
    probeRef =
        chart_frames::ProbeButton(page, one ? "SpeedButtonProbe1Ref" : "SpeedButtonProbe2Ref");
    color = chart_frames::ColorBox(page, one ? "LMDColorComboBoxTrace" : "LMDColorComboBoxTrace2",
                                   !one);
    width =
        chart_frames::WidthList(page, one ? "LMDComboBoxPlotWidth" : "LMDComboBoxPlotWidth2", 2);
    show = new QCheckBox(one ? "S&how" : "Show", page);
    show->setObjectName(one ? "LMDCheckBoxTrace1" : "LMDCheckBoxTrace2");
    show->setToolTip(one ? "Check to show trace 1" : "Check to show trace 2");
    QToolButton*& dc = one ? SpeedButtonDC : SpeedButtonDC2;
    QToolButton*& ac = one ? SpeedButtonAC : SpeedButtonAC2;
    dc = ToolButton(page, one ? "SpeedButtonDC" : "SpeedButtonDC2", "DC",
                    one ? "Press down to select DC input for trace 1" : nullptr, true);
    ac = ToolButton(page, one ? "SpeedButtonAC" : "SpeedButtonAC2", "AC",
                    one ? "Press down to select AC input for trace 1" : nullptr, true);
    // A button group is exclusive by default, so pressing DC releases AC and the other way round.
    // AC is the start; LoadFromModel presses the button that the model asks for.
    auto* mode = new QButtonGroup(this);
    mode->addButton(dc);
    mode->addButton(ac);
    ac->setChecked(true);
    TInputVFrame1*& gain = one ? TInputFrameGain : InputFrameGain2;
    TInputVFrame1*& offset = one ? InputFrameOffset : InputFrameOffset2;
    TInputVFrame1*& horz = one ? InputFrameHorzOffset : InputFrameHorzOffset2;
    gain = entry(page, one ? "TInputFrameGain" : "InputFrameGain2",
                 one ? "Enter trace 1's gain" : nullptr);
    offset = entry(page, one ? "InputFrameOffset" : "InputFrameOffset2",
                   "Enter vertical offset voltage");
    horz = entry(page, one ? "InputFrameHorzOffset" : "InputFrameHorzOffset2", nullptr);
    (one ? LMDSpdBtnInput : LMDButton1) = helpButton(page, one ? "LMDSpdBtnInput" : "LMDButton1");
    // One column, as narrow as the holder's: a caption (its mnemonic reaching the control
    // beside it) and the control.
    int row = 0;
    // Adds one row: the caption in column 0 and the control from column 1. Without an extra widget
    // the control spans columns 1 to 3, and with one it keeps column 1 while the extra takes
    // columns 2 and 3. The row counter moves on by itself, so the order of the calls is the order
    // on the page.
    auto line = [page, grid, &row](const char* caption, QWidget* control, QWidget* buddy,
                                   QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
      auto* l = new QLabel(caption, page);
      // Composite controls pass a buddy, such as the edit field inside an entry or the DC button
      // inside the mode row, because the caption's shortcut has to reach a part that takes the
      // keyboard.
      l->setBuddy(buddy ? buddy : control);
      grid->addWidget(l, row, 0);
      grid->addWidget(control, row, 1, 1, extra ? 1 : 3);
      if (extra) grid->addWidget(extra, row, 2, 1, extra2 ? 1 : 2);
      if (extra2) grid->addWidget(extra2, row, 3);
      ++row;
    };
    line("Input &Node", source, nullptr, probePos);
    line("Re&f Node", ref, nullptr, probeRef);
    line("&Color", color, nullptr);
    line(" &Width", width, nullptr, show);
    auto* modes = new QWidget(page);
    auto* modeRow = new QHBoxLayout(modes);
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->addWidget(dc);
    modeRow->addWidget(ac);
    modeRow->addStretch();
    line("Input Mode", modes, dc, one ? LMDSpdBtnInput : LMDButton1);
    line("&Gain", gain, gain->LMDEditInputV);
    line("V &Offset", offset, offset->LMDEditInputV);
    line(one ? "H O&ffset" : "&H Offset", horz, horz->LMDEditInputV);
    // The counter now names the first empty row. Giving that row the stretch keeps the controls
    // together at the top.
    grid->setRowStretch(row, 1);
    traces->addTab(Scrolled(page), one ? "Input &1 Trace" : "Input &2 Trace");
  }
  // Every button made here is checkable; those that belong together are tied afterwards with
  // exclusive().
  auto makeButton2 = [](QWidget* page, QGridLayout* grid, const char* name, const char* text,
                        int row, int column) {
    QToolButton* b = ToolButton(page, name, text, nullptr, true);
    grid->addWidget(b, row, column);
    return b;
  };
  // Makes the buttons behave like radio buttons: pressing one releases the rest, and clicking the
  // one that is down keeps it down. The group has the frame as parent and so outlives this
  // constructor.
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
    // Rows on this page are given by number and not by the order of the code: the auto source is
    // created before the calipers but sits in rows 11 and 12, below their rows 6 and 7. A new
    // control needs a free row number.
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    TInputVFrameVert = makeEntry(page, grid, "TInputVFrameVert", " Vertical V/Div ", 0);
    TInputVFrameVert->LMDEditInputV->setToolTip("Enter the vertical resultion in volts");
    LMDSpeedButtonVertAuto = makeButton2(page, grid, "LMDSpeedButtonVertAuto", "Auto", 1, 0);
    LMDSpeedButtonVertManual = makeButton2(page, grid, "LMDSpeedButtonVertManual", "Manual", 1, 1);
    exclusive({LMDSpeedButtonVertAuto, LMDSpeedButtonVertManual});
    grid->addWidget(new QLabel(" 0 Volts at ", page), 2, 0, 1, 2);
    // The three long captions one under the other, across the page.
    const struct {
      // A reference to the frame's member pointer, so the loop below stores each new button in its
      // own field by way of the table.
      QToolButton*& button;
      const char *name, *text;
    } zeros[] = {{SpeedButtonTop, "SpeedButtonTop", "Set 0 Volts To Top"},
                 {SpeedButtonCenter, "SpeedButtonCenter", "Set 0 Volts To Center"},
                 {SpeedButtonBottom, "SpeedButtonBottom", "Set 0 Volts To Bottom"}};
    // The three buttons take rows 3, 4 and 5, which fills the gap between the caption in row 2 and
    // the calipers in row 6.
    int zeroRow = 3;
    for (const auto& z : zeros) {
      z.button = ToolButton(page, z.name, z.text, nullptr, true);
      grid->addWidget(z.button, zeroRow++, 0, 1, 4);
    }
    SpeedButtonTop->setToolTip("Press down to have zero referenced to the top of the graph");
    SpeedButtonCenter->setToolTip("Press down to have zero referenced to the center of the graph");
    SpeedButtonBottom->setToolTip("Press down to have zero referenced to the bottom of the graph");
    exclusive({SpeedButtonTop, SpeedButtonCenter, SpeedButtonBottom});
    grid->addWidget(new QLabel("Auto Vert Source", page), 11, 0, 1, 2);
    LMDRadioGroupAutoVert = new QButtonGroup(this);
    {
      auto* row = new QWidget(page);
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(0, 0, 0, 0);
      // The position in the list is the button's id and the value kept in AutoScaleVertSource: "A"
      // is 0, "B" is 1, "all" is 2. Reordering the items would change what stored scopes mean.
      int id = 0;
      for (const char* item : {"A", "B", "all"}) {
        auto* b = new QRadioButton(item, row);
        LMDRadioGroupAutoVert->addButton(b, id++);
        h->addWidget(b);
      }
      grid->addWidget(row, 12, 0, 1, 4);
    }
    grid->addWidget(new QLabel(" Y-Axis Calipers ", page), 6, 0);
    CheckBoxVert = new QCheckBox("Vi&sible", page);
    CheckBoxVert->setObjectName("CheckBoxVert");
    CheckBoxVert->setToolTip("Check to show vertical calipers");
    grid->addWidget(CheckBoxVert, 6, 1, 1, 3);
    grid->addWidget(new QLabel("Read", page), 7, 0);
    LMDSpeedButtonVoltage = makeButton2(page, grid, "LMDSpeedButtonVoltage", "Volts", 7, 1);
    LMDSpeedButtonPercent = makeButton2(page, grid, "LMDSpeedButtonPercent", "Percent", 7, 2);
    exclusive({LMDSpeedButtonVoltage, LMDSpeedButtonPercent});
    LMDSpeedButtonVoltage->setChecked(true);
    LMDCheckBoxVert = new QCheckBox("All&ow Vert. Scrolling", page);
    LMDCheckBoxVert->setObjectName("LMDCheckBoxVert");
    LMDCheckBoxVert->setToolTip("Check to allow verical scrolling");
    grid->addWidget(LMDCheckBoxVert, 8, 0, 1, 4);
    LMDCheckBoxVertLabels = new QCheckBox("Show Y-axis Labels", page);
    LMDCheckBoxVertLabels->setObjectName("LMDCheckBoxVertLabels");
    grid->addWidget(LMDCheckBoxVertLabels, 9, 0, 1, 4);
    LMDSpeedButtonSizeToFitV = makeButton2(page, grid, "LMDSpeedButtonSizeToFitV",
                                           "Use Visible Extremes", 10, 0);
    LMDSpeedButtonSizeToFitV->setVisible(false);
    LMDSpeedButtonSizeToFitV->setEnabled(false);
    // Controls keep their own widths; what is left goes to the right and below.
    grid->setColumnStretch(4, 1);
    // rowCount() is one past the last row in use, so this has to come after the last control has
    // been added.
    grid->setRowStretch(grid->rowCount(), 1);
    PageControl1->addTab(Scrolled(page), "&Vertical");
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
    // The text fits the starting time axis: a width of 0.01 s is 1 / 0.01 = 100 Hz. The
    // acquisition's UpdateWidthLabel replaces it later through SetWidthLabel.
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
    // Manual is the starting state. LoadFromModel presses Auto when the model has m_storageAuto
    // set.
    LMDSpeedButtonStorageManual->setChecked(true);
    LMDButtonTime = helpButton(page, "LMDButtonTime");
    grid->addWidget(LMDButtonTime, 1, 3);
    LMDButtonHelpStorageTime = helpButton(page, "LMDButtonHelpStorageTime");
    grid->addWidget(LMDButtonHelpStorageTime, 4, 3);
    grid->addWidget(new QLabel("Auto Time-Scale Source", page), 10, 0, 1, 4);
    LMDRadioGroupAutoTime = new QButtonGroup(this);
    {
      auto* row = new QWidget(page);
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(0, 0, 0, 0);
      // Ids 0 and 1 are what TimeSourceChange stores in AutoScaleTimeSource, so the order of the
      // two items has to stay.
      int id = 0;
      for (const char* item : {"&Sig 1", "S&ig 2"}) {
        auto* b = new QRadioButton(item, row);
        LMDRadioGroupAutoTime->addButton(b, id++);
        h->addWidget(b);
      }
      grid->addWidget(row, 11, 0, 1, 4);
    }
    grid->addWidget(new QLabel(" Cursor X-value equals ", page), 5, 0, 1, 4);
    // The captions of these three buttons are also data: CursorModeClick stores the text in
    // m_xCursorMode, and LoadFromModel presses the button whose text equals it. A changed caption,
    // even by a shortcut mark, would no longer match the modes already stored.
    LMDSpeedButtonPhase = makeButton2(page, grid, "LMDSpeedButtonPhase", "Phase", 6, 0);
    LMDSpeedButtonTime = makeButton2(page, grid, "LMDSpeedButtonTime", "Time", 6, 1);
    LMDSpeedButtonFreq = makeButton2(page, grid, "LMDSpeedButtonFreq", "Freq.", 6, 2);
    LMDSpeedButtonPhase->setToolTip(
        "Press down to have the cursor's movement along the X-axis equal phase");
    LMDSpeedButtonTime->setToolTip(
        "Press down to have the cursor's movement along the X-axis equal time");
    LMDSpeedButtonFreq->setToolTip(
        "Press down to have the cursor's movement along the X-axis equal frequency");
    exclusive({LMDSpeedButtonPhase, LMDSpeedButtonTime, LMDSpeedButtonFreq});
    LMDSpeedButtonTime->setChecked(true);
    grid->addWidget(new QLabel(" X-Axis Calipers ", page), 7, 0);
    CheckBoxHorz = new QCheckBox("Vi&sible", page);
    CheckBoxHorz->setObjectName("CheckBoxHorz");
    CheckBoxHorz->setToolTip("Check to show horizontal calipers");
    grid->addWidget(CheckBoxHorz, 7, 1, 1, 3);
    grid->addWidget(new QLabel("Read", page), 8, 0);
    SpeedButtonTime = makeButton2(page, grid, "SpeedButtonTime", "Time", 8, 1);
    SpeedButtonFreq = makeButton2(page, grid, "SpeedButtonFreq", "Frequency", 8, 2);
    SpeedButtonTime->setToolTip("Display result in time units");
    SpeedButtonFreq->setToolTip("Display result in frequency units");
    exclusive({SpeedButtonTime, SpeedButtonFreq});
    SpeedButtonFreq->setChecked(true);
    LMDCheckBoxHorz = new QCheckBox("All&ow X-axis Scroll", page);
    LMDCheckBoxHorz->setObjectName("LMDCheckBoxHorz");
    LMDCheckBoxHorz->setToolTip("Check to allow scolling along horizontal axis");
    grid->addWidget(LMDCheckBoxHorz, 12, 0, 1, 4);
    LMDCheckBoxShowLabelsX = new QCheckBox("Show X-axis Labels", page);
    LMDCheckBoxShowLabelsX->setObjectName("LMDCheckBoxShowLabelsX");
    grid->addWidget(LMDCheckBoxShowLabelsX, 13, 0, 1, 4);
    // Controls keep their own widths; what is left goes to the right and below.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    PageControl1->addTab(Scrolled(page), "Time&base");
  }
  {
    // The picture of the chosen mode fills the cell at row 1, column 0, which the five mode
    // buttons leave free.
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    LMDSpeedButtonTrigNone = makeButton2(page, grid, "LMDSpeedButtonTrigNone", "&No Trigger", 0, 0);
    LMDSpdBtnRising = makeButton2(page, grid, "LMDSpdBtnRising", "&Rising Edge", 0, 1);
    LMDSpdBtnFalling = makeButton2(page, grid, "LMDSpdBtnFalling", "&Falling Edge", 0, 2);
    LMDSpdBtnVabove = makeButton2(page, grid, "LMDSpdBtnVabove", "Voltage &Above", 1, 1);
    LMDSpdBtnVbelow = makeButton2(page, grid, "LMDSpdBtnVbelow", "Voltage &Below", 1, 2);
    exclusive({LMDSpeedButtonTrigNone, LMDSpdBtnRising, LMDSpdBtnFalling, LMDSpdBtnVabove,
               LMDSpdBtnVbelow});
    // Has to agree with the picture shown at the start, which is the rising one as well.
    LMDSpdBtnRising->setChecked(true);
    InputVFrameTrigAbove = makeEntry(page, grid, "InputVFrameTrigAbove", " Trigger Above ", 2);
    InputVFrameTrigBelow = makeEntry(page, grid, "InputVFrameTrigBelow", " Trigger Below ", 3);
    LMDRadioGroupTrigger = new QButtonGroup(this);
    LMDRadioGroupCoupling = new QButtonGroup(this);
    const struct {
      // The ids in this table are the values that the handlers receive. For the trigger group 0 is
      // channel 1 and 1 is channel 2, as kept in m_triggerChannel; for the coupling group 0 is AC
      // and 1 is DC, as CouplingChange and ReadScopeControls expect.
      QButtonGroup* group;
      const char* text;
      int id, row, column;
    } radios[] = {{LMDRadioGroupTrigger, "&Channel 1", 0, 4, 0},
                  {LMDRadioGroupTrigger, "C&hannel 2", 1, 4, 1},
                  {LMDRadioGroupCoupling, "&AC", 0, 5, 0},
                  {LMDRadioGroupCoupling, "&DC", 1, 5, 1}};
    for (const auto& r : radios) {
      auto* b = new QRadioButton(r.text, page);
      // As wide as its caption: a click beside the caption is no click on the item.
      b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
      r.group->addButton(b, r.id);
      grid->addWidget(b, r.row, r.column);
    }
    for (QAbstractButton* b : LMDRadioGroupTrigger->buttons())
      b->setToolTip("Check desired trigger source");
    // The pictures of the modes, on one spot.
    auto* pictures = new QWidget(page);
    auto* stack = new QGridLayout(pictures);
    stack->setContentsMargins(0, 0, 0, 0);
    const struct {
      // The four pictures lie in one grid cell, so just one of them may be visible at a time.
      // TriggerModeClick does the switching and shows none of them when no trigger is chosen.
      QLabel*& label;
      const char* name;
      ScopeTriggerMode mode;
    } images[] = {{ImageRising, "ImageRising", ScopeTriggerMode::RisingEdge},
                  {ImageFalling, "ImageFalling", ScopeTriggerMode::FallingEdge},
                  {ImageAbove, "ImageAbove", ScopeTriggerMode::VoltageAbove},
                  {ImageBelow, "ImageBelow", ScopeTriggerMode::VoltageBelow}};
    for (const auto& i : images) {
      i.label = new QLabel(pictures);
      i.label->setObjectName(i.name);
      i.label->setPixmap(TriggerPicture(i.mode));
      i.label->setVisible(i.mode == ScopeTriggerMode::RisingEdge);
      stack->addWidget(i.label, 0, 0);
    }
    grid->addWidget(pictures, 1, 0);
    // Controls keep their own widths; what is left goes to the right and below.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    PageControl1->addTab(Scrolled(page), "T&rigger");
  }
  {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    LMDSpeedButton1 = ToolButton(page, "LMDSpeedButton1", "  Copy to &Clipboard...",
                                 "Press to copy graph's image to the clipboard", false);
    LMDSpeedButton2 = ToolButton(page, "LMDSpeedButton2", "  Save to F&ile...",
                                 "Press to copy graph's image to an image file", false);
    LMDSpeedButtonCopyGraph = ToolButton(page, "LMDSpeedButtonCopyGraph", "Copy To Graph",
                                         nullptr, false);
    for (QToolButton* b : {LMDSpeedButton1, LMDSpeedButton2, LMDSpeedButtonCopyGraph})
      v->addWidget(b);
    v->addStretch();
    PageControl1->addTab(Scrolled(page), "Export");
  }

  // The gains and volts per division refuse zero and negatives, the levels take both; the time
  // base and storage keep the entry's refusal of both.
  for (TInputVFrame1* e : {InputVFrameTrigAbove, InputVFrameTrigBelow, InputFrameOffset,
                           InputFrameOffset2, InputFrameHorzOffset, InputFrameHorzOffset2})
    e->m_allowZero = e->m_allowNegative = true;
  // Goes with the starting voltage axis of -4..4, which is 1 volt in each of the 8 divisions.
  TInputVFrameVert->SetValue(1);
  for (TInputVFrame1* e : {TInputFrameGain, InputFrameGain2}) e->SetValue(1);
  for (TInputVFrame1* e :
       {InputFrameOffset, InputFrameOffset2, InputFrameHorzOffset, InputFrameHorzOffset2})
    e->SetValue(0);
  InputVFrameTrigAbove->SetValue(0.01);
  InputVFrameTrigBelow->SetValue(-0.01);
  LMDRadioGroupTrigger->button(0)->setChecked(true);
  // A channel cannot be picked as trigger source until it has a node: EnableTriggerSources turns
  // the buttons on once the input or the reference list shows a selection.
  for (QAbstractButton* b : LMDRadioGroupTrigger->buttons()) b->setEnabled(false);
  // The boxes must show the colors that the series received when they were added.
  trace_colors::Select(LMDColorComboBoxTrace, 0x0000FF);
  trace_colors::Select(LMDColorComboBoxTrace2, 0x00FF00);
  // The caliper boxes enable their read-out units.
  for (QToolButton* b : {LMDSpeedButtonVoltage, LMDSpeedButtonPercent, SpeedButtonTime,
                         SpeedButtonFreq})
    b->setEnabled(false);

  // The calipers: blue Y calipers, red X calipers, 2 px, dragged with the mouse.
  chart_frames::MakeCalipers(ChartDSO, m_tools,
                             {ChartToolTop, ChartToolBottom, ChartToolLeft, ChartToolRight}, 2,
                             [this](bool y) {
                               if (y)
                                 ShowYCaliperReadout();
                               else
                                 ShowXCaliperReadout();
                             });
  ChartToolLeft->SetXValue(ChartDSO->BottomAxis()->Minimum());
  ChartToolRight->SetXValue(ChartDSO->BottomAxis()->Maximum());
  ChartDSO->onMouseMove = [this](QMouseEvent* e) { ChartMouseMove(e->position().toPoint()); };
  // Without mouse tracking Qt reports moves only while a button is held, and the X and Y read-outs
  // would not follow a plain cursor.
  ChartDSO->PlotArea()->setMouseTracking(true);
  // The scroll arrows, over the chart's corners.
  auto arrows = [this](const char* name, Qt::ArrowType first, Qt::ArrowType second,
                       bool vertical) {
    // The box is a child of the chart and stands in no layout, so that it can float over the
    // picture. The handlers of the two scroll check boxes give it its place.
    auto* box = new QWidget(ChartDSO);
    box->setObjectName(name);
    QBoxLayout* l = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                             : static_cast<QBoxLayout*>(new QHBoxLayout(box));
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (Qt::ArrowType a : {first, second}) {
      auto* b = new QToolButton(box);
      b->setArrowType(a);
      // Holding an arrow down keeps sending clicks, so the view goes on moving one division at a
      // time.
      b->setAutoRepeat(true);
      b->setFixedSize(16, 16);
      l->addWidget(b);
      // Up and right raise the axis values, down and left lower them. One test therefore serves
      // the vertical and the horizontal box.
      const bool forward = a == Qt::UpArrow || a == Qt::RightArrow;
      connect(b, &QToolButton::clicked, this, [this, vertical, forward] {
        if (vertical)
          UpDownVertClick(forward);
        else
          UpDownHorzClick(forward);
      });
    }
    // No layout sizes this box, so it must take its own size here. LMDCheckBoxHorzChange relies on
    // that width and height to fit it into the corner.
    box->adjustSize();
    box->setVisible(false);
    return box;
  };
  UpDownHorz = arrows("UpDownHorz", Qt::LeftArrow, Qt::RightArrow, false);
  UpDownVert = arrows("UpDownVert", Qt::UpArrow, Qt::DownArrow, true);

  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 22, 0, 0);
  layout->setSpacing(0);
  // The chart has the only stretch factor above zero, so spare height goes to it and not to the
  // rows of controls.
  layout->addWidget(ChartDSO, 1);
  layout->addWidget(bar);
  layout->addWidget(readouts);
  layout->addWidget(PageControl1, 0);
  setLayout(layout);
  // The pages show at the set-up height only.
  PageControl1->setVisible(false);
  connect(SpdBtnSetup, &QToolButton::clicked, this, [this] { SpdBtnSetupClick(); });
  ChartDSO->Replot();

  // Checked ahead of the connections below, so the toggled signals find no handler yet.
  LMDCheckBoxTrace1->setChecked(true);
  LMDCheckBoxTrace2->setChecked(true);

  // The node lists use the activated signal, which Qt sends for a choice by the user and not for a
  // selection made by the program. FillNodeLists can therefore refill the boxes without running
  // NodeListChange.
  connect(LMDCmbBxSource, &QComboBox::activated, this, [this] { NodeListChange(1, true); });
  connect(LMDCmbBxRef1, &QComboBox::activated, this, [this] { NodeListChange(1, false); });
  connect(LMDCmbBxSource2, &QComboBox::activated, this, [this] { NodeListChange(2, true); });
  connect(LMDCmbBxRef2, &QComboBox::activated, this, [this] { NodeListChange(2, false); });
  connect(LMDCheckBoxTrace1, &QCheckBox::toggled, this, [this] { ShowBoxChange(1); });
  connect(LMDCheckBoxTrace2, &QCheckBox::toggled, this, [this] { ShowBoxChange(2); });
  // currentIndexChanged also fires when the program sets the index, so LoadFromModel does run this
  // handler. WidthListChange tests m_loading for that reason.
  connect(LMDComboBoxPlotWidth, &QComboBox::currentIndexChanged, this,
          [this] { WidthListChange(1); });
  connect(LMDComboBoxPlotWidth2, &QComboBox::currentIndexChanged, this,
          [this] { WidthListChange(2); });
  // clicked is not sent by setChecked, so ReleaseSingle and the two buttons releasing each other
  // do not come back into RunSingleClick.
  connect(SpeedButtonRun, &QToolButton::clicked, this, [this] { RunSingleClick(false); });
  connect(LMDSpeedButtonSingle, &QToolButton::clicked, this, [this] { RunSingleClick(true); });
  connect(LMDButtonReset, &QToolButton::clicked, this, [this] { LMDButtonResetClick(); });
  // The argument tells where zero volts goes: 1 is the top, 0 the center, -1 the bottom.
  connect(SpeedButtonTop, &QToolButton::clicked, this, [this] { ZeroVoltsClick(1); });
  connect(SpeedButtonCenter, &QToolButton::clicked, this, [this] { ZeroVoltsClick(0); });
  connect(SpeedButtonBottom, &QToolButton::clicked, this, [this] { ZeroVoltsClick(-1); });
  // Both buttons of an exclusive pair call the same handler, which reads the buttons to learn
  // which one is down. The pairs and groups below work the same way.
  for (QToolButton* b : {LMDSpeedButtonVertAuto, LMDSpeedButtonVertManual})
    connect(b, &QToolButton::clicked, this, [this] { VertAutoClick(); });
  for (QToolButton* b : {LMDSpeedButtonHorzAuto, LMDSpeedButtonHManual})
    connect(b, &QToolButton::clicked, this, [this] { TimeBaseAutoClick(); });
  for (QToolButton* b : {LMDSpeedButtonStorageAuto, LMDSpeedButtonStorageManual})
    connect(b, &QToolButton::clicked, this, [this] { StorageAutoClick(); });
  for (QToolButton* b : {LMDSpeedButtonTrigNone, LMDSpdBtnRising, LMDSpdBtnFalling,
                         LMDSpdBtnVabove, LMDSpdBtnVbelow})
    connect(b, &QToolButton::clicked, this, [this] { TriggerModeClick(); });
  // The entries' callbacks are set after their starting values, so nothing entered above counts as
  // a user's input.
  TInputVFrameVert->OnAccepted = [this] { TInputVFrameVertAccepted(); };
  EditTimeBase->OnAccepted = [this] { EditTimeBaseAccepted(); };
  FrameInputOldCaptureDuration->OnAccepted = [this] { CaptureDurationAccepted(); };
  InputVFrameTrigAbove->OnAccepted = [this] { TrigLevelAccepted(true); };
  InputVFrameTrigBelow->OnAccepted = [this] { TrigLevelAccepted(false); };
  connect(LMDRadioGroupTrigger, &QButtonGroup::idClicked, this,
          [this](int id) { TriggerSourceChange(id); });
  connect(LMDRadioGroupCoupling, &QButtonGroup::idClicked, this,
          [this](int id) { CouplingChange(id); });

  connect(LMDColorComboBoxTrace, &QComboBox::activated, this, [this] { ColorBoxChange(1); });
  connect(LMDColorComboBoxTrace2, &QComboBox::activated, this, [this] { ColorBoxChange(2); });
  for (QToolButton* b : {SpeedButtonDC, SpeedButtonAC})
    connect(b, &QToolButton::clicked, this, [this] { InputModeClick(1); });
  for (QToolButton* b : {SpeedButtonDC2, SpeedButtonAC2})
    connect(b, &QToolButton::clicked, this, [this] { InputModeClick(2); });
  const struct {
    TInputVFrame1* entry;
    TraceEntry kind;
    int trace;
  } traceEntries[] = {{TInputFrameGain, TraceEntry::Gain, 1},
                      {InputFrameGain2, TraceEntry::Gain, 2},
                      {InputFrameOffset, TraceEntry::Offset, 1},
                      {InputFrameOffset2, TraceEntry::Offset, 2},
                      {InputFrameHorzOffset, TraceEntry::HorzOffset, 1},
                      {InputFrameHorzOffset2, TraceEntry::HorzOffset, 2}};
  for (const auto& e : traceEntries)
    e.entry->OnAccepted = [this, kind = e.kind, trace = e.trace] {
      // Kind and trace are captured by value because the loop's element is gone by the time an
      // entry is accepted.
      TraceEntryAccepted(kind, trace);
    };
  const struct {
    QToolButton* button;
    // The terminal is 1 for the input node and 2 for the reference node of the channel.
    int channel, terminal;
  } probes[] = {{SpeedButtonProbe1Pos, 1, 1},
                {SpeedButtonProbe1Ref, 1, 2},
                {SpeedButtonProbe2Pos, 2, 1},
                {SpeedButtonProbe2Ref, 2, 2}};
  for (const auto& p : probes)
    connect(p.button, &QToolButton::clicked, this,
            [this, b = p.button, c = p.channel, t = p.terminal] { ProbeClick(b, c, t); });
  const struct {
    QToolButton* button;
    const char* text;
  } helps[] = {{LMDSpdBtnInput, kInputHelp},
               {LMDButton1, kInputHelp},
               {LMDButtonTime, kTimeBaseHelp},
               {LMDButtonHelpStorageTime, kStorageHelp}};
  for (const auto& h : helps) ShowHintOnClick(h.button, h.text);
  connect(LMDRadioGroupAutoVert, &QButtonGroup::idClicked, this,
          [this](int id) { VertSourceChange(id); });
  // The caliper boxes use toggled and not clicked, so that a change made by the program counts
  // too: UncheckCalipers depends on this. LoadFromModel blocks the signal and calls the handler
  // itself later.
  connect(CheckBoxVert, &QCheckBox::toggled, this, [this] { CheckBoxVertChange(); });
  for (QToolButton* b : {LMDSpeedButtonVoltage, LMDSpeedButtonPercent})
    connect(b, &QToolButton::clicked, this, [this] { VoltsPercentClick(); });
  connect(LMDCheckBoxVert, &QCheckBox::toggled, this, [this] { LMDCheckBoxVertChange(); });
  connect(LMDCheckBoxVertLabels, &QCheckBox::toggled, this, [this] { VertLabelsChange(); });
  connect(LMDRadioGroupAutoTime, &QButtonGroup::idClicked, this,
          [this](int id) { TimeSourceChange(id); });
  for (QToolButton* b : {LMDSpeedButtonPhase, LMDSpeedButtonTime, LMDSpeedButtonFreq})
    connect(b, &QToolButton::clicked, this, [this, b] { CursorModeClick(b); });
  connect(CheckBoxHorz, &QCheckBox::toggled, this, [this] { CheckBoxHorzChange(); });
  for (QToolButton* b : {SpeedButtonTime, SpeedButtonFreq})
    connect(b, &QToolButton::clicked, this, [this] { CaliperUnitClick(); });
  connect(LMDCheckBoxHorz, &QCheckBox::toggled, this, [this] { LMDCheckBoxHorzChange(); });
  // Uses clicked, unlike the Y-axis label box above, which uses toggled. That is why LoadFromModel
  // can check this box freely but has to block the signals of the other one.
  connect(LMDCheckBoxShowLabelsX, &QCheckBox::clicked, this, [this] { LabelsXClick(); });
  connect(LMDSpeedButton1, &QToolButton::clicked, this, [this] { CopyToClipboardClick(); });
  connect(LMDSpeedButton2, &QToolButton::clicked, this, [this] { SaveToFileClick(); });
  connect(LMDSpeedButtonCopyGraph, &QToolButton::clicked, this, [this] { CopyGraphClick(); });
}

// Detaches the frame from its model and leaves the traces there when the model lives on. This runs
// before Qt deletes the child widgets, so the chart and its series can still be read.
TFrameSmScope::~TFrameSmScope() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return;
  // Another frame may have taken over the scope by now, so the link is cleared only when it still
  // points here.
  if (scope->m_frame == static_cast<InstrumentFrame*>(this)) scope->m_frame = nullptr;
  // A count above one means that something else still holds the scope, and a later frame may want
  // its traces and chart settings. With no other holder there is nobody to keep them for.
  if (scope->GetRefCount() > 1) {
    chart_frames::UnshareSeries(Series1, Series2);
    chart_frames::KeepSeries(*scope, Series1, Series2);
    SaveChartSettings();
  }
}

// Refreshes the four node lists where needed and then passes the event on, so the lists still
// react to it in the usual way.
bool TFrameSmScope::eventFilter(QObject* watched, QEvent* event) {
  chart_frames::RefreshNodeListsOnFocus(
      watched, event, {LMDCmbBxSource, LMDCmbBxSource2, LMDCmbBxRef1, LMDCmbBxRef2}, *this,
      Project());
  return TInstrumentFrameBase::eventFilter(watched, event);
}

bool TFrameSmScope::event(QEvent* event) {
  // Accepting the override tells Qt to deliver F1 as an ordinary key press and not as a shortcut
  // of the window. keyPressEvent below can then open this scope's own help topic.
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    event->accept();
    return true;
  }
  return TInstrumentFrameBase::event(event);
}

void TFrameSmScope::keyPressEvent(QKeyEvent* event) {
  // Returning here keeps F1 from the base class, which sees the other keys.
  if (event->key() == Qt::Key_F1) {
    ShowHelpTopic(kHelpContext);
    return;
  }
  TInstrumentFrameBase::keyPressEvent(event);
}

void TFrameSmScope::PauseRun() { PauseRunningSimulation(); }

// Gives null when the frame has no instrument or one of another kind. The methods here test the
// result or hand it to a helper, and new handlers should test it as well.
TSmallScopeInstrument* TFrameSmScope::GetInstrument() const {
  return dynamic_cast<TSmallScopeInstrument*>(Instrument());
}

CCircuitProject* TFrameSmScope::Project() const {
  TSmallScopeInstrument* scope = GetInstrument();
  return scope ? scope->Project() : nullptr;
}

// Anything other than 2 selects the first trace, so the result is a valid reference for whatever
// number comes in.
ScopeSeries& TFrameSmScope::Series(int trace) { return trace == 2 ? *m_series2 : *m_series1; }
ScopeAxis& TFrameSmScope::TimeAxis() { return *m_timeAxis; }
ScopeAxis& TFrameSmScope::VoltAxis() { return *m_voltAxis; }
bool TFrameSmScope::RunDown() const { return SpeedButtonRun->isChecked(); }
bool TFrameSmScope::SingleDown() const { return LMDSpeedButtonSingle->isChecked(); }
// Lifts the button without running RunSingleClick, since setChecked sends no clicked signal.
// Traces stay on the screen and Run stays as it is.
void TFrameSmScope::ReleaseSingle() { LMDSpeedButtonSingle->setChecked(false); }

// Brings the whole frame in line with the model and may be called again at any time. The order
// matters: saved chart settings come first, then the node lists and controls, then the axes from
// the scope's limits, and last the calipers, which are placed by those axes. Without a scope or a
// project it returns and changes nothing.
void TFrameSmScope::LoadFromModel() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !Project()) return;
  // Made once and kept through later loads, so a repeated load does not throw away a running sweep
  // object. Until this line has run, the handlers that test m_acquisition skip their work.
  if (!m_acquisition) m_acquisition = std::make_unique<SmScopeAcquisition>(*scope, *this);
  // From here until it is cleared, the handlers that are set off by the assignments below leave
  // the model alone.
  m_loading = true;
  // With nothing saved, or an object of another kind, the cast gives null and the chart keeps what
  // it has. Much of what is restored here, such as colors, widths and the limits of the axes, is
  // set again below from the scope. The label switches and the pen styles come from this block
  // alone.
  if (const auto* saved = dynamic_cast<const ScopeChartSettings*>(scope->m_savedChart.get())) {
    const struct {
      CChartAxis* axis;
      const ScopeChartSettings::Axis& from;
    } axes[] = {{ChartDSO->BottomAxis(), saved->time}, {ChartDSO->LeftAxis(), saved->volts}};
    for (const auto& a : axes) {
      a.axis->SetMinMax(a.from.minimum, a.from.maximum);
      a.axis->desiredIncrement = a.from.increment;
      a.axis->labelsVisible = a.from.labels;
    }
    LMDCheckBoxShowLabelsX->setChecked(saved->time.labels);
    {
      // This box answers to toggled, and the axis already has its setting from the loop above, so
      // the signal is held back.
      const QSignalBlocker block(LMDCheckBoxVertLabels);
      LMDCheckBoxVertLabels->setChecked(saved->volts.labels);
    }
    CChartSeriesQt* series[] = {Series1, Series2};
    for (int i = 0; i < 2; ++i) {
      series[i]->SetColor(saved->pens[i].color);
      series[i]->penWidth = saved->pens[i].width;
      series[i]->penStyle = saved->pens[i].style;
      series[i]->SetActive(saved->pens[i].active);
    }
  }
  (void)Project()->FindDuplicateNetNames();
  FillNodeLists();
  // A scope that is bound to a part takes its nodes from there, so the lists and probe buttons for
  // choosing them by hand are turned off.
  const bool partBound = scope->m_usePart;
  for (QWidget* w : {static_cast<QWidget*>(LMDCmbBxSource), static_cast<QWidget*>(LMDCmbBxSource2),
                     static_cast<QWidget*>(LMDCmbBxRef1), static_cast<QWidget*>(LMDCmbBxRef2),
                     static_cast<QWidget*>(SpeedButtonProbe1Pos),
                     static_cast<QWidget*>(SpeedButtonProbe1Ref),
                     static_cast<QWidget*>(SpeedButtonProbe2Pos),
                     static_cast<QWidget*>(SpeedButtonProbe2Ref)})
    w->setEnabled(!partBound);
  {
    const QSignalBlocker b1(LMDRadioGroupAutoTime), b2(LMDRadioGroupAutoVert);
    // button() gives null for an id that no button has, in which case the present choice stays.
    if (QAbstractButton* b = LMDRadioGroupAutoTime->button(scope->AutoScaleTimeSource))
      b->setChecked(true);
    // -1 leaves no item chosen.
    LMDRadioGroupAutoVert->setExclusive(false);
    for (QAbstractButton* b : LMDRadioGroupAutoVert->buttons())
      b->setChecked(LMDRadioGroupAutoVert->id(b) == scope->AutoScaleVertSource);
    LMDRadioGroupAutoVert->setExclusive(true);
  }
  trace_colors::Select(LMDColorComboBoxTrace, scope->Trace1Color);
  trace_colors::Select(LMDColorComboBoxTrace2, scope->Trace2Color);
  Series1->SetColor(static_cast<CChartSeries::Color>(scope->Trace1Color));
  Series2->SetColor(static_cast<CChartSeries::Color>(scope->Trace2Color));
  // List positions start at 0 and widths at 1. A stored width outside 1..2 is brought into that
  // range for display: 0 shows as 1 (index 0) and 5 shows as 2 (index 1). The model keeps its
  // number, because WidthListChange does not store while loading.
  LMDComboBoxPlotWidth->setCurrentIndex(std::clamp(scope->Trace1Width, 1, 2) - 1);
  LMDComboBoxPlotWidth2->setCurrentIndex(std::clamp(scope->Trace2Width, 1, 2) - 1);
  // Set directly as well, because a box that already had this index sends no signal and the pen
  // might still have the width restored above.
  Series1->penWidth = LMDComboBoxPlotWidth->currentIndex() + 1;
  Series2->penWidth = LMDComboBoxPlotWidth2->currentIndex() + 1;
  LMDCheckBoxTrace1->setChecked(scope->ShowTrace1);
  LMDCheckBoxTrace2->setChecked(scope->ShowTrace2);
  // Set directly for the same reason: a check box that does not change state sends no toggled
  // signal.
  Series1->SetActive(scope->ShowTrace1);
  Series2->SetActive(scope->ShowTrace2);
  m_acquisition->LoadFromModel();
  (scope->UseTrace1DC ? SpeedButtonDC : SpeedButtonAC)->setChecked(true);
  (scope->UseTrace2DC ? SpeedButtonDC2 : SpeedButtonAC2)->setChecked(true);
  TInputFrameGain->SetValue(scope->Trace1Gain);
  InputFrameGain2->SetValue(scope->Trace2Gain);
  InputFrameOffset->SetValue(scope->Trace1Offset);
  InputFrameOffset2->SetValue(scope->Trace2Offset);
  InputFrameHorzOffset->SetValue(scope->Trace1HorzOffset);
  InputFrameHorzOffset2->SetValue(scope->Trace2HorzOffset);
  // Both buttons are set so that it works in either direction. In manual mode the first call
  // cannot release Auto inside its exclusive group, but pressing Manual in the second call does.
  LMDSpeedButtonHorzAuto->setChecked(scope->HAutoMode);
  LMDSpeedButtonHManual->setChecked(!scope->HAutoMode);
  LMDSpeedButtonVertAuto->setChecked(scope->VAutoMode);
  LMDSpeedButtonVertManual->setChecked(!scope->VAutoMode);
  if (scope->m_storageAuto) LMDSpeedButtonStorageAuto->setChecked(true);
  TInputVFrameVert->SetValue(scope->VertVoltsDiv);
  EditTimeBase->SetValue(scope->TimeBaseDiv);
  FrameInputOldCaptureDuration->SetValue(scope->m_samplePeriod);
  // The mode is stored as a button caption. A text that matches none of the three leaves the
  // present choice.
  for (QToolButton* b : {LMDSpeedButtonPhase, LMDSpeedButtonTime, LMDSpeedButtonFreq})
    if (b->text().toStdString() == scope->m_xCursorMode) b->setChecked(true);
  if (scope->m_yCaliperVolts) LMDSpeedButtonVoltage->setChecked(true);
  if (scope->m_xCaliperTime) SpeedButtonTime->setChecked(true);
  {
    const QSignalBlocker b1(CheckBoxVert), b2(CheckBoxHorz);
    CheckBoxVert->setChecked(scope->m_yCalipersVisible);
    CheckBoxHorz->setChecked(scope->m_xCalipersVisible);
  }
  {
    const QSignalBlocker b1(LMDRadioGroupTrigger), b2(LMDRadioGroupCoupling);
    // An unknown channel number finds no button and leaves the choice as it is.
    if (QAbstractButton* b = LMDRadioGroupTrigger->button(scope->m_triggerChannel))
      b->setChecked(true);
    LMDRadioGroupCoupling->button(scope->m_triggerAC ? 0 : 1)->setChecked(true);
  }
  // The acquisition keeps its own copies of the trigger levels and mode, so they are handed over
  // here as well as shown in the controls.
  m_acquisition->m_trigAbove = scope->TrigAbove;
  m_acquisition->m_trigBelow = scope->TrigBelow;
  m_acquisition->m_triggerMode = scope->m_triggerMode;
  // Must come before TriggerModeClick, which reads the mode back from the pressed button and shows
  // the matching picture.
  TriggerButton(scope->m_triggerMode)->setChecked(true);
  TriggerModeClick();
  InputVFrameTrigAbove->SetValue(scope->TrigAbove);
  InputVFrameTrigBelow->SetValue(scope->TrigBelow);
  // In an auto mode the scope works out the value, so the entry only displays it. The source
  // buttons below are the other way round: they are enabled only in the auto mode that uses them.
  EditTimeBase->SetReadOnly(scope->HAutoMode);
  FrameInputOldCaptureDuration->SetReadOnly(scope->m_storageAuto);
  TInputVFrameVert->SetReadOnly(scope->VAutoMode);
  for (QAbstractButton* b : LMDRadioGroupAutoTime->buttons()) b->setEnabled(scope->HAutoMode);
  for (QAbstractButton* b : LMDRadioGroupAutoVert->buttons()) b->setEnabled(scope->VAutoMode);
  // The traces the model kept while no frame showed them, taken once: after that this frame's
  // series are newer than the model's signals, and a later loading must not bring back old
  // points.
  if (!m_tracesTaken) {
    scope->m_trace1Signal->CopyToSeries(Series1);
    scope->m_trace2Signal->CopyToSeries(Series2);
    m_tracesTaken = true;
  }
  // The sweep has to start from the same limits that the time axis gets below, otherwise the
  // acquisition and the picture would disagree about where the sweep lies.
  m_acquisition->m_sweepStart = scope->xMin;
  m_acquisition->m_sweepEnd = scope->xMax;
  ChartDSO->BottomAxis()->SetMinMax(scope->xMin, scope->xMax);
  ChartDSO->BottomAxis()->desiredIncrement = scope->TimeBaseDiv;
  ChartDSO->LeftAxis()->SetMinMax(scope->yMin, scope->yMax);
  // An empty or reversed range would give a spacing of zero or less, so the earlier spacing stays
  // then. For -4..4 the result is 8 / 8 = 1 volt per line.
  if (scope->yMax > scope->yMin)
    ChartDSO->LeftAxis()->desiredIncrement = (scope->yMax - scope->yMin) / kDivisionsY;
  m_acquisition->UpdateWidthLabel();
  m_acquisition->ApplyAutoStorage();
  // Cleared before the two calls below. They then store the state of the caliper boxes in the
  // model, which is the state just read from it.
  m_loading = false;
  // The caliper boxes' change handling, with the axes in place.
  CheckBoxVertChange();
  CheckBoxHorzChange();
  scope->SetTitle("");
  Redraw();
}

// Refills the four node lists, selects the scope's nodes in them and sets those nodes again in the
// model. LoadFromModel calls it after the project has gone through its nets.
void TFrameSmScope::FillNodeLists() {
  TSmallScopeInstrument* scope = GetInstrument();
  CCircuitProject* project = Project();
  if (scope && project) {
    QStringList nets = NetsButGround(*project);
    for (QComboBox* box : {LMDCmbBxSource, LMDCmbBxSource2, LMDCmbBxRef1, LMDCmbBxRef2}) {
      // Ground comes first in the reference lists and last in the input lists. With nets "1" and
      // "2" the inputs offer 1, 2, 0 and the references 0, 1, 2.
      const bool reference = box == LMDCmbBxRef1 || box == LMDCmbBxRef2;
      const QStringList items = reference ? QStringList{"0"} + nets : nets + QStringList{"0"};
      QStringList shown;
      // Collects what the box holds now, so that it can be compared as a whole, order included,
      // with what it should hold.
      for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
      // Lists that hold these items already are left alone: entering one opens its drop-down.
      if (shown == items) continue;
      const QSignalBlocker block(box);
      box->clear();
      box->addItems(items);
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
      // findText gives -1 for a node that is no longer in the project, and the box then shows no
      // selection. MatchFixedString ignores upper and lower case.
      p.box->setCurrentIndex(p.box->findText(SmScopeText(p.node), Qt::MatchFixedString));
    }
    // Set again through the model, which renews the nodes' vectors and its voltmeters' nodes.
    const CString pos1 = scope->posNode1, pos2 = scope->posNode2, neg1 = scope->negNode1,
                  neg2 = scope->negNode2;
    // The arguments are copies taken beforehand, so no setter is handed a reference to the scope's
    // own node members while those are being set.
    scope->SetPosNode1(pos1);
    scope->SetPosNode2(pos2);
    scope->SetNegNode1(neg1);
    scope->SetNegNode2(neg2);
  }
  // Depends on the selections made above, so it comes last. It also runs without a scope or
  // project and then judges the boxes as they stand.
  EnableTriggerSources();
}

// A channel may serve as trigger source when its input or its reference has a selected node. An
// index of -1 means that nothing is selected.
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
  // Lists that this frame does not have are ignored, so a caller may ask for any kind of list.
  if (!box) return;
  // The caller chooses the text here, not the user, so the box sends no signals while its item is
  // selected.
  const QSignalBlocker block(box);
  SelectItemOrNone(box, text);
}

// Samples that arrive before the first LoadFromModel are dropped, because there is no acquisition
// to take them.
void TFrameSmScope::AddScopeSample(double time, double ch1, double ch2) {
  if (m_acquisition) m_acquisition->AddSample(time, ch1, ch2);
}

void TFrameSmScope::RestartScopeSweep() {
  if (m_acquisition) m_acquisition->Restart();
}

// Empties the picture but leaves the sweep where it is. Callers that want a fresh start also call
// RestartScopeSweep, as the Reset button and Run do.
void TFrameSmScope::ClearScopeTraces() {
  Series1->Clear();
  Series2->Clear();
  Redraw();
}

// Collects the present settings in one structure. Switches are read from the buttons and colors
// from the series, while gains, offsets, levels and divisions come from the model, where accepted
// entries have been stored. Without a scope it returns false and leaves the structure as it was.
bool TFrameSmScope::ReadScopeControls(ScopeControls& c) const {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return false;
  // checkedId is -1 when no button is down, and the model's source is used then. The vertical
  // source below keeps the -1, which stands for no choice there.
  c.timeSource = LMDRadioGroupAutoTime->checkedId() >= 0 ? LMDRadioGroupAutoTime->checkedId()
                                                         : scope->AutoScaleTimeSource;
  c.vertSource = LMDRadioGroupAutoVert->checkedId();
  // Only id 1, DC, turns this off, so a group with no button down counts as AC.
  c.triggerAC = LMDRadioGroupCoupling->checkedId() != 1;
  c.hAuto = LMDSpeedButtonHorzAuto->isChecked();
  c.vAuto = LMDSpeedButtonVertAuto->isChecked();
  c.color1 = static_cast<int>(Series1->GetColor());
  c.color2 = static_cast<int>(Series2->GetColor());
  c.show1 = LMDCheckBoxTrace1->isChecked();
  c.show2 = LMDCheckBoxTrace2->isChecked();
  c.dc1 = SpeedButtonDC->isChecked();
  c.dc2 = SpeedButtonDC2->isChecked();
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
  // Starts with the stored mode, which then stands if none of the three buttons is down.
  c.cursorMode = scope->m_xCursorMode;
  for (QToolButton* b : {LMDSpeedButtonPhase, LMDSpeedButtonTime, LMDSpeedButtonFreq})
    if (b->isChecked()) c.cursorMode = b->text().toStdString();
  c.yCalipers = CheckBoxVert->isChecked();
  c.xCalipers = CheckBoxHorz->isChecked();
  c.yCaliperVolts = LMDSpeedButtonVoltage->isChecked();
  c.xCaliperTime = SpeedButtonTime->isChecked();
  // With no button down the id is -1, and max turns that into 0, the first channel.
  c.triggerChannel = std::max(0, LMDRadioGroupTrigger->checkedId());
  // TriggerModeClick changes the acquisition's mode and not the model's, so the acquisition has
  // the newer value. The model is asked only while there is no acquisition.
  c.triggerMode = m_acquisition ? m_acquisition->m_triggerMode : scope->m_triggerMode;
  c.trigAbove = scope->TrigAbove;
  c.trigBelow = scope->TrigBelow;
  return true;
}

// Takes a node picked by the user into the model. The points drawn so far belong to the old node,
// so the channel's voltmeter is reset, its trace is emptied and the sweep starts over. The other
// channel's points stay.
void TFrameSmScope::NodeListChange(int channel, bool input) {
  TSmallScopeInstrument* scope = GetInstrument();
  // Done before the test below, because which trigger sources are available follows the boxes even
  // when the model is not to be changed.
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

// While loading, the helper gets a null instrument and can therefore change just the series, not
// the model that is being read.
void TFrameSmScope::ShowBoxChange(int trace) {
  chart_frames::ShowBoxChanged((trace == 1 ? LMDCheckBoxTrace1 : LMDCheckBoxTrace2)->isChecked(),
                               trace, trace == 1 ? Series1 : Series2,
                               m_loading ? nullptr : GetInstrument());
  Redraw();
}

void TFrameSmScope::WidthListChange(int trace) {
  // Index 0 is a width of 1 and index 1 a width of 2, the reverse of the step in LoadFromModel.
  const int width = (trace == 1 ? LMDComboBoxPlotWidth : LMDComboBoxPlotWidth2)->currentIndex() + 1;
  (trace == 1 ? Series1 : Series2)->penWidth = width;
  if (TSmallScopeInstrument* scope = GetInstrument(); scope && !m_loading)
    (trace == 1 ? scope->Trace1Width : scope->Trace2Width) = width;
  Redraw();
}

// Keeps Run and Single from being down together. Pressing Single lifts Run and leaves the traces
// in place; pressing Run lifts Single, clears the traces and starts a new sweep. Releasing either
// button changes nothing else here.
void TFrameSmScope::RunSingleClick(bool single) {
  // One of the two at most is down.
  if (single && LMDSpeedButtonSingle->isChecked()) SpeedButtonRun->setChecked(false);
  if (!single && SpeedButtonRun->isChecked()) {
    LMDSpeedButtonSingle->setChecked(false);
    ClearScopeTraces();
    RestartScopeSweep();
  }
}

// Shows or hides the setup pages and switches the height to match, so the pages take no room while
// Setup is up.
void TFrameSmScope::SpdBtnSetupClick() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return;
  PageControl1->setVisible(SpdBtnSetup->isChecked());
  ShowSetupOrNormalHeight(*scope, SpdBtnSetup->isChecked());
}

void TFrameSmScope::Redraw() { chart_frames::ReplotSoon(this, ChartDSO, m_redrawPending); }

void TFrameSmScope::LMDButtonResetClick() {
  ClearScopeTraces();
  RestartScopeSweep();
  // The two caliper handlers also put the calipers back to their starting places, one division in
  // from the edges, so a reset undoes any dragging.
  CheckBoxHorzChange();
  CheckBoxVertChange();
}

// Maps a mode to its button. LoadFromModel uses it to press a button, and TriggerModeClick goes
// through the modes with it to find the one that is down, so a new mode needs a case here and an
// item in that list.
QToolButton* TFrameSmScope::TriggerButton(ScopeTriggerMode mode) const {
  switch (mode) {
    case ScopeTriggerMode::NoTrigger: return LMDSpeedButtonTrigNone;
    case ScopeTriggerMode::RisingEdge: return LMDSpdBtnRising;
    case ScopeTriggerMode::FallingEdge: return LMDSpdBtnFalling;
    case ScopeTriggerMode::VoltageAbove: return LMDSpdBtnVabove;
    case ScopeTriggerMode::VoltageBelow: return LMDSpdBtnVbelow;
  }
  // Reached for a number that is no member of the enumeration. Callers use the result without a
  // test, so a real button is returned.
  return LMDSpdBtnRising;
}

void TFrameSmScope::ShowTimeBase(double secondsPerDivision) { EditTimeBase->SetValue(secondsPerDivision); }
void TFrameSmScope::ShowStorage(double seconds) { FrameInputOldCaptureDuration->SetValue(seconds); }
void TFrameSmScope::SetStorageReadOnly(bool readOnly) {
  FrameInputOldCaptureDuration->SetReadOnly(readOnly);
}
void TFrameSmScope::ShowVoltsPerDivision(double volts) { TInputVFrameVert->SetValue(volts); }
void TFrameSmScope::SetWidthLabel(const CString& text) { LMDLblTimeBaseFreq->setText(SmScopeText(text)); }

void TFrameSmScope::ZeroVoltsClick(int where) {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return;
  const double v = TInputVFrameVert->m_value;
  CChartAxis* axis = ChartDSO->LeftAxis();
  if (where > 0) axis->SetMinMax(-8 * v, 0);
  if (where == 0) axis->SetMinMax(-4 * v, 4 * v);
  if (where < 0) axis->SetMinMax(0, 8 * v);
  // The model keeps the limits too, because LoadFromModel sets the axis from yMin and yMax and
  // would otherwise bring back the old position.
  scope->yMin = axis->Minimum();
  scope->yMax = axis->Maximum();
  if (where > 0) axis->desiredIncrement = (scope->yMax - scope->yMin) / kDivisionsY;
  LMDLabelVert->clear();
  Redraw();
}

// Auto locks the entry, enables the choice of source and fits the axis at once. Manual unlocks the
// entry and shows the scale stored in the model.
void TFrameSmScope::VertAutoClick() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !m_acquisition) return;
  scope->VAutoMode = LMDSpeedButtonVertAuto->isChecked();
  TInputVFrameVert->SetReadOnly(scope->VAutoMode);
  for (QAbstractButton* b : LMDRadioGroupAutoVert->buttons()) b->setEnabled(scope->VAutoMode);
  if (scope->VAutoMode)
    m_acquisition->LMDSpeedButtonSizeToFitVClick();
  else
    TInputVFrameVert->SetValue(scope->VertVoltsDiv);
  m_acquisition->UpdateWidthLabel();
}

// Rescales about the middle of the present view, so what is in the center stays there. With the
// axis at 0..8 and 0.5 entered, the center is 4 and the new range is 4 - 2 to 4 + 2, which is
// 2..6.
void TFrameSmScope::TInputVFrameVertAccepted() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || m_inEntry) return;
  // Guards against coming back in: if anything done below makes an entry report acceptance again,
  // that second call returns at the test above. TrigLevelAccepted and TraceEntryAccepted share the
  // flag, so it must be cleared on each way out.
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

// Auto makes the acquisition start finding the time base, while manual puts the model's value back
// into the entry. The width label is renewed in both cases.
void TFrameSmScope::TimeBaseAutoClick() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !m_acquisition) return;
  scope->HAutoMode = LMDSpeedButtonHorzAuto->isChecked();
  EditTimeBase->SetReadOnly(!LMDSpeedButtonHManual->isChecked());
  for (QAbstractButton* b : LMDRadioGroupAutoTime->buttons()) b->setEnabled(scope->HAutoMode);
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
  // Storage has to hold at least one full screen of 10 divisions. With 0.002 s per division and
  // 0.01 s of storage, 0.02 exceeds 0.01 and the storage becomes 0.02 s. A shorter time base does
  // not reduce it here.
  if (10 * scope->TimeBaseDiv > scope->m_samplePeriod) scope->SetSamplePeriod(10 * scope->TimeBaseDiv);
  m_acquisition->UpdateWidthLabel();
  m_acquisition->ApplyAutoStorage();
  // Shows the storage time that may just have been raised. In auto mode that is left to
  // ApplyAutoStorage above.
  if (!scope->m_storageAuto) FrameInputOldCaptureDuration->SetValue(scope->m_samplePeriod);
  Redraw();
}

void TFrameSmScope::StorageAutoClick() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !m_acquisition) return;
  // The model holds two flags for the same choice, and they are set together so that they stay
  // equal. Going back to manual keeps the storage time last in use.
  scope->m_storageAuto = scope->m_isAutoPeriod = LMDSpeedButtonStorageAuto->isChecked();
  FrameInputOldCaptureDuration->SetReadOnly(scope->m_storageAuto);
  if (scope->m_storageAuto) m_acquisition->ApplyAutoStorage();
}

void TFrameSmScope::CaptureDurationAccepted() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !Project()) return;
  // The model gets the duration as entered; the entry itself refuses zero and negative values.
  scope->SetSamplePeriod(FrameInputOldCaptureDuration->m_value);
}

// Finds the mode from the button that is down and not from an argument, so LoadFromModel can press
// a button and call this to bring the acquisition and the picture into line.
void TFrameSmScope::TriggerModeClick() {
  // The model takes the mode at its FrameToModel; the sweep goes on.
  for (ScopeTriggerMode mode :
       {ScopeTriggerMode::NoTrigger, ScopeTriggerMode::RisingEdge, ScopeTriggerMode::FallingEdge,
        ScopeTriggerMode::VoltageAbove, ScopeTriggerMode::VoltageBelow})
    if (TriggerButton(mode)->isChecked() && m_acquisition) m_acquisition->m_triggerMode = mode;
  // Each picture follows its own button. With No Trigger down, all four are hidden.
  ImageRising->setVisible(LMDSpdBtnRising->isChecked());
  ImageFalling->setVisible(LMDSpdBtnFalling->isChecked());
  ImageAbove->setVisible(LMDSpdBtnVabove->isChecked());
  ImageBelow->setVisible(LMDSpdBtnVbelow->isChecked());
}

// Stores an accepted level twice: in the acquisition, which has its own copy, and in the model,
// from which LoadFromModel and ReadScopeControls take it. Either one may be absent, so each is
// tested by itself.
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
  // Index 0 is the first channel and 1 the second, the ids given to the buttons in the
  // constructor.
  if (TSmallScopeInstrument* scope = GetInstrument()) scope->m_triggerChannel = index;
}

void TFrameSmScope::CouplingChange(int index) {
  // The ids put AC at 0 and DC at 1, so 0 becomes true.
  if (TSmallScopeInstrument* scope = GetInstrument()) scope->m_triggerAC = index == 0;
}

// ---- Traces page.

void TFrameSmScope::ColorBoxChange(int trace) {
  chart_frames::ColorBoxChanged(trace == 1 ? LMDColorComboBoxTrace : LMDColorComboBoxTrace2,
                                trace, trace == 1 ? Series1 : Series2, GetInstrument(), this);
  Redraw();
}

// Switches one trace between DC and AC. The model records whether DC is down and the acquisition
// whether AC is down. Points already drawn belong to the former mode, so that trace is emptied;
// the other trace and the sweep go on.
void TFrameSmScope::InputModeClick(int trace) {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return;
  const bool dc = (trace == 1 ? SpeedButtonDC : SpeedButtonDC2)->isChecked();
  const bool ac = (trace == 1 ? SpeedButtonAC : SpeedButtonAC2)->isChecked();
  (trace == 1 ? scope->UseTrace1DC : scope->UseTrace2DC) = dc;
  if (m_acquisition) (trace == 1 ? m_acquisition->m_acTrace1 : m_acquisition->m_acTrace2) = ac;
  (trace == 1 ? Series1 : Series2)->Clear();
  Redraw();
}

// One handler for the gain, offset and horizontal offset of both traces. The value goes into the
// model member that matches entry and trace, and the scope then computes and shows the result.
void TFrameSmScope::TraceEntryAccepted(TraceEntry entry, int trace) {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || m_inEntry) return;
  m_inEntry = true;
  const bool one = trace == 1;
  switch (entry) {
    case TraceEntry::Gain:
      (one ? scope->Trace1Gain : scope->Trace2Gain) =
          (one ? TInputFrameGain : InputFrameGain2)->m_value;
      break;
    case TraceEntry::Offset:
      (one ? scope->Trace1Offset : scope->Trace2Offset) =
          (one ? InputFrameOffset : InputFrameOffset2)->m_value;
      break;
    case TraceEntry::HorzOffset:
      (one ? scope->Trace1HorzOffset : scope->Trace2HorzOffset) =
          (one ? InputFrameHorzOffset : InputFrameHorzOffset2)->m_value;
      break;
  }
  // Runs with m_inEntry still set, so an entry that reports acceptance meanwhile does not start
  // this handler again.
  scope->ComputeAndShow();
  m_inEntry = false;
}

void TFrameSmScope::ProbeClick(QToolButton* button, int channel, int terminal) {
  chart_frames::ProbeClicked(button, *this, GetInstrument(), Project(), channel, terminal);
}

void TFrameSmScope::ReleaseProbeButtons() {
  chart_frames::ReleaseButtons(
      {SpeedButtonProbe1Pos, SpeedButtonProbe1Ref, SpeedButtonProbe2Pos, SpeedButtonProbe2Ref});
}

// ---- Vertical page.

void TFrameSmScope::VertSourceChange(int index) {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !m_acquisition) return;
  scope->AutoScaleVertSource = index;
  // Fits the axis to the newly chosen source straight away, without waiting for more samples.
  m_acquisition->LMDSpeedButtonSizeToFitVClick();
}

void TFrameSmScope::CheckBoxVertChange() {
  const bool on = CheckBoxVert->isChecked();
  const double v = TInputVFrameVert->m_value;
  const CChartAxis* axis = ChartDSO->LeftAxis();
  ChartToolTop->active = ChartToolBottom->active = on;
  ChartToolTop->SetYValue(axis->Maximum() - v);
  ChartToolBottom->SetYValue(axis->Minimum() + v);
  // The units can be chosen only while there is a reading for them to apply to.
  LMDSpeedButtonVoltage->setEnabled(on);
  LMDSpeedButtonPercent->setEnabled(on);
  if (on)
    ShowYCaliperReadout();
  else
    LMDLabelVert->clear();
  if (TSmallScopeInstrument* scope = GetInstrument(); scope && !m_loading)
    scope->m_yCalipersVisible = on;
  ChartDSO->RepaintTools();
}

void TFrameSmScope::VoltsPercentClick() {
  if (TSmallScopeInstrument* scope = GetInstrument())
    scope->m_yCaliperVolts = LMDSpeedButtonVoltage->isChecked();
  // Writes the reading again in the new unit; the calipers stay where they are.
  ShowYCaliperReadout();
}

void TFrameSmScope::LMDCheckBoxVertChange() {
  // Puts the arrows 2 pixels inside the chart's upper left corner and raises them, so that the
  // chart's other child widgets do not cover them.
  UpDownVert->move(2, 2);
  UpDownVert->setVisible(LMDCheckBoxVert->isChecked());
  UpDownVert->raise();
}

// Moves the view by one division. Up adds it to both limits, so -4..4 at 1 volt per division
// becomes -3..5 and the traces appear lower on the screen.
void TFrameSmScope::UpDownVertClick(bool up) {
  const double v = (up ? 1 : -1) * TInputVFrameVert->m_value;
  CChartAxis* axis = ChartDSO->LeftAxis();
  axis->SetMinMax(axis->Minimum() + v, axis->Maximum() + v);
  if (TSmallScopeInstrument* scope = GetInstrument()) {
    // Stored so that the next LoadFromModel keeps the scrolled position.
    scope->yMin = axis->Minimum();
    scope->yMax = axis->Maximum();
  }
  Redraw();
}

void TFrameSmScope::VertLabelsChange() {
  ChartDSO->LeftAxis()->labelsVisible = LMDCheckBoxVertLabels->isChecked();
  Redraw();
}

// ---- Time base page.

void TFrameSmScope::TimeSourceChange(int index) {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope || !m_acquisition) return;
  scope->AutoScaleTimeSource = index;
  // Works out the time base again at once for the source just picked.
  m_acquisition->AutoTimeBase();
}

void TFrameSmScope::CursorModeClick(QToolButton* button) {
  if (TSmallScopeInstrument* scope = GetInstrument())
    scope->m_xCursorMode = button->text().toStdString();
}

// Puts the X calipers one and nine divisions from the left edge. With the axis starting at 0 and
// 0.001 s per division they stand at 0.001 and 0.009, a span of 0.008 s. As in the vertical case,
// each call discards dragged positions. It needs the scope, because the time base comes from the
// model and not from the entry.
void TFrameSmScope::CheckBoxHorzChange() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return;
  const bool on = CheckBoxHorz->isChecked();
  const double left = ChartDSO->BottomAxis()->Minimum();
  ChartToolLeft->active = ChartToolRight->active = on;
  ChartToolLeft->SetXValue(left + scope->TimeBaseDiv);
  ChartToolRight->SetXValue(left + 9 * scope->TimeBaseDiv);
  SpeedButtonTime->setEnabled(on);
  SpeedButtonFreq->setEnabled(on);
  if (on)
    ShowXCaliperReadout();
  else
    LMDLabelHorz->clear();
  // Not stored while loading, when the box may not yet show what the model holds.
  if (!m_loading) scope->m_xCalipersVisible = on;
  ChartDSO->RepaintTools();
}

void TFrameSmScope::CaliperUnitClick() {
  if (TSmallScopeInstrument* scope = GetInstrument())
    scope->m_xCaliperTime = SpeedButtonTime->isChecked();
  ShowXCaliperReadout();
}

void TFrameSmScope::LMDCheckBoxHorzChange() {
  // Puts the arrows 2 pixels inside the lower right corner, worked out from the chart's size each
  // time the box changes.
  UpDownHorz->move(ChartDSO->width() - UpDownHorz->width() - 2,
                   ChartDSO->height() - UpDownHorz->height() - 2);
  UpDownHorz->setVisible(LMDCheckBoxHorz->isChecked());
  UpDownHorz->raise();
}

void TFrameSmScope::UpDownHorzClick(bool right) {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return;
  // The acquisition can switch a trace to dashes through SetDashed. Scrolling turns both pens
  // solid again.
  for (CChartSeriesQt* s : {Series1, Series2}) s->penStyle = PenStyle::Solid;
  // One division per click, and moving right adds it. Just the chart's axis moves: xMin and xMax
  // in the scope stay as they are.
  const double shift = (right ? 1 : -1) * scope->TimeBaseDiv;
  CChartAxis* axis = ChartDSO->BottomAxis();
  axis->SetMinMax(axis->Minimum() + shift, axis->Maximum() + shift);
  Redraw();
}

void TFrameSmScope::LabelsXClick() {
  ChartDSO->BottomAxis()->labelsVisible = LMDCheckBoxShowLabelsX->isChecked();
  Redraw();
}

void TFrameSmScope::UncheckCalipers() {
  // Unchecking runs each box's change handling.
  CheckBoxVert->setChecked(false);
  CheckBoxHorz->setChecked(false);
}

// Both calipers move by the same amount, so the distance between them and the reading made from it
// do not change.
void TFrameSmScope::MoveTimeCalipers(double shift) {
  ChartToolLeft->SetXValue(ChartToolLeft->XValue() + shift);
  ChartToolRight->SetXValue(ChartToolRight->XValue() + shift);
}

// ---- Read-outs.

void TFrameSmScope::ChartMouseMove(const QPoint& pixel) {
  // The position counts only when it lies between the plot's top and bottom rows. Outside them the
  // read-outs keep their last text, and a plot without height is skipped.
  const QRect plot = ChartDSO->PlotRect();
  if (plot.height() <= 0 || pixel.y() <= plot.top() || pixel.y() >= plot.top() + plot.height())
    return;
  const CChartAxis* time = ChartDSO->BottomAxis();
  LMDLabelCursor->setText(SmScopeText(FormatVoltsDC(ChartDSO->LeftAxis()->CalcPosPoint(pixel.y()))));
  const double at = time->CalcPosPoint(pixel.x());
  // With scrolling allowed the time is the value on the axis; otherwise it counts from the left
  // edge. With the axis at 0.02..0.03 and the cursor in the middle, that is 0.025 in the first
  // case and 0.005 in the second.
  const double t = LMDCheckBoxHorz->isChecked() ? at : at - time->Minimum();
  // The plot's last column is its right edge: 360 degrees there.
  if (LMDSpeedButtonPhase->isChecked() && plot.right() > plot.left()) {
    // One screen width is a full turn, and fractions of a degree are cut off. With the plot from
    // 10 to 410, pixel 110 gives 100 * 360 / 400 = 90.
    const int phase =
        static_cast<int>((pixel.x() - plot.left()) * 360.0 / (plot.right() - plot.left()));
    LMDLabelT->setText(SmScopeText(FormatEngineering(phase, false)) + QString::fromUtf8("\xC2\xBA"));
  } else if (LMDSpeedButtonTime->isChecked()) {
    LMDLabelT->setText(SmScopeText(FormatSeconds(t)));
  } else if (LMDSpeedButtonFreq->isChecked() && pixel.x() != plot.left() && t != 0) {
    // A time of 0.005 s shows as 200 Hz. On the left edge, or where the time is zero, there is no
    // frequency to show and the last text stays.
    LMDLabelT->setText(SmScopeText(FormatHertz(1 / t)));
  }
}

void TFrameSmScope::ShowYCaliperReadout() {
  if (!CheckBoxVert->isChecked()) return;
  // Carries a sign: if the top caliper is dragged below the bottom one, the result is negative.
  const double span = ChartToolTop->YValue() - ChartToolBottom->YValue();
  const CChartAxis* axis = ChartDSO->LeftAxis();
  if (LMDSpeedButtonVoltage->isChecked()) {
    LMDLabelVert->setText(SmScopeText(FormatVoltsDC(span)));
  } else if (axis->Maximum() > axis->Minimum()) {
    // The share of the visible height, worked out only when the axis has a height above zero. A
    // span of 6 on -4..4 is 600 / 8 = 75; it is first written as "75.00" and loses its zeros and
    // point to end as "75%". The test for a point stops the trimming there, so "100.00" becomes
    // "100" and not "1".
    const double percent = span * 100 / (axis->Maximum() - axis->Minimum());
    // "0.##%": at most two decimals, none shown when they are zero.
    QString text = QString::number(percent, 'f', 2);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.'))) text.chop(1);
    LMDLabelVert->setText(text + "%");
  }
}

void TFrameSmScope::ShowXCaliperReadout() {
  // LMDLabelHorz is blank while the X calipers are hidden, and this keeps a changed unit from
  // writing into it.
  if (!CheckBoxHorz->isChecked()) return;
  chart_frames::ShowTimeCaliperReadout(LMDLabelHorz,
                                       ChartToolRight->XValue() - ChartToolLeft->XValue(),
                                       SpeedButtonTime->isChecked());
}

// ---- Export page.

void TFrameSmScope::CopyToClipboardClick() { CopyChartPicture(*ChartDSO); }

void TFrameSmScope::SaveToFileClick() {
  // Pictures are saved with solid traces, and the pens stay solid afterwards.
  for (CChartSeriesQt* s : {Series1, Series2}) s->penStyle = PenStyle::Solid;
  SaveChartPicture(*ChartDSO, "Oscilloscope");
}

void TFrameSmScope::CopyGraphClick() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return;
  // The new graph window may switch projects, which must not take this frame away.
  const bool releasable = scope->m_frameReleasable;
  // Holds the frame for the whole copy, because the chart and its series are read while the graph
  // window is being made.
  scope->m_frameReleasable = false;
  // The model's kept signals are emptied and then filled from the chart, and the chart settings
  // are saved with them, all before the graph window is opened. The model thus has the present
  // picture whatever project is shown next.
  scope->ClearKeptSignals();
  chart_frames::UnshareSeries(Series1, Series2);
  chart_frames::KeepSeries(*scope, Series1, Series2);
  SaveChartSettings();
  if (AppServices* app = App())
    app->CopyChartToGraphDocument(ChartDSO, Series1, Series2, ChartDSO->BottomAxis()->Minimum(),
                                  ChartDSO->BottomAxis()->Maximum());
  // The earlier value is put back and not simply true, so a frame that was already being held
  // stays held.
  scope->m_frameReleasable = releasable;
}

// Copies the axes and pens into the model in the form that LoadFromModel reads. A setting added to
// one of the two has to be added to the other.
void TFrameSmScope::SaveChartSettings() {
  TSmallScopeInstrument* scope = GetInstrument();
  if (!scope) return;
  // An object of this kind saved earlier is used again. A missing one, or one of another kind, is
  // replaced by a new object that belongs to the model.
  auto* saved = dynamic_cast<ScopeChartSettings*>(scope->m_savedChart.get());
  if (!saved) {
    scope->m_savedChart = std::make_unique<ScopeChartSettings>();
    saved = static_cast<ScopeChartSettings*>(scope->m_savedChart.get());
  }
  const struct {
    const CChartAxis* axis;
    // A reference into the saved object, so the loop below writes straight to its time and volts
    // members.
    ScopeChartSettings::Axis& to;
  } axes[] = {{ChartDSO->BottomAxis(), saved->time}, {ChartDSO->LeftAxis(), saved->volts}};
  for (const auto& a : axes)
    a.to = {a.axis->Minimum(), a.axis->Maximum(), a.axis->desiredIncrement, a.axis->labelsVisible};
  // The same order as in LoadFromModel, so index 0 stays with the first trace.
  const CChartSeriesQt* series[] = {Series1, Series2};
  for (int i = 0; i < 2; ++i)
    saved->pens[i] = {series[i]->GetColor(), series[i]->penWidth, series[i]->penStyle,
                      series[i]->Active()};
}

}  // namespace zantrax
