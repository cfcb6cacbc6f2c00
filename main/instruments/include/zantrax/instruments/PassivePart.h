#pragma once
// The hidden instrument of the passive-part form's impedance test: the test project's running
// instrument, it hands the form one point per AC result, the newest frequency and the
// magnitude of the newest voltage of its node (driven by a 1 A AC source, the impedance in
// ohms). It has no frame and writes no text.
#include <string_view>

#include "zantrax/instruments/Instrument.h"

namespace zantrax {

// What receives the test's points: the passive-part form.
class PassivePartPoints {
 public:
  virtual ~PassivePartPoints() = default;
  virtual void AddPoint(double x, double y) = 0;
};

class TPassivePartInstrument final : public TInstrument {
 public:
  TPassivePartInstrument();
  ~TPassivePartInstrument() override;

  // The index signal's newest value and |v| of the node's newest value, from the signal named
  // by the node, else from "v(node)"; no point when the result holds neither.
  void TakeValues(CSimulationResult* result) override;
  void ComputeAndShow() override {}
  // Its values come from its own test runs only.
  bool TakesTransientResults() override { return false; }
  CString WriteText() const override { return {}; }

  void SetNodeName(std::string_view name);

  PassivePartPoints* m_form = nullptr;  // not owned
  CString m_nodeName;
  CString m_nodeExpr;
};

}  // namespace zantrax
