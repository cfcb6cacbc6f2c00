/*
 * Designs seven kinds of op-amp circuit from a gain, a default resistor and a few options, and
 * writes the resulting parts into a template. DesignOpAmp does the calculation without touching
 * the page: it picks the template, fills numbered resistors and capacitors, and turns them into a
 * list of part writes or reports why it could not. The page shows a sheet of options for the
 * chosen circuit, enables the fields that apply, and hands a snapshot of its controls to the
 * design. On Create it first deals with corrections and errors, then opens the template, then
 * applies the writes.
 */
#include "zantrax/wizards/WizMiscOpAmp1.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <optional>

#include "platform/Messages.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/StandardValues.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/InputValue1.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/wizards/WizardTemplates.h"

namespace zantrax {

namespace {

// Used for C = 1 / (2 pi f R), the capacitor that gives cutoff f with resistor R.
constexpr double kOneOverTwoPi = 0.159155;
// Ten times the factor above, which gives a capacitor ten times as large and so puts its corner at
// a tenth of the cutoff.
constexpr double kTenOverTwoPi = 1.59155;

// A cutoff text as a frequency above zero; none otherwise.
std::optional<double> CutoffOf(const std::string& text) {
  // The text is checked before it is converted, so that a non-number is reported as missing and
  // not as some converted value.
  if (!IsNumberText(text)) return std::nullopt;
  const double f = ValueTextToDouble(text);
  // Written as a negated comparison so that a NaN, which compares false with everything, is
  // refused along with zero and negative values.
  if (!(f > 0) || !std::isfinite(f)) return std::nullopt;
  return f;
}

}  // namespace

// Values go into numbered slots first, where -1 marks a part the circuit does not have, and become
// writes only at the end once the outcome is known. On a failed outcome the list of writes stays
// empty.
OpAmpDesign DesignOpAmp(const OpAmpInputs& in) {
  OpAmpDesign d;
  d.c.fill(-1.0);
  d.r.fill(-1.0);
  // A working copy, because two of the circuits may replace the gain.
  double g = in.gain;
  // Tested ahead of the circuit type, so a default resistor that is not a number also stops the
  // two converters, which do not use it.
  if (!IsNumberText(in.defaultR)) {
    d.outcome = OpAmpDesign::NoDefaultResistor;
    return d;
  }
  const double rd = ValueTextToDouble(in.defaultR);
  auto R = [&d](int n) -> double& { return d.r[static_cast<std::size_t>(n - 1)]; };
  auto C = [&d](int n) -> double& { return d.c[static_cast<std::size_t>(n - 1)]; };
  // A bad text yields 0 and marks the outcome. The divisions that follow then give infinite
  // capacitances, which do no harm because the function returns before turning them into writes.
  auto cutoff = [&d](const std::string& text) {
    const std::optional<double> f = CutoffOf(text);
    if (!f) d.outcome = OpAmpDesign::BadCutoff;
    return f.value_or(0);
  };
  // Raises a gain of 1 or less to 2 and records the message for the page. It must run before any
  // division by g - 1, which would be by zero at a gain of 1.
  auto corrected = [&g, &d](const char* message) {
    if (g > 1) return;
    d.gainCorrection = message;
    g = 2;
  };
  switch (in.type) {
    case OpAmpCircuit::IToV:
      d.templateName = "Circuit1.scm";
      // The resistor is the reciprocal of the ratio: 0.001 gives 1000 ohm.
      R(1) = 1 / g;
      break;
    case OpAmpCircuit::Instrumentation:
      if (in.instrHigh) {
        // The factor grows with the largest input voltage: 100 V gives k = 10, so with rd = 20000
        // the input resistors R1 and R3 become 200000. At a gain of 1, R6 and R7 become 2000. A
        // voltage of 0 would make k zero and the last division invalid.
        const double k = 0.1 * in.instrMaxV;
        d.templateName = "Circuit2C.scm";
        R(2) = R(4) = R(5) = R(8) = rd;
        R(1) = R(3) = k * rd;
        R(6) = R(7) = rd * g / k;
      } else if (g < 1) {
        d.templateName = "Circuit2B.scm";
        R(2) = R(4) = rd;
        // A gain below 1 is reached by enlarging the input resistors: 0.5 with 20000 gives 40000.
        R(1) = R(3) = rd / g;
      } else if (g == 1) {
        d.templateName = "Circuit2B.scm";
        R(1) = R(2) = R(3) = R(4) = rd;
      } else {
        d.templateName = "Circuit2.scm";
        R(1) = R(3) = R(4) = R(5) = R(6) = R(7) = rd;
        // Solves gain = 1 + 2 * rd / R2 for R2. A gain of 11 with rd = 20000 gives 4000. The
        // branches above have taken gains up to 1, so the divisor is positive.
        R(2) = 2 * rd / (g - 1);
      }
      break;
    case OpAmpCircuit::Inverting:
      // The feedback resistor R2 keeps the default value and the input resistor sets the gain: 10
      // with 20000 gives R1 = 2000.
      R(1) = rd / g;
      R(2) = rd;
      if (in.invSingle) {
        d.templateName = "Circuit3B.scm";
        // R1 must already be set. With 2000 ohm and 20 Hz this is about 3.98 uF. The cutoff is
        // read in this branch only, so a bad text does not block the bipolar circuit.
        C(1) = kOneOverTwoPi / cutoff(in.invFreq) / R(1);
      } else {
        d.templateName = "Circuit3.scm";
      }
      break;
    case OpAmpCircuit::Mixer: {
      const int n = in.mixInputs;
      // There is a template per number of inputs, for example "Circuit4-3.scm" or, with a single
      // supply, "Circuit4-3B.scm".
      d.templateName = "Circuit4-" + std::to_string(n) + (in.mixSingle ? "B.scm" : ".scm");
      for (int i = 1; i <= n; ++i) R(i) = rd;
      // The feedback resistor follows the input resistors, so its number depends on the inputs: R3
      // for two, R9 for eight. More than eight inputs would run past the slots written out below.
      R(n + 1) = rd * g;
      if (in.mixSingle) {
        const double f = cutoff(in.mixFreq);
        // R(1) serves for every input because the input resistors are all equal to rd. At 20 Hz
        // and 20000 ohm each capacitor is about 0.4 uF.
        for (int i = 1; i <= n; ++i) C(i) = kOneOverTwoPi / f / R(1);
      }
      break;
    }
    case OpAmpCircuit::NonInverting: {
      corrected(kNonInvertingGainMessage);
      R(2) = rd;
      // Solves gain = 1 + R2 / R1 for R1: 11 with 20000 gives 2000, and a gain corrected to 2
      // makes both resistors equal.
      R(1) = rd / (g - 1);
      // The page's own cutoff, also for "Bi-polar" where its edit is greyed.
      const double f = cutoff(in.nonInvFreq);
      if (in.nonInvSingle) {
        d.templateName = "Circuit5B.scm";
        C(2) = kTenOverTwoPi / f / R(1);
        // Depends on the cutoff alone, not on the chosen resistors; 20 Hz gives about 1.59e-8 F.
        C(1) = kOneOverTwoPi / f * 2e-6;
      } else {
        d.templateName = "Circuit5.scm";
        C(1) = kOneOverTwoPi / f / R(1);
      }
      break;
    }
    case OpAmpCircuit::PhaseSplitter:
      corrected(kPhaseSplitterGainMessage);
      if (in.phsFour) {
        d.templateName = "Circuit6B.scm";
        R(1) = R(3) = R(4) = rd;
        // With a gain of 5 and rd = 20000 this is 5000, the same value as in the version with
        // three resistors.
        R(2) = rd / (g - 1);
      } else {
        d.templateName = "Circuit6.scm";
        R(1) = rd;
        R(2) = rd / (g - 1);
        // Needs R1 and R2 set first; with 20000 and 5000 it is 25000.
        R(3) = R(1) + R(2);
      }
      break;
    case OpAmpCircuit::VToI:
      d.templateName = "Circuit7.scm";
      R(2) = in.loadR;
      // The load resistance sets the scale here, not the default resistor: a load of 1000 and a
      // ratio of 2 give 500.
      R(1) = in.loadR / g;
      break;
  }
  d.gain = g;
  // Returns with the template name and any gain correction filled in but without writes, so the
  // infinite values left by a bad cutoff are never formatted.
  if (d.outcome != OpAmpDesign::Built) return d;
  // Capacitors go up to 8 and resistors up to 9 because the mixer with eight inputs needs eight
  // coupling capacitors and one feedback resistor more.
  for (int i = 1; i <= 8; ++i)
    if (C(i) != -1.0)
      d.writes.push_back({PartWrite::Parameter, "C" + std::to_string(i), "Capacitance",
                          std::string(FormatSpiceNumber(C(i), false))});
  for (int i = 1; i <= 9; ++i)
    if (R(i) != -1.0)
      d.writes.push_back({PartWrite::Parameter, "R" + std::to_string(i), "Resistance",
                          std::string(FormatSpiceNumber(R(i), false))});
  return d;
}

namespace {

// The group must already have a layout, as those made by OpAmpGroup do. Being its children, the
// buttons exclude one another.
QRadioButton* OpAmpRadio(const char* caption, QGroupBox* group) {
  auto* radio = new QRadioButton(caption, group);
  group->layout()->addWidget(radio);
  return radio;
}

QGroupBox* OpAmpGroup(const char* name, const char* caption, QWidget* parent) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(name);
  auto* rows = new QVBoxLayout(group);
  rows->setContentsMargins(4, 2, 4, 2);
  return group;
}

// A PS type group ("Bi-polar" chosen) and its "Low-Freq. Cutoff" row below it on the sheet.
struct PsTypeRow {
  // Plain pointers handed back to the caller; the widgets belong to their Qt parents, not to this
  // struct.
  QGroupBox* group;
  QRadioButton* bipolar;
  QRadioButton* single;
  QLabel* caption;
  QLineEdit* edit;
  QLabel* hz;
};

// Builds the same row for three sheets. The caller copies the pointers into its own members,
// because the enabling handlers and Inputs need them later.
PsTypeRow AddPsTypeRow(QWidget* sheet, QVBoxLayout* rows, const char* groupName,
                       const char* editName) {
  PsTypeRow row{};
  row.group = OpAmpGroup(groupName, "PS Type", sheet);
  row.bipolar = OpAmpRadio("Bi-polar", row.group);
  row.single = OpAmpRadio("Single Polarity", row.group);
  row.bipolar->setChecked(true);
  rows->addWidget(row.group);
  auto* line = new QHBoxLayout;
  row.caption = new QLabel("Low-Freq. Cutoff", sheet);
  row.edit = new QLineEdit("20", sheet);
  row.edit->setObjectName(editName);
  row.caption->setBuddy(row.edit);
  row.hz = new QLabel("Hz", sheet);
  line->addWidget(row.caption);
  line->addWidget(row.edit, 1);
  line->addWidget(row.hz);
  rows->addLayout(line);
  return row;
}

}  // namespace

TWizMiscOpAmp::TWizMiscOpAmp(QWidget* parent) : TWizardPage(parent) {
  setObjectName("WizMiscOpAmp");
  setWindowTitle("Op-Amp Circuits");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(3);
  auto* title = new QLabel("Op-Amp Circuits", this);
  title->setObjectName("LabelCaption");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  column->addWidget(title);

  LMDRadioGroupCircuitType = OpAmpGroup("LMDRadioGroupCircuitType", "Circuit Type", this);
  // The button order is also the numbering of OpAmpCircuit and of the sheets added below.
  // CircuitType casts the position to the type, and the type selects the sheet, so a new circuit
  // must take the same place in all three.
  for (int i = 0; i < 7; ++i) CircuitItems[i] = OpAmpRadio(kCircuitTypes[i], LMDRadioGroupCircuitType);
  CircuitItems[0]->setChecked(true);
  column->addWidget(LMDRadioGroupCircuitType);

  Label1 = new QLabel("Conversion Ratio", this);
  Label1->setObjectName("Label1");
  column->addWidget(Label1);
  TInputFrameConverGainRatio = new TInputFrame(this);
  TInputFrameConverGainRatio->setObjectName("TInputFrameConverGainRatio");
  TInputFrameConverGainRatio->m_allowZero = false;
  TInputFrameConverGainRatio->m_allowNegative = false;
  TInputFrameConverGainRatio->SetValue(1);
  Label1->setBuddy(TInputFrameConverGainRatio->LMDEditInput);
  column->addWidget(TInputFrameConverGainRatio);

  auto* resistorRow = new QHBoxLayout;
  auto* resistorLabel = new QLabel("Default Resistor", this);
  LMDComboBoxDefaultR = new QComboBox(this);
  LMDComboBoxDefaultR->setObjectName("LMDComboBoxDefaultR");
  LMDComboBoxDefaultR->setEditable(true);
  // A typed value is used as it stands but is not added to the list of standard values.
  LMDComboBoxDefaultR->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& value : StandardResistorValues())
    LMDComboBoxDefaultR->addItem(QString::fromStdString(value));
  LMDComboBoxDefaultR->setEditText("20000");
  resistorLabel->setBuddy(LMDComboBoxDefaultR);
  resistorRow->addWidget(resistorLabel);
  resistorRow->addWidget(LMDComboBoxDefaultR, 1);
  resistorRow->addWidget(new QLabel("ohm", this));
  column->addLayout(resistorRow);

  Notebook = new QStackedWidget(this);
  Notebook->setObjectName("Notebook");
  auto sheet = [this](const char* name) {
    // Made without a parent, because adding it to the stacked widget hands over ownership.
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    Notebook->addWidget(page);
    return std::make_pair(page, rows);
  };

  {  // I-to-V Converter: nothing of its own
    // The empty sheet is still needed, so that the later ones keep the index of their circuit
    // type.
    auto [page, rows] = sheet("PageIToV");
    rows->addStretch(1);
  }
  {
    auto [page, rows] = sheet("PageInstrumentation");
    LMDRadioGroupInstrVolt = OpAmpGroup("LMDRadioGroupInstrVolt", "Expected Input Voltages", page);
    InstrLow = OpAmpRadio("Low (+/- 15 Vdc)", LMDRadioGroupInstrVolt);
    InstrHigh = OpAmpRadio("High (up to 500Vdc pk-pk)", LMDRadioGroupInstrVolt);
    InstrLow->setChecked(true);
    rows->addWidget(LMDRadioGroupInstrVolt);
    auto* line = new QHBoxLayout;
    LabelInstMaxV = new QLabel("Max. Input Voltage", page);
    LMDSpinEditInstMaxV = new QSpinBox(page);
    LMDSpinEditInstMaxV->setObjectName("LMDSpinEditInstMaxV");
    // 0 would divide by zero.
    LMDSpinEditInstMaxV->setRange(1, 250);
    LMDSpinEditInstMaxV->setValue(100);
    LabelInstMaxV->setBuddy(LMDSpinEditInstMaxV);
    line->addWidget(LabelInstMaxV);
    line->addWidget(LMDSpinEditInstMaxV, 1);
    rows->addLayout(line);
    rows->addStretch(1);
  }
  {
    auto [page, rows] = sheet("PageInverting");
    const PsTypeRow row = AddPsTypeRow(page, rows, "LMDRadioGroupInvPSType", "EditInvFreq");
    LMDRadioGroupInvPSType = row.group;
    InvBipolar = row.bipolar;
    InvSingle = row.single;
    LabelInvFreq = row.caption;
    EditInvFreq = row.edit;
    LabelInvHz = row.hz;
    rows->addStretch(1);
  }
  {
    auto [page, rows] = sheet("PageMixer");
    auto* line = new QHBoxLayout;
    auto* caption = new QLabel("Number of Inputs", page);
    LMDSpinEditMixInputs = new QSpinBox(page);
    LMDSpinEditMixInputs->setObjectName("LMDSpinEditMixInputs");
    // The upper limit keeps the feedback resistor within R9, the last number the design writes.
    LMDSpinEditMixInputs->setRange(2, 8);
    LMDSpinEditMixInputs->setValue(2);
    caption->setBuddy(LMDSpinEditMixInputs);
    line->addWidget(caption);
    line->addWidget(LMDSpinEditMixInputs, 1);
    line->addWidget(new QLabel("(Max = 8)", page));
    rows->addLayout(line);
    const PsTypeRow row = AddPsTypeRow(page, rows, "LMDRadioGroupMixPSType", "LMDEditMixFreq");
    LMDRadioGroupMixPSType = row.group;
    MixBipolar = row.bipolar;
    MixSingle = row.single;
    LabelMixFreq = row.caption;
    LMDEditMixFreq = row.edit;
    LabelMixHz = row.hz;
    rows->addStretch(1);
  }
  {
    auto [page, rows] = sheet("PageNonInverting");
    const PsTypeRow row =
        AddPsTypeRow(page, rows, "LMDRadioGroupNonInvPSType", "LMDEditNonInvFreq");
    LMDRadioGroupNonInvPSType = row.group;
    NonInvBipolar = row.bipolar;
    NonInvSingle = row.single;
    LabelNonInvFreq = row.caption;
    LMDEditNonInvFreq = row.edit;
    LabelNonInvHz = row.hz;
    rows->addStretch(1);
  }
  {
    auto [page, rows] = sheet("PagePhaseSplitter");
    LMDRadioGroupPhsR =
        OpAmpGroup("LMDRadioGroupPhsR", "Number of Gain Setting Resistors", page);
    PhsThree = OpAmpRadio("Three", LMDRadioGroupPhsR);
    PhsFour = OpAmpRadio("Four", LMDRadioGroupPhsR);
    PhsThree->setChecked(true);
    rows->addWidget(LMDRadioGroupPhsR);
    rows->addStretch(1);
  }
  {
    auto [page, rows] = sheet("PageVToI");
    auto* caption = new QLabel("Load Resistance", page);
    rows->addWidget(caption);
    InputFrameVtoILoadR = new TInputVFrame1(page);
    InputFrameVtoILoadR->setObjectName("InputFrameVtoILoadR");
    InputFrameVtoILoadR->SetValue(1000);
    caption->setBuddy(InputFrameVtoILoadR->LMDEditInputV);
    rows->addWidget(InputFrameVtoILoadR);
    rows->addStretch(1);
  }
  column->addWidget(Notebook);

  LMDSpeedButton1 = new QPushButton("Create", this);
  LMDSpeedButton1->setObjectName("LMDSpeedButton1");
  column->addWidget(LMDSpeedButton1, 0, Qt::AlignRight);

  // Run by hand before the signals are connected, so that the label, the visible sheet and the
  // greyed fields agree with the starting choices.
  LMDRadioGroupCircuitTypeChange();
  LMDRadioGroupInstrVoltChange();
  LMDRadioGroupInvPSTypeChange();
  LMDRadioGroupMixPSTypeChange();
  LMDRadioGroupNonInvPSTypeChange();
  // A new choice toggles two buttons, the old one off and the new one on; testing the flag makes
  // the handler act once.
  for (QRadioButton* item : CircuitItems)
    connect(item, &QRadioButton::toggled, this, [this](bool on) {
      if (on) LMDRadioGroupCircuitTypeChange();
    });
  connect(InstrHigh, &QRadioButton::toggled, this, [this] { LMDRadioGroupInstrVoltChange(); });
  connect(InvSingle, &QRadioButton::toggled, this, [this] { LMDRadioGroupInvPSTypeChange(); });
  connect(MixSingle, &QRadioButton::toggled, this, [this] { LMDRadioGroupMixPSTypeChange(); });
  connect(NonInvSingle, &QRadioButton::toggled, this,
          [this] { LMDRadioGroupNonInvPSTypeChange(); });
  connect(PhsFour, &QRadioButton::toggled, this, [this] { LMDRadioGroupInvPSTypeChange(); });
  for (QLineEdit* edit : {EditInvFreq, LMDEditMixFreq, LMDEditNonInvFreq}) edit->installEventFilter(this);
  connect(LMDSpeedButton1, &QPushButton::clicked, this, [this] { LMDSpeedButton1Click(); });
}

// Relies on the buttons being in the order of the enumerators. The fallback is the circuit checked
// at the start.
OpAmpCircuit TWizMiscOpAmp::CircuitType() const {
  for (int i = 0; i < 7; ++i)
    if (CircuitItems[i]->isChecked()) return static_cast<OpAmpCircuit>(i);
  return OpAmpCircuit::IToV;
}

// Reads the fields of every sheet, hidden or not; DesignOpAmp uses those its circuit type needs.
// Texts are trimmed, so blanks around a number do not count, and are passed on unconverted for the
// design to check.
OpAmpInputs TWizMiscOpAmp::Inputs() const {
  OpAmpInputs in;
  in.type = CircuitType();
  in.gain = TInputFrameConverGainRatio->m_value;
  in.defaultR = LMDComboBoxDefaultR->currentText().trimmed().toStdString();
  in.instrHigh = InstrHigh->isChecked();
  in.instrMaxV = LMDSpinEditInstMaxV->value();
  in.invSingle = InvSingle->isChecked();
  in.invFreq = EditInvFreq->text().trimmed().toStdString();
  in.mixInputs = LMDSpinEditMixInputs->value();
  in.mixSingle = MixSingle->isChecked();
  in.mixFreq = LMDEditMixFreq->text().trimmed().toStdString();
  in.nonInvSingle = NonInvSingle->isChecked();
  in.nonInvFreq = LMDEditNonInvFreq->text().trimmed().toStdString();
  in.phsFour = PhsFour->isChecked();
  in.loadR = InputFrameVtoILoadR->m_value;
  return in;
}

void TWizMiscOpAmp::LMDRadioGroupCircuitTypeChange() {
  const OpAmpCircuit type = CircuitType();
  // For the two converters the number relates a voltage to a current, so it is not called a gain.
  const bool converter = type == OpAmpCircuit::IToV || type == OpAmpCircuit::VToI;
  Label1->setText(converter ? "Conversion Ratio" : "Gain");
  Notebook->setCurrentIndex(static_cast<int>(type));
}

// The largest voltage enters the calculation only for the high input range, so its field is greyed
// otherwise.
void TWizMiscOpAmp::LMDRadioGroupInstrVoltChange() {
  const bool high = InstrHigh->isChecked();
  LMDSpinEditInstMaxV->setEnabled(high);
  LabelInstMaxV->setEnabled(high);
}

void TWizMiscOpAmp::LMDRadioGroupInvPSTypeChange() {
  const bool single = InvSingle->isChecked();
  // The casts give the list a single element type; a label and a line edit would not otherwise
  // deduce to one.
  for (QWidget* w : {static_cast<QWidget*>(LabelInvFreq), static_cast<QWidget*>(EditInvFreq),
                     static_cast<QWidget*>(LabelInvHz)})
    w->setEnabled(single);
}

void TWizMiscOpAmp::LMDRadioGroupMixPSTypeChange() {
  const bool single = MixSingle->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(LabelMixFreq), static_cast<QWidget*>(LMDEditMixFreq),
                     static_cast<QWidget*>(LabelMixHz)})
    w->setEnabled(single);
}

void TWizMiscOpAmp::LMDRadioGroupNonInvPSTypeChange() {
  const bool single = NonInvSingle->isChecked();
  for (QWidget* w :
       {static_cast<QWidget*>(LabelNonInvFreq), static_cast<QWidget*>(LMDEditNonInvFreq),
        static_cast<QWidget*>(LabelNonInvHz)})
    w->setEnabled(single);
}

void TWizMiscOpAmp::EditInvFreqEnter() {
  // The hook may be unset, and an empty one is skipped. Despite the name, this serves all three
  // cutoff edits.
  if (auto& clear = InstrumentViewsContext::Get().clearEditShortcuts) clear();
}

// The application's restore also clears its text-editing flag.
void TWizMiscOpAmp::EditInvFreqExit() {
  if (auto& restore = InstrumentViewsContext::Get().restoreEditShortcuts) restore();
}

// Watches the cutoff edits gain and lose focus, so that clearing the shortcuts is paired with
// restoring them. The event is always passed on, since the edit needs its own focus handling.
bool TWizMiscOpAmp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditInvFreq || watched == LMDEditMixFreq || watched == LMDEditNonInvFreq) {
    if (event->type() == QEvent::FocusIn) EditInvFreqEnter();
    if (event->type() == QEvent::FocusOut) EditInvFreqExit();
  }
  return TWizardPage::eventFilter(watched, event);
}

void TWizMiscOpAmp::LMDSpeedButton1Click() {
  RunCreate([this] { BuildCircuit(); });
}

void TWizMiscOpAmp::BuildCircuit() {
  const OpAmpDesign design = DesignOpAmp(Inputs());
  // Ends without a message; the page stays as it is.
  if (design.outcome == OpAmpDesign::NoDefaultResistor) return;
  // Dealt with before the cutoff, so both messages can appear in one run. The field is set to 2,
  // the gain the design used, even when a bad cutoff then stops the build.
  if (design.gainCorrection) {
    platform::ShowMessage(design.gainCorrection, "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
    TInputFrameConverGainRatio->SetValue(2);
  }
  // Has to come before the template is opened; otherwise a schematic without calculated values
  // would be left behind.
  if (design.outcome == OpAmpDesign::BadCutoff) {
    platform::ShowMessage(kCutoffMessage, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  SchematicForm* form = OpenTemplate(kMiscOpAmpFolder, design.templateName);
  // Without an open form there is no control to write the parts to.
  if (!form) return;
  ApplyPartWrites(form->m_ctl, design.writes);
}

}  // namespace zantrax
