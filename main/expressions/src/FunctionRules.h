#pragma once
// The sample rules of the function library, shared by the functions' own whole-value forms
// and by the block evaluator, which must give the very same bits. The rules for one value
// are common/ExpressionRules.h.
#include <cmath>
#include <numbers>

#include "common/PhaseUnwrap.h"
#include "zantrax/expressions/Functions.h"

namespace zantrax::rules {

using common::expressions::rules::ArcTanRule;
using common::expressions::rules::Decibels;
using common::expressions::rules::DivideOrNoResult;
using common::expressions::rules::kDegreesPerRadian;
using common::expressions::rules::kNoResultPair;
using common::expressions::rules::LnOfModulus;
using common::expressions::rules::Log10OfModulus;
using common::expressions::rules::Modulus;
using common::expressions::rules::PrincipalSqrt;
using common::expressions::rules::Product;
using common::expressions::rules::RaiseTo;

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
  explicit PhaseUnwrapper(bool degrees) : m_turn(degrees ? 360.0 : 2.0 * std::numbers::pi) {}

  double operator()(double raw) {
    m_unwrapped = m_started ? common::UnwrapPhaseStep(raw, m_unwrapped, m_previous, m_turn) : raw;
    m_started = true;
    m_previous = raw;
    return m_unwrapped;
  }

 private:
  double m_turn;
  double m_unwrapped = 0.0;
  double m_previous = 0.0;
  bool m_started = false;
};

}  // namespace zantrax::rules
