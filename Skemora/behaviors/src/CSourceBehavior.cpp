// Independent sources: defaults, waveforms, parameters by name, the circuit text block, the
// instance-line tails of each kind of deck and the legacy record.
#include "skemora/CSourceBehavior.h"

#include <algorithm>

#include "common/DeviceParams.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/DeviceRecords.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/ModelContext.h"

namespace skemora {

// Holds an independent source as a DC value, AC and distortion inputs with use flags, and one
// waveform object for each of six kinds. The waveforms_ array owns all six; tranKind and current_
// name the one in use and must change together, which SelectTransient does. Parameters are looked
// up by name first among the source's own values, then in the current waveform's table. The DC and
// AC values are also mirrored into the value list of the device record, so code that loads them
// calls RefreshMirrorValues afterwards. The circuit text, deck tail and legacy record are all
// written from these fields.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CSourceBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CVSourceBehavior, "CSourceBehavior")
SKEMORA_IMPLEMENT_CLASS(CCSourceBehavior, "CSourceBehavior")

namespace {

// Bits of a parameter entry's flags. kSet and kAsk become isInput and isOutput of a definition,
// kPrincipal becomes its principal mark, and kRedundant keeps an entry out of the numbering done
// by NthSettableEntry.
constexpr std::uint32_t kSet = 0x2000;
constexpr std::uint32_t kAsk = 0x1000;
constexpr std::uint32_t kRedundant = 0x10000;
constexpr std::uint32_t kPrincipal = 0x20000;

// The position here is the parameter index that GetParamName answers to, so waveform entries start
// at index 8. OwnValue also knows acoffset, which has no index and can be reached by name only.
constexpr std::string_view kOwnNames[] = {"dc",          "acmag",     "acphase",     "distoMag1",
                                          "distoPhase1", "distoMag2", "distoPhase2", "trantype"};
constexpr int kOwnNameCount = 8;

// The legacy record's order of the six waveforms.
constexpr int kRecordOrder[] = {CTransient::kConstant,    CTransient::kPulse,
                                CTransient::kSinusoidal,  CTransient::kSFFM,
                                CTransient::kExponential, CTransient::kPiecewiseLinear};

std::string SourceProp(std::string_view key, const CValue& value) {
  return "(prop " + std::string(key) + " " + common::QuoteString(value.GetText()) + ")";
}

bool IsNumberType(const CValue& v) {
  // Only the low byte carries the type; the higher bits are masked off before the comparison.
  const int type = v.GetType() & 0xFF;
  return type == kTypeInteger || type == kTypeReal;
}

// The position of the n-th settable, non-redundant entry of a waveform table; -1 for none.
int NthSettableEntry(const TransientTable& table, int n) {
  for (std::size_t i = 0; i < table.entries.size(); ++i) {
    const std::uint32_t flags = table.entries[i].flags;
    // The countdown runs only for entries that pass both flag tests. With entries settable, not
    // settable, redundant, settable and n = 1, the first lowers n to 0, the next two leave it
    // alone and the result is 3. A negative n never meets zero and gives -1.
    if ((flags & kSet) && !(flags & kRedundant) && n-- == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

CSourceBehavior::CSourceBehavior() { SetDefaults(); }

CSourceBehavior::CSourceBehavior(const CPrimitiveBehaviorTemplate& source)
    : CPrimitiveBehavior(source) {
  TakeFieldsFromValues();
}

CSourceBehavior::CSourceBehavior(const CSourceBehavior& other)
    : CPrimitiveBehavior(other),
      dcValue(other.dcValue),
      acMagnitude(other.acMagnitude),
      acPhase(other.acPhase),
      acOffset(other.acOffset),
      disto1Magnitude(other.disto1Magnitude),
      disto2Magnitude(other.disto2Magnitude),
      disto1Phase(other.disto1Phase),
      disto2Phase(other.disto2Phase),
      useAC(other.useAC),
      useDisto1(other.useDisto1),
      useDisto2(other.useDisto2),
      overrideDC(other.overrideDC),
      tranKind(other.tranKind),
      fileName(other.fileName) {
  // Each copy needs its own waveforms because the array deletes them. current_ is then looked up
  // in the new array; copying the other's pointer would leave it aimed at an object this source
  // does not own.
  for (std::size_t k = 0; k < waveforms_.size(); ++k)
    waveforms_[k].reset(other.waveforms_[k]->Clone());
  current_ = waveforms_[static_cast<std::size_t>(tranKind)].get();
}

CSourceBehavior::~CSourceBehavior() = default;

void CSourceBehavior::SetDefaults() {
  // Every slot is filled, not just the selected one: copying and serializing go through all six
  // without a null test. The slot number is the waveform kind.
  for (int k = 0; k < 6; ++k) waveforms_[static_cast<std::size_t>(k)].reset(CreateTransient(k));
  tranKind = CTransient::kConstant;
  current_ = waveforms_[0].get();
  SetProcessModel(nullptr);
  dcValue.SetText("0");
  for (CValue* v : {&acMagnitude, &acPhase, &acOffset, &disto1Magnitude, &disto2Magnitude,
                    &disto1Phase, &disto2Phase})
    v->SetText("");
  useAC = useDisto1 = useDisto2 = overrideDC = 0;
  if (deviceRecord) RefreshMirrorValues();
}

// Copies the source's own fields, waveforms and mirrors into an existing object. Members of the
// base class other than the mirrored values are not assigned here.
void CSourceBehavior::AssignSourceFields(const CSourceBehavior& other) {
  if (&other == this) return;
  dcValue = other.dcValue;
  acMagnitude = other.acMagnitude;
  acPhase = other.acPhase;
  acOffset = other.acOffset;
  disto1Magnitude = other.disto1Magnitude;
  disto2Magnitude = other.disto2Magnitude;
  disto1Phase = other.disto1Phase;
  disto2Phase = other.disto2Phase;
  useAC = other.useAC;
  useDisto1 = other.useDisto1;
  useDisto2 = other.useDisto2;
  overrideDC = other.overrideDC;
  fileName = other.fileName;
  for (std::size_t k = 0; k < waveforms_.size(); ++k)
    waveforms_[k].reset(other.waveforms_[k]->Clone());
  // Has to follow the cloning, since the resets above deleted the waveform current_ was pointing
  // at.
  SelectTransient(other.tranKind);
  // The mirrors as the other holds them, which need not be refreshed copies of its fields.
  for (const int id : MirrorIDs()) {
    CValue* mirror = MirrorValue(id);
    const CValue* held = other.MirrorValue(id);
    if (mirror && held) mirror->AssignAll(*held);
  }
}

// Returns a pointer that stays owned by the array, or null for a kind outside 0 to 5. The null
// result serves the other methods as their range check.
CTransient* CSourceBehavior::GetTransientOfKind(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(waveforms_.size())) return nullptr;
  return waveforms_[static_cast<std::size_t>(kind)].get();
}

// An unknown kind leaves the selection as it was, so tranKind and current_ never disagree.
void CSourceBehavior::SelectTransient(int kind) {
  CTransient* waveform = GetTransientOfKind(kind);
  if (!waveform) return;
  tranKind = static_cast<std::int16_t>(kind);
  current_ = waveform;
}

// Takes ownership of the waveform in every case: it is either stored in the slot of its kind or
// deleted when the kind is out of range. The caller must not use the pointer after a rejected
// kind.
void CSourceBehavior::InstallTransient(CTransient* waveform) {
  if (!waveform) return;
  const int kind = waveform->GetKind();
  if (!GetTransientOfKind(kind)) {
    delete waveform;
    return;
  }
  waveforms_[static_cast<std::size_t>(kind)].reset(waveform);
  // Selecting again is needed even when the kind is unchanged, because the reset may have deleted
  // the object behind current_.
  SelectTransient(kind);
}

// Gives a constant waveform without values a fresh one holding the DC value; with dcValue 5 the
// source becomes a constant 5. A constant that already has a value, or another kind of waveform,
// is left alone. This may replace current_, so do not hold the old pointer across the call.
void CSourceBehavior::RestoreConstantValue() {
  if (!current_->IsConstant() || current_->GetValueCount() > 0) return;
  auto* constant = new CTranConst;
  CValue* v = constant->GetValue(0);
  // The index belongs to the waveform's own table, not to dcValue, so it is saved before Assign
  // and put back after it.
  const int paramIndex = v->GetParamIndex();
  v->Assign(dcValue);
  v->SetParamIndex(paramIndex);
  InstallTransient(constant);
}

bool CSourceBehavior::HasACInput() const { return useAC && !acMagnitude.GetText().empty(); }

// Parameter ids of the DC value, the AC magnitude and the AC phase, in that order.
// RefreshMirrorValues pairs them by position with its list of sources, so the two orders must
// match.
std::array<int, 3> CSourceBehavior::MirrorIDs() const {
  if (IsCurrentSource() || deviceType == 9) return {1, 2, 3};
  return {1, 3, 4};
}

CValue* CSourceBehavior::MirrorValue(int id) const {
  for (std::size_t k = 0; deviceRecord && k < values.size(); ++k) {
    // The value list follows the settable parameters only, so position k has to be translated into
    // a table position before the id can be compared. Without a device record the loop does not
    // run and the result is null.
    const int at = common::NthSettable(deviceRecord->params, static_cast<int>(k));
    if (at >= 0 && deviceRecord->params[static_cast<std::size_t>(at)].id == id) return values[k];
  }
  return nullptr;
}

void CSourceBehavior::RefreshMirrorValues() {
  if (!deviceRecord) return;
  const std::array<int, 3> ids = MirrorIDs();
  const CValue* sources[] = {&dcValue, &acMagnitude, &acPhase};
  for (int i = 0; i < 3; ++i) {
    CValue* mirror = MirrorValue(ids[static_cast<std::size_t>(i)]);
    if (!mirror) continue;
    // The mirror keeps its place in the device record.
    const int paramIndex = mirror->GetParamIndex();
    mirror->Assign(*sources[i]);
    mirror->SetParamIndex(paramIndex);
  }
}

// ---------------------------------------------------------------------------------------------
// Parameters by name.

const CValue* CSourceBehavior::OwnValue(std::string_view name) const {
  const std::pair<std::string_view, const CValue*> own[] = {
      {"dc", &dcValue},
      {"acmag", &acMagnitude},
      {"acphase", &acPhase},
      {"acoffset", &acOffset},
      {"distoMag1", &disto1Magnitude},
      {"distoPhase1", &disto1Phase},
      {"distoMag2", &disto2Magnitude},
      {"distoPhase2", &disto2Phase},
  };
  // Names are compared without regard to case, so DISTOmag1 in the circuit text and distoMag1 here
  // are the same parameter.
  for (const auto& [key, value] : own)
    if (platform::IEquals(name, key)) return value;
  return nullptr;
}

int CSourceBehavior::GetParamCount() const {
  if (current_->IsConstant() || !current_->GetTable()) return kOwnNameCount;
  return kOwnNameCount + static_cast<int>(current_->GetTable()->entries.size());
}

// Index 9 under a waveform with a table means its second settable entry, 9 - 8 = 1 counted from
// zero. An index past the last settable entry, or a waveform without a table, gives an empty name.
std::string CSourceBehavior::GetParamName(int index) const {
  if (index < 0) return {};
  if (index < kOwnNameCount) return std::string(kOwnNames[index]);
  const TransientTable* table = current_->GetTable();
  if (!table) return {};
  const int at = NthSettableEntry(*table, index - kOwnNameCount);
  return at < 0 ? std::string() : std::string(table->entries[static_cast<std::size_t>(at)].keyword);
}

// Returns a copy, so evaluating an expression here never overwrites the stored text. The order of
// the tests matters: the constant stands in for dc before the own values are searched, and
// waveform keywords come last. An unknown name gives a fresh real value with no text set.
CValue CSourceBehavior::GetParamValueByName(std::string_view name) const {
  CValue copy(kTypeReal, -1);
  const CValue* constant =
      current_->IsConstant() && current_->GetValueCount() > 0 ? current_->GetValue(0) : nullptr;
  if (platform::IEquals(name, "dc") && !overrideDC && constant) {
    // Without an own DC value a constant source runs at its constant.
    copy = *constant;
  } else if (const CValue* own = OwnValue(name)) {
    copy = *own;
  } else if (platform::IEquals(name, "tranType")) {
    copy = CValue(kTypeString, -1);
    copy.SetText(current_->GetTable() ? current_->GetTable()->name : std::string_view());
    return copy;
  } else if (const CValue* w = current_->FindValueByKeyword(name)) {
    copy = *w;
  } else {
    return copy;
  }
  if (IsNumberType(copy) && !copy.GetText().empty()) {
    const std::string evaluated = copy.GetEvaluatedText(true, GetDocument());
    // A failed evaluation yields an empty text here, and then the original text is kept.
    if (!evaluated.empty() && evaluated != copy.GetText()) copy.SetText(evaluated);
  }
  return copy;
}

std::string CSourceBehavior::GetParamTextByName(std::string_view name) const {
  return GetParamValueByName(name).GetText();
}

// Stores the text in the base class first, then in the source's own field, then in each entry of
// the current waveform whose keyword matches. Naming trantype does not switch the waveform; that
// takes SelectTransient or InstallTransient.
void CSourceBehavior::SetParamByName(std::string_view name, const std::string& text) {
  CBehavior::SetParamValue(name, text);
  if (platform::IEquals(name, "dc")) {
    dcValue.SetText(text);
    // Setting dc by name turns the override on, so this value is reported and written instead of
    // the waveform's. A constant waveform gets the same text, which keeps the two in step.
    overrideDC = 1;
    if (current_->IsConstant())
      if (CValue* v = current_->GetValue(0)) v->SetText(text);
  } else if (!platform::IEquals(name, "trantype")) {
    if (const CValue* own = OwnValue(name)) const_cast<CValue*>(own)->SetText(text);
  }
  const TransientTable* table = current_->GetTable();
  for (std::size_t i = 0; table && i < table->entries.size(); ++i) {
    if (!platform::IEquals(table->entries[i].keyword, name)) continue;
    if (CValue* v = current_->GetValue(static_cast<int>(i))) {
      v->SetText(text);
      v->SetArrayIndex(static_cast<int>(i));
    }
  }
}

std::unique_ptr<CParmDefn> CSourceBehavior::GetParamDefn(std::string_view name) const {
  if (CParmDefn* own = GetParmDefn(name)) return std::unique_ptr<CParmDefn>(own);
  return CBehavior::GetParamDefn(name);
}

// Allocates the definition and hands it to the caller, who must delete it; GetParamDefn does so
// through a unique_ptr. Null means that neither the device record nor the current waveform
// describes the name, and GetParamDefn then asks the base class.
CParmDefn* CSourceBehavior::GetParmDefn(std::string_view name) const {
  bool own = platform::IEquals(name, "tranType");
  for (std::string_view key : kOwnNames) own = own || platform::IEquals(name, key);
  if (own) {
    if (!deviceRecord) return nullptr;
    const int at = common::FindKeyword(deviceRecord->params, name);
    if (at < 0) return nullptr;
    const common::DeviceParam& entry = deviceRecord->params[static_cast<std::size_t>(at)];
    auto* d = new CParmDefn;
    d->name = std::string(entry.keyword);
    d->type = static_cast<std::int32_t>(entry.flags);
    d->modelID = d->paramID = entry.id;
    d->units = std::string(entry.unit);
    d->defValue = std::string(entry.defaultText);
    d->arrayIndex = static_cast<std::int16_t>(at);
    d->isInput = (entry.flags & kSet) ? 1 : 0;
    d->isOutput = (entry.flags & kAsk) ? 1 : 0;
    d->principal = (entry.flags & kPrincipal) != 0;
    return d;
  }
  const TransientTable* table = current_->GetTable();
  for (std::size_t i = 0; table && i < table->entries.size(); ++i) {
    const TransientParam& entry = table->entries[i];
    if (!platform::IEquals(entry.keyword, name)) continue;
    auto* d = new CParmDefn;
    d->name = std::string(entry.keyword);
    d->type = static_cast<std::int32_t>(entry.flags);
    d->description = std::string(entry.description);
    d->modelID = d->paramID = entry.id;
    d->units = std::string(entry.unit);
    d->defValue = std::string(entry.defaultText);
    d->arrayIndex = static_cast<std::int16_t>(i);
    d->isInput = (entry.flags & kSet) ? 1 : 0;
    d->isOutput = (entry.flags & kAsk) ? 1 : 0;
    d->principal = (entry.flags & kPrincipal) != 0;
    d->modelType = "Transient";
    return d;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Texts.

// The use flags are not properties of their own: the reader sets use AC, use distortion 1 and
// use distortion 2 when it reads the magnitudes, so a magnitude given without its flag is
// followed by the flag's false value and the source reopens as it was saved.
std::string CSourceBehavior::GetText() {
  std::string out = " (SourceBehavior " + GetCommonText();
  if (overrideDC) out += "(prop override_dc 1)";
  out += SourceProp("dc", dcValue);
  out += current_->WriteText();
  if (acMagnitude.IsGiven()) out += SourceProp("acmag", acMagnitude);
  if (acPhase.IsGiven()) out += SourceProp("acphase", acPhase);
  if (acOffset.IsGiven()) out += SourceProp("acoffset", acOffset);
  if (acMagnitude.IsGiven() && !useAC) out += "(prop UseAC false)";
  // A distortion phase is written only together with its magnitude, whereas the AC phase above is
  // written on its own.
  if (disto1Magnitude.IsGiven()) {
    out += SourceProp("DISTOmag1", disto1Magnitude);
    if (disto1Phase.IsGiven()) out += SourceProp("DISTOphase1", disto1Phase);
    if (!useDisto1) out += "(prop UseDisto1 false)";
  }
  if (disto2Magnitude.IsGiven()) {
    out += SourceProp("DISTOmag2", disto2Magnitude);
    if (disto2Phase.IsGiven()) out += SourceProp("DISTOphase2", disto2Phase);
    if (!useDisto2) out += "(prop UseDisto2 false)";
  }
  return out + ")\n";
}

std::string CSourceBehavior::ValueAtZeroText() const {
  return platform::FormatW("%e", current_->ValueAt(0));
}

// Builds the part of the instance line after the nodes. DC decks and decks without transients get
// only a DC value in place of the waveform, AC decks get the operating value, and other decks get
// the waveform's text. The AC and distortion inputs follow in every kind of deck.
std::string CSourceBehavior::WriteDeviceParams(int, bool, bool) {
  CCktDoc* doc = GetDocument();
  const bool dcDeck = doc && doc->m_deckDCsim;
  const bool acDeck = doc && doc->m_deckACsim;
  const bool noTransients = doc && doc->m_deckNoTransients;

  std::string tail;
  if (dcDeck || noTransients) {
    tail = "DC " + (overrideDC ? Evaluated("dc") : ValueAtZeroText()) + " ";
  } else if (acDeck) {
    // In an AC deck the offset wins when the AC input is in use, then the own DC value, then the
    // waveform's value at time zero.
    std::string v;
    if (useAC)
      v = Evaluated("acoffset");
    else if (overrideDC)
      v = Evaluated("dc");
    else
      v = ValueAtZeroText();
    tail = "DC " + v + " ";
  }
  // Must come before GetSpiceText, so that a constant without values is written with the DC value.
  if (!dcDeck && !noTransients) RestoreConstantValue();
  if (!acDeck && !dcDeck && !noTransients) tail += current_->GetSpiceText(doc);
  // With magnitude 1 and phase 90 this adds AC 1 90. Without a magnitude the keyword stands alone,
  // and a phase is not written.
  if (useAC) {
    tail += " AC ";
    if (acMagnitude.IsGiven()) {
      tail += Evaluated("acmag");
      if (acPhase.IsGiven()) tail += " " + Evaluated("acphase");
    }
  }
  // Distortion inputs are written as they stand, whatever their length.
  if (useDisto1) {
    tail += " DISTOF1 ";
    if (disto1Magnitude.IsGiven()) {
      tail += disto1Magnitude.GetText();
      if (disto1Phase.IsGiven()) tail += " " + disto1Phase.GetText();
    }
  }
  if (useDisto2) {
    tail += " DISTOF2 ";
    if (disto2Magnitude.IsGiven()) {
      tail += disto2Magnitude.GetText();
      if (disto2Phase.IsGiven()) tail += " " + disto2Phase.GetText();
    }
  }
  if (tail.find(',') != std::string::npos) {
    ModelContext& context = Context();
    // A Yes is remembered in the context, so later lines are converted without asking; after a No
    // the question returns with the next line that has a comma. DC 1,5 becomes DC 1.5.
    if (!context.commasArePeriods &&
        platform::ShowMessage(kCommaQuestion, "Confirm", platform::Buttons::YesNo,
                              platform::Icon::Question) == platform::Answer::Yes)
      context.commasArePeriods = true;
    if (context.commasArePeriods) std::replace(tail.begin(), tail.end(), ',', '.');
  }
  return tail;
}

// ---------------------------------------------------------------------------------------------
// Legacy record.

void CSourceBehavior::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  GuardLegacyRecord(ar, kBehaviorRecordMessage, [&] {
    if (ar.IsStoring()) {
      // The record has no names, only order. Storing and loading must go through the waveforms and
      // the values in the same sequence, or every later field is read from the wrong place.
      for (int kind : kRecordOrder) waveforms_[static_cast<std::size_t>(kind)]->Serialize(ar);
      for (CValue* v : {&dcValue, &acMagnitude, &acPhase, &disto1Magnitude, &disto2Magnitude,
                        &disto1Phase, &disto2Phase})
        v->SerializeEmbedded(ar);
      ar.WriteShort(tranKind);
      ar.WriteLong(useAC);
      ar.WriteLong(useDisto1);
      ar.WriteLong(useDisto2);
      return;
    }
    for (int kind : kRecordOrder) waveforms_[static_cast<std::size_t>(kind)]->Serialize(ar);
    for (CValue* v : {&dcValue, &acMagnitude, &acPhase}) v->SerializeEmbedded(ar);
    RefreshMirrorValues();
    for (CValue* v : {&disto1Magnitude, &disto2Magnitude, &disto1Phase, &disto2Phase})
      v->SerializeEmbedded(ar);
    // The position is taken before the kind is read, so the error points at the kind itself and
    // not past the flags.
    const std::size_t at = ar.Position();
    const std::int16_t kind = ar.ReadShort();
    useAC = ar.ReadLong();
    useDisto1 = ar.ReadLong();
    useDisto2 = ar.ReadLong();
    if (!GetTransientOfKind(kind))
      throw platform::ArchiveError(platform::ArchiveError::Cause::Generic,
                                   "source record of waveform kind " + std::to_string(kind), at);
    SelectTransient(kind);
    RestoreConstantValue();
    RefreshMirrorValues();
    // The record has no AC offset, so the DC value just loaded takes its place.
    acOffset = dcValue;
  });
}

}  // namespace skemora
