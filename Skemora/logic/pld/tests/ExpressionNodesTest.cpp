// The expression trees' own operations: the renamings of macrocell names, macrocells made
// from extended names, name binding, clones and their signal names, and the reader's tokens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PldTestSupport.h"
#include "platform/TestSupport.h"

namespace skemora {
namespace {

using pldtest::BindAndPin;
using pldtest::EvaluateEquations;
using pldtest::PinNamed;
using pldtest::ReadText;
using pldtest::SetInput;

// The factors of a tree, left first.
void Factors(TExpression* node, std::vector<TFactorNode*>& out) {
  // An absent child ends the recursion, so the null Left() or Right() of a leaf needs no check by
  // the caller.
  if (!node) return;
  if (auto* factor = dynamic_cast<TFactorNode*>(node)) out.push_back(factor);
  Factors(node->Left(), out);
  Factors(node->Right(), out);
}

// The names come in Factors' order, which is text order for these trees, so a test can compare the
// whole list at once.
std::vector<std::string> FactorNames(TExpression* node) {
  std::vector<TFactorNode*> factors;
  Factors(node, factors);
  std::vector<std::string> names;
  for (TFactorNode* f : factors) names.push_back(f->name);
  return names;
}

TEST(ExpressionNodes, MacrocellNamesAreQualifiedOnBothSides) {
  auto read = ReadText("Q1 = q1 * A + Q10", 0);
  read.model->AddMacrocell(new TFFpla)->name = "Q1";
  const TEquationNode& equation = *read.model->equations[0];
  // "q1" matches the macrocell "Q1" without regard to case and keeps its own spelling as "q1.Q".
  // "Q10" stays as it is, because the whole name has to match and not just its start.
  equation.Rhs()->QualifyFeedbackNames(read.model->macrocells);
  equation.Lhs()->QualifyRegisterInput(read.model->macrocells);
  EXPECT_EQ(FactorNames(equation.Rhs()), (std::vector<std::string>{"q1.Q", "A", "Q10"}));
  EXPECT_EQ(equation.Lhs()->name, "Q1.D");
}

TEST(ExpressionNodes, ExtendedNamesMakeOneMacrocellEach) {
  auto read = ReadText("Q2.D = A * Q3.Q\r\nQ2.CLK = B\r\nY = Q2.Q\r\nq2.OE = C", 0);
  ASSERT_EQ(read.model->equations.size(), 4u);
  for (const auto& equation : read.model->equations) {
    // The left side goes first, and that fixes the order expected below: Q2 from "Q2.D", then Q3
    // from its right side. "Q2.CLK" and "Q2.Q" find Q2 already there, and names without an
    // extension, such as A or Y, add nothing.
    equation->Lhs()->CreateMacrocellsFromNames(read.model->macrocells);
    equation->Rhs()->CreateMacrocellsFromNames(read.model->macrocells);
  }
  std::vector<std::string> names;
  for (CElementInList* element : read.model->macrocells.Slots()) {
    const auto* cell = dynamic_cast<TFFpla*>(element);
    ASSERT_NE(cell, nullptr);
    names.push_back(cell->name);
    EXPECT_EQ(cell->value, 0);
    EXPECT_EQ(cell->latchMode, 0);
  }
  // Bases compare exactly: "q2" is a macrocell of its own.
  EXPECT_EQ(names, (std::vector<std::string>{"Q2", "Q3", "q2"}));
}

TEST(ExpressionNodes, BindingAppendsEachNameOnce) {
  auto read = ReadText("Y = A * A + B\r\nZ = B * Y", 0);
  BindAndPin(*read.model);
  std::vector<std::string> names;
  for (CElementInList* element : read.model->signalNames.Slots())
    names.push_back(dynamic_cast<TPinName*>(element)->name);
  // The left side is bound before the right, equation by equation. The second equation adds only
  // Z, since B and Y are already in the list.
  EXPECT_EQ(names, (std::vector<std::string>{"Y", "A", "B", "Z"}));
  std::vector<TFactorNode*> factors;
  Factors(read.model->equations[0]->Rhs(), factors);
  ASSERT_EQ(factors.size(), 3u);
  // Both uses of A point at the same signal object, not at two objects of equal name.
  EXPECT_EQ(factors[0]->Signal(), factors[1]->Signal());
  EXPECT_EQ(factors[0]->Signal(), read.model->signalNames.GetElement(1));
  EXPECT_EQ(factors[0]->pinIndex, 1);
  EXPECT_EQ(factors[2]->pinIndex, 2);
  EXPECT_EQ(read.model->equations[1]->Lhs()->pinIndex, 3);
}

TEST(ExpressionNodes, CloneEvaluatesLikeTheOriginalWithItsOwnNames) {
  auto read = ReadText("/Y = !(A * B) $ C + 1 * 0", 0);
  BindAndPin(*read.model);
  const TEquationNode& original = *read.model->equations[0];
  // The copy gets nodes and signal names of its own, but it is evaluated against the same model,
  // so the pin indexes must carry over unchanged.
  TEquationNode copy(original);
  ASSERT_NE(copy.Rhs(), original.Rhs());
  std::vector<TFactorNode*> mine, theirs;
  Factors(copy.Rhs(), mine);
  Factors(original.Rhs(), theirs);
  ASSERT_EQ(mine.size(), theirs.size());
  for (std::size_t i = 0; i < mine.size(); ++i) {
    EXPECT_NE(mine[i], theirs[i]);
    // Asserted before the next lines read through the pointer; a clone that lost its binding stops
    // the test here.
    ASSERT_NE(mine[i]->Signal(), nullptr);
    EXPECT_NE(mine[i]->Signal(), theirs[i]->Signal());
    EXPECT_EQ(mine[i]->Signal()->name, theirs[i]->Signal()->name);
    EXPECT_EQ(mine[i]->pinIndex, theirs[i]->pinIndex);
  }
  EXPECT_EQ(copy.Lhs()->inverted, 1);
  const TModelPin* y = PinNamed(*read.model, "Y");
  // The three low bits cover each input combination: bits = 5 gives A = 1, B = 0, C = 1.
  for (int bits = 0; bits < 8; ++bits) {
    SetInput(*read.model, "A", bits & 1);
    SetInput(*read.model, "B", (bits >> 1) & 1);
    SetInput(*read.model, "C", (bits >> 2) & 1);
    original.Evaluate(*read.model, read.model->pldType);
    // Both equations write to the same pin, so the original's result has to be saved before the
    // copy overwrites it.
    const int expected = y->outputLevel;
    copy.Evaluate(*read.model, read.model->pldType);
    EXPECT_EQ(y->outputLevel, expected) << bits;
  }
  // The original's names die with the model, the copy's with the copy.
  read.model.reset();
  EXPECT_EQ(mine[0]->Signal()->name, "A");
}

TEST(ExpressionNodes, MissingChildOrUnknownOperatorIsUnknown) {
  TPLDmodel model;
  auto* one = new TConstantNode(1);
  // The node on the stack takes over the children made with new; they must not be deleted here as
  // well.
  TExpression half(one, nullptr, '*');
  EXPECT_EQ(half.Evaluate(model, 3), -1);
  TExpression odd(new TConstantNode(1), new TConstantNode(1), '?');
  EXPECT_EQ(odd.Evaluate(model, 3), -1);
  // Inverting an unknown leaves it unknown: -1 must not turn into a level.
  odd.inverted = 1;
  EXPECT_EQ(odd.Evaluate(model, 3), -1);
  TExpression hash(new TConstantNode(1), new TConstantNode(0), '#');
  EXPECT_EQ(hash.Evaluate(model, 3), 1);
  EXPECT_EQ(hash.Evaluate(model, 2), 1);
  EXPECT_EQ(hash.Evaluate(model, 0), -1);  // a table format has no "#"
  TEquationNode empty(new TFactorNode("Y"), nullptr);
  empty.Evaluate(model, 3);  // nothing to assign, nothing happens
}

TEST(EquationTokens, StartBlankAndDropOnlyTheirOwnReference) {
  auto token = std::make_unique<TEquationToken>();
  EXPECT_EQ(token->m_operator, ' ');
  EXPECT_EQ(token->Node(), nullptr);
  EXPECT_TRUE(token->m_text.empty());
  EXPECT_EQ(token->GetRuntimeClass().name, "CElementInList");

  auto* factor = new TFactorNode("A");
  token->SetNode(factor);
  // The factor is now held twice, by the token and by the tree. A new node therefore starts with a
  // count of 0, and each holder adds one.
  auto* tree = new TExpression(factor, new TConstantNode(1), '*');
  // The tree itself has no holder yet; this reference is the one that the Release() below gives
  // back.
  tree->Retain();
  EXPECT_EQ(factor->GetRefCount(), 2);
  token.reset();
  // Destroying the token takes away one reference only, so the tree can still use the factor.
  EXPECT_EQ(factor->GetRefCount(), 1);
  EXPECT_EQ(tree->Left(), factor);
  EXPECT_EQ(factor->name, "A");
  tree->Release();  // the last reference: the tree and its leaves go (the sanitizer build checks)

  auto lone = std::make_unique<TEquationToken>();
  lone->SetNode(new TConstantNode(0));
  lone.reset();  // the node goes with it
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

TEST(PldModel, CopyOwnsItsMacrocellsNamesAndEquations) {
  auto read = pldtest::ReadText("Y = A * B", 0);
  BindAndPin(*read.model);
  TFFpla* cell = read.model->AddMacrocell(new TFFpla);
  cell->name = "Q1";
  // The first call marks the D link as used, the second stores its pin index.
  cell->LinkByExtension("D");
  cell->LinkPinByExtension("D", 0);
  read.model->table.rows = 4;
  std::unique_ptr<CElementInList> clone(read.model->Clone());
  auto* copy = dynamic_cast<TPLDmodel*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->pldType, TPLDmodel::kPalasmEquations);
  EXPECT_EQ(copy->table.rows, 4);
  ASSERT_EQ(copy->macrocells.GetSize(), 1);
  auto* copiedCell = dynamic_cast<TFFpla*>(copy->macrocells.GetElement(0));
  EXPECT_NE(copiedCell, cell);
  // A copied cell has to point at its new model; the old owner is destroyed further down.
  EXPECT_EQ(copiedCell->owner, copy);
  // A macrocell's own Clone() comes without links, so copying a model has to bring them over in
  // addition.
  EXPECT_EQ(copiedCell->links[TFFpla::D].used, 1);
  ASSERT_EQ(copy->signalNames.GetSize(), 3);
  EXPECT_NE(copy->signalNames.GetElement(0), read.model->signalNames.GetElement(0));
  ASSERT_EQ(copy->equations.size(), 1u);
  EXPECT_NE(copy->equations[0]->Rhs(), read.model->equations[0]->Rhs());
  // From here on "cell" dangles too, as the macrocell belonged to the model; only "copy" may be
  // used.
  read.model.reset();  // the copy stands alone
  SetInput(*copy, "A", 1);
  SetInput(*copy, "B", 1);
  EvaluateEquations(*copy);
  EXPECT_EQ(PinNamed(*copy, "Y")->outputLevel, 1);
  copy->ClearCompiled();
  EXPECT_TRUE(copy->equations.empty());
  // One sum stands for three checks: macrocells, signal names and table rows must all be gone.
  EXPECT_EQ(copy->macrocells.GetSize() + copy->signalNames.GetSize() + copy->table.rows, 0);
}

}  // namespace
}  // namespace skemora
