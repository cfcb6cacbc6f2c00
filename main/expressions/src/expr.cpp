/*
 * Implements an expression tree whose function nodes combine vector and constant leaves. A tree
 * can be read one sample at a time through GetComplexAt, which recurses into the arguments, or as
 * a whole value through Evaluate and EvaluateDirect, which try block evaluation first and then
 * work node by node. Nodes, function objects and data are reference counted, so a holder retains
 * what it stores and releases it later. Whole values are borrowed by the caller and may go away
 * once ReleaseCachedValues runs down the tree.
 */
#include "zantrax/expressions/expr.h"

#include "BlockEvaluation.h"
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/expressions/ExpressionContext.h"

namespace zantrax {

namespace {

constexpr bool ExprFALSE = false;

// Marks base-class methods that a node type must override before use. Callers still return a
// fallback after it, so the result is defined if the assertion lets execution continue.
void ExprUnsupported() { ZX_ASSERT(ExprFALSE); }

constexpr const char* kTooManyArgs = "Program can only handle functions with 1 or 2 arguments.";

}  // namespace

// ---- CVirtualExpression

CVirtualExpression::~CVirtualExpression() {
  if (m_pData) m_pData->Release();
}

// A count of 2 drops to 1 and the node lives on; a count of 1 or 0 deletes it. One Release
// therefore also disposes of a node that was never retained, and nodes must come from new.
void CVirtualExpression::Release() {
  if (m_nRefs > 1) {
    --m_nRefs;
    return;
  }
  delete this;
}

// Copies plain back pointers and takes no reference on the owners, so the copy is tied to the same
// owners as its source.
void CVirtualExpression::CopyOwnersTo(CVirtualExpression& copy) const {
  copy.m_pResult = m_pResult;
  copy.m_pGraph = m_pGraph;
  copy.m_pParamOwner = m_pParamOwner;
}

bool CVirtualExpression::HasData() const { return false; }
void CVirtualExpression::SetHasData(bool) {}
bool CVirtualExpression::HasValues() const { return false; }
CString CVirtualExpression::GetIndexNameIn(const CExprSignalList&) const { return CString(); }
CString CVirtualExpression::GetIndexNameInGraph(const CExprGraph&) const { return CString(); }
bool CVirtualExpression::IsComplex() const { return m_pData && m_pData->GetComplexFlag(); }
bool CVirtualExpression::IsStringVector() const { return m_pData && m_pData->IsStringVector(); }
void CVirtualExpression::NoOperation() {}
void CVirtualExpression::ReleaseCachedValues() {}
bool CVirtualExpression::HasPhaseFunction() const { return false; }
double CVirtualExpression::GetReal(int) {
  ExprUnsupported();
  return 0.0;
}
double CVirtualExpression::GetImag(int) {
  ExprUnsupported();
  return 0.0;
}
CVirtualData* CVirtualExpression::GetData() const { return nullptr; }
void CVirtualExpression::SetData(CVirtualData*) {}
bool CVirtualExpression::IsSimulationVector() const { return false; }
bool CVirtualExpression::IsFunctional() const { return false; }
CVirtualExpression* CVirtualExpression::Clone() const {
  ExprUnsupported();
  return nullptr;
}
CString CVirtualExpression::GetText() { return CString(); }
CString CVirtualExpression::GetIndexedText(std::int16_t) const {
  ExprUnsupported();
  return CString();
}
CString CVirtualExpression::GetExpressionText() const {
  ExprUnsupported();
  return CString();
}
CString CVirtualExpression::GetSuffixedText(const CString&) const {
  ExprUnsupported();
  return CString();
}
CVirtualData* CVirtualExpression::Evaluate() {
  ExprUnsupported();
  return nullptr;
}
CVirtualData* CVirtualExpression::EvaluateDirect() {
  ExprUnsupported();
  return nullptr;
}
ComplexValue CVirtualExpression::GetComplexAt(int) {
  ExprUnsupported();
  return {-1.0, -1.0};
}
int CVirtualExpression::GetLength() const {
  ExprUnsupported();
  return -1;
}
// Writes are silently ignored at this level; CSimulationVector overrides them to reach its data.
void CVirtualExpression::AppendReal(double) {}
void CVirtualExpression::SetRealAt(double, int) {}
void CVirtualExpression::SetComplexAt(double, double, int) {}
void CVirtualExpression::SetImagAt(double, int) {}
void CVirtualExpression::AppendComplex(double, double) {}
void CVirtualExpression::AppendImag(double) {}

// ---- CFunctionalExpression

CFunctionalExpression::CFunctionalExpression(CSimulationResult* result, const CString&,
                                             int functionCode) {
  m_pResult = result;
  // Without a factory the node has no function: GetComplexAt then passes the first argument
  // through, while whole evaluation answers null.
  const auto& factory = ExpressionContext::Get().functionFactory;
  if (factory) SetFunction(factory(functionCode));
}

CFunctionalExpression::~CFunctionalExpression() {
  // Walks all the slots rather than the first m_nArgs, because SetArg can fill a slot without
  // raising the count.
  for (CVirtualExpression*& arg : m_args) {
    if (arg) arg->Release();
    arg = nullptr;
  }
  if (m_pFunction) m_pFunction->Release();
}

// Retains the new function before releasing the old one, so the new one survives even if the old
// held the last other reference to it. Null clears the function.
void CFunctionalExpression::SetFunction(CFunction* function) {
  if (function == m_pFunction) return;
  if (function) function->Retain();
  if (m_pFunction) m_pFunction->Release();
  m_pFunction = function;
}

// Replaces the current function even when there is no factory, which leaves the node without one.
// The returned pointer is borrowed; the node holds the reference.
CFunction* CFunctionalExpression::SetFunctionByCode(std::int16_t code) {
  const auto& factory = ExpressionContext::Get().functionFactory;
  SetFunction(factory ? factory(code) : nullptr);
  return m_pFunction;
}

// Leaves m_nArgs alone, so a caller that fills slots directly must keep the count right itself.
// Null empties the slot. The range is tested again after the assertion so that a bad slot is
// ignored if execution continues.
void CFunctionalExpression::SetArg(int slot, CVirtualExpression* arg) {
  ZX_ASSERT(slot >= 0 && slot < kMaxArgs);
  if (slot < 0 || slot >= kMaxArgs || arg == m_args[slot]) return;
  if (arg) arg->Retain();
  if (m_args[slot]) m_args[slot]->Release();
  m_args[slot] = arg;
}

// The count doubles as the next free slot: the first argument goes to slot 0, the second to slot
// 1. A null argument still uses up a slot. On false no reference was taken, so the caller still
// has to dispose of the argument.
bool CFunctionalExpression::AddArg(CVirtualExpression* arg) {
  if (m_nArgs < 0 || m_nArgs >= kMaxArgs) return false;
  SetArg(m_nArgs, arg);
  ++m_nArgs;
  return true;
}

CVirtualExpression* CFunctionalExpression::GetArg(int slot) const {
  return (slot >= 0 && slot < kMaxArgs) ? m_args[slot] : nullptr;
}

bool CFunctionalExpression::HasData() const {
  for (CVirtualExpression* arg : m_args)
    if (arg && arg->HasData()) return true;
  return false;
}

void CFunctionalExpression::SetHasData(bool flag) {
  for (CVirtualExpression* arg : m_args)
    if (arg) arg->SetHasData(flag);
}

// Without a function the node stands for its first argument, and an empty slot there counts as
// having values. With a function, a missing argument among the counted ones answers false, and a
// count of zero answers true.
bool CFunctionalExpression::HasValues() const {
  if (!m_pFunction) return m_args[0] ? m_args[0]->HasValues() : true;
  if (m_nArgs < 0 || m_nArgs > 3) return false;
  for (int i = 0; i < m_nArgs; ++i)
    if (!m_args[i] || !m_args[i]->HasValues()) return false;
  return true;
}

// The first argument that yields a non-empty name wins, so argument order decides when several
// could answer.
CString CFunctionalExpression::GetIndexNameIn(const CExprSignalList& signals) const {
  for (int i = 0; i < m_nArgs && i < kMaxArgs; ++i) {
    if (!m_args[i]) continue;
    CString name = m_args[i]->GetIndexNameIn(signals);
    if (!name.empty()) return name;
  }
  return CString();
}

// Plotted signals take precedence; the result's signals, which may be absent, are searched only
// when those give no name.
CString CFunctionalExpression::GetIndexNameInGraph(const CExprGraph& graph) const {
  CString name = GetIndexNameIn(graph.PlottedSignals());
  if (!name.empty()) return name;
  if (const CExprSignalList* resultSignals = graph.ResultSignals())
    return GetIndexNameIn(*resultSignals);
  return CString();
}

// Anyone who keeps a value from Evaluate past this call must have retained it first.
void CFunctionalExpression::ReleaseCachedValues() {
  if (m_pFunction) m_pFunction->ReleaseResult();
  for (CVirtualExpression* arg : m_args)
    if (arg) arg->ReleaseCachedValues();
}

bool CFunctionalExpression::HasPhaseFunction() const {
  if (m_pFunction && m_pFunction->IsPhaseFunction()) return true;
  for (int i = 0; i < m_nArgs && i < kMaxArgs; ++i)
    if (m_args[i] && m_args[i]->HasPhaseFunction()) return true;
  return false;
}

// Reading both parts through these two computes the point twice; GetComplexAt gives them together.
double CFunctionalExpression::GetReal(int index) { return GetComplexAt(index).real(); }
double CFunctionalExpression::GetImag(int index) { return GetComplexAt(index).imag(); }

// Clones the function and the arguments too, so evaluating the copy does not disturb results held
// by the original's function. The count is copied by hand because SetArg does not maintain it.
CVirtualExpression* CFunctionalExpression::Clone() const {
  auto* copy = new CFunctionalExpression;
  CopyOwnersTo(*copy);
  copy->m_nArgs = m_nArgs;
  if (m_pFunction) copy->SetFunction(m_pFunction->Clone());
  for (int i = 0; i < kMaxArgs; ++i)
    if (m_args[i]) copy->SetArg(i, m_args[i]->Clone());
  return copy;
}

// Joins the argument texts without the function's name: arguments "a" and "b" give "a b " with a
// trailing space.
CString CFunctionalExpression::GetText() {
  if (!m_pFunction || m_nArgs == 0) return CString();
  auto textOf = [this](int i) { return m_args[i] ? m_args[i]->GetText() : CString(); };
  if (m_nArgs == 1) return textOf(0) + " ";
  if (m_nArgs == 2) return textOf(0) + " " + textOf(1) + " ";
  platform::ShowMessage(kTooManyArgs, "Internal Warning");
  return CString();
}

// Shared by the three text forms below, with textOf choosing how an argument is written. A
// function named "f" over a and b gives "f(a, b)"; a bare form puts the name straight before the
// first argument, so "-" over x gives "-x".
template <typename TextOf>
CString CFunctionalExpression::FunctionText(TextOf textOf) const {
  if (!m_pFunction) return CString();
  CString text = m_pFunction->GetName();
  if (m_pFunction->IsBareForm()) {
    if (m_args[0]) text += textOf(*m_args[0]);
    return text;
  }
  text += "(";
  if (m_args[0]) text += textOf(*m_args[0]);
  for (int i = 1; i < kMaxArgs; ++i)
    if (m_args[i]) text += ", " + textOf(*m_args[i]);
  text += ")";
  return text;
}

CString CFunctionalExpression::GetIndexedText(std::int16_t index) const {
  return FunctionText([index](const CVirtualExpression& a) { return a.GetIndexedText(index); });
}

CString CFunctionalExpression::GetExpressionText() const {
  return FunctionText([](const CVirtualExpression& a) { return a.GetExpressionText(); });
}

CString CFunctionalExpression::GetSuffixedText(const CString& suffix) const {
  return FunctionText([&suffix](const CVirtualExpression& a) { return a.GetSuffixedText(suffix); });
}

CVirtualData* CFunctionalExpression::EvaluateWith(bool direct) {
  if (!m_pFunction) return nullptr;
  CVirtualData* value = nullptr;
  // When the block evaluator returns true its answer is final, even if it is null; the code below
  // runs only when it declines.
  if (EvaluateInBlocks(*this, direct, &value)) return value;
  // Passes the chosen mode down, so a direct evaluation asks its arguments for direct evaluation
  // as well.
  auto valueOf = [direct](CVirtualExpression* arg) -> CVirtualData* {
    if (!arg) return nullptr;
    return direct ? arg->EvaluateDirect() : arg->Evaluate();
  };
  switch (m_nArgs) {
    case 0:
      return m_pFunction->Evaluate0();
    case 1: {
      CVirtualData* v = valueOf(m_args[0]);
      if (!v) return nullptr;
      return DispatchWholeValue(*m_pFunction, 1, v, nullptr);
    }
    case 2: {
      // The first argument is evaluated completely before the second, and a null from it skips the
      // second, which also fixes the order in which their messages appear.
      CVirtualData* a = valueOf(m_args[0]);
      if (!a) return nullptr;
      CVirtualData* b = valueOf(m_args[1]);
      if (!b) return nullptr;
      return DispatchWholeValue(*m_pFunction, 2, a, b);
    }
    // Three arguments end up here: they have a point form in GetComplexAt but no node-by-node
    // whole form.
    default:
      platform::ShowMessage(kTooManyArgs, "Warning", platform::Buttons::Ok,
                            platform::Icon::Warning);
      return nullptr;
  }
}

CVirtualData* CFunctionalExpression::Evaluate() { return EvaluateWith(false); }

// The missing-argument checks of Evaluate apply here too: a half-built tree answers none.
CVirtualData* CFunctionalExpression::EvaluateDirect() { return EvaluateWith(true); }

// An empty slot reads as zero. The slot is not range checked, so callers must pass a valid one.
ComplexValue CFunctionalExpression::ArgAt(int slot, int index) const {
  return m_args[slot] ? m_args[slot]->GetComplexAt(index) : ComplexValue(0.0, 0.0);
}

ComplexValue CFunctionalExpression::GetComplexAt(int index) {
  if (!m_pFunction) return m_args[0] ? m_args[0]->GetComplexAt(index) : ComplexValue(0.0, 0.0);
  switch (m_nArgs) {
    case 0:
      return m_pFunction->PointValue0();
    case 1:
      return m_pFunction->PointValue1(ArgAt(0, index));
    case 2:
      // Most two-argument functions need just the samples at this index; the rest of the case
      // serves those that look back.
      if (!m_pFunction->NeedsPreviousSample())
        return m_pFunction->PointValue2(ArgAt(0, index), ArgAt(1, index));
      // There is no earlier sample at index 0, so the answer is zero. This also catches -1, which
      // a vector leaf would read as its last sample.
      if (index <= 0) return {0.0, 0.0};
      if (m_pFunction->AccumulatesFromStart() && m_args[0] && m_args[1])
        return m_pFunction->PointValueFromStart(*m_args[0], *m_args[1], index);
      // Passes the current pair and then the previous pair: index 5 reads both arguments at 5 and
      // at 4.
      return m_pFunction->PointValueStep(ArgAt(0, index), ArgAt(1, index), ArgAt(0, index - 1),
                                         ArgAt(1, index - 1));
    case 3:
      return m_pFunction->PointValue3(ArgAt(0, index), ArgAt(1, index), ArgAt(2, index));
    default:
      return {0.0, 0.0};
  }
}

// The first argument alone sets the length, whatever the others hold.
int CFunctionalExpression::GetLength() const { return m_args[0] ? m_args[0]->GetLength() : 0; }

// ---- CSimulationVector

CSimulationVector::CSimulationVector(bool isComplex) : m_bIsComplex(isComplex) {}

CSimulationVector::CSimulationVector(CSimulationResult* result, const CString& name,
                                     const CString& spiceName, bool isComplex)
    : m_bIsComplex(isComplex), m_name(name), m_spiceName(spiceName) {
  m_pResult = result;
  // Starts with an empty vector so that samples can be appended at once; the base destructor drops
  // this reference. The constructor taking only the flag creates no data.
  m_pData = new CComplexVector;
  m_pData->Retain();
}

CSimulationVector::CSimulationVector(CExprGraph* graph, const CString& name,
                                     const CString& spiceName, bool isComplex)
    : m_bIsComplex(isComplex), m_name(name), m_spiceName(spiceName) {
  m_pGraph = graph;
  m_pData = new CComplexVector;
  m_pData->Retain();
}

// The flag lives on the data, so nodes sharing one data object see the same setting.
void CSimulationVector::SetHasData(bool flag) {
  if (m_pData) m_pData->SetHasData(flag);
}

bool CSimulationVector::HasValues() const { return m_pData && m_pData->GetLength() > 0; }

// An x-axis signal is its own index, so the answer is this vector's name.
CString CSimulationVector::IndexNameOf(const CExprSignal& signal) const {
  return signal.IsXAxisSignal() ? m_name : signal.GetIndexSignalName();
}

CString CSimulationVector::FirstSignalIndexName(const CExprSignalList& signals) const {
  for (int i = 0; i < signals.Count(); ++i)
    if (const CExprSignal* signal = signals.At(i)) return IndexNameOf(*signal);
  return CString();
}

// A title match anywhere in the list comes first. Only a nameless vector falls back to the first
// signal; a named one without a match gives empty text, which lets a function node try its next
// argument.
CString CSimulationVector::GetIndexNameIn(const CExprSignalList& signals) const {
  for (int i = 0; i < signals.Count(); ++i) {
    const CExprSignal* signal = signals.At(i);
    if (signal && platform::IEquals(signal->GetFullTitle(), m_name)) return IndexNameOf(*signal);
  }
  if (m_name.empty()) return FirstSignalIndexName(signals);
  return CString();
}

CString CSimulationVector::GetIndexNameInGraph(const CExprGraph& graph) const {
  if (const CExprSignal* signal = graph.FindExprSignal(m_name)) return IndexNameOf(*signal);
  if (!m_name.empty()) return CString();
  return FirstSignalIndexName(graph.PlottedSignals());
}

double CSimulationVector::GetReal(int index) {
  return m_pData ? m_pData->GetReal(index) : kInvalidNumber;
}

double CSimulationVector::GetImag(int index) { return m_pData ? m_pData->GetImag(index) : 0.0; }

// Retains before releasing, as in SetFunction; null detaches the data, after which writes are
// dropped.
void CSimulationVector::SetData(CVirtualData* value) {
  if (value == m_pData) return;
  if (value) value->Retain();
  if (m_pData) m_pData->Release();
  m_pData = value;
}

CVirtualExpression* CSimulationVector::Clone() const {
  auto* copy = new CSimulationVector(m_bIsComplex);
  CopyOwnersTo(*copy);
  copy->m_name = m_name;
  copy->m_spiceName = m_spiceName;
  // The copy gets cloned data instead of sharing the pointer. m_displayName is not copied because
  // GetText rebuilds it.
  if (m_pData) copy->SetData(m_pData->Clone());
  return copy;
}

// Strips a one-letter voltage or current wrapper: in "v(out)" the closing bracket is at 5, so
// Mid(2, 3) gives "out". The shortest name that qualifies is like "v(a)"; "v()" stays as it is.
CString CSimulationVector::GetText() {
  m_displayName = m_name;
  if (m_name.size() >= 4) {
    char first = m_name[0];
    bool wrapper =
        (first == 'i' || first == 'I' || first == 'v' || first == 'V') && m_name[1] == '(';
    int close = m_name.Find(')');
    if (wrapper && close >= 0) m_displayName = m_name.Mid(2, close - 2);
  }
  return m_displayName;
}

// A negative index means no subscript: "out" with 3 gives "out[3]", with -1 just "out".
CString CSimulationVector::GetIndexedText(std::int16_t index) const {
  if (index >= 0) return m_name + platform::FormatC("[%d]", index);
  return m_name;
}

ComplexValue CSimulationVector::GetComplexAt(int index) {
  if (!m_pData) return {kInvalidNumber, 0.0};
  // Here -1 asks for the last sample, so with 5 samples it reads index 4. GetReal and GetImag pass
  // the index on untranslated.
  if (index == -1) return m_pData->GetComplexAt(m_pData->GetLength() - 1);
  return m_pData->GetComplexAt(index);
}

// Tells missing data (-1) apart from an empty vector (0).
int CSimulationVector::GetLength() const { return m_pData ? m_pData->GetLength() : -1; }

void CSimulationVector::AppendReal(double re) {
  if (m_pData) m_pData->AppendReal(re);
}
void CSimulationVector::SetRealAt(double re, int index) {
  if (m_pData) m_pData->SetRealAt(re, index);
}
void CSimulationVector::SetComplexAt(double re, double im, int index) {
  if (!m_pData) return;
  m_pData->SetRealAt(re, index);
  m_pData->SetImagAt(im, index);
}
void CSimulationVector::SetImagAt(double im, int index) {
  if (m_pData) m_pData->SetImagAt(im, index);
}
// Appends to both parts together so they grow in step; AppendReal alone can leave the imaginary
// samples shorter than the real ones.
void CSimulationVector::AppendComplex(double re, double im) {
  if (!m_pData) return;
  m_pData->AppendReal(re);
  m_pData->AppendImag(im);
}
void CSimulationVector::AppendImag(double im) {
  if (m_pData) m_pData->AppendImag(im);
}

// ---- CConstantArg

CConstantArg::~CConstantArg() { ReleaseCachedValues(); }

void CConstantArg::ReleaseCachedValues() {
  if (m_pCached) {
    // The member is cleared before the release so it never points at a value already given up; a
    // repeated call finds null and does nothing.
    CVirtualData* old = m_pCached;
    m_pCached = nullptr;
    old->Release();
  }
}

// The cached scalar is not copied; the clone builds its own when evaluated.
CVirtualExpression* CConstantArg::Clone() const {
  auto* copy = new CConstantArg(m_dReal, m_dImag);
  CopyOwnersTo(*copy);
  return copy;
}

// The sign of the imaginary part follows the j: 1 and -2 give "1.000e+00 + j-2.000e+00".
CString CConstantArg::GetExpressionText() const {
  return platform::FormatC("%6.3e + j%6.3e", m_dReal, m_dImag);
}

// Builds a fresh scalar each time and drops the previous one, so an earlier returned pointer stays
// valid only if the caller retained it. The cache holds the reference to the new one.
CVirtualData* CConstantArg::EvaluateDirect() {
  ReleaseCachedValues();
  m_pCached = new CComplexScalar(m_dReal, m_dImag);
  m_pCached->Retain();
  return m_pCached;
}

}  // namespace zantrax
