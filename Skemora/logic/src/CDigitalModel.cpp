// The digital model base: life, pin drive, output scheduling, events, reset, the edit forms,
// fan-out, power and the violation report.
#include "skemora/CDigitalModel.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorDialogs.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/DigitalDeviceKinds.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CDigitalModel, "CBehavior")

namespace {

// EstimatePower counts 1e10 ticks to the second, so this limit is 100 microseconds. A longer delay
// is reported but still scheduled.
constexpr std::int64_t kSuspiciousDelayTicks = 1'000'000;
// The two run modes that need the view's step timer. Mode 0 is the pause that the forms and
// reports set.
constexpr int kFastStepMode = 1;
constexpr int kSlowStepMode = 2;
constexpr double kSupplyVolts = 5.0;
constexpr int kDeviceTypeStrongLowOutputs = 165;

// Both fan-out texts take two strings and then two numbers, in the order in which Printf passes
// them. A changed placeholder has to be matched there.
constexpr const char* kFanOutSource =
    "Fan out violation device %s, name=%s: Ioh: %f, cannot source %f.\n Continue?";
constexpr const char* kFanOutSink =
    "Fan out violation device %s, name=%s: Iol: %f, cannot sink %f.\n Continue?";
constexpr const char* kUnknownLibrary =
    "Library %s is not known.  It is assumed to be a TTL type for power calculation.  If you "
    "wish to change this for future power calculations, then append CMOS to the library name.";
constexpr std::string_view kViolationTail =
    ".\nSee Digital Simulation Options in the Simulation Menu for error reporting and processing "
    "options.\nContinue with Simulation?";

// The bounds belong to the range: levels run from -2 to 1, strengths from 0 to 4.
bool DriveInRange(std::int32_t level, std::int32_t strength) {
  return level >= -2 && level <= 1 && strength >= 0 && strength <= 4;
}

// Tells the user but does not stop or correct anything; the callers go on with the value as it is.
void CheckDrive(std::int32_t level, std::int32_t strength) {
  if (!DriveInRange(level, strength)) platform::Alert(kWireValueMessage);
}

// A byte level of a forced or initial value: 255 is -1, 254 is -2.
std::int32_t ByteLevel(std::uint8_t level) { return static_cast<std::int8_t>(level); }

// Formats twice: the first pass has no buffer and just measures, the second fills a string of that
// length. A formatting error gives an empty text.
std::string Printf(const char* format, const std::string& a, const std::string& b, double x,
                   double y) {
  const int size = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str(), x, y);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  // The extra byte is for the terminating null, which lands on the string's own terminator.
  std::snprintf(text.data(), text.size() + 1, format, a.c_str(), b.c_str(), x, y);
  return text;
}

// The document of a model: its own, else its part's.
CCktDoc* DocumentOf(const CBehavior& model) {
  if (CCktDoc* doc = model.GetDocument()) return doc;
  const CPart* part = model.GetPart();
  return part ? part->GetDocument() : nullptr;
}

// Sets the driven, stored, previous and wire-side values together, so that nothing from an earlier
// run can look like a change or a pending output after a reset.
void SetEveryLevel(TModelPin& pin, std::int32_t level, std::int32_t strength) {
  pin.outputLevel = pin.previousInputLevel = pin.currentLevel = pin.storedLevel = level;
  pin.logicLevel = static_cast<std::int16_t>(level);
  pin.outputStrength = pin.storedStrength = pin.currentStrength = strength;
  pin.logicStrength = static_cast<std::int16_t>(strength);
}

// The run mode back after a form or report paused it, with the view's step timer.
void RestoreRunMode(CCktDoc& doc, int mode) {
  // The mode is put back even when there is no view. The timer is armed for the two step modes
  // alone, so a model edited while the run was stopped does not start it.
  doc.m_logicRunSpeed = mode;
  if (mode != kFastStepMode && mode != kSlowStepMode) return;
  if (CCktView* view = doc.GetCktView()) view->ArmLogicStep(mode);
}

}  // namespace

// ---- life ------------------------------------------------------------------------------------

CDigitalModel::CDigitalModel() {
  // The class has a modelClass of its own that hides the base's. The qualifier is needed to reach
  // the base's field; InitDefaults sets the other one.
  CBehavior::modelClass = kBehaviorDigital;
  InitDefaults();
}

// The run counters and the table of bound pins are not taken over. That table points at the
// source's pins, so the copy has to bind its own on first use.
CDigitalModel::CDigitalModel(const CDigitalModel& other)
    : CBehavior(other),
      classID(other.classID),
      OverrideDefaultDelays(other.OverrideDefaultDelays),
      OverrideDefaultICs(other.OverrideDefaultICs),
      CapIn(other.CapIn),
      CPD(other.CPD),
      staticI(other.staticI),
      Iih(other.Iih),
      Iil(other.Iil),
      Ioh(other.Ioh),
      Iol(other.Iol),
      // The library editor's copy keeps the legacy number too.
      auxValue(Behaviors().libraryEditorRules ? other.auxValue : 0),
      devID(other.devID),
      modelClass(other.modelClass),
      auxCode(other.auxCode),
      libraryID(other.libraryID),
      libraryClass(other.libraryClass),
      libraryName(other.libraryName),
      modelClassName(other.modelClassName) {}

CDigitalModel::~CDigitalModel() = default;

// Delays are overridden from the start but initial conditions are not, so Reset passes over the
// pins' own initial values until OverrideDefaultICs is set.
void CDigitalModel::InitDefaults() {
  classID = 0;
  modelClass = 0;
  libraryClass = 0;
  auxCode = 0;
  auxValue = 0;
  // Numbers only: the texts are empty and not given.
  Iol.SetReal(1.0);
  Iol.SetText("");
  // Sourced current is negative by convention here. CheckFanOut compares -Ioh, by default 1, with
  // the sum of the inputs' Iih.
  Ioh.SetReal(-1.0);
  Ioh.SetText("");
  libraryID = -1;
  OverrideDefaultDelays = 1;
  OverrideDefaultICs = 0;
  evaluationCount = 0;
  pinChangeCount = 0;
}

// Takes over the other model's data but stays in its own document: the pointer is saved around the
// base copy, which could otherwise replace it.
void CDigitalModel::CopyModelData(const CDigitalModel& other) {
  if (&other == this) return;
  CCktDoc* own = document_;
  CBehavior::CopyFrom(other);
  document_ = own;
  classID = other.classID;
  OverrideDefaultDelays = other.OverrideDefaultDelays;
  OverrideDefaultICs = other.OverrideDefaultICs;
  auxCode = other.auxCode;
  CapIn = other.CapIn;
  CPD = other.CPD;
  staticI = other.staticI;
  Iih = other.Iih;
  Iil = other.Iil;
  Ioh = other.Ioh;
  Iol = other.Iol;
  devID = other.devID;
  libraryClass = other.libraryClass;
  libraryName = other.libraryName;
  libraryID = other.libraryID;
  modelClass = other.modelClass;
  // The base copy may have changed the pins, so the next LogicPins call has to bind them again.
  InvalidatePins();
}

// A source that is not digital gives just the base part, and the digital fields keep their values.
// The pins are invalidated again at the end to cover that path too.
CBehavior* CDigitalModel::CopyFrom(const CBehavior& other) {
  if (const auto* digital = dynamic_cast<const CDigitalModel*>(&other))
    CopyModelData(*digital);
  else
    CBehavior::CopyFrom(other);
  InvalidatePins();
  return this;
}

// ---- pins ------------------------------------------------------------------------------------

const std::vector<TModelPin*>& CDigitalModel::LogicPins() const {
  // The table is rebuilt when it was dropped or when the pin list has changed since. Otherwise the
  // call costs two comparisons, which matters because the other methods fetch their pins through
  // it.
  if (!pinsBound_ || boundChanges_ != pins.GetChangeCount()) {
    logicPins_.clear();
    const bool plain = HasPlainLogicPins();
    plainApply_ = HasPlainApplyEvent();
    for (CElementInList* e : pins.Slots()) {
      auto* pin = dynamic_cast<TModelPin*>(e);
      // The mark is cleared as well as set, so a pin that now belongs to another model does not
      // keep this one as its plain owner.
      if (pin) pin->plainLogicOwner = plain && pin->owner == this ? this : nullptr;
      // Empty slots, and elements that are not logic pins, go in as null to keep the numbering
      // equal to the list's. For slots A, empty, B the pin B stays at index 2. Users of the table
      // therefore have to check for null.
      logicPins_.push_back(pin);
    }
    std::copy_n(logicPins_.begin(), std::min(logicPins_.size(), kRunPins), runPins_);
    // The count is one byte wide. A list of 300 pins stores 255 instead of wrapping round to 44.
    runPinCount_ = static_cast<std::uint8_t>(std::min<std::size_t>(logicPins_.size(), 255));
    boundChanges_ = pins.GetChangeCount();
    // Set before BindNamedPins, so that a request for pins from there finds the finished table
    // instead of starting the binding again.
    pinsBound_ = true;
    ++lookups_;
    InvalidateScheduleDelays();
    BindNamedPins();
  }
  return logicPins_;
}

void CDigitalModel::PrefetchModelLines() const {
  // Nothing of the model is read here: each line is asked for by its address alone.
  __builtin_prefetch(this);
  // The pin list's change count (its last field), which LogicPins compares first.
  __builtin_prefetch(reinterpret_cast<const char*>(&pins) + sizeof(pins) - 1);
  __builtin_prefetch(&evalQueuedIn);
  __builtin_prefetch(&pinChangeCount);
}

// Works on the table as it was last bound and does not bind it, so a model that has not been bound
// yet gets no hints.
void CDigitalModel::PrefetchBoundPins() const {
  if (!pinsBound_) return;
  // The short array inside the model serves when the pins fit into it; a longer list is read from
  // the vector.
  const std::span<TModelPin* const> bound =
      runPinCount_ <= kRunPins ? std::span<TModelPin* const>(runPins_, runPinCount_)
                               : std::span<TModelPin* const>(logicPins_);
  for (const TModelPin* pin : bound)
    if (pin) PrefetchLogicFields(pin);
  if (boundPin_) PrefetchDriveFields(boundPin_);
}

// An index below zero or past the end gives null, as an empty slot does, so callers need just one
// check.
TModelPin* CDigitalModel::GetLogicPin(int index) const {
  const std::span<TModelPin* const> all = RunPins();
  return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)]
                                                            : nullptr;
}

// Reports the level the pin drives now, set by ApplyEvent, and not the stored level still waiting
// for its event. A pin that is no logic pin reads as level -2 with strength 0.
void CDigitalModel::GetPinOutput(const CBehPin& pin, std::int16_t& level,
                                 std::int16_t& strength) const {
  const auto* logic = dynamic_cast<const TModelPin*>(&pin);
  if (!logic) {
    level = -2;
    strength = 0;
    return;
  }
  CheckDrive(logic->currentLevel, logic->currentStrength);
  level = static_cast<std::int16_t>(logic->currentLevel);
  strength = static_cast<std::int16_t>(logic->currentStrength);
}

bool CDigitalModel::SetPinInput(CBehPin& pin, std::int16_t level, std::int16_t strength) {
  CheckDrive(level, strength);
  // Worked out before the new values overwrite the old. A pin of direction 1 takes the values as
  // well but does not report a change: going from 0 to 1 returns false there and true on an input.
  const bool changed =
      (pin.logicLevel != level || pin.logicStrength != strength) && pin.direction != 1;
  pin.logicLevel = level;
  pin.logicStrength = strength;
  return changed;
}

void CDigitalModel::StorePinValue(CBehPin& pin, std::int16_t level, std::int16_t strength) {
  CheckDrive(level, strength);
  pin.logicLevel = level;
  pin.logicStrength = strength;
}

// A pin can be tied to a wire inside a subcircuit and to one on the sheet. Both are queued,
// because a new level has to reach either side.
void CDigitalModel::QueuePinWires(const TModelPin& pin, CCktDoc* doc) {
  if (!doc) return;
  if (pin.subWire) doc->AddPendingDevice(pin.subWire);
  if (CWire* wire = pin.GetWire()) doc->AddPendingDevice(wire);
}

void CDigitalModel::CreatePinsForClass() {
  // The class number wins and the device type is used when it is 0. The lookup comes before the
  // old pins are deleted, so an unknown class leaves the model with the pins it had.
  const DigitalDeviceEntry* entry = DeviceTableLookup(classID != 0 ? classID : deviceType);
  if (!entry) return;
  pins.DeleteAll();
  pins.SetSize(entry->GetPinCount());
  for (int i = 0; i < entry->GetPinCount(); ++i) {
    const DigitalDevicePin& row = entry->pins[static_cast<std::size_t>(i)];
    auto* pin = new TModelPin;
    pin->name = row.name;
    pin->symbolPin = row.name;
    pin->ordinal = i;
    pin->active = 1;
    pin->pinClass = 2;
    pin->direction = row.direction;
    pin->isInverted = row.inverted ? 1 : 0;
    pin->isTriState = row.triState ? 1 : 0;
    pin->isOpenCollector = row.openCollector ? 1 : 0;
    pin->isDynamic = row.dynamic ? 1 : 0;
    pin->owner = this;
    pin->SetDocument(document_);
    pin->Retain();
    pins.SetAt(i, pin);
  }
  // The bound table still points at the pins deleted above.
  InvalidatePins();
}

void CDigitalModel::SetPinNamesFromClass() {
  if (Behaviors().libraryEditorRules) {
    // The library editor names by its own kinds of the class alone, labels too, and tells of
    // every pin of the kind the model lacks. A name the kind spells in other letter cases
    // stays as it is: the pin rows the schematic control wrote keep their names.
    const BehaviorsContext& behaviors = Behaviors();
    const DigitalDeviceKind* kind =
        behaviors.digitalKinds
            ? FindDigitalKind(*behaviors.digitalKinds, static_cast<std::uint16_t>(classID))
            : nullptr;
    if (!kind) return;
    // Goes over the kind's pins, not the model's. With 14 pins in the kind and 12 in the model,
    // the last two bring an alert each, and the first 12 are still named.
    for (int i = 0; i < kind->pinCount; ++i) {
      if (i >= pins.GetSize()) {
        platform::Alert("Problem with pins in " + std::string(kind->name));
        continue;
      }
      if (CBehPin* pin = pins.GetAt(i)) {
        pin->symbolPin = std::string(kind->pinNames[static_cast<std::size_t>(i)]);
        // A pin called "clk" keeps that name where the kind says "CLK", while its symbol label
        // takes the kind's spelling.
        if (!platform::IEquals(pin->name, pin->symbolPin)) pin->name = pin->symbolPin;
      }
    }
    InvalidatePins();
    return;
  }
  const DigitalDeviceEntry* entry = DeviceTableLookup(classID != 0 ? classID : deviceType);
  if (!entry) return;
  // Stops at the shorter of the two. Pins beyond the table's row keep their names, and no alert is
  // given on this path.
  const int n = std::min(pins.GetSize(), entry->GetPinCount());
  for (int i = 0; i < n; ++i)
    if (CBehPin* pin = pins.GetAt(i)) pin->name = entry->pins[static_cast<std::size_t>(i)].name;
  InvalidatePins();
}

// Changes pins of class 0 alone; a class given earlier stays.
void CDigitalModel::MarkPinsDigital() {
  for (CElementInList* e : pins.Slots())
    if (auto* pin = static_cast<CBehPin*>(e); pin && pin->pinClass == 0) pin->pinClass = 2;
}

// Empty slots are passed over, and a list without pins gives 0, the lowest strength.
std::int32_t CDigitalModel::MaxWireStrength(std::span<TModelPin* const> list) {
  std::int32_t strongest = 0;
  for (const TModelPin* pin : list)
    if (pin) strongest = std::max<std::int32_t>(strongest, pin->logicStrength);
  return strongest;
}

// Looks at directions 0 and 2. It is not a pure query: a pin on a subcircuit wire first takes over
// that wire's strength, so the maximum rests on fresh values.
std::int32_t CDigitalModel::MaxInputStrength() {
  std::int32_t strongest = 0;
  for (TModelPin* pin : LogicPins()) {
    if (!pin || (pin->direction != 0 && pin->direction != 2)) continue;
    if (pin->subWire) pin->logicStrength = pin->subWire->logicStrength;
    strongest = std::max<std::int32_t>(strongest, pin->logicStrength);
  }
  return strongest;
}

// ---- scheduling and events -----------------------------------------------------------------

void CDigitalModel::ScheduleOutput(int pinIndex, CCktDoc* doc) {
  // Posts the pin's stored level as an event after the delay that fits the transition. With a
  // clock of 100, a current level of 0, a stored 1 and a rise delay of 30, the event falls due at
  // 130. The pin itself changes when ApplyEvent runs.
  TModelPin* pin = GetLogicPin(pinIndex);
  if (!pin || !doc) return;
  std::int64_t rise = 0, fall = 0;
  pin->GetScheduleDelays(rise, fall);
  const std::int32_t now = pin->storedLevel;
  const std::int32_t was = pin->currentLevel;
  // The longer delay stands for cases the chain below does not name, such as a change from -1 to
  // -2. Leaving 0 for a negative level counts as a rise, leaving 1 as a fall.
  std::int64_t delay = std::max(rise, fall);
  if (now == 0)
    delay = fall;
  else if (now == 1)
    delay = rise;
  else if (now < 0 && was == 0)
    delay = rise;
  else if (now < 0 && was == 1)
    delay = fall;
  if (delay < 0 || delay > kSuspiciousDelayTicks) ReportViolation(kSuspiciousDelay);
  // Times are 64-bit ticks; a sum beyond their range stays at the end of time.
  std::int64_t due = 0;
  if (__builtin_add_overflow(doc->m_logicTime, delay, &due))
    due = delay < 0 ? INT64_MIN : INT64_MAX;
  // The pin keeps the same time as its event, so the two can be matched later.
  pin->scheduledTime = due;
  CLogicEvent event;
  event.time = due;
  event.pin = pin;
  event.level = pin->storedLevel;
  event.strength = pin->storedStrength;
  event.kind = 0;
  doc->GetEventList().Post(event);
}

// An event without a pin asks for an evaluation of the model. One with a pin puts the scheduled
// level on it and queues its wires. An event that changes nothing, or that lies ahead of the
// document's clock, has no effect and is not counted.
void CDigitalModel::ApplyEvent(const CLogicEvent& event, CCktDoc* doc, QPainter* dc) {
  if (!event.pin) {
    Evaluate(doc, dc);
    return;
  }
  TModelPin& pin = *event.pin;
  if (event.level == pin.currentLevel && event.strength == pin.currentStrength) return;
  if (doc && event.time > doc->m_logicTime) return;
  QueuePinWires(pin, doc);
  pin.currentLevel = event.level;
  pin.currentStrength = event.strength;
  // A forced value goes over the event's, so a faulty pin stays at its forced level whatever the
  // model puts out. A stored byte of 255 becomes level -1.
  if (pin.forcedGiven && useFaults) {
    pin.currentLevel = ByteLevel(pin.forcedLevel);
    pin.currentStrength = pin.forcedStrength;
  }
  // EstimatePower turns this count into a switching rate.
  ++pinChangeCount;
}

// Events hold plain pointers to pins. They have to be removed while the pins still exist, or the
// queue would keep pointers to deleted ones.
void CDigitalModel::CancelPendingEvents() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  for (TModelPin* pin : LogicPins())
    if (pin) doc->GetEventList().RemoveEventsFor(pin);
}

// Sets the pins to their starting state without posting events. For a pin that is not an input, a
// forced value beats its own initial value, which beats the run's mode. Without a document the
// default run options apply.
void CDigitalModel::Reset(CCktDoc* doc, QPainter*, bool noQueue) {
  evaluationCount = 0;
  pinChangeCount = 0;
  const DigitalRunOptions options = doc ? doc->m_runOptions : DigitalRunOptions{};
  // The start for modes without a case below. Mode 3 is one of them, as its levels are drawn pin
  // by pin in the loop.
  std::int32_t level = -1, strength = 0;
  switch (options.initialStateMode) {
    case 0:
      level = 0, strength = 3;
      break;
    case 1:
      level = 1, strength = 2;
      break;
    case 2:
      level = -2, strength = 0;
      break;
    case 4:
      level = ByteLevel(options.initialLevel), strength = options.initialStrength;
      break;
    default:
      break;
  }
  for (TModelPin* pin : LogicPins()) {
    if (!pin) continue;
    // Inputs do not follow the mode: they start at level -2 with strength 0, no scheduled time and
    // no queued wires, and wait for what their wires bring.
    if (pin->direction == 0) {
      pin->scheduledTime = -1;
      SetEveryLevel(*pin, -2, 0);
      continue;
    }
    if (deviceType == kDeviceTypeStrongLowOutputs && pin->direction == 1) {
      SetEveryLevel(*pin, 0, 3);
      continue;
    }
    std::int32_t l = level, s = strength;
    // Three conditions have to hold: the run does not ignore initial conditions, the model
    // overrides the defaults, and this pin has a valid value. Such a value keeps its own strength,
    // also on a pin of direction 2.
    if (!options.ignoreModelICs && OverrideDefaultICs && pin->initialValue.valid) {
      l = ByteLevel(pin->initialValue.level);
      s = pin->initialValue.strength;
    } else {
      if (options.initialStateMode == 3) {
        const int bit = doc ? doc->m_logic.RandomBit() : 0;
        // The strengths match modes 0 and 1: a drawn 0 gets strength 3, a drawn 1 gets strength 2.
        l = bit, s = bit ? 2 : 3;
      }
      if (pin->direction == 2) s = 1;
    }
    // Comes last so that it goes over whatever was chosen above.
    if (pin->forcedGiven && useFaults) {
      l = ByteLevel(pin->forcedLevel);
      s = pin->forcedStrength;
    }
    SetEveryLevel(*pin, l, s);
    if (!noQueue) QueuePinWires(*pin, doc);
  }
}

// ---- forms -----------------------------------------------------------------------------------

void CDigitalModel::EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) {
  part = forPart;
  changed = false;
  BehaviorDialogs* dialogs = Behaviors().dialogs;
  if (!dialogs) return;
  // The form works on a clone. If it is cancelled the clone is dropped and the model is as it was.
  std::unique_ptr<CDigitalModel> clone(static_cast<CDigitalModel*>(Clone()));
  const int runMode = doc ? doc->m_logicRunSpeed : 0;
  // Holds the run while the form is open. The mode is put back at the end whether or not the form
  // was accepted.
  if (doc) doc->m_logicRunSpeed = 0;
  DigitalModelEdit edit;
  edit.model = clone.get();
  edit.refName = forPart ? forPart->GetRefName() : refname;
  if (dialogs->EditDigitalModel(edit)) {
    // Cleared before the copy, so that no wire link of the clone can come across. The part links
    // its pins again below.
    clone->ClearPinWires();
    CopyFrom(*clone);
    if (doc) doc->SetModifiedFlag(true);
    if (forPart) {
      forPart->SetRefName(edit.refName, false);
      forPart->RelinkPins();
    }
    if (doc) doc->m_bWiresDirty = 1;
    spareFlag = 1;  // the behaviour's changed mark
    changed = true;
  }
  if (doc) RestoreRunMode(*doc, runMode);
}

// The model is changed in place and not replaced, so the out pointer is set to null.
void CDigitalModel::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) {
  if (out) *out = nullptr;
  bool changed = false;
  EditProperties(doc, forPart, changed);
}

void CDigitalModel::EditDefects() {
  BehaviorDialogs* dialogs = Behaviors().dialogs;
  if (!dialogs) return;
  CCktDoc* doc = DocumentOf(*this);
  // A protected document can refuse here; this comes before the clone is made, so nothing has
  // changed.
  if (!UnlockProtectedEdit(*dialogs, doc)) return;
  std::unique_ptr<CDigitalModel> clone(static_cast<CDigitalModel*>(Clone()));
  DeviceDefectsEdit edit;
  edit.pinOwner = clone.get();
  edit.useDefects = useFaults != 0;
  edit.passwordEnabled = doc && doc->isPasswordEnabled;
  edit.passwordEntered = doc && doc->m_bPasswordGiven;
  if (!dialogs->EditDigitalDefects(edit)) return;
  // Pins are matched by index, and just the three forced fields come back. Whatever else differs
  // in the clone is dropped with it.
  for (int i = 0; i < pins.GetSize(); ++i) {
    TModelPin* mine = GetLogicPin(i);
    const TModelPin* edited = clone->GetLogicPin(i);
    if (!mine || !edited) continue;
    mine->forcedGiven = edited->forcedGiven;
    mine->forcedLevel = edited->forcedLevel;
    mine->forcedStrength = edited->forcedStrength;
  }
  useFaults = edit.useDefects ? 1 : 0;
  TakeDefectsPasswordSettings(edit, doc);
  if (doc) doc->SetModifiedFlag(true);
}

// ---- fan-out ---------------------------------------------------------------------------------

void CDigitalModel::GetPinCurrents(const TModelPin& pin, double& low, double& high) const {
  const auto* model = dynamic_cast<const CDigitalModel*>(pin.owner);
  if (!model) model = this;
  if (pin.direction == 1) {
    low = model->Iol.GetDouble();
    high = model->Ioh.GetDouble();
  } else {
    low = model->Iil.GetDouble();
    high = model->Iih.GetDouble();
  }
}

// Adds to the sums without clearing them, so the caller sets their start. The pin itself, pins of
// direction 1 and owners that are not digital add nothing.
void CDigitalModel::SumInputLoads(const TModelPin& pin, double& sumLow, double& sumHigh) const {
  const CWire* wire = pin.GetWire();
  if (!wire) return;
  for (const CBehPin* other : wire->GetModelPins()) {
    if (!other || other == &pin || other->direction == 1) continue;
    const auto* model = dynamic_cast<const CDigitalModel*>(other->owner);
    if (!model) continue;
    sumLow += model->Iil.GetDouble();
    sumHigh += model->Iih.GetDouble();
  }
}

bool CDigitalModel::CheckFanOut() {
  CCktDoc* doc = DocumentOf(*this);
  // Gives the abort flag a place when the model has no document, so the loop needs no second path.
  LogicContext scratch;
  bool& aborted = doc ? doc->m_logic.RunAbortFlag : scratch.RunAbortFlag;
  const double ioh = Ioh.GetDouble();
  const double iol = Iol.GetDouble();
  double sumLow = 0.0, sumHigh = 0.0;
  bool asked = false;
  for (TModelPin* pin : LogicPins()) {
    if (!pin || !(pin->direction == 1 || (pin->direction == 2 && !aborted))) continue;
    SumInputLoads(*pin, sumLow, sumHigh);
    // Ioh is negative: at -0.4 the pin can source 0.4, so loads of 0.5 bring the question. An Ioh
    // of 0 counts as no limit given.
    if (-ioh < sumHigh && ioh != 0.0) {
      asked = true;
      if (platform::ShowMessage(Printf(kFanOutSource, modelname, refname, -ioh, sumHigh), "Warning",
                                platform::Buttons::YesNo,
                                platform::Icon::Warning) == platform::Answer::No)
        aborted = true;
    }
    // Input low currents are negative too. With an Iol of 8, loads that sum to -10 need 10 and
    // bring the question. Once the run is to be aborted this is not asked.
    if (-sumLow > iol && iol != 0.0 && !aborted) {
      asked = true;
      if (platform::ShowMessage(Printf(kFanOutSink, modelname, refname, iol, -sumLow), "Warning",
                                platform::Buttons::YesNo,
                                platform::Icon::Warning) == platform::Answer::No)
        aborted = true;
    }
  }
  // Tells whether a question was shown, not how it was answered; the answer No is in the abort
  // flag.
  return asked;
}

// ---- power -----------------------------------------------------------------------------------

LibraryFamily CDigitalModel::ClassifyLibraryFamily(std::string_view name) {
  static constexpr std::string_view kCmos[] = {"ABT",           "ABTH", "ABTR", "AC",  "ACT",
                                               "Advanced CMOS", "FCT",  "HC",   "HCT", "HCU"};
  static constexpr std::string_view kTtl[] = {"ALS", "AS", "F", "Generic",
                                              "L",   "LS", "S", "Standard TTL"};
  // Exact names are tried before parts of names. The search for parts heeds letter case, hence the
  // upper-case copy. It looks for TTL first, so a name that holds both words counts as TTL.
  const std::string upper = platform::AsciiUpper(name);
  for (std::string_view known : kCmos)
    if (platform::IEquals(upper, known)) return LibraryFamily::kCMOS;
  for (std::string_view known : kTtl)
    if (platform::IEquals(upper, known)) return LibraryFamily::kTTL;
  if (upper.find("TTL") != std::string::npos) return LibraryFamily::kTTL;
  if (upper.find("CMOS") != std::string::npos) return LibraryFamily::kCMOS;
  // A string_view need not end in a null, which %s relies on, so the name is copied first.
  const std::string text(name);
  const int size = std::snprintf(nullptr, 0, kUnknownLibrary, text.c_str());
  std::string message(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(message.data(), message.size() + 1, kUnknownLibrary, text.c_str());
  platform::Alert(message);
  return LibraryFamily::kTTL;
}

double CDigitalModel::GetAverageLoadCapacitance() const {
  double sum = 0.0;
  int driving = 0;
  for (const TModelPin* pin : LogicPins()) {
    if (!pin || pin->direction == 0) continue;
    // Counted before the wire is looked up, so an unconnected driving pin lowers the average. Two
    // driving pins, one of them with three loads of 5, give 15 / 2 = 7.5.
    ++driving;
    const CWire* wire = pin->GetWire();
    if (!wire) continue;
    for (const CBehPin* other : wire->GetModelPins()) {
      if (!other || other == pin || other->direction == 1) continue;
      if (const auto* model = dynamic_cast<const CDigitalModel*>(other->owner))
        sum += model->CapIn.GetDouble();
    }
  }
  return driving == 0 ? 0.0 : sum / driving;
}

void CDigitalModel::EstimatePower(double& staticPower, double& dynamicFactor, double& total,
                                  std::int64_t elapsed) const {
  ClassifyLibraryFamily(libraryName);
  // For other library classes the three results are not written, so the caller has to set them
  // beforehand.
  if (libraryClass != 0 && libraryClass != 1) return;
  staticPower = kSupplyVolts * staticI.GetDouble();
  if (libraryClass == 0) {
    dynamicFactor = 0.0;
    total = staticPower;
    return;
  }
  const double squared = kSupplyVolts * kSupplyVolts;
  const double load = GetAverageLoadCapacitance();
  const double cpd = CPD.GetDouble();
  dynamicFactor = squared * load + squared * cpd;
  // With no time elapsed there is no rate to work out, and the division below would be by zero.
  // The total is then the static power.
  if (elapsed <= 0) {
    total = staticPower;
    return;
  }
  // Ticks to seconds. With 10,000,000 ticks elapsed this is 0.001, so 1000 pin changes make a rate
  // of one million per second.
  const double seconds = static_cast<double>(elapsed) / 1e10;
  // Load capacitance is charged at the rate of pin changes, the device's own CPD at the rate of
  // evaluations.
  total = squared * load * (pinChangeCount / seconds) +
          squared * cpd * (evaluationCount / seconds) + staticPower;
}

// ---- violations ------------------------------------------------------------------------------

void CDigitalModel::ReportViolation(std::string_view kind) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  const int runMode = doc->m_logicRunSpeed;
  // The run is held before anything is shown. If it is already marked to abort, the report ends on
  // the next line and the mode stays 0.
  doc->m_logicRunSpeed = 0;
  if (doc->m_logic.RunAbortFlag) return;
  CPart* own = GetPart();
  std::string device = refname;
  if (own && !own->IsSubcircuit()) device += " (" + own->m_parttitle + ")";
  // Goes outward through the enclosing models, so a device inside a subcircuit reads like "U3
  // within X1 (title)", with the innermost first.
  for (const CBehavior* outer = parent; outer; outer = outer->parent)
    device += " within " + outer->refname + " (" + outer->title + ")";
  const std::string message =
      std::string(kind) + " violation in device " + device + std::string(kViolationTail);
  // With alerts switched off nobody is asked and the run goes on. The answer No sets the abort
  // flag and leaves the run mode at 0.
  if (doc->m_runOptions.alertOnViolations &&
      platform::ShowMessage(message, "Warning", platform::Buttons::YesNo,
                            platform::Icon::Warning) == platform::Answer::No) {
    doc->m_logic.RunAbortFlag = true;
    return;
  }
  RestoreRunMode(*doc, runMode);
  CCktDoc* partDoc = own ? own->GetDocument() : nullptr;
  // Only a part in a top-level document is shown to the user. A set partDoc also means that own is
  // not null, which the lines below rely on.
  if (!partDoc || partDoc->isSubcircuit) return;
  for (CElementInList* e : partDoc->parts.Slots())
    if (e) e->SetMark(0);
  // The old marks and selection go first, so that the part at fault is the one thing selected.
  partDoc->selection.RemoveAll();
  partDoc->SelectElement(own);
  if (partDoc->m_pViewSeam) own->Invalidate(partDoc->m_pViewSeam, nullptr, false);
}

}  // namespace skemora
