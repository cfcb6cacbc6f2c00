/*
 * Builds the ammeter's panel and carries settings both ways between its controls and the ammeter
 * that Ammeter() finds. The constructor creates and wires the controls; LoadFromInstrument copies
 * the ammeter into them, while the handlers here write the user's choice straight back. Readings
 * come in through ShowReading, which picks the limits by range mode and draws the labels and the
 * bar. Part and pin are held by the ammeter, not by the lists, so ReadControls reports the
 * ammeter's own. Handlers that need a fresh display call the ammeter's ComputeAndShow instead of
 * drawing the bar themselves.
 */
#include "zantrax/instrument_views/AmmeterFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/NameRefs.h"

namespace zantrax {

const char* const kAmmeterPartPinHelp =
    "The ammeter needs to know which part to evaluate and which pin to read the current flow "
    "into the part.\n\nSpecify the part and pin in the drop down boxes to the left. ";
const char* const kAmmeterRangeHelp =
    "The ammeter displays its measurements in two ways: text and a moving bar graph. The bar's "
    "length expands and contracts with the current being measured, which makes it an analog "
    "readout. When the measured current exceeds the ammeter's range, the bar changes color from "
    "its normal blue to red. Pressing the \"Auto\" button overrides the fixed range and auto "
    "adjusts the range based on the highest current reading it sees.\n\nSpecify the ammeter "
    "range's limit here.";
const char* const kAmmeterSampleHelp =
    "The sampling period defines the interval for which the current measurement values are "
    "accumulated and evaluated. The lower an AC signal's frequency, the longer the sampling "
    "period must be. The sampling period can be adjusted in the value field.  If you type a new "
    "value then be sure to type the ENTER key to accept the value.  (Hint:  for 1 millisecond, "
    "type 1m in the value field, then type the ENTER key.)";
const char* const kAmmeterFunctionHelp =
    "The ammeter evaluates current in six ways:\n\n  \"Instantaneous\" where the meter reads the "
    "instantaneous voltage directly without processing.\n\n  \"RMS\" where the equivalent "
    "effective DC value (the DC current that would cause the same amount of heat when placed "
    "across a resistor) is displayed.\n\n  \" Peak\" where the highest value encountered is "
    "captured and displayed.\n\n  \"Average\" where the running average of the current is "
    "measured and displayed.\n\n  \"Absolute Average\" where the absolute value of the running "
    "average is measured and displayed.\n\n  \"Peak to Peak\" where the sum of the lowest "
    "voltage is subtracted from the highest value is measured and displayed. \n\n\nSelect the "
    "ammeter's display type with radio buttons to the left.";

namespace {

// Stands in the ammeter's signal name after a pin change, until results settle which vector is
// read.
constexpr std::string_view kToBeDetermined = "to_be_determined";

QString AmmeterText(const CString& text) { return QString::fromStdString(std::string(text)); }

}  // namespace

// The title, range entries, mode buttons and period entry are used here without being created, so
// the base constructor must have run first. The starting values only fill the panel until
// LoadFromInstrument finds an ammeter.
TFrameAmmeter::TFrameAmmeter(QWidget* parent) : TMeterFrameBase(parent) {
  // 5 and 0 until a reading comes.
  m_shownMax = 5.0;
  LabelTitle->setText(" Ammeter");
  LMDButtonUp->setToolTip("Press to contract instrument");
  LMDButtonDown->setToolTip("Press to expand instrument");
  LMDProgressFill->SetCaption("0A");
  LabelMin->setText("0 A");
  LabelMax->setText("5 A");
  LMDSpeedButtonReset = SpeedButton(this, "LMDSpeedButtonReset", "Reset");
  m_resetButton = LMDSpeedButtonReset;

  TabSheetGeneral = AddPage("TabSheetGeneral", "General");
  QWidget* g = TabSheetGeneral;
  LabelAmmeterSetup = Caption(g, "LabelAmmeterSetup",
                              "Choose part and its pin that receives the flowing current ", 4, 2,
                              262, 30);
  LabelAmmeterSetup->setWordWrap(true);
  LabelAmmeterPart = Caption(g, "LabelAmmeterPart", "Part", 4, 36, 28);
  CmbBxPart = List(g, "CmbBxPart", "Select part from drop-down list");
  Put(CmbBxPart, g, 32, 34, 92, 20);
  LabelAmmeterPin = Caption(g, "LabelAmmeterPin", "Pin", 130, 36, 22);
  CmbBxPin = List(g, "CmbBxPin", "Select pin from drop-down list");
  Put(CmbBxPin, g, 152, 34, 88, 20);
  LMDSpdBtnSetup = HelpButton(g, "LMDSpdBtnSetup");
  Put(LMDSpdBtnSetup, g, 244, 34, 20, 20);
  InputVFrameMax->setObjectName("TInputVFrameMax");
  InputVFrameMin->setObjectName("TInputVFrameMin");
  LMDSpdBtnRange = PlaceRangeGroup(g, 4, 60);
  InputVFrameMax->SetValue(100);
  InputVFrameMin->SetValue(0);

  TabSheetFunctionality = AddPage("TabSheetFunctionality", "Functionality");
  QWidget* f = TabSheetFunctionality;
  ctlFunction = new VisRadioGroup(
      f, "ctlFunction", "Function",
      {"Instantaneous", "RMS", "Peak", "Average", "Absolute Average", "Peak to Peak"}, 4, 2, 240,
      2, 16);
  ctlCoupling = new VisRadioGroup(f, "ctlCoupling", "Coupling",
                                  {"DC (direct coupling)", "AC (AC coupled)"}, 4, 76, 240, 2, 16);
  ctlFunction->SetItemIndex(0);
  ctlCoupling->SetItemIndex(0);
  FitRadioGroup(*ctlFunction);
  FitRadioGroup(*ctlCoupling);
  LMDSpdBtnDisplay = HelpButton(f, "LMDSpdBtnDisplay");
  Put(LMDSpdBtnDisplay, f, 248, 14, 20, 20);
  LMDButtonCoupling = HelpButton(f, "LMDButtonCoupling");
  Put(LMDButtonCoupling, f, 248, 88, 20, 20);
  LMDButtonSample = PlaceSamplePeriod(f, 118, "LMDButtonSample");
  InputFrameSamplePeriod->SetValue(100);
  PageControl->setCurrentWidget(TabSheetFunctionality);

  // The activated signal comes from a choice by the user, not from clear, addItem or
  // setCurrentIndex. LoadFromInstrument can therefore refill both lists without running the change
  // handlers and resetting the meter.
  connect(CmbBxPart, &QComboBox::activated, this, [this] { CmbBxPartChange(); });
  connect(CmbBxPin, &QComboBox::activated, this, [this] { CmbBxPinChange(); });
  // Focus entering either list reloads the frame, so parts added or renamed since the last load
  // are offered before the user chooses.
  for (QComboBox* box : {CmbBxPart, CmbBxPin}) OnFocusIn(box, [this] { CmbBxPartEnter(); });
  ConnectRangeModeAndPeriod();
  InputVFrameMax->OnAccepted = [this] { InputVFrameMaxAccepted(); };
  InputVFrameMin->OnAccepted = [this] { InputVFrameMinAccepted(); };
  // The id passed is the row of the choice, starting at 0 for "Instantaneous", and it is stored as
  // the ammeter's function number. The order of the captions above must therefore stay as it is.
  connect(ctlFunction->Buttons(), &QButtonGroup::idClicked, this,
          [this](int index) { ctlFunctionChange(index); });
  connect(ctlCoupling->Buttons(), &QButtonGroup::idClicked, this,
          [this](int index) { ctlCouplingChange(index); });
  connect(LMDSpeedButtonReset, &QToolButton::clicked, this, [this] { LMDSpeedButtonResetClick(); });
  // Pairs each "?" button with its text; a new help button needs only a row here.
  const struct {
    QToolButton* button;
    const char* text;
  } help[] = {{LMDSpdBtnSetup, kAmmeterPartPinHelp},
              {LMDSpdBtnRange, kAmmeterRangeHelp},
              {LMDButtonSample, kAmmeterSampleHelp},
              {LMDSpdBtnDisplay, kAmmeterFunctionHelp},
              {LMDButtonCoupling, kMeterCouplingHelp}};
  for (const auto& h : help) ShowHintOnClick(h.button, h.text);
}

// Both groups are deleted by hand. This body runs before the widget base class destroys its child
// pages, so the page they were built on still exists at this point.
TFrameAmmeter::~TFrameAmmeter() {
  delete ctlFunction;
  delete ctlCoupling;
}

// Null when the frame has no meter or one of another kind, so callers test the result before using
// it.
TAmmeterInstrument* TFrameAmmeter::Ammeter() const {
  return dynamic_cast<TAmmeterInstrument*>(Meter());
}

void TFrameAmmeter::ShowLimits(double max, double min) {
  ShowRangeLabels(max, min, AmmeterText(FormatAmperes(max)), AmmeterText(FormatAmperes(min)));
}

// Index 1 is the AC row; DC, or no choice at all, gives false.
bool TFrameAmmeter::Ac() const { return ctlCoupling->ItemIndex() == 1; }

// Loading is not purely a read: an ammeter that has no part or pin yet is given the first one
// listed. Without an ammeter nothing changes, and without a project the lists are only disabled
// while the range, period, function and reading are still loaded.
void TFrameAmmeter::LoadFromInstrument(CCircuitProject* project) {
  TAmmeterInstrument* meter = Ammeter();
  if (!meter) return;
  // The lists apply only to an ammeter that measures a part chosen by name within a project; with
  // m_usePart set they are disabled and keep their contents.
  const bool lists = project && !meter->m_usePart;
  for (QWidget* w : std::initializer_list<QWidget*>{LabelAmmeterSetup, LabelAmmeterPart,
                                                    LabelAmmeterPin, CmbBxPart, CmbBxPin})
    w->setEnabled(lists);
  if (lists) {
    // The map as the schematics name their parts (a project read back keys it lower-cased).
    (void)project->FindDuplicatePartNames();
    CmbBxPart->clear();
    // Grounds are left out, and the entries show the reference name, not the map key, because the
    // shown text is what goes to SetPart.
    for (const auto& [key, part] : project->m_partRefs)
      if (part.m_type != kGroundType) CmbBxPart->addItem(AmmeterText(part.m_refName));
    // Done before the pin list is filled, so that the pins listed belong to the part the ammeter
    // now has.
    if (meter->m_branchPart.empty() && CmbBxPart->count() > 0)
      meter->SetPart(CmbBxPart->itemText(0).toStdString());
    SelectComboItem(CmbBxPart, AmmeterText(meter->m_branchPart));
    FillPinList(CmbBxPin, project, meter->m_branchPart, false);
    SelectComboItem(CmbBxPin, AmmeterText(meter->m_pinName));
    if (meter->m_pinName.empty() && CmbBxPin->count() > 0)
      meter->SetPinName(CmbBxPin->itemText(0).toStdString());
  }
  // The entries and the mode button are set before ShowReading at the end, because in manual mode
  // it takes its limits from these entries.
  InputVFrameMax->SetValue(meter->m_maxRange);
  InputVFrameMin->SetValue(meter->m_minRange);
  (meter->m_autoScale ? LMDSpeedButtonAuto : LMDSpeedButtonManual)->setChecked(true);
  // setChecked does not emit clicked, so the mode handler is called directly.
  RangeModeClick();
  InputFrameSamplePeriod->SetValue(meter->m_samplePeriod);
  // With an automatic period the value can be seen but not typed over.
  InputFrameSamplePeriod->SetReadOnly(meter->m_isAutoPeriod);
  CheckBoxAuto->setChecked(meter->m_isAutoPeriod);
  ctlFunction->SetItemIndex(meter->m_function);
  ctlCoupling->SetItemIndex(meter->m_ac ? 1 : 0);
  // The qualified name calls the base version directly, passing by any override of SetTitle.
  TInstrumentFrameBase::SetTitle(meter->Caption());
  ShowReading(meter->m_range.max, meter->m_reading);
}

// Only the part and pin lists exist here; a request for another list is ignored.
void TFrameAmmeter::SelectListItem(FrameList list, std::string_view text) {
  QComboBox* box = list == FrameList::Part ? CmbBxPart : list == FrameList::Pin ? CmbBxPin : nullptr;
  if (!box) return;
  SelectItemOrNone(box, text);
}

// In Auto the maximum is the caller's and the minimum the ammeter's; in manual mode both come from
// the entries and rangeMax is ignored. With manual entries of 2 and 0, a call with rangeMax 5
// still draws the bar against 0 to 2.
void TFrameAmmeter::ShowReading(double rangeMax, double x) {
  TAmmeterInstrument* meter = Ammeter();
  if (!meter) return;
  if (meter->m_autoScale) {
    m_shownMax = rangeMax;
    m_shownMin = meter->m_range.min;
  } else {
    m_shownMax = InputVFrameMax->m_value;
    m_shownMin = InputVFrameMin->m_value;
  }
  ShowLimits(m_shownMax, m_shownMin);
  // The "ac" suffix goes on the bar's caption only; the range labels stay plain amperes.
  ShowBar(x, m_shownMax, m_shownMin, AmmeterText(FormatAmperes(x)) + (Ac() ? "ac" : ""));
}

// Returns false and leaves the caller's structure untouched when there is no ammeter.
bool TFrameAmmeter::ReadControls(FrameControls& c) const {
  TAmmeterInstrument* meter = Ammeter();
  if (!meter) return false;
  c.autoScale = LMDSpeedButtonAuto->isChecked();
  c.autoPeriod = CheckBoxAuto->isChecked();
  c.function = ctlFunction->ItemIndex();
  c.ac = ctlCoupling->ItemIndex() > 0;
  c.samplePeriod = InputFrameSamplePeriod->m_value;
  c.maxRange = InputVFrameMax->m_value;
  c.minRange = InputVFrameMin->m_value;
  // Taken from the ammeter because the lists may be disabled, or refilled without the chosen item.
  c.part = meter->m_branchPart;
  c.pin = meter->m_pinName;
  return true;
}

// The steps build on each other: the part is set first, its pins are listed, the first pin is
// taken, and only then is the current vector looked up, since the look-up needs both names. The
// old signal name is cleared before it so that nothing of the former part remains.
void TFrameAmmeter::CmbBxPartChange() {
  TAmmeterInstrument* meter = Ammeter();
  if (!meter) return;
  // The list already shows the new choice when this handler runs, so a refusal has to put the
  // ammeter's own part back.
  if (RefusedWhileRunning()) {
    SelectListItem(FrameList::Part, std::string(meter->m_branchPart));
    return;
  }
  meter->ResetAtRunStart();
  const CString part = CmbBxPart->currentText().toStdString();
  meter->SetPart(part);
  FillPinList(CmbBxPin, MeterProject(), part, true);
  if (CmbBxPin->count() > 0) {
    // The list shows the first pin as it is named, and the ammeter takes that name.
    const QString built = CmbBxPin->itemData(0).toString();
    CmbBxPin->setItemText(0, built);
    CmbBxPin->setCurrentIndex(0);
    meter->SetPinName(built.toStdString());
  }
  meter->m_signalName.clear();
  meter->FindCurrentVector(nullptr);
  meter->SetTitle("");
  // The reading of the part before is no longer the meter's.
  meter->ComputeAndShow();
}

// Writes both part and pin from the lists, so the ammeter matches what is on screen even if only
// the pin was touched.
void TFrameAmmeter::CmbBxPinChange() {
  TAmmeterInstrument* meter = Ammeter();
  if (!meter) return;
  if (RefusedWhileRunning()) {
    SelectListItem(FrameList::Pin, std::string(meter->m_pinName));
    return;
  }
  meter->ResetAtRunStart();
  meter->SetPart(CmbBxPart->currentText().toStdString());
  meter->SetPinName(CmbBxPin->currentText().toStdString());
  // The look-up without results sets the pin's sign; the next results choose the vector.
  meter->FindCurrentVector(nullptr);
  // Set after the look-up, so the placeholder stands whatever name the look-up left.
  meter->m_signalName = CString(kToBeDetermined);
  meter->SetTitle("");
  meter->ComputeAndShow();
}

// Serves both lists. The part map is rebuilt here even for an ammeter with m_usePart set, for
// which LoadFromInstrument skips that step.
void TFrameAmmeter::CmbBxPartEnter() {
  CCircuitProject* project = MeterProject();
  if (project) (void)project->FindDuplicatePartNames();
  LoadFromInstrument(project);
}

// Order matters: the limit is stored in the frame and the ammeter before ComputeAndShow, whose
// display is to be drawn against it.
void TFrameAmmeter::InputVFrameMaxAccepted() {
  TAmmeterInstrument* meter = Ammeter();
  // m_inEntry is shared with the minimum's handler, so an acceptance raised during ComputeAndShow
  // cannot start either handler again. A value still being typed is left alone until it is
  // accepted.
  if (m_inEntry || !meter || InputVFrameMax->m_editing) return;
  m_inEntry = true;
  m_shownMax = InputVFrameMax->m_value;
  // Kept in the ammeter too: a reload of the frame shows the limit the user set.
  meter->m_maxRange = m_shownMax;
  LabelMax->setText(AmmeterText(FormatAmperes(m_shownMax)));
  meter->ComputeAndShow();
  m_inEntry = false;
}

// Follows the same path as the maximum, under the same guard. The two limits are not compared
// here.
void TFrameAmmeter::InputVFrameMinAccepted() {
  TAmmeterInstrument* meter = Ammeter();
  if (m_inEntry || !meter || InputVFrameMin->m_editing) return;
  m_inEntry = true;
  m_shownMin = InputVFrameMin->m_value;
  meter->m_minRange = m_shownMin;
  LabelMin->setText(AmmeterText(FormatAmperes(m_shownMin)));
  meter->ComputeAndShow();
  m_inEntry = false;
}

// The six captions have indexes 0 to 5. The check comes before the narrowing cast, which would
// turn an index of -1 into 255.
void TFrameAmmeter::ctlFunctionChange(int index) {
  if (TAmmeterInstrument* meter = Ammeter(); meter && index >= 0 && index <= 5)
    meter->m_function = static_cast<std::uint8_t>(index);
}

// Only stores the choice; nothing is redrawn here. Any index but 1 means DC.
void TFrameAmmeter::ctlCouplingChange(int index) {
  if (TAmmeterInstrument* meter = Ammeter()) meter->m_ac = index == 1;
}

void TFrameAmmeter::LMDSpeedButtonResetClick() {
  if (TAmmeterInstrument* meter = Ammeter()) meter->ResetReadings();
}

}  // namespace zantrax
