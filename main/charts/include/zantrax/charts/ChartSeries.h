#pragma once
// One drawn series of a chart, as result signals and instruments see it. The graph
// windows implement it over their chart widget; model code and its tests only ever see
// this interface. Points are indexed from 0 in the order they were added.
#include <cstdint>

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
  // The series draws from exactly these shared lists.
  virtual bool Shares(const CDoubleArray* x, const CDoubleArray* y) const {
    (void)x;
    (void)y;
    return false;
  }
};

}  // namespace zantrax
