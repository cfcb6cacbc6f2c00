#pragma once
// Whole-value evaluation of an expression tree a block of samples at a time: the element-wise
// functions of the library run over every node for one block before the next, in buffers
// reused from block to block, so that memory is passed through about once and the result is
// written once. Every other function, and every tree or value the blocks cannot take, goes
// through the functions' own whole-value forms, with the same answers and messages.
#include "zantrax/expressions/Function.h"

namespace zantrax {

class CFunctionalExpression;

// True when the tree under root was evaluated here (*value is the answer, possibly none);
// false when root is for the node-by-node evaluation. Evaluation through direct calls
// EvaluateDirect on the nodes it does not take, Evaluate otherwise.
bool EvaluateInBlocks(CFunctionalExpression& root, bool direct, CVirtualData** value);

// The whole-value dispatch of a function node over its argument values: by the argument
// count (1 or 2) and whether each value is a scalar.
CVirtualData* DispatchWholeValue(CFunction& function, int argCount, CVirtualData* a,
                                 CVirtualData* b);

}  // namespace zantrax
