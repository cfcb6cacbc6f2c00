// An independent source in the parts database: its own fields carried by the device record's
// values of their names through the primitive layers.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/DeviceParams.h"
#include "platform/Text.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"

namespace skemora {

namespace {

// These keywords are matched without regard to case, both when writing to the values and when
// reading them back.
constexpr std::string_view kTranType = "tranType";
constexpr std::string_view kDC = "dc";
constexpr std::string_view kACMagnitude = "acmag";
constexpr std::string_view kACPhase = "acphase";
constexpr std::string_view kCorners = "pwl";

// The record keyword of a waveform's parameter: its own keyword, the corners under "pwl" and
// the constant's value under "dc".
std::string_view RecordKeyword(const CTransient& waveform, const TransientParam& entry) {
  // Every entry of the piecewise-linear table maps to this one keyword, because the corners travel
  // as a single text.
  if (waveform.GetKind() == CTransient::kPiecewiseLinear) return kCorners;
  if (waveform.IsConstant()) return kDC;
  return entry.keyword;
}

// given keeps a keyword that had no given value apart from one given with an empty text.
struct Carried {
  bool given = false;
  std::string text;
};

}  // namespace

// The match goes through each value's own parameter index, so it does not depend on the order of
// the list. Values without an index inside the table are passed over, and the first match wins.
CValue* CSourceBehavior::RecordValue(std::string_view keyword) const {
  if (!deviceRecord) return nullptr;
  const common::ParamTable table = deviceRecord->params;
  for (CValue* v : values) {
    if (!v) continue;
    const int at = v->GetParamIndex();
    if (at >= 0 && at < static_cast<int>(table.size()) &&
        platform::IEquals(table[static_cast<std::size_t>(at)].keyword, keyword))
      return v;
  }
  return nullptr;
}

// Overwrites texts and given flags of the record's values, which is why StoreDB keeps copies
// around the call. A current waveform with a table must be selected.
void CSourceBehavior::WriteFieldsToValues() {
  // A null text only clears the given flag and leaves the value's old text in place; a keyword the
  // record lacks is ignored.
  const auto put = [this](std::string_view keyword, const std::string* text) {
    CValue* v = RecordValue(keyword);
    if (!v) return;
    if (text) {
      v->SetText(*text);
      v->SetGiven(true);
    } else {
      v->SetGiven(false);
    }
  };
  // Every waveform's carriers first cleared, so only the current one's are given.
  for (int kind = 0; kind < 6; ++kind) {
    const CTransient* waveform = GetTransientOfKind(kind);
    if (!waveform || !waveform->GetTable()) continue;
    for (const TransientParam& entry : waveform->GetTable()->entries)
      put(RecordKeyword(*waveform, entry), nullptr);
  }
  // The waveform is stored by its table's name, which TakeFieldsFromValues compares to find the
  // kind again.
  const std::string tableName(current_->GetTable()->name);
  put(kTranType, &tableName);
  if (current_->GetKind() == CTransient::kPiecewiseLinear) {
    const std::string corners = static_cast<const CTranPWL*>(current_)->GetCornerText();
    put(kCorners, &corners);
  } else if (!current_->IsConstant()) {
    const auto& entries = current_->GetTable()->entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const CValue* v = current_->GetValue(static_cast<int>(i));
      const std::string text = v ? v->GetText() : std::string();
      put(entries[i].keyword, v && v->IsGiven() ? &text : nullptr);
    }
  }
  // A DC override wins over the constant waveform's value. This has to come after the clearing
  // loop, which also clears "dc" as the constant's carrier.
  if (overrideDC) {
    const std::string text = dcValue.GetText();
    put(kDC, &text);
  } else if (current_->IsConstant() && current_->GetValue(0)) {
    const std::string text = current_->GetValue(0)->GetText();
    put(kDC, &text);
  } else {
    put(kDC, nullptr);
  }
  const std::string magnitude = acMagnitude.GetText();
  const std::string phase = acPhase.GetText();
  put(kACMagnitude, useAC ? &magnitude : nullptr);
  // The phase needs both AC in use and a phase that was given, so a magnitude can be stored alone.
  put(kACPhase, useAC && acPhase.IsGiven() ? &phase : nullptr);
}

// The reverse of WriteFieldsToValues: collect the given texts, set the defaults, find the kind,
// reset the carriers, then fill the selected waveform, DC and AC fields. The order matters, since
// SetDefaults and the resets change what the first step reads.
void CSourceBehavior::TakeFieldsFromValues() {
  // Every given value of the record by its keyword, read before the defaults refresh the
  // mirrors (a source built from a template has no waveforms before them either).
  std::map<std::string, Carried> given;
  if (deviceRecord)
    for (const CValue* v : values) {
      const int at = v ? v->GetParamIndex() : -1;
      if (at < 0 || at >= static_cast<int>(deviceRecord->params.size()) || !v->IsGiven()) continue;
      // The lower-case key makes the lookup blind to case, and emplace keeps the first given value
      // when a keyword occurs twice.
      given.emplace(
          platform::AsciiLower(deviceRecord->params[static_cast<std::size_t>(at)].keyword),
          Carried{true, v->GetText()});
    }
  const auto take = [&given](std::string_view keyword) {
    const auto at = given.find(platform::AsciiLower(keyword));
    return at == given.end() ? Carried{} : at->second;
  };
  const Carried tranType = take(kTranType);
  const Carried dc = take(kDC);
  const Carried magnitude = take(kACMagnitude);
  const Carried phase = take(kACPhase);
  const Carried corners = take(kCorners);
  SetDefaults();
  int kind = -1;
  std::vector<Carried> parameters;
  if (tranType.given)
    for (int k = 0; k < 6 && kind < 0; ++k) {
      const CTransient* waveform = GetTransientOfKind(k);
      if (!waveform || !waveform->GetTable() ||
          !platform::IEquals(waveform->GetTable()->name, platform::Trim(tranType.text)))
        continue;
      kind = k;
      // Taken in the order of the table's entries, so that parameters[i] later belongs to
      // GetValue(i).
      for (const TransientParam& entry : waveform->GetTable()->entries)
        parameters.push_back(take(entry.keyword));
    }
  // Without a stored type that names one of the waveforms, the source stays as SetDefaults left it
  // and stored DC and AC texts are not applied.
  if (kind < 0) return;

  // The carriers are no values of the device's own: they are as a new source has them.
  const auto reset = [this](std::string_view keyword) {
    CValue* v = RecordValue(keyword);
    if (!v) return;
    // The index needs no range test here because RecordValue returns only values whose index lies
    // inside the table.
    v->SetText(deviceRecord->params[static_cast<std::size_t>(v->GetParamIndex())].defaultText);
    v->SetGiven(false);
  };
  for (int k = 0; k < 6; ++k)
    if (const CTransient* waveform = GetTransientOfKind(k); waveform && waveform->GetTable())
      for (const TransientParam& entry : waveform->GetTable()->entries)
        reset(RecordKeyword(*waveform, entry));
  reset(kTranType);

  // Selection comes before filling, as the lines below write through current_.
  SelectTransient(kind);
  if (kind == CTransient::kPiecewiseLinear) {
    if (corners.given) static_cast<CTranPWL*>(current_)->SetCornerText(corners.text);
  } else if (!current_->IsConstant()) {
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (CValue* v = current_->GetValue(static_cast<int>(i)); v && parameters[i].given)
        v->SetText(parameters[i].text);
  }
  // A stored "dc" belongs to the constant waveform if that is selected, otherwise it becomes an
  // override: a non-constant waveform with "dc" 5 ends with overrideDC 1 and dcValue 5.
  if (dc.given) {
    if (current_->IsConstant() && current_->GetValue(0)) {
      current_->GetValue(0)->SetText(dc.text);
    } else {
      overrideDC = 1;
      dcValue.SetText(dc.text);
    }
  }
  // A given magnitude is what turns AC on; a phase without one is ignored.
  if (magnitude.given) {
    useAC = 1;
    acMagnitude.SetText(magnitude.text);
    if (phase.given) acPhase.SetText(phase.text);
  }
  RefreshMirrorValues();
}

bool CSourceBehavior::StoreDB(std::int16_t editMode) {
  // The values are put back as they were once the rows are written.
  std::vector<std::unique_ptr<CValue>> held;
  for (const CValue* v : values) held.push_back(v ? std::make_unique<CValue>(*v) : nullptr);
  WriteFieldsToValues();
  const bool stored = CPrimitiveBehavior::StoreDB(editMode);
  // The copies are assigned into the existing objects, so pointers to the values stay good. This
  // runs whether or not the store succeeded.
  for (std::size_t k = 0; k < values.size() && k < held.size(); ++k)
    if (values[k] && held[k]) *values[k] = *held[k];
  return stored;
}

// The base restore comes first because it supplies the values the fields are taken from; after a
// failure the fields are left alone.
bool CSourceBehavior::RestoreDB(std::int64_t ownerID, bool positioned) {
  const bool restored = CPrimitiveBehavior::RestoreDB(ownerID, positioned);
  if (restored) TakeFieldsFromValues();
  return restored;
}

bool CSourceBehavior::RestoreFull(std::int64_t ownerID) {
  const bool restored = CPrimitiveBehavior::RestoreFull(ownerID);
  if (restored) TakeFieldsFromValues();
  return restored;
}

}  // namespace skemora
