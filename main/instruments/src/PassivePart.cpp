/*
 * Plots one node of a simulation result: each time values are taken, the magnitude of the node's
 * newest sample goes to the form as a point over the newest index value.
 */
#include "zantrax/instruments/PassivePart.h"

#include <cmath>

#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

TPassivePartInstrument::TPassivePartInstrument() : TInstrument(InstrumentKind::PassivePart) {}

TPassivePartInstrument::~TPassivePartInstrument() = default;

void TPassivePartInstrument::SetNodeName(std::string_view name) {
  m_nodeName = name;
  m_nodeExpr = "v(" + CString(name) + ")";
}

void TPassivePartInstrument::TakeValues(CSimulationResult* result) {
  if (!result) return;
  TQVSignal* index = result->GetIndexSignal();
  if (!index || index->GetLength() <= 0) return;
  const double x = index->GetReal(index->GetLength() - 1);
  // The signal may be listed under the bare name or as an expression, so "out" is tried first and
  // "v(out)" second.
  TQVSignal* s = result->FindSignal(m_nodeName);
  if (!s) s = result->FindSignal(m_nodeExpr);
  if (!s || s->GetLength() <= 0) return;
  const int last = s->GetLength() - 1;
  const double re = s->GetReal(last), im = s->GetImag(last);
  if (m_form) m_form->AddPoint(x, std::sqrt(re * re + im * im));
}

}  // namespace zantrax
