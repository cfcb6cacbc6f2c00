// The bound reader of a signal's newest sample, as the meters read it after every block.
#include <gtest/gtest.h>

#include "zantrax/expressions/testing/RecordingFunction.h"
#include "zantrax/results/NewestSampleReader.h"
#include "zantrax/results/signals.h"

using namespace zantrax;
using zantrax::testing::RecordingFunction;

namespace {

TQVSignal* NewSignal(const char* title, std::initializer_list<double> samples = {}) {
  auto* s = new TQVSignal(title, title);
  s->Retain();
  for (double x : samples) s->AddReal(x);
  return s;
}

CComplexVector* VectorOf(std::initializer_list<double> samples) {
  auto* v = new CComplexVector(static_cast<int>(samples.size()));
  int i = 0;
  for (double x : samples) v->SetRealAt(x, i++);
  return v;
}

// dbl(v(a)) over the samples: a signal whose values its expression computes.
CFunctionalExpression* Doubling(std::initializer_list<double> samples) {
  auto* leaf =
      new CSimulationVector(static_cast<CSimulationResult*>(nullptr), "v(a)", "v(a)", false);
  for (double x : samples) leaf->AppendReal(x);
  auto* node = new CFunctionalExpression;
  node->SetFunction(new RecordingFunction("dbl"));
  node->SetArg(0, leaf);
  node->SetArgCount(1);
  return node;
}

// Whatever holds a signal's values, the reader answers as GetNewestReal does, on the first
// read (which binds) and on the next ones.
TEST(NewestSampleReader, AnswersAsGetNewestRealWhateverHoldsTheValues) {
  TQVSignal* recorded = NewSignal("v(a)", {1, 5, 2});
  TQVSignal* empty = NewSignal("v(b)");
  TQVSignal* computed = NewSignal("dbl(v(a))");
  computed->SetExpression(Doubling({1, 2, 3}));
  TQVSignal* primitive = NewSignal("v(c)", {7});
  primitive->IsPrimitive = 1;
  primitive->SetExpression(Doubling({1, 2, 3, 4}));
  TQVSignal* scalar = NewSignal("v(d)");
  scalar->SetData(new CRealScalar(3.5));
  TQVSignal* noArrays = NewSignal("v(e)");
  noArrays->SetData(new CComplexVector);
  TQVSignal* histogram = NewSignal("v(f)", {4, 6});
  histogram->isHistogram = 1;
  for (TQVSignal* s : {recorded, empty, computed, primitive, scalar, noArrays, histogram}) {
    double expected = -1.0;
    const bool has = s->GetNewestReal(expected);
    NewestSampleReader reader;
    reader.Bind(s);
    for (int read = 0; read < 2; ++read) {
      double value = -1.0;
      EXPECT_EQ(reader.Read(value), has) << s->GetTitle() << " read " << read;
      if (has) {
        EXPECT_EQ(value, expected) << s->GetTitle() << " read " << read;
      }
    }
  }
  for (TQVSignal* s : {recorded, empty, computed, primitive, scalar, noArrays, histogram})
    s->Release();
}

TEST(NewestSampleReader, FollowsAppendsAndWritesToTheLastSample) {
  TQVSignal* s = NewSignal("v(a)", {1, 2});
  NewestSampleReader reader;
  reader.Bind(s);
  double value = 0.0;
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 2.0);
  s->AddReal(5.0);
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 5.0);
  s->SetRealAt(9.0, 0);  // an earlier sample is not the newest
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 5.0);
  s->SetRealAt(8.0, 2);
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 8.0);
  for (int i = 0; i < 5000; ++i) s->AddReal(i);  // the storage moves as it grows
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 4999.0);
  s->Release();
}

// A signal that takes a new vector leaves the reader's reference on the old one; the next read
// binds the new vector and lets the old one go.
TEST(NewestSampleReader, ReadsTheVectorTheSignalHoldsNow) {
  TQVSignal* s = NewSignal("v(a)");
  CComplexVector* first = VectorOf({1, 2, 3});
  first->Retain();  // the test's own, to count the others
  s->SetData(first);
  const int heldBySignal = first->GetRefs();
  NewestSampleReader reader;
  reader.Bind(s);
  double value = 0.0;
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 3.0);
  EXPECT_EQ(first->GetRefs(), heldBySignal + 1);

  CComplexVector* second = VectorOf({4, 6});
  s->SetData(second);
  const int firstAfterSwap = first->GetRefs();
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 6.0);
  EXPECT_EQ(first->GetRefs(), firstAfterSwap - 1);  // let go by the reader
  EXPECT_EQ(s->GetData(), second);

  s->SetData(new CRealScalar(-1.5));  // a value the binding does not cover
  double expected = 0.0;
  const bool has = s->GetNewestReal(expected);
  EXPECT_EQ(reader.Read(value), has);
  if (has) {
    EXPECT_EQ(value, expected);
  }
  reader.Bind(nullptr);
  s->Release();
  first->Release();
}

TEST(NewestSampleReader, ABindingLetsTheHeldVectorGo) {
  TQVSignal* a = NewSignal("v(a)", {1});
  TQVSignal* b = NewSignal("v(b)", {2});
  NewestSampleReader reader;
  double value = 0.0;
  EXPECT_FALSE(reader.Read(value));  // nothing bound
  const int aRefs = a->GetData()->GetRefs(), bRefs = b->GetData()->GetRefs();
  reader.Bind(a);
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(a->GetData()->GetRefs(), aRefs + 1);
  reader.Bind(a);  // the same signal keeps its binding
  EXPECT_EQ(a->GetData()->GetRefs(), aRefs + 1);
  reader.Bind(b);
  EXPECT_EQ(a->GetData()->GetRefs(), aRefs);
  EXPECT_EQ(reader.Signal(), b);
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 2.0);
  EXPECT_EQ(b->GetData()->GetRefs(), bRefs + 1);
  reader.Bind(nullptr);
  EXPECT_EQ(b->GetData()->GetRefs(), bRefs);
  EXPECT_FALSE(reader.Read(value));
  a->Release();
  b->Release();
}

}  // namespace
