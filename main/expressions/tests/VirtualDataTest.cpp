/*
 * Checks the value classes that expressions compute with: complex and real vectors, scalars and
 * string vectors. The tests fix what a read outside the stored samples gives, how an absent array
 * differs from an empty one, how texts are formed and how storage grows. They also show that
 * clones share their samples and that Release destroys a value when its last reference goes.
 * Warnings are read from Messages(), and failed assertions are collected by an ExpectAssertions
 * object while it is in scope.
 */
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/expressions/VirtualData.h"

using namespace zantrax;
using platform::testing::ExpectAssertions;
using platform::testing::Messages;

namespace {

// Counts destructions so tests can see when the last Release frees a value.
class DestructionCountingVector : public CComplexVector {
 public:
  // The counter belongs to the test and must outlive the object, since the destructor writes to
  // it.
  explicit DestructionCountingVector(int* destroyed) : destroyed_(destroyed) {}
  ~DestructionCountingVector() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

// The real array comes into being with the first append, and no imaginary array is made. The
// vector is returned unreferenced, so a single Release by the caller destroys it.
CComplexVector* VectorOf(std::initializer_list<double> samples) {
  auto* v = new CComplexVector;
  for (double s : samples) v->AppendReal(s);
  return v;
}

}  // namespace

TEST(ComplexVector, DefaultIsAnEmptyVector) {
  CComplexVector v;
  EXPECT_EQ(v.GetLength(), 0);
  EXPECT_FALSE(v.IsScalar());
  // The flag starts out true and is no more than a remembered answer. IsComplex scans the samples
  // and corrects it, so the order of these three checks matters.
  EXPECT_TRUE(v.GetComplexFlag());
  EXPECT_FALSE(v.IsComplex());
  EXPECT_FALSE(v.GetComplexFlag());  // the scan clears the flag
  EXPECT_EQ(v.GetReal(0), -99999.0);
  EXPECT_EQ(v.GetText(), "");
  // Here -1 means that the array does not exist, as opposed to 0 for an empty one. GetLength hides
  // the difference and answers 0.
  EXPECT_EQ(v.GetCount(), -1);
  EXPECT_EQ(v.GetImagLength(), -1);
  EXPECT_EQ(v.GetRealLength(), -1);
}

TEST(ComplexVector, TextOfRealSamples) {
  CComplexVector v;
  v.AppendReal(1.0);
  v.AppendReal(2.5);
  EXPECT_EQ(v.GetText(), "[ 1.000000e+00 2.500000e+00]");
  // The Set calls take the value first and the index last, the reverse of the Put calls: this
  // stores 0.5 at index 0.
  v.SetImagAt(0.5, 0);
  EXPECT_EQ(v.GetText(), "[ 1.000000e+00 2.500000e+00]");  // imaginary parts only on request
  v.SetShowImag(true);
  EXPECT_EQ(v.GetText(), "[ 1.000000e+00 2.500000e+00] + j[ 5.000000e-01]");

  CComplexVector empty(0);  // both arrays, no samples
  EXPECT_EQ(empty.GetText(), "[]");
  CComplexVector imagOnly(0, 1);
  imagOnly.SetShowImag(true);
  imagOnly.PutImagAt(0, 2.0);
  EXPECT_EQ(imagOnly.GetText(), "j[ 2.000000e+00]");
}

TEST(ComplexVector, ReadsPastTheEndGiveTheLastSample) {
  CComplexVector v;
  v.AppendReal(1.0);
  v.AppendReal(2.5);
  v.AppendReal(3.0);
  EXPECT_EQ(v.GetLength(), 3);
  EXPECT_EQ(v.GetReal(5), 3.0);
  EXPECT_EQ(v.GetReal(-1), 3.0);
  EXPECT_EQ(v.GetImag(0), 0.0);
  // GetComplexAt does not fall back to the last sample as GetReal does. Past the end the real part
  // is -99999, while the imaginary part is 0 because there is no imaginary array.
  EXPECT_EQ(v.GetComplexAt(3), ComplexValue(-99999.0, 0.0));
  EXPECT_EQ(v.GetComplexAt(1), ComplexValue(2.5, 0.0));
}

TEST(ComplexVector, SingleAppendOnADefaultVector) {
  CComplexVector v;
  v.AppendReal(3.0);
  EXPECT_EQ(v.GetLength(), 1);
  EXPECT_EQ(v.GetReal(0), 3.0);
  EXPECT_EQ(v.GetReal(5), 3.0);
  EXPECT_EQ(v.GetReal(-1), 3.0);
  EXPECT_EQ(v.GetImag(0), 0.0);
  EXPECT_EQ(v.GetComplexAt(1), ComplexValue(-99999.0, 0.0));
}

TEST(ComplexVector, SetComplexAtGrowsBothArrays) {
  CComplexVector v;
  v.SetComplexAt(1.0, 2.0, 4);
  EXPECT_EQ(v.GetRealLength(), 5);
  EXPECT_EQ(v.GetImagLength(), 5);
  EXPECT_TRUE(v.IsComplex());
  EXPECT_EQ(v.GetComplexAt(4), ComplexValue(1.0, 2.0));
  // An imaginary sample past the imaginary array's end is missing.
  v.AppendReal(7.0);
  EXPECT_EQ(v.GetComplexAt(5), ComplexValue(7.0, -99999.0));
}

TEST(ComplexVector, ZeroImaginaryPartsAreNotComplex) {
  CComplexVector v(3);
  for (int i = 0; i < 3; ++i) v.PutComplexAt(i, i, 0.0);
  EXPECT_FALSE(v.IsComplex());
  EXPECT_FALSE(v.GetComplexFlag());
  // There is no tolerance, so even -1e-30 counts as an imaginary part, and the flag cleared by the
  // earlier scan is set again.
  v.PutImagAt(2, -1e-30);
  EXPECT_TRUE(v.IsComplex());
}

TEST(ComplexVector, ScalarModeStandsForOneValue) {
  CComplexVector v;
  v.SetVectorMode(false);
  v.SetScalar(1.0, 2.0);
  EXPECT_TRUE(v.IsScalar());
  EXPECT_EQ(v.GetReal(17), 1.0);
  EXPECT_EQ(v.GetImag(17), 2.0);
  EXPECT_EQ(v.GetComplexAt(3), ComplexValue(1.0, 2.0));
  EXPECT_EQ(v.GetText(), "1.000000e+00 + j2.000000e+00");
  v.SetScalarImag(0.0);
  EXPECT_TRUE(v.IsComplex());  // a zero part leaves the flag as it was
  // The text goes by the value and not by the flag, so the zero imaginary part disappears although
  // IsComplex still answers true.
  EXPECT_EQ(v.GetText(), "1.000000e+00");
}

// Without a real array the real part is missing whatever the index (it used to be read
// from the absent array).
TEST(ComplexVector, ComplexAtWithoutRealArray) {
  CComplexVector v(0, 3);
  v.PutImagAt(1, 4.0);
  EXPECT_EQ(v.GetLength(), 3);
  EXPECT_EQ(v.GetComplexAt(1), ComplexValue(-99999.0, 4.0));
  EXPECT_EQ(v.GetComplexAt(0), ComplexValue(-99999.0, 0.0));
}

TEST(ComplexVector, RealReadWithoutRealArrayWarns) {
  CComplexVector v(0, 2);
  // GetReal answers 0.0 with a warning here, where GetComplexAt answers -99999 for the real part.
  EXPECT_EQ(v.GetReal(1), 0.0);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "No Real part of vector in CComplexVector::GetReal");
  EXPECT_EQ(Messages().Last().caption, "Warning");
  EXPECT_EQ(v.GetLength(), 2);
}

TEST(ComplexVector, AppendWithOnlyAnImaginaryArrayStartsTheRealArray) {
  CComplexVector v(0, 3);
  v.AppendReal(5.0);
  // Once a real array exists it sets the length, so the vector goes from 3 to 1 although the
  // imaginary array keeps its three samples.
  EXPECT_EQ(v.GetLength(), 1);
  EXPECT_EQ(v.GetReal(0), 5.0);
  EXPECT_EQ(v.GetImagLength(), 3);
}

TEST(ComplexVector, ConstructionForms) {
  CComplexVector both(4);
  EXPECT_EQ(both.GetRealLength(), 4);
  EXPECT_EQ(both.GetImagLength(), 4);
  EXPECT_EQ(both.GetCount(), 4);
  CComplexVector none(-2);
  EXPECT_EQ(none.GetRealLength(), 0);
  EXPECT_EQ(none.GetImagLength(), 0);
  CComplexVector uneven(2, 5);
  EXPECT_EQ(uneven.GetRealLength(), 5);
  EXPECT_EQ(uneven.GetImagLength(), 5);
  EXPECT_EQ(uneven.GetCount(), 5);
  CComplexVector realOnly(3, 0);
  EXPECT_EQ(realOnly.GetRealLength(), 3);
  EXPECT_EQ(realOnly.GetImagArray(), nullptr);
}

TEST(ComplexVector, AppendGrowthSteps) {
  CComplexVector v;
  for (int i = 0; i < 100; ++i) v.AppendReal(i);
  EXPECT_EQ(v.GetLength(), 100);
  // The first 100 samples leave the growth step at 0. The append after them sets it to 75, and by
  // 1001 samples it has risen to 300.
  EXPECT_EQ(v.GetRealArray()->GetGrowBy(), 0);
  v.AppendReal(100.0);
  EXPECT_EQ(v.GetLength(), 101);
  EXPECT_EQ(v.GetReal(100), 100.0);
  EXPECT_EQ(v.GetRealArray()->GetGrowBy(), 75);
  for (int i = 101; i < 1001; ++i) v.AppendReal(i);
  EXPECT_EQ(v.GetRealArray()->GetGrowBy(), 300);
  EXPECT_EQ(v.GetLength(), 1001);
  for (int i = 0; i < 1001; i += 97) EXPECT_EQ(v.GetReal(i), i);
}

TEST(ComplexVector, IndexedStoreGrowthSteps) {
  struct Case {
    int length;
    int step;
  };
  // From 100 upwards the expected step is half the current length, such as 250 for 500, but at 20
  // it is 20.
  const Case cases[] = {{20, 20}, {100, 50}, {500, 250}, {2000, 1000}, {10000, 5000}};
  for (const Case& c : cases) {
    CComplexVector v;
    for (int i = 0; i < c.length; ++i) v.SetRealAt(i, i);
    v.SetRealAt(-1.0, c.length);
    EXPECT_EQ(v.GetRealArray()->GetGrowBy(), c.step) << c.length;
    EXPECT_EQ(v.GetReal(c.length), -1.0);
  }
  CComplexVector v;
  v.SetRealAt(8.0, -3);  // a negative index stores at 0
  EXPECT_EQ(v.GetLength(), 1);
  EXPECT_EQ(v.GetReal(0), 8.0);
}

TEST(ComplexVector, CloneSharesSamples) {
  CComplexVector* a = VectorOf({1.0, 2.0});
  a->Retain();
  a->SetShowImag(true);
  a->SetHasData(true);
  CVirtualData* b = a->Clone();
  b->Retain();
  EXPECT_TRUE(b->IsComplexVector());
  EXPECT_FALSE(b->IsRealVector());
  EXPECT_TRUE(b->HasData());
  EXPECT_EQ(static_cast<CComplexVector*>(b)->GetShowImag(), true);
  // The clone holds the same arrays, so writes and appends on one side show on the other, even a
  // change of length.
  b->PutRealAt(0, 9.0);
  EXPECT_EQ(a->GetReal(0), 9.0);
  a->AppendReal(3.0);
  EXPECT_EQ(b->GetLength(), 3);
  // This destroys a, whose count was 1. The arrays live on through the clone's own hold on them.
  a->Release();
  EXPECT_EQ(b->GetReal(0), 9.0);
  EXPECT_EQ(b->GetReal(2), 3.0);
  b->Clear();
  EXPECT_EQ(b->GetLength(), 0);
  b->Release();
}

TEST(ComplexVector, HasDataSeesTheArraysMark) {
  CComplexVector* a = VectorOf({1.0});
  CVirtualData* b = a->Clone();
  EXPECT_FALSE(b->HasData());
  a->SetHasData(true);
  EXPECT_TRUE(b->HasData());  // the shared array carries the mark
  a->SetHasData(false);
  EXPECT_FALSE(b->HasData());
  a->Release();
  b->Release();
}

TEST(ComplexVector, NoGrowthWritersCheckTheirArrays) {
  CComplexVector v(0, 2);
  {
    ExpectAssertions expected;
    v.PutComplexAt(0, 1.0, 1.0);
    EXPECT_EQ(expected.count(), 1);
    EXPECT_EQ(expected.expressions().at(0), "m_realVec && m_imagVec");
  }
  // The write is dropped as a whole: the imaginary array exists, yet it did not receive the 1.0.
  EXPECT_EQ(v.GetImag(0), 0.0);
  {
    ExpectAssertions expected;
    v.SetVectorMode(false);
    v.PutImagAt(0, 3.0);
    EXPECT_EQ(expected.expressions().at(0), "m_bVector");
  }
}

TEST(RealVector, HoldsRealPartsOnly) {
  CRealVector v(3);
  EXPECT_EQ(v.GetLength(), 3);
  EXPECT_EQ(v.GetImagLength(), -1);
  EXPECT_FALSE(v.GetComplexFlag());
  EXPECT_TRUE(v.IsRealVector());
  for (int i = 0; i < 3; ++i) v.PutRealAt(i, i + 0.5);
  EXPECT_EQ(v.GetText(), "[ 5.000000e-01 1.500000e+00 2.500000e+00]");
  CVirtualData* copy = v.Clone();
  EXPECT_TRUE(copy->IsRealVector());
  EXPECT_EQ(copy->GetReal(2), 2.5);
  // The copy has not been retained, so it can be deleted directly. A value with other holders has
  // to go through Release instead.
  delete copy;

  CRealVector empty(0);
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_EQ(empty.GetText(), "");
  empty.SetVectorMode(false);
  empty.SetScalar(1.0, 0.0);
  // In scalar mode a CRealVector writes out a zero imaginary part, which a CComplexVector leaves
  // out.
  EXPECT_EQ(empty.GetText(), "1.000000e+00 + j0.000000e+00");
}

TEST(Scalars, Texts) {
  EXPECT_EQ(CComplexScalar(1.0, 0.0).GetText(), "1.000000e+00");
  EXPECT_EQ(CComplexScalar(1.0, 2.0).GetText(), "1.000000e+00 + j2.000000e+00");
  EXPECT_EQ(CRealScalar(-1234.5).GetText(), "-1.234500e+03");
  CRealScalar r(1.0);
  r.SetScalarImag(2.0);
  EXPECT_EQ(r.GetText(), "1.000000e+00");
}

TEST(Scalars, AnswerTheirValueForEveryIndex) {
  CComplexScalar s(3.0, -4.0);
  EXPECT_TRUE(s.IsScalar());
  EXPECT_TRUE(s.IsComplex());
  EXPECT_FALSE(CComplexScalar(3.0, 0.0).IsComplex());
  EXPECT_EQ(s.GetLength(), -1);
  EXPECT_EQ(s.GetImagLength(), -1);
  EXPECT_EQ(s.GetReal(99), 3.0);
  EXPECT_EQ(s.GetImag(-5), -4.0);
  EXPECT_EQ(s.GetComplexAt(12), ComplexValue(3.0, -4.0));
  EXPECT_EQ(s.GetValue(), ComplexValue(3.0, -4.0));
  s.AppendReal(1.0);  // ignored
  s.SetRealAt(1.0, 0);
  EXPECT_EQ(s.GetRealValue(), 3.0);
  CVirtualData* copy = s.Clone();
  EXPECT_TRUE(copy->IsScalar());
  EXPECT_EQ(copy->GetComplexValue(), ComplexValue(3.0, -4.0));
  delete copy;
  CRealScalar r(2.0);
  CVirtualData* realCopy = r.Clone();
  EXPECT_FALSE(realCopy->GetComplexFlag());
  EXPECT_EQ(realCopy->GetText(), "2.000000e+00");
  delete realCopy;
}

TEST(Scalars, VectorOperationsAreProgrammingErrors) {
  CComplexScalar s(1.0, 1.0);
  ExpectAssertions expected;
  // Unlike AppendReal and SetRealAt, which a scalar ignores, these three calls each fail an
  // assertion. The value stays as it was.
  s.PutAt(0, 1.0, 1.0);
  s.AppendImag(2.0);
  s.SetComplexAt(1.0, 1.0, 0);
  EXPECT_EQ(expected.count(), 3);
  EXPECT_EQ(expected.expressions().at(0), "FALSE");
  EXPECT_EQ(s.GetComplexValue(), ComplexValue(1.0, 1.0));
}

TEST(StringVector, LabelsAndIndexes) {
  CStringVector v;
  EXPECT_EQ(v.GetLength(), 0);
  // The numeric value of a label is its index, and the list is not consulted: index 7 answers 7.0
  // while the list is still empty.
  EXPECT_EQ(v.GetReal(7), 7.0);
  EXPECT_TRUE(v.IsStringVector());
  EXPECT_FALSE(v.IsScalar());
  EXPECT_EQ(v.GetText(), "INVALID RESULT FROM GET TEXT");
  for (int i = 0; i < 101; ++i) v.AppendString("label" + std::to_string(i));
  EXPECT_EQ(v.GetLength(), 101);
  EXPECT_EQ(v.GetString(100), "label100");
  v.SetString(3, "three");
  CVirtualData* copy = v.Clone();
  EXPECT_EQ(copy->GetString(3), "three");
  v.Clear();
  EXPECT_EQ(copy->GetLength(), 0);  // shared list
  delete copy;
}

TEST(VirtualData, AltTextAndBaseAnswers) {
  CComplexVector v;
  EXPECT_EQ(v.GetAltText(), "INVALID RESULT FROM GET TEXT");
  CStringVector s;
  ExpectAssertions expected;
  EXPECT_EQ(s.GetImag(0), -1.0);
  EXPECT_EQ(s.GetComplexAt(0), ComplexValue(-1.0, -1.0));
  EXPECT_EQ(expected.count(), 2);
  CVirtualData* copy = s.Clone();  // string vectors do clone
  EXPECT_NE(copy, nullptr);
  delete copy;
}

TEST(VirtualData, CommonLength) {
  CComplexVector* ten = VectorOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  CComplexVector* seven = VectorOf({0, 1, 2, 3, 4, 5, 6});
  CComplexVector* five = VectorOf({0, 1, 2, 3, 4});
  CRealScalar a(1.0);
  CComplexScalar b(1.0, 1.0);
  // The shorter vector decides in either order. A scalar sets no limit, and two scalars give -1,
  // which a caller must not take for a sample count.
  EXPECT_EQ(CommonLength(*ten, *seven), 7);
  EXPECT_EQ(CommonLength(*seven, *ten), 7);
  EXPECT_EQ(CommonLength(a, *five), 5);
  EXPECT_EQ(CommonLength(*five, a), 5);
  EXPECT_EQ(CommonLength(a, b), -1);
  ten->Release();
  seven->Release();
  five->Release();
}

TEST(VirtualData, ReleaseCounts) {
  int destroyed = 0;
  auto* v = new DestructionCountingVector(&destroyed);
  // Three references need three releases: the object goes when Release finds the count at 1, not
  // on a further call.
  v->Retain();
  v->Retain();
  v->Retain();
  v->Release();
  EXPECT_EQ(v->GetRefs(), 2);
  EXPECT_EQ(destroyed, 0);
  v->Release();
  v->Release();  // count 1: destroyed
  EXPECT_EQ(destroyed, 1);
  auto* never = new DestructionCountingVector(&destroyed);
  never->Release();  // never retained: the first release destroys it
  EXPECT_EQ(destroyed, 2);
}
