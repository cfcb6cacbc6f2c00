#pragma once
// The function library: one CFunction class per expression function, made by its numeric
// code (CreateFunctionByCode, the factory every function node uses) or by name (tree
// building from parsed texts).
//
// Conventions of the whole library:
// - kNoResult (-999) is the value of a result that does not exist: the logarithm or the
//   decibels of a zero magnitude, a division by zero, a mean over an empty span. Later
//   operations treat it as an ordinary number.
// - Angles are atan2(imaginary, real), 0 for 0 + j0 only. The vector forms of the phase
//   functions unwrap along the vector; point and scalar forms never do.
// - The element-wise functions of one argument are the complex functions; a real argument
//   (no non-zero imaginary part) gives a real result.
// - Whole-value forms answer a new value that the function object holds (KeepResult).
#include <vector>

#include "common/ExpressionRules.h"
#include "zantrax/expressions/Function.h"

namespace zantrax {

// The codes, kNoResult and the rules for one value are shared with the schematic control.
using common::expressions::FunctionCode;
using enum common::expressions::FunctionCode;
using common::expressions::kNoResult;

// A new function object for a code of the table; null for any other code (26 included).
CFunction* CreateFunctionByCode(int code);

// The angle of x + jy in radians: atan2(y, x), 0 for 0 + j0.
using common::expressions::Angle;
// Adds whole turns (2*pi, or 360 in degrees) to the raw angles so that no neighbours differ
// by a wrap: a jump of more than 5/8 of a turn between angles of opposite signs.
void UnwrapPhases(std::vector<double>& angles, bool degrees);

// Declares one library class with the forms it provides.
#define ZX_FUNCTION_FORMS_V CVirtualData* EvaluateVector(CVirtualData* v) override;
#define ZX_FUNCTION_FORMS_S CVirtualData* EvaluateScalar(CVirtualData* s) override;
#define ZX_FUNCTION_FORMS_P1 ComplexValue PointValue1(ComplexValue z) override;
#define ZX_FUNCTION_FORMS_TWO                                                    \
  CVirtualData* EvaluateVectorVector(CVirtualData* a, CVirtualData* b) override; \
  CVirtualData* EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) override; \
  CVirtualData* EvaluateScalarVector(CVirtualData* a, CVirtualData* b) override; \
  CVirtualData* EvaluateScalarScalar(CVirtualData* a, CVirtualData* b) override; \
  ComplexValue PointValue2(ComplexValue z1, ComplexValue z2) override;

#define ZX_UNARY_FUNCTION(Class)                                   \
  class Class : public CFunction {                                 \
   public:                                                         \
    Class();                                                       \
    CFunction* Clone() const override { return new Class(*this); } \
    ZX_FUNCTION_FORMS_V                                            \
    ZX_FUNCTION_FORMS_S                                            \
    ZX_FUNCTION_FORMS_P1                                           \
  };

#define ZX_BINARY_FUNCTION(Class)                                  \
  class Class : public CFunction {                                 \
   public:                                                         \
    Class();                                                       \
    CFunction* Clone() const override { return new Class(*this); } \
    ZX_FUNCTION_FORMS_TWO                                          \
  };

// Functions of one value, or of two values taken as the real and imaginary part of one.
#define ZX_ONE_OR_TWO_FUNCTION(Class, extra)                       \
  class Class : public CFunction {                                 \
   public:                                                         \
    Class();                                                       \
    CFunction* Clone() const override { return new Class(*this); } \
    ZX_FUNCTION_FORMS_V                                            \
    ZX_FUNCTION_FORMS_S                                            \
    ZX_FUNCTION_FORMS_P1                                           \
    ZX_FUNCTION_FORMS_TWO                                          \
    extra                                                          \
  };

ZX_UNARY_FUNCTION(CAddInverse)
ZX_UNARY_FUNCTION(CArcTan)
ZX_UNARY_FUNCTION(CCosine)
ZX_UNARY_FUNCTION(CImaginary)
ZX_UNARY_FUNCTION(CLog10)
ZX_UNARY_FUNCTION(CNaturalLog)
ZX_UNARY_FUNCTION(CMultInverse)
ZX_UNARY_FUNCTION(CReal)
ZX_UNARY_FUNCTION(CSin)
ZX_UNARY_FUNCTION(CSqrt)
ZX_UNARY_FUNCTION(CTangent)
ZX_UNARY_FUNCTION(CExponential)
ZX_UNARY_FUNCTION(CAbsValue)

ZX_ONE_OR_TWO_FUNCTION(CArcTan2, )
ZX_ONE_OR_TWO_FUNCTION(CDecibel, )
ZX_ONE_OR_TWO_FUNCTION(CMagnitude, )
ZX_ONE_OR_TWO_FUNCTION(
    CPhase, bool IsPhaseFunction() const override { return true; })
ZX_ONE_OR_TWO_FUNCTION(
    CPhase_Deg, bool IsPhaseFunction() const override { return true; })

ZX_BINARY_FUNCTION(CDivide)
ZX_BINARY_FUNCTION(CPower)
ZX_BINARY_FUNCTION(CMultiply)
ZX_BINARY_FUNCTION(CSubtract)
ZX_BINARY_FUNCTION(CAddFn)

#undef ZX_UNARY_FUNCTION
#undef ZX_BINARY_FUNCTION
#undef ZX_ONE_OR_TWO_FUNCTION
#undef ZX_FUNCTION_FORMS_V
#undef ZX_FUNCTION_FORMS_S
#undef ZX_FUNCTION_FORMS_P1
#undef ZX_FUNCTION_FORMS_TWO

// The value itself; reached by its code only.
class CNoOp : public CFunction {
 public:
  CNoOp();
  CFunction* Clone() const override { return new CNoOp(*this); }
  CVirtualData* EvaluateVector(CVirtualData* v) override;
  ComplexValue PointValue1(ComplexValue z) override { return z; }
};

// ---- Functions over the sweep's index vector: the samples y first, the index vector x
// second. Each needs the previous sample in point evaluation.

class CSweepFunction : public CFunction {
 public:
  bool NeedsIndexVector() const override { return true; }

 protected:
  CSweepFunction();
};

// dy/dx: forward difference at the first sample, central inside, backward at the last.
class CDerivative : public CSweepFunction {
 public:
  CDerivative();
  CFunction* Clone() const override { return new CDerivative(*this); }
  CVirtualData* EvaluateVectorVector(CVirtualData* y, CVirtualData* x) override;
  ComplexValue PointValueStep(ComplexValue y, ComplexValue x, ComplexValue yPrevious,
                              ComplexValue xPrevious) override;
};

// -d(phase)/d(frequency) / 2 pi, in seconds for a frequency in hertz. Takes one argument;
// tree building adds the "freq" vector.
class CGroupDelay : public CSweepFunction {
 public:
  CGroupDelay();
  CFunction* Clone() const override { return new CGroupDelay(*this); }
  bool IsPhaseFunction() const override { return true; }
  CVirtualData* EvaluateVectorVector(CVirtualData* v, CVirtualData* f) override;
  ComplexValue PointValueStep(ComplexValue v, ComplexValue f, ComplexValue vPrevious,
                              ComplexValue fPrevious) override;
};

// Running integral from the first sample by the trapezoid rule. The point form gives the
// same values as the vector form, whatever points were read before.
class CIntegral : public CSweepFunction {
 public:
  CIntegral();
  // A clone starts with no cached running values.
  CIntegral(const CIntegral& other);
  CFunction* Clone() const override { return new CIntegral(*this); }
  CVirtualData* EvaluateVectorVector(CVirtualData* y, CVirtualData* x) override;
  // Kept for callers that hand over the samples only: the trapezoid of this step added to
  // the running integral.
  ComplexValue PointValueStep(ComplexValue y, ComplexValue x, ComplexValue yPrevious,
                              ComplexValue xPrevious) override;
  bool AccumulatesFromStart() const override { return true; }
  ComplexValue PointValueFromStart(CVirtualExpression& y, CVirtualExpression& x,
                                   int index) override;

  ComplexValue GetRunningIntegral() const { return m_running; }

 private:
  struct Step {
    double x;
    ComplexValue y;
    ComplexValue sum;
  };
  ComplexValue m_running{0.0, 0.0};
  // Running values by sample index, reused while the samples they came from are unchanged.
  std::vector<Step> m_steps;
};

// Running root mean square from the first index value: sqrt(sum of y^2 * dx / span), the
// principal square root for complex samples; kNoResult over a zero span.
class CRMS : public CSweepFunction {
 public:
  CRMS();
  CFunction* Clone() const override { return new CRMS(*this); }
  CVirtualData* EvaluateVectorVector(CVirtualData* y, CVirtualData* x) override;
  ComplexValue PointValueStep(ComplexValue y, ComplexValue x, ComplexValue yPrevious,
                              ComplexValue xPrevious) override;
  bool AccumulatesFromStart() const override { return true; }
  ComplexValue PointValueFromStart(CVirtualExpression& y, CVirtualExpression& x,
                                   int index) override;

  ComplexValue GetRunningSum() const { return m_sum; }
  double GetRunningSpan() const { return m_span; }

 private:
  struct Step {
    double x;
    ComplexValue y;
    ComplexValue sum;
  };
  ComplexValue m_sum{0.0, 0.0};
  double m_span = 0.0;
  std::vector<Step> m_steps;
};

}  // namespace zantrax
