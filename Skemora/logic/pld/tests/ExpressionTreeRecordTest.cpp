// The older archive form of equation trees, read from the test writer's bytes: node bodies,
// a tree that evaluates as the one read from the same equation's text, and the depth limit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LegacyWriter.h"
#include "PldTestSupport.h"
#include "platform/Archive.h"
#include "skemora/PldExpressions.h"

namespace skemora {
namespace {

using legacytest::TreeNode;
using legacytest::WriteTree;

struct NodeDeleter {
  void operator()(TExpression* node) const { delete node; }
};
using Node = std::unique_ptr<TExpression, NodeDeleter>;

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

TEST(ExpressionTreeRecord, AFactorNodeReadsItsNameDropsAWordAndTakesItsValue) {
  platform::Archive in(Bytes({0x01, 0x00, 0x02, 0x00, 'A', 'B', 0x00, 0x00, 0x03, 0x00}));
  Node node(ReadExpressionNode(in));
  auto* factor = dynamic_cast<TFactorNode*>(node.get());
  ASSERT_NE(factor, nullptr);
  EXPECT_EQ(factor->name, "AB");
  EXPECT_EQ(factor->pinIndex, 3);
  EXPECT_EQ(factor->inverted, 0);
  EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(ExpressionTreeRecord, AnExpressionNodeWithoutChildrenReadsEightBytesAfterItsKind) {
  platform::Archive in(
      Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, '+', 0x00, 0xEE, 0xEE}));
  Node node(ReadExpressionNode(in));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(dynamic_cast<TFactorNode*>(node.get()), nullptr);
  EXPECT_EQ(node->Left(), nullptr);
  EXPECT_EQ(node->Right(), nullptr);
  EXPECT_EQ(node->op, '+');
  EXPECT_EQ(node->inverted, 1);
  EXPECT_EQ(in.BytesLeft(), 2u);
}

// "Y = A * !B" as the old form holds it, against the tree the reader makes of the text.
TEST(ExpressionTreeRecord, ATreeEvaluatesAsTheEquationTextsTree) {
  auto read = pldtest::ReadText("Y = A * !B", 0);
  ASSERT_FALSE(read.failed);
  pldtest::BindAndPin(*read.model);
  TEquationNode& equation = *read.model->equations.front();

  const TreeNode a{true, "A"};
  TreeNode b{true, "B"};
  b.inverted = true;
  TreeNode product;
  product.op = '*';
  product.left = &a;
  product.right = &b;
  platform::Archive out;
  WriteTree(out, product);
  platform::Archive in(out.Bytes());
  TExpression* tree = ReadExpressionNode(in);
  ASSERT_NE(tree, nullptr);
  tree->Retain();  // held here while the equation takes it in turn
  EXPECT_EQ(in.BytesLeft(), 0u);
  tree->BindSignalNames(read.model->signalNames);
  tree->ResolvePinIndex(read.model->signalNames);

  TExpression* fromText = equation.Rhs();
  fromText->Retain();
  for (int bits = 0; bits < 4; ++bits) {
    pldtest::SetInput(*read.model, "A", bits & 1);
    pldtest::SetInput(*read.model, "B", bits >> 1);
    equation.SetRhs(fromText);
    pldtest::EvaluateEquations(*read.model);
    const int expected = pldtest::PinNamed(*read.model, "Y")->outputLevel;
    EXPECT_EQ(expected, (bits & 1) & !(bits >> 1));
    equation.SetRhs(tree);
    pldtest::EvaluateEquations(*read.model);
    EXPECT_EQ(pldtest::PinNamed(*read.model, "Y")->outputLevel, expected) << bits;
  }
  equation.SetRhs(fromText);
  fromText->Release();
  tree->Release();

  // Every cut of the bytes is refused and leaves nothing behind.
  for (std::size_t n = 0; n < out.Bytes().size(); ++n) {
    platform::Archive cut(out.Bytes().substr(0, n));
    EXPECT_THROW(ReadExpressionNode(cut), platform::ArchiveError) << n;
  }
}

// The nodes nest without object references, so the reader counts the depth itself.
TEST(ExpressionTreeRecord, ALeftChainDeeperThanTheArchivesLimitIsRefused) {
  const auto chain = [](int nodes) {
    platform::Archive ar;
    for (int i = 1; i < nodes; ++i) {
      ar.WriteShort(0);  // an expression node
      ar.WriteShort(1);  // with a left child
    }
    WriteTree(ar, TreeNode{true, "A"});
    for (int i = 1; i < nodes; ++i) {
      ar.WriteShort(0);  // no right child
      ar.WriteShort(0);
      ar.WriteWord('*');
    }
    return ar.Bytes();
  };
  platform::Archive deepest(chain(platform::Archive::kMaxDepth));
  Node read(ReadExpressionNode(deepest));
  EXPECT_NE(read, nullptr);
  EXPECT_EQ(deepest.BytesLeft(), 0u);

  platform::Archive tooDeep(chain(platform::Archive::kMaxDepth + 1));
  try {
    ReadExpressionNode(tooDeep);
    ADD_FAILURE() << "read a tree deeper than the limit";
  } catch (const platform::ArchiveError& e) {
    EXPECT_EQ(e.cause(), platform::ArchiveError::Cause::TooDeep);
  }
}

}  // namespace
}  // namespace skemora
