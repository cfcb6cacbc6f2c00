#include "zantrax/results/simResSignals.h"

#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/expressions/Functions.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

bool AnalysisIsComplex(const CSimulationResult& result) {
  CResultAnalysis* analysis = result.GetSimulation();
  return analysis && analysis->HasComplexResults();
}

// Adds the signal (retained) and stores its id; -1 when the set refuses it.
int AddRetained(CSimulationResult& result, TQVSignal* signal) {
  signal->Retain();
  int id = result.AddSignal(signal);
  if (id < 0) {
    signal->Release();
    return -1;
  }
  signal->SetId(id);
  return id;
}

// The spice-name map points at the signal unless an engine-fed signal holds the name.
void MapSpiceName(CSimulationResult& result, const CString& spiceName, int id) {
  std::string key = platform::AsciiLower(spiceName);
  auto it = result.m_spiceMap.find(key);
  TQVSignal* holder = it == result.m_spiceMap.end() ? nullptr : result.GetSignalAt(it->second);
  if (!holder || !holder->IsPrimitive) result.m_spiceMap[key] = id;
}

void BindIndexSignal(CSimulationResult& result, TQVSignal& signal) {
  TQVSignal* index = result.GetIndexSignal();
  signal.SetIndexSignal(index);
  if (index) signal.indexname = index->GetFullTitle();
}

}  // namespace

TQVSignal* FindSignalByFullTitle(const CTypedPtrArray<TQVSignal>& list, const CString& name) {
  for (TQVSignal* s : list)
    if (s && platform::IEquals(s->GetFullTitle(), name)) return s;
  return nullptr;
}

void FindOrCreateAxisSignal(CSimulationResult& result, const CString& name, TQVSignal*& out) {
  TQVSignal* signal = FindSignalByFullTitle(result.m_signals, name);
  if (!signal) {
    signal = new TQVSignal;
    signal->IsPrimitive = 1;
    signal->isXaxis = 1;
    signal->SetTitle(name, true);
    signal->SetSpiceName(name);
    signal->SetSourceName(name);
    signal->SetUnitsFromName(name);  // "(s)" of time, "(Hz)" of frequency
    int id = AddRetained(result, signal);
    if (id < 0) {
      out = nullptr;
      return;
    }
    std::string key = platform::AsciiLower(signal->GetFullTitle());
    result.m_titleMap.emplace(key, id);
    result.m_spiceMap.emplace(key, id);
    signal->SetExpression(new CSimulationVector(&result, name, name, false));
  }
  out = signal;
  signal->isXaxis = 1;
  signal->newDataCompanion = 0;
  signal->SetDisplay(true);
}

void CreateResultSignal(CSimulationResult& result, const CString& name, const CString& spicename,
                        const CString& text, bool display, bool isMeter, bool isPrimitive,
                        TQVSignal*& out, CVirtualExpression* expression) {
  out = nullptr;
  const bool complex = AnalysisIsComplex(result);
  auto* signal = new TQVSignal;
  signal->text = text;
  signal->IsComplex = complex ? 1 : 0;
  signal->isMeter = isMeter ? 1 : 0;
  signal->IsPrimitive = isPrimitive ? 1 : 0;
  signal->SetTitle(name, true);
  signal->SetSpiceName(spicename);
  signal->SetSourceName(name);
  signal->SetUnitsFromName(spicename);
  if (CSimResParent* doc = result.GetDoc()) signal->runIndices = doc->GetRunIndices16();
  int id = AddRetained(result, signal);
  if (id < 0) return;
  if (display) result.AssignSignalColor(signal);
  result.m_titleMap.emplace(platform::AsciiLower(signal->GetFullTitle()), id);
  MapSpiceName(result, spicename, id);
  if (isPrimitive && !expression)
    expression = new CSimulationVector(&result, name, spicename, complex);
  signal->SetExpression(expression);
  signal->SetDisplay(display);
  out = signal;
  signal->SetResult(&result);
  signal->resultName = result.GetName();
  BindIndexSignal(result, *signal);
}

void CopyAttributesFromNamesake(CSimulationResult* referenceResult, TQVSignal& signal) {
  if (!referenceResult) return;
  const CString title = signal.GetFullTitle();
  for (TQVSignal* s : referenceResult->m_signals) {
    if (s && platform::IEquals(s->GetFullTitle(), title)) {
      s->CopyAttributes(signal);
      signal.lastExtremeIndex = -1;
      return;
    }
  }
}

namespace {

struct View {
  int code;
  const char* function;  // upper-case name in the expression text
  const char* insert;    // glued into the short name
};

TQVSignal* CreateView(CSimulationResult& result, const View& view, const CString& name,
                      const CString& base, const CString& argument, bool both, bool display,
                      CVirtualExpression* leaf) {
  const CString inner = CString(view.function) + "(" + base + ")";
  CString shortName = CString(1, platform::AsciiUpper(name[0])) + view.insert + name.Mid(1);
  const CString text = CString(view.function) + "(" + argument + ")";
  if (result.FindSignal(shortName)) return nullptr;
  auto* signal = new TQVSignal;
  signal->text = text;
  signal->IsPrimitive = 0;
  signal->IsComplex = 0;
  signal->isMeter = 1;
  signal->SetTitle(shortName, true);
  const CString fullTitle = signal->GetFullTitle();
  signal->SetSpiceName(fullTitle);
  signal->SetSourceName(fullTitle);
  int id = AddRetained(result, signal);
  if (id < 0) return nullptr;
  if (display) result.AssignSignalColor(signal);
  result.m_titleMap.emplace(platform::AsciiLower(fullTitle), id);
  result.m_titleMap.emplace(platform::AsciiLower(shortName), id);
  result.m_spiceMap.emplace(platform::AsciiLower(fullTitle), id);
  signal->SetDisplay(display);
  auto* node = new CFunctionalExpression(&result, fullTitle, view.code);
  CVirtualExpression* arg = leaf ? leaf : result.FindSignalLeaf(base);
  if (!arg) arg = new CSimulationVector(&result, name, inner, true);
  node->AddArg(arg);
  signal->SetExpression(node);
  if (both) signal->pairedView = 1;
  BindIndexSignal(result, *signal);
  return signal;
}

}  // namespace

ComplexViewSettings MeterViewSettings(const CSimulationResult& result) {
  if (CResultApp* app = ResultsContext::Get().app)
    if (std::optional<ComplexViewSettings> chosen = app->GetMeterMarkerViews()) {
      // Both views are made, so that the plots editor offers the hidden one too.
      ComplexViewSettings v = *chosen;
      v.bothViews = true;
      return v;
    }
  return result.GetSimulation() ? result.GetSimulation()->GetComplexViews() : ComplexViewSettings{};
}

void CreateMagnitudePhaseSignals(CSimulationResult& result, CSimulationResult* referenceResult,
                                 const CString& name, const CString& base, const CString& argument,
                                 bool both, bool wantMagnitude, bool inDecibels, bool wantPhase,
                                 bool inDegrees, bool display, TQVSignal*& outMagnitude,
                                 TQVSignal*& outPhase, CVirtualExpression* leaf) {
  outMagnitude = nullptr;
  outPhase = nullptr;
  if (name.empty()) return;
  static constexpr View kDecibels{kFnDecibel, "DB", "DB"};
  static constexpr View kMagnitude{kFnMagnitude, "MAG", "M"};
  static constexpr View kDegrees{kFnPhaseDeg, "PH_DEG", "P_Deg"};
  static constexpr View kRadians{kFnPhase, "PH", "P"};
  if (both || wantMagnitude)
    outMagnitude = CreateView(result, inDecibels ? kDecibels : kMagnitude, name, base, argument,
                              both, display, leaf);
  if (both || wantPhase)
    outPhase = CreateView(result, inDegrees ? kDegrees : kRadians, name, base, argument, both,
                          display, leaf);
  if (referenceResult) {
    if (outMagnitude) CopyAttributesFromNamesake(referenceResult, *outMagnitude);
    if (outPhase) CopyAttributesFromNamesake(referenceResult, *outPhase);
  }
}

}  // namespace zantrax
