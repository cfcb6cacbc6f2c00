/*
 * Runs a modal dialog that asks for a signal, a time window and a number of sampling intervals for
 * a Fourier run. Ask copies the request into the form before exec, the show event writes the
 * window and its frequencies into the entries, and an accepted form hands its texts back as a
 * FourierChoice. The member times keep the opener's window, while the entries hold what the user
 * has typed since. Entry numbers pass through CValue in both directions, so a text such as "5m"
 * can be shown and read back.
 */
#include "zantrax/grapheditors/FourierForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

#include "zantrax/core/CValue.h"

namespace zantrax {

TFormFourier::TFormFourier(QWidget* owner) : QDialog(owner) {
  setObjectName("FormFourier");
  setWindowTitle("Fourier");
  auto* column = new QVBoxLayout(this);

  auto* signalRow = new QFormLayout;
  ComboBoxSignals = new QComboBox(this);
  ComboBoxSignals->setObjectName("ComboBoxSignals");
  ComboBoxSignals->setEditable(true);
  signalRow->addRow("Signal", ComboBoxSignals);
  column->addLayout(signalRow);

  auto* sampling = new QGroupBox("Sampling options", this);
  auto* form = new QFormLayout(sampling);
  ComboBoxNumIntervals = new QComboBox(sampling);
  ComboBoxNumIntervals->setObjectName("ComboBoxNumIntervals");
  // Doubling from 64 to 1048576 offers the powers of two from 2^6 to 2^20, fifteen items. The box
  // isn't editable, so setCurrentText with a number outside this list leaves the selection alone.
  for (int n = 64; n <= 1048576; n *= 2) ComboBoxNumIntervals->addItem(QString::number(n));
  ComboBoxNumIntervals->setCurrentText("512");
  auto entry = [&](const char* name) {
    auto* e = new QLineEdit(sampling);
    e->setObjectName(name);
    return e;
  };
  EditStart = entry("EditStart");
  EditEnd = entry("EditEnd");
  EditFundamentalFreq = entry("EditFundamentalFreq");
  EditSampleFrequency = entry("EditSampleFrequency");
  EditSampleFrequency->setReadOnly(true);
  CheckBoxUseDefault = new QCheckBox("Use Default Sample Freq.", sampling);
  CheckBoxUseDefault->setObjectName("CheckBoxUseDefault");
  form->addRow("Number of Intervals", ComboBoxNumIntervals);
  form->addRow("Start Time", EditStart);
  form->addRow("End Time", EditEnd);
  form->addRow("Fundamental Frequency", EditFundamentalFreq);
  form->addRow("Sampling Frequency", EditSampleFrequency);
  form->addRow(CheckBoxUseDefault);
  column->addWidget(sampling);

  // Read by nothing: shown disabled.
  GroupInterpolation = new QGroupBox("Interpolation Options", this);
  GroupInterpolation->setObjectName("GroupInterpolation");
  auto* interpolation = new QFormLayout(GroupInterpolation);
  EditSampleFreq2 = new QLineEdit("1", GroupInterpolation);
  EditSampleFreq2->setObjectName("EditSampleFreq2");
  LMDSpinEditPoly = new QSpinBox(GroupInterpolation);
  LMDSpinEditPoly->setObjectName("LMDSpinEditPoly");
  LMDSpinEditPoly->setValue(1);
  interpolation->addRow("Sampling Frequency", EditSampleFreq2);
  interpolation->addRow("Polynomial Degrees", LMDSpinEditPoly);
  GroupInterpolation->setEnabled(false);
  column->addWidget(GroupInterpolation);

  auto* buttons = new QHBoxLayout;
  ButtonOK = new QPushButton("OK", this);
  ButtonOK->setObjectName("ButtonOK");
  ButtonOK->setDefault(true);
  ButtonCancel = new QPushButton("Cancel", this);
  ButtonCancel->setObjectName("ButtonCancel");
  buttons->addStretch();
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  column->addLayout(buttons);
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Connected after the entries exist and after "512" is set, because the handler reads EditStart,
  // EditEnd and CheckBoxUseDefault.
  connect(ComboBoxNumIntervals, &QComboBox::currentTextChanged, this,
          [this] { ComboBoxNumIntervalsChange(); });
  // textEdited fires for typing but not for setText, so FormShow can fill the entry without
  // starting a recalculation. EditEnd has no such connection and is read again when the focus
  // leaves it, through eventFilter.
  connect(EditStart, &QLineEdit::textEdited, this, [this] { ComboBoxNumIntervalsChange(); });
  EditStart->installEventFilter(this);
  EditEnd->installEventFilter(this);
  connect(CheckBoxUseDefault, &QCheckBox::clicked, this, [this] { CheckBoxUseDefaultClick(); });
}

QString TFormFourier::EngineeringText(double value) {
  // Nine significant digits at most: a run ending at 4.99999999999885m shows a window to "5m"
  // and a fundamental of "200", which fit their entries, and the ends still read back within
  // a part in 10^9 of the samples' times.
  if (std::isfinite(value)) {
    char digits[32];
    // Precision 9 in the general format means nine significant digits: 0.00499999999999885 is
    // written as "0.005". The longest result, such as "-1.23456789e-308", takes 16 characters, so
    // 32 always suffice.
    const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                       std::chars_format::general, 9);
    // to_chars writes no terminating null, so written.ptr marks where the digits end.
    std::from_chars(digits, written.ptr, value);
  }
  CValue v;
  v.SetReal(value);
  return QString::fromStdString(v.GetGivenText());
}

// Parses with the same CValue type that EngineeringText formats with, which keeps the two in step
// over unit suffixes.
double TFormFourier::EntryValue(const QLineEdit& entry) {
  CValue v;
  v.SetRealFromText(entry.text().toStdString());
  return v.GetDouble();
}

int TFormFourier::Intervals() const { return ComboBoxNumIntervals->currentText().toInt(); }

// Overwrites both ends from the members, so they must be set before the form is shown. For a
// window from 0 to 5m with 512 intervals, the span is 0.005, the fundamental 1/0.005 = 200 and the
// sampling frequency 512/0.005 = 102400.
void TFormFourier::FormShow() {
  EditStart->setText(EngineeringText(m_startTime));
  EditEnd->setText(EngineeringText(m_endTime));
  const double span = m_endTime - m_startTime;
  EditFundamentalFreq->setText(EngineeringText(1.0 / span));
  EditSampleFrequency->setText(EngineeringText(Intervals() / span));
  // Without a positive default period there is nothing to take a fundamental from, so the box
  // can't be ticked.
  CheckBoxUseDefault->setEnabled(m_defaultPeriod > 0);
}

void TFormFourier::ComboBoxNumIntervalsChange() {
  // With the default fundamental both frequencies stay those of the opener's window.
  if (CheckBoxUseDefault->isChecked() && m_defaultPeriod > 0) {
    CheckBoxUseDefaultClick();
    return;
  }
  // The span comes from the typed ends here, not from m_startTime and m_endTime. Equal ends give
  // an infinite quotient, which EngineeringText passes on without rounding.
  const double span = EntryValue(*EditEnd) - EntryValue(*EditStart);
  EditFundamentalFreq->setText(EngineeringText(1.0 / span));
  EditSampleFrequency->setText(EngineeringText(Intervals() / span));
}

// Locks the fundamental to the default period while the box is ticked: a period of 0.02 shows 50.
// The sampling frequency is worked out from the opener's window, whatever the entries say.
// Unticking makes the fundamental editable again.
void TFormFourier::CheckBoxUseDefaultClick() {
  EditSampleFrequency->setText(EngineeringText(Intervals() / (m_endTime - m_startTime)));
  const bool useDefault = CheckBoxUseDefault->isChecked() && m_defaultPeriod > 0;
  if (useDefault) EditFundamentalFreq->setText(EngineeringText(1.0 / m_defaultPeriod));
  EditFundamentalFreq->setReadOnly(useDefault);
  EditFundamentalFreq->setEnabled(!useDefault);
}

void TFormFourier::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Recalculates when either end loses the focus, then passes the event on, since swallowing a
// FocusOut would keep the entry from finishing its own focus handling.
bool TFormFourier::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && (watched == EditStart || watched == EditEnd))
    ComboBoxNumIntervalsChange();
  return QDialog::eventFilter(watched, event);
}

// The form lives on the stack, so its widgets must be read before returning. Cancelling or closing
// gives nullopt.
std::optional<FourierChoice> FourierFormDialog::Ask(const FourierRequest& request) {
  TFormFourier form(m_owner);
  form.ComboBoxSignals->clear();
  for (const CString& title : request.plotTitles)
    form.ComboBoxSignals->addItem(QString::fromStdString(title));
  // This box is editable, so a target missing from the titles still appears as its text.
  form.ComboBoxSignals->setCurrentText(QString::fromStdString(request.target));
  form.ComboBoxNumIntervals->setCurrentText(QString::fromStdString(request.intervals));
  form.m_defaultPeriod = request.defaultPeriod;
  form.m_duration = request.end - request.start;
  form.m_startTime = request.start;
  form.m_endTime = request.end;
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  FourierChoice choice;
  choice.signal = form.ComboBoxSignals->currentText().toStdString();
  // The ends go back as typed, suffixes included, and the caller has to parse them.
  choice.startText = form.EditStart->text().toStdString();
  choice.endText = form.EditEnd->text().toStdString();
  choice.intervals = form.ComboBoxNumIntervals->currentText().toStdString();
  return choice;
}

// The dialog sits in static storage, so the pointer given to GraphsContext outlives this call. A
// second call replaces the dialog in the same place with one for the new owner; the owner must
// outlive its use as a parent in Ask.
void InstallFourierForm(QWidget* owner) {
  static std::optional<FourierFormDialog> dialog;
  dialog.emplace(owner);
  GraphsContext::Get().fourierDialog = &*dialog;
}

}  // namespace zantrax
