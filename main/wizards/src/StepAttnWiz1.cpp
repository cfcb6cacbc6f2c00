/*
 * Computes the resistors of a stepped attenuator and puts them into a schematic opened from a
 * template. DesignAttenuator is pure arithmetic: it takes the inputs gathered from the page and
 * returns a template name, a numbered set of resistances and a warning flag. The page builds its
 * controls in code, keeps the picture and the last-step label in step with the choices, and on
 * Create runs the design, opens the template and writes the values in that order. Resistor numbers
 * are the link between the two halves, so slot m of the design ends up in part "R" plus m.
 */
#include "zantrax/wizards/StepAttnWiz1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/Messages.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/StandardValues.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/wizards/WizardTemplates.h"

namespace zantrax {

// Fills the slots from 1 upward and leaves -1 in those the circuit does not use. An empty
// templateName in the result means that nothing was designed, and BuildCircuit then stops without
// opening a schematic.
AttenuatorDesign DesignAttenuator(const AttenuatorInputs& inputs) {
  AttenuatorDesign design;
  design.r.fill(-1.0);
  const int n = inputs.steps;
  const double z = inputs.impedance;
  const bool round = inputs.standardValues;
  // Maps the resistor numbers used in the schematic, which start at 1, onto the array, which
  // starts at 0.
  auto slot = [&design](int m) -> double& { return design.r[static_cast<std::size_t>(m - 1)]; };
  auto kept = [round](double value) { return round ? RoundToStandardValue(value) : value; };
  // Resistance from tap i down to ground. The factor 0.05 is 1/20, turning decibels into a voltage
  // ratio: with z = 100000 and -3 dB, tap(1) is 100000 * 10^-0.15, about 70795.
  auto tap = [&](int i) { return z * std::pow(10.0, i * inputs.decrement * 0.05); };
  // The highest slot a ladder fills is 2n - 1, so 24 steps need 47 slots. This check has to come
  // before any slot is written, because slot does no range check of its own.
  if (n < 2 || 2 * n - 1 > AttenuatorDesign::kSlots) return design;
  if (inputs.ladder) {
    design.templateName = "Ladder " + std::to_string(n) + ".scm";
    // Step i is a divider of its own: z - t on top in slot i and t below it in slot n + i. The two
    // add up to z, so with exact values every divider loads the input alike. For 12 steps, 100000
    // ohm and -3 dB the first pair is about 29205 in R1 and 70795 in R13.
    for (int i = 1; i < n; ++i) {
      const double t = tap(i);
      slot(i) = kept(z - t);
      slot(n + i) = kept(t);
    }
    // The remaining step does not attenuate, so it is a single resistor of the full impedance, in
    // the slot between the two halves of the ladder.
    slot(n) = kept(z);
    // The test uses the exact tap value, not the rounded one, and is made only when rounding was
    // asked for. The design is still completed; the flag just makes the page show a message.
    if (round && tap(n - 1) < 10) design.bottomedOut = true;
  } else {
    design.templateName = "Series " + std::to_string(n) + ".scm";
    double remaining = z, last = z;
    // After pass i, remaining equals tap(i), and the resistor stored is the difference between two
    // neighbouring taps. With 100000 ohm and -3 dB the first is about 29205, leaving 70795 for the
    // rest of the chain.
    for (int i = 1; i < n; ++i) {
      last = remaining - tap(i);
      slot(i) = kept(last);
      // Subtracts the exact value, not the one kept in the slot, so rounding errors do not add up
      // along the chain.
      remaining -= last;
    }
    // What is left equals tap(n - 1) and goes from the last tap to ground; for 12 steps of -3 dB
    // from 100000 ohm it is about 2239.
    slot(n) = kept(remaining);
    if (round && (last < 10 || remaining < 10)) design.bottomedOut = true;
  }
  return design;
}

namespace {

// A resistor drawn as a zigzag from a to b (vertical or horizontal).
void Zigzag(QPainter& p, QPointF a, QPointF b) {
  // The points a and b must differ, since the direction is found by dividing by their distance.
  const QPointF d = b - a;
  const qreal length = std::hypot(d.x(), d.y());
  const QPointF along = d / length, across(-along.y(), along.x());
  // A fifth of the length at either end stays straight and the six teeth share the rest. For 40
  // pixels the leads are 8 and each tooth takes 4.
  const qreal lead = length * 0.2;
  QPointF at = a + along * lead;
  p.drawLine(a, at);
  const int teeth = 6;
  const qreal step = (length - 2 * lead) / teeth;
  for (int k = 0; k < teeth; ++k) {
    const qreal side = (k % 2 == 0 ? 4.0 : -4.0);
    // The last tooth ends back on the axis, so that the closing lead to b runs straight.
    const QPointF next = a + along * (lead + step * (k + 1)) +
                         (k + 1 == teeth ? QPointF() : across * side);
    const QPointF peak = a + along * (lead + step * (k + 0.5)) + across * side;
    p.drawLine(at, peak);
    p.drawLine(peak, next);
    at = next;
  }
  p.drawLine(at, b);
}

// The given point is the middle of the top bar, where the wire from above arrives.
void Ground(QPainter& p, QPointF at) {
  p.drawLine(at + QPointF(-7, 0), at + QPointF(7, 0));
  p.drawLine(at + QPointF(-4, 3), at + QPointF(4, 3));
  p.drawLine(at + QPointF(-1, 6), at + QPointF(1, 6));
}

// The given point lies on the circuit; the lead, the terminal circle and the name extend to its
// right.
void Tap(QPainter& p, QPointF at, const QString& name) {
  p.drawLine(at, at + QPointF(14, 0));
  p.drawEllipse(at + QPointF(16, 0), 2, 2);
  p.drawText(at + QPointF(20, 4), name);
}

// The diagram of a ladder of dividers or of one tapped series chain.
QPixmap Diagram(bool ladder) {
  QPixmap picture(200, 112);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  QFont font = p.font();
  font.setPixelSize(9);
  p.setFont(font);
  p.drawText(QPointF(4, 10), "in");
  if (ladder) {
    p.drawLine(QPointF(4, 14), QPointF(150, 14));
    // Three dividers stand for the whole ladder, at x = 24, 72 and 120. Each has its tap at y =
    // 54, where its two resistors meet.
    for (int k = 0; k < 3; ++k) {
      const qreal x = 24 + 48 * k;
      Zigzag(p, QPointF(x, 14), QPointF(x, 54));
      Zigzag(p, QPointF(x, 54), QPointF(x, 94));
      Tap(p, QPointF(x, 54), QString("t%1").arg(k + 1));
      Ground(p, QPointF(x, 94));
    }
    p.drawText(QPointF(160, 18), "...");
  } else {
    p.drawLine(QPointF(4, 14), QPointF(40, 14));
    for (int k = 0; k < 4; ++k) {
      const QPointF a(40, 14 + 22 * k), b(40, 36 + 22 * k);
      Zigzag(p, a, b);
      // The fourth resistor gets no tap because its lower end, at y = 14 + 4 * 22 = 102, is the
      // ground point.
      if (k < 3) Tap(p, b, QString("t%1").arg(k + 1));
    }
    Ground(p, QPointF(40, 102));
    p.drawText(QPointF(110, 60), "...");
  }
  return picture;
}

// The group is the parent of the button, and Qt makes radio buttons with the same parent exclude
// one another.
QRadioButton* Radio(const char* caption, QGroupBox* group, QLayout* layout) {
  auto* radio = new QRadioButton(caption, group);
  layout->addWidget(radio);
  return radio;
}

}  // namespace

TWizStepAttn::TWizStepAttn(QWidget* parent) : TWizardPage(parent) {
  setObjectName("WizStepAttn");
  setWindowTitle("Stepped Attenuator");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(3);
  auto* title = new QLabel("Stepped Attenuator", this);
  title->setObjectName("LabelCaption");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  column->addWidget(title);

  auto* impedanceLabel = new QLabel("Total I&mpedance", this);
  column->addWidget(impedanceLabel);
  TInputVFrameImp = new TInputVFrame1(this);
  TInputVFrameImp->setObjectName("TInputVFrameImp");
  TInputVFrameImp->m_allowZero = false;
  TInputVFrameImp->m_allowNegative = false;
  TInputVFrameImp->SetValue(100000);
  impedanceLabel->setBuddy(TInputVFrameImp->LMDEditInputV);
  column->addWidget(TInputVFrameImp);

  auto* decrementLabel = new QLabel("&Decrements (dB)", this);
  column->addWidget(decrementLabel);
  TInputFrameDec = new TInputVFrame1(this);
  TInputFrameDec->setObjectName("TInputFrameDec");
  static constexpr const char* kDecibelMultipliers[] = {" fdB", " pdB", " ndB", " udB", " mdB",
                                                        " dB",  " kdB", " MdB", " GdB", " TdB"};
  // Only the item texts change, so the position of each multiplier in the list stays as the frame
  // set it up.
  for (int i = 0; i < 10; ++i) TInputFrameDec->LMDComboBoxVExp->setItemText(i, kDecibelMultipliers[i]);
  TInputFrameDec->m_allowZero = false;
  TInputFrameDec->m_allowNegative = true;
  // Attenuation is entered as a negative number, since the design uses the value directly as an
  // exponent.
  TInputFrameDec->SetValue(-3);
  decrementLabel->setBuddy(TInputFrameDec->LMDEditInputV);
  column->addWidget(TInputFrameDec);

  auto* choices = new QHBoxLayout;
  LMDRadioGroupType = new QGroupBox("Type", this);
  LMDRadioGroupType->setObjectName("LMDRadioGroupType");
  auto* types = new QVBoxLayout(LMDRadioGroupType);
  types->setContentsMargins(4, 2, 4, 2);
  TypeLadder = Radio("&Ladder", LMDRadioGroupType, types);
  TypeSeries = Radio("&Series", LMDRadioGroupType, types);
  TypeSeries->setChecked(true);
  choices->addWidget(LMDRadioGroupType);
  LMDRadioGroupSteps = new QGroupBox("Number of Steps", this);
  LMDRadioGroupSteps->setObjectName("LMDRadioGroupSteps");
  auto* steps = new QGridLayout(LMDRadioGroupSteps);
  steps->setContentsMargins(4, 2, 4, 2);
  // The order matters: Steps turns position i into 6 * (i + 1). The ampersands give the shortcut
  // keys 6, 2, 8 and 4, which differ because the first digits would clash.
  static constexpr const char* kStepCaptions[] = {"&6", "1&2 ", "1&8 ", "2&4 "};
  for (int i = 0; i < 4; ++i) {
    StepItems[i] = new QRadioButton(kStepCaptions[i], LMDRadioGroupSteps);
    // Fills by columns: 6 and 12 on the left, 18 and 24 on the right.
    steps->addWidget(StepItems[i], i % 2, i / 2);
  }
  StepItems[1]->setChecked(true);
  choices->addWidget(LMDRadioGroupSteps);
  column->addLayout(choices);

  // The caption is longer than the side panel is wide: it wraps in a label of its own, which
  // a click toggles the box through, as a click on a check box's own caption does.
  auto* limit = new QHBoxLayout;
  LMDCheckBox1Pecent = new QCheckBox(this);
  LMDCheckBox1Pecent->setObjectName("LMDCheckBox1Pecent");
  LMDCheckBox1Pecent->setAccessibleName("Limit Resistors to Standard 1% Values");
  LabelPercent = new QLabel("Limit Resistors to Standard 1% &Values", this);
  LabelPercent->setObjectName("LabelPercent");
  LabelPercent->setWordWrap(true);
  LabelPercent->setBuddy(LMDCheckBox1Pecent);
  // A label has no click signal, so the page watches its mouse events in eventFilter.
  LabelPercent->installEventFilter(this);
  limit->addWidget(LMDCheckBox1Pecent, 0, Qt::AlignTop);
  limit->addWidget(LabelPercent, 1);
  column->addLayout(limit);

  auto* last = new QHBoxLayout;
  last->addWidget(new QLabel("Attenuation at last step", this));
  LMDLabelAttenMax = new QLabel(this);
  LMDLabelAttenMax->setObjectName("LMDLabelAttenMax");
  last->addWidget(LMDLabelAttenMax);
  last->addStretch(1);
  column->addLayout(last);

  ImageLadder = new QLabel(this);
  ImageLadder->setObjectName("ImageLadder");
  ImageLadder->setPixmap(Diagram(true));
  ImageSerries = new QLabel(this);
  ImageSerries->setObjectName("ImageSerries");
  ImageSerries->setPixmap(Diagram(false));
  column->addWidget(ImageLadder, 0, Qt::AlignHCenter);
  column->addWidget(ImageSerries, 0, Qt::AlignHCenter);

  auto* buttons = new QHBoxLayout;
  ButtonHelp = new QPushButton("Help on this circuit...", this);
  ButtonHelp->setObjectName("ButtonHelp");
  LMDSpeedButton2 = new QPushButton("Create", this);
  LMDSpeedButton2->setObjectName("LMDSpeedButton2");
  buttons->addWidget(ButtonHelp);
  buttons->addWidget(LMDSpeedButton2);
  column->addLayout(buttons);

  // The signals are not connected yet, so both handlers are run by hand to make the picture and
  // the label match the starting choices.
  LMDRadioGroupTypeChange();
  TInputFrameDecLMDEditInputVChange();
  // One connection is enough for the pair: the buttons exclude each other, so choosing Series also
  // toggles Ladder.
  connect(TypeLadder, &QRadioButton::toggled, this, [this] { LMDRadioGroupTypeChange(); });
  connect(TInputFrameDec->LMDEditInputV, &QLineEdit::textChanged, this,
          [this] { TInputFrameDecLMDEditInputVChange(); });
  for (QRadioButton* item : StepItems)
    connect(item, &QRadioButton::clicked, this, [this] { TInputFrameDecLMDEditInputVChange(); });
  connect(LMDSpeedButton2, &QPushButton::clicked, this, [this] { LMDSpeedButton2Click(); });
}

// A left-button release on the caption clicks the box and is consumed by returning true. Other
// events go on to the base class.
bool TWizStepAttn::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LabelPercent && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      LMDCheckBox1Pecent->isEnabled()) {
    LMDCheckBox1Pecent->click();
    return true;
  }
  return TWizardPage::eventFilter(watched, event);
}

// Position i stands for 6 * (i + 1) steps, so the fourth button gives 24. The fallback of 12
// matches the button checked at the start.
int TWizStepAttn::Steps() const {
  for (int i = 0; i < 4; ++i)
    if (StepItems[i]->isChecked()) return 6 * (i + 1);
  return 12;
}

AttenuatorInputs TWizStepAttn::Inputs() const {
  AttenuatorInputs inputs;
  inputs.impedance = TInputVFrameImp->m_value;
  inputs.decrement = TInputFrameDec->m_value;
  inputs.steps = Steps();
  inputs.ladder = TypeLadder->isChecked();
  inputs.standardValues = LMDCheckBox1Pecent->isChecked();
  return inputs;
}

void TWizStepAttn::LMDRadioGroupTypeChange() {
  const bool ladder = TypeLadder->isChecked();
  ImageLadder->setVisible(ladder);
  ImageSerries->setVisible(!ladder);
}

// Runs on edits of the decrement and on clicks on a step count. The suffix is moved first, and
// while the frame reports that it is being edited the label keeps its last text.
void TWizStepAttn::TInputFrameDecLMDEditInputVChange() {
  TInputFrameDec->MoveSuffixToExponent();
  if (TInputFrameDec->m_editing) return;
  // The first step does not attenuate, so 12 steps of -3 dB end at 11 * -3 = -33 dB.
  LMDLabelAttenMax->setText(
      QString::fromStdString(FormatDecibels((Steps() - 1) * TInputFrameDec->m_value)));
}

void TWizStepAttn::LMDSpeedButton2Click() {
  RunCreate([this] { BuildCircuit(); });
}

void TWizStepAttn::BuildCircuit() {
  const AttenuatorDesign design = DesignAttenuator(Inputs());
  if (design.templateName.empty()) return;
  // This is a notice, not a stop: once it is closed the circuit is built with the values as
  // designed.
  if (design.bottomedOut)
    platform::ShowMessage(kAttenuatorBottomedOut, "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
  SchematicForm* form = OpenTemplate(kStepAttnFolder, design.templateName);
  if (!form) return;
  for (int m = 1; m <= AttenuatorDesign::kSlots; ++m) {
    const double value = design.R(m);
    // An exact comparison works here because the marker was stored as -1.0 and never calculated
    // with. Without the skip, parts missing from a smaller template would be written to.
    if (value == -1.0) continue;
    SetPartParameter(form->m_ctl, "R" + std::to_string(m), "Resistance",
                     FormatSpiceNumber(value, false));
  }
}

}  // namespace zantrax
