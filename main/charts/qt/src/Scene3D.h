#pragma once
// The 3-D view of a cartesian chart: its series as points in a 3-D scatter scene laid over the
// plotting rectangle, or, without OpenGL, a message in its place. Private to the chart layer.
#include <QLabel>
#include <QVector3D>
#include <memory>
#include <vector>

#include "zantrax/charts/Chart.h"

QT_BEGIN_NAMESPACE
class Q3DScatter;
QT_END_NAMESPACE

namespace zantrax::charts {

class Scene3D {
 public:
  explicit Scene3D(CChart& chart);
  ~Scene3D();
  // Shown over the plotting rectangle with the chart's series, axes and options.
  void Show();
  void Hide();
  bool Shown() const { return m_shown; }
  // The message shown in place of the scene; empty while the scene is there.
  QString Message() const;
  // The points the scene holds for the chart's series of that index (none: not in the scene).
  std::vector<QVector3D> Points(int series) const { return series >= 0 && series < static_cast<int>(m_points.size()) ? m_points[static_cast<std::size_t>(series)] : std::vector<QVector3D>(); }
  Q3DScatter* Graph() const { return m_graph; }

 private:
  void Fill();
  CChart& m_chart;
  QWidget* m_host = nullptr;  // over the plotting rectangle
  QLabel* m_message = nullptr;
  Q3DScatter* m_graph = nullptr;
  bool m_shown = false;
  double m_baseFontSize = 0;  // the theme's label size at text zoom 100
  std::vector<std::vector<QVector3D>> m_points;
};

// OpenGL can draw on this display.
bool OpenGLAvailable();

}  // namespace zantrax::charts
