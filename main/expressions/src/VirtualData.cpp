/*
 * Holds the results that expressions compute: numbers, real and complex vectors, and lists of
 * labels, behind one base class whose defaults either do nothing or assert. Vectors keep their
 * real and imaginary parts in separate reference-counted arrays, and either part may be absent.
 * Cloning a vector shares these arrays instead of copying them, so an element written through one
 * object is seen by its clones. A vector reads its length from the arrays and not from the stored
 * count, and the append and indexed writers create a missing array on first use, while the Put
 * writers skip it.
 */
#include "zantrax/expressions/VirtualData.h"

#include "common/ExpressionRules.h"
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"

namespace zantrax {

namespace {

// Spelled so that the failed check reads "FALSE".
constexpr bool FALSE = false;

// Callers still return a placeholder such as -1 after this, which is what their caller receives if
// the assertion lets execution go on.
void Unsupported() { ZX_ASSERT(FALSE); }

CString E(double x) { return CString(platform::FormatC("%e", x)); }

// CStringArray with room reserved ahead of a long run of appends.
class CLabelArray : public CStringArray {
 public:
  void Reserve(int n) { m_items.reserve(static_cast<std::size_t>(n)); }
};

// Growth steps of the appending writers, by the length reached.
void AppendGrowth(CDoubleArray* array, int n) {
  // The test is for equality, so a run that grows by one changes its step once at each mark. The
  // current size is passed back unchanged; only the second argument differs.
  if (n == 100)
    array->SetSize(array->GetSize(), 75);
  else if (n == 1000)
    array->SetSize(array->GetSize(), 300);
}

// Growth steps of the indexed real store: coarser as the run gets longer.
void IndexedRealGrowth(CDoubleArray* array, int n) {
  static constexpr struct {
    int at;
    int step;
  } kSteps[] = {{20, 20},      {100, 50},      {500, 250},     {2000, 1000},
                {10000, 5000}, {50000, 20000}, {200000, 50000}};
  // A length between two marks matches no entry and keeps the step set earlier: at length 100 the
  // step becomes 50, and at 101 nothing happens.
  for (const auto& s : kSteps) {
    if (n == s.at) {
      array->SetSize(array->GetSize(), s.step);
      return;
    }
  }
}

}  // namespace

// ---- CVirtualData

void CVirtualData::Release() {
  // Counts of 0 and 1 both lead to deletion, so an object that was never retained is destroyed by
  // its first Release. The caller must not touch the object afterwards unless it holds another
  // reference.
  if (m_nRefs > 1) {
    --m_nRefs;
    return;
  }
  delete this;
}

bool CVirtualData::HasData() const { return m_bHasData; }
void CVirtualData::SetHasData(bool flag) { m_bHasData = flag; }
void CVirtualData::Clear() {}
CVirtualData* CVirtualData::Clone() const {
  Unsupported();
  return nullptr;
}
bool CVirtualData::IsScalar() const { return !m_bVector; }
bool CVirtualData::IsComplex() { return m_bComplex; }
bool CVirtualData::IsComplexVector() const { return false; }
bool CVirtualData::IsRealVector() const { return false; }
bool CVirtualData::IsStringVector() const { return false; }
void CVirtualData::PutAt(int, double, double) {}
void CVirtualData::PutRealAt(int, double) {}
void CVirtualData::PutImagAt(int, double) {}
void CVirtualData::SetScalarReal(double) {}
void CVirtualData::SetScalarImag(double) {}
void CVirtualData::SetScalar(double, double) {}
void CVirtualData::SetValue(double, double) {}
void CVirtualData::PutComplexAt(int, double, double) {}
CString CVirtualData::GetString(int) const { return CString(); }
void CVirtualData::SetString(int, const CString&) {}
CString CVirtualData::GetText() const { return "INVALID RESULT FROM GET TEXT"; }
CString CVirtualData::GetAltText() const { return "INVALID RESULT FROM GET TEXT"; }
double CVirtualData::GetRealValue() const {
  Unsupported();
  return -1.0;
}
double CVirtualData::GetImagValue() const {
  Unsupported();
  return -1.0;
}
ComplexValue CVirtualData::GetComplexValue() const {
  Unsupported();
  return {-1.0, -1.0};
}
ComplexValue CVirtualData::GetComplexAt(int) const {
  Unsupported();
  return {-1.0, -1.0};
}
// A label's numeric value is its index.
double CVirtualData::GetReal(int index) const { return static_cast<double>(index); }
double CVirtualData::GetImag(int) const {
  Unsupported();
  return -1.0;
}
ComplexValue CVirtualData::GetValue() const {
  Unsupported();
  return {-1.0, -1.0};
}
int CVirtualData::GetLength() const { return m_nCount; }
void CVirtualData::SetCount(int n) { m_nCount = n; }
int CVirtualData::GetImagLength() const { return 0; }
void CVirtualData::AppendString(const CString&) { Unsupported(); }
void CVirtualData::AppendReal(double) { Unsupported(); }
void CVirtualData::SetRealAt(double, int) { Unsupported(); }
void CVirtualData::SetComplexAt(double, double, int) { Unsupported(); }
void CVirtualData::SetImagAt(double, int) { Unsupported(); }
void CVirtualData::AppendComplex(double, double) { Unsupported(); }
void CVirtualData::AppendImag(double) { Unsupported(); }

// ---- CComplexScalar

CComplexScalar::CComplexScalar() { m_bComplex = true; }

CComplexScalar::CComplexScalar(double re, double im) : m_dReal(re), m_dImag(im) {
  m_bComplex = true;
}

CVirtualData* CComplexScalar::Clone() const {
  auto* copy = new CComplexScalar(m_dReal, m_dImag);
  copy->m_bVector = m_bVector;
  copy->m_bComplex = m_bComplex;
  return copy;
}

// Element writes make no sense on a single number, so the silent defaults of the base are replaced
// by assertions here.
void CComplexScalar::PutAt(int, double, double) { Unsupported(); }
void CComplexScalar::PutRealAt(int, double) { Unsupported(); }
void CComplexScalar::PutImagAt(int, double) { Unsupported(); }
void CComplexScalar::SetScalar(double re, double im) {
  m_dReal = re;
  m_dImag = im;
}
void CComplexScalar::SetValue(double re, double im) { SetScalar(re, im); }
void CComplexScalar::PutComplexAt(int, double, double) { Unsupported(); }

CString CComplexScalar::GetText() const {
  return common::expressions::ScalarText({m_dReal, m_dImag});
}

void CComplexScalar::SetComplexAt(double, double, int) { Unsupported(); }
void CComplexScalar::SetImagAt(double, int) { Unsupported(); }
void CComplexScalar::AppendComplex(double, double) { Unsupported(); }
void CComplexScalar::AppendImag(double) { Unsupported(); }

// ---- CRealScalar

CRealScalar::CRealScalar() { m_bComplex = false; }

CRealScalar::CRealScalar(double re) : CComplexScalar(re, 0.0) { m_bComplex = false; }

CVirtualData* CRealScalar::Clone() const {
  auto* copy = new CRealScalar(m_dReal);
  // The constructor used above sets the imaginary part to zero, so it is copied separately.
  // GetText ignores it and passes 0 as the imaginary part.
  copy->m_dImag = m_dImag;
  copy->m_bVector = m_bVector;
  copy->m_bComplex = m_bComplex;
  return copy;
}

CString CRealScalar::GetText() const { return common::expressions::ScalarText({m_dReal, 0.0}); }

// ---- CComplexVector

CComplexVector::CComplexVector() {
  m_bVector = true;
  m_bComplex = true;
  // No arrays exist yet. GetLength still answers 0, since it looks at the arrays and not at this
  // count.
  m_nCount = -1;
}

CComplexVector::CComplexVector(int n) {
  m_bVector = true;
  m_bComplex = true;
  m_nCount = n;
  // Both arrays are created even when n is zero or negative, so code that fetches them from an
  // empty vector gets an empty array and not null.
  m_realVec = new CDoubleArray;
  m_realVec->Retain();
  m_imagVec = new CDoubleArray;
  m_imagVec->Retain();
  if (n >= 1) {
    m_realVec->SetSize(n);
    m_imagVec->SetSize(n);
  }
}

CComplexVector::CComplexVector(int realCount, int imagCount) {
  m_bVector = true;
  m_bComplex = true;
  m_nCount = std::max(realCount, imagCount);
  // Both parts get the larger of the two sizes, so they can be indexed together: counts of 3 and 5
  // give two arrays of 5. A part whose count is zero or less gets no array at all, so 4 and 0 give
  // a real array of 4 and no imaginary one.
  int size = std::max(m_nCount, 1);
  if (realCount > 0) {
    m_realVec = new CDoubleArray;
    m_realVec->Retain();
    m_realVec->SetSize(size);
  }
  if (imagCount > 0) {
    m_imagVec = new CDoubleArray;
    m_imagVec->Retain();
    m_imagVec->SetSize(size);
  }
}

CComplexVector::~CComplexVector() {
  if (m_realVec) m_realVec->Release();
  if (m_imagVec) m_imagVec->Release();
}

// Takes a reference on each of the other vector's arrays and copies its plain fields. The target
// must not own arrays yet, because its pointers are overwritten without a Release; both Clone
// methods meet this by passing a newly made, empty vector.
void CComplexVector::ShareFrom(const CComplexVector& other) {
  if (other.m_realVec) {
    m_realVec = other.m_realVec;
    m_realVec->Retain();
  }
  if (other.m_imagVec) {
    m_imagVec = other.m_imagVec;
    m_imagVec->Retain();
  }
  m_dReal = other.m_dReal;
  m_dImag = other.m_dImag;
  m_nCount = other.m_nCount;
  m_bVector = other.m_bVector;
  m_bComplex = other.m_bComplex;
  m_bHasData = other.m_bHasData;
  m_bShowImag = other.m_bShowImag;
}

bool CComplexVector::HasData() const {
  // One set flag among the object and its two arrays is enough, which is why SetHasData passes its
  // value on to the arrays as well. As clones share those arrays, they see that change too.
  return m_bHasData || (m_realVec && m_realVec->HasData()) || (m_imagVec && m_imagVec->HasData());
}

void CComplexVector::SetHasData(bool flag) {
  m_bHasData = flag;
  if (m_realVec) m_realVec->SetHasData(flag);
  if (m_imagVec) m_imagVec->SetHasData(flag);
}

void CComplexVector::Clear() {
  ++s_writeSerial;
  if (m_realVec) m_realVec->SetSize(0);
  if (m_imagVec) m_imagVec->SetSize(0);
  m_nCount = 0;
}

CVirtualData* CComplexVector::Clone() const {
  auto* copy = new CComplexVector;
  copy->ShareFrom(*this);
  return copy;
}

// Recomputes the stored flag from the values, so the call changes state and scans the imaginary
// array up to its first nonzero element. A vector whose imaginary values are all zero becomes
// real, whereas a scalar can only be raised to complex here, never lowered.
bool CComplexVector::IsComplex() {
  if (!m_bVector) {
    if (m_dImag != 0.0) m_bComplex = true;
    return m_bComplex;
  }
  if (m_imagVec) {
    int n = m_imagVec->GetSize();
    for (int i = 0; i < n; ++i) {
      if (m_imagVec->GetAt(i) != 0.0) {
        m_bComplex = true;
        return true;
      }
    }
  }
  m_bComplex = false;
  return false;
}

void CComplexVector::PutAt(int index, double re, double im) {
  ++s_writeSerial;
  ZX_ASSERT(m_bVector);
  if (m_realVec) m_realVec->SetAt(index, re);
  // The imaginary value is dropped while the flag says real, and IsComplex can switch that flag.
  // PutImagAt and PutComplexAt do not consult it.
  if (m_bComplex && m_imagVec) m_imagVec->SetAt(index, im);
}

void CComplexVector::PutRealAt(int index, double re) {
  ++s_writeSerial;
  ZX_ASSERT(m_bVector);
  if (m_realVec) m_realVec->SetAt(index, re);
}

void CComplexVector::PutImagAt(int index, double im) {
  ++s_writeSerial;
  ZX_ASSERT(m_bVector);
  if (m_imagVec) m_imagVec->SetAt(index, im);
}

void CComplexVector::SetScalar(double re, double im) {
  m_dReal = re;
  m_dImag = im;
}

void CComplexVector::SetValue(double re, double im) { SetScalar(re, im); }

void CComplexVector::PutComplexAt(int index, double re, double im) {
  ++s_writeSerial;
  ZX_ASSERT(m_bVector);
  ZX_ASSERT(m_realVec && m_imagVec);
  if (m_realVec && m_imagVec) {
    m_realVec->SetAt(index, re);
    m_imagVec->SetAt(index, im);
  }
}

CString CComplexVector::RealListText() const {
  CString text = "[";
  for (int i = 0; i < m_realVec->GetSize(); ++i) text += " " + E(m_realVec->GetAt(i));
  text += "]";
  return text;
}

CString CComplexVector::ScalarText() const {
  // The sign stays with the number, so 1.5 and -2 read "1.500000e+00 + j-2.000000e+00".
  if (m_dImag != 0.0) return E(m_dReal) + " + j" + E(m_dImag);
  return E(m_dReal);
}

CString CComplexVector::GetText() const {
  if (!m_bVector) return ScalarText();
  CString text;
  if (m_realVec) text = RealListText();
  if (m_bShowImag && m_imagVec) {
    if (m_realVec) text += " + ";
    text += "j[";
    for (int i = 0; i < m_imagVec->GetSize(); ++i) text += " " + E(m_imagVec->GetAt(i));
    text += "]";
  }
  return text;
}

ComplexValue CComplexVector::GetComplexAt(int index) const {
  if (!m_bVector) return {m_dReal, m_dImag};
  // Without a real array the real part is missing, whatever the index.
  double re = (m_realVec && index < GetLength()) ? m_realVec->GetAt(index) : kInvalidNumber;
  double im = 0.0;
  // A missing imaginary array means a real vector and gives 0, but an index past the end of an
  // existing one gives kInvalidNumber.
  if (m_imagVec) im = index < m_imagVec->GetSize() ? m_imagVec->GetAt(index) : kInvalidNumber;
  return {re, im};
}

double CComplexVector::GetReal(int index) const {
  if (!m_bVector) return m_dReal;
  int length = GetLength();
  // An index outside the vector reads the last sample: with three elements, both 7 and -1 read
  // element 2. An empty vector leaves -1 here, which the next check turns into kInvalidNumber.
  if (index < 0 || index >= length) index = length - 1;
  if (index < 0) return kInvalidNumber;
  if (!m_realVec) {
    platform::ShowMessage("No Real part of vector in CComplexVector::GetReal", "Warning");
    return 0.0;
  }
  return m_realVec->GetAt(index);
}

double CComplexVector::GetImag(int index) const {
  if (!m_bVector) return m_dImag;
  // Unlike GetReal, an index out of range is not moved to the last element but gives 0.
  if (m_imagVec && index >= 0 && index < GetImagLength()) return m_imagVec->GetAt(index);
  return 0.0;
}

int CComplexVector::GetLength() const {
  // The real array decides the length whenever it exists, even if the imaginary one is longer.
  if (m_realVec) return m_realVec->GetSize();
  if (m_imagVec) return m_imagVec->GetSize();
  return 0;
}

int CComplexVector::GetImagLength() const {
  // -1 means there is no such array, which callers can tell from 0 for an empty one.
  return (m_bVector && m_imagVec) ? m_imagVec->GetSize() : -1;
}

int CComplexVector::GetRealLength() const {
  return (m_bVector && m_realVec) ? m_realVec->GetSize() : -1;
}

namespace {
void ShareArray(CDoubleArray*& slot, CDoubleArray* array) {
  if (array == slot) return;
  // The new array is retained before the old one is released, so it cannot vanish if the old one's
  // release would drop its last other reference. Passing null just empties the slot.
  if (array) array->Retain();
  if (slot) slot->Release();
  slot = array;
}
}  // namespace

void CComplexVector::ShareRealArray(CDoubleArray* array) {
  ++s_writeSerial;
  ShareArray(m_realVec, array);
}
void CComplexVector::ShareImagArray(CDoubleArray* array) {
  ++s_writeSerial;
  ShareArray(m_imagVec, array);
}

CDoubleArray* CComplexVector::EnsureReal() {
  if (!m_realVec) {
    m_realVec = new CDoubleArray;
    m_realVec->Retain();
  }
  return m_realVec;
}

CDoubleArray* CComplexVector::EnsureImag() {
  if (!m_imagVec) {
    m_imagVec = new CDoubleArray;
    m_imagVec->Retain();
  }
  return m_imagVec;
}

void CComplexVector::AppendReal(double re) {
  ++s_writeSerial;
  CDoubleArray* array = EnsureReal();
  // EnsureReal has run, so this is the size of the real array, and the value lands just past its
  // end.
  int n = GetLength();
  AppendGrowth(array, n);
  array->SetAtGrow(n, re);
}

void CComplexVector::SetRealAt(double re, int index) {
  ++s_writeSerial;
  CDoubleArray* array = EnsureReal();
  // The step is chosen from the length before the store, so it is already in force if this store
  // makes the array grow. A negative index writes element 0.
  IndexedRealGrowth(array, GetLength());
  array->SetAtGrow(index < 0 ? 0 : index, re);
}

void CComplexVector::SetComplexAt(double re, double im, int index) {
  SetRealAt(re, index);
  SetImagAt(im, index);
}

void CComplexVector::SetImagAt(double im, int index) {
  ++s_writeSerial;
  CDoubleArray* array = EnsureImag();
  AppendGrowth(array, array->GetSize());
  array->SetAtGrow(index, im);
}

void CComplexVector::AppendComplex(double re, double im) {
  AppendReal(re);
  AppendImag(im);
}

void CComplexVector::AppendImag(double im) {
  ++s_writeSerial;
  CDoubleArray* array = EnsureImag();
  int n = array->GetSize();
  AppendGrowth(array, n);
  array->SetAtGrow(n, im);
}

// ---- CRealVector

CRealVector::CRealVector(int n) : CComplexVector(n, 0) {
  m_bComplex = false;
  if (n <= 0) m_nCount = 0;
}

void CRealVector::Clear() {
  ++s_writeSerial;
  if (m_realVec) m_realVec->SetSize(0);
  m_nCount = 0;
}

CVirtualData* CRealVector::Clone() const {
  // A count of 0 creates no arrays, which ShareFrom needs.
  auto* copy = new CRealVector(0);
  copy->ShareFrom(*this);
  return copy;
}

CString CRealVector::GetText() const {
  if (!m_bVector) return E(m_dReal) + " + j" + E(m_dImag);
  return m_realVec ? RealListText() : CString();
}

int CRealVector::GetLength() const { return m_realVec ? m_realVec->GetSize() : 0; }

// ---- CStringVector

CStringVector::CStringVector() {
  m_bVector = true;
  m_bComplex = false;
}

CStringVector::~CStringVector() {
  if (m_strings) m_strings->Release();
}

void CStringVector::Clear() {
  if (m_strings) m_strings->RemoveAll();
}

CVirtualData* CStringVector::Clone() const {
  auto* copy = new CStringVector;
  copy->m_strings = m_strings;
  if (m_strings) m_strings->Retain();
  return copy;
}

CString CStringVector::GetString(int index) const {
  if (!m_strings) return CString();
  return m_strings->GetAt(index);
}

void CStringVector::SetString(int index, const CString& text) {
  if (m_strings) m_strings->SetAt(index, text);
}

int CStringVector::GetLength() const { return m_strings ? m_strings->GetSize() : 0; }

void CStringVector::AppendString(const CString& text) {
  if (!m_strings) {
    // AppendString casts this pointer back to CLabelArray when it reserves room, so whatever is
    // stored in m_strings must be of that type.
    m_strings = new CLabelArray;
    m_strings->Retain();
  }
  int n = GetLength();
  if (n == 100)
    static_cast<CLabelArray*>(m_strings)->Reserve(1000);
  else if (n == 1000)
    static_cast<CLabelArray*>(m_strings)->Reserve(2000);
  m_strings->SetAtGrow(static_cast<unsigned>(n), text);
}

int CommonLength(const CVirtualData& a, const CVirtualData& b) {
  // A scalar does not limit the length: a vector of 5 with a scalar gives 5, in either order. Two
  // vectors give the shorter, so 5 and 3 give 3. With two scalars the answer is the second one's
  // own length.
  if (!a.IsScalar() && (b.IsScalar() || a.GetLength() < b.GetLength())) return a.GetLength();
  return b.GetLength();
}

}  // namespace zantrax
