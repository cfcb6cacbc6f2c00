/*
 * Builds a small panel for the settings of a frequency sweep and keeps its fields and controls in
 * step both ways. The setters write a field and then its control with m_setting raised, so the
 * change handlers return early and the owner hears nothing. User edits run through those same
 * handlers, which copy the control into the field and then call the owner's callback where one is
 * set. CommitEntries has the three number entries accepted and copies their values in one go.
 */
#include "zantrax/instrument_views/FrequencySweepFrame.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <limits>

#include "zantrax/instrument_views/InputOld.h"

namespace zantrax {

// Raised when typing leaves the step count at 0 and used up by the next non-zero count. It lives
// outside the class, so all sweep frames share it.
bool g_sweepStepsPendingZero = false;

TFrameFrequencySweep::TFrameFrequencySweep(QWidget* parent) : QFrame(parent) {
  setObjectName("FrameFrequencySweep");
  resize(193, 97);
  QFont arial("Arial");
  arial.setPointSize(8);
  setFont(arial);
  auto label = [this](QLabel*& l, const char* name, const char* text, int y) {
    l = new QLabel(text, this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(0, y, 86, 22);
  };
  label(Label19, "Label19", "Start Frequency", 0);
  label(Label22, "Label22", "Stop Frequency", 24);
  label(LabelStep, "LabelStep", "Steps / Interval", 48);
  label(LabelIntervalType, "LabelIntervalType", "Interval Type", 72);
  auto entry = [this](TFrameInputOld*& e, const char* name, int y) {
    e = new TFrameInputOld(this);
    e->setObjectName(name);
    e->setGeometry(88, y, 105, 24);
  };
  entry(TFrameInputOldStartFreq, "TFrameInputOldStartFreq", 0);
  entry(FrameInputOldEndFreq, "FrameInputOldEndFreq", 24);
  entry(FrameInputOldStep, "FrameInputOldStep", 48);
  LMDSpinEditStepsPerInt = new QSpinBox(this);
  LMDSpinEditStepsPerInt->setObjectName("LMDSpinEditStepsPerInt");
  LMDSpinEditStepsPerInt->setRange(0, 2000000000);
  LMDSpinEditStepsPerInt->setGeometry(88, 49, 80, 22);
  // The box shares its row with the step size entry and must lie above it until
  // ComboBoxStepIntervalChange hides one of them.
  LMDSpinEditStepsPerInt->raise();
  LMDSpinEditStepsPerInt->installEventFilter(this);
  ComboBoxStepInterval = new QComboBox(this);
  ComboBoxStepInterval->setObjectName("ComboBoxStepInterval");
  ComboBoxStepInterval->addItems({"Decade", "Linear", "Octave"});
  ComboBoxStepInterval->setToolTip("Choose type of interval progression");
  ComboBoxStepInterval->setGeometry(88, 73, 80, 22);

  // No handler is connected yet, so the interval type has to be stored in m_stepBy by hand below.
  SetStartFrequency(20);
  SetStopFrequency(20000);
  SetStepsPerInterval(30);
  SetStepSize(1000);
  ComboBoxStepInterval->setCurrentIndex(0);
  m_stepBy = "Decade";

  // Each field follows its entry's accepted value: an edit or a new multiplier copies it (an
  // acceptance changes the edit, so it arrives here too).
  const struct {
    TFrameInputOld* entry;
    double* field;
    // Points at the callback member, so one assigned after construction is still found; null means
    // no callback for that field.
    std::function<void()>* owner;
  } fields[] = {{TFrameInputOldStartFreq, &m_startFrequency, &onStartChange},
                {FrameInputOldEndFreq, &m_stopFrequency, &onStopChange},
                {FrameInputOldStep, &m_stepSize, nullptr}};
  for (const auto& f : fields) {
    // Captures f by value, because the array ends with the constructor while the connections live
    // on.
    auto copy = [this, f] {
      if (m_setting) return;
      *f.field = f.entry->m_value;
      if (f.owner && *f.owner) (*f.owner)();
    };
    connect(f.entry->LMDEditInput, &QLineEdit::textChanged, this, copy);
    connect(f.entry->LMDComboBoxExp, &QComboBox::currentIndexChanged, this, copy);
    f.entry->OnAccepted = copy;
  }
  connect(ComboBoxStepInterval, &QComboBox::currentIndexChanged, this, [this] {
    if (m_setting) return;
    ComboBoxStepIntervalChange();
    if (onStepByChange) onStepByChange();
  });
  connect(LMDSpinEditStepsPerInt, &QSpinBox::valueChanged, this, [this] {
    if (m_setting) return;
    LMDSpinEditStepsPerIntChange();
    if (onStepsChange) onStepsChange();
  });
}

TFrameFrequencySweep::~TFrameFrequencySweep() = default;

// The field is written here because m_setting stops the copy handler that SetValue would otherwise
// set off.
void TFrameFrequencySweep::SetStartFrequency(double f) {
  m_startFrequency = f;
  m_setting = true;
  TFrameInputOldStartFreq->SetValue(f);
  m_setting = false;
}

void TFrameFrequencySweep::SetStopFrequency(double f) {
  m_stopFrequency = f;
  m_setting = true;
  FrameInputOldEndFreq->SetValue(f);
  m_setting = false;
}

void TFrameFrequencySweep::SetStepsPerInterval(int n) {
  m_stepsPerInterval = n;
  m_setting = true;
  LMDSpinEditStepsPerInt->setValue(n);
  m_setting = false;
}

void TFrameFrequencySweep::SetStepSize(double s) {
  m_stepSize = s;
  m_setting = true;
  FrameInputOldStep->SetValue(s);
  m_setting = false;
}

// Matches on the first letter in either case, so "dec" gives "Decade" and "LIN" gives "Linear".
// Other text is stored unchanged, and if the list lacks it, findText returns -1, which leaves the
// combo box with no selection.
void TFrameFrequencySweep::SetSweepType(const QString& text) {
  QString type = text;
  const QString lower = text.toLower();
  if (!lower.isEmpty()) {
    if (lower[0] == 'd')
      type = "Decade";
    else if (lower[0] == 'o')
      type = "Octave";
    else if (lower[0] == 'l')
      type = "Linear";
  }
  m_stepBy = type;
  m_setting = true;
  ComboBoxStepInterval->setCurrentIndex(ComboBoxStepInterval->findText(type, Qt::MatchExactly));
  m_setting = false;
}

// All three entries are accepted before any field is read. m_setting stays down, so an OnAccepted
// raised on the way still reaches the owner.
void TFrameFrequencySweep::CommitEntries() {
  for (TFrameInputOld* e : {TFrameInputOldStartFreq, FrameInputOldEndFreq, FrameInputOldStep}) {
    e->AcceptEntry();
  }
  m_startFrequency = TFrameInputOldStartFreq->m_value;
  m_stopFrequency = FrameInputOldEndFreq->m_value;
  m_stepSize = FrameInputOldStep->m_value;
}

// Hides both step controls first, then shows the one that fits. The choice compares the displayed
// text, so renaming the "Linear" item would break it.
void TFrameFrequencySweep::ComboBoxStepIntervalChange() {
  m_stepBy = ComboBoxStepInterval->currentText();
  for (QWidget* w : {static_cast<QWidget*>(LMDSpinEditStepsPerInt),
                     static_cast<QWidget*>(FrameInputOldStep)}) {
    w->setEnabled(false);
    w->hide();
  }
  const bool linear = ComboBoxStepInterval->currentText() == "Linear";
  LabelStep->setText(linear ? "Step Size" : "Steps / Interval");
  QWidget* shown = linear ? static_cast<QWidget*>(FrameInputOldStep)
                          : static_cast<QWidget*>(LMDSpinEditStepsPerInt);
  shown->setEnabled(true);
  shown->show();
  shown->raise();
}

void TFrameFrequencySweep::LMDSpinEditStepsPerIntChange() {
  const int v = LMDSpinEditStepsPerInt->value();
  if (m_keyTyped && v == 0) g_sweepStepsPendingZero = true;
  // Drops the last digit of the first count after a typed 0: with 0 in the box, a change to 50 is
  // set back to 50 / 10 = 5. Both flags are cleared before setValue because it re-enters this
  // method, and a flag still raised would divide the 5 again.
  if (g_sweepStepsPendingZero && v != 0) {
    g_sweepStepsPendingZero = false;
    m_keyTyped = false;
    // The nested change this raises only copies the value.
    LMDSpinEditStepsPerInt->setValue(v / 10);
    m_stepsPerInterval = LMDSpinEditStepsPerInt->value();
  }
  m_stepsPerInterval = LMDSpinEditStepsPerInt->value();
}

bool TFrameFrequencySweep::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LMDSpinEditStepsPerInt) {
    // The filter sees the key before the box does, so the flag is up by the time the value
    // changes. The event is passed on either way.
    if (event->type() == QEvent::KeyPress) m_keyTyped = true;
    if (event->type() == QEvent::FocusOut) m_stepsPerInterval = LMDSpinEditStepsPerInt->value();
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace zantrax
