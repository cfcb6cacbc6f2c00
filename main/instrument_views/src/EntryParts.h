#pragma once
// What the value entry frames share inside the library: their step buttons, the test for
// focus inside a frame, the values a frame takes and the release of its edit.
#include <QFont>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "ViewParts.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"

namespace zantrax::entry {

// A widget inside the frame, a popup of one of its controls too.
inline bool Within(const QWidget* frame, const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (w == frame) return true;
  return false;
}

// The six step buttons, named and hinted alike in both frames that have them: up by ten, one
// and a tenth on the top row, down by the same below.
struct StepButtons {
  QToolButton *b1, *b2, *b3, *b4, *b5, *b6;
  QGridLayout* grid;
};

inline QToolButton* StepButton(QWidget* parent, const char* name, const char* caption,
                               const char* hint) {
  QToolButton* b = MakeToolButton(parent, name, caption, {.hint = hint, .autoRaise = true});
  b->setFixedSize(20, 11);
  QFont font = b->font();
  font.setPointSizeF(std::max(5.0, font.pointSizeF() - 3));
  b->setFont(font);
  return b;
}

inline StepButtons MakeStepButtons(QWidget* parent) {
  StepButtons s;
  s.b3 = StepButton(parent, "LMDSpeedButton3", "+10", "Press to increase value by ten");
  s.b2 = StepButton(parent, "LMDSpeedButton2", "+1", "Press to increase value by one");
  s.b1 = StepButton(parent, "LMDSpeedButton1", "+.1", "Press to increase value by one tenth");
  s.b6 = StepButton(parent, "LMDSpeedButton6", "\xE2\x88\x92" "10", "Press to decrease value by ten");
  s.b5 = StepButton(parent, "LMDSpeedButton5", "\xE2\x88\x92" "1", "Press to decrease value by one");
  s.b4 = StepButton(parent, "LMDSpeedButton4", "\xE2\x88\x92.1",
                    "Press to decrease value by one tenth");
  s.grid = new QGridLayout;
  s.grid->setSpacing(0);
  s.grid->setContentsMargins(0, 0, 0, 0);
  s.grid->addWidget(s.b3, 0, 0);
  s.grid->addWidget(s.b2, 0, 1);
  s.grid->addWidget(s.b1, 0, 2);
  s.grid->addWidget(s.b6, 1, 0);
  s.grid->addWidget(s.b5, 1, 1);
  s.grid->addWidget(s.b4, 1, 2);
  return s;
}

// The Enter button's two looks: raised and bold while an edit waits to be accepted (style 2),
// flat once it is (style 3).
inline void ShowEnterStyle(QToolButton* enter, int style) {
  enter->setAutoRaise(style == 3);
  QFont font = enter->font();
  font.setBold(style == 2);
  enter->setFont(font);
  enter->setProperty("buttonStyle", style);
}

// Whether a frame shows the value: a finite one, zero and negatives only where allowed.
inline bool TakesValue(double value, bool allowZero, bool allowNegative) {
  return std::isfinite(value) && (value != 0 || allowZero) && (value >= 0 || allowNegative);
}

// A frame going stops watching its edit; an edit that had the focus gives the edit shortcuts
// back, since its focus loss never comes.
inline void ReleaseEdit(QLineEdit* edit, QObject* filter) {
  edit->removeEventFilter(filter);
  if (edit->hasFocus())
    if (auto& restore = InstrumentViewsContext::Get().restoreEditShortcuts) restore();
}

}  // namespace zantrax::entry
