// The default meter and marker plots dialog.
#include "zantrax/grapheditors/MeterMarkerPlotsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zantrax {

// QPointer clears itself when the dialog it points to is destroyed, so once closing has freed the
// dialog this reads as null and does not dangle. Test it before each use.
QPointer<TDefaultMeterMarkerDialog> DefaultMeterMarkerDialog;

namespace {

// A two-column radio group of two items, the first chosen.
QGroupBox* TwoItems(QWidget* parent, const char* name, const char* first, const char* second,
                    QButtonGroup*& items) {
  // The group box owns the layout, the radio buttons and the button group, so the pointer handed
  // back through items is valid just as long as the box is.
  auto* group = new QGroupBox(parent);
  group->setObjectName(name);
  auto* row = new QHBoxLayout(group);
  items = new QButtonGroup(group);
  // Ids follow the order of the texts, so checkedId() is 0 for the first and 1 for the second.
  // DbMagChoice, DegRadChoice and ShowChoices rely on these two numbers.
  int id = 0;
  for (const char* text : {first, second}) {
    auto* radio = new QRadioButton(text, group);
    row->addWidget(radio);
    items->addButton(radio, id++);
  }
  items->button(0)->setChecked(true);
  return group;
}

}  // namespace

TDefaultMeterMarkerDialog::TDefaultMeterMarkerDialog(QWidget* owner) : QDialog(owner) {
  setObjectName("DefaultMeterMarkerDialog");
  setWindowTitle("Default Meter & Marker Plots");
  // The dialog has to be created with new, since closing it deletes it.
  setAttribute(Qt::WA_DeleteOnClose);
  // A fixed dialog border: no resizing.
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  auto* column = new QVBoxLayout(this);
  Label18 = new QLabel("Result Display Options", this);
  Label18->setObjectName("Label18");
  column->addWidget(Label18);
  CheckBoxAmp = new QCheckBox("Show Amplitude Plots", this);
  CheckBoxAmp->setObjectName("CheckBoxAmp");
  CheckBoxAmp->setChecked(true);
  column->addWidget(CheckBoxAmp);
  ctlDbMag = TwoItems(this, "ctlDbMag", "Decibels", "Magnitude", m_dbMagItems);
  column->addWidget(ctlDbMag);
  CheckBoxPhase = new QCheckBox("Show Phase Plots", this);
  CheckBoxPhase->setObjectName("CheckBoxPhase");
  CheckBoxPhase->setChecked(false);
  column->addWidget(CheckBoxPhase);
  ctlDegRad = TwoItems(this, "ctlDegRad", "Degrees", "Radians", m_degRadItems);
  // Disabled by hand to match the unchecked phase box: the handlers are not connected yet, and
  // setting an unchecked box to unchecked emits no signal.
  ctlDegRad->setEnabled(false);
  column->addWidget(ctlDegRad);
  LMDButton1 = new QPushButton("Done", this);
  LMDButton1->setObjectName("LMDButton1");
  LMDButton1->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(LMDButton1);
  column->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  connect(CheckBoxAmp, &QCheckBox::toggled, this, [this] { CheckBoxAmpChange(); });
  connect(CheckBoxPhase, &QCheckBox::toggled, this, [this] { CheckBoxPhaseChange(); });
  connect(LMDButton1, &QPushButton::clicked, this, [this] { LMDButton1Click(); });
}

void TDefaultMeterMarkerDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QWidget* owner = parentWidget()) {
    const QRect frame = owner->window()->frameGeometry();
    // rect() starts at 0,0, so its center is the offset from the dialog's corner to its middle.
    // With the owner's center at (500, 400) and a dialog of 200 by 100, that offset is (99, 49)
    // and the dialog moves to (401, 351).
    move(frame.center() - rect().center());
  }
  CheckBoxAmp->setFocus();
}

void TDefaultMeterMarkerDialog::CheckBoxAmpChange() {
  ctlDbMag->setEnabled(CheckBoxAmp->isChecked());
}

void TDefaultMeterMarkerDialog::CheckBoxPhaseChange() {
  ctlDegRad->setEnabled(CheckBoxPhase->isChecked());
}

// Done closes with OK; closing frees the dialog (WA_DeleteOnClose).
void TDefaultMeterMarkerDialog::LMDButton1Click() { accept(); }

// The answer is the checked button even while the group is disabled, so read it together with
// CheckBoxAmp.
int TDefaultMeterMarkerDialog::DbMagChoice() const { return m_dbMagItems->checkedId(); }

int TDefaultMeterMarkerDialog::DegRadChoice() const { return m_degRadItems->checkedId(); }

void TDefaultMeterMarkerDialog::ShowChoices(bool amplitude, bool decibels, bool phase,
                                            bool degrees) {
  CheckBoxAmp->setChecked(amplitude);
  m_dbMagItems->button(decibels ? 0 : 1)->setChecked(true);
  CheckBoxPhase->setChecked(phase);
  m_degRadItems->button(degrees ? 0 : 1)->setChecked(true);
  // setChecked emits toggled just on a change, so both handlers are called here to bring the
  // groups in line with the boxes even when nothing changed.
  CheckBoxAmpChange();
  CheckBoxPhaseChange();
}

}  // namespace zantrax
