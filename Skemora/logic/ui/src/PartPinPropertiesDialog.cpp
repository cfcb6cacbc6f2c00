/*
 * Shows one pin of a part in a modal dialog and hands the user's choices back as texts.
 * RunPartPinDialog attaches the pin, runs the dialog and, after OK, copies the delay kind, wire
 * value and custom delays into the PartPinEdit; this code does not write those four to the pin
 * itself. The underlying pin form works differently, as its accepted values go straight into the
 * pin. The pin pointer has to be set between construction and exec, because exec fills the
 * controls from it once.
 */
#include "skemora/PartPinPropertiesDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "skemora/ModelPinDialogs.h"
#include "skemora/PinFormTexts.h"
#include "PinFormWidgets.h"
#include "skemora/TModelPin.h"

namespace skemora {

namespace {

QString PartPinPropertiesQ(const std::string& text) { return QString::fromStdString(text); }

// True for outputs (1) and bidirectional pins (2). Inputs (0) and the value 3 that
// PinDirectionOfText gives for an unknown text count as not driving, so their delay texts are not
// loaded.
bool Drives(const TModelPin& pin) { return pin.direction == 1 || pin.direction == 2; }

}  // namespace

CPartPinPropertiesDlg::CPartPinPropertiesDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Edit Pin Properties");
  setObjectName("dialog3053");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  top->addWidget(new QLabel("Pin Name"), 0, 0);
  pinName_ = PinStatic("static2430");
  top->addWidget(pinName_, 0, 1);
  top->addWidget(new QLabel("Pin Type"), 1, 0);
  pinType_ = PinStatic("static2436");
  top->addWidget(pinType_, 1, 1);
  layout->addLayout(top);

  // The shared box leaves rows 0 and 1 free beside the radio buttons. This dialog puts its
  // read-only actual delays there, in columns 1 and 3.
  const PinDelayBox box = MakePinDelayBox(this);
  QGroupBox* delays = box.box;
  QGridLayout* grid = box.grid;
  kinds_ = box.kinds;
  tplh_ = box.tplh;
  tphl_ = box.tphl;
  grid->addWidget(new QLabel("Actual Tplh"), 0, 1);
  actualTplh_ = PinStatic("static2651");
  grid->addWidget(actualTplh_, 1, 1);
  grid->addWidget(new QLabel("Actual Tphl"), 0, 3);
  actualTphl_ = PinStatic("static2650");
  grid->addWidget(actualTphl_, 1, 3);
  layout->addWidget(delays);

  auto* initial = new QGroupBox("Initial Conditions");
  auto* initialGrid = new QGridLayout(initial);
  initialGrid->addWidget(new QLabel("Wire Value"), 0, 0);
  wireValue_ = new QLineEdit;
  wireValue_->setObjectName("edit2667");
  initialGrid->addWidget(wireValue_, 0, 1);
  initialGrid->addWidget(new QLabel("* Leave blank to use default"), 1, 1);
  layout->addWidget(initial);

  underlying_ = new QPushButton("Set Underlying Model Pin...");
  underlying_->setObjectName("button2669");
  underlying_->setAutoDefault(false);
  layout->addWidget(underlying_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // idClicked reports user clicks only, so the setChecked call in OnInitDialog does not run
  // ShowKind.
  connect(kinds_, &QButtonGroup::idClicked, this, [this](int kind) { ShowKind(kind); });
  connect(underlying_, &QPushButton::clicked, this, [this] { EditUnderlyingPin(); });
}

QAbstractButton* CPartPinPropertiesDlg::KindButton(int kind) const { return kinds_->button(kind); }

// Fills the controls from the pin. The flag goes up even when no pin is attached, so a pin set
// after this call would not be loaded by exec.
void CPartPinPropertiesDlg::OnInitDialog() {
  initialised_ = true;
  if (!m_pModelPin) return;
  TModelPin& pin = *m_pModelPin;
  pinName_->setText(PartPinPropertiesQ(pin.name));
  pinType_->setText(PartPinPropertiesQ(PinDirectionText(pin.direction)));
  // A selection without a matching button, meaning one outside 0 to 3, leaves all four choices
  // clear, and DelayKind then reports -1.
  if (QAbstractButton* radio = kinds_->button(pin.delays.selection)) radio->setChecked(true);
  if (Drives(pin)) {
    tplh_->setText(PartPinPropertiesQ(pin.customRiseTime.GetGivenText()));
    tphl_->setText(PartPinPropertiesQ(pin.customFallTime.GetGivenText()));
    // With the custom choice the actual delays are the two edit texts just filled in. For 0 to 2
    // they come from the pin's minimum, typical or maximum pair, and any other selection leaves
    // them blank.
    if (pin.delays.selection == 3) {
      actualTplh_->setText(tplh_->text());
      actualTphl_->setText(tphl_->text());
    } else if (const auto [rise, fall] = ChoiceDelays(pin, pin.delays.selection); rise) {
      actualTplh_->setText(PartPinPropertiesQ(rise->GetGivenText()));
      actualTphl_->setText(PartPinPropertiesQ(fall->GetGivenText()));
    }
  }
  wireValue_->setText(PartPinPropertiesQ(pin.initialValue.GetText()));
}

// Filling is put off until here because the constructor runs before the caller can attach the pin.
int CPartPinPropertiesDlg::exec() {
  if (!initialised_) OnInitDialog();
  return QDialog::exec();
}

// Previews the delays of the clicked choice and leaves the pin's stored selection alone.
// ChoiceDelays gives both pointers or neither, so testing rise covers fall as well.
void CPartPinPropertiesDlg::ShowKind(int kind) {
  if (!m_pModelPin) return;
  const auto [rise, fall] = ChoiceDelays(*m_pModelPin, kind);
  if (!rise) return;
  actualTplh_->setText(PartPinPropertiesQ(rise->GetGivenText()));
  actualTphl_->setText(PartPinPropertiesQ(fall->GetGivenText()));
}

// Edits the pin through a separate form holding copies of its texts, so cancelling that form
// changes nothing. On acceptance the direction and delays are written to the pin at once, without
// waiting for OK in this dialog.
void CPartPinPropertiesDlg::EditUnderlyingPin() {
  if (!m_pModelPin) return;
  TModelPin& pin = *m_pModelPin;
  ModelPinForm form;
  form.name = pin.name;
  form.type = PinDirectionText(pin.direction);
  const auto values = ModelPinDelayValues(pin);
  if (Drives(pin))
    for (std::size_t i = 0; i < values.size(); ++i) form.delays[i] = values[i]->GetGivenText();
  CEditModelPinDlg dialog(form, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const ModelPinForm out = dialog.Form();
  pin.direction = PinDirectionOfText(out.type);
  // The values point into the pin itself and share their index with form.delays: the text read
  // from values[0] comes back in out.delays[0]. Keep both loops over the same array.
  for (std::size_t i = 0; i < values.size(); ++i) values[i]->SetText(out.delays[i]);
  pinType_->setText(PartPinPropertiesQ(PinDirectionText(pin.direction)));
}

int CPartPinPropertiesDlg::DelayKind() const { return kinds_->checkedId(); }
std::string CPartPinPropertiesDlg::WireValue() const { return wireValue_->text().toStdString(); }
std::string CPartPinPropertiesDlg::Tplh() const { return tplh_->text().toStdString(); }
std::string CPartPinPropertiesDlg::Tphl() const { return tphl_->text().toStdString(); }

// Returns false on Cancel with the edit's four result fields untouched. The results are read while
// the dialog still exists, and delayKind is -1 if no choice was checked.
bool RunPartPinDialog(PartPinEdit& edit, QWidget* parent) {
  CPartPinPropertiesDlg dialog(parent);
  dialog.m_pModelPin = edit.pin;
  dialog.m_pPart = edit.part;
  if (dialog.exec() != QDialog::Accepted) return false;
  edit.delayKind = dialog.DelayKind();
  edit.wireValue = dialog.WireValue();
  edit.tplh = dialog.Tplh();
  edit.tphl = dialog.Tphl();
  return true;
}

}  // namespace skemora
