/*
 * Asks for the length of a simulation step and for the walk factor. OK closes the dialog just when
 * the step time field takes its entry; Cancel closes it unchecked.
 */
#include "zantrax/grapheditors/TimeSettingsForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "zantrax/instrument_views/InputOld.h"

namespace zantrax {

TFormTimeSettings::TFormTimeSettings(QWidget* owner) : QDialog(owner) {
  setObjectName("FormTimeSettings");
  setWindowTitle("Simulation Time Options");
  auto* column = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  TFrameInputOldStepTime = new TFrameInputOld(this);
  TFrameInputOldStepTime->setObjectName("TFrameInputOldStepTime");
  TFrameInputOldStepTime->SetValue(20);
  // The start value of 20 seconds satisfies both limits, so an untouched field holds a permitted
  // step.
  TFrameInputOldStepTime->m_allowZero = false;
  TFrameInputOldStepTime->m_allowNegative = false;
  TFrameInputOldStepTime->SetUnit("s");
  TFrameInputOldStepTime->setToolTip(
      "Simulated time, in seconds, that one Step runs before the simulation pauses");
  fields->addRow("Step Time", TFrameInputOldStepTime);
  LMDSpinEditWalkFactor = new QSpinBox(this);
  LMDSpinEditWalkFactor->setObjectName("LMDSpinEditWalkFactor");
  LMDSpinEditWalkFactor->setRange(0, 10000);
  // By this hint a factor of 5 means one tick running and four ticks paused.
  LMDSpinEditWalkFactor->setToolTip(
      "Walk runs the simulation for one timer tick, then pauses it for this many ticks less one");
  fields->addRow("Walk Factor", LMDSpinEditWalkFactor);
  column->addLayout(fields);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonOK = new QPushButton("OK", this);
  ButtonOK->setObjectName("ButtonOK");
  ButtonOK->setDefault(true);
  ButtonCancel = new QPushButton("Cancel", this);
  ButtonCancel->setObjectName("ButtonCancel");
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  column->addLayout(buttons);
  // OK goes through ButtonOKClick so that the entry can still be refused, while Cancel is wired
  // straight to reject and works even with a bad entry in the field.
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormTimeSettings::ButtonOKClick() {
  // A refused entry returns before accept(), leaving the dialog open for a correction.
  if (!TFrameInputOldStepTime->AcceptEntry()) return;
  accept();
}

}  // namespace zantrax
