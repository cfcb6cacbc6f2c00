/*
 * Turns clicks on the toggle, keypad and DIP switch parts into port values and pin levels. The
 * shared click handler tests the point, hands an inside click to the class's ClickInside, runs
 * AfterClick and then compares the port value with the one before. The classes save the pins'
 * levels as stored levels before they move a pin, and the strobed keypad also posts a pulse to the
 * document's event list. The constructors set the geometry, and the registration at the end covers
 * the other port parts too.
 */
#include "skemora/InputParts.h"

#include <algorithm>
#include <string>

#include "platform/Archive.h"
#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLogicEvent.h"
#include "skemora/PartClasses.h"
#include "skemora/PortModels.h"
#include "skemora/TModelPin.h"
#include "PortPartKit.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TToggle, "TPort")
SKEMORA_IMPLEMENT_CLASS(TKeypadPort, "TPort")
SKEMORA_IMPLEMENT_CLASS(TKeypadPortNew, "TPort")
SKEMORA_IMPLEMENT_CLASS(TDIP8, "TPort")

namespace {

using port_part_kit::kStrong;
using port_part_kit::u;
// The data pins are 0 to 3, so the strobe's index equals their count; the strobed click relies on
// this.
constexpr int kStrobePin = 4;
constexpr int kDataPins = 4;

// Every model pin keeps its present level as its stored one.
void StoreCurrentLevels(TPortModel& model) {
  for (TModelPin* pin : model.LogicPins())
    if (pin) pin->storedLevel = pin->currentLevel;
}

}  // namespace

// ---- The shared click ------------------------------------------------------------------------

void TInputPart::Layout(int boundsBottom, int bodyBottom, bool inputBoxes) {
  // SetModelCode is virtual, so Layout has to be called from the concrete class's constructor:
  // during a base constructor the base's version would run. The outline is one unit wider than the
  // body, which leaves room for the leads on the right.
  SetModelCode();
  if (inputBoxes) SetBoxLayout(6 * u, 5 * u, CRect{u, u, 0, 0});
  outline = CRect{0, 0, 5 * u, boundsBottom};
  bodyBox = CRect{0, 0, 4 * u, bodyBottom};
  isDriving = 1;
}

void TInputPart::OnPortClick(QPainter*, int x, int y, bool& notHandled, bool& changed,
                             int outsideCheck, CCktView*) {
  // With outsideCheck set, an outside click opens the properties, and passClick must be 1 before
  // that call because the port's edit only acts then. Otherwise an outside click, a marked part or
  // a missing model is reported as notHandled. AfterClick runs in every case that has a model.
  notHandled = false;
  changed = false;
  TPortModel* model = Model();
  const std::int64_t before = model ? model->portValue : 0;
  const CRect area = Placed(ClickArea());
  const bool inside = PointInRect(area, x, y);
  if (outsideCheck && !inside) {
    passClick = 1;
    EditProperties(nullptr, GetDocument());
    Refresh();
  } else {
    passClick = 0;
    if (!inside || GetMark() || !model)
      notHandled = true;
    else
      ClickInside(*model, x, y, changed);
  }
  if (!model) return;
  AfterClick(*model);
  if (model->portValue != before) changed = true;
}

// ---- TToggle ---------------------------------------------------------------------------------

TToggle::TToggle() { Layout(3 * u, 3 * u, true); }
TToggle::TToggle(CCktDoc* doc) : TInputPart(doc) { Layout(3 * u, 3 * u, true); }
TToggle::TToggle(const CPartTemplate& source, CCktDoc* doc) : TInputPart(source, doc) {
  Layout(3 * u, 3 * u, true);
}
TToggle::TToggle(const TToggle& other) : TInputPart(other) {}

void TToggle::ClickInside(TPortModel& model, int, int, bool&) {
  StoreCurrentLevels(model);
  if (TModelPin* pin = model.GetLogicPin(0)) {
    const std::int32_t old = pin->currentLevel;
    // 0 becomes 1 and 1 becomes 0; any other level, such as an unknown one, becomes 1.
    pin->currentLevel = old == 0 || old == 1 ? 1 - old : 1;
    pin->storedLevel = old;
  }
  model.portValue = ReadStoredBits();
  // The model commits the moved pin when the schedule restarts at the next step.
  if (CCktDoc* doc = GetDocument()) doc->m_bDigitalStateDirty = 1;
  InvalidatePlaced(ClickArea());
}

// ---- TKeypadPort -----------------------------------------------------------------------------

TKeypadPort::TKeypadPort() { Layout(5 * u, 5 * u, true); }
TKeypadPort::TKeypadPort(CCktDoc* doc) : TInputPart(doc) { Layout(5 * u, 5 * u, true); }
TKeypadPort::TKeypadPort(const CPartTemplate& source, CCktDoc* doc) : TInputPart(source, doc) {
  Layout(5 * u, 5 * u, true);
}
// The port's copy leaves strobeWidth empty, so it is taken over here, for the strobed keypad's
// copy as well.
TKeypadPort::TKeypadPort(const TKeypadPort& other) : TInputPart(other) {
  strobeWidth = other.strobeWidth;
}

// At a spacing of 96 a point 200 right and 100 down from the area's corner is column 2, row 1: key
// 2 + 4 = 6, or 15 - 6 = 9 when inverted without level letters. The result stays within 0 to 15
// only while the click area is four by four units.
int TKeypadPort::KeyAt(int x, int y) const {
  const CRect area = Placed(ClickArea());
  const int s = GridSpacing();
  int key = (x - area.left) / s + 4 * ((y - area.top) / s);
  const CCktDoc* doc = GetDocument();
  if (inverted && !(doc && doc->m_nUseHL)) key = 15 - key;
  return key;
}

void TKeypadPort::ClickInside(TPortModel& model, int x, int y, bool&) {
  const int n = GetInternalPinCount();
  for (int i = 0; i < n; ++i)
    if (TModelPin* pin = model.GetLogicPin(i)) pin->storedLevel = pin->currentLevel;
  const int key = KeyAt(x, y);
  model.portValue = key;
  // Without internal pins the last index would be -1, so only the port value is set.
  if (n > 0) model.SetPinsFromValue(key, 0, n - 1);
  InvalidatePlaced(ClickArea());
}

// ---- TKeypadPortNew --------------------------------------------------------------------------

TKeypadPortNew::TKeypadPortNew() { Layout(); }
TKeypadPortNew::TKeypadPortNew(CCktDoc* doc) : TKeypadPort(doc) { Layout(); }
TKeypadPortNew::TKeypadPortNew(const CPartTemplate& source, CCktDoc* doc)
    : TKeypadPort(source, doc) {
  Layout();
}
TKeypadPortNew::TKeypadPortNew(const TKeypadPortNew& other) : TKeypadPort(other) {}

// Runs after TKeypadPort's constructor and replaces its five-unit outline and body by seven-unit
// ones; the input boxes and the drive flag set there stay.
void TKeypadPortNew::Layout() {
  outline = CRect{0, 0, 5 * u, 7 * u};
  bodyBox = CRect{0, 0, 4 * u, 7 * u};
  strobeWidth.SetRealFromText(kDefaultStrobeWidth);
}

void TKeypadPortNew::Serialize(platform::Archive& ar) {
  // The strobe width follows the port's record in the archive, so this order is part of the file
  // format.
  TKeypadPort::Serialize(ar);
  strobeWidth.Serialize(ar);
}

// With more than four pins a press also pulses the strobe: at logic time 1000 and a width of 500
// ticks it rises at 1000 and falls at 1500. With fewer pins there is no strobe and the key goes to
// all of them.
void TKeypadPortNew::ClickInside(TPortModel& model, int x, int y, bool& changed) {
  const int pins = model.GetPortPinCount();
  CCktDoc* doc = GetDocument();
  TModelPin* strobe = pins > kDataPins ? model.GetLogicPin(kStrobePin) : nullptr;
  if (strobe) {
    for (int i = 0; i < kStrobePin; ++i)
      if (TModelPin* pin = model.GetLogicPin(i))
        pin->outputLevel = pin->storedLevel = pin->currentLevel;
    const std::int64_t now = doc ? doc->m_logicTime : 0;
    strobe->currentLevel = 1;
    strobe->outputLevel = 0;
    strobe->storedLevel = 0;
    // Signed overflow is undefined in C++, so the end time comes from a checked add.
    std::int64_t end = 0;
    if (__builtin_add_overflow(now, static_cast<std::int64_t>(strobeWidth.GetTicks()), &end) ||
        end < 0)
      platform::Alert(std::string(kStrobeTimeExceeded));
    else
      strobe->scheduledTime = end;
    // Pressing the same key again leaves the port value equal, which the caller's comparison would
    // miss although the strobe pulses.
    changed = true;
    if (doc) {
      CLogicEvent press;
      press.pin = strobe;
      press.strength = kStrong;
      press.kind = 0;
      press.time = now;
      press.level = 1;
      doc->GetEventList().Post(press);
      CLogicEvent release = press;
      release.time = strobe->scheduledTime;
      release.level = 0;
      doc->GetEventList().Post(release);
    }
  } else {
    StoreCurrentLevels(model);
  }
  const int key = KeyAt(x, y);
  model.portValue = key;
  // The key goes into the data pins only: the strobe keeps driving its pulse, which a restart of
  // the schedule (the view's update after the press) would otherwise drop with its posted rise.
  const int written = strobe ? kDataPins : pins;
  if (written > 0) model.SetPinsFromValue(key, 0, written - 1);
  model.SetPinsStrength(kStrong, 0, pins);
  InvalidatePlaced(ClickArea());
}

// ---- TDIP8 -----------------------------------------------------------------------------------

TDIP8::TDIP8() { Layout(10 * u, 10 * u, false); }
TDIP8::TDIP8(CCktDoc* doc) : TInputPart(doc) { Layout(10 * u, 10 * u, false); }
TDIP8::TDIP8(const CPartTemplate& source, CCktDoc* doc) : TInputPart(source, doc) {
  Layout(10 * u, 10 * u, false);
}
TDIP8::TDIP8(const TDIP8& other) : TInputPart(other) {}

// At a spacing of 96, 300 below the area's top gives (300 - 48) / 96 = 2. The clamp gives the
// margins above and below to switches 0 and 7.
int TDIP8::SwitchAt(int y) const {
  const int s = GridSpacing();
  const CRect area = Placed(ClickArea());
  return std::clamp((y - s / 2 - area.top) / s, 0, 7);
}

void TDIP8::ClickInside(TPortModel& model, int, int y, bool&) {
  StoreCurrentLevels(model);
  if (TModelPin* pin = model.GetLogicPin(SwitchAt(y))) {
    const std::int32_t level = pin->currentLevel;
    // The new level goes into storedLevel too, because the port value is read from the stored
    // levels: with value 5, switching pin 1 from 0 to 1 gives 7.
    pin->storedLevel = level == 0 || level == 1 ? 1 - level : 1;
    pin->currentLevel = pin->storedLevel;
  }
  model.portValue = ReadStoredBits();
}

// ---- Registration ----------------------------------------------------------------------------

using port_part_kit::Build;

// The strings are the registry's look-up keys, so each must stay equal to its class's run-time
// name.
void RegisterPortParts() {
  SetPartConstructor("TPort", &Build<TPort>);
  SetPartConstructor("TInPort", &Build<TInPort>);
  SetPartConstructor("TOutPort", &Build<TOutPort>);
  SetPartConstructor("TProbe", &Build<TProbe>);
  SetPartConstructor("TBiDirect", &Build<TBiDirect>);
  SetPartConstructor("TClock", &Build<TClock>);
  SetPartConstructor("TToggle", &Build<TToggle>);
  SetPartConstructor("TKeypadPort", &Build<TKeypadPort>);
  SetPartConstructor("TKeypadPortNew", &Build<TKeypadPortNew>);
  SetPartConstructor("TDIP8", &Build<TDIP8>);
}

}  // namespace skemora
