/*
 * Edits a number as a mantissa with a multiplier list that steps by thousands. SetValue splits a
 * value into the two controls, and Accept reads them back, scales the text and passes the result
 * through SetValue again, so the display is normalised after each accepted entry. m_value holds
 * the last value taken, and a refused entry falls back to it.
 */
#include "zantrax/instrument_views/FrameInputOld.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Messages.h"
#include "zantrax/core/EntryNumbers.h"

namespace zantrax {

namespace {

constexpr int kNoMultiplier = 5;  // "—", 1e0
// The letters SPICE reads for the multipliers of the list.
constexpr const char* kSpiceLetters[] = {"f", "p", "n", "u", "m", "", "k", "Meg", "G", "T"};

// Each list step is three decades: index 0 gives 1e-15, 5 gives 1 and 9 gives 1e12.
double FactorOf(int index) { return std::pow(10.0, 3 * (index - kNoMultiplier)); }

// Up to six significant digits, no trailing zeros ("10", "2.2", "0.5").
std::string MantissaText(double mantissa) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", mantissa);
  return text;
}

// The multiplier index and mantissa that show the value: a mantissa from 1 to below 1000.
void Split(double value, int& index, double& mantissa) {
  index = kNoMultiplier;
  mantissa = value;
  if (value == 0 || !std::isfinite(value)) return;
  // floor rather than truncation, so values below 1 get a mantissa of at least 1: 0.0047 gives
  // exponent -3 and mantissa 4.7, not 0.0047 at exponent 0.
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value)) / 3)) * 3;
  // Beyond the ends of the list the mantissa leaves its usual range: 5e15 is shown as 5000 at
  // 1e12.
  exponent = std::clamp(exponent, -15, 12);
  mantissa = value / std::pow(10.0, exponent);
  // 999.9999... is shown as 1 of the next multiplier.
  if (std::fabs(std::strtod(MantissaText(mantissa).c_str(), nullptr)) >= 1000 && exponent < 12) {
    exponent += 3;
    mantissa = value / std::pow(10.0, exponent);
  }
  index = exponent / 3 + kNoMultiplier;
}

}  // namespace

TFrameInputOld::TFrameInputOld(QWidget* parent) : QFrame(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  Edit = new QLineEdit(this);
  Edit->setObjectName("Edit");
  ComboBoxMultiplier = new QComboBox(this);
  ComboBoxMultiplier->setObjectName("ComboBoxMultiplier");
  for (const char* m : kMultipliers) ComboBoxMultiplier->addItem(QString::fromUtf8(m));
  ButtonEnter = new QToolButton(this);
  ButtonEnter->setObjectName("ButtonEnter");
  ButtonEnter->setText("Enter");
  ButtonEnter->setToolTip("Accept the value");
  LabelUnit = new QLabel(this);
  LabelUnit->setObjectName("LabelUnit");
  LabelUnit->hide();
  row->addWidget(Edit, 1);
  row->addWidget(ComboBoxMultiplier);
  row->addWidget(LabelUnit);
  row->addWidget(ButtonEnter);
  SetValue(0);
  connect(ButtonEnter, &QToolButton::clicked, this, [this] { Accept(); });
  connect(Edit, &QLineEdit::returnPressed, this, [this] { Accept(); });
  // Connected after the list is filled, as adding the first item already changes the index. A
  // user's pick applies the new multiplier to the text as it stands.
  connect(ComboBoxMultiplier, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_showing) Accept();
  });
}

// A zero or negative value that is not allowed is dropped silently, leaving value and display
// unchanged.
void TFrameInputOld::SetValue(double value) {
  if (value == 0 && !m_zeroAllowed) return;
  if (value < 0 && !m_negativeAllowed) return;
  int index = kNoMultiplier;
  double mantissa = value;
  Split(value, index, mantissa);
  m_value = value;
  // Setting the index below emits currentIndexChanged, which would otherwise run Accept in the
  // middle of the update.
  m_showing = true;
  Edit->setText(QString::fromStdString(MantissaText(mantissa)));
  ComboBoxMultiplier->setCurrentIndex(index);
  m_showing = false;
}

void TFrameInputOld::SetUnit(const QString& unit) {
  LabelUnit->setText(unit);
  LabelUnit->setVisible(!unit.isEmpty());
}

// Built from the accepted value, not from text still being typed: 4.7e-9 gives "4.7n".
std::string TFrameInputOld::GetValueText() const {
  int index = kNoMultiplier;
  double mantissa = m_value;
  Split(m_value, index, mantissa);
  return MantissaText(mantissa) + kSpiceLetters[index];
}

bool TFrameInputOld::Accept() {
  const QString typed = Edit->text().trimmed();
  const EntryReading reading =
      ReadEntryNumber(typed.toStdString(), m_zeroAllowed, m_negativeAllowed);
  if (!reading.value) {
    // Put back first: the message takes the focus.
    SetValue(m_value);
    platform::ShowMessage(reading.refusal, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return false;
  }
  // A plain number is in the unit the multiplier list shows.
  const bool plain = !typed.isEmpty() && (typed.back().isDigit() || typed.back() == '.');
  // "5000" with the list at 1e-9 becomes 5e-6 and is shown as 5 at 1e-6. Text ending in a letter
  // is taken as read, whatever the list shows.
  SetValue(*reading.value * (plain ? FactorOf(ComboBoxMultiplier->currentIndex()) : 1.0));
  return true;
}

}  // namespace zantrax
