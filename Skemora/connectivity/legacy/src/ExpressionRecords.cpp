/*
 * Reads and writes the records of stored expressions: values, expression nodes, functions and
 * parser tokens; it also computes the running mean. Derived records call their base's field helper
 * first where they share its layout, then handle their own fields, so call order is file order.
 * Referenced objects are held with one share, which the owner's destructor gives back. Many
 * records run inside a guard that turns the innermost failure into one message and lets the error
 * travel outward.
 */
#include "skemora/connectivity/legacy/ExpressionRecords.h"

#include <algorithm>

#include <string_view>

#include "platform/Messages.h"
#include "skemora/ArchiveFields.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/CGraphDoc.h"
#include "skemora/connectivity/legacy/CSimulationResult.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CVirtualData, "CObject")
SKEMORA_IMPLEMENT_CLASS(CComplexScalar, "CVirtualData")
SKEMORA_IMPLEMENT_CLASS(CRealScalar, "CComplexScalar")
SKEMORA_IMPLEMENT_CLASS(CComplexVector, "CVirtualData")
SKEMORA_IMPLEMENT_CLASS(CRealVector, "CComplexVector")
SKEMORA_IMPLEMENT_CLASS(CVirtualExpression, "CObject")
SKEMORA_IMPLEMENT_CLASS(CConstantArg, "CVirtualExpression")
SKEMORA_IMPLEMENT_CLASS(CSimulationVector, "CVirtualExpression")
SKEMORA_IMPLEMENT_CLASS(CFunctionalExpression, "CVirtualExpression")
SKEMORA_IMPLEMENT_CLASS(CFunction, "CObject")
SKEMORA_IMPLEMENT_CLASS(CMean, "CFunction")
SKEMORA_IMPLEMENT_CLASS(CPrimitiveToken, "CObject")
SKEMORA_IMPLEMENT_CLASS(CVirtualToken, "CPrimitiveToken")
SKEMORA_IMPLEMENT_CLASS(CArgument, "CVirtualToken")
SKEMORA_IMPLEMENT_CLASS(CFunctionName, "CVirtualToken")
SKEMORA_IMPLEMENT_CLASS(COperator, "CVirtualToken")
SKEMORA_IMPLEMENT_CLASS(CSourceTypeToken, "CVirtualToken")
SKEMORA_IMPLEMENT_CLASS(CNumber, "CVirtualToken")
SKEMORA_IMPLEMENT_CLASS(CConstant, "CVirtualToken")
SKEMORA_IMPLEMENT_CLASS(CExpressionToken, "CVirtualToken")
SKEMORA_IMPLEMENT_CLASS(CFunctionToken, "CVirtualToken")

namespace {

using platform::Archive;
using platform::ArchiveError;

int VersionOf(const Archive& ar) {
  const ModelContext& context = Context();
  return ar.IsStoring() ? context.fileVersionWritten : context.fileVersionRead;
}

// A failure the message of one record has already shown: outer records pass it on quietly.
class ReportedArchiveError : public ArchiveError {
 public:
  explicit ReportedArchiveError(const ArchiveError& e)
      : ArchiveError(e.cause(), Detail(e.what()), e.offset()) {}

 private:
  // The offset is handed on separately, so the text is cut at its last " (at byte ". If that mark
  // is absent, rfind gives npos and the whole text is kept.
  static std::string Detail(std::string_view what) {
    const std::size_t at = what.rfind(" (at byte ");
    return std::string(what.substr(0, at));
  }
};

// Runs a record that reports its own failure: its message once, the load-error flag, and the
// archive's error passed on so that the read ends where the failure left it.
template <class Body>
void GuardedRecord(const char* message, Body&& body) {
  // The derived error must be caught first; otherwise an outer record would take it for a new
  // failure and show a second message. For a scalar cut inside its data fields,
  // SerializeDataFields reports and the scalar's own guard rethrows.
  try {
    body();
  } catch (const ReportedArchiveError&) {
    throw;
  } catch (const ArchiveError& e) {
    Context().loadError = true;
    platform::Alert(message);
    throw ReportedArchiveError(e);
  }
}

// A reference kept with one share, of the expected class.
template <class T>
T* ReadShared(Archive& ar) {
  return static_cast<T*>(ReadSharedReference(ar, &T::StaticClass()));
}

// Takes the pointer by reference and nulls it, so a second call on the same field does nothing.
template <class T>
void Let(T*& shared) {
  if (shared) ReleaseShare(shared);
  shared = nullptr;
}

// A reference both ways: read with one share, or written.
template <class T>
void Reference(Archive& ar, T*& object) {
  if (ar.IsStoring()) {
    ar.WriteObject(object);
    return;
  }
  // The old share goes before the read, so the field is null if the read throws.
  Let(object);
  object = ReadShared<T>(ar);
}

// The field has the archive's base type, so the expected class is named here instead of coming
// from a template argument.
void HolderReference(Archive& ar, platform::ArchiveObject*& holder) {
  if (ar.IsStoring()) {
    ar.WriteObject(holder);
    return;
  }
  if (holder) ReleaseShare(holder);
  holder = ReadSharedReference(ar, &CSimulationResult::StaticClass());
}

}  // namespace

// ---- Values.

void CVirtualData::SerializeDataFields(Archive& ar) {
  // Has a guard of its own, so a failure in these three fields shows this message even when a
  // derived record made the call.
  GuardedRecord(kVirtualDataCrash, [&] {
    SerializeField(ar, isVector);
    SerializeField(ar, isComplex);
    SerializeField(ar, count);
  });
}

void CVirtualData::Serialize(Archive& ar) { SerializeDataFields(ar); }

CComplexScalar::CComplexScalar() { isComplex = 1; }

void CComplexScalar::Serialize(Archive& ar) {
  GuardedRecord(kComplexScalarCrash, [&] {
    SerializeDataFields(ar);
    SerializeField(ar, real);
    SerializeField(ar, imaginary);
  });
}

// Runs after the base constructor has set the flag to 1. A read then replaces it with the stored
// flag.
CRealScalar::CRealScalar() { isComplex = 0; }

CComplexVector::CComplexVector() {
  isVector = 1;
  isComplex = 1;
}

CComplexVector::~CComplexVector() {
  Let(realParts);
  Let(imaginaryParts);
}

void CComplexVector::Serialize(Archive& ar) {
  GuardedRecord(kDataVectorCrash, [&] {
    SerializeDataFields(ar);
    // When storing, the flags tell which arrays exist; when reading, the stored flags overwrite
    // them. Both flags come before either array.
    std::uint16_t hasReal = realParts ? 1 : 0;
    std::uint16_t hasImaginary = imaginaryParts ? 1 : 0;
    SerializeField(ar, hasReal);
    SerializeField(ar, hasImaginary);
    if (ar.IsStoring()) {
      if (hasReal) ar.WriteObject(realParts);
      if (hasImaginary) ar.WriteObject(imaginaryParts);
      return;
    }
    // Both arrays are dropped before either is read, so a failure on the first does not leave an
    // old imaginary array beside it.
    Let(realParts);
    Let(imaginaryParts);
    if (hasReal) realParts = ReadShared<CDoubleArray>(ar);
    if (hasImaginary) imaginaryParts = ReadShared<CDoubleArray>(ar);
    // Overrides the flag just read. A real vector read through this routine therefore ends as
    // complex too, even with no imaginary array.
    isComplex = 1;
  });
}

CRealVector::CRealVector() { isComplex = 0; }

// ---- Expression nodes.

CVirtualExpression::~CVirtualExpression() {
  Let(value);
  Let(holder);
}

// The holder comes before the value. CFunctionalExpression does not use this helper: its holder
// stands last and its value is not stored.
void CVirtualExpression::SerializeNodeFields(Archive& ar) {
  HolderReference(ar, holder);
  Reference(ar, value);
}

void CVirtualExpression::Serialize(Archive& ar) { SerializeNodeFields(ar); }

void CConstantArg::Serialize(Archive& ar) {
  SerializeNodeFields(ar);
  SerializeField(ar, real);
  // Versions below 23 have no imaginary part: storing leaves it out, and reading clears any value
  // the node had before.
  if (VersionOf(ar) >= 23)
    SerializeField(ar, imaginary);
  else if (ar.IsLoading())
    imaginary = 0;
}

void CSimulationVector::Serialize(Archive& ar) {
  GuardedRecord(kDataVectorCrash, [&] {
    SerializeNodeFields(ar);
    SerializeField(ar, name);
    SerializeField(ar, secondText);
    SerializeField(ar, keptValue);
  });
}

CFunctionalExpression::~CFunctionalExpression() {
  Let(function);
  for (CVirtualExpression*& argument : arguments) Let(argument);
}

void CFunctionalExpression::Serialize(Archive& ar) {
  GuardedRecord(kExpressionCrash, [&] {
    SerializeField(ar, argumentCount);
    std::uint16_t hasFunction = function ? 1 : 0;
    SerializeField(ar, hasFunction);
    if (ar.IsStoring()) {
      if (hasFunction) ar.WriteObject(function);
    } else {
      Let(function);
      if (hasFunction) function = ReadShared<CFunction>(ar);
    }
    // Every slot has its own presence flag, whatever argumentCount says, so a count of 2 may go
    // with arguments in slots 0 and 2.
    for (CVirtualExpression*& argument : arguments) {
      std::uint16_t present = argument ? 1 : 0;
      SerializeField(ar, present);
      if (ar.IsStoring()) {
        if (present) ar.WriteObject(argument);
        continue;
      }
      Let(argument);
      if (present) argument = ReadShared<CVirtualExpression>(ar);
    }
    HolderReference(ar, holder);
  });
}

// ---- Functions.

namespace {

// Bit n of a mask stands for n arguments: kOne is 2, kTwo is 4, and both together are 6.
constexpr unsigned kOne = 1u << 1;
constexpr unsigned kTwo = 1u << 2;

}  // namespace

CFunction::CFunction(unsigned argumentCounts, bool successive) : successivePoints(successive) {
  // A mask of 6 sets the entries for one and two arguments and clears the rest.
  for (unsigned n = 0; n < accepts.size(); ++n) accepts[n] = (argumentCounts >> n) & 1u;
}

void CFunction::Serialize(Archive& ar) {
  GuardedRecord(kResultsCrashMessage, [&] {
    SerializeField(ar, name);
    // A read replaces the argument counts set by the constructor. successivePoints is not stored
    // and stays as the class set it.
    for (std::uint16_t& flag : accepts) SerializeField(ar, flag);
    if (VersionOf(ar) >= 62) SerializeField(ar, operatorForm);
  });
}

CMean::CMean() : CFunction(kTwo, true) {}

// Copies the settings but neither the last result nor the sums. The copy is returned without a
// share taken, so the caller must see to its release.
CMean* CMean::CloneMean() const {
  auto* copy = new CMean;
  copy->name = name;
  copy->accepts = accepts;
  copy->operatorForm = operatorForm;
  copy->successivePoints = successivePoints;
  return copy;
}

// Returns the member result, which the next call overwrites; a caller that needs the values longer
// must copy them. Neither input may be that same vector, since it is refilled before the samples
// are read.
const std::vector<std::complex<double>>& CMean::EvaluateVectors(
    const std::vector<std::complex<double>>& y, const std::vector<std::complex<double>>& x) {
  // Three samples over two scale values give two points, but a vector of one value is repeated to
  // the other's length.
  std::size_t n = std::min(y.size(), x.size());
  if (y.size() == 1 || x.size() == 1) n = std::max(y.size(), x.size());
  // Needed after the line above: no samples and one scale value would give a length of 1, and Y(0)
  // would read past the end.
  if (y.empty() || x.empty()) n = 0;
  const auto Y = [&](std::size_t i) { return y.size() == 1 ? y[0] : y[i]; };
  const auto X = [&](std::size_t i) { return (x.size() == 1 ? x[0] : x[i]).real(); };
  result.assign(n, {0.0, 0.0});
  realSum = imaginarySum = 0;
  if (n == 0) return result;
  if (n == 1) {
    result[0] = Y(0);
    return result;
  }
  // Taken from the real parts. A single repeated scale value gives a span of 0, so the samples 1
  // and 3 over the scale 7 give 1 and 1.
  const double span = X(n - 1) - X(0);
  if (span == 0) {
    // No scale to integrate over: the mean of one instant is its sample.
    result.assign(n, Y(0));
    return result;
  }
  const double perSpan = 1 / span;
  for (std::size_t i = 1; i < n; ++i) {
    const double dx = X(i) - X(i - 1);
    // Real parts go by trapezoids, imaginary parts by the later sample alone. For the samples 4i,
    // 2 and 4+2i at 0, 1 and 2 the real sum runs 1, 4 and the imaginary sum 0, 2; over the span of
    // 2 that gives 0.5 and 2+i.
    realSum += (Y(i - 1).real() + Y(i).real()) * dx * 0.5;
    imaginarySum += Y(i).imag() * dx;
    // Point 0 keeps the zero from the assign. On a falling scale the steps and the span are both
    // negative, so the signs cancel.
    result[i] = {realSum * perSpan, imaginarySum * perSpan};
  }
  return result;
}

// Gives a function class its registration, its accepted argument counts and its successive-points
// flag; what a class accepts is changed in the lines below.
#define SKEMORA_LEGACY_FUNCTION_BODY(cls, counts, successive) \
  SKEMORA_IMPLEMENT_CLASS(cls, "CFunction")                   \
  cls::cls() : CFunction(counts, successive) {}
SKEMORA_LEGACY_FUNCTION_BODY(CAbsValue, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CAdd, kTwo, false)
SKEMORA_LEGACY_FUNCTION_BODY(CAddInverse, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CArcTan, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CArcTan2, kOne | kTwo, false)
SKEMORA_LEGACY_FUNCTION_BODY(CCosine, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CDecibel, kOne | kTwo, false)
SKEMORA_LEGACY_FUNCTION_BODY(CDerivative, kTwo, true)
SKEMORA_LEGACY_FUNCTION_BODY(CDivide, kTwo, false)
SKEMORA_LEGACY_FUNCTION_BODY(CExponential, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CGroupDelay, kTwo, true)
SKEMORA_LEGACY_FUNCTION_BODY(CImaginary, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CIntegral, kTwo, true)
SKEMORA_LEGACY_FUNCTION_BODY(CLog10, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CMagnitude, kOne | kTwo, false)
SKEMORA_LEGACY_FUNCTION_BODY(CMultInverse, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CMultiply, kTwo, false)
SKEMORA_LEGACY_FUNCTION_BODY(CNaturalLog, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CNoOp, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CPhase, kOne | kTwo, false)
SKEMORA_LEGACY_FUNCTION_BODY(CPhase_Deg, kOne | kTwo, false)
SKEMORA_LEGACY_FUNCTION_BODY(CPower, kTwo, false)
SKEMORA_LEGACY_FUNCTION_BODY(CRMS, kTwo, true)
SKEMORA_LEGACY_FUNCTION_BODY(CReal, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CSin, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CSqrt, kOne, false)
SKEMORA_LEGACY_FUNCTION_BODY(CSubtract, kTwo, false)
SKEMORA_LEGACY_FUNCTION_BODY(CTangent, kOne, false)
#undef SKEMORA_LEGACY_FUNCTION_BODY

// ---- Parser tokens.

void CPrimitiveToken::SerializeTokenFields(Archive& ar) {
  SerializeField(ar, text);
  SerializeField(ar, kind);
}

void CPrimitiveToken::Serialize(Archive& ar) { SerializeTokenFields(ar); }

void COperator::Serialize(Archive& ar) {
  SerializeTokenFields(ar);
  SerializeField(ar, precedence);
}

void CSourceTypeToken::Serialize(Archive& ar) {
  SerializeTokenFields(ar);
  SerializeField(ar, sourceType);
}

void CNumber::Serialize(Archive& ar) {
  SerializeTokenFields(ar);
  SerializeField(ar, number);
}

void CConstant::Serialize(Archive& ar) {
  SerializeTokenFields(ar);
  SerializeField(ar, constantName);
}

CExpressionToken::~CExpressionToken() {
  for (CPrimitiveToken*& token : tokens) Let(token);
}

void CExpressionToken::Serialize(Archive& ar) {
  SerializeTokenFields(ar);
  if (ar.IsStoring()) {
    ar.WriteObjectArray(std::vector<const platform::ArchiveObject*>(tokens.begin(), tokens.end()));
    return;
  }
  // The shares are given back before the list is cleared, and the list is empty by the time the
  // count is read, so a bad count leaves nothing to release twice.
  for (CPrimitiveToken*& token : tokens) Let(token);
  tokens.clear();
  const std::uint32_t n = ar.ReadCount(2);  // a reference takes at least a word
  tokens.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) tokens.push_back(ReadShared<CPrimitiveToken>(ar));
}

// Both inner tokens exist from construction on, each with one share. Serialize and the destructor
// rely on this and use them without a null test.
CFunctionToken::CFunctionToken()
    : nameToken(new CFunctionName), argumentList(new CExpressionToken) {
  nameToken->Retain();
  argumentList->Retain();
}

CFunctionToken::~CFunctionToken() {
  nameToken->Release();
  argumentList->Release();
}

// The inner tokens are written as plain fields with no object reference, and the argument list's
// own tokens are not part of the record.
void CFunctionToken::Serialize(Archive& ar) {
  SerializeTokenFields(ar);
  // The two tokens in place: text and kind only.
  SerializeField(ar, nameToken->text);
  SerializeField(ar, nameToken->kind);
  SerializeField(ar, argumentList->text);
  SerializeField(ar, argumentList->kind);
}

}  // namespace skemora
