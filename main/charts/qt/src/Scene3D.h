#pragma once
// The 3-D view of a cartesian chart, laid over its plotting rectangle: 3-D point series as
// points of a scatter scene; 3-D surface series and the 2-D series (as ribbons, one row each
// in chart order) as surfaces of a surface scene. Without OpenGL a message stands in its place.
// The camera follows the chart's 3-D options; in the rotate tool's mode a left drag turns it
// and the wheel zooms, the options following. Private to the chart layer.
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QVector3D>
#include <memory>
#include <vector>

#include "zantrax/charts/Chart.h"

QT_BEGIN_NAMESPACE
class Q3DScatter;
class Q3DSurface;
class QAbstract3DGraph;
QT_END_NAMESPACE

namespace zantrax::charts {

class Scene3D : public QObject {
 public:
  explicit Scene3D(CChart& chart);
  ~Scene3D() override;
  // Shown over the plotting rectangle with the chart's series, axes and options.
  void Show();
  void Hide();
  bool Shown() const { return m_shown; }
  // The message shown in place of the scene; empty while the scene is there.
  QString Message() const;
  // The points the scene holds for the chart's series of that index (none: not in the scene).
  std::vector<QVector3D> Points(int series) const;
  // Rows (height) and columns (width) of the series' surface; empty without one.
  QSize Surface(int series) const;
  // The graph in use: the surface scene while a surface or ribbon is drawn, else the scatter.
  QAbstract3DGraph* Graph() const;
  // The scene's rendered picture at its size on screen (null without OpenGL).
  QImage Image() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill();
  void FillScatter();
  void FillSurfaces();
  // The camera, projection, aspect, label font and offsets of the chart's options.
  void ApplyCamera();
  // The graph's container placed at the options' offsets in the host.
  void PlaceContainer();
  QWidget* MakeContainer(QAbstract3DGraph* graph);
  CChart& m_chart;
  QWidget* m_host = nullptr;  // over the plotting rectangle
  QLabel* m_message = nullptr;
  Q3DScatter* m_scatter = nullptr;
  Q3DSurface* m_surface = nullptr;
  QWidget* m_scatterBox = nullptr;
  QWidget* m_surfaceBox = nullptr;
  bool m_useSurface = false;
  bool m_shown = false;
  double m_baseFontSize = 0;  // the label size at text zoom 100
  std::vector<std::vector<QVector3D>> m_points;
  std::vector<QSize> m_surfaces;
  // A left drag in the rotate tool's mode: where it was last, and whether one is going on.
  QPoint m_dragFrom;
  bool m_dragging = false;
};

// OpenGL can draw on this display.
bool OpenGLAvailable();

}  // namespace zantrax::charts
