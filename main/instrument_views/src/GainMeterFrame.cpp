/*
 * Builds the panel of a gain meter and carries values both ways between its controls and the
 * TGainMeterInstrument behind it. Attach fills the controls from the meter; the handlers wired in
 * the constructor write a user's change back and, for range, function and coupling, have the meter
 * compute again. A gain arrives through ShowReading, which turns it into dB if that unit is
 * chosen, adapts the scale in auto mode and draws the bar. m_scaleMax and m_scaleMin hold the
 * scale in use, and m_busy keeps an accepted entry or a probe click from starting inside another.
 */
#include "zantrax/instrument_views/GainMeterFrame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/instruments/GainMeter.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

// The help texts from here on are tied to their buttons by the table at the end of the
// constructor; a new text needs a row there to be reachable.
const char* const kGainInputHelp =
    "The gainmeter needs to know where to find the first of two signals to be evaluated.\n\n"
    "Specify the first node and its reference in the drop down boxes to the left. ";
const char* const kGainOutputHelp =
    "The gainmeter needs to know where to find the second of two signals to be evaluated.\n\n"
    "Specify the second node and its reference in the drop down boxes to the left. ";
const char* const kGainRangeHelp =
    "The gainmeter displays its measurements in two ways: text and a moving bar graph. The "
    "bar's length expands and contracts with the gain being measured, which makes it an analog "
    "readout. When the measured current exceeds the meter's range, the bar changes color from "
    "its normal blue to red. Pressing the Auto button overrides the fixed range and auto "
    "adjusts the range to twice the highest gain reading it sees.";
const char* const kGainDisplayHelp =
    "The gainmeter can display the gain in either in decibels (dBs), +20 dB for example; or in "
    "simple magnitude, 10 for example. Decibels are the preferred  way to describe a voltage or "
    "current gain, as dBs offers a better view into relative magnitudes of two signals.\n\n"
    "Choose by pressing one of the two buttons on the left.";
const char* const kGainFunctionHelp =
    "The gainmeter evaluates current in six ways:\n\n  \"Instantaneous\" where the meter reads "
    "the instantaneous gain directly without processing.\n\n  \"RMS\" where the equivalent "
    "effective DC value is displayed.\n\n  \" Peak\" where the highest value encountered is "
    "captured and displayed.\n\n  \"Average\" where the running average of the gain is "
    "measured and displayed.\n\n  \"Absolute Average\" where the absolute value of the running "
    "average is measured and displayed.\n\n  \"Peak to Peak\" where the sum of the lowest gain "
    "is subtracted from the highest gain is measured and displayed. \n\n\nSelect the "
    "gainmeter's display type with radio buttons to the left.";
const char* const kGainSampleHelp =
    "The gainmeter's sampling period defines the sliding time window over which the gain "
    "measurement values are accumulated and evaluated. The lower the AC signal frequency, the "
    "longer the sampling period must be. The sampling period can be adjusted in small "
    "increments by using the up down arrows or by typing in the edit field.\n\n";
const char* const kGainCouplingHelp =
    "The gainmeter connects (couples) to a node in two ways:\n\n  \"DC (direct coupling)\" "
    "where the meter reads the instantaneous gain directly without processing.\n\n  \"AC "
    "(mediated-coupled)\" where the meter functions as if it were coupled via a "
    "capacitor.\n\nSelect the gainmeter's display type with radio buttons to the left.";

namespace {

constexpr const char* kGainMeterMeasurementHint = "Choose measurement type";
constexpr const char* kProbeHint = "Press, then click a node of the schematic";

// Goes through std::string, and QString::fromStdString reads those bytes as UTF-8.
QString GainMeterText(const CString& text) { return QString::fromStdString(std::string(text)); }

}  // namespace

// Creates the controls first and connects them last, so that the starting values set along the way
// do not run handlers. What is shown here stands until Attach loads the meter's own settings.
TFrameGainMeter::TFrameGainMeter(QWidget* parent) : TMeterFrameBase(parent) {
  LabelTitle->setText(" Gain Meter");
  LMDProgressFill->SetCaption("0dB");
  LabelMin->setText("   0");
  LabelMax->setText("30 dB");
  PageControl->setObjectName("PageControl1");

  TabSheetGeneral = AddPage("TabSheetGeneral", "General");
  QWidget* g = TabSheetGeneral;
  Caption(g, "LabelInput", "Input", 2, 6, 40);
  Caption(g, "LabelOutput", "Output", 2, 30, 40);
  CmBxInput = NodeList(g, "CmBxInput");
  Put(CmBxInput, g, 44, 4, 58, 20);
  SpeedButtonProbePos = SpeedButton(g, "SpeedButtonProbePos", "+", kProbeHint);
  Put(SpeedButtonProbePos, g, 104, 4, 16, 20);
  CmBxInRef = NodeList(g, "CmBxInRef");
  Put(CmBxInRef, g, 124, 4, 62, 20);
  SpeedButtonProbeRef = SpeedButton(g, "SpeedButtonProbeRef", "\xE2\x80\x93", kProbeHint);
  Put(SpeedButtonProbeRef, g, 188, 4, 16, 20);
  CmBxOutput = NodeList(g, "CmBxOutput");
  Put(CmBxOutput, g, 44, 28, 58, 20);
  SpeedButtonProbeOutPos = SpeedButton(g, "SpeedButtonProbeOutPos", "+", kProbeHint);
  Put(SpeedButtonProbeOutPos, g, 104, 28, 16, 20);
  CmBxOutRef = NodeList(g, "CmBxOutRef");
  Put(CmBxOutRef, g, 124, 28, 62, 20);
  SpeedButtonProbeOutRef = SpeedButton(g, "SpeedButtonProbeOutRef", "\xE2\x80\x93", kProbeHint);
  Put(SpeedButtonProbeOutRef, g, 188, 28, 16, 20);
  // The down state tells whether a probe is active: ProbeClick reads it to decide between starting
  // and stopping the probe.
  for (QToolButton* b : {SpeedButtonProbePos, SpeedButtonProbeRef, SpeedButtonProbeOutPos,
                         SpeedButtonProbeOutRef})
    b->setCheckable(true);
  LMDSpdBtnInput = HelpButton(g, "LMDSpdBtnInput");
  Put(LMDSpdBtnInput, g, 208, 4, 20, 20);
  LMDSpdBtnOutput = HelpButton(g, "LMDSpdBtnOutput");
  Put(LMDSpdBtnOutput, g, 208, 28, 20, 20);
  InputVFrameMax->setObjectName("TInputVFrameMax");
  InputVFrameMin->setObjectName("TInputVFrameMin");
  LMDSpdBtnRange = PlaceRangeGroup(g, 4, 54);
  InputVFrameMax->SetValue(100);
  InputVFrameMin->SetValue(0);
  // The edit keeps "100" until the first Attach; the range starts at 30.
  InputVFrameMax->m_value = 30.0;
  Caption(g, "LabelDisplayAs", "Display as", 4, 140, 60);
  SpdBtnDB = SpeedButton(g, "SpdBtnDB", "dB", "Decibels");
  Put(SpdBtnDB, g, 66, 138, 50, 20);
  SpdBtnLin = SpeedButton(g, "SpdBtnLin", "Linear", "Output over input");
  Put(SpdBtnLin, g, 118, 138, 50, 20);
  // The group keeps exactly one unit button down, which is why Db() can ask the dB button alone.
  auto* unit = new QButtonGroup(this);
  for (QToolButton* b : {SpdBtnDB, SpdBtnLin}) {
    b->setCheckable(true);
    unit->addButton(b);
  }
  unit->setExclusive(true);
  SpdBtnDB->setChecked(true);
  LMDSpdBtnDisplay = HelpButton(g, "LMDSpdBtnDisplay");
  Put(LMDSpdBtnDisplay, g, 172, 138, 20, 20);

  TabSheetFunctionality = AddPage("TabSheetFunctionality", "Functionality");
  QWidget* f = TabSheetFunctionality;
  // The order of these captions is the numbering of m_function, from 0 for Instantaneous to 5 for
  // Peak to Peak. Attach and LMDRadioGroupFunctionChange pass the index on unchanged, so a
  // reordered or inserted caption would change what a stored number means.
  LMDRadioGroupFunction = new VisRadioGroup(
      f, "LMDRadioGroupFunction", "Function",
      {"Instantaneous", "RMS", "Peak", "Average", "Absolute Average", "Peak to Peak"}, 4, 2, 240,
      2, 16);
  // Index 0 is DC and index 1 is AC; Attach, ReadControls and LMDRadioGroupDisplayChange rely on
  // this order.
  LMDRadioGroupDisplay = new VisRadioGroup(f, "LMDRadioGroupDisplay", "Coupling",
                                           {"DC (direct coupling)", "AC"}, 4, 76, 240, 2, 16);
  for (VisRadioGroup* group : {LMDRadioGroupDisplay, LMDRadioGroupFunction}) {
    group->Box()->setToolTip(kGainMeterMeasurementHint);
    group->SetItemIndex(0);
    FitRadioGroup(*group);
  }
  LMDButtonFunction = HelpButton(f, "LMDButtonFunction");
  Put(LMDButtonFunction, f, 248, 20, 20, 20);
  LMDButtonCoupling = HelpButton(f, "LMDButtonCoupling");
  Put(LMDButtonCoupling, f, 248, 86, 20, 20);
  LMDButtonSample = PlaceSamplePeriod(f, 118, "LMDButtonSample");
  InputFrameSamplePeriod->SetValue(0.001);

  // activated is raised by a choice of the user and not when code changes the current item.
  // FillNodeLists can therefore clear and refill the lists without writing passing selections into
  // the meter.
  connect(CmBxInput, &QComboBox::activated, this, [this] { CmBxInputChange(); });
  connect(CmBxInRef, &QComboBox::activated, this, [this] { CmBxInRefChange(); });
  connect(CmBxOutput, &QComboBox::activated, this, [this] { CmBxOutputChange(); });
  connect(CmBxOutRef, &QComboBox::activated, this, [this] { CmBxOutRefChange(); });
  // Entering one of the four lists refills them all, so nets added or renamed since the last fill
  // can be chosen.
  for (QComboBox* box : {CmBxInput, CmBxInRef, CmBxOutput, CmBxOutRef})
    OnFocusIn(box, [this] {
      if (CCircuitProject* project = MeterProject()) (void)project->FindDuplicateNetNames();
      FillNodeLists();
    });
  // Both buttons share one handler, which looks at the Auto button to learn the mode.
  for (QToolButton* b : {LMDSpeedButtonAuto, LMDSpeedButtonManual})
    connect(b, &QToolButton::clicked, this, [this] { LMDSpeedButtonAutoClick(); });
  for (QToolButton* b : {SpdBtnDB, SpdBtnLin})
    connect(b, &QToolButton::clicked, this, [this] { CmbBxdBChange(); });
  // These callbacks hold a bare pointer to this frame, so the destructor has to clear them before
  // the entries go.
  InputVFrameMax->OnAccepted = [this] { RangeEntryAccepted(InputVFrameMax); };
  InputVFrameMin->OnAccepted = [this] { RangeEntryAccepted(InputVFrameMin); };
  InputFrameSamplePeriod->OnAccepted = [this] { InputFrameSamplePeriodAccepted(); };
  connect(LMDRadioGroupDisplay->Buttons(), &QButtonGroup::idClicked, this,
          [this](int index) { LMDRadioGroupDisplayChange(index); });
  connect(LMDRadioGroupFunction->Buttons(), &QButtonGroup::idClicked, this,
          [this](int index) { LMDRadioGroupFunctionChange(index); });
  // The terminal numbers are the ones NodeChange switches on: 1 input, 2 input reference, 3
  // output, 4 output reference. ProbeClick hands them to the meter as m_probeTerminal.
  const struct {
    QToolButton* button;
    int terminal;
  } probes[] = {{SpeedButtonProbePos, 1},
                {SpeedButtonProbeRef, 2},
                {SpeedButtonProbeOutPos, 3},
                {SpeedButtonProbeOutRef, 4}};
  // Button and number are copied into the lambda, because the table is a local that ends with the
  // constructor while the connection lives on.
  for (const auto& p : probes)
    connect(p.button, &QToolButton::clicked, this,
            [this, button = p.button, terminal = p.terminal] { ProbeClick(button, terminal); });
  const struct {
    QToolButton* button;
    const char* text;
  } help[] = {{LMDSpdBtnInput, kGainInputHelp},        {LMDSpdBtnOutput, kGainOutputHelp},
              {LMDSpdBtnRange, kGainRangeHelp},        {LMDSpdBtnDisplay, kGainDisplayHelp},
              {LMDButtonFunction, kGainFunctionHelp},  {LMDButtonSample, kGainSampleHelp},
              {LMDButtonCoupling, kGainCouplingHelp}};
  for (const auto& h : help) ShowHintOnClick(h.button, h.text);
}

TFrameGainMeter::~TFrameGainMeter() {
  // An entry that has the focus accepts once more as its widgets go: not into this frame.
  for (TInputVFrame1* entry : {InputVFrameMax, InputVFrameMin, InputFrameSamplePeriod})
    entry->OnAccepted = nullptr;
  // The focus leaves while the widgets are all there, as it would leave them by a click.
  if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
    focus->clearFocus();
  // The radio groups are deleted by hand here, while the page they were built on still exists: Qt
  // removes the child widgets later, in the base destructor.
  delete LMDRadioGroupDisplay;
  delete LMDRadioGroupFunction;
}

// Null when no meter is linked or the linked instrument is of another type, so callers test the
// result before using it.
TGainMeterInstrument* TFrameGainMeter::GainMeter() const {
  return dynamic_cast<TGainMeterInstrument*>(Meter());
}

bool TFrameGainMeter::Db() const { return SpdBtnDB->isChecked(); }

// Loads the meter's settings into the controls. Without a meter nothing changes; without a project
// the node lists keep their contents but the other settings are still loaded.
void TFrameGainMeter::Attach(CCircuitProject* project) {
  TGainMeterInstrument* meter = GainMeter();
  if (!meter) return;
  if (project) {
    (void)project->FindDuplicateNetNames();
    FillNodeLists();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{
           CmBxInput, CmBxInRef, CmBxOutput, CmBxOutRef, SpeedButtonProbePos, SpeedButtonProbeRef,
           SpeedButtonProbeOutPos, SpeedButtonProbeOutRef})
    w->setEnabled(!meter->m_usePart);
  (meter->m_autoScale ? LMDSpeedButtonAuto : LMDSpeedButtonManual)->setChecked(true);
  // With an automatic period the entry still shows the value but takes no typing.
  InputFrameSamplePeriod->SetValue(meter->m_samplePeriod);
  InputFrameSamplePeriod->SetReadOnly(meter->m_isAutoPeriod);
  CheckBoxAuto->setChecked(meter->m_isAutoPeriod);
  LMDRadioGroupFunction->SetItemIndex(meter->m_function);
  LMDRadioGroupDisplay->SetItemIndex(meter->m_ac ? 1 : 0);
  InputVFrameMax->SetValue(meter->m_maxRange);
  InputVFrameMin->SetValue(meter->m_minRange);
  // Called by hand because setChecked does not raise clicked. It has to follow the mode button and
  // the two range entries above: in manual mode it copies the entries' values into the scale, and
  // earlier it would copy the old ones.
  LMDSpeedButtonAutoClick();
  (meter->m_isDB ? SpdBtnDB : SpdBtnLin)->setChecked(true);
  TInstrumentFrameBase::SetTitle(meter->Caption());
}

// Rebuilds the four lists from the project's nets and selects the nodes the meter holds.
// NodeChange also uses this to undo a refused choice, since the meter still has the former node.
void TFrameGainMeter::FillNodeLists() {
  TGainMeterInstrument* meter = GainMeter();
  CCircuitProject* project = meter ? meter->Project() : nullptr;
  if (!project) return;
  QStringList nets = NetsButGround(*project);
  for (QComboBox* box : {CmBxInput, CmBxInRef, CmBxOutput, CmBxOutRef}) box->clear();
  // Ground "0" stands first in the reference lists and last in the node lists. With nets A and B
  // the references read 0, A, B and the nodes A, B, 0.
  for (QComboBox* ref : {CmBxInRef, CmBxOutRef}) ref->addItems(QStringList{"0"} + nets);
  for (QComboBox* node : {CmBxInput, CmBxOutput}) node->addItems(nets + QStringList{"0"});
  SelectComboItem(CmBxInput, GainMeterText(meter->m_inputNode));
  SelectComboItem(CmBxInRef, GainMeterText(meter->m_inputRef));
  SelectComboItem(CmBxOutput, GainMeterText(meter->m_outputNode));
  SelectComboItem(CmBxOutRef, GainMeterText(meter->m_outputRef));
}

// From and To are the input pair, From2 and To2 the output pair; another list value is ignored.
void TFrameGainMeter::SelectListItem(FrameList list, std::string_view text) {
  QComboBox* box = list == FrameList::From    ? CmBxInput
                   : list == FrameList::To    ? CmBxInRef
                   : list == FrameList::From2 ? CmBxOutput
                   : list == FrameList::To2   ? CmBxOutRef
                                              : nullptr;
  // The length is passed along because a string_view need not end in a zero byte.
  if (box) SelectComboItem(box, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Stores the mode in the meter and rewrites both labels. In manual mode the scale is first taken
// from the entries; in auto mode it is left as ShowReading last set it, so a switch to auto starts
// from the range shown before.
void TFrameGainMeter::ShowRangeLabels() {
  if (TGainMeterInstrument* meter = GainMeter()) meter->m_autoScale = LMDSpeedButtonAuto->isChecked();
  if (!LMDSpeedButtonAuto->isChecked()) {
    m_scaleMax = InputVFrameMax->m_value;
    m_scaleMin = InputVFrameMin->m_value;
  }
  LabelMax->setText(GainMeterText(FormatEngineering(m_scaleMax, false)));
  LabelMin->setText(GainMeterText(FormatEngineering(m_scaleMin, false)));
}

// The panel shows the second value; the first is not used.
void TFrameGainMeter::ShowReading(double, double reading) { ShowReading(reading); }

// Takes the gain as a plain ratio. In dB a ratio of 10 is shown as 20, while zero or a negative
// ratio has no logarithm and becomes kNoReading.
void TFrameGainMeter::ShowReading(double x) {
  // The ratio is kept unconverted so that CmbBxdBChange can show it again in the other unit.
  m_lastValue = x;
  if (x == kNoReading)
    m_shownValue = kNoReading;
  else if (Db())
    m_shownValue = x > 0 ? 20 * std::log10(x) : kNoReading;
  else
    m_shownValue = x;
  // Both ends first move inward by 1% of the span, so the scale slowly closes in on small
  // readings. From 0 to 30, a reading of 40 meets limits of 0.3 and 29.7; the upper one then
  // becomes 40 + 0.1 * 30 = 43.
  if (LMDSpeedButtonAuto->isChecked()) {
    const double span = m_scaleMax - m_scaleMin;
    m_scaleMax -= 0.01 * span;
    m_scaleMin += 0.01 * span;
    bool changed = false;
    if (m_shownValue != kNoReading && m_shownValue > m_scaleMax) {
      m_scaleMax = m_shownValue + 0.1 * span;
      // The added margin must not carry the limit across zero: at a span of 25, a reading of -1
      // would give 1.5 and gets 0 instead.
      if (m_shownValue < 0 && m_scaleMax >= 0) m_scaleMax = 0;
      changed = true;
    }
    if (m_shownValue != kNoReading && m_shownValue < m_scaleMin) {
      m_scaleMin = m_shownValue - 0.1 * span;
      // The same rule for the lower end: a positive reading leaves the minimum at zero or above.
      if (m_shownValue > 0 && m_scaleMin <= 0) m_scaleMin = 0;
      changed = true;
    }
    // In auto mode this call leaves the new limits alone and just writes the labels.
    if (changed) ShowRangeLabels();
  }
  const QString caption = GainMeterText(Db() ? FormatDecibels(m_shownValue) : FormatEngineeringBare(m_shownValue));
  ShowBar(m_shownValue, m_scaleMax, m_scaleMin, caption);
}

// Returns false and leaves c untouched when there is no meter.
bool TFrameGainMeter::ReadControls(FrameControls& c) const {
  TGainMeterInstrument* meter = GainMeter();
  if (!meter) return false;
  c.autoScale = LMDSpeedButtonAuto->isChecked();
  c.autoPeriod = CheckBoxAuto->isChecked();
  c.function = LMDRadioGroupFunction->ItemIndex();
  c.ac = LMDRadioGroupDisplay->ItemIndex() > 0;
  c.db = Db();
  c.samplePeriod = InputFrameSamplePeriod->m_value;
  c.maxRange = InputVFrameMax->m_value;
  c.minRange = InputVFrameMin->m_value;
  // The meter's own nodes, which every list change set at once.
  c.from = meter->m_inputNode;
  c.to = meter->m_inputRef;
  c.from2 = meter->m_outputNode;
  c.to2 = meter->m_outputRef;
  return true;
}

// setChecked does not raise clicked, so letting the buttons up does not run ProbeClick.
void TFrameGainMeter::ReleaseProbeButtons() {
  for (QToolButton* b : {SpeedButtonProbePos, SpeedButtonProbeRef, SpeedButtonProbeOutPos,
                         SpeedButtonProbeOutRef})
    b->setChecked(false);
}

// Shared by the four lists. While the circuit runs the change is refused and the lists go back to
// the meter's nodes.
void TFrameGainMeter::NodeChange(QComboBox* box, int terminal) {
  TGainMeterInstrument* meter = GainMeter();
  if (!meter) return;
  if (RefusedWhileRunning()) {
    FillNodeLists();
    return;
  }
  const std::string node = box->currentText().toStdString();
  // The same numbering as the probe buttons; terminal 4 falls to the default branch.
  switch (terminal) {
    case 1:
      meter->SetInputNode(node);
      break;
    case 2:
      meter->SetInputRef(node);
      break;
    case 3:
      meter->SetOutputNode(node);
      break;
    default:
      meter->SetOutputRef(node);
      break;
  }
  meter->SetTitle("");
}

// In auto mode the range entries become read-only. The labels follow at once, and in manual mode
// the scale as well.
void TFrameGainMeter::LMDSpeedButtonAutoClick() {
  const bool autoRange = LMDSpeedButtonAuto->isChecked();
  InputVFrameMax->SetReadOnly(autoRange);
  InputVFrameMin->SetReadOnly(autoRange);
  ShowRangeLabels();
}

// The unit is stored first, then the last ratio is shown again: a gain of 2 reads about 6 dB or 2
// without waiting for a new measurement.
void TFrameGainMeter::CmbBxdBChange() {
  if (TGainMeterInstrument* meter = GainMeter()) meter->m_isDB = Db();
  ShowRangeLabels();
  ShowReading(m_lastValue);
}

// Ignored while m_editing is set, or when another acceptance is still being handled. The limits go
// into the meter in auto mode too, though the scale takes them up in manual mode only.
void TFrameGainMeter::RangeEntryAccepted(TInputVFrame1* entry) {
  if (m_busy || entry->m_editing) return;
  m_busy = true;
  ShowRangeLabels();
  if (TGainMeterInstrument* meter = GainMeter()) {
    meter->m_maxRange = InputVFrameMax->m_value;
    meter->m_minRange = InputVFrameMin->m_value;
    meter->ComputeAndShow();
  }
  m_busy = false;
}

void TFrameGainMeter::InputFrameSamplePeriodAccepted() {
  TGainMeterInstrument* meter = GainMeter();
  if (m_busy || !meter) return;
  m_busy = true;
  meter->SetSamplePeriod(InputFrameSamplePeriod->m_value);
  m_busy = false;
}

// An index outside the six captions is dropped. The meter and its two inner meters get the same
// function, so that input and output are evaluated alike.
void TFrameGainMeter::LMDRadioGroupFunctionChange(int index) {
  TGainMeterInstrument* meter = GainMeter();
  if (!meter || index < 0 || index > 5) return;
  meter->m_function = meter->m_inputMeter.m_function = meter->m_outputMeter.m_function =
      static_cast<std::uint8_t>(index);
  meter->ComputeAndShow();
}

// As with the function, the coupling goes to both inner meters, so one side cannot stay DC while
// the other is AC.
void TFrameGainMeter::LMDRadioGroupDisplayChange(int index) {
  TGainMeterInstrument* meter = GainMeter();
  if (!meter) return;
  meter->m_ac = meter->m_inputMeter.m_ac = meter->m_outputMeter.m_ac = index == 1;
  meter->ComputeAndShow();
}

void TFrameGainMeter::ProbeClick(QToolButton* button, int terminal) {
  if (m_busy) return;
  m_busy = true;
  TGainMeterInstrument* meter = GainMeter();
  CCircuitProject* project = ActiveProject();
  // Read before UpdateInstruments, which lets the probe buttons up; the state would be lost
  // afterwards.
  const bool down = button->isChecked();
  if (meter && project) {
    // Every instrument's probe buttons come up; this one keeps its state.
    project->UpdateInstruments();
    button->setChecked(down);
    if (SchematicForm* form = ActiveSchematicWindow()) {
      // -1 stands for no terminal. It is set before SetSchematicProbe, which is handed the meter.
      meter->m_probeTerminal = down ? terminal : -1;
      SetSchematicProbe(*form, *project, *meter, down);
    }
  }
  m_busy = false;
}

}  // namespace zantrax
