#pragma once
// Piecewise polynomial resampling of a signal onto a new scale: a polynomial of the given
// degree is fitted through a window of degree + 1 consecutive old points, evaluated at the new
// scale points up to the window's point, and the window slides on by one old point. Plain
// arrays of doubles, owned by the caller; no other state than the error records.
//
// Errors are recorded, never shown (ErrorRecords.h): "Error: lengths too small to
// interpolate." and "Error: degree is <n>, can't interpolate.\n" and "interpolate: Internal
// Error.\n" as error lines, "ft_interpolate: Internal Error.\n" appended to the error text.
namespace zantrax {

inline constexpr const char* kInterpolateLengthsError = "Error: lengths too small to interpolate.";
inline constexpr const char* kInterpolateDegreeError = "Error: degree is %d, can't interpolate.\n";
inline constexpr const char* kInterpolateFirstFitError = "ft_interpolate: Internal Error.\n";
inline constexpr const char* kInterpolateLaterFitError = "interpolate: Internal Error.\n";

// data and oscale hold olen old values and their scale, nscale nlen new scale points; the old
// scale rises or falls and the new one runs the same way. A window whose points cannot be fitted
// lowers the degree for the rest of the call. True when ndata was filled; ndata changes only
// then, and a new point beyond the last window (other than the very last, which takes the last
// old value) keeps what the caller put there. Examples, degree 1 over (0, 0), (1, 10), (2, 20):
// the new scale 0, 0.5, 1, 1.5, 2 gives 0, 5, 10, 15, 20; 0, 1, 2, 3, 4 gives 0, 10, 20,
// (unchanged), 20.
bool ft_interpolate(const double* data, double* ndata, const double* oscale, int olen,
                    const double* nscale, int nlen, int degree);

// The coefficients (lowest power first, degree + 1 of them) of the polynomial through the
// degree + 1 points (x, y), by elimination with row pivoting on matrix, the caller's work storage
// of (degree + 1) x (degree + 2) doubles (the square matrix with one right-hand column, row by
// row). False when the matrix is singular or the polynomial misses a point by more than 0.001
// (or by more than 0.001 of its value).
bool ft_fit_polynomial(const double* x, const double* y, double* coefficients, int degree,
                       double* matrix);

// The polynomial's value at x by Horner's rule; 0 without coefficients.
double ft_eval_polynomial(double x, const double* coefficients, int degree);

// The new points after last up to the last one not beyond x (in the scale's direction, +1
// rising or -1 falling) take the polynomial's value; answers the last point filled.
int ft_fill_interval(const double* coefficients, int degree, double* ndata, int last,
                     const double* nscale, int nlen, double x, int direction);

}  // namespace zantrax
