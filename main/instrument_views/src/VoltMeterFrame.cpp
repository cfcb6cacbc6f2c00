/*
 * Builds the voltmeter's frame, a General page for the nodes and range and a Functionality page
 * for coupling, function and sample period, and connects it to the meter behind it. LoadFromModel
 * copies the meter's settings into the controls; after that the handlers write the user's changes
 * straight to the meter, and node and limit changes also make it compute and show again.
 * Voltmeter() looks the meter up at each use and may answer null, so the methods test it first.
 * ShowReading remembers the limits it showed for a later relabelling.
 */
#include "zantrax/instrument_views/VoltMeterFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>

#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/Windows.h"
#include "ViewParts.h"

namespace zantrax {

const char* const kVoltmeterRangeHelp =
    "The voltmeter displays its measurements in two ways: text and a moving bar graph. The "
    "bar's length expands and contracts with the voltage being measured, which makes it an "
    "analog readout. When the measured voltage exceeds the meter's range, the bar changes color "
    "fromits normal green to red and when the voltage becomes negative, the color changes to "
    "blue. Pressing the Auto button overrides the fixed range and auto adjusts the range to "
    "twice the highest voltage reading it sees.\n\n";
const char* const kVoltmeterNodesHelp =
    "The voltmeter needs to know which nodes hold the test signals to be measured.\n\nSpecify "
    "the positive and negative (reference) node in the drop down boxes to the left. ";
const char* const kVoltmeterFunctionHelp =
    "The voltmeter evaluates voltage in six ways:\n\n  \"Instantaneous\" where the meter reads "
    "the instantaneous voltage directly without processing.\n\n  \"RMS\" where the equivalent "
    "effective DC voltage (the DC voltage that would cause the same amount of heat when placed "
    "across a resistor) is displayed.\n\n  \" Peak\" where the highest voltage value "
    "encountered is captured and displayed.\n\n  \"Average\" where the running average of the "
    "voltage is measured and displayed.\n\n  \"Absolute Average\" where the absolute value of "
    "the running average of the voltage is measured and displayed.\n\n  \"Peak to Peak\" where "
    "the sum of the lowest voltage is subtracted from the highest voltage is measured and "
    "displayed. \n\n\nSelect the voltmeter's display type with radio buttons to the left.";
const char* const kVoltmeterSampleHelp =
    "The sampling period defines the interval for which the measurement values are accumulated "
    "and evaluated. The lower an AC signal's frequency, the longer the sampling period must be. "
    "The sampling period can be adjusted in the value field.  If you type a new value then be "
    "sure to type the ENTER key to accept the value.  (Hint:  for 1 millisecond, type 1m in the "
    "value field, then type the ENTER key.)The default is set to 3x the minimum source period "
    "in the circuit.";

namespace {

constexpr const char* kMeasurementHint = "Choose measurement type";


}  // namespace

TFrameVoltMeter::TFrameVoltMeter(QWidget* parent) : TMeterFrameBase(parent) {
  LabelTitle->setText(" Voltmeter");
  LabelTitle->setToolTip("Voltage Meter");
  LMDProgressFill->SetCaption("0V");
  LabelMin->setText("0 Vdc");
  LabelMax->setText("100 Vdc");
  ButtonReset = FrameButton(this, "ButtonReset", "Reset");
  m_resetButton = ButtonReset;
  PageControl->setObjectName("PageControl1");

  // "General": the nodes and the graph range.
  TabSheetGeneral = AddPage("TabSheetGeneral", "General");
  QWidget* g = TabSheetGeneral;
  LabelVmFrom = Caption(g, "LabelVmFrom", "From", 4, 6, 30);
  LabelVmPlus = Caption(g, "LabelVmPlus", "+", 36, 6, 10);
  CmbBxFrom = NodeList(g, "CmbBxFrom");
  Put(CmbBxFrom, g, 48, 4, 120, 20);
  SpeedButtonProbePos = FrameButton(g, "SpeedButtonProbePos", "Probe",
                                    "Press, then click a node of the schematic");
  Put(SpeedButtonProbePos, g, 172, 4, 48, 20);
  LabelVmTo = Caption(g, "LabelVmTo", " to", 4, 30, 30);
  LabelVmMinus = Caption(g, "LabelVmMinus", "\xE2\x80\x93", 36, 30, 10);
  CmbBxTo = NodeList(g, "CmbBxTo");
  Put(CmbBxTo, g, 48, 28, 120, 20);
  SpeedButtonProbeRef = FrameButton(g, "SpeedButtonProbeRef", "Probe",
                                    "Press, then click a node of the schematic");
  Put(SpeedButtonProbeRef, g, 172, 28, 48, 20);
  // Checkable, so that the pressed state tells ProbeClick whether a probe is being started or
  // given up.
  for (QToolButton* b : {SpeedButtonProbePos, SpeedButtonProbeRef}) b->setCheckable(true);
  LMDSpdBtnFromTo = HelpButton(g, "LMDSpdBtnFromTo");
  Put(LMDSpdBtnFromTo, g, 226, 16, 20, 20);
  InputVFrameMax->setObjectName("InputVFrameMax");
  InputVFrameMin->setObjectName("TInputVFrameMin");
  LMDSpdBtnRange = PlaceRangeGroup(g, 4, 54);
  // The same 0 to 100 that the two labels start with, until LoadFromModel puts the meter's own
  // range here.
  InputVFrameMax->SetValue(100);
  InputVFrameMin->SetValue(0);

  // "Functionality": coupling, function and sample period.
  TabSheetFunctionality = AddPage("TabSheetFunctionality", "Functionality");
  QWidget* f = TabSheetFunctionality;
  // Item 1 is AC, which is what Ac() tests. One row makes the box 24 + 16 = 40 high, so it ends at
  // 42; the function box at 44 has three rows, is 72 high and ends at 116, ahead of the 118 given
  // to PlaceSamplePeriod.
  LMDRadioGroupDisplay = new VisRadioGroup(f, "LMDRadioGroupDisplay", "Coupling",
                                           {"DC (direct coupling)", "AC"}, 4, 2, 240, 2, 16);
  LMDRadioGroupFunction = new VisRadioGroup(
      f, "LMDRadioGroupFunction", "Function",
      {"Instantaneous", "RMS", "Peak", "Average", "Absolute Average", "Peak to Peak"}, 4, 44, 240,
      2, 16);
  for (VisRadioGroup* group : {LMDRadioGroupDisplay, LMDRadioGroupFunction}) {
    group->Box()->setToolTip(kMeasurementHint);
    group->SetItemIndex(0);
    FitRadioGroup(*group);
  }
  LMDButtonCoupling = HelpButton(f, "LMDButtonCoupling");
  Put(LMDButtonCoupling, f, 248, 14, 20, 20);
  LMDButtonFunction = HelpButton(f, "LMDButtonFunction");
  Put(LMDButtonFunction, f, 248, 60, 20, 20);
  LMDButtonSample = PlaceSamplePeriod(f, 118, "LMDButtonSample");
  InputFrameSamplePeriod->SetValue(0.001);

  // activated comes only from the user's choice, so FillNodeLists can clear, refill and reselect
  // the boxes without writing a node back to the meter.
  connect(CmbBxFrom, &QComboBox::activated, this, [this] { CmbBxFromChange(); });
  connect(CmbBxTo, &QComboBox::activated, this, [this] { CmbBxToChange(); });
  for (QComboBox* box : {CmbBxFrom, CmbBxTo})
    OnFocusIn(box, [this] {
      // FindDuplicateNetNames is called for the project's node list that it brings up to date, not
      // for its answer; the lists are refilled after it so that the box offers the present nodes
      // when the user opens it.
      if (CCircuitProject* project = MeterProject()) (void)project->FindDuplicateNetNames();
      FillNodeLists();
    });
  ConnectRangeModeAndPeriod();
  InputVFrameMax->OnAccepted = [this] { InputVFrameMaxAccepted(); };
  InputVFrameMin->OnAccepted = [this] { InputVFrameMinAccepted(); };
  // Radio groups answer the user's choice only.
  connect(LMDRadioGroupDisplay->Buttons(), &QButtonGroup::idClicked, this,
          [this](int index) { LMDRadioGroupDisplayChange(index); });
  connect(LMDRadioGroupFunction->Buttons(), &QButtonGroup::idClicked, this,
          [this](int index) { LMDRadioGroupFunctionChange(index); });
  connect(SpeedButtonProbePos, &QToolButton::clicked, this, [this] { SpeedButtonProbePosClick(); });
  connect(SpeedButtonProbeRef, &QToolButton::clicked, this, [this] { SpeedButtonProbeRefClick(); });
  connect(ButtonReset, &QToolButton::clicked, this, [this] { ButtonResetClick(); });
  const struct {
    QToolButton* button;
    const char* text;
  } help[] = {{LMDSpdBtnRange, kVoltmeterRangeHelp},
              {LMDButtonCoupling, kMeterCouplingHelp},
              {LMDSpdBtnFromTo, kVoltmeterNodesHelp},
              {LMDButtonFunction, kVoltmeterFunctionHelp},
              {LMDButtonSample, kVoltmeterSampleHelp}};
  for (const auto& h : help) ShowHintOnClick(h.button, h.text);
}

TFrameVoltMeter::~TFrameVoltMeter() {
  delete LMDRadioGroupDisplay;
  delete LMDRadioGroupFunction;
}

// Null when there is no meter or when it is of another kind.
TVoltmeterInstrument* TFrameVoltMeter::Voltmeter() const {
  return dynamic_cast<TVoltmeterInstrument*>(Meter());
}

// Reads the radio button, not the meter's m_ac, so the control must be set before anything is
// formatted by it.
bool TFrameVoltMeter::Ac() const { return LMDRadioGroupDisplay->ItemIndex() == 1; }

void TFrameVoltMeter::ShowLimits(double max, double min) {
  const CString maxText = Ac() ? FormatVoltsAC(max) : FormatVoltsSigned(max);
  ShowRangeLabels(max, min, Text(maxText), Text(FormatVoltsSigned(min)));
}

// Without a project the node lists and their visibility stay as they are, and the rest is still
// loaded. The nodes of a part-bound meter are not the user's to choose here, so their controls are
// hidden and the probe buttons turned off.
void TFrameVoltMeter::LoadFromModel(CCircuitProject* project) {
  TVoltmeterInstrument* meter = Voltmeter();
  if (!meter) return;
  const bool partBound = meter->PartBound();
  if (project) {
    for (QWidget* w : std::initializer_list<QWidget*>{CmbBxFrom, CmbBxTo, LabelVmFrom, LabelVmTo,
                                                      LabelVmPlus, LabelVmMinus})
      w->setVisible(!partBound);
    // The project's node list as its schematics have it now (a project just read has none).
    (void)project->FindDuplicateNetNames();
    FillNodeLists();
  }
  SpeedButtonProbePos->setEnabled(!partBound);
  SpeedButtonProbeRef->setEnabled(!partBound);

  InputVFrameMax->SetValue(meter->m_maxRange);
  InputVFrameMin->SetValue(meter->m_minRange);
  (meter->m_autoScale ? LMDSpeedButtonAuto : LMDSpeedButtonManual)->setChecked(true);
  // setChecked emits no clicked signal, so the handler for the range mode is called by hand.
  RangeModeClick();
  InputFrameSamplePeriod->SetValue(meter->m_samplePeriod);
  InputFrameSamplePeriod->SetReadOnly(meter->m_isAutoPeriod);
  CheckBoxAuto->setChecked(meter->m_isAutoPeriod);
  LMDRadioGroupFunction->SetItemIndex(meter->m_function);
  // Has to come before ShowReading, which picks the AC or the signed voltage format by this group.
  LMDRadioGroupDisplay->SetItemIndex(meter->m_ac ? 1 : 0);
  TInstrumentFrameBase::SetTitle(meter->Caption());
  ShowReading(meter->m_range.max, meter->m_reading);
}

// Clearing the boxes drops their selection, so it is taken again from the meter's nodes rather
// than from what the boxes showed. Node 0 is put first by hand, ahead of the project's nets.
void TFrameVoltMeter::FillNodeLists() {
  TVoltmeterInstrument* meter = Voltmeter();
  CCircuitProject* project = meter ? meter->Project() : nullptr;
  if (!project) return;
  QStringList nodes = QStringList{"0"} + NetsButGround(*project);
  for (QComboBox* box : {CmbBxFrom, CmbBxTo}) {
    box->clear();
    box->addItems(nodes);
  }
  SelectComboItem(CmbBxFrom, Text(meter->m_node));
  SelectComboItem(CmbBxTo, Text(meter->m_negNode));
}

// Lists other than From and To are ignored, as this frame has no box for them.
void TFrameVoltMeter::SelectListItem(FrameList list, std::string_view text) {
  QComboBox* box = list == FrameList::From ? CmbBxFrom : list == FrameList::To ? CmbBxTo : nullptr;
  if (!box) return;
  SelectItemOrNone(box, text);
}

// rangeMax counts only under auto scale. With a fixed range the bar uses the meter's limits while
// the labels use the numbers in the two entries, which is why a handler for an entry stores the
// new limit in the meter before it asks for a new display.
void TFrameVoltMeter::ShowReading(double rangeMax, double x) {
  TVoltmeterInstrument* meter = Voltmeter();
  if (!meter) return;
  if (meter->m_autoScale) {
    m_shownMax = rangeMax;
    m_shownMin = meter->m_range.min;
    ShowLimits(m_shownMax, m_shownMin);
  } else {
    m_shownMax = meter->m_maxRange;
    m_shownMin = meter->m_minRange;
    const CString maxText =
        Ac() ? FormatVoltsAC(InputVFrameMax->m_value) : FormatVoltsSigned(InputVFrameMax->m_value);
    ShowRangeLabels(m_shownMax, m_shownMin, Text(maxText),
                    Text(FormatVoltsSigned(InputVFrameMin->m_value)));
  }
  ShowBar(x, m_shownMax, m_shownMin, Text(Ac() ? FormatVoltsAC(x) : FormatVoltsSigned(x)));
}

// Answers false and leaves c untouched without a meter. The nodes come from the meter, not from
// the texts in the boxes.
bool TFrameVoltMeter::ReadControls(FrameControls& c) const {
  TVoltmeterInstrument* meter = Voltmeter();
  if (!meter) return false;
  c.autoScale = LMDSpeedButtonAuto->isChecked();
  c.autoPeriod = CheckBoxAuto->isChecked();
  c.function = LMDRadioGroupFunction->ItemIndex();
  c.ac = LMDRadioGroupDisplay->ItemIndex() > 0;
  c.samplePeriod = InputFrameSamplePeriod->m_value;
  c.maxRange = InputVFrameMax->m_value;
  c.minRange = InputVFrameMin->m_value;
  c.from = meter->m_node;
  c.to = meter->m_negNode;
  return true;
}

void TFrameVoltMeter::ReleaseProbeButtons() {
  SpeedButtonProbePos->setChecked(false);
  SpeedButtonProbeRef->setChecked(false);
  TVoltmeterInstrument* meter = Voltmeter();
  CCircuitProject* project = meter ? meter->Project() : nullptr;
  // Only this meter's claim is given up; a probe that another instrument has active stays.
  if (project && project->m_activeInstrument == meter) project->m_activeInstrument = nullptr;
}

void TFrameVoltMeter::NodeChange(QComboBox* box, bool positive) {
  TVoltmeterInstrument* meter = Voltmeter();
  if (!meter) return;
  if (RefusedWhileRunning()) {
    // Refused, so the box goes back to the node the meter still has. The temporary string lives
    // until the call returns, which is as long as the view passed to SelectListItem is used.
    SelectListItem(positive ? FrameList::From : FrameList::To,
                   std::string(positive ? meter->m_node : meter->m_negNode));
    return;
  }
  const std::string node = box->currentText().toStdString();
  if (positive)
    meter->SetPosNode(node);
  else
    meter->SetNegNode(node);
  meter->SetTitle("");
  meter->ResetAtRunStart();
  // The reading of the node before is no longer the meter's.
  meter->ComputeAndShow();
}

void TFrameVoltMeter::CmbBxFromChange() { NodeChange(CmbBxFrom, true); }

void TFrameVoltMeter::CmbBxToChange() { NodeChange(CmbBxTo, false); }

void TFrameVoltMeter::InputVFrameMaxAccepted() {
  TVoltmeterInstrument* meter = Voltmeter();
  // m_inEntry stops the handler from starting again inside itself if the display updates bring it
  // back here, and an entry still being edited is not taken yet. The flag is set after the tests,
  // so an early return never leaves it on.
  if (m_inEntry || !meter || InputVFrameMax->m_editing) return;
  m_inEntry = true;
  // The limit is the meter's before it shows its reading against it.
  meter->m_maxRange = InputVFrameMax->m_value;
  meter->ComputeAndShow();
  m_inEntry = false;
}

// Shares m_inEntry with the maximum's handler, so neither runs inside the other.
void TFrameVoltMeter::InputVFrameMinAccepted() {
  TVoltmeterInstrument* meter = Voltmeter();
  if (m_inEntry || !meter || InputVFrameMin->m_editing) return;
  m_inEntry = true;
  m_shownMin = InputVFrameMin->m_value;
  meter->m_minRange = InputVFrameMin->m_value;
  meter->ComputeAndShow();
  m_inEntry = false;
}

void TFrameVoltMeter::LMDRadioGroupDisplayChange(int index) {
  TVoltmeterInstrument* meter = Voltmeter();
  if (!meter) return;
  meter->m_ac = index == 1;
  // Relabels the limits shown last, since the maximum is written in another format under AC.
  ShowLimits(m_shownMax, m_shownMin);
}

void TFrameVoltMeter::LMDRadioGroupFunctionChange(int index) {
  // The six items give 0 to 5. The test also keeps out -1, which the cast to eight bits would turn
  // into 255.
  if (TVoltmeterInstrument* meter = Voltmeter(); meter && index >= 0 && index <= 5)
    meter->m_function = static_cast<std::uint8_t>(index);
}

void TFrameVoltMeter::ProbeClick(QToolButton* button, int terminal) {
  TVoltmeterInstrument* meter = Voltmeter();
  CCircuitProject* project = ActiveProject();
  // Qt has already flipped the checkable button when clicked arrives, so this is the new state. It
  // is kept because UpdateInstruments below lifts the button before the probe starts.
  const bool down = button->isChecked();
  if (!meter || !project) {
    button->setChecked(false);
    return;
  }
  (void)project->FindDuplicateNetNames();
  FillNodeLists();
  SchematicForm* form = ActiveSchematicWindow();
  if (!form) {
    button->setChecked(false);
    return;
  }
  if (down) {
    // Every instrument's probe buttons come up, this one's too; it goes down again.
    project->UpdateInstruments();
    button->setChecked(true);
  }
  // -1 stands for no probe; the terminal is set before SetSchematicProbe is given the meter.
  meter->m_probeTerminal = down ? terminal : -1;
  SetSchematicProbe(*form, *project, *meter, down);
}

void TFrameVoltMeter::ButtonResetClick() {
  if (TVoltmeterInstrument* meter = Voltmeter()) meter->ClearReadings();
}

}  // namespace zantrax
