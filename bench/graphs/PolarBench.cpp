// A 10^6-point polar series (a spiral of 50 turns) in an 800 x 800 chart, offscreen: the median
// redraw over 20 views whose radius maximum goes from 1 to 2, so nothing drawn is reused,
// against the floor, a plain loop mapping the same points to pixels with cos and sin and
// QPainter drawing every segment into an image of that size.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "zantrax/charts/Chart.h"

namespace {

constexpr int kPoints = 1'000'000;
constexpr int kTurns = 50;
constexpr int kSize = 800;
constexpr int kViews = 20;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The maximum of view k: 1 to 2 in even steps.
double Maximum(int k) { return 1.0 + static_cast<double>(k) / (kViews - 1); }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::vector<double> angles(kPoints), radii(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    const double t = static_cast<double>(i) / (kPoints - 1);
    angles[static_cast<std::size_t>(i)] = std::fmod(t * kTurns * 360.0, 360.0);
    radii[static_cast<std::size_t>(i)] = t;
  }

  auto chart = std::make_unique<zantrax::charts::CChart>();
  chart->resize(kSize, kSize);
  chart->SetRoundGrid(zantrax::charts::CChart::RoundGrid::Polar);
  zantrax::charts::CChartSeriesQt* s =
      chart->AddSeries(zantrax::charts::CChartSeriesQt::Kind::Polar);
  for (int i = 0; i < kPoints; ++i)
    s->AddPolar(angles[static_cast<std::size_t>(i)], radii[static_cast<std::size_t>(i)], i,
                s->GetColor());
  chart->LeftAxis()->automatic = false;
  (void)chart->RenderImage(kSize, kSize);  // laid out once
  std::vector<double> redraws;
  for (int k = 0; k < kViews; ++k) {
    chart->LeftAxis()->SetMinMax(0, Maximum(k));
    const auto start = std::chrono::steady_clock::now();
    const QImage image = chart->RenderImage(kSize, kSize);
    redraws.push_back(Ms(std::chrono::steady_clock::now() - start));
    if (image.isNull()) return 1;
  }

  // The floor: the same points mapped onto the circle inscribed in the picture and every
  // segment drawn.
  std::vector<double> floors;
  std::vector<QPointF> pixels(kPoints);
  for (int k = 0; k < kViews; ++k) {
    const auto start = std::chrono::steady_clock::now();
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    const double centre = kSize / 2.0, scale = centre / Maximum(k);
    for (int i = 0; i < kPoints; ++i) {
      const double a = angles[static_cast<std::size_t>(i)] * M_PI / 180.0;
      const double r = radii[static_cast<std::size_t>(i)] * scale;
      pixels[static_cast<std::size_t>(i)] = QPointF(centre + r * std::cos(a), centre - r * std::sin(a));
    }
    QPainter painter(&image);
    painter.setPen(Qt::blue);
    for (int i = 1; i < kPoints; ++i)
      painter.drawLine(pixels[static_cast<std::size_t>(i - 1)], pixels[static_cast<std::size_t>(i)]);
    painter.end();
    floors.push_back(Ms(std::chrono::steady_clock::now() - start));
  }
  const double a = Median(redraws), b = Median(floors);
  std::printf("polar_redraw_ms %.2f floor_ms %.2f ratio %.3f\n", a, b, a / b);
  return 0;
}
