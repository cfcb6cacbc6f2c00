#pragma once
// Expression trees: reference-counted nodes. Leaves are CSimulationVector nodes (a result
// signal's value vector) and CConstantArg nodes (a complex constant); inner nodes are
// CFunctionalExpression nodes holding one function object and up to four argument nodes.
//
// A node starts with a count of 0; each holder calls Retain once, and the last Release
// destroys the node, which releases its arguments, its function object and its value in
// turn.
//
// Evaluation: Evaluate answers one value for the whole tree, still owned by the tree (a
// leaf's value, the topmost function object's held result or a constant's cached scalar).
// A caller that keeps it calls Retain on it, then ReleaseCachedValues on the tree.
// GetComplexAt answers one sample.
#include <cstdint>

#include "zantrax/core/CString.h"
#include "zantrax/core/InstanceCounter.h"
#include "zantrax/core/objdef.h"
#include "zantrax/expressions/Function.h"
#include "zantrax/expressions/SignalLookup.h"
#include "zantrax/expressions/VirtualData.h"

namespace zantrax {

class CSimulationResult;
class CParser;

class CVirtualExpression {
 public:
  CVirtualExpression() = default;
  CVirtualExpression(const CVirtualExpression&) = delete;
  CVirtualExpression& operator=(const CVirtualExpression&) = delete;
  virtual ~CVirtualExpression();

  void Retain() { ++m_nRefs; }
  // Count above 1: one less. Otherwise the node is destroyed.
  void Release();
  int GetRefs() const { return m_nRefs; }

  virtual bool HasData() const;
  virtual void SetHasData(bool flag);
  virtual bool HasValues() const;
  virtual CString GetIndexNameIn(const CExprSignalList& signals) const;
  virtual CString GetIndexNameInGraph(const CExprGraph& graph) const;
  virtual bool IsComplex() const;
  virtual bool IsStringVector() const;
  virtual void NoOperation();
  virtual void ReleaseCachedValues();
  virtual bool HasPhaseFunction() const;
  virtual double GetReal(int index);
  virtual double GetImag(int index);
  virtual CVirtualData* GetData() const;
  virtual void SetData(CVirtualData* value);
  virtual bool IsSimulationVector() const;
  virtual bool IsFunctional() const;
  virtual CVirtualExpression* Clone() const;
  // The display names of the leaves, each followed by a blank.
  virtual CString GetText();
  // The expression text with the run index appended to every signal name (none for -1).
  virtual CString GetIndexedText(std::int16_t index) const;
  virtual CString GetExpressionText() const;
  virtual CString GetSuffixedText(const CString& suffix) const;
  virtual CVirtualData* Evaluate();
  virtual CVirtualData* EvaluateDirect();
  virtual ComplexValue GetComplexAt(int index);
  virtual int GetLength() const;
  virtual void AppendReal(double re);
  virtual void SetRealAt(double re, int index);
  virtual void SetComplexAt(double re, double im, int index);
  virtual void SetImagAt(double im, int index);
  virtual void AppendComplex(double re, double im);
  virtual void AppendImag(double im);

  CSimulationResult* GetOwnerResult() const { return m_pResult; }
  void SetOwnerResult(CSimulationResult* result) { m_pResult = result; }
  CExprGraph* GetOwnerGraph() const { return m_pGraph; }
  void SetOwnerGraph(CExprGraph* graph) { m_pGraph = graph; }
  CElementInList* GetParamOwner() const { return m_pParamOwner; }
  void SetParamOwner(CElementInList* owner) { m_pParamOwner = owner; }
  // Set on the root the parser answers; the parser is gone after the parse, so this is
  // only ever compared, never used.
  CParser* GetParser() const { return m_pParser; }
  void SetParser(CParser* parser) { m_pParser = parser; }

 protected:
  // Copies the owners (not the parser) onto a clone.
  void CopyOwnersTo(CVirtualExpression& copy) const;

  std::int16_t m_nRefs = 0;
  CVirtualData* m_pData = nullptr;
  CSimulationResult* m_pResult = nullptr;
  CExprGraph* m_pGraph = nullptr;
  CElementInList* m_pParamOwner = nullptr;
  CParser* m_pParser = nullptr;

 private:
  // Counts the live objects for the ownership tests.
  [[no_unique_address]] InstanceCounter<CVirtualExpression> m_instances;
};

class CFunctionalExpression : public CVirtualExpression {
 public:
  static constexpr int kMaxArgs = 4;

  CFunctionalExpression() = default;
  // The function object is made from the code by the installed function factory; the
  // name is not kept (texts come from the function object and the arguments).
  CFunctionalExpression(CSimulationResult* result, const CString& name, int functionCode);
  ~CFunctionalExpression() override;

  bool HasData() const override;
  void SetHasData(bool flag) override;
  bool HasValues() const override;
  CString GetIndexNameIn(const CExprSignalList& signals) const override;
  CString GetIndexNameInGraph(const CExprGraph& graph) const override;
  void NoOperation() override {}
  void ReleaseCachedValues() override;
  bool HasPhaseFunction() const override;
  double GetReal(int index) override;
  double GetImag(int index) override;
  bool IsFunctional() const override { return true; }
  CVirtualExpression* Clone() const override;
  CString GetText() override;
  CString GetIndexedText(std::int16_t index) const override;
  CString GetExpressionText() const override;
  CString GetSuffixedText(const CString& suffix) const override;
  CVirtualData* Evaluate() override;
  CVirtualData* EvaluateDirect() override;
  ComplexValue GetComplexAt(int index) override;
  int GetLength() const override;

  // Builders: each takes one reference on what it is given and releases what it replaces.
  void SetFunction(CFunction* function);
  // The function object of a function code, made by the installed factory (none for a
  // code outside the library's table); answers what is stored.
  CFunction* SetFunctionByCode(std::int16_t code);
  CFunction* GetFunction() const { return m_pFunction; }
  void SetArg(int slot, CVirtualExpression* arg);
  CVirtualExpression* GetArg(int slot) const;
  // Attaches the next argument (slot = the argument count) and counts it; false when all
  // four slots are in use.
  bool AddArg(CVirtualExpression* arg);
  void SetArgCount(int n) { m_nArgs = static_cast<std::int16_t>(n); }
  int GetArgCount() const { return m_nArgs; }

 private:
  // Runs the dispatch with Evaluate (checked) or EvaluateDirect on the arguments.
  CVirtualData* EvaluateWith(bool direct);
  ComplexValue ArgAt(int slot, int index) const;
  template <typename TextOf>
  CString FunctionText(TextOf textOf) const;

  CFunction* m_pFunction = nullptr;
  CVirtualExpression* m_args[kMaxArgs] = {nullptr, nullptr, nullptr, nullptr};
  std::int16_t m_nArgs = 0;
};

class CSimulationVector : public CVirtualExpression {
 public:
  // No value; one is attached afterwards with SetData.
  explicit CSimulationVector(bool isComplex = false);
  // A new empty complex vector as the leaf's value.
  CSimulationVector(CSimulationResult* result, const CString& name, const CString& spiceName,
                    bool isComplex);
  CSimulationVector(CExprGraph* graph, const CString& name, const CString& spiceName,
                    bool isComplex);

  void SetHasData(bool flag) override;
  bool HasValues() const override;
  CString GetIndexNameIn(const CExprSignalList& signals) const override;
  CString GetIndexNameInGraph(const CExprGraph& graph) const override;
  bool IsComplex() const override { return m_bIsComplex; }
  // A leaf without a value answers the invalid marker (real part) and 0.0 (imaginary).
  double GetReal(int index) override;
  double GetImag(int index) override;
  CVirtualData* GetData() const override { return m_pData; }
  void SetData(CVirtualData* value) override;
  bool IsSimulationVector() const override { return true; }
  CVirtualExpression* Clone() const override;
  // Shows v(out) as out and i(R1) as R1.
  CString GetText() override;
  CString GetIndexedText(std::int16_t index) const override;
  CString GetExpressionText() const override { return m_name; }
  CString GetSuffixedText(const CString& suffix) const override { return m_name + suffix; }
  CVirtualData* Evaluate() override { return m_pData; }
  CVirtualData* EvaluateDirect() override { return m_pData; }
  // Index -1: the last sample.
  ComplexValue GetComplexAt(int index) override;
  int GetLength() const override;
  void AppendReal(double re) override;
  void SetRealAt(double re, int index) override;
  void SetComplexAt(double re, double im, int index) override;
  void SetImagAt(double im, int index) override;
  void AppendComplex(double re, double im) override;
  void AppendImag(double im) override;

  const CString& GetName() const { return m_name; }
  void SetName(const CString& name) { m_name = name; }
  const CString& GetSpiceName() const { return m_spiceName; }
  void SetSpiceName(const CString& name) { m_spiceName = name; }
  const CString& GetDisplayName() const { return m_displayName; }

 private:
  // The answer of the index-name searches for a signal found by name.
  CString IndexNameOf(const CExprSignal& signal) const;
  CString FirstSignalIndexName(const CExprSignalList& signals) const;

  bool m_bIsComplex = false;
  CString m_name;
  CString m_displayName;
  CString m_spiceName;
};

class CConstantArg : public CVirtualExpression {
 public:
  CConstantArg(double re = 0.0, double im = 0.0) : m_dReal(re), m_dImag(im) {}
  ~CConstantArg() override;

  bool HasValues() const override { return true; }
  void ReleaseCachedValues() override;
  double GetReal(int) override { return m_dReal; }
  double GetImag(int) override { return m_dImag; }
  CVirtualExpression* Clone() const override;
  CString GetIndexedText(std::int16_t) const override { return GetExpressionText(); }
  CString GetExpressionText() const override;
  CString GetSuffixedText(const CString&) const override { return GetExpressionText(); }
  CVirtualData* Evaluate() override { return EvaluateDirect(); }
  // A new scalar holding the constant, kept (one reference) until the next evaluation or
  // ReleaseCachedValues.
  CVirtualData* EvaluateDirect() override;
  ComplexValue GetComplexAt(int) override { return {m_dReal, m_dImag}; }
  int GetLength() const override { return -1; }

  ComplexValue GetConstant() const { return {m_dReal, m_dImag}; }
  CVirtualData* GetCached() const { return m_pCached; }

 private:
  double m_dReal;
  double m_dImag;
  CVirtualData* m_pCached = nullptr;
};

}  // namespace zantrax
