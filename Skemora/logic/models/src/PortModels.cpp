/*
 * Models the ports through which a circuit exchanges values with its user and its host. A driving
 * port turns its value into pin levels, and DrivePins queues the wires that changed; a reading
 * port collects its pins into readValue and readStrength, redraws, and reports to the host. Output
 * and bidirectional ports queue that report with the document, and ReportRead sends it later if it
 * differs from the last one. The edit forms pause the run, apply the changes and resume it.
 * Driving ports can also write themselves as a source model for the engine.
 */
#include "skemora/PortModels.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ControlEvents.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/LogicDialogs.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/LogicLevels.h"
#include "skemora/ModelContext.h"
#include "skemora/PortPartAccess.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TPortModel, "TDevModel")
SKEMORA_IMPLEMENT_CLASS(TInPortModel, "TPortModel")
SKEMORA_IMPLEMENT_CLASS(TOutPortModel, "TPortModel")
SKEMORA_IMPLEMENT_CLASS(TBiDirectModel, "TPortModel")

namespace {

// The two run speeds for which ResumeRun must arm a new logic step in the view.
constexpr int kFastStepMode = 1;
constexpr int kSlowStepMode = 2;
constexpr std::int32_t kPortModelsStrong = 3;

// Tries the caller's document, then the model's own, then that of its part. The result can still
// be null, so callers must test it before use.
CCktDoc* PortModelsDocOf(CCktDoc* given, const CBehavior& model) {
  if (given) return given;
  if (CCktDoc* doc = model.GetDocument()) return doc;
  const CPart* part = model.GetPart();
  return part ? part->GetDocument() : nullptr;
}

ControlEvents* EventsOf(const CCktDoc* doc) { return doc ? doc->m_pControl : nullptr; }

// Making the current, stored and previous levels equal leaves the pin with no change or edge of
// its own pending. The logicLevel is not touched, so DrivePins can still notice a wire that
// disagrees.
void SetPinLevels(TModelPin& pin, std::int32_t level, std::int32_t strength) {
  pin.outputLevel = pin.previousInputLevel = pin.currentLevel = pin.storedLevel = level;
  pin.outputStrength = pin.storedStrength = pin.currentStrength = strength;
}

// The "digital_source" type this system writes when the parts database has none: one text
// parameter, "input", which the engine dialect turns into sources.
CPrimitiveModelType* MakeSourceType(CCktDoc* doc) {
  // A type already held by the document is reused, so repeated calls do not add duplicates.
  // Without a document the new type is returned unregistered.
  if (doc)
    if (CPrimitiveModelType* held = doc->FindModelType(kDigitalSourceModel)) return held;
  auto* type = new CPrimitiveModelType;
  type->name = std::string(kDigitalSourceModel);
  type->identifiers = {std::string(kDigitalSourceModel)};
  type->description = "digital source";
  auto input = std::make_unique<CParmDefn>();
  input->name = "input";
  input->type = kParmSet | kTypeString;
  input->isInput = 1;
  input->modelType = "Process";
  type->definitions.push_back(std::move(input));
  if (doc) {
    type->SetDocument(doc);
    doc->AddModelType(type);
  }
  return type;
}

}  // namespace

namespace {

// The suffix after a pin name gives its direction: "@o" for an output, "@b" for both ways, none
// for an input.
constexpr DigitalDeviceRow kPortRows[] = {
    {15, "Input", "Input Port", "port@o"},    {16, "Output", "Output Port", "port"},
    {97, "SigProbe", "Signal Probe", "port"}, {105, "Biput", "Bidirectional Port", "port@b"},
    {7, "Clock", "Clock", "port@o"},          {165, "Port", "General Port", "port@b"},
};

}  // namespace

std::span<const DigitalDeviceRow> PortDeviceRows() { return kPortRows; }

// Four bits give 15, and 0 or a negative count is treated as one bit, giving 1. The shift is only
// defined below 64, so kMaxPortBits has to stay under that.
std::uint64_t PortMask(int bits) {
  const int n = std::clamp(bits, 1, kMaxPortBits);
  return (std::uint64_t{1} << n) - 1;
}

// The limit is tested while the number is still unsigned; casting first could turn a huge count
// into a negative one.
int ClampPortBits(unsigned bits) {
  if (bits == 0) return 1;
  return bits > static_cast<unsigned>(kMaxPortBits) ? kMaxPortBits : static_cast<int>(bits);
}

// ---- TPortModel ------------------------------------------------------------------------------

TPortModel::TPortModel() { deviceType = kPortDeviceType; }

// The queue mark and the last reported value and strength are not copied, because the copy has
// neither been queued nor reported anything. A new data field belongs both here and in
// CopyDeviceData.
TPortModel::TPortModel(const TPortModel& other)
    : TDevModel(other),
      readValue(other.readValue),
      portValue(other.portValue),
      readStrength(other.readStrength),
      useAsSubcircuitPort(other.useAsSubcircuitPort),
      auxPortFlag(other.auxPortFlag),
      isNegative(other.isNegative),
      isInput(other.isInput),
      format(other.format) {
  // A copy drives from its own source model: it holds the port's value.
  if (other.processModel) SetProcessModel(new CPrimitiveModel(*other.processModel));
}

// The document's queue refers to this port by pointer, so a queued port must be taken out before
// it goes away.
TPortModel::~TPortModel() {
  if (reportQueuedIn_) reportQueuedIn_->DropPortReport(this);
}

// A port is queued in one document at a time; queuing it in another first withdraws it from the
// old one.
void TPortModel::QueueReport(CCktDoc* doc) {
  if (!doc) return;
  if (reportQueuedIn_ && reportQueuedIn_ != doc) reportQueuedIn_->DropPortReport(this);
  reportQueuedIn_ = doc;
  doc->QueuePortReport(this);
}

// Compares with what was last reported, not last read: a port that went from 5 to 7 and back to 5
// before this call sends nothing.
void TPortModel::ReportRead(CCktDoc* doc, bool forced) {
  if (reportQueuedIn_ == doc) reportQueuedIn_ = nullptr;
  if (readValue == reportedValue && readStrength == reportedStrength) return;
  // Recorded before the subcircuit check, so a value held back there also counts as reported and
  // is not sent later.
  reportedValue = readValue;
  reportedStrength = readStrength;
  // A probed subcircuit's document tells the host nothing.
  if (!doc || doc->WiresBelongToParent()) return;
  FirePortChange(doc, PortName(), readValue, readStrength, forced);
}

// Model data is copied from whatever source is given; the port fields only from another port.
// Unlike the copy constructor, this leaves the port's source model alone.
void TPortModel::CopyDeviceData(const CDigitalModel& other) {
  CopyModelData(other);
  const auto* port = dynamic_cast<const TPortModel*>(&other);
  if (!port) return;
  readValue = port->readValue;
  portValue = port->portValue;
  readStrength = port->readStrength;
  useAsSubcircuitPort = port->useAsSubcircuitPort;
  auxPortFlag = port->auxPortFlag;
  isNegative = port->isNegative;
  isInput = port->isInput;
  format = port->format;
}

// Directions are 0 for input, 1 for output and 2 for both, so a two-way pin satisfies this test
// and the next one.
bool TPortModel::HasOutputPins() const {
  for (const TModelPin* pin : LogicPins())
    if (pin && (pin->direction == 1 || pin->direction == 2)) return true;
  return false;
}

bool TPortModel::HasInputPins() const {
  for (const TModelPin* pin : LogicPins())
    if (pin && (pin->direction == 0 || pin->direction == 2)) return true;
  return false;
}

PortPartAccess* TPortModel::PortPart() const { return part ? part->AsPortPart() : nullptr; }

// The part's name wins while there is a part; refname serves a model that stands alone.
std::string TPortModel::PortName() const { return part ? part->GetRefName() : refname; }

int TPortModel::GetPortPinCount() const { return static_cast<int>(LogicPins().size()); }

// Pin i is bit i, so stored levels 1, 0, 1 give 5. One level that is neither 0 nor 1 makes the
// whole value -1, while an empty slot just leaves its bit 0.
std::int64_t TPortModel::StoredValue() const {
  std::uint64_t value = 0;
  const std::vector<TModelPin*>& list = LogicPins();
  for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(kMaxPortBits); ++i) {
    if (!list[i]) continue;
    const std::int32_t level = list[i]->storedLevel;
    if (level != 0 && level != 1) return -1;
    if (level == 1) value |= std::uint64_t{1} << i;
  }
  return static_cast<std::int64_t>(value);
}

// Records the value as the port's own and spreads it over all pins. The three-argument form leaves
// portValue alone.
void TPortModel::SetPinsFromValue(std::int64_t value) {
  portValue = value;
  SetPinsFromValue(value, 0, GetPortPinCount() - 1);
}

// Both ends of the range are included, and bit 0 goes to pin first. For 13 on pins 0 to 2 the mask
// leaves 5; weights 4, 2, 1 then give pin 2 a 1, pin 1 a 0 and pin 0 a 1. Only currentLevel
// changes, so nothing reaches the wires until DrivePins runs.
void TPortModel::SetPinsFromValue(std::int64_t value, int first, int last) {
  if (first < 0 || last < first) return;
  // A value wider than the pins (a port event's, the host's) keeps its low bits: no pin takes a
  // level other than 0 or 1.
  auto rest = static_cast<std::uint64_t>(value) & PortMask(last - first + 1);
  std::uint64_t weight = std::uint64_t{1} << std::min(last - first, kMaxPortBits);
  for (int i = last; i >= first && weight != 0; --i) {
    const std::uint64_t level = rest / weight;
    rest -= level * weight;
    weight /= 2;
    if (TModelPin* pin = GetLogicPin(i)) pin->currentLevel = static_cast<std::int32_t>(level);
  }
}

// Here the upper end is excluded, unlike in SetPinsFromValue.
void TPortModel::SetPinsStrength(std::int32_t strength, int from, int to) {
  for (int i = std::max(from, 0); i < to; ++i)
    if (TModelPin* pin = GetLogicPin(i)) pin->currentStrength = strength;
}

// Pins are removed and added at the high end, so the remaining ones keep their names and levels:
// going from 4 to 6 adds D4 and D5. The count is held within 1..kMaxPortBits, so a port keeps at
// least one pin.
void TPortModel::SetPortPinCount(int count) {
  count = std::clamp(count, 1, kMaxPortBits);
  int have = pins.GetSize();
  while (have > count) {
    CBehPin* pin = pins.GetElement(have - 1);
    // The slot is emptied before the pin is released, so the list does not keep a pointer to a pin
    // that may be gone.
    pins.ClearSlot(have - 1);
    if (pin) pin->Release();
    pins.SetSize(--have);
  }
  for (int i = have; i < count; ++i) {
    auto* pin = new TModelPin;
    pin->name = "D" + std::to_string(i);
    pin->symbolPin = pin->name;
    pin->ordinal = i;
    pin->active = 1;
    pin->pinClass = 2;
    // A port that only reads gets input pins; one that drives gets output pins.
    pin->direction = ReadsPort() && !DrivesPort() ? 0 : 1;
    pin->owner = this;
    pin->SetDocument(GetDocument());
    // The list's reference, given back by Release in the loop above when the port shrinks.
    pin->Retain();
    pin->SetListIndex(pins.Add(pin));
  }
  InvalidatePins();
}

// A negative value means unknown and shows as "?". Inversion stays within the port's width: 3 on
// four inverted bits shows as 12. It comes before the H/L choice, so an inverted one-bit port
// holding 0 shows "H".
std::string TPortModel::ValueText(std::int64_t value, const CCktDoc* doc) const {
  if (value < 0) return "?";
  const int bits = std::max(GetPortPinCount(), 1);
  auto v = static_cast<std::uint64_t>(value);
  if (isNegative) v = PortMask(bits) - (v & PortMask(bits));
  if (bits == 1 && doc && doc->m_nUseHL) return v ? "H" : "L";
  if (format == 2) return FormatHexValue(static_cast<std::int64_t>(v));
  return std::to_string(v);
}

// Strength is checked before the value: a floating or undriven port has no level worth showing,
// whatever readValue holds.
std::string TPortModel::ShownText(std::int64_t value, std::int32_t strength,
                                  const CCktDoc* doc) const {
  if (strength == 1) return "Z";
  if (strength == 0) return "?";
  return ValueText(value, doc);
}

PortValue TPortModel::GetShownPortValue() const {
  PortValue shown;
  // A port of a probing window drives nothing: it shows what its pins read of the run.
  const CCktDoc* doc = GetDocument();
  // The value goes out as held, without inversion; the inverted flag travels beside it for the
  // caller to apply.
  shown.value = doc && doc->isSubcircuit ? readValue : GetPortValue();
  shown.strength = readStrength;
  shown.pinCount = GetPortPinCount();
  shown.hexadecimal = format == 2;
  shown.inverted = isNegative != 0;
  return shown;
}

// Returns whether anything changed, so callers can skip the redraw and the report. A change of
// strength alone counts, since ShownText depends on it.
bool TPortModel::ReadPins() {
  const std::int64_t value = PinsToWordValue(LogicPins());
  const std::int32_t strength = MaxWireStrength(LogicPins());
  const bool changed = value != readValue || strength != readStrength;
  readValue = value;
  readStrength = strength;
  return changed;
}

// The 64-bit value is sent in two parts, and uninverted, with the inversion as a separate flag.
// Without a document or a host nothing is sent.
void TPortModel::FirePortChange(CCktDoc* doc, const std::string& name, std::int64_t value,
                                std::int32_t strength, bool forced) const {
  if (ControlEvents* events = EventsOf(doc))
    events->FireInsertDigitalPortChange(
        name, PortValueHigh(value), PortValueLow(value), static_cast<std::int16_t>(isNegative != 0),
        static_cast<std::int16_t>(strength), static_cast<std::int16_t>(forced ? 1 : 0));
}

// The base version reports to the host at once and on every call, changed or not; the output and
// bidirectional ports override this with a queued report.
void TPortModel::Evaluate(CCktDoc* doc, QPainter* dc) {
  doc = PortModelsDocOf(doc, *this);
  const bool changed = ReadPins();
  FirePortChange(doc, PortName(), readValue, readStrength, false);
  PortPartAccess* access = PortPart();
  if (!access) return;
  // Only a driving part with a value box is spared the redraw when nothing changed; any other is
  // redrawn each time.
  if (access->DrivesCircuit() && access->HasValueBox()) {
    if (changed) access->RedrawValueBox(dc, ShownText(readValue, readStrength, doc));
  } else {
    access->RedrawPart(dc);
  }
}

void TPortModel::DrivePins(CCktDoc* doc, int count) {
  const std::vector<TModelPin*>& list = LogicPins();
  const int n = std::min(count, static_cast<int>(list.size()));
  for (int i = 0; i < n; ++i) {
    TModelPin* pin = list[static_cast<std::size_t>(i)];
    if (!pin) continue;
    // A pin is skipped only if its new level equals both the last one driven and the one its wire
    // shows. Testing the stored level alone would leave a wire that had since taken another level
    // undriven.
    if (pin->currentLevel == pin->storedLevel && pin->currentLevel == pin->logicLevel) continue;
    QueuePinWires(*pin, doc);
    pin->storedLevel = pin->currentLevel;
    pin->currentStrength = kPortModelsStrong;
  }
}

// The value is written in plain decimal whatever the display format, which is the form
// SetTextProperty parses. The format words also match the ones it recognises.
std::string TPortModel::GetText() {
  std::string out = "(DigitalPortModel " + GetCommonText();
  if (isNegative) out += "(prop isNegative 1)";
  out += isInput ? "(prop isInput 1)" : "(prop isInput 0)";
  if (format == 2)
    out += "(prop format hexadecimal)";
  else if (format == 1)
    out += "(prop format decimal)";
  else
    out += "(prop format binary)";
  // The value the user set; a port never set writes none.
  if (portValue >= 0) out += "(prop portValue " + std::to_string(portValue) + ")";
  return out + LibraryPropertyText() + OverridePropertyText() + ")\n";
}

// Keys are expected in lower case. False means the text was refused or, through the base class,
// that the key was not accepted.
bool TPortModel::SetTextProperty(std::string_view key, const std::string& text) {
  const auto truth = [&] {
    CValue flag(kTypeFlag, -1);
    flag.SetFlagFromText(text);
    return flag.GetFlag() ? 1 : 0;
  };
  if (key == "isnegative") {
    isNegative = truth();
  } else if (key == "isinput") {
    isInput = truth();
  } else if (key == "portvalue") {
    // The whole text must be a non-negative number; trailing characters or overflow refuse it and
    // leave the port unchanged. The width is the pin count at this moment, so the pins must be in
    // place first. With four pins, 20 becomes 15.
    std::int64_t value = -1;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || value < 0) return false;
    // As the form does: no wider than the port's pins.
    const std::uint64_t mask = PortMask(std::max(GetPortPinCount(), 1));
    // The pins carry it as they do after the form.
    SetPinsFromValue(static_cast<std::uint64_t>(value) > mask ? static_cast<std::int64_t>(mask)
                                                              : value);
  } else if (key == "format") {
    // Letter case is ignored, and a word other than these two falls back to 0, which GetText
    // writes as binary.
    const std::string lower = platform::AsciiLower(text);
    format = lower == "hexadecimal" ? 2 : lower == "decimal" ? 1 : 0;
  } else {
    return TDevModel::SetTextProperty(key, text);
  }
  return true;
}

void TPortModel::Serialize(platform::Archive& ar) {
  // From this version the port value is stored whole.
  constexpr int kWideValueVersion = 162;
  // The base record comes first, and the fields after it are read in the order they are written.
  // Their order and version limits must not change, or existing files would be misread.
  TDevModel::Serialize(ar);
  GuardLegacyRecord(ar, kDigitalModelRecordMessage, [&] {
    // One path serves both directions, with the version taken from the file being written or the
    // one being read.
    const bool storing = ar.IsStoring();
    const int v = storing ? Context().fileVersionWritten : Context().fileVersionRead;
    const auto flag = [&](std::uint8_t& field) {
      if (storing)
        ar.WriteShort(field != 0 ? 1 : 0);
      else
        field = ar.ReadShort() != 0 ? 1 : 0;
    };
    // Fields that an older file lacks are skipped and keep their present values. The port value
    // takes 64 bits from version 162 and 32 bits from 106 to 161, so saving to one of those older
    // versions keeps only the low half.
    if (v > 40) flag(useAsSubcircuitPort);
    if (v > 102) flag(auxPortFlag);
    if (v >= kWideValueVersion) {
      if (storing)
        ar.WriteQword(static_cast<std::uint64_t>(portValue));
      else
        portValue = static_cast<std::int64_t>(ar.ReadQword());
    } else if (v >= 106) {
      if (storing)
        ar.WriteLong(static_cast<std::int32_t>(portValue));
      else
        portValue = ar.ReadLong();
    }
  });
}

// Gives the port a source model titled after its name. The result is processModel, read again
// after ResolveProcessModelConflict, not the local pointer, so the caller gets the model the port
// holds at the end.
CPrimitiveModel* TPortModel::EnsureSourceModel() {
  CCktDoc* doc = PortModelsDocOf(nullptr, *this);
  CPrimitiveModel* model = RestoreModelByName(std::string(kDigitalSourceModel));
  if (!model) {
    // The parts database holds no "digital_source": the port makes its own.
    model = new CPrimitiveModel;
    model->SetDocument(doc);
    model->SetModelType(MakeSourceType(doc));
    // The type defines a single text parameter, so the model needs one matching value.
    model->values.push_back(std::make_unique<CValue>(kTypeString, 0));
    SetProcessModel(model);
  }
  model->SetTitle(SourceModelName(part ? part->GetRefName() : refname));
  model->used = 1;
  if (doc) doc->ResolveProcessModelConflict(this, model);
  return processModel;
}

// The old title is worked out before the base class changes refname. The model is retitled only if
// it still bears that derived title, so a model with a different title keeps it.
void TPortModel::SetRefName(const std::string& text) {
  const std::string named = SourceModelName(refname);
  TDevModel::SetRefName(text);
  if (!processModel || processModel->GetTitle() != named || named == SourceModelName(text))
    return;
  processModel->SetTitle(SourceModelName(text));
  if (CCktDoc* doc = PortModelsDocOf(nullptr, *this)) doc->ResolveProcessModelConflict(this, processModel);
}

// Creates a source model only for a port that has output pins and no model yet; a port that just
// reads yields an empty string. The leading blank separates the title from the text before it.
std::string TPortModel::GetSourceModelText() {
  if (GetProcessModel() || !HasOutputPins()) {
    const CPrimitiveModel* model = GetProcessModel();
    return model ? " " + model->GetTitle() : std::string();
  }
  const CPrimitiveModel* model = EnsureSourceModel();
  return model ? " " + model->GetTitle() : std::string();
}

std::string TPortModel::WriteDeviceParams(int /*titleOption*/, bool /*evaluate*/, bool /*report*/) {
  return GetSourceModelText();
}

// Stops the run by setting its speed to 0 and returns the old speed, which the caller must hand to
// ResumeRun.
int TPortModel::PauseRun(CCktDoc* doc) {
  if (!doc) return 0;
  const int mode = doc->m_logicRunSpeed;
  doc->m_logicRunSpeed = 0;
  return mode;
}

void TPortModel::ResumeRun(CCktDoc* doc, int mode) {
  // A speed that is no longer 0 was set while the run was paused, and it is left in force.
  if (!doc || doc->m_logicRunSpeed != 0) return;
  doc->m_logicRunSpeed = mode;
  if (mode != kFastStepMode && mode != kSlowStepMode) return;
  if (CCktView* view = doc->GetCktView()) view->ArmLogicStep(mode);
}

// The part and the model take the new name even if only its spelling changed, but the host is told
// only when IEquals finds the names different.
void TPortModel::Rename(CCktDoc* doc, const std::string& oldName, const std::string& newName) {
  if (part) part->SetRefName(newName, true);
  refname = newName;
  if (platform::IEquals(oldName, newName)) return;
  if (ControlEvents* events = EventsOf(doc)) events->FireChangeDigitalSignalName(oldName, newName);
}

// Fills the form from the port, shows it, and applies the answer only on OK. The steps are
// ordered: width, inversion, value, then name. Returns false on cancel or when there are no
// dialogs.
bool TPortModel::EditAsInputPort(CCktDoc* doc, bool hexWhenNotDecimal, bool bidirectional) {
  LogicDialogs* dialogs = GetLogicDialogs();
  if (!dialogs) return false;
  PortPartAccess* access = PortPart();
  const int oldBits = std::max(GetPortPinCount(), 1);
  const std::uint64_t oldMask = PortMask(oldBits);
  const std::string oldName = PortName();
  InputPortForm form;
  form.name = oldName;
  form.bits = static_cast<unsigned>(oldBits);
  form.assertLevel = isNegative ? 1 : 0;
  form.subcircuitPort = useAsSubcircuitPort != 0;
  // Decides what a port with format 0 opens as: hexadecimal if the caller passes true, decimal if
  // false.
  const bool hex = hexWhenNotDecimal ? format != 1 : format == 2;
  form.format = hex ? 1 : 0;
  // Decimal text shows an inverted port's value inverted, while hexadecimal text shows it as held.
  // Four inverted bits holding 3 appear as "12" in decimal. The code after the dialog must undo
  // exactly this.
  if (portValue < 0)
    form.value = "?";
  else if (hex)
    form.value = FormatHexValue(portValue);
  else
    form.value =
        std::to_string(isNegative ? oldMask - (static_cast<std::uint64_t>(portValue) & oldMask)
                                  : static_cast<std::uint64_t>(portValue));
  form.offerFullPicture = access && access->OffersFullPicture();
  form.useFullPicture = access && access->UsesFullPicture();

  // The run stays paused while the dialog is open, and both OK and cancel reach ResumeRun at the
  // end.
  const int runMode = PauseRun(doc);
  const bool ok = dialogs->EditInputPort(form);
  if (ok) {
    spareFlag = 1;
    if (bidirectional)
      if (ControlEvents* events = EventsOf(doc)) events->FireSetDirtyDigitalSimResDoc();
    if (doc) doc->SetModifiedFlag(true);
    const int bits = ClampPortBits(form.bits);
    const bool negative = form.assertLevel == 1;
    const bool hexChosen = form.format == 1;
    std::int64_t value = hexChosen ? HexTextToValue(form.value) : DecimalTextToValue(form.value);
    const std::uint64_t mask = PortMask(bits);
    // A negative result becomes 0 and one too wide becomes the mask, so 20 on four bits gives 15.
    // This has to precede the inversion below, where a value above the mask would wrap around.
    if (value < 0) value = 0;
    if (static_cast<std::uint64_t>(value) > mask) value = static_cast<std::int64_t>(mask);
    // Turns the shown decimal back into the held value: 12 on four inverted bits becomes 15 - 12 =
    // 3.
    if (!hexChosen && negative)
      value = static_cast<std::int64_t>(mask - static_cast<std::uint64_t>(value));
    const bool bitsChanged = bits != oldBits;
    const bool negativeChanged = negative != (isNegative != 0);
    useAsSubcircuitPort = form.subcircuitPort ? 1 : 0;
    if (access && form.offerFullPicture) access->SetUseFullPicture(form.useFullPicture);
    // The pins are resized before the value is set, since SetPinsFromValue spreads it over the
    // pins present at that time.
    if (bitsChanged) {
      SetPortPinCount(bits);
      if (access) access->ResizePins(bits);
      if (bidirectional && doc) doc->m_bWiresDirty = 1;
    }
    if (negativeChanged) {
      isNegative = negative ? 1 : 0;
      if (access) access->SetNegativeMark(negative);
    }
    // A new width or inversion sends the value again even if the number is the same, because its
    // pins or its meaning have changed.
    if (value != portValue || negativeChanged || bitsChanged) {
      SetPinsFromValue(value);
      // The host still knows the port by its old name here; Rename follows only after the value
      // events.
      FirePortChange(doc, oldName, value, kPortModelsStrong, true);
      if (doc) {
        // The new drive reaches the circuit through the pending-device evaluation.
        doc->m_bDigitalStateDirty = 1;
        doc->UpdateDigitalState();
      }
      if (!bidirectional)
        if (ControlEvents* events = EventsOf(doc))
          events->FireDigitalUpdateAfterInputChange(
              oldName, static_cast<std::int16_t>(isNegative != 0), static_cast<std::int16_t>(bits));
    }
    // After OK the format is 1 or 2, so the port no longer depends on hexWhenNotDecimal.
    format = hexChosen ? 2 : 1;
    Rename(doc, oldName, form.name);
    if (access) access->Refresh();
  }
  ResumeRun(doc, runMode);
  return ok;
}

// The counterpart for a port that reads: name, inversion and format can be edited, but not value
// or width. The run is paused and resumed as for an input port.
bool TPortModel::EditAsOutputPort(CCktDoc* doc, bool hexWhenNotDecimal, bool bidirectional) {
  LogicDialogs* dialogs = GetLogicDialogs();
  if (!dialogs) return false;
  PortPartAccess* access = PortPart();
  const std::string oldName = PortName();
  OutputPortForm form;
  form.assertLevel = isNegative ? 1 : 0;
  form.name = oldName;
  form.subcircuitPort = useAsSubcircuitPort != 0;
  form.format = (hexWhenNotDecimal ? format != 1 : format == 2) ? 1 : 0;
  const int runMode = PauseRun(doc);
  const bool ok = dialogs->EditOutputPort(form);
  if (ok) {
    spareFlag = 1;
    ControlEvents* events = EventsOf(doc);
    if (events) events->FireSetDirtyDigitalSimResDoc();
    if (doc) doc->SetModifiedFlag(true);
    useAsSubcircuitPort = form.subcircuitPort ? 1 : 0;
    // Renamed first: the host finds the signal under its new name for its properties.
    Rename(doc, oldName, form.name);
    const bool negative = form.assertLevel == 1;
    // The mark and the host's signal properties are touched only when the inversion really
    // changed; a bidirectional port sends no properties event.
    if (negative != (isNegative != 0)) {
      isNegative = negative ? 1 : 0;
      if (access) access->SetNegativeMark(negative);
      if (!bidirectional && events)
        events->FireSetDigitalSignalProperties(PortName(),
                                               static_cast<std::int16_t>(GetPortPinCount()),
                                               static_cast<std::int16_t>(isNegative));
    }
    format = form.format == 1 ? 2 : 1;
    if (access) access->Refresh();
  }
  ResumeRun(doc, runMode);
  return ok;
}

// ---- TInPortModel ----------------------------------------------------------------------------

TInPortModel::TInPortModel() {
  deviceType = kInPortDeviceType;
  useAsSubcircuitPort = 1;
}

void TInPortModel::Serialize(platform::Archive& ar) {
  TPortModel::Serialize(ar);
  // Set again after the base class has run, so the device type and the pin directions below hold
  // whatever a loaded file contained.
  deviceType = kInPortDeviceType;
  for (CElementInList* e : pins.Slots())
    if (e) static_cast<CBehPin*>(e)->direction = 1;
}

// Without a driving part the port only shows and reports what its pins read, which the base
// version does; otherwise it sends its levels to the wires.
void TInPortModel::Evaluate(CCktDoc* doc, QPainter* dc) {
  PortPartAccess* access = PortPart();
  if (!access || !access->DrivesCircuit()) {
    TPortModel::Evaluate(doc, dc);
    return;
  }
  DrivePins(PortModelsDocOf(doc, *this), GetPortPinCount());
}

void TInPortModel::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  // Evaluating instead of resetting leaves portValue as it is.
  if (noQueue || !part) {
    Evaluate(doc, dc);
    return;
  }
  PortPartAccess* access = PortPart();
  if (!access || !access->DrivesCircuit()) {
    TPortModel::Reset(doc, dc, noQueue);
    return;
  }
  portValue = 0;
  readStrength = kPortModelsStrong;
  const std::int32_t level = isNegative ? 1 : 0;
  for (TModelPin* pin : LogicPins()) {
    if (!pin) continue;
    pin->direction = 1;
    SetPinLevels(*pin, level, kPortModelsStrong);
    // SetPinLevels has just made the stored and current levels equal, so DrivePins may find
    // nothing to do; the wires are therefore queued here directly.
    QueuePinWires(*pin, PortModelsDocOf(doc, *this));
  }
}

// The port is attached to forPart before the document lookup, which may fall back on the part's
// document. The changed flag is true when the form was accepted, even with nothing altered in it.
void TInPortModel::EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) {
  if (forPart) part = forPart;
  changed = EditAsInputPort(PortModelsDocOf(doc, *this), false, false);
}

// Rewrites the model's text on each call, so it follows the present portValue. It also sets the
// pins' currentLevel, so calling it is not free of side effects.
std::string TInPortModel::GetSourceModelText() {
  if (!processModel) EnsureSourceModel();
  CPrimitiveModel* model = processModel;
  if (!model) return {};
  // The port's value as the source's first step: "0 " then each bit from bit 0, each with a
  // blank after it.
  const std::int64_t value = std::max<std::int64_t>(portValue, 0);
  SetPinsFromValue(value, 0, GetPortPinCount() - 1);
  // A value of 5 on four pins gives "0 1 0 1 0 ": the leading 0, then bits 0 to 3. A port never
  // set counts as 0.
  std::string steps = "0 ";
  const int n = GetPortPinCount();
  for (int i = 0; i < n; ++i)
    steps += (static_cast<std::uint64_t>(value) >> std::min(i, kMaxPortBits) & 1) ? "1 " : "0 ";
  // The model may come without a first value or with an empty slot, so one is made before the text
  // is stored.
  if (model->values.empty()) model->values.push_back(std::make_unique<CValue>(kTypeString, 0));
  if (!model->values[0]) model->values[0] = std::make_unique<CValue>(kTypeString, 0);
  model->values[0]->SetText(steps);
  model->values[0]->SetGiven(true);
  return " " + model->GetTitle();
}

// ---- TOutPortModel ---------------------------------------------------------------------------

TOutPortModel::TOutPortModel() {
  deviceType = kOutPortDeviceType;
  useAsSubcircuitPort = 1;
  isInput = 0;
}

void TOutPortModel::Serialize(platform::Archive& ar) {
  TPortModel::Serialize(ar);
  deviceType = kOutPortDeviceType;
}

// Does nothing if value and strength are as before. A change is queued, not sent, so a port that
// changes several times before the queue is worked off reports only its last state.
void TOutPortModel::Evaluate(CCktDoc* doc, QPainter* dc) {
  doc = PortModelsDocOf(doc, *this);
  if (!ReadPins()) return;
  QueueReport(doc);
  // Only drawing needs a part placed in a document; the report above is queued without one.
  if (!part || !part->GetDocument()) return;
  PortPartAccess* access = PortPart();
  if (!access) return;
  if (access->UsesFullPicture())
    access->RedrawPart(dc);
  else
    access->RedrawValueBox(dc, ShownText(readValue, readStrength, doc));
}

void TOutPortModel::EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) {
  if (forPart) part = forPart;
  changed = EditAsOutputPort(PortModelsDocOf(doc, *this), false, false);
}

// ---- TBiDirectModel --------------------------------------------------------------------------

TBiDirectModel::TBiDirectModel() { deviceType = kBiDirectDeviceType; }

void TBiDirectModel::Serialize(platform::Archive& ar) {
  TPortModel::Serialize(ar);
  deviceType = kBiDirectDeviceType;
}

// The isInput flag picks the side. As an input the port drives its pins, or falls back on the base
// version without a driving part; as an output it reads them, queues a report and redraws.
void TBiDirectModel::Evaluate(CCktDoc* doc, QPainter* dc) {
  doc = PortModelsDocOf(doc, *this);
  if (isInput) {
    PortPartAccess* access = PortPart();
    if (access && access->DrivesCircuit())
      DrivePins(doc, GetPortPinCount());
    else
      TPortModel::Evaluate(doc, dc);
    return;
  }
  if (!ReadPins()) return;
  QueueReport(doc);
  if (PortPartAccess* access = PortPart()) access->RedrawPart(dc);
}

void TBiDirectModel::ReportSettledValue(CCktDoc* doc) {
  // On the input side the port sets the value itself, so there is no reading to report.
  if (isInput) return;
  ReportRead(doc, false);
}

// With a part, the input side restarts at 0 with full strength, and the output side at unknown
// (-1) with strength 0, so that it does not compete with the circuit driving it.
void TBiDirectModel::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  if (noQueue) {
    Evaluate(doc, dc);
    return;
  }
  portValue = 0;
  if (part) {
    readValue = isInput ? 0 : -1;
    readStrength = isInput ? kPortModelsStrong : 0;
  }
  // The narrowing keeps the sign, so an unknown -1 stays -1 as a pin level.
  auto level = static_cast<std::int32_t>(static_cast<std::int16_t>(readValue & 0xFFFF));
  if (isNegative) level = LogicNot(level);
  const std::int32_t strength = isInput ? kPortModelsStrong : 0;
  for (TModelPin* pin : LogicPins()) {
    if (!pin) continue;
    SetPinLevels(*pin, level, strength);
    QueuePinWires(*pin, PortModelsDocOf(doc, *this));
  }
}

void TBiDirectModel::EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) {
  if (forPart) part = forPart;
  doc = PortModelsDocOf(doc, *this);
  // The first true makes a port with format 0 open in hexadecimal, and the second selects the
  // events meant for a bidirectional port.
  changed = isInput ? EditAsInputPort(doc, true, true) : EditAsOutputPort(doc, true, true);
}

// Gives no value for a behavior that is not a port, so callers can pass any behavior without
// testing its class first.
std::optional<PortValue> LivePortValue(const CBehavior& behavior) {
  const auto* port = dynamic_cast<const TPortModel*>(&behavior);
  if (!port) return std::nullopt;
  return port->GetShownPortValue();
}

}  // namespace skemora
