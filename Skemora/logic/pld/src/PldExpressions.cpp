/*
 * Holds and evaluates the expression trees of the equations. Before an evaluation the names are
 * worked through in order: feedback names are qualified, macrocells are made from dotted names,
 * names are bound to shared signals, and pin indices are taken from those signals. Evaluation then
 * reads the pins' logicLevel from the leaves up, with -1 for unknown, and the left side writes
 * outputLevel. Nodes are reference counted through Hold, and trees can be read in the current
 * archive form or in an older one without object references.
 */
#include "skemora/PldExpressions.h"

#include "platform/Text.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CMyObArray.h"
#include "skemora/LogicLevels.h"
#include "skemora/ModelContext.h"
#include "skemora/PldMacrocells.h"
#include "skemora/TModelPin.h"
#include "skemora/TPinName.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TExpression, "CElementInList")
SKEMORA_IMPLEMENT_CLASS(TConstantNode, "TExpression")
SKEMORA_IMPLEMENT_CLASS(TFactorNode, "TExpression")
SKEMORA_IMPLEMENT_CLASS(TEquationNode, "CObject")

namespace {

// The factor form before this file version holds no TExpression part.
constexpr int kFactorExpressionVersion = 91;
// Added to a stored pin index when the factor is inverted.
constexpr int kInvertedPinOffset = 10000;

// Levels other than 0 and 1 count as unknown, -1.
std::int32_t Known(std::int32_t level) { return level == 0 || level == 1 ? level : -1; }

template <class T>
void Hold(T*& slot, T* node) {
  if (node == slot) return;
  // The new node is retained before the old one is released, because the new one may be held only
  // by the old one, as when a node is replaced by its own child.
  if (node) node->Retain();
  if (slot) slot->Release();
  slot = node;
}

template <class T>
T* CloneOf(const T* node) {
  return node ? static_cast<T*>(node->Clone()) : nullptr;
}

// A child of a node being read. Trees share no nodes below their roots, so a child is always
// a new object: a reference to one read before would let a file make a loop or a tree whose
// evaluation never ends (every level naming the one below twice).
TExpression* ReadChild(platform::Archive& ar) {
  // Taken before the read, so that the error names the place where the child begins.
  const std::size_t at = ar.Position();
  TExpression* node = ReadObjectOf<TExpression>(ar);
  if (node && !ar.LastObjectWasNew()) {
    ar.ReturnReference(node);
    throw platform::ArchiveError(platform::ArchiveError::Cause::BadIndex,
                                 "expression node shared inside a tree", at);
  }
  return node;
}

// A 0 on either side decides the result even when the other side is unknown; 1 with unknown stays
// unknown.
std::int32_t And(std::int32_t a, std::int32_t b) {
  if (a == 0 || b == 0) return 0;
  return a == 1 && b == 1 ? 1 : -1;
}
// Here a 1 decides, so 1 with unknown is 1 and 0 with unknown is unknown.
std::int32_t Or(std::int32_t a, std::int32_t b) {
  if (a == 1 || b == 1) return 1;
  return a == 0 && b == 0 ? 0 : -1;
}
// No single input decides an exclusive or, so one unknown side makes the result unknown.
std::int32_t Xor(std::int32_t a, std::int32_t b) { return a < 0 || b < 0 ? -1 : a ^ b; }

}  // namespace

// TExpression

TExpression::TExpression(TExpression* left, TExpression* right, char oper) : op(oper) {
  SetLeft(left);
  SetRight(right);
}

// The children are cloned, not shared, so that binding or renaming in the copy leaves the source
// tree alone.
TExpression::TExpression(const TExpression& other)
    : CElementInList(other), op(other.op), inverted(other.inverted) {
  SetLeft(CloneOf(other.left_));
  SetRight(CloneOf(other.right_));
}

TExpression::~TExpression() {
  SetLeft(nullptr);
  SetRight(nullptr);
}

void TExpression::SetLeft(TExpression* node) { Hold(left_, node); }
void TExpression::SetRight(TExpression* node) { Hold(right_, node); }

void TExpression::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteByte(static_cast<std::uint8_t>(op));
    ar.WriteLong(inverted);
    ar.WriteObject(left_);
    ar.WriteObject(right_);
    return;
  }
  // Fields are read in the order in which they are written: operator, inversion, left, right.
  op = static_cast<char>(ar.ReadByte());
  inverted = ar.ReadLong();
  SetLeft(ReadChild(ar));
  SetRight(ReadChild(ar));
}

std::int32_t TExpression::Inverted(std::int32_t level) const {
  return inverted ? LogicNot(level) : level;
}

std::int32_t TExpression::Evaluate(const CDigitalModel& model, std::int32_t pldType) const {
  // An inner node needs both children; with one missing the result is unknown.
  if (!left_ || !right_) return -1;
  const std::int32_t a = left_->Evaluate(model, pldType);
  const std::int32_t b = right_->Evaluate(model, pldType);
  std::int32_t result = -1;
  switch (op) {
    case '*':
    case '&':
      result = And(a, b);
      break;
    case '+':
      result = Or(a, b);
      break;
    case '$':
      result = Xor(a, b);
      break;
    // The same character has two meanings: with both sides at 1 it gives 1 for type 3 and 0 for
    // type 2. For other types the result stays unknown.
    case '#':
      if (pldType == 3)
        result = Or(a, b);
      else if (pldType == 2)
        result = Xor(a, b);
      break;
    default:
      break;
  }
  return Inverted(result);
}

// This and the three walks below only pass the call on to the children. The work is done in the
// overrides of TFactorNode, and a node without children ends the walk.
void TExpression::ResolvePinIndex(const CMyObArray& names) {
  if (left_) left_->ResolvePinIndex(names);
  if (right_) right_->ResolvePinIndex(names);
}

void TExpression::QualifyFeedbackNames(const CMyObArray& macrocells) {
  if (left_) left_->QualifyFeedbackNames(macrocells);
  if (right_) right_->QualifyFeedbackNames(macrocells);
}

void TExpression::CreateMacrocellsFromNames(CMyObArray& macrocells) {
  if (left_) left_->CreateMacrocellsFromNames(macrocells);
  if (right_) right_->CreateMacrocellsFromNames(macrocells);
}

void TExpression::BindSignalNames(CMyObArray& names) {
  if (left_) left_->BindSignalNames(names);
  if (right_) right_->BindSignalNames(names);
}

// TConstantNode

void TConstantNode::Serialize(platform::Archive& ar) {
  // The inversion is not part of the form: it goes into the value, so "!0" still drives 1.
  if (ar.IsStoring()) {
    ar.WriteLong(Inverted(value));
    return;
  }
  value = ar.ReadLong();
  // The stored value already contains the inversion, so a mark left standing would apply it a
  // second time.
  inverted = 0;
}

std::int32_t TConstantNode::Evaluate(const CDigitalModel&, std::int32_t) const {
  // A value other than 0 or 1 read from a file counts as unknown.
  return Inverted(Known(value));
}

// TFactorNode

namespace {

// The whole name is compared, in any letter case, so a name that already has an extension does not
// match a cell's plain name.
bool MacrocellNamed(const CMyObArray& macrocells, std::string_view name) {
  for (CElementInList* element : macrocells.Slots()) {
    const auto* cell = dynamic_cast<const TFFpla*>(element);
    if (cell && platform::IEquals(cell->name, name)) return true;
  }
  return false;
}

}  // namespace

TFactorNode::TFactorNode(const TFactorNode& other)
    : TExpression(other), name(other.name), pinIndex(other.pinIndex) {
  SetSignal(CloneOf(other.signal_));
}

TFactorNode::~TFactorNode() { SetSignal(nullptr); }

void TFactorNode::SetSignal(TPinName* signal) { Hold(signal_, signal); }

void TFactorNode::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    // From that version on the inversion is stored twice, in the TExpression part and in the pin
    // index. Older files have only the index: an inverted factor on pin 12 is stored as 10012.
    if (Context().fileVersionWritten >= kFactorExpressionVersion) TExpression::Serialize(ar);
    ar.WriteString(name);
    ar.WriteObject(signal_);
    ar.WriteShort(static_cast<std::int16_t>(pinIndex + (inverted ? kInvertedPinOffset : 0)));
    return;
  }
  if (Context().fileVersionRead >= kFactorExpressionVersion) TExpression::Serialize(ar);
  name = ar.ReadString();
  SetSignal(ReadObjectOf<TPinName>(ar));
  SetStoredPinIndex(ar.ReadShort());
}

void TFactorNode::SetStoredPinIndex(std::int16_t stored) {
  // An inverted factor of no pin (-1) is stored as 9999 and one of pin 0 as 10000; no device
  // has thousands of pins.
  if (stored >= kInvertedPinOffset - 1) {
    pinIndex = static_cast<std::int16_t>(stored - kInvertedPinOffset);
    inverted = 1;
  } else {
    // The inversion mark is left as it is, since the TExpression part may have set it just before.
    pinIndex = stored;
  }
}

// In the older form a factor has no children and no operator, only its name and pin index, so the
// base class's reading is not called.
void TFactorNode::ReadArchive(platform::Archive& ar, int) {
  const std::uint16_t length = ar.ReadWord();
  name = ar.ReadBytes(length);
  ar.ReadWord();  // not kept
  SetStoredPinIndex(ar.ReadShort());
}

// The older tree form

void TExpression::ReadArchive(platform::Archive& ar, int depth) {
  // Each child is preceded by a flag; zero means that there is no child and nothing follows for
  // it.
  if (ar.ReadShort() != 0) SetLeft(ReadExpressionNode(ar, depth + 1));
  if (ar.ReadShort() != 0) SetRight(ReadExpressionNode(ar, depth + 1));
  inverted = ar.ReadShort() != 0 ? 1 : 0;
  // The operator takes up a word in this form, and only its low byte is used.
  op = static_cast<char>(ar.ReadWord() & 0xFF);
}

TExpression* ReadExpressionNode(platform::Archive& ar, int depth) {
  // The nodes nest without object references, so the archive's own depth guard never sees
  // them.
  if (depth > platform::Archive::kMaxDepth)
    throw platform::ArchiveError(platform::ArchiveError::Cause::TooDeep,
                                 "expression tree nested too deeply", ar.Position());
  TExpression* node = nullptr;
  if (ar.ReadShort() != 0)
    node = new TFactorNode;
  else
    node = new TExpression;
  try {
    node->ReadArchive(ar, depth);
  } catch (...) {
    // Nothing holds the node yet, so it is deleted here; its destructor releases the children read
    // so far.
    delete node;
    throw;
  }
  // Returned without a reference: the caller has to hold it, as SetLeft and SetRight do.
  return node;
}

std::int32_t TFactorNode::Evaluate(const CDigitalModel& model, std::int32_t) const {
  // A factor without a pin reads as unknown.
  const TModelPin* pin = model.GetLogicPin(pinIndex);
  return Inverted(pin ? Known(pin->logicLevel) : -1);
}

void TFactorNode::ResolvePinIndex(const CMyObArray&) {
  // Needs the signal set by BindSignalNames and the index of that signal; without a signal the
  // factor has no pin.
  pinIndex = static_cast<std::int16_t>(signal_ ? signal_->index : -1);
}

void TFactorNode::QualifyFeedbackNames(const CMyObArray& macrocells) {
  // Q1 becomes Q1.Q when there is a cell Q1. A second call changes nothing, as Q1.Q is not the
  // cell's name; this matters because equations of one statement share their right-hand tree. It
  // has to come before BindSignalNames, which looks for the final name.
  if (MacrocellNamed(macrocells, name)) name += ".Q";
}

void TFactorNode::QualifyRegisterInput(const CMyObArray& macrocells) {
  if (MacrocellNamed(macrocells, name)) name += ".D";
}

// Q1.D and Q1.CLK both have the base Q1 and make one cell between them. Names without a dot make
// none.
void TFactorNode::CreateMacrocellsFromNames(CMyObArray& macrocells) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return;
  const std::string_view base = std::string_view(name).substr(0, dot);
  for (CElementInList* element : macrocells.Slots()) {
    const auto* cell = dynamic_cast<const TFFpla*>(element);
    if (cell && cell->name == base) return;
  }
  auto* cell = new TFFpla;
  // Clear empties the name too, so it comes before the name is set.
  cell->Clear();
  cell->name = std::string(base);
  // This reference is the list's own.
  cell->Retain();
  cell->SetListIndex(macrocells.Add(cell));
}

// Factors of the same name share one signal and so end up on one pin. A new signal gets two
// references, one for the list and one from SetSignal.
void TFactorNode::BindSignalNames(CMyObArray& names) {
  for (CElementInList* element : names.Slots()) {
    auto* signal = dynamic_cast<TPinName*>(element);
    if (signal && signal->name == name) {
      SetSignal(signal);
      return;
    }
  }
  auto* signal = new TPinName(name);
  signal->Retain();
  signal->SetListIndex(names.Add(signal));
  SetSignal(signal);
}

void TFactorNode::Assign(const CDigitalModel& model, std::int32_t level) const {
  TModelPin* pin = model.GetLogicPin(pinIndex);
  if (!pin) return;
  // Only outputLevel is written, while factors read logicLevel, so an assignment alone does not
  // change what later equations in the same pass see. An inverted left side drives the opposite
  // level.
  pin->outputLevel = inverted ? LogicNot(level) : level;
  pin->outputStrength = 3;
}

// TEquationNode

TEquationNode::TEquationNode(TFactorNode* lhs, TExpression* rhs) {
  SetLhs(lhs);
  SetRhs(rhs);
}

TEquationNode::TEquationNode(const TEquationNode& other) : platform::ArchiveObject(other) {
  // Each copied equation gets a tree of its own, even where the source equations shared one.
  SetLhs(CloneOf(other.lhs_));
  SetRhs(CloneOf(other.rhs_));
}

TEquationNode::~TEquationNode() {
  SetLhs(nullptr);
  SetRhs(nullptr);
}

void TEquationNode::SetLhs(TFactorNode* node) { Hold(lhs_, node); }
void TEquationNode::SetRhs(TExpression* node) { Hold(rhs_, node); }

void TEquationNode::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteObject(rhs_);
    ar.WriteObject(lhs_);
    return;
  }
  // Unlike a child inside a tree, the root may be a reference to a tree already read, since
  // equations of one statement share their right side.
  SetRhs(ReadObjectOf<TExpression>(ar));
  SetLhs(ReadObjectOf<TFactorNode>(ar));
}

void TEquationNode::Evaluate(const CDigitalModel& model, std::int32_t pldType) const {
  // An equation without a right side leaves its pin untouched.
  if (!rhs_) return;
  const std::int32_t level = rhs_->Evaluate(model, pldType);
  if (lhs_) lhs_->Assign(model, level);
}

void TEquationNode::ResolvePinIndices(const CMyObArray& names) {
  if (rhs_) rhs_->ResolvePinIndex(names);
  if (lhs_) lhs_->ResolvePinIndex(names);
}

// TEquationToken

TEquationToken::~TEquationToken() { SetNode(nullptr); }

void TEquationToken::SetNode(TExpression* node) { Hold(m_node, node); }

}  // namespace skemora
