#pragma once
// Parameter texts evaluated with the expression language over a document's circuit
// parameters: "R1" gives the parameter's own text, "2*R1" or "sqrt(L/C)" its value.
#include <string>
#include <string_view>

namespace skemora {

class CCktDoc;

// The text's value; the text itself when there is no document or it does not evaluate, so a
// deck line never loses it.
std::string EvaluateCircuitText(std::string_view text, CCktDoc* doc);

// Makes EvaluateCircuitText the control's evaluator (ModelContext::evaluateText), unless one
// is installed already. Every document made for the control does this.
void InstallCircuitEvaluator();

}  // namespace skemora
