/*
 * Converts between doubles and a number text with a multiplier index, and builds an entry frame
 * with a multiplier list and six step buttons on top of that. Typed text passes through MoveSuffix
 * on every change; the Enter key, the Enter button, a list choice, a step or leaving the frame
 * brings it to AcceptEntry, which stores m_value and calls OnAccepted. A refused text stays in the
 * edit and is remembered in m_refusedText, so that leaving the frame does not report it again.
 * m_accepting bars a nested acceptance.
 */
#include "zantrax/instrument_views/Inputvoltage1.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>
#include <cstdio>

#include "platform/Messages.h"
#include "zantrax/core/EntryNumbers.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "EntryParts.h"

namespace zantrax {

// 12 gives "12", 0.25 gives ".25" and 0.0004 gives "0". The leading zero goes only from a text
// that starts with "0.", so callers pass the magnitude and put the sign in front themselves.
QString FormatThreeDecimals(double c) {
  char text[400];  // room for the largest double in fixed notation
  std::snprintf(text, sizeof text, "%.3f", c);
  QString s = QString::fromLatin1(text);
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  if (s.startsWith("0.")) s.remove(0, 1);
  // A value too small for its multiplier rounds away; it still shows as a number.
  return s.isEmpty() ? QString("0") : s;
}

namespace {

// The rows of SetValue: the largest magnitude each multiplier shows.
struct ShowRow {
  double upTo;
  int index;
};
// The first row whose bound is not exceeded wins, so the bounds must rise. Each is a tenth of the
// next multiplier: 100 shows as "100" with index 5, while 150 shows as ".15" with index 6.
// Anything above the last bound takes index 9.
constexpr ShowRow kShowRows[] = {{1e-13, 0}, {1e-10, 1}, {1e-7, 2}, {1e-4, 3}, {0.1, 4},
                                 {100, 5},   {1e5, 6},   {1e8, 7},  {1e11, 8}};

// The letters that end a text and the list's index each gives, in the order they are tried.
struct SuffixRule {
  QChar letter;
  int index;
  bool asTyped;  // matched in the text as typed, else in the lower-cased text
};
// Only "m" and "M" are matched as typed, because they mean different multipliers; the other
// letters count in either case.
const SuffixRule kSuffixRules[] = {
    {'f', 0, false},         {'p', 1, false}, {'n', 2, false}, {'u', 3, false},
    {QChar(0x00B5), 3, false}, {'m', 4, true},  {' ', 5, false}, {'-', 5, false},
    {'k', 6, false},         {'M', 7, true},  {'g', 8, false}, {'t', 9, false},
};

}  // namespace

// The index is the exponent in steps of three, so the items of a multiplier list must keep this
// order: index 0 is 1e-15, 5 is 1 and 9 is 1e12.
double MultiplierFactor(int index) { return std::pow(10.0, 3 * index - 15); }

ShownValue ShowValueParts(double value) {
  const double c = std::fabs(value);
  // Zero would otherwise fall into the first row and show with the smallest multiplier.
  if (c == 0) return {kNoMultiplierIndex, "0"};
  int index = 9;
  for (const ShowRow& row : kShowRows)
    if (c <= row.upTo) {
      index = row.index;
      break;
    }
  // 4700 has index 6 and gives "4.7"; -0.05 has index 4 and gives "-50". Digits past the third
  // decimal are lost in the text, so 1234.5678 shows as "1.235".
  const QString text = FormatThreeDecimals(c / MultiplierFactor(index));
  return {index, value < 0 ? "-" + text : text};
}

MovedSuffix MoveSuffixToExponent(const QString& text) {
  if (text.isEmpty()) return {};
  const QString lower = text.toLower();
  const qsizetype last = text.size() - 1;
  for (const SuffixRule& rule : kSuffixRules) {
    bool ends = false;
    // The size test keeps a lone "-", the start of a negative number, and also guards the look at
    // the character before it. "5-" becomes "5" with index 5.
    if (rule.letter == '-')
      // Not the sign of an exponent being typed ("1e-3").
      ends = text.size() > 1 && text.back() == '-' && lower[last - 1] != 'e';
    else
      ends = (rule.asTyped ? text : lower).indexOf(rule.letter) == last;
    if (!ends) continue;
    // The rest comes from the lower-cased text, so an "M" matched as typed has to be looked up as
    // "m" to be removed: "3M" gives index 7 and "3".
    QString rest = lower;
    if (rule.letter == '-')
      rest.chop(1);
    else
      rest.remove(rest.indexOf(rule.asTyped ? rule.letter.toLower() : rule.letter), 1);
    return {rule.index, rest};
  }
  return {-1, text};
}

std::string SpiceValueText(const QString& editText, const QString& multiplierText) {
  QString number = editText.trimmed();
  if (const qsizetype dash = number.indexOf(QChar(0x2014)); dash >= 0) number.remove(dash, 1);
  QString letter;
  for (const QChar c : multiplierText)
    if (c != ' ') {
      letter = c;
      break;
    }
  QString suffix;
  // SPICE ignores case and reads "M" as milli, so mega has to be written "Meg": "4.7" with "M"
  // gives "4.7Meg". The micro sign becomes a plain "u", and a dash, the item for no multiplier,
  // adds nothing.
  if (letter == "M")
    suffix = "Meg";
  else if (letter == QChar(0x00B5))
    suffix = "u";
  else if (letter != QChar(0x2014) && letter != "-")
    suffix = letter;
  return (number + suffix).toStdString();
}

TInputVFrame1::TInputVFrame1(QWidget* parent) : QFrame(parent) {
  setObjectName("InputVFrame1");
  // The frame border.
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Sunken);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 1, 2, 1);
  row->setSpacing(1);
  LMDEditInputV = new QLineEdit("1", this);
  LMDEditInputV->setObjectName("LMDEditInputV");
  LMDEditInputV->setMinimumWidth(36);
  LMDComboBoxVExp = new QComboBox(this);
  LMDComboBoxVExp->setObjectName("LMDComboBoxVExp");
  LMDComboBoxVExp->setToolTip("Choose number multiplier");
  for (const char* m : kVFrameMultipliers) LMDComboBoxVExp->addItem(m);
  LMDComboBoxVExp->setCurrentIndex(kNoMultiplierIndex);
  const entry::StepButtons steps = entry::MakeStepButtons(this);
  LMDSpeedButton1 = steps.b1;
  LMDSpeedButton2 = steps.b2;
  LMDSpeedButton3 = steps.b3;
  LMDSpeedButton4 = steps.b4;
  LMDSpeedButton5 = steps.b5;
  LMDSpeedButton6 = steps.b6;
  LMDSpeedButtonEnter = new QToolButton(this);
  LMDSpeedButtonEnter->setObjectName("LMDSpeedButtonEnter");
  LMDSpeedButtonEnter->setText(QString::fromUtf8("\xE2\x86\xB5"));
  LMDSpeedButtonEnter->setToolTip("Press to accept changes");
  row->addWidget(LMDEditInputV, 1);
  row->addWidget(LMDComboBoxVExp);
  row->addLayout(steps.grid);
  row->addWidget(LMDSpeedButtonEnter);
  SetEnterStyle(3);

  LMDEditInputV->installEventFilter(this);
  connect(LMDEditInputV, &QLineEdit::textChanged, this, [this] { MoveSuffix(); });
  connect(LMDSpeedButtonEnter, &QToolButton::clicked, this, [this] { LMDSpeedButtonEnterClick(); });
  // A user's choice only: the frame's own settings of the list accept nothing.
  connect(LMDComboBoxVExp, &QComboBox::activated, this, [this] { LMDComboBoxVExpChange(); });
  // The offset is a power of ten relative to the leading decade of the value, not a fixed amount.
  const struct {
    QToolButton* button;
    int offset;
    bool up;
  } stepButtons[] = {{LMDSpeedButton3, 0, true},  {LMDSpeedButton2, -1, true},
                     {LMDSpeedButton1, -2, true}, {LMDSpeedButton6, 0, false},
                     {LMDSpeedButton5, -1, false}, {LMDSpeedButton4, -2, false}};
  for (const auto& s : stepButtons)
    connect(s.button, &QToolButton::clicked, this,
            [this, offset = s.offset, up = s.up] { StepValue(offset, up); });
  m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (now && entry::Within(this, old) && !entry::Within(this, now)) FrameExit();
  });
}

TInputVFrame1::~TInputVFrame1() {
  disconnect(m_focusWatch);
  entry::ReleaseEdit(LMDEditInputV, this);
}

void TInputVFrame1::SetEnterStyle(int style) {
  m_enterStyle = style;
  entry::ShowEnterStyle(LMDSpeedButtonEnter, style);
}

void TInputVFrame1::SetValue(double value) {
  if (!entry::TakesValue(value, m_allowZero, m_allowNegative)) return;
  m_value = value;
  const ShownValue shown = ShowValueParts(value);
  m_showing = true;
  LMDComboBoxVExp->setCurrentIndex(shown.index);
  LMDEditInputV->setText(shown.text);
  m_showing = false;
  SetEnterStyle(3);
}

std::string TInputVFrame1::GetValueText() const {
  return SpiceValueText(LMDEditInputV->text(), LMDComboBoxVExp->currentText());
}

void TInputVFrame1::SetReadOnly(bool readOnly) {
  for (QWidget* w : {static_cast<QWidget*>(LMDEditInputV), static_cast<QWidget*>(LMDComboBoxVExp),
                     static_cast<QWidget*>(LMDSpeedButton1), static_cast<QWidget*>(LMDSpeedButton2),
                     static_cast<QWidget*>(LMDSpeedButton3), static_cast<QWidget*>(LMDSpeedButton4),
                     static_cast<QWidget*>(LMDSpeedButton5), static_cast<QWidget*>(LMDSpeedButton6),
                     static_cast<QWidget*>(LMDSpeedButtonEnter)})
    w->setEnabled(!readOnly);
}

// There is no flag of its own: the answer is the edit's enabled state, which is also false while a
// parent widget is disabled.
bool TInputVFrame1::ReadOnly() const { return !LMDEditInputV->isEnabled(); }

void TInputVFrame1::MoveSuffix() {
  const MovedSuffix moved = zantrax::MoveSuffixToExponent(LMDEditInputV->text());
  if (moved.index < 0) return;
  // This can run inside SetValue or AcceptEntry while they hold m_showing, so the old state is put
  // back instead of false.
  const bool showing = m_showing;
  m_showing = true;
  LMDComboBoxVExp->setCurrentIndex(moved.index);
  LMDEditInputV->setText(moved.rest);
  m_showing = showing;
}

void TInputVFrame1::Refuse(const char* message) {
  // The text is recorded before the message moves the focus. StepValue calls this without
  // m_accepting set, and there the record alone keeps FrameExit from a second message.
  m_refusedText = LMDEditInputV->text();
  platform::ShowMessage(message, "Error", platform::Buttons::Ok, platform::Icon::Error);
}

bool TInputVFrame1::AcceptEntry() {
  if (m_accepting) return false;
  m_accepting = true;
  MoveSuffix();
  const QString text = LMDEditInputV->text();
  const std::string number = text.trimmed().toStdString();
  const char* refusal = nullptr;
  double n = 0;
  if (!IsNumberText(number)) {
    refusal = kEntryNotANumber;
  } else {
    n = ValueTextToDouble(number);
    if (!std::isfinite(n))
      refusal = kEntryNotANumber;
    else if (n < 0 && !m_allowNegative)
      refusal = kEntryNegative;
    else if (n == 0 && !m_allowZero)
      refusal = kEntryZero;
  }
  if (refusal) {
    Refuse(refusal);
    m_accepting = false;
    return false;
  }
  m_editing = false;
  // "4.7" with index 6 gives 4.7 * 1e3 = 4700.
  m_value = n * MultiplierFactor(LMDComboBoxVExp->currentIndex());
  // The text changes on every acceptance: a leading blank comes and goes.
  m_showing = true;
  if (text.startsWith(' '))
    LMDEditInputV->setText(text.trimmed());
  else if (!text.isEmpty())
    LMDEditInputV->setText(" " + text);
  m_showing = false;
  SetEnterStyle(3);
  // clear() leaves a null string, which FrameExit takes as no refusal pending.
  m_refusedText.clear();
  m_accepting = false;
  if (OnAccepted) OnAccepted();
  return true;
}

void TInputVFrame1::StepValue(int decadeOffset, bool up) {
  m_editing = false;
  const std::string number = LMDEditInputV->text().trimmed().toStdString();
  if (!IsNumberText(number)) {
    Refuse(kEntryNotANumber);
    return;
  }
  const double v = ValueTextToDouble(number) * MultiplierFactor(LMDComboBoxVExp->currentIndex());
  double next;
  // Zero has no leading decade, as its logarithm is infinite, so the step is the power of ten
  // itself: offset -1 gives 0.1 or -0.1.
  if (v == 0) {
    next = up ? std::pow(10.0, decadeOffset) : -std::pow(10.0, decadeOffset);
  } else {
    // A hundredth, a tenth or one unit of the value's leading decade; just above a decade's
    // start the step down is ten times smaller, so 15 goes down to 14, not 5.
    const int d = static_cast<int>(std::lround(std::floor(std::log10(std::fabs(v))) + decadeOffset));
    const double step = std::pow(10.0, d), smaller = std::pow(10.0, d - 1);
    // With offset 0, 25 goes up to 35 and down to 15, and 10 goes down to 9. Negative values
    // mirror this: -25 goes up to -15, but -15 only to -14. The smaller step keeps a nonzero value
    // from reaching or crossing zero.
    if (v > 0)
      next = up ? v + step : (1.9 * step >= v ? v - smaller : v - step);
    else
      next = up ? (-1.9 * step > v ? v + step : v + smaller) : v - step;
  }
  // A result the frame may not hold falls back to the present value, which is then written and
  // accepted like any other.
  if ((next < 0 && !m_allowNegative) || (next == 0 && !m_allowZero)) next = v;
  m_showing = true;
  // The new text carries the whole value, so the old multiplier must go first; a text without a
  // prefix letter would otherwise be scaled by it once more.
  LMDComboBoxVExp->setCurrentIndex(kNoMultiplierIndex);
  m_showing = false;
  // The prefix letter of the engineering form moves into the list as the text changes.
  LMDEditInputV->setText(QString::fromStdString(FormatEngineering(next, false)));
  AcceptEntry();
}

void TInputVFrame1::LMDComboBoxVExpChange() {
  m_editing = false;
  AcceptEntry();
}

// A message shown during an acceptance takes the focus and leads here, hence the test of
// m_accepting. Leaving with an unchanged, valid text still accepts it and calls OnAccepted.
void TInputVFrame1::FrameExit() {
  if (m_accepting || !LMDEditInputV->isEnabled()) return;
  // A refused text left as it was is not named a second time.
  if (!m_refusedText.isNull() && LMDEditInputV->text() == m_refusedText) return;
  AcceptEntry();
}

bool TInputVFrame1::eventFilter(QObject* watched, QEvent* event) {
  if (watched != LMDEditInputV) return QFrame::eventFilter(watched, event);
  auto& context = InstrumentViewsContext::Get();
  switch (event->type()) {
    case QEvent::KeyPress: {
      m_editing = true;
      SetEnterStyle(2);
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        AcceptEntry();
        // Enter accepts the entry only, not a dialog's default button as well.
        return true;
      }
      if (key == Qt::Key_Escape) {
        m_editing = true;
        SetValue(m_value);
      }
      break;
    }
    case QEvent::FocusIn:
      if (context.clearEditShortcuts) context.clearEditShortcuts();
      m_editing = true;
      break;
    // Nothing is accepted here, so going from the edit to the list leaves the entry pending until
    // a choice is made or the focus leaves the frame.
    case QEvent::FocusOut:
      if (context.restoreEditShortcuts) context.restoreEditShortcuts();
      m_editing = false;
      LMDSpeedButtonEnter->update();
      break;
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace zantrax
