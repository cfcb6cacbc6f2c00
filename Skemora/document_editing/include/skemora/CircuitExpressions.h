#pragma once
// Parameter texts evaluated with the expression language over a document's circuit
// parameters: "R1" gives the parameter's own text, "2*R1" or "sqrt(L/C)" its value.
#include <string>
#include <string_view>

namespace skemora {

class CCktDoc;

// The text's value (CParser::EvaluateText over the document's parameters, the braces of its
// SPICE form taken off); the text itself when there is no document or it does not evaluate,
// so a deck line never loses it.
std::string EvaluateCircuitText(std::string_view text, CCktDoc* doc);

// Whether the text is a formula every name of which the document's circuit parameters, the
// expression language's functions or its constants give ("2*R1", "{rval}", "pi/2"), so it
// evaluates to a value; braces around it allowed.
bool IsCircuitFormula(std::string_view text, const CCktDoc& doc);

// Why a text typed into a numeric field of a property dialog cannot be taken, as a message
// naming the field; empty when it can. Taken are a number (ReadNumberText: "1k", "4.7u",
// "2Meg"), a formula over the document's circuit parameters (IsCircuitFormula; of numbers,
// functions and constants only without a document), and, where the field may be left empty, an empty text, "x" or "unspecified",
// which leave the value not given. A text that starts as a number but goes on with letters no
// scale suffix or unit makes ("1kk"; "4k7", which SPICE reads as 4k, is told to be written
// 4.7k), and a number beyond a double ("1e400"), are refused.
std::string NumberFieldProblem(std::string_view field, std::string_view text, const CCktDoc* doc,
                               bool mayBeEmpty);

// Makes EvaluateCircuitText the control's evaluator (ModelContext::evaluateText), unless one
// is installed already. Every document made for the control does this.
void InstallCircuitEvaluator();

}  // namespace skemora
