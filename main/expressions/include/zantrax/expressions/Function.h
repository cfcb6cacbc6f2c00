#pragma once
// The function object a function node evaluates through. The function library derives one
// class per expression function and overrides the evaluators it supports; the base class
// answers the others with a "Function evaluation failed" message (while the process-wide
// switch allows it) and no value.
//
// Whole-value evaluators answer a value that the function object keeps as its held result
// (one reference, the previous result released): the caller owns nothing by evaluating.
#include <cstdint>

#include "zantrax/core/CString.h"
#include "zantrax/expressions/VirtualData.h"

namespace zantrax {

class CVirtualExpression;

class CFunction {
 public:
  CFunction() = default;
  // Copies name, flags and held result (one more reference on it); the count starts at 0.
  CFunction(const CFunction& other);
  CFunction& operator=(const CFunction&) = delete;
  virtual ~CFunction();

  void Retain() { ++m_nRefs; }
  // Count above 1: one less. Otherwise the function object is destroyed.
  void Release();
  int GetRefs() const { return m_nRefs; }

  virtual bool IsPhaseFunction() const { return false; }
  virtual CFunction* Clone() const;
  // The sweep-dependent functions take the index vector (time, frequency, sweep value) as
  // their last argument; tree building supplies it when a call leaves it out.
  virtual bool NeedsIndexVector() const { return false; }
  // Kept for the slot order; does nothing and nobody calls it.
  virtual void Reserved() {}
  virtual CVirtualData* Evaluate0();
  virtual CVirtualData* EvaluateVector(CVirtualData* v);
  virtual CVirtualData* EvaluateScalar(CVirtualData* s);
  virtual CVirtualData* EvaluateVectorVector(CVirtualData* a, CVirtualData* b);
  virtual CVirtualData* EvaluateVectorScalar(CVirtualData* a, CVirtualData* b);
  virtual CVirtualData* EvaluateScalarVector(CVirtualData* a, CVirtualData* b);
  virtual CVirtualData* EvaluateScalarScalar(CVirtualData* a, CVirtualData* b);
  virtual ComplexValue PointValue0();
  virtual ComplexValue PointValue1(ComplexValue z);
  virtual ComplexValue PointValue2(ComplexValue z1, ComplexValue z2);
  virtual ComplexValue PointValue3(ComplexValue z1, ComplexValue z2, ComplexValue z3);
  virtual ComplexValue PointValueStep(ComplexValue z1, ComplexValue z2, ComplexValue z1Previous,
                                      ComplexValue z2Previous);
  // Functions whose value at a sample accumulates from the first sample (integral, RMS)
  // answer true; the node then asks PointValueFromStart with the index and both argument
  // nodes in place of PointValueStep, so that a point's value does not depend on which
  // points were read before it.
  virtual bool AccumulatesFromStart() const { return false; }
  virtual ComplexValue PointValueFromStart(CVirtualExpression& y, CVirtualExpression& x, int index);

  // Releases and forgets the held result.
  void ReleaseResult();
  CVirtualData* GetResult() const { return m_pResult; }

  const CString& GetName() const { return m_name; }
  void SetName(const CString& name) { m_name = name; }
  // Flag n (0 to 4) is set when the function accepts n arguments.
  void SetAcceptsArgCount(int n, bool accepts);
  bool AcceptsArgCountFlag(int n) const;
  bool NeedsPreviousSample() const { return m_nNeedsPrevious != 0; }
  void SetNeedsPreviousSample(bool needs) { m_nNeedsPrevious = needs ? 1 : 0; }
  // The expression text is written without parentheses ("-x" rather than "-(x)").
  bool IsBareForm() const { return m_bBareForm; }
  void SetBareForm(bool bare) { m_bBareForm = bare; }

 protected:
  // The block evaluator hands a tree's result to the topmost function object it computed.
  friend class CBlockEvaluator;

  // Makes value the held result (retained; the previous one released) and answers it.
  CVirtualData* KeepResult(CVirtualData* value);
  // The base evaluators' message: shown while the switch is on; the answer sets it.
  void EvaluationFailed(const char* caption) const;

  std::int16_t m_nRefs = 0;
  CString m_name;
  CVirtualData* m_pResult = nullptr;
  std::int16_t m_argCounts[5] = {0, 0, 0, 0, 0};
  std::int16_t m_nNeedsPrevious = 0;
  bool m_bBareForm = false;
};

// True when n is below 5 and the function accepts n arguments.
bool AcceptsArgCount(const CFunction& function, int n);

}  // namespace zantrax
