/*
 * Simulates a one-shot: an input edge raises Q, and a timed event ends the pulse. Evaluate does
 * this in two rounds. The first sees the edge, drives Q high and sets triggered. Once Q's own
 * event has brought its currentLevel to 1, ApplyEvent calls Evaluate again, and that round posts
 * the two closing changes. The triggered flag links the rounds, marking a pulse whose end is still
 * to be posted.
 */
#include "skemora/MonostableModel.h"

#include <optional>
#include <string>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLogicEvent.h"
#include "skemora/LogicDialogs.h"
#include "skemora/LogicLevels.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T74123, "TDynDevModel")

namespace {

// A is active low; the model reads it raw.
constexpr DigitalDeviceRow kMonostableRows[] = {
    {104, "Multivibrator 74123", "Monostable Multivibrator 74123", "Q@o Q'@o Clr A B"},
};

constexpr std::string_view kNames[] = {"Q", "Q'", "Clr", "A", "B"};
constexpr std::string_view kQ[] = {"Q"};

void Drive(TModelPin& pin, std::int32_t level) {
  pin.outputLevel = level;
  pin.outputStrength = 3;
}

void PostChange(CCktDoc* doc, TModelPin& pin, std::int32_t level, std::int64_t time) {
  CLogicEvent event;
  event.pin = &pin;
  event.level = level;
  event.strength = 3;
  event.time = time;
  event.kind = 0;
  doc->GetEventList().Post(event);
}

}  // namespace

std::span<const DigitalDeviceRow> MonostableDeviceRows() { return kMonostableRows; }

T74123::T74123() { pulseWidth.SetText("100ns"); }

// A source of another class still passes on its clocked data; only the two fields of this class
// are left as they were.
void T74123::CopyMonostableData(const CDigitalModel& other) {
  const auto* mono = dynamic_cast<const T74123*>(&other);
  if (mono) runStartTime = mono->runStartTime;
  CopyClockedData(other);
  if (mono) triggered = mono->triggered;
}

// Returns false when there are no dialogs or the user cancels, and true otherwise, even if the
// width stays the same. A width of zero or fewer ticks brings the alert and is replaced by
// kFallbackPulseWidth. The comparison is in ticks, so rewriting the same time in other units
// causes no Reset.
bool T74123::EditPulseWidth(CCktDoc* doc, std::string_view illegal) {
  LogicDialogs* dialogs = GetLogicDialogs();
  if (!dialogs) return false;
  const std::optional<std::string> text = dialogs->EditPulseWidth(pulseWidth.GetText());
  if (!text) return false;
  const std::int64_t before = pulseWidth.GetTicks();
  pulseWidth.SetText(*text);
  if (pulseWidth.GetTicks() <= 0) {
    platform::Alert(illegal);
    pulseWidth.SetText(std::string(kFallbackPulseWidth));
  }
  if (pulseWidth.GetTicks() != before) Reset(doc, nullptr, false);
  return true;
}

void T74123::EditTriggering() {
  CCktDoc* doc = GetDocument();
  if (EditPulseWidth(doc, kIllegalPulseWidth) && doc) doc->SetModifiedFlag();
}

void T74123::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  triggered = 0;
}

void T74123::ApplyEvent(const CLogicEvent& event, CCktDoc* doc, QPainter* dc) {
  TDynDevModel::ApplyEvent(event, doc, dc);
  // Q's own rise: Q' may fall sooner than Q rises on a retrigger, and the pulse is measured
  // from Q's rise.
  TModelPin* q = FindModelPins(kQ)[0];
  if (triggered && q && event.pin == q && q->currentLevel == 1) Evaluate(doc, dc);
}

// The order of the branches is the priority: a low Clr beats a trigger, and a new trigger beats
// posting the end of the running pulse.
void T74123::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kNames);
  if (!pins.complete) {
    ReportMissingPins(kMonostablePinsMissing);
    return;
  }
  TModelPin& q = *pins[0];
  TModelPin& qBar = *pins[1];
  const TModelPin& clr = *pins[2];
  const TModelPin& a = *pins[3];
  const TModelPin& b = *pins[4];
  // An edge counts from whatever other level came before, so an input going from unknown (-1) to 1
  // is a rise. Steady inputs give no edge and cannot start a pulse.
  const bool aFell = a.logicLevel == 0 && a.previousInputLevel != 0;
  const bool bRose = b.logicLevel == 1 && b.previousInputLevel != 1;
  const bool clrRose = clr.logicLevel == 1 && clr.previousInputLevel != 1;
  const std::int64_t now = Now(doc);
  if (clr.logicLevel == 0) {
    // A pulse whose end is posted: committing Q high again makes the clear a change that
    // pre-empts the posted end.
    if (!triggered && q.currentLevel == 1 && q.scheduledTime > now + q.GetFallDelay()) {
      q.storedLevel = 1;
      qBar.storedLevel = 0;
    }
    triggered = 0;
    Drive(q, 0);
    Drive(qBar, 1);
  } else if (a.logicLevel == 0 && b.logicLevel == 1 && clr.logicLevel == 1 &&
             (aFell || bRose || clrRose)) {
    Drive(q, 1);
    Drive(qBar, 0);
    triggered = 1;
  } else if (triggered && q.currentLevel == 1 && doc) {
    // With a width of 100 ticks, a rise seen at 500 ends at 600, and Q' follows
    // kComplementLagTicks later. Clearing triggered stops the next evaluation from posting a
    // second end. The early return skips UpdateOutputs, as both changes are already posted with
    // their own times.
    const std::int64_t end = now + pulseWidth.GetTicks();
    Drive(q, 0);
    Drive(qBar, 1);
    q.storedLevel = 0;
    qBar.storedLevel = 1;
    q.scheduledTime = end;
    qBar.scheduledTime = end + kComplementLagTicks;
    triggered = 0;
    PostChange(doc, q, 0, q.scheduledTime);
    PostChange(doc, qBar, 1, qBar.scheduledTime);
    return;
  }
  Drive(qBar, LogicNot(q.outputLevel));
  LatchInputs();
  UpdateOutputs(doc);
}

}  // namespace skemora
