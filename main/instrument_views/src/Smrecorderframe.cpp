/*
 * Builds the panel of a two-trace transient recorder and keeps its widgets, its chart and a
 * TSmallRecInstrument in step. Samples enter through AddSample, which hands the shown traces to
 * AddTracePoint to scale, store, trim and bring into view. Settings flow both ways:
 * LoadFromInstrument fills the controls from the instrument, while the handlers and
 * ReadRecorderControls carry them back. The flags m_loading, m_inViewSwitch and m_inEntry stop
 * these paths from feeding into each other. The points live in Series1 and Series2, and
 * CopySeriesToModel hands them to the instrument so that a later frame can show them.
 */
#include "zantrax/instrument_views/Smrecorderframe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ChartFrameParts.h"
#include "TraceColors.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/signals.h"

namespace zantrax {

using namespace charts;
using chart_frames::Scrolled;
using chart_frames::ToolButton;

namespace {

// The length is passed on because a string_view need not end in a null character.
QString SmrecorderframeText(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr const char* kRecorderHelp =
    "The transient signal recorder is perfect for viewing single transientevents, which are "
    "not reoccurring, such as a circuit's behavior at start up. Thinkof it as a tape recorder "
    "for electrical events. \n\nBecause the display is stored in RAM, waveforms can be frozen, "
    "saved, and evaluated at a later time.";
constexpr const char* kCaptureHelp =
    "The recorder can capture signal data for All time, but the data that is stored will be "
    "limited by the maximum number of points.  Most Recent will store data for the most recent "
    "time interval specified by Duration.  Fixed stores data starting with the Start time and "
    "until Start+Duration.";
constexpr const char* kIViewHelp =
    "The recorder displays data as it is stored in the recorder.  All will display all of the "
    "'stored' data.  If you are storing just the most recent 1ms, for example, it will display "
    "the most recent 1ms.\n  Most Recent will display only the most recent 'stored' data as "
    "specified by Duration.\n  Fixed stores data starting with the Start time and until "
    "Start+Duration, but if that fixed range is not part of the stored data's time interval, "
    "then you won't get what you want.";
constexpr const char* kMaxCountHelp =
    "This is the maximum number of points per data series.  It defaults to 1 million (1 Meg).  "
    "If the recorder exceeds this limit, it will keep the most recent data and throw out the "
    "old data.  If there were no maximum number of points, and you ran the simulator for a long "
    "time without resetting, then your computer will run out of RAM memory, then slow down as "
    "it uses up virtual memory, and eventually crash.";

// An axis range as a (minimum, maximum) pair: given the wrong way round it is swapped, and the
// axis no longer follows the data.
void SetRange(CChartAxis* axis, double a, double b) {
  // Limits of 5 and 2 become an axis from 2 to 5.
  axis->automatic = false;
  axis->SetMinMax(std::min(a, b), std::max(a, b));
}

double Span(const CChartAxis* axis) { return axis->Maximum() - axis->Minimum(); }

// The entry is owned by its Qt parent. A null unit skips SetUnit, as for the gains and the point
// count, which are plain numbers.
TFrameInputOld* Entry(QWidget* parent, const char* name, const char* unit) {
  auto* e = new TFrameInputOld(parent);
  e->setObjectName(name);
  if (unit) e->SetUnit(unit);
  return e;
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* text) {
  auto* r = new QRadioButton(text, parent);
  r->setObjectName(name);
  return r;
}

}  // namespace

// The order matters: the widgets are created and given their defaults first, and the signals are
// connected near the end, so that setting a default does not run a handler. What the panel shows
// until an instrument is loaded comes from here.
TFrameSmRecorder::TFrameSmRecorder(QWidget* parent) : TInstrumentFrameBase(parent) {
  LabelTitle->setText(" Small Transient Signal Recorder");
  // Double clicks on the title are caught in eventFilter, as a QLabel has no signal for them.
  LabelTitle->installEventFilter(this);

  ChartREC = new CChart(this);
  ChartREC->setObjectName("ChartREC");
  ChartREC->legendVisible = false;
  ChartREC->titleVisible = false;
  ChartREC->allowZoom = false;
  // At the set-up height the pages scroll rather than squeeze the chart flat.
  ChartREC->setMinimumHeight(120);
  // From here on the limits come from the view rules in this class; ApplyBottomAutomatic may turn
  // automatic scaling on again for the time axis.
  for (CChartAxis* axis : {ChartREC->BottomAxis(), ChartREC->LeftAxis()}) axis->automatic = false;
  for (CChartAxis* axis : {ChartREC->TopAxis(), ChartREC->RightAxis()}) axis->visible = false;
  ChartREC->BottomAxis()->SetMinMax(0, 0.1);
  ChartREC->LeftAxis()->SetMinMax(-1, 1);
  Series1 = ChartREC->AddSeries(CChartSeriesQt::Kind::FastLine);
  Series2 = ChartREC->AddSeries(CChartSeriesQt::Kind::FastLine);
  Series1->title = "Trace 1";
  Series2->title = "Trace 2";
  Series1->SetColor(255);
  Series2->SetColor(16776960);

  // The bar under the chart: Reset, the read-outs and Setup.
  auto* bar = new QWidget(this);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(2, 0, 2, 0);
  barLayout->setSpacing(2);
  LMDButtonReset = ToolButton(bar, "LMDButtonReset", "Reset", "Press to reset");
  barLayout->addWidget(LMDButtonReset);
  // Builds a caption and its value label. The ignored horizontal size policy takes the text's
  // width out of the layout, so a long reading cannot widen the bar; the stretch of 1 shares the
  // free space between the four read-outs.
  auto readout = [bar, barLayout](const char* caption, const char* name, const char* hint) {
    barLayout->addWidget(new QLabel(caption, bar));
    auto* l = new QLabel(bar);
    l->setObjectName(name);
    l->setToolTip(hint);
    l->setMinimumWidth(8);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    barLayout->addWidget(l, 1);
    return l;
  };
  LMDLabelT = readout("X", "LMDLabelT", "The value at the cursor's position along the X-axis.");
  LMDLabelV = readout("Y", "LMDLabelV", "The value at the cursor's position along the Y-axis.");
  LMDLabelHorz =
      readout("H", "LMDLabelHorz", "The value at the caliper's position along the X-axis.");
  LMDLabelVert =
      readout("V", "LMDLabelVert", "The value at the caliper's position along the Y-axis.");
  SpdBtnSetup = ToolButton(bar, "SpdBtnSetup", "&Setup", "Press to access setup options", true);
  barLayout->addWidget(SpdBtnSetup);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  auto helpButton = [](QWidget* page, const char* name) {
    return ToolButton(page, name, "?", "Press for quick help");
  };
  // ---- Traces.
  PageControlTraces = new QTabWidget;
  PageControlTraces->setObjectName("PageControlTraces");
  // addTab makes the tab widget the owner of a page that was created without a parent.
  PageControl1->addTab(PageControlTraces, "Traces");
  // One pass builds one trace page. The pointer references (show, input, ref and the rest) stand
  // for the member of this trace, so assigning through them fills the frame's own fields, which
  // the handlers use later.
  for (int trace : {1, 2}) {
    const bool one = trace == 1;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    QCheckBox*& show = one ? LMDCheckBoxRecShow1 : LMDCheckBoxRecShow2;
    show = new QCheckBox(one ? "Show Trace &1" : "Show Trace &2", page);
    show->setObjectName(one ? "LMDCheckBoxRecShow1" : "LMDCheckBoxRecShow2");
    if (!one) show->setToolTip("Check to show trace 2");
    QComboBox*& input = one ? LMDComboBoxRecInput1 : LMDComboBoxRecInput2;
    QComboBox*& ref = one ? LMDComboBoxRecRef1 : LMDComboBoxRecRef2;
    input = chart_frames::NodeList(page, one ? "LMDComboBoxRecInput1" : "LMDComboBoxRecInput2",
                                   this);
    ref = chart_frames::NodeList(page, one ? "LMDComboBoxRecRef1" : "LMDComboBoxRecRef2", this);
    QToolButton*& probePos = one ? SpeedButtonProbe1Pos : SpeedButtonProbe2Pos;
    QToolButton*& probeRef = one ? SpeedButtonProbe1Ref : SpeedButtonProbe2Ref;
    probePos =
        chart_frames::ProbeButton(page, one ? "SpeedButtonProbe1Pos" : "SpeedButtonProbe2Pos");
    probeRef =
        chart_frames::ProbeButton(page, one ? "SpeedButtonProbe1Ref" : "SpeedButtonProbe2Ref");
    QComboBox*& color = one ? LMDColorComboBoxRecColor1 : LMDColorComboBoxRecColor2;
    color = chart_frames::ColorBox(
        page, one ? "LMDColorComboBoxRecColor1" : "LMDColorComboBoxRecColor2", true);
    QComboBox*& width = one ? LMDComboBoxPlotWidth : LMDComboBoxPlotWidth2;
    width =
        chart_frames::WidthList(page, one ? "LMDComboBoxPlotWidth" : "LMDComboBoxPlotWidth2", 3);
    TFrameInputOld*& gain = one ? FrameInputOldRecGain1 : TFrameInputOldRecGain2;
    TFrameInputOld*& offset = one ? FrameInputOldRecVoffset1 : FrameInputOldRecVoffset2;
    gain = Entry(page, one ? "FrameInputOldRecGain1" : "TFrameInputOldRecGain2", nullptr);
    offset = Entry(page, one ? "FrameInputOldRecVoffset1" : "FrameInputOldRecVoffset2", "V");
    (one ? LMDButton1 : LMDButton4) = helpButton(page, one ? "LMDButton1" : "LMDButton4");
    int row = 0;
    grid->addWidget(show, row, 0, 1, 2);
    grid->addWidget(one ? LMDButton1 : LMDButton4, row++, 2);
    // Adds one captioned line and steps row, which is captured by reference. A control with no
    // extra button spans two columns. With a buddy set, the ampersand in the caption becomes a
    // keyboard shortcut to that widget.
    auto line = [page, grid, &row](const char* caption, QWidget* control, QWidget* buddy,
                                   QWidget* extra = nullptr) {
      auto* l = new QLabel(caption, page);
      l->setBuddy(buddy ? buddy : control);
      grid->addWidget(l, row, 0);
      grid->addWidget(control, row, 1, 1, extra ? 1 : 2);
      if (extra) grid->addWidget(extra, row, 2);
      ++row;
    };
    line("&Input Node", input, nullptr, probePos);
    line("R&ef Node", ref, nullptr, probeRef);
    line("&Color", color, nullptr);
    line(" &Width", width, nullptr);
    // The shortcut has to land in the edit box inside the entry frame, hence the explicit buddy.
    line("&Gain", gain, gain->LMDEditInput);
    line("V &Offset", offset, offset->LMDEditInput);
    grid->setColumnStretch(1, 1);
    // The empty row after the last one takes the spare height and keeps the controls at the top.
    grid->setRowStretch(row, 1);
    PageControlTraces->addTab(Scrolled(page), one ? "Trace 1" : "Trace 2");
  }
  // ---- Storage.
  {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(" Data Capture/Storage Specification", page), 0, 0, 1, 3);
    RadioButtonAll = Radio(page, "RadioButtonAll", "All");
    RadioButtonMostRecent = Radio(page, "RadioButtonMostRecent", "Most Recent");
    RadioButtonFixed = Radio(page, "RadioButtonFixed", "Fixed");
    // A QButtonGroup is exclusive by default, so checking one mode clears the other two.
    auto* group = new QButtonGroup(page);
    int column = 0;
    for (QRadioButton* r : {RadioButtonAll, RadioButtonMostRecent, RadioButtonFixed}) {
      group->addButton(r);
      grid->addWidget(r, 1, column++);
    }
    RadioButtonAll->setChecked(true);
    LMDButtonCaptureHelp = helpButton(page, "LMDButtonCaptureHelp");
    grid->addWidget(LMDButtonCaptureHelp, 1, 3);
    FrameInputOldCaptureTimeStart = Entry(page, "FrameInputOldCaptureTimeStart", "s");
    FrameInputOldCaptureDuration = Entry(page, "FrameInputOldCaptureDuration", "s");
    FrameInputOldMaxCount = Entry(page, "FrameInputOldMaxCount", nullptr);
    grid->addWidget(new QLabel("Start", page), 2, 0);
    grid->addWidget(FrameInputOldCaptureTimeStart, 2, 1, 1, 3);
    grid->addWidget(new QLabel("Duration", page), 3, 0);
    grid->addWidget(FrameInputOldCaptureDuration, 3, 1, 1, 3);
    grid->addWidget(new QLabel("Max Number of Points", page), 4, 0, 1, 3);
    LMDButtonHelpMaxCount = helpButton(page, "LMDButtonHelpMaxCount");
    grid->addWidget(LMDButtonHelpMaxCount, 4, 3);
    grid->addWidget(FrameInputOldMaxCount, 5, 0, 1, 4);
    grid->setRowStretch(6, 1);
    PageControl1->addTab(Scrolled(page), "Storage");
  }
  // ---- I-View.
  {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(" Interactive Viewing Interval ", page), 0, 0, 1, 3);
    RadioButtonIViewAll = Radio(page, "RadioButtonIViewAll", "All");
    RadioButtonIViewMostRecent = Radio(page, "RadioButtonIViewMostRecent", "Most Recent");
    RadioButtonIViewFixed = Radio(page, "RadioButtonIViewFixed", "Fixed");
    auto* group = new QButtonGroup(page);
    int column = 0;
    for (QRadioButton* r : {RadioButtonIViewAll, RadioButtonIViewMostRecent, RadioButtonIViewFixed}) {
      group->addButton(r);
      grid->addWidget(r, 1, column++);
    }
    RadioButtonIViewAll->setChecked(true);
    LMDButtonHelpIView = helpButton(page, "LMDButtonHelpIView");
    grid->addWidget(LMDButtonHelpIView, 1, 3);
    InputOldStart = Entry(page, "InputOldStart", "s");
    InputOldInterval = Entry(page, "InputOldInterval", "s");
    grid->addWidget(new QLabel("Start", page), 2, 0);
    grid->addWidget(InputOldStart, 2, 1, 1, 3);
    grid->addWidget(new QLabel("Duration", page), 3, 0);
    grid->addWidget(InputOldInterval, 3, 1, 1, 3);
    CheckBoxAutoV = new QCheckBox("Vertical Scale To Fit", page);
    CheckBoxAutoV->setObjectName("CheckBoxAutoV");
    CheckBoxFast = new QCheckBox("Speed before Looks", page);
    CheckBoxFast->setObjectName("CheckBoxFast");
    CheckBoxFast->setChecked(true);
    grid->addWidget(CheckBoxAutoV, 4, 0, 1, 4);
    grid->addWidget(CheckBoxFast, 5, 0, 1, 4);
    RadioButtonIView2 = Radio(page, "RadioButtonIView2", "Use I-View Settings");
    RadioButtonGraph2 = Radio(page, "RadioButtonGraph2", "Use Graph Settings");
    // A group of its own keeps this choice apart from the three interval buttons on the same page.
    // The pair mirrors RadioButtonIView and RadioButtonGraph on the Graph page, and
    // ApplyViewSource keeps the two pairs equal.
    auto* source = new QButtonGroup(page);
    source->addButton(RadioButtonIView2);
    source->addButton(RadioButtonGraph2);
    RadioButtonIView2->setChecked(true);
    grid->addWidget(RadioButtonIView2, 6, 0, 1, 4);
    grid->addWidget(RadioButtonGraph2, 7, 0, 1, 4);
    grid->setRowStretch(8, 1);
    PageControl1->addTab(Scrolled(page), "I-View");
  }
  // ---- Graph.
  {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    RadioButtonIView = Radio(page, "RadioButtonIView", "Use I-View Settings");
    RadioButtonGraph = Radio(page, "RadioButtonGraph", "Use Graph Settings");
    auto* source = new QButtonGroup(page);
    source->addButton(RadioButtonIView);
    source->addButton(RadioButtonGraph);
    RadioButtonIView->setChecked(true);
    // One column, as narrow as the holder's.
    grid->addWidget(RadioButtonIView, 0, 0, 1, 3);
    grid->addWidget(RadioButtonGraph, 1, 0, 1, 3);
    FrameInputOldRecVertStart = Entry(page, "FrameInputOldRecVertStart", "V");
    FrameInputOldRecVert = Entry(page, "FrameInputOldRecVert", "V");
    FrameInputOldRecHorzStart = Entry(page, "FrameInputOldRecHorzStart", "s");
    FrameInputOldRecHorz = Entry(page, "FrameInputOldRecHorz", "s");
    const struct {
      const char* row;
      const char* column;
      TFrameInputOld* entry;
    } limits[] = {{"Vert", "Minimum", FrameInputOldRecVertStart},
                  {"", "Maximum", FrameInputOldRecVert},
                  {"Time", "Minimum", FrameInputOldRecHorzStart},
                  {"", "Maximum", FrameInputOldRecHorz}};
    int at = 2;
    // An empty row label leaves the first column blank, so that Vert and Time each head two lines.
    for (const auto& l : limits) {
      grid->addWidget(new QLabel(l.row, page), at, 0);
      grid->addWidget(new QLabel(l.column, page), at, 1);
      grid->addWidget(l.entry, at++, 2);
    }
    // Makes a row of tool buttons and stores them through the addresses of their members. Slots
    // and specs are walked together, so both lists must have the same length and order. Of the
    // fourth string just its presence counts: non-null asks for a button that stays down, as the
    // zoom button does.
    auto buttonRow = [page](std::initializer_list<QToolButton**> slots,
                            std::initializer_list<std::array<const char*, 4>> specs) {
      auto* row = new QWidget(page);
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(0, 0, 0, 0);
      auto slot = slots.begin();
      for (const auto& spec : specs) {
        **slot = ToolButton(row, spec[0], spec[1], spec[2], spec[3] != nullptr);
        // The postfix step hands over the button just made and then moves on to the next slot.
        h->addWidget(**slot++);
      }
      h->addStretch();
      return row;
    };
    grid->addWidget(buttonRow({&LMDSpdBtnFitAll, &LMDSpdBtnFitHorz, &LMDSpdBtnFitVert,
                               &LMDSpeedButtonZoomGraph},
                              {{"LMDSpdBtnFitAll", "Fit All", "Fit All", nullptr},
                               {"LMDSpdBtnFitHorz", "Fit Horz", "Fit Horizontally", nullptr},
                               {"LMDSpdBtnFitVert", "Fit Vert", "Fit Vertically", nullptr},
                               {"LMDSpeedButtonZoomGraph", "Zoom",
                                "Press down to enter zooming in mode", "toggles"}}),
                    at++, 0, 1, 3);
    grid->addWidget(
        buttonRow({&LMDSpeedButtonExpandHorzAxis, &LMDSpeedButtonContractHorzAxis,
                   &LMDSpeedButtonExpandVertAxis, &LMDSpeedButtonContractVertAxis},
                  {{"LMDSpeedButtonExpandHorzAxis", "H+", "Expand the time axis", nullptr},
                   {"LMDSpeedButtonContractHorzAxis", "H-", "Contract the time axis", nullptr},
                   {"LMDSpeedButtonExpandVertAxis", "V+", "Expand the vertical axis", nullptr},
                   {"LMDSpeedButtonContractVertAxis", "V-", "Contract the vertical axis",
                    nullptr}}),
        at++, 0, 1, 3);
    LMDCheckBoxHorz = new QCheckBox("X-Axis Calipers", page);
    LMDCheckBoxHorz->setObjectName("LMDCheckBoxHorz");
    LMDCheckBoxHorz->setToolTip("Check to show vertical calipers");
    CheckBoxVert = new QCheckBox("Y-Axis Calipers ", page);
    CheckBoxVert->setObjectName("CheckBoxVert");
    // Two buttons in an exclusive group act as a switch, with the first one preselected. The
    // read-out methods can therefore test one button of the pair and take the other for granted.
    auto units = [page](QToolButton*& a, const char* nameA, const char* textA, QToolButton*& b,
                        const char* nameB, const char* textB) {
      auto* row = new QWidget(page);
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(16, 0, 0, 0);
      a = ToolButton(row, nameA, textA, nullptr, true);
      b = ToolButton(row, nameB, textB, nullptr, true);
      auto* group = new QButtonGroup(row);
      group->addButton(a);
      group->addButton(b);
      a->setChecked(true);
      h->addWidget(a);
      h->addWidget(b);
      h->addStretch();
      return row;
    };
    grid->addWidget(LMDCheckBoxHorz, at++, 0, 1, 3);
    grid->addWidget(units(SpeedButtonTime, "SpeedButtonTime", "Time", SpeedButtonFreq,
                          "SpeedButtonFreq", "Frequency"),
                    at++, 0, 1, 3);
    grid->addWidget(CheckBoxVert, at++, 0, 1, 3);
    grid->addWidget(units(LMDSpeedButtonVoltage, "LMDSpeedButtonVoltage", "Volts",
                          LMDSpeedButtonPercent, "LMDSpeedButtonPercent", "Percent"),
                    at++, 0, 1, 3);
    grid->addWidget(new QLabel("Labels", page), at, 0);
    LMDCheckBoxVertLabels = new QCheckBox("Y", page);
    LMDCheckBoxVertLabels->setObjectName("LMDCheckBoxVertLabels");
    LMDCheckBoxVertLabels->setToolTip("Show Y-axis Labels");
    LMDCheckBoxLabelsX = new QCheckBox("X", page);
    LMDCheckBoxLabelsX->setObjectName("LMDCheckBoxLabelsX");
    LMDCheckBoxLabelsX->setToolTip("Show X-axis Labels");
    for (QCheckBox* b : {LMDCheckBoxVertLabels, LMDCheckBoxLabelsX}) b->setChecked(true);
    grid->addWidget(LMDCheckBoxVertLabels, at, 1);
    grid->addWidget(LMDCheckBoxLabelsX, at++, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(at, 1);
    PageControl1->addTab(Scrolled(page), "Graph");
  }
  // ---- Export.
  {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    LMDSpeedButtonCopy = ToolButton(page, "LMDSpeedButtonCopy", "  Copy to &Clipboard...",
                                    "Press to copy graph's image to the clipboard");
    LMDSpeedButtonSave = ToolButton(page, "LMDSpeedButtonSave", "  Save to F&ile...",
                                    "Press to copy graph's image to an image file");
    LMDSpeedButtonCopyGraph = ToolButton(page, "LMDSpeedButtonCopyGraph", "Copy To Graph Document");
    for (QToolButton* b : {LMDSpeedButtonCopy, LMDSpeedButtonSave, LMDSpeedButtonCopyGraph})
      v->addWidget(b);
    v->addStretch();
    PageControl1->addTab(Scrolled(page), "Export");
  }

  // The value rules of the entries.
  for (TFrameInputOld* gain : {FrameInputOldRecGain1, TFrameInputOldRecGain2}) {
    gain->m_allowNegative = false;
    gain->SetValue(1);
  }
  // The end of the time range has to be above zero, while its start, set below, may be zero but
  // not negative.
  FrameInputOldRecHorz->m_allowZero = FrameInputOldRecHorz->m_allowNegative = false;
  FrameInputOldRecHorz->SetValue(0.01);
  FrameInputOldRecHorzStart->m_allowNegative = false;
  FrameInputOldRecHorzStart->SetValue(0);
  FrameInputOldRecVert->SetValue(1);
  FrameInputOldRecVertStart->SetValue(0);
  for (TFrameInputOld* offset : {FrameInputOldRecVoffset1, FrameInputOldRecVoffset2})
    offset->SetValue(0);
  // A point limit of none (or fewer) would keep nothing.
  FrameInputOldMaxCount->m_allowZero = FrameInputOldMaxCount->m_allowNegative = false;
  FrameInputOldMaxCount->SetValue(1000000);
  FrameInputOldCaptureDuration->SetValue(1);
  InputOldStart->SetValue(1);
  LMDComboBoxPlotWidth->setCurrentIndex(0);
  LMDComboBoxPlotWidth2->setCurrentIndex(0);
  // These are the colour values that Series1 and Series2 received above, so that the boxes agree
  // with the pens.
  trace_colors::Select(LMDColorComboBoxRecColor1, 255);
  trace_colors::Select(LMDColorComboBoxRecColor2, 16776960);
  LMDCheckBoxRecShow1->setChecked(true);
  Series1->SetActive(true);
  Series2->SetActive(true);

  // The calipers: dragged with the mouse, hidden until their boxes show them.
  chart_frames::MakeCalipers(ChartREC, m_tools,
                             {ChartToolTop, ChartToolBottom, ChartToolLeft, ChartToolRight}, 1,
                             [this](bool y) {
                               if (y)
                                 ShowYCaliperReadout();
                               else
                                 ShowXCaliperReadout();
                             });
  ChartREC->onMouseMove = [this](QMouseEvent* e) { ChartMouseMove(e->position().toPoint()); };
  // Without tracking, Qt reports mouse moves only while a button is held, and the X and Y
  // read-outs would stand still.
  ChartREC->PlotArea()->setMouseTracking(true);

  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 22, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ChartREC, 1);
  layout->addWidget(bar);
  layout->addWidget(PageControl1, 0);
  setLayout(layout);
  // The setup pages start hidden; SpdBtnSetupClick shows them and adjusts the height.
  PageControl1->setVisible(false);
  // The Graph page's controls serve "Use Graph Settings" only.
  ApplyViewSource(false);

  connect(LMDButtonReset, &QToolButton::clicked, this, [this] { LMDButtonResetClick(); });
  connect(SpdBtnSetup, &QToolButton::clicked, this, [this] { SpdBtnSetupClick(); });
  const struct {
    QComboBox* box;
    int trace;
    bool input;
  } lists[] = {{LMDComboBoxRecInput1, 1, true},
               {LMDComboBoxRecRef1, 1, false},
               {LMDComboBoxRecInput2, 2, true},
               {LMDComboBoxRecRef2, 2, false}};
  // activated is emitted for a user's choice and not when code sets the index, so loading does not
  // write the nodes back. The lambdas copy the trace and the flag because the table is a local of
  // the constructor.
  for (const auto& l : lists)
    connect(l.box, &QComboBox::activated, this,
            [this, t = l.trace, in = l.input] { NodeListChange(t, in); });
  connect(LMDCheckBoxRecShow1, &QCheckBox::toggled, this, [this] { ShowBoxChange(1); });
  connect(LMDCheckBoxRecShow2, &QCheckBox::toggled, this, [this] { ShowBoxChange(2); });
  connect(LMDColorComboBoxRecColor1, &QComboBox::activated, this, [this] { ColorBoxChange(1); });
  connect(LMDColorComboBoxRecColor2, &QComboBox::activated, this, [this] { ColorBoxChange(2); });
  // currentIndexChanged also fires when code sets the index, so loading a saved chart updates the
  // pen through WidthListChange.
  connect(LMDComboBoxPlotWidth, &QComboBox::currentIndexChanged, this,
          [this] { WidthListChange(1); });
  connect(LMDComboBoxPlotWidth2, &QComboBox::currentIndexChanged, this,
          [this] { WidthListChange(2); });
  FrameInputOldRecGain1->OnAccepted = [this] { TraceEntryAccepted(1, true); };
  TFrameInputOldRecGain2->OnAccepted = [this] { TraceEntryAccepted(2, true); };
  FrameInputOldRecVoffset1->OnAccepted = [this] { TraceEntryAccepted(1, false); };
  FrameInputOldRecVoffset2->OnAccepted = [this] { TraceEntryAccepted(2, false); };
  const struct {
    QToolButton* button;
    int trace, terminal;
  } probes[] = {{SpeedButtonProbe1Pos, 1, 1},
                {SpeedButtonProbe1Ref, 1, 2},
                {SpeedButtonProbe2Pos, 2, 1},
                {SpeedButtonProbe2Ref, 2, 2}};
  for (const auto& p : probes)
    connect(p.button, &QToolButton::clicked, this,
            [this, b = p.button, t = p.trace, k = p.terminal] { ProbeClick(b, t, k); });
  // clicked, unlike toggled, is not emitted by setChecked. LoadFromInstrument can therefore set
  // the radio buttons without CaptureRadioClick writing to the instrument.
  for (QRadioButton* r : {RadioButtonAll, RadioButtonMostRecent, RadioButtonFixed})
    connect(r, &QRadioButton::clicked, this, [this] { CaptureRadioClick(); });
  FrameInputOldCaptureTimeStart->OnAccepted = [this] { CaptureEntryAccepted(true); };
  FrameInputOldCaptureDuration->OnAccepted = [this] { CaptureEntryAccepted(false); };
  FrameInputOldMaxCount->OnAccepted = [this] { MaxCountAccepted(); };
  for (QRadioButton* r : {RadioButtonIViewAll, RadioButtonIViewMostRecent, RadioButtonIViewFixed})
    connect(r, &QRadioButton::clicked, this, [this] { ViewRadioClick(); });
  InputOldStart->OnAccepted = [this] { ViewEntryAccepted(true); };
  InputOldInterval->OnAccepted = [this] { ViewEntryAccepted(false); };
  connect(CheckBoxAutoV, &QCheckBox::clicked, this, [this] { AutoVClick(); });
  connect(CheckBoxFast, &QCheckBox::clicked, this, [this] { FastClick(); });
  // toggled reports both the button that goes on and the one that goes off, so just the first is
  // acted on. As setChecked emits it too, ApplyViewSource has to guard against being entered
  // again.
  for (QRadioButton* r : {RadioButtonIView2, RadioButtonGraph2, RadioButtonIView, RadioButtonGraph})
    connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
      if (on) ApplyViewSource(r == RadioButtonGraph2 || r == RadioButtonGraph);
    });
  connect(LMDSpeedButtonExpandHorzAxis, &QToolButton::clicked, this, [this] { ExpandAxis(true); });
  connect(LMDSpeedButtonExpandVertAxis, &QToolButton::clicked, this, [this] { ExpandAxis(false); });
  connect(LMDSpeedButtonContractHorzAxis, &QToolButton::clicked, this,
          [this] { ContractAxis(true); });
  connect(LMDSpeedButtonContractVertAxis, &QToolButton::clicked, this,
          [this] { ContractAxis(false); });
  connect(LMDSpdBtnFitAll, &QToolButton::clicked, this, [this] { FitAll(); });
  connect(LMDSpdBtnFitHorz, &QToolButton::clicked, this, [this] { FitHorz(); });
  connect(LMDSpdBtnFitVert, &QToolButton::clicked, this, [this] { FitVert(); });
  connect(LMDSpeedButtonZoomGraph, &QToolButton::clicked, this, [this] { ZoomClick(); });
  FrameInputOldRecVert->OnAccepted = [this] { VertLimitAccepted(); };
  FrameInputOldRecVertStart->OnAccepted = [this] { VertLimitAccepted(); };
  FrameInputOldRecHorz->OnAccepted = [this] { TimeLimitAccepted(); };
  FrameInputOldRecHorzStart->OnAccepted = [this] { TimeLimitAccepted(); };
  connect(CheckBoxVert, &QCheckBox::toggled, this, [this] { CheckBoxVertChange(); });
  connect(LMDCheckBoxHorz, &QCheckBox::toggled, this, [this] { CheckBoxHorzChange(); });
  for (QToolButton* b : {LMDSpeedButtonVoltage, LMDSpeedButtonPercent})
    connect(b, &QToolButton::clicked, this, [this] { ShowYCaliperReadout(); });
  for (QToolButton* b : {SpeedButtonTime, SpeedButtonFreq})
    connect(b, &QToolButton::clicked, this, [this] { ShowXCaliperReadout(); });
  // With toggled, setting the box from a saved chart reaches the axis as well.
  connect(LMDCheckBoxVertLabels, &QCheckBox::toggled, this, [this](bool on) {
    ChartREC->LeftAxis()->labelsVisible = on;
    Redraw();
  });
  connect(LMDCheckBoxLabelsX, &QCheckBox::toggled, this, [this](bool on) {
    ChartREC->BottomAxis()->labelsVisible = on;
    Redraw();
  });
  const struct {
    QToolButton* button;
    const char* text;
  } helps[] = {{LMDButton1, kRecorderHelp},
               {LMDButton4, kRecorderHelp},
               {LMDButtonCaptureHelp, kCaptureHelp},
               {LMDButtonHelpIView, kIViewHelp},
               {LMDButtonHelpMaxCount, kMaxCountHelp}};
  for (const auto& h : helps) ShowHintOnClick(h.button, h.text);
  connect(LMDSpeedButtonCopy, &QToolButton::clicked, this, [this] { CopyToClipboardClick(); });
  connect(LMDSpeedButtonSave, &QToolButton::clicked, this, [this] { SaveToFileClick(); });
  connect(LMDSpeedButtonCopyGraph, &QToolButton::clicked, this, [this] { CopyGraphClick(); });
  m_timeOrigin = 0;
  ChartREC->Replot();
}

// The chart and its series still exist here, since Qt deletes child widgets after this body has
// run; their points can therefore still be copied out.
TFrameSmRecorder::~TFrameSmRecorder() {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  // Another frame may have registered itself in the meantime, and its pointer must not be cleared.
  // The cast yields the address of the base that m_frame holds, which can differ from this in a
  // class with several bases.
  if (rec->m_frame == static_cast<InstrumentFrame*>(this)) rec->m_frame = nullptr;
  // Someone besides this frame holds the recorder: the next frame takes the points back.
  if (rec->GetRefCount() > 1) {
    CopySeriesToModel();
    SaveChartSettings();
  }
}

// Null both when there is no instrument and when it is of another type, hence the tests at the
// start of so many methods.
TSmallRecInstrument* TFrameSmRecorder::GetInstrument() const {
  return dynamic_cast<TSmallRecInstrument*>(Instrument());
}

CCircuitProject* TFrameSmRecorder::Project() const {
  TSmallRecInstrument* rec = GetInstrument();
  return rec ? rec->Project() : nullptr;
}

// The title's double click is consumed here. Other events go on to the base class, including those
// that made the node lists refresh, so that the widgets still receive them.
bool TFrameSmRecorder::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LabelTitle && event->type() == QEvent::MouseButtonDblClick) {
    TitleDoubleClick();
    return true;
  }
  chart_frames::RefreshNodeListsOnFocus(
      watched, event,
      {LMDComboBoxRecInput1, LMDComboBoxRecInput2, LMDComboBoxRecRef1, LMDComboBoxRecRef2}, *this,
      Project());
  return TInstrumentFrameBase::eventFilter(watched, event);
}

void TFrameSmRecorder::Redraw() { chart_frames::ReplotSoon(this, ChartREC, m_redrawPending); }

// ---- Node lists and loading.

void TFrameSmRecorder::FillNodeLists() {
  TSmallRecInstrument* rec = GetInstrument();
  CCircuitProject* project = Project();
  if (!rec || !project) return;
  // The map's keys are the lower-cased names: its order is theirs.
  QStringList items = QStringList{"0"} + NetsButGround(*project);
  for (QComboBox* box :
       {LMDComboBoxRecInput1, LMDComboBoxRecInput2, LMDComboBoxRecRef1, LMDComboBoxRecRef2}) {
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    // A list that holds these items already is left alone: entering one opens its drop-down.
    if (shown == items) continue;
    // Clearing and refilling would otherwise emit index changes for selections that no one made.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
  }
  // Through the model's setters, which rebuild the expressions and select each node; a node the
  // lists lack stays the model's (no selection, and its trace reads 0 V).
  const CString input1 = rec->posNode1, input2 = rec->posNode2, ref1 = rec->negNode1,
                ref2 = rec->negNode2;
  // Filling an empty QComboBox selects its first item, so the nodes have to be selected again. The
  // names were copied out beforehand so that a setter does not work on a reference to the very
  // field it may be replacing.
  rec->SetInput1Node(input1);
  rec->SetInput2Node(input2);
  rec->SetRef1Node(ref1);
  rec->SetRef2Node(ref2);
  rec->SetTitle("");
}

// Selects a node by name without emitting signals. The match ignores case, and an empty or
// unlisted name leaves the box at index -1, which ReadRecorderControls takes as the sign to keep
// the instrument's own node name.
void TFrameSmRecorder::SelectListItem(FrameList list, std::string_view text) {
  QComboBox* box = list == FrameList::From    ? LMDComboBoxRecInput1
                   : list == FrameList::To    ? LMDComboBoxRecRef1
                   : list == FrameList::From2 ? LMDComboBoxRecInput2
                   : list == FrameList::To2   ? LMDComboBoxRecRef2
                                              : nullptr;
  if (!box) return;
  const QSignalBlocker block(box);
  box->setCurrentIndex(text.empty() ? -1 : box->findText(SmrecorderframeText(text), Qt::MatchFixedString));
}

void TFrameSmRecorder::LoadFromModel() { LoadFromInstrument(Project()); }

// Runs with m_loading set, since several setters below emit signals whose handlers would otherwise
// write half-loaded values back. The order counts: plain values first, then the states that depend
// on them, then the kept points, and last the saved chart, which overrides axis ranges, colours
// and widths set earlier.
void TFrameSmRecorder::LoadFromInstrument(CCircuitProject* project) {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec || !project) return;
  m_loading = true;
  (void)project->FindDuplicateNetNames();
  FillNodeLists();
  // With m_usePart set, the nodes cannot be picked by hand.
  const bool free = !rec->m_usePart;
  for (QWidget* w : std::initializer_list<QWidget*>{
           LMDComboBoxRecInput1, LMDComboBoxRecInput2, LMDComboBoxRecRef1, LMDComboBoxRecRef2,
           SpeedButtonProbe1Pos, SpeedButtonProbe1Ref, SpeedButtonProbe2Pos, SpeedButtonProbe2Ref})
    w->setEnabled(free);
  LMDCheckBoxRecShow1->setChecked(rec->ShowTrace1);
  LMDCheckBoxRecShow2->setChecked(rec->ShowTrace2);
  Series1->SetActive(rec->ShowTrace1);
  Series2->SetActive(rec->ShowTrace2);
  trace_colors::Select(LMDColorComboBoxRecColor1, rec->Trace1Color);
  trace_colors::Select(LMDColorComboBoxRecColor2, rec->Trace2Color);
  Series1->SetColor(static_cast<CChartSeries::Color>(rec->Trace1Color));
  Series2->SetColor(static_cast<CChartSeries::Color>(rec->Trace2Color));
  FrameInputOldRecGain1->SetValue(rec->Trace1Gain);
  TFrameInputOldRecGain2->SetValue(rec->Trace2Gain);
  FrameInputOldRecVoffset1->SetValue(rec->Trace1Offset);
  FrameInputOldRecVoffset2->SetValue(rec->Trace2Offset);
  CheckBoxAutoV->setChecked(rec->VAutoMode);
  FrameInputOldRecVertStart->SetValue(rec->m_vertMin);
  FrameInputOldRecVert->SetValue(rec->m_vertMax);
  FrameInputOldCaptureTimeStart->SetValue(rec->CaptureStart);
  FrameInputOldCaptureDuration->SetValue(rec->CaptureDuration);
  FrameInputOldMaxCount->SetValue(rec->m_maxPoints);
  InputOldStart->SetValue(rec->InteractiveStart);
  InputOldInterval->SetValue(rec->InteractiveInterval);
  FrameInputOldRecHorz->SetValue(rec->TimeEnd);
  FrameInputOldRecHorzStart->SetValue(rec->TimeStart);
  SetRange(ChartREC->BottomAxis(), rec->CaptureStart, rec->CaptureStart + rec->CaptureDuration);
  // Has to follow SetRange, which switches automatic scaling off.
  ApplyBottomAutomatic();
  // Qt ignores setChecked(false) on the checked button of an exclusive group, so the mark moves
  // when the flag that is true gets its turn. If none of the three is set, the former choice
  // stays.
  RadioButtonAll->setChecked(rec->CaptureAll);
  RadioButtonMostRecent->setChecked(rec->CaptureMostRecent);
  RadioButtonFixed->setChecked(rec->CaptureRange);
  RadioButtonIViewAll->setChecked(rec->ViewAll);
  RadioButtonIViewMostRecent->setChecked(rec->ViewMostRecent);
  RadioButtonIViewFixed->setChecked(rec->ViewFixed);
  CheckBoxFast->setChecked(rec->m_speedBeforeLooks);
  // Setting the radio buttons from code emits no clicked signal, so the entries are brought into
  // line explicitly, after the buttons they depend on.
  EnableCaptureEntries();
  EnableViewEntries();
  // Both pairs of source buttons, and the Graph page's controls they enable.
  ApplyViewSource(rec->m_useGraphSettings);
  // The points the model kept while no frame showed them, taken once: after that this frame's
  // series are newer than the model's signals.
  if (!m_pointsTaken) {
    rec->m_trace1Signal->CopyToSeries(Series1);
    rec->m_trace2Signal->CopyToSeries(Series2);
    m_pointsTaken = true;
  }
  // Present once SaveChartSettings has run for this instrument, for example from the destructor of
  // an earlier frame.
  if (const RecorderSavedChart* saved = rec->m_savedChart.get()) {
    const struct {
      CChartAxis* axis;
      const RecorderSavedChart::Axis& from;
      QCheckBox* labels;
    } axes[] = {{ChartREC->BottomAxis(), saved->time, LMDCheckBoxLabelsX},
                {ChartREC->LeftAxis(), saved->volts, LMDCheckBoxVertLabels}};
    for (const auto& a : axes) {
      a.axis->SetMinMax(a.from.minimum, a.from.maximum);
      a.axis->automatic = a.from.automatic;
      a.axis->desiredIncrement = a.from.increment;
      a.labels->setChecked(a.from.labels);
    }
    CChartSeriesQt* series[] = {Series1, Series2};
    QComboBox* widths[] = {LMDComboBoxPlotWidth, LMDComboBoxPlotWidth2};
    for (int i = 0; i < 2; ++i) {
      series[i]->SetColor(static_cast<CChartSeries::Color>(saved->pens[i].color));
      // Widths 1 to 3 map to indices 0 to 2. A saved width of 5 selects index 2, whose handler may
      // set the pen to 3; the next line then restores 5.
      widths[i]->setCurrentIndex(std::clamp(saved->pens[i].width, 1, 3) - 1);
      series[i]->penWidth = saved->pens[i].width;
      series[i]->SetActive(saved->pens[i].active);
    }
  }
  m_loading = false;
  Redraw();
}

// Start has a meaning for Fixed alone, while Duration serves both Most Recent and Fixed, as
// AddTracePoint uses them.
void TFrameSmRecorder::EnableCaptureEntries() {
  FrameInputOldCaptureTimeStart->SetInputsEnabled(RadioButtonFixed->isChecked());
  FrameInputOldCaptureDuration->SetInputsEnabled(!RadioButtonAll->isChecked());
}

// The same rule for the viewing interval: All needs neither entry, Most Recent needs the interval,
// Fixed needs both.
void TFrameSmRecorder::EnableViewEntries() {
  InputOldStart->SetInputsEnabled(RadioButtonIViewFixed->isChecked());
  InputOldInterval->SetInputsEnabled(!RadioButtonIViewAll->isChecked());
}

// The flag goes on when the whole record is viewed and speed is not preferred, and off otherwise.
// SetRange clears the same flag, so the order of the two calls decides which one holds.
void TFrameSmRecorder::ApplyBottomAutomatic() {
  if (TSmallRecInstrument* rec = GetInstrument())
    ChartREC->BottomAxis()->automatic = !rec->m_speedBeforeLooks && rec->ViewAll;
}

// Takes a snapshot of the controls into c without changing the instrument; false means there is no
// instrument and c is untouched. Entries are read from m_value, the accepted number, rather than
// from text still being typed.
bool TFrameSmRecorder::ReadRecorderControls(RecorderControls& c) const {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return false;
  // No selection means that the lists lack the instrument's node; its own name is returned so that
  // the setting is not lost.
  auto node = [](const QComboBox* box, const CString& own) {
    return box->currentIndex() >= 0 ? CString(box->currentText().toStdString()) : own;
  };
  c.input1 = node(LMDComboBoxRecInput1, rec->posNode1);
  c.input2 = node(LMDComboBoxRecInput2, rec->posNode2);
  c.ref1 = node(LMDComboBoxRecRef1, rec->negNode1);
  c.ref2 = node(LMDComboBoxRecRef2, rec->negNode2);
  c.show1 = LMDCheckBoxRecShow1->isChecked();
  c.show2 = LMDCheckBoxRecShow2->isChecked();
  // Colours come from the series, which hold the ones in use, not from the colour boxes.
  c.color1 = static_cast<std::int32_t>(Series1->GetColor());
  c.color2 = static_cast<std::int32_t>(Series2->GetColor());
  c.gain1 = FrameInputOldRecGain1->m_value;
  c.offset1 = FrameInputOldRecVoffset1->m_value;
  c.gain2 = TFrameInputOldRecGain2->m_value;
  c.offset2 = FrameInputOldRecVoffset2->m_value;
  c.vAuto = CheckBoxAutoV->isChecked();
  c.captureAll = RadioButtonAll->isChecked();
  c.captureMostRecent = RadioButtonMostRecent->isChecked();
  c.captureFixed = RadioButtonFixed->isChecked();
  c.viewAll = RadioButtonIViewAll->isChecked();
  c.viewMostRecent = RadioButtonIViewMostRecent->isChecked();
  c.viewFixed = RadioButtonIViewFixed->isChecked();
  c.vertMax = FrameInputOldRecVert->m_value;
  c.vertMin = FrameInputOldRecVertStart->m_value;
  c.captureStart = FrameInputOldCaptureTimeStart->m_value;
  c.captureDuration = FrameInputOldCaptureDuration->m_value;
  c.interactiveStart = InputOldStart->m_value;
  c.interactiveInterval = InputOldInterval->m_value;
  c.timeStart = FrameInputOldRecHorzStart->m_value;
  c.timeEnd = FrameInputOldRecHorz->m_value;
  c.speedBeforeLooks = CheckBoxFast->isChecked();
  c.maxPoints = FrameInputOldMaxCount->m_value;
  c.useIViewSettings = RadioButtonIView->isChecked();
  return true;
}

// ---- Recording.

void TFrameSmRecorder::ClearTraces() {
  // Empties the traces but leaves m_timeOrigin, unlike LMDButtonResetClick, so later points go on
  // with the same time scale.
  Series1->Clear();
  Series2->Clear();
  Redraw();
}

// The vertical axis is handled in two stages: AddTracePoint widens it for stored data that lies
// outside, and this method afterwards draws it in when too much of it is empty.
void TFrameSmRecorder::AddSample(double time, double trace1, double trace2) {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  // Recorded before the capture test, so Reset can use the time of a sample that was not stored.
  m_lastWholeSecond = static_cast<int>(std::trunc(time));
  if (rec->CaptureRange &&
      (time < rec->CaptureStart || time > rec->CaptureStart + rec->CaptureDuration))
    return;
  // The first trace with points replaces these seeds. If no shown trace has points, r comes out
  // negative and the axis is left alone.
  double maximum = std::numeric_limits<double>::lowest();
  double minimum = std::numeric_limits<double>::max();
  bool shown = false;
  const struct {
    bool show;
    CChartSeriesQt* series;
    double value;
  } traces[] = {{rec->ShowTrace1, Series1, trace1}, {rec->ShowTrace2, Series2, trace2}};
  for (const auto& t : traces) {
    if (!t.show) continue;
    AddTracePoint(t.series, time - m_timeOrigin, t.value);
    shown = true;
    if (t.series->Count() == 0) continue;
    maximum = std::max(maximum, t.series->MaxY());
    minimum = std::min(minimum, t.series->MinY());
  }
  if (!shown) return;
  // The axis tightens to a margin of 15 % of the data's span once the data leaves 30 % of the
  // span empty at either end. Data of no span leaves it as it is.
  const double r = maximum - minimum;
  if (rec->VAutoMode && r > 0) {
    CChartAxis* axis = ChartREC->LeftAxis();
    // Data from 0 to 10 has r = 10. A lower limit of -5 is too far out, as -5 + 3 < 0, and moves
    // to -1.5; a limit of -2 stays, since -2 + 3 > 0.
    if (axis->Minimum() + 0.3 * r < minimum) SetRange(axis, minimum - 0.15 * r, axis->Maximum());
    if (axis->Maximum() - 0.3 * r > maximum) SetRange(axis, axis->Minimum(), maximum + 0.15 * r);
  }
  Redraw();
}

// Stores one point, with t counted from m_timeOrigin, and then moves the time axis by the viewing
// mode. The vertical axis is adjusted from the points already stored, before the new one goes in.
// Above m_maxPoints a hundredth of the limit is removed at once, 10000 points for a limit of
// 1000000, so that removals are rare.
void TFrameSmRecorder::AddTracePoint(CChartSeriesQt* series, double t, double value) {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  const bool one = series == Series1;
  CChartAxis* vert = ChartREC->LeftAxis();
  CChartAxis* time = ChartREC->BottomAxis();
  // The axis grows by a quarter of the data's span past the points so far.
  if (rec->VAutoMode && series->Count() > 0) {
    // Data from -2 to 2 with an axis minimum of -1 sets that minimum to -2 - 0.25 * 4 = -3. The
    // margin of 25 % lies under the 30 % at which AddSample tightens, so growing does not set off
    // an immediate shrink.
    const double low = series->MinY(), high = series->MaxY(), r = high - low;
    if (low < vert->Minimum()) SetRange(vert, low - 0.25 * r, vert->Maximum());
    if (high > vert->Maximum()) SetRange(vert, vert->Minimum(), high + 0.25 * r);
  }
  const double y = value * (one ? rec->Trace1Gain : rec->Trace2Gain) +
                   (one ? rec->Trace1Offset : rec->Trace2Offset);
  if (rec->CaptureMostRecent) {
    // The point goes in first, then the leading points older than the duration are removed: at t =
    // 5 with a duration of 1, those before 4. The scan stops at the first one young enough, so it
    // relies on ascending times.
    series->AddXY(t, y);
    int old = 0;
    while (old < series->Count() && series->XValue(old) < t - rec->CaptureDuration) ++old;
    series->Delete(0, old);
  } else if (rec->CaptureAll) {
    series->AddXY(t, y);
  } else if (rec->CaptureRange) {
    if (rec->CaptureStart <= t && t <= rec->CaptureStart + rec->CaptureDuration)
      series->AddXY(t, y);
  }
  // At least one point goes, so that a limit below 100 holds too.
  if (series->Count() > rec->m_maxPoints)
    series->Delete(0, std::max(1, rec->m_maxPoints / 100));
  // With graph settings the user's limits hold, and the viewing modes below must not move the time
  // axis.
  if (rec->m_useGraphSettings || series->Count() == 0) return;
  const double interval = rec->InteractiveInterval;
  const double maxX = series->MaxX(), minX = series->MinX();
  const double w = Span(time);
  if (rec->ViewMostRecent) {
    // The window does not start before 0 while less than one interval has been recorded.
    const double s = maxX - interval > 0 ? maxX - interval : 0;
    if (!rec->m_speedBeforeLooks) {
      SetRange(time, s, maxX);
      return;
    }
    // The axis moves in jumps that leave a third of an interval of room ahead.
    if (s < time->Minimum()) SetRange(time, s, maxX);
    // With an interval of 3 and an axis from 0 to 3, a point at 3.1 gives 0.1 to 4.1. That width
    // of 4 lies between 3 and 4.5, so the test below accepts it, and the axis rests until the data
    // passes 4.1.
    if (maxX > time->Maximum() || maxX > time->Minimum() + 2 * interval)
      SetRange(time, s, maxX + interval / 3);
    if (w < interval || w > 1.5 * interval) SetRange(time, s, s + interval);
  } else if (rec->ViewAll) {
    const double r = maxX - minX;
    // Jumps of half the data's span keep rescaling rare: data from 0 to 10 on an axis ending at
    // 9.9 extends it to 15. When the data fills less than a quarter of the axis, the exact fit
    // below is used instead.
    if (rec->m_speedBeforeLooks && 4 * r >= w) {
      time->automatic = false;
      if (minX < time->Minimum()) SetRange(time, minX - r / 2, maxX);
      if (maxX > time->Maximum()) SetRange(time, minX, maxX + r / 2);
    } else if (maxX > minX) {
      SetRange(time, minX, maxX);
    }
  } else if (rec->ViewFixed) {
    const double a = rec->InteractiveStart, b = rec->InteractiveStart + interval;
    // The axis is touched just when its limits differ, as this test runs with every sample of a
    // shown trace that has points.
    if (time->Minimum() != a || time->Maximum() != b) SetRange(time, a, b);
  }
}

// ---- View rules.

void TFrameSmRecorder::ApplyViewMode() {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  // Brings the time axis into line as soon as a setting changes, where AddTracePoint does so with
  // the next sample. The fit to the data is exact, without the spare room that the jumps there
  // leave.
  ApplyBottomAutomatic();
  CChartAxis* time = ChartREC->BottomAxis();
  const double interval = rec->InteractiveInterval;
  const struct {
    bool show;
    CChartSeriesQt* series;
  } traces[] = {{rec->ShowTrace1, Series1}, {rec->ShowTrace2, Series2}};
  if (rec->ViewMostRecent) {
    // Trace 2 wins where both are shown.
    for (const auto& t : traces)
      if (t.show && t.series->Count() > 0) {
        const double maxX = t.series->MaxX();
        SetRange(time, std::max(maxX - interval, 0.0), maxX);
      }
  } else if (rec->ViewAll) {
    for (const auto& t : traces)
      if (t.show && t.series->Count() > 0 && t.series->MaxX() > t.series->MinX())
        SetRange(time, t.series->MinX(), t.series->MaxX());
    SetAxisIncrements();
  } else if (rec->ViewFixed) {
    SetRange(time, rec->InteractiveStart, rec->InteractiveStart + interval);
  }
  Redraw();
}

// Switches between the I-View rules and the limits of the Graph page. setChecked below emits
// toggled, whose handler calls this method again; m_inViewSwitch turns those nested calls away.
// Without an instrument, or while one is being loaded, the widgets change but nothing is written
// to the instrument.
void TFrameSmRecorder::ApplyViewSource(bool graph) {
  if (m_inViewSwitch) return;
  m_inViewSwitch = true;
  (graph ? RadioButtonGraph : RadioButtonIView)->setChecked(true);
  (graph ? RadioButtonGraph2 : RadioButtonIView2)->setChecked(true);
  m_inViewSwitch = false;
  for (QWidget* w : std::initializer_list<QWidget*>{
           LMDSpdBtnFitAll, LMDSpdBtnFitHorz, LMDSpdBtnFitVert, LMDSpeedButtonExpandHorzAxis,
           LMDSpeedButtonContractHorzAxis, LMDSpeedButtonExpandVertAxis,
           LMDSpeedButtonContractVertAxis, LMDSpeedButtonZoomGraph, FrameInputOldRecVertStart,
           FrameInputOldRecVert, FrameInputOldRecHorzStart, FrameInputOldRecHorz, LMDCheckBoxHorz,
           CheckBoxVert, SpeedButtonTime, SpeedButtonFreq, LMDSpeedButtonVoltage,
           LMDSpeedButtonPercent})
    w->setEnabled(graph);
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec || m_loading) return;
  rec->m_useGraphSettings = graph;
  if (graph) {
    // Numbers typed but not yet accepted are taken over before the two calls below use them as
    // axis limits.
    for (TFrameInputOld* e : {FrameInputOldRecVertStart, FrameInputOldRecVert,
                              FrameInputOldRecHorzStart, FrameInputOldRecHorz})
      e->AcceptEntry();
    VertLimitAccepted();
    TimeLimitAccepted();
    return;
  }
  rec->VAutoMode = CheckBoxAutoV->isChecked();
  SetAxisIncrements();
  // The entries of the Graph page take the limits now in view, so that a later switch back to
  // graph settings returns to them.
  ShowAxisLimits();
  InputOldStart->AcceptEntry();
  InputOldInterval->AcceptEntry();
  rec->InteractiveStart = InputOldStart->m_value;
  rec->InteractiveInterval = InputOldInterval->m_value;
  // With a fixed interval and neither trace shown, the range on the chart is left as it is.
  if (rec->ViewFixed && !rec->ShowTrace1 && !rec->ShowTrace2) {
    ApplyBottomAutomatic();
    return;
  }
  ApplyViewMode();
}

// Aims at five divisions per axis, such as steps of 2 for a range of 0 to 10. It reads the current
// limits, so it has to run after a range has changed.
void TFrameSmRecorder::SetAxisIncrements() {
  for (CChartAxis* axis : {ChartREC->BottomAxis(), ChartREC->LeftAxis()})
    axis->desiredIncrement = std::fabs(Span(axis)) / 5;
  Redraw();
}

void TFrameSmRecorder::ShowAxisLimits() {
  FrameInputOldRecVertStart->SetValue(ChartREC->LeftAxis()->Minimum());
  FrameInputOldRecVert->SetValue(ChartREC->LeftAxis()->Maximum());
  FrameInputOldRecHorzStart->SetValue(ChartREC->BottomAxis()->Minimum());
  FrameInputOldRecHorz->SetValue(ChartREC->BottomAxis()->Maximum());
}

// ---- Graph page.

void TFrameSmRecorder::ExpandAxis(bool horizontal) {
  CChartAxis* axis = horizontal ? ChartREC->BottomAxis() : ChartREC->LeftAxis();
  const double s = std::fabs(Span(axis)), low = axis->Minimum();
  // Keeps the middle half, which magnifies the picture: 0 to 8 becomes 2 to 6.
  SetRange(axis, low + s / 4, low + 3 * s / 4);
  SetAxisIncrements();
  ShowAxisLimits();
}

void TFrameSmRecorder::ContractAxis(bool horizontal) {
  CChartAxis* axis = horizontal ? ChartREC->BottomAxis() : ChartREC->LeftAxis();
  const double s = std::fabs(Span(axis));
  // The reverse of ExpandAxis: 2 to 6 becomes 0 to 8 about the same centre.
  SetRange(axis, axis->Minimum() - s / 2, axis->Maximum() + s / 2);
  SetAxisIncrements();
  ShowAxisLimits();
}

void TFrameSmRecorder::FitHorz() {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  // Trace 2 wins where both are shown.
  const struct {
    bool show;
    CChartSeriesQt* series;
  } traces[] = {{rec->ShowTrace1, Series1}, {rec->ShowTrace2, Series2}};
  for (const auto& t : traces)
    if (t.show && t.series->Count() > 0)
      SetRange(ChartREC->BottomAxis(), t.series->MinX(), t.series->MaxX());
  SetAxisIncrements();
  ShowAxisLimits();
}

void TFrameSmRecorder::FitAll() {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  // FitHorz deals with the time axis; the vertical range below is taken over the shown traces
  // together.
  FitHorz();
  double low = 0, high = 0;
  // The first trace with points replaces the zeros; merged with them, data from 3 to 5 would be
  // fitted as 0 to 5.
  bool any = false;
  const struct {
    bool show;
    CChartSeriesQt* series;
  } traces[] = {{rec->ShowTrace1, Series1}, {rec->ShowTrace2, Series2}};
  for (const auto& t : traces) {
    if (!t.show || t.series->Count() == 0) continue;
    low = any ? std::min(low, t.series->MinY()) : t.series->MinY();
    high = any ? std::max(high, t.series->MaxY()) : t.series->MaxY();
    any = true;
  }
  SetRange(ChartREC->LeftAxis(), low, high);
  SetAxisIncrements();
  ShowAxisLimits();
}

// Replot is called directly, where Redraw goes through ReplotSoon: the new limits must be in the
// axis before the two calls below read them.
void TFrameSmRecorder::FitVert() {
  ChartREC->LeftAxis()->adjustToData = true;
  ChartREC->Replot();
  SetAxisIncrements();
  ShowAxisLimits();
}

// The shape is kept in the chart and also set on the plot area, so that the pointer changes as
// soon as the button is pressed or released.
void TFrameSmRecorder::ZoomClick() {
  const bool on = LMDSpeedButtonZoomGraph->isChecked();
  ChartREC->allowZoom = on;
  ChartREC->cursorShape = on ? Qt::CrossCursor : Qt::ArrowCursor;
  ChartREC->PlotArea()->setCursor(ChartREC->cursorShape);
}

// Limits typed the wrong way round are ordered for the axis, while the instrument keeps them as
// entered, and LoadFromInstrument shows them that way again. Entries of 5 and 2 give an axis from
// 2 to 5 with steps of 0.6.
void TFrameSmRecorder::VertLimitAccepted() {
  const double low = FrameInputOldRecVertStart->m_value, high = FrameInputOldRecVert->m_value;
  SetRange(ChartREC->LeftAxis(), low, high);
  ChartREC->LeftAxis()->desiredIncrement = std::fabs(high - low) / 5;
  if (TSmallRecInstrument* rec = GetInstrument()) {
    rec->m_vertMin = low;
    rec->m_vertMax = high;
  }
  Redraw();
}

// The time counterpart of VertLimitAccepted, with the same treatment of swapped limits.
void TFrameSmRecorder::TimeLimitAccepted() {
  const double low = FrameInputOldRecHorzStart->m_value, high = FrameInputOldRecHorz->m_value;
  SetRange(ChartREC->BottomAxis(), low, high);
  ChartREC->BottomAxis()->desiredIncrement = std::fabs(high - low) / 5;
  if (TSmallRecInstrument* rec = GetInstrument()) {
    rec->TimeStart = low;
    rec->TimeEnd = high;
  }
  Redraw();
}

// ---- Cursor and calipers.

void TFrameSmRecorder::ChartMouseMove(const QPoint& pixel) {
  const QRect plot = ChartREC->PlotRect();
  // Above or below the plot the read-outs keep their last values; a plot without height has no
  // scale to convert with.
  if (plot.height() <= 0 || pixel.y() < plot.top() || pixel.y() > plot.bottom()) return;
  LMDLabelV->setText(SmrecorderframeText(FormatVoltsDC(ChartREC->LeftAxis()->CalcPosPoint(pixel.y()))));
  LMDLabelT->setText(SmrecorderframeText(FormatSeconds(ChartREC->BottomAxis()->CalcPosPoint(pixel.x()))));
}

// The calipers go back to a tenth of the span inside the axis whenever the box changes: 0.8 and
// -0.8 for an axis from -1 to 1. They are placed before ShowYCaliperReadout, which reads their
// positions.
void TFrameSmRecorder::CheckBoxVertChange() {
  const bool on = CheckBoxVert->isChecked();
  const CChartAxis* axis = ChartREC->LeftAxis();
  const double inside = 0.1 * Span(axis);
  ChartToolTop->active = ChartToolBottom->active = on;
  ChartToolTop->SetYValue(axis->Maximum() - inside);
  ChartToolBottom->SetYValue(axis->Minimum() + inside);
  LMDSpeedButtonVoltage->setEnabled(on);
  LMDSpeedButtonPercent->setEnabled(on);
  if (on)
    ShowYCaliperReadout();
  else
    LMDLabelVert->clear();
  ChartREC->RepaintTools();
}

// The same for time: an axis from 0 to 0.1 puts the calipers at 0.01 and 0.09.
void TFrameSmRecorder::CheckBoxHorzChange() {
  const bool on = LMDCheckBoxHorz->isChecked();
  const CChartAxis* axis = ChartREC->BottomAxis();
  const double inside = 0.1 * Span(axis);
  ChartToolLeft->active = ChartToolRight->active = on;
  ChartToolLeft->SetXValue(axis->Minimum() + inside);
  ChartToolRight->SetXValue(axis->Maximum() - inside);
  SpeedButtonTime->setEnabled(on);
  SpeedButtonFreq->setEnabled(on);
  if (on)
    ShowXCaliperReadout();
  else
    LMDLabelHorz->clear();
  ChartREC->RepaintTools();
}

// Gives the distance between the calipers in volts or as a share of the axis span: 1.6 V apart on
// a span of 2 V reads 80 %. If the top caliper lies below the bottom one the result is negative.
// In percent mode a span of zero leaves the label unchanged, which avoids a division by zero.
void TFrameSmRecorder::ShowYCaliperReadout() {
  if (!CheckBoxVert->isChecked()) return;
  const double between = ChartToolTop->YValue() - ChartToolBottom->YValue();
  const double span = Span(ChartREC->LeftAxis());
  if (LMDSpeedButtonVoltage->isChecked())
    LMDLabelVert->setText(SmrecorderframeText(FormatVoltsDC(between)));
  else if (span != 0)
    LMDLabelVert->setText(FormatValue(between * 100 / span, "0.##") + "%");
}

void TFrameSmRecorder::ShowXCaliperReadout() {
  // The drag callback and the unit buttons lead here too, so the box is tested first.
  if (!LMDCheckBoxHorz->isChecked()) return;
  chart_frames::ShowTimeCaliperReadout(LMDLabelHorz,
                                       ChartToolRight->XValue() - ChartToolLeft->XValue(),
                                       SpeedButtonTime->isChecked());
}

// ---- Trace pages.

void TFrameSmRecorder::NodeListChange(int trace, bool input) {
  TSmallRecInstrument* rec = GetInstrument();
  // While loading, the lists are being filled from the instrument and must not be copied back to
  // it.
  if (!rec || m_loading) return;
  QComboBox* box = trace == 1 ? (input ? LMDComboBoxRecInput1 : LMDComboBoxRecRef1)
                              : (input ? LMDComboBoxRecInput2 : LMDComboBoxRecRef2);
  const std::string node = box->currentText().toStdString();
  if (trace == 1)
    input ? rec->SetInput1Node(node) : rec->SetRef1Node(node);
  else
    input ? rec->SetInput2Node(node) : rec->SetRef2Node(node);
  rec->SetTitle("");
}

// While loading, the helper gets no instrument, because the box is then being set from the
// instrument's own flag.
void TFrameSmRecorder::ShowBoxChange(int trace) {
  chart_frames::ShowBoxChanged(
      (trace == 1 ? LMDCheckBoxRecShow1 : LMDCheckBoxRecShow2)->isChecked(), trace,
      trace == 1 ? Series1 : Series2, m_loading ? nullptr : GetInstrument());
  Redraw();
}

void TFrameSmRecorder::ColorBoxChange(int trace) {
  chart_frames::ColorBoxChanged(trace == 1 ? LMDColorComboBoxRecColor1 : LMDColorComboBoxRecColor2,
                                trace, trace == 1 ? Series1 : Series2, GetInstrument(), this);
  Redraw();
}

// Indices 0 to 2 stand for pen widths 1 to 3, the reverse of the mapping in LoadFromInstrument.
void TFrameSmRecorder::WidthListChange(int trace) {
  (trace == 1 ? Series1 : Series2)->penWidth =
      (trace == 1 ? LMDComboBoxPlotWidth : LMDComboBoxPlotWidth2)->currentIndex() + 1;
  Redraw();
}

// AddTracePoint applies gain and offset as a point is stored, so the fields set here shape the
// points that follow. m_inEntry keeps this method from being entered again until ComputeAndShow
// has returned.
void TFrameSmRecorder::TraceEntryAccepted(int trace, bool gain) {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec || m_inEntry) return;
  m_inEntry = true;
  const bool one = trace == 1;
  if (gain)
    (one ? rec->Trace1Gain : rec->Trace2Gain) =
        (one ? FrameInputOldRecGain1 : TFrameInputOldRecGain2)->m_value;
  else
    (one ? rec->Trace1Offset : rec->Trace2Offset) =
        (one ? FrameInputOldRecVoffset1 : FrameInputOldRecVoffset2)->m_value;
  rec->ComputeAndShow();
  m_inEntry = false;
}

// The terminal is 1 for the Pos buttons and 2 for the Ref buttons, as set in the constructor's
// table.
void TFrameSmRecorder::ProbeClick(QToolButton* button, int trace, int terminal) {
  chart_frames::ProbeClicked(button, *this, GetInstrument(), Project(), trace, terminal);
}

void TFrameSmRecorder::ReleaseProbeButtons() {
  chart_frames::ReleaseButtons(
      {SpeedButtonProbe1Pos, SpeedButtonProbe1Ref, SpeedButtonProbe2Pos, SpeedButtonProbe2Ref});
}

// ---- Storage and I-View pages.

void TFrameSmRecorder::CaptureRadioClick() {
  // The entries follow the new choice even when there is no instrument to write it to.
  EnableCaptureEntries();
  if (TSmallRecInstrument* rec = GetInstrument()) rec->FrameToModel();
}

// Stored points are not touched at once: with Most Recent, a shorter duration trims a trace when
// AddTracePoint next adds to it.
void TFrameSmRecorder::CaptureEntryAccepted(bool start) {
  if (TSmallRecInstrument* rec = GetInstrument())
    (start ? rec->CaptureStart : rec->CaptureDuration) =
        (start ? FrameInputOldCaptureTimeStart : FrameInputOldCaptureDuration)->m_value;
}

// Fractions are cut off, 1500.9 becoming 1500. A lowered limit takes effect step by step, since
// AddTracePoint removes one batch per call: with a limit of 1000 that is 10 points out for 1 in.
void TFrameSmRecorder::MaxCountAccepted() {
  if (TSmallRecInstrument* rec = GetInstrument())
    rec->m_maxPoints = static_cast<std::int32_t>(std::trunc(FrameInputOldMaxCount->m_value));
}

void TFrameSmRecorder::ViewRadioClick() {
  EnableViewEntries();
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  // FrameToModel has to come first, as ApplyViewMode works from the instrument's flags and not
  // from the buttons.
  rec->FrameToModel();
  ApplyViewMode();
}

// Unlike the capture entries, a new viewing start or interval is applied to the chart immediately.
void TFrameSmRecorder::ViewEntryAccepted(bool start) {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  (start ? rec->InteractiveStart : rec->InteractiveInterval) =
      (start ? InputOldStart : InputOldInterval)->m_value;
  ApplyViewMode();
}

// The new mode shows with the next sample, when AddSample and AddTracePoint test VAutoMode.
void TFrameSmRecorder::AutoVClick() {
  if (TSmallRecInstrument* rec = GetInstrument()) rec->VAutoMode = CheckBoxAutoV->isChecked();
}

void TFrameSmRecorder::FastClick() {
  if (TSmallRecInstrument* rec = GetInstrument()) {
    rec->m_speedBeforeLooks = CheckBoxFast->isChecked();
    // The automatic flag depends on m_speedBeforeLooks, so it is worked out again once that has
    // changed.
    ApplyBottomAutomatic();
  }
}

// ---- Title bar.

void TFrameSmRecorder::LMDButtonResetClick() {
  Series1->Clear();
  Series2->Clear();
  // The origin is the last whole second seen, not the exact time: after a sample at 3.7 s it
  // becomes 3, and one at 3.8 s is then drawn at 0.8 s.
  m_timeOrigin = m_lastWholeSecond;
  Redraw();
}

void TFrameSmRecorder::SpdBtnSetupClick() {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  PageControl1->setVisible(SpdBtnSetup->isChecked());
  // Comes before SetHeight, which then uses the height found in rec->m_height.
  ShowSetupOrNormalHeight(*rec, SpdBtnSetup->isChecked());
  SetHeight(rec->m_height);
}

// A height of 20 or less is taken as collapsed, and the double click then expands the frame.
void TFrameSmRecorder::TitleDoubleClick() { ExpandOrCollapse(height() <= 20); }

// ---- Export page.

void TFrameSmRecorder::CopyToClipboardClick() { CopyChartPicture(*ChartREC); }

void TFrameSmRecorder::SaveToFileClick() { SaveChartPicture(*ChartREC, "Recorder"); }

// The signals are emptied before KeepSeries is called, so that old points do not remain beside the
// new ones.
void TFrameSmRecorder::CopySeriesToModel() {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  // Series that share the model's arrays take arrays of their own first, so that emptying the
  // signals leaves them.
  chart_frames::UnshareSeries(Series1, Series2);
  rec->ClearKeptSignals();
  chart_frames::KeepSeries(*rec, Series1, Series2);
}

// Stores what LoadFromInstrument restores: both axes and both pens. The record is created the
// first time and overwritten later.
void TFrameSmRecorder::SaveChartSettings() {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  if (!rec->m_savedChart) rec->m_savedChart = std::make_unique<RecorderSavedChart>();
  RecorderSavedChart& saved = *rec->m_savedChart;
  // The table holds references, so the assignments in the loop write straight into the saved
  // record.
  const struct {
    const CChartAxis* axis;
    RecorderSavedChart::Axis& to;
  } axes[] = {{ChartREC->BottomAxis(), saved.time}, {ChartREC->LeftAxis(), saved.volts}};
  for (const auto& a : axes)
    a.to = {a.axis->Minimum(), a.axis->Maximum(), a.axis->desiredIncrement, a.axis->automatic,
            a.axis->labelsVisible};
  const CChartSeriesQt* series[] = {Series1, Series2};
  for (int i = 0; i < 2; ++i)
    saved.pens[i] = {static_cast<std::int32_t>(series[i]->GetColor()), series[i]->penWidth,
                     series[i]->Active()};
}

void TFrameSmRecorder::CopyGraphClick() {
  TSmallRecInstrument* rec = GetInstrument();
  if (!rec) return;
  // The new graph window may switch projects, which must not take this frame away.
  const bool releasable = rec->m_frameReleasable;
  // The former value is put back at the end rather than a plain true, so a frame that was already
  // held stays held.
  rec->m_frameReleasable = false;
  // The instrument gets the current points and settings even if there is no AppServices to make
  // the graph document.
  CopySeriesToModel();
  SaveChartSettings();
  if (AppServices* app = App())
    app->CopyChartToGraphDocument(ChartREC, Series1, Series2, ChartREC->BottomAxis()->Minimum(),
                                  ChartREC->BottomAxis()->Maximum());
  rec->m_frameReleasable = releasable;
}

}  // namespace zantrax
