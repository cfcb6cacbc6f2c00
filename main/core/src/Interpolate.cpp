#include "zantrax/core/Interpolate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "zantrax/core/ErrorRecords.h"

namespace zantrax {

bool ft_fit_polynomial(const double* x, const double* y, double* coefficients, int degree,
                       double* matrix) {
  const int n = degree + 1;
  const int width = n + 1;  // the right-hand column follows the square matrix
  auto at = [&](int row, int column) -> double& { return matrix[row * width + column]; };
  for (int i = 0; i < n; ++i) coefficients[i] = 0.0;
  for (int i = 0; i < n; ++i) {
    double power = 1.0;
    for (int j = 0; j < n; ++j) {
      at(i, j) = power;
      power *= x[i];
    }
    at(i, n) = y[i];
  }

  for (int i = 0; i < n; ++i) {
    // The largest starts as the signed diagonal entry, so a negative diagonal always yields to
    // a row's absolute value.
    int pivot = i;
    double largest = at(i, i);
    for (int j = i; j < n; ++j)
      if (std::fabs(at(j, i)) > largest) {
        pivot = j;
        largest = std::fabs(at(j, i));
      }
    if (pivot != i)
      for (int k = 0; k < width; ++k) std::swap(at(i, k), at(pivot, k));
    const double d = at(i, i);
    if (d == 0.0) return false;
    for (int j = i + 1; j < n; ++j) {
      const double f = at(j, i) / d;
      for (int k = i; k < width; ++k) at(j, k) -= f * at(i, k);
    }
  }
  for (int i = n - 1; i > 0; --i)
    for (int j = i - 1; j >= 0; --j) {
      const double f = at(j, i) / at(i, i);
      for (int k = 0; k < width; ++k) at(j, k) -= f * at(i, k);
    }
  for (int i = 0; i < n; ++i) coefficients[i] = at(i, n) / at(i, i);

  for (int i = 0; i < n; ++i) {
    const double p = ft_eval_polynomial(x[i], coefficients, degree);
    const double e = std::fabs(p - y[i]);
    if (e > 0.001) return false;
    if (e / std::max(std::fabs(p), 0.001) > 0.001) return false;
  }
  return true;
}

double ft_eval_polynomial(double x, const double* coefficients, int degree) {
  if (!coefficients || degree < 0) return 0.0;
  double value = coefficients[degree];
  for (int i = degree - 1; i >= 0; --i) value = value * x + coefficients[i];
  return value;
}

int ft_fill_interval(const double* coefficients, int degree, double* ndata, int last,
                     const double* nscale, int nlen, double x, int direction) {
  int end = last;
  while (end + 1 < nlen && direction * nscale[end + 1] <= direction * x) ++end;
  for (int i = last + 1; i <= end; ++i)
    ndata[i] = ft_eval_polynomial(nscale[i], coefficients, degree);
  return end;
}

bool ft_interpolate(const double* data, double* ndata, const double* oscale, int olen,
                    const double* nscale, int nlen, int degree) {
  if (olen < 2 || nlen < 2) {
    AddErrorLine(kInterpolateLengthsError);
    return false;
  }
  if (degree < 1 || degree >= olen) {
    char line[64];
    std::snprintf(line, sizeof line, kInterpolateDegreeError, degree);
    AddErrorLine(line);
    return false;
  }
  const int direction = oscale[1] < oscale[0] ? -1 : 1;
  const auto points = static_cast<std::size_t>(degree) + 1;
  std::vector<double> matrix(points * (points + 1)), coefficients(points), x(points), y(points);
  // The new values go to a buffer of their own, so that a failure leaves the caller's as they
  // were; points no window reaches keep the caller's values.
  std::vector<double> out(ndata, ndata + nlen);
  for (int i = 0; i <= degree; ++i) {
    x[static_cast<std::size_t>(i)] = oscale[i];
    y[static_cast<std::size_t>(i)] = data[i];
  }
  while (!ft_fit_polynomial(x.data(), y.data(), coefficients.data(), degree, matrix.data()))
    if (--degree == 0) {
      AppendErrorText(kInterpolateFirstFitError);
      return false;
    }
  int last = -1;
  for (int i = 0; i < degree; ++i)
    last = ft_fill_interval(coefficients.data(), degree, out.data(), last, nscale, nlen,
                            x[static_cast<std::size_t>(i)], direction);
  for (int l = degree + 1; l < olen; ++l) {
    for (int i = 0; i < degree; ++i) {
      x[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i) + 1];
      y[static_cast<std::size_t>(i)] = y[static_cast<std::size_t>(i) + 1];
    }
    x[static_cast<std::size_t>(degree)] = oscale[l];
    y[static_cast<std::size_t>(degree)] = data[l];
    while (!ft_fit_polynomial(x.data(), y.data(), coefficients.data(), degree, matrix.data()))
      if (--degree == 0) {
        AddErrorLine(kInterpolateLaterFitError);
        return false;
      }
    last = ft_fill_interval(coefficients.data(), degree, out.data(), last, nscale, nlen,
                            x[static_cast<std::size_t>(degree)], direction);
  }
  if (last < nlen - 1) out[static_cast<std::size_t>(nlen) - 1] = data[olen - 1];
  std::copy(out.begin(), out.end(), ndata);
  return true;
}

}  // namespace zantrax
