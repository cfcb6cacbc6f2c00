#pragma once
// A chart series for tests: keeps its points in memory and records every call, as a
// graph window's series would take them. Shared value lists (ShareData) are read in place
// until a change through the series takes points of its own again.
#include <algorithm>
#include <string>
#include <vector>

#include "zantrax/charts/ChartSeries.h"
#include "zantrax/core/doubleArray.h"

namespace zantrax::testing {

class RecordingSeries : public CChartSeries {
 public:
  struct Point {
    double x;
    double y;
    Color color;
    double z = 0.0;
    double label = 0.0;  // the label value of a polar or Smith point
  };

  RecordingSeries() = default;
  // A copy shares the same lists (one more reference each).
  RecordingSeries(const RecordingSeries& other)
      : points(other.points),
        calls(other.calls),
        color(other.color),
        sharedX(other.sharedX),
        sharedY(other.sharedY) {
    if (sharedX) sharedX->Retain(), sharedY->Retain();
  }
  RecordingSeries& operator=(const RecordingSeries& other) {
    if (this == &other) return *this;
    if (other.sharedX) other.sharedX->Retain(), other.sharedY->Retain();
    Unshare(false);
    points = other.points;
    calls = other.calls;
    color = other.color;
    sharedX = other.sharedX;
    sharedY = other.sharedY;
    return *this;
  }
  ~RecordingSeries() override { Unshare(false); }

  void Clear() override {
    calls.push_back("Clear");
    Unshare(false);
    points.clear();
  }
  int AddXY(double x, double y) override { return AddXY(x, y, color); }
  int AddXY(double x, double y, Color c) override {
    calls.push_back("AddXY");
    Unshare(true);
    points.push_back({x, y, c, 0.0, 0.0});
    return static_cast<int>(points.size()) - 1;
  }
  int AddXYZ(double x, double y, double z) override {
    calls.push_back("AddXYZ");
    Unshare(true);
    points.push_back({x, y, color, z, 0.0});
    return static_cast<int>(points.size()) - 1;
  }
  void SetXYZ(int index, double x, double y, double z) override {
    calls.push_back("SetXYZ");
    Unshare(true);
    if (InRange(index)) points[index] = {x, y, points[index].color, z, points[index].label};
  }
  int AddPolar(double angle, double radius, double labelValue, Color c) override {
    calls.push_back("AddPolar");
    Unshare(true);
    points.push_back({angle, radius, c, 0.0, labelValue});
    return static_cast<int>(points.size()) - 1;
  }
  int AddPoint(double resistance, double reactance, double labelValue, Color c) override {
    calls.push_back("AddPoint");
    Unshare(true);
    points.push_back({resistance, reactance, c, 0.0, labelValue});
    return static_cast<int>(points.size()) - 1;
  }
  double LabelValue(int index) const override {
    return !sharedX && InRange(index) ? points[index].label : 0.0;
  }
  double ZValue(int index) const override {
    return !sharedX && InRange(index) ? points[index].z : 0.0;
  }
  void Delete(int index) override {
    calls.push_back("Delete");
    Unshare(true);
    if (index >= 0 && index < Count()) points.erase(points.begin() + index);
  }
  int Count() const override {
    if (sharedX) return std::min(sharedX->GetSize(), sharedY->GetSize());
    return static_cast<int>(points.size());
  }
  double XValue(int index) const override {
    if (sharedX) return InRange(index) ? sharedX->GetAt(index) : 0.0;
    return InRange(index) ? points[index].x : 0.0;
  }
  double YValue(int index) const override {
    if (sharedY) return InRange(index) ? sharedY->GetAt(index) : 0.0;
    return InRange(index) ? points[index].y : 0.0;
  }
  void SetXY(int index, double x, double y) override {
    calls.push_back("SetXY");
    Unshare(true);
    if (InRange(index)) points[index] = {x, y, points[index].color, points[index].z, points[index].label};
  }
  double MinY() const override {
    double m = Count() == 0 ? 0.0 : YValue(0);
    for (int i = 1; i < Count(); ++i) m = std::min(m, YValue(i));
    return m;
  }
  double MaxY() const override {
    double m = Count() == 0 ? 0.0 : YValue(0);
    for (int i = 1; i < Count(); ++i) m = std::max(m, YValue(i));
    return m;
  }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override {
    calls.push_back("SetColor");
    color = c;
  }

  void ShareData(CDoubleArray* x, CDoubleArray* y) override {
    calls.push_back("ShareData");
    if (!x || !y) return;
    x->Retain();
    y->Retain();
    Unshare(false);
    points.clear();
    sharedX = x;
    sharedY = y;
  }
  void DataChanged(bool appendedOnly = false) override {
    calls.push_back(appendedOnly ? "DataChanged appended" : "DataChanged");
  }

  // Points of its own while nothing is shared.
  std::vector<Point> points;
  std::vector<std::string> calls;
  Color color = 0;
  // The shared value lists (one reference held on each), or null.
  CDoubleArray* sharedX = nullptr;
  CDoubleArray* sharedY = nullptr;

 private:
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  // Gives the shared lists back, keeping their points as its own when keep is set.
  void Unshare(bool keep) {
    if (!sharedX) return;
    if (keep) {
      points.clear();
      for (int i = 0; i < Count(); ++i) points.push_back({XValue(i), YValue(i), color, 0.0, 0.0});
    }
    sharedX->Release();
    sharedY->Release();
    sharedX = sharedY = nullptr;
  }
};

}  // namespace zantrax::testing
