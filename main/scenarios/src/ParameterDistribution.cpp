// The values a distribution gives per run, its value counts, descriptions and comparisons,
// and the part distribution's copies.
#include "zantrax/scenarios/ParameterDistribution.h"

#include <cmath>

#include "platform/Text.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/scenarios/ScenariosContext.h"

namespace zantrax {
namespace {

// How many values Produce tries against the cutoffs before it gives up and hands back the base
// value.
constexpr int kTries = 100;

// A count worked out in reals, truncated toward zero; 0 when it is no number or beyond the
// range of a count (a stepped kind whose logarithms or quotient have no meaning).
int TruncatedCount(double x) {
  // Converting a double outside int's range is undefined, so the test comes before the cast. The
  // limits allow for truncation: 2147483647.9 still gives 2147483647, and -2147483648.5 still
  // gives -2147483648.
  if (!std::isfinite(x) || x >= 2147483648.0 || x <= -2147483649.0) return 0;
  return static_cast<int>(x);
}

// A null pointer reads as a default-made value, so a distribution without a base compares equal to
// one whose base is an untouched CValue. The empty value is static, so the returned reference
// outlives the call.
const CValue& OrEmpty(const std::unique_ptr<CValue>& value) {
  static const CValue empty;
  return value ? *value : empty;
}

// Two values as the set-up forms compare them: tolerances, distributions, groups, type and
// given flag, and, when given, the texts without regard to case.
bool SameValue(const CValue& a, const CValue& b) {
  if (a.m_given != b.m_given || a.m_type != b.m_type || a.m_tolerance != b.m_tolerance ||
      a.m_distribution != b.m_distribution || a.m_group != b.m_group ||
      a.m_lotTolerance != b.m_lotTolerance || a.m_lotDistribution != b.m_lotDistribution ||
      a.m_lotGroup != b.m_lotGroup)
    return false;
  // Two values that are both not given count as the same even when their texts differ.
  return !a.m_given || platform::IEquals(a.m_text, b.m_text);
}

// The same, and the texts equal as they stand.
bool EqualValue(const CValue& a, const CValue& b) { return SameValue(a, b) && a.m_text == b.m_text; }

CString Engineering(double x) { return FormatEngineering(x, false); }

}  // namespace

CString CircuitTitleOf(const CDocument* circuit, const CString& cktTitle) {
  return circuit ? circuit->GetTitle() : cktTitle;
}

// ---- Construction and copies.

TParameterDistribution::TParameterDistribution()
    : base(std::make_unique<CValue>()), original(std::make_unique<CValue>()) {}

// base and original are copied deep, so editing a copy leaves the source's values alone. circuit
// and lotDist are copied as plain pointers: the copy still points at the source's lot until
// TScenarioArray's copy constructor redirects it. A new field has to be added to this list by
// hand, or a copy gets the field's default.
TParameterDistribution::TParameterDistribution(const TParameterDistribution& other)
    : CElementInList(other),
      cktTitle(other.cktTitle),
      circuit(other.circuit),
      isDC(other.isDC),
      isTransient(other.isTransient),
      isAC(other.isAC),
      isDisto(other.isDisto),
      isInput(other.isInput),
      isXaxis(other.isXaxis),
      isYaxis(other.isYaxis),
      isZaxis(other.isZaxis),
      level(other.level),
      paramName(other.paramName),
      description(other.description),
      partName(other.partName),
      disttype(other.disttype),
      valueList(other.valueList),
      start(other.start),
      end(other.end),
      tolerance(other.tolerance),
      cutoffMax(other.cutoffMax),
      cutoffMin(other.cutoffMin),
      useCutoffMax(other.useCutoffMax),
      useCutoffMin(other.useCutoffMin),
      nSteps(other.nSteps),
      increment(other.increment),
      base(other.base ? std::make_unique<CValue>(*other.base) : nullptr),
      original(other.original ? std::make_unique<CValue>(*other.original) : nullptr),
      group(other.group),
      isPercentTol(other.isPercentTol),
      paramtype(other.paramtype),
      isPrimary(other.isPrimary),
      isPrincipal(other.isPrincipal),
      lotDist(other.lotDist),
      lotName(other.lotName),
      useLot(other.useLot) {}

CElementInList* TParameterDistribution::Clone() const { return new TParameterDistribution(*this); }

// Overridden so that copying through a base pointer, as TPartDistribution's copy does, keeps the
// derived type.
CElementInList* TArbitraryDistribution::Clone() const { return new TArbitraryDistribution(*this); }

// ---- Counts.

bool TParameterDistribution::IsStepped() const {
  switch (disttype) {
    case kDistLinear:
    case kDistOctave:
    case kDistDecade:
    case kDistArbitrary:
    case kDistModelList:
      return true;
    default:
      return false;
  }
}

// A level of -1 asks about the distribution's own level; at a different level it stands still and
// counts as one value. The random kinds answer -1, as they have no count of their own, and 0 means
// there is no value to choose.
int TParameterDistribution::GetValueCount(int forLevel) const {
  if (forLevel == -1) forLevel = level;
  if (forLevel != level) return 1;
  // An end of 0 is taken as 1, as GetValue stores it before the first value.
  const double last = end == 0 ? 1.0 : end;
  switch (disttype) {
    case kDistFixed:
      return 1;
    case kDistLinear:
      if (increment == 0) return 0;
      // The 1 counts the starting value, and the extra 0.01 keeps a quotient rounded slightly low
      // from losing the last value: 1 to 3 by 1 gives 2 + 1.01 = 3.01, so 3 values.
      return TruncatedCount((end - start) / increment + 1.01);
    case kDistOctave:
      // Octaves in the range times steps per octave: 1 to 8 with nSteps 1 gives 3 + 1.01, so the 4
      // values 1, 2, 4 and 8. A start of 0 makes the logarithm infinite, which TruncatedCount
      // turns into 0.
      return TruncatedCount((std::log10(last) - std::log10(start)) / std::log10(2.0) * nSteps +
                            1.01);
    case kDistDecade:
      return TruncatedCount((std::log10(last) - std::log10(start)) * nSteps + 1.01);
    case kDistUniform:
    case kDistGaussian:
    case kDistExtremes:
      return -1;
    case kDistArbitrary:
    case kDistModelList:
      return static_cast<int>(valueList.size());
    default:
      return 0;
  }
}

// ---- Random numbers.

double TParameterDistribution::UniformRandom() {
  return ScenariosContext::Get().Draw() / static_cast<double>(ScenariosContext::kRandomMax);
}

// The polar method: points are drawn in a square until one falls inside the unit circle, then y is
// scaled by its squared radius s. For x = y = 0.5, s is 0.5, the factor about 1.665 and the result
// about 0.83. An s of 0 would divide by zero, and one above 1 would put a negative number under
// the root.
double TParameterDistribution::GaussianRandom() {
  ScenariosContext& context = ScenariosContext::Get();
  double y = 0, s = 0;
  bool rejected = false;
  do {
    // x and y are drawn in separate statements, which fixes their order, so a given seed repeats
    // the same points.
    const double x = 2.0 * context.Draw() / ScenariosContext::kRandomMax - 1.0;
    y = 2.0 * context.Draw() / ScenariosContext::kRandomMax - 1.0;
    s = x * x + y * y;
    // A repeated s would give the same number again.
    rejected = s == context.previousS;
    // Stored for rejected points too, so the comparison is with the last point tried, not the last
    // one used.
    context.previousS = s;
  } while (s >= 1.0 || s == 0.0 || rejected);
  return y * std::sqrt(-2.0 * std::log(s) / s);
}

// ---- Values.

bool TParameterDistribution::GetValue(DistributionProject* project, int runIndex, CValue& out) {
  // A negative run index stands for the unvaried circuit, so neither lot nor cutoff is applied.
  if (runIndex < 0) {
    out = OrEmpty(original);
    return true;
  }
  return Produce(project, runIndex, OrEmpty(base), 0, out);
}

bool TParameterDistribution::GetValueAtLevel(DistributionProject* project, int i0, int i1, int i2,
                                             int i3, int i4, CValue& out) {
  // i0 serves level 0 and also levels outside 1 to 4, such as -1.
  int index = i0;
  switch (level) {
    case 1:
      index = i1;
      break;
    case 2:
      index = i2;
      break;
    case 3:
      index = i3;
      break;
    case 4:
      index = i4;
      break;
    default:
      break;
  }
  return GetValue(project, index, out);
}

// Works out the value for one run: wrap the index, let the lot move the base, then pick or draw by
// kind and hold the result against the cutoffs. On failure out still gets the base value and the
// return is false, so a caller that ignores the result has a usable number.
bool TParameterDistribution::Produce(DistributionProject* project, int index,
                                     const CValue& baseValue, int lotDepth, CValue& out) {
  const int n = GetValueCount(-1);
  if (n == 0) {
    // No value to choose by the run index.
    out = baseValue;
    if (project) project->LogLine(kNoValuesLog);
    return false;
  }
  // Runs beyond the last value start over: with 3 values, run 4 gives index 1. The random kinds
  // have nothing to wrap.
  if (n != -1) index %= n;
  double b = baseValue.GetDouble();
  CValue fixedValue = baseValue;
  // A lot evaluated for another distribution applies no lot of its own, so that lots naming
  // each other end.
  if (useLot && project && lotDepth == 0) {
    // The lot is found by lotName through the project, not through lotDist. A name that finds
    // nothing, or finds this distribution itself, leaves the base as it is.
    TParameterDistribution* lot = project->FindLotDistribution(lotName);
    if (lot && lot != this) {
      CValue lotBase = OrEmpty(lot->base);
      // The lot varies around this distribution's base, not around its own: a lot of 10% extremes
      // turns a base of 1000 into 900 or 1100. If the lot fails, it returns that same base and b
      // is unchanged.
      lotBase.SetReal(b);
      CValue lotValue;
      lot->Produce(project, index, lotBase, lotDepth + 1, lotValue);
      b = lotValue.GetDouble();
      fixedValue.SetReal(b);
    }
  }
  // A named group draws once per run: the first number drawn for it stands, whatever kind
  // draws it.
  auto shared = [&](double (*draw)()) {
    // Without a project or a group name, each call draws afresh. Otherwise the map in the project
    // carries the number from one distribution to the next, and the key is the group name with its
    // case.
    if (!project || group.empty()) return draw();
    std::map<CString, double>& draws = project->GroupDraws();
    auto it = draws.find(group);
    if (it != draws.end()) return it->second;
    const double x = draw();
    draws.emplace(group, x);
    return x;
  };
  // A percentage is taken of b after the lot has moved it: 5% of a base shifted from 1000 to 1100
  // is 55, not 50.
  const double spread = isPercentTol ? tolerance * b * 0.01 : tolerance;
  double v = 0;
  // Only a fresh draw can change the outcome of a further try. Stepped and fixed kinds, and draws
  // held by a group, give the same v each time and end in the fallback below.
  for (int attempt = 0; attempt < kTries; ++attempt) {
    bool testCutoffs = true;
    switch (disttype) {
      case kDistFixed:
        v = b;
        out = fixedValue;
        break;
      case kDistLinear:
        v = start + index * increment;
        // The allowance of 1% of a step matches the 0.01 in GetValueCount, so a last value that
        // rounding puts just above end is kept.
        if (v > end && v - end > 0.01 * increment) v = start;
        out.SetReal(v);
        break;
      case kDistOctave:
      case kDistDecade: {
        const double ratio = disttype == kDistOctave ? 2.0 : 10.0;
        // With nSteps at 0 the count is 1 and the index 0, and 0 / 0 would make v no number. This
        // and the line below store into the distribution itself.
        if (nSteps == 0) nSteps = 1;
        if (end == 0) end = 1.0;
        v = start * std::pow(ratio, static_cast<double>(index) / nSteps);
        if (v > end && v - end > std::pow(ratio, 1.0 / nSteps) * end * 0.01) v = start;
        out.SetReal(v);
        break;
      }
      case kDistUniform:
        // The spread is the full width here: a base of 1000 with 10% gives a spread of 100 and
        // values from about 950 to 1050.
        v = b + (shared(&UniformRandom) - 0.5) * spread;
        out.SetReal(v);
        break;
      case kDistGaussian:
        // Dividing by 6 makes the spread six standard deviations wide: 5% of 4700 is 235, so one
        // deviation is about 39 and three reach 117.5 to either side.
        v = b + shared([] { return GaussianRandom() / 6.0; }) * spread;
        out.SetReal(v);
        break;
      case kDistExtremes:
        // Here the whole spread is applied to each side: 1000 with 10% gives 900 or 1100, twice as
        // far out as the uniform kind reaches.
        v = shared(&UniformRandom) > 0.5 ? b + spread : b - spread;
        out.SetReal(v);
        break;
      case kDistArbitrary:
        // In range because an empty list has already returned with a count of 0 and the index was
        // wrapped to the list's size.
        out = valueList[static_cast<std::size_t>(index)];
        v = out.GetDouble();
        break;
      case kDistModelList:
        // Model names have no number to hold against the cutoffs.
        out = valueList[static_cast<std::size_t>(index)];
        out.m_integer = index;
        testCutoffs = false;
        break;
      // Not reached: a kind not listed counts 0 values and has returned above.
      default:
        break;
    }
    if (!testCutoffs ||
        ((!useCutoffMax || v <= cutoffMax) && (!useCutoffMin || v >= cutoffMin)))
      return true;
  }
  if (project) project->LogLine(kOutOfRangeLog);
  out = baseValue;
  return false;
}

// ---- Names and descriptions.

CString TParameterDistribution::GetQualifiedName() const {
  // A parameter of a part reads as "R1.resistance"; one without a part name goes by its bare name.
  // The look-ups in TScenarioArray match against this form.
  return partName.empty() ? paramName : CString(partName + "." + paramName);
}

CString TParameterDistribution::GetDescription() const {
  const CString baseText = base ? base->m_text : CString();
  switch (disttype) {
    case kDistFixed:
      return base && base->m_given ? baseText : CString();
    case kDistLinear:
      return Engineering(start) + " to " + Engineering(end) + " by " + Engineering(increment);
    case kDistOctave:
    case kDistDecade:
      return Engineering(start) + " to " + Engineering(end) + ", " + std::to_string(nSteps) +
             (disttype == kDistOctave ? "/oct" : "/dec");
    case kDistUniform:
    case kDistGaussian:
    case kDistExtremes: {
      const char* kind = disttype == kDistUniform    ? "Uniform("
                         : disttype == kDistGaussian ? "Gaussian("
                                                     : "Extremes(";
      const CString tol = Engineering(tolerance);
      // A 5% Gaussian around 4.7k in group 2 reads "Gaussian(4.7k 5% 2)". An absolute tolerance
      // has no percent sign and prints an extra blank for a missing group.
      if (isPercentTol) return kind + baseText + " " + tol + "% " + group + ")";
      return kind + baseText + " " + tol + " " + (group.empty() ? CString(" ") : group) + ")";
    }
    case kDistArbitrary:
    case kDistModelList: {
      if (valueList.empty()) return baseText;
      CString text;
      for (const CValue& v : valueList) {
        if (!text.empty()) text += ", ";
        text += v.m_text;
      }
      return text;
    }
    default:
      return {};
  }
}

// ---- Comparisons.

bool TParameterDistribution::IsSameAs(const TParameterDistribution& other) const {
  return SameAs(other, true);
}

// The looser comparison: names, groups and value texts match without regard to case, and fields
// such as description, partName, cktTitle and the axis marks are left out. compareLots is false on
// the inner call, so lots that refer to each other cannot recurse without end.
bool TParameterDistribution::SameAs(const TParameterDistribution& o, bool compareLots) const {
  if (useLot != o.useLot) return false;
  if (lotDist && o.lotDist) {
    // Two lots are weighed one level deep: a lot's own lot counts by reference.
    if (lotDist != o.lotDist && (!compareLots || !lotDist->SameAs(*o.lotDist, false)))
      return false;
    if (lotName != o.lotName) return false;
  } else if (lotDist != o.lotDist) {
    return false;
  }
  if (!platform::IEquals(paramName, o.paramName) || disttype != o.disttype || start != o.start ||
      end != o.end || tolerance != o.tolerance || increment != o.increment ||
      nSteps != o.nSteps || level != o.level)
    return false;
  if (!SameValue(OrEmpty(base), OrEmpty(o.base)) ||
      !SameValue(OrEmpty(original), OrEmpty(o.original)))
    return false;
  if (!platform::IEquals(group, o.group) || isPercentTol != o.isPercentTol ||
      useCutoffMin != o.useCutoffMin || useCutoffMax != o.useCutoffMax ||
      cutoffMax != o.cutoffMax || cutoffMin != o.cutoffMin || isPrimary != o.isPrimary ||
      isInput != o.isInput || isTransient != o.isTransient || isDC != o.isDC || isAC != o.isAC)
    return false;
  // Only the entries both lists have are compared, so the lengths themselves do not count here,
  // unlike in Equals.
  const std::size_t common = std::min(valueList.size(), o.valueList.size());
  for (std::size_t i = 0; i < common; ++i)
    if (!SameValue(valueList[i], o.valueList[i])) return false;
  return true;
}

// The strict comparison: texts must match in case, and circuit and lotDist must be the same
// pointers, so a distribution whose lot was copied along with it is not equal to its source.
bool TParameterDistribution::Equals(const TParameterDistribution& o) const {
  if (cktTitle != o.cktTitle || circuit != o.circuit || lotDist != o.lotDist ||
      lotName != o.lotName || useLot != o.useLot || paramName != o.paramName ||
      description != o.description || partName != o.partName || group != o.group)
    return false;
  if (isInput != o.isInput || isTransient != o.isTransient || isDC != o.isDC || isAC != o.isAC ||
      isDisto != o.isDisto || isXaxis != o.isXaxis || isYaxis != o.isYaxis ||
      isZaxis != o.isZaxis || isPercentTol != o.isPercentTol || useCutoffMax != o.useCutoffMax ||
      useCutoffMin != o.useCutoffMin || isPrimary != o.isPrimary || isPrincipal != o.isPrincipal)
    return false;
  if (disttype != o.disttype || paramtype != o.paramtype || start != o.start || end != o.end ||
      tolerance != o.tolerance || cutoffMax != o.cutoffMax || cutoffMin != o.cutoffMin ||
      increment != o.increment || nSteps != o.nSteps || level != o.level)
    return false;
  if (!EqualValue(OrEmpty(base), OrEmpty(o.base)) ||
      !EqualValue(OrEmpty(original), OrEmpty(o.original)) ||
      valueList.size() != o.valueList.size())
    return false;
  for (std::size_t i = 0; i < valueList.size(); ++i)
    if (!EqualValue(valueList[i], o.valueList[i])) return false;
  return true;
}

// ---- Part distributions.

TPartDistribution::TPartDistribution(const TPartDistribution& other)
    : CElementInList(other),
      circuit(other.circuit),
      title(other.title),
      IncludeInScenario(other.IncludeInScenario),
      IsModel(other.IsModel),
      ExpandModel(other.ExpandModel) {
  distributions.reserve(other.distributions.size());
  // Each parameter is cloned through its virtual Clone and retained once, which is the count the
  // destructor gives back. The clones' lotDist still points where the source's did.
  for (const TParameterDistribution* d : other.distributions) {
    auto* copy = static_cast<TParameterDistribution*>(d->Clone());
    copy->Retain();
    distributions.push_back(copy);
  }
}

TPartDistribution::~TPartDistribution() {
  for (TParameterDistribution* d : distributions) d->Release();
}

CElementInList* TPartDistribution::Clone() const { return new TPartDistribution(*this); }

// Matches the bare parameter name without regard to case, not the qualified one, and gives null
// when there is none.
TParameterDistribution* TPartDistribution::FindParameter(std::string_view name) const {
  for (TParameterDistribution* d : distributions)
    if (platform::IEquals(d->paramName, name)) return d;
  return nullptr;
}

}  // namespace zantrax
