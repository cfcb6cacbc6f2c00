// The waveforms: tables, defaults, values at a time, spans, extremes and periods, and the
// piecewise linear corner cache.
#include "skemora/CTransient.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Text.h"

namespace skemora {

// Describes source waveforms by a table of parameters and one CValue per table entry, and computes
// their values over time. A derived constructor picks its table by kind, the base creates the
// values from the table's defaults, and the constructor then sets its own starting texts. The
// formulas read their numbers by table position through Number, so the order of a table's entries
// is part of the code that uses them. The piecewise linear kind instead parses one text into a
// cache of corners, rebuilt on demand when it is stale or the text has changed.
SKEMORA_IMPLEMENT_CLASS(CTransient, "CObject")
SKEMORA_IMPLEMENT_CLASS(CTranConst, "CTransient")
SKEMORA_IMPLEMENT_CLASS(CTranSin, "CTransient")
SKEMORA_IMPLEMENT_CLASS(CTranExp, "CTransient")
SKEMORA_IMPLEMENT_CLASS(CTranPulse, "CTransient")
SKEMORA_IMPLEMENT_CLASS(CTranSFFM, "CTransient")
SKEMORA_IMPLEMENT_CLASS(CTranPWL, "CTransient")

namespace {

// The low byte becomes the CValue type in CreateValues: 0x23004 & 0xFF is 4, and 0x2b004 gives 4
// as well.
constexpr std::uint32_t kFlags = 0x23004;
constexpr std::uint32_t kVectorFlags = 0x2b004;

constexpr TransientParam kConstParams[] = {
    {"V", 0, kFlags, "Constant Value", "V or A", "1"},
};
// The number after the keyword is the id that FindValue looks for, while Number and the text
// writers go by position: Freq has id 13 and position 2.
constexpr TransientParam kSinParams[] = {
    {"Vo", 11, kFlags, "Offset Voltage or Current", "V or Amp", "0"},
    {"Va", 12, kFlags, "Peak Amplitude of Voltage or Current", "V or Amp", "1"},
    {"Freq", 13, kFlags, "Frequency", "Hz", "1"},
    {"Td", 14, kFlags, "Delay Time", "sec", "0"},
    {"Df", 15, kFlags, "Damping Factor", "1/sec", "0"},
};
constexpr TransientParam kExpParams[] = {
    {"V1", 20, kFlags, "Initial Voltage or Current", "V or Amp", "0"},
    {"V2", 21, kFlags, "Peak Voltage or Current", "V or Amp", "1"},
    {"Td1", 22, kFlags, "Rise Time Delay", "sec", "0"},
    {"Tau1", 23, kFlags, "Rise Time Constant", "sec", "1u"},
    {"Td2", 24, kFlags, "Fall Time Delay", "sec", "1u"},
    {"Tau2", 25, kFlags, "Fall Time Constant", "sec", "1u"},
};
constexpr TransientParam kPulseParams[] = {
    {"V1", 1, kFlags, "Initial Voltage or Current", "V or Amp", "0"},
    {"V2", 2, kFlags, "Peak Voltage or Current", "V or Amp", "1"},
    {"Td", 3, kFlags, "Initial Delay Time", "sec", "0"},
    {"Tr", 4, kFlags, "Rise Time", "sec", "1u"},
    {"Tf", 5, kFlags, "Fall Time", "sec", "1u"},
    {"Pw", 6, kFlags, "Pulse Width", "sec", "1u"},
    {"Period", 7, kFlags, "Pulse Period", "sec", "1u"},
};
constexpr TransientParam kSFFMParams[] = {
    {"Vo", 30, kFlags, "Offset Voltage or Current", "V or Amp", "1"},
    {"Va", 31, kFlags, "Peak Amplitude of Voltage or Current", "V or Amp", "1"},
    {"Fc", 32, kFlags, "Carrier Frequency", "Hz", "1"},
    {"Mdi", 33, kFlags, "Modulation Index", "", "0"},
    {"Fs", 34, kFlags, "Signal Frequency", "Hz", "1"},
};
constexpr TransientParam kPWLParams[] = {
    {"T-V [...]", 40, kVectorFlags,
     "Time at Corner, Voltage or Current at Corner.  Pairs of values", "sec", "(0, 1)"},
};

// The constructors index this by Kind, so the rows must keep the order of that enumeration.
constexpr TransientTable kTables[] = {
    {"Constant", "Constant transient", kConstParams},
    {"SIN", "Sinusoidal transient", kSinParams},
    {"EXP", "Exponential transient", kExpParams},
    {"PULSE", "PULSE transient", kPulseParams},
    {"SFFM", "Single-Frequency FM transient", kSFFMParams},
    {"PWL", "Piecewise Linear transient", kPWLParams},
};

constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

std::span<const TransientTable> TransientTables() { return kTables; }

// The caller owns the new object. Other numbers give null, including the -1 that
// TransientKindOfWord returns for an unknown word.
CTransient* CreateTransient(int kind) {
  switch (kind) {
    case CTransient::kConstant:
      return new CTranConst;
    case CTransient::kSinusoidal:
      return new CTranSin;
    case CTransient::kExponential:
      return new CTranExp;
    case CTransient::kPulse:
      return new CTranPulse;
    case CTransient::kSFFM:
      return new CTranSFFM;
    case CTransient::kPiecewiseLinear:
      return new CTranPWL;
    default:
      return nullptr;
  }
}

// The word's position is the kind, so the list follows the order of kTables. Apart from case the
// spellings are those the six kinds write as trantype, not the table names: "exponential" is
// found, "EXP" is not.
int TransientKindOfWord(std::string_view word) {
  static constexpr std::string_view kWords[] = {"constant", "sin",  "exponential",
                                                "pulse",    "sffm", "pwl"};
  for (int k = 0; k < 6; ++k)
    if (platform::IEquals(word, kWords[k])) return k;
  return -1;
}

// ---------------------------------------------------------------------------------------------

CTransient::CTransient() = default;

CTransient::CTransient(Kind kind, const TransientTable* table) : kind_(kind), table_(table) {
  CreateValues();
}

// Copies each CValue so that the two waveforms share none, and keeps a null entry null so that
// positions still match the table.
CTransient::CTransient(const CTransient& other)
    : platform::ArchiveObject(other), kind_(other.kind_), table_(other.table_), pointsStale_(1) {
  values_.reserve(other.values_.size());
  for (const auto& v : other.values_) values_.emplace_back(v ? new CValue(*v) : nullptr);
}

CTransient::~CTransient() = default;

CValue* CTransient::GetValue(int index) const {
  if (index < 0 || index >= GetValueCount()) return nullptr;
  return values_[static_cast<std::size_t>(index)].get();
}

CValue* CTransient::FindValue(int paramID) const {
  if (!table_) return nullptr;
  for (std::size_t i = 0; i < table_->entries.size(); ++i)
    if (table_->entries[i].id == paramID) return GetValue(static_cast<int>(i));
  return nullptr;
}

CValue* CTransient::FindValueByKeyword(std::string_view keyword) const {
  if (!table_) return nullptr;
  for (std::size_t i = 0; i < table_->entries.size(); ++i)
    if (platform::IEquals(table_->entries[i].keyword, keyword))
      return GetValue(static_cast<int>(i));
  return nullptr;
}

// Builds one value per table entry, which keeps the two in step by position. A later call brings
// back the table's defaults, not the texts a constructor sets.
void CTransient::CreateValues() {
  values_.clear();
  if (!table_) return;
  for (std::size_t i = 0; i < table_->entries.size(); ++i) {
    const TransientParam& entry = table_->entries[i];
    values_.push_back(std::make_unique<CValue>(
        entry.defaultText, static_cast<std::uint16_t>(entry.flags & 0xFF), static_cast<int>(i)));
  }
  MarkPointsStale();
}

void CTransient::RefreshValues() {
  for (const auto& v : values_)
    if (v) {
      // Copied first, because SetText replaces the text that GetText may refer to.
      const std::string text = v->GetText();
      v->SetText(text);
    }
  MarkPointsStale();
}

// A missing value counts as 0, so the formulas need no null checks.
double CTransient::Number(int index) const {
  const CValue* v = GetValue(index);
  return v ? v->GetDouble() : 0.0;
}

// Does not mark the corner cache stale; RebuildPoints notices a changed corner text by comparing
// it.
void CTransient::SetValueText(int index, std::string_view text) {
  if (CValue* v = GetValue(index)) v->SetText(text);
}

// ---------------------------------------------------------------------------------------------

CTranConst::CTranConst() : CTransient(kConstant, &kTables[kConstant]) { SetValueText(0, "1"); }

// These texts replace the table's defaults: Freq starts at 1meg here, against 1 in the table.
CTranSin::CTranSin() : CTransient(kSinusoidal, &kTables[kSinusoidal]) {
  SetValueText(0, "0");
  SetValueText(1, "1");
  SetValueText(2, "1meg");
  SetValueText(3, "0");
  SetValueText(4, "0");
}

// Rests at the offset until the delay is over. With the starting values, t = 0.25u is a quarter of
// the 1u period, so the sine is 1 and the result is 0 + 1 * 1 * 1 = 1.
double CTranSin::ValueAt(double t) const {
  const double vo = Number(0), va = Number(1), freq = Number(2), td = Number(3), df = Number(4);
  if (t < td) return vo;
  return vo + va * std::exp(-(t - td) * df) * std::sin(kTwoPi * freq * (t - td));
}

// The delay plus five periods: 0 + 5 / 1meg is 5u.
double CTranSin::GetTimeSpan() const { return Number(3) + 5 / Number(2); }

// The test keeps a zero frequency from becoming a divisor; 0 then stands for no period.
double CTranSin::GetPeriod() const {
  const double freq = Number(2);
  return freq > 0 ? 1 / freq : 0;
}

CTranExp::CTranExp() : CTransient(kExponential, &kTables[kExponential]) {
  SetValueText(0, "0");
  SetValueText(1, "1");
  SetValueText(2, "0");
  SetValueText(3, "2u");
  SetValueText(4, "1u");
  SetValueText(5, "1u");
}

// The rise goes on after td2 and the fall is added to it; the fall term is 0 at td2, so the curve
// has no jump there. With the starting values at t = 2u the rise is 1 - exp(-1) = 0.632 and the
// fall -0.632, which gives 0.
double CTranExp::ValueAt(double t) const {
  const double v1 = Number(0), v2 = Number(1), td1 = Number(2), tau1 = Number(3), td2 = Number(4),
               tau2 = Number(5);
  if (t < td1) return v1;
  const double rise = (1 - std::exp(-(t - td1) / tau1)) * (v2 - v1);
  if (t < td2) return v1 + rise;
  return v1 + rise + (1 - std::exp(-(t - td2) / tau2)) * (v1 - v2);
}

double CTranExp::GetTimeSpan() const { return Number(2) + Number(3) + Number(4) + Number(5); }

CTranPulse::CTranPulse() : CTransient(kPulse, &kTables[kPulse]) {
  SetValueText(0, "0");
  SetValueText(1, "1");
  SetValueText(2, "0");
  SetValueText(3, "1u");
  SetValueText(4, "1u");
  SetValueText(5, "1");
  SetValueText(6, "2");
}

double CTranPulse::ValueAt(double t) const {
  const double v1 = Number(0), v2 = Number(1), td = Number(2), tr = Number(3), tf = Number(4),
               pw = Number(5), period = Number(6);
  // Folds a later time back into the first period. With td 0 and period 2, t = 4.5 holds
  // trunc(2.25) = 2 whole periods and becomes 0.5, which lies on the pulse.
  if (t > td) t -= period * std::trunc((t - td) / period);
  if (t < td) return v1;
  // With a zero rise time this range is empty, since t is at least td here, so tr does not become
  // a divisor; a zero fall time works the same way below.
  if (t < td + tr) return v1 + (t - td) / tr * (v2 - v1);
  if (t < td + tr + pw) return v2;
  if (t < td + tr + pw + tf) return v2 - (t - td - tr - pw) / tf * (v2 - v1);
  return v1;
}

double CTranPulse::GetTimeSpan() const { return Number(2) + 2 * Number(6); }
// V2 may lie below V1 for a pulse that goes down, so both levels are compared.
double CTranPulse::GetMaxValue() const { return std::max(Number(0), Number(1)); }
double CTranPulse::GetMinValue() const { return std::min(Number(0), Number(1)); }

CTranSFFM::CTranSFFM() : CTransient(kSFFM, &kTables[kSFFM]) {
  SetValueText(0, "0");
  SetValueText(1, "1");
  SetValueText(2, "1");
  SetValueText(3, "0");
  SetValueText(4, "1");
}

// The modulation shifts the carrier's phase by up to mdi radians either way; with mdi 0 a plain
// sine at fc remains.
double CTranSFFM::ValueAt(double t) const {
  const double vo = Number(0), va = Number(1), fc = Number(2), mdi = Number(3), fs = Number(4);
  return vo + va * std::sin(kTwoPi * fc * t + mdi * std::sin(kTwoPi * fs * t));
}

double CTranSFFM::GetTimeSpan() const { return (Number(2) + Number(4)) * std::numbers::pi / 2; }

// ---------------------------------------------------------------------------------------------

CTranPWL::CTranPWL() : CTransient(kPiecewiseLinear, &kTables[kPiecewiseLinear]) {
  // The text holds a list of pairs and not one number, so the value becomes a string before its
  // text is set.
  if (CValue* v = GetValue(0)) {
    v->SetType(kTypeString);
    v->SetText("0 0");
  }
}

// The corner cache starts empty; the base marks the copy stale, so the first use rebuilds it from
// the copied text.
CTranPWL::CTranPWL(const CTranPWL& other) : CTransient(other) {}

const std::string& CTranPWL::GetCornerText() const {
  static const std::string kEmpty;
  const CValue* v = GetValue(0);
  return v ? v->GetText() : kEmpty;
}

void CTranPWL::SetCornerText(std::string_view text) {
  if (CValue* v = GetValue(0)) v->SetText(text);
  MarkPointsStale();
}

// In this class times_ and values_ are the numeric cache, apart from the CValue list the base
// keeps under the same name. The text is compared even when the cache is not stale, because it can
// be changed through GetValue or SetValueText without marking it.
void CTranPWL::RebuildPoints() const {
  const std::string& text = GetCornerText();
  if (!PointsStale() && text == builtFrom_) return;
  times_.clear();
  values_.clear();
  // Tokens in pairs, as the deck receives them; a time without its value is dropped.
  const std::vector<std::string> tokens = CornerTokens(text);
  for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) {
    // Each token passes through a real CValue so that suffixes are understood: "0 0 1m 5" gives
    // times 0 and 0.001 and values 0 and 5.
    times_.push_back(CValue(tokens[i], kTypeReal, 0).GetDouble());
    values_.push_back(CValue(tokens[i + 1], kTypeReal, 0).GetDouble());
  }
  builtFrom_ = text;
  MarkPointsFresh();
}

// The reference leads into the cache, so what it shows changes with the next rebuild.
const std::vector<double>& CTranPWL::CornerTimes() const {
  RebuildPoints();
  return times_;
}

const std::vector<double>& CTranPWL::CornerValues() const {
  RebuildPoints();
  return values_;
}

// Holds the first value before the first corner and the last value after the last, and gives 0
// without corners. The scan takes the first corner at or after t, so it relies on times that do
// not decrease. For "0 0 1m 5" at 0.5m the result is 0 + 5 / 1m * 0.5m = 2.5.
double CTranPWL::ValueAt(double t) const {
  RebuildPoints();
  if (times_.empty()) return 0;
  if (t <= times_[0]) return values_[0];
  for (std::size_t i = 1; i < times_.size(); ++i) {
    const double pt = times_[i - 1], pv = values_[i - 1], ct = times_[i], cv = values_[i];
    if (t == pt) return pv;
    // Two corners at the same time form a step: at that time the earlier corner's value is given,
    // and just after it the curve goes on from the later one's.
    if (t <= ct) return pv + (cv - pv) / (ct - pt) * (t - pt);
  }
  return values_.back();
}

// The latest time is searched for and not taken from the end, so the order of the corners does not
// matter here.
double CTranPWL::GetTimeSpan() const {
  RebuildPoints();
  return times_.empty() ? 0 : *std::max_element(times_.begin(), times_.end());
}

double CTranPWL::GetMaxValue() const {
  RebuildPoints();
  double most = 0;
  for (double v : values_) most = std::max(most, v);
  return most;
}

double CTranPWL::GetMinValue() const {
  RebuildPoints();
  double least = 1e99;
  for (double v : values_) least = std::min(least, v);
  return least;
}

}  // namespace skemora
