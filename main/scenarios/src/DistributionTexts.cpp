// The project-text blocks of distributions, part distributions and scenario arrays. The
// parse elements of main/parsetree read them back.
#include "common/SexprTokens.h"
#include "platform/NumberText.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {
namespace {

// A number in engineering form when that reads back as the same double (the reader takes a
// property's number as a value's text does), else with 17 significant digits: a step of 1/3
// must come back as the same step, or the sweep changes its number of values.
CString NumberText(double x) {
  CString text = FormatSpiceNumber(x, false);
  CValue readBack;
  readBack.SetRealFromText(text);
  // Seventeen significant digits are enough to identify any double: 1/3 is written as
  // 0.33333333333333331. A NaN compares unequal even to itself, so it takes this path too.
  if (readBack.GetDouble() != x) text = platform::FormatC("%.17g", x);
  return text;
}

// A text property's quoted value: escaped, "" when empty.
CString Quoted(std::string_view text) { return common::QuoteString(text); }

CString ValueText(const std::unique_ptr<CValue>& value) {
  // A missing value is written as a default CValue, so the base and original properties are
  // present in every block.
  return value ? value->WriteParseTree() : CValue().WriteParseTree();
}

// Indexed by paramtype, so the order must follow QuantityKind: index 4, "tran", is
// kParamTransient. An enumerator inserted in the middle without its word here would shift the
// names after it with no compile error.
constexpr const char* kParamTypeNames[] = {"primary", "part",  "modelname", "process",
                                           "tran",    "user", "system"};
// Indexed by disttype in the order of DistributionKind, with the same need to change both
// together.
constexpr const char* kDistTypeNames[] = {"fixed",   "linear",   "octave",
                                          "decade",  "uniform",  "gaussian",
                                          "arbitrary", "modellist", "extremes"};

}  // namespace

// The common properties come first, then the settings of the current kind only. Start and end left
// over from an earlier linear set-up are not written once the kind is gaussian.
CString TParameterDistribution::WriteText() const {
  CString out = " (paramDist (prop paramName " + Quoted(paramName) + ")";
  if (!partName.empty()) out += " (prop partName " + Quoted(partName) + ")";
  out += " (prop description " + Quoted(description) + ")";
  out += " (prop base " + ValueText(base) + ")";
  out += " (prop original " + ValueText(original) + ")";
  if (const CString title = CircuitTitleOf(circuit, cktTitle); !title.empty())
    out += "(prop cktTitle " + Quoted(title) + ")";
  // A flag reaches the text only through a row here, so a new flag that must be saved needs one.
  const struct {
    const char* name;
    bool on;
  } flags[] = {
      {"isActive", isActive},         {"isInput", isInput},
      {"isLot", isLot},               {"useLot", useLot},
      {"isAC", isAC},                 {"isDC", isDC},
      {"isDisto", isDisto},           {"isTransient", isTransient},
      {"isPercentTol", isPercentTol}, {"isPrimary", isPrimary},
      {"isPrincipal", isPrincipal},   {"isXaxis", isXaxis},
      {"isYaxis", isYaxis},           {"isZaxis", isZaxis},
      {"useCutoffMax", useCutoffMax}, {"useCutoffMin", useCutoffMin},
  };
  for (const auto& f : flags)
    if (f.on) out += CString("(prop ") + f.name + " true)";
  out += platform::FormatC("(prop level %i)", static_cast<int>(level));
  if (paramtype < std::size(kParamTypeNames))
    out += CString("(prop paramtype ") + kParamTypeNames[paramtype] + ")";
  // The field is a byte and can hold a number past the table. Such a kind writes neither its name
  // nor any settings, and the table is not read beyond its end.
  if (disttype < std::size(kDistTypeNames)) {
    out += CString("(prop disttype ") + kDistTypeNames[disttype] + ")";
    switch (disttype) {
      case kDistUniform:
      case kDistGaussian:
      case kDistExtremes:
        out += " (prop base " + ValueText(base) + ") (prop tolerance " + NumberText(tolerance) +
               ") (prop group " + Quoted(group) + ")";
        break;
      case kDistLinear:
        out += "(prop start " + NumberText(start) + ") (prop end " + NumberText(end) +
               ") (prop increment " + NumberText(increment) + ")";
        break;
      case kDistOctave:
      case kDistDecade:
        out += "(prop start " + NumberText(start) + ") (prop end " + NumberText(end) +
               platform::FormatC(") (prop nSteps %i)", static_cast<int>(nSteps));
        break;
      case kDistArbitrary:
      case kDistModelList: {
        out += " ";
        // Leaves the switch before any bracket is opened, so an empty list keeps its disttype and
        // the block stays balanced.
        if (valueList.empty()) break;
        // The kind chooses both the property name here and the form of the elements below, and the
        // two must agree: numbers go under doublearray, quoted texts under stringarray.
        out += disttype == kDistArbitrary ? "(prop doublelist (doublearray "
                                          : "(prop stringlist (stringarray ";
        // A number list holds bare numbers: the reader takes each word as a number, and a
        // quoted one would come back as 0.
        for (const CValue& v : valueList)
          out += " " + (disttype == kDistArbitrary ? NumberText(v.GetDouble()) : Quoted(v.m_text));
        out += "))";
        break;
      }
      // Of the named kinds only fixed arrives here; it has no settings beyond the common
      // properties.
      default:
        break;
    }
  }
  // The flag decides, not the number: a cutoff of 0 is written when in use, and a nonzero one is
  // dropped when not.
  if (useCutoffMax) out += " (prop cutoffMax " + NumberText(cutoffMax) + ")";
  if (useCutoffMin) out += " (prop cutoffMin " + NumberText(cutoffMin) + ")";
  if (lotDist) out += " (prop lotDistName " + Quoted(lotDist->paramName) + ")";
  out += ")\n";
  return out;
}

CString TPartDistribution::WriteText() const {
  CString out = " (partDistribution (prop title " + Quoted(title) + ")";
  // The fixed kind is filtered here, not in the distribution's own WriteText. A part whose
  // distributions are all fixed still writes a block with its title and marks.
  for (const TParameterDistribution* d : distributions)
    if (d->disttype != kDistFixed) out += d->WriteText();
  if (ExpandModel) out += "(prop ExpandModel true)";
  if (IncludeInScenario) out += "(prop IncludeInScenario true)";
  if (IsModel) out += "(prop IsModel true)";
  if (const CString t = CircuitTitleOf(circuit, cktTitle); !t.empty())
    out += "(prop cktTitle " + Quoted(t) + ")";
  out += ") ";
  return out;
}

// Parts and models precede the lots, so a lot named inside a part can be resolved only after the
// whole array is read. If both marks are set, the Monte Carlo one wins.
CString TScenarioArray::WriteText() const {
  CString out;
  if (isMCArray)
    out = " (mcArray ";
  else if (isSweepArray)
    out = " (sweepArray ";
  for (const auto* list : {&partDistributions, &modelDistributions})
    for (const TPartDistribution* part : *list) out += part->WriteText();
  for (const auto* list : {&lotDistributions, &systemDistributions, &userDistributions})
    for (const TParameterDistribution* d : *list)
      if (d->disttype != kDistFixed) out += d->WriteText();
  // Without a positive first count the property is left out, rather than written with an empty
  // array.
  if (scenarioCount[0] > 0) {
    out += " (prop scenarioCount (wordarray ";
    for (std::int32_t count : scenarioCount) {
      // Stops at the first count that is not positive: 3, 4, 0, 5 is written as 3 4, and the 5 is
      // not saved.
      if (count <= 0) break;
      out += platform::FormatC(" %i", static_cast<int>(count));
    }
    out += ")) ";
  }
  out += ") ";
  return out;
}

}  // namespace zantrax
