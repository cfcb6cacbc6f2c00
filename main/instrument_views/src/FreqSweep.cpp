/*
 * Builds the frequency plotter panel and runs its sweeps. The controls write the user's choices
 * into a TFreqSweepInstrument, which the run handlers then read; the run handlers combine a
 * circuit body with a sine or AC source line and pass it to the simulator interface. Results come
 * back through SetValue, which fills an amplitude curve, a phase curve and a hidden raw-magnitude
 * curve from which the dB and linear views are recomputed. The m_busy flag keeps program-made
 * control changes from being written back as user edits. Curves and axes are stored in the
 * instrument when the panel goes and reloaded by LoadFromInstrument.
 */
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/FreqSweep.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ChartFrameParts.h"
#include "ProjectSimIfBinding.h"
#include "TestRunFrames.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/FrequencySweepFrame.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"
#include "ViewParts.h"

namespace zantrax {

using charts::CChart;
using charts::CChartAxis;
using charts::CChartSeriesQt;

// The help texts are string literals, so the bare pointers handed to HelpButton stay valid for as
// long as a button can be clicked.
const char* const kSweepSignalVpkHelp =
    "The frequency sweep supplies a range of test frequencies into a circuit and then it "
    "evaluates the output signal faithfulness in reproducing those frequencies. The input "
    "signal's voltage amplitude is user adjustable. \n\nTo specify the signal's voltage level, "
    "enter a value in the edit box to the left. ";
const char* const kSweepOffsetHelp =
    "The input signal's voltage offset is the sine wave's offset from zero. \n\nTo specify the "
    "signal's offset, enter a value in the edit box to the left. ";
const char* const kSweepOutputHelp =
    "The frequency sweep instrument needs to know where the output signal to be evaluated is "
    "found.\n\nSpecify the output node and its reference in the drop down boxes to the left. ";
const char* const kSweepInputHelp =
    "The frequency sweep instrument needs to know where to inject the input signalA set of "
    "nodes, an input and a reference, or voltage source can be selected.\n\nSpecify the input "
    "node and its reference or a voltage source in the drop down boxes to the left and below.";
const char* const kSweepSaveHelp =
    "The frequency sweep's graph can be saved as an image file.\n\nPressing the button below "
    "will bring up a dialog box, which allow you to save the current chart image to an user "
    "specified file name.";
// Serves two help buttons, the one beside the start frequency and the one beside the stop
// frequency, which is why it speaks of edit boxes in the plural.
const char* const kSweepRangeHelp =
    "The frequency sweep instrument's beginning and ending frequencies define the range of test "
    "frequencies fed into the circuit. The most common range in audio amplifier testing is 20Hz "
    "to 20kHz, which matches human hearing range.\n\nSpecify the beginning and ending "
    "frequencies in the edit boxes to the left and below.";
// A macro rather than a constant, because adjacent string literals are joined at compile time: the
// two texts below share this opening and still remain plain const char pointers. It is undefined
// again right after its last use.
#define ZX_STEPS_LEAD                                                                             \
  "The frequency sweep instrument's beginning and ending frequencies define the range of test " \
  "frequencies fed into the circuit. This range is further divided into intervals "             \
  "(sub-ranges) by decades, linear divisions, or octaves. Then the interval is populated with " \
  "step frequencies (spot frequencies). The number of step frequencies per interval thus "      \
  "defines the granularity of the sweep. "
const char* const kSweepStepsHelp =
    ZX_STEPS_LEAD "\n\nSpecify the number of steps per interval in the edit boxes to the left.";
const char* const kSweepStepTypeHelp =
    ZX_STEPS_LEAD "\n\nSpecify the type of interval progression in the drop-down box to the left.";
#undef ZX_STEPS_LEAD
const char* const kSweepSmallSignalHelp =
    "A small signal analysis is faster, but it ignores models without ac properties.  Examples "
    "of such models are digital parts.The other option is a transient-based ac analysis, which "
    "works like an instrument in the lab.";
const char* const kSweepModeHelp =
    "Large-signal performs transient analyses at varying source frequencies.  \n\nSmall-signal "
    "preforms a small signal ac sweep through a set of source frequencies.\n\n";
const char* const kSweepResolutionHelp =
    "The maximum time step will be 1/resolution.  I.e., the greater the resolution, the more "
    "precise the results and the longer the simulation will take.";
const char* const kSweepAmplitudeAxisHelp =
    "The frequency sweep's Y-axis amplitude plot can be displayed either linearly or in dB. "
    "Furthermore, it can be be autoscaled to show the entire range of amplitudes, \n\nor scaled "
    "manually with the entries in the min and max fields.  \n\n";
const char* const kSweepXAxisHelp =
    "The frequency sweep's X-axis can be displayed either linearly or log scale. Furthermore, it "
    "can be be autoscaled to show the entire frequency range, \n\nor scaled manually with the "
    "entries in the min and max fields.";

// SpeedButtonRunClick shows at most one of these three alerts per click. It tests the input first,
// then the output, then the range, and returns at the first that fails.
const char* const kSweepNoInput = "You need to specify an input before running the test.";
const char* const kSweepNoOutput = "You need to specify an output before running the test.";
const char* const kSweepRangeInvalid = "The sweep range is not valid.";

namespace {

// Shared by the amplitude and the phase limits, so the wording names neither of the two axes.
constexpr char kYAxisLimits[] = "The maximum Y-Axis value must be greater than its minimum \nvalue.";
constexpr char kFrequencyLimits[] = "The stop frequency must be greater than the start frequency.";
// Height drawn in the amplitude curve for a point whose magnitude is not positive, as the
// logarithm has no value there. The raw magnitude is still kept in Series3.
constexpr double kNoPoint = -99999.0;
// Axis numbers as Chart1->Axis() takes them. AutoClick also uses them to pick the matching apply
// handler, so a new axis needs a branch there as well.
constexpr int kBottom = 0, kLeft = 2, kRight = 3;

// Control text crosses into the model as UTF-8, which is what QString::toStdString produces.
CString C(const QString& text) { return text.toStdString(); }

// Both spellings of ground must be recognised here, since the run's node checks and the signal
// title rest on this test.
bool IsGround(std::string_view node) {
  return node == "0" || platform::IEquals(node, "ground");
}

// A node pair names a node when one of its two is neither empty nor ground.
bool NamesANode(const CString& pos, const CString& ref) {
  // One real node in either place is enough: the pair "0" and "out" passes, while "0" with an
  // empty reference does not, because it would leave nothing to drive or to measure.
  auto names = [](const CString& node) { return !node.empty() && !IsGround(node); };
  return names(pos) || names(ref);
}

// Seventeen significant digits are enough for a double to survive the trip through text unchanged,
// so the simulator gets the frequency and time values exactly. The price is long text: 0.1 becomes
// 0.10000000000000001. The longest such text is far below 64 characters.
std::string Number17(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// The parent owns the box and deletes it, so callers keep a plain pointer.
QComboBox* List(QWidget* parent, const char* name, const char* hint) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setToolTip(hint);
  return box;
}

// The text read as a number with a multiplier letter; false when it is none.
bool ReadLimit(const QString& text, double& value) {
  // Two readers share the work. strtod only proves that the text begins with a number: for "1k" it
  // stops after the 1 and passes, for "k" it consumes nothing and the text is refused. CValue then
  // reads the whole text with its multiplier.
  const std::string t = text.trimmed().toStdString();
  char* end = nullptr;
  (void)std::strtod(t.c_str(), &end);
  if (t.empty() || end == t.c_str()) return false;  // no number before its multiplier
  CValue v;
  v.SetRealFromText(t);
  value = v.GetDouble();
  // An infinite or not-a-number result is refused too, but value has been overwritten by then.
  // Callers must not use it when false comes back.
  return std::isfinite(value);
}

// The pages hold more than the set-up height leaves them: each scrolls.
using chart_frames::Scrolled;
using chart_frames::ToolButton;

// A help button has two texts: hovering gives the common quick hint, and a click shows the longer
// text passed in here.
QToolButton* HelpButton(QWidget* parent, const char* name, const char* text) {
  QToolButton* b = MakeToolButton(parent, name, "?", {.hint = kQuickHelpHint});
  ShowHintOnClick(b, text);
  return b;
}

}  // namespace

// Creates the controls, then the defaults, then the connections. The order matters: the defaults
// are set before any handler is attached, so building the panel cannot write into an instrument.
// Each widget has a Qt parent that deletes it, either directly or through the tab page it is
// placed on.
TFrameFreqSweep::TFrameFreqSweep(QWidget* parent) : TInstrumentFrameBase(parent) {
  setObjectName("FrameFreqSweep");
  LabelTitle->setText(" Frequency Plotter");
  SpeedButtonRun = new QPushButton("Run Sweep", this);
  SpeedButtonRun->setObjectName("SpeedButtonRun");
  SpeedButtonRun->setToolTip("Press to run a frequency sweep");
  SpdBtnAmplitude = ToolButton(this, "SpdBtnAmplitude", "Amplitude", nullptr, true);
  SpdBtnAmplitude->setToolTip("Press to see the DUT output voltage magnitude");
  SpdBtnPhase = ToolButton(this, "SpdBtnPhase", "Phase", nullptr, true);
  SpdBtnPhase->setToolTip("Press to see the DUT output voltage phase");
  SpdBtnSetup = ToolButton(this, "SpdBtnSetup", "Setup", nullptr, true);
  SpdBtnAmplitude->setChecked(true);
  SpdBtnPhase->setChecked(true);

  Chart1 = new CChart(this);
  Chart1->setObjectName("Chart1");
  Chart1->titleVisible = false;
  Chart1->legendVisible = false;
  Chart1->view3D = false;
  CChartAxis* bottom = Chart1->BottomAxis();
  bottom->SetLogarithmic(true);
  bottom->valueFormat = "00e-0";
  bottom->minorGrid.visible = true;
  bottom->minorTickCount = 8;
  // The amplitude axis takes the band from 5 to 95 percent of the chart's height, leaving a margin
  // above and below the curve.
  Chart1->LeftAxis()->SetBand(5, 95);
  Chart1->LeftAxis()->automatic = true;
  Chart1->RightAxis()->automatic = false;
  // The phase starts on a fixed scale of one full turn. SetValue unwraps the phase, so a curve can
  // run beyond these limits; the automatic phase setting then lets the axis follow it.
  Chart1->RightAxis()->SetMinMax(-180, 180);
  bottom->automatic = true;
  Series1 = Chart1->AddSeries(CChartSeriesQt::Kind::FastLine);
  Series1->title = "Amplitude";
  Series1->SetAxes(bottom, Chart1->LeftAxis());
  Series2 = Chart1->AddSeries(CChartSeriesQt::Kind::FastLine);
  Series2->title = "Phase";
  Series2->SetAxes(bottom, Chart1->RightAxis());
  Series2->SetColor(0xFF0000);  // blue
  // Never drawn: this series stores the raw magnitude of each point. Its indices must stay in step
  // with Series1, since the dB and linear handlers convert point i of one into point i of the
  // other.
  Series3 = Chart1->AddSeries(CChartSeriesQt::Kind::FastLine);
  Series3->SetActive(false);
  // The tool tip is renewed on each mouse move, so it shows the axis values under the pointer
  // rather than the nearest simulated point.
  Chart1->onMouseMove = [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Chart1->setToolTip(ReadOut(p.x(), p.y()));
  };

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  // ---- "Input / Output".
  auto* io = new QWidget;
  auto* ioGrid = new QGridLayout(io);
  ioGrid->setContentsMargins(2, 2, 2, 2);
  CmbBxOutPos = List(io, "CmbBxOutPos", "Select node from drop-down list");
  CmbBxOutRef = List(io, "CmbBxOutRef", "Select node from drop-down list");
  CmbBxInPos = List(io, "CmbBxInPos", "Select node from drop-down list");
  CmbBxInRef = List(io, "CmbBxInRef", "Select node from drop-down list");
  CmbBxSource = List(io, "CmbBxSource", "Select part from drop-down list");
  // The node boxes start disabled to agree with the "Input Part" choice checked below.
  // ChangeSettings keeps the boxes and the radio buttons in agreement from then on.
  CmbBxInPos->setEnabled(false);
  CmbBxInRef->setEnabled(false);
  LMDRadioButtonSource = new QRadioButton("Input Part", io);
  LMDRadioButtonSource->setObjectName("LMDRadioButtonSource");
  LMDRadioButtonSource->setToolTip("Check to select a part rather than an input node");
  LMDRadioButtonUseNodes = new QRadioButton("Input Nodes", io);
  LMDRadioButtonUseNodes->setObjectName("LMDRadioButtonUseNodes");
  LMDRadioButtonUseNodes->setToolTip("Check to select input nodes rather than a part");
  LMDRadioButtonSource->setChecked(true);
  ioGrid->addWidget(new QLabel("Output At", io), 0, 0);
  ioGrid->addWidget(CmbBxOutPos, 0, 1);
  ioGrid->addWidget(CmbBxOutRef, 0, 2);
  ioGrid->addWidget(HelpButton(io, "LMDSpdBtnOuputAt", kSweepOutputHelp), 0, 3);
  ioGrid->addWidget(LMDRadioButtonUseNodes, 1, 0);
  ioGrid->addWidget(CmbBxInPos, 1, 1);
  ioGrid->addWidget(CmbBxInRef, 1, 2);
  ioGrid->addWidget(HelpButton(io, "LMDSpdBtnInput", kSweepInputHelp), 1, 3);
  ioGrid->addWidget(LMDRadioButtonSource, 2, 0);
  ioGrid->addWidget(CmbBxSource, 2, 1, 1, 2);
  PageControl1->addTab(Scrolled(io), "Input / Output");
  // ---- "Sweep".
  auto* sweep = new QWidget;
  auto* sweepGrid = new QGridLayout(sweep);
  sweepGrid->setContentsMargins(2, 2, 2, 2);
  TInputVFrameAmplitude = new TInputVFrame1(sweep);
  TInputVFrameAmplitude->setObjectName("TInputVFrameAmplitude");
  TInputVFrameAmplitude->setToolTip("Enter the test signal's peak voltage");
  TInputVFrameAmplitude->setMinimumSize(150, 24);
  InputVFrameOffset = new TInputVFrame1(sweep);
  InputVFrameOffset->setObjectName("InputVFrameOffset");
  // An offset may be zero or negative, so both limits are lifted for this field. The amplitude
  // field above does not get these two settings.
  InputVFrameOffset->m_allowZero = InputVFrameOffset->m_allowNegative = true;
  InputVFrameOffset->setMinimumSize(150, 24);
  TFrameFrequencySweep1 = new TFrameFrequencySweep(sweep);
  TFrameFrequencySweep1->setObjectName("TFrameFrequencySweep1");
  TFrameFrequencySweep1->TFrameInputOldStartFreq->setToolTip(
      "Enter the lowest frequency to be tested");
  TFrameFrequencySweep1->FrameInputOldEndFreq->setToolTip(
      "Enter the highest frequency to be tested");
  ComboBoxMode = new QComboBox(sweep);
  ComboBoxMode->setObjectName("ComboBoxMode");
  // As the box is editable, its text can be something other than the two entries.
  // SpeedButtonRunClick sends such a text to RunLargeSignalAC.
  ComboBoxMode->setEditable(true);
  ComboBoxMode->addItems({"Small Signal", "Large Signal"});
  CSpinEditResolution = new QSpinBox(sweep);
  CSpinEditResolution->setObjectName("CSpinEditResolution");
  // The lower bound of 1 matters because the large-signal run divides the signal period by this
  // number.
  CSpinEditResolution->setRange(1, 99999);
  CSpinEditResolution->setValue(50);
  sweepGrid->addWidget(new QLabel(" Signal Amplitude ", sweep), 0, 0);
  sweepGrid->addWidget(TInputVFrameAmplitude, 0, 1);
  sweepGrid->addWidget(HelpButton(sweep, "LMDSpdBtnSignalVpk", kSweepSignalVpkHelp), 0, 2);
  sweepGrid->addWidget(new QLabel(" Signal Offset", sweep), 1, 0);
  sweepGrid->addWidget(InputVFrameOffset, 1, 1);
  sweepGrid->addWidget(HelpButton(sweep, "LMDSpeedButtonHlpOffset", kSweepOffsetHelp), 1, 2);
  sweepGrid->addWidget(TFrameFrequencySweep1, 2, 0, 4, 2);
  sweepGrid->addWidget(HelpButton(sweep, "LMDSpdBtnStartFreq", kSweepRangeHelp), 2, 2);
  sweepGrid->addWidget(HelpButton(sweep, "LMDSpeedButton1", kSweepRangeHelp), 3, 2);
  sweepGrid->addWidget(HelpButton(sweep, "LMDSpdBtnStepsPerInt", kSweepStepsHelp), 4, 2);
  sweepGrid->addWidget(HelpButton(sweep, "LMDSpdBtnStepType", kSweepStepTypeHelp), 5, 2);
  TFrameFrequencySweep1->setMinimumSize(193, 97);
  sweepGrid->addWidget(new QLabel("Mode", sweep), 6, 0);
  sweepGrid->addWidget(ComboBoxMode, 6, 1);
  sweepGrid->addWidget(HelpButton(sweep, "LMDSpeedButtonHelpMode", kSweepModeHelp), 6, 2);
  sweepGrid->addWidget(
      HelpButton(sweep, "LMDSpeedButtonSmallSigChoice", kSweepSmallSignalHelp), 6, 3);
  sweepGrid->addWidget(new QLabel("Time Resolution", sweep), 7, 0);
  sweepGrid->addWidget(CSpinEditResolution, 7, 1);
  sweepGrid->addWidget(HelpButton(sweep, "LMDSpeedButtonResolution", kSweepResolutionHelp), 7, 2);
  PageControl1->addTab(Scrolled(sweep), "Sweep");
  // ---- "Graph Settings".
  auto* graph = new QWidget;
  auto* graphGrid = new QGridLayout(graph);
  graphGrid->setContentsMargins(2, 2, 2, 2);
  // Puts buttons into an exclusive group, so checking one releases the other. That lets a handler
  // read one button of a pair and take the other as its opposite. The group object belongs to the
  // frame, not to the page.
  auto group = [this](std::initializer_list<QToolButton*> buttons) {
    auto* g = new QButtonGroup(this);
    g->setExclusive(true);
    for (QToolButton* b : buttons) {
      b->setCheckable(true);
      g->addButton(b);
    }
  };
  auto edit = [](QWidget* p, const char* name, const char* text) {
    auto* e = new QLineEdit(text, p);
    e->setObjectName(name);
    return e;
  };
  SpeedButtonDB = ToolButton(graph, "SpeedButtonDB", "dB", nullptr, true);
  SpeedButtonDB->setToolTip("Amplitude in DB, or 20* log(mag)");
  SpeedButtonYLinear = ToolButton(graph, "SpeedButtonYLinear", "Linear", nullptr, true);
  SpeedButtonYLinear->setToolTip("Amplitude (Output over input) in magnitude");
  group({SpeedButtonDB, SpeedButtonYLinear});
  SpeedButtonDB->setChecked(true);
  LMDSpeedButtonAuto = ToolButton(graph, "LMDSpeedButtonAuto", "Auto", nullptr, true);
  LMDSpeedButtonManual = ToolButton(graph, "LMDSpeedButtonManual", "Manual", nullptr, true);
  group({LMDSpeedButtonAuto, LMDSpeedButtonManual});
  LMDSpeedButtonManual->setChecked(true);
  LMDEditMin = edit(graph, "LMDEditMin", "-20");
  LMDEditMax = edit(graph, "LMDEditMax", "10");
  LMDSpeedButtonEditMinMax = ToolButton(graph, "LMDSpeedButtonEditMinMax", "Apply");
  LMDSpeedButtonPhAuto = ToolButton(graph, "LMDSpeedButtonPhAuto", "Auto", nullptr, true);
  LMDSpeedButtonPhManual = ToolButton(graph, "LMDSpeedButtonPhManual", "Manual", nullptr, true);
  group({LMDSpeedButtonPhAuto, LMDSpeedButtonPhManual});
  LMDSpeedButtonPhManual->setChecked(true);
  LMDEditPhMin = edit(graph, "LMDEditPhMin", "-180");
  LMDEditPhMax = edit(graph, "LMDEditPhMax", "180");
  LMDSpeedButtonPhEditMinMax = ToolButton(graph, "LMDSpeedButtonPhEditMinMax", "Apply");
  SpeedButtonLog = ToolButton(graph, "SpeedButtonLog", "Log", nullptr, true);
  SpeedButtonXLinear = ToolButton(graph, "SpeedButtonXLinear", "Linear", nullptr, true);
  group({SpeedButtonLog, SpeedButtonXLinear});
  SpeedButtonLog->setChecked(true);
  LMDSpeedButtonXauto = ToolButton(graph, "LMDSpeedButtonXauto", "Auto", nullptr, true);
  LMDSpeedButton3 = ToolButton(graph, "LMDSpeedButton3", "Manual", nullptr, true);
  group({LMDSpeedButtonXauto, LMDSpeedButton3});
  LMDSpeedButton3->setChecked(true);
  LMDEditFreqMin = edit(graph, "LMDEditFreqMin", "1k");
  LMDEditFreqMax = edit(graph, "LMDEditFreqMax", "1Meg");
  LMDSpeedButtonXminmaxApply = ToolButton(graph, "LMDSpeedButtonXminmaxApply", "Apply");
  graphGrid->addWidget(new QLabel("Amplitude", graph), 0, 0);
  graphGrid->addWidget(SpeedButtonDB, 0, 1);
  graphGrid->addWidget(SpeedButtonYLinear, 0, 2);
  graphGrid->addWidget(LMDSpeedButtonAuto, 0, 3);
  graphGrid->addWidget(LMDSpeedButtonManual, 0, 4);
  graphGrid->addWidget(HelpButton(graph, "LMDSpdBtnReftoInput", kSweepAmplitudeAxisHelp), 0, 5);
  graphGrid->addWidget(LMDEditMin, 1, 1);
  graphGrid->addWidget(LMDEditMax, 1, 2);
  graphGrid->addWidget(LMDSpeedButtonEditMinMax, 1, 3);
  graphGrid->addWidget(new QLabel("Phase", graph), 2, 0);
  graphGrid->addWidget(LMDSpeedButtonPhAuto, 2, 3);
  graphGrid->addWidget(LMDSpeedButtonPhManual, 2, 4);
  graphGrid->addWidget(LMDEditPhMin, 3, 1);
  graphGrid->addWidget(LMDEditPhMax, 3, 2);
  graphGrid->addWidget(LMDSpeedButtonPhEditMinMax, 3, 3);
  graphGrid->addWidget(new QLabel("Frequency", graph), 4, 0);
  graphGrid->addWidget(SpeedButtonLog, 4, 1);
  graphGrid->addWidget(SpeedButtonXLinear, 4, 2);
  graphGrid->addWidget(LMDSpeedButtonXauto, 4, 3);
  graphGrid->addWidget(LMDSpeedButton3, 4, 4);
  graphGrid->addWidget(HelpButton(graph, "LMDSpeedButtonHelpXaxis", kSweepXAxisHelp), 4, 5);
  graphGrid->addWidget(LMDEditFreqMin, 5, 1);
  graphGrid->addWidget(LMDEditFreqMax, 5, 2);
  graphGrid->addWidget(LMDSpeedButtonXminmaxApply, 5, 3);
  PageControl1->addTab(Scrolled(graph), "Graph Settings");
  // ---- "Export".
  auto* exportPage = new QWidget;
  auto* exportGrid = new QGridLayout(exportPage);
  LMDSpeedButtonCopyGraph = ToolButton(exportPage, "LMDSpeedButtonCopyGraph", "Copy To Graph");
  LMDSpeedButtonSave = ToolButton(exportPage, "LMDSpeedButtonSave", "  Save to F&ile...");
  LMDSpeedButtonCopy = ToolButton(exportPage, "LMDSpeedButtonCopy", "  Copy to &Clipboard...");
  exportGrid->addWidget(LMDSpeedButtonCopyGraph, 0, 0);
  exportGrid->addWidget(HelpButton(exportPage, "LMDSpeedButton5", kSweepSaveHelp), 0, 1);
  exportGrid->addWidget(LMDSpeedButtonSave, 1, 0);
  exportGrid->addWidget(LMDSpeedButtonCopy, 2, 0);
  PageControl1->addTab(Scrolled(exportPage), "Export");

  TInputVFrameAmplitude->SetValue(1);
  InputVFrameOffset->SetValue(0);

  // ---- Handlers.
  connect(SpeedButtonRun, &QPushButton::clicked, this, [this] { SpeedButtonRunClick(); });
  // Amplitude and phase are independent switches, not an exclusive pair, and the one handler reads
  // the state of both.
  for (QToolButton* b : {SpdBtnAmplitude, SpdBtnPhase})
    connect(b, &QToolButton::clicked, this, [this] { SpdBtnAmplitudeClick(); });
  connect(SpdBtnSetup, &QToolButton::clicked, this, [this] { SpdBtnSetupClick(); });
  // A combo box reports a text change also when the program fills or clears it, and a radio button
  // likewise reports being set by code. The m_busy test is what separates a user's choice from
  // such a refill.
  for (QComboBox* box : {CmbBxOutPos, CmbBxOutRef, CmbBxInPos, CmbBxInRef, CmbBxSource})
    connect(box, &QComboBox::currentTextChanged, this, [this] {
      if (!m_busy) ChangeSettings();
    });
  // Switching from one input kind to the other toggles both radio buttons, so ChangeSettings runs
  // twice. It only copies the present state, so the second run changes nothing.
  for (QRadioButton* r : {LMDRadioButtonSource, LMDRadioButtonUseNodes})
    connect(r, &QRadioButton::toggled, this, [this] {
      if (!m_busy) ChangeSettings();
    });
  connect(SpeedButtonDB, &QToolButton::clicked, this, [this] { SpeedButtonDBClick(); });
  connect(SpeedButtonYLinear, &QToolButton::clicked, this, [this] { SpeedButtonYLinearClick(); });
  for (QToolButton* b : {SpeedButtonLog, SpeedButtonXLinear})
    connect(b, &QToolButton::clicked, this, [this] { SpeedButtonLogClick(); });
  // Tool buttons are connected by clicked, which Qt does not emit for setChecked.
  // LoadFromInstrument can therefore set them freely, but it has to call the handlers itself where
  // their effect is wanted.
  for (QToolButton* b : {LMDSpeedButtonAuto, LMDSpeedButtonManual})
    connect(b, &QToolButton::clicked, this, [this] {
      AutoClick(LMDSpeedButtonAuto, LMDEditMin, LMDEditMax, LMDSpeedButtonEditMinMax, kLeft);
    });
  for (QToolButton* b : {LMDSpeedButtonPhAuto, LMDSpeedButtonPhManual})
    connect(b, &QToolButton::clicked, this, [this] {
      AutoClick(LMDSpeedButtonPhAuto, LMDEditPhMin, LMDEditPhMax, LMDSpeedButtonPhEditMinMax,
                kRight);
    });
  for (QToolButton* b : {LMDSpeedButtonXauto, LMDSpeedButton3})
    connect(b, &QToolButton::clicked, this, [this] {
      AutoClick(LMDSpeedButtonXauto, LMDEditFreqMin, LMDEditFreqMax, LMDSpeedButtonXminmaxApply,
                kBottom);
    });
  connect(LMDSpeedButtonEditMinMax, &QToolButton::clicked, this, [this] { AmplitudeApplyClick(); });
  connect(LMDSpeedButtonPhEditMinMax, &QToolButton::clicked, this, [this] { PhaseApplyClick(); });
  connect(LMDSpeedButtonXminmaxApply, &QToolButton::clicked, this,
          [this] { FrequencyApplyClick(); });
  connect(LMDSpeedButtonCopyGraph, &QToolButton::clicked, this, [this] { CopyToGraphClick(); });
  connect(LMDSpeedButtonSave, &QToolButton::clicked, this,
          [this] { SaveChartPicture(*Chart1, "Frequency plotter"); });
  connect(LMDSpeedButtonCopy, &QToolButton::clicked, this, [this] { CopyChartPicture(*Chart1); });
  // Qt offers the events of these six limit boxes to this frame's event filter before the boxes
  // see them.
  for (QLineEdit* e :
       {LMDEditMin, LMDEditMax, LMDEditPhMin, LMDEditPhMax, LMDEditFreqMin, LMDEditFreqMax})
    e->installEventFilter(this);
  // The mode, the resolution and the sweep callbacks below write their single value straight into
  // the instrument instead of going through ChangeSettings. The same two conditions hold for them:
  // an instrument must be attached and no load may be in progress.
  connect(ComboBoxMode, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (TFreqSweepInstrument* p = Plotter(); p && !m_busy) p->mode = C(text);
  });
  connect(CSpinEditResolution, &QSpinBox::valueChanged, this, [this](int value) {
    if (TFreqSweepInstrument* p = Plotter(); p && !m_busy) p->resolution = value;
  });
  TFrameFrequencySweep* f = TFrameFrequencySweep1;
  f->onStepByChange = [this, f] {
    if (TFreqSweepInstrument* p = Plotter(); p && !m_busy) p->stepBy = C(f->ComboBoxStepInterval->currentText());
  };
  f->onStepsChange = [this, f] {
    if (TFreqSweepInstrument* p = Plotter(); p && !m_busy)
      p->stepsPerInterval = f->LMDSpinEditStepsPerInt->value();
  };
  f->onStartChange = [this, f] {
    if (TFreqSweepInstrument* p = Plotter(); p && !m_busy) p->fStart = f->TFrameInputOldStartFreq->m_value;
  };
  f->onStopChange = [this, f] {
    if (TFreqSweepInstrument* p = Plotter(); p && !m_busy) p->fStop = f->FrameInputOldEndFreq->m_value;
  };
  resize(kDesignWidth, 416);
}

// Lays out a row of four buttons, the chart and the tab pages by hand. At the designed height of
// 416 the chart runs from 40 to 213 and the pages from 215 to 414. The pages are hidden at heights
// up to 235, where too little of them would show, and the chart then has the lower part to itself.
void TFrameFreqSweep::resizeEvent(QResizeEvent* event) {
  TInstrumentFrameBase::resizeEvent(event);
  constexpr int kTop = 16, kBar = 22, kReadout = 215;
  const int w = width();
  // Four equal columns inside a margin of 2 on either side. A width of 404 gives columns of 100
  // starting at 2, 102, 202 and 302, with buttons 98 wide so that a gap remains.
  const int quarter = (w - 4) / 4;
  int x = 2;
  for (QWidget* b : std::initializer_list<QWidget*>{SpeedButtonRun, SpdBtnAmplitude, SpdBtnPhase,
                                                    SpdBtnSetup}) {
    b->setGeometry(x, kTop, quarter - 2, kBar);
    x += quarter;
  }
  const int chartTop = kTop + kBar + 2;
  const int chartBottom = std::min(height(), kReadout) - 2;
  // The clamp to zero keeps a very low frame from passing a negative height.
  Chart1->setGeometry(2, chartTop, w - 4, std::max(0, chartBottom - chartTop));
  const int pagesTop = kReadout;
  PageControl1->setGeometry(2, pagesTop, w - 4, std::max(0, height() - pagesTop - 2));
  PageControl1->setVisible(height() > pagesTop + 20);
}

// Hands the curves back to the instrument, so that a frame created later can show them again
// through LoadFromInstrument. This has to happen in the destructor's body, while the chart still
// exists: Qt deletes the child widgets afterwards, in the base class. Without an instrument
// nothing is stored.
TFrameFreqSweep::~TFrameFreqSweep() {
  if (TFreqSweepInstrument* plotter = Plotter()) {
    plotter->m_ampSignal->CopyFromSeries(Series1);
    plotter->m_phaseSignal->CopyFromSeries(Series2);
    SaveChart(*plotter);
  }
}

// Gives null both when no instrument is attached and when the attached one is of another kind.
// Handlers can run in either state, so they test the result before using it.
TFreqSweepInstrument* TFrameFreqSweep::Plotter() const {
  return dynamic_cast<TFreqSweepInstrument*>(Instrument());
}

// The instrument's own project comes first and the workspace's active project is the fallback. The
// result is null when there is neither, which SpeedButtonRunClick treats as nothing to run.
CCircuitProject* TFrameFreqSweep::PlotterProject() const {
  if (TFreqSweepInstrument* p = Plotter())
    if (CCircuitProject* own = p->Project()) return own;
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  return workspace ? workspace->GetActiveProject() : nullptr;
}

// Keeps what the instrument's signals do not carry: the axis ranges and flags, which curves are
// shown, and the raw magnitudes. The displayed curves are copied separately by the callers. The
// store is created on first use and reused later.
void TFrameFreqSweep::SaveChart(TFreqSweepInstrument& plotter) const {
  if (!plotter.m_savedChart) plotter.m_savedChart = std::make_unique<SavedSweepChart>();
  SavedSweepChart& s = *plotter.m_savedChart;
  auto keep = [](CChartAxis* a, SavedSweepChart::Axis& to) {
    to = {a->Minimum(), a->Maximum(), a->automatic, a->Logarithmic()};
  };
  keep(Chart1->BottomAxis(), s.bottom);
  keep(Chart1->LeftAxis(), s.left);
  keep(Chart1->RightAxis(), s.right);
  s.amplitudeShown = Series1->Active();
  s.phaseShown = Series2->Active();
  // Emptied first because this can run more than once for a frame, for instance on a copy to a
  // graph and again in the destructor. Otherwise the points would be appended twice.
  s.rawX.clear();
  s.rawMagnitude.clear();
  for (int i = 0; i < Series3->Count(); ++i) {
    s.rawX.push_back(Series3->XValue(i));
    s.rawMagnitude.push_back(Series3->YValue(i));
  }
}

// The counterpart of SaveChart. It reads rawMagnitude by the indices of rawX, so the two lists
// must have equal lengths; SaveChart ensures this by pushing them in pairs.
void TFrameFreqSweep::RestoreChart(const SavedSweepChart& s) {
  auto put = [](CChartAxis* a, const SavedSweepChart::Axis& from) {
    a->SetLogarithmic(from.logarithmic);
    a->automatic = from.automatic;
    a->SetMinMax(from.minimum, from.maximum);
  };
  put(Chart1->BottomAxis(), s.bottom);
  put(Chart1->LeftAxis(), s.left);
  put(Chart1->RightAxis(), s.right);
  Series1->SetActive(s.amplitudeShown);
  Series2->SetActive(s.phaseShown);
  Series3->Clear();
  for (std::size_t i = 0; i < s.rawX.size(); ++i) Series3->AddXY(s.rawX[i], s.rawMagnitude[i]);
}

// Refills the four node boxes from the project's nets and selects the nodes the instrument has
// stored. It needs the instrument's own project and does nothing without one; the active project
// is not used as a fallback here.
void TFrameFreqSweep::FillNodeLists() {
  TFreqSweepInstrument* plotter = Plotter();
  CCircuitProject* project = plotter ? plotter->Project() : nullptr;
  if (!project) return;
  // The old flag is put back at the end instead of being cleared, since LoadFromInstrument calls
  // this with the flag already set and still needs it afterwards.
  const bool busy = m_busy;
  m_busy = true;
  QStringList nets = NetsButGround(*project);
  for (QComboBox* box : {CmbBxInPos, CmbBxInRef, CmbBxOutPos, CmbBxOutRef}) box->clear();
  // Ground is the usual reference, so it heads the reference lists and closes the node lists.
  for (QComboBox* ref : {CmbBxInRef, CmbBxOutRef}) ref->addItems(QStringList{"0"} + nets);
  for (QComboBox* node : {CmbBxInPos, CmbBxOutPos}) node->addItems(nets + QStringList{"0"});
  // The node members are references to the instrument's own fields, read only after the boxes were
  // cleared and refilled. If m_busy were off, clearing a box would run ChangeSettings and
  // overwrite these very names before they could be selected.
  const struct {
    QComboBox* box;
    const CString& node;
  } lists[] = {{CmbBxInPos, plotter->inputNodePos},
               {CmbBxInRef, plotter->inputNodeRef},
               {CmbBxOutPos, plotter->outputNodePos},
               {CmbBxOutRef, plotter->outputNodeRef}};
  // Filling an empty box selects its first entry by itself, so the index is always set here. A
  // stored node that the project does not have gives index -1, which leaves the box with no
  // selection instead of a wrong one.
  for (const auto& l : lists) l.box->setCurrentIndex(l.box->findText(Text(l.node), Qt::MatchFixedString));
  m_busy = busy;
}

// Brings the whole panel in line with the instrument. First the controls and curves are set with
// m_busy on, so no handler writes half-loaded values back. Then the flag is cleared and the
// handlers whose effect is needed are called by hand. A null project leaves the node and source
// lists as they are; the other settings are still loaded.
void TFrameFreqSweep::LoadFromInstrument(CCircuitProject* project) {
  TFreqSweepInstrument* plotter = Plotter();
  if (!plotter) return;
  m_busy = true;
  if (project) {
    (void)project->FindDuplicatePartNames();
    (void)project->FindDuplicateNetNames();
    FillNodeLists();
    // The source list is rebuilt only for a plotter that lets the user choose its input. With
    // m_usePart set, the box is disabled below and its contents do not matter.
    if (!plotter->m_usePart) {
      CmbBxSource->clear();
      for (const auto& [key, part] : project->m_partRefs)
        if (part.m_type == 2 || part.m_type == 9) CmbBxSource->addItem(Text(part.m_refName));
      CmbBxSource->setCurrentIndex(
          CmbBxSource->findText(Text(plotter->sourceName), Qt::MatchFixedString));
    }
  }
  // With m_usePart the input and output choices are not the user's to make here, so they are all
  // disabled and UseSourcePart is forced off. Otherwise the radio choice decides which of the
  // input boxes can be used.
  if (plotter->m_usePart) {
    for (QWidget* w : std::initializer_list<QWidget*>{CmbBxOutPos, CmbBxOutRef, CmbBxInPos,
                                                      CmbBxInRef, CmbBxSource,
                                                      LMDRadioButtonSource, LMDRadioButtonUseNodes})
      w->setEnabled(false);
    SpeedButtonRun->setEnabled(true);
    plotter->UseSourcePart = false;
  } else {
    CmbBxInPos->setEnabled(!plotter->UseSourcePart);
    CmbBxInRef->setEnabled(!plotter->UseSourcePart);
    CmbBxSource->setEnabled(plotter->UseSourcePart);
  }
  LMDRadioButtonSource->setChecked(plotter->UseSourcePart);
  LMDRadioButtonUseNodes->setChecked(!plotter->UseSourcePart);
  TInputVFrameAmplitude->SetValue(plotter->sourceAmp);
  InputVFrameOffset->SetValue(plotter->sourceOffset);
  LMDEditMin->setText(Text(plotter->ampMin));
  LMDEditMax->setText(Text(plotter->ampMax));
  LMDEditPhMin->setText(Text(plotter->phMin));
  LMDEditPhMax->setText(Text(plotter->phMax));
  LMDEditFreqMin->setText(Text(plotter->xMin));
  LMDEditFreqMax->setText(Text(plotter->xMax));
  (plotter->YinDB ? SpeedButtonDB : SpeedButtonYLinear)->setChecked(true);
  (plotter->xlinear ? SpeedButtonXLinear : SpeedButtonLog)->setChecked(true);
  (plotter->ampAuto ? LMDSpeedButtonAuto : LMDSpeedButtonManual)->setChecked(true);
  (plotter->phAuto ? LMDSpeedButtonPhAuto : LMDSpeedButtonPhManual)->setChecked(true);
  (plotter->xAuto ? LMDSpeedButtonXauto : LMDSpeedButton3)->setChecked(true);
  // The sweep sub-frame may report these changes through its callbacks. They find m_busy set and
  // leave the instrument alone.
  TFrameFrequencySweep* f = TFrameFrequencySweep1;
  f->SetStartFrequency(plotter->fStart);
  f->SetStopFrequency(plotter->fStop);
  f->SetStepsPerInterval(plotter->stepsPerInterval);
  f->SetStepSize(plotter->stepSize);
  f->SetSweepType(Text(plotter->stepBy));
  // A loaded linear sweep shows its step size at once.
  if (f->ComboBoxStepInterval->currentIndex() >= 0) f->ComboBoxStepIntervalChange();
  ComboBoxMode->setCurrentText(Text(plotter->mode));
  CSpinEditResolution->setValue(plotter->resolution);
  // Brings back the curves that the destructor or CopyToGraphClick stored in the instrument's
  // signals.
  plotter->m_ampSignal->CopyToSeries(Series1);
  plotter->m_phaseSignal->CopyToSeries(Series2);
  m_busy = false;
  // Each handler of a set state runs, as the loaded settings ask.
  const bool dB = plotter->YinDB;
  const bool log = !plotter->xlinear;
  // Only the automatic choices are run. A manual choice would go through the apply handlers, which
  // can open a message box when the limits do not fit.
  if (plotter->ampAuto)
    AutoClick(LMDSpeedButtonAuto, LMDEditMin, LMDEditMax, LMDSpeedButtonEditMinMax, kLeft);
  if (plotter->phAuto)
    AutoClick(LMDSpeedButtonPhAuto, LMDEditPhMin, LMDEditPhMax, LMDSpeedButtonPhEditMinMax,
              kRight);
  if (plotter->xAuto)
    AutoClick(LMDSpeedButtonXauto, LMDEditFreqMin, LMDEditFreqMax, LMDSpeedButtonXminmaxApply,
              kBottom);
  // The saved axes come after the automatic settings so that the stored ranges win over newly
  // fitted ones. They come before the dB step because that step recomputes Series1 from Series3,
  // which is filled here.
  if (plotter->m_savedChart) RestoreChart(*plotter->m_savedChart);
  if (dB) SpeedButtonDBClick();
  if (log) SpeedButtonLogClick();
  plotter->SetTitle("");
}

// Copies the input and output choices from the controls into the instrument. The boxes are enabled
// or disabled even when no instrument is attached. Amplitude, axis limits and sweep values are not
// copied here; ReadSweepControls reads those. Callers other than the signal connections rely on
// the controls being fully loaded, since whatever the boxes show replaces the stored names.
void TFrameFreqSweep::ChangeSettings() {
  TFreqSweepInstrument* plotter = Plotter();
  CmbBxInPos->setEnabled(LMDRadioButtonUseNodes->isChecked());
  CmbBxInRef->setEnabled(LMDRadioButtonUseNodes->isChecked());
  CmbBxSource->setEnabled(LMDRadioButtonSource->isChecked());
  if (!plotter) return;
  plotter->inputNodePos = C(CmbBxInPos->currentText());
  plotter->inputNodeRef = C(CmbBxInRef->currentText());
  plotter->outputNodePos = C(CmbBxOutPos->currentText());
  plotter->outputNodeRef = C(CmbBxOutRef->currentText());
  plotter->sourceName = C(CmbBxSource->currentText());
  plotter->UseSourcePart = LMDRadioButtonSource->isChecked();
  plotter->SetTitle("");
}

// Takes a snapshot of the controls without touching the instrument. The axis limits stay as typed,
// so "1k" keeps its multiplier; turning them into numbers is left to the apply handlers.
bool TFrameFreqSweep::ReadSweepControls(FreqSweepControls& c) const {
  c.inputNodePos = C(CmbBxInPos->currentText());
  c.inputNodeRef = C(CmbBxInRef->currentText());
  c.outputNodePos = C(CmbBxOutPos->currentText());
  c.outputNodeRef = C(CmbBxOutRef->currentText());
  c.sourceName = C(CmbBxSource->currentText());
  c.useSourcePart = LMDRadioButtonSource->isChecked();
  c.ampMin = C(LMDEditMin->text());
  c.ampMax = C(LMDEditMax->text());
  c.phMin = C(LMDEditPhMin->text());
  c.phMax = C(LMDEditPhMax->text());
  c.xMin = C(LMDEditFreqMin->text());
  c.xMax = C(LMDEditFreqMax->text());
  c.ampAuto = LMDSpeedButtonAuto->isChecked();
  c.phAuto = LMDSpeedButtonPhAuto->isChecked();
  c.xAuto = LMDSpeedButtonXauto->isChecked();
  c.sourceAmp = TInputVFrameAmplitude->m_value;
  c.sourceOffset = InputVFrameOffset->m_value;
  c.yInDB = SpeedButtonDB->isChecked();
  c.xLinear = !SpeedButtonLog->isChecked();
  const TFrameFrequencySweep* f = TFrameFrequencySweep1;
  // These come from the sub-frame's members, not from its edit boxes. That is why the run handler
  // calls CommitEntries before it has the settings read.
  c.fStart = f->m_startFrequency;
  c.fStop = f->m_stopFrequency;
  c.stepSize = f->m_stepSize;
  // The interval count is held as a number that may have a fraction, and the fraction is dropped:
  // 10.7 steps become 10.
  c.stepsPerInterval = std::trunc(f->m_stepsPerInterval);
  c.stepBy = C(f->m_stepBy);
  c.mode = C(ComboBoxMode->currentText());
  c.resolution = CSpinEditResolution->value();
  return true;
}

// Selects a part by name without reporting it as a user edit. A name that is not in the list
// leaves the box with no selection. The previous m_busy value is restored, so this can also be
// called during a load.
void TFrameFreqSweep::SelectSourcePart(std::string_view name) {
  const bool busy = m_busy;
  m_busy = true;
  CmbBxSource->setCurrentIndex(CmbBxSource->findText(Text(name), Qt::MatchFixedString));
  m_busy = busy;
}

void TFrameFreqSweep::EnableRun() { SpeedButtonRun->setEnabled(true); }

// Takes one point of the sweep: frequency, phase in degrees and raw magnitude. A negative
// frequency is ignored. Each accepted point adds exactly one entry to each of the three series,
// which keeps their indices aligned.
void TFrameFreqSweep::SetValue(double f, double phase, double m) {
  if (f < 0) return;
  Series3->AddXY(f, m);
  // In dB every positive magnitude is drawn as the dB conversion gives it.
  double y = kNoPoint;
  // In dB a magnitude of 2 is drawn at about 6.02 and one of 0.5 at about -6.02. A zero, negative
  // or not-a-number magnitude fails the test and keeps the placeholder height, so the logarithm
  // never sees it.
  if (m > 0) y = SpeedButtonDB->isChecked() ? 20 * std::log10(m) : m;
  Series1->AddXY(f, y);
  // The phase is unwrapped against the previous point so that the curve does not jump at half a
  // turn. After 170, an incoming -175 lies 345 below, so 360 is added and 185 is drawn. The first
  // point is compared with 0. The bounds of 100000 keep the loops from running endlessly on an
  // infinite or absurdly distant value.
  const double p = Series2->Count() > 0 ? Series2->YValue(Series2->Count() - 1) : 0.0;
  while (phase - p < -180 && phase - p > -100000) phase += 360;
  while (phase - p > 180 && phase - p < 100000) phase -= 360;
  Series2->AddXY(f, phase);
  // The automatic axes follow the sweep as its points arrive.
  Chart1->Replot();
}

// Serves both the amplitude and the phase button. The phase grid is drawn only when the phase is
// shown alone, so the grids of two different scales never lie over each other.
void TFrameFreqSweep::SpdBtnAmplitudeClick() {
  Series1->SetActive(SpdBtnAmplitude->isChecked());
  Series2->SetActive(SpdBtnPhase->isChecked());
  Chart1->RightAxis()->grid.visible = SpdBtnPhase->isChecked() && !SpdBtnAmplitude->isChecked();
  Chart1->LeftAxis()->grid.visible = SpdBtnAmplitude->isChecked();
  Chart1->Replot();
}

void TFrameFreqSweep::SpdBtnSetupClick() {
  TFreqSweepInstrument* plotter = Plotter();
  if (!plotter) return;
  ShowSetupOrNormalHeight(*plotter, SpdBtnSetup->isChecked());
}

// Redraws the amplitude from the raw values in Series3, never from what is displayed, so repeated
// switching neither adds rounding errors nor takes a logarithm twice. A raw value of 10 is drawn
// at 20. It reads the button's state, which is why LoadFromInstrument sets the button before
// calling it.
void TFrameFreqSweep::SpeedButtonDBClick() {
  const bool dB = SpeedButtonDB->isChecked();
  // Both counts bound the loop because the two series are restored from different stores and may
  // differ in length. With no raw points the displayed curve stays as it is.
  for (int i = 0; i < Series3->Count() && i < Series1->Count(); ++i) {
    const double raw = Series3->YValue(i);
    Series1->SetXY(i, Series1->XValue(i), dB && raw > 0 ? 20 * std::log10(raw) : raw);
  }
  ChangeSettings();
  Series1->SetActive(true);
}

// Puts the raw magnitudes back in place of their dB values, leaving the frequencies untouched.
void TFrameFreqSweep::SpeedButtonYLinearClick() {
  if (SpeedButtonYLinear->isChecked() && Series3->Count() > 0)
    for (int i = 0; i < Series3->Count() && i < Series1->Count(); ++i)
      Series1->SetXY(i, Series1->XValue(i), Series3->YValue(i));
  ChangeSettings();
}

// Serves both the log and the linear button; as they exclude each other, the state of the log
// button alone decides.
void TFrameFreqSweep::SpeedButtonLogClick() {
  Chart1->BottomAxis()->SetLogarithmic(SpeedButtonLog->isChecked());
  ChangeSettings();
}

// Common handler for the three auto/manual pairs. It reads only the auto button and takes manual
// as its opposite. In automatic mode the limit boxes and their apply button are disabled and the
// axis fits the data. Going back to manual applies the limits in the boxes at once, so the axis
// matches what the user sees there.
void TFrameFreqSweep::AutoClick(QToolButton* autoButton, QLineEdit* min, QLineEdit* max,
                                QToolButton* apply, int axis) {
  const bool manual = !autoButton->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{min, max, apply}) w->setEnabled(manual);
  Chart1->Axis(axis)->automatic = !manual;
  if (!manual) {
    Chart1->Axis(axis)->adjustToData = true;
    Chart1->Replot();
    return;
  }
  if (axis == kLeft)
    AmplitudeApplyClick();
  else if (axis == kRight)
    PhaseApplyClick();
  else
    FrequencyApplyClick();
}

// With the amplitude hidden this returns at once, without reading the limits or showing a message.
void TFrameFreqSweep::AmplitudeApplyClick() {
  if (!SpdBtnAmplitude->isChecked()) return;
  double lo = 0, hi = 0;
  // The upper limit must be strictly greater: -20 and 10 are accepted, 10 and 10 are not, as the
  // axis would have no extent. On refusal the axis keeps its former range.
  if (!ReadLimit(LMDEditMin->text(), lo) || !ReadLimit(LMDEditMax->text(), hi) || !(hi > lo)) {
    platform::ShowMessage(kYAxisLimits, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  Chart1->LeftAxis()->SetMinMax(lo, hi);
}

// Unlike the amplitude handler, this works whether or not its curve is shown, so the limits can be
// prepared before the phase is switched on.
void TFrameFreqSweep::PhaseApplyClick() {
  double lo = 0, hi = 0;
  if (!ReadLimit(LMDEditPhMin->text(), lo) || !ReadLimit(LMDEditPhMax->text(), hi) || !(hi > lo)) {
    platform::ShowMessage(kYAxisLimits, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  Chart1->RightAxis()->SetMinMax(lo, hi);
}

void TFrameFreqSweep::FrequencyApplyClick() {
  double lo = 0, hi = 0;
  if (!ReadLimit(LMDEditFreqMin->text(), lo) || !ReadLimit(LMDEditFreqMax->text(), hi) ||
      !(hi > lo)) {
    platform::ShowMessage(kFrequencyLimits, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  // Reached only with two readable, rising limits. The default entries "1k" and "1Meg" pass
  // because ReadLimit understands multipliers.
  Chart1->BottomAxis()->SetMinMax(lo, hi);
  ChangeSettings();
}

// Stores the curves and the axes in the instrument before handing the chart over, so that the
// instrument's data agree with what the new graph shows.
void TFrameFreqSweep::CopyToGraphClick() {
  TFreqSweepInstrument* plotter = Plotter();
  if (!plotter) return;
  // A project switch while the graph is made keeps this frame.
  plotter->m_frameReleasable = false;
  // Old points are dropped first, so that a shorter new sweep cannot leave the tail of a longer
  // one behind.
  for (TQVSignal* s : {plotter->m_ampSignal, plotter->m_phaseSignal, plotter->m_freqSignal})
    s->SetDataCount(0);
  plotter->m_phaseSignal->CopyFromSeries(Series2);
  plotter->m_ampSignal->CopyFromSeries(Series1);
  SaveChart(*plotter);
  // A handler registered in the views context takes precedence, and the application's own service
  // is used only without one. If neither exists, the curves are still stored but no graph is made.
  if (auto& copy = InstrumentViewsContext::Get().copyChartToGraphDocument)
    copy(*Chart1, *Series1, *Series2);
  else if (AppServices* app = App())
    app->CopyChartToGraphDocument(Chart1, Series1, Series2, 0, 0);
  plotter->m_frameReleasable = true;
}

// Turns a pixel position into axis values for the tool tip. While the amplitude is shown the left
// axis is read, even if the phase is shown as well; the phase is read only when the amplitude is
// off.
QString TFrameFreqSweep::ReadOut(int x, int y) const {
  const QString f = Text(FormatHertz(Chart1->BottomAxis()->CalcPosPoint(x)));
  if (!SpdBtnAmplitude->isChecked())
    return "F = " + f + "  Phase = " + Text(FormatEngineeringBare(Chart1->RightAxis()->CalcPosPoint(y))) +
           QString::fromUtf8("\xC2\xB0");
  const double v = Chart1->LeftAxis()->CalcPosPoint(y);
  if (SpeedButtonDB->isChecked()) return "F = " + f + "  Y = " + Text(FormatDecibels(v));
  return "F = " + f + "  Y = " + Text(FormatEngineeringBare(v));
}

// ---------------------------------------------------------------- the sweep runs

namespace {

// The body without a source across the input nodes.
CString DeckBodyNoSourceAtNodes(SchematicControl& c, std::string_view pos, std::string_view ref,
                                std::int16_t currents) {
  return c.GetDeckBodyNoSourceAtNodes(pos, ref, 1, currents, 0, 1, 0);
}

// The run's end: back to idle unless the engine paused it.
void EndOfRun(CircuitProjectSimIF& simIF, CCircuitProject& project) {
  // Run state 1 is a paused run. It returns early so that the live session survives and can be
  // continued; everything below ends or releases it.
  SimIfApp* app = simIF.GetSimIfApp();
  if (project.GetRunState() == 1) {
    project.m_pausedRun = true;
    if (app) app->ShowPausedState();
    return;
  }
  if (app) {
    if (app->HasLiveSession() && project.GetRunState() != 2) app->EndLiveSession();
    app->ReleaseEndedSession();
    app->ShowIdleState();
  }
}

}  // namespace

// Checks the settings, works out the circuit body and the input nodes, and hands over to one of
// three run methods by mode. The checks come in a fixed order and the first failure ends the
// click. The curves are cleared before that, so a refused run leaves an empty chart.
void TFrameFreqSweep::SpeedButtonRunClick() {
  Series1->Clear();
  Series2->Clear();
  Series3->Clear();
  TFreqSweepInstrument* plotter = Plotter();
  CCircuitProject* project = PlotterProject();
  if (!plotter || !project) return;
  AppServices* app = App();
  // The plotter may belong to a project that is not the active one. That project is made active
  // before anything is run in it.
  if (CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr)
    if (workspace->GetActiveProject() != project) workspace->SetActiveProject(project, false);
  // A session still live on this project is stopped first, so the sweep does not start on top of
  // it.
  if (app && app->LiveSessionProject() == project) app->StopLiveSession();
  // What counts as an input depends on the choice made: a part needs a name, a node pair needs at
  // least one node besides ground. The test is waived for m_usePart, where the input nodes are
  // looked up from the schematic.
  const bool inputOk = plotter->UseSourcePart
                           ? !plotter->sourceName.empty()
                           : NamesANode(plotter->inputNodePos, plotter->inputNodeRef);
  if (!inputOk && !plotter->m_usePart) {
    platform::ShowMessage(kSweepNoInput, "Alert");
    return;
  }
  if (!NamesANode(plotter->outputNodePos, plotter->outputNodeRef)) {
    platform::ShowMessage(kSweepNoOutput, "Alert");
    return;
  }
  // CommitEntries has to come first, so that a number still being typed reaches the sub-frame's
  // members before FrameToModel and the two lines after it use them.
  TFrameFrequencySweep1->CommitEntries();
  plotter->FrameToModel();
  plotter->fStart = TFrameFrequencySweep1->m_startFrequency;
  plotter->fStop = TFrameFrequencySweep1->m_stopFrequency;
  // A range a large-signal run would never step past the stop of.
  const bool typeKnown = platform::IEquals(plotter->stepBy, "Decade") ||
                         platform::IEquals(plotter->stepBy, "Octave") ||
                         platform::IEquals(plotter->stepBy, "Linear");
  const bool linear = platform::IEquals(plotter->stepBy, "Linear");
  // The negated comparison also refuses a not-a-number start. The start must be above zero because
  // the large-signal run takes 1 / fStart as its period. Equal start and stop pass and give a
  // sweep of a single frequency. The step size counts only for a linear sweep.
  if (!(plotter->fStart > 0) || plotter->fStop < plotter->fStart || !typeKnown ||
      plotter->stepsPerInterval < 1 || (linear && !(plotter->stepSize > 0))) {
    platform::ShowMessage(kSweepRangeInvalid, "Alert");
    return;
  }
  project->m_runningInstrument = plotter;

  // The title follows the output pair: "out" against ground gives v(out), and "a" against "b"
  // gives v(a, b). The magnitude and phase titles below wrap this text, so it has to be built
  // first.
  const CString& pos = plotter->outputNodePos;
  const CString& ref = plotter->outputNodeRef;
  // A reference left empty is the ground, as in the node lists' own reading.
  if (ref.empty() || IsGround(ref))
    plotter->baseSigTitle = "v(" + pos + ")";
  else if (pos.empty() || IsGround(pos))
    plotter->baseSigTitle = "v(" + ref + ")";
  else
    plotter->baseSigTitle = "v(" + pos + ", " + ref + ")";
  plotter->magSigTitle = "mag(" + plotter->baseSigTitle + ")";
  plotter->phSigTitle = "phase(" + plotter->baseSigTitle + ")";

  // The run methods repeat this cast and dereference it without a test. They depend on the check
  // made here.
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  if (!simIF) return;
  const std::int16_t currents = simIF->GetGenerateCurrents() ? 1 : 0;
  CString body, inPos, inRef;
  CCktDoc* doc = nullptr;
  // The first schematic with a usable control supplies the circuit. If there is none, the input
  // nodes are taken from the instrument's own fields.
  for (CCktDoc* s : project->m_schematics)
    if (s && s->Ctl() && *s->Ctl()) {
      doc = s;
      break;
    }
  SchematicControl* ctl = doc ? doc->Ctl() : nullptr;
  // The body must not already hold the source that the run adds. A chosen part is left out by its
  // name, since the run line defines that name again, and with a node pair the source across those
  // nodes is left out. With m_usePart the body is taken with nothing removed.
  if (ctl) {
    doc->SelectCircuit();
    if (plotter->m_usePart)
      body = ctl->GetDeckBody(1, currents, 0, 1, 0, 0, 0);
    else if (plotter->UseSourcePart)
      body = ctl->GetDeckBodyNoSource(plotter->sourceName, 1, currents, 0, 1, 0);
    else
      body = DeckBodyNoSourceAtNodes(*ctl, plotter->inputNodePos, plotter->inputNodeRef, currents);
  }
  // Pins 0 and 1 of the part give the positive and the reference node of the new source line, so
  // the replacement sits exactly where the part was. For m_usePart the part is found by the
  // instrument's title.
  if (plotter->m_usePart && ctl) {
    inPos = ctl->GetNodeName(plotter->m_title, 0);
    inRef = ctl->GetNodeName(plotter->m_title, 1);
  } else if (plotter->UseSourcePart && ctl) {
    inPos = ctl->GetNodeName(plotter->sourceName, 0);
    inRef = ctl->GetNodeName(plotter->sourceName, 1);
  } else {
    inPos = plotter->inputNodePos;
    inRef = plotter->inputNodeRef;
  }
  // The mode text is compared literally, and anything that matches neither name goes to the
  // engine's own large-signal analysis. A plotter with m_usePart passes its stored input nodes to
  // the large-signal run and the nodes looked up above to the small-signal run.
  if (plotter->mode == "Small Signal")
    RunSmallSignal(*plotter, *project, body, inPos, inRef);
  else if (plotter->mode == "Large Signal")
    RunLargeSignal(*plotter, *project, body, plotter->m_usePart ? plotter->inputNodePos : inPos,
                   plotter->m_usePart ? plotter->inputNodeRef : inRef);
  else
    RunLargeSignalAC(*plotter, *project);
}

// Borrows the project's AC analysis for one sweep: its settings are saved, replaced, used and put
// back. The caller must have checked the simulator interface and the range. What follows the run
// call assumes that it returns once the run has ended or paused.
void TFrameFreqSweep::RunSmallSignal(TFreqSweepInstrument& plotter, CCircuitProject& project,
                                     const CString& body, const CString& inPos,
                                     const CString& inRef) {
  auto& simIF = *dynamic_cast<CircuitProjectSimIF*>(project.GetProjectSimIF());
  simIF.m_smallSignalSweepRun = true;
  simIF.m_sweepRun = false;
  CSimulation* ac = simIF.GetAnalysis(2);
  // The AC analysis is given back whole, its display in dB too.
  struct Saved {
    const char* keyword;
    CString text;
    bool given = false;
    bool had = false;
  };
  // The array and the keyword list must have the same length, and a parameter changed below has to
  // be listed here, or the user's AC analysis would keep the sweep's value.
  Saved saved[5];
  const char* const keywords[] = {"step_by", "start", "stop", "numsteps", "use_DB"};
  for (int i = 0; i < 5; ++i) saved[i].keyword = keywords[i];
  for (Saved& s : saved)
    if (const CValue* v = ac->GetParamByName(s.keyword)) {
      s.had = true;
      s.text = v->m_text;
      s.given = v->m_given;
    }
  ac->SetParamByKeyword("step_by", plotter.stepBy);
  ac->SetParamByKeyword("start", Number17(plotter.fStart));
  ac->SetParamByKeyword("stop", Number17(plotter.fStop));
  ac->SetParamByKeyword("numsteps", std::to_string(plotter.stepsPerInterval));
  // Plain magnitudes are needed because SetValue converts to dB itself. Values already in dB would
  // be converted a second time and would spoil the raw series.
  ac->SetParamByKeyword("use_DB", "false");
  CString line;
  // The line names the source, its two nodes, its DC value and its AC magnitude. A part V1 between
  // in and 0 with offset 0 and amplitude 1 reads "V1 in 0 0 AC 1". With a node pair or m_usePart,
  // a source with a fixed name is added instead.
  if (plotter.UseSourcePart && !plotter.m_usePart) {
    line = plotter.sourceName + " " + inPos + " " + inRef + " " + testrun::SourceNumber(plotter.sourceOffset) +
           " AC " + testrun::SourceNumber(plotter.sourceAmp) + "\n";
  } else {
    line = "VSweepSource " + inPos + " " + inRef + " " + testrun::SourceNumber(plotter.sourceOffset) +
           " AC " + testrun::SourceNumber(plotter.sourceAmp) + "\n";
    plotter.sourceName = "VSweepSource";
  }
  project.m_currentAnalysis = ac;
  if (AppServices* app = App()) app->ResetCompletedRuns();
  // Must be set before the run starts, since the points arrive while it is running.
  plotter.m_acceptsData = plotter.m_showDuringRun = true;
  simIF.RunAnalysisWithBody(body + line, true);
  // Only parameters that existed before are put back. The m_given flag is written after the text,
  // so it ends up as saved whatever setting the text does to it.
  for (const Saved& s : saved) {
    if (!s.had) continue;
    ac->SetParamByKeyword(s.keyword, s.text);
    if (CValue* v = ac->GetParamByName(s.keyword)) v->m_given = s.given;
  }
  // A paused sweep keeps its flag, because it can still be continued and must then be recognised
  // as a small-signal sweep.
  if (project.GetRunState() != 1) simIF.m_smallSignalSweepRun = false;
  EndOfRun(simIF, project);
}

// Starts a sweep made of transient runs, the first of them at the start frequency. The method
// prepares the session, a result document and the sine source. What is set up here is undone only
// if the run has really ended; a paused run keeps it for its continuation.
void TFrameFreqSweep::RunLargeSignal(TFreqSweepInstrument& plotter, CCircuitProject& project,
                                     const CString& body, const CString& inPos,
                                     const CString& inRef) {
  auto& simIF = *dynamic_cast<CircuitProjectSimIF*>(project.GetProjectSimIF());
  SimIfSessionView& view = simIF.SessionView();
  // The engine keeps the output's vectors alone; the run is no one-shot run.
  simIF.m_runNodes = {plotter.outputNodePos, plotter.outputNodeRef};
  // Set to zero for the sweep only. The former value is put back after the run call, whether the
  // run ended or paused.
  const std::uint8_t oneShot = simIF.m_carriedByte;
  simIF.m_carriedByte = 0;
  simIF.m_sweepRun = true;
  view.StartFreqSweepRun(&plotter);
  // The large-signal results of the sweep, of no run session: each transient run of the
  // sweep goes under them, and the measured points into their signals.
  auto* sweepDoc = new CSimResParent();
  // This reference is matched by the Release near the end. It keeps the document alive for the
  // whole method, whatever the project or the session does with its own hold on it.
  sweepDoc->Retain();
  sweepDoc->m_kind = sweepDoc->m_analysisKind = 29;
  sweepDoc->m_runIndex = -1;
  sweepDoc->m_simIF = &simIF;
  sweepDoc->m_project = &project;
  CSimulation* large = simIF.GetAnalysis(29);
  auto* sweepResult = new CSimulationResult(29, sweepDoc, -1, 0,
                                            large ? large->AsResultAnalysis() : nullptr, &simIF);
  sweepDoc->SetSimResult(sweepResult);
  project.AddSimResParent(sweepDoc);
  view.SetSweepResultsDoc(sweepDoc);
  simIF.SetCurrentResult(sweepResult);
  simIF.m_runCounter = 0;
  const double f = plotter.fStart;
  CString line;
  if (plotter.UseSourcePart && !plotter.m_usePart) {
    line = plotter.sourceName + " " + inPos + " " + inRef + " sin(" +
           testrun::SourceNumber(plotter.sourceOffset) + " " + testrun::SourceNumber(plotter.sourceAmp) + " " +
           testrun::SourceNumber(f) + ")\n";
  } else {
    plotter.sourceName = "VSweepSource";
    const bool busy = m_busy;
    // ChangeSettings copies the source box's text into sourceName, so the box has to show the new
    // name too, or the next change of a control would replace it. The entry is added only once,
    // and m_busy keeps this from counting as a user edit.
    m_busy = true;
    if (CmbBxSource->findText("VSweepSource") < 0) CmbBxSource->addItem("VSweepSource");
    CmbBxSource->setCurrentText("VSweepSource");
    m_busy = busy;
    line = "VSweepSource " + inPos + " " + inRef + " sin(" + testrun::SourceNumber(plotter.sourceOffset) +
           " " + testrun::SourceNumber(plotter.sourceAmp) + " " + testrun::SourceNumber(f) + " )\n";
  }
  // The first run is at the start frequency, the same value that stands in the source line.
  plotter.frequency = plotter.fStart;
  const double T = 1.0 / plotter.fStart;
  CSimulation* tran = simIF.GetInstrumentTransient();
  project.m_currentAnalysis = tran;
  if (AppServices* app = App()) app->ResetCompletedRuns();
  // An instrument can carry a resolution that did not come from the spin box, so zero or less is
  // taken as 1 to keep the division below defined.
  const int resolution = plotter.resolution > 0 ? plotter.resolution : 1;
  // The times follow from the signal's period. A start at 20 Hz gives a period of 0.05 s, so
  // recording begins at 0.1 s, after two full periods; with a resolution of 50 the step and its
  // upper limit are 0.001 s. A higher resolution shortens the step and lengthens the run in
  // proportion.
  tran->SetParamByKeyword("tstart", Number17(2 * T));
  tran->SetParamByKeyword("tmax", Number17(T / resolution));
  tran->SetParamByKeyword("tstep", Number17(T / resolution));
  tran->SetParamByKeyword("tstop", "-1");
  simIF.SetInstrumentTranEnabled(true);
  // The opposite of the small-signal run: each transient run produces a waveform over time, which
  // is not a point of the frequency curve.
  plotter.m_acceptsData = plotter.m_showDuringRun = false;
  simIF.RunAnalysisWithBody(body + line, true);
  simIF.m_sweepRun = false;
  simIF.m_carriedByte = oneShot;
  // A paused run still needs its nodes, its plotter and its result document. They are detached
  // only when the run is over.
  if (project.GetRunState() != 1) {
    simIF.m_runNodes.clear();
    view.StartFreqSweepRun(nullptr);
    view.SetSweepResultsDoc(nullptr);
    // The current result is cleared only if it is still the one made here, so a result set by
    // something else in the meantime stays.
    if (simIF.GetCurrentResult() == sweepResult) simIF.SetCurrentResult(nullptr);
  }
  sweepDoc->Release();
  simIF.SetInstrumentTranEnabled(false);
  EndOfRun(simIF, project);
}

// Lets the engine's own analysis do the sweep. It takes no body or source line: the source is
// given by name as a parameter. Unlike the small-signal run, the settings written here stay in the
// analysis afterwards.
void TFrameFreqSweep::RunLargeSignalAC(TFreqSweepInstrument& plotter, CCircuitProject& project) {
  auto& simIF = *dynamic_cast<CircuitProjectSimIF*>(project.GetProjectSimIF());
  CSimulation* large = simIF.GetAnalysis(29);
  large->SetParamByKeyword("step_by", plotter.stepBy);
  large->SetParamByKeyword("start", Number17(plotter.fStart));
  large->SetParamByKeyword("stop", Number17(plotter.fStop));
  large->SetParamByKeyword("numsteps", std::to_string(plotter.stepsPerInterval));
  large->SetParamByKeyword("amplitude", Number17(plotter.sourceAmp));
  large->SetParamByKeyword("source", plotter.sourceName);
  large->SetParamByKeyword("use_DB", "false");
  large->m_outputs.DisplayGraph = false;
  large->m_outputs.DisplayTable = false;
  // Everything is switched off before this one analysis is switched on, so that only the sweep
  // runs. In the reverse order it would be disabled along with the rest.
  simIF.DisableAllSimulations();
  project.m_currentAnalysis = large;
  large->m_outputs.enabled = true;
  if (AppServices* app = App()) app->ResetCompletedRuns();
  plotter.m_acceptsData = true;
  // The engine's analysis steps its sine through the session, which steps by this plotter and
  // stops the run past its stop frequency.
  SimIfSessionView& view = simIF.SessionView();
  view.StartFreqSweepRun(&plotter);
  view.LeaveFreqSweepMode();
  simIF.RunSimulation(0, true, true);
  // On a pause the plotter stays attached to the session, so the sweep can go on from where it
  // stopped. It is detached below only after a run that has ended.
  if (project.GetRunState() == 1) {
    project.m_pausedRun = true;
    if (SimIfApp* app = simIF.GetSimIfApp()) app->ShowPausedState();
    return;
  }
  view.StartFreqSweepRun(nullptr);
  if (SimIfApp* app = simIF.GetSimIfApp()) app->ShowIdleState();
}

}  // namespace zantrax
