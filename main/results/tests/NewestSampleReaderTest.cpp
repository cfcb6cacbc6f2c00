// The bound reader of a signal's newest sample, as the meters read it after every block.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "zantrax/expressions/testing/RecordingFunction.h"
#include "zantrax/results/NewestSampleReader.h"
#include "zantrax/results/signals.h"

using namespace zantrax;
using zantrax::testing::RecordingFunction;

namespace {

TQVSignal* NewSampleSignal(const char* title, std::initializer_list<double> samples = {}) {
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
  TQVSignal* recorded = NewSampleSignal("v(a)", {1, 5, 2});
  TQVSignal* empty = NewSampleSignal("v(b)");
  TQVSignal* computed = NewSampleSignal("dbl(v(a))");
  computed->SetExpression(Doubling({1, 2, 3}));
  TQVSignal* primitive = NewSampleSignal("v(c)", {7});
  primitive->IsPrimitive = 1;
  primitive->SetExpression(Doubling({1, 2, 3, 4}));
  TQVSignal* scalar = NewSampleSignal("v(d)");
  scalar->SetData(new CRealScalar(3.5));
  TQVSignal* noArrays = NewSampleSignal("v(e)");
  noArrays->SetData(new CComplexVector);
  TQVSignal* histogram = NewSampleSignal("v(f)", {4, 6});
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
  TQVSignal* s = NewSampleSignal("v(a)", {1, 2});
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

// A signal that takes a new vector lets the old one go whole, its record of the newest sample
// included; the next read answers from the new vector.
TEST(NewestSampleReader, ReadsTheVectorTheSignalHoldsNow) {
  TQVSignal* s = NewSampleSignal("v(a)");
  CComplexVector* first = VectorOf({1, 2, 3});
  first->Retain();  // the test's own, to count the others
  s->SetData(first);
  NewestSampleReader reader;
  reader.Bind(s);
  double value = 0.0;
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 3.0);

  CComplexVector* second = VectorOf({4, 6});
  s->SetData(second);
  EXPECT_EQ(first->GetRefs(), 2);  // the test's and the old expression leaf's, none of the signal
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 6.0);
  EXPECT_EQ(s->GetData(), second);
  s->SetExpression(nullptr);
  EXPECT_EQ(first->GetRefs(), 1);

  s->SetData(new CRealScalar(-1.5));  // a value the record does not cover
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

TEST(NewestSampleReader, ABindingCountsNothing) {
  TQVSignal* a = NewSampleSignal("v(a)", {1});
  TQVSignal* b = NewSampleSignal("v(b)", {2});
  NewestSampleReader reader;
  double value = 0.0;
  EXPECT_FALSE(reader.Read(value));  // nothing bound
  const int aRefs = a->GetData()->GetRefs(), bRefs = b->GetData()->GetRefs();
  const int aSignalRefs = a->GetRefCount();
  reader.Bind(a);
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(a->GetData()->GetRefs(), aRefs);
  EXPECT_EQ(a->GetRefCount(), aSignalRefs);
  reader.Bind(b);
  EXPECT_EQ(reader.Signal(), b);
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 2.0);
  EXPECT_EQ(b->GetData()->GetRefs(), bRefs);
  reader.Bind(nullptr);
  EXPECT_FALSE(reader.Read(value));
  a->Release();
  b->Release();
}

// Writes that reach the signal's values past its own writers: through a signal sharing its
// vector or its arrays, through the vector itself or the signal's expression leaf, replacing or
// clearing it. After each, the reader (whose first read checked the record) answers as
// GetNewestReal does.
TEST(NewestSampleReader, AnswersAsGetNewestRealAfterWritesPastTheSignal) {
  struct Case {
    const char* what;
    std::function<void(TQVSignal&, std::vector<TQVSignal*>&)> write;
  };
  const Case cases[] = {
      {"a shallow clone overwrites the newest sample",
       [](TQVSignal& s, std::vector<TQVSignal*>& keep) {
         TQVSignal* clone = s.ShallowClone();
         clone->Retain();
         keep.push_back(clone);
         clone->SetRealAt(40.0, s.GetLength() - 1);
       }},
      {"a copy sharing the arrays overwrites the newest sample",
       [](TQVSignal& s, std::vector<TQVSignal*>& keep) {
         auto* copy = new TQVSignal(s);
         copy->Retain();
         keep.push_back(copy);
         copy->SetRealAt(41.0, s.GetLength() - 1);
       }},
      {"a plot given the vector overwrites it point by point",
       [](TQVSignal& s, std::vector<TQVSignal*>& keep) {
         auto* plot = new TQVSignal("plot", "plot");
         plot->Retain();
         keep.push_back(plot);
         plot->SetData(s.GetData());
         for (int i = 0; i < s.GetLength(); ++i) plot->SetRealAt(50.0 + i, i);
       }},
      {"the vector's newest sample written directly",
       [](TQVSignal& s, std::vector<TQVSignal*>&) {
         s.GetData()->SetRealAt(42.0, s.GetLength() - 1);
       }},
      {"the signal's expression leaf overwrites the newest sample",
       [](TQVSignal& s, std::vector<TQVSignal*>&) {
         s.SetData(s.GetData());  // a leaf over the signal's own vector
         double checked = 0.0;
         ASSERT_TRUE(s.ReadNewestReal(checked));
         s.GetExpression()->SetRealAt(45.0, s.GetLength() - 1);
       }},
      {"an appended sample on a vector sharing the array",
       [](TQVSignal& s, std::vector<TQVSignal*>&) {
         CVirtualData* other = s.GetData()->Clone();
         other->Retain();
         other->AppendReal(43.0);
         other->Release();
       }},
      {"the vector cleared", [](TQVSignal& s, std::vector<TQVSignal*>&) { s.GetData()->Clear(); }},
      {"the vector cleared and refilled to its length",
       [](TQVSignal& s, std::vector<TQVSignal*>&) {
         const int n = s.GetLength();
         s.GetData()->Clear();
         for (int i = 0; i < n; ++i) s.SetRealAt(60.0 + i, i);
       }},
      {"a new vector",
       [](TQVSignal& s, std::vector<TQVSignal*>&) {
         s.SetData(VectorOf({7, 8}));
       }},
      {"the signal deleted", [](TQVSignal& s, std::vector<TQVSignal*>&) { s.SetDeleted(true); }},
      {"its own copy of the values",
       [](TQVSignal& s, std::vector<TQVSignal*>&) {
         s.MakeUnique();
         s.SetRealAt(44.0, s.GetLength() - 1);
       }},
      {"another vector's real array shared into the vector",
       [](TQVSignal& s, std::vector<TQVSignal*>&) {
         CVirtualData* other = VectorOf({5, 6});
         other->Retain();
         static_cast<CComplexVector*>(s.GetData())
             ->ShareRealArray(static_cast<CComplexVector*>(other)->GetRealArray());
         other->Release();
       }},
      {"the real array dropped",
       [](TQVSignal& s, std::vector<TQVSignal*>&) {
         static_cast<CComplexVector*>(s.GetData())->ShareRealArray(nullptr);
       }},
      {"a histogram", [](TQVSignal& s, std::vector<TQVSignal*>&) { s.isHistogram = 1; }},
      {"the vector standing for one value",
       [](TQVSignal& s, std::vector<TQVSignal*>&) {
         auto* vector = static_cast<CComplexVector*>(s.GetData());
         vector->SetScalarReal(-7.0);
         vector->SetVectorMode(false);
       }},
  };
  for (const Case& c : cases) {
    TQVSignal* s = NewSampleSignal("v(a)", {1, 2, 3});
    NewestSampleReader reader;
    reader.Bind(s);
    double value = 0.0;
    ASSERT_TRUE(reader.Read(value)) << c.what;
    EXPECT_EQ(value, 3.0) << c.what;
    std::vector<TQVSignal*> keep;
    c.write(*s, keep);
    double expected = -1.0;
    const bool has = s->GetNewestReal(expected);
    for (int read = 0; read < 2; ++read) {
      value = -1.0;
      EXPECT_EQ(reader.Read(value), has) << c.what;
      if (has) {
        EXPECT_EQ(value, expected) << c.what;
      }
    }
    // The signal's next own write is read again, whoever shares its values.
    s->isHistogram = 0;
    s->AddReal(99.0);
    ASSERT_TRUE(s->GetNewestReal(expected)) << c.what;
    ASSERT_TRUE(reader.Read(value)) << c.what;
    EXPECT_EQ(value, expected) << c.what;
    for (TQVSignal* k : keep) k->Release();
    s->Release();
  }
}

// The session writes every sample at its point index; reads between the writes follow each.
TEST(NewestSampleReader, FollowsIndexedWritesAndComputedSamples) {
  TQVSignal* s = NewSampleSignal("v(a)");
  NewestSampleReader reader;
  reader.Bind(s);
  double value = 0.0;
  EXPECT_FALSE(reader.Read(value));
  for (int i = 0; i < 300; ++i) {
    s->SetRealAt(i * 0.5, i);
    ASSERT_TRUE(reader.Read(value));
    ASSERT_EQ(value, i * 0.5);
  }
  s->SetRealAt(-3.0, 0);  // one point written again and again, as a live run does
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 149.5);
  s->SetComplexAt(7.0, 1.0, 300);
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(value, 7.0);
  s->Release();

  // A computed signal caches what it reads; the reader follows the cache as it grows.
  TQVSignal* computed = NewSampleSignal("dbl(v(a))");
  computed->SetExpression(Doubling({1, 2, 3}));
  reader.Bind(computed);
  double expected = 0.0;
  for (int i = 0; i < 3; ++i) {
    computed->GetReal(i);
    ASSERT_EQ(reader.Read(value), computed->GetNewestReal(expected)) << i;
    EXPECT_EQ(value, expected) << i;
  }
  reader.Bind(nullptr);
  computed->Release();
}

}  // namespace
