#pragma once
// The equations of a programmable logic device as trees of expression nodes over named
// signals: operator nodes (TExpression), constants (TConstantNode) and signal references
// (TFactorNode), each reference-counted (every holder retains and releases), and the
// equation (TEquationNode) that assigns a tree's value to a signal's model pin. Several
// equations may share one right-hand side. TEquationToken is the reader's transient token.
//
// Values are levels: 1, 0, and -1 for unknown. Every level that is neither 0 nor 1 (unknown,
// undriven) reads as -1, and unknown stays unknown: AND is 0 when either side is 0, OR is 1
// when either side is 1, XOR of an unknown is unknown, and inversion keeps -1.
//
// Archive forms (class-tagged children, null references for missing ones):
//   TExpression    op (byte), inverted (dword), left, right
//   TConstantNode  value (dword) with its inversion applied; nothing else
//   TFactorNode    from file version 91 the TExpression form, then name (string), signal (a
//                  TPinName object), pin index as a word with 10000 added when inverted
//   TEquationNode  rhs (a TExpression), then lhs (a TFactorNode)
//
// The older tree form has no class tags; every node is a kind word (non-zero a factor) and a
// body (ReadExpressionNode):
//   TExpression    left flag (word), left node when the flag is set, right flag, right node
//                  when set, the inversion (word, non-zero inverted), the operator character
//                  in the low byte of a word; also the form of a constant
//   TFactorNode    name (word length, then its bytes), a word read and dropped, pin index as a
//                  word with 10000 added when inverted
#include <cstdint>
#include <string>

#include "platform/Archive.h"
#include "skemora/CElementInList.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CDigitalModel;
class CMyObArray;
class TPinName;

class TExpression : public CElementInList {
  SKEMORA_DECLARE_CLASS(TExpression)

 public:
  TExpression() = default;
  // An operator node over the two children, which it retains (either may be null).
  TExpression(TExpression* left, TExpression* right, char op);
  // A copy with clones of the children.
  TExpression(const TExpression& other);
  TExpression& operator=(const TExpression&) = delete;
  ~TExpression() override;

  CElementInList* Clone() const override { return new TExpression(*this); }
  void Serialize(platform::Archive& ar) override;
  // Reads the node's body of the older tree form into this node; depth is the node's depth in
  // the tree (1 for the root).
  virtual void ReadArchive(platform::Archive& ar, int depth = 1);

  // The node's level on the model's pins. "*" and "&" are AND, "+" OR, "$" XOR, "#" OR in
  // the SIM style (pldType 3) and XOR in the PALASM style (2). A missing child or another
  // operator gives -1.
  virtual std::int32_t Evaluate(const CDigitalModel& model, std::int32_t pldType) const;
  // The operations below reach every factor of the tree, left child first.
  // Pin index of each factor = the index of its bound signal name.
  virtual void ResolvePinIndex(const CMyObArray& names);
  // A factor naming a macrocell (any letter case) reads its output: "name.Q".
  virtual void QualifyFeedbackNames(const CMyObArray& macrocells);
  // A factor "X.EXT" makes a cleared macrocell X unless one of that exact name is there.
  virtual void CreateMacrocellsFromNames(CMyObArray& macrocells);
  // Each factor takes the signal name of its exact text, appended to the list when missing.
  virtual void BindSignalNames(CMyObArray& names);

  TExpression* Left() const { return left_; }
  TExpression* Right() const { return right_; }
  // The child retained; the one it replaces released.
  void SetLeft(TExpression* node);
  void SetRight(TExpression* node);

  // "*", "&", "+", "$", "#"; 0 in leaves.
  char op = 0;
  // The node's value is inverted after it is computed.
  std::int32_t inverted = 0;

 protected:
  // The tree's level after the node's own inversion.
  std::int32_t Inverted(std::int32_t level) const;

 private:
  TExpression* left_ = nullptr;
  TExpression* right_ = nullptr;
};

class TConstantNode : public TExpression {
  SKEMORA_DECLARE_CLASS(TConstantNode)

 public:
  TConstantNode() = default;
  explicit TConstantNode(std::int32_t v) : value(v) {}
  TConstantNode(const TConstantNode& other) = default;

  CElementInList* Clone() const override { return new TConstantNode(*this); }
  void Serialize(platform::Archive& ar) override;

  std::int32_t Evaluate(const CDigitalModel& model, std::int32_t pldType) const override;
  void ResolvePinIndex(const CMyObArray&) override {}
  void QualifyFeedbackNames(const CMyObArray&) override {}
  void CreateMacrocellsFromNames(CMyObArray&) override {}
  void BindSignalNames(CMyObArray&) override {}

  // 0 or 1; -1 in a new node.
  std::int32_t value = -1;
};

class TFactorNode : public TExpression {
  SKEMORA_DECLARE_CLASS(TFactorNode)

 public:
  TFactorNode() = default;
  explicit TFactorNode(std::string signalName) : name(std::move(signalName)) {}
  // A copy with its own copy of the signal name and the same pin index.
  TFactorNode(const TFactorNode& other);
  ~TFactorNode() override;

  CElementInList* Clone() const override { return new TFactorNode(*this); }
  void Serialize(platform::Archive& ar) override;
  void ReadArchive(platform::Archive& ar, int depth = 1) override;

  // The input level of the pin at the pin index (-1 without one).
  std::int32_t Evaluate(const CDigitalModel& model, std::int32_t pldType) const override;
  void ResolvePinIndex(const CMyObArray& names) override;
  void QualifyFeedbackNames(const CMyObArray& macrocells) override;
  void CreateMacrocellsFromNames(CMyObArray& macrocells) override;
  void BindSignalNames(CMyObArray& names) override;

  // Left-hand sides: a factor naming a macrocell (any letter case) drives its data,
  // "name.D".
  void QualifyRegisterInput(const CMyObArray& macrocells);
  // The pin at the pin index gets the value (inverted when the factor is) as its output
  // level, with strong strength. Nothing without the pin.
  void Assign(const CDigitalModel& model, std::int32_t value) const;

  TPinName* Signal() const { return signal_; }
  // The name retained; the one it replaces released.
  void SetSignal(TPinName* signal);
  // The pin index and inversion of a stored word (10000 added when inverted).
  void SetStoredPinIndex(std::int16_t stored);

  // As written (possibly with an extension, "Q1.D").
  std::string name;
  // The model pin carrying the signal; -1 before resolution.
  std::int16_t pinIndex = -1;

 private:
  TPinName* signal_ = nullptr;
};

class TEquationNode : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(TEquationNode)

 public:
  TEquationNode() = default;
  // Retains both (either may be null).
  TEquationNode(TFactorNode* lhs, TExpression* rhs);
  // A copy with clones of both sides.
  TEquationNode(const TEquationNode& other);
  TEquationNode& operator=(const TEquationNode&) = delete;
  ~TEquationNode() override;

  void Serialize(platform::Archive& ar) override;

  // The right-hand side's level assigned to the left-hand side's pin; nothing without a
  // right-hand side.
  void Evaluate(const CDigitalModel& model, std::int32_t pldType) const;
  void ResolvePinIndices(const CMyObArray& names);

  TFactorNode* Lhs() const { return lhs_; }
  TExpression* Rhs() const { return rhs_; }
  void SetLhs(TFactorNode* node);
  void SetRhs(TExpression* node);

 private:
  TFactorNode* lhs_ = nullptr;
  TExpression* rhs_ = nullptr;
};

// Reads one node of the older tree form with its kind word: a new factor or expression node
// that has read its body, which the caller owns (reference count 0). A tree deeper than the
// archive's limit (Archive::kMaxDepth) is refused with the archive's too-deep error; a failure
// leaves nothing behind.
TExpression* ReadExpressionNode(platform::Archive& ar, int depth = 1);

// One token of an equation as the reader cuts it from the text. No class record of its own:
// it is never stored.
class TEquationToken : public CElementInList {
 public:
  enum Kind : std::int32_t {
    kOperand = 0,
    kBinary = 2,
    kUnary = 3,
    kAssignment = 4,
    kLeftParenthesis = 5,
    kRightParenthesis = 6,
    kEndOfStatement = 7,
  };

  TEquationToken() = default;
  TEquationToken(const TEquationToken&) = delete;
  TEquationToken& operator=(const TEquationToken&) = delete;
  // Releases its node once.
  ~TEquationToken() override;

  TExpression* Node() const { return m_node; }
  // The node retained; the one it replaces released.
  void SetNode(TExpression* node);

  std::int32_t m_kind = kOperand;
  // Operands: the word as scanned, whole.
  std::string m_text;
  // Operator, parenthesis and assignment characters; a blank otherwise.
  char m_operator = ' ';
  // The line the token was read on, for the messages of the conversion.
  int m_line = 1;

 private:
  TExpression* m_node = nullptr;
};

}  // namespace skemora
