/*
 * Builds the panel of an intermodulation distortion meter, runs its two-tone test and draws the
 * result. Attach loads the controls from the TIMDistoMeterInstrument, and the handlers store
 * changes there. SpeedButtonRunClick puts two sine sources in series at the input node, requests a
 * Fourier analysis for each listed frequency and runs the deck. Redraw then shows the meter's
 * ratio as a progress bar and the magnitudes, relative to the largest, as a bar chart. m_busy
 * mutes handlers while code sets the controls; m_testing blocks a second run.
 */
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/IMDistoForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <optional>

#include "TestRunFrames.h"
#include "platform/Messages.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/MeterFrameBase.h"
#include "zantrax/instruments/IMDistoMeter.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "ViewParts.h"

namespace zantrax {

// The position is the link to the buttons: 0 input, 1 output, 2 to 6 the five source entries from
// top to bottom, 7 the Y axis, 8 the X axis. An inserted text shifts those after it.
const char* const kIMDistoHelp[9] = {
    "The Intermodulation Distortion instrument needs to know where to inject the input signalA "
    "set of nodes, an input and a reference, or voltage source can be selected.\n\nSpecify the "
    "input node and its reference or a voltage source in the drop down boxes to the left and "
    "below.",
    "The Intermodulation Distortion Meter needs to know where the output signal to be evaluated "
    "is found.\n\nSpecify the output node and its reference in the drop down boxes to the left. ",
    "The IM distortion meter feeds a pair of pure test signals into a circuit and then it "
    "evaluates the extra frequencies that the intermodulation of the test frequencies produced "
    "in the output signal.\n\nThis first test frequency should be smaller than the FB.  It may "
    "be calculated automatically depending on the test specification.",
    "The IM distortion meter feeds a pair of pure test signals into a circuit and then it "
    "evaluates the extra frequencies that the intermodulation of the test frequencies produced "
    "in the output signal.\n\nSpecify the second test frequency in the edit box to the left and "
    "Zantrax will determine the first frequency automatically.",
    "The IM distortion meter feeds a source made of a pair of pure sinusoids into a circuit and "
    "then it evaluates the extra frequencies that the intermodulation of the test frequencies "
    "produced in the output signal.\n\nSpecify the voltage amplitude of the 1st frequency "
    "component of the source in the edit box to the left.",
    "The IM distortion meter feeds a source made of a pair of pure sinusoids into a circuit and "
    "then it evaluates the extra frequencies that the intermodulation of the test frequencies "
    "produced in the output signal.\n\nSpecify the voltage amplitude of the 2nd frequency "
    "component of the source in the edit box to the left.",
    "The test signal's overall offset from zero.  For example, a value of 1 will result in a "
    "test signal whose average value is 1V. ",
    "The Intermodulation Distortion Meter's Y-axis amplitude plot can be displayed either "
    "linearly or in dB. Furthermore, it can be be autoscaled to show the entire range of "
    "amplitudes, \n\nor scaled manually with the entries in the min and max fields.  \n\n",
    "The frequency sweep's X-axis can be displayed either linearly or log scale. Furthermore, it "
    "can be be autoscaled to show the entire frequency range, \n\nor scaled manually with the "
    "entries in the min and max fields."};

namespace {

using testrun::Help;
using testrun::kFrequencyUnits;
using testrun::kNodeHint;
using testrun::Label;
using testrun::SourceNumber;
using testrun::WorkspaceProject;

constexpr CChartSeries::Color kBarColor = 0xB06000;  // a steel blue, red in the low byte
// Frequency items keep their exact double under this role, since the visible text is shortened.
constexpr int kValueRole = Qt::UserRole;


// Without a group the button switches on and off alone. In a QButtonGroup, exclusive unless told
// otherwise, pressing one button lets the others up.
QToolButton* Toggle(QWidget* parent, const char* name, const char* caption, QRect at,
                    QButtonGroup* group = nullptr) {
  QToolButton* b = FrameButton(parent, name, caption);
  b->setCheckable(true);
  b->setGeometry(at);
  if (group) group->addButton(b);
  return b;
}

QComboBox* NodeList(QWidget* parent, const char* name, QRect at) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setGeometry(at);
  box->setToolTip(kNodeHint);
  return box;
}

QLineEdit* Edit(QWidget* parent, const char* name, const char* text, QRect at) {
  auto* e = new QLineEdit(QString::fromLatin1(text), parent);
  e->setObjectName(name);
  e->setGeometry(at);
  return e;
}

// The text as a parameter value reads it, multiplier letters and all.
double ReadValue(const QString& text) { return ValueTextToDouble(text.trimmed().toStdString()); }

// A frequency as a value stores it: "6.88k" for 6880, with every digit that gives it back.
std::string StoredText(double frequency) {
  CValue value;
  value.SetReal(frequency);
  return std::string(value.GetGivenText());
}

// The item of a frequency list: the short text, the exact value with it.
QListWidgetItem* FrequencyItem(double frequency) {
  // Created without a parent; the list that receives it through addItem becomes its owner.
  auto* item = new QListWidgetItem(TIMDistoForm::FrequencyText(frequency));
  item->setData(kValueRole, frequency);
  return item;
}

}  // namespace

// Builds the whole panel, then connects the handlers, so the starting values do not reach the
// meter. Attach later replaces many of them with the meter's settings.
TIMDistoForm::TIMDistoForm(QWidget* parent) : TInstrumentFrameBase(parent) {
  LabelTitle->setText("Intermodulation Distortion Meter");
  LabelTitle->setStyleSheet("color: white; background: navy;");
  LabelTitle->setAutoFillBackground(true);
  // The title is a plain label without click signals, so eventFilter picks up its presses and
  // double clicks.
  LabelTitle->installEventFilter(this);
  SpdBtnSetup = FrameButton(this, "SpdBtnSetup", "Setup", "Press to access setup options");
  SpdBtnSetup->setCheckable(true);
  SpeedButtonRun = FrameButton(this, "SpeedButtonRun", "Run Test", "Press to begin the two-tone test");
  // Off until ChangeSettings sees two nodes other than ground, or Attach finds a meter with
  // m_usePart set.
  SpeedButtonRun->setEnabled(false);
  LabelMeter = Label(this, "LabelMeter", "Test", {});
  LabelMeter->setAlignment(Qt::AlignCenter);
  LMDProgressFill = new TProgressFill(this);
  LMDProgressFill->setObjectName("LMDProgressFill");
  LMDProgressFill->SetCaption("0%");
  LMDProgressFill->SetFillColor(kBarBlue);
  LMDProgressFill->SetCaptionColor(Qt::white);
  LabelMax = Label(this, "LabelMax", "5%   ", {});
  LabelMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label12 = Label(this, "Label12", "Freq:", {});
  ListBoxFreq2 = new QListWidget(this);
  ListBoxFreq2->setObjectName("ListBoxFreq2");
  ListBoxFreq2->setSelectionMode(QAbstractItemView::SingleSelection);
  Label(this, "LabelDisplayAs", "Display as", {2, 134, 60, 14});
  auto* unit = new QButtonGroup(this);
  SpdBtnPercent = Toggle(this, "SpdBtnPercent", "% of Peak", {2, 148, 62, 17}, unit);
  LMDSpdBtndB = Toggle(this, "LMDSpdBtndB", "dB", {66, 148, 30, 17}, unit);
  SpdBtnPercent->setChecked(true);
  Label(this, "LabelMaximum", "Maximum", {2, 167, 60, 14});
  LMDSpinEditRange = new QSpinBox(this);
  LMDSpinEditRange->setObjectName("LMDSpinEditRange");
  LMDSpinEditRange->setGeometry(2, 182, 44, 20);
  // This range suits percent, the unit chosen above. ShowRangeSpin sets the box up again when the
  // unit changes.
  LMDSpinEditRange->setRange(1, 100);
  LMDSpinEditRange->setValue(1);
  LabelUnits = Label(this, "LabelUnits", "%", {48, 184, 16, 16});
  // Belongs to no group, so it can be let up by pressing it again.
  LMDSpeedButtonAutoBars = Toggle(this, "LMDSpeedButtonAutoBars", "Auto", {64, 182, 32, 20});
  Chart2 = new charts::CChart(this);
  Chart2->setObjectName("Chart2");
  Chart2->titleVisible = false;
  Chart2->legendVisible = false;
  Chart2->marginLeft = Chart2->marginRight = 1;
  Chart2->marginTop = Chart2->marginBottom = 1;
  for (charts::CChartAxis* axis : {Chart2->LeftAxis(), Chart2->BottomAxis()}) {
    QFont small = axis->labelFont;
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 2));
    axis->labelFont = small;
    axis->minorTickCount = 0;
  }
  // The products lie some tens of Hz apart in kHz: kilohertz labels.
  Chart2->BottomAxis()->onGetLabel = [](charts::CChartAxis&, double value, QString& text) {
    text = charts::FormatValue(value / 1000, "0.##") + "k";
  };
  Series1 = Chart2->AddSeries(charts::CChartSeriesQt::Kind::Bar);
  Series1->SetColor(kBarColor);
  Series1->title = "IM Products";
  Chart2->LeftAxis()->SetMinMax(0, 0.01);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  {
    QFont small = PageControl->tabBar()->font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 2));
    PageControl->tabBar()->setFont(small);
    PageControl->tabBar()->setStyleSheet("QTabBar::tab { padding: 2px 3px; }");
  }
  // The sheet is passed by reference, so the member is set along with the local name. It starts
  // without a parent, and addTab hands it to the tab widget.
  auto page = [this](QWidget*& sheet, const char* name, const char* caption) {
    sheet = new QWidget;
    sheet->setObjectName(name);
    PageControl->addTab(sheet, caption);
    return sheet;
  };
  // Also collects the buttons in HelpButtons, in the order in which they are made.
  auto help = [this](QWidget* parent, const char* name, int index, QRect at) {
    QToolButton* b = Help(parent, name, kIMDistoHelp[index]);
    b->setGeometry(at);
    HelpButtons.push_back(b);
  };

  // ---- Input / Output: both references are ground, no source part can be chosen.
  QWidget* io = page(TabSheetInOut, "TabSheetInOut", "Input / Output");
  Label(io, "LabelIn", " Input ", {4, 2, 60, 14});
  CmbBxInPos = NodeList(io, "CmbBxInPos", {4, 18, 110, 20});
  CmbBxInRef = NodeList(io, "CmbBxInRef", {118, 18, 110, 20});
  LMDRadioButtonUseNodes = new QRadioButton("Input Nodes", io);
  LMDRadioButtonUseNodes->setObjectName("LMDRadioButtonUseNodes");
  LMDRadioButtonUseNodes->setGeometry(4, 40, 100, 18);
  LMDRadioButtonUseNodes->setChecked(true);
  CmbBxSource = NodeList(io, "CmbBxSource", {118, 40, 110, 20});
  help(io, "HelpInput", 0, {232, 18, 20, 20});
  Label(io, "LabelOut", " Output ", {4, 66, 60, 14});
  Label(io, "LabelOutputAt", "Output at", {4, 84, 50, 16});
  CmbBxOutPos = NodeList(io, "CmbBxOutPos", {56, 82, 86, 20});
  CmbBxOutRef = NodeList(io, "CmbBxOutRef", {146, 82, 82, 20});
  help(io, "HelpOutput", 1, {232, 82, 20, 20});
  // Ground is the one choice for the references, which matches the deck of the test: its sources
  // and outputs are taken against node 0.
  for (QComboBox* ref : {CmbBxInRef, CmbBxOutRef}) ref->addItem("0");
  for (QWidget* off : std::initializer_list<QWidget*>{CmbBxInRef, CmbBxOutRef, CmbBxSource,
                                                      LMDRadioButtonUseNodes})
    off->setEnabled(false);
  // The filter refills these two lists when they get the focus.
  for (QComboBox* box : {CmbBxInPos, CmbBxOutPos}) box->installEventFilter(this);

  // ---- Source.
  QWidget* src = page(TabSheetSource, "TabSheetSource", "Source");
  Label(src, "LabelPresetUsing", "Preset Using", {4, 4, 70, 16});
  LMDSpeedButtonSMPTEsource = FrameButton(src, "LMDSpeedButtonSMPTEsource", "SMPTE");
  LMDSpeedButtonSMPTEsource->setGeometry(76, 2, 56, 20);
  LMDSpeedButtonCCIFsource = FrameButton(src, "LMDSpeedButtonCCIFsource", "CCIF");
  LMDSpeedButtonCCIFsource->setGeometry(136, 2, 56, 20);
  // Each row points to the member that receives its entry, so the loop below can create five
  // entries with one body.
  const struct {
    TInputVFrame1** entry;
    const char* name;
    const char* label;
    const char* caption;
    bool frequency, signed_;
  } entries[] = {{&InputVFrameFreqA, "InputVFrameFreqA", "LabelFA", "Frequency FA", true, false},
                 {&InputVFrameFreqB, "InputVFrameFreqB", "LabelFB", "Frequency FB", true, false},
                 {&InputVFrameAmpA, "InputVFrameAmpA", "LabelA", "Amplitude A", false, false},
                 {&InputVFrameAmpB, "InputVFrameAmpB", "LabelB", "Amplitude B", false, true},
                 {&InputVFrameOffset, "InputVFrameOffset", "LabelOffset", "Signal Offset", false,
                  true}};
  int y = 26;
  // Counts on from the two help texts of the first page: Frequency FA gets 2, FB 3, Amplitude A 4,
  // B 5 and the offset 6. The rows must keep the order of the texts.
  int helpIndex = 2;
  for (const auto& e : entries) {
    Label(src, e.label, e.caption, {4, y + 4, 70, 16});
    auto* entry = new TInputVFrame1(src);
    entry->setObjectName(e.name);
    entry->setGeometry(76, y, 152, 24);
    // Amplitude B and the offset may be zero or negative; the frequencies and amplitude A may not.
    // The run divides by the lower frequency, so a zero there would leave it without a period.
    entry->m_allowZero = entry->m_allowNegative = e.signed_;
    if (e.frequency) {
      entry->LMDEditInputV->setToolTip("Enter test frequency");
      // The unit texts are replaced in place, which leaves the number and order of the multipliers
      // as they were. kFrequencyUnits needs at least as many texts as the box has items.
      for (int i = 0; i < entry->LMDComboBoxVExp->count(); ++i)
        entry->LMDComboBoxVExp->setItemText(i, kFrequencyUnits[i]);
    } else {
      entry->LMDEditInputV->setToolTip("Enter test signsl voltage");
    }
    help(src, "HelpSource", helpIndex++, {232, y + 2, 20, 20});
    *e.entry = entry;
    y += 26;
  }
  InputVFrameFreqA->SetValue(8000);
  InputVFrameFreqB->SetValue(7000);
  InputVFrameAmpA->SetValue(1);
  InputVFrameAmpB->SetValue(1);
  InputVFrameOffset->SetValue(0);

  // ---- Test Setup: the frequencies to measure.
  QWidget* test = page(TabSheetTest, "TabSheetTest", "Test Setup");
  Label(test, "LabelPreset", "Preset", {4, 4, 40, 16});
  LMDSpeedButtonSMPTE = FrameButton(test, "LMDSpeedButtonSMPTE", "SMPTE");
  LMDSpeedButtonSMPTE->setGeometry(46, 2, 50, 20);
  LMDSpeedButtonCCIF = FrameButton(test, "LMDSpeedButtonCCIF", "CCIF");
  LMDSpeedButtonCCIF->setGeometry(98, 2, 50, 20);
  LMDSpeedButton4 = FrameButton(test, "LMDSpeedButton4", "Manual");
  LMDSpeedButton4->setGeometry(150, 2, 50, 20);
  LMDSpeedButton4->setEnabled(false);
  LMDRadioButton1 = new QRadioButton("Set Specific Frequencies", test);
  LMDRadioButton1->setObjectName("LMDRadioButton1");
  LMDRadioButton1->setGeometry(4, 24, 150, 18);
  LMDRadioButton1->setChecked(true);
  LMDRadioButtonFFT = new QRadioButton("Use Spectrum Analyzer", test);
  LMDRadioButtonFFT->setObjectName("LMDRadioButtonFFT");
  LMDRadioButtonFFT->setGeometry(4, 106, 150, 18);
  LMDRadioButtonFFT->setEnabled(false);
  ListBoxFrequencies = new QListWidget(test);
  ListBoxFrequencies->setObjectName("ListBoxFrequencies");
  ListBoxFrequencies->setGeometry(4, 44, 90, 60);
  // Several rows can be marked, and RemoveFreqClick deletes them together.
  ListBoxFrequencies->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // QListWidget sorts by the visible text and not by the number, so FillMeasuredFrequencies sorts
  // again by value.
  ListBoxFrequencies->setSortingEnabled(true);
  InputVFrameNewFreq = new TInputVFrame1(test);
  InputVFrameNewFreq->setObjectName("InputVFrameNewFreq");
  InputVFrameNewFreq->setGeometry(98, 44, 150, 24);
  for (int i = 0; i < InputVFrameNewFreq->LMDComboBoxVExp->count(); ++i)
    InputVFrameNewFreq->LMDComboBoxVExp->setItemText(i, kFrequencyUnits[i]);
  InputVFrameNewFreq->SetValue(1000);
  LMDSpeedButtonAddFreq = FrameButton(test, "LMDSpeedButtonAddFreq", "Add");
  LMDSpeedButtonAddFreq->setGeometry(98, 72, 50, 20);
  LMDSpeedButtonRemoveFreq = FrameButton(test, "LMDSpeedButtonRemoveFreq", "Remove");
  LMDSpeedButtonRemoveFreq->setGeometry(152, 72, 56, 20);
  Label(test, "Label14", "Fundamental Freq.", {4, 126, 90, 16});
  FrameInputOldFundamentalFreq = new TInputVFrame1(test);
  FrameInputOldFundamentalFreq->setObjectName("FrameInputOldFundamentalFreq");
  FrameInputOldFundamentalFreq->setGeometry(98, 124, 150, 24);
  FrameInputOldFundamentalFreq->setEnabled(false);
  Label(test, "Label17", "# Intervals", {4, 152, 90, 16});
  ComboBoxNumIntervals = new QComboBox(test);
  ComboBoxNumIntervals->setObjectName("ComboBoxNumIntervals");
  ComboBoxNumIntervals->setGeometry(98, 150, 80, 20);
  // Nine powers of two, from 64 to 16384.
  for (int n = 64; n <= 16384; n *= 2) ComboBoxNumIntervals->addItem(QString::number(n));
  ComboBoxNumIntervals->setEnabled(false);

  // ---- Graph: the axes of the spectrum chart, which stays hidden.
  QWidget* graph = page(TabSheetGraph, "TabSheetGraph", "Graph");
  Label(graph, "LabelYAxis", " Amplitude (Y Axis) ", {4, 2, 110, 14});
  auto* yUnit = new QButtonGroup(this);
  SpeedButtonDB = Toggle(graph, "SpeedButtonDB", "dB", {4, 18, 44, 18}, yUnit);
  SpeedButtonDB->setToolTip("Amplitude in DB, or 20* log(mag)");
  SpeedButtonYLinear = Toggle(graph, "SpeedButtonYLinear", "Linear", {50, 18, 44, 18}, yUnit);
  SpeedButtonDB->setChecked(true);
  auto* yAuto = new QButtonGroup(this);
  // Not exclusive, so both buttons may be up at once. The two connections further down keep them
  // from being down together.
  yAuto->setExclusive(false);
  LMDSpeedButtonAuto = Toggle(graph, "LMDSpeedButtonAuto", "Auto", {100, 18, 44, 18}, yAuto);
  LMDSpeedButtonManual = Toggle(graph, "LMDSpeedButtonManual", "Manual", {146, 18, 50, 18}, yAuto);
  help(graph, "HelpYAxis", 7, {232, 18, 20, 20});
  Label(graph, "LabelMin", "Min.", {4, 42, 26, 16});
  LMDEditMin = Edit(graph, "LMDEditMin", "-20", {30, 40, 60, 20});
  Label(graph, "LabelMaxY", "Max.", {94, 42, 26, 16});
  LMDEditMax = Edit(graph, "LMDEditMax", "10", {120, 40, 60, 20});
  LMDSpeedButtonEditMinMax = FrameButton(graph, "LMDSpeedButtonEditMinMax", "Apply");
  LMDSpeedButtonEditMinMax->setGeometry(184, 40, 44, 20);
  Label(graph, "LabelXAxis", " X-Axis ", {4, 66, 60, 14});
  auto* xScale = new QButtonGroup(this);
  SpeedButtonLog = Toggle(graph, "SpeedButtonLog", "Log", {4, 82, 44, 18}, xScale);
  SpeedButtonXLinear = Toggle(graph, "SpeedButtonXLinear", "Linear", {50, 82, 44, 18}, xScale);
  SpeedButtonLog->setChecked(true);
  auto* xAuto = new QButtonGroup(this);
  LMDSpeedButtonXauto = Toggle(graph, "LMDSpeedButtonXauto", "Auto", {100, 82, 44, 18}, xAuto);
  LMDSpeedButton3 = Toggle(graph, "LMDSpeedButton3", "Manual", {146, 82, 50, 18}, xAuto);
  LMDSpeedButtonXauto->setChecked(true);
  help(graph, "HelpXAxis", 8, {232, 82, 20, 20});
  Label(graph, "LabelFreqMin", "Min.", {4, 106, 26, 16});
  LMDEditFreqMin = Edit(graph, "LMDEditFreqMin", "1k", {30, 104, 60, 20});
  Label(graph, "LabelFreqMax", "Max.", {94, 106, 26, 16});
  LMDEditFreqMax = Edit(graph, "LMDEditFreqMax", "1Meg", {120, 104, 60, 20});
  LMDSpeedButtonXminmaxApply = FrameButton(graph, "LMDSpeedButtonXminmaxApply", "Apply");
  LMDSpeedButtonXminmaxApply->setGeometry(184, 104, 44, 20);
  // While one of these edits has the focus, eventFilter takes the main window's edit shortcuts
  // away.
  for (QLineEdit* e : {LMDEditMin, LMDEditMax, LMDEditFreqMin, LMDEditFreqMax})
    e->installEventFilter(this);
  // The axis handlers of this page set up this chart, while the visible bars are in Chart2.
  Chart1 = new charts::CChart(graph);
  Chart1->setObjectName("Chart1");
  SeriesBar = Chart1->AddSeries(charts::CChartSeriesQt::Kind::Bar);
  SeriesLine = Chart1->AddSeries(charts::CChartSeriesQt::Kind::Line);
  Chart1->hide();
  ButtonSpectrum = FrameButton(graph, "ButtonSpectrum", "Spectrum...");
  ButtonSpectrum->setEnabled(false);
  ButtonSpectrum->hide();

  // ---- Export.
  QWidget* ex = page(TabSheetExport, "TabSheetExport", "Export");
  SpdBtnCopyGraph = FrameButton(ex, "LMDSpeedButtonCopyGraph", "Copy To Graph");
  SpdBtnCopyGraph->setGeometry(8, 8, 130, 22);
  SpdBtnSaveFile = FrameButton(ex, "LMDSpeedButton2", "  Save to F&ile...",
                          "Press to copy graph's image to an image file");
  SpdBtnSaveFile->setGeometry(8, 34, 130, 22);
  SpdBtnClipboard = FrameButton(ex, "LMDSpeedButton1", "  Copy to &Clipboard...",
                           "Press to copy graph's image to the clipboard");
  SpdBtnClipboard->setGeometry(8, 60, 130, 22);

  // Binds a button to a member function without arguments; handlers that need one are connected
  // separately below.
  auto click = [this](QToolButton* b, void (TIMDistoForm::*handler)()) {
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  click(SpdBtnSetup, &TIMDistoForm::SpdBtnSetupClick);
  click(SpeedButtonRun, &TIMDistoForm::SpeedButtonRunClick);
  // Percent and dB share one handler, which looks at the percent button to learn the unit.
  click(SpdBtnPercent, &TIMDistoForm::SpdBtnPercentClick);
  click(LMDSpdBtndB, &TIMDistoForm::SpdBtnPercentClick);
  click(LMDSpeedButtonAutoBars, &TIMDistoForm::LMDSpeedButtonAutoBarsClick);
  click(LMDSpeedButtonAddFreq, &TIMDistoForm::AddFreqClick);
  click(LMDSpeedButtonRemoveFreq, &TIMDistoForm::RemoveFreqClick);
  click(LMDSpeedButtonEditMinMax, &TIMDistoForm::YApplyClick);
  click(LMDSpeedButtonXminmaxApply, &TIMDistoForm::XApplyClick);
  click(SpeedButtonLog, &TIMDistoForm::XScaleClick);
  click(SpeedButtonXLinear, &TIMDistoForm::XScaleClick);
  click(SpeedButtonDB, &TIMDistoForm::YUnitClick);
  click(SpeedButtonYLinear, &TIMDistoForm::YUnitClick);
  click(LMDSpeedButtonXauto, &TIMDistoForm::XAutoClick);
  click(LMDSpeedButton3, &TIMDistoForm::XAutoClick);
  click(SpdBtnCopyGraph, &TIMDistoForm::CopyToGraphClick);
  click(SpdBtnSaveFile, &TIMDistoForm::SaveToFileClick);
  click(SpdBtnClipboard, &TIMDistoForm::CopyToClipboardClick);
  // "Auto" and "Manual" of the Y axis: pressing one lets the other up.
  connect(LMDSpeedButtonAuto, &QToolButton::clicked, this, [this] {
    // Auto going down lets Manual up; Auto going up leaves Manual as it is.
    LMDSpeedButtonManual->setChecked(!LMDSpeedButtonAuto->isChecked() && LMDSpeedButtonManual->isChecked());
    YAutoClick();
  });
  connect(LMDSpeedButtonManual, &QToolButton::clicked, this, [this] {
    // Letting Manual up does not press Auto. YAutoClick counts both buttons up as not automatic.
    if (LMDSpeedButtonManual->isChecked()) LMDSpeedButtonAuto->setChecked(false);
    YAutoClick();
  });
  // true stands for the SMPTE preset and false for CCIF, here and in ListPresetClick.
  connect(LMDSpeedButtonSMPTEsource, &QToolButton::clicked, this, [this] { SourcePresetClick(true); });
  connect(LMDSpeedButtonCCIFsource, &QToolButton::clicked, this, [this] { SourcePresetClick(false); });
  connect(LMDSpeedButtonSMPTE, &QToolButton::clicked, this, [this] { ListPresetClick(true); });
  connect(LMDSpeedButtonCCIF, &QToolButton::clicked, this, [this] { ListPresetClick(false); });
  connect(LMDRadioButton1, &QRadioButton::clicked, this, [this] {
    if (TIMDistoMeterInstrument* meter = Meter()) meter->m_useSpectrum = false;
  });
  connect(CmbBxInPos, &QComboBox::activated, this, [this] { ChangeSettings(); });
  connect(CmbBxOutPos, &QComboBox::activated, this, [this] { ChangeSettings(); });
  connect(ListBoxFreq2, &QListWidget::itemClicked, this, [this] { ListBoxFreq2Click(); });
  // valueChanged is raised by setValue in code as well as by the user, so code that sets the box
  // must hold m_busy meanwhile, as ShowRangeSpin does.
  connect(LMDSpinEditRange, &QSpinBox::valueChanged, this, [this] { LMDSpinEditRangeChange(); });
  // Comes last because resizeEvent places the widgets created above.
  resize(kDesignWidth, 401);
}

TIMDistoForm::~TIMDistoForm() {
  // An edit that has the focus as the form goes gives the edit keys back now: its focus is
  // lost when this form is gone.
  bool focused = false;
  for (QLineEdit* e : {LMDEditMin, LMDEditMax, LMDEditFreqMin, LMDEditFreqMax}) {
    // Without the filter, the loss of focus during destruction can no longer call into this form.
    e->removeEventFilter(this);
    focused = focused || e->hasFocus();
  }
  if (auto& restore = InstrumentViewsContext::Get().restoreEditShortcuts; focused && restore) restore();
}

// Looks for the meter through the form's own link first and may still return null, which the
// handlers test for.
TIMDistoMeterInstrument* TIMDistoForm::Meter() const {
  if (auto* own = dynamic_cast<TIMDistoMeterInstrument*>(Instrument())) return own;
  // A form whose link is gone reaches its meter through the active project.
  CCircuitProject* project = WorkspaceProject();
  // The project knows its frames as InstrumentFrame, so the pointer is converted before the
  // search.
  const InstrumentFrame* self = this;
  return project ? dynamic_cast<TIMDistoMeterInstrument*>(project->FindInstrumentByFrame(self))
                 : nullptr;
}

// The meter's own project goes first; the active one stands in when there is no meter or it has no
// project.
CCircuitProject* TIMDistoForm::Project() const {
  TIMDistoMeterInstrument* meter = Meter();
  CCircuitProject* own = meter ? meter->Project() : nullptr;
  return own ? own : WorkspaceProject();
}

// The sign is dropped because a difference of tones can come out negative: 2 * 1000 - 7000 is
// listed as 5000 Hz.
QString TIMDistoForm::FrequencyText(double frequency) {
  return Text(FormatEngineeringShort(std::fabs(frequency), false));
}

// Gives the exact value stored with the item, or reads the text if none is stored. A row that does
// not exist gives 0. The exact value matters, as frequencies are compared with == after a run.
double TIMDistoForm::ItemFrequency(int row, bool measured) const {
  const QListWidgetItem* item = (measured ? ListBoxFreq2 : ListBoxFrequencies)->item(row);
  if (!item) return 0.0;
  const QVariant exact = item->data(kValueRole);
  return exact.isValid() ? exact.toDouble() : ReadValue(item->text());
}

void TIMDistoForm::LoadFromModel() { Attach(Project()); }

// Loads the meter into the controls. Without a project the node lists, source entries and auto
// buttons are skipped, while the Y limits, units and range still follow the meter.
void TIMDistoForm::Attach(CCircuitProject* project) {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter) return;
  // Held to the end of the load, so that handlers raised by setting a control do not write
  // half-loaded values back to the meter.
  m_busy = true;
  if (project) {
    (void)project->FindDuplicateNetNames();
    FillNodeLists();
    LMDRadioButtonFFT->setChecked(meter->m_useSpectrum);
    InputVFrameFreqA->SetValue(meter->m_freqA);
    InputVFrameAmpA->SetValue(meter->m_ampA);
    InputVFrameFreqB->SetValue(meter->m_freqB);
    InputVFrameAmpB->SetValue(meter->m_ampB);
    InputVFrameOffset->SetValue(meter->m_offset);
    LMDSpeedButtonAuto->setChecked(meter->m_autoY);
    LMDSpeedButtonXauto->setChecked(meter->m_autoX);
    LMDSpeedButton3->setChecked(!meter->m_autoX);
    LMDSpeedButtonAutoBars->setChecked(meter->m_autoBars);
    for (QWidget* w : std::initializer_list<QWidget*>{LMDEditMin, LMDEditMax, LMDSpeedButtonEditMinMax})
      w->setEnabled(!meter->m_autoY);
    for (QWidget* w : std::initializer_list<QWidget*>{LMDEditFreqMin, LMDEditFreqMax,
                                                      LMDSpeedButtonXminmaxApply})
      w->setEnabled(!meter->m_autoX);
  }
  // A meter with m_usePart set has no use for the node lists and can run at once.
  if (meter->m_usePart) {
    CmbBxInPos->setEnabled(false);
    CmbBxOutPos->setEnabled(false);
    SpeedButtonRun->setEnabled(true);
  }
  // Up to 15 significant digits, so a limit such as 0.1 shows as typed.
  LMDEditMin->setText(QString::number(meter->m_yMin, 'g', 15));
  LMDEditMax->setText(QString::number(meter->m_yMax, 'g', 15));
  (meter->m_yLinear ? SpeedButtonYLinear : SpeedButtonDB)->setChecked(true);
  (meter->m_xLinear ? SpeedButtonXLinear : SpeedButtonLog)->setChecked(true);
  (meter->m_isPercentage ? SpdBtnPercent : LMDSpdBtndB)->setChecked(true);
  // Needs the meter's unit and not the buttons, and it leaves m_busy set for the rest of this
  // method.
  ShowRangeSpin();
  TInstrumentFrameBase::SetTitle(std::string(meter->Caption()));
  m_busy = false;
}

void TIMDistoForm::FillNodeLists() {
  TIMDistoMeterInstrument* meter = Meter();
  CCircuitProject* project = Project();
  if (!meter || !project) return;
  QStringList nets = NetsButGround(*project);
  // Sorted without regard to case, so "out" and "OUT2" stand together.
  nets.sort(Qt::CaseInsensitive);
  testrun::FillNodePair(*CmbBxInPos, *CmbBxOutPos, nets, meter->m_inputNode, meter->m_outputNode);
}

// The input and output node lists are the two that can be chosen from; a request for a reference
// list does nothing.
void TIMDistoForm::SelectListItem(FrameList list, std::string_view text) {
  QComboBox* box = list == FrameList::From ? CmbBxInPos : list == FrameList::From2 ? CmbBxOutPos : nullptr;
  if (box) SelectComboItem(box, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Both values are ignored: Redraw takes the ratio and the magnitudes from the meter itself.
void TIMDistoForm::ShowReading(double, double) { Redraw(); }

// Returns false and leaves c untouched without a meter. The nodes are taken from the lists, so
// what is visible there counts.
bool TIMDistoForm::ReadControls(FrameControls& c) const {
  if (!Meter()) return false;
  c.from = CmbBxInPos->currentText().toStdString();
  c.from2 = CmbBxOutPos->currentText().toStdString();
  c.autoY = LMDSpeedButtonAuto->isChecked();
  c.autoX = LMDSpeedButtonXauto->isChecked();
  c.spectrum = LMDRadioButtonFFT->isChecked();
  return true;
}

// The first pair is tone A and the second tone B, as they stand in the entries. The ordering by
// frequency happens later, in SpeedButtonRunClick.
bool TIMDistoForm::ReadSourceControls(SourceControls& c) const {
  if (!Meter()) return false;
  c.frequency = InputVFrameFreqA->m_value;
  c.amplitude = InputVFrameAmpA->m_value;
  c.frequency2 = InputVFrameFreqB->m_value;
  c.amplitude2 = InputVFrameAmpB->m_value;
  c.offset = InputVFrameOffset->m_value;
  return true;
}

// Stores the chosen nodes in the meter. During an active session it shows a message and refills
// the lists instead. The X axis handlers end here too.
void TIMDistoForm::ChangeSettings() {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter || m_busy) return;
  CCircuitProject* project = Project();
  if (project && project->IsInActiveSession()) {
    platform::ShowMessage(kNodesLockedMessage, "Alert");
    FillNodeLists();
    return;
  }
  const QString in = CmbBxInPos->currentText(), out = CmbBxOutPos->currentText();
  meter->SetInputNode(in.toStdString());
  meter->SetOutputNode(out.toStdString());
  // A test needs a driven and a measured node, so ground in either list disables Run.
  SpeedButtonRun->setEnabled(in != "0" && out != "0");
  meter->SetTitle("");
}

// SMPTE gives 60 Hz and 7 kHz at amplitudes 1 and 0.25, a ratio of 4 to 1; CCIF gives 13 and 14
// kHz at equal amplitude. Just the entries change here, and the run copies them to the meter.
void TIMDistoForm::SourcePresetClick(bool smpte) {
  InputVFrameFreqA->SetValue(smpte ? 60 : 13000);
  InputVFrameFreqB->SetValue(smpte ? 7000 : 14000);
  InputVFrameAmpA->SetValue(1);
  InputVFrameAmpB->SetValue(smpte ? 0.25 : 1);
}

// Replaces the list with the tones' products, computed from the entries as they are now, so the
// source has to be set first. SMPTE takes A as the low tone: 60 and 7000 give 6880, 6940, 7000,
// 7060 and 7120. CCIF with 13000 and 14000 gives 11000 to 16000 in steps of 1000, and its set
// stays the same if A and B are exchanged.
void TIMDistoForm::ListPresetClick(bool smpte) {
  const double a = InputVFrameFreqA->m_value, b = InputVFrameFreqB->m_value;
  const std::vector<double> products =
      smpte ? std::vector<double>{b - 2 * a, b - a, b, b + a, b + 2 * a}
            : std::vector<double>{3 * a - 2 * b, 2 * a - b, b, a, 2 * b - a, 3 * b - 2 * a};
  ListBoxFrequencies->clear();
  for (double f : products) ListBoxFrequencies->addItem(FrequencyItem(std::fabs(f)));
}

// An entry that does not accept its text adds nothing. A frequency already listed is not looked
// for, so it can appear twice.
void TIMDistoForm::AddFreqClick() {
  if (!InputVFrameNewFreq->AcceptEntry()) return;
  ListBoxFrequencies->addItem(FrequencyItem(InputVFrameNewFreq->m_value));
}

void TIMDistoForm::RemoveFreqClick() {
  // Deleting a QListWidgetItem takes it out of its list. selectedItems returns a separate list of
  // pointers, so the loop is not disturbed by the removal.
  for (QListWidgetItem* item : ListBoxFrequencies->selectedItems()) delete item;
}

// Copies the list of the setup page into the one beside the chart, in numerical order. The copy
// stays as it was at the start of the run, even if the setup list is edited later.
void TIMDistoForm::FillMeasuredFrequencies() {
  std::vector<double> values;
  for (int i = 0; i < ListBoxFrequencies->count(); ++i) values.push_back(ItemFrequency(i, false));
  std::sort(values.begin(), values.end());
  ListBoxFreq2->clear();
  for (double f : values) ListBoxFreq2->addItem(FrequencyItem(f));
}

// Runs the test from start to end: take over the entries, order the tones, write the deck, run it
// and select the last reading. The early returns leave the previous measurements in place, since
// these are cleared only shortly before the run.
void TIMDistoForm::SpeedButtonRunClick() {
  TIMDistoMeterInstrument* meter = Meter();
  // A click while its test runs starts no second one.
  if (!meter || m_testing) return;
  m_testing = true;
  // Its destructor clears the flag and the cursor on each way out, early returns included. It is
  // declared before the TestRun, so it is destroyed after it and the button stays blocked until
  // the run has been wound up.
  struct Done {
    QWidget* form;
    bool& testing;
    ~Done() {
      testing = false;
      form->unsetCursor();
    }
  } done{this, m_testing};
  setCursor(Qt::WaitCursor);
  testrun::TestRun test;
  if (!test.Ready()) return;
  test.Begin(*meter);
  for (TInputVFrame1* entry : {InputVFrameFreqA, InputVFrameFreqB, InputVFrameAmpA, InputVFrameAmpB})
    (void)entry->AcceptEntry();
  // Follows the AcceptEntry calls, so that text still being typed is taken over before the meter
  // reads the controls.
  meter->FrameToModel();
  if (meter->m_inputNode.empty()) {
    // A deck of the sources alone is one the engine refuses: no run starts.
    platform::ShowMessage("Need to specify input node", "Warning", platform::Buttons::Ok,
                          platform::Icon::Warning);
    return;
  }
  // The circuit without its source at the input node, since the two tones take that place; two
  // voltage sources across the same nodes would contradict each other.
  const CString body = test.BodyWithoutSourceAt(meter->m_inputNode);
  // The lower tone first, each with its own amplitude.
  double f1 = InputVFrameFreqA->m_value, a1 = InputVFrameAmpA->m_value;
  double f2 = InputVFrameFreqB->m_value, a2 = InputVFrameAmpB->m_value;
  // The period below comes from f1, which must therefore be the lower tone. The starting values of
  // 8000 and 7000 Hz are exchanged here, amplitudes included.
  if (f1 > f2) {
    std::swap(f1, f2);
    std::swap(a1, a2);
    // The entries show the tones as they run, so that the meter takes them as they stand.
    InputVFrameFreqA->SetValue(f1);
    InputVFrameAmpA->SetValue(a1);
    InputVFrameFreqB->SetValue(f2);
    InputVFrameAmpB->SetValue(a2);
  }
  meter->m_lowTone = meter->m_freqA = f1;
  meter->m_highTone = meter->m_freqB = f2;
  meter->m_ampA = a1;
  meter->m_ampB = a2;
  const double offset = InputVFrameOffset->m_value;
  // Done before the run, so the list beside the chart holds the frequencies the deck asks for.
  FillMeasuredFrequencies();
  // Times follow the period of the lower tone. At 60 Hz it is 16.67 ms, and the four arguments
  // become 33.3 ms, 3.33 us, 3.33 us and 66.7 ms. A shorter period would not hold a whole cycle of
  // that tone.
  const double period = 1.0 / f1;
  test.SwitchAnalysesOff();
  test.UseTransient(2 * period, 0.0002 * period, 0.0002 * period, 4 * period);
  std::string deck = std::string(body);
  // The higher tone runs from the extra node nZZ to ground, and the source added next runs from
  // the input node to nZZ. In series their voltages add up, so the input node carries the sum of
  // both tones.
  deck += "VSwp2 nZZ 0 sin(" + SourceNumber(0.0) + " " + SourceNumber(a2) + " " +
          SourceNumber(f2) + " 0 0)\r\n";
  // The offset is given to this source alone; in both it would count twice at the input node.
  deck += "VSwp1 " + std::string(meter->m_inputNode) + " nZZ sin(" + SourceNumber(offset) + " " +
          SourceNumber(a1) + " " + SourceNumber(f1) + " 0 0)\r\n";
  Series1->Clear();
  meter->m_useSpectrum = false;
  // Empties the former results before the loop fills m_freqs again; otherwise old frequencies
  // would stay ahead of the new ones.
  meter->ClearMeasurements();
  // One .fourier line and one m_freqs entry are made per item, in the same order. Redraw pairs
  // m_freqs with m_mags by position, so the two sequences must not drift apart.
  for (int i = 0; i < ListBoxFrequencies->count(); ++i) {
    const double f = ItemFrequency(i, false);
    meter->m_freqs.push_back(f);
    deck += ".fourier " + StoredText(f) + " v(" + std::string(meter->m_outputNode) + ")\n";
  }
  test.Run(deck);
  // The reading of the last measured frequency, chosen in the list.
  const double last = meter->m_selFreq;
  for (int i = 0; i < ListBoxFreq2->count(); ++i)
    if (ItemFrequency(i, true) == last) {
      // setCurrentRow does not raise itemClicked, so the click handler is called by hand.
      ListBoxFreq2->setCurrentRow(i);
      ListBoxFreq2Click();
    }
}

// Adds a bar at its plain magnitude; Redraw later clears these bars and draws ratios. The test is
// written as !(magnitude > 0) so that a NaN is turned away along with zero and negative values.
void TIMDistoForm::AddBar(double frequency, double magnitude) {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter || meter->m_useSpectrum || !(magnitude > 0)) return;
  Series1->AddXY(frequency, magnitude);
  Chart2->RequestRepaint();
}

// Makes the chosen frequency the one the meter reads. It has to be among m_freqs, so a row without
// a matching entry there changes nothing.
void TIMDistoForm::ListBoxFreq2Click() {
  TIMDistoMeterInstrument* meter = Meter();
  const int row = ListBoxFreq2->currentRow();
  if (!meter || row < 0) return;
  const double v = ItemFrequency(row, true);
  for (double f : meter->m_freqs) {
    // An exact comparison works because both numbers are copies of the double stored with the same
    // item of the setup list.
    if (f != v) continue;
    LabelMeter->setText(ListBoxFreq2->item(row)->text());
    meter->m_selFreq = v;
    meter->ComputeRatio();
    Redraw();
    break;
  }
}

// Draws from the meter's state without measuring: it finds the largest magnitude, picks the full
// scale, then sets the progress bar and rebuilds the chart. It can be repeated after a change of
// unit or range.
void TIMDistoForm::Redraw() {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter) return;
  const double r = meter->m_imRatio;
  const bool percent = meter->m_isPercentage;
  // A reference, so the maximum found here is stored in the meter as well.
  double& maxMag = meter->m_maxMag;
  maxMag = 0.0;
  for (double m : meter->m_mags) maxMag = std::max(maxMag, m);
  double full = 0.0;
  if (meter->m_autoBars) {
    // The reading and the bars are ratios to the largest magnitude, whose own ratio is 1: the
    // automatic full scale is taken from that ratio, not from the magnitude in volts, so that
    // the bars stay on the scale whatever the output's level.
    const double largest = maxMag > 0 ? 1.0 : 0.0;
    if (percent) {
      // With a measured magnitude the automatic scale ends at 120%, which leaves room above the
      // tallest bar at 100%.
      full = 1.2 * largest;
      LabelMax->setText(charts::FormatValue(full * 100, "0.#") + "%");
    } else {
      // In dB the tallest bar stands at 0, and the automatic scale ends at +5 dB. Without a
      // magnitude there is no logarithm to take, and the scale ends at 0.
      full = largest > 0 ? 20 * std::log10(largest) + 5 : 0.0;
      LabelMax->setText(testrun::Db(full));
    }
  } else if (percent) {
    full = meter->m_rangePct * 0.01;
    LabelMax->setText(charts::FormatValue(meter->m_rangePct, "0.#") + "%");
  } else {
    full = meter->m_rangeDb;
    LabelMax->setText(testrun::Db(meter->m_rangeDb));
  }
  int value = 0;
  if (percent) {
    LMDProgressFill->SetCaption(charts::FormatValue(r * 100, "0.#") + "%");
    // The part of full scale in percent: a ratio of 0.025 on a 5% range gives 50. A ratio at or
    // above full scale gives 100, and a full scale of zero leaves the bar empty instead of
    // dividing by it.
    if (full != 0) value = r >= full ? 100 : static_cast<int>(std::floor(r / full * 100));
  } else {
    LMDProgressFill->SetCaption(r > 0 ? charts::FormatValue(20 * std::log10(r), "0.#") + "dB"
                                      : QString("0dB"));
    // The bar covers the 100 dB below full scale. A ratio of 0.01 is -40 dB: with full scale at 0
    // dB the bar stands at 60, with -20 dB at 80. A ratio of zero has no level and leaves it
    // empty.
    if (r > 0) {
      const double d = std::floor(20 * std::log10(r));
      value = d >= full ? 100 : static_cast<int>(d + 100 - full);
    }
  }
  // A level more than 100 dB below full scale comes out negative above and is held at 0.
  value = std::clamp(value, 0, 100);
  LMDProgressFill->SetPercent(value);
  // Red means that the reading has reached full scale.
  LMDProgressFill->SetFillColor(value < 100 ? kBarBlue : kBarRed);

  Series1->Clear();
  Series1->useYOrigin = percent;
  // Percent runs from 0 to full scale, or to 1 when full scale is zero, as an axis needs some
  // length. In dB the 40 dB below full scale are shown, for example -35 to 5.
  if (percent)
    Chart2->LeftAxis()->SetMinMax(0, full > 0 ? full : 1);
  else
    Chart2->LeftAxis()->SetMinMax(full - 40, full);
  // A listed frequency without a measured magnitude draws no bar.
  const std::vector<double>& freqs = meter->m_freqs;
  // Stops at the shorter of the two lists, since there may be fewer magnitudes than frequencies.
  for (std::size_t i = 0; i < freqs.size() && i < meter->m_mags.size(); ++i) {
    const double m = meter->m_mags[i];
    if (!(m > 0) || !(maxMag > 0)) continue;
    // Heights are relative to the largest magnitude: 0.5 V beside a maximum of 2 V gives 0.25, or
    // about -12 dB.
    Series1->AddXY(freqs[i], percent ? m / maxMag : 20 * std::log10(m / maxMag));
  }
  // One frequency alone has no spacing, so the axis then keeps its former limits.
  if (freqs.size() > 1) {
    // Half the closest spacing either side, so that the outer bars show whole.
    std::vector<double> sorted = freqs;
    std::sort(sorted.begin(), sorted.end());
    // Starts with the whole width and shrinks to the closest distinct pair; equal frequencies are
    // skipped, as they would make it zero. The list 6880, 6940, 7000, 7060, 7120 gives 60, so the
    // axis runs from 6850 to 7150 and the labels are ceil(300 / 60 / 3) = 2 spacings, or 120 Hz,
    // apart.
    double spacing = sorted.back() - sorted.front();
    for (std::size_t i = 1; i < sorted.size(); ++i)
      if (sorted[i] > sorted[i - 1]) spacing = std::min(spacing, sorted[i] - sorted[i - 1]);
    Chart2->BottomAxis()->SetMinMax(sorted.front() - spacing / 2, sorted.back() + spacing / 2);
    // About three labels in the narrow chart, on multiples of the spacing.
    if (spacing > 0)
      Chart2->BottomAxis()->desiredIncrement =
          spacing * std::max(1.0, std::ceil((sorted.back() - sorted.front() + spacing) / spacing / 3));
  }
  Chart2->RequestRepaint();
}

// Sets the spin box to the range of the current unit; percent and dB each keep a value of their
// own in the meter.
void TIMDistoForm::ShowRangeSpin() {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter) return;
  // The former state is put back at the end, not false, because Attach calls this while it holds
  // m_busy itself. Without the flag, the box's valueChanged would store passing values as the
  // range.
  const bool busy = m_busy;
  m_busy = true;
  testrun::ShowRangeSpin(*LabelUnits, *LMDSpinEditRange, meter->m_isPercentage, 1,
                         meter->m_isPercentage ? meter->m_rangePct : meter->m_rangeDb);
  m_busy = busy;
}

// The unit is stored first, because the spin box, the ratio and the drawing that follow depend on
// it.
void TIMDistoForm::SpdBtnPercentClick() {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter || m_busy) return;
  meter->m_isPercentage = SpdBtnPercent->isChecked();
  ShowRangeSpin();
  meter->ComputeRatio();
  Redraw();
}

// Stores the range for the current unit: percent takes values above 0, dB takes 0 and below.
void TIMDistoForm::LMDSpinEditRangeChange() {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter || m_busy) return;
  const int v = LMDSpinEditRange->value();
  // No percent, or a level above 0 dB, is no full scale: it changes nothing.
  if (meter->m_isPercentage) {
    if (v <= 0) return;
    meter->m_rangePct = v;
  } else {
    if (v > 0) return;
    meter->m_rangeDb = v;
  }
  Redraw();
}

// With automatic scaling the maximum has no effect, so the box is disabled. The axis flag is set
// after Redraw, which gives that axis fixed limits.
void TIMDistoForm::LMDSpeedButtonAutoBarsClick() {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter || m_busy) return;
  meter->m_autoBars = LMDSpeedButtonAutoBars->isChecked();
  LMDSpinEditRange->setEnabled(!meter->m_autoBars);
  Redraw();
  // The bar chart's height axis follows its bars while the graph page's Y axis is automatic.
  Chart2->LeftAxis()->automatic = LMDSpeedButtonAuto->isChecked();
  Chart2->RequestRepaint();
}

// Leaving automatic mode applies the typed limits at once, so an invalid pair brings up the
// message of YApplyClick right away.
void TIMDistoForm::YAutoClick() {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter || m_busy) return;
  const bool automatic = LMDSpeedButtonAuto->isChecked();
  meter->m_autoY = automatic;
  for (QWidget* w : std::initializer_list<QWidget*>{LMDEditMin, LMDEditMax, LMDSpeedButtonEditMinMax})
    w->setEnabled(!automatic);
  Chart1->LeftAxis()->automatic = automatic;
  if (!automatic) YApplyClick();
  Redraw();
}

// Takes the limits from the edits to the hidden spectrum chart and, if there is one, to the meter.
void TIMDistoForm::YApplyClick() {
  TIMDistoMeterInstrument* meter = Meter();
  const double low = ReadValue(LMDEditMin->text()), high = ReadValue(LMDEditMax->text());
  // Written so that equal limits and a NaN are refused too; chart and meter then keep the former
  // limits.
  if (!(high > low)) {
    platform::ShowMessage("The maximum Y-Axis value must be greater than its minimum \nvalue.",
                          "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  Chart1->LeftAxis()->SetMinMax(low, high);
  if (meter) {
    meter->m_yMin = low;
    meter->m_yMax = high;
  }
}

// The X axis counterpart of YAutoClick, except that the bar chart is not redrawn, as its frequency
// axis follows the measured frequencies.
void TIMDistoForm::XAutoClick() {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter || m_busy) return;
  const bool automatic = LMDSpeedButtonXauto->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LMDEditFreqMin, LMDEditFreqMax,
                                                    LMDSpeedButtonXminmaxApply})
    w->setEnabled(!automatic);
  Chart1->BottomAxis()->automatic = automatic;
  meter->m_autoX = automatic;
  if (!automatic) XApplyClick();
}

// The edits take multiplier letters, as in their starting texts "1k" and "1Meg". Equal or reversed
// limits are refused with a message and change nothing.
void TIMDistoForm::XApplyClick() {
  const double low = ReadValue(LMDEditFreqMin->text()), high = ReadValue(LMDEditFreqMax->text());
  if (!(high > low)) {
    platform::ShowMessage("The stop frequency must be greater than the start frequency.", "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  Chart1->BottomAxis()->SetMinMax(low, high);
  ChangeSettings();
}

// The two scale buttons exclude each other, so asking one for the meter and the other for the
// chart gives the same answer.
void TIMDistoForm::XScaleClick() {
  if (TIMDistoMeterInstrument* meter = Meter()) meter->m_xLinear = SpeedButtonXLinear->isChecked();
  Chart1->BottomAxis()->SetLogarithmic(SpeedButtonLog->isChecked());
  ChangeSettings();
}

void TIMDistoForm::YUnitClick() {
  if (TIMDistoMeterInstrument* meter = Meter()) meter->m_yLinear = SpeedButtonYLinear->isChecked();
}

// The height is applied after ShowSetupOrNormalHeight, which is handed the meter whose m_height is
// read here.
void TIMDistoForm::SpdBtnSetupClick() {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter) return;
  ShowSetupOrNormalHeight(*meter, SpdBtnSetup->isChecked());
  SetHeight(meter->m_height);
}

void TIMDistoForm::LabelTitleDblClick() {
  TIMDistoMeterInstrument* meter = Meter();
  if (!meter) return;
  // A form less than 16 pixels high counts as collapsed, whatever the meter reports, and so
  // expands.
  ExpandOrCollapse(height() < 16 || meter->IsCollapsed());
}

void TIMDistoForm::CopyToGraphClick() {
  if (AppServices* app = App())
    app->CopyBarChartToGraph(Chart2, Series1, nullptr);  // bars, as the meter draws them
}

void TIMDistoForm::CopyToClipboardClick() { CopyChartPicture(*Chart2); }

void TIMDistoForm::SaveToFileClick() {
  testrun::SaveChartImage(*Chart2, "Intermodulation.png");
}

// The controls on the left keep their places, while the bar, the chart and the pages stretch with
// the form. The chart starts at 100 and is w - 102 wide, which leaves a margin of 2 pixels at the
// right.
void TIMDistoForm::resizeEvent(QResizeEvent* event) {
  TInstrumentFrameBase::resizeEvent(event);
  const int w = width();
  SpdBtnSetup->setGeometry(2, 17, 38, 15);
  SpeedButtonRun->setGeometry(42, 17, 52, 15);
  LabelMeter->setGeometry(96, 17, 50, 15);
  LabelMax->setGeometry(w - 52, 17, 50, 15);
  LMDProgressFill->setGeometry(2, 34, w - 4, 15);
  Label12->setGeometry(2, 52, 40, 14);
  ListBoxFreq2->setGeometry(2, 66, 94, 66);
  Chart2->setGeometry(100, 52, w - 102, 152);
  // A collapsed form is lower than the 209 pixels taken off here; the pages then get height 0 and
  // not a negative one.
  PageControl->setGeometry(2, 207, w - 4, std::max(0, height() - 209));
}

// Handles the title, the node lists and the axis edits. Events are passed on to the base class
// afterwards, so the widgets still react as usual. Focus returning from a closing popup is left
// out for the lists, so that a closing drop-down does not cause them to be rebuilt.
bool TIMDistoForm::eventFilter(QObject* watched, QEvent* event) {
  InstrumentViewsContext& context = InstrumentViewsContext::Get();
  // A press on the title loads the meter's settings again from the active project; a double click
  // expands or collapses the form.
  if (watched == LabelTitle) {
    if (event->type() == QEvent::MouseButtonDblClick)
      LabelTitleDblClick();
    else if (event->type() == QEvent::MouseButtonPress)
      Attach(WorkspaceProject());
  } else if ((watched == CmbBxInPos || watched == CmbBxOutPos) && event->type() == QEvent::FocusIn &&
             static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // Entering a list refills it from the schematics' nets first.
    if (CCircuitProject* project = Project()) (void)project->FindDuplicateNetNames();
    FillNodeLists();
  } else if (watched == LMDEditMin || watched == LMDEditMax || watched == LMDEditFreqMin ||
             watched == LMDEditFreqMax) {
    // Typed characters reach the edit, not the main window's edit commands.
    if (event->type() == QEvent::FocusIn && context.clearEditShortcuts)
      context.clearEditShortcuts();
    else if (event->type() == QEvent::FocusOut && context.restoreEditShortcuts)
      context.restoreEditShortcuts();
  }
  return TInstrumentFrameBase::eventFilter(watched, event);
}

}  // namespace zantrax
