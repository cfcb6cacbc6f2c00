// The typed token classes of the expression language (its vocabulary and number syntax are
// in common/ExpressionSyntax.h).
#include <array>

#include "platform/Assert.h"
#include "platform/Contexts.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/parser/parser.h"

namespace zantrax {

namespace {

constexpr bool FALSE = false;

}  // namespace

// ---- CVirtualToken

void CVirtualToken::Release() {
  // Counts 0 and 1 both end in deletion, so a fresh token that nobody retained can be dropped with
  // a single Release. From 3 holds, the calls leave 2, then 1, and the third destroys the token.
  if (m_nRefs > 1) {
    --m_nRefs;
    return;
  }
  delete this;
}

void CVirtualToken::AppendSuffix(const CString&) {}
CString CVirtualToken::GetIndexedText(std::int16_t) const { return m_text; }
// The base answers null without a message, so a token of a class that does not override a build
// form makes the function around it fail silently at that argument.
CVirtualExpression* CVirtualToken::BuildInParser(CParser&, bool) { return nullptr; }
CVirtualExpression* CVirtualToken::BuildInResult(CSimulationResult&) { return nullptr; }
CVirtualExpression* CVirtualToken::BuildInGraph(CGraphLeaves&) { return nullptr; }
CVirtualExpression* CVirtualToken::BuildInParameterOwner(CParameterOwner&) { return nullptr; }

// A text that is no known operator leaves precedence and code at their member defaults.
COperator::COperator(const CPrimitiveToken& raw) : CVirtualToken(raw) {
  if (const auto op = common::expressions::FindOperator(m_text)) {
    m_precedence = op->precedence;
    m_opCode = op->opCode;
  }
}

CSourceTypeToken::CSourceTypeToken(const CPrimitiveToken& raw) : CVirtualToken(raw) {
  if (platform::IEquals(m_text, "i"))
    m_sourceKind = 1;
  else if (platform::IEquals(m_text, "v"))
    m_sourceKind = 0;
  else
    m_sourceKind = 2;
}

// ---- Lists and function tokens

CExpressionListToken::~CExpressionListToken() {
  for (CVirtualToken* item : m_items)
    if (item) item->Release();
  m_items.Clear();
}

// The list takes its own hold, given back in its destructor; a null item is stored as an empty
// place.
void CExpressionListToken::Add(CVirtualToken* item) {
  m_items.Add(item);
  if (item) item->Retain();
}

void ExpressionListAdd(CExpressionListToken& list, CVirtualToken* item) { list.Add(item); }

void CExpressionListToken::AppendSuffix(const CString& suffix) {
  for (CVirtualToken* item : m_items)
    if (item) item->AppendSuffix(suffix);
}

// A null item still gets its separator, so the list of a, null and b reads "a, , b".
CString CExpressionListToken::GetText() const {
  CString text;
  for (int i = 0; i < m_items.Count(); ++i) {
    if (i > 0) text += ", ";
    if (CVirtualToken* item = m_items.Get(i)) text += item->GetText();
  }
  return text;
}

CString CExpressionListToken::GetIndexedText(std::int16_t index) const {
  CString text;
  for (int i = 0; i < m_items.Count(); ++i) {
    if (i > 0) text += ", ";
    if (CVirtualToken* item = m_items.Get(i)) text += item->GetIndexedText(index);
  }
  return text;
}

// Takes a hold on both parts, either of which may be null. Tokens passed straight from new have no
// other holder and then live exactly as long as this one.
CFunctionToken::CFunctionToken(CVirtualToken* name, CExpressionListToken* args)
    : m_funcName(name), m_argList(args) {
  m_type = kTokenFunction;
  if (m_funcName) m_funcName->Retain();
  if (m_argList) m_argList->Retain();
}

// A side that is null or no operand is left out, so the list may end up with fewer than two items.
// For "2*3" the result is MULTIPLY(2, 3). An operator without a function name leaves m_funcName
// null, and BuildFunction gives up on such a token.
CFunctionToken::CFunctionToken(CVirtualToken* left, const CVirtualToken& op, CVirtualToken* right) {
  m_argList = new CExpressionListToken;
  m_argList->Retain();
  if (left && left->IsOperand()) m_argList->Add(left);
  if (right && right->IsOperand()) m_argList->Add(right);
  m_funcName = OperatorFunctionName(op);
  if (m_funcName) m_funcName->Retain();
  m_type = kTokenFunction;
}

CFunctionToken::CFunctionToken(const CVirtualToken& op, CVirtualToken* operand) {
  m_argList = new CExpressionListToken;
  m_argList->Retain();
  // Where the assertion does not stop the program, the test below still keeps a bad operand out
  // and leaves the list empty.
  ZX_ASSERT(operand && operand->IsOperand());
  if (operand && operand->IsOperand()) m_argList->Add(operand);
  m_funcName = OperatorFunctionName(op);
  if (m_funcName) m_funcName->Retain();
  m_type = kTokenFunction;
}

CFunctionToken::~CFunctionToken() {
  if (m_funcName) m_funcName->Release();
  if (m_argList) m_argList->Release();
}

// The suffix goes to the arguments and not to the function name: f(a, b) with "[1]" becomes
// f(a[1], b[1]).
void CFunctionToken::AppendSuffix(const CString& suffix) {
  if (m_argList) m_argList->AppendSuffix(suffix);
}

CString CFunctionToken::GetText() const {
  CString text = m_funcName ? m_funcName->GetText() : CString();
  if (m_argList && m_argList->Count() > 0) text += "(" + m_argList->GetText() + ")";
  return text;
}

// ---- Operands

void CVariable::AppendSuffix(const CString& suffix) {
  // The suffix is looked for anywhere in the text, so appending "[2]" twice has the effect of
  // once, while "[1]" after "[2]" gives "v(out)[2][1]".
  if (m_text.Find(suffix) < 0) m_text += suffix;
}

CString CVariable::GetIndexedText(std::int16_t index) const {
  return m_text + platform::FormatC("[%d]", index);
}

CNumber::CNumber(const CPrimitiveToken& raw) : CArgument(raw) {
  m_type = kTokenNumber;
  m_value = ValueTextToDouble(m_text);
}

// Makes a new node on each call, with "j" as the imaginary unit: real part 0, imaginary part 1.
CVirtualExpression* CConstant::Build() const {
  if (platform::IEquals(m_name, "pi")) return new CConstantArg(3.141592653589793, 0.0);
  if (platform::IEquals(m_name, "e")) return new CConstantArg(2.718281828459045, 0.0);
  if (platform::IEquals(m_name, "j")) return new CConstantArg(0.0, 1.0);
  ZX_ASSERT(FALSE);
  return nullptr;
}

// ---- Factory

CVirtualToken* MakeToken(const CPrimitiveToken& raw) {
  // The class follows m_type alone, so the raw token must be classified first. A type without a
  // class of its own becomes a plain CVirtualToken that keeps its number. The caller gets the new
  // token without a hold.
  switch (raw.m_type) {
    case kTokenFunctionName:
      return new CFunctionName(raw);
    case kTokenNumber:
      return new CNumber(raw);
    case kTokenOperator:
      return new COperator(raw);
    case kTokenVariable:
      return new CVariable(raw);
    case kTokenSourceType:
      return new CSourceTypeToken(raw);
    case kTokenConstant:
      return new CConstant(raw);
    case kTokenParameter:
      return new CParameterToken(raw);
    default:
      return new CVirtualToken(raw);
  }
}

// Returns a new name token without a hold, or null when op is no COperator or its code lies
// outside 0 to 4. The number of operands plays no part: a leading "-" gets DIFFERENCE just as a
// subtraction does, and the function is chosen later by argument count.
CVirtualToken* OperatorFunctionName(const CVirtualToken& op) {
  auto* name = new CFunctionName(op);
  const auto* oper = dynamic_cast<const COperator*>(&op);
  int code = oper ? oper->m_opCode : -1;
  if (code < 0 || code > 4) {
    name->Release();
    return nullptr;
  }
  name->m_text = CString(common::expressions::OperatorFunctionName(code));
  return name;
}

ParserContext& ParserContext::Get() {
  static ParserContext context;
  // Being static, this registers the reset once, on the first call of Get, however often Get is
  // called afterwards.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

}  // namespace zantrax
