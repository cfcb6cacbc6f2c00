/*
 * Builds a source behavior from its parsed property list. The primitive behavior comes first; then
 * each property either goes straight into a field of the source or is collected, because the
 * waveform type may be listed after its values. Once the list is read, the type name selects a
 * transient form, and a table for that kind copies the collected settings into the form's values
 * by identifier. The piecewise linear form takes a text instead, given directly or made from two
 * arrays.
 */
#include "skemora/SourceElements.h"

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CProp.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"
#include "skemora/IndexLists.h"
#include "skemora/PropertyElements.h"

namespace skemora {

namespace {

// The transient settings a source list carries, by name, in the order of the table below.
enum Setting {
  // Each enumerator is an index into both kSettingNames and the settings array in Build, so a new
  // one goes before kSettingCount, with its name at the same position in the table.
  kInitial,
  kPulsed,
  kDelay,
  kRise,
  kFall,
  kWidth,
  kOffset,
  kAmp,
  kDamping,
  kPhase,
  kFC,
  kFS,
  kMDI,
  kVO,
  kVA,
  kTD1,
  kTD2,
  kTAU1,
  kTAU2,
  kPeriod,
  kFreq,
  kSettingCount
};

constexpr const char* kSettingNames[kSettingCount] = {
    "initial", "pulsed",  "tDelay", "tRise", "tFall", "pulseWidth", "offset",
    "Amp",     "damping", "phase",  "FC",    "FS",    "MDI",        "VO",
    "VA",      "TD1",     "TD2",    "TAU1",  "TAU2",  "period",     "freq"};

struct FormParam {
  int id;
  Setting setting;
};

// The waveform parameters (by identifier) each kind takes from the settings.
constexpr FormParam kConstant[] = {{0, kAmp}};
constexpr FormParam kSine[] = {
    {11, kOffset}, {12, kAmp}, {13, kFreq}, {14, kDelay}, {15, kDamping}};
constexpr FormParam kExponential[] = {{20, kVO},   {21, kVA},  {22, kTD1},
                                      {23, kTAU1}, {24, kTD2}, {25, kTAU2}};
// One setting may feed different identifiers: kDelay goes to 3 here but to 14 in the sine table.
constexpr FormParam kPulse[] = {{1, kInitial}, {2, kPulsed}, {3, kDelay}, {4, kRise},
                                {5, kFall},    {6, kWidth},  {7, kPeriod}};
constexpr FormParam kSFFM[] = {{30, kOffset}, {31, kAmp}, {32, kFC}, {33, kMDI}, {34, kFS}};

// A kind without a table, the piecewise linear one among them, gets an empty span, so the copying
// loop in Build does nothing for it.
std::span<const FormParam> ParamsOfKind(int kind) {
  switch (kind) {
    case CTransient::kConstant:
      return kConstant;
    case CTransient::kSinusoidal:
      return kSine;
    case CTransient::kExponential:
      return kExponential;
    case CTransient::kPulse:
      return kPulse;
    case CTransient::kSFFM:
      return kSFFM;
    default:
      return {};
  }
}

constexpr int kPwlParam = 40;

// A waveform value takes a setting; it stays the value of its own table entry.
void TakeSetting(CValue& target, const CValue& setting) {
  // Saved before Assign, so that an index carried by the setting cannot replace the target's own.
  const int paramIndex = target.GetParamIndex();
  target.Assign(setting);
  target.SetParamIndex(paramIndex);
}

// The other of period and frequency becomes the reciprocal of the one just read; a zero
// (an infinite reciprocal, which would reach the deck) leaves it as it was.
void SetReciprocal(const CValue& from, CValue& to) {
  // A period of 0.002 sets the frequency to 500. As this runs for each one read, the last of the
  // two in the list decides both.
  const double v = from.GetDouble();
  if (v != 0.0) to.SetReal(1.0 / v);
}

// The corner text of the piecewise linear waveform made of the two arrays: one line per
// value, its time at the same index (0 beyond the times).
std::string CornerTextOf(const CDoubleArray* times, const CDoubleArray* values) {
  // The values decide the number of lines: two times and three values give three lines, the last
  // at time 0. Without a values array the text is empty.
  std::string text;
  if (!values) return text;
  for (int i = 0; i < values->GetSize(); ++i) {
    const double t = times && i < times->GetSize() ? times->GetAt(i) : 0.0;
    text += platform::FormatW("%e %e\r\n", t, values->GetAt(i));
  }
  return text;
}

}  // namespace

platform::ArchiveObject* CSourceBehaviorPE::Build(CCktDoc* doc, bool flag) {
  // The holder owns the behavior until a return releases it to the caller. One that is not a
  // source is returned as built, with none of the properties below applied.
  std::unique_ptr<CBehavior> built(BuildPrimitive(doc, flag));
  auto* source = dynamic_cast<CSourceBehavior*>(built.get());
  if (!source) return built.release();

  std::array<CValue, kSettingCount> settings;
  CValue pwlText{kTypeString, -1};
  std::unique_ptr<CDoubleArray> times, values;
  std::string typeName;
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    const auto is = [&](const char* name) { return platform::IEquals(p.name, name); };
    const std::string& text = p.Text();
    if (is("dc") || is("dcMagnitude")) {
      source->dcValue.SetText(text);
    } else if (is("override_dc")) {
      source->overrideDC = p.Truth() ? 1 : 0;
    } else if (is("acMag")) {
      source->acMagnitude.SetText(text);
      // A magnitude switches its analysis on by itself. Properties apply in list order, so a UseAC
      // that comes later can still switch it off.
      source->useAC = 1;
    } else if (is("acPhase")) {
      source->acPhase.SetText(text);
    } else if (is("acoffset")) {
      source->acOffset.SetText(text);
    } else if (is("DistoMag1")) {
      source->disto1Magnitude.SetText(text);
      source->useDisto1 = 1;
    } else if (is("DistoMag2")) {
      source->disto2Magnitude.SetText(text);
      source->useDisto2 = 1;
    } else if (is("DistoPhase1")) {
      source->disto1Phase.SetText(text);
    } else if (is("DistoPhase2")) {
      source->disto2Phase.SetText(text);
    } else if (is("Filename")) {
      source->fileName = text;
    } else if (is("UseAC")) {
      source->useAC = p.Truth() ? 1 : 0;
    } else if (is("UseDisto1")) {
      source->useDisto1 = p.Truth() ? 1 : 0;
    } else if (is("UseDisto2")) {
      source->useDisto2 = p.Truth() ? 1 : 0;
    } else if (is("TranType")) {
      typeName = text;
    } else if (is("pwlString")) {
      pwlText.SetString(text);
    } else if (is("Time") || is("TimeArray")) {
      // Copied, so the arrays can be used after the loop without relying on the property that held
      // them.
      if (p.doubleArray) times = std::make_unique<CDoubleArray>(*p.doubleArray);
    } else if (is("Value") || is("ValueArray")) {
      if (p.doubleArray) values = std::make_unique<CDoubleArray>(*p.doubleArray);
    } else {
      // A name that matches no setting either falls through the loop and is ignored.
      for (int k = 0; k < kSettingCount; ++k) {
        if (!is(kSettingNames[k])) continue;
        settings[static_cast<std::size_t>(k)].SetText(text);
        if (k == kPeriod) SetReciprocal(settings[kPeriod], settings[kFreq]);
        if (k == kFreq) SetReciprocal(settings[kFreq], settings[kPeriod]);
        break;
      }
    }
  });

  // A blank type name means a constant source, which takes only the "Amp" setting.
  const int kind = platform::Trim(typeName).empty() ? static_cast<int>(CTransient::kConstant)
                                                    : TransientKindOfWord(platform::Trim(typeName));
  if (kind < 0) return built.release();  // a type name of no form: the form stays as it was
  // The kind is selected before the form is fetched, so the values found below belong to the
  // chosen form.
  source->SelectTransient(kind);
  CTransient* form = source->GetTransient();
  // A setting the list did not carry is copied too, as a default-constructed value, so nothing the
  // form held for these identifiers remains.
  for (const FormParam& param : ParamsOfKind(kind))
    if (CValue* target = form->FindValue(param.id))
      TakeSetting(*target, settings[static_cast<std::size_t>(param.setting)]);
  if (kind == CTransient::kPiecewiseLinear) {
    if (CValue* target = form->FindValue(kPwlParam)) {
      // A given text wins over the arrays; they are used only when it is empty.
      if (!pwlText.GetText().empty()) {
        TakeSetting(*target, pwlText);
      } else {
        // The index is kept across SetString for the same reason as in TakeSetting.
        const int paramIndex = target->GetParamIndex();
        target->SetString(CornerTextOf(times.get(), values.get()));
        target->SetParamIndex(paramIndex);
      }
    }
  }
  return built.release();
}

}  // namespace skemora
