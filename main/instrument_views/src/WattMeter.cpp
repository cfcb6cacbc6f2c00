/*
 * Builds the power meter's panel and keeps its lists, buttons and range boxes in step with a
 * TWattMeterInstrument, which holds the settings and supplies the reading. LoadFromInstrument
 * copies the settings into the controls; the change handlers write the user's choice back, then
 * reset and recompute the instrument. Power is taken either from one device or from the voltage
 * between two nodes and the current at a part's pin, and m_measuresPart records which. The lists
 * are refilled whenever one of them gains the focus, so they follow the project as it stands. The
 * methods that need the instrument do nothing when none is bound.
 */
#include "zantrax/instrument_views/WattMeter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/NameRefs.h"

namespace zantrax {

const char* const kWattmeterDeviceHelp =
    "The wattmeter needs to know which part's power dissipation to measure.\n\nSpecify the part "
    "in the drop-down box at the left. ";
const char* const kWattmeterNodesHelp =
    "The wattmeter needs to which nodes hold the part(s) voltage differential to be used in "
    "measuring the power consumed by the part(s). \n\nSpecify the positive and negative nodes "
    "in the drop-down boxes at the left. ";
const char* const kWattmeterPartHelp =
    "The wattmeter needs to know which part's pin to read the current flowing into the part(s) "
    "to be used in measuring the power consumed by the part(s) \n\nSpecify the part and its pin "
    "in the drop-down boxes at the left. ";
const char* const kWattmeterNodePinsHelp =
    "The wattmeter needs to know two set of information: \n     1) which nodes hold the part(s) "
    "voltage differential to be used in measuring the power consumed by the part(s) \n     2) "
    "which part's pin to read the current flowing into the part(s) to be used in measuring the "
    "power consumed by the part(s) \n\nSpecify the positive and negative nodes and the part and "
    "its pin in the drop-down boxes below. ";
const char* const kWattmeterRealHelp =
    "In contrast to apparent or reactive power,  actual power refers to the power dissipation by "
    "resistive components. It is labeled \"true power\" or \"active power\" or \"real power;\" "
    "and it is measured in Watts. It's mathematical formula symbol is \"W.\" \n\nSpecify the "
    "power to be measured by pressing one of the buttons to the left.";
const char* const kWattmeterApparentHelp =
    "Much in the same way as impedance (Z) is the combination of reactance (X) and resistance "
    "(R), apparent power is the combination of pure power (P) with reactive power (VAR). "
    "Apparent power is measured in VAs (Volt-Amps) and it's mathematical formula symbol is "
    "\"S.\" Transformers are rated in VAs. \n\nSpecify the power to be measured by pressing one "
    "of the buttons to the left.";
const char* const kWattmeterReactiveHelp =
    "Pure reactive components dissipate zero power, which makes sense in a DC circuit, as a "
    "capacitor passes no DC current and an inductor displaces no voltage. Yet, in an AC circuit, "
    "the reactive components \"seem\" to dissipate power, as current passes through the "
    "capacitor and the inductor sees a voltage drop. This counterfeit power is called "
    "\"reactive power;\" it is measured not in Watts, but in VARs (Volt-Amps-Reactive). It's "
    "mathematical formula symbol is \"Q.\" \n\nSpecify the power to be measured by pressing one "
    "of the buttons to the left.";
const char* const kWattmeterPowerFactorHelp =
    "Power Factor (PF) or Total Power Factor (TPF) equals the ratio of real power (W), which "
    "performs the actual work of creating heat, light, motion, etc, over apparent power (VA) "
    "that is the combination of real power (W) and reactive power (VAR). \n\nSpecify the power "
    "to be measured by pressing one of the buttons to the left.";
// The bytes C2 B5 are the micro sign in UTF-8. A hex escape swallows all the hex digits that
// follow it, so the letter s ends this one, while a letter from a to f there would need the
// literal split.
const char* const kWattmeterRangeHelp =
    "The watttmeter's sampling period defines the interval at which the power measurement values "
    "are accumulated and evaluated. The lower the AC signal frequency, the longer the sampling "
    "period must be. The sampling period can be adjusted in small increments from 1\xC2\xB5s to "
    "10s.\n\nSpecify the sampling period by sliding the slider at the left. ";
const char* const kWattmeterSampleHelp =
    "The watttmeter's sampling period defines the interval at which the power measurement values "
    "are accumulated and evaluated. The lower the AC signal frequency, the longer the sampling "
    "period must be. The sampling period can be adjusted in small increments from "
    "0.54\xC2\xB5s to 1.85s.\n\nSpecify the sampling period by sliding the slider at the left. ";

namespace {

// The device types the engine gives a power vector for.
constexpr int kDeviceTypes[] = {2, 4, 5, 6, 9, 10, 26, 27, 30, 31, 33, 34, 66, 67};

bool IsDevice(int type) {
  // A linear search, so the table may be in any order: 6 is found, 7 is not.
  return std::find(std::begin(kDeviceTypes), std::end(kDeviceTypes), type) != std::end(kDeviceTypes);
}

// Parts whose current means nothing: grounds, markers and parts that name a net.
bool CarriesCurrent(int type) {
  // Filters the parts offered for the current reading, a wider choice than IsDevice allows for the
  // dissipation list.
  return type != kGroundType && type != kMarkerType && type != kNamedNetPartType;
}

QString WattMeterText(const CString& text) { return QString::fromStdString(std::string(text)); }

}  // namespace

// Controls are created first, then given their starting values, and only then connected, so the
// handlers connected here do not run against a half-built panel. EnableSetup comes last because it
// touches widgets from the whole first page.
TFrameWattMeter::TFrameWattMeter(QWidget* parent) : TMeterFrameBase(parent) {
  // Agrees with the "10W" caption below until ShowReading replaces both with the range in use.
  m_shownMax = 10.0;
  m_barLeft = 44;
  LabelTitle->setText(" Power/ Watt Meter");
  LMDProgressFill->SetCaption("0W");
  LabelMin->setText("   0");
  LabelMax->setText("10W");
  PageControl->setObjectName("PageControl1");

  // "Circuit Setup": the device, or the nodes and the part and pin.
  TabSheetCircuit = AddPage("TabSheetCircuit", "Circuit Setup");
  QWidget* c = TabSheetCircuit;
  ctlSetUpDevice = new QRadioButton("Choose Device", c);
  ctlSetUpDevice->setObjectName("ctlSetUpDevice");
  Put(ctlSetUpDevice, c, 4, 4, 112, 18);
  CmbBxPart = List(c, "CmbBxPart", "Device dissipation");
  Put(CmbBxPart, c, 118, 2, 120, 20);
  LMDSpdBtnDevice = HelpButton(c, "LMDSpdBtnDevice");
  Put(LMDSpdBtnDevice, c, 244, 2, 20, 20);
  LMDRadioButtonUseNodes = new QRadioButton("Use Nodes and Pin", c);
  LMDRadioButtonUseNodes->setObjectName("LMDRadioButtonUseNodes");
  Put(LMDRadioButtonUseNodes, c, 4, 28, 150, 18);
  LMDSpdBtnNodePins = HelpButton(c, "LMDSpdBtnNodePins");
  Put(LMDSpdBtnNodePins, c, 244, 26, 20, 20);
  // A QButtonGroup is exclusive by default, so checking one setup button clears the other. The
  // rest of the code can therefore ask ctlSetUpDevice alone which setup is chosen.
  auto* setup = new QButtonGroup(this);
  setup->addButton(ctlSetUpDevice);
  setup->addButton(LMDRadioButtonUseNodes);
  LMDRadioButtonUseNodes->setChecked(true);
  Label5 = Caption(c, "Label5", "Choose Nodes that define the voltage", 14, 50, 230);
  LabelPos = Caption(c, "LabelPos", "Pos", 14, 70, 26);
  CmbBxFrom = NodeList(c, "CmbBxFrom");
  Put(CmbBxFrom, c, 40, 68, 80, 20);
  LabelNeg = Caption(c, "LabelNeg", "Neg", 126, 70, 26);
  CmbBxTo = NodeList(c, "CmbBxTo");
  Put(CmbBxTo, c, 152, 68, 86, 20);
  LMDSpdBtnNodes = HelpButton(c, "LMDSpdBtnNodes");
  Put(LMDSpdBtnNodes, c, 244, 68, 20, 20);
  Label2 = Caption(c, "Label2", "Choose part and its pin that receives the flowing current ", 14,
                   94, 228, 30);
  Label2->setWordWrap(true);
  LabelPart = Caption(c, "LabelPart", "Part", 14, 128, 26);
  ctlAmpPart = List(c, "ctlAmpPart", "Select part from drop-down list");
  Put(ctlAmpPart, c, 40, 126, 80, 20);
  LabelPin = Caption(c, "LabelPin", "Pin", 126, 128, 26);
  ctlAmpPin = List(c, "ctlAmpPin", "Select pin from drop-down list");
  Put(ctlAmpPin, c, 152, 126, 86, 20);
  LMDSpdBtnPart = HelpButton(c, "LMDSpdBtnPart");
  Put(LMDSpdBtnPart, c, 244, 126, 20, 20);

  // "Meter Options": the quantity, the range and the sample period.
  TabSheetOptions = AddPage("TabSheetOptions", "Meter Options");
  QWidget* o = TabSheetOptions;
  auto* measure = new QGroupBox("  Measure Power as ", o);
  measure->setObjectName("GroupBoxMeasure");
  measure->setGeometry(2, 2, 264, 54);
  SpdBtnReal = SpeedButton(measure, "SpdBtnReal", "Real/Active (P) (W)", "Press down to select");
  SpdBtnApparent =
      SpeedButton(measure, "SpdBtnApparent", "Apparent (S) (VA)", "Press down to select");
  SpdBtnReact = SpeedButton(measure, "SpdBtnReact", "Reactive (Q) (VAR)", "Press down to select");
  SpdBtnPF = SpeedButton(measure, "SpdBtnPF", "Power Factor (Cos\xC3\x98)", "Press down to select");
  LMDSpdBtnW = HelpButton(measure, "LMDSpdBtnW");
  LMDSpdBtnVA = HelpButton(measure, "LMDSpdBtnVA");
  LMDSpdBtnVAR = HelpButton(measure, "LMDSpdBtnVAR");
  LMDSpdBtnCos = HelpButton(measure, "LMDSpdBtnCos");
  auto* functions = new QButtonGroup(this);
  // Pairs each quantity button with its help button. The first is 110 wide and the second starts
  // at x + 111, one pixel further on: with x = 132 the help button runs from 243 to 259, inside
  // the group's width of 264.
  const struct {
    QToolButton *button, *help;
    int x, y;
  } cells[] = {{SpdBtnReal, LMDSpdBtnW, 4, 14},
               {SpdBtnApparent, LMDSpdBtnVA, 132, 14},
               {SpdBtnReact, LMDSpdBtnVAR, 4, 34},
               {SpdBtnPF, LMDSpdBtnCos, 132, 34}};
  for (const auto& cell : cells) {
    // A tool button holds no checked state until it is checkable, and Unit, ReadControls and
    // SpdBtnRealClick all rely on that state.
    cell.button->setCheckable(true);
    functions->addButton(cell.button);
    Put(cell.button, measure, cell.x, cell.y, 110, 19);
    FitCaption(cell.button);
    Put(cell.help, measure, cell.x + 111, cell.y, 16, 19);
  }
  // One button has to start checked, since an exclusive group does not pick one itself. Real power
  // is also what Unit and SpdBtnRealClick fall back on.
  SpdBtnReal->setChecked(true);
  InputVFrameMax->setObjectName("TInputVFrameMax");
  InputVFrameMin->setObjectName("InputVFrameMin");
  LMDSpdBtnRange = PlaceRangeGroup(o, 4, 58);
  InputVFrameMax->SetValue(0);
  InputVFrameMin->SetValue(0);
  LMDSpdBtnSample = PlaceSamplePeriod(o, 141, "LMDSpdBtnSample");
  InputFrameSamplePeriod->SetValue(100);

  // The signals clicked and activated follow the user's action, not setChecked or a change of
  // index made in code. LoadFromInstrument can thus refill and select without setting off these
  // handlers; toggled or currentIndexChanged would write half-loaded lists back to the instrument.
  connect(ctlSetUpDevice, &QRadioButton::clicked, this, [this] { ctlSetUpDeviceClick(); });
  connect(LMDRadioButtonUseNodes, &QRadioButton::clicked, this, [this] { ctlSetUpDeviceClick(); });
  connect(CmbBxPart, &QComboBox::activated, this, [this] { CmbBxPartChange(); });
  connect(ctlAmpPart, &QComboBox::activated, this, [this] { ctlAmpPartChange(); });
  connect(ctlAmpPin, &QComboBox::activated, this, [this] { ctlAmpPinChange(); });
  connect(CmbBxFrom, &QComboBox::activated, this, [this] { CmbBxFromChange(); });
  connect(CmbBxTo, &QComboBox::activated, this, [this] { CmbBxToChange(); });
  for (QComboBox* box : {CmbBxPart, CmbBxFrom, CmbBxTo, ctlAmpPart, ctlAmpPin})
    OnFocusIn(box, [this] { CmbBxEnter(); });
  for (QToolButton* b : {SpdBtnReal, SpdBtnApparent, SpdBtnReact, SpdBtnPF})
    connect(b, &QToolButton::clicked, this, [this] { SpdBtnRealClick(); });
  ConnectRangeModeAndPeriod();
  InputVFrameMax->OnAccepted = [this] { InputVFrameMaxAccepted(); };
  InputVFrameMin->OnAccepted = [this] { InputVFrameMinAccepted(); };
  const struct {
    QToolButton* button;
    const char* text;
  } help[] = {{LMDSpdBtnDevice, kWattmeterDeviceHelp},   {LMDSpdBtnNodes, kWattmeterNodesHelp},
              {LMDSpdBtnPart, kWattmeterPartHelp},       {LMDSpdBtnNodePins, kWattmeterNodePinsHelp},
              {LMDSpdBtnW, kWattmeterRealHelp},          {LMDSpdBtnVA, kWattmeterApparentHelp},
              {LMDSpdBtnVAR, kWattmeterReactiveHelp},    {LMDSpdBtnCos, kWattmeterPowerFactorHelp},
              {LMDSpdBtnRange, kWattmeterRangeHelp},     {LMDSpdBtnSample, kWattmeterSampleHelp}};
  for (const auto& h : help) ShowHintOnClick(h.button, h.text);
  EnableSetup();
}

// Gives null both when no meter is bound and when the bound one is of another kind, so callers
// must test the result.
TWattMeterInstrument* TFrameWattMeter::Wattmeter() const {
  return dynamic_cast<TWattMeterInstrument*>(Meter());
}

// Follows the checked button, not the instrument's m_function. The leading space separates the
// unit from the number it is appended to, and real power is the fallback when none of the other
// three is checked.
QString TFrameWattMeter::Unit() const {
  if (SpdBtnApparent->isChecked()) return " VA";
  if (SpdBtnReact->isChecked()) return " VAR";
  if (SpdBtnPF->isChecked()) return " PF";
  return " W";
}

// The unit goes on the upper limit only; the lower one is shown as a bare number.
void TFrameWattMeter::ShowLimits(double max, double min) {
  ShowRangeLabels(max, min, WattMeterText(FormatEngineeringBare(max)) + Unit(),
                  WattMeterText(FormatEngineeringBare(min)));
}

// The setup can be changed only with an instrument that has a project and whose m_usePart is
// clear; otherwise everything here is greyed out. When it is free, the device list and the node
// and pin controls are enabled in turn, never together. The mode comes from the radio button, so a
// caller must check the right one first, but need not have stored m_measuresPart yet.
void TFrameWattMeter::EnableSetup() {
  TWattMeterInstrument* meter = Wattmeter();
  const bool free = meter && meter->Project() && !meter->m_usePart;
  const bool device = ctlSetUpDevice->isChecked();
  ctlSetUpDevice->setEnabled(free);
  LMDRadioButtonUseNodes->setEnabled(free);
  CmbBxPart->setEnabled(free && device);
  // The element type is spelled out because labels and combo boxes are different pointer types,
  // from which a plain braced list could not deduce a common one.
  for (QWidget* w : std::initializer_list<QWidget*>{Label5, Label2, LabelPos, LabelNeg, LabelPart,
                                                    LabelPin, CmbBxFrom, CmbBxTo, ctlAmpPart,
                                                    ctlAmpPin})
    w->setEnabled(free && !device);
}

// Points the instrument at the nodes-and-pin setup. Part and pin are read from their lists, so
// these must already show the right items. The nodes are read from the instrument instead, because
// LoadFromInstrument calls this before FillNodeLists has refilled the node lists.
void TFrameWattMeter::BindNodesAndPin() {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return;
  meter->SetPart(ctlAmpPart->currentText().toStdString());
  // The pin's part is kept in m_branchPart and the device in m_device, although SetPart serves
  // both setups. Switching from one setup to the other therefore does not lose the earlier choice.
  meter->m_branchPart = ctlAmpPart->currentText().toStdString();
  meter->SetPinName(ctlAmpPin->currentText().toStdString());
  // Copies: each setter selects its list, which may give the text back.
  const CString pos = meter->m_posNodeVolt, neg = meter->m_negNodeVolt;
  meter->SetPosNode(pos);
  meter->SetNegNode(neg);
}

// Brings the panel into line with the instrument, in an order that matters: fill the part lists,
// give empty settings a default, list the pins of the settled part, select the items, check the
// setup button, then bind and fill the nodes. With a null project the lists stay as they are, and
// only the ranges, options and reading are refreshed.
void TFrameWattMeter::LoadFromInstrument(CCircuitProject* project) {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return;
  if (project) {
    // The map as the schematics name their parts (a project read back keys it lower-cased).
    (void)project->FindDuplicatePartNames();
    // Emptied first because this runs again at each focus change, and the parts would otherwise be
    // listed twice.
    CmbBxPart->clear();
    ctlAmpPart->clear();
    for (const auto& [key, part] : project->m_partRefs) {
      if (IsDevice(part.m_type) && part.m_refName != "0") CmbBxPart->addItem(WattMeterText(part.m_refName));
      if (CarriesCurrent(part.m_type)) ctlAmpPart->addItem(WattMeterText(part.m_refName));
    }
    // Only an empty setting takes the first item in the list, so a choice made earlier survives a
    // refill.
    if (meter->m_device.empty() && CmbBxPart->count() > 0)
      meter->m_device = CmbBxPart->itemText(0).toStdString();
    if (meter->m_branchPart.empty() && ctlAmpPart->count() > 0)
      meter->m_branchPart = ctlAmpPart->itemText(0).toStdString();
    if (!meter->m_branchPart.empty()) {
      // The pins depend on the part, so this has to follow the default given to m_branchPart.
      FillPinList(ctlAmpPin, project, meter->m_branchPart, true);
      if (meter->m_pinName.empty() && ctlAmpPin->count() > 0)
        meter->SetPinName(ctlAmpPin->itemText(0).toStdString());
    }
    // Clearing the lists dropped their selection, so the stored names are selected again after the
    // refill.
    SelectComboItem(CmbBxPart, WattMeterText(meter->m_device));
    SelectComboItem(ctlAmpPart, WattMeterText(meter->m_branchPart));
    SelectComboItem(ctlAmpPin, WattMeterText(meter->m_pinName));
    (meter->m_measuresPart ? ctlSetUpDevice : LMDRadioButtonUseNodes)->setChecked(true);
    // Skipped in device mode, where the SetPart call inside would replace the measured device with
    // the pin's part.
    if (!meter->m_measuresPart) BindNodesAndPin();
    (void)project->FindDuplicateNetNames();
    FillNodeLists();
  }
  InputVFrameMax->SetValue(meter->m_maxRange);
  InputVFrameMin->SetValue(meter->m_minRange);
  // Must follow the choice of radio button above, since that is where it reads the mode.
  EnableSetup();
  CheckBoxAuto->setChecked(meter->m_isAutoPeriod);
  (meter->m_autoScale ? LMDSpeedButtonAuto : LMDSpeedButtonManual)->setChecked(true);
  // Checking a button in code emits no clicked signal, so the handler is called directly to apply
  // the mode just selected.
  RangeModeClick();
  InputFrameSamplePeriod->SetValue(meter->m_samplePeriod);
  InputFrameSamplePeriod->SetReadOnly(meter->m_isAutoPeriod);
  QToolButton* const buttons[] = {SpdBtnReal, SpdBtnApparent, SpdBtnReact, SpdBtnPF};
  // Caps the index at the last of the four buttons: a stored function of 7 selects entry 3, power
  // factor, instead of reading past the array.
  buttons[std::min<std::size_t>(meter->m_function, 3)]->setChecked(true);
  ShowReading(meter->m_range.max, meter->m_reading);
}

// Fills both node lists from the instrument's project and gives missing nodes a default. With nets
// A and B the lists read 0, A, B, and an instrument without nodes is set to measure A against 0.
// If ground is the sole entry, an empty positive node stays empty.
void TFrameWattMeter::FillNodeLists() {
  TWattMeterInstrument* meter = Wattmeter();
  CCircuitProject* project = meter ? meter->Project() : nullptr;
  if (!project) return;
  // Ground is put in front by hand and left out of the nets, so it appears once and nodes[1] is
  // the first net other than ground.
  QStringList nodes = QStringList{"0"} + NetsButGround(*project);
  for (QComboBox* box : {CmbBxFrom, CmbBxTo}) {
    box->clear();
    box->addItems(nodes);
  }
  // Through the setters, so that the voltage the lists show is the one measured.
  if (meter->m_posNodeVolt.empty() && nodes.size() > 1) meter->SetPosNode(nodes[1].toStdString());
  if (meter->m_negNodeVolt.empty()) meter->SetNegNode("0");
  SelectComboItem(CmbBxFrom, WattMeterText(meter->m_posNodeVolt));
  SelectComboItem(CmbBxTo, WattMeterText(meter->m_negNodeVolt));
}

// Maps a list identifier to this panel's combo box and selects the text there. The handlers use it
// to put the stored choice back after a refusal.
void TFrameWattMeter::SelectListItem(FrameList list, std::string_view text) {
  QComboBox* box = nullptr;
  switch (list) {
    case FrameList::From:
      box = CmbBxFrom;
      break;
    case FrameList::To:
      box = CmbBxTo;
      break;
    case FrameList::Part:
      box = ctlAmpPart;
      break;
    case FrameList::Pin:
      box = ctlAmpPin;
      break;
    case FrameList::Device:
      box = CmbBxPart;
      break;
    case FrameList::From2:
    case FrameList::To2:
      return;  // a scope's second channel
  }
  SelectItemOrNone(box, text);
}

// Draws x as a bar. With automatic scaling the upper limit is the caller's rangeMax and the lower
// one the instrument's m_range.min; with manual scaling both come from the entry boxes and
// rangeMax is ignored.
void TFrameWattMeter::ShowReading(double rangeMax, double x) {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return;
  double max = InputVFrameMax->m_value, min = InputVFrameMin->m_value;
  if (meter->m_autoScale) {
    max = rangeMax;
    min = meter->m_range.min;
  }
  // Done before the substitution below, so a range from -5 to 0 is still labelled 0 and not 1e-9.
  ShowLimits(max, min);
  // A range that ends at 0 scales against a hair above it.
  if (max == 0) max = 1e-9;
  m_shownMax = max;
  m_shownMin = min;
  ShowBar(x, max, min, WattMeterText(FormatEngineeringBare(x)) + Unit());
}

// Range, period, scaling and quantity are read from the widgets, but part, pin and nodes from the
// instrument, where the handlers have stored them. Without an instrument it returns false and
// leaves c untouched.
bool TFrameWattMeter::ReadControls(FrameControls& c) const {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return false;
  c.autoScale = LMDSpeedButtonAuto->isChecked();
  c.autoPeriod = CheckBoxAuto->isChecked();
  // These codes must match the order of buttons[] in LoadFromInstrument and the values set in
  // SpdBtnRealClick: real 0, apparent 1, reactive 2, power factor 3.
  c.function = SpdBtnPF->isChecked() ? 3 : SpdBtnReact->isChecked() ? 2 : SpdBtnApparent->isChecked() ? 1 : 0;
  c.samplePeriod = InputFrameSamplePeriod->m_value;
  c.maxRange = InputVFrameMax->m_value;
  c.minRange = InputVFrameMin->m_value;
  c.part = meter->m_branchPart;
  c.pin = meter->m_pinName;
  c.from = meter->m_posNodeVolt;
  c.to = meter->m_negNodeVolt;
  return true;
}

// Serves both radio buttons. It stores the chosen setup and passes that setup's part to the
// instrument, so the recompute at the end works from the new source.
void TFrameWattMeter::ctlSetUpDeviceClick() {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return;
  EnableSetup();
  meter->m_measuresPart = ctlSetUpDevice->isChecked();
  if (meter->m_measuresPart) {
    meter->SetPart(CmbBxPart->currentText().toStdString());
    meter->m_device = CmbBxPart->currentText().toStdString();
  } else {
    BindNodesAndPin();
  }
  meter->SetTitle("");
  meter->ResetAtRunStart();
  meter->ComputeAndShow();
}

void TFrameWattMeter::CmbBxPartChange() {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return;
  // By the time activated arrives the list already shows the new item, so a refusal has to select
  // the stored device again or the panel would disagree with the instrument. The other list
  // handlers follow the same pattern.
  if (RefusedWhileRunning()) {
    // The temporary string lives until the call ends, so the string_view parameter stays valid
    // throughout.
    SelectListItem(FrameList::Device, std::string(meter->m_device));
    return;
  }
  meter->m_signalName.clear();
  meter->SetPart(CmbBxPart->currentText().toStdString());
  meter->m_device = CmbBxPart->currentText().toStdString();
  meter->SetTitle("");
  meter->ResetAtRunStart();
  meter->ComputeAndShow();
}

// Another part has other pins, so the pin list is rebuilt and a pin chosen before the instrument
// is reset and recomputed.
void TFrameWattMeter::ctlAmpPartChange() {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return;
  if (RefusedWhileRunning()) {
    SelectListItem(FrameList::Part, std::string(meter->m_branchPart));
    return;
  }
  // Read once, so that SetPart, m_branchPart and the pin list all get the same name even if a
  // setter changes the selection.
  const CString part = ctlAmpPart->currentText().toStdString();
  meter->SetPart(part);
  meter->m_branchPart = part;
  FillPinList(ctlAmpPin, meter->Project(), part, true);
  // When no pins are listed, the stored pin name is left alone.
  if (ctlAmpPin->count() > 0) {
    // The part's first pin as it is named, else the list's first item.
    SelectComboItem(ctlAmpPin, ctlAmpPin->itemData(0).toString());
    meter->SetPinName(ctlAmpPin->currentText().toStdString());
  }
  meter->ResetAtRunStart();
  meter->SetTitle("");
  meter->ComputeAndShow();
}

void TFrameWattMeter::ctlAmpPinChange() {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return;
  if (RefusedWhileRunning()) {
    SelectListItem(FrameList::Pin, std::string(meter->m_pinName));
    return;
  }
  // The part is sent again with the pin, so the instrument gets the pair that the two lists show
  // together.
  meter->SetPart(ctlAmpPart->currentText().toStdString());
  meter->m_branchPart = ctlAmpPart->currentText().toStdString();
  meter->SetPinName(ctlAmpPin->currentText().toStdString());
  meter->ResetAtRunStart();
  meter->SetTitle("");
  meter->ComputeAndShow();
}

// Changes the positive side of the voltage only; the negative node, part and pin keep their
// values.
void TFrameWattMeter::CmbBxFromChange() {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return;
  if (RefusedWhileRunning()) {
    SelectListItem(FrameList::From, std::string(meter->m_posNodeVolt));
    return;
  }
  meter->SetPosNode(CmbBxFrom->currentText().toStdString());
  meter->ResetAtRunStart();
  meter->SetTitle("");
  meter->ComputeAndShow();
}

void TFrameWattMeter::CmbBxToChange() {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return;
  if (RefusedWhileRunning()) {
    SelectListItem(FrameList::To, std::string(meter->m_negNodeVolt));
    return;
  }
  // Counterpart of CmbBxFromChange for the negative side.
  meter->SetNegNode(CmbBxTo->currentText().toStdString());
  meter->ResetAtRunStart();
  meter->SetTitle("");
  meter->ComputeAndShow();
}

// Runs when a list gains the focus, before the user picks, so parts and nets added since the last
// load are on offer. It reloads the whole panel, not just the list entered. A null project is
// passed on, and LoadFromInstrument copes with it.
void TFrameWattMeter::CmbBxEnter() {
  CCircuitProject* project = MeterProject();
  if (project) (void)project->FindDuplicatePartNames();
  LoadFromInstrument(project);
}

void TFrameWattMeter::SpdBtnRealClick() {
  TWattMeterInstrument* meter = Wattmeter();
  if (!meter) return;
  // Shared by the four quantity buttons. Real power is assumed first, and since the group is
  // exclusive at most one of the tests below replaces it.
  meter->m_function = 0;
  if (SpdBtnApparent->isChecked()) meter->m_function = 1;
  if (SpdBtnReact->isChecked()) meter->m_function = 2;
  if (SpdBtnPF->isChecked()) meter->m_function = 3;
}

void TFrameWattMeter::InputVFrameMaxAccepted() {
  TWattMeterInstrument* meter = Wattmeter();
  // ComputeAndShow may lead back to the entry boxes, so m_inEntry turns away a nested call. Both
  // limit handlers share the flag, which keeps either from running inside the other. A box still
  // being edited is ignored.
  if (m_inEntry || !meter || InputVFrameMax->m_editing) return;
  m_inEntry = true;
  // Assignment runs from right to left, so m_shownMax receives the value as the instrument holds
  // it.
  m_shownMax = meter->m_maxRange = InputVFrameMax->m_value;
  meter->ComputeAndShow();
  // A return added above this line must clear the flag too, or both boxes would ignore later
  // entries.
  m_inEntry = false;
}

// Same guard and order as for the maximum, applied to the lower limit.
void TFrameWattMeter::InputVFrameMinAccepted() {
  TWattMeterInstrument* meter = Wattmeter();
  if (m_inEntry || !meter || InputVFrameMin->m_editing) return;
  m_inEntry = true;
  m_shownMin = meter->m_minRange = InputVFrameMin->m_value;
  meter->ComputeAndShow();
  m_inEntry = false;
}

}  // namespace zantrax
