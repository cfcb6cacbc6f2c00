/*
 * Lays out the controls for a table's digits, number format, column width, fixed index column and
 * font. The caller loads them before running the dialog and reads them back once it is accepted;
 * the form itself writes nothing to a document. The font has no widget to hold it and travels in
 * m_font.
 */
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "zantrax/graphs/ui/TableWindow.h"

namespace zantrax {

TTableSettingsForm::TTableSettingsForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TableSettingsForm");
  setWindowTitle("Edit Table Settings");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  EditSigDigits = new QSpinBox(this);
  EditSigDigits->setObjectName("EditSigDigits");
  EditSigDigits->setRange(0, 20);
  EditSigDigits->setValue(3);
  form->addRow("# Significant Digits", EditSigDigits);
  LMDSpinEditColWidth = new QSpinBox(this);
  LMDSpinEditColWidth->setObjectName("LMDSpinEditColWidth");
  // A value set from outside is clamped to this range: a document width of 300 shows as 200, and
  // accepting the form then hands back 200.
  LMDSpinEditColWidth->setRange(1, 200);
  LMDSpinEditColWidth->setValue(64);
  form->addRow("Default Column Width", LMDSpinEditColWidth);
  layout->addLayout(form);
  RadioGroupNumberFormat = new QGroupBox("Number Format", this);
  RadioGroupNumberFormat->setObjectName("RadioGroupNumberFormat");
  // Both buttons are children of the group box, and Qt makes sibling radio buttons exclusive, so
  // checking one clears the other.
  auto* formats = new QVBoxLayout(RadioGroupNumberFormat);
  RadioScientific = new QRadioButton("Scientific Notation", RadioGroupNumberFormat);
  RadioScientific->setObjectName("RadioScientific");
  RadioEngineering = new QRadioButton("Engineering Notation", RadioGroupNumberFormat);
  RadioEngineering->setObjectName("RadioEngineering");
  formats->addWidget(RadioScientific);
  formats->addWidget(RadioEngineering);
  layout->addWidget(RadioGroupNumberFormat);
  CheckBoxFixedIndexColumn = new QCheckBox("Fixed Index Column", this);
  CheckBoxFixedIndexColumn->setObjectName("CheckBoxFixedIndexColumn");
  CheckBoxResetColumnWidth = new QCheckBox("Reset Column Width", this);
  CheckBoxResetColumnWidth->setObjectName("CheckBoxResetColumnWidth");
  layout->addWidget(CheckBoxFixedIndexColumn);
  layout->addWidget(CheckBoxResetColumnWidth);
  LMDSpdBtnAxisTitleFont = new QPushButton("Change Font...", this);
  LMDSpdBtnAxisTitleFont->setObjectName("LMDSpdBtnAxisTitleFont");
  layout->addWidget(LMDSpdBtnAxisTitleFont);
  auto* buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton("Ok", QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName("ButtonOk");
  ButtonCancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName("ButtonCancel");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The choice stays in m_font until the caller takes it after Ok; a cancelled font dialog returns
  // no value and leaves m_font as it was.
  connect(LMDSpdBtnAxisTitleFont, &QPushButton::clicked, this, [this] {
    if (std::optional<QFont> chosen = GetTableDialogs().ChooseFont(m_font)) m_font = *chosen;
  });
  // One button is checked from the start, so the group does not open without a choice.
  SetNumberFormat(0);
}

int TTableSettingsForm::NumberFormat() const { return RadioEngineering->isChecked() ? 1 : 0; }

// Only 1 selects engineering; another number, such as 2, checks scientific and comes back from
// NumberFormat as 0.
void TTableSettingsForm::SetNumberFormat(int format) {
  (format == 1 ? RadioEngineering : RadioScientific)->setChecked(true);
}

}  // namespace zantrax
