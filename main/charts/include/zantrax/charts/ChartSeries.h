#pragma once
// One drawn series of a chart, as result signals and instruments see it. The graph
// windows implement it over their chart widget; model code and its tests only ever see
// this interface. Points are indexed from 0 in the order they were added.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace zantrax {

class CDoubleArray;

class CChartSeries {
 public:
  // Series colour as an RGB value: red in the low byte, then green, then blue.
  using Color = std::uint32_t;

  virtual ~CChartSeries() = default;

  virtual void Clear() = 0;
  // Appends a point in the series colour; answers its index.
  virtual int AddXY(double x, double y) = 0;
  // Appends a point in a colour of its own; answers its index.
  virtual int AddXY(double x, double y, Color color) = 0;
  // Out-of-range indexes change nothing.
  virtual void Delete(int index) = 0;
  virtual int Count() const = 0;
  // Out-of-range indexes answer 0.0.
  virtual double XValue(int index) const = 0;
  virtual double YValue(int index) const = 0;
  virtual void SetXY(int index, double x, double y) = 0;
  // Smallest and largest y of the points; 0.0 for an empty series.
  virtual double MinY() const = 0;
  virtual double MaxY() const = 0;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
  // Draws from these value lists instead of its own, holding one more reference on each; its
  // points are as many as the shorter list holds. Null for either changes nothing.
  virtual void ShareData(CDoubleArray* x, CDoubleArray* y) = 0;
  // The shared lists were changed behind the series' back (appendedOnly: points were only
  // added at the end).
  virtual void DataChanged(bool appendedOnly = false) = 0;
  // ---- Points of polar and Smith series: the angle in degrees and the radius, or the
  // normalised resistance and reactance, each with the value its label shows (the point's
  // index value, a frequency). A series of another kind keeps them as x and y.
  virtual int AddPolar(double angle, double radius, double labelValue, Color color) {
    (void)labelValue;
    return AddXY(angle, radius, color);
  }
  virtual int AddPoint(double resistance, double reactance, double labelValue, Color color) {
    (void)labelValue;
    return AddXY(resistance, reactance, color);
  }
  // The label value of a polar or Smith point; 0.0 for other points and out-of-range indexes.
  virtual double LabelValue(int index) const {
    (void)index;
    return 0.0;
  }
  // ---- Depth of the points of a 3-D series; a series without depth keeps x and y only.
  virtual int AddXYZ(double x, double y, double z) {
    (void)z;
    return AddXY(x, y);
  }
  virtual void SetXYZ(int index, double x, double y, double z) {
    (void)z;
    SetXY(index, x, y);
  }
  // Out-of-range indexes answer 0.0.
  virtual double ZValue(int index) const {
    (void)index;
    return 0.0;
  }
  // The series draws from exactly these shared lists.
  virtual bool Shares(const CDoubleArray* x, const CDoubleArray* y) const {
    (void)x;
    (void)y;
    return false;
  }
};

// Appends (x, y, z) to a 3-D series (exchange: y and z swapped first), or moves its last point
// there when the last two points and the new one lie on one straight line, so that a surface
// keeps only the corners of its rows.
inline void AddPoint3D(CChartSeries& series, double x, double y, double z, bool exchange) {
  if (exchange) std::swap(y, z);
  // Each of the three plane projections of the two steps is degenerate.
  auto onOneLine = [](const double p1[3], const double p2[3], const double p3[3]) {
    constexpr double t = 1e-10;
    double d1[3], d2[3];
    for (int k = 0; k < 3; ++k) {
      d1[k] = p1[k] - p2[k];
      d2[k] = p2[k] - p3[k];
    }
    auto degenerate = [&](int a, int b) {
      const double ab = std::fabs(d1[b] * d2[a]), ba = std::fabs(d1[a] * d2[b]);
      const double c = std::fabs(d1[b] * d2[a] - d1[a] * d2[b]);
      for (double m : {ab, ba, d1[a] * d1[a], d2[a] * d2[a], d1[b] * d1[b], d2[b] * d2[b]})
        if (c <= t * m) return true;
      return c == 0.0;
    };
    return degenerate(0, 1) && degenerate(0, 2) && degenerate(2, 1);
  };
  const int n = series.Count();
  if (n >= 2) {
    const double p1[3] = {series.XValue(n - 2), series.YValue(n - 2), series.ZValue(n - 2)};
    const double p2[3] = {series.XValue(n - 1), series.YValue(n - 1), series.ZValue(n - 1)};
    const double p3[3] = {x, y, z};
    if (onOneLine(p1, p2, p3)) {
      series.SetXYZ(n - 1, x, y, z);
      return;
    }
  }
  series.AddXYZ(x, y, z);
}

}  // namespace zantrax
