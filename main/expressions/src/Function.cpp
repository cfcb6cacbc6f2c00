/*
 * Supplies what function nodes have in common: copying, reference counting, the result a node
 * keeps, and fallback evaluation forms. A form that a derived function does not override reports a
 * failure and answers null, or zero for a point value. Results handed to KeepResult stay held by
 * the node until another one replaces them or the node is destroyed.
 */
#include "zantrax/expressions/Function.h"

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/expressions/ExpressionContext.h"

namespace zantrax {

CFunction::CFunction(const CFunction& other)
    : m_name(other.m_name),
      m_pResult(other.m_pResult),
      m_nNeedsPrevious(other.m_nNeedsPrevious),
      m_bBareForm(other.m_bBareForm) {
  for (int i = 0; i < 5; ++i) m_argCounts[i] = other.m_argCounts[i];
  // The copy points at the same result object as the original, so it takes a reference of its own
  // for its destructor to release.
  if (m_pResult) m_pResult->Retain();
}

CFunction::~CFunction() { ReleaseResult(); }

void CFunction::Release() {
  if (m_nRefs > 1) {
    --m_nRefs;
    return;
  }
  delete this;
}

CFunction* CFunction::Clone() const { return new CFunction(*this); }

void CFunction::EvaluationFailed(const char* caption) const {
  CoreContext& context = CoreContext::Get();
  // Once the user has answered No, later failures show nothing, but the forms still answer null or
  // zero.
  if (!context.showMessages) return;
  std::string text = platform::FormatC(
      "Function evaluation failed for %s.  Continue showing this message?", m_name.c_str());
  platform::Answer answer =
      platform::ShowMessage(text, caption, platform::Buttons::YesNo, platform::Icon::Question);
  context.showMessages = answer == platform::Answer::Yes;
}

CVirtualData* CFunction::Evaluate0() {
  EvaluationFailed("Error");
  return nullptr;
}
CVirtualData* CFunction::EvaluateVector(CVirtualData*) {
  EvaluationFailed("Warning");
  return nullptr;
}
CVirtualData* CFunction::EvaluateScalar(CVirtualData*) {
  EvaluationFailed("Warning");
  return nullptr;
}
CVirtualData* CFunction::EvaluateVectorVector(CVirtualData*, CVirtualData*) {
  EvaluationFailed("Warning");
  return nullptr;
}
CVirtualData* CFunction::EvaluateVectorScalar(CVirtualData*, CVirtualData*) {
  EvaluationFailed("Warning");
  return nullptr;
}
CVirtualData* CFunction::EvaluateScalarVector(CVirtualData*, CVirtualData*) {
  EvaluationFailed("Warning");
  return nullptr;
}
CVirtualData* CFunction::EvaluateScalarScalar(CVirtualData*, CVirtualData*) {
  EvaluationFailed("Error");
  return nullptr;
}
ComplexValue CFunction::PointValue0() {
  EvaluationFailed("Error");
  return {0.0, 0.0};
}
ComplexValue CFunction::PointValue1(ComplexValue) {
  EvaluationFailed("Error");
  return {0.0, 0.0};
}
ComplexValue CFunction::PointValue2(ComplexValue, ComplexValue) {
  EvaluationFailed("Error");
  return {0.0, 0.0};
}
ComplexValue CFunction::PointValue3(ComplexValue, ComplexValue, ComplexValue) {
  EvaluationFailed("Error");
  return {0.0, 0.0};
}
ComplexValue CFunction::PointValueStep(ComplexValue, ComplexValue, ComplexValue, ComplexValue) {
  EvaluationFailed("Error");
  return {0.0, 0.0};
}

ComplexValue CFunction::PointValueFromStart(CVirtualExpression&, CVirtualExpression&, int) {
  EvaluationFailed("Error");
  return {0.0, 0.0};
}

void CFunction::ReleaseResult() {
  if (m_pResult) {
    CVirtualData* old = m_pResult;
    // The member is cleared before the release, so code that runs during it cannot find the old
    // pointer here.
    m_pResult = nullptr;
    old->Release();
  }
}

CVirtualData* CFunction::KeepResult(CVirtualData* value) {
  if (value == m_pResult) return value;
  // Null is allowed: it clears the kept result and goes back to the caller as null.
  if (value) value->Retain();
  ReleaseResult();
  m_pResult = value;
  return value;
}

void CFunction::SetAcceptsArgCount(int n, bool accepts) {
  // Counts outside 0 to 4 are ignored here, and AcceptsArgCountFlag answers false for them.
  if (n >= 0 && n < 5) m_argCounts[n] = accepts ? 1 : 0;
}

bool CFunction::AcceptsArgCountFlag(int n) const { return n >= 0 && n < 5 && m_argCounts[n] != 0; }

bool AcceptsArgCount(const CFunction& function, int n) { return function.AcceptsArgCountFlag(n); }

}  // namespace zantrax
