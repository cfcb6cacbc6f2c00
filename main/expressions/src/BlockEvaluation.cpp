#include "BlockEvaluation.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "FunctionRules.h"
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "zantrax/expressions/Functions.h"
#include "zantrax/expressions/expr.h"

// How the blocks reproduce the whole-value forms bit for bit.
//
// A whole-value form writes a complex result through a vector that has an imaginary array
// from the start when an operand is complex (IsComplex), and otherwise gets one at the first
// sample with a non-zero imaginary part: samples before it read +0.0 even where the rule
// gave -0.0. The node's "complex from start" therefore decides the bits its parent reads, and
// the functions with a real and a complex path (exp, sin, cos, tan, power, square root)
// choose the path by the operand's IsComplex. Both depend on whether an operand below turns
// out complex, which is known only when its samples are done. A run assumes that a node is
// complex exactly when one of its operands is; the samples tell whether it was, and where a
// wrong assumption could have changed a bit, the run is repeated with the flags it found.
// Over ordinary data (no infinities, no zero denominators feeding those paths) one run
// settles.

namespace zantrax {

namespace {

constexpr int kBlock = 2048;
constexpr const char* kZeroDenominator = "Denominator is zero";
constexpr const char* kOnlyRealPower = "Power function only operates with real power";

void Warn(const char* text) {
  platform::ShowMessage(text, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
}

const double* Zeros() {
  static const std::vector<double> zeros(kBlock, 0.0);
  return zeros.data();
}

enum class Kind {
  None,
  Source,
  // Complex results
  Sum,
  Subtract,
  Multiply,
  Divide,
  Negate,
  Inverse,
  Power,
  Sqrt,
  // Real or complex by the operand
  Exp,
  Sin,
  Cos,
  Tan,
  // Real results
  Magnitude,
  Decibel,
  Phase,
  PhaseDeg,
  ArcTan2,
  Magnitude2,
  Decibel2,
  Phase2,
  PhaseDeg2,
  ArcTan2Pair,
  ArcTan,
  Ln,
  Log10,
  Abs,
  Real,
  Imag,
};

bool IsAnalytic(Kind k) {
  return k == Kind::Exp || k == Kind::Sin || k == Kind::Cos || k == Kind::Tan;
}
bool IsComplexKind(Kind k) { return k >= Kind::Sum && k <= Kind::Sqrt; }
bool IsPair(Kind k) {
  return k == Kind::Sum || k == Kind::Subtract || k == Kind::Multiply || k == Kind::Divide ||
         k == Kind::Magnitude2 || k == Kind::Decibel2 || k == Kind::Phase2 ||
         k == Kind::PhaseDeg2 || k == Kind::ArcTan2Pair;
}

// The block kind of a node: only the library's own classes (a derived class may change any
// form) with the argument count of a form they provide.
Kind KindOf(const CFunctionalExpression& node) {
  const CFunction* f = node.GetFunction();
  if (!f) return Kind::None;
  int n = node.GetArgCount();
  const std::type_info& t = typeid(*f);
  if (n == 1) {
    if (t == typeid(CAddInverse)) return Kind::Negate;
    if (t == typeid(CMultInverse)) return Kind::Inverse;
    if (t == typeid(CSqrt)) return Kind::Sqrt;
    if (t == typeid(CExponential)) return Kind::Exp;
    if (t == typeid(CSin)) return Kind::Sin;
    if (t == typeid(CCosine)) return Kind::Cos;
    if (t == typeid(CTangent)) return Kind::Tan;
    if (t == typeid(CMagnitude)) return Kind::Magnitude;
    if (t == typeid(CDecibel)) return Kind::Decibel;
    if (t == typeid(CPhase)) return Kind::Phase;
    if (t == typeid(CPhase_Deg)) return Kind::PhaseDeg;
    if (t == typeid(CArcTan2)) return Kind::ArcTan2;
    if (t == typeid(CArcTan)) return Kind::ArcTan;
    if (t == typeid(CNaturalLog)) return Kind::Ln;
    if (t == typeid(CLog10)) return Kind::Log10;
    if (t == typeid(CAbsValue)) return Kind::Abs;
    if (t == typeid(CReal)) return Kind::Real;
    if (t == typeid(CImaginary)) return Kind::Imag;
    return Kind::None;
  }
  if (n == 2) {
    if (t == typeid(CAddFn)) return Kind::Sum;
    if (t == typeid(CSubtract)) return Kind::Subtract;
    if (t == typeid(CMultiply)) return Kind::Multiply;
    if (t == typeid(CDivide)) return Kind::Divide;
    if (t == typeid(CPower)) return Kind::Power;
    if (t == typeid(CMagnitude)) return Kind::Magnitude2;
    if (t == typeid(CDecibel)) return Kind::Decibel2;
    if (t == typeid(CPhase)) return Kind::Phase2;
    if (t == typeid(CPhase_Deg)) return Kind::PhaseDeg2;
    if (t == typeid(CArcTan2)) return Kind::ArcTan2Pair;
  }
  return Kind::None;
}

// The sample arrays of a vector the blocks can read as they stand: real samples 0 to n - 1
// and an imaginary array absent or of the same length. Anything else (scalars aside) goes
// through the whole-value forms, which have their own rules for ragged values.
struct SampleArrays {
  const double* re = nullptr;
  const double* im = nullptr;
  int n = 0;
};

bool ReadableVector(CVirtualData* v, SampleArrays& arrays) {
  if (v->IsScalar() || !v->IsComplexVector()) return false;
  auto* cv = static_cast<CComplexVector*>(v);
  CDoubleArray* re = cv->GetRealArray();
  if (!re || !re->GetData() || re->GetSize() <= 0 || v->GetLength() != re->GetSize()) return false;
  arrays.n = re->GetSize();
  arrays.re = re->GetData()->data();
  arrays.im = nullptr;
  if (CDoubleArray* im = cv->GetImagArray()) {
    if (im->GetSize() != arrays.n || !im->GetData()) return false;
    arrays.im = im->GetData()->data();
  }
  return true;
}

// One block of a node's samples; no imaginary samples means +0.0 throughout.
struct BlockIn {
  const double* re;
  const double* im;
};

}  // namespace

CVirtualData* DispatchWholeValue(CFunction& function, int argCount, CVirtualData* a,
                                 CVirtualData* b) {
  if (argCount == 1) return a->IsScalar() ? function.EvaluateScalar(a) : function.EvaluateVector(a);
  if (a->IsScalar())
    return b->IsScalar() ? function.EvaluateScalarScalar(a, b)
                         : function.EvaluateScalarVector(a, b);
  return b->IsScalar() ? function.EvaluateVectorScalar(a, b) : function.EvaluateVectorVector(a, b);
}

class CBlockEvaluator {
 public:
  explicit CBlockEvaluator(bool direct) : m_direct(direct) {}
  CBlockEvaluator(const CBlockEvaluator&) = delete;
  CBlockEvaluator& operator=(const CBlockEvaluator&) = delete;
  ~CBlockEvaluator() {
    for (CVirtualData* v : m_held) v->Release();
  }

  // An argument's value as the walk has it: none, a value, or a node still to be computed.
  struct Operand {
    bool none = false;
    CVirtualData* value = nullptr;
    int node = -1;
  };

  Operand Walk(CVirtualExpression* e);
  // Runs a node still to be computed into its whole value.
  void Materialize(Operand& op);

 private:
  struct Node {
    Kind kind = Kind::None;
    CFunctionalExpression* expr = nullptr;
    int a = -1;
    int b = -1;
    int parent = -1;
    int start = 0;  // first node of the subtree
    bool alive = true;
    bool hasDivide = false;
    double power = 0.0;

    // Sources: a value's samples, or a scalar repeated over a block.
    CVirtualData* value = nullptr;
    bool scalar = false;
    const double* srcRe = nullptr;
    const double* srcIm = nullptr;
    bool sourceFlagKnown = false;

    // The IsComplex its parent reads (assumed until a run has found it).
    bool flag = false;
    bool flagSet = false;
    bool complexFromStart = false;
    bool complexOut = false;
    bool complexPath = false;  // exp, sin, cos, tan, sqrt
    bool assumedNegative = false;
    // A real square read by a sum or difference, which squares the samples as it reads them.
    bool inlineSquare = false;

    // Per run.
    bool seenNonzero = false;
    bool negativeZeroEarly = false;
    bool warned = false;
    bool sawNegative = false;
    bool sawNaN = false;
    rules::PhaseUnwrapper unwrap{false};

    std::vector<double> re;
    std::vector<double> im;
    const double* outRe = nullptr;
    const double* outIm = nullptr;
  };

  Operand Build(CFunctionalExpression& expr, Kind kind, Operand* ops, int count);
  Operand WholeValue(CFunctionalExpression& expr, Operand* ops, int count);
  // Before anything that may show a message: the pending nodes whose divisions may warn are
  // computed first, as the node-by-node order has them.
  void BeforeSideEffect(Operand* own, int count);
  void Flush();
  int AddSource(CVirtualData* value);
  bool FlagOf(int index);
  void Prepare(Node& nd);
  CVirtualData* Run(int root);
  void Compute(int index, bool isRoot, int offset, int m, double* rootRe);
  void SettleImag(Node& nd, double* im, int m);
  bool Sensitive(const Node& parent, int child) const;
  BlockIn In(int index, int offset) const;

  bool m_direct;
  int m_n = -1;
  std::vector<Node> m_nodes;
  std::vector<Operand*> m_open;
  // The operand values the sources read, held while the evaluator may read them.
  std::vector<CVirtualData*> m_held;
};

// ---- Walking the tree

CBlockEvaluator::Operand CBlockEvaluator::Walk(CVirtualExpression* e) {
  Operand none;
  none.none = true;
  if (!e) {
    Flush();
    return none;
  }
  Kind kind = Kind::None;
  CFunctionalExpression* fe = nullptr;
  if (e->IsFunctional()) {
    fe = static_cast<CFunctionalExpression*>(e);
    kind = KindOf(*fe);
  }
  if (kind == Kind::None) {
    if (e->IsFunctional()) Flush();
    CVirtualData* v = m_direct ? e->EvaluateDirect() : e->Evaluate();
    if (!v) {
      Flush();
      return none;
    }
    Operand op;
    op.value = v;
    return op;
  }
  int count = fe->GetArgCount();
  Operand ops[2];
  for (int k = 0; k < count; ++k) {
    ops[k] = Walk(fe->GetArg(k));
    if (ops[k].none) {
      if (k == 1) m_open.pop_back();
      return none;
    }
    if (k == 0 && count == 2) m_open.push_back(&ops[0]);
  }
  if (count == 2) m_open.pop_back();
  return Build(*fe, kind, ops, count);
}

void CBlockEvaluator::Flush() {
  for (Operand* op : m_open)
    if (op->node >= 0 && m_nodes[static_cast<std::size_t>(op->node)].hasDivide) Materialize(*op);
}

void CBlockEvaluator::BeforeSideEffect(Operand* own, int count) {
  Flush();
  for (int k = 0; k < count; ++k)
    if (own[k].node >= 0 && m_nodes[static_cast<std::size_t>(own[k].node)].hasDivide)
      Materialize(own[k]);
}

CBlockEvaluator::Operand CBlockEvaluator::WholeValue(CFunctionalExpression& expr, Operand* ops,
                                                     int count) {
  Flush();
  for (int k = 0; k < count; ++k)
    if (ops[k].node >= 0) Materialize(ops[k]);
  Operand op;
  op.value = DispatchWholeValue(*expr.GetFunction(), count, ops[0].value,
                                count == 2 ? ops[1].value : nullptr);
  if (!op.value) op.none = true;
  return op;
}

CBlockEvaluator::Operand CBlockEvaluator::Build(CFunctionalExpression& expr, Kind kind,
                                                Operand* ops, int count) {
  // Which operands are vectors of the common length, which scalars.
  bool vector[2] = {false, false};
  bool fits = true;
  for (int k = 0; k < count; ++k) {
    if (ops[k].node >= 0) {
      vector[k] = true;
      continue;
    }
    if (ops[k].value->IsScalar()) continue;
    SampleArrays arrays;
    if (!ReadableVector(ops[k].value, arrays) || (m_n >= 0 && arrays.n != m_n)) {
      fits = false;
      continue;
    }
    vector[k] = true;
    if (m_n < 0) m_n = arrays.n;
  }
  bool anyVector = vector[0] || (count == 2 && vector[1]);
  if (kind == Kind::Power) fits = fits && vector[0] && ops[1].value && ops[1].value->IsScalar();
  if (!fits || !anyVector) return WholeValue(expr, ops, count);
  ZX_ASSERT(count == 2 ? IsPair(kind) || kind == Kind::Power : !IsPair(kind));

  double power = 0.0;
  if (kind == Kind::Power) {
    // The exponent's checks come when both arguments are done, before the samples.
    if (ops[1].value->IsComplex()) {
      BeforeSideEffect(ops, 1);
      Warn(kOnlyRealPower);
    }
    power = ops[1].value->GetRealValue();
  }

  int index[2] = {-1, -1};
  for (int k = 0; k < count; ++k)
    index[k] = ops[k].node >= 0 ? ops[k].node : AddSource(ops[k].value);
  Node nd;
  nd.kind = kind;
  nd.expr = &expr;
  nd.a = index[0];
  nd.b = index[1];
  nd.power = power;
  nd.start = m_nodes[static_cast<std::size_t>(index[0])].start;
  if (index[1] >= 0)
    nd.start = std::min(nd.start, m_nodes[static_cast<std::size_t>(index[1])].start);
  nd.hasDivide = kind == Kind::Divide;
  for (int i : index)
    if (i >= 0) nd.hasDivide = nd.hasDivide || m_nodes[static_cast<std::size_t>(i)].hasDivide;
  const std::size_t width = static_cast<std::size_t>(std::min(kBlock, m_n));
  if (kind != Kind::Real && kind != Kind::Imag) nd.re.resize(width);
  if (IsComplexKind(kind) || IsAnalytic(kind)) nd.im.resize(width);
  m_nodes.push_back(std::move(nd));
  int self = static_cast<int>(m_nodes.size()) - 1;
  for (int i : index)
    if (i >= 0) m_nodes[static_cast<std::size_t>(i)].parent = self;
  // The operands' IsComplex in the order the whole-value forms ask for them.
  Prepare(m_nodes[static_cast<std::size_t>(self)]);
  Operand op;
  op.node = self;
  return op;
}

int CBlockEvaluator::AddSource(CVirtualData* value) {
  Node nd;
  nd.kind = Kind::Source;
  nd.value = value;
  value->Retain();
  m_held.push_back(value);
  nd.start = static_cast<int>(m_nodes.size());
  if (value->IsScalar()) {
    nd.scalar = true;
    nd.flag = value->IsComplex();
    nd.sourceFlagKnown = true;
    // Sources come after the vector operand that sets the length.
    const std::size_t width = static_cast<std::size_t>(std::min(kBlock, m_n));
    nd.re.assign(width, value->GetRealValue());
    double im = value->GetImagValue();
    if (im != 0.0 || std::signbit(im)) nd.im.assign(width, im);
    nd.srcRe = nd.re.data();
    nd.srcIm = nd.im.empty() ? nullptr : nd.im.data();
  } else {
    SampleArrays arrays;
    ReadableVector(value, arrays);
    nd.srcRe = arrays.re;
    nd.srcIm = arrays.im;
  }
  m_nodes.push_back(std::move(nd));
  return static_cast<int>(m_nodes.size()) - 1;
}

bool CBlockEvaluator::FlagOf(int index) {
  Node& nd = m_nodes[static_cast<std::size_t>(index)];
  if (nd.kind != Kind::Source) return nd.flag;
  if (!nd.sourceFlagKnown) {
    nd.flag = nd.value->IsComplex();
    nd.sourceFlagKnown = true;
  }
  return nd.flag;
}

void CBlockEvaluator::Prepare(Node& nd) {
  switch (nd.kind) {
    case Kind::Sum:
    case Kind::Subtract:
    case Kind::Divide:
      nd.complexFromStart = FlagOf(nd.a) || FlagOf(nd.b);
      break;
    case Kind::Multiply:
      // A scalar times a vector is the vector times the scalar.
      if (m_nodes[static_cast<std::size_t>(nd.a)].scalar)
        nd.complexFromStart = FlagOf(nd.b) || FlagOf(nd.a);
      else
        nd.complexFromStart = FlagOf(nd.a) || FlagOf(nd.b);
      break;
    case Kind::Negate:
    case Kind::Inverse:
    case Kind::Power:
      nd.complexFromStart = FlagOf(nd.a);
      break;
    case Kind::Sqrt:
      nd.complexFromStart = FlagOf(nd.a);
      nd.complexPath = nd.complexFromStart || nd.assumedNegative;
      break;
    case Kind::Exp:
    case Kind::Sin:
    case Kind::Cos:
    case Kind::Tan:
      nd.complexPath = FlagOf(nd.a);
      nd.complexFromStart = nd.complexPath;
      break;
    default:
      break;
  }
  nd.complexOut = IsComplexKind(nd.kind) || (IsAnalytic(nd.kind) && nd.complexPath);
  if (!nd.complexOut) {
    nd.flag = false;
    nd.flagSet = false;
  } else if (!nd.flagSet) {
    nd.flag = nd.complexFromStart;
    nd.flagSet = true;
  }
}

// ---- Running blocks

void CBlockEvaluator::Materialize(Operand& op) {
  if (op.node < 0) return;
  Node& nd = m_nodes[static_cast<std::size_t>(op.node)];
  if (nd.kind == Kind::Real || nd.kind == Kind::Imag) {
    // Their whole-value forms share the operand's arrays: the operand is made whole.
    Operand operand;
    Node& child = m_nodes[static_cast<std::size_t>(nd.a)];
    if (child.kind == Kind::Source) {
      operand.value = child.value;
      child.alive = false;
    } else {
      operand.node = nd.a;
      Materialize(operand);
    }
    nd.alive = false;
    op.value = DispatchWholeValue(*nd.expr->GetFunction(), 1, operand.value, nullptr);
    op.none = op.value == nullptr;
    op.node = -1;
    return;
  }
  op.value = Run(op.node);
  op.node = -1;
}

BlockIn CBlockEvaluator::In(int index, int offset) const {
  const Node& nd = m_nodes[static_cast<std::size_t>(index)];
  if (nd.kind != Kind::Source) return {nd.outRe, nd.outIm};
  if (nd.scalar) return {nd.srcRe, nd.srcIm};
  return {nd.srcRe + offset, nd.srcIm ? nd.srcIm + offset : nullptr};
}

bool CBlockEvaluator::Sensitive(const Node& parent, int child) const {
  switch (parent.kind) {
    case Kind::Exp:
    case Kind::Sin:
    case Kind::Cos:
    case Kind::Tan:
    case Kind::Sqrt:
      return true;
    case Kind::Power:
      return parent.a == child;
    case Kind::Sum:
    case Kind::Subtract:
    case Kind::Multiply:
    case Kind::Divide:
    case Kind::Negate:
    case Kind::Inverse:
      return parent.negativeZeroEarly;
    default:
      return false;
  }
}

CVirtualData* CBlockEvaluator::Run(int root) {
  Node& top = m_nodes[static_cast<std::size_t>(root)];
  const int first = top.start;
  const int n = m_n;
  CComplexVector* out = nullptr;
  // Enough runs for every level of the tree to settle its flags.
  const int runLimit = root - first + 2;
  for (int run = 0;; ++run) {
    for (int i = first; i <= root; ++i) {
      Node& nd = m_nodes[static_cast<std::size_t>(i)];
      if (!nd.alive || nd.kind == Kind::Source) continue;
      Prepare(nd);
      nd.seenNonzero = false;
      nd.negativeZeroEarly = false;
      nd.warned = false;
      nd.sawNegative = false;
      nd.sawNaN = false;
      nd.unwrap = rules::PhaseUnwrapper(nd.kind == Kind::PhaseDeg || nd.kind == Kind::PhaseDeg2);
      Kind parentKind = i != root ? m_nodes[static_cast<std::size_t>(nd.parent)].kind : Kind::None;
      nd.inlineSquare = nd.kind == Kind::Power && nd.power == 2.0 && !nd.complexFromStart &&
                        (parentKind == Kind::Sum || parentKind == Kind::Subtract);
    }
    if (top.complexOut)
      out = top.complexFromStart ? new CComplexVector(n) : new CComplexVector(n, 0);
    else
      out = new CRealVector(n);
    out->Retain();
    double* outRe = out->GetRealArray()->GetData()->data();
    for (int offset = 0; offset < n; offset += kBlock) {
      int m = std::min(kBlock, n - offset);
      for (int i = first; i <= root; ++i) {
        Node& nd = m_nodes[static_cast<std::size_t>(i)];
        if (!nd.alive || nd.kind == Kind::Source || nd.inlineSquare) continue;
        Compute(i, i == root, offset, m, outRe + offset);
      }
      if (top.complexOut && top.outIm) {
        CDoubleArray* im = out->GetImagArray();
        if (!im) {
          im = new CDoubleArray;
          im->SetSize(n);
          out->ShareImagArray(im);
        }
        std::copy(top.outIm, top.outIm + m, im->GetData()->data() + offset);
      }
    }
    // What the samples found against what the run assumed.
    bool again = false;
    for (int i = first; i <= root; ++i) {
      Node& nd = m_nodes[static_cast<std::size_t>(i)];
      if (!nd.alive || nd.kind == Kind::Source) continue;
      if (nd.kind == Kind::Sqrt && !nd.complexFromStart && nd.sawNegative != nd.assumedNegative) {
        nd.assumedNegative = nd.sawNegative;
        if (nd.sawNaN) again = true;
      }
      if (!nd.complexOut || nd.seenNonzero == nd.flag) continue;
      nd.flag = nd.seenNonzero;
      if (i != root && Sensitive(m_nodes[static_cast<std::size_t>(nd.parent)], i)) again = true;
    }
    if (!again) break;
    ZX_ASSERT(run < runLimit);
    if (run >= runLimit) break;
    out->Release();
    out = nullptr;
  }
  if (top.complexOut) {
    // The imaginary array the whole-value form has: from the start for a complex operand,
    // else from the first non-zero imaginary sample.
    Prepare(top);
    bool wanted = top.complexFromStart || top.seenNonzero;
    if (wanted && !out->GetImagArray()) {
      auto* im = new CDoubleArray;
      im->SetSize(n);
      out->ShareImagArray(im);
    } else if (!wanted && out->GetImagArray()) {
      out->ShareImagArray(nullptr);
    }
  }
  for (int i = first; i <= root; ++i) {
    Node& nd = m_nodes[static_cast<std::size_t>(i)];
    if (!nd.alive) continue;
    if (nd.kind == Kind::Divide && nd.warned) Warn(kZeroDenominator);
    nd.alive = false;
    if (i != root && nd.kind != Kind::Source) nd.expr->GetFunction()->ReleaseResult();
    std::vector<double>().swap(nd.re);
    std::vector<double>().swap(nd.im);
  }
  top.expr->GetFunction()->KeepResult(out);
  out->Release();
  return out;
}

void CBlockEvaluator::SettleImag(Node& nd, double* im, int m) {
  nd.outIm = im;
  if (nd.seenNonzero) return;
  int k = 0;
  bool negativeZero = false;
  for (; k < m && im[k] == 0.0; ++k) negativeZero = negativeZero || std::signbit(im[k]);
  if (negativeZero) nd.negativeZeroEarly = true;
  if (k == m) {
    // All zero: +0.0 unless the array exists from the start and holds a -0.0.
    if (!(nd.complexFromStart && negativeZero)) nd.outIm = nullptr;
    return;
  }
  nd.seenNonzero = true;
  if (!nd.complexFromStart) std::fill(im, im + k, 0.0);
}

namespace {

// Element loops; the imaginary parts of an operand without them are the constant +0.0, so
// that real operands cost what real arithmetic costs.
template <bool kAIm, typename F>
void Map1(BlockIn a, int m, F f) {
  for (int k = 0; k < m; ++k) f(k, ComplexValue(a.re[k], kAIm ? a.im[k] : 0.0));
}

template <typename F>
void Map1Any(BlockIn a, int m, F f) {
  if (a.im)
    Map1<true>(a, m, f);
  else
    Map1<false>(a, m, f);
}

template <bool kAIm, bool kBIm, typename F>
void Map2(BlockIn a, BlockIn b, int m, F f) {
  for (int k = 0; k < m; ++k)
    f(k, ComplexValue(a.re[k], kAIm ? a.im[k] : 0.0), ComplexValue(b.re[k], kBIm ? b.im[k] : 0.0));
}

template <typename F>
void Map2Any(BlockIn a, BlockIn b, int m, F f) {
  if (a.im) {
    if (b.im)
      Map2<true, true>(a, b, m, f);
    else
      Map2<true, false>(a, b, m, f);
  } else {
    if (b.im)
      Map2<false, true>(a, b, m, f);
    else
      Map2<false, false>(a, b, m, f);
  }
}

// Sum or difference of real blocks, either squared as it is read (the square's own rounding,
// then the sum's, as the two nodes would round them).
template <bool kSquareA, bool kSquareB, bool kSubtract>
void RealSum(const double* __restrict a, const double* __restrict b, double* __restrict out,
             int m) {
  for (int k = 0; k < m; ++k) {
    double x = kSquareA ? a[k] * a[k] : a[k];
    double y = kSquareB ? b[k] * b[k] : b[k];
    out[k] = kSubtract ? x - y : x + y;
  }
}

template <bool kSubtract>
void RealSumOf(bool squareA, bool squareB, const double* a, const double* b, double* out, int m) {
  if (squareA) {
    if (squareB)
      RealSum<true, true, kSubtract>(a, b, out, m);
    else
      RealSum<true, false, kSubtract>(a, b, out, m);
  } else {
    if (squareB)
      RealSum<false, true, kSubtract>(a, b, out, m);
    else
      RealSum<false, false, kSubtract>(a, b, out, m);
  }
}

// The division rule over real operands. The imaginary part (0*y - x*0)/g is +-0 or NaN
// whatever g > 0 is, so the numerator is that part without a second division.
bool RealDivide(const double* __restrict a, const double* __restrict b, double* __restrict re,
                double* __restrict im, int m) {
  int zero = 0;
  for (int k = 0; k < m; ++k) {
    double x = a[k];
    double y = b[k];
    double g = y * y + 0.0 * 0.0;
    bool none = g == 0.0;
    zero |= y == 0.0;
    double q = (x * y + 0.0 * 0.0) / g;
    double i = 0.0 * y - x * 0.0;
    re[k] = none ? kNoResult : q;
    im[k] = none ? kNoResult : i;
  }
  return zero != 0;
}

// Square roots of samples known to be >= 0: the correctly rounded root, two at a time.
void RootsOfNonNegative(const double* __restrict a, double* __restrict out, int m) {
  int k = 0;
#if defined(__SSE2__)
  for (; k + 2 <= m; k += 2) _mm_storeu_pd(out + k, _mm_sqrt_pd(_mm_loadu_pd(a + k)));
#endif
  for (; k < m; ++k) out[k] = std::sqrt(a[k]);
}

bool AllNonNegative(const double* __restrict a, int m) {
  int odd = 0;
  for (int k = 0; k < m; ++k) odd |= !(a[k] >= 0.0);
  return odd == 0;
}

}  // namespace

void CBlockEvaluator::Compute(int index, bool isRoot, int offset, int m, double* rootRe) {
  Node& nd = m_nodes[static_cast<std::size_t>(index)];
  BlockIn a = In(nd.a, offset);
  BlockIn b = nd.b >= 0 ? In(nd.b, offset) : BlockIn{nullptr, nullptr};
  double* re = isRoot ? rootRe : nd.re.data();
  double* im = nd.im.empty() ? nullptr : nd.im.data();
  nd.outRe = re;
  nd.outIm = nullptr;
  auto complexTo = [re, im](int k, ComplexValue z) {
    re[k] = z.real();
    im[k] = z.imag();
  };
  auto realTo = [re](int k, double x) { re[k] = x; };
  const double scale =
      (nd.kind == Kind::PhaseDeg || nd.kind == Kind::PhaseDeg2) ? rules::kDegreesPerRadian : 1.0;
  switch (nd.kind) {
    case Kind::Sum:
    case Kind::Subtract: {
      const bool subtract = nd.kind == Kind::Subtract;
      Node& na = m_nodes[static_cast<std::size_t>(nd.a)];
      Node& nb = m_nodes[static_cast<std::size_t>(nd.b)];
      BlockIn sa = na.inlineSquare ? In(na.a, offset) : a;
      BlockIn sb = nb.inlineSquare ? In(nb.a, offset) : b;
      if ((na.inlineSquare || !a.im) && (nb.inlineSquare || !b.im)) {
        if (subtract)
          RealSumOf<true>(na.inlineSquare, nb.inlineSquare, sa.re, sb.re, re, m);
        else
          RealSumOf<false>(na.inlineSquare, nb.inlineSquare, sa.re, sb.re, re, m);
        return;  // +0.0 +- +0.0 throughout
      }
      // A complex operand beside a square: the square's samples first.
      if (na.inlineSquare) Compute(nd.a, false, offset, m, nullptr);
      if (nb.inlineSquare) Compute(nd.b, false, offset, m, nullptr);
      a = In(nd.a, offset);
      b = In(nd.b, offset);
      if (subtract)
        Map2Any(a, b, m, [&](int k, ComplexValue x, ComplexValue y) { complexTo(k, x - y); });
      else
        Map2Any(a, b, m, [&](int k, ComplexValue x, ComplexValue y) { complexTo(k, x + y); });
      SettleImag(nd, im, m);
      return;
    }
    case Kind::Multiply:
      Map2Any(a, b, m,
              [&](int k, ComplexValue x, ComplexValue y) { complexTo(k, rules::Product(x, y)); });
      SettleImag(nd, im, m);
      return;
    case Kind::Divide: {
      if (!a.im && !b.im) {
        nd.warned = RealDivide(a.re, b.re, re, im, m) || nd.warned;
        SettleImag(nd, im, m);
        return;
      }
      bool warned = false;
      Map2Any(a, b, m, [&](int k, ComplexValue x, ComplexValue y) {
        warned = warned || (y.real() == 0.0 && y.imag() == 0.0);
        complexTo(k, rules::DivideOrNoResult(x, y));
      });
      nd.warned = nd.warned || warned;
      SettleImag(nd, im, m);
      return;
    }
    case Kind::Negate:
      Map1Any(a, m, [&](int k, ComplexValue z) { complexTo(k, -z); });
      SettleImag(nd, im, m);
      return;
    case Kind::Inverse:
      Map1Any(a, m, [&](int k, ComplexValue z) { complexTo(k, rules::DivideOrNoResult(1.0, z)); });
      SettleImag(nd, im, m);
      return;
    case Kind::Power: {
      const double p = nd.power;
      const bool complexBase = nd.complexFromStart;
      if (!complexBase && p == 2.0) {
        for (int k = 0; k < m; ++k) re[k] = a.re[k] * a.re[k];
        return;  // the square of a real base has no imaginary part
      }
      Map1Any(a, m,
              [&](int k, ComplexValue z) { complexTo(k, rules::RaiseTo(z, p, complexBase)); });
      SettleImag(nd, im, m);
      return;
    }
    case Kind::Sqrt: {
      if (!nd.complexPath && !a.im && AllNonNegative(a.re, m)) {
        RootsOfNonNegative(a.re, re, m);
        return;
      }
      // The real path takes sqrt of the real part; a negative sample means the whole vector
      // goes the complex path, whose roots agree with it everywhere but at NaN.
      bool negative = false;
      bool nan = false;
      const bool complexPath = nd.complexPath;
      const bool realOperand = !nd.complexFromStart;
      Map1Any(a, m, [&](int k, ComplexValue z) {
        if (realOperand) {
          negative = negative || z.real() < 0.0;
          nan = nan || std::isnan(z.real());
        }
        if (!complexPath && !(z.real() < 0.0))
          complexTo(k, {std::sqrt(z.real()), 0.0});
        else
          complexTo(k, rules::PrincipalSqrt(z));
      });
      nd.sawNegative = nd.sawNegative || negative;
      nd.sawNaN = nd.sawNaN || nan;
      SettleImag(nd, im, m);
      return;
    }
    case Kind::Exp:
    case Kind::Sin:
    case Kind::Cos:
    case Kind::Tan: {
      if (!nd.complexPath) {
        double (*f)(double) = nd.kind == Kind::Exp   ? static_cast<double (*)(double)>(std::exp)
                              : nd.kind == Kind::Sin ? static_cast<double (*)(double)>(std::sin)
                              : nd.kind == Kind::Cos ? static_cast<double (*)(double)>(std::cos)
                                                     : static_cast<double (*)(double)>(std::tan);
        for (int k = 0; k < m; ++k) re[k] = f(a.re[k]);
        return;
      }
      Map1Any(a, m, [&](int k, ComplexValue z) {
        switch (nd.kind) {
          case Kind::Exp:
            complexTo(k, std::exp(z));
            break;
          case Kind::Sin:
            complexTo(k, std::sin(z));
            break;
          case Kind::Cos:
            complexTo(k, std::cos(z));
            break;
          default:
            complexTo(k, std::tan(z));
            break;
        }
      });
      SettleImag(nd, im, m);
      return;
    }
    case Kind::Magnitude:
    case Kind::Decibel: {
      // With no imaginary array the whole-value form takes the absolute value of the real
      // part; hypot(x, +-0) is that value too.
      const bool db = nd.kind == Kind::Decibel;
      if (!a.im) {
        for (int k = 0; k < m; ++k) {
          double x = std::fabs(a.re[k]);
          re[k] = db ? rules::Decibels(x) : x;
        }
      } else {
        for (int k = 0; k < m; ++k) {
          double x = rules::Modulus(a.re[k], a.im[k]);
          re[k] = db ? rules::Decibels(x) : x;
        }
      }
      return;
    }
    case Kind::Phase:
    case Kind::PhaseDeg:
      Map1Any(a, m, [&](int k, ComplexValue z) {
        realTo(k, nd.unwrap(Angle(z.real(), z.imag()) * scale));
      });
      return;
    case Kind::Phase2:
    case Kind::PhaseDeg2:
      for (int k = 0; k < m; ++k) re[k] = nd.unwrap(Angle(a.re[k], b.re[k]) * scale);
      return;
    case Kind::ArcTan2:
      Map1Any(a, m, [&](int k, ComplexValue z) { realTo(k, Angle(z.real(), z.imag())); });
      return;
    case Kind::ArcTan2Pair:
      for (int k = 0; k < m; ++k) re[k] = Angle(a.re[k], b.re[k]);
      return;
    case Kind::Magnitude2:
      for (int k = 0; k < m; ++k) re[k] = rules::Modulus(a.re[k], b.re[k]);
      return;
    case Kind::Decibel2:
      for (int k = 0; k < m; ++k) re[k] = rules::Decibels(rules::Modulus(a.re[k], b.re[k]));
      return;
    case Kind::ArcTan:
      Map1Any(a, m, [&](int k, ComplexValue z) { realTo(k, rules::ArcTanRule(z)); });
      return;
    case Kind::Ln:
      Map1Any(a, m, [&](int k, ComplexValue z) { realTo(k, rules::LnOfModulus(z)); });
      return;
    case Kind::Log10:
      Map1Any(a, m, [&](int k, ComplexValue z) { realTo(k, rules::Log10OfModulus(z)); });
      return;
    case Kind::Abs:
      Map1Any(a, m, [&](int k, ComplexValue z) { realTo(k, rules::Modulus(z)); });
      return;
    case Kind::Real:
      // Shares the operand's real samples; never the topmost node.
      nd.outRe = a.re;
      return;
    case Kind::Imag:
      nd.outRe = a.im ? a.im : Zeros();
      return;
    default:
      ZX_ASSERT(false);
      return;
  }
}

bool EvaluateInBlocks(CFunctionalExpression& root, bool direct, CVirtualData** value) {
  Kind kind = KindOf(root);
  // Re and Im share their operand's arrays: as the topmost node they cost nothing to do whole.
  if (kind == Kind::None || kind == Kind::Real || kind == Kind::Imag) return false;
  CBlockEvaluator evaluator(direct);
  CBlockEvaluator::Operand op = evaluator.Walk(&root);
  if (op.node >= 0) evaluator.Materialize(op);
  *value = op.none ? nullptr : op.value;
  return true;
}

}  // namespace zantrax
