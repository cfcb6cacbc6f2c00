#pragma once
// The sample rules of the function library, shared by the functions' own whole-value forms
// and by the block evaluator, which must give the very same bits.
#include <cmath>
#include <numbers>

#include "zantrax/expressions/Functions.h"

namespace zantrax::rules {

inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline const ComplexValue kNoResultPair{kNoResult, kNoResult};

inline double Modulus(ComplexValue z) { return std::hypot(z.real(), z.imag()); }
inline double Modulus(double x, double y) { return std::hypot(x, y); }

inline ComplexValue DivideOrNoResult(ComplexValue a, ComplexValue b) {
  double g = b.real() * b.real() + b.imag() * b.imag();
  if (g == 0.0) return kNoResultPair;
  return {(a.real() * b.real() + a.imag() * b.imag()) / g,
          (a.imag() * b.real() - a.real() * b.imag()) / g};
}

inline ComplexValue Product(ComplexValue a, ComplexValue b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

inline double Decibels(double magnitude) {
  return magnitude > 0.0 ? 20.0 * std::log10(magnitude) : kNoResult;
}

// Principal square root: the angle halved, in (-pi/2, pi/2]; a negative real number (either
// sign of zero imaginary part) has the root j*sqrt(-x).
inline ComplexValue PrincipalSqrt(ComplexValue z) {
  if (z.imag() == 0.0) {
    if (z.real() >= 0.0) return {std::sqrt(z.real()), 0.0};
    return {0.0, std::sqrt(-z.real())};
  }
  return std::sqrt(z);
}

// Base to a real power p: polar for a complex base or a negative base with a fractional
// power, the plain power otherwise. A zero base gives 0 for p > 0, 1 for p = 0 and no
// result for p < 0.
inline ComplexValue RaiseTo(ComplexValue base, double p, bool complexBase) {
  double r = complexBase ? Modulus(base) : std::fabs(base.real());
  if (r == 0.0) {
    if (p > 0.0) return {0.0, 0.0};
    if (p == 0.0) return {1.0, 0.0};
    return kNoResultPair;
  }
  if (!complexBase && (base.real() > 0.0 || p == std::floor(p))) {
    double x = base.real();
    if (p == 2.0) return {x * x, 0.0};  // the common square, without a call
    return {std::pow(x, p), 0.0};
  }
  double R = std::pow(r, p);
  double phi = p * Angle(base.real(), base.imag());
  return {R * std::cos(phi), R * std::sin(phi)};
}

inline double Log10OfModulus(ComplexValue z) {
  double m = Modulus(z);
  return m > 0.0 ? std::log10(m) : kNoResult;
}

inline double LnOfModulus(ComplexValue z) {
  double m = Modulus(z);
  return m > 0.0 ? std::log(m) : kNoResult;
}

inline double ArcTanRule(ComplexValue z) {
  return z.imag() != 0.0 ? std::atan2(z.imag(), z.real()) : std::atan(z.real());
}

// Sample access to an argument value: straight from the sample arrays of a vector where
// they cover the index, otherwise through the value's own accessors (which answer the last
// sample past the end, and a scalar's parts at every index).
class SampleReader {
 public:
  explicit SampleReader(CVirtualData* value) : m_value(value) {
    if (value->IsScalar()) {
      m_scalar = true;
      m_sre = value->GetRealValue();
      m_sim = value->GetImagValue();
      return;
    }
    if (!value->IsComplexVector()) return;
    m_sampleVector = true;
    auto* vector = static_cast<CComplexVector*>(value);
    if (CDoubleArray* re = vector->GetRealArray(); re && re->GetData()) {
      m_re = re->GetData()->data();
      m_reLength = re->GetSize();
    }
    if (CDoubleArray* im = vector->GetImagArray(); im && im->GetData()) {
      m_im = im->GetData()->data();
      m_imLength = im->GetSize();
    }
  }

  double re(int i) const {
    if (m_scalar) return m_sre;
    if (i >= 0 && i < m_reLength) return m_re[i];
    return m_value->GetReal(i);
  }
  double im(int i) const {
    if (m_scalar) return m_sim;
    if (i >= 0 && i < m_imLength) return m_im[i];
    // A sample vector has no imaginary part past its imaginary samples.
    if (m_sampleVector) return 0.0;
    return m_value->GetImag(i);
  }
  ComplexValue at(int i) const { return {re(i), im(i)}; }
  // The scalar's parts (or a vector's first sample).
  double re0() const { return re(0); }

 private:
  CVirtualData* m_value;
  bool m_scalar = false;
  bool m_sampleVector = false;
  double m_sre = 0.0;
  double m_sim = 0.0;
  const double* m_re = nullptr;
  const double* m_im = nullptr;
  int m_reLength = 0;
  int m_imLength = 0;
};

// Unwraps a run of angles one at a time, so that a vector can be unwrapped in pieces.
class PhaseUnwrapper {
 public:
  explicit PhaseUnwrapper(bool degrees)
      : m_turn(degrees ? 360.0 : 2.0 * std::numbers::pi),
        m_threshold(degrees ? 225.0 : 3.9269908169872414) {}

  double operator()(double raw) {
    if (m_started && std::fabs(raw - m_previous) > m_threshold) {
      if (m_previous < 0.0 && raw > 0.0)
        m_offset -= m_turn;
      else if (m_previous > 0.0 && raw < 0.0)
        m_offset += m_turn;
    }
    m_started = true;
    m_previous = raw;
    return raw + m_offset;
  }

 private:
  double m_turn;
  double m_threshold;
  double m_offset = 0.0;
  double m_previous = 0.0;
  bool m_started = false;
};

}  // namespace zantrax::rules
