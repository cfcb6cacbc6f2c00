#pragma once
// The expression records that old circuit files hold inside their stored results: values,
// expression nodes, functions, parser tokens and the growable text. The control never
// evaluates them; it reads them so that the file position stays right, keeps what they name
// with one share each, and drops them with their holder. Each class is created by its name.
//
// Archive forms ("version": the file version being read, or the one written when storing):
//   CVirtualData            vector flag, complex flag, element count (dwords)
//   CComplexScalar/Real     the data fields; real and imaginary part (doubles)
//   CComplexVector/Real     the data fields; two word flags (real, imaginary parts present);
//                           the CDoubleArray of each part present. The complex flag is set
//                           after reading.
//   CVirtualExpression      the CSimulationResult it belongs to; its value (a CVirtualData)
//   CConstantArg            the node's fields; real part; imaginary part from version 23
//   CSimulationVector       the node's fields; name, a second text, a dword
//   CFunctionalExpression   argument count, function flag and CFunction, four times an argument
//                           flag and its CVirtualExpression, the CSimulationResult (no value)
//   CFunction (every one)   name, five word flags (accepts 0 to 4 arguments), from version 62
//                           the operator-form word
//   CChangingString         its text (skemora/CChangingString.h)
//   tokens                  text, kind word; COperator its precedence, CSourceTypeToken its
//                           source type, CNumber the number, CConstant a name, CExpressionToken
//                           an object array of tokens, CFunctionToken the records of its name
//                           token and argument-list token in place
//
// A reference where a result holder, a node, a value, a function, an array or a token is
// expected must be of that class (or derived): anything else is the archive's wrong-class
// error. A failure inside the records of values, vectors, functional nodes and functions shows
// the record's message once and ends the read with the archive's error; the other records
// pass it on without a message.
#include <array>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/CChangingString.h"
#include "skemora/ClassRegistry.h"
#include "skemora/IndexLists.h"
#include "skemora/SharedRecord.h"

namespace skemora {

inline constexpr const char* kVirtualDataCrash = "Crashed while serializing virtual data";
inline constexpr const char* kComplexScalarCrash = "Crashed while serializing complex scalar";
inline constexpr const char* kDataVectorCrash = "Crashed while serializing data vector document";
inline constexpr const char* kExpressionCrash = "Crashed while serializing CExpression";
// The functions' message is the results holder's (kResultsCrashMessage of CGraphDoc.h).

// ---- Values.

class CVirtualData : public CSharedRecord {
  SKEMORA_DECLARE_CLASS(CVirtualData)

 public:
  void Serialize(platform::Archive& ar) override;

  std::int32_t isVector = 0;
  std::int32_t isComplex = 0;
  std::int32_t count = 0;

 protected:
  void SerializeDataFields(platform::Archive& ar);
};

class CComplexScalar : public CVirtualData {
  SKEMORA_DECLARE_CLASS(CComplexScalar)

 public:
  CComplexScalar();
  void Serialize(platform::Archive& ar) override;

  double real = 0;
  double imaginary = 0;
};

class CRealScalar : public CComplexScalar {
  SKEMORA_DECLARE_CLASS(CRealScalar)

 public:
  CRealScalar();
};

class CComplexVector : public CVirtualData {
  SKEMORA_DECLARE_CLASS(CComplexVector)

 public:
  CComplexVector();
  CComplexVector(const CComplexVector&) = delete;
  ~CComplexVector() override;
  void Serialize(platform::Archive& ar) override;

  // One share each; null when the part is absent.
  CDoubleArray* realParts = nullptr;
  CDoubleArray* imaginaryParts = nullptr;
};

class CRealVector : public CComplexVector {
  SKEMORA_DECLARE_CLASS(CRealVector)

 public:
  CRealVector();
};

// ---- Expression nodes.

class CVirtualExpression : public CSharedRecord {
  SKEMORA_DECLARE_CLASS(CVirtualExpression)

 public:
  CVirtualExpression() = default;
  CVirtualExpression(const CVirtualExpression&) = delete;
  ~CVirtualExpression() override;
  void Serialize(platform::Archive& ar) override;

  // The result holder the node belongs to (one share; null when none or when it is the
  // holder whose record is being read) and the node's current value (one share).
  platform::ArchiveObject* holder = nullptr;
  CVirtualData* value = nullptr;

 protected:
  void SerializeNodeFields(platform::Archive& ar);
};

class CConstantArg : public CVirtualExpression {
  SKEMORA_DECLARE_CLASS(CConstantArg)

 public:
  void Serialize(platform::Archive& ar) override;

  double real = 0;
  double imaginary = 0;
};

class CSimulationVector : public CVirtualExpression {
  SKEMORA_DECLARE_CLASS(CSimulationVector)

 public:
  void Serialize(platform::Archive& ar) override;

  std::string name;
  std::string secondText;
  std::int32_t keptValue = 1;
};

class CFunction;

class CFunctionalExpression : public CVirtualExpression {
  SKEMORA_DECLARE_CLASS(CFunctionalExpression)

 public:
  CFunctionalExpression() = default;
  ~CFunctionalExpression() override;
  void Serialize(platform::Archive& ar) override;

  std::int16_t argumentCount = 0;
  CFunction* function = nullptr;                   // one share
  std::array<CVirtualExpression*, 4> arguments{};  // one share each
};

// ---- Functions.

class CFunction : public CSharedRecord {
  SKEMORA_DECLARE_CLASS(CFunction)

 public:
  CFunction() = default;
  void Serialize(platform::Archive& ar) override;

  std::string name;
  // accepts[n]: the function takes n arguments.
  std::array<std::uint16_t, 5> accepts{};
  std::uint16_t operatorForm = 0;
  // Works on successive points of the scale vector (not stored).
  bool successivePoints = false;

 protected:
  // The flags a class sets: the argument counts it takes (bits 0 to 4) and the successive-
  // points mark.
  CFunction(unsigned argumentCounts, bool successive);
};

// The mean over the scale vector: two arguments, successive points, two running sums that
// every evaluation resets (not stored).
class CMean : public CFunction {
  SKEMORA_DECLARE_CLASS(CMean)

 public:
  CMean();
  // A new mean with the function's name, argument counts and flags; no result.
  CMean* CloneMean() const;

  // The running mean of y over the scale x (real parts), over the shorter of the two (a
  // single value takes the other's length): point 0 is 0 (y[0] for one point), point i the
  // integral from the start to point i over the whole span x[n-1] - x[0], the real part by
  // trapezoids and the imaginary part by the later sample of each step; the last point is the
  // mean. A span of 0 gives every point y[0]. The result replaces the previous one.
  const std::vector<std::complex<double>>& EvaluateVectors(
      const std::vector<std::complex<double>>& y, const std::vector<std::complex<double>>& x);

  double realSum = 0;
  double imaginarySum = 0;
  std::vector<std::complex<double>> result;
};

// The expression library's functions, each with the argument counts it takes.
#define SKEMORA_LEGACY_FUNCTION(cls) \
  class cls : public CFunction {     \
    SKEMORA_DECLARE_CLASS(cls)       \
                                     \
   public:                           \
    cls();                           \
  };
SKEMORA_LEGACY_FUNCTION(CAbsValue)
SKEMORA_LEGACY_FUNCTION(CAdd)
SKEMORA_LEGACY_FUNCTION(CAddInverse)
SKEMORA_LEGACY_FUNCTION(CArcTan)
SKEMORA_LEGACY_FUNCTION(CArcTan2)
SKEMORA_LEGACY_FUNCTION(CCosine)
SKEMORA_LEGACY_FUNCTION(CDecibel)
SKEMORA_LEGACY_FUNCTION(CDerivative)
SKEMORA_LEGACY_FUNCTION(CDivide)
SKEMORA_LEGACY_FUNCTION(CExponential)
SKEMORA_LEGACY_FUNCTION(CGroupDelay)
SKEMORA_LEGACY_FUNCTION(CImaginary)
SKEMORA_LEGACY_FUNCTION(CIntegral)
SKEMORA_LEGACY_FUNCTION(CLog10)
SKEMORA_LEGACY_FUNCTION(CMagnitude)
SKEMORA_LEGACY_FUNCTION(CMultInverse)
SKEMORA_LEGACY_FUNCTION(CMultiply)
SKEMORA_LEGACY_FUNCTION(CNaturalLog)
SKEMORA_LEGACY_FUNCTION(CNoOp)
SKEMORA_LEGACY_FUNCTION(CPhase)
SKEMORA_LEGACY_FUNCTION(CPhase_Deg)
SKEMORA_LEGACY_FUNCTION(CPower)
SKEMORA_LEGACY_FUNCTION(CRMS)
SKEMORA_LEGACY_FUNCTION(CReal)
SKEMORA_LEGACY_FUNCTION(CSin)
SKEMORA_LEGACY_FUNCTION(CSqrt)
SKEMORA_LEGACY_FUNCTION(CSubtract)
SKEMORA_LEGACY_FUNCTION(CTangent)
#undef SKEMORA_LEGACY_FUNCTION

// ---- Parser tokens.

class CPrimitiveToken : public CSharedRecord {
  SKEMORA_DECLARE_CLASS(CPrimitiveToken)

 public:
  void Serialize(platform::Archive& ar) override;

  std::string text;
  std::uint16_t kind = 0;

 protected:
  void SerializeTokenFields(platform::Archive& ar);
};

class CVirtualToken : public CPrimitiveToken {
  SKEMORA_DECLARE_CLASS(CVirtualToken)
};

class CArgument : public CVirtualToken {
  SKEMORA_DECLARE_CLASS(CArgument)
};

class CFunctionName : public CVirtualToken {
  SKEMORA_DECLARE_CLASS(CFunctionName)
};

class COperator : public CVirtualToken {
  SKEMORA_DECLARE_CLASS(COperator)

 public:
  void Serialize(platform::Archive& ar) override;
  // 0 for "+" and "-", 1 for "*" and "/", 2 for "^" and "**".
  std::uint16_t precedence = 0;
};

class CSourceTypeToken : public CVirtualToken {
  SKEMORA_DECLARE_CLASS(CSourceTypeToken)

 public:
  void Serialize(platform::Archive& ar) override;
  // 0 for "v", 1 for "i", 2 otherwise.
  std::uint16_t sourceType = 2;
};

class CNumber : public CVirtualToken {
  SKEMORA_DECLARE_CLASS(CNumber)

 public:
  void Serialize(platform::Archive& ar) override;
  double number = 0;
};

class CConstant : public CVirtualToken {
  SKEMORA_DECLARE_CLASS(CConstant)

 public:
  void Serialize(platform::Archive& ar) override;
  std::string constantName;
};

class CExpressionToken : public CVirtualToken {
  SKEMORA_DECLARE_CLASS(CExpressionToken)

 public:
  CExpressionToken() = default;
  CExpressionToken(const CExpressionToken&) = delete;
  ~CExpressionToken() override;
  void Serialize(platform::Archive& ar) override;

  std::vector<CPrimitiveToken*> tokens;  // one share each
};

class CFunctionToken : public CVirtualToken {
  SKEMORA_DECLARE_CLASS(CFunctionToken)

 public:
  // An empty name token and an empty argument-list token, one share each.
  CFunctionToken();
  CFunctionToken(const CFunctionToken&) = delete;
  ~CFunctionToken() override;
  void Serialize(platform::Archive& ar) override;

  CFunctionName* nameToken;
  CExpressionToken* argumentList;
};

}  // namespace skemora
