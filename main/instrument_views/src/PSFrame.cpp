/*
 * Builds the power supply frame and keeps its controls and its TPSInstrument in step.
 * LoadFromModel copies the model into the controls under m_loading, which stops the value handlers
 * from writing back what is just being shown. In the other direction a user's edit is stored in
 * the model, and most edits then go through Alter to a running source. Node choices are different:
 * they are refused while the project is in an active session. The noise options can be used only
 * with the unregulated type.
 */
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/instrument_views/PSFrame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "platform/Messages.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/MeterFrameBase.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"
#include "ViewParts.h"

namespace zantrax {

// The order is a contract with the help array at the end of the constructor, which pairs button
// and text by index: 0 is the connections, 7 the noise frequency. A new text needs a button at the
// same index and both sizes changed.
const char* const kSupplyHelpTexts[8] = {
    "The virtual lab power supply needs to have its outputs connected to the circuit in use. "
    "\nAt least one connection need to be made. 'NC' means no connection.  If used as a bipolar "
    "power supply, two connections are needed. Both outputs are referenced to ground. \n\n"
    "Specify the power supply connections in the drop-down boxes to the left. ",
    " Much like an actual bench regulated power supply, the power supply instrument provides a "
    "selectable output voltage(s). If a uni-voltage power supply is selected, then a single "
    "output voltage equal to value entered in the drop-down box to the left. If a bipolar power "
    "supply is selected, the dual plus and minus voltages equal to value entered in the "
    "drop-down box to the left will be available.\n\nSpecify the power supply voltage the "
    "drop-down box to the left.",
    "Much like an actual bench regulated power supply, the power supply instrument provides a "
    "fixed, low-noise, high-current, and selectable output voltage(s). However, unlike an "
    "actual bench regulated power supply, the power supply instrument also allows a degraded "
    "mode, wherein it functions like an unregulated power supply with ripple on its output, "
    "much like an actual raw DC power supply. \n\nSpecify the power supply type by pressing the "
    "buttons to the left.",
    "Unlike an actual bench regulated power supply, the power supply instrument also allows a "
    "degraded mode, wherein it functions like an unregulated power supply with ripple on its "
    "output, much like an actual raw DC power supply. The nominal/average current draw is "
    "needed to calculate the power supply's regulation figure, as an unregulated power supply "
    "output voltage will equal its published output voltage only the published output current. "
    "\n\nSpecify the nominal power supply current draw in the drop-down box to the left.",
    "Unlike an actual bench regulated power supply, the power supply instrument also allows a "
    "degraded mode, wherein it functions like an unregulated power supply with ripple on its "
    "output, much like an actual raw DC power supply. An unregulated power supply output "
    "voltage will equal its published output voltage only the published output current. A "
    "regulation percentage of 20% means that, when unloaded, a 10-volt power supply will put "
    "out 12 volts; but when putting out the rated current, 10 volts. \n\nSpecify the regulation "
    "percentage in the drop-down box to the left.",
    "Unlike an actual bench regulated power supply, the power supply instrument also allows a "
    "degraded mode, wherein it functions like an unregulated power supply with ripple on its "
    "output, much like an actual raw DC power supply. An unregulated power supply output "
    "voltage will equal its published output voltage only the published output current. The "
    "noise's waveform is selectable. Actual capacitor smoothed power supplies produce a "
    "triangular noise waveform; choke input power supplies, something closer to a sine wave "
    "waveform; and some switching power supplies, a square wave waveform. \n\nSpecify the power "
    "supply noise waveform by pressing one of the button to the left.",
    "Unlike an actual bench regulated power supply, the power supply instrument also allows a "
    "degraded mode, wherein it functions like an unregulated power supply with ripple on its "
    "output, much like an actual raw DC power supply. An unregulated power supply output "
    "voltage will equal its published output voltage only the published output current. "
    "Unregulated power supplies carry the burden of noise at their output. Sometimes the noise "
    "is specified as percentage of the output voltage or in dB relative to the output voltage "
    "or, as is usually the case, just in actual magnitude. The first two methods are preferred "
    "as they give a sense of scale. For example, 1-volt of noise is fantastically low in a "
    "4,000 volt power supply, but dreadful in a 2.5 volt power supply. \n\nSpecify the power "
    "supply noise's peak voltage in the drop-down box to the left.",
    "Unlike an actual bench regulated power supply, the power supply instrument also allows a "
    "degraded mode, wherein it functions like an unregulated power supply with ripple on its "
    "output, much like an actual raw DC power supply. An unregulated power supply output "
    "voltage will equal its published output voltage only the published output current. With "
    "a conventional power supply, the power supply noise's frequency equals twice the wall "
    "voltage's frequency, for example, 120 Hz, when the wall voltage is at 60 Hz. With a "
    "switching power supply, the power supply noise's frequency equals clocks frequency or "
    "twice the clock frequency depending on the design. \n\nSpecify the power supply noise "
    "frequency in the drop-down box to the left."};

namespace {


// The right end of a label's text placed at x, so that the control beside it starts there.
int AfterText(const QWidget* parent, const char* text, int x) {
  // Leaves a gap of 4 pixels: a text 60 pixels wide placed at 4 gives 68.
  return x + parent->fontMetrics().horizontalAdvance(QString::fromUtf8(text)) + 4;
}

QComboBox* NodeBox(QWidget* parent, const char* name, QRect at) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setToolTip("Select node from drop-down list");
  // Editable, read-only: a node the net map does not list shows as the box's text.
  box->setEditable(true);
  // Read-only stops typing by the user, while ShowNode can still write a name with setEditText.
  box->lineEdit()->setReadOnly(true);
  // Keeps entered text from becoming an item, so the list holds only what FillNodeLists puts in.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setGeometry(at);
  return box;
}

}  // namespace

TFramePS::TFramePS(QWidget* parent) : TInstrumentFrameBase(parent) {
  resize(kDesignWidth, 335);
  LabelTitle->setText(" Power Supply");
  LabelTitle->installEventFilter(this);
  SpdBtnSetup = PlacedButton(this, "SpdBtnSetup", "Setup", nullptr, {190, 0, 40, 14});
  SpdBtnSetup->setCheckable(true);

  PlacedLabel(this, "+/-V", {4, 18, 30, 16});
  LMDLabelVout = PlacedLabel(this, "0v", {36, 18, 70, 16});
  LMDLabelVout->setToolTip("Output voltage");
  PlacedLabel(this, "+I", {110, 18, 16, 16});
  LMDLabelPosI = PlacedLabel(this, "0A", {128, 18, 60, 16});
  LMDLabelPosI->setToolTip("Output current");
  PlacedLabel(this, "-I", {192, 18, 16, 16});
  LMDLabelNegI = PlacedLabel(this, "0A", {210, 18, 66, 16});
  LMDLabelNegI->setToolTip("Apparent power delivered to the load");

  auto* nodes = new QGroupBox(" Circuit Node Connections ", this);
  nodes->setGeometry(4, 36, 273, 62);
  // The labels keep their whole text in the font in use; the boxes take the room left.
  const int boxAt = std::max({70, AfterText(nodes, "+V Positive", 4),
                              AfterText(nodes, "-V Negative", 4)});
  PlacedLabel(nodes, "+V Positive", {4, 16, boxAt - 4, 16});
  // The right edge stays at 186, clear of the Probe button at 190. With boxAt 70 the box is 116
  // wide; a larger font that moves boxAt to 90 leaves 96.
  CmbBxPlusV = NodeBox(nodes, "CmbBxPlusV", {boxAt, 14, 186 - boxAt, 20});
  PlacedLabel(nodes, "-V Negative", {4, 39, boxAt - 4, 16});
  CmbBxNegativeV = NodeBox(nodes, "CmbBxNegativeV", {boxAt, 37, 186 - boxAt, 20});
  SpeedButtonProbePos = PlacedButton(nodes, "SpeedButtonProbePos", "Probe",
                               "Press, then click a node of the schematic", {190, 14, 48, 20});
  SpeedButtonProbeRef = PlacedButton(nodes, "SpeedButtonProbeRef", "Probe",
                               "Press, then click a node of the schematic", {190, 37, 48, 20});
  for (QToolButton* b : {SpeedButtonProbePos, SpeedButtonProbeRef}) b->setCheckable(true);
  LMDSpdBtnConnection =
      PlacedButton(nodes, "LMDSpdBtnConnection", "?", "Press for quick help", {246, 26, 20, 20});

  // The same scheme as for the node boxes: the label gets its full text and the entry shrinks,
  // with its right edge fixed at 250.
  const int voltageAt = std::max(104, AfterText(this, "Voltage (nominal)", 4));
  PlacedLabel(this, "Voltage (nominal)", {4, 104, voltageAt - 4, 16});
  TFrameInputOldVoltage = new TFrameInputOld(this);
  TFrameInputOldVoltage->setObjectName("TFrameInputOldVoltage");
  TFrameInputOldVoltage->setToolTip("Output voltage");
  TFrameInputOldVoltage->SetUnit("V");
  TFrameInputOldVoltage->setGeometry(voltageAt, 100, 250 - voltageAt, 22);
  LMDSpdBtnVoltage =
      PlacedButton(this, "LMDSpdBtnVoltage", "?", "Press for quick help", {254, 101, 20, 20});

  PlacedLabel(this, "Type", {4, 128, 40, 16});
  LMDSpdBtnRegulated = PlacedButton(this, "LMDSpdBtnRegulated", "Regulated",
                              "Press down to select a regulated output", {48, 126, 96, 20});
  LMDSpdBtnUnregulated = PlacedButton(this, "LMDSpdBtnUnregulated", "Unregulated",
                                "Press down to select an unregulated output", {148, 126, 100, 20});
  // A button group is exclusive by default, so choosing one type releases the other. The waveform
  // buttons get a group of their own for the same reason; in one group a waveform would release
  // the type.
  auto* type = new QButtonGroup(this);
  for (QToolButton* b : {LMDSpdBtnRegulated, LMDSpdBtnUnregulated}) {
    b->setCheckable(true);
    type->addButton(b);
  }
  LMDSpdBtnType = PlacedButton(this, "LMDSpdBtnType", "?", "Press for quick help", {254, 126, 20, 20});

  auto* noise = new QGroupBox(" PS Noise Options ", this);
  noise->setGeometry(4, 150, 273, 180);
  const int currentAt = std::max(100, AfterText(noise, "Current (nominal)", 4));
  QLabel* current = PlacedLabel(noise, "Current (nominal)", {4, 18, currentAt - 4, 16});
  FrameInputOldCurrent = new TFrameInputOld(noise);
  FrameInputOldCurrent->setObjectName("FrameInputOldCurrent");
  FrameInputOldCurrent->setToolTip("Expected output current");
  FrameInputOldCurrent->SetUnit("A");
  FrameInputOldCurrent->setGeometry(currentAt, 14, 246 - currentAt, 22);
  LMDSpdBtnCurrent = PlacedButton(noise, "LMDSpdBtnCurrent", "?", "Press for quick help", {250, 15, 20, 20});
  QLabel* reg = PlacedLabel(noise, "Regulation %", {4, 44, 96, 16});
  LMDSpinEditRegulation = new QSpinBox(noise);
  LMDSpinEditRegulation->setObjectName("LMDSpinEditRegulation");
  LMDSpinEditRegulation->setRange(0, 99);
  LMDSpinEditRegulation->setValue(5);
  LMDSpinEditRegulation->setToolTip(
      "Percent of regulation: unloaded voltage over loaded voltage");
  LMDSpinEditRegulation->setGeometry(100, 40, 60, 22);
  LMDSpdBtnReg = PlacedButton(noise, "LMDSpdBtnReg", "?", "Press for quick help", {250, 41, 20, 20});
  QLabel* waveform = PlacedLabel(noise, " Waveform", {4, 70, 70, 16});
  LMDSpdBtnSine = PlacedButton(noise, "LMDSpdBtnSine", "Sine", "Sine wave", {76, 68, 54, 20});
  LMDSpdBtnSquare = PlacedButton(noise, "LMDSpdBtnSquare", "Square", "Square wave", {132, 68, 54, 20});
  LMDSpdBtnTriangle =
      PlacedButton(noise, "LMDSpdBtnTriangle", "Triangle", "Triangle wave", {188, 68, 58, 20});
  auto* waves = new QButtonGroup(this);
  for (QToolButton* b : {LMDSpdBtnSine, LMDSpdBtnSquare, LMDSpdBtnTriangle}) {
    b->setCheckable(true);
    waves->addButton(b);
  }
  LMDSpdBtnWaveform =
      PlacedButton(noise, "LMDSpdBtnWaveform", "?", "Press for quick help", {250, 68, 20, 20});
  QLabel* peak = PlacedLabel(noise, "Peak Voltage", {4, 98, 80, 16});
  InputVFramePkV = new TInputVFrame1(noise);
  InputVFramePkV->setObjectName("InputVFramePkV");
  InputVFramePkV->setToolTip("PS peak noise voltage");
  InputVFramePkV->setGeometry(84, 94, 162, 24);
  LMDSpdBtnPeakV = PlacedButton(noise, "LMDSpdBtnPeakV", "?", "Press for quick help", {250, 96, 20, 20});
  QLabel* freq = PlacedLabel(noise, "Frequency", {4, 126, 80, 16});
  InputVFrameFreq = new TInputVFrame1(noise);
  InputVFrameFreq->setObjectName("InputVFrameFreq");
  InputVFrameFreq->setToolTip("PS noise frequency");
  InputVFrameFreq->setGeometry(84, 122, 162, 24);
  LMDSpdBtnFreq = PlacedButton(noise, "LMDSpdBtnFreq", "?", "Press for quick help", {250, 124, 20, 20});
  // The widgets LMDSpdBtnRegulatedClick switches together. The box itself is among them, and
  // disabling it also disables what lies inside but is not listed, such as the entries and the
  // help buttons.
  m_noiseGroup = {current, reg, waveform, peak, freq, noise, LMDSpdBtnSine, LMDSpdBtnSquare,
                  LMDSpdBtnTriangle, LMDSpinEditRegulation};

  // The defaults are set before the connections below, so none of them runs a handler while the
  // frame is still being built. They hold until LoadFromModel brings the model's values.
  m_voltage = 15;
  TFrameInputOldVoltage->SetValue(15);
  FrameInputOldCurrent->SetValue(1);
  FrameInputOldCurrent->SetReadOnly(true);
  // Set ahead of the value 0 on the next line, so the entry already permits zero when it gets one.
  InputVFramePkV->m_allowZero = true;
  InputVFramePkV->SetValue(0);
  InputVFramePkV->SetReadOnly(true);
  InputVFrameFreq->SetValue(120);
  InputVFrameFreq->SetReadOnly(true);
  LMDSpdBtnRegulated->setChecked(true);
  LMDSpdBtnSine->setChecked(true);
  // Matches the Regulated button checked above; the two must agree, since no handler has run yet
  // to bring them in line.
  for (QWidget* w : m_noiseGroup) w->setEnabled(false);

  connect(SpdBtnSetup, &QToolButton::clicked, this, [this] { SpdBtnSetupClick(); });
  // activated fires only on a choice by the user. Filling the lists or selecting an item from code
  // therefore does not end up in a node change.
  connect(CmbBxPlusV, &QComboBox::activated, this, [this] { CmbBxPlusVChange(); });
  connect(CmbBxNegativeV, &QComboBox::activated, this, [this] { CmbBxNegativeVChange(); });
  for (QToolButton* b : {LMDSpdBtnRegulated, LMDSpdBtnUnregulated})
    connect(b, &QToolButton::clicked, this, [this] { LMDSpdBtnRegulatedClick(); });
  for (QToolButton* b : {LMDSpdBtnSine, LMDSpdBtnSquare, LMDSpdBtnTriangle})
    connect(b, &QToolButton::clicked, this, [this] { LMDSpdBtnSineClick(); });
  connect(SpeedButtonProbePos, &QToolButton::clicked, this, [this] { SpeedButtonProbePosClick(); });
  connect(SpeedButtonProbeRef, &QToolButton::clicked, this, [this] { SpeedButtonProbeRefClick(); });
  // Unlike activated and clicked, valueChanged also fires when code sets the value, which is why
  // its handler has to test m_loading.
  connect(LMDSpinEditRegulation, &QSpinBox::valueChanged, this,
          [this] { LMDSpinEditRegulationChange(); });
  TFrameInputOldVoltage->OnAccepted = [this] { TFrameInputOldVoltageAccepted(); };
  FrameInputOldCurrent->OnAccepted = [this] { FrameInputOldCurrentAccepted(); };
  InputVFramePkV->OnAccepted = [this] { InputVFramePkVAccepted(); };
  InputVFrameFreq->OnAccepted = [this] { InputVFrameFreqAccepted(); };
  // The filter refills a node list when it gets the focus, so nets added since the last load can
  // be chosen.
  for (QComboBox* box : {CmbBxPlusV, CmbBxNegativeV}) box->installEventFilter(this);
  QToolButton* help[8] = {LMDSpdBtnConnection, LMDSpdBtnVoltage, LMDSpdBtnType, LMDSpdBtnCurrent,
                          LMDSpdBtnReg,        LMDSpdBtnWaveform, LMDSpdBtnPeakV, LMDSpdBtnFreq};
  for (int i = 0; i < 8; ++i) ShowHintOnClick(help[i], kSupplyHelpTexts[i]);
}

TFramePS::~TFramePS() {
  // The entries go after this frame's own part: an acceptance as the focus leaves them must
  // not reach it.
  TFrameInputOldVoltage->OnAccepted = nullptr;
  FrameInputOldCurrent->OnAccepted = nullptr;
  InputVFramePkV->OnAccepted = nullptr;
  InputVFrameFreq->OnAccepted = nullptr;
  // Clearing the focus may make an entry accept its text. It is done here, after the callbacks are
  // gone and while the frame is still whole, and not left to the later destruction of the
  // children.
  if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
    focus->clearFocus();
}

// Null when no instrument is attached or it is of another kind, so callers test the result each
// time.
TPSInstrument* TFramePS::Supply() const { return dynamic_cast<TPSInstrument*>(Instrument()); }

// A press on the title reloads the frame from the model. A double click is consumed here, but Qt
// sends its first press beforehand, so the reload has already happened by then.
bool TFramePS::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LabelTitle) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      LabelTitleDblClick();
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress) LoadFromModel();
  }
  // Focus coming back from the list's own drop-down is left out: a refill at that moment would
  // replace the item just picked with the model's old node. The event type is tested before the
  // cast, which is valid only for focus events.
  if ((watched == CmbBxPlusV || watched == CmbBxNegativeV) && event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    TPSInstrument* s = Supply();
    if (CCircuitProject* project = s ? s->Project() : nullptr) {
      (void)project->FindDuplicateNetNames();
      FillNodeLists();
    }
  }
  return TInstrumentFrameBase::eventFilter(watched, event);
}

void TFramePS::ShowNode(QComboBox* box, const CString& node) {
  // MatchFixedString ignores case, so a node "out" selects an item "OUT".
  const int found = box->findText(Text(node), Qt::MatchFixedString);
  // For a node not in the list found is -1, which deselects and empties the text. The name has to
  // be written after this, or it would be wiped.
  box->setCurrentIndex(found);
  if (found < 0) box->setEditText(Text(node));
}

// Rebuilds both lists from the project's nets. With nets in and out the positive list reads in,
// out, 0, NC and the negative one NC, 0, in, out, so each starts with its likelier choices.
void TFramePS::FillNodeLists() {
  TPSInstrument* s = Supply();
  CCircuitProject* project = s ? s->Project() : nullptr;
  if (!project) return;
  QStringList nets = NetsButGround(*project);
  CmbBxPlusV->clear();
  CmbBxNegativeV->clear();
  CmbBxNegativeV->addItems({"NC", "0"});
  CmbBxNegativeV->addItems(nets);
  CmbBxPlusV->addItems(nets);
  CmbBxPlusV->addItems({"0", "NC"});
  // Filling an empty box selects its first item. The model's nodes are therefore put back last;
  // otherwise the boxes would show a connection the supply does not have.
  ShowNode(CmbBxPlusV, s->m_posNode);
  ShowNode(CmbBxNegativeV, s->m_negNode);
}

// Changes only what the box shows, not the model. A list other than From or To is ignored.
void TFramePS::SelectListItem(FrameList list, std::string_view text) {
  QComboBox* box =
      list == FrameList::From ? CmbBxPlusV : list == FrameList::To ? CmbBxNegativeV : nullptr;
  if (box) ShowNode(box, CString(text));
}

void TFramePS::LoadFromModel() {
  TPSInstrument* s = Supply();
  if (!s) return;
  // Set before the first control changes and cleared after the last, so handlers triggered by
  // these assignments return without touching the model.
  m_loading = true;
  if (CCircuitProject* project = s->Project()) {
    (void)project->FindDuplicateNetNames();
    FillNodeLists();
  }
  // With m_usePart set the boxes still show the nodes but cannot be changed.
  CmbBxPlusV->setEnabled(!s->m_usePart);
  CmbBxNegativeV->setEnabled(!s->m_usePart);
  TFrameInputOldVoltage->SetValue(s->m_amplitude);
  FrameInputOldCurrent->SetValue(s->m_current);
  // The spin box takes whole numbers from 0 to 99, so 12.6 shows as 13. As m_loading is set, the
  // rounded number does not replace the model's finer one.
  LMDSpinEditRegulation->setValue(static_cast<int>(std::lround(s->m_regulation)));
  (s->m_regulated ? LMDSpdBtnRegulated : LMDSpdBtnUnregulated)->setChecked(true);
  InputVFrameFreq->SetValue(s->m_noiseFrequency);
  InputVFramePkV->SetValue(s->m_noiseAmplitude);
  // A waveform word other than these three leaves the buttons as they are.
  if (s->m_noiseWaveform == "square")
    LMDSpdBtnSquare->setChecked(true);
  else if (s->m_noiseWaveform == "triangle")
    LMDSpdBtnTriangle->setChecked(true);
  else if (s->m_noiseWaveform == "sin")
    LMDSpdBtnSine->setChecked(true);
  m_voltage = s->m_voltage;
  m_loading = false;
  // setChecked above emits no clicked, so the handler is called by hand to bring the noise
  // controls in line with the type. It comes after m_loading is cleared, so its Alter call goes
  // through.
  LMDSpdBtnRegulatedClick();
  RefreshTitle();
  ShowReadings(s->m_outputVoltage, s->m_positiveCurrent, s->m_negativeCurrent);
}

// Collects the settings as they stand in the controls, whether or not the model has taken them
// yet. Without a supply it returns false and leaves c untouched.
bool TFramePS::ReadSourceControls(SourceControls& c) const {
  TPSInstrument* s = Supply();
  if (!s) return false;
  // The nodes come from the model and not from the boxes, whose text may be a choice that has not
  // been accepted.
  c.from = s->m_posNode;
  c.to = s->m_negNode;
  c.voltage = TFrameInputOldVoltage->m_value;
  c.current = FrameInputOldCurrent->m_value;
  c.regulation = LMDSpinEditRegulation->value();
  c.regulated = LMDSpdBtnRegulated->isChecked();
  c.frequency = InputVFrameFreq->m_value;
  c.amplitude = InputVFramePkV->m_value;
  // The words are the ones LoadFromModel tests for. With no button down the waveform is left
  // empty.
  c.waveform = LMDSpdBtnSquare->isChecked()     ? "square"
               : LMDSpdBtnTriangle->isChecked() ? "triangle"
               : LMDSpdBtnSine->isChecked()     ? "sin"
                                                : "";
  return true;
}

void TFramePS::ReleaseProbeButtons() {
  SpeedButtonProbePos->setChecked(false);
  SpeedButtonProbeRef->setChecked(false);
  TPSInstrument* s = Supply();
  CCircuitProject* project = s ? s->Project() : nullptr;
  // Only this supply's own claim is withdrawn. If another instrument has become the active one
  // meanwhile, its probing goes on.
  if (project && project->m_activeInstrument == s) project->m_activeInstrument = nullptr;
}

void TFramePS::RefreshTitle() {
  if (TPSInstrument* s = Supply()) s->SetTitle("");
}

// Changes the three labels only. LoadFromModel passes the readings stored in the model, so a frame
// opened after a run shows the last ones.
void TFramePS::ShowReadings(double voltage, double positive, double negative) {
  LMDLabelVout->setText(Text(FormatVoltsDC(voltage)));
  LMDLabelPosI->setText(Text(FormatAmperes(positive)));
  LMDLabelNegI->setText(Text(FormatAmperes(negative)));
}

// The common last step of the edit handlers. Testing m_loading here also covers handlers without a
// test of their own, such as the waveform and type clicks.
void TFramePS::Alter() {
  if (TPSInstrument* s = Supply(); s && !m_loading) s->AlterRunningSource();
}

void TFramePS::LMDSpdBtnSineClick() {
  TPSInstrument* s = Supply();
  if (!s) return;
  // Sine is the fallback, so the model gets a valid word even if no button is down.
  s->m_noiseWaveform = LMDSpdBtnSquare->isChecked()     ? "square"
                       : LMDSpdBtnTriangle->isChecked() ? "triangle"
                                                        : "sin";
  Alter();
}

// The controls follow the button even without a supply; only the last part needs the model.
// Regulated locks the current, peak and frequency entries and disables the noise group, and
// Unregulated reverses both.
void TFramePS::LMDSpdBtnRegulatedClick() {
  const bool regulated = LMDSpdBtnRegulated->isChecked();
  FrameInputOldCurrent->SetReadOnly(regulated);
  for (QWidget* w : m_noiseGroup) w->setEnabled(!regulated);
  InputVFramePkV->SetReadOnly(regulated);
  InputVFrameFreq->SetReadOnly(regulated);
  if (TPSInstrument* s = Supply()) {
    s->m_regulated = regulated;
    Alter();
  }
}

void TFramePS::TFrameInputOldVoltageAccepted() {
  TPSInstrument* s = Supply();
  if (m_loading || !s) return;
  m_voltage = TFrameInputOldVoltage->m_value;
  // Both fields have to change together: LoadFromModel fills the entry from m_amplitude and this
  // frame's m_voltage from the model's m_voltage, so setting just one would bring back two
  // different voltages.
  s->m_voltage = s->m_amplitude = m_voltage;
  Alter();
}

// The current goes through SetRatedCurrent, not straight into a field, because other values depend
// on it. This handler does not call Alter itself.
void TFramePS::FrameInputOldCurrentAccepted() {
  TPSInstrument* s = Supply();
  if (m_loading || !s) return;
  // The model's one formula gives the series resistance the engine takes.
  s->SetRatedCurrent(FrameInputOldCurrent->m_value);
}

// Runs at each change of the spin box, not just at the end of an entry: typing 25 into an empty
// field stores 2 and then 25, and each goes to the running source.
void TFramePS::LMDSpinEditRegulationChange() {
  TPSInstrument* s = Supply();
  if (m_loading || !s) return;
  s->m_regulation = LMDSpinEditRegulation->value();
  Alter();
}

void TFramePS::InputVFramePkVAccepted() {
  TPSInstrument* s = Supply();
  // While m_editing is set the number is still being entered, and a half-typed value must not
  // reach the model or a running source. The frequency handler keeps the same rule.
  if (m_loading || !s || InputVFramePkV->m_editing) return;
  s->m_noiseAmplitude = InputVFramePkV->m_value;
  Alter();
}

void TFramePS::InputVFrameFreqAccepted() {
  TPSInstrument* s = Supply();
  if (m_loading || !s || InputVFrameFreq->m_editing) return;
  s->m_noiseFrequency = InputVFrameFreq->m_value;
  Alter();
}

// Takes the new choice from the box named by positive and hands it to the supply, unless the
// circuit is locked.
void TFramePS::NodeChange(bool positive) {
  TPSInstrument* s = Supply();
  if (!s) return;
  CCircuitProject* project = s->Project();
  if (project && project->IsInActiveSession()) {
    platform::ShowMessage(kNodesLockedMessage, "Alert");
    // The box already shows the refused choice, so it is set back to the model's node; otherwise
    // frame and model would disagree.
    ShowNode(positive ? CmbBxPlusV : CmbBxNegativeV, positive ? s->m_posNode : s->m_negNode);
  } else {
    // The shown text is the node name itself, so "NC" and "0" go to the supply in the same way as
    // a net.
    const std::string node = (positive ? CmbBxPlusV : CmbBxNegativeV)->currentText().toStdString();
    if (positive)
      s->SetPosNode(node);
    else
      s->SetNegNode(node);
  }
  // Reached after a refusal as well as after a change.
  RefreshTitle();
}

void TFramePS::SpdBtnSetupClick() {
  TPSInstrument* s = Supply();
  if (!s) return;
  // The button is checkable, so by the time clicked arrives isChecked already gives the new state.
  ShowSetupOrNormalHeight(*s, SpdBtnSetup->isChecked());
}

void TFramePS::LabelTitleDblClick() {
  TPSInstrument* s = Supply();
  // A height under 16 counts as collapsed, as does the supply's own state. Without a supply the
  // height alone decides.
  ExpandOrCollapse(height() < 16 || (s && s->IsCollapsed()));
}

void TFramePS::ProbeClick(QToolButton* button, int terminal) {
  // Probing works on the schematic of the project on display, which need not be the supply's own
  // project. The terminal number is passed on unchanged and tells which connection the picked node
  // is for.
  ProbeActiveSchematic(button, ActiveDisplayProject(), Supply(), terminal);
}

}  // namespace zantrax
