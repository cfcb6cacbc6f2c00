#include "Scene3D.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QVBoxLayout>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <algorithm>
#include <cmath>

#include "ChartPlottable.h"

namespace zantrax::charts {

namespace {

// A 2-D series of many points is shown by at most this many of them.
constexpr int kMostPointsPerRow = 4000;

void SetAxis(QValue3DAxis& target, const CChartAxis& source) {
  target.setTitle(source.titleCaption);
  target.setTitleVisible(!source.titleCaption.isEmpty());
  if (source.Maximum() > source.Minimum()) target.setRange(source.Minimum(), source.Maximum());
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
  auto* layout = new QVBoxLayout(m_host);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!OpenGLAvailable()) {
    m_message = new QLabel(QString::fromUtf8(CChart::kNoOpenGLMessage), m_host);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setAutoFillBackground(true);
    layout->addWidget(m_message);
  } else {
    m_graph = new Q3DScatter;
    m_graph->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    layout->addWidget(QWidget::createWindowContainer(m_graph, m_host));
  }
  m_host->hide();
}

Scene3D::~Scene3D() = default;  // the host and the graph's container belong to the chart

QString Scene3D::Message() const { return m_message ? m_message->text() : QString(); }

void Scene3D::Show() {
  m_host->setGeometry(m_chart.PlotRect());
  m_host->show();
  m_host->raise();
  // Filled once shown: the scene sets its camera up when its window first appears.
  Fill();
  m_shown = true;
}

void Scene3D::Hide() {
  m_host->hide();
  m_shown = false;
}

void Scene3D::Fill() {
  m_points.assign(static_cast<std::size_t>(m_chart.SeriesCount()), {});
  // A 3-D series' points at their (x, y, z); the rows of the 2-D series one behind another in
  // chart order, at their depth.
  int row = 0;
  for (int i = 0; i < m_chart.SeriesCount(); ++i) {
    const CChartSeriesQt& s = *m_chart.Series(i);
    if (!s.Active()) continue;
    std::vector<QVector3D>& points = m_points[static_cast<std::size_t>(i)];
    const int n = s.Count();
    if (s.GetKind() == CChartSeriesQt::Kind::Series3D) {
      for (int k = 0; k < n; ++k)
        points.emplace_back(static_cast<float>(s.XValue(k)), static_cast<float>(s.YValue(k)),
                            static_cast<float>(s.ZValue(k)));
    } else {
      const int stride = std::max(1, n / kMostPointsPerRow);
      for (int k = 0; k < n; k += stride)
        points.emplace_back(static_cast<float>(s.XValue(k)), static_cast<float>(s.YValue(k)),
                            static_cast<float>(row));
      ++row;
    }
  }
  if (!m_graph) return;
  for (QScatter3DSeries* old : m_graph->seriesList()) {
    m_graph->removeSeries(old);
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
    series->setItemSize(0.05f);
    series->setName(m_chart.Series(i)->title);
    m_graph->addSeries(series);
  }
  SetAxis(*m_graph->axisX(), *m_chart.BottomAxis());
  SetAxis(*m_graph->axisY(), *m_chart.LeftAxis());
  SetAxis(*m_graph->axisZ(), *m_chart.DepthAxis());
  const CChart::Camera3D camera = CChart::CameraOf(m_chart.view3DOptions);
  m_graph->setOrthoProjection(camera.orthographic);
  m_graph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetNone);
  m_graph->scene()->activeCamera()->setCameraPosition(
      static_cast<float>(camera.rotation), static_cast<float>(camera.elevation),
      static_cast<float>(camera.zoomPercent));
  if (camera.depthRatio > 0) m_graph->setHorizontalAspectRatio(1.0 / camera.depthRatio);
  // The scene's own label size (its labels are drawn as textures) text-zoomed.
  QFont font = m_graph->activeTheme()->font();
  if (m_baseFontSize <= 0) m_baseFontSize = font.pointSizeF();
  font.setPointSizeF(std::max(1.0, m_baseFontSize * camera.labelScale));
  m_graph->activeTheme()->setFont(font);
}

}  // namespace zantrax::charts
