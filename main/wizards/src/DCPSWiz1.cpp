/*
 * Sizes a mains-fed DC power supply from typed voltages and currents and places it as a schematic.
 * The page's frames and radio groups are gathered into one DCPSInputs, from which DesignDCPS picks
 * a template name, computes source amplitudes and capacitors and lists the part writes, without
 * touching any widget. BuildCircuit then opens that template and applies the list in order. The
 * position in the topology list ties the parts together: the design, the visible diagram and the
 * list items all depend on the same index, read together with the wave type. Changing the wave
 * type refills the list and returns the index to 0.
 */
#include "zantrax/wizards/DCPSWiz1.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/Messages.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/wizards/WizardTemplates.h"

namespace zantrax {

namespace {

// Volts lost in one conducting diode; the formulas below add it once or twice depending on the
// topology.
constexpr double kDiodeDrop = 0.75;     // Vd
constexpr double kWindingOhms = 0.042;  // Rs, through which the peak diode current flows

}  // namespace

// The amplitude passes through FormatPartValue, so it keeps at most four decimals: 18.090016 gives
// "(prop amp 18.09)". The sine's frequency is fixed at 60 whatever the inputs are.
std::string DCPSSourceText(double amplitude) {
  return "(sourcebehavior (prop deviceType VSOURCE) (prop trantype sin) (prop freq 60) (prop amp " +
         FormatPartValue(amplitude) + "))";
}

// Pure calculation: the same inputs give the same design. The nominal and minimum AC voltages
// enter only as a ratio and a comparison, so the amplitude is built up from the wanted output plus
// the losses on the way, not from the mains voltage. The ripple and the minimum voltage are
// divisors and must not be zero; the page's frames are set to refuse zero for both.
DCPSDesign DesignDCPS(const DCPSInputs& in) {
  DCPSDesign d;
  const double vout = std::fabs(in.vout), vr = in.ripple, iout = in.iout;
  // With the page's starting values (15 V, 1 A, 1 V ripple, unregulated) k is (1 + 15) / 1 = 16,
  // and the peak diode current is (0.628 * 4 + 1) * 2 * 1 = 7.024 A. A smaller ripple raises k and
  // with it the current.
  d.k = in.regulated ? (vout * in.vnom / in.vmin + vr + in.vdrop) / vr : (vr + vout) / vr;
  d.ipk = (0.628 * std::sqrt(d.k) + 1) * 2 * iout;
  // This early return leaves the template name and the write list unfilled, so a caller must test
  // minAboveNominal before using them. k and ipk are already set. The test runs for unregulated
  // supplies as well; equal voltages pass and give a ratio of 1.
  if (in.vmin > in.vnom) {
    d.minAboveNominal = true;
    return d;
  }
  // Common factor of the capacitor values: 1 A with 1 V ripple gives 0.5. Halving the ripple
  // doubles the capacitance.
  const double cb = iout / (2 * vr);
  // Regulated designs are raised by this ratio so that the output still holds at the lowest input:
  // 117 V over 100 V gives 1.17. Unregulated designs ignore it.
  const double f = in.vnom / in.vmin;
  const double ipkRs = d.ipk * kWindingOhms, vd = kDiodeDrop, vdrop = in.vdrop;
  const bool reg = in.regulated;
  double a = 0;
  // Which of the three sources in kDCPSSources the template uses. The selected ones all receive
  // the same amplitude a.
  bool sources[3] = {false, false, false};
  // For half-wave, index 0 is the simple rectifier and any other index the "VD" circuit. With the
  // starting values the simple one needs 15 + 0.75 + 1 + 0.295 = 17.045 V, and C1 is 0.014 * 0.5 =
  // 7 mF unregulated or 14 mF regulated.
  if (!in.fullWave && in.topology == 0) {
    d.templateName = "DCPS HW Simple.scm";
    a = reg ? (vout + vdrop + vd + ipkRs + vr) * f : vout + vd + vr + ipkRs;
    sources[0] = true;
    d.c1 = (reg ? 0.028 : 0.014) * cb;
  } else if (!in.fullWave) {
    d.templateName = "DCPS HW VD.scm";
    a = reg ? 0.5 * (vout + vdrop + 2 * vd + 2 * ipkRs + 2 * vr) * f
            : 0.5 * vout + 2 * vd + vr + 2 * ipkRs;
    sources[0] = true;
    sources[2] = !reg;
    d.c1 = d.c2 = 0.028 * cb;
  } else if (in.topology == 0 || in.topology == 1) {
    d.templateName = in.topology == 0 ? "DCPS FWB.scm" : "DCPS FWB CT.scm";
    // Two diodes conduct in series, so the diode drop and the winding loss count twice. The
    // starting values give 15 + 1.5 + 0.590 + 1 = 18.09 V unregulated. Regulated, k rises to
    // 21.55, the base to 18.158, and (18.158 + 3) * 1.17 gives about 24.75 V.
    const double base = vout + 2 * vd + 2 * ipkRs + vr;
    a = reg ? (base + vdrop) * f : base;
    sources[0] = in.topology == 0;
    sources[1] = sources[2] = in.topology == 1;
    d.c1 = 0.014 * cb;
    // Only the centre-tapped circuit has a second capacitor here; for the plain bridge c2 stays
    // untouched and the check below writes no C2.
    if (in.topology == 1) d.c2 = 0.014 * cb;
  } else if (in.topology == 2) {
    d.templateName = "DCPS FW CT.scm";
    const double base = vout + vd + ipkRs + vr;
    a = reg ? (base + vdrop) * f : base;
    sources[1] = sources[2] = true;
    d.c1 = d.c2 = 0.014 * cb;
  } else {
    d.templateName = "DCPS FWB VD.scm";
    // Half the output is enough for the amplitude because two capacitors share it: 7.5 + 0.75 +
    // 0.295 + 1 = 9.545 V for 15 V out. This last branch also takes any full-wave index other than
    // 0 to 2, so a new list item needs a branch of its own.
    const double base = 0.5 * vout + vd + ipkRs + vr;
    a = reg ? (base + vdrop) * f : base;
    sources[0] = true;
    d.c1 = d.c2 = 0.028 * cb;
  }
  for (int s = 0; s < 3; ++s)
    if (sources[s]) d.amplitude[s] = a;

  auto parameter = [&d](const char* ref, const char* name, double value) {
    d.writes.push_back({PartWrite::Parameter, ref, name, FormatPartValue(value)});
  };
  // -1 marks a value that the chosen topology does not have. Skipping it matters because the write
  // would otherwise name a part with a meaningless value.
  if (d.c1 != -1.0) parameter("C1", "Capacitance", d.c1);
  if (d.c2 != -1.0) parameter("C2", "Capacitance", d.c2);
  for (int s = 0; s < 3; ++s)
    if (d.amplitude[s] != -1.0)
      d.writes.push_back({PartWrite::SourceTransient, kDCPSSources[s], "",
                          DCPSSourceText(d.amplitude[s])});
  // Only the simple half-wave template names its load "I_Load"; the others have a numbered pair,
  // and each of the two gets the full output current. These names must match the reference names
  // in the templates.
  if (in.fullWave || in.topology == 1) {
    parameter("I_Load_1", "DC", iout);
    parameter("I_Load_2", "DC", iout);
  } else {
    parameter("I_Load", "DC", iout);
  }
  return d;
}

namespace {

// The diagrams: a winding, the diodes, the capacitors and the load between rails.
struct PsPen {
  // Borrowed, not owned: the painter must stay active for as long as the pen draws.
  QPainter& p;
  void Line(qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
  // A diode from a to b (horizontal or vertical), pointing to b.
  void Diode(QPointF a, QPointF b) {
    // Working with unit vectors along and across the line lets the symbol turn to any angle, which
    // the slanted bridge diodes need. From (60, 20) to (100, 20) the triangle runs from x = 75 to
    // its tip at x = 85, where the bar spans y = 14 to 26. The two points must differ, since the
    // length is a divisor.
    const QPointF d = b - a;
    const qreal length = std::hypot(d.x(), d.y());
    const QPointF along = d / length, across(-along.y(), along.x());
    const QPointF mid = (a + b) / 2;
    const QPointF back = mid - along * 5, tip = mid + along * 5;
    p.drawLine(a, back);
    p.drawLine(tip, b);
    QPainterPath body;
    body.moveTo(back + across * 6);
    body.lineTo(back - across * 6);
    body.lineTo(tip);
    body.closeSubpath();
    p.fillPath(body, Qt::black);
    p.drawLine(tip + across * 6, tip - across * 6);
  }
  // A capacitor from a down to b.
  void Cap(QPointF a, QPointF b) {
    // The plates sit 3 units either side of the middle and are placed by a's x, so a and b should
    // share their x for a straight lead.
    const qreal mid = (a.y() + b.y()) / 2;
    Line(a.x(), a.y(), a.x(), mid - 3);
    Line(a.x() - 8, mid - 3, a.x() + 8, mid - 3);
    Line(a.x() - 8, mid + 3, a.x() + 8, mid + 3);
    Line(a.x(), mid + 3, b.x(), b.y());
  }
  // A load (a box) from a down to b.
  void Load(QPointF a, QPointF b) {
    const qreal mid = (a.y() + b.y()) / 2;
    Line(a.x(), a.y(), a.x(), mid - 9);
    p.drawRect(QRectF(a.x() - 5, mid - 9, 10, 18));
    Line(a.x(), mid + 9, b.x(), b.y());
  }
  // A winding drawn as loops from top to bottom at x.
  void Winding(qreal x, qreal top, qreal bottom) {
    const int loops = 4;
    const qreal step = (bottom - top) / loops;
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: each
    // arc starts at the top and sweeps 180 degrees clockwise, bulging right. Every arc ends where
    // the next begins, so the coil is unbroken from (x, top) to (x, bottom), the points the leads
    // start from.
    for (int i = 0; i < loops; ++i)
      p.drawArc(QRectF(x - step / 2, top + i * step, step, step), 90 * 16, -180 * 16);
    Line(x - 14, top, x - 14, bottom);
    Line(x - 12, top, x - 12, bottom);
  }
  void Ground(qreal x, qreal y) {
    Line(x - 6, y, x + 6, y);
    Line(x - 4, y + 3, x + 4, y + 3);
    Line(x - 1, y + 6, x + 1, y + 6);
  }
  void Text(qreal x, qreal y, const char* text) { p.drawText(QPointF(x, y), text); }
};

enum class PsShape { HWSimple, HWVD, FWB, FWBCT, FWCT, FWVD };

QPixmap PsDiagram(PsShape shape) {
  // Drawn on 210 by 112 and shown within the side panel's width.
  QPixmap picture(200, 107);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Scaling both axes by the same factor keeps the shapes undistorted: 112 * 200 / 210 is 106.7,
  // hence the height of 107. All coordinates below are in the unscaled 210 by 112 space.
  painter.scale(200.0 / 210.0, 200.0 / 210.0);
  painter.setPen(QPen(Qt::black, 1.2));
  QFont font = painter.font();
  font.setPixelSize(9);
  painter.setFont(font);
  PsPen d{painter};
  switch (shape) {
    case PsShape::HWSimple:
      d.Winding(20, 20, 84);
      d.Line(20, 20, 100, 20);
      d.Diode({60, 20}, {100, 20});
      d.Line(100, 20, 170, 20);
      d.Cap({120, 20}, {120, 84});
      d.Load({160, 20}, {160, 84});
      d.Line(20, 84, 160, 84);
      d.Ground(90, 84);
      d.Text(172, 24, "out");
      break;
    case PsShape::HWVD:
      d.Winding(20, 20, 84);
      d.Line(20, 20, 50, 20);
      d.Line(50, 17, 50, 23);
      d.Line(54, 17, 54, 23);
      d.Line(54, 20, 80, 20);
      d.Diode({80, 84}, {80, 20});
      d.Diode({80, 20}, {130, 20});
      d.Line(130, 20, 175, 20);
      d.Cap({140, 20}, {140, 84});
      d.Load({170, 20}, {170, 84});
      d.Line(20, 84, 170, 84);
      d.Ground(110, 84);
      d.Text(177, 24, "out");
      break;
    case PsShape::FWB:
    // The bridge and the "VD" circuit share the winding and its leads and differ in the diodes and
    // capacitors.
    case PsShape::FWVD: {
      d.Winding(20, 20, 84);
      d.Line(20, 20, 70, 20);
      d.Line(20, 84, 70, 84);
      if (shape == PsShape::FWB) {
        d.Diode({70, 52}, {100, 20});
        d.Diode({100, 84}, {130, 52});
        d.Diode({70, 52}, {100, 84});
        d.Diode({100, 20}, {130, 52});
        d.Line(70, 20, 85, 36);
        d.Line(70, 84, 85, 68);
        d.Line(130, 52, 150, 52);
        d.Line(150, 52, 150, 20);
        d.Line(150, 20, 185, 20);
        d.Line(100, 84, 185, 84);
        d.Cap({160, 20}, {160, 84});
        d.Load({182, 20}, {182, 84});
        d.Ground(130, 84);
      } else {
        d.Diode({70, 52}, {110, 20});
        d.Diode({110, 84}, {70, 52});
        d.Line(70, 20, 70, 84);
        d.Line(110, 20, 185, 20);
        d.Line(110, 84, 185, 84);
        d.Cap({140, 20}, {140, 52});
        d.Cap({140, 52}, {140, 84});
        d.Line(20, 52, 140, 52);
        d.Load({182, 20}, {182, 84});
        d.Ground(160, 84);
      }
      d.Text(168, 16, "out");
      break;
    }
    case PsShape::FWBCT:
    case PsShape::FWCT: {
      // Two half windings with a gap around y = 52, where the centre tap runs out to ground and to
      // the midpoint of the capacitors and loads.
      d.Winding(20, 14, 50);
      d.Winding(20, 54, 90);
      d.Line(20, 14, 70, 14);
      d.Line(20, 90, 70, 90);
      d.Line(20, 52, 150, 52);
      d.Ground(150, 52);
      if (shape == PsShape::FWBCT) {
        d.Diode({70, 14}, {110, 14});
        d.Diode({70, 90}, {110, 34});
        d.Diode({110, 70}, {70, 14});
        d.Diode({110, 90}, {70, 90});
      } else {
        d.Diode({70, 14}, {110, 14});
        d.Diode({70, 90}, {110, 14});
        d.Diode({110, 90}, {70, 90});
        d.Diode({110, 90}, {70, 14});
      }
      d.Line(110, 14, 190, 14);
      d.Line(110, 90, 190, 90);
      d.Cap({140, 14}, {140, 52});
      d.Cap({140, 52}, {140, 90});
      d.Load({180, 14}, {180, 52});
      d.Load({180, 52}, {180, 90});
      d.Line(140, 52, 180, 52);
      d.Text(184, 11, "out");
      d.Text(180, 104, "out2");
      break;
    }
  }
  return picture;
}

// Radio buttons with the same parent exclude each other in Qt, so parenting them to the group box
// is what keeps the Type and Load choices independent.
QRadioButton* PsRadio(const char* caption, QGroupBox* group, QLayout* layout) {
  auto* radio = new QRadioButton(caption, group);
  layout->addWidget(radio);
  return radio;
}

// A frame whose multipliers carry the unit: " fV" ... " TV", none being " V".
void SetUnitMultipliers(TFrameInputOld* frame, const QString& unit) {
  // The order must match the multiplier list of the frame, because only the texts are replaced and
  // the positions keep their meaning. The micro sign is spelled as its UTF-8 bytes.
  static const char* prefixes[] = {"f", "p", "n", "\xC2\xB5", "m", "", "k", "M", "G", "T"};
  for (int i = 0; i < 10; ++i)
    frame->LMDComboBoxExp->setItemText(i, " " + QString::fromUtf8(prefixes[i]) + unit);
}

}  // namespace

// Widgets are stacked in the order they are created. FormCreate runs after all of them exist and
// before any signal is connected, so filling in the starting values triggers no handler.
TWizDCPS::TWizDCPS(QWidget* parent) : TWizardPage(parent) {
  setObjectName("WizDCPS");
  setWindowTitle("DC Power Supply");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(3);
  auto* title = new QLabel("DC Power Supply", this);
  title->setObjectName("LabelCaption");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  column->addWidget(title);

  auto entry = [this, column](const char* name, const char* caption, const QString& unit,
                              QLabel** label) {
    auto* shown = new QLabel(caption, this);
    column->addWidget(shown);
    auto* frame = new TFrameInputOld(this);
    frame->setObjectName(name);
    SetUnitMultipliers(frame, unit);
    shown->setBuddy(frame->LMDEditInput);
    column->addWidget(frame);
    // Only the two captions that are greyed out for an unregulated supply are kept; the others
    // pass null.
    if (label) *label = shown;
    return frame;
  };
  TInputFrameOutV = entry("TInputFrameOutV", "DC Output Voltage", "V", nullptr);
  InputVFrameOutCurrent = entry("InputVFrameOutCurrent", "Peak Output Current", "A", nullptr);
  InputFrameNomInput = entry("InputFrameNomInput", "AC Input Volt. (Nom)", "V", nullptr);
  InputFrameRegDropV = entry("InputFrameRegDropV", "Reg. Dropout Voltage", "V", &LabelRegDropV);
  InputFrameInputMinACV =
      entry("InputFrameInputMinACV", "AC Input Volt. (Min)", "V", &LabelInputMinACV);
  FrameInputOldRippleV = entry("FrameInputOldRippleV", "Peak Ripple Voltage", "V", nullptr);
  LabelRegDropV->setObjectName("LabelRegDropV");
  LabelInputMinACV->setObjectName("LabelInputMinACV");

  auto* choices = new QHBoxLayout;
  LMDRadioGroupType = new QGroupBox("Type", this);
  LMDRadioGroupType->setObjectName("LMDRadioGroupType");
  auto* types = new QVBoxLayout(LMDRadioGroupType);
  types->setContentsMargins(4, 2, 4, 2);
  TypeHalfWave = PsRadio("Half-Wave", LMDRadioGroupType, types);
  TypeFullWave = PsRadio("Full-Wave", LMDRadioGroupType, types);
  choices->addWidget(LMDRadioGroupType);
  LMDRadioGroupLoad = new QGroupBox("Load", this);
  LMDRadioGroupLoad->setObjectName("LMDRadioGroupLoad");
  LMDRadioGroupLoad->setToolTip("Choose Output Mode");
  LMDRadioGroupLoad->setStatusTip(
      "Choose the output mode of the power supply by checking the choice eyelet.");
  auto* loads = new QVBoxLayout(LMDRadioGroupLoad);
  loads->setContentsMargins(4, 2, 4, 2);
  LoadUnRegulated = PsRadio("Un-Regulated", LMDRadioGroupLoad, loads);
  LoadRegulated = PsRadio("Regulated", LMDRadioGroupLoad, loads);
  choices->addWidget(LMDRadioGroupLoad);
  column->addLayout(choices);

  LMDComboBoxConFig = new QComboBox(this);
  LMDComboBoxConFig->setObjectName("LMDComboBoxConFig");
  LMDComboBoxConFig->setToolTip("Select power supply topology");
  LMDComboBoxConFig->setStatusTip(" Select the desired power supply topology from list.");
  column->addWidget(LMDComboBoxConFig);

  // All six diagrams are placed in the column at once; hidden widgets take no room in a Qt layout,
  // so switching visibility swaps the picture.
  auto image = [this, column](const char* name, PsShape shape) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setPixmap(PsDiagram(shape));
    column->addWidget(label, 0, Qt::AlignHCenter);
    return label;
  };
  ImageHWSimple = image("ImageHWSimple", PsShape::HWSimple);
  ImageHWVD = image("ImageHWVD", PsShape::HWVD);
  ImageFWB = image("ImageFWB", PsShape::FWB);
  ImageFWBCT = image("ImageFWBCT", PsShape::FWBCT);
  ImageFWCT = image("ImageFWCT", PsShape::FWCT);
  ImageFWVD = image("ImageFWVD", PsShape::FWVD);

  LMDSpeedButton2 = new QPushButton("Create", this);
  LMDSpeedButton2->setObjectName("LMDSpeedButton2");
  column->addWidget(LMDSpeedButton2, 0, Qt::AlignRight);

  FormCreate();
  // Listening to one button of each pair is enough: choosing the other one unchecks it, which also
  // emits toggled.
  connect(TypeFullWave, &QRadioButton::toggled, this, [this] { LMDRadioGroupTypeChange(); });
  connect(LoadRegulated, &QRadioButton::toggled, this, [this] { LMDRadioGroupLoadChange(); });
  connect(LMDComboBoxConFig, &QComboBox::currentIndexChanged, this,
          [this] { LMDComboBoxConFigChange(); });
  connect(TInputFrameOutV->LMDEditInput, &QLineEdit::textChanged, this,
          [this] { TInputFrameOutVLMDEditInputChange(); });
  connect(TInputFrameOutV->LMDComboBoxExp, &QComboBox::currentIndexChanged, this,
          [this] { TInputFrameOutVLMDComboBoxExpChange(); });
  connect(LMDSpeedButton2, &QPushButton::clicked, this, [this] { LMDSpeedButton2Click(); });
}

void TWizDCPS::FormCreate() {
  // The zero and sign rules are set before the values. A zero dropout stays allowed because it is
  // only ever added, never a divisor.
  for (TFrameInputOld* frame : {TInputFrameOutV, InputVFrameOutCurrent})
    frame->m_allowZero = frame->m_allowNegative = false;
  InputFrameNomInput->m_allowZero = false;
  InputFrameRegDropV->m_allowNegative = false;
  InputFrameInputMinACV->m_allowZero = false;
  // The formulas divide by the ripple.
  FrameInputOldRippleV->m_allowZero = FrameInputOldRippleV->m_allowNegative = false;
  TInputFrameOutV->SetValue(15);
  InputVFrameOutCurrent->SetValue(1);
  InputFrameNomInput->SetValue(117);
  // The frame would show ".117" and " kV"; mains voltages read better in volts.
  InputFrameNomInput->LMDComboBoxExp->setCurrentIndex(kNoMultiplierIndex);
  InputFrameNomInput->LMDEditInput->setText("117");
  InputFrameRegDropV->SetValue(3);
  InputFrameInputMinACV->SetValue(100);
  FrameInputOldRippleV->SetValue(1);
  TypeFullWave->setChecked(true);
  LoadUnRegulated->setChecked(true);
  // Called by hand because the handlers are not connected yet; the first fills the topology list,
  // which is empty until then.
  LMDRadioGroupTypeChange();
  LMDRadioGroupLoadChange();
}

DCPSInputs TWizDCPS::Inputs() const {
  DCPSInputs in;
  in.vout = TInputFrameOutV->m_value;
  in.iout = InputVFrameOutCurrent->m_value;
  in.vnom = InputFrameNomInput->m_value;
  in.vdrop = InputFrameRegDropV->m_value;
  in.vmin = InputFrameInputMinACV->m_value;
  in.ripple = FrameInputOldRippleV->m_value;
  in.fullWave = TypeFullWave->isChecked();
  in.topology = LMDComboBoxConFig->currentIndex();
  in.regulated = LoadRegulated->isChecked();
  return in;
}

void TWizDCPS::LMDRadioGroupTypeChange() {
  // Clearing and refilling the list changes its current index several times. Blocking its signals
  // avoids redrawing on a half-filled list, and makes the explicit UpdateDiagram at the end
  // necessary.
  const QSignalBlocker quiet(LMDComboBoxConFig);
  LMDComboBoxConFig->clear();
  if (TypeFullWave->isChecked())
    for (const char* item : kFullWaveItems) LMDComboBoxConFig->addItem(item);
  else
    for (const char* item : kHalfWaveItems) LMDComboBoxConFig->addItem(item);
  LMDComboBoxConFig->setCurrentIndex(0);
  UpdateDiagram();
}

void TWizDCPS::LMDComboBoxConFigChange() { UpdateDiagram(); }

void TWizDCPS::LMDRadioGroupLoadChange() {
  const bool regulated = LoadRegulated->isChecked();
  LabelRegDropV->setEnabled(regulated);
  LabelInputMinACV->setEnabled(regulated);
  // The values are kept while locked, so switching back to a regulated supply restores what was
  // typed.
  InputFrameRegDropV->SetReadOnly(!regulated);
  InputFrameInputMinACV->SetReadOnly(!regulated);
}

// The frame moves a typed multiplier letter into its list itself; the page redraws.
void TWizDCPS::TInputFrameOutVLMDEditInputChange() { UpdateDiagram(); }

void TWizDCPS::TInputFrameOutVLMDComboBoxExpChange() { UpdateDiagram(); }

// At most one condition holds at a time. The indices must agree with the branches of DesignDCPS,
// or the picture would differ from the circuit created.
void TWizDCPS::UpdateDiagram() {
  const bool full = TypeFullWave->isChecked();
  const int topology = LMDComboBoxConFig->currentIndex();
  ImageHWSimple->setVisible(!full && topology == 0);
  ImageHWVD->setVisible(!full && topology == 1);
  ImageFWB->setVisible(full && topology == 0);
  ImageFWBCT->setVisible(full && topology == 1);
  ImageFWCT->setVisible(full && topology == 2);
  ImageFWVD->setVisible(full && topology == 3);
}

void TWizDCPS::LMDSpeedButton2Click() {
  RunCreate([this] { BuildCircuit(); });
}

void TWizDCPS::BuildCircuit() {
  // The design comes first, so refused inputs show the message without opening a schematic.
  const DCPSDesign design = DesignDCPS(Inputs());
  if (design.minAboveNominal) {
    platform::ShowMessage(kDCPSMinAboveNominal, "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
    return;
  }
  SchematicForm* form = OpenTemplate(kDCPSFolder, design.templateName);
  // No template was opened, for instance because the user cancelled; there is nothing to write to.
  if (!form) return;
  ApplyPartWrites(form->m_ctl, design.writes);
}

}  // namespace zantrax
