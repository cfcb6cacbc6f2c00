/*
 * Generates a repeating digital clock by posting one pin event at a time to the document's event
 * list. Reset posts the first event, and ApplyEvent takes the posted level as the current one,
 * works out the opposite level, schedules the next edge and posts it, which keeps the clock
 * running. Evaluate and Restart set up an edge again when none lies within the coming period. The
 * period and pulse width are owned by the model and also listed in its parameter values, and the
 * two views must be kept in step when a record is read or the model is destroyed.
 */
#include "skemora/ClockModel.h"

#include <algorithm>
#include <string>

#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ControlEvents.h"
#include "skemora/LogicDialogs.h"
#include "skemora/ModelContext.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TClockModel, "TPortModel")

namespace {

constexpr std::int32_t kStrong = 3;

// Prefers the caller's document, then the model's own, then that of its part. The result can still
// be null, which callers have to check.
CCktDoc* DocOf(CCktDoc* given, const CBehavior& model) {
  if (given) return given;
  if (CCktDoc* doc = model.GetDocument()) return doc;
  const CPart* part = model.GetPart();
  return part ? part->GetDocument() : nullptr;
}

std::int32_t Flipped(std::int32_t level) { return level == 0 || level == 1 ? 1 - level : -1; }

// A probed subcircuit's document reports nothing to the host.
bool ReportsToHost(const CCktDoc* doc) { return doc && !doc->WiresBelongToParent(); }

}  // namespace

TClockModel::TClockModel()
    : period(std::make_unique<CValue>(kDefaultClockPeriod, kTypeReal, 0)),
      pulseWidth(std::make_unique<CValue>(kDefaultClockPulseWidth, kTypeReal, 1)) {
  AppendTimes();
  deviceType = kClockDeviceType;
  classID = kClockClassID;
}

// The times are copied as new objects and the list gets pointers to these, so editing one clock
// does not change the other.
TClockModel::TClockModel(const TClockModel& other)
    : TPortModel(other),
      period(std::make_unique<CValue>(*other.period)),
      pulseWidth(std::make_unique<CValue>(*other.pulseWidth)),
      parameterDescription(other.parameterDescription) {
  AppendTimes();
  deviceType = kClockDeviceType;
}

// The members are freed before the base class destructor runs, which must not find pointers to
// them in the list.
TClockModel::~TClockModel() {
  // The parameter list only points at the two times, which go with the model.
  std::erase(values, period.get());
  std::erase(values, pulseWidth.get());
}

void TClockModel::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    TPortModel::Serialize(ar);
    return;
  }
  // The two times leave the parameter list before the record's values replace it.
  std::erase(values, period.get());
  std::erase(values, pulseWidth.get());
  TPortModel::Serialize(ar);
  // Records before version 72 hold two more values at this place. They are read into temporaries
  // and dropped, so that the archive stands at the right position for what follows.
  if (Context().fileVersionRead < 72)
    for (int i = 0; i < 2; ++i) CValue(kTypeReal, -1).Serialize(ar);
  // Checked before ownership moves, so on a short record the model still owns its former times.
  if (values.size() < 2 || !values[0] || !values[1])
    throw platform::ArchiveError(platform::ArchiveError::Cause::Generic,
                                 "a clock record without its two times", ar.Position());
  // The objects read from the record become owned here, while the list keeps pointing at them.
  period.reset(values[0]);
  pulseWidth.reset(values[1]);
  deviceType = kClockDeviceType;
}

// The order is part of the record format: Serialize takes entry 0 as the period and entry 1 as the
// pulse width.
void TClockModel::AppendTimes() {
  values.push_back(period.get());
  values.push_back(pulseWidth.get());
}

void TClockModel::SetPeriodText(std::string_view text) { period->SetRealFromText(text); }
void TClockModel::SetPulseWidthText(std::string_view text) { pulseWidth->SetRealFromText(text); }

bool TClockModel::SetUpDeviceType(int /*deviceType*/) {
  parameterDescription = std::string(kClockParameterDescription);
  return true;
}

// Replaces a time of zero or less by its default, after an alert. Edges scheduled from such a time
// would not move forward.
void TClockModel::MendTimes() {
  if (period->GetTicks() <= 0) {
    platform::Alert(std::string(kIllegalPeriod));
    period->SetRealFromText(kDefaultClockPeriod);
  }
  if (pulseWidth->GetTicks() <= 0) {
    platform::Alert(std::string(kIllegalPulseWidth));
    pulseWidth->SetRealFromText(kDefaultClockPulseWidth);
  }
}

// A pulse as long as the period or longer leaves no low phase, so it is cut to half the period:
// 100 of 100 becomes 50. A period of zero or less is left alone, so MendTimes has to run first.
bool TClockModel::MendPulseWidth() {
  if (period->GetTicks() <= 0 || pulseWidth->GetTicks() < period->GetTicks()) return false;
  platform::Alert(std::string(kIllegalPulseWidth));
  pulseWidth->SetReal(period->GetDouble() / 2);
  return true;
}

void TClockModel::ScheduleNext(TModelPin& pin, std::int32_t v, const CCktDoc* doc) const {
  const std::int64_t now = doc ? doc->m_logicTime : 0;
  // The level v lasts for the pulse width if high and for the rest of the period if low. With
  // period 100 and width 40, a high lasts 40 and a low 60.
  const std::int64_t phase =
      v == 1 ? PulseWidthTicks() : PeriodTicks() - PulseWidthTicks();
  std::int64_t next = 0;
  // On overflow the scheduled time keeps its old value, which is not after the present time once
  // that edge has been taken.
  if (__builtin_add_overflow(now, phase, &next)) {
    platform::Alert(std::string(kClockTimeExceeded));
    return;
  }
  pin.scheduledTime = next;
}

// The event takes its time from the pin, so ScheduleNext must run before this when a new edge is
// meant.
void TClockModel::Post(TModelPin& pin, std::int32_t level, std::int32_t strength,
                       CCktDoc* doc) const {
  if (!doc) return;
  CLogicEvent event;
  event.time = pin.scheduledTime;
  event.pin = &pin;
  event.level = level;
  event.portValue = level;
  event.strength = strength;
  // A pin event: the document hands it to ApplyEvent, which schedules the next edge.
  event.kind = 0;
  doc->GetEventList().Post(event);
}

void TClockModel::Report(const TModelPin& pin, CCktDoc* doc) const {
  if (!part || !part->IsPortPart() || !ReportsToHost(doc)) return;
  if (ControlEvents* events = doc->m_pControl)
    events->FireInsertDigitalPortChange(PortName(), 0, pin.currentLevel, 0, kStrong, 0);
}

// Starts with a low phase. With period 100 and width 40 from time 0, the event posted here is
// taken at 0, and the clock then rises at 60, falls at 100 and rises at 160.
void TClockModel::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  doc = DocOf(doc, *this);
  CDigitalModel::Reset(doc, dc, noQueue);
  TModelPin* pin = ClockPin();
  if (!pin) return;
  pin->scheduledTime = doc ? doc->m_logicTime : 0;
  pin->outputLevel = pin->storedLevel = pin->currentLevel = 0;
  pin->currentStrength = pin->storedStrength = pin->outputStrength = kStrong;
  portValue = 0;
  readStrength = kStrong;
  // The event carries the present level and time, so ApplyEvent runs at once and schedules the
  // first real edge.
  Post(*pin, pin->storedLevel, pin->storedStrength, doc);
  if (doc) QueuePinWires(*pin, doc);
}

void TClockModel::Evaluate(CCktDoc* doc, QPainter*) {
  doc = DocOf(doc, *this);
  TModelPin* pin = ClockPin();
  if (!pin || !doc) return;
  const std::int64_t t = pin->scheduledTime;
  const std::int64_t now = doc->m_logicTime;
  // A time more than one period ahead does not count as pending: at 10 with period 100, an edge at
  // 110 is waited for, one at 500 is replaced.
  if (now < t && t - now <= PeriodTicks()) return;  // an edge is pending
  if (t < 0) return;
  QueuePinWires(*pin, doc);
  pin->currentLevel = pin->storedLevel;
  pin->outputLevel = Flipped(pin->currentLevel);
  ScheduleNext(*pin, pin->currentLevel, doc);
  // Sees the output level differ from the stored one, stores it and posts it at the time just
  // scheduled.
  PostChangedPins(doc);
  Report(*pin, doc);
}

// Takes one edge and posts the next. Events for other pins are ignored, and the times are mended
// first because the next edge is computed from them.
void TClockModel::ApplyEvent(const CLogicEvent& event, CCktDoc* doc, QPainter*) {
  doc = DocOf(doc, *this);
  TModelPin* pin = ClockPin();
  if (!pin || !doc || event.pin != pin) return;
  MendTimes();
  // The pin has been rescheduled since this event was posted, so a later event will take the edge.
  if (pin->scheduledTime > doc->m_logicTime || pin->scheduledTime < 0) return;
  QueuePinWires(*pin, doc);
  // The stored level is the one posted last; it becomes current before its opposite is stored for
  // the next edge.
  pin->currentLevel = pin->storedLevel;
  pin->storedLevel = pin->outputLevel = Flipped(pin->currentLevel);
  portValue = pin->currentLevel;
  ScheduleNext(*pin, pin->currentLevel, doc);
  Post(*pin, pin->storedLevel, pin->storedStrength, doc);
  if (GetDocument() || part) Report(*pin, doc);
}

void TClockModel::PostChangedPins(CCktDoc* doc) {
  for (TModelPin* pin : LogicPins()) {
    if (!pin) continue;
    if (pin->storedLevel == pin->outputLevel && pin->storedStrength == pin->outputStrength)
      continue;
    pin->storedLevel = pin->outputLevel;
    pin->storedStrength = pin->outputStrength;
    Post(*pin, pin->storedLevel, pin->storedStrength, doc);
  }
}

void TClockModel::Restart(CCktDoc* doc) {
  doc = DocOf(doc, *this);
  TModelPin* pin = ClockPin();
  if (!pin || !doc) return;
  const std::int64_t now = doc->m_logicTime;
  const std::int64_t t = pin->scheduledTime;
  // An edge within the coming period is kept with its time. Otherwise a new one is scheduled from
  // now, with the opposite of the current level.
  if (t <= now || t - now > PeriodTicks()) {
    pin->outputLevel = Flipped(pin->currentLevel);
    ScheduleNext(*pin, pin->currentLevel, doc);
    QueuePinWires(*pin, doc);
  }
  // The posted level is the one ApplyEvent takes up as the pin's next drive.
  pin->storedLevel = pin->outputLevel;
  pin->storedStrength = pin->outputStrength;
  Post(*pin, pin->outputLevel, pin->outputStrength, doc);
  Report(*pin, doc);
}

// Shows the clock's name and times for editing and applies them when the dialog is confirmed. If
// it is cancelled, changed stays false and the times keep their values.
void TClockModel::EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) {
  changed = false;
  if (forPart) part = forPart;
  doc = DocOf(doc, *this);
  LogicDialogs* dialogs = GetLogicDialogs();
  if (!dialogs) return;
  ClockForm form;
  form.name = PortName();
  form.period = period->GetText();
  form.pulseWidth = pulseWidth->GetText();
  form.offerSubcircuitPort = false;
  // The run is paused while the dialog is open, and ResumeRun at the end gets the mode back on
  // both ways out.
  const int runMode = PauseRun(doc);
  if (dialogs->EditClock(form)) {
    changed = true;
    if (doc) {
      if (ControlEvents* events = doc->m_pControl) events->FireSetDirtyDigitalSimResDoc();
      doc->SetModifiedFlag(true);
    }
    const std::int64_t oldPeriod = PeriodTicks(), oldWidth = PulseWidthTicks();
    pulseWidth->SetRealFromText(form.pulseWidth);
    period->SetRealFromText(form.period);
    // The order matters: the pulse width can be compared with the period only once both are
    // positive.
    MendTimes();
    MendPulseWidth();
    // Only times that differ in ticks restart the clock. A new name or another spelling of the
    // same time does not.
    if (PeriodTicks() != oldPeriod || PulseWidthTicks() != oldWidth) {
      if (part && part->IsPortPart() && ReportsToHost(doc)) {
        // Sent before Reset, which sets portValue to 0.
        FirePortChange(doc, PortName(), portValue, kStrong, false);
        doc->UpdateDigitalState();
      }
      Reset(doc, nullptr, false);
    }
    Rename(doc, PortName(), form.name);
  }
  ResumeRun(doc, runMode);
}

std::string TClockModel::GetSourceModelText() {
  // The clock keeps the source model it has: made again from the database, it would differ from
  // the one the document holds under its name.
  CPrimitiveModel* model = processModel ? processModel : EnsureSourceModel();
  if (!model) return {};
  // Makes sure that there is a first value to write the steps into, as the list may be empty or
  // hold a null entry.
  if (model->values.empty()) model->values.push_back(std::make_unique<CValue>(kTypeString, 0));
  if (!model->values[0]) model->values[0] = std::make_unique<CValue>(kTypeString, 0);
  const std::string steps = "0 0\r\n" + period->GetText() + " 1\r\n" + pulseWidth->GetText() +
                            " 0\r\n";
  // The parameter index is kept across SetText and put back afterwards.
  const int index = model->values[0]->GetParamIndex();
  model->values[0]->SetText(steps);
  model->values[0]->SetParamIndex(index);
  model->values[0]->SetGiven(true);
  modelname = model->GetTitle();
  return " " + model->GetTitle();
}

}  // namespace skemora
