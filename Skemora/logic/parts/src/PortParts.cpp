/*
 * Keeps the state of the port parts, stores and loads it, ties their pins to a model and carries
 * out clicks on their boxes. The box rectangles are held relative to the part, and Placed moves
 * them to the sheet for drawing and hit tests. The values themselves live in the TPortModel that
 * Model finds, which may be null. A click enters through OnPortClick, which steps portValue or
 * flips the direction, passes the result to the model's pins and invalidates the boxes it touched.
 * The constructors first reset the shared settings and then run the Layout of their own class, so
 * the later step decides the boxes and direction.
 */
#include "skemora/PortParts.h"

#include <algorithm>
#include <string>

#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CWire.h"
#include "skemora/ClockModel.h"
#include "skemora/ControlEvents.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/LogicDialogs.h"
#include "skemora/ModelContext.h"
#include "skemora/PartDefinitionRecord.h"
#include "skemora/PortModels.h"
#include "skemora/TModelPin.h"
#include "skemora/ViewSeam.h"
#include "skemora/WireGeometry.h"
#include "PortPartKit.h"

namespace skemora {

// The base class is given by name as a string, so it has to be kept in step with the inheritance;
// TProbe and TBiDirect derive from TOutPort.
SKEMORA_IMPLEMENT_CLASS(TPort, "CPart")
SKEMORA_IMPLEMENT_CLASS(TInPort, "TPort")
SKEMORA_IMPLEMENT_CLASS(TOutPort, "TPort")
SKEMORA_IMPLEMENT_CLASS(TProbe, "TOutPort")
SKEMORA_IMPLEMENT_CLASS(TBiDirect, "TOutPort")
SKEMORA_IMPLEMENT_CLASS(TClock, "TPort")

namespace {

using port_part_kit::kStrong;
using port_part_kit::u;
// Name for a new first pin when the part's symbol gives none.
constexpr const char* kFirstPinFallback = "out";

// The order of the four numbers must match ReadRect.
void WriteRect(platform::Archive& ar, const CRect& r) {
  ar.WriteLong(r.left);
  ar.WriteLong(r.top);
  ar.WriteLong(r.right);
  ar.WriteLong(r.bottom);
}

CRect ReadRect(platform::Archive& ar) {
  CRect r;
  r.left = ar.ReadLong();
  r.top = ar.ReadLong();
  r.right = ar.ReadLong();
  r.bottom = ar.ReadLong();
  return r;
}

// Turns grid units into drawing units: a right edge of 5 becomes 5u.
CRect Scaled(const CRect& r) { return CRect{r.left * u, r.top * u, r.right * u, r.bottom * u}; }

CRect Shifted(const CRect& r, int dx) { return CRect{r.left + dx, r.top, r.right + dx, r.bottom}; }

using port_part_kit::LevelLetters;

}  // namespace

// An inverted port shows the complement within its width: 5 on four bits becomes 15 - 5 = 10.
// Negative values stand for no known number and pass unchanged, and with level letters on no
// complement is taken here.
std::string FormatPortValue(std::int64_t value, int bits, bool levelLetters, bool inverted) {
  // A count of 0 is treated as one bit, and the upper limit is applied before PortMask sees the
  // number.
  const int n = std::clamp(bits, 1, kMaxPortBits);
  if (inverted && !levelLetters && value >= 0)
    value = static_cast<std::int64_t>(PortMask(n) - (static_cast<std::uint64_t>(value) & PortMask(n)));
  return FormatBusValue(value, n, levelLetters, false);
}

bool PointInRect(const CRect& r, int x, int y) {
  // Left and top belong to the box, right and bottom do not. The up and down boxes share the edge
  // at y = u, so a point on it hits the down box alone.
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// ---- TPort -----------------------------------------------------------------------------------

TPort::TPort() { TPort::ResetPortSettings(); }

// During construction an override in a subclass is not reached, so TBiDirect has to set its
// direction again in its own Layout.
TPort::TPort(CCktDoc* doc) : CPart(doc) { TPort::ResetPortSettings(); }

TPort::TPort(const CPartTemplate& source, CCktDoc* doc) : CPart(source, doc) {
  TPort::ResetPortSettings();
}

// The fields are copied one by one, so a new field must be added to this list or copies will lose
// it. PortPartAccess is built fresh instead of copied.
TPort::TPort(const TPort& other)
    : CPart(other),
      PortPartAccess(),
      useSymbol(other.useSymbol),
      valueRect(other.valueRect),
      upRect(other.upRect),
      downRect(other.downRect),
      nameRect(other.nameRect),
      driveRect(other.driveRect),
      bitCount(other.bitCount),
      showBox(other.showBox),
      inverted(other.inverted),
      isDriving(other.isDriving),
      reserved(other.reserved),
      passClick(other.passClick),
      modelCode(other.modelCode) {}

TPort::~TPort() = default;

void TPort::ResetPortSettings() {
  // An empty valueRect also tells LayOutDrivingBoxes that there is no earlier layout, so it will
  // not shift the part.
  valueRect = upRect = downRect = nameRect = driveRect = CRect{};
  reserved = 1;
  useSymbol = 1;
  passClick = 1;
  inverted = 0;
  showLabels = 1;
  isDriving = 0;
  showBox = 1;
}

void TPort::Serialize(platform::Archive& ar) {
  CPart::Serialize(ar);
  SerializePortRecord(ar);
}

// The sequence of fields is the file format. Both branches must keep the same order, and a field
// may be added only behind a version test.
void TPort::SerializePortRecord(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteLong(showLabels);
    ar.WriteLong(showBox);
    ar.WriteLong(inverted);
    WriteRect(ar, driveRect);
    WriteRect(ar, downRect);
    ar.WriteLong(isDriving);
    WriteRect(ar, nameRect);
    ar.WriteLong(bitCount);
    WriteRect(ar, upRect);
    WriteRect(ar, valueRect);
    if (Context().fileVersionWritten > kLastGridUnitVersion) ar.WriteLong(reserved);
    return;
  }
  const int version = Context().fileVersionRead;
  showLabels = ar.ReadLong();
  showBox = ar.ReadLong();
  inverted = ar.ReadLong();
  driveRect = ReadRect(ar);
  downRect = ReadRect(ar);
  isDriving = ar.ReadLong();
  nameRect = ReadRect(ar);
  bitCount = ar.ReadLong();
  // Files before version 70 hold one more number here. It is read and dropped so that the two
  // rectangles after it are read from the right place.
  if (version < 70) ar.ReadLong();
  upRect = ReadRect(ar);
  valueRect = ReadRect(ar);
  // Older files lack this field, so reserved keeps the value it already had.
  if (version > kLastGridUnitVersion) reserved = ar.ReadLong();
  MarkFirstPinInverted();
  // Newer files already hold drawing units; scaling them as well would enlarge the boxes by u.
  if (version > kLastGridUnitVersion) return;
  // Old files hold the built-in appearance in grid units.
  useSymbol = 0;
  outline = Scaled(outline);
  bodyBox = Scaled(bodyBox);
  nameRect = Scaled(nameRect);
  downRect = Scaled(downRect);
  driveRect = Scaled(driveRect);
  upRect = Scaled(upRect);
  valueRect = Scaled(valueRect);
}

// Gives null both for a part without a behavior and for one whose behavior is not a port model, so
// callers have to test it.
TPortModel* TPort::Model() const { return dynamic_cast<TPortModel*>(GetBehavior()); }

bool TPort::IsPortPart() const {
  const CBehavior* behavior = GetBehavior();
  return behavior && behavior->IsPortModel();
}

bool TPort::IsClockPart() const {
  const CBehavior* behavior = GetBehavior();
  return behavior && behavior->IsClock();
}

bool TPort::DrivesCircuit() const {
  const TPortModel* model = Model();
  const bool drives = model && model->HasOutputPins();
  // Asking also updates isDriving from the model's output pins, although the method is const.
  // Drawing and click handling then follow the new direction.
  isDriving = drives ? 1 : 0;
  return drives;
}

bool TPort::ReadsCircuit() const {
  const TPortModel* model = Model();
  return model && model->HasInputPins();
}

int TPort::GetInternalPinCount() const {
  const CIntPins* pins = GetIntPins();
  return pins ? pins->First().GetSize() : 0;
}

void TPort::ResizePins(int bits) {
  // The width has to change first, because LayOutBoxes sizes the value box by the new pin count.
  SetBusWidth(bits, BitDirection());
  MarkFirstPinInverted();
  if (useSymbol == 0) LayOutBoxes();
}

bool TPort::RebuildFromPartRecord(const PartDefinitionRecord& record) {
  // Refuses before the base class has changed anything, since the later steps work on external pin
  // 0.
  if (!GetExtPin(0)) return false;
  return CPart::RebuildFromPartRecord(record);
}

bool TInPort::RebuildFromPartRecord(const PartDefinitionRecord& record) {
  if (!TPort::RebuildFromPartRecord(record)) return false;
  MakeOneBusPins(record.modelPinCount);
  return true;
}

bool TBiDirect::RebuildFromPartRecord(const PartDefinitionRecord& record) {
  if (!TPort::RebuildFromPartRecord(record)) return false;
  pinsEnabled = record.pinsEnabled;
  // With pinsEnabled off the record's pin count is ignored and the pins stay as the base class
  // left them.
  if (pinsEnabled) MakeOneBusPins(record.modelPinCount);
  return true;
}

// Ties internal pin i to model pin i and hands the model pin to the wire on that internal pin. A
// part without a model or pin lists gets its inversion mark and nothing more.
void TPort::RebuildPortPins() {
  MarkFirstPinInverted();
  TPortModel* model = Model();
  const CIntPins* intPins = GetIntPins();
  if (!model || !intPins) return;
  const auto& first = intPins->First();
  const int n = first.GetSize();
  // The model must have the right number of pins before the loop asks for them by index. An empty
  // pin list leaves the model's count alone.
  if (n > 0 && model->GetPortPinCount() != n) model->SetPortPinCount(n);
  for (int i = 0; i < n; ++i) {
    CIntPin* pin = first.GetElement(i);
    CBehPin* modelPin = model->GetModelPin(i);
    if (!pin || !modelPin) continue;
    modelPin->part = this;
    modelPin->intPinIndex = static_cast<std::int16_t>(i);
    if (CWire* wire = pin->GetWire()) wire->AddModelPin(modelPin);
  }
}

void TPort::EnsureFirstPin() {
  TPortModel* model = Model();
  // Does nothing once there is a pin, so repeated calls do not add a second one.
  if (!model || GetInternalPinCount() > 0) return;
  MakeFirstPin(*model);
  MarkFirstPinInverted();
  if (CCktDoc* doc = GetDocument()) doc->m_bWiresDirty = 1;
}

void TPort::SetNegativeMark(bool negative) {
  inverted = negative ? 1 : 0;
  MarkFirstPinInverted();
}

void TPort::MarkFirstPinInverted() {
  // The external pin has its own copy of the inversion, and this has to run after the field or the
  // pin changes or the two drift apart.
  if (CExtPin* pin = GetExtPin(0)) pin->inverted = inverted != 0;
}

CRect TPort::Placed(const CRect& rect) const { return OffsetRectCopy(rect, position.x, position.y); }

int TPort::GridSpacing() const {
  const CCktDoc* doc = GetDocument();
  // A spacing of zero or less falls back to u, so leads and arrows never collapse.
  return doc && doc->gridSpacing > 0 ? doc->gridSpacing : u;
}

void TPort::InvalidatePlaced(const CRect& rect) const {
  const CCktDoc* doc = GetDocument();
  ViewSeam* seam = doc ? doc->m_pViewSeam : nullptr;
  // The rectangle is moved to the sheet first and then converted to device coordinates. Without a
  // view there is nothing to repaint.
  if (seam) seam->InvalidateRect(seam->ToDevice(Placed(rect)), true);
}

// Paints nothing itself: the box is invalidated and the next paint formats the value again, so
// both arguments go unused.
void TPort::RedrawValueBox(QPainter*, const std::string&) { InvalidatePlaced(valueRect); }

void TPort::RedrawPart(QPainter* dc) {
  const CCktDoc* doc = GetDocument();
  if (!doc || !doc->m_pViewSeam) return;
  if (useSymbol == 0) {
    // The built-in boxes, their leads and the width label a unit above the pin.
    InvalidatePlaced(CRect{outline.left - u, outline.top - u, outline.right + u, outline.bottom + u});
    return;
  }
  Invalidate(doc->m_pViewSeam, dc, false);
}

void TPort::Refresh() {
  MarkFirstPinInverted();
  // A new name can change the box widths, so the layout comes before RedrawPart, which uses the
  // outline.
  if (useSymbol == 0) LayOutBoxes();
  RedrawPart(nullptr);
}

CRect TPort::GetSymbolBounds() const {
  // The built-in form counts the body alone, without the lead to the pin.
  return useSymbol ? CPart::GetSymbolBounds() : Placed(bodyBox);
}

CRect TPort::GetDrawBounds() const { return useSymbol ? CPart::GetDrawBounds() : Placed(bodyBox); }

void TPort::EditSymbol() {
  if (useSymbol == 0) {
    platform::Alert(std::string(kCantEditPortSymbol));
    return;
  }
  CPart::EditSymbol();
}

void TPort::EditProperties(QPainter* dc, CCktDoc* doc) {
  // OnPortClick clears passClick for a click it takes as a box click, which keeps this dialog from
  // opening. TInPort and TOutPort override both edit methods and do not look at the flag.
  if (passClick) CPart::EditProperties(dc, doc);
}

void TPort::EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) {
  if (passClick) CPart::EditModelProperties(dc, keepRunStopped);
}

void TPort::PlacePortPins() {
  if (useSymbol) return;
  CExtPins* pins = GetExtPins();
  if (!pins) return;
  // The pin at position 0 lands at y = u, the middle of a box 2u high, and the following ones one
  // unit lower each.
  for (CElementInList* e : pins->First().Slots())
    if (auto* pin = dynamic_cast<CExtPin*>(e)) pin->SetY((pin->GetPositionInPart() + 1) * u);
}

std::string TPort::GetValueText() const {
  const TPortModel* model = Model();
  if (!model) return "?";
  const std::int64_t value = ShowsDrivenValue() ? model->portValue : model->readValue;
  // Both counts may be 0, which is fine because FormatPortValue raises the width to at least 1.
  const int bits = std::max(GetInternalPinCount(), model->GetPortPinCount());
  return FormatPortValue(value, bits, LevelLetters(GetDocument()), inverted != 0);
}

bool TPort::ShowsDrivenValue() const {
  const CCktDoc* doc = GetDocument();
  // Inside a subcircuit document the set value does not count as driven, so callers show the read
  // value there.
  return IsDriving() && !(doc && doc->isSubcircuit);
}

std::int64_t TPort::ReadStoredBits() const {
  const TPortModel* model = Model();
  return model ? model->StoredValue() : -1;
}

// Makes the model's pins follow isDriving, so the flag has to be set before the call.
void TPort::ApplyDriveToPins(TPortModel& model) {
  CCktDoc* doc = GetDocument();
  const int n = GetInternalPinCount();
  for (int i = 0; i < n; ++i) {
    TModelPin* pin = model.GetLogicPin(i);
    if (!pin) continue;
    if (isDriving) {
      pin->direction = 1;
      pin->currentStrength = kStrong;
      if (doc) {
        // A driving pin affects its wires, so they are queued and the model is put on the
        // evaluation list. The reading branch queues nothing.
        CDigitalModel::QueuePinWires(*pin, doc);
        doc->AddToEvalList(&model);
      }
    } else {
      // A pin that stops driving gives up its strength and level, so the old driven value does not
      // remain on it.
      pin->direction = 0;
      pin->currentStrength = 0;
      pin->currentLevel = -2;
      model.readValue = -2;
    }
  }
  model.InvalidatePins();
}

// Adds the internal pin, the model pin and the part's pin record together, all under one name. The
// ordinal and index are fixed at 0, so it must be called while the part has no internal pins; both
// callers test that.
void TPort::MakeFirstPin(TPortModel& model) {
  std::string name = kFirstPinFallback;
  CSymbol symbol;
  // The name comes from the symbol's first pin if the symbol loads and that pin has a name.
  if (LoadSymbol(symbol) && symbol.GetPinCount() > 0)
    if (const CPin* first = symbol.GetPin(0); first && !first->GetName().empty())
      name = first->GetName();
  if (CExtPin* ext = GetExtPin(0)) {
    ext->intPinCount = 1;
    ext->firstIntPin = 0;
  }
  // The lists must exist before AppendIntPin adds to them.
  if (!GetIntPins()) NewPinLists();
  AppendIntPin(true, 0);
  auto* pin = new TModelPin;
  pin->name = name;
  pin->symbolPin = name;
  pin->ordinal = 0;
  pin->active = 1;
  pin->pinClass = 2;
  pin->direction = 3;
  pin->currentStrength = pin->storedStrength = pin->outputStrength = kStrong;
  pin->owner = &model;
  pin->SetDocument(GetDocument());
  // The reference is taken before the pin goes into the model's list, and the index Add returns is
  // kept in the pin.
  pin->Retain();
  pin->SetListIndex(model.pins.Add(pin));
  model.InvalidatePins();
  auto* record = new CMiniPartPin;
  record->m_name = name;
  record->m_modelPinName = name;
  record->m_symbolPinName = name;
  record->m_modelPinIndex = 0;
  record->m_active = 1;
  AddPartPin(record);
}

void TPort::SetBoxLayout(int boundsRight, int bodyRight, const CRect& drive) {
  // More than 8 pins move the value and arrow boxes right by one u: the value box goes from u..3u
  // to 2u..4u. The drive box is stored as given, so the caller has to shift it.
  const int shift = GetInternalPinCount() > 8 ? u : 0;
  outline = CRect{0, 0, boundsRight + shift, 2 * u};
  bodyBox = CRect{0, 0, bodyRight + shift, 2 * u};
  valueRect = Shifted(CRect{u, 0, 3 * u, 2 * u}, shift);
  upRect = Shifted(CRect{3 * u, 0, 5 * u, u}, shift);
  downRect = Shifted(CRect{3 * u, u, 5 * u, 2 * u}, shift);
  nameRect = CRect{0, 0, u, 2 * u};
  driveRect = drive;
}

// notHandled tells the caller that the click did nothing here, and changed that the value or
// direction is different now. Arrow boxes respond while the port drives; the drive box responds in
// both directions.
void TPort::OnPortClick(QPainter*, int x, int y, bool& notHandled, bool& changed,
                        int outsideCheck, CCktView*) {
  notHandled = false;
  changed = false;
  const int n = GetInternalPinCount();
  bitCount = n;
  // Without pins the largest value is 0, so neither arrow can move it.
  const std::uint64_t largest = n > 0 ? PortMask(n) : 0;
  const CRect up = Placed(upRect), down = Placed(downRect), drive = Placed(driveRect);
  const bool inUp = PointInRect(up, x, y), inDown = PointInRect(down, x, y);
  const bool inDrive = PointInRect(drive, x, y);
  // With outsideCheck set, a click beside the boxes opens the properties and counts as handled.
  // passClick must be 1 first, or TPort's EditProperties would do nothing.
  if (outsideCheck && !inUp && !inDown && !inDrive) {
    passClick = 1;
    EditProperties(nullptr, GetDocument());
    Refresh();
    return;
  }
  passClick = 0;
  const bool driving = IsDriving();
  TPortModel* model = Model();
  if (!((inUp || inDown) && driving) && !inDrive) notHandled = true;
  // Marked parts, clocks and parts without a model do not react, even when a box was hit.
  if (GetMark() || IsClockPart() || !model) notHandled = true;
  if (notHandled) return;

  const std::int64_t before = model->portValue;
  for (TModelPin* pin : model->LogicPins()) {
    if (!pin) continue;
    // The present level is stored before the new value is set on the pins.
    pin->SetStoredState(pin->currentLevel);
    pin->storedStrength = kStrong;
  }
  // The arrows step the number the user sees. On an inverted four-bit port 10 is shown as 5; up
  // gives 15 - 10 = 5, then 6, then 15 - 6 = 9, which is shown as 6.
  const bool complement = inverted && !LevelLetters(GetDocument());
  if ((inUp || inDown) && driving) {
    // An unknown value steps from 0.
    std::uint64_t v = model->portValue < 0 ? 0 : static_cast<std::uint64_t>(model->portValue) & largest;
    if (complement) v = largest - v;
    // The value stops at both ends and does not wrap round.
    if (inUp && v < largest) ++v;
    if (inDown && v > 0) --v;
    if (complement) v = largest - v;
    model->portValue = static_cast<std::int64_t>(v);
    if (n > 0) model->SetPinsFromValue(model->portValue, 0, n - 1);
    InvalidatePlaced(valueRect);
  }
  if (inDrive) {
    changed = true;
    isDriving = isDriving ? 0 : 1;
    CCktDoc* doc = GetDocument();
    if (!isDriving) {
      if (doc) doc->m_bWiresDirty = 1;
      // Strength 0 makes the drawing show ? instead of the last value.
      model->readStrength = 0;
    } else {
      model->portValue = 0;
      // A port that begins to drive needs a pin to drive, and the new one changes the wiring.
      if (GetInternalPinCount() == 0) {
        MakeFirstPin(*model);
        if (doc) doc->m_bWiresDirty = 1;
      }
      model->SetPinsFromValue(0, 0, std::max(GetInternalPinCount(), 1) - 1);
      model->readStrength = kStrong;
    }
    // Comes after the flip, because it reads the new isDriving.
    ApplyDriveToPins(*model);
    InvalidatePlaced(driveRect);
    InvalidatePlaced(upRect);
    InvalidatePlaced(downRect);
    InvalidatePlaced(valueRect);
  }
  // An arrow click at the end of the range leaves portValue alone, so changed stays false.
  if (model->portValue != before) changed = true;
}

// ---- TInPort ---------------------------------------------------------------------------------

TInPort::TInPort() { Layout(); }
TInPort::TInPort(CCktDoc* doc) : TPort(doc) { Layout(); }
TInPort::TInPort(const CPartTemplate& source, CCktDoc* doc) : TPort(source, doc) { Layout(); }
TInPort::TInPort(const TInPort& other) : TPort(other) {}

void TInPort::Layout() {
  SetModelCode();
  // The drive rectangle has its right edge left of its left edge, so PointInRect never hits it and
  // the direction cannot be flipped by a click.
  SetBoxLayout(6 * u, 5 * u, CRect{u, u, 0, 0});
  isDriving = 1;
}

// Leads straight to CPart's dialog, past the passClick test in TPort.
void TInPort::EditProperties(QPainter* dc, CCktDoc*) { EditModelProperties(dc, 0); }

void TInPort::EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) {
  CPart::EditModelProperties(dc, keepRunStopped);
}

// ---- TOutPort, TProbe ------------------------------------------------------------------------

TOutPort::TOutPort() { Layout(); }
TOutPort::TOutPort(CCktDoc* doc) : TPort(doc) { Layout(); }
TOutPort::TOutPort(const CPartTemplate& source, CCktDoc* doc) : TPort(source, doc) { Layout(); }
TOutPort::TOutPort(const TOutPort& other) : TPort(other) {}

// The arrow and drive rectangles stay empty from the reset, so no box here takes a click.
void TOutPort::Layout() {
  SetModelCode();
  outline = CRect{0, 0, 5 * u, 2 * u};
  bodyBox = CRect{u, 0, 5 * u, 2 * u};
  valueRect = CRect{u, 0, 3 * u, 2 * u};
  nameRect = CRect{3 * u, 0, 5 * u, 2 * u};
  isDriving = 0;
  showBox = 1;
}

void TOutPort::EditProperties(QPainter* dc, CCktDoc*) { EditModelProperties(dc, 0); }

void TOutPort::EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) {
  CPart::EditModelProperties(dc, keepRunStopped);
}

TProbe::TProbe() { Layout(); }
TProbe::TProbe(CCktDoc* doc) : TOutPort(doc) { Layout(); }
TProbe::TProbe(const CPartTemplate& source, CCktDoc* doc) : TOutPort(source, doc) { Layout(); }
// Copying does not run Layout, so the device type is set here as well.
TProbe::TProbe(const TProbe& other) : TOutPort(other) { SetDeviceType(kDigitalProbeDeviceType); }

void TProbe::Layout() {
  valueRect = CRect{};
  nameRect = CRect{};
  SetDeviceType(kDigitalProbeDeviceType);
}

void TProbe::Serialize(platform::Archive& ar) {
  TOutPort::Serialize(ar);
  // Set after the base class has read its fields, so a loaded probe has this type whatever the
  // file held.
  if (!ar.IsStoring()) SetDeviceType(kDigitalProbeDeviceType);
}

// ---- TBiDirect -------------------------------------------------------------------------------

TBiDirect::TBiDirect() { Layout(); }
TBiDirect::TBiDirect(CCktDoc* doc) : TOutPort(doc) { Layout(); }
TBiDirect::TBiDirect(const CPartTemplate& source, CCktDoc* doc) : TOutPort(source, doc) {
  Layout();
}
TBiDirect::TBiDirect(const TBiDirect& other) : TOutPort(other) {}

void TBiDirect::Layout() {
  SetModelCode();
  showBox = 1;
  SetBoxLayout(7 * u, 6 * u, CRect{5 * u, 0, 6 * u, u});
  // SetBoxLayout does not shift the drive box, so it is moved here to stay clear of the arrows: 5u
  // becomes 6u.
  if (GetInternalPinCount() > 8) driveRect = Shifted(driveRect, u);
  isDriving = 1;
}

void TBiDirect::ResetPortSettings() {
  // The base reset clears isDriving, so it has to run before the lines below.
  TPort::ResetPortSettings();
  SetRefName("Bi");
  inverted = 0;
  isDriving = 1;
}

// Puts the port into the starting state for its direction: 0 at full strength when driving, -1 at
// strength 0 when not. A nonzero keep leaves everything as it is.
void TBiDirect::ApplyDirection(CCktDoc* doc, int keep) {
  if (keep) return;
  TPortModel* model = Model();
  if (!model) return;
  if (!doc) doc = GetDocument();
  model->portValue = 0;
  if (isDriving) {
    model->readValue = 0;
    model->readStrength = kStrong;
  } else {
    model->readStrength = 0;
    model->readValue = -1;
  }
  auto level = static_cast<std::int32_t>(model->readValue);
  // Inversion turns level 0 into 1, while a negative level has no opposite and stays.
  if (inverted) level = level < 0 ? level : 1 - level;
  const std::int32_t strength = isDriving ? kStrong : 0;
  const int n = GetInternalPinCount();
  for (int i = 0; i < n; ++i) {
    TModelPin* pin = model->GetLogicPin(i);
    if (!pin) continue;
    pin->currentLevel = pin->outputLevel = pin->storedLevel = level;
    pin->currentStrength = pin->storedStrength = pin->outputStrength = strength;
    if (doc) {
      // Wires and model are queued in both directions, so a port that stops driving is evaluated
      // too.
      CDigitalModel::QueuePinWires(*pin, doc);
      doc->AddToEvalList(model);
    }
  }
}

// ---- TClock ----------------------------------------------------------------------------------

TClock::TClock() { Layout(); }
TClock::TClock(CCktDoc* doc) : TPort(doc) { Layout(); }
TClock::TClock(const CPartTemplate& source, CCktDoc* doc) : TPort(source, doc) { Layout(); }
TClock::TClock(const TClock& other) : TPort(other) {}

void TClock::Layout() {
  SetModelCode();
  outline = CRect{-1, 0, 10 * u, 3 * u};
  bodyBox = CRect{0, 0, 9 * u, 3 * u};
  // With empty boxes no click can hit a value, arrow or drive area of a clock.
  valueRect = nameRect = upRect = downRect = CRect{};
  useSymbol = 1;
}

TClockModel* TClock::ClockModel() const { return dynamic_cast<TClockModel*>(GetBehavior()); }

// Unlike TPort's version this leaves isDriving untouched.
bool TClock::DrivesCircuit() const {
  const TPortModel* model = Model();
  return model && model->IsPortModel() && model->HasOutputPins();
}

void TClock::EditProperties(QPainter* dc, CCktDoc* doc) {
  const CBehavior* behavior = GetBehavior();
  // A real clock opens its dialog regardless of passClick; with another behavior TPort's test
  // applies.
  if (behavior && behavior->IsClock())
    EditModelProperties(dc, 0);
  else
    TPort::EditProperties(dc, doc);
}

void TClock::EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) {
  TClockModel* model = ClockModel();
  if (!model) {
    CPart::EditModelProperties(dc, keepRunStopped);
    return;
  }
  LogicDialogs* dialogs = GetLogicDialogs();
  // Leaves before the run is paused, so there is nothing to resume.
  if (!dialogs) return;
  CCktDoc* doc = GetDocument();
  const int runMode = TPortModel::PauseRun(doc);
  ClockForm form;
  form.name = GetRefName();
  form.period = model->period->GetText();
  form.pulseWidth = model->pulseWidth->GetText();
  form.subcircuitPort = model->useAsSubcircuitPort != 0;
  if (dialogs->EditClock(form)) {
    if (doc) doc->SetModifiedFlag(true);
    // The old name is needed after the change to report the renaming.
    const std::string oldName = GetRefName();
    SetUniqueRefName(form.name, 0);
    // The name is read back because SetUniqueRefName may settle on another one than the form gave.
    model->refname = GetRefName();
    model->SetPeriodText(form.period);
    model->SetPulseWidthText(form.pulseWidth);
    // Runs after both texts are set, so it works with the new period and the new width.
    model->MendPulseWidth();
    model->useAsSubcircuitPort = form.subcircuitPort ? 1 : 0;
    if (!platform::IEquals(oldName, GetRefName()) && doc && doc->m_pControl)
      doc->m_pControl->FireChangeDigitalSignalName(oldName, GetRefName());
    if (doc) {
      const int at = doc->m_dirtyParts.IndexOf(this);
      // The slot is cleared rather than removed, and the mark goes too.
      if (at >= 0) doc->m_dirtyParts.ClearSlot(at);
    }
    SetMark(0);
    model->Restart(doc);
  }
  // Reached after a cancelled dialog as well, so the run continues in its earlier mode unless the
  // caller wants it to stay stopped.
  if (!keepRunStopped) TPortModel::ResumeRun(doc, runMode);
}

}  // namespace skemora
