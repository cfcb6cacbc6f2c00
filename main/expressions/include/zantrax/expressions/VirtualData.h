#pragma once
// Expression values: reference-counted scalars, sample vectors and label vectors. Every
// value the evaluator computes and every series of samples a result signal holds is one of
// these; callers use them only through the virtual operations below, so they need not know
// the concrete class.
//
// Conventions shared by the family:
// - A value starts with a count of 0; each holder calls Retain once and Release when it
//   lets go. Release at a count of 1 or less destroys the value.
// - kInvalidNumber (-99999.0) stands for a missing sample.
// - An operation a class does not support is a programming error: a failed check "FALSE"
//   and a neutral answer (-1.0, (-1.0, -1.0), an empty text or nothing).
#include <complex>
#include <cstdint>

#include "zantrax/core/CString.h"
#include "zantrax/core/InstanceCounter.h"
#include "zantrax/core/doubleArray.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

// A complex number crossing the evaluator's interfaces: real part first, by value.
using ComplexValue = std::complex<double>;

class CVirtualData {
 public:
  CVirtualData() = default;
  CVirtualData(const CVirtualData&) = delete;
  CVirtualData& operator=(const CVirtualData&) = delete;
  virtual ~CVirtualData() = default;

  void Retain() { ++m_nRefs; }
  // Count above 1: one less. Otherwise the value is destroyed.
  void Release();
  int GetRefs() const { return m_nRefs; }

  virtual bool HasData() const;
  virtual void SetHasData(bool flag);
  virtual void Clear();
  virtual CVirtualData* Clone() const;
  virtual bool IsScalar() const;
  // Vectors scan their imaginary samples and update the stored flag, hence not const.
  virtual bool IsComplex();
  virtual bool IsComplexVector() const;
  virtual bool IsRealVector() const;
  virtual bool IsStringVector() const;
  // The no-growth writers: the index must lie inside the array's storage.
  virtual void PutAt(int index, double re, double im);
  virtual void PutRealAt(int index, double re);
  virtual void PutImagAt(int index, double im);
  virtual void SetScalarReal(double re);
  virtual void SetScalarImag(double im);
  virtual void SetScalar(double re, double im);
  virtual void SetValue(double re, double im);
  virtual void PutComplexAt(int index, double re, double im);
  virtual CString GetString(int index) const;
  virtual void SetString(int index, const CString& text);
  virtual CString GetText() const;
  virtual CString GetAltText() const;
  virtual double GetRealValue() const;
  virtual double GetImagValue() const;
  virtual ComplexValue GetComplexValue() const;
  virtual ComplexValue GetComplexAt(int index) const;
  virtual double GetReal(int index) const;
  virtual double GetImag(int index) const;
  virtual ComplexValue GetValue() const;
  virtual int GetLength() const;
  virtual void SetCount(int n);
  virtual int GetImagLength() const;
  virtual void AppendString(const CString& text);
  virtual void AppendReal(double re);
  virtual void SetRealAt(double re, int index);
  virtual void SetComplexAt(double re, double im, int index);
  virtual void SetImagAt(double im, int index);
  virtual void AppendComplex(double re, double im);
  virtual void AppendImag(double im);

  // The stored complex flag as it is (no scan); expression trees read it.
  bool GetComplexFlag() const { return m_bComplex; }
  int GetCount() const { return m_nCount; }

 protected:
  std::int16_t m_nRefs = 0;
  bool m_bHasData = false;
  std::int32_t m_nCount = 0;
  bool m_bVector = false;
  bool m_bComplex = false;
};

class CComplexScalar : public CVirtualData {
 public:
  CComplexScalar();
  CComplexScalar(double re, double im);

  CVirtualData* Clone() const override;
  bool IsScalar() const override { return true; }
  bool IsComplex() override { return m_dImag != 0.0; }
  void PutAt(int index, double re, double im) override;
  void PutRealAt(int index, double re) override;
  void PutImagAt(int index, double im) override;
  void SetScalarReal(double re) override { m_dReal = re; }
  void SetScalarImag(double im) override { m_dImag = im; }
  void SetScalar(double re, double im) override;
  void SetValue(double re, double im) override;
  void PutComplexAt(int index, double re, double im) override;
  CString GetText() const override;
  double GetRealValue() const override { return m_dReal; }
  double GetImagValue() const override { return m_dImag; }
  ComplexValue GetComplexValue() const override { return {m_dReal, m_dImag}; }
  ComplexValue GetComplexAt(int) const override { return {m_dReal, m_dImag}; }
  double GetReal(int) const override { return m_dReal; }
  double GetImag(int) const override { return m_dImag; }
  ComplexValue GetValue() const override { return {m_dReal, m_dImag}; }
  int GetLength() const override { return -1; }
  int GetImagLength() const override { return -1; }
  // A scalar does not grow: appends and indexed stores of a real part are ignored.
  void AppendReal(double) override {}
  void SetRealAt(double, int) override {}
  void SetComplexAt(double re, double im, int index) override;
  void SetImagAt(double im, int index) override;
  void AppendComplex(double re, double im) override;
  void AppendImag(double im) override;

 protected:
  double m_dReal = 0.0;
  double m_dImag = 0.0;
};

class CRealScalar : public CComplexScalar {
 public:
  CRealScalar();
  explicit CRealScalar(double re);

  CVirtualData* Clone() const override;
  CString GetText() const override;
};

class CComplexVector : public CVirtualData {
 public:
  // No arrays, count -1.
  CComplexVector();
  // Both arrays with n samples (empty for n <= 0); the creator writes the samples.
  explicit CComplexVector(int n);
  // A real array only when realCount > 0, an imaginary one only when imagCount > 0, each
  // sized to the larger count.
  CComplexVector(int realCount, int imagCount);
  ~CComplexVector() override;

  bool HasData() const override;
  void SetHasData(bool flag) override;
  void Clear() override;
  // Shares the sample arrays: a store through either value is seen by both.
  CVirtualData* Clone() const override;
  bool IsComplex() override;
  bool IsComplexVector() const override { return true; }
  // Final, so that a reader that knows the type asks without a call.
  bool IsScalar() const final { return !m_bVector; }
  void PutAt(int index, double re, double im) override;
  void PutRealAt(int index, double re) override;
  void PutImagAt(int index, double im) override;
  void SetScalarReal(double re) override { m_dReal = re; }
  void SetScalarImag(double im) override { m_dImag = im; }
  void SetScalar(double re, double im) override;
  void SetValue(double re, double im) override;
  void PutComplexAt(int index, double re, double im) override;
  CString GetText() const override;
  double GetRealValue() const override { return m_dReal; }
  double GetImagValue() const override { return m_dImag; }
  ComplexValue GetComplexValue() const override { return {m_dReal, m_dImag}; }
  ComplexValue GetComplexAt(int index) const override;
  // Past the end (or negative): the last sample; the invalid marker for an empty vector.
  double GetReal(int index) const override;
  double GetImag(int index) const override;
  int GetLength() const override;
  int GetImagLength() const override;
  void AppendReal(double re) override;
  void SetRealAt(double re, int index) override;
  void SetComplexAt(double re, double im, int index) override;
  void SetImagAt(double im, int index) override;
  void AppendComplex(double re, double im) override;
  void AppendImag(double im) override;
  virtual int GetRealLength() const;

  // One more on every change of the samples or the arrays of any complex vector in the
  // process: what a reader found out about a vector holds while the serial stays as it was.
  // Writes straight into an array's storage (the evaluation's new result vectors) do not count.
  static std::uint64_t WriteSerial() { return s_writeSerial; }

  void SetShowImag(bool show) { m_bShowImag = show; }
  bool GetShowImag() const { return m_bShowImag; }
  // Scalar mode: the vector stands for the single value (m_dReal, m_dImag).
  void SetVectorMode(bool vector) {
    ++s_writeSerial;
    m_bVector = vector;
  }
  CDoubleArray* GetRealArray() const { return m_realVec; }
  CDoubleArray* GetImagArray() const { return m_imagVec; }
  // Makes array this vector's real (imaginary) sample array, shared with its other holders
  // (one more reference on it); the array held before is released. Null drops the array.
  void ShareRealArray(CDoubleArray* array);
  void ShareImagArray(CDoubleArray* array);

 protected:
  // Copies parts, count and flags, and shares both arrays.
  void ShareFrom(const CComplexVector& other);
  CDoubleArray* EnsureReal();
  CDoubleArray* EnsureImag();
  CString RealListText() const;
  CString ScalarText() const;

  static inline std::uint64_t s_writeSerial = 1;

  CDoubleArray* m_realVec = nullptr;
  CDoubleArray* m_imagVec = nullptr;
  double m_dReal = 0.0;
  double m_dImag = 0.0;
  bool m_bShowImag = false;

 private:
  // Counts the live objects for the ownership tests.
  [[no_unique_address]] InstanceCounter<CComplexVector> m_instances;
};

class CRealVector : public CComplexVector {
 public:
  explicit CRealVector(int n = 0);

  void Clear() override;
  CVirtualData* Clone() const override;
  bool IsRealVector() const override { return true; }
  CString GetText() const override;
  int GetLength() const override;
};

class CStringVector : public CVirtualData {
 public:
  CStringVector();
  ~CStringVector() override;

  void Clear() override;
  CVirtualData* Clone() const override;
  bool IsStringVector() const override { return true; }
  CString GetString(int index) const override;
  void SetString(int index, const CString& text) override;
  int GetLength() const override;
  void AppendString(const CString& text) override;

 private:
  CStringArray* m_strings = nullptr;
};

// Result length of a two-operand function: the shorter of two vectors, the vector's length
// for a vector and a scalar (either order), -1 for two scalars.
int CommonLength(const CVirtualData& a, const CVirtualData& b);

}  // namespace zantrax
