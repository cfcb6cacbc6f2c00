/*
 * Turns a typed number and a multiplier list into one double in m_value. While the user types,
 * MoveSuffix takes a multiplier letter out of the text and selects it in the list. The Enter key,
 * the Enter button, a choice in the list and a move of the focus all lead to AcceptEntry, which
 * checks the text, stores the scaled value and calls OnAccepted. SetValue goes the other way, from
 * a double to text and list, and calls no handler.
 */
#include "zantrax/instrument_views/InputOld.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

#include "platform/Messages.h"
#include "zantrax/core/EntryNumbers.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "EntryParts.h"

namespace zantrax {

TFrameInputOld::TFrameInputOld(QWidget* parent) : QFrame(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  LMDEditInput = new QLineEdit("0", this);
  LMDEditInput->setObjectName("LMDEditInput");
  LMDComboBoxExp = new QComboBox(this);
  LMDComboBoxExp->setObjectName("LMDComboBoxExp");
  for (const char* m : kMultipliers) LMDComboBoxExp->addItem(QString::fromUtf8(m));
  LMDComboBoxExp->setCurrentIndex(kNoMultiplierIndex);
  LMDSpeedButtonEnter = new QToolButton(this);
  LMDSpeedButtonEnter->setObjectName("LMDSpeedButtonEnter");
  LMDSpeedButtonEnter->setText("Enter");
  LMDSpeedButtonEnter->setToolTip("Press to accept changes");
  LabelUnit = new QLabel(this);
  LabelUnit->setObjectName("LabelUnit");
  LabelUnit->hide();
  row->addWidget(LMDEditInput, 1);
  row->addWidget(LMDComboBoxExp);
  row->addWidget(LabelUnit);
  row->addWidget(LMDSpeedButtonEnter);
  SetEnterStyle(3);
  LMDEditInput->installEventFilter(this);
  connect(LMDEditInput, &QLineEdit::textChanged, this, [this] { MoveSuffix(); });
  connect(LMDSpeedButtonEnter, &QToolButton::clicked, this, [this] { AcceptEntry(); });
  connect(LMDComboBoxExp, &QComboBox::activated, this, [this] { AcceptEntry(); });
  // The new widget is null when the application itself loses the focus, and this handler then does
  // nothing. Only a move from inside the frame to a widget outside it accepts.
  m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (now && entry::Within(this, old) && !entry::Within(this, now)) AcceptEntry();
  });
}

// ~QWidget deletes the children later and can move the focus while doing so. Cutting the
// connection here keeps AcceptEntry from running on a frame whose own members are already gone.
TFrameInputOld::~TFrameInputOld() {
  disconnect(m_focusWatch);
  entry::ReleaseEdit(LMDEditInput, this);
}

void TFrameInputOld::SetEnterStyle(int style) {
  m_enterStyle = style;
  entry::ShowEnterStyle(LMDSpeedButtonEnter, style);
}

// 0.0015 becomes the text "1.5" with list index 4, whose factor is 1e-3. A value the frame does
// not take leaves m_value, text and list as they were.
void TFrameInputOld::SetValue(double value) {
  if (!entry::TakesValue(value, m_allowZero, m_allowNegative)) return;
  m_value = value;
  const ShownValue shown = ShowValueParts(value);
  m_showing = true;
  LMDComboBoxExp->setCurrentIndex(shown.index);
  LMDEditInput->setText(shown.text);
  m_showing = false;
  SetEnterStyle(3);
}

void TFrameInputOld::SetUnit(const QString& unit) {
  LabelUnit->setText(unit);
  LabelUnit->setVisible(!unit.isEmpty());
}

void TFrameInputOld::SetInputsEnabled(bool enabled) {
  LMDEditInput->setEnabled(enabled);
  LMDComboBoxExp->setEnabled(enabled);
  LMDSpeedButtonEnter->setEnabled(enabled);
}

std::string TFrameInputOld::GetValueText() {
  m_text = LMDEditInput->text();
  return SpiceValueText(m_text, LMDComboBoxExp->currentText());
}

// Setting the text emits textChanged and so calls this again. Each match shortens the text by one
// character, so the calls end: "4.7k" gives index 6 and "4.7", in which the nested call finds
// nothing to move.
void TFrameInputOld::MoveSuffix() {
  const MovedSuffix moved = MoveSuffixToExponent(LMDEditInput->text());
  if (moved.index < 0) return;
  const bool showing = m_showing;
  m_showing = true;
  LMDComboBoxExp->setCurrentIndex(moved.index);
  LMDEditInput->setText(moved.rest);
  m_showing = showing;
}

bool TFrameInputOld::AcceptEntry() {
  if (m_accepting || !LMDEditInput->isEnabled()) return false;
  m_accepting = true;
  MoveSuffix();
  QString text = LMDEditInput->text().trimmed();
  // The entries of this frame are times: the unit after the number goes, and the multiplier
  // before it moves into the list ("1ms").
  if (text.size() > 1 && (text.back() == 's' || text.back() == 'S')) {
    // A pasted "1ms" becomes "1m" here; setText then runs MoveSuffix through textChanged, which
    // leaves "1" and selects index 4. The text has to be read again afterwards, or the "m" would
    // still be in it.
    text.chop(1);
    LMDEditInput->setText(text);
    text = LMDEditInput->text().trimmed();
  }
  m_text = text;
  const std::string number = text.toStdString();
  const char* refusal = nullptr;
  double n = 0;
  if (!IsNumberText(number)) {
    refusal = kEntryNotANumber;
  } else {
    n = ValueTextToDouble(number);
    if (!std::isfinite(n))
      refusal = kEntryNotANumber;
    else if (n == 0 && !m_allowZero)
      refusal = kEntryZero;
    else if (n < 0 && !m_allowNegative)
      refusal = kEntryNegative;
  }
  if (refusal) {
    // Put back first: the message takes the focus.
    SetValue(m_value);
    // m_accepting is still set here, so a focus change brought by the message cannot start a
    // second acceptance.
    platform::ShowMessage(refusal, "Error", platform::Buttons::Ok, platform::Icon::Error);
    m_accepting = false;
    return false;
  }
  m_value = n * MultiplierFactor(LMDComboBoxExp->currentIndex());
  m_showing = true;
  LMDEditInput->setText(text);
  m_showing = false;
  m_editing = false;
  SetEnterStyle(3);
  m_accepting = false;
  if (OnAccepted) OnAccepted();
  return true;
}

bool TFrameInputOld::eventFilter(QObject* watched, QEvent* event) {
  if (watched != LMDEditInput) return QFrame::eventFilter(watched, event);
  auto& context = InstrumentViewsContext::Get();
  switch (event->type()) {
    case QEvent::KeyPress: {
      m_editing = true;
      SetEnterStyle(2);
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        AcceptEntry();
        return true;
      }
      if (key == Qt::Key_Escape) SetValue(m_value);
      break;
    }
    case QEvent::FocusIn:
      if (context.clearEditShortcuts) context.clearEditShortcuts();
      break;
    case QEvent::FocusOut:
      if (context.restoreEditShortcuts) context.restoreEditShortcuts();
      // Leaving the edit for another control of the frame accepts too.
      if (entry::Within(this, QApplication::focusWidget())) AcceptEntry();
      break;
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace zantrax
