/*
 * Asks how signals are to be linearized: which signal or all of them, the polynomial degree, the
 * spacing of the new points and where the result goes. LinearizeFormDialog::Ask fills a form on
 * the stack, runs it and turns the widgets into a LinearizeChoice. OK goes through ButtonOkClick,
 * which holds the form open while the step entry is not acceptable.
 */
#include "zantrax/grapheditors/LinearizeForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "zantrax/instrument_views/InputOld.h"

namespace zantrax {

namespace {
// The position is the number that DestinationIndex returns and LinearizeChoice carries: 0 is the
// source document, 1 a new graph, 2 a new table. Reordering the captions changes what callers
// receive.
constexpr const char* kDestinations[] = {"Source document", "New Graph", "New Table"};
}  // namespace

TFormLinearize::TFormLinearize(QWidget* owner) : QDialog(owner) {
  setObjectName("FormLinearize");
  setWindowTitle("Linearize Signal(s)");
  auto* column = new QVBoxLayout(this);

  GroupTarget = new QGroupBox("Target", this);
  GroupTarget->setObjectName("GroupTarget");
  auto* target = new QVBoxLayout(GroupTarget);
  auto* choice = new QHBoxLayout;
  // Radio buttons with the same parent exclude one another. Keeping these two in GroupTarget and
  // the destinations in their own box lets both choices stand side by side.
  RadioButtonTarget = new QRadioButton("Individual Signal", GroupTarget);
  RadioButtonTarget->setObjectName("RadioButtonTarget");
  RadioButtonAll = new QRadioButton("All Signals", GroupTarget);
  RadioButtonAll->setObjectName("RadioButtonAll");
  RadioButtonTarget->setChecked(true);
  choice->addWidget(RadioButtonTarget);
  choice->addWidget(RadioButtonAll);
  target->addLayout(choice);
  ComboBoxSignals = new QComboBox(GroupTarget);
  ComboBoxSignals->setObjectName("ComboBoxSignals");
  ComboBoxSignals->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  target->addWidget(ComboBoxSignals);
  column->addWidget(GroupTarget);

  auto* numbers = new QFormLayout;
  LMDSpinEditDegree = new QSpinBox(this);
  LMDSpinEditDegree->setObjectName("LMDSpinEditDegree");
  LMDSpinEditDegree->setRange(1, 10);
  LMDSpinEditDegree->setValue(1);
  LMDSpinEditDegree->setToolTip("1 joins the points by straight lines; higher degrees fit curves");
  numbers->addRow("Polynomial Degree", LMDSpinEditDegree);
  FrameInputOldStepInterval = new TFrameInputOld(this);
  FrameInputOldStepInterval->setObjectName("FrameInputOldStepInterval");
  // A placeholder for a form used directly; Ask replaces it with the caller's default step.
  FrameInputOldStepInterval->SetValue(1);
  // New points need a positive spacing to advance along the horizontal axis, so the frame is told
  // to allow neither zero nor a negative step.
  FrameInputOldStepInterval->m_allowZero = false;
  FrameInputOldStepInterval->m_allowNegative = false;
  FrameInputOldStepInterval->setToolTip(
      "The spacing of the new points, in the unit of the graph's horizontal axis");
  numbers->addRow("Step Interval", FrameInputOldStepInterval);
  column->addLayout(numbers);

  RadioGroupDestination = new QGroupBox("Destination", this);
  RadioGroupDestination->setObjectName("RadioGroupDestination");
  auto* destinations = new QVBoxLayout(RadioGroupDestination);
  // The count of three must match kDestinations, DestinationButtons and the loops and bounds in
  // the two index methods.
  for (int i = 0; i < 3; ++i) {
    DestinationButtons[i] = new QRadioButton(kDestinations[i], RadioGroupDestination);
    destinations->addWidget(DestinationButtons[i]);
  }
  DestinationButtons[0]->setChecked(true);
  column->addWidget(RadioGroupDestination);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonOk = new QPushButton("Ok", this);
  ButtonOk->setObjectName("ButtonOk");
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton("Cancel", this);
  ButtonCancel->setObjectName("ButtonCancel");
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  column->addLayout(buttons);

  connect(RadioButtonTarget, &QRadioButton::toggled, this, [this] { RadioButtonTargetClick(); });
  connect(RadioButtonAll, &QRadioButton::toggled, this, [this] { RadioButtonTargetClick(); });
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The first radio button was checked before the connections were made, so the signal list is
  // brought into line by hand.
  RadioButtonTargetClick();
}

// The list matters just for an individual signal. A change toggles both buttons and so runs this
// twice, with the same result.
void TFormLinearize::RadioButtonTargetClick() {
  ComboBoxSignals->setEnabled(RadioButtonTarget->isChecked());
}

void TFormLinearize::ButtonOkClick() {
  // A step typed without its Enter counts.
  if (!FrameInputOldStepInterval->AcceptEntry()) return;
  accept();
}

// Falls back to 0, the source document, if no button is on.
int TFormLinearize::DestinationIndex() const {
  for (int i = 0; i < 3; ++i)
    if (DestinationButtons[i]->isChecked()) return i;
  return 0;
}

// An index outside 0 to 2 is ignored and the present destination stays.
void TFormLinearize::SetDestinationIndex(int index) {
  if (index >= 0 && index < 3) DestinationButtons[index]->setChecked(true);
}

std::optional<LinearizeChoice> LinearizeFormDialog::Ask(const std::vector<CString>& plotTitles,
                                                        double defaultStep) {
  TFormLinearize form(m_owner);
  for (const CString& title : plotTitles) form.ComboBoxSignals->addItem(QString::fromStdString(title));
  form.FrameInputOldStepInterval->SetValue(defaultStep);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  LinearizeChoice choice;
  // The signal is filled in even when all signals are chosen, because a disabled list keeps its
  // current text. Callers must test allSignals first. With no titles the signal is empty.
  choice.allSignals = form.RadioButtonAll->isChecked();
  choice.signal = form.ComboBoxSignals->currentText().toStdString();
  choice.degree = form.LMDSpinEditDegree->value();
  choice.step = form.FrameInputOldStepInterval->Value();
  choice.destination = form.DestinationIndex();
  return choice;
}

// Static storage keeps the registered pointer valid after this call; calling again swaps in a
// dialog for the new owner at the same address.
void InstallLinearizeForm(QWidget* owner) {
  static std::optional<LinearizeFormDialog> dialog;
  dialog.emplace(owner);
  GraphsContext::Get().linearizeDialog = &*dialog;
}

}  // namespace zantrax
