/*
 * Takes a number with an optional multiplier letter in one edit, and changes it in fixed steps of
 * 0.1, 1 and 10 with six buttons. AcceptEntry splits the letter from the number, stores the
 * product in m_value and calls OnAccepted, while the edit keeps the text as typed. A refused entry
 * shows no message: text and m_value stay as they are. StepValue writes its result into the edit
 * and, for a positive one, goes through AcceptEntry as well. A text change sets the Enter button
 * to style 2, and SetValue or an acceptance sets it back to 3.
 */
#include "zantrax/instrument_views/InputValue1.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>
#include <cstdio>

#include "EntryParts.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"

namespace zantrax {

namespace {

// A number with at least one digit before the point and at most `decimals` after it, trailing
// zeros dropped ("0.#####", "0.##").
QString Decimals(double value, int decimals) {
  // The largest double has 309 digits before the point, so sign, point and five decimals still
  // fit.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  QString s = QString::fromLatin1(text);
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  // A small negative value can round to zero and keep its sign: -0.000001 with five decimals
  // prints "-0.00000", which is cut to "-0".
  return s == "-0" ? QString("0") : s;
}

// The multiplier a letter after the number stands for: m is milli and M mega as typed, the
// others in either case; 0 for no multiplier letter.
double LetterFactor(QChar letter) {
  // These two are told apart before the switch, because lower-casing would make them the same
  // letter.
  if (letter == 'm') return 1e-3;
  if (letter == 'M') return 1e6;
  switch (letter.toLower().unicode()) {
    case 'f':
      return 1e-15;
    case 'p':
      return 1e-12;
    case 'n':
      return 1e-9;
    case 'u':
      return 1e-6;
    case 'k':
      return 1e3;
    case 'g':
      return 1e9;
    case 't':
      return 1e12;
    default:
      return 0;
  }
}

}  // namespace

TInputFrame::TInputFrame(QWidget* parent) : QFrame(parent) {
  setObjectName("InputFrame");
  // Shape1, the frame border.
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Sunken);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 1, 2, 1);
  row->setSpacing(1);
  LMDEditInput = new QLineEdit(this);
  LMDEditInput->setObjectName("LMDEditInput");
  LMDEditInput->setMinimumWidth(40);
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
  row->addWidget(LMDEditInput, 1);
  row->addLayout(steps.grid);
  row->addWidget(LMDSpeedButtonEnter);
  SetEnterStyle(3);

  LMDEditInput->installEventFilter(this);
  connect(LMDEditInput, &QLineEdit::textChanged, this, [this] { SetEnterStyle(2); });
  connect(LMDSpeedButtonEnter, &QToolButton::clicked, this, [this] { AcceptEntry(); });
  const struct {
    QToolButton* button;
    double step;
    bool up;
  } stepButtons[] = {{LMDSpeedButton3, 10, true},   {LMDSpeedButton2, 1, true},
                     {LMDSpeedButton1, 0.1, true},  {LMDSpeedButton6, 10, false},
                     {LMDSpeedButton5, 1, false},   {LMDSpeedButton4, 0.1, false}};
  // Step and direction are captured by copy, since the table is a local of the constructor and is
  // gone when a button is clicked.
  for (const auto& s : stepButtons)
    connect(s.button, &QToolButton::clicked, this,
            [this, step = s.step, up = s.up] { StepValue(step, up); });
  m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (now && entry::Within(this, old) && !entry::Within(this, now)) AcceptEntry();
  });
}

TInputFrame::~TInputFrame() {
  disconnect(m_focusWatch);
  entry::ReleaseEdit(LMDEditInput, this);
}

void TInputFrame::SetEnterStyle(int style) {
  m_enterStyle = style;
  entry::ShowEnterStyle(LMDSpeedButtonEnter, style);
}

void TInputFrame::SetValue(double value) {
  if (!entry::TakesValue(value, m_allowZero, m_allowNegative)) return;
  m_value = value;
  // The sign is added after formatting because FormatThreeDecimals drops a zero only at the very
  // start of its text: -0.25 becomes ".25" and then "-.25".
  const QString text = FormatThreeDecimals(std::fabs(value));
  LMDEditInput->setText(value < 0 ? "-" + text : text);
  // This has to follow setText, whose textChanged signal sets style 2.
  SetEnterStyle(3);
}

std::optional<double> TInputFrame::ParseValue(const QString& text) {
  QString number;
  for (const QChar c : text)
    if (!c.isLetter()) number += c;
  const std::string digits = number.trimmed().toStdString();
  if (!IsNumberText(digits)) return std::nullopt;
  const double value = ValueTextToDouble(digits);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool TInputFrame::AcceptEntry() {
  if (m_accepting || !LMDEditInput->isEnabled()) return false;
  const QString typed = LMDEditInput->text().trimmed();
  QString rest = typed.toLower();
  double factor = 1;
  // "meg" is tried before the single letters, or its "g" would count as 1e9. "2.2Meg" gives 2.2 *
  // 1e6. A bare "meg" has no number before it, goes to the letter branch and is refused, as "me"
  // is left over.
  if (rest.size() > 3 && rest.endsWith("meg")) {
    factor = 1e6;
    rest.chop(3);
  } else if (!typed.isEmpty()) {
    if (const double f = LetterFactor(typed.back()); f != 0) {
      factor = f;
      rest.chop(1);
    }
  }
  const std::string number = rest.toStdString();
  if (!IsNumberText(number)) return false;
  const double value = ValueTextToDouble(number) * factor;
  // The check comes after the scaling, so a number that only its factor makes infinite is refused
  // too.
  if (!std::isfinite(value) || (value == 0 && !m_allowZero) || (value < 0 && !m_allowNegative))
    return false;
  m_accepting = true;
  m_value = value;
  // The text is trimmed before the blank is put in front, so blanks do not pile up when the same
  // entry is accepted again.
  LMDEditInput->setText(" " + typed);
  SetEnterStyle(3);
  m_editing = false;
  m_accepting = false;
  if (OnAccepted) OnAccepted();
  return true;
}

void TInputFrame::StepValue(double step, bool up) {
  const std::optional<double> n = ParseValue(LMDEditInput->text());
  if (!n) return;
  const double result = up ? *n + step : *n - step;
  // The tenth step down shows two decimals; every other step five.
  const int decimals = !up && step < 1 ? 2 : 5;
  if (result > 0 || (up && result != 0)) {
    // Accepting it takes the new value; a refusal leaves the value as it was.
    LMDEditInput->setText(Decimals(result, decimals));
    AcceptEntry();
  } else if (result == 0) {
    if (m_allowZero) LMDEditInput->setText("0");
  } else if (m_allowNegative) {
    LMDEditInput->setText(Decimals(result, decimals));
  }
}

bool TInputFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched != LMDEditInput) return QFrame::eventFilter(watched, event);
  auto& context = InstrumentViewsContext::Get();
  switch (event->type()) {
    case QEvent::KeyPress: {
      // The style is not set here as textChanged does that; keys that leave the text alone, such
      // as the arrows, leave the button alone too.
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        AcceptEntry();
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
      break;
    case QEvent::FocusOut:
      if (context.restoreEditShortcuts) context.restoreEditShortcuts();
      // Leaving the edit clicks the Enter button.
      if (entry::Within(this, QApplication::focusWidget())) AcceptEntry();
      break;
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace zantrax
