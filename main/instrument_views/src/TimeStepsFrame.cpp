/*
 * Shows four transient analysis times as rows of label, entry and help button, and keeps each time
 * in seconds in a field of the frame. Values flow both ways: the setters write a field and then
 * its entry, while edits of an entry's text or multiplier go through ReadEntry back to the field.
 * The m_setting flag separates the two directions, so a value set by code is not read back from
 * its displayed text. CommitEntries finally lets each entry accept its content and copies the
 * accepted values.
 */
#include "zantrax/instrument_views/TimeStepsFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"

namespace zantrax {

const char* const kTimeStepsHelp =
    "The transient analysis generates the circuit's behavior over time, from a starting to a "
    "stopping time. The specified time interval between time steps is critical in preventing "
    "the simulation from generating incorrect results. If the value is set too high, then sharp "
    "changes in the circuit's voltages may be overlooked by the simulator. If the value is set "
    "too low, then the simulation will take much longer to run.\n\n The results can be "
    "linearized, which will cause the SPICE engine to generate a second transient graph, with "
    "the interval results linearized.";

TFrameTimeSteps::TFrameTimeSteps(QWidget* parent) : QFrame(parent) {
  setObjectName("FrameTimeSteps");
  resize(260, 104);
  // Each row holds the addresses of the frame's own pointer members, so the loop below can create
  // the widgets and store them in those members.
  const struct {
    QLabel** label;
    const char* labelName;
    const char* caption;
    TFrameInputOld** entry;
    const char* entryName;
    const char* hint;
    QToolButton** help;
    const char* helpName;
  } rows[] = {
      {&Label39, "Label39", "Start Time", &TFrameInputOldStartTime, "TFrameInputOldStartTime",
       "Enter the begining time in seconds", &LMDSpdBtnStart, "LMDSpdBtnStart"},
      {&Label40, "Label40", "Stop Time", &FrameInputOldStopTime, "FrameInputOldStopTime",
       "Enter the ending time in seconds", &LMDSpeedButton43, "LMDSpeedButton43"},
      {&Label41, "Label41", "Linearization Step", &FrameInputOldLinTime, "FrameInputOldLinTime",
       "Enter the amount of time in seconds to be used when linearizing the results",
       &LMDSpeedButton44, "LMDSpeedButton44"},
      {&Label42, "Label42", "Step Ceiling", &FrameInputOldStepCeiling, "FrameInputOldStepCeiling",
       "Enter the time increment in seconds", &LMDSpeedButton45, "LMDSpeedButton45"},
  };
  // Rows are 25 apart, at 2, 27, 52 and 77; the last entry ends at 101, within the frame's height
  // of 104.
  int y = 2;
  for (const auto& r : rows) {
    auto* label = new QLabel(r.caption, this);
    label->setObjectName(r.labelName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(2, y, 100, 22);
    *r.label = label;
    auto* entry = new TFrameInputOld(this);
    entry->setObjectName(r.entryName);
    entry->setToolTip(r.hint);
    entry->setGeometry(106, y, 126, 24);
    *r.entry = entry;
    auto* help = new QToolButton(this);
    help->setObjectName(r.helpName);
    help->setText("?");
    help->setToolTip("Press for quick help");
    help->setGeometry(236, y + 2, 20, 20);
    *r.help = help;
    ShowHintOnClick(help, kTimeStepsHelp);
    y += 25;
  }
  // The setters write through the entry pointers, so they must come after the loop that creates
  // the entries. They show the fields' initial values.
  SetStartTime(m_startTime);
  SetStopTime(m_stopTime);
  SetLinearizeStep(m_linearizeStep);
  SetStepCeiling(m_stepCeiling);
  const struct {
    TFrameInputOld* entry;
    double* field;
  } fields[] = {{TFrameInputOldStartTime, &m_startTime},
                {FrameInputOldStopTime, &m_stopTime},
                {FrameInputOldLinTime, &m_linearizeStep},
                {FrameInputOldStepCeiling, &m_stepCeiling}};
  for (const auto& f : fields) {
    // The lambda copies f, because the fields array is gone once the constructor returns. The
    // copied pointers refer to the entry and to the frame's member, which outlast it.
    connect(f.entry->LMDEditInput, &QLineEdit::textChanged, this,
            [this, f] { ReadEntry(f.entry, *f.field); });
    connect(f.entry->LMDComboBoxExp, &QComboBox::currentIndexChanged, this,
            [this, f] { ReadEntry(f.entry, *f.field); });
  }
}

void TFrameTimeSteps::ReadEntry(TFrameInputOld* entry, double& field) {
  // Ignores changes that a setter is making itself.
  if (m_setting) return;
  QString text = entry->LMDEditInput->text().trimmed();
  // Takes off one trailing seconds letter, so 5us is read as 5u and 10s as 10. A lone s is left as
  // it is.
  if (text.size() > 1 && (text.back() == 's' || text.back() == 'S')) text.chop(1);
  const std::string number = text.toStdString();
  // Text that is not a number, such as one half typed, leaves the field at its last good value.
  if (!IsNumberText(number)) return;
  // The list's multiplier scales the typed number: 5 with a factor of 0.001 stores 0.005 seconds.
  // A product too large for a double is dropped by the next check.
  const double n = ValueTextToDouble(number) * MultiplierFactor(entry->LMDComboBoxExp->currentIndex());
  if (!std::isfinite(n)) return;
  entry->m_value = n;
  field = n;
}

void TFrameTimeSteps::SetStartTime(double seconds) {
  m_startTime = seconds;
  // While the flag is up, change signals raised by SetValue end at the top of ReadEntry. Otherwise
  // the field could be overwritten by a rounded text, or by a new text paired with the old
  // multiplier. The other three setters rely on the same flag.
  m_setting = true;
  TFrameInputOldStartTime->SetValue(seconds);
  m_setting = false;
}

void TFrameTimeSteps::SetStopTime(double seconds) {
  m_stopTime = seconds;
  m_setting = true;
  FrameInputOldStopTime->SetValue(seconds);
  m_setting = false;
}

void TFrameTimeSteps::SetLinearizeStep(double seconds) {
  m_linearizeStep = seconds;
  m_setting = true;
  FrameInputOldLinTime->SetValue(seconds);
  m_setting = false;
}

void TFrameTimeSteps::SetStepCeiling(double seconds) {
  m_stepCeiling = seconds;
  m_setting = true;
  FrameInputOldStepCeiling->SetValue(seconds);
  m_setting = false;
}

void TFrameTimeSteps::CommitEntries() {
  const struct {
    TFrameInputOld* entry;
    double* field;
  } order[] = {{FrameInputOldLinTime, &m_linearizeStep},
               {FrameInputOldStepCeiling, &m_stepCeiling},
               {FrameInputOldStopTime, &m_stopTime},
               {TFrameInputOldStartTime, &m_startTime}};
  for (const auto& o : order)
    if (o.entry->AcceptEntry()) *o.field = o.entry->m_value;
}

}  // namespace zantrax
