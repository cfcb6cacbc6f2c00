/*
 * Builds the distortion meter's frame and runs its test. The instrument object holds the settings
 * and results; the frame's handlers write the user's changes into it, and Redraw turns its
 * harmonic magnitudes into the bar, the labels and the chart. A click on Go collects the entries,
 * adds a sine source to the circuit's deck and runs a transient with a Fourier analysis. Attach
 * copies the instrument back into the controls, with m_busy set so that the handlers don't take
 * those changes for the user's. The chart outlives the frame through a copy that the destructor
 * leaves in the instrument.
 */
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/DistoMeterFrame.h"

#include "TestRunFrames.h"
#include "ViewParts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/Messages.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/MeterFrameBase.h"
#include "zantrax/instruments/DistoMeter.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/ResultTypes.h"

namespace zantrax {

const char* const kDistoNodesHelp =
    "The distortion meter needs to know where to inject its test signaland where to receive the "
    "output signal to evaluate.\n\nSpecify the input node and the output node in the drop down "
    "boxes to the left. ";
const char* const kDistoFrequencyHelp =
    "The distortion meter feeds a pure test signal into a circuit and then it measures the "
    "harmonics of that test signal in the output signal. The most common test frequencies are "
    "1kHz and 10kHz.\n\nSpecify the test frequency in the edit box to the left. ";
const char* const kDistoAmplitudeHelp =
    "The distortion meter feeds a pure test signal into a circuit and then it evaluates the "
    "harmonics of that test signal in the output signal. The test signal's amplitude is "
    "adjusted to yield the desired output level. Power amplifiers are often evaluated at 1 watt "
    "and at full output wattage.\n\nSpecify the signal voltage in the edit box to the left.";
const char* const kDistoOffsetHelp =
    "The test signal's sin wave offset.  For example, a value of 1 will result in a test signal "
    "whose sin wave's center is at 1V. ";
const char* const kDistoMeasureHelp =
    "The distortion meter can evaluates any one of the first five harmonics of in the output "
    "signal or the total harmonic distortion (THD), which evaluates the sum of the first nine "
    "harmonics.\n\nChoose the harmonics by pressing buttons on the left.";
const char* const kDistoDisplayHelp =
    "The distortion meter can display the distortion in either in a percentage (%) or in "
    "decibels (dBs). Percentages are the most common way to describe a distortion figure, but "
    "dBs offer a better view into relative  magnitudes of output signal and distortion.\n\n"
    "Choose by pressing one of the two buttons on the left.";
const char* const kDistoRangeHelp =
    "The distortion meter displays its measurements in three ways: text, a horizontally moving "
    "bar graph, and a five-bar vertical graph. The horizontal bar's length expands and "
    "contracts with the total distortion that being measured, which makes it an analog "
    "readout. When the measured distortion exceeds the meter's range, the bar changes color "
    "from its normal blue to red.\n\nPressing the \"Auto\" button overrides the fixed range and "
    "auto adjusts the range to 1.2 times the highest distortion figure reading it encounters.";

namespace {

using testrun::ByMagnitude;
using testrun::Db;
using testrun::Help;
using testrun::kFrequencyUnits;
using testrun::kNodeHint;
using testrun::Label;
using testrun::SourceNumber;
using testrun::WorkspaceProject;

constexpr CChartSeries::Color kBarColor = 0xB06000;  // a steel blue, red in the low byte

// Takes a figure already in percent, not a ratio: 5 stands for 5%, while m_barRange holds the same
// range as 0.05.
QString RangeText(double percent) { return ByMagnitude(percent, "0", "0.#", "0.##", "0.###") + "%"; }

}  // namespace

// Builds all widgets first and connects most handlers after the start values are set. The start
// values only fill the controls until Attach replaces them with the instrument's own.
TFrameDistoMeter::TFrameDistoMeter(QWidget* parent) : TInstrumentFrameBase(parent) {
  LabelTitle->setText(" Distortion Meter");
  // The label has no double-click signal to connect to, so eventFilter watches its mouse events.
  LabelTitle->installEventFilter(this);
  SpdBtnSetup = FrameButton(this, "SpdBtnSetup", "Setup", "Press to access setup options");
  SpdBtnSetup->setCheckable(true);
  SpdBtnRunTest =
      FrameButton(this, "SpdBtnRunTest", "Go", "Press to perform test| Press to begin distortion test");
  ButtonWait = FrameButton(this, "ButtonWait", "In Progress...");
  // The wait button is a notice laid over the progress bar. It starts hidden and disabled, and a
  // test run brings it up.
  ButtonWait->setEnabled(false);
  ButtonWait->hide();
  LabelMeter = Label(this, "LabelMeter", "     0", {});
  LabelMeter->setAlignment(Qt::AlignCenter);
  LMDProgressFill = new TProgressFill(this);
  LMDProgressFill->setObjectName("LMDProgressFill");
  LMDProgressFill->setToolTip("THD|Total harmonic distortion THD");
  LMDProgressFill->SetCaption("0%");
  LMDProgressFill->SetFillColor(kBarBlue);
  LMDProgressFill->SetCaptionColor(Qt::white);
  LabelMin = Label(this, "LabelMin", "", {});
  LabelMax = Label(this, "LabelMax", "5%   ", {});
  LabelMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  {
    // Four pages' tabs side by side in the frame's width.
    QFont small = PageControl->tabBar()->font();
    // The reduced size stops at 6 points, so a small system font doesn't shrink out of sight: 9
    // becomes 7, but 7 becomes 6 and not 5.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 2));
    PageControl->tabBar()->setFont(small);
    PageControl->tabBar()->setStyleSheet("QTabBar::tab { padding: 2px 4px; }");
  }

  // ---- Test Setup.
  TabSheetSetup = new QWidget;
  TabSheetSetup->setObjectName("TabSheetSetup");
  PageControl->addTab(TabSheetSetup, "Test Setup");
  QWidget* s = TabSheetSetup;
  Label(s, "LabelNodes", " Circuit Nodes ", {4, 0, 90, 14});
  Label(s, "LabelInput", "Input", {4, 16, 30, 18});
  CmbBxInput = new QComboBox(s);
  CmbBxInput->setObjectName("CmbBxInput");
  CmbBxInput->setGeometry(34, 14, 84, 20);
  Label(s, "LabelOutput", "Output", {122, 16, 38, 18});
  CmBxOutput = new QComboBox(s);
  CmBxOutput->setObjectName("CmBxOutput");
  CmBxOutput->setGeometry(160, 14, 86, 20);
  for (QComboBox* box : {CmbBxInput, CmBxOutput}) {
    box->setToolTip(kNodeHint);
    // The filter refills a list when it gets the focus, so that it offers the nets the circuit has
    // at that moment.
    box->installEventFilter(this);
  }
  HelpNodes = Help(s, "LMDSpdBtnNodesHelp", kDistoNodesHelp);
  HelpNodes->setGeometry(248, 14, 20, 20);
  TInputVFrameFreq = new TInputVFrame1(s);
  TInputVFrameFreq->setObjectName("TInputVFrameFreq");
  TInputVFrameFreq->LMDEditInputV->setToolTip("Enter test frequency");
  // The entry is a voltage entry by default; here its unit texts are replaced with those for
  // frequency. The loop is bounded by the box's item count, so kFrequencyUnits must have at least
  // that many texts, in the same order of magnitude as the items they replace.
  for (int i = 0; i < TInputVFrameFreq->LMDComboBoxVExp->count(); ++i)
    TInputVFrameFreq->LMDComboBoxVExp->setItemText(i, kFrequencyUnits[i]);
  InputVFrameAmp = new TInputVFrame1(s);
  InputVFrameAmp->setObjectName("InputVFrameAmp");
  InputVFrameOffset = new TInputVFrame1(s);
  InputVFrameOffset->setObjectName("InputVFrameOffset");
  // Only the offset may be zero or negative.
  InputVFrameOffset->m_allowZero = InputVFrameOffset->m_allowNegative = true;
  const struct {
    TInputVFrame1* entry;
    const char* name;
    const char* caption;
    const char* help;
  } entries[] = {
      {TInputVFrameFreq, "LabelFrequency", "Test Frequency", kDistoFrequencyHelp},
      {InputVFrameAmp, "LabelAmplitude", "Signal Amplitude", kDistoAmplitudeHelp},
      {InputVFrameOffset, "LabelOffset", "Signal Offset", kDistoOffsetHelp}};
  // The rows are 26 pixels apart, so the three entries sit at y = 38, 64 and 90, each with its
  // label 4 pixels and its help button 2 pixels lower.
  int y = 38;
  for (const auto& e : entries) {
    Label(s, e.name, e.caption, {4, y + 4, 66, 16});
    e.entry->setGeometry(70, y, 176, 24);
    if (e.entry != TInputVFrameFreq) e.entry->LMDEditInputV->setToolTip("Enter test signsl voltage");
    // Comparing with a std::string compares the characters. Two plain literals would be compared
    // by address, which need not match for equal texts.
    QToolButton* help = Help(s, e.name == std::string("LabelFrequency")  ? "LMDSpdBtnFreqHelp"
                                : e.name == std::string("LabelAmplitude") ? "LMDSpdBtnAmpHelp"
                                                                           : "LMDSpdBtnOffsetHelp",
                             e.help);
    help->setGeometry(248, y + 2, 20, 20);
    (e.entry == TInputVFrameFreq ? HelpFrequency
     : e.entry == InputVFrameAmp ? HelpAmplitude
                                 : HelpOffset) = help;
    y += 26;
  }
  // OnAccepted is not set yet, so these values can't reach an instrument from here.
  TInputVFrameFreq->SetValue(1000);
  InputVFrameAmp->SetValue(1);
  InputVFrameOffset->SetValue(0);

  // ---- Meter Options.
  TabSheetOptions = new QWidget;
  TabSheetOptions->setObjectName("TabSheetOptions");
  PageControl->addTab(TabSheetOptions, "Meter Options");
  QWidget* o = TabSheetOptions;
  Label(o, "LabelMeasure", "Measure", {2, 4, 46, 16});
  LMDSpdBtn2nd = FrameButton(o, "LMDSpdBtn2nd", "2nd", "2nd harmonic of fundamental");
  LMDSpdBtn3rd = FrameButton(o, "LMDSpdBtn3rd", "3rd", "3rd harmonic of fundamental");
  LMDSpdBtn4th = FrameButton(o, "LMDSpdBtn4th", "4th", "4th harmonic of fundamental");
  LMDSpdBtn5th = FrameButton(o, "LMDSpdBtn5th", "5th", "5th harmonic of fundamental");
  LMDSpdBtnTHD = FrameButton(o, "LMDSpdBtnTHD", "THD",
                        "Total Harmonic Distortion: the sum of the first nine harmonics");
  // A QButtonGroup is exclusive by default: checking one button releases the others, so
  // MeasureClick finds one of the five flags set.
  auto* measure = new QButtonGroup(this);
  int x = 50;
  for (QToolButton* b : {LMDSpdBtn2nd, LMDSpdBtn3rd, LMDSpdBtn4th, LMDSpdBtn5th, LMDSpdBtnTHD}) {
    b->setCheckable(true);
    b->setGeometry(x, 2, 32, 20);
    measure->addButton(b);
    // The clicked signal comes from the user only. Attach can call setChecked without starting
    // MeasureClick, which toggled would not allow.
    connect(b, &QToolButton::clicked, this, [this] { MeasureClick(); });
    x += 33;
  }
  LMDSpdBtnTHD->setChecked(true);
  HelpMeasure = Help(o, "LMDSpdBtnMeasureHelp", kDistoMeasureHelp);
  HelpMeasure->setGeometry(218, 2, 20, 20);
  Label(o, "LabelDisplayAs", "Display as", {2, 26, 56, 16});
  SpdBtnPercent = FrameButton(o, "SpdBtnPercent", "% Percentage");
  SpdBtnPercent->setGeometry(60, 24, 84, 20);
  LMDSpdBtndB = FrameButton(o, "LMDSpdBtndB", "dB", "Readout in Decibels");
  LMDSpdBtndB->setGeometry(146, 24, 40, 20);
  auto* unit = new QButtonGroup(this);
  for (QToolButton* b : {SpdBtnPercent, LMDSpdBtndB}) {
    b->setCheckable(true);
    unit->addButton(b);
    connect(b, &QToolButton::clicked, this, [this] { UnitClick(); });
  }
  SpdBtnPercent->setChecked(true);
  HelpDisplay = Help(o, "LMDSpdBtnDisplayHelp", kDistoDisplayHelp);
  HelpDisplay->setGeometry(218, 24, 20, 20);
  Label(o, "LabelMaximum", "Maximum", {2, 48, 56, 16});
  LMDSpinEditRange = new QSpinBox(o);
  LMDSpinEditRange->setObjectName("LMDSpinEditRange");
  LMDSpinEditRange->setGeometry(60, 46, 56, 20);
  LMDSpinEditRange->setRange(0, 100);
  // The value is set before valueChanged is connected further down, so this start value doesn't
  // run the range handler.
  LMDSpinEditRange->setValue(5);
  LabelUnits = Label(o, "LabelUnits", "%", {118, 48, 22, 16});
  LMDSpeedButtonAuto = FrameButton(o, "LMDSpeedButtonAuto", "Auto");
  LMDSpeedButtonAuto->setCheckable(true);
  LMDSpeedButtonAuto->setGeometry(146, 46, 40, 20);
  HelpRange = Help(o, "LMDSpdBtnRangeHelp", kDistoRangeHelp);
  HelpRange->setGeometry(218, 46, 20, 20);
  connect(LMDSpeedButtonAuto, &QToolButton::clicked, this, [this] { LMDSpeedButtonAutoClick(); });
  connect(LMDSpinEditRange, &QSpinBox::valueChanged, this, [this] { LMDSpinEditRangeChange(); });
  // ---- The harmonics' chart, on a page of its own so that its bars have room.
  TabSheetHarmonics = new QWidget;
  TabSheetHarmonics->setObjectName("TabSheetHarmonics");
  PageControl->addTab(TabSheetHarmonics, "Harmonics");
  Chart1 = new charts::CChart(TabSheetHarmonics);
  Chart1->setObjectName("Chart1");
  Chart1->setToolTip(
      "Display of harmonics|Displays the percentage of the total distortion that each harmonic "
      "represents");
  Chart1->titleVisible = false;
  Chart1->marginLeft = Chart1->marginRight = 1;
  Chart1->marginTop = Chart1->marginBottom = 1;
  for (charts::CChartAxis* axis : {Chart1->LeftAxis(), Chart1->BottomAxis()}) {
    QFont small = axis->labelFont;
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 2));
    axis->labelFont = small;
    axis->minorTickCount = 0;
  }
  Series1 = Chart1->AddSeries(charts::CChartSeriesQt::Kind::Bar);
  Series1->SetColor(kBarColor);
  Series1->title = "Harmonics";
  // The bottom axis starts out for a 1000 Hz test: 1.5 and 9.5 times the frequency, the same
  // limits that Redraw computes.
  Chart1->LeftAxis()->SetMinMax(0, m_barRange);
  Chart1->BottomAxis()->SetMinMax(1500, 9500);
  // The page isn't laid out by a layout, so eventFilter follows its resizes to keep the chart
  // filling it.
  TabSheetHarmonics->installEventFilter(this);

  // ---- Export.
  TabSheetExport = new QWidget;
  TabSheetExport->setObjectName("TabSheetExport");
  PageControl->addTab(TabSheetExport, "Export");
  SpdBtnCopyGraph = FrameButton(TabSheetExport, "LMDSpeedButtonCopyGraph", "Copy To Graph");
  SpdBtnCopyGraph->setGeometry(8, 8, 130, 22);
  SpdBtnSaveFile = FrameButton(TabSheetExport, "LMDSpeedButton2", "  Save to F&ile...",
                          "Press to copy graph's image to an image file");
  SpdBtnSaveFile->setGeometry(8, 34, 130, 22);
  SpdBtnClipboard = FrameButton(TabSheetExport, "LMDSpeedButton1", "  Copy to &Clipboard...",
                           "Press to copy graph's image to the clipboard");
  SpdBtnClipboard->setGeometry(8, 60, 130, 22);
  connect(SpdBtnSaveFile, &QToolButton::clicked, this, [this] { SaveToFileClick(); });
  connect(SpdBtnClipboard, &QToolButton::clicked, this, [this] { CopyToClipboardClick(); });
  connect(SpdBtnCopyGraph, &QToolButton::clicked, this, [this] { CopyToGraphClick(); });

  connect(SpdBtnSetup, &QToolButton::clicked, this, [this] { SpdBtnSetupClick(); });
  connect(SpdBtnRunTest, &QToolButton::clicked, this, [this] { SpdBtnRunTestClick(); });
  // The activated signal reports choices by the user, not changes made in code, so refilling the
  // lists doesn't count as a new choice of node.
  connect(CmbBxInput, &QComboBox::activated, this, [this] { CmbBxInputChange(); });
  connect(CmBxOutput, &QComboBox::activated, this, [this] { CmBxOutputChange(); });
  // Pairs each entry with the instrument's field it feeds. The instrument is looked up when a
  // value is accepted, not kept in the lambda, so an entry does nothing while the frame has no
  // distortion meter.
  const struct {
    TInputVFrame1* entry;
    double TDistoMeterInstrument::*field;
  } accepts[] = {{TInputVFrameFreq, &TDistoMeterInstrument::m_freq},
                 {InputVFrameAmp, &TDistoMeterInstrument::m_amp},
                 {InputVFrameOffset, &TDistoMeterInstrument::m_offset}};
  for (const auto& a : accepts)
    a.entry->OnAccepted = [this, entry = a.entry, field = a.field] {
      if (TDistoMeterInstrument* meter = DistoMeter()) meter->*field = entry->m_value;
    };
  // This comes last because resizeEvent places widgets that must all exist by then.
  resize(kDesignWidth, 208);
}

// Leaves the chart's axes, color and bars with the instrument, where the next frame's Attach finds
// them. A new frame can thus show the last result without another run.
TFrameDistoMeter::~TFrameDistoMeter() {
  // An entry that has the focus accepts once more as its widgets go: not into this frame.
  for (TInputVFrame1* entry : {TInputVFrameFreq, InputVFrameAmp, InputVFrameOffset})
    entry->OnAccepted = nullptr;
  if (TDistoMeterInstrument* meter = DistoMeter()) {
    // The copy is created the first time a frame goes and reused afterwards.
    if (!meter->m_savedChart) meter->m_savedChart = std::make_unique<SavedHarmonicChart>();
    SavedHarmonicChart& saved = *meter->m_savedChart;
    saved.xMin = Chart1->BottomAxis()->Minimum();
    saved.xMax = Chart1->BottomAxis()->Maximum();
    saved.yMin = Chart1->LeftAxis()->Minimum();
    saved.yMax = Chart1->LeftAxis()->Maximum();
    saved.color = Series1->GetColor();
    // Without this, the bars saved by an earlier frame would stay in front of the new ones.
    saved.bars.clear();
    for (int i = 0; i < Series1->Count(); ++i)
      saved.bars.push_back({Series1->XValue(i), Series1->YValue(i)});
  }
}

// Gives null when the frame has no instrument or one of another kind, so callers check the result
// before using it.
TDistoMeterInstrument* TFrameDistoMeter::DistoMeter() const {
  return dynamic_cast<TDistoMeterInstrument*>(Instrument());
}

// The instrument's own project comes first; the workspace's project serves when there is no
// instrument or it has no project.
CCircuitProject* TFrameDistoMeter::Project() const {
  TDistoMeterInstrument* meter = DistoMeter();
  CCircuitProject* own = meter ? meter->Project() : nullptr;
  return own ? own : WorkspaceProject();
}

void TFrameDistoMeter::LoadFromModel() { Attach(Project()); }

// Loads the controls from the instrument. It can run again at any time, since a press on the title
// calls it too. With a null project the node lists keep their contents, but everything else is
// still loaded.
void TFrameDistoMeter::Attach(CCircuitProject* project) {
  TDistoMeterInstrument* meter = DistoMeter();
  if (!meter) return;
  // Setting the spin box emits valueChanged at once. Without the flag, LMDSpinEditRangeChange
  // would write the value being loaded back into the instrument as if it had been typed.
  m_busy = true;
  if (const SavedHarmonicChart* saved = meter->m_savedChart.get()) {
    Chart1->BottomAxis()->SetMinMax(saved->xMin, saved->xMax);
    Chart1->LeftAxis()->SetMinMax(saved->yMin, saved->yMax);
    Series1->Clear();
    Series1->SetColor(saved->color);
    for (const SavedHarmonicChart::Bar& bar : saved->bars) Series1->AddXY(bar.x, bar.y);
  }
  if (project) {
    (void)project->FindDuplicateNetNames();
    FillNodeLists();
  }
  // An instrument that takes its nodes from a part leaves the user no choice of nodes here.
  CmbBxInput->setEnabled(!meter->m_usePart);
  CmBxOutput->setEnabled(!meter->m_usePart);
  TInputVFrameFreq->SetValue(meter->m_freq);
  InputVFrameAmp->SetValue(meter->m_amp);
  InputVFrameOffset->SetValue(meter->m_offset);
  LMDSpeedButtonAuto->setChecked(meter->m_auto);
  (meter->m_isPercentage ? SpdBtnPercent : LMDSpdBtndB)->setChecked(true);
  ShowRangeSpin();
  LMDSpinEditRange->setEnabled(!meter->m_auto);
  // THD is the fallback when no button matches. The search compares the measure's name with the
  // button captions, so a changed caption must still equal what MeasureName returns.
  QToolButton* measured = LMDSpdBtnTHD;
  const std::string name = meter->MeasureName();
  for (QToolButton* b : {LMDSpdBtn2nd, LMDSpdBtn3rd, LMDSpdBtn4th, LMDSpdBtn5th, LMDSpdBtnTHD})
    if (b->text().toStdString() == name) measured = b;
  measured->setChecked(true);
  LabelMeter->setText(QString::fromLatin1(name.c_str()));
  TInstrumentFrameBase::SetTitle(std::string(meter->Caption()));
  m_busy = false;
}

// Shows the range that belongs to the current unit. Percent and dB ranges are separate fields, so
// switching the unit and back finds the old value again.
void TFrameDistoMeter::ShowRangeSpin() {
  TDistoMeterInstrument* meter = DistoMeter();
  if (!meter) return;
  // The former state is put back rather than false, because Attach calls this in the middle of its
  // own guarded section and still has controls to set afterwards.
  const bool busy = m_busy;
  m_busy = true;
  testrun::ShowRangeSpin(*LabelUnits, *LMDSpinEditRange, meter->m_isPercentage, 0,
                         meter->m_isPercentage ? meter->m_rangePct : meter->m_rangeDb);
  m_busy = busy;
}

// Offers the project's nets without ground, and passes the instrument's two nodes along as the
// ones to select.
void TFrameDistoMeter::FillNodeLists() {
  TDistoMeterInstrument* meter = DistoMeter();
  CCircuitProject* project = Project();
  if (!meter || !project) return;
  testrun::FillNodePair(*CmbBxInput, *CmBxOutput, NetsButGround(*project),
                        meter->m_inputNode, meter->m_outputNode);
}

// Maps the two lists this frame has; any other list is ignored.
void TFrameDistoMeter::SelectListItem(FrameList list, std::string_view text) {
  QComboBox* box = list == FrameList::From ? CmbBxInput : list == FrameList::From2 ? CmBxOutput : nullptr;
  // A string_view need not end in a null character, so its length goes along with it.
  if (box) SelectComboItem(box, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// The arguments aren't needed: Redraw takes the reading and the harmonics from the instrument,
// which must be up to date before this call.
void TFrameDistoMeter::ShowReading(double, double) { Redraw(); }

// Returns false and leaves c untouched when there is no distortion meter. The range is the spin
// box's number as shown, in percent or dB according to the current unit.
bool TFrameDistoMeter::ReadControls(FrameControls& c) const {
  if (!DistoMeter()) return false;
  c.from = CmbBxInput->currentText().toStdString();
  c.from2 = CmBxOutput->currentText().toStdString();
  c.maxRange = LMDSpinEditRange->value();
  return true;
}

// These are the last values the entries accepted. Text still being typed isn't included until
// AcceptEntry has run.
bool TFrameDistoMeter::ReadSourceControls(SourceControls& c) const {
  if (!DistoMeter()) return false;
  c.frequency = TInputVFrameFreq->m_value;
  c.amplitude = InputVFrameAmp->m_value;
  c.offset = InputVFrameOffset->m_value;
  return true;
}

void TFrameDistoMeter::ShowTestRunning(bool running) {
  if (running) {
    setCursor(Qt::WaitCursor);
    ButtonWait->show();
    // The button has the same place as the progress bar, so it has to be raised to cover it.
    ButtonWait->raise();
  } else {
    unsetCursor();
    ButtonWait->setEnabled(false);
    ButtonWait->hide();
  }
}

// Draws everything from the instrument's current state: first the range and its labels, then the
// bar's fill, then the chart. The order matters, as the fill and the vertical axis both depend on
// m_barRange. In percent mode m_barRange is a ratio, in dB mode a level in dB.
void TFrameDistoMeter::Redraw() {
  TDistoMeterInstrument* meter = DistoMeter();
  if (!meter) return;
  const double r = meter->m_distortion;
  m_shownReading = r;
  const auto& h = meter->m_harmonicMag;
  // Harmonic k is stored at index k - 1, so index 0 is the fundamental that the others are divided
  // by.
  const double h1 = h[0];
  const bool percent = meter->m_isPercentage;
  // Without a fundamental there are no ratios to scale by, so the range and labels stay as they
  // were. The same test further down keeps the chart empty.
  if (h1 > 0) {
    if (meter->m_auto) {
      // The automatic range follows the largest single harmonic, not the reading. With a
      // fundamental of 1 and a largest harmonic of 0.02, x is 0.02.
      double largest = 0.0;
      for (int k = 2; k <= TDistoMeterInstrument::kHarmonics; ++k)
        largest = std::max(largest, h[static_cast<std::size_t>(k - 1)]);
      const double x = largest / h1;
      if (percent) {
        // Leaves a fifth of headroom: x = 0.02 gives a range of 0.024 and a label for 2.4%.
        m_barRange = 1.2 * x;
        const double p = 100 * m_barRange;
        LabelMax->setText(RangeText(p));
        LabelMin->setText("0%");
        m_fillMax = std::round(p);
        m_fillMin = 0;
      } else {
        // Adds 5 dB of headroom: x = 0.02 is about -34 dB, so the range ends near -29 dB and
        // begins 40 dB lower, near -69. A ratio of zero has no logarithm and takes 0 dB instead.
        const double c = x > 0 ? 20 * std::log10(x) + 5 : 0.0;
        m_barRange = c;
        LabelMax->setText(Db(c));
        LabelMin->setText(Db(c - 40));
        m_fillMax = std::round(c);
        m_fillMin = std::round(c - 40);
      }
    } else if (percent) {
      // The stored range is in percent and the bar works in ratios: 5 becomes 0.05.
      m_barRange = meter->m_rangePct * 0.01;
      LabelMax->setText(charts::FormatValue(meter->m_rangePct, "0") + "%");
      LabelMin->setText("0%");
    } else {
      m_barRange = meter->m_rangeDb;
      LabelMax->setText(Db(meter->m_rangeDb));
      LabelMin->setText(Db(meter->m_rangeDb - 40));
    }
  }
  // The bar shows the reading's place between the two labels; full at or above the range.
  int value = 0;
  if (percent) {
    LMDProgressFill->SetCaption(ByMagnitude(100 * r, "0.#", "0.##", "0.###", "0.####") + "%");
    // A range of zero would divide by zero; the bar then stays empty. Otherwise a reading of
    // 0.0125 on a range of 0.05 fills 25 percent.
    if (m_barRange != 0)
      value = r >= m_barRange ? 100 : static_cast<int>(std::floor(r / m_barRange * 100));
  } else {
    LMDProgressFill->SetCaption(r > 0 ? charts::FormatValue(20 * std::log10(r), "0.#") + "dB"
                                      : QString("0dB"));
    if (r > 0) {
      // The bar spans the 40 dB below the range. A reading of 0.01 is -40 dB; with the range at
      // -20 the scale runs from -60 to -20, so the bar is half full.
      const double level = std::floor(20 * std::log10(r));
      value = level >= m_barRange ? 100
                                  : static_cast<int>(std::floor((level - (m_barRange - 40)) / 40 * 100));
    }
  }
  // A level below the scale comes out negative: -70 dB on a scale from -60 to -20 gives -25, which
  // shows as an empty bar.
  value = std::clamp(value, 0, 100);
  LMDProgressFill->SetPercent(value);
  LMDProgressFill->SetFillColor(value < 100 ? kBarBlue : kBarRed);

  Series1->Clear();
  Series1->useYOrigin = percent;
  // An axis from 0 to 0 would have no extent, so a range that isn't positive is drawn as 0 to 1.
  // The dB axis covers the same 40 dB as the bar.
  if (percent)
    Chart1->LeftAxis()->SetMinMax(0, m_barRange > 0 ? m_barRange : 1);
  else
    Chart1->LeftAxis()->SetMinMax(m_barRange - 40, m_barRange);
  if (h1 > 0)
    for (int k = 2; k <= TDistoMeterInstrument::kHarmonics; ++k) {
      // Each bar stands at its harmonic's frequency. At 1000 Hz, a third harmonic of a hundredth
      // of the fundamental goes to x = 3000, with a height of 0.01 in percent mode or -40 in dB
      // mode. A harmonic of zero has no level in dB and gets no bar there.
      const double hk = h[static_cast<std::size_t>(k - 1)];
      if (percent) {
        Series1->AddXY(k * meter->m_freq, hk / h1);
      } else if (hk > 0) {
        const double ratio = hk / h1;
        Series1->AddXY(k * meter->m_freq, ratio > 0 ? 20 * std::log10(ratio) : 0.0);
      }
    }
  // Half a harmonic's spacing either side, so that the 2nd and the 9th show whole.
  Chart1->BottomAxis()->SetMinMax(1.5 * meter->m_freq, 9.5 * meter->m_freq);
  Chart1->RequestRepaint();
}

// Takes the node chosen in either list into the instrument. The old harmonics and reading belong
// to the former node, so they are cleared and the title is reset.
void TFrameDistoMeter::NodeChange(bool input) {
  TDistoMeterInstrument* meter = DistoMeter();
  if (!meter || m_busy) return;
  CCircuitProject* project = Project();
  if (project && project->IsInActiveSession()) {
    platform::ShowMessage(kNodesLockedMessage, "Alert");
    // The box already shows the refused choice. Filling the lists again uses the instrument's
    // nodes, which this path hasn't changed.
    FillNodeLists();
    return;
  }
  const std::string node = (input ? CmbBxInput : CmBxOutput)->currentText().toStdString();
  if (input)
    meter->SetInputNode(node);
  else
    meter->SetOutputNode(node);
  // Starts at the second harmonic; the fundamental at index 0 keeps its value.
  for (int k = 2; k <= TDistoMeterInstrument::kHarmonics; ++k)
    meter->m_harmonicMag[static_cast<std::size_t>(k - 1)] = 0.0;
  meter->m_distortion = 0.0;
  meter->SetTitle("");
}

// All five flags are rewritten on each click, so the one chosen before is cleared as well.
// ComputeReading has to come between the flags and Redraw, because Redraw shows the reading that
// it leaves in the instrument.
void TFrameDistoMeter::MeasureClick() {
  TDistoMeterInstrument* meter = DistoMeter();
  if (!meter || m_busy) return;
  meter->m_isH2 = LMDSpdBtn2nd->isChecked();
  meter->m_isH3 = LMDSpdBtn3rd->isChecked();
  meter->m_isH4 = LMDSpdBtn4th->isChecked();
  meter->m_isH5 = LMDSpdBtn5th->isChecked();
  meter->m_isTHD = LMDSpdBtnTHD->isChecked();
  meter->ComputeReading();
  Redraw();
  LabelMeter->setText(QString::fromLatin1(meter->MeasureName()));
}

// The spin box is switched to the new unit's range before the redraw. ShowRangeSpin guards itself
// with m_busy, so the changed number isn't stored as a range the user entered.
void TFrameDistoMeter::UnitClick() {
  TDistoMeterInstrument* meter = DistoMeter();
  if (!meter || m_busy) return;
  meter->m_isPercentage = SpdBtnPercent->isChecked();
  ShowRangeSpin();
  Redraw();
}

// While the range is automatic, the spin box is disabled but its stored range stays, and Redraw
// goes back to it when Auto is released.
void TFrameDistoMeter::LMDSpeedButtonAutoClick() {
  TDistoMeterInstrument* meter = DistoMeter();
  if (!meter || m_busy) return;
  meter->m_auto = LMDSpeedButtonAuto->isChecked();
  LMDSpinEditRange->setEnabled(!meter->m_auto);
  Redraw();
}

// Each unit has its own limits and its own field. In percent, 5 gives a range of 0.05; in dB, -20
// gives labels for -20 and -60.
void TFrameDistoMeter::LMDSpinEditRangeChange() {
  TDistoMeterInstrument* meter = DistoMeter();
  if (!meter || m_busy) return;
  const int v = LMDSpinEditRange->value();
  // A range of no percent, or above 0 dB, is no range: it changes nothing.
  if (meter->m_isPercentage) {
    if (v <= 0) return;
    meter->m_rangePct = v;
    m_barRange = v * 0.01;
    LabelMax->setText(RangeText(v));
    LabelMin->setText("0%");
  } else {
    if (v > 0) return;
    meter->m_rangeDb = v;
    m_barRange = v;
    LabelMax->setText(Db(v));
    LabelMin->setText(Db(v - 40));
  }
  // Without a reading there is no bar to rescale; the labels above are already up to date.
  if (meter->m_distortion > 0) Redraw();
}

void TFrameDistoMeter::SpdBtnSetupClick() {
  TDistoMeterInstrument* meter = DistoMeter();
  if (!meter) return;
  ShowSetupOrNormalHeight(*meter, SpdBtnSetup->isChecked());
  SetHeight(meter->m_height);
}

// A frame less than 16 pixels high counts as collapsed even when the instrument isn't marked so,
// and a double-click then opens it.
void TFrameDistoMeter::LabelTitleDblClick() {
  TDistoMeterInstrument* meter = DistoMeter();
  if (!meter) return;
  ExpandOrCollapse(height() < 16 || meter->IsCollapsed());
}

// Writes a SPICE voltage source from the input node to ground, node 0. The sine's arguments are
// offset, amplitude and frequency, then zero delay and zero damping. Node "in" with 0, 1 and 1000
// gives VSwp1 in 0 sin(0 1 1000 0 0), with the numbers as SourceNumber writes them.
std::string TFrameDistoMeter::SourceLine(std::string_view input, double offset, double amp,
                                         double freq) {
  return "VSwp1 " + std::string(input) + " 0 sin(" + SourceNumber(offset) + " " +
         SourceNumber(amp) + " " + SourceNumber(freq) + " 0 0)\r\n";
}

// Runs one test from the current controls. The order is fixed: the entries are accepted and copied
// into the instrument before the deck is built from it, and the Fourier analysis gets its
// parameters before the run.
void TFrameDistoMeter::SpdBtnRunTestClick() {
  TDistoMeterInstrument* meter = DistoMeter();
  // A click while its test runs (the wait is drawn before the run) starts no second one.
  if (!meter || m_testing) return;
  m_testing = true;
  // Clears m_testing on whichever return is taken, so an early exit can't leave the Go button
  // without effect.
  struct Done {
    bool& testing;
    ~Done() { testing = false; }
  } done{m_testing};
  ShowTestRunning(true);
  ButtonWait->setEnabled(true);
  // Lets Qt paint the wait button and the cursor now. Other pending events are handled here too,
  // further clicks included, which is why m_testing is set before this call.
  QApplication::processEvents();
  testrun::TestRun test;
  if (!test.Ready()) {
    ShowTestRunning(false);
    return;
  }
  CSimIF* simIF = test.SimIF();
  test.Begin(*meter);
  // Takes in text that was typed but not yet confirmed, so the test runs with the numbers on the
  // screen.
  for (TInputVFrame1* entry : {TInputVFrameFreq, InputVFrameAmp, InputVFrameOffset})
    (void)entry->AcceptEntry();
  meter->FrameToModel();
  if (meter->m_inputNode.empty()) {
    // A deck of the test source alone is one the engine refuses: no run starts.
    platform::ShowMessage("Need to specify input node", "Warning", platform::Buttons::Ok,
                          platform::Icon::Warning);
    ShowTestRunning(false);
    return;
  }
  // The circuit's own source at the input node is left out, because the test source added below
  // drives that same node.
  const CString body = test.BodyWithoutSourceAt(meter->m_inputNode);
  // All times are tied to the test signal's period, so every frequency is simulated over the same
  // number of cycles. At 1 kHz the period is 1 ms and the four times are 2 ms, 1 µs, 50 µs and 4
  // ms.
  const double period = 1.0 / meter->m_freq;
  test.UseTransient(2 * period, 0.001 * period, 0.05 * period, 4 * period);
  // Fourier analysis is switched on for this run and off again after it. Both early returns come
  // before this line, so neither leaves it on.
  simIF->SetFourierEnabled(true);
  if (CSimulation* four = simIF->GetAnalysis(ResultType::kFourier)) {
    char freq[40];
    // Nine significant digits in the shortest form: 1000 is written as 1000, and the longest
    // result fits easily in the 40 characters.
    std::snprintf(freq, sizeof freq, "%.9g", meter->m_freq);
    four->SetParamByKeyword("freq", freq);
    four->SetParamByKeyword("outpos", std::string(meter->m_outputNode));
    // The output is measured against ground.
    four->SetParamByKeyword("outneg", "0");
  }
  test.Run(std::string(body) +
           SourceLine(meter->m_inputNode, meter->m_offset, meter->m_amp, meter->m_freq));
  simIF->SetFourierEnabled(false);
  ShowTestRunning(false);
}

void TFrameDistoMeter::CopyToClipboardClick() { CopyChartPicture(*Chart1); }

void TFrameDistoMeter::CopyToGraphClick() {
  if (AppServices* app = App())
    app->CopyBarChartToGraph(Chart1, Series1, nullptr);  // bars, as the meter draws them
}

void TFrameDistoMeter::SaveToFileClick() {
  testrun::SaveChartImage(*Chart1, "Distortion.png");
}

// Places the upper rows and gives the tabs the rest. Only the bar, the maximum label and the tabs
// depend on the width or height.
void TFrameDistoMeter::resizeEvent(QResizeEvent* event) {
  TInstrumentFrameBase::resizeEvent(event);
  const int w = width();
  SpdBtnSetup->setGeometry(2, 17, 38, 15);
  SpdBtnRunTest->setGeometry(42, 17, 26, 15);
  LabelMeter->setGeometry(70, 17, 28, 15);
  LMDProgressFill->setGeometry(100, 17, w - 104, 15);
  ButtonWait->setGeometry(100, 17, w - 104, 15);
  LabelMin->setGeometry(100, 32, 100, 13);
  LabelMax->setGeometry(w - 104, 32, 100, 13);
  // A collapsed frame is lower than the 49 pixels above and below the tabs, and the result would
  // be negative without the limit.
  PageControl->setGeometry(2, 47, w - 4, std::max(0, height() - 49));
}

// Watches the title, the harmonics page and the two node lists. The events go on to the base
// class, so the widgets still handle them. Qt sends a press before a double-click, so a
// double-click on the title also attaches the workspace's project first.
bool TFrameDistoMeter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TabSheetHarmonics && event->type() == QEvent::Resize) {
    Chart1->setGeometry(0, 0, TabSheetHarmonics->width(), TabSheetHarmonics->height());
  } else if (watched == LabelTitle) {
    if (event->type() == QEvent::MouseButtonDblClick)
      LabelTitleDblClick();
    else if (event->type() == QEvent::MouseButtonPress)
      Attach(WorkspaceProject());
  } else if ((watched == CmbBxInput || watched == CmBxOutput) && event->type() == QEvent::FocusIn &&
             static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // Entering a list refills it from the schematics' nets first.
    if (CCircuitProject* project = Project()) (void)project->FindDuplicateNetNames();
    // Focus that returns from a closing drop-down doesn't reach this line. A refill at that moment
    // could disturb the choice just made before its handler runs.
    FillNodeLists();
  }
  return TInstrumentFrameBase::eventFilter(watched, event);
}

}  // namespace zantrax
