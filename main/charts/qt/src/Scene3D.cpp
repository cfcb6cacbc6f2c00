#include "Scene3D.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QLogValue3DAxisFormatter>
#include <QtDataVisualization/QValue3DAxis>
#include <algorithm>
#include <cmath>
#include <map>

#include "ChartPlottable.h"

namespace zantrax::charts {

namespace {

// A 2-D series without a drawn envelope is shown by at most this many of its points.
constexpr int kMostPointsPerRow = 4000;
// The scene's label point size for an axis label font of one point, at text zoom 100: the
// scene draws its labels as textures scaled with the scene, not at the font's screen size.
constexpr double kLabelPointsPerFontPoint = 7.0;
// Degrees a pixel of a drag turns the camera, and zoom percent a wheel step changes.
constexpr double kDegreesPerPixel = 0.5;
constexpr int kZoomStep = 10;
// A ribbon's width along the depth axis, of the distance between two series' rows.
constexpr float kRibbonWidth = 0.6f;

// The axis's title, and its range while it is set by hand; an automatic axis spans the
// scene's data.
void SetAxis(QValue3DAxis& target, const CChartAxis& source) {
  target.setTitle(source.titleCaption);
  target.setTitleVisible(!source.titleCaption.isEmpty());
  // Labels and titles turn towards the camera: lying flat on the floor, seen from a few
  // degrees above, they were unreadable.
  target.setLabelAutoRotation(30.0f);
  target.setTitleFixed(false);
  // A logarithmic axis (an AC sweep's frequencies) is logarithmic in the scene too.
  const bool log = dynamic_cast<QLogValue3DAxisFormatter*>(target.formatter()) != nullptr;
  if (source.Logarithmic() != log)
    target.setFormatter(source.Logarithmic()
                            ? static_cast<QValue3DAxisFormatter*>(new QLogValue3DAxisFormatter)
                            : new QValue3DAxisFormatter);
  if (!source.automatic && source.Maximum() > source.Minimum()) {
    target.setAutoAdjustRange(false);
    target.setRange(static_cast<float>(source.Minimum()), static_cast<float>(source.Maximum()));
  } else {
    target.setAutoAdjustRange(true);
  }
}

template <typename Graph>
void SetAxes(Graph& graph, CChart& chart) {
  SetAxis(*graph.axisX(), *chart.BottomAxis());
  SetAxis(*graph.axisY(), *chart.LeftAxis());
  SetAxis(*graph.axisZ(), *chart.DepthAxis());
}

bool IsSurface(const CChartSeriesQt& s) {
  return s.GetKind() == CChartSeriesQt::Kind::Series3D ? s.surface
                                                       : s.GetKind() != CChartSeriesQt::Kind::Polar &&
                                                             s.GetKind() != CChartSeriesQt::Kind::Smith;
}

// The rows of a surface: the points of equal z, each sorted by x, in rising z. Rows must be of
// one length: a shorter row (the last of a run paused midway) waits until it fills.
std::vector<std::vector<QVector3D>> SurfaceRows(const std::vector<QVector3D>& points) {
  std::map<float, std::vector<QVector3D>> byZ;
  for (const QVector3D& p : points) byZ[p.z()].push_back(p);
  std::vector<std::vector<QVector3D>> rows;
  std::size_t columns = 0;
  for (auto& [z, row] : byZ) {
    std::stable_sort(row.begin(), row.end(),
                     [](const QVector3D& a, const QVector3D& b) { return a.x() < b.x(); });
    columns = std::max(columns, row.size());
  }
  for (auto& [z, row] : byZ)
    if (row.size() == columns) rows.push_back(std::move(row));
  if (rows.size() < 2 || columns < 2) rows.clear();
  return rows;
}

QSurface3DSeries* SurfaceSeries(const std::vector<std::vector<QVector3D>>& rows, QColor colour,
                                const QString& name) {
  auto* data = new QSurfaceDataArray;
  data->reserve(static_cast<int>(rows.size()));
  for (const std::vector<QVector3D>& row : rows) {
    auto* line = new QSurfaceDataRow;
    line->reserve(static_cast<int>(row.size()));
    for (const QVector3D& p : row) line->append(QSurfaceDataItem(p));
    data->append(line);
  }
  auto* series = new QSurface3DSeries;
  series->dataProxy()->resetArray(data);
  series->setBaseColor(colour);
  series->setName(name);
  series->setDrawMode(QSurface3DSeries::DrawSurface);
  series->setFlatShadingEnabled(true);
  return series;
}

// The option of an elevation: looking down d degrees is 360 - d, looking up d degrees d.
int ElevationOption(double down) {
  const int d = static_cast<int>(std::lround(std::clamp(down, -90.0, 90.0)));
  return d > 0 ? 360 - d : -d;
}

}  // namespace

bool OpenGLAvailable() {
  // The offscreen platform draws no OpenGL surfaces, whatever a context says.
  if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
      QGuiApplication::platformName() == QLatin1String("minimal"))
    return false;
  QOpenGLContext context;
  return context.create();
}

Scene3D::Scene3D(CChart& chart) : m_chart(chart) {
  m_host = new QWidget(chart.PlotArea());
  m_host->setObjectName("Scene3D");
  if (!OpenGLAvailable()) {
    m_message = new QLabel(QString::fromUtf8(CChart::kNoOpenGLMessage), m_host);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setAutoFillBackground(true);
  }
  m_host->hide();
}

Scene3D::~Scene3D() = default;  // the host and the graphs' containers belong to the chart

QWidget* Scene3D::MakeContainer(QAbstract3DGraph* graph) {
  graph->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
  // Turning and zooming are this scene's own, so the options follow them.
  graph->setActiveInputHandler(nullptr);
  graph->installEventFilter(this);
  QWidget* box = QWidget::createWindowContainer(graph, m_host);
  box->hide();
  return box;
}

QString Scene3D::Message() const { return m_message ? m_message->text() : QString(); }

std::vector<QVector3D> Scene3D::Points(int series) const {
  return series >= 0 && series < static_cast<int>(m_points.size())
             ? m_points[static_cast<std::size_t>(series)]
             : std::vector<QVector3D>();
}

QSize Scene3D::Surface(int series) const {
  return series >= 0 && series < static_cast<int>(m_surfaces.size())
             ? m_surfaces[static_cast<std::size_t>(series)]
             : QSize();
}

QAbstract3DGraph* Scene3D::Graph() const {
  return m_useSurface ? static_cast<QAbstract3DGraph*>(m_surface)
                      : static_cast<QAbstract3DGraph*>(m_scatter);
}

QImage Scene3D::Image() const {
  QAbstract3DGraph* graph = Graph();
  QWidget* box = m_useSurface ? m_surfaceBox : m_scatterBox;
  if (!graph || !box || !m_shown) return {};
  return graph->renderToImage(0, box->size());
}

void Scene3D::Show() {
  m_host->setGeometry(m_chart.PlotRect());
  if (m_message) m_message->setGeometry(m_host->rect());
  m_host->show();
  m_host->raise();
  m_shown = true;
  Fill();
}

void Scene3D::Hide() {
  m_host->hide();
  m_shown = false;
  m_dragging = false;
}

void Scene3D::Fill() {
  const int count = m_chart.SeriesCount();
  m_points.assign(static_cast<std::size_t>(count), {});
  m_surfaces.assign(static_cast<std::size_t>(count), QSize());
  m_useSurface = false;
  // A 3-D series' points at their (x, y, z); the rows of the 2-D series one behind another in
  // chart order, at their depth.
  int row = 0;
  for (int i = 0; i < count; ++i) {
    CChartSeriesQt& s = *m_chart.Series(i);
    if (!s.Active() || s.GetKind() == CChartSeriesQt::Kind::Polar ||
        s.GetKind() == CChartSeriesQt::Kind::Smith)
      continue;
    std::vector<QVector3D>& points = m_points[static_cast<std::size_t>(i)];
    const int n = s.Count();
    if (s.GetKind() == CChartSeriesQt::Kind::Series3D) {
      for (int k = 0; k < n; ++k)
        points.emplace_back(static_cast<float>(s.XValue(k)), static_cast<float>(s.YValue(k)),
                            static_cast<float>(s.ZValue(k)));
    } else {
      // The envelope the 2-D drawing keeps, so that a long series turns without delay.
      const auto depth = static_cast<float>(row);
      if (s.m_plottable) {
        for (int k : s.m_plottable->Envelope())
          points.emplace_back(static_cast<float>(s.XValue(k)), static_cast<float>(s.YValue(k)),
                              depth);
      } else {
        const int stride = std::max(1, n / kMostPointsPerRow);
        for (int k = 0; k < n; k += stride)
          points.emplace_back(static_cast<float>(s.XValue(k)), static_cast<float>(s.YValue(k)),
                              depth);
      }
      ++row;
    }
    // A logarithmic axis shows no value at or below 0.
    const bool logX = m_chart.BottomAxis()->Logarithmic(), logY = m_chart.LeftAxis()->Logarithmic();
    if (logX || logY)
      std::erase_if(points, [&](const QVector3D& p) {
        return (logX && p.x() <= 0) || (logY && p.y() <= 0);
      });
    if (IsSurface(s) && !points.empty()) m_useSurface = true;
  }
  if (m_message) return;
  if (m_useSurface)
    FillSurfaces();
  else
    FillScatter();
  QWidget* shown = m_useSurface ? m_surfaceBox : m_scatterBox;
  QWidget* other = m_useSurface ? m_scatterBox : m_surfaceBox;
  if (other) other->hide();
  if (shown) shown->show();
  PlaceContainer();
  ApplyCamera();
}

void Scene3D::FillScatter() {
  if (!m_scatter) {
    m_scatter = new Q3DScatter;
    m_scatterBox = MakeContainer(m_scatter);
  }
  for (QScatter3DSeries* old : m_scatter->seriesList()) {
    m_scatter->removeSeries(old);
    delete old;
  }
  for (int i = 0; i < m_chart.SeriesCount(); ++i) {
    const std::vector<QVector3D>& points = m_points[static_cast<std::size_t>(i)];
    if (points.empty()) continue;
    auto* data = new QScatterDataArray;
    data->reserve(static_cast<int>(points.size()));
    for (const QVector3D& p : points) data->append(QScatterDataItem(p));
    auto* series = new QScatter3DSeries;
    series->dataProxy()->resetArray(data);
    series->setBaseColor(ToQColor(m_chart.Series(i)->GetColor()));
    series->setItemSize(0.1f);
    series->setMesh(QAbstract3DSeries::MeshSphere);
    series->setName(m_chart.Series(i)->title);
    m_scatter->addSeries(series);
  }
  SetAxes(*m_scatter, m_chart);
}

void Scene3D::FillSurfaces() {
  if (!m_surface) {
    m_surface = new Q3DSurface;
    m_surfaceBox = MakeContainer(m_surface);
  }
  for (QSurface3DSeries* old : m_surface->seriesList()) {
    m_surface->removeSeries(old);
    delete old;
  }
  for (int i = 0; i < m_chart.SeriesCount(); ++i) {
    std::vector<QVector3D>& points = m_points[static_cast<std::size_t>(i)];
    const CChartSeriesQt& s = *m_chart.Series(i);
    if (points.empty() || !IsSurface(s)) continue;
    std::vector<std::vector<QVector3D>> rows;
    if (s.GetKind() == CChartSeriesQt::Kind::Series3D) {
      rows = SurfaceRows(points);
    } else if (points.size() >= 2) {
      // A ribbon: the series at its depth and again a little behind it, sorted by x.
      std::vector<QVector3D> front = points;
      std::stable_sort(front.begin(), front.end(),
                       [](const QVector3D& a, const QVector3D& b) { return a.x() < b.x(); });
      std::vector<QVector3D> back = front;
      for (QVector3D& p : back) p.setZ(p.z() + kRibbonWidth);
      rows = {std::move(front), std::move(back)};
    }
    if (rows.empty()) continue;
    m_surfaces[static_cast<std::size_t>(i)] =
        QSize(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    m_surface->addSeries(SurfaceSeries(rows, ToQColor(s.GetColor()), s.title));
  }
  SetAxes(*m_surface, m_chart);
}

void Scene3D::PlaceContainer() {
  QWidget* box = m_useSurface ? m_surfaceBox : m_scatterBox;
  if (!box) return;
  const CChart::Camera3D camera = CChart::CameraOf(m_chart.view3DOptions);
  box->setGeometry(m_host->rect().translated(camera.offsetX, camera.offsetY));
}

void Scene3D::ApplyCamera() {
  QAbstract3DGraph* graph = Graph();
  if (!graph) return;
  const CChart::Camera3D camera = CChart::CameraOf(m_chart.view3DOptions);
  graph->setOrthoProjection(camera.orthographic);
  Q3DCamera* view = graph->scene()->activeCamera();
  view->setCameraPreset(Q3DCamera::CameraPresetNone);
  view->setCameraPosition(static_cast<float>(camera.rotation),
                          static_cast<float>(camera.elevation),
                          static_cast<float>(camera.zoomPercent));
  if (camera.depthRatio > 0) graph->setHorizontalAspectRatio(1.0 / camera.depthRatio);
  QFont font = graph->activeTheme()->font();
  if (m_baseFontSize <= 0) {
    const double axisPoints = m_chart.BottomAxis()->labelFont.pointSizeF();
    m_baseFontSize = kLabelPointsPerFontPoint * (axisPoints > 0 ? axisPoints : 9.0);
  }
  font.setPointSizeF(std::max(1.0, m_baseFontSize * camera.labelScale));
  graph->activeTheme()->setFont(font);
}

bool Scene3D::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Graph()) return QObject::eventFilter(watched, event);
  CChart::View3DOptions& o = m_chart.view3DOptions;
  auto* rotate = dynamic_cast<CRotateTool*>(m_chart.FindTool(CRotateTool::kClassName));
  switch (event->type()) {
    case QEvent::Expose:
      // The scene sets up its camera when its window first appears: the options again.
      ApplyCamera();
      break;
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::LeftButton && rotate && rotate->active) {
        m_dragging = true;
        m_dragFrom = e->position().toPoint();
        return true;
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (!m_dragging) break;
      const QPoint at = e->position().toPoint();
      const QPoint moved = at - m_dragFrom;
      m_dragFrom = at;
      const CChart::Camera3D camera = CChart::CameraOf(o);
      // Turned from where the camera stands; an orthogonal view becomes a parallel one that
      // turns.
      if (o.orthogonal) {
        o.orthogonal = false;
        o.perspective = 0;
      }
      const double rotation = camera.rotation + moved.x() * kDegreesPerPixel;
      o.rotation = static_cast<int>(std::lround(std::fmod(std::fmod(rotation, 360.0) + 360.0, 360.0)));
      o.elevation = ElevationOption(camera.elevation + moved.y() * kDegreesPerPixel);
      ApplyCamera();
      if (rotate->onRotate) rotate->onRotate(*rotate);
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (m_dragging) {
        m_dragging = false;
        return true;
      }
      break;
    case QEvent::Wheel: {
      auto* e = static_cast<QWheelEvent*>(event);
      const int steps = e->angleDelta().y() / 120;
      if (steps == 0) break;
      o.zoom = std::clamp(o.zoom + steps * kZoomStep, 10, 500);
      ApplyCamera();
      if (m_chart.on3DViewChanged) m_chart.on3DViewChanged();
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zantrax::charts
