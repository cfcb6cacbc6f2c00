#pragma once
// The expression parser: a text such as mag(v(out)) * 2 becomes an expression tree in three
// stages. The tokenizer cuts the text into raw tokens (recognising signal, parameter,
// function and operator names), the classifier types them, and the parser arranges the
// typed tokens into a token tree of function tokens over argument lists, from which the
// root builds the expression tree bound to its owner (a parser, a result set, a graph or a
// parameter owner).
//
// Typed tokens are counted: a new token has a count of 0, each holder retains it once and
// the last Release destroys it. A token tree is used once and holds no part of the
// expression tree it builds.
#include <array>
#include <cstdint>
#include <string_view>

#include "common/ExpressionSyntax.h"
#include "zantrax/core/CString.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/objdef.h"
#include "zantrax/expressions/SignalLookup.h"
#include "zantrax/expressions/expr.h"

namespace zantrax {

class CParser;
class CSimResParent;
class CSimulationResult;
class TQVSignal;

// Token type codes, stored in every raw and typed token.
enum TokenType : std::uint8_t {
  kTokenFunctionName = 0,
  kTokenOpen = 1,
  kTokenClose = 2,
  kTokenNumber = 3,
  kTokenOperator = 4,
  kTokenArgument = 5,
  kTokenVariable = 6,
  kTokenFinished = 7,
  kTokenList = 8,
  kTokenComma = 9,
  kTokenSourceType = 10,
  kTokenUnused = 11,
  kTokenConstant = 12,
  kTokenUnknown = 13,
  kTokenFunction = 14,
  kTokenParameter = 15,
};

// ---- Owners other than the parser and the result set.

// What the parser reads of a parameter definition: its name. CParmDefn implements it.
class CParameterName {
 public:
  virtual CString GetParameterName() const = 0;

 protected:
  ~CParameterName() = default;
};

// A graph document as tree building sees it: its plotted signals' leaves and its index
// signal.
class CGraphLeaves : public CExprGraph {
 public:
  // The expression (leaf) of the plotted signal of that name, or null.
  virtual CVirtualExpression* FindSignalLeaf(const CString& name) = 0;
  // The first plotted signal flagged as x axis, or null.
  virtual TQVSignal* GetIndexSignal() const = 0;

 protected:
  ~CGraphLeaves() = default;
};

// The owner of parameter values (a parameterised subcircuit behaviour).
class CParameterOwner {
 public:
  // The value of the parameter of that name, or null.
  virtual const CValue* FindParameterValue(const CString& name) const = 0;
  // What the built nodes record as their owner.
  virtual CElementInList* GetOwnerElement() = 0;

 protected:
  ~CParameterOwner() = default;
};

// ---- The fixed vocabulary and the number syntax, shared with the schematic control.

using common::expressions::IsDelimiter;
using common::expressions::IsExpressionNumber;
using common::expressions::IsKnownConstant;
using common::expressions::IsKnownFunctionName;
using common::expressions::IsKnownOperator;
using common::expressions::kConstantNames;
using common::expressions::kFunctionNames;
using common::expressions::kOperatorNames;

// ---- Tokens.

// A raw token: a piece of text and the type the classifier gives it.
class CPrimitiveToken {
 public:
  explicit CPrimitiveToken(std::string_view text = {}) : m_text(text) {}
  CString m_text;
  std::uint8_t m_type = kTokenUnknown;
};

class CVirtualToken {
 public:
  CVirtualToken() = default;
  explicit CVirtualToken(const CPrimitiveToken& raw) : m_text(raw.m_text), m_type(raw.m_type) {}
  CVirtualToken(const CVirtualToken& other) : m_text(other.m_text), m_type(other.m_type) {}
  CVirtualToken& operator=(const CVirtualToken&) = delete;
  virtual ~CVirtualToken() = default;

  void Retain() { ++m_nRefs; }
  // Count above 1: one less. Otherwise the token is destroyed.
  void Release();
  int GetRefs() const { return m_nRefs; }

  virtual void AppendSuffix(const CString& suffix);
  virtual CString GetText() const { return m_text; }
  virtual CString GetIndexedText(std::int16_t index) const;
  virtual bool IsFunctionName() const { return false; }
  virtual bool IsOperand() const { return false; }
  virtual bool IsExpressionList() const { return false; }
  virtual bool IsNotFunctionName() const { return true; }
  // The four forms of building an expression tree; null when the token builds nothing.
  virtual CVirtualExpression* BuildInParser(CParser& parser, bool showMessages);
  virtual CVirtualExpression* BuildInResult(CSimulationResult& result);
  virtual CVirtualExpression* BuildInGraph(CGraphLeaves& graph);
  virtual CVirtualExpression* BuildInParameterOwner(CParameterOwner& owner);

  std::int32_t m_nRefs = 0;
  CString m_text;
  std::uint8_t m_type = kTokenUnknown;
};

class CFunctionName : public CVirtualToken {
 public:
  explicit CFunctionName(const CPrimitiveToken& raw) : CVirtualToken(raw) {
    m_type = kTokenFunctionName;
  }
  explicit CFunctionName(const CVirtualToken& other) : CVirtualToken(other) {
    m_type = kTokenFunctionName;
  }
  bool IsFunctionName() const override { return true; }
  bool IsNotFunctionName() const override { return false; }
};

class COperator : public CVirtualToken {
 public:
  explicit COperator(const CPrimitiveToken& raw);
  std::int16_t m_precedence = 0;
  std::int16_t m_opCode = 0;
};

class CSourceTypeToken : public CVirtualToken {
 public:
  explicit CSourceTypeToken(const CPrimitiveToken& raw);
  std::uint8_t m_sourceKind = 2;  // 0 "v", 1 "i", 2 other
};

class CExpressionListToken : public CVirtualToken {
 public:
  CExpressionListToken() { m_type = kTokenList; }
  ~CExpressionListToken() override;
  void AppendSuffix(const CString& suffix) override;
  CString GetText() const override;
  CString GetIndexedText(std::int16_t index) const override;
  bool IsExpressionList() const override { return true; }
  // Appends the item and retains it.
  void Add(CVirtualToken* item);
  int Count() const { return m_items.Count(); }
  CVirtualToken* At(int index) const { return m_items.Get(index); }

  CTypedPtrArray<CVirtualToken> m_items;
};

class CFunctionToken : public CVirtualToken {
 public:
  // Retains both.
  CFunctionToken(CVirtualToken* name, CExpressionListToken* args);
  // The operator's function over the operands (both retained in a new list).
  CFunctionToken(CVirtualToken* left, const CVirtualToken& op, CVirtualToken* right);
  // The operator's function over one operand (a leading minus).
  CFunctionToken(const CVirtualToken& op, CVirtualToken* operand);
  ~CFunctionToken() override;

  void AppendSuffix(const CString& suffix) override;
  CString GetText() const override;
  bool IsOperand() const override { return true; }
  CVirtualExpression* BuildInParser(CParser& parser, bool showMessages) override;
  CVirtualExpression* BuildInResult(CSimulationResult& result) override;
  CVirtualExpression* BuildInGraph(CGraphLeaves& graph) override;
  CVirtualExpression* BuildInParameterOwner(CParameterOwner& owner) override;

  CVirtualToken* m_funcName = nullptr;        // one reference held
  CExpressionListToken* m_argList = nullptr;  // one reference held
};

class CArgument : public CVirtualToken {
 public:
  CArgument() { m_type = kTokenArgument; }
  explicit CArgument(const CPrimitiveToken& raw) : CVirtualToken(raw) { m_type = kTokenArgument; }
  bool IsOperand() const override { return true; }
};

class CVariable : public CArgument {
 public:
  explicit CVariable(const CPrimitiveToken& raw) : CArgument(raw) { m_type = kTokenVariable; }
  void AppendSuffix(const CString& suffix) override;
  CString GetIndexedText(std::int16_t index) const override;
  CVirtualExpression* BuildInParser(CParser& parser, bool showMessages) override;
  CVirtualExpression* BuildInResult(CSimulationResult& result) override;
  CVirtualExpression* BuildInGraph(CGraphLeaves& graph) override;
  CVirtualExpression* BuildInParameterOwner(CParameterOwner& owner) override;
};

class CConstant : public CArgument {
 public:
  explicit CConstant(const CPrimitiveToken& raw) : CArgument(raw), m_name(raw.m_text) {
    m_type = kTokenConstant;
  }
  CVirtualExpression* BuildInParser(CParser&, bool) override { return Build(); }
  CVirtualExpression* BuildInResult(CSimulationResult&) override { return Build(); }
  CVirtualExpression* BuildInGraph(CGraphLeaves&) override { return Build(); }
  CVirtualExpression* BuildInParameterOwner(CParameterOwner&) override { return Build(); }
  CString m_name;

 private:
  CVirtualExpression* Build() const;
};

class CNumber : public CArgument {
 public:
  // Type 5 and 0.0: carries a value looked up elsewhere.
  CNumber() = default;
  explicit CNumber(const CPrimitiveToken& raw);
  CVirtualExpression* BuildInParser(CParser&, bool) override { return Build(); }
  CVirtualExpression* BuildInResult(CSimulationResult&) override { return Build(); }
  CVirtualExpression* BuildInGraph(CGraphLeaves&) override { return Build(); }
  CVirtualExpression* BuildInParameterOwner(CParameterOwner&) override { return Build(); }
  double m_value = 0.0;

 private:
  CVirtualExpression* Build() const { return new CConstantArg(m_value, 0.0); }
};

class CParameterToken : public CArgument {
 public:
  explicit CParameterToken(const CPrimitiveToken& raw) : CArgument(raw), m_name(raw.m_text) {
    m_type = kTokenParameter;
  }
  CVirtualExpression* BuildInParser(CParser& parser, bool showMessages) override;
  CVirtualExpression* BuildInParameterOwner(CParameterOwner& owner) override;
  CString m_name;
};

// The typed token for a raw token, by its type code; count 0.
CVirtualToken* MakeToken(const CPrimitiveToken& raw);
// A new function name ("SUM", "MULTIPLY", "DIVIDE", "POWER", "DIFFERENCE") for an operator
// token; null for an operator code outside 0 to 4.
CVirtualToken* OperatorFunctionName(const CVirtualToken& op);
// Appends the item to the list and retains it.
void ExpressionListAdd(CExpressionListToken& list, CVirtualToken* item);

// The function object for a name of the function table and an argument count; null, after
// "Function name is invalid. %s", for any other name.
CFunction* CreateFunction(const CString& name, int argumentCount);

// Process-wide switches of the parser, in one place; the test main resets them before every
// test (platform/Contexts.h).
struct ParserContext {
  static ParserContext& Get();
  void Reset() { *this = ParserContext(); }
  // Off once the user has answered Yes to "Illegal type for token ...".
  bool showIllegalTokenType = true;
};

// ---- The signal reference scan of graph documents: the raw and typed tokens of an
// expression text against one result set, with no parser object.

void ScanTokens(CSimulationResult& result, CString& text, CTypedPtrArray<CPrimitiveToken>& raw);
void ClassifyScanTokens(CSimulationResult& result, const CTypedPtrArray<CPrimitiveToken>& raw,
                        CTypedPtrArray<CVirtualToken>& typed);
bool IsResultSignalName(const CString& text, const CSimulationResult& result);

// ---- The parser.

class CParser {
 public:
  static constexpr int kMaxRunIndices = 10;

  // Over parameter definitions and their values (by position); either may be null.
  CParser(const CTypedPtrArray<CParameterName>* parmDefns, const CTypedPtrArray<CValue>* values);
  // Over a list of signals (may be null) and the run tree of a results document (may be
  // null).
  CParser(const CTypedPtrArray<TQVSignal>* signals, CSimResParent* doc);
  // The same with the results document the result set belongs to.
  CParser(const CTypedPtrArray<TQVSignal>* signals, CSimulationResult* result);
  CParser(const CParser&) = delete;
  CParser& operator=(const CParser&) = delete;
  ~CParser();

  // The text is trimmed, lower-cased and rewritten in place. The answer has a count of 0
  // (unless it is a signal's own leaf) and records this parser; null on failure.
  CVirtualExpression* ParseIntoDataVector(CString& text, bool showMessages);
  // Every signal name taken with the suffix (a run index such as "[2]") appended.
  CVirtualExpression* ParseIntoDataVector(CString& text, const CString& suffix, bool showMessages);
  static CVirtualExpression* ParseResultExpression(CSimulationResult* result, CString& text,
                                                   bool showMessages);
  // A parameter's own value text, or the text of the value the expression evaluates to;
  // empty when there is none.
  CString EvaluateToText(const CString& text);

  // ---- Lookups.
  const CParameterName* FindParmDefn(const CString& name) const;
  const CValue* FindParameterValue(const CString& name) const;
  // Throws std::invalid_argument for a run index that is not an integer.
  TQVSignal* FindSignal(const CString& name, CSimResParent* node) const;
  CVirtualExpression* LookupName(const CString& name);

  // ---- Tokenizer. The caller deletes the raw tokens and releases the typed ones (each
  // typed token comes with one reference for the list).
  CTypedPtrArray<CPrimitiveToken> Tokenize(CString& text);
  static void RewriteShorthand(CString& text);
  bool MatchRunTreeSignal(CSimResParent* node, std::string_view rest, CString& best,
                          TQVSignal*& bestSignal) const;
  bool MatchListSignal(std::string_view rest, CString& best) const;
  bool MatchParameter(std::string_view rest, CString& best) const;
  CTypedPtrArray<CVirtualToken> ClassifyTokens(const CTypedPtrArray<CPrimitiveToken>& raw);
  CTypedPtrArray<CVirtualToken> ClassifyTokensWithSuffix(const CTypedPtrArray<CPrimitiveToken>& raw,
                                                         const CString& suffix);
  bool IsSignalName(const CString& text) const;
  bool IsParameterName(const CString& text) const;

  // ---- Parser. The answer holds one reference for the caller.
  CVirtualToken* ParseTokens(const CTypedPtrArray<CVirtualToken>& tokens, const CString& text,
                             bool showMessages);

  CSimResParent* GetResultsRoot() const { return m_resultsRoot; }

 private:
  struct Level;
  CVirtualExpression* Parse(CString& text, const CString* suffix, bool showMessages);
  void ClassifyToken(CPrimitiveToken& raw, const CPrimitiveToken* next, const CString* suffix);
  CVirtualToken* ParseLevel(Level& level, int depth, bool inside, int& closePosition);

  CTypedPtrArray<CParameterName>* m_parmDefns = nullptr;
  CTypedPtrArray<CValue>* m_values = nullptr;
  CTypedPtrArray<TQVSignal>* m_signals = nullptr;
  CSimResParent* m_resultsRoot = nullptr;
};

}  // namespace zantrax
