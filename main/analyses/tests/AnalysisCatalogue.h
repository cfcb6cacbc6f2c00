/*
 * Lists the analysis classes with their expected kind, value count and title, and supplies the
 * helpers that build and hold them. A test either walks the table, wrapping what make returns in
 * Held and calling BuildParameters itself, or uses New, which does both and also sets the owner
 * and the enabled mark. Lifetime rests on the reference count: Held takes one reference and gives
 * it back at the end of its scope.
 */
#pragma once
// Every class of the analysis family with what a new object of it is, for the tests that walk
// the whole family.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zantrax/analyses/simulate.h"

namespace zantrax::testing {

struct AnalysisClass {
  std::string className;
  // Returns a fresh object on which nobody holds a reference yet and whose values are not built;
  // the caller has to retain it.
  std::function<CSimulation*()> make;
  // Not unique: several classes, such as CLinearize and the Monte Carlo ones, share 30.
  int kind;
  // The count after BuildParameters; before that call an analysis has no values.
  int valueCount;
  std::string title;  // of the "(simulation" text
};

inline const std::vector<AnalysisClass>& AnalysisClasses() {
  // Built on the first call and shared by later ones, so references to its entries stay valid
  // between tests.
  static const std::vector<AnalysisClass> classes = {
      {"COpAnal", [] { return new COpAnal; }, 0, 0, "OP"},
      {"CDCsweep", [] { return new CDCsweep; }, 1, 10, "DC"},
      {"CACsweep", [] { return new CACsweep; }, 2, 10, "AC"},
      {"CTranSweep", [] { return new CTranSweep; }, 3, 9, "TRAN"},
      {"CACdisto", [] { return new CACdisto; }, 4, 6, "DISTO"},
      {"CACnoise", [] { return new CACnoise; }, 10, 9, "NOISE"},
      {"CFourier", [] { return new CFourier; }, 12, 4, "FOUR"},
      {"CACpz", [] { return new CACpz; }, 13, 9, "PZ"},
      {"CDCtf", [] { return new CDCtf; }, 14, 5, "TF"},
      {"CDCsens", [] { return new CDCsens; }, 15, 12, "SENS"},
      {"CShow", [] { return new CShow; }, 17, 1, "SHOW"},
      {"CShowmod", [] { return new CShowmod; }, 18, 1, "SHOWMOD"},
      {"CACsens", [] { return new CACsens; }, 27, 12, "ACSENS"},
      {"CNetworkAnalysis", [] { return new CNetworkAnalysis; }, 28, 20, "NA"},
      {"CACsweepLarge", [] { return new CACsweepLarge; }, 29, 10, "LargeAC"},
      {"CLinearize", [] { return new CLinearize; }, 30, 1, "LINEARIZE"},
      {"CParamTranSweep", [] { return new CParamTranSweep; }, 30, 13, "steptran"},
      {"CParamACSweep", [] { return new CParamACSweep; }, 30, 13, "stepAC"},
      {"CMonteCarlo_op", [] { return new CMonteCarlo_op; }, 30, 28, "MC"},
      {"CMonteCarlo_dc", [] { return new CMonteCarlo_dc; }, 30, 28, "MC"},
      {"CMonteCarlo_ac", [] { return new CMonteCarlo_ac; }, 30, 28, "MC"},
      {"CMonteCarlo_tran", [] { return new CMonteCarlo_tran; }, 30, 28, "MC"},
  };
  return classes;
}

// Releases a retained analysis when it goes.
struct Held {
  // The pointer must not be null, since it is used at once.
  explicit Held(CSimulation* a) : analysis(a) { analysis->Retain(); }
  ~Held() { analysis->Release(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  CSimulation* operator->() const { return analysis; }
  CSimulation& operator*() const { return *analysis; }
  CSimulation* analysis;
};

// A new analysis with its values.
template <typename T>
std::unique_ptr<Held> New(CAnalysisOwner* owner = nullptr, bool enabled = true) {
  // Held can be neither copied nor moved, so it goes on the heap to be returned and kept in
  // containers.
  auto held = std::make_unique<Held>(new T);
  (*held)->BuildParameters();
  (*held)->owner = owner;
  (*held)->m_outputs.enabled = enabled;
  return held;
}

inline CString TextOf(CSimulation& a, std::string_view keyword) {
  CValue* v = a.GetParamByName(keyword);
  // The marker keeps a keyword without a value apart from a value whose text is empty.
  return v ? v->m_text : CString("<none>");
}

}  // namespace zantrax::testing
