// The parameter distribution dialog of the Monte Carlo set-up form: its controls, their
// states by random type, the value-list files and the settings stored in a distribution.
#include "zantrax/testspanel/MCParameterSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "PanelSupport.h"
#include "ParameterGrids.h"
#include "platform/Messages.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/testspanel/SweepForm.h"

namespace zantrax {

// Edits one parameter distribution, or the distribution of a lot when m_lot is set. Showing the
// dialog copies m_target into the controls, and the chosen random type then decides which of them
// are enabled. Ok only checks that the needed numbers can be read and closes the dialog; ApplyTo
// is the separate step that stores the controls in a distribution and calls m_changed if something
// differs. The type is recognised by words in the combo box caption, so the captions, KindOfType,
// LoadFrom and ApplyTo have to stay in step.
TFormMCParameterDistribution* FormMCParameterDistribution = nullptr;

namespace {

using testspanel::Q;

// The texts made here go into the same fields that ReadNumber later reads back on Ok and in
// ApplyTo.
QString Engineering(double x) { return Q(FormatEngineering(x)); }

}  // namespace

TFormMCParameterDistribution::TFormMCParameterDistribution(QWidget* parent) : QDialog(parent) {
  setObjectName("FormMCParameterDistribution");
  setWindowTitle("Parameter Distribution Settings");
  auto* grid = new QGridLayout(this);
  int row = 0;
  auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    return l;
  };
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    return e;
  };
  auto check = [this](const char* name, const char* text) {
    auto* c = new QCheckBox(text, this);
    c->setObjectName(name);
    return c;
  };

  LabelProperty = label("LabelProperty", "Parameter");
  ctlProperty = edit("ctlProperty");
  ctlProperty->setReadOnly(true);
  grid->addWidget(LabelProperty, row, 0);
  // The row counter moves on in the last widget added to a grid line, so the widgets before it on
  // that line must use plain row.
  grid->addWidget(ctlProperty, row++, 1, 1, 2);

  LabelRandomType = label("LabelRandomType", "Random Type");
  ComboBoxRandomType = new QComboBox(this);
  ComboBoxRandomType->setObjectName("ComboBoxRandomType");
  for (const char* type : kTypes) ComboBoxRandomType->addItem(type);
  grid->addWidget(LabelRandomType, row, 0);
  grid->addWidget(ComboBoxRandomType, row++, 1, 1, 2);

  LabelTolerance = label("LabelTolerance", "Tolerance");
  EditTolerance = edit("EditTolerance");
  CheckBoxPercentTol = check("CheckBoxPercentTol", "%");
  CheckBoxPercentTol->setChecked(true);
  grid->addWidget(LabelTolerance, row, 0);
  grid->addWidget(EditTolerance, row, 1);
  grid->addWidget(CheckBoxPercentTol, row++, 2);

  LabelGroup = label("LabelGroup", "Group");
  EditGroup = edit("EditGroup");
  grid->addWidget(LabelGroup, row, 0);
  grid->addWidget(EditGroup, row++, 1);

  LabelCutoffMax = label("LabelCutoffMax", "Max Cutoff");
  EditCutoffMax = edit("EditCutoffMax");
  CheckBoxMaxCutoff = check("CheckBoxMaxCutoff", "Enabled");
  grid->addWidget(LabelCutoffMax, row, 0);
  grid->addWidget(EditCutoffMax, row, 1);
  grid->addWidget(CheckBoxMaxCutoff, row++, 2);

  LabelCutoffMin = label("LabelCutoffMin", "Min Cutoff");
  EditCutoffMin = edit("EditCutoffMin");
  CheckBoxMinCutoff = check("CheckBoxMinCutoff", "Enabled");
  grid->addWidget(LabelCutoffMin, row, 0);
  grid->addWidget(EditCutoffMin, row, 1);
  grid->addWidget(CheckBoxMinCutoff, row++, 2);

  GroupBoxLot = new QGroupBox(" Lot Distribution ", this);
  GroupBoxLot->setObjectName("GroupBoxLot");
  // The lot controls have the group box as parent and a grid of their own, so hiding the box takes
  // them along.
  auto* lot = new QGridLayout(GroupBoxLot);
  CheckBoxUseLot = new QCheckBox("Use Lot Distribition", GroupBoxLot);
  CheckBoxUseLot->setObjectName("CheckBoxUseLot");
  LabelLotName = new QLabel("Lot Name", GroupBoxLot);
  LabelLotName->setObjectName("LabelLotName");
  EditLotName = new QLineEdit(GroupBoxLot);
  EditLotName->setObjectName("EditLotName");
  lot->addWidget(CheckBoxUseLot, 0, 0, 1, 2);
  lot->addWidget(LabelLotName, 1, 0);
  lot->addWidget(EditLotName, 1, 1);
  grid->addWidget(GroupBoxLot, row++, 0, 1, 3);

  LabelValues = label("LabelValues", "User-Defined List");
  MemoValues = new QPlainTextEdit(this);
  MemoValues->setObjectName("MemoValues");
  ButtonLoadFromFile = new QPushButton("Load From File...", this);
  ButtonLoadFromFile->setObjectName("ButtonLoadFromFile");
  ButtonLoadFromFile->setAutoDefault(false);
  grid->addWidget(LabelValues, row++, 0, 1, 3);
  grid->addWidget(MemoValues, row++, 0, 1, 3);
  grid->addWidget(ButtonLoadFromFile, row++, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  LMDButtonOK = new QPushButton("&Ok", this);
  LMDButtonOK->setObjectName("LMDButtonOK");
  LMDButtonCancelParam = new QPushButton("&Cancel", this);
  LMDButtonCancelParam->setObjectName("LMDButtonCancelParam");
  for (QPushButton* b : {LMDButtonOK, LMDButtonCancelParam}) b->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(LMDButtonOK);
  buttons->addWidget(LMDButtonCancelParam);
  grid->addLayout(buttons, row++, 0, 1, 3);

  // The signals are connected only after all controls exist, because the type handler touches
  // nearly every one of them, down to the value list and its button. Filling the combo box earlier
  // therefore ran no handler.
  connect(ComboBoxRandomType, &QComboBox::currentIndexChanged, this,
          [this] { ComboBoxRandomTypeChange(); });
  connect(CheckBoxMaxCutoff, &QCheckBox::toggled, this, [this] { CheckBoxMaxCutoffClick(); });
  connect(CheckBoxMinCutoff, &QCheckBox::toggled, this, [this] { CheckBoxMinCutoffClick(); });
  connect(ButtonLoadFromFile, &QPushButton::clicked, this, [this] { ButtonLoadFromFileClick(); });
  connect(LMDButtonOK, &QPushButton::clicked, this, [this] { LMDButtonOKClick(); });
  // Cancel ends with 2 and Ok with 1, so a caller can tell the Cancel button from the 0 that
  // QDialog gives when it is rejected, for instance by Escape.
  connect(LMDButtonCancelParam, &QPushButton::clicked, this, [this] { done(2); });
  // Gives the controls their first states, since no signal has reached the handler yet.
  ComboBoxRandomTypeChange();
}

TFormMCParameterDistribution::~TFormMCParameterDistribution() = default;

void TFormMCParameterDistribution::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// ---------------------------------------------------------------- loading and showing

void TFormMCParameterDistribution::SelectType(const char* caption) {
  // The caption must match an item's text exactly. An unknown one gives index -1, which clears the
  // selection; KindOfType then reads an empty text and answers Fixed.
  ComboBoxRandomType->setCurrentIndex(ComboBoxRandomType->findText(caption));
}

// Takes over the group, the tolerance and the type only; FormShow fills in the cut-offs, the lot
// and the value list after it. A null distribution changes nothing.
void TFormMCParameterDistribution::LoadFrom(const TParameterDistribution* d) {
  if (!d) return;
  EditGroup->setText(Q(d->group));
  EditTolerance->setText(Engineering(d->tolerance));
  switch (d->disttype) {
    case kDistFixed: SelectType("Fixed"); break;
    case kDistUniform: SelectType("Uniform"); break;
    case kDistGaussian: SelectType("Gaussian (Normal)"); break;
    case kDistExtremes: SelectType("Extreme Values"); break;
    case kDistArbitrary:
      SelectType("Discrete Value List");
      EditLotName->setText(Q(d->lotName));
      break;
    default: break;
  }
}

// Loads m_target into the controls on every show, so m_lot, m_target and the resistor and
// capacitor flags have to be set before the dialog appears. Without a target the controls keep
// their contents and only their states are worked out again.
void TFormMCParameterDistribution::FormShow() {
  setWindowTitle(m_lot ? "Lot Parameter Distribution Settings" : "Parameter Distribution Settings");
  ctlProperty->setReadOnly(!m_lot);
  if (TParameterDistribution* d = m_target) {
    // The flags replace the qualified name with a collective one; if both were set, resistors
    // would win.
    ctlProperty->setText(m_resistors    ? QString("Resistors")
                         : m_capacitors ? QString("Capacitors")
                                        : Q(d->GetQualifiedName()));
    LoadFrom(d);
    CheckBoxPercentTol->setChecked(d->isPercentTol);
    EditCutoffMin->setText(Engineering(d->cutoffMin));
    EditCutoffMax->setText(Engineering(d->cutoffMax));
    CheckBoxMaxCutoff->setChecked(d->useCutoffMax);
    CheckBoxMinCutoff->setChecked(d->useCutoffMin);
    // The lot the parameter follows, so that Ok keeps it.
    CheckBoxUseLot->setChecked(d->useLot);
    EditLotName->setText(Q(d->lotName));
    // One value per line, the form in which ApplyTo splits the text again.
    QStringList lines;
    for (const CValue& v : d->valueList) lines << Q(v.m_text);
    MemoValues->setPlainText(lines.join('\n'));
  }
  // Needed even after LoadFrom: the combo box signals only a changed index, so showing the same
  // type again, or switching between a lot and a parameter, would otherwise leave old states
  // behind.
  ComboBoxRandomTypeChange();
}

// ---------------------------------------------------------------- control states

TFormMCParameterDistribution::Kind TFormMCParameterDistribution::KindOfType() const {
  const QString type = ComboBoxRandomType->currentText().toLower();
  // Tested before "normal" so that a caption holding both words counts as truncated. Text that
  // fits none of the words, an empty one included, falls through to Fixed.
  if (type.contains("truncated")) return Kind::Truncated;
  if (type.contains("normal")) return Kind::Gaussian;
  if (type.contains("extreme")) return Kind::Extremes;
  if (type.contains("uniform")) return Kind::Uniform;
  if (type.contains("discrete")) return Kind::Discrete;
  if (type.contains("model")) return Kind::ModelList;
  return Kind::Fixed;
}

// True for the types described by a tolerance. The same answer enables the fields and decides
// whether Ok insists on a readable tolerance, so a disabled tolerance field can't block Ok.
bool TFormMCParameterDistribution::UsesTolerance() const {
  const Kind kind = KindOfType();
  return kind == Kind::Uniform || kind == Kind::Gaussian || kind == Kind::Truncated ||
         kind == Kind::Extremes;
}

// Sets the state of the controls from the type and from m_lot. The value list and its load button
// stay enabled for all types, although ApplyTo stores the list only for the two list types.
void TFormMCParameterDistribution::ComboBoxRandomTypeChange() {
  const bool random = UsesTolerance();
  for (QWidget* w : std::initializer_list<QWidget*>{
           EditGroup, EditTolerance, CheckBoxMaxCutoff, CheckBoxMinCutoff,
           LabelGroup, LabelTolerance, LabelCutoffMax, LabelCutoffMin, EditLotName, LabelLotName,
           CheckBoxUseLot})
    w->setEnabled(random);
  // Must follow the loop above, which sets the tick boxes by type alone. A cut-off field also
  // needs its own tick: Uniform with Max Cutoff unticked leaves the box enabled and the field
  // disabled.
  EditCutoffMax->setEnabled(random && CheckBoxMaxCutoff->isChecked());
  EditCutoffMin->setEnabled(random && CheckBoxMinCutoff->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{EditLotName, LabelLotName, CheckBoxUseLot})
    w->setVisible(!m_lot);
  // With its controls hidden the frame would stand empty.
  GroupBoxLot->setVisible(!m_lot);
  MemoValues->setEnabled(true);
  ButtonLoadFromFile->setEnabled(true);
}

void TFormMCParameterDistribution::CheckBoxMaxCutoffClick() {
  // FormShow also ticks this box from code, where the type may be Fixed and the box disabled; the
  // field then has to stay disabled too.
  EditCutoffMax->setEnabled(CheckBoxMaxCutoff->isEnabled() && CheckBoxMaxCutoff->isChecked());
}

void TFormMCParameterDistribution::CheckBoxMinCutoffClick() {
  EditCutoffMin->setEnabled(CheckBoxMinCutoff->isEnabled() && CheckBoxMinCutoff->isChecked());
}

// ---------------------------------------------------------------- value-list files

void TFormMCParameterDistribution::ButtonLoadFromFileClick() {
  const std::optional<QStringList> files = testspanel::ChooseValueFiles(this);
  // No value means that no files were chosen, and the list is left as it is.
  if (!files) return;
  QStringList lines;
  for (const QString& path : *files) {
    const std::optional<QStringList> read = TFormSweepSetup::ReadValueFileLines(path, true);
    if (!read) {
      testspanel::ReportUnreadableValueFile(path);
      // An unreadable file is reported and passed over; the lines of the other files are still
      // added.
      continue;
    }
    lines << *read;
  }
  // The values of several files and loadings add up.
  for (const QString& line : lines) MemoValues->appendPlainText(line);
}

// ---------------------------------------------------------------- storing

std::optional<double> TFormMCParameterDistribution::ReadNumber(const QString& text) {
  QString t = text.trimmed();
  // The micro sign is turned into the letter u before the check, so "10µ" is tested and read as
  // "10u".
  t.replace(QChar(0x00B5), 'u');
  const std::string number = t.toStdString();
  if (!IsNumberWithSuffix(number)) return std::nullopt;
  return ValueTextToDouble(number);
}

// Checks only the fields that count: the tolerance if the type uses it, and each cut-off whose box
// is ticked, whatever the type. The first bad field gets a message and the focus, and the dialog
// stays open. Nothing is stored here.
void TFormMCParameterDistribution::LMDButtonOKClick() {
  std::vector<QLineEdit*> read;
  if (UsesTolerance()) read.push_back(EditTolerance);
  if (CheckBoxMaxCutoff->isChecked()) read.push_back(EditCutoffMax);
  if (CheckBoxMinCutoff->isChecked()) read.push_back(EditCutoffMin);
  for (QLineEdit* e : read) {
    if (ReadNumber(e->text())) continue;
    CString message;
    message.Format(kNotANumber, e->text().toStdString().c_str());
    platform::Error(message);
    e->setFocus();
    return;
  }
  done(1);
}

// Stores the controls in d. It doesn't rely on Ok having checked them: a number that can't be read
// leaves the old value in place. A null d is ignored.
void TFormMCParameterDistribution::ApplyTo(TParameterDistribution* d) {
  if (!d) return;
  const QString type = ComboBoxRandomType->currentText().toLower();
  // A full copy taken before the first assignment, to find out at the end whether anything
  // changed.
  const TParameterDistribution before(*d);
  // Shared by the types with a tolerance: sets the kind, the tolerance if it can be read, and the
  // group.
  auto random = [&](std::uint8_t kind) {
    d->disttype = kind;
    if (const std::optional<double> tolerance = ReadNumber(EditTolerance->text()))
      d->tolerance = *tolerance;
    d->group = EditGroup->text().toStdString();
  };
  // The caption is matched directly here and not through KindOfType, so a caption with "normal" in
  // it is stored as Gaussian even if it also says "truncated". Shown again, such a distribution
  // selects "Gaussian (Normal)".
  if (type.contains("normal")) {
    random(kDistGaussian);
  } else if (type.contains("extreme")) {
    random(kDistExtremes);
  } else if (type.contains("uniform")) {
    random(kDistUniform);
  } else if (type.contains("discrete")) {
    d->disttype = kDistArbitrary;
    d->group = EditGroup->text().toStdString();
  } else if (type.contains("model")) {
    d->disttype = kDistModelList;
    d->group = EditGroup->text().toStdString();
  } else if (type.contains("fixed")) {
    // Fixed leaves the stored tolerance and group alone. With no type selected no branch applies,
    // and the old type stays as well.
    d->disttype = kDistFixed;
  }
  d->isPercentTol = CheckBoxPercentTol->isChecked();
  // A cut-off whose text reads as no number keeps the value it had.
  if (const std::optional<double> low = ReadNumber(EditCutoffMin->text())) d->cutoffMin = *low;
  if (const std::optional<double> high = ReadNumber(EditCutoffMax->text())) d->cutoffMax = *high;
  d->useCutoffMax = CheckBoxMaxCutoff->isChecked();
  d->useCutoffMin = CheckBoxMinCutoff->isChecked();
  // A lot's own lot controls are hidden: a lot follows no other.
  d->useLot = !m_lot && CheckBoxUseLot->isChecked();
  d->lotName = m_lot ? std::string() : EditLotName->text().toStdString();
  // Compared here, before the value list is rebuilt; the second comparison at the end is made with
  // the new list in place.
  const bool changed = !d->Equals(before);

  const QStringList lines = MemoValues->toPlainText().split('\n');
  // For the other types the stored list stays untouched, even if the text in the list field was
  // edited.
  if (d->disttype == kDistModelList || d->disttype == kDistArbitrary) {
    d->valueList.clear();
    for (const QString& line : lines) {
      const QString text = testspanel::TrimmedLine(line);
      // Blank lines give no value: "1k", an empty line and "2k" make a list of two.
      if (text.isEmpty()) continue;
      CValue v;
      // Model list lines are kept as strings; discrete values are read as real numbers from their
      // text.
      if (d->disttype == kDistModelList)
        v.SetString(text.toStdString());
      else
        v.SetRealFromText(text.toStdString());
      d->valueList.push_back(v);
    }
  }
  // One call at most, however many settings differ, and none when the values equal the old ones or
  // no callback is set.
  if ((changed || !d->Equals(before)) && m_changed) m_changed();
}

}  // namespace zantrax
