// The Monte Carlo defaults of the target document, one set per class of parts (capacitor,
// resistor, inductor, X). Each method touches its own class only and marks nothing modified.
#include <cstdint>

#include "ControlMethods.h"
#include "skemora/CCktDoc.h"
#include "skemora/Cskemora_testCtrl.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

// The part class is a template argument, so each instantiation is a plain function whose address
// fits the table below. The handler it returns looks the document up anew on each call and holds
// the control by reference, so the control must outlive the handler.
template <MonteCarloClass Class>
Method GetDist(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    // Without a document the answer is an empty string, the same as for a distribution that is
    // itself empty.
    return Variant(doc ? doc->m_mcDefaults[Class].distribution : std::string());
  };
}

template <MonteCarloClass Class>
Method SetDist(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    // Without a document the text is dropped silently; the host gets the same empty Variant either
    // way.
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->m_mcDefaults[Class].distribution = a.Text(0);
    return Variant();
  };
}

template <MonteCarloClass Class>
Method GetTie(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    // The flag leaves as a 16-bit 1 or 0, and no document reads as 0.
    return Variant(static_cast<std::int16_t>(doc && doc->m_mcDefaults[Class].tie ? 1 : 0));
  };
}

template <MonteCarloClass Class>
Method SetTie(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    // Any nonzero number turns the flag on: -1 is stored as true and GetTie then answers 1, not
    // -1.
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->m_mcDefaults[Class].tie = a.I2(0) != 0;
    return Variant();
  };
}

template <MonteCarloClass Class>
Method GetTol(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    // The text is answered whether or not the tolerance is flagged as given; GetGiven tells which
    // it is.
    return Variant(doc ? doc->m_mcDefaults[Class].tolerance.GetText() : std::string());
  };
}

// The text only: whether the default applies is the given flag's, which stays.
template <MonteCarloClass Class>
Method SetTol(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) {
      CValue& tolerance = doc->m_mcDefaults[Class].tolerance;
      // The flag must be read before SetText and put back after it, so that whatever SetText does
      // to it is undone. With the flag off, storing "5%" leaves it off.
      const bool given = tolerance.IsGiven();
      tolerance.SetText(a.Text(0));
      tolerance.SetGiven(given);
    }
    return Variant();
  };
}

template <MonteCarloClass Class>
Method GetGiven(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    const bool given = doc && doc->m_mcDefaults[Class].tolerance.IsGiven();
    return Variant(static_cast<std::int16_t>(given ? 1 : 0));
  };
}

template <MonteCarloClass Class>
Method SetGiven(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument())
      doc->m_mcDefaults[Class].tolerance.SetGiven(a.I2(0) != 0);
    return Variant();
  };
}

// All rows have the same type, so a row with the wrong class would still compile and quietly serve
// another class's defaults. Each of the eight operations needs four rows, one per class.
constexpr ServedMethod kMonteCarloMethods[] = {
    {"GetDefCapDist", &GetDist<kMcCapacitor>},
    {"GetDefResDist", &GetDist<kMcResistor>},
    {"GetDefXDist", &GetDist<kMcX>},
    {"GetDefIndDist", &GetDist<kMcInductor>},
    {"SetDefCapDist", &SetDist<kMcCapacitor>},
    {"SetDefResDist", &SetDist<kMcResistor>},
    {"SetDefXDist", &SetDist<kMcX>},
    {"SetDefIndDist", &SetDist<kMcInductor>},
    {"GetDefCapTie", &GetTie<kMcCapacitor>},
    {"GetDefResTie", &GetTie<kMcResistor>},
    {"GetDefXTie", &GetTie<kMcX>},
    {"GetDefIndTie", &GetTie<kMcInductor>},
    {"SetDefCapTie", &SetTie<kMcCapacitor>},
    {"SetDefResTie", &SetTie<kMcResistor>},
    {"SetDefXTie", &SetTie<kMcX>},
    {"SetDefIndTie", &SetTie<kMcInductor>},
    {"GetDefCapTol", &GetTol<kMcCapacitor>},
    {"GetDefResTol", &GetTol<kMcResistor>},
    {"GetDefXTol", &GetTol<kMcX>},
    {"GetDefIndTol", &GetTol<kMcInductor>},
    {"SetDefCapTol", &SetTol<kMcCapacitor>},
    {"SetDefResTol", &SetTol<kMcResistor>},
    {"SetDefXTol", &SetTol<kMcX>},
    {"SetDefIndTol", &SetTol<kMcInductor>},
    {"GetDefCapTolGiven", &GetGiven<kMcCapacitor>},
    {"GetDefResTolGiven", &GetGiven<kMcResistor>},
    {"GetDefXTolGiven", &GetGiven<kMcX>},
    {"GetDefIndTolGiven", &GetGiven<kMcInductor>},
    {"SetDefCapTolGiven", &SetGiven<kMcCapacitor>},
    {"SetDefResTolGiven", &SetGiven<kMcResistor>},
    {"SetDefXTolGiven", &SetGiven<kMcX>},
    {"SetDefIndTolGiven", &SetGiven<kMcInductor>},
};

}  // namespace

// The span points at an array with static storage, so it stays valid for the life of the program.
std::span<const ServedMethod> MonteCarloMethods() { return kMonteCarloMethods; }

}  // namespace skemora
