#pragma once
// A chart series for tests: keeps its points in memory and records every call, as a
// graph window's series would take them.
#include <algorithm>
#include <string>
#include <vector>

#include "zantrax/charts/ChartSeries.h"

namespace zantrax::testing {

class RecordingSeries : public CChartSeries {
 public:
  struct Point {
    double x;
    double y;
    Color color;
  };

  void Clear() override {
    calls.push_back("Clear");
    points.clear();
  }
  int AddXY(double x, double y) override { return AddXY(x, y, color); }
  int AddXY(double x, double y, Color c) override {
    calls.push_back("AddXY");
    points.push_back({x, y, c});
    return static_cast<int>(points.size()) - 1;
  }
  void Delete(int index) override {
    calls.push_back("Delete");
    if (index >= 0 && index < Count()) points.erase(points.begin() + index);
  }
  int Count() const override { return static_cast<int>(points.size()); }
  double XValue(int index) const override { return InRange(index) ? points[index].x : 0.0; }
  double YValue(int index) const override { return InRange(index) ? points[index].y : 0.0; }
  void SetXY(int index, double x, double y) override {
    calls.push_back("SetXY");
    if (InRange(index)) points[index] = {x, y, points[index].color};
  }
  double MinY() const override {
    double m = points.empty() ? 0.0 : points[0].y;
    for (const Point& p : points) m = std::min(m, p.y);
    return m;
  }
  double MaxY() const override {
    double m = points.empty() ? 0.0 : points[0].y;
    for (const Point& p : points) m = std::max(m, p.y);
    return m;
  }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override {
    calls.push_back("SetColor");
    color = c;
  }

  std::vector<Point> points;
  std::vector<std::string> calls;
  Color color = 0;

 private:
  bool InRange(int i) const { return i >= 0 && i < Count(); }
};

}  // namespace zantrax::testing
